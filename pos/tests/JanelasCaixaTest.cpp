// The till's windows driven through the dialog script: the price chooser, the
// stock item's price choice, the product confirmation and the scale window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/KvEscPrecoRegras.h"
#include "pos/gui/ConfProd.h"
#include "pos/gui/EstEscolherPreco.h"
#include "pos/gui/KvEscPreco.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class JanelasCaixaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    NomePrecoVenda = QStringLiteral("R$ Venda");
    NomePrecoPromocao = QStringLiteral("R$ Promoção");
    NomePrecoRevenda = QStringLiteral("R$ Revenda");
    NomePrecoPromocaoRevenda = QStringLiteral("R$ Prom Revenda");
    p.executa("delete from estoque");
    InstalaJanelasDePreco();
  }
  void TearDown() override {
    DefineEscolhePreco({});
    DefineEscolhePrecoVenda({});
  }
  // A product with its four sale prices (and cost and purchase); its recno.
  QString produto(double venda, double promocao, double revenda, double promRevenda, double custo = 0,
                  double compra = 0) const {
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,precovenda,precopromocao,precorevenda,"
                             "precopromocaorevenda,precocusto,precocompra) values ('LOJA','P',%1,%2,%3,%4,%5,%6)")
                  .arg(venda)
                  .arg(promocao)
                  .arg(revenda)
                  .arg(promRevenda)
                  .arg(custo)
                  .arg(compra));
    return p.valor("select max(recno) from estoque");
  }
  Partida p;
  GuardaGlobal g2{NomePrecoVenda}, g3{NomePrecoPromocao}, g4{NomePrecoRevenda},
      g5{NomePrecoPromocaoRevenda}, g6{ColunaPrecoCliente}, g7{VisivelPrecoVenda}, g8{VisivelPrecoRevenda};
};

TEST_F(JanelasCaixaTest, EscolhaDoPrecoPelaGradeOuPelaColuna) {
  const QString recno = produto(10, 9, 8, 0);
  // Each key in the grid restarts the idle countdown.
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  // Column "0": three rows numbered 1 to 3; the key 3 chooses the resale price.
  p.roteiro.janela({comoJanela<TFrmEscPreco>([](TFrmEscPreco* j) {
                      EXPECT_EQ(j->windowTitle(), "Escolher Preço");
                      ASSERT_EQ(j->GradePreco->rowCount(), 3);
                      EXPECT_EQ(j->GradePreco->item(2, 1)->text(), "R$ Revenda");
                      EXPECT_EQ(j->GradePreco->item(0, 2)->text(), "     10,00");
                    }),
                    digita("3")});
  EXPECT_EQ(EscolhePreco(recno, "0"), 8.0);
  EXPECT_EQ(reinicios, 1);
  // Esc takes the first row; Enter the current one.
  p.roteiro.janela(tecla(Qt::Key_Escape));
  EXPECT_EQ(EscolhePreco(recno, ""), 10.0);
  p.roteiro.janela(
      {comoJanela<TFrmEscPreco>([](TFrmEscPreco* j) { j->GradePreco->setCurrentCell(1, 0); }), tecla(Qt::Key_Return)});
  EXPECT_EQ(EscolhePreco(recno, "0"), 9.0);
  // Column "1,3": the sale and resale rows only.
  p.roteiro.janela(
      {comoJanela<TFrmEscPreco>([](TFrmEscPreco* j) { EXPECT_EQ(j->GradePreco->rowCount(), 2); }), pressiona("Saída")});
  EXPECT_EQ(EscolhePreco(recno, "1,3"), std::nullopt);
  // A column number chooses without the window, whatever the price is.
  EXPECT_EQ(EscolhePreco(recno, "4"), 0.0);
  // No other price: the sale price, cut (not rounded) to two decimals.
  EXPECT_EQ(EscolhePreco(produto(12.345, 0, 0, 0), "2"), 12.34);
  // One row only: nothing is chosen.
  EXPECT_EQ(EscolhePreco(produto(0, 0, 7, 0), "0"), std::nullopt);
}

// The chooser reads the prices on the connection its opener gives (a price
// changed there and not yet committed is seen) and tells the refusal to the
// user given, whoever the program holds.
TEST_F(JanelasCaixaTest, PrecosNaConexaoEUsuarioDados) {
  const QString recno = produto(10, 9, 8, 0);
  TZConnection outra;
  CopiaConexaoRede(&outra);
  outra.StartTransaction();
  ASSERT_TRUE(ExecutaSql("update estoque set precovenda=11 where recno=" + recno, &outra));
  ProgramaAoContrario contrario;
  PrecosProduto precos;
  ASSERT_TRUE(LePrecosProduto(&outra, recno, precos));
  EXPECT_EQ(precos.Venda, 11);
  EXPECT_EQ(precos.Promocao, 9);
  EXPECT_EQ(TextoPrecoInvalido("Ana"), "Ana Valor escolhido não é válido !!!");
  outra.Rollback();
  outra.Disconnect();
}

TEST_F(JanelasCaixaTest, PrecoDoItemDoMovimento) {
  const QString recno = produto(10, 9, 8, 0, 6, 5);
  ColunaPrecoCliente = "2";
  EXPECT_EQ(EscolhePrecoVenda(recno, "", "01/03/2026"), 9.0);
  ColunaPrecoCliente.clear();
  VisivelPrecoVenda = true;
  VisivelPrecoRevenda = false;
  // One visible row: its price at once; any key closes.
  p.roteiro.janela({comoJanela<TEstoqueEscolherPreco>([](TEstoqueEscolherPreco* j) {
                      EXPECT_TRUE(j->LbPreco1->isVisibleTo(j));
                      EXPECT_FALSE(j->LbPreco2->isVisibleTo(j));
                      EXPECT_EQ(j->LbPreco1->text(), "   1 - R$ Venda = 10,00");
                    }),
                    digita("x")});
  EXPECT_EQ(EscolhePrecoVenda(recno, "", ""), 10.0);
  // Without the right the resale row stays hidden: its digit chooses nothing.
  VisivelPrecoRevenda = true;
  GuardaGlobal direitos(kvtest::DireitosDoLogado(), QStringList());
  p.roteiro.janela(digita("2"));
  EXPECT_EQ(EscolhePrecoVenda(recno, "", ""), 10.0);
  // With it, two rows: the digit of a shown row chooses it; a hidden one nothing.
  kvtest::DireitosDoLogado() << "movimentoescolherprecorevenda";
  p.roteiro.janela(digita("2"));
  EXPECT_EQ(EscolhePrecoVenda(recno, "", ""), 8.0);
  p.roteiro.janela(digita("6"));
  EXPECT_EQ(EscolhePrecoVenda(recno, "", ""), std::nullopt);
}

// The price rows a right shows are those the user of the session given holds.
TEST_F(JanelasCaixaTest, PrecosVisiveisPelosDireitosDaSessao) {
  GuardaGlobal revenda(VisivelPrecoRevenda, true);
  GuardaGlobal custo(VisivelPrecoCusto, true);
  PrecosProduto precos;
  precos.Venda = 10;
  precos.Revenda = 8;
  precos.Custo = 6;
  SessaoPrograma s = SessaoDoPrograma();
  s.Direitos = {"movimentoescolherprecorevenda"};
  ProgramaAoContrario contrario;
  kvtest::DireitosDoLogado() << "movimentoescolherprecocusto";
  const QList<OpcaoPrecoVenda> l = PreparaPrecoVenda(s, precos, "", 1, nullptr);
  ASSERT_EQ(l.size(), 6);
  EXPECT_TRUE(l[1].Visivel);   // resale: the session's user holds the right
  EXPECT_FALSE(l[2].Visivel);  // cost: only the program's user does
}

TEST_F(JanelasCaixaTest, ConfirmacaoDoProduto) {
  p.roteiro.janela({comoJanela<TConfirmaProduto>([](TConfirmaProduto* j) {
                      EXPECT_EQ(j->windowTitle(), "Confirmação de Produto");
                      EXPECT_EQ(j->LbDescricao->text(), " Caneta azul");
                      EXPECT_EQ(j->LbPreco->text(), " R$ 2,50");
                      EXPECT_FALSE(j->LbCodigoFabrica->isVisibleTo(j));
                    }),
                    pressiona("Aceito")});
  EXPECT_TRUE(ConfirmaProduto("LOJA", "Caneta azul", "123", "", 2.5));
  p.roteiro.janela(
      {comoJanela<TConfirmaProduto>([](TConfirmaProduto* j) { EXPECT_TRUE(j->LbCodigoFabrica->isVisibleTo(j)); }),
       tecla(Qt::Key_Escape)});
  EXPECT_FALSE(ConfirmaProduto("LOJA", "Caneta azul", "123", "ABC-9", 2.5));
}

}  // namespace
}  // namespace kvtest
