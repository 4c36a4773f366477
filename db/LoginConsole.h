#pragma once
// The SQL console's own server login.
//
// The console runs what a supervisor types, so it does not run it with the
// program's login (which may hold every right of the server): it logs in with a
// login of its own that holds rights on the shop's databases only (select,
// insert, update, delete, create, alter, drop, index, create temporary tables,
// lock tables; no FILE, no SUPER or other global right, no grant option). What
// the statement looks like then does not matter: the server itself refuses to
// write or read its files, change its settings or its logins.
//
// One login for each shop database and server ("kvsql_" + the database's name),
// with rights on that database and on its scratch one (the name + "tmp"). Its
// password is random and new each time a console asks for the login, kept only
// in that console's memory (never in a table the login itself could reach); the
// server is given only its digest, so no log of the server ever holds it. The
// program makes it, and puts its rights back as they should be, at the
// structuring of the tables of each server it uses and at each opening of the
// console, with the rights its own login has.
#include <QString>
#include <QStringList>

class TZConnection;

namespace kv::consolesql {

// The login's name for a shop database: "kvsql_" + the name, or, for a name too
// long for a server login, "kvsql_" + a digest of it.
QString NomeLoginConsole(const QString& Banco);

// The databases the login holds rights on: the shop's and its scratch one.
QStringList BancosDoConsole(const QString& Banco);

// Makes (or keeps) the console's login on Conexao's server for Conexao's
// database: made when missing, given a new password (in *Senha when asked for),
// its rights put back to exactly the list above. Returns "" when done, else why
// not; *FaltaDireito then tells whether the server refused it for a right the
// program's login lacks (it may not create logins or grant: only then does the
// console run with the program's login).
QString GaranteLoginConsole(TZConnection* Conexao, QString* Senha = nullptr, bool* FaltaDireito = nullptr);

}  // namespace kv::consolesql
