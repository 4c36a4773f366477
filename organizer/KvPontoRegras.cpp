/*
 * Keeps the rules of the employees' time clock over the table ponto: which punch is due, whether
 * it may be stamped, what a day adds up to, and how the sheet is checked, saved and printed. Rows
 * come in through one shared select and become DiaPonto values, and the calculations work on those
 * without touching the database. A punch takes two steps, PreparaBatida and then GravaBatida,
 * which checks the clock again before it stamps. The sheet is built by MontaFolhaPonto, and its
 * edits go back through a save that compares them with the row read again under lock. "Today" is
 * the server's date throughout, so the workstation's clock decides nothing.
 */
#include "organizer/KvPontoRegras.h"

#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "app/core/FrmVariaveis.h"
#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvBancoLote.h"

#include <QTime>
#include <QUuid>
#include <QVariant>

namespace {

// Reads the columns by position, so it must stay in step with SelecaoPonto: 0 recno, 1 date, 2 to
// 5 the stamped times, 6 to 9 the planned, 10 to 13 the corrected, 14 and 15 the texts. Each group
// runs entry, exit of shift one, then of shift two: for t = 1 the planned exit is column 7 + 2 =
// 9.
DiaPonto diaPontoDaLinha(const QStringList& l) {
  DiaPonto d;
  d.Recno = l.value(0).toInt();
  d.Data = QDate::fromString(l.value(1), Qt::ISODate);
  for (int t = 0; t < 2; ++t) {
    d.Entrada[t] = l.value(2 + t * 2);
    d.Saida[t] = l.value(3 + t * 2);
    // A blank planned time is null; midnight is a time like any other. A shift planned
    // 00:00 to 00:00 is a shift without hours (older rows stored a blank so).
    const QString entrada = l.value(6 + t * 2), saida = l.value(7 + t * 2);
    const bool semHoras = entrada == u"00:00" && saida == u"00:00";
    d.EntradaPrevista[t] = semHoras ? QString() : entrada;
    d.SaidaPrevista[t] = semHoras ? QString() : saida;
    d.CorrecaoEntrada[t] = l.value(10 + t * 2);
    d.CorrecaoSaida[t] = l.value(11 + t * 2);
  }
  d.Motivo = l.value(14);
  d.Ocorrencia = l.value(15);
  return d;
}

// Times leave the database as zero-padded "HH:MM", which lets turnoNoturnoAberto compare them as
// plain text, and the date in ISO form, as diaPontoDaLinha parses it. The text ends in a blank
// because the callers append their "where" to it. A column added in the middle shifts the
// positions read there.
const QString SelecaoPonto = QStringLiteral(
    "select recno,date_format(data,'%Y-%m-%d'),"
    "time_format(entradaturnoum,'%H:%i'),time_format(saidaturnoum,'%H:%i'),"
    "time_format(entradaturnodois,'%H:%i'),time_format(saidaturnodois,'%H:%i'),"
    "time_format(entradaprevistaturnoum,'%H:%i'),time_format(saidaprevistaturnoum,'%H:%i'),"
    "time_format(entradaprevistaturnodois,'%H:%i'),time_format(saidaprevistaturnodois,'%H:%i'),"
    "time_format(correcaoentradaturnoum,'%H:%i'),time_format(correcaosaidaturnoum,'%H:%i'),"
    "time_format(correcaoentradaturnodois,'%H:%i'),time_format(correcaosaidaturnodois,'%H:%i'),"
    "coalesce(motivo,''),coalesce(ocorrencia,'') from ponto ");

// Both ends are included, so the same date given twice reads one day. If a date has two rows the
// lower recno comes first, and that is the one PreparaBatida takes.
QList<DiaPonto> diasPontoEntre(TZConnection* Rede, const QString& Usuario, QDate Inicio, QDate Fim) {
  QList<DiaPonto> r;
  for (const QStringList& l :
       LinhasOrganizador(Rede, SelecaoPonto + QStringLiteral("where usuario=:usuario and data>=:inicio and "
                                                             "data<=:fim order by data,recno"),
                         {{QStringLiteral("usuario"), Usuario},
                          {QStringLiteral("inicio"), Inicio.toString(Qt::ISODate)},
                          {QStringLiteral("fim"), Fim.toString(Qt::ISODate)}}))
    r << diaPontoDaLinha(l);
  return r;
}

// A shift planned 00:00 to 00:00 counts as unplanned here too, since diaPontoDaLinha has already
// blanked it.
bool diaPontoSemPrevisto(const DiaPonto& d) {
  for (int t = 0; t < 2; ++t)
    if (!d.EntradaPrevista[t].isEmpty() || !d.SaidaPrevista[t].isEmpty()) return false;
  return true;
}

// A shift crosses midnight when its planned entry is later than its planned exit.
bool turnoNoturnoAberto(const DiaPonto& d, int t) {
  // Text comparison is enough for padded times: "22:00" > "06:00" is a night shift, "08:00" >
  // "12:00" is not. Once the exit is stamped the shift is no longer open, and the next punch
  // belongs to today's row.
  return !d.EntradaPrevista[t].isEmpty() && !d.SaidaPrevista[t].isEmpty() &&
         d.EntradaPrevista[t] > d.SaidaPrevista[t] && d.Saida[t].isEmpty();
}

// One corrected time of the four is enough. The adjustment counts are therefore of days, not of
// times.
bool diaPontoAjustado(const DiaPonto& d) {
  for (int t = 0; t < 2; ++t)
    if (!d.CorrecaoEntrada[t].isEmpty() || !d.CorrecaoSaida[t].isEmpty()) return true;
  return false;
}

// The four times of a row as bound values e1, s1, e2, s2 (null when blank).
ValoresOrganizador horasPontoSql(const std::array<QString, 2>& Entradas, const std::array<QString, 2>& Saidas) {
  // The seconds are added because the sheet holds only "HH:MM". A blank must be bound as null: as
  // text it would become ":00", which is no time.
  const auto hora = [](const QString& h) { return h.trimmed().isEmpty() ? QVariant() : QVariant(h + u":00"); };
  return {{QStringLiteral("e1"), hora(Entradas[0])},
          {QStringLiteral("s1"), hora(Saidas[0])},
          {QStringLiteral("e2"), hora(Entradas[1])},
          {QStringLiteral("s2"), hora(Saidas[1])}};
}

// Zero prints as blank, so a day without hours stays empty in the grid instead of showing 00:00.
QString horaOuBranco(int Minutos) { return Minutos > 0 ? MinutosEmHora(Minutos) : QString(); }

// Indexed by Qt's dayOfWeek() - 1, where Monday is 1, so the order must not change. The accent in
// "Sáb" is why the reader goes through fromUtf8.
const char* const DiasAbreviados[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};

}  // namespace

QList<DiaPonto> DiasPonto(TZConnection* Rede, const QString& Usuario, QDate Inicio, QDate Fim) {
  return diasPontoEntre(Rede, Usuario, Inicio, Fim);
}

namespace {
// The one list that DefineMicrosDoPonto replaces and MicrosDoPonto reads. As a static inside a
// function it is built at first use, whatever the order in which other globals start.
QStringList& microsDoPonto() {
  static QStringList seriais;
  return seriais;
}
}  // namespace

void DefineMicrosDoPonto(QStringList Seriais) { microsDoPonto() = std::move(Seriais); }

// Returns the shared list itself, not a copy: a reference kept by the caller shows the new content
// after the next DefineMicrosDoPonto.
const QStringList& MicrosDoPonto() { return microsDoPonto(); }

// An empty or blank list means no restriction, and every workstation may punch. With a list, a
// blank identity is refused first, because contains() with an empty text is true and would let it
// pass.
bool MicroRegistraPonto(const QStringList& ListaSerial, const QString& Identidade) {
  const QString lista = ListaSerial.join(u'\n');
  if (lista.trimmed().isEmpty()) return true;
  return !Identidade.trimmed().isEmpty() && lista.contains(Identidade.trimmed());
}

// Either field may confirm the password: equality with Senha, or VerificaSenha against
// DireitoSenha. Blank input is refused before both, and an empty stored field is skipped, so an
// employee with neither field filled can't be confirmed.
bool SenhaPontoConfere(const QString& Digitada, const QString& Senha, const QString& DireitoSenha) {
  if (Digitada.trimmed().isEmpty()) return false;
  if (!Senha.isEmpty() && Digitada == Senha) return true;
  return !DireitoSenha.isEmpty() && VerificaSenha(Digitada, DireitoSenha);
}

// GravaBatida puts this text straight into its SQL, where a column name can't be bound, so it must
// only ever return these fixed names. Empty stands for "nothing to stamp".
QString ColunaBatida(BatidaPonto Batida) {
  switch (Batida) {
    case BatidaPonto::EntradaTurnoUm: return QStringLiteral("Entradaturnoum");
    case BatidaPonto::SaidaTurnoUm: return QStringLiteral("Saidaturnoum");
    case BatidaPonto::EntradaTurnoDois: return QStringLiteral("Entradaturnodois");
    case BatidaPonto::SaidaTurnoDois: return QStringLiteral("Saidaturnodois");
    case BatidaPonto::Nenhuma: break;
  }
  return {};
}

// The first planned time still without its stamp, in the order of the day. With 08:00-12:00 and
// 13:00-17:00 planned and only the first entry stamped, the answer is SaidaTurnoUm. Times without
// a plan are passed over, so a day with one shift ends after its exit.
BatidaPonto ProximaBatida(const DiaPonto& d) {
  if (d.Entrada[0].isEmpty() && !d.EntradaPrevista[0].isEmpty()) return BatidaPonto::EntradaTurnoUm;
  if (d.Saida[0].isEmpty() && !d.SaidaPrevista[0].isEmpty()) return BatidaPonto::SaidaTurnoUm;
  if (d.Entrada[1].isEmpty() && !d.EntradaPrevista[1].isEmpty()) return BatidaPonto::EntradaTurnoDois;
  if (d.Saida[1].isEmpty() && !d.SaidaPrevista[1].isEmpty()) return BatidaPonto::SaidaTurnoDois;
  return BatidaPonto::Nenhuma;
}

// Finds the row and the punch due, and fixes the minute that the user will confirm. Callers must
// look at Mensagem: when it is set there is no row and Dia and Batida were not filled.
PreparoBatida PreparaBatida(TZConnection* Rede, const QString& Usuario, QDate Inicio, QDate Fim) {
  PreparoBatida r;
  const MomentoServidor agora = AgoraServidor(Rede);
  const QDate hoje = QDate::fromString(agora.DataTexto, QStringLiteral("dd/MM/yyyy"));
  // Cut to the minute, since GravaBatida compares DataHora as text and seconds would make nearly
  // every confirmation fail.
  r.Hora = agora.HoraTexto.left(5);
  r.DataHora = agora.DataTexto + u' ' + r.Hora;
  // Yesterday comes first for the night shift: planned 22:00 to 06:00, an exit at 05:58 belongs to
  // the row of the day before. Looking at today first would stamp it as an entry of the new day.
  const auto ontem = diasPontoEntre(Rede, Usuario, hoje.addDays(-1), hoje.addDays(-1));
  if (!ontem.isEmpty() && (turnoNoturnoAberto(ontem[0], 0) || turnoNoturnoAberto(ontem[0], 1))) {
    r.Dia = ontem[0];
  } else {
    auto dia = diasPontoEntre(Rede, Usuario, hoje, hoje);
    // A row may exist without planned times, and ProximaBatida would then find nothing due. Both
    // cases go through RegistraPontoEletronico, and the day is read again since the copy in hand
    // predates that call.
    if (dia.isEmpty() || diaPontoSemPrevisto(dia[0])) {
      RegistraPontoEletronico(Rede, Usuario, QStringLiteral("1"), Inicio.toString(QStringLiteral("dd/MM/yyyy")),
                              Fim.toString(QStringLiteral("dd/MM/yyyy")));
      dia = diasPontoEntre(Rede, Usuario, hoje, hoje);
    }
    if (dia.isEmpty()) {
      r.Mensagem = QStringLiteral("não existe registro de ponto para [") + Usuario + QStringLiteral("] Data [ ") +
                   agora.DataTexto + QStringLiteral(" ] !!!");
      return r;
    }
    r.Dia = dia[0];
  }
  // May be Nenhuma when every planned time is stamped; GravaBatida then writes nothing.
  r.Batida = ProximaBatida(r.Dia);
  return r;
}

// Stamps the minute shown to the user, not the one read now; the two must be equal. Prepared at
// 08:02 and confirmed at 08:03 gives HoraMudou with nothing written, and only a new PreparaBatida
// brings the new minute. OutraEstacao covers every case in which no row was updated.
BatidaGravada GravaBatida(TZConnection* Rede, const PreparoBatida& Preparo) {
  const QString coluna = ColunaBatida(Preparo.Batida);
  // Tested before any SQL is built: an empty column name would make a broken statement, and recno
  // 0 is a preparation that found no row.
  if (coluna.isEmpty() || Preparo.Dia.Recno == 0) return BatidaGravada::OutraEstacao;
  // The clock read as the punch is written: the minute shown, or nothing (a window
  // left open since would credit the employee with a time he was not punching).
  const MomentoServidor agora = AgoraServidor(Rede);
  if (agora.DataTexto + u' ' + agora.HoraTexto.left(5) != Preparo.DataHora) return BatidaGravada::HoraMudou;
  // Only a field still blank is stamped, so two punches at once stamp it once.
  return ExecutaOrganizador(Rede,
                            QStringLiteral("update ponto set ") + coluna +
                                QStringLiteral("=:hora where recno=:recno and ") + coluna + QStringLiteral(" is null"),
                            {{QStringLiteral("hora"), QString(Preparo.Hora + QStringLiteral(":00"))},
                             {QStringLiteral("recno"), Preparo.Dia.Recno}}) == 1
             ? BatidaGravada::Gravada
             : BatidaGravada::OutraEstacao;
}

// Returns the refusal text, empty when the period is accepted. MontaFolhaPonto calls it before it
// touches the database.
QString ChecaFolhaPonto(const QString& Nome, QDate Inicio, QDate Fim) {
  if (Nome.trimmed().isEmpty()) return QStringLiteral("Nome não pode ficar em branco !!!");
  // Invalid dates must stop here, because daysTo() gives 0 for them and the limit below would let
  // them through. Equal dates are refused as well, so a sheet spans at least two days.
  if (!Inicio.isValid() || !Fim.isValid() || Inicio >= Fim)
    return QStringLiteral("a data fim não pode ser menor ou igual a data início !!!");
  // The limit is on the difference: 01/01 to 01/02 is 31 and passes, 01/01 to 02/02 is 32 and is
  // refused. Counting both ends, a sheet can thus hold 32 days.
  if (Inicio.daysTo(Fim) > 31) return QStringLiteral("a data fim não pode ser maior que 31 dias depois da data início !!!");
  return {};
}

// -1 means the shift is incomplete, which is not the same as 0 minutes. Callers that add up must
// clamp it, as CalculaDiaPonto does with qMax, or each missing time would take a minute off.
int DuracaoTurnoPonto(const QString& Entrada, const QString& Saida) {
  if (Entrada.trimmed().isEmpty() || Saida.trimmed().isEmpty()) return -1;
  const int e = int(HoraEmMinutos(Entrada)), s = int(HoraEmMinutos(Saida));
  // An exit earlier than the entry is on the next day: 22:00 to 06:00 is 360 + 1440 - 1320 = 480
  // minutes. Equal times give 0, not 24 hours.
  return s < e ? s + 1440 - e : s - e;
}

// Works out one day without reading anything, so it can be run again after each edit of the sheet.
CalculoDiaPonto CalculaDiaPonto(const DiaPonto& d, QDate Hoje) {
  CalculoDiaPonto c;
  for (int t = 0; t < 2; ++t) {
    c.MinutosPrevistos += qMax(0, DuracaoTurnoPonto(d.EntradaPrevista[t], d.SaidaPrevista[t]));
    // The correction replaces the stamp time by time, not by whole shift: a corrected entry of
    // 08:00 pairs with a stamped exit of 12:05 and gives 245 minutes.
    c.MinutosRealizados += qMax(0, DuracaoTurnoPonto(PrimeiroPreenchido(d.CorrecaoEntrada[t], d.Entrada[t]),
                                                     PrimeiroPreenchido(d.CorrecaoSaida[t], d.Saida[t])));
  }
  c.Previsto = horaOuBranco(c.MinutosPrevistos);
  c.Realizado = horaOuBranco(c.MinutosRealizados);
  if (d.Data.isValid()) c.Dia = QString::fromUtf8(DiasAbreviados[d.Data.dayOfWeek() - 1]);
  // A day still to come keeps its planned hours on view but gets no balance, and Acumula leaves it
  // out of the totals; otherwise the rest of the month would show as owed.
  if (!d.Data.isValid() || d.Data > Hoje) return c;
  c.AteHoje = true;
  // A day worked exactly as planned shows a zero balance, while a day with nothing planned or
  // worked stays blank. CorCelulaPonto relies on the difference. Planned 480 and worked 450 gives
  // -30, a negative text.
  if (c.MinutosPrevistos > 0 || c.MinutosRealizados > 0) c.Saldo = MinutosEmHora(c.MinutosRealizados - c.MinutosPrevistos);
  return c;
}

// Assigns by date instead of adding, so running it again for an edited day replaces its figure and
// doesn't count it twice.
void FigurasPonto::Acumula(const DiaPonto& Dia, const CalculoDiaPonto& Calculo) {
  if (!Calculo.AteHoje || !Dia.Data.isValid()) return;
  Previsto[Dia.Data] = Calculo.MinutosPrevistos;
  // Zero is not stored, and an entry already there is not cleared by it. Readers take a missing
  // date as 0.
  if (Calculo.MinutosRealizados != 0) Realizado[Dia.Data] = Calculo.MinutosRealizados;
}

TotaisPonto TotalizaPonto(const FigurasPonto& Figuras, QDate Hoje) {
  // Every day of the sheet up to today, by its date: a sheet over two months
  // (21/01 to 20/02) counts the days of both, whatever their number in the month.
  const auto soma = [&Hoje](const QMap<QDate, int>& Minutos) {
    int s = 0;
    for (auto i = Minutos.cbegin(); i != Minutos.cend(); ++i)
      if (i.key() <= Hoje) s += i.value();
    return s;
  };
  const int p = soma(Figuras.Previsto), w = soma(Figuras.Realizado), o = soma(Figuras.Fora);
  TotaisPonto t;
  t.MinutosPrevistos = p;
  t.MinutosRealizados = w;
  t.Previsto = u' ' + MinutosEmHora(p);
  t.Realizado = u' ' + MinutosEmHora(w);
  t.ForaHorario = u' ' + MinutosEmHora(o);
  // Only one side is filled, the other gets a single blank. Planned 480 and worked 510, with
  // nothing in Fora, gives a credit of 30 minutes; equal totals fall here too, as a zero credit. A
  // shortfall is shown as a negative debit.
  if (w >= p) {
    t.Credito = u' ' + MinutosEmHora(w - p + o);
    t.Debito = QStringLiteral(" ");
  } else {
    t.Credito = QStringLiteral(" ");
    t.Debito = u' ' + MinutosEmHora(w - p - o);
  }
  return t;
}

// Builds the whole sheet in one pass: Calculos has one entry per entry of Dias, at the same index.
// With Recusa set everything else is left unfilled.
FolhaPonto MontaFolhaPonto(TZConnection* Rede, const QString& Nome, QDate Inicio, QDate Fim) {
  FolhaPonto f;
  f.Recusa = ChecaFolhaPonto(Nome, Inicio, Fim);
  if (!f.Recusa.isEmpty()) return f;
  // Must run before the rows are read, so that whatever it writes for the period is already in the
  // sheet.
  RegistraPontoEletronico(Rede, Nome, QStringLiteral("0"), Inicio.toString(QStringLiteral("dd/MM/yyyy")),
                          Fim.toString(QStringLiteral("dd/MM/yyyy")));
  const QDate hoje = QDate::fromString(AgoraServidor(Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
  f.Dias = diasPontoEntre(Rede, Nome, Inicio, Fim);
  // The rows as they were read, kept apart from Dias, which can be edited. The saves need such a
  // copy as Lido to tell what the user changed from what another workstation did.
  f.Lidos = f.Dias;
  int ajustados = 0;
  for (const DiaPonto& d : f.Dias) {
    const CalculoDiaPonto c = CalculaDiaPonto(d, hoje);
    f.Figuras.Acumula(d, c);
    f.Calculos << c;
    if (diaPontoAjustado(d)) ++ajustados;
  }
  f.Totais = TotalizaPonto(f.Figuras, hoje);
  // An empty period leaves both texts blank and avoids dividing by zero. The percentage is cut,
  // not rounded: 2 adjusted days of 30 is 200 / 30 = "6 %".
  if (!f.Dias.isEmpty()) {
    f.Ajustes = QString::number(ajustados);
    f.PercentualAjustes = QString::number(ajustados * 100 / int(f.Dias.size())) + QStringLiteral(" %");
  }
  return f;
}

bool HoraPontoValida(const QString& Hora) {
  const QString h = Hora.trimmed();
  // An edit mask left unfilled gives "  :  ", which is ":" without its blanks. It counts as no
  // time and is accepted.
  if (h.isEmpty() || QString(h).remove(u' ') == u":") return true;
  // QTime takes 00:00 to 23:59, so "24:00" is refused; midnight is written 00:00.
  return QTime::fromString(h, QStringLiteral("HH:mm")).isValid();
}

// Looks for an entry planned without its exit, a shift whose length can't be worked out. The
// second value names the field at fault, and an empty result accepts the row.
RecusaPonto ChecaPrevistoPonto(const DiaPonto& d) {
  static const char* const Saidas[] = {"SaidaPrevistaturnoum", "SaidaPrevistaturnodois"};
  for (int t = 0; t < 2; ++t)
    if (!d.EntradaPrevista[t].isEmpty() && d.SaidaPrevista[t].isEmpty())
      return {QStringLiteral("Horário não pode ficar em Branco !!!"), QLatin1String(Saidas[t])};
  return {};
}

// The checks run in order and stop at the first failure, each naming its field. The last result is
// a question, not a refusal: its third value is true, and the user may save an occurrence without
// any corrected time.
RecusaPonto ChecaAjustePonto(TZConnection* Rede, const DiaPonto& d, const QString& Apelido) {
  if (d.Motivo.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", Ocorrência não pode ficar em Branco !!!"), QStringLiteral("motivo")};
  // The occurrence must be one of the table pontooco. This runs without a lock, so
  // gravaColunasPonto looks it up again at the moment of writing.
  if (LinhasOrganizador(Rede, QStringLiteral("select recno from pontooco where descricao=:d limit 1"),
                        {{QStringLiteral("d"), d.Motivo}})
          .isEmpty())
    return {Apelido + QStringLiteral(", Ocorrência incorreta !!!"), QStringLiteral("motivo")};
  if (d.Ocorrencia.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", Detalhe da Ocorrência não pode ficar em branco !!!"),
            QStringLiteral("Ocorrencia")};
  if (diaPontoAjustado(d)) return {};
  return {Apelido + QStringLiteral(", não foi definido nenhum horário, confirma ?"),
          QStringLiteral("CorrecaoEntradaturnoum"), true};
}

namespace {

// The columns a save of the sheet compares, as the sheet holds them ("08:00",
// blank for none): the adjusted times with the occurrence, or the planned times.
ValoresColunas colunasAjustePonto(const DiaPonto& d) {
  // The same cut and trim is applied to the row read, the edited one and the one locked. A long
  // text therefore compares equal to its stored, shortened form and isn't taken for a change.
  return {{QStringLiteral("correcaoentradaturnoum"), d.CorrecaoEntrada[0].trimmed()},
          {QStringLiteral("correcaosaidaturnoum"), d.CorrecaoSaida[0].trimmed()},
          {QStringLiteral("correcaoentradaturnodois"), d.CorrecaoEntrada[1].trimmed()},
          {QStringLiteral("correcaosaidaturnodois"), d.CorrecaoSaida[1].trimmed()},
          {QStringLiteral("motivo"), d.Motivo.left(30)},
          {QStringLiteral("ocorrencia"), d.Ocorrencia.left(100)}};
}
ValoresColunas colunasPrevistoPonto(const DiaPonto& d) {
  // The locked row also passes through diaPontoDaLinha, so an older 00:00 to 00:00 shift is blank
  // on all sides and raises no false conflict.
  return {{QStringLiteral("entradaprevistaturnoum"), d.EntradaPrevista[0].trimmed()},
          {QStringLiteral("saidaprevistaturnoum"), d.SaidaPrevista[0].trimmed()},
          {QStringLiteral("entradaprevistaturnodois"), d.EntradaPrevista[1].trimmed()},
          {QStringLiteral("saidaprevistaturnodois"), d.SaidaPrevista[1].trimmed()}};
}

// Writes the columns of the sheet's row the user changed (Lido against Dia, as
// Colunas gives them) against the row read again under lock; a time column
// takes its seconds, a blank one NULL; Extras go with them when anything is
// written. The columns another workstation changed too, for the notice; a row
// deleted meanwhile refuses the save.
ConflitosColunas gravaColunasPonto(TZConnection* Rede, const DiaPonto& Lido, const DiaPonto& Dia,
                                   ValoresColunas (*Colunas)(const DiaPonto&), const ValoresOrganizador& Extras,
                                   bool* Gravou) {
  ConflitosColunas conflitos;
  *Gravou = false;
  // The lookups and the update run as one unit, because a row lock lasts only until its
  // transaction ends. Gravou is reset inside the block as well, so its value always belongs to the
  // latest run.
  ExecutaLancamento(
      [&] {
        *Gravou = false;
        // "for update" holds the row: another save of the same day waits here and then compares
        // against what this one wrote.
        const QList<QStringList> l = LinhasOrganizador(
            Rede, SelecaoPonto + QStringLiteral("where recno=:recno for update"), {{QStringLiteral("recno"), Dia.Recno}});
        if (l.isEmpty())
          throw ERecusaLancamento(QStringLiteral("o dia ") + Dia.Data.toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral(" do ponto foi excluído por outra estação: nada foi gravado"));
        // A comparison of three states: what the sheet read, what it holds now and what the row
        // holds now. If the entry was read as 08:00, edited to 08:10 and the row still says 08:00,
        // that column is written and the others are left alone.
        const GravacaoDeColunas g = ColunasParaGravar(Colunas(Lido), Colunas(Dia), Colunas(diaPontoDaLinha(l.first())));
        conflitos = g.Conflitos;
        // Nothing to write is not an error: Gravou stays false, the Extras are not written either,
        // and the conflicts found still reach the caller.
        if (g.Colunas.isEmpty()) return;
        // The occurrence type this save writes, as its table holds it now: the
        // sheet's check found it, and another workstation may have deleted it
        // from the occurrence types since.
        for (const ColunaAlterada& c : g.Colunas) {
          const QString motivo = c.Atual.toString().trimmed();
          // Only an occurrence being changed is looked up. A day whose old type has since been
          // deleted can still have its times corrected.
          if (c.Nome != QLatin1String("motivo") || motivo.isEmpty()) continue;
          // The share lock keeps the type from being deleted between this check and the update
          // below.
          if (LinhasOrganizador(Rede,
                                QStringLiteral("select recno from pontooco where descricao=:d limit 1 lock in share "
                                               "mode"),
                                {{QStringLiteral("d"), motivo}})
                  .isEmpty())
            throw EOcorrenciaPontoExcluida(QStringLiteral("a ocorrência [") + motivo +
                                           QStringLiteral("] foi excluída da Tabela de Ocorrências em outra estação: "
                                                          "nada foi gravado, escolha outra !!!"));
        }
        QStringList sets;
        ValoresOrganizador v{{QStringLiteral("recno"), Dia.Recno}};
        for (const ColunaAlterada& c : g.Colunas) {
          const QString t = c.Atual.toString();
          // Whatever does not start with "motivo" or "ocorr" is taken as a time. A new text column
          // in one of the lists above must be excluded here, or it would be written with ":00" at
          // its end.
          const bool hora = !c.Nome.startsWith(QLatin1String("motivo")) && !c.Nome.startsWith(QLatin1String("ocorr"));
          sets << c.Nome + QStringLiteral("=:") + c.Nome;
          // "08:10" is bound as "08:10:00" and a blank time as NULL, the state that GravaBatida's
          // "is null" looks for. A blank text column is written as an empty text.
          v.append({c.Nome, hora ? (t.isEmpty() ? QVariant() : QVariant(t + QStringLiteral(":00"))) : QVariant(t)});
        }
        for (const auto& e : Extras) {
          sets << e.first + QStringLiteral("=:") + e.first;
          v.append(e);
        }
        // Only the names are joined into the statement, and they come from the fixed lists in this
        // code; the values are all bound.
        ExecutaOrganizador(Rede, QStringLiteral("update ponto set ") + sets.join(u',') + QStringLiteral(" where recno=:recno"),
                           v);
        *Gravou = true;
      },
      Rede);
  return conflitos;
}

QString registroPonto(const DiaPonto& d) {
  return QStringLiteral("o ponto do dia ") + d.Data.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

void GravaAjustePonto(TZConnection* Rede, const DiaPonto& Lido, const DiaPonto& d, const QString& Apelido) {
  bool gravou = false;
  const ConflitosColunas conflitos = gravaColunasPonto(Rede, Lido, d, colunasAjustePonto,
                                                       {{QStringLiteral("usuarioocorrencia"), Apelido.left(15)}}, &gravou);
  // Shown after the save has ended, so a notice waiting for the user doesn't hold the row's lock.
  // It comes before the test of gravou because conflicts can exist with nothing written.
  AvisaConflitosAlteracao(nullptr, Apelido, registroPonto(d), conflitos);
  if (!gravou) return;
  // Apelido is whoever recorded the occurrence, so the employee named in the log has to be read
  // from the row.
  const QStringList l = LinhasOrganizador(Rede, QStringLiteral("select usuario from ponto where recno=:recno"),
                                          {{QStringLiteral("recno"), d.Recno}})
                            .value(0);
  GravaLog(QStringLiteral("Ponto Ocorrência"), QStringLiteral("Funcionário = ") + l.value(0));
}

// Fills a work table for the report, calls Imprime with its name and drops it. Imprime must have
// finished reading when it returns. Creating a table commits an open transaction in MySQL, so this
// must not be called in the middle of one.
ImpressaoPonto PreparaImpressaoPonto(TZConnection* Rede, const QString& Nome, QDate Inicio, QDate Fim,
                                     const FigurasPonto& Figuras,
                                     const std::function<void(const QString& Tabela)>& Imprime) {
  // A name of this run only: two workstations printing at once never share it, and
  // the employee's nickname never reaches an identifier.
  const QString tabela =
      kv::IdentificadorSql(QStringLiteral("imphora_") + QUuid::createUuid().toString(QUuid::Id128));
  // The repeated columns only lend their types: recno gives the integer trab, devida and saldo,
  // ocorrencia the text ones. Until the update in the loop they hold meaningless copies.
  ExecutaOrganizador(
      Rede, QStringLiteral("create table ") + tabela +
                QStringLiteral(" select data,entradaprevistaturnoum,entradaturnoum,saidaprevistaturnoum,recno,"
                               "saidaturnoum,correcaoentradaturnoum,correcaoentradaturnodois,correcaosaidaturnoum,"
                               "correcaosaidaturnodois,entradaprevistaturnodois,entradaturnodois,"
                               "saidaprevistaturnodois,saidaturnodois,ocorrencia,recno as trab,recno as devida,"
                               "recno as saldo,ocorrencia as imptrab,ocorrencia as impdescartado,"
                               "ocorrencia as impsaldo from ponto where usuario=:usuario and data>=:inicio and "
                               "data<=:fim order by data"),
      {{QStringLiteral("usuario"), Nome},
       {QStringLiteral("inicio"), Inicio.toString(Qt::ISODate)},
       {QStringLiteral("fim"), Fim.toString(Qt::ISODate)}});
  ImpressaoPonto r;
  try {
    const QDate hoje = QDate::fromString(AgoraServidor(Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
    const QList<DiaPonto> dias = diasPontoEntre(Rede, Nome, Inicio, Fim);
    int ajustados = 0;
    for (const DiaPonto& d : dias) {
      LinhaImpressaoPonto l;
      l.Data = d.Data;
      l.Ocorrencia = d.Ocorrencia;
      if (diaPontoAjustado(d)) ++ajustados;
      for (int t = 0; t < 2; ++t) {
        // The report shows the corrected time in place of the stamped one. The change is made in
        // the work table; ponto keeps both.
        l.Entrada[t] = PrimeiroPreenchido(d.CorrecaoEntrada[t], d.Entrada[t]);
        l.Saida[t] = PrimeiroPreenchido(d.CorrecaoSaida[t], d.Saida[t]);
        l.EntradaPrevista[t] = d.EntradaPrevista[t];
        l.SaidaPrevista[t] = d.SaidaPrevista[t];
      }
      // Days to come keep 0 due and 0 worked, so their balance is 0 and prints blank.
      if (d.Data <= hoje) {
        for (int t = 0; t < 2; ++t) {
          l.Devida += qMax(0, DuracaoTurnoPonto(l.EntradaPrevista[t], l.SaidaPrevista[t]));
          l.Trab += qMax(0, DuracaoTurnoPonto(l.Entrada[t], l.Saida[t]));
        }
        // The printed total comes from the caller's Figuras, not from l.Trab, so they must be of
        // the same employee and period. A date missing there reads as 0 and prints blank.
        const QString trab = MinutosEmHora(Figuras.Realizado.value(d.Data));
        if (trab != u"00:00") l.ImpTrab = trab;
      }
      l.Saldo = l.Trab - l.Devida;
      if (l.Saldo != 0) l.ImpSaldo = MinutosEmHora(l.Saldo);
      // Also empties impdescartado, which would otherwise print the occurrence text copied when
      // the table was created.
      ExecutaOrganizador(Rede,
                         QStringLiteral("update ") + tabela +
                             QStringLiteral(" set entradaturnoum=:e1,saidaturnoum=:s1,entradaturnodois=:e2,"
                                            "saidaturnodois=:s2,trab=:trab,devida=:devida,saldo=:saldo,"
                                            "imptrab=:imptrab,impdescartado='',impsaldo=:impsaldo where recno=:recno"),
                         horasPontoSql(l.Entrada, l.Saida) +
                             ValoresOrganizador{{QStringLiteral("trab"), l.Trab},
                          {QStringLiteral("devida"), l.Devida},
                          {QStringLiteral("saldo"), l.Saldo},
                          {QStringLiteral("imptrab"), l.ImpTrab},
                          {QStringLiteral("impsaldo"), l.ImpSaldo},
                          {QStringLiteral("recno"), d.Recno}});
      r.Linhas << l;
    }
    if (!dias.isEmpty()) {
      r.Ajustes = QString::number(ajustados);
      r.PercentualAjustes = QString::number(ajustados * 100 / int(dias.size())) + QStringLiteral(" %");
    }
    if (Imprime) Imprime(tabela);
  } catch (...) {
    // The table is a real one, not a temporary one the server would discard, so a failure in the
    // calculation or the printing must drop it before the exception goes on.
    ExecutaOrganizador(Rede, QStringLiteral("drop table if exists ") + tabela);
    throw;
  }
  ExecutaOrganizador(Rede, QStringLiteral("drop table if exists ") + tabela);
  return r;
}

// A Demissao that is null or earlier than the fixed date counts as still employed. Repeated
// nicknames are dropped by exact text, so two that differ only in case both stay, side by side
// after the sort.
QStringList FuncionariosPonto(TZConnection* Rede) {
  QStringList r;
  for (const QStringList& l :
       LinhasOrganizador(Rede, QStringLiteral("select apelido from vendedor where (Demissao<'1867-10-01' or Demissao "
                                              "is null) and registrapontoeletronico='S'")))
    if (!l.value(0).trimmed().isEmpty() && !r.contains(l.value(0))) r.append(l.value(0));
  r.sort(Qt::CaseInsensitive);
  return r;
}

// An unknown nickname gives empty fields instead of an error, and SenhaPontoConfere then refuses
// any password. The photo travels as hex because the rows are text, which raw bytes would not
// survive.
FuncionarioPonto LeFuncionarioPonto(TZConnection* Rede, const QString& Apelido) {
  const QStringList l = LinhasOrganizador(Rede,
                                          QStringLiteral("select coalesce(senha,''),coalesce(direitosenha,''),"
                                                         "coalesce(hex(foto),'') from vendedor where apelido=:a limit 1"),
                                          {{QStringLiteral("a"), Apelido}})
                            .value(0);
  return {l.value(0), l.value(1), QByteArray::fromHex(l.value(2).toLatin1())};
}

// The last day is the first of the next month less one, which settles month lengths and leap
// years: from 01/02/2024 to 01/03/2024, then 29/02/2024.
PeriodoPonto PeriodoDoMes(QDate Hoje) {
  const QDate inicio(Hoje.year(), Hoje.month(), 1);
  return {Hoje.toString(QStringLiteral("MM/yyyy")), inicio, inicio.addMonths(1).addDays(-1)};
}

// Takes the same locked, compared save as the adjustment, but with no extra columns and no log
// entry.
void GravaPrevistoPonto(TZConnection* Rede, const DiaPonto& Lido, const DiaPonto& d, const QString& Apelido) {
  bool gravou = false;
  AvisaConflitosAlteracao(nullptr, Apelido, registroPonto(d),
                          gravaColunasPonto(Rede, Lido, d, colunasPrevistoPonto, {}, &gravou));
}

// The rules run from weakest to strongest and the later one wins: striped row, read-only, balance
// columns, Sunday. Moving a line changes which colour shows.
CorPonto CorCelulaPonto(int Linha, int Coluna, bool SomenteLeitura, const CalculoDiaPonto& c, QDate Data) {
  CorPonto r;
  if ((Linha + 1) % 2 == 0) r.Fundo = 0xDFEFFF;
  if (SomenteLeitura) r.Fundo = 0xC0C0C0;
  // Blank means a day to come or one without hours, which gets no balance colours. A zero balance
  // is not blank and does get them.
  if (!c.Saldo.isEmpty()) {
    if (Coluna == 10) r.Fundo = 0x00FFFF;
    if (Coluna == 11) r.Fundo = 0xFFFFA4;
    if (Coluna == 13 && c.Saldo.contains(u'-')) r = {0xFF0000, 0xFFFFFF};
  }
  // An invalid date has dayOfWeek() 0 and Sunday is 7, so a row without a date is not painted as a
  // Sunday.
  if (Data.dayOfWeek() == Qt::Sunday) r = {0x0000FF, 0xFFFFFF};
  return r;
}

// value(0) twice gives an empty text when the row no longer exists, the same answer as for a day
// without an occurrence's user.
QString UsuarioOcorrenciaPonto(TZConnection* Rede, int Recno) {
  return LinhasOrganizador(Rede, QStringLiteral("select coalesce(usuarioocorrencia,'') from ponto where recno=:r"),
                           {{QStringLiteral("r"), Recno}})
      .value(0)
      .value(0);
}

// The order here is the order of the printed columns. Campo must be a column of the work table
// made by PreparaImpressaoPonto, since SelecaoImpressaoPonto builds its select from this list.
const QList<ColunaImpressaoPonto>& ColunasImpressaoPonto() {
  static const QList<ColunaImpressaoPonto> c = {
      {QStringLiteral("Data"), QStringLiteral("data")},
      {QStringLiteral("Ent.Pv(1)"), QStringLiteral("entradaprevistaturnoum"), 50, true},
      {QStringLiteral("Ent.Re(1)"), QStringLiteral("entradaturnoum")},
      {QStringLiteral("Sai.Pv(1)"), QStringLiteral("saidaprevistaturnoum"), 50, true},
      {QStringLiteral("Sai.Re(1)"), QStringLiteral("saidaturnoum")},
      {QStringLiteral("Ent.Pv(2)"), QStringLiteral("entradaprevistaturnodois"), 50, true, true},
      {QStringLiteral("Ent.Re(2)"), QStringLiteral("entradaturnodois"), 50, false, true},
      {QStringLiteral("Sai.Pv(2)"), QStringLiteral("saidaprevistaturnodois"), 50, true},
      {QStringLiteral("Sai.Re(2)"), QStringLiteral("saidaturnodois"), 50, false, true},
      {QStringLiteral("Fora Hor"), QStringLiteral("impdescartado"), 50, false, true},
      {QStringLiteral("Total Hr"), QStringLiteral("imptrab"), 50, false, true},
      {QStringLiteral("Saldo"), QStringLiteral("impsaldo"), 50, false, true},
      {QString::fromUtf8("Ocorrência"), QStringLiteral("ocorrencia"), 100, false, false, true},
  };
  return c;
}

// Tabela goes into the text as it stands, so it must be an identifier already made valid, like the
// one PreparaImpressaoPonto hands to Imprime.
QString SelecaoImpressaoPonto(const QString& Tabela) {
  QString campos = QStringLiteral("date_format(data,'%d/%m/%y') as data");
  for (const ColunaImpressaoPonto& c : ColunasImpressaoPonto()) {
    // Already placed first, with its own date format; without this skip it would appear twice, the
    // second time formatted as an hour.
    if (c.Campo == u"data") continue;
    if (c.Campo.startsWith(QLatin1String("imp")) || c.Campo == u"ocorrencia")
      campos += QStringLiteral(",coalesce(%1,'') as %1").arg(c.Campo);
    // A shift planned 00:00 to 00:00 has no hours, printed blank as the grid shows it;
    // one end at midnight is printed as it stands.
    else if (c.Previsto) {
      // Finds the other end of the same shift by its name: "entradaprevistaturnoum" without its 7
      // letters "entrada" becomes "saidaprevistaturnoum", and "saida" has 5. The column names must
      // keep these prefixes.
      QString par = c.Campo;
      par = par.startsWith(QLatin1String("entrada")) ? QStringLiteral("saida") + par.mid(7)
                                                      : QStringLiteral("entrada") + par.mid(5);
      // Both ends are needed to decide: 22:00 to 00:00 prints its exit as 00:00, and only the pair
      // 00:00 and 00:00 is blanked. In arg() just %1 and %2 are replaced; %H and %i stay for the
      // database.
      campos += QStringLiteral(",if(time_format(%1,'%H:%i')='00:00' and time_format(%2,'%H:%i')='00:00','',"
                               "coalesce(time_format(%1,'%H:%i'),'')) as %1")
                    .arg(c.Campo, par);
    }
    else campos += QStringLiteral(",coalesce(time_format(%1,'%H:%i'),'') as %1").arg(c.Campo);
  }
  // The table's own date orders the rows, not the printed text of the same name.
  return QStringLiteral("select ") + campos + QStringLiteral(",devida from ") + Tabela + QStringLiteral(" order by ") +
         Tabela + QStringLiteral(".data");
}
