#pragma once
// Money at the cent: the rounding of an amount computed in double and its text
// on screen and in messages, for any amount the money type holds.
#include <QString>

#include "platform/KvCurrency.h"

// Money at two decimals: N(10, 2) (ArredondaDuasCasas) while ten significant
// digits hold both decimals (below 100 million), and the same rounding at the
// cent above, so no amount the till holds loses its units. Not finite gives 0.
Currency ArredondaDinheiro(double Valor);
// An amount of the money type at the cent (half a cent away from zero), on its
// integer: no double in between.
Currency ArredondaDinheiro(Currency Valor);
// An amount times a quantity or a rate (Fator), at the cent, half a cent away
// from zero, rounded once: 10 % of 10,05 is 1,01 (in double the product is
// 1,00499… and came to 1,00), and 15,02496 is 15,02 (not 15,03 by way of 15,0250).
Currency DinheiroVezes(Currency Valor, double Fator);
// An amount computed in double (a quotient, as a fee grossed up) at the cent,
// once, half a cent away from zero: its binary noise, far below a millionth of
// a cent, is forgiven (1,025 is 1,03), but it is not taken to the money's
// fourth place first (1,24 grossed by a fee of 3,5 % is 1,284974..., 1,28, not
// 1,2850 and then 1,29). Not finite gives 0.
Currency DinheiroDoCalculo(double Valor);
// A sum of amounts each times its own rate, rounded once at the cent, as a tax
// over lines is: 5 % of three lines of 10,05 is 1,51 (each line at the cent
// came to 0,50, and their sum to 1,50).
class SomaDinheiroVezes {
public:
  void Soma(Currency Valor, double Fator);
  Currency Total() const;
  // The same sum cut at the cent, towards zero (15,02996 is 15,02).
  Currency TotalCortado() const;

private:
  long double centavos_ = 0;
  long double reserva_ = 0;  // the same sum in double, for a sum past the cents' range
};
// The amount at the cent with thousands ("1.234.567,89", "-0,50"), never in
// exponent form, whatever its size.
QString TextoDinheiro(Currency Valor);
// The same without the thousands ("1234567,89"), for texts given as plain
// numbers with two decimals.
QString TextoDinheiroSemMilhares(Currency Valor);
// The same with a point for the decimals ("1234567.89"), for machine texts
// (a QR code's amount).
QString TextoDinheiroComPonto(Currency Valor);
