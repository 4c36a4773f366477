#pragma once
// Conversions between the program's date-time values and Qt's.
#include <QDateTime>
#include <QTimeZone>

#include "platform/KvDateTime.h"

inline TDateTime ParaTDateTime(const QDateTime& d) {
  if (!d.isValid()) return 0;
  return static_cast<double>(QDate(1899, 12, 30).daysTo(d.date())) + d.time().msecsSinceStartOfDay() / 86400000.0;
}
// The wall-clock date and time the value holds, in this computer's zone. Counted in
// days and the time of the day: milliseconds added to a local 1899 date would cross
// every change of the zone's offset since (São Paulo's 1899 offset was -03:06:28).
inline QDateTime DeTDateTime(TDateTime t) {
  if (t == 0) return {};
  const qint64 ms = static_cast<qint64>(t * 86400000.0 + (t >= 0 ? 0.5 : -0.5));
  qint64 dias = ms / 86400000, resto = ms % 86400000;
  if (resto < 0) {
    --dias;
    resto += 86400000;
  }
  return QDateTime(QDate(1899, 12, 30).addDays(dias), QTime::fromMSecsSinceStartOfDay(int(resto)));
}
inline TDateTime AgoraDFe() { return ParaTDateTime(QDateTime::currentDateTime()); }
// This computer's clock now as the local time of the zone (a note's issuer's): what a
// fiscal date-time of that zone is compared with.
inline TDateTime AgoraNoFuso(const QTimeZone& fuso) {
  return ParaTDateTime(QDateTime::currentDateTimeUtc().toTimeZone(fuso));
}
