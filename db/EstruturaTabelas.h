#pragma once
// Structuring of the databases: the batches that run the table routines of each
// database, and the monthly activity log table.
#include <QString>
#include <QStringList>

struct MomentoServidor;

// The activity log table of the month of Agora: "lg" + mm + yyyy.
QString NomeTabelaLog(const MomentoServidor& Agora);
// Creates the current month's activity log table ("lg" + mm + yyyy of the server's
// date, which also becomes TabelaLogAtual) on Conexao (Rede when null), or adds
// the columns an older one lacks; given Tabela, that table (TabelaLogAtual left
// as it is). A thread other than the main one passes its own connection: one
// connection never serves two threads.
class TKvDb;
class TZConnection;
void CriaTabelaLog(const QString& Tabela = QString(), TZConnection* Conexao = nullptr);
// The statement that makes an activity log table named Tabela (as it goes in
// the statement) when it does not exist.
QString ComandoCriaTabelaLog(const QString& Tabela);
// Sets TabelaLogAtual to Nome under the lock every thread that logs takes;
// true when it named another table before (given Anterior, that one).
bool TrocaTabelaLogAtual(const QString& Nome, QString* Anterior = nullptr);

// The structuring runs (db/EstruturaTabelas_Lotes.cpp): each runs the table
// routines of one database of the connection module given in a fixed order
// behind the progress window, whose caption shows the text (and the
// workstation's number, as it is at the call). Each routine creates its table or
// adds what it lacks, so a second run changes nothing. A routine that cannot
// create or change its table reports it (table creator) and the run goes on with
// the next one.
// The shop database (also refreshes the network option rows from OpcoesRede, the
// caller's catalogue read when the refresh runs), by one workstation at a time (a
// network lock, the others waiting with a notice); false when this one could not
// have its turn or lost it, the user told.
bool EstruturaTabelasRede(TKvDb& Conexoes, const QStringList& OpcoesRede, const QString& Texto = QString());
// This workstation's settings tables and tax-burden table, when missing.
void EstruturaTabelasLocais(TKvDb& Conexoes, const QString& Texto = QString());
// This workstation's temporary database.
void EstruturaTabelasTmp(TKvDb& Conexoes, const QString& Texto = QString());
// The tables named after this workstation's number, on each database.
void EstruturaTabelasMaq(TKvDb& Conexoes, const QString& Texto = QString());

// Drops the scratch tables left behind (names beginning with "tmp") in the
// temporary database and in this workstation's own database of the module given;
// where that database is the one the workstations share (the module's Rede),
// only the scratch tables this workstation made (RegistraTemporariaDaEstacao).
void ApagaArquivosTemporarios(TKvDb& Conexoes);
// Notes a scratch table this workstation makes, for the next start to drop.
void RegistraTemporariaDaEstacao(const QString& Tabela);
// Cloud mode: the state of the restaurant tables of the company Empresa from
// its day's open sales, on the shared connection Rede. A table written before in
// another form ("7" padded with blanks) takes the register's form first, or
// gives its sale to the register's row of that table.
void AtualizaMesas(TZConnection* Rede, const QString& Empresa);
// The key of a restaurant table as the tables register stores it in mesas: "BLC"
// (the counter's pseudo-table) or the table's number in three digits ("7",
// "Mesa 7" and "007" are "007"). Empty when the text names no table (no digits,
// or the number 0).
QString ChaveMesa(const QString& Texto);
// Tidies the customers' city names and adds the cities missing from cidade, on
// the shared connection Rede.
void AtualizaCidades(TZConnection* Rede);
