#include "common/core/UntFuncoesGenericas_Progresso.h"

#include "common/core/UntFuncoesGenericas_Desvio.h"

namespace {
ApresentadorProgresso& apresentador() {
  static ApresentadorProgresso a;
  return a;
}
}  // namespace

void DefineApresentadorProgresso(ApresentadorProgresso a) { apresentador() = std::move(a); }

void MostraProgresso(const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo) {
  // A diverted worker thread shows no window.
  if (!apresentador() || DesvioMensagensThread()) return;
  try {
    apresentador()(Titulo, Comando.toLower(), Texto, Passo, Maximo);
  } catch (...) {
    // The progress window never stops the job it shows.
  }
}
