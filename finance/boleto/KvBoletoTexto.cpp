/*
 * Shapes text, dates and amounts to fixed widths, reads them back and computes check digits. The
 * free functions keep no state and build on one another: FormataData pads through InteiroComZeros,
 * LeDigitos narrows LeInteiro, and half-to-even rounding goes through divideMeioPar on 128-bit
 * integers, so amounts stay out of floating point. TKvCalcDigito does hold state: weights and
 * Formula are set first, Calcular runs, and the getters then give that run's results.
 */
#include "finance/boleto/KvBoletoTexto.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/KvSysUtils.h"
#include "platform/KvWindows1252.h"

namespace kvboleto {

QString PreencheEsquerda(const QString& Texto, int Tamanho, QChar Caractere) {
  if (Tamanho <= 0) return QString();
  if (Texto.size() >= Tamanho) return Texto.left(Tamanho);
  return QString(Tamanho - Texto.size(), Caractere) + Texto;
}

QString PreencheDireita(const QString& Texto, int Tamanho, QChar Caractere) {
  if (Tamanho <= 0) return QString();
  if (Texto.size() >= Tamanho) return Texto.left(Tamanho);
  return Texto + QString(Tamanho - Texto.size(), Caractere);
}

QString InteiroComZeros(qint64 Numero, int Tamanho) { return PreencheEsquerda(QString::number(Numero), Tamanho); }

QString SoDigitos(const QString& Texto) {
  QString r;
  r.reserve(Texto.size());
  for (QChar c : Texto)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

bool SoTemDigitos(const QString& Texto) {
  if (Texto.isEmpty()) return false;
  for (QChar c : Texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString Espacos(int Quantidade) { return QString(qMax(0, Quantidade), QLatin1Char(' ')); }

QString SemAcentos(const QString& Texto) {
  // Plain letters of U+00C0..U+00FF, in order.
  static const char16_t planas[] = u"AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"
                                   u"aaaaaaaceeeeiiiionooooo/0uuuuyby";
  QString r;
  r.reserve(Texto.size());
  bool alto = false;  // the character before was the high half of a pair
  for (QChar c : Texto) {
    const char16_t u = c.unicode();
    // Stores whether this character is a high half and takes the answer for the one before. A
    // surrogate pair thus gives one blank, from its high half, while a low half standing alone
    // still gives its own.
    const bool eraAlto = std::exchange(alto, QChar::isHighSurrogate(u));
    if ((u >= 0x20 && u < 0x7F) || u == 8 || u == 10 || u == 13)
      r += c;
    else if (u >= 0xC0 && u <= 0xFF)
      r += QChar(planas[u - 0xC0]);
    else if (QChar::isLowSurrogate(u) && eraAlto) {
      // the pair's high half already became one blank
    }
    else
      r += QLatin1Char(' ');
  }
  return r;
}

QString MaiusculasAZ(const QString& Texto) {
  QString r = Texto;
  for (QChar& c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

QString MaiusculasDoArquivo(const QString& Texto) {
  QString r = Texto;
  for (QChar& c : r) {
    // Capitalised as a string because a capital can take more than one character: "ß" becomes
    // "SS", fails the size test and stays.
    const QString m = QString(c).toUpper();
    if (m.size() == 1 && ByteWindows1252(m.at(0).unicode()) >= 0) c = m.at(0);
  }
  return r;
}

QString SemZerosEsquerda(const QString& Texto) {
  // Stops before the last character, so "000" gives "0"; an empty text stays empty.
  qsizetype i = 0;
  while (i + 1 < Texto.size() && Texto.at(i) == u'0') ++i;
  return Texto.mid(i);
}

QString SemQuebraFinal(const QString& Texto) {
  // The pair is tested first so that it goes as one break; "a\n\n" loses only its last one.
  if (Texto.endsWith(QLatin1String("\r\n"))) return Texto.left(Texto.size() - 2);
  if (Texto.endsWith(u'\n') || Texto.endsWith(u'\r')) return Texto.left(Texto.size() - 1);
  return Texto;
}

bool LeInteiro(const QString& Texto, qint64& Valor) {
  const QString t = Texto.trimmed();
  if (t.isEmpty()) return false;
  qsizetype i = 0;
  bool negativo = false;
  if (t.at(0) == u'-' || t.at(0) == u'+') {
    negativo = t.at(0) == u'-';
    i = 1;
  }
  if (i >= t.size()) return false;
  qint64 v = 0;
  for (; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c < u'0' || c > u'9') return false;
    // Checked before multiplying, so v * 10 + 9 cannot overflow; the price is that the top eight
    // values of the 64-bit range are refused too. Valor is untouched on every false return.
    if (v > (std::numeric_limits<qint64>::max() - 9) / 10) return false;
    v = v * 10 + (c.unicode() - u'0');
  }
  Valor = negativo ? -v : v;
  return true;
}

bool LeDigitos(const QString& Texto, qint64& Valor) {
  return SoTemDigitos(Texto.trimmed()) && LeInteiro(Texto, Valor);
}

TDateTime DataDeTexto(const QString& Texto, const QString& Formato, TDateTime Padrao, int AnoAtual) {
  const QString t = Texto.trimmed();
  if (t.isEmpty() || t == u"0") return Padrao;
  const QString d = SoDigitos(t);
  // Turning the layout letters into digits lets SoDigitos count them: "DD/MM/YY" gives six, which
  // less four for day and month leaves a two-digit year.
  const QString f = SoDigitos(QString(Formato).replace(QLatin1Char('D'), QLatin1Char('1')).replace(QLatin1Char('M'), QLatin1Char('1')).replace(QLatin1Char('Y'), QLatin1Char('1')));
  // Only the two layouts of the bank files: day, month and a year of 2 or 4 digits.
  const int tamanhoAno = f.size() - 4;
  if ((tamanhoAno != 2 && tamanhoAno != 4) || d.size() != f.size() || t.size() != Formato.size()) return Padrao;
  for (int i = 0; i < t.size(); ++i) {
    const bool digito = Formato.at(i) == u'D' || Formato.at(i) == u'M' || Formato.at(i) == u'Y';
    // Digits must stand where the layout has letters. A separator may be any non-digit, so
    // "01.02.2025" also fits "DD/MM/YYYY".
    if (digito != (t.at(i) >= u'0' && t.at(i) <= u'9')) return Padrao;
  }
  const int dia = d.left(2).toInt();
  const int mes = d.mid(2, 2).toInt();
  int ano = d.mid(4).toInt();
  if (tamanhoAno == 2) {
    const int inicio = AnoAtual - 50;
    // Adds the century of the window's first year. With AnoAtual 2025 the window starts in 1975:
    // 75 gives 1975, while 74 gives 1974, too early, and moves to 2074.
    ano += inicio - (inicio % 100 + 100) % 100;
    if (ano < inicio) ano += 100;
  }
  TDateTime r = 0;
  return TryEncodeDate(ano, mes, dia, r) ? r : Padrao;
}

QString FormataData(TDateTime Data, const QString& Mascara) {
  if (Data == 0) return QString(Mascara.size(), QLatin1Char('0'));
  int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, ms = 0;
  DecodeDate(Data, ano, mes, dia);
  DecodeTime(Data, hora, minuto, segundo, ms);
  QString r;
  r.reserve(Mascara.size());
  for (qsizetype i = 0; i < Mascara.size();) {
    const QChar c = Mascara.at(i).toLower();
    // A run of one letter is one field and its length is the width. A two-letter year needs the %
    // 100 below, since InteiroComZeros keeps the first digits and would make 2025 "20".
    qsizetype n = 1;
    while (i + n < Mascara.size() && Mascara.at(i + n).toLower() == c) ++n;
    int valor = -1;
    if (c == u'd') valor = dia;
    else if (c == u'm') valor = mes;
    else if (c == u'y') valor = n == 2 ? ano % 100 : ano;
    else if (c == u'h') valor = hora;
    else if (c == u'n') valor = minuto;
    else if (c == u's') valor = segundo;
    r += valor < 0 ? Mascara.mid(i, n) : InteiroComZeros(valor, int(n));
    i += n;
  }
  return r;
}

int AnoDe(TDateTime Data) {
  int ano = 0, mes = 0, dia = 0;
  DecodeDate(Data, ano, mes, dia);
  return ano;
}

// ---- Money ----

namespace {
// n / d rounded half to even (d > 0).
__int128 divideMeioPar(__int128 n, __int128 d) {
  // Division truncates towards zero, so a negative remainder is moved into 0..d-1 and q lowered to
  // the floor. For -15 / 10, q goes from -1 to -2 and r from -5 to 5: a tie, and the even -2
  // stays.
  __int128 q = n / d;
  __int128 r = n % d;
  if (r < 0) {
    r += d;
    --q;
  }
  if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
  return q;
}
}  // namespace

qint64 Centavos(Currency Valor) { return static_cast<qint64>(divideMeioPar(Valor.bruto(), 100)); }

Currency ArredondaABNT(Currency Valor) { return Currency::deBruto(Centavos(Valor) * 100); }

qint64 CentavosDoPercentual(Currency Valor, double Percentual) {
  // The rate becomes an integer before it meets the amount. For 80,00 at 2.5 percent, 800000 x
  // 25000 / 10^8 gives 200 cents.
  const __int128 taxa = std::llround(Percentual * 10000.0);  // percent with four decimals
  // value (x 10^4) x rate (x 10^4) / 100 percent = cents x 10^8
  return static_cast<qint64>(divideMeioPar(__int128(Valor.bruto()) * taxa, __int128(100000000)));
}

qint64 PercentualDoValor(Currency Parte, Currency Todo, qint64 Escala, TArredondaPercentual Modo) {
  const __int128 d = Todo.bruto();
  if (d <= 0) return 0;
  // Both raw values share one scale, which cancels out: 5,60 of 80,00 at Escala 1 is 56000 x 100 /
  // 800000 = 7.
  const __int128 n = __int128(Parte.bruto()) * 100 * Escala;
  return static_cast<qint64>(Modo == TArredondaPercentual::Trunca ? n / d : divideMeioPar(n, d));
}

// ---- Days ----

bool DiaUtil(TDateTime Data) {
  // Day 1 is Sunday and 7 Saturday. Only the weekday counts, so a holiday from Monday to Friday is
  // a working day here.
  const int d = DayOfWeek(Data);
  return d != 1 && d != 7;
}

TDateTime ProximoDiaUtil(TDateTime Data) {
  while (!DiaUtil(Data)) Data += 1;
  return Data;
}

int DiasEntre(TDateTime De, TDateTime Ate) {
  return static_cast<int>(std::abs(std::floor(Ate) - std::floor(De)));
}

int DiasUteisEntre(TDateTime De, TDateTime Ate) {
  int n = 0;
  // Time of day is dropped on both sides and the count starts the day after De: Friday to the next
  // Monday gives 1.
  for (TDateTime d = std::floor(De) + 1; d <= std::floor(Ate); d += 1)
    if (DiaUtil(d)) ++n;
  return n;
}

TDateTime SomaDiasUteis(TDateTime De, int Dias) {
  TDateTime d = De;
  // Stepping a day first makes Friday plus 1 land on Monday. With Dias at 0 or below, De comes
  // back unchanged, even on a weekend.
  for (int i = 0; i < Dias; ++i) d = ProximoDiaUtil(d + 1);
  return d;
}

// ---- Check digits ----

void TKvCalcDigito::Limpar() {
  // The results of the last Calcular stay until the next one.
  PesoInicial = 2;
  PesoFinal = 9;
  PesoAtual = 0;
  Formula = 0;
}

void TKvCalcDigito::Modulo10() {
  PesoInicial = 2;
  // A last weight below the first makes Calcular step downwards, so the weights alternate 2, 1, 2,
  // 1.
  PesoFinal = 1;
  PesoAtual = 0;
  Formula = 2;
}

void TKvCalcDigito::Calcular() {
  const bool sobe = PesoFinal >= PesoInicial;
  const int menor = sobe ? PesoInicial : PesoFinal;
  const int maior = sobe ? PesoFinal : PesoInicial;
  int peso = PesoAtual >= menor && PesoAtual <= maior ? PesoAtual : PesoInicial;
  long long soma = 0;
  for (qsizetype i = Documento.size() - 1; i >= 0; --i) {
    const QChar c = Documento.at(i);
    // A non-digit adds nothing but still uses up a weight, so separators shift the weights of the
    // digits to their left.
    const int digito = c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
    int produto = digito * peso;
    if (Formula == 2 && produto > 9) produto = produto / 10 + produto % 10;
    soma += produto;
    peso += sobe ? 1 : -1;
    if (sobe ? peso > PesoFinal : peso < PesoFinal) peso = PesoInicial;
  }
  soma_ = static_cast<int>(soma);
  if (Formula == 2) {
    resto_ = static_cast<int>(soma % 10);
    // Modulo 10 on "79": 9 x 2 = 18 counts as 9, 7 x 1 = 7, sum 16, remainder 6, digit 4.
    digito_ = 10 - resto_;
    if (digito_ > 9) digito_ = 0;
  } else {
    resto_ = static_cast<int>(soma % 11);
    // With weights 2 to 9, "261533" sums to 90, remainder 2, digit 9. Remainders 0 and 1 would
    // give 11 and 10, which don't fit one digit, and become 0.
    digito_ = 11 - resto_;
    if (Formula == 0 ? resto_ <= 1 : digito_ > 9) digito_ = 0;
  }
}

}  // namespace kvboleto
