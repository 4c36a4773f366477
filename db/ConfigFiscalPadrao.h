#pragma once
// The fiscal settings a company starts with (its configfiscal row): the one
// place the certificate window that shows them, the notes that use them and the
// structuring run that stores them take them from.
#include <QString>

namespace configfiscal {

// A new shop issues in homologation ("1"; "0" is production), in the normal
// emission form ("0"), its DANFE portrait ("0").
inline QString AmbientePadrao() { return QStringLiteral("1"); }
inline QString FormaEmissaoPadrao() { return QStringLiteral("0"); }
inline QString TipoDanfePadrao() { return QStringLiteral("0"); }
// The tax regime code while the company has saved none: its "Simples Nacional"
// box gives 1 (Simples Nacional), else 3 (normal regime).
inline QString CrtPadrao(bool SimplesNacional) { return SimplesNacional ? QStringLiteral("1") : QStringLiteral("3"); }
// The tax regime code the notes issue with: the one saved in the fiscal
// settings, the box's while none is saved. Only "1" reads codes as CSOSN; "2"
// (Simples over the sublimit) uses the CST table as the normal regime does.
inline QString CrtDaEmpresa(const QString& Guardado, bool SimplesNacional) {
  return Guardado.trimmed().isEmpty() ? CrtPadrao(SimplesNacional) : Guardado.trimmed();
}

}  // namespace configfiscal
