/*
 * Rounds a double by scaling it by a power of ten, rounding and scaling back, and orders two
 * doubles only after both are rounded so.
 */
#include "common/core/CasasDecimais.h"

#include <cmath>

namespace {

double escalaCasas(int Casas) { return std::pow(10.0, Casas); }

}  // namespace

double NasCasas(double Valor, int Casas) {
  if (!std::isfinite(Valor)) return Valor;
  const double escala = escalaCasas(Casas);
  return std::round(Valor * escala) / escala;
}

int ComparaNasCasas(double A, double B, int Casas) {
  const double a = NasCasas(A, Casas), b = NasCasas(B, Casas);
  return a < b ? -1 : a > b ? 1 : 0;
}
