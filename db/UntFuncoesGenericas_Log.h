#pragma once
// The writer of the activity log (GravaLog): one row per operation in the table of
// the current month, lg followed by the two-digit month and the year. The
// connection module installs it as the log's writer.
#include <QString>

#include "common/core/UntFuncoesGenericas_Mensagem.h"

void GravaLogBanco(const AutorLog& Autor, const QString& Operacao, const QString& Detalhe);
