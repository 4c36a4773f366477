/*
 * Shows the pages of a prepared template in a modal window and sends them to a printer, a PDF, a
 * spreadsheet or the e-mail composer. InstalaJanelaRelatorioFast registers a callback that builds
 * the window on the stack, attaches a copy of the pages and blocks in ShowModal; the destructor
 * then brings back the screen that was minimised for the report. The zoom is kept as a whole
 * factor in fator_, and aplicaFator is the one place that changes it, so the view and the zoom box
 * stay in step. The save panel carries its format in its own caption, which BtPdfClick writes and
 * BtGravarClick reads.
 */
#include "reports/gui/PreImpFast.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"
#include "platform/KvRelatorioExporta.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/DbFastReport.h"
#include "reports/PreImpNwRegras.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PreImpComum.h"
#include "reports/gui/PreImpNw.h"

TPreImprimeFast* PreImprimeFast = nullptr;

TPreImprimeFast::TPreImprimeFast(QWidget* owner) : TForm(owner) {
  setupUi(this);
  // Titled with the program's own title, as every window of the program is.
  SetCaption(QCoreApplication::applicationName());
  PreImprimeFast = this;
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsSingle);
  KeyPreview = true;
  EnterMudaCampo = false;
  // The timer is a child of the window and starts disabled; FormShow starts it, and its first tick
  // stops it again.
  TimerFoco = new TTimer(this);
  TimerFoco->SetEnabled(false);
  TimerFoco->SetInterval(1000);
  TimerFoco->OnTimer = [this](QObject* s) { TimerFocoTimer(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](QObject* s, QChar& k) { keypress(s, k); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { spZoomKeyDown(s, k, sh); };
  auto clique = [](QAbstractButton* b, kv::NotifyEvent fn) { kv::Eventos(b)->OnClick = std::move(fn); };
  clique(ImprimirPreImpressao, [this](QObject* s) { ImprimirPreImpressaoClick(s); });
  clique(BtPdf, [this](QObject* s) { BtPdfClick(s); });
  clique(BtXls, [this](QObject* s) { BtXlsClick(s); });
  clique(BtGravar, [this](QObject* s) { BtGravarClick(s); });
  clique(BtCancelar, [this](QObject* s) { BtCancelarClick(s); });
  clique(BtPrimeira, [this](QObject*) { frxPreview1->FirstPage(); });
  clique(BtAnterior, [this](QObject*) { frxPreview1->PriorPage(); });
  clique(BtProxima, [this](QObject*) { frxPreview1->NextPage(); });
  clique(BtUltima, [this](QObject*) { frxPreview1->LastPage(); });
  clique(BtZoomMais, [this](QObject* s) { BtZoomMaisClick(s); });
  clique(BtZoomMenus, [this](QObject* s) { BtZoomMenusClick(s); });
  clique(BtSair, [this](QObject*) { Close(); });
  kv::Eventos(spZoom)->OnExit = [this](QObject* s) { spZoomExit(s); };
  preimp::LigaCorEntrada(spZoom);
  frxPreview1->OnChangeView = [this](QObject* s) { frxPreview1PageChanged(s); };
  // These two buttons get no handler in this window, so they are not offered.
  BtTxt->hide();
  BtHtml->hide();
  // The e-mail composer belongs to the messaging module: the button works once
  // it is installed.
  BtEmail->setEnabled(TemCompositorEmail());
  clique(BtEmail, [this](QObject* s) { BtEmailClick(s); });
  // A right click on the toolbar, the save panel, the preview or a button opens its
  // help topic.
  QList<QWidget*> comAjuda{pnlTop, PnGravar, frxPreview1};
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) comAjuda << b;
  AjudaNoCliqueDireito(comAjuda);
  AjustaResolucao(this);
}

// The screen is restored here and not in FormClose, so it comes back once the modal call has ended
// and the window is going away. An exception leaving a destructor would end the program, hence the
// guarded call.
TPreImprimeFast::~TPreImprimeFast() {
  if (PreImprimeFast == this) PreImprimeFast = nullptr;
  // The screen minimised for the report comes back maximised.
  if (TelaAposRelatorio) kv::guarded([] { FormularioAberto(TelaAposRelatorio, wsMaximized, true); });
}

// The window keeps its own share of the pages because printing and exporting read them long after
// the viewer received them.
void TPreImprimeFast::AnexaPaginas(std::shared_ptr<const kv::rel::Paginas> paginas) {
  paginas_ = std::move(paginas);
  frxPreview1->SetPaginas(paginas_);
}

// Factor 3 gives the viewer 300 and writes "300" in the box. That plain number is what spZoomExit
// can parse again: (300 + 50) / 100 is 3, so the round trip changes nothing.
void TPreImprimeFast::aplicaFator(int fator) {
  fator_ = fator;
  frxPreview1->SetZoomFactor(fator * 100);
  // The zoom reads as the percentage beside it ("100 %"), not as the factor.
  spZoom->setText(QString::number(fator * 100));
}

// Each showing starts again at 100 % on the first page, whatever factor was left in fator_.
void TPreImprimeFast::FormShow(QObject*) {
  BringToFront();
  aplicaFator(1);
  frxPreview1->FirstPage();
  TimerFoco->SetEnabled(true);
}

// One second after the window shows, it is raised a second time and the zoom box takes the focus.
// Disabling the timer first makes this happen once per showing instead of every second.
void TPreImprimeFast::TimerFocoTimer(QObject*) {
  TimerFoco->SetEnabled(false);
  BringToFront();
  spZoom->setFocus();
}

void TPreImprimeFast::frxPreview1PageChanged(QObject*) {
  LblPreviewPage->setText(QStringLiteral("%1 / %2").arg(frxPreview1->PageNumber()).arg(frxPreview1->PageCount()));
}

void TPreImprimeFast::BtZoomMaisClick(QObject*) { aplicaFator(fator_ + 1); }
void TPreImprimeFast::BtZoomMenusClick(QObject*) {
  // The test keeps the factor at 1 or more; a factor of 0 would ask the viewer for a zoom of 0.
  if (fator_ > 1) aplicaFator(fator_ - 1);
}

// Adding 50 before the integer division rounds to the nearest hundred: 149 gives 1, 150 gives 2.
// The clamp then turns 30, which divides to 0, into 1, and 1200, which divides to 12, into 10.
void TPreImprimeFast::spZoomExit(QObject*) {
  bool ok = false;
  const int f = spZoom->text().trimmed().toInt(&ok);
  // A percentage becomes the nearest whole factor from 100 % to 1000 %; a text that
  // is not a number is the largest (the engine keeps it within its limits).
  aplicaFator(ok ? std::clamp((f + 50) / 100, 1, 10) : 10);
}

void TPreImprimeFast::keypress(QObject*, QChar& Key) {
  if (Key == QLatin1Char('+')) {
    BtZoomMaisClick(this);
    Key = QChar();
  } else if (Key == QLatin1Char('-')) {
    BtZoomMenusClick(this);
    Key = QChar();
  } else if (Key == QChar(27)) {
    // Escape closes the save panel if it is open, and the window only on a press made without it.
    Key = QChar();
    if (PnGravar->isVisible()) BtCancelarClick(this);
    else Close();
  }
}

// The constructor attaches this to the form's OnKeyDown, not to the zoom box, so with KeyPreview
// on the arrows change the zoom wherever the focus is.
void TPreImprimeFast::spZoomKeyDown(QObject*, int& Key, TShiftState) {
  if (Key == Qt::Key_Up) {
    BtZoomMaisClick(this);
    Key = 0;
  } else if (Key == Qt::Key_Down) {
    BtZoomMenusClick(this);
    Key = 0;
  }
}

namespace {
// The program's main form, other than the preview itself; null when none is open.
QPointer<TForm> formPrincipalPreviaFast(const TForm* Previa) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TForm*>(w); f && f->Principal() && f != Previa) return f;
  return nullptr;
}
}  // namespace

void TPreImprimeFast::ImprimirPreImpressaoClick(QObject*) {
  if (!paginas_ || !VerificaImpressoraInstalada()) return;
  // The main form and this window out of the way while the printer's dialog asks;
  // both come back maximised, the report shown again.
  const QPointer<TForm> principal = formPrincipalPreviaFast(this);
  if (principal) principal->SetWindowState(wsMinimized);
  SetWindowState(wsMinimized);
  // The guard runs on each way out, including a cancelled dialog and an exception, so neither
  // window can stay minimised.
  const auto volta = qScopeGuard([&] {
    if (principal) principal->SetWindowState(wsMaximized);
    SetWindowState(wsMaximized);
    frxPreview1->SetPaginas(paginas_);
  });
  // The choice serves this job only: the program's current printer is offered as the default but
  // is not changed.
  const QString escolhida = kv::DialogoImprimir(QStringLiteral("Imprimir"), kv::impressao::ImpressoraAtual().Nome);
  if (escolhida.isEmpty()) return;
  const int i = kv::impressao::IndiceImpressora(escolhida);
  QString erro;
  // A negative index means the chosen name was not found in the printer list; the short circuit
  // then goes to the message without trying to print.
  if (i < 0 || !kv::rel::ImprimePaginas(*paginas_, kv::impressao::ImpressoraDe(i), 1, 0, 1, &erro))
    MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível imprimir: ") + erro + QStringLiteral(" !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void TPreImprimeFast::BtPdfClick(QObject*) {
  const QString pasta = CaminhoPrograma(QStringLiteral("\\Pdf"));
  QDir().mkpath(pasta);
  GravarDiretorio->setText(pasta);
  GravarArquivos->clear();
  GravarArquivos->addItems(QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name));
  FileName->clear();
  preimp::PreparaFaixa(paginas_ ? paginas_->Quantidade() : 0, GravarTodas, FaixaGravar, GravarInicio, GravarFim);
  // This caption is also data. BtGravarClick passes it to FormatoDoTitulo and writes the file only
  // if the answer is "PDF", so a changed wording must still be recognised there.
  LbGravar->setText(QStringLiteral("Defina o Nome e Local de Gravação do Arquivo PDF"));
  CentralizaPainel(PnGravar, FileName, width(), height(), true, QStringLiteral("N"));
}

// The blank name is tested before the panel is hidden. The message receives FileName as the field
// to focus, which ends the handler, so the panel stays open for the user to type a name.
void TPreImprimeFast::BtGravarClick(QObject*) {
  if (FileName->text().trimmed().isEmpty())
    MostraMensagem(preimp::MensagemNomeArquivo(ApelidoLogado), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0, FileName);
  PnGravar->hide();
  if (preimp::FormatoDoTitulo(LbGravar->text()) == QLatin1String("PDF") && paginas_) {
    const QString arquivo =
        QDir(GravarDiretorio->text()).filePath(preimp::NomeComExtensao(FileName->text().trimmed(), ".pdf", true));
    QString erro;
    if (!kv::rel::GravaPdf(*paginas_, arquivo, 1, 0, &erro))
      MostraMensagem(
          ApelidoLogado + QStringLiteral(", não foi possível gravar o arquivo: ") + erro + QStringLiteral(" !!!"),
          QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  }
}

void TPreImprimeFast::BtCancelarClick(QObject*) { PnGravar->hide(); }

void TPreImprimeFast::BtXlsClick(QObject*) {
  // The main form and the preview step aside for the spreadsheet; without a
  // spreadsheet program (its own message) the export stops there.
  if (const QPointer<TForm> principal = formPrincipalPreviaFast(this)) principal->SetWindowState(wsMinimized);
  SetWindowState(wsMinimized);
  if (!ExcelInstalado(SessaoDoPrograma().Apelido())) return;
  const QString pasta = CaminhoPrograma(QStringLiteral("\\xls"));
  QDir().mkpath(pasta);
  // The file dialog starts in the program's spreadsheet folder.
  const QString arquivo =
      kv::DialogoSalvarArquivo(QStringLiteral("Salvar em Formato Excel"), QStringLiteral("Planilha|*.xls"), pasta);
  // An empty name, meaning that the dialog was cancelled, or missing pages stop the condition
  // below before any conversion or writing takes place.
  QString erro;
  if (!arquivo.isEmpty() && paginas_ &&
      !kv::rel::GravaArquivo(preimp::NomeComExtensao(arquivo, QStringLiteral(".xls")),
                             kv::rel::PlanilhaDasPaginas(*paginas_), &erro))
    MostraMensagem(
        ApelidoLogado + QStringLiteral(", não foi possível gravar o arquivo: ") + erro + QStringLiteral(" !!!"),
        QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  // The export ends the preview, whether a file was named or not.
  Close();
}

void TPreImprimeFast::FormClose(QObject*, TCloseAction& Action) {
  // The focus target is a global shared with TPreImprimeNovo; it may be null when no field asked
  // for the focus.
  if (FocoAposRelatorio) FocaCampo(FocoAposRelatorio, QStringLiteral("N"));
  // A tick still pending would raise the window and take the focus back after the line above had
  // given it away.
  TimerFoco->SetEnabled(false);
  // The window lives on the stack of the callback in InstalaJanelaRelatorioFast, so closing may
  // only hide it; caFree would delete an object that was not created with new.
  Action = caHide;
}

void InstalaJanelaRelatorioFast() {
  // The pages are copied into a shared object because the callback receives only a reference,
  // while AnexaPaginas needs shared ownership.
  DefineJanelaRelatorioFast([](TRLReport& r, const kv::rel::Paginas& paginas) {
    TPreImprimeFast janela;
    janela.TituloPrincipal = r.Title;
    janela.AnexaPaginas(std::make_shared<kv::rel::Paginas>(paginas));
    janela.ShowModal();
  });
  // Closing ends the ShowModal call above when the module is released with a preview still open;
  // otherwise the global is null and nothing happens.
  DefineAoLiberarModuloFast([] {
    if (PreImprimeFast) PreImprimeFast->Close();
  });
}

void TPreImprimeFast::BtEmailClick(QObject*) {
  if (!paginas_) return;
  // The stay-on-top window steps aside before the composer opens and is maximised again as soon as
  // that call returns.
  SetWindowState(wsMinimized);
  const QStringList imagens = PreparaEmailRelatorio(SessaoDoPrograma().Apelido(), *paginas_);
  AbreCompositorEmail({QStringLiteral("\\webmail.htm"), QStringLiteral("\\webxml.htm"), imagens, NomeClienteEmail,
                       NomeVendedorEmail, {}, {}, {}, false, SessaoDoPrograma().Empresa});
  SetWindowState(wsMaximized);
}
