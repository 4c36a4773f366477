/*
 * Turns the text of a document reference into the record it names and into the menu entries that
 * open it. registroReferencia finds a record number, from the digits in brackets or by searching
 * the tables the prefixes point to, and reports which table it came from. DocumentosVinculados
 * then goes through the prefixes and tags in a fixed order, looks up the row in the table of each
 * match and adds an entry for it. An empty text stands for "not found" at every step, so a failed
 * search simply yields no entry.
 */
#include "common/KvAcessoModRegras.h"

#include <QHash>

#include "common/UntFuncoesGenericas_Cep.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"

namespace {

// Prefixes of the movement documents, searched as one text.
const QString PrefixosMovimento = QStringLiteral("VN-PP-CP-DF-VC-DV-FR-TR-CC-PF-EI-PE-PD-SI-");

// The lowest recno of Tabela whose number is Numero (and company, when given);
// empty when no row has it.
QString recnoPorNumeroVinculo(TZConnection* Rede, const QString& Tabela, const QString& Numero,
                              const QString& Empresa) {
  TZQuery q(Rede);
  // The table name is written into the statement, so it must come from the constants of this unit;
  // number and company go in as parameters.
  q.SQL.SetText(QStringLiteral("select recno from %1 where %2numero=:numero order by recno limit 0,1")
                    .arg(Tabela, Empresa.isEmpty() ? QString() : QStringLiteral("empresa=:empresa and ")));
  q.ParamByName(QStringLiteral("numero"))->SetAsString(Numero);
  if (!Empresa.isEmpty()) q.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
  // A query that fails to open and one without rows give the same empty result, so callers cannot
  // tell an error from a missing document.
  if (!AbreConsulta(&q, Rede, q.expandedSQL()) || q.IsEmpty()) return QString();
  return q.FieldByName(QStringLiteral("recno"))->AsString().trimmed();
}

// The recno itself when Tabela holds row Recno; empty otherwise.
QString recnoExisteVinculo(TZConnection* Rede, const QString& Tabela, const QString& Recno) {
  bool ok = false;
  const qint64 n = Recno.toLongLong(&ok);
  // Text that is not a whole number, the empty one included, ends here without a query.
  // DocumentosVinculados relies on this when its R gives nothing for a table.
  if (!ok) return QString();
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select recno from %1 where recno=:recno").arg(Tabela));
  q.ParamByName(QStringLiteral("recno"))->SetAsLargeInt(n);
  if (!AbreConsulta(&q, Rede, q.expandedSQL()) || q.IsEmpty()) return QString();
  return q.FieldByName(QStringLiteral("recno"))->AsString().trimmed();
}

// By company and number when a company is given; otherwise, or when not found
// there, by the record number.
QString recnoPorEmpresaOuRegistro(TZConnection* Rede, const QString& Tabela, const QString& Numero,
                                  const QString& Empresa, const QString& R) {
  QString r;
  if (!Empresa.isEmpty()) r = recnoPorNumeroVinculo(Rede, Tabela, Numero, Empresa);
  // This second search goes by recno alone; the company plays no part in it.
  if (r.isEmpty()) r = recnoExisteVinculo(Rede, Tabela, R);
  return r;
}

QString textoSemFatura(const QString& Referencia) {
  // Cuts at the first "-F": "OS-15-F2" becomes "OS-15", the number looked up in the tables.
  const int f = Referencia.indexOf(QLatin1String("-F"));
  return f >= 0 ? Referencia.left(f) : Referencia;
}

bool ehMovimento(const QString& t) {
  // The prefix may stand after four characters or at the start: "0001VN-25" gives "VN-" in meio,
  // "VN-25" gives it in inicio. The size tests are needed because an empty or shorter piece would
  // also be found inside the list.
  const QString meio = t.mid(4, 3), inicio = t.left(3);
  return (meio.size() == 3 && PrefixosMovimento.contains(meio)) ||
         (inicio.size() == 3 && PrefixosMovimento.contains(inicio)) || t.left(2) == u"PV";
}

// The record number of the reference, with the table whose row it is (empty
// for the digits in brackets, which stand for the row of whichever table the
// tag names).
QString registroReferencia(TZConnection* Rede, const QString& Referencia, const QString& Empresa, QString* Tabela) {
  Tabela->clear();
  const int colchete = Referencia.indexOf(u'[');
  if (colchete >= 0) {
    // The digits inside the brackets only: a number written after the "]" (an
    // order number beside the tag) is no part of the record number.
    QString dentro = Referencia.mid(colchete + 1, 20);
    // Without a closing bracket, all of the up to 20 characters taken are searched for digits.
    const int fecha = dentro.indexOf(u']');
    if (fecha >= 0) dentro.truncate(fecha);
    return SoNumeros(dentro, 6).trimmed();
  }
  const QString t = textoSemFatura(Referencia);
  QString r;
  // A later hit replaces an earlier one, and a miss leaves it alone. A number with "OR-" is
  // searched in producao and then in os, so when both hold it the row of os is returned.
  const auto troca = [&r, Tabela](const QString& achado, const QString& tabela) {
    if (achado.isEmpty()) return;
    r = achado;
    *Tabela = tabela;
  };
  if (t.contains(QLatin1String("OP-")) || t.contains(QLatin1String("OR-")))
    troca(recnoPorNumeroVinculo(Rede, QStringLiteral("producao"), t, Empresa), QStringLiteral("producao"));
  if (t.contains(QLatin1String("OS-")) || t.contains(QLatin1String("OR-")))
    troca(recnoPorNumeroVinculo(Rede, QStringLiteral("os"), t, Empresa), QStringLiteral("os"));
  const QString meio = t.mid(4, 3);
  if (meio.size() == 3 && PrefixosMovimento.contains(meio))
    troca(recnoPorNumeroVinculo(Rede, QStringLiteral("venda"), t, Empresa), QStringLiteral("venda"));
  return r;
}

}  // namespace

// Gives the number without its table. Digits from brackets come back as they were read, since no
// query has confirmed that such a row exists.
QString RegistroReferencia(TZConnection* Rede, const QString& Referencia, const QString& Empresa) {
  QString tabela;
  return registroReferencia(Rede, Referencia, Empresa, &tabela);
}

std::vector<EntradaDocumentoVinculado> DocumentosVinculados(TZConnection* Rede, const QString& Referencia,
                                                            const QString& Empresa) {
  std::vector<EntradaDocumentoVinculado> menu;
  QString tabelaDoRegistro;
  const QString registro = registroReferencia(Rede, Referencia, Empresa, &tabelaDoRegistro);
  // A table's row is taken by the record number only when the number is that
  // table's: the recno of a production order whose number is OR-... names
  // another document in the service orders, which hold no quotation of it.
  const auto R = [&](QStringView Tabela) {
    return tabelaDoRegistro.isEmpty() || tabelaDoRegistro == Tabela ? registro : QString();
  };
  // Prefixes such as "OP-" are sought in t, which keeps its case and has lost the part from "-F";
  // tags such as "PRJ=" are sought in m, the whole reference in capitals, so they match in any
  // case.
  const QString t = textoSemFatura(Referencia);
  const QString m = Referencia.toUpper();
  const auto entra = [&menu](const QString& recno, const QString& legenda, const QString& modulo,
                             const QString& tipo = QString()) {
    // Callers pass the result of a lookup straight in; this test is what keeps missing documents
    // out of the menu.
    if (recno.isEmpty()) return;
    menu.push_back({legenda, modulo, modulo.isEmpty() ? 20 : IndiceModulo(modulo) + 1,
                    tipo.isEmpty() ? legenda : tipo, recno});
  };
  // The first match in this chain decides, so at most one branch adds entries. The test by
  // movement prefix stands last, after the explicit prefixes and tags.
  if (t.contains(QLatin1String("OP-"))) {
    entra(recnoPorEmpresaOuRegistro(Rede, QStringLiteral("producao"), t, Empresa, R(u"producao")),
          QStringLiteral("Produção"), QStringLiteral("PRODUCAO"));
  } else if (t.contains(QLatin1String("OR-"))) {
    // The production entry is sought by number within the company only; without a company it is
    // left out.
    if (!Empresa.isEmpty())
      entra(recnoPorNumeroVinculo(Rede, QStringLiteral("producao"), t, Empresa), QStringLiteral("Produção"),
            QStringLiteral("PRODUCAO"));
    // One service order gives two entries with the same recno, one for each module that can open
    // it.
    const QString os = recnoPorEmpresaOuRegistro(Rede, QStringLiteral("os"), t, Empresa, R(u"os"));
    entra(os, QStringLiteral("Orçamento"), QStringLiteral("ESTOQUE"));
    entra(os, QStringLiteral("Oficina"), QStringLiteral("OFICINA"));
  } else if (m.contains(QLatin1String("PRJ="))) {
    // With "PRJ=[45]" the brackets give "45" and no table, so R passes the number on and this
    // lookup confirms the row. The empty module gives the entry the fixed index 20 and, in
    // FiguraDoModuloVinculado, a picture of its own.
    entra(recnoExisteVinculo(Rede, QStringLiteral("projeto"), R(u"projeto")), QStringLiteral("Projeto"), QString());
  } else if (m.contains(QLatin1String("FIN=")) || m.contains(QLatin1String("COB="))) {
    entra(recnoExisteVinculo(Rede, QStringLiteral("recpag"), R(u"recpag")), QStringLiteral("Financeiro"),
          QStringLiteral("VELTRANE"));
  } else if (m.contains(QLatin1String("CTR="))) {
    entra(recnoExisteVinculo(Rede, QStringLiteral("clicont"), R(u"clicont")), QStringLiteral("Contrato Kelvor"),
          QStringLiteral("TRAMUL ERP"));
  } else if (m.contains(QLatin1String("ATA="))) {
    entra(recnoExisteVinculo(Rede, QStringLiteral("ata"), R(u"ata")), QStringLiteral("Ata"),
          QStringLiteral("TRAMUL ERP"));
  } else if (m.contains(QLatin1String("PRO="))) {
    entra(recnoExisteVinculo(Rede, QStringLiteral("procedimento"), R(u"procedimento")), QStringLiteral("Procedimento"),
          QStringLiteral("TRAMUL ERP"));
  } else if (ehMovimento(t)) {
    entra(recnoPorEmpresaOuRegistro(Rede, QStringLiteral("venda"), t, Empresa, R(u"venda")),
          QStringLiteral("Movimento"), QStringLiteral("ESTOQUE"));
  }
  static const char* const Unioes[][2] = {
      {"LIC=", "sindicatolicitacao"}, {"PRC=", "sindicatoprocesso"},       {"JUR=", "sindicatojuridico"},
      {"SDC=", "sindicatodocumento"}, {"COM=", "sindicatocomunicacao"}, {"DPS=", "sindicatodespesa"}};
  for (const auto& u : Unioes) {
    if (!m.contains(QLatin1String(u[0]))) continue;
    const QString tabela = QLatin1String(u[1]);
    // The table name goes in as Tipo because the six tables share the caption "Sindicato" and
    // could not be told apart by it.
    entra(recnoExisteVinculo(Rede, tabela, R(tabela)), QStringLiteral("Sindicato"), QStringLiteral("SINDICATO"),
          tabela);
    // The first tag present ends the search even when its row was not found, so the "OS-" step
    // below is not reached. Entries added by the chain above are kept.
    return menu;
  }
  if (t.contains(QLatin1String("OS-"))) {
    // No search by number is needed: registroReferencia has already made it in os, with the
    // company when one was given, and R hands over what it found.
    const QString os = recnoExisteVinculo(Rede, QStringLiteral("os"), R(u"os"));
    entra(os, QStringLiteral("Ordem de Serviço"), QStringLiteral("ESTOQUE"));
    entra(os, QStringLiteral("Oficina"), QStringLiteral("OFICINA"));
  }
  return menu;
}

QString MensagemSemDocumentoVinculado(const QString& Login, const QString& Referencia) {
  return Login + QStringLiteral(" não foi encontrado nenhum documento relacionado a [") + Referencia +
         QStringLiteral("] !!!");
}

// entra copies the caption into Tipo when no type is given, so the entry captioned "Oficina"
// matches here, while "Orçamento" or "Ordem de Serviço" for the same record does not.
bool EntradaDeOficina(const EntradaDocumentoVinculado& Entrada) { return Entrada.Tipo.toLower() == u"oficina"; }

QString FiguraDoModuloVinculado(const EntradaDocumentoVinculado& Entrada) {
  if (Entrada.Modulo.isEmpty()) return QStringLiteral("\\bmp\\projeto.bmp");
  static const QHash<QString, QString> figuras = {
      {QStringLiteral("VELTRANE"), QStringLiteral("\\bmp\\logofinanceiro.bmp")},
      {QStringLiteral("ESTOQUE"), QStringLiteral("\\bmp\\estoque.bmp")},
      {QStringLiteral("OFICINA"), QStringLiteral("\\bmp\\oficina.bmp")},
      {QStringLiteral("PRODUCAO"), QStringLiteral("\\bmp\\logoproducao.bmp")},
      {QStringLiteral("SINDICATO"), QStringLiteral("\\bmp\\usuarios.bmp")},
  };
  // Modules without a picture of their own, such as the one of the "ATA=" and "PRO=" entries, get
  // the general logo.
  return figuras.value(Entrada.Modulo, QStringLiteral("\\bmp\\logogeral.bmp"));
}
