#pragma once
// Whom the activity log rows of a register's road name: the program session's
// user (first letter upper-cased, as the log writes the logged user), company
// and module, written on its shared database.
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"

inline AutorLog AutorDaSessao(const SessaoPrograma& S) { return AutorLogDe(S); }
