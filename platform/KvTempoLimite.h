#pragma once
// The time limit of an exchange with a fiscal web service whose settings name
// none of their own: 5000 ms. A test run whose peers live in its own process (the
// test authority) sets its own, so that a busy machine does not end an exchange
// the peer would have answered.
namespace kv {

int TempoLimitePadraoMs();

namespace teste {
// The limit every exchange made from then on starts with; 0 gives back 5000 ms.
void defineTempoLimitePadrao(int ms);
}  // namespace teste

}  // namespace kv
