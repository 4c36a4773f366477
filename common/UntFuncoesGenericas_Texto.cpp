#include "common/UntFuncoesGenericas_Texto.h"
