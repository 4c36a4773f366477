#pragma once
// The till's session as the program stands (SessaoCaixa, app/core/SessaoCaixa.h):
// the logged user, the workstation's company, number and settings table, the
// active system and module, the program's connections and the settings it
// loaded (SessaoCaixaDosGlobais, stock/UntFuncoesEstoque.h). The till screens
// make theirs from it when they open (SessaoDeAberturaCaixa,
// pos/CxCaixaRegras.h), the counter and the dispatch where they call the till's
// routines; tests and benchmarks after their login. The routines of the sale's
// road never call it: they get the session they work in.
#include "app/core/SessaoCaixa.h"

SessaoCaixa SessaoCaixaDoPrograma();
