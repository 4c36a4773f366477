/*
 * Supplies the fallback to layout 2 for a versao of zero or below, and the starting values of a
 * new document.
 */
#include "fiscal/pcnNFe.h"

double TInfNFe::GetVersao() const { return versao > 0 ? versao : 2; }

QString TInfNFe::VersaoStr() const {
  const double v = versao > 0 ? versao : 2;
  return QStringLiteral("versao=\"%1\"").arg(QString::number(v, 'f', 2));
}

TNFe::TNFe() {
  infNFe.versao = 0;
  emit.enderEmit.xPais = QStringLiteral("BRASIL");
  emit.enderEmit.cPais = 1058;
  dest.enderDest.xPais = QStringLiteral("BRASIL");
  dest.enderDest.cPais = 1058;
}
