#pragma once
// A right click on each control opens the help page named after it: the program
// folder's "\help\<name>.html" (written for the click) handed to the system's
// opener, whose requests the test records in Abertos. Tests using it link Qt's
// test library.
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "platform/KvArquivos.h"

namespace kvtest {

// The names of the controls whose right click did not open their page (empty
// when every one did).
inline QStringList SemAjudaNoCliqueDireito(const QList<QWidget*>& Controles, QList<QUrl>& Abertos) {
  QStringList sem;
  for (QWidget* w : Controles) {
    QFile ajuda(CaminhoPrograma(QStringLiteral("\\help\\") + w->objectName() + QStringLiteral(".html")));
    if (!ajuda.open(QIODevice::WriteOnly)) {
      sem << w->objectName();
      continue;
    }
    ajuda.close();
    Abertos.clear();
    QTest::mouseClick(w, Qt::RightButton);
    ajuda.remove();
    if (Abertos.size() != 1 ||
        !Abertos[0].toLocalFile().endsWith(QStringLiteral("/help/") + w->objectName() + QStringLiteral(".html")))
      sem << w->objectName();
  }
  return sem;
}

}  // namespace kvtest
