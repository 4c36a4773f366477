/*
 * Binds named values into SQL text, runs it and returns rows as plain strings, so the rules built
 * on it need no query object. The two reads ending in "lock in share mode" hold their row only as
 * long as the transaction open on Rede, so a caller must begin it before calling them and write
 * before ending it.
 */
#include "organizer/OrganizadorSql.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/LinhasComParametros.h"
#include "platform/KvBancoQuery.h"

QList<QStringList> LinhasOrganizador(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& Valores) {
  QList<QStringList> r;
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Valores) q.ParamByName(nome)->SetValue(valor);
  q.Open();
  const int n = q.FieldCount();
  for (; !q.Eof(); q.Next()) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << q.Fields(i)->AsString();
    r << l;
  }
  return r;
}

bool MesmoUsuarioOrganizador(const QString& A, const QString& B) {
  const QString a = MaiusculoSemAspas(A).trimmed();
  // The emptiness test keeps two blank names from matching, while " ana" and "ANA" both become
  // "ANA" and do match.
  return !a.isEmpty() && a == MaiusculoSemAspas(B).trimmed();
}

QStringList UsuariosDosSetoresNaLista(TZConnection* Rede, const QString& Sql, const QStringList& Setores,
                                      const QStringList& Lista) {
  QStringList doSetor;
  for (const QString& s : Setores)
    for (const QStringList& l : LinhasOrganizador(Rede, Sql, {{QStringLiteral("setor"), s}})) doSetor << l.value(0);
  // Walking Lista keeps its order and repeats, and a user found in two sectors is not added twice
  // for it. The match is exact, case included.
  QStringList r;
  for (const QString& n : Lista)
    if (doSetor.contains(n)) r << n;
  return r;
}

qint64 ExecutaOrganizador(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& Valores) {
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Valores) q.ParamByName(nome)->SetValue(valor);
  q.ExecSQL();
  return q.RowsAffected();
}

QStringList UsuarioTravadoOrganizador(TZConnection* Rede, const QString& Apelido) {
  // With no row found, value(0) on the empty result gives an empty list rather than failing.
  return LinhasComParametros(Rede,
                             QStringLiteral("select apelido,coalesce(setor,'') from vendedor where apelido=:apelido "
                                            "limit 0,1 lock in share mode"),
                             {{QStringLiteral("apelido"), Apelido.trimmed()}})
      .value(0);
}

QString ResponsavelNaoCadastradoOrganizador(const QString& Apelido, const QString& Responsavel) {
  return Apelido + QStringLiteral(", Responsável [") + Responsavel.trimmed() +
         QStringLiteral("] não está cadastrado nos usuários, escolha um da lista !!!");
}

bool PrioridadeTravadaOrganizador(TZConnection* Rede, const QString& Prioridade) {
  // A blank priority ends the test here, with no query and no lock.
  return Prioridade.trimmed().isEmpty() ||
         !LinhasOrganizador(Rede, QStringLiteral("select 1 from priori where prioridade=:v limit 0,1 lock in share mode"),
                            {{QStringLiteral("v"), Prioridade}})
              .isEmpty();
}

QString PrioridadeNaoCadastradaOrganizador(const QString& Prioridade) {
  return QStringLiteral("o tipo de prioridade [") + Prioridade +
         QStringLiteral("] não está mais cadastrado, foi excluído ou alterado em outra estação: nada foi gravado");
}
