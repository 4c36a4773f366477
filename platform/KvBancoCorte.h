#pragma once
// Values the server would cut.
//
// The sessions run in the server's permissive mode, which the program's statements
// were written for: an empty text becomes 0 in a number or the zero date in a date,
// a work table copied with a select takes rows that leave out its columns. In that
// mode the server also cuts, with no more than a warning, a value beyond its
// column's range or length (a 13-digit amount kept as 9999999999,9999, a long text
// shortened). A statement that writes values into columns (insert, replace,
// update, load data) therefore runs guarded: when the server warns that it cut a
// value (out of range, data too long, data truncated at the level of a warning;
// decimal places rounded are only a note), the statement is undone and fails with
// the error that names the column, as EDatabaseError translates it. Dates are
// left out: the program relies on an empty or incomplete date becoming the zero
// date.
//
// A statement sent as text goes under the strict mode of that one statement
// (SET STATEMENT sql_mode=... FOR): a value the server would cut fails there, and
// the server undoes that statement alone, inside a transaction or out of one, at
// no extra round trip. When the strict mode refuses a conversion the program
// relies on (an empty text into a number, an incomplete date, a work table's
// missing value) the statement is sent again the permissive way under the full
// guard, and so is every later write into that table on the link: outside a
// transaction the statement runs inside one of its own, committed only when
// nothing was cut; inside one, a savepoint before it lets the statement alone be
// undone, so a caller that takes the error and goes on commits nothing of it.
// Prepared statements, load data, statements with ignore and texts of several
// statements always take the full guard.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class TZConnection;

namespace kvbanco {

// Whether the statement writes values into columns: its first word (after blanks
// and comments) is insert, replace, update or load.
bool GravaValores(QByteArrayView Sql);

// The tables a statement of that kind writes, as written in it: the table after
// insert/replace [into], load data's "into table", and every table an update
// names before its set.
QStringList TabelasGravadas(const QString& Sql);

// Whether a column type, as SHOW COLUMNS gives it ("datetime(3)", "year(4)"), holds
// a date or a time.
bool TipoTemporal(const QString& Tipo);

// Guards one statement sent by text (or prepared) on the connection's link.
// Made just before the statement is sent; Conclui() right after it ran without
// error; a statement that raised is undone as the guard goes.
class GravacaoConferida {
public:
  // How the caller sends the statement: the text the guard gives (Texto, which may
  // carry the strict mode of the statement) or a prepared statement of its own.
  enum Envio { PorTexto, Preparado };
  // A statement that does not write values (GravaValores false) is not guarded.
  GravacaoConferida(TZConnection& Conexao, QByteArrayView Sql, Envio Como = Preparado);
  ~GravacaoConferida();
  GravacaoConferida(const GravacaoConferida&) = delete;
  GravacaoConferida& operator=(const GravacaoConferida&) = delete;

  // The text to send (PorTexto): the statement, or the statement under the strict
  // mode of its own.
  QByteArrayView Texto() const { return estrito_ ? QByteArrayView(texto_) : original_; }
  // Called when sending Texto() failed. True when the strict mode refused a
  // conversion the program relies on: the statement is to be sent again, Texto()
  // now the statement as written, under the full guard. Raises the error of the
  // value when the strict mode refused a value the server would cut (nothing of
  // the statement stays). False for any other failure (the caller raises the
  // link's error).
  bool RepetePermissivo();

  // Raises the error of the first value the server cut (the statement undone);
  // otherwise commits the transaction the guard opened. The statement's insert id
  // and rows changed stay what the link tells. Avisos: the statement's warning
  // count when the link does not hold it (a prepared statement's); -1 reads the
  // link's.
  void Conclui(int Avisos = -1);

private:
  void protege();
  void desfaz();

  TZConnection& conexao_;
  QByteArrayView original_;
  QByteArray texto_;
  bool grava_ = false;
  bool estrito_ = false;  // sent under the strict mode of the statement
  bool propria_ = false;  // the guard opened a transaction for the statement
  bool marco_ = false;    // the guard set a savepoint in the caller's transaction
  bool concluida_ = false;
};

// The first table a statement that writes values names, in lower case (empty
// when it names none where expected).
QByteArray PrimeiraTabelaGravada(QByteArrayView Sql);

}  // namespace kvbanco
