#pragma once
// The script backup and restore without the window: each chosen table written by
// the server's dump tool into "<table>.sql" of the day folder, and read back by
// the command-line client from its script.
//
// The tools are Debian's mariadb-dump and mariadb (package mariadb-client),
// started with an argument vector, never through a shell. The server's address,
// port and login are those of the shared connection; its password reaches the
// tools only through a pipe they read as their option file ("/dev/fd/N"), never
// on a command line, in a file or in the log. Every process is waited for and
// its exit code and errors read: the tables that failed are named.
//
// A script to restore comes from outside: before anything runs, every statement
// of every chosen script is checked to be the dump's own (its table dropped,
// created and filled with plain values, and the dump's session settings); the
// first foreign one refuses the restore, naming its file and line. The checked
// statements alone are handed to the client (run with --sandbox; a big restore
// to a few clients at once, each table's to one of them), each table loaded
// into a scratch copy; only when every table loaded are they all swapped
// in by one RENAME TABLE, so a failure or a kill at any moment leaves the
// database as it was or wholly restored.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TZConnection;

namespace kv::backupscript {

// Where the server is and who logs in (the shared connection's values).
struct AcessoServidor {
  QString Host;
  int Porta = 0;
  QString Usuario;
  QString Senha;
  QString Banco;
};
AcessoServidor AcessoDaConexao(const TZConnection& Conexao);

// The option file's text: a [client] group with host, port, user and password.
QByteArray TextoOpcoesCliente(const AcessoServidor& Acesso);

// The arguments of the dump of one table (the option file first, as the tools
// require) and of the client that reads a script.
QStringList ArgumentosDump(const QString& ArquivoOpcoes, const QString& Banco, const QString& Tabela,
                           const QString& Pasta);
QStringList ArgumentosCliente(const QString& ArquivoOpcoes, const QString& Banco);

// The day folder's name: yyyymmdd.
QString PastaDoDia(const QDate& Dia);

struct ResultadoScript {
  QString FaltaFerramenta;  // the tool that is not installed (its message names the package)
  QStringList Falhas;       // "<table>: <the tool's error>"
  bool Ok() const { return FaltaFerramenta.isEmpty() && Falhas.isEmpty(); }
};

// What a run tells its caller: each table as it starts (its place in the run,
// from 0; a restore over several clients starts them out of order), the id
// and option argument's path of the dump and of each client that loads (for
// the checks that look at them), and each stage a restore reaches
// ("carregada": every table in its scratch copy; "trocada": the copies swapped in). A stage's callback that throws
// stops the run where it is, as a kill would (nothing is undone).
struct AcompanhaScript {
  std::function<void(int Indice, const QString& Tabela)> Tabela;
  std::function<void(qint64 Pid, const QString& ArquivoOpcoes)> Processo;
  std::function<void(const QString& Etapa)> Etapa;
};

// The message of a missing tool, naming its Debian package.
QString MensagemFaltaFerramenta(const QString& Usuario, const QString& Ferramenta);

// Writes Pasta/<table>.sql for each table (a table's triggers go in its script,
// which the restore refuses by the table's name: it runs no code from a file).
// A table whose dump fails is named and leaves no script behind.
ResultadoScript FazBackupScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                                const AcompanhaScript& Acompanha = {});
// Whether two links reach one server, as the server tells (a named lock taken
// on A is seen from B as held by A's link): two names of one machine, or two
// ports led to one server, are one server. When the servers cannot be asked,
// their address and port decide.
bool MesmoServidor(TZConnection& A, TZConnection& B);

// The tables of one database to restore; Conexao, when given, the program's
// link to that database, which tells whether two groups are on one server.
struct GrupoScript {
  AcessoServidor Acesso;
  QStringList Tabelas;
  TZConnection* Conexao = nullptr;
};
// Restores Pasta/<table>.sql of every table of every group, whole or nothing: a
// script that is missing or not the dump's own, or a table that fails to load,
// names the table and leaves every table as it was. The tables of one server
// change places with their copies in one rename; when a later server's rename
// fails, the servers already swapped are put back. A group's tables load over
// Conexoes clients at once (0: as many as the scripts' size calls for, one for
// a small restore, at most four), each table on one of them; the swap waits
// for every one.
ResultadoScript RestauraScript(const QList<GrupoScript>& Grupos, const QString& Pasta,
                               const AcompanhaScript& Acompanha = {}, int Conexoes = 0);
ResultadoScript RestauraScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                               const AcompanhaScript& Acompanha = {}, int Conexoes = 0);

// "" when every statement of the script is the dump's own of Tabela; otherwise
// why it is refused, naming the first foreign line.
QString ConfereScript(const QString& Arquivo, const QString& Tabela);

// The server's named lock a restore of a database holds on each link it
// restores through while it runs, so that the start of another program leaves
// its copies alone; a second restore of the database is refused meanwhile.
QString NomeTravaRestauracao(const QString& Banco);
class TravaRestauracao {
public:
  // Takes the lock on each link (each once); Tomada() false when another
  // program's restore holds it on one of them (the others are let go).
  explicit TravaRestauracao(const QList<TZConnection*>& Conexoes);
  ~TravaRestauracao();
  TravaRestauracao(const TravaRestauracao&) = delete;
  TravaRestauracao& operator=(const TravaRestauracao&) = delete;
  bool Tomada() const { return tomada_; }

private:
  QList<TZConnection*> tomadas_;
  bool tomada_ = true;
};
// The refusal of a restore while another of the same database runs.
QString MensagemRestauracaoEmAndamento();
// After a restore that swapped caixa or apurado (among Tabelas) on Conexao:
// the closings whose movements came without the marks of what they counted (a
// backup from before the marks) get them. A failure is logged; the restore
// stands.
void MarcaFechamentosRestaurados(TZConnection* Conexao, const QStringList& Tabelas);

// The scratch copies of a table during a restore: the one being loaded and the
// one the swap sets aside.
QString TabelaCarga(const QString& Tabela);
QString TabelaAntiga(const QString& Tabela);
// Drops the scratch copies a restore killed half-way left in the connection's
// database, and the option files older versions left in the temporary folder;
// nothing while another program's restore of that database holds its lock (the
// copies are that restore's). Run at start-up. Returns what it found: copies being loaded (the restore
// stopped before its swap: no table was restored) and old rows set aside (the
// swap was done, only their removal was left).
struct SobrasRestauracao {
  int Cargas = 0;
  int Antigas = 0;
};
SobrasRestauracao LimpaRestauracaoInterrompida(TZConnection& Conexao);
// What the start tells the user of the copies it dropped ("" when there is
// nothing to tell: none, or only old rows of a finished restore).
QString AvisoRestauracaoInterrompida(const SobrasRestauracao& Sobras);

// The tools' file names (found on the PATH); a test may name others.
void DefineFerramentas(const QString& Dump, const QString& Cliente);

}  // namespace kv::backupscript

namespace kv::backupscript {

// One line of the backup table catalogue: "(Grp - description)  [TABLE]  @R  <C>".
struct LinhaCatalogo {
  QString Descricao;
  QString Tabela;      // lower case
  bool Local = false;  // location L: the workstation's own database
};
bool LeLinhaCatalogo(const QString& Linha, LinhaCatalogo* Resultado);
// The line of a month's activity log table.
QString LinhaCatalogoLog(int Mes, int Ano);
// The log tables of the months from Hoje's back to that of the last of Passos
// dates 31 days apart, newest first, each once and none passed over.
QStringList TabelasLogRecentes(const QDate& Hoje, int Passos);

// Whether this machine is the backup machine: the setting empty, or naming its
// hardware identity.
bool MaquinaDeBackup(const QString& MicroBackupRede, const QString& Identidade);

// The tables a backup offers: on a workstation (not the server nor a single
// machine) only its own tables (L), unless it is the backup machine; every table
// only when it exists where its line places it.
QList<LinhaCatalogo> ListaDoBackup(const QStringList& Catalogo, bool Estacao, bool MaquinaBackup,
                                   const std::function<bool(const LinhaCatalogo&)>& Existe);

}  // namespace kv::backupscript
