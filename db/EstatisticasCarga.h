#pragma once
// After a bulk load (a restore, an import, a branch's package): the server's
// statistics of the tables loaded refreshed at once, so that the next reads
// choose their indexes by the rows now there rather than by what the server
// sampled before the load (a table read by its index may otherwise be scanned
// whole until its statistics catch up).
#include <QStringList>

class TZConnection;

// ANALYZE TABLE of the tables Tabelas of the connection's database that exist
// (each name a plain identifier, compared as the server does; others skipped), in
// one statement. Never inside a transaction (the statement would end it): then
// nothing is done. False when nothing was refreshed or the server refused; the
// load itself is done, so a failure is not raised.
bool AtualizaEstatisticas(TZConnection& Conexao, const QStringList& Tabelas);
