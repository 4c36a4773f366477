// Rules of the preview windows, the list forms' column formats and the text viewer.
#include <gtest/gtest.h>

#include <QDate>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "reports/FrmShowMemoRegras.h"
#include "reports/PrGenRegras.h"
#include "reports/PreImpNwRegras.h"

// Lets a failed comparison show the text itself. It stands in the global namespace, where QString
// is declared, because the test library finds PrintTo through the argument's type.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(PreImpNwRegras, ZoomBoxAndFirstZoomByScreenWidth) {
  // The zoom is built from the digits of the text alone: "1a2 %" gives 12, and a text without
  // digits falls back to 100.
  EXPECT_EQ(preimp::ZoomDoTexto(QStringLiteral("90 %")), 90);
  EXPECT_EQ(preimp::ZoomDoTexto(QStringLiteral("abc")), 100);
  EXPECT_EQ(preimp::ZoomDoTexto(QStringLiteral("1a2 %")), 12);
  EXPECT_EQ(preimp::TextoDoZoom(105), QStringLiteral("105 %"));
  // 720 is a width without a zoom of its own and gets 90. Zoom does not simply grow with width:
  // 640 gives 100 but 800 gives 80.
  for (auto [largura, zoom] : {std::pair{640, 100}, {800, 80}, {1024, 105}, {720, 90}})
    EXPECT_EQ(preimp::ZoomInicial(largura), zoom) << largura;
  EXPECT_EQ(preimp::RotuloPagina(2, 7), QStringLiteral("Pág. 2/7"));
}

TEST(PreImpNwRegras, PageRangesAndFileNames) {
  const auto um = preimp::FaixaPaginas(1);
  EXPECT_EQ(um.captionTodas, QStringLiteral("Só tem uma Página"));
  // With a single page there is no range to choose, so the range fields are off.
  EXPECT_FALSE(um.faixaHabilitada);
  const auto cinco = preimp::FaixaPaginas(5);
  EXPECT_EQ(cinco.captionTodas, QStringLiteral("Todas as 5 páginas"));
  EXPECT_TRUE(cinco.faixaHabilitada);
  EXPECT_EQ(cinco.fim, QStringLiteral("5"));
  // A page typed the shop's way: "1.200" is page twelve hundred, never refused.
  EXPECT_EQ(preimp::PaginaDaFaixa(QStringLiteral("1.200")), 1200);
  EXPECT_EQ(preimp::PaginaDaFaixa(QStringLiteral(" 12 ")), 12);
  // A comma would make a fraction of a page, so it is refused, while the point in "1.200" only
  // separates thousands. Refused and empty texts give nullopt, not page 0.
  EXPECT_EQ(preimp::PaginaDaFaixa(QStringLiteral("1,5")), std::nullopt);
  EXPECT_EQ(preimp::PaginaDaFaixa(QStringLiteral("")), std::nullopt);
  // Both ends are included, so a range from a page to itself is valid; only a reversed one is
  // refused.
  EXPECT_TRUE(preimp::FaixaValida(2, 2));
  EXPECT_FALSE(preimp::FaixaValida(3, 2));
  EXPECT_EQ(preimp::NomeComExtensao(QStringLiteral("relatorio"), QStringLiteral(".htm")),
            QStringLiteral("relatorio.htm"));
  // A name that already has an extension keeps it, even when it differs from the one offered.
  EXPECT_EQ(preimp::NomeComExtensao(QStringLiteral("rel.txt"), QStringLiteral(".htm")), QStringLiteral("rel.txt"));
  // With the last argument true the extension is added in any case, even after the same one.
  EXPECT_EQ(preimp::NomeComExtensao(QStringLiteral("relatorio.pdf"), QStringLiteral(".pdf"), true),
            QStringLiteral("relatorio.pdf.pdf"));
  // A round trip: the format picks a panel, and the panel's title must lead back to the same
  // format. Changing a title therefore affects how the format is recognised.
  EXPECT_EQ(preimp::FormatoDoTitulo(preimp::PainelDoFormato(QStringLiteral("TXT")).titulo), QStringLiteral("TXT"));
  EXPECT_EQ(preimp::FormatoDoTitulo(preimp::PainelDoFormato(QStringLiteral("XLS")).titulo), QStringLiteral("XLS"));
  EXPECT_EQ(preimp::FormatoDoTitulo(preimp::PainelDoFormato(QStringLiteral("HTML")).titulo), QStringLiteral("HTML"));
  // The page number is padded to three digits, so names sort in page order up to page 999.
  EXPECT_EQ(preimp::NomeImagemPagina(3, QStringLiteral("relimg")), QStringLiteral("p003relimg.jpg"));
  EXPECT_EQ(preimp::ModoDoTexto(QStringLiteral("P")), preimp::ModoFortes::Imprime);
  EXPECT_EQ(preimp::ModoDoTexto(QStringLiteral("V")), preimp::ModoFortes::Visualiza);
  // An empty mode previews, so a missing setting does not send anything to the printer.
  EXPECT_EQ(preimp::ModoDoTexto(QString()), preimp::ModoFortes::Visualiza);
}

TEST(PreImpNwRegras, DraftTextLinesAreCleaned) {
  EXPECT_EQ(preimp::AjustaLinhaTexto(QStringLiteral("São Paulo/SP")), QStringLiteral("Sao Paulo SP"));
  // Lower-case w and p each become one blank, so the line keeps its length and its columns stay
  // aligned. The capital P of PAGINA is kept.
  EXPECT_EQ(preimp::AjustaLinhaTexto(QStringLiteral("PAGINA w 10 p 2")), QStringLiteral("PAGINA   10   2"));
  // A line with nothing left after cleaning gives nullopt, which callers can tell apart from an
  // empty text.
  EXPECT_EQ(preimp::AjustaLinhaTexto(QStringLiteral("   ")), std::nullopt);
  EXPECT_EQ(preimp::AjustaLinhaTexto(QStringLiteral("|||")), std::nullopt);
}

TEST(PrGenRegras, TextColumnFormatsFollowTheColumnsTables) {
  using prgen::Formato;
  const TDateTime natal = TextoParaData(QStringLiteral("25/12/2023"));
  // One case per row: column, the field's origin, the column's keyword, the text read and the text
  // expected. The same format is tried in different columns because the column decides which of
  // the two sources counts.
  struct Caso {
    int coluna;
    const char* origem;
    const char* chave;
    const char* texto;
    const char* esperado;
    // Centring goes with dates and times, but not in each column: column 4 formats the date and
    // leaves it uncentred.
    bool centraliza;
  } casos[] = {
      {1, "", "dd/mm/yy hh:mm", "25/12/2023 14:30:00", "25/12/23 14:30", true},
      {1, "", "DD/MM/AA", "25/12/2023", "25/12/23", true},
      {2, "DD/MM/AA", "", "25/12/2023", "25/12/23", true},
      {8, "", "DD/MM/AA", "25/12/2023", "25/12/23", true},
      {10, "", "DD/MM/AA", "25/12/2023", "25/12/23", true},
      {4, "", "DD/MM/AA", "25/12/2023", "25/12/23", false},
      {5, "DD/MM/AA", "", "25/12/2023", "25/12/2023", false},  // columns 4 and 5 read the keyword only
      {12, "", "DD/MM/AA", "25/12/2023", "25/12/2023", false},
      {3, "", "DD/MM/AA", "25/12/2023", "25/12/2023", false},  // no date format in column 3
      {1, "", "#,##0.00", "1234,5", "1.234,50", false},
      {1, "#,##0.000", "", "1234,5", "1.234,500", false},
      // A text that is no number prints as it stands; an empty one is 0.
      {1, "", "#,##0.00", "12.5", "12.5", false},
      {1, "#,##0.000", "", "abc", "abc", false},
      {1, "", "#,##0.00", "", "0,00", false},
      {3, "hh:mm", "", "08:15:00", "08:15", true},
      {6, "", "#,##0.00", "1234,5", "1234,5", false},  // not a text column
  };
  for (const auto& c : casos) {
    const auto f = prgen::FormatoGenerico01(c.coluna, QString::fromUtf8(c.origem), QString::fromUtf8(c.chave));
    // Two steps: the column and its two sources choose a format, then the format is applied to the
    // text. In column 1 "#,##0.00" turns "1234,5" into "1.234,50", but "12.5" stays as it is
    // because the point is not read as a decimal mark.
    const auto t = prgen::AplicaFormato(f, QString::fromUtf8(c.texto), natal);
    EXPECT_EQ(t.texto, QString::fromUtf8(c.esperado)) << c.coluna << " " << c.chave << c.origem;
    EXPECT_EQ(t.centraliza, c.centraliza) << c.coluna << " " << c.chave << c.origem;
  }
  // The landscape form: no three-decimal format, dates not centred.
  EXPECT_EQ(prgen::FormatoGenerico05(2, QString(), QStringLiteral("#,##0.000")), Formato::Simples);
  EXPECT_EQ(prgen::FormatoGenerico05(2, QStringLiteral("DD/MM/AA"), QString()), Formato::DY);
  // Column 4 ignores the origin that column 2 accepts just above, so the same mask leaves the text
  // plain.
  EXPECT_EQ(prgen::FormatoGenerico05(4, QStringLiteral("DD/MM/AA"), QString()), Formato::Simples);
  // In this form column 12 takes a date from the keyword; in the portrait form the same column and
  // keyword leave the date unchanged.
  EXPECT_EQ(prgen::FormatoGenerico05(12, QString(), QStringLiteral("DD/MM/AA")), Formato::D4);
}

TEST(PrGenRegras, StripesAlternateFromTheFlag) {
  // The flag is passed by reference: each call returns the colour for the current value and then
  // flips it.
  bool alterna = false;
  EXPECT_EQ(prgen::CorDaListra(alterna), clWhite);
  EXPECT_EQ(prgen::CorDaListra(alterna), prgen::CorListraAmarela);
  EXPECT_EQ(prgen::CorDaListra(alterna), clWhite);
  // Three calls leave the flag on, so a fourth row would be yellow. A report that starts with this
  // flag goes on from there.
  EXPECT_TRUE(alterna);
}

TEST(ShowMemoRegras, PrinterLabelAndPrintPathByKind) {
  // The type is shown with each word capitalised, whatever the case it was stored in.
  EXPECT_EQ(showmemo::RotuloImpressora(QStringLiteral("BOBINA 12 CM"), QString()),
            QStringLiteral(" Tipo de impressora = Bobina 12 Cm"));
  EXPECT_EQ(showmemo::RotuloImpressora(QString(), QString()),
            QStringLiteral(" Não definido impressora sistema assumirá genérica"));
  // A model file in the second argument changes the start of the label, while the type is still
  // shown.
  EXPECT_EQ(showmemo::RotuloImpressora(QStringLiteral("laser"), QStringLiteral("caixa.fr3")),
            QStringLiteral(" Fast impressora = Laser"));
  using showmemo::Caminho;
  // The name is matched in either case, and the maker alone does not decide: two printers of the
  // same make take different paths. An empty type goes the raw way.
  for (auto [tipo, caminho] : {std::pair{"BOBINA 12", Caminho::Driver},
                               {"epson tm-t20", Caminho::Driver},
                               {"PROCOMP", Caminho::Driver},
                               {"EPSON LX-300", Caminho::Bruto},
                               {"", Caminho::Bruto}})
    EXPECT_EQ(showmemo::CaminhoImpressao(QString::fromLatin1(tipo)), caminho) << tipo;
  // The text goes inside an SQL literal, so the quote and the backslash are both doubled. The C++
  // source doubles backslashes again: the input holds one and the result two.
  EXPECT_EQ(showmemo::SqlTextoModelo(QStringLiteral("D'Ávila\\")), QStringLiteral("select ('D''Ávila\\\\') forma"));
}

}  // namespace
