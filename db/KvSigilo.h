#pragma once
// Secrets kept out of the activity log and of messages: passwords, the NFC-e CSC
// and tokens, the certificate password. A column counts as secret by its name.
#include <QString>

// True for a column whose value must never be logged or shown: its lower-case
// name holds "senha", "pass", "csc", "token" or "secret".
bool CampoSigiloso(const QString& nomeCampo);

// The statement with the literal values given to secret columns replaced by
// '***': "col='x'" and "col=x" assignments and comparisons, and the values of an
// "insert into t (cols) values (...)" whose column is secret. When erro is given,
// every secret value found in the statement is also replaced in it (the server's
// "near '...'" text quotes the statement).
QString RedigeSql(const QString& sql, QString* erro = nullptr);
