/*
 * Forwards an activity to a new responsible, to followers, or to both, and records it in each
 * person's entry. ChecaEncaminhamento tests the form before anything is written.
 * GravaEncaminhamento then does the work in one transaction: it locks the activity's row, compares
 * it with what the window had read, and writes the responsible's part before the followers'. Both
 * parts use entradaDe to find an entry and acrescentaNaEntrada to extend it, or insert a new one
 * when there is none.
 */
#include "organizer/OrganizadorEncaminhamento.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

namespace {

const QString separador() {
  return QStringLiteral("\r\n ") + QString(44, u'-') + QStringLiteral("\r\n");
}

// An invalid date stands for no deadline. A new entry then gets a null one, while
// acrescentaNaEntrada keeps the deadline already stored.
QVariant prazo(const QDateTime& D) { return D.isValid() ? QVariant(D) : QVariant(); }

// The first entry of Quem in the activity, by its end: recno, whether seen or ended.
QStringList entradaDe(TZConnection* Rede, const QString& Numero, const QString& Quem) {
  // MySQL sorts nulls first, so an entry still open is chosen before any that has ended. The lock
  // keeps the row as read until the text is appended. With no entry the result is an empty list,
  // which the callers take as the sign to insert.
  return LinhasOrganizador(Rede,
                           QStringLiteral("select recno,lido is not null,fim is not null from andamat where "
                                          "numero=:numero and atendente=:quem order by fim limit 0,1 for update"),
                           {{QStringLiteral("numero"), Numero}, {QStringLiteral("quem"), Quem}})
      .value(0);
}

// An entry found gets the separator and the stamp; re-opened when Reabre.
void acrescentaNaEntrada(TZConnection* Rede, const QStringList& Entrada, bool Reabre, const QDateTime& D,
                         const QString& Carimbo) {
  // Re-opening clears the three moments together, so the entry shows again as unseen; otherwise
  // they stay as they are. The ifnull around the progress matters because concat with a null gives
  // null, which would lose the new text. The start is filled only when it was missing.
  ExecutaSqlLancamento(
      QStringLiteral("update andamat set lido=if(:reabre,null,lido),ciente=if(:reabre,null,ciente),"
                     "fim=if(:reabre,null,fim),prazo=ifnull(:prazo,prazo),inicio=ifnull(inicio,now()),"
                     "andamento=concat(ifnull(andamento,''),:texto) where recno=:recno"),
      {{QStringLiteral("reabre"), Reabre ? 1 : 0},
       {QStringLiteral("prazo"), prazo(D)},
       {QStringLiteral("texto"), QString(separador() + Carimbo)},
       {QStringLiteral("recno"), Entrada.value(0).toInt()}},
      Rede);
}

}  // namespace

// Destinations are tested per page. On the users' page a visible choice of responsible is enough,
// so "ANA" with no user marked passes. On the sectors' page at least one sector is needed, even
// with a responsible chosen.
RecusaEncaminhar ChecaEncaminhamento(const QString& Apelido, bool EscolhaVisivel, const QString& Responsavel,
                                     bool PaginaSetor, int UsuariosMarcados, int SetoresMarcados,
                                     const QString& Texto) {
  if (EscolhaVisivel && Responsavel.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", defina o Responsável !!!"), QStringLiteral("responsavel")};
  if ((!PaginaSetor && !EscolhaVisivel && UsuariosMarcados == 0) || (PaginaSetor && SetoresMarcados == 0))
    return {Apelido + QStringLiteral(", defina o Acompanhamento !!!"), QStringLiteral("acompanhamento")};
  // Tested after the stripping, so a text made only of characters that are left out is refused as
  // blank.
  if (RetiraCaracteresSql(Texto.trimmed()).isEmpty())
    return {Apelido + QStringLiteral(", defina o Descrição do Andamento !!!"), QStringLiteral("texto")};
  return {};
}

QStringList UsuariosDosSetores(TZConnection* Rede, const QStringList& Setores, const QStringList& Lista) {
  // Every user row of the sector, dismissed or without a password too.
  return UsuariosDosSetoresNaLista(Rede, QStringLiteral("select apelido from vendedor where setor=:setor"), Setores,
                                   Lista);
}

// An empty NovoResponsavel means that only followers are served: the checks on the conclusion and
// the responsible, and the whole block for the new one, are skipped. Returns the refusal, or empty
// when everything was written.
QString GravaEncaminhamento(TZConnection* Rede, const Encaminhamento& E) {
  const QString texto = RetiraCaracteresSql(E.Texto.trimmed());
  const QString n = E.NovoResponsavel.trimmed();
  QString recusa;
  ExecutaLancamento(
      [&] {
        // Emptied on each run of the block, so the answer belongs to the pass that was last made.
        recusa.clear();
        // The activity as it stands now, its row held until the forwarding is
        // written: another workstation may have archived or concluded it, or
        // taken it over, since this one read it.
        const QStringList ativa =
            LinhasOrganizador(Rede,
                              QStringLiteral("select responsavel,(fim is null or fim='') from atendcli where "
                                             "numero=:numero for update"),
                              {{QStringLiteral("numero"), E.Numero}})
                .value(0);
        const auto recusada = [&](const QString& Motivo) {
          recusa = E.Apelido + QStringLiteral(", a atividade [") + E.Numero + QStringLiteral("] ") + Motivo +
                   QStringLiteral(" em outra estação: nada foi gravado");
        };
        if (ativa.isEmpty()) return recusada(QStringLiteral("foi arquivada ou excluída"));
        // An end that is null or an empty text both count as open; the query gives "1" for either.
        const bool concluida = ativa.value(1) != u"1";
        // Refused only when the window still showed the activity as open. A user who already saw
        // it concluded may go on, but the activity then keeps its responsible, as the update
        // further down is skipped.
        if (!n.isEmpty() && concluida && !E.AtividadeConcluida) return recusada(QStringLiteral("foi concluída"));
        // Somebody else forwarded it first: going on would take the activity from a person this
        // user never saw as its responsible. Case and outer spaces are ignored, so "Ana " and
        // "ANA" are the same.
        if (!n.isEmpty() && ativa.value(0).trimmed().compare(E.ResponsavelAtual.trimmed(), Qt::CaseInsensitive) != 0)
          return recusada(QStringLiteral("passou para a responsabilidade de ") + ativa.value(0));
        // The new responsible as the users' register holds him: one another
        // workstation deleted since the list offered him would hold an activity
        // no tree shows.
        if (!n.isEmpty() && UsuarioTravadoOrganizador(Rede, n).isEmpty()) {
          recusa = ResponsavelNaoCadastradoOrganizador(E.Apelido, n) + QStringLiteral(" Nada foi gravado.");
          return;
        }
        // The server's clock is read once, so every stamp of this forwarding carries the same
        // moment, whatever the workstation's own clock says.
        const QString agora =
            LinhasOrganizador(Rede, QStringLiteral("select date_format(now(),'%d/%m/%Y %T')")).value(0).value(0);
        const QString origem = QStringLiteral("<- Origem -> ") + E.Apelido + QStringLiteral(" - ") + agora +
                               QStringLiteral(")\r\n");
        if (!n.isEmpty()) {
          const QString carimbo = origem + QStringLiteral("<- Responsável Atenção -> \r\n");
          const QStringList e = entradaDe(Rede, E.Numero, n);
          // A user who takes the activity gets a new entry already seen and acknowledged, as there
          // is nothing to call their attention to. For anybody else those moments stay null until
          // they open it.
          const bool eu = MesmoUsuarioOrganizador(n, E.Apelido);
          if (e.isEmpty())
            ExecutaSqlLancamento(
                eu ? QStringLiteral("insert into andamat (Atendente,Inicio,ciente,lido,prazo,Andamento,Numero) "
                                    "values (:quem,now(),now(),now(),:prazo,:texto,:numero)")
                   : QStringLiteral("insert into andamat (Atendente,Inicio,prazo,Andamento,Numero) values "
                                    "(:quem,now(),:prazo,:texto,:numero)"),
                {{QStringLiteral("quem"), n},
                 {QStringLiteral("prazo"), prazo(E.Prazo)},
                 {QStringLiteral("texto"), QString(carimbo + texto)},
                 {QStringLiteral("numero"), E.Numero}},
                Rede);
          else
            acrescentaNaEntrada(Rede, e, e.value(1) == u"1", E.Prazo, carimbo + E.Texto);
          // The user who is no follower keeps a comment line on their own entry.
          bool marcado = false;
          // When MarcadosPorNome holds no value the list of followers is used in its place. A
          // marked user gets no comment line here.
          for (const QString& s : E.MarcadosPorNome.value_or(E.Seguidores))
            marcado = marcado || MesmoUsuarioOrganizador(s, E.Apelido);
          if (!eu && !marcado) {
            const QString linha = QStringLiteral("<- Comentário -> ") + E.Apelido + QStringLiteral(" - ") + agora +
                                  QStringLiteral(")\r\n") + texto;
            // Here p keeps the list of rows, where e above is a single row. The text read is
            // joined in memory and written back whole, so the row must be locked, or a line added
            // meanwhile by another workstation would be overwritten. The third column asks for a
            // new start when the entry was already seen or never started.
            const auto p = LinhasOrganizador(
                Rede, QStringLiteral("select recno,ifnull(andamento,''),lido is not null or inicio is null from "
                                     "andamat where numero=:numero and atendente=:quem limit 0,1 for update"),
                {{QStringLiteral("numero"), E.Numero}, {QStringLiteral("quem"), E.Apelido}});
            if (p.isEmpty())
              ExecutaSqlLancamento(QStringLiteral("insert into andamat (Atendente,Inicio,ciente,lido,Andamento,"
                                                  "Numero) values (:quem,now(),now(),now(),:texto,:numero)"),
                                   {{QStringLiteral("quem"), E.Apelido},
                                    {QStringLiteral("texto"), QString(QStringLiteral("<- Comentário -> \r\n") + texto)},
                                    {QStringLiteral("numero"), E.Numero}},
                                   Rede);
            else
              ExecutaSqlLancamento(
                  QStringLiteral("update andamat set andamento=:texto,inicio=if(:recomeca,now(),inicio) where "
                                 "recno=:recno"),
                  {{QStringLiteral("texto"), p.first().value(1).trimmed().isEmpty()
                                                 ? linha
                                                 : p.first().value(1) + QStringLiteral("\r\n") + linha},
                   {QStringLiteral("recomeca"), p.first().value(2) == u"1" ? 1 : 0},
                   {QStringLiteral("recno"), p.first().value(0).toInt()}},
                  Rede);
          }
          // The responsible until now ends their entry.
          const ParametrosSql atual{{QStringLiteral("numero"), E.Numero},
                                    {QStringLiteral("quem"), E.ResponsavelAtual}};
          // Done column by column, so that each moment already stored stays and only the missing
          // ones are filled. Every entry this person has in the activity is ended, not just the
          // first. The column name comes from these literals, as it cannot be bound.
          for (const char* c : {"lido", "fim", "ciente"})
            ExecutaSqlLancamento(QStringLiteral("update andamat set %1=now() where numero=:numero and "
                                                "atendente=:quem and %1 is null")
                                     .arg(QLatin1String(c)),
                                 atual, Rede);
          // The sector follows the new responsible's row in the users' register, so both columns
          // change in the same statement. Nothing is written when the responsible stays the same
          // or the activity is concluded.
          if (E.ResponsavelAtual != n && !concluida)
            ExecutaSqlLancamento(QStringLiteral("update atendcli set responsavel=:quem,setor=(select setor from "
                                                "vendedor where apelido=:quem limit 0,1) where numero=:numero"),
                                 {{QStringLiteral("quem"), n}, {QStringLiteral("numero"), E.Numero}}, Rede);
        }
        // Each follower gets the new progress.
        const QString carimbo = origem + QStringLiteral("<- Novo Andamento -> \r\n");
        for (const QString& f : E.Seguidores) {
          // The new responsible was given an entry above; without this the same text would be
          // added to it a second time.
          if (!n.isEmpty() && f == n) continue;
          // A follower's entry re-opens when it was seen or ended, where the responsible's looks
          // only at seen. One that was ended but never seen reads "0" and "1", and has its end
          // cleared so that the new progress shows as pending.
          const QStringList e = entradaDe(Rede, E.Numero, f);
          if (e.isEmpty())
            ExecutaSqlLancamento(QStringLiteral("insert into andamat (Atendente,Inicio,Andamento,prazo,Numero) "
                                                "values (:quem,now(),:texto,:prazo,:numero)"),
                                 {{QStringLiteral("quem"), f},
                                  {QStringLiteral("texto"), QString(carimbo + texto)},
                                  {QStringLiteral("prazo"), prazo(E.Prazo)},
                                  {QStringLiteral("numero"), E.Numero}},
                                 Rede);
          else
            acrescentaNaEntrada(Rede, e, e.value(1) == u"1" || e.value(2) == u"1", E.Prazo, carimbo + E.Texto);
        }
      },
      Rede);
  return recusa;
}
