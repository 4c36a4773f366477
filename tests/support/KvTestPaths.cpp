#include "tests/support/KvTestPaths.h"

#include <QFileInfo>
#include <cstdlib>

namespace kvtest {

QString pastaCompartilhada() {
  const char* d = std::getenv("KV_SHARED_DIR");
  if (!d || !*d) return {};
  QFileInfo fi(QString::fromLocal8Bit(d));
  return fi.isDir() ? fi.absoluteFilePath() : QString();
}

QString arquivoCompartilhado(const QString& relativo) {
  const QString base = pastaCompartilhada();
  if (base.isEmpty()) return {};
  const QString p = base + "/" + relativo;
  return QFileInfo::exists(p) ? p : QString();
}

}  // namespace kvtest
