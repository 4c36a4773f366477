#pragma once
// How long a test waits on a peer of its own process (the test authority, the
// SMTP sink, the file server) before it takes the peer as silent: the
// KELVOR_TEST_ESPERA variable, in seconds (60 when unset), which a run on a busy
// machine can raise. The program's exchanges with the test authority take it as
// their time limit (the test main sets it); the program's own defaults are not
// changed.
#include <QString>

namespace kvtest {

int esperaMs();

// "o sorvedouro SMTP não respondeu em 60000 ms (KELVOR_TEST_ESPERA)": what a
// test says of a peer that did not answer in time.
QString semResposta(const QString& par);

}  // namespace kvtest
