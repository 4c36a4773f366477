#pragma once
// Run-time conversions of the class library the system was written against:
// date-time arithmetic on TDateTime, the process-wide format settings, and the
// conversions between numbers, dates and texts that follow those settings.
//
// Conventions kept from that library, on which the system's code counts:
// - TDateTime is days since 30/12/1899, the time of day the fraction
//   (platform/KvDateTime.h). A negative value keeps its time as a positive
//   fraction: -1.25 is 29/12/1899 06:00. Valid dates run from 01/01/0001 to
//   31/12/9999; a value is split into date and time after rounding it to the
//   millisecond.
// - The Try* conversions never raise and leave the output untouched on failure;
//   the *Def conversions give the fall-back instead.
// - Number texts use the settings' decimal separator (',') and, where a format
//   asks for them, its thousands separator ('.'); dates use its date separator
//   ('/') and short date format ("dd/mm/yyyy").
//
// Everything here is Core-only and free of state except the format settings.
#include <QString>
#include <QtGlobal>
#include <array>

#include "platform/KvAbort.h"
#include "platform/KvDateTime.h"

class QDate;
class QDateTime;

// Raised by the conversions that cannot fall back (EncodeDate, EncodeTime with
// parts that make no date or time).
class EConvertError : public EKvErro {
public:
  using EKvErro::EKvErro;
};

// ---------------------------------------------------------------------------
// Format settings
// ---------------------------------------------------------------------------

struct TFormatSettings {
  QChar DecimalSeparator = QLatin1Char(',');
  QChar ThousandSeparator = QLatin1Char('.');
  QChar DateSeparator = QLatin1Char('/');
  QChar TimeSeparator = QLatin1Char(':');
  // Date and time masks in the FormatDateTime language below. The order of the
  // d, m and y letters of ShortDateFormat is also the order in which dates are read.
  QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  QString LongDateFormat = QStringLiteral("dddd, d 'de' mmmm 'de' yyyy");
  QString ShortTimeFormat = QStringLiteral("hh:nn");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  // Month names 1..12 at index 0..11; day names Sunday..Saturday at index 0..6.
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames;
  std::array<QString, 7> LongDayNames;
  // A two-digit year read from a text is placed in the hundred years that begin
  // this many years before the current year (0: the current century).
  int TwoDigitYearCenturyWindow = 50;

  // The program's settings: the values above with Portuguese names.
  TFormatSettings();
};

// The process-wide settings every conversion below uses unless given its own.
// The program sets them at start-up and whenever a form is created; background
// threads that need other settings pass a copy of their own.
TFormatSettings& FormatSettings();

// ---------------------------------------------------------------------------
// Dates and times
// ---------------------------------------------------------------------------

constexpr TDateTime MinDateTime = -693593.0;         // 01/01/0001 00:00
constexpr TDateTime MaxDateTime = 2958465.99999999;  // 31/12/9999 23:59:59.999

bool IsLeapYear(int Ano);
// 28 to 31; 0 for a month outside 1..12.
int DaysInAMonth(int Ano, int Mes);

// Builds a date from year (1..9999), month and day; false when they make no date.
bool TryEncodeDate(int Ano, int Mes, int Dia, TDateTime& Data);
// The same; raises EConvertError when they make no date.
TDateTime EncodeDate(int Ano, int Mes, int Dia);
// The date part of a value (year 0 and month 0 when the value is out of range).
void DecodeDate(TDateTime Momento, int& Ano, int& Mes, int& Dia);

// Builds a time of day (0..23, 0..59, 0..59, 0..999); false when out of range.
bool TryEncodeTime(int Hora, int Minuto, int Segundo, int Milissegundo, TDateTime& Tempo);
TDateTime EncodeTime(int Hora, int Minuto, int Segundo, int Milissegundo = 0);
void DecodeTime(TDateTime Momento, int& Hora, int& Minuto, int& Segundo, int& Milissegundo);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Momento);
// The same day NumeroMeses months later (earlier when negative), the day cut to
// the length of the target month; the time of day is kept.
TDateTime IncMonth(TDateTime Momento, int NumeroMeses = 1);

// This computer's clock (local time). The program's "today" is the server's date
// (AgoraServidor, db/UntFuncoesSql.h), and a clock shown is the shop's
// (AgoraNaLoja, platform/KvRelogioLoja.h), not this.
TDateTime Now();
TDateTime Date();

// Conversions to and from Qt, in local time without time-zone shifts. A value
// out of the valid range gives an invalid QDateTime/QDate; an invalid one gives 0.
QDateTime DateTimeToQDateTime(TDateTime Momento);
TDateTime QDateTimeToDateTime(const QDateTime& Momento);
QDate DateToQDate(TDateTime Momento);
TDateTime QDateToDate(const QDate& Data);

// Formats a value with a mask; the letters are not case-sensitive:
//   d dd         day without / with a leading zero
//   ddd dddd     short / long weekday name
//   ddddd dddddd the short / long date format
//   m mm         month without / with a leading zero (minutes right after h or hh)
//   mmm mmmm     short / long month name
//   yy yyyy      two-digit / four-digit year
//   h hh n nn s ss   hours, minutes, seconds without / with a leading zero
//   z zzz        milliseconds without / with leading zeros
//   t tt         the short / long time format
//   c            the short date format, then the long time format when the time is not 0
//   am/pm a/p    12-hour clock for the hours, with that marker
//   /  :         the date / time separator of the settings
//   "..." '...'  literal text; any other character is copied.
// An out-of-range value (or NaN) gives an empty text.
QString FormatDateTime(const QString& Mascara, TDateTime Momento);
QString FormatDateTime(const QString& Mascara, TDateTime Momento, const TFormatSettings& Formato);
QString DateToStr(TDateTime Momento);      // short date format
QString TimeToStr(TDateTime Momento);      // long time format
QString DateTimeToStr(TDateTime Momento);  // mask "c"

// Reading dates and times, as typed by users. Blanks around and between the
// pieces are allowed.
// - Date: day, month and year in the order of ShortDateFormat, separated by the
//   date separator; one- or two-digit day and month; a year of one or two digits
//   goes through the century window, a longer one is taken as it is; without a
//   year the current year. "5/3/24", "05/03/2024" and "5/3" are dates.
// - Time: hours, optionally ":" minutes, optionally ":" seconds, optionally the
//   decimal separator and milliseconds, optionally AM/PM. "14", "9:05" and
//   "14:30:15" are times.
// - Date and time: a date, optionally followed by a time; or a time alone.
// The whole text must be read; anything left over makes the conversion fail.
bool TryStrToDate(const QString& Texto, TDateTime& Data);
bool TryStrToDate(const QString& Texto, TDateTime& Data, const TFormatSettings& Formato);
bool TryStrToTime(const QString& Texto, TDateTime& Hora);
bool TryStrToTime(const QString& Texto, TDateTime& Hora, const TFormatSettings& Formato);
bool TryStrToDateTime(const QString& Texto, TDateTime& Momento);
bool TryStrToDateTime(const QString& Texto, TDateTime& Momento, const TFormatSettings& Formato);

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

// Rounding of every number format here: half away from zero on the exact decimal
// value of the double (2.675, stored as 2.67499999..., gives 2,67 at two decimals;
// 0.125, stored exactly, gives 0,13). A result of zero is never written with a
// minus sign. NaN and the infinities are written "NAN", "INF" and "-INF".

enum class TFloatFormat {
  ffGeneral,  // at most Precisao significant digits, no thousands, no trailing zeros;
              // exponent notation below 0.0001 or beyond Precisao integer digits
  ffFixed,    // Digitos decimals, no thousands separators
  ffNumber,   // Digitos decimals with thousands separators (1.234.567,89)
};

// Precisao: significant digits (1..18); Digitos: decimals (0..18). For ffFixed and
// ffNumber the value is rounded at Precisao significant digits or at Digitos
// decimals, whichever cuts first; a value with more than Precisao integer digits is
// written as ffGeneral. Example: ffNumber, 10, 2 of 987654321.125 is 987.654.321,10.
QString FloatToStrF(double Valor, TFloatFormat Formato, int Precisao, int Digitos);
QString FloatToStrF(double Valor, TFloatFormat Formato, int Precisao, int Digitos, const TFormatSettings& Formatos);
// ffGeneral with 15 significant digits: 1234,5  -0,25  1,5E20  1E-5.
QString FloatToStr(double Valor);
QString FloatToStr(double Valor, const TFormatSettings& Formato);

// Formats a number with a mask of up to three sections "positive;negative;zero":
//   0     a digit, shown even when it is a leading or trailing zero
//   #     a digit, shown only when significant
//   .     the place of the decimal separator (the first one counts)
//   ,     anywhere in a section: thousands separators in the integer part
//   "..." '...'  literal text; any other character is copied.
// Integer digits beyond the placeholders are all shown. The decimal separator is
// left out when no decimal digit follows it. A missing or empty negative section
// uses the first one with a minus sign in front; a missing or empty zero section
// (chosen when the value rounds to 0) uses the first. An empty mask is FloatToStr.
// Examples: "#,##0.00" of 1234.5 is 1.234,50; "0.000" of 2 is 2,000; "00" of 7
// is 07; "#,##0.00;(#,##0.00)" of -5 is (5,00); "#.##" of 0 is empty.
QString FormatFloat(const QString& Mascara, double Valor);
QString FormatFloat(const QString& Mascara, double Valor, const TFormatSettings& Formato);

// Reads a number: blanks around, an optional sign, digits with at most one decimal
// separator (at least one digit), an optional exponent (E or e, optional sign,
// digits). No thousands separators.
bool TryStrToFloat(const QString& Texto, double& Valor);
bool TryStrToFloat(const QString& Texto, double& Valor, const TFormatSettings& Formato);
double StrToFloatDef(const QString& Texto, double Padrao);

// Reads a decimal integer: leading blanks, an optional sign, digits; nothing after
// them; false when it does not fit.
bool TryStrToInt64(const QString& Texto, qint64& Valor);
bool TryStrToInt(const QString& Texto, int& Valor);
qint64 StrToInt64Def(const QString& Texto, qint64 Padrao);
int StrToIntDef(const QString& Texto, int Padrao);
QString IntToStr(qint64 Valor);
