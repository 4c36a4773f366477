#pragma once
// The rules of the change window (pos/gui/GrTroco.h): what it shows.
#include <QString>

#include "platform/KvCurrency.h"

// "R$ " and the change as given, whatever the installation's currency.
QString TextoTroco(const QString& Troco);
// The OK button's caption while the clock runs: "Ok [ 15 seg ]".
QString LegendaContagem(int Segundos);
// The change voucher's amount: general format with a decimal comma (10,5).
QString TextoValeTroco(Currency Troco);
