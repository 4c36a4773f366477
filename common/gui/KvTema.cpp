/*
 * Holds the one theme shared by the program and hands out references to it, so a reader holding
 * one sees later changes.
 */
#include "common/gui/KvTema.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
TemaModulo& atual() {
  static TemaModulo t;
  // Tested on each access, so a theme set without a picture gets this gradient too, while its text
  // colour stays.
  if (t.DegradeePadrao.isNull()) {
    QPixmap p(256, 64);
    QPainter g(&p);
    QLinearGradient d(0, 0, 256, 0);
    d.setColorAt(0, QColor(0, 0, 128));
    d.setColorAt(1, QColor(70, 130, 200));
    g.fillRect(p.rect(), d);
    // Painting must end before the pixmap is copied.
    g.end();
    t.DegradeePadrao = p;
  }
  return t;
}
}  // namespace

const TemaModulo& Tema() { return atual(); }

void DefineTema(const TemaModulo& Tema) { atual() = Tema; }
