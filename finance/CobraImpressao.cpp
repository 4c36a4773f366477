/*
 * Turns the debts chosen on the collection screen into what gets printed: rows in the
 * workstation's listing table, or finished texts. PreencheListagemSintetica and
 * PreencheAvisoDebito share that table; each empties it first through S.Tmp, reads the receivables
 * through S.Rede, corrects the values up to Arq.Hoje() and writes the rows with
 * gravaListagemCobranca. The table therefore holds the result of the latest fill, and a report
 * must be printed before the next one. The receipt, confession and caption functions write nothing
 * and only return strings or a struct.
 */
#include "finance/CobraImpressao.h"

#include <QLocale>
#include <optional>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

// Brazilian notation with two decimals, so 1234.5 prints as "1.234,50"; the receipt and the
// payment clause share it.
QString moedaImpressaoCobranca(Currency V) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(static_cast<double>(V), 'f', 2);
}

// Both EntradasImpressaoCobranca and TipoImpressaoCobranca fill in this pattern, so an entry's
// text and its recognition stay equal. It holds accented UTF-8 bytes, hence the fromUtf8 at each
// use.
const char* const kCartasCobranca = "Carta de Cobrança tipo ( %1 )";

// Writes the rows into the listing table in batches of bound values.
void gravaListagemCobranca(const SessaoFinanceiro& S, const QString& Colunas, const QList<QVariantList>& Linhas) {
  const QString tabela = TabelaListagemCobranca(S);
  // 1200 rows go out as 500, 500 and 200, since mid() returns a shorter slice at the end. With no
  // rows the loop does not run and no insert is sent.
  for (int i = 0; i < Linhas.size(); i += 500) {
    // A new list for each batch, so a statement carries the values of its own rows and none of the
    // batch before.
    ParametrosSql ps;
    const QString valores = ParametrosLinhas(Linhas.mid(i, 500), ps);
    ExecutaSqlLancamento(
        QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + Colunas + QStringLiteral(") values ") + valores,
        ps, S.Tmp);
  }
}

// The first filled of two phones.
QString foneCobranca(const QString& Comercial, const QString& Residencial) {
  return Comercial.trimmed().isEmpty() ? Residencial.trimmed() : Comercial.trimmed();
}

// A missing or unreadable date becomes an empty QVariant, so the listing column receives null
// rather than an invalid date.
QVariant dataOuNulaCobranca(const QVariant& V) {
  const QDate d = V.toDate();
  return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

QStringList EntradasImpressaoCobranca() {
  QStringList l{QStringLiteral("Listagem Sintética"), QStringLiteral("Listagem Analítica"),
                QStringLiteral("Aviso de Debito")};
  for (int k = 1; k <= 5; ++k) l << QString::fromUtf8(kCartasCobranca).arg(k);
  // The two blank entries match no text in TipoImpressaoCobranca and come back as Nenhuma.
  l << QStringLiteral("Recibo") << QString() << QString();
  return l;
}

// The comparison is exact, accents and case included, so a wording changed in
// EntradasImpressaoCobranca must change here too. Carta is written only when a letter matches; for
// the other kinds the caller's variable keeps its old value.
ImpressaoCobranca TipoImpressaoCobranca(const QString& Entrada, int* Carta) {
  if (Entrada == u"Listagem Sintética") return ImpressaoCobranca::Sintetica;
  if (Entrada == u"Listagem Analítica") return ImpressaoCobranca::Analitica;
  if (Entrada == u"Aviso de Debito") return ImpressaoCobranca::AvisoDebito;
  if (Entrada == u"Recibo") return ImpressaoCobranca::Recibo;
  for (int k = 1; k <= 5; ++k)
    if (Entrada == QString::fromUtf8(kCartasCobranca).arg(k)) {
      if (Carta) *Carta = k;
      return ImpressaoCobranca::Carta;
    }
  return ImpressaoCobranca::Nenhuma;
}

// Kinds other than Analitica get the synthetic title, so callers should pass one of the two
// listings.
QString TituloListagemCobranca(ImpressaoCobranca Tipo) {
  const QString relacao = QStringLiteral("Relação de Cobrança");
  if (Tipo == ImpressaoCobranca::Analitica) return QStringLiteral("Listagem Analítica de ") + relacao;
  return QStringLiteral("Listagem Sintética de ") + relacao;
}

QString ModeloAvisoDebito() { return QStringLiteral("cobrancaavisodedebito.fr3"); }

QString TabelaListagemCobranca(const SessaoFinanceiro& S) { return S.TabelaMaquina(QStringLiteral("temprecpag")); }

int PreencheListagemSintetica(TCobraArq& Arq) {
  const SessaoFinanceiro& S = Arq.Sessao();
  // Emptied before the early returns below, so a result of 0 or -1 also leaves no rows of an
  // earlier print behind.
  ExecutaSql(QStringLiteral("delete from ") + TabelaListagemCobranca(S), S.Tmp, false);
  // Without conditions the "where" below would have nothing after it. A filter refused by
  // MontaFiltroCobranca arrives in this state, because Condicoes is filled only at its very end.
  if (Arq.Filtro.Condicoes.isEmpty()) return 0;
  const QList<int> marcados = Arq.Marcados();
  QString onde = Arq.Filtro.Condicoes;
  if (!marcados.isEmpty()) {
    // The marks count only among the rows the list shows: marks left on debts
    // an earlier filter listed are none of them, and with none of its rows
    // marked the list is taken whole; but a marked debt gone (deleted at
    // another workstation) was meant, not the list: nothing is listed.
    QStringList l;
    for (int r : marcados) l << QString::number(r);
    const QString entre = QStringLiteral("recpag.recno in (") + l.join(u',') + u')';
    // One round trip answers two questions: how many marked debts still exist, and whether at
    // least one of them meets the filter. The filter's parameters are bound because its conditions
    // are part of the second question.
    TZQuery m(S.Rede);
    AbreConsultaParametros(&m, S.Rede,
                           QStringLiteral("select (select count(*) from recpag where ") + entre +
                               QStringLiteral("),exists (select 1 from recpag where ") + onde + QStringLiteral(" and ") +
                               entre + u')',
                           Arq.Filtro.Parametros);
    // With 5, 8 and 9 marked: if 5 meets the filter, the list narrows to the marked ones. If none
    // does and 8 was deleted, the count is 2 against 3 marks and the result is -1. If all three
    // exist but lie outside the filter, the whole list is printed.
    if (m.Fields(1)->AsInteger() != 0) onde += QStringLiteral(" and ") + entre;
    else if (m.Fields(0)->AsInteger() < marcados.size()) return -1;
  }
  TZQuery q(S.Rede);
  // The fields are read below by position, with the two phones at 9 and 10, so a column added in
  // the middle shifts the indexes. The order matches SqlListaCobranca, record number last, to keep
  // the paper in step with the grid.
  AbreConsultaParametros(
      &q, S.Rede,
      QStringLiteral("select recpag.empresa,recpag.cliente,recpag.documento,recpag.datadocumento,"
                     "recpag.datavencimento,recpag.valorprevisto,recpag.numerodocumento,recpag.formapagamento,"
                     "recpag.id_cliente,(select c.fonecomercial from cliente c where c.fantasia=recpag.cliente") +
          EmpresaPrimeiroSql(QStringLiteral("c.empresa"), QStringLiteral("recpag.empresa")) +
          QStringLiteral("),(select c.foneresidencial from cliente c where c.fantasia=recpag.cliente") +
          EmpresaPrimeiroSql(QStringLiteral("c.empresa"), QStringLiteral("recpag.empresa")) +
          QStringLiteral(") from recpag where ") +
          onde + QStringLiteral(" order by ") + Arq.Ordem + QStringLiteral(",recpag.recno"),
      Arq.Filtro.Parametros);
  // Read once, so that rows of one listing are corrected up to the same day even if midnight
  // passes meanwhile.
  const QDate hoje = Arq.Hoje();
  QList<QVariantList> linhas;
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const Currency valor(q.Fields(5)->AsFloat());
    const QDate vencimento = q.Fields(4)->Value().toDate();
    // Uses the shop's rates alone; the debit notice below looks up the customer's own rates first.
    const Currency corrigido = CorrigidoImpresso(valor, DiasAtraso(vencimento, hoje), S.MultaAtraso, S.JurosMora);
    // Recno holds a running number from 1 here, not the debt's record number. The values must
    // follow the column list given to gravaListagemCobranca, since they are matched by position.
    linhas << QVariantList{++n,
                           q.Fields(0)->AsString(),
                           q.Fields(1)->AsString(),
                           q.Fields(2)->AsString(),
                           dataOuNulaCobranca(q.Fields(3)->Value()),
                           dataOuNulaCobranca(q.Fields(4)->Value()),
                           static_cast<double>(valor),
                           foneCobranca(q.Fields(9)->AsString(), q.Fields(10)->AsString()).left(40),
                           q.Fields(6)->AsString().left(30),
                           q.Fields(7)->AsString().left(30),
                           static_cast<double>(corrigido)};
  }
  gravaListagemCobranca(S,
                        QStringLiteral("Recno,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,"
                                       "telefone,numerodocumento,formapagamento,corrigido"),
                        linhas);
  return n;
}

int PreencheAvisoDebito(TCobraArq& Arq, const QString& Cliente) {
  const SessaoFinanceiro& S = Arq.Sessao();
  ExecutaSql(QStringLiteral("delete from ") + TabelaListagemCobranca(S), S.Tmp, false);
  const QList<int> recnos = Arq.RecnosDoCliente(Cliente);
  // Stops before the query, whose "in ()" would otherwise be empty.
  if (recnos.isEmpty()) return 0;
  QStringList l;
  for (int r : recnos) l << QString::number(r);
  TZQuery q(S.Rede);
  AbreConsulta(&q, S.Rede,
               QStringLiteral("select recno,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,"
                              "numerodocumento,formapagamento,id_cliente from recpag where recno in (") +
                   l.join(u',') + QStringLiteral(")"));
  const QDate hoje = Arq.Hoje();
  QList<QVariantList> linhas;
  // The customer of the first debt's company: a name another shop's customer
  // bears too (entered first) would put that one's name and document on the notice.
  std::optional<ClienteCobranca> cliente;
  for (q.First(); !q.Eof(); q.Next()) {
    // Looked up on the first row only and reused for the others, which saves a query per debt. It
    // needs that row's company, so it cannot move above the loop.
    if (!cliente) cliente = LeClienteCobranca(S.Rede, Cliente, q.Fields(1)->AsString());
    const ClienteCobranca& c = *cliente;
    const Currency valor(q.Fields(6)->AsFloat());
    // Fetched for each debt, as the company may differ from row to row. CorrigeDebito falls back
    // to the shop's rates when these add up to zero or less.
    const TaxasCliente t = Arq.Taxas(q.Fields(9)->AsInteger(), q.Fields(2)->AsString(), q.Fields(1)->AsString());
    const Currency corrigido = CorrigeDebito(valor, DiasAtraso(q.Fields(5)->Value().toDate(), hoje), t.Multa,
                                             t.Juros, S.MultaAtraso, S.JurosMora);
    // Here Recno is the debt's own record number. The customer's name and document fill the eighth
    // and ninth places after it, which the column list below calls endereco and clienteconta.
    linhas << QVariantList{q.Fields(0)->AsInteger(),
                           q.Fields(1)->AsString(),
                           q.Fields(2)->AsString(),
                           q.Fields(3)->AsString(),
                           dataOuNulaCobranca(q.Fields(4)->Value()),
                           dataOuNulaCobranca(q.Fields(5)->Value()),
                           static_cast<double>(valor),
                           static_cast<double>(corrigido),
                           c.Nome.left(250),
                           c.Documento().left(20),
                           foneCobranca(c.FoneComercial, c.FoneResidencial).left(40),
                           q.Fields(7)->AsString().left(30),
                           q.Fields(8)->AsString().left(30)};
  }
  gravaListagemCobranca(S,
                        QStringLiteral("Recno,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,"
                                       "valorreal,endereco,clienteconta,telefone,numerodocumento,formapagamento"),
                        linhas);
  // Counts the rows read, which can be fewer than the record numbers asked for if a debt was
  // deleted in between.
  return static_cast<int>(linhas.size());
}

QString SqlDebitosDoCliente(TCobraArq& Arq, const QString& Cliente) {
  QStringList l;
  for (int r : Arq.RecnosDoCliente(Cliente)) l << QString::number(r);
  // Keeps the parentheses from being empty, so the statement stays valid for a customer with no
  // listed debts.
  if (l.isEmpty()) l << QStringLiteral("0");
  return QStringLiteral("select * from recpag where recno in (") + l.join(u',') +
         QStringLiteral(") order by datavencimento,recno");
}

// An empty result means the receipt may be issued; otherwise the text is ready to be shown to the
// user.
QString RecusaReciboCobranca(const SessaoFinanceiro& S, const QString& Cliente) {
  // Registered in any company.
  if (LeClienteCobranca(S.Rede, Cliente, QString()).Encontrado) return {};
  return S.Apelido() + QStringLiteral(", Cliente não Cadastrado, use F3 para Pesquisar Clientes. É necessário que o "
                                      "Cliente Esteja Cadastrado para emissão do Recibo.");
}

QStringList CorpoReciboCobranca(const QString& Historico, Currency Valor) {
  const QString traco(93, u'-');
  QStringList l{QStringLiteral("                             Descrição                                        |   Valor R$   "),
                traco};
  // Line breaks and runs of blanks in the history become single blanks, so the wrapping below is
  // the only source of new lines.
  QString texto = Historico.simplified();
  QStringList partes;
  while (texto.size() > 78) {
    // The search runs backwards from index 78, the 79th character, so a word ending exactly at the
    // margin stays on the line.
    int corte = static_cast<int>(texto.lastIndexOf(u' ', 78));
    // No blank found: a single 100-letter word is cut into 78 and 22. Without this, corte would be
    // -1 and the loop would not advance.
    if (corte <= 0) corte = 78;
    partes << texto.left(corte);
    texto = texto.mid(corte).trimmed();
  }
  // Added even when empty, so a debt without history still gets a line to carry its value.
  partes << texto;
  // Padding to 78 keeps the bar aligned in a fixed-width font. Justifying does not cut: a value
  // longer than 10 characters, such as "1.234.567,89", runs past the column whole.
  for (int i = 0; i < partes.size(); ++i)
    l << partes[i].leftJustified(78, u' ') + u'|' +
             (i == 0 ? moedaImpressaoCobranca(Valor).rightJustified(10, u' ') : QString());
  l << traco << QString() << QString() << QStringLiteral("Este Recibo foi feito em duas vias de igual teor.")
    << QString() << QStringLiteral("Servindo assim como comprovante de quitação.");
  return l;
}

ReciboCobranca MontaReciboCobranca(const SessaoFinanceiro& S, const QString& Cliente, const QString& Empresa,
                                   const QDate& Vencimento, const QString& Historico, Currency Valor) {
  ReciboCobranca r;
  r.Cliente = LeClienteCobranca(S.Rede, Cliente, Empresa);
  QStringList endereco;
  // Empty parts are skipped, so no double blanks appear in the joined address.
  for (const QString& p : {r.Cliente.Logradouro, r.Cliente.Endereco, r.Cliente.Numero})
    if (!p.isEmpty()) endereco << p;
  r.Endereco = endereco.join(u' ');
  // Without a valid due date the month and day stay empty, and the rest of the receipt is still
  // built.
  if (Vencimento.isValid()) {
    const TDateTime v = QDateToDate(Vencimento);
    r.MesReferencia = MesExtenso(v) + QStringLiteral(" de ") + QString::number(Vencimento.year());
    // Two digits, so the 5th prints as "05".
    r.DiaPagamento = QStringLiteral("%1").arg(Vencimento.day(), 2, 10, QLatin1Char('0'));
  }
  r.Valor = Valor;
  r.Corpo = CorpoReciboCobranca(Historico, Valor);
  return r;
}

// The figures and the words come from the same Total, so they cannot disagree. Only the day of
// UltimoVencimento is used; an invalid date leaves its place blank.
QString ClausulaPagamento(int Parcelas, const QDate& UltimoVencimento, Currency Total) {
  const QString dia = UltimoVencimento.isValid() ? QStringLiteral("%1").arg(UltimoVencimento.day(), 2, 10, QLatin1Char('0'))
                                                 : QString();
  return QStringLiteral("O(s) Devedor(es) pagará(ão) o valor confessado, em (") + QString::number(Parcelas) +
         QStringLiteral(") parcelas, vincendas no dia ") + dia +
         QStringLiteral(" de cada mês, amortizadas em Nota Promissória no valor Total de R$ ") +
         moedaImpressaoCobranca(Total) + QStringLiteral(" (") + ValorPorExtenso(static_cast<double>(Total)) +
         QStringLiteral("), a qual será substituída posteriormente por cheques no valor de cada parcela relacionada "
                        "conforme tabela acima especificada,  de emissão do confidente devedor.");
}

QString DataInstrumento(const QString& Lugar, const QDate& Hoje) {
  const TDateTime d = QDateToDate(Hoje);
  const QString data = DiaDaSemana(d) + u' ' + DataExtenso(d);
  // A blank place gives the date alone, with no comma in front.
  return Lugar.trimmed().isEmpty() ? data : Lugar.trimmed() + QStringLiteral(", ") + data;
}

QString EnderecoDevedor(const ClienteCobranca& C) {
  return C.Endereco + QStringLiteral(" - ") + C.Bairro + QStringLiteral(" - ") + C.Cidade + QStringLiteral(" - ") + C.Uf;
}

// The whole trimmed text must be a positive integer: "3x", "-2" and an empty field all give 0.
// MontaPlano applies the same test but answers with a refusal.
int QuantidadeParcelas(const QString& Texto) {
  bool ok = false;
  const int n = Texto.trimmed().toInt(&ok);
  return ok && n > 0 ? n : 0;
}
