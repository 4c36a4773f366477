// The report preview window and its runner, driven headless: page navigation,
// zoom, the page-range print to a file target, the save formats, closing, and the
// print and picture modes.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvDialogoGui.h"
#include "reports/PreImpNwRegras.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PrGen04.h"
#include "reports/gui/PreImp.h"
#include "reports/gui/PreImpNw.h"
#include "common/gui/Calculo.h"
#include "tests/support/KvAjudaCliqueTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvJanelasProgramaTeste.h"
#include "platform/KvTimer.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include "reports/tests/RelatorioTelaTeste.h"

namespace {

// Fixture for the preview tests: roda() reopens the shared query q, builds a listing on ds and
// hands it to the report runner, and the tests then work on the window through the global
// PreImprimeNovo. Deletions are deferred, so a test that checks whether something is gone calls
// solta() first.
class Visualizador : public TelaRelatorio {
protected:
  // A listing of the first n rows on TGenerico01, run in the mode.
  QPointer<TGenerico01> roda(int linhas, const QString& modo = QString(), int copias = 1,
                             const QString& recno = QString(), const QString& nome = QString()) {
    // The query is closed before its text changes, so one test can call roda() several times with
    // different row counts.
    q.Close();
    q.SQL.SetText(QStringLiteral("select * from lista where recno <= %1 order by recno").arg(linhas));
    q.Open();
    // The host is held by a QPointer because the runner's side deletes it, at the close of the
    // preview or at the end of a print. The pointer then reads null, which is how the tests check
    // the release.
    QPointer<TGenerico01> g = new TGenerico01();
    g->TituloPrincipal->Caption = QStringLiteral("Relação de Produtos");
    g->PrGenerico01()->DataSource = &ds;
    g->Lb(1)->Caption = QStringLiteral("Código");
    g->DbTexto(1)->Hint = QStringLiteral("codigo");
    g->Lb(2)->Caption = QStringLiteral("Descrição");
    g->Lb(2)->Width = 300;
    g->DbTexto(2)->Hint = QStringLiteral("descricao");
    // The controls are left disabled on purpose: the closing tests expect the preview to enable
    // them again.
    q.DisableControls();
    kv::guarded([&] {
      ExecutaRelatorioFortes(g, g->PrGenerico01(), {}, {}, {}, {}, QStringLiteral("N"), true, modo, copias, recno,
                             nome);
    });
    return g;
  }
  // Delivers pending deleteLater() deletions at once. A test does not return to an event loop
  // between steps, so without this call a released window or host would still be alive and the
  // null checks on its pointer would fail.
  void solta() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  void TearDown() override {
    // The preview goes first, while q, ds and the file printers it may use still exist; the base
    // teardown then removes the printers.
    if (PreImprimeNovo) PreImprimeNovo->Close();
    solta();
    TelaRelatorio::TearDown();
  }
};

// A right click on the toolbar, a button, the preview or the printer panel opens
// the help topic named after it, and does not do what a left click does.
TEST_F(Visualizador, RightClickOpensTheHelpOfWhatIsClicked) {
  roda(400);
  TPreImprimeNovo* v = PreImprimeNovo;
  ASSERT_TRUE(v && v->isVisible());
  kvtest::AbridorDeAjuda ajuda;
  QList<QUrl>& abertos = ajuda.Abertos;
  // The expected empty list means that no widget passed in was left without its help topic.
  EXPECT_EQ(kvtest::SemAjudaNoCliqueDireito({v->pnlTop, v->BtProxima, v->BtPdf, v->rlViewer}, abertos), QStringList());
  EXPECT_EQ(v->rlViewer->PageNumber(), 1) << "a right click on a page button does not turn the page";
  // The panel has to be open before its own widgets can be right clicked.
  v->ImprimirPreImpressao->click();
  ASSERT_TRUE(v->EscolherImpressora->isVisible());
  EXPECT_EQ(kvtest::SemAjudaNoCliqueDireito({v->EscolherImpressora, v->SigaImpressao, v->FaixaPagina}, abertos),
            QStringList());
  // A job that goes through hides this panel, as the range test shows, so a panel still visible
  // means nothing was printed.
  EXPECT_TRUE(v->EscolherImpressora->isVisible()) << "a right click on the print button does not print";
}

TEST_F(Visualizador, PagesAndZoom) {
  roda(400);
  TPreImprimeNovo* v = PreImprimeNovo;
  ASSERT_TRUE(v && v->isVisible());
  EXPECT_EQ(v->Caption(), QStringLiteral("Visualizador de Relatório"));
  const int n = v->rlViewer->PageCount();
  // With at least four pages, page 3 reached below differs from the last page, and n - 1 differs
  // from the first.
  ASSERT_GE(n, 4);
  EXPECT_EQ(v->LblPreviewPage->text(), QStringLiteral("Pág. 1/%1").arg(n));
  EXPECT_EQ(v->spZoom->text(), preimp::TextoDoZoom(preimp::ZoomInicial(Screen->Width())));
  // Two steps from page 1 lead to page 3.
  v->BtProxima->click();
  v->BtProxima->click();
  EXPECT_EQ(v->LblPreviewPage->text(), QStringLiteral("Pág. 3/%1").arg(n));
  capturaTela(v, QStringLiteral("visualizador"));
  v->BtUltima->click();
  EXPECT_EQ(v->rlViewer->PageNumber(), n);
  v->BtProxima->click();
  EXPECT_EQ(v->rlViewer->PageNumber(), n) << "no page after the last";
  v->BtAnterior->click();
  EXPECT_EQ(v->rlViewer->PageNumber(), n - 1);
  v->BtPrimeira->click();
  EXPECT_EQ(v->LblPreviewPage->text(), QStringLiteral("Pág. 1/%1").arg(n));

  // The handler is called directly after the text is set. One step up from 90 gives 100, and two
  // steps down from there give 80, so the buttons move by 10.
  v->spZoom->setText(QStringLiteral("90 %"));
  v->spZoomChange(v->spZoom);
  v->BtZoomMais->click();
  EXPECT_EQ(v->rlViewer->ZoomFactor(), 100);
  EXPECT_EQ(v->spZoom->text(), QStringLiteral("100 %"));
  v->BtZoomMenus->click();
  v->BtZoomMenus->click();
  EXPECT_EQ(v->rlViewer->ZoomFactor(), 80);
  // The factor is 80 at this point, so a result of 100 shows a reset and not a value left as it
  // was.
  v->spZoom->setText(QStringLiteral("abc"));
  v->spZoomChange(v->spZoom);
  EXPECT_EQ(v->rlViewer->ZoomFactor(), 100) << "letters give 100";
  // The edit and the view part here: the text is still formatted to "5 %" while the factor keeps
  // the 100 of the step before.
  v->spZoom->setText(QStringLiteral("5"));
  v->spZoomChange(v->spZoom);
  EXPECT_EQ(v->rlViewer->ZoomFactor(), 100) << "below 10 the view stays";
  EXPECT_EQ(v->spZoom->text(), QStringLiteral("5 %"));
  // The button is a toggle: the first press shows several pages, the second returns to one.
  v->BtVarias->click();
  EXPECT_TRUE(v->rlViewer->MultiPage());
  capturaTela(v, QStringLiteral("visualizador_varias"));
  v->BtVarias->click();
  EXPECT_FALSE(v->rlViewer->MultiPage());
}

TEST_F(Visualizador, PrintsAPageRangeOnTheChosenPrinterAndKeepsTheDefault) {
  roda(400);
  TPreImprimeNovo* v = PreImprimeNovo;
  const int n = v->rlViewer->PageCount();
  v->ImprimirPreImpressao->click();
  ASSERT_TRUE(v->EscolherImpressora->isVisible());
  EXPECT_EQ(v->Todas->text(), QStringLiteral("Todas as %1 páginas").arg(n));
  // The last page is proposed as the end of the range when the panel opens.
  EXPECT_EQ(v->PaginaFim->text(), QString::number(n));
  EXPECT_EQ(v->NomeImpressora->currentText(), QStringLiteral("ARQUIVO A"));
  capturaTela(v, QStringLiteral("visualizador_impressora"));
  // A range whose last page is before the first prints nothing.
  v->PaginaInicio->setText(QStringLiteral("3"));
  v->PaginaFim->setText(QStringLiteral("2"));
  v->SigaImpressao->click();
  // The message starts with the login nickname, which the base fixture sets to "ana".
  EXPECT_EQ(roteiro.ultima().texto,
            QStringLiteral("ana, a página final da faixa não pode ser menor que a Inicial., por favor Verifique !!!"));
  // Both target folders are checked, so a job sent to the wrong printer would show up too.
  EXPECT_TRUE(trabalhos(QStringLiteral("a")).isEmpty());
  EXPECT_TRUE(trabalhos(QStringLiteral("b")).isEmpty());
  // Pages 2 to 3 on the second printer.
  v->NomeImpressora->setCurrentIndex(1);
  // Only the two edits are filled and FaixaPagina is never pressed, yet the job below holds just
  // the pages of the range.
  v->PaginaFim->setText(QStringLiteral("3"));
  v->PaginaInicio->setText(QStringLiteral("2"));
  v->SigaImpressao->click();
  EXPECT_FALSE(v->EscolherImpressora->isVisible());
  const QStringList jobs = trabalhos(QStringLiteral("b"));
  ASSERT_EQ(jobs.size(), 1);
  // Both ends are included: 2 to 3 gives 3 - 2 + 1 = 2 pages.
  EXPECT_EQ(kvtest::paginasDoPdf(jobs[0]), 2);
  const QString texto = kvtest::textoDoPdf(jobs[0]);
  EXPECT_TRUE(texto.contains(QStringLiteral("Relação de Produtos")));
  // The word boundary keeps the pattern for page 1 from matching 10 or 12. Finding page 2 and not
  // page 1 proves which pages were printed, where the count alone would not.
  static const QRegularExpression pagina2(QStringLiteral("Página:\\s+2\\b")),
      pagina1(QStringLiteral("Página:\\s+1\\b"));
  EXPECT_TRUE(texto.contains(pagina2)) << texto.toStdString();
  EXPECT_FALSE(texto.contains(pagina1));
  // The chosen printer is now the current one; the program's default is the one
  // it was before the job.
  EXPECT_EQ(kv::impressao::IndiceAtual(), 1);
  EXPECT_EQ(kv::impressao::IndicePadrao(), 0);
  EXPECT_EQ(IndiceImpressoraEscolhida, QStringLiteral("0"));
}

TEST_F(Visualizador, ARangeEditWithoutAPageNumberPrintsAndSavesNothing) {
  roda(400);
  TPreImprimeNovo* v = PreImprimeNovo;
  const QString mensagem = QStringLiteral("ana, a página da faixa deve ser um número, por favor Verifique !!!");
  struct Caso {
    QString inicio, fim;
  };
  // The cases cover letters in the first page, an empty first page and letters in the last page;
  // the other edit holds a valid number, so a single bad edit must be enough to refuse the job.
  for (const Caso& c : {Caso{QStringLiteral("abc"), QStringLiteral("3")}, Caso{QString(), QStringLiteral("3")},
                        Caso{QStringLiteral("1"), QStringLiteral("x")}}) {
    SCOPED_TRACE(QString(c.inicio + QLatin1Char('/') + c.fim).toStdString());
    v->ImprimirPreImpressao->click();
    v->PaginaInicio->setText(c.inicio);
    v->PaginaFim->setText(c.fim);
    v->SigaImpressao->click();
    EXPECT_EQ(roteiro.ultima().texto, mensagem);
    EXPECT_TRUE(v->EscolherImpressora->isVisible()) << "the panel stays for the correction";
    EXPECT_TRUE(trabalhos(QStringLiteral("a")).isEmpty());
    // Cancelling closes the panel, so the next round opens it afresh.
    v->CancelaImpressao->click();
  }
  // The HTML save panel takes its range the same way.
  v->BtHtml->click();
  const QString nome = QStringLiteral("faixa_invalida");
  v->FileName->setText(nome);
  // A number written as a word is refused like other letters.
  v->GravarInicio->setText(QStringLiteral("dois"));
  v->BtGravar->click();
  EXPECT_EQ(roteiro.ultima().texto, mensagem);
  EXPECT_TRUE(v->PnGravar->isVisible());
  // The name was typed without an extension, so the file is looked for with the .htm the save
  // would have added.
  EXPECT_FALSE(QFileInfo::exists(QDir(v->GravarDiretorio->text()).filePath(nome + QStringLiteral(".htm"))));
}

TEST_F(Visualizador, AOnePageReportOffersNoRange) {
  // Five rows fit on one page, which is what turns the range choice off.
  roda(5);
  TPreImprimeNovo* v = PreImprimeNovo;
  v->ImprimirPreImpressao->click();
  EXPECT_EQ(v->Todas->text(), QStringLiteral("Só tem uma Página"));
  EXPECT_FALSE(v->FaixaPagina->isEnabled());
  EXPECT_FALSE(v->PaginaInicio->isEnabled());
  v->CancelaImpressao->click();
  EXPECT_FALSE(v->EscolherImpressora->isVisible());
  // The save panel words its all-pages option in the same way.
  v->BtTxt->click();
  EXPECT_EQ(v->GravarTodas->text(), QStringLiteral("Só tem uma Página"));
}

TEST_F(Visualizador, SavesAsTextSpreadsheetHtmlAndPdf) {
  roda(400);
  TPreImprimeNovo* v = PreImprimeNovo;
  const int n = v->rlViewer->PageCount();
  v->BtTxt->click();
  ASSERT_TRUE(v->PnGravar->isVisible());
  EXPECT_EQ(v->LbGravar->text(), QStringLiteral(" Defina o Nome e Local da Gravação do Arquivo TXT"));
  capturaTela(v, QStringLiteral("visualizador_gravar"));
  // A blank name is refused and nothing is written.
  v->BtGravar->click();
  EXPECT_EQ(roteiro.ultima().texto, QStringLiteral("ana, Define o Nome do Arquivos que será Gravado !!!"));
  EXPECT_TRUE(v->PnGravar->isVisible());
  v->FileName->setText(QStringLiteral("lista"));
  v->BtGravar->click();
  EXPECT_FALSE(v->PnGravar->isVisible());
  QFile txt(CaminhoPrograma(QStringLiteral("\\txt\\lista.txt")));
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(txt.readAll());
  // Row 400 is the last of the listing, so finding it also shows that the text reaches the final
  // page.
  EXPECT_TRUE(texto.contains(QStringLiteral("Produto numero 400"))) << "accents removed";
  EXPECT_TRUE(texto.contains(QStringLiteral("Relacao de Produtos")));

  v->BtExcel->click();
  v->FileName->setText(QStringLiteral("planilha"));
  v->BtGravar->click();
  QFile xls(CaminhoPrograma(QStringLiteral("\\xls\\planilha.xls")));
  ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
  // Unlike the text format, the spreadsheet keeps the accents. The closing "<" ends the cell, so
  // 170 to 179 cannot match in place of 17.
  EXPECT_TRUE(QString::fromUtf8(xls.readAll()).contains(QStringLiteral(">Produto número 17<")));

  v->BtHtml->click();
  // A name that already has an extension keeps it: the file is pagina.html, with no .htm added.
  v->FileName->setText(QStringLiteral("pagina.html"));
  v->FaixaGravar->setChecked(true);
  v->GravarInicio->setText(QStringLiteral("2"));
  v->GravarFim->setText(QStringLiteral("2"));
  v->BtGravar->click();
  QFile htm(CaminhoPrograma(QStringLiteral("\\htm\\pagina.html")));
  ASSERT_TRUE(htm.open(QIODevice::ReadOnly));
  // The range 2 to 2 is a single page, so the page class appears once.
  EXPECT_EQ(QString::fromUtf8(htm.readAll()).count(QStringLiteral("class=\"pg\"")), 1);

  const QString pdf = dir.filePath(QStringLiteral("salvo"));
  // The answer is queued before the click, because the file dialog asks for it while the click is
  // handled. It has no extension, and the save adds .pdf.
  roteiro.respondeDialogo(pdf);
  v->BtPdf->click();
  ASSERT_TRUE(QFileInfo::exists(pdf + QStringLiteral(".pdf")));
  EXPECT_EQ(kvtest::paginasDoPdf(pdf + QStringLiteral(".pdf")), n);
  // The dialog must have opened in the program's pdf folder, whatever place the answer then chose.
  EXPECT_EQ(roteiro.dialogos().back().pasta, CaminhoPrograma(QStringLiteral("\\pdf")));
}

TEST_F(Visualizador, ClosingFreesTheHostRepositionsAndReenablesTheData) {
  // The fourth argument is the recno the query should stand on after the preview closes.
  QPointer<TGenerico01> g = roda(400, QString(), 1, QStringLiteral("125"));
  ASSERT_FALSE(g.isNull());
  ASSERT_TRUE(q.ControlsDisabled());
  PreImprimeNovo->BtSair->click();
  solta();
  // The host was only handed over to the runner, so its null pointer here shows that closing the
  // preview released it.
  EXPECT_TRUE(g.isNull());
  EXPECT_EQ(PreImprimeNovo, nullptr);
  EXPECT_FALSE(q.ControlsDisabled());
  EXPECT_EQ(q.FieldByName(QStringLiteral("recno"))->AsString(), QStringLiteral("125"));

  roda(400, QString(), 1, QStringLiteral("N"));
  // The row is moved while the preview is open, so a closing that repositions the query would be
  // noticed.
  q.Locate(QStringLiteral("recno"), 50);
  PreImprimeNovo->Close();
  solta();
  EXPECT_EQ(q.FieldByName(QStringLiteral("recno"))->AsString(), QStringLiteral("50")) << "\"N\" leaves it";

  roda(400);
  // Starting from row 50 tells the outcomes apart: 50 if the query were left alone, 1 once it is
  // sent to the top.
  q.Locate(QStringLiteral("recno"), 50);
  PreImprimeNovo->Close();
  solta();
  EXPECT_EQ(q.RecNo(), 1) << "an empty recno goes to the first row";
}

// Closed with no movement screen open, the preview brings the assistant's
// window back in its normal state.
TEST_F(Visualizador, ClosingBringsTheAssistantsWindowBackWithoutAMovementScreen) {
  TForm assistente(nullptr, QStringLiteral("QuastroUsuario"));
  // The null first argument stands for the absent movement screen. The object is declared after
  // assistente, so it is destroyed first and never outlives the window it was given.
  kvtest::JanelasDoProgramaTeste janelas(nullptr, &assistente);
  assistente.Show();
  assistente.SetWindowState(wsMinimized);
  roda(10);
  ASSERT_TRUE(PreImprimeNovo);
  PreImprimeNovo->Close();
  solta();
  EXPECT_EQ(assistente.WindowState(), wsNormal);
}

TEST_F(Visualizador, ClosingOntoASearchEditClosesTheListingsData) {
  // The focus goes back to the registered control; only a masked search edit
  // has the listing's rows closed as well.
  for (const bool mascarado : {true, false}) {
    SCOPED_TRACE(mascarado);
    QWidget tela;
    // Both branches give a QLineEdit pointer, so only the object's type at run time separates the
    // masked edit from the plain one.
    auto* edicao = mascarado ? new TMaskEdit(&tela) : new QLineEdit(&tela);
    tela.show();
    FocoAposRelatorio = edicao;
    roda(400);
    PreImprimeNovo->BtSair->click();
    solta();
    // The query ends closed for the masked edit and stays open for the plain one; the controls are
    // enabled again in both rounds.
    EXPECT_EQ(q.Active(), !mascarado);
    EXPECT_FALSE(q.ControlsDisabled());
    // The edit is deleted with tela at the end of this round, so the global is cleared before
    // that.
    FocoAposRelatorio = nullptr;
  }
}

TEST_F(Visualizador, PrintModeNeverShowsTheWindowAndPrintsTheCopies) {
  // A copy count of 0 still prints one copy; its page total n is the measure for the next run.
  QPointer<TGenerico01> g = roda(400, QStringLiteral("P"), 0);
  solta();
  EXPECT_TRUE(g.isNull());
  EXPECT_EQ(PreImprimeNovo, nullptr);
  QStringList jobs = trabalhos(QStringLiteral("a"));
  ASSERT_EQ(jobs.size(), 1);
  const int n = kvtest::paginasDoPdf(jobs[0]);
  EXPECT_GE(n, 4);
  roda(400, QStringLiteral("P"), 3);
  solta();
  jobs = trabalhos(QStringLiteral("a"));
  // The folder still holds the first job, so three copies add one file and not three. That file
  // has 3 * n pages.
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_EQ(kvtest::paginasDoPdf(jobs[1]), 3 * n);
}

TEST_F(Visualizador, PictureModesWriteThePdfAndOnePicturePerPage) {
  // Pictures of an earlier run beyond the new page count stay only when a gap
  // stops the deletion; the run's own are replaced.
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\Tablet")));
  // The planted file holds one byte and is no picture. It would load with width 0, so the width
  // check for page 1 passes only if the run replaced it.
  QFile velho(CaminhoPrograma(QStringLiteral("\\Tablet\\p001relimg.jpg")));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("x");
  velho.close();
  roda(400, QStringLiteral("G"));
  solta();
  EXPECT_EQ(PreImprimeNovo, nullptr);
  const QString pdf = CaminhoPrograma(QStringLiteral("\\Tablet\\relimg.pdf"));
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const int n = kvtest::paginasDoPdf(pdf);
  for (int p = 1; p <= n; ++p) {
    QImage img(CaminhoPrograma(QStringLiteral("\\Tablet\\") + preimp::NomeImagemPagina(p, QStringLiteral("relimg"))));
    // 793.7 * 150 / 96 is about 1240.2, so each picture must be 1240 pixels wide.
    EXPECT_EQ(img.width(), qRound(793.7 * 150 / 96)) << p;
  }
  // In this mode the files go to the e-mail folder and take the given name, both for the PDF and
  // after the page prefix of the pictures.
  roda(5, QStringLiteral("E"), 1, QString(), QStringLiteral("t1t1"));
  solta();
  EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\nuvem\\email\\t1t1.pdf"))));
  EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\nuvem\\email\\p001t1t1.jpg"))));
}

TEST_F(Visualizador, ASecondRunReplacesTheAttachedReportAndLogsIt) {
  roda(5);
  // A QPointer, since the second run may or may not leave the first window alive.
  QPointer<TPreImprimeNovo> primeira = PreImprimeNovo;
  roda(5);
  EXPECT_NE(PreImprimeNovo, primeira.data()) << "each list form has a fresh window";
  const QStringList log = amb.log();
  QStringList operacoes;
  // Each entry is reduced to its second "|" field, a space and the text after the first line
  // break, in lower case. The result reads like "preimpnw1 limpando report anterior", so the
  // checks depend neither on the other fields nor on letter case.
  for (const QString& l : log)
    operacoes << (l.section(u'|', 1, 1) + QLatin1Char(' ') + l.section(QStringLiteral("\r\n"), 1)).toLower();
  EXPECT_TRUE(operacoes.contains(QStringLiteral("preimpnw1 limpando report anterior")))
      << operacoes.join(u';').toStdString();
  // The two entries carry different window names: the first window logs the clearing, the second
  // the destruction.
  EXPECT_TRUE(operacoes.contains(QStringLiteral("preimpnw2 destruído report anterior")));
  // TearDown closes only the window in the global, so an earlier one that is still alive is closed
  // here.
  if (primeira) primeira->Close();
}

TEST_F(Visualizador, TheLetterheadPrintsTheTextBetweenTheCompanysPictures) {
  exec(
      QStringLiteral("create table configcalimo (recno int auto_increment primary key,"
                     " sindicatologotop longblob, sindicatologobot longblob)"));
  QImage topo(200, 40, QImage::Format_RGB32);
  topo.fill(Qt::blue);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  topo.save(&b, "PNG");
  // The picture goes in as a hexadecimal literal. Both placeholders are %1, so a single arg()
  // fills the top and the bottom column with the same bytes.
  exec(QStringLiteral("insert into configcalimo (sindicatologotop, sindicatologobot) values (0x%1, 0x%1)")
           .arg(QString::fromLatin1(png.toHex())));
  QPointer<TPapelTimbrado> t = new TPapelTimbrado();
  t->RlTexto->Lines.clear();
  // The blank middle line prints no text item: three lines go in and two texts are expected below.
  t->RlTexto->Lines << QStringLiteral("Prezado cliente,") << QString()
                    << QStringLiteral("Informamos que a sua encomenda está pronta para retirada.");
  kv::guarded([&] {
    ExecutaRelatorioFortes(t, t->PrPapelTimbrado.get(), {}, {}, {}, {}, QStringLiteral("N"), true, QString(), 1,
                           QStringLiteral("N"), QString());
  });
  ASSERT_TRUE(PreImprimeNovo);
  const auto p = PreImprimeNovo->Paginas();
  ASSERT_EQ(p->Quantidade(), 1);
  EXPECT_EQ(textosDe(*p, QStringLiteral("RlTexto")),
            (QStringList{"Prezado cliente,", "Informamos que a sua encomenda está pronta para retirada."}));
  const auto* cima = itemDe(*p, QStringLiteral("QrTopo"));
  const auto* baixo = itemDe(*p, QStringLiteral("QrRodape"));
  ASSERT_TRUE(cima && baixo);
  // The page item keeps the picture at its own 200 pixels.
  EXPECT_EQ(cima->Figura.width(), 200);
  // itemDe() returns the first item of an element, so the bottom picture is compared with the
  // first line of the text.
  EXPECT_GT(baixo->Ret.top(), itemDe(*p, QStringLiteral("RlTexto"))->Ret.bottom());
  PreImprimeNovo->Close();
  solta();
  EXPECT_TRUE(t.isNull());
}

// A print form without a window of its own: a listing of the test rows; counts
// its closings.
class FormularioLista : public TFormularioImpressao {
public:
  // r_ is a member with its own initializer, so it already exists when the band is attached to it
  // here. The counter belongs to the test and can therefore be read after the form is gone.
  FormularioLista(TDataSource* ds, int* fechamentos) : fechamentos_(fechamentos) {
    r_.DataSource = ds;
    auto* b = new TRLBand(&r_, btDetail, QStringLiteral("Itens"));
    b->Height = 14;
    auto* t = new TRLDBText(b, QStringLiteral("Descricao"));
    t->Width = 400;
    t->DataSource = ds;
    t->DataField = QStringLiteral("descricao");
  }
  // The pointer is to a member, so it is valid only while the form lives; whoever shows the report
  // has to keep the form alive.
  TRLReport* Relatorio() override { return &r_; }
  void FormClose() override { ++*fechamentos_; }

private:
  TRLReport r_{QStringLiteral("Lista")};
  int* fechamentos_;
};

TEST_F(Visualizador, APrintFormWithoutAWindowLivesUntilItsPreviewClosesOrItsPrintEnds) {
  // Installs the runner that ExecutaFormularioFortes() uses; the empty value set at the end of the
  // test takes it out again.
  InstalaExecucaoFormulariosFortes();
  q.Close();
  q.SQL.SetText(QStringLiteral("select * from lista where recno <= 120 order by recno"));
  q.Open();
  int fechamentos = 0;
  auto f = std::make_shared<FormularioLista>(&ds, &fechamentos);
  // The weak pointer watches the form without keeping it alive. The test gives up its own share
  // with std::move below, so expired() tells exactly when the runner's side lets go.
  std::weak_ptr<TFormularioImpressao> vivo = f;
  ExecutaFormularioFortes(std::move(f), QStringLiteral("N"), QStringLiteral("V"), 1);
  TPreImprimeNovo* v = PreImprimeNovo;
  ASSERT_TRUE(v && v->isVisible());
  EXPECT_GE(v->rlViewer->PageCount(), 2);
  capturaTela(v, QStringLiteral("formulario_sem_janela"));
  EXPECT_FALSE(vivo.expired());
  v->BtSair->click();
  solta();
  EXPECT_TRUE(vivo.expired());
  EXPECT_EQ(fechamentos, 1);
  // Printed: two copies on the current printer, the form closed at once; with
  // Abortar "S" the calling operation ends silently afterwards.
  f = std::make_shared<FormularioLista>(&ds, &fechamentos);
  vivo = f;
  // The exception comes after the work is done: the job, the closing and the release are all
  // checked below.
  EXPECT_THROW(ExecutaFormularioFortes(std::move(f), QStringLiteral("S"), QStringLiteral("P"), 2), EAbort);
  solta();
  EXPECT_EQ(PreImprimeNovo, nullptr);
  EXPECT_TRUE(vivo.expired());
  // The counter runs on from the preview part, so 2 means this form was closed once.
  EXPECT_EQ(fechamentos, 2);
  const QStringList jobs = trabalhos(QStringLiteral("a"));
  // Two copies make one job, not two files.
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(kvtest::textoDoPdf(jobs[0], 1, 1).contains(QStringLiteral("Produto número 1")));
  DefineExecucaoFormularioFortes({});
}

}  // namespace

namespace {

// Both previews: the calculator button opens the calculator over the preview, and
// a key or a mouse move on the preview restarts the idle countdown.
TEST_F(Visualizador, CalculadoraEContagemOciosaNasDuasPrevias) {
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  // Removes the callback however the test is left, an early return from an ASSERT included. The
  // callback refers to the local counter, which must not be used after the test.
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  // An ASSERT in this lambda leaves only the lambda; the test itself goes on with the next
  // preview.
  const auto usa = [&](QWidget* Previa, QAbstractButton* Calculadora) {
    ASSERT_TRUE(Calculadora->isEnabled());
    // The script is queued before the click that opens the calculator: it checks that the window
    // is visible, then presses its HpOff button.
    roteiro.janela({kv::teste::comoJanela<TCalculadora>([](TCalculadora* c) { EXPECT_TRUE(c->isVisible()); }),
                    kv::teste::pressiona("HpOff")});
    kvtest::clica(Calculadora);
    EXPECT_TRUE(roteiro.falhas().isEmpty()) << roteiro.falhas().join(u'\n').toStdString();
    // Drops the restarts counted while the calculator was used.
    reinicios = 0;
    // The mouse moved as the window system delivers it.
    QWindow* janelaMover = Previa->window()->windowHandle();
    ASSERT_NE(janelaMover, nullptr);
    // The point (30, 30) of the preview is taken to screen coordinates and from there to those of
    // its top window, which is the one that receives the move.
    QTest::mouseMove(janelaMover, janelaMover->mapFromGlobal(Previa->mapToGlobal(QPoint(30, 30))));
    QCoreApplication::processEvents();
    EXPECT_GE(reinicios, 1);
    // The key is judged against the count after the mouse move, so it must add a restart of its
    // own.
    const int antes = reinicios;
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(Previa, &k);
    EXPECT_GT(reinicios, antes);
  };
  roda(10);
  ASSERT_TRUE(PreImprimeNovo);
  usa(PreImprimeNovo->rlViewer, PreImprimeNovo->BtCalcular);
  // The other preview is given a ready page set, here one empty page, and no report.
  auto paginas = std::make_shared<kv::rel::Paginas>();
  paginas->Lista.emplace_back();
  MostraPreImpressao(paginas);
  ASSERT_TRUE(PreImprime);
  usa(PreImprime, PreImprime->Calcular);
  // TearDown knows only the other preview, so this one is closed here.
  PreImprime->Close();
  solta();
}

}  // namespace
