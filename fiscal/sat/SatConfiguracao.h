#pragma once
// The workstation's SAT configuration (KelvorSatConfig.ini in the program folder):
// one file for every company of the workstation, five keys in a section named after
// the company, the rest in fixed sections. Read into one value, written back from
// it, and applied to the SAT component before each use of the device.
//
// The activation code and the network pass phrases (Rede codigo, senha and
// proxy_senha) are written protected by the shop's secret store; values written in
// clear by older versions are still read.
#include <QString>

#include "common/core/NumeroDigitado.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/sat/KvSATClass.h"

class TKvSAT;
class TZConnection;

// What identifies the software house that supplies the system to the SAT: its CNPJ
// and its 344-character association signature, kept in the [SwH] section of the
// workstation's SAT file. The deployment writes them; empty until then, as is the
// activation code of a workstation that has none. The same section names the
// system and the site printed at the foot of the extract (keys Sistema and Site;
// the system "Kelvor Caixa" and no site until the deployment says otherwise).
struct TImplantacaoSat {
  QString CnpjSoftwareHouse;
  QString AssinaturaSoftwareHouse;
  QString Sistema = QStringLiteral("Kelvor Caixa");
  QString Site;
};
TImplantacaoSat LeImplantacaoSat();

// The company's row as the SAT window shows it (digits of CNPJ, IE and IM), read
// on the connection given (the till's session's); the second form reads it on
// the program's shared database.
struct EmitenteSat {
  bool Achado = false;
  QString Cnpj, Ie, Im, Uf, Fantasia, RazaoSocial, Cidade;
};
EmitenteSat LeEmitenteSat(TZConnection* Rede, const QString& Empresa);
EmitenteSat LeEmitenteSat(const QString& Empresa);

struct ConfiguracaoSat {
  // SAT
  int Modelo = 0;  // TKvSATModelo
  QString ArqLog = QStringLiteral("KvSAT.log");
  QString NomeDLL;  // the device library; the component's default when empty
  QString CodigoAtivacao;
  QString CodigoUF = QStringLiteral("35");
  int NumeroCaixa = 1;
  int PaginaDeCodigo = 0;
  QString VersaoDadosEnt = QStringLiteral("0.07");
  bool FormatarXML = true, SalvarCFe = true, SalvarCFeCanc = true, SalvarEnvio = true;
  bool SepararPorCNPJ = true, SepararPorMES = true;
  bool UTF8 = false;  // the window's box, never stored
  // the company's section
  int Ambiente = 1;  // TdfeTipoAmbiente: taHomologacao
  int RegTributario = 0, RegTribISSQN = 0, IndRatISSQN = 0;
  QString SerieNota = QStringLiteral("1");
  // Emit (written only)
  QString EmitCnpj, EmitIe, EmitIm, EmitUf;
  // SwH
  QString SwHCnpj, SwHAssinatura;
  // PosPrinter
  int PosModelo = 1;  // Epson ESC/POS
  QString PosPorta;
  int PosPaginaCodigo = 6;  // Windows-1252
  QString PosParamsString;
  int PosColunas = 48, PosEspacoLinhas = 0, PosLinhasEntreCupons = 0;
  // EscPos
  bool ImprimirItemUmaLinha = false, CodigoEanImpresso = false, CortarPapel = true;
  // Fortes (pages)
  bool UsarFortes = true;
  int Largura = 280, MargemTopo = 2, MargemFundo = 4, MargemEsquerda = 2, MargemDireita = 2;
  bool Preview = true;
  QString Impressora;
  // Rede
  int RedeTipoInter = 0, RedeTipoLan = 0, RedeSeg = 0, RedeProxy = 0, RedeProxyPorta = 0;
  QString RedeSSID, RedeCodigo, RedeIP, RedeMask, RedeGW, RedeDNS1, RedeDNS2, RedeUsuario, RedeSenha, RedeProxyIP,
      RedeProxyUser, RedeProxySenha;

  // The layout version as a number (as LeVersaoDadosEnt reads it); EKvSATErro
  // naming the field when it is none.
  double VersaoDadosEntNumero() const;
  // "Homologação" or "Produção", by Ambiente.
  QString TextoAmbiente() const;
};

// The layout version of the sale data as the settings file writes it ("0.07") or
// as "Versão" is typed ("0,07"), read by the shop's number reader: up to two
// places, below 10; letters, exponents, infinity or nothing are refused, Motivo
// saying why.
NumeroDigitado LeVersaoDadosEnt(const QString& Texto);
// Apelido + ", o campo [Versão] " + why + " !!!" when Texto is no version; empty
// when it is one.
QString RecusaVersaoDadosEnt(const QString& Apelido, const QString& Texto);

// The file of this workstation.
QString ArquivoConfiguracaoSat();
bool ExisteConfiguracaoSat();
// The company's configuration: the file's values with their defaults; the issuer
// fields and the state code from the company row.
ConfiguracaoSat LeConfiguracaoSat(const QString& Empresa);
// Writes every key (the company's under its own section). False with the reason.
bool GravaConfiguracaoSat(const QString& Empresa, const ConfiguracaoSat& c, QString* erro = nullptr);
// Copies the configuration into the component (model, files, issuer, layout, code
// page) as the device functions need it.
void AplicaConfiguracaoSat(const ConfiguracaoSat& c, TKvSAT& Sat);
