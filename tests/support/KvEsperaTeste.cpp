/*
 * Reads the limit from the environment once, at the first call, so later changes have no effect;
 * unreadable or non-positive values give 60000 ms.
 */
#include "tests/support/KvEsperaTeste.h"

#include <cstdlib>

namespace kvtest {

int esperaMs() {
  static const int ms = [] {
    const char* v = std::getenv("KELVOR_TEST_ESPERA");
    const int s = v ? QString::fromLocal8Bit(v).trimmed().toInt() : 0;
    return (s > 0 ? s : 60) * 1000;
  }();
  return ms;
}

QString semResposta(const QString& par) {
  return QStringLiteral("%1 não respondeu em %2 ms (KELVOR_TEST_ESPERA)").arg(par).arg(esperaMs());
}

}  // namespace kvtest
