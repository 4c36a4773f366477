#include "app/core/FrmVariaveis_Catalogos.h"

#include <QFile>

// The catalogues are resource files compiled into the program (catalogos/*.txt):
// UTF-8, one line of the catalogue a text line, in the order the program ships
// them. Each is read once, on first use.

QString DataCatalogoConfiguracao = QStringLiteral("11/05/2019");
QString DataCatalogoMaquina = QStringLiteral("01/05/2020");
// Raised with each change of the rights catalogue, so that every user's rows are
// brought in line with it at the next login: a right the catalogue no longer lists
// leaves the rights tree and the user's list.
QString DataCatalogoDireitos = QStringLiteral("31/12/2026");

// The resources of a static library are registered by hand before the first read.
static void registraCatalogos() { Q_INIT_RESOURCE(catalogos); }

namespace {
QStringList LeCatalogo(const QString& Arquivo) {
  static const bool registrados = (registraCatalogos(), true);
  (void)registrados;
  QFile f(QStringLiteral(":/kelvor/catalogos/") + Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList r = QString::fromUtf8(f.readAll()).split(u'\n');
  // The file ends with a line break: no catalogue line after it.
  if (!r.isEmpty() && r.constLast().isEmpty()) r.removeLast();
  return r;
}
}  // namespace

QStringList CatalogoConfigBase() {
  static const QStringList l = LeCatalogo(QStringLiteral("rede.txt"));
  return l;
}
QStringList CatalogoConfigBaseLocal() {
  static const QStringList l = LeCatalogo(QStringLiteral("local.txt"));
  return l;
}
QStringList CatalogoTotalImpressao() {
  static const QStringList l = LeCatalogo(QStringLiteral("impressao.txt"));
  return l;
}
QStringList CatalogoArqBkp() {
  static const QStringList l = LeCatalogo(QStringLiteral("backup.txt"));
  return l;
}
QStringList CatalogoSenhaBase() {
  static const QStringList l = LeCatalogo(QStringLiteral("direitos.txt"));
  return l;
}
