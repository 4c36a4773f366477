// The till's TEF window with PayGo Web configured: the window sets none of the
// client's four dialogue events, so the start stops naming the first one missing.
#include <gtest/gtest.h>

#include "pos/tests/PagamentoTeste.h"
#include "tef/KvTEFDPayGoWebAPI.h"
#include "tef/gui/FrmTefNaoFiscal.h"

namespace kvtest {
namespace {

class TefPayGoWebCaixaTest : public PagamentoTeste {
protected:
  QTemporaryDir pasta;
  GuardaGlobal g1{PastaPrograma};
  void SetUp() override {
    PagamentoTeste::SetUp();
    PastaPrograma = pasta.path();
    TipoTef = QStringLiteral("PayGoWeb");
  }
};

TEST_F(TefPayGoWebCaixaTest, AJanelaDoCaixaNaoAtribuiOsEventosDoPayGoWeb) {
  try {
    kvtef::ExecutarTefAdministrativo();
    FAIL() << "PayGo Web iniciou sem os eventos do diálogo";
  } catch (const EKvTEFPayGoWeb& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Evento OnObtemCampo não atribuido"));
  }
  EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("TEF"))).entryList({QStringLiteral("Kv_*")}).isEmpty());
}

}  // namespace
}  // namespace kvtest
