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

class TZConnection;

// The form of a workstation number: two characters, each a letter or a digit
// ("a0", "b3", "12"). Any other text is refused before it can become part of a
// table name.
bool NumeroMaquinaValido(const QString& Numero);

// The number of the workstation the program runs as, as it is at the call (empty
// before it is settled).
QString NumeroDestaEstacao();
// Sets it as it is given (the start-up's default "a0", before the number is read).
void DefineNumeroDestaEstacao(const QString& Numero);

// An SQL condition that admits exactly the companies the logged user may see,
// such as (Empresa='A' or Empresa='B'); empty when none is visible.
extern QString FiltroEmpresasVisiveis;

// Settles NumeroMaquina at start-up, stores it in maq and in the settings row,
// creates the settings tables when they are missing and names this workstation's
// tables.
void DefineNumeroMaquina();
// Names this workstation's settings tables (TabelaConfigMaquina,
// TabelaOpcoesMaquina) and creates them when the settings row table is missing.
void CriaConfiguracaoMaquina();
// Lower-cases NumeroMaquina and creates this workstation's copy of grademovimento
// on the shop database when it is missing.
void NomeiaTabelasMaquina();
// Fills Variaveis->EmpresaGrupo (active companies), Variaveis->EmpresaVisivel
// (those the logged user may see), the temporary table tempempresav + number and
// FiltroEmpresasVisiveis.
void MontaEmpresasVisiveis();
// Returns when the till number is set; otherwise tells the user and ends the
// calling operation silently.
void ExigeNumeroCaixa();
// Returns when the default company is set and found (or no company exists yet);
// otherwise tells the user and ends the calling operation silently.
void ExigeEmpresaPadrao();
// True, after telling the user, when the company table is empty or the default
// company is missing, inactive or not visible to the logged user.
bool EmpresaPadraoInvalida();
// The same of a given company, told to a given user, on given connections (a
// session's), TabelaEmpresas the user's companies on Tmp.
bool EmpresaPadraoInvalida(const QString& Empresa, const QString& Apelido, TZConnection* Rede, TZConnection* Tmp,
                           const QString& TabelaEmpresas);
