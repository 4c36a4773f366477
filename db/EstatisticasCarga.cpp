/*
 * Narrows the requested names twice, first by their form and then by what the server lists as base
 * tables, and passes the survivors to a single ANALYZE TABLE.
 */
#include "db/EstatisticasCarga.h"

#include <QRegularExpression>

#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"

bool AtualizaEstatisticas(TZConnection& Conexao, const QStringList& Tabelas) {
  if (Conexao.InTransaction()) return false;
  // The names end up inside the statement text, where ANALYZE TABLE takes identifiers and no bound
  // values: "venda" passes, while "db.venda" and an empty text drop out.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
  QStringList pedidos;
  for (const QString& t : Tabelas)
    if (nome.match(t).hasMatch() && !pedidos.contains(t, Qt::CaseInsensitive)) pedidos << t;
  if (pedidos.isEmpty()) return false;
  try {
    TZQuery q(&Conexao);
    QStringList marcas;
    for (qsizetype i = 0; i < pedidos.size(); ++i) marcas << QStringLiteral(":t%1").arg(i);
    // Here the names can still be bound, one marker each (:t0, :t1); the table_type condition
    // keeps views out.
    q.SQL.SetText(QStringLiteral("select table_name from information_schema.tables where table_schema=database() "
                                 "and table_type='BASE TABLE' and table_name in (") +
                  marcas.join(u',') + QStringLiteral(") order by table_name"));
    for (qsizetype i = 0; i < pedidos.size(); ++i) q.ParamByName(QStringLiteral("t%1").arg(i))->SetAsString(pedidos[i]);
    q.Open();
    QStringList existentes;
    for (q.First(); !q.Eof(); q.Next()) existentes << u'`' + q.Fields(0)->AsString() + u'`';
    q.Close();
    if (existentes.isEmpty()) return false;
    Conexao.ExecuteDirect(QStringLiteral("analyze table ") + existentes.join(u','));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
