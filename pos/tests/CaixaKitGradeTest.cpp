// The till's kit button and the product list's grid balance button, pressed with
// the mouse as the cashier does: the kit picked in the kit window is entered as
// if its code were typed, the number of kits as the quantity, on the cashier
// till and on the supermarket till; the product list opens the size/colour
// balance of the product in focus, or says it has no grid movement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include "platform/gui/KvDialogoGui.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxMercado.h"
#include "pos/gui/ProdCx.h"
#include "products/gui/GradeSaldo.h"
#include "products/gui/Kit.h"
#include "pos/tests/CaixaTelaTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// The window is active and no modal window blocks it (the headless platform
// gives the keyboard back only when asked).
void ativa(QWidget* j) {
  QWidget* modal = QApplication::activeModalWidget();
  EXPECT_TRUE(!modal || modal == j) << kv::DescricaoJanela(j).toStdString() << " bloqueada por "
                                    << kv::DescricaoJanela(modal).toStdString();
  if (QApplication::activeWindow() != j) {
    j->activateWindow();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(QApplication::activeWindow(), j);
}

void clica(QWidget* b) {
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseClick(b, Qt::LeftButton);
}

// The kit window: two kits typed into the quantity, Enter on the grid picks the
// first one (the list is ordered by description: "Cesta" before "Combo").
Acao escolheDoisKits() {
  return comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
    ativa(j);
    EXPECT_EQ(j->KitTmp.RecordCount(), 2);
    j->EdQtde->setFocus();
    j->EdQtde->selectAll();
  });
}

class CaixaKitGradeTest : public CaixaTelaTeste {
protected:
  void SetUp() override {
    CaixaTelaTeste::SetUp();
    preparaCaixa({"José"}, {"CONSUMIDOR"});
    // The tills open in the session of the logged user, who may leave a sale.
    sessao = SessaoDeAberturaCaixa();
    sessao.Config.ListaDireitos = {"caixaabortarvenda"};
    produto("A", 50, "precovenda=10,descricao='Arroz'");
    produto("B", 50, "precovenda=3,descricao='Feijão'");
    // K1 "Cesta": 1 of A at the sale price and 2 of B at the fixed 4; K2 "Combo".
    p.executa("insert into kit (KitCodigo,Descricao,CodigoProduto,Kitqtde,KitDoubleQtde,TipoPreco,Valor,Empresa) "
              "values ('K1','Cesta','A',1,1,'1',0,'LOJA'),('K1','','B',2,2,'',4,'LOJA'),"
              "('K2','Combo','B',1,1,'1',0,'LOJA')");
  }
  QStringList itensGravados() const {
    return linhas("select codigo,concat(cast(qtde as double)),concat(cast(total as double)) from " + itens() +
                  " order by codigo");
  }
  TLoginCaixa login;
  SessaoCaixa sessao;
};

TEST_F(CaixaKitGradeTest, KitDoCaixaEntraComAQuantidadeDeKits) {
  qsizetype linhasAntes = 0;
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      ativa(j);
                      clica(j->BtKit);
                    }),
                    comoJanela<TBalcao>([this, &linhasAntes](TBalcao* j) {
                      ativa(j);
                      // 2 kits: 2 of A at 10, 4 of B at 4.
                      EXPECT_EQ(itensGravados(), (QStringList{"A|2|20", "B|4|16"}));
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                      // The number of kits was the kit's: the product typed next
                      // comes as one unit, where it came as two.
                      EXPECT_EQ(j->QtdeDisplay->text(), "1");
                      QTest::keyClicks(j->DEntrada, "A");
                      QTest::keyClick(j->DEntrada, Qt::Key_Return);
                      EXPECT_EQ(valor("select concat(cast(sum(qtde) as double)) from " + itens() + " where codigo='A'"),
                                "3");
                      linhasAntes = itensGravados().size();
                      clica(j->BtKit);
                    }),
                    comoJanela<TBalcao>([this, &linhasAntes](TBalcao* j) {
                      // Esc in the kit window: nothing entered, the entry keeps the keyboard.
                      ativa(j);
                      EXPECT_EQ(itensGravados().size(), linhasAntes);
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                      j->Close();
                    })});
  p.roteiro.janela({escolheDoisKits(), digita("2"), foca("DbgKit"), tecla(Qt::Key_Return)});
  p.roteiro.janela({tecla(Qt::Key_Escape)});
  p.roteiro.responde("SIM");  // leaving empties the sale
  AbreCaixaLoja(login, sessao);
}

// The till's kit choice lists the kits of the session's company, though the
// program's is another.
TEST_F(CaixaKitGradeTest, KitDoCaixaVemDaEmpresaDaSessao) {
  p.executa("update kit set Empresa='FILIAL' where KitCodigo='K2'");
  SessaoCaixa filial = sessao;
  filial.Empresa = QStringLiteral("FILIAL");
  p.roteiro.janela({comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
                      ativa(j);
                      ASSERT_EQ(j->KitTmp.RecordCount(), 1);
                      j->EdQtde->setFocus();
                      j->EdQtde->selectAll();
                    }),
                    digita("3"), foca("DbgKit"), tecla(Qt::Key_Return)});
  TVendaEmCurso venda;
  EXPECT_EQ(EscolheKitCaixa(venda, filial), "K2");
  EXPECT_DOUBLE_EQ(venda.QtdeMultiplicar, 3);
}

TEST_F(CaixaKitGradeTest, KitDoMercadoEntraComAQuantidadeDeKits) {
  p.executa("update " + TabelaConfigMaquina + " set tipocaixa='Mercado'");
  p.roteiro.janela({comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      ativa(j);
                      // The button sits on the menu panel (Alt+M).
                      j->Pn1->show();
                      clica(j->BtKit);
                    }),
                    comoJanela<TCaixaMercado>([this](TCaixaMercado* j) {
                      ativa(j);
                      EXPECT_EQ(itensGravados(), (QStringList{"A|3|30", "B|6|24"}));
                      EXPECT_EQ(j->TotalDisplay->text(), "54,00");
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                      j->Close();
                    })});
  p.roteiro.janela({escolheDoisKits(), digita("3"), foca("DbgKit"), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // leaving empties the sale
  AbreCaixaMercado(login, sessao);
}

TEST_F(CaixaKitGradeTest, SaldoDaGradeDoProdutoDaLista) {
  // A: two cells, P with 5 in and 2 out, G with 1 out (a negative cell); B has no grid.
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'G')");
  const QString recnoA = valor("select recno from estoque where codigo='A'");
  p.executa("insert into grade (recno,id_estoque,id_gradedesc1) values (11," + recnoA + ",1),(12," + recnoA + ",2)");
  p.executa("insert into grademovimento (tabela,empresa,codigo,id_vendadet,id_grade,tipo,qtde) values "
            "('vendadet','LOJA','A','1',11,'2',5),('vendadet','LOJA','A','2',11,'1',2),"
            "('vendadet','LOJA','A','3',12,'1',1)");
  const auto lista = [](const char* codigo) {
    return comoJanela<TListaProdutosCaixa>([codigo](TListaProdutosCaixa* j) {
      ativa(j);
      ASSERT_TRUE(j->EstoqueCx.Locate("codigo", codigo));
      clica(j->BtSaldoGrade);
    });
  };
  p.roteiro.janela({lista("A"), lista("B"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ativa(j);
                      EXPECT_EQ(QApplication::focusWidget(), j->DbgProduto);
                    }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.janela({comoJanela<TEstoqueGradeSaldo>([](TEstoqueGradeSaldo* j) {
                      ativa(j);
                      EXPECT_EQ(j->windowTitle(), "Saldo de grade");
                      EXPECT_EQ(j->LbProduto->text(), "Loja - A");
                      EXPECT_EQ(j->LbProduto1->text(), "Arroz");
                      EXPECT_EQ(j->LbProduto2->text(), "Saldo Produto = 50     Saldo grade = 2");
                      ASSERT_EQ(j->DbgGradeNovo->rowCount(), 2);
                      EXPECT_EQ(j->DbgGradeNovo->item(0, 2)->text(), "3");
                      EXPECT_EQ(j->DbgGradeNovo->item(1, 2)->text(), "-1");
                    }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.responde("OK");  // B has no grid movement
  const EscolhaListaProdutos e = ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), false, {});
  EXPECT_TRUE(e.Produto.isEmpty());
  EXPECT_EQ(textos(), QStringList{"Ana, não movimentação de grade para (Loja - B)(Feijão) !!!"});
}

}  // namespace
}  // namespace kvtest
