#pragma once
// The report templates of the till's prints, built into the program and
// registered under the names the prints run them by: the cash-in voucher, the
// debt acknowledgement, the thermal receipt of sales, service orders,
// quotations and counter notes, the quotation page, the counter sale note, the
// fast-food ticket and the two delivery orders. Each reads the template pool's
// datasets its print opens (Frx01 ...), the runner's titles and the run's
// operator and currency (ValoresModeloCaixa).
#include <QString>
#include <QMap>
#include <QStringList>

struct SessaoCaixa;

// Registers the templates (once; later calls do nothing).
void RegistraModelosCaixa();

// The names of the till's templates.
QStringList ModelosCaixa();

// The values a till's print hands the template run (ExecutaRelatorioFast): the
// session's operator and currency, in place of the program's.
QMap<QString, QString> ValoresModeloCaixa(const SessaoCaixa& Sessao);
