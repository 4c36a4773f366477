#pragma once
// A drawing surface as the screens' owner-drawing handlers use it: a brush
// colour, a font with its colour and style, and the few drawing calls they make.
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "platform/KvCor.h"

class QPainter;

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

// A font of the screens: name, size in points, colour and style.
struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int Size = 8;
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  QFont ParaQt() const;
  static TFont De(const QFont& f, TColor cor = clWindowText);
};

struct TBrush {
  TColor Color = clWindow;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

class TCanvas {
public:
  explicit TCanvas(QPainter* painter = nullptr) : painter_(painter) {}
  TBrush Brush;
  TPen Pen;
  TFont Font;

  QPainter* Painter() const { return painter_; }
  void FillRect(const QRect& r);
  void Rectangle(const QRect& r);
  void TextOut(int x, int y, const QString& texto);
  // Writes the text at x, y clipped to the rectangle (filled with the brush first).
  void TextRect(const QRect& r, int x, int y, const QString& texto);
  void Draw(int x, int y, const QPixmap& figura);
  void StretchDraw(const QRect& r, const QPixmap& figura);
  int TextWidth(const QString& texto) const;
  int TextHeight(const QString& texto) const;

private:
  QPainter* painter_;
};
