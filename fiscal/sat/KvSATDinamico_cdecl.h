#pragma once
// The SAT device library with functions of the cdecl convention (the caller removes
// the arguments).
#include "fiscal/sat/KvSATDinamico.h"

class TKvSATDinamico_cdecl : public TKvSATDinamico<TKvSATFuncoesCdecl> {
public:
  explicit TKvSATDinamico_cdecl(TKvSAT* dono);
};
