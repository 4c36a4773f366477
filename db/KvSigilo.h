#pragma once
// Secrets kept out of the activity log and of messages: passwords, the NFC-e CSC
// and tokens, the certificate password. A column counts as secret by its name.
#include <QString>

// True for a column whose value must never be logged or shown: its lower-case
// name holds "senha", "pass", "csc", "token" or "secret".
bool CampoSigiloso(const QString& nomeCampo);

// The statement with the values given to secret columns replaced by '***':
// "col='x'", "col=x", "col=f(...)" and "col in (...)" assignments and comparisons,
// and the values of every row of an "insert (or replace) into t (cols) values
// (...), (...)" whose column is secret. A statement that names a secret column
// anywhere, or an insert without a column list, loses every quoted value besides.
// When erro is given, every value taken out is also replaced in it, and the
// server's "near '...'" quote of such a statement is masked whole (it may hold a
// secret cut in two).
QString RedigeSql(const QString& sql, QString* erro = nullptr);
