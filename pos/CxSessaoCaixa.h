#pragma once
// The till's session as the program stands (SessaoCaixa, app/core/SessaoCaixa.h):
// the logged user, the workstation's company, number and settings table, the
// active system and module, and the program's connections. The till screens
// make theirs with it when they open, the counter and the dispatch where they
// call the till's routines; tests and benchmarks after their login. The
// routines of the sale's road never call it: they get the session they work in.
#include "app/core/SessaoCaixa.h"

SessaoCaixa SessaoCaixaDoPrograma();
