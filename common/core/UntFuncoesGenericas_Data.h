#pragma once
// Date and time routines of the generic routine unit: conversions from text that
// never fail, the fixed text forms of dates and times, the date and time literals
// of SQL text, Portuguese names, durations as text, the checks of date fields and
// the greeting of the hour. Values are TDateTime (days since 30/12/1899).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "platform/KvDateTime.h"

class QWidget;

// ---------------------------------------------------------------------------
// Conversions from text (none raises)
// ---------------------------------------------------------------------------

// The date of a typed text (dd/mm/yyyy, d/m/yy ...). A day too large for its month
// is brought back to the month's last day (31/04/2024 gives 30/04/2024); an empty
// text gives 0 (30/12/1899), a text that is no date 01/01/0001.
TDateTime TextoParaData(const QString& Texto);
// The date and time of a text; 01/01/0001 12:12:00 when it is none.
TDateTime TextoParaDataHora(const QString& Texto);
// The time of a text; 00:00 when it is none.
TDateTime TextoParaHora(const QString& Texto);
// "HH:MM" as hours x 60 + minutes; 0 when that does not fit in 64 bits.
qint64 HoraEmMinutos(const QString& Texto);

// ---------------------------------------------------------------------------
// Texts of a value (empty when the value cannot be shown)
// ---------------------------------------------------------------------------

QString DataParaTexto(TDateTime Momento);          // dd/mm/yyyy
QString FormataData(TDateTime Momento);            // the same as DataParaTexto
QString DataHoraParaTexto(TDateTime Momento);      // dd/mm/yyyy hh:nn:ss
QString HoraParaTexto(TDateTime Momento);          // hh:nn:ss
QString HoraMinutoTexto(TDateTime Momento);        // hh:nn
QString HoraTexto(TDateTime Momento);              // hh
QString DataParaTextoAnoCurto(TDateTime Momento);  // dd/mm/yy from the short date format
QString DataCurtaTexto(TDateTime Momento);         // dd/mm/yy
QString DiaMesHoraTexto(TDateTime Momento);        // dd/mm h:n (05/03 9:7)
QString DiaTexto(TDateTime Momento);               // dd
QString MesTexto(TDateTime Momento);               // mm
int DiaDoMes(TDateTime Momento);
// The year in four digits; a year below 100 gets "20" in front of its digits.
QString AnoTexto(TDateTime Momento);
// The last two digits of the year (of a year below 100, its digits as they are).
QString AnoCurtoTexto(TDateTime Momento);
QString DiaDaSemana(TDateTime Momento);       // Domingo ... Sábado
QString MesExtenso(TDateTime Momento);        // Janeiro ... Dezembro
QString DataComDiaSemana(TDateTime Momento);  // Ter, 05/03/24
QString DataExtenso(TDateTime Momento);       // 05 de Março de 2024
TDateTime UltimoDiaMes(TDateTime Momento);
int DiasNoMes(TDateTime Momento);

// ---------------------------------------------------------------------------
// Pieces of date-time texts
// ---------------------------------------------------------------------------

// True when the first two characters are blank (an unfilled masked date).
bool DataVazia(const QString& Texto);
// A date field left wholly empty: nothing but the mask's places and separators
// ("", "  /  /    ", "__/__/____", "  /  /       :  "). A date typed in part, even
// with its first place blank ("_5/03/2026", " 5/03/2026"), is filled: it must then
// be a whole date, never taken for no date and its value or criterion dropped.
bool DataNaoDigitada(const QString& Texto);
// No date to store: a field left wholly empty (as DataNaoDigitada) or holding
// nothing but zeros (00/00/0000, the server's zero date 0000-00-00).
bool DataSemValor(const QString& Texto);
// A date typed dd/mm/yyyy, or dd/mm/yy read as 20yy: invalid when it is none. The
// day's or month's first place left blank (" 5/03/2026", or "5/03/2026" as a Qt mask
// hands it over) is the 5th, as the entry's own fields read it; a place left blank
// inside a number ("_5/03/2026", "  /03/2026", "05/03/20 6") makes no date.
QDate DataDigitadaDiaMesAno(const QString& Texto);
// A place left blank (or "_") inside the day or the month ("5 /03/2026",
// "05/3_/2026"), inside the hour ("05/03/2026 1 :15"), at the end of the year
// ("05/03/202 ", "05/03/2   "), a year of one or three digits after blanks
// ("05/03/ 026", "05/03/   2") or the end of the minutes or seconds
// ("05/03/2026 10:0 "), which the lenient readers (TryStrToDate) skip, taking the
// 5th of March, one o'clock, the year 202, 26 or 2002, or 10:00: a date typed in
// part, no date.
bool BrancoDentroDoNumeroDaData(const QString& Texto);
// A day and month typed dd/mm (a "99/99" box as its mask shows it): "dd/mm" with
// both numbers in two digits, the day's or month's first place left blank
// (" 5/03") read as DataDigitadaDiaMesAno reads it. Empty when it is no day 1 to
// 31 of a month 1 to 12 ("5 /03", "  /03", "00/03", "10/13"); a day past the
// month's end (31/02) is kept, as a birthday text it simply matches nothing.
QString DiaMesDigitado(const QString& Texto);
// A date and time typed dd/mm/yyyy hh:nn (or hh:nn:ss), the date read as
// DataDigitadaDiaMesAno reads it. The time may be left wholly blank (nothing, or
// the mask's ":" alone): the date is then taken at midnight and HoraDigitada is
// false. Invalid when the date is none or the time is typed in part.
QDateTime DataHoraDigitada(const QString& Texto, bool* HoraDigitada = nullptr);
// The text before the first blank; the trimmed text when there is none.
QString ParteAntesEspaco(const QString& Texto);
// The (up to six) characters after the first blank; empty when there is none.
QString ParteDepoisEspaco(const QString& Texto);
// "date time": the date rewritten as dd/mm/yyyy, a blank and the next eight
// characters of the time. A text without a blank gives the date alone.
QString NormalizaDataHora(const QString& Texto);
// "date time" without a time, or with 00:00, becomes the date + " 00:01".
QString AjustaHoraZero(const QString& Texto);
// A date written with another separator (5.3.2024, 05-03-2024) gets slashes.
QString AjustaSeparadorData(const QString& Texto);

// ---------------------------------------------------------------------------
// SQL literals ("null" is the unquoted SQL null)
// ---------------------------------------------------------------------------

// 'yyyy-mm-dd' of a date text; null for an unfilled date ("  /  /    ", 00/00/0000).
QString DataSql(const QString& Texto);
QString DataSqlSemAspas(const QString& Texto);
// The same as a bound value: the date text 'yyyy-mm-dd', or NULL (a null
// QVariant) for an unfilled date, never the text "null", which the server reads
// as the zero date.
QVariant DataSqlParametro(const QString& Texto);
// 'yyyy-mm-dd hh:nn:ss' of a date-time text; null for an empty text.
QString DataHoraSql(const QString& Texto);
QString DataHoraSqlSemAspas(const QString& Texto);
// The end bound of a period as DataHoraSql, a text typed to the minute holding
// its whole last minute ("31/03/2024 23:59" reaches '2024-03-31 23:59:59').
QString DataHoraFimSql(const QString& Texto);
// 'hh:nn' of a time text; null for an empty or unfilled time.
QString HoraSql(const QString& Texto);

// ---------------------------------------------------------------------------
// Durations and counts
// ---------------------------------------------------------------------------

// Whole days from Inicio to Fim as years, months and days of 365 and 30 days:
// "02a 09m 00d ", "01m 15d ", "10d 00h 00m "; empty for no (or a negative, or a
// fractional) difference.
QString TempoEntreDatas(TDateTime Inicio, TDateTime Fim);
// The months from Inicio's to Fim's, both counted, as text; empty when none.
QString QuantidadeMeses(TDateTime Inicio, TDateTime Fim);
QString SegundosEmTexto(qint64 Segundos);  // 01d 02h 03m 04s, 02h 03m 04s, 03m 04s, 04s
QString SegundosEmHora(qint64 Segundos);   // 01.02:03:04, 02:03:04, 03:04
QString MinutosEmHora(int Minutos);        // HH:MM; -01:30 for -90
// SegundosEmHora of the time from Momento to now (00:00 for a future moment).
QString TempoDecorrido(TDateTime Momento);
// A count that grows with the date-time (months of 31 days, years of 365); the
// difference of two counts shows how long a task took.
qint64 DataHoraEmSegundos(TDateTime Momento);

// ---------------------------------------------------------------------------
// Greeting and checks of date fields
// ---------------------------------------------------------------------------

// "Bom Dia", "Boa Tarde" or "Boa Noite" by an hour "hh:mm" (the server's, read when
// the greeting is shown: AgoraServidor().HoraTexto).
QString Saudacao(const QString& HoraTexto);
// The refusal of a date field named Rotulo ("a data Início"): Apelido + " " +
// Rotulo + " está Incorreta, por favor Verifique.".
QString TextoDataIncorreta(const QString& Apelido, const QString& Rotulo);
// Whether Texto is a date as ValidaData reads it (a two-digit year is 20yy; the
// year is what follows the last slash), and that date in Data.
bool DataValidada(const QString& Texto, TDateTime& Data);
// When Texto is not a date (a two-digit year is read as 20yy): the notice
// TextoDataIncorreta(Apelido, Rotulo), the focus
// on Campo when given, and the silent end of the calling operation (EAbort).
void ValidaData(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo = nullptr);
// The date of a field as its mask shows it (Texto with its blanks, as
// TMaskEdit::Text gives it), read as DataDigitadaDiaMesAno reads it; when it is
// none, the refusal of ValidaData (notice, focus on Campo, EAbort).
QDate ValidaDataDigitada(const QString& Apelido, const QString& Texto, const QString& Rotulo,
                         QWidget* Campo = nullptr);
// The same for a date and time as its mask shows it, read as DataHoraDigitada
// reads it ("01/12/26   10:00" is of 2026, a time left blank midnight).
QDateTime ValidaDataHoraDigitada(const QString& Apelido, const QString& Texto, const QString& Rotulo,
                                 QWidget* Campo = nullptr);
// The same for a date and time.
void ValidaDataHora(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo = nullptr);
