#pragma once
// Colours of the system (Windows values, platform/KvCor.h) on the screens.
#include <QColor>

#include "platform/KvCor.h"

class QWidget;

namespace kv {

// The screen colour of a Windows colour value. The named system colours take the
// standard Windows scheme, so screens look alike on every desktop; clNone is
// transparent and clDefault an invalid colour (the widget's own).
QColor CorQt(TColor cor);
// The Windows colour value of a screen colour (0x00BBGGRR).
TColor CorWindows(const QColor& cor);

// The background colour of a control (its palette's base for edits, window for
// the rest), as a Windows value; and setting it.
TColor CorControle(const QWidget* w);
void DefineCorControle(QWidget* w, TColor cor);
// The text colour of a control.
TColor CorFonteControle(const QWidget* w);
void DefineCorFonteControle(QWidget* w, TColor cor);

}  // namespace kv
