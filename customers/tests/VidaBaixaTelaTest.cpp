// The settlement panels driven as a cashier would, on a whole schema: the single
// panel settling in full, the extension started by a new due date, and a
// distribution of one instalment into two new ones.
#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>

#include "common/gui/DisPlay.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

#include "customers/gui/VidaBaixa.h"
#include "customers/gui/VidaDistribuir.h"
#include "customers/tests/VidaBaixaTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"

namespace {

using namespace kvtest::vida;
using namespace kv::teste;

class VidaBaixaTela : public VidaBaixa {};

TEST_F(VidaBaixaTela, PainelUnicoBaixaEmDinheiro) {
  BaixaVida b = baixa();
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
    EXPECT_TRUE(t->isActiveWindow() || QApplication::activeModalWidget() == t);
    EXPECT_EQ(t->EdValorReal->text(), QStringLiteral("103,00"));
    EXPECT_EQ(t->DbValorPrevisto->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t->EdDataPagamento->text(), QStringLiteral("15/12/2026"));
    EXPECT_EQ(t->EdForma->currentText(), QStringLiteral("CREDIARIO"));
    EXPECT_FALSE(t->GrDiferenca->isVisible());
    t->EdForma->setCurrentText(QStringLiteral("DINHEIRO"));
    kvtest::clica(t->BtSigaBaixa);
  }));
  p_.roteiro.responde("SIM");  // more than the instalment's value
  p_.roteiro.responde("NAO");  // no receipt
  EXPECT_TRUE(AbreBaixaVida(b));
  EXPECT_EQ(p_.roteiro.textos().value(1), QStringLiteral("ANA, Deseja imprimir recibo de pagamento ? "));
  EXPECT_EQ(valor("select concat(tipo,'|',valorreal) from recpag where recno=11"), "4|103");
  EXPECT_EQ(caixa().size(), 1);
}

TEST_F(VidaBaixaTela, NovoVencimentoPerguntaEProrroga) {
  BaixaVida b = baixa();
  p_.roteiro.janela({comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                       t->EdDataVencimento->setFocus();
                       t->EdDataVencimento->selectAll();
                     }),
                     digita(QStringLiteral("15012027")), comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                       EXPECT_FALSE(t->EdDataPagamento->isVisible());
                       EXPECT_TRUE(t->EdBaixaDesconto->isReadOnly());
                       EXPECT_EQ(t->EdValorReal->text(), QStringLiteral("103,00"));
                       EXPECT_EQ(t->EdDataVencimento->text(), QStringLiteral("15/01/2027"));
                       kvtest::clica(t->BtSigaBaixa);
                     })});
  p_.roteiro.responde("SIM");  // the extension
  p_.roteiro.responde("NAO");  // no receipt
  EXPECT_TRUE(AbreBaixaVida(b));
  EXPECT_TRUE(p_.roteiro.textos().value(0).contains(QStringLiteral("caracteriza Prorrogação")));
  EXPECT_EQ(valor("select concat(tipo,'|',datavencimento,'|',valorprevisto) from recpag where recno=11"),
            "2|2027-01-15|103");
}

TEST_F(VidaBaixaTela, SaidaDepoisDaPerguntaNaoMudaNada) {
  BaixaVida b = baixa();
  const QStringList antes = recpag();
  p_.roteiro.janela({comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                       t->EdDataVencimento->setFocus();
                       t->EdDataVencimento->selectAll();
                     }),
                     digita(QStringLiteral("1")), tecla(Qt::Key_Escape)});
  p_.roteiro.responde("SIM");
  EXPECT_FALSE(AbreBaixaVida(b));
  EXPECT_EQ(recpag(), antes);
}

TEST_F(VidaBaixaTela, VariasMarcasAbremADistribuicao) {
  BaixaVida b = baixa({QStringLiteral("12"), QStringLiteral("13")});
  const QStringList antes = recpag();
  p_.roteiro.janela({comoJanela<TVidaDistribuir>([](TVidaDistribuir* t) {
                       EXPECT_EQ(QApplication::activeModalWidget(), t);
                       EXPECT_FALSE(t->PnParcela->isVisible());
                       EXPECT_EQ(t->DtValorAtual->text(), QStringLiteral("120,00"));
                       EXPECT_EQ(t->DtValorDistribuir->text(), QStringLiteral("120"));
                       EXPECT_FALSE(t->SigaDistribuir->isEnabled());
                       EXPECT_EQ(t->DbgPagarTmp->rowCount(), 0);
                     }),
                     foca(QStringLiteral("DbgPagarTmp")), tecla(Qt::Key_Escape)});
  EXPECT_FALSE(AbreBaixaVida(b));
  EXPECT_EQ(recpag(), antes);
}

TEST_F(VidaBaixaTela, DistribuiUmaParcelaEmDuasNovas) {
  BaixaVida b = baixa({QStringLiteral("12")});
  const auto linha = [](TVidaDistribuir* t, const QString& previsto, const QString& vencimento) {
    kvtest::clica(t->Incluir);
    const int l = t->DbgPagarTmp->rowCount() - 1;
    t->DbgPagarTmp->item(l, TVidaDistribuir::CPrevisto)->setText(previsto);
    t->DbgPagarTmp->item(l, TVidaDistribuir::CVencimento)->setText(vencimento);
    kvtest::clica(t->Gravar);
  };
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) { kvtest::clica(t->BtDistribuir); }));
  p_.roteiro.janela(comoJanela<TVidaDistribuir>([&](TVidaDistribuir* t) {
    EXPECT_EQ(t->DtValorAtual->text(), QStringLiteral("50,00"));
    linha(t, QStringLiteral("20,00"), QStringLiteral("15/01/27"));
    EXPECT_EQ(t->DtValorDistribuir->text(), QStringLiteral("30"));
    EXPECT_FALSE(t->SigaDistribuir->isEnabled());
    linha(t, QStringLiteral("30,00"), QStringLiteral("15/02/27"));
  }));
  p_.roteiro.responde("SIM");  // distribute now
  p_.roteiro.responde("NAO");  // no extension receipt
  EXPECT_TRUE(AbreBaixaVida(b));
  EXPECT_EQ(linhas("select documento,tipo,datavencimento,valorprevisto from recpag where documento like "
                      "'VN-00001-F02D%' order by documento"),
            (QStringList{"VN-00001-F02D01|2|2027-01-15|20", "VN-00001-F02D02|2|2027-02-15|30"}));
  EXPECT_EQ(valor("select count(*) from recpag where recno=12"), "0");
}

// Not part of the suite: the panels on a real screen, for a person to look at
// (run with --gtest_also_run_disabled_tests, a display, and KV_CAPTURA_TELAS
// naming the folder of the screenshots).
void capturaTela(const char* nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                               pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")});
}

TEST_F(VidaBaixaTela, DISABLED_TelasParaVer) {
  InstalaTelasDeMensagem();
  {
    RoteiroDialogos r(true);
    r.janela({comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                capturaTela("1_painel_baixa");
                t->EdDataVencimento->setFocus();
                t->EdDataVencimento->selectAll();
              }),
              digita(QStringLiteral("1")), comoJanela<TVidaBaixa>([](TVidaBaixa*) { capturaTela("3_painel_prorrogacao"); }),
              tecla(Qt::Key_Escape)});
    r.janela({[](QObject*) { capturaTela("2_pergunta_prorrogacao"); }, pressiona(QStringLiteral("BtSim"))});
    BaixaVida b = baixa();
    AbreBaixaVida(b);
  }
  {
    RoteiroDialogos r(true);
    r.janela({comoJanela<TVidaDistribuir>([](TVidaDistribuir* t) {
                kvtest::clica(t->Incluir);
                t->DbgPagarTmp->item(0, TVidaDistribuir::CPrevisto)->setText(QStringLiteral("50,00"));
                capturaTela("4_distribuicao");
              }),
              pressiona(QStringLiteral("SaidaDistribuir"))});
    Variaveis->CbMarca.clear();
    BaixaVida b = baixa({QStringLiteral("12"), QStringLiteral("13")});
    AbreBaixaVida(b);
  }
  MontaRecPagTp(QStringLiteral("VN-00001-F01"), QDate(2026, 11, 5), QDate(2026, 12, 5), 103, QStringLiteral("NORMAL"));
  QPlainTextEdit previa;
  previa.setWindowTitle(QStringLiteral("Recibo de Pagamento de Faturas"));
  previa.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
  previa.setPlainText(LinhasReciboTotal(DadosReciboDe(baixa()), 103, agora()).join(u'\n'));
  previa.resize(460, 720);
  previa.show();
  if (const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS"); !pasta.isEmpty())
    previa.grab().save(pasta + QStringLiteral("/5_recibo.png"));
  kv::defineApresentadorMensagem({});
  kv::defineApresentadorAviso({});
  kv::defineApresentadorAlerta({});
  kv::defineApresentadorDialogo({});
  kv::defineManipuladorErro({});
}

}  // namespace
