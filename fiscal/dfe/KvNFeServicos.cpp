// The table of service addresses is a resource file compiled into the program
// (recursos/KvNFeServicos.ini), read once on first use.
#include "fiscal/dfe/KvNFeServicos.h"

#include <QFile>

// The resources of a static library are registered by hand before the first read.
static void registraServicos() { Q_INIT_RESOURCE(servicos); }

const QString& KvNFeServicosIni() {
  static const QString texto = [] {
    registraServicos();
    QFile f(QStringLiteral(":/kelvor/servicos/KvNFeServicos.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }();
  return texto;
}
