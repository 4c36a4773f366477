#include "platform/gui/KvCorGui.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace kv {
namespace {
// The standard Windows scheme, in RGB, by system colour index.
constexpr QRgb kSistema[] = {
    0xC8C8C8,  // clScrollBar
    0x000000,  // clBackground
    0x99B4D1,  // clActiveCaption
    0xBFCDDB,  // clInactiveCaption
    0xF0F0F0,  // clMenu
    0xFFFFFF,  // clWindow
    0x646464,  // clWindowFrame
    0x000000,  // clMenuText
    0x000000,  // clWindowText
    0x000000,  // clCaptionText
    0xB4B4B4,  // clActiveBorder
    0xF4F7FC,  // clInactiveBorder
    0xABABAB,  // clAppWorkSpace
    0x0078D7,  // clHighlight
    0xFFFFFF,  // clHighlightText
    0xF0F0F0,  // clBtnFace
    0xA0A0A0,  // clBtnShadow
    0x6D6D6D,  // clGrayText
    0x000000,  // clBtnText
    0x000000,  // clInactiveCaptionText
    0xFFFFFF,  // clBtnHighlight
    0x696969,  // cl3DDkShadow
    0xE3E3E3,  // cl3DLight
    0x000000,  // clInfoText
    0xFFFFE1,  // clInfoBk
    0x0066CC,  // clHotLight
    0xB9D1EA,  // clGradientActiveCaption
    0xD7E4F2,  // clGradientInactiveCaption
    0x3399FF,  // clMenuHighlight
    0xF0F0F0,  // clMenuBar
};

// Edits paint their text area with the palette's base; other controls with window.
bool usaBase(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}
}  // namespace

QColor CorQt(TColor cor) {
  if (cor == clNone) return QColor(Qt::transparent);
  if (cor == clDefault) return QColor();
  const auto u = static_cast<std::uint32_t>(cor);
  if ((u & 0xFF000000u) == 0xFF000000u) {
    const std::uint32_t i = u & 0xFFu;
    if (i < std::size(kSistema)) return QColor::fromRgb(kSistema[i]);
    return QColor();
  }
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

TColor CorWindows(const QColor& cor) {
  if (!cor.isValid()) return clDefault;
  if (cor.alpha() == 0) return clNone;
  return static_cast<TColor>(cor.red() | (cor.green() << 8) | (cor.blue() << 16));
}

TColor CorControle(const QWidget* w) {
  if (!w) return clDefault;
  return CorWindows(w->palette().color(usaBase(w) ? QPalette::Base : QPalette::Window));
}

void DefineCorControle(QWidget* w, TColor cor) {
  if (!w) return;
  QPalette p = w->palette();
  const QColor c = CorQt(cor);
  if (usaBase(w)) {
    p.setColor(QPalette::Base, c);
    // A text editor paints its text in its viewport, which a style sheet around
    // the window keeps from taking the editor's palette over: it gets the colour too.
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) {
      QWidget* v = static_cast<QAbstractScrollArea*>(w)->viewport();
      QPalette pv = v->palette();
      pv.setColor(QPalette::Base, c);
      v->setPalette(pv);
    }
  } else {
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setAutoFillBackground(true);
  }
  w->setPalette(p);
}

TColor CorFonteControle(const QWidget* w) {
  if (!w) return clDefault;
  return CorWindows(w->palette().color(usaBase(w) ? QPalette::Text : QPalette::WindowText));
}

void DefineCorFonteControle(QWidget* w, TColor cor) {
  if (!w) return;
  QPalette p = w->palette();
  const QColor c = CorQt(cor);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

}  // namespace kv
