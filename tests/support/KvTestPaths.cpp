#include "tests/support/KvTestPaths.h"

#include <QFileInfo>

namespace kvtest {

QString pastaCompartilhada() {
  // The build names the repository's data folder.
  return QString::fromUtf8(KV_PASTA_DADOS);
}

QString arquivoCompartilhado(const QString& relativo) {
  const QString p = pastaCompartilhada() + "/" + relativo;
  return QFileInfo::exists(p) ? p : QString();
}

}  // namespace kvtest
