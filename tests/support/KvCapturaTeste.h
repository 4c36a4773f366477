#pragma once
// With KV_CAPTURA_TELAS set, a screen test saves the window as the user sees
// it, as a PNG named Nome in that folder (the walks' screenshots); without it
// nothing is written.
#include <QCoreApplication>
#include <QString>
#include <QWidget>

namespace kvtest {

inline void captura(QWidget* Janela, const QString& Nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !Janela) return;
  QCoreApplication::processEvents();
  Janela->window()->grab().save(pasta + QLatin1Char('/') + Nome + QStringLiteral(".png"));
}

}  // namespace kvtest
