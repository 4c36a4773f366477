/*
 * Evaluates formula text by recursive descent. Control goes from expressao through termo, potencia
 * and fatorComSinal to fator, each level taking its operands from the next, tighter one, and all
 * of them share one reading position. Failures are recorded in erro_ and four flags, which make
 * the levels stop, and avalia turns them into one code at the end. Variables are pasted in as text
 * before the evaluation starts, by SubstituiVariaveis.
 */
#include "common/EditExpRegras.h"

#include <cmath>

#include "platform/KvSysUtils.h"

namespace kv::exp {

namespace {

// The largest magnitude the overflow tests allow; they run before the operation, so an oversized
// result is not computed.
constexpr double Limite = 1e37;
// Also what em returns past the end of the text. A carriage return inside the text ends the
// formula as well: "1+2\rX" gives 3.
constexpr QChar FimDaFormula = u'\r';

bool Digito(QChar c) { return c >= u'0' && c <= u'9'; }
bool Letra(QChar c) { return c >= u'A' && c <= u'Z'; }
bool AbreParentese(QChar c) { return c == u'(' || c == u'[' || c == u'{'; }
bool FechaParentese(QChar c) { return c == u')' || c == u']' || c == u'}'; }
bool Operador(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^'; }
// Lower-case letters are not in the set, so Avalia converts the text first. A decimal comma is
// refused: "1,5" fails with CaractereInvalido at position 2.
bool Permitido(QChar c) {
  return c == FimDaFormula || c == u' ' || c == u'!' || c == u'.' || Operador(c) || AbreParentese(c) ||
         FechaParentese(c) || Letra(c) || Digito(c);
}

// Overflow before an operation, with a the left value and b the right one.
bool EstouraSoma(double a, double b) { return (b > 0 && a > Limite - b) || (b <= 0 && a < -Limite - b); }
bool EstouraSubtracao(double a, double b) { return (b >= 0 && a < b - Limite) || (b < 0 && a > b + Limite); }
// When the left value is at most 1 in size the product cannot exceed the right one, so the test is
// skipped, which also avoids dividing by zero.
bool EstouraProduto(double a, double b) { return std::fabs(a) > 1 && std::fabs(b) > Limite / std::fabs(a); }
bool EstouraDivisao(double a, double b) {
  if (b == 0) return true;
  return std::fabs(a) > 1 && std::fabs(1 / b) > Limite / std::fabs(a);
}

// The function table, in the order the names are tried (a longer name stands
// before its prefix).
const char* const Funcoes[] = {"PI",   "ABS",  "SQRT", "SQR",  "LNG",  "LOG",  "EXP", "FACT",
                               "SINH", "COSH", "TANH", "SECH", "CSCH", "COTH", "SIN", "COS",
                               "TAN",  "SEC",  "CSC",  "COT",  "ASIN", "ACOS", "ATAN"};

// Serves a single evaluation: position and flags are not reset, so each formula needs its own
// object. Between calls ch_ holds the next character not yet consumed and pos_ its 1-based place,
// blanks included.
class Avaliador {
public:
  explicit Avaliador(const QString& formula) : f_(formula) {}

  double avalia(int& codigo, int& posicao) {
    proximo();
    double v = expressao();
    if (erro_ == 0 && ch_ != FimDaFormula) erro_ = CaractereInesperado;
    // Later lines overwrite earlier ones, so a division by zero is reported before a domain error,
    // then overflow, factorial and the syntax codes.
    if (fatorial_) erro_ = FatorialInvalido;
    if (estouro_) erro_ = Estouro;
    if (dominio_) erro_ = ForaDoDominio;
    if (divisao_) erro_ = DivisaoPorZero;
    // These errors are noticed after the operand was read, with the position one past it. In "1/0"
    // the reader stands at 4 and the reported position is 3.
    if (erro_ == NumeroInvalido || erro_ >= FatorialInvalido) --pos_;
    if (erro_ != 0) v = 0;
    else pos_ = 0;
    codigo = erro_;
    posicao = pos_;
    return v;
  }

private:
  bool ok() const { return erro_ == 0 && !fatorial_ && !estouro_ && !dominio_ && !divisao_; }

  QChar em(int p) const { return p >= 1 && p <= f_.size() ? f_.at(p - 1) : FimDaFormula; }

  // Reads the next character, skipping blanks; past the end the end mark.
  void proximo() {
    // Blanks are skipped everywhere, even between digits, so "1 000" is read as 1000.
    do {
      ++pos_;
      ch_ = em(pos_);
      if (!Permitido(ch_)) erro_ = CaractereInvalido;
    } while (ch_ == u' ');
  }

  // A character after an operand that starts another one is read as "*".
  void multiplicacaoImplicita() {
    if (ok() && (ch_ == u'.' || Digito(ch_) || AbreParentese(ch_) || Letra(ch_))) {
      ch_ = u'*';
      // The step back makes the next proximo read the same character again, now as the start of
      // the right operand. In "2(3)" the bracket first acts as "*" and is then read as a bracket,
      // giving 6.
      --pos_;
    }
  }

  // A leading sign applies to the whole first term, so "-2^2" is -4. Elsewhere the sign belongs to
  // the factor, so "3*-2^2" is 3 times 4, or 12.
  double expressao() {
    if (!ok()) return 0;
    bool negativo = false;
    if (ch_ == u'+') {
      proximo();
    } else if (ch_ == u'-') {
      proximo();
      negativo = true;
    }
    double v = termo();
    if (negativo) v = -v;
    while (ok() && (ch_ == u'+' || ch_ == u'-')) {
      const QChar op = ch_;
      proximo();
      const double b = termo();
      if (!ok()) return 0;
      if (op == u'+' ? EstouraSoma(v, b) : EstouraSubtracao(v, b)) {
        estouro_ = true;
        v = 0;
      } else {
        v = op == u'+' ? v + b : v - b;
      }
    }
    return ok() ? v : 0;
  }

  // Explicit and implicit products and divisions rank equally and go left to right: "6/2(3)" is 9.
  double termo() {
    if (!ok()) return 0;
    double v = potencia();
    multiplicacaoImplicita();
    while (ok() && (ch_ == u'*' || ch_ == u'/')) {
      const QChar op = ch_;
      proximo();
      const double b = potencia();
      if (!ok()) return 0;
      if (op == u'*') {
        if (EstouraProduto(v, b)) {
          estouro_ = true;
          v = 0;
        } else {
          v *= b;
        }
      } else if (b == 0) {
        // Zero is tested before EstouraDivisao, which would also return true for it and give the
        // overflow code instead.
        divisao_ = true;
        v = 0;
      } else if (EstouraDivisao(v, b)) {
        estouro_ = true;
        v = 0;
      } else {
        v /= b;
      }
      multiplicacaoImplicita();
    }
    return ok() ? v : 0;
  }

  // Left-associative: 2^3^2 is 64. Powers go through e^(exponent x ln base).
  double potencia() {
    if (!ok()) return 0;
    double base = fatorComSinal();
    while (ok() && ch_ == u'^') {
      proximo();
      const double e = fatorComSinal();
      if (!ok()) return 0;
      // A base of zero has no logarithm, so even 0^0 is refused. A negative base needs a whole
      // exponent.
      if (base == 0 || (base < 0 && e != std::trunc(e))) {
        dominio_ = true;
        return 0;
      }
      const long double l = std::log(static_cast<long double>(std::fabs(base)));
      // e^85 is about 8.2e36, just below Limite. The product is tested first, then the exponent
      // itself.
      if (EstouraProduto(e, static_cast<double>(l)) || l * e > 85) {
        estouro_ = true;
        return 0;
      }
      long double r = std::exp(l * e);
      // The logarithm was taken of the absolute value, so the sign is put back for odd exponents:
      // (-2)^3 is computed as 8 and becomes -8.
      if (base < 0 && std::fmod(std::trunc(std::fabs(e)), 2.0) == 1) r = -r;
      base = static_cast<double>(r);
    }
    return ok() ? base : 0;
  }

  // Takes one minus and no plus: "2*-3" is -6, while "2*+3" and "2*--3" end in
  // CaractereInesperado.
  double fatorComSinal() {
    if (!ok()) return 0;
    if (ch_ == u'-') {
      proximo();
      return -fator(false);
    }
    return fator(false);
  }

  double fatorial(double x) {
    if (x < 0 || x != std::trunc(x)) {
      fatorial_ = true;
      return 0;
    }
    if (x >= 33) {
      estouro_ = true;
      return 0;
    }
    // For 0 and 1 the loop does not run and the result is 1.
    double r = 1;
    for (int i = 2; i <= static_cast<int>(x); ++i) r *= i;
    return r;
  }

  // "!" after an operand; an argument being read for a function leaves it to the call.
  double fatorialSufixo(double v, bool argumento) {
    // Repeated marks apply in turn: "3!!" is the factorial of 6, 720. With argumento on, "SQR 3!"
    // squares first and gives the factorial of 9.
    while (!argumento && ok() && ch_ == u'!') {
      proximo();
      v = fatorial(v);
    }
    return v;
  }

  double numero() {
    QString texto;
    auto digitos = [&] {
      while (Digito(ch_)) {
        texto += ch_;
        proximo();
      }
    };
    digitos();
    if (ch_ == u'.') {
      texto += ch_;
      proximo();
      digitos();
    }
    if (ch_ == u'E') {
      // "E" followed by "X" starts EXP: the number ends before it.
      int p = pos_ + 1;
      while (em(p) == u' ') ++p;
      // "2E3" is 2000, while "2EXP(1)" is 2 times EXP(1). An "E" with no sign or digit after it,
      // as in "2E", is an invalid number.
      if (em(p) != u'X') {
        texto += ch_;
        proximo();
        if (ch_ == u'+' || ch_ == u'-' || Digito(ch_)) {
          texto += ch_;
          proximo();
          digitos();
        } else {
          erro_ = NumeroInvalido;
          return 0;
        }
      }
    }
    bool convertido = false;
    const double v = texto.toDouble(&convertido);
    if (!convertido || !std::isfinite(v)) {
      // An invalid character met while reading digits has already set its own code, which is kept.
      if (erro_ == 0) erro_ = NumeroInvalido;
      return 0;
    }
    return v;
  }

  // The index is the position in Funcoes, so the table and these cases must change together. PI
  // takes no argument. The others take a single factor: "SIN 2*3" is SIN(2) times 3, and a
  // negative argument needs brackets, as in "ABS(-5)".
  double funcao(int indice) {
    if (indice == 0) return 3.141592653589793;
    const double x = fator(true);
    if (!ok()) return 0;
    auto falhaDominio = [&] {
      dominio_ = true;
      return 0.0;
    };
    auto falhaEstouro = [&] {
      estouro_ = true;
      return 0.0;
    };
    auto falhaDivisao = [&] {
      divisao_ = true;
      return 0.0;
    };
    auto quociente = [&](double a, double b) {
      if (b == 0) return falhaDivisao();
      if (EstouraDivisao(a, b)) return falhaEstouro();
      return a / b;
    };
    switch (indice) {
      case 1:
        return std::fabs(x);
      case 2:
        return x < 0 ? falhaDominio() : std::sqrt(x);
      case 3:
        return std::fabs(x) >= 1e19 ? falhaEstouro() : x * x;
      case 4:
      case 5: {
        // A negative argument is a domain error, but zero is reported as overflow, as the
        // logarithm falls without limit there.
        if (x < 0) return falhaDominio();
        if (x == 0) return falhaEstouro();
        return indice == 4 ? std::log(x) : std::log(x) / std::log(10.0);
      }
      case 6:
        // Far below zero the result is so small that it is given as exactly 0; far above, it
        // overflows.
        if (std::fabs(x) >= 85) return x > 0 ? falhaEstouro() : 0.0;
        return std::exp(x);
      case 7:
        return fatorial(x);
      case 8:
      case 9:
      case 10:
      case 11:
      case 12:
      case 13: {
        if (std::fabs(x) > 85) return falhaEstouro();
        const double sh = (std::exp(x) - std::exp(-x)) / 2;
        const double chh = (std::exp(x) + std::exp(-x)) / 2;
        switch (indice) {
          case 8:
            return sh;
          case 9:
            return chh;
          case 10:
            // The quotients go through quociente, so CSCH and COTH of 0 report a division by zero.
            return quociente(sh, chh);
          case 11:
            return quociente(1, chh);
          case 12:
            return quociente(1, sh);
          default:
            return quociente(chh, sh);
        }
      }
      case 14:
        return std::sin(x);
      case 15:
        return std::cos(x);
      case 16:
        return std::cos(x) == 0 ? falhaDivisao() : std::sin(x) / std::cos(x);
      case 17:
        return std::cos(x) == 0 ? falhaDivisao() : 1 / std::cos(x);
      case 18:
        return std::sin(x) == 0 ? falhaDivisao() : 1 / std::sin(x);
      case 19:
        return std::sin(x) == 0 ? falhaDivisao() : std::cos(x) / std::sin(x);
      case 20:
        if (std::fabs(x) > 1) return falhaDominio();
        // At 1 and -1 the square root below is zero, so plus or minus half of pi is returned
        // directly.
        if (std::fabs(x) == 1) return x / std::fabs(x) * 3.141592653589793 / 2;
        return std::atan(x / std::sqrt(1 - x * x));
      case 21:
        if (std::fabs(x) > 1) return falhaDominio();
        if (x == 0) return 3.141592653589793 / 2;
        if (x == 1) return 0;
        if (x == -1) return 3.141592653589793;
        // For a negative x the arctangent is negative, and adding pi brings it into range: for
        // -0.5, -1.047 becomes 2.094.
        return std::atan(std::sqrt(1 - x * x) / x) + (x < 0 ? 3.141592653589793 : 0);
      default:
        return std::atan(x);
    }
  }

  double fator(bool argumento) {
    if (!ok()) return 0;
    if (Digito(ch_) || ch_ == u'.') return fatorialSufixo(numero(), argumento);
    if (AbreParentese(ch_)) {
      proximo();
      double v = expressao();
      // Any closing bracket ends any opening one, so "(2]" is 2. A syntax error inside the
      // brackets is replaced by ParentesesAberto, whereas the flags for overflow, domain,
      // factorial and division still win in avalia.
      if (erro_ == 0 && FechaParentese(ch_)) {
        proximo();
      } else {
        erro_ = ParentesesAberto;
        return 0;
      }
      v = fatorialSufixo(v, argumento);
      if (ch_ != FimDaFormula && ch_ != u'!' && !FechaParentese(ch_) && !Operador(ch_) && !AbreParentese(ch_))
        multiplicacaoImplicita();
      return ok() ? v : 0;
    }
    for (int i = 0; i < int(std::size(Funcoes)); ++i) {
      const QLatin1StringView nome(Funcoes[i]);
      if (f_.mid(pos_ - 1, nome.size()) == nome) {
        // Moves to the last letter of the name, so that proximo reads what follows it.
        pos_ += int(nome.size()) - 1;
        proximo();
        const double v = funcao(i);
        if (!ok()) return 0;
        if (!argumento && ch_ == u'!') return fatorialSufixo(v, false);
        return v;
      }
    }
    // A letter that starts no known name is an unknown function; anything else means a missing
    // operand, as in "2+".
    erro_ = Letra(ch_) ? FuncaoDesconhecida : CaractereInesperado;
    return 0;
  }

  const QString f_;
  int pos_ = 0;
  QChar ch_;
  int erro_ = 0;
  bool fatorial_ = false;
  bool estouro_ = false;
  bool dominio_ = false;
  bool divisao_ = false;
};

QString Maiusculas(const QString& s) {
  QString r = s;
  // Changes only a to z; accented letters stay as they are and are then refused as invalid
  // characters.
  for (QChar& c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

}  // namespace

double Avalia(const QString& Formula, int& CodigoErro, int& Posicao) {
  return Avaliador(Maiusculas(Formula)).avalia(CodigoErro, Posicao);
}

QString SubstituiVariaveis(const QString& Expressao, const QList<Variavel>& Valores) {
  QString r = Expressao;
  for (const Variavel& v : Valores) {
    // An empty name ends the list: the variables after it are not replaced.
    if (v.first.isEmpty()) break;
    // The expression must already be in upper case, as Calcula makes it. Values go in as bare
    // text: with QTD as "1+2", "2*[QTD]" becomes "2*1+2", which is 4. A value may hold the
    // bracketed name of a later variable, which is then replaced too.
    r.replace(u'[' + v.first.toUpper() + u']', v.second);
  }
  return r;
}

ResultadoExpressao Calcula(const QString& Texto, bool UsaVariaveis, const QList<Variavel>& Valores) {
  QString expressao = Texto.toUpper();
  if (UsaVariaveis) expressao = SubstituiVariaveis(expressao, Valores);
  ResultadoExpressao r;
  int posicao = 0;
  r.Valor = Avalia(expressao, r.CodigoErro, posicao);
  if (r.CodigoErro != 0) r.Valor = 0;
  return r;
}

QString TextoErroExpressao(int CodigoErro) {
  switch (CodigoErro) {
    case SemErro:
      return {};
    case CaractereInvalido:
      return QStringLiteral("caractere inválido na fórmula");
    case CaractereInesperado:
      return QStringLiteral("falta um valor ou sobra texto na fórmula");
    case ParentesesAberto:
      return QStringLiteral("parêntese não fechado");
    case NumeroInvalido:
      return QStringLiteral("número inválido");
    case FuncaoDesconhecida:
      return QStringLiteral("função desconhecida");
    case FatorialInvalido:
      return QStringLiteral("fatorial de número negativo ou fracionário");
    case Estouro:
      return QStringLiteral("resultado grande demais");
    case ForaDoDominio:
      return QStringLiteral("operação fora do domínio");
    case DivisaoPorZero:
      return QStringLiteral("divisão por zero");
  }
  return QStringLiteral("fórmula inválida");
}

QString TextoResultado(double Valor, const QString& Mascara) { return FormatFloat(Mascara, Valor); }

}  // namespace kv::exp
