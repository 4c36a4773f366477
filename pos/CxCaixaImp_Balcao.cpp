// The counter's prints: the plain-text layouts of a quotation by the counter
// paper, the quotation note that chooses among them and the page notes, and the
// note of a restaurant counter sale.
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvDialogo.h"
#include "platform/KvImpressoras.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxCaixaImpModelos.h"
#include "reports/DbFastReport.h"
#include "reports/Nota01.h"
#include "reports/Nota02.h"
#include "reports/PrGenRegras.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovRegras.h"
#include "common/core/EntradasDoDocumento.h"
#include "db/UntFuncoesSql_Lancamento.h"

using namespace recibo;

namespace {

// A text centred on w from its length before it is made plain: whole, or first
// cut to w characters.
QString centra(const QString& t, int w, bool corta) {
  // The blanks are counted on c, after the cut and before Plano, and integer division drops the
  // odd one: 30 characters in 79 columns get 24 blanks on the left. A text wider than w would give
  // a negative count, which max turns into zero, so it starts at the left edge.
  const QString c = corta ? t.left(w) : t;
  return QString(std::max<qsizetype>(0, (w - c.size()) / 2), QLatin1Char(' ')) + Plano(c);
}
// The counter's title: centred from the length of the whole title, cut like the
// company lines of the layout.
QString tituloBalcao(const QString& t, int w, bool corta) {
  // Measuring t instead of c gives the same result as centra: a title that fits is not changed by
  // the cut, and for a longer one the negative difference is raised to zero blanks.
  const QString c = corta ? t.left(w) : t;
  return QString(std::max<qsizetype>(0, (w - t.size()) / 2), QLatin1Char(' ')) + Plano(c);
}
// The observation (the customer's payments and remarks) as lines of the note:
// each of its lines a line of its own, so that each ends as the layout's lines
// end (a bare line feed inside one line starts the next mid-row on a printer
// that needs the carriage return); with the margin, made plain when the layout
// makes it plain.
QStringList linhasObservacao(const QString& Texto, const QString& Margem, bool Plana) {
  // The pair \r\n has to be replaced before the lone \r. In the other order each pair would become
  // two line feeds and print an extra empty row. So "a\r\nb\rc" gives the three rows a, b and c.
  // An empty text still gives one row, holding just the margin, because split keeps the empty
  // part.
  QString t = Texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList l;
  for (const QString& linha : t.split(QLatin1Char('\n'))) l << Margem + (Plana ? Plano(linha) : linha);
  return l;
}
// A unit of measure followed by the blanks up to 3 characters (never cut).
QString und3(const QString& u) { return u.leftJustified(3); }

// The quotation being printed: its header and items.
struct Orcamento {
  // Both members are references to the queries of the print class, not copies. The item methods
  // read the row the cursor is on, so the layouts move OrcamentoDetX and the same object then
  // shows the next item. An Orcamento must not outlive the layout call, since NotaOrcamento
  // destroys the queries right after it.
  const TDataSet& cab;
  TDataSet& itens;
  QString cliente() const { return Txt(cab, QStringLiteral("cliente")); }
  QString empresa() const { return Txt(cab, QStringLiteral("empresa")); }
  QString vendedor() const { return Txt(cab, QStringLiteral("vendedor")); }
  QString numero() const { return Txt(cab, QStringLiteral("numero")); }
  // The stored total already has the header's discount taken off. Layouts that show the gross
  // value add desconto() back: a total of 280,00 with a discount of 20,00 is shown as 300,00.
  // Subtracting the discount from total() would take it off twice.
  double total() const { return Num(cab, QStringLiteral("Total")); }
  double desconto() const { return Num(cab, QStringLiteral("DescontoTotal")); }
  // The column name is looked up in the current item row, so the value changes with every Next()
  // on the items query. Outside the item loop this must not be used: after the loop the cursor
  // stands at the end.
  QString it(const char* c) const { return Txt(itens, QString::fromUtf8(c)); }
  double num(const char* c) const { return Num(itens, QString::fromUtf8(c)); }
  // The quantity as the item rows show it. The 16 cm layout and the compressed letter bypass it
  // and format Qtde themselves, so a change here does not reach those two.
  QString qt() const { return Qtd(num("Qtde")); }
  // Net unit price: the item's total (its discount off) over its quantity.
  double liquido() const { return Unitario(num("Total"), num("Qtde"), num("PrecoVenda")); }
};

// The company lines and the title as the counter layouts print them: three blank
// lines, the company lines (the first after its control byte), a blank line, the
// title and another blank line.
QStringList topoBalcao(const ConfiguracaoCaixa& C, int w, bool corta, const QString& controle,
                       const QString& margem = QString()) {
  // Rows are built as separate list entries, so a layout can go on appending its own lines after
  // the heading. The width w governs the centring of the company lines and the title alike, and
  // corta says whether they are also cut to it.
  QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  // The control byte goes in front of the margin and the text, and on the first company line
  // alone. It is left out of the length centra measures, because it takes no column on paper;
  // placing it inside the centred text would shift the line.
  l << controle + margem + centra(C.LinhaEmpresa1, w, corta) << margem + centra(C.LinhaEmpresa2, w, corta)
    << margem + centra(C.LinhaEmpresa3, w, corta);
  // The title goes through tituloBalcao with the same margin as the company lines, so that both
  // are centred on the same axis when a layout is indented.
  l << QStringLiteral(" ") << margem + tituloBalcao(C.titulobalcao, w, corta) << QStringLiteral(" ");
  return l;
}

// The totals of the 12 cm family.
QString totais12(const Orcamento& o) {
  // Without a discount the amount is pushed to the right: 52 blanks, 15 characters of label and 9
  // for the value end at column 76 of the 79 column rule. The explicit QString gives both branches
  // of the conditional a common type, which two bare concatenations need not have when Qt builds
  // strings lazily.
  return o.desconto() > 0 ? QString(QStringLiteral("Desconto: ") + Din(o.desconto()) +
                                    QStringLiteral("  Total a Pagar: ") + Din(o.total()))
                          : Rep(u' ', 52) + QStringLiteral("Total a Pagar: ") + Dir(Din(o.total()), 9);
}
// The footer of the 12 cm family.
void rodape12(QStringList& l) {
  // The notice of 34 characters after 28 blanks and the 45 asterisks after 24 are centred on
  // nearly the same column. The five empty rows at the end move the paper on past the last printed
  // line.
  l << QString() << Rep(u' ', 28) + QStringLiteral("Este Cupom nao tem validade Fiscal") << QString()
    << Rep(u' ', 24) + Rep(u'*', 45);
  for (int i = 0; i < 5; ++i) l << QString();
}
// The header lines of the 12 cm family.
void cabecalho12(QStringList& l, const Orcamento& o, const MomentoServidor& agora) {
  // Date and time come from the moment handed in, not from a clock read here, so all the lines of
  // one note agree on it.
  l << QStringLiteral("Data    : ") + agora.DataTexto + QStringLiteral("  Hora : ") + agora.HoraTexto;
  l << QStringLiteral("Vendedor: ") + TiraEspacos(Plano(o.vendedor()));
  l << QStringLiteral("Cliente : ") + TiraEspacos(Plano(o.cliente()));
}
// The totals and footer of the "Bobina" frame.
QString totaisBobina(const Orcamento& o) {
  // The gross is rebuilt from the net: a total of 280,00 and a discount of 20,00 print as Total
  // 300,00, Desconto 20,00 and Total a Pagar 280,00. A discount of zero or below takes the short
  // form, with just the amount to pay.
  return o.desconto() > 0 ? QString(QStringLiteral("               Total: ") + Din(o.total() + o.desconto()) +
                                    QStringLiteral("  Desconto: ") + Din(o.desconto()) +
                                    QStringLiteral("  Total a Pagar: ") + Din(o.total()))
                          : Rep(u' ', 47) + QStringLiteral("Total a Pagar: ") + Din(o.total());
}
// Shared by the indented roll and the 16 cm roll, so a change to its rows or to the number of
// empty ones alters both.
void rodapeBobina(QStringList& l) {
  l << QString() << QStringLiteral("                    Este Cupom não tem validade Fiscal") << QString()
    << M15 + Rep(u'*', 46);
  for (int i = 0; i < 5; ++i) l << QString();
}

// The line that closes the location variant: 65 characters, the program's name
// and its maker's web address between arrows.
QString linhaSite65() {
  // The left part is padded to 61 columns and the closing arrow adds 4, which makes the 65.
  // leftJustified pads but does not cut here: a name and address of 30 characters fill 49 columns
  // with the arrow, the gap and the dash, and get 12 blanks, while a longer pair would move the
  // closing arrow to the right.
  return QString(QStringLiteral("---->") + Rep(u' ', 11) + prgen::NomePrograma() + QStringLiteral(" - ") +
                 prgen::SitePrograma())
             .leftJustified(61) +
         QStringLiteral("<---");
}

}  // namespace

// The queries OrcamentoX and OrcamentoDetX must be open before the call, since both are
// dereferenced without a test; NotaOrcamento opens them through its texto helper. The rows are
// gathered in a list first and go to the printer in one call at the end, whose result is the
// method's.
bool TCaixaImpressao::BalcaoImprimirBobina(const QString&, const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const QString sep = M15 + Rep(u'-', 57);
  // The heading is centred in 46 columns inside the margin and is not cut, so a company line
  // longer than that runs on to the right instead of losing its end.
  QStringList l = topoBalcao(sessao_.Config, 46, false, QString(SI), M15);
  l << sep << QStringLiteral("               Data   : ") + agora_.DataTexto + QStringLiteral("       Hora     : ") + agora_.HoraTexto;
  l << QStringLiteral("               Vendedor :") + Plano(o.vendedor())
    << QStringLiteral("               Cliente  :") + Plano(o.cliente());
  l << sep
    << QStringLiteral("               Qtde|Codigo|     Descricao      |Und| Valor ") + sessao_.Config.SimboloMoeda
    << sep;
  // First() rewinds the items, so the loop does not depend on where the cursor was left. The price
  // printed is the net unit price. und3 pads the unit but never shortens it: a unit of four
  // characters or more moves the last bar and the price to the right.
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next())
    l << M15 + Esq(o.qt(), 4) + QLatin1Char('|') + Esq(o.it("Codigo"), 6) + QLatin1Char('|') +
             Esq(o.it("Descricao"), 20) + QLatin1Char('|') + und3(o.it("Unidade")) + QLatin1Char('|') +
             Dir(Din(o.liquido()), 8);
  // Appending the list that linhasObservacao returns adds each of its rows as a row of the note.
  // The text is passed on as typed here, with the margin in front of each row.
  l << sep << totaisBobina(o) << sep << linhasObservacao(CampoObservacao, M15, false);
  rodapeBobina(l);
  return enviaBruto(l, true);
}

// Needs the same open queries as the narrower roll and shares its totals and footer, but the table
// starts at the left edge and the description has 40 columns instead of 20.
bool TCaixaImpressao::BalcaoImprimirBobina16(const QString&, const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const QString sep = Rep(u'-', 79);
  QStringList l = topoBalcao(sessao_.Config, 80, false, QString(SI));
  l << sep << QStringLiteral(" Data     : ") + agora_.DataTexto + QStringLiteral("       Hora     : ") + agora_.HoraTexto;
  l << QStringLiteral(" Vendedor :") + Plano(o.vendedor()) << QStringLiteral(" Cliente  :") + Plano(o.cliente());
  l << sep << QStringLiteral(" Qtde | Codigo |          Descricao           |Und| Valor ") + sessao_.Config.SimboloMoeda
    << sep;
  // The quantity is formatted here with Din, as an amount is, and set in 6 columns, while the
  // other rolls print it through qt().
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next())
    l << Dir(Din(o.num("Qtde")), 6) + QLatin1Char('|') + Esq(o.it("Codigo"), 9) + QLatin1Char('|') +
             Esq(Plano(o.it("Descricao")), 40) + QLatin1Char('|') + und3(o.it("Unidade")) + QLatin1Char('|') +
             Dir(Din(o.liquido()), 8);
  l << sep << totaisBobina(o) << sep << linhasObservacao(CampoObservacao, M15, false);
  rodapeBobina(l);
  return enviaBruto(l, true);
}

// Two different notes live here, chosen by the exact text of Variante, accents included: a 79
// column table with the supplier's code, and a 65 column one that shows where each item is stored.
// The first returns from inside its own block; what follows the block belongs to the second.
bool TCaixaImpressao::BalcaoImprimirBobina12cm(const QString& Variante, const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const bool venda = Variante == QStringLiteral("BalcãoVenda");
  const bool local = Variante == QStringLiteral("BalcãoVendaLocalização");
  // An unknown variant prints no note and still returns true, so the caller sees no failure. A new
  // variant has to be added to this test as well as to the branches below.
  if (!venda && !local) {
    bruto_.GetDefaultPrinterName();
    return true;
  }
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  // W sets the rule, the centring and the cut of the heading together. Changing it means changing
  // the column widths of the item rows and the header literals too, as these are written out by
  // hand.
  const int W = venda ? 79 : 65;
  const QString sep = Rep(u'-', W);
  QStringList l = topoBalcao(sessao_.Config, W, true, QString(SI));
  if (venda) {
    l << sep;
    cabecalho12(l, o, agora_);
    l << sep
      << QStringLiteral("Qtde|  Codigo  |  Codigo Barra  |Und|            Descricao           | Valor ") +
             sessao_.Config.SimboloMoeda
      << sep;
    for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next()) {
      // The supplier's code is padded by hand to 16 columns, counted from its trimmed length: a
      // code of 13 characters gets 3 blanks. The whole row is then 4, 10, 16, 3, 32 and 8 columns
      // with five bars, 78 in all, one short of the rule.
      const QString fab = o.it("CodigoFornecedor");
      l << Esq(o.qt(), 4) + QLatin1Char('|') + Esq(Plano(o.it("Codigo")), 10) + QLatin1Char('|') + Plano(fab.left(16)) +
               Rep(u' ', 16 - static_cast<int>(fab.trimmed().size())) + QLatin1Char('|') +
               und3(Plano(o.it("Unidade"))) + QLatin1Char('|') + Esq(Plano(o.it("Descricao")), 32) + QLatin1Char('|') +
               Dir(Din(o.liquido()), 8);
    }
    l << sep << totais12(o) << sep << linhasObservacao(CampoObservacao, QString(), true);
    rodape12(l);
    return enviaBruto(l, true);
  }
  // This variant writes its own header lines instead of calling cabecalho12, because it shows the
  // quotation's number next to the seller and leaves out the time.
  l << Rep(u'-', 45);
  l << QStringLiteral("Data   : ") + agora_.DataTexto;
  l << QStringLiteral("Numero : ") + o.numero() + QStringLiteral("  Vendedor:") + Plano(o.vendedor());
  l << QStringLiteral("Cliente: ") + TiraEspacos(Plano(o.cliente()));
  l << sep
    << QStringLiteral("Codigo|Codigo Fabrica|  Localizacao   | Qtde |") + sessao_.Config.SimboloMoeda +
           QStringLiteral(" Unit| ") + sessao_.Config.SimboloMoeda + QStringLiteral(" Total  ")
    << sep;
  // Counts item rows, not units: two rows with a quantity of 5 print as 2 in "Qtde Itens". It
  // advances together with Next() in the loop header, so it also stays right if a row is skipped
  // with continue.
  int itens = 0;
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next(), ++itens) {
    // The location is not stored with the quotation's item, so it is looked up in the stock table
    // for each row, by the item's own company and code. This shows where the goods are at the time
    // of printing, at the cost of one query per item, and needs ConsultaX to exist beforehand.
    AbreConsulta(ConsultaX.get(), sessao_.Rede,
                 QStringLiteral("select localizacao from Estoque where Empresa=") + EntreAspas(o.it("Empresa")) +
                     QStringLiteral(" and Codigo=") + EntreAspas(o.it("Codigo")));
    ConsultaX->First();
    // The widths 6, 14, 16, 6, 7 and 11 with five bars make exactly 65, the width of the rule. The
    // unit price here is the stored PrecoVenda, not the net one used in the other variant, whereas
    // the total is that of the row.
    l << Esq(o.it("Codigo"), 6) + QLatin1Char('|') + Esq(o.it("CodigoFornecedor"), 14) + QLatin1Char('|') +
             Esq(Txt(*ConsultaX, QStringLiteral("localizacao")), 16) + QLatin1Char('|') + Esq(o.qt(), 6) +
             QLatin1Char('|') + Dir(Din(o.num("PrecoVenda")), 7) + QLatin1Char('|') + Dir(Din(o.num("Total")), 11);
    // The description gets a row of its own under the figures, cut to the 65 columns of the table.
    l << Plano(o.it("Descricao").left(65));
  }
  // The rule after the totals is 79 wide because the totals row of the 12 cm family reaches past
  // the 65 columns of this table. The 34 dashes under the final notice are as long as its text and
  // start at the same column.
  l << sep << Rep(u' ', 44) + QStringLiteral("Qtde Itens: ") + QString::number(itens) << totais12(o) << Rep(u'-', 79)
    << linhasObservacao(CampoObservacao, QString(), true) << QString() << QString()
    << Rep(u' ', 16) + QStringLiteral("Este Cupom nao tem validade Fiscal") << Rep(u' ', 16) + Rep(u'-', 34);
  for (int i = 0; i < 3; ++i) l << QString();
  l << sep << linhaSite65();
  for (int i = 0; i < 14; ++i) l << QString();
  return enviaBruto(l, true);
}

// The same two-in-one arrangement as the layout with the supplier's code: BalcãoVenda gives a 79
// column table and BalcãoVendaMI a 52 column note with two rows per item. Any other variant
// returns true without printing a note.
bool TCaixaImpressao::BalcaoImprimirBobina12cmSemBarra(const QString& Variante, const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const bool venda = Variante == QStringLiteral("BalcãoVenda");
  const bool mi = Variante == QStringLiteral("BalcãoVendaMI");
  if (!venda && !mi) {
    bruto_.GetDefaultPrinterName();
    return true;
  }
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const int W = venda ? 79 : 52;
  const QString sep = Rep(u'-', W);
  QStringList l = topoBalcao(sessao_.Config, W, true, QString(SI));
  l << sep;
  if (venda) {
    cabecalho12(l, o, agora_);
    l << sep
      << QStringLiteral("Qtde|  Codigo  |Und|                    Descricao                   | Valor ") +
             sessao_.Config.SimboloMoeda
      << sep;
    // With the supplier's code gone, the description grows to 48 columns and is taken from
    // Detalhada instead of Descricao. The row is 4, 10, 3, 48 and 8 columns with four bars, 77 in
    // all.
    for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next())
      l << Esq(o.qt(), 4) + QLatin1Char('|') + Esq(Plano(o.it("Codigo")), 10) + QLatin1Char('|') +
               und3(Plano(o.it("Unidade"))) + QLatin1Char('|') + Esq(Plano(o.it("Detalhada")), 48) + QLatin1Char('|') +
               Dir(Din(o.liquido()), 8);
    l << sep << totais12(o) << sep << linhasObservacao(CampoObservacao, QString(), true);
    const QString& memo = sessao_.Config.VendaMemo;
    if (!memo.isEmpty()) {
      l << Rep(u'-', 79);
      // The configured text is read as up to 11 rows of 80 characters, so whatever lies beyond 880
      // is not printed. A text of 200 characters gives two full rows and one of 40; from there on
      // mid() returns an empty string.
      for (int b = 0; b < 11; ++b) {
        const QString bloco = memo.mid(b * 80, 80);
        // A block that starts with a blank is left out, which drops unused rows of the text, but
        // also a row that is indented on purpose. The test for emptiness must come first, because
        // reading the first character of an empty string is not allowed.
        if (!bloco.isEmpty() && bloco[0] != QLatin1Char(' ')) l << bloco;
      }
      l << Rep(u'-', 79);
    }
    rodape12(l);
    return enviaBruto(l, true);
  }
  l << QStringLiteral("Data    :") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  // The cut to 43 characters and the 9 of the label fill the 52 columns of this note. The
  // customer's lines further down follow the same sum.
  l << QStringLiteral("Vendedor:") + Plano(o.vendedor().left(43));
  l << QStringLiteral("Numero  :") + o.numero();
  l << sep
    << QStringLiteral("ITEM    CODIGO     P.UNIT     DESCRI.  ") + sessao_.Config.SimboloMoeda +
           QStringLiteral("      TOTAL")
    << sep;
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next()) {
    l << Esq(o.qt(), 5) + QLatin1Char(' ') + Esq(Plano(o.it("Codigo")), 10) + QLatin1Char(' ') +
             und3(Plano(o.it("Unidade"))) + QLatin1Char(' ') + Din(o.liquido()) + Rep(u' ', 18) + Din(o.num("Total"));
    // The detailed description follows on a second row, cut to the width of the note before it is
    // made plain.
    l << Plano(o.it("Detalhada").left(52));
  }
  l << sep
    << (o.desconto() > 0
            ? QString(QStringLiteral("Total:") + Din(o.total() + o.desconto()) + QStringLiteral("    Desconto: ") +
                      Din(o.desconto()) + QStringLiteral("   A Pagar: ") + Din(o.total()))
            : QStringLiteral(" Total a Pagar: ") + Dir(Din(o.total()), 9))
    << sep;
  // The customer's address block is optional and depends on a local setting. The record is fetched
  // inside the test, so notes without the block do not pay for the lookup.
  if (sessao_.Config.ConfigLocalAtiva(QStringLiteral("ImprimeDadosClienteMI"))) {
    const Registro c = ClienteDoDocumento(sessao_, o.cliente(), o.empresa());
    // The cut comes last, so the 43 characters are counted on the text as it will be printed and
    // not on blanks that were removed.
    auto p = [&](const char* k) { return TiraEspacos(Plano(c[QLatin1String(k)])).left(43); };
    l << QStringLiteral("Cliente :") + Plano(o.cliente().left(43));
    // Street and number are joined before the cut, so the pair shares the 43 characters and a long
    // street pushes the number out. The compressed letter cuts the street alone and adds the
    // number afterwards.
    l << QStringLiteral("Endereco:") +
             TiraEspacos(Plano(c[QStringLiteral("endereco")] + QLatin1Char(' ') + c[QStringLiteral("numero")]))
                 .left(43);
    l << QStringLiteral("Compleme:") + p("referencia") << QStringLiteral("Bairro  :") + p("bairro");
    l << QStringLiteral("Cidade  :") + p("cidade") << QStringLiteral("Estado  :") + p("estado");
    l << QStringLiteral("Fone Res:") + p("foneresidencial") << QStringLiteral("Fone Com:") + p("fonecomercial");
    l << QStringLiteral("Contato :") + p("apelido");
  }
  l << linhasObservacao(CampoObservacao, QString(), true) << QString()
    << QStringLiteral("        Este Cupom nao tem validade Fiscal") << QString()
    << Rep(u'*', 52);
  for (int i = 0; i < 11; ++i) l << QString();
  return enviaBruto(l, true);
}

// Accepts just one variant and treats any other as done, returning true without a note.
bool TCaixaImpressao::BalcaoImprimirBobina7cm(const QString& Variante, const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  if (Variante != QStringLiteral("BalcãoVenda")) {
    bruto_.GetDefaultPrinterName();
    return true;
  }
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const QString sep = Rep(u'-', 42);
  // DC2 takes the place that SI has in the wider rolls. In the usual ESC/P set SI switches
  // condensed print on and DC2 switches it off, which suits a table of 42 columns.
  QStringList l = topoBalcao(sessao_.Config, 42, true, QString(DC2));
  l << sep;
  cabecalho12(l, o, agora_);
  l << sep << QStringLiteral("Qtde| Cod |      Descricao       |Valor ") + sessao_.Config.SimboloMoeda << sep;
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next())
    l << Esq(o.qt(), 4) + QLatin1Char('|') + Esq(Plano(o.it("Codigo")), 5) + QLatin1Char('|') +
             und3(Plano(o.it("Unidade"))) + QLatin1Char('|') + Esq(Plano(o.it("Descricao")), 22) + QLatin1Char('|') +
             Dir(Din(o.liquido()), 8);
  // From here on the lines are those of the 12 cm roll.
  l << Rep(u'-', 79) << totais12(o) << Rep(u'-', 79) << linhasObservacao(CampoObservacao, QString(), true);
  rodape12(l);
  return enviaBruto(l, true);
}

// Sends no control byte in the heading, so the printer keeps the mode it is in. The variant name
// is accepted but has no effect on the result.
bool TCaixaImpressao::BalcaoImprimirBobina4200(const QString&, const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const QString sep = Rep(u'-', 42);
  QStringList l = topoBalcao(sessao_.Config, 42, true, QString());
  l << sep << QStringLiteral("Data    : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  l << QStringLiteral("Vendedor: ") + Plano(o.vendedor()) << QStringLiteral("Cliente : ") + Plano(o.cliente());
  l << QStringLiteral("Número  : ") + Plano(o.numero());
  l << sep << QStringLiteral("Qtde| Cod |und|     Descricao    |Valor ") + sessao_.Config.SimboloMoeda << sep;
  // The widths 4, 5, 3, 18 and 8 with four bars add up to 42, the width of the rule. Widening one
  // column means taking the same number of characters from another.
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next())
    l << Esq(o.qt(), 4) + QLatin1Char('|') + Esq(Plano(o.it("Codigo")), 5) + QLatin1Char('|') +
             und3(Plano(o.it("Unidade"))) + QLatin1Char('|') + Esq(Plano(o.it("Descricao")), 18) + QLatin1Char('|') +
             Dir(Din(o.liquido()), 8);
  l << sep
    << (o.desconto() > 0 ? QString(QStringLiteral("Desconto: ") + Din(o.desconto()) +
                                   QStringLiteral("  Total a Pagar: ") + Din(o.total()))
                         : Rep(u' ', 35) + QStringLiteral("Total a Pagar: ") + Dir(Din(o.total()), 9));
  l << sep << linhasObservacao(CampoObservacao, QString(), true)
    << QStringLiteral("       Este Cupom nao tem validade Fiscal       ") << QString()
    << Rep(u'*', 42);
  for (int i = 0; i < 7; ++i) l << QString();
  return enviaBruto(l, true);
}

// Differs from the other MP4200 note in what a row shows: the last column is the total of the
// item, and the net unit price goes on a second row below it. The seller and customer lines are
// the same, but the quotation's number is not printed.
bool TCaixaImpressao::BalcaoImprimirBobina4200TotItem(const QString&, const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const QString sep = Rep(u'-', 42);
  QStringList l = topoBalcao(sessao_.Config, 42, true, QString());
  l << sep << QStringLiteral("Data    : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
  l << QStringLiteral("Vendedor: ") + Plano(o.vendedor()) << QStringLiteral("Cliente : ") + Plano(o.cliente());
  l << sep << QStringLiteral("Qtde| Cod |und|   Descricao    | Tot Item ") << sep;
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next()) {
    l << Esq(o.qt(), 4) + QLatin1Char('|') + Esq(Plano(o.it("Codigo")), 5) + QLatin1Char('|') +
             Esq(Plano(o.it("Unidade")), 3) + QLatin1Char('|') + Esq(Plano(o.it("Descricao")), 16) + QLatin1Char('|') +
             sessao_.Config.SimboloMoeda + Din(o.num("Total"));
    l << QStringLiteral("Valor Unitario: ") + sessao_.Config.SimboloMoeda + Din(o.liquido());
  }
  l << sep;
  // The discount gets its row just when there is one, while the amount to pay is printed in both
  // cases. No gross total is shown, so the reader finds it by adding the two.
  if (o.desconto() > 0)
    l << QStringLiteral("Desconto:") + Rep(u' ', 24) + sessao_.Config.SimboloMoeda + Din(o.desconto());
  l << QStringLiteral("Total a Pagar:") + Rep(u' ', 18) + sessao_.Config.SimboloMoeda + Din(o.total());
  l << sep << linhasObservacao(CampoObservacao, QString(), true)
    << QStringLiteral("       Este Cupom nao tem validade Fiscal       ") << QString()
    << Rep(u'*', 42);
  for (int i = 0; i < 7; ++i) l << QString();
  return enviaBruto(l, true);
}

// A letter page of 80 columns drawn as a closed table with bars at both edges. Unlike the rolls it
// does not use topoBalcao: the control byte travels on the first blank row, ahead of the company
// lines, so none of these carries it.
bool TCaixaImpressao::BalcaoImprimirCartaRapido(const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const int W = 80;
  const QString sep = Rep(u'-', W);
  QStringList l{QString(SI) + QLatin1Char(' '), QStringLiteral(" "), QStringLiteral(" ")};
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    l << centra(e, W, false);
  l << QStringLiteral(" ") << tituloBalcao(sessao_.Config.titulobalcao, W, false) << QStringLiteral(" ") << sep;
  l << QStringLiteral("| Data: ") + agora_.DataTexto + QStringLiteral(" Hora:") + agora_.HoraTexto + QStringLiteral("  Numero:") +
           o.numero() + QStringLiteral(" Vendedor:") + o.vendedor()
    << sep;
  l << QStringLiteral("|   Codigo  | Qtde |            Descricao              |Und|Preco ") +
           sessao_.Config.SimboloMoeda + QStringLiteral("| Total ") + sessao_.Config.SimboloMoeda + QStringLiteral(" |")
    << sep;
  // The six columns of 11, 6, 35, 3, 8 and 10 with seven bars make exactly 80, so the right edge
  // lines up with the rules. A change of one width must be made up in another and repeated in the
  // header literal.
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next())
    l << QLatin1Char('|') + Esq(o.it("Codigo"), 11) + QLatin1Char('|') + Dir(o.qt().left(6), 6) + QLatin1Char('|') +
             Esq(Plano(o.it("Descricao")), 35) + QLatin1Char('|') + und3(o.it("Unidade")) + QLatin1Char('|') +
             Dir(Din(o.liquido()), 8) + QLatin1Char('|') + Dir(Din(o.num("Total")), 10) + QLatin1Char('|');
  // The note's total is its items' before the quotation's discount: the
  // header's total is already net of it, and is what is left to pay.
  l << sep << Dir(QStringLiteral("Total da Nota: ") + Din(o.total() + o.desconto()), W);
  l << Dir(o.desconto() > 0 ? QString(QStringLiteral("  Desconto: ") + Din(o.desconto()) +
                                      QStringLiteral("  Total a  Pagar: ") + Din(o.total()))
                            : QStringLiteral("Total a Pagar: ") + Din(o.total()),
           W);
  l << QStringLiteral("   Cliente  :") + Plano(o.cliente()) << QString();
  l << linhasObservacao(CampoObservacao, QStringLiteral("   "), true);
  // ObsOrcamento closes the text after the customer's own remarks, separated by a rule. The page
  // notes of NotaOrcamento add the same text to their memo.
  l << QString() << sep << ObsOrcamento;
  for (int i = 0; i < 5; ++i) l << QString();
  return enviaBruto(l, true);
}

// A 135 column page that counts on condensed print, which is why the control byte is sent again at
// the start of the heading rows and not just once. It also prints the customer's address without
// asking a setting, so the customer record is looked up for each note.
bool TCaixaImpressao::BalcaoImprimirCartaRapidoComprimida(const QString& CampoObservacao) {
  const Relogio relogio(*this);
  falha_.clear();
  const Orcamento o{*OrcamentoX, *OrcamentoDetX};
  const int W = 135;
  const QString sep = Rep(u'-', W);
  // Both values are read once and decide the totals block and the credit line further down. T may
  // be negative when more was returned than taken.
  const double T = o.total(), desconto = o.desconto();
  QStringList l{QString(SI) + QLatin1Char(' '), QStringLiteral(" "), QStringLiteral(" ")};
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    l << QString(SI) + centra(e, W, false);
  l << QStringLiteral(" ")
    << QString(SI) + CentroInteiro(Plano(sessao_.Config.titulobalcao) + QStringLiteral(" - ") + agora_.DataTexto, W)
    << QStringLiteral(" ") << QString(SI) + sep;
  l << QString(SI) + QStringLiteral("Numero     :") + o.numero();
  l << QString(SI) + QStringLiteral("Cliente    :") + Plano(o.cliente().left(43));
  const Registro c = ClienteDoDocumento(sessao_, o.cliente(), o.empresa());
  // This helper trims the field but does not make it plain; the lines below do that themselves for
  // the names and leave numbers, state and telephones as they are stored.
  auto v = [&](const char* k) { return TiraEspacos(c[QLatin1String(k)]); };
  l << QString(SI) + QStringLiteral("Endereco   :") + Plano(v("endereco")).left(43) + QLatin1Char(' ') + v("numero");
  l << QString(SI) + QStringLiteral("Complemeto :") + Plano(v("referencia")).left(43);
  l << QString(SI) + QStringLiteral("Bairro     :") + Plano(v("bairro")).left(43);
  l << QString(SI) + QStringLiteral("Cidade     :") + Plano(v("cidade")) + QStringLiteral("   UF.:") + v("estado");
  l << QString(SI) + QStringLiteral("Telefones  :") + v("foneresidencial") + QStringLiteral(" / ") + v("fonecomercial");
  l << QString(SI) + QStringLiteral("Contato    :") + Plano(v("apelido")) + QStringLiteral("      Vendedor:") +
           Plano(o.vendedor());
  l << QString(SI) + sep
    << QString(SI) + QStringLiteral(
                         "                  Descricao do Produto                  |  UND  |   TIPO  | "
                         "Referencia  | Quantidade | Valor Unitario |   Valor Total  ")
    << QString(SI) + sep;
  // Item columns, separators and the 9 characters for the type add up to 135, equal to the rule. A
  // row of type D is marked "Devolucao"; all other types leave 9 blanks, so the columns after it
  // stay in place. Quantities are shown with three decimals here.
  for (OrcamentoDetX->First(); !OrcamentoDetX->Eof(); OrcamentoDetX->Next())
    l << Esq(o.it("Descricao"), 56) + QStringLiteral("|  ") + Esq(o.it("Unidade"), 3) + QStringLiteral("  |") +
             (o.it("tipo") == QLatin1String("D") ? QStringLiteral("Devolucao") : Rep(u' ', 9)) + QLatin1Char('|') +
             Esq(o.it("Codigo"), 13) + QLatin1Char('|') +
             Dir(FormatFloat(QStringLiteral("#,##0.000"), o.num("Qtde")), 12) + QLatin1Char('|') +
             Dir(Din(o.liquido()), 16) + QLatin1Char('|') + Dir(Din(o.num("Total")), 16);
  l << sep;
  // The 100 blanks, a label of 19 characters and 16 for the amount end at column 135, right under
  // the column of item totals. The three labels are filled with dots to the same length for this
  // reason.
  const QString m100(100, QLatin1Char(' '));
  // The header's total is already net of its discount: with a discount the
  // gross total is shown above it, and the net is that total.
  l << m100 + QStringLiteral("         Total....:") + Dir(Din(desconto > 0 ? T + desconto : T), 16);
  // With a total of 280,00 and a discount of 20,00 the block reads 300,00, 20,00 and 280,00. With
  // no discount the single row above already shows the amount to pay.
  if (desconto > 0) {
    l << m100 + QStringLiteral("         Desconto.:") + Dir(Din(desconto), 16);
    l << m100 + QStringLiteral("         Liquido..:") + Dir(Din(T), 16);
  }
  l << QString() << QStringLiteral("--- Forma de Pagamento ").leftJustified(W, QLatin1Char('-')) << QString();
  l << linhasObservacao(CampoObservacao, QStringLiteral("   "), false);
  // A negative total means the customer is owed money, for example goods of 50,00 given back
  // against 30,00 taken leave -20,00. The note then records a credit in the customer's name with a
  // place for the signature of whoever authorises it. The amount keeps its minus sign.
  if (T < 0)
    l << sep
      << QStringLiteral("   Registro Credito para Cliente:") + TiraEspacos(Plano(o.cliente())) +
             QStringLiteral("  R$ :") + Din(T) + QStringLiteral("   Ass Autoriza: ________________")
      << sep;
  for (int i = 0; i < 7; ++i) l << QString();
  if (sessao_.Config.ConfigLocalAtiva(QStringLiteral("imprimeassinaturaclientecaixa"))) {
    // The line to sign on is as long as the customer's name and starts after 15 blanks, the length
    // of the label below it, so it sits exactly above the printed name.
    l << QString(SI) + Rep(u' ', 15) + Rep(u'_', static_cast<int>(o.cliente().size()));
    l << QString(SI) + QStringLiteral("Assinatura    :") + Plano(o.cliente());
  }
  for (int i = 0; i < 3; ++i) l << QString();
  return enviaBruto(l, true);
}

// ---------------------------------------------------------------------------
// The quotation note
// ---------------------------------------------------------------------------

bool TCaixaImpressao::NotaOrcamento(const QString& Numero, const QString& Cliente_, const QString& Vendedor,
                                    const QString& Titulo, const QString& Empresa,
                                    const QString& CampoObservacao) {
  // The counter paper set in the configuration decides everything: a page form, a FastReport
  // template or one of the plain-text layouts. A paper that matches none of the tests prints
  // nothing and the method still returns true, since ok starts that way.
  const Relogio relogio(*this);
  falha_.clear();
  fecha_ = true;
  // The page forms and the two Fr3 papers are compared with the setting as stored, the other
  // papers with its trimmed copy. A new paper must be tested against the variable its neighbours
  // use.
  const QString papel = sessao_.Config.BalcaoPapel, aparado = TiraEspacos(papel);
  // A quotation's number identifies it just within a company, so both conditions are needed. The
  // A5 and A4 family and the thermal receipts work with the company passed in, whereas the
  // plain-text layouts and the Fr3 page work with the session's.
  const QString chaveEmpresa =
      QStringLiteral(" where empresa=") + EntreAspas(Empresa) + QStringLiteral(" and numero=") + EntreAspas(Numero);
  const QString chaveAtual = QStringLiteral(" where empresa=") + EntreAspas(sessao_.Empresa) +
                             QStringLiteral(" and numero=") + EntreAspas(Numero);
  // The plain-text layouts of the counter paper read the quotation of this company.
  auto texto = [&](const std::function<bool()>& layout) {
    // The three queries are created for one layout and destroyed right after it. The layouts keep
    // references to them, so the reset must not move ahead of layout(), and its result is held in
    // ok until they are gone.
    OrcamentoX = std::make_unique<TZQuery>(sessao_.Rede);
    OrcamentoDetX = std::make_unique<TZQuery>(sessao_.Rede);
    ConsultaX = std::make_unique<TZQuery>(sessao_.Rede);
    AbreConsulta(OrcamentoX.get(), sessao_.Rede, QStringLiteral("select * from os") + chaveAtual);
    AbreConsulta(OrcamentoDetX.get(), sessao_.Rede, QStringLiteral("select * from osdet") + chaveAtual);
    OrcamentoX->First();
    OrcamentoDetX->First();
    const bool ok = layout();
    OrcamentoX.reset();
    OrcamentoDetX.reset();
    ConsultaX.reset();
    return ok;
  };
  bool ok = true;
  if (papel == QLatin1String("A5")) {
    // The form lives on the stack of this branch, with its datasets as members. The header has to
    // be opened first, because the customer is then looked up by the name stored in it and not by
    // the Cliente_ argument.
    TNSimplesA5 nota(sessao_);
    AbreConsulta(&nota.VendaX, sessao_.Rede, QStringLiteral("select * from os") + chaveEmpresa);
    nota.VendaX.First();
    AbreConsultaParametros(&nota.ClienteX, sessao_.Rede, SqlClienteDoDocumento(),
                           ParteDoDocumento(Txt(nota.VendaX, QStringLiteral("cliente")), Empresa));
    AbreConsulta(&nota.VendaDetX, sessao_.Rede, QStringLiteral("select * from osdet") + chaveEmpresa);
    nota.ClienteX.First();
    nota.DataVenda->Caption = agora_.DataTexto;
    const QString cgc = Txt(nota.ClienteX, QStringLiteral("cgc"));
    // The company number wins when it holds at least one digit. Filtering to digits first matters
    // for a field that contains just the punctuation of its mask, which is not blank but counts as
    // empty here and lets the personal number be shown.
    nota.CpfCnpj->Caption = !SoNumeros(cgc).trimmed().isEmpty() ? cgc : Txt(nota.ClienteX, QStringLiteral("cpf"));
    nota.EmpresaVenda->Caption = sessao_.Config.LinhaEmpresa1;
    nota.QrDados->Caption = sessao_.Config.LinhaEmpresa2;
    nota.QrMensagem->Caption = sessao_.Config.LinhaEmpresa3;
    nota.QrTipoNota->Caption = Titulo;
    nota.LnNf->Visible = nota.QrNF->Visible = false;
    nota.QrDescricao->DataField = QStringLiteral("Descricao");
    nota.Imagem->Picture = logo_;
    // The discounts of the quotation's own lines: one given back ("D", "X") or
    // removed ("R") gave none; a consigned or rental line's is of each unit it
    // charges.
    const double itens = SomaCampo(QStringLiteral("osdet"), SqlDescontoDaLinha(),
                                   CondicaoLinhaPropriaDaNota + QStringLiteral(" and numero=") +
                                       EntreAspas(Numero) + QStringLiteral(" and empresa=") + EntreAspas(Empresa),
                                   QStringLiteral("rede"));
    // The header's discount is the shown quotation's, of the company the note
    // was asked for, as its total and its items: never that of the session
    // company's quotation that happens to share its number.
    const double cabecalho = Num(nota.VendaX, QStringLiteral("descontototal"));
    // The stored total is net of both kinds of discount, so each caption adds back what it needs.
    // With 280,00 stored, 20,00 off in the header and 10,00 in the lines, the note shows a sum of
    // 310,00, a discount of 30,00 and 280,00 to pay.
    const double total = Num(nota.VendaX, QStringLiteral("total"));
    nota.TotSoma->Caption = Din(total + cabecalho + itens);
    nota.TotDesconto->Caption = Din(cabecalho + itens);
    nota.Liquido->Caption = Din(total);
    nota.QRMemo1->Lines = QString(CampoObservacao + QLatin1Char('\n') + ObsOrcamento).split(QLatin1Char('\n'));
    // Heights follow from the number of rows, so the lines must be assigned before this. Five rows
    // give a memo of 100 and a footer band of 180; without the adjustment a long observation would
    // not fit in the band.
    nota.QRMemo1->Height = 20 * nota.QRMemo1->Lines.size();
    nota.Rodape->Height = nota.QRMemo1->Height + 80;
    ImprimeVisualizaRelatorio(Origem, nota.NSimplesA5.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
    nota.Fecha();
  } else if (papel == QStringLiteral("Orçamento Fr3")) {
    // The module must be active before the pool's queries are touched. The template finds its data
    // by slot: 1 the quotation, 2 its items, 3 the customer, 4 the entries due for the document, 5
    // the company and 6 the seller. Moving a query to another slot feeds the wrong data to the
    // template.
    AtivaModuloFastReport(QStringLiteral("1"));
    AbreConsulta(DbFrp->Zq(1), sessao_.Rede,
                 QStringLiteral("select * from os where Empresa=") + EntreAspas(sessao_.Empresa) +
                     QStringLiteral(" and numero=") + EntreAspas(Numero));
    AbreConsulta(DbFrp->Zq(2), sessao_.Rede,
                 QStringLiteral("select * from osdet where Empresa=") + EntreAspas(sessao_.Empresa) +
                     QStringLiteral(" and numero=") + EntreAspas(Numero) + QStringLiteral(" and tipo<>") +
                     EntreAspas(QStringLiteral("R")));
    AbreConsultaParametros(DbFrp->Zq(3), sessao_.Rede, SqlClienteDoDocumento(),
                           ParteDoDocumento(Cliente_, sessao_.Empresa));
    // The entries shown are those of this document and this customer within the company, listed by
    // due date so the instalments appear in the order they fall due.
    AbreConsultaParametros(DbFrp->Zq(4), sessao_.Rede,
                           QStringLiteral("select * from recpag where Empresa=:e and ") + CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                               QStringLiteral(" and cliente=:c order by datavencimento"),
                           {{QStringLiteral("e"), sessao_.Empresa}, {QStringLiteral("d"), Numero},
                            {QStringLiteral("c"), Cliente_}});
    AbreConsulta(DbFrp->Zq(5), sessao_.Rede,
                 QStringLiteral("select * from empresa where descricao=") + EntreAspas(sessao_.Empresa));
    AbreConsultaParametros(DbFrp->Zq(6), sessao_.Rede, SqlVendedorDoDocumento(),
                           ParteDoDocumento(Vendedor, sessao_.Empresa));
    // The template prints on the session's printer of consumer notes when it
    // is installed, else on the printer chosen for the next print; never on a
    // printer name an earlier receipt left behind.
    AtivaImpressora(notaConsumidorInstalada() ? sessao_.Config.ImpressoraNotaConsumidor : QString(), -1);
    ok = ExecutaRelatorioFast(sessao_.Apelido(), QStringLiteral("orcamentobalcao.fr3"), sessao_.Config.LinhaEmpresa1,
                              sessao_.Config.LinhaEmpresa3, sessao_.Config.LinhaEmpresa2, 1, QString(),
                              QStringLiteral("I"), nullptr, QString(), ValoresModeloCaixa(sessao_));
  } else if (papel == QLatin1String("A4") || papel == QLatin1String("Carta") ||
             papel == QLatin1String("Especial com dolar") || papel == QLatin1String("Personalizado")) {
    // The form is shared between this method and the member notaA4_, so it stays alive after the
    // method returns, for as long as the member holds it. The A5 form, in contrast, ends with its
    // branch.
    auto nota = std::make_shared<TCaixaSimplesA4>(sessao_.Rede);
    notaA4_ = nota;
    AbreConsulta(&nota->VendaX, sessao_.Rede, QStringLiteral("select * from os") + chaveEmpresa);
    AbreConsulta(&nota->VendaDetX, sessao_.Rede, QStringLiteral("select * from osdet") + chaveEmpresa);
    nota->VendaX.First();
    AbreConsultaParametros(&nota->Cliente, sessao_.Rede, SqlClienteDoDocumento(),
                           ParteDoDocumento(Txt(nota->VendaX, QStringLiteral("cliente")), Empresa));
    nota->Cliente.First();
    // The number asked for is shown when there is one; otherwise the one stored in the header
    // takes its place.
    nota->QrNumero->Caption = !Numero.isEmpty() ? Numero : Txt(nota->VendaX, QStringLiteral("numero"));
    nota->QrNomeVendedor->Caption = Txt(nota->VendaX, QStringLiteral("vendedor"));
    nota->DataVenda->Caption = agora_.DataTexto;
    const QString cpf = Txt(nota->Cliente, QStringLiteral("cpf"));
    // The preference is the reverse of the A5 note: the personal number is shown if its first
    // three characters, reduced to digits, make a number above zero. An empty field or a bare mask
    // leaves no digits, value_or turns that into 0, and the company number is shown.
    nota->CpfCnpj->Caption = InteiroDoTexto(SoNumeros(cpf.left(3))).value_or(0) > 0 ? cpf : Txt(nota->Cliente, QStringLiteral("cgc"));
    nota->EmpresaVenda->Caption = sessao_.Config.LinhaEmpresa1;
    nota->QrDados->Caption = sessao_.Config.LinhaEmpresa2;
    nota->QrMensagem->Caption = sessao_.Config.LinhaEmpresa3;
    nota->QrTipoNota->Caption = Titulo;
    nota->Fantasia->DataSource = &nota->DsCliente;
    nota->Fantasia->DataField = QStringLiteral("fantasia");
    nota->Imagem->Picture = logo_;
    nota->QrMemo1->Lines = QString(CampoObservacao + QLatin1Char('\n') + ObsOrcamento).split(QLatin1Char('\n'));
    // The sum is the quotation's before its discount, as stored, whoever
    // issued it: the payment screen's quotation of 300,00 less 20,00 sums
    // 300,00, where the 280,00 it stored as its total was shown as the sum.
    const double desconto = Num(nota->VendaX, QStringLiteral("DESCONTOTOTAL"));
    nota->Soma->Caption = Din(Num(nota->VendaX, QStringLiteral("TOTAL")) + desconto);
    // Without a discount both the value and its label are hidden, so no lonely caption remains on
    // the page.
    if (desconto > 0) nota->Desconto->Caption = Din(desconto);
    else nota->Desconto->Visible = nota->LbOutrosDescontos->Visible = false;
    nota->ValorLiquido = Num(nota->VendaX, QStringLiteral("TOTAL"));
    nota->Liquido->Caption = Din(nota->ValorLiquido);
    if (papel == QLatin1String("Personalizado")) {
      double peso = 0;
      // A line in a related unit (a box of 12) weighs the stocked units it
      // holds; one given back or removed weighs nothing of this quotation.
      for (nota->VendaDetX.First(); !nota->VendaDetX.Eof(); nota->VendaDetX.Next()) {
        if (!LinhaPropriaDaNota(nota->VendaDetX)) continue;
        const double relacionada = Num(nota->VendaDetX, QStringLiteral("qtderelacionada"));
        // Two boxes of 12 with a unit weight of 0,5 add 2 x 12 x 0,5 = 12. A related quantity of
        // zero counts as 1, otherwise an ordinary line would weigh nothing. The weight is read
        // from the stock record with one query per line.
        peso +=
            Num(nota->VendaDetX, QStringLiteral("QTDE")) * (relacionada > 0 ? relacionada : 1) *
            Registro(sessao_.Rede,
                     QStringLiteral("select peso from Estoque where Empresa=") +
                         EntreAspas(Txt(nota->VendaDetX, QStringLiteral("empresa"))) + QStringLiteral(" and Codigo=") +
                         EntreAspas(Txt(nota->VendaDetX, QStringLiteral("codigo"))) + QStringLiteral(" limit 0,1"))
                .Num(QStringLiteral("peso"));
      }
      // The loop leaves the cursor after the last row. The same dataset feeds the rows of the
      // form, so it is put back to the first one before printing.
      nota->VendaDetX.First();
      // The label and the value are made visible together, and just when there is something to
      // show, so goods without a registered weight print no line of zero.
      if (peso > 0) {
        nota->LbPeso->Visible = nota->QrPEso->Visible = true;
        nota->QrPEso->Caption = Qtd(peso);
      }
    }
    ExecutaFormularioFortes(
        nota, QStringLiteral("N"),
        sessao_.Config.ConfigLocalAtiva(QStringLiteral("PerguntaImprimeSimples")) ? QStringLiteral("V") : QStringLiteral("P"), 1);
  } else if (papel == QStringLiteral("Bobina Térmica Fr3")) {
    // The thermal receipts are shared routines that get the names of the header and item tables,
    // which is how they print a quotation. They receive the company and number instead of open
    // queries, so the texto helper is not used, and the observation is made plain before it is
    // handed over.
    ok = BalcaoFastReportImp(QStringLiteral("Orçamento"), QStringLiteral("os"), QStringLiteral("osdet"), Empresa,
                             Numero, QStringLiteral("nao"), Plano(CampoObservacao), 1, 1);
  } else if (aparado == QStringLiteral("Bobina Térmica 48 colunas")) {
    ok = TermicaBobina4200_48col_7pixs(QStringLiteral("Orçamento"), QStringLiteral("os"), QStringLiteral("osdet"),
                                       Empresa, Numero, QStringLiteral("nao"), Plano(CampoObservacao));
  } else if (aparado == QLatin1String("Bobina")) {
    ok = texto([&] { return BalcaoImprimirBobina(QStringLiteral("Balcão"), CampoObservacao); });
  } else if (aparado == QLatin1String("Bobina 16 cm")) {
    ok = texto([&] { return BalcaoImprimirBobina16(QStringLiteral("Balcão"), CampoObservacao); });
  } else if (aparado == QLatin1String("Carta rapido")) {
    ok = texto([&] { return BalcaoImprimirCartaRapido(CampoObservacao); });
  } else if (aparado == QLatin1String("Carta rapido comprimida")) {
    ok = texto([&] { return BalcaoImprimirCartaRapidoComprimida(CampoObservacao); });
  } else if (aparado == QLatin1String("Bobina 12 cm")) {
    ok = texto([&] { return BalcaoImprimirBobina12cm(QStringLiteral("BalcãoVenda"), CampoObservacao); });
  } else if (aparado == QStringLiteral("Bobina 12 cm com Localização")) {
    ok = texto([&] { return BalcaoImprimirBobina12cm(QStringLiteral("BalcãoVendaLocalização"), CampoObservacao); });
  } else if (aparado == QStringLiteral("Bobina 12 cm sem Código de Barra")) {
    ok = texto([&] { return BalcaoImprimirBobina12cmSemBarra(QStringLiteral("BalcãoVenda"), CampoObservacao); });
  } else if (aparado == QLatin1String("Bobina 7 cm")) {
    ok = texto([&] { return BalcaoImprimirBobina7cm(QStringLiteral("BalcãoVenda"), CampoObservacao); });
  } else if (aparado == QLatin1String("Bematech - MP20MI") || aparado == QLatin1String("Bematech - MP20CI")) {
    // Both printers take the 52 column variant of the layout without bar code.
    ok = texto([&] { return BalcaoImprimirBobina12cmSemBarra(QStringLiteral("BalcãoVendaMI"), CampoObservacao); });
  }
  // The MP4200 layouts are tested after the chain, whatever it did.
  if (aparado == QLatin1String("Bematech - MP4200"))
    ok = texto([&] { return BalcaoImprimirBobina4200(QStringLiteral("orcamento"), CampoObservacao); }) && ok;
  else if (aparado == QStringLiteral("Bematech - MP4200 (total ítem)"))
    ok = texto([&] { return BalcaoImprimirBobina4200TotItem(QStringLiteral("orcamento"), CampoObservacao); }) && ok;
  // The callback may be unset, so it is tested before being called. It runs on every path that
  // reaches the end, including a paper that matched nothing.
  if (kv::servicoControles().cursorPadrao) kv::servicoControles().cursorPadrao();
  fecha_ = true;
  return ok;
}

// ---------------------------------------------------------------------------
// The counter sale note
// ---------------------------------------------------------------------------

bool TCaixaImpressao::NotaBalcao(const QString& Tipo, const QString& Impressora, const QString& Numero,
                                 const QString& Empresa, double Troco_, int Vias_) {
  // Tipo picks the form: the generic text, the thermal text, the FastReport receipt or admission
  // tickets. The first three return from their own blocks, and any type that is none of these ends
  // with true and no print.
  const Relogio relogio(*this);
  falha_.clear();
  fecha_ = true;
  // An unknown printer name is ignored and leaves the current choice as it was, so the activation
  // never runs with a name that failed the test.
  if (ExisteImpressora(Impressora, QStringLiteral("N"), QStringLiteral("Impressora"))) AtivaImpressora(Impressora, -1);
  const QString vendedor =
      Registro(sessao_.Rede, QStringLiteral("select vendedor from venda where empresa=") + EntreAspas(sessao_.Empresa) +
                                 QStringLiteral(" and numero=") + EntreAspas(Numero) +
                                 QStringLiteral(" limit 0,1"))[QStringLiteral("vendedor")];
  const Registro cf = Balcao(sessao_);
  // A count of zero or less still gives one copy of the thermal text note.
  const int vias = std::max(1, Vias_);
  // The empty type needs its own test, because contains() answers true for an empty string and
  // would send it down the thermal path.
  const bool termica = !Tipo.isEmpty() && QStringLiteral(
                                              "EPSON TM-T20,EPSON TM-T81,Bematech - MP4000TH,Bematech - "
                                              "MP2100TH,Bematech - MP20MI,Bematech - MP4200TH,Bematech - "
                                              "MP2500TH")
                                              .contains(Tipo);
  // The text note of one copy, 31 columns.
  auto nota = [&](QStringList& m) {
    // This helper appends to the list and does not clear it, which lets the thermal path stack
    // several copies in the same text. The caller empties the list first. Its rows are laid out
    // for 31 columns.
    const QString tr = Rep(u'-', 31);
    for (int i = 0; i < LinhasTopo(sessao_.Config); ++i) m << QStringLiteral(" ");
    m << QString() << tr;
    m << QLatin1Char('*') + Plano(sessao_.Config.LinhaEmpresa1.left(28)) + QLatin1Char('*');
    m << Centro(Plano(sessao_.Config.LinhaEmpresa2), 31) << Centro(Plano(sessao_.Config.LinhaEmpresa3), 31);
    m << tr << QStringLiteral("Numero  :") + Numero
      << QStringLiteral("Data    :") + agora_.DataTexto + QStringLiteral(" Hora :") + agora_.HoraTexto
      << QStringLiteral("Vendedor:") + vendedor.left(19) << tr;
    const Registro v(sessao_.Rede, QStringLiteral("select total,descontototal from venda where Numero=") +
                                       EntreAspas(Numero) + QStringLiteral(" and Empresa=") + EntreAspas(Empresa));
    const double total = v.Num(QStringLiteral("total")), desconto = v.Num(QStringLiteral("descontototal"));
    TZQuery it(sessao_.Rede);
    if (!AbreConsulta(&it, sessao_.Rede,
                      QStringLiteral("select qtde,Detalhada,descricao,PrecoVenda,Total,tipo from vendadet where "
                                     "Numero=") +
                          EntreAspas(Numero) + QStringLiteral(" and Empresa=") + EntreAspas(Empresa)))
      return;
    m << QStringLiteral("QT DESCRICAO   P.UNIT   R$ TOT ") << tr;
    for (it.First(); !it.Eof(); it.Next()) {
      const QString qt = Esq(Qtd(Num(it, QStringLiteral("qtde"))), 3);
      // A removed line stays on the note, marked as cancelled and without amounts, and continue
      // skips the normal row. A description of 8 characters gets 4 blanks, so the mark starts at
      // the same column for each such line.
      if (Txt(it, QStringLiteral("tipo")) == QLatin1String("R")) {
        const QString d = Plano(Txt(it, QStringLiteral("Detalhada")).left(12));
        m << qt + QLatin1Char(' ') + d + Rep(u' ', 12 - static_cast<int>(d.trimmed().size())) + QLatin1Char(' ') +
                 QStringLiteral("( Cancelado )");
        continue;
      }
      const QString d = TiraEspacos(Plano(Txt(it, QStringLiteral("Detalhada"))));
      const QString p = Dir(Din(Num(it, QStringLiteral("PrecoVenda"))), 6);
      const QString t = Dir(Din(Num(it, QStringLiteral("Total"))), 7);
      // A short description fits one row: 3, 12, 6 and 7 columns with three blanks make 31. A
      // longer one takes a row with up to 26 columns of text, and its amounts follow after 17
      // blanks, the width of quantity, description and their blanks, so they fall under the same
      // columns.
      if (d.size() <= 12) {
        m << qt + QLatin1Char(' ') + Esq(d, 12) + QLatin1Char(' ') + p + QLatin1Char(' ') + t;
      } else {
        m << qt + QLatin1Char(' ') + Esq(d, 26);
        m << Rep(u' ', 17) + p + QLatin1Char(' ') + t;
      }
    }
    it.Close();
    m << tr;
    // The sale's total is already net of its discount: it is what was paid,
    // and the goods before the discount are that total and the discount.
    if (desconto > 0)
      m << QStringLiteral("  Total: ") + Dir(Din(total + desconto), 9)
        << QStringLiteral("  Desconto: ") + Dir(Din(desconto), 9);
    m << QStringLiteral("  Total a Pagar: ") + Dir(Din(total), 9) << tr;
    // Method and amount are paired by their number, 1 to 4, and slots without an amount are passed
    // over. The blanks in front shrink as the name grows: a name of three letters gets two.
    for (int n = 1; n <= 4; ++n) {
      const double valor = cf.Num(QStringLiteral("pagamento%1").arg(n));
      const QString forma = cf[QStringLiteral("forma%1").arg(n)];
      if (!Presente(valor)) continue;
      m << Rep(u' ', 5 - static_cast<int>(forma.size())) + QStringLiteral("  Em ") + Plano(forma) + QLatin1Char(' ') +
               sessao_.Config.SimboloMoeda + QLatin1Char(':') + Dir(Din(valor), 9);
    }
    // Change is set off by a rule on each side. Without change one rule is enough to close the
    // payments.
    if (Troco_ > 0) m << tr << QStringLiteral("  Troco: ") + Dir(Din(Troco_), 9) << tr;
    else m << tr;
    for (const QString& f : fiscal_) m << f.left(31);
    m << tr << QStringLiteral(" Cupom nao tem validade Fiscal") << tr
      << QString(prgen::NomePrograma() + QLatin1Char(' ') + prgen::SitePrograma()).left(31).leftJustified(31) << tr;
    for (int i = 0; i < LinhasRodape(sessao_.Config); ++i) m << QStringLiteral(" ");
  };
  if (Tipo == QStringLiteral("Genérica")) {
    // m is another name for the member texto_, so the text remains available after the call. It
    // must be cleared first, or the note would be added to the one printed before.
    QStringList& m = texto_;
    m.clear();
    nota(m);
    ImprimeMemo(&m, QString());
    return true;
  }
  if (termica) {
    QStringList& m = texto_;
    m.clear();
    // All the copies are joined into one text and sent with a single call. With vias at 2 the
    // whole note appears twice, each with its own top and bottom blank rows.
    for (int v = 0; v < vias; ++v) nota(m);
    return imprimeMemo(Tipo, 10);
  }
  if (Tipo == QStringLiteral("Térmica Fast")) {
    // The template is run by name further down, so it has to be registered before that. Repeating
    // the call on later prints is harmless, since registration happens once.
    RegistraModelosCaixa();
    // Switched on here and off again with "0" on both ways out of this block. A new early return
    // must do the same.
    AtivaModuloFastReport(QStringLiteral("1"));
    // Opens a query in slot n of the pool and hands the slot back, so that the result can be
    // tested at once, as is done for the logo and for the header.
    auto abre = [this](int n, const QString& sql) {
      AbreConsulta(DbFrp->Zq(n), sessao_.Rede, sql);
      DbFrp->Zq(n)->First();
      return DbFrp->Zq(n);
    };
    // Turns a ready-made text into a column of a select without a table. The change, for example,
    // becomes a quoted '5,00' named troco. The template finds these values by their alias, so the
    // names after each q() are part of its contract.
    auto q = [](const QString& t) -> QString { return QLatin1Char('(') + EntreAspas(t) + QLatin1Char(')'); };
    const TZQuery* cab =
        abre(1, QStringLiteral("select ") + q(sessao_.Config.LinhaEmpresa1) + QStringLiteral(" empresa, ") +
                    q(sessao_.Config.LinhaEmpresa2) + QStringLiteral(" endereco1,") + q(sessao_.Config.LinhaEmpresa3) +
                    QStringLiteral(" endereco2, ") + q(Numero) + QStringLiteral(" numero, ") + q(vendedor) +
                    QStringLiteral(" garcom"));
    abre(2, QStringLiteral("select Qtde,tipo,codigo,detalhada,vldesconto,total,precovenda from vendadet where "
                           "empresa=") +
                EntreAspas(sessao_.Empresa) + QStringLiteral(" and numero=") + EntreAspas(Numero));
    const Registro v(sessao_.Rede, QStringLiteral("select total,descontototal from venda where Numero=") +
                                       EntreAspas(Numero) + QStringLiteral(" and Empresa=") + EntreAspas(Empresa));
    const double total = v.Num(QStringLiteral("total")), desconto = v.Num(QStringLiteral("descontototal"));
    // As on the text note: the stored total is what is paid, net of the discount.
    abre(3, desconto > 0
                ? QStringLiteral("select ") + q(Din(desconto)) + QStringLiteral(" desconto, ") +
                      q(Din(total + desconto)) + QStringLiteral(" total, ") + q(Din(total)) +
                      QStringLiteral(" totalpagar")
                : QStringLiteral("select ") + q(QString()) + QStringLiteral(" desconto, ") + q(QString()) +
                      QStringLiteral(" total, ") + q(Din(total)) + QStringLiteral(" totalpagar"));
    abre(4, QStringLiteral("select ") + q(fiscal_[0]) + QStringLiteral(" GrPromo01, ") + q(fiscal_[1]) +
                QStringLiteral(" GrPromo02, ") + q(fiscal_[2]) + QStringLiteral(" GrPromo03"));
    // The logo comes from the company's own record. When it has none, the same slot is opened
    // again with the general configuration, so the template keeps reading slot 5 either way.
    if (Txt(*abre(5, QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=") +
                         EntreAspas(Empresa)),
            QStringLiteral("logomarca"))
            .isEmpty())
      abre(5, QStringLiteral("select logomarca,empresa from configgeral"));
    QStringList formas;
    // Builds eight columns, forma1 and pagamento1 up to 4. An unused payment becomes an empty text
    // instead of a zero amount. Each arg(n) applies to its own literal alone, so a percent sign in
    // a payment's name is not taken for a placeholder.
    for (int n = 1; n <= 4; ++n)
      formas << q(cf[QStringLiteral("forma%1").arg(n)]) + QStringLiteral(" forma%1, ").arg(n) +
                    q(Presente(cf.Num(QStringLiteral("pagamento%1").arg(n)))
                          ? Din(cf.Num(QStringLiteral("pagamento%1").arg(n)))
                          : QString()) +
                    QStringLiteral(" pagamento%1").arg(n);
    abre(6, QStringLiteral("select ") + formas.join(QStringLiteral(", ")) + QLatin1Char(' '));
    // No change gives an empty text, so the template has nothing to print in that place.
    abre(7, QStringLiteral("select ") + q(Troco_ > 0 ? Din(Troco_) : QString()) + QStringLiteral(" troco"));
    // The header query selects constants, so it yields one row whenever it runs. An empty result
    // therefore means the query itself did not work, and not that the sale is missing.
    if (cab->IsEmpty()) {
      AtivaModuloFastReport(QStringLiteral("0"));
      MostraMensagem(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      return false;
    }
    const bool ok = ExecutaRelatorioFast(sessao_.Apelido(), QStringLiteral("notabalcaotermicafast16052017.fr3"),
                                         sessao_.Config.LinhaEmpresa1, QString(), QString(), Vias_, QString(),
                                         QStringLiteral("P"), nullptr, QString(), ValoresModeloCaixa(sessao_));
    AtivaModuloFastReport(QStringLiteral("0"));
    return ok;
  }
  // From here on the method deals with tickets alone. A type not handled above, or a ticket meant
  // for the MP2100TH in any mix of capitals, ends here with true and without printing.
  if (Tipo != QStringLiteral("Ingresso") || Impressora.toUpper() == QLatin1String("BEMATECH - MP2100TH")) return true;
  // The admission tickets: one for each unit sold.
  if (Impressora.trimmed().isEmpty()) bruto_.GetDefaultPrinterName();
  else bruto_.PrinterName = Impressora.trimmed();
  QStringList l;
  const QString moldura = QStringLiteral("|_______________________________________________|");
  TZQuery it(sessao_.Rede);
  // Comparing a null type with 'R' gives null in SQL, which would drop the line; coalesce turns it
  // into an empty text and keeps it. The order by recno makes the tickets come out in the order of
  // the sale's lines.
  AbreConsulta(&it, sessao_.Rede,
               QStringLiteral("select qtde,descricao from vendadet where Numero=") + EntreAspas(Numero) +
                   QStringLiteral(" and Empresa=") + EntreAspas(Empresa) +
                   QStringLiteral(" and coalesce(tipo,'')<>'R' order by recno"));
  // A cancelled line (R) was not sold: it admits no one, as the note shows it
  // "( Cancelado )" without amounts.
  for (it.First(); !it.Eof(); it.Next()) {
    // A fractional quantity prints no ticket.
    const double qtde = Num(it, QStringLiteral("qtde"));
    // A quantity of 3 gives three tickets, 2,5 gives none, and a negative one never enters the
    // loop below. The upper limit comes before the conversion, because turning a double too large
    // for a 64 bit integer into one is undefined.
    const qint64 n = qtde == std::trunc(qtde) && std::fabs(qtde) < 1e15 ? qint64(qtde) : 0;
    for (qint64 k = 0; k < n; ++k) {
      // Each ticket carries its own blank rows at top and bottom, so that it can be torn off by
      // itself, although all of them go to the printer together at the end.
      for (int i = 0; i < LinhasTopo(sessao_.Config); ++i) l << QStringLiteral(" ");
      l << QString();
      // The bytes before the name change the type style and DC2 and DC4 after it undo this. In the
      // usual ESC/P set the pair in front stands for condensed and double width. Without the
      // closing bytes the frame rows below would print in the wrong width.
      l << QStringLiteral(" ") + ESC + SI + ESC + SO + Plano(sessao_.Config.LinhaEmpresa1.left(30)) + DC2 + DC4;
      l << moldura
        << QStringLiteral("|    ") + Numero + QStringLiteral(" - ") + agora_.DataHoraTexto + QStringLiteral("          |")
        << moldura;
      l << Rep(u' ', 13) + ESC + SI + ESC + SO + QStringLiteral("I N G R E S S O") + DC2 + DC4;
      l << Rep(u' ', 50);
      l << QStringLiteral(" ") + ESC + SI + ESC + SO + Txt(it, QStringLiteral("descricao")).left(30) + DC2 + DC4;
      l << moldura;
      // Cutting and then padding to 47 keeps the right bar in place for a short text, a long one
      // and an empty one. With the two bars the row is 49 wide.
      l << QLatin1Char('|') + fiscal_[0].left(47).leftJustified(47) + QLatin1Char('|');
      l << QLatin1Char('|') + fiscal_[1].left(47).leftJustified(47) + QLatin1Char('|');
      l << moldura;
      // Here the left bar is part of the padded text, so 48 and the closing bar reach the same 49
      // columns as the rows above.
      l << QString(QStringLiteral("|        ") + prgen::NomePrograma() + QStringLiteral(" - ") + prgen::SitePrograma())
                   .leftJustified(48) +
               QLatin1Char('|');
      l << moldura;
      for (int i = 0; i < LinhasRodape(sessao_.Config); ++i) l << QStringLiteral(" ");
    }
  }
  it.Close();
  // The tickets of all the lines are sent in one job, and the result of that sending is what the
  // caller gets.
  return enviaBruto(l, false);
}
