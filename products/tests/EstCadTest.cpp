// The product register screen driven as a user would, against the test server:
// the list it opens with, the company filter, the tabs the settings and the
// trade profile show, saving before the related units and hourly prices, a
// refused save and the delete.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "db/UntFuncoesGenericas_Maquina.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "products/EstCadRegras.h"
#include "products/gui/EstCad.h"
#include "products/tests/EstCadTelaTeste.h"
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvTelasReaisTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

TEST_F(EstCadTela, SemFiltroMostraOsCemUltimosAtualizadosEOTotalNoTitulo) {
  // 105 products, each updated a minute after the one before.
  for (int i = 1; i <= 105; ++i)
    produtos({QStringLiteral("LOJA:%1|atualizadodatahora='2026-01-01 00:00:00' + interval %2 minute")
                  .arg(i, 5, 10, QChar(u'0'))
                  .arg(i)
                  .toUtf8()
                  .constData()});
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  TZQuery& lista = t->Arquivos->Estoque;
  EXPECT_EQ(lista.RecordCount(), 100);
  lista.First();
  EXPECT_EQ(campoTela(t, "codigo"), "00105");
  lista.Last();
  EXPECT_EQ(campoTela(t, "codigo"), "00006");
  EXPECT_EQ(t->windowTitle(),
            "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  105 Registro(s) Mostrado últimos 100 - Use "
            "Filtro");
  QStringList listadas = t->EmpresasListadas();
  listadas.sort();
  EXPECT_EQ(listadas, QStringList({"FILIAL", "LOJA"}));
  EXPECT_EQ(t->DbgEstoque->DataSet(), &lista);
  // A second call brings the open register up instead of opening another.
  AbreCadastroEstoque();
  EXPECT_EQ(EstoqueCadastro, t);
}

TEST_F(EstCadTela, AbaFiscalMostraONcmInteiro) {
  // The fiscal tab's first column of fields was squeezed to a few characters: an
  // eight-digit NCM, a CSOSN or a CST could not be read whole as it was typed.
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  t->resize(1366, 740);
  for (QWidget* w = t->DbNcm; w && w->parentWidget(); w = w->parentWidget())
    if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())) {
      abas->setCurrentWidget(w);
      break;
    }
  QApplication::processEvents();
  ASSERT_TRUE(t->DbNcm->isVisible());
  const int oitoDigitos = t->DbNcm->fontMetrics().horizontalAdvance(QStringLiteral("99999999"));
  for (QLineEdit* campo : {static_cast<QLineEdit*>(t->DbNcm), static_cast<QLineEdit*>(t->DbCsosn)})
    EXPECT_GT(campo->contentsRect().width(), oitoDigitos + 8) << campo->objectName().toStdString();
}

TEST_F(EstCadTela, SairTrazDeVoltaAJanelaQueAbriu) {
  TForm principal;
  principal.Show();
  principal.SetWindowState(wsMinimized);
  AbreCadastroEstoque(&principal);
  TEstoqueCadastro* t = EstoqueCadastro;
  ASSERT_TRUE(t);
  t->SairClick(t);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(EstoqueCadastro, nullptr);
  EXPECT_EQ(principal.WindowState(), wsMaximized);
}

TEST_F(EstCadTela, AbertoNoRegistroMostraSoOProdutoNaPaginaFiscal) {
  produtos({"LOJA:A", "LOJA:B"});
  const QString registro = p.valor("select recno from estoque where codigo='B'");
  TEstoqueCadastro* doMenu = abreTela();
  ASSERT_TRUE(doMenu);
  tela_.release();
  QStringList listados;
  p.roteiro.janela({kv::teste::comoJanela<TEstoqueCadastro>([&](TEstoqueCadastro* r) {
    EXPECT_EQ(QApplication::activeModalWidget(), r);
    EXPECT_NE(r, doMenu);
    EXPECT_EQ(r->RegistroFiltro->text(), registro);
    EXPECT_TRUE(r->RegistroFiltro->isReadOnly());
    EXPECT_TRUE(r->PnFiltro->isVisible());
    EXPECT_EQ(r->Pagina->currentWidget(), r->PgFiscal);
    TDataSet& e = r->Arquivos->Estoque;
    for (e.First(); !e.Eof(); e.Next()) listados << e.FieldByName("codigo")->AsString();
    r->Close();
  })});
  AbreCadastroEstoqueNoRegistro(registro);
  EXPECT_EQ(listados, QStringList{"B"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(EstoqueCadastro, nullptr);
}

TEST_F(EstCadTela, FiltroDeEmpresaSoParaQuemVeMenosEmpresasQueOGrupo) {
  produtos({"LOJA:001", "FILIAL:002", "FILIAL:003"});
  struct Caso {
    const char* nome;
    QStringList visiveis;
    int linhas;
  };
  for (const Caso& c :
       {Caso{"vê todas as empresas do grupo", {"LOJA", "FILIAL"}, 3}, Caso{"vê só a LOJA", {"LOJA"}, 1}}) {
    SCOPED_TRACE(c.nome);
    empresas(c.visiveis);
    TEstoqueCadastro* t = abreTela();
    EXPECT_EQ(t->Arquivos->Estoque.RecordCount(), c.linhas);
    EXPECT_EQ(static_cast<bool>(t->Arquivos->Estoque.OnFilterRecord), c.linhas == 1);
    tela_.reset();
  }
}

// A purchase date typed with its day left blank in the filter panel: told, the
// panel kept open and the list as it was, never every product listed.
TEST_F(EstCadTela, DataDeCompraDigitadaEmParteNoFiltro) {
  produtos({"LOJA:001", "LOJA:002"});
  TEstoqueCadastro* t = abreTela();
  const int linhas = t->Arquivos->Estoque.RecordCount();
  t->BtFiltroClick(nullptr);
  ASSERT_TRUE(t->PnFiltro->isVisible());
  t->InicioCompraFiltro->setFocus();
  t->InicioCompraFiltro->home(false);
  QTest::keyClicks(t->InicioCompraFiltro, "01022026");
  t->InicioCompraFiltro->home(false);
  t->InicioCompraFiltro->cursorForward(true, 2);
  QTest::keyClick(t->InicioCompraFiltro, Qt::Key_Delete);  // the day left blank
  ASSERT_EQ(t->InicioCompraFiltro->EditText(), "__/02/2026");
  t->FiltroSiga->click();
  EXPECT_EQ(textos().value(0), "Ana, a data inicial da última compra informada não é válida, verifique!");
  EXPECT_TRUE(t->PnFiltro->isVisible());
  EXPECT_EQ(t->Arquivos->Estoque.RecordCount(), linhas);
}

TEST_F(EstCadTela, AbasSeguemConfiguracaoEPerfil) {
  for (const AbaPorConfiguracao& a : AbasPorConfiguracao()) opcao(a.Chave, true);
  const QStringList sempre = {"PgComplemento", "PgFiscal",         "PgNfce", "PgEcommerce",    "PgFotoGoogle",
                              "PgImposto",     "PgEstoqueUnidade", "PgFoto", "PgCalcularPreco"};
  struct Caso {
    const char* nome;
    const char* modulo;
    std::vector<const char*> desligadas;
    QStringList ocultas;
  };
  const Caso casos[] = {
      {"outro perfil com tudo ligado", "KELVOR ERP", {}, {}},
      {"caixa esconde cinco mesmo ligadas",
       "KELVOR CAIXA",
       {},
       {"PgBrisvel", "PgOficina", "PgTemeri", "PgProducao", "PgHomePage"}},
      {"restaurante", "DURUDUD", {}, {"PgOficina", "PgTemeri", "PgProducao", "PgHomePage"}},
      {"oficina com grade e cotação desligadas",
       "OFICINA",
       {"estoqueabagradever", "estoqueabacotacaover"},
       {"PgGrade", "PgCotacao", "PgBrisvel", "PgTemeri", "PgProducao", "PgHomePage"}},
      {"preço hora desligado em outro perfil", "KELVOR ERP", {"estoqueabaprecohora"}, {"PgPrecoHora"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const AbaPorConfiguracao& a : AbasPorConfiguracao()) opcao(a.Chave, true);
    for (const char* d : c.desligadas) opcao(d, false);
    DefineModuloEmExecucao(QString::fromLatin1(c.modulo));
    TEstoqueCadastro* t = abreTela();
    const QStringList visiveis = abasVisiveis(t);
    for (const QString& s : sempre) EXPECT_TRUE(visiveis.contains(s)) << s.toStdString();
    for (const AbaPorConfiguracao& a : AbasPorConfiguracao()) {
      const QString aba = QString::fromLatin1(a.Pagina);
      EXPECT_EQ(visiveis.contains(aba), !c.ocultas.contains(aba)) << a.Pagina;
    }
    // Hidden pages are out of the tab bar: a bar that scrolls with hidden
    // tabs in it pushed every tab to the right when the second was clicked.
    EXPECT_EQ(visiveis.size(), t->Pagina->count());
    t->resize(900, t->height());
    t->show();
    mostra(t, t->PgFiscal);
    QCoreApplication::processEvents();
    EXPECT_LE(t->Pagina->tabBar()->tabRect(0).x(), 0);
    tela_.reset();
  }
}

// The references, the listing and the label settings each need their right.
TEST_F(EstCadTela, BotoesDaBarraSeguemOsDireitos) {
  produtos({"LOJA:00001"});
  kvtest::DireitosDoLogado() = {"estincluirestoque", "estalterarestoque", "estexcluirestoque", "vercustos"};
  TEstoqueCadastro* t = abreTela();
  for (TImageGen* b : {t->BtReferencia, t->BtImprimir, t->BtConfig})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // A click on the refused references opens nothing.
  telaCheia(t);
  QApplication::setActiveWindow(t);
  QTest::mouseClick(t->BtReferencia, Qt::LeftButton, Qt::NoModifier, t->BtReferencia->rect().center());
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(t->isActiveWindow());
  tela_.reset();
  kvtest::DireitosDoLogado() << "estreferenciaver" << "estimprimirestoque";
  t = abreTela();
  EXPECT_TRUE(t->BtReferencia->isEnabled());
  EXPECT_EQ(t->BtImprimir->isEnabled(), ImpressaoCadastroEstoqueInstalada());
}

// The NCM table is loaded for the company's state: a company without one is
// told so and nothing opens.
TEST_F(EstCadTela, TabelaDoNcmPedeASiglaDoEstadoDaEmpresa) {
  produtos({"LOJA:00001"});
  p.executa("update empresa set siglaestado='' where descricao='LOJA'");
  TEstoqueCadastro* t = abreTela();
  telaCheia(t);
  QApplication::setActiveWindow(t);
  mostra(t, t->PgFiscal);
  QTest::mouseClick(t->LbNcm, Qt::LeftButton, Qt::NoModifier, t->LbNcm->rect().center());
  EXPECT_EQ(textos(), QStringList({"Ana, a sigla do estado (LOJA) na tabela de empresa está em branco. não é "
                                   "possível carregar a tabela de ibptax.csv !!!"}));
}

// The tax page shows each percentage's amount over the sale price, right for a
// product read before the page was opened; the list's columns carry them too.
TEST_F(EstCadTela, ImpostosMostramOsValoresAoAbrirAAba) {
  produtos({"LOJA:00001"});
  p.executa("update estoque set precovenda=28,icms=9,pis=1.65,imp_ext01=10 where codigo='00001'");
  TEstoqueCadastro* t = abreTela();
  mostra(t, t->PgComplemento);
  mostra(t, t->PgImposto);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(t->Arquivos->Estoque.FieldByName("RsImpIcms")->AsFloat(), 2.52);
  EXPECT_EQ(t->Arquivos->Estoque.FieldByName("RsImpIcms")->DisplayText(), "2,52");
  EXPECT_EQ(t->DbRsImpPis->text(), "0,46");
  EXPECT_EQ(t->DbRsImpExtra1->text(), "2,80");
  EXPECT_TRUE(t->DbRsImpPis->ReadOnly());
}

TEST_F(EstCadTela, UnidadesEPrecoHoraGravamOProdutoAntes) {
  produtos({"LOJA:001"});
  struct Caso {
    const char* aba;
    bool grava;
  };
  const Caso casos[] = {
      {"PgEstoqueUnidade", true}, {"PgPrecoHora", true}, {"PgGrade", false},
      {"PgCotacao", false},       {"PgComissao", false},
  };
  TEstoqueCadastro* t = abreTela();
  // The dataset the toolbar acts on afterwards.
  const std::map<QString, TDataSet*> dados = {{"PgEstoqueUnidade", &t->Arquivos->EstUnidade},
                                              {"PgPrecoHora", &t->Arquivos->PrecoHora},
                                              {"PgGrade", &t->Arquivos->GradeNovo},
                                              {"PgCotacao", &t->Arquivos->Cotacao},
                                              {"PgComissao", &t->Arquivos->VendedorCom}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.aba);
    mostra(t, t->PgComplemento);
    const QString descricao = QStringLiteral("CAFE %1").arg(++n);
    t->BtAlterarClick(t);
    t->Arquivos->Estoque.FieldByName("descricao")->SetText(descricao);
    mostra(t, t->Pagina->findChild<QWidget*>(c.aba));
    EXPECT_EQ(t->TabelaAtiva, dados.at(c.aba));
    if (c.aba == QLatin1String("PgEstoqueUnidade")) {
      // The related units title their prices by the price names.
      const QList<TColumn*> colunas = t->DbgEstoqueUnidade->ColunasVisiveis();
      const auto venda = std::find_if(colunas.begin(), colunas.end(),
                                      [](TColumn* k) { return k->FieldName().toLower() == u"precovenda"; });
      ASSERT_NE(venda, colunas.end());
      EXPECT_EQ((*venda)->Title.Caption, NomesDosPrecos(SimboloMoeda, NomePrecoVenda, "", "", "").value(0));
    }
    EXPECT_EQ(t->Arquivos->Estoque.State() == dsBrowse, c.grava);
    EXPECT_EQ(valor("select descricao from estoque where codigo='001'") == descricao, c.grava);
    if (!c.grava) t->Arquivos->Estoque.Cancel();
  }
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
}

// Prices and costs show in the money format, and the tax code's description
// stays on the fiscal tab after the product is saved.
TEST_F(EstCadTela, PrecosComDuasCasasEDescricaoDoTributoAposGravar) {
  produtos({"LOJA:001|precocompra=3.2,precocusto=3.2,customedio=3.2,precovenda=4.99"});
  p.executa("delete from tributo");
  p.executa("insert into tributo (empresa,codigo,descricao) values ('LOJA','0102','SIMPLES SEM CREDITO')");
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  mostra(t, t->PgComplemento);
  QApplication::processEvents();
  for (QLineEdit* e : {static_cast<QLineEdit*>(t->PrecoCompra), static_cast<QLineEdit*>(t->PrecoCusto),
                       static_cast<QLineEdit*>(t->CustoMedio)})
    EXPECT_EQ(e->text(), "3,20") << e->objectName().toStdString();
  EXPECT_EQ(t->PrecoVenda->text(), "4,99");

  mostra(t, t->PgFiscal);
  t->BtAlterarClick(t);
  t->Arquivos->Estoque.FieldByName("tributaria")->SetText("0102");
  EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
  QApplication::processEvents();
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select tributaria from estoque where codigo='001'"), "0102");
  EXPECT_EQ(t->DbTributoDescricao->text(), "SIMPLES SEM CREDITO");
  EXPECT_EQ(QApplication::activeWindow(), t);
}

// A tax situation code typed and left with Tab: the lookup it opens searches
// the code typed, stands on its row, and Enter keeps it (the product was fully
// taxed, "000", the first code of the table).
TEST_F(EstCadTela, CodigoTributarioDigitadoEOQueAConsultaGuarda) {
  produtos({"LOJA:001|tributaria='000',tributariaconsumidor='000'"});
  p.executa("delete from tributo");
  p.executa("insert into tributo (empresa,codigo,descricao) values ('LOJA','000','TRIBUTADA INTEGRALMENTE'),"
            "('LOJA','101','COM CREDITO'),('LOJA','102','SEM CREDITO'),('LOJA','500','COBRADO ANTERIORMENTE')");
  struct Caso {
    const char* Campo;
    const char* Coluna;
    const char* Digitado;
  };
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  for (const Caso& c : {Caso{"DbCodigoTributario", "tributaria", "102"},
                        Caso{"DbTributariaConsumidor", "tributariaconsumidor", "500"},
                        Caso{"DbCodigoTributario", "tributaria", "101"}}) {
    SCOPED_TRACE(std::string(c.Campo) + " " + c.Digitado);
    t->BtAlterarClick(t);
    auto* campo = t->findChild<QLineEdit*>(QString::fromLatin1(c.Campo));
    ASSERT_TRUE(campo);
    QString caixa, linha;
    p.roteiro.janela({kv::teste::comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                        caixa = j->EditF2->text();
                        linha = j->Query.FieldByName("codigo")->AsString();
                      }),
                      kv::teste::tecla(Qt::Key_Return)});
    for (QWidget* w = campo; w; w = w->parentWidget())
      if (w->parentWidget() && w->parentWidget()->parentWidget() == t->Pagina) mostra(t, w);
    t->BringToFront();
    campo->setFocus();
    campo->selectAll();
    digitaPeloTeclado(QString::fromLatin1(c.Digitado));
    teclaPeloTeclado(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixa, c.Digitado);
    EXPECT_EQ(linha, c.Digitado);
    EXPECT_EQ(campoTela(t, c.Coluna), c.Digitado);
    p.roteiro.limpa();
    p.roteiro.responde("NAO");  // the other companies' products keep theirs
    EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
    EXPECT_EQ(textos().size(), 1) << textos().join(" | ").toStdString();
    EXPECT_EQ(valor(QStringLiteral("select %1 from estoque where codigo='001'").arg(c.Coluna)), c.Digitado);
    EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.tomaFalhas().join('\n').toStdString();
  }
}

// The NCM list opens as its field is entered; a shop whose NCM table is not
// loaded yet lists nothing. The code typed stays whichever way the list is left:
// Enter on it, Tab to the (empty) list and Enter, a click on another field.
TEST_F(EstCadTela, NcmDigitadoComATabelaVaziaFica) {
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  telaCheia(t);
  QApplication::setActiveWindow(t);
  mostra(t, t->PgFiscal);
  t->BtAlterarClick(t);
  const struct {
    const char* digitado;
    std::vector<Qt::Key> teclas;  // empty: a click on the MVA field
  } casos[] = {{"61091000", {Qt::Key_Return}}, {"61052000", {Qt::Key_Tab, Qt::Key_Return}}, {"62034200", {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    clicaPelaTela(t->DbNcm);
    QPointer<TF3ComboSql> lista(F3ComboSql);
    ASSERT_TRUE(kv::AguardaAte([&] { return lista && lista->isActiveWindow(); }, 2000));
    EXPECT_EQ(lista->Query.RecordCount(), 0);
    digitaPeloTeclado(QString::fromLatin1(c.digitado));
    for (Qt::Key k : c.teclas) teclaPeloTeclado(k);
    if (c.teclas.empty()) {
      QApplication::setActiveWindow(t);
      clicaPelaTela(t->DbMva);
    }
    EXPECT_TRUE(kv::AguardaAte([&] { return lista.isNull(); }, 2000));
    if (lista) lista->Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(campoTela(t, "ncm"), c.digitado);
  }
  EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(valor("select ncm from estoque where codigo='001'"), "62034200");
}

TEST_F(EstCadTela, GravacaoRecusadaFicaEmEdicaoComOQueFoiDigitado) {
  produtos({"LOJA:001|minimo=2"});
  TEstoqueCadastro* t = abreTela();
  mostra(t, t->PgComplemento);
  t->BtAlterarClick(t);
  TZQuery& estoque = t->Arquivos->Estoque;
  estoque.FieldByName("descricao")->SetText("CAFE MOIDO");
  estoque.FieldByName("minimo")->SetAsString("-1");
  // Through the toolbar.
  EXPECT_FALSE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(textos().value(0), "Ana, valor negativo não é permitido !!!");
  EXPECT_EQ(estoque.State(), dsEdit);
  EXPECT_EQ(campoTela(t, "descricao"), "CAFE MOIDO");
  // Through the related units' tab: the tab goes back to where the typing was.
  mostra(t, t->PgEstoqueUnidade);
  EXPECT_EQ(textos().size(), 2);
  EXPECT_EQ(t->PaginaAtual(), "PgComplemento");
  EXPECT_EQ(t->TabelaAtiva, &estoque);
  EXPECT_EQ(estoque.State(), dsEdit);
  EXPECT_EQ(campoTela(t, "descricao"), "CAFE MOIDO");
  EXPECT_EQ(valor("select concat(descricao,'|',minimo) from estoque where codigo='001'"), "PRODUTO 001|2.0000");
  // Mended, it saves.
  estoque.FieldByName("minimo")->SetAsString("1");
  EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select descricao from estoque where codigo='001'"), "CAFE MOIDO");
}

// Right after a refused save is answered, the cashier clicks a cell of the
// product list and types fast: every word typed reaches the cell.
TEST_F(EstCadTela, DigitacaoRapidaNaGradeAposGravacaoRecusada) {
  produtos({"LOJA:001|minimo=2"});
  TEstoqueCadastro* t = abreTela();
  telaCheia(t);
  TZQuery& estoque = t->Arquivos->Estoque;
  mostra(t, t->PgComplemento);
  t->BtAlterarClick(t);
  estoque.FieldByName("minimo")->SetAsString("-1");
  EXPECT_FALSE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(textos().value(0), "Ana, valor negativo não é permitido !!!");
  estoque.FieldByName("minimo")->SetAsString("1");
  const QModelIndex celula = celulaDe(t->DbgEstoque, "descricao");
  ASSERT_TRUE(celula.isValid());
  EXPECT_EQ(QApplication::activeWindow(), t);
  clicaNaCelula(t->DbgEstoque, celula);
  digitaPeloTeclado("CAFE MOIDO FINO");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(campoTela(t, "descricao"), "CAFE MOIDO FINO");
}

// The product's "Registro" is the server's own number of its row: a digit typed
// on its cell of the list, with the product in edit, changes nothing, and a save
// writes the product's own row (typed over, it named another product's).
TEST_F(EstCadTela, RegistroDaListaNaoSeDigita) {
  produtos({"LOJA:001", "LOJA:002"});
  TEstoqueCadastro* t = abreTela();
  telaCheia(t);
  TZQuery& estoque = t->Arquivos->Estoque;
  ASSERT_TRUE(estoque.Locate("codigo", "001", {}));
  const QString recno = estoque.FieldByName("recno")->AsString();
  const QString outro = valor("select recno from estoque where codigo='002'");
  t->BtAlterarClick(t);
  const QModelIndex celula = celulaDe(t->DbgEstoque, "recno");
  ASSERT_TRUE(celula.isValid());
  QApplication::setActiveWindow(t);
  clicaNaCelula(t->DbgEstoque, celula);
  digitaPeloTeclado(outro);
  teclaPeloTeclado(Qt::Key_Tab);
  EXPECT_EQ(estoque.FieldByName("recno")->AsString(), recno);
  estoque.FieldByName("descricao")->SetAsString("CAFE");
  EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(valor("select group_concat(codigo,'=',descricao order by codigo) from estoque"),
            "001=CAFE,002=PRODUTO 002");
}

// A fast typist's keys handed the register's window while the question of the
// first key opens over it (the real message window, the keys through the window
// system) reach the field after "Sim", in order, after the key that asked.
TEST_F(EstCadTela, TeclasDigitadasEnquantoAPerguntaAbreFicam) {
  produtos({"LOJA:001|precovenda=10"});
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  telaCheia(t);
  for (QWidget* w = t->DbLocalizacao; w; w = w->parentWidget())
    if (t->Pagina->indexOf(w) >= 0) mostra(t, w);
  QApplication::processEvents();
  ASSERT_TRUE(t->DbLocalizacao->isVisible());
  t->activateWindow();
  QApplication::setActiveWindow(t);
  t->DbLocalizacao->setFocus();
  // The data module may come from an earlier opening still in an edit.
  if (t->Arquivos->Estoque.State() != dsBrowse) t->Arquivos->Estoque.Cancel();
  ASSERT_EQ(t->Arquivos->Estoque.State(), dsBrowse);
  ASSERT_FALSE(t->EdicaoDaTela());
  ASSERT_TRUE(t->BotaoLiberado("BtFiltro"));
  {
    GuardaTelasReais telas;
    kv::teste::RoteiroDialogos r(true);
    r.janela({[t](QObject*) {
                 for (const char* k = "RATELEIRA"; *k; ++k) QTest::keyClick(t->windowHandle(), *k);
               },
               kv::teste::pressiona(QStringLiteral("BtSim"))});
    QTest::keyClick(t->windowHandle(), 'P');
    QApplication::processEvents();
    EXPECT_EQ(r.textos(), QStringList({"Ana, deseja realmente alterar este arquivo ?"}));
  }
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsEdit);
  EXPECT_EQ(t->DbLocalizacao->text(), "PRATELEIRA");
  EXPECT_EQ(t->focusWidget(), t->DbLocalizacao);
  t->Arquivos->Estoque.Cancel();
}

// A code picked from the CST list of a product being browsed: the question of
// the edit comes once, over the list, and its "Sim" writes the code and moves
// on to the next field (the question had been asked again under itself, and
// the register stood still behind it).
TEST_F(EstCadTela, CodigoDaListaPerguntaUmaVezEGrava) {
  produtos({"LOJA:001|precovenda=10"});
  p.executa("delete from tribpiscofins");
  p.executa("insert into tribpiscofins (codigo,descricao) values ('01','Tributável'),('49','Outras'),('99','Outras')");
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  telaCheia(t);
  for (QWidget* w = t->DbPisCst; w; w = w->parentWidget())
    if (t->Pagina->indexOf(w) >= 0) mostra(t, w);
  QApplication::processEvents();
  t->activateWindow();
  QApplication::setActiveWindow(t);
  if (t->Arquivos->Estoque.State() != dsBrowse) t->Arquivos->Estoque.Cancel();
  {
    GuardaTelasReais telas;
    kv::teste::RoteiroDialogos r(true);
    r.janela({kv::teste::pressiona(QStringLiteral("BtSim"))});
    clicaPelaTela(t->DbPisCst);
    QApplication::processEvents();
    ASSERT_TRUE(F3ComboSql && F3ComboSql->isActiveWindow());
    digitaPeloTeclado("49");
    teclaPeloTeclado(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(r.textos(), QStringList({"Ana, deseja realmente alterar este arquivo ?"}));
  }
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsEdit);
  EXPECT_EQ(campoTela(t, "piscst"), "49");
  EXPECT_EQ(t->focusWidget(), t->DbCofCst);
  t->Arquivos->Estoque.Cancel();
}

// A price refused in the product list's cell or in its box is named by the
// caption the screen shows for it, never by its column.
TEST_F(EstCadTela, PrecoRecusadoNomeiaALegendaDaTela) {
  produtos({"LOJA:001|precovenda=10"});
  TEstoqueCadastro* t = abreTela();
  TZQuery& estoque = t->Arquivos->Estoque;
  mostra(t, t->PgComplemento);
  kvtest::DireitosDoLogado() << "estalterarpreco";
  t->Arquivos->DefineSessao(SessaoDoPrograma());  // the module reads its session's rights
  telaCheia(t);
  const QString legenda = t->LbVenda->text().remove(u'&');
  EXPECT_EQ(legenda, "R$ Venda");
  const QString recusa = "Ana, o campo [" + legenda + "] tem os separadores em ordem trocada, digite como 1.234,56 !!!";
  // In the list's cell, titled by the caption as well.
  t->BtAlterarClick(t);
  TDBGrid* g = t->DbgEstoque;
  const QModelIndex celula = celulaDe(g, "precovenda");
  ASSERT_TRUE(celula.isValid());
  EXPECT_EQ(g->model()->headerData(celula.column(), Qt::Horizontal).toString(), legenda);
  clicaNaCelula(g, celula);
  digitaPeloTeclado("1,234.56");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(textos().value(0), recusa) << textos().join(" | ").toStdString();
  // Refused whole: not even its first key reached the price.
  EXPECT_EQ(campoTela(t, "precovenda"), "10");
  EXPECT_EQ(valor("select precovenda from estoque where codigo='001'"), "10.0000");
  // Typed into the list without the toolbar: the first key asks before the
  // edit starts, and the answer costs no key nor stores half a value.
  estoque.Cancel();
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  clicaNaCelula(g, celula);
  digitaPeloTeclado("1,234.56");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(textos(), QStringList({"Ana, deseja realmente alterar este arquivo ?", recusa}));
  EXPECT_EQ(campoTela(t, "precovenda"), "10");
  EXPECT_EQ(valor("select precovenda from estoque where codigo='001'"), "10.0000");
  // The refusal leaves the user in the list, where he goes on typing.
  QWidget* foco = QApplication::focusWidget();
  EXPECT_TRUE(foco && (foco == g || g->isAncestorOf(foco))) << (foco ? foco->objectName().toStdString() : "nenhum");
  // A valid price typed as fast is kept whole.
  clicaNaCelula(g, celula);
  digitaPeloTeclado("12,50");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(campoTela(t, "precovenda"), "12,5");
  EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(valor("select precovenda from estoque where codigo='001'"), "12.5000");
  // In its box, pasted (a "." typed there becomes ",").
  if (estoque.State() != dsBrowse) estoque.Cancel();
  t->BtAlterarClick(t);
  p.roteiro.limpa();
  clicaPelaTela(t->PrecoVenda);
  QApplication::clipboard()->setText("1,234.56");
  teclaPeloTeclado(Qt::Key_V, Qt::ControlModifier);
  teclaPeloTeclado(Qt::Key_Tab);
  EXPECT_EQ(textos().value(0), recusa);
  estoque.Cancel();
}

// The price and grid rights are those of the user at the keyboard when he acts:
// a register left open while another user logs in (who holds them or not)
// follows his rights, not those of the one who opened it.
TEST_F(EstCadTela, DireitosSaoDoUsuarioNaHoraDeAgir) {
  const struct {
    QStringList aoAbrir, aoDigitar;
    bool aceito;
  } casos[] = {
      {{"estalterarpreco", "gradeincluir"}, {}, false},
      {{}, {"estalterarpreco", "gradeincluir"}, true},
  };
  produtos({"LOJA:001|precovenda=10"});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aceito ? "concedido depois" : "retirado depois");
    kvtest::DireitosDoLogado() = QStringList{"estalterarestoque"} + c.aoAbrir;
    TEstoqueCadastro* t = abreTela();
    TZQuery& estoque = t->Arquivos->Estoque;
    mostra(t, t->PgComplemento);
    telaCheia(t);
    // Another user logs in at the menu, the register still open.
    kvtest::DireitosDoLogado() = QStringList{"estalterarestoque"} + c.aoDigitar;
    p.roteiro.limpa();
    t->BtAlterarClick(t);
    clicaPelaTela(t->PrecoVenda);
    teclaPeloTeclado(Qt::Key_A, Qt::ControlModifier);
    digitaPeloTeclado("12,50");
    teclaPeloTeclado(Qt::Key_Tab);
    if (c.aceito) {
      EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
      EXPECT_EQ(campoTela(t, "precovenda"), "12,5");
    } else {
      EXPECT_EQ(textos().value(0), "Ana você não tem direito a alterar esse campo !!!");
      EXPECT_EQ(campoTela(t, "precovenda"), "10");
    }
    estoque.Cancel();
    p.roteiro.limpa();
    t->Arquivos->MontaGrade();
    kv::guarded([&] { t->Arquivos->GradeNovo.Append(); });
    EXPECT_EQ(t->Arquivos->GradeNovo.State() == dsInsert, c.aceito);
    EXPECT_EQ(textos(), c.aceito ? QStringList() : QStringList{"Ana, você não tem direito a incluir itens da grade  !!!"});
    if (t->Arquivos->GradeNovo.State() == dsInsert) t->Arquivos->GradeNovo.Cancel();
    tela_.reset();
  }
}

TEST_F(EstCadTela, IncluirGravaEContaNoTitulo) {
  produtos({"LOJA:00001"});
  p.executa("update empresa set id_empresa=7 where descricao='LOJA'");
  TEstoqueCadastro* t = abreTela();
  t->BtIncluirClick(t);
  TZQuery& estoque = t->Arquivos->Estoque;
  ASSERT_EQ(estoque.State(), dsInsert);
  EXPECT_EQ(campoTela(t, "empresa"), "LOJA");
  // A new product shows its company's id, not 0.
  EXPECT_EQ(campoTela(t, "id_empresa"), "7");
  EXPECT_EQ(t->StatusPainel0->text(), "Inclusão");
  for (const auto& [c, v] : {std::pair{"codigo", "00002"}, {"descricao", "CHA"}, {"unidade", "UN"}})
    estoque.FieldByName(c)->SetAsString(v);
  estoque.FieldByName("precovenda")->SetAsString("3");
  EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(valor("select concat(descricao,'|',id_empresa) from estoque where codigo='00002'"), "CHA|7");
  EXPECT_EQ(t->Contagem, 2);
  EXPECT_EQ(t->StatusPainel0->text(), "Gravado");
  // The list reloaded by the save keeps the screen's rules of the sale price.
  EXPECT_TRUE(estoque.FieldByName("precovenda")->OnValidate);
}

TEST_F(EstCadTela, ExcluirPerguntaEAgeNaTabelaAtiva) {
  produtos({"LOJA:001", "LOJA:002"});
  p.executa(
      "insert into estoqueunidade (id_estoque,empresa,unidade,qtde) select recno,'LOJA','CX',12 from estoque "
      "where codigo='001'");
  TEstoqueCadastro* t = abreTela();
  TZQuery& estoque = t->Arquivos->Estoque;
  ASSERT_TRUE(estoque.Locate("codigo", "001"));
  // On the related units' tab the delete takes the unit, not the product.
  mostra(t, t->PgEstoqueUnidade);
  p.roteiro.responde("SIM");
  EXPECT_TRUE(kv::guarded([&] { t->ExcluirClick(t); }));
  EXPECT_EQ(valor("select count(*) from estoqueunidade"), "0");
  EXPECT_EQ(valor("select count(*) from estoque"), "2");
  // On the list: "NAO" keeps the product, "SIM" deletes it and the title counts it.
  mostra(t, t->PgComplemento);
  ASSERT_TRUE(estoque.Locate("codigo", "002"));
  p.roteiro.responde("NAO");
  t->ExcluirClick(t);
  EXPECT_EQ(valor("select count(*) from estoque"), "2");
  p.roteiro.responde("SIM");
  EXPECT_TRUE(kv::guarded([&] { t->ExcluirClick(t); }));
  EXPECT_EQ(valor("select count(*) from estoque where codigo='002'"), "0");
  EXPECT_EQ(t->windowTitle(), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  1 Itens");
  const QStringList perguntas = textos();
  EXPECT_EQ(perguntas.count("Ana, deseja excluir este registro ?"), 3);
  // Without confirmation the delete asks nothing.
  confirmaexclusao = false;
  p.roteiro.limpa();
  ASSERT_TRUE(estoque.Locate("codigo", "001"));
  EXPECT_TRUE(kv::guarded([&] { t->ExcluirClick(t); }));
  EXPECT_TRUE(textos().isEmpty());
  EXPECT_EQ(valor("select count(*) from estoque"), "0");
}

TEST_F(EstCadTela, SemDireitoDeAlterarOsCamposRecusamMenosOsPrecos) {
  kvtest::DireitosDoLogado() = {"estincluirestoque", "estalterarminimo"};
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abreTela();
  EXPECT_FALSE(t->BtAlterar->isEnabled());
  EXPECT_TRUE(t->BtIncluir->isEnabled());
  EXPECT_FALSE(t->BtExcluir->isEnabled());
  EXPECT_FALSE(t->PrecoCusto->isVisibleTo(t));
  TZQuery& estoque = t->Arquivos->Estoque;
  const auto validacao = [&](const char* c) { return estoque.FieldByName(c)->OnValidate; };
  for (const char* c : {"descricao", "unidade", "saldo"}) {
    SCOPED_TRACE(c);
    p.roteiro.limpa();
    ASSERT_TRUE(validacao(c));
    EXPECT_FALSE(kv::guarded([&] { validacao(c)(estoque.FieldByName(c)); }));
    EXPECT_EQ(textos().value(0), "Ana, você não pode alterar este campo !!!");
  }
  // The prices keep their own rules; the minimum, with its right, and the
  // resale margin and promotion have none.
  EXPECT_TRUE(validacao("precocusto"));
  EXPECT_TRUE(validacao("precovenda"));
  for (const char* c : {"minimo", "margemlucrorevenda", "precopromocaorevenda"}) EXPECT_FALSE(validacao(c)) << c;
}

// Without the right to alter products the prices of the related units and of
// the hours, which the till charges, refuse a change typed into their lists as
// the product's own fields do, and so does a new row added to a stored
// product's list; nothing is stored.
TEST_F(EstCadTela, SemDireitoDeAlterarUnidadeEPrecoHoraRecusam) {
  kvtest::DireitosDoLogado() = {"estincluirestoque"};
  produtos({"LOJA:001"});
  p.executa("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,precovenda) select recno,'LOJA','CX',12,10 "
            "from estoque where codigo='001'");
  p.executa("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) select recno,'1','08:00',"
            "'12:00',10 from estoque where codigo='001'");
  TEstoqueCadastro* t = abreTela();
  ASSERT_FALSE(t->BtAlterar->isEnabled());
  const struct {
    const char* tabela;
    QWidget* aba;
    TZQuery* dados;
  } casos[] = {{"estoqueunidade", t->PgEstoqueUnidade, &t->Arquivos->EstUnidade},
               {"precohora", t->PgPrecoHora, &t->Arquivos->PrecoHora}};
  for (const auto& c : casos)
    for (const bool novo : {false, true}) {
      SCOPED_TRACE(std::string(c.tabela) + (novo ? " nova linha" : " linha gravada"));
      mostra(t, c.aba);
      ASSERT_EQ(t->TabelaAtiva, c.dados);
      p.roteiro.limpa();
      p.roteiro.responde("SIM");  // a question, were one asked, would let the edit through
      // The edit a key typed into the list starts (or the row the grid's Insert
      // adds), then the save button.
      kv::guarded([&] {
        if (novo) c.dados->Append();
        else c.dados->Edit();
        c.dados->FieldByName("precovenda")->SetAsString("1");
      });
      kv::guarded([&] { t->BtGravarClick(t); });
      EXPECT_EQ(textos().value(0), "Ana você não tem direito a alterar esse arquivo !!!")
          << textos().join(" | ").toStdString();
      EXPECT_EQ(c.dados->State(), dsBrowse);
      if (c.dados->State() != dsBrowse) c.dados->Cancel();
      EXPECT_EQ(valor(QStringLiteral("select concat(count(*),'|',round(max(precovenda))) from ") +
                      QLatin1String(c.tabela)),
                "1|10");
    }
}

TEST_F(EstCadTela, ModoImportacaoAbreEmEdicaoEPerguntaAntesDeSair) {
  produtos({"LOJA:001"});
  auto* t = new TEstoqueCadastro();
  tela_.reset(t);
  t->ModoImportacao = true;
  t->Show();
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsEdit);
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
  p.roteiro.responde("NAO");
  t->SairClick(t);
  EXPECT_FALSE(t->Liberado());
  p.roteiro.responde("SIM");
  t->SairClick(t);
  EXPECT_TRUE(t->Liberado());
  EXPECT_EQ(textos().value(0),
            "Ana, existe alteração pendente se você sair agora não será efetivada a importação do Xml !!! deseja "
            "realmente sair ?");
  EXPECT_EQ(textos().size(), 2);
}

TEST_F(EstCadTela, CotacaoIncluidaPelaBarraDeixaDeAbrirLinhaAbaixoDaUltima) {
  produtos({"LOJA:001"});
  p.executa("insert into cotacao (codigo,fornecedor) values ('001','ACME')");
  TEstoqueCadastro* t = abreTela();
  mostra(t, t->PgCotacao);
  TZQuery& cotacao = t->Arquivos->Cotacao;
  ASSERT_EQ(t->TabelaAtiva, &cotacao);
  ASSERT_EQ(cotacao.RecordCount(), 1);
  // Below the last quotation a new one starts under its own rule.
  EXPECT_TRUE(kv::guarded([&] { cotacao.Append(); }));
  EXPECT_EQ(cotacao.State(), dsInsert);
  cotacao.Cancel();
  // The include button starts one with the product's code ...
  t->BtIncluirClick(t);
  ASSERT_EQ(cotacao.State(), dsInsert);
  EXPECT_EQ(cotacao.FieldByName("codigo")->AsString(), "001");
  EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
  EXPECT_EQ(valor("select count(*) from cotacao where codigo='001'"), "2");
  // ... and from then on none starts below the last row.
  EXPECT_FALSE(kv::guarded([&] { cotacao.Append(); }));
  EXPECT_EQ(cotacao.State(), dsBrowse);
}

// The description typed straight after a click on the new row's cell, while
// the window waits for the keyboard: every word reaches the product.
TEST_F(EstCadTela, DigitadoLogoAposOCliqueNaLinhaNovaFicaInteiro) {
  produtos({"LOJA:00001"});
  TEstoqueCadastro* t = abreTela();
  telaCheia(t);
  t->BtIncluirClick(t);
  TDBGrid* g = t->DbgEstoque;
  const QModelIndex celula = celulaDe(g, "descricao");
  ASSERT_TRUE(celula.isValid());
  QWidget outra;
  outra.show();
  QApplication::setActiveWindow(&outra);
  ASSERT_FALSE(t->isActiveWindow());
  g->scrollTo(celula);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(celula).center());
  // The keys reach the window's control with the focus, as the window system gives them.
  const auto digita = [t](const char* texto) {
    for (const char* c = texto; *c; ++c) QTest::keyClick(t->windowHandle(), *c);
  };
  digita("ACUCAR ");
  QApplication::setActiveWindow(t);
  ASSERT_TRUE(t->isActiveWindow());
  digita("REFINADO 1KG");
  QTest::keyClick(t->windowHandle(), Qt::Key_Return);
  EXPECT_EQ(campoTela(t, "descricao"), "ACUCAR REFINADO 1KG");
  t->Arquivos->Estoque.Cancel();
}

// The kind typed in its cell of the list is one of the register's kinds: a
// text standing for one ("servico", "mat") is stored as that kind, as the
// drop-down of the first page stores it, and one that is none of them is
// refused with the kind kept. Stored as typed, "servico" moved stock at the till
// as a product and "produto" sold at price 0.
TEST_F(EstCadTela, TipoDigitadoNaGradeGuardaUmDosTipos) {
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t);
  telaCheia(t);
  TZQuery& estoque = t->Arquivos->Estoque;
  struct Caso {
    const char* digitado;
    const char* guardado;  // empty: refused, the kind stays
  };
  const Caso casos[] = {{"servico", "Serviço"}, {"MAT", "Matéria Prima"}, {"locacao ", "Locação"},
                        {"Produto", "Produto"}, {"xyz", ""},               {"Servicos", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    p.executa("update estoque set tipoproduto='Consumo' where codigo='001'");
    estoque.Refresh();
    ASSERT_TRUE(estoque.Locate("codigo", "001", {}));
    p.roteiro.limpa();
    t->BtAlterarClick(t);
    const QModelIndex celula = celulaDe(t->DbgEstoque, "tipoproduto");
    ASSERT_TRUE(celula.isValid());
    QApplication::setActiveWindow(t);
    clicaNaCelula(t->DbgEstoque, celula);
    digitaPeloTeclado(QString::fromUtf8(c.digitado));
    teclaPeloTeclado(Qt::Key_Tab);
    const bool recusado = QString::fromUtf8(c.guardado).isEmpty();
    if (recusado) {
      EXPECT_EQ(textos().value(0), "Ana, o tipo de produto [" + QString::fromUtf8(c.digitado) +
                                       "] não existe, escolha entre Consumo, Locação, Matéria Prima, Patrimônio, "
                                       "Produto ou Serviço !!!");
      EXPECT_EQ(campoTela(t, "tipoproduto"), "Consumo");
    } else {
      EXPECT_EQ(campoTela(t, "tipoproduto"), QString::fromUtf8(c.guardado));
    }
    EXPECT_TRUE(kv::guarded([&] { t->BtGravarClick(t); }));
    EXPECT_EQ(valor("select tipoproduto from estoque where codigo='001'"),
              recusado ? QStringLiteral("Consumo") : QString::fromUtf8(c.guardado));
    if (estoque.State() != dsBrowse) estoque.Cancel();
  }
}

}  // namespace
}  // namespace kvtest
