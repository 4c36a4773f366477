#pragma once
// This machine's own database server.
//
// The program runs an instance of the system's MariaDB server (mariadbd) of its
// own, with every file of it under the program folder's "mysql" folder:
//   data/           the data folder, laid out by mariadb-install-db
//   tmp/            the server's temporary tables (a folder no cleaning of the
//                   machine's temporary folder reaches)
//   mariadbd.pid, mariadbd.log, instalacao.log
//   mysql.sock      the socket (when the path would be too long for a socket: in a
//                   folder of the user's own, mode 0700, in the temporary folder)
//   root.ini        root's password, made at the install ("senha:" + the value
//                   protected under the program folder's key file; mode 0600)
// Options: table names without regard to case (lower_case_table_names=1),
// utf8mb4, the port of the connection settings (TKvDb::PortaServidorLocal). On a
// single machine or a workstation it listens on 127.0.0.1 only; when this machine
// is the shop's server ("SERVIDOR IP" in kelvor.ini) it listens on the network.
//
// Accounts: root exists for connections of this machine only (localhost,
// 127.0.0.1, ::1), with a random password made at the install and kept in
// root.ini; the connections of this machine's local and work databases use it. A
// data folder laid out before that keeps root without a password. The workstations reach the shop database with the
// login of kvsql.ini, which the location dialog grants.
//
// The server outlives the program, as a service does; it is started when it is
// needed and does not answer. Processes are started with argument lists, never
// through a shell. Data files are never deleted: a data folder the server cannot
// use is moved aside whole.
#include <QString>
#include <QStringList>

class TKvDb;
class TZConnection;

// Modulo, in the routines below that take it, is the connection module whose
// settings point at this machine's server (its port, its root password); none:
// the standard port and no password.

struct CaminhosServidorLocal {
  QString pasta;          // <program folder>/mysql
  QString dados;          // the data folder
  QString temporaria;     // the server's temporary tables
  QString arquivos;       // the one folder where the server may read or write files (secure_file_priv)
  QString soquete;        // the socket
  QString pid;            // the server's pid file
  QString log;            // the server's error log
  QString logInstalacao;  // the output of the data folder's initialisation
};
// The layout under the program folder.
CaminhosServidorLocal CaminhosDoServidorLocal();

// The programs of the system's MariaDB server; empty when they are not installed.
QString ProgramaServidorLocal();    // mariadbd
QString ProgramaInstalacaoDados();  // mariadb-install-db

struct OpcoesServidorLocal {
  int porta = 3306;
  bool emRede = false;        // listens on the network (this machine is the shop's server)
  bool superUsuario = false;  // the program runs as the system's root
  qint64 memoria = 0;         // the machine's memory in bytes (0: unknown)
};
// The port of the module's connection settings, the role of kelvor.ini, the user
// the program runs as and the machine's memory.
OpcoesServidorLocal OpcoesDoServidorLocal(const TKvDb* Modulo);
// The InnoDB buffer pool of the server the program starts, in MB: a quarter of
// the machine's memory (the server shares it with the program and the system),
// at least 256 MB and at most 8 GB, in whole 128 MB chunks; 256 MB when the
// memory is unknown. The server's own default (128 MB) holds a few months of a
// shop's sale lines at most, and a pool smaller than the tables a posting
// touches makes every posting read from the disk.
int BufferPoolServidorLocalMb(qint64 Memoria);
// The server line of kelvor.ini (its first line, when that line names where the
// shop's database lives); *existe tells whether the file is there and names it.
// A file that holds only settings ("PORTA=3371", a section) names no server yet.
QString LinhaServidorKelvorIni(bool* existe = nullptr);
// Whether a first line of kelvor.ini names the server: "LOCAL IP", "SERVIDOR IP",
// "REDE IPSERVIDOR=..." or an address; never a blank line, a section, a comment
// or a "NAME=value" setting.
bool NomeiaServidor(const QString& Linha);
// The port of this machine's own server from a "PORTA=<port>" line, on any line
// of the file (0 when none).
int PortaDasLinhas(const QStringList& Linhas);
// Whether a first line of kelvor.ini makes this machine the shop's server.
bool EscutaNaRede(const QString& LinhaServidor);

// The arguments of mariadbd and of mariadb-install-db (the statements of
// ArquivoExtra run at the end of the initialisation).
QStringList ArgumentosServidorLocal(const CaminhosServidorLocal& c, const OpcoesServidorLocal& o);
// A new data folder is laid out, and its server runs through the program's first
// structuring, without waiting for the disk: these arguments follow the others
// of mariadb-install-db and mariadbd while the folder is being laid out (no
// fsync, the redo log written at each commit but not flushed, no doublewrite,
// this machine only). The folder holds nothing of the shop's meanwhile: the mark
// "assentando" is on the disk before anything of it is written, and goes only
// once the folder is sealed (its server ended cleanly, every file of it written
// to the disk; see SelaServidorLocal). A folder found marked whose server no
// longer runs, from another run of the program, is set aside whole and laid out
// again: the machine may have stopped before its writes reached the disk.
QStringList ArgumentosAssentamento();
// Whether the data folder is being laid out (marked, not sealed yet).
bool ServidorLocalEmAssentamento();
QStringList ArgumentosInstalacaoDados(const CaminhosServidorLocal& c, const OpcoesServidorLocal& o,
                                      const QString& ArquivoExtra);
// The statements that end the initialisation: root is left for this machine only,
// with SenhaRoot as its password (none when empty).
QString ComandosIniciaisServidorLocal(const QString& SenhaRoot);
// root's password of this program folder's server (empty: none, or a data folder
// laid out before passwords were made), and the file that keeps it.
QString SenhaRootLocal();
QString ArquivoSenhaRootLocal();
// Writes root's password (replacing the file whole, mode 0600). False with the
// reason in *Erro.
bool GravaSenhaRootLocal(const QString& Senha, QString* Erro);
// Makes the socket's folder when it is not the server's own folder (mode 0700) and
// checks that it is a folder of this user that nobody else may enter.
bool PreparaPastaSoquete(const CaminhosServidorLocal& c, QString* Erro);

enum class EstadoServidorLocal {
  Respondendo,       // the server answers
  ProgramaAusente,   // mariadbd or mariadb-install-db is not installed
  PortaOcupada,      // another program listens on the port
  FalhaInstalacao,   // the data folder could not be initialised
  ServidorEncerrou,  // the server started and ended before answering
  SemResposta,       // the server runs but did not answer in time
};

struct ResultadoServidorLocal {
  EstadoServidorLocal estado = EstadoServidorLocal::SemResposta;
  bool inicializou = false;  // the data folder was initialised by this call
  QString detalhe;           // what went wrong, for the user (Portuguese)
  bool respondendo() const { return estado == EstadoServidorLocal::Respondendo; }
};

// Points a connection at this machine's server as root (with its password) and
// without a database.
void ApontaRootLocal(const TKvDb* Modulo, TZConnection& c);
// Whether this machine's server answers (root at its port).
bool ServidorLocalResponde(const TKvDb* Modulo);
// The pid of this program folder's server while it runs; 0 when it does not.
qint64 PidServidorLocal();
// Whether the data folder holds the server's own database.
bool DadosServidorLocalIniciados();

// Lays out the data folder with mariadb-install-db when it lacks the server's
// own database; anything else in the folder stays. Shows the alert
// "Verificando MySql" meanwhile. SemEsperarDisco lays a new folder out without
// waiting for the disk (see ArgumentosAssentamento), to be sealed later; a
// folder that exists is completed as the shop's server runs.
ResultadoServidorLocal InicializaDadosServidorLocal(const TKvDb* Modulo, bool SemEsperarDisco = false);
// Brings into the program database's folder the table files that lie in the
// program folder (each table as its .frm, .MYD and .MYI): the city and country
// tables are moved when the database has no such table yet and all three files
// are there; the bible and tips tables are copied over whatever is there. Only
// while the server is stopped (a table in use is never overwritten).
void AssentaTabelasPrograma();
// Makes the server answer: when it does not, initialises the data folder if
// needed, starts the server (unless it runs already) and waits up to LimiteMs for
// it. Once it answers, the program's two databases exist and, after a fresh
// initialisation the program folder's table files are brought in and, on the
// shop's server or a single machine, the login of kvsql.ini is granted again.
// A new data folder is laid out, and its server started, without waiting for
// the disk until SelaServidorLocal (ArgumentosAssentamento); a folder another run
// left being laid out is sealed first, or set aside and laid out again.
ResultadoServidorLocal IniciaServidorLocal(TKvDb* Modulo, int LimiteMs = 60000);
// Stops this program folder's server and waits up to LimiteMs for it to end.
// True when no server of the folder runs afterwards. A folder being laid out is
// sealed once its server has ended: every file of it written to the disk, then
// the mark removed.
bool ParaServidorLocal(int LimiteMs = 60000);
// Ends the layout of the data folder (nothing when it is not being laid out):
// the server is stopped, the folder sealed and the server started again as it
// runs for the shop, every commit on the disk; the connections open new links at
// their next statement. The program calls it at the end of its first start's
// upkeep, before the main form takes anything of the shop's.
ResultadoServidorLocal SelaServidorLocal(TKvDb* Modulo);
// Moves the data folder aside (stopping the server first): "data" becomes
// "data-anterior-<yyyymmdd-hhmmss>". The new folder's path; empty when there was
// nothing to move or it could not be moved.
QString GuardaDadosServidorLocal();

// The grants of a login: every right, from any machine and from this one, with
// the password; the login and the password are quoted and escaped.
QStringList ComandosGrant(const QString& Login, const QString& Senha);
// Runs ComandosGrant on this machine's server as root (starting the server when
// it does not answer). False with the server's error in *Erro.
bool ConcedeLogin(TKvDb* Modulo, const QString& Login, const QString& Senha, QString* Erro);

namespace kv::teste {
// Forgets that this process laid out the data folder being laid out, as another
// run of the program finds it.
void esqueceAssentamentoDestaExecucao();
}  // namespace kv::teste
