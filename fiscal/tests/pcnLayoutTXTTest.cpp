/*
 * Checks the TXT templates kept for four NFe versions, and the capture that fills them while a
 * document is generated. The first test takes each layout both as one text and as a list of lines,
 * then looks at single templates. The second hands a generator the 4.00 lines, writes a few groups
 * and fields, finalizes, and reads back the captured lines.
 */
#include <gtest/gtest.h>

#include "fiscal/dfeGerador.h"
#include "fiscal/pcnLayoutTXT.h"
#include "fiscal/tests/KvTesteQString.h"

TEST(LayoutTXT, TemplatesPorVersao) {
  struct Caso {
    const char* versao;
    int templates;
  };
  for (const Caso& c : {Caso{"1.10", 87}, Caso{"2.00", 105}, Caso{"3.10", 118}, Caso{"4.00", 130}}) {
    const QString texto = LayoutTXTNFe(c.versao);
    EXPECT_EQ(texto.count("\n\r"), c.templates) << c.versao;
    EXPECT_EQ(texto, texto.toUpper()) << c.versao;
    const QStringList linhas = LinhasLayoutTXTNFe(c.versao);
    EXPECT_EQ(linhas.size(), 2 * c.templates) << c.versao;  // each template followed by an empty line
    for (int i = 1; i < linhas.size(); i += 2) EXPECT_TRUE(linhas[i].isEmpty());
  }
  // A version outside the four gives an empty layout; it does not fall back to the nearest one.
  EXPECT_EQ(LayoutTXTNFe("4.01"), "");
  EXPECT_TRUE(LinhasLayoutTXTNFe("").isEmpty());

  const QStringList v4 = LinhasLayoutTXTNFe("4.00");
  EXPECT_EQ(v4.first(), "<B>NOTA FISCAL|1");
  EXPECT_TRUE(v4.contains("<B01>     A|4.00|^ID^"));
  EXPECT_TRUE(LinhasLayoutTXTNFe("2.00").contains("<B01>NOTA FISCAL|1"));
  const QChar m(0xA8);
  EXPECT_TRUE(
      v4.contains(QStringLiteral("<B01>     B|CUF%1|CNF%1|NATOP%1|MOD%1|SERIE%1|NNF%1|DHEMI%1|DHSAIENT%1|TPNF%1|"
                                 "IDDEST%1|CMUNFG%1|TPIMP%1|TPEMIS%1|CDV%1|TPAMB%1|FINNFE%1|INDFINAL%1|INDPRES%1|"
                                 "PROCEMI%1|VERPROC%1|DHCONT%1|XJUST%1")
                      .arg(m)));
  int zb = 0;
  // ZB comes either after padding or right after the tag's bracket, so both spellings are counted.
  for (const QString& l : v4)
    if (l.contains(" ZB|") || l.contains(">ZB|")) ++zb;
  EXPECT_EQ(zb, 2);
  int maisCampos = 0;
  for (const QString& l : v4) maisCampos = qMax(maisCampos, static_cast<int>(l.count(m)));
  // The B template above holds 22 marks, so a different template is the longest.
  EXPECT_EQ(maisCampos, 24);
}

TEST(LayoutTXT, CapturaComOLayoutDaVersao) {
  TGerador g;
  g.LayoutArquivoTXT = LinhasLayoutTXTNFe("4.00");
  g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe35\"", "A01");
  g.wGrupo("ide", "B01");
  g.wCampo(fcInteiro, "B02", "cUF", 2, 2, 1, 35);
  g.wCampo(fcTexto, "B04", "natOp", 1, 60, 1, "VENDA");
  g.wGrupo("/ide");
  g.wGrupo("emit", "C01");
  g.wCampoCNPJCPF("C02", "C02a", "11222333000181");
  g.wCampo(fcTexto, "C03", "xNome", 1, 60, 1, "Loja");
  g.wGrupo("/emit");
  g.wGrupo("/infNFe");
  g.gtFinalizarTXT("NFe35");
  const QStringList linhas = KvDividirLinhas(g.ArquivoFormatoTXT);
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_EQ(linhas[0], "A|4.00|NFe35");
  // cNF was not written, so its place stays empty between 35 and VENDA.
  EXPECT_TRUE(linhas[1].startsWith("B|35||VENDA|"));
  EXPECT_EQ(linhas[2], "C|Loja||||||");
  // The CNPJ was written before xNome, yet its line comes after C's.
  EXPECT_EQ(linhas[3], "C02|11222333000181");
}
