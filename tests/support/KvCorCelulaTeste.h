#pragma once
// The colours a grid's cells are painted in, as the user sees them on the screen.
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>

namespace kvtest {

// The colour a grid's cell is painted in, as the user sees it: the colour most
// of its pixels take (its text and frame left aside).
inline QColor corDaCelula(QAbstractItemView* g, int linha, int coluna) {
  QApplication::processEvents();
  const QImage tela = g->viewport()->grab().toImage();
  const QRect r = g->visualRect(g->model()->index(linha, coluna)) & tela.rect();
  QHash<QRgb, int> vezes;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++vezes[tela.pixel(x, y)];
  QRgb mais = 0;
  for (auto i = vezes.cbegin(); i != vezes.cend(); ++i)
    if (i.value() > vezes.value(mais)) mais = i.key();
  return QColor::fromRgb(mais);
}

// Yellow as the style draws a selection in it (a slight gradient over the colour).
inline bool amarelo(const QColor& c) { return c.red() == 255 && c.green() == 255 && c.blue() < 40; }

}  // namespace kvtest
