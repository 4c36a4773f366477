#pragma once
// The program's values as a new global state holds them: a new TVariaveis, the
// system in execution back at "Frente de Caixa", none of the change events the
// program installs, and the internet probe aimed at its default target (a test
// that pointed it at an address of its own leaves nothing to the next).
#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"

namespace kvtest {

inline void VariaveisNovas() {
  *Variaveis = TVariaveis();
  Variaveis->DefineSistemaAtivoChange({});
  RepoeSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
  DefineAlvoSondaInternet({});
}

}  // namespace kvtest
