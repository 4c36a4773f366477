#pragma once
// What the tests of the item windows of the product register share: the window
// on top is the one the user works in, not blocked by another.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QWidget>

namespace kvtest {

// With KV_CAPTURA_DIR set (a look at the windows on a display), the window's
// picture is saved there under the name given.
inline void captura(QWidget* j, const QString& nome) {
  const QString dir = qEnvironmentVariable("KV_CAPTURA_DIR");
  if (!dir.isEmpty()) j->grab().save(QDir(dir).filePath(nome + QStringLiteral(".png")));
}

inline void esperaAtiva(QWidget* j) {
  ASSERT_TRUE(j->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), j) << "bloqueada por outra janela";
  if (!QApplication::activeWindow()) j->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), j);
}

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
