#pragma once
// The beep of the screens: one call for every beep the system gives. On this
// platform it rings the system bell that the screen layer installs (a desktop
// has no tone generator to play a frequency); the frequency and the duration
// asked for are kept for the tests.
#include <QList>
#include <functional>

namespace kv {

// Rings the bell for the tone of Frequencia hertz and Duracao milliseconds.
void Bipe(int Frequencia, int Duracao);
// The bell the screen layer rings; without one nothing sounds.
void DefineCampainha(std::function<void()> Campainha);

namespace teste {
struct BipeDado {
  int Frequencia = 0, Duracao = 0;
};
// The beeps given since the last call, taken.
QList<BipeDado> tomaBipes();
}  // namespace teste

}  // namespace kv
