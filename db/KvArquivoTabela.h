#pragma once
// The program's table data file: a table's rows as data, never as SQL. UTF-8,
// one line a row, the values separated by tabs, a first line of column names.
// In a value a backslash, tab, line feed, carriage return and NUL are written
// "\\", "\t", "\n", "\r" and "\0"; a null is "\N"; the bytes of a binary column
// (binary strings and blobs) are written in hexadecimal.
//
// The backup of the data files writes one per table, and the branch exchange
// and the capture of another installation's data read them.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "platform/KvBancoLote.h"

class QIODevice;
class TZConnection;

namespace kv::arquivotabela {

// One value as the file holds it, and back (false when the text is malformed:
// an unknown escape, a lone backslash, hexadecimal of odd length or not hex).
QByteArray EscreveValor(const ValorLote& Valor, bool Binaria);
// The same appended to a line being written (no value: a null).
void AcrescentaValor(QByteArray& Linha, QByteArrayView Valor, bool Nulo, bool Binaria);
bool LeValor(QByteArrayView Texto, bool Binaria, ValorLote* Valor);

// Writes the table's rows, read by one select (one consistent read), to the
// device; returns the rows written. Raises EDatabaseError or EKvErro.
qint64 GravaTabela(TZConnection& Conexao, const QString& Tabela, QIODevice& Saida);

// The longest line a table data file may hold: far beyond any row of the
// program's tables (a picture of 32 MB written in hexadecimal).
constexpr qsizetype MaiorLinhaArquivoTabela = qsizetype(64) << 20;

// What becomes of a header field that names, as a column's name may, a column
// the table does not have: a file written by another version of the program,
// which has that column. (A field that no column could be named, "nome " with a
// blank, is refused whatever is chosen here, naming it: the file is damaged.)
enum class ColunaSemLugar {
  Recusa,          // the file is refused, naming the field
  RecusaComValor,  // refused when a row gives it a value (naming the field and
                   // the line): left out, and named in Fora, when its every
                   // value is null, since nothing is lost then
  Deixa,           // left out, named in Fora: the file's other columns come in
};

// Replaces the table's rows by the file's in one transaction: the columns are
// matched by name (one the file lacks takes its default; a field of the header
// that names no column of the table as Sem says). A UTF-8 mark that a text editor
// puts before the header is no part of it. A line ends at LF, CR LF or a lone CR.
// A value longer than its column holds is refused before it is sent, as the
// server refuses it ("O campo [nome (tabela cliente)] ..."), however large the
// server lets a statement be. Any failure (a malformed line, a failing insert, a
// read error) rolls back and leaves the table as it was; it raises EKvErro or
// EDatabaseError naming the line (a line longer than MaiorLinhaArquivoTabela
// included). A table that holds rows keeps them until the whole file is read and
// checked (it is loaded into a scratch copy first), whatever its engine. Returns
// the rows written; Fora, when given, receives the fields left out, in the
// header's order.
qint64 SubstituiTabela(TZConnection& Conexao, const QString& Tabela, QIODevice& Entrada,
                       ColunaSemLugar Sem = ColunaSemLugar::Recusa, QStringList* Fora = nullptr);
// The same into Copia, an empty table made like Tabela, which stays as it is:
// the columns matched against Tabela's and the messages naming Tabela. A
// restore loads every table so and then swaps them all at once.
qint64 CarregaCopiaTabela(TZConnection& Conexao, const QString& Tabela, const QString& Copia, QIODevice& Entrada,
                          ColunaSemLugar Sem = ColunaSemLugar::Recusa, QStringList* Fora = nullptr);

}  // namespace kv::arquivotabela
