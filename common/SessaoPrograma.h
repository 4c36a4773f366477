#pragma once
// The program's session: who is logged in, for which company, at which
// workstation, as which system and module, on which connections, with which rights,
// which of the workstation's and the network's options on, which companies the user
// sees, and the look. The login makes it: it logs the user
// in (DefineLoginAtual), gives his rights (DefineDireitosDoLogado) and the
// workstation's company (DefineEmpresaLogada); the start-up names the system and
// the module and opens the connections. SessaoDoPrograma is the one way a screen
// reads it: a screen takes it when it opens (or is handed one by its opener or a
// test) and passes it, or the connection it needs, as the first argument of the
// routines of its road, which read nothing else of the program. It is given as
// those owners hold it at the call, so a company chosen afterwards (the till's
// Alt+E, the counter's choice) is in the session the next screen takes.
#include <QString>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "app/core/SessaoCaixa.h"

class TZConnection;

struct SessaoPrograma {
  TLogin Login;          // the logged user
  QString Empresa;       // the workstation's company
  QString Maquina;       // the workstation's number ("" on a single workstation)
  QString TabelaConfig;  // the workstation's settings table (configgrl + number)
  QString Sistema;       // the system the program runs as ("Frente de Caixa", "Pet" ...)
  QString Modulo;        // the running module's name in upper case
  // The shared database, this workstation's own database and its work database,
  // as the connection module holds them (a routine that falls back to the shared
  // one when the workstation has none says so: EscolheConexao).
  TZConnection* Rede = nullptr;
  TZConnection* Local = nullptr;
  TZConnection* Tmp = nullptr;
  QStringList Direitos;      // the user's rights, lower case
  QStringList OpcoesLocais;  // the workstation's options that are on, lower case
  QStringList OpcoesRede;    // the network options the program found on at its start
  QStringList CampoConversao;    // the fields a conversion copies, "[LABEL] (column)"
  QStringList EmpresasVisiveis;  // the companies the user may see
  QStringList EmpresasGrupo;     // the group's active companies
  // The look: the theme's solid colour and its font colour, the gradient's font
  // colour and picture, the company's and the system's logos (the module key is
  // not the program session's: the till's maker adds it).
  AparenciaCaixa Aparencia;

  const QString& Apelido() const { return Login.Apelido; }
  bool TemDireito(const QString& Chave) const { return Direitos.contains(Chave.toLower()); }
  bool OpcaoLocalAtiva(const QString& Chave) const { return OpcoesLocais.contains(Chave.toLower()); }
  // A work table of this workstation: the prefix in lower case and the number
  // ("a0" without one), as the schema names them (NomeTabelaMaquina).
  QString TabelaMaquina(const QString& Prefixo) const {
    const QString numero = Maquina.trimmed().toLower();
    return Prefixo.toLower() + (numero.isEmpty() ? QStringLiteral("a0") : numero);
  }
};

// The program's session, for a screen that opens (see above).
SessaoPrograma SessaoDoPrograma();

// The workstation's and the companies' checks and lists on the program's values as
// they are at the call (db/UntFuncoesGenericas_Maquina.h): the connection module,
// the logged user and company and the workstation's number. The companies made are
// kept in the program (Variaveis' lists and FiltroEmpresasVisiveis), where the
// next session takes them.
void ExigeNumeroCaixaDoPrograma();
void ExigeEmpresaPadraoDoPrograma();
void MontaEmpresasVisiveisDoPrograma();
