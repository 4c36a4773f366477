/*
 * Copies the whole result of a select with bound parameters into memory, each row's texts in
 * column order.
 */
#include "db/LinhasComParametros.h"

#include "platform/KvBancoQuery.h"

QList<QStringList> LinhasComParametros(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros) {
  QList<QStringList> r;
  TZQuery q(Conexao);
  // A failed open gives the same empty list as no rows.
  if (!AbreConsultaParametros(&q, Conexao, Sql, Parametros)) return r;
  const int n = q.FieldCount();
  while (!q.Eof()) {
    QStringList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) l << q.Fields(i)->AsString();
    r << l;
    q.Next();
  }
  return r;
}
