#pragma once
// The backup of the data files without the window: each chosen table's rows
// written by our code, from one consistent read, into the program's table data
// file "<table>.tsv", packed alone in "<table>.zip" of the day folder; and the
// restore, which unpacks exactly that member and replaces the table's rows in one
// transaction of its own, so a table that fails stays as it was.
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
  QStringList Falhas;  // "<table>: <what failed>"
  bool Ok() const { return Falhas.isEmpty(); }
};

// What a run tells its caller as each table starts (index from 0) and, in a
// backup, as a table is checked.
struct AcompanhaZip {
  std::function<void(int Indice, const QString& Tabela)> Tabela;
  std::function<void(const QString& Tabela)> Verificando;
};

// Writes Pasta/<table>.zip for each table, built in PastaTrabalho. With
// Verificar each table is first checked by the server (CHECK TABLE); a table it
// finds damaged is named, and still copied. A table that cannot be read or
// written is named and leaves no zip behind (an older zip of it stays).
ResultadoZip FazBackupZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                          const QString& PastaTrabalho, bool Verificar, const AcompanhaZip& Acompanha = {});

// Replaces each table's rows by those of Pasta/<table>.zip. A missing zip, one
// that holds anything but its table's data file, or damaged data names the table
// and leaves it as it was; the others go on.
ResultadoZip RestauraZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                         const AcompanhaZip& Acompanha = {});

// The problem CHECK TABLE reports ("" when the table is sound).
QString VerificaTabela(TZConnection& Conexao, const QString& Tabela);

}  // namespace kv::backupzip
