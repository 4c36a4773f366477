// A till sale paid by card through the payment screen and the TEF window with the
// V&SPague network and the test client service: the collection dialogue answered,
// the card confirmed once in the service's ledger, the vouchers printed, the NSU in
// the receivables. The window's own V&SPague dialogs are stood in for by answers
// installed on the client when the window is made.
#include <gtest/gtest.h>

#include <QApplication>
#include <deque>

#include "platform/gui/KvDialogoGui.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/tests/PagamentoTeste.h"
#include "tef/KvTEFDVeSPague.h"
#include "tef/gui/FrmTefNaoFiscal.h"
#include "tef/tests/vespague/ServicoVeSPagueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class VeSPaguePagamentoTest : public PagamentoTeste {
protected:
  QTemporaryDir pasta;
  QDateTime relogio = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
  std::unique_ptr<ServicoVeSPagueTeste> sv;
  std::deque<int> menus;
  std::deque<QString> campos;
  // Each receive wait's "23": whether the window's cancel button could be pressed.
  QStringList esperas;
  bool cancelaNaSegundaEspera = false;
  // The program's folder, where the TEF's settings and exchange files are.
  GuardaGlobal g1{PastaPrograma};

  QString servico() const { return pasta.filePath(QStringLiteral("servico")); }

  void SetUp() override {
    PagamentoTeste::SetUp();
    InstalaTelasPagamento();
    PastaPrograma = pasta.path();
    // The TEF settings the payment and its TEF window read in the session.
    sessao.Config.tefcabecalhovia = false;
    sessao.Config.viatef = 1;
    sessao.Config.TipoTef = QStringLiteral("VeSPague");
    sessao.Config.emitirnfcefinalvenda = true;
    sessao.Config.ImpressoraNotaConsumidor.clear();
    p.executa("update formapag set TefRedeCartao='VISA' where descricao='VISA'");
    sv = std::make_unique<ServicoVeSPagueTeste>(servico());
    sv->Inicia();
    DefinePagamentoTef([](const SessaoCaixa& s, const QString& n, const QString& o, const QString&, double v,
                          QWidget* chamador, DesfazPagamentoTef* desfaz) {
      return kvtef::EfetuarPagamentoTef(s, n, o, v, qobject_cast<TForm*>(chamador), desfaz);
    });
    kvtef::DefinePreparoJanelaTef([this](TKvTEFD& t) {
      t.DefineEsperaSleep(10);
      auto dorme = t.Dorme;
      t.Dorme = [this, dorme](int ms) {
        relogio = relogio.addMSecs(ms);
        dorme(1);
      };
      t.Relogio = [this] { return relogio; };
      auto* c = t.ClienteComo<TKvTEFDVeSPague>(gpVeSPague);
      c->EnderecoIP = QStringLiteral("127.0.0.1");
      c->Porta = QString::number(sv->Porta());
      c->OnExibeMenu = [this](const QString&, const QStringList&, const QStringList&, int& item) {
        if (menus.empty()) return;
        item = menus.front();
        menus.pop_front();
      };
      auto aguarda = t.OnAguardaResp;
      t.OnAguardaResp = [this, aguarda](const QString& a, int s, bool& i) {
        aguarda(a, s, i);
        if (a != QLatin1String("23")) return;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* j = dynamic_cast<TTefNaoFiscal*>(w)) {
            const bool pode = j->bCancelarResp->isVisible() && j->bCancelarResp->isEnabled();
            esperas << (pode ? QStringLiteral("pode cancelar") : QStringLiteral("sem cancelar"));
            // The window's handler, asked again, answers what the press set.
            if (cancelaNaSegundaEspera && esperas.size() == 2) {
              j->bCancelarResp->click();
              aguarda(a, s, i);
            }
          }
      };
      c->OnObtemCampo = [this](const QString&, const QString&, QChar, QString& r, bool& digitado) {
        if (campos.empty()) return;
        r = campos.front();
        digitado = true;
        campos.pop_front();
      };
    });
  }
  void TearDown() override {
    sv->Para();
    kvtef::DefinePreparoJanelaTef({});
    DefinePagamentoTef({});
    DefineAberturaPagamento({});
    PagamentoTeste::TearDown();
  }
};

TEST_F(VeSPaguePagamentoTest, VendaComCartaoPeloServicoConfirmadaComComprovanteENsu) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    j->Valor1->setText(QStringLiteral("0,00"));
    j->Forma2->setCurrentText(QStringLiteral("VISA"));
    j->Valor2->setText(QStringLiteral("150,50"));
    j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
  }));
  menus = {0};                     // credit
  campos = {QStringLiteral("3")};  // three instalments
  p.roteiro.responde(QStringLiteral("SIM"));  // "CONFIRMA O VALOR R$ 150,50 ?"
  ASSERT_EQ(ComoPagar(venda, argumentos(), [] {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_TRUE(p.roteiro.textos().contains(QStringLiteral("CONFIRMA O VALOR R$ 150,50 ?")))
      << p.roteiro.textos().join("\n").toStdString();
  const auto l = ServicoVeSPagueTeste::Livro(servico());
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Centavos, 15050);
  EXPECT_EQ(l[0].Estado, QStringLiteral("0"));
  EXPECT_EQ(l[0].Parcelas, 3);
  // Both copies of the voucher, with the sale's number, on the receipt printer.
  const QString impresso = trabalhos().join(QStringLiteral("\n"));
  EXPECT_TRUE(impresso.contains(QStringLiteral("mero venda: ") + venda.NumeroUltimaVenda)) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("NSU: ") + l[0].NSU));
  EXPECT_TRUE(impresso.contains(QStringLiteral("VIA LOJA")));
  EXPECT_EQ(linhas("select FormaPagamento,NumeroDocumento from recpag where FormaPagamento='VISA' limit 1"),
            QStringList{"VISA|" + l[0].NSU});
  EXPECT_EQ(valor("select count(*) from teftemp"), "0");
  EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("TEF"))).entryList({QStringLiteral("*.tef")}).isEmpty());
}

TEST_F(VeSPaguePagamentoTest, EsperaSemRespostaCanceladaPeloBotaoDaJanela) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  // The service goes silent inside the collection dialogue, while the window is blocked.
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("silencio_coleta"), QStringLiteral("1"));
  cancelaNaSegundaEspera = true;
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    j->Valor1->setText(QStringLiteral("0,00"));
    j->Forma2->setCurrentText(QStringLiteral("VISA"));
    j->Valor2->setText(QStringLiteral("150,50"));
    EXPECT_ANY_THROW(j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal));
    j->SaidaFormaClick(j->NewSaida);
  }));
  menus = {0};
  p.roteiro.responde(QStringLiteral("NAO"));  // "OPERACAO CANCELADA" (a notice)
  p.roteiro.responde(QStringLiteral("NAO"));  // pass the card again? no
  p.roteiro.responde(QStringLiteral("NAO"));  // the abandon notice
  p.roteiro.responde(QStringLiteral("NAO"));  // "Operação Abortada"
  EXPECT_NE(ComoPagar(venda, argumentos(), [] {}), ResultadoComoPagar::Pago);
  const QStringList t = p.roteiro.textos();
  EXPECT_TRUE(t.contains(QStringLiteral("OPERACAO CANCELADA"))) << t.join("\n").toStdString();
  // Every wait offered the cancel button; the second one's press interrupted it.
  ASSERT_GE(esperas.size(), 2);
  EXPECT_EQ(esperas.filter(QStringLiteral("sem cancelar")).size(), 0) << esperas.join("|").toStdString();
  bool interrompido = false;
  for (const auto& x : ServicoVeSPagueTeste::Pedidos(servico()))
    interrompido = interrompido || x.value(QStringLiteral("automacao_coleta_retorno")) == QLatin1String("9");
  EXPECT_TRUE(interrompido);
  EXPECT_TRUE(ServicoVeSPagueTeste::Livro(servico()).isEmpty());
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
}

}  // namespace
}  // namespace kvtest
