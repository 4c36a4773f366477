#pragma once
// Program-wide values of the global-state unit. They live for the whole run; the
// start-up, the database activation, the login and the settings loaders write them,
// every subsystem reads them.
#include <QString>
#include <QStringList>

#include "platform/KvDateTime.h"

// Program folder: on Linux the drive is empty and the folder is the whole path.
extern QString UnidadePrograma;
extern QString PastaPrograma;
extern QString PastaMysql;

// Logins of this computer's own server and of the shared database.
extern QString UsuarioLocal;
extern QString SenhaLocal;
extern QString UsuarioRede;
extern QString SenhaRede;
extern QString IpDoServidor;
extern QString IpDesteMicro;
extern QString NomeComputador;
extern QString FuncaoRede;     // "UNICO", "SERVIDOR" or "ESTACAO"
extern QString ChaveHalvani;   // cloud key; empty outside cloud mode
extern QString MotorTabelas;   // storage engine named when a table is created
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
extern bool NumeracaoMultiEmpresa;
extern QString ChaveModulo;

// Currency words of the amount in words ("REAL"/"REAIS" for Brazil), set when the
// global settings load; empty before.
extern QString MoedaSingular;
extern QString MoedaPlural;
