/*
 * Converts dates and times between typed text, TDateTime, display texts and SQL literals, and
 * measures and checks them. A TDateTime counts days, with the time of day as the fraction, so
 * differences are in days and are multiplied by 86400 to get seconds. The conversions from text do
 * not fail: they return a substitute value such as 0 or 01/01/0001. The Valida routines instead
 * show a message and leave through Abort, so code after them runs only with an accepted value. The
 * SQL routines build on the same conversions and turn blank text into null.
 */
#include "common/core/UntFuncoesGenericas_Data.h"

#include <QRegularExpression>

#include <QDateTime>
#include <QtNumeric>
#include <algorithm>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"

namespace {

const QChar Branco = QLatin1Char(' ');

// Accepts ASCII digits only, not the digits of other scripts that QChar::isDigit would let
// through.
bool digitoDeData(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The first existing date of day, day - 1 ... day - recuos of the month.
bool primeiraDataValida(qint64 dia, qint64 mes, qint64 ano, int recuos, TDateTime& data) {
  // Checked while still 64-bit, so a huge typed number cannot turn into a plausible one when
  // narrowed to int below.
  if (mes < 1 || mes > 12 || ano < 1 || ano > 9999) return false;
  // Walks back from a day the month does not have: 31/04/2024 fails and 30/04/2024 is taken.
  // 31/02/2023 needs three steps to reach the 28th.
  for (int r = 0; r <= recuos; ++r) {
    const qint64 d = dia - r;
    if (d >= 1 && d <= 31 && TryEncodeDate(int(ano), int(mes), int(d), data)) return true;
  }
  return false;
}

int anoDe(TDateTime m) {
  int a = 0, me = 0, d = 0;
  DecodeDate(m, a, me, d);
  return a;
}

// The year in four digits with zeros in front (empty when the value is not a date).
QString anoQuatroDigitos(TDateTime m) { return FormatDateTime(QStringLiteral("yyyy"), m); }

// Starts on Sunday, so the index is DayOfWeek minus 1.
const char16_t* const NomesDias[] = {u"Domingo", u"Segunda", u"Terça", u"Quarta", u"Quinta", u"Sexta", u"Sábado"};
const char16_t* const NomesMeses[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
                                      u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};

// The position of the first blank, or -1.
int primeiroBranco(const QString& t) { return int(t.indexOf(Branco)); }

// Ends in Abort and never returns, which is why callers need no branch after it. The field is
// handed to the message window.
[[noreturn]] void recusaData(const QString& apelido, const QString& rotulo, QWidget* campo) {
  MostraMensagem(TextoDataIncorreta(apelido, rotulo), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                 campo);
  Abort();
}

// yyyy-mm-dd hh:nn:ss from a dd/mm/yyyy hh:nn:ss or dd/mm/yy hh:nn:ss text.
QString dataHoraIso(const QString& texto) {
  QString t = texto;
  TDateTime m = 0;
  // Readable text is first brought to the full "dd/mm/yyyy hh:nn:ss" layout; unreadable text keeps
  // its own characters and is cut by position all the same.
  if (TryStrToDateTime(texto, m)) t = DataHoraParaTexto(m);
  // A blank in the ninth place means a year of two digits: "05/03/24 10:20:30" becomes "2024-03-05
  // 10:20:30".
  if (t.size() > 8 && t[8] == Branco)
    return QStringLiteral("20") + t.mid(6, 2) + QLatin1Char('-') + t.mid(3, 2) + QLatin1Char('-') + t.mid(0, 2) +
           Branco + t.mid(9, 8);
  return t.mid(6, 4) + QLatin1Char('-') + t.mid(3, 2) + QLatin1Char('-') + t.mid(0, 2) + Branco + t.mid(11, 8);
}

QString dataIso(const QString& texto) {
  // Going through TextoParaData means the result holds a formatted date and no typed characters.
  // An impossible day is moved back, so "31/04/2024" gives "2024-04-30", and unreadable text gives
  // "0001-01-01".
  const QString t = DataHoraParaTexto(TextoParaData(texto));
  return t.mid(6, 4) + QLatin1Char('-') + t.mid(3, 2) + QLatin1Char('-') + t.mid(0, 2);
}

// Looks only at the first two characters: an empty mask or a day "00" counts as not filled in,
// whatever the month and year say.
bool dataNaoPreenchida(const QString& texto) { return TextoParaInteiro(SoNumeros(texto.left(2))) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Conversions from text
// ---------------------------------------------------------------------------

TDateTime TextoParaData(const QString& Texto) {
  TDateTime d = 0;
  if (TryStrToDate(Texto, d)) return d;
  // Blank text gives 0, which keeps it apart from unreadable text, answered with 01/01/0001 at the
  // end.
  if (TiraEspacos(Texto).isEmpty()) return 0;
  const qint64 dia = TextoParaInteiro(Texto.mid(0, 2));
  const qint64 mes = TextoParaInteiro(Texto.mid(3, 2));
  // Recognises a year that starts in the ninth place, as in "05/03/  2024"; otherwise the year is
  // taken from the seventh. The ninth-place form steps back at most two days, the usual one three.
  const bool anoNaPosicaoNove = TextoParaInteiro(Texto.mid(8, 4)) >= 1000;
  const bool achou = anoNaPosicaoNove ? primeiraDataValida(dia, mes, TextoParaInteiro(Texto.mid(8, 4)), 2, d)
                                      : primeiraDataValida(dia, mes, TextoParaInteiro(Texto.mid(6, 4)), 3, d);
  return achou ? d : EncodeDate(1, 1, 1);
}

TDateTime TextoParaDataHora(const QString& Texto) {
  TDateTime m = 0;
  if (TryStrToDateTime(Texto, m)) return m;
  // Before 30/12/1899 a TDateTime is negative and its time is the size of the fraction, so
  // subtracting 12:12 here means 01/01/0001 at 12:12.
  return EncodeDate(1, 1, 1) - EncodeTime(12, 12, 0);
}

TDateTime TextoParaHora(const QString& Texto) {
  TDateTime h = 0;
  // Unreadable text and a typed midnight both give 0, so the result alone cannot tell them apart.
  return TryStrToTime(Texto, h) ? h : 0;
}

qint64 HoraEmMinutos(const QString& Texto) {
  // Without a colon the index is -1, so the hours are 0 and the minutes are read from the start:
  // "45" gives 45, while "10:30" gives 630.
  const int dois = int(Texto.indexOf(QLatin1Char(':')));
  const qint64 horas = dois < 0 ? 0 : TextoParaInteiro(Texto.left(dois));
  // Hours whose minutes do not fit in the result are no time: 0, like other text.
  qint64 minutos = 0;
  if (qMulOverflow(horas, qint64{60}, &minutos) ||
      qAddOverflow(minutos, TextoParaInteiro(Texto.mid(dois + 1, 2)), &minutos))
    return 0;
  return minutos;
}

// ---------------------------------------------------------------------------
// Texts of a value
// ---------------------------------------------------------------------------

QString DataParaTexto(TDateTime Momento) {
  QString s = DateToStr(Momento);
  // Nothing to complete when DateToStr gives no text; adding the year would make up half a date.
  if (s.isEmpty()) return s;
  const QString ano = QString::number(anoDe(Momento));
  s = s.left(6) + ano;
  const QChar barra = QLatin1Char('/');
  auto barraEm = [&](int i) { return i < s.size() && s[i] == barra; };
  // Pads a day or month of one digit, found by where the slashes stand: "5/3/2024" has them at 1
  // and 3, "15/3/2024" at 2 and 4, "5/12/2024" at 1 and 4. Each branch drops the year characters
  // left by the cut at six and adds the full year again.
  if (barraEm(1) && barraEm(3)) s = QLatin1Char('0') + s.mid(0, 2) + QLatin1Char('0') + s.mid(2, 2) + ano;
  else if (barraEm(2) && barraEm(4)) s = s.mid(0, 3) + QLatin1Char('0') + s.mid(3, 2) + ano;
  else if (barraEm(1) && barraEm(4)) s = QLatin1Char('0') + s.mid(0, 2) + s.mid(2, 3) + ano;
  return AjustaSeparadorData(s);
}

QString FormataData(TDateTime Momento) { return DataParaTexto(Momento); }

QString DataHoraParaTexto(TDateTime Momento) { return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Momento); }
QString HoraParaTexto(TDateTime Momento) { return FormatDateTime(QStringLiteral("hh:nn:ss"), Momento); }
QString HoraMinutoTexto(TDateTime Momento) { return FormatDateTime(QStringLiteral("hh:nn"), Momento); }
QString HoraTexto(TDateTime Momento) { return FormatDateTime(QStringLiteral("hh"), Momento); }

QString DataParaTextoAnoCurto(TDateTime Momento) {
  // Relies on DateToStr giving a day and a month of two digits, since the first six characters are
  // kept as they are.
  return DateToStr(Momento).left(6) + anoQuatroDigitos(Momento).mid(2, 2);
}

QString DataCurtaTexto(TDateTime Momento) {
  const QString ano = anoQuatroDigitos(Momento);
  // Without this a value that is not a date would come out as bare slashes.
  if (ano.isEmpty()) return QString();
  return DiaTexto(Momento) + QLatin1Char('/') + MesTexto(Momento) + QLatin1Char('/') + ano.mid(2, 2);
}

QString DiaMesHoraTexto(TDateTime Momento) { return FormatDateTime(QStringLiteral("dd/mm h:n"), Momento); }
QString DiaTexto(TDateTime Momento) { return FormatDateTime(QStringLiteral("dd"), Momento); }
QString MesTexto(TDateTime Momento) { return FormatDateTime(QStringLiteral("mm"), Momento); }

int DiaDoMes(TDateTime Momento) {
  int a = 0, m = 0, d = 0;
  DecodeDate(Momento, a, m, d);
  return d;
}

QString AnoTexto(TDateTime Momento) {
  const QString quatro = anoQuatroDigitos(Momento);
  if (quatro.isEmpty()) return quatro;
  const int ano = anoDe(Momento);
  // A year below 100 is taken as one of this century: the year 24 is shown as "2024".
  return ano < 100 ? QStringLiteral("20") + QString::number(ano) : quatro;
}

QString AnoCurtoTexto(TDateTime Momento) {
  const QString quatro = anoQuatroDigitos(Momento);
  if (quatro.isEmpty()) return quatro;
  const int ano = anoDe(Momento);
  // Both 24 and 2024 give "24".
  return ano < 100 ? QString::number(ano) : quatro.mid(2, 2);
}

QString DiaDaSemana(TDateTime Momento) {
  const int d = DayOfWeek(Momento);
  return d >= 1 && d <= 7 ? QString::fromUtf16(NomesDias[d - 1]) : QString();
}

QString MesExtenso(TDateTime Momento) {
  int a = 0, m = 0, d = 0;
  DecodeDate(Momento, a, m, d);
  return m >= 1 && m <= 12 ? QString::fromUtf16(NomesMeses[m - 1]) : QString();
}

QString DataComDiaSemana(TDateTime Momento) {
  const QString dia = DiaDaSemana(Momento);
  if (dia.isEmpty()) return QString();
  // For 5 March 2024 this gives "Ter, 05/03/24".
  return dia.left(3) + QStringLiteral(", ") + DiaTexto(Momento) + QLatin1Char('/') + MesTexto(Momento) +
         QLatin1Char('/') + AnoCurtoTexto(Momento);
}

QString DataExtenso(TDateTime Momento) {
  if (DiaTexto(Momento).isEmpty()) return QString();
  // For 5 March 2024 this gives "05 de Março de 2024".
  return DiaTexto(Momento) + QStringLiteral(" de ") + MesExtenso(Momento) + QStringLiteral(" de ") + AnoTexto(Momento);
}

TDateTime UltimoDiaMes(TDateTime Momento) {
  const QString resto = QLatin1Char('/') + MesTexto(Momento) + QLatin1Char('/') + AnoTexto(Momento);
  // The first day that exists wins: for February 2024, 31 and 30 are refused and 29/02/2024 is
  // returned. The time of day is lost, and 0 comes back when no day fits.
  for (const char* dia : {"31", "30", "29", "28"}) {
    TDateTime d = 0;
    if (TryStrToDate(QLatin1String(dia) + resto, d)) return d;
  }
  return 0;
}

int DiasNoMes(TDateTime Momento) {
  int a = 0, m = 0, d = 0;
  DecodeDate(Momento, a, m, d);
  return DaysInAMonth(a, m);
}

// ---------------------------------------------------------------------------
// Pieces of date-time texts
// ---------------------------------------------------------------------------

bool DataVazia(const QString& Texto) { return TiraEspacos(Texto.left(2)).isEmpty(); }

QString ParteAntesEspaco(const QString& Texto) {
  const int b = primeiroBranco(Texto);
  return b < 0 ? TiraEspacos(Texto) : Texto.left(b);
}

QString ParteDepoisEspaco(const QString& Texto) {
  const int b = primeiroBranco(Texto);
  return b < 0 ? QString() : Texto.mid(b + 1, 6);
}

QString NormalizaDataHora(const QString& Texto) {
  const int b = primeiroBranco(Texto);
  const QString data = DataParaTexto(TextoParaData(b < 0 ? Texto : Texto.left(b)));
  // Only the date is rewritten; up to eight characters after the blank are copied unchecked, so
  // "5/3/2024 10:20:30" becomes "05/03/2024 10:20:30".
  return b < 0 ? data : data + Branco + Texto.mid(b + 1, 8);
}

QString AjustaHoraZero(const QString& Texto) {
  const int b = primeiroBranco(Texto);
  const QString hora = b < 0 ? QString() : Texto.mid(b + 1, 6);
  // A missing time counts like a zero one: "05/03/2024" and "05/03/2024 00:00" both end in "
  // 00:01". Other texts come back unchanged.
  if (TextoParaInteiro(SoNumeros(hora)) != 0) return Texto;
  return (b < 0 ? Texto : Texto.left(b)) + QStringLiteral(" 00:01");
}

QString AjustaSeparadorData(const QString& Texto) {
  if (Texto.contains(QLatin1Char('/')) || Texto.size() < 3) return Texto;
  QChar separador;
  // The separator is the first non-digit in the second or third place. "2024-03-05" has digits in
  // both and is returned as it is.
  if (!digitoDeData(Texto[1])) separador = Texto[1];
  else if (!digitoDeData(Texto[2])) separador = Texto[2];
  else return Texto;
  QString r = Texto;
  int trocados = 0;
  // Stops after two replacements, so the same character inside a time survives: "05.03.2024 10.20"
  // becomes "05/03/2024 10.20".
  for (int i = 0; i < r.size() && trocados < 2; ++i) {
    if (r[i] == separador) {
      r[i] = QLatin1Char('/');
      ++trocados;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------
// SQL literals. What the user typed only reaches the statement through EscapaSql.
// ---------------------------------------------------------------------------

QString DataSql(const QString& Texto) {
  // The word null stays outside quotes, so the statement gets a real null and not a text.
  return dataNaoPreenchida(Texto) ? QStringLiteral("null") : EntreAspas(dataIso(Texto));
}

QString DataSqlSemAspas(const QString& Texto) {
  return dataNaoPreenchida(Texto) ? QStringLiteral("null") : dataIso(Texto);
}

QVariant DataSqlParametro(const QString& Texto) {
  // For a bound parameter: an empty QVariant stands for null, and the date goes without quotes
  // because it is not pasted into the statement.
  return dataNaoPreenchida(Texto) ? QVariant() : QVariant(dataIso(Texto));
}

QString DataHoraSql(const QString& Texto) {
  return TiraEspacos(Texto).isEmpty() ? QStringLiteral("null") : EntreAspas(dataHoraIso(Texto));
}

QString DataHoraFimSql(const QString& Texto) {
  const QDateTime m = QDateTime::fromString(Texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
  // An end given to the minute covers that whole minute: "05/03/2024 10:20" becomes 10:20:59. Text
  // in another form, such as one with seconds, goes through DataHoraSql unchanged in meaning.
  if (m.isValid()) return EntreAspas(m.addSecs(59).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  return DataHoraSql(Texto);
}

QString DataHoraSqlSemAspas(const QString& Texto) {
  // dataHoraIso can return pieces of the typed text when it could not read it, so the result is
  // escaped here even though no quotes are added.
  return TiraEspacos(Texto).isEmpty() ? QStringLiteral("null") : EscapaSql(dataHoraIso(Texto));
}

QString HoraSql(const QString& Texto) {
  if (TiraEspacos(Texto).isEmpty()) return QStringLiteral("null");
  QString t = Texto;
  TDateTime h = 0;
  // A readable time is brought to two digits each, so "8:05" is written as 08:05.
  if (TryStrToTime(Texto, h)) t = HoraMinutoTexto(h);
  // Indexing is allowed because blank text has already left above. Unreadable text that starts
  // with a blank is taken as no time; other text is cut to five characters.
  return t[0] == Branco ? QStringLiteral("null") : EntreAspas(t.left(5));
}

// ---------------------------------------------------------------------------
// Durations and counts
// ---------------------------------------------------------------------------

QString TempoEntreDatas(TDateTime Inicio, TDateTime Fim) {
  const double diferenca = Fim - Inicio;
  // Only a positive whole number of days is described; equal moments, a reversed order or a
  // difference with a part of a day give an empty text. The finite check comes first because the
  // value is converted to an integer next.
  if (!std::isfinite(diferenca) || diferenca != std::floor(diferenca) || diferenca <= 0) return QString();
  const qint64 n = qint64(diferenca);
  // Uses years of 365 and months of 30 days, not the calendar: 400 days leave 35 after one year
  // and give "01a 01m 05d ". The texts end in a blank.
  const qint64 anos = n / 365;
  if (anos > 0) {
    const qint64 r = n - 365 * anos;
    const qint64 meses = r / 30;
    return CompletaZeros(anos, 2) + QStringLiteral("a ") + CompletaZeros(meses, 2) + QStringLiteral("m ") +
           CompletaZeros(r - 30 * meses, 2) + QStringLiteral("d ");
  }
  const qint64 meses = n / 30;
  const qint64 dias = n - 30 * meses;
  if (meses > 0) return CompletaZeros(meses, 2) + QStringLiteral("m ") + CompletaZeros(dias, 2) + QStringLiteral("d ");
  return CompletaZeros(dias, 2) + QStringLiteral("d 00h 00m ");
}

QString QuantidadeMeses(TDateTime Inicio, TDateTime Fim) {
  int ai = 0, mi = 0, di = 0, af = 0, mf = 0, df = 0;
  DecodeDate(Inicio, ai, mi, di);
  DecodeDate(Fim, af, mf, df);
  // Both end months count: March to May is 5 - 3 + 1 = 3, and November to February of the next
  // year is 12 - 11 + 2 + 1 = 4.
  const int n = ai == af ? mf - mi + 1 : 12 - mi + mf + 1;
  return n > 0 ? QString::number(n) : QString();
}

namespace {
// Splits seconds into clock parts, with the days left unbounded: 93784 gives 1 day, 2 hours, 3
// minutes and 4 seconds.
struct Duracao {
  qint64 dias, horas, minutos, segundos;
  explicit Duracao(qint64 s) : dias(s / 86400), horas(s / 3600 % 24), minutos(s / 60 % 60), segundos(s % 60) {}
};
}  // namespace

QString SegundosEmTexto(qint64 Segundos) {
  const Duracao d(Segundos);
  // Each text extends the smaller one, and the largest part that is not zero picks which is
  // returned: 93784 gives "01d 02h 03m 04s", 64 gives "01m 04s".
  const QString s = CompletaZeros(d.segundos, 2) + QLatin1Char('s');
  const QString m = CompletaZeros(d.minutos, 2) + QStringLiteral("m ") + s;
  const QString h = CompletaZeros(d.horas, 2) + QStringLiteral("h ") + m;
  if (d.dias > 0) return CompletaZeros(d.dias, 2) + QStringLiteral("d ") + h;
  if (d.horas > 0) return h;
  if (d.minutos > 0) return m;
  return s;
}

QString SegundosEmHora(qint64 Segundos) {
  const Duracao d(Segundos);
  const QString ms = CompletaZeros(d.minutos, 2) + QLatin1Char(':') + CompletaZeros(d.segundos, 2);
  const QString hms = CompletaZeros(d.horas, 2) + QLatin1Char(':') + ms;
  // The days are set off by a dot, as in "01.02:03:04". Below one hour only minutes and seconds
  // remain, so "01:04" is 64 seconds.
  if (d.dias > 0) return CompletaZeros(d.dias, 2) + QLatin1Char('.') + hms;
  if (d.horas > 0) return hms;
  return ms;
}

QString MinutosEmHora(int Minutos) {
  // Widened before taking the absolute value, because the smallest int has no positive
  // counterpart. The sign is put back at the end, so -30 keeps it although its hours are 0:
  // "-00:30".
  const qint64 total = qAbs(qint64(Minutos));
  const QString r = CompletaZeros(total / 60, 2) + QLatin1Char(':') + CompletaZeros(total % 60, 2);
  return Minutos < 0 ? QLatin1Char('-') + r : r;
}

QString TempoDecorrido(TDateTime Momento) {
  const double segundos = std::round((Now() - Momento) * 86400.0);  // half away from zero
  // A moment in the future counts as no time elapsed and gives "00:00".
  return SegundosEmHora(segundos > 0 ? qint64(segundos) : 0);
}

qint64 DataHoraEmSegundos(TDateTime Momento) {
  int a = 0, me = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDate(Momento, a, me, d);
  DecodeTime(Momento, h, mi, s, ms);
  return s + 60LL * mi + 3600LL * h + 86400LL * d + 86400LL * 31 * me + 86400LL * 365 * a;
}

// ---------------------------------------------------------------------------
// Greeting and checks of date fields
// ---------------------------------------------------------------------------

QString Saudacao(const QString& HoraTexto) {
  const qint64 h = TextoParaInteiro(HoraTexto.left(2));
  // 12 to 17 is afternoon and 6 to 11 is morning; what remains, including 0 to 5, is greeted as
  // night.
  if (h >= 12 && h <= 17) return QStringLiteral("Boa Tarde");
  if (h >= 6 && h <= 11) return QStringLiteral("Bom Dia");
  return QStringLiteral("Boa Noite");
}

QString TextoDataIncorreta(const QString& Apelido, const QString& Rotulo) {
  return Apelido + QLatin1Char(' ') + Rotulo + QStringLiteral(" está Incorreta, por favor Verifique.");
}

bool BrancoDentroDoNumeroDaData(const QString& Texto) {
  // A blank (or the mask's "_") before the slash ending the day or the month, or
  // before the colon ending an hour of one digit (a blank time after the year is
  // no such hour); a year of one or three digits, its last or first places left
  // blank ("05/03/2   " read as 2002, "05/03/ 026" as the year 26); minutes or
  // seconds of one digit ("10:0 ", read as 10:00).
  static const QRegularExpression branco(QStringLiteral(
      "\\d[ _]+/|(?<![\\d/])\\d[ _]+:|/[ _]*\\d{3}(?!\\d)|/[ _\\d]*/[ _]*\\d(?!\\d)|:\\d(?!\\d)"));
  return branco.match(Texto).hasMatch();
}

bool DataValidada(const QString& Texto, TDateTime& Data) {
  // A two-digit year is read as 20yy; the year is what follows the last slash
  // (05/03/24 and 5/3/24 alike).
  QString t = Texto;
  const int barra = int(t.lastIndexOf(QLatin1Char('/')));
  const QString ano = barra < 0 ? QString() : t.mid(barra + 1);
  qint64 v = 0;
  if (ano.size() == 2 && TryStrToInt64(ano, v) && v < 99) t = t.left(barra + 1) + QStringLiteral("20") + ano;
  // The blank check runs first, because TryStrToDate could read a text with a gap as a different
  // date. Data holds a result only when this returns true.
  return !BrancoDentroDoNumeroDaData(t) && TryStrToDate(t, Data);
}

void ValidaData(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo) {
  TDateTime d = 0;
  if (!DataValidada(Texto, d)) recusaData(Apelido, Rotulo, Campo);
}

QDate ValidaDataDigitada(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo) {
  // Uses the strict reader, which refuses an impossible day, where TextoParaData would move it
  // back.
  const QDate d = DataDigitadaDiaMesAno(Texto);
  if (!d.isValid()) recusaData(Apelido, Rotulo, Campo);
  return d;
}

QDateTime ValidaDataHoraDigitada(const QString& Apelido, const QString& Texto, const QString& Rotulo,
                                 QWidget* Campo) {
  // A date without a time is accepted and means midnight.
  const QDateTime m = DataHoraDigitada(Texto);
  if (!m.isValid()) recusaData(Apelido, Rotulo, Campo);
  return m;
}

void ValidaDataHora(const QString& Apelido, const QString& Texto, const QString& Rotulo, QWidget* Campo) {
  TDateTime d = 0;
  if (BrancoDentroDoNumeroDaData(Texto) || !TryStrToDateTime(Texto, d)) recusaData(Apelido, Rotulo, Campo);
}

bool DataNaoDigitada(const QString& Texto) {
  // An empty text also counts as not typed, since all_of is true for an empty range.
  return std::all_of(Texto.cbegin(), Texto.cend(),
                     [](QChar c) { return c == u' ' || c == u'_' || c == u'/' || c == u':'; });
}

bool DataSemValor(const QString& Texto) {
  // Goes further than DataNaoDigitada: "00/00/0000" has digits but none from 1 to 9, so it has no
  // value either.
  return DataNaoDigitada(Texto) ||
         std::none_of(Texto.cbegin(), Texto.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

namespace {
// The numbers of a date typed "dd/mm[/yyyy]" in Partes (two or three) parts:
// only the day and the month may have their first place blank; false when a
// part is no number of its size.
bool partesDaData(const QString& Texto, int Partes, int* n) {
  const QStringList partes = Texto.split(u'/');
  if (partes.size() != Partes) return false;
  for (int i = 0; i < Partes; ++i) {
    QString p = partes[i];
    // The blank is accepted in front only: " 5" is read as 5, while "5 " keeps its blank and fails
    // the digit check below.
    if (i < 2 && p.size() == 2 && p.at(0) == u' ') p = p.mid(1);
    const bool tamanho = i < 2 ? p.size() == 1 || p.size() == 2 : p.size() == 2 || p.size() == 4;
    if (!tamanho || !std::all_of(p.cbegin(), p.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return false;
    // At most four digits get here, so the conversion cannot overflow. The array must hold Partes
    // numbers and may be partly filled when the answer is false.
    n[i] = p.toInt();
  }
  return true;
}
}  // namespace

QString DiaMesDigitado(const QString& Texto) {
  int n[2] = {0, 0};
  // Not trimmed: the month ends the text, and "05/1 " is a month typed in part.
  if (!partesDaData(Texto, 2, n) || n[0] < 1 || n[0] > 31 || n[1] < 1 || n[1] > 12) return {};
  return QStringLiteral("%1/%2").arg(n[0], 2, 10, QLatin1Char('0')).arg(n[1], 2, 10, QLatin1Char('0'));
}

QDate DataDigitadaDiaMesAno(const QString& Texto) {
  int n[3] = {0, 0, 0};
  if (!partesDaData(Texto.trimmed(), 3, n)) return {};
  const QStringList partes = Texto.trimmed().split(u'/');
  // Two digits always mean 20yy, so "99" is 2099.
  const int ano = partes[2].size() == 2 ? 2000 + n[2] : n[2];
  const QDate d(ano, n[1], n[0]);
  // The lower limit refuses years typed with leading zeros, such as "0026". Failure is reported as
  // an invalid QDate.
  return d.isValid() && ano >= 1000 ? d : QDate();
}

QDateTime DataHoraDigitada(const QString& Texto, bool* HoraDigitada) {
  // Set before the early exits, so the caller never reads an old value after a failure.
  if (HoraDigitada) *HoraDigitada = false;
  // The date ends at the first blank after what is typed of it (" 5/03/2026 10:00").
  const QString t = Texto.trimmed();
  const qsizetype branco = t.indexOf(u' ');
  const QDate d = DataDigitadaDiaMesAno(branco < 0 ? t : t.left(branco));
  if (!d.isValid()) return {};
  const QString hora = branco < 0 ? QString() : t.mid(branco + 1).trimmed();
  // Mask remains such as "__:__" count as no time. The result is midnight with HoraDigitada still
  // false, which tells it from a typed "00:00".
  if (DataNaoDigitada(hora)) return QDateTime(d, QTime(0, 0));
  QTime h = QTime::fromString(hora, QStringLiteral("H:mm"));
  if (!h.isValid()) h = QTime::fromString(hora, QStringLiteral("H:mm:ss"));
  // A time that was typed but cannot be read refuses the whole value; the date alone is not
  // returned.
  if (!h.isValid()) return {};
  if (HoraDigitada) *HoraDigitada = true;
  return QDateTime(d, h);
}
