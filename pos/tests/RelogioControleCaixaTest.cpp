// The clock of the till-control records: a cash in and a withdrawal made a
// minute apart, and one past midnight, each carry the server's date and time of
// the moment it is written.
#include <gtest/gtest.h>

#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralSaidaDinheiroCaixa.h"
#include "pos/tests/ControleCaixaTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class RelogioControleCaixaTest : public ControleCaixaTeste {
protected:
  void entrada(const QString& valor, const QString& finalidade) {
    p.roteiro.janela(comoJanela<TCaixaGeralEntradaDinheiro>([=](TCaixaGeralEntradaDinheiro* j) {
      j->ValorReceber->setText(valor);
      j->FormaReceber->setText(QStringLiteral("DINHEIRO"));
      j->FinalidadeReceber->setText(finalidade);
      j->BtSigaClick(j->BtSiga);
    }));
    p.roteiro.responde("SIM");
    TCaixaGeralEntradaDinheiro j;
    j.Executar();
  }
  void retirada(const QString& valor, const QString& finalidade) {
    p.roteiro.janela(comoJanela<TCaixaGeralSaidaDinheiro>([=](TCaixaGeralSaidaDinheiro* j) {
      j->ValorRetirada->setText(valor);
      j->FormaRetirada->setText(QStringLiteral("DINHEIRO"));
      j->FinalidadeRetirada->setText(finalidade);
      j->BtSigaClick(j->BtSiga);
      if (j->isVisible()) j->Close();
    }));
    p.roteiro.responde("SIM");
    TCaixaGeralSaidaDinheiro j;
    j.Executar();
  }
  // The confirmation of the next entry or withdrawal answered once the clock
  // moved on to Depois: the operator took that long to answer it.
  void confirmaMaisTarde(const QString& Depois) {
    kv::defineApresentadorMensagem([anterior = kv::apresentadorMensagem(), Depois](const kv::PedidoMensagem& m) {
      if (m.pergunta()) FixaRelogio(Depois);
      return anterior(m);
    });
  }
  QStringList movimentos() const {
    return linhas("select FormaPagamento,DataEmissao,DataHoraEmissao from caixa order by recno");
  }
};

TEST_F(RelogioControleCaixaTest, CadaRegistroLevaAHoraEmQueEGravado) {
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
  FixaRelogio(QStringLiteral("14/12/2026 18:00:07"));
  entrada(QStringLiteral("50"), QStringLiteral("TROCO"));
  FixaRelogio(QStringLiteral("14/12/2026 18:01:07"));
  retirada(QStringLiteral("10"), QStringLiteral("FRETE"));
  // Past midnight the day changes with the time.
  FixaRelogio(QStringLiteral("15/12/2026 00:00:30"));
  entrada(QStringLiteral("5"), QStringLiteral("MOEDAS"));
  EXPECT_EQ(movimentos(),
            (QStringList{"( + ) TROCO|2026-12-14|2026-12-14 18:00:07", "( - ) FRETE|2026-12-14|2026-12-14 18:01:07",
                         "( + ) MOEDAS|2026-12-15|2026-12-15 00:00:30"}));
}

// The question stood open across midnight: the rows carry the moment they are
// written, after the answer, not the one the button was pressed at.
TEST_F(RelogioControleCaixaTest, RegistroConfirmadoDepoisLevaAHoraDaGravacao) {
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
  const kv::ApresentadorMensagem roteiro = kv::apresentadorMensagem();
  FixaRelogio(QStringLiteral("14/12/2026 23:59:50"));
  confirmaMaisTarde(QStringLiteral("15/12/2026 00:00:20"));
  entrada(QStringLiteral("50"), QStringLiteral("TROCO"));
  kv::defineApresentadorMensagem(roteiro);
  FixaRelogio(QStringLiteral("15/12/2026 00:00:40"));
  confirmaMaisTarde(QStringLiteral("15/12/2026 00:01:10"));
  retirada(QStringLiteral("10"), QStringLiteral("FRETE"));
  kv::defineApresentadorMensagem(roteiro);
  EXPECT_EQ(movimentos(),
            (QStringList{"( + ) TROCO|2026-12-15|2026-12-15 00:00:20", "( - ) FRETE|2026-12-15|2026-12-15 00:01:10"}));
}

}  // namespace
}  // namespace kvtest
