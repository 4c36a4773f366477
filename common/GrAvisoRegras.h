#pragma once
// The rules of the notice box (common/GrAviso) that need no window: what a call
// of MostraAviso does with the box, what each kind shows, the size of a new box
// and the captions of the countdown. Plain values in, plain values out; the box
// and its presenter apply them.
#include <QString>

// What a call does with the box before it shows its line.
enum class AcaoCaixaAviso {
  Criar,    // no box is open: a new one (kind "x" leaves it hidden for the next call)
  Usar,     // the open box takes the line
  Fechar,   // "x": the open box closes
  Renovar,  // "ok": the open box closes and a new one takes the line
};
// Aberta tells whether a box is open now. "x" and "ok" are compared exactly.
AcaoCaixaAviso AcaoDaCaixaAviso(bool Aberta, const QString& Tipo);
// Whether the call shows its line (every kind but "x").
bool AvisoMostraLinha(const QString& Tipo);

// What a kind shows: "OK" in any case or exactly "ERRO" the OK button (and the
// button row); "ERRO1" the "Sim" and "Não" buttons (the button row stays as it
// was); any other kind no buttons. Only "+" leaves the caller going on: every
// other kind waits for the user (modal).
struct ConteudoAviso {
  bool ok = false;
  bool simNao = false;
  bool modal = true;
};
ConteudoAviso ConteudoDoAviso(const QString& Tipo);

// The size a new box takes: that of its message panel.
constexpr int LarguraCaixaAviso = 690;
constexpr int AlturaCaixaAviso = 202;

// The captions of the buttons while the countdown runs, with the seconds left.
QString LegendaSimContagemAviso(int Segundos);
QString LegendaOkContagemAviso(int Segundos);
