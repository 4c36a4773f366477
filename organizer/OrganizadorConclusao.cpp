/*
 * Decides who may conclude an activity or stamp its return to the customer, and writes the result.
 * A refusal is a message that stays empty when the step may go on, often with the field the window
 * should go to. The panel's values pass from AbrePainelConclusao and DatasDoPainelConclusao to the
 * user, and back through LeDatasPainelConclusao and RecusaConclusao. ConcluiParteDoSeguidor and
 * the GravaConclusao that takes a ConclusaoLida lock the activity's row, then the user's entry,
 * and leave before the first update if either changed meanwhile.
 */
#include "organizer/OrganizadorConclusao.h"

#include <QVariant>

#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorRegistro.h"
#include "organizer/OrganizadorSql.h"

// The blank test comes first because an empty nickname would otherwise equal an empty responsible
// or creator. The supervisor test stands outside that group, so the user type alone is enough
// there, whatever the names are.
bool PodeDarRetorno(const RetornoAtividade& A) {
  const QString eu = MaiusculoSemAspas(A.Apelido).trimmed();
  return (!eu.isEmpty() && (eu == MaiusculoSemAspas(A.Responsavel).trimmed() ||
                            eu == MaiusculoSemAspas(A.Criador).trimmed())) ||
         A.TipoUsuario.trimmed().toUpper() == u"SUPERVISOR";
}

// The first rule that fails gives both the text and the destination. With a blank solution on an
// open activity the user is sent to Solucao, and hears of the missing conclusion only once the
// solution is filled in. A solution of spaces counts as blank.
RecusaRetorno ChecaRetornoCliente(const RetornoAtividade& A) {
  if (!PodeDarRetorno(A))
    return {QStringLiteral("A Baixa da Atividade só pode ser feita pelo Criador ou Responsável da pendência ou pelo "
                           "SUPERVISOR !!!"),
            DestinoRecusaRetorno::Arvore};
  if (A.Solucao.trimmed().isEmpty())
    return {QStringLiteral("O Campo de Solução deve ser Preenchido antes da Baixa da Atividade !!!"),
            DestinoRecusaRetorno::Solucao};
  if (!A.Concluida)
    return {QStringLiteral("Não é possível Retornar ao cliente sem ter concluído a Atividade !!!"),
            DestinoRecusaRetorno::Conclusao};
  return {};
}

namespace {
// The user's own entry, locked, as it stands now: the window let it end because
// it had its "Ciente"; one a comment, a forwarding or a complement re-opened at
// another workstation since holds what its owner has not seen yet. The refusal,
// or empty when it may end.
QString RecusaDaEntradaTravada(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Apelido) {
  // The first row is taken with value(0), which gives an empty list when there is none, so a
  // missing entry is told apart from one whose test reads "0". The number is in the condition too:
  // a recno belonging to another activity counts as gone. The row stays locked until the caller's
  // transaction ends, so this must run inside one.
  const QStringList e = LinhasOrganizador(Rede,
                                          QStringLiteral("select ciente is not null from andamat where recno=:recno "
                                                         "and numero=:numero for update"),
                                          {{QStringLiteral("recno"), RecnoEntrada}, {QStringLiteral("numero"), Numero}})
                            .value(0);
  const QString deQuem = Apelido + QStringLiteral(", o seu acompanhamento da atividade [") + Numero + QStringLiteral("] ");
  if (e.isEmpty()) return deQuem + QStringLiteral("foi excluído em outra estação: nada foi gravado");
  if (e.value(0) != u"1")
    return deQuem + QStringLiteral("foi reaberto em outra estação: só pode dar conclusão depois de dar Ciente, nada "
                                   "foi gravado");
  return {};
}
}  // namespace

QString ConcluiParteDoSeguidor(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Apelido) {
  QString recusa;
  ExecutaLancamento(
      [&] {
        // Cleared on entry, so that if the block is run again a refusal from an earlier pass does
        // not survive into the answer.
        recusa.clear();
        const QStringList a = LinhasOrganizador(Rede,
                                                QStringLiteral("select responsavel from atendcli where numero=:numero "
                                                               "for update"),
                                                {{QStringLiteral("numero"), Numero}})
                                  .value(0);
        // Only sets the message. The callers return right after it, so the block ends normally
        // with no update made and the text reaches the window through the return value.
        const auto recusada = [&](const QString& Motivo) {
          recusa = Apelido + QStringLiteral(", a atividade [") + Numero + QStringLiteral("] ") + Motivo +
                   QStringLiteral(" em outra estação: nada foi gravado");
        };
        if (a.isEmpty()) return recusada(QStringLiteral("foi arquivada ou excluída"));
        // The activity's responsible may not end just a follower's part, so a user who became
        // responsible since the window was read stops here.
        if (MesmoUsuarioOrganizador(a.value(0), Apelido))
          return recusada(QStringLiteral("passou para a responsabilidade de ") + a.value(0).trimmed());
        recusa = RecusaDaEntradaTravada(Rede, Numero, RecnoEntrada, Apelido);
        if (!recusa.isEmpty()) return;
        // The check above has already found "Ciente" set, so in practice this fills the end. An
        // end already stored is kept: ending the same part twice leaves the first moment.
        ExecutaSqlLancamento(QStringLiteral("update andamat set ciente=ifnull(ciente,now()),fim=ifnull(fim,now()) "
                                            "where recno=:recno and numero=:numero"),
                             {{QStringLiteral("recno"), RecnoEntrada}, {QStringLiteral("numero"), Numero}}, Rede);
      },
      Rede);
  return recusa;
}

// The mode follows the user's entry, not the activity's own end. When concluding, the solution
// passed in is ignored and the panel starts blank; only a re-activation brings back the stored
// text.
PainelConclusao AbrePainelConclusao(const QString& Numero, bool EntradaConcluida, const QString& Solucao) {
  if (EntradaConcluida) return {QStringLiteral("Reativação da Atividade ") + Numero, Solucao.trimmed(), true};
  return {QStringLiteral("Conclusão da Atividade ") + Numero, QString(), false};
}

DatasPainelConclusao DatasDoPainelConclusao(const PainelConclusao& P, const QString& Fim, const QString& Retorno,
                                            const QDateTime& Agora, bool RetornoNaConclusao) {
  // Re-activating adds no moment of its own: a blank return stays blank even with
  // RetornoNaConclusao.
  if (P.Reativacao) return {Fim.trimmed(), Retorno.trimmed()};
  const QString agora = Agora.toString(u"dd/MM/yy HH:mm");
  // A date already stored wins over the present moment. With both blank and Agora at 14:07:33, the
  // end shows 14:07, and the return shows the same with RetornoNaConclusao or stays blank without
  // it. The seconds are lost in the display, which is why the dated GravaConclusao compares only
  // to the minute.
  return {Fim.trimmed().isEmpty() ? agora : Fim.trimmed(),
          !Retorno.trimmed().isEmpty() ? Retorno.trimmed() : RetornoNaConclusao ? agora : QString()};
}

// Fim and Retorno are assigned only after every test has passed, so a refusal leaves the caller's
// values untouched. A blank field is no error: it comes out as an invalid QDateTime, which
// GravaConclusao later writes as null.
RecusaRetorno LeDatasPainelConclusao(const QString& FimDigitado, const QString& RetornoDigitado, QDateTime& Fim,
                                     QDateTime& Retorno) {
  const DataDigitadaAtividade fim = LeDataDigitada(FimDigitado.trimmed());
  if (fim.Invalida) return {QStringLiteral("Data Invalida !!!"), DestinoRecusaRetorno::Conclusao};
  const DataDigitadaAtividade retorno = LeDataDigitada(RetornoDigitado.trimmed());
  if (retorno.Invalida) return {QStringLiteral("Data Invalida !!!"), DestinoRecusaRetorno::Arvore};
  if (retorno.Valor.isValid() && !fim.Valor.isValid())
    return {QStringLiteral("Não é possível Retornar ao cliente sem ter concluído a Atividade !!!"),
            DestinoRecusaRetorno::Conclusao};
  Fim = fim.Valor;
  Retorno = retorno.Valor;
  return {};
}

// A re-activation passes even with the solution emptied, and GravaConclusao then stores the empty
// text.
QString RecusaConclusao(const QString& Apelido, const PainelConclusao& P, const QString& Solucao) {
  if (!P.Reativacao && Solucao.trimmed().isEmpty())
    return Apelido + QStringLiteral(" necessário preencher solução da atividade !!!");
  return {};
}

namespace {
// The responsible's entry: "Visto", "Ciente" and "Conclusão" where empty.
void concluiEntradaDoResponsavel(TZConnection* Rede, int RecnoEntrada) {
  // The row is found by recno alone, so the caller must be sure that the entry belongs to the
  // activity. Moments already stored are kept.
  ExecutaSqlLancamento(QStringLiteral("update andamat set lido=ifnull(lido,now()),ciente=ifnull(ciente,now()),"
                                      "fim=ifnull(fim,now()) where recno=:recno"),
                       {{QStringLiteral("recno"), RecnoEntrada}}, Rede);
}
}  // namespace

// This form compares nothing with what the window read: it sets the solution and fills only the
// blank moments.
bool GravaConclusao(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Solucao,
                    bool Reativacao, bool RetornoNaConclusao) {
  bool retornada = false;
  ExecutaLancamento(
      [&] {
        concluiEntradaDoResponsavel(Rede, RecnoEntrada);
        // Reativacao is tested first, so with both flags true only the solution is written. When
        // concluding, an end stored earlier is kept, and the return is touched only with
        // RetornoNaConclusao.
        ExecutaSqlLancamento(
            Reativacao ? QStringLiteral("update atendcli set solucao=:solucao where numero=:numero")
            : RetornoNaConclusao
                ? QStringLiteral("update atendcli set solucao=:solucao,fim=ifnull(fim,now()),retornocliente=ifnull("
                                 "retornocliente,now()) where numero=:numero")
                : QStringLiteral("update atendcli set solucao=:solucao,fim=ifnull(fim,now()) where numero=:numero"),
            {{QStringLiteral("solucao"), RetiraCaracteresSql(Solucao.trimmed())}, {QStringLiteral("numero"), Numero}},
            Rede);
        // Read back rather than deduced from the flags, since a return stamped earlier counts too:
        // concluding without RetornoNaConclusao still answers true if the activity already had
        // one.
        retornada = LinhasOrganizador(Rede, QStringLiteral("select retornocliente is not null from atendcli where "
                                                          "numero=:numero"),
                                      {{QStringLiteral("numero"), Numero}})
                        .value(0)
                        .value(0) == u"1";
      },
      Rede);
  return retornada;
}

GravacaoConclusao GravaConclusao(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Solucao,
                                 const QDateTime& Fim, const QDateTime& Retorno, const ConclusaoLida& Lida) {
  // An invalid date becomes a null value, so a field left blank in the panel clears the column
  // instead of keeping what it held.
  const auto momento = [](const QDateTime& d) {
    return d.isValid() ? QVariant(d.toString(u"yyyy-MM-dd HH:mm:ss")) : QVariant();
  };
  GravacaoConclusao g;
  ExecutaLancamento(
      [&] {
        g = {};
        // The activity as it stands now, its row held until the conclusion is
        // written: another workstation may have archived it, forwarded it, or
        // concluded it with its own solution since the panel opened.
        const QStringList atual =
            LinhasOrganizador(Rede,
                              QStringLiteral("select responsavel,ifnull(date_format(fim,'%d/%m/%Y %T'),''),"
                                             "ifnull(solucao,''),coalesce(total,0)>0 from atendcli where "
                                             "numero=:numero for update"),
                              {{QStringLiteral("numero"), Numero}})
                .value(0);
        const auto recusada = [&](const QString& Motivo) {
          g.Recusa = Lida.Apelido + QStringLiteral(", a atividade [") + Numero + QStringLiteral("] ") + Motivo +
                     QStringLiteral(" em outra estação: nada foi gravado");
        };
        if (atual.isEmpty()) return recusada(QStringLiteral("foi arquivada ou excluída"));
        if (!MesmoUsuarioOrganizador(atual.value(0), Lida.Apelido))
          return recusada(QStringLiteral("passou para a responsabilidade de ") + atual.value(0));
        // Re-opened is tested before the general difference below, which would otherwise report it
        // as concluded.
        if (atual.value(1).isEmpty() && !Lida.Fim.isEmpty()) return recusada(QStringLiteral("foi reaberta"));
        // The comparison is on plain text, so Lida.Fim must have the very format of the query,
        // seconds included, and Lida.Solucao must be the stored text untrimmed. Any other form
        // would refuse every conclusion.
        if (atual.value(1) != Lida.Fim || atual.value(2) != Lida.Solucao)
          return recusada(QStringLiteral("foi concluída"));
        // An open activity with a value is concluded only with its payment, as by
        // the double click: its value and its entries as they stand now, locked
        // (another workstation may have set the one or deleted the other).
        if (atual.value(1).isEmpty() && Fim.isValid() && atual.value(3) == u"1" &&
            !PagamentoLancadoAtividade(Rede, Numero, true)) {
          g.Recusa = Lida.Apelido + QStringLiteral(", é necessário lançar o Pagamento antes de concluir a Atividade [") +
                     Numero + QStringLiteral("]: nada foi gravado");
          return;
        }
        // Locked after the activity's row, the order ConcluiParteDoSeguidor follows too; two
        // transactions taking the two rows in opposite orders could block each other.
        g.Recusa = RecusaDaEntradaTravada(Rede, Numero, RecnoEntrada, Lida.Apelido);
        if (!g.Recusa.isEmpty()) return;
        concluiEntradaDoResponsavel(Rede, RecnoEntrada);
        // A stored end of 14:07:33 is shown as 14:07 and comes back as 14:07:00; the first 16
        // characters agree, so 14:07:33 stays. Typing 14:08 stores 14:08:00. With a null on either
        // side the comparison is not true, so the panel's value is written: a blank field clears
        // the date and a first date is set.
        ExecutaSqlLancamento(
            // A date left as it was shown keeps its seconds.
            QStringLiteral("update atendcli set solucao=:solucao,"
                           "fim=if(date_format(fim,'%Y-%m-%d %H:%i')=left(:fim,16),fim,:fim),"
                           "retornocliente=if(date_format(retornocliente,'%Y-%m-%d %H:%i')=left(:retorno,16),"
                           "retornocliente,:retorno) where numero=:numero"),
            {{QStringLiteral("solucao"), RetiraCaracteresSql(Solucao.trimmed())},
             {QStringLiteral("fim"), momento(Fim)},
             {QStringLiteral("retorno"), momento(Retorno)},
             {QStringLiteral("numero"), Numero}},
            Rede);
        // No reading back is needed here: the update leaves a return exactly when the panel had
        // one.
        g.Retornada = Retorno.isValid();
      },
      Rede);
  return g;
}

// Stops at the first table that has a matching row. Travando makes sense only inside a
// transaction, since the shared lock lasts until it ends. The table name is joined into the text
// because a bound value cannot stand for one; it comes only from the two literals below.
bool PagamentoLancadoAtividade(TZConnection* Rede, const QString& Numero, bool Travando) {
  // The payment's entries in the accounts, or in the history once settled and
  // archived there: those still keep a new payment from being posted. They are
  // the activity's number or that number with its suffix, never those of
  // another activity whose number merely begins with it.
  for (const char* tabela : {"recpag", "hstconta"})
    if (!LinhasOrganizador(Rede,
                           QStringLiteral("select recno from ") + QLatin1String(tabela) + QStringLiteral(" where ") +
                               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("numero")) +
                               QStringLiteral(" limit 1") +
                               (Travando ? QStringLiteral(" lock in share mode") : QString()),
                           {{QStringLiteral("numero"), Numero}})
             .isEmpty())
      return true;
  return false;
}

// The accounts are queried only for a total above zero; a zero or negative one needs no payment.
// This reading takes no lock, so its answer holds only for the moment it is made.
RecusaRetorno ChecaConclusaoDireta(TZConnection* Rede, const QString& Numero, const QString& Solucao, double Total) {
  if (Solucao.trimmed().isEmpty())
    return {QStringLiteral("Não é possível concluir uma Atividade sem a descrição da Solução  !!!"),
            DestinoRecusaRetorno::Solucao};
  if (Total > 0 && !PagamentoLancadoAtividade(Rede, Numero))
    return {QStringLiteral("é necessário lançar o Pagamento antes de concluir a Atividade  !!!"),
            DestinoRecusaRetorno::Valor};
  return {};
}

// Unlike ChecaRetornoCliente, this does not ask for a solution, and its refusals lead to other
// fields.
RecusaRetorno ChecaRetornoDuploClique(const RetornoAtividade& A) {
  if (!PodeDarRetorno(A))
    return {A.Apelido +
                QStringLiteral(", só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!"),
            DestinoRecusaRetorno::Acompanhamento};
  if (!A.Concluida)
    return {A.Apelido + QStringLiteral(", Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!"),
            DestinoRecusaRetorno::Conclusao};
  return {};
}

// For ANA the added line reads "[ Retorno Cliente = ANA]". Nothing looks for an earlier mark, so
// each call adds another.
QString ProblemaComRetorno(const QString& Problema, const QString& Apelido) {
  return Problema + QStringLiteral("\r\n[ Retorno Cliente = ") + Apelido + u']';
}
