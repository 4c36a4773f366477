#pragma once
// The server's general and slow query logs are one for every test running at the
// same time: a test that switches them on, redirects them or reads whether they
// are on holds this server-wide lock while it does, and where the logs are
// written (log_output) is put back when it lets go.
#include <QString>

#include "db/UntFuncoesSql.h"

namespace kv::teste {

class RegistrosDoServidor {
 public:
  RegistrosDoServidor() {
    PegaValorSql(QStringLiteral("select get_lock('kvtest_registros_do_servidor', 600)"));
    saida_ = PegaValorSql(QStringLiteral("select @@global.log_output"));
  }
  ~RegistrosDoServidor() {
    try {
      ExecutaSql(QStringLiteral("set global log_output='") + saida_ + u'\'');
      PegaValorSql(QStringLiteral("select release_lock('kvtest_registros_do_servidor')"));
    } catch (...) {
    }
  }
  RegistrosDoServidor(const RegistrosDoServidor&) = delete;
  RegistrosDoServidor& operator=(const RegistrosDoServidor&) = delete;

 private:
  QString saida_;
};

}  // namespace kv::teste
