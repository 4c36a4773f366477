#pragma once
// The SQL access layer: the one road by which the program reads from and writes
// to its databases.
//
// - AbreConsulta opens a select on a caller's query and a named connection of the
//   connection module (db/KvConnect.h) and repairs what it can on the way: it
//   reconnects a lost connection, repairs a crashed table, creates a missing
//   monthly log table and retries while the server is unstable, asking the user
//   at intervals whether to go on. What it cannot repair it reports and then ends
//   the program.
// - The execute routines run statements that change data or structure; they differ
//   in connection, retry and how a failure is reported (log row, message, error).
// - Lookups and builders compose simple statements from table, field and key names.
// - The server's clock is the program's clock.
//
// Literals are written into the statement text with EntreAspas, NumeroSql, DataSql
// (common/UntFuncoesGenericas.h); pictures go in as hex literals. Values of secret
// columns (passwords, CSC, tokens) never reach the log or a message
// (db/KvSigilo.h).
//
// Cloud mode (ChaveHalvani not empty): every request meant for Local or Tmp goes
// to Rede, and missing tables are not created here.
#include <QString>
#include <array>
#include <functional>

#include "db/AlteracaoRegistro.h"
#include "platform/KvBancoCampo.h"

class QDateTime;
class QTimeZone;
class TZConnection;
class TZQuery;
class TDataSet;
class TField;

// ---------------------------------------------------------------------------
// Opening and the shared pieces
// ---------------------------------------------------------------------------

// Rede in cloud mode, else the workstation connection (Local or Tmp).
TZConnection* EscolheConexao(TZConnection* Local, TZConnection* Rede);

// Opens Sql on Consulta bound to Conexao (required). Recupera (most callers set it)
// runs the recovery loop after a failure that may pass. True when the statement
// is open at the end; the query keeps its other settings and ends with cached
// updates off. The fourth argument has no effect.
bool AbreConsulta(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql, bool Mostra = false,
                  bool Recupera = true);

// Makes sure Conexao is connected, asking "Devo continuar tentando ?" after each
// failed connect; "NAO" ends the program. The label only names the call site.
// Failures of the driver's reconnect and of the first connect reach the caller.
bool ReconectaBanco(TZConnection* Conexao, const QString& Rotulo = QString());

// The table a statement works on, lower case, accents and special characters
// removed: the word after the first "from ", else "into ", else "update ".
// "select a from CLIENTE c where x=1" gives "cliente"; "show variables" gives "".
QString NomeTabelaSql(const QString& Sql);

// First column of the first row of Sql (lower-cased whole) on Conexao (Rede when
// null); empty text on failure, nothing shown.
QString PegaValorSql(const QString& Sql, TZConnection* Conexao = nullptr);
// The same as a number: a number column's value, a text column's text read in
// the program's form; 0 when there is none, it is null or the select failed.
double PegaNumeroSql(const QString& Sql, TZConnection* Conexao = nullptr);
// The same for a counting select on Conexao (required); "0" on failure after the
// notice "(ContaSql) " + error.
QString ContaSql(const QString& Sql, TZConnection* Conexao);

// The internet probe's target: a host, its port and how long a connect may take.
struct AlvoSondaInternet {
  QString Host = QStringLiteral("www.google.com");
  int Porta = 80;
  int TempoLimiteMs = 5000;
};
// The target the probes go to: the default above until another is given.
void DefineAlvoSondaInternet(const AlvoSondaInternet& Alvo);
AlvoSondaInternet AlvoDaSondaInternet();

// True when a TCP connection to the probe's target (AlvoDaSondaInternet) opens,
// or at once when Forca is false and the setting TesteInternetLigado is off.
// After a failure asks the user Apelido whether to keep trying ("SIM" by itself
// after 5 seconds).
bool TentaConexaoInternet(const QString& Apelido, bool Forca = false);

// ---------------------------------------------------------------------------
// Statement execution
//
// A statement holding "drop table" but not "exists" runs as
// "drop table if exists " + the rest (whole, however long).
// ---------------------------------------------------------------------------

// Runs Sql on Conexao (Rede when null); a failure is tried once more on a fresh
// query. True when it ran, or failed only because a table does not exist (logged
// "Executa update"). Other failures are logged ("Executa Sql Rede" / "Executa Sql
// Tmp" / "Executa Sql Temporary") and, with MostraErro, shown for 10 seconds.
// Rastro logs the statement ("Executa Sql rastro"). With a dataset it is refreshed
// afterwards and positioned where CampoChave equals ValorChave.
bool ExecutaSql(const QString& Sql, TZConnection* Conexao = nullptr, bool MostraErro = true, bool Flag = false,
                bool Rastro = false, TDataSet* Consulta = nullptr, const QString& CampoChave = QString(),
                const QString& ValorChave = QString());
// Once on Tmp (Rede in cloud mode); a failure logged "Executa Sql Tmp Local " with
// GravaFalha and shown with MostraErro.
bool ExecutaSqlTmp(const QString& Sql, bool MostraErro = true, bool GravaFalha = true);
// The same on the Tmp (Rede in cloud mode) of the connection module given.
class TKvDb;
bool ExecutaSqlTmp(TKvDb& Conexoes, const QString& Sql, bool MostraErro = true, bool GravaFalha = true);
// Once on Local (Rede in cloud mode); a failure reaches the caller as
// EDatabaseError. The flags have no effect.
bool ExecutaSqlLocal(const QString& Sql, bool Flag1 = false, bool Flag2 = false);
// Once on Conexao (Rede when null or in cloud mode), without the drop rewrite;
// a failure logged with GravaFalha ("Sql sem repl Rede" ...) and shown with
// MostraErro.
bool ExecutaSqlSemReplicacao(const QString& Sql, TZConnection* Conexao = nullptr, bool MostraErro = true,
                             bool GravaFalha = true);
// Once on ArqCaptura; false when it failed and holds no "drop" (logged
// "Executa Sql Captura"); a failing "drop" is ignored.
bool ExecutaSqlCaptura(const QString& Sql);
// LAST_INSERT_ID() of Conexao's link as text; empty text after the notice
// "(UltimoRecnoMySql) " + error. Call it on the insert's connection before any
// other insert there.
QString UltimoRecnoMySql(TZConnection* Conexao);

// ---------------------------------------------------------------------------
// Lookups and statement builders
//
// Connection names (lower case): "rede", "tmp", "local", "captura", "google",
// "temporary" (the connection passed along); which ones each routine knows is
// said at the routine.
// ---------------------------------------------------------------------------

// Values of the last LocalizaCampo / LocalizaCampoExtra: entries 1 to 11 hold the
// selected fields in the order named, 12 to 15 are only cleared (entry 0 unused).
extern std::array<QString, 16> ResultadoLocaliza;
extern std::array<QString, 16> ResultadoLocalizaExtra;

// The trimmed value of the first of Campos (comma-separated) in the first row of
// Tabela where CampoChave equals ValorChave ("like" when it holds "%"; two keys
// as "a;b" with values "x;y", an empty one of them matching empty or null), with
// Condicao added. Empty text when nothing was found. Fills ResultadoLocaliza
// (LocalizaCampoExtra: ResultadoLocalizaExtra).
QString LocalizaCampo(const QString& Tabela, TZConnection* Conexao, const QString& CampoChave,
                      const QString& ValorChave, const QString& Campos, const QString& Condicao = QString(),
                      bool Flag = false);
QString LocalizaCampoExtra(const QString& Tabela, TZConnection* Conexao, const QString& CampoChave,
                           const QString& ValorChave, const QString& Campos, const QString& Condicao = QString(),
                           bool Flag = false);
// The up to three keys of AbreTabelaSql's "a;b|c" (or values "x;y|z"), the
// second and third trimmed; empty where there is none.
QStringList SeparaChavesTabelaSql(const QString& Texto);
// Opens on Consulta the rows of Tabela matching up to three keys ("a;b|c" with
// values "x;y|z"), Condicao and Ordem ("order by" added when missing). True when
// rows came.
bool AbreTabelaSql(TZQuery* Consulta, TZConnection* Conexao, const QString& Tabela, const QString& CamposChave,
                   const QString& ValoresChave, const QString& Campos = QString(), const QString& Condicao = QString(),
                   const QString& Ordem = QString(), bool Flag = false);
// Inserts the current record of Consulta into Tabela (empty: the query's name in
// lower case) on Conexao (null: the query's); recno and calculated fields are
// left out, pictures go in as hex literals. The new key as text, "0" when nothing
// was inserted.
QString MontaInsertSql(TZQuery* Consulta, const QString& Tabela = QString(), TZConnection* Conexao = nullptr);
// Compares the current record of Consulta with the stored row Recno of Tabela
// (on the query's connection), updates only the columns the record changed since
// it was read and that differ from the stored row (a column another workstation
// wrote meanwhile and the record did not touch stays as stored) and, once they
// are written, logs the changes ("Alteração Arquivo"; secret columns and pictures
// as "Campo [x] alterado"). Says what came of it: a refused update or a row that
// is gone writes nothing and logs nothing. Inside a posting on that connection
// such a failure is raised as EDatabaseError, so the posting is undone whole.
// Apelido is the user who saves: the log row and the notice of the columns
// another workstation changed meanwhile name him.
[[nodiscard]] AlteracaoRegistro RegistraAlteracao(const QString& Apelido, TZQuery* Consulta, const QString& Tabela,
                                                  const QString& Recno, TZConnection* Conexao = nullptr);
// " col1 , col2 ..." of Tabela on "rede", "tmp" or "local"; RECNO only with
// IncluiRecno, or as "null" with RecnoNulo.
QString ListaCamposTabela(const QString& Tabela, const QString& Conexao, bool IncluiRecno, bool RecnoNulo);
// Prefixo + name of each field of Consulta joined by ","; RECNO only with IncluiRecno.
QString ListaCamposQuery(TDataSet* Consulta, bool IncluiRecno, const QString& Prefixo = QString());
// The columns of Origem (RECNO left out) that Destino also has: " a , b , c ".
QString CamposComuns(const QString& Destino, const QString& Origem, const QString& ConexaoDestino,
                     const QString& ConexaoOrigem);
// The highest Campo of Tabela (0 when none); without a table the record number of
// the last record of Consulta.
qint64 UltimoCodigo(TZQuery* Consulta, const QString& Tabela, const QString& Campo, TZConnection* Conexao = nullptr);
// The highest Campo (default "recno") of Tabela with Condicao (written with its
// own "where"); 0 when the table is empty. Names: "tmp", "local", "google" (cloud).
qint64 UltimoRecno(const QString& Tabela, const QString& Conexao, const QString& Campo = QString(),
                   const QString& Condicao = QString());
// sum(Campo) of Tabela with Condicao ("where" added when missing); 0 when empty.
// Names: "temporary" (Temporaria), "tmp", "local"; any other Rede.
double SomaCampo(const QString& Tabela, const QString& Campo, const QString& Condicao, const QString& Conexao,
                 TZConnection* Temporaria = nullptr);
// True when Tabela can be read and has no row (on Conexao, Rede when null or in
// cloud mode). The three middle arguments have no effect.
bool TabelaComRegistro(const QString& Tabela, const QString& Campo = QString(), const QString& Livre1 = QString(),
                       const QString& Livre2 = QString(), int Livre3 = 0, TZConnection* Conexao = nullptr);
// True when "select Campo from Tabela limit 0,1" opens and returns no row.
// Names: "rede", "tmp", "captura"; any other Local.
bool ExisteTabela(const QString& Tabela, const QString& Conexao, const QString& Campo = QString());
// Empties Tabela on "tmp" (Tmp) or any other name (Local); a missing table makes
// the structuring of that database run instead. The first form works on the
// program's module, the second on the module given.
void LimpaTabela(const QString& Tabela, const QString& Conexao);
void LimpaTabela(TKvDb& Conexoes, const QString& Tabela, const QString& Conexao);
// True when "select Campo from Tabela limit 0,1" opens on Conexao.
bool VerificaTabela(TZConnection* Conexao, const QString& Tabela, const QString& Campo);
// False only when Sql fails because a table or file does not exist.
bool ExisteArquivoMySql(TZConnection* Conexao, const QString& Sql);
// True when Consulta has a field named Campo (any case).
bool ExisteCampoConsulta(TDataSet* Consulta, const QString& Campo);
// Modo "S" or "": editable field (Origin cleared); "N": read-only mark "R" in
// Origin. Both set the text-entry handler; any other mode changes nothing.
void DefineCampoSetText(TField* Campo, const QString& Modo, TFieldSetTextEvent Evento);

// ---------------------------------------------------------------------------
// Server clock and connection information
// ---------------------------------------------------------------------------

// This computer's host name (NomeComputador) and first network address
// (IpDesteMicro: the first IPv4 address of a network interface other than
// loopback, else the address the host name resolves to, else 127.0.0.1).
void PegaNomeMaquina();
// "datahora", "hora", "data" (select localtimestamp), "versao" (select version())
// or "contagem" ("select count(recno) " + Texto) on Conexao: the first field as
// text, empty on failure.
QString PegaInformacaoBanco(TZConnection* Conexao, const QString& Chave, const QString& Texto = QString());
// Sets the program's number and date formats (",", ".", "/", "dd/MM/yyyy") and
// asks the server's clock (Conexao, Rede when null): its date as dd/mm/yyyy,
// empty when there was no answer or a day before 1900. Nothing keeps the
// answer: a record or a text reads the clock itself (AgoraServidor).
QString AtualizaDataHoraServidor(TZConnection* Conexao = nullptr);

// The server's clock at one moment, in the forms the program writes it.
struct MomentoServidor {
  TDateTime Data = 0;      // the day, at midnight
  TDateTime DataHora = 0;  // the day and the time
  QString DataTexto;       // dd/mm/yyyy
  QString DataHoraTexto;   // dd/mm/yyyy hh:mm:ss
  QString HoraTexto;       // hh:mm
  bool DoServidor = false; // false: the server did not answer, this computer's clock
};
// Reads the server's clock now (Conexao, Rede when null), in the zone the connection's
// session works in: the shop's (db/FusoDaLoja.h), whatever zone the server runs in. A
// record, a slip or a report takes its date and time from this call at the moment it
// is written, never from a text kept since an earlier event. When the server does not
// answer (or answers a day before 1900), this computer's clock in that zone.
MomentoServidor AgoraServidor(TZConnection* Conexao = nullptr);
// The moment of a server's clock the caller read itself (localtimestamp, as
// dd/mm/yyyy hh:mm:ss), as AgoraServidor gives it.
MomentoServidor MomentoDoServidor(const QString& DataHora);
// The server's clock as an instant (in UTC, whatever zone the server and this computer
// run in); this computer's clock when the server does not answer.
QDateTime InstanteServidor(TZConnection* Conexao = nullptr);
// The server's instant now expressed in a zone: a fiscal date-time is the issuer's local
// time (its state's zone), not the server's nor this computer's.
MomentoServidor AgoraServidor(TZConnection* Conexao, const QTimeZone& Fuso);
// This computer's clock in the zone the connection's session works in (Conexao, Rede
// when null): the shop's local time, for a clock on a screen that ticks without
// asking the server. This computer's zone when the connection has none.
QDateTime RelogioDaLoja(TZConnection* Conexao = nullptr);
// Points Conexao at the shared database: host, port, database, user, password,
// protocol, time zone and operator (the user it works for) of Rede.
void CopiaConexaoRede(TZConnection* Conexao);
// The same, from the connection De.
void CopiaConexao(const TZConnection& De, TZConnection* Conexao);

// ---------------------------------------------------------------------------
// For tests only.
// ---------------------------------------------------------------------------
namespace kv::teste {
// Makes the opens of AbreConsulta fail: the function sees each statement before
// it is opened; a non-empty text it returns is taken as the driver's error for
// that open (a server cannot be made to report every fault on demand). An empty
// function switches it off.
using InjecaoErroConsulta = std::function<QString(const QString& Sql)>;
void defineInjecaoErroConsulta(InjecaoErroConsulta f);
// The pause between the attempts of AbreConsulta's recovery loop, in
// milliseconds (1000 unless changed).
void definePausaRecuperacao(int ms);
}  // namespace kv::teste
