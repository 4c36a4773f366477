#pragma once
// The report templates of the till's prints, built into the program and
// registered under the names the prints run them by: the cash-in voucher, the
// debt acknowledgement, the thermal receipt of sales, service orders,
// quotations and counter notes, the quotation page, the counter sale note, the
// fast-food ticket and the two delivery orders. Each reads the template pool's
// datasets its print opens (Frx01 ...) and the runner's titles.
#include <QString>
#include <QStringList>

// Registers the templates (once; later calls do nothing).
void RegistraModelosCaixa();

// The names of the till's templates.
QStringList ModelosCaixa();
