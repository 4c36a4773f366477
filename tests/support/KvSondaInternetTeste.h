#pragma once
// Points the internet probe (TentaConexaoInternet) at a test's own address and
// puts the target it found back when the guard ends, however the test ends.
#include <QString>

#include "db/UntFuncoesSql.h"

namespace kvtest {

class GuardaSondaInternet {
public:
  GuardaSondaInternet() : antes_(AlvoDaSondaInternet()) {}
  ~GuardaSondaInternet() { DefineAlvoSondaInternet(antes_); }
  GuardaSondaInternet(const GuardaSondaInternet&) = delete;
  GuardaSondaInternet& operator=(const GuardaSondaInternet&) = delete;

  // Host and port; the time limit stays.
  void aponta(const QString& Host, int Porta) {
    AlvoSondaInternet a = AlvoDaSondaInternet();
    a.Host = Host;
    a.Porta = Porta;
    DefineAlvoSondaInternet(a);
  }
  // The same with the time a connect may take.
  void aponta(const QString& Host, int Porta, int TempoLimiteMs) {
    aponta(Host, Porta);
    AlvoSondaInternet a = AlvoDaSondaInternet();
    a.TempoLimiteMs = TempoLimiteMs;
    DefineAlvoSondaInternet(a);
  }

private:
  AlvoSondaInternet antes_;
};

}  // namespace kvtest
