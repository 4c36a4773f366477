/*
 * Guards a posting against entries that changed after it read them. A snapshot of the entry is
 * taken from a dataset row or selected by record number; inside the caller's transaction the row
 * is read again under a lock, and the two snapshots are compared. A difference becomes a refusal
 * text, and an empty text means nothing relevant changed. TravaLancamentoComoLido raises that text
 * as an exception, while ColunasMudadasDoLancamento compares single columns and returns its text
 * for the caller to act on. Nothing is kept between calls: the lock belongs to the caller's
 * transaction, so the checks must come before its writes and in the same transaction.
 */
#include "finance/SituacaoLancamento.h"

#include <QStringList>

#include "common/core/Dinheiro.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// Both snapshots pass through this trimming, so blanks around a value do not count as a change.
QString textoSituacao(const TDataSet& D, const char* Coluna) {
  const TField* f = D.FindField(QLatin1String(Coluna));
  return f ? f->AsString().trimmed() : QString();
}

// A null amount and a missing column both read as the default Currency, so two unpaid readings of
// an entry compare equal.
Currency valorSituacao(const TDataSet& D, const char* Coluna) {
  const TField* f = D.FindField(QLatin1String(Coluna));
  return f && !f->IsNull() ? Currency(f->AsFloat()) : Currency();
}

// Drops the time of day. Null gives an invalid date, and two invalid dates are equal, so an entry
// still unpaid is unchanged.
QDate dataSituacao(const TDataSet& D, const char* Coluna) {
  const TField* f = D.FindField(QLatin1String(Coluna));
  if (!f || f->IsNull()) return {};
  const QVariant v = f->Value();
  return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// Rounds for the message only; MudancaDoLancamento compares the amounts as read.
QString dinheiroSituacao(Currency V) { return QStringLiteral("R$ ") + TextoDinheiro(ArredondaDinheiro(V)); }

// An entry without a document is named by its record number: Recno 57 reads "[57]".
QString documentoSituacao(const SituacaoLancamento& S) {
  return QStringLiteral("[") + (S.Documento.isEmpty() ? QString::number(S.Recno) : S.Documento) + u']';
}

}  // namespace

SituacaoLancamento SituacaoDoRegistro(const TDataSet& D) {
  SituacaoLancamento s;
  // A missing or unreadable number becomes 0, which the comparison takes as a deleted entry, so
  // the dataset must carry recno.
  s.Recno = textoSituacao(D, "recno").toLongLong();
  s.Documento = textoSituacao(D, "documento");
  s.Tipo = textoSituacao(D, "tipo");
  s.TipoLancamento = textoSituacao(D, "tipolancamento").toUpper();
  s.ClienteConta = textoSituacao(D, "clienteconta");
  s.FormaPagamento = textoSituacao(D, "formapagamento");
  s.Previsto = valorSituacao(D, "valorprevisto");
  s.Real = valorSituacao(D, "valorreal");
  s.Pagamento = dataSituacao(D, "datapagamento");
  s.Conciliado = textoSituacao(D, "conciliado").toUpper() == u"SIM";
  return s;
}

SituacaoLancamento LeSituacaoLancamento(TZConnection* Rede, qint64 Recno, bool Trava, bool Arquivo) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select recno,documento,tipo,tipolancamento,clienteconta,formapagamento,"
                                        "valorprevisto,valorreal,datapagamento,conciliado from ") +
                             (Arquivo ? QStringLiteral("hstconta") : QStringLiteral("recpag")) +
                             QStringLiteral(" where recno=:recno") + (Trava ? QStringLiteral(" for update") : QString()),
                         {{QStringLiteral("recno"), Recno}});
  // The empty snapshot, with Recno 0, is how a deletion reaches MudancaDoLancamento.
  return q.IsEmpty() ? SituacaoLancamento() : SituacaoDoRegistro(q);
}

// The order of the tests matters: a deleted entry would differ in nearly every field, so it is
// told first. A changed forecast amount comes next and is reported alone, even when the entry was
// settled too.
QString MudancaDoLancamento(const SituacaoLancamento& Lida, const SituacaoLancamento& Agora) {
  const QString doc = documentoSituacao(Lida);
  if (Agora.Recno == 0)
    return QStringLiteral("o lançamento ") + doc + QStringLiteral(" foi excluído em outra estação; nada foi gravado !!!");
  if (Agora.Previsto != Lida.Previsto)
    return QStringLiteral("o valor previsto do lançamento ") + doc + QStringLiteral(" foi alterado em outra estação de ") +
           dinheiroSituacao(Lida.Previsto) + QStringLiteral(" para ") + dinheiroSituacao(Agora.Previsto) +
           QStringLiteral("; nada foi gravado !!!");
  if (Agora.Tipo == Lida.Tipo && Agora.TipoLancamento == Lida.TipoLancamento && Agora.Real == Lida.Real &&
      Agora.Pagamento == Lida.Pagamento && Agora.ClienteConta == Lida.ClienteConta &&
      Agora.FormaPagamento == Lida.FormaPagamento) {
    // Reconciled with the bank (or undone) at another workstation: what the
    // posting decided on (a custody refuses reconciled entries, changing one
    // takes a right of its own) no longer holds.
    if (Agora.Conciliado == Lida.Conciliado) return {};
    return Agora.Conciliado ? QStringLiteral("o lançamento ") + doc +
                                  QStringLiteral(" foi conciliado em outra estação; nada foi gravado !!!")
                            : QStringLiteral("a conciliação do lançamento ") + doc +
                                  QStringLiteral(" foi desfeita em outra estação; nada foi gravado !!!");
  }
  QStringList agora{QStringLiteral("tipo ") + Agora.Tipo, Agora.TipoLancamento};
  // Either sign of payment is enough; an amount without a date is shown without the "em" part.
  if (Agora.Pagamento.isValid() || Agora.Real != Currency())
    agora << QStringLiteral("pago ") + dinheiroSituacao(Agora.Real) +
                 (Agora.Pagamento.isValid() ? QStringLiteral(" em ") + Agora.Pagamento.toString(QStringLiteral("dd/MM/yyyy"))
                                            : QString());
  if (!Agora.ClienteConta.isEmpty()) agora << QStringLiteral("conta ") + Agora.ClienteConta;
  if (!Agora.FormaPagamento.isEmpty()) agora << Agora.FormaPagamento;
  if (Agora.Conciliado) agora << QStringLiteral("conciliado");
  // An entry without a launch type would otherwise leave two commas in a row.
  agora.removeAll(QString());
  return QStringLiteral("o lançamento ") + doc + QStringLiteral(" foi baixado ou alterado em outra estação (agora: ") +
         agora.join(QStringLiteral(", ")) + QStringLiteral("); nada foi gravado !!!");
}

SituacaoLancamento TravaLancamentoComoLido(TZConnection* Rede, const SituacaoLancamento& Lida, bool ComConciliacao) {
  SituacaoLancamento agora = LeSituacaoLancamento(Rede, Lida.Recno, true);
  SituacaoLancamento lida = Lida;
  // Copying the new flag into the local copy makes the comparison blind to it. The caller still
  // finds the change in the snapshot returned.
  if (!ComConciliacao && agora.Recno != 0) lida.Conciliado = agora.Conciliado;
  const QString mudou = MudancaDoLancamento(lida, agora);
  // The text says nothing was written, which holds once the caller rolls its transaction back.
  if (!mudou.isEmpty()) throw EDatabaseError(mudou);
  return agora;
}

QString TextoColunaMudadaDoLancamento(const QString& Documento, const char* Nome, const QString& Lida,
                                      const QString& Agora) {
  return QStringLiteral("o lançamento [") + Documento + QStringLiteral("] foi alterado em outra estação: ") +
         QString::fromUtf8(Nome) + QStringLiteral(" [") + Lida + QStringLiteral("] agora é [") + Agora +
         QStringLiteral("]; nada foi gravado !!!");
}

QString ColunasMudadasDoLancamento(TZConnection* Rede, qint64 Recno, const QString& Documento,
                                   const QList<ColunaLida>& Colunas, bool Arquivo) {
  if (Colunas.isEmpty()) return {};
  QStringList nomes;
  // The names go into the SQL as they are, so they must be column names fixed in code.
  for (const ColunaLida& c : Colunas) nomes << QLatin1String(c.Coluna);
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select ") + nomes.join(u',') + QStringLiteral(" from ") +
                                  (Arquivo ? QStringLiteral("hstconta") : QStringLiteral("recpag")) +
                                  QStringLiteral(" where recno=:recno for update"),
                              {{QStringLiteral("recno"), Recno}}) ||
      q.IsEmpty())
    return {};
  // Field i answers column i because the select keeps the list's order. The texts must match
  // exactly, without trimming, so Lida has to be the field's AsString as first read.
  for (int i = 0; i < Colunas.size(); ++i)
    if (const QString agora = q.Fields(i)->AsString(); agora != Colunas[i].Lida)
      return TextoColunaMudadaDoLancamento(Documento, Colunas[i].Nome, Colunas[i].Lida, agora);
  return {};
}
