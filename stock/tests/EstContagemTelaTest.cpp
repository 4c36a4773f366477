// The recount form driven through the dialog script: "Siga" runs the full
// recount and the form closes itself after its time; Alt+S runs the short one.
#include <QLabel>
#include <QPlainTextEdit>

#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "stock/gui/EstContagem.h"
#include "stock/tests/EstoqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Drives the recount form over a fixture whose one type '2' document carries 7 units of product A
// while the stored balance starts at 0, so a correct recount has to bring that balance to 7. Both
// tests queue their dialog steps before calling MostraContagem, which runs them while the form is
// open, and read the balance and the log after the call returns.
class ContagemTelaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    produto("A", 99);
    p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','CP-1','2')");
    p.executa(
        "insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data) values ('LOJA','CP-1','A','2',7,"
        "'UN','2026-01-10')");
    p.executa("insert into saldohst (codigo,empresa,unidade,saldo) values ('A','LOJA','UN',0)");
  }
};

TEST_F(ContagemTelaTest, SigaFazAContagemCompletaEFechaDepois) {
  p.roteiro.janela({comoJanela<TFrmContagemEstoque>([](TFrmContagemEstoque* j) {
                      EXPECT_EQ(j->windowTitle(), "Contagem de Estoque");
                      EXPECT_EQ(j->Memo1->toPlainText().count(u'\n'), 1);
                      EXPECT_TRUE(j->CkCriarArquivo->isVisible());
                      EXPECT_FALSE(j->PnProgresso->isVisible());
                    }),
                    pressiona("Siga"), comoJanela<TFrmContagemEstoque>([](TFrmContagemEstoque* j) {
                      EXPECT_TRUE(j->PnProgresso->isVisible());
                      EXPECT_TRUE(j->LbProgresso->text().startsWith("Ana, contagem concluída com sucesso !!!"))
                          << j->LbProgresso->text().toStdString();
                      EXPECT_EQ(j->Etapa->Progress(), j->Etapa->MaxValue());
                      ASSERT_TRUE(j->TempoSaida->Enabled());
                      // Calling the handler directly spares the wait. The ASSERT before it
                      // matters: a timer left disabled would never close the form on its own.
                      j->TempoSaida->OnTimer(j->TempoSaida);  // its 20 seconds are up
                    })});
  TFrmContagemEstoque contagem;
  contagem.MostraContagem(false, "M");
  EXPECT_EQ(saldo("A"), "7");
  EXPECT_EQ(p.amb.log().filter("Contagem Saldo", Qt::CaseInsensitive).size(), 1);
}

TEST_F(ContagemTelaTest, AltSFazAContagemCurta) {
  p.roteiro.janela(tecla(Qt::Key_S, Qt::AltModifier));
  TFrmContagemEstoque contagem;
  contagem.MostraContagem(false, "M");
  EXPECT_EQ(saldo("A"), "7");
  // The balance ends at 7 here just as in the full run, so the log is what tells the two apart:
  // one "Contagem Saldo" entry there, none here.
  EXPECT_TRUE(p.amb.log().filter("Contagem Saldo", Qt::CaseInsensitive).isEmpty());
}

}  // namespace
}  // namespace kvtest
