#pragma once
// Program-wide values of the global-state unit. They live for the whole run; the
// start-up, the database activation, the login and the settings loaders write them,
// every subsystem reads them.
#include <QString>
#include <QStringList>

#include "platform/KvArquivos.h"
#include "platform/KvDateTime.h"

// Program folder: on Linux the drive (UnidadePrograma) is empty and the folder
// (PastaPrograma) is the whole absolute path; both are declared with the path
// helpers in platform/KvArquivos.h. Files of the program folder are reached
// through CaminhoPrograma("\\dir\\file").
extern QString PastaMysql;  // drive of the local MySQL installation (empty here)

// Sets the program folder from a path (the working folder at start-up):
// UnidadePrograma empty, PastaPrograma the absolute path without a trailing
// separator, PastaMysql = UnidadePrograma.
void DefinePastaPrograma(const QString& pasta);

// The program database's name, derived from the program folder: its last
// segment in lower case, accents removed, blanks, hyphens and dots turned into
// "_", any other character outside [a-z0-9_] dropped, at most 20 characters
// ("/srv/Loja São-Bento" gives "loja_sao_bento"; "kelvor" when nothing is left).
// The temporary database is this name followed by "tmp".
QString NomeBancoPrograma();

// Logins of this computer's own server and of the shared database.
extern QString UsuarioLocal;
extern QString SenhaLocal;
extern QString UsuarioRede;
extern QString SenhaRede;
extern QString IpDoServidor;
extern QString IpDesteMicro;
extern QString NomeComputador;
extern QString FuncaoRede;    // "UNICO", "SERVIDOR" or "ESTACAO"
extern QString ChaveHalvani;  // cloud key; empty outside cloud mode
extern QString MotorTabelas;  // storage engine named when a table is created
extern QString TituloAbertura;
extern bool TesteInternetLigado;

// The server's clock, taken as the program's current date and time.
extern TDateTime DataServidor;
extern TDateTime DataHoraServidor;
extern QString DataServidorTexto;      // dd/mm/yyyy
extern QString DataHoraServidorTexto;  // dd/mm/yyyy hh:mm:ss
extern QString HoraServidorTexto;      // hh:mm
extern QString TabelaLogAtual;         // lg + mm + yyyy

// The logged user and the workstation.
extern QString ApelidoLogado;
extern QString IdVendedorLogado;
extern QString TipoLogin;
extern QString TipoUsuarioLogado;
extern QString EmpresaLogada;
extern QString VersaoPrograma;
extern QString IdentificacaoMicro;
extern QString NumeroMaquina;
// This workstation's settings tables: "configgrl" and "cfgrlblob" followed by
// NumeroMaquina (set by the machine-number routines).
extern QString TabelaConfigMaquina;
extern QString TabelaOpcoesMaquina;
extern bool NumeracaoMultiEmpresa;
extern QString ChaveModulo;

// Currency words of the amount in words ("REAL"/"REAIS" for Brazil), set when the
// global settings load; empty before.
extern QString MoedaSingular;
extern QString MoedaPlural;
// The global-state object. Its list and memo "controls" are plain typed members
// here; the routines of the system read and write them through the single
// instance Variaveis.
class TVariaveis {
public:
  TVariaveis();

  // Texts.
  QString NomeModulo;  // running module's name in upper case ("KELVOR CAIXA")
  QString SistemaAtivo = QStringLiteral("Frente de Caixa");
  QString NomeVariavelVersaoConfig;
  QString NomeVariavelVersaoRede;
  QString EmpresaCnpj, EmpresaInscricaoEstadual, EmpresaRazaoSocial, EmpresaFantasia, EmpresaEndereco, EmpresaNumero,
      EmpresaBairro, EmpresaCep, EmpresaTelefone;

  // Memos: one text a line.
  QStringList MemoApoio;        // shared scratch text (the change report of a record ...)
  QStringList MemoX;            // statements of the SQL script run next
  QStringList ConfigBase;       // catalogue of the network options (app/FrmVariaveis_Catalogos.h)
  QStringList ConfigBaseLocal;  // catalogue of the workstation options
  QStringList SenhaBase;        // catalogue of the rights

  // Lists.
  QStringList ListaDireitos;     // the logged user's right keys, lower case
  QStringList ListaConfigLocal;  // keys of this workstation's options that are on, lower case
  QStringList CamposAntesNome;   // column names of a table being compared by the table creator
  QStringList CamposAntesQtde;   // their sizes
  QStringList TotalImpressao;    // print layouts of the movement documents (app/FrmVariaveis_Catalogos.h)
  QStringList GravaImpressao;    // the layouts enabled
  QStringList ArqBkp;            // tables of the backup
  QStringList CbMarca;           // program-wide marks
  QStringList CampoConversao;
  QStringList EmpresaGrupo;    // the group's active companies
  QStringList EmpresaVisivel;  // the companies the logged user may see

  // The internet probe's target: a public web site on port 80.
  struct TcpCliente {
    QString RemoteHost = QStringLiteral("www.google.com");
    int RemotePort = 80;
    int TempoLimiteMs = 5000;
  } TcpClient1;
};

// The single instance (never null).
extern TVariaveis* Variaveis;
