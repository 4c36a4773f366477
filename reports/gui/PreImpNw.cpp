/*
 * Runs reports and shows their pages in a resizable preview that can print, save as text, PDF,
 * HTML or spreadsheet, and send by e-mail. ExecutaRelatorioFortes records the report, its form and
 * the record to return to in globals, prepares the pages, then shows them or outputs them
 * directly. In both cases closing the window leads to FormClose, which repositions the dataset,
 * closes the print form and returns the focus, so the globals must be set before that.
 * HospedeFormulario gives a print form that has no window of its own the TForm which this path
 * expects.
 */
#include "reports/gui/PreImpNw.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBanco.h"
#include "platform/KvDialogo.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"
#include "platform/KvRelatorioExporta.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvOciosoTela.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/PreImpNwRegras.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PreImpComum.h"

// The field that gets the focus when a preview closes. As a QPointer it turns null if the field is
// destroyed while the report is on screen.
QPointer<QWidget> FocoAposRelatorio;

// Brings the window of Foco back, at once or after the preview is gone. While the preview is
// visible the work waits for its destroyed signal, since activating the window earlier would
// compete with a stay-on-top form. A null Foco does nothing.
void VoltaAposPrevia(QWidget* Foco) {
  QPointer<QWidget> janela = Foco ? Foco->window() : nullptr;
  if (!janela) return;
  // Both pointers are guarded because the lambda may run much later, when the field or its window
  // no longer exists.
  const auto volta = [janela, Foco = QPointer<QWidget>(Foco)] {
    if (!janela) return;
    if (janela->isMinimized()) janela->showNormal();
    janela->activateWindow();
    if (Foco) Foco->setFocus();
  };
  if (PreImprimeNovo && PreImprimeNovo->isVisible())
    QObject::connect(PreImprimeNovo, &QObject::destroyed, janela, volta);
  else
    volta();
}
// The screen to bring back maximised after the report; both TPreImprimeNovo and TPreImprimeFast
// read it while they are being destroyed.
QPointer<TForm> TelaAposRelatorio;

TPreImprimeNovo* PreImprimeNovo = nullptr;
// Not owned here: it points at the report of the form in FormularioRelatorio, so FormClose clears
// the two together before it closes that form.
TRLReport* RelatorioAtual = nullptr;
QPointer<TForm> FormularioRelatorio;
// Tells FormClose where to leave the dataset: a record number, "N" to leave it where it is, or
// another text for the first record.
QString RecnoRetorno;

namespace {
// Text without a page number counts as 0.
int numero(const QLineEdit* e) { return preimp::PaginaDaFaixa(e->text()).value_or(0); }
}  // namespace

TPreImprimeNovo::TPreImprimeNovo(QWidget* owner) : TForm(owner) {
  setupUi(this);
  PreImprimeNovo = this;
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsSizeable);
  KeyPreview = true;
  EnterMudaCampo = false;
  DefineBotao(SigaImpressao, mrNone, true);
  DefineBotao(CancelaImpressao, mrNone, false, true);
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](QObject* s) { FormDestroy(s); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  auto clique = [](QAbstractButton* b, auto fn) { kv::Eventos(b)->OnClick = fn; };
  clique(ImprimirPreImpressao, [this](QObject* s) { ImprimirPreImpressaoClick(s); });
  clique(SigaImpressao, [this](QObject* s) { SigaImpressaoClick(s); });
  clique(CancelaImpressao, [this](QObject* s) { CancelaImpressaoClick(s); });
  // The four format buttons share one handler, which tells them apart by comparing Sender with the
  // button pointers.
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(BtTxt), static_cast<QAbstractButton*>(BtPdf),
                             static_cast<QAbstractButton*>(BtHtml), static_cast<QAbstractButton*>(BtExcel)})
    clique(b, [this](QObject* s) { GravarClick(s); });
  clique(BtGravar, [this](QObject* s) { BtGravarClick(s); });
  clique(BtCancelar, [this](QObject* s) { BtCancelarClick(s); });
  // One button serves both views: varias_ selects which of the two handlers the next click runs.
  clique(BtVarias, [this](QObject* s) { varias_ ? UmaClick(s) : BtVariasClick(s); });
  clique(BtZoomMais, [this](QObject* s) { BtZoomMaisClick(s); });
  clique(BtZoomMenus, [this](QObject* s) { BtZoomMenusClick(s); });
  clique(BtPrimeira, [this](QObject*) { rlViewer->FirstPage(); });
  clique(BtAnterior, [this](QObject*) { rlViewer->PriorPage(); });
  clique(BtProxima, [this](QObject*) { rlViewer->NextPage(); });
  clique(BtUltima, [this](QObject*) { rlViewer->LastPage(); });
  clique(BtCima, [this](QObject*) { rlViewer->ScrollTop(); });
  clique(BtBaixo, [this](QObject*) { rlViewer->ScrollBottom(); });
  clique(BtSair, [this](QObject* s) { BtSairClick(s); });
  kv::Eventos(spZoom)->OnExit = [this](QObject* s) { spZoomChange(s); };
  kv::Eventos(GravarArquivos)->OnDblClick = [this](QObject* s) { GravarArquivosDblClick(s); };
  kv::Eventos(GravarDiretorio)->OnExit = [this](QObject* s) { GravarDiretorioChange(s); };
  for (QWidget* w : {static_cast<QWidget*>(FileName), static_cast<QWidget*>(GravarInicio),
                     static_cast<QWidget*>(GravarFim), static_cast<QWidget*>(GravarDiretorio)}) {
    preimp::LigaCorEntrada(w);
  }
  rlViewer->OnChangeView = [this](QObject* s) { rlViewerChangeView(s); };
  // The e-mail composer belongs to the messaging module: the button works once
  // it is installed.
  BtEmail->setEnabled(TemCompositorEmail());
  clique(BtEmail, [this](QObject* s) { BtEmailClick(s); });
  clique(BtCalcular, [](QObject*) { AbreCalculadora(QStringLiteral("M")); });
  kv::ReiniciaOciosoNaTela(this);
  // A right click on the toolbar, the printer and save panels, the preview or a
  // button opens its help topic.
  QList<QWidget*> comAjuda{pnlTop, EscolherImpressora, PnGravar, rlViewer};
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) comAjuda << b;
  AjudaNoCliqueDireito(comAjuda);
  // Called directly as the last step, because it works on the controls that setupUi created and
  // the handlers wired above.
  FormCreate(this);
}

TPreImprimeNovo::~TPreImprimeNovo() {
  if (PreImprimeNovo == this) PreImprimeNovo = nullptr;
}

void TPreImprimeNovo::FormCreate(QObject*) {
  AjustaResolucao(this);
  rlViewer->SetZoomFactor(90);
  ImagemImpressora->setPixmap(QPixmap(CaminhoPrograma(QStringLiteral("\\bmp\\print.bmp"))));
  for (auto [b, nome] : {std::pair{ImprimirPreImpressao, "PreviewImprima"},
                         {BtEmail, "PreviewEmail"},
                         {BtVarias, "previewVarias"},
                         {BtTxt, "PreviewTxt"},
                         {BtPdf, "PreviewPdf"},
                         {BtExcel, "PreviewXls"},
                         {BtHtml, "PreviewHtml"},
                         {BtCalcular, "PreviewCalculo"},
                         {BtPrimeira, "PreviewPrimeira"},
                         {BtUltima, "PreviewUltima"},
                         {BtCima, "PreviewTopo"},
                         {BtBaixo, "PreviewBaixo"},
                         {BtAnterior, "PreviewAnterior"},
                         {BtProxima, "PreviewPosterior"},
                         {BtZoomMenus, "PreviewMenus"},
                         {BtZoomMais, "PreviewMais"},
                         {BtSair, "PreviewEsc"}}) {
    // "PreviewPdf", for example, looks for \btn\PreviewPdf1.bmp under the program folder. Where
    // the picture is missing, the button keeps the look it has from the form, so it never ends up
    // as a blank icon button.
    const QString arquivo = CaminhoPrograma(QStringLiteral("\\btn\\") + QLatin1String(nome) + QStringLiteral("1.bmp"));
    if (QFileInfo::exists(arquivo)) {
      b->setIcon(QIcon(arquivo));
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
  }
}

// The viewer and the print and export handlers work on the same pages; the member keeps them alive
// after ExecutaRelatorioFortes has returned.
void TPreImprimeNovo::AnexaPaginas(std::shared_ptr<const kv::rel::Paginas> paginas) {
  paginas_ = std::move(paginas);
  rlViewer->SetPaginas(paginas_);
}

// Keeps the zoom box equal to the viewer's real zoom. The box matters beyond display, because the
// zoom buttons calculate their next step from its text.
void TPreImprimeNovo::rlViewerChangeView(QObject*) {
  spZoom->setText(preimp::TextoDoZoom(rlViewer->ZoomFactor()));
  LblPreviewPage->setText(preimp::RotuloPagina(rlViewer->PageNumber(), rlViewer->PageCount()));
}

void TPreImprimeNovo::spZoomChange(QObject*) {
  rlViewer->SetZoomFactor(preimp::ZoomDoTexto(spZoom->text()));
  // Below 10 the view keeps its zoom but the box shows the number typed.
  const int z = preimp::ZoomDoTexto(spZoom->text());
  if (z < 10) spZoom->setText(preimp::TextoDoZoom(z));
}

// The step starts from the text in the box, so a number typed but not yet applied counts: with 90
// in the box the viewer is asked for 100. Setting the text alone does not zoom, hence the explicit
// call to spZoomChange.
void TPreImprimeNovo::BtZoomMaisClick(QObject*) {
  spZoom->setText(preimp::TextoDoZoom(preimp::ZoomDoTexto(spZoom->text()) + 10));
  spZoomChange(spZoom);
}

void TPreImprimeNovo::BtZoomMenusClick(QObject*) {
  spZoom->setText(preimp::TextoDoZoom(preimp::ZoomDoTexto(spZoom->text()) - 10));
  spZoomChange(spZoom);
}

void TPreImprimeNovo::BtVariasClick(QObject*) {
  rlViewer->SetMultiPage(true);
  varias_ = true;
}

void TPreImprimeNovo::UmaClick(QObject*) {
  rlViewer->SetMultiPage(false);
  spZoom->setText(preimp::TextoDoZoom(preimp::ZoomDoTexto(spZoom->text()) + 40));
  varias_ = false;
}

void TPreImprimeNovo::ImprimirPreImpressaoClick(QObject*) {
  if (!preimp::PreparaImpressoras(NomeImpressora)) return;
  preimp::PreparaFaixa(paginas_ ? paginas_->Quantidade() : 0, Todas, FaixaPagina, PaginaInicio, PaginaFim);
  CentralizaPainel(EscolherImpressora, NomeImpressora, width(), height(), true, QStringLiteral("N"));
}

// Passing true as the last argument of ImprimeFaixa limits the chosen printer to this job: the
// previous default returns right after printing, so FormClose has no printer to restore, unlike
// the one of TPreImprime.
void TPreImprimeNovo::SigaImpressaoClick(QObject*) {
  if (!paginas_) return;
  preimp::ConfereNumerosDaFaixa(PaginaInicio, PaginaFim, QStringLiteral("Atenção"));
  const int primeira = numero(PaginaInicio), ultima = numero(PaginaFim);
  // The panel goes away only for a valid range; otherwise it stays open behind the message from
  // ImprimeFaixa.
  if (preimp::FaixaValida(primeira, ultima)) EscolherImpressora->hide();
  preimp::ImprimeFaixa(*paginas_, NomeImpressora, PaginaInicio, PaginaFim, QStringLiteral("Atenção"), true);
  setFocus();
}

void TPreImprimeNovo::CancelaImpressaoClick(QObject*) {
  EscolherImpressora->hide();
  setFocus();
}

// The mask may hold several patterns separated by semicolons: "*.a;*.b" gives two filters. An
// empty mask gives none, and entryList then returns all the files of the folder.
void TPreImprimeNovo::listaArquivos() {
  GravarArquivos->clear();
  QStringList filtros;
  for (const QString& m : mascara_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) filtros << m;
  GravarArquivos->addItems(QDir(GravarDiretorio->text()).entryList(filtros, QDir::Files, QDir::Name));
}

void TPreImprimeNovo::GravarDiretorioChange(QObject*) {
  // The current directory belongs to the whole process, so it changes only for a folder that
  // exists. The list is refreshed either way, and comes out empty for a folder that does not
  // exist.
  if (QFileInfo(GravarDiretorio->text()).isDir()) QDir::setCurrent(GravarDiretorio->text());
  listaArquivos();
}

void TPreImprimeNovo::GravarClick(QObject* Sender) {
  FileName->clear();
  // Has to come before the PDF branch, which saves without opening the panel and reads its range
  // from these edits; refilling them discards a range typed for an earlier file.
  preimp::PreparaFaixa(paginas_ ? paginas_->Quantidade() : 0, GravarTodas, FaixaGravar, GravarInicio, GravarFim);
  if (Sender == BtPdf) {
    const QString pasta = CaminhoPrograma(QStringLiteral("\\pdf"));
    QDir().mkpath(pasta);
    // A stay-on-top preview could cover the file dialog, so the style is normal while the dialog
    // is open and is put back before anything else, including the return for a cancelled dialog.
    SetFormStyle(fsNormal);
    QString nome = kv::DialogoSalvarArquivo(QStringLiteral("Gravar PDF"), QStringLiteral("PDF|*.pdf"), pasta);
    SetFormStyle(fsStayOnTop);
    if (nome.isEmpty() || !paginas_) return;
    // Only the file name is searched for a dot, not the folder: "notas" becomes "notas.pdf" even
    // inside a folder called "a.b", while "notas.v2" is kept as typed.
    if (!QFileInfo(nome).fileName().contains(QLatin1Char('.'))) nome += QStringLiteral(".pdf");
    QString erro;
    if (!kv::rel::GravaPdf(*paginas_, nome, numero(GravarInicio), numero(GravarFim), &erro))
      MostraMensagem(
          ApelidoLogado + QStringLiteral(", não foi possível gravar o arquivo: ") + erro + QStringLiteral(" !!!"),
          QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  // A sender that is neither the text nor the spreadsheet button is taken as HTML, the PDF button
  // having returned above.
  const QString formato = Sender == BtTxt     ? QStringLiteral("TXT")
                          : Sender == BtExcel ? QStringLiteral("XLS")
                                              : QStringLiteral("HTML");
  const preimp::PainelGravacao p = preimp::PainelDoFormato(formato);
  // The mask and the folder have to be set before listaArquivos runs, since it reads both.
  mascara_ = p.mascara;
  const QString pasta = CaminhoPrograma(p.pasta);
  QDir().mkpath(pasta);
  GravarDiretorio->setText(pasta);
  QDir::setCurrent(pasta);
  listaArquivos();
  // The title later tells BtGravarClick which format to write, so it must remain one that
  // FormatoDoTitulo recognises.
  LbGravar->setText(p.titulo);
  CentralizaPainel(PnGravar, FileName, width(), height(), true, QStringLiteral("N"));
}

void TPreImprimeNovo::GravarArquivosDblClick(QObject*) {
  // A double click with no current row, as in an empty list, has no name to take.
  if (!GravarArquivos->currentItem()) return;
  FileName->setText(GravarArquivos->currentItem()->text());
  // The file is saved at once under the name of the listed file, without waiting for the save
  // button.
  BtGravarClick(GravarArquivos);
}

void TPreImprimeNovo::BtGravarClick(QObject*) {
  if (FileName->text().trimmed().isEmpty())
    MostraMensagem(preimp::MensagemNomeArquivo(ApelidoLogado), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0, FileName);
  const QString formato = preimp::FormatoDoTitulo(LbGravar->text());
  // Only HTML uses the range edits, so only HTML refuses to continue when one holds no page
  // number. The check precedes hiding the panel so that the user can correct the edit.
  if (formato == QLatin1String("HTML")) preimp::ConfereNumerosDaFaixa(GravarInicio, GravarFim, QStringLiteral("Atenção"));
  PnGravar->hide();
  const QString pasta = GravarDiretorio->text();
  // The last branch catches each remaining format, which is why the spreadsheet is not named here
  // or in the conversion below.
  const QString ext = formato == QLatin1String("HTML")  ? QStringLiteral(".htm")
                      : formato == QLatin1String("TXT") ? QStringLiteral(".txt")
                                                        : QStringLiteral(".xls");
  const QString arquivo = QDir(pasta).filePath(preimp::NomeComExtensao(FileName->text().trimmed(), ext));
  if (paginas_) {
    // HTML takes the range; the draft text and the spreadsheet take all pages.
    const kv::rel::Paginas faixa =
        formato == QLatin1String("HTML") ? paginas_->Faixa(numero(GravarInicio), numero(GravarFim)) : *paginas_;
    QByteArray dados;
    if (formato == QLatin1String("HTML")) {
      dados = kv::rel::HtmlDasPaginas(faixa).toUtf8();
    } else if (formato == QLatin1String("TXT")) {
      QString texto;
      // AjustaLinhaTexto may return no value for a line, and that line is then dropped, so the
      // file can have fewer lines than the text of the pages. The kept lines end in CR LF whatever
      // the source used.
      for (const QString& l : kv::rel::TextoDasPaginas(faixa).split(QLatin1Char('\n')))
        if (const auto ajustada = preimp::AjustaLinhaTexto(l)) texto += *ajustada + QStringLiteral("\r\n");
      dados = texto.toUtf8();
    } else {
      dados = kv::rel::PlanilhaDasPaginas(faixa);
    }
    QString erro;
    if (!kv::rel::GravaArquivo(arquivo, dados, &erro))
      MostraMensagem(
          ApelidoLogado + QStringLiteral(", não foi possível gravar o arquivo: ") + erro + QStringLiteral(" !!!"),
          QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  }
  // Undoes the change of current directory made when the panel opened, so relative paths resolve
  // from the program folder again.
  QDir::setCurrent(kv::pastaPrograma());
  BtCancelarClick(BtGravar);
}

void TPreImprimeNovo::BtCancelarClick(QObject*) {
  PnGravar->hide();
  setFocus();
}

void TPreImprimeNovo::BtSairClick(QObject*) { Close(); }

void TPreImprimeNovo::KeyDown(QObject*, int& Key, TShiftState) {
  switch (Key) {
    case Qt::Key_Down:
      rlViewer->ScrollBy(0, 10);
      break;
    case Qt::Key_Up:
      rlViewer->ScrollBy(0, -10);
      break;
    case Qt::Key_End:
      rlViewer->ScrollBottom();
      break;
    case Qt::Key_Home:
      rlViewer->ScrollTop();
      break;
    case Qt::Key_Right:
      rlViewer->ScrollBy(10, 0);
      break;
    case Qt::Key_Left:
      rlViewer->ScrollBy(-10, 0);
      break;
    case Qt::Key_PageDown:
      rlViewer->NextPage();
      break;
    case Qt::Key_PageUp:
      rlViewer->PriorPage();
      break;
    default:
      // Leaving without zeroing the key lets the focused control have it.
      return;
  }
  Key = 0;
}

void TPreImprimeNovo::KeyPress(QObject*, QChar& Key) {
  if (Key == QLatin1Char('+')) {
    BtZoomMaisClick(this);
    Key = QChar();
  } else if (Key == QLatin1Char('-')) {
    BtZoomMenusClick(this);
    Key = QChar();
  } else if (Key == QChar(27)) {
    Key = QChar();
    // Escape peels off one layer per press: the printer panel, then the save panel, then the
    // window itself.
    if (EscolherImpressora->isVisible()) CancelaImpressaoClick(this);
    else if (PnGravar->isVisible()) BtCancelarClick(this);
    else Close();
  } else if (Key == QChar(13) && NomeImpressora->hasFocus()) {
    Key = QChar();
    // The order of the tests matters from here on: plus, minus and Escape were taken above, so
    // they still work in the zoom box even though the next test refuses characters that are not
    // digits.
    SigaImpressaoClick(this);
  } else if (spZoom->hasFocus() && !Key.isDigit()) {
    Key = QChar();
  }
}

void TPreImprimeNovo::FormClose(QObject*, TCloseAction& Action) {
  // The names belong to the report being closed; left in place, they would be offered as
  // recipients when the next report is sent.
  NomeClienteEmail.clear();
  NomeVendedorEmail.clear();
  TDataSet* ds = nullptr;
  // Each stage runs in its own guarded block, so a failure in one does not keep the later ones
  // from restoring the focus and the calling screen.
  kv::guarded([&] {
    if (RelatorioAtual && RelatorioAtual->DataSource) ds = RelatorioAtual->DataSource->DataSet();
  });
  kv::guarded([&] {
    if (!ds || !ds->Active()) return;
    bool ok = false;
    // "57" looks for the record whose recno is 57; "0" or an empty text goes to the first record;
    // "N" fails the conversion and is then excluded by name, so the dataset does not move.
    const int recno = RecnoRetorno.trimmed().toInt(&ok);
    if (ok && recno > 0) ds->Locate(QStringLiteral("recno"), recno, loCaseInsensitive);
    else if (RecnoRetorno != QLatin1String("N")) ds->First();
  });
  kv::guarded([&] {
    // Controls detached from the data for the report are attached again only after the dataset has
    // reached its final record, so they do not follow the movement.
    if (ds && ds->ControlsDisabled()) ds->EnableControls();
  });
  if (FormularioRelatorio && FormularioRelatorio != this) {
    // The globals are emptied before the form closes, so code that runs during its closing no
    // longer finds this report as the current one. The local QPointer keeps the form reachable for
    // the call.
    QPointer<TForm> host = FormularioRelatorio;
    FormularioRelatorio = nullptr;
    RelatorioAtual = nullptr;
    kv::guarded([&] { host->Close(); });
  }
  if (FocoAposRelatorio) {
    QPointer<QWidget> foco = FocoAposRelatorio;
    // A search edit takes the focus back to a fresh lookup: the listing's data
    // is closed rather than left showing the rows just printed.
    if (qobject_cast<TMaskEdit*>(foco.data()))
      kv::guarded([&] {
        if (ds) {
          ds->Close();
          if (ds->ControlsDisabled()) ds->EnableControls();
        }
      });
    kv::guarded([&] { FocaCampo(foco, QStringLiteral("N")); });
  }
  // Freeing the window leads to the destructor and to the destroyed signal that VoltaAposPrevia
  // may be waiting for.
  Action = caFree;
  preimp::VoltaTelaAposPrevia();
}

void TPreImprimeNovo::FormDestroy(QObject*) {
  if (TelaAposRelatorio) FormularioAberto(TelaAposRelatorio, wsMaximized, true);
}

// Prepares the report and, according to Modo, previews, prints or exports it. The four unnamed
// text parameters are ignored. The window is used in each mode, because closing it is what cleans
// up after the report.
void ExecutaRelatorioFortes(TForm* Formulario, TRLReport* Relatorio, const QString&, const QString&, const QString&,
                            const QString&, const QString& Abortar, bool Preparado, const QString& Modo, int Copias,
                            const QString& Recno, const QString& NomeArquivo) {
  Q_UNUSED(Preparado);  // the pages are always prepared here, before the viewer gets them
  RecnoRetorno = Recno;
  if (RelatorioAtual) {
    GravaLog(QStringLiteral("PreImpNw1"), QStringLiteral("Limpando Report anterior"));
    GravaLog(QStringLiteral("PreImpNw2"), QStringLiteral("Destruído Report anterior"));
    RelatorioAtual = nullptr;
  }
  // FormClose reads both globals, so they are set before any path below can close the window.
  RelatorioAtual = Relatorio;
  FormularioRelatorio = Formulario;
  if (kv::servicoControles().cursorPadrao) kv::servicoControles().cursorPadrao();
  TPreImprimeNovo* janela = PreImprimeNovo;
  if (!janela) janela = new TPreImprimeNovo();
  // The paper of the current printer, for the reports of custom size.
  LeTamanhoPapel();
  // Must happen before Prepare, which lays the pages out on this size. The stored sizes are ten
  // times the report's unit: 2970 becomes 297.
  if (Relatorio->PageSetup.PaperSize == fpCustom) {
    Relatorio->PageSetup.PaperHeight = AlturaPapelAtiva.toDouble() / 10;
    Relatorio->PageSetup.PaperWidth = LarguraPapelAtiva.toDouble() / 10;
  }
  Relatorio->Prepare();
  auto paginas = std::make_shared<kv::rel::Paginas>(Relatorio->TomaPaginas());
  const preimp::ModoFortes modo = preimp::ModoDoTexto(Modo);
  if (modo == preimp::ModoFortes::Visualiza) {
    // Opened while a window waits for an answer (the payment at the till), the
    // preview waits as well: shown without waiting, it would be left under the
    // modal window that stays once that one closes, taking no click or key.
    const bool espera = QApplication::activeModalWidget() != nullptr;
    if (!espera) janela->Show();
    janela->SetWindowState(wsMaximized);
    janela->AnexaPaginas(paginas);
    // Setting the text does not zoom by itself, so spZoomChange is called by hand to apply the
    // starting zoom chosen for the screen width.
    janela->spZoom->setText(preimp::TextoDoZoom(preimp::ZoomInicial(Screen->Width())));
    janela->spZoomChange(janela->spZoom);
    janela->setFocus();
    // ShowModal blocks until the window closes, so the pages, the zoom and the focus have to be
    // ready before it.
    if (espera) janela->ShowModal();
  } else {
    janela->AnexaPaginas(paginas);
    if (modo == preimp::ModoFortes::Imprime) {
      QString erro;
      // A copy count of 0 or less still prints one copy.
      if (!kv::rel::ImprimePaginas(*paginas, kv::impressao::ImpressoraAtual(), 1, 0, std::max(1, Copias), &erro))
        MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível imprimir: ") + erro + QStringLiteral(" !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    } else {
      ExportaRelatorioImagens(SessaoDoPrograma().Apelido(), *paginas,
                              modo == preimp::ModoFortes::Email ? QStringLiteral("email") : QStringLiteral("fortes"),
                              NomeArquivo);
    }
    // The window was not shown on this path, but closing it still runs FormClose, which
    // repositions the dataset, closes the print form and frees the window.
    janela->Close();
  }
  // Abort raises an exception that ends the caller's handler too, so it has to stay the last
  // statement; placed earlier, it would skip the output or the closing.
  if (Abortar == QLatin1String("S")) Abort();
}

namespace {

// The hidden form that holds a print form without a window while its report runs.
class HospedeFormulario : public TForm {
public:
  // The host shares ownership of the print form, so the report stays alive while the preview shows
  // it. TPreImprimeNovo::FormClose closes the host through FormularioRelatorio; that runs the
  // print form's own FormClose, and caFree then releases host and print form together.
  explicit HospedeFormulario(std::shared_ptr<TFormularioImpressao> f)
      : TForm(nullptr, QStringLiteral("HospedeFormulario")), formulario_(std::move(f)) {
    OnClose = [this](QObject*, TCloseAction& Action) {
      if (formulario_) kv::guarded([&] { formulario_->FormClose(); });
      Action = caFree;
    };
  }
  TRLReport* Relatorio() const { return formulario_->Relatorio(); }

private:
  std::shared_ptr<TFormularioImpressao> formulario_;
};

}  // namespace

void InstalaExecucaoFormulariosFortes() {
  DefineExecucaoFormularioFortes([](std::shared_ptr<TFormularioImpressao> Formulario, const QString& Modo, int Copias,
                                    const QString& NomeArquivo) {
    // Created without an owner, since the host frees itself when it closes. "N" as the record to
    // return to leaves the dataset where the report left it, and "N" for Abortar lets the caller
    // carry on afterwards.
    auto* host = new HospedeFormulario(std::move(Formulario));
    ExecutaRelatorioFortes(host, host->Relatorio(), QString(), QString(), QString(), QString(), QStringLiteral("N"),
                           true, Modo, Copias, QStringLiteral("N"), NomeArquivo);
  });
}

void TPreImprimeNovo::BtEmailClick(QObject*) {
  if (!paginas_) return;
  SetWindowState(wsMinimized);
  const QStringList imagens = PreparaEmailRelatorio(SessaoDoPrograma().Apelido(), *paginas_);
  // The client and seller names are program-wide values that FormClose clears, so they are
  // available only while the preview is open.
  AbreCompositorEmail({QStringLiteral("\\webmail.htm"), QStringLiteral("\\webxml.htm"), imagens, NomeClienteEmail,
                       NomeVendedorEmail, {}, {}, {}, false, SessaoDoPrograma().Empresa});
  SetWindowState(wsMaximized);
}
