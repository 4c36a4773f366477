#pragma once
// Conversions between the program's date-time values and Qt's.
#include <QDateTime>

#include "platform/KvDateTime.h"

inline TDateTime ParaTDateTime(const QDateTime& d) {
  if (!d.isValid()) return 0;
  return static_cast<double>(QDate(1899, 12, 30).daysTo(d.date())) + d.time().msecsSinceStartOfDay() / 86400000.0;
}
inline QDateTime DeTDateTime(TDateTime t) {
  if (t == 0) return {};
  const qint64 ms = static_cast<qint64>(t * 86400000.0 + (t >= 0 ? 0.5 : -0.5));
  return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
}
inline TDateTime AgoraDFe() { return ParaTDateTime(QDateTime::currentDateTime()); }
