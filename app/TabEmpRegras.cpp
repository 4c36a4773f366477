/*
 * Checks a company before it is saved, saves it together with the rename of its name elsewhere,
 * and decides whether it can be deleted. The plain checks run first, outside any posting, and
 * answer with a RecusaEmpresa whose empty Mensagem means accepted. GravaEmpresa then writes the
 * row, walks the rename steps and repeats the name and CNPJ checks under lock, all in one posting,
 * and only afterwards touches the workstation's local setting. Deletion looks for rows that still
 * name the company inside its own posting. The rename and the deletion share one list of the
 * columns this database holds, so a missing table is skipped instead of failing.
 */
#include "app/TabEmpRegras.h"

#include <QSet>

#include "app/ConfiguracaoGlobalRegras.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace {

using kvrede::rede;

// "tabela.coluna" of the company columns this database holds.
QSet<QString> ColunasDeEmpresa() {
  QSet<QString> r;
  // Table and column names are lower-cased here, so look-ups must be lower case too, as in
  // "estoque.empresabaixa". A table the database lacks has no entry, and contains() then answers
  // false for it.
  const QList<QStringList> l = kvschema::Linhas(
      rede(), QStringLiteral("select lower(table_name),lower(column_name) from information_schema.columns where "
                             "table_schema=database() and lower(column_name) in ('empresa','empresabaixa',"
                             "'descricao')"));
  for (const QStringList& c : l) r.insert(c.value(0) + u'.' + c.value(1));
  return r;
}

// Shared by the check before the save and the one inside the posting, so both refuse a repeated
// name with the same words and the same column.
RecusaEmpresa recusaNome() {
  return {UsuarioLogado + QStringLiteral(", nome de Empresa já existe !!!"), QStringLiteral("descricao")};
}

// Whether a company's CNPJ is checked: its digits a number above zero in Brazil,
// or any CNPJ once the e-commerce CFOP is filled.
bool confereCnpj(const QString& Digitos, const QString& CfopEcommerce) {
  // Text with no digits converts to 0, and so does "00000000000000": in Brazil neither is checked
  // while the CFOP is blank. Fourteen digits fit easily in 64 bits. With the CFOP filled even an
  // empty CNPJ goes on to the check.
  return (Digitos.toULongLong() > 0 && pais == u"BRASIL") || !CfopEcommerce.trimmed().isEmpty();
}

// The refusal when another company than Recno holds the CNPJ's digits (one
// number whatever its punctuation: the mask writes it without the points);
// with Trava the rows are read under lock, as stored now.
RecusaEmpresa cnpjDeOutra(const QString& Recno, const QString& Cnpj, bool Trava) {
  // Both sides are reduced to digits: a stored "12.345.678/0001-90" and a typed "12345678/0001-90"
  // meet as 12345678000190. The recno condition leaves out the company's own row, which would
  // otherwise refuse itself.
  const QList<QStringList> outra = LinhasComParametros(
      rede(),
      QStringLiteral("select descricao from empresa where replace(replace(replace(cnpj,'.',''),'/',''),'-','')=:cnpj "
                     "and recno<>:recno limit 0,1") +
          (Trava ? QStringLiteral(" for update") : QString()),
      {{QStringLiteral("cnpj"), SoNumeros(Cnpj)}, {QStringLiteral("recno"), Recno}});
  // The default RecusaEmpresa has an empty Mensagem, which callers read as no refusal.
  if (outra.isEmpty()) return {};
  return {UsuarioLogado + QStringLiteral(", CNPJ de Número [ ") + Cnpj +
              QStringLiteral(" ] já existe para outra Empresa [ ") + outra.first().value(0) +
              QStringLiteral(" ] impossível duplicar !!!"),
          QStringLiteral("cnpj"), true};
}

// Inside the save's posting, its row written: the companies named Novo and
// the one holding the row's CNPJ read under lock, so a company another
// workstation saved with the same name or CNPJ since the checks before the
// save refuses this one (the two saves meet on the rows: one waits for the
// other, or the posting is repeated and then sees it).
void exigeEmpresaUnica(const QString& Novo) {
  // The saved row is already written and is normally the single row found here; a second one means
  // the name is taken twice. The nulls become empty text so that the CNPJ condition below can be
  // applied to them.
  const QList<QStringList> mesmas = LinhasComParametros(
      rede(),
      QStringLiteral("select recno, coalesce(cnpj,''), coalesce(cfop_padrao_lojakelvor,'') from empresa where "
                     "descricao=:n order by recno for update"),
      {{QStringLiteral("n"), Novo.trimmed()}});
  if (mesmas.size() > 1) throw ERecusaEmpresa(recusaNome());
  if (mesmas.isEmpty()) return;
  const QStringList& l = mesmas.first();
  // The same condition as before the save, so a CNPJ that was let through there unchecked is not
  // refused here.
  if (!confereCnpj(SoNumeros(l.value(1)), l.value(2))) return;
  // Throwing is what undoes the row and the renames already made in this posting; the exception
  // carries the column to correct.
  if (RecusaEmpresa r = cnpjDeOutra(l.value(0), l.value(1), true); !r.Mensagem.isEmpty())
    throw ERecusaEmpresa(std::move(r));
}

}  // namespace

const QList<PassoRenomeiaEmpresa>& PassosRenomeiaEmpresa() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const QList<PassoRenomeiaEmpresa> p = [] {
    const char* const tabelas[] = {"os",
                                   "vendedor",
                                   "recpag",
                                   "hstconta",
                                   "cliente",
                                   "fornec",
                                   "estoque",
                                   "venda",
                                   "vendadet",
                                   "movihst",
                                   "dethst",
                                   "moviment",
                                   "osdet",
                                   "oshst",
                                   // A CF-e is found by its sale's number and company,
                                   // as the NF-e and NFC-e of step 52 are: renamed with
                                   // them, it can still be cancelled and reprinted.
                                   "danfecfe",
                                   "osdethst",
                                   "caixa",
                                   "serie",
                                   "seriecp",
                                   "visiemp",
                                   "producao",
                                   "produtos",
                                   "matprima",
                                   "processo",
                                   "prodhst",
                                   "prodthst",
                                   "matphst",
                                   "prochst",
                                   "clipot",
                                   "kitprima",
                                   "rateio",
                                   "vendedorcom",
                                   "tanque",
                                   "movdet",
                                   "mesas",
                                   "clicont",
                                   "atendcli",
                                   "concluid",
                                   "dentista",
                                   "segunda",
                                   "terca",
                                   "quarta",
                                   "quinta",
                                   "sexta",
                                   "sabado",
                                   "domingo",
                                   "radiog",
                                   "radiogdt",
                                   "radioghst",
                                   "radiogdthst",
                                   "espera",
                                   "danfe",
                                   "sint60a",
                                   "grademovimento",
                                   "kit",
                                   "formapag",
                                   "estoquepreco",
                                   // A product's batches and the serials its sales took
                                   // belong to the company as its stock and purchased
                                   // serials do: they take the new name with them.
                                   "validade",
                                   "serievn"};
    // Tables that name a company a second time, in EmpresaBaixa. The names must match the spelling
    // in the list above, or the second column would silently keep the old name.
    const QSet<QString> baixa = {QStringLiteral("matprima"), QStringLiteral("estoque"), QStringLiteral("vendadet"),
                                 QStringLiteral("dethst"),   QStringLiteral("osdet"),   QStringLiteral("osdethst"),
                                 QStringLiteral("kitprima")};
    QList<PassoRenomeiaEmpresa> l;
    // The bound must equal the count of names above: a name added without raising it is never
    // renamed, and raising it alone reads past the array. Step numbers start at 1, so index 51,
    // danfe, is step 52.
    for (int i = 0; i < 59; ++i) {
      const QString t = QString::fromLatin1(tabelas[i]);
      l.append({i + 1, t, baixa.contains(t)});
    }
    return l;
  }();
  return p;
}

RecusaEmpresa ConfereEmpresa(const QString& Recno, const QString& Descricao, const QString& Ativo,
                             const QString& CfopEcommerce, const QString& SiglaEstado) {
  // The checks below use the trimmed name, so "Loja " collides with an existing "Loja". They stop
  // at the first refusal, and the ones needing no query for the name come first.
  const QString nome = Descricao.trimmed();
  if (nome.isEmpty())
    return {UsuarioLogado + QStringLiteral(", descricao não pode ficar em branco !!!"), QStringLiteral("descricao")};
  if (nome.contains(u'\''))
    return {UsuarioLogado + QStringLiteral(", não é permitido Apóstrofo no Nome da Empresa !!!"),
            QStringLiteral("descricao")};
  // Empty and a single blank pass as well as S and N. The comparison is case-sensitive, so "s" is
  // refused.
  if (!Ativo.isEmpty() && Ativo != u"S" && Ativo != u"N" && Ativo != u" ")
    return {UsuarioLogado + QStringLiteral(" ativo só pode ser (S=Sim ou N=Não) !!!"), QStringLiteral("ativo")};
  // Leaving out the row's own recno lets a company be saved again under the name it already has.
  if (kvschema::TemLinha(rede(), QStringLiteral("select recno from empresa where descricao=") + EntreAspas(nome) +
                                     QStringLiteral(" and recno<>") + EntreAspas(Recno)))
    return recusaNome();
  // A blank CFOP is allowed and skips the look-up; a filled one must exist as a code in natureza.
  if (!CfopEcommerce.trimmed().isEmpty() &&
      !kvschema::TemLinha(
          rede(), QStringLiteral("select recno from natureza where codigo=") + EntreAspas(CfopEcommerce.trimmed())))
    return {UsuarioLogado + QStringLiteral(", CFOP para e-commerce não existe !!!"),
            QStringLiteral("cfop_padrao_lojakelvor")};
  if (SiglaEstado.trimmed().isEmpty())
    return {UsuarioLogado + QStringLiteral(", sigla do estado da empresa não pode ficar ") +
                QStringLiteral("em branco !!!"),
            QStringLiteral("siglaestado"), true};
  return {};
}

RecusaEmpresa ConfereCnpjEmpresa(const QString& Recno, const QString& Cnpj, const QString& CfopEcommerce) {
  // When the check does not apply, the CNPJ is accepted as it stands, wrong digits included.
  if (!confereCnpj(SoNumeros(Cnpj), CfopEcommerce)) return {};
  if (!ValidaCnpj(Cnpj))
    return {UsuarioLogado + QStringLiteral(", dígito verificador do CNPJ incorreto. Verifique !!!"),
            QStringLiteral("cnpj")};
  // Read without a lock, because no posting is open yet for this check. exigeEmpresaUnica repeats
  // it under lock once the row is written.
  return cnpjDeOutra(Recno, Cnpj, false);
}

QString ConfirmaIdEmpresa(const QString& Recno, const QString& Proposto) {
  // The company's own row is no other company.
  const bool ocupado =
      !Proposto.trimmed().isEmpty() &&
      kvschema::TemLinha(rede(), QStringLiteral("select recno from empresa where id_empresa=") + EntreAspas(Proposto) +
                                     QStringLiteral(" and recno<>") + EntreAspas(Recno));
  // A proposal is kept only when it is free and above zero. A free "7" stays "7"; a "7" held by
  // another company, a "0" or an empty text leads to a new draw.
  if (!ocupado && InteiroDoTexto(Proposto).value_or(0) > 0) return Proposto;
  return ProximoIdEmpresa();
}

QString ProximoIdEmpresa() {
  const qint64 n = ProximoCodigo(rede(), QStringLiteral("empresa"), QStringLiteral("id_empresa"));
  // A draw that is not above zero becomes empty text, so callers test for empty and never receive
  // "0" as an id.
  return n > 0 ? QString::number(n) : QString();
}

const QStringList& ColunasNumeracaoEmpresa() {
  // Split once and kept. The names are lower case, so a name to be looked up has to be lowered
  // first.
  static const QStringList c = QStringLiteral(
                                   "numerovenda,numerocompra,numeroorcamento,numeroordemservico,numeroentradainterna,"
                                   "numerosaidainterna,numeropedido,numeropedidofornecedor,numerocompraconsignada,"
                                   "numeroreserva,numeroreservacancelada,recno,numerorateio,numerorateioautomatico,"
                                   "numerodistribuir,numeroconsumo,numeroquimbel,numerobens,numeronumdocumento,"
                                   "numeroproducao,numerovendacancelada,numerovendaconsignada,numerodevolucaocliente,"
                                   "numeroperda,numeroatendimento,numerotransporte,numerocalimo,"
                                   "numerodevolucaoconsignacao,numeroexpedicao,numeroproducaoorcamento,numerodoc,"
                                   "numnotafiscal,numnotafiscalservico,numnotafiscaleletronica,"
                                   "numnotafiscaleletronicaservico,numeroprepedido,numerodevolucaofornecedor,"
                                   "numeroorvanta,numerofrete,numnotafiscalconsumidoreletronica,nummdfe,numcte,teste,"
                                   "desktophalvani,webproducao,webteste")
                                   .split(u',');
  return c;
}

QString GravaContadoresEmpresa(qint64 Recno, const ColunasAlteradas& Contadores) {
  ColunasAlteradas colunas;
  // Filters by name before anything is written, so a change to a column outside the page's list
  // cannot reach the company row through this path.
  for (const ColunaAlterada& c : Contadores)
    if (ColunasNumeracaoEmpresa().contains(c.Nome.toLower())) colunas << c;
  return GravaContadoresConferidos(UsuarioLogado, QStringLiteral("empresa"), QStringLiteral("recno=:kvrecno"),
                                   {{QStringLiteral("kvrecno"), Recno}}, colunas);
}

QString GravaEmpresa(const std::function<void()>& GravaLinha, const QString& Antigo, const QString& Novo,
                     const std::function<void(int)>& Passo, qint64 Recno) {
  // Read once, before the posting, since the posting may be repeated. With an unchanged name no
  // step runs, and the query is spared.
  const QSet<QString> colunas = Antigo != Novo ? ColunasDeEmpresa() : QSet<QString>();
  // Declared outside the posting because the local setting and the returned name need their final
  // values after the commit.
  bool renomeia = false;
  QString antigo = Antigo;
  ExecutaLancamento(
      [&] {
        // Set again at the start of each attempt: a repeated posting must not keep the name or the
        // decision of an attempt that was rolled back.
        renomeia = Antigo != Novo;
        antigo = Antigo;
        if (renomeia && Recno != 0) {
          // Has to come before GravaLinha, since afterwards the row would already hold Novo and
          // the stored old name would be lost. An empty answer means there is nothing to carry,
          // and the steps are then left out.
          antigo = ChaveGravadaParaCascata(rede(), QStringLiteral("empresa"), QStringLiteral("descricao"),
                                           QStringLiteral("recno"), Recno, Antigo, Novo);
          renomeia = !antigo.isEmpty();
        }
        GravaLinha();
        for (const PassoRenomeiaEmpresa& p : PassosRenomeiaEmpresa()) {
          if (!renomeia) break;
          // Reported before the step runs, also for a table that is then passed over, and again
          // from step 1 when the posting is repeated.
          if (Passo) Passo(p.Numero);
          const QString t = p.Tabela;
          if (t.isEmpty()) continue;
          // This table holds the company's name in Descricao instead of Empresa. A new company has
          // no old name to look for, so nothing is changed here for it.
          if (t == u"visiemp") {
            if (!antigo.isEmpty() && colunas.contains(QStringLiteral("visiemp.descricao")))
              ExecutaSql(QStringLiteral("update visiemp set Descricao=") + EntreAspas(Novo) +
                             QStringLiteral(" where Descricao=") + EntreAspas(antigo),
                         rede());
            continue;
          }
          // A table this database lacks, or one without the column, is passed over.
          if (!colunas.contains(t + QStringLiteral(".empresa"))) continue;
          // With no old name, the company adopts the rows that name none: saving a first "Loja"
          // turns null and '' into "Loja", while a row of "Matriz" stays as it is.
          if (antigo.isEmpty()) {
            ExecutaSql(QStringLiteral("update ") + t + QStringLiteral(" set empresa=") + EntreAspas(Novo) +
                           QStringLiteral(" where empresa is null or empresa=''"),
                       rede());
            continue;
          }
          ExecutaSql(QStringLiteral("update ") + t + QStringLiteral(" set Empresa=") + EntreAspas(Novo) +
                         QStringLiteral(" where Empresa=") + EntreAspas(antigo),
                     rede());
          // A separate update, because the two columns can name different companies. Renaming
          // "Loja" must also reach a row whose Empresa is "Matriz" and whose EmpresaBaixa is
          // "Loja", which the update above does not match.
          if (p.EmpresaBaixa && colunas.contains(t + QStringLiteral(".empresabaixa")))
            ExecutaSql(QStringLiteral("update ") + t + QStringLiteral(" set EmpresaBaixa=") + EntreAspas(Novo) +
                           QStringLiteral(" where EmpresaBaixa=") + EntreAspas(antigo),
                       rede());
        }
        // Last, so that the written row is among those read. It also runs when the name did not
        // change, since the CNPJ may have.
        exigeEmpresaUnica(Novo);
      },
      rede());
  if (Antigo == Novo) return {};
  // This workstation's own setting and the company it works for hold the name
  // it read (another workstation's rename never reaches them) or the stored
  // one: either becomes Novo, also when the shared tables had nothing left to
  // carry. The workstation's own database is outside the posting: once, after it.
  QStringList nomes;
  // With "Loja A" read, "Loja B" stored meanwhile and "Loja C" typed, both A and B are replaced by
  // C. Equal names are kept once and empty ones dropped, so the list is empty for a new company.
  for (const QString& n : {Antigo, renomeia ? antigo : QString()})
    if (!n.isEmpty() && !nomes.contains(n)) nomes << n;
  QStringList aspas;
  for (const QString& n : nomes) aspas << EntreAspas(n);
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set empresalocal=") +
                  EntreAspas(Novo) + QStringLiteral(" where ") +
                  (nomes.isEmpty() ? QStringLiteral("(empresalocal is null or empresalocal='')")
                                   : QStringLiteral("empresalocal in (") + aspas.join(u',') + u')'));
  // A run working for some other company keeps it.
  if (nomes.contains(EmpresaLogada)) DefineEmpresaLogada(Novo);
  return renomeia ? antigo : QString();
}

QString RecusaExclusaoEmpresa(const QString& Descricao, const std::function<void(const QString&)>& Analisando) {
  // A blank name can be searched for in no table, so it raises no refusal.
  if (Descricao.trimmed().isEmpty()) return QString();
  // The order decides which message the user sees, as the search stops at the first table with a
  // match.
  static const QList<QPair<QString, QString>> tabelas = {
      {QStringLiteral("moviment"), QStringLiteral("Empresa utilizada na movimentação de Combustivel no Sardeno")},
      {QStringLiteral("vendedor"), QStringLiteral("Empresa utilizada na Tabela de Vendedor / Funcionário")},
      {QStringLiteral("recpag"),
       QStringLiteral("Empresa utilizada no Arquivo de Contas a Pagar/Pagas/Receber/Recebidas/Fundos Perdidos/"
                      "Comissão a Pagar/Comissões Pagas")},
      {QStringLiteral("cliente"), QStringLiteral("Empresa utilizada no Arquivo de Clientes")},
      {QStringLiteral("fornec"), QStringLiteral("Empresa utilizada no Arquivo de Fornecedores")},
      {QStringLiteral("estoque"), QStringLiteral("Empresa utilizada no Arquivo de Estoque")},
      {QStringLiteral("venda"), QStringLiteral("Empresa utilizada no Arquivo de Movimentação de Estoque")},
      {QStringLiteral("os"),
       QStringLiteral("Empresa utilizada no Arquivo de Movimentação de Estoque Ordem de Serviço/Orçamento")},
      {QStringLiteral("caixa"), QStringLiteral("Empresa utilizada no Movimento de Caixa")}};
  const QSet<QString> colunas = ColunasDeEmpresa();
  for (const auto& [tabela, texto] : tabelas) {
    // Called before the column test, so progress is also shown for a table this database lacks.
    if (Analisando) Analisando(QStringLiteral("Analisando ") + tabela);
    if (!colunas.contains(tabela + QStringLiteral(".empresa"))) continue;
    // A locking read: inside the deleting posting a row another workstation
    // stored since the posting began counts, and one being stored is waited for.
    if (!LinhasComParametros(rede(),
                             QStringLiteral("select recno from ") + tabela +
                                 QStringLiteral(" where empresa=:e limit 0,1 lock in share mode"),
                             {{QStringLiteral("e"), Descricao}})
             .isEmpty())
      return UsuarioLogado + QStringLiteral(", Impossível Excluir, ") + texto + QStringLiteral(" !!!");
  }
  return QString();
}

ExclusaoRegistro ExcluiEmpresa(qint64 Recno, const std::function<void(const QString&)>& Analisando) {
  // The name comes from the row as stored, not from the caller's list. A non-empty text returned
  // here keeps the row.
  return ExcluiRegistroConferido(rede(), QStringLiteral("empresa"), Recno, [&](TZQuery& Gravado) {
    return RecusaExclusaoEmpresa(Gravado.FieldByName(QStringLiteral("descricao"))->AsString(), Analisando);
  });
}
