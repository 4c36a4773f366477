// The cancellation panel driven as the user would: the reason typed shows its
// counter, the reversal chosen, "Siga" confirmed, and the note is cancelled; a
// blank reason is refused with the panel still open. The voiding panel refuses
// a year of three digits with the focus on it, then voids the range.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "fiscal/gui/NFCeCancelamento.h"
#include "fiscal/gui/NFCeInutilizacao.h"
#include "fiscal/gui/NFCe.h"
#include "tests/support/KvCliqueTeste.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/gui/KvDialogoGui.h"

using namespace kvtest::nfce;
using namespace kv::teste;

namespace {

class CancelamentoTela : public NFCe {};

TEST_F(CancelamentoTela, PainelCancelaANotaComOMotivoDigitado) {
  const QString numero = venda(501, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  p.roteiro.limpa();
  p.roteiro.janela({pressiona(QStringLiteral("CancelamentoSiga")),  // blank reason: refused, panel open
                    foca(QStringLiteral("EdMotivoCancelamento")), digita(QStringLiteral("Cliente desistiu")),
                    comoJanela<TNFCeCancelamento>([](TNFCeCancelamento* f) {
                      EXPECT_EQ(f->LbCaracteresCancelar->text(),
                                "Caracteres digitados: 16, mínimo obrigatório já foi atingindo");
                      f->CkApagarNota->setChecked(true);
                    }),
                    pressiona(QStringLiteral("CancelamentoSiga"))});
  p.roteiro.responde(QStringLiteral("NAO"));  // the blank try: the choice question
  p.roteiro.responde(QStringLiteral("NAO"));  // and the blank-reason notice
  p.roteiro.responde(QStringLiteral("SIM"));  // confirmation
  EXPECT_EQ(AbreCancelamentoNFCe(QStringLiteral("LOJA"), numero), nfcetela::ResultadoCancelamento::Cancelado)
      << p.roteiro.textos().join(u'\n').toStdString();
  const QStringList t = p.roteiro.textos();
  ASSERT_GE(t.size(), 4);
  EXPECT_EQ(t[0], "Define se a venda deve ser mantida ou não !!!");
  EXPECT_EQ(t[1], "Motivo do concelamento não pode ficar em branco !!!");
  EXPECT_TRUE(t[2].startsWith(QStringLiteral("ana, tem certeza que deseja cancelar a nota fiscal [ ")));
  EXPECT_EQ(t.last(), "Cancelamento de nota fiscal realizada com sucesso !!!");
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Cancelada");
}

// Cancelled from the NFC-e screen's list, the authority's answer shows in the
// screen's response panes.
TEST_F(CancelamentoTela, RespostaDoCancelamentoNaTela) {
  const QString numero = venda(502, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  p.roteiro.limpa();
  TNotaFiscalEletronicaConsumidor tela;
  tela.FiltroSigaClick(&tela);
  ASSERT_EQ(tela.DbgNFE->model()->rowCount(), 1);
  tela.DbgNFE->setCurrentIndex(tela.DbgNFE->model()->index(0, 0));
  tela.MemoResp->clear();
  p.roteiro.janela({foca(QStringLiteral("EdMotivoCancelamento")), digita(QStringLiteral("Cliente desistiu")),
                    comoJanela<TNFCeCancelamento>([](TNFCeCancelamento* f) { f->CkApagarNota->setChecked(true); }),
                    pressiona(QStringLiteral("CancelamentoSiga"))});
  p.roteiro.responde(QStringLiteral("SIM"));  // confirmation
  kvtest::clica(tela.btnCancNF);
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Cancelada") << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(tela.MemoResp->toPlainText().contains(QStringLiteral("retEnvEvento")))
      << tela.MemoResp->toPlainText().toStdString();
  EXPECT_FALSE(tela.WBResposta->toPlainText().isEmpty());
  // The list shows the note as the database now holds it.
  ASSERT_EQ(tela.DbgNFE->model()->rowCount(), 1);
  EXPECT_EQ(tela.DbgNFE->model()->index(0, 5).data().toString(), "Cancelada");
}

// Opened on its movement, the screen lists that movement's note alone; the sale
// not kept, the note is cancelled under the cancelled copy's number, and the
// list shows that row cancelled instead of the note as it was.
TEST_F(CancelamentoTela, ListaDoMovimentoMostraANotaCancelada) {
  const QString numero = venda(503, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  p.roteiro.limpa();
  TNotaFiscalEletronicaConsumidor tela;
  tela.Fluxo->Empresa = QStringLiteral("LOJA");
  tela.Fluxo->Numero = numero;
  tela.Fluxo->ListaDocumento();
  tela.AtualizaLista();
  ASSERT_EQ(tela.DbgNFE->model()->rowCount(), 1);
  EXPECT_EQ(tela.DbgNFE->model()->index(0, 5).data().toString(), "Autorizado");
  p.roteiro.janela({foca(QStringLiteral("EdMotivoCancelamento")), digita(QStringLiteral("Cliente desistiu")),
                    comoJanela<TNFCeCancelamento>([](TNFCeCancelamento* f) { f->CkApagarNota->setChecked(true); }),
                    pressiona(QStringLiteral("CancelamentoSiga"))});
  p.roteiro.responde(QStringLiteral("SIM"));  // confirmation
  kvtest::clica(tela.btnCancNF);
  ASSERT_EQ(p.valor("select autorizacao from danfe"), "Cancelada") << p.roteiro.textos().join(u'\n').toStdString();
  ASSERT_EQ(tela.DbgNFE->model()->rowCount(), 1);
  EXPECT_EQ(tela.DbgNFE->model()->index(0, 5).data().toString(), "Cancelada");
  EXPECT_EQ(tela.DbgNFE->model()->index(0, 0).data().toString(), p.valor("select numero from danfe"));
}

TEST_F(CancelamentoTela, PainelDeInutilizacaoRecusaEInutiliza) {
  p.roteiro.janela(
      {foca(QStringLiteral("EdInutilizaAno")), digita(QStringLiteral("100")), foca(QStringLiteral("EdInutilizaInicio")),
       digita(QStringLiteral("7")), foca(QStringLiteral("EdInutilizaFim")), digita(QStringLiteral("9")),
       foca(QStringLiteral("MeInutilizaMotivo")), digita(QStringLiteral("Numeracao pulada no caixa")),
       pressiona(QStringLiteral("ImSigaInutilizar")), comoJanela<TNFCeInutilizacao>([](TNFCeInutilizacao* f) {
         EXPECT_TRUE(f->EdInutilizaAno->hasFocus());
         EXPECT_EQ(f->Lbcaracteres->text(), "Caracteres digitados: 25, mínimo obrigatório já foi atingindo");
         f->EdInutilizaAno->setText(QStringLiteral("24"));
       }),
       pressiona(QStringLiteral("ImSigaInutilizar"))});
  EXPECT_TRUE(AbreInutilizacaoNFCe(QStringLiteral("LOJA")));
  const QStringList t = p.roteiro.textos();
  ASSERT_EQ(t.size(), 2) << t.join(u'\n').toStdString();
  EXPECT_EQ(t[0], "ana, o ano deve ter apenas 2 dígitos (09, 10, 11 ...) , Verifique !!!");
  // The voiding accepted is told on the screen, as the success it is.
  EXPECT_TRUE(t[1].startsWith(QStringLiteral("ana, a numeração de 7 a 9 (série 1) foi inutilizada: 102 - ")))
      << t[1].toStdString();
  EXPECT_EQ(p.roteiro.ultima().titulo, "Sucesso");
  EXPECT_EQ(aut->requisicoes().back().servico, "NFeInutilizacao4");
}

// Numbers are typed as the shop writes them ("1.234"); a series that is no
// number is refused with the focus on it, never sent as series 0.
TEST_F(CancelamentoTela, PainelDeInutilizacaoLeNumerosComPontoDeMilhar) {
  p.roteiro.janela(
      {foca(QStringLiteral("EdInutilizaAno")), digita(QStringLiteral("24")),
       foca(QStringLiteral("EdInutilizaSerie")), tecla(Qt::Key_Backspace), digita(QStringLiteral("x")),
       foca(QStringLiteral("EdInutilizaInicio")), digita(QStringLiteral("1.234")),
       foca(QStringLiteral("EdInutilizaFim")), digita(QStringLiteral("1.240")),
       foca(QStringLiteral("MeInutilizaMotivo")), digita(QStringLiteral("Numeracao pulada no caixa")),
       pressiona(QStringLiteral("ImSigaInutilizar")), comoJanela<TNFCeInutilizacao>([](TNFCeInutilizacao* f) {
         EXPECT_TRUE(f->EdInutilizaSerie->hasFocus());
         f->EdInutilizaSerie->setText(QStringLiteral("2"));
       }),
       pressiona(QStringLiteral("ImSigaInutilizar"))});
  EXPECT_TRUE(AbreInutilizacaoNFCe(QStringLiteral("LOJA")));
  EXPECT_EQ(p.roteiro.textos().value(0), "ana, a série está com valor incorreto, Verifique !!!");
  ASSERT_FALSE(aut->requisicoes().empty());
  const QString enviado = QString::fromUtf8(aut->requisicoes().back().mensagem);
  EXPECT_TRUE(enviado.contains(QLatin1String("<serie>2</serie>"))) << enviado.toStdString();
  EXPECT_TRUE(enviado.contains(QLatin1String("<nNFIni>1234</nNFIni>"))) << enviado.toStdString();
  EXPECT_TRUE(enviado.contains(QLatin1String("<nNFFin>1240</nNFFin>"))) << enviado.toStdString();
}

}  // namespace
