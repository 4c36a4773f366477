#pragma once
// One workstation number, one running program on a shop database.
//
// The program's connection to the shop database (Rede) holds the server's named
// lock "kelvor-maq-<database>-<number>" for the whole run. A second program that
// starts with the same number on the same database finds the lock taken and does
// not open that workstation: two programs on one number would share the work
// tables of one sale in progress. The server frees the lock when the connection
// ends, however the program ends (a crash or a kill included): at once, or, when
// the program was killed inside a transaction, once the server has undone it.
#include <QString>
#include <functional>

class TZConnection;

// The lock's name for a database and a workstation number (at most the 64
// characters the server takes; a longer database name is shortened by a hash).
QString NomeTravaEstacao(const QString& Banco, const QString& Numero);

enum class ResultadoTrava {
  Obtida,      // this program holds the number now
  EmUso,       // another running program holds it
  SemServidor  // the lock could not be asked for (no connection)
};

// Rede, in the routines below, is the program's connection to the shop database
// that holds the lock (none: SemServidor, nothing held).
//
// Takes the lock of Numero on Rede; once it is held, the lock of the number
// Anterior (the one held before, when another) is freed. Asking again for the
// number held changes nothing.
ResultadoTrava TravaEstacao(TZConnection* Rede, const QString& Numero, const QString& Anterior = QString());
// The same on a connection of the caller's (a till's session), held by that
// connection; the reason in *Erro when the lock could not be asked for.
ResultadoTrava TravaEstacaoNaConexao(TZConnection* Conexao, const QString& Numero, QString* Erro = nullptr);
// Frees the lock of Numero that Rede holds (a number taken and then not
// assigned); nothing when Rede does not hold it.
void LiberaTravaEstacao(TZConnection* Rede, const QString& Numero);
// True while another running program (another connection than Rede) holds the
// lock of Numero.
bool EstacaoAbertaEmOutroPrograma(TZConnection* Rede, const QString& Numero);
// After Rede was re-established (the lock went with the old link): takes the
// lock of Numero again, or logs that another program took it.
void RetomaTravaEstacao(TZConnection* Rede, const QString& Numero);

// The workstation number chooser (it sets NumeroMaquina), installed by the
// program's start-up; the check below offers it when the number is taken. The
// number chosen there holds for this run only: the number the program folder is
// known by (and its sale in progress) stays the one another program holds.
void DefineEscolhaMaquina(std::function<bool()> Escolhe);
// Whether the chooser is installed, and runs it (false when none is).
bool EscolhaMaquinaInstalada();
bool EscolheNumeroMaquina();

// The start-up check of the workstation number Numero gives (the program's,
// NumeroMaquina, which the chooser may change; read again after each choice):
// true when Rede holds it. A number still held by the connection of a program that was
// killed (the server undoing what it left half-done) keeps nobody out: the
// start waits for the server to let it go, with a notice, and takes it. When
// another running program holds it the user is told and,
// with the chooser installed, asked whether to choose another number (the check
// then runs again on the number chosen); false when the user leaves. When the
// lock cannot even be asked for, the program goes on (its other work needs no
// workstation number) and each till refuses to open until it can.
bool GaranteEstacaoUnica(TZConnection* Rede, const std::function<QString()>& Numero);
