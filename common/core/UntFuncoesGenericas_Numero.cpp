#include "common/core/UntFuncoesGenericas_Numero.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"

namespace {

// The program's own number formats, whatever the process-wide settings hold.
const TFormatSettings& formatoPrograma() {
  static const TFormatSettings f;
  return f;
}

// 10^k (k from 0 to 22, where each power is a double exactly).
double potenciaDez(int k) {
  static const auto potencias = [] {
    std::array<double, 23> p{};
    p[0] = 1;
    for (int i = 1; i < 23; ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  return potencias[std::clamp(k, 0, 22)];
}

// The number of digits before the decimal point of |v|'s first significant
// digit's place: 1 for 1 to 9.99..., 3 for 123.4, 0 for 0.5, -2 for 0.00123
// (v finite, not 0).
int ordemDecimal(double v) {
  const double a = std::fabs(v);
  int e = int(std::floor(std::log10(a))) + 1;
  // log10 may land a step off next to a power of ten.
  if (a < std::pow(10.0, e - 1)) --e;
  else if (a >= std::pow(10.0, e)) ++e;
  return e;
}

// The exact value of v scaled by 10^Casas (Casas from -22 to 22), rounded half
// away from zero to a whole number: the scaling's own rounding error is kept
// (by a fused multiply-add), so a value stored just below a half (2.675 is
// 2.67499999...) rounds down, as its exact digits do.
double escalaArredondada(double v, int Casas) {
  const double s = potenciaDez(std::abs(Casas));
  double p, resto;  // the scaled value and the sign of what its rounding left out
  if (Casas >= 0) {
    p = v * s;
    resto = std::fma(v, s, -p);
  } else {
    p = v / s;
    resto = -std::fma(p, s, -v);  // v - p*s, exact
  }
  if (!std::isfinite(p) || std::fabs(p) >= 4503599627370496.0) return p;  // 2^52: no fraction left
  double r = std::round(p);
  if (std::fabs(p - std::trunc(p)) == 0.5) {
    if (p > 0 && resto < 0) r -= 1;
    else if (p < 0 && resto > 0) r += 1;
  }
  return r;
}

// A whole number (as escalaArredondada gives it) scaled back by 10^-Casas.
double desfazEscala(double Escalado, int Casas) {
  const double s = potenciaDez(std::abs(Casas));
  return Casas >= 0 ? Escalado / s : Escalado * s;
}

// The decimal places a number format keeps of v: Decimais, or fewer where
// Precisao significant digits cut first (negative: whole tens, hundreds...).
int casasMantidas(double v, int Precisao, int Decimais) {
  if (v == 0) return Decimais;
  return std::min(Decimais, Precisao - ordemDecimal(v));
}

// v rounded half away from zero on its exact value at Decimais decimals or
// Precisao significant digits, whichever cuts first, as FloatToStrF(ffNumber,
// Precisao, Decimais) writes it; what is no number gives 0.
double arredondaN(double v, int Precisao, int Decimais) {
  if (!std::isfinite(v)) return 0;
  if (v == 0) return 0;
  const int casas = casasMantidas(v, std::clamp(Precisao, 1, 18), std::clamp(Decimais, 0, 18));
  if (casas > 22) return v;
  if (casas < -22) return 0;
  return desfazEscala(escalaArredondada(v, casas), casas);
}

// v rounded half away from zero on its exact value at Casas decimals (0 to
// 18), however large it is; where the double holds no digit at those places
// it is kept as it is. What is no number gives 0.
double arredondaNasCasas(double v, int Casas) {
  if (!std::isfinite(v) || v == 0) return 0;
  const int casas = std::clamp(Casas, 0, 18);
  if (std::fabs(v) * potenciaDez(casas) >= 4503599627370496.0) return v;  // 2^52: no fraction left
  return desfazEscala(escalaArredondada(v, casas), casas);
}

// The value at 15 significant digits, as the general format writes it.
double releGeral(double v) {
  if (!std::isfinite(v) || v == 0) return std::isfinite(v) ? v : 0;
  const int casas = 15 - ordemDecimal(v);
  if (casas > 22) return v;
  return desfazEscala(escalaArredondada(v, casas), casas);
}

// v rounded at Precisao significant digits and Decimais decimals as
// arredondaN, then cut (towards zero) at Casas decimals.
double arredondaECorta(double v, int Precisao, int Decimais, int Casas) {
  if (!std::isfinite(v) || v == 0) return 0;
  Casas = std::max(Casas, 0);
  const int casas = casasMantidas(v, Precisao, Decimais);
  if (casas > 22) return std::trunc(v * potenciaDez(Casas)) / potenciaDez(Casas);
  const double escalado = escalaArredondada(v, casas);
  if (Casas >= casas) return desfazEscala(escalado, casas);
  // The whole number of units kept: the rounded digits beyond Casas dropped.
  const double corte = potenciaDez(casas - Casas);
  const double mantido = std::fabs(escalado) < 9.0e15 && casas - Casas <= 18
                             ? double(qint64(escalado) / qint64(corte))
                             : std::trunc(escalado / corte);
  return desfazEscala(mantido, Casas);
}

void exigeDivisor(double divisor) {
  if (divisor == 0) throw EKvErro(QStringLiteral("Divisão por zero !!!"));
}

}  // namespace

// ---------------------------------------------------------------------------
// Rounding and truncation
// ---------------------------------------------------------------------------

double ArredondaValor(double Valor, int Casas) {
  if (Casas < 2 || Casas > 4) return 0;
  double x = Valor + std::pow(10.0, -(Casas + 2));
  // A value whose digit after the last kept is a 5 rounds up from there.
  if (std::isfinite(x) && std::fmod(std::fabs(escalaArredondada(x, Casas + 1)), 10.0) == 5)
    x += std::pow(10.0, -(Casas + 1));
  return arredondaNasCasas(x, Casas);
}

// Rounded at the places asked whatever the amount: a number format's ten
// significant digits would cut the cents from 100.000.000,00 up.
double ArredondaDuasCasas(double Valor) { return arredondaNasCasas(Valor, 2); }

double ArredondaQuatroCasas(double Valor) { return arredondaNasCasas(Valor, 4); }

double ArredondaDecimais(double Valor, int Casas) { return arredondaNasCasas(Valor, Casas); }

double ArredondaNumero(double Valor, int Precisao, int Casas) { return arredondaN(Valor, Precisao, Casas); }

double ArredondaCasas(double Valor, int Casas) { return arredondaECorta(Valor, 18, 2, Casas); }

double ArredondaParDuasCasas(double Valor) {
  const double c = Valor * 100.0;
  return std::nearbyint(std::round(c * 1e6) / 1e6) / 100.0;
}

// Rounded at seven decimals first (the noise of a sum, 2.99999999 is 3), or at
// the fifteen significant digits a double holds, then cut.
double TruncaCasas(double Valor, int Casas) { return arredondaECorta(Valor, 15, 7, Casas); }

double TruncaDuasCasas(double Valor) {
  if ((Valor > 0 && Valor < 0.001) || (Valor < 0 && Valor > -0.001)) return 0;
  // The general format writes the value in exponent notation from 10^15 on.
  if (!std::isfinite(Valor) || (Valor != 0 && ordemDecimal(Valor) > 15)) return 0;
  return arredondaECorta(Valor, 15, 18, 2);
}

double DivisaoArredondadaCima(double Dividendo, double Divisor) {
  exigeDivisor(Divisor);
  const double q = Dividendo / Divisor;
  // Beyond 15 integer digits a double holds no fraction (nor does what is no
  // number); the fraction counts in its first five decimals, of the value at 15
  // significant digits (below 0.0001, at 18 decimals).
  if (!std::isfinite(q) || q == 0 || ordemDecimal(q) > 15) return q;
  const int casas = std::fabs(q) < 0.0001 ? 18 : casasMantidas(q, 15, 18);
  if (casas <= 0) return q;
  const double escalado = std::fabs(escalaArredondada(q, std::min(casas, 22)));
  const double fracao = std::fmod(escalado, potenciaDez(std::min(casas, 22)));
  const double cincoCasas = casas > 5 ? std::trunc(fracao / potenciaDez(casas - 5)) : fracao;
  if (cincoCasas > 0) return std::trunc(q) + 1;
  return q;
}

double AjustaPrecoUnitario(double Total, double Quantidade) {
  exigeDivisor(Quantidade);
  // A step of 0.001 in the direction that raises Quantidade x preco (downwards for
  // a negative quantity, so that the search always closes in on the total).
  const double passo = Quantidade < 0 ? -0.001 : 0.001;
  auto tresCasas = [](double p) { return std::round(p * 1000.0) / 1000.0; };
  double preco = ArredondaValor(Total / Quantidade, 3);
  const double t = releGeral(Total);
  auto v = [&] { return releGeral(Quantidade * preco); };
  // Moves the price while the condition holds; stops too where the step no longer
  // changes the price (amounts beyond the precision of a double).
  auto anda = [&](double sentido, auto condicao) {
    while (condicao()) {
      const double novo = tresCasas(preco + sentido * passo);
      if (novo == preco) break;
      preco = novo;
    }
  };
  if (t > v()) {
    anda(1, [&] { return t > v(); });
    if (arredondaNasCasas(v(), 2) != arredondaNasCasas(t, 2)) anda(-1, [&] { return t < v(); });
  } else {
    anda(-1, [&] { return t < v(); });
    if (t != v()) anda(1, [&] { return t > v(); });
  }
  return preco;
}

// ---------------------------------------------------------------------------
// Choices and small arithmetic
// ---------------------------------------------------------------------------

double MaiorValor(const QString& Texto1, const QString& Texto2) {
  return std::max(TextoParaDecimal(Texto1), TextoParaDecimal(Texto2));
}

double ValorSeNaoZero(double Valor, double Padrao) { return Valor != 0 ? Valor : Padrao; }

qint64 MaiorInteiro64(qint64 Valor1, qint64 Valor2) { return Valor1 > Valor2 ? Valor1 : Valor2; }

double ValorAbsoluto(double Valor) { return Valor > 0 ? Valor : Valor * -1; }

qint64 CasasDecimaisTexto(const QString& Texto) {
  const int virgula = Texto.indexOf(QLatin1Char(','));
  return virgula < 0 ? 0 : TextoParaInteiro(Texto.mid(virgula + 1, 3));
}

// ---------------------------------------------------------------------------
// Words
// ---------------------------------------------------------------------------

namespace {
const char* const Centenas[] = {"",           "CENTO",      "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS",
                                "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};
const char* const DezADezenove[] = {"DEZ",    "ONZE",      "DOZE",      "TREZE",   "QUATORZE",
                                    "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const char* const Dezenas[] = {"",          "",         "VINTE",   "TRINTA",  "QUARENTA",
                               "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char* const Unidades[] = {"", "UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};

int digito(QChar c) { return c.isDigit() ? c.digitValue() : 0; }
}  // namespace

QString CentenaExtenso(const QString& Trio) {
  const QString t = Trio.rightJustified(3, QLatin1Char('0'));
  const int c = digito(t[0]), d = digito(t[1]), u = digito(t[2]);
  QString r;
  if (c > 0) r = (c == 1 && d == 0 && u == 0) ? QStringLiteral("CEM") : QLatin1String(Centenas[c]);
  if (d == 1) {
    if (!r.isEmpty()) r += QLatin1String(" E ");
    r += QLatin1String(DezADezenove[u]);
    return r;
  }
  if (!r.isEmpty() && d > 0) r += QLatin1String(" E ");
  if (d > 1) r += QLatin1String(Dezenas[d]);
  if (u > 0) {
    if (!r.isEmpty()) r += QLatin1String(" E ");
    r += QLatin1String(Unidades[u]);
  }
  return r;
}

QString ValorPorExtenso(double Valor) {
  if (Valor == 0) return QStringLiteral("ZERO");
  QString s = FloatToStrF(std::fabs(Valor), TFloatFormat::ffFixed, 18, 2, formatoPrograma());
  s = s.size() > 15 ? s.right(15) : s.rightJustified(15, QLatin1Char('0'));
  const QString bilhoes = CentenaExtenso(s.mid(0, 3));
  const QString milhoes = CentenaExtenso(s.mid(3, 3));
  const QString milhares = CentenaExtenso(s.mid(6, 3));
  const QString unidades = CentenaExtenso(s.mid(9, 3));
  // The integer part and the cents as the amount is written: 1,9967 is written
  // 2,00, so it is DOIS REAIS (not DOIS REAL), and 0,9967 is UM REAL (not nothing).
  const double escrito = arredondaNasCasas(Valor, 2);
  const double inteiro = std::trunc(escrito);

  QString r = bilhoes;
  if (s.mid(0, 3) == QLatin1String("001")) r += QLatin1String(" BILHAO");
  else if (!bilhoes.isEmpty()) r += QLatin1String(" BILHOES");
  if (!milhoes.isEmpty()) {
    if (!r.isEmpty()) r += QLatin1String(", ");
    r += milhoes + (s.mid(3, 3) == QLatin1String("001") ? QLatin1String(" MILHAO") : QLatin1String(" MILHOES"));
  }
  if (!milhares.isEmpty()) {
    if (!r.isEmpty()) r += QLatin1String(", ");
    r += milhares + QLatin1String(" MIL");
  }
  if (!unidades.isEmpty()) {
    if (!r.isEmpty()) r += escrito == inteiro ? QLatin1String(" E ") : QLatin1String(", ");
    r += unidades;
  }
  if (s.mid(6, 6) == QLatin1String("000000")) r += QLatin1String(" DE ") + MoedaPlural;
  else r += QLatin1Char(' ') + (inteiro == 1 ? MoedaSingular : MoedaPlural);
  if (inteiro == 0) r.clear();

  const QString centavos = CentenaExtenso(QLatin1Char('0') + s.mid(13, 2));
  if (!centavos.isEmpty()) {
    if (!r.isEmpty()) r += QLatin1String(" E ");
    r += centavos + (centavos == QLatin1String("UM") ? QLatin1String(" CENTAVO") : QLatin1String(" CENTAVOS"));
  }
  return r;
}

// ---------------------------------------------------------------------------
// CPF and CNPJ check digits
// ---------------------------------------------------------------------------

namespace {

// The digits before the last two characters, skipping "/", "-" and "."; a
// character that is not a digit counts as 0.
QList<int> digitosDoCorpo(const QString& texto) {
  QList<int> d;
  const QString corpo = texto.left(qMax(0, int(texto.size()) - 2));
  for (const QChar c : corpo)
    if (c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char('.')) d << digito(c);
  return d;
}

int digitoModulo11(qint64 soma) {
  const qint64 r = soma % 11;
  return r < 2 ? 0 : int(11 - r);
}

// Whether the body has the number's own count of characters before the check
// digits, and is not one digit repeated with check digits that repeat it too
// (000.000.000-00, 11.111.111/1111-11): those pass the arithmetic and are no
// taxpayer's number.
bool corpoDoDocumento(const QString& texto, const QList<int>& d, int tamanho) {
  if (d.size() != tamanho) return false;
  QString numeros;
  for (const QChar c : texto)
    if (c.isDigit()) numeros += c;
  return numeros.size() != tamanho + 2 || numeros.count(numeros.at(0)) != numeros.size();
}

// Weight of the i-th digit (from 1) for each check digit.
template <typename Peso1, typename Peso2>
bool confereDigitos(const QString& texto, int tamanho, Peso1 peso1, Peso2 peso2) {
  const QList<int> d = digitosDoCorpo(texto);
  if (!corpoDoDocumento(texto, d, tamanho)) return false;
  qint64 s1 = 0, s2 = 0;
  for (int i = 1; i <= d.size(); ++i) {
    s1 += qint64(d[i - 1]) * peso1(i);
    s2 += qint64(d[i - 1]) * peso2(i);
  }
  const int dv1 = digitoModulo11(s1);
  const int dv2 = digitoModulo11(s2 + 2 * dv1);
  return QString::number(dv1) + QString::number(dv2) == texto.right(2);
}

}  // namespace

bool ValidaCpf(const QString& Texto) {
  return confereDigitos(
      Texto, 9, [](int i) { return 11 - i; }, [](int i) { return 12 - i; });
}

bool ValidaCnpj(const QString& Texto) {
  return confereDigitos(
      Texto, 12, [](int i) { return i <= 4 ? 6 - i : 14 - i; }, [](int i) { return i <= 5 ? 7 - i : 15 - i; });
}

// ---------------------------------------------------------------------------
// Checks of value fields
// ---------------------------------------------------------------------------

namespace {
[[noreturn]] void recusaCampo(const QString& texto, QWidget* campo) {
  MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, campo);
  Abort();
}
}  // namespace

void ValidaValorPadrao(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo) {
  double v = 0;
  if (TryStrToFloat(Texto, v, formatoPrograma())) return;
  recusaCampo(Apelido + QLatin1Char(' ') + Rotulo + QStringLiteral(" está Incorreto, ") +
                  QStringLiteral("o Valor Padrão deve ser do tipo [312875,34] sem pontos e ") +
                  QStringLiteral("virgula apenas nos centavos, por favor Verifique."),
              Campo);
}

void ValidaValorPositivo(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo) {
  qint64 v = 0;
  if (TryStrToInt64(Texto, v)) return;
  recusaCampo(Apelido + QLatin1Char(' ') + Rotulo + QStringLiteral(" está Incorreto, o Valor deve ser ") +
                  QStringLiteral("maior que zero, Verifique."),
              Campo);
}
