// The payment at the till and the posting of the paid sale: F5 through the
// payment screen and the change window to a cleared till, the till movements and
// receivables of each way of paying, the instalments, the all-or-nothing posting
// and the consumer's CPF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <optional>

#include "app/GrLiberarSenha.h"
#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/EstruturaTabelas.h"
#include "platform/KvRelatorio.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxBalcaoPrevia.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "pos/CxGeralFechaCaixaSupervisorRegras.h"
#include "pos/CxGeralNotaPaulistaRegras.h"
#include "pos/CxGeralRelatorioFechamentoCaixa.h"
#include "pos/CxGeralSaidaDinheiroCaixaRegras.h"
#include "pos/EntradasFarmaciaOtica.h"
#include "pos/CxRelatorioGeral.h"
#include "pos/PagarRegras.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/GrTroco.h"
#include "pos/tests/PagamentoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "reports/ModelosRelatorio.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvRegistrosServidorTeste.h"
#include "tests/support/KvTelasReaisTeste.h"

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
// The payment screen: 10,00 typed in cash and 20,00 on the second form, then Corpo.
std::vector<Acao> dezEVinte(const std::function<void(TCxPagamento*)>& Corpo) {
  return {foca("Valor1"), digita("10,00"), foca("Valor2"), digita("20,00"), comoJanela<TCxPagamento>(Corpo)};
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
    return ComoPagar(venda, argumentos(), [this] { limpou_ = true; });
  }
  bool limpou_ = false;
  // Every supervisor release refused, the rights asked listed in Pedidos.
  // Every release refused; the rights asked, in order. Each names what it
  // releases in its detail, which its log writes; no text is preset.
  static void recusaLiberacoes(QStringList& Pedidos) {
    DefineLiberacaoSupervisor([&Pedidos](const QString&, const QString& Direito, const QString& Mensagem, quint8, int,
                                         double, const QString& Detalhe) {
      EXPECT_EQ(Mensagem, QString()) << Direito.toStdString();
      EXPECT_NE(Detalhe, QString()) << Direito.toStdString();
      Pedidos << Direito;
      return false;
    });
  }
  // What the till screen opens on: product 10, the workstation's default client
  // and seller, and the opening balance already given today.
  void caixaDaTela() {
    produto("10", 5, "tributaria='00',cobraricms='T',icms=18");
    p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('José','LOJA',0,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco) values ('CONSUMIDOR','1')");
    p.executa("update " + sessao.TabelaConfig +
              " set CaixaCliente='CONSUMIDOR',CaixaVendedor='José',LeitorSerial='',OrdemProdutos=''");
    p.executa(
        "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
        "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 07:00:00',' CAIXA INICIAL',0)");
  }
  // 40,00 in cash and 60,00 on the store's credit in one instalment.
  static ValoresPagamento crediario() {
    ValoresPagamento v;
    v.Pagamento[1] = 40;
    v.Pagamento[2] = 60;
    v.Forma[2] = "CREDIARIO";
    v.Contagem[2] = "14/12/2026";
    v.Parcelas[2] = 1;
    return v;
  }
};

TEST_F(PagamentoTest, VendaEmDinheiroDoF5AteOCaixaLivre) {
  produto("10", 5, "tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  sessao.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  sessao.Config.GavetaNaoFiscal = true;
  p.roteiro.janela(paga("50,00"));
  p.roteiro.janela(troco("R$ 30,00"));
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_TRUE(limpou_);
  const QString numero = "VN-00000001/a0";
  EXPECT_EQ(venda.NumeroVenda, numero);
  EXPECT_EQ(venda.NumeroUltimaVenda, numero);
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
  // The receipt in the workstation's roll layout, then the drawer's pulse.
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  recibos::confereGolden(QStringLiteral("pagamento_dinheiro_BOBINA_12_cm"), jobs[0]);
  EXPECT_EQ(jobs[1], "<1B>p<00><0A>d<0A><0D>\n");
  EXPECT_EQ(valor("select ultimavenda from " + sessao.TabelaConfig), numero);
  EXPECT_EQ(itensNaMesa(), "0");
  EXPECT_EQ(valor("select count(*) from " + p.amb.bancoTmp() + "." + TabelaParcelas(sessao)), "0");
  EXPECT_EQ(valor("select concat(Numero,'|',cast(pagamento1 as double)) from " + cabecalho()), "|0");
}

// The payment screen's labels take the look of the session the sale is paid in,
// the program set the other way round.
// One form per sale: with prices by form of payment, the form chosen must be
// the one of every item; an item with another form, or with none (priced
// without a form), is named.
TEST_F(PagamentoTest, UmaFormaPorVendaContaItemSemForma) {
  produto("10", 5);
  produto("20", 5);
  vende("10", 1);
  vende("20", 1);
  sessao.Config.PagamentoPrecoPercentual = true;
  p.executa("update " + itens() + " set FormaPagamento='CARTAO'");
  EXPECT_FALSE(PermiteForma(sessao, "CARTAO", CampoPagamento::Forma2, false).Recusou());
  for (const char* outra : {"'PIX'", "''", "null"}) {
    SCOPED_TRACE(outra);
    p.executa("update " + itens() + " set FormaPagamento=" + outra + " where codigo='20'");
    const RecusaPagamento r = PermiteForma(sessao, "CARTAO", CampoPagamento::Forma2, false);
    EXPECT_EQ(r.Campo, CampoPagamento::Forma2);
    const QString forma = QString::fromLatin1(outra) == u"null" ? QString() : QString::fromLatin1(outra).remove('\'');
    EXPECT_TRUE(r.Texto.contains(", Forma de Pagamento [" + forma + "] foi encontrada no Produto [Produto 20]"))
        << r.Texto.toStdString();
  }
}

// A delivery sale paid with the customer's reference left as the screen showed
// it keeps the reference another workstation stored while the screen was open;
// the sale carries the text shown.
TEST_F(PagamentoTest, DeliveryGuardaAReferenciaMudadaEmOutraEstacao) {
  produto("10", 5);
  vende("10", 1);
  p.executa("delete from cliente where fantasia='CONSUMIDOR'");
  p.executa("insert into cliente (Fantasia,referencia) values ('CONSUMIDOR','portão azul')");
  DuasEstacoes e(p.amb);
  p.roteiro.janela({comoJanela<TCxPagamento>([&](TCxPagamento* j) {
                      EXPECT_EQ(j->ObservacaoCupom->text(), "portão azul");
                      e.B.executa("update cliente set referencia='casa 3, fundos' where fantasia='CONSUMIDOR'");
                    }),
                    paga("10,00")});
  ArgumentosPagamento a = argumentos();
  a.Delivery = true;
  EXPECT_EQ(ComoPagar(venda, a, [] {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select referencia from cliente where fantasia='CONSUMIDOR'"), "casa 3, fundos");
}

// A delivery reference typed longer than the customer's register takes (its
// column holds 50) is refused on the observation field with the screen left to
// pay, nothing written; shortened, the sale is paid and the reference stored.
TEST_F(PagamentoTest, DeliveryReferenciaMaiorQueOCadastroRecusadaNoCampo) {
  produto("10", 5);
  vende("10", 1);
  p.executa("delete from cliente where fantasia='CONSUMIDOR'");
  p.executa("insert into cliente (Fantasia,referencia) values ('CONSUMIDOR','portão azul')");
  p.roteiro.janela({comoJanela<TCxPagamento>([](TCxPagamento* j) { j->ObservacaoCupom->setText(QString(51, u'x')); }),
                    paga("10,00"), comoJanela<TCxPagamento>([&](TCxPagamento* j) {
                      EXPECT_EQ(p.roteiro.ultima().texto,
                                "Ana, a referência do cliente não foi gravada. O campo [referencia (tabela cliente)] "
                                "recebeu um texto mais longo do que ele guarda, encurte o texto: nada foi gravado !!!");
                      EXPECT_EQ(j->focusWidget(), j->ObservacaoCupom);
                      EXPECT_TRUE(j->ExecutarPagamentoNormal->isEnabled());
                      EXPECT_EQ(valor("select referencia from cliente where fantasia='CONSUMIDOR'"), "portão azul");
                      EXPECT_EQ(valor("select count(*) from venda"), "0");
                      j->ObservacaoCupom->setText(QString(50, u'x'));
                    }),
                    paga("10,00")});
  ArgumentosPagamento a = argumentos();
  a.Delivery = true;
  EXPECT_EQ(ComoPagar(venda, a, [] {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select referencia from cliente where fantasia='CONSUMIDOR'"), QString(50, u'x'));
}

TEST_F(PagamentoTest, RotulosComACorDaSessao) {
  produto("10", 5);
  vende("10", 1);
  sessao.Aparencia.Cor = 0x800000;
  sessao.Aparencia.CorFonte = clYellow;
  ProgramaAoContrario contrario;
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    for (QWidget* l : {static_cast<QWidget*>(j->LbValor), static_cast<QWidget*>(j->LbP1),
                       static_cast<QWidget*>(j->PnFormaBalcao)}) {
      EXPECT_EQ(kv::CorControle(l), 0x800000);
      EXPECT_EQ(kv::CorFonteControle(l), clYellow);
    }
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
}

// A click on the forms' picture opens the payment forms' table with the payment
// out of the way; a form added there is offered by the lists at once, the cash
// amount takes the keyboard back.
TEST_F(PagamentoTest, TabelaDeFormasPeloImForma) {
  produto("10", 5);
  vende("10", 1);
  GuardaGlobal direitos(kvtest::DireitosDoLogado(), QStringList{"formapagamentover"});
  p.roteiro.janela(comoJanela<TCxPagamento>([this](TCxPagamento* j) {
    ASSERT_TRUE(j->ImForma->isEnabled());
    EXPECT_EQ(j->Forma2->findText("PIX LOJA"), -1);
    j->Forma2->setCurrentText("CREDIARIO");
    p.roteiro.janela({comoJanela<TTabelasAdmin>([this, j](TTabelasAdmin* t) {
                        EXPECT_TRUE(t->isVisible());
                        EXPECT_TRUE(j->isMinimized());
                        p.executa("insert into formapag (descricao,usarvenda,ativo) values ('PIX LOJA','S','S')");
                      }),
                      pressiona("BtSaida")});
    kvtest::clica(j->ImForma);
    EXPECT_FALSE(j->isMinimized());
    EXPECT_NE(j->Forma3->findText("PIX LOJA"), -1);
    EXPECT_EQ(j->Forma2->currentText(), "CREDIARIO");
    EXPECT_EQ(j->focusWidget(), j->Valor1);
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
}

TEST_F(PagamentoTest, RecusasDoF5EEscNaoGravamNada) {
  // Nothing on the till: the zero-total message, no payment screen.
  EXPECT_EQ(f5(), ResultadoComoPagar::Recusado);
  EXPECT_EQ(p.roteiro.textos().back(), "Ana, O Total a pagar está Zerado!!!  Verifique Por Favor.");
  produto("10", 5);
  vende("10", 1);
  venda.Cliente.clear();
  EXPECT_EQ(f5(), ResultadoComoPagar::Recusado);
  venda.Cliente = QStringLiteral("CONSUMIDOR");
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

// What the counter sent with its note shows on the payment screen: its
// observation, which holds the envelope number a service item needs, and the
// payment it described; the sale then goes through and names its envelope.
TEST_F(PagamentoTest, EnvelopeEPagamentoVindosDoBalcao) {
  produto("10", 5);
  vende("10", 1);
  p.executa("update " + itens() + " set tipoproduto='S'");
  p.executa("insert into envelope (numero,usado) values ('78','N')");
  p.executa("update " + cabecalho() + " set observacoes='78',obs='2X NO CARTAO'");
  ArgumentosPagamento a = argumentos();
  a.CaixaNumeroEnvelopeObriga = true;
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    EXPECT_EQ(j->ObservaBalcao->text(), "78");
    EXPECT_EQ(j->PnMemoBalcao->toPlainText(), "2X NO CARTAO");
    j->Valor1->setText("10,00");
    j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
  }));
  EXPECT_EQ(ComoPagar(venda, a, [] {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select numerovenda from envelope where numero='78'"), "VN-00000001/a0");
}

// A negative amount is refused however its field is left: Tab, F2 from the field,
// the button; the field goes back to what it showed and nothing is posted.
TEST_F(PagamentoTest, ValorNegativoRecusadoDeQualquerJeitoQueSaiaDoCampo) {
  produto("10", 5, "precovenda=7.99");
  vende("10", 1);
  const auto confere = [](const QString& campo, const QString& mostra) {
    return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
      auto* e = j->findChild<QLineEdit*>(campo);
      EXPECT_EQ(e->text(), mostra) << campo.toStdString();
      EXPECT_EQ(QApplication::focusWidget(), e) << campo.toStdString();
      EXPECT_TRUE(j->isVisible());
    });
  };
  p.roteiro.janela({foca("Valor1"), digita("-50"), tecla(Qt::Key_Tab), confere("Valor1", "7,99"), foca("Valor2"),
                    digita("-5"), tecla(Qt::Key_F2), confere("Valor2", "0,00"),
                    comoJanela<TCxPagamento>([](TCxPagamento* j) {
                      j->Valor3->setText("-1");
                      EXPECT_ANY_THROW(j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal));
                      EXPECT_EQ(j->Valor3->text(), "0,00");
                      j->SaidaFormaClick(j->NewSaida);
                    })});
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  const QString negativo = "Ana, não são permitidos valores negativos !!!";
  EXPECT_EQ(p.roteiro.textos(), (QStringList{negativo, negativo, negativo}));
  EXPECT_EQ(p.roteiro.mensagens().front().titulo, "Alerta");
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
}

// The counts of the payment are read as the shop writes numbers: "2,5"
// instalments or a day "3O" is refused naming its field, back to its default,
// and nothing is paid.
TEST_F(PagamentoTest, ContagemQueNaoEhNumeroRecusadaNoFim) {
  produto("10", 5, "precovenda=7.99");
  vende("10", 1);
  const auto digitaEm = [](const QString& campo, const QString& texto) -> Acao {
    return [campo, texto](QObject* j) {
      foca(campo)(j);
      static_cast<TCxPagamento*>(j)->findChild<QLineEdit*>(campo)->selectAll();
      digita(texto)(j);
    };
  };
  p.roteiro.janela({digitaEm("Parcelas2", "2,5"), tecla(Qt::Key_F2),
                    comoJanela<TCxPagamento>([](TCxPagamento* j) {
                      EXPECT_EQ(j->Parcelas2->text(), "1");
                      EXPECT_EQ(QApplication::focusWidget(), j->Parcelas2);
                      EXPECT_TRUE(j->isVisible());
                      j->P4->show();
                    }),
                    digitaEm("P4", "3O"), tecla(Qt::Key_F2),
                    comoJanela<TCxPagamento>([](TCxPagamento* j) {
                      EXPECT_EQ(j->P4->text(), "0");
                      j->SaidaFormaClick(j->NewSaida);
                    })});
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  const QStringList t = p.roteiro.textos();
  ASSERT_EQ(t.size(), 2) << t.join('|').toStdString();
  EXPECT_TRUE(t[0].startsWith("Ana, o campo [Parcelas] ")) << t[0].toStdString();
  EXPECT_TRUE(t[1].startsWith("Ana, o campo [P4] ")) << t[1].toStdString();
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
}

// An amount typed with its thousands ("1.234,5": the main keyboard's point stays a
// point) pays the sale; a change above the session's limit is confirmed first, the
// question opening on "Não", and one beyond what the till holds is refused.
TEST_F(PagamentoTest, TrocoAcimaDoLimitePerguntaEAlemDoCaixaRecusa) {
  produto("10", 5, "precovenda=7.99");
  vende("10", 1);
  sessao.Config.caixatrococonfirmar = 1000;
  const auto confere = [](const QString& valor1) {
    return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
      EXPECT_EQ(j->Valor1->text(), valor1);
      EXPECT_EQ(QApplication::focusWidget(), j->Valor1);
      EXPECT_TRUE(j->isVisible());
    });
  };
  // Beyond what the till holds; then above the limit, left at "Não"; then confirmed.
  p.roteiro.janela({comoJanela<TCxPagamento>([](TCxPagamento* j) {
                      j->Valor1->setText("999.999.999.999,00");
                      j->Valor2->setText("999.999.999.999,00");
                      j->Forma2->setCurrentText("CARTAO");
                      EXPECT_ANY_THROW(j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal));
                      j->Valor2->setText("0,00");
                      // The keypad's decimal key is the comma.
                      j->Valor1->clear();
                      j->Valor1->setFocus();
                      kv::teste::digitaNoTecladoNumerico("12.5")(j);
                      EXPECT_EQ(j->Valor1->text(), "12,5");
                      j->Valor1->clear();
                    }),
                    // F2 takes the amount as typed, as the button does: the field is not
                    // left, so it is not rewritten either.
                    foca("Valor1"), digita("1.234,5"), confere("1.234,5"), tecla(Qt::Key_F2), confere("1.234,5"),
                    tecla(Qt::Key_F2)});
  p.roteiro.responde("");  // the notice
  p.roteiro.responde("");  // the first question, left at "Não"
  p.roteiro.responde("SIM");
  p.roteiro.janela(troco("R$ 1.226,51"));
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  const QString pergunta = "Ana, o troco de R$ 1.226,51 passa de R$ 1.000,00, confirma os valores pagos ?";
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, o troco de R$ 1.999.999.999.990,01 passa do máximo que o caixa comporta [ R$ "
                         "999.999.999.999,99 ], verifique os valores pagos !!!",
                         pergunta, pergunta}));
  EXPECT_EQ(p.roteiro.mensagens()[1].tipo, "?");
  const QString numero = venda.NumeroVenda;
  EXPECT_EQ(caixa(), QStringList{numero + "-F01|DINHEIRO|7.99|CONSUMIDOR|José|PRODUTO|0"});
}

// An item of another company's stock sold in fractions: the internal entry here
// and the internal exit there carry its quantity and price as they are, and the
// units leave the other company's stock.
TEST_F(PagamentoTest, ItemDeOutraEmpresaFracionadoVaiNasInternas) {
  produto("20", 50);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','20','Produto 20','UN',8,'Produto','S',10)");
  DadosItemLocal d;
  d.Origem = QStringLiteral("caixa");
  d.Tipo = QStringLiteral("item");
  d.Qtde = 1.5;
  d.Codigo = QStringLiteral("20");
  d.Empresa = QStringLiteral("LOJA");
  d.EmpresaBaixa = QStringLiteral("FILIAL");
  d.PrecoVenda = 10.25;
  d.Total = 15.38;
  d.TipoLinha = QStringLiteral("C");
  QString motivo;
  IncluiItemLocal(sessao, QStringLiteral("1"), d, motivo);
  ASSERT_EQ(motivo, QString());
  DadosFinalizacao pago = pagamento(15.38);
  ASSERT_TRUE(FinalizarPagamento(venda, pago)) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',d.empresa,d.tipo,cast(d.qtde as double),cast(d.precovenda as double),"
                   "cast(d.total as double)) from vendadet d join venda v on v.numero=d.numero and v.empresa=d.empresa "
                   "where v.tipo in ('4','5') order by d.tipo"),
            (QStringList{"LOJA|4|1.5|10.25|15.38", "FILIAL|5|1.5|10.25|15.38"}));
  EXPECT_EQ(saldo("20", "FILIAL"), "6.5");
  EXPECT_EQ(saldo("20"), "50");
}

// The posting itself refuses a payment with a negative amount or one that does
// not cover the sale, whatever screen called it: told, nothing written.
TEST_F(PagamentoTest, LancamentoRecusaValorNegativoEPagamentoQueNaoCobre) {
  produto("20", 50);
  vende("20", 3);
  DadosFinalizacao negativo = pagamento(-50, 80, "CARTAO");
  EXPECT_THROW(LancaVendaPaga(venda, negativo), EAbort);
  DadosFinalizacao curto = pagamento(29.99);
  EXPECT_FALSE(FinalizarPagamento(venda, curto));
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, a venda não foi gravada: o pagamento tem valor negativo, verifique !!!",
                         "Ana, a venda não foi gravada: os valores pagos não cobrem o valor da conta, verifique !!!"}));
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  EXPECT_EQ(saldo("20"), "50");
  EXPECT_EQ(itensNaMesa(), "1");
  DadosFinalizacao certo = pagamento(30);
  EXPECT_TRUE(FinalizarPagamento(venda, certo));
  EXPECT_EQ(valor("select count(*) from venda"), "1");
}

// A sale whose number the popular-pharmacy table holds for the company is posted
// as any other: the authoriser's entries are called, with its number, and change
// nothing.
TEST_F(PagamentoTest, VendaDaFarmaciaPopularLancadaComoQualquerOutra) {
  produto("20", 50);
  vende("20", 3);
  p.executa("delete from farmaciapopular");
  p.executa("insert into farmaciapopular (maquina,empresa,numero,status) values ('a0','LOJA','PV-7','Pré-Autorizado')");
  QStringList chamadas;
  EntradasFarmaciaOtica e;
  e.Farmacia = [&](const QString& op, const QString& doc) { chamadas << op + u'|' + doc; };
  DefineEntradasFarmaciaOtica(e);
  DadosFinalizacao d = pagamento(30);
  d.Args.NumeroDocumento = QStringLiteral("PV-7");
  d.Args.FarmaciaPopular = true;
  const bool pago = FinalizarPagamento(venda, d);
  DefineEntradasFarmaciaOtica({});
  EXPECT_TRUE(pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(chamadas, (QStringList{"CONFIRMAR|PV-7", "VINCULADO|PV-7"}));
  EXPECT_EQ(rastro(), (QStringList{"venda=1", "vendadet=1", "caixa=1", "recpag=1", "serievn=0"}));
  EXPECT_EQ(saldo("20"), "47");
  EXPECT_EQ(linhas("select numero from farmaciapopular"), QStringList{venda.NumeroVenda});
}

// A sale near the till's limit is shown whole and filled to the cent, never in
// exponent form; an amount typed beyond what the till holds, or in exponent
// form, is refused naming its field, and the field keeps the amount it showed.
TEST_F(PagamentoTest, ValoresGrandesInteirosEDigitadosForaDoLimiteRecusados) {
  produto("10", 5, "precovenda=99999999.99");
  vende("10", 3);
  // The refusals name the session's user, the program's another.
  ProgramaAoContrario contrario;
  const auto confere = [](const QString& valor1) {
    return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
      EXPECT_EQ(j->ValorTotal->text(), "Total R$ 299.999.999,97");
      EXPECT_EQ(j->Valor1->text(), valor1);
      EXPECT_EQ(QApplication::focusWidget(), j->Valor1);
      EXPECT_TRUE(j->isVisible());
    });
  };
  p.roteiro.janela({foca("Valor1"), confere("299.999.999,97"), digita("1000000000000"), tecla(Qt::Key_Return),
                    confere("299.999.999,97"), digita("1e12"), tecla(Qt::Key_F2), confere("299.999.999,97"),
                    tecla(Qt::Key_F2)});
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, o campo [Dinheiro] aceita no máximo 999.999.999.999,99 !!!",
                         "Ana, o campo [Dinheiro] não aceita número em notação exponencial, digite todos os algarismos "
                         "!!!"}));
  EXPECT_EQ(linhas("select concat(cast(Total as decimal(15,2))) from venda"), QStringList{"299999999.97"});
  EXPECT_EQ(linhas("select FormaPagamento,concat(cast(Valor as decimal(15,2))) from caixa"),
            QStringList{"DINHEIRO|299999999.97"});
  EXPECT_EQ(venda.TrocoVenda, 0);
}

// The money of the screen as text: at the cent, with thousands, never in
// exponent form; the rounding of amounts keeps every unit.
TEST(PagamentoDinheiro, TextoEArredondamento) {
  const struct {
    double valor;
    QString texto;
  } casos[] = {{0, "0,00"},          {10, "10,00"},          {-0.5, "-0,50"},           {1234.565, "1.234,57"},
               {26748999986.01, "26.748.999.986,01"}, {999999999.99, "999.999.999,99"}, {-0.004, "0,00"}};
  for (const auto& c : casos) {
    EXPECT_EQ(TextoDinheiro(c.valor), c.texto) << c.valor;
    // The same digits without the thousands, for texts of plain numbers.
    EXPECT_EQ(TextoDinheiroSemMilhares(c.valor), QString(c.texto).remove(u'.')) << c.valor;
  }
  EXPECT_EQ(double(ArredondaDinheiro(299999999.97)), 299999999.97);
  EXPECT_EQ(double(ArredondaDinheiro(26748999986.011)), 26748999986.01);
  EXPECT_EQ(double(ArredondaDinheiro(2.675)), ArredondaDuasCasas(2.675));
  EXPECT_EQ(double(ArredondaDinheiro(0.125)), 0.13);
}

TEST_F(PagamentoTest, DinheiroECartaoComTrocoTudoOuNada) {
  produto("20", 50, "tributaria='00',cobraricms='T',icms=18");
  vende("20", 12);
  // A failure at each statement of the posting in turn leaves nothing of the
  // sale and the items on the till; the first run without a failure stores it.
  int falhas = 0;
  for (int alvo = 1;; ++alvo) {
    SCOPED_TRACE(alvo);
    DadosFinalizacao d = pagamento(130, 20, "CARTAO");
    int visto = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++visto == alvo ? 1146 : 0; });
    bool falhou = false;
    try {
      LancaVendaPaga(venda, d);
    } catch (const EDatabaseError&) {
      falhou = true;
    }
    kv::teste::defineFalhaLancamento({});
    if (!falhou) break;
    ++falhas;
    ASSERT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
    ASSERT_EQ(saldo("20"), "50");
    ASSERT_EQ(itensNaMesa(), "1");
    ASSERT_LT(alvo, 200);
  }
  EXPECT_GT(falhas, 10);
  const QString numero = venda.NumeroVenda;
  EXPECT_TRUE(numero.startsWith("VN-")) << numero.toStdString();
  EXPECT_EQ(saldo("20"), "38");
  // 130,00 cash and 20,00 card for 120,00: the cash row is already net of the
  // change, so no change row takes it off again; the till holds 100,00 cash.
  EXPECT_EQ(caixa(), (QStringList{numero + "-F01|DINHEIRO|100|CONSUMIDOR|José|PRODUTO|0",
                                  numero + "-F02|CARTAO|20|CONSUMIDOR|José|PRODUTO|0"}));
  const QString dia = valor("select date_format(DataEmissao,'%d/%m/%Y') from caixa limit 1");
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(sessao.Rede, "LOJA", dia, "Ana", "a0", "DINHEIRO"), 100);
  // A deadlock runs the whole posting once more.
  p.executa("delete from venda");
  p.executa("delete from vendadet");
  p.executa("delete from caixa");
  p.executa("delete from recpag");
  const int antes = kv::teste::repeticoesLancamento();
  DadosFinalizacao d = pagamento(120);
  bool primeira = true;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (primeira && sql.startsWith("insert into vendadet")) {
      primeira = false;
      return 1213;
    }
    return 0;
  });
  LancaVendaPaga(venda, d);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(kv::teste::repeticoesLancamento(), antes + 1);
  EXPECT_EQ(valor("select count(*) from vendadet"), "1");
  EXPECT_EQ(saldo("20"), "26");
}

// F2 whose posting fails spends no number of the sale's counter, nor keeps the
// instalments it made: the number is drawn inside the posting and the
// instalments go to it as they were made. The next F2 stores the sale under the
// counter's next number, with those instalments.
TEST_F(PagamentoTest, F2QueNaoGravaNaoGastaONumeroDaVenda) {
  produto("10", 5);
  vende("10", 3);  // 30,00
  sessao.Config.CaixaForma2 = QStringLiteral("CARTAO");
  const QString contador = valor("select coalesce(Venda,0) from contador");
  p.roteiro.janela({foca("Valor1"), digita("10,00"), foca("Valor2"), digita("20,00"),
                    comoJanela<TCxPagamento>([this, contador](TCxPagamento* j) {
                      kv::teste::defineFalhaLancamento(
                          [](const QString& sql) { return sql.startsWith(QLatin1String("update estoque")) ? 1146 : 0; });
                      clica(j->ExecutarPagamentoNormal);
                      kv::teste::defineFalhaLancamento({});
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_EQ(valor("select coalesce(Venda,0) from contador"), contador);
                      EXPECT_EQ(valor("select count(*) from " + p.amb.bancoTmp() + "." + TabelaParcelas(sessao)), "0");
                      EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
                    }),
                    tecla(Qt::Key_F2)});
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().front().startsWith("Ana, a venda não foi gravada, tente novamente !!! ("))
      << p.roteiro.textos().front().toStdString();
  const QString numero = QStringLiteral("VN-%1/a0").arg(contador.toInt() + 1, 8, 10, QLatin1Char('0'));
  EXPECT_EQ(venda.NumeroVenda, numero);
  EXPECT_EQ(valor("select coalesce(Venda,0) from contador"), QString::number(contador.toInt() + 1));
  EXPECT_EQ(linhas("select Numero from venda"), QStringList{numero});
  EXPECT_EQ(linhas("select concat(Documento,'|',FormaPagamento,'|',cast(ValorPrevisto as double)) from recpag order by "
                   "Documento"),
            (QStringList{numero + "-F01|DINHEIRO|10", numero + "-F02|CARTAO|20"}));
  EXPECT_EQ(saldo("10"), "2");
}

// The commits that wrote to the database on the till's sessions while Corpo
// ran, in the order the server took them, from the server's general log: a
// write run by itself is a commit of its own, the writes of a transaction are
// one with its COMMIT. Each is listed by the heads of its writes.
QStringList commitsQueGravaram(const SessaoCaixa& S, const std::function<void()>& Corpo) {
  QStringList sessoes;
  for (TZConnection* c : {S.Rede, S.Local, S.Tmp})
    if (c) sessoes << PegaValorSql(QStringLiteral("select connection_id()"), c);
  sessoes.removeDuplicates();
  const kv::teste::RegistrosDoServidor registros;
  // The log stamps each statement with the real clock: now() would give the
  // session's stopped one (days back). Read back as the server's own text, so
  // that the comparison below is with that instant: a date as the program shows
  // it is no date to the server, which then compared with none, and the
  // statements of these sessions logged earlier while another test had the log
  // on counted too.
  const QString inicio = PegaValorSql(QStringLiteral("select cast(sysdate(6) as char)"));
  if (!QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}$")).match(inicio).hasMatch())
    ADD_FAILURE() << "início do registro: " << inicio.toStdString();
  ExecutaSql(QStringLiteral("set global log_output='TABLE'"));
  ExecutaSql(QStringLiteral("set global general_log=1"));
  Corpo();
  ExecutaSql(QStringLiteral("set global general_log=0"));
  // The log's table keeps the order the statements came in.
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("select thread_id,convert(argument using utf8mb4) from mysql.general_log where "
                               "command_type in ('Query','Execute') and event_time>=:inicio and thread_id in (") +
                sessoes.join(u',') + u')');
  q.ParamByName(QStringLiteral("inicio"))->SetAsString(inicio);
  q.Open();
  static const QRegularExpression escrita(
      QStringLiteral("^\\s*(insert|update|delete|replace|create|drop|alter|truncate)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  QHash<QString, QStringList> transacao;  // per session: the writes of its open transaction
  QHash<QString, bool> aberta;
  QStringList commits;
  for (; !q.Eof(); q.Next()) {
    const QString sessao = q.Fields(0)->AsString();
    // A write may come wrapped in the mode it runs under.
    static const QRegularExpression modo(QStringLiteral("^SET STATEMENT .*? FOR "),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString sql = q.Fields(1)->AsString().simplified().remove(modo);
    const QString cabeca = sql.section(u' ', 0, 2);
    if (sql.startsWith(QLatin1String("start transaction"), Qt::CaseInsensitive) ||
        sql.compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0) {
      aberta[sessao] = true;
      transacao[sessao].clear();
    } else if (sql.startsWith(QLatin1String("commit"), Qt::CaseInsensitive)) {
      if (!transacao[sessao].isEmpty()) commits << transacao[sessao].join(QStringLiteral("; "));
      aberta[sessao] = false;
      transacao[sessao].clear();
    } else if (sql.startsWith(QLatin1String("rollback"), Qt::CaseInsensitive)) {
      aberta[sessao] = false;
      transacao[sessao].clear();
    } else if (escrita.match(sql).hasMatch()) {
      if (aberta.value(sessao)) transacao[sessao] << cabeca;
      else commits << cabeca;
    }
  }
  return commits;
}

// F2 of a paid sale, pressed on the payment screen, commits once from the key
// to the sale stored: the header's payment values and the log entry of the
// instalments are written by the posting, inside its transaction; the receipt
// printed after it still shows each form's amount from the header. A posting
// that fails leaves neither (the typed card number never reaches the header,
// the log has no entry of the instalments); a refusal of the payment's checks
// leaves the header with what was typed; the next F2 stores the sale, and the
// clearing of its work rows after the receipt is one commit more.
TEST_F(PagamentoTest, F2DeUmaVendaPagaGravaNumSoCommit) {
  produto("10", 5);
  sessao.Config.CaixaForma2 = QStringLiteral("CARTAO");
  sessao.Config.CaixaPapel = QStringLiteral("BEMATECH - MP20MI");
  const QString log = "select count(*) from " + NomeTabelaLog(AgoraServidor()) +
                      " where Operacao='Pet pagamento pagar tmp fim'";
  const QString cartao = "select coalesce(numerocartao,'') from " + cabecalho();
  const auto cartao4321 = [](TCxPagamento* j) {
    j->NumeroCartao->setFocus();
    QTest::keyClicks(j->NumeroCartao, "4321");
  };
  const auto f2 = [](TCxPagamento* j) { QTest::keyClick(j->NumeroCartao, Qt::Key_F2); };
  vende("10", 3);  // 30,00
  const QString logAntes = valor(log);
  // A refused F2 (the rest of the sale on the third form, which has none)
  // leaves the header with what was typed, as every refusal does.
  p.roteiro.janela({foca("Valor1"), digita("10,00"), foca("Valor2"), digita("10,00"),
                    comoJanela<TCxPagamento>([&](TCxPagamento* j) {
                      cartao4321(j);
                      f2(j);
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_EQ(valor(cartao), "4321");
                      j->Close();
                    })});
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago) << p.roteiro.textos().join("\n").toStdString();
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().front().endsWith(", Informe qual a forma de pagamento 3.")) << p.roteiro.textos().front().toStdString();
  // The posting fails: nothing of the F2 is stored.
  p.roteiro.limpa();
  p.roteiro.janela(dezEVinte([&](TCxPagamento* j) {
    kv::teste::defineFalhaLancamento(
        [](const QString& sql) { return sql.startsWith(QLatin1String("update estoque")) ? 1146 : 0; });
    cartao4321(j);
    f2(j);
    kv::teste::defineFalhaLancamento({});
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
    EXPECT_EQ(valor(cartao), "");
    EXPECT_EQ(valor(log), logAntes);
    j->Close();
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago) << p.roteiro.textos().join("\n").toStdString();
  // Paid: one commit up to the stored sale, the posting's.
  p.roteiro.limpa();
  ASSERT_EQ(itensNaMesa(), "1");
  QStringList commits;
  p.roteiro.janela(dezEVinte([&](TCxPagamento* j) {
    cartao4321(j);
    commits = commitsQueGravaram(sessao, [&] { f2(j); });
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  const auto venda = std::find_if(commits.cbegin(), commits.cend(),
                                  [](const QString& c) { return c.split(QStringLiteral("; ")).contains(QStringLiteral("insert into venda")); });
  ASSERT_NE(venda, commits.cend()) << commits.join(" | ").toStdString();
  EXPECT_EQ(QStringList(commits.cbegin(), venda + 1).size(), 1) << commits.join(" | ").toStdString();
  // After it the clearing of the work rows is one commit: the workstation's
  // last sale, the header, the items, the serials, the instalments and the card
  // transactions together.
  const auto limpeza = std::find_if(venda + 1, commits.cend(), [&](const QString& c) {
    return c.contains("delete from " + sessao.TabelaMaquina(QStringLiteral("itbalcao")));
  });
  ASSERT_NE(limpeza, commits.cend()) << commits.join(" | ").toStdString();
  for (const QString& parte : QStringList{"update " + sessao.TabelaConfig + " set", QStringLiteral("tempserial"),
                               "." + TabelaParcelas(sessao), QStringLiteral("delete from teftemp")})
    EXPECT_TRUE(limpeza->contains(parte)) << parte.toStdString() << ": " << commits.join(" | ").toStdString();
  EXPECT_EQ(valor("select ultimavenda from " + sessao.TabelaConfig), valor("select Numero from venda"));
  EXPECT_EQ(valor(log), QString::number(logAntes.toInt() + 1));
  EXPECT_EQ(rastro(), (QStringList{"venda=1", "vendadet=1", "caixa=2", "recpag=2", "serievn=0"}));
  const QString recibo = trabalhos().join(u'\n');
  EXPECT_TRUE(recibo.contains(QRegularExpression("Em DINHEIRO R\\$: *10,00"))) << recibo.toStdString();
  EXPECT_TRUE(recibo.contains(QRegularExpression("Em CARTAO R\\$: *20,00"))) << recibo.toStdString();
}

// At the turn of a month the first log entry makes the month's table: made in
// the sale's transaction, it would commit it half-way. An F2 whose posting fails
// then still leaves nothing: no log entry, no number spent, no sale rows.
TEST_F(PagamentoTest, F2QueFalhaNaViradaDoMesNaoDeixaNadaGravado) {
  produto("10", 5);
  vende("10", 3);  // 30,00
  sessao.Config.CaixaForma2 = QStringLiteral("CARTAO");
  const QString log = "select count(*) from " + NomeTabelaLog(AgoraServidor());
  const QString logAntes = valor(log), contador = valor("select coalesce(Venda,0) from contador");
  const QString tabelaLog = TabelaLogAtual;
  TabelaLogAtual = QStringLiteral("lg112026");
  p.roteiro.janela(dezEVinte([&](TCxPagamento* j) {
    kv::teste::defineFalhaLancamento([](const QString& sql) {
      return sql.startsWith(QLatin1String("update estoque")) ? 1146 : 0;
    });
    clica(j->ExecutarPagamentoNormal);
    kv::teste::defineFalhaLancamento({});
    EXPECT_TRUE(j->isVisible());
    j->Close();
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago) << p.roteiro.textos().join("\n").toStdString();
  TabelaLogAtual = tabelaLog;
  EXPECT_EQ(valor(log), logAntes);
  EXPECT_EQ(valor("select coalesce(Venda,0) from contador"), contador);
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
}

// A card paid at the end of the sale: its window reads the forms, amounts and
// card number from the header row, which F2 writes before calling it; an
// abandoned card payment stores nothing of the sale.
TEST_F(PagamentoTest, F2ComCartaoNoFimDaVendaMostraAoCartaoOQueFoiDigitado) {
  produto("10", 5);
  vende("10", 3);  // 30,00
  sessao.Config.CaixaForma2 = QStringLiteral("CARTAO");
  sessao.Config.TipoTef = QStringLiteral("PAYGO");
  sessao.Config.emitirnfcefinalvenda = true;
  QString lido;
  DefinePagamentoTef([&](const SessaoCaixa& S, const QString&, const QString&, const QString&, double, QWidget*,
                         DesfazPagamentoTef*) {
    const ValoresPagamento v = LeValoresCabecalho(S);
    lido = v.Forma[2] + u' ' + TextoDinheiro(v.Pagamento[1]) + u' ' + TextoDinheiro(v.Pagamento[2]) + u' ' +
           v.NumeroCartao;
    return false;
  });
  p.roteiro.janela(dezEVinte([&](TCxPagamento* j) {
    j->NumeroCartao->setFocus();
    QTest::keyClicks(j->NumeroCartao, "4321");
    QTest::keyClick(j->NumeroCartao, Qt::Key_F2);
    EXPECT_TRUE(j->isVisible());
    j->Close();
  }));
  const ResultadoComoPagar r = f5();
  DefinePagamentoTef({});
  EXPECT_EQ(r, ResultadoComoPagar::NaoPago);
  EXPECT_EQ(lido, "CARTAO 10,00 20,00 4321");
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().back().contains("não foi finalizada a transação com cartão"))
      << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
}

// A refusal the posting itself tells (the loyalty bonus no longer covers its
// form when the sale is written: another till spent it after the screen's
// check) leaves the header with what was typed, as the screen's own refusals
// do; nothing of the sale is stored.
TEST_F(PagamentoTest, F2RecusadoNoLancamentoDeixaOCabecalhoComODigitado) {
  produto("10", 5);
  vende("10", 3);  // 30,00
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('BONUS','S','S',0,0)");
  p.executa(
      "insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
      "('CONSUMIDOR',20,0,'2026-12-01')");
  sessao.Config.CaixaForma2 = QStringLiteral("BONUS");
  sessao.Config.formapagamentofidelidade = QStringLiteral("BONUS");
  // The bonus spent at another till as the posting comes to read it.
  bool gasto = false;
  defineFalhaLancamento([&](const QString& sql) {
    if (!gasto && sql.contains(QLatin1String("from clientefidelidade"))) {
      gasto = true;
      p.executa("update clientefidelidade set valorutilizado=valorbonus,numeroutilizado='VN-00000009/12'");
    }
    return 0;
  });
  p.roteiro.janela(dezEVinte([&](TCxPagamento* j) {
    j->NumeroCartao->setFocus();
    QTest::keyClicks(j->NumeroCartao, "4321");
    QTest::keyClick(j->NumeroCartao, Qt::Key_F2);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(valor("select concat(coalesce(numerocartao,''),' ',cast(pagamento2 as double)) from " +
                    cabecalho()),
              "4321 20");
    j->Close();
  }));
  const ResultadoComoPagar r = f5();
  defineFalhaLancamento({});
  EXPECT_TRUE(gasto);
  EXPECT_EQ(r, ResultadoComoPagar::NaoPago);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(p.roteiro.textos().back(),
            "Ana, o saldo do bônus do cliente [ CONSUMIDOR ] mudou: restam [ 0,00 ] para "
            "os [ 20,00 ] deste pagamento, que não foi gravado. Verifique !!!");
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
}

// The month's log table missing at the first entry of a posting is made on a
// link of its own: the sale commits once, its entry in the new table. When that
// link is refused the sale is not stored (told, the screen as typed), and the
// next F2 makes the table and stores the sale, instead of failing on the table
// the month's switch took as made.
TEST_F(PagamentoTest, F2NaViradaDoMesFazATabelaDoRegistroNumaLigacaoAParte) {
  produto("10", 5);
  vende("10", 3);  // 30,00
  sessao.Config.CaixaForma2 = QStringLiteral("CARTAO");
  const QString tabelaLog = TabelaLogAtual;
  // The server's clock of the session in a month whose log table is not there.
  ExecutaSql(QStringLiteral("drop table if exists lg032031"), sessao.Rede);
  ExecutaSql(QStringLiteral("set timestamp=unix_timestamp('2031-03-15 12:00:00')"), sessao.Rede);
  const QString existe =
      "select count(*) from information_schema.tables where table_schema=database() and table_name='lg032031'";
  const QString usuario = sessao.Rede->User();
  p.roteiro.janela(dezEVinte([&](TCxPagamento* j) {
    // The live link stays; a link opened now with these settings is refused.
    sessao.Rede->SetUser(QStringLiteral("kv_sem_acesso"));
    QTest::keyClick(j->Valor2, Qt::Key_F2);
    sessao.Rede->SetUser(usuario);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->Valor2->text(), "20,00");
    EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
    EXPECT_EQ(valor(existe), "0");
    j->Close();
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().back().contains(", a venda não foi gravada, tente novamente !!!"))
      << p.roteiro.textos().join("\n").toStdString();
  p.roteiro.limpa();
  QStringList commits;
  p.roteiro.janela(dezEVinte([&](TCxPagamento* j) {
    commits = commitsQueGravaram(sessao, [&] { QTest::keyClick(j->Valor2, Qt::Key_F2); });
  }));
  const ResultadoComoPagar r = f5();
  ExecutaSql(QStringLiteral("set timestamp=default"), sessao.Rede);
  TabelaLogAtual = tabelaLog;
  EXPECT_EQ(r, ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor(existe), "1");
  EXPECT_EQ(valor("select count(*) from lg032031 where Operacao='Pet pagamento pagar tmp fim'"), "1");
  const auto venda = std::find_if(commits.cbegin(), commits.cend(), [](const QString& c) {
    return c.split(QStringLiteral("; ")).contains(QStringLiteral("insert into venda"));
  });
  ASSERT_NE(venda, commits.cend()) << commits.join(" | ").toStdString();
  EXPECT_EQ(QStringList(commits.cbegin(), venda + 1).size(), 1) << commits.join(" | ").toStdString();
  EXPECT_EQ(rastro(), (QStringList{"venda=1", "vendadet=1", "caixa=2", "recpag=2", "serievn=0"}));
  ExecutaSql(QStringLiteral("drop table if exists lg032031"), sessao.Rede);
}

namespace {
// The plan of Valor on the fourth form (a card of the register, with the fee
// Adm) in Parcelas instalments.
Cronograma parcelasNoCartao(double Valor, double Adm, int Parcelas) {
  FormaPagamentoDados f;
  f.Existe = true;
  f.Conta = QStringLiteral("CARTOES");
  f.Administracao = Adm;
  ValoresPagamento v;
  v.Pagamento[4] = Currency(Valor);
  v.Forma[4] = QStringLiteral("VISA");
  v.Contagem[4] = QStringLiteral("15/12/2026");
  v.Parcelas[4] = Parcelas;
  return MontaParcelas(ConfiguracaoCaixa(), v, Currency(Valor), Currency(), QDate(2026, 12, 14),
                       [&f](const QString&) { return f; });
}
}  // namespace

// What a card pays after its fee is at the cent, a half cent above: 2 % off
// 50,25 is 49,245 and comes to 49,25 (in double 49,2449... came to 49,24).
// The form's fee is at the cent and shared at the cent among the instalments,
// the last taking what the others leave: 100,00 in three at 3,01 % is a fee of
// 3,01 in 1,00, 1,00 and 1,01 (each was 1,0033); 50,25 in one at 2 % is 1,01
// (it was 1,005).
TEST(PagamentoParcelas, TaxaDaFormaNoCentavoEntreAsParcelas) {
  const struct {
    double valor, adm;
    int parcelas;
    QList<double> taxas;
  } casos[] = {{100, 3.01, 3, {1.00, 1.00, 1.01}}, {50.25, 2, 1, {1.01}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.valor);
    const Cronograma c = parcelasNoCartao(k.valor, k.adm, k.parcelas);
    QList<double> taxas;
    for (const Parcela& r : c.Parcelas) taxas << double(r.TaxaCartao);
    EXPECT_EQ(taxas, k.taxas);
  }
}

// A card's instalments after its fee, the last taking what the others leave,
// add up with the fee to the amount the user typed: 100,00 in three at 2 % is
// 32,67, 32,67 and 32,66 (each was 32,67, 98,01 owed by the card against a fee
// of 2,00).
TEST(PagamentoParcelas, ParcelasDoCartaoETaxaSomamOValor) {
  const struct {
    double valor, adm;
    int parcelas;
    QList<double> liquidas;
  } casos[] = {{100, 2, 3, {32.67, 32.67, 32.66}},
               {100, 3.01, 3, {32.33, 32.33, 32.33}},
               {10, 5, 6, {1.58, 1.58, 1.58, 1.58, 1.58, 1.60}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.adm);
    const Cronograma c = parcelasNoCartao(k.valor, k.adm, k.parcelas);
    QList<double> liquidas;
    Currency soma;
    for (const Parcela& r : c.Parcelas) {
      liquidas << double(r.ValorPrevisto);
      soma += r.ValorPrevisto + r.TaxaCartao;
    }
    EXPECT_EQ(liquidas, k.liquidas);
    EXPECT_EQ(soma, Currency(k.valor));
  }
}

// A single card row that carries the fee is the amount less that fee, received
// today or later by the form's days alike: 10,20 at 2,5 % is 9,94 with a fee of
// 0,26 (9,95 made them 10,21), 50,25 at 2 % is 49,24 with 1,01.
TEST(PagamentoParcelas, CartaoEmUmaVezETaxaSomamOValor) {
  const struct {
    double valor, adm;
    int dias;
    double liquido, taxa;
  } casos[] = {{10.20, 2.5, 0, 9.94, 0.26}, {50.25, 2, 0, 49.24, 1.01}, {10.20, 2.5, 30, 9.94, 0.26}};
  for (const auto& k : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.valor).arg(k.adm).arg(k.dias).toStdString());
    FormaPagamentoDados f;
    f.Existe = true;
    f.Conta = QStringLiteral("CARTOES");
    f.Administracao = k.adm;
    f.Dias = k.dias;
    ValoresPagamento v;
    v.Pagamento[4] = Currency(k.valor);
    v.Forma[4] = QStringLiteral("VISA");
    v.Contagem[4] = QStringLiteral("14/12/2026");
    v.Parcelas[4] = 1;
    const Cronograma c = MontaParcelas(ConfiguracaoCaixa(), v, Currency(k.valor), Currency(), QDate(2026, 12, 14),
                                       [&f](const QString&) { return f; });
    ASSERT_EQ(c.Parcelas.size(), 1);
    EXPECT_EQ(c.Parcelas[0].ValorPrevisto, Currency(k.liquido)) << double(c.Parcelas[0].ValorPrevisto);
    EXPECT_EQ(c.Parcelas[0].TaxaCartao, Currency(k.taxa));
    EXPECT_EQ(c.Parcelas[0].ValorPrevisto + c.Parcelas[0].TaxaCartao, Currency(k.valor));
  }
}

TEST(PagamentoParcelas, CartaoComTaxaNoCentavoDeCima) {
  ConfiguracaoCaixa config;
  ValoresPagamento v;
  v.Pagamento[3] = Currency(50.25);
  v.Forma[3] = QStringLiteral("VISA");
  v.Contagem[3] = QStringLiteral("14/12/2026");
  FormaPagamentoDados f;
  f.Existe = true;
  f.Conta = QStringLiteral("CARTOES");
  f.Administracao = 2;
  const Cronograma c = MontaParcelas(config, v, Currency(50.25), Currency(), QDate(2026, 12, 14),
                                     [&f](const QString&) { return f; });
  ASSERT_EQ(c.Parcelas.size(), 1);
  EXPECT_EQ(c.Parcelas[0].ValorPrevisto, Currency(49.25)) << double(c.Parcelas[0].ValorPrevisto);
}

// The instalments handed to the posting as the payment made them write the
// same receivables, till movements and debt acknowledgements as the same
// instalments written to the workstation's table and read back: thirds that
// leave a cent, a card fee with its cost centre, cheques numbered in turn, a
// card received today and cash with change.
TEST_F(PagamentoTest, ParcelasEntreguesGravamOQueAsDaTabelaGravam) {
  produto("30", 100);
  p.executa("update formapag set administracao=5 where descricao='VISA'");
  sessao.Config.CartaoPrincipal = QStringLiteral("CARTOES");
  // A paper whose acknowledgement prints each instalment's due date and value.
  sessao.Config.CaixaPapel = QStringLiteral("BEMATECH - MP20MI");
  sessao.Config.FormaPagamentoComprovante = QStringLiteral("CREDIARIO");
  struct Caso {
    const char* nome;
    double dinheiro, valor2;
    const char* forma2;
    int parcelas;
    bool cheque;
  };
  const Caso casos[] = {{"crediário em três", 20, 100, "CREDIARIO", 3, false},
                        {"cartão em três com taxa", 0, 120, "VISA", 3, false},
                        {"cheques em dois", 0, 120, "CREDIARIO", 2, true},
                        {"dinheiro com troco e cartão", 50, 80, "CARTAO", 1, false}};
  const QString recpag =
      "select Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,CustoSecundario,Historico,FormaPagamento,"
      "DataVencimento,NumeroDocumento,TipoLancamento,Conciliado,ClienteConta,Operador,cast(ValorOriginal as double),"
      "cast(ValorPrevisto as double),DataPagamento,cast(ValorReal as double) from recpag order by Documento,Tipo,recno";
  const QDir recibos(dir_.filePath(QStringLiteral("recibo")));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QStringList gravado[2];
    for (const bool entregues : {false, true}) {
      for (const char* t : {"venda", "vendadet", "caixa", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
      for (const QString& f : recibos.entryList(QDir::Files)) QFile::remove(recibos.filePath(f));
      vende("30", 12);  // 120,00
      DadosFinalizacao d;
      d.Args = argumentos();
      d.Args.EnviarPagamentosAvista = true;
      d.Valores.Pagamento[1] = c.dinheiro;
      d.Valores.Pagamento[2] = c.valor2;
      d.Valores.Forma[2] = QString::fromUtf8(c.forma2);
      d.Valores.Parcelas[2] = c.parcelas;
      d.Valores.Contagem[2] = c.parcelas > 1 ? QStringLiteral("14/12/2026") : QString();
      if (c.cheque) {
        d.Valores.Doc = QStringLiteral("1001");
        d.Valores.Banco = QStringLiteral("341");
        d.Valores.Agencia = QStringLiteral("0001");
      }
      const TotaisVenda t = SomaPagamento(d.Args.Sessao);
      const Cronograma cr = MontaParcelas(d.Args.Sessao.Config, d.Valores, double(t.Total), t.Troca, QDate(2026, 12, 14),
                                          [&d](const QString& f) { return LeFormaPagamento(d.Args.Sessao, f); });
      d.Troco = cr.Troco;
      if (entregues) {
        d.Parcelas = cr.Parcelas;
        d.SorteiaNumero = true;
      } else {
        GravaParcelas(d.Args.Sessao, cr.Parcelas);
        d.Numero = NumeroDaVenda(d.Args);
      }
      ASSERT_TRUE(FinalizarPagamento(venda, d)) << p.roteiro.textos().join("\n").toStdString();
      ASSERT_FALSE(d.Numero.isEmpty());
      QStringList l = linhas(recpag) + caixa() + trabalhos();
      for (QString& s : l) s.remove(d.Numero);
      gravado[entregues] = l;
    }
    EXPECT_GT(gravado[0].size(), 2);
    EXPECT_EQ(gravado[1], gravado[0]);
  }
}

// A debt acknowledgement the raw printer did not take (its folder cannot be
// written) is told naming its sale, where the sale went on in silence as if the
// customer had the term to sign; the sale itself stays posted.
TEST_F(PagamentoTest, ReconhecimentoDeDividaQueNaoSaiuEhAvisado) {
  produto("30", 100);
  sessao.Config.CaixaPapel = QStringLiteral("BEMATECH - MP20MI");
  sessao.Config.FormaPagamentoComprovante = QStringLiteral("CREDIARIO");
  kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo,
                               QStringLiteral("/proc/sem-direito/r.prn"), kv::impressao::FormatoAlvo::Bruto}});
  vende("30", 12);  // 120,00
  DadosFinalizacao d = pagamento(20, 100, QStringLiteral("CREDIARIO"), 3);
  d.Args.EnviarPagamentosAvista = true;
  ASSERT_TRUE(FinalizarPagamento(venda, d)) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from venda where numero='" + d.Numero + "'"), "1");
  const QStringList t = p.roteiro.textos();
  EXPECT_EQ(t.filter(QStringLiteral("não foi possível imprimir o comprovante de reconhecimento de dívida da venda ") +
                     d.Numero + QStringLiteral(" (")).size(),
            3)
      << t.join("\n").toStdString();
}

// A sale posted tells what it is doing; a service order paid at the till writes
// no sale: the order is closed, its receivables and till movements carry its
// number, and the workstation's last sale stays the last sale written.
TEST_F(PagamentoTest, OrdemDeServicoPagaNoCaixaFechaAOrdemSemVenda) {
  produto("10", 5);
  vende("10", 1);  // 10,00
  DadosFinalizacao d = pagamento(10);
  // The alerts of this payment (the shop database's preparation may come before).
  const qsizetype preparo = p.roteiro.alertas().size();
  ASSERT_TRUE(FinalizarPagamento(venda, d));
  EXPECT_EQ(p.roteiro.alertas().mid(preparo, 3), (QStringList{"Efetivando venda...", "Gerando financeiro...", ""}));
  const QString ultima = "select ultimavenda from " + sessao.TabelaConfig;
  EXPECT_EQ(valor(ultima), "VN-00000001/a0");
  for (const char* t : {"venda", "vendadet", "caixa", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
  const QString os = "OS-00000045/a0";
  p.executa("insert into os (empresa,numero,tipo,cliente,situacao,total) values ('LOJA','" + os +
            "','0','CONSUMIDOR','',10)");
  vende("10", 1);
  d = pagamento(10);
  d.Args.Captura = CapturaVenda::OrdemServico;
  d.Args.NumeroPainel = os;
  d.Numero = os;
  venda.NumeroCapturado = os;
  const qsizetype antes = p.roteiro.alertas().size();
  ASSERT_TRUE(FinalizarPagamento(venda, d)) << p.roteiro.textos().join("\n").toStdString();
  const QStringList alertas = p.roteiro.alertas().mid(antes);
  EXPECT_FALSE(alertas.contains("Efetivando venda...")) << alertas.join('|').toStdString();
  EXPECT_TRUE(alertas.contains("Gerando financeiro..."));
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=1", "recpag=1", "serievn=0"}));
  EXPECT_EQ(valor("select situacao from os where numero='" + os + "'"), "OK");
  EXPECT_EQ(linhas("select documento from recpag"), QStringList{os + "-F01"});
  EXPECT_EQ(caixa().value(0).section('|', 0, 1), os + "-F01|DINHEIRO");
  EXPECT_EQ(valor(ultima), "VN-00000001/a0");
  // Nor does a sale whose item table is empty: it writes no header, so the
  // workstation's last sale stays the one written.
  for (const char* t : {"caixa", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("delete from " + itens());
  venda.LimpaCaptura();
  venda.NumeroUltimaVenda = "VN-00000001/a0";
  d = pagamento(0);
  ASSERT_TRUE(FinalizarPagamento(venda, d)) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor(ultima), "VN-00000001/a0");
  EXPECT_EQ(venda.NumeroUltimaVenda, "VN-00000001/a0");
}

// 50,00 cash and 80,00 card for 120,00: the cash row holds the 50,00 handed
// over and the change row takes the 10,00 back. Every reader of the till's cash
// counts the 40,00 it holds: the operator's closing in both modes, the balance
// per form of the supervisor's closing and the balance a withdrawal checks.
TEST_F(PagamentoTest, TrocoSaiDoCaixaParaCadaLeitorDoDinheiro) {
  produto("30", 100);
  vende("30", 12);  // 120,00
  DadosFinalizacao d = pagamento(50, 80, "CARTAO");
  ASSERT_TRUE(FinalizarPagamento(venda, d)) << p.roteiro.textos().join("\n").toStdString();
  const QString n = venda.NumeroVenda;
  EXPECT_EQ(linhas("select Documento,FormaPagamento,concat(cast(Valor as double)) from caixa order by recno"),
            (QStringList{n + "-F01|DINHEIRO|50", n + "-F02|CARTAO|80", n + "-T0|( - ) Troco|-10"}));
  const QString dia = valor("select date_format(DataEmissao,'%d/%m/%Y') from caixa limit 1");
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(sessao.Rede, "LOJA", dia, "Ana", "a0", "DINHEIRO"), 40);
  const PeriodoFechamento periodo{dia, "a0", "Ana", dia + " 00:00", dia + " 23:59"};
  const QString grupos = "select formapagamento,concat(cast(valorsistema as double)),qtdesistema from apuradodet "
                         "order by formapagamento";
  for (const bool resumido : {true, false}) {
    p.executa("delete from apurado");
    p.executa("delete from apuradodet");
    ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo, resumido), ResultadoFechamento::Feito);
    const QStringList esperado = resumido ? QStringList{"Cartao|80|1", "Dinheiro|40|2"}
                                          : QStringList{"CARTAO|80|1", "DINHEIRO|40|2"};
    EXPECT_EQ(linhas(grupos), esperado) << resumido;
    EXPECT_EQ(valor("select concat(cast(saldosistema as double)) from apurado"), "120");
    // The closing screen's balance per form of the closing.
    ContextoFechamento c;
    c.Caixa = "a0";
    c.Operador_ = "Ana";
    c.Inicio = valor("select date_format(inicioturno,'%Y-%m-%d %H:%i:%s') from apurado");
    c.Fim = valor("select date_format(fimturno,'%Y-%m-%d %H:%i:%s') from apurado");
    QStringList saldo;
    for (const auto& [forma, v] : SaldoPorForma(sessao.Rede, c)) saldo << forma + "|" + QString::number(v);
    EXPECT_EQ(saldo, (QStringList{"DINHEIRO|40", "CARTAO|80"})) << resumido;
  }
}

TEST_F(PagamentoTest, MovimentosERecebiveisDeCadaFormaDePagar) {
  produto("30", 100);
  vende("30", 12);  // 120,00
  p.executa("update formapag set administracao=5 where descricao='VISA'");
  struct Caso {
    const char* nome;
    double dinheiro, valor2;
    const char* forma2;
    int parcelas;
    double desconto;
    bool avista;
    const char* cartao;
    QStringList caixa, recpag;
  };
  const Caso casos[] = {
      {"cartão só", 0, 120, "CARTAO", 1, 0, true, "", {"-F01|CARTAO|120|0"}, {"-F01|4|NÃO|CARTAO|120"}},
      {"dinheiro 50 e cartão 80",
       50,
       80,
       "CARTAO",
       1,
       0,
       true,
       "",
       {"-F01|DINHEIRO|50|0", "-F02|CARTAO|80|0", "-T0|( - ) Troco|-10|"},
       {"-F00|4|SIM|DINHEIRO|40", "-F01|4|NÃO|CARTAO|80"}},
      {"desconto em cada linha",
       60,
       55,
       "CARTAO",
       1,
       5,
       true,
       "",
       {"-F01|DINHEIRO|60|5", "-F02|CARTAO|55|5"},
       {"-F01|4|SIM|DINHEIRO|60", "-F02|4|NÃO|CARTAO|55"}},
      {"à vista fora dos recebíveis",
       20,
       100,
       "CREDIARIO",
       2,
       0,
       false,
       "",
       {"-F01|DINHEIRO|20|0", "-F02|CREDIARIO|100|0"},
       {"-F02|2|NÃO|CREDIARIO|50", "-F03|2|NÃO|CREDIARIO|50"}},
      {"cartão em três vezes com taxa, sem centro de custo",
       0,
       120,
       "VISA",
       3,
       0,
       false,
       "",
       {"-F01|VISA|120|0"},
       {"-F01|2|NÃO|VISA|38", "-F02|2|NÃO|VISA|38", "-F03|2|NÃO|VISA|38"}},
      {"cartão em três vezes com taxa e centro de custo",
       0,
       120,
       "VISA",
       3,
       0,
       false,
       "CARTOES",
       {"-F01|VISA|120|0"},
       {"-F01|2|NÃO|VISA|38", "-F01|3|SIM|VISA|2", "-F01|4|SIM|VISA|2", "-F02|2|NÃO|VISA|38", "-F02|3|SIM|VISA|2",
        "-F02|4|SIM|VISA|2", "-F03|2|NÃO|VISA|38", "-F03|3|SIM|VISA|2", "-F03|4|SIM|VISA|2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"venda", "vendadet", "caixa", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
    vende("30", 0);
    sessao.Config.CartaoPrincipal = QString::fromUtf8(c.cartao);
    DadosFinalizacao d = pagamento(c.dinheiro, c.valor2, QString::fromUtf8(c.forma2), c.parcelas,
                                   c.parcelas > 1 ? "14/12/2026" : QString());
    d.Valores.Desconto = c.desconto;
    d.Args.EnviarPagamentosAvista = c.avista;
    if (c.desconto > 0) {
      const TotaisVenda t = SomaPagamento(d.Args.Sessao);
      const Cronograma cr = MontaParcelas(d.Args.Sessao.Config, d.Valores, double(t.Total), t.Troca, QDate(2026, 12, 14),
                                          [&d](const QString& f) { return LeFormaPagamento(d.Args.Sessao, f); });
      GravaParcelas(d.Args.Sessao, cr.Parcelas);
      d.Troco = cr.Troco;
    }
    LancaVendaPaga(venda, d);
    const QString n = d.Numero;
    QStringList cx;
    for (const QString& l : linhas("select Documento,FormaPagamento,concat(cast(Valor as double)),"
                                   "concat(cast(Desconto as double)) from caixa order by recno"))
      cx << QString(l).remove(n);
    EXPECT_EQ(cx, c.caixa);
    QStringList rp;
    for (const QString& l : linhas("select Documento,Tipo,Conciliado,FormaPagamento,"
                                   "concat(cast(ValorPrevisto as double)) from recpag order by Documento,Tipo"))
      rp << QString(l).remove(n);
    EXPECT_EQ(rp, c.recpag);
  }
}

// A first due date typed in its masked box with the day's first place blank
// (" 5/01/2027") is that day: F2 takes it, the instalment falls on it and the
// header keeps it; a date typed in part is refused on its box, the sale kept open.
TEST_F(PagamentoTest, ContagemComODiaDeUmAlgarismoEhAData) {
  const auto forma = [](const QString&) { return FormaPagamentoDados{true, "", "", 0, 30}; };
  ValoresPagamento v;
  v.Pagamento[2] = 100;
  v.Forma[2] = "CREDIARIO";
  v.Parcelas[2] = 1;
  for (const char* texto : {" 5/01/2027", "05/01/2027"}) {
    v.Contagem[2] = QString::fromLatin1(texto);
    const Cronograma c = MontaParcelas(ConfiguracaoCaixa{}, v, 100, 0, QDate(2026, 12, 14), forma);
    ASSERT_EQ(c.Parcelas.size(), 1u) << texto;
    EXPECT_EQ(c.Parcelas[0].Vencimento, QDate(2027, 1, 5)) << texto;
    // Kept on the sale's header as that day, not as no date.
    EXPECT_TRUE(AtribuicoesValoresCabecalho(v).contains("data2='2027-01-05'"))
        << AtribuicoesValoresCabecalho(v).toStdString();
  }
  produto("10", 5, "precovenda=7.99");
  vende("10", 1);
  // Typed by keys from a place of the emptied box: a key on a blank place of
  // the mask ("_") is dropped, so the day's first place is left blank by
  // starting on its second; "/" jumps to the month, leaving what is skipped blank.
  struct Caso {
    int cursor;
    const char* digita;
    const char* mostra;
    bool recusa;
  };
  bool fechada = false;  // a date taken closes the sale: the next case sells again
  for (const Caso c : {Caso{0, "05/01/2", "05/01/2___", true}, Caso{0, "5/01/2027", "5_/01/2027", true},
                       Caso{0, "05/1/2027", "05/1_/2027", true}, Caso{1, "5/01/2027", "_5/01/2027", false},
                       Caso{0, "05/01/27", "05/01/27__", false}}) {
    SCOPED_TRACE(c.mostra);
    if (fechada) vende("10", 1);
    fechada = !c.recusa;
    bool recusou = false;
    QString mostrado;
    const qsizetype antes = p.roteiro.textos().size();
    p.roteiro.janela({comoJanela<TCxPagamento>([&](TCxPagamento* j) {
                        j->Valor1->setText("0,00");
                        j->Forma2->setCurrentText("CARTAO");
                        j->Valor2->setText("7,99");
                        j->Contagem2->setFocus();
                        j->Contagem2->selectAll();
                        QTest::keyClick(j->Contagem2, Qt::Key_Delete);
                        j->Contagem2->setCursorPosition(c.cursor);
                      }),
                      digita(QString::fromLatin1(c.digita)),
                      comoJanela<TCxPagamento>([&](TCxPagamento* j) { mostrado = j->Contagem2->displayText(); }),
                      tecla(Qt::Key_F2),
                      comoJanela<TCxPagamento>([&](TCxPagamento* j) {
                        recusou = j->isVisible() && QApplication::focusWidget() == j->Contagem2;
                        if (j->isVisible()) j->SaidaFormaClick(j->NewSaida);
                      })});
    f5();
    EXPECT_EQ(mostrado, QString::fromLatin1(c.mostra));
    const QString textos = p.roteiro.textos().mid(antes).join('|');
    EXPECT_EQ(textos.contains("a data inicial para Pagamento está Incorreta"), c.recusa) << textos.toStdString();
    if (c.recusa) EXPECT_TRUE(recusou) << textos.toStdString();
  }
}

TEST_F(PagamentoTest, ParcelasDeCadaForma) {
  std::map<QString, FormaPagamentoDados> formas;
  formas["PRAZO"].Existe = true;
  formas["CARTAO5"] = {true, "CONTA5", "", 0, 5};
  formas["DEBITO"] = {true, "", "", 0, 0};
  const auto forma = [&](const QString& f) { return formas.count(f) ? formas[f] : FormaPagamentoDados{}; };
  const QDate hoje(2026, 12, 14);
  const auto linhas = [](const Cronograma& c) {
    QStringList l;
    for (const Parcela& p : c.Parcelas)
      l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
               .arg(p.Documento, p.Vencimento.toString("dd/MM"), QString::number(double(p.ValorPrevisto)),
                    QString::number(double(p.ValorOriginal)), QString::number(double(p.TaxaCartao)),
                    p.Pagamento.isValid() ? QString::number(double(p.ValorReal)) : QString("-"), p.NumeroDocumento);
    return l;
  };
  ValoresPagamento v;
  // 100,00 in three without fee: the last absorbs the cent, at 30, 60 and 90 days.
  v.Pagamento[2] = 100;
  v.Forma[2] = "PRAZO";
  v.Parcelas[2] = 3;
  v.Contagem[2] = "14/12/2026";
  EXPECT_EQ(linhas(MontaParcelas(ConfiguracaoCaixa{}, v, 100, 0, hoje, forma)),
            (QStringList{"-F01|13/01|33.33|33.33|0|-|", "-F02|12/02|33.33|33.33|0|-|", "-F03|14/03|33.34|33.34|0|-|"}));
  // Two with a 5 % fee: 47,50 each, 50,00 before the fee, 2,50 of fee each.
  v.Pagamento[2] = 100;
  v.Forma[2] = "CARTAO5";
  v.Parcelas[2] = 2;
  EXPECT_EQ(linhas(MontaParcelas(ConfiguracaoCaixa{}, v, 100, 0, hoje, forma)),
            (QStringList{"-F01|13/01|47.5|50|2.5|-|", "-F02|12/02|47.5|50|2.5|-|"}));
  // A card in one instalment dated today with no days: already paid.
  v.Forma[2] = "DEBITO";
  v.Parcelas[2] = 1;
  EXPECT_EQ(linhas(MontaParcelas(ConfiguracaoCaixa{}, v, 100, 0, hoje, forma)),
            QStringList{"-F01|14/12|100|100|0|100|"});
  // Cash with change is numbered -F00, without change -F01.
  ValoresPagamento c;
  c.Pagamento[1] = 50;
  Cronograma r = MontaParcelas(ConfiguracaoCaixa{}, c, 45, 0, hoje, forma);
  EXPECT_DOUBLE_EQ(double(r.Troco), 5);
  EXPECT_EQ(linhas(r), QStringList{"-F00|14/12|45|45|0|45|"});
  c.Pagamento[1] = 45;
  EXPECT_EQ(linhas(MontaParcelas(ConfiguracaoCaixa{}, c, 45, 0, hoje, forma)), QStringList{"-F01|14/12|45|45|0|45|"});
  // Cheques numbered one after the other.
  v.Forma[2] = "PRAZO";
  v.Parcelas[2] = 3;
  v.Doc = "1001";
  v.Banco = "341";
  v.Agencia = "0001";
  QStringList docs;
  for (const Parcela& p : MontaParcelas(ConfiguracaoCaixa{}, v, 100, 0, hoje, forma).Parcelas)
    docs << p.NumeroDocumento;
  EXPECT_EQ(docs, (QStringList{"1001/341/0001", "1002/341/0001", "1003/341/0001"}));
  // Day entries 30, 60 and 0: two rows at 30 and 60 days, the value before the fee kept.
  v.Doc.clear();
  v.DiasVisiveis = true;
  v.P[1] = 30;
  v.P[2] = 60;
  EXPECT_EQ(linhas(MontaParcelas(ConfiguracaoCaixa{}, v, 100, 0, hoje, forma)),
            (QStringList{"-F01|13/01|50|50|0|-|", "-F02|12/02|50|50|0|-|"}));
  // Day entries 30, 0, 60 and 90: three rows, each on its own day (the blank one
  // neither falls due today nor pushes the 90 days out), the last taking the cent.
  v.P[2] = 0;
  v.P[3] = 60;
  v.P[4] = 90;
  EXPECT_EQ(linhas(MontaParcelas(ConfiguracaoCaixa{}, v, 100, 0, hoje, forma)),
            (QStringList{"-F01|13/01|33.33|33.33|0|-|", "-F02|12/02|33.33|33.33|0|-|",
                         "-F03|14/03|33.34|33.34|0|-|"}));
  // The days of the settings given (Parcela1, Parcela2; the third 30 after the
  // second) and their account for a form without one.
  ConfiguracaoCaixa cfg;
  cfg.Parcela1 = "10";
  cfg.Parcela2 = " 45 ";
  cfg.VendaContaCliente = "BANCO 9";
  ValoresPagamento s;
  s.Pagamento[2] = 90;
  s.Forma[2] = "PRAZO";
  s.Parcelas[2] = 3;
  s.Contagem[2] = "14/12/2026";
  const Cronograma cs = MontaParcelas(cfg, s, 90, 0, hoje, forma);
  EXPECT_EQ(linhas(cs), (QStringList{"-F01|24/12|30|30|0|-|", "-F02|28/01|30|30|0|-|", "-F03|27/02|30|30|0|-|"}));
  for (const Parcela& p : cs.Parcelas) EXPECT_EQ(p.Conta, "BANCO 9");
}

// A form of payment is read for the sale's company: its own row, else the row of
// no company (null or empty), never another company's row of the same name,
// whose fee and account are that company's. The till's instalments and the
// payment terms window (for the company its rows go to) read it alike.
TEST_F(PagamentoTest, FormaDaEmpresaOuSemEmpresaNuncaADeOutra) {
  ASSERT_EQ(sessao.Empresa, "LOJA");
  struct Linha {
    const char* empresa;  // nullptr: null
    double taxa;
    const char* conta;
  };
  struct Caso {
    const char* nome;
    std::vector<Linha> linhas;
    const char* esperada;  // "taxa|conta" of the 100,00 paid by card; "" without a row
  };
  const Caso casos[] = {
      {"a de outra empresa antes da sem empresa", {{"FILIAL", 5, "BANCO FILIAL"}, {nullptr, 3, "BANCO GERAL"}},
       "3|BANCO GERAL"},
      {"sem empresa em branco", {{"FILIAL", 5, "BANCO FILIAL"}, {"", 3, "BANCO GERAL"}}, "3|BANCO GERAL"},
      {"a própria antes de todas",
       {{nullptr, 3, "BANCO GERAL"}, {"FILIAL", 5, "BANCO FILIAL"}, {"LOJA", 4, "BANCO LOJA"}}, "4|BANCO LOJA"},
      {"a própria sem taxa", {{"FILIAL", 5, "BANCO FILIAL"}, {"LOJA", 0, "BANCO LOJA"}}, "0|BANCO LOJA"},
      {"só de outra empresa", {{"FILIAL", 5, "BANCO FILIAL"}}, ""},
  };
  ValoresPagamento v;
  v.Pagamento[2] = 100;
  v.Forma[2] = "VISA";
  v.Parcelas[2] = 1;
  v.Contagem[2] = "14/01/2027";
  ConfiguracaoCaixa cfg;
  cfg.VendaContaCliente = "CAIXA LOJA";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from formapag where descricao='VISA'");
    for (const Linha& l : c.linhas)
      p.executa(QStringLiteral("insert into formapag (descricao,empresa,usarvenda,ativo,dias,administracao,"
                               "clienteconta) values ('VISA',%1,'S','S',30,%2,'%3')")
                    .arg(l.empresa ? QStringLiteral("'%1'").arg(QString::fromUtf8(l.empresa)) : QStringLiteral("null"))
                    .arg(l.taxa)
                    .arg(QString::fromUtf8(l.conta)));
    const QString esperada = QString::fromUtf8(c.esperada);
    const FormaPagamentoDados f = LeFormaPagamento(sessao, "VISA");
    EXPECT_EQ(f.Existe ? QStringLiteral("%1|%2").arg(f.Administracao).arg(f.Conta) : QString(), esperada);
    // The till's instalment takes that fee and account (the default account without a row).
    const Cronograma cr = MontaParcelas(cfg, v, 100, 0, QDate(2026, 12, 14),
                                        [this](const QString& x) { return LeFormaPagamento(sessao, x); });
    ASSERT_EQ(cr.Parcelas.size(), 1);
    EXPECT_EQ(double(cr.Parcelas[0].TaxaCartao), esperada.isEmpty() ? 0 : esperada.section('|', 0, 0).toDouble());
    EXPECT_EQ(cr.Parcelas[0].Conta, esperada.isEmpty() ? "CAIXA LOJA" : esperada.section('|', 1));
    // The payment terms window, any letter case, for the company of its rows.
    const FormaPagar w = LeFormaPagar(sessao, "visa", "LOJA");
    EXPECT_EQ(w.Existe ? QStringLiteral("%1|%2").arg(w.Administracao).arg(w.ClienteConta) : QString(), esperada);
  }
}

TEST_F(PagamentoTest, TrocaDeValoresAoSairDosCampos) {
  ValoresPagamento v;
  v.Pagamento[1] = 30;
  RebalanceiaValores(v, 1, 100, 0);
  EXPECT_EQ(std::vector<double>(v.Pagamento + 1, v.Pagamento + 5), (std::vector<double>{30, 70, 0, 0}));
  v.Pagamento[1] = 120;
  RebalanceiaValores(v, 1, 100, 0);
  EXPECT_EQ(std::vector<double>(v.Pagamento + 1, v.Pagamento + 5), (std::vector<double>{120, 0, 0, 0}));
  ValoresPagamento w;
  w.Pagamento[1] = 100;
  w.Pagamento[2] = 40;
  RebalanceiaValores(w, 2, 100, 0);
  EXPECT_EQ(std::vector<double>(w.Pagamento + 1, w.Pagamento + 5), (std::vector<double>{60, 40, 0, 0}));
}

// A total kept at four places is paid at the cent once: with 100,0049 the
// first form holds the whole 100,00, and a value typed in the second comes off
// it (a bias added before the rounding made the total 100,01, the first form
// was taken as not the whole total and the sale was paid twice over).
TEST_F(PagamentoTest, TotalComQuatroCasasNoCentavoUmaVez) {
  const struct {
    double total, primeira;
  } casos[] = {{100.0049, 60}, {100.005, 60.01}, {25.1249, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.total);
    ValoresPagamento v;
    v.Pagamento[1] = ArredondaDinheiro(Currency(c.total));
    v.Pagamento[2] = 40;
    RebalanceiaValores(v, 2, Currency(c.total), 0);
    EXPECT_EQ(std::vector<double>(v.Pagamento + 1, v.Pagamento + 5), (std::vector<double>{c.primeira, 40, 0, 0}));
  }
}

TEST_F(PagamentoTest, VendaJaGravadaNaoEOferecidaDeNovo) {
  produto("40", 10);
  vende("40", 1);
  // Killed after the commit and the receipt, before the clearing: the next
  // payment clears the rows, and the stored sale is the workstation's last one
  // (a reprint or a fiscal note of the last sale names it).
  DadosFinalizacao d = pagamento(10);
  LancaVendaPaga(venda, d);
  ConcluiVendaPaga(venda, d);
  EXPECT_EQ(itensNaMesa(), "1");
  EXPECT_EQ(f5(), ResultadoComoPagar::Recusado);
  EXPECT_TRUE(limpou_);
  EXPECT_EQ(itensNaMesa(), "0");
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  EXPECT_EQ(valor("select ultimavenda from " + sessao.TabelaConfig), d.Numero);
  // Killed before the commit: the mark names no stored sale, the rows stay.
  vende("40", 1);
  ExecutaSql("update " + cabecalho() + " set Numero='VN-99999999/a0'", sessao.Local);
  EXPECT_FALSE(LimpaVendaJaGravada(sessao, venda));
  EXPECT_EQ(itensNaMesa(), "1");
}

// A service order paid at the till on the FastReport roll prints the order: the
// cashier is told the print went through only when it did, never after the
// print's own notice that it failed.
TEST_F(PagamentoTest, OrdemNaBobinaFastSoAnunciaImpressaoQueSaiu) {
  sessao.Config.CaixaPapelOrdemServico = QStringLiteral("Bobina Térmica FastReport");
  p.executa("delete from os");
  p.executa("insert into os (empresa,numero,cliente,vendedor,descontototal,total,tipo) values "
            "('LOJA','OS-00000003/a0','CONSUMIDOR','José',0,10,'0')");
  p.executa("insert into osdet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('LOJA','OS-00000003/a0','40','Produto 40',1,10,10,'')");
  produto("40", 10);
  vende("40", 1);
  venda.NumeroVenda = QStringLiteral("OS-00000003/a0");
  const DadosFinalizacao d = pagamento(10);
  for (const bool sai : {true, false}) {
    SCOPED_TRACE(sai ? "impressa" : "falhou");
    kv::impressao::ServicoSaida s;
    s.imprime = [sai](const kv::rel::Paginas&, const kv::impressao::Impressora&, int, int, int, QString* erro) {
      if (!sai && erro) *erro = QStringLiteral("sem papel");
      return sai;
    };
    kv::impressao::DefineServicoSaida(s);
    p.roteiro.limpa();
    ConcluiVendaPaga(venda, d);
    kv::impressao::DefineServicoSaida({});
    const QStringList t = p.roteiro.textos();
    EXPECT_EQ(t.contains("Ana, impressão concluída com sucesso !!!."), sai) << t.join("\n").toStdString();
    EXPECT_EQ(t.join("\n").contains("não foi possível imprimir o comprovante de OS-00000003/a0 (a impressão não "
                                    "foi concluída)"),
              !sai)
        << t.join("\n").toStdString();
  }
}

// The mark that the work rows became a sale is written with the sale itself
// when the work tables are on the shared server: a posting that fails leaves
// the rows unmarked (offered again, nothing cleared), one that commits leaves
// them marked with its number until the rows and the mark go together.
TEST_F(PagamentoTest, MarcaDaVendaGravadaJuntoComAVenda) {
  produto("40", 10);
  vende("40", 1);
  DadosFinalizacao d = pagamento(10);
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update estoque")) ? 1146 : 0; });
  EXPECT_ANY_THROW(LancaVendaPaga(venda, d));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select Numero from " + cabecalho()), "");
  EXPECT_FALSE(LimpaVendaJaGravada(sessao, venda));
  EXPECT_EQ(itensNaMesa(), "1");
  LancaVendaPaga(venda, d);
  EXPECT_EQ(valor("select Numero from " + cabecalho()), d.Numero);
  // The clearing that follows is whole or none: stopped before the items are
  // gone, the mark stays with them, and the stored sale is not offered again.
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith(QLatin1String("delete from itbalcao")) ? 1146 : 0; });
  EXPECT_ANY_THROW(LimpaVendaJaGravada(sessao, venda));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select Numero from " + cabecalho()), d.Numero);
  EXPECT_EQ(itensNaMesa(), "1");
  EXPECT_TRUE(LimpaVendaJaGravada(sessao, venda));
  EXPECT_EQ(itensNaMesa(), "0");
  EXPECT_EQ(valor("select Numero from " + cabecalho()), "");
}

// The posting works for the session the till handed it, whatever the program's
// globals say meanwhile: its user, company and workstation are the session's.
TEST_F(PagamentoTest, LancamentoTrabalhaNaSessaoDoCaixa) {
  produto("60", 10);
  vende("60", 2);
  DadosFinalizacao d = pagamento(20);
  d.Args.Sessao.Login.Apelido = QStringLiteral("Bia");
  GuardaLogin outroUsuario(QStringLiteral("Caio"));
  GuardaEmpresa outraEmpresa(QStringLiteral("MATRIZ"));
  LancaVendaPaga(venda, d);
  EXPECT_EQ(linhas("select empresa,maquina from venda"), QStringList{"LOJA|a0"});
  EXPECT_EQ(linhas("select distinct empresa from vendadet"), QStringList{"LOJA"});
  EXPECT_EQ(linhas("select distinct Empresa,NumeroCaixa,Operador from caixa"), QStringList{"LOJA|a0|Bia"});
}

// The end of the sale follows the options of the session the till handed it:
// each option on in the session and off among the program's values, then the
// other way round; the session decides.
TEST_F(PagamentoTest, FimDaVendaSegueAsOpcoesDaSessao) {
  produto("60", 100);
  sessao.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  const QString pulso = QStringLiteral("<1B>p<00><0A>d<0A><0D>\n");
  // A sale of 10,00 posted whole with the session as Ajusta leaves it.
  const auto posta = [&](const std::function<void(ConfiguracaoCaixa&)>& Ajusta, double Dinheiro = 10,
                         const QString& Forma = QString()) {
    vende("60", 1);
    DadosFinalizacao d = pagamento(Dinheiro, 10 - Dinheiro, Forma, 1, "13/01/2027");
    Ajusta(d.Args.Sessao.Config);
    return FinalizarPagamento(venda, d);
  };
  // F5 with a payment screen that stores the sale as "VN-X" (or leaves it unpaid).
  const auto f5Com = [&](const std::function<void(ConfiguracaoCaixa&)>& Ajusta, bool Paga) {
    vende("60", 1);
    ArgumentosPagamento a = argumentos();
    Ajusta(a.Sessao.Config);
    DefineAberturaPagamento([Paga](TVendaEmCurso&, const ArgumentosPagamento&) {
      return DesfechoPagamento{Paga, Paga ? QStringLiteral("VN-X") : QString()};
    });
    const ResultadoComoPagar r = ComoPagar(venda, a, {});
    p.executa("delete from " + itens());
    return r;
  };
  const struct {
    const char* opcao;
    std::function<bool(bool NaSessao)> roda;  // true: the option took effect
  } casos[] = {
      {"GavetaNaoFiscal",
       [&](bool NaSessao) {
         const qsizetype antes = trabalhos().count(pulso);
         EXPECT_TRUE(posta([&](ConfiguracaoCaixa& c) { c.GavetaNaoFiscal = NaSessao; }));
         return trabalhos().count(pulso) > antes;
       }},
      {"TipoTef",
       [&](bool NaSessao) {
         p.executa("create table if not exists teftemp (recno int auto_increment primary key,"
                   "formapagamento varchar(60),NumeroDocumento varchar(60),maquina varchar(10))");
         p.executa("insert into teftemp (formapagamento,NumeroDocumento,maquina) values ('CREDIARIO','NSU-77','" +
                   sessao.Maquina + "')");
         p.executa("delete from recpag");
         EXPECT_TRUE(posta(
             [&](ConfiguracaoCaixa& c) {
               c.TipoTef = NaSessao ? QStringLiteral("PAYGO") : QString();
               c.emitircfesatfinalvenda = NaSessao;
             },
             0, QStringLiteral("CREDIARIO")));
         return valor("select NumeroDocumento from recpag where FormaPagamento='CREDIARIO'") == "NSU-77";
       }},
      {"FormularioImpressaoCaixa",
       [&](bool NaSessao) {
         int usado = 0;
         RegistraModeloRelatorio(QStringLiteral("meurecibo.fr3"), [&](const ContextoModelo&) {
           ++usado;
           auto r = std::make_unique<TRLReport>();
           new TRLBand(r.get(), btDetail);
           return r;
         });
         EXPECT_TRUE(posta([&](ConfiguracaoCaixa& c) {
           c.FormularioImpressaoCaixa = NaSessao ? QStringLiteral("meurecibo.fr3") : QString();
         }));
         RemoveModeloRelatorio(QStringLiteral("meurecibo.fr3"));
         return usado > 0;
       }},
      {"emitircfesatfinalvenda",
       [&](bool NaSessao) {
         bool emitiu = false;
         DefineEmissorCfe([&](const QString&, const QString&, const QString&) { emitiu = true; });
         EXPECT_EQ(f5Com([&](ConfiguracaoCaixa& c) { c.emitircfesatfinalvenda = NaSessao; }, true),
                   ResultadoComoPagar::Pago);
         DefineEmissorCfe({});
         return emitiu;
       }},
      {"notafiscalpaulista",
       [&](bool NaSessao) {
         if (NaSessao) p.roteiro.responde("NAO");
         const qsizetype antes = p.roteiro.textos().size();
         EXPECT_EQ(f5Com(
                       [&](ConfiguracaoCaixa& c) {
                         c.notafiscalpaulista = NaSessao;
                         c.emitirnfcefinalvenda = true;
                       },
                       false),
                   ResultadoComoPagar::NaoPago);
         return p.roteiro.textos().mid(antes).contains(
             "Ana, deseja informar CPF / CNPJ do consumidor para Nota Fiscal ?");
       }},
  };
  for (const auto& c : casos)
    for (const bool naSessao : {true, false}) {
      SCOPED_TRACE(std::string(c.opcao) + (naSessao ? " na sessão" : " no programa"));
      // On in the session: the program's off, as the till's values leave it; off
      // in the session: the program set the other way round, on.
      std::optional<ProgramaAoContrario> contrario;
      if (!naSessao) contrario.emplace();
      EXPECT_EQ(c.roda(naSessao), naSessao);
    }
}

// The payment's further settings and the supervisor who released its special
// forms are the payment's own: the program set the other way round, the payment
// follows the session and the arguments.
TEST_F(PagamentoTest, AjustesDoPagamentoEQuemLiberouSaoDoPagamento) {
  produto("70", 50);
  vende("70", 10);  // 100,00
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('DINHEIRO','S','S',0,0),"
            "('BONUS','S','S',0,0)");
  ArgumentosPagamento a = argumentos();
  a.Sessao.Config.FormaPagamentoTroca = "VALE TROCA";
  ProgramaAoContrario contrario;
  // The screen offers cash among the forms as the session's option says, the
  // program's held one way throughout.
  for (const bool dinheiro : {true, false}) {
    a.Sessao.Config.cxexibirformasdinheiro = dinheiro;
    p.roteiro.janela(comoJanela<TCxPagamento>([dinheiro](TCxPagamento* j) {
      EXPECT_EQ(j->Forma2->findText("DINHEIRO") >= 0, dinheiro);
      j->SaidaFormaClick(j->NewSaida);
    }));
    EXPECT_EQ(ComoPagar(venda, a, {}), ResultadoComoPagar::NaoPago);
  }
  // A special form released: the log names the user the release gave back, the
  // change voucher takes the session's form.
  DefineLiberacaoSupervisorSessao([](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8, int,
                                     double, const QString&, QString* Liberador) {
    *Liberador = QStringLiteral("Gil");
    return true;
  });
  a.FormasSenha = "CREDIARIO";
  ValoresPagamento v;
  v.Pagamento[1] = 40;
  v.Pagamento[2] = 60;
  v.Forma[2] = "CREDIARIO";
  v.Contagem[2] = "14/12/2026";
  Currency credito = 0;
  EXPECT_FALSE(ConferePagamento(venda, v, a, 100, credito, QString()).Recusou());
  EXPECT_EQ(venda.FormaValeTroco, "VALE TROCA");
  const QString log = valor("select group_concat(Detalhe) from " + NomeTabelaLog(AgoraServidor()) +
                            " where Operacao like 'Libera%Forma%'");
  EXPECT_TRUE(log.contains("Liberado por:Gil")) << log.toStdString();
  // The posting: the header's CFOP is the session's; the session's loyalty form
  // is held to the client's bonus (none: nothing is stored).
  DadosFinalizacao d = pagamento(100);
  d.Args.Sessao.Config.CaixaCfopNfcecab = "5405";
  EXPECT_TRUE(FinalizarPagamento(venda, d));
  EXPECT_EQ(linhas("select natureza from venda"), QStringList{"5405"});
  vende("70", 1);
  d = pagamento(0, 10, "BONUS");
  d.Args.Sessao.Config.formapagamentofidelidade = "BONUS";
  EXPECT_FALSE(FinalizarPagamento(venda, d));
  EXPECT_EQ(valor("select count(*) from venda"), "1");
}

// The release window asked for a special form gives back who typed his password:
// the log of the release names that supervisor, not the till's user.
TEST_F(PagamentoTest, OLogDaLiberacaoNomeiaOSupervisorQueDigitouASenha) {
  produto("70", 10);
  vende("70", 10);  // 100,00
  p.executa("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,algoritimo) values "
            "(91,'SUP','Sup','SUPERVISOR','" +
            GeraVerificadorSenha("chefe") + "',null)");
  p.executa("insert into vensenblob (id_vendedor,nome,status) values (91,'liberaformapagamentoespecial','T')");
  InstalaLiberacaoSupervisor();
  // The special form is always asked, with the reason typed by the releaser.
  const auto libera = [](const char* usuario, const char* senha) {
    return comoJanela<TSenhaLiberacao>([usuario, senha](TSenhaLiberacao* f) {
      EXPECT_TRUE(kvtest::escolheNaListaAberta(f->ApelidoAutorizacaoSenha, usuario));
      EXPECT_FALSE(f->MemoLiberacao->isReadOnly());
      f->MemoLiberacao->setPlainText(QStringLiteral("cliente antigo"));
      f->SenhaAutorizacaoSenha->setText(senha);
      f->AutorizacaoSenhaSigaClick(f);
    });
  };
  ArgumentosPagamento a = argumentos();
  a.FormasSenha = "CREDIARIO";
  ValoresPagamento v = crediario();
  Currency credito = 0;
  p.roteiro.janela({libera("SUP", "chefe")});
  EXPECT_FALSE(ConferePagamento(venda, v, a, 100, credito, QString()).Recusou());
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(linhas("select substring_index(Detalhe,'Liberado por:',-1) from " + NomeTabelaLog(AgoraServidor()) +
                   " where Operacao='Liberação Forma Pagamento' order by 1"),
            QStringList{"SUP"});
  // The release's own log names the forms and the reason typed.
  EXPECT_EQ(linhas("select substring(Detalhe,locate('\\n',Detalhe)+1) from " + NomeTabelaLog(AgoraServidor()) +
                   " where Operacao like 'Liberação de Forma%'"),
            QStringList{"Liberado Forma de Pagamento [ Dinheiro CREDIARIO   ]\nJustificativa:cliente antigo\n"
                        "Liberador:SUP"});
}

TEST_F(PagamentoTest, TextosDigitadosChegamAoBancoComoDigitados) {
  produto("50", 10);
  venda.Cliente = QStringLiteral("D'Ávila'); drop table venda; --");
  vende("50", 1);
  DadosFinalizacao d = pagamento(10);
  d.ObservacaoCupom = QStringLiteral("obs' or '1'='1");
  d.Args.CaixaNumeroEnvelopeObriga = true;
  d.Envelope = QStringLiteral("7");
  p.executa("insert into envelope (numero,usado) values ('7','N')");
  LancaVendaPaga(venda, d);
  EXPECT_EQ(linhas("select Cliente,observacao from venda"),
            QStringList{"D'Ávila'); drop table venda; --|  Envelope (7)(obs or 1=1)"});
  EXPECT_EQ(valor("select numerovenda from envelope"), d.Numero);
  EXPECT_EQ(valor("select count(distinct Cliente) from caixa"), "1");
}

// The till's paper may have the shop's own template: the active row of the
// print types titled as the paper names it.
TEST_F(PagamentoTest, FormularioDoPapelDoCaixa) {
  p.executa("delete from impressaotipo");
  sessao.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  EXPECT_EQ(FormularioDoPapelCaixa(sessao), "");
  p.executa("insert into impressaotipo (modulo,ativo,tituloformulario,nomeformulario) values "
            "('caixa','N','BOBINA 12 cm','velho.fr3'),('caixa','S','BOBINA 12 cm','meurecibo.fr3'),"
            "('caixa','S','Outro','outro.fr3')");
  EXPECT_EQ(FormularioDoPapelCaixa(sessao), "meurecibo.fr3");
  sessao.Config.CaixaPapel.clear();
  EXPECT_EQ(FormularioDoPapelCaixa(sessao), "");
}

TEST_F(PagamentoTest, CpfInvalidoRecusadoAoSairDoCampo) {
  // Typed and left with Tab: refused once, the focus back on the number; a valid
  // number goes on to the name; Sair is never held up.
  p.roteiro.responde("OK");
  p.roteiro.janela({comoJanela<TCaixaGeralNotaPaulista>([](TCaixaGeralNotaPaulista* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->DbCpf);
                    }),
                    digita(QStringLiteral("123.456.789-00")), tecla(Qt::Key_Tab),
                    comoJanela<TCaixaGeralNotaPaulista>([](TCaixaGeralNotaPaulista* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->DbCpf);
                      j->DbCpf->selectAll();
                    }),
                    digita(QStringLiteral("123.456.789-09")), tecla(Qt::Key_Tab),
                    comoJanela<TCaixaGeralNotaPaulista>([](TCaixaGeralNotaPaulista* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->DbNome);
                      j->DbCpf->setText("1");
                      j->DbCpf->setFocus();
                    }),
                    pressiona(QStringLiteral("BtSair"))});
  TCaixaGeralNotaPaulista j(sessao);
  EXPECT_FALSE(j.Executar(QString()).has_value());
  EXPECT_EQ(p.roteiro.textos().filter("o número do documento digitado não é válido").size(), 1);
}

TEST_F(PagamentoTest, CpfDoConsumidorNaNotaEValidacao) {
  const struct {
    QString documento, nome;
    CampoNotaPaulista campo;
  } casos[] = {
      {"123.456.789-09", "Zé", CampoNotaPaulista::Nenhum}, {"12345678909", "Zé", CampoNotaPaulista::Nenhum},
      {"123.456.789-00", "Zé", CampoNotaPaulista::Cpf},    {"1234567890", "Zé", CampoNotaPaulista::Cpf},
      {"11222333000181", "Zé", CampoNotaPaulista::Nenhum}, {"11222333000182", "Zé", CampoNotaPaulista::Cpf},
      {"123.456.789-09", " ", CampoNotaPaulista::Nome},    {"", "Zé", CampoNotaPaulista::Nenhum},
      // Typed text with no digit is no number: refused, never kept and printed as typed.
      {"abc", "Zé", CampoNotaPaulista::Cpf},               {" - ", "Zé", CampoNotaPaulista::Cpf},
      {"   ", "Zé", CampoNotaPaulista::Nenhum},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ConfereConsumidor(QStringLiteral("Ana"), c.documento, c.nome).Campo, c.campo)
        << c.documento.toStdString();

  produto("60", 10);
  vende("60", 1);
  sessao.Config.notafiscalpaulista = true;
  sessao.Config.emitirnfcefinalvenda = true;
  sessao.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  // The window keeps the consumer in the session's header row and tells its
  // refusals to the session's user, the program set the other way round.
  ProgramaAoContrario contrario;
  // F5 asks for the CPF; an invalid one is refused in the window, a valid one kept.
  p.roteiro.responde("SIM");
  p.roteiro.janela(comoJanela<TCaixaGeralNotaPaulista>([](TCaixaGeralNotaPaulista* j) {
    EXPECT_FALSE(j->DbEndereco->isVisible());
    j->DbCpf->setText("123.456.789-00");
    j->DbNome->setText("Maria Consumidora");
    EXPECT_FALSE(j->BtSalvarClick(j->BtSalvar));
    j->DbCpf->setText("123.456.789-09");
    j->BtSalvar->click();
  }));
  p.roteiro.janela(comoJanela<TCxPagamento>([this](TCxPagamento* j) {
    EXPECT_EQ(recibo::Registro(sessao.Local, "select cpf from " + cabecalho())["cpf"], "123.456.789-09");
    j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
  }));
  QString nfce, cpf;
  DefineGeradorNfce([&](const SessaoCaixa&, const QString& numero, const ConsumidorNfce& c) {
    nfce = numero;
    cpf = c.Cpf;
  });
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago);
  DefineGeradorNfce({});
  EXPECT_EQ(cpf, "123.456.789-09");
  EXPECT_EQ(venda.CpfConsumidor, "");
  EXPECT_EQ(nfce, venda.NumeroVenda);
  EXPECT_TRUE(p.roteiro.textos().contains("Ana, o número do documento digitado não é válido. Verifique !!!"));
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains("123.456.789-09")) << jobs[0].toStdString();
  EXPECT_EQ(valor("select cpf from " + cabecalho()), "");
}

// The change window counts down by the session's clock option and wears the
// session's look, the program set the other way round.
TEST_F(PagamentoTest, JanelaDoTrocoFechaPeloRelogio) {
  sessao.Config.TrocoRelogio = true;
  sessao.Aparencia.CorFonteDegradee = clYellow;
  sessao.Aparencia.Degradee = QImage();
  sessao.Aparencia.Cor = 0x800000;
  ProgramaAoContrario contrario;
  p.roteiro.janela(comoJanela<TGeralTroco>([](TGeralTroco* j) {
    EXPECT_EQ(j->PnLbTroco->text(), "R$ 10,00");
    EXPECT_EQ(j->PnLbTroco->palette().color(QPalette::WindowText), kv::CorQt(clYellow));
    EXPECT_EQ(j->PnTroco->palette().color(QPalette::Window), kv::CorQt(0x800000));
    EXPECT_TRUE(j->TempoResposta->Enabled());
    j->TempoResposta->OnTimer(j->TempoResposta);
    EXPECT_EQ(j->TrocoOk->text(), "Ok [ 15 seg ]");
    j->TempoResposta->OnTimer(j->TempoResposta);
    EXPECT_EQ(j->TrocoOk->text(), "Ok [ 14 seg ]");
    j->TimerSaida->OnTimer(j->TimerSaida);
  }));
  TGeralTroco t(sessao);
  t.Executar(Currency(10), 80, 0, 0);
  EXPECT_FALSE(t.TimerSaida->Enabled());
}

// F5 with the low-profit check on: the check reads the sale's items in the
// workstation's work table (a sale above the minimum goes on without a word) and
// asks its release in the till's session.
TEST_F(PagamentoTest, LucroBaixoNoF5LeOsItensDaVendaEPedeLiberacaoNaSessao) {
  sessao.Config.lucrominimovenda = 20;
  p.executa("delete from cfblob where nome='vendapedirsenhalucroabaixo'");
  p.executa("insert into cfblob (nome,status) values ('vendapedirsenhalucroabaixo','T')");
  produto("10", 5, "precocompra=5");  // sold at 10: twice its cost
  vende("10", 1);
  QStringList pedidos;
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa* Sessao, const QString&, const QString& Direito, const QString&,
                                      quint8, int, double, const QString&) {
    pedidos << (Sessao ? Sessao->Apelido() : QStringLiteral("(programa)")) + u'|' + Direito;
    return false;
  });
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) { j->SaidaFormaClick(j->NewSaida); }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_EQ(pedidos, QStringList());
  // Bought at 9,50: about 5 % over its cost, below the minimum; the release refused.
  p.executa("update estoque set precocompra=9.5 where codigo='10'");
  EXPECT_EQ(f5(), ResultadoComoPagar::Recusado);
  EXPECT_EQ(pedidos, QStringList{"Ana|liberavendalucroabaixo"});
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

TEST_F(PagamentoTest, FormasEspeciaisLimiteEPessoaFisicaPedemLiberacao) {
  produto("70", 10);
  vende("70", 10);  // 100,00
  QStringList pedidos;
  bool libera = false;
  // The right, the text preset for the releaser (none: a holder of the right is
  // let through) and the detail the release's log writes.
  DefineLiberacaoSupervisor([&](const QString&, const QString& Direito, const QString& Mensagem, quint8, int, double,
                                const QString& Detalhe) {
    pedidos << Direito + u'|' + Mensagem + u'|' + Detalhe;
    return libera;
  });
  ArgumentosPagamento a = argumentos();
  ValoresPagamento v = crediario();
  Currency credito = 0;
  // A special form: refused without the release, passes with it.
  a.FormasSenha = "CREDIARIO,CHEQUE";
  EXPECT_EQ(ConferePagamento(venda, v, a, 100, credito, QString()).Campo, CampoPagamento::Valor1);
  libera = true;
  EXPECT_FALSE(ConferePagamento(venda, v, a, 100, credito, QString()).Recusou());
  EXPECT_EQ(pedidos.value(0), "liberaformapagamentoespecial||Liberado Forma de Pagamento [ Dinheiro CREDIARIO   ]");
  // A form other than the client's usual one.
  a.FormasSenha.clear();
  a.FormaPagamentoObrigatorio = true;
  a.FormaPagamentoCliente = "CHEQUE";
  pedidos.clear();
  libera = false;
  EXPECT_EQ(ConferePagamento(venda, v, a, 100, credito, QString()).Campo, CampoPagamento::Valor1);
  EXPECT_EQ(pedidos, QStringList{"LiberaFormaPagamentoCliente||Liberação de Forma de Pagamento Diferente da usual para "
                                 "o Cliente(a) " +
                                 a.Cliente});
  a.FormaPagamentoObrigatorio = false;
  a.FormaPagamentoCliente.clear();
  // A client without a document paying with a natural-person form.
  a.FormasSenha.clear();
  a.FormasPessoaFisica = "CREDIARIO";
  a.Cliente = "Sem Documento";
  p.executa("insert into cliente (fantasia,cgc,LimiteCredito) values ('Sem Documento','',50)");
  pedidos.clear();
  libera = false;
  EXPECT_EQ(ConferePagamento(venda, v, a, 100, credito, QString()).Campo, CampoPagamento::Valor1);
  EXPECT_EQ(pedidos.value(0),
            "AutorizaPagamentoPessoaFisica||Liberado Forma de Pagamento Pessoa Física [ Dinheiro "
            "CREDIARIO   ]");
  // Over the credit limit on a form that debits it: told, then the release.
  a.FormasPessoaFisica.clear();
  venda.Cliente = a.Cliente;
  p.executa("update formapag set DebitarLimiteCreditoCliente='S' where descricao='CREDIARIO'");
  pedidos.clear();
  const RecusaPagamento r = ConferePagamento(venda, v, a, 100, credito, QString());
  EXPECT_EQ(r.Campo, CampoPagamento::Forma2);
  EXPECT_TRUE(p.roteiro.textos().back().startsWith("Ana, o Pagamento [60,00] estoura o Limite de crédito disponível"));
  EXPECT_EQ(
      pedidos.value(0),
      "caixaliberalimite||Liberação de Limite estourado para Cliente Sem Documento, Valor Total das Compras :60,00");
  // Beyond the share of the limit a release may pass: refused outright, and logged.
  a.PerLiberacaoLimiteCredito = 10;
  const RecusaPagamento alem = ConferePagamento(venda, v, a, 100, credito, QString());
  EXPECT_EQ(alem.Campo, CampoPagamento::Forma2);
  const QStringList logados =
      linhas("select Detalhe from " + NomeTabelaLog(AgoraServidor()) + " where Operacao='msg:Limite Estourado !!!'");
  ASSERT_EQ(logados.size(), 1);
  EXPECT_TRUE(logados[0].contains("Ana, o Pagamento [60,00] estoura o Limite de crédito acima de [ 10,00")) << logados[0].toStdString();
  a.PerLiberacaoLimiteCredito = 0;
  // The till's default client is never tested.
  venda.Cliente = a.ClientePadrao;
  EXPECT_FALSE(ConferePagamento(venda, v, a, 100, credito, QString()).Recusou());
}

// Two forms that debit the limit, each within the credit alone, 160,00 together
// on 100,00 available: the second asks for the release, refused, and the
// posting's check refuses the two as well.
TEST_F(PagamentoTest, LimiteDeCreditoContaAsFormasJuntas) {
  p.executa("insert into cliente (fantasia,cgc,LimiteCredito) values ('Cliente Prazo','11.222.333/0001-81',100)");
  p.executa("update formapag set DebitarLimiteCreditoCliente='S' where descricao in ('CREDIARIO','VISA')");
  QStringList pedidos;
  DefineLiberacaoSupervisor([&](const QString&, const QString& Direito, const QString&, quint8, int, double,
                                const QString&) {
    pedidos << Direito;
    return false;
  });
  ArgumentosPagamento a = argumentos();
  a.Cliente = "Cliente Prazo";
  ValoresPagamento v;
  for (int k : {2, 3}) {
    v.Pagamento[k] = 80;
    v.Forma[k] = k == 2 ? "CREDIARIO" : "VISA";
    v.Contagem[k] = "14/01/2027";
    v.Parcelas[k] = 1;
  }
  EXPECT_FALSE(LiberaCredito(v, 2, 80, a, a.Cliente).Recusou());
  EXPECT_EQ(pedidos, QStringList());
  EXPECT_EQ(LiberaCredito(v, 3, 80, a, a.Cliente).Campo, CampoPagamento::Forma3);
  EXPECT_EQ(pedidos, QStringList{"caixaliberalimite"});
  EXPECT_TRUE(p.roteiro.textos().back().startsWith("Ana, o Pagamento [160,00] estoura o Limite de crédito disponível"));
  EXPECT_FALSE(ConfereCreditoNoLancamento(v, a).isEmpty());
}

TEST_F(PagamentoTest, DescontoNoTotalEspalhadoNosItensELimpaDesc) {
  produto("80", 50);
  vende("80", 10);  // 100,00
  QStringList pedidos;
  recusaLiberacoes(pedidos);
  const QString soma = "select concat(cast(sum(total) as double)) from " + itens();
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    // 10,00 off: spread over the items at once, the header keeps none.
    j->DbDesconto->setText("10,00");
    j->PagamentoCorSaida(j->DbDesconto);
    EXPECT_EQ(valor(soma), "90");
    EXPECT_EQ(j->Valor1->text(), "90,00");
    EXPECT_EQ(j->ValorTotal->text(), "Total R$ 90,00");
    EXPECT_EQ(j->DescontoConcedido->text(), "10,00");
    EXPECT_EQ(valor("select concat(cast(desconto as double)) from " + cabecalho()), "0");
    // Limpa Desc gives the items their full totals back.
    j->NewLimpaClick(j->NewLimpa);
    EXPECT_EQ(valor(soma), "100");
    EXPECT_EQ(j->Valor1->text(), "100,00");
    // Beyond the session's maximum: the release, refused, clears the discount.
    j->Args.Sessao.Config.DescontoMaximo = 5;
    j->DbDesconto->setText("10,00");
    EXPECT_ANY_THROW(j->PagamentoCorSaida(j->DbDesconto));
    EXPECT_EQ(j->DbDesconto->text(), "0,00");
    EXPECT_EQ(valor(soma), "100");
    // More than the sale is refused.
    j->Args.Sessao.Config.DescontoMaximo = 0;
    j->DbDesconto->setText("100,01");
    EXPECT_ANY_THROW(j->PagamentoCorSaida(j->DbDesconto));
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_EQ(pedidos, QStringList{"caixadesconto"});
  EXPECT_EQ(p.roteiro.textos().back(), "Ana, desconto não pode ser maior  que o total da venda.");
}

// A line with a surcharge of its own: its total holds it, so the discount on the
// whole sale takes its share of that total once, and Limpa Desc gives the
// total back with the surcharge.
TEST_F(PagamentoTest, DescontoNoTotalComAcrescimoNaLinha) {
  produto("80", 50);
  vende("80", 10);  // 100,00
  p.executa("update " + itens() + " set acrescimo=10,vlacrescimo=10,total=110");
  QStringList pedidos;
  recusaLiberacoes(pedidos);
  const QString linha =
      "select concat(cast(vldesconto as double),'|',cast(total as double),'|',cast(vlacrescimo as double)) from " +
      itens();
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    j->DbDesconto->setText("11,00");
    j->PagamentoCorSaida(j->DbDesconto);
    EXPECT_EQ(valor(linha), "11|99|10");
    EXPECT_EQ(j->Valor1->text(), "99,00");
    j->NewLimpaClick(j->NewLimpa);
    EXPECT_EQ(valor(linha), "0|110|10");
    EXPECT_EQ(j->Valor1->text(), "110,00");
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
}

// Goods given back at 1,00 off each unit (as the exchange window writes them:
// 3 × 10,00 less 3,00 is 27,00) are what the customer paid for them, no
// discount of this sale: Limpa Desc clears the sold lines' discounts and leaves
// the credit at 27,00, where it gave 30,00 back for them.
TEST_F(PagamentoTest, LimpaDescNaoMexeNaTroca) {
  produto("80", 50);
  produto("90", 5);
  vende("80", 10);  // 100,00
  p.executa("insert into " + itens() +
            " (Empresa,Codigo,Descricao,Qtde,PrecoVenda,VlDesconto,Total,Tipo,Imprimiu,Detalhada) values "
            "('LOJA','90','Produto 90',3,10,3,27,'D','T','')");
  QStringList pedidos;
  recusaLiberacoes(pedidos);
  const QString linhasItens = "select concat(tipo,'|',cast(vldesconto as double),'|',cast(total as double)) from " +
                              itens() + " order by tipo";
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    EXPECT_EQ(j->Valor1->text(), "73,00");
    j->DbDesconto->setText("10,00");
    j->PagamentoCorSaida(j->DbDesconto);
    EXPECT_EQ(valor("select concat(cast(total as double)) from " + itens() + " where tipo<>'D'"), "90");
    j->NewLimpaClick(j->NewLimpa);
    EXPECT_EQ(linhas(linhasItens), (QStringList{"C|0|100", "D|3|27"}));
    EXPECT_EQ(j->Valor1->text(), "73,00");
    EXPECT_EQ(j->ValorTotal->text(), "Total R$ 73,00");
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
}

// The discount on the whole sale against the maximum on the rates' places: 7,00
// off 100,00 is 7 % (7,000000000000001 in double) and the items' 0,1 % with
// 0,2 % on the total is 0,3 %, within maxima of 7 and 0,3; a cent or a point
// more asks the release.
TEST_F(PagamentoTest, DescontoNoLimiteNasCasasDaTaxa) {
  const struct {
    double desconto, concedido, maximo;
    bool pede;
  } casos[] = {{7, 0, 7, false}, {7.01, 0, 7, true}, {0.2, 0.1, 0.3, false}, {0.21, 0.1, 0.3, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.desconto << " + " << c.concedido << " / " << c.maximo);
    QStringList pedidos;
    recusaLiberacoes(pedidos);
    SessaoCaixa s = sessao;
    s.Config.DescontoMaximo = c.maximo;
    const RecusaPagamento r =
        ConfereDesconto(s, c.desconto, Currency(100), c.concedido, Currency(100), "Maria", "Total R$ 100,00");
    DefineLiberacaoSupervisor({});
    EXPECT_EQ(pedidos, c.pede ? QStringList{"caixadesconto"} : QStringList());
    EXPECT_EQ(r.Campo == CampoPagamento::DbDesconto, c.pede);
  }
}

// F2 pressed in an amount field does what the button does: 30,00 typed in cash
// on a sale of 100,00 is the 30,00 paid, never 30,00 cash and the other 70,00
// put on the workstation's second form behind the cashier's back; both refuse.
TEST_F(PagamentoTest, F2NoValorFazOQueOBotaoFaz) {
  produto("80", 50);
  vende("80", 10);  // 100,00
  sessao.Config.CaixaForma2 = QStringLiteral("CARTAO");
  const QString recusa =
      "Ana, a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da conta, por favor verifique !!!";
  const Acao pelaTecla = tecla(Qt::Key_F2);
  const Acao peloBotao = comoJanela<TCxPagamento>([](TCxPagamento* j) { clica(j->ExecutarPagamentoNormal); });
  for (const Acao& efetiva : {pelaTecla, peloBotao}) {
    p.roteiro.limpa();
    p.roteiro.janela({foca("Valor1"), digita("30,00"), efetiva, comoJanela<TCxPagamento>([](TCxPagamento* j) {
                        EXPECT_TRUE(j->isVisible());
                        EXPECT_EQ(j->Forma2->currentText(), "CARTAO");
                        EXPECT_EQ(j->Valor2->text(), "0,00");
                        EXPECT_EQ(QApplication::focusWidget(), j->Valor1);
                        j->SaidaFormaClick(j->NewSaida);
                      })});
    EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
    EXPECT_EQ(p.roteiro.textos(), QStringList{recusa});
    EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  }
}

// A discount typed and F2 clicked with the mouse (the button takes no focus, so
// the discount field is never left): the discount is taken off once, the change
// of 100,00 cash on 90,00 is 10,00 on the screen, the sale and the receipt; past
// the session's limit the release is asked and, refused, nothing is posted.
TEST_F(PagamentoTest, DescontoDigitadoEF2ClicadoTiraODescontoUmaVez) {
  produto("80", 50);
  vende("80", 10);  // 100,00
  sessao.Config.CaixaPapel = QStringLiteral("BOBINA 7 cm");
  QStringList pedidos;
  recusaLiberacoes(pedidos);
  const QString soma = "select concat(cast(sum(total) as double)) from " + itens();
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    j->Args.Sessao.Config.DescontoMaximo = 5;
    j->DbDesconto->setText("10,00");
    j->Valor1->setText("100,00");
    clica(j->ExecutarPagamentoNormal);
    EXPECT_EQ(valor(soma), "100");
    EXPECT_EQ(j->DbDesconto->text(), "0,00");
    j->Args.Sessao.Config.DescontoMaximo = 0;
    j->DbDesconto->setText("10,00");
    j->Valor1->setText("100,00");
    clica(j->ExecutarPagamentoNormal);
  }));
  p.roteiro.janela(troco("R$ 10,00"));
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(pedidos, QStringList{"caixadesconto"});
  EXPECT_EQ(linhas("select concat(cast(Total as double)) from venda"), QStringList{"90"});
  EXPECT_EQ(caixa(), QStringList{venda.NumeroVenda + "-F01|DINHEIRO|90|CONSUMIDOR|José|PRODUTO|0"});
  const QStringList jobs = trabalhos();
  ASSERT_FALSE(jobs.isEmpty());
  EXPECT_TRUE(jobs[0].contains("Troco: 10,00")) << jobs[0].toStdString();
}

// A captured sale keeps the discount it came with: with the network option off
// the discount fields take no entry and its discount is spread at F2 with no
// new release; with the option on the cashier may change it, within the limit.
TEST_F(PagamentoTest, DescontoDaVendaCapturadaSoMudaComAOpcao) {
  produto("80", 50);
  vende("80", 10);  // 100,00
  QStringList pedidos;
  recusaLiberacoes(pedidos);
  p.executa("update " + cabecalho() + " set tipovenda='Balcão',desconto=10");
  sessao.Config.DescontoMaximo = 5;
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    EXPECT_FALSE(j->DbDesconto->isEnabled());
    EXPECT_FALSE(j->DescontoPercentual->isEnabled());
    EXPECT_EQ(j->DbDesconto->text(), "10,00");
    EXPECT_EQ(j->Valor1->text(), "90,00");
    clica(j->ExecutarPagamentoNormal);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_TRUE(pedidos.isEmpty());
  EXPECT_EQ(linhas("select concat(cast(Total as double)) from venda"), QStringList{"90"});
  // The option on: the field takes the discount and its limit holds.
  vende("80", 10);
  p.executa("update " + cabecalho() + " set tipovenda='Balcão',desconto=10");
  sessao.Config.caixacapturaalteradesconto = true;
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    EXPECT_TRUE(j->DbDesconto->isEnabled());
    clica(j->ExecutarPagamentoNormal);
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_EQ(pedidos, QStringList{"caixadesconto"});
}

// The payment split the counter sent changes only after the question: "NAO"
// puts the amount back, "SIM" makes the payment the till's own and the amounts
// follow the new one.
TEST_F(PagamentoTest, PagamentoVindoDoBalcaoSoMudaConfirmado) {
  produto("80", 50);
  vende("80", 10);  // 100,00
  sessao.SistemaAtivo = QStringLiteral("Frente de Caixa");
  p.executa("update " + cabecalho() + " set tipovenda='Balcão',pagamento1=100");
  const QString tipo = "select tipovenda from " + cabecalho();
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    j->Valor1->setText("60,00");
    p.roteiro.responde("NAO");
    j->PagamentoCorSaida(j->Valor1);
    EXPECT_EQ(j->Valor1->text(), "100,00");
    EXPECT_EQ(valor(tipo), "Balcão");
    j->Valor1->setText("60,00");
    p.roteiro.responde("SIM");
    j->PagamentoCorSaida(j->Valor1);
    EXPECT_EQ(valor(tipo), "");
    EXPECT_EQ(j->Valor2->text(), "40,00");
    // The payment is the till's now: no question again.
    const int perguntas = int(p.roteiro.textos().size());
    j->Valor1->setText("70,00");
    j->PagamentoCorSaida(j->Valor1);
    EXPECT_EQ(int(p.roteiro.textos().size()), perguntas);
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_EQ(p.roteiro.textos().value(0),
            "Se você alterar este campo o sistema recalculará todos os dados do Pagamento vindas do Balcão. Confirma ?");
}

// The discount in percent is read as typed: "7.5" with the main keyboard's point
// is refused with a message naming the field (never a 75 % discount), "7,5" gives
// 7,50 off a sale of 100,00.
TEST_F(PagamentoTest, DescontoPercentualComPontoDecimalLidoEForaDeFormaRecusado) {
  produto("80", 50);
  vende("80", 10);  // 100,00
  const QString soma = "select concat(cast(sum(total) as double)) from " + itens();
  const auto confere = [&](const QString& total, const QString& campo) {
    return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
      EXPECT_EQ(valor(soma), total);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), campo);
      EXPECT_TRUE(j->isVisible());
    });
  };
  p.roteiro.janela({foca("DescontoPercentual"), digita("7,5.1"), tecla(Qt::Key_Tab),
                    confere("100", "DescontoPercentual"), tecla(Qt::Key_A, Qt::ControlModifier), digita("7.5"),
                    tecla(Qt::Key_Tab), confere("92.5", "Valor1"),
                    comoJanela<TCxPagamento>([](TCxPagamento* j) { j->SaidaFormaClick(j->NewSaida); })});
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().front().startsWith("Ana, o campo [Desconto em %]"))
      << p.roteiro.textos().join("\n").toStdString();
}

TEST_F(PagamentoTest, TrocaIgualConfirmadaGravaSemMostrarATela) {
  produto("90", 5);
  vende("90", 1);
  p.executa("insert into " + itens() +
            " (Empresa,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,Imprimiu,Detalhada) values "
            "('LOJA','90','Produto 90',1,10,10,'D','N','')");
  // "NAO" leaves everything as it was.
  p.roteiro.responde("NAO");
  EXPECT_EQ(f5(), ResultadoComoPagar::NaoPago);
  EXPECT_EQ(p.roteiro.textos().back(), "Ana, confirma geração de troca ?");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  // "SIM" posts at once: the sale with its exchange credit, the goods given back
  // as a return, no money movement.
  p.roteiro.responde("SIM");
  EXPECT_EQ(f5(), ResultadoComoPagar::Pago);
  EXPECT_EQ(linhas("select Tipo,concat(cast(Total as double)),concat(cast(totaltroca as double)),observacao from "
                   "venda order by Tipo"),
            (QStringList{"1|10|10|Houve Troca de R$ 10,00 (Comissão Sobre Saldo).", "7|10||"}));
  EXPECT_EQ(linhas("select FormaPagamento,concat(cast(Valor as double)) from caixa"),
            QStringList{"( # ) Troca de Mercadoria|10"});
  EXPECT_EQ(saldo("90"), "5");
  EXPECT_EQ(itensNaMesa(), "0");
}

// A change voucher on a sale whose payment still holds a card amount (typed on
// the screen before returned goods were added), the card paid through TEF at
// the end of the sale: the goods given back pay the whole sale, so no card is
// charged and no money enters or leaves the till with it. The screen's cash
// (the amount due, negative) is the voucher, recorded by the voucher's own
// movement alone.
TEST_F(PagamentoTest, ValeTrocoConfirmadoSoOValeEntraNoCaixa) {
  produto("90", 5);
  vende("90", 1);
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('VISA','S','S',0,0)");
  p.executa("insert into " + itens() +
            " (Empresa,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,Imprimiu,Detalhada) values "
            "('LOJA','90','Produto 90',2,10,20,'D','N','')");
  p.executa("update " + cabecalho() + " set pagamento2=2,forma2='VISA'");
  sessao.Config.TipoTef = QStringLiteral("PAYGO");
  sessao.Config.emitirnfcefinalvenda = true;
  QStringList cobrados;
  DefinePagamentoTef([&](const SessaoCaixa& S, const QString&, const QString&, const QString&, double, QWidget*,
                         DesfazPagamentoTef*) {
    const ValoresPagamento v = LeValoresCabecalho(S);
    cobrados << v.Forma[2] + u' ' + TextoDinheiro(v.Pagamento[2]);
    return true;
  });
  DefineGeradorNfce([](const SessaoCaixa&, const QString&, const ConsumidorNfce&) {});
  p.roteiro.responde("SIM");
  const ResultadoComoPagar r = f5();
  DefinePagamentoTef({});
  DefineGeradorNfce({});
  ASSERT_EQ(r, ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(cobrados, QStringList{});
  EXPECT_EQ(p.roteiro.textos().value(0), "Ana, confirma geração do vale troco ?");
  EXPECT_EQ(linhas("select NumeroDocumento,FormaPagamento,concat(cast(Valor as double)) from caixa order by recno"),
            (QStringList{"|( # ) Troca de Mercadoria|20", "VALE TROCA|VALE TROCA|-10"}));
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
}

// The two sales the goods given back pay whole, each with a card amount left on
// the payment from before: an even exchange (10,00 for 10,00) and a change
// voucher of 10,00 (new goods 10,00, goods given back 20,00) that "12" later
// takes as the payment of a sale of its own while "a0" closes. a0's drawer did
// not change: its operator's closing counts no form of money, its closing
// report's "Em Caixa" and its general report's "Valor Recebido" are 0,00 (the
// voucher given is a debt of the shop, no money of the till, and no card was
// charged); the voucher taken at "12" is 12's money received.
TEST_F(PagamentoTest, TrocaPagaPelasMercadoriasNosFechamentosDoCaixa) {
  struct Caso {
    const char* nome;
    double devolvido;
    bool vale;
    const char* recebidoDosDois;  // the general report of both tills
  };
  const Caso casos[] = {
      {"troca igual", 10, false, "0,00"},
      {"vale troco", 20, true, "10,00"},
  };
  produto("90", 50);
  DuasEstacoes e(p.amb);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"venda", "vendadet", "caixa", "recpag", "apurado", "apuradodet"})
      p.executa(QStringLiteral("delete from %1").arg(t));
    p.executa("delete from " + itens());
    p.roteiro.limpa();
    vende("90", 1);  // 10,00
    p.executa("insert into " + itens() +
              " (Empresa,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,Imprimiu,Detalhada) values "
              "('LOJA','90','Produto 90',1," +
              QString::number(c.devolvido) + u',' + QString::number(c.devolvido) + ",'D','N','')");
    p.executa("update " + cabecalho() + " set pagamento2=2,forma2='VISA'");
    p.roteiro.responde("SIM");
    ASSERT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
    const QString dia = valor("select date_format(DataEmissao,'%d/%m/%Y') from caixa limit 1");
    p.executa("insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
              "select 'LOJA','a0','Ana',DataEmissao,concat(DataEmissao,' 00:01:00'),' CAIXA INICIAL',0 from caixa "
              "limit 1");
    // "12" sells 10,00 paid by the voucher.
    if (c.vale)
      e.B.executa("insert into caixa (NumeroCaixa,NumeroDocumento,DataEmissao,DataHoraEmissao,Empresa,Cliente,"
                "Documento,Valor,Operador,FormaPagamento,Vendedor,Desconto) select '12','PRODUTO',DataEmissao,"
                "DataHoraEmissao,'LOJA','CONSUMIDOR','VN-00000001/12-F01',10,'Ana','VALE TROCA','José',0 from "
                "caixa limit 1");
    ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), {dia, "a0", "Ana", dia + " 00:00", dia + " 23:59"}, false),
              ResultadoFechamento::Feito);
    EXPECT_EQ(linhas("select formapagamento,concat(cast(valorsistema as double)),qtdesistema from apuradodet "
                     "order by formapagamento"),
              QStringList{"CAIXA INICIAL|0|1"});
    FiltroRelatorioCaixa f;
    f.Empresa = QStringLiteral("LOJA");
    f.Operador = QStringLiteral("Ana");
    f.Caixa = QStringLiteral("a0");
    f.Inicio = dia + " 00:00";
    f.Fim = dia + " 23:59";
    f.SistemaAtivo = QStringLiteral("Frente de Caixa");
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), ColetaFechamentoCaixa(sessao, f).EmCaixa), "0,00");
    const auto recebido = [&](const FiltroRelatorioCaixa& Filtro) {
      const QStringList l = TextoRelatorioGeral(sessao, Filtro).filter("Valor Recebido:");
      return l.isEmpty() ? QString() : l.first().split(u' ', Qt::SkipEmptyParts).last();
    };
    EXPECT_EQ(recebido(f), "0,00");
    f.Caixa.clear();
    EXPECT_EQ(recebido(f), c.recebidoDosDois);
  }
}

// Goods given back worth less than the new goods (new 30,00, given back 20,00):
// the screen is shown and the 10,00 left is paid as any sale, in cash or in cash
// and card; those rows enter the till, and no voucher is given.
TEST_F(PagamentoTest, TrocaComSaldoAPagarGravaOPagamento) {
  produto("90", 50);
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('VISA','S','S',0,0)");
  const struct {
    const char* nome;
    Acao tela;
    QStringList caixa;
  } casos[] = {
      {"dinheiro", paga("10,00"), {"PRODUTO|DINHEIRO|10", "|( # ) Troca de Mercadoria|20"}},
      {"dinheiro e cartão", paga("4,00", "6,00", "VISA"),
       {"PRODUTO|DINHEIRO|4", "PRODUTO|VISA|6", "|( # ) Troca de Mercadoria|20"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"venda", "vendadet", "caixa", "recpag"}) p.executa(QStringLiteral("delete from %1").arg(t));
    p.executa("delete from " + itens());
    p.roteiro.limpa();
    vende("90", 3);  // 30,00
    p.executa("insert into " + itens() +
              " (Empresa,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,Imprimiu,Detalhada) values "
              "('LOJA','90','Produto 90',2,10,20,'D','N','')");
    p.roteiro.janela(c.tela);
    ASSERT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(linhas("select NumeroDocumento,FormaPagamento,concat(cast(Valor as double)) from caixa order by recno"),
              c.caixa);
  }
}

// The same change voucher for a customer who usually pays by card: the amount
// due, negative, stays in cash (the voucher's movement) and never goes to the
// card, which would refuse the voucher or put a negative card in the till.
TEST_F(PagamentoTest, ValeTrocoDeClienteQuePagaComCartaoFicaNoDinheiro) {
  produto("90", 5);
  vende("90", 1);
  p.executa("insert into " + itens() +
            " (Empresa,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,Imprimiu,Detalhada) values "
            "('LOJA','90','Produto 90',2,10,20,'D','N','')");
  ArgumentosPagamento a = argumentos();
  a.FormaPagamentoCliente = "VISA";
  p.roteiro.responde("SIM");
  ASSERT_EQ(ComoPagar(venda, a, [] {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(linhas("select NumeroDocumento,FormaPagamento,concat(cast(Valor as double)) from caixa order by recno"),
            (QStringList{"|( # ) Troca de Mercadoria|20", "VALE TROCA|VALE TROCA|-10"}));
}

// The structure statements each of the program's sessions has run so far. On a
// cluster such a statement stops the other nodes' work on the table, so none may
// run on the road of an item or a sale.
QString estruturaNasSessoes() {
  QStringList r;
  for (TZConnection* c : {&KvDb->Rede, &KvDb->Local, &KvDb->Tmp})
    r << PegaValorSql(QStringLiteral("select sum(variable_value) from information_schema.session_status where "
                                     "variable_name in ('COM_TRUNCATE','COM_DROP_TABLE','COM_CREATE_TABLE',"
                                     "'COM_ALTER_TABLE','COM_CREATE_INDEX','COM_DROP_INDEX','COM_RENAME_TABLE')"),
                      c);
  return r.join(u' ');
}

// The till screen's F5: the sale typed at the till is paid through the payment
// screen and the change window, and the till is free for the next customer;
// from the first item to the free till no table is made, emptied whole or dropped.
// Once the sale is stored the till is made free by one write: the header work
// row starts the next sale with the till's client and seller and no payment,
// the items are gone, and nothing is written again.
TEST_F(PagamentoTest, F5DoCaixaPagaAVendaELiberaOCaixa) {
  caixaDaTela();
  QStringList commits;
  auto tela = [](std::function<void(TBalcao*)> f) { return comoJanela<TBalcao>(std::move(f)); };
  p.roteiro.janela({tela([&](TBalcao* j) {
                      const QString estrutura = estruturaNasSessoes();
                      j->DEntrada->setText("10*2");
                      j->EntraTexto();
                      EXPECT_EQ(j->TotalDisplay->text(), "20,00");
                      EXPECT_TRUE(j->BtCxPagar->isEnabled());
                      commits = commitsQueGravaram(j->CaixaDb()->Sessao(), [j] {
                        int f5 = VK_F5;
                        j->DEntradaKeyDown(j->DEntrada, f5, 0);
                      });
                      EXPECT_EQ(j->TotalDisplay->text(), "0,00");
                      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 0);
                      EXPECT_EQ(estruturaNasSessoes(), estrutura);
                    }),
                    tela([](TBalcao* j) { j->Close(); })});
  p.roteiro.janela(paga("50,00"));
  p.roteiro.janela(troco("R$ 30,00"));
  AbreCaixaLoja(login);
  EXPECT_EQ(linhas("select Numero,concat(cast(Total as double)) from venda"), QStringList{"VN-00000001/a0|20"});
  EXPECT_EQ(saldo("10"), "3");
  EXPECT_EQ(itensNaMesa(), "0");
  const auto venda = std::find_if(commits.cbegin(), commits.cend(), [](const QString& c) {
    return c.split(QStringLiteral("; ")).contains(QStringLiteral("insert into venda"));
  });
  ASSERT_NE(venda, commits.cend()) << commits.join(" | ").toStdString();
  EXPECT_EQ(QStringList(venda + 1, commits.cend()).size(), 1) << commits.join(" | ").toStdString();
  EXPECT_EQ(valor("select concat(cliente,'|',vendedor,'|',forma1,'|',Numero,'|',cast(pagamento1 as double)) from " +
                  sessao.TabelaMaquina("cfbalcao")),
            "CONSUMIDOR|José|||0");
}

// The till's default client is no customer: the consumer's window opened for
// its sale offers no name to put on the fiscal document (the manual NFC-e's
// window too), while a customer chosen for the sale is offered; a consumer given
// only a CPF leaves the sale's client as it was.
TEST_F(PagamentoTest, ConsumidorDoClientePadraoAbreSemNome) {
  p.executa("update " + sessao.TabelaConfig + " set CaixaCliente='CONSUMIDOR'");
  const QString cabecalho = sessao.TabelaMaquina("cfbalcao");
  p.executa("delete from " + cabecalho);
  p.executa("insert into " + cabecalho + " (cliente,vendedor) values ('','')");
  const struct Caso {
    const char* cliente;
    const char* nome;
  } casos[] = {{"CONSUMIDOR", ""}, {"consumidor", ""}, {"Maria Souza", "Maria Souza"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cliente);
    QString nome = QStringLiteral("?");
    p.roteiro.janela(comoJanela<TCaixaGeralNotaPaulista>([&nome](TCaixaGeralNotaPaulista* j) {
      nome = j->DbNome->text();
      j->DbCpf->setText("529.982.247-25");
      if (nome.isEmpty()) j->DbNome->setText("Zé");  // the name the consumer gives
      j->BtSalvar->click();
    }));
    TCaixaGeralNotaPaulista j(sessao);
    const std::optional<ConsumidorVenda> r = j.Executar(QString::fromUtf8(c.cliente));
    EXPECT_EQ(nome, QString::fromUtf8(c.nome));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Cpf, "529.982.247-25");
  }
  // Only a CPF: the header's client is left alone.
  p.executa("update " + cabecalho + " set cliente='CONSUMIDOR'");
  GravaConsumidor(sessao, ConsumidorVenda{"529.982.247-25", "", ""});
  EXPECT_EQ(valor("select concat(cliente,'|',cpf) from " + cabecalho), "CONSUMIDOR|529.982.247-25");
}

// A sale paid at a shop that issues NFC-e, with the sale-end NFC-e off, ends
// with the till's status line telling that the sale has none, in place of the
// free till's "Caixa Livre": with the company's certificate and CSC, the button
// that issues it and no message to answer; without them, a notice naming what
// is missing and where it is defined. With the sale-end NFC-e on nothing is said.
TEST_F(PagamentoTest, VendaSemNfceDizNaLinhaDoCaixaComoEmitir) {
  caixaDaTela();
  static constexpr const char* Emitir =
      ": para emiti-la, clique no botão NFC-e (Geração de Nota fiscal consumidor eletrônica)";
  GuardaGlobal modelo{modelodocfiscalcx}, final{emitirnfcefinalvenda};
  const struct Caso {
    const char* nome;
    const char* certificado;  // the configfiscal columns given, "" none
    bool csc;
    bool final;  // the sale-end NFC-e
    const char* linha;  // after "Venda N gravada sem NFC-e"; nullptr: the free till
    const char* falta;  // the notice's words after "...gravada sem NFC-e: falta ", "" none
  } casos[] = {
      {"certificado do repositório", "serial='1A2B3C'", true, false, Emitir, ""},
      {"arquivo PFX pelo caminho", "caminho='/loja/certificado.pfx'", true, false, Emitir, ""},
      {"PFX guardado no banco", "arquivo='PFX'", true, false, Emitir, ""},
      {"certificado retirado", "arquivo='',caminho='',serial=''", true, false, "",
       "o certificado digital da empresa LOJA. Defina em Tabelas > Empresa, no botão Definir Certificado."},
      {"sem CSC", "serial='1A2B3C'", false, false, "",
       "o CSC da empresa LOJA. Defina em Tabelas > Empresa, no campo CSC NFCe."},
      {"sem certificado nem CSC", "", false, false, "",
       "o certificado digital e o CSC da empresa LOJA. Defina em Tabelas > Empresa, no botão Definir "
       "Certificado e no campo CSC NFCe."},
      {"sem linha de configuração", nullptr, true, false, "",
       "o certificado digital da empresa LOJA. Defina em Tabelas > Empresa, no botão Definir Certificado."},
      {"NFC-e no final da venda", "serial='1A2B3C'", true, true, nullptr, ""}};
  modelodocfiscalcx = QStringLiteral("NFCE");
  DefineGeradorNfce([](const SessaoCaixa&, const QString&, const ConsumidorNfce&) {});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    emitirnfcefinalvenda = c.final;
    // Every company has its row of settings; configured, it holds the certificate and the CSC.
    p.executa("delete from configfiscal");
    if (c.certificado)
      p.executa("insert into configfiscal (id_empresa) select recno from empresa where descricao='LOJA'");
    if (c.certificado && *c.certificado) p.executa(QStringLiteral("update configfiscal set %1").arg(QLatin1String(c.certificado)));
    p.executa(QStringLiteral("update empresa set nfcecsc='%1' where descricao='LOJA'").arg(c.csc ? "CSC-DA-LOJA" : ""));
    p.executa("update estoque set saldo=5 where codigo='10' and empresa='LOJA'");  // each sale takes one
    QString linha;
    p.roteiro.janela({comoJanela<TBalcao>([&linha](TBalcao* j) {
                        j->DEntrada->setText("10");
                        j->EntraTexto();
                        int f5 = VK_F5;
                        j->DEntradaKeyDown(j->DEntrada, f5, 0);
                        EXPECT_EQ(j->TotalDisplay->text(), "0,00");
                        linha = j->PnProduto->text();
                      }),
                      comoJanela<TBalcao>([](TBalcao* j) { j->Close(); })});
    p.roteiro.janela(paga("50,00"));
    p.roteiro.janela(troco("R$ 40,00"));
    p.roteiro.limpa();
    AbreCaixaLoja(login);
    const QString numero = valor("select numero from venda order by recno desc limit 1");
    if (c.linha)
      EXPECT_EQ(linha, "  Venda " + numero + " gravada sem NFC-e" + QString::fromUtf8(c.linha));
    else EXPECT_EQ(linha, "  Caixa Livre") << p.roteiro.textos().join("|").toStdString() << " falhas: " << p.roteiro.falhas().join("|").toStdString();
    const QStringList ditos = p.roteiro.textos().filter("NFC-e");
    if (*c.falta)
      EXPECT_EQ(ditos, QStringList{"Ana, a venda " + numero + " foi gravada sem NFC-e: falta " + QString::fromUtf8(c.falta)});
    else EXPECT_TRUE(ditos.isEmpty()) << ditos.join('|').toStdString();
  }
  DefineGeradorNfce({});
}

// A quick cashier types on after F5 while the consumer's CPF question opens
// over the till (the real message window, the keys through the window system):
// a key of the question answers it, wherever it was typed ("s" in the till's
// window before the question took the keyboard, "n" in the question's own
// window within the stream of typing); the other keys typed while it showed
// are never delivered to the window its answer opens: the CPF dialog and the
// payment open empty, and the sale is paid with what is typed there.
TEST_F(PagamentoTest, TeclaDaPerguntaDoCpfARespondeEAsOutrasNaoVaoAJanelaSeguinte) {
  caixaDaTela();
  notafiscalpaulista = emitirnfcefinalvenda = true;
  GuardaTelasReais telas;
  const struct Caso {
    const char* nome;
    bool naPergunta;      // typed in the question's window, else in the till's
    const char* antes;    // keys of no use to the question, typed first
    char resposta;
    bool cpf;             // "Sim": the CPF dialog opens before the payment
  } casos[] = {
      {"s na janela do caixa", false, "52998224725", 's', true},
      {"n na janela da pergunta", true, "4", 'n', false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    RoteiroDialogos r(true);
    r.limiteJanela(3000);
    QPointer<TBalcao> tela;
    r.janela(comoJanela<TBalcao>([&tela, &r](TBalcao* j) {
      tela = j;
      j->DEntrada->setText("10*2");
      j->EntraTexto();
      ASSERT_EQ(j->TotalDisplay->text(), "20,00");
      j->DEntrada->setFocus();
      QTest::keyClick(j->windowHandle(), Qt::Key_F5);
      EXPECT_EQ(j->TotalDisplay->text(), "0,00") << r.janelas().join(" | ").toStdString();
      if (j->TotalDisplay->text() != "0,00") j->DbgVenda->DataSet()->Close();
      j->Close();
    }));
    r.janela([&tela, c](QObject* pergunta) {
      QWindow* janela = c.naPergunta ? qobject_cast<QWidget*>(pergunta)->windowHandle() : tela->windowHandle();
      for (const char* k = c.antes; *k; ++k) QTest::keyClick(janela, *k);
      QTest::keyClick(janela, c.resposta);
    });
    if (c.cpf)
      r.janela(comoJanela<TCaixaGeralNotaPaulista>([](TCaixaGeralNotaPaulista* j) {
        QCoreApplication::processEvents();
        EXPECT_EQ(j->DbCpf->text().remove(QRegularExpression("[^0-9A-Za-z]")), QString());
        j->DbCpf->setText("529.982.247-25");
        j->DbNome->setText("Maria");  // the till's default client offers no name: the consumer's own
        j->BtSalvar->click();
      }));
    r.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
      QCoreApplication::processEvents();
      // As the payment shows it, nothing typed for the till in it.
      EXPECT_TRUE(QStringList({"", "0,00", "20,00"}).contains(j->Valor1->text().trimmed()))
          << j->Valor1->text().toStdString();
      j->Valor1->setText("40,00");
      j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
    }));
    r.janela(troco("R$ 20,00"));
    p.executa("delete from venda");
    p.executa("delete from caixa where FormaPagamento<>' CAIXA INICIAL'");
    AbreCaixaLoja(login);
    EXPECT_EQ(r.textos().value(0), "Ana, deseja informar CPF / CNPJ do consumidor para Nota Fiscal ?");
    EXPECT_EQ(r.textos().filter("não é válido").size(), 0) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(linhas("select concat(cast(Total as double)) from venda"), QStringList{"20"});
  }
}

// A discount typed at the payment screen is spread over the items at once: left
// without paying, the till shows the sale as the payment screen left it, and a
// grid edit pending when F5 is pressed is stored before the payment.
TEST_F(PagamentoTest, F5SemPagarMostraAVendaComoOPagamentoDeixou) {
  caixaDaTela();
  auto tela = [](std::function<void(TBalcao*)> f) { return comoJanela<TBalcao>(std::move(f)); };
  p.roteiro.janela({tela([](TBalcao* j) {
                      j->DEntrada->setText("10*2");
                      j->EntraTexto();
                      EXPECT_EQ(j->TotalDisplay->text(), "20,00");
                      int f5 = VK_F5;
                      j->DEntradaKeyDown(j->DEntrada, f5, 0);
                      EXPECT_EQ(j->TotalDisplay->text(), "19,00");
                      EXPECT_EQ(j->DbgVenda->DataSet()->FieldByName("total")->AsFloat(), 19);
                      // A quantity typed in the grid and not yet confirmed.
                      j->DbgVenda->DataSet()->Edit();
                      j->DbgVenda->DataSet()->FieldByName("qtde")->SetAsFloat(4);
                      j->DbgVenda->DataSet()->FieldByName("total")->SetAsFloat(40);
                      f5 = VK_F5;
                      j->DEntradaKeyDown(j->DEntrada, f5, 0);
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    tela([](TBalcao* j) { j->Close(); })});
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    j->DbDesconto->setText("1,00");
    j->PagamentoCorSaida(j->DbDesconto);
    j->SaidaFormaClick(j->NewSaida);
  }));
  p.roteiro.janela(comoJanela<TCxPagamento>([this](TCxPagamento* j) {
    // The quantity stored, the discount spread still on the item.
    EXPECT_EQ(valor("select concat(cast(qtde as double),'|',cast(total as double)) from " + itens()), "4|39");
    EXPECT_EQ(j->Valor1->text(), "39,00");
    j->SaidaFormaClick(j->NewSaida);
  }));
  p.roteiro.responde("SIM");
  AbreCaixaLoja(login);
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

// The whole road at the till screen opened in its session: the item typed, F5,
// the payment and its change, the posting, the receipt and the drawer, while the
// program holds every value the session carries the other way round, with
// another look, user, company and workstation logged. What is written and
// printed is the session's.
TEST_F(PagamentoTest, F5DoCaixaNaSessaoComOProgramaAoContrario) {
  caixaDaTela();
  sessao.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  sessao.Config.GavetaNaoFiscal = true;
  const QString itensDaSessao = sessao.TabelaMaquina(QStringLiteral("itbalcao"));
  ProgramaAoContrario contrario;
  auto tela = [](std::function<void(TBalcao*)> f) { return comoJanela<TBalcao>(std::move(f)); };
  p.roteiro.janela({tela([](TBalcao* j) {
                      j->DEntrada->setText("10*2");
                      j->EntraTexto();
                      EXPECT_EQ(j->TotalDisplay->text(), "20,00");
                      int f5 = VK_F5;
                      j->DEntradaKeyDown(j->DEntrada, f5, 0);
                      EXPECT_EQ(j->TotalDisplay->text(), "0,00");
                    }),
                    tela([](TBalcao* j) { j->Close(); })});
  p.roteiro.janela(paga("50,00"));
  p.roteiro.janela(troco("R$ 30,00"));
  AbreCaixaLoja(login, sessao);
  const QString numero = "VN-00000001/a0";
  EXPECT_EQ(linhas("select Numero,concat(cast(Total as double)),Tipo,Cliente,Vendedor,maquina,Operador,Empresa "
                   "from venda"),
            QStringList{numero + "|20|1|CONSUMIDOR|José|a0|Ana|LOJA"});
  EXPECT_EQ(saldo("10"), "3");
  EXPECT_EQ(caixa(), (QStringList{"| CAIXA INICIAL|0||||", numero + "-F01|DINHEIRO|20|CONSUMIDOR|José|PRODUTO|0"}));
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  recibos::confereGolden(QStringLiteral("pagamento_dinheiro_BOBINA_12_cm"), jobs[0]);
  EXPECT_EQ(jobs[1], "<1B>p<00><0A>d<0A><0D>\n");
  EXPECT_EQ(valor("select count(*) from " + itensDaSessao), "0");
  // The log rows of the sale (the payment's end, the drawer) name the session's
  // user, company and module.
  const QString autor =
      PrimeiraMaiuscula(sessao.Apelido()) + u'|' + sessao.Empresa + u'|' + PrimeiraMaiuscula(sessao.Modulo).left(20);
  EXPECT_EQ(linhas("select distinct concat(Usuario,'|',empresa,'|',Sistema) from " + TabelaLogAtual +
                   " where Operacao in ('Pet pagamento pagar tmp fim','Gaveta de dinheiro aberta')"),
            QStringList{autor});
}

// Each debt acknowledgement of a sale paid in instalments shows the credit the
// customer has left once that instalment is owed, after the ones before it:
// 1000,00 of credit and three instalments of 100,00 leave 900,00, 800,00 and
// 700,00, where every term said 900,00. A client without a credit limit has no
// credit left to show, where each term showed minus its instalment.
TEST_F(PagamentoTest, ReconhecimentosDeDividaMostramOCreditoQueResta) {
  produto("30", 1000);
  p.executa("insert into cliente (fantasia,cgc,LimiteCredito) values ('Cliente Prazo','11.222.333/0001-81',1000)");
  p.executa("update formapag set DebitarLimiteCreditoCliente='S' where descricao='CREDIARIO'");
  venda.Cliente = QStringLiteral("Cliente Prazo");
  sessao.Config.CaixaPapel = QStringLiteral("BEMATECH - MP20MI");
  sessao.Config.FormaPagamentoComprovante = QStringLiteral("CREDIARIO");
  const auto restantes = [this] {
    QStringList r;
    for (const QString& trabalho : trabalhos())
      for (const QString& linha : trabalho.split(u'\n'))
        if (const qsizetype i = linha.indexOf(QLatin1String("CREDITO RESTANTE..: ")); i >= 0)
          r << linha.mid(i + 20).section(u'<', 0, 0).trimmed();  // before the line's bytes
    return r;
  };
  struct Caso {
    const char* nome;
    double dinheiro, valor2;
    int parcelas;
    QStringList esperado;
    const char* limite = "1000";
  };
  const Caso casos[] = {
      {"três de 100,00", 0, 300, 3, {"900,00", "800,00", "700,00"}},
      {"uma de 300,00", 0, 300, 1, {"700,00"}},
      {"dinheiro e duas de 125,00", 50, 250, 2, {"875,00", "750,00"}},
      {"sem limite de crédito", 0, 300, 2, {"", ""}, "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa(QStringLiteral("update cliente set LimiteCredito=%1 where fantasia='Cliente Prazo'").arg(c.limite));
    for (const char* t : {"venda", "vendadet", "caixa", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
    const QDir recibos(dir_.filePath(QStringLiteral("recibo")));
    for (const QString& f : recibos.entryList(QDir::Files)) QFile::remove(recibos.filePath(f));
    p.executa("delete from " + itens());
    vende("30", 30);  // 300,00
    DadosFinalizacao d = pagamento(c.dinheiro, c.valor2, QStringLiteral("CREDIARIO"), c.parcelas,
                                   QStringLiteral("14/01/2027"));
    ASSERT_TRUE(FinalizarPagamento(venda, d)) << p.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(restantes(), c.esperado);
  }
}


// One name looked up in a list of the settings, by every reader that asks: the
// days of instalments at the till and at the counter, and the debt
// acknowledgement.
struct FormaNaLista {
  const char *lista, *forma;
  bool esta;
};

void confereFormasNaLista(std::initializer_list<FormaNaLista> casos) {
  for (const FormaNaLista& c : casos) {
    SCOPED_TRACE(std::string(c.lista) + " / " + c.forma);
    ValoresPagamento v;
    v.Forma[2] = QString::fromUtf8(c.forma);
    v.Pagamento[2] = 10;
    EXPECT_EQ(MostraDias(v, QString::fromUtf8(c.lista)), c.esta);
    TPreviaBalcao previa;
    previa.Valores = v;
    ConfigPreviaBalcao config;
    config.FormaPagamentoDias = QString::fromUtf8(c.lista);
    EXPECT_EQ(MostraDiasPrevia(previa, config), c.esta);
    EXPECT_EQ(recibo::PedeReconhecimento(QString::fromUtf8(c.forma), QString::fromUtf8(c.lista)), c.esta);
  }
}

// A form belongs to a list of the settings ("coloque entre virgulas") as one of
// its names, never as a part of one: with "CREDIARIO,CHEQUE PRE" a cheque paid
// on the spot ("CHEQUE") neither asks for the days of instalments, at the till
// or at the counter, nor prints a debt acknowledgement, where it did both.
TEST(PagamentoFormasListadas, SoONomeInteiroDaListaConta) {
  confereFormasNaLista({
      {"CREDIARIO,CHEQUE PRE", "CHEQUE PRE", true},  {"CREDIARIO,CHEQUE PRE", "CREDIARIO", true},
      {"CREDIARIO,CHEQUE PRE", "CHEQUE", false},     {"CREDIARIO,CHEQUE PRE", "PRE", false},
      {"CREDIARIO,CHEQUE PRE", "CREDIARIO,", false}, {" CREDIARIO , CHEQUE PRE ", "CHEQUE PRE", true},
      {",CHEQUE PRE,", "CHEQUE PRE", true},          {"CHEQUE PRE", "CHEQUE PRE", true},
      {"CHEQUE PRE", "", false},                     {"", "CHEQUE", false},
  });
}

// The shops type the lists of the settings in any case: "Cheque Pre" or
// "cheque pre" names the form "CHEQUE PRE" as "CHEQUE PRE" does, where only the
// case the form was registered in counted and the days, the release and the
// debt acknowledgement were silently left out. An accent still counts.
TEST(PagamentoFormasListadas, ListaDigitadaEmOutraCaixa) {
  confereFormasNaLista({
      {"Crediario, Cheque Pre", "CHEQUE PRE", true},
      {"crediario,cheque pre", "CREDIARIO", true},
      {"CREDIARIO,CHEQUE PRE", "Cheque Pre", true},
      {"cheque pre", "CHEQUE", false},
      {"CREDIÁRIO", "CREDIARIO", false},
  });
}

}  // namespace
}  // namespace kvtest
