#pragma once
// What the backup tests share: a statement run on a test database, and the
// server's checksum of one of its tables.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <mysql.h>

#include "platform/KvBancoConexao.h"

#include "tests/support/KvTestDb.h"

namespace kvtest::backup {

inline void roda(const BancoTeste& b, const char* sql) {
  st_mysql* c = b.conecta();
  EXPECT_EQ(executaSql(c, QString::fromUtf8(sql)), QString()) << sql;
  mysql_close(c);
}

// A program connection to a test database.
inline std::unique_ptr<TZConnection> conecta(const BancoTeste& b) {
  const ServidorTeste& s = servidor();
  auto c = std::make_unique<TZConnection>();
  c->SetHostName(s.host.isEmpty() ? QStringLiteral("127.0.0.1") : s.host);
  c->SetPort(s.port);
  c->SetUser(s.user);
  c->SetPassword(s.password);
  c->SetDatabase(b.nome());
  return c;
}

// The server's checksum of a table ("" when it has none).
inline QString soma(st_mysql* raiz, const BancoTeste& b, const char* tabela) {
  return linhasSql(raiz, QStringLiteral("checksum table `%1`.%2").arg(b.nome(), QLatin1String(tabela)))
      .value(0)
      .section(u'|', 1);
}

}  // namespace kvtest::backup
