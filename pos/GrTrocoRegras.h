#pragma once
// The rules of the change window (pos/gui/GrTroco.h): what it shows.
#include <QString>


// "R$ " and the change as given, whatever the installation's currency.
QString TextoTroco(const QString& Troco);
// The OK button's caption while the clock runs: "Ok [ 15 seg ]".
QString LegendaContagem(int Segundos);
