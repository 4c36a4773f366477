#pragma once
// The fixture of the lookup-table screen's listing tests: the listings installed
// as the program installs them, a file printer writing PDFs, and the steps that
// print and close a preview.
#include <QListWidget>
#include <memory>

#include "app/ListagemTabelas.h"
#include "reports/gui/PreImpNw.h"
#include "tables/TabListagemDados.h"
#include "tables/TabListagemRegras.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvImpressoraPdfTeste.h"

namespace kvtest {

class ListagemTabelasTest : public TabTela {
protected:
  void SetUp() override {
    TabTela::SetUp();
    pdf_ = std::make_unique<ImpressoraPdf>();
    InstalaListagemTabelas();
    limpa({"estoque", "kit", "kitprima"});
  }
  void TearDown() override {
    tablist::DefineImpressoraListagem({});
    tablist::DefineFormulariosListagem({});
    DefinePreviewDocumentoTabela({});
    pdf_.reset();
    TabTela::TearDown();
  }
  QStringList trabalhos() const { return pdf_->trabalhos(); }
  // The preview in front of the screen, printed and closed.
  static Acao imprimeEFecha() {
    return kv::teste::comoJanela<TPreImprimeNovo>([](TPreImprimeNovo* v) {
      EXPECT_TRUE(v->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), v) << "the preview takes the keys over the screen";
      v->ImprimirPreImpressao->click();
      v->SigaImpressao->click();
      v->BtSair->click();
    });
  }
  // A screen that is not modal has a preview that is not modal either, in front
  // of it: printed and closed.
  static void imprimePreviewAberto() {
    ASSERT_TRUE(PreImprimeNovo);
    EXPECT_TRUE(PreImprimeNovo->isVisible());
    PreImprimeNovo->ImprimirPreImpressao->click();
    PreImprimeNovo->SigaImpressao->click();
    PreImprimeNovo->BtSair->click();
  }
  std::unique_ptr<ImpressoraPdf> pdf_;
};

}  // namespace kvtest
