#pragma once
// Database errors of the connection and dataset layer.
//
// Every failure of the server, of the client library or of a dataset operation is
// raised as EDatabaseError. Besides the server's (or client's) error code it carries
// a kind, so code can test what happened without reading the text; the text itself
// keeps the fragments the access layer's triage looks for:
//   - a lost link (server gone, connection killed)      -> "Lost connection ..."
//   - connection refused / server not listening         -> "... (10061)"
//   - network or host unreachable                       -> "... (10051)"
//   - missing table                                     -> "... doesn't exist"
//   - crashed table                                     -> "... crashed ..."
//   - unknown column                                    -> "Unknown column ..."
//   - empty statement                                   -> "Query is empty"
//   - persistent field of the wrong type                -> "Type mismatch for field ..."
//   - a value its column cannot hold whole (out of range, too long, not of the
//     column's type, missing where required)             -> "O campo [coluna] ...: nada
//     foi gravado", for the user, with the server's code
#include <QByteArray>
#include <QString>
#include <exception>

enum class TDatabaseErrorKind {
  Other,               // any other server or client error
  ConnectionLost,      // the link to the server broke (the connection counts as not connected)
  ConnectionRefused,   // nothing listens at the address, or the server refused the link
  NetworkUnreachable,  // the server's network or host cannot be reached
  TableMissing,
  TableCrashed,
  UnknownColumn,
  EmptyQuery,
  TypeMismatch,  // a declared field does not match the column it is bound to
  Usage,         // a dataset operation that is not possible in its state
};

class EDatabaseError : public std::exception {
public:
  EDatabaseError(TDatabaseErrorKind kind, int code, QString message)
      : kind_(kind), code_(code), message_(std::move(message)), utf8_(message_.toUtf8()) {}
  // An error of the layer itself (not of the server): kind Usage, code 0.
  explicit EDatabaseError(QString message) : EDatabaseError(TDatabaseErrorKind::Usage, 0, std::move(message)) {}

  TDatabaseErrorKind kind() const { return kind_; }
  // Server or client error code (1146, 2013 ...); 0 for the layer's own errors.
  int code() const { return code_; }
  const QString& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

  // Builds the error of a server or client failure, normalising the text as
  // described above. osErrno is the system error the client reported for a failed
  // connect (parsed from the text when 0).
  static EDatabaseError fromServer(int code, const QString& serverText, int osErrno = 0);

private:
  TDatabaseErrorKind kind_;
  int code_;
  QString message_;
  QByteArray utf8_;
};

// The name ported code knows the driver's exception by.
using EZSQLException = EDatabaseError;
