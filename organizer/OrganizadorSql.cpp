#include "organizer/OrganizadorSql.h"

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

qint64 ExecutaOrganizador(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& Valores) {
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Valores) q.ParamByName(nome)->SetValue(valor);
  q.ExecSQL();
  return q.RowsAffected();
}
