/*
 * Keeps the program's templates in one table, where registering, removing and looking up all pass
 * through ChaveModelo and so agree on names.
 */
#include "reports/ModelosRelatorio.h"

#include "reports/DbFastReport.h"

#include <QHash>

namespace {
QHash<QString, FabricaModelo>& modelos() {
  static QHash<QString, FabricaModelo> m;
  return m;
}
}  // namespace

// Without a slash lastIndexOf gives -1 and the whole name stays; "\fastreport\Caixa01.FR3" gives
// "caixa01.fr3".
QString ChaveModelo(const QString& nome) {
  QString n = nome.trimmed();
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1).toLower();
}

void RegistraModeloRelatorio(const QString& nome, FabricaModelo fabrica) {
  modelos()[ChaveModelo(nome)] = std::move(fabrica);
}
void RemoveModeloRelatorio(const QString& nome) { modelos().remove(ChaveModelo(nome)); }
FabricaModelo ModeloRelatorio(const QString& nome) { return modelos().value(ChaveModelo(nome)); }

TDataSource* ContextoModelo::Dados(int n) const { return Pool ? Pool->DsZq(n) : nullptr; }
