/*
 * Draws a progress gauge as a pie or a bar with the percentage written over it. New limits pass
 * through SetProgress, which clamps the value and requests a repaint; paintEvent takes both fill
 * and text from PercentDone.
 */
#include "platform/gui/KvControlesGauge.h"

#include <QPainter>

#include "platform/gui/KvCorGui.h"

TGauge::TGauge(QWidget* parent, TGaugeKind kind) : QWidget(parent), kind_(kind) { resize(100, 100); }

void TGauge::SetKind(TGaugeKind k) {
  kind_ = k;
  update();
}

void TGauge::SetMinValue(int v) {
  min_ = v;
  // The other limit is dragged along, because std::clamp in SetProgress needs min_ <= max_.
  if (max_ < min_) max_ = min_;
  SetProgress(progress_);
}

void TGauge::SetMaxValue(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetProgress(progress_);
}

void TGauge::SetProgress(int v) {
  progress_ = std::clamp(v, min_, max_);
  update();
}

int TGauge::PercentDone() const {
  if (max_ == min_) return 0;
  // Multiplied in 64 bits, then truncated: 2 in a range of 0 to 3 gives 66.
  return static_cast<int>(static_cast<qint64>(progress_ - min_) * 100 / (max_ - min_));
}

void TGauge::SetForeColor(TColor c) {
  fore_ = c;
  update();
}

void TGauge::SetBackColor(TColor c) {
  back_ = c;
  update();
}

void TGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect r = rect().adjusted(1, 1, -1, -1);
  const QColor frente = kv::CorQt(fore_), fundo = kv::CorQt(back_);
  const double parte = PercentDone() / 100.0;
  if (kind_ == gkPie) {
    p.setPen(Qt::black);
    p.setBrush(fundo);
    p.drawEllipse(r);
    p.setBrush(frente);
    // Qt angles are sixteenths of a degree, positive counter-clockwise: the slice starts at twelve
    // o'clock and runs clockwise, 25% spanning -1440.
    p.drawPie(r, 90 * 16, -static_cast<int>(parte * 360 * 16));
  } else {
    p.fillRect(r, fundo);
    QRect feito = r;
    if (kind_ == gkHorizontalBar) feito.setWidth(static_cast<int>(r.width() * parte));
    else feito.setTop(r.bottom() - static_cast<int>(r.height() * parte));
    p.fillRect(feito, frente);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  }
  p.setPen(Qt::black);
  p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(PercentDone()));
}
