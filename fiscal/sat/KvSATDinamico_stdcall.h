#pragma once
// The SAT device library with functions of the stdcall convention (the function
// removes its arguments; the same as cdecl on x86-64).
#include "fiscal/sat/KvSATDinamico.h"

class TKvSATDinamico_stdcall : public TKvSATDinamico<TKvSATFuncoesStdcall> {
public:
  explicit TKvSATDinamico_stdcall(TKvSAT* dono);
};
