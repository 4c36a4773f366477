#pragma once
// The script backup and restore without the window: each chosen table written by
// the server's dump tool into "<table>.sql" of the day folder, and read back by
// the command-line client from its script.
//
// The tools are Debian's mariadb-dump and mariadb (package mariadb-client),
// started with an argument vector, never through a shell. The server's address,
// port and login are those of the shared connection; its password reaches the
// tools only through an option file of their own (mode 0600, removed after the
// run), never on a command line nor in the log. Every process is waited for and
// its exit code and errors read: the tables that failed are named.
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

// What a run tells its caller: each table as it starts (index from 0), and the
// running process's id (for the checks that look at it).
struct AcompanhaScript {
  std::function<void(int Indice, const QString& Tabela)> Tabela;
  std::function<void(qint64 Pid, const QString& ArquivoOpcoes)> Processo;
};

// The message of a missing tool, naming its Debian package.
QString MensagemFaltaFerramenta(const QString& Usuario, const QString& Ferramenta);

// Writes Pasta/<table>.sql for each table. A table whose dump fails is named and
// leaves no script behind.
ResultadoScript FazBackupScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                                const AcompanhaScript& Acompanha = {});
// Feeds Pasta/<table>.sql of each table to the client on its standard input,
// one client at a time, each waited for.
ResultadoScript RestauraScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                               const AcompanhaScript& Acompanha = {});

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
// The log tables of Passos dates 31 days apart back from Hoje, each once.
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
