#include "common/core/UntFuncoesGenericas_Numero.h"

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

QString formatoN(double v, int precisao, int decimais) {
  return FloatToStrF(v, TFloatFormat::ffNumber, precisao, decimais, formatoPrograma());
}

double arredondaN(double v, int precisao, int decimais) { return TextoParaDecimal(formatoN(v, precisao, decimais)); }

QString formatoG(double v) { return FloatToStr(v, formatoPrograma()); }

// The value as the general format writes it (15 significant digits), read back.
double releGeral(double v) { return TextoParaDecimal(formatoG(v)); }

void exigeDivisor(double divisor) {
  if (divisor == 0) throw EKvErro(QStringLiteral("Divisão por zero !!!"));
}

// The text cut `casas` characters after its first comma (whole without a comma).
QString cortaDepoisDaVirgula(const QString& s, int casas) {
  const int virgula = s.indexOf(QLatin1Char(','));
  return virgula < 0 ? s : s.left(qMax(0, virgula + 1 + casas));
}

}  // namespace

// ---------------------------------------------------------------------------
// Rounding and truncation
// ---------------------------------------------------------------------------

double ArredondaValor(double Valor, int Casas) {
  if (Casas < 2 || Casas > 4) return 0;
  double x = Valor + std::pow(10.0, -(Casas + 2));
  if (formatoN(x, 10, Casas + 1).endsWith(QLatin1Char('5'))) x += std::pow(10.0, -(Casas + 1));
  return arredondaN(x, 10, Casas);
}

double ArredondaDuasCasas(double Valor) { return arredondaN(Valor, 10, 2); }

double ArredondaQuatroCasas(double Valor) { return arredondaN(Valor, 12, 4); }

double ArredondaDecimais(double Valor, int Casas) { return arredondaN(Valor, 10, Casas); }

double ArredondaCasas(double Valor, int Casas) {
  QString s = FormatFloat(QStringLiteral("#,##0.00"), Valor, formatoPrograma());
  s.remove(QLatin1Char('.'));
  return TextoParaDecimal(cortaDepoisDaVirgula(s, Casas));
}

double TruncaCasas(double Valor, int Casas) {
  QString s = cortaDepoisDaVirgula(formatoN(Valor, 12, 7), Casas);
  s.remove(QLatin1Char('.'));
  return TextoParaDecimal(s);
}

double TruncaDuasCasas(double Valor) {
  if ((Valor > 0 && Valor < 0.001) || (Valor < 0 && Valor > -0.001)) return 0;
  const QString s = formatoG(Valor);
  if (s.contains(QLatin1Char('E')) || s.contains(QLatin1Char('N'))) return 0;
  return TextoParaDecimal(cortaDepoisDaVirgula(s, 2));
}

double DivisaoArredondadaCima(double Dividendo, double Divisor) {
  exigeDivisor(Divisor);
  const double q = Dividendo / Divisor;
  QString s = formatoG(q);
  if (s.contains(QLatin1Char('E'))) {
    // Beyond 15 integer digits a double holds no fraction; below 0.0001 the
    // fraction is read from the fixed form.
    if (std::fabs(q) >= 1) return q;
    s = FloatToStrF(q, TFloatFormat::ffFixed, 18, 18, formatoPrograma());
  }
  int separador = s.indexOf(QLatin1Char(','));
  if (separador < 0) separador = s.indexOf(QLatin1Char('.'));
  if (separador < 0) return q;
  const QString inteiro = TiraEspacos(s.left(separador));
  const QString fracao = TiraEspacos(s.mid(separador + 1, 5));
  if (TextoParaInteiro(fracao) > 0) return double(TextoParaInteiro(inteiro) + 1);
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
    if (formatoN(v(), 10, 2) != formatoN(t, 10, 2)) anda(-1, [&] { return t < v(); });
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

int digito(QChar c) { return int(TextoParaInteiro(QString(c))); }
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
  const double inteiro = std::trunc(Valor);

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
    if (!r.isEmpty()) r += Valor == inteiro ? QLatin1String(" E ") : QLatin1String(", ");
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

void ValidaValorPadrao(const QString& Texto, const QString& Rotulo, QWidget* Campo) {
  double v = 0;
  if (TryStrToFloat(Texto, v, formatoPrograma())) return;
  recusaCampo(ApelidoLogado + QLatin1Char(' ') + Rotulo + QStringLiteral(" está Incorreto, ") +
                  QStringLiteral("o Valor Padrão deve ser do tipo [312875,34] sem pontos e ") +
                  QStringLiteral("virgula apenas nos centavos, por favor Verifique."),
              Campo);
}

void ValidaValorPositivo(const QString& Texto, const QString& Rotulo, QWidget* Campo) {
  qint64 v = 0;
  if (TryStrToInt64(Texto, v)) return;
  recusaCampo(ApelidoLogado + QLatin1Char(' ') + Rotulo + QStringLiteral(" está Incorreto, o Valor deve ser ") +
                  QStringLiteral("maior que zero, Verifique."),
              Campo);
}
