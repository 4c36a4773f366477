#pragma once
// The marker of a running module: written when a user enters, removed when the
// program ends on purpose; found at the next start it tells of a crash.
#include <QString>

// Program folder + module name without blanks in lower case + ".txt".
QString ArquivoMarcaExecucao();
// Removes the marker when it is the workstation Maquina's (or holds no number):
// an end on purpose, such as the restore's, is no crash.
void ApagaMarcaExecucaoPropria(const QString& Maquina);
