#pragma once
// The backup of the data files without the window: each chosen table's rows
// written by our code, from one consistent read, into the program's table data
// file "<table>.tsv", packed alone in "<table>.zip" of the day folder; and the
// restore, which unpacks exactly that member of each table into a copy of the
// table and then swaps every table with its copy at once: the backup comes back
// whole or not at all, whatever stops it (a failing table, a kill).
//
// The server's files are never touched: a running InnoDB server's files cannot be
// copied, and a server on another machine gives no access to them.
#include <QString>
#include <QStringList>
#include <functional>

class TZConnection;

namespace kv::backupzip {

// The zip of a table and its one member.
QString ZipDaTabela(const QString& Tabela);
QString MembroDaTabela(const QString& Tabela);

struct ResultadoZip {
  QStringList Falhas;    // "<table>: <what failed>"
  // A restore: "<table>: <what was left out>", a column of the backup the table
  // does not have and whose every value was null (one with a value refuses the
  // table, as its value would be lost).
  QStringList Avisos;
  bool Trocadas = false; // a restore: the tables took the backup's rows
  bool Ok() const { return Falhas.isEmpty(); }
};

// What a run tells its caller as each table starts (index from 0) and, in a
// backup, as a table is checked; in a restore, each stage reached ("carregada":
// every copy loaded, the tables untouched; "trocada": the tables swapped).
struct AcompanhaZip {
  std::function<void(int Indice, const QString& Tabela)> Tabela;
  std::function<void(const QString& Tabela)> Verificando;
  std::function<void(const QString& Etapa)> Etapa;
};

// Writes Pasta/<table>.zip for each table, built in PastaTrabalho. With
// Reparar ("Reparar Arquivo Local") each table is first checked by the server
// (CHECK TABLE) and, when it finds the table damaged, repaired (ReparaTabela)
// before it is copied; the repair is logged, and a table that stays damaged is
// named, and still copied. A table that cannot be read or written is named and
// leaves no zip behind (an older zip of it stays).
ResultadoZip FazBackupZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                          const QString& PastaTrabalho, bool Reparar, const AcompanhaZip& Acompanha = {});

// The tables of one connection in a restore.
struct GrupoZip {
  TZConnection* Conexao = nullptr;
  QStringList Tabelas;
};

// Replaces the tables' rows by those of Pasta/<table>.zip, as one set: each
// table is loaded into its copy "kvrst_<table>" (the tables untouched), then
// every table and its copy change places at once (one rename on each server)
// and the old rows ("kvold_<table>") are dropped. A missing zip names its table,
// which keeps its rows, and the others are restored. A zip that holds anything
// but its table's data file, damaged data or a table the database lacks names
// the table and restores none: the copies go, every table stays as it was; so
// does a column of the backup that the table does not have (a backup of a newer
// version of the program) when some row gives it a value, while one null in
// every row is left out and named in Avisos. A
// run cut short leaves at most the copies, which the next start drops
// (kv::backupscript::LimpaRestauracaoInterrompida, which tells what it found).
ResultadoZip RestauraZip(const QList<GrupoZip>& Grupos, const QString& Pasta, const AcompanhaZip& Acompanha = {});
ResultadoZip RestauraZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                         const AcompanhaZip& Acompanha = {});

// The problem CHECK TABLE reports ("" when the table is sound).
QString VerificaTabela(TZConnection& Conexao, const QString& Tabela);
// Repairs a damaged table: REPAIR TABLE where its engine repairs (MyISAM,
// Aria), else (InnoDB) the table rebuilt from its rows (ALTER TABLE ... FORCE);
// then checks it again. The problem that remains ("" when the table is sound).
QString ReparaTabela(TZConnection& Conexao, const QString& Tabela);

}  // namespace kv::backupzip
