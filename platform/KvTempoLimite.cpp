#include "platform/KvTempoLimite.h"

#include <atomic>

namespace kv {

namespace {
// Read by the exchanges of every thread; written only by a test's start.
std::atomic<int> tempoLimiteTeste{0};
}  // namespace

int TempoLimitePadraoMs() {
  const int t = tempoLimiteTeste.load(std::memory_order_relaxed);
  return t > 0 ? t : 5000;
}

void teste::defineTempoLimitePadrao(int ms) { tempoLimiteTeste.store(ms, std::memory_order_relaxed); }

}  // namespace kv
