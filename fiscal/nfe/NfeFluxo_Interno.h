#pragma once
// The statements of the NF-e screen's flow, every value bound by its name.
// Internal to fiscal/nfe.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

namespace nfetela::sql {

// The rows of a select as texts (null as empty text); none when it failed.
QList<QStringList> Linhas(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
// The first row; empty when none.
QStringList Linha(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
// The first column of the first row.
QString Valor(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
// One statement (or, inside ExecutaLancamento, one of its posting); raises on failure.
void Executa(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});

}  // namespace nfetela::sql
