#pragma once
// The logged user's rights and this workstation's and the network's options as a
// screen reads them: the program's session (SessaoDoPrograma) at the call. A
// routine without widgets asks the session it was given instead
// (common/UntFuncoesGenericas_Direitos.h).
#include <QString>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"

// True when the logged user holds the right; with Mostra his refusal is shown first.
inline bool TemDireito(const QString& Chave, bool Mostra = false) {
  return TemDireito(SessaoDoPrograma(), Chave, Mostra);
}
// True when the key, lower-cased, is one of this workstation's options that are on.
inline bool ConfigLocalAtiva(const QString& Chave) { return SessaoDoPrograma().OpcaoLocalAtiva(Chave); }
// The network option (or the company's column) read on the program's shared database.
inline bool ConfigRedeAtiva(const QString& Chave, const QString& Empresa = QString()) {
  return ConfigRedeAtiva(Chave, Empresa, SessaoDoPrograma().Rede);
}
