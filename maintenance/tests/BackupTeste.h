#pragma once
// What the backup tests share: a statement run on a test database, and the
// server's checksum of one of its tables.
#include <gtest/gtest.h>

#include <QString>
#include <mysql.h>

#include "tests/support/KvTestDb.h"

namespace kvtest::backup {

inline void roda(const BancoTeste& b, const char* sql) {
  st_mysql* c = b.conecta();
  EXPECT_EQ(executaSql(c, QString::fromUtf8(sql)), QString()) << sql;
  mysql_close(c);
}

// The server's checksum of a table ("" when it has none).
inline QString soma(st_mysql* raiz, const BancoTeste& b, const char* tabela) {
  return linhasSql(raiz, QStringLiteral("checksum table `%1`.%2").arg(b.nome(), QLatin1String(tabela)))
      .value(0)
      .section(u'|', 1);
}

}  // namespace kvtest::backup
