/*
 * Fits a value to the width of a label or line edit: smaller fonts are tried first, then the text
 * is cut on the right. CabeNaLargura makes that decision, and MantemInteiro attaches an event
 * filter that repeats it when a label paints or an edit's text, size, visibility or focus changes.
 * A label's own font and text stay untouched, since the fitted version is painted in its place. An
 * edit really receives the smaller font, so its original one is kept in a dynamic property as the
 * base of each fit.
 */
#include "platform/gui/KvTextoInteiro.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>
#include <cmath>

namespace kv {

namespace {

// The font at a share of its size, in points or in pixels as it was given.
QFont fonteNaEscala(const QFont& Fonte, double Escala) {
  QFont f = Fonte;
  // pixelSize() is -1 for a font given in points, so it tells the unit. 15 px at 0.9 gives 13.5,
  // floored to 13.
  if (Fonte.pixelSize() > 0) f.setPixelSize(qMax(9, int(std::floor(Fonte.pixelSize() * Escala))));
  else f.setPointSizeF(qMax(7.0, Fonte.pointSizeF() * Escala));
  return f;
}

// Without the original font each fit would shrink the last result, and an edit could not grow
// back.
const char* const kFonteDoEdit = "_kvFonteInteiro";
const char* const kDicaPropria = "_kvDicaInteiro";

// The room a control's text has.
int larguraDoTexto(const QWidget* w) {
  return w->contentsRect().width() - (qobject_cast<const QLineEdit*>(w) ? 6 : 0);
}

// The tooltip holds the whole value while it is not whole (a tooltip of the
// screen's own is left alone).
void dicaInteiro(QWidget* w, const TextoQueCabe& t, const QString& Texto) {
  const bool propria = w->property(kDicaPropria).toBool();
  if (!t.Inteiro) {
    // The property marks a tooltip set here, which may be replaced or cleared later.
    if (propria || w->toolTip().isEmpty()) {
      w->setToolTip(Texto);
      w->setProperty(kDicaPropria, true);
    }
  } else if (propria) {
    w->setToolTip(QString());
    w->setProperty(kDicaPropria, false);
  }
}

void ajustaEdit(QLineEdit* e) {
  const QFont base = e->property(kFonteDoEdit).value<QFont>();
  const TextoQueCabe t = CabeNaLargura(e->text(), base, larguraDoTexto(e));
  if (e->font() != t.Fonte) e->setFont(t.Fonte);
  dicaInteiro(e, t, e->text());
  // Shows the leading characters; with the focus this would move the caret under the user's
  // typing.
  if (!t.Inteiro && !e->hasFocus()) e->setCursorPosition(0);
}

// Draws a label that its room cuts: its frame, and its text fitted in it.
bool pintaRotulo(QLabel* l) {
  const TextoQueCabe t = CabeNaLargura(l->text(), l->font(), larguraDoTexto(l));
  dicaInteiro(l, t, l->text());
  // False lets the label paint itself; true, below, consumes the paint event so that its full text
  // is not drawn as well.
  if (t.Inteiro && t.Fonte == l->font()) return false;
  QPainter p(l);
  if (l->frameShape() != QFrame::NoFrame) {
    QStyleOptionFrame o;
    o.initFrom(l);
    o.rect = l->frameRect();
    o.frameShape = l->frameShape();
    o.lineWidth = l->lineWidth();
    o.midLineWidth = l->midLineWidth();
    if (l->frameShadow() == QFrame::Sunken) o.state |= QStyle::State_Sunken;
    else if (l->frameShadow() == QFrame::Raised) o.state |= QStyle::State_Raised;
    l->style()->drawControl(QStyle::CE_ShapedFrame, &o, &p, l);
  }
  p.setFont(t.Fonte);
  p.setPen(l->palette().color(l->foregroundRole()));
  p.drawText(l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0), int(l->alignment()) | Qt::TextSingleLine,
             t.Texto);
  return true;
}

// A child of the control it watches, so it is destroyed with it.
class FiltroInteiro : public QObject {
public:
  explicit FiltroInteiro(QWidget* w) : QObject(w) {
    setObjectName(QStringLiteral("_kvInteiro"));
    w->installEventFilter(this);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      w->setProperty(kFonteDoEdit, w->font());
      connect(e, &QLineEdit::textChanged, this, [e] { ajustaEdit(e); });
    }
  }
  bool eventFilter(QObject* o, QEvent* ev) override {
    if (auto* l = qobject_cast<QLabel*>(o)) return ev->type() == QEvent::Paint && pintaRotulo(l);
    if (auto* e = qobject_cast<QLineEdit*>(o))
      if (ev->type() == QEvent::Resize || ev->type() == QEvent::Show || ev->type() == QEvent::FocusOut) ajustaEdit(e);
    return false;
  }
};

}  // namespace

TextoQueCabe CabeNaLargura(const QString& Texto, const QFont& Fonte, int Largura) {
  TextoQueCabe r;
  r.Fonte = Fonte;
  r.Texto = Texto;
  if (Largura <= 0 || QFontMetrics(Fonte).horizontalAdvance(Texto) <= Largura) return r;
  // A 10 point font goes through 9, 8, 7, 7 and 7 points, because of the floor in fonteNaEscala.
  for (const double escala : {0.9, 0.8, 0.7, 0.6, 0.5}) {
    r.Fonte = fonteNaEscala(Fonte, escala);
    if (QFontMetrics(r.Fonte).horizontalAdvance(Texto) <= Largura) return r;
  }
  r.Texto = QFontMetrics(r.Fonte).elidedText(Texto, Qt::ElideRight, Largura);
  r.Inteiro = false;
  return r;
}

void MantemInteiro(QWidget* Controle) {
  // A second filter would record an already reduced font as the edit's original.
  if (!Controle || Controle->findChild<QObject*>(QStringLiteral("_kvInteiro"), Qt::FindDirectChildrenOnly)) return;
  new FiltroInteiro(Controle);
  if (auto* e = qobject_cast<QLineEdit*>(Controle)) ajustaEdit(e);
  else Controle->update();
}

TextoQueCabe MostradoNoControle(const QWidget* Controle) {
  if (auto* e = qobject_cast<const QLineEdit*>(Controle)) {
    // The property exists once MantemInteiro has run; before that the current font is the base.
    const QVariant base = e->property(kFonteDoEdit);
    return CabeNaLargura(e->text(), base.isValid() ? base.value<QFont>() : e->font(), larguraDoTexto(e));
  }
  if (auto* l = qobject_cast<const QLabel*>(Controle)) return CabeNaLargura(l->text(), l->font(), larguraDoTexto(l));
  return {};
}

}  // namespace kv
