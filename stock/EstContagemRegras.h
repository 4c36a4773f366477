#pragma once
// What the recount form shows besides the steps of the run.
#include <QStringList>

// Whether the program runs in cloud mode (the integrity check is not offered).
bool ModoNuvemContagem();
// The notes of the form: on history counting and, outside cloud mode, on the
// integrity check.
QStringList NotasContagem(bool Nuvem);
