#include "platform/KvVigiaNumeros.h"

#include <atomic>

namespace kv {

namespace {
// Written only by a test's start; read by the readers of every thread.
std::atomic<VigiaNumeros> vigiaNumeros{nullptr};
}  // namespace

VigiaNumeros VigiaNumerosInstalada() { return vigiaNumeros.load(std::memory_order_relaxed); }

void teste::defineVigiaNumeros(VigiaNumeros Vigia) { vigiaNumeros.store(Vigia, std::memory_order_relaxed); }

}  // namespace kv
