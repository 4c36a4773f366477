// The registers reached from the movement screen, as a clerk reaches them: the
// product register on the item in focus (filtered to its code and company, its
// filter panel whole) or whole from the list, the suppliers, the potential
// customers in place of the screen; a double click on the list's nature and on a sale item's description
// running their F3 lookups; and the state pictures of electronic documents'
// note numbers in the list.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "common/gui/F3Sql.h"
#include "customers/gui/CadFornecedor.h"
#include "db/CriadorTabelas.h"
#include "customers/gui/MktCliPot.h"
#include "customers/gui/VidaCliente.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "products/gui/EstCad.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/gui/EstMovRegistros.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Fixture for the register tests. Every test starts from the same three products, two companies
// and one nature, with the screen's actions installed. Those actions are set through free
// functions and not on a screen, so TearDown has to empty them again or they would reach the next
// test.
class RegistrosTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    // Emptied first, so the rows a test counts are just those inserted here or by the test itself.
    // An empty danfe also lets a note stand without an electronic document.
    for (const char* t : {"estoque", "empresa", "danfe", "natureza"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1),('FILIAL',2)");
    // Product A exists in both companies, so a filter on the code alone would list two rows. Only
    // code and company together give the single A/LOJA.
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,ativo,unidade) values "
              "('A','LOJA','PRODUTO A',10,30,'S','UN'),('A','FILIAL','PRODUTO A',5,30,'S','UN'),"
              "('B','LOJA','PRODUTO B',10,20,'S','UN')");
    p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
    const QString empresas = p.amb.bancoTmp() + u'.' + NomeTabelaMaquina(QStringLiteral("tempempresav"));
    p.amb.executa(QStringLiteral("delete from ") + empresas);
    p.amb.executa(QStringLiteral("insert into %1 (descricao) values ('LOJA'),('FILIAL')").arg(empresas));
    InstalaOperacoesMovimento();
    InstalaRegistrosMovimento();
  }
  void TearDown() override {
    // An empty function under the button's name takes the place of the installed action. A button
    // that a test or an installer newly defines needs its name in this list too.
    for (const char* b : {"BtIncluir", "BtExcluir", "BtGravar", "BtCancelar", "BtMenuEstoque", "BtMenuCliente",
                          "BtClientePotencial", "BtFornecedor"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    // The double-click test installs a lambda that holds a reference to a local list. It must not
    // stay installed once that test's body has ended.
    DefineListaProdutosMovimento({});
    DefineChamaClienteMovimento({});
    // Screens declared as locals are already gone when TearDown runs. What may remain are windows
    // opened without waiting, such as the supplier register that the first test leaves visible.
    for (TForm* f : Screen->ListaForms())
      if (qobject_cast<TCadastroFornecedor*>(f) || qobject_cast<TEstoqueSaida*>(f)) f->Free();
    // No event loop runs between tests, so deferred deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Finds the visible column by field name, ignoring case, and makes it the selected one. The
  // index returned is therefore on the grid's current row, and the selection stays moved. Without
  // such a column the index is invalid, which callers must check.
  static QModelIndex celula(TDBGrid* g, const char* Campo) {
    const QList<TColumn*> v = g->ColunasVisiveis();
    for (int i = 0; i < v.size(); ++i)
      if (v[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) {
        g->SetSelectedIndex(i);
        return g->currentIndex();
      }
    return {};
  }
  // The assertion leaves only this helper, not the calling test, so the caller's own checks must
  // still show that the double click had an effect.
  static void duploClique(TDBGrid* g, const char* Campo) {
    const QModelIndex i = celula(g, Campo);
    ASSERT_TRUE(i.isValid()) << Campo;
    g->setFocus();
    // The grid is a scroll area: its mouse events belong to the viewport, and visualRect gives
    // viewport coordinates.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
  }
  // Reads the register's rows as code/company pairs, such as A/LOJA. It moves the register's own
  // cursor and leaves it past the last row.
  static QStringList produtos(TEstoqueCadastro* r) {
    QStringList l;
    TDataSet& e = r->Arquivos->Estoque;
    for (e.First(); !e.Eof(); e.Next())
      l << e.FieldByName("codigo")->AsString() + u'/' + e.FieldByName("empresa")->AsString();
    return l;
  }
};

TEST_F(RegistrosTelaTest, CadastroDeProdutosFornecedoresEClientePotencial) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 30, "data=curdate()");
  item("vendadet", "VN-00000001/a0", "A", 30);
  // The supplier register asks the program's own rights.
  GuardaGlobal direitos{kvtest::DireitosDoLogado(), QStringList{QStringLiteral("fornecedorver")}};
  TEstoqueSaida tela(sessao({"vendaver", "vendaretroativo", "EstVerEstoque", "FornecedorVer", "orcamentover"}));
  tela.Show();
  tela.activateWindow();
  ASSERT_TRUE(tela.BtMenuEstoque->isEnabled());
  // From the item grid: the register waits, filtered to the item's code and company.
  tela.DbgVendaDetalhe->setFocus();
  // Filled inside the window's handler and compared after the click. If the register does not open
  // they stay empty and the comparisons fail.
  QStringList listados, marcadas;
  // The handler is queued before the click because the register is modal: the click returns only
  // after the handler has closed the window.
  p.roteiro.janela({comoJanela<TEstoqueCadastro>([&](TEstoqueCadastro* r) {
    EXPECT_EQ(QApplication::activeModalWidget(), r);
    EXPECT_EQ(r->CodigoFiltro->text(), "A");
    // The filter panel shows whole over the register, as its own button shows it.
    EXPECT_TRUE(r->PnFiltro->isVisible());
    EXPECT_GE(r->PnFiltro->width(), r->PnFiltro->sizeHint().width());
    EXPECT_GE(r->PnFiltro->height(), r->PnFiltro->sizeHint().height());
    EXPECT_TRUE(r->rect().contains(r->PnFiltro->geometry()));
    // Gathers each ticked company instead of looking for LOJA alone, so an extra tick on FILIAL
    // would also fail.
    for (int i = 0; i < r->CbEmpresaEstoque->count(); ++i)
      if (r->CbEmpresaEstoque->item(i)->checkState() == Qt::Checked) marcadas << r->CbEmpresaEstoque->item(i)->text();
    listados = produtos(r);
    r->Close();
  })});
  clica(tela.BtMenuEstoque);
  EXPECT_EQ(marcadas, QStringList{"LOJA"});
  EXPECT_EQ(listados, QStringList{"A/LOJA"});
  // From the list: the whole register.
  tela.DbgVenda->setFocus();
  // The same button now runs with the focus in the document list, which is what changes its result
  // from one row to three: A/LOJA, A/FILIAL and B/LOJA.
  p.roteiro.janela({comoJanela<TEstoqueCadastro>([&](TEstoqueCadastro* r) {
    listados = produtos(r);
    r->Close();
  })});
  clica(tela.BtMenuEstoque);
  EXPECT_EQ(listados.size(), 3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  // The suppliers open over the screen, not positioned.
  ASSERT_TRUE(tela.BtFornecedor->isEnabled());
  // No handler is queued here: this window does not hold the click, so it is still open afterwards
  // and is looked up among the program's forms.
  clica(tela.BtFornecedor);
  TCadastroFornecedor* fornecedores = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroFornecedor*>(f)) fornecedores = c;
  ASSERT_NE(fornecedores, nullptr) << p.roteiro.textos().join('|').toStdString();
  EXPECT_TRUE(fornecedores->isVisible());
  fornecedores->activateWindow();
  EXPECT_EQ(QApplication::activeWindow(), fornecedores);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The account centre on the header's customer, over the screen, which is the
// active window again once it closes.
TEST_F(RegistrosTelaTest, VidaDoClientePeloBotao) {
  p.executa("insert into cliente (fantasia,nome) values ('JOSE','JOSE DA SILVA')");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 30, "data=curdate()");
  TEstoqueSaida tela(sessao({"vendaver", "vendaretroativo"}));
  tela.Show();
  tela.activateWindow();
  ASSERT_TRUE(tela.BtMenuCliente->isEnabled());
  QString titulo, listado;
  p.roteiro.janela({comoJanela<TVidaCliente>([&](TVidaCliente* v) {
    EXPECT_EQ(QApplication::activeModalWidget(), v);
    titulo = v->windowTitle();
    listado = v->NomePesquisaCliente->text();
    v->Close();
  })});
  clica(tela.BtMenuCliente);
  EXPECT_EQ(titulo.trimmed(), "Vida do Cliente com a Empresa") << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(listado, "JOSE");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

TEST_F(RegistrosTelaTest, ClientePotencialNoLugarDaTela) {
  p.executa("insert into clipot (fantasia,nome) values ('MARIA','MARIA')");
  cabecalho("os", "OR-00000001/a0", "3", "MARIA", 30, "data=curdate()");
  PresetsMovimento pr;
  pr.Documento = QStringLiteral("OR-00000001/a0");
  pr.Tipos = QStringList{QStringLiteral("Orçamento")};
  pr.Modelo = QStringLiteral("Orçamento");
  bool escondida = false, semStandBy = false;
  QString listado;
  // The two handlers nest. This one runs in the modal movement screen, and its click does not
  // return until the next handler has closed the potential customer's register. Only then must the
  // screen be visible and modal again, and closing it lets the opening call return.
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
    ASSERT_TRUE(t->BtClientePotencial->isVisible() && t->BtClientePotencial->isEnabled());
    clica(t->BtClientePotencial);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), t);
    t->Close();
  })});
  p.roteiro.janela({comoJanela<TClientePotencial>([&](TClientePotencial* r) {
                      EXPECT_EQ(QApplication::activeModalWidget(), r);
                      // The opening call creates the movement screen, so the test has no variable
                      // for it and finds it among the forms.
                      for (TForm* f : Screen->ListaForms())
                        if (auto* m = qobject_cast<TEstoqueSaida*>(f)) escondida = !m->isVisible();
                      semStandBy = !r->BtStandBy->isEnabled() && !r->BtAgendaVisita->isEnabled();
                      listado = r->CliPot.FieldByName("fantasia")->AsString();
                      r->Close();
                    })});
  // The cast to a const reference allows the address to be taken. Even a temporary lives until the
  // end of this full expression, so the pointer holds for the whole modal run.
  AbreMovimentoEstoqueModal(pr, nullptr, &static_cast<const SessaoMovimento&>(sessao({"orcamentover"})));
  EXPECT_TRUE(escondida);
  EXPECT_TRUE(semStandBy);
  EXPECT_EQ(listado, "MARIA");
}

TEST_F(RegistrosTelaTest, DuploCliqueAbreAConsultaDaColuna) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 30, "data=curdate()");
  item("vendadet", "VN-00000001/a0", "A", 30);
  QStringList pedidos;
  // Stands in for the product search: it records company and condition, as in LOJA|condition, and
  // answers with two codes only. The description PRODUTO B expected later must therefore come from
  // the product's row.
  DefineListaProdutosMovimento([&](TEstoqueSaida&, const QString& Empresa, const QString& Condicao) {
    pedidos << Empresa + u'|' + Condicao;
    return ProdutoDaLista{QStringLiteral("B"), QStringLiteral("789B")};
  });
  TEstoqueSaida tela(sessao({"vendaver", "vendaretroativo", "VendaIncluir", "vendaalterar", "EstVerProdutos"}));
  tela.Show();
  tela.activateWindow();
  // The nature of the list: its lookup.
  QString titulo;
  p.roteiro.janela({comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
    titulo = j->windowTitle();
    j->Close();
  })});
  duploClique(tela.DbgVenda, "natureza");
  EXPECT_EQ(titulo, "Natureza da Operação");
  // Drops any edit the lookup began on the header before the items are tried.
  tela.Arq->Venda.Cancel();
  // A sale item's description: the product search, its product in a new item.
  duploClique(tela.DbgVendaDetalhe, "descricao");
  ASSERT_EQ(pedidos, QStringList{"LOJA|tipoproduto<>'Consumo'"}) << p.roteiro.textos().join('|').toStdString();
  TZQuery& itens = tela.Arq->Itens();
  EXPECT_EQ(itens.State(), dsInsert);
  EXPECT_EQ(itens.FieldByName("codigo")->AsString(), "B");
  EXPECT_EQ(itens.FieldByName("codigofornecedor")->AsString(), "789B");
  EXPECT_EQ(itens.FieldByName("descricao")->AsString(), "PRODUTO B");
  EXPECT_EQ(tela.DbgVendaDetalhe->SelectedField()->FieldName().toLower(), "qtde");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  // Back to browsing, the state the next step needs. There the search runs a second time, but its
  // answer is not used and item A remains the only row.
  itens.Cancel();
  // The product search from its button while the items are browsed adds nothing.
  ASSERT_TRUE(tela.VerProdutos->isEnabled());
  clica(tela.VerProdutos);
  EXPECT_EQ(pedidos.size(), 2);
  EXPECT_EQ(itens.State(), dsBrowse);
  EXPECT_EQ(itens.RecordCount(), 1);
}

TEST_F(RegistrosTelaTest, FiguraDoEstadoDaNotaEletronica) {
  const struct {
    const char* Numero;
    const char* Nf;
    const char* Autorizacao;  // the danfe row's (none: no row)
    const char* Cor;          // the picture's colour (none: the cell's own white)
  } casos[] = {{"VN-00000001/a0", "11", "Autorizado", "#008000"},
               {"VN-00000002/a0", "12", "Cancelada", "#ff0000"},
               {"VN-00000003/a0", "13", "Pendente Autorizacao", "#ffb000"},
               {"VN-00000004/a0", "14", nullptr, "#ffffff"}};
  for (const auto& c : casos) {
    // The header of the first case carries note 11 while its danfe row holds 00011, so the picture
    // must be found although the two texts differ.
    cabecalho("venda", c.Numero, "1", "JOSE", 10, QStringLiteral("data=curdate(),tiponota='E',nf='%1'").arg(c.Nf));
    if (c.Autorizacao)
      p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values "
                               "('LOJA','%1','000%2','3524%2','%3')")
                    .arg(c.Numero, c.Nf, c.Autorizacao));
  }
  TEstoqueSaida tela(sessao({"vendaver", "vendaretroativo"}));
  tela.Show();
  tela.activateWindow();
  TDBGrid* g = tela.DbgVenda;
  const QModelIndex nf = celula(g, "nf");
  ASSERT_TRUE(nf.isValid());
  // celula has just made a cell of the note column current, so the focus leaves the list before
  // its pixels are read.
  tela.DbgVendaDetalhe->setFocus();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    int linha = -1;
    // The row is found by the document's number in whichever column shows it, so the test depends
    // on neither the list's order nor its column layout.
    for (int r = 0; r < g->model()->rowCount(); ++r)
      for (int k = 0; k < g->model()->columnCount(); ++k)
        if (g->model()->index(r, k).data().toString().trimmed() == QLatin1String(c.Numero)) linha = r;
    ASSERT_GE(linha, 0);
    // A row out of view has no pixels to read. Scrolling may shift the others, so the image and
    // the cell's rectangle are both taken afresh for each case.
    g->scrollTo(nf.sibling(linha, nf.column()));
    const QImage imagem = g->viewport()->grab().toImage();
    const QRect r = g->visualRect(nf.sibling(linha, nf.column()));
    // Seven pixels in from the cell's corner lies within the picture, or on the plain cell when
    // there is none. The colour's name comes in lower case, as the table must write it.
    EXPECT_EQ(imagem.pixelColor(r.left() + 7, r.top() + 7).name(), c.Cor);
    EXPECT_EQ(g->model()->index(linha, nf.column()).data().toString().trimmed(), c.Nf);
  }
}

}  // namespace
}  // namespace kvtest
