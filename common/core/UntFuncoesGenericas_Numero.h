#pragma once
// Number routines of the generic routine unit: the rounding and truncation family
// used for prices, taxes and totals, a unit price that reproduces a total, the
// amount in Portuguese words, the CPF and CNPJ check digits, and two checks of
// value fields. Plain functions without state of their own.
//
// The rounding works on the number: its exact value (a double's own binary
// value, so 2.675, stored as 2.67499999..., is below the half) scaled to a whole
// number and rounded there. N(P, D) below rounds half away from zero at P
// significant digits or D decimals, whichever cuts first, as FloatToStrF(ffNumber,
// P, D) writes the value; what is no number (NaN, infinite) gives 0.
#include <QString>
#include <QtGlobal>

class QWidget;

// ---------------------------------------------------------------------------
// Rounding and truncation
// ---------------------------------------------------------------------------

// Rounding of money and quantities before they are stored (Casas 2, 3 or 4; any
// other gives 0): a bias of 10^-(Casas+2) is added, so that positive values round
// up from about 0.44 of the last unit kept. 2.675 gives 2.68, 2.6742 gives 2.67,
// -2.675 gives -2.67.
double ArredondaValor(double Valor, int Casas);
// Half away from zero on the exact value at the places asked (0 to 18), with no
// cut of significant digits: 2.675 gives 2.67, 0.125 gives 0.13,
// 123456789.125 gives 123456789.13.
double ArredondaDuasCasas(double Valor);
double ArredondaQuatroCasas(double Valor);
double ArredondaDecimais(double Valor, int Casas);
double ArredondaNumero(double Valor, int Precisao, int Casas);  // N(Precisao, Casas), Precisao up to 18
// Two places, halves to even on the value as written, the binary noise of a
// product left out: 0.125 gives 0.12, 0.135 gives 0.14, 2.3 x 25 / 100 (0.575)
// gives 0.58 (the tax-burden parts).
double ArredondaParDuasCasas(double Valor);
// Rounded at two decimals, then cut at Casas decimals (Casas above 2 changes
// nothing; below 0 is 0).
double ArredondaCasas(double Valor, int Casas);
// N(15, 7), then cut (towards zero) at Casas decimals (below 0 is 0):
// 9999999999.995 with 2 gives 9999999999.99.
double TruncaCasas(double Valor, int Casas);
// Cut (not rounded) at two decimals: 2.999 gives 2.99; below 0.001 in magnitude,
// and values written in exponent notation, give 0.
double TruncaDuasCasas(double Valor);
// The quotient rounded up to the next whole number when it has a fraction in its
// first five decimals: 10/4 gives 3, -5/2 gives -1, 2.000001/1 gives 2.000001.
// Raises EKvErro for a zero divisor.
double DivisaoArredondadaCima(double Dividendo, double Divisor);
// A unit price with three decimals whose product with Quantidade gives Total to
// the cent when such a price exists: 10 for 3 gives 3.334. Raises EKvErro for a
// zero quantity.
double AjustaPrecoUnitario(double Total, double Quantidade);

// ---------------------------------------------------------------------------
// Choices and small arithmetic
// ---------------------------------------------------------------------------

// The larger of the two texts read with TextoParaDecimal.
double MaiorValor(const QString& Texto1, const QString& Texto2);
// Valor when it is not 0, else Padrao.
double ValorSeNaoZero(double Valor, double Padrao);
qint64 MaiorInteiro64(qint64 Valor1, qint64 Valor2);
double ValorAbsoluto(double Valor);
// The (up to three) characters after the first comma as an integer: 12,5 gives 5,
// 12,50 gives 50, 12,5067 gives 506; 0 without a comma or when not an integer.
qint64 CasasDecimaisTexto(const QString& Texto);

// ---------------------------------------------------------------------------
// Words and document numbers
// ---------------------------------------------------------------------------

// The amount in Portuguese words in capitals, with the currency words MoedaSingular
// and MoedaPlural and the cents: 2345.67 gives DOIS MIL, TREZENTOS E QUARENTA E
// CINCO REAIS E SESSENTA E SETE CENTAVOS; 0 gives ZERO. The sign is ignored.
QString ValorPorExtenso(double Valor);
// The words of a three-digit number ("123": CENTO E VINTE E TRES); empty for 000.
QString CentenaExtenso(const QString& Trio);
// True when the last two characters are the check digits of the characters before
// them; "/", "-" and "." are skipped. Only the check digits are tested.
bool ValidaCpf(const QString& Texto);
bool ValidaCnpj(const QString& Texto);

// ---------------------------------------------------------------------------
// Checks of value fields: on a wrong text they show a notice, put the focus on
// Campo (when given) and end the calling operation silently (EAbort).
// ---------------------------------------------------------------------------

// Texto must be a number with the comma as decimal separator and no thousands
// separators. The refusal is addressed to the user given.
void ValidaValorPadrao(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo = nullptr);
// Texto must be an integer (0 and negatives pass).
void ValidaValorPositivo(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo = nullptr);
