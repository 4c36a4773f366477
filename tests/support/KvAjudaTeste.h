#pragma once
// The operational help page in a program folder of the test's own, and the
// pages the system's opener was asked for while it lives. Tests using it link
// the shared form helpers (common_gui).
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "tests/support/KvGuardaGlobal.h"

namespace kvtest {

class AjudaDeTeste {
public:
  AjudaDeTeste() : pasta_(PastaPrograma, dir_.path()) {
    QDir().mkpath(dir_.filePath(QStringLiteral("help")));
    QFile(Pagina()).open(QIODevice::WriteOnly);
    kv::teste::defineAbridorSistema([this](const QUrl& u) {
      Abertos << u;
      return true;
    });
  }
  ~AjudaDeTeste() { kv::teste::defineAbridorSistema({}); }
  AjudaDeTeste(const AjudaDeTeste&) = delete;
  AjudaDeTeste& operator=(const AjudaDeTeste&) = delete;

  QString Pagina() const { return dir_.filePath(QStringLiteral("help/help_kelvor_operacional.html")); }
  // The topics asked for, in order.
  QStringList Topicos() const {
    QStringList l;
    for (const QUrl& u : Abertos) l << u.fragment();
    return l;
  }
  QList<QUrl> Abertos;

private:
  QTemporaryDir dir_;
  GuardaGlobal pasta_;
};

}  // namespace kvtest
