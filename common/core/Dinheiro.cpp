#include "common/core/Dinheiro.h"

#include <cmath>
#include <optional>

#include "common/core/UntFuncoesGenericas_Numero.h"

Currency ArredondaDinheiro(double Valor) {
  if (!std::isfinite(Valor)) return Currency();
  int digitos = 1;
  for (double x = std::fabs(Valor); x >= 10 && digitos < 16; x /= 10) ++digitos;
  if (digitos <= 8) return Currency(ArredondaDuasCasas(Valor));
  return Currency(ArredondaNumero(Valor, digitos + 2, 2));
}

Currency ArredondaDinheiro(Currency Valor) {
  const int64_t bruto = Valor.bruto();
  const int64_t meio = bruto < 0 ? -50 : 50;
  return Currency::deBruto((bruto + meio) / 100 * 100);
}

namespace {
// An amount times a rate in cents, wide.
long double centavosVezes(Currency Valor, double Fator) {
  return static_cast<long double>(Valor.bruto()) * static_cast<long double>(Fator) / 100.0L;
}
// Cents wide to the cent, once (cut towards zero when Cortar); nullopt past the
// money's range.
std::optional<Currency> dinheiroDosCentavos(long double Centavos, bool Cortar = false) {
  // The factor's binary noise (0,21 is 0,2099999...) lies far below a millionth
  // of a cent, so the product is taken to the millionth of a cent and then, once,
  // to the cent. Taken to the money's fourth place first, 15,02496 became
  // 15,0250 and went up to 15,03.
  const long double fino = std::round(Centavos * 1e6L) / 1e6L;
  const long double inteiro = Cortar     ? std::trunc(fino)
                              : fino < 0 ? -std::floor(-fino + 0.5L)
                                         : std::floor(fino + 0.5L);
  if (!(std::fabs(inteiro) < 9.0e16L)) return std::nullopt;
  return Currency::deBruto(static_cast<int64_t>(inteiro) * 100);
}
}  // namespace

Currency DinheiroVezes(Currency Valor, double Fator) {
  if (!std::isfinite(Fator)) return Currency();
  if (const std::optional<Currency> c = dinheiroDosCentavos(centavosVezes(Valor, Fator))) return *c;
  return ArredondaDinheiro(Currency(double(Valor) * Fator));
}

Currency DinheiroDoCalculo(double Valor) {
  if (!std::isfinite(Valor)) return Currency();
  if (const std::optional<Currency> c = dinheiroDosCentavos(static_cast<long double>(Valor) * 100.0L)) return *c;
  return ArredondaDinheiro(Valor);
}

void SomaDinheiroVezes::Soma(Currency Valor, double Fator) {
  if (!std::isfinite(Fator)) return;
  centavos_ += centavosVezes(Valor, Fator);
  reserva_ += static_cast<long double>(double(Valor) * Fator);
}

Currency SomaDinheiroVezes::Total() const {
  if (const std::optional<Currency> c = dinheiroDosCentavos(centavos_)) return *c;
  return ArredondaDinheiro(Currency(static_cast<double>(reserva_)));
}

Currency SomaDinheiroVezes::TotalCortado() const {
  if (const std::optional<Currency> c = dinheiroDosCentavos(centavos_, true)) return *c;
  return Currency(TruncaDuasCasas(static_cast<double>(reserva_)));
}

namespace {
// The amount at the cent from the money's integer, half a cent away from zero,
// with or without the thousands marked, with the decimal mark given: no double
// in between.
QString textoDinheiro(Currency Valor, bool Milhares, QChar Decimal = QLatin1Char(',')) {
  const int64_t bruto = Valor.bruto();
  const uint64_t modulo = bruto < 0 ? uint64_t(0) - uint64_t(bruto) : uint64_t(bruto);
  const uint64_t centavos = (modulo + 50) / 100;
  QString inteiro = QString::number(centavos / 100);
  if (Milhares)
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
  const QString texto =
      inteiro + Decimal + QStringLiteral("%1").arg(uint(centavos % 100), 2, 10, QLatin1Char('0'));
  return bruto < 0 && centavos > 0 ? QLatin1Char('-') + texto : texto;
}
}  // namespace

QString TextoDinheiro(Currency Valor) { return textoDinheiro(Valor, true); }

QString TextoDinheiroSemMilhares(Currency Valor) { return textoDinheiro(Valor, false); }

QString TextoDinheiroComPonto(Currency Valor) { return textoDinheiro(Valor, false, QLatin1Char('.')); }
