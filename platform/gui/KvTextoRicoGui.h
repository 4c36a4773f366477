#pragma once
// The formatted document editor bound to a field, its formatting toolbar and
// its rulers.
//
// The toolbar acts on the editor it is linked to: bold, italic and underline
// (toggles), the paragraph's alignment (left, centre, right, justified: one of
// them pressed), the font, its size and the text colour; it follows the format
// under the cursor. Before it changes the document it asks the editor
// (TDBRichEdit::ComecaAlteracao), so a row that cannot change stays as it is.
//
// The horizontal ruler shows centimetres from the page's left edge, the tab
// selector, the paragraph's indents and its tab stops; the vertical one shows
// centimetres down the page. Both follow the editor's scrolling.
#include <QFrame>
#include <QPointer>
#include <QTextEdit>

#include "platform/gui/KvControlesDb.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QFontComboBox;
class QTextCharFormat;

// A formatted document bound to a text field, kept there as RTF (a field of an
// earlier version holding plain text shows that text). Shown as a page: a page
// width, margins of half an inch, both scroll bars.
class TDBRichEdit : public QTextEdit, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBRichEdit(QWidget* parent = nullptr);
  // Puts the row into edit before the toolbar or a picture changes the
  // document; false when the document must not change now.
  bool ComecaAlteracao();
  // The picture at the cursor, embedded in the document; false when it cannot change.
  bool InsereFigura(const QImage& Figura);
  // A link to the address on the selected text (or, with none, the address
  // itself at the cursor), underlined in blue; an address of the web or e-mail
  // only ("www..." taken as http); false when refused or it cannot change.
  bool InsereLink(const QString& Endereco);
  // The address as a link takes it; empty when it is none of the web or e-mail.
  static QString EnderecoDoLink(const QString& Endereco);
  // The folder of the last picture inserted in this editor.
  QString PastaFiguras() const { return pastaFiguras_; }
  void SetPastaFiguras(const QString& p) { pastaFiguras_ = p; }
  // The height of a page (A4 at the screen's 96 dpi) and where, down the
  // document, each page ends: the page view draws a break line there.
  static int AlturaPagina();
  QList<int> QuebrasDePagina() const;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  void mostra();
  bool mostrando_ = false;
  bool alterado_ = false;
  QString carregado_;
  QString pastaFiguras_;
  int figuras_ = 0;
};

class TBarraTextoRico : public QFrame {
  Q_OBJECT
public:
  explicit TBarraTextoRico(QWidget* parent = nullptr);
  void SetEditor(TDBRichEdit* e);
  TDBRichEdit* Editor() const { return editor_; }
  // The text colours offered (16), in the order of the list.
  static QList<QColor> Cores();

private:
  void acompanha();
  void formata(const QTextCharFormat& f);
  void alinha(Qt::Alignment a);
  void insereLink();
  QPointer<TDBRichEdit> editor_;
  QAbstractButton* negrito_;
  QAbstractButton* italico_;
  QAbstractButton* sublinhado_;
  QButtonGroup* alinhamento_;
  QFontComboBox* fonte_;
  QComboBox* tamanho_;
  QComboBox* cor_;
  bool acompanhando_ = false;
};

class TReguaDocumento : public QWidget {
  Q_OBJECT
public:
  explicit TReguaDocumento(QWidget* parent = nullptr);
  void SetEditor(TDBRichEdit* e);
  Qt::Orientation orientation() const { return orientacao_; }
  void setOrientation(Qt::Orientation o);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // What the horizontal ruler shows of the paragraph under the cursor, in pixels
  // from the page's left edge: its first-line and left indents, its right
  // indent (from the right edge) and its tab stops.
  struct Marcas {
    double PrimeiraLinha = 0, Esquerda = 0, Direita = 0;
    QList<double> Tabs;
  };
  Marcas MarcasAtuais() const;
  // Where the page's left edge (or top) is on the ruler, in the ruler's pixels.
  double InicioPagina() const;

protected:
  void paintEvent(QPaintEvent*) override;
  // A marker of the horizontal ruler dragged with the mouse sets the
  // paragraph's indent (first line, left, right) or moves its tab stop.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  double comprimentoPagina() const;
  int arrasto_ = -1;  // the marker dragged: 0 first line, 1 left, 2 right, 3.. the tab stops
  double xArrasto_ = 0;
  QPointer<TDBRichEdit> editor_;
  Qt::Orientation orientacao_ = Qt::Horizontal;
  QList<QMetaObject::Connection> ligacoes_;
};
