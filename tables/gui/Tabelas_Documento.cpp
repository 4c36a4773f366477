// The document pages' buttons: the size of the page area, a picture in the
// document, the preview and the print of the document (through the rich-text
// preview the program installs) and the printer choice; each page's toolbar and
// rulers.
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPointer>

#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvTextoRicoGui.h"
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
  for (TButton* b : {BtWordZoom1, BtWordZoom2, BtWordZoom3, BtWordZoom4, BtAuxWordZoom1})
    b->OnClick = [this](QObject* s) { BtWordZoom1Click(s); };
  for (TButton* b : {BtWordFoto1, BtWordFoto2, BtWordFoto3, BtWordFoto4})
    b->OnClick = [this](QObject* s) { BtWordFoto1Click(s); };
  for (TButton* b : {BtWordPreview1, BtWordPreview2, BtWordPreview3, BtWordPreview4, BtAuxWordPreview1})
    b->OnClick = [this](QObject* s) { BtWordPreviewClick(s); };
  for (TButton* b : {BtWordImprimir1, BtWordImprimir2, BtWordImprimir3, BtWordImprimir4, BtAuxWordImprimir1})
    b->OnClick = [this](QObject* s) { BtWordImprimirClick(s); };
  for (TButton* b : {BtDefinirImpressora, BtWordImpressora1, BtWordImpressora2, BtWordImpressora3,
                     BtWordImpressora4, BtAuxWordImpressora1})
    b->OnClick = [this](QObject* s) { BtDefinirImpressoraClick(s); };
  // Each page's toolbar and rulers act on its own editor.
  const struct {
    TBarraTextoRico* barra;
    TReguaDocumento* regua;
    TReguaDocumento* vertical;
    TDBRichEdit* editor;
  } paginas[] = {{BarraWord1, ReguaWord1, ReguaVerticalWord1, DbWord1},
                 {BarraWord2, ReguaWord2, ReguaVerticalWord2, DbWord2},
                 {BarraWord3, ReguaWord3, ReguaVerticalWord3, DbWord3},
                 {BarraWord4, ReguaWord4, ReguaVerticalWord4, DbWord4},
                 {BarraWordAux3, ReguaWordAux3, ReguaVerticalWordAux3, DbWordAux3}};
  for (const auto& p : paginas) {
    p.barra->SetEditor(p.editor);
    p.regua->SetEditor(p.editor);
    p.vertical->SetEditor(p.editor);
  }
  // A pending edit or insertion of the row is saved before its document is edited.
  for (TDBRichEdit* w : {DbWord1, DbWord2, DbWord3, DbWord4, DbWordAux3}) {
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

void TTabelasAdmin::dicaDoTamanho(const QString& Dica, const QString& Figura) {
  // The size buttons always show the same state, the detail page's among them.
  for (TButton* b : {BtWordZoom1, BtWordZoom2, BtWordZoom3, BtWordZoom4, BtAuxWordZoom1}) {
    b->setToolTip(Dica);
    figuraDocumento(b, Figura);
  }
}

void TTabelasAdmin::iniciaTamanhoDocumento() {
  const QString dica = tablist::DicaInicialDocumento(LayoutCorpo->direction() == QBoxLayout::LeftToRight);
  dicaDoTamanho(dica, tablist::FiguraDaDica(dica));
}

TDBRichEdit* TTabelasAdmin::editorAtivo() const {
  if (!Pg->isVisible()) return nullptr;
  const std::pair<QWidget*, TDBRichEdit*> paginas[] = {
      {PgWord1, DbWord1}, {PgWord2, DbWord2}, {PgWord3, DbWord3}, {PgWord4, DbWord4}};
  for (const auto& [pagina, editor] : paginas)
    if (Pg->currentWidget() == pagina) return editor;
  // The detail page's document, when its own page is the one shown there.
  if (Pg->currentWidget() == PgQuery && PgAux->currentWidget() == PgAux3 && DbWordAux3->DataSource())
    return DbWordAux3;
  return nullptr;
}

QTextDocument* TTabelasAdmin::documentoAtivo() const {
  TDBRichEdit* e = editorAtivo();
  return e ? e->document() : nullptr;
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
  dicaDoTamanho(t.Dica, t.Figura);
}

void TTabelasAdmin::BtWordFoto1Click(QObject*) {
  // The screen steps back from the top so that the file dialog comes to the front.
  SetFormStyle(fsNormal);
  TDBRichEdit* e = editorAtivo();
  // A row that cannot change gets no picture, and no dialog is opened for it.
  if (e && !e->isReadOnly() && !e->ReadOnly() && e->DataSource()) {
    const QString arquivo = kv::DialogoAbrirArquivo(u"Adicionar imagem"_s,
                                                u"Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"_s, e->PastaFiguras());
    if (!arquivo.isEmpty()) {
      const QImage figura(arquivo);
      if (figura.isNull()) {
        MostraMensagem(u"O arquivo escolhido não é uma imagem válida:\n"_s + arquivo, u"Atenção"_s, u"OK"_s, 0,
                       clBlack, 0, 0, e);
      } else if (e->InsereFigura(figura)) {
        e->SetPastaFiguras(QFileInfo(arquivo).absolutePath());
      }
    }
  }
  SetFormStyle(fsStayOnTop);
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
