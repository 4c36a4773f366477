#pragma once
// The start-up maintenance: keeps the databases in step with the program version.
//
// The main form runs ManutencaoInicial once per start, before the login (and the
// restore runs it again after a restore). When the running version is newer than
// the one recorded for this workstation and for the shop database, or a run is
// forced (PrimeiroParametroPrograma neither empty nor "N"), it runs the
// structuring runs (db/EstruturaTabelas.h), refreshes the option rows
// (db/OpcoesConfiguracao.h), repairs a few data conventions and records the new
// version. A workstation that finds the shop's version row missing stops the
// program.
#include <QString>
#include <QStringList>

class QWidget;
class TKvDb;
class TZConnection;

// The program's first command-line parameter (the program body sets it).
extern QString PrimeiroParametroPrograma;

// The catalogues the maintenance refreshes and fills from, held by its caller
// (the program's settings) and read when each step runs.
struct CatalogosDaManutencao {
  const QStringList& OpcoesRede;      // the network options
  const QStringList& OpcoesEstacao;   // the workstation options
  const QStringList& TiposImpressao;  // the movement documents' print layouts
};

// Runs the maintenance on the connection module given. Versao is the running
// version; TabelaEstacao and ColunaEstacao name where this workstation's version
// is recorded, TabelaRede and ColunaRede where the shop's is. Its notices address
// the user the module's shared connection works for. False only when a
// workstation finds the shop's version row missing (the program then ends).
bool ManutencaoInicial(TKvDb& Conexoes, const CatalogosDaManutencao& Catalogos, const QString& Versao,
                       const QString& TabelaEstacao, const QString& ColunaEstacao, const QString& TabelaRede,
                       const QString& ColunaRede, int Numero = 400);
// The columns this program records its version in (ColunaEstacao and ColunaRede
// of the maintenance), named once by the start-up.
void DefineColunasDaVersao(const QString& Estacao, const QString& Rede);
const QString& ColunaVersaoEstacao();
const QString& ColunaVersaoRede();

// A version text as text + "-" + three digits: "4.95.0.301" gives
// "4.95.0.301-000", "2.1-7" gives "2.1-007"; empty stays empty. The digits after
// the "-" that are not a number count as 0.
QString NormalizaVersao(const QString& Versao);
// The digits of the normalised version as a number (0 when none).
qint64 NumeroVersao(const QString& Versao);

// The movement documents screen while it is open (the screen sets and clears it).
extern QWidget* EstoqueSaidaAberta;
// Brings the movement documents screen to the front after a report preview and
// forgets it. This library has no windows of its own: the previews' return
// (preimp::VoltaTelaAposPrevia, reports/gui) brings that screen back maximised
// or, with none open, the assistant's window in its normal state, then calls this.
void FechaTelaAtiva();

// The repairs of the maintenance, on the shop database Rede or the connection
// module given.
// Empty company of the movement tables becomes ''.
void AjustaEmpresaMovimentos(TZConnection* Rede);
// Customers (and suppliers) sharing an identifier get new ones; documents take
// the identifier of their customer or supplier by name.
void AjustaIdCliente(TZConnection* Rede);
// Old document numbers (prefix, five digits, "/") get eight digits and the year,
// on the module's workstation database.
void ConverteNumeracao(TKvDb& Conexoes);
// Enables every print layout of Tipos when none is enabled yet
// (configgeral.TipoImpressao), answering the layouts it enabled (none when a set
// was already chosen).
QStringList CarregaTiposImpressao(TZConnection* Rede, const QStringList& Tipos);
// Runs the table routine of each table that lacks a column added by a recent
// version (the workstation's settings tables with the workstation option
// catalogue OpcoesEstacao).
void ConfereColunasNovas(TKvDb& Conexoes, const QStringList& OpcoesEstacao);
