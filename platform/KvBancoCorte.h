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
// Outside a transaction the statement runs inside one of its own, committed only
// when nothing was cut; inside one, a savepoint before it lets the statement
// alone be undone, so a caller that takes the error and goes on commits nothing
// of it.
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
  // A statement that does not write values (GravaValores false) is not guarded.
  GravacaoConferida(TZConnection& Conexao, QByteArrayView Sql);
  ~GravacaoConferida();
  GravacaoConferida(const GravacaoConferida&) = delete;
  GravacaoConferida& operator=(const GravacaoConferida&) = delete;

  // Raises the error of the first value the server cut (the statement undone);
  // otherwise commits the transaction the guard opened. The statement's insert id
  // and rows changed stay what the link tells. Avisos: the statement's warning
  // count when the link does not hold it (a prepared statement's); -1 reads the
  // link's.
  void Conclui(int Avisos = -1);

private:
  void desfaz();

  TZConnection& conexao_;
  QByteArray sql_;
  bool grava_ = false;
  bool propria_ = false;  // the guard opened a transaction for the statement
  bool marco_ = false;    // the guard set a savepoint in the caller's transaction
  bool concluida_ = false;
};

}  // namespace kvbanco
