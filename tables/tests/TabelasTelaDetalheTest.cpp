// The lookup-table screen's detail rows, price-table commands, kit openers and
// clone, and picture commands, driven through the screen against the test server.
#include <functional>

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include "common/KvTimer.h"
#include "common/gui/F3Combo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImagemArquivo.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/Tabelas.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvEstatisticasTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class TabDetalheTela : public TabTela {
protected:
  void SetUp() override {
    TabTela::SetUp();
    limpa({"estoque", "estoquepreco", "kitprima"});
  }
  // A price table 1 of LOJA with the products given as "(codigo,preco)" rows.
  void tabelaPreco(const char* produtos, const char* ajuste = "0") {
    p.executa(QStringLiteral("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao,ajustepercentual) "
                             "values (1,'','LOJA','VAREJO',%1)")
                  .arg(QLatin1String(ajuste)));
    if (*produtos)
      p.executa(QStringLiteral("insert into estoquepreco (tabelacodigo,empresa,codigo,preco,margemlucro) values ") +
                QLatin1String(produtos));
  }
  QString precos() const {
    return valor("select group_concat(concat(codigo,'=',cast(round(preco,2) as decimal(16,2))) order by codigo) from estoquepreco where "
                 "tabelacodigo=1 and codigo<>''");
  }
  TTabelasAdmin* abrePrecos() {
    kvtest::DireitosDoLogado() = {"estoquemultiploincluir", "estoquemultiploexcluir", "estoquemultiploalterar"};
    auto* t = new TTabelasAdmin();
    t->EditarEstoquePreco("");
    return t;
  }
  // A picture file of that size in the test's folder.
  QString figura(const char* nome, int largura, int altura, const char* formato) {
    const QString arquivo = pasta.filePath(QString::fromLatin1(nome));
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::red);
    EXPECT_TRUE(img.save(arquivo, formato));
    return arquivo;
  }
  // Four pictures of the picture table, numbered after the built-in ones.
  void figurasDeGrupo() {
    limpa({"imggrupofastfood"});
    for (int i = 0; i < 4; ++i) {
      TZQuery q(p.rede());
      q.SQL.SetText("insert into imggrupofastfood (imfast,imreal) values (:n,:f)");
      q.ParamByName("n")->SetAsInteger(i);
      QImage img(50, 50, QImage::Format_RGB32);
      img.fill(Qt::blue);
      q.ParamByName("f")->SetAsBytes(kv::imagem::ImagemBmp(img));
      q.ExecSQL();
    }
  }
  QTemporaryDir pastaTemp;
  QDir pasta{pastaTemp.path()};
};

TEST_F(TabDetalheTela, LinhasDeDetalheIncluidasGravadasEExcluidas) {
  p.executa("insert into estoque (codigo,empresa) values ('P1','LOJA'),('P2','LOJA')");
  tabelaPreco("(1,'LOJA','P1',10,0)");
  auto* t = abrePrecos();
  TDataSet* a = t->DbgQuery->DataSet();
  ASSERT_TRUE(t->DbgQuery->isVisible());
  ASSERT_EQ(a->RecordCount(), 1);
  t->BtIncluirAux->click();
  ASSERT_EQ(a->State(), dsInsert);
  a->FieldByName("codigo")->SetAsString("P2");
  a->FieldByName("preco")->SetAsFloat(20);
  t->BtSalvarAux->click();
  EXPECT_EQ(precos(), "P1=10.00,P2=20.00");

  // Without the confirmation the row goes at once; with it, only on "SIM".
  a->Locate("codigo", "P2", loCaseInsensitive);
  t->BtExcluirAux->click();
  EXPECT_EQ(precos(), "P1=10.00");
  confirmaexclusao = true;
  p.roteiro.responde("NAO");
  t->BtExcluirAux->click();
  EXPECT_EQ(precos(), "P1=10.00");
  p.roteiro.responde("SIM");
  t->BtExcluirAux->click();
  EXPECT_EQ(precos(), "");
  // An empty detail grid deletes nothing.
  t->BtExcluirAux->click();
  EXPECT_EQ(textos().last(), "Ana, arquivo vazio !!!");
  t->Close();
}

// Moving to another main row reads its detail rows again: the detail grid's
// titles keep the theme's colours (no column marked), and the picture of the
// group in focus follows the row while its page is showing.
TEST_F(TabDetalheTela, DetalheEFiguraSeguemALinhaAoRolar) {
  kvtest::GuardaGlobal cor{Variaveis->CorSolida.Color, TColor(0x123456)};
  tabelaPreco("(1,'LOJA','P1',10,0)");
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao) values (2,'','LOJA','ATACADO'),"
            "(2,'P2','LOJA','')");
  auto* t = abrePrecos();
  TDataSet* a = t->DbgQuery->DataSet();
  const auto titulos = [t] {
    QStringList cores;
    for (int i = 0; i < t->DbgQuery->Columns().Count(); ++i)
      if (t->DbgQuery->Columns()[i]->Visible())
        cores << QString::number(int(t->DbgQuery->Columns()[i]->Title.Color), 16);
    return cores;
  };
  ASSERT_TRUE(t->Tabela->TabGen.Locate("tabelacodigo", "2", {}));
  ASSERT_EQ(a->RecordCount(), 1);
  EXPECT_EQ(a->FieldByName("codigo")->AsString(), "P2");
  ASSERT_FALSE(titulos().isEmpty());
  EXPECT_EQ(titulos().join(","), QStringList(titulos().size(), "123456").join(","));
  t->Close();

  limpa({"grupo"});
  p.executa("insert into grupo (descricao,imfast) values ('BEBIDAS',1),('DOCES',3)");
  figurasDeGrupo();
  kvtest::DireitosDoLogado() = {"grupoalterar"};
  auto* g = new TTabelasAdmin();
  g->EditarGrupo("");
  ASSERT_TRUE(g->Tabela->TabGen.Locate("descricao", "BEBIDAS", {}));
  g->Pg->setCurrentWidget(g->PgTreeView);
  EXPECT_EQ(g->ImagemFastAtual->property("figura").toInt(), 1);
  ASSERT_TRUE(g->Tabela->TabGen.Locate("descricao", "DOCES", {}));
  EXPECT_EQ(g->Pg->currentWidget(), g->PgTreeView);
  EXPECT_EQ(g->ImagemFastAtual->property("figura").toInt(), 3);
  g->Close();
}

TEST_F(TabDetalheTela, DetalheSemPrincipalRecusado) {
  auto* t = abrePrecos();
  ASSERT_TRUE(t->Grid1->DataSet()->IsEmpty());
  TDataSet* a = t->DbgQuery->DataSet();
  if (a->Active()) {
    t->BtIncluirAux->click();
    t->BtSalvarAux->click();
    EXPECT_NE(a->State(), dsInsert);
  } else {
    t->BtSalvarAux->click();
  }
  EXPECT_EQ(textos().last(), "Ana, tabela principal esta vazia !!!");
  EXPECT_EQ(valor("select count(*) from estoquepreco"), "0");
  t->Close();
}

TEST_F(TabDetalheTela, ImportaEAjustaPelaTela) {
  p.executa("insert into estoque (codigo,empresa,precovenda,precominimo,precocusto) values ('P1','LOJA',50,40,10),"
            "('P2','LOJA',80,70,null),('P9','OUTRA',1,1,1)");
  tabelaPreco("", "20");
  p.executa(kvtest::SqlSemRecalculoDeEstatisticas(QStringLiteral("estoquepreco")));
  auto* t = abrePrecos();
  EXPECT_TRUE(t->BtImportarAux->isVisible());
  p.roteiro.responde("SIM");
  t->BtImportarAux->click();
  EXPECT_EQ(precos(), "P1=50.00,P2=80.00");
  // The imported prices' statistics count their rows at once.
  const QString e = p.valor(kvtest::SqlLinhasNasEstatisticas(QStringLiteral("estoquepreco")));
  EXPECT_TRUE(kvtest::ContamAsLinhas(e)) << qPrintable(e);
  EXPECT_EQ(t->DbgQuery->DataSet()->RecordCount(), 2);
  EXPECT_FALSE(t->PnProgresso->isVisible());

  // The percentage field: minus ten becomes 10,00; the sign chooses.
  t->EdAjustePreco->setText("-10");
  t->EdAjustePrecoSinal->setText("x");
  t->EdAjustePrecoSinalExit(t);
  EXPECT_EQ(t->EdAjustePrecoSinal->text(), "+");
  p.roteiro.responde("SIM");
  t->EdAjustePrecoExit(t);
  EXPECT_EQ(t->EdAjustePreco->text(), "10,00");
  EXPECT_EQ(precos(), "P1=55.00,P2=88.00");
  t->EdAjustePrecoSinal->setText("-");
  p.roteiro.responde("NAO");
  t->EdAjustePrecoExit(t);
  EXPECT_EQ(precos(), "P1=55.00,P2=88.00");
  // A percentage that is no number is refused before the question, never
  // reread ("1.2.5" is not 125 %).
  t->EdAjustePrecoSinal->setText("+");
  t->EdAjustePreco->setText("1.2.5");
  t->EdAjustePrecoExit(t);
  EXPECT_EQ(textos().last(),
            "Ana, o campo [% de ajuste] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!");
  EXPECT_EQ(precos(), "P1=55.00,P2=88.00");

  // From the cost and the table's 20 %: the product without a cost keeps its price.
  t->CkMargemLucro->setChecked(false);
  p.roteiro.responde("SIM");
  t->BtAjusteSiga->click();
  EXPECT_EQ(precos(), "P1=12.00,P2=88.00");
  t->LbMargemLucroClick(t);
  EXPECT_TRUE(t->CkMargemLucro->isChecked());
  t->Close();
}

// Filling a price table with the products and changing its prices are its include and
// its change: a user who may only see the table (or include without changing) has
// neither command, by the mouse, by the keyboard or called however it is: no question
// is asked and no price or row is written.
TEST_F(TabDetalheTela, ImportarEAjustarPedemOsDireitosDaTabela) {
  p.executa("insert into estoque (codigo,empresa,precovenda,precominimo,precocusto) values ('P1','LOJA',50,40,10),"
            "('P2','LOJA',80,70,10)");
  tabelaPreco("(1,'LOJA','P1',50,30)", "20");
  const QString importar = QStringLiteral("Ana, deseja importar o cadastro de estoque para essa tabela ?");
  const QString ajustar = QStringLiteral("Ana, deseja ajustar preço de venda em todos os produtos desta tabela ?");
  const QString pelaTabela =
      QStringLiteral("Ana, deseja ajustar preço de venda em todos os produtos calculando o preço de custo x % de ajuste ?");
  const auto preco = [this] {
    return valor("select cast(round(preco,2) as decimal(16,2)) from estoquepreco where codigo='P1'");
  };
  const auto importados = [this] { return valor("select count(*) from estoquepreco where codigo='P2'"); };
  const struct {
    const char* caso;
    QStringList direitos;
    bool importa, ajusta;
  } casos[] = {{"só ver", {}, false, false},
               {"só incluir", {QStringLiteral("estoquemultiploincluir")}, true, false},
               {"só alterar", {QStringLiteral("estoquemultiploalterar")}, false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("delete from estoquepreco where codigo='P2'");
    p.executa("update estoquepreco set preco=50 where codigo='P1'");
    kvtest::DireitosDoLogado() = c.direitos;
    auto* t = new TTabelasAdmin();
    t->EditarEstoquePreco("");
    t->show();
    p.roteiro.limpa();
    // The import by the mouse.
    if (c.importa) p.roteiro.responde("SIM");
    QTest::mouseClick(t->BtImportarAux, Qt::LeftButton);
    EXPECT_EQ(textos().contains(importar), c.importa);
    EXPECT_EQ(importados(), c.importa ? "1" : "0");
    // Raising by 10 % as typed and left with Tab.
    t->EdAjustePreco->setFocus();
    t->EdAjustePreco->selectAll();
    QTest::keyClicks(t->EdAjustePreco, "10");
    if (c.ajusta) p.roteiro.responde("SIM");
    QTest::keyClick(t->EdAjustePreco, Qt::Key_Tab);
    EXPECT_EQ(textos().contains(ajustar), c.ajusta);
    EXPECT_EQ(preco(), c.ajusta ? "55.00" : "50.00");
    // Called however they are, the commands without their right ask and write nothing.
    p.executa("delete from estoquepreco where codigo='P2'");
    p.executa("update estoquepreco set preco=50 where codigo='P1'");
    p.roteiro.limpa();
    if (c.importa) p.roteiro.responde("SIM");
    t->BtImportarAuxClick(t);
    t->EdAjustePreco->setText(QStringLiteral("10,00"));
    if (c.ajusta) p.roteiro.responde("NAO");
    t->EdAjustePrecoExit(t);
    t->CkMargemLucro->setChecked(false);
    if (c.ajusta) p.roteiro.responde("SIM");
    t->BtAjusteSigaClick(t);
    EXPECT_EQ(textos().contains(importar), c.importa);
    EXPECT_EQ(textos().contains(ajustar), c.ajusta);
    EXPECT_EQ(textos().contains(pelaTabela), c.ajusta);
    EXPECT_EQ(importados(), c.importa ? "1" : "0");
    EXPECT_EQ(preco(), c.ajusta ? "12.00" : "50.00");
    t->Close();
  }
}

// The screen read the table's 20 %; the table is given 30 % elsewhere before the
// run from the cost: refused with the percentages named, every price kept.
TEST_F(TabDetalheTela, AjustePeloPercentualMudadoDepoisDaLeituraRecusado) {
  p.executa("insert into estoque (codigo,empresa,precocusto) values ('P1','LOJA',10)");
  tabelaPreco("(1,'LOJA','P1',50,0)", "20");
  auto* t = abrePrecos();
  p.executa("update estoquepreco set ajustepercentual=30 where codigo=''");
  t->CkMargemLucro->setChecked(false);
  p.roteiro.responde("SIM");
  t->BtAjusteSiga->click();
  EXPECT_TRUE(textos().last().contains(
      QStringLiteral("foi alterado em outra estação de 20,00 para 30,00 desde que a tela o leu: nenhum preço foi alterado")))
      << textos().last().toStdString();
  EXPECT_EQ(precos(), "P1=50.00");

  // Read again, and 25 % typed in the table's row without saving it: the row is
  // stored first and the run takes the percentage it now keeps.
  limpa({"empresa"});
  p.executa("insert into empresa (descricao) values ('LOJA')");
  TDataSet& tabela = t->Tabela->TabGen;
  tabela.Refresh();
  tabela.Edit();
  tabela.FieldByName("ajustepercentual")->SetText("25");
  p.roteiro.responde("SIM");
  t->BtAjusteSiga->click();
  EXPECT_EQ(valor("select cast(ajustepercentual as signed) from estoquepreco where codigo=''"), "25");
  EXPECT_EQ(precos(), "P1=12.50") << textos().last().toStdString();
  t->Close();
}

// The screen read table 1; its code is changed to 7 elsewhere (its products
// following) before the run by typed percentage, then the table is deleted
// before the run by margin: each is refused naming the table, no price changed,
// where they ended as if done, having changed nothing.
TEST_F(TabDetalheTela, AjustesSobreTabelaRecodificadaOuExcluidaDepoisDaLeituraRecusados) {
  p.executa("insert into estoque (codigo,empresa,precocusto) values ('P1','LOJA',10)");
  tabelaPreco("(1,'LOJA','P1',50,30)", "20");
  auto* t = abrePrecos();
  p.executa("update estoquepreco set tabelacodigo=7 where tabelacodigo=1");
  t->EdAjustePreco->setText("10,00");
  t->EdAjustePrecoSinal->setText("+");
  p.roteiro.responde("SIM");
  t->EdAjustePrecoExit(t->EdAjustePreco);
  EXPECT_TRUE(textos().last().contains(
      QStringLiteral("o código da tabela de preço [1] foi alterado em outra estação para [7] desde que a tela o leu: "
                     "nada foi alterado")))
      << textos().last().toStdString();
  EXPECT_EQ(valor("select cast(round(preco,2) as decimal(16,2)) from estoquepreco where codigo='P1'"), "50.00");
  p.executa("delete from estoquepreco");
  t->CkMargemLucro->setChecked(true);
  p.roteiro.responde("SIM");
  t->BtAjusteSiga->click();
  EXPECT_TRUE(textos().last().contains(
      QStringLiteral("a tabela de preço [1] foi excluída em outra estação: nada foi alterado")))
      << textos().last().toStdString();
  t->Close();
}

// The screen read the table as LOJA's; its company is changed to FILIAL elsewhere
// before the import: refused with both named, no product of either imported.
TEST_F(TabDetalheTela, ImportarParaTabelaDeOutraEmpresaDepoisDaLeituraRecusado) {
  p.executa("insert into estoque (codigo,empresa,precovenda,precominimo) values ('P1','LOJA',50,40),"
            "('F1','FILIAL',60,50)");
  tabelaPreco("");
  auto* t = abrePrecos();
  p.executa("update estoquepreco set empresa='FILIAL' where codigo=''");
  p.roteiro.responde("SIM");
  t->BtImportarAux->click();
  EXPECT_TRUE(textos().last().contains(
      QStringLiteral("a empresa da tabela [1] foi alterada em outra estação de LOJA para FILIAL desde que a tela a "
                     "leu: nenhum produto foi importado")))
      << textos().last().toStdString();
  EXPECT_EQ(valor("select count(*) from estoquepreco where codigo<>''"), "0");
  t->Close();
}

// The company typed in the table's row, not yet saved, is stored first and the
// import is for it: no other workstation changed anything, so nothing is refused.
TEST_F(TabDetalheTela, ImportarComEmpresaDigitadaNaTabelaGravaEImporta) {
  limpa({"empresa"});
  p.executa("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
  p.executa("insert into estoque (codigo,empresa,precovenda,precominimo) values ('P1','LOJA',50,40),"
            "('F1','FILIAL',60,50)");
  tabelaPreco("");
  auto* t = abrePrecos();
  TDataSet& tabela = t->Tabela->TabGen;
  tabela.Edit();
  tabela.FieldByName("Empresa")->SetText("FILIAL");
  const qsizetype antes = textos().size();
  p.roteiro.responde("SIM");
  t->BtImportarAux->click();
  for (qsizetype i = antes; i < textos().size(); ++i)
    EXPECT_FALSE(textos().at(i).contains(QStringLiteral("outra estação"))) << textos().at(i).toStdString();
  EXPECT_EQ(valor("select upper(empresa) from estoquepreco where codigo=''"), "FILIAL");
  EXPECT_EQ(valor("select group_concat(concat(upper(empresa),':',codigo)) from estoquepreco where codigo<>''"),
            "FILIAL:F1");
  t->Close();
}

// A new price table not yet saved holds no product: its code is the next free
// number when it was begun, which another workstation may take meanwhile for a
// table it stores with products. The run by margin and the one by the typed
// percentage change no price then, where they changed the other table's; nor
// those of the table of code 0, which a run with no code at all would reach.
TEST_F(TabDetalheTela, AjusteDeTabelaNovaNaoGravadaNaoMudaOutraTabela) {
  p.executa("insert into estoque (codigo,empresa,precocusto) values ('P1','LOJA',8)");
  tabelaPreco("(1,'LOJA','P1',10,50)");
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao) values (0,'','LOJA','BALCAO')");
  p.executa("insert into estoquepreco (tabelacodigo,empresa,codigo,preco,margemlucro) values (0,'LOJA','P1',30,100)");
  auto* t = abrePrecos();
  TDataSet& tabela = t->Tabela->TabGen;
  auto porTabela = [this] {
    return valor("select group_concat(concat(tabelacodigo,':',cast(round(preco,2) as decimal(16,2))) order by "
                 "tabelacodigo) from estoquepreco where codigo='P1'");
  };
  const struct {
    const char* caso;
    std::function<void()> roda;
  } casos[] = {
      {"margem",
       [t] {
         t->CkMargemLucro->setChecked(true);
         t->BtAjusteSiga->click();
       }},
      {"percentual digitado",
       [t] {
         t->EdAjustePrecoSinal->setText("+");
         t->EdAjustePreco->setText("10");
         t->EdAjustePrecoExit(t);
       }},
  };
  for (const auto& c : casos) {
    t->BtIncluir->click();
    ASSERT_EQ(tabela.State(), dsInsert) << c.caso;
    const QString codigo = tabela.FieldByName("TabelaCodigo")->AsString();
    ASSERT_FALSE(codigo.isEmpty()) << c.caso;
    tabela.FieldByName("Empresa")->SetText("LOJA");
    tabela.FieldByName("Descricao")->SetText("NOVA");
    // The other workstation's table of that code, stored with its product meanwhile.
    p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao) values (" + codigo +
              ",'','LOJA','ATACADO')");
    p.executa("insert into estoquepreco (tabelacodigo,empresa,codigo,preco,margemlucro) values (" + codigo +
              ",'LOJA','P1',20,100)");
    p.roteiro.responde("SIM");
    c.roda();
    EXPECT_EQ(porTabela(), "0:30.00,1:10.00," + codigo + ":20.00") << c.caso;
    if (tabela.State() == dsInsert) tabela.Cancel();
    p.executa("delete from estoquepreco where tabelacodigo not in (0,1)");
  }
  t->Close();
}

// A price table is the rows sharing its code: a new table is refused the code
// its row was given when another table's row holds it (one stored meanwhile
// by a road that does not draw the counter), where its row was stored and the
// two tables listed each other's products. A table's own row saved again
// keeps its code.
TEST_F(TabDetalheTela, TabelaNovaNaoTomaOCodigoDeOutra) {
  limpa({"empresa"});
  p.executa("insert into empresa (descricao) values ('LOJA')");
  tabelaPreco("");
  auto* t = abrePrecos();
  TDataSet& tabela = t->Tabela->TabGen;
  const auto grava = [&] {
    try {
      tabela.Post();
    } catch (const EAbort&) {
    }
  };
  t->BtIncluir->click();
  ASSERT_EQ(tabela.State(), dsInsert);
  tabela.FieldByName("Empresa")->SetText("LOJA");
  tabela.FieldByName("Descricao")->SetText("NOVA");
  const QString codigo = tabela.FieldByName("TabelaCodigo")->AsString();
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao) values (" + codigo +
            ",'','LOJA','ATACADO')");
  grava();
  EXPECT_EQ(textos().filter("já existe"),
            QStringList{"Ana, já existe uma tabela de preço com o código [" + codigo + "], verifique !!!"});
  EXPECT_EQ(valor("select group_concat(descricao) from estoquepreco where tabelacodigo=" + codigo), "ATACADO");
  if (tabela.State() == dsInsert) tabela.Cancel();
  ASSERT_TRUE(tabela.Locate("TabelaCodigo", "1", {}));
  tabela.Edit();
  tabela.FieldByName("Descricao")->SetText("VAREJO 2");
  grava();
  EXPECT_EQ(valor("select group_concat(descricao) from estoquepreco where tabelacodigo=1"), "VAREJO 2");
  t->Close();
}

TEST_F(TabDetalheTela, AjusteSemPercentualDaTabelaRecusado) {
  p.executa("insert into estoque (codigo,empresa,precocusto) values ('P1','LOJA',10)");
  tabelaPreco("(1,'LOJA','P1',50,0)", "0");
  auto* t = abrePrecos();
  p.roteiro.responde("SIM");
  t->BtAjusteSiga->click();
  EXPECT_EQ(textos().last(), "Ana, % de ajuste não pode ficar em branco !!!");
  EXPECT_EQ(precos(), "P1=50.00");
  t->Close();
}

// Lowering the prices by 100 % or more would leave them at zero or below, as
// no price of the table may be: refused before the question, every price kept;
// a raise by as much, and a lowering by less, still run.
TEST_F(TabDetalheTela, ReducaoDeCemPorCentoOuMaisRecusada) {
  p.executa("insert into estoque (codigo,empresa,precovenda) values ('P1','LOJA',50)");
  tabelaPreco("(1,'LOJA','P1',50,0)");
  auto* t = abrePrecos();
  t->show();
  const struct {
    const char* percentual;
    const char* sinal;
    bool recusa;
    const char* precos;
  } casos[] = {{"100,00", "-", true, "P1=50.00"},
               {"150", "-", true, "P1=50.00"},
               {"150", "+", false, "P1=125.00"},
               {"60", "-", false, "P1=50.00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.sinal) + c.percentual);
    t->EdAjustePrecoSinal->setText(QLatin1String(c.sinal));
    // Typed and left with Tab, as the user does.
    t->EdAjustePreco->setFocus();
    t->EdAjustePreco->selectAll();
    QTest::keyClicks(t->EdAjustePreco, QLatin1String(c.percentual));
    const qsizetype antes = textos().size();
    if (!c.recusa) p.roteiro.responde("SIM");
    QTest::keyClick(t->EdAjustePreco, Qt::Key_Tab);
    const QStringList novos = textos().mid(antes);
    EXPECT_EQ(novos.filter("deseja ajustar preço de venda").size(), c.recusa ? 0 : 1) << qPrintable(novos.join('|'));
    if (c.recusa)
      EXPECT_EQ(novos, QStringList{"Ana, reduzir os preços em 100% ou mais os deixaria zerados ou negativos: nenhum "
                                   "preço foi alterado !!!"});
    EXPECT_EQ(precos(), c.precos);
  }
  t->Close();
}

TEST_F(TabDetalheTela, AbridoresDoKitPorDireitoEModulo) {
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values ('LOJA','K1','A',1,'LOJA')");
  // Only the recipe key: rows may be included, not printed.
  kvtest::DireitosDoLogado() = {"receitaincluir"};
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      EXPECT_TRUE(t->BtImportar->isVisible());
                      EXPECT_TRUE(t->BtIncluir->isEnabled());
                      EXPECT_TRUE(t->BtIncluirAux->isEnabled());
                      EXPECT_FALSE(t->BtImprimir->isEnabled());
                      EXPECT_TRUE(t->BtClonar->isEnabled());
                      EXPECT_EQ(t->windowTitle().left(21), " Kit de Matéria Prima");
                      EXPECT_EQ(t->DbgQuery->DataSet()->RecordCount(), 1);
                      // The CSV panel opens and closes and changes nothing.
                      t->BtImportar->click();
                      EXPECT_TRUE(t->PnImportarCsv->isVisible());
                      t->ImportarCsvSiga->click();
                      t->ImportarCsvSaida->click();
                      EXPECT_FALSE(t->PnImportarCsv->isVisible());
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarKitPrima("Produção");
  p.executa("delete from grupo");
  p.executa("insert into grupo (descricao) values ('BOLOS'),('PAES')");
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      EXPECT_FALSE(t->BtImportar->isVisible());
                      EXPECT_EQ(t->CbTipoListagem->count(), 2);
                      // Typing a group after a code empties the code; a description keeps the group.
                      t->FtKitPrimaCodigo->setText("K1");
                      t->FtKitPrimaGrupo->setText("BOLOS");
                      EXPECT_EQ(t->FtKitPrimaCodigo->text(), "");
                      t->FtKitPrimaDescricao->setText("CHOC");
                      EXPECT_EQ(t->FtKitPrimaGrupo->text(), "BOLOS");
                      // Entering the group in the filter drops the list of the groups.
                      t->FiltroClick(t);
                      t->FtKitPrimaGrupo->setFocus();
                      ASSERT_NE(F3ComboSql, nullptr);
                      EXPECT_TRUE(F3ComboSql->isVisible());
                      EXPECT_EQ(F3ComboSql->Query.RecordCount(), 2);
                      F3ComboSql->Close();
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarKitPrima("Durudud");
  // Any other module prepares the screen without showing it.
  auto* t = new TTabelasAdmin();
  t->EditarKitPrima("Estoque");
  EXPECT_FALSE(t->isVisible());
  delete t;
  // The stock module's product kits show no picture page.
  auto* k = new TTabelasAdmin();
  k->EditarKit("");
  EXPECT_FALSE(k->Pg->isTabVisible(k->Pg->indexOf(k->PgTreeView)));
  EXPECT_FALSE(k->Pg->isTabVisible(k->Pg->indexOf(k->PgTablet)));
  k->Close();
}

// Two stores with a product 77 each, other goods: the raw-material kits found by
// description, group or sub-group are those whose own product (of the kit's store)
// has it, never the other store's kit of the same code. The store's kit 79 whose
// product is only registered in the other store (the grid reads it as "dados
// incorretos") has no description or group of its own to be found by.
TEST_F(TabDetalheTela, FiltroDoKitPeloProdutoDaPropriaEmpresa) {
  p.executa("insert into estoque (empresa,codigo,descricao,grupo,subgrupo) values "
            "('LOJA','77','BOLO','BOLOS','DOCES'),('FILIAL','77','PAO','PAES','SALGADOS'),"
            "('LOJA','78','PAO','PAES','SALGADOS'),('FILIAL','79','PAO','PAES','SALGADOS')");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values "
            "('LOJA','77','A',1,'LOJA'),('FILIAL','77','B',1,'FILIAL'),('LOJA','78','C',1,'LOJA'),"
            "('LOJA','79','D',1,'LOJA')");
  kvtest::DireitosDoLogado() = {"producaokitprimaincluir"};
  const struct {
    const char* campo;
    const char* texto;
    QStringList kits;
  } casos[] = {
      {"FtKitPrimaDescricao", "BOLO", {"LOJA 77"}},
      {"FtKitPrimaDescricao", "PAO", {"FILIAL 77", "LOJA 78"}},
      {"FtKitPrimaGrupo", "PAES", {"FILIAL 77", "LOJA 78"}},
      {"FtKitPrimaGrupo", "BOLOS", {"LOJA 77"}},
      {"FtKitPrimaSubGrupo", "SALGADOS", {"FILIAL 77", "LOJA 78"}},
      {"FtKitPrimaCodigo", "79", {"LOJA 79"}},
  };
  p.roteiro.janela({naTela([&casos](TTabelasAdmin* t) {
                      for (const auto& c : casos) {
                        t->FiltroClick(t);
                        for (QLineEdit* e : {t->FtKitPrimaCodigo, t->FtKitPrimaDescricao, t->FtKitPrimaGrupo,
                                             t->FtKitPrimaSubGrupo})
                          e->clear();
                        t->PnFiltrar->findChild<QLineEdit*>(QLatin1String(c.campo))->setText(QLatin1String(c.texto));
                        t->SigaFiltrarClick(t);
                        TDataSet* d = t->Grid1->DataSet();
                        QStringList kits;
                        for (d->First(); !d->Eof(); d->Next())
                          kits << d->FieldByName("empresa")->AsString() + u' ' +
                                      d->FieldByName("codigoproduto")->AsString();
                        kits.sort();
                        EXPECT_EQ(kits, c.kits) << c.campo << " " << c.texto;
                      }
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarKitPrima("Produção");
}

TEST_F(TabDetalheTela, ClonaKitPeloPainel) {
  p.executa("insert into estoque (empresa,codigo,descricao,tipoproduto) values ('LOJA','K1','BOLO','Produto'),"
            "('LOJA','K2','TORTA','Produto')");
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
      "('LOJA','K1','A',1.5,'LOJA',2),('LOJA','K1','B',2,'LOJA',3),('LOJA','K1','C',3,'LOJA',4),"
      "('LOJA','K2','Z',9,'LOJA',9)");
  kvtest::DireitosDoLogado() = {"producaokitprimaincluir"};
  p.roteiro.janela({naTela([this](TTabelasAdmin* t) {
                      t->Grid1->DataSet()->Locate("codigoproduto", "K1", loCaseInsensitive);
                      t->BtClonar->click();
                      ASSERT_TRUE(t->PnClonar->isVisible());
                      EXPECT_EQ(t->EdClonarEmpresa->text(), "LOJA");
                      // Without a destination the panel stays open.
                      t->BtSigaClonar->click();
                      EXPECT_EQ(textos().last(), "Ana, defina primeiro o produto destino !!!");
                      EXPECT_TRUE(t->PnClonar->isVisible());
                      t->EdClonarCodigo->setText("K2");
                      p.roteiro.responde("SIM");
                      t->BtSigaClonar->click();
                      EXPECT_FALSE(t->PnClonar->isVisible());
                      EXPECT_EQ(textos().last(), "Ana, clonagem para o produto realizada com sucesso!!!");
                      // A destination no product bears any more (deleted at another
                      // workstation after it was picked) gets nothing.
                      t->BtClonar->click();
                      t->EdClonarCodigo->setText("K3");
                      p.roteiro.responde("SIM");
                      t->BtSigaClonar->click();
                      EXPECT_TRUE(textos().last().contains("o produto [K3] não existe mais no estoque da empresa [LOJA]"))
                          << textos().last().toStdString();
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarKitPrima("Produção");
  EXPECT_EQ(valor("select group_concat(codigo order by codigo) from kitprima where codigoproduto='K2'"), "A,B,C");
  EXPECT_EQ(valor("select count(*) from kitprima where codigoproduto='K1'"), "3");
  EXPECT_EQ(valor("select count(*) from kitprima where codigoproduto='K3'"), "0");
}

// A clone writes new rows: without the table's include right the button is off, and
// the clone's commands called however they are copy nothing over the destination kit.
TEST_F(TabDetalheTela, ClonarPedeODireitoDeIncluir) {
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
      "('LOJA','K1','A',1,'LOJA',2),('LOJA','K2','Z',9,'LOJA',9)");
  kvtest::DireitosDoLogado() = {"producaokitprimaimprimir", "producaokitprimaalterar"};
  p.roteiro.janela({naTela([this](TTabelasAdmin* t) {
                      EXPECT_FALSE(t->BtClonar->isEnabled());
                      t->Grid1->DataSet()->Locate("codigoproduto", "K1", loCaseInsensitive);
                      QTest::mouseClick(t->BtClonar, Qt::LeftButton);
                      EXPECT_FALSE(t->PnClonar->isVisible());
                      t->BtClonarClick(t);
                      EXPECT_FALSE(t->PnClonar->isVisible());
                      t->EdClonarEmpresa->setText("LOJA");
                      t->EdClonarCodigo->setText("K2");
                      t->BtSigaClonarClick(t);
                      EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarKitPrima("Produção");
  EXPECT_EQ(valor("select group_concat(codigo order by codigo) from kitprima where codigoproduto='K2'"), "Z");

  // The data dictionary: its include right turns the clone on.
  criaTabelasForaDaPartida();
  for (const bool inclui : {false, true}) {
    SCOPED_TRACE(inclui ? "com o direito" : "sem o direito");
    kvtest::DireitosDoLogado() = inclui ? QStringList{"tovarinperfilbcstrincluir"} : QStringList{"tovarinperfilbcstralterar"};
    auto* t = new TTabelasAdmin();
    t->EditarPerfilBancoStr("");
    EXPECT_EQ(t->BtClonar->isEnabled(), inclui);
    t->Close();
  }
}

TEST_F(TabDetalheTela, TamanhosDasFigurasPorTabela) {
  struct Caso {
    const char* nome;
    std::function<void(TTabelasAdmin*)> abre;
    const char* tabela;
    const char* arquivo;
    int largura, altura;
    const char* formato;
    bool aceita;
  };
  const std::vector<Caso> casos = {
      {"bitmap 50x49 no fast food", [](TTabelasAdmin* t) { t->EditarImgFastFood(); }, "imgfastfood", "a.bmp", 50, 49,
       "BMP", false},
      {"jpeg 50x49 no fast food", [](TTabelasAdmin* t) { t->EditarImgFastFood(); }, "imgfastfood", "b.jpg", 50, 49,
       "JPG", true},
      {"400x400 no grupo", [](TTabelasAdmin* t) { t->EditarGrupo("M"); }, "grupo", "c.jpg", 400, 400, "JPG", true},
      {"401x10 no grupo", [](TTabelasAdmin* t) { t->EditarGrupo("M"); }, "grupo", "d.jpg", 401, 10, "JPG", false},
  };
  kvtest::DireitosDoLogado() = {"grupoalterar"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"imgfastfood", "grupo"});
    p.executa("insert into imgfastfood (imfast) values (1)");
    p.executa("insert into grupo (descricao) values ('BEBIDAS')");
    const QString coluna = QString::fromLatin1(c.tabela) == "grupo" ? "jpeg" : "imreal";
    const QString arquivo = figura(c.arquivo, c.largura, c.altura, c.formato);
    p.roteiro.respondeDialogo(arquivo);
    p.roteiro.janela({naTela([](TTabelasAdmin* t) { t->AdicionarImagem->click(); }), pressiona("BtSaida")});
    c.abre(new TTabelasAdmin());
    EXPECT_EQ(valor(QStringLiteral("select %1 is not null from %2").arg(coluna, QLatin1String(c.tabela))),
              c.aceita ? "1" : "0");
  }
}

TEST_F(TabDetalheTela, FigurasDoGrupoLimpasPorPaginaEFastFood) {
  limpa({"grupo"});
  p.executa("insert into grupo (descricao,jpeg,imgtablet,imfast) values ('BEBIDAS','x','y',2)");
  figurasDeGrupo();
  kvtest::DireitosDoLogado() = {"grupoalterar"};
  auto* t = new TTabelasAdmin();
  t->EditarGrupo("");
  // The tablet page clears only the tablet picture.
  t->Pg->setCurrentWidget(t->PgTablet);
  t->LimparImagem1->click();
  EXPECT_EQ(valor("select concat(coalesce(jpeg,'-'),coalesce(imgtablet,'-'),imfast) from grupo"), "x-2");
  t->Pg->setCurrentWidget(t->PgImagem);
  t->LimparImagem->click();
  EXPECT_EQ(valor("select concat(coalesce(jpeg,'-'),coalesce(imgtablet,'-'),imfast) from grupo"), "--2");

  // Choosing the picture it has asks nothing; another asks, "NAO" keeps it.
  ASSERT_GT(t->ImagemFast->count(), 3);
  const auto escolhe = [&](int i) {
    try {
      t->ImagemFastSelectItem(t->ImagemFast->item(i));
    } catch (const EAbort&) {
      ADD_FAILURE() << textos().join(" | ").toStdString();
    }
  };
  escolhe(2);
  EXPECT_EQ(valor("select imfast from grupo"), "2");
  const qsizetype perguntas = textos().size();
  p.roteiro.responde("NAO");
  escolhe(3);
  EXPECT_EQ(textos().size(), perguntas + 1);
  EXPECT_EQ(valor("select imfast from grupo"), "2");
  p.roteiro.responde("SIM");
  escolhe(3);
  EXPECT_EQ(valor("select imfast from grupo"), "3");
  EXPECT_EQ(t->Pg->currentWidget(), t->PgTreeView);
  t->BtNewLimpa->click();
  EXPECT_EQ(valor("select imfast from grupo"), "-1");

  // A tablet picture whose extension is Bmp goes through the conversion; an
  // unreadable one leaves the row as it was.
  p.roteiro.respondeDialogo(figura("Tablet.Bmp", 60, 60, "BMP"));
  t->CapturarFoto1->click();
  EXPECT_EQ(valor("select imgtablet is not null from grupo"), "1");
  QFile lixo(pasta.filePath("lixo.jpeg"));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("nada");
  lixo.close();
  p.executa("update grupo set imgtablet=null");
  p.roteiro.respondeDialogo(lixo.fileName());
  t->CapturarFoto1->click();
  EXPECT_EQ(valor("select imgtablet is null from grupo"), "1");
  t->Close();
}

// A group without a fast-food picture may be given the first one, numbered 0:
// its empty number is no picture, not the picture 0 already chosen.
TEST_F(TabDetalheTela, GrupoSemFiguraRecebeAFiguraZero) {
  limpa({"grupo"});
  p.executa("insert into grupo (descricao,imfast) values ('BEBIDAS',null)");
  figurasDeGrupo();
  kvtest::DireitosDoLogado() = {"grupoalterar"};
  auto* t = new TTabelasAdmin();
  t->EditarGrupo("");
  ASSERT_GT(t->ImagemFast->count(), 0);
  const qsizetype antes = textos().size();
  p.roteiro.responde("SIM");
  t->ImagemFastSelectItem(t->ImagemFast->item(0));
  EXPECT_EQ(textos().size(), antes + 1) << "the question is asked";
  EXPECT_EQ(valor("select coalesce(imfast,'vazio') from grupo"), "0");
  EXPECT_EQ(t->ImagemFastAtual->property("figura").toInt(), 0);
  t->Close();
}

TEST_F(TabDetalheTela, ClonaLinhaDoPerfilBancoStr) {
  criaTabelasForaDaPartida();
  limpa({"perfilbancostr"});
  p.executa("insert into perfilbancostr (nome,id_arquivo,pos,tipo,tamanho) values ('CNAB',7,10,'N',8)");
  auto* t = new TTabelasAdmin();
  t->Geral();
  t->Tabela->TabGen.SQL.SetText("select * from perfilbancostr order by recno");
  t->DefineTabela(&t->Tabela->TabGen, &t->Tabela->DsTabGen, "Perfil", "", "", false, "", "perfilbancostr", 0);
  t->BtClonar->setEnabled(true);
  t->BtClonar->click();
  EXPECT_EQ(linhas("select concat(nome,'|',id_arquivo,'|',pos,'|',tipo,'|',tamanho) from perfilbancostr order by "
                   "recno"),
            QStringList({"CNAB|7|10|N|8", "clone|7|10|N|8"}));
  EXPECT_EQ(t->Grid1->DataSet()->FieldByName("nome")->AsString(), "clone");
  t->Close();
}

TEST_F(TabDetalheTela, OrvantaSemRegistroGravadoSoAvisa) {
  limpa({"usuario"});
  auto* t = new TTabelasAdmin();
  t->EditarUsuarios();
  EXPECT_THROW(t->BtOrvantaClick(t), EAbort);
  EXPECT_EQ(textos().last(), "Ana, é necessário gravar o registro com conteúdo para acessar o orvanta !!!");
  t->Close();
}

TEST_F(TabDetalheTela, BloqueioPelaTelaEncerraOProgramaDoUsuarioELiberaComBranco) {
  limpa({"usuario"});
  p.executa("insert into usuario (usuario,data) values ('ANA',now()),('BETO',now())");
  auto* t = new TTabelasAdmin();
  t->EditarUsuarios();
  TDataSet* d = t->Grid1->DataSet();
  d->Locate("usuario", "BETO", loCaseInsensitive);
  t->BtBloqueio->click();
  EXPECT_EQ(valor("select bloqueio from usuario where usuario='BETO'"), "S");

  // BETO's program sees the block at its next minute and ends 50 seconds later.
  {
    kvtest::GuardaLogin login_;
    kvtest::MudaLogin(&TLogin::Apelido, "BETO");
    TKvTempo tempo;
    tempo.TmRelogioTimer(nullptr);
    EXPECT_TRUE(tempo.BloqueioAtualizacao->Enabled());
    EXPECT_EQ(tempo.BloqueioAtualizacao->Interval(), 50000);
    EXPECT_THROW(tempo.BloqueioAtualizacaoTimer(nullptr), kv::EProgramaEncerrado);
  }
  d->Locate("usuario", "BETO", loCaseInsensitive);
  t->BtDesbloqueio->click();
  EXPECT_EQ(valor("select concat('[',bloqueio,']') from usuario where usuario='BETO'"), "[ ]");
  t->Close();
}

TEST_F(TabDetalheTela, GerarNumerosAbreAPaginaDoEnvelope) {
  kvtest::DireitosDoLogado() = {"caixaenvelopegerarnumeracao"};
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      ASSERT_TRUE(t->BtGeraNumero->isVisible());
                      t->BtGeraNumero->click();
                      EXPECT_TRUE(t->PnFiltrar->isVisible());
                      EXPECT_EQ(t->PgFiltro->currentWidget(), t->PgEnvelope);
                      EXPECT_EQ(t->LbFiltro->text(), "Gerar Números");
                      t->SaidaFiltrarClick(t);
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarEnvelope();
}

}  // namespace
}  // namespace kvtest
