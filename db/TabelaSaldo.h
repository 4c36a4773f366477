#pragma once
// The workstation's balance table (tempsaldo): what the balances write into it and
// what its readers (the viewer, the printed list) show of it.
#include <QLatin1String>
#include <QString>

// The account text of the total line: sorted by account, it comes after every
// account's row.
inline constexpr const char* ContaTotalSaldo = "ZZ ( Total ) ZZ";

// The account as the user reads it: the total line reads "Total".
inline QString ContaSaldoMostrada(const QString& Conta) {
  return Conta.trimmed() == QLatin1String(ContaTotalSaldo) ? QStringLiteral("Total") : Conta;
}
