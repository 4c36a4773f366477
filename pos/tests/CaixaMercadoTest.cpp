// The supermarket till driven as the cashier does: items typed into DEntrada
// through the cashier till's entry, the list with one row per item in the
// tape's columns, the current item's detail, the menu panel, the payment to the
// printed receipt and a free till; and a till killed in the middle of a sale,
// whose sale is offered again with its client and seller when the till opens.
//
// Each key and button of the windows built for the till opens its window on top,
// active and not blocked: F10 the discount, Alt+I and BtInfo the information
// panel, Insert the price check, F7 the quotation capture, F9 the counter note
// (its item the counter removed offered to this screen's removal), F6 the
// exchange; and the sale with the discount and the note is paid and posted.
//
// The till that dies runs as a process of its own (this test program again, with
// the test CaixaMercadoTest.CaixaFilho), against the test's database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <csignal>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Sql.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/TravaEstacao.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxMercadoRegras.h"
#include "pos/UntFuncoesCaixa.h"
#include "pos/gui/CxBusca.h"
#include "pos/gui/CxCaixaCaptura.h"
#include "pos/gui/CxGeralDesconto.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/CxGeralTrocarProduto.h"
#include "pos/gui/CxMercado.h"
#include "pos/gui/GrBalanca.h"
#include "pos/gui/GrInfo.h"
#include "pos/gui/GrTroco.h"
#include "pos/gui/KvEscPreco.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "pos/tests/CaixaTelaTeste.h"
#include "pos/tests/EstornoPelosUtilitariosTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

const char* const kBanco = "KV_MERCADO_BANCO";

Acao entra(const QString& texto) {
  return comoJanela<TCaixaMercado>([texto](TCaixaMercado* j) {
    j->DEntrada->setText(texto);
    QChar k(13);
    j->DEntradaKeyPress(j->DEntrada, k);
  });
}
Acao tecla(int k, TShiftState s = 0) {
  return comoJanela<TCaixaMercado>([k, s](TCaixaMercado* j) {
    int key = k;
    j->DEntradaKeyDown(j->DEntrada, key, s);
  });
}
Acao paga(const QString& dinheiro) {
  return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
    j->Valor1->setText(dinheiro);
    j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
  });
}
Acao troco(const QString& texto) {
  return comoJanela<TGeralTroco>([=](TGeralTroco* j) {
    EXPECT_EQ(j->PnLbTroco->text(), texto);
    j->TrocoOk->click();
  });
}
Acao fecha() {
  return comoJanela<TCaixaMercado>([](TCaixaMercado* j) { j->Close(); });
}

// The window is on screen, active, and no modal window blocks it.
void naFrente(QWidget* j) {
  ASSERT_TRUE(j->isVisible()) << kv::DescricaoJanela(j).toStdString();
  QWidget* modal = QApplication::activeModalWidget();
  EXPECT_TRUE(!modal || modal == j) << kv::DescricaoJanela(j).toStdString() << " bloqueada por "
                                    << kv::DescricaoJanela(modal).toStdString();
  // The headless platform has no window manager to give the keyboard back when
  // the window on top closed: the cashier's click on the window does.
  if (QApplication::activeWindow() != j) {
    j->activateWindow();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(QApplication::activeWindow(), j);
}
template <typename T>
Acao naFrente(std::function<void(T*)> f = {}) {
  return comoJanela<T>([f](T* j) {
    naFrente(j);
    if (f) f(j);
  });
}

// The list as the cashier sees it: the titles of its columns, then each row's
// cells, newest first.
QStringList lista(TCaixaMercado* j) {
  QStringList l, titulos;
  for (TColumn* c : j->NextGrid->ColunasVisiveis()) titulos << c->Title.Caption;
  l << titulos.join('|');
  TDataSet* d = j->NextGrid->DataSet();
  for (d->First(); !d->Eof(); d->Next()) {
    QStringList r;
    for (TColumn* c : j->NextGrid->ColunasVisiveis()) r << d->FieldByName(c->FieldName())->DisplayText();
    l << r.join('|');
  }
  d->First();
  return l;
}

class CaixaMercadoTest : public CaixaTelaTeste {
protected:
  void SetUp() override {
    if (!filho() && TesteAtual("CaixaFilho")) GTEST_SKIP() << "só como caixa do teste de retomada";
    // The child works on the database of the test that started it, where the
    // fixture's statements would undo that test's shop: it takes only the values
    // the fixture gives a till.
    if (filho()) ValoresDeCaixaFilho(dir_.filePath(QStringLiteral("recibo/r.prn")), venda);
    else CaixaTelaTeste::SetUp();
    InstalaTelasPagamento();
    InstalaJanelasDePreco();
    if (filho()) return;
    preparaCaixa({"José", "Bia"}, {"CONSUMIDOR", "Maria"}, ",tipocaixa='Mercado'");
    produto("10", 50, "precovenda=10,tributaria='00',descricao='Pão francês',unidade='KG'");
    produto("20", 50, "precovenda=4.5,tributaria='00',descricao='Leite integral'");
    sessao = sessaoDoMercado();
    sessao.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  }
  // CONSUMIDOR's counter note PV-00000009/b1 of 2 milks at 4,50 waiting for the till.
  void notaDoLeiteEsperando() const {
    p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total) values "
              "('PV-00000009/b1','CONSUMIDOR','José','LOJA','b1',9)");
    p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
              "('PV-00000009/b1','LOJA','20','Leite integral',2,4.5,9,'C')");
  }
  // The session the till opens in, as the sales menu makes it: no rights, no
  // workstation options.
  static SessaoCaixa sessaoDoMercado() {
    SessaoCaixa s = SessaoDeAberturaCaixa();
    s.Config.ListaDireitos.clear();
    s.Config.ListaConfigLocal.clear();
    return s;
  }
  void TearDown() override {
    DefineAberturaPagamento({});
    DefineEscolhePreco({});
    DefineEscolhePrecoVenda({});
    CaixaTelaTeste::TearDown();
  }
  static bool filho() { return !qEnvironmentVariable(kBanco).isEmpty(); }
  QStringList vendas() const {
    return linhas("select Numero,concat(cast(Total as double)),Cliente,Vendedor from venda order by recno");
  }
  SessaoCaixa sessao;
};

TEST(CaixaMercadoRegrasTest, ColunasLayoutEDetalhe) {
  QStringList visiveis;
  for (const ColunaMercado& c : ColunasMercado())
    if (c.Visivel && !c.Campo.isEmpty()) visiveis << c.Titulo;
  EXPECT_EQ(visiveis.join('|'), "it|código|descrição|un|R$|desc|ST|qt|R$ total");
  EXPECT_EQ(ColunasMercado().size(), 49);
  EXPECT_EQ(ColunasMercado().at(12).Campo, "tipo");
  EXPECT_EQ(ColunasMercado().at(23).Campo, "imprimiu");
  EXPECT_TRUE(ColunasMercado().last().Campo.isEmpty());
  // Narrow screens shorten the detail captions.
  for (const auto& [largura, preco, fonte] :
       {std::tuple{800, " Preço un...", 10}, {1024, " Preço un...", 12}, {1366, " Preço unitário...", 14},
        {1920, " Preço unitário...", 14}})
    EXPECT_EQ(std::pair(LayoutDaTela(largura).TituloPreco, LayoutDaTela(largura).FonteLista),
              std::pair(QString::fromUtf8(preco), fonte))
        << largura;
  EXPECT_EQ(LinhaDaLista(1, "E", "C").Estilo, 8u);
  EXPECT_EQ(LinhaDaLista(2, "N", "D").Letra, clGreen);
  EXPECT_NE(LinhaDaLista(1, "N", "C").Fundo, LinhaDaLista(2, "N", "C").Fundo);
  const DetalheItemMercado d = DisplayItem(ConfiguracaoCaixa(), "KG", "Pão", Currency(12.5), 1.25);
  EXPECT_EQ(QStringList({d.Descricao, d.Qtde, d.Preco, d.Total}).join('|'), "Pão|1,250  KG|12,50|15,63");
  EXPECT_EQ(BotoesMenuMercado().size(), 12);
}

// The current item's total reads as its line's: the quantity times the price at
// the cent on the exact product, rounded or cut as the till's settings say, where
// the product in double lost the half cent (0,22499... for 1,5 x 0,15).
TEST(CaixaMercadoRegrasTest, TotalDoItemComoOTotalDaLinha) {
  struct Caso {
    double preco, qtde;
    const char* arredondado;
    const char* cortado;
  };
  for (const Caso& c : {Caso{0.15, 1.5, "0,23", "0,22"}, Caso{22.50, 0.21, "4,73", "4,72"},
                        Caso{99.90, 0.1504, "15,02", "15,02"}, Caso{1234.50, 2, "2.469,00", "2.469,00"}}) {
    SCOPED_TRACE(testing::Message() << c.preco << " x " << c.qtde);
    ConfiguracaoCaixa arredonda, corta;
    corta.metodoaproximacao = QStringLiteral("T");
    EXPECT_EQ(DisplayItem(arredonda, "UN", "x", Currency(c.preco), c.qtde).Total.toStdString(), c.arredondado);
    EXPECT_EQ(DisplayItem(corta, "UN", "x", Currency(c.preco), c.qtde).Total.toStdString(), c.cortado);
  }
}

// From the sales menu's till to a printed receipt and a free till.
TEST_F(CaixaMercadoTest, VendeDaEntradaAoReciboComALista) {
  p.roteiro.janela(
      {comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->windowTitle(), "Frente de Caixa Mercado");
         EXPECT_EQ(j->Venda.Cliente, "CONSUMIDOR");
         EXPECT_EQ(j->Venda.Vendedor, "José");
         EXPECT_EQ(j->TotalDisplay->text(), "0,00");
         EXPECT_EQ(lista(j), QStringList{"it|código|descrição|un|R$|desc|ST|qt|R$ total"});
       }),
       entra("10*1,5"), entra("20*2"), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->TotalDisplay->text(), "24,00");
         // The current item is the one just entered.
         EXPECT_EQ(j->PnProduto->text(), "Leite integral");
         EXPECT_EQ(j->LbQtdeItem->text(), "2,000  UN");
         EXPECT_EQ(j->LbTotalItem->text(), "4,50");
         EXPECT_EQ(j->LbTotalGeral->text(), "9,00");
         EXPECT_EQ(lista(j), (QStringList{"it|código|descrição|un|R$|desc|ST|qt|R$ total",
                                          "2|20|Leite integral|UN|4,50||00|2|9,00",
                                          "1|10|Pão francês|KG|10,00||00|1,5|15,00"}));
         EXPECT_EQ(j->QtdeDisplay->text(), "1");
         EXPECT_EQ(j->DEntrada->text(), "");
       }),
       // Alt+M: the menu panel in place of the list; again: the list.
       tecla('M', ssAlt), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_TRUE(j->Pn1->isVisible());
         EXPECT_FALSE(j->PnNextGrid->isVisible());
         EXPECT_TRUE(j->BtCxPagar->isVisible());
       }),
       tecla('M', ssAlt), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_FALSE(j->Pn1->isVisible());
         EXPECT_TRUE(j->NextGrid->isVisible());
       }),
       tecla(VK_F5), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->TotalDisplay->text(), "0,00");
         EXPECT_EQ(lista(j).size(), 1);
         EXPECT_EQ(j->PnProduto->text(), "Descrição do Produto");
       }),
       fecha()});
  p.roteiro.janela(paga("30,00"));
  p.roteiro.janela(troco("R$ 6,00"));
  AbreCaixaMercado(login, sessao);
  EXPECT_EQ(vendas(), QStringList{"VN-00000001/a0|24|CONSUMIDOR|José"});
  EXPECT_EQ(linhas("select Codigo,concat(cast(Qtde as double)),concat(cast(Total as double)) from vendadet "
                   "order by recno"),
            (QStringList{"10|1.5|15", "20|2|9"}));
  EXPECT_EQ(saldo("10"), "48.5");
  EXPECT_EQ(itensNaMesa(), "0");
  const QStringList jobs = trabalhos();
  ASSERT_FALSE(jobs.isEmpty());
  EXPECT_TRUE(jobs[0].contains("Leite integral")) << jobs[0].toStdString();
  EXPECT_TRUE(jobs[0].contains("24,00")) << jobs[0].toStdString();
}

TEST_F(CaixaMercadoTest, TeclasEBotoesAbremSuasJanelasEAVendaEPaga) {
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total) values "
            "('PV-00000009/b1','CONSUMIDOR','José','LOJA','b1',19)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('PV-00000009/b1','LOJA','20','Leite integral',2,4.5,9,'C'),"
            "('PV-00000009/b1','LOJA','10','Pão francês',1,10,10,'E')");
  sessao.Config.ListaDireitos << "caixaexcluiritem" << "caixatrocaproduto" << "caixaabortarvenda";
  sessao.Config.DescontoMaximo = 10;
  const auto total = [](const char* esperado) {
    return naFrente<TCaixaMercado>([esperado](TCaixaMercado* j) { EXPECT_EQ(j->TotalDisplay->text(), esperado); });
  };
  p.roteiro.janela(
      {naFrente<TCaixaMercado>([](TCaixaMercado* j) {
         // The buttons of these windows are there to be pressed.
         for (QWidget* b : {static_cast<QWidget*>(j->BtInfo), static_cast<QWidget*>(j->BtCxDesconto),
                            static_cast<QWidget*>(j->BtTroca), static_cast<QWidget*>(j->BtDav),
                            static_cast<QWidget*>(j->BtPreVenda), static_cast<QWidget*>(j->BtKit)})
           EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
         EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
       }),
       digita("10*1,5"), kv::teste::tecla(Qt::Key_Return), total("15,00"),
       // F10: 10 % off the bread.
       kv::teste::tecla(Qt::Key_F10), total("13,50"),
       // Alt+I and the button: the information panel.
       kv::teste::tecla(Qt::Key_I, Qt::AltModifier), naFrente<TCaixaMercado>([](TCaixaMercado* j) {
         QTest::mouseClick(j->BtInfo, Qt::LeftButton);
       }),
       // Insert: the price check hands the milk over.
       naFrente<TCaixaMercado>(), kv::teste::tecla(Qt::Key_Insert), total("18,00"),
       // F7: no quotation to capture; F9: the counter note, its removed item offered for removal.
       kv::teste::tecla(Qt::Key_F7), kv::teste::tecla(Qt::Key_F9), naFrente<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->TotalDisplay->text(), "27,00");
         EXPECT_EQ(j->PnNumeroVenda->text(), "PV-00000009/b1");
         EXPECT_TRUE(j->PnNumeroVenda->isVisible());
         EXPECT_EQ(j->Estado.Captura, CapturaVenda::NotaBalcao);
         EXPECT_EQ(lista(j).size(), 4);
       }),
       // F6: the exchange window for the sale's client and seller.
       kv::teste::tecla(Qt::Key_F6), naFrente<TCaixaMercado>(), kv::teste::tecla(Qt::Key_F5),
       naFrente<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->TotalDisplay->text(), "0,00");
         EXPECT_FALSE(j->PnNumeroVenda->isVisible());
         EXPECT_EQ(j->Estado.Captura, CapturaVenda::Nenhuma);
       }),
       fecha()});
  p.roteiro.janela({naFrente<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbCodigo->text(), "10");
                      j->DescontoP->setText("10");
                    }),
                    kv::teste::tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      j->AcrescimoP->setText("0");
                    }),
                    kv::teste::tecla(Qt::Key_Return), kv::teste::tecla(Qt::Key_Return)});
  for (int i = 0; i < 2; ++i)
    p.roteiro.janela({naFrente<TGeralInfoSistema>([](TGeralInfoSistema* j) {
                        EXPECT_EQ(j->NomeCliente->text(), " CONSUMIDOR");
                        EXPECT_EQ(j->NomeVendedor->text(), " José");
                      }),
                      kv::teste::tecla(Qt::Key_Escape)});
  p.roteiro.janela({naFrente<TBuscaProduto>([](TBuscaProduto* j) { j->EdBusca->setText("20"); }),
                    kv::teste::tecla(Qt::Key_Return), comoJanela<TBuscaProduto>([](TBuscaProduto* j) {
                      EXPECT_EQ(j->LbPreco->text(), " Preço = R$ 4,50");
                    }),
                    digita("t")});
  p.roteiro.responde("OK");  // no quotation
  p.roteiro.janela(naFrente<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.responde("SIM");  // the bread the counter removed goes
  p.roteiro.janela(naFrente<TCxTrocarProduto>([](TCxTrocarProduto* j) {
    EXPECT_EQ(j->VendedorTroca, "José");
    j->Close();
  }));
  p.roteiro.janela(paga("30,00"));
  p.roteiro.janela(troco("R$ 3,00"));
  AbreCaixaMercado(login, sessao);
  EXPECT_EQ(textos().value(0), "Ana, não existe orçamento pendente para capturar !!!");
  EXPECT_EQ(textos().value(1), "Ana, deseja excluir o ítem [ Pão francês ] ?");
  EXPECT_EQ(vendas(), QStringList{"VN-00000001/a0|27|CONSUMIDOR|José"});
  EXPECT_EQ(linhas("select Codigo,concat(cast(Qtde as double)),concat(cast(Total as double)) from vendadet "
                   "order by Codigo,Qtde"),
            (QStringList{"10|1.5|13.5", "20|1|4.5", "20|2|9"}));
  // The note was sold: it leaves the counter's list with the sale.
  EXPECT_EQ(valor("select count(*) from transito"), "0");
  EXPECT_EQ(valor("select count(*) from ittrans"), "0");
  EXPECT_EQ(itensNaMesa(), "0");
}

// Goods given back in the exchange window put their credit on the client's
// balance shown: 91,00 left after the captured note of 9,00, a milk of 4,50
// given back leaves 95,50, where the balance stayed at 91,00.
TEST_F(CaixaMercadoTest, TrocaDevolveOCreditoAoSaldoDoCliente) {
  p.executa("update cliente set LimiteCredito=100 where Fantasia='CONSUMIDOR'");
  notaDoLeiteEsperando();
  sessao.Config.ListaDireitos << "caixaabortarvenda"
                              << "caixatrocaproduto";
  sessao.Config.ListaConfigLocal << "exibirlimite";
  p.roteiro.janela({tecla(VK_F9),
                    comoJanela<TCaixaMercado>([](TCaixaMercado* j) { EXPECT_EQ(j->PnSaldo->text(), "Saldo = 91,00"); }),
                    tecla(VK_F6), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "4,50");
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 95,50");
                    }),
                    fecha()});
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.janela(comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
    j->CodigoTroca->setText("20");
    j->ProdutoEnter();
    j->SigaClick(j->EdTotal);
    j->Close();
  }));
  p.roteiro.responde("OK");   // item lançado
  p.roteiro.responde("SIM");  // leave with the sale pending
  AbreCaixaMercado(login, sessao);
}

// A sale reversed from the utilities (F11, the reversal's button clicked, its
// number and Enter) brings its client into the sale: the balance is Maria's
// credit of 50,00 less the note of 9,00 and her sale of 10,00 taken back, 31,00,
// where the panel kept CONSUMIDOR's 91,00 less the 10,00.
TEST_F(CaixaMercadoTest, EstornoMostraOSaldoDoClienteDaVendaEstornada) {
  p.executa("update cliente set LimiteCredito=100 where Fantasia='CONSUMIDOR'");
  p.executa("update cliente set LimiteCredito=50 where Fantasia='Maria'");
  notaDoLeiteEsperando();
  VendaDeMariaGuardada(p, "10", "Produto 10");
  sessao.Config.ListaDireitos << "caixaabortarvenda";
  sessao.Config.ListaConfigLocal << "exibirlimite";
  kvtest::DireitosDoLogado() << "caixaestornar";
  p.roteiro.janela({tecla(VK_F9),
                    comoJanela<TCaixaMercado>([](TCaixaMercado* j) { EXPECT_EQ(j->PnSaldo->text(), "Saldo = 91,00"); }),
                    tecla(VK_F11), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->Venda.Cliente, "Maria");
                      EXPECT_EQ(j->TotalDisplay->text(), "19,00");
                      EXPECT_TRUE(j->PnSaldo->isVisibleTo(j));
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 31,00");
                    }),
                    fecha()});
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  EstornaPelosUtilitarios(p.roteiro);
  p.roteiro.responde("SIM");  // leave with the sale pending
  AbreCaixaMercado(login, sessao);
  kvtest::DireitosDoLogado().clear();
  EXPECT_EQ(valor("select count(*) from venda where numero='VN-00000007/A0'"), "0");
}

// What the supermarket till does in its own way: its seller list offers the
// sellers of no company too, removing the last item keeps the seller, and a
// captured counter note shows the client's credit left.
TEST_F(CaixaMercadoTest, VendedorSemEmpresaExclusaoECreditoAposCaptura) {
  p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('Rui',null,0,'vendedor'),"
            "('Zeca','OUTRA',0,'vendedor')");
  p.executa("update cliente set LimiteCredito=100 where Fantasia='CONSUMIDOR'");
  notaDoLeiteEsperando();
  sessao.Config.ListaDireitos << "caixaexcluiritem" << "caixaabortarvenda";
  sessao.Config.ListaConfigLocal << "exibirlimite";
  p.roteiro.janela({tecla(VK_F8), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->Venda.Vendedor, "Rui");
                    }),
                    entra("10"), tecla(VK_F4), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "0,00");
                      EXPECT_EQ(j->Venda.Vendedor, "Rui");
                    }),
                    tecla(VK_F9), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "9,00");
                      EXPECT_TRUE(j->PnSaldo->isVisibleTo(j));
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 91,00");
                    }),
                    fecha()});
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      QStringList nomes;
                      for (j->Query.First(); !j->Query.Eof(); j->Query.Next())
                        nomes << j->Query.FieldByName("nome")->AsString();
                      nomes.sort();
                      EXPECT_EQ(nomes, (QStringList{"Bia", "José", "Rui"}));
                    }),
                    digita("R"), kv::teste::tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // remove the bread
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.responde("SIM");  // leave with the note's items pending
  AbreCaixaMercado(login, sessao);
  EXPECT_EQ(textos().value(0), "Ana, deseja excluir o ítem [ Pão francês ] ?");
  // The supermarket screen's removal writes no log entry.
  EXPECT_EQ(valor("select count(*) from " + NomeTabelaLog(AgoraServidor()) + " where Operacao='Excluir Ítem'"), "0");
}

// The captured note's items all taken off the till end the capture: the note
// stays pending for the till or the counter, and the sale keyed next is not
// paid as that note (which would close it with goods it never held).
TEST_F(CaixaMercadoTest, NotaCapturadaTiradaDoCaixaNaoLevaAVendaSeguinte) {
  notaDoLeiteEsperando();
  sessao.Config.ListaDireitos << "caixaexcluiritem" << "caixaabortarvenda";
  p.roteiro.janela({tecla(VK_F9), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      ASSERT_EQ(j->Estado.Captura, CapturaVenda::NotaBalcao);
                      ASSERT_EQ(j->PnNumeroVenda->text(), "PV-00000009/b1");
                    }),
                    tecla(VK_F4), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "0,00");
                      EXPECT_EQ(j->Estado.Captura, CapturaVenda::Nenhuma);
                      EXPECT_EQ(j->PnNumeroVenda->text(), "");
                      EXPECT_FALSE(j->PnNumeroVenda->isVisibleTo(j));
                      EXPECT_EQ(j->Venda.NumeroCapturado, "");
                      EXPECT_EQ(j->Venda.PagamentoCapturado, "");
                    }),
                    fecha()});
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.responde("SIM");  // remove the milk
  AbreCaixaMercado(login, sessao);
  EXPECT_EQ(valor("select count(*) from transito where numero='PV-00000009/b1'"), "1");
}

// The supermarket screen takes the workstation's default client as configured,
// with no lookup in the client register.
TEST_F(CaixaMercadoTest, ClientePadraoSemConsultaAoCadastro) {
  p.executa("update " + sessao.TabelaConfig + " set CaixaCliente='AVULSO'");
  p.roteiro.janela({comoJanela<TCaixaMercado>([](TCaixaMercado* j) { EXPECT_EQ(j->Venda.Cliente, "AVULSO"); }),
                    fecha()});
  AbreCaixaMercado(login, sessao);
  EXPECT_TRUE(textos().filter("não está cadastrado").isEmpty()) << textos().join('\n').toStdString();
  EXPECT_EQ(valor("select CaixaCliente from " + sessao.TabelaConfig), "AVULSO");
}

// A workstation with a scale: its weight shows in the scale panel, and the
// weighing of the item entry reads it there.
TEST_F(CaixaMercadoTest, BalancaNoPainelDePeso) {
  // The scale of the session's settings, the program's set the other way round.
  sessao.Config.Balanca = "Toledo Prix 4";
  sessao.Config.ListaConfigLocal << "capturarorcamento";
  ProgramaAoContrario contrario;
  p.roteiro.janela({comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      ASSERT_TRUE(j->Balanca());
                      EXPECT_TRUE(j->Balanca()->isVisible());
                      EXPECT_EQ(j->Balanca()->parentWidget(), j->PnPeso);
                      EXPECT_FALSE(j->Balanca()->isWindow());
                      EXPECT_EQ(CapturaBalanca(), &j->Balanca()->Captura);
                      EXPECT_EQ(j->Balanca()->BalancaPesoLiquido->text(), "0.000");
                      // The quotation capture switched off by the configuration: F7 does nothing.
                      EXPECT_TRUE(j->BtDav->isHidden());
                    }),
                    tecla(VK_F7), fecha()});
  AbreCaixaMercado(login, sessao);
  EXPECT_EQ(CapturaBalanca(), nullptr);
  EXPECT_TRUE(textos().isEmpty());
}

// The till that dies: opened on the test's database, two items typed and the
// sale's client and seller changed, then it waits to be killed. Outside a till
// the fixture skips it.
TEST_F(CaixaMercadoTest, CaixaFilho) {
  const QString banco = qEnvironmentVariable(kBanco);
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  KvDb->Tmp.SetDatabase(banco + QStringLiteral("tmp"));
  ValoresDaPartida();
  sessao = sessaoDoMercado();
  p.roteiro.janela({entra("10*1,5"), entra("20*2"), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      j->Venda.Cliente = "Maria";
                      j->Venda.Vendedor = "Bia";
                      ExecutaSql("update cfbalcaoa0 set cliente='Maria',vendedor='Bia'",
                                 ConexaoItensCaixa(SessaoDoPrograma()));
                      std::printf("PRONTO\n");
                      std::fflush(stdout);
                      for (;;) {
                        QCoreApplication::processEvents();
                        QThread::msleep(50);
                      }
                    })});
  AbreCaixaMercado(login, sessao);
}

TEST_F(CaixaMercadoTest, MortoNoMeioDaVendaOCaixaOfereceAVendaDeNovo) {
  if (filho()) GTEST_SKIP();
  // This test's own start holds the workstation; the till it starts needs it.
  KvDb->Rede.ExecuteDirect("do release_lock('" + NomeTravaEstacao(KvDb->Rede.Database(), "a0") + "')");
  QProcess* c = iniciaCaixa("CaixaMercadoTest.CaixaFilho", {{kBanco, p.amb.banco()}});
  QByteArray saida;
  while (!saida.contains("PRONTO") && c->waitForReadyRead(120000)) saida += c->readAll();
  ASSERT_TRUE(saida.contains("PRONTO")) << saida.toStdString();
  ::kill(pid_t(c->processId()), SIGKILL);
  ASSERT_TRUE(c->waitForFinished(30000));
  EXPECT_EQ(itensNaMesa(), "2");
  // The program started again: the till opens on the sale the crash left.
  login = TLoginCaixa();
  p.roteiro.responde("OK");
  p.roteiro.janela({comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "24,00");
                      EXPECT_EQ(lista(j).size(), 3);
                      EXPECT_EQ(j->Venda.Cliente, "Maria");
                      EXPECT_EQ(j->Venda.Vendedor, "Bia");
                      EXPECT_TRUE(j->BtCxPagar->isEnabled());
                    }),
                    tecla(VK_F5), fecha()});
  p.roteiro.janela(paga("24,00"));
  AbreCaixaMercado(login, sessao);
  EXPECT_EQ(textos().value(0),
            "Ana, o sistema se recuperou de um desligamento anormal instale um no-breack para evitar perda de "
            "dados !!!");
  EXPECT_EQ(vendas(), QStringList{"VN-00000001/a0|24|Maria|Bia"});
  EXPECT_EQ(itensNaMesa(), "0");
}

}  // namespace
}  // namespace kvtest
