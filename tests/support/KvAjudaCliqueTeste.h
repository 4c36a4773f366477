#pragma once
// A right click on each control opens the help page named after it: the program
// folder's "\help\<name>.html" (written for the click) handed to the system's
// opener, whose requests the test records in Abertos. Tests using it link Qt's
// test library and the shared form helpers (common_gui).
#include <QDir>
#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"

namespace kvtest {

// While it lives, the pages the system's opener is asked for are recorded in
// Abertos instead of opened, and the program folder has its "\help" folder.
class AbridorDeAjuda {
public:
  AbridorDeAjuda() {
    QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
    kv::teste::defineAbridorSistema([this](const QUrl& u) {
      Abertos << u;
      return true;
    });
  }
  ~AbridorDeAjuda() { kv::teste::defineAbridorSistema({}); }
  AbridorDeAjuda(const AbridorDeAjuda&) = delete;
  AbridorDeAjuda& operator=(const AbridorDeAjuda&) = delete;
  QList<QUrl> Abertos;
};

// The names of the controls whose right click did not open their page (empty
// when every one did). The click lands where a user's does, on the innermost part
// of the control at its centre; and, as in the program, a right click no control
// answers goes to the shell's help menu.
inline QStringList SemAjudaNoCliqueDireito(const QList<QWidget*>& Controles, QList<QUrl>& Abertos) {
  QStringList sem;
  kv::DefineGanchoAjuda([](QWidget*, int, int) {});
  const auto semGancho = qScopeGuard([] { kv::DefineGanchoAjuda({}); });
  for (QWidget* w : Controles) {
    QFile ajuda(CaminhoPrograma(QStringLiteral("\\help\\") + w->objectName() + QStringLiteral(".html")));
    if (!ajuda.open(QIODevice::WriteOnly)) {
      sem << w->objectName();
      continue;
    }
    ajuda.close();
    Abertos.clear();
    // Where a user clicks the control itself: its centre, or the first point of it
    // that no named child covers (a panel's free area); the click goes to the
    // innermost widget there (a preview's page, a list's edit).
    const auto daPropria = [w](QPoint p) {
      for (const QWidget* c = w->childAt(p); c && c != w; c = c->parentWidget())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_"))) return false;
      return true;
    };
    QPoint ponto = w->rect().center();
    for (int y = 1; !daPropria(ponto) && y < w->height(); y += 3)
      for (int x = 1; x < w->width(); x += 3)
        if (daPropria(QPoint(x, y))) {
          ponto = QPoint(x, y);
          break;
        }
    QWidget* alvo = w;
    if (QWidget* dentro = w->childAt(ponto)) {
      ponto = dentro->mapFrom(w, ponto);
      alvo = dentro;
    }
    QTest::mouseClick(alvo, Qt::RightButton, {}, ponto);
    ajuda.remove();
    if (Abertos.size() != 1 ||
        !Abertos[0].toLocalFile().endsWith(QStringLiteral("/help/") + w->objectName() + QStringLiteral(".html")))
      sem << w->objectName();
  }
  return sem;
}

}  // namespace kvtest
