#pragma once
// Conversions the dataset layer needs between values and the program's texts
// (decimal comma, thousands full stop, dates dd/mm/yyyy, times hh:nn:ss) and the
// TDateTime representation. Internal to the database layer.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/KvDateTime.h"

namespace kvbanco {

TDateTime paraTDateTime(const QDate& d, const QTime& t = QTime(0, 0));
TDateTime paraTDateTime(const QDateTime& dt);
QDateTime deTDateTime(TDateTime v);  // wall-clock time, without a time zone

// General format, up to 15 significant digits, decimal comma.
QString textoDeReal(double v);
// Delphi number masks: "#,##0.00", "0.000", "00", ",0.00", ";"-sections, quoted literals.
QString formataReal(const QString& mascara, double v);
// Delphi date masks: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz, quoted literals.
QString formataDataHora(const QString& mascara, const QDateTime& dt);
QString textoDeData(const QDate& d);           // dd/mm/yyyy
QString textoDeHora(const QTime& t);           // hh:nn:ss
QString textoDeDataHora(const QDateTime& dt);  // date, then the time when not midnight

// Readers; false when the text is not a value. Numbers accept "1.234,56",
// "1234,56" and "1234.56".
bool leReal(const QString& texto, double& v);
bool leInteiro(const QString& texto, qint64& v);
bool leData(const QString& texto, QDate& d);           // d/m/yy[yy] or yyyy-mm-dd
bool leHora(const QString& texto, QTime& t);           // h:n[:s]
bool leDataHora(const QString& texto, QDateTime& dt);  // date [time]
// True when the text holds no letter or digit (an empty masked entry such as "  /  /    ").
bool semDigitos(const QString& texto);

}  // namespace kvbanco
