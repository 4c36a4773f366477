#pragma once
// The program's values as a new global state holds them: a new TVariaveis, the
// system in execution back at "Frente de Caixa", and none of the change events the
// program installs.
#include "app/core/FrmVariaveis.h"

namespace kvtest {

inline void VariaveisNovas() {
  *Variaveis = TVariaveis();
  Variaveis->DefineSistemaAtivoChange({});
  RepoeSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
}

}  // namespace kvtest
