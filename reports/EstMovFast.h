#pragma once
// Runs a template note of the movement screen (stock/EstMovFastRegras.h): the
// pool made, each slot opened on its connection (the replacement statement when
// the first is empty), the template previewed with the note's headings and
// the pool released, whatever happened.
#include "stock/EstMovFastRegras.h"
#include "stock/EstMovSessao.h"

class QWidget;

namespace fastmov {

// False when the template could not run (its missing-template message shown
// and Foco focused).
bool ExecutaNotaFast(const SessaoMovimento& S, const NotaFast& N, QWidget* Foco);

}  // namespace fastmov
