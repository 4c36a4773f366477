#pragma once
// Functions that run as statements go to the server through a connection, on
// whichever thread sends them. One function of each kind at a time; nullptr
// removes it.
class QByteArray;
class TZConnection;

// Runs before any statement reaches the server (and before a value is escaped on
// a link). The table creator finishes there a table it is still putting together,
// so that no statement ever finds it missing.
using TZAntesDoComando = void (*)();
void DefineAntesDoComando(TZAntesDoComando Funcao);

// Told the text of each statement sent by text (not the rows a query writes back
// to its table), just before it goes. The table creator learns there which
// tables a statement of its thread changes the structure of.
using TZComandoEnviado = void (*)(TZConnection* Conexao, const QByteArray& Sql);
void DefineComandoEnviado(TZComandoEnviado Funcao);
// Where a connection or a query sends a statement by text: calls that function.
void AvisaComandoEnviado(TZConnection* Conexao, const QByteArray& Sql);

// Tests: a function that sees each statement a connection sends while it is in
// a transaction, just before it goes; a server error code other than 0 is
// raised for that statement as the server's (1213 a deadlock, 1205 a lock-wait
// time-out), so that a test can meet a conflict at any statement of a posting,
// whatever routine sends it; one raised for the commit undoes the transaction
// first, as the server does (the function sees that rollback too). nullptr
// switches it off.
using TZFalhaNaTransacao = int (*)(TZConnection* Conexao, const QByteArray& Sql);
void DefineFalhaNaTransacao(TZFalhaNaTransacao Funcao);
