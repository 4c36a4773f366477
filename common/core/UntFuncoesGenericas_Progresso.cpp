#include "common/core/UntFuncoesGenericas_Progresso.h"

namespace {
ApresentadorProgresso& apresentador() {
  static ApresentadorProgresso a;
  return a;
}
}  // namespace

void DefineApresentadorProgresso(ApresentadorProgresso a) { apresentador() = std::move(a); }

void MostraProgresso(const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo) {
  if (!apresentador()) return;
  try {
    apresentador()(Titulo, Comando.toLower(), Texto, Passo, Maximo);
  } catch (...) {
    // The progress window never stops the job it shows.
  }
}
