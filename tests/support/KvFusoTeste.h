#pragma once
// Runs a stretch of a test with the process's time zone set to another (TZ), as a
// workstation whose clock runs in that zone; the zone the process had comes back at
// the end of the scope.
#include <QByteArray>
#include <QTimeZone>

#include <ctime>

namespace kvtest {

class GuardaFusoDoProcesso {
public:
  explicit GuardaFusoDoProcesso(const char* fuso) : tinha_(qEnvironmentVariableIsSet("TZ")), antes_(qgetenv("TZ")) {
    qputenv("TZ", fuso);
    tzset();
  }
  ~GuardaFusoDoProcesso() {
    if (tinha_) qputenv("TZ", antes_);
    else qunsetenv("TZ");
    tzset();
  }
  GuardaFusoDoProcesso(const GuardaFusoDoProcesso&) = delete;
  GuardaFusoDoProcesso& operator=(const GuardaFusoDoProcesso&) = delete;

private:
  bool tinha_;
  QByteArray antes_;
};

}  // namespace kvtest
