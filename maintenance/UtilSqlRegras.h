#pragma once
// The rules of the SQL console: which pages a workstation offers, the texts of
// its log entries, history lines and messages, and the run of one statement.
//
// The console runs what the supervisor types: it is reached only under the right
// "systemsql", and the connections take one statement per run (multi-statements
// are off), so a text never carries a second statement along. It logs in with
// a login of its own, holding rights on the shop's databases only
// (ConectaConsole), so the server refuses what reaches its files, settings or
// logins; such statements are also refused before they are sent (RecusaComando).
#include <QString>

class TZConnection;

namespace kv::consolesql {

enum class PaginaSql { Rede, Local, Tmp };

// The pages shown and the one on top: only Rede in cloud mode, Local and Tmp on a
// single machine (role "UNICO"), all three otherwise (Rede on top).
struct PaginasConsole {
  bool Rede = true;
  bool Local = true;
  bool Tmp = true;
  PaginaSql Topo = PaginaSql::Rede;
};
PaginasConsole PaginasDoConsole(bool Nuvem, const QString& FuncaoRede);

// "[Rede] ", "[Local] ", "[Tmp] ": the log entry's tag before the editor's text.
QString EtiquetaLog(PaginaSql Pagina);
// "(Rede)", "(Local)", "(Tmp)": the history line's prefix.
QString PrefixoHistorico(PaginaSql Pagina);
// "(ExecutaSqlRedeX) " ...: the failure message's prefix.
QString PrefixoMensagem(PaginaSql Pagina);

struct ResultadoComando {
  bool Ok = false;
  QString Erro;  // the server's error text when it failed
};
// Why the console does not run Sql ("" when it does). The console logs in with
// a login that holds no right over the server's files, settings or logins, so
// the server refuses those statements itself; this check is the second line,
// and the only one where the program could not make that login. A statement that writes or reads a file on the
// server (INTO OUTFILE / DUMPFILE, LOAD DATA / XML, LOAD_FILE, a plugin's
// library), changes logins or rights (CREATE / DROP / RENAME / ALTER USER,
// GRANT, REVOKE, SET PASSWORD, roles, the server's own "mysql" tables), runs
// a text as a statement (PREPARE, EXECUTE), or sets what belongs to the whole
// server (SET GLOBAL, @@global., PERSIST: its logs and their files among them)
// or how the session reads statements (sql_mode, NAMES, character sets) is
// refused. Read as the server reads it under the session's mode ModoSql:
// whatever the case and spacing, with comments taken out (the text of a
// versioned comment "/*!...*/" stays, the server runs it) and texts in quotes
// left aside, a backslash in them an escape unless the mode has
// NO_BACKSLASH_ESCAPES.
QString RecusaComando(const QString& Sql, const QString& ModoSql = QString());

// Runs Sql once, as a statement whose rows (if any) are not shown, on Conexao;
// a statement RecusaComando refuses, under the mode the session has, is not
// sent, its refusal is the error.
// Placeholders are not parsed: the text goes to the server as typed.
ResultadoComando ExecutaComando(TZConnection* Conexao, const QString& Sql);

// Opens the console's link to a page's database: the address of the program's
// connection Programa, logged in with the console's own login (db/LoginConsole.h),
// made on Guarda (the program's connection to the shop database on that server)
// with a new password, again each time the link is made anew (a link lost, or
// the password changed meanwhile by another workstation's console). Returns ""
// when the console's login is in use; else the notice to show once. Only where
// the program's login may not make logins does the console then run with the
// program's login, its statements checked only by RecusaComando; otherwise
// (the login could not be made for another reason, or does not log in) it
// stays on its own login, and its statements fail until that logs in.
QString ConectaConsole(TZConnection& Console, const TZConnection& Programa, TZConnection* Guarda);

// The history line of a run: prefix, then the statement and " [ok]" in bold
// blue, or the error and " [ erro ]" in bold red, as HTML.
QString LinhaHistorico(PaginaSql Pagina, const QString& Sql, const ResultadoComando& R);

}  // namespace kv::consolesql
