/*
 * Keeps the register of professionals and their weekly agenda in the database. Slots live in one
 * table per weekday and point to the professional by name, not by number, so generating, renaming
 * and deleting all lock his dentista row and look again at the stored name before touching slots.
 * Those writes run inside ExecutaLancamento, whose body may run more than once, so each body sets
 * its results afresh. Refusals come back as text or as a result value, while a failed save throws.
 * Reads and saves of a professional share one column list and one conversion, which lets a save
 * write only what the user changed.
 */
#include "organizer/ClDentistaRegras.h"

#include <QHash>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "app/core/FrmVariaveis.h"
#include "db/ConflitoAlteracao.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// Monday is index 0 here, in the other day arrays and in the first index of HorarioAtendimento;
// periods run morning, afternoon, night. A new order in one array has to be made in all of them,
// or hours land under another day.
const char* const TabelasDaSemana[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
const char* const PrefixosDia[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
const char* const PrefixosPeriodo[] = {"Man", "Tar", "Noi"};
// Used in messages, so these carry accents and are read with fromUtf8. The table names and column
// prefixes above are plain ASCII and go through QLatin1String.
const char* const DiasMinusculos[] = {"segunda", "terça", "quarta", "quinta", "sexta", "sabado", "domingo"};
const char* const DiasCapitulares[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
const char* const PeriodosMinusculos[] = {"manhã", "tarde", "noite"};
const char* const PeriodosCapitulares[] = {"Manhã", "Tarde", "Noite"};

// A period is worked when its start's hour is a number above 0.
bool periodoTrabalhado(const PeriodoAtendimento& p) { return p.Ini.left(2).toInt() > 0; }

// The 84 hour columns as a generation reads them: times as "hh:mm", a blank
// interval or chairs as 0.
QString colunasHorarioLidas() {
  // The order day, period, then Ini, Fim, Int, Cad is the one horarioDaLinha counts on, since it
  // reads by position. arg() fills only %1 and %2, giving names such as SegManIni, and leaves %H
  // and %i for MySQL.
  QStringList colunas;
  for (const char* d : PrefixosDia)
    for (const char* p : PrefixosPeriodo)
      colunas << QStringLiteral("time_format(%1%2Ini,'%H:%i')").arg(QLatin1String(d), QLatin1String(p))
              << QStringLiteral("time_format(%1%2Fim,'%H:%i')").arg(QLatin1String(d), QLatin1String(p))
              << QStringLiteral("coalesce(%1%2Int,0)").arg(QLatin1String(d), QLatin1String(p))
              << QStringLiteral("coalesce(%1%2Cad,0)").arg(QLatin1String(d), QLatin1String(p));
  return colunas.join(u',');
}

// The hours of a row read with colunasHorarioLidas, from its column Desde on.
HorarioAtendimento horarioDaLinha(const QStringList& l, int Desde = 0) {
  // QStringList::value gives an empty string past the end, so a missing row yields blank times and
  // zeros, that is, no period worked.
  HorarioAtendimento h;
  for (int d = 0; d < 7; ++d)
    for (int p = 0; p < 3; ++p) {
      // Four columns per period, three periods per day: Wednesday afternoon (d=2, p=1) starts at
      // (2*3+1)*4 = 28, or at 29 when Desde is 1 because the name comes first.
      const int i = Desde + (d * 3 + p) * 4;
      h[d][p] = {l.value(i), l.value(i + 1), l.value(i + 2).toInt(), l.value(i + 3).toInt()};
    }
  return h;
}

// True when both hours give the same slots: a period worked in neither counts
// alike whatever its other columns hold.
bool mesmosHorarios(const HorarioAtendimento& A, const HorarioAtendimento& B) {
  for (int d = 0; d < 7; ++d)
    for (int p = 0; p < 3; ++p) {
      // Times are compared as trimmed text, so both sides need the same "hh:mm" form: "08:00" and
      // "08:00:00" would count as different hours.
      const PeriodoAtendimento &a = A[d][p], &b = B[d][p];
      if (periodoTrabalhado(a) != periodoTrabalhado(b)) return false;
      if (periodoTrabalhado(a) && (a.Ini.trimmed() != b.Ini.trimmed() || a.Fim.trimmed() != b.Fim.trimmed() ||
                                   a.Int != b.Int || a.Cad != b.Cad))
        return false;
    }
  return true;
}

}  // namespace

// Looks the professional up by name and takes one row. When no row has that name, value(0) gives
// an empty list and the result has no worked period, with no error raised.
HorarioAtendimento HorarioDoDentista(TZConnection* Rede, const QString& Nome) {
  return horarioDaLinha(LinhasOrganizador(Rede,
                                          QStringLiteral("select ") + colunasHorarioLidas() +
                                              QStringLiteral(" from dentista where nome=:nome limit 1"),
                                          {{QStringLiteral("nome"), Nome}})
                            .value(0));
}

// Data must be valid: dayOfWeek() runs from 1 for Monday to 7 for Sunday, but gives 0 for an
// invalid date, which would index before the array.
QString TabelaAgenda(QDate Data) { return QLatin1String(TabelasDaSemana[Data.dayOfWeek() - 1]); }

// Checks only worked periods, and only when ComCadeiras is set; otherwise the empty refusal comes
// back at once. Each finding overwrites the one before, so the last one is reported: with zero
// intervals on Monday morning and Tuesday afternoon, the user is told of Tuesday afternoon.
RecusaMontagemAgenda ChecaMontagemAgenda(const HorarioAtendimento& h, bool ComCadeiras) {
  RecusaMontagemAgenda r;
  if (!ComCadeiras) return r;
  for (int p = 0; p < 3; ++p)
    for (int d = 0; d < 7; ++d)
      if (periodoTrabalhado(h[d][p]) && h[d][p].Int == 0)
        r = {QStringLiteral("intervalo %1 %2 não pode ser igual a Zero.")
                 .arg(QString::fromUtf8(DiasMinusculos[d]), QString::fromUtf8(PeriodosMinusculos[p])),
             d, p, false};
  // Runs after the interval check and writes to the same result, so a missing chair count hides a
  // missing interval. The last member tells the two apart: true for chairs, false for the
  // interval.
  for (int p = 0; p < 3; ++p)
    for (int d = 0; d < 7; ++d)
      if (periodoTrabalhado(h[d][p]) && h[d][p].Cad == 0)
        r = {QStringLiteral("Quantidade de Cadeiras de %1 %2 não pode ser igual a Zero.")
                 .arg(QString::fromUtf8(DiasCapitulares[d]), QString::fromUtf8(PeriodosCapitulares[p])),
             d, p, true};
  return r;
}

// Replaces the free slots of the period with new ones built from h and leaves booked slots in
// place. Returns an empty text on success, or the reason why nothing was generated. h must be the
// hours the user saw, since they are compared with the stored ones before anything is deleted.
QString GeraAgenda(TZConnection* Rede, int Recno, const QString& Nome, const HorarioAtendimento& h, QDate Inicio,
                   QDate Fim, const QString& Usuario, const std::function<void(QDate)>& Progresso) {
  // Both ends count, so equal dates generate a single day. An invalid date gets the same message,
  // and is stopped here before TabelaAgenda could receive it.
  if (!Inicio.isValid() || !Fim.isValid() || Fim < Inicio)
    return QStringLiteral("a data Fim não pode ser menor que a data Início !!!");
  QString recusa;
  ExecutaLancamento([&] {
    // A refusal left by an earlier run must not survive into one that succeeds.
    recusa.clear();
    // The professional as stored now, held until the slots are written: the
    // slots name him by his name, so one another workstation renamed (his
    // agenda went with the new name) or deleted since the list was read takes
    // no slot under a name no professional has.
    const QList<QStringList> gravado = LinhasOrganizador(
        Rede,
        QStringLiteral("select nome,") + colunasHorarioLidas() + QStringLiteral(" from dentista where recno=:r for update"),
        {{QStringLiteral("r"), Recno}});
    if (gravado.isEmpty()) {
      recusa = QStringLiteral("o profissional ") + Nome +
               QStringLiteral(" foi excluído em outra estação: nada foi gerado !!!");
      return;
    }
    if (gravado.first().value(0) != Nome) {
      recusa = QStringLiteral("o profissional ") + Nome + QStringLiteral(" foi alterado para ") +
               gravado.first().value(0) + QStringLiteral(" em outra estação: nada foi gerado !!!");
      return;
    }
    // The slots follow the hours the user saw: hours another workstation
    // stored since would be covered by the old hours' slots.
    if (!mesmosHorarios(horarioDaLinha(gravado.first(), 1), h)) {
      recusa = QStringLiteral("o horário de atendimento do profissional ") + Nome +
               QStringLiteral(" foi alterado em outra estação: nada foi gerado !!!");
      return;
    }
    // Shared by the deletion and the count, so both look at the same range. Starting one second
    // after midnight loses no generated slot, because a worked period begins at hour 1 or later.
    const ValoresOrganizador periodo{{QStringLiteral("nome"), Nome},
                                     {QStringLiteral("inicio"), QString(Inicio.toString(Qt::ISODate) + QStringLiteral(" 00:00:01"))},
                                     {QStringLiteral("fim"), QString(Fim.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"))}};
    // Only rows without a patient go. This has to come before the count below, or the free slots
    // about to be replaced would count as occupied chairs and not be created again.
    for (const char* t : TabelasDaSemana)
      ExecutaOrganizador(Rede,
                         QStringLiteral("delete from ") + QLatin1String(t) +
                             QStringLiteral(" where Dentista=:nome and (Paciente='' or Paciente is null) and "
                                            "Data>=:inicio and Data<=:fim"),
                         periodo);
    // The booked slots left after the deletion, counted once per table.
    QHash<QString, int> ocupados;
    // Two chairs booked at the same time are two rows with the same Data, hence the count. The key
    // is the full date and time in the form built for data below, seconds included; a mismatch in
    // format would make booked chairs look free.
    for (const char* t : TabelasDaSemana)
      for (const QStringList& l : LinhasOrganizador(
               Rede,
               QStringLiteral("select date_format(Data,'%Y-%m-%d %H:%i:%s'),count(*) from ") + QLatin1String(t) +
                   QStringLiteral(" where Dentista=:nome and Data>=:inicio and Data<=:fim group by Data"),
               periodo))
        ocupados.insert(l.value(0), l.value(1).toInt());
    for (QDate dia = Inicio; dia <= Fim; dia = dia.addDays(1)) {
      // Called before each day, inside the transaction and with the professional's row locked, so
      // it should be quick. If the body runs again, it sees the same dates again from Inicio.
      if (Progresso) Progresso(dia);
      // The day's missing rows go in one statement.
      QStringList linhas;
      // Two values are already in the list when the first time is added, so the time parameters
      // are named d2, d3 and so on. The name of the user who generates is cut to 20 characters.
      ValoresOrganizador valores{{QStringLiteral("nome"), Nome}, {QStringLiteral("usuario"), Usuario.left(20)}};
      for (const PeriodoAtendimento& p : h[dia.dayOfWeek() - 1]) {
        if (!periodoTrabalhado(p)) continue;
        // The minimum of 1 keeps the loop below advancing when the interval is zero, and gives a
        // period without a chair count one chair.
        const int fim = int(HoraEmMinutos(p.Fim)), passo = qMax(p.Int, 1), cadeiras = qMax(p.Cad, 1);
        // The end time itself gets a slot: 08:00 to 09:00 every 30 minutes gives 08:00, 08:30 and
        // 09:00. With two chairs that is six rows, or five if one chair at 08:30 is already
        // booked.
        for (int m = int(HoraEmMinutos(p.Ini)); m <= fim; m += passo) {
          const QString data = dia.toString(Qt::ISODate) + u' ' + MinutosEmHora(m) + QStringLiteral(":00");
          // Can be negative when more patients are booked than there are chairs now; such a time
          // is skipped and its bookings stay. If a morning with 2 chairs ends at 12:00 and an
          // afternoon with 3 starts then, the morning adds 2 rows and the afternoon only 1.
          const int faltam = cadeiras - ocupados.value(data);
          if (faltam <= 0) continue;
          // Two periods that meet at a time share its chairs: what this one adds
          // counts for the next.
          ocupados[data] += faltam;
          // Each time is bound once, and every chair missing at that time refers to the same
          // parameter.
          const QString nome = QStringLiteral("d%1").arg(valores.size());
          valores.append({nome, data});
          for (int c = 0; c < faltam; ++c)
            linhas << QStringLiteral("(:nome,:") + nome + QStringLiteral(",null,:usuario,now())");
        }
      }
      // A day off, or one fully booked, has no rows to add, and an insert with an empty values
      // list would be invalid SQL.
      if (!linhas.isEmpty())
        ExecutaOrganizador(Rede,
                           QStringLiteral("insert into ") + TabelaAgenda(dia) +
                               QStringLiteral(" (dentista,data,datahoraconfirmado,quemgerou,datahoragerou) values ") +
                               linhas.join(u','),
                           valores);
    }
  }, Rede);
  return recusa;
}

// Any slot counts, free or booked, past or future. The shared lock makes the query read the latest
// committed rows instead of the transaction's snapshot, so a slot stored meanwhile by another
// workstation is seen. It stops at the first table with a match.
bool DentistaTemAgenda(TZConnection* Rede, const QString& Nome) {
  for (const char* t : TabelasDaSemana)
    if (!LinhasOrganizador(Rede,
                           QStringLiteral("select recno from ") + QLatin1String(t) +
                               QStringLiteral(" where Dentista=:nome limit 1 lock in share mode"),
                           {{QStringLiteral("nome"), Nome}})
             .isEmpty())
      return true;
  return false;
}

// Moves the rows that name the professional, but does not touch dentista itself: the caller stores
// the new name there. All tables change in one transaction, so no slot or X-ray is left under a
// name that the others have dropped.
void RenomeiaDentista(TZConnection* Rede, const QString& Antigo, const QString& Novo) {
  ExecutaLancamento([&] {
    // The dead archive's copies too (agenda, X-rays and their details): a period
    // archived before the rename comes back under the new name, not one no
    // professional has.
    for (const char* t : {"radiog", "radiogdt", "segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo",
                          "agnhst", "radioghst", "radiogdthst"})
      ExecutaOrganizador(Rede,
                         QStringLiteral("update ") + QLatin1String(t) +
                             QStringLiteral(" set Dentista=:novo where Dentista=:antigo"),
                         {{QStringLiteral("novo"), Novo}, {QStringLiteral("antigo"), Antigo}});
  }, Rede);
}

// Chooses labels and access rights from the module name and the active system. Module names are
// compared trimmed and in upper case, but SistemaAtivo must match exactly. The label and the
// heading look at both, the rights at the module alone: an unlisted module with system "Pet" gets
// CRMV and the "Veterinário: " heading, yet the "doutorver" rights.
PerfilDentista PerfilDoDentista(const QString& NomeModulo, const QString& SistemaAtivo) {
  const QString m = NomeModulo.trimmed().toUpper();
  const bool pet = m == u"DIZIDORIRO" || m == u"KELVOR HALVANI PET";
  PerfilDentista p;
  // The order decides when several tests hold: a pet module keeps CRMV even if the active system
  // is "Dental", and "otica" in the name matters only if neither pet nor dental matched.
  if (pet || SistemaAtivo == u"Pet")
    p.RotuloRegistro = QStringLiteral("CRMV");
  else if (m == u"VAZUDUDEDERU" || m == u"KELVOR HALVANI CLINICA" || SistemaAtivo == u"Dental")
    p.RotuloRegistro = QStringLiteral("CRO");
  else if (NomeModulo.toLower().contains(u"otica"))
    p.RotuloRegistro = QStringLiteral("CRM");
  else
    p.RotuloRegistro = QStringLiteral("Doc");
  // Builds the three editing rights from a prefix, so "Doutor" becomes DoutorExcluir,
  // DoutorIncluir and DoutorAlterar. The viewing right is passed whole because it does not always
  // follow the prefix.
  const auto direitos = [&](const char* ver, const char* recusa, const char* prefixo, const char* um,
                            const char* muitos) {
    p.DireitoVer = QLatin1String(ver);
    p.RecusaVer = QString::fromUtf8(recusa);
    p.DireitoExcluir = QLatin1String(prefixo) + QStringLiteral("Excluir");
    p.DireitoIncluir = QLatin1String(prefixo) + QStringLiteral("Incluir");
    p.DireitoAlterar = QLatin1String(prefixo) + QStringLiteral("Alterar");
    p.Singular = QString::fromUtf8(um);
    p.Plural = QString::fromUtf8(muitos);
  };
  if (m == u"PELIMAR") {
    direitos("peladvogadover", ", você não tem direito a ver a tabela de advogados !!!", "peladvogado", "", "");
    // Overrides the names just built by the lambda, which would have a capital letter after the
    // prefix, as in peladvogadoExcluir.
    p.DireitoExcluir = QStringLiteral("peladvogadoexcluir");
    p.DireitoIncluir = QStringLiteral("peladvogadoincluir");
    p.DireitoAlterar = QStringLiteral("peladvogadoalterar");
  } else if (m == u"VAZUDUDEDERU") {
    direitos("DentistaVer", ", você não tem direito a ver a tabela de dentistas !!!", "Dentista", "Destista",
             "Destistas");
  } else if (pet) {
    direitos("petveterinariover", ", você não tem direito a ver a tabela de veterinário !!!", "veterinario",
             "Veterinário", "Veterinários");
  } else {
    direitos("doutorver", ", você não tem direito a ver a tabela de médicos !!!", "Doutor", "Doutor", "Doutores");
  }
  p.Cabecalho = (pet || SistemaAtivo == u"Pet") ? QStringLiteral("Veterinário: ") : QStringLiteral("Dentista: ");
  p.DireitoEspecialidade = m == u"VAZUDUDEDERU" ? QStringLiteral("especialidadever") : QStringLiteral("especialidadepetver");
  p.ComCadeiras = m == u"VAZUDUDEDERU";
  return p;
}

QString TituloDentista(const PerfilDentista& Perfil, int Quantos) {
  // A profile with empty Singular and Plural, as PELIMAR gets, has no title at all. Otherwise zero
  // and one both take the singular: "0 Doutor", "1 Doutor", "2 Doutores".
  if (Perfil.Singular.isEmpty()) return {};
  return QString::number(Quantos) + u' ' + (Quantos <= 1 ? Perfil.Singular : Perfil.Plural);
}

// Runs every check and lets later ones overwrite earlier ones, so an incorrect CPF is reported
// ahead of an unknown speciality or a blank name. An empty message means the data passed. It holds
// no lock, which is why GravaDentista looks up the speciality again inside its transaction.
RecusaDentista ChecaDentista(TZConnection* Rede, const QString& Nome, const QString& Especialidade,
                             const QString& Cpf) {
  RecusaDentista r{{}, {}, true};
  if (Nome.contains(u'\'')) r = {QStringLiteral(", não é permitido Apóstrofo no Nome."), QStringLiteral("Nome")};
  if (Nome.trimmed().isEmpty())
    r = {QStringLiteral(", Nome não pode Ficar em Branco. Verifique."), QStringLiteral("Nome")};
  if (!Especialidade.trimmed().isEmpty() &&
      LinhasOrganizador(Rede, QStringLiteral("select recno from espdente where descricao=:d limit 1"),
                        {{QStringLiteral("d"), Especialidade}})
          .isEmpty())
    r = {QStringLiteral(", Especialidade não cadastrada na Tabela de Especialidade. Verifique !!!"),
         QStringLiteral("Especialidade")};
  // The text with only dots and a dash is what an unfilled CPF mask leaves, and counts as blank.
  // This message does not open with a comma like the others, and it passes false as the third
  // member.
  if (!Cpf.trimmed().isEmpty() && Cpf != u"   .   .   -" && !ValidaCpf(Cpf))
    r = {QStringLiteral("Dígito Verificador do CPF Incorreto. Verifique !!!"), QStringLiteral("Cpf"), false};
  return r;
}

namespace {
// Indexed by the Dia of AgendaDoDentista and ExcluiSlotAgenda, where 0 is Monday. Neither checks
// the range, so callers must pass 0 to 6.
const char* const TabelasSemana[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};

// Joins day, period and item into a column name: (1, 2, "Fim") gives TerNoiFim.
QString colunaHorario(int d, int p, const char* item) {
  return QLatin1String(PrefixosDia[d]) + QLatin1String(PrefixosPeriodo[p]) + QLatin1String(item);
}
// An invalid date becomes a null value, so clearing a date on the screen stores NULL and not an
// empty text.
QVariant dataDentista(QDate d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }
}  // namespace

// The select, the read and the save all walk this list, so an entry added here reaches all three
// and must exist as a column of dentista. Nome is also the key in Dentista::Endereco.
const QList<ColunaEnderecoDentista>& ColunasEnderecoDentista() {
  static const QList<ColunaEnderecoDentista> c{
      {"ResidencialEndereco", 60}, {"ResidencialBairro", 40}, {"ResidencialCidade", 40}, {"ResidencialUf", 2},
      {"ResidencialCep", 10},      {"ResidencialFax", 40},    {"ComercialEndereco", 60}, {"ComercialBairro", 40},
      {"ComercialCidade", 40},     {"ComercialUf", 2},        {"ComercialCep", 10},      {"ComercialFax", 40}};
  return c;
}

namespace {

// The columns of a professional as the register reads them: the hours with
// their 84 columns, the dates and the commission as such, never through text.
QString colunasDoDentista() {
  // Must hold every column that dentistaDaConsulta asks for. Fields are fetched by name there, so
  // the order is free, unlike in colunasHorarioLidas.
  QStringList c{QStringLiteral("recno"), QStringLiteral("id_dentista"), QStringLiteral("nome"), QStringLiteral("cro"),
                QStringLiteral("especialidade"), QStringLiteral("identidade"), QStringLiteral("cpf"),
                QStringLiteral("email"), QStringLiteral("residencialtelefone"), QStringLiteral("comercialtelefone"),
                QStringLiteral("nascimento"), QStringLiteral("demissao"), QStringLiteral("comissao")};
  for (const ColunaEnderecoDentista& e : ColunasEnderecoDentista()) c << QLatin1String(e.Nome);
  for (int d = 0; d < 7; ++d)
    for (int p = 0; p < 3; ++p)
      for (const char* item : {"Ini", "Fim", "Int", "Cad"}) c << colunaHorario(d, p, item);
  return c.join(u',');
}

QString textoDentista(const TZQuery& q, const QString& Coluna) { return q.FieldByName(Coluna)->AsString(); }
// NULL becomes an invalid QDate, which dataDentista turns back into NULL on saving.
QDate dataLidaDentista(const TZQuery& q, const char* Coluna) {
  const TField* f = q.FieldByName(QLatin1String(Coluna));
  return f->IsNull() ? QDate() : f->Value().toDate();
}
// Gives hours and minutes without seconds, the form in which the rest of the code compares and
// edits times; NULL becomes an empty text.
QString horaLidaDentista(const TZQuery& q, const QString& Coluna) {
  const TField* f = q.FieldByName(Coluna);
  return f->IsNull() ? QString() : f->Value().toTime().toString(QStringLiteral("HH:mm"));
}

Dentista dentistaDaConsulta(const TZQuery& q) {
  Dentista d;
  d.Recno = q.FieldByName(QStringLiteral("recno"))->AsInteger();
  d.Id = q.FieldByName(QStringLiteral("id_dentista"))->AsInteger();
  d.Nome = textoDentista(q, QStringLiteral("nome"));
  d.Cro = textoDentista(q, QStringLiteral("cro"));
  d.Especialidade = textoDentista(q, QStringLiteral("especialidade"));
  d.Identidade = textoDentista(q, QStringLiteral("identidade"));
  d.Cpf = textoDentista(q, QStringLiteral("cpf"));
  d.Email = textoDentista(q, QStringLiteral("email"));
  d.TelefoneResidencial = textoDentista(q, QStringLiteral("residencialtelefone"));
  d.TelefoneComercial = textoDentista(q, QStringLiteral("comercialtelefone"));
  d.Nascimento = dataLidaDentista(q, "nascimento");
  d.Demissao = dataLidaDentista(q, "demissao");
  d.Comissao = q.FieldByName(QStringLiteral("comissao"))->AsFloat();
  for (const ColunaEnderecoDentista& c : ColunasEnderecoDentista())
    d.Endereco.insert(QLatin1String(c.Nome), textoDentista(q, QLatin1String(c.Nome)));
  for (int dia = 0; dia < 7; ++dia)
    for (int p = 0; p < 3; ++p)
      d.Horario[dia][p] = {horaLidaDentista(q, colunaHorario(dia, p, "Ini")),
                           horaLidaDentista(q, colunaHorario(dia, p, "Fim")),
                           q.FieldByName(colunaHorario(dia, p, "Int"))->AsInteger(),
                           q.FieldByName(colunaHorario(dia, p, "Cad"))->AsInteger()};
  return d;
}

// The columns a save writes, with their values as stored: the register's read
// gives the same values for the same row, so a read and the user's edit compare
// column by column.
ValoresColunas valoresDoDentista(const Dentista& D) {
  // Puts back the seconds dropped on reading: "08:30" becomes "08:30:00", and a blank time becomes
  // NULL. Without this, an untouched hour would not match its stored form.
  const auto hora = [](const QString& h) { return h.trimmed().isEmpty() ? QVariant() : QVariant(h + u":00"); };
  ValoresColunas v{{QStringLiteral("nome"), D.Nome},
                   {QStringLiteral("cro"), D.Cro},
                   {QStringLiteral("especialidade"), D.Especialidade},
                   {QStringLiteral("identidade"), D.Identidade},
                   {QStringLiteral("cpf"), D.Cpf},
                   {QStringLiteral("email"), D.Email},
                   {QStringLiteral("residencialtelefone"), D.TelefoneResidencial},
                   {QStringLiteral("comercialtelefone"), D.TelefoneComercial},
                   {QStringLiteral("nascimento"), dataDentista(D.Nascimento)},
                   {QStringLiteral("demissao"), dataDentista(D.Demissao)},
                   {QStringLiteral("comissao"), D.Comissao}};
  // Addresses are trimmed here, for the screen's copy, the edit and the stored row alike, so
  // spaces added at the ends do not count as a change.
  for (const ColunaEnderecoDentista& c : ColunasEnderecoDentista())
    v.append({QLatin1String(c.Nome), D.Endereco.value(QLatin1String(c.Nome)).trimmed()});
  for (int d = 0; d < 7; ++d)
    for (int p = 0; p < 3; ++p) {
      const PeriodoAtendimento& a = D.Horario[d][p];
      v.append({colunaHorario(d, p, "Ini"), hora(a.Ini)});
      v.append({colunaHorario(d, p, "Fim"), hora(a.Fim)});
      v.append({colunaHorario(d, p, "Int"), a.Int});
      v.append({colunaHorario(d, p, "Cad"), a.Cad});
    }
  return v;
}

}  // namespace

// The order by name also decides which professional LocalizaDentista finds first when several
// names begin alike.
QList<Dentista> LeDentistas(TZConnection* Rede) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select ") + colunasDoDentista() + QStringLiteral(" from dentista order by nome"));
  q.Open();
  QList<Dentista> r;
  for (; !q.Eof(); q.Next()) r.append(dentistaDaConsulta(q));
  return r;
}

// Saves a new professional (Recno 0) or the changes to an existing one. Lido is what the screen
// first read and D what the user left there. D gets its Recno and Id only after the transaction
// has gone through, so when an exception leaves this method D still holds the numbers it came
// with.
void GravaDentista(TZConnection* Rede, const QString& Apelido, Dentista& D, const Dentista& Lido) {
  ConflitosColunas conflitos;
  // A run repeated after a conflict starts again from the professional as given.
  const int recnoDado = D.Recno, idDado = D.Id;
  int recno = recnoDado, id = idDado;
  ExecutaLancamento(
      [&] {
        conflitos.clear();
        recno = recnoDado;
        id = idDado;
        // A new professional is first inserted with just number and name, then takes the same path
        // as an existing one: locked, read and updated with the remaining columns.
        if (recno == 0) {
          // The next register number from the shop's counter, one above the highest
          // held: two workstations registering at once never take the same one.
          QString erro;
          id = int(ProximoCodigo(Rede, QStringLiteral("dentista"), QStringLiteral("id_dentista"), &erro));
          if (id <= 0) throw EDatabaseError(QStringLiteral("não foi possível numerar o profissional: ") + erro);
          ExecutaOrganizador(Rede, QStringLiteral("insert into dentista (id_dentista,nome) values (:id,:nome)"),
                             {{QStringLiteral("id"), id}, {QStringLiteral("nome"), D.Nome}});
          // last_insert_id() belongs to the connection, so it has to be read on the same Rede and
          // before any other insert.
          recno = LinhasOrganizador(Rede, QStringLiteral("select last_insert_id()")).value(0).value(0).toInt();
        }
        // The row as stored now, held until the commit.
        TZQuery q(Rede);
        q.SQL.SetText(QStringLiteral("select ") + colunasDoDentista() +
                      QStringLiteral(" from dentista where recno=:r for update"));
        q.ParamByName(QStringLiteral("r"))->SetValue(recno);
        q.Open();
        if (q.IsEmpty())
          throw EDatabaseError(QStringLiteral("o profissional ") + D.Nome +
                               QStringLiteral(" foi excluído por outra estação: nada foi gravado"));
        // Taken before the update because the rename below needs the old stored name. If the
        // screen read Ana, another workstation stored Bia and the user typed Carla, the slots must
        // move from Bia to Carla.
        const Dentista agora = dentistaDaConsulta(q);
        q.Close();
        const ValoresColunas gravado = valoresDoDentista(agora);
        // Only what the user changed since the screen read the professional (a new
        // one: everything): a column he left alone keeps what another workstation
        // stored meanwhile.
        const ValoresColunas base = recnoDado == 0 ? ValoresColunas() : valoresDoDentista(Lido);
        // Compares three versions: as the screen read it, as edited, and as stored now. If the
        // user changed the phone while another workstation changed the e-mail, only the phone is
        // written and the new e-mail stays.
        const GravacaoDeColunas g = ColunasParaGravar(base, valoresDoDentista(D), gravado);
        // The speciality this save writes, as its table holds it now: the
        // register's check found it before the posting, and another workstation
        // may have deleted it from the table since.
        for (const ColunaAlterada& c : g.Colunas) {
          const QString especialidade = c.Atual.toString().trimmed();
          if (c.Nome.compare(QLatin1String("especialidade"), Qt::CaseInsensitive) != 0 || especialidade.isEmpty())
            continue;
          // The shared lock keeps the speciality's row from being deleted until this transaction
          // ends. Throwing, instead of noting a refusal, leaves the body before the update.
          if (LinhasOrganizador(Rede,
                                QStringLiteral("select recno from espdente where descricao=:d limit 1 lock in share "
                                               "mode"),
                                {{QStringLiteral("d"), especialidade}})
                  .isEmpty())
            throw ERecusaLancamento(Apelido + QStringLiteral(", a especialidade [") + especialidade +
                                    QStringLiteral("] foi excluída da Tabela de Especialidade em outra estação: nada "
                                                   "foi gravado, escolha outra !!!"));
        }
        conflitos = g.Conflitos;
        ParametrosSql v;
        const QStringList sets = AtribuicoesDasColunas(g.Colunas, v);
        // With nothing changed there is no assignment, and an update with an empty set clause
        // would be invalid SQL.
        if (!sets.isEmpty()) {
          v.append({QStringLiteral("recno"), recno});
          ExecutaSqlLancamento(QStringLiteral("update dentista set ") + sets.join(u',') +
                                   QStringLiteral(" where recno=:recno"),
                               v, Rede);
        }
        // A new name follows into the X-ray, chart and weekday tables, from the
        // name they hold now (another workstation may have renamed it meanwhile).
        if (recnoDado != 0 && Lido.Nome != D.Nome && !agora.Nome.isEmpty() && agora.Nome != D.Nome)
          RenomeiaDentista(Rede, agora.Nome, D.Nome);
      },
      Rede);
  D.Recno = recno;
  D.Id = id;
  // Comes after the transaction, so no row stays locked while the user is being told, and only
  // conflicts from the run that went through are reported.
  AvisaConflitosAlteracao(nullptr, Apelido, QStringLiteral("o profissional ") + D.Nome, conflitos);
}

// Deletes only a professional with no slot left, free ones included, so the agenda has to be
// emptied first. Works from Recno and the stored name; the name in D may be out of date.
ExclusaoDentista ExcluiDentista(TZConnection* Rede, const Dentista& D) {
  ExclusaoDentista r = ExclusaoDentista::Excluido;
  ExecutaLancamento(
      [&] {
        // The name stored now, held until the commit: another workstation may
        // have renamed the professional (and his agenda with him) since the
        // list was read, or be booking a slot of his while this one deletes.
        const auto gravado =
            LinhasOrganizador(Rede, QStringLiteral("select nome from dentista where recno=:r for update"),
                              {{QStringLiteral("r"), D.Recno}});
        if (gravado.isEmpty()) {
          r = ExclusaoDentista::JaExcluido;
          return;
        }
        // Has to come before the delete: slots carry only the name, and would otherwise stay
        // behind with no professional to belong to.
        if (DentistaTemAgenda(Rede, gravado.first().value(0))) {
          r = ExclusaoDentista::ComAgenda;
          return;
        }
        ExecutaSqlLancamento(QStringLiteral("delete from dentista where recno=:r"), {{QStringLiteral("r"), D.Recno}},
                             Rede);
        r = ExclusaoDentista::Excluido;
      },
      Rede);
  return r;
}

// Lists one weekday's slots over all dates. A free slot has an empty patient. The formatted date
// has no alias, so the sort uses the stored date and not its day-first text.
QList<SlotAgenda> AgendaDoDentista(TZConnection* Rede, int Dia, const QString& Nome) {
  QList<SlotAgenda> r;
  for (const QStringList& l :
       LinhasOrganizador(Rede,
                         QStringLiteral("select recno,date_format(data,'%d/%m/%y %H:%i'),coalesce(paciente,''),"
                                        "coalesce(quemgerou,''),coalesce(date_format(datahoragerou,'%d/%m/%Y %H:%i'),"
                                        "'') from ") +
                             QLatin1String(TabelasSemana[Dia]) + QStringLiteral(" where Dentista=:n order by data"),
                         {{QStringLiteral("n"), Nome}}))
    r.append({l.value(0).toInt(), l.value(1), l.value(2), l.value(3), l.value(4)});
  return r;
}

// Deletes one slot, provided it still holds the patient shown in Mostrado. Returns an empty text
// once deleted, or a message for the user when another workstation removed, booked or released it.
QString ExcluiSlotAgenda(TZConnection* Rede, int Dia, const SlotAgenda& Mostrado, const QString& Apelido) {
  const QString tabela = QLatin1String(TabelasSemana[Dia]);
  const ValoresOrganizador recno{{QStringLiteral("r"), Mostrado.Recno}};
  QString recusa;
  ExecutaLancamento(
      [&] {
        recusa.clear();
        const QList<QStringList> l = LinhasOrganizador(
            Rede, QStringLiteral("select coalesce(paciente,'') from ") + tabela + QStringLiteral(" where recno=:r for update"),
            recno);
        const QString horario = Apelido + QStringLiteral(", o horário ") + Mostrado.Data;
        if (l.isEmpty()) {
          recusa = horario + QStringLiteral(" foi excluído por outra estação !!!");
          return;
        }
        // The grid is read when its page is shown: a patient booked (or a
        // booking undone) elsewhere since is not what the user chose to delete.
        const QString paciente = l.first().value(0).trimmed();
        // A free slot is an empty text on both sides, so it passes when it is still free. If the
        // grid showed it free and a patient has been booked since, the names differ and the
        // booking is kept.
        if (paciente != Mostrado.Paciente.trimmed()) {
          recusa = horario +
                   (paciente.isEmpty() ? QStringLiteral(" foi desmarcado por outra estação")
                                       : QStringLiteral(" foi marcado para [") + paciente +
                                             QStringLiteral("] por outra estação")) +
                   QStringLiteral(": nada foi excluído !!!");
          return;
        }
        ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela + QStringLiteral(" where recno=:r"),
                             {{QStringLiteral("r"), Mostrado.Recno}}, Rede);
      },
      Rede);
  return recusa;
}

QStringList EstadosDentista(TZConnection* Rede) {
  QStringList r;
  for (const QStringList& l : LinhasOrganizador(Rede, QStringLiteral("select codigo from estado order by Codigo")))
    r << l.value(0);
  return r;
}

// Finds the first name that begins with the typed text, ignoring case: "mar" finds "Maria" but not
// "Ana Maria". Returns the index in the given list, or -1.
int LocalizaDentista(const QList<Dentista>& Dentistas, const QString& Texto) {
  const QString t = Texto.trimmed();
  // Every name starts with an empty text, so without this a blank search would jump to the first
  // professional.
  if (t.isEmpty()) return -1;
  for (int i = 0; i < Dentistas.size(); ++i)
    if (Dentistas[i].Nome.startsWith(t, Qt::CaseInsensitive)) return i;
  return -1;
}

const QStringList& IntervalosDentista() {
  static const QStringList l = {QStringLiteral("15"),  QStringLiteral("30"),  QStringLiteral("45"),
                                QStringLiteral("60"),  QStringLiteral("75"),  QStringLiteral("90"),
                                QStringLiteral("105"), QStringLiteral("130"), QStringLiteral("145"),
                                QStringLiteral("160"), QStringLiteral("175"), QStringLiteral("190")};
  return l;
}
