#pragma once
// The progress window of long jobs (table structuring, rights rows, fiscal
// document generation ...), driven by commands:
//   "criar" with Passo -1 opens a window whose main gauge has Maximo steps;
//   "andamento" shows Texto and, with Passo 1, advances one step (opening the
//     window when none is open);
//   "remontar" makes Passo the main gauge's maximum;
//   "fechar" closes every progress window.
// Titulo, when given, becomes the window's caption. Nothing is ever reported:
// a failure of the window is passed over.
//
// The screen layer installs the presenter that shows the window
// (InstalaTelaDeProgresso, common/gui/KvProgresso.h); without one (a program
// without screens, tests without windows) the commands go nowhere, or to the
// presenter a test installs.
#include <QString>
#include <functional>

void MostraProgresso(const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo);

using ApresentadorProgresso =
    std::function<void(const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo)>;
void DefineApresentadorProgresso(ApresentadorProgresso a);

// Progress runs one after another (the start-up's structuring batches, each
// with its window): while an object of this class lives, "fechar" closes
// without its pause, since the next run's window follows at once and the pause
// would only show the screen without it; the pause is kept once, when the
// outermost object ends after a close. A presenter that pauses asks
// AdiaEsperaProgresso first.
class SequenciaProgresso {
public:
  SequenciaProgresso();
  ~SequenciaProgresso();
  SequenciaProgresso(const SequenciaProgresso&) = delete;
  SequenciaProgresso& operator=(const SequenciaProgresso&) = delete;
};
// Within a sequence: keeps Espera for its end (once) and returns true; outside
// one, returns false and the presenter pauses now.
bool AdiaEsperaProgresso(std::function<void()> Espera);
