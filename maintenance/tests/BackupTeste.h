#pragma once
// What the backup tests share: a statement run on a test database, the
// server's checksum of one of its tables, and an archive's files rewritten.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <mysql.h>

#include "platform/KvBancoConexao.h"
#include "platform/KvZip.h"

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

// Every member of the archive rewritten by Muda, in its order, as a file that
// went through another machine comes back (its line ends changed).
inline void reescreveZip(const QString& Zip, const std::function<QByteArray(QByteArray)>& Muda) {
  QTemporaryDir d;
  const QStringList arquivos = kv::ExtraiZip(Zip, d.path());
  for (const QString& a : arquivos) {
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray novo = Muda(f.readAll());
    f.resize(0);
    f.seek(0);
    f.write(novo);
  }
  QFile::remove(Zip);
  kv::AdicionaAoZip(Zip, arquivos);
}

// The line ends of a file that went through Windows, and of an old Mac's editor.
inline QByteArray comCrLf(QByteArray t) { return t.replace("\n", "\r\n"); }
inline QByteArray soCr(QByteArray t) { return t.replace('\n', '\r'); }

}  // namespace kvtest::backup
