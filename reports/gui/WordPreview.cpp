/*
 * Shows a rich-text document in Qt's print preview widget and prints it. DefineDocumento keeps a
 * guarded pointer and refreshes the widget, whose paintRequested signal then has the document draw
 * itself through the handler connected in the constructor. Printing doesn't reuse that drawing: it
 * sets up a separate QPrinter from the program's current printer. PreviewGenWord points to the
 * latest window created until that one closes or is destroyed.
 */
#include "reports/gui/WordPreview.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvImpressoras.h"

TPreviewGenWord* PreviewGenWord = nullptr;

TPreviewGenWord::TPreviewGenWord(QWidget* owner) : TForm(owner) {
  setupUi(this);
  WPPreview1->setViewMode(QPrintPreviewWidget::AllPagesView);
  connect(WPPreview1, &QPrintPreviewWidget::paintRequested, this, kv::protegido([this](QPrinter* p) {
            // The pointer is null before DefineDocumento and again once the document is destroyed;
            // nothing is drawn then.
            if (documento_) documento_->print(p);
          }));
  kv::Eventos(WPToolButton1)->OnClick = [this](QObject* s) { WPToolButton1Click(s); };
  kv::Eventos(WPToolButton2)->OnClick = [this](QObject*) { WPPreview1->zoomIn(); };
  kv::Eventos(WPToolButton3)->OnClick = [this](QObject*) { WPPreview1->setCurrentPage(WPPreview1->currentPage() - 1); };
  kv::Eventos(WPToolButton4)->OnClick = [this](QObject*) { WPPreview1->setCurrentPage(WPPreview1->currentPage() + 1); };
  kv::Eventos(WPToolButton5)->OnClick = [this](QObject*) { WPPreview1->fitInView(); };
  kv::Eventos(SpeedButton1)->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
  kv::Eventos(SpeedButton2)->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  // A right click on the tool panel, a button or the preview opens its help topic.
  QList<QWidget*> comAjuda{wpPnlMenu, WPPreview1};
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) comAjuda << b;
  AjudaNoCliqueDireito(comAjuda);
  PreviewGenWord = this;
}

TPreviewGenWord::~TPreviewGenWord() {
  // A newer preview may have taken the pointer, so only its current holder clears it.
  if (PreviewGenWord == this) PreviewGenWord = nullptr;
}

void TPreviewGenWord::DefineDocumento(QTextDocument* documento) {
  documento_ = documento;
  WPPreview1->updatePreview();
  WPPreview1->fitToWidth();
}

// The step is added, not multiplied: 1.0 becomes 1.4, and 2.0 becomes 2.4.
void TPreviewGenWord::WPToolButton1Click(QObject*) { WPPreview1->setZoomFactor(WPPreview1->zoomFactor() + 0.4); }

void TPreviewGenWord::SpeedButton1Click(QObject*) { WPPreview1->setZoomFactor(2.0 * WPPreview1->width() / 100.0); }

void TPreviewGenWord::SpeedButton2Click(QObject*) {
  if (!documento_) return;
  using kv::impressao::TipoImpressora;
  const kv::impressao::Impressora alvo = kv::impressao::ImpressoraAtual();
  QPrinter p(QPrinter::HighResolution);
  if (alvo.Tipo == TipoImpressora::Cups) {
    p.setPrinterName(alvo.Destino);
  } else {
    p.setOutputFormat(QPrinter::PdfFormat);
    // An Arquivo target gets its file name from ProximoArquivoDoAlvo; the remaining types write
    // the PDF to Destino itself.
    p.setOutputFileName(alvo.Tipo == TipoImpressora::Arquivo ? kv::impressao::ProximoArquivoDoAlvo(alvo.Destino)
                                                             : alvo.Destino);
  }
  p.setFromTo(1, WPPreview1->pageCount());
  documento_->print(&p);
  // QTextDocument::print returns nothing, so failure is read from the printer's state afterwards.
  if (p.printerState() == QPrinter::Error)
    MostraMensagem(
        ApelidoLogado + QStringLiteral(", não foi possível imprimir em ") + alvo.Nome + QStringLiteral(" !!!"),
        QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void TPreviewGenWord::FormClose(QObject*, TCloseAction& Action) {
  // Cleared at closing, so callers testing the pointer needn't wait for the destructor.
  if (PreviewGenWord == this) PreviewGenWord = nullptr;
  Action = caFree;
}
