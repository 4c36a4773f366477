// The template runner and its preview, the QuickReport preview, the text viewer
// and the rich-text preview, driven headless.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextDocument>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvImpressoras.h"
#include "platform/gui/KvDialogoGui.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/FrmShowMemo.h"
#include "reports/gui/PreImp.h"
#include "reports/gui/PreImpFast.h"
#include "reports/gui/PreImpNw.h"
#include "reports/gui/WordPreview.h"
#include "reports/tests/RelatorioTelaTeste.h"
#include "tests/support/KvAjudaCliqueTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

using namespace kv::teste;

// A template over the pool's first dataset: the titles and one line per row.
std::unique_ptr<TRLReport> modeloLista(const ContextoModelo& c) {
  // Ownership passes to the caller through the unique_ptr, while each band and label names its
  // parent in its constructor. The header strings are read from the context here, at build time,
  // so the title and operator must already be in the context when the factory is called. Descricao
  // is different: it names a field and takes its text from the rows of Frx01.
  auto r = std::make_unique<TRLReport>(QStringLiteral("lista"));
  r->DataSource = c.Pool->Frx(QStringLiteral("Frx01"));
  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  auto* t = new TRLLabel(cab, QStringLiteral("Titulo"), c.Variavel(QStringLiteral("TituloPrincipal")));
  t->Width = 400;
  auto* op = new TRLLabel(cab, QStringLiteral("Operador"),
                          QStringLiteral("Operador: ") + c.Variavel(QStringLiteral("Operador")));
  op->Left = 500;
  op->Width = 200;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Detalhe"));
  auto* d = new TRLDBText(det, QStringLiteral("Descricao"));
  d->DataField = QStringLiteral("descricao");
  d->Width = 400;
  return r;
}

// Fixture for every test below. It registers the list template under a folder path and mixed case,
// "\fastreport\Lista01.fr3", while the tests ask for "LISTA01.FR3" or "lista01.fr3" and TearDown
// removes the bare lower-case name, so the tests depend on a lookup that ignores both folder and
// case. The tests queue their window steps in roteiro first and then start the run that opens the
// window.
class Janelas : public TelaRelatorio {
protected:
  void SetUp() override {
    // The base environment is set up first and torn down last, so the template registration and
    // the module switch are made and undone while it is in place. Both are program-wide settings,
    // which is why TearDown has to reverse them for the next test.
    TelaRelatorio::SetUp();
    InstalaJanelaRelatorioFast();
    RegistraModeloRelatorio(QStringLiteral("\\fastreport\\Lista01.fr3"), modeloLista);
    AtivaModuloFastReport(QStringLiteral("1"));
  }
  void TearDown() override {
    AtivaModuloFastReport(QStringLiteral("0"));
    RemoveModeloRelatorio(QStringLiteral("lista01.fr3"));
    TelaRelatorio::TearDown();
  }
  // Opens the dataset that modeloLista prints, so it must be called before the run. The row count
  // decides the length of the report: 200 rows give the three or more pages that the paging tests
  // need, while 5 are enough where the page count does not matter. The fixed order by recno keeps
  // the first row on page 1, where the print test looks for product number 1.
  void abrePool(int linhas) {
    DbFrp->Zq(1)->SetConnection(&amb.db().Rede);
    DbFrp->Zq(1)->SQL.SetText(QStringLiteral("select * from lista where recno <= %1 order by recno").arg(linhas));
    DbFrp->Zq(1)->Open();
  }
};

TEST_F(Janelas, TheTemplateRunnerPreviewsPrintsAndExportsTheBuiltInTemplates) {
  abrePool(200);
  const QString nome = QCoreApplication::applicationName();
  // The application name is process-wide, so it is put back on any way out of the test, including
  // an early return from an ASSERT. The old name is captured by value and does not depend on a
  // local variable's lifetime.
  const auto volta = qScopeGuard([nome] { QCoreApplication::setApplicationName(nome); });
  QCoreApplication::setApplicationName(QStringLiteral("Frente de Caixa"));
  // The steps are queued before the run because the preview opens inside ExecutaRelatorioFast,
  // which returns after the window is done. The first step inspects the window and leaves it open;
  // the second presses BtSair to end it.
  roteiro.janela({comoJanela<TPreImprimeFast>([&](TPreImprimeFast* f) {
                    EXPECT_EQ(f->Caption(), QStringLiteral("Frente de Caixa"));  // the program's title
                    const int n = f->frxPreview1->PageCount();
                    // The page count is read from the preview instead of being written as a
                    // constant, since it follows from the row and page heights. At least three
                    // pages are required so that the step to page 2 below is a real move and not
                    // the last page.
                    EXPECT_GE(n, 3);
                    EXPECT_EQ(f->LblPreviewPage->text(), QStringLiteral("1 / %1").arg(n));
                    EXPECT_EQ(f->spZoom->text() + u' ' + f->LbPorcento->text(), QStringLiteral("100 %"));
                    f->BtProxima->click();
                    EXPECT_EQ(f->LblPreviewPage->text(), QStringLiteral("2 / %1").arg(n));
                    f->BtZoomMais->click();
                    EXPECT_EQ(f->frxPreview1->ZoomFactor(), 200);
                    EXPECT_EQ(f->spZoom->text(), QStringLiteral("200"));
                    EXPECT_TRUE(f->BtTxt->isHidden());
                    capturaTela(f, QStringLiteral("modelo"));
                    const auto p = f->Paginas();
                    EXPECT_EQ(textosDe(*p, QStringLiteral("Titulo"), 1), QStringList{QStringLiteral("Caixa do dia")});
                    EXPECT_EQ(textosDe(*p, QStringLiteral("Operador"), 1),
                              QStringList{QStringLiteral("Operador: ana")});
                    // Save as PDF through the panel: the extension is always appended.
                    f->BtPdf->click();
                    EXPECT_TRUE(f->PnGravar->isVisible());
                    f->FileName->setText(QStringLiteral("caixa.pdf"));
                    f->BtGravar->click();
                    EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\Pdf\\caixa.pdf.pdf"))));
                  }),
                  pressiona(QStringLiteral("BtSair"))});
  // An empty last argument opens the preview; the later runs pass "P", "I" or "G" in that place.
  // The title argument is what the template reads as TituloPrincipal, so "Caixa do dia" here is
  // the text expected from the Titulo label above.
  EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("LISTA01.FR3"),
                                   QStringLiteral("Caixa do dia"), QString(), QString(), 1, QString(), QString()));
  // Mode "P": printed on the current printer, no window.
  EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("lista01.fr3"), QStringLiteral("Caixa"),
                                   QString(), QString(), 2, QString(), QStringLiteral("P")));
  // The run passed 2 where the others pass 1, and still one job is expected on printer "a". The
  // size is asserted, not merely expected, because jobs[0] is read on the next line.
  const QStringList jobs = trabalhos(QStringLiteral("a"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(kvtest::textoDoPdf(jobs[0], 1, 1).contains(QStringLiteral("Produto número 1")));
  // The printer chosen for the next print wins over the current one; a negative
  // choice is the default printer.
  {
    // The guard puts the chosen printer back at the end of this block. The job counts are
    // cumulative over the test: index 1 sends the first job to "b", and the "P" run above has
    // already left one on "a".
    kvtest::GuardaGlobal escolhida_{IndiceImpressoraEscolhida};
    IndiceImpressoraEscolhida = QStringLiteral("1");
    EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("lista01.fr3"),
                                     QStringLiteral("Caixa"), QString(), QString(), 1, QString(), QStringLiteral("I")));
    EXPECT_EQ(trabalhos(QStringLiteral("b")).size(), 1);
    // The current printer is moved to "b" before the choice of -1, so that the current and the
    // default printer differ. The job landing on "a", whose count goes from 1 to 2, then shows
    // that a negative choice means the default and not the current one.
    kv::impressao::DefineIndiceAtual(1);
    IndiceImpressoraEscolhida = QStringLiteral("-1");
    EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("lista01.fr3"),
                                     QStringLiteral("Caixa"), QString(), QString(), 1, QString(), QStringLiteral("I")));
    EXPECT_EQ(trabalhos(QStringLiteral("a")).size(), 2);
    // The guard above covers the chosen index alone, so the current printer has to be set back to
    // index 0 by hand.
    kv::impressao::DefineIndiceAtual(0);
  }
  // Mode "G": the PDF and one picture per page in "\tablet\".
  EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("lista01.fr3"), QStringLiteral("Caixa"),
                                   QString(), QString(), 1, QStringLiteral("fotos"), QStringLiteral("G")));
  EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\tablet\\fotos.pdf"))));
  EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\tablet\\fotos.1.jpg"))));
  EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\tablet\\fotos.2.jpg"))));
  // A kind of export the program does not know writes nothing.
  kv::rel::Paginas umaPagina;
  // One blank page is present, so the empty result comes from the unknown kind "outro" and not
  // from a report without pages.
  umaPagina.Lista.resize(1);
  EXPECT_TRUE(
      ExportaRelatorioImagens(SessaoDoPrograma().Apelido(), umaPagina, QStringLiteral("outro"), QStringLiteral("fotos"))
          .isEmpty());
}

// The spreadsheet export puts the main form and the preview out of the way and
// asks for the file over the preview (a child of the active window, as the
// program's own presenter opens it); the export ends the preview whether a file
// was named or not. Esc and "Cancelar" close the dialog itself (the preview does
// not take the key) and write nothing; a named file is written. Without a
// spreadsheet program its message is shown, nothing is asked and the preview
// waits, still minimised.
TEST_F(Janelas, TheSpreadsheetExportAsksOverTheMinimisedPreviewAndEndsIt) {
  abrePool(5);
  TForm principal;
  principal.DefinePrincipal(true);
  principal.Show();
  principal.SetWindowState(wsMaximized);
  // A spreadsheet program on the path, as the office suite installs one.
  QTemporaryDir programas;
  {
    QFile localc(programas.filePath(QStringLiteral("localc")));
    ASSERT_TRUE(localc.open(QIODevice::WriteOnly));
    localc.write("#!/bin/sh\n");
    localc.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // PATH belongs to the whole process and is rewritten for each case below, so the original is
  // kept and restored when the test ends, whichever way it ends.
  const QByteArray caminho = qgetenv("PATH");
  const auto voltaCaminho = qScopeGuard([&] { qputenv("PATH", caminho); });
  const kv::ApresentadorDialogo doRoteiro = kv::apresentadorDialogo();
  using Gesto = std::function<void(QFileDialog*)>;
  // The presenter below captures this variable by reference and calls whatever gesture it holds at
  // that moment. Each case can therefore change the gesture without installing the presenter
  // again.
  Gesto gesto;
  QStringList abertos;
  kv::defineApresentadorDialogo([&](const kv::PedidoDialogo& p) {
    QFileDialog d(QApplication::activeWindow(), p.titulo, p.pasta, kv::FiltroQt(p.filtro));
    // Qt's own dialog is required: the gestures look up its button box and its file name edit as
    // child widgets, and a native dialog has no such children to find.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    const auto* previa = qobject_cast<TPreImprimeFast*>(PreImprimeFast);
    abertos << d.windowTitle() + QStringLiteral(": principal ") + (principal.isMinimized() ? "minimizado" : "não") +
                   QStringLiteral(", prévia ") + (previa && previa->isMinimized() ? "minimizada" : "não");
    // The gesture must be queued before exec(), which does not return until the dialog ends; the
    // zero timer then fires inside the dialog's own event loop. Using the dialog as the timer's
    // context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &d, [&] {
      d.activateWindow();
      QApplication::setActiveWindow(&d);
      gesto(&d);
      // The gesture is delivered at once: a dialog still open ignored it.
      if (d.isVisible()) {
        // Without this reject the exec() below would never return and the test would hang instead
        // of failing. It also catches a gesture that gave up on its ASSERT, since that returns
        // from the gesture's lambda and not from the test.
        ADD_FAILURE() << "the dialog stayed open";
        d.reject();
      }
    });
    kv::RespostaDialogo r;
    r.ok = d.exec() == QDialog::Accepted;
    if (r.ok) r.valor = d.selectedFiles().value(0);
    return r;
  });
  const Gesto esc = [](QFileDialog*) { kvtest::teclaPeloTeclado(Qt::Key_Escape); };
  const Gesto cancelar = [](QFileDialog* d) {
    QPushButton* b = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    ASSERT_TRUE(b);
    kvtest::clicaPelaTela(b);
  };
  const Gesto nomeia = [](QFileDialog* d) {
    // fileNameEdit is the object name Qt gives to the name field of its file dialog. The name is
    // typed without an extension, while the case table expects "caixa.xls" on disk, so the
    // extension has to be added after the typing.
    auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(nome);
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("caixa"));
    kvtest::teclaPeloTeclado(Qt::Key_Return);
  };
  const QString xls = CaminhoPrograma(QStringLiteral("\\xls"));
  // One round of the export. The flag programa sets the path and also the expected outcome: with a
  // spreadsheet program the preview ends, without one it stays. The two lists are what must have
  // been recorded: the dialogs opened, with the state of both windows, and the files left in the
  // folder.
  struct Caso {
    const char* nome;
    bool programa;
    Gesto gesto;
    QStringList abertos;
    QStringList arquivos;
  };
  const QString perguntado = QStringLiteral("Salvar em Formato Excel: principal minimizado, prévia minimizada");
  // The first three cases expect exactly one dialog, opened with both windows minimised, and
  // differ in the file left behind. In the last one no dialog opens, so its gesture just fills the
  // field and is not run.
  const QList<Caso> casos = {
      {"Esc", true, esc, {perguntado}, {}},
      {"Cancelar", true, cancelar, {perguntado}, {}},
      {"arquivo nomeado", true, nomeia, {perguntado}, {QStringLiteral("caixa.xls")}},
      {"sem planilha", false, esc, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The folder is removed in every round so that the listing at the end shows this round's file
    // and no earlier one. A folder that does not exist lists as empty, which is what the cancelled
    // cases expect.
    QDir(xls).removeRecursively();
    // This folder does not exist and replaces the whole PATH, so an office suite installed on the
    // test machine is not found either. In the other cases the temporary folder is put in front of
    // the real path and its localc is found first.
    const QByteArray semPlanilha = programas.path().toUtf8() + "-nada";
    qputenv("PATH", c.programa ? QByteArray(programas.path().toUtf8() + ':' + caminho) : semPlanilha);
    // The previous round left the main form minimised. It is maximised again so that the check
    // after the run sees a change made by this export and not a leftover.
    principal.SetWindowState(wsMaximized);
    gesto = c.gesto;
    abertos.clear();
    bool fechou = false;
    roteiro.limpa();
    roteiro.janela({comoJanela<TPreImprimeFast>([&](TPreImprimeFast* f) {
      // The preview is made the active window because the presenter takes the active window as the
      // dialog's parent, and the click goes through the screen instead of calling the button
      // directly.
      f->activateWindow();
      QApplication::setActiveWindow(f);
      kvtest::clicaPelaTela(f->BtXls);
      QCoreApplication::processEvents();
      // The result is copied to a local because the window is not available after the run. A
      // non-zero ModalResult means the export ended the preview; when it is still zero, the
      // preview has to be closed by BtSair or the run would go on waiting.
      fechou = f->ModalResult() != 0;
      if (!fechou) {
        EXPECT_EQ(f->WindowState(), wsMinimized);
        f->BtSair->click();
      }
    })});
    EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("LISTA01.FR3"),
                                     QStringLiteral("Caixa do dia"), QString(), QString(), 1, QString(), QString()));
    EXPECT_EQ(fechou, c.programa);
    EXPECT_EQ(abertos, c.abertos);
    EXPECT_EQ(QDir(xls).entryList(QDir::Files), c.arquivos);
    EXPECT_EQ(principal.WindowState(), wsMinimized);
    EXPECT_EQ(roteiro.textos(),
              c.programa ? QStringList()
                         : QStringList{QStringLiteral("ana, pacote Office (Excel) necessário, não foi encontrado no "
                                                      "Windows")});
  }
  // The presenter installed above holds references to locals of this test, so it must be replaced
  // before they go out of scope.
  kv::defineApresentadorDialogo(doRoteiro);
}

// The run hands the template the program's operator and currency unless the
// caller gives its own (a till prints for its session); values not given stay
// the program's.
TEST_F(Janelas, TheTemplateRunnerHandsTheCallersValuesOverTheProgramsOnes) {
  kvtest::GuardaGlobal moeda_{SimboloMoeda, QStringLiteral("US$")};
  QStringList lidos;
  // The factory records the values it is handed and returns no report, so nothing is laid out or
  // printed. That is enough here, as the variables are read at build time. It holds a reference to
  // lidos and is therefore removed before the test ends.
  RegistraModeloRelatorio(QStringLiteral("valores.fr3"), [&](const ContextoModelo& c) {
    lidos << c.Variavel(QStringLiteral("Operador")) + QLatin1Char('|') + c.Variavel(QStringLiteral("SimboloMoeda")) +
                 QLatin1Char('|') + c.Variavel(QStringLiteral("TituloPrincipal"));
    return std::unique_ptr<TRLReport>();
  });
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("valores.fr3"), QStringLiteral("T"), QString(),
                       QString(), 1, QString(), QStringLiteral("P"));
  ExecutaRelatorioFast(
      SessaoDoPrograma().Apelido(), QStringLiteral("valores.fr3"), QStringLiteral("T"), QString(), QString(), 1,
      QString(), QStringLiteral("P"), nullptr, QString(),
      {{QStringLiteral("Operador"), QStringLiteral("bia")}, {QStringLiteral("SimboloMoeda"), QStringLiteral("Gs")}});
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("valores.fr3"), QStringLiteral("T"), QString(),
                       QString(), 1, QString(), QStringLiteral("P"), nullptr, QString(),
                       {{QStringLiteral("Operador"), QStringLiteral("bia")}});
  RemoveModeloRelatorio(QStringLiteral("valores.fr3"));
  // One entry for each run, in order. The first takes both values from the program, the second
  // replaces both, and the third gives just the operator: "bia" replaces "ana" while the currency
  // falls back to "US$".
  EXPECT_EQ(lidos, (QStringList{"ana|US$|T", "bia|Gs|T", "bia|US$|T"}));
}

// The preview shows the report prepared with its page count, which a template
// prints as "de n"; and closing it brings back maximised the screen the caller
// minimised for the report.
TEST_F(Janelas, ThePreviewCountsItsPagesAndBringsTheMinimisedScreenBack) {
  abrePool(200);
  RegistraModeloRelatorio(QStringLiteral("contadas.fr3"), [](const ContextoModelo& c) {
    auto r = modeloLista(c);
    // Extends the common list template by finding its header band by name, so renaming Cabecalho
    // in modeloLista would leave this label without a parent. PaginasTotal is asked for while the
    // template is still being built, before it has any pages of its own, so the count has to come
    // from the runner.
    auto* cab = dynamic_cast<TRLContainer*>(r->FindChild(QStringLiteral("Cabecalho")));
    auto* total = new TRLLabel(cab, QStringLiteral("Total"), QStringLiteral("de ") + c.Variavel(QStringLiteral("PaginasTotal")));
    // The operator label starts at 500 and is 200 wide, so it ends at 700; starting at 720 keeps
    // the total clear of it.
    total->Left = 720;
    total->Width = 60;
    return r;
  });
  TForm chamador;
  chamador.Show();
  chamador.SetWindowState(wsMinimized);
  // The guard is declared after the form and is destroyed before it, so the global pointer has its
  // earlier value back by the time the form goes away.
  kvtest::GuardaGlobal tela_{TelaAposRelatorio, QPointer<TForm>(&chamador)};
  int paginas = 0;
  QStringList totais;
  roteiro.janela({comoJanela<TPreImprimeFast>([&](TPreImprimeFast* f) {
                    paginas = f->frxPreview1->PageCount();
                    totais = textosDe(*f->Paginas(), QStringLiteral("Total"), 1);
                  }),
                  pressiona(QStringLiteral("BtSair"))});
  EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("contadas.fr3"),
                                   QStringLiteral("Caixa"), QString(), QString(), 1, QString(), QString()));
  RemoveModeloRelatorio(QStringLiteral("contadas.fr3"));
  // Three pages or more make the comparison meaningful: a count stuck at 0 or 1 would not match.
  ASSERT_GE(paginas, 3);
  EXPECT_EQ(totais, QStringList{QStringLiteral("de %1").arg(paginas)});
  EXPECT_EQ(chamador.WindowState(), wsMaximized);
}

// Printing from the template preview puts the main form and the preview out of
// the way while the printer is asked for, then brings both back maximised; a
// right click on a button, the toolbar or the preview opens its help topic.
TEST_F(Janelas, TheTemplatePreviewPrintsWithTheMainFormMinimisedAndHasRightClickHelp) {
  abrePool(5);
  TForm principal;
  principal.DefinePrincipal(true);
  principal.Show();
  principal.SetWindowState(wsMaximized);
  const kv::ApresentadorDialogo doRoteiro = kv::apresentadorDialogo();
  QStringList durante;
  kv::defineApresentadorDialogo([&](const kv::PedidoDialogo& p) {
    // This runs in the middle of the print click, which is the one moment the minimised state can
    // be seen. Qt still reports a minimised window as visible, so the filter keeps the preview.
    // The answer names the current printer, as if the user had accepted it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TPreImprimeFast*>(w); f && f->isVisible())
        durante << p.titulo + QStringLiteral(": principal ") + (principal.isMinimized() ? "minimizado" : "não") +
                       QStringLiteral(", prévia ") + (f->isMinimized() ? "minimizada" : "não");
    kv::RespostaDialogo r;
    r.ok = true;
    r.valor = kv::impressao::ImpressoraAtual().Nome;
    return r;
  });
  QList<QUrl> abertos;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
  roteiro.janela({comoJanela<TPreImprimeFast>([&](TPreImprimeFast* f) {
                    f->ImprimirPreImpressao->click();
                    EXPECT_EQ(durante, QStringList{QStringLiteral("Imprimir: principal minimizado, prévia minimizada")});
                    EXPECT_EQ(principal.WindowState(), wsMaximized);
                    EXPECT_EQ(f->WindowState(), wsMaximized);
                    EXPECT_GE(f->frxPreview1->PageCount(), 1) << "the report is shown again";
                    // The helper returns the widgets that failed to open a help topic, so an empty
                    // list is the passing result. The opener installed above records the addresses
                    // instead of starting a program.
                    EXPECT_EQ(kvtest::SemAjudaNoCliqueDireito({f->BtProxima, f->pnlTop, f->frxPreview1}, abertos),
                              QStringList());
                    // The label reads "1 / n"; the section before the first space is the current
                    // page.
                    EXPECT_EQ(f->LblPreviewPage->text().section(u' ', 0, 0), QStringLiteral("1"))
                        << "a right click on a page button does not turn the page";
                  }),
                  pressiona(QStringLiteral("BtSair"))});
  EXPECT_TRUE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("LISTA01.FR3"),
                                   QStringLiteral("Caixa do dia"), QString(), QString(), 1, QString(), QString()));
  kv::teste::defineAbridorSistema({});
  kv::defineApresentadorDialogo(doRoteiro);
  EXPECT_EQ(trabalhos(QStringLiteral("a")).size(), 1);
}

// A right click on a button or the preview of the QuickReport preview opens the
// help topic named after it.
TEST_F(Janelas, TheQuickReportPreviewOpensTheHelpOfWhatIsRightClicked) {
  kv::rel::Paginas umaPagina;
  umaPagina.Lista.resize(1);
  MostraPreImpressao(std::make_shared<kv::rel::Paginas>(umaPagina));
  // This preview is not modal: the call above returns with the window open and the global
  // PreImprime pointing at it. The test therefore works on it directly, without queued steps.
  TPreImprime* v = PreImprime;
  ASSERT_TRUE(v);
  QList<QUrl> abertos;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
  EXPECT_EQ(kvtest::SemAjudaNoCliqueDireito({v->Proxima, v->MyPrevForm}, abertos), QStringList());
  EXPECT_EQ(v->PaginaAtual->text(), QStringLiteral("1")) << "a right click on a page button does not turn the page";
  kv::teste::defineAbridorSistema({});
  v->Sair->click();
  // The closed window is destroyed by a deferred delete, which is delivered here so that it does
  // not live on into the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The runner, its page pictures and the report e-mail work for the user they are
// given, whoever the program has logged in: the template reads him as the
// operator, and a missing template, a failed print and failed pictures are told
// to him.
TEST_F(Janelas, TheRunnerAndItsPicturesWorkForTheUserGiven) {
  QStringList lidos;
  RegistraModeloRelatorio(QStringLiteral("valores.fr3"), [&](const ContextoModelo& c) {
    lidos << c.Variavel(QStringLiteral("Operador"));
    return std::unique_ptr<TRLReport>();
  });
  // The program's login is made to differ from the user passed to the calls, so "bia" in the
  // template and in the messages can come from nowhere but the argument.
  kvtest::GuardaLogin outro(QStringLiteral("Outro"));
  ExecutaRelatorioFast(QStringLiteral("bia"), QStringLiteral("valores.fr3"), QStringLiteral("T"), QString(), QString(),
                       1, QString(), QStringLiteral("P"));
  RemoveModeloRelatorio(QStringLiteral("valores.fr3"));
  EXPECT_EQ(lidos, QStringList{QStringLiteral("bia")});
  EXPECT_FALSE(ExecutaRelatorioFast(QStringLiteral("bia"), QStringLiteral("naoexiste.fr3"), QStringLiteral("x"),
                                    QString(), QString(), 1, QString(), QString()));
  EXPECT_EQ(roteiro.ultima().texto,
            QStringLiteral("bia, o modelo de relatório [naoexiste.fr3] não existe nesta versão do sistema !!!"));
  const kv::impressao::ServicoSaida antes = kv::impressao::Saida();
  // An empty output service makes the print below fail and stays in place for the e-mail pictures
  // as well. The earlier service is copied first and restored by the guard, since it is shared by
  // the whole program.
  kv::impressao::DefineServicoSaida({});
  const auto volta = qScopeGuard([&] { kv::impressao::DefineServicoSaida(antes); });
  EXPECT_FALSE(ExecutaRelatorioFast(QStringLiteral("bia"), QStringLiteral("lista01.fr3"), QStringLiteral("Caixa"),
                                    QString(), QString(), 1, QString(), QStringLiteral("P")));
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("bia, não foi possível imprimir o relatório")))
      << roteiro.ultima().texto.toStdString();
  kv::rel::Paginas umaPagina;
  umaPagina.Lista.resize(1);
  PreparaEmailRelatorio(QStringLiteral("bia"), umaPagina);
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("bia, não foi possível gerar as imagens das páginas")))
      << roteiro.ultima().texto.toStdString();
}

TEST_F(Janelas, ATemplateTheProgramDoesNotHaveGetsTheMissingTemplateMessage) {
  EXPECT_FALSE(ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("naoexiste.fr3"), QStringLiteral("x"),
                                    QString(), QString(), 1, QString(), QString()));
  EXPECT_EQ(roteiro.ultima().texto,
            QStringLiteral("ana, o modelo de relatório [naoexiste.fr3] não existe nesta versão do sistema !!!"));
  // The refusal is a message alone: no preview window may have been opened for a template that was
  // not found.
  EXPECT_EQ(roteiro.janelas().size(), 0);
}

TEST_F(Janelas, TheQuickReportPreviewPagesZoomsAndPrintsOnAnotherPrinterUntilItCloses) {
  abrePool(200);
  ContextoModelo c;
  c.Pool = DbFrp;
  auto r = modeloLista(c);
  // The report is prepared by hand here, without the runner, and its pages are taken afterwards,
  // so Prepare has to succeed first. The context carries the pool and no title, which is why the
  // header texts are not checked in this test.
  ASSERT_TRUE(r->Prepare());
  MostraPreImpressao(std::make_shared<kv::rel::Paginas>(r->TomaPaginas()));
  TPreImprime* v = PreImprime;
  ASSERT_TRUE(v && v->isVisible());
  EXPECT_EQ(v->Caption(), QStringLiteral("Pré Impressão"));
  const int n = v->MyPrevForm->PageCount();
  EXPECT_EQ(v->TotalPagina->text(), QString::number(n));
  EXPECT_FALSE(v->PnProgresso->isVisible());
  capturaTela(v, QStringLiteral("preimprime"));
  v->Proxima->click();
  EXPECT_EQ(v->PaginaAtual->text(), QStringLiteral("2"));
  v->Fim->click();
  EXPECT_EQ(v->PaginaAtual->text(), QString::number(n));
  v->Primeira->click();
  EXPECT_EQ(v->PaginaAtual->text(), QStringLiteral("1"));
  // The zoom is compared with its starting value because that depends on the window. Each click
  // moves 30: one up gives z + 30, and two down from there give z - 30.
  const int z = v->MyPrevForm->ZoomFactor();
  v->ZoomMais->click();
  EXPECT_EQ(v->MyPrevForm->ZoomFactor(), z + 30);
  v->ZoomMenus->click();
  v->ZoomMenus->click();
  EXPECT_EQ(v->MyPrevForm->ZoomFactor(), z - 30);

  v->ImprimirPreImpressao->click();
  ASSERT_TRUE(v->EscolherImpressora->isVisible());
  // Three ranges are tried in turn on the same open panel. From 2 to 1 is refused because it runs
  // backwards, "x" is refused because it is no number, and from 2 to 2 prints a single page. The
  // check that "b" is empty comes before the valid range, so it covers both refusals.
  v->PaginaInicio->setText(QStringLiteral("2"));
  v->PaginaFim->setText(QStringLiteral("1"));
  v->SigaImpressao->click();
  EXPECT_EQ(roteiro.ultima().titulo, QStringLiteral("Erro"));
  v->PaginaInicio->setText(QStringLiteral("x"));
  v->SigaImpressao->click();
  EXPECT_EQ(roteiro.ultima().texto, QStringLiteral("ana, a página da faixa deve ser um número, por favor Verifique !!!"));
  EXPECT_TRUE(trabalhos(QStringLiteral("b")).isEmpty()) << "a page that is no number prints nothing";
  v->PaginaInicio->setText(QStringLiteral("2"));
  v->PaginaFim->setText(QStringLiteral("2"));
  v->NomeImpressora->setCurrentIndex(1);
  v->SigaImpressao->click();
  const QStringList jobs = trabalhos(QStringLiteral("b"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(kvtest::paginasDoPdf(jobs[0]), 1);
  EXPECT_EQ(kv::impressao::IndicePadrao(), 1) << "the chosen printer is the default while the window is open";
  v->Sair->click();
  // The checks below need the window destroyed and not merely hidden, so its deferred delete is
  // delivered first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(PreImprime, nullptr);
  EXPECT_EQ(kv::impressao::IndicePadrao(), 0) << "closing puts the default back";
  EXPECT_EQ(kv::impressao::IndiceAtual(), 0);
}

// Drives the viewer three times: printing by printer kind, shown without a title, and printing
// through a template. The recorder installed first takes the place of the real text printing and
// notes the path chosen and the lines, so the number of its entries tells which route a print
// took.
TEST_F(Janelas, TheTextViewerShowsAndPrintsByPrinterKindOrTemplate) {
  std::vector<std::pair<showmemo::Caminho, QStringList>> impressos;
  DefineImpressaoTextoViewer([&](showmemo::Caminho c, const QString&, const QStringList& l) {
    impressos.push_back({c, l});
  });
  const QStringList texto{QStringLiteral("FECHAMENTO DE CAIXA"), QStringLiteral("Dinheiro ....... 150,00")};
  roteiro.janela(comoJanela<TShowMemoForm>([&](TShowMemoForm* f) {
    EXPECT_EQ(f->Caption(), QStringLiteral("Fechamento"));
    EXPECT_EQ(f->LbExibeRelatorio->text(), QStringLiteral("Fechamento"));
    // The printer kind was passed as "BOBINA 12 CM" and is shown with each word capitalised;
    // "laser" becomes "Laser" in the last round in the same way.
    EXPECT_EQ(f->LbImpressora->text(), QStringLiteral(" Tipo de impressora = Bobina 12 Cm"));
    EXPECT_EQ(f->Memo->toPlainText(), texto.join(QLatin1Char('\n')));
    capturaTela(f, QStringLiteral("textoviewer"));
    f->BtImprime->click();
    EXPECT_TRUE(f->isVisible()) << "the window stays open after printing";
    f->BtSaida->click();
  }));
  {
    TShowMemoForm f;
    f.ExecutarShowMemo(&texto, QString(), QStringLiteral("E"), QStringLiteral("Fechamento"),
                       QStringLiteral("BOBINA 12 CM"), QString(), QString(), QString());
  }
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_EQ(impressos[0].first, showmemo::Caminho::Driver);
  EXPECT_EQ(impressos[0].second, texto);

  // Without a title: no printer bar, printing disabled.
  roteiro.janela(comoJanela<TShowMemoForm>([&](TShowMemoForm* f) {
    EXPECT_TRUE(f->PnRodape->isHidden());
    EXPECT_FALSE(f->BtImprime->isEnabled());
    f->Close();
  }));
  {
    TShowMemoForm f;
    f.ExecutarShowMemo(&texto, QString(), QString(), QString(), QString(), QString(), QString(), QString());
  }

  // Through a template: the text reaches it as the column "forma" of Frx01, quotes and all.
  RegistraModeloRelatorio(QStringLiteral("memo.fr3"), [](const ContextoModelo& c) {
    auto r = std::make_unique<TRLReport>();
    r->DataSource = c.Pool->Frx(QStringLiteral("frx01"));
    auto* b = new TRLBand(r.get(), btDetail);
    auto* m = new TRLDBMemo(b, QStringLiteral("Forma"));
    m->DataField = QStringLiteral("forma");
    m->Width = 600;
    return r;
  });
  // An apostrophe and a backslash are the characters most easily lost or doubled when text passes
  // through a quoted string, so the line must come out of the printed PDF exactly as it went in.
  const QStringList aspas{QStringLiteral("Cliente: D'Ávila \\ Cia"), QStringLiteral("Total 10,00")};
  roteiro.janela(comoJanela<TShowMemoForm>([&](TShowMemoForm* f) {
    EXPECT_EQ(f->LbImpressora->text(), QStringLiteral(" Fast impressora = Laser"));
    f->BtImprime->click();
  }));
  {
    TShowMemoForm f;
    f.ExecutarShowMemo(&aspas, QString(), QString(), QStringLiteral("Recibo"), QStringLiteral("laser"),
                       QStringLiteral("memo.fr3"), QString(), QString());
  }
  RemoveModeloRelatorio(QStringLiteral("memo.fr3"));
  const QStringList jobs = trabalhos(QStringLiteral("a"));
  ASSERT_EQ(jobs.size(), 1);
  const QString pdf = kvtest::textoDoPdf(jobs[0]);
  EXPECT_TRUE(pdf.contains(QStringLiteral("Cliente: D'Ávila \\ Cia"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Total 10,00")));
  // The count is still the one from the first round: a print through a template goes to the
  // printer as a report and does not reach the text recorder.
  EXPECT_EQ(impressos.size(), 1u);
  // The recorder refers to a local list, so it is removed before that list goes away.
  DefineImpressaoTextoViewer({});
}

// A right click on the text viewer's bars, memo or buttons, and on the rich-text
// preview's tool panel, buttons or pages, opens the help topic named after it.
TEST_F(Janelas, TheTextViewerAndTheRichTextPreviewOpenTheHelpOfWhatIsRightClicked) {
  kvtest::AbridorDeAjuda ajuda;
  QList<QUrl>& abertos = ajuda.Abertos;
  const QStringList texto{QStringLiteral("FECHAMENTO DE CAIXA"), QStringLiteral("Dinheiro ....... 150,00")};
  roteiro.janela(comoJanela<TShowMemoForm>([&](TShowMemoForm* f) {
    EXPECT_EQ(kvtest::SemAjudaNoCliqueDireito({f->PnTopo, f->PnRodape, f->Memo, f->BtImprime, f->BtSaida}, abertos),
              QStringList());
    f->BtSaida->click();
  }));
  {
    TShowMemoForm f;
    f.ExecutarShowMemo(&texto, QString(), QString(), QStringLiteral("Fechamento"), QStringLiteral("BOBINA 12 CM"),
                       QString(), QString(), QString());
  }
  EXPECT_TRUE(roteiro.falhas().isEmpty()) << roteiro.falhas().join(u'\n').toStdString();

  QTextDocument doc;
  doc.setHtml(QStringLiteral("<h1>Procedimento de abertura</h1><p>Conferir o troco inicial.</p>"));
  auto* w = new TPreviewGenWord();
  w->DefineDocumento(&doc);
  w->show();
  // The zoom is noted before the right clicks because WPToolButton1, one of the widgets clicked,
  // zooms in on a left click.
  const qreal zoom = w->WPPreview1->zoomFactor();
  EXPECT_EQ(kvtest::SemAjudaNoCliqueDireito({w->wpPnlMenu, w->WPToolButton1, w->SpeedButton2, w->WPPreview1}, abertos),
            QStringList());
  EXPECT_EQ(w->WPPreview1->zoomFactor(), zoom) << "a right click on the zoom button does not zoom";
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Janelas, TheRichTextPreviewPrintsEveryPageOnTheCurrentPrinter) {
  QTextDocument doc;
  QString html = QStringLiteral("<h1>Procedimento de abertura</h1>");
  // The 120 paragraphs push the text beyond one page, so that printing every page can be told
  // apart from printing the first.
  for (int i = 0; i < 120; ++i) html += QStringLiteral("<p>Passo %1: conferir o troco inicial.</p>").arg(i + 1);
  doc.setHtml(html);
  auto* w = new TPreviewGenWord();
  w->DefineDocumento(&doc);
  EXPECT_EQ(PreviewGenWord, w);
  // The count taken from the preview is the reference for the printed file further down; the zoom
  // click in between must not change how many pages are printed.
  const int paginas = w->WPPreview1->pageCount();
  EXPECT_GE(paginas, 2);
  w->show();
  capturaTela(w, QStringLiteral("richtext"));
  const qreal z = w->WPPreview1->zoomFactor();
  w->WPToolButton1->click();
  // The zoom factor is a floating-point number, so the step of 0.4 is compared within a small
  // tolerance.
  EXPECT_NEAR(w->WPPreview1->zoomFactor(), z + 0.4, 0.001);
  w->SpeedButton2->click();
  const QStringList jobs = trabalhos(QStringLiteral("a"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(kvtest::paginasDoPdf(jobs[0]), paginas);
  EXPECT_TRUE(kvtest::textoDoPdf(jobs[0]).contains(QStringLiteral("Procedimento de abertura")));
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(PreviewGenWord, nullptr);
}

}  // namespace
