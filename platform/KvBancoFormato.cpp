/*
 * Converts numbers, dates and times between Qt values, TDateTime and the texts the user types or
 * sees. Writing goes through paraTDateTime and then the format functions; the date writers give an
 * empty text for an invalid value. Readers return false on a bad text, and those for dates try the
 * server's yyyy-mm-dd form before the program's own.
 */
#include "platform/KvBancoFormato.h"

#include "platform/KvSysUtils.h"

namespace kvbanco {

namespace {

// yyyy-mm-dd (the server's own form) besides the program's date format.
bool leDataIso(const QString& texto, QDate& d) {
  const QString s = texto.trimmed();
  if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return false;
  d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
  return d.isValid();
}

}  // namespace

TDateTime paraTDateTime(const QDate& d, const QTime& t) {
  if (!d.isValid()) return 0;
  const TDateTime dia = QDateToDate(d);
  const double frac = t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0;
  // Before day zero the time is still counted forward within the day, so its fraction is
  // subtracted: day -1 at 06:00 is -1.25, not -0.75.
  return dia >= 0 ? dia + frac : dia - frac;
}

TDateTime paraTDateTime(const QDateTime& dt) { return paraTDateTime(dt.date(), dt.time()); }

QDateTime deTDateTime(TDateTime v) {
  int a = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
  DecodeDate(v, a, m, d);
  DecodeTime(v, h, n, s, ms);
  return QDateTime(QDate(a, m, d), QTime(h, n, s, ms), Qt::UTC);
}

QString textoDeReal(double v) { return FloatToStr(v); }

QString formataReal(const QString& mascara, double v) { return FormatFloat(mascara, v); }

QString formataDataHora(const QString& mascara, const QDateTime& dt) {
  return FormatDateTime(mascara, paraTDateTime(dt));
}

QString textoDeData(const QDate& d) { return d.isValid() ? DateToStr(paraTDateTime(d)) : QString(); }
QString textoDeHora(const QTime& t) {
  // 1899-12-30 is day zero, which leaves just the time's fraction in the value.
  return t.isValid() ? TimeToStr(paraTDateTime(QDate(1899, 12, 30), t)) : QString();
}
QString textoDeDataHora(const QDateTime& dt) { return dt.isValid() ? DateTimeToStr(paraTDateTime(dt)) : QString(); }

bool semDigitos(const QString& texto) {
  for (QChar c : texto)
    if (c.isLetterOrNumber()) return false;
  return true;
}

// "R$ 1.234,56" becomes "1234,56". Without a comma the full stop is the decimal mark, so "1.234"
// reads as a little over one, not as a thousand.
bool leReal(const QString& texto, double& v) {
  QString s = texto.trimmed();
  s.remove(QLatin1String("R$"));
  s = s.trimmed();
  if (s.isEmpty()) return false;
  // "1.234,56" and "1234,56" in the program's format; "1234.56" as SQL writes it.
  if (s.contains(u',')) s.remove(u'.');
  else s.replace(u'.', u',');
  // A local copy is changed, so the program's own settings keep their separator.
  TFormatSettings f = FormatSettings();
  f.DecimalSeparator = u',';
  return TryStrToFloat(s, v, f);
}

bool leInteiro(const QString& texto, qint64& v) { return TryStrToInt64(texto.trimmed(), v); }

bool leData(const QString& texto, QDate& d) {
  if (leDataIso(texto, d)) return true;
  TDateTime t = 0;
  if (!TryStrToDate(texto, t)) return false;
  d = DateToQDate(t);
  return d.isValid();
}

bool leHora(const QString& texto, QTime& t) {
  TDateTime v = 0;
  if (!TryStrToTime(texto, v)) return false;
  t = deTDateTime(v).time();
  return t.isValid();
}

bool leDataHora(const QString& texto, QDateTime& dt) {
  const QString s = texto.trimmed();
  QDate d;
  QTime h(0, 0);
  const qsizetype esp = s.indexOf(u' ');
  // "2024-05-10 08:30" is split at the first space; a date alone gets midnight, and a bad time
  // after a good date refuses the whole text.
  if (leDataIso(esp < 0 ? s : s.left(esp), d)) {
    if (esp >= 0 && !leHora(s.mid(esp + 1), h)) return false;
    dt = QDateTime(d, h, Qt::UTC);
    return true;
  }
  TDateTime v = 0;
  if (!TryStrToDateTime(s, v)) return false;
  dt = deTDateTime(v);
  return dt.isValid();
}

}  // namespace kvbanco
