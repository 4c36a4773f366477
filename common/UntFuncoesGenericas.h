#pragma once
// The generic routine unit: free routines every screen and module calls. Its
// routines are grouped in files by area; this header gathers the ones without
// widgets (the form and control helpers have a header of their own).
#include "common/UntFuncoesGenericas_Texto.h"
#include "common/UntFuncoesGenericas_Numero.h"
#include "common/UntFuncoesGenericas_Data.h"
#include "common/UntFuncoesGenericas_Mensagem.h"
#include "common/UntFuncoesGenericas_Consultas.h"
