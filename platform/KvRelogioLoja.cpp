/*
 * Keeps one replaceable clock function in a function-local static, so it exists at first use, even
 * during static initialisation.
 */
#include "platform/KvRelogioLoja.h"

namespace {
std::function<QDateTime()>& relogioDaLojaInstalado() {
  static std::function<QDateTime()> f;
  return f;
}
}  // namespace

void DefineRelogioDaLoja(std::function<QDateTime()> Relogio) { relogioDaLojaInstalado() = std::move(Relogio); }

QDateTime AgoraNaLoja() {
  const std::function<QDateTime()>& f = relogioDaLojaInstalado();
  return f ? f() : QDateTime::currentDateTime();
}
