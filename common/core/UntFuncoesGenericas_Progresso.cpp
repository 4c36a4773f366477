#include "common/core/UntFuncoesGenericas_Progresso.h"

#include "common/core/UntFuncoesGenericas_Desvio.h"

namespace {
ApresentadorProgresso& apresentador() {
  static ApresentadorProgresso a;
  return a;
}

struct EstadoSequencia {
  int profundidade = 0;
  std::function<void()> espera;  // the pause kept for the sequence's end
};
EstadoSequencia& sequencia() {
  static EstadoSequencia s;
  return s;
}
}  // namespace

SequenciaProgresso::SequenciaProgresso() { ++sequencia().profundidade; }

SequenciaProgresso::~SequenciaProgresso() {
  EstadoSequencia& s = sequencia();
  if (--s.profundidade > 0 || !s.espera) return;
  const std::function<void()> espera = std::move(s.espera);
  s.espera = nullptr;
  try {
    espera();
  } catch (...) {
    // The progress window never stops the job it shows.
  }
}

bool AdiaEsperaProgresso(std::function<void()> Espera) {
  EstadoSequencia& s = sequencia();
  if (s.profundidade == 0) return false;
  s.espera = std::move(Espera);
  return true;
}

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
