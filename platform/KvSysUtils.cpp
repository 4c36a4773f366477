/*
 * Converts dates, times and numbers to and from text, with a moment held as a double: whole days
 * from 30/12/1899 and the time of day as the fraction. Dates are split by campos and built by
 * TryEncodeDate, which accept years 1 to 9999. Texts are read by a cursor that the helpers move
 * forward, and the TryStrTo functions write their result on success only. Numbers are first turned
 * into decimal digits, then rounded and laid out by a format or a mask. Overloads without settings
 * use the object shared through FormatSettings().
 */
#include "platform/KvSysUtils.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

// ---------------------------------------------------------------------------
// Format settings
// ---------------------------------------------------------------------------

TFormatSettings::TFormatSettings()
    : ShortMonthNames{QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
                      QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
                      QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")},
      LongMonthNames{QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
                     QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
                     QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
                     QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")},
      ShortDayNames{QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"),
                    QStringLiteral("qui"), QStringLiteral("sex"), QStringLiteral("sáb")},
      LongDayNames{QStringLiteral("domingo"),      QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"),
                   QStringLiteral("quarta-feira"), QStringLiteral("quinta-feira"),  QStringLiteral("sexta-feira"),
                   QStringLiteral("sábado")} {}

// One object for the whole program, handed out by reference: a change made here affects each later
// call that passes no settings of its own. Access has no lock.
TFormatSettings& FormatSettings() {
  static TFormatSettings f;
  return f;
}

// ---------------------------------------------------------------------------
// Dates and times
// ---------------------------------------------------------------------------

namespace {

constexpr qint64 MsPorDia = 86400000;
// Day number of 30/12/1899 counted from 01/01/1970.
constexpr qint64 DiaZero = -25569;
// These two limits count from 30/12/1899, like a TDateTime, and not from 1970 like the constant
// above.
constexpr qint64 PrimeiroDia = -693593;  // 01/01/0001
constexpr qint64 UltimoDia = 2958465;    // 31/12/9999

// Days since 01/01/1970 of a proleptic Gregorian date, and back.
qint64 diasDaData(int a, int m, int d) {
  // Years are counted from March, so the leap day comes last and the month offsets are the same in
  // each year. January and February belong to the year before: 01/01/1970 is worked out as year
  // 1969, which is era 4, year 369 of the era, day 306 of that year.
  a -= m <= 2;
  // C++ division truncates towards zero; taking 399 away first makes negative years round down to
  // the right era.
  const qint64 era = (a >= 0 ? a : a - 399) / 400;
  const qint64 aDaEra = a - era * 400;
  const qint64 dDoAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const qint64 dDaEra = aDaEra * 365 + aDaEra / 4 - aDaEra / 100 + dDoAno;
  // An era is 400 years, or 146097 days, and 719468 moves the origin to 01/01/1970. For that date
  // the sum is 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + dDaEra - 719468;
}

void dataDosDias(qint64 z, int& a, int& m, int& d) {
  z += 719468;
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const qint64 dDaEra = z - era * 146097;
  // Takes out the leap days gathered so far in the era so that dividing by 365 gives the year. The
  // last day, 146096, becomes 145999 and still falls in year 399.
  const qint64 aDaEra = (dDaEra - dDaEra / 1460 + dDaEra / 36524 - dDaEra / 146096) / 365;
  const qint64 dDoAno = dDaEra - (365 * aDaEra + aDaEra / 4 - aDaEra / 100);
  // Inverts the month formula of diasDaData, with 0 for March: day 306 gives (5 * 306 + 2) / 153 =
  // 10, which is January.
  const qint64 mp = (5 * dDoAno + 2) / 153;
  d = int(dDoAno - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  a = int(aDaEra + era * 400 + (m <= 2));
}

// A value split as the class library does: rounded to the millisecond, the whole
// days truncated towards zero, the time of day as a positive count.
struct Partes {
  qint64 dias = 0;  // since 30/12/1899
  qint64 ms = 0;    // of the day
};

bool separa(TDateTime v, Partes& p) {
  // The range test comes before the multiplication, so the rounded count fits in 64 bits. It is
  // one day wider than the limits because a fraction may lie beyond them; the last line applies
  // the exact limits.
  if (!std::isfinite(v) || v < double(PrimeiroDia - 1) || v > double(UltimoDia + 1)) return false;
  // Rounding before splitting lets a time within half a millisecond of midnight carry into the
  // day, instead of giving an hour of 24.
  const qint64 total = std::llround(v * double(MsPorDia));
  p.dias = total / MsPorDia;
  // The fraction counts forward from midnight on negative days too: -1.25 is day -1, 29/12/1899,
  // at 06:00, not 18:00.
  p.ms = (total < 0 ? -total : total) % MsPorDia;
  return p.dias >= PrimeiroDia && p.dias <= UltimoDia;
}

struct Campos {
  int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, ms = 0, diaSemana = 0;
};

// Fills c and returns true, or returns false with c as it was, which in the callers below means
// all zeros.
bool campos(TDateTime v, Campos& c) {
  Partes p;
  if (!separa(v, p)) return false;
  dataDosDias(p.dias + DiaZero, c.ano, c.mes, c.dia);
  c.hora = int(p.ms / 3600000);
  c.minuto = int(p.ms / 60000 % 60);
  c.segundo = int(p.ms / 1000 % 60);
  c.ms = int(p.ms % 1000);
  // Gives 1 for Sunday to 7 for Saturday. Day 0, a Saturday, gives (0 + 7 + 6) % 7 + 1 = 7; adding
  // 7 keeps the remainder of a negative day from going below zero.
  c.diaSemana = int(((p.dias % 7) + 7 + 6) % 7) + 1;
  return true;
}

}  // namespace

bool IsLeapYear(int Ano) { return Ano % 4 == 0 && (Ano % 100 != 0 || Ano % 400 == 0); }

// Returns 0 for a month outside 1 to 12, so a caller that compares a day against it refuses the
// date.
int DaysInAMonth(int Ano, int Mes) {
  static constexpr int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Mes < 1 || Mes > 12) return 0;
  return dias[Mes - 1] + (Mes == 2 && IsLeapYear(Ano) ? 1 : 0);
}

// Leaves Data untouched on failure. 30/12/1899 gives 0 and 01/01/1900 gives 2.
bool TryEncodeDate(int Ano, int Mes, int Dia, TDateTime& Data) {
  if (Ano < 1 || Ano > 9999 || Mes < 1 || Mes > 12 || Dia < 1 || Dia > DaysInAMonth(Ano, Mes)) return false;
  Data = double(diasDaData(Ano, Mes, Dia) - DiaZero);
  return true;
}

TDateTime EncodeDate(int Ano, int Mes, int Dia) {
  TDateTime d = 0;
  if (!TryEncodeDate(Ano, Mes, Dia, d))
    throw EConvertError(QStringLiteral("Data inválida: %1/%2/%3").arg(Dia).arg(Mes).arg(Ano));
  return d;
}

// A moment out of range raises nothing: year, month and day all come back as 0.
void DecodeDate(TDateTime Momento, int& Ano, int& Mes, int& Dia) {
  Campos c;
  campos(Momento, c);
  Ano = c.ano;
  Mes = c.mes;
  Dia = c.dia;
}

// Gives a fraction of a day, from 0 up to but not including 1: 12:00 is 43200000 / 86400000 = 0.5.
// Neither 24:00 nor a second of 60 is accepted.
bool TryEncodeTime(int Hora, int Minuto, int Segundo, int Milissegundo, TDateTime& Tempo) {
  if (Hora < 0 || Hora > 23 || Minuto < 0 || Minuto > 59 || Segundo < 0 || Segundo > 59 || Milissegundo < 0 ||
      Milissegundo > 999)
    return false;
  Tempo = double(qint64(Hora) * 3600000 + Minuto * 60000 + Segundo * 1000 + Milissegundo) / double(MsPorDia);
  return true;
}

TDateTime EncodeTime(int Hora, int Minuto, int Segundo, int Milissegundo) {
  TDateTime t = 0;
  if (!TryEncodeTime(Hora, Minuto, Segundo, Milissegundo, t))
    throw EConvertError(QStringLiteral("Hora inválida: %1:%2:%3").arg(Hora).arg(Minuto).arg(Segundo));
  return t;
}

void DecodeTime(TDateTime Momento, int& Hora, int& Minuto, int& Segundo, int& Milissegundo) {
  Campos c;
  campos(Momento, c);
  Hora = c.hora;
  Minuto = c.minuto;
  Segundo = c.segundo;
  Milissegundo = c.ms;
}

// Returns 1 for Sunday to 7 for Saturday, and 0 for a moment out of range.
int DayOfWeek(TDateTime Momento) {
  Campos c;
  campos(Momento, c);
  return c.diaSemana;
}

TDateTime IncMonth(TDateTime Momento, int NumeroMeses) {
  Campos c;
  if (!campos(Momento, c)) return Momento;
  // Counts months from year 0 so that one addition handles carries and negative steps. 31/01/2023
  // plus 1 is 2023 * 12 + 0 + 1 = 24277, that is year 2023, month 2.
  qint64 total = qint64(c.ano) * 12 + (c.mes - 1) + NumeroMeses;
  const int ano = int(total / 12);
  const int mes = int(total % 12) + 1;
  // The day is cut to the length of the target month, so 31/01/2023 plus one month is 28/02/2023.
  // Going back one month from there gives 28/01/2023.
  const int dia = std::min(c.dia, DaysInAMonth(ano, mes));
  TDateTime d = 0;
  // A result outside years 1 to 9999 returns the moment unchanged.
  if (!TryEncodeDate(ano, mes, dia, d)) return Momento;
  Partes p;
  separa(Momento, p);
  const double fracao = double(p.ms) / double(MsPorDia);
  // The time of day moves away from zero on both sides, matching separa: day -1 at 06:00 is -1.25.
  return d >= 0 ? d + fracao : d - fracao;
}

// An invalid date, or one outside years 1 to 9999, gives 0, the same value as 30/12/1899.
TDateTime QDateToDate(const QDate& Data) {
  if (!Data.isValid()) return 0;
  TDateTime d = 0;
  TryEncodeDate(Data.year(), Data.month(), Data.day(), d);
  return d;
}

TDateTime QDateTimeToDateTime(const QDateTime& Momento) {
  if (!Momento.isValid()) return 0;
  const TDateTime d = QDateToDate(Momento.date());
  const double fracao = double(Momento.time().msecsSinceStartOfDay()) / double(MsPorDia);
  // Same sign rule as in IncMonth: before day 0 the time is subtracted.
  return d >= 0 ? d + fracao : d - fracao;
}

QDate DateToQDate(TDateTime Momento) {
  Campos c;
  if (!campos(Momento, c)) return QDate();
  return QDate(c.ano, c.mes, c.dia);
}

QDateTime DateTimeToQDateTime(TDateTime Momento) {
  Campos c;
  if (!campos(Momento, c)) return QDateTime();
  return QDateTime(QDate(c.ano, c.mes, c.dia), QTime(c.hora, c.minuto, c.segundo, c.ms));
}

TDateTime Now() { return QDateTimeToDateTime(QDateTime::currentDateTime()); }

TDateTime Date() { return QDateToDate(QDate::currentDate()); }

// ---------------------------------------------------------------------------
// FormatDateTime
// ---------------------------------------------------------------------------

namespace {

QString doisDigitos(int n) {
  if (n >= 0 && n < 100) {
    const QChar d[2] = {QLatin1Char(char('0' + n / 10)), QLatin1Char(char('0' + n % 10))};
    return QString(d, 2);
  }
  return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// True when the mask holds an AM/PM marker at or after position i.
bool temAmPm(const QString& m, int i) {
  const QStringView v(m);
  for (; i < m.size(); ++i) {
    const QChar c = m[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      // Quoted text is skipped, so an "a/p" inside it does not switch the hours to 12. An unclosed
      // quote makes the rest of the mask literal, so no marker can follow.
      const int f = m.indexOf(c, i + 1);
      if (f < 0) return false;
      i = f;
    } else if ((c == QLatin1Char('a') || c == QLatin1Char('A')) &&
               (v.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0 ||
                v.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0 ||
                v.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0)) {
      return true;
    }
  }
  return false;
}

bool letraDeMascara(QChar l) {
  switch (l.unicode()) {
    case 'c': case 'd': case 'm': case 'y': case 'h': case 'n': case 's': case 'z': case 't':
      return true;
    default:
      return false;
  }
}

// Walks the mask once and appends to saida. Quoted text, separators, AM/PM markers and other
// characters are handled first; what remains is a run of one mask letter, whose length picks the
// form. Letters that stand for a whole format call this again with that format. c must come from a
// successful campos, since month and weekday index the name tables.
void formataMomento(QString& saida, const QString& m, const Campos& c, const TFormatSettings& f, int profundidade) {
  if (profundidade > 2) return;  // a format naming itself
  bool depoisDaHora = false;
  int i = 0;
  while (i < m.size()) {
    const QChar ch = m[i];
    const QChar l = ch.toLower();
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
      int f2 = m.indexOf(ch, i + 1);
      // An unclosed quote takes the rest of the mask as literal text.
      if (f2 < 0) f2 = m.size();
      saida += m.mid(i + 1, f2 - i - 1);
      i = f2 + 1;
      continue;
    }
    if (ch == QLatin1Char('/')) {
      saida += f.DateSeparator;
      ++i;
      continue;
    }
    if (ch == QLatin1Char(':')) {
      saida += f.TimeSeparator;
      ++i;
      continue;
    }
    if (l == QLatin1Char('a')) {
      const bool tarde = c.hora >= 12;
      if (m.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
        const QString t = m.mid(i, 5);
        // The text is copied from the mask, so its letter case carries over: "am/pm" writes "pm"
        // and "AM/PM" writes "PM".
        saida += tarde ? t.mid(3, 2) : t.left(2);
        i += 5;
      } else if (m.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
        saida += tarde ? m[i + 2] : m[i];
        i += 3;
      } else if (m.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
        saida += tarde ? f.TimePMString : f.TimeAMString;
        i += 4;
      } else {
        saida += ch;
        ++i;
      }
      continue;
    }
    if (!letraDeMascara(l)) {
      saida += ch;
      ++i;
      continue;
    }
    int n = 1;
    while (i + n < m.size() && m[i + n].toLower() == l) ++n;
    i += n;
    switch (l.toLatin1()) {
      case 'c':
        formataMomento(saida, f.ShortDateFormat, c, f, profundidade + 1);
        // The time is added only when it is not exactly midnight, so "c" shows a plain date as a
        // date alone.
        if (c.hora || c.minuto || c.segundo || c.ms) {
          saida += QLatin1Char(' ');
          formataMomento(saida, f.LongTimeFormat, c, f, profundidade + 1);
        }
        break;
      case 'd':
        if (n == 1) saida += QString::number(c.dia);
        else if (n == 2) saida += doisDigitos(c.dia);
        else if (n == 3) saida += f.ShortDayNames[c.diaSemana - 1];
        else if (n == 4) saida += f.LongDayNames[c.diaSemana - 1];
        else if (n == 5) formataMomento(saida, f.ShortDateFormat, c, f, profundidade + 1);
        else formataMomento(saida, f.LongDateFormat, c, f, profundidade + 1);
        break;
      case 'm':
        // One or two letters right after an hour mean minutes. "hh:mm" gives minutes, "dd/mm" the
        // month, and "mmm" stays a month name even after an hour.
        if (depoisDaHora && n <= 2) {
          saida += n == 1 ? QString::number(c.minuto) : doisDigitos(c.minuto);
        } else if (n == 1) {
          saida += QString::number(c.mes);
        } else if (n == 2) {
          saida += doisDigitos(c.mes);
        } else if (n == 3) {
          saida += f.ShortMonthNames[c.mes - 1];
        } else {
          saida += f.LongMonthNames[c.mes - 1];
        }
        break;
      case 'y':
        // Up to two letters write the last two digits of the year; three or more write at least
        // four, so year 50 appears as 0050.
        if (n <= 2) saida += doisDigitos(c.ano % 100);
        else saida += QString::number(c.ano).rightJustified(4, QLatin1Char('0'));
        break;
      case 'h': {
        int h = c.hora;
        // i already stands after the run of "h", so the marker counts when it follows the hour.
        // Hour 0 then shows as 12 and hour 13 as 1.
        if (temAmPm(m, i)) {
          h %= 12;
          if (h == 0) h = 12;
        }
        saida += n == 1 ? QString::number(h) : doisDigitos(h);
        break;
      }
      case 'n':
        saida += n == 1 ? QString::number(c.minuto) : doisDigitos(c.minuto);
        break;
      case 's':
        saida += n == 1 ? QString::number(c.segundo) : doisDigitos(c.segundo);
        break;
      case 'z':
        saida += n < 3 ? QString::number(c.ms) : QString::number(c.ms).rightJustified(3, QLatin1Char('0'));
        break;
      case 't':
        formataMomento(saida, n == 1 ? f.ShortTimeFormat : f.LongTimeFormat, c, f, profundidade + 1);
        break;
    }
    // Separators and literals jump over this line by continue, so the colon in "hh:mm" does not
    // make the code forget the hour.
    depoisDaHora = l == QLatin1Char('h');
  }
}

}  // namespace

// Returns an empty string for a moment out of range. An empty mask works as "c".
QString FormatDateTime(const QString& Mascara, TDateTime Momento, const TFormatSettings& Formato) {
  Campos c;
  if (!campos(Momento, c)) return QString();
  QString s;
  s.reserve(Mascara.size() + 8);
  formataMomento(s, Mascara.isEmpty() ? QStringLiteral("c") : Mascara, c, Formato, 0);
  return s;
}

QString FormatDateTime(const QString& Mascara, TDateTime Momento) {
  return FormatDateTime(Mascara, Momento, FormatSettings());
}

QString DateToStr(TDateTime Momento) { return FormatDateTime(QStringLiteral("ddddd"), Momento); }
QString TimeToStr(TDateTime Momento) { return FormatDateTime(QStringLiteral("tt"), Momento); }
QString DateTimeToStr(TDateTime Momento) { return FormatDateTime(QStringLiteral("c"), Momento); }

// ---------------------------------------------------------------------------
// Reading dates and times
// ---------------------------------------------------------------------------

namespace {

// A cursor over a text it refers to but does not own, so the text must outlive it. The readers
// skip blanks first and return false when the expected piece is not there; pos may then have
// passed those blanks.
struct Leitor {
  const QString& s;
  int pos = 0;

  void brancos() {
    while (pos < s.size() && s[pos] == QLatin1Char(' ')) ++pos;
  }
  bool fim() const { return pos >= s.size(); }
  // Up to four digits (the reading stops once the number reaches 1000).
  bool numero(int& n, int& digitos) {
    brancos();
    int i = pos;
    n = 0;
    // Stopping at 1000 keeps n from overflowing. "12345" reads as 1234 and leaves the 5, which no
    // separator matches, so the date or time is refused.
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9') && n < 1000) {
      n = n * 10 + (s[i].unicode() - '0');
      ++i;
    }
    if (i == pos) return false;
    digitos = i - pos;
    pos = i;
    return true;
  }
  bool caractere(QChar c) {
    brancos();
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool texto(const QString& t) {
    brancos();
    // An empty expected text does not match; otherwise an empty AM setting would be found in front
    // of every time.
    if (t.isEmpty() || s.mid(pos, t.size()).compare(t, Qt::CaseInsensitive) != 0) return false;
    pos += t.size();
    return true;
  }
};

enum class Ordem { DMY, MDY, YMD };

// The first d, m or y in the short date format decides the order; with none of them it is day,
// month, year.
Ordem ordemDaData(const QString& formato) {
  for (const QChar c : formato) {
    const QChar l = c.toLower();
    if (l == QLatin1Char('d')) return Ordem::DMY;
    if (l == QLatin1Char('m')) return Ordem::MDY;
    if (l == QLatin1Char('y')) return Ordem::YMD;
  }
  return Ordem::DMY;
}

// Reads two or three numbers in the order of the short date format and leaves the cursor after any
// blanks, so the caller can test for the end or go on to a time.
bool leData(Leitor& l, TDateTime& data, const TFormatSettings& f) {
  int n1 = 0, d1 = 0, n2 = 0, d2 = 0, n3 = 0, d3 = 0;
  if (!(l.numero(n1, d1) && l.caractere(f.DateSeparator) && l.numero(n2, d2))) return false;
  const Ordem ordem = ordemDaData(f.ShortDateFormat);
  int ano = 0, mes = 0, dia = 0;
  if (l.caractere(f.DateSeparator)) {
    // Once a second separator is read a third number is required, so "01/02/" is refused.
    if (!l.numero(n3, d3)) return false;
    int digitosAno = d3;
    switch (ordem) {
      case Ordem::DMY:
        ano = n3;
        mes = n2;
        dia = n1;
        break;
      case Ordem::MDY:
        ano = n3;
        mes = n1;
        dia = n2;
        break;
      case Ordem::YMD:
        ano = n1;
        mes = n2;
        dia = n3;
        digitosAno = d1;
        break;
    }
    // The count of digits typed decides, not the value, so "0024" stays year 24.
    if (digitosAno <= 2) {
      const int atual = QDate::currentDate().year();
      // A two-digit year goes into the hundred years that start at base. With a window of 50 in
      // 2025, base is 1975: "80" becomes 1980, while "74" becomes 1974, below base, and so 2074. A
      // window of 0 keeps the current century.
      const int base = atual - f.TwoDigitYearCenturyWindow;
      ano += base / 100 * 100;
      if (f.TwoDigitYearCenturyWindow > 0 && ano < base) ano += 100;
    }
  } else {
    ano = QDate::currentDate().year();
    if (ordem == Ordem::MDY) {
      mes = n1;
      dia = n2;
    } else {
      dia = n1;
      mes = n2;
    }
  }
  l.brancos();
  return TryEncodeDate(ano, mes, dia, data);
}

bool leHora(Leitor& l, TDateTime& hora, const TFormatSettings& f) {
  // base stays -1 without an AM/PM marker and otherwise holds the hours to add. The marker may
  // stand before the time or after it.
  int base = -1;
  if (l.texto(f.TimeAMString) || l.texto(QStringLiteral("AM"))) base = 0;
  else if (l.texto(f.TimePMString) || l.texto(QStringLiteral("PM"))) base = 12;
  int h = 0, mi = 0, s = 0, ms = 0, d = 0;
  if (!l.numero(h, d)) return false;
  // Minutes, seconds and milliseconds are optional, so "14" alone reads as 14:00. A separator must
  // be followed by its number.
  if (l.caractere(f.TimeSeparator)) {
    if (!l.numero(mi, d)) return false;
    if (l.caractere(f.TimeSeparator)) {
      if (!l.numero(s, d)) return false;
      if (l.caractere(f.DecimalSeparator) && !l.numero(ms, d)) return false;
    }
  }
  if (base < 0) {
    if (l.texto(f.TimeAMString) || l.texto(QStringLiteral("AM"))) base = 0;
    else if (l.texto(f.TimePMString) || l.texto(QStringLiteral("PM"))) base = 12;
  }
  if (base >= 0) {
    if (h == 0 || h > 12) return false;
    // 12 AM is hour 0 and 12 PM is hour 12, so 12 becomes 0 before base is added.
    if (h == 12) h = 0;
    h += base;
  }
  l.brancos();
  return TryEncodeTime(h, mi, s, ms, hora);
}

}  // namespace

// The whole text must be used up; the local d keeps Data untouched when it is not.
bool TryStrToDate(const QString& Texto, TDateTime& Data, const TFormatSettings& Formato) {
  Leitor l{Texto};
  TDateTime d = 0;
  if (!leData(l, d, Formato) || !l.fim()) return false;
  Data = d;
  return true;
}

bool TryStrToDate(const QString& Texto, TDateTime& Data) { return TryStrToDate(Texto, Data, FormatSettings()); }

bool TryStrToTime(const QString& Texto, TDateTime& Hora, const TFormatSettings& Formato) {
  Leitor l{Texto};
  TDateTime t = 0;
  if (!leHora(l, t, Formato) || !l.fim()) return false;
  Hora = t;
  return true;
}

bool TryStrToTime(const QString& Texto, TDateTime& Hora) { return TryStrToTime(Texto, Hora, FormatSettings()); }

bool TryStrToDateTime(const QString& Texto, TDateTime& Momento, const TFormatSettings& Formato) {
  Leitor l{Texto};
  TDateTime d = 0, t = 0;
  // Accepts a date alone or a date followed by a time. A text such as "10:30" fails at the date
  // separator and is then read from the start as a time.
  if (leData(l, d, Formato) && (l.fim() || (leHora(l, t, Formato) && l.fim()))) {
    Momento = d >= 0 ? d + t : d - t;
    return true;
  }
  return TryStrToTime(Texto, Momento, Formato);
}

bool TryStrToDateTime(const QString& Texto, TDateTime& Momento) {
  return TryStrToDateTime(Texto, Momento, FormatSettings());
}

// ---------------------------------------------------------------------------
// Numbers as text
// ---------------------------------------------------------------------------

namespace {

// A number as decimal digits: value = 0.digitos x 10^expoente, without leading or
// trailing zeros; zero has no digits.
struct Decimal {
  bool negativo = false;
  std::string digitos;
  // 123.45 is held as digits 12345 with exponent 3, and 0.05 as digit 5 with exponent -1.
  int expoente = 0;
  bool zero() const { return digitos.empty(); }
};

// The decimal digits of v, exact to at least `casas` decimals. The digits are
// written 40 places further than asked, which keeps any double that is not an
// exact tie away from one, so the rounding below sees the true side of a half.
Decimal decompoe(double v, int casas) {
  Decimal d;
  d.negativo = std::signbit(v);
  // casas can be negative for large numbers, where geral asks for fewer digits than the integer
  // part has; the clamp keeps the precision valid.
  const int precisao = std::clamp(casas + 40, 0, 1100);
  // The largest double has 309 integer digits, so 330 leaves room for them and the point.
  std::string buf(330 + precisao, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::fixed, precisao);
  buf.resize(r.ptr - buf.data());
  const auto ponto = buf.find('.');
  std::string inteiro = ponto == std::string::npos ? buf : buf.substr(0, ponto);
  std::string fracao = ponto == std::string::npos ? std::string() : buf.substr(ponto + 1);
  d.digitos = inteiro + fracao;
  // The exponent starts as the number of integer digits and drops by one for each leading zero
  // removed. 0.05 is written "0.05...", so it starts at 1, loses two zeros and ends at -1.
  d.expoente = int(inteiro.size());
  std::size_t zeros = 0;
  while (zeros < d.digitos.size() && d.digitos[zeros] == '0') ++zeros;
  d.digitos.erase(0, zeros);
  d.expoente -= int(zeros);
  while (!d.digitos.empty() && d.digitos.back() == '0') d.digitos.pop_back();
  return d;
}

// Keeps `manter` significant digits, half away from zero.
void arredonda(Decimal& d, int manter) {
  if (d.zero()) return;
  // The first digit lies below the place after the last one kept, so the value is less than half a
  // step and rounds to zero: 0.04 with no decimals has exponent -1.
  if (manter < 0) {
    d.digitos.clear();
    return;
  }
  if (int(d.digitos.size()) <= manter) return;
  const bool sobe = d.digitos[manter] >= '5';
  d.digitos.resize(manter);
  if (sobe) {
    int i = manter - 1;
    while (i >= 0 && d.digitos[i] == '9') d.digitos[i--] = '0';
    // All kept digits were nines, or none were kept, so a new leading 1 moves the exponent: 999.5
    // to three digits becomes 1000, and 0.6 to none becomes 1.
    if (i < 0) {
      d.digitos.insert(d.digitos.begin(), '1');
      ++d.expoente;
    } else {
      ++d.digitos[i];
    }
  }
  while (!d.digitos.empty() && d.digitos.back() == '0') d.digitos.pop_back();
}

QString especial(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The integer digits of a rounded number ("" for none).
std::string parteInteira(const Decimal& d) {
  if (d.zero() || d.expoente <= 0) return {};
  std::string s = d.digitos.substr(0, std::min<std::size_t>(d.digitos.size(), d.expoente));
  // Puts back the trailing zeros that the digits do not hold: digits 12 with exponent 4 give 1200.
  s.resize(d.expoente, '0');
  return s;
}

// `casas` decimal digits of a rounded number.
std::string parteDecimal(const Decimal& d, int casas) {
  std::string s(casas, '0');
  for (int i = 0; i < casas; ++i) {
    // An index below 0 is a zero between the point and the first digit: for 0.05 with three
    // decimals the indexes are -1, 0 and 1, giving 050.
    const int idx = d.expoente + i;
    if (idx >= 0 && idx < int(d.digitos.size())) s[i] = d.digitos[idx];
  }
  return s;
}

// Integer digits with a separator every three from the right.
QString agrupa(const std::string& digitos, QChar separador, bool milhar) {
  QString s;
  const int n = int(digitos.size());
  for (int i = 0; i < n; ++i) {
    s += QLatin1Char(digitos[i]);
    const int resta = n - 1 - i;
    // With 1234567 the separator follows the 1 (six digits left) and the 4 (three left).
    if (milhar && resta > 0 && resta % 3 == 0) s += separador;
  }
  return s;
}

QString escreveGeral(const Decimal& d, int precisao, const TFormatSettings& f) {
  if (d.zero()) return QStringLiteral("0");
  QString s = d.negativo ? QStringLiteral("-") : QString();
  // Exponent notation is used when the integer part has more digits than precisao, or the value is
  // below 0.0001. 0.0001 has exponent -3 and stays fixed, while 0.00001 is written 1E-5.
  if (d.expoente > precisao || d.expoente < -3) {
    s += QLatin1Char(d.digitos[0]);
    if (d.digitos.size() > 1) s += f.DecimalSeparator + QString::fromLatin1(d.digitos.substr(1));
    s += QLatin1Char('E') + QString::number(d.expoente - 1);
    return s;
  }
  if (d.expoente <= 0) {
    s +=
        QLatin1Char('0') + f.DecimalSeparator + QString(-d.expoente, QLatin1Char('0')) + QString::fromLatin1(d.digitos);
    return s;
  }
  s += QString::fromLatin1(parteInteira(d));
  if (int(d.digitos.size()) > d.expoente) s += f.DecimalSeparator + QString::fromLatin1(d.digitos.substr(d.expoente));
  return s;
}

// The shortest digits that read back as v, when they are no more than
// `precisao` (at most 15): a double carries more than 15 significant digits, so
// its exact value lies closer to those digits than half a step of the last one,
// and rounding it to `precisao` digits gives them again.
bool curtos(double v, int precisao, Decimal& d) {
  if (precisao > 15) return false;
  d.negativo = std::signbit(v);
  // Zero needs no digits; d must arrive empty, as both callers pass it.
  if (v == 0) return true;
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  if (r.ec != std::errc()) return false;
  const char* e = std::find(buf, r.ptr, 'e');
  if (e == r.ptr) return false;
  std::string digitos;
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digitos += *p;
  while (!digitos.empty() && digitos.back() == '0') digitos.pop_back();
  if (digitos.empty() || int(digitos.size()) > precisao) return false;
  int expoente = 0;
  // std::from_chars refuses a leading plus, so that sign is stepped over; a minus is read.
  if (std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, expoente).ec != std::errc()) return false;
  d.digitos = std::move(digitos);
  // Scientific notation has one digit before the point and Decimal has none, hence the extra 1:
  // 1.5e+00 is digits 15 with exponent 1.
  d.expoente = expoente + 1;
  return true;
}

Decimal geral(double v, int precisao) {
  if (Decimal d; curtos(v, precisao, d)) return d;
  // The number of integer digits, or a negative count of zeros after the point. 123.45 gives 3, so
  // 15 digits need 12 decimals. A logarithm off by one near a power of ten does no harm, as
  // decompoe writes 40 places more.
  const int e10 = v == 0 ? 0 : int(std::floor(std::log10(std::fabs(v)))) + 1;
  Decimal d = decompoe(v, precisao - e10);
  arredonda(d, precisao);
  return d;
}

}  // namespace

// Infinities and NaN return as words. The general format uses Precisao alone; the others write
// Digitos decimals, grouped in thousands for ffNumber only.
QString FloatToStrF(double Valor, TFloatFormat Formato, int Precisao, int Digitos, const TFormatSettings& Formatos) {
  if (!std::isfinite(Valor)) return especial(Valor);
  Precisao = std::clamp(Precisao, 1, 18);
  Digitos = std::clamp(Digitos, 0, 18);
  if (Formato == TFloatFormat::ffGeneral) return escreveGeral(geral(Valor, Precisao), Precisao, Formatos);
  // The shortest digits serve when they are all kept (up to 15 of them), as above.
  Decimal d;
  // The digits to keep are the integer ones plus Digitos, at most Precisao. When the shortest form
  // has more, the exact value is rounded instead: the double nearest to 2.675 lies just below it,
  // so two decimals give 2.67, while 2.5 is an exact half and gives 3 with none.
  if (!curtos(Valor, 15, d) || int(d.digitos.size()) > std::min(Precisao, d.expoente + Digitos) ||
      std::min(Precisao, d.expoente + Digitos) > 15) {
    d = decompoe(Valor, Digitos);
    arredonda(d, std::min(Precisao, d.expoente + Digitos));
  }
  // More integer digits than Precisao cannot be written in fixed form, so the number falls back to
  // the general format and its exponent.
  if (d.expoente > Precisao) return escreveGeral(geral(Valor, Precisao), Precisao, Formatos);
  // A negative value that rounds to zero loses its sign: -0.001 with two decimals has no minus.
  QString s = d.negativo && !d.zero() ? QStringLiteral("-") : QString();
  const std::string inteiro = parteInteira(d);
  s += inteiro.empty() ? QStringLiteral("0")
                       : agrupa(inteiro, Formatos.ThousandSeparator, Formato == TFloatFormat::ffNumber);
  if (Digitos > 0) s += Formatos.DecimalSeparator + QString::fromLatin1(parteDecimal(d, Digitos));
  return s;
}

QString FloatToStrF(double Valor, TFloatFormat Formato, int Precisao, int Digitos) {
  return FloatToStrF(Valor, Formato, Precisao, Digitos, FormatSettings());
}

// Fifteen digits hide the binary error of sums: 0.1 + 0.2 needs 17 digits to read back exactly,
// but rounds to 0.3 here.
QString FloatToStr(double Valor, const TFormatSettings& Formato) {
  return FloatToStrF(Valor, TFloatFormat::ffGeneral, 15, 0, Formato);
}

QString FloatToStr(double Valor) { return FloatToStr(Valor, FormatSettings()); }

// ---------------------------------------------------------------------------
// FormatFloat
// ---------------------------------------------------------------------------

namespace {

// What a mask section asks for.
struct Secao {
  QString texto;
  int ponto = -1;              // index of the decimal point in texto
  int inteiros = 0;            // digit placeholders before it
  int primeiroZero = -1;       // index among them of the first '0'
  int decimais = 0;            // digit placeholders after it
  int ultimoZeroDecimal = -1;  // index among them of the last '0'
  // Set by a comma anywhere outside quotes; the comma itself is not printed where it stands.
  bool milhar = false;
};

bool ehMarcador(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Index after the closing quote of a literal that starts at i.
int fimDaCitacao(const QString& s, int i) {
  const int f = s.indexOf(s[i], i + 1);
  return f < 0 ? s.size() : f + 1;
}

// Counts the placeholders of one section, skipping quoted text. "#,##0.00" gives the point at
// index 5, four integer placeholders with the first zero at 3, two decimals with the last zero at
// 1, and grouping on.
Secao analisa(const QString& texto) {
  Secao s;
  s.texto = texto;
  for (int i = 0; i < texto.size();) {
    const QChar c = texto[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      i = fimDaCitacao(texto, i);
      continue;
    }
    // The first point is the decimal one; a later one is printed as a plain character.
    if (c == QLatin1Char('.') && s.ponto < 0) {
      s.ponto = i;
    } else if (c == QLatin1Char(',')) {
      s.milhar = true;
    } else if (ehMarcador(c)) {
      if (s.ponto < 0) {
        if (c == QLatin1Char('0') && s.primeiroZero < 0) s.primeiroZero = s.inteiros;
        ++s.inteiros;
      } else {
        if (c == QLatin1Char('0')) s.ultimoZeroDecimal = s.decimais;
        ++s.decimais;
      }
    }
    ++i;
  }
  return s;
}

// Splits the mask at semicolons outside quotes. Empty sections stay in the list, so the positions
// for positive, negative and zero do not shift.
QStringList secoes(const QString& mascara) {
  QStringList l;
  int inicio = 0;
  for (int i = 0; i < mascara.size();) {
    const QChar c = mascara[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      i = fimDaCitacao(mascara, i);
      continue;
    }
    if (c == QLatin1Char(';')) {
      l << mascara.mid(inicio, i - inicio);
      inicio = i + 1;
    }
    ++i;
  }
  l << mascara.mid(inicio);
  return l;
}

Decimal arredondaParaSecao(double v, const Secao& s) {
  Decimal d = decompoe(v, s.decimais);
  // Rounds to the decimals of the section, with at most 18 significant digits in all.
  arredonda(d, std::min(18, d.expoente + s.decimais));
  return d;
}

QString escreveSecao(const Secao& s, const Decimal& d, const TFormatSettings& f) {
  const std::string inteiro = parteInteira(d);
  const std::string fracao = parteDecimal(d, s.decimais);
  // From the first zero on, each integer placeholder forces a digit: "#,##0" shows at least one,
  // "000" at least three. With no zero an integer part of 0 shows nothing.
  const int minimo = s.primeiroZero < 0 ? 0 : s.inteiros - s.primeiroZero;
  const int mostrados = std::max<int>(int(inteiro.size()), minimo);
  const std::string digitos = std::string(mostrados - inteiro.size(), '0') + inteiro;
  // Trailing zeros are dropped as far back as the last "0" placeholder: under "0.0##" the value 2
  // keeps one decimal, under "0.##" it keeps none and the point goes too.
  int decimaisMostrados = s.decimais;
  while (decimaisMostrados > s.ultimoZeroDecimal + 1 && fracao[decimaisMostrados - 1] == '0') --decimaisMostrados;

  QString saida;
  auto digito = [&](int posicao) {  // posicao: power of ten of the digit
    saida += QLatin1Char(digitos[mostrados - 1 - posicao]);
    // The separator follows a digit whose place is a multiple of three, so forced zeros are
    // grouped as well.
    if (s.milhar && posicao > 0 && posicao % 3 == 0) saida += f.ThousandSeparator;
  };
  int marcadorInteiro = 0, marcadorDecimal = 0;
  for (int i = 0; i < s.texto.size();) {
    const QChar c = s.texto[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int fecha = s.texto.indexOf(c, i + 1);
      saida += fecha < 0 ? s.texto.mid(i + 1) : s.texto.mid(i + 1, fecha - i - 1);
      i = fecha < 0 ? s.texto.size() : fecha + 1;
      continue;
    }
    const bool antesDoPonto = s.ponto < 0 || i < s.ponto;
    if (i == s.ponto) {
      // With no integer placeholder, as in ".00", the integer digits are written just before the
      // point, so 12.5 still shows its 12.
      if (s.inteiros == 0)
        for (int p = mostrados - 1; p >= 0; --p) digito(p);
      if (decimaisMostrados > 0) saida += f.DecimalSeparator;
    } else if (ehMarcador(c) && antesDoPonto) {
      // Digits beyond the placeholders are written at the first one, so "0.00" shows 1234.5 in
      // full.
      if (marcadorInteiro == 0)
        for (int p = mostrados - 1; p >= s.inteiros; --p) digito(p);
      // Each placeholder has a fixed place counted from the right, which lets literals stand
      // between digits: "00-00" writes 1234 as 12-34. A place left of the shown digits writes
      // nothing.
      const int p = s.inteiros - 1 - marcadorInteiro;
      if (p < mostrados) digito(p);
      ++marcadorInteiro;
    } else if (ehMarcador(c)) {
      if (marcadorDecimal < decimaisMostrados) saida += QLatin1Char(fracao[marcadorDecimal]);
      ++marcadorDecimal;
    } else if (c != QLatin1Char(',')) {
      saida += c;
    }
    ++i;
  }
  return saida;
}

}  // namespace

QString FormatFloat(const QString& Mascara, double Valor, const TFormatSettings& Formato) {
  if (Mascara.isEmpty() || !std::isfinite(Valor)) return FloatToStr(Valor, Formato);
  const QStringList l = secoes(Mascara);
  // An empty section counts as absent, so "0.00;;" treats negative numbers and zero as if it had
  // one section.
  auto existe = [&](int i) { return i < l.size() && !l[i].isEmpty(); };
  int escolhida = 0;
  bool sinal = false;
  if (Valor < 0) {
    // A section for negatives carries its own sign or brackets, so no minus is added; without one,
    // the first section is used with a minus in front.
    if (existe(1)) escolhida = 1;
    else sinal = true;
  } else if (Valor == 0 && existe(2)) {
    escolhida = 2;
  }
  Secao s = analisa(l[escolhida]);
  Decimal d = arredondaParaSecao(Valor, s);
  // The value may round to zero only after the section was chosen. Then the zero section takes
  // over, or the first one: -0.001 under "0.00;(0.00)" shows a plain zero without brackets.
  if (d.zero() && escolhida != 2) {
    sinal = false;
    if (existe(2)) {
      s = analisa(l[2]);
      // Rounded again from Valor because each section has its own number of decimals.
      d = arredondaParaSecao(Valor, s);
    } else if (escolhida != 0) {
      s = analisa(l[0]);
      d = arredondaParaSecao(Valor, s);
    }
  }
  QString r = escreveSecao(s, d, Formato);
  return sinal ? QLatin1Char('-') + r : r;
}

QString FormatFloat(const QString& Mascara, double Valor) { return FormatFloat(Mascara, Valor, FormatSettings()); }

// ---------------------------------------------------------------------------
// Reading numbers
// ---------------------------------------------------------------------------

bool TryStrToFloat(const QString& Texto, double& Valor, const TFormatSettings& Formato) {
  // Blanks and control characters are trimmed from both ends; inside the number they make the text
  // invalid.
  int i = 0, n = Texto.size();
  while (i < n && Texto[i].unicode() <= ' ') ++i;
  while (n > i && Texto[n - 1].unicode() <= ' ') --n;
  // The number is rebuilt with a point as decimal mark, the form std::from_chars reads whatever
  // the settings. A leading plus is left out because from_chars refuses it.
  std::string ascii;
  auto digito = [&](int k) { return k < n && Texto[k] >= QLatin1Char('0') && Texto[k] <= QLatin1Char('9'); };
  if (i < n && (Texto[i] == QLatin1Char('+') || Texto[i] == QLatin1Char('-'))) {
    if (Texto[i] == QLatin1Char('-')) ascii += '-';
    ++i;
  }
  int algarismos = 0;
  while (digito(i)) {
    ascii += char(Texto[i++].unicode());
    ++algarismos;
  }
  if (i < n && Texto[i] == Formato.DecimalSeparator) {
    ascii += '.';
    ++i;
    while (digito(i)) {
      ascii += char(Texto[i++].unicode());
      ++algarismos;
    }
  }
  // Digits may be missing on one side of the separator but not on both.
  if (algarismos == 0) return false;
  if (i < n && (Texto[i] == QLatin1Char('E') || Texto[i] == QLatin1Char('e'))) {
    ascii += 'e';
    ++i;
    if (i < n && (Texto[i] == QLatin1Char('+') || Texto[i] == QLatin1Char('-'))) ascii += char(Texto[i++].unicode());
    if (!digito(i)) return false;
    while (digito(i)) ascii += char(Texto[i++].unicode());
  }
  // Anything left over refuses the text. Thousand separators are among it: with a comma as decimal
  // mark, "1.234,56" stops at the dot.
  if (i != n) return false;
  double v = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  // Numbers that do not fit a double, such as 1E400, are refused and Valor stays as it was.
  if (r.ec != std::errc() || !std::isfinite(v)) return false;
  Valor = v;
  return true;
}

bool TryStrToFloat(const QString& Texto, double& Valor) { return TryStrToFloat(Texto, Valor, FormatSettings()); }

double StrToFloatDef(const QString& Texto, double Padrao) {
  double v = Padrao;
  return TryStrToFloat(Texto, v) ? v : Padrao;
}

// Leading spaces are accepted and trailing ones are not. Valor changes on success only.
bool TryStrToInt64(const QString& Texto, qint64& Valor) {
  int i = 0;
  const int n = Texto.size();
  while (i < n && Texto[i] == QLatin1Char(' ')) ++i;
  bool negativo = false;
  if (i < n && (Texto[i] == QLatin1Char('+') || Texto[i] == QLatin1Char('-'))) {
    negativo = Texto[i] == QLatin1Char('-');
    ++i;
  }
  if (i == n) return false;
  // Accumulated as a negative number, whose range holds the smallest value too.
  qint64 acumulado = 0;
  constexpr qint64 minimo = std::numeric_limits<qint64>::min();
  for (; i < n; ++i) {
    const QChar c = Texto[i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int dg = c.unicode() - '0';
    // Tests before multiplying, so the sum cannot overflow. The division truncates towards zero,
    // which gives the exact limit: at -922337203685477580 a next digit of 8 passes and a 9 is
    // refused.
    if (acumulado < (minimo + dg) / 10) return false;
    acumulado = acumulado * 10 - dg;
  }
  // The smallest value has no positive counterpart, so 9223372036854775808 without a minus is
  // refused here, before the negation below would overflow.
  if (!negativo && acumulado == minimo) return false;
  Valor = negativo ? acumulado : -acumulado;
  return true;
}

// Reads in 64 bits and then checks the range, so a number too large for an int is refused and not
// cut.
bool TryStrToInt(const QString& Texto, int& Valor) {
  qint64 v = 0;
  if (!TryStrToInt64(Texto, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  Valor = int(v);
  return true;
}

qint64 StrToInt64Def(const QString& Texto, qint64 Padrao) {
  qint64 v = 0;
  return TryStrToInt64(Texto, v) ? v : Padrao;
}

// Returns Padrao for malformed text and for a number outside the range of int alike.
int StrToIntDef(const QString& Texto, int Padrao) {
  int v = 0;
  return TryStrToInt(Texto, v) ? v : Padrao;
}

QString IntToStr(qint64 Valor) { return QString::number(Valor); }
