/*
 * Checks the NFe model's defaults, its version text and the lists that own their items, without
 * generating a document. Each test builds its own objects, so no state passes between them. Items
 * are created by a list's New or Add and filled through the returned pointer, which must not be
 * used after Clear.
 */
#include <gtest/gtest.h>

#include "fiscal/pcnNFe.h"
#include "fiscal/tests/KvTesteQString.h"

namespace {

TEST(NFeModelo, NewDocumentHasTheLayoutDefaults) {
  TNFe nfe;
  EXPECT_DOUBLE_EQ(nfe.infNFe.GetVersao(), 2);
  EXPECT_EQ(nfe.infNFe.VersaoStr(), QStringLiteral("versao=\"2.00\""));
  for (const TenderEmit* e : {&nfe.emit.enderEmit, &nfe.dest.enderDest}) {
    EXPECT_EQ(e->cPais, 1058);
    EXPECT_EQ(e->xPais, QStringLiteral("BRASIL"));
  }
  EXPECT_EQ(CRTToStr(nfe.emit.CRT), QStringLiteral("3"));
  EXPECT_EQ(IndIEDestToStr(nfe.dest.indIEDest), QStringLiteral("1"));
  EXPECT_EQ(nfe.pag.vTroco, 0);
  // Fields with no default convert to empty text, unlike CRT or indTot, which start at a real
  // code.
  EXPECT_EQ(IndIntermedToStr(nfe.ide.indIntermed), QString());

  TDetCollectionItem* item = nfe.det.New();
  EXPECT_EQ(IndEscalaToStr(item->prod.indEscala), QString());
  EXPECT_EQ(IndTotToStr(item->prod.indTot), QStringLiteral("1"));
  EXPECT_EQ(ISSQNcSitTribToStr(item->imposto.ISSQN.cSitTrib), QString());
  TpagCollectionItem* pag = nfe.pag.New();
  EXPECT_EQ(IndpagToStr(pag->indPag), QString());
  EXPECT_EQ(BandeiraCartaoToStr(pag->tBand), QString());
  EXPECT_EQ(int(pag->tBand), 255);
}

TEST(NFeModelo, VersionTextAndValue) {
  TInfNFe inf;
  // Zero and negative values fall back to 2.00, and 3.1 is padded to two decimals in the text.
  for (const auto& [versao, texto, valor] :
       {std::tuple{4.0, "versao=\"4.00\"", 4.0}, std::tuple{3.1, "versao=\"3.10\"", 3.1},
        std::tuple{-1.0, "versao=\"2.00\"", 2.0}, std::tuple{0.0, "versao=\"2.00\"", 2.0}}) {
    inf.versao = versao;
    EXPECT_EQ(inf.VersaoStr(), QString::fromLatin1(texto));
    EXPECT_DOUBLE_EQ(inf.GetVersao(), valor);
  }
}

TEST(NFeModelo, ListsCreateReturnAndFreeTheirItems) {
  TNFe nfe;
  TDetCollectionItem* primeiro = nfe.det.New();
  EXPECT_EQ(nfe.det.GetItem(0), primeiro);
  TDetCollectionItem* segundo = nfe.det.Add();
  EXPECT_EQ(nfe.det.GetItem(1), segundo);
  EXPECT_THROW(nfe.det.GetItem(2), EKvListError);
  // Gives the item nested lists of its own, so that Clear has a whole tree to free.
  primeiro->prod.DI.New()->adi.New();
  nfe.det.Clear();
  EXPECT_EQ(nfe.det.Count(), 0);

  // Currency keeps four decimal places.
  TProd p;
  p.vProd = 10.123456;
  // The value is rounded at the fourth place; cutting it there would give 10.1234.
  EXPECT_DOUBLE_EQ(double(p.vProd), 10.1235);
  p.SetCFOP(QStringLiteral("5.102"));
  EXPECT_EQ(p.CFOP, QStringLiteral("5.102"));
}

}  // namespace
