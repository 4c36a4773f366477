#pragma once
// The session of the accounts screen: who works, for which company, at which
// workstation, on which connections, with which rights and settings. One value
// made when the screen opens (SessaoFinanceiroDoPrograma, or by hand in a test
// or benchmark) and handed down: the data module (finance/CprDB.h) is made over
// it, the list, filter and re-sorting rules read it there. Nothing below the
// screen reads the logged user, the workstation, its connections or the finance
// settings from a global.
#include <QString>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "platform/KvCor.h"

class TZConnection;
struct SorteioNumero;
struct AutorLog;

// The defaults of a new entry, from the first row of configveltrane: each under
// its column's name. The columns ending in "R" serve receivables, in "P"
// payables, the commission ones kinds 5 and 6. The launch words are "NORMAL"
// when the table leaves them empty.
struct PadroesFinanceiro {
  QString CustoPrincipalDefaultR, CustoSecundarioDefaultR, FormaPagamentoDefaultR, ContaClienteDefaultR,
      HistoricoDefaultR, ClienteDefaultR, LancamentoDefaultR = QStringLiteral("NORMAL");
  QString CustoPrincipalDefaultP, CustoSecundarioDefaultP, FormaPagamentoDefaultP, ContaClienteDefaultP,
      HistoricoDefaultP, ClienteDefaultP, LancamentoDefaultP = QStringLiteral("NORMAL");
  QString ComissaoPrincipal, ComissaoSecundario, ComissaoForma, ComissaoConta,
      ComissaoLancamento = QStringLiteral("NORMAL"), HistoricoDefaultC;
};

// Where the entries' scanned documents are kept (the finance FTP settings).
// The password stays in its stored (protected) form until a transfer needs it.
struct FtpFinanceiro {
  QString Endereco, Pasta, Usuario, SenhaGuardada;
};

struct SessaoFinanceiro {
  TLogin Login;      // the logged user
  QString Empresa;   // the workstation's company
  QString Maquina;   // the workstation's number ("" on a single workstation)
  QString Modulo;    // the module's name (the log's author)
  bool Nuvem = false;  // cloud mode: the work tables live on the shared database
  // The shared database and the workstation's work tables (marks,
  // distribution, visible companies; Rede in cloud mode).
  TZConnection* Rede = nullptr;
  TZConnection* Tmp = nullptr;
  QString PastaPrograma;  // the program folder (documents, pictures)

  QStringList Direitos;      // the user's rights, lower case
  QStringList OpcoesLocais;  // the workstation's options that are on, lower case
  // The network options of the posting, deletion and difference rules that are
  // on, lower case (OpcoesRedeFinanceiro names them).
  QStringList OpcoesRede;
  // Network options read when the session was made.
  bool NumeracaoAutomatica = false;    // new entries take a "DC" document number
  bool NumeracaoMultiEmpresa = false;  // counters kept per company
  bool ManterFiltro = false;           // financeiromanterfiltro: a change of family keeps the filter
  bool ProtocoloNfseVisivel = false;   // contavisivelprotocolonfse: the "NFSe" column of kinds 2 and 4

  QString SimboloMoeda = QStringLiteral("R$");
  QString FormatoData = QStringLiteral("dd/mm/yyyy");
  double MultaAtraso = 0;  // fine, percent, charged once
  double JurosMora = 0;    // interest, percent per day
  QString CidadeEmpresa, EnderecoEmpresa1, EnderecoEmpresa2;

  // The companies the user sees and the number the group has: fewer seen means
  // a limited user.
  QStringList EmpresasVisiveis;
  int EmpresasGrupo = 0;

  PadroesFinanceiro Padroes;
  FtpFinanceiro Ftp;
  bool LoteBancoVisivel = false;  // some bank account has a remittance layout
  bool RateioExiste = false;      // table rateio holds a rule

  // The look: the theme's solid colour and its text colour.
  TColor CorSolida = 0x575757;
  TColor CorFonteSolida = clWhite;

  bool TemDireito(const QString& Chave) const { return Direitos.contains(Chave.toLower()); }
  bool ConfigLocalAtiva(const QString& Chave) const { return OpcoesLocais.contains(Chave.toLower()); }
  bool ConfigRedeAtiva(const QString& Chave) const { return OpcoesRede.contains(Chave.toLower()); }
  const QString& Apelido() const { return Login.Apelido; }
  bool EmpresasLimitadas() const { return EmpresasVisiveis.size() != EmpresasGrupo; }
  // A work table of this workstation: prefix + number ("a0" without one).
  QString TabelaMaquina(const QString& Prefixo) const;
};

// The session as the program stands now: the login, the workstation, its
// connections, the rights and options loaded at login, and the finance
// settings read once from the database (configveltrane, configgeral, the
// network options, the accounts with a remittance layout, the apportionment
// rules).
SessaoFinanceiro SessaoFinanceiroDoPrograma(const SessaoPrograma& Programa);
// The network options the session reads for the rules of an entry: the fields
// each kind makes mandatory, the difference, the repeated slip number, the
// weekend due dates and the deletion's question and release.
const QStringList& OpcoesRedeFinanceiro();
// The finance defaults of configveltrane on the connection.
PadroesFinanceiro LePadroesFinanceiro(TZConnection* Rede);
// Who draws a document number in the session (its connection, numbering
// option, workstation and user).
SorteioNumero SorteioFinanceiro(const SessaoFinanceiro& S);
// The author of the log rows the session writes.
AutorLog AutorFinanceiro(const SessaoFinanceiro& S);
