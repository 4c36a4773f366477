/*
 * Checks the XML and pipe-delimited text that TGerador writes, along with the alerts it collects.
 * A test sets Opcoes, makes wCampo, wGrupo or wCampoCNPJCPF calls and compares the public buffers
 * with exact text. Output, alerts and options all persist in the object between calls, so a test
 * clears the buffers before a new step and the order of option changes matters. An alert does not
 * stop the field from being written, which is why text and alert list are checked separately.
 */
#include <gtest/gtest.h>

#include "fiscal/dfeGerador.h"
#include "fiscal/tests/KvTesteQString.h"
#include "platform/KvFiscalUtil.h"

#include <limits>

namespace {
// Opens the NF-e frame the way the NF-e writer does, so alert paths start at the group.
void abreNFe(TGerador& g, bool identar = true) {
  // Group openings that begin with one of these entries stay out of TagNivel. NFe and infNFe are
  // opened below, yet the path in an alert raised afterwards is just "<ide>".
  g.TagsForaDoNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
  g.wGrupo(QStringLiteral("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString(), identar);
  g.wGrupo(QStringLiteral("infNFe versao=\"4.00\" Id=\"NFe1\""), QStringLiteral("A01"), identar);
  g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"), identar);
}
}  // namespace

TEST(Gerador, OcorrenciaEValoresVazios) {
  TGerador g;
  // The arguments after the tag name are minimum size, maximum size and occurrence. Occurrence 0
  // makes the field optional, and a zero number, amount or time then counts as empty: no tag and
  // no alert, even where the minimum is 8.
  g.wCampo(fcInteiro, "X1", "nInt", 0, 5, 0, 0);
  g.wCampo(fcDecimal2, "X2", "vDec", 1, 15, 0, 0.0);
  g.wCampo(fcHora, "X3", "hSai", 8, 8, 0, 0.0);
  EXPECT_EQ(g.ArquivoFormatoXML, "");
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

  // With occurrence 1 a zero is a real value. The minimum size pads integers on the left, so 0
  // with minimum 3 becomes 000.
  g.wCampo(fcInteiro, "X1", "nInt", 3, 5, 1, 0);
  g.wCampo(fcDecimal2, "X2", "vDec", 1, 15, 1, 0.0);
  // 12345678901 is above 2147483647, so this value shows that fcInteiro64 does not pass through a
  // 32-bit integer.
  g.wCampo(fcInteiro64, "X4", "n64", 1, 20, 1, qint64(12345678901LL));
  EXPECT_EQ(g.ArquivoFormatoXML, "<nInt>000</nInt><vDec>0.00</vDec><n64>12345678901</n64>");
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

  // Negative occurrence: nothing at all, even for an invalid value.
  g.ArquivoFormatoXML.clear();
  g.wCampo(fcDigitos, "X5", "cDig", 1, 2, -1, "ABC");
  EXPECT_EQ(g.ArquivoFormatoXML, "");
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
}

TEST(Gerador, ObrigatorioVazioETamanhos) {
  TGerador g;
  // The minimum of 1 causes the alert; the occurrence of 1 causes the empty tag. The call with
  // xFant below has minimum 0 and therefore writes its empty tag without an alert.
  g.wCampo(fcTexto, "C03", "xNome", 1, 60, 1, "", "Razão Social");
  EXPECT_EQ(g.ArquivoFormatoXML, "<xNome/>");
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_EQ(g.ListaDeAlertas[0], "TAG: ID:C03/xNome(Razão Social) - Nenhum valor informado.");

  g.Opcoes.TagVaziaNoFormatoResumido = false;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  // Two blanks count as no value. With the short form switched off, an empty element is written as
  // a start and end pair.
  g.wCampo(fcTexto, "C04", "xFant", 0, 60, 1, "  ");
  EXPECT_EQ(g.ArquivoFormatoXML, "<xFant></xFant>");
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

  g.ArquivoFormatoXML.clear();
  const QString longo(61, QLatin1Char('a'));
  // A text one character over the limit is neither cut nor dropped: it is written whole and the
  // alert quotes it.
  g.wCampo(fcTexto, "C03", "xNome", 2, 60, 1, longo, "Razão Social");
  EXPECT_EQ(g.ArquivoFormatoXML, "<xNome>" + longo + "</xNome>");
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_EQ(g.ListaDeAlertas[0],
            "TAG: ID:C03/xNome(Razão Social) - Tamanho maior que o máximo permitido [" + longo + "].");

  g.ListaDeAlertas.clear();
  g.wCampo(fcTexto, "C05", "UF", 2, 2, 1, "S");
  // value(0) gives an empty string when the list is empty, so a missing alert shows up as a failed
  // comparison and not as an index out of range.
  EXPECT_EQ(g.ListaDeAlertas.value(0), "TAG: ID:C05/UF() - Tamanho menor que o mínimo permitido [S].");

  g.ListaDeAlertas.clear();
  g.ArquivoFormatoXML.clear();
  // One value can break two rules. The letter gives the content alert, then three characters
  // against a minimum of eight give the size alert, in that order.
  g.wCampo(fcDigitos, "C06", "CEP", 8, 8, 1, "12A", "CEP");
  EXPECT_EQ(g.ArquivoFormatoXML, "<CEP>12A</CEP>");
  ASSERT_EQ(g.ListaDeAlertas.size(), 2);
  EXPECT_TRUE(g.ListaDeAlertas[0].endsWith("- Conteúdo inválido."));
  EXPECT_TRUE(g.ListaDeAlertas[1].contains("Tamanho menor que o mínimo permitido [12A]"));
}

TEST(Gerador, Decimais) {
  TGerador g;
  struct Caso {
    double valor;
    int tipo;
    const char* escrito;
  };
  // Halves round away from zero on the decimal digits, not on the stored binary value: 2.675 is
  // held as slightly less than 2.675, yet must give 2.68, and -1.005 gives -1.01. A negative that
  // rounds to zero, such as -0.0004 with three places, loses its sign.
  for (const Caso& c :
       {Caso{1234.5, fcDecimal2, "1234.50"}, Caso{2.675, fcDecimal2, "2.68"}, Caso{1.005, fcDecimal2, "1.01"},
        Caso{-1.005, fcDecimal2, "-1.01"}, Caso{0.0005, fcDecimal3, "0.001"}, Caso{-0.0004, fcDecimal3, "0.000"},
        Caso{99.99999, fcDecimal4, "100.0000"}, Caso{1.23456789, fcDecimal10, "1.2345678900"},
        Caso{12.3456785, fcDecimal6, "12.345679"}, Caso{0.1, fcDecimal8, "0.10000000"}}) {
    g.ArquivoFormatoXML.clear();
    g.wCampo(static_cast<TdfeFormatoCampo>(c.tipo), "W", "v", 1, 20, 1, c.valor);
    EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<v>%1</v>").arg(c.escrito)) << c.valor;
  }
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

  // The size limits count the decimal character: max 15 admits 13 integer digits.
  g.wCampo(fcDecimal2, "W07", "vProd", 1, 15, 1, 1234567890123.0);
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
  g.wCampo(fcDecimal2, "W07", "vProd", 1, 15, 1, 12345678901234.0);
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_TRUE(g.ListaDeAlertas[0].contains("Tamanho maior que o máximo permitido [12345678901234]"));

  g.ArquivoFormatoXML.clear();
  // Decimals are left out only when they are all zero: 1234.0 becomes 1234, while 1234.5 keeps
  // both places as 1234.50.
  g.Opcoes.SuprimirDecimais = true;
  g.wCampo(fcDecimal2, "W", "a", 1, 15, 1, 1234.0);
  g.wCampo(fcDecimal2, "W", "b", 1, 15, 1, 1234.5);
  EXPECT_EQ(g.ArquivoFormatoXML, "<a>1234</a><b>1234.50</b>");
  g.Opcoes.SuprimirDecimais = false;
  g.Opcoes.DecimalChar = QLatin1Char(',');
  g.ArquivoFormatoXML.clear();
  g.wCampo(fcDecimal2, "W", "c", 1, 15, 1, 1234.5);
  // An amount may also come as text. It is read with a point and written with the configured
  // character, so 7.25 becomes 7,25. Text that is no number gives the fixed text 0.00, whatever
  // the field's places or separator.
  g.wCampo(fcDecimal2, "W", "d", 1, 15, 1, QStringLiteral("7.25"));
  g.wCampo(fcDecimal3, "W", "e", 1, 15, 1, QStringLiteral("xyz"));
  EXPECT_EQ(g.ArquivoFormatoXML, "<c>1234,50</c><d>7,25</d><e>0.00</e>");
}

TEST(Gerador, DatasEHoras) {
  TGerador g;
  // One moment feeds every date and time format. Minimum and maximum equal the exact length of
  // each format, so the empty alert list also confirms the lengths.
  const TDateTime dt = kvfiscal::CodificarDataHora(2020, 5, 10, 8, 30, 15);
  g.wCampo(fcData, "", "d", 10, 10, 1, dt);
  g.wCampo(fcDataHora, "", "dh", 19, 19, 1, dt);
  g.wCampo(fcHora, "", "h", 8, 8, 1, dt);
  g.wCampo(fcDataCompacta, "", "dc", 8, 8, 1, dt);
  g.wCampo(fcHoraCompacta, "", "hc", 6, 6, 1, dt);
  g.wCampo(fcDataBarras, "", "db", 10, 10, 1, dt);
  g.wCampo(fcDataHoraCompacta, "", "dhc", 14, 14, 1, dt);
  g.wCampo(fcBooleano, "", "b", 4, 5, 1, true);
  EXPECT_EQ(g.ArquivoFormatoXML,
            "<d>2020-05-10</d><dh>2020-05-10T08:30:15</dh><h>08:30:15</h><dc>20200510</dc><hc>083015</hc>"
            "<db>10/05/2020</db><dhc>20200510083015</dhc><b>true</b>");
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

  g.ArquivoFormatoXML.clear();
  g.wCampo(fcData, "B09", "dEmi", 10, 10, 1, 0.75, "Data");  // time only: the date is empty
  // Optional and zero, so nothing is written; the single alert counted below belongs to dEmi.
  g.wCampo(fcDataHora, "B10", "dhSaiEnt", 19, 19, 0, 0.0);
  EXPECT_EQ(g.ArquivoFormatoXML, "<dEmi/>");
  EXPECT_EQ(g.ListaDeAlertas.size(), 1);
  // Text that cannot be read as a date raises an exception, unlike the other invalid values here,
  // which end up as alerts.
  EXPECT_THROW(g.wCampo(fcData, "", "d", 10, 10, 1, QStringLiteral("ontem")), EConvertError);
}

TEST(Gerador, EscapeEQuebrasDeLinha) {
  TGerador g;
  // Accent removal and blank removal are on by default: the ends are trimmed, double blanks become
  // one, "ã" becomes "a", and markup characters are escaped.
  g.wCampo(fcTexto, "", "xNome", 1, 60, 1, "  Pão  &  Cia <Ltda>  ");
  // The final false switches off the text treatment for this field, so both the accent and the
  // bare ampersand pass through.
  g.wCampo(fcTexto, "", "xCpl", 1, 60, 1, "Pão & Cia", "", false);
  g.Opcoes.QuebraLinha = QStringLiteral(";");
  // A CR LF pair counts as one break and gives one ";", just as a lone LF does.
  g.wCampo(fcTexto, "", "infCpl", 1, 60, 1, "linha 1\r\nlinha 2\nlinha 3");
  g.Opcoes.RetirarAcentos = false;
  g.Opcoes.RetirarEspacos = false;
  // With both removals off, accents and double blanks stay, but escaping still applies and the
  // apostrophe becomes &#39;.
  g.wCampo(fcTexto, "", "xObs", 1, 60, 1, "Ação  'x'");
  EXPECT_EQ(g.ArquivoFormatoXML,
            "<xNome>Pao &amp; Cia &lt;Ltda&gt;</xNome><xCpl>Pão & Cia</xCpl><infCpl>linha 1;linha 2;linha 3</infCpl>"
            "<xObs>Ação  &#39;x&#39;</xObs>");
}

TEST(Gerador, AlertaComCaminhoDoGrupo) {
  TGerador g;
  abreNFe(g, false);
  // Ten digits against a maximum of nine. The path of open groups stands between "TAG:" and "ID:",
  // a place that is empty when no group is open.
  g.wCampo(fcInteiro, "B08", "nNF", 1, 9, 1, 1234567890, "Número do Documento Fiscal");
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_EQ(g.ListaDeAlertas[0],
            "TAG:<ide> ID:B08/nNF(Número do Documento Fiscal) - Tamanho maior que o máximo permitido [1234567890].");
  g.wGrupo("/ide");
  g.wGrupo("det nItem=\"1\"", "H01", false);
  g.wGrupo("prod", "I01", false);
  // TagNivel keeps the attributes of a group, yet "/det" below removes the entry by its name
  // alone.
  EXPECT_EQ(g.TagNivel, "<det nItem=\"1\"><prod>");
  g.wGrupo("/prod");
  g.wGrupo("/det");
  EXPECT_EQ(g.TagNivel, "");
  // An alert whose message is blank is not added, so the count stays at one.
  g.wAlerta("X", "t", "d", "  ");
  EXPECT_EQ(g.ListaDeAlertas.size(), 1);
}

TEST(Gerador, SomenteValidar) {
  TGerador g;
  // In this mode the checks run and alerts are collected, but no XML is produced.
  g.Opcoes.SomenteValidar = true;
  g.wCampo(fcTexto, "C03", "xNome", 1, 60, 1, "");
  EXPECT_EQ(g.ArquivoFormatoXML, "");
  EXPECT_EQ(g.ListaDeAlertas.size(), 1);
}

TEST(Gerador, CNPJeCPF) {
  TGerador g;
  // Punctuation is removed first, and the digit count then picks the tag: 11 digits give CPF, 14
  // give CNPJ. The alert list further down has a single entry, so these three valid numbers raise
  // none.
  g.wCampoCNPJCPF("C02", "C02a", "529.982.247-25");
  g.wCampoCNPJCPF("C02", "C02a", "52998224725");
  g.wCampoCNPJCPF("C02", "C02a", "11.222.333/0001-81");
  // The last two arguments are mandatory and zero-fill. "123" is filled to the 11 digits of a CPF.
  g.wCampoCNPJCPF("E02", "E03", "123", true, true);  // zero-filled CPF, invalid
  EXPECT_EQ(g.ArquivoFormatoXML,
            "<CPF>52998224725</CPF><CPF>52998224725</CPF><CNPJ>11222333000181</CNPJ><CPF>00000000123</CPF>");
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_EQ(g.ListaDeAlertas[0], "TAG: ID:E03/CPF(CPF) - Conteúdo inválido.");

  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  // Twelve digits are too many for a CPF, so the tag is CNPJ, and without zero-fill they stay
  // twelve. Two alerts follow: one for the CNPJ itself and one under the joined IDs of both
  // fields.
  g.wCampoCNPJCPF("E02", "E03", "123456789012", true, false);
  EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>123456789012</CNPJ>");
  ASSERT_EQ(g.ListaDeAlertas.size(), 2);
  EXPECT_EQ(g.ListaDeAlertas[0], "TAG: ID:E02/CNPJ(CNPJ) - Conteúdo inválido.");
  EXPECT_EQ(g.ListaDeAlertas[1], "TAG: ID:E02-E03/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido.");

  // Empty and optional: nothing; empty and mandatory with zero-fill: fourteen zeros.
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  g.wCampoCNPJCPF("E02", "E03", "", false);
  EXPECT_EQ(g.ArquivoFormatoXML, "");
  // The call leaves out the zero-fill argument, so the result also shows that filling is the
  // default.
  g.wCampoCNPJCPF("E02", "E03", "", true);
  EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>00000000000000</CNPJ>");
  EXPECT_EQ(g.ListaDeAlertas.size(), 1);

  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  // The country code decides whether the number is used. With 1058 it is checked and written; with
  // 1600, further below, even "qualquer" gives an empty tag and no alert.
  g.wCampoCNPJPais("E02", "", 1058, true);
  EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ/>");
  EXPECT_EQ(g.ListaDeAlertas.filter("Conteúdo inválido").size(), 2);
  EXPECT_EQ(g.ListaDeAlertas.filter("Nenhum valor informado").size(), 1);

  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  g.wCampoCNPJPais("E02", "11.222.333/0001-81", 1058, true);
  g.wCampoCNPJPais("E02", "qualquer", 1600, true);
  EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ><CNPJ/>");
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
}

TEST(Gerador, AtributoEmElementoVazioObrigatorio) {
  for (bool resumido : {true, false})
    for (bool identar : {true, false}) {
      TGerador g;
      g.Opcoes.TagVaziaNoFormatoResumido = resumido;
      g.Opcoes.IdentarXML = identar;
      // The attribute text comes with blanks at both ends and must end up after exactly one space,
      // in both empty forms. With indentation on, a line break follows the element, but no leading
      // blanks since no group is open.
      g.wCampo(fcTexto, "", "x", 0, 10, 1, "", "", true, " a=\"1\" ");
      const QString esperado = resumido ? "<x a=\"1\"/>" : "<x a=\"1\"></x>";
      EXPECT_EQ(g.ArquivoFormatoXML, esperado + (identar ? "\r\n" : "")) << resumido << identar;
    }
}

TEST(Gerador, Identacao) {
  TGerador g;
  g.Opcoes.IdentarXML = true;
  abreNFe(g);
  g.wCampo(fcInteiro, "B08", "nNF", 1, 9, 1, 12);
  g.wGrupo("/ide");
  // Each open group adds three blanks. NFe stands at 0, infNFe at 3, ide at 6 and nNF at 9;
  // closing ide steps back before writing, so its end tag lines up at 6.
  EXPECT_TRUE(g.ArquivoFormatoXML.endsWith("\r\n         <nNF>12</nNF>\r\n      </ide>\r\n"));
  EXPECT_TRUE(g.ArquivoFormatoXML.startsWith("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n   <infNFe"));

  TGerador semIdentar;
  // abreNFe asks for indentation here too, but the option is off by default and the argument alone
  // has no effect.
  abreNFe(semIdentar);
  semIdentar.wCampo(fcInteiro, "B08", "nNF", 1, 9, 1, 12);
  semIdentar.wGrupo("/ide");
  EXPECT_EQ(
      semIdentar.ArquivoFormatoXML,
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe1\"><ide><nNF>12</nNF></ide>");
  // Raw text is appended as it is, without escaping the ampersand.
  semIdentar.wTextoBruto("<x>&</x>");
  EXPECT_TRUE(semIdentar.ArquivoFormatoXML.endsWith("<x>&</x>"));
}

TEST(Gerador, CapturaTXT) {
  // In the layout this character follows each field name whose value is to be filled in.
  const QChar m(0xA8);
  TGerador g;
  // A layout line is found by the group ID in angle brackets. Names match in any letter case, so
  // cUF fills CUF, and values may come from group attributes, as versao and nItem do. The ^ID^
  // mark takes the argument of gtFinalizarTXT.
  g.LayoutArquivoTXT << QStringLiteral("<A01>A|VERSAO%1|^ID^").arg(m) << QString()
                     << QStringLiteral("<B01>      B|CUF%1|NNF%1|XNOME%1").arg(m) << QString()
                     << QStringLiteral("<H01>      H|NITEM%1|INFADPROD%1").arg(m) << QString()
                     << QStringLiteral("<C02A>  C02A|CPF%1").arg(m) << QString()
                     << QStringLiteral("<Z01>      Z|INFCPL%1").arg(m);
  g.wGrupo("infNFe versao=\"4.00\"", "A01");
  g.wGrupo("ide", "B01");
  g.wCampo(fcInteiro, "", "cUF", 2, 2, 1, 35);
  g.wCampo(fcInteiro, "", "nNF", 1, 9, 1, 7);
  g.wGrupo("/ide");
  // The group opens twice and gives two H lines. The first has no infAdProd, but nItem is filled,
  // so the line stays and ends with an empty field.
  for (int item = 1; item <= 2; ++item) {
    g.wGrupo(QStringLiteral("det nItem=\"%1\"").arg(item), "H01");
    g.wCampo(fcTexto, "", "infAdProd", 1, 10, 0, item == 2 ? "obs" : "");
    g.wGrupo("/det");
  }
  g.wGrupo("dest", "C02a");
  g.wCampo(fcTexto, "", "CPF", 1, 11, 1, "52998224725");
  g.wGrupo("/dest");
  g.wGrupo("infAdic", "Z01");  // opened, nothing filled: dropped
  g.wGrupo("/infAdic");
  g.gtFinalizarTXT("NFe123");
  // XNOME was never written and leaves an empty place after 7. The C02a line takes its letter case
  // from the ID, where the layout has C02A. Lines end in CR LF.
  EXPECT_EQ(g.ArquivoFormatoTXT, "A|4.00|NFe123\r\nB|35|7|\r\nH|1|\r\nH|2|obs\r\nC02a|52998224725\r\n");
  // infNFe was never closed, yet no level is left once the text is finished.
  EXPECT_EQ(g.IDNivel, "");

  // Without a layout no text is produced and the current ID stays, turned to capitals.
  TGerador semLayout;
  semLayout.wGrupo("ide", "b01");
  semLayout.wCampo(fcInteiro, "", "cUF", 2, 2, 1, 35);
  semLayout.gtFinalizarTXT("x");
  EXPECT_EQ(semLayout.ArquivoFormatoTXT, "");
  EXPECT_EQ(semLayout.IDNivel, "B01");
}

// Values at the ends of the range: carries into a new integer digit, numbers beyond the
// 15 significant digits kept, values that round to zero (written without a sign), values
// that are no number.
TEST(Gerador, DecimaisNosExtremos) {
  // Two rows worth tracing: 9.995 carries through both nines to 10.00, and 123456789012345678
  // keeps 15 digits, 123456789012346, with zeros filling the remaining three places.
  const struct {
    double valor;
    int casas;
    const char* escrito;
  } casos[] = {
      {9.995, 2, "10.00"},
      {0.996, 2, "1.00"},
      {-999.9999, 3, "-1000.000"},
      {1e20, 2, "100000000000000000000.00"},
      {123456789012345678.0, 0, "123456789012346000"},
      {1e-300, 2, "0.00"},
      {-1e-300, 2, "0.00"},
      {-0.0, 4, "0.0000"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
      {-std::numeric_limits<double>::infinity(), 2, "0.00"},
      {5e-324, 10, "0.0000000000"},
      {0.00000000005, 10, "0.0000000001"},
  };
  for (const auto& c : casos) EXPECT_EQ(KvFormatarDecimal(c.valor, c.casas), c.escrito) << c.valor;
  EXPECT_EQ(KvFormatarDecimal(1234.5, 2, QLatin1Char(',')), "1234,50");
}
