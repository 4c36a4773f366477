/*
 * Provides an editor of formatted text bound to a database field, its formatting bar and a page
 * ruler. The editor loads the field's text through CarregaTextoRico when the data changes and
 * writes the document back as RTF when the link asks for it. The bar and the ruler hold no text:
 * they mirror the format at the editor's cursor and send changes to it. Changes made by the user
 * first ask permission to edit, and a refusal makes the bar or ruler show the document's state
 * again.
 */
#include "platform/gui/KvTextoRicoGui.h"

#include <QButtonGroup>
#include <cmath>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QPainter>
#include <QRegularExpression>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "platform/KvAbort.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvTeclasEdicao.h"
#include "platform/gui/KvTextoRico.h"

namespace {

QToolButton* botaoBarraRica(QWidget* pai, const char* nome, const QString& texto, const QString& dica,
                            QHBoxLayout* l) {
  auto* b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(texto);
  b->setToolTip(dica);
  b->setCheckable(true);
  // Buttons that took the focus would draw it away from the text being formatted.
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRaise(true);
  l->addWidget(b);
  return b;
}

// Pixels per centimetre of the page (96 dpi).
constexpr double PixelsPorCm = 96.0 / 2.54;

}  // namespace

// ---- TDBRichEdit

namespace {
// A4 at 96 dpi, and half an inch of margin on each side.
constexpr int LarguraPaginaRica = 794;
// 29.7 cm at 96 / 2.54 pixels per cm is 1122.5, rounded up; the 21 cm width gives 793.7 in the
// same way.
constexpr int AlturaPaginaRica = 1123;
constexpr int MargemPaginaRica = 48;

// Pasted text: what it names outside (a file, a page) is never read.
class DocumentoColadoRico : public QTextDocument {
protected:
  QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};
}  // namespace

TDBRichEdit::TDBRichEdit(QWidget* parent) : QTextEdit(parent) {
  kv::IniciaGui();
  setAcceptRichText(true);
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  // Lines break at the page's width and not the window's, so resizing the window does not move
  // them.
  setLineWrapColumnOrWidth(LarguraPaginaRica);
  document()->setDocumentMargin(MargemPaginaRica);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
  link().OnUpdateData = [this] {
    TField* f = Field();
    if (!f) return;
    const QString t = kv::DocumentoParaRtf(*document());
    // Recorded before the field is set, so that a data change bringing this same text finds it
    // already shown; a reload would lose the caret and the undo history.
    carregado_ = t;
    alterado_ = false;
    f->SetText(t);
  };
  link().OnFocusControl = [this] { setFocus(Qt::OtherFocusReason); };
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    // Filling the document also emits this signal; without the flag a record merely shown would
    // count as edited by the user.
    if (mostrando_) return;
    alterado_ = true;
    modificado();
  });
}

void TDBRichEdit::mostra() {
  QString t;
  // With no field the text stays empty and the document is cleared.
  if (TField* f = Field()) kv::guarded([&] { t = f->AsString(); });
  // The same text is still reloaded after an edit, for example when the edit is cancelled: the
  // field has its old text but the document does not.
  if (t == carregado_ && !alterado_) return;
  mostrando_ = true;
  // Turning undo off discards the history, so undoing cannot bring back the text of the record
  // shown before.
  document()->setUndoRedoEnabled(false);
  kv::CarregaTextoRico(*document(), t);
  document()->setDocumentMargin(MargemPaginaRica);
  document()->setUndoRedoEnabled(true);
  mostrando_ = false;
  carregado_ = t;
  alterado_ = false;
}

// The gate the bar, the ruler and the insertions pass before touching the document; false means
// nothing may be changed.
bool TDBRichEdit::ComecaAlteracao() { return !isReadOnly() && comecaEdicao(); }

bool TDBRichEdit::InsereFigura(const QImage& Figura) {
  // The null image is tested first, so it does not put the record in edit for nothing.
  if (Figura.isNull() || !ComecaAlteracao()) return false;
  // A name no picture of this document has: the picture lives inside it.
  QString nome;
  do {
    nome = QStringLiteral("kvinserida%1.png").arg(++figuras_);
  } while (document()->resource(QTextDocument::ImageResource, QUrl(nome)).isValid());
  document()->addResource(QTextDocument::ImageResource, QUrl(nome), Figura);
  QTextImageFormat f;
  f.setName(nome);
  // A picture wider than the page's text is shown at the text's width.
  const int largura = LarguraPaginaRica - 2 * MargemPaginaRica;
  // The text is 794 - 2 * 48 = 698 pixels wide. A picture of 1396 by 1000 is shown at 698 by 500;
  // only the display size changes, the stored image keeps its pixels.
  if (Figura.width() > largura) {
    f.setWidth(largura);
    f.setHeight(double(Figura.height()) * largura / Figura.width());
  }
  textCursor().insertImage(f);
  return true;
}

int TDBRichEdit::AlturaPagina() { return AlturaPaginaRica; }

QList<int> TDBRichEdit::QuebrasDePagina() const {
  QList<int> r;
  const double altura = document()->size().height();
  // A document exactly one page high has no break; one 2500 pixels high has them at 1123 and 2246.
  for (int y = AlturaPaginaRica; y < altura; y += AlturaPaginaRica) r << y;
  return r;
}

void TDBRichEdit::paintEvent(QPaintEvent* e) {
  QTextEdit::paintEvent(e);
  const QList<int> quebras = QuebrasDePagina();
  if (quebras.isEmpty()) return;
  // Each page's end across the page's width, where the document is scrolled to.
  QPainter p(viewport());
  p.setPen(QPen(QColor(Qt::gray), 1, Qt::DashLine));
  const int dx = horizontalScrollBar()->value(), dy = verticalScrollBar()->value();
  // The line ends at the page's right edge, which moves left as the view scrolls horizontally.
  const int largura = qMin(viewport()->width(), LarguraPaginaRica - dx);
  for (int y : quebras) {
    // From document to viewport coordinates; breaks outside the visible part are not drawn.
    const int v = y - dy;
    if (v >= 0 && v < viewport()->height()) p.drawLine(QPoint(0, v), QPoint(largura, v));
  }
}

// Returns the address to store, or an empty string when it is not accepted. Only http and https
// with a host, and mailto with an @ in its path, pass.
QString TDBRichEdit::EnderecoDoLink(const QString& Endereco) {
  QString t = Endereco.trimmed();
  // A quote would also end the address early in the field instruction, where it is written between
  // quotes.
  if (t.isEmpty() || t.contains(QRegularExpression(QStringLiteral("[\\s\"<>]")))) return QString();
  // Without a scheme the address would be refused by the tests below.
  if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) t.prepend(QStringLiteral("http://"));
  const QUrl u(t, QUrl::StrictMode);
  const QString esquema = u.scheme().toLower();
  if (!u.isValid()) return QString();
  if ((esquema == u"http" || esquema == u"https") && !u.host().isEmpty()) return t;
  if (esquema == u"mailto" && u.path().contains(u'@')) return t;
  return QString();
}

bool TDBRichEdit::InsereLink(const QString& Endereco) {
  // The address is checked before permission is asked, so an invalid one does not start an edit.
  const QString endereco = EnderecoDoLink(Endereco);
  if (endereco.isEmpty() || !ComecaAlteracao()) return false;
  QTextCharFormat f;
  f.setAnchor(true);
  f.setAnchorHref(endereco);
  f.setFontUnderline(true);
  f.setForeground(QColor(Qt::blue));
  QTextCursor c = textCursor();
  if (c.hasSelection()) {
    // Merging adds the link to the selected text and keeps its font and size.
    c.mergeCharFormat(f);
  } else {
    QTextCharFormat texto = c.charFormat();
    // With nothing selected the address itself is inserted, in the format at the cursor plus the
    // link's.
    texto.merge(f);
    c.insertText(endereco, texto);
  }
  // What is typed next is ordinary text again.
  QTextCharFormat fora = c.charFormat();
  fora.setAnchor(false);
  fora.setAnchorHref(QString());
  fora.setFontUnderline(false);
  fora.clearForeground();
  // The selection must go before the plain format is set, or the link just made would be taken off
  // the selected text.
  c.clearSelection();
  c.setCharFormat(fora);
  setTextCursor(c);
  return true;
}

void TDBRichEdit::keyPressEvent(QKeyEvent* e) {
  const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !isReadOnly();
  // Permission is asked before the base class changes the document. A refused key is accepted as
  // handled, so it does not go on to the parent widget.
  if ((enter || kv::TeclaMudaTexto(e)) && !comecaEdicao()) {
    e->accept();
    return;
  }
  QTextEdit::keyPressEvent(e);
}

bool TDBRichEdit::canInsertFromMimeData(const QMimeData* source) const {
  // Pictures and text only: a link to a file or a page is not fetched.
  return source->hasImage() || source->hasText() || source->hasHtml();
}

void TDBRichEdit::insertFromMimeData(const QMimeData* source) {
  if (!comecaEdicao()) return;
  // A source offering both an image and text is taken as an image.
  if (source->hasImage()) {
    InsereFigura(qvariant_cast<QImage>(source->imageData()));
    return;
  }
  // Formatted text keeps its formatting; pictures it names from outside are not loaded.
  if (source->hasHtml()) {
    DocumentoColadoRico d;
    d.setHtml(source->html());
    // The fragment goes in at the cursor and replaces the selection, if there is one.
    textCursor().insertFragment(QTextDocumentFragment(&d));
    return;
  }
  textCursor().insertText(source->text());
}

// The order matters: the constructor pairs these colours with their Portuguese names by position.
QList<QColor> TBarraTextoRico::Cores() {
  return {Qt::black,   Qt::darkRed,  Qt::darkGreen, Qt::darkYellow, Qt::darkBlue, Qt::darkMagenta,
          Qt::darkCyan, Qt::gray,    Qt::darkGray,  Qt::red,        Qt::green,    Qt::yellow,
          Qt::blue,     Qt::magenta, Qt::cyan,      Qt::white};
}

TBarraTextoRico::TBarraTextoRico(QWidget* parent) : QFrame(parent) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  negrito_ = botaoBarraRica(this, "BtNegrito", QStringLiteral("N"), QStringLiteral("Negrito"), l);
  QFont f = negrito_->font();
  f.setBold(true);
  negrito_->setFont(f);
  italico_ = botaoBarraRica(this, "BtItalico", QStringLiteral("I"), QStringLiteral("Itálico"), l);
  f = italico_->font();
  f.setItalic(true);
  italico_->setFont(f);
  sublinhado_ = botaoBarraRica(this, "BtSublinhado", QStringLiteral("S"), QStringLiteral("Sublinhado"), l);
  f = sublinhado_->font();
  f.setUnderline(true);
  sublinhado_->setFont(f);
  alinhamento_ = new QButtonGroup(this);
  alinhamento_->setExclusive(true);
  const struct {
    const char* nome;
    const char* dica;
    const char* texto;
    Qt::Alignment a;
  } alinhamentos[] = {{"BtEsquerda", "Alinhar à esquerda", "≡◂", Qt::AlignLeft},
                      {"BtCentro", "Centralizar", "≡", Qt::AlignHCenter},
                      {"BtDireita", "Alinhar à direita", "▸≡", Qt::AlignRight},
                      {"BtJustificado", "Justificar", "☰", Qt::AlignJustify}};
  for (const auto& a : alinhamentos) {
    QToolButton* b = botaoBarraRica(this, a.nome, QString::fromUtf8(a.texto), QString::fromUtf8(a.dica), l);
    // The button's id is its alignment value, by which acompanha finds the button to check.
    alinhamento_->addButton(b, int(a.a));
    // The lambda outlives the loop and the local table, so it captures a copy of the value.
    const Qt::Alignment al = a.a;
    connect(b, &QToolButton::clicked, this, [this, al] { alinha(al); });
  }
  alinhamento_->button(int(Qt::AlignLeft))->setChecked(true);
  QToolButton* link = botaoBarraRica(this, "BtLink", QStringLiteral("🔗"), QStringLiteral("Inserir link"), l);
  // Inserting a link is an action and not a state, so the button does not stay pressed.
  link->setCheckable(false);
  connect(link, &QToolButton::clicked, this, [this] { insereLink(); });
  fonte_ = new QFontComboBox(this);
  fonte_->setObjectName(QStringLiteral("CbFonte"));
  // The fonts the printer can draw at any size: the outline fonts, not the
  // screen's bitmap ones.
  fonte_->setFontFilters(QFontComboBox::ScalableFonts);
  fonte_->setToolTip(QStringLiteral("Fonte"));
  fonte_->setFocusPolicy(Qt::NoFocus);
  l->addWidget(fonte_);
  tamanho_ = new QComboBox(this);
  tamanho_->setObjectName(QStringLiteral("CbTamanho"));
  tamanho_->setToolTip(QStringLiteral("Tamanho da fonte"));
  tamanho_->setFocusPolicy(Qt::NoFocus);
  for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) tamanho_->addItem(QString::number(t));
  l->addWidget(tamanho_);
  cor_ = new QComboBox(this);
  cor_->setObjectName(QStringLiteral("CbCor"));
  cor_->setToolTip(QStringLiteral("Cor do texto"));
  cor_->setFocusPolicy(Qt::NoFocus);
  const QStringList nomes = {
      QStringLiteral("Preto"),   QStringLiteral("Marrom"),  QStringLiteral("Verde"),    QStringLiteral("Oliva"),
      QStringLiteral("Azul-marinho"), QStringLiteral("Roxo"), QStringLiteral("Azul-petróleo"), QStringLiteral("Cinza"),
      QStringLiteral("Cinza escuro"), QStringLiteral("Vermelho"), QStringLiteral("Verde-limão"), QStringLiteral("Amarelo"),
      QStringLiteral("Azul"),    QStringLiteral("Fúcsia"),  QStringLiteral("Água"),     QStringLiteral("Branco")};
  const QList<QColor> cores = Cores();
  for (int i = 0; i < cores.size(); ++i) {
    QPixmap p(12, 12);
    p.fill(cores[i]);
    // The colour is stored as the item's data, which acompanha searches and the change handler
    // reads.
    cor_->addItem(QIcon(p), nomes.value(i), cores[i]);
  }
  l->addWidget(cor_);
  auto alterna = [this](QAbstractButton* b, auto aplica) {
    // Uses clicked and not toggled: setChecked in acompanha does not emit clicked, so following
    // the cursor does not format the text.
    connect(b, &QAbstractButton::clicked, this, [this, aplica](bool marcado) {
      QTextCharFormat f;
      aplica(f, marcado);
      formata(f);
    });
  };
  alterna(negrito_, [](QTextCharFormat& f, bool m) { f.setFontWeight(m ? QFont::Bold : QFont::Normal); });
  alterna(italico_, [](QTextCharFormat& f, bool m) { f.setFontItalic(m); });
  alterna(sublinhado_, [](QTextCharFormat& f, bool m) { f.setFontUnderline(m); });
  connect(fonte_, &QFontComboBox::currentFontChanged, this, [this](const QFont& fonte) {
    // Combo boxes do signal when set by code; without this test, moving the cursor would reformat
    // the text.
    if (acompanhando_) return;
    QTextCharFormat f;
    f.setFontFamilies({fonte.family()});
    formata(f);
  });
  connect(tamanho_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (acompanhando_) return;
    bool ok = false;
    const int pontos = t.toInt(&ok);
    if (!ok || pontos <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(pontos);
    formata(f);
  });
  connect(cor_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // An index of -1 means the colour at the cursor is not in the list.
    if (acompanhando_ || i < 0) return;
    QTextCharFormat f;
    f.setForeground(cor_->itemData(i).value<QColor>());
    formata(f);
  });
  // Stays disabled until SetEditor gives it an editor.
  setEnabled(false);
}

void TBarraTextoRico::SetEditor(TDBRichEdit* e) {
  // Otherwise the editor left behind would go on updating this bar.
  if (editor_) disconnect(editor_, nullptr, this, nullptr);
  editor_ = e;
  setEnabled(e != nullptr);
  if (!e) return;
  connect(e, &QTextEdit::currentCharFormatChanged, this, [this] { acompanha(); });
  connect(e, &QTextEdit::cursorPositionChanged, this, [this] { acompanha(); });
  acompanha();
}

void TBarraTextoRico::acompanha() {
  if (!editor_) return;
  // Set until the end of the method, to silence the handlers of the combo boxes filled below.
  acompanhando_ = true;
  const QTextCharFormat f = editor_->currentCharFormat();
  const QFont fonte = f.font();
  // Counts semi-bold and heavier as bold, the same threshold DocumentoParaRtf uses.
  negrito_->setChecked(f.fontWeight() >= QFont::DemiBold);
  italico_->setChecked(f.fontItalic());
  sublinhado_->setChecked(f.fontUnderline());
  const QStringList familias = f.fontFamilies().toStringList();
  fonte_->setCurrentFont(QFont(familias.isEmpty() ? editor_->document()->defaultFont().family() : familias.first()));
  const double pontos = f.fontPointSize() > 0 ? f.fontPointSize() : editor_->document()->defaultFont().pointSizeF();
  tamanho_->setCurrentText(QString::number(qRound(pontos)));
  const QColor c = f.foreground().style() != Qt::NoBrush ? f.foreground().color() : QColor(Qt::black);
  const int i = cor_->findData(c);
  // A colour outside the list gives -1 and leaves the box with nothing selected.
  cor_->setCurrentIndex(i);
  const Qt::Alignment a = editor_->alignment() & Qt::AlignHorizontal_Mask;
  // Reduced to one of the four ids used in the constructor, so the lookup of the button always
  // finds one. Text with no horizontal bit counts as left aligned.
  Qt::Alignment chave = Qt::AlignLeft;
  if (a & Qt::AlignJustify) chave = Qt::AlignJustify;
  else if (a & Qt::AlignHCenter) chave = Qt::AlignHCenter;
  else if (a & Qt::AlignRight) chave = Qt::AlignRight;
  alinhamento_->button(int(chave))->setChecked(true);
  acompanhando_ = false;
}

void TBarraTextoRico::formata(const QTextCharFormat& f) {
  if (acompanhando_ || !editor_) return;
  if (!editor_->ComecaAlteracao()) {
    // The clicked button has already changed its look, so it is put back to what the text has.
    acompanha();
    return;
  }
  // A selection takes the format; without one, the text typed next does.
  QTextCursor c = editor_->textCursor();
  if (c.hasSelection()) c.mergeCharFormat(f);
  editor_->mergeCurrentCharFormat(f);
  acompanha();
}

void TBarraTextoRico::insereLink() {
  // Permission is asked before the dialog, so the user does not type an address that could not be
  // inserted.
  if (!editor_ || !editor_->ComecaAlteracao()) return;
  QString endereco;
  if (!kv::InputQuery(QStringLiteral("Inserir link"), QStringLiteral("Endereço (http://..., https://..., mailto:...)"),
                  endereco) ||
      endereco.trimmed().isEmpty())
    return;
  if (!editor_->InsereLink(endereco)) {
    kv::PedidoMensagem m;
    m.texto = QStringLiteral("O endereço do link deve ser de uma página (http:// ou https://) ou de um e-mail "
                             "(mailto:) !!!");
    m.titulo = QStringLiteral("Atenção");
    m.tipo = QStringLiteral("OK");
    kv::apresentaMensagem(m);
    editor_->setFocus();
  }
  acompanha();
}

void TBarraTextoRico::alinha(Qt::Alignment a) {
  if (!editor_) return;
  // AlignAbsolute keeps left and right as they are on the page even in right-to-left text.
  if (editor_->ComecaAlteracao()) editor_->setAlignment(a | Qt::AlignAbsolute);
  // Runs even after a refusal, since the click has already checked another button.
  acompanha();
}

// ---- TReguaDocumento

TReguaDocumento::TReguaDocumento(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TReguaDocumento::setOrientation(Qt::Orientation o) {
  orientacao_ = o;
  // The ruler stretches along its length and keeps a fixed thickness.
  setSizePolicy(o == Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                o == Qt::Horizontal ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  updateGeometry();
  update();
}

QSize TReguaDocumento::sizeHint() const {
  // The thickness follows the font, so the numbers have room; 100 is only a nominal length, as the
  // policy lets it grow.
  const int grossura = fontMetrics().height() + 8;
  return orientacao_ == Qt::Horizontal ? QSize(100, grossura) : QSize(grossura, 100);
}

void TReguaDocumento::SetEditor(TDBRichEdit* e) {
  // Some signals come from the scroll bars and the document and not from the editor itself, so
  // each connection is kept and cut on its own.
  for (const auto& c : ligacoes_) disconnect(c);
  ligacoes_.clear();
  editor_ = e;
  if (e) {
    auto atualiza = [this] { update(); };
    ligacoes_ << connect(e, &QTextEdit::cursorPositionChanged, this, atualiza)
              << connect(e->horizontalScrollBar(), &QScrollBar::valueChanged, this, atualiza)
              << connect(e->verticalScrollBar(), &QScrollBar::valueChanged, this, atualiza)
              << connect(e->document(), &QTextDocument::contentsChanged, this, atualiza);
  }
  update();
}

// Positions in pixels from the page's left edge, except Direita, which counts from the right edge.
// With a margin of 48, a left indent of 40 and a first line of -20, Esquerda is 88 and
// PrimeiraLinha 68; a tab at 100 falls on 188.
TReguaDocumento::Marcas TReguaDocumento::MarcasAtuais() const {
  Marcas m;
  if (!editor_) return m;
  const double margem = editor_->document()->documentMargin();
  const QTextBlockFormat b = editor_->textCursor().blockFormat();
  m.Esquerda = margem + b.leftMargin();
  m.PrimeiraLinha = m.Esquerda + b.textIndent();
  m.Direita = margem + b.rightMargin();
  for (const QTextOption::Tab& t : b.tabPositions()) m.Tabs << margem + b.leftMargin() + t.position;
  return m;
}

double TReguaDocumento::InicioPagina() const {
  if (!editor_) return 0;
  // The editor's frame and scrolling.
  const bool h = orientacao_ == Qt::Horizontal;
  const QPoint v = editor_->viewport()->mapTo(editor_, QPoint(0, 0));
  // Goes through the window's coordinates, so the ruler and the editor must be in the same window,
  // though neither need contain the other.
  const QPoint r = mapFrom(window(), editor_->mapTo(window(), v));
  // Becomes negative once the page's start is scrolled out past the ruler's own start.
  return h ? r.x() - editor_->horizontalScrollBar()->value() : r.y() - editor_->verticalScrollBar()->value();
}

double TReguaDocumento::comprimentoPagina() const {
  if (!editor_) return 0;
  // Across, the width of one page; down, the height of the whole document, with all its pages.
  return orientacao_ == Qt::Horizontal ? editor_->lineWrapColumnOrWidth() : editor_->document()->size().height();
}

void TReguaDocumento::mousePressEvent(QMouseEvent* e) {
  // -1 is no drag, 0 the first line, 1 the left indent, 2 the right indent, and 3 and above a tab
  // stop by its index.
  arrasto_ = -1;
  if (orientacao_ != Qt::Horizontal || !editor_ || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  const double x = e->position().x() - InicioPagina();
  const bool emCima = e->position().y() < height() / 2.0;
  const Marcas m = MarcasAtuais();
  QList<std::pair<int, double>> marcas;
  // The first-line mark and the left indent often share a position, so the half of the ruler that
  // is clicked decides between them. Tab stops can be taken from either half.
  if (emCima) marcas.append({0, m.PrimeiraLinha});
  else marcas << std::pair<int, double>{1, m.Esquerda} << std::pair<int, double>{2, comprimentoPagina() - m.Direita};
  for (int i = 0; i < m.Tabs.size(); ++i) marcas.append({3 + i, m.Tabs[i]});
  // A mark is caught within 6 pixels and the nearest one wins. With a left indent at 88 and a tab
  // at 92, a click at 91 takes the tab; on a tie the later one in the list wins.
  double perto = 6;
  for (const auto& [qual, onde] : marcas)
    if (std::abs(onde - x) <= perto) {
      perto = std::abs(onde - x);
      arrasto_ = qual;
    }
  xArrasto_ = x;
  e->accept();
}

void TReguaDocumento::mouseMoveEvent(QMouseEvent* e) {
  if (arrasto_ < 0) return QWidget::mouseMoveEvent(e);
  // Kept within the page; the paragraph itself changes only at release.
  xArrasto_ = qBound(0.0, e->position().x() - InicioPagina(), comprimentoPagina());
  update();
}

void TReguaDocumento::mouseReleaseEvent(QMouseEvent* e) {
  const int qual = arrasto_;
  // Cleared before any return, so a refused change also ends the drag.
  arrasto_ = -1;
  if (qual < 0 || !editor_) return QWidget::mouseReleaseEvent(e);
  const double x = qBound(0.0, e->position().x() - InicioPagina(), comprimentoPagina());
  if (!editor_->ComecaAlteracao()) {
    update();
    return;
  }
  const double margem = editor_->document()->documentMargin();
  QTextCursor c = editor_->textCursor();
  QTextBlockFormat b = c.blockFormat();
  if (qual == 0) {
    // The inverse of MarcasAtuais: dropped at 68 with a margin of 48 and a left indent of 40, it
    // gives -20. A negative value is kept and makes a hanging first line.
    b.setTextIndent(x - margem - b.leftMargin());
  } else if (qual == 1) {
    // The first line is stored relative to this indent, so it moves along with it.
    b.setLeftMargin(qMax(0.0, x - margem));
  } else if (qual == 2) {
    // Measured from the right: on a page of 794, dropping at 698 with a margin of 48 leaves an
    // indent of 48.
    b.setRightMargin(qMax(0.0, comprimentoPagina() - x - margem));
  } else {
    QList<QTextOption::Tab> tabs = b.tabPositions();
    // The index was taken at the press; the paragraph at the cursor may have fewer tab stops by
    // now.
    if (qual - 3 < tabs.size()) {
      tabs[qual - 3].position = qMax(0.0, x - margem - b.leftMargin());
      b.setTabPositions(tabs);
    }
  }
  c.setBlockFormat(b);
  editor_->setTextCursor(c);
  update();
}

void TReguaDocumento::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  const bool h = orientacao_ == Qt::Horizontal;
  // Where the page starts on the ruler.
  const int inicio = int(InicioPagina());
  const double pagina = comprimentoPagina();
  const int comprimento = h ? width() : height();
  const int grossura = h ? height() : width();
  // The page's paper in white; the rest of the ruler in the button colour.
  if (pagina > 0) {
    const QRect papel = h ? QRect(inicio, 2, int(pagina), grossura - 4) : QRect(2, inicio, grossura - 4, int(pagina));
    p.fillRect(papel, Qt::white);
  }
  p.setPen(palette().color(QPalette::ButtonText));
  QFont f = font();
  f.setPointSizeF(qMax(6.0, f.pointSizeF() * 0.8));
  p.setFont(f);
  for (int meio = 0;; ++meio) {
    // Half a centimetre is about 18.9 pixels. Each position is computed from its index and not
    // added up, so rounding does not accumulate along the ruler.
    const double pos = inicio + meio * PixelsPorCm / 2;
    if (pos > comprimento) break;
    // Marks scrolled out before the ruler's start are skipped, but still counted, so the numbers
    // stay right.
    if (pos < 0) continue;
    // Even steps are whole centimetres, with a longer mark and, except at zero, a number.
    const bool inteiro = meio % 2 == 0;
    const int tamanho = inteiro ? grossura / 3 : grossura / 5;
    if (h) p.drawLine(QPointF(pos, grossura - tamanho), QPointF(pos, grossura));
    else p.drawLine(QPointF(grossura - tamanho, pos), QPointF(grossura, pos));
    if (inteiro && meio > 0) {
      const QString n = QString::number(meio / 2);
      if (h) p.drawText(QRectF(pos - 10, 0, 20, grossura - tamanho), Qt::AlignCenter, n);
      else p.drawText(QRectF(0, pos - 8, grossura - tamanho, 16), Qt::AlignCenter, n);
    }
  }
  // Indents and tab stops run across the page, so the vertical ruler ends here.
  if (!h || !editor_) return;
  // The tab selector (left tabs), the indents and the tab stops.
  const QRect seletor(0, 0, grossura, grossura);
  p.fillRect(seletor, palette().color(QPalette::Base));
  p.drawRect(seletor.adjusted(0, 0, -1, -1));
  p.drawText(seletor, Qt::AlignCenter, QStringLiteral("L"));
  const Marcas m = MarcasAtuais();
  // The upper triangle points down and the lower ones up, matching the halves mousePressEvent
  // tests.
  auto triangulo = [&](double x, bool emCima) {
    const double y = emCima ? 0 : grossura;
    const double d = emCima ? 5 : -5;
    const QPointF pts[3] = {QPointF(inicio + x - 4, y), QPointF(inicio + x + 4, y), QPointF(inicio + x, y + d)};
    p.setBrush(palette().color(QPalette::Highlight));
    p.drawPolygon(pts, 3);
  };
  triangulo(m.PrimeiraLinha, true);
  triangulo(m.Esquerda, false);
  // Direita is counted from the right edge, so it is turned into a position from the left.
  triangulo(pagina - m.Direita, false);
  for (double t : m.Tabs) p.drawLine(QPointF(inicio + t, grossura - 6), QPointF(inicio + t, grossura - 1));
}
