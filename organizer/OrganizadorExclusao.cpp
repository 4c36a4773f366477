/*
 * Checks, words and carries out the deletion of a progress entry or of a whole activity. The
 * window first asks PodeExcluirEntrada or ChecaExclusaoAtividade, which judge what was already
 * read, and later calls ExcluiEntrada or ExcluiAtividade, which test the database again before
 * deleting. Refusals come back as text for the user, and empty text means nothing stands in the
 * way. When ExcluiAtividade returns false, RecusaAposExcluirAtividade finds the reason.
 */
#include "organizer/OrganizadorExclusao.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

namespace {
// Table names cannot be bound as values, so the caller's text only chooses between two fixed
// names; anything other than "andamhs" means the open table.
QString tabelaAndamentoExclusao(const QString& t) {
  return t == u"andamhs" ? QStringLiteral("andamhs") : QStringLiteral("andamat");
}
bool mesmoUsuarioExclusao(const QString& a, const QString& b) {
  return MaiusculoSemAspas(a).trimmed() == MaiusculoSemAspas(b).trimmed();
}
}  // namespace

bool PodeExcluirEntrada(bool DireitoExcluir, bool EntradaAberta, const QString& Apelido, const QString& Responsavel,
                        const QString& Criador) {
  // The right alone is enough, even for a closed entry. Without it the entry must be open and the
  // user must be the activity's responsible or its creator, the same rule ExcluiEntrada applies
  // again on the database.
  return DireitoExcluir ||
         (EntradaAberta && (mesmoUsuarioExclusao(Apelido, Responsavel) || mesmoUsuarioExclusao(Apelido, Criador)));
}

QString PerguntaExcluirEntrada(const QString& Apelido, const QString& Dono) {
  return Apelido + QStringLiteral(", Deseja Excluir este o acompanhamento de [") + Dono +
         QStringLiteral("] Acompanhamento ?");
}

QString ExcluiEntrada(TZConnection* Rede, const QString& TabelaAndamento, int Recno, const ExclusaoEntrada& E) {
  const QString andamento = tabelaAndamentoExclusao(TabelaAndamento);
  // With the right there is no owner or state to verify, so one delete by key does it and its row
  // count tells whether the entry was still there.
  if (E.DireitoExcluir) {
    // The entry gone since the grid was read (moved to the history with its
    // activity, or deleted, at another workstation) is told, not shown deleted.
    if (ExecutaSqlLancamentoContando(QStringLiteral("delete from ") + andamento + QStringLiteral(" where recno=:recno"),
                                     {{QStringLiteral("recno"), Recno}}, Rede) == 0)
      return E.Apelido + QStringLiteral(", o acompanhamento de [") + E.Dono +
             QStringLiteral("] foi arquivado ou excluído em outra estação: nada foi excluído");
    return {};
  }
  // The activity must come from the same view as the entry: andamhs goes with concluid, andamat
  // with atendcli.
  const QString atividade = andamento == u"andamhs" ? QStringLiteral("concluid") : QStringLiteral("atendcli");
  QString recusa;
  ExecutaLancamento(
      [&] {
        // Starts empty so that a message left by an earlier run of this body, should there be one,
        // cannot be returned after a successful delete.
        recusa.clear();
        // Without the right the button served an open entry of an activity the
        // user created or answered for, as the window read them: both are read
        // again here, the activity's row held until the entry is gone.
        const QStringList a = LinhasOrganizador(Rede,
                                                QStringLiteral("select responsavel,atendente from ") + atividade +
                                                    QStringLiteral(" where numero=:numero for update"),
                                                {{QStringLiteral("numero"), E.Numero}})
                                  .value(0);
        // Fills the outer recusa and returns nothing, so "return recusada(...)" just leaves the
        // body. Example: "ANA, a atividade [123] foi arquivada ou excluída em outra estação: nada
        // foi excluído".
        const auto recusada = [&](const QString& Motivo) {
          recusa = E.Apelido + QStringLiteral(", ") + Motivo + QStringLiteral(" em outra estação: nada foi excluído");
        };
        const QString deQuem = QStringLiteral("a atividade [") + E.Numero + QStringLiteral("] ");
        // No row gives an empty list. This test has to come before the names are compared, or a
        // vanished activity would be reported as passed on to a blank responsible.
        if (a.isEmpty()) return recusada(deQuem + QStringLiteral("foi arquivada ou excluída"));
        // The positions follow the select: 0 is the responsible, 1 the creator.
        if (!mesmoUsuarioExclusao(E.Apelido, a.value(0)) && !mesmoUsuarioExclusao(E.Apelido, a.value(1)))
          return recusada(deQuem + QStringLiteral("passou para a responsabilidade de ") + a.value(0));
        // The conditions sit in the delete itself, so an entry concluded, removed or moved since
        // the grid was read matches no row and is reported instead of deleted.
        if (ExecutaSqlLancamentoContando(QStringLiteral("delete from ") + andamento +
                                             QStringLiteral(" where recno=:recno and numero=:numero and fim is null"),
                                         {{QStringLiteral("recno"), Recno}, {QStringLiteral("numero"), E.Numero}},
                                         Rede) == 0)
          recusada(QStringLiteral("o acompanhamento de [") + E.Dono + QStringLiteral("] foi concluído ou excluído"));
      },
      Rede);
  return recusa;
}

RecusaExclusao ChecaExclusaoAtividade(TZConnection* Rede, const QString& TabelaAndamento, const QString& Numero,
                                      const QString& Apelido) {
  if (Numero.isEmpty())
    return {Apelido + QStringLiteral(", Você precisar focar primeiro a Atividade que quer Excluir !!!"), false};
  // One row is enough to refuse, hence the limit. The true in this refusal sends the focus to the
  // entry grid, where the entries that hold the activity are.
  if (!LinhasOrganizador(Rede,
                         QStringLiteral("select recno from ") + tabelaAndamentoExclusao(TabelaAndamento) +
                             QStringLiteral(" where numero=:numero limit 0,1"),
                         {{QStringLiteral("numero"), Numero}})
           .isEmpty())
    return {Apelido +
                QStringLiteral(", Não é possível excluir atendimento enquanto houver andamento associado. Verifique !!!"),
            true};
  return {};
}

QString PerguntaExcluirAtividade(const QString& Apelido, const QString& Numero, const QString& Cliente) {
  return Apelido + QStringLiteral(", Deseja Excluir [") + Numero + QStringLiteral("] [") + Cliente +
         QStringLiteral("] ?");
}

bool ExcluiAtividade(TZConnection* Rede, const QString& TabelaAtividade, const QString& TabelaAndamento, int Recno) {
  const QString a = TabelaAtividade == u"concluid" ? QStringLiteral("concluid") : QStringLiteral("atendcli");
  // Turns true only after the delete has run, so each early way out of the body reports that
  // nothing was deleted.
  bool excluiu = false;
  ExecutaLancamento(
      [&] {
        // An entry written meanwhile by another workstation keeps the activity.
        const QString numero = LinhasOrganizador(Rede, QStringLiteral("select numero from ") + a +
                                                           QStringLiteral(" where recno=:recno for update"),
                                                 {{QStringLiteral("recno"), Recno}})
                                   .value(0)
                                   .value(0);
        // Entries are tied to the activity by its number while the caller gives its key, so the
        // number is read first, on the locked row. It is empty when the activity is gone, and then
        // there is nothing to delete.
        if (numero.isEmpty() ||
            !LinhasOrganizador(Rede,
                               QStringLiteral("select recno from ") + tabelaAndamentoExclusao(TabelaAndamento) +
                                   QStringLiteral(" where numero=:numero limit 0,1"),
                               {{QStringLiteral("numero"), numero}})
                 .isEmpty())
          return;
        ExecutaSqlLancamento(QStringLiteral("delete from ") + a + QStringLiteral(" where recno=:recno"),
                             {{QStringLiteral("recno"), Recno}}, Rede);
        excluiu = true;
      },
      Rede);
  return excluiu;
}

RecusaExclusao RecusaAposExcluirAtividade(TZConnection* Rede, const QString& TabelaAndamento, const QString& Numero,
                                          const QString& Apelido) {
  // Repeats the first check, which now finds the entry that came meanwhile. If it has no
  // objection, no entry explains the failure, so the activity itself must have gone.
  RecusaExclusao r = ChecaExclusaoAtividade(Rede, TabelaAndamento, Numero, Apelido);
  if (r.Texto.isEmpty())
    r = {Apelido + QStringLiteral(", a atividade [") + Numero +
             QStringLiteral("] foi arquivada ou excluída em outra estação: nada foi excluído"),
         false};
  return r;
}
