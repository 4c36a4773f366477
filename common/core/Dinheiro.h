#pragma once
// Money at the cent: the rounding of an amount computed in double and its text
// on screen and in messages, for any amount the money type holds.
#include <QString>

#include "platform/KvCurrency.h"

// Money at two decimals: N(10, 2) (ArredondaDuasCasas) while ten significant
// digits hold both decimals (below 100 million), and the same rounding at the
// cent above, so no amount the till holds loses its units. Not finite gives 0.
Currency ArredondaDinheiro(double Valor);
// The amount at the cent with thousands ("1.234.567,89", "-0,50"), never in
// exponent form, whatever its size.
QString TextoDinheiro(Currency Valor);
