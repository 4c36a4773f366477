// The program's command line as the NFC-e screen reads it: the load's texts by
// position, the six amounts as numbers, and the mode of position 15.
#include <gtest/gtest.h>

#include "fiscal/nfce/NFCeLinhaComando.h"
#include "fiscal/tests/KvTesteQString.h"

namespace {

using namespace nfcetela;
using Modo = LinhaComandoNFCe::Modo;

TEST(NFCeLinhaComandoTest, TextosValoresEModo) {
  const QStringList venda{"kelvor", "000123", "LOJA", "VN-00000042/24", "5102", "D'AVILA; rm -rf", "1.234,56",
                          "10",     "",       "abc",  "-2,5",           "0,01", "ESTOQUE",         "codigo",
                          "",       "VENDA"};
  const LinhaComandoNFCe l = LeLinhaComando(venda);
  EXPECT_EQ(l.Acao, Modo::Venda);
  EXPECT_EQ(l.NotaFiscal(), "000123");
  EXPECT_EQ(l.Empresa(), "LOJA");
  EXPECT_EQ(l.Numero(), "VN-00000042/24");
  EXPECT_EQ(l.Natureza(), "5102");
  // Texts are kept as given: the load binds them as values.
  EXPECT_EQ(l.Cliente(), "D'AVILA; rm -rf");
  EXPECT_EQ(l.Texto[12], "ESTOQUE");
  EXPECT_EQ(l.Ordem(), "codigo");
  const std::array<double, 6> valores{1234.56, 10, 0, 0, -2.5, 0.01};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(l.Valor[i], valores[i]) << "position " << 6 + i;

  // Position 15 alone decides the mode; anything else, or a short line, is none.
  struct Caso {
    QStringList argumentos;
    Modo modo;
  };
  const QStringList quatorze{"kelvor", "", "LOJA", "VN-1", "", "", "", "", "", "", "", "", "", "codigo", ""};
  const Caso casos[] = {
      {quatorze + QStringList{"CANCELA"}, Modo::Cancela},
      {quatorze + QStringList{" VENDA "}, Modo::Venda},
      {quatorze + QStringList{"venda"}, Modo::Nenhum},
      {quatorze + QStringList{"IMPRIME"}, Modo::Nenhum},
      {quatorze, Modo::Nenhum},
      {{"kelvor", "VENDA"}, Modo::Nenhum},
      {{}, Modo::Nenhum},
  };
  for (const Caso& c : casos) {
    const LinhaComandoNFCe r = LeLinhaComando(c.argumentos);
    EXPECT_EQ(r.Acao, c.modo) << c.argumentos.join(u'|').toStdString();
    EXPECT_EQ(r.Numero(), c.argumentos.value(3));
    EXPECT_EQ(r.Texto[15], c.argumentos.value(15));
  }
}

}  // namespace
