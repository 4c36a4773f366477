/*
 * Prepares the data behind the accounts screen's printouts and its text export. The name of a
 * listing selects the producer; the fill methods then copy the rows of the open list into work
 * tables, adding contacts, corrected amounts or amounts in words. The totals and the invoice
 * instead create randomly named tables, which the matching Libera method must drop on the same
 * connection. Work tables are emptied before each filling, so a printout shows one run only. The
 * custody simulation at the end works on amounts in memory and touches no table.
 */
#include "finance/CprImpressaoRegras.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <cmath>

#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "finance/CobraRegras.h"
#include "finance/CprRecibo.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/KvWindows1252.h"

namespace {

// A column the list does not have gives an empty text instead of an error, so lists with different
// columns can share the same filling code.
QString textoImpCpr(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QLatin1String(Campo));
  return f ? f->AsString() : QString();
}
// Answers a null of type date when the column is missing, null or holds no valid date. A date with
// time loses its time.
QVariant dataImpCpr(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QLatin1String(Campo));
  if (!f || f->IsNull()) return QVariant(QMetaType(QMetaType::QDate));
  const QVariant v = f->Value();
  const QDate dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
  return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDate));
}
// A missing column counts as 0.
double valorImpCpr(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QLatin1String(Campo));
  return f ? f->AsFloat() : 0;
}

// Multi-row inserts of at most this many rows each.
constexpr int loteImpCpr = 200;

// Writes the rows in blocks, so 450 rows take three statements of 200, 200 and 50, and an empty
// list runs none. The values of each row must stand in the order of Colunas, as they are matched
// by position.
void insereLinhasImpCpr(TZConnection* Conexao, const QString& Tabela, const QString& Colunas,
                        const QList<QVariantList>& Linhas) {
  for (qsizetype i = 0; i < Linhas.size(); i += loteImpCpr) {
    ParametrosSql p;
    const QString valores = ParametrosLinhas(Linhas.mid(i, loteImpCpr), p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + Colunas +
                             QStringLiteral(") values ") + valores,
                         p, Conexao);
  }
}

// Seven digits padded with zeros, for instance "tmpcpr0001234". The callers add a letter that
// tells their tables apart and drop any table of that name before creating theirs.
QString nomeTemporarioImpCpr() {
  return QStringLiteral("tmpcpr%1").arg(QRandomGenerator::global()->bounded(9999999), 7, 10, QLatin1Char('0'));
}

}  // namespace

// The order of the tests decides. With Fast, any name that has a layout goes to the templated
// listing, "Listagem Analítica" included; only without Fast does that name reach its own producer.
// The totals are recognised by a part of the name, the others by the whole name. An unknown name
// gives Nenhum.
ProdutorListagem ProdutorDaListagem(const QString& Nome, bool Fast) {
  if (Nome == u"Compromisso de depósito") return ProdutorListagem::Compromisso;
  if (Nome.contains(QLatin1String("Total por"))) return ProdutorListagem::TotalPor;
  if (Nome == u"Gerar Arquivo TXT") return ProdutorListagem::Texto;
  if (Nome == u"Fatura Completa") return ProdutorListagem::FaturaCompleta;
  const QString layout = LayoutDaListagem(Nome);
  if (Fast && !layout.isEmpty()) return ProdutorListagem::ListaFast;
  if (layout == u"CprAnalitico") return ProdutorListagem::Analitica;
  if (!layout.isEmpty()) return ProdutorListagem::Lista;
  if (Nome == u"Fatura") return ProdutorListagem::Fatura;
  if (Nome == u"Cópia de Cheque") return ProdutorListagem::CopiaCheque;
  if (Nome == u"Listagem Fr3") return ProdutorListagem::Fr3;
  return ProdutorListagem::Nenhum;
}

QString LayoutDaListagem(const QString& Nome) {
  // The names carry accents and are stored as UTF-8, hence fromUtf8 in the comparison; read as
  // Latin-1, "Sintética" would never match. The layout names are plain ASCII.
  static const std::pair<const char*, const char*> layouts[] = {
      {"Listagem Sintética", "CprSintetico"},
      {"Listagem Sintética sem quebrar texto", "CprSinteticoSemQuebrar"},
      {"Listagem Sintética com Histórico", "CprHistorico"},
      {"Romaneio de Cobrança", "CprCobranca"},
      {"Listagem de Boletos Emitidos", "CprBoletosEmitidos"},
      {"Listagem Analítica", "CprAnalitico"}};
  for (const auto& [nome, layout] : layouts)
    if (Nome == QString::fromUtf8(nome)) return QLatin1String(layout);
  // An empty answer also tells ProdutorDaListagem that the name is no templated listing.
  return {};
}

bool ApenasSelecionadosVisivel(const QString& Nome, bool TipoDoUsuario) {
  if (TipoDoUsuario || Nome.contains(QLatin1String("Total por"))) return false;
  // Asks whether the name is part of the text, not the other way round: "Fatura" is found and
  // hides the option, "Fatura Completa" is not and keeps it. An empty name would be found in any
  // text, so it is tested first.
  return Nome.isEmpty() || !QStringLiteral("Cópia de Cheque,Fatura,Nota Fiscal").contains(Nome);
}

QStringList TiposImpressaoFinanceiro(TZConnection* Rede) {
  // The titles of the active print types of the financial module, which the user sees;
  // ModeloTipoImpressao turns a chosen title into its form.
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select tituloformulario from impressaotipo where modulo=:m and ativo=:a "
                                        "order by tituloformulario"),
                         {{QStringLiteral("m"), QStringLiteral("Financeiro")}, {QStringLiteral("a"), QStringLiteral("S")}});
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  return r;
}

QString ModeloTipoImpressao(TZConnection* Rede, const QString& Titulo) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select nomeformulario from impressaotipo where tituloformulario=:t limit 1"),
                         {{QStringLiteral("t"), Titulo}});
  // Empty when no print type bears the title.
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
}

// Looks the party up in the register that fits the kind of entry: suppliers for payables,
// customers for receivables, sellers for commissions. When nobody is found, phone and address stay
// empty.
ContatoParte ProcuraContatoParte(TZConnection* Rede, TipoConta Tipo, const QString& Parte, const QString& Empresa) {
  ContatoParte c;
  // Runs one lookup and tells whether it found someone, which the lost entries need. Sql must end
  // in its where clause, as the company clause is appended to it. ComEndereco may be true only for
  // a query that selects both address columns.
  auto le = [&](const QString& Sql, bool ComEndereco) {
    TZQuery q(Rede);
    AbreConsultaParametros(&q, Rede, Sql + EmpresaPrimeiroSql(),
                           {{QStringLiteral("p"), Parte}, {QStringLiteral("empresa"), Empresa.trimmed()}});
    if (q.IsEmpty()) return false;
    // The business phone is offered before the home phone, and further down the billing address
    // before the ordinary one.
    c.Telefone = PrimeiroPreenchido(q.FieldByName(QStringLiteral("fonecomercial"))->AsString(),
                                    q.FieldByName(QStringLiteral("foneresidencial"))->AsString());
    if (ComEndereco)
      c.Endereco = PrimeiroPreenchido(q.FieldByName(QStringLiteral("enderecocob"))->AsString(),
                                      q.FieldByName(QStringLiteral("endereco"))->AsString());
    return true;
  };
  const QString cliente =
      QStringLiteral("select fonecomercial,foneresidencial,enderecocob,endereco from cliente where fantasia=:p");
  const QString vendedor = QStringLiteral("select fonecomercial,foneresidencial from vendedor where nome=:p");
  switch (Tipo) {
    case TipoConta::Pagar:
    case TipoConta::Pagas:
      le(QStringLiteral("select fonecomercial,foneresidencial from fornec where fantasia=:p"), false);
      break;
    case TipoConta::Receber:
    case TipoConta::Recebido:
      le(cliente, true);
      break;
    case TipoConta::ComissaoPagar:
    case TipoConta::ComissaoPaga:
      le(vendedor, false);
      break;
    case TipoConta::Perdido:
      // A lost entry may belong to a customer or to a seller. The customers are asked first, the
      // sellers only when no customer has the name.
      if (!le(cliente, true)) le(vendedor, false);
      break;
    default:
      break;
  }
  return c;
}

// Copies the list into the workstation's temprecpag and returns the number of rows written. Lista
// is walked from the beginning and left on its first row, so the caller loses its position.
int PreencheTrabalhoListagem(const SessaoFinanceiro& S, TipoConta Tipo, TDataSet& Lista, bool Apenas,
                             const QSet<QString>& Marcas, bool Fast, const QDate& Hoje) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("temprecpag"));
  // Emptied even when no row follows, so a run without matches cannot print the rows of the
  // previous one.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, S.Tmp);
  // Contacts already looked up in this run: a party with fifty entries costs one lookup instead of
  // fifty.
  QHash<QString, ContatoParte> contatos;
  QList<QVariantList> linhas;
  for (Lista.First(); !Lista.Eof(); Lista.Next()) {
    // With Apenas only the marked entries are taken. Marks are compared as text, so the set must
    // hold the record numbers without blanks around them.
    if (Apenas && !Marcas.contains(textoImpCpr(Lista, "recno").trimmed())) continue;
    const QString parte = textoImpCpr(Lista, "cliente");
    // The party of the entry's own company: a name another shop's party bears too
    // gives that shop's phone and address to none of this one's entries.
    const QString empresa = textoImpCpr(Lista, "empresa");
    // The separator keeps the two parts apart: without it, party "AB" of company "C" and party "A"
    // of company "BC" would share one key and one contact.
    const QString chave = parte + QChar(u'\x1f') + empresa;
    auto it = contatos.find(chave);
    if (it == contatos.end()) it = contatos.insert(chave, ProcuraContatoParte(S.Rede, Tipo, parte, empresa));
    // The company whole in every layout: the templated listing finds its
    // heading (logo and full name) by it, and two companies of one prefix
    // ("LOJA 1", "LOJA 2") stay apart.
    QVariantList l{textoImpCpr(Lista, "empresa"),
                   parte,
                   textoImpCpr(Lista, "documento"),
                   dataImpCpr(Lista, "datadocumento"),
                   dataImpCpr(Lista, "datavencimento"),
                   valorImpCpr(Lista, "valorprevisto"),
                   dataImpCpr(Lista, "datapagamento"),
                   valorImpCpr(Lista, "valorreal"),
                   textoImpCpr(Lista, "conciliado"),
                   it->Telefone,
                   textoImpCpr(Lista, "numerodocumento"),
                   textoImpCpr(Lista, "formapagamento"),
                   textoImpCpr(Lista, "nf"),
                   it->Endereco,
                   textoImpCpr(Lista, "historico"),
                   textoImpCpr(Lista, "custoprincipal"),
                   textoImpCpr(Lista, "custosecundario"),
                   textoImpCpr(Lista, "tipolancamento"),
                   textoImpCpr(Lista, "clienteconta"),
                   textoImpCpr(Lista, "tipo"),
                   Fast ? valorImpCpr(Lista, "corrigido")
                        : double(CorrigidoImpresso(Currency(valorImpCpr(Lista, "valorprevisto")),
                                                   DiasAtraso(dataImpCpr(Lista, "datavencimento").toDate(), Hoje),
                                                   S.MultaAtraso, S.JurosMora))};
    // Index 19 is tipo, counted from 0 in the row built above; outside Fast it is stored as null.
    // A value inserted earlier in that row would shift this index.
    if (!Fast) l[19] = QVariant(QMetaType(QMetaType::QString));
    linhas << l;
  }
  Lista.First();
  // These 21 columns follow the order in which the row was built; a change in one place needs the
  // same change in the other.
  insereLinhasImpCpr(S.Tmp, tabela,
                     QStringLiteral("empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,datapagamento,"
                                    "valorreal,conciliado,telefone,numerodocumento,formapagamento,nf,endereco,historico,"
                                    "custoprincipal,custosecundario,tipolancamento,clienteconta,tipo,corrigido"),
                     linhas);
  return int(linhas.size());
}

// Fills ate7 with each customer's average delay in days. It reads the customers from temprecpag,
// so PreencheTrabalhoListagem must have run before it.
void MediaAtrasoCobranca(const SessaoFinanceiro& S, const QDate& Hoje) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("temprecpag"));
  TZQuery c(S.Tmp);
  AbreConsulta(&c, S.Tmp, QStringLiteral("select distinct cliente from ") + tabela);
  QStringList clientes;
  for (c.First(); !c.Eof(); c.Next()) clientes << c.Fields(0)->AsString();
  // Customers without late payments get no row in the query below; this zero is what they keep.
  ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set ate7=0"), {}, S.Tmp);
  // An empty list would produce "in ()", which is an SQL error.
  if (clientes.isEmpty()) return;
  // The days between due and payment dates, counted as days: a date minus a
  // date in SQL is a difference of yyyymmdd numbers, not of days.
  ParametrosSql p{{QStringLiteral("desde"), Hoje.addDays(-180)}};
  QStringList nomes;
  for (int i = 0; i < clientes.size(); ++i) {
    // One placeholder per customer, :c0, :c1 and so on, so that names with quotes need no
    // treatment.
    nomes << QStringLiteral(":c%1").arg(i);
    p.append({QStringLiteral("c%1").arg(i), clientes[i]});
  }
  TZQuery q(S.Rede);
  // Covers the payments of the last 180 days made more than 5 days after the due date: 5 days late
  // is left out, 6 days late counts. The column called media holds the sum of the days; the
  // division follows below.
  AbreConsultaParametros(&q, S.Rede,
                         QStringLiteral("select cliente, sum(datediff(datapagamento,datavencimento)) as media, "
                                        "count(recno) as qtde from recpag where datapagamento is not null and "
                                        "datapagamento>:desde and cliente in (") +
                             nomes.join(u',') +
                             QStringLiteral(") and datapagamento>date_add(datavencimento, interval 5 day) and "
                                            "datavencimento is not null and tipo='4' group by cliente"),
                         p);
  for (q.First(); !q.Eof(); q.Next()) {
    const double qtde = q.FieldByName(QStringLiteral("qtde"))->AsFloat();
    if (qtde <= 0) continue;
    // Two payments 10 and 20 days late give 30 / 2 = 15.
    const double media = std::abs(q.FieldByName(QStringLiteral("media"))->AsFloat() / qtde);
    ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set ate7=:m where cliente=:c"),
                         {{QStringLiteral("m"), media}, {QStringLiteral("c"), q.Fields(0)->AsString()}}, S.Tmp);
  }
}

// ---- Text export

const QStringList& ColunasFixasExportacao() {
  // The columns that open each exported line, in this order. The names must stay in lower case,
  // because LinhaExportacao compares the list's field names with them after lowering those.
  static const QStringList c = {
      QStringLiteral("recno"),           QStringLiteral("empresa"),         QStringLiteral("tipo"),
      QStringLiteral("custoprincipal"),  QStringLiteral("custosecundario"), QStringLiteral("formapagamento"),
      QStringLiteral("documento"),       QStringLiteral("datadocumento"),   QStringLiteral("cliente"),
      QStringLiteral("datavencimento"),  QStringLiteral("valorprevisto"),   QStringLiteral("datapagamento"),
      QStringLiteral("valorreal"),       QStringLiteral("clienteconta"),    QStringLiteral("numerodocumento"),
      QStringLiteral("tipolancamento"),  QStringLiteral("conciliado"),      QStringLiteral("anexado"),
      QStringLiteral("datahoraatualizado"), QStringLiteral("operador"),     QStringLiteral("valororiginal"),
      QStringLiteral("datacompetencia"), QStringLiteral("documentoauxiliar")};
  return c;
}

// Writes a value by the type it holds. Null or a missing field gives an empty text, and numbers
// with a fraction type show at most four decimals without trailing zeros.
QString TextoExportacao(const TField* Campo) {
  if (!Campo || Campo->IsNull()) return {};
  const QVariant v = Campo->Value();
  switch (v.typeId()) {
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
      return FormatFloat(QStringLiteral("0.####"), v.toDouble());
    default:
      return Campo->AsString();
  }
}

QString LinhaExportacao(const TDataSet& Lista) {
  QString l;
  const QStringList& fixas = ColunasFixasExportacao();
  // A fixed column the list lacks still writes its ";", so the columns behind it keep their place.
  for (const QString& c : fixas) l += TextoExportacao(Lista.FindField(c)) + u';';
  for (int i = 0; i < Lista.FieldCount(); ++i) {
    const TField* f = Lista.Fields(i);
    // Leaves out calculated, lookup and blob fields among the remaining ones. The fixed columns
    // above are written without this test.
    if (f->Calculated() || f->Lookup() || f->IsBlob()) continue;
    // Already written among the fixed columns; without this test they would appear twice.
    if (fixas.contains(f->FieldName().toLower())) continue;
    l += TextoExportacao(f) + u';';
  }
  return l;
}

// Writes the list to a partial file and gives it its final name only when complete, so a reader of
// the folder does not meet a half-written export under that name. Returns the full path, or an
// empty text on failure with the reason in Erro when that is given.
QString ExportaTextoContas(const SessaoFinanceiro& S, TDataSet& Lista, bool Apenas, const QSet<QString>& Marcas,
                           const QString& Nome, QString* Erro) {
  const QString pasta = QDir(S.PastaPrograma).filePath(QStringLiteral("txt"));
  if (!QDir().mkpath(pasta)) {
    if (Erro) *Erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
    return {};
  }
  // Only the last part of the name is used: "C:\dados\contas.txt" becomes "contas.txt" in the txt
  // folder. Backslashes are turned first, since Qt separates folders by "/".
  QString base = QFileInfo(QString(Nome).replace(u'\\', u'/')).fileName();
  if (base.isEmpty()) base = QStringLiteral("financeiro.txt");
  const QString caminho = QDir(pasta).filePath(base);
  QFile f(caminho + QStringLiteral(".parcial"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (Erro) *Erro = f.errorString();
    return {};
  }
  for (Lista.First(); !Lista.Eof(); Lista.Next()) {
    if (Apenas && !Marcas.contains(textoImpCpr(Lista, "recno").trimmed())) continue;
    // Lines go out in Windows-1252 and end in CR LF.
    f.write(TextoWindows1252(LinhaExportacao(Lista)) + QByteArrayLiteral("\r\n"));
  }
  Lista.First();
  f.close();
  // QFile::rename does not replace an existing file, so the earlier export has to go before it.
  QFile::remove(caminho);
  // The error state is read after the close, when the buffered lines have been handed to the
  // system.
  if (f.error() != QFileDevice::NoError || !QFile::rename(f.fileName(), caminho)) {
    if (Erro) *Erro = f.errorString();
    QFile::remove(f.fileName());
    return {};
  }
  return caminho;
}

// ---- Totals per party and month

TotaisPorParte CalculaTotaisPorParte(const SessaoFinanceiro& S, const PedidoLista& Lista) {
  // Both queries below share this text and the same parameters, so the parties and the monthly
  // sums are drawn from the same entries.
  TotaisPorParte t;
  const QString onde = QStringLiteral(" from recpag where ") + CondicaoDasLinhas(Lista);
  TZQuery q(S.Rede);
  // One row per party, ordered by its lowest record number; that order becomes the order of the
  // printed columns.
  AbreConsultaParametros(&q, S.Rede,
                         QStringLiteral("select min(empresa) empresa, cliente, min(tipo) tipo, min(recno) r") + onde +
                             QStringLiteral(" group by cliente order by r"),
                         Lista.Parametros);
  // Thirteen parties fit, because GravaTotaisPorParte creates the columns cliente1 to cliente13;
  // the fourteenth brings the refusal, with no totals computed.
  if (q.RecordCount() >= 14) {
    t.Recusa = S.Apelido() + QStringLiteral(", relatório excede 13 colunas máximo previstas para este relatório!");
    return t;
  }
  QString coluna = QStringLiteral("valorreal");
  GruposComoBanco partes;  // the parties' columns, as t.Partes lists them
  for (q.First(); !q.Eof(); q.Next()) {
    // The first party decides the company shown and the amount summed for the whole report: type
    // 1, 2 or 5 sums the expected amount, any other the amount paid. An empty type is excluded
    // first, as an empty text is contained in any text.
    if (t.Partes.isEmpty()) {
      t.Empresa = q.FieldByName(QStringLiteral("empresa"))->AsString();
      const QString tipo = q.FieldByName(QStringLiteral("tipo"))->AsString().trimmed();
      if (!tipo.isEmpty() && QStringLiteral("1,2,5").contains(tipo)) coluna = QStringLiteral("valorprevisto");
    }
    const QString parte = q.FieldByName(QStringLiteral("cliente"))->AsString();
    // A group number equal to the current count means a party not seen before, so Partes grows in
    // step with the groups and both share the same indexes.
    if (partes.Grupo(parte) == t.Partes.size()) t.Partes << parte;
  }
  if (t.Partes.isEmpty()) return t;
  TZQuery v(S.Rede);
  AbreConsultaParametros(&v, S.Rede,
                         QStringLiteral("select cliente, year(datavencimento) a, month(datavencimento) m, "
                                        "min(datavencimento) d, sum(") +
                             coluna + QStringLiteral(") valor") + onde +
                             QStringLiteral(" group by cliente, year(datavencimento), month(datavencimento) "
                                            "order by a, m"),
                         Lista.Parametros);
  QHash<int, int> mes;  // year*100+month -> row
  for (v.First(); !v.Eof(); v.Next()) {
    // March 2026 becomes 2026 * 100 + 3 = 202603, a key that is distinct for each month of each
    // year.
    const int chave = v.FieldByName(QStringLiteral("a"))->AsInteger() * 100 + v.FieldByName(QStringLiteral("m"))->AsInteger();
    if (!mes.contains(chave)) {
      // The month's row number is taken before Meses grows. Meses and Valores are extended
      // together and must keep the same length.
      mes.insert(chave, int(t.Meses.size()));
      t.Meses << v.FieldByName(QStringLiteral("d"))->Value().toDate();
      // Each month starts with a zero for every party, so a party without entries in that month
      // still has its column.
      t.Valores << QList<double>(t.Partes.size(), 0.0);
    }
    // Each month's sum goes to its party's column as the database matched the
    // two groupings: "JOSÉ" of one month and "JOSE" of another are one party.
    const int u = partes.Procura(v.FieldByName(QStringLiteral("cliente"))->AsString());
    // Added and not assigned, since two database groups can belong to the same party column.
    if (u >= 0) t.Valores[mes.value(chave)][u] += v.FieldByName(QStringLiteral("valor"))->AsFloat();
  }
  return t;
}

// Stores the totals in two new tables, one row with the parties' names and one row per month, and
// returns their names. The caller hands these to LiberaTotaisPorParte after printing. T may hold
// at most 13 parties, which CalculaTotaisPorParte ensures by its refusal.
TabelasTotais GravaTotaisPorParte(const SessaoFinanceiro& S, const TotaisPorParte& T) {
  TabelasTotais n{nomeTemporarioImpCpr() + u'h', nomeTemporarioImpCpr() + u'v'};
  QStringList ch, cv;
  // All 13 columns are created whatever the number of parties, so a layout can name each of them;
  // those beyond the last party stay null.
  for (int u = 1; u <= 13; ++u) {
    ch << QStringLiteral("cliente%1 varchar(60)").arg(u);
    cv << QStringLiteral("cliente%1 double(16,4)").arg(u);
  }
  for (const QString& t : {n.Cabecalho, n.Valores})
    ExecutaSqlLancamento(QStringLiteral("drop table if exists ") + t, {}, S.Tmp);
  ExecutaSqlLancamento(QStringLiteral("create table ") + n.Cabecalho +
                           QStringLiteral("(recno int(11) NOT NULL auto_increment,primary key (recno), empresa varchar(60),") +
                           ch.join(u',') + u')',
                       {}, S.Tmp);
  ExecutaSqlLancamento(QStringLiteral("create table ") + n.Valores +
                           QStringLiteral("(recno int(11) NOT NULL auto_increment,primary key (recno), datavencimento date,") +
                           cv.join(u',') + u')',
                       {}, S.Tmp);
  QStringList colunas{QStringLiteral("empresa")};
  // Column names and values are extended in the same loop, so the company and the parties stay
  // paired by position.
  QVariantList cab{T.Empresa};
  for (int u = 0; u < T.Partes.size(); ++u) {
    colunas << QStringLiteral("cliente%1").arg(u + 1);
    cab << T.Partes[u];
  }
  insereLinhasImpCpr(S.Tmp, n.Cabecalho, colunas.join(u','), {cab});
  QStringList colunasV{QStringLiteral("datavencimento")};
  for (int u = 0; u < T.Partes.size(); ++u) colunasV << QStringLiteral("cliente%1").arg(u + 1);
  QList<QVariantList> linhas;
  for (int m = 0; m < T.Meses.size(); ++m) {
    QVariantList l{T.Meses[m]};
    // Each row of Valores has one amount per party, matching the columns named above.
    for (double x : T.Valores[m]) l << x;
    linhas << l;
  }
  insereLinhasImpCpr(S.Tmp, n.Valores, colunasV.join(u','), linhas);
  return n;
}

void LiberaTotaisPorParte(const SessaoFinanceiro& S, const TabelasTotais& T) {
  // A name left empty means that table was not created, and it is skipped.
  for (const QString& t : {T.Cabecalho, T.Valores})
    if (!t.isEmpty()) ExecutaSql(QStringLiteral("drop table if exists ") + t, S.Tmp, false);
}

// ---- Duplicates and the full invoice

QString FaturaDoDocumento(const QString& Documento) {
  // Cuts at the first "-F": "1234-F02" belongs to the invoice "1234". A document without that mark
  // is its own invoice.
  const qsizetype p = Documento.indexOf(QLatin1String("-F"));
  return p < 0 ? Documento : Documento.left(p);
}

// Writes one duplicate per row of the list into impdup on the Local connection and returns how
// many. No marks are considered here, and Lista is left on its first row.
int PreencheDuplicatas(const SessaoFinanceiro& S, TZConnection* Local, TDataSet& Lista) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("impdup"));
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, Local);
  // Customer data already read in this run, by party and company; the nine values are reused for
  // further entries of the same customer.
  QHash<QString, QVariantList> clientes;
  QList<QVariantList> linhas;
  for (Lista.First(); !Lista.Eof(); Lista.Next()) {
    const QString parte = textoImpCpr(Lista, "cliente");
    // The customer of the entry's own company: a name another shop's customer
    // bears too (entered first) puts that shop's name, address and document on
    // none of this one's duplicates.
    const QString empresa = textoImpCpr(Lista, "empresa");
    const QString chave = parte + QChar(u'\x1f') + empresa;
    auto it = clientes.find(chave);
    if (it == clientes.end()) {
      TZQuery c(S.Rede);
      AbreConsultaParametros(&c, S.Rede,
                             QStringLiteral("select nome,endereco,numero,bairro,cep,cidade,uf,inscricaoestadual,"
                                            "fonecomercial,foneresidencial,cpf,cgc from cliente where fantasia=:p") +
                                 EmpresaPrimeiroSql(),
                             {{QStringLiteral("p"), parte}, {QStringLiteral("empresa"), empresa}});
      QVariantList d;
      if (c.IsEmpty()) {
        // Nine empty texts stand in for the nine customer columns; with fewer, the entry's own
        // values would slide into the wrong columns.
        for (int i = 0; i < 9; ++i) d << QString();
      } else {
        const auto f = [&c](const char* n) { return c.FieldByName(QLatin1String(n))->AsString(); };
        // Same order as the first nine columns of the insert below. The company tax number is
        // offered before the personal one, the business phone before the home phone.
        d << f("nome") << QString(f("endereco") + u',' + f("numero")) << f("bairro") << f("cep") << f("cidade") << f("uf")
          << f("inscricaoestadual") << PrimeiroPreenchido(f("fonecomercial"), f("foneresidencial"))
          << PrimeiroPreenchido(f("cgc"), f("cpf"));
      }
      it = clientes.insert(chave, d);
    }
    const QString documento = textoImpCpr(Lista, "documento");
    const double valor = valorImpCpr(Lista, "valorprevisto");
    // A copy, so that the entry's values are added to this row and not to the stored customer.
    QVariantList l = *it;
    // The amount goes in twice, as the value of the invoice and as that of the duplicate.
    l << dataImpCpr(Lista, "datadocumento") << valor << valor << documento << FaturaDoDocumento(documento)
      << dataImpCpr(Lista, "datavencimento") << ValorPorExtenso(valor).toUpper();
    linhas << l;
  }
  Lista.First();
  insereLinhasImpCpr(Local, tabela,
                     QStringLiteral("cliente,endereco,bairro,cep,municipio,uf,inscricaoestadual,fonefax,cpfcgc,emissao,"
                                    "valorfatura,valorduplicata,duplicata,fatura,vencimentofatura,extenso"),
                     linhas);
  return int(linhas.size());
}

// Checks that the marked entries can share one invoice, that is, that they have one customer. The
// caller must look at Recusa first: after a clash of customers Recnos and the first customer
// remain filled.
MarcasFatura ConfereMarcasFatura(const SessaoFinanceiro& S, const QList<qint64>& Lista) {
  MarcasFatura m;
  m.Recnos = RecnosMarcadosEntre(S, Lista);
  if (m.Recnos.isEmpty()) {
    m.Recusa = S.Apelido() + QStringLiteral(", selecione primeiro os lançamentos a serem impressos !!!");
    return m;
  }
  bool primeiro = true;
  for (qint64 r : m.Recnos) {
    TZQuery c(S.Rede);
    AbreConsultaParametros(&c, S.Rede, QStringLiteral("select cliente from recpag where recno=:r"),
                           {{QStringLiteral("r"), r}});
    // An entry no longer in the table is passed over and takes no part in the comparison.
    if (c.IsEmpty()) continue;
    // Compared in a normalised form, so "Paes D'Ouro" and "PAES DOURO" do not count as different
    // customers.
    const QString cliente = MaiusculoSemAspas(c.Fields(0)->AsString());
    if (primeiro) {
      // The first entry found sets the customer with whom the rest are compared.
      m.Cliente = cliente;
      // The compared form drops apostrophes and quotes ("PAES D'OURO" is
      // "PAES DOURO"): the register is searched by the name as stored.
      m.Nome = c.Fields(0)->AsString();
      primeiro = false;
    } else if (cliente != m.Cliente) {
      m.Recusa = S.Apelido() + QStringLiteral(", foram selecionados clientes diferentes para emissão da fatura, resolva isso !!!");
      return m;
    }
  }
  return m;
}

// Creates a table on S.Rede holding the entries of an invoice, in record order and with amounts in
// words. The caller owns it and drops it through LiberaTabelaFatura.
QString GravaTabelaFatura(const SessaoFinanceiro& S, const QList<qint64>& Recnos) {
  const QString t = nomeTemporarioImpCpr() + u'f';
  ExecutaSqlLancamento(QStringLiteral("drop table if exists ") + t, {}, S.Rede);
  ExecutaSqlLancamento(QStringLiteral("create table ") + t +
                           QStringLiteral("(empresa varchar(15),nf varchar(10),documento varchar(20),datavencimento date,"
                                          "valorprevisto double(14,4),valorextenso varchar(200),"
                                          "recno int(11) NOT NULL auto_increment,primary key (recno),"
                                          "INDEX NewIndex (empresa))"),
                       {}, S.Rede);
  // Without entries the table is returned empty; the query below would otherwise end in "in ()",
  // which SQL rejects.
  if (Recnos.isEmpty()) return t;
  ParametrosSql p;
  QStringList n;
  for (int i = 0; i < Recnos.size(); ++i) {
    // Placeholders :r0, :r1 and so on, one per entry.
    n << QStringLiteral(":r%1").arg(i);
    p.append({QStringLiteral("r%1").arg(i), Recnos[i]});
  }
  TZQuery q(S.Rede);
  AbreConsultaParametros(&q, S.Rede,
                         QStringLiteral("select empresa, nf, valorprevisto, documento, datavencimento from recpag "
                                        "where recno in (") +
                             n.join(u',') + QStringLiteral(") order by recno"),
                         p);
  QList<QVariantList> linhas;
  // Each entry keeps its own amount and due date; nothing is summed here.
  for (q.First(); !q.Eof(); q.Next()) {
    const double v = q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    linhas << QVariantList{q.FieldByName(QStringLiteral("empresa"))->AsString(), q.FieldByName(QStringLiteral("nf"))->AsString(),
                           q.FieldByName(QStringLiteral("documento"))->AsString(), dataImpCpr(q, "datavencimento"), v,
                           ValorPorExtenso(v)};
  }
  insereLinhasImpCpr(S.Rede, t, QStringLiteral("empresa,nf,documento,datavencimento,valorprevisto,valorextenso"), linhas);
  return t;
}

void LiberaTabelaFatura(const SessaoFinanceiro& S, const QString& Tabela) {
  // Uses S.Rede, where GravaTabelaFatura created the table. An empty name means there is nothing
  // to drop.
  if (!Tabela.isEmpty()) ExecutaSql(QStringLiteral("drop table if exists ") + Tabela, S.Rede, false);
}

// ---- Custody

Currency ValorCustodiado(Currency Previsto, const QDate& Vencimento, const QDate& Custodia, double TaxaMensal) {
  // Without both dates there are no days to count, and the amount stays as it is. Custody before
  // the due date gives negative days and lowers the amount, custody after it raises it: 30 days
  // early at 1 % is -30 * 1 / 3000 = -0,01, so 100,00 becomes 99,00.
  if (!Vencimento.isValid() || !Custodia.isValid()) return Previsto;
  // A thirtieth of the monthly rate for each day, rounded once at the cent, half
  // a cent away from zero: 30 days early at 1 % take 0,11 of 10,50 (0,105),
  // where the product in double (0,10499...) came to 0,10.
  return Previsto + DinheiroVezes(Previsto, double(Vencimento.daysTo(Custodia)) * TaxaMensal / 3000.0);
}

// Fills the custody date and the resulting amount in the caller's own lines and returns the
// totals. Every line gets the same date and rate; only its due date makes the difference.
SimulacaoCustodia SimulaCustodia(QList<LinhaCustodiaSim>& Linhas, const QDate& Custodia, double TaxaMensal) {
  SimulacaoCustodia s;
  for (LinhaCustodiaSim& l : Linhas) {
    l.Custodia = Custodia;
    l.Real = ValorCustodiado(l.Previsto, l.Vencimento, Custodia, TaxaMensal);
    s.Bruto = s.Bruto + l.Previsto;
    // The net total adds the amounts already rounded to the cent, so it agrees with the sum of the
    // lines shown.
    s.Liquido = s.Liquido + l.Real;
  }
  // Lines of 100,00 and 200,00, each 30 days early at 1 %, give 99,00 + 198,00 = 297,00 and a loss
  // of 3,00.
  s.Perda = s.Bruto - s.Liquido;
  return s;
}
