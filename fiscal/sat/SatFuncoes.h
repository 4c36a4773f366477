#pragma once
// The SAT device's management functions as the SAT window shows them: the
// operational status in seventeen lines, and which answers of an activation-code
// change mean the code was changed.
#include <QString>

#include "fiscal/sat/KvSATClass.h"

QString TextoStatusOperacionalSat(const TKvSATStatus& s);
// The published answer for a changed code is 18000; 1800 is kept for devices that
// answer it.
bool CodigoAtivacaoTrocado(int codigoDeRetorno);
