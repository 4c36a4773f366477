/*
 * Hands the owner to the template base and sets the model name.
 */
#include "fiscal/sat/KvSATDinamico_stdcall.h"

TKvSATDinamico_stdcall::TKvSATDinamico_stdcall(TKvSAT* dono) : TKvSATDinamico(dono) {
  nomeModelo_ = QStringLiteral("Emulador_SAT_Dinamico");
}
