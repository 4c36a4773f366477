/*
 * Holds the date and time routines to tables of inputs and expected results: reading typed dates,
 * writing moments as text or SQL literals, measuring durations, greeting by the hour and refusing
 * bad dates. The conversions answer unreadable input with a fixed fallback value or an empty text,
 * while the validation routines show a notice and throw EAbort, so that test needs a login and
 * scripted dialogues. The date formats are global state; the one test that changes them puts them
 * back.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QRegularExpression>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/tests/ApoioTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvLoginTeste.h"

namespace {

// Shows the time as well, so that an hour left over in a value that should be a bare date is
// noticed.
QString dmy(TDateTime d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), d); }

// A day past the month's end becomes its last day: 31/04/2024 gives 30/04/2024. The repair has a
// limit, since 35/03/2024 gives 01/01/0001, the answer for unreadable text, while blank text gives
// 30/12/1899, which is zero as a TDateTime. A repaired date keeps its year as typed: 31/02/24
// falls in the year 24, though 5/3/24 is read as 2024.
TEST(DataConversao, TextoParaDataRepairsTheDayAndFallsBack) {
  const struct {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"05/03/2024", "05/03/2024"},   {"5/3/24", "05/03/2024"},     {"31/04/2024", "30/04/2024"},
      {"31/02/2021", "28/02/2021"},   {"30/02/2024", "29/02/2024"}, {"32/01/2024", "31/01/2024"},
      {"29/02/2023", "28/02/2023"},   {"31/02/24", "29/02/0024"},   {"", "30/12/1899"},
      {"   ", "30/12/1899"},          {"abc", "01/01/0001"},        {"05/03/2024 10:30", "05/03/2024"},
      {"05/03/  2024", "05/03/2024"}, {"35/03/2024", "01/01/0001"}, {"05/13/2024", "01/01/0001"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(dmy(TextoParaData(QString::fromUtf8(c.texto))), QString::fromUtf8(c.esperado) + " 00:00:00") << c.texto;
  EXPECT_EQ(dmy(TextoParaDataHora(QStringLiteral("05/03/2024 14:30"))), "05/03/2024 14:30:00");
  // Unreadable text has its own mark here, the first day of year 1 at 12:12, unlike the bare
  // date's midnight.
  EXPECT_EQ(dmy(TextoParaDataHora(QStringLiteral("xx"))), "01/01/0001 12:12:00");
  EXPECT_EQ(TextoParaHora(QStringLiteral("14:30")), EncodeTime(14, 30, 0));
  // Zero is also midnight, so the caller cannot tell an unreadable hour from a typed 00:00.
  EXPECT_EQ(TextoParaHora(QStringLiteral("x")), 0);
  EXPECT_EQ(HoraEmMinutos(QStringLiteral("02:30")), 150);
  EXPECT_EQ(HoraEmMinutos(QStringLiteral("10:05")), 605);
  EXPECT_EQ(HoraEmMinutos(QString()), 0);
  // Hours whose minutes a 64-bit integer cannot hold are no time either.
  const struct {
    // 153722867280912930 hours are 9223372036854775800 minutes, so 7 more reach the largest 64-bit
    // value exactly and 8 pass it, giving 0. On the negative side one more hour passes the lowest
    // value. The multiplication by 60 and the addition must therefore both be checked.
    const char* texto;
    qint64 minutos;
  } extremos[] = {
      {"3685477758089909999:0", 0},  {"153722867280912930:07", std::numeric_limits<qint64>::max()},
      {"153722867280912930:08", 0},  {"-153722867280912930:00", -9223372036854775800LL},
      {"-153722867280912931:00", 0},
  };
  for (const auto& c : extremos) EXPECT_EQ(HoraEmMinutos(QLatin1String(c.texto)), c.minutos) << c.texto;
}

TEST(DataTextos, FixedTextFormsOfAMoment) {
  // Every part but the year has one digit, which shows the forms that pad it and the one that does
  // not: DiaMesHoraTexto gives "9:7".
  const TDateTime m = EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 3);
  const struct {
    QString (*f)(TDateTime);
    const char* esperado;
  } casos[] = {
      {DataParaTexto, "05/03/2024"},
      {FormataData, "05/03/2024"},
      {DataHoraParaTexto, "05/03/2024 09:07:03"},
      {HoraParaTexto, "09:07:03"},
      {HoraMinutoTexto, "09:07"},
      {HoraTexto, "09"},
      {DataParaTextoAnoCurto, "05/03/24"},
      {DataCurtaTexto, "05/03/24"},
      {DiaMesHoraTexto, "05/03 9:7"},
      {DiaTexto, "05"},
      {MesTexto, "03"},
      {AnoTexto, "2024"},
      {AnoCurtoTexto, "24"},
      {DiaDaSemana, "Terça"},
      {MesExtenso, "Março"},
      {DataComDiaSemana, "Ter, 05/03/24"},
      {DataExtenso, "05 de Março de 2024"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.f(m), QString::fromUtf8(c.esperado));
    // A billion days lies beyond the calendar; each form must answer with an empty text and not
    // raise an error.
    EXPECT_EQ(c.f(1e9), "") << c.esperado;  // a value that cannot be shown
  }
  EXPECT_EQ(DiaDoMes(m), 5);
  // Zero is a date like any other here, not an empty one.
  EXPECT_EQ(DataParaTexto(0), "30/12/1899");
  EXPECT_EQ(AnoTexto(EncodeDate(5, 6, 7)), "205");
  EXPECT_EQ(AnoCurtoTexto(EncodeDate(5, 6, 7)), "5");
  EXPECT_EQ(DataComDiaSemana(EncodeDate(2024, 3, 9)), "Sáb, 09/03/24");
  EXPECT_EQ(DataExtenso(EncodeDate(2024, 12, 25)), "25 de Dezembro de 2024");

  const struct {
    // February is tried in a leap year, in a common one and in 1900, which divides by 4 but is not
    // a leap year.
    int a, m, dias, ultimo;
  } meses[] = {{2024, 2, 29, 29}, {2023, 2, 28, 28}, {2024, 4, 30, 30}, {2024, 12, 31, 31}, {1900, 2, 28, 28}};
  for (const auto& c : meses) {
    // Taken at noon, so the comparison with a bare EncodeDate shows that UltimoDiaMes drops the
    // time.
    const TDateTime d = EncodeDate(c.a, c.m, 10) + 0.5;
    EXPECT_EQ(DiasNoMes(d), c.dias) << c.a << "-" << c.m;
    EXPECT_EQ(UltimoDiaMes(d), EncodeDate(c.a, c.m, c.ultimo)) << c.a << "-" << c.m;
  }
}

TEST(DataTextos, DataParaTextoRepairsOtherShortFormats) {
  // A copy, while FormatSettings() gives access to the shared settings. The loop uses EXPECT,
  // which does not leave the test, so the settings are put back after a mismatch too.
  TFormatSettings antes = FormatSettings();
  const TDateTime m = EncodeDate(2024, 3, 5);
  // Whatever the short format's padding or separator, the result must stay dd/mm/yyyy, because
  // other routines cut such texts by position.
  for (const auto& [formato, separador] :
       {std::pair{"d/m/yyyy", '/'}, {"dd/m/yyyy", '/'}, {"d/mm/yyyy", '/'}, {"dd-mm-yyyy", '-'}}) {
    FormatSettings().ShortDateFormat = QString::fromLatin1(formato);
    FormatSettings().DateSeparator = QLatin1Char(separador);
    EXPECT_EQ(DataParaTexto(m), "05/03/2024") << formato;
  }
  FormatSettings() = antes;
}

TEST(DataPedacos, PiecesOfDateTimeTexts) {
  EXPECT_TRUE(DataVazia(QStringLiteral("  /  /    ")));
  EXPECT_TRUE(DataVazia(QString()));
  EXPECT_FALSE(DataVazia(QStringLiteral("05/03/2024")));
  EXPECT_EQ(ParteAntesEspaco(QStringLiteral("05/03/2024 10:00")), "05/03/2024");
  EXPECT_EQ(ParteAntesEspaco(QStringLiteral("05/03/2024\t")), "05/03/2024");
  // What follows the blank is cut to six characters, so the seconds are lost but their colon
  // stays.
  EXPECT_EQ(ParteDepoisEspaco(QStringLiteral("05/03/2024 10:00:00")), "10:00:");
  EXPECT_EQ(ParteDepoisEspaco(QStringLiteral("05/03/2024")), "");
  // The date is padded and its day repaired, the hour is kept as typed, with or without seconds,
  // and any text after it is dropped.
  EXPECT_EQ(NormalizaDataHora(QStringLiteral("5/3/2024 10:00:00 extra")), "05/03/2024 10:00:00");
  EXPECT_EQ(NormalizaDataHora(QStringLiteral("31/02/2024 08:00")), "29/02/2024 08:00");
  EXPECT_EQ(NormalizaDataHora(QStringLiteral("5/3/24")), "05/03/2024");

  const struct {
    // A missing, blank or midnight hour becomes 00:01; any other hour stays as it is.
    const char* f;
    const char* esperado;
  } zero[] = {{"05/03/2024", "05/03/2024 00:01"},
              {"05/03/2024 00:00:00", "05/03/2024 00:01"},
              {"05/03/2024   :  ", "05/03/2024 00:01"},
              {"05/03/2024 10:00", "05/03/2024 10:00"},
              {"05/03/2024 00:00:01", "05/03/2024 00:01"}};  // the seconds are not looked at
  for (const auto& c : zero) EXPECT_EQ(AjustaHoraZero(QString::fromUtf8(c.f)), c.esperado) << c.f;

  const struct {
    // Only the first two separators are changed, so the third dot in "5.3.2024.1" stays.
    const char* de;
    const char* para;
  } separadores[] = {{"5.3.2024", "5/3/2024"},
                     {"05-03-2024", "05/03/2024"},
                     {"05/03/2024", "05/03/2024"},
                     {"05032024", "05032024"},
                     {"5.3.2024.1", "5/3/2024.1"},
                     {"5", "5"},
                     {"", ""}};
  for (const auto& c : separadores) EXPECT_EQ(AjustaSeparadorData(QString::fromUtf8(c.de)), c.para) << c.de;
}

TEST(DataSqlLiterais, DateTimeAndTimeLiterals) {
  const struct {
    // A blank mask, empty text and 00/00/0000 become null, a bare word even in the forms that
    // otherwise quote. DataSql repairs the day, so 31/02/2021 gives the 28th, but DataHoraSql only
    // rearranges it. HoraSql pads the hour, drops the seconds and does not check the range, as
    // 25:00 shows.
    QString (*f)(const QString&);
    const char* texto;
    const char* esperado;
  } casos[] = {
      {DataSql, "  /  /    ", "null"},
      {DataSql, "05/03/2024", "'2024-03-05'"},
      {DataSql, "00/00/0000", "null"},
      {DataSql, "31/02/2021", "'2021-02-28'"},
      {DataSql, "5/3/24", "'2024-03-05'"},
      {DataSql, "12/ab", "'0001-01-01'"},
      {DataSql, "", "null"},
      {DataSqlSemAspas, "05/03/2024", "2024-03-05"},
      {DataSqlSemAspas, "  /  /    ", "null"},
      {DataHoraSql, "05/03/2024 14:30", "'2024-03-05 14:30:00'"},
      {DataHoraSql, "05/03/24 14:30", "'2024-03-05 14:30:00'"},
      {DataHoraSql, "05/03/2024", "'2024-03-05 00:00:00'"},
      {DataHoraSql, "", "null"},
      {DataHoraSql, "   ", "null"},
      {DataHoraSql, "31/02/2024 10:00:00", "'2024-02-31 10:00:00'"},  // not a date: as typed
      {DataHoraSql, "31/02/24 10:00:00", "'2024-02-31 10:00:00'"},
      {DataHoraSqlSemAspas, "05/03/2024 14:30", "2024-03-05 14:30:00"},
      {HoraSql, "14:30", "'14:30'"},
      {HoraSql, "9:05", "'09:05'"},
      {HoraSql, "14:30:59", "'14:30'"},
      {HoraSql, "  ", "null"},
      {HoraSql, "", "null"},
      {HoraSql, "  :  ", "null"},
      {HoraSql, "25:00", "'25:00'"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.f(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(DataSqlLiterais, TypedTextCannotLeaveTheLiteral) {
  // Texts that are no date or time reach the statement as typed, escaped.
  EXPECT_EQ(DataHoraSql(QStringLiteral("aaaaaaaaaaa' or 1#")), "'aaaa-aa-aa '' or 1#'");
  // The first eleven characters are taken by position as the date and its blank, which is why they
  // come out as "aaaa-aa-aa ". From the twelfth on the text is kept, with the backslash and the
  // quote both doubled. The form without outer quotes needs this as well, since its result is
  // meant to stand between quotes.
  EXPECT_EQ(DataHoraSqlSemAspas(QStringLiteral("aaaaaaaaaaa\\' or 1")), "aaaa-aa-aa \\\\'' or 1");
  EXPECT_EQ(HoraSql(QStringLiteral("1'or'")), "'1''or'''");
}

TEST(DataDuracoes, DurationsAndCounts) {
  const TDateTime d = EncodeDate(2024, 1, 10);
  const struct {
    // Years count 365 days and months 30: 1000 = 2 x 365 + 9 x 30 + 0. Only three units are shown,
    // starting from the largest in use, and the trailing blank is part of the result. Less than a
    // day, or an end before the start, gives an empty text.
    double dias;
    const char* esperado;
  } tempos[] = {{1000, "02a 09m 00d "},
                {45, "01m 15d "},
                {10, "10d 00h 00m "},
                {365, "01a 00m 00d "},
                {0, ""},
                {-5, ""},
                {0.5, ""}};
  for (const auto& t : tempos) EXPECT_EQ(TempoEntreDatas(d, d + t.dias), t.esperado) << t.dias;

  // Counts the calendar months touched, both ends included, whatever the days: November to
  // February gives 4. An end in an earlier month gives an empty text, not zero.
  EXPECT_EQ(QuantidadeMeses(EncodeDate(2024, 1, 15), EncodeDate(2024, 3, 10)), "3");
  EXPECT_EQ(QuantidadeMeses(EncodeDate(2024, 11, 15), EncodeDate(2025, 2, 10)), "4");
  EXPECT_EQ(QuantidadeMeses(EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31)), "1");
  EXPECT_EQ(QuantidadeMeses(EncodeDate(2024, 5, 1), EncodeDate(2024, 3, 1)), "");

  const struct {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The worded form leaves out leading units
    // that are zero, while the clock form keeps at least minutes and seconds and sets the days
    // apart with a dot. Days are the largest unit, so 100 of them stay 100.
    qint64 s;
    const char* texto;
    const char* hora;
  } segundos[] = {{59, "59s", "00:59"},
                  {61, "01m 01s", "01:01"},
                  {3600, "01h 00m 00s", "01:00:00"},
                  {3661, "01h 01m 01s", "01:01:01"},
                  {90061, "01d 01h 01m 01s", "01.01:01:01"},
                  {0, "00s", "00:00"},
                  {1209600 + 3723, "14d 01h 02m 03s", "14.01:02:03"},
                  {100 * 86400, "100d 00h 00m 00s", "100.00:00:00"}};
  for (const auto& c : segundos) {
    EXPECT_EQ(SegundosEmTexto(c.s), c.texto) << c.s;
    EXPECT_EQ(SegundosEmHora(c.s), c.hora) << c.s;
  }
  const struct {
    // The sign is written once, before the padded absolute value: -90 gives "-01:30". Hours do not
    // wrap at 24 or stop at two digits.
    int m;
    const char* esperado;
  } minutos[] = {{0, "00:00"}, {59, "00:59"}, {-30, "-00:30"}, {-90, "-01:30"}, {6000, "100:00"}, {61, "01:01"}};
  for (const auto& c : minutos) EXPECT_EQ(MinutosEmHora(c.m), c.esperado) << c.m;

  // 3723 seconds are 01:02:03. The clock is read again inside the routine, so a second may pass in
  // between, and the pattern accepts 03 or 04.
  const QString decorrido = TempoDecorrido(Now() - 14 - 3723.0 / 86400);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^14\\.01:02:0[34]$")).match(decorrido).hasMatch())
      << decorrido.toStdString();
  // A moment still to come counts as no time passed, never as a negative one.
  EXPECT_EQ(TempoDecorrido(Now() + 1), "00:00");

  const TDateTime m = EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 3);
  // Not a calendar count: a month weighs 31 days and a year 365. Differences are exact within one
  // month, like the minute checked next.
  EXPECT_EQ(DataHoraEmSegundos(m), 3 + 60 * 7 + 3600 * 9 + 86400LL * 5 + 86400LL * 31 * 3 + 86400LL * 365 * 2024);
  EXPECT_EQ(DataHoraEmSegundos(m + EncodeTime(0, 1, 0)) - DataHoraEmSegundos(m), 60);
}

TEST(DataSaudacao, GreetingByTheServerHour) {
  // The table holds both sides of each change: morning starts at 06:00, afternoon at 12:00 and
  // night at 18:00. An empty hour is greeted as night.
  const struct {
    const char* hora;
    const char* saudacao;
  } casos[] = {{"12:00", "Boa Tarde"}, {"17:59", "Boa Tarde"}, {"18:00", "Boa Noite"}, {"06:00", "Bom Dia"},
               {"11:59", "Bom Dia"},   {"05:59", "Boa Noite"}, {"00:30", "Boa Noite"}, {"", "Boa Noite"}};
  for (const auto& c : casos) EXPECT_EQ(Saudacao(QString::fromUtf8(c.hora)), c.saudacao) << c.hora;
}

TEST(DataValida, DateChecksEndTheOperationWithANotice) {
  // The notice begins with the name of the user logged in, so the test needs a known one.
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kv::teste::RoteiroDialogos roteiro;
  // A two-digit year is 20yy, also with the four-digit mask's last places blank.
  for (const char* ok : {"29/02/2024", "29/02/24", "31/12/99", "5/3/2024", "5/3/24", "05/01/26  "})
    EXPECT_NO_THROW(ValidaData(ApelidoLogado, QString::fromUtf8(ok), QStringLiteral("a data Início"))) << ok;
  // The hour's first place left blank is that hour.
  for (const char* ok : {"05/03/2024 14:30", "05/03/2024  9:30", "05/03/2024 14:30:05", "05/01/26   14:30"})
    EXPECT_NO_THROW(ValidaDataHora(ApelidoLogado, QString::fromUtf8(ok), QStringLiteral("a data"))) << ok;
  // Accepted dates must be silent: a notice without the exception would pass the checks above and
  // be caught only here.
  EXPECT_TRUE(roteiro.mensagens().empty());

  // A blank inside the day, the month or the hour, or a year, minutes or seconds
  // typed in part, is a date typed in part, never the 5th, one o'clock, the year
  // 202 or 2002, or 10:00.
  const char* datas[] = {"29/02/2021", "  /  /    ", "32/01/2024", "abc",        "5 /03/2024", "05/3 /2024",
                         "05/03/202 ", "05/03/202",  "05/03/2   ", "05/03/2",    "5/3/2",
                         // the year's first place left blank too: never the year 26 or 2002
                         "05/03/ 026", "05/03/ 2  ", "05/03/   2", "05/03/_026"};
  for (const char* ruim : datas)
    EXPECT_THROW(ValidaData(ApelidoLogado, QString::fromUtf8(ruim), QStringLiteral("a data Início")), EAbort) << ruim;
  const char* momentos[] = {"5 /03/2024 14:30",   "05/03/202  14:30", "05/03/2024 1 :30", "05/03/2    14:30",
                            "05/03/2024 14:3 ",   "05/03/2024 14:3",  "05/03/2024 14:30:0 ",
                            "05/03/ 026 14:30",   "05/03/   2 14:30"};
  for (const char* ruim : momentos)
    EXPECT_THROW(ValidaDataHora(ApelidoLogado, QString::fromUtf8(ruim), QStringLiteral("a data Início")), EAbort)
        << ruim;
  // One notice for each refusal, 15 dates and 9 moments, so neither a silent refusal nor a doubled
  // notice gets through.
  ASSERT_EQ(roteiro.mensagens().size(), std::size(datas) + std::size(momentos));
  EXPECT_EQ(roteiro.ultima().texto, "ANA a data Início está Incorreta, por favor Verifique.");
  EXPECT_EQ(roteiro.ultima().titulo, "Atenção");
  EXPECT_EQ(roteiro.ultima().tipo, "OK");
  EXPECT_EQ(roteiro.ultima().corFonte, clRed);

  // The range of the hour is checked here, whereas HoraSql writes 25:00 as typed. The other
  // wording shows that the notice carries the description given by the caller.
  EXPECT_THROW(
      ValidaDataHora(ApelidoLogado, QStringLiteral("05/03/2024 25:00"), QStringLiteral("a data do Vencimento")),
      EAbort);
  EXPECT_EQ(roteiro.ultima().texto, "ANA a data do Vencimento está Incorreta, por favor Verifique.");
}

}  // namespace
