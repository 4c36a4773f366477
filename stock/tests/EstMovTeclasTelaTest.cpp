// The movement screen's keys as a clerk presses them: Alt shortcuts only while
// their button may run (Alt+Shift is none), Insert begins a document, Up while
// the new document is typed discards it, F3 on the list without a company
// refuses and returns to the first column, Enter moves from the number to the
// client, "." becomes "," on an amount column and stays in the item number,
// Esc closes a browsing list, F11 in the discount recalculates the margins,
// and the customer chooser's choice lands in the header.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/KvEmpresa.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/DisPlay.h"
#include "common/gui/F3Sql.h"
#include "customers/gui/VidaCliente.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImprime.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/gui/EstMovTeclas.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class TeclasTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    for (const char* t : {"estoque", "empresa"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
    p.executa("insert into estoque (codigo,empresa,descricao,precocusto,precovenda,precorevenda,ativo) values "
              "('A','LOJA','PRODUTO A',4,10,6,'S')");
    InstalaOperacoesMovimento();
    InstalaImpressaoMovimento();
    DefineAcaoMovimento(QStringLiteral("BtGravar"), [this](TEstoqueSaida&) { ++gravacoes; });
    DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                            QString& Escolhida) { Escolhida = QStringLiteral("LOJA"); });
  }
  void TearDown() override {
    for (const char* b : {"BtIncluir", "BtExcluir", "BtGravar", "BtCancelar", "PreviewGeral", "BtImprimir", "BtSigaImprimir",
                          "BtPrint", "BtSaidaImprimir", "Btx1"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineChamaClienteMovimento({});
    DefineEscolheEmpresa({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void coluna(TDBGrid* g, const char* Campo) {
    const QList<TColumn*> v = g->ColunasVisiveis();
    for (int i = 0; i < v.size(); ++i)
      if (v[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) g->SetSelectedIndex(i);
  }
  int gravacoes = 0;
};

TEST_F(TeclasTelaTest, AltPeloEstadoDoBotaoInsertESetaParaCima) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate()");
  TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "vendaimprimir", "vendaalterar", "VendaValor"}));
  tela.Show();
  tela.BtGravar->setEnabled(false);
  teclaEm(tela.DbgVenda, Qt::Key_S, "s", Qt::AltModifier);
  EXPECT_EQ(gravacoes, 0);
  tela.BtGravar->setEnabled(true);
  teclaEm(tela.DbgVenda, Qt::Key_S, "S", Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(gravacoes, 0);
  teclaEm(tela.DbgVenda, Qt::Key_S, "s", Qt::AltModifier);
  EXPECT_EQ(gravacoes, 1);
  // Alt+W opens the print chooser while "Preview Geral" may run.
  ASSERT_TRUE(tela.PreviewGeral->isEnabled());
  teclaEm(tela.DbgVenda, Qt::Key_W, "w", Qt::AltModifier);
  EXPECT_TRUE(tela.PnImprimir->isVisible());
  clica(tela.BtSaidaImprimir);

  // Insert begins a document; Up on the list discards the new row.
  ASSERT_TRUE(tela.BtIncluir->isEnabled());
  teclaEm(tela.DbgVenda, Qt::Key_Insert);
  ASSERT_EQ(tela.Arq->Venda.State(), dsInsert) << p.roteiro.textos().join("|").toStdString();
  teclaEm(tela.DbgVenda, Qt::Key_Up);
  EXPECT_EQ(tela.Arq->Venda.State(), dsBrowse);
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  // An item begun in the item grid is discarded by Up there too.
  tela.DbgVendaDetalhe->setFocus();
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_Insert);
  ASSERT_EQ(tela.Arq->Itens().State(), dsInsert) << p.roteiro.textos().join("|").toStdString();
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_Up);
  EXPECT_EQ(tela.Arq->Itens().State(), dsBrowse);
  // Esc drops it too, and leaves the screen open.
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_Insert);
  ASSERT_EQ(tela.Arq->Itens().State(), dsInsert);
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_Escape, "\x1b");
  EXPECT_EQ(tela.Arq->Itens().State(), dsBrowse);
  EXPECT_TRUE(tela.isVisible());
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// Insert in the item grid of a list without documents begins the document
// (no item would have one to belong to): the header is typed first.
TEST_F(TeclasTelaTest, InsertNosItensSemDocumentoComecaODocumento) {
  TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "vendaalterar", "VendaValor"}));
  tela.Show();
  ASSERT_TRUE(tela.Arq->Venda.IsEmpty());
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_Insert);
  EXPECT_EQ(tela.Arq->Venda.State(), dsInsert);
  EXPECT_NE(tela.Arq->Itens().State(), dsInsert);
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVenda);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  tela.Arq->Venda.Cancel();
}

TEST_F(TeclasTelaTest, F3SemEmpresaEnterPontoDecimalEEsc) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate()");
  item("vendadet", "VN-00000001/a0", "A", 10);
  // The screen frees itself when it closes.
  TEstoqueSaida& tela = *new TEstoqueSaida(sessao({"vendaver"}));
  QPointer<TEstoqueSaida> viva(&tela);
  tela.Show();
  // Enter on the number goes to the client's column.
  tela.DbgVenda->setFocus();
  coluna(tela.DbgVenda, "numero");
  teclaEm(tela.DbgVenda, Qt::Key_Return, "\r");
  EXPECT_EQ(tela.DbgVenda->SelectedField()->FieldName().toLower(), "nomecliente");

  // "." on the quantity is typed as "," and in the item's number stays ".".
  QChar k(u'.');
  tela.DbgVendaDetalhe->setFocus();
  coluna(tela.DbgVendaDetalhe, "qtde");
  AtalhoPress(tela, tela.DbgVendaDetalhe, k);
  EXPECT_EQ(k, QChar(u','));
  for (TColumn* c : tela.DbgVendaDetalhe->ColunasVisiveis())
    if (c->Title.Caption == u"Ítem") {
      tela.DbgVendaDetalhe->SetSelectedIndex(tela.DbgVendaDetalhe->ColunasVisiveis().indexOf(c));
      k = u',';
      AtalhoPress(tela, tela.DbgVendaDetalhe, k);
      EXPECT_EQ(k, QChar(u'.'));
    }
  k = u'.';
  AtalhoPress(tela, tela.DbAcrescimo, k);
  EXPECT_EQ(k, QChar(u','));

  // F11 in the discount total: the items' margins over their cost.
  teclaEm(tela.DbDescontoTotal, Qt::Key_F11);
  EXPECT_EQ(valor("select concat(margemlucro+0e0,'/',margemlucrorevenda+0e0) from estoque"), "150/50");

  // A header without company: F3 refuses and goes back to the first column.
  p.executa("update venda set empresa=''");
  tela.Arq->Venda.Refresh();
  coluna(tela.DbgVenda, "vendedor");
  teclaEm(tela.DbgVenda, Qt::Key_F3);
  EXPECT_EQ(p.roteiro.textos().join(u'|'), "ana defina primeiro a Empresa !!!");
  EXPECT_EQ(tela.DbgVenda->SelectedIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVenda);

  // Esc on the browsing list closes the screen, once the user confirms.
  p.roteiro.responde("SIM");
  teclaEm(tela.DbgVenda, Qt::Key_Escape, "\x1b");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(viva.isNull());
  delete viva.data();
}

// With related units in use the grey "Qt" column shows after the unit; Enter
// after the unit passes over it (and the other grey columns) to the quantity,
// so the quantity typed next is not refused.
TEST_F(TeclasTelaTest, EnterNosItensPulaColunasCinzaAteAQuantidade) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate()");
  item("vendadet", "VN-00000001/a0", "A", 10);
  SessaoMovimento s = sessao({"vendaver", "vendaalterar", "VendaValor"});
  s.Config.UnidadeRelacionada = true;
  {
    TEstoqueSaida tela(s);
    tela.Show();
    TDBGrid* g = tela.DbgVendaDetalhe;
    g->setFocus();
    coluna(g, "qtderelacionada");
    ASSERT_EQ(g->SelectedField()->FieldName().toLower(), "qtderelacionada");
    coluna(g, "unidade");
    teclaEm(g, Qt::Key_Return, "\r");
    EXPECT_EQ(g->SelectedField()->FieldName().toLower(), "qtde");
    // From the quantity on, the next column that takes typing.
    teclaEm(g, Qt::Key_Return, "\r");
    const TField* f = g->SelectedField();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ReadOnly());
    EXPECT_TRUE(f->Origin().isEmpty());
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    EXPECT_EQ(QApplication::activeWindow(), &tela);
  }
}

TEST_F(TeclasTelaTest, ClienteEscolhidoPeloF3EVendedorEmSeguida) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate()");
  QStringList tipos;
  DefineChamaClienteMovimento([&tipos](TEstoqueSaida&, const QString& Tipo) {
    tipos << Tipo;
    return ClienteChamado{QStringLiteral("MARIA"), QStringLiteral("7"), QString(), QStringLiteral("LOJA CENTRO")};
  });
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar"}));
  tela.Show();
  tela.DbgVenda->setFocus();
  coluna(tela.DbgVenda, "nomecliente");
  teclaEm(tela.DbgVenda, Qt::Key_F3);
  EXPECT_EQ(tipos, QStringList{"C"});
  EXPECT_EQ(tela.Arq->Venda.FieldByName("cliente")->AsString(), "MARIA");
  EXPECT_EQ(tela.Arq->Venda.FieldByName("destinatario")->AsString(), "LOJA CENTRO");
  EXPECT_EQ(tela.DbgVenda->SelectedField()->FieldName().toLower(), "vendedor");
  tela.Arq->Venda.Cancel();
}

// A new document: Incluir, one click on the client's cell, F3 where the focus
// is (the cell, or its editor when the click opened one) and the customer
// chosen in the account centre: the header keeps the customer.
TEST_F(TeclasTelaTest, ClienteEscolhidoAposIncluirCliqueNaCelulaEF3FicaNoCabecalho) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (id_cliente,fantasia,nome,ativo,limitecredito,diasbloqueio) values "
            "(7,'MARIA','MARIA','S',0,0)");
  {
    TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "vendaalterar"}));
    tela.Show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    clica(tela.BtIncluir);
    QCoreApplication::processEvents();
    ASSERT_EQ(tela.Arq->Venda.State(), dsInsert) << p.roteiro.textos().join("|").toStdString();
    TDBGrid* g = tela.DbgVenda;
    int col = -1;
    const QList<TColumn*> v = g->ColunasVisiveis();
    for (int i = 0; i < v.size(); ++i)
      if (v[i]->FieldName().compare(QLatin1String("nomecliente"), Qt::CaseInsensitive) == 0) col = i;
    ASSERT_GE(col, 0);
    const QModelIndex i = g->model()->index(g->currentIndex().row(), col);
    g->scrollTo(i);
    const QPoint ponto = g->visualRect(i).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
    QCoreApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    p.roteiro.janela(kv::teste::comoJanela<TVidaCliente>([](TVidaCliente* v) {
      teclaEm(v->DbgCliente, Qt::Key_Return, "\r");  // shows the account
      teclaEm(v->DbgCliente, Qt::Key_Return, "\r");  // chooses
    }));
    QTest::keyClick(foco, Qt::Key_F3);
    // The window system gives the screen back after the chooser: its events run.
    for (int n = 0; n < 20; ++n) {
      QCoreApplication::processEvents();
      QTest::qWait(20);
    }
    EXPECT_EQ(tela.Arq->Venda.FieldByName("cliente")->AsString(), "MARIA")
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(tela.Arq->Venda.FieldByName("id_cliente")->AsString(), "7");
    // One F3, one chooser.
    EXPECT_EQ(p.roteiro.janelas().size(), 1) << p.roteiro.janelas().join(u'|').toStdString();
    tela.Arq->Venda.Cancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The screen's credit check of a sale hands the customer's price list to the
// item rules, refused or not, as it does when the client is typed.
TEST_F(TeclasTelaTest, LimiteDeCreditoTrazATabelaDePrecoDoCliente) {
  p.executa("delete from cliente");
  p.executa("delete from recpag");
  p.executa("insert into cliente (fantasia,nome,preco,limitecredito) values ('JOSE','JOSE','3',0),"
            "('MARIA','MARIA','2',-1)");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate()");
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar"}));
  tela.Show();
  ASSERT_TRUE(tela.Arq->TabelaPrecoCliente.isEmpty());
  EXPECT_TRUE(tela.LimiteCredito(QStringLiteral("JOSE"), QStringLiteral("LOJA"), Currency(10)));
  EXPECT_EQ(tela.Arq->TabelaPrecoCliente, "3");
  EXPECT_FALSE(tela.LimiteCredito(QStringLiteral("MARIA"), QStringLiteral("LOJA"), Currency()));
  EXPECT_EQ(tela.Arq->TabelaPrecoCliente, "2");
  EXPECT_TRUE(p.roteiro.textos().join(u'|').endsWith("este cliente está com limite de negativo, Será necessário "
                                                     "regularizar isso Primeiro !!!"));
  // A name of no register keeps the list in use.
  EXPECT_TRUE(tela.LimiteCredito(QStringLiteral("NINGUEM"), QStringLiteral("LOJA"), Currency(10)));
  EXPECT_EQ(tela.Arq->TabelaPrecoCliente, "2");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// As the program installs it: F3 on the client column opens the customer
// account centre, active, with the header's client searched; the second Enter
// chooses. A sale with a fiscal number refuses before any window.
TEST_F(TeclasTelaTest, F3NoClienteAbreAVidaDoClienteInstalada) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (id_cliente,fantasia,nome,ativo,limitecredito,diasbloqueio) values "
            "(21,'JOSE SILVA','JOSE SILVA','S',0,0)");
  const QString recno = cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate()");
  {
    TEstoqueSaida tela(sessao({"vendaver", "vendaalterar"}));
    tela.Show();
    tela.DbgVenda->setFocus();
    coluna(tela.DbgVenda, "nomecliente");
    p.roteiro.janela(kv::teste::comoJanela<TVidaCliente>([&tela](TVidaCliente* v) {
      EXPECT_EQ(QApplication::activeWindow(), v);
      EXPECT_TRUE(tela.isMinimized());
      teclaEm(v->DbgCliente, Qt::Key_Return, "\r");  // shows the account
      teclaEm(v->DbgCliente, Qt::Key_Return, "\r");  // chooses
    }));
    teclaEm(tela.DbgVenda, Qt::Key_F3);
    EXPECT_EQ(tela.Arq->Venda.FieldByName("cliente")->AsString(), "JOSE SILVA");
    EXPECT_EQ(tela.Arq->Venda.FieldByName("id_cliente")->AsString(), "21");
    EXPECT_FALSE(tela.isMinimized());
    tela.Arq->Venda.Cancel();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  p.executa(QStringLiteral("update venda set nf='123' where recno=") + recno);
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar"}));
  tela.Show();
  ASSERT_EQ(tela.Arq->Venda.FieldByName("nf")->AsString(), "123");
  tela.DbgVenda->setFocus();
  coluna(tela.DbgVenda, "nomecliente");
  teclaEm(tela.DbgVenda, Qt::Key_F3);
  EXPECT_EQ(p.roteiro.textos().join(u'|'),
            "ana não é possível alterar o nome do cliente com documento fiscal associado !!!");
  EXPECT_EQ(tela.Arq->Venda.FieldByName("cliente")->AsString(), "JOSE");
  tela.Arq->Venda.Cancel();
}

// From a new sale's F3: the name typed in the account centre's name box (the
// clerk goes to it first: the list has the keyboard at opening) and
// Enter find the customer; Enter on the row shows the account and Enter again
// chooses it, which lands in the sale.
TEST_F(TeclasTelaTest, F3NumaVendaNovaNomeDigitadoNaVidaEEnterEscolhem) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (id_cliente,fantasia,nome,ativo,limitecredito,diasbloqueio) values "
            "(21,'TARCELO SOUZA','TARCELO SOUZA','S',0,0)");
  TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "vendaalterar"}));
  tela.Show();
  teclaEm(tela.DbgVenda, Qt::Key_Insert);
  ASSERT_EQ(tela.Arq->Venda.State(), dsInsert);
  coluna(tela.DbgVenda, "nomecliente");
  QStringList focos;
  p.roteiro.janela(kv::teste::comoJanela<TVidaCliente>([&focos](TVidaCliente* v) {
    const auto foco = [&focos] {
      QWidget* f = QApplication::focusWidget();
      focos << (f ? f->objectName() : QString());
      return f;
    };
    foco();  // the list, at opening
    v->NomePesquisaCliente->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(foco(), QStringLiteral("TARC"));
    QTest::keyClick(foco(), Qt::Key_Return);  // finds the name: the list takes the keyboard
    QTest::keyClick(foco(), Qt::Key_Return);  // shows the account
    QTest::keyClick(foco(), Qt::Key_Return);  // chooses
  }));
  teclaEm(tela.DbgVenda, Qt::Key_F3);
  EXPECT_EQ(focos, (QStringList{"DbgCliente", "NomePesquisaCliente", "NomePesquisaCliente", "DbgCliente", "DbgCliente"}));
  EXPECT_EQ(tela.Arq->Venda.FieldByName("cliente")->AsString(), "TARCELO SOUZA")
      << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(tela.Arq->Venda.FieldByName("id_cliente")->AsString(), "21");
  tela.Arq->Venda.Cancel();
}

// F4 on the seller of a new sale: the workstation's seller list, the row the
// clerk picks (clicked, or reached with the arrows) and "Aceitar" land in the
// header and in the grid's cell.
// F3 on a consignment return's code lists the consigned sale's items and, as
// after a post, shows the sale's returned value and new total.
TEST_F(TeclasTelaTest, F3NaDevolucaoDeConsignacaoMostraDevolvidoETotal) {
  cabecalho("venda", "VC-00000001/a0", "A", "JOSE", 100, "data=curdate()");
  item("vendadet", "VC-00000001/a0", "A", 10);
  p.executa("update vendadet set qtde=10,total=100,precovenda=10 where numero='VC-00000001/a0'");
  cabecalho("venda", "CD-00000001/a0", "B", "JOSE", 30, "data=curdate(),placa='VC-00000001/a0'");
  item("vendadet", "CD-00000001/a0", "A", 10);
  p.executa("update vendadet set qtde=3,total=30,tipo='B' where numero='CD-00000001/a0'");
  TEstoqueSaida tela(sessao({"vendaver", "DevConsignacaoVer", "vendaalterar"}));
  tela.Show();
  tela.CbTipo->setCurrentText(QStringLiteral("Devolução Venda Consignada"));
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "CD-00000001/a0"));
  tela.QtConsignacaoDevolvida->clear();
  tela.VlConsignacaoTotal->clear();
  tela.DbgVendaDetalhe->setFocus();
  coluna(tela.DbgVendaDetalhe, "codigo");
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_F3);
  EXPECT_EQ(tela.QtConsignacaoDevolvida->text(), QStringLiteral("30,00"));
  EXPECT_EQ(tela.VlConsignacaoTotal->text(), QStringLiteral("70,00"));
  if (tela.Arq->Itens().State() != dsBrowse) tela.Arq->Itens().Cancel();
}

TEST_F(TeclasTelaTest, F4NoVendedorDeUmaVendaNovaEscolheDaLista) {
  p.executa("delete from vendedor");
  p.executa("delete from revenda");
  p.executa("insert into vendedor (id_vendedor,nome) values (1,'ADMIN'),(2,'BRUNO')");
  const auto clicaLinha = [](TF3AjudaSql* j, const char* Nome) {
    j->Query.Locate("nome", QString::fromLatin1(Nome));
    const QModelIndex i = j->DbgF3->currentIndex();
    QTest::mouseClick(j->DbgF3->viewport(), Qt::LeftButton, {}, j->DbgF3->visualRect(i.sibling(i.row(), 0)).center());
  };
  const struct {
    const char* Como;
    std::vector<Acao> Passos;
    const char* Escolhido;
  } casos[] = {
      {"clique", {comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) { clicaLinha(j, "Admin"); })}, "Admin"},
      {"setas", {tecla(Qt::Key_Down)}, "Admin"},
      {"setas", {tecla(Qt::Key_Down), tecla(Qt::Key_Down)}, "Bruno"},
      {"clique e setas", {comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) { clicaLinha(j, "Bruno"); }), tecla(Qt::Key_Up)},
       "Admin"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Como) + " " + c.Escolhido);
    TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "vendaalterar"}));
    tela.Show();
    teclaEm(tela.DbgVenda, Qt::Key_Insert);
    ASSERT_EQ(tela.Arq->Venda.State(), dsInsert) << p.roteiro.textos().join("|").toStdString();
    ASSERT_FALSE(tela.Arq->Venda.FieldByName("empresa")->AsString().isEmpty());
    coluna(tela.DbgVenda, "vendedor");
    const int colunaVendedor = tela.DbgVenda->SelectedIndex();
    QString titulo;
    QStringList listados;
    std::vector<Acao> passos{comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
      titulo = j->windowTitle();
      for (j->Query.First(); !j->Query.Eof(); j->Query.Next()) listados << j->Query.FieldByName("nome")->AsString();
      j->Query.First();
    })};
    passos.insert(passos.end(), c.Passos.begin(), c.Passos.end());
    passos.push_back(comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { clica(j->ImAceitar); }));
    p.roteiro.janela(passos);
    teclaEm(tela.DbgVenda, Qt::Key_F4);
    EXPECT_EQ(titulo, "Tabela de Vendedores");
    EXPECT_EQ(listados, (QStringList{"Admin", "Bruno"}));
    EXPECT_EQ(tela.Arq->Venda.FieldByName("vendedor")->AsString(), c.Escolhido)
        << p.roteiro.textos().join("|").toStdString();
    const QModelIndex atual = tela.DbgVenda->currentIndex();
    EXPECT_EQ(tela.DbgVenda->model()->index(atual.row(), colunaVendedor).data().toString().trimmed(), c.Escolhido);
    EXPECT_EQ(tela.DbgVenda->SelectedIndex(), colunaVendedor + 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), &tela);
    tela.Arq->Venda.Cancel();
  }
}

// A name typed at speed in the client column of a new sale: every key stays in
// the column's cell (the list does not jump to a row whose client starts with
// the letter, which would store the header), nothing is stored until the cell
// is left, and the column then says the client comes from F3. The required
// nature is asked only when the header is stored.
TEST_F(TeclasTelaTest, NomeDigitadoNoClienteFicaNaCelulaSemGravarOCabecalho) {
  cabecalho("venda", "VN-00000001/a0", "1", "TARCELO", 10, "data=curdate()");
  SessaoMovimento s = sessao({"vendaver", "VendaIncluir", "vendaalterar"});
  s.Config.cfopobrigatorio = true;
  TEstoqueSaida tela(s);
  tela.Show();
  teclaEm(tela.DbgVenda, Qt::Key_Insert);
  ASSERT_EQ(tela.Arq->Venda.State(), dsInsert);
  coluna(tela.DbgVenda, "nomecliente");
  const int colunaCliente = tela.DbgVenda->SelectedIndex();
  const int linha = tela.Arq->Venda.ActiveRow();
  for (const QChar c : QStringLiteral("Tarcelo")) {
    QWidget* alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    QTest::keyClick(alvo, c.toLatin1());
  }
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(tela.Arq->Venda.State(), dsInsert);
  EXPECT_EQ(tela.Arq->Venda.ActiveRow(), linha);
  EXPECT_EQ(tela.DbgVenda->SelectedIndex(), colunaCliente);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(tela.DbgVenda->isAncestorOf(editor));
  EXPECT_EQ(editor->text(), "Tarcelo");
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  // Leaving the cell hands the text to the column, which takes the client only from F3.
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana use F3, F4 para alterar esse campo !!!"});
  EXPECT_EQ(tela.Arq->Venda.State(), dsInsert);
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  // Storing the header asks for the nature.
  GravarClick(tela);
  EXPECT_TRUE(p.roteiro.textos().join(u'|').contains("a natureza não pode ficar em branco"))
      << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  if (tela.Arq->Venda.State() != dsBrowse) tela.Arq->Venda.Cancel();
}

// F3 on the company of a new header: once the chooser closes the movement
// screen is the active window again, so the refusal of the nature (required
// and blank) when the header is stored opens centred over it, as every
// message does, and not where an idle window of the program stands.
TEST_F(TeclasTelaTest, RecusaDaNaturezaAposF3NaEmpresaCentradaNaTela) {
  SessaoMovimento s = sessao({"vendaver", "VendaIncluir", "vendaalterar"});
  s.Config.cfopobrigatorio = true;
  TEstoqueSaida tela(s);
  tela.Show();
  teclaEm(tela.DbgVenda, Qt::Key_Insert);
  ASSERT_EQ(tela.Arq->Venda.State(), dsInsert);
  coluna(tela.DbgVenda, "empresa");
  // The group's two companies: the real chooser asks which.
  const QStringList visiveis = Variaveis->EmpresaVisivel;
  Variaveis->EmpresaVisivel = QStringList{"FILIAL", "LOJA"};
  InstalaEscolheEmpresa();
  InstalaTelasDeMensagem();
  QString texto;
  QPoint centroMensagem;
  {
    RoteiroDialogos r(true);
    r.janela({foca("CbNovaEmpresa"), tecla(Qt::Key_Up), tecla(Qt::Key_Return)});
    teclaEm(tela.DbgVenda, Qt::Key_F3);
    EXPECT_EQ(tela.Arq->Venda.FieldByName("empresa")->AsString(), "FILIAL");
    EXPECT_EQ(QApplication::activeWindow(), &tela);
    // The clerk's next step stores the header, without touching the window first.
    r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) {
      texto = d->Lb->text();
      centroMensagem = d->frameGeometry().center();
      d->BtOk->click();
    }));
    GravarClick(tela);
    EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
  }
  kv::defineApresentadorMensagem({});
  kv::defineApresentadorAviso({});
  kv::defineApresentadorAlerta({});
  kv::defineApresentadorDialogo({});
  kv::defineManipuladorErro({});
  Variaveis->EmpresaVisivel = visiveis;
  EXPECT_TRUE(texto.contains("a natureza não pode ficar em branco")) << texto.toStdString();
  const QPoint centroTela = tela.frameGeometry().center();
  EXPECT_LE((centroMensagem - centroTela).manhattanLength(), 2)
      << centroMensagem.x() << "," << centroMensagem.y() << " / " << centroTela.x() << "," << centroTela.y();
  if (tela.Arq->Venda.State() != dsBrowse) tela.Arq->Venda.Cancel();
}

}  // namespace
}  // namespace kvtest
