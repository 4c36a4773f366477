#pragma once
// Fixture of the database layer's tests: a database of the test's own on the test
// server and a connection to it.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "platform/KvBanco.h"
#include "tests/support/KvTestDb.h"

// Readable texts in the failure messages. A template, so that a unit compiled
// together with one that includes tests/support/KvAmbienteBanco.h (its own PrintTo
// of a QString, printing the same) is no redefinition: that one is then chosen.
template <typename = void>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[' << l.join(QLatin1String("|")).toStdString() << ']';
}

namespace kvbancoteste {

inline void aponta(TZConnection& c, const QString& banco) {
  const auto& s = kvtest::servidor();
  c.SetHostName(s.host);
  c.SetPort(s.port);
  c.SetUser(s.user);
  c.SetPassword(s.password);
  c.SetDatabase(banco);
}

class BaseBanco : public ::testing::Test {
protected:
  void SetUp() override {
    aponta(con, db.nome());
    con.Connect();
  }
  // Runs statements on the test's connection.
  void exec(const QString& sql) { con.ExecuteDirect(sql); }
  QString valor(const QString& sql) { return db.valor(sql); }

  kvtest::BancoTeste db;
  TZConnection con{QStringLiteral("Rede")};
};

// Records the names of the events of a dataset, in order.
struct Gravador {
  QStringList ev;
  void liga(TDataSet& d) {
    auto reg = [this](const char* n) { return [this, n](TDataSet*) { ev << QString::fromLatin1(n); }; };
    d.BeforeOpen = reg("BeforeOpen");
    d.AfterOpen = reg("AfterOpen");
    d.BeforeClose = reg("BeforeClose");
    d.AfterClose = reg("AfterClose");
    d.BeforeInsert = reg("BeforeInsert");
    d.AfterInsert = reg("AfterInsert");
    d.BeforeEdit = reg("BeforeEdit");
    d.AfterEdit = reg("AfterEdit");
    d.BeforePost = reg("BeforePost");
    d.AfterPost = reg("AfterPost");
    d.BeforeCancel = reg("BeforeCancel");
    d.AfterCancel = reg("AfterCancel");
    d.BeforeDelete = reg("BeforeDelete");
    d.AfterDelete = reg("AfterDelete");
    d.BeforeScroll = reg("BeforeScroll");
    d.AfterScroll = reg("AfterScroll");
    d.BeforeRefresh = reg("BeforeRefresh");
    d.AfterRefresh = reg("AfterRefresh");
    d.OnNewRecord = reg("OnNewRecord");
    d.OnCalcFields = reg("OnCalcFields");
  }
  QString texto() const { return ev.join(u','); }
};

}  // namespace kvbancoteste
