#pragma once
// The rules of the progress window (common/gui/KvProgresso) that need no window:
// what each command of MostraProgresso does and how the two gauges move.
#include <QString>

// What a command does, given whether a progress window is open.
enum class AcaoProgresso {
  Nada,      // an unknown command, or one that needs a window when none is open
  Fechar,    // "fechar" with a window open: close them all, then wait
  Remontar,  // "remontar" with a window open: the main gauge's maximum := Passo
  Mostrar,   // "andamento" with a window open
  Criar,     // "criar", or "andamento" without a window: open one, then as Mostrar
};
// The command is compared in lower case.
AcaoProgresso AcaoDoComando(const QString& Comando, bool JanelaAberta);

// The gauges and texts of the window. A gauge holds its position between 0 and
// its maximum.
struct EstadoProgresso {
  int Maximo = 10;  // main gauge
  int Posicao = 0;
  int MaximoPizza = 100;  // side gauge
  int PosicaoPizza = 0;
  QString Titulo;  // the window's caption
  QString Texto;   // the step text
};

// The steps of one "andamento" or "criar" on the window's state: Passo -1 makes
// Maximo the main maximum, Passo above 1 resets the side gauge to that maximum;
// a Titulo becomes the caption (with a leading blank), a Texto the step text;
// Passo 1 advances the main gauge; Maximo 1 advances it too and wraps to 0 when
// it reaches the maximum. Returns true when the main position ends at 0 (the
// window then lets pending messages run).
bool AplicaPassoProgresso(EstadoProgresso& Estado, const QString& Titulo, const QString& Texto, int Passo, int Maximo);

// Milliseconds "fechar" waits after closing the windows.
constexpr int EsperaFechamentoProgresso = 2000;
