// The register's "Código de Barra": the label panel over the listed products, the
// batch it builds and the label generator it opens on it; the list then shows the
// labelled products.
#include "db/CriadorTabelas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "products/EstEtiquetaRegras.h"
#include "products/gui/EstCodigoBarra.h"
#include "products/tests/EstCadTelaTeste.h"
#include "products/tests/ItensProdutoTeste.h"
#include "reports/gui/CodBarra.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class EstCadEtiqueta : public EstCadTela {
protected:
  void SetUp() override {
    EstCadTela::SetUp();
    InstalaGeradorEtiquetas();
    p.executa("update estoque set codbarra=0");
    produtos({"LOJA:A1|codbarra=3,codigofornecedor='FA1'", "LOJA:B2|codbarra=0", "LOJA:C3|codbarra=1"});
  }
  void TearDown() override {
    etqcad::DefineAberturaGerador({});
    etqcad::DefineAberturaConfigEtiqueta({});
    EstCadTela::TearDown();
  }
};

TEST_F(EstCadEtiqueta, PanelBuildsTheBatchAndOpensTheGenerator) {
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->BtCodigoBarra->isEnabled());
  EXPECT_TRUE(t->BtConfig->isEnabled());
  p.roteiro.janela({comoJanela<TEstoqueCodigoBarra>([](TEstoqueCodigoBarra* j) {
                      esperaAtiva(j);
                      captura(j, "painel_codigo_barra");
                      EXPECT_TRUE(j->CodigoInterno->isChecked());
                      j->CodigoFabrica->setChecked(true);
                    }),
                    pressiona(QStringLiteral("SigaCodigoBarra"))});
  p.roteiro.janela({comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
                      esperaAtiva(j);
                      // The register's choice of code carried over.
                      EXPECT_TRUE(j->CodigoFabrica->isChecked());
                      QStringList linhas;
                      for (j->CpEtiqueta.First(); !j->CpEtiqueta.Eof(); j->CpEtiqueta.Next())
                        linhas << j->CpEtiqueta.FieldByName(QStringLiteral("codigo"))->AsString() + u'|' +
                                      j->CpEtiqueta.FieldByName(QStringLiteral("qtde"))->AsString();
                      linhas.sort();
                      EXPECT_EQ(linhas, (QStringList{"FA1|3", "|1"}));
                    }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  const TColor titulo = t->DbgEstoque->Columns()[1]->Title.Color;
  kv::Eventos(t->BtCodigoBarra)->OnClick(t->BtCodigoBarra);
  // The list opened again keeps its titles' colours.
  EXPECT_EQ(t->DbgEstoque->Columns()[1]->Title.Color, titulo);
  QStringList listados;
  for (t->Arquivos->Estoque.First(); !t->Arquivos->Estoque.Eof(); t->Arquivos->Estoque.Next())
    listados << campoTela(t, "codigo");
  listados.sort();
  EXPECT_EQ(listados, (QStringList{"A1", "C3"}));
}

// Related units are offered for the labels only while some product has one (or the
// shop said to ignore their absence); otherwise the box is unticked with the
// reason and the code choice takes the focus.
TEST_F(EstCadEtiqueta, RelatedUnitsRefusedWhileNoProductHasOne) {
  p.executa("delete from estoqueunidade");
  const bool ignora = IgnoraUnidadeRelacionada;
  IgnoraUnidadeRelacionada = false;
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  bool recusou = false, aceitou = false;
  p.roteiro.janela({comoJanela<TEstoqueCodigoBarra>([&](TEstoqueCodigoBarra* j) {
                      esperaAtiva(j);
                      // On the box itself, as the user clicks it.
                      const auto clicaCaixa = [j] {
                        QTest::mouseClick(j->CkUnidadeRelacionada, Qt::LeftButton, Qt::NoModifier,
                                          QPoint(8, j->CkUnidadeRelacionada->height() / 2));
                      };
                      clicaCaixa();
                      recusou = !j->CkUnidadeRelacionada->isChecked() && j->CodigoInterno->hasFocus();
                      // With a related unit registered the box stays ticked.
                      p.executa("insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor) "
                                "select empresa,recno,'CX',12,'CXA1' from estoque where codigo='A1'");
                      clicaCaixa();
                      aceitou = j->CkUnidadeRelacionada->isChecked();
                    }),
                    pressiona(QStringLiteral("SaidaBarra"))});
  kv::Eventos(t->BtCodigoBarra)->OnClick(t->BtCodigoBarra);
  IgnoraUnidadeRelacionada = ignora;
  p.executa("delete from estoqueunidade");
  EXPECT_TRUE(recusou);
  EXPECT_TRUE(aceitou);
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, não existem itens definidos na tabela de unidade relacionada !!!"}));
}

}  // namespace
}  // namespace kvtest
