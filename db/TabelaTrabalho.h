#pragma once
// Work tables made from a query. A table made by "create table ... select" has no
// primary key, and a cluster that requires one refuses it (and a replica copies
// its rows with the statement that makes it). A work table is therefore made in
// two statements: the table, keyed by a column of its own, with the query's
// columns and no rows; then the query's rows copied into it.
#include <QStringList>
#include <functional>

// The key column every work table made from a query starts with.
inline constexpr char ChaveTabelaTrabalho[] = "chavetrabalho";

// The statements that make the work table Nome from Consulta (a "select ...",
// possibly "select distinct ..."): the keyed empty table with the query's columns
// after the key, then, with CopiaLinhas, the query's rows in its order. Nome must
// not exist (drop it first).
QStringList ComandosTabelaTrabalho(const QString& Nome, const QString& Consulta, bool CopiaLinhas = true);

// Runs those statements with Executa (the caller's way of running a statement
// and reporting its failure), stopping at the first that fails; true when all ran.
bool CriaTabelaTrabalho(const QString& Nome, const QString& Consulta,
                        const std::function<bool(const QString&)>& Executa, bool CopiaLinhas = true);
