// The document page's buttons: the size of the page area, the preview and the
// print of the document (through the rich-text preview the program installs)
// and the printer choice.
#include <QFileInfo>
#include <QIcon>
#include <QPointer>

#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "tables/TabDocumentoRegras.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

PreviewDocumentoTabela& previewDocumentoTabela() {
  static PreviewDocumentoTabela p;
  return p;
}

void figuraDocumento(QAbstractButton* b, const QString& Figura) {
  const QString arquivo = CaminhoPrograma(Figura);
  if (!Figura.isEmpty() && QFileInfo::exists(arquivo)) b->setIcon(QIcon(arquivo));
}

}  // namespace

void DefinePreviewDocumentoTabela(PreviewDocumentoTabela Preview) { previewDocumentoTabela() = std::move(Preview); }

void TTabelasAdmin::ligaDocumento() {
  for (TButton* b : {BtWordZoom1, BtAuxWordZoom1}) b->OnClick = [this](QObject* s) { BtWordZoom1Click(s); };
  for (TButton* b : {BtWordPreview1, BtAuxWordPreview1}) b->OnClick = [this](QObject* s) { BtWordPreviewClick(s); };
  for (TButton* b : {BtWordImprimir1, BtAuxWordImprimir1}) b->OnClick = [this](QObject* s) { BtWordImprimirClick(s); };
  for (TButton* b : {BtDefinirImpressora, BtWordImpressora1, BtAuxWordImpressora1})
    b->OnClick = [this](QObject* s) { BtDefinirImpressoraClick(s); };
  // A pending edit or insertion of the row is saved before its document is edited.
  for (QWidget* w : {static_cast<QWidget*>(DbWord1), static_cast<QWidget*>(DbWordAux3)}) {
    kv::TEventosControle* e = kv::Eventos(w);
    auto antes = e->OnEnter;
    e->OnEnter = [this, antes](QObject* s) {
      if (antes) antes(s);
      // The save ends silently (also when it refuses the row, after its message).
      try {
        GravarClick(s);
      } catch (const EAbort&) {
      }
    };
  }
}

void TTabelasAdmin::iniciaTamanhoDocumento() {
  const QString dica = tablist::DicaInicialDocumento(LayoutCorpo->direction() == QBoxLayout::LeftToRight);
  BtWordZoom1->setToolTip(dica);
  figuraDocumento(BtWordZoom1, tablist::FiguraDaDica(dica));
}

QTextDocument* TTabelasAdmin::documentoAtivo() const {
  // Only the document page itself: the detail page's editor has no preview.
  return Pg->isVisible() && Pg->currentWidget() == PgWord1 ? DbWord1->document() : nullptr;
}

void TTabelasAdmin::BtWordZoom1Click(QObject* Sender) {
  auto* b = qobject_cast<QWidget*>(Sender);
  if (!b) return;
  const tablist::TamanhoDocumento t = tablist::TamanhoDaPagina(b->toolTip(), height(), width(), ParteDasPaginas);
  if (!t.Muda) return;
  if (t.Altura) {
    Pg->setMinimumWidth(0);
    Pg->setMaximumWidth(QWIDGETSIZE_MAX);
    Pg->setFixedHeight(t.Valor);
  } else {
    Pg->setMinimumHeight(0);
    Pg->setMaximumHeight(QWIDGETSIZE_MAX);
    Pg->setFixedWidth(t.Valor);
  }
  BtWordZoom1->setToolTip(t.Dica);
  figuraDocumento(BtWordZoom1, t.Figura);
}

void TTabelasAdmin::BtWordPreviewClick(QObject*) {
  const PreviewDocumentoTabela& p = previewDocumentoTabela();
  QTextDocument* doc = documentoAtivo();
  if (!p.Mostra || !doc) return;
  try {
    SetFormStyle(fsNormal);
    p.Mostra(this, doc);
    SetFormStyle(fsStayOnTop);
  } catch (const std::exception&) {
    // The preview is a convenience: a failure leaves the screen as it was.
  }
}

void TTabelasAdmin::BtWordImprimirClick(QObject*) {
  const PreviewDocumentoTabela& p = previewDocumentoTabela();
  SetFormStyle(fsNormal);
  try {
    if (p.Aberto && p.Aberto()) {
      if (p.Frente) p.Frente();
    } else if (p.Mostra) {
      // The user prints from the preview (every page on the current printer).
      p.Mostra(this, documentoAtivo());
    }
  } catch (const std::exception&) {
  }
  SetFormStyle(fsStayOnTop);
}
