#pragma once
// The CF-e SAT (the electronic fiscal receipt of a sale that a SAT device signs) in
// memory. The same model serves both ways of the exchange with the device: the till
// fills it with the sale data and asks for the sale-data XML sent to the device, then
// loads into it the authorised CF-e the device returns (for storage and printing).
//
// The groups live in namespace cfe (the cancellation document has groups of the same
// names with fewer fields); TCFe is the root. Amounts, rates and quantities are
// Currency (four decimal places), only the unit price vUnCom is a double;
// date-times are TDateTime, 0 meaning unset. Text is held as QString: the XML text is
// UTF-8 only where it leaves the program (SalvarArquivo).
//
// The model validates nothing: TCFeW writes it (checks become alerts), TCFeR reads it.
#include <QString>

#include "fiscal/dfeSignature.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"
#include "platform/KvObjectList.h"

namespace cfe {

// A date-time held as one value and shown as its date part and its time part.
class TDataHoraPartida {
public:
  TDateTime DataHora = 0;
  TDateTime dEmi() const;
  TDateTime hEmi() const;
  // Replaces the date part, keeping the time.
  void SetdEmi(TDateTime data);
  // Replaces the time part, keeping the date.
  void SethEmi(TDateTime hora);
};

class TInfCFe {
public:
  Currency versao;          // layout of the authorised document
  Currency versaoDadosEnt;  // layout of the sale data
  int versaoSB = 0;         // version of the SAT's software
  QString Id;               // the 44-digit access key, without the "CFe" prefix
  void Clear() { *this = TInfCFe(); }
};

class Tide : public TDataHoraPartida {
public:
  int cUF = 0;
  int cNF = 0;
  int mod = 0;
  int nserieSAT = 0;
  int nCFe = 0;
  int cDV = 0;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString CNPJ;    // the software house
  QString signAC;  // signature of the commercial application
  QString assinaturaQRCODE;
  int numeroCaixa = 0;
  void Clear() { *this = Tide(); }
};

class TenderEmit {
public:
  QString xLgr, nro, xCpl, xBairro, xMun;
  int CEP = 0;
};

class TEmit {
public:
  QString CNPJ, xNome, xFant;
  TenderEmit enderEmit;
  QString IE, IM;
  TdfeRegTrib cRegTrib = RTSimplesNacional;
  TdfeRegTribISSQN cRegTribISSQN = RTISSNenhum;
  TdfeindRatISSQN indRatISSQN = irSim;
  void Clear() { *this = TEmit(); }
};

class TDest {
public:
  QString CNPJCPF;  // CNPJ or CPF: the writer decides by the number of digits
  QString xNome;
};

class TEntrega {
public:
  QString xLgr, nro, xCpl, xBairro, xMun, UF;
  bool Vazia() const;
};

class TobsFiscoDetItem {
public:
  QString xCampoDet, xTextoDet;
};
using TobsFiscoDetCollection = TNFeColecaoAdd<TobsFiscoDetItem>;

class TProd {
public:
  QString cProd, cEAN;
  bool UsaTruncamento = false;  // calculated by truncation: indRegra "T", vUnCom with 3 decimals
  QString xProd, NCM, CEST, CFOP, uCom;
  Currency qCom;
  double vUnCom = 0;
  Currency vProd;
  TdfeIndRegra indRegra = irgArredondamento;
  Currency vDesc, vOutro, vItem, vRatDesc, vRatAcr;
  TobsFiscoDetCollection obsFiscoDet;
};

class TICMS {
public:
  TdfeOrigemMercadoria orig = oeNacional;
  TdfeCSTIcms CST = cst00;
  TdfeCSOSNIcms CSOSN = csnVazio;
  Currency pICMS, vICMS;
};

class TPIS {
public:
  TdfeCSTPis CST = pis01;
  Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

class TPISST {
public:
  Currency vBC, pPIS, qBCProd, vAliqProd, vPIS;
};

class TCOFINS {
public:
  TdfeCSTCofins CST = cof01;
  Currency vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
};

class TCOFINSST {
public:
  Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
};

class TISSQN {
public:
  Currency vDeducISSQN, vBC, vAliq, vISSQN;
  int cMunFG = 0;
  QString cListServ, cServTribMun;
  int cNatOp = 0;  // 0: the item is taxed by ICMS
  TdfeIndIncentivo indIncFisc = iicNao;
};

class TImposto {
public:
  Currency vItem12741;  // approximate tax burden of the item
  TICMS ICMS;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
};

class TDetCollectionItem {
public:
  int nItem = 0;
  TProd Prod;
  TImposto Imposto;
  QString infAdProd;
};
using TDetCollection = TNFeColecaoAdd<TDetCollectionItem>;

class TICMSTot {
public:
  Currency vICMS, vProd, vDesc, vPIS, vCOFINS, vPISST, vCOFINSST, vOutro;
};

class TISSQNtot {
public:
  Currency vBC, vISS, vPIS, vCOFINS, vPISST, vCOFINSST;
};

class TDescAcrEntr {
public:
  Currency vDescSubtot, vAcresSubtot;
};

class TTotal {
public:
  TICMSTot ICMSTot;
  Currency vCFe;
  TISSQNtot ISSQNtot;
  TDescAcrEntr DescAcrEntr;
  Currency vCFeLei12741;
  void Clear() { *this = TTotal(); }
};

class TMPCollectionItem {
public:
  TdfeCodigoMP cMP = mpDinheiro;
  Currency vMP;
  int cAdmC = 0;  // card acquirer
};

class TMPCollection : public TNFeColecaoAdd<TMPCollectionItem> {
public:
  Currency vTroco;  // change given
  // Empties the list and the change.
  void Clear();
};

class TobsFiscoCollectionItem {
public:
  QString xCampo, xTexto;
};
using TobsFiscoCollection = TNFeColecaoAdd<TobsFiscoCollectionItem>;

class TInfAdic {
public:
  QString infCpl;
  TobsFiscoCollection obsFisco;  // inside infAdic: layouts up to 0.07
};

class TCFe {
public:
  TCFe();
  TCFe(const TCFe&) = delete;
  TCFe& operator=(const TCFe&) = delete;

  bool IdentarXML = false;
  TInfCFe infCFe;
  Tide Ide;
  TEmit Emit;
  TDest Dest;
  TEntrega Entrega;
  TDetCollection Det;
  QString CaminhoArquivo;  // the file last written by SalvarArquivo
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  int TamanhoIdentacao = 3;
  TTotal Total;
  TMPCollection Pagto;
  TInfAdic InfAdic;
  TobsFiscoCollection obsFisco;  // document level: layout 0.08 on
  TSignature signature;
  QString XMLTexto;  // the XML last generated or loaded
  bool AjustarTagNro = true;

  // Empties everything (the shop's and the device's data too).
  void Clear();
  // Empties what belongs to one sale; the shop, the device, the software house and the
  // till stay.
  void LimparVenda();
  // The XML of the model, kept in XMLTexto: the sale-data form sent to the device, or
  // the full form of the authorised document. Bad content never fails here.
  QString GerarXML(bool SomenteDadosVenda);
  // XMLTexto, or the full form when there is none.
  QString ObterXML();
  // Reads a CF-e text into the model and keeps the text as received in XMLTexto.
  void CarregarXML(const QString& Texto);
  // Writes ObterXML to the file (UTF-8, replaced); an empty path writes nothing.
  // CaminhoArquivo takes the path in every case. Raises EKvErro when it cannot write.
  bool SalvarArquivo(const QString& Caminho);
};

// The SAT component's batch of CF-e (no operations of its own).
using TLoteCFeCollection = TKvObjectList<TCFe>;

// True when the first 50 characters of the text declare the encoding UTF-8.
bool CFeDeclaraUTF8(const QString& texto);
// Writes the text as UTF-8 to the file, replacing it; raises EKvErro when it cannot.
void CFeGravarTexto(const QString& caminho, const QString& texto);

}  // namespace cfe

using cfe::TCFe;
