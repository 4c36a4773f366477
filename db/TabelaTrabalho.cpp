/*
 * Turns a query into the text of a create and an insert, then runs them in that order through the
 * caller's function, since the insert needs the table to exist.
 */
#include "db/TabelaTrabalho.h"

#include <QRegularExpression>

QStringList ComandosTabelaTrabalho(const QString& Nome, const QString& Consulta, bool CopiaLinhas) {
  const QString chave = QLatin1String(ChaveTabelaTrabalho);
  // The limit 0 takes the column names and types from the query without its rows.
  QStringList l{QStringLiteral("create table ") + Nome + QStringLiteral(" (") + chave +
                QStringLiteral(" int not null auto_increment primary key) select * from (") + Consulta +
                QStringLiteral(") as consulta limit 0")};
  if (!CopiaLinhas) return l;
  // The rows take a null key (numbered by the table) in front of the query's
  // own columns, in the query's order.
  static const QRegularExpression cabeca(QStringLiteral("^\\s*select(\\s+distinct)?\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = cabeca.match(Consulta);
  // A bare * can't follow another item in the select list, so such a query is wrapped and read as
  // consulta.* instead.
  const bool todas = m.hasMatch() && Consulta.mid(m.capturedEnd()).startsWith(u'*');
  // "select distinct a from t" becomes "select distinct null,a from t"; the constant null doesn't
  // change which rows are distinct.
  const QString linhas =
      m.hasMatch() && !todas
          ? Consulta.left(m.capturedEnd()) + QStringLiteral("null,") + Consulta.mid(m.capturedEnd())
          : QStringLiteral("select null,consulta.* from (") + Consulta + QStringLiteral(") as consulta");
  l << QStringLiteral("insert into ") + Nome + u' ' + linhas;
  return l;
}

bool CriaTabelaTrabalho(const QString& Nome, const QString& Consulta,
                        const std::function<bool(const QString&)>& Executa, bool CopiaLinhas) {
  // If the insert fails, the empty table stays, and must be dropped before another try with this
  // Nome.
  for (const QString& s : ComandosTabelaTrabalho(Nome, Consulta, CopiaLinhas))
    if (!Executa(s)) return false;
  return true;
}
