// The register's "Código de Barra": the label panel over the listed products, the
// batch it builds and the label generator it opens on it; the list then shows the
// labelled products.
#include "db/CriadorTabelas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "products/EstEtiquetaRegras.h"
#include "products/EstGradeAutoRegras.h"
#include "products/gui/EstCodigoBarra.h"
#include "products/gui/EstGradeAuto.h"
#include "products/tests/EstCadTelaTeste.h"
#include "products/tests/ItensProdutoTeste.h"
#include "reports/gui/CodBarra.h"

#include <QListWidget>
#include <QtTest/QTest>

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


// " Criação de códigos para grade " of the label panel: the chosen sizes and
// colours become the cells of the listed products; with a list left empty every
// value is asked for, and an empty colour table stops it.
TEST_F(EstCadEtiqueta, CombinacaoDeGradeDoPainelDeEtiquetas) {
  p.executa("delete from grade");
  p.executa("delete from gradedesc1");
  p.executa("delete from gradedesc2");
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'G'),(2,'M'),(3,'P')");
  p.executa("insert into gradedesc2 (recno,gradedesc2) values (7,'Azul')");
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "A1"));
  p.roteiro.janela({comoJanela<TEstoqueCodigoBarra>([](TEstoqueCodigoBarra* j) { esperaAtiva(j); }),
                    pressiona("SpeedButton1"), pressiona("SpeedButton1"), pressiona("SaidaBarra")});
  p.roteiro.janela({comoJanela<TEstoqueGradeAuto>([this](TEstoqueGradeAuto* g) {
                      esperaAtiva(g);
                      // G and M chosen from the sizes (M twice is kept once), Azul from the colours.
                      g->CbGradeDesc1->setFocus();
                      for (int i = 0; i < 2; ++i) QTest::keyClick(g->CbGradeDesc1, Qt::Key_Down);
                      QTest::keyClick(g->CbGradeDesc1, Qt::Key_Up);
                      QTest::keyClick(g->CbGradeDesc1, Qt::Key_Down);
                      g->CbGradeDesc2->setFocus();
                      QTest::keyClick(g->CbGradeDesc2, Qt::Key_Down);
                      ASSERT_EQ(g->ListGrade01->count(), 2);
                      // M taken off again through the list entered last.
                      g->ListGrade01->setFocus();
                      g->ListGrade01->setCurrentRow(1);
                      QTest::mouseClick(g->BtGradeExcluir, Qt::LeftButton);
                      ASSERT_EQ(g->ListGrade01->count(), 1);
                      EXPECT_EQ(g->ListGrade01->item(0)->text(), "G");
                      EXPECT_EQ(g->ListGrade02->count(), 1);
                      p.roteiro.responde("SIM");
                      p.roteiro.responde("OK");
                    }),
                    pressiona("BtGradeSiga")});
  p.roteiro.janela({comoJanela<TEstoqueGradeAuto>([this](TEstoqueGradeAuto* g) {
                      esperaAtiva(g);
                      p.executa("delete from gradedesc2");
                      p.roteiro.responde("SIM");
                      p.roteiro.responde("OK");
                    }),
                    pressiona("BtGradeSiga")});
  kv::Eventos(t->BtCodigoBarra)->OnClick(t->BtCodigoBarra);
  const QString recno = valor("select recno from estoque where codigo='A1'");
  EXPECT_EQ(valor("select concat(codigofornecedor,'|',id_gradedesc1,'|',id_gradedesc2) from grade where id_estoque=" +
                  recno),
            CodigoCelulaGrade("A1", "1", "7") + "|1|7");
  EXPECT_EQ(valor("select count(distinct id_estoque)=count(*) from grade"), "1");
  EXPECT_EQ(textos(), (QStringList{PerguntaGradeEscolhida("Ana"), GradeCriadaTexto("Ana"), PerguntaGradeTodas("Ana"),
                                   SemValoresGradeTexto("Ana")}));
  // The register shows the new cell of the product in focus.
  EXPECT_EQ(t->Arquivos->GradeNovo.RecordCount(), 1);
}

// The combination rebuilds the products the list shows, not those of a company
// the user does not see; a cell that has movements keeps its balance and is not
// made twice; after "Cancelar" the filter no longer governs what follows.
TEST_F(EstCadEtiqueta, CombinacaoSoDosListadosGuardaCelulaComMovimento) {
  p.executa("delete from grade");
  p.executa("delete from grademovimento");
  p.executa("delete from gradedesc1");
  p.executa("delete from gradedesc2");
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
  p.executa("insert into gradedesc2 (recno,gradedesc2) values (7,'Azul')");
  produtos({"OUTRA:X9"});
  const QString a1 = valor("select recno from estoque where codigo='A1'");
  const QString x9 = valor("select recno from estoque where codigo='X9'");
  p.executa("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) values (901," + a1 +
            ",1,7,'VENDIDA'),(902," + x9 + ",2,7,'OUTRA')");
  p.executa("insert into grademovimento (id_vendadet,id_grade,tipo,qtde,codigo,empresa) values "
            "('v1',901,'1',2,'A1','LOJA')");
  Variaveis->EmpresaGrupo = {"LOJA", "OUTRA"};
  Variaveis->EmpresaVisivel = {"LOJA"};
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "A1"));
  p.roteiro.janela({comoJanela<TEstoqueCodigoBarra>([](TEstoqueCodigoBarra* j) { esperaAtiva(j); }),
                    pressiona("SpeedButton1"), pressiona("SaidaBarra")});
  p.roteiro.janela({comoJanela<TEstoqueGradeAuto>([this](TEstoqueGradeAuto* g) {
                      esperaAtiva(g);
                      EXPECT_EQ(g->Listados().size(), 3);  // A1, B2 and C3 of LOJA
                      p.roteiro.responde("SIM");
                      p.roteiro.responde("SIM");
                      p.roteiro.responde("OK");
                    }),
                    pressiona("BtGradeSiga")});
  kv::Eventos(t->BtCodigoBarra)->OnClick(t->BtCodigoBarra);
  // The other company's product keeps its cell; A1 keeps the cell it sold and gets the other one.
  EXPECT_EQ(valor("select group_concat(concat(recno,':',codigofornecedor)) from grade where id_estoque=" + x9),
            "902:OUTRA");
  EXPECT_EQ(linhas("select concat(id_gradedesc1,'|',codigofornecedor) from grade where id_estoque=" + a1 +
                   " order by id_gradedesc1"),
            (QStringList{"1|VENDIDA", "2|" + CodigoCelulaGrade("A1", "2", "7")}));
  EXPECT_EQ(valor("select count(*) from grademovimento m join grade g on g.recno=m.id_grade"), "1");
  // "Cancelar" on the filter: the list and what follows it are unfiltered again.
  t->DefineCondicaoFiltro(" where codigo='A1'");
  ASSERT_TRUE(t->FiltroAtivo());
  t->CancelaFiltroClick(t);
  EXPECT_FALSE(t->FiltroAtivo());
  EXPECT_TRUE(t->CondicaoFiltro().isEmpty());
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
