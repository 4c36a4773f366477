#pragma once
// The server's stored statistics of a table in the tests of a bulk load: kept
// stored and with their automatic recalculation turned off, only an explicit
// refresh brings the rows they count to the rows the table holds.
#include <QString>

namespace kvtest {

// Keeps Tabela's statistics stored (the test server keeps none) and turns their
// automatic recalculation off; Banco, when given, qualifies the table.
inline QString SqlSemRecalculoDeEstatisticas(const QString& Tabela, const QString& Banco = QString()) {
  return QStringLiteral("alter table %1`%2` stats_persistent=1, stats_auto_recalc=0")
      .arg(Banco.isEmpty() ? QString() : u'`' + Banco + QStringLiteral("`."), Tabela);
}

// "n/m": the rows Tabela's stored statistics count (n) and the rows it holds (m),
// of the current database.
inline QString SqlLinhasNasEstatisticas(const QString& Tabela) {
  return QStringLiteral(
             "select concat(coalesce((select n_rows from mysql.innodb_table_stats where database_name=database() and "
             "table_name='%1'),'-'),'/',(select count(*) from `%1`))")
      .arg(Tabela);
}

// Whether an answer of SqlLinhasNasEstatisticas counts the rows the table holds.
inline bool ContamAsLinhas(const QString& Resposta) {
  return Resposta.section(u'/', 0, 0) == Resposta.section(u'/', 1);
}

}  // namespace kvtest
