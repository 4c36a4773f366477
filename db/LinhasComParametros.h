#pragma once
// The rows of a select whose values are bound parameters, as texts.
#include <QList>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

// Every row of the select (null as empty text); none when it cannot be opened
// (the failure shown and logged as any query's; inside a posting it raises).
QList<QStringList> LinhasComParametros(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros);
