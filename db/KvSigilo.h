#pragma once
// Secrets kept out of the activity log and of messages: passwords, the NFC-e CSC
// and tokens, the certificate password. A column counts as secret by its name.
#include <QString>

class TZConnection;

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

// ---- The shop's secret store
//
// Secrets kept in the shared database (the NFC-e CSC, the certificate and its
// password, the pharmacy password, the masked settings) are encrypted under the
// shop's key, so that a secret saved at one workstation is read at every other.
// The shop key is 32 random bytes made once; the database holds it only wrapped
// (table chaveloja, one row per MySQL login) under a key derived from the
// password of that login, which every workstation holds in its credentials file
// and a dump of the database does not. A workstation that reaches the database
// with another login gets a row of its own when a workstation that knows the key
// grants that login (AcrescentaLoginChaveLoja).

// Each takes the shared connection Rede it reaches the shop key on (the key is
// held in memory for that connection's server, database and login).
//
// "KV2:" + the text under the shop key (made and stored on first use). Raises
// EKvErro when the shop key cannot be had (another login's key, no connection).
QString ProtegeSegredo(TZConnection* Rede, const QString& Texto);
// The clear text of a stored secret: "KV2:" under the shop key; older values of
// this workstation ("KV1:" under the program folder's key, or clear text) as
// DesprotegeTexto reads them. Empty and *Ok false when it does not decrypt.
QString LeSegredo(TZConnection* Rede, const QString& Armazenado, bool* Ok = nullptr);
// Wraps the shop key for another MySQL login (its password as the location
// dialog takes it), so that workstations using that login read the secrets.
void AcrescentaLoginChaveLoja(TZConnection* Rede, const QString& Login, const QString& Senha);
// Forgets the shop key held in memory (another database or login).
void EsqueceChaveLoja();

// The secret columns of the shared database (and of this workstation's settings
// row) that an earlier version left in clear text, or sealed under a program
// folder's own key ("KV1:"), sealed under the shop key, each value once; run by
// the structuring of the shop's tables. A "KV1:" value of another program
// folder, which this one cannot open, stays for that folder's run. Logs what it
// sealed and left; nothing when the shop key cannot be had. Rede: the shared
// database; Local and TabelaConfig: this workstation's settings row (none when
// the table's name is empty).
struct SelagemSegredos {
  int Selados = 0;
  int DeOutraPasta = 0;  // "KV1:" values this program folder cannot open
};
SelagemSegredos SelaSegredosAntigos(TZConnection* Rede, TZConnection* Local, const QString& TabelaConfig);

// The shop key's strength is the password of the MySQL login it is wrapped
// under: a login without a password leaves every secret readable from a copy of
// the database. Said once, in one message, for each program folder and login
// (a file of the folder remembers it); nothing while the shared connection Rede
// has a password, or when there is none.
void AvisaLoginSemSenha(const TZConnection* Rede);
