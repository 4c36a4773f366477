// The audited update of a row: the changed columns, bound, logged.
#include "stock/EstMovAuditoria.h"

#include <QStringList>
#include <cmath>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/ConflitoAlteracao.h"
#include "db/KvSigilo.h"
#include "platform/KvBancoErro.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// Kinds outside this list, such as a bool or a decimal read as text, are compared as text unless
// the other side is one of these.
bool numericoAuditado(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool MesmoValorAuditado(const QVariant& A, const QVariant& B) {
  const bool nulA = !A.isValid() || A.isNull(), nulB = !B.isValid() || B.isNull();
  if (nulA && nulB) return true;
  if (numericoAuditado(A) || numericoAuditado(B)) {
    // A null against a number counts as a change, even when the number is 0; a null of a numeric
    // kind against an empty text does not.
    if (nulA != nulB) {
      const QVariant& v = nulA ? B : A;
      return !numericoAuditado(v) ? v.toString().isEmpty() : false;
    }
    // The margin absorbs rounding traces, so 0.1 + 0.2 equals 0.3, and a numeric text such as
    // "12.50" equals 12.5.
    return std::fabs(A.toDouble() - B.toDouble()) < 1e-9;
  }
  return A.toString() == B.toString();
}

int AtualizaAuditado(TZConnection* Conexao, const QString& Tabela, const QVariant& Recno, const ValoresLinha& Antes,
                     const ValoresLinha& Depois, const AutorLog& Autor, const QString& Apelido) {
  QStringList sets, log;
  ParametrosSql ps;
  // A hash has no fixed order; sorting keeps the update's columns and the log's lines in the same
  // order every time.
  QStringList nomes = Depois.keys();
  nomes.sort();
  ValoresLinha gravado;
  ConflitosColunas conflitos;
  for (const QString& nome : nomes) {
    if (nome == u"recno") continue;
    // A column absent from Antes reads as null, so any filled value in Depois is written; one
    // present only in Antes is never looked at.
    const QVariant antes = Antes.value(nome), depois = Depois.value(nome);
    if (MesmoValorAuditado(antes, depois)) continue;
    // The row as stored now, under lock, read once the first change is found:
    // a column another workstation changed too since the read keeps what this
    // user typed, and he is told which; a row gone is no save.
    if (gravado.isEmpty()) {
      // The lock lasts until the transaction ends, so the caller must have one open for the
      // comparison to still hold at the update.
      gravado = estmovdb::LeLinha(Conexao, QStringLiteral("select * from ") + NomeSqlSeguro(Tabela) +
                                               QStringLiteral(" where recno=:r for update"),
                                  {{QStringLiteral("r"), Recno}})
                    .Valores;
      if (gravado.isEmpty())
        throw EDatabaseError(QStringLiteral("o registro ") + Recno.toString() + QStringLiteral(" de ") + Tabela +
                             QStringLiteral(" foi excluído por outra estação"));
    }
    // With 10 read, 12 stored and 15 typed, 15 is written and the conflict noted; if 15 is already
    // stored, there is nothing to tell.
    const auto g = gravado.constFind(nome);
    if (g != gravado.constEnd() && !MesmoValorAuditado(*g, antes) && !MesmoValorAuditado(*g, depois))
      conflitos.append({nome, antes, *g, depois, CampoSigiloso(nome)});
    // Each column adds one parameter, so the size gives unique marks: v0, v1 and so on.
    const QString marca = QStringLiteral("v%1").arg(ps.size());
    sets << NomeSqlSeguro(nome) + QStringLiteral("=:") + marca;
    ps.append({marca, depois});
    log << QStringLiteral("Campo [") + nome + QStringLiteral("] (") + antes.toString() + QStringLiteral(") ==>  (") +
               depois.toString() + u')';
  }
  // Without a change the row was neither read nor locked.
  if (sets.isEmpty()) return 0;
  ps.append({QStringLiteral("recno"), Recno});
  ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(Tabela) + QStringLiteral(" set ") + sets.join(u',') +
                           QStringLiteral(" where recno=:recno"),
                       ps, Conexao);
  log << QStringLiteral("Alteração ") + Tabela + QStringLiteral(" (Registro=") + Recno.toString() + u')';
  // Logged after the update, so a failed update leaves no log entry.
  GravaLog(Autor, QStringLiteral("Alteração Arquivo"), log.join(QStringLiteral("\r\n")));
  AvisaConflitosAlteracao(&Autor, Apelido, PrimeiraMaiuscula(Tabela) + QStringLiteral(" (Registro=") + Recno.toString() + u')',
                          conflitos);
  return int(sets.size());
}

// Takes no lock, so the row may change before AtualizaAuditado compares it again.
ValoresLinha LeLinhaAuditada(TZConnection* Conexao, const QString& Tabela, const QVariant& Recno) {
  return estmovdb::LeLinha(Conexao, QStringLiteral("select * from ") + NomeSqlSeguro(Tabela) +
                                        QStringLiteral(" where recno=:r"),
                           {{QStringLiteral("r"), Recno}})
      .Valores;
}
