/*
 * Pins down the conversions between dates, times, numbers and text, and the numbering of printed
 * files, with tables of inputs and exact expected results. Most tests loop over such a table and
 * hand each row to the function under test. The expected text relies on the default format
 * settings, with a decimal comma and day/month/year order. Those settings are shared by the whole
 * process, so a test that changes them first creates a guard that puts them back. The last test
 * works on real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

#include <QFile>
#include <QTemporaryDir>

#include "platform/KvImpressoras.h"
#include "platform/KvSysUtils.h"

namespace {

// Restores the process-wide settings a test changed.
struct GuardaFormato {
  // The copy is taken when the guard is constructed, so the guard must be declared before the
  // first assignment to FormatSettings(). The destructor writes the copy back on leaving the
  // scope, also when a failed ASSERT returns early; otherwise the later tests would run with the
  // changed separators.
  TFormatSettings antes = FormatSettings();
  ~GuardaFormato() { FormatSettings() = antes; }
};

// Comparing through this text checks a moment to the millisecond, so two doubles that differ in
// their last bits still count as equal. A failure also prints a readable date instead of a day
// count.
QString ymd(TDateTime d) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), d); }

TEST(KvSysUtilsData, DayCountMatchesTheClassLibrary) {
  // Day 0 is 30/12/1899, so 1/1/1900 is day 2 and earlier dates are negative. The rows for years 1
  // and 9999 are the two ends of the accepted range.
  const struct {
    int a, m, d;
    double dias;
  } casos[] = {{1899, 12, 30, 0},  {1900, 1, 1, 2},         {2000, 1, 1, 36526}, {2024, 3, 5, 45356},
               {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1899, 12, 29, -1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dias);
    // Whole days are exact in a double, so plain equality is right here; no tolerance is needed.
    EXPECT_EQ(EncodeDate(c.a, c.m, c.d), c.dias);
    int a = 0, m = 0, d = 0;
    DecodeDate(c.dias, a, m, d);
    EXPECT_EQ(QDate(a, m, d), QDate(c.a, c.m, c.d));
  }
  TDateTime x = 123;
  // The first row names std::tuple so that the type of the list can be deduced; the others follow
  // it. They cover a leap day in a common year, a day past the month's end, month 13, year 0, year
  // 10000 and day 0.
  for (auto [a, m, d] :
       {std::tuple{2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {0, 1, 1}, {10000, 1, 1}, {2024, 1, 0}}) {
    EXPECT_FALSE(TryEncodeDate(a, m, d, x)) << a << "-" << m << "-" << d;
    EXPECT_EQ(x, 123);  // untouched on failure
  }
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29, x));
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
}

TEST(KvSysUtilsData, SplitsNegativeValuesAndRoundsToTheMillisecond) {
  // A negative value keeps its time as a positive fraction.
  EXPECT_EQ(ymd(-1.25), "1899-12-29 06:00:00.000");
  // Day -693593 minus 0.50833 gives -693593.50833. The whole part still names 01/01/0001 and the
  // fraction, read without its sign, is 12:12. Adding the time instead would give another value.
  EXPECT_EQ(ymd(EncodeDate(1, 1, 1) - EncodeTime(12, 12, 0)), "0001-01-01 12:12:00.000");
  // Within half a millisecond of midnight is the next day.
  EXPECT_EQ(ymd(0.999999999999), "1899-12-31 00:00:00.000");
  EXPECT_EQ(ymd(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 3, 250)), "2024-03-05 14:07:03.250");
  int h = 0, mi = 0, s = 0, ms = 0;
  // Near 45356 a double steps by about 0.6 microseconds, so one second added as 1/86400 is not
  // exact. Rounding to the millisecond yields 12:00:01, where cutting off could yield
  // 12:00:00.999.
  DecodeTime(45356.5 + 1.0 / 86400, h, mi, s, ms);
  EXPECT_EQ(QTime(h, mi, s, ms), QTime(12, 0, 1));
}

TEST(KvSysUtilsData, WeekdayMonthStepsAndQtConversions) {
  // Days run from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(DayOfWeek(0), 7);  // 30/12/1899 was a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3);
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);
  // The day count is negative here, and the C++ remainder of a negative number is negative or
  // zero, so a bare % 7 would leave the range 1 to 7.
  EXPECT_EQ(DayOfWeek(EncodeDate(1800, 1, 1)), 4);  // before the day count's start
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is.
  EXPECT_EQ(DaysInAMonth(1900, 2), 28);
  EXPECT_EQ(DaysInAMonth(2000, 2), 29);

  const TDateTime hora = EncodeTime(10, 30, 0);
  // The day is cut to the length of the target month and the time is kept: 31/01 plus one month is
  // 29/02/2024 at 10:30. The last two rows cross a year boundary, forwards by 3 months and
  // backwards by 13.
  const struct {
    TDateTime de;
    int meses;
    TDateTime para;
  } passos[] = {{EncodeDate(2024, 1, 31) + hora, 1, EncodeDate(2024, 2, 29) + hora},
                {EncodeDate(2024, 3, 31), -1, EncodeDate(2024, 2, 29)},
                {EncodeDate(2024, 11, 15), 3, EncodeDate(2025, 2, 15)},
                {EncodeDate(2024, 1, 15), -13, EncodeDate(2022, 12, 15)}};
  for (const auto& p : passos) EXPECT_EQ(ymd(IncMonth(p.de, p.meses)), ymd(p.para));

  const TDateTime m = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 3, 250);
  const QDateTime q = DateTimeToQDateTime(m);
  EXPECT_EQ(q, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 3, 250)));
  EXPECT_EQ(ymd(QDateTimeToDateTime(q)), ymd(m));
  // The time of day, 14:07 in m, is dropped.
  EXPECT_EQ(DateToQDate(m), QDate(2024, 3, 5));
  EXPECT_EQ(QDateToDate(QDate(2024, 3, 5)), EncodeDate(2024, 3, 5));
  // A billion days lies far beyond year 9999; the result is an invalid QDateTime rather than a
  // wrapped date. In the other direction an invalid QDateTime becomes 0.
  EXPECT_FALSE(DateTimeToQDateTime(1e9).isValid());
  EXPECT_EQ(QDateTimeToDateTime(QDateTime()), 0);
  // The clock is read twice, so the two values may differ slightly; the tolerance is one second
  // expressed in days.
  EXPECT_LE(std::fabs(Now() - QDateTimeToDateTime(QDateTime::currentDateTime())), 1.0 / 86400);
  EXPECT_EQ(Date(), QDateToDate(QDate::currentDate()));
}

TEST(KvSysUtilsData, FormatDateTimeMasks) {
  const TDateTime m = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 3, 25);
  // Letters work in either case, and their count sets the form: d gives 5, dd gives 05, ddd the
  // short weekday and dddd the full one. Five d's, c and t stand for whole formats taken from the
  // settings. An am/pm or a/p marker turns the hour to the 12-hour clock, so 14 prints as 02 or 2.
  // Quoted text is copied as it is.
  const struct {
    const char* mascara;
    const char* esperado;
  } casos[] = {
      {"dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"hh:nn:ss", "14:07:03"},
      {"d/m/yy h:n:s", "5/3/24 14:7:3"},
      {"hh:mm", "14:07"},  // m right after the hour is the minute
      {"ddd, dd 'de' mmmm", "ter, 05 de março"},
      {"dddd", "terça-feira"},
      {"mmm/YYYY", "mar/2024"},
      {"DD/MM/YYYY", "05/03/2024"},
      {"ddddd", "05/03/2024"},
      {"c", "05/03/2024 14:07:03"},
      {"t", "14:07"},
      {"hh:nn am/pm", "02:07 pm"},
      {"h a/p", "2 p"},
      {"ss.zzz z", "03.025 25"},
      {"\"dia\" d", "dia 5"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.mascara), m), QString::fromUtf8(c.esperado)) << c.mascara;
  EXPECT_EQ(FormatDateTime(QStringLiteral("c"), EncodeDate(2024, 3, 5)), "05/03/2024");  // no time shown
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy"), EncodeDate(5, 1, 1)), "0005");
  // A value outside the calendar, or NaN, formats as empty text and does not throw.
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), 1e9), "");
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), std::nan("")), "");
  EXPECT_EQ(DateToStr(m), "05/03/2024");
  EXPECT_EQ(TimeToStr(m), "14:07:03");
  EXPECT_EQ(DateTimeToStr(m), "05/03/2024 14:07:03");

  // Declared after the checks on the default settings and before the first change to them.
  GuardaFormato guarda;
  FormatSettings().DateSeparator = QLatin1Char('-');
  // The slash in a mask stands for DateSeparator, which is why this format prints 2024-03-05 with
  // dashes.
  FormatSettings().ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  EXPECT_EQ(DateToStr(m), "2024-03-05");
  TDateTime lido = 0;
  EXPECT_TRUE(TryStrToDate(QStringLiteral("2024-3-5"), lido));  // year first, as the format
  EXPECT_EQ(lido, EncodeDate(2024, 3, 5));
}

// Gives the full year for a two-digit one, inside the hundred years that start 50 years before
// today. With 2024 as the current year the base is 1974: 24 first becomes 1924, which is below the
// base, so 2024; 99 becomes 1999 and stays. Working from the clock keeps the expected values right
// as years pass.
int anoDaJanela(int aa) {
  const int base = QDate::currentDate().year() - 50;
  int a = base / 100 * 100 + aa;
  return a < base ? a + 100 : a;
}

TEST(KvSysUtilsData, ReadsDatesAsTyped) {
  const int esteAno = QDate::currentDate().year();
  // A two-digit year goes through the window, but 0099 has four digits and means year 99. A
  // missing year is the current one. Spaces around the parts are accepted; a trailing time,
  // another separator or a five-digit year makes the whole text fail.
  const struct {
    const char* texto;
    int a, m, d;  // 0: not a date
  } casos[] = {
      {"05/03/2024", 2024, 3, 5},
      {"5/3/2024", 2024, 3, 5},
      {" 5 / 3 / 2024 ", 2024, 3, 5},
      {"5/3/24", anoDaJanela(24), 3, 5},
      {"1/1/99", anoDaJanela(99), 1, 1},
      {"1/1/0099", 99, 1, 1},
      {"5/3", esteAno, 3, 5},
      {"29/02/2024", 2024, 2, 29},
      {"31/02/2024", 0, 0, 0},
      {"29/02/2023", 0, 0, 0},
      {"05/03/2024 10:00", 0, 0, 0},
      {"  /  /    ", 0, 0, 0},
      {"", 0, 0, 0},
      {"abc", 0, 0, 0},
      {"05-03-2024", 0, 0, 0},
      {"05/03/20245", 0, 0, 0},
      {"0/3/2024", 0, 0, 0},
      {"5", 0, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // No row expects -7, so finding it afterwards proves that a failed read left the variable
    // alone.
    TDateTime d = -7;
    const bool ok = TryStrToDate(QString::fromUtf8(c.texto), d);
    EXPECT_EQ(ok, c.a != 0);
    // The condition also keeps EncodeDate, which throws on an impossible date, from being called
    // with the zeros of a rejected row.
    EXPECT_EQ(d, c.a ? EncodeDate(c.a, c.m, c.d) : -7);
  }
}

TEST(KvSysUtilsData, ReadsTimesAndDateTimes) {
  // Minutes and seconds may be left out, but not after a colon has announced them. The fraction
  // follows the decimal separator, a comma here. The am/pm marker may stand before or after the
  // time; 12:00 am is midnight, and 13:00 PM is refused because 13 is no hour of the 12-hour
  // clock.
  const struct {
    const char* texto;
    const char* esperado;  // hh:nn:ss.zzz, or null when not a time
  } horas[] = {
      {"14", "14:00:00.000"},
      {"9:05", "09:05:00.000"},
      {"14:30:15", "14:30:15.000"},
      {"14:30:15,250", "14:30:15.250"},
      {"2:30 PM", "14:30:00.000"},
      {"12:00 am", "00:00:00.000"},
      {"AM 11:15", "11:15:00.000"},
      {" 8:00 ", "08:00:00.000"},
      {"25:00", nullptr},
      {"14:60", nullptr},
      {"13:00 PM", nullptr},
      {"", nullptr},
      {"14:", nullptr},
      {"14h30", nullptr},
  };
  for (const auto& c : horas) {
    SCOPED_TRACE(c.texto);
    TDateTime h = -1;
    EXPECT_EQ(TryStrToTime(QString::fromUtf8(c.texto), h), c.esperado != nullptr);
    if (c.esperado) EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), h), c.esperado);
    else EXPECT_EQ(h, -1);
  }
  // A date alone means midnight, and a time alone falls on day 0, hence 30/12/1899. A valid date
  // followed by unreadable text fails as a whole.
  const struct {
    const char* texto;
    const char* esperado;
  } momentos[] = {
      {"05/03/2024 14:30", "2024-03-05 14:30:00.000"},
      {"05/03/2024", "2024-03-05 00:00:00.000"},
      {"14:30", "1899-12-30 14:30:00.000"},
      {"5/3/2024 9:05:01", "2024-03-05 09:05:01.000"},
      {"05/03/2024 xx", nullptr},
      {"31/02/2024 10:00", nullptr},
      {"", nullptr},
  };
  for (const auto& c : momentos) {
    SCOPED_TRACE(c.texto);
    TDateTime m = -1;
    EXPECT_EQ(TryStrToDateTime(QString::fromUtf8(c.texto), m), c.esperado != nullptr);
    if (c.esperado) {
      EXPECT_EQ(ymd(m), c.esperado);
    }
  }
  // Before 30/12/1899 the time is subtracted, so it still reads as the time of day.
  TDateTime m = 0;
  ASSERT_TRUE(TryStrToDateTime(QStringLiteral("01/01/0001 12:12:00"), m));
  EXPECT_EQ(ymd(m), "0001-01-01 12:12:00.000");
}

TEST(KvSysUtilsNumero, GeneralFormatFifteenDigits) {
  // Fifteen significant digits hide the binary error of 0.1 + 0.2, which prints as 0,3. Plain
  // notation holds up to fifteen integer digits, so 999999999999999 is written out and 1E15 is
  // not. On the small side 0,0001 is still plain and 1E-5 is not. Negative zero prints without a
  // sign.
  const struct {
    double v;
    const char* esperado;
  } casos[] = {
      {1234.5, "1234,5"},
      {-0.25, "-0,25"},
      {1.5e20, "1,5E20"},
      {1e-5, "1E-5"},
      {0.0001, "0,0001"},
      {0.00012, "0,00012"},
      {0.1 + 0.2, "0,3"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {123456789012345678.0, "1,23456789012346E17"},
      {0, "0"},
      {-0.0, "0"},
      {2.5e-7, "2,5E-7"},
      {100, "100"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
  };
  for (const auto& c : casos) EXPECT_EQ(FloatToStr(c.v), c.esperado) << c.v;
  EXPECT_EQ(FloatToStr(std::nan("")), "NAN");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(KvSysUtilsNumero, FixedAndNumberFormatsRoundHalfAwayOnTheStoredValue) {
  // p is the number of significant digits and d the number of decimals. With p = 10, 987654321.125
  // is first cut to 987654321.1 and then padded to two decimals, giving ,10. With eleven integer
  // digits, 12345678901 no longer fits in ten and switches to the exponent form. A result that
  // rounds to zero loses its minus sign.
  const struct {
    double v;
    TFloatFormat f;
    int p, d;
    const char* esperado;
  } casos[] = {
      {2.675, TFloatFormat::ffNumber, 10, 2, "2,67"},  // stored as 2.67499999...
      {0.125, TFloatFormat::ffNumber, 10, 2, "0,13"},  // stored exactly: a true half
      {-0.125, TFloatFormat::ffNumber, 10, 2, "-0,13"},
      {987654321.125, TFloatFormat::ffNumber, 10, 2, "987.654.321,10"},
      {1234567.891, TFloatFormat::ffNumber, 15, 2, "1.234.567,89"},
      {-1234.5, TFloatFormat::ffNumber, 15, 0, "-1.235"},
      {999.999, TFloatFormat::ffNumber, 15, 2, "1.000,00"},
      {-0.001, TFloatFormat::ffFixed, 15, 2, "0,00"},
      {0.5, TFloatFormat::ffFixed, 15, 0, "1"},
      {0.005, TFloatFormat::ffFixed, 15, 2, "0,01"},
      {0.0049, TFloatFormat::ffFixed, 15, 2, "0,00"},
      {2345.67, TFloatFormat::ffFixed, 18, 2, "2345,67"},
      {1.5, TFloatFormat::ffFixed, 15, 4, "1,5000"},
      {12345678901.0, TFloatFormat::ffNumber, 10, 2, "1,23456789E10"},
      {0, TFloatFormat::ffNumber, 10, 3, "0,000"},
  };
  for (const auto& c : casos) EXPECT_EQ(FloatToStrF(c.v, c.f, c.p, c.d), c.esperado) << c.v << " " << c.d;
}

TEST(KvSysUtilsNumero, FormatFloatMasks) {
  // A 0 forces a digit and a # shows one only if needed, so #.## prints nothing for 0. In the mask
  // the comma asks for grouping and the point marks the decimals, whatever the settings print for
  // them. Sections separated by semicolons serve positive, negative and zero values; an empty zero
  // section falls back to the first. Literals may split the digits: 1234 in 00-00 gives 12-34. The
  // percent sign does not multiply.
  const struct {
    const char* mascara;
    double v;
    const char* esperado;
  } casos[] = {
      {"#,##0.00", 1234.5, "1.234,50"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"#,##0.00", 0.5, "0,50"},
      {"#,##0.00", 0.005, "0,01"},
      {"#,##0.00", 2.675, "2,67"},
      {"#,##0.00", -0.001, "0,00"},
      {"#,##0", 1234567, "1.234.567"},
      {"0.000", 2, "2,000"},
      {"0.000", -0.0005, "-0,001"},
      {"00", 7, "07"},
      {"00", 123, "123"},
      {"000000", 42, "000042"},
      {"#.##", 0, ""},
      {"#.##", 0.5, ",5"},
      {"0.##", 1, "1"},
      {"0.##", 1.5, "1,5"},
      {"0.0#", 1.256, "1,26"},
      {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
      {"#,##0.00;(#,##0.00);'zero'", 0, "zero"},
      {"#,##0.00;(#,##0.00);'zero'", -0.001, "zero"},  // rounds to 0: the zero section
      {"0.00;;\"-\"", 0, "-"},
      {"0.00;;", 0, "0,00"},
      {"'R$ '#,##0.00", 10, "R$ 10,00"},
      {"0 'un'", 3, "3 un"},
      {"00-00", 1234, "12-34"},
      {"0.00%", 12.5, "12,50%"},
      {"", 1.5, "1,5"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.v), c.esperado) << c.mascara << " " << c.v;
}

TEST(KvSysUtilsNumero, ReadsNumbersWithTheSettings) {
  // Digits may be missing on one side of the comma but not on both. Thousand separators are
  // refused, so 1.234,56 does not read back although FormatFloat can print it. An exponent without
  // digits fails, and so does a value too large for a double.
  const struct {
    const char* texto;
    bool ok;
    double v;
  } casos[] = {
      {"1234,56", true, 1234.56}, {" -1,5 ", true, -1.5}, {"+3", true, 3},   {"1,5E3", true, 1500},
      {"2e-2", true, 0.02},       {"12,", true, 12},      {",5", true, 0.5}, {"1.234,56", false, 0},
      {"12.5", false, 0},         {"abc", false, 0},      {"", false, 0},    {",", false, 0},
      {"1e", false, 0},           {"1,5 x", false, 0},    {"--1", false, 0}, {"1e999", false, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    double v = -9;
    EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.texto), v), c.ok);
    EXPECT_DOUBLE_EQ(v, c.ok ? c.v : -9);
  }
  EXPECT_EQ(StrToFloatDef(QStringLiteral("x"), 7.5), 7.5);
  EXPECT_EQ(StrToFloatDef(QStringLiteral("2,5"), 7.5), 2.5);

  GuardaFormato guarda;
  // Both separators are swapped together, since leaving the point as thousand separator would give
  // it two roles. The text 12.5, refused in the table above, now reads as a number.
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().ThousandSeparator = QLatin1Char(',');
  double v = 0;
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("12.5"), v));
  EXPECT_EQ(v, 12.5);
  EXPECT_EQ(FloatToStr(1234.5), "1234.5");
  EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), "1,234.50");
  // An explicit copy of the settings is not affected.
  EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, TFormatSettings()), "1.234,50");
}

TEST(KvSysUtilsNumero, ReadsIntegers) {
  // Leading spaces are accepted but trailing ones are not, unlike in TryStrToFloat. One step
  // beyond either 64-bit limit fails instead of wrapping around. Hexadecimal forms are refused.
  const struct {
    const char* texto;
    bool ok;
    qint64 v;
  } casos[] = {
      {"123", true, 123},
      {"  -15", true, -15},
      {"+7", true, 7},
      {"9223372036854775807", true, std::numeric_limits<qint64>::max()},
      {"-9223372036854775808", true, std::numeric_limits<qint64>::min()},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"12 ", false, 0},
      {"1.0", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"$10", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    qint64 v = -9;
    EXPECT_EQ(TryStrToInt64(QString::fromUtf8(c.texto), v), c.ok);
    EXPECT_EQ(v, c.ok ? c.v : -9);
  }
  // 4294967296 is 2 to the 32nd, whose low 32 bits are all zero. Getting -1 rather than 0 shows
  // that the range is checked and the value is not just truncated.
  EXPECT_EQ(StrToIntDef(QStringLiteral("4294967296"), -1), -1);  // beyond int
  EXPECT_EQ(StrToIntDef(QStringLiteral("42"), -1), 42);
  EXPECT_EQ(StrToInt64Def(QStringLiteral("4294967296"), -1), 4294967296LL);
  EXPECT_EQ(IntToStr(-42), "-42");
}

// The file print target numbers its files once, whatever their extension: the
// PDF of a receipt and the raw slip after it never share a number.
TEST(AlvoArquivo, NumeraUmaVezQualquerQueSejaAExtensao) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // The test does not create the impressao folder. QFile makes no folders, so the first file can
  // be created only if ProximoArquivoDoAlvo has made it.
  const QString pdf = pasta.filePath(QStringLiteral("impressao/relatorio.pdf"));
  const QString prn = pasta.filePath(QStringLiteral("impressao/relatorio.prn"));
  // The next number depends on the files already present, so each name must be created before
  // asking again. A failed ASSERT returns from this lambda only, and the test goes on.
  const auto cria = [](const QString& nome) {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  const QString primeiro = kv::impressao::ProximoArquivoDoAlvo(pdf);
  EXPECT_TRUE(primeiro.endsWith(QStringLiteral("impressao/relatorio-0001.pdf"))) << primeiro.toStdString();
  cria(primeiro);
  const QString segundo = kv::impressao::ProximoArquivoDoAlvo(prn);
  EXPECT_TRUE(segundo.endsWith(QStringLiteral("impressao/relatorio-0002.prn"))) << segundo.toStdString();
  cria(segundo);
  // The name is requested but the file is not created, so number 3 stays free for the last check.
  EXPECT_TRUE(kv::impressao::ProximoArquivoDoAlvo(pdf).endsWith(QStringLiteral("relatorio-0003.pdf")));
  // Other names in the folder take no number.
  cria(pasta.filePath(QStringLiteral("impressao/relatorio-final.pdf")));
  // This name does carry a number, but under another base name, so relatorio still gets 0003.
  cria(pasta.filePath(QStringLiteral("impressao/outro-0003.pdf")));
  EXPECT_TRUE(kv::impressao::ProximoArquivoDoAlvo(prn).endsWith(QStringLiteral("relatorio-0003.prn")));
}

}  // namespace
