/*
 * Keeps the latest beeps in a mutex-guarded list, then rings the installed bell, if there is one.
 */
#include "platform/KvBipe.h"

#include <QMutex>
#include <utility>

namespace kv {
namespace {

std::function<void()>& campainha() {
  static std::function<void()> c;
  return c;
}

QMutex& trava() {
  static QMutex m;
  return m;
}

QList<teste::BipeDado>& dados() {
  static QList<teste::BipeDado> d;
  return d;
}

}  // namespace

void Bipe(int Frequencia, int Duracao) {
  {
    QMutexLocker l(&trava());
    // Only the latest few are kept.
    if (dados().size() >= 100) dados().removeFirst();
    dados().append({Frequencia, Duracao});
  }
  // Called after the lock is released: the mutex is not recursive, so a bell that took the beeps
  // would deadlock.
  if (campainha()) campainha()();
}

void DefineCampainha(std::function<void()> Campainha) { campainha() = std::move(Campainha); }

namespace teste {
QList<BipeDado> tomaBipes() {
  QMutexLocker l(&trava());
  // Leaves the list empty, so each beep is handed out once.
  return std::exchange(dados(), {});
}
}  // namespace teste

}  // namespace kv
