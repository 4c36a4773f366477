// The lookup-table screen's report forms, templates and the other listings of
// its print command and panel, as the program installs them: the certificate,
// the letterhead and the union listing, the templates of the price table and the
// analytic chart of accounts, the landscape salary scale, the Sintegra summary
// with its totals and the document page's buttons; printed to a file printer or
// written from the template preview, and read back from the PDF.
#include <QTemporaryDir>

#include "app/tests/ListagemTabelasTeste.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/WordPreview.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Adds a second way of catching output to the base fixture. Ordinary listings go through the
// preview to the file printer and are read from trabalhos(), while template previews are handed to
// a callback that writes them as PDFs listed in previas_. A test that prints a template must call
// capturaModelos() before it clicks the preview button.
class ListagemFormulariosTest : public ListagemTabelasTest {
protected:
  void TearDown() override {
    // The callback installed by capturaModelos() holds a pointer to this fixture, so it is removed
    // before the fixture goes away and before the base class tears down.
    DefineJanelaRelatorioFast({});
    ListagemTabelasTest::TearDown();
  }
  // The template previews written as PDFs, one per preview.
  void capturaModelos() {
    DefineJanelaRelatorioFast([this](TRLReport&, const kv::rel::Paginas& paginas) {
      // The number comes from the count of previews so far: the first is modelo1.pdf, the second
      // modelo2.pdf. Since the path is appended after writing, no file of the same test is
      // overwritten.
      const QString pdf = modelos_.filePath(QStringLiteral("modelo%1.pdf").arg(previas_.size() + 1));
      GravaPdf(paginas, pdf);
      previas_ << pdf;
    });
  }
  // The screen's listing printed from its print button, the screen closed: the
  // text of the one job printed.
  QString imprimeEFechaTela(TTabelasAdmin* t) {
    // A click on a disabled Qt button does nothing. Enabling it here lets tests that open a table
    // without setting print rights use this helper.
    t->BtImprimir->setEnabled(true);
    t->BtImprimir->click();
    imprimePreviewAberto();
    t->Close();
    const QStringList jobs = trabalhos();
    // A fatal ASSERT cannot be used in a function that returns a value. Without a job the text is
    // empty instead, so the caller's checks fail without an index out of range.
    EXPECT_EQ(jobs.size(), 1);
    return jobs.isEmpty() ? QString() : ImpressoraPdf::texto(jobs[0]);
  }
  // Checks every part and reports each missing one with the whole text, instead of stopping at the
  // first. The parts are UTF-8 literals because of the accents.
  static void contem(const QString& texto, std::initializer_list<const char*> partes) {
    for (const char* c : partes)
      EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c << "\n" << texto.toStdString();
  }
  // The directory is deleted together with the fixture, so the PDFs have to be read within the
  // test.
  QTemporaryDir modelos_;
  QStringList previas_;
};

TEST_F(ListagemFormulariosTest, CertificadoDaIntervencaoEmEdicao) {
  limpa({"intervencao", "cliente", "veiculos"});
  p.executa("insert into cliente (fantasia,nome,cgc,endereco,bairro,cidade,InscricaoEstadual) values "
            "('POSTO SOL','Posto Sol Ltda','12.345.678/0001-90','Rua A, 10','Centro','Ilhéus','123.456')");
  p.executa("insert into veiculos (placa,cliente,modelo,ano,cor,chassi,marca) values "
            "('SER-1','POSTO SOL','MP-4000','01.00.05','ECF 7','EPR-9','Bematech')");
  // The version is left empty and the label filled with ETQ-55, while the vehicle carries EPR-9 as
  // its chassis. This sets up the choice between the two that the last check looks at.
  p.executa("insert into intervencao (numero,cliente,placa,tipoequipamento,epromversao,eprometiqueta,motivo) values "
            "('77','POSTO SOL','SER-1','ECF-IF','','ETQ-55','Troca')");
  kvtest::DireitosDoLogado() = {"intervencaoimprimir", "intervencaoalterar"};
  auto* t = new TTabelasAdmin();
  t->EditarIntervencao();
  ASSERT_TRUE(t->BtImprimir->isEnabled());
  TDataSet* d = t->Grid1->DataSet();
  // The row is left in edit mode with a changed reason, so the click on print meets an unsaved
  // change.
  d->Edit();
  d->FieldByName("motivo")->SetAsString("Troca da memória fiscal");
  t->BtImprimir->click();
  // The value is read with a query, not from the dataset, where the typed text would show even if
  // it had not been posted.
  EXPECT_EQ(valor("select motivo from intervencao"), "Troca da memória fiscal") << "posted before printing";
  imprimePreviewAberto();
  // The grid must be connected to its data again after printing, or it would no longer follow the
  // dataset.
  EXPECT_FALSE(d->ControlsDisabled());
  t->Close();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = ImpressoraPdf::texto(jobs[0]);
  // "Rua A, 10 Centro" is the client's street and district joined into one line; the client data
  // comes from the row that the intervention names.
  contem(texto, {"Atestado de Intervenção Técnica", "Posto Sol Ltda", "12.345.678/0001-90", "Rua A, 10 Centro",
                 "ECF-IF", "SER-1", "Bematech", "01.00.05", "ETQ-55", "Troca da memória fiscal", "77"});
  EXPECT_FALSE(texto.contains("EPR-9")) << "the EPROM label wins over the chassis";
}

TEST_F(ListagemFormulariosTest, PapelTimbradoEDepoisAListagemSintetica) {
  criaTabelasForaDaPartida();
  limpa({"sindicatotriagem", "configcalimo"});
  p.executa("insert into sindicatotriagem (sede,trabalhador,atendente,tipo,situacao,local,texto) values "
            "('Itabuna','José Carvalho','Rita','Consulta','Aberta','Sede','Pedido de revisão do acordo')");
  // The triage's editor as its opener lays it out: the row's text on the
  // document page, the two listings, the first one chosen.
  kvtest::DireitosDoLogado() = {"sindicatotriagemimprimir"};
  auto* t = new TTabelasAdmin();
  t->EditarSindicatoTriagem("");
  ASSERT_TRUE(t->BtImprimir->isEnabled());
  EXPECT_EQ(t->DbWord1->toPlainText(), "Pedido de revisão do acordo");
  // The words are changed on the page without saving. The letterhead must print these, while the
  // listing checked at the end still shows the stored text of the row.
  t->DbWord1->setPlainText("Senhores, comunicamos a assembleia de sexta-feira.");
  t->BtImprimir->click();
  ASSERT_TRUE(t->PnImprimir->isVisible());
  EXPECT_EQ(t->CbTipoListagem->currentItem()->text(), "Listagem Sintética");
  // Row 1 is the letterhead and row 0 the synthetic listing. The letterhead goes first to show
  // that the open panel can serve a second listing without another click on print.
  t->CbTipoListagem->setCurrentRow(1);
  t->BtPreview->click();
  imprimePreviewAberto();
  EXPECT_TRUE(t->PnImprimir->isVisible()) << "the letterhead leaves the panel open";
  t->CbTipoListagem->setCurrentRow(0);
  t->BtPreview->click();
  imprimePreviewAberto();
  t->Close();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  // The jobs follow the order of the clicks, letterhead first and listing second.
  contem(ImpressoraPdf::texto(jobs[0]), {"Senhores, comunicamos a assembleia de sexta-feira."});
  const QString lista = ImpressoraPdf::texto(jobs[1]);
  contem(lista, {"Triagem", "Trabalhador", "Atendente", "José Carvalho", "Itabuna", "Pedido de revisão do acordo"});
}

TEST_F(ListagemFormulariosTest, PlanoDeContasAnaliticoPeloModelo) {
  limpa({"ccustos"});
  // The account with code 3.1 is inserted before 1.1, so insertion order and code order differ.
  // One change date is null and must not stop the report; the other is expected as 05/01/2026.
  p.executa("insert into ccustos (id_planoconta,empresa,descricao,tipox,codigo,ativo,dt_alt,cod_nat_cc,nivel) values "
            "(10,'LOJA','Aluguel','D','3.1','S',null,'04','2'),(11,'LOJA','Vendas à vista','R','1.1','S',"
            "'2026-01-05','01','2')");
  kvtest::DireitosDoLogado() = {"cprimprimircsecundario"};
  capturaModelos();
  auto* t = new TTabelasAdmin();
  t->EditarCcustoS("");
  ASSERT_TRUE(t->BtImprimir->isEnabled());
  // The temporary tables are noted before printing and compared afterwards, so tables that were
  // already there do not disturb the check.
  const QStringList antes = linhas("show tables like 'tmp%'");
  t->BtImprimir->click();
  ASSERT_TRUE(t->PnImprimir->isVisible());
  t->CbTipoListagem->setCurrentRow(1);
  // Checking the text after choosing by position makes a reordered list fail here, not later with
  // the wrong report.
  ASSERT_EQ(t->CbTipoListagem->currentItem()->text(), "Listagem Plano de Contas(Analítica)");
  t->BtPreview->click();
  EXPECT_TRUE(t->PnImprimir->isVisible());
  t->Close();
  ASSERT_EQ(previas_.size(), 1);
  const QString texto = ImpressoraPdf::texto(previas_[0]);
  contem(texto, {"Plano de contas", "Listagem Plano de Contas(Analítica)", "Aluguel", "Vendas à vista", "05/01/2026"});
  EXPECT_LT(texto.indexOf("Vendas à vista"), texto.indexOf("Aluguel")) << "ordered by code";
  EXPECT_EQ(linhas("show tables like 'tmp%'"), antes) << "the temporary table is dropped";
}

TEST_F(ListagemFormulariosTest, TabelaDePrecoModelo1PeloModelo) {
  limpa({"estoquepreco"});
  // A row with an empty product code names a price table; rows with a code are its items. Table 7
  // gets an item further down, table 8 stays without one.
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao) values (7,'','LOJA','ATACADO'),"
            "(8,'','LOJA','VAZIA')");
  p.executa("insert into estoque (empresa,codigo,descricao) values ('LOJA','P1','Arroz Agulhinha')");
  p.executa("insert into estoquepreco (tabelacodigo,empresa,codigo,preco,menorpreco) values (7,'LOJA','P1',12.5,11)");
  kvtest::DireitosDoLogado() = {"estoquemultiploimprimir"};
  capturaModelos();
  auto* t = new TTabelasAdmin();
  t->EditarEstoquePreco("");
  TDataSet* d = t->Grid1->DataSet();
  // The report takes the price table on which the grid stands, so the row is located before
  // printing.
  ASSERT_TRUE(d->Locate("tabelacodigo", "7", {}));
  t->BtImprimir->click();
  ASSERT_EQ(t->CbTipoListagem->currentItem()->text(), "Tabela de Preço modelo 1");
  t->BtPreview->click();
  // The callback has already run when the click returns, so the PDF can be read at once.
  ASSERT_EQ(previas_.size(), 1);
  contem(ImpressoraPdf::texto(previas_[0]), {"ATACADO", "Arroz Agulhinha", "12,50", "11,00"});
  // A table without items says so and shows nothing.
  ASSERT_TRUE(d->Locate("tabelacodigo", "8", {}));
  // The panel is still open from the first preview, so moving the grid to table 8 and clicking
  // again is enough.
  t->BtPreview->click();
  // The count stays at one: the empty table leads to the message and no second preview is
  // produced.
  EXPECT_EQ(previas_.size(), 1);
  EXPECT_EQ(textos().last(), "Ana não existem dados para serem impressos !!!");
  EXPECT_EQ(DbFrp, nullptr) << "the template pool freed";
  t->Close();
}

TEST_F(ListagemFormulariosTest, HomologacoesEmPaisagemComTotal) {
  criaTabelasForaDaPartida();
  limpa({"sindicatohomologacao"});
  p.executa("insert into sindicatohomologacao (sede,trabalhador,empresa,atendente,valor,observacao) values "
            "('Itabuna','Ana Souza','Cacau Ltda','Rita',100.5,'Ressalva de férias'),"
            "('Ilhéus','Pedro Lima','Porto SA','Rui',20,'')");
  auto* t = new TTabelasAdmin();
  t->Geral();
  // The table is opened directly with Geral and DefineTabela instead of an editor of its own, so
  // the title and the table name are given here.
  t->DefineTabela(t->Tabela->Dedicado("SindicatoHomologacao"), t->Tabela->FonteDedicado("SindicatoHomologacao"),
                  "Homologações", "", "", false, "", "sindicatohomologacao", 0);
  const QString texto = imprimeEFechaTela(t);
  // The closing line counts the rows and adds their values: 100.5 + 20 = 120,50 over 2 rows.
  contem(texto, {"Homologações", "Trabalhador", "Assistente", "Ana Souza", "Porto SA", "Ressalva de férias",
                 "Qtde= 2 Total = 120,50"});
  // pdfinfo gives the page as width x height, so a first number larger than the second means
  // landscape. value(0) yields an empty string when there is no job.
  const QString info = saidaPoppler("pdfinfo", {trabalhos().value(0)});
  const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
  ASSERT_TRUE(m.hasMatch()) << info.toStdString();
  EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << "landscape";
}

TEST_F(ListagemFormulariosTest, Sintegra60AComTotaisDoFiltro) {
  criaTabelasForaDaPartida();
  limpa({"sint60a"});
  // The row of OUTRA has a gross sale of 9000, far from the others, so that it would show in the
  // text or the totals if the filter were ignored.
  p.executa("insert into sint60a (empresa,emissao,imp17,impsubs,vendabruta,impdesconto,impcancelamento) values "
            "('LOJA','2026-01-02',100,10,1000,10,5),('LOJA','2026-01-03',50,0,500,0,0),"
            "('OUTRA','2026-01-02',1,1,9000,0,0)");
  auto* t = new TTabelasAdmin();
  t->EditarSint60A();
  t->BtFiltro->click();
  ASSERT_TRUE(t->PnFiltrar->isVisible());
  // The field is looked up by object name inside the Sintegra filter page, so an equally named
  // field on another page is not taken.
  t->PgSintegra->findChild<QLineEdit*>("EdEmpresa")->setText("LOJA");
  t->SigaFiltrar->click();
  const QString texto = imprimeEFechaTela(t);
  // For LOJA alone: 100 + 50 = 150,00 of tax, 1000 + 500 = 1.500,00 gross, and 1500 - 10 - 5 =
  // 1.485,00 after discount and cancellation.
  contem(texto, {"Arquivo Sintegra Tipo 60 A", "LOJA", "Total...:", "150,00", "1.500,00", "1.485,00"});
  EXPECT_FALSE(texto.contains("9.000")) << "only the filtered rows";
}

TEST_F(ListagemFormulariosTest, ModulosPedemATecnologiaDoFiltro) {
  criaTabelasForaDaPartida();
  limpa({"modulos", "configcalimo"});
  p.executa("insert into modulos (modulo,adesao,precoaluguel) values ('Caixa',350,89.9)");
  p.executa("insert into configcalimo (RodapePrecohalvani,RodapePrecoweb,RodapePrecodesktop) values "
            "('Valores Halvani','Valores Web','Valores por máquina instalada')");
  auto* t = new TTabelasAdmin();
  t->Geral();
  // The screen is opened without an editor that fills the list, so the listing names are added by
  // hand; the price list has to be at row 1.
  t->CbTipoListagem->addItems({"Download versão", "Tabela de Preços"});
  t->BtImprimir->setEnabled(true);
  // The query text is set before DefineTabela receives the dataset and its source.
  t->Tabela->TabGen.SQL.SetText("select * from modulos order by modulo");
  t->DefineTabela(&t->Tabela->TabGen, &t->Tabela->DsTabGen, "Módulos", "", "", false, "", "modulos", 0);
  t->BtImprimir->click();
  t->CbTipoListagem->setCurrentRow(1);
  ASSERT_EQ(t->CbTipoListagem->currentItem()->text(), "Tabela de Preços");
  // Without a technology chosen on the filter: the message, the panels closed, nothing printed.
  t->BtPreview->click();
  EXPECT_EQ(textos().last(), "Ana antes de imprimir defina no filtro qual a tecnologia !!!");
  EXPECT_FALSE(t->PnImprimir->isVisible());
  // The early way out with the message must also leave the grid connected to its data.
  EXPECT_FALSE(t->Grid1->DataSet()->ControlsDisabled());
  // With the desktop technology: the price list and its closing line, once.
  t->PlataformaFiltro = "Desktop";
  t->RbDesktop->setChecked(true);
  // The refusal closed the panel, so print is clicked and the listing chosen once more.
  t->BtImprimir->click();
  t->CbTipoListagem->setCurrentRow(1);
  t->BtPreview->click();
  imprimePreviewAberto();
  t->Close();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = ImpressoraPdf::texto(jobs[0]);
  contem(texto, {"Módulo", "R$ adesão", "Caixa", "350,00", "89,90"});
  // The footer text comes from the configuration field for the chosen technology; it must appear
  // once, and the web text not at all.
  EXPECT_EQ(texto.count("Valores por máquina instalada"), 1);
  EXPECT_FALSE(texto.contains("Valores Web"));
}

TEST_F(ListagemFormulariosTest, BotoesDaPaginaDeDocumento) {
  criaTabelasForaDaPartida();
  limpa({"departamento"});
  p.executa("insert into departamento (descricao,missao) values ('Vendas','Atender bem a cada cliente.')");
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  auto* t = new TTabelasAdmin();
  t->EditarDepartamento("");
  ASSERT_TRUE(t->PgWord1->isVisibleTo(t));
  t->Pg->setCurrentWidget(t->PgWord1);
  // Entering the document saves the row's pending edit first.
  TDataSet* d = t->Grid1->DataSet();
  // The edit is left open on purpose; moving the focus into the document is what has to save it.
  d->Edit();
  d->FieldByName("descricao")->SetAsString("Vendas Externas");
  // Focus events reach only the active window, so the screen is activated first, and the events
  // are processed before the state is checked.
  t->activateWindow();
  t->DbWord1->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  // The browse state alone would also fit a cancelled edit, so the next check reads the stored
  // name from the database.
  EXPECT_EQ(d->State(), dsBrowse);
  EXPECT_EQ(valor("select descricao from departamento"), "Vendas Externas");
  // The pages sit at the right: the size button widens them to 70 % and back.
  ASSERT_EQ(t->BtWordZoom1->toolTip(), "expandir");
  t->BtWordZoom1->click();
  // Multiplying before dividing matters with integers: 1000 * 70 / 100 is 700, whereas 70 / 100
  // would be 0.
  EXPECT_EQ(t->Pg->width(), t->width() * 70 / 100);
  EXPECT_EQ(t->BtWordZoom1->toolTip(), "retrair");
  t->BtWordZoom1->click();
  EXPECT_EQ(t->BtWordZoom1->toolTip(), "expandir");
  // The preview in front of the screen, printed on the current printer.
  p.roteiro.janela({comoJanela<TPreviewGenWord>([](TPreviewGenWord* w) {
    EXPECT_EQ(QApplication::activeModalWidget(), w);
    ASSERT_TRUE(w->Documento());
    w->SpeedButton2->click();
    w->Close();
  })});
  t->BtWordImprimir1->click();
  EXPECT_EQ(PreviewGenWord, nullptr) << "closing frees it";
  // The screen must have its stay-on-top style after the preview that stood in front of it is
  // gone.
  EXPECT_EQ(t->FormStyle(), fsStayOnTop);
  t->Close();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  contem(ImpressoraPdf::texto(jobs[0]), {"Atender bem a cada cliente."});
}

}  // namespace
}  // namespace kvtest
