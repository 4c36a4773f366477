// The product register's keyboard, colours, ordering, recount, price formulas
// and filter panel, driven with keys and the mouse through the window system
// against the test server.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <tuple>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/gui/F3Sql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "products/EstCadTeclas.h"
#include "products/gui/GrLancamentoSerial.h"
#include "products/tests/ItensProdutoTeste.h"
#include "products/tests/EstCadTelaTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace kvtest {
namespace {

class EstCadFerramentas : public EstCadTela {
protected:
  // The register opened on a screen of 1366x768, shown and active.
  TEstoqueCadastro* abre() {
    TEstoqueCadastro* t = abreTela();
    telaCheia(t);
    t->activateWindow();
    QCoreApplication::processEvents();
    return t;
  }
  static QString focado() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  static int coluna(TDBGrid* g, const char* Campo) {
    const QList<TColumn*> colunas = g->ColunasVisiveis();
    for (int i = 0; i < colunas.size(); ++i)
      if (colunas[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  static void alt(char Tecla) { teclaPeloTeclado(static_cast<Qt::Key>(Tecla), Qt::AltModifier); }
  int linhasListadas(TEstoqueCadastro* t) const { return t->Arquivos->Estoque.RecordCount(); }
  GuardaGlobal formula{FormulaCalculo}, formulaPro{FormulaCalculoPro}, formulaProRev{FormulaCalculoProRev};
  // A cost typed and not yet saved is stored with the prices a custom formula makes
  // of it, by "Fórmula Person." or by the sale price's caption, and by a recount:
  // the list read again after them does not drop it.
  enum class AcaoComCusto { Formula, Rotulo, Recontagem };
  void custoDigitadoFicaGravado(AcaoComCusto Acao) {
    produtos({"LOJA:001|precocusto=10,precovenda=1,precorevenda=1"});
    FormulaCalculo = "V=C*1.5;R=C*1.3";
    TEstoqueCadastro* t = abre();
    mostra(t, Acao == AcaoComCusto::Formula ? t->PgCalcularPreco : t->PgComplemento);
    t->BtAlterarClick(t);
    t->Arquivos->Estoque.FieldByName("precocusto")->SetAsFloat(20);
    t->MemoFormula->setPlainText(FormulaCalculo);
    QWidget* controle = Acao == AcaoComCusto::Formula ? static_cast<QWidget*>(t->FormulaPersonalizada)
                        : Acao == AcaoComCusto::Rotulo ? static_cast<QWidget*>(t->LbVenda)
                                                       : static_cast<QWidget*>(t->BtContarProduto);
    clicaPelaTela(controle);
    EXPECT_EQ(valor("select concat_ws('|',precocusto,precovenda,precorevenda) from estoque where codigo='001'"),
              Acao == AcaoComCusto::Formula  ? "20.0000|30.0000|26.0000"
              : Acao == AcaoComCusto::Rotulo ? "20.0000|30.0000|1.0000"
                                             : "20.0000|1.0000|1.0000");
    EXPECT_EQ(t->Arquivos->Estoque.State(), dsBrowse);
    EXPECT_EQ(campoTela(t, "precocusto"), "20");
  }
};

TEST_F(EstCadFerramentas, PontoViraVirgulaNosPrecosEFicaNosTextos) {
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abre();
  mostra(t, t->PgComplemento);
  // The numeric keypad's decimal key; the main keyboard's point always stays a point.
  struct Caso {
    const char* nome;
    QLineEdit* campo;
    bool colunaMinimo;
    QString esperado;
    bool tecladoNumerico = true;
  };
  const Caso casos[] = {
      {"preço de venda", t->PrecoVenda, false, "12,5"},
      {"margem", t->MargemLucro, false, "12,5"},
      {"texto", t->DbObservacao, false, "12.5"},
      {"texto com a lista no mínimo", t->DbObservacao, true, "12,5"},
      {"preço pelo ponto do teclado", t->PrecoVenda, false, "12.5", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    t->BtAlterarClick(t);
    t->DbgEstoque->SetSelectedIndex(coluna(t->DbgEstoque, c.colunaMinimo ? "minimo" : "codigo"));
    clicaPelaTela(c.campo);
    ASSERT_EQ(QApplication::focusWidget(), c.campo);
    c.campo->selectAll();
    if (c.tecladoNumerico) digitaNoTecladoNumerico("12.5");
    else digitaPeloTeclado("12.5");
    EXPECT_EQ(c.campo->text(), c.esperado);
    EXPECT_EQ(QApplication::activeWindow(), t);
    t->Arquivos->Estoque.Cancel();
  }
}

TEST_F(EstCadFerramentas, EnterAndaNasColunasAteDuasAntesDoFimEVaiParaOTipo) {
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abre();
  TDBGrid* g = t->DbgEstoque;
  const int colunas = static_cast<int>(g->ColunasVisiveis().size());
  ASSERT_GT(colunas, 4);
  g->setFocus();
  g->SetSelectedIndex(colunas - 4);
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(g->SelectedIndex(), colunas - 3);
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(g->SelectedIndex(), colunas - 2);
  EXPECT_EQ(t->PaginaAtual(), "PgComplemento");
  mostra(t, t->PgFiscal);
  g->setFocus();
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(t->PaginaAtual(), "PgComplemento");
  EXPECT_EQ(focado(), "CbTipo");
  // In a field, Enter moves to the next one.
  clicaPelaTela(t->PrecoCompra);
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_NE(focado(), "PrecoCompra");
  EXPECT_EQ(QApplication::activeWindow(), t);
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
}

TEST_F(EstCadFerramentas, ListaDeCodigosAbreSobOCampoEEscolhe) {
  produtos({"LOJA:001"});
  p.executa("delete from grupo");
  p.executa("insert into grupo (descricao) values ('BEBIDAS'),('DOCES')");
  TEstoqueCadastro* t = abre();
  mostra(t, t->PgComplemento);
  t->BtAlterarClick(t);
  clicaPelaTela(t->DbGrupo);
  ASSERT_TRUE(F3ComboSql);
  ASSERT_TRUE(F3ComboSql->isVisible());
  EXPECT_EQ(F3ComboSql->geometry().topLeft(), t->DbGrupo->mapToGlobal(QPoint(0, t->DbGrupo->height())));
  EXPECT_GE(F3ComboSql->width(), t->DbGrupo->width());
  EXPECT_EQ(F3ComboSql->Query.RecordCount(), 2);
  EXPECT_EQ(QApplication::activeWindow(), F3ComboSql);
  digitaPeloTeclado("DOC");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(campoTela(t, "grupo"), "DOCES");
  // The subgroup that follows drops its own list; Esc goes back to the product list.
  ASSERT_TRUE(F3ComboSql);
  EXPECT_EQ(F3ComboSql->geometry().topLeft(), t->DbSubGrupo->mapToGlobal(QPoint(0, t->DbSubGrupo->height())));
  teclaPeloTeclado(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(F3ComboSql && F3ComboSql->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), t);
  EXPECT_TRUE(t->DbgEstoque->hasFocus() || t->DbgEstoque->isAncestorOf(QApplication::focusWidget()))
      << focado().toStdString();
  // The unit keeps the keyboard on entry; F3 drops its list under it.
  clicaPelaTela(t->DbUnidade);
  EXPECT_EQ(focado(), "DbUnidade");
  EXPECT_FALSE(F3ComboSql && F3ComboSql->isVisible());
  teclaPeloTeclado(Qt::Key_F3);
  ASSERT_TRUE(F3ComboSql && F3ComboSql->isVisible());
  EXPECT_EQ(F3ComboSql->geometry().topLeft(), t->DbUnidade->mapToGlobal(QPoint(0, t->DbUnidade->height())));
  teclaPeloTeclado(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QApplication::activeWindow(), t);
  t->Arquivos->Estoque.Cancel();
}

TEST_F(EstCadFerramentas, CtrlNaoMoveNemApagaLinha) {
  produtos({"LOJA:001", "LOJA:002", "LOJA:003"});
  TEstoqueCadastro* t = abre();
  TZQuery& estoque = t->Arquivos->Estoque;
  ASSERT_TRUE(estoque.Locate("codigo", "002"));
  clicaNaCelula(t->DbgEstoque, celulaDe(t->DbgEstoque, "codigo"));
  ASSERT_EQ(campoTela(t, "codigo"), "002");
  for (const Qt::Key k : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Down,
                          Qt::Key_Delete, Qt::Key_Insert}) {
    SCOPED_TRACE(k);
    teclaPeloTeclado(k, Qt::ControlModifier);
    EXPECT_EQ(campoTela(t, "codigo"), "002");
    EXPECT_EQ(estoque.State(), dsBrowse);
    EXPECT_EQ(estoque.RecordCount(), 3);
  }
  EXPECT_EQ(valor("select count(*) from estoque"), "3");
  EXPECT_EQ(QApplication::activeWindow(), t);
}

// The help button opens the "how to use" topic as F1 does (here its page is not
// installed, which the user is told by name).
TEST_F(EstCadFerramentas, AjudaPeloBotaoComoF1) {
  TEstoqueCadastro* t = abre();
  ASSERT_TRUE(t->MouseHelp->isEnabled());
  p.roteiro.responde("OK");
  kvtest::clica(t->MouseHelp);
  p.roteiro.responde("OK");
  teclaPeloTeclado(Qt::Key_F1);
  ASSERT_EQ(p.roteiro.textos().size(), 2) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].contains("help_kelvor_operacional")) << p.roteiro.textos()[0].toStdString();
  EXPECT_EQ(p.roteiro.textos()[0], p.roteiro.textos()[1]);
}

TEST_F(EstCadFerramentas, AltFSEPMudamComOPainelDeFiltro) {
  produtos({"LOJA:001", "LOJA:AB2", "LOJA:003|ativo='N'"});
  TEstoqueCadastro* t = abre();
  t->DbgEstoque->setFocus();
  ASSERT_EQ(linhasListadas(t), 3);
  // Hidden: Alt+P would print the listing, which is not available here.
  alt('P');
  EXPECT_FALSE(t->PnFiltro->isVisible());
  EXPECT_EQ(linhasListadas(t), 3);
  // Hidden: Alt+F opens the panel on the code.
  alt('F');
  ASSERT_TRUE(t->PnFiltro->isVisible());
  EXPECT_EQ(focado(), "CodigoFiltro");
  EXPECT_EQ(linhasListadas(t), 3);
  // Shown: Alt+F applies and keeps the panel; only the active ones.
  alt('F');
  EXPECT_TRUE(t->PnFiltro->isVisible());
  EXPECT_EQ(linhasListadas(t), 2);
  EXPECT_EQ(t->CondicaoFiltro(), " where Ativo='S'");
  EXPECT_EQ(t->BtFiltro->toolTip(), "Filtro ativo");
  // Shown: Alt+P filters as well.
  digitaPeloTeclado("0");
  alt('P');
  EXPECT_TRUE(t->PnFiltro->isVisible());
  EXPECT_EQ(linhasListadas(t), 1);
  // Shown: Alt+L clears the fields; Alt+S applies and closes.
  alt('L');
  EXPECT_TRUE(t->CodigoFiltro->text().isEmpty());
  clicaPelaTela(t->CodigoFiltro);
  digitaPeloTeclado("ab");
  EXPECT_EQ(t->CodigoFiltro->text(), "AB");  // typed in upper case
  alt('S');
  EXPECT_FALSE(t->PnFiltro->isVisible());
  EXPECT_EQ(linhasListadas(t), 1);
  EXPECT_EQ(campoTela(t, "codigo"), "AB2");
  EXPECT_EQ(t->windowTitle(), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  1 Itens");
  // Hidden: Alt+S saves the product.
  t->BtAlterarClick(t);
  t->Arquivos->Estoque.FieldByName("descricao")->SetText("CAFE");
  t->DbgEstoque->setFocus();
  alt('S');
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select descricao from estoque where codigo='AB2'"), "CAFE");
  EXPECT_EQ(QApplication::activeWindow(), t);
}

TEST_F(EstCadFerramentas, TituloOrdenaTodosSemFiltro) {
  for (int i = 1; i <= 105; ++i)
    produtos({QStringLiteral("LOJA:%1|descricao='P%2'").arg(i, 5, 10, QChar(u'0')).arg(200 - i).toUtf8().constData()});
  TEstoqueCadastro* t = abre();
  ASSERT_EQ(linhasListadas(t), 100);
  TDBGrid* g = t->DbgEstoque;
  const int c = coluna(g, "descricao");
  ASSERT_GE(c, 0);
  QHeaderView* titulos = g->horizontalHeader();
  g->scrollTo(g->model()->index(0, c));
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(titulos->sectionViewportPosition(c) + 5, titulos->height() / 2));
  EXPECT_EQ(linhasListadas(t), 105);
  t->Arquivos->Estoque.First();
  EXPECT_EQ(campoTela(t, "descricao"), "P100");  // "P100" < "P199" < "P95"
  EXPECT_EQ(t->ColunaOrdem.toLower(), "descricao");
  EXPECT_EQ(t->windowTitle(), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  105 Itens");
}

TEST_F(EstCadFerramentas, CoresDaListaPintadas) {
  // Stripes by the row as listed, not by the products' own numbers (10 and 41).
  produtos({"LOJA:001|recno=10", "LOJA:002|tipoproduto='Serviço',ativo='N'", "LOJA:003|saldo=-2,minimo=5",
            "LOJA:004|recno=41"});
  TEstoqueCadastro* t = abre();
  TDBGrid* g = t->DbgEstoque;
  clicaPelaTela(t->PrecoCompra);  // the list without the focus
  QCoreApplication::processEvents();
  const QImage tela = g->viewport()->grab().toImage();
  const auto corEm = [&](const char* codigo, const char* campo) {
    t->Arquivos->Estoque.First();
    int linha = 0;
    while (campoTela(t, "codigo") != QLatin1String(codigo)) {
      t->Arquivos->Estoque.Next();
      ++linha;
    }
    const QRect r = g->visualRect(g->model()->index(linha, coluna(g, campo)));
    return tela.pixelColor(r.left() + 1, r.top() + 1);
  };
  EXPECT_EQ(corEm("001", "descricao"), QColor(Qt::white));
  EXPECT_EQ(corEm("004", "descricao"), QColor(223, 239, 255));
  EXPECT_EQ(corEm("002", "descricao"), QColor(255, 255, 128));  // inactive over service
  EXPECT_EQ(corEm("003", "saldo"), QColor(255, 0, 0));           // negative below its minimum
}

TEST_F(EstCadFerramentas, RecontarRecontaOProdutoEOReservado) {
  // A balance of 99 that no movement explains, and a reservation of 3 still open
  // (a reservation takes its quantity from the balance).
  produtos({"LOJA:001|saldo=99,reservado=7"});
  p.executa("insert into venda (empresa,numero,data,pedidofim,tipo) values ('LOJA','RV-1',curdate(),curdate(),'H')");
  p.executa("insert into vendadet (empresa,numero,codigo,unidade,qtde,tipo,data) values "
            "('LOJA','RV-1','001','UN',3,'H',curdate())");
  // A scratch table of reserved quantities left from an earlier rebuild is no
  // source: the reservations themselves are.
  p.executa("drop table if exists saldoreserva");
  p.executa("create table saldoreserva (codigo varchar(11),empresa varchar(15),qtde double)");
  p.executa("insert into saldoreserva values ('001','LOJA',5)");
  TEstoqueCadastro* t = abre();
  ASSERT_TRUE(t->BtContarProduto->isEnabled());
  p.roteiro.responde("OK");
  clicaPelaTela(t->BtContarProduto);
  const QString saldo = valor("select saldo from estoque where codigo='001'");
  EXPECT_NE(saldo, "99.0000");
  EXPECT_EQ(valor("select reservado from estoque where codigo='001'"), "3.0000");
  EXPECT_EQ(campoTela(t, "saldo").toDouble(), saldo.toDouble());
  EXPECT_EQ(QApplication::activeWindow(), t);
  // The user is told the balance before and after; a second recount finds it right.
  p.roteiro.responde("OK");
  clicaPelaTela(t->BtContarProduto);
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, a contagem do produto foi concluída o novo saldo do produto é -3 o saldo anterior era [99].",
                         "Ana, a contagem do produto estava correta não houve alteração no saldo."}));
}

TEST_F(EstCadFerramentas, SerieListaOsSeriaisEmMaosDoProdutoEmFoco) {
  produtos({"LOJA:001", "LOJA:002", "FILIAL:002"});
  p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','002','S2','CP-7'),"
            "('LOJA','002','S1','CP-3'),('LOJA','001','S9','CP-1'),('FILIAL','002','S5','CP-2')");
  TEstoqueCadastro* t = abre();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo;empresa", QVariantList{"002", "LOJA"}));
  p.roteiro.janela({kv::teste::comoJanela<TEstoqueSerial>([](TEstoqueSerial* j) {
                      esperaAtiva(j);
                      EXPECT_EQ(j->windowTitle(), "Produtos associados = 2");
                      ASSERT_EQ(j->DbgSerie->rowCount(), 2);
                      EXPECT_EQ(j->DbgSerie->item(0, 0)->text(), "S1");
                      EXPECT_EQ(j->DbgSerie->item(0, 1)->text(), "CP-3");
                      EXPECT_EQ(j->DbgSerie->item(1, 0)->text(), "S2");
                    }),
                    kv::teste::tecla(Qt::Key_Escape)});
  ASSERT_TRUE(t->BtSerie->isEnabled());
  clicaPelaTela(t->BtSerie);
  // The user's click on the register gives it the keyboard back.
  t->activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), t);
  EXPECT_EQ(focado(), "DbgEstoque");
  EXPECT_EQ(campoTela(t, "codigo"), "002");
}

TEST_F(EstCadFerramentas, SituacaoTributariaDaEmpresaPeloRotulo) {
  produtos({"LOJA:001|tributaria='000'"});
  p.executa("delete from tributo");
  p.executa("insert into tributo (codigo,empresa,descricao) values ('060','LOJA','Substituição'),"
            "('040',NULL,'Isenta'),('041','','Não tributada'),('090','FILIAL','Outras')");
  TEstoqueCadastro* t = abre();
  const auto escolhe = [this](const char* busca) {
    p.roteiro.janela({kv::teste::comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                        esperaAtiva(j);
                        EXPECT_EQ(j->windowTitle(), "Situação tributária - LOJA");
                        // The company's situations and those of no company.
                        EXPECT_EQ(j->Query.RecordCount(), 3);
                      }),
                      kv::teste::digita(busca), kv::teste::tecla(Qt::Key_Return)});
  };
  struct Caso {
    QLabel* rotulo;
    const char* busca;
    const char* campo;
    const char* esperado;
    QWidget* foco;
  };
  // The search of the lookup keeps to the company's situations: "06" finds
  // 060 alone, not the situations of no company listed before it.
  const Caso casos[] = {{t->LbCodigoTributario, "06", "tributaria", "060", t->DbClassificacao},
                        {t->LbTributariaConsumidor, "041", "tributariaconsumidor", "041", t->DbTributariaConsumidor}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    mostra(t, c.rotulo == t->LbCodigoTributario ? t->PgFiscal : t->PgNfce);
    escolhe(c.busca);
    // The product goes into edit: the register asks first.
    if (t->Arquivos->Estoque.State() == dsBrowse) p.roteiro.responde("SIM");
    clicaPelaTela(c.rotulo);
    EXPECT_EQ(campoTela(t, c.campo), c.esperado);
    t->activateWindow();  // the user's click on the register, once the lookup closed
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c.foco);
  }
  t->Arquivos->Estoque.Cancel();
}

// A CSOSN is typed as the user reads it, without the origin the table keeps
// before it: the lookup finds the code of origin 0 as the sale does, below a
// code of those three digits (origin 3, CST 00), which Enter still takes as it
// did; other searches stay as they were.
TEST_F(EstCadFerramentas, SituacaoTributariaDigitadaSemAOrigem) {
  produtos({"LOJA:001|tributaria='000'"});
  p.executa("delete from tributo");
  p.executa("insert into tributo (codigo,empresa,descricao) values ('0102','LOJA','SN sem crédito'),"
            "('0300','LOJA','SN imune'),('300','LOJA','Tributada'),('1102','LOJA','SN importada'),"
            "('060','LOJA','Substituição')");
  TEstoqueCadastro* t = abre();
  const struct {
    const char* busca;
    QStringList achados;
    const char* gravado;
  } casos[] = {{"102", {"0102"}, "0102"},
               {"300", {"300", "0300"}, "300"},
               {"0102", {"0102"}, "0102"},
               {"06", {"060"}, "060"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.busca);
    mostra(t, t->PgFiscal);
    QStringList achados;
    p.roteiro.janela({kv::teste::comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { esperaAtiva(j); }),
                      kv::teste::digita(c.busca),
                      kv::teste::comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                        for (j->Query.First(); !j->Query.Eof(); j->Query.Next())
                          achados << j->Query.FieldByName("codigo")->AsString();
                      }),
                      kv::teste::tecla(Qt::Key_Return)});
    if (t->Arquivos->Estoque.State() == dsBrowse) p.roteiro.responde("SIM");
    clicaPelaTela(t->LbCodigoTributario);
    EXPECT_EQ(achados, c.achados);
    EXPECT_EQ(campoTela(t, "tributaria"), c.gravado);
    t->Arquivos->Estoque.Cancel();
    t->activateWindow();
    QCoreApplication::processEvents();
  }
}

// The lookup opens with the product's code in its box and the grid's cursor on
// that code's row, the row Enter takes: a CSOSN kept without its origin
// ("102") stands on the row of origin 0 ("0102"), never on the list's first.
// A code just typed in the field, the caption clicked straight after (the
// field still has the focus), is the code the lookup opens on, and Esc keeps it.
TEST_F(EstCadFerramentas, ConsultaAbreComOCursorNaLinhaDoCodigoDaCaixa) {
  produtos({"LOJA:001|tributaria='000'"});
  p.executa("delete from tributo");
  p.executa("insert into tributo (codigo,empresa,descricao) values ('000','LOJA','Tributada integralmente'),"
            "('0101','LOJA','SN com crédito'),('0102','LOJA','SN sem crédito'),('0300','LOJA','SN imune'),"
            "('060','LOJA','Substituição'),('300','LOJA','Tributada')");
  const struct {
    const char* guardado;
    const char* linha;
    bool digitado = false;
  } casos[] = {{"102", "0102"},       {"0102", "0102"},       {"060", "060"}, {"300", "300"},
               {"0300", "0300"},      {"102", "0102", true}, {"060", "060", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.guardado) + (c.digitado ? " digitado" : ""));
    p.executa(QStringLiteral("update estoque set tributaria='%1'")
                  .arg(c.digitado ? QStringLiteral("000") : QLatin1String(c.guardado)));
    TEstoqueCadastro* t = abre();
    mostra(t, t->PgFiscal);
    if (c.digitado) {
      p.roteiro.responde("SIM");  // the register asks before the product goes into edit
      clicaPelaTela(t->DbCodigoTributario);
      t->DbCodigoTributario->selectAll();
      digitaPeloTeclado(QLatin1String(c.guardado));
      ASSERT_EQ(t->DbCodigoTributario->text(), QLatin1String(c.guardado));
    }
    QString caixa, atual, naGrade;
    p.roteiro.janela({kv::teste::comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                        esperaAtiva(j);
                        caixa = j->EditF2->text();
                        atual = j->Query.FieldByName("codigo")->AsString();
                        const QModelIndex i = j->DbgF3->currentIndex();
                        naGrade = i.isValid() ? i.sibling(i.row(), 0).data().toString() : QString();
                      }),
                      kv::teste::tecla(Qt::Key_Escape)});
    if (t->Arquivos->Estoque.State() == dsBrowse) p.roteiro.responde("SIM");
    clicaPelaTela(t->LbCodigoTributario);
    EXPECT_EQ(caixa, QLatin1String(c.guardado));
    EXPECT_EQ(atual, QLatin1String(c.linha));
    EXPECT_EQ(naGrade, QLatin1String(c.linha));
    if (c.digitado) EXPECT_EQ(campoTela(t, "tributaria"), QLatin1String(c.guardado));
    t->Arquivos->Estoque.Cancel();
    t->Close();
    QCoreApplication::processEvents();
  }
}

TEST_F(EstCadFerramentas, CapturarImpostoCopiaOsPercentuaisDaConfiguracao) {
  produtos({"LOJA:001|fmpes=9,suframa=7"});
  p.executa("delete from configsped");
  p.executa("insert into configsped (Per_fmpes,Per_suframa,Per_uea) values (2.5,0,1)");
  TEstoqueCadastro* t = abre();
  mostra(t, t->PgImposto);
  EXPECT_EQ(t->BtCapturarImposto->toolTip(), "Capturar impostos da configuração");
  p.roteiro.responde("SIM");  // the product goes into edit
  clicaPelaTela(t->BtCapturarImposto);
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsEdit);
  for (const auto& [campo, esperado] : {std::pair{"fmpes", 2.5}, {"suframa", 0.0}, {"uea", 1.0}})
    EXPECT_DOUBLE_EQ(t->Arquivos->Estoque.FieldByName(campo)->AsFloat(), esperado) << campo;
  EXPECT_EQ(QApplication::activeWindow(), t);
  t->Arquivos->Estoque.Cancel();
}

TEST_F(EstCadFerramentas, PainelDeFiltroArrastadoPeloTitulo) {
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abre();
  t->DbgEstoque->setFocus();
  alt('F');
  ASSERT_TRUE(t->PnFiltro->isVisible());
  const QPoint antes = t->PnFiltro->pos();
  QWindow* janela = t->windowHandle();
  const QPoint pega = janela->mapFromGlobal(t->LbFiltro->mapToGlobal(t->LbFiltro->rect().center()));
  QTest::mousePress(janela, Qt::LeftButton, Qt::NoModifier, pega);
  QTest::mouseMove(janela, pega + QPoint(-40, 30));
  QTest::mouseRelease(janela, Qt::LeftButton, Qt::NoModifier, pega + QPoint(-40, 30));
  EXPECT_EQ(t->PnFiltro->pos(), antes + QPoint(-40, 30));
  // Let go, the panel stays where it was dropped.
  QTest::mouseMove(janela, pega + QPoint(10, 10));
  EXPECT_EQ(t->PnFiltro->pos(), antes + QPoint(-40, 30));
  EXPECT_TRUE(t->PnFiltro->isVisible());
}

TEST_F(EstCadFerramentas, CalcularUmPeloBotao) {
  produtos({"LOJA:001|precocusto=100,custofrete=10,ipi=5,creditoicms=12,margemlucro=30"});
  TEstoqueCadastro* t = abre();
  t->DbgEstoque->setFocus();
  alt('6');
  EXPECT_EQ(t->PaginaAtual(), "PgCalcularPreco");
  clicaPelaTela(t->CalcularPreco1);
  EXPECT_EQ(valor("select concat(precovenda,'|',precorevenda) from estoque where codigo='001'"), "133.1200|102.4000");
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
  EXPECT_EQ(QApplication::activeWindow(), t);
}

// Every button that computes and writes a stored product's prices, and the F3
// lookup that edits it, need the right to alter the product, as its edit does:
// without it each is refused and the prices the till charges stay.
TEST_F(EstCadFerramentas, CalculosDePrecoSoComODireitoDeAlterar) {
  DireitosDoLogado().removeAll(QStringLiteral("estalterarestoque"));
  DireitosDoLogado() << QStringLiteral("estoqueababrisvelver");
  FormulaCalculo = "V=C*1.5;R=C*1.3";
  produtos({"LOJA:001|precocusto=100,custofrete=10,ipi=5,creditoicms=12,margemlucro=30,precovenda=7,"
            "precorevenda=6"});
  TEstoqueCadastro* t = abre();
  ASSERT_FALSE(t->BtAlterar->isEnabled());
  t->MemoFormula->setPlainText(FormulaCalculo);
  const std::pair<const char*, QWidget*> botoes[] = {{"CalcularPreco1", t->PgCalcularPreco},
                                                     {"CalcularPreco2", t->PgCalcularPreco},
                                                     {"LbVenda", t->PgComplemento},
                                                     {"FormulaPersonalizada", t->PgCalcularPreco},
                                                     {"BtLimparImagem", t->PgBrisvel}};
  for (const auto& [botao, pagina] : botoes) {
    SCOPED_TRACE(botao);
    mostra(t, pagina);
    const qsizetype antes = textos().size();
    auto* controle = t->findChild<QWidget*>(QLatin1String(botao));
    ASSERT_NE(controle, nullptr);
    clicaPelaTela(controle);
    EXPECT_EQ(valor("select concat(precovenda,'|',precorevenda) from estoque where codigo='001'"), "7.0000|6.0000");
    ASSERT_GT(textos().size(), antes);
    EXPECT_EQ(textos().last(), "Ana você não tem direito a alterar esse arquivo !!!");
    EXPECT_EQ(t->Arquivos->Estoque.State(), dsBrowse);
    if (t->Arquivos->Estoque.State() != dsBrowse) t->Arquivos->Estoque.Cancel();
  }
  // F3 on the list's company edits the product without the question: never
  // without the right, or the product left in edit takes a price typed next.
  const qsizetype antes = textos().size();
  t->DbgEstoque->setFocus();
  t->DbgEstoque->SetSelectedIndex(coluna(t->DbgEstoque, "empresa"));
  teclaPeloTeclado(Qt::Key_F3);
  ASSERT_GT(textos().size(), antes);
  EXPECT_EQ(textos().last(), "Ana você não tem direito a alterar esse arquivo !!!");
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsBrowse);
}

TEST_F(EstCadFerramentas, FormulaPersonalizadaTestaGravaEEscreveOsPrecos) {
  produtos({"LOJA:001|precocusto=10,precovenda=1,precorevenda=1"});
  FormulaCalculo.clear();
  TEstoqueCadastro* t = abre();
  t->DbgEstoque->setFocus();
  alt('9');
  EXPECT_EQ(focado(), "MemoFormula");
  // An empty main formula writes nothing.
  mostra(t, t->PgCalcularPreco);
  clicaPelaTela(t->FormulaPersonalizada);
  EXPECT_EQ(textos().value(0), "Ana, você não definiu a fórmula personalizada impossível calcular !!!");
  EXPECT_EQ(valor("select precovenda from estoque where codigo='001'"), "1.0000");
  // Typed, tested (and saved) and applied.
  mostra(t, t->PgFormula);
  clicaPelaTela(t->MemoFormula);
  QTest::keyClicks(t->MemoFormula, "v = c*1.5 ; r = c*1.3");
  clicaPelaTela(t->TestarFormula);
  EXPECT_EQ(t->ResultadoVenda->text(), "15,00");
  EXPECT_EQ(t->ResultadoRevenda->text(), "13,00");
  EXPECT_EQ(t->Transformado->toPlainText(), "V=10.00*1.5;R=10.00*1.3");
  EXPECT_EQ(valor("select FormulaCalculo from configgeral"), "V=C*1.5;R=C*1.3");
  EXPECT_EQ(FormulaCalculo, "V=C*1.5;R=C*1.3");
  EXPECT_EQ(valor("select concat(precovenda,'|',precorevenda) from estoque where codigo='001'"), "1.0000|1.0000");
  mostra(t, t->PgCalcularPreco);
  clicaPelaTela(t->FormulaPersonalizada);
  EXPECT_EQ(valor("select concat(precovenda,'|',precorevenda) from estoque where codigo='001'"), "15.0000|13.0000");
  EXPECT_EQ(campoTela(t, "codigo"), "001");
  EXPECT_EQ(QApplication::activeWindow(), t);
}

// The custom formula's prices go in together: a promotion price past the
// column is refused by the server with the sale and resale prices it came with,
// never a product left with half its new prices.
TEST_F(EstCadFerramentas, FormulaPersonalizadaRecusadaNaoGravaMetadeDosPrecos) {
  produtos({"LOJA:001|precocusto=10,precovenda=1,precorevenda=1,precopromocao=1"});
  FormulaCalculo.clear();
  TEstoqueCadastro* t = abre();
  mostra(t, t->PgFormula);
  t->MemoFormula->setPlainText("V=C*1.5;R=C*1.3");
  t->MemoFormulaPro->setPlainText("X=C*100000000000000");
  mostra(t, t->PgCalcularPreco);
  clicaPelaTela(t->FormulaPersonalizada);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_TRUE(textos().last().startsWith("(ExecutaSql) ")) << textos().join(" | ").toStdString();
  EXPECT_EQ(valor("select concat_ws('|',precovenda,precorevenda,precopromocao) from estoque where codigo='001'"),
            "1.0000|1.0000|1.0000");
}

// The sale price made by the caption of a formula past the column is refused
// by the server as "Fórmula Person." tells it: the message shown, the price
// left, where the refusal escaped the click unhandled.
TEST_F(EstCadFerramentas, PrecoPeloRotuloRecusadoEAvisado) {
  produtos({"LOJA:001|precocusto=10,precovenda=1,precorevenda=1"});
  FormulaCalculo = "V=C*100000000000000";
  TEstoqueCadastro* t = abre();
  mostra(t, t->PgComplemento);
  clicaPelaTela(t->LbVenda);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_TRUE(textos().last().startsWith("(ExecutaSql) ")) << textos().join(" | ").toStdString();
  EXPECT_EQ(valor("select precovenda from estoque where codigo='001'"), "1.0000");
  EXPECT_EQ(campoTela(t, "codigo"), "001");
}

// The prices a formula makes for a product "12" deleted after this register
// read it, by "Fórmula Person." and by the sale price's caption: nothing is
// written and the user is told, where the click ended in silence as if the
// prices were stored.
TEST_F(EstCadFerramentas, PrecosDaFormulaDeProdutoExcluidoEmOutraEstacaoSaoAvisados) {
  DuasEstacoes e(p.amb);
  produtos({"LOJA:001|precocusto=10,precovenda=1,precorevenda=1", "LOJA:002|precocusto=10,precovenda=1,precorevenda=1"});
  FormulaCalculo = "V=C*1.5;R=C*1.3";
  TEstoqueCadastro* t = abre();
  t->MemoFormula->setPlainText(FormulaCalculo);
  const std::pair<const char*, QWidget*> casos[] = {{"001", t->FormulaPersonalizada}, {"002", t->LbVenda}};
  for (const auto& [codigo, controle] : casos) {
    SCOPED_TRACE(codigo);
    ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", codigo));
    mostra(t, controle == t->LbVenda ? t->PgComplemento : t->PgCalcularPreco);
    e.B.executa(QStringLiteral("delete from estoque where codigo='%1'").arg(codigo));
    const qsizetype antes = textos().size();
    clicaPelaTela(controle);
    ASSERT_GT(textos().size(), antes);
    EXPECT_EQ(textos().last(),
              "Ana, este produto foi excluído em outra estação: os preços da fórmula não foram gravados !!!");
  }
}

// A cost typed and not yet saved is stored with the prices the formula makes
// of it: the list read again after the prices does not drop it.
TEST_F(EstCadFerramentas, FormulaPersonalizadaGravaOCustoDigitadoComOsPrecos) {
  custoDigitadoFicaGravado(AcaoComCusto::Formula);
}

TEST_F(EstCadFerramentas, PrecoPeloRotuloGravaOCustoDigitado) { custoDigitadoFicaGravado(AcaoComCusto::Rotulo); }

TEST_F(EstCadFerramentas, RecontagemGravaOCustoDigitado) { custoDigitadoFicaGravado(AcaoComCusto::Recontagem); }

// The formulas saved at two workstations: "12" stored the product formula after
// this register read them; saving the main formula here keeps it, and shows it.
// A formula both changed keeps this user's, with the notice.
TEST_F(EstCadFerramentas, FormulasGravadasEmDuasEstacoes) {
  DuasEstacoes e(p.amb);
  p.executa("update configgeral set FormulaCalculo='V=C*2',FormulaCalculoPro='',FormulaCalculoProRev=''");
  FormulaCalculo = "V=C*2";
  FormulaCalculoPro.clear();
  FormulaCalculoProRev.clear();
  TEstoqueCadastro* t = abre();
  mostra(t, t->PgFormula);
  e.B.executa("update configgeral set FormulaCalculoPro='V=C*3',FormulaCalculoProRev='V=C*4'");
  clicaPelaTela(t->MemoFormula);
  t->MemoFormula->selectAll();
  QTest::keyClicks(t->MemoFormula, "v = c*1.5");
  clicaPelaTela(t->MemoFormulaProRev);
  QTest::keyClicks(t->MemoFormulaProRev, "v = c*5");
  clicaPelaTela(t->GravarFormula);
  EXPECT_EQ(valor("select concat_ws('|',FormulaCalculo,FormulaCalculoPro,FormulaCalculoProRev) from configgeral"),
            "V=C*1.5|V=C*3|V=C*5");
  EXPECT_EQ(t->MemoFormulaPro->toPlainText(), "V=C*3");
  EXPECT_EQ(FormulaCalculoPro, "V=C*3");
  EXPECT_EQ(textos(), QStringList{"Ana, outra estação alterou as fórmulas de cálculo de preço enquanto você o editava; "
                                  "ficou gravado o que você digitou:\r\ncampo [FormulaCalculoProRev]: era [], a "
                                  "outra estação gravou [V=C*4], ficou [V=C*5]\r\nConfira o registro !!!"});
}

TEST_F(EstCadFerramentas, CustoMedioRecalculadoPeloRotulo) {
  produtos({"LOJA:001|customedio=1"});
  for (const auto& [numero, data, preco] : {std::tuple{"CP-1", "2026-01-10", 4}, std::tuple{"CP-2", "2026-01-12", 7}}) {
    p.executa(QStringLiteral("insert into venda (numero,empresa,maquina,tipo,data) values ('%1','LOJA','a0','2','%2')")
                  .arg(numero, data));
    p.executa(QStringLiteral("insert into vendadet (numero,empresa,maquina,tipo,data,codigo,qtde,precovenda,total) "
                             "values ('%1','LOJA','a0','2','%2','001',10,%3,%4)")
                  .arg(numero, data)
                  .arg(preco)
                  .arg(preco * 10));
  }
  TEstoqueCadastro* t = abre();
  mostra(t, t->PgComplemento);
  clicaPelaTela(t->LbCustoMedio);
  // 10 at 4, then 10 more at 7.
  EXPECT_EQ(valor("select customedio from estoque where codigo='001'"), "5.5000");
  ASSERT_EQ(textos().size(), 1);
  EXPECT_DOUBLE_EQ(t->Arquivos->Estoque.FieldByName("customedio")->AsFloat(), 5.5);  // the list read again
  EXPECT_EQ(textos()[0], "Ana, resultado do cálculo [" + campoTela(t, "CUSTOMEDIO") + "] !!!");
  EXPECT_EQ(focado(), "CustoMedio");
}

// Leaving the average cost posts the product and goes back to the list; the
// promotion's captions open the calendar for their dates; the description of
// the tax situation looks it up on entry and Delete there clears it; a right
// click opens the control's topic of the operational help; keys and mouse moves
// keep the idle film away.
TEST_F(EstCadFerramentas, CamposQueGravamLimpamEAbremCalendario) {
  produtos({"LOJA:001|tributaria='060'"});
  p.executa("delete from tributo");
  p.executa("insert into tributo (codigo,empresa,descricao) values ('060','LOJA','Substituição')");
  int ocioso = 0;
  kv::defineReinicioOcioso([&] { ++ocioso; });
  TEstoqueCadastro* t = abre();
  TZQuery& estoque = t->Arquivos->Estoque;
  mostra(t, t->PgComplemento);
  t->CustoMedio->setFocus();
  p.roteiro.responde("SIM");  // the product goes into edit
  estoque.Edit();
  estoque.FieldByName("customedio")->SetAsFloat(3.25);
  t->PrecoVenda->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select customedio from estoque where codigo='001'"), "3.2500");
  EXPECT_EQ(focado(), "DbgEstoque");

  mostra(t, t->PgCalcularPreco);
  p.roteiro.responde("SIM");
  p.roteiro.janela({kv::teste::comoJanela<TCalendario>([](TCalendario* c) {
    c->CalendarioData->setSelectedDate(QDate(2027, 3, 15));
    clica(c->BtOk);
  })});
  clicaPelaTela(t->LbPromocaoInicio);
  EXPECT_TRUE(estoque.FieldByName("promocaoinicio")->AsString().startsWith("15/03/2027"));
  estoque.Cancel();

  mostra(t, t->PgFiscal);
  p.roteiro.responde("SIM");
  p.roteiro.janela({kv::teste::comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->windowTitle(), "Situação tributária - LOJA");
                    }),
                    kv::teste::tecla(Qt::Key_Escape)});
  t->activateWindow();
  QCoreApplication::processEvents();
  t->DbTributoDescricao->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(p.roteiro.passosRestantes(), 0);
  EXPECT_EQ(estoque.State(), dsEdit);
  QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(t->DbTributoDescricao, &apaga);
  EXPECT_TRUE(estoque.FieldByName("tributaria")->AsString().isEmpty());
  estoque.Cancel();

  // A right click on a control: its topic in the operational help.
  InstalaMenuAjuda();
  kv::DefineTag(t->PrecoVenda, 57);
  QTest::mouseClick(t->PrecoVenda, Qt::RightButton);
  kv::DefineGanchoAjuda({});
  CursoMenu()->hide();
  EXPECT_EQ(AjudaEmFoco().Hint, "help_kelvor_operacional.chm");
  EXPECT_EQ(AjudaEmFoco().Tag, 57);
  EXPECT_EQ(Variaveis->HelpTotal.Hint, "help_kelvor_operacional");

  // The mouse moved over a field as the window system delivers it.
  ocioso = 0;
  QWindow* janela = t->window()->windowHandle();
  ASSERT_NE(janela, nullptr);
  QTest::mouseMove(janela, janela->mapFromGlobal(t->PrecoVenda->mapToGlobal(QPoint(2, 2))));
  QCoreApplication::processEvents();
  EXPECT_GT(ocioso, 0);
  kv::defineReinicioOcioso({});
}

TEST_F(EstCadFerramentas, FiltroPeloPainel) {
  produtos({"LOJA:001|descricao='D''AGUA'", "LOJA:002|fornecedor='A'", "LOJA:003|fornecedor='B'",
            "LOJA:004|fornecedor='C'", "LOJA:005|fornecedor='D'", "FILIAL:006"});
  p.executa("insert into estoquereferencia (id_estoque,codigobarra) select recno,'789' from estoque where codigo='002'");
  TEstoqueCadastro* t = abre();
  t->DbgEstoque->setFocus();
  alt('F');
  ASSERT_TRUE(t->PnFiltro->isVisible());
  // A quote filters by the quote.
  clicaPelaTela(t->DescricaoFiltro);
  digitaPeloTeclado("d'agua");
  alt('F');
  EXPECT_EQ(linhasListadas(t), 1);
  EXPECT_EQ(campoTela(t, "codigo"), "001");
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
  // Three suppliers added with Enter.
  alt('L');
  clicaPelaTela(t->FornecedorFiltro);
  for (const char* f : {"A", "B", "C"}) {
    digitaPeloTeclado(f);
    teclaPeloTeclado(Qt::Key_Return);
  }
  EXPECT_EQ(t->FornecedorMemo->toPlainText(), "A\nB\nC");
  EXPECT_EQ(focado(), "FornecedorFiltro");
  alt('F');
  EXPECT_EQ(linhasListadas(t), 3);
  EXPECT_EQ(t->ResumoFiltro, " (Fornecedor=Varios)");
  // Every company ticked adds nothing; one unticked leaves the other's products.
  alt('L');
  alt('F');
  EXPECT_EQ(linhasListadas(t), 6);
  for (int i = 0; i < t->CbEmpresaEstoque->count(); ++i)
    if (t->CbEmpresaEstoque->item(i)->text() == "FILIAL") t->CbEmpresaEstoque->item(i)->setCheckState(Qt::Unchecked);
  alt('F');
  EXPECT_EQ(linhasListadas(t), 5);
  // A reference code ignores the other fields.
  clicaPelaTela(t->EdCodigoReferencia);
  digitaPeloTeclado("789");
  clicaPelaTela(t->DescricaoFiltro);
  digitaPeloTeclado("XYZ");
  alt('S');
  EXPECT_FALSE(t->PnFiltro->isVisible());
  EXPECT_EQ(linhasListadas(t), 1);
  EXPECT_EQ(campoTela(t, "codigo"), "002");
  EXPECT_EQ(QApplication::activeWindow(), t);
}

// The last purchase dates typed with a two-digit year ("01/12/26" in the field
// of four) filter from and to that day, where leaving the field refused them as
// incorrect; a blank inside the day is still refused.
TEST_F(EstCadFerramentas, FiltroPelaUltimaCompraDeAnoCurto) {
  produtos({"LOJA:001|validade='2026-12-01'", "LOJA:002|validade='2026-11-20'", "LOJA:003|validade='2026-12-15'"});
  TEstoqueCadastro* t = abre();
  t->DbgEstoque->setFocus();
  alt('F');
  ASSERT_TRUE(t->PnFiltro->isVisible());
  const auto digita = [&](TMaskEdit* Campo, const QString& Dia, const QString& Resto) {
    clicaPelaTela(Campo);
    Campo->clear();
    Campo->setCursorPosition(0);
    digitaPeloTeclado(Dia);
    Campo->setCursorPosition(3);
    digitaPeloTeclado(Resto);
  };
  digita(t->InicioCompraFiltro, "01", "1226");
  digita(t->FimCompraFiltro, "10", "1226");
  EXPECT_EQ(t->InicioCompraFiltro->displayText(), "01/12/26__");
  clicaPelaTela(t->DescricaoFiltro);
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
  alt('F');
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
  EXPECT_EQ(linhasListadas(t), 1);
  EXPECT_EQ(campoTela(t, "codigo"), "001");
  alt('F');
  ASSERT_TRUE(t->PnFiltro->isVisible());
  p.roteiro.responde("OK");
  digita(t->InicioCompraFiltro, "1", "122026");
  EXPECT_EQ(t->InicioCompraFiltro->displayText(), "1_/12/2026");
  clicaPelaTela(t->DescricaoFiltro);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_TRUE(textos().last().endsWith(" a Data está Incorreta, por favor Verifique.")) << textos().last().toStdString();
}

// The update date-times are read as the purchase dates: typed with a two-digit
// year ("01/12/26__ 10:00") they filter from that minute, where leaving the field
// refused them as incorrect and the filter as invalid; the day's first place
// left blank is that day; a blank inside the day is still refused.
TEST_F(EstCadFerramentas, FiltroPelaAtualizacaoDeAnoCurto) {
  produtos({"LOJA:001|atualizadodatahora='2026-12-01 10:30:00'", "LOJA:002|atualizadodatahora='2026-12-01 09:59:00'",
            "LOJA:003|atualizadodatahora='2026-11-30 23:00:00'"});
  TEstoqueCadastro* t = abre();
  const struct {
    int Cursor;           // where the day is typed in the emptied field
    const char* Digitos;  // the day, then from the month on
    const char* Hora;     // typed in the time's places
    const char* Mostra;
    int Linhas;  // listed from the bound, 0 when it is refused
  } casos[] = {
      {0, "01|1226", "1000", "01/12/26__ 10:00", 1},
      {1, "1|122026", "", "_1/12/2026 __:__", 2},  // the whole 1st: 001 and 002
      {0, "1|122026", "1000", "1_/12/2026 10:00", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Mostra);
    if (!t->PnFiltro->isVisible()) {
      t->DbgEstoque->setFocus();
      alt('F');
    }
    ASSERT_TRUE(t->PnFiltro->isVisible());
    p.roteiro.limpa();
    if (c.Linhas == 0) p.roteiro.responde("OK");
    clicaPelaTela(t->InicioAtualizado);
    digitaDataNoCampo(t->InicioAtualizado, c.Cursor, QString::fromLatin1(c.Digitos));
    t->InicioAtualizado->setCursorPosition(11);
    digitaPeloTeclado(QString::fromLatin1(c.Hora));
    EXPECT_EQ(t->InicioAtualizado->displayText(), c.Mostra);
    const qsizetype antes = textos().size();
    clicaPelaTela(t->DescricaoFiltro);
    if (c.Linhas == 0) {
      ASSERT_EQ(textos().size(), antes + 1);
      EXPECT_TRUE(textos().last().endsWith(" a Data está Incorreta, por favor Verifique.")) << textos().last().toStdString();
      continue;
    }
    EXPECT_EQ(textos().size(), antes) << textos().join(" | ").toStdString();
    alt('F');
    EXPECT_EQ(textos().size(), antes) << textos().join(" | ").toStdString();
    EXPECT_EQ(linhasListadas(t), c.Linhas);
  }
}

// The filter button tells by its hint and its picture whether a filter is on.
TEST_F(EstCadFerramentas, BotaoDoFiltroMostraSeHaFiltro) {
  QStringList arquivos;
  for (const auto& [nome, cor] : {std::pair{"PeqFiltroOn", Qt::green}, std::pair{"PeqFiltroOff", Qt::red}})
    for (const char* n : {"1", "2"}) {
      const QString arquivo = CaminhoPrograma("\\btn\\" + ChaveModulo + "\\" + nome + n + ".bmp");
      QDir().mkpath(QFileInfo(arquivo).absolutePath());
      QImage figura(16, 16, QImage::Format_RGB32);
      figura.fill(cor);
      ASSERT_TRUE(figura.save(arquivo, "BMP"));
      arquivos << arquivo;
    }
  produtos({"LOJA:001", "LOJA:002"});
  TEstoqueCadastro* t = abre();
  const auto cor = [t] { return t->BtFiltro->Picture1.toImage().pixelColor(0, 0); };
  EXPECT_EQ(cor(), QColor(Qt::red));
  t->DbgEstoque->setFocus();
  alt('F');
  clicaPelaTela(t->CodigoFiltro);
  digitaPeloTeclado("001");
  alt('F');
  EXPECT_EQ(t->BtFiltro->toolTip(), "Filtro ativo");
  EXPECT_EQ(cor(), QColor(Qt::green));
  t->CancelaFiltroClick(t);
  EXPECT_EQ(t->BtFiltro->toolTip(), "Filtrar estoque");
  EXPECT_EQ(cor(), QColor(Qt::red));
  for (const QString& a : arquivos) QFile::remove(a);
}

}  // namespace
}  // namespace kvtest
