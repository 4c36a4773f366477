#pragma once
// The writer of the activity log (GravaLog): one row per operation in the table of
// the current month, lg followed by the two-digit month and the year.
#include <QString>

#include "common/core/UntFuncoesGenericas_Mensagem.h"

// Writes the row as Autor says: its user, company and module, on its shared
// database (none: nothing is written). An "ERRO" row names the operation as its
// user. The connection module installs, as the log's writer, one that first
// fills what a caller left empty with the program's user, company, module and
// shared database.
void GravaLogBanco(const AutorLog& Autor, const QString& Operacao, const QString& Detalhe);
