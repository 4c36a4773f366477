#pragma once
// The workstation (till) number, the names of this workstation's tables and the
// companies of the group the logged user works with.
//
// The workstation number is a short lower-case text ("a0" when nothing else is
// known) kept in table maq of the workstation's own database and in column
// numerocaixa of its settings row; the settings row wins. Tables that one
// workstation uses alone are named by a prefix followed by it
// (NomeTabelaMaquina, db/CriadorTabelas.h).
#include <QString>
#include <QStringList>
#include <functional>

class TKvDb;
struct TLogin;
class TZConnection;

// The form of a workstation number: two characters, each a letter or a digit
// ("a0", "b3", "12"). Any other text is refused before it can become part of a
// table name.
bool NumeroMaquinaValido(const QString& Numero);

// The program's workstation number as the routines below meet it: read when each
// step reads it and set as soon as one is chosen (the settings module, the number
// chooser and the names of this workstation's tables read the program's number,
// so each choice is set at once). A number the user picks in the program's
// chooser (it sets the program's number) is taken from Le. The program's is its
// owner's (NumeroDestaEstacao, DefineNumeroDestaEstacao: NumeroEstacaoDoPrograma).
struct NumeroEstacao {
  std::function<QString()> Le;
  std::function<void(const QString&)> Define;
};
NumeroEstacao NumeroEstacaoDoPrograma();

// The companies a user works with: the group's active companies, those he may
// see and an SQL condition that admits exactly those, such as
// (Empresa='A' or Empresa='B'); empty when none is visible.
struct EmpresasDoUsuario {
  QStringList Grupo;
  QStringList Visiveis;
  QString Filtro;
};

// The condition of the companies the logged user may see, as the program keeps it
// (the login makes it: MontaEmpresasVisiveisDoPrograma).
extern QString FiltroEmpresasVisiveis;

// Settles the workstation's number at start-up on the connection module given,
// stores it in maq and in the settings row, creates the settings tables when they
// are missing (their options from OpcoesEstacao, the workstation option
// catalogue) and names this workstation's tables. The number's file of cloud mode
// not written is told to the user the module's shared connection works for.
void DefineNumeroMaquina(TKvDb& Conexoes, const NumeroEstacao& Numero, const QStringList& OpcoesEstacao);
// Names this workstation's settings tables (TabelaConfigMaquina,
// TabelaOpcoesMaquina) and creates them, for the number as it is then and from the
// catalogue OpcoesEstacao, when the settings row table is missing.
void CriaConfiguracaoMaquina(TKvDb& Conexoes, const NumeroEstacao& Numero, const QStringList& OpcoesEstacao);
// Lower-cases the number and creates this workstation's copy of grademovimento
// on the module's shop database when it is missing.
void NomeiaTabelasMaquina(TKvDb& Conexoes, const NumeroEstacao& Numero);
// The companies Login works with, read on the module's shared database, written
// into the temporary table TabelaEmpresas (tempempresav + number) as well.
EmpresasDoUsuario MontaEmpresasVisiveis(TKvDb& Conexoes, const TLogin& Login, const QString& TabelaEmpresas);
// Returns when the till number Numero is set; otherwise tells Apelido and ends the
// calling operation silently.
void ExigeNumeroCaixa(const QString& Numero, const QString& Apelido);
// Returns when the default company Empresa is set and found on the module's shared
// database (or no company exists yet); otherwise tells Apelido and ends the
// calling operation silently.
void ExigeEmpresaPadrao(TKvDb& Conexoes, const QString& Empresa, const QString& Apelido);
// True, after telling Apelido, when the company table of Rede is empty or the
// default company Empresa is missing, inactive or not among TabelaEmpresas, the
// user's companies on Tmp.
bool EmpresaPadraoInvalida(const QString& Empresa, const QString& Apelido, TZConnection* Rede, TZConnection* Tmp,
                           const QString& TabelaEmpresas);
