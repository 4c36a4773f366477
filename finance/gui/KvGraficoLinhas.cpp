/*
 * Paints the chart afresh on each paintEvent, from top to bottom: background, title lines, legend,
 * then the plot in whatever height is left. One lambda turns a value into a y pixel and another a
 * point's index into an x pixel; the grid, the labels and the series share them and so stay
 * aligned. Nothing computed is kept between paints, so a change to the public fields shows at the
 * next repaint.
 */
#include "finance/gui/KvGraficoLinhas.h"

#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

TGraficoLinhas::TGraficoLinhas(QWidget* parent) : QWidget(parent) {
  setMinimumSize(400, 260);
  // Qt does not erase the background first, so the gradient fill has to cover the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGraficoLinhas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Yellow to white, as the original chart's panel.
  QLinearGradient fundo(0, 0, 0, height());
  fundo.setColorAt(0, QColor(255, 255, 160));
  fundo.setColorAt(1, Qt::white);
  p.fillRect(rect(), fundo);
  const QFontMetrics fm(font());
  const int linha = fm.height();
  int y = 8;
  QFont negrito = font();
  negrito.setBold(true);
  for (int i = 0; i < Titulo.size(); ++i) {
    p.setFont(i == 0 ? negrito : font());
    p.setPen(Qt::black);
    p.drawText(QRect(0, y, width(), linha), Qt::AlignHCenter, Titulo[i]);
    y += linha + 2;
  }
  p.setFont(font());
  // The legend, one line per series.
  int legenda = y + 4;
  for (const Serie& s : Series) {
    p.setPen(QPen(s.Cor, 3));
    p.drawLine(width() - 220, legenda + linha / 2, width() - 196, legenda + linha / 2);
    p.setPen(Qt::black);
    p.drawText(QRect(width() - 190, legenda, 185, linha), Qt::AlignLeft | Qt::AlignVCenter, s.Titulo);
    legenda += linha + 2;
  }
  const QRect area(70, legenda + 6, width() - 100, height() - legenda - 6 - 2 * linha - 10);
  if (area.width() < 20 || area.height() < 20) return;
  // Starting both at 0 keeps zero on the scale: values from 50 to 80 are drawn on a scale of 0 to
  // 86,40 (80 plus 8 %).
  double minimo = 0, maximo = 0;
  for (const Serie& s : Series)
    for (double v : s.Valores) {
      minimo = std::min(minimo, v);
      maximo = std::max(maximo, v);
    }
  // With no series, or zeros alone, yDe would divide by 0; the scale then runs from 0 to 1,08.
  if (maximo - minimo < 0.01) maximo = minimo + 1;
  const double folga = (maximo - minimo) * 0.08;
  maximo += folga;
  if (minimo < 0) minimo -= folga;
  const auto yDe = [&](double v) { return area.bottom() - (v - minimo) / (maximo - minimo) * area.height(); };
  const int pontos = int(Rotulos.size());
  // A single point goes to the middle, which also avoids dividing by pontos - 1 = 0.
  const auto xDe = [&](int i) {
    return pontos <= 1 ? area.center().x() : area.left() + double(i) * area.width() / (pontos - 1);
  };
  // The grid lines and the value scale.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
  for (int k = 0; k <= 4; ++k) {
    const double v = minimo + (maximo - minimo) * k / 4;
    const double yy = yDe(v);
    p.drawLine(QPointF(area.left(), yy), QPointF(area.right(), yy));
    p.save();
    p.setPen(Qt::black);
    p.drawText(QRectF(0, yy - linha / 2.0, area.left() - 6, linha), Qt::AlignRight | Qt::AlignVCenter,
               br.toString(v, 'f', 2));
    p.restore();
  }
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(area.bottomLeft(), area.bottomRight());
  p.drawLine(area.bottomLeft(), area.topLeft());
  if (minimo < 0 && maximo > 0) p.drawLine(QPointF(area.left(), yDe(0)), QPointF(area.right(), yDe(0)));
  for (int i = 0; i < pontos; ++i)
    p.drawText(QRectF(xDe(i) - 30, area.bottom() + 4, 60, linha), Qt::AlignHCenter, Rotulos[i]);
  for (const Serie& s : Series) {
    p.setPen(QPen(s.Cor, 2));
    QPolygonF linhaSerie;
    // The shorter list wins: a value without a label is not drawn, and a short series ends early.
    for (int i = 0; i < std::min(pontos, int(s.Valores.size())); ++i) linhaSerie << QPointF(xDe(i), yDe(s.Valores[i]));
    p.drawPolyline(linhaSerie);
    p.setBrush(s.Cor);
    for (const QPointF& pt : linhaSerie) p.drawEllipse(pt, 3, 3);
    p.setBrush(Qt::NoBrush);
  }
}
