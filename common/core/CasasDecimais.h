#pragma once
// Decimals compared as the database keeps them: a quantity, an amount or a rate
// computed in double (a sum, a difference, a product with a unit ratio) is
// compared on its own places, never bit for bit, so that 0,1 + 0,2 − 0,3 is 0
// and a balance of 0,3 covers three items of 0,1.

// The places the program stores: quantities and balances (double(16,4)), prices
// and costs (double(16,4)) and the rates of a price's make-up keep four, money
// two.
constexpr int CasasQuantidade = 4;
constexpr int CasasPreco = 4;
constexpr int CasasPercentual = 4;
constexpr int CasasDinheiro = 2;

// Below 0, 0 or above 0 as A is below, equal to or above B once both are taken
// to Casas places (half away from zero). A value that is not finite compares as
// it stands.
int ComparaNasCasas(double A, double B, int Casas);
// The value taken to Casas places (half away from zero), for a value that is cut
// to whole units afterwards: 2,9999999999999996 units are 3.
double NasCasas(double Valor, int Casas);
