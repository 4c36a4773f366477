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
  // The refusal is reported by the window's error handler, the window still open.
  kvtef::ExecutarTefAdministrativo();
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u) << p.roteiro.textos().join('\n').toStdString();
  EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(
      QStringLiteral(", aconteceu um erro inesperado: \r\nEvento OnObtemCampo não atribuido")))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("TEF"))).entryList({QStringLiteral("Kv_*")}).isEmpty());
}

}  // namespace
}  // namespace kvtest
