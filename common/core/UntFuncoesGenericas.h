#pragma once
// The generic routine unit: free routines every screen and module calls. Its
// routines are grouped in files by area; this header gathers the ones without
// widgets (the form and control helpers have a header of their own).
#include "common/core/UntFuncoesGenericas_Consultas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
