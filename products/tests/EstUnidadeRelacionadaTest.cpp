// The related-unit chooser: a read barcode of a related unit gives its quantity
// and price without a window, a product's units are offered in the window with
// the prices that have values, and the till's item entry sells a box by its
// barcode through the installed chooser.
#include <gtest/gtest.h>

#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "products/EstUnidadeRelacionadaRegras.h"
#include "products/gui/EstUnidadeRelacionada.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "stock/tests/EstoqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class UnidadeRelacionadaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    p.executa("delete from estoqueunidade");
    produto("10", 100, "precovenda=2.5");
  }
  // A related unit of product "10": unit, quantity, barcode, the four prices.
  void unidade(const QString& und, double qtde, const QString& barra, double venda, double promocao = 0,
               double revenda = 0, double promocaoRevenda = 0) const {
    p.executa(QStringLiteral("insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,"
                             "precovenda,precopromocao,precorevenda,precopromocaorevenda) select 'LOJA',recno,'%1',%2,"
                             "'%3','%1 de %2',%4,%5,%6,%7 from estoque where codigo='10'")
                  .arg(und)
                  .arg(qtde)
                  .arg(barra)
                  .arg(venda)
                  .arg(promocao)
                  .arg(revenda)
                  .arg(promocaoRevenda));
  }
  QString recno() const { return valor("select recno from estoque where codigo='10'"); }
  static QStringList titulos(TEstoqueUnidadeRelacionada* j) {
    QStringList t;
    for (TColumn* c : j->DbgEstoqueUnidade->ColunasVisiveis()) t << c->Title.Caption;
    return t;
  }
  // Moves the grid's cursor to a row and a column (by field).
  static void posiciona(TEstoqueUnidadeRelacionada* j, int linha, const QString& campo) {
    TDBGrid* g = j->DbgEstoqueUnidade;
    int coluna = 0;
    const auto visiveis = g->ColunasVisiveis();
    for (int i = 0; i < visiveis.size(); ++i)
      if (visiveis.at(i)->FieldName().compare(campo, Qt::CaseInsensitive) == 0) coluna = i;
    g->setCurrentIndex(g->model()->index(linha, coluna));
  }
  GuardaGlobal n1{NomePrecoVenda, QStringLiteral("R$ Venda")}, n2{NomePrecoPromocao, QStringLiteral("R$ Promoção")},
      n3{NomePrecoRevenda, QStringLiteral("R$ Revenda")}, n4{NomePrecoPromocaoRevenda, QStringLiteral("R$ Prom Rev")};
};

TEST_F(UnidadeRelacionadaTest, CodigoDeBarrasDaUnidadeSemJanela) {
  unidade("CX", 12, "7890000000012", 28, 0, 26);
  const struct {
    QString codigo, tipo, unidade;
    double qtde, preco;
  } casos[] = {
      {"7890000000012", "1", "CX", 12, 28},
      {"7890000000012", "3", "CX", 12, 26},
      // A kind whose price is 0 falls back to the sale price.
      {"7890000000012", "2", "CX", 12, 28},
      {"7890000000099", "1", "", 0, 0},
  };
  for (const auto& c : casos) {
    TEstoqueUnidadeRelacionada j;
    j.Executar(QString(), c.codigo, c.tipo, "LOJA");
    EXPECT_EQ(j.Resultado.Unidade, c.unidade) << c.codigo.toStdString() << ' ' << c.tipo.toStdString();
    EXPECT_EQ(j.Resultado.Qtde, c.qtde);
    EXPECT_EQ(j.Resultado.Preco, c.preco);
    EXPECT_EQ(j.Resultado.IdEstoque, c.unidade.isEmpty() ? QString() : recno());
  }
  // Another company's barcode is not this one's.
  TEstoqueUnidadeRelacionada j;
  j.Executar(QString(), "7890000000012", "1", "FILIAL");
  EXPECT_TRUE(j.Resultado.vazio());
}

// A product moved to another company takes its boxes with it: the box's barcode
// is the product's company's, as the barcode checks take it, where LOJA's till
// still found the box by the company its row copied and sold FILIAL's product.
TEST_F(UnidadeRelacionadaTest, CodigoDaUnidadeSegueAEmpresaDoProduto) {
  unidade("CX", 12, "7890000000012", 28);
  p.executa("update estoque set empresa='FILIAL' where codigo='10'");
  for (const auto& [empresa, acha] : {std::pair{"LOJA", false}, std::pair{"FILIAL", true}}) {
    TEstoqueUnidadeRelacionada j;
    j.Executar(QString(), "7890000000012", "1", empresa);
    EXPECT_EQ(j.Resultado.IdEstoque, acha ? recno() : QString()) << empresa;
    EXPECT_EQ(j.Resultado.Qtde, acha ? 12 : 0) << empresa;
  }
}

TEST_F(UnidadeRelacionadaTest, ProdutoSemUnidadesNaoMostraJanela) {
  TEstoqueUnidadeRelacionada j;
  j.Executar(recno(), QString(), "1", "LOJA");  // no window step: a window would fail the script
  EXPECT_TRUE(j.Resultado.vazio());
}

TEST_F(UnidadeRelacionadaTest, SoPrecoDeVendaUmaColunaDePrecoEEnterEscolheALinha) {
  unidade("CX", 12, "7890000000012", 28);
  unidade("PC", 6, "7890000000006", 14.5);
  p.roteiro.janela({comoJanela<TEstoqueUnidadeRelacionada>([](TEstoqueUnidadeRelacionada* j) {
                      EXPECT_EQ(j->windowTitle(), "Estoque Unidade Relacionada");
                      EXPECT_EQ(j->LbCabecalho->text(), "Unidades relacionadas a [Produto 10]");
                      EXPECT_EQ(titulos(j), (QStringList{"Unidade", "Quantidade", "Und relacionada", "R$ Venda"}));
                      EXPECT_EQ(j->LbAviso->text(), "Para utilizar a unidade padrão cadastrada no estoque tecle (esc)");
                      EXPECT_EQ(j->EstoqueUnidade.FieldByName("UndRelacao")->AsString(), " x UN");
                      EXPECT_EQ(j->EstoqueUnidade.RecordCount(), 2);
                      posiciona(j, 1, "unidade");
                    }),
                    tecla(Qt::Key_Return)});
  TEstoqueUnidadeRelacionada j;
  j.Executar(recno(), QString(), "1", "LOJA");
  EXPECT_EQ(j.Resultado.Unidade, "PC");
  EXPECT_EQ(j.Resultado.Qtde, 6);
  EXPECT_EQ(j.Resultado.Preco, 14.5);
  EXPECT_EQ(j.Resultado.Descricao, "PC de 6");
  EXPECT_EQ(j.Resultado.IdEstoque, recno());
}

TEST_F(UnidadeRelacionadaTest, ColunaDoPrecoEscolheOTipoEEscDeixaVazio) {
  unidade("CX", 12, "7890000000012", 28, 27, 0, 25);
  p.roteiro.janela(
      {comoJanela<TEstoqueUnidadeRelacionada>([](TEstoqueUnidadeRelacionada* j) {
         EXPECT_EQ(titulos(j),
                   (QStringList{"Unidade", "Quantidade", "Und relacionada", "R$ Venda", "R$ Promoção", "R$ Prom Rev"}));
         EXPECT_TRUE(j->LbAviso->text().endsWith("\nPosicione o cursor no preço desejado e tecle <enter>"));
         posiciona(j, 0, "precopromocaorevenda");
       }),
       tecla(Qt::Key_Return)});
  {
    TEstoqueUnidadeRelacionada j;
    j.Executar(recno(), QString(), "1", "LOJA");
    EXPECT_EQ(j.Resultado.Preco, 25);
  }
  p.roteiro.janela(tecla(Qt::Key_Escape));
  TEstoqueUnidadeRelacionada j;
  j.Executar(recno(), QString(), "1", "LOJA");
  EXPECT_TRUE(j.Resultado.vazio());
}

TEST_F(UnidadeRelacionadaTest, CaixaVendeACaixaPeloCodigoDeBarras) {
  unidade("CX", 2.5, "7890000000012", 28.9);
  GuardaGlobal usa{UsaUnidadeRelacionada, true};
  InstalaEscolhaUnidadeRelacionada();
  const bool entrou = EntraNoCaixa(p, "7890000000012");
  DefineEscolheUnidadeRelacionada({});
  EXPECT_TRUE(entrou) << textos().join(" | ").toStdString();
  EXPECT_EQ(linhas("select codigo,unidade,concat(cast(qtderelacionada as double)),concat(cast(precovenda as double)) "
                   "from " +
                   itens()),
            QStringList{"10|CX|2.5|28.9"});
}

}  // namespace
}  // namespace kvtest
