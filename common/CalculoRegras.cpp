#include "common/CalculoRegras.h"

#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvSysUtils.h"

namespace {

const QString Sinais = QStringLiteral("+=-*/%");

bool ehSinal(const QString& t) { return t.size() == 1 && Sinais.contains(t); }
bool ehDigito(const QString& t) { return t.size() == 1 && t.at(0).isDigit(); }

}  // namespace

QString TextoDivisaoPorZero(const QString& Apelido) {
  return Apelido + QStringLiteral(", não é possível dividir por zero !!!");
}

double TCalculoRegras::valorDisplay() const { return TextoParaDecimal(Display); }

TCalculoRegras::Efeito TCalculoRegras::TeclaDigitada(const QString& Apelido, QChar Tecla) {
  Efeito e;
  if (Tecla == QChar(27)) {
    e.Fecha = true;
    return e;
  }
  if (Tecla == QChar(13) || Tecla == QChar(10)) return this->Tecla(Apelido, QStringLiteral("="));
  if (Tecla == u'.' || Tecla == u',') return this->Tecla(Apelido, QStringLiteral(","));
  if (Tecla == QChar(8)) {
    Retrocede();
    return e;
  }
  const QString t(Tecla);
  if (ehDigito(t) || ehSinal(t)) return this->Tecla(Apelido, t);
  return e;
}

TCalculoRegras::Efeito TCalculoRegras::Tecla(const QString& Apelido, const QString& Tecla) {
  Efeito e;
  // A second comma in the number being typed is ignored, from the keyboard and
  // the calculator's key alike (1,2,5 is no number); the comma of a result or of
  // the number before a sign starts the next number (",5" is 0,5).
  if (Tecla == u"," && Display.contains(u',') && !NovoNumero) return e;
  if (ehSinal(Tecla)) {
    bool continua = true;
    if (Tecla == u"+") e = soma();
    else if (Tecla == u"/") e = divisao(Apelido);
    else if (Tecla == u"-") e = subtracao();
    else if (Tecla == u"*") e = produto();
    else if (Tecla == u"=") continua = total(Apelido, e);
    else continua = percentual(Apelido, e);
    // A refused key changes nothing; the percent's result ends the key with the
    // sign "=" shown.
    if (!e.Erro.isEmpty() || !continua) return e;
    if (Tecla == u"+" || Tecla == u"-" || Tecla == u"*" || Tecla == u"/") UltimaOperacao = Tecla;
    Operacao = Tecla;
  } else {
    if (Display == u"0" || NovoNumero) {
      Display.clear();
      NovoNumero = false;
    }
    Display += Tecla;
  }
  if (ehDigito(Tecla) || Tecla == u"," || ehSinal(Tecla)) {
    if (!ehSinal(Tecla)) UltimoValor = valorDisplay();
    UltimaTecla = Tecla;
  }
  return e;
}

TCalculoRegras::Efeito TCalculoRegras::soma() {
  if (UltimaTecla == u"+" || Operacao == u"=") return {};
  NovoNumero = true;
  Acumulador = valorDisplay() + Acumulador;
  Bobina << (Bobina.isEmpty() ? QStringLiteral("   ") : QStringLiteral(" + ")) + Display;
  Display = FloatToStr(Acumulador);
  return {};
}

TCalculoRegras::Efeito TCalculoRegras::subtracao() {
  if (UltimaTecla == u"-" || Operacao == u"=") return {};
  NovoNumero = true;
  // The numbers keep every decimal typed, as the other operations do: a quantity of
  // 5,557 less 1 is 4,557, never 4,55.
  if (Bobina.isEmpty()) {
    Acumulador = valorDisplay();
    Bobina << QStringLiteral("   ") + Display;
  } else {
    Bobina << QStringLiteral(" - ") + Display;
    Acumulador = Acumulador - valorDisplay();
  }
  Display = FloatToStr(Acumulador);
  return {};
}

TCalculoRegras::Efeito TCalculoRegras::produto() {
  if (UltimaTecla == u"*" || Operacao == u"=") return {};
  NovoNumero = true;
  if (Bobina.isEmpty()) {
    Acumulador = valorDisplay();
    Bobina << QStringLiteral("   ") + Display;
  } else {
    Acumulador = valorDisplay() * Acumulador;
    Bobina << QStringLiteral(" * ") + Display;
  }
  Display = FloatToStr(Acumulador);
  return {};
}

TCalculoRegras::Efeito TCalculoRegras::divisao(const QString& Apelido) {
  Efeito e;
  if (UltimaTecla == u"/" || Operacao == u"=") return e;
  if (Bobina.isEmpty()) {
    Acumulador = valorDisplay();
    Bobina << QStringLiteral("   ") + Display;
  } else {
    const double divisor = valorDisplay();
    if (divisor == 0) {
      e.Erro = TextoDivisaoPorZero(Apelido);
      return e;
    }
    Acumulador = Acumulador / divisor;
    Bobina << QStringLiteral(" / ") + Display;
  }
  NovoNumero = true;
  Display = FloatToStr(Acumulador);
  return e;
}

void TCalculoRegras::linhasTotal(double x) {
  NovoNumero = true;
  Bobina << QStringLiteral(" ") + Operacao + QStringLiteral(" ") + FloatToStr(x);
  Display = FloatToStrF(Acumulador, TFloatFormat::ffNumber, 10, 2);
  Bobina << QStringLiteral(" = ") + Display << QStringLiteral("   ");
}

bool TCalculoRegras::total(const QString& Apelido, Efeito& e) {
  if (UltimaTecla == u"=") return true;
  // The number shown with every decimal typed: 1 + 1,257 = is 2,257 (shown 2,26),
  // as 1 + 1,257 + is.
  const double x = valorDisplay();
  // Without an operation yet "=" takes the number as it is.
  if (Operacao == u"=" || Operacao == u"+" || Operacao.isEmpty()) {
    Acumulador += x;
  } else if (Operacao == u"-") {
    Acumulador -= UltimoValor;
  } else if (Operacao == u"*") {
    Acumulador *= UltimoValor;
  } else if (Operacao == u"/") {
    if (UltimoValor == 0) {
      e.Erro = TextoDivisaoPorZero(Apelido);
      return true;
    }
    Acumulador /= UltimoValor;
  }
  if (Operacao != u"%") {
    linhasTotal(x);
    return true;
  }
  // The percent: after "-" the base less the part, after "+" the base plus the
  // part; after "*", "/" or no operation the part itself.
  if (UltimaOperacao == u"-") Acumulador = BasePercentual - Acumulador;
  else if (UltimaOperacao == u"+") Acumulador = Acumulador + BasePercentual;
  BasePercentual = 0;
  linhasTotal(x);
  Operacao = QStringLiteral("=");
  UltimaOperacao.clear();
  return false;
}

bool TCalculoRegras::percentual(const QString& Apelido, Efeito& e) {
  BasePercentual = Acumulador;
  Operacao = QStringLiteral("%");
  Acumulador = Acumulador / 100 * UltimoValor;
  if (!total(Apelido, e)) return false;
  Operacao = QStringLiteral("=");
  return true;
}

// The number being typed is the one "=" works on: a sign changed or a digit
// taken back changes it too, so 10 - 4 +/- = is 14 and 10 * 45 <- = is 40 (a
// result shown, which the next digit replaces, leaves the last number typed).
void TCalculoRegras::numeroEditado() {
  if (!NovoNumero) UltimoValor = valorDisplay();
}

void TCalculoRegras::MaisMenos() {
  if (Display == u"0") return;
  const int menos = Display.indexOf(u'-');
  if (menos < 0) Display = QStringLiteral("-") + Display;
  else Display = Display.mid(menos + 1);
  numeroEditado();
}

void TCalculoRegras::Retrocede() {
  if (Display.size() <= 1) Display = QStringLiteral("0");
  else Display.chop(1);
  numeroEditado();
}

void TCalculoRegras::Limpa() {
  Display = QStringLiteral("0");
  Acumulador = 0;
  Bobina.clear();
  Operacao.clear();
}
