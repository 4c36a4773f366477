// The payment at the till and the posting of the paid sale: F5 through the
// payment screen and the change window to a cleared till, the till movements and
// receivables of each way of paying, the instalments, the all-or-nothing posting
// and the consumer's CPF.
#include <gtest/gtest.h>

#include "platform/gui/KvDialogoGui.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/GrTroco.h"
#include "pos/tests/PagamentoTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// The payment screen: types the amounts of the cash and the second form, then F2.
Acao paga(const QString& dinheiro, const QString& valor2 = QString(), const QString& forma2 = QString()) {
  return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
    j->Valor1->setText(dinheiro);
    if (!forma2.isEmpty()) j->Forma2->setCurrentText(forma2);
    if (!valor2.isEmpty()) j->Valor2->setText(valor2);
    j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
  });
}
Acao troco(const QString& texto) {
  return comoJanela<TGeralTroco>([=](TGeralTroco* j) {
    EXPECT_EQ(j->PnLbTroco->text(), texto);
    j->TrocoOk->click();
  });
}

class PagamentoTest : public PagamentoTeste {
protected:
  void SetUp() override {
    PagamentoTeste::SetUp();
    InstalaTelasPagamento();
  }
  void TearDown() override {
    DefineAberturaPagamento({});
    DefineAberturaNotaPaulista({});
    PagamentoTeste::TearDown();
  }
  ResultadoComoPagar f5() {
    limpou_ = false;
    return ComoPagar(argumentos(), [this] { limpou_ = true; });
  }
  bool limpou_ = false;
};

TEST_F(PagamentoTest, VendaEmDinheiroDoF5AteOCaixaLivre) {
  produto("10", 5, "tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  CaixaPapel = QStringLiteral("BOBINA 12 cm");
  GavetaNaoFiscal = true;
  p.roteiro.janela(paga("50,00"));
  p.roteiro.janela(troco("R$ 30,00"));
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_TRUE(limpou_);
  const QString numero = "VN-00000001/a0";
  EXPECT_EQ(NumeroVenda, numero);
  EXPECT_EQ(linhas("select Numero,concat(cast(Total as double)),Tipo,Cliente,Vendedor,maquina,Operador from venda"),
            QStringList{numero + "|20|1|CONSUMIDOR|José|a0|Ana"});
  EXPECT_EQ(linhas("select Numero,Codigo,Tipo,concat(cast(Qtde as double)),concat(cast(Total as double)),"
                   "concat(cast(icms as double)) from vendadet"),
            QStringList{numero + "|10|1|2|20|18"});
  EXPECT_EQ(saldo("10"), "3");
  // Cash alone: one movement of the sale's value, no change row.
  EXPECT_EQ(caixa(), QStringList{numero + "-F01|DINHEIRO|20|CONSUMIDOR|José|PRODUTO|0"});
  EXPECT_EQ(linhas("select Documento,Tipo,Conciliado,FormaPagamento,concat(cast(ValorReal as double)),"
                   "Historico from recpag"),
            QStringList{numero + "-F00|4|SIM|DINHEIRO|20|Pg a Vista Ref.:" + numero});
  EXPECT_DOUBLE_EQ(TrocoVenda, 30);
  // The receipt in the workstation's roll layout, then the drawer's pulse.
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  recibos::confereGolden(QStringLiteral("pagamento_dinheiro_BOBINA_12_cm"), jobs[0]);
  EXPECT_EQ(jobs[1], "<1B>p<00><0A>d<0A><0D>\n");
  EXPECT_EQ(valor("select ultimavenda from " + TabelaConfigMaquina), numero);
  EXPECT_EQ(itensNaMesa(), "0");
  EXPECT_EQ(valor("select count(*) from " + p.amb.bancoTmp() + "." + TabelaParcelas()), "0");
  EXPECT_EQ(valor("select concat(Numero,'|',cast(pagamento1 as double)) from " + TabelaBalcaoMaquina), "|0");
}

TEST_F(PagamentoTest, RecusasDoF5EEscNaoGravamNada) {
  // Nothing on the till: the zero-total message, no payment screen.
  EXPECT_EQ(f5(), ResultadoComoPagar::Recusado);
  EXPECT_EQ(p.roteiro.textos().back(), "Ana, O Total a pagar está Zerado!!!  Verifique Por Favor.");
  produto("10", 5);
  vende("10", 1);
  ClienteVenda.clear();
  EXPECT_EQ(f5(), ResultadoComoPagar::Recusado);
  ClienteVenda = QStringLiteral("CONSUMIDOR");
  // Esc on the payment screen: nothing stored, the item stays for the till.
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    EXPECT_EQ(j->Valor1->text(), "10,00");
    EXPECT_EQ(j->ValorTotal->text(), "Total R$ 10,00");
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_FALSE(limpou_);
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  EXPECT_EQ(itensNaMesa(), "1");
  EXPECT_EQ(saldo("10"), "5");
  // Less than the sale is refused on the screen, which stays open.
  p.roteiro.janela({comoJanela<TCxPagamento>([](TCxPagamento* j) {
    j->Valor1->setText("6,00");
    EXPECT_ANY_THROW(j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal));
    EXPECT_TRUE(j->isVisible());
    j->SaidaFormaClick(j->NewSaida);
  })});
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_EQ(p.roteiro.textos().back(),
            "Ana, a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da conta, por favor "
            "verifique !!!");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

}  // namespace
}  // namespace kvtest
