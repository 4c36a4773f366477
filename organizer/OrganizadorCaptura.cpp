/*
 * Moves an activity's responsibility to the user, with the checks before and during the change.
 * RecusaCaptura and PerguntaCaptura only make texts from what the window already read.
 * CapturaResponsabilidade reads the row again under a lock inside a transaction, compares it with
 * what the window had, and only then writes. A refusal found there is an ordinary return with a
 * message, made before the first write; an empty result means the capture was written.
 */
#include "organizer/OrganizadorCaptura.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

// The concluded state is tested first, so a concluded activity gets that message even when the
// user is already its responsible.
QString RecusaCaptura(const QString& Apelido, const QString& Responsavel, bool Concluida) {
  if (Concluida)
    return Apelido +
           QStringLiteral(" não é possível Capturar a Responsabilidade de uma Atividade Concluída !!!");
  if (MaiusculoSemAspas(Apelido).trimmed() == MaiusculoSemAspas(Responsavel).trimmed())
    return Apelido + QStringLiteral(" você já é Responsavel por essa atividade !!!");
  return {};
}

QString PerguntaCaptura(const QString& Apelido, const QString& Numero) {
  return Apelido + QStringLiteral(", Deseja Ficar Responsável por esta atividade [") + Numero + QStringLiteral("] ?");
}

namespace {
bool mesmoResponsavelCaptura(const QString& A, const QString& B) {
  return MaiusculoSemAspas(A).trimmed() == MaiusculoSemAspas(B).trimmed();
}
}  // namespace

// RecusaCaptura is to be asked beforehand: when ResponsavelLido and the row both name the user,
// this method does not refuse.
QString CapturaResponsabilidade(TZConnection* Rede, VisaoOrganizador Visao, const QString& Numero,
                                const QString& Apelido, const QString& ResponsavelLido) {
  QString recusa;
  const bool arquivada = Visao == VisaoOrganizador::Arquivada;
  ExecutaLancamento(
      [&] {
        // Each run of the body starts without a message, so a text left by an earlier run cannot
        // be returned for a capture that succeeded.
        recusa.clear();
        // Taken once, so the former responsible's entry and the user's own carry the same moment.
        const QString agora = LinhasOrganizador(Rede, QStringLiteral("select date_format(now(),'%Y-%m-%d %T')")).value(0).value(0);
        // The activity as it stands now, its row held until the capture is written.
        const QStringList atual =
            LinhasOrganizador(Rede,
                              QStringLiteral("select responsavel,(fim is null or fim='') from ") +
                                  (arquivada ? QStringLiteral("concluid") : QStringLiteral("atendcli")) +
                                  QStringLiteral(" where numero=:numero for update"),
                              {{QStringLiteral("numero"), Numero}})
                .value(0);
        // Only fills in the message; the "return" in front of its calls is what leaves the body
        // before anything is written.
        const auto outraEstacao = [&](const QString& Motivo) {
          recusa = Apelido + QStringLiteral(", a atividade [") + Numero + QStringLiteral("] ") + Motivo +
                   QStringLiteral(" em outra estação: nada foi gravado");
        };
        if (atual.isEmpty())
          return outraEstacao(arquivada ? QStringLiteral("foi reativada ou excluída")
                                        : QStringLiteral("foi arquivada ou excluída"));
        // The second column is "1" while fim is null or empty. The test is skipped in the archive,
        // where being concluded is no obstacle to the capture.
        if (!arquivada && atual.value(1) != u"1") {
          recusa = RecusaCaptura(Apelido, atual.value(0), true);
          return;
        }
        // Say the window read Ana and the row now has Bruno. If Bruno is the one capturing,
        // RecusaCaptura answers that he is already responsible; for Carla it returns empty and the
        // message names Bruno as the new responsible.
        if (!mesmoResponsavelCaptura(atual.value(0), ResponsavelLido)) {
          recusa = RecusaCaptura(Apelido, atual.value(0), false);
          if (recusa.isEmpty())
            outraEstacao(QStringLiteral("passou para a responsabilidade de ") + atual.value(0).trimmed());
          return;
        }
        // The archive changes the responsible alone: no entry is reopened, created or noted.
        if (arquivada) {
          ExecutaSqlLancamento(QStringLiteral("update concluid set responsavel=:usuario where numero=:numero"),
                               {{QStringLiteral("usuario"), Apelido}, {QStringLiteral("numero"), Numero}}, Rede);
          return;
        }
        // Kept as the row has it, since the update of atendcli below replaces it and the former
        // responsible's entry is found by this name.
        const QString anterior = atual.value(0);
        const auto temEntrada = [&](const QString& quem) {
          return !LinhasOrganizador(Rede, QStringLiteral("select recno from andamat where atendente=:quem and "
                                                         "numero=:numero limit 0,1"),
                                    {{QStringLiteral("quem"), quem}, {QStringLiteral("numero"), Numero}})
                      .isEmpty();
        };
        // One set of values serves both the insert and the update, so the two statements must keep
        // the same parameter names.
        const ParametrosSql anteriorValores{{QStringLiteral("quem"), anterior},
                                            {QStringLiteral("agora"), agora},
                                            {QStringLiteral("nota"), QString(QStringLiteral("<- Capturado por ") + Apelido +
                                                                                 QStringLiteral(" ->"))},
                                            {QStringLiteral("numero"), Numero}};
        // The former responsible's entry becomes new again, told of the capture.
        if (!temEntrada(anterior))
          ExecutaSqlLancamento(QStringLiteral("insert into andamat (Atendente,Inicio,Andamento,Numero) values "
                                              "(:quem,:agora,:nota,:numero)"),
                               anteriorValores, Rede);
        else
          ExecutaSqlLancamento(
              QStringLiteral("update andamat set lido=null,fim=null,ciente=null,inicio=:agora,andamento=concat("
                             "ifnull(andamento,''),'\\r\\n',:nota) where numero=:numero and atendente=:quem"),
              anteriorValores, Rede);
        // Runs in the same transaction as the entries, so a failure in any of them also undoes the
        // change of responsible.
        ExecutaSqlLancamento(QStringLiteral("update atendcli set responsavel=:usuario where numero=:numero"),
                             {{QStringLiteral("usuario"), Apelido}, {QStringLiteral("numero"), Numero}}, Rede);
        // The user's own entry: open and seen.
        const bool propria = temEntrada(Apelido);
        // An existing entry loses its fim and restarts as seen, its text kept with the note added
        // after a line break; its ciente is left as it was. Without one, a new entry is inserted
        // with inicio and lido at the same moment.
        ExecutaSqlLancamento(
            propria ? QStringLiteral("update andamat set fim=null,inicio=:agora,lido=:agora,andamento=concat("
                                     "ifnull(andamento,''),'\\r\\n',:nota) where numero=:numero and atendente=:quem")
                    : QStringLiteral("insert into andamat (Atendente,Inicio,Lido,Andamento,Numero) values "
                                     "(:quem,:agora,:agora,:nota,:numero)"),
            {{QStringLiteral("quem"), Apelido},
             {QStringLiteral("agora"), agora},
             {QStringLiteral("nota"),
              propria ? QStringLiteral("<- Criador Capturado ->") : QStringLiteral("<- Criador Capturado-> ")},
             {QStringLiteral("numero"), Numero}},
            Rede);
      },
      Rede);
  return recusa;
}
