/*
 * Carries out the canvas calls on a borrowed QPainter, turning the brush, pen and font set by the
 * caller into Qt's at each call. Without a painter drawing does nothing, while text can still be
 * measured.
 */
#include "platform/gui/KvCanvasGui.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/gui/KvCorGui.h"

QFont TFont::ParaQt() const {
  QFont f(Name);
  // Qt rejects point sizes of 0 or less, so its default size stays.
  if (Size > 0) f.setPointSize(Size);
  f.setBold(Style & fsBold);
  f.setItalic(Style & fsItalic);
  f.setUnderline(Style & fsUnderline);
  f.setStrikeOut(Style & fsStrikeOut);
  return f;
}

TFont TFont::De(const QFont& f, TColor cor) {
  TFont r;
  r.Name = f.family();
  // A font sized in pixels reports -1 points and gets 8.
  r.Size = f.pointSize() > 0 ? f.pointSize() : 8;
  r.Color = cor;
  r.Style = (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
            (f.strikeOut() ? fsStrikeOut : 0);
  return r;
}

void TCanvas::FillRect(const QRect& r) {
  if (painter_) painter_->fillRect(r, kv::CorQt(Brush.Color));
}

void TCanvas::Rectangle(const QRect& r) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(QPen(kv::CorQt(Pen.Color), Pen.Width));
  painter_->setBrush(kv::CorQt(Brush.Color));
  // A one-pixel outline reaches one pixel past the rectangle's width and height; shrinking by 1
  // keeps it inside `r`.
  painter_->drawRect(r.adjusted(0, 0, -1, -1));
  painter_->restore();
}

void TCanvas::TextOut(int x, int y, const QString& texto) {
  if (!painter_) return;
  painter_->save();
  painter_->setFont(Font.ParaQt());
  painter_->setPen(kv::CorQt(Font.Color));
  const QFontMetrics m(Font.ParaQt());
  // drawText takes the baseline, so the ascent is added to make y the top of the text.
  painter_->drawText(x, y + m.ascent(), texto);
  painter_->restore();
}

void TCanvas::TextRect(const QRect& r, int x, int y, const QString& texto) {
  if (!painter_) return;
  FillRect(r);
  painter_->save();
  // The clip survives TextOut's own save and restore, and ends with the restore here.
  painter_->setClipRect(r);
  TextOut(x, y, texto);
  painter_->restore();
}

void TCanvas::Draw(int x, int y, const QPixmap& figura) {
  if (painter_) painter_->drawPixmap(x, y, figura);
}

void TCanvas::StretchDraw(const QRect& r, const QPixmap& figura) {
  if (painter_) painter_->drawPixmap(r, figura);
}

int TCanvas::TextWidth(const QString& texto) const { return QFontMetrics(Font.ParaQt()).horizontalAdvance(texto); }

int TCanvas::TextHeight(const QString&) const { return QFontMetrics(Font.ParaQt()).height(); }
