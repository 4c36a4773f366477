/*
 * Takes the program's session afresh at each call, keeping no copy.
 */
#include "pos/CxSessaoCaixa.h"

#include "stock/UntFuncoesEstoque.h"

SessaoCaixa SessaoCaixaDoPrograma() { return SessaoCaixaDosGlobais(SessaoDoPrograma()); }
