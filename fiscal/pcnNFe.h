/*
 * Holds a whole note as a tree of plain fields under TNFe, which callers fill directly, adding
 * repeated groups through New() and then setting the fields of the item returned. Since sub-groups
 * held by value exist from the start, no null test tells whether a group is present; that has to
 * be read from its values. Enum fields set with {} start at the enumerator whose value is 0, which
 * for some types is a real choice and not "none". Several groups keep the fields of more than one
 * layout version side by side, and infNFe.versao says which version is meant.
 */
#pragma once
// The NF-e (model 55) and NFC-e (model 65) document in memory, group by group as the
// national layout arranges it.
//
// One class per XML group; a field bears the name of the tag or attribute whose value
// it holds, a field holding a sub-group or a list bears the group's tag. Sub-groups are
// held by value (created with their holder, freed with it), repeated groups are owned
// lists whose New() creates, appends and returns an item. Amounts, quantities and rates
// are Currency (four decimal places); the unit values, the layout version and the
// sugar-cane quantities are double; date-times are TDateTime, 0 meaning unset.
//
// The model validates nothing and computes no totals: the XML writer (TNFeW) turns it
// into the document's XML and the reader (TNFeR) fills it from one.
#include <QString>

#include "fiscal/dfeProcNFe.h"
#include "fiscal/dfeSignature.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"
#include "platform/KvObjectList.h"

// A list of the model: New creates an item, appends it and returns it; GetItem gives the
// item at a 0-based index through the list's own range check.
template <typename Item>
class TNFeColecao : public TKvObjectList<Item> {
public:
  // The list owns the item and the returned pointer is only for filling it in: do not delete it,
  // and do not use it after the item or the list is gone. The base class is named in the call
  // because its members depend on Item and are not found by plain lookup.
  Item* New() {
    auto* item = new Item();
    TKvObjectList<Item>::Add(item);
    return item;
  }
  Item* GetItem(int indice) const { return this->Items(indice); }
};

// The lists that also offer Add, the same as New (the list's Add of an object stays).
template <typename Item>
class TNFeColecaoAdd : public TNFeColecao<Item> {
public:
  using TKvObjectList<Item>::Add;
  // Without the using-declaration above, this overload without arguments would hide the inherited
  // Add that takes an object.
  Item* Add() { return this->New(); }
};

// ---------------------------------------------------------------------------------
// Identification
// ---------------------------------------------------------------------------------

class TInfNFe {
public:
  // The prefix is part of the value, so a full Id has 47 characters and the bare key starts at
  // index 3.
  QString Id;         // "NFe" followed by the 44-digit access key
  // A negative value counts as unset too, since GetVersao and VersaoStr test for above 0. Read it
  // through GetVersao when a usable version is needed.
  double versao = 0;  // layout version (2.00, 3.00, 3.10 or 4.00); 0 when unset

  // The layout version: versao when above 0, else 2.
  double GetVersao() const;
  // versao="4.00": the version attribute as written (versao="2.00" when unset).
  QString VersaoStr() const;
};

// Texts of the supplementary group infNFeSupl, which stands beside the signed infNFe group and not
// inside it.
class TinfNFeSupl {
public:
  QString qrCode;
  QString urlChave;
};

class TRefNF {
public:
  int cUF = 0;
  // Year and month of issue as four digits, "0905" for May 2009; as text it keeps the leading
  // zero.
  QString AAMM;
  QString CNPJ;
  int mod = 0;
  int serie = 0;
  int nNF = 0;
};

class TRefNFP {
public:
  int cUF = 0;
  QString AAMM;
  // One field for either number: a CNPJ has 14 digits, a CPF 11.
  QString CNPJCPF;
  QString IE;
  QString mod;  // held as text
  int serie = 0;
  int nNF = 0;
};

class TRefECF {
public:
  TdfeECFModRef mod{};
  QString nECF;
  QString nCOO;
};

// One reference. The layout takes one of the five kinds per item, but the class holds them all and
// has no field naming the kind in use, so fill just one and add another item for the next
// reference.
class TNFrefCollectionItem {
public:
  QString refNFe;
  QString refCTe;
  TRefNF refNF;
  TRefECF refECF;
  TRefNFP refNFP;
};

class TNFrefCollection : public TNFeColecaoAdd<TNFrefCollectionItem> {};

class TIde {
public:
  int cUF = 0;
  // An eight-digit code in the XML: "00001234" is held as 1234, so the zeros must be put back on
  // output.
  int cNF = 0;
  QString natOp;
  // In the TXT templates indPag belongs to record B up to 3.10 and to the payment record YA01 in
  // 4.00. TpagCollectionItem has a field of its own for the latter.
  TdfeIndicadorPagamento indPag{};
  int mod = 0;
  int serie = 0;
  // The layout allows nine digits; 999,999,999 fits an int.
  int nNF = 0;
  // The templates of 1.10 and 2.00 name dEmi where 3.10 and 4.00 name dhEmi; this class has the
  // one field for the moment of issue.
  TDateTime dhEmi = 0;
  TDateTime dhSaiEnt = 0;
  // The time of leaving as a separate value, which among the TXT templates only 2.00 has; 3.10 and
  // 4.00 name the combined dhSaiEnt.
  TDateTime hSaiEnt = 0;
  // Starts as tnfEntrada, the enumerator with value 0, so an outgoing note must set tnfSaida
  // explicitly.
  TdfeTipoNF tpNF{};
  TdfeDestinoOperacao idDest{};
  int cMunFG = 0;
  TNFrefCollection NFref;
  TdfeTipoImpressao tpImp{};
  TdfeTipoEmissao tpEmis{};
  // The last digit of the access key. Zero is a valid check digit, so it cannot serve as a sign
  // that the field is unset.
  int cDV = 0;
  TdfeTipoAmbiente tpAmb{};
  TdfeFinalidadeNFe finNFe{};
  TdfeConsumidorFinal indFinal{};
  TdfePresencaComprador indPres{};
  TdfeIndIntermed indIntermed{};
  TdfeProcessoEmissao procEmi{};
  QString verProc;
  TDateTime dhCont = 0;
  QString xJust;
};

// ---------------------------------------------------------------------------------
// Parties
// ---------------------------------------------------------------------------------

// Address of the issuer; the recipient's address has the same fields.
class TenderEmit {
public:
  QString xLgr;
  QString nro;
  QString xCpl;
  QString xBairro;
  int cMun = 0;
  QString xMun;
  QString UF;
  // A postal code such as "01310100" is held as 1310100 and needs padding to eight digits when
  // written.
  int CEP = 0;
  // Zero in a bare address; the TNFe constructor sets 1058 for the issuer and the recipient only.
  int cPais = 0;
  QString xPais;
  QString fone;
};
using TenderDest = TenderEmit;

class TEmit {
public:
  QString CNPJCPF;
  QString xNome;
  QString xFant;
  TenderEmit enderEmit;
  QString IE;
  QString IEST;
  QString IM;
  QString CNAE;
  // A real regime is preset here, so an issuer under another one must set it.
  TdfeCRT CRT = crtRegimeNormal;
};

class TAvulsa {
public:
  QString CNPJ;
  QString xOrgao;
  QString matr;
  QString xAgente;
  QString fone;
  QString UF;
  QString nDAR;
  TDateTime dEmi = 0;
  Currency vDAR;
  QString repEmi;
  TDateTime dPag = 0;
};

class TDest {
public:
  QString CNPJCPF;
  // Takes the place of CNPJCPF for a foreign recipient; the TXT templates have a record for each
  // of CNPJ, CPF and this one (E02, E03, E03a).
  QString idEstrangeiro;
  QString xNome;
  TenderDest enderDest;
  // Starts as iieContribuinte, so a recipient who is exempt or not a contributor must be marked as
  // such.
  TdfeIndIEDest indIEDest{};
  QString IE;
  QString ISUF;
  QString IM;
  QString email;
};

// Pick-up place; the delivery place has the same fields.
class TRetirada {
public:
  QString CNPJCPF;
  QString xNome;
  QString xLgr;
  QString nro;
  QString xCpl;
  QString xBairro;
  int cMun = 0;
  QString xMun;
  QString UF;
  int CEP = 0;
  // Not preset: the constructor of TNFe leaves the pick-up and delivery places with country 0 and
  // an empty name.
  int cPais = 0;
  QString xPais;
  QString fone;
  QString email;
  QString IE;
};
using TEntrega = TRetirada;

class TautXMLCollectionItem {
public:
  QString CNPJCPF;
};

class TautXMLCollection : public TNFeColecaoAdd<TautXMLCollectionItem> {};

// ---------------------------------------------------------------------------------
// Products
// ---------------------------------------------------------------------------------

class TNVECollectionItem {
public:
  QString NVE;
};

class TNVECollection : public TNFeColecao<TNVECollectionItem> {};

class TAdiCollectionItem {
public:
  int nAdicao = 0;
  int nSeqAdic = 0;
  QString cFabricante;
  Currency vDescDI;
  QString nDraw;
};

class TAdiCollection : public TNFeColecaoAdd<TAdiCollectionItem> {};

class TDICollectionItem {
public:
  QString nDI;
  TDateTime dDI = 0;
  QString xLocDesemb;
  QString UFDesemb;
  TDateTime dDesemb = 0;
  // The enumerators start at 0 while the layout's codes start at 1 (sea), so convert with
  // TipoViaTranspToStr and not by a cast.
  TdfeTipoViaTransp tpViaTransp{};
  Currency vAFRMM;
  TdfeTipoIntermedio tpIntermedio{};
  QString CNPJ;
  QString UFTerceiro;
  QString cExportador;
  // The additions belong to this declaration and are freed with it.
  TAdiCollection adi;
};

class TDICollection : public TNFeColecaoAdd<TDICollectionItem> {};

// One export detail; nRE, chNFe and qExport form the exportInd subgroup.
class TdetExportCollectionItem {
public:
  QString nDraw;
  QString nRE;
  QString chNFe;
  Currency qExport;
};

class TdetExportCollection : public TNFeColecao<TdetExportCollectionItem> {};

class TRastroCollectionItem {
public:
  // In the 4.00 templates batch data stand here, in record I80, for products in general; up to
  // 3.10 they are part of the medicine record K, whose fields are in TmedCollectionItem.
  QString nLote;
  Currency qLote;
  TDateTime dFab = 0;
  TDateTime dVal = 0;
  QString cAgreg;
};

class TRastroCollection : public TNFeColecaoAdd<TRastroCollectionItem> {};

class TveicProd {
public:
  TdfeTipoOperacaoVeiculo tpOp{};
  QString chassi;
  QString cCor;
  QString xCor;
  QString pot;
  QString cilin;
  QString pesoL;
  QString pesoB;
  QString nSerie;
  QString tpComb;
  QString nMotor;
  QString CMT;
  QString dist;
  int anoMod = 0;
  int anoFab = 0;
  QString tpPint;
  int tpVeic = 0;
  int espVeic = 0;
  QString VIN;
  TdfeCondicaoVeiculo condVeic{};
  QString cMod;
  // Text, unlike tpVeic and espVeic, so a two-digit colour code such as "01" keeps its zero.
  QString cCorDENATRAN;
  int lota = 0;
  int tpRest = 0;
};

class TmedCollectionItem {
public:
  QString cProdANVISA;
  QString xMotivoIsencao;
  QString nLote;
  Currency qLote;
  TDateTime dFab = 0;
  TDateTime dVal = 0;
  Currency vPMC;
};

class TmedCollection : public TNFeColecaoAdd<TmedCollectionItem> {};

class TarmaCollectionItem {
public:
  TdfeTipoArma tpArma{};
  QString nSerie;
  QString nCano;
  QString descr;
};

class TarmaCollection : public TNFeColecao<TarmaCollectionItem> {};

class TCIDE {
public:
  Currency qBCProd;
  Currency vAliqProd;
  Currency vCIDE;
};

class Tencerrante {
public:
  int nBico = 0;
  int nBomba = 0;
  int nTanque = 0;
  Currency vEncIni;
  Currency vEncFin;
};

class TICMSComb {
public:
  Currency vBCICMS;
  Currency vICMS;
  Currency vBCICMSST;
  Currency vICMSST;
};

class TICMSInter {
public:
  Currency vBCICMSSTDest;
  Currency vICMSSTDest;
};

class TICMSCons {
public:
  Currency vBCICMSSTCons;
  Currency vICMSSTCons;
  QString UFCons;
};

class TComb {
public:
  int cProdANP = 0;
  // Only the 3.10 template has pMixGN; the one for 4.00 has descANP, the three percentages pGLP,
  // pGNn and pGNi, and vPart instead.
  Currency pMixGN;
  QString descANP;
  Currency pGLP;
  Currency pGNn;
  Currency pGNi;
  Currency vPart;
  QString CODIF;
  Currency qTemp;
  QString UFCons;
  TCIDE CIDE;
  TICMSComb ICMSComb;    // layouts below 2.00
  TICMSInter ICMSInter;  // layouts below 2.00
  TICMSCons ICMSCons;    // layouts below 2.00
  Tencerrante encerrante;
};

class TProd {
public:
  QString cProd;
  // The item number, in the XML an attribute of the det group, is kept here with the product and
  // not in TDetCollectionItem.
  int nItem = 0;
  QString cEAN;
  QString xProd;
  QString NCM;
  QString EXTIPI;
  QString CFOP;
  QString uCom;
  Currency qCom;
  // A double because unit prices may carry up to ten decimals. At 0.0123456789 each, 1000 units
  // come to 12.35; cut to four decimals, the price would give 12.30.
  double vUnCom = 0;
  Currency vProd;
  QString cEANTrib;
  QString uTrib;
  Currency qTrib;
  double vUnTrib = 0;
  Currency vFrete;
  Currency vSeg;
  Currency vDesc;
  Currency vOutro;
  TdfeIndicadorTotal indTot{};
  TDICollection DI;
  QString xPed;
  QString nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  TveicProd veicProd;
  TmedCollection med;
  TarmaCollection arma;
  TComb comb;
  QString nRECOPI;
  QString nFCI;
  TNVECollection NVE;
  QString CEST;
  // Set explicitly because {} would give iesRelevante, which is a statement about the product.
  TdfeIndEscala indEscala = iesNenhum;
  QString CNPJFab;
  QString cBenef;
  QString cBarra;
  QString cBarraTrib;

  // A plain assignment with no check of the code; setting the field directly has the same effect.
  void SetCFOP(const QString& valor) { CFOP = valor; }
};

// ---------------------------------------------------------------------------------
// Item taxes
// ---------------------------------------------------------------------------------

// The fields of every ICMS situation of an item.
class TICMS {
public:
  TdfeOrigemMercadoria orig{};
  // An item uses either CST or CSOSN, the latter for issuers under Simples Nacional. Both fields
  // always hold some value and neither shows which one applies, so that must come from elsewhere,
  // such as the issuer's CRT.
  TdfeCSTIcms CST{};
  TdfeCSOSNIcms CSOSN{};
  TdfeDeterminacaoBaseIcms modBC{};
  Currency pRedBC;
  Currency vBC;
  Currency pICMS;
  Currency vICMS;
  TdfeDeterminacaoBaseIcmsST modBCST{};
  Currency pMVAST;
  Currency pRedBCST;
  Currency vBCST;
  Currency pICMSST;
  Currency vICMSST;
  QString UFST;
  Currency pBCOp;
  Currency vBCSTRet;
  Currency vICMSSTRet;
  TdfeMotivoDesoneracaoICMS motDesICMS{};
  Currency pCredSN;
  Currency vCredICMSSN;
  Currency vBCSTDest;
  Currency vICMSSTDest;
  Currency vICMSDeson;
  // Tax before deferral. With vBC 1000.00, pICMS 18 and pDif 50, vICMSOp is 180.00, vICMSDif 90.00
  // and vICMS 90.00; the caller supplies all of them.
  Currency vICMSOp;
  Currency pDif;
  Currency vICMSDif;
  Currency vBCFCP;
  Currency pFCP;
  Currency vFCP;
  Currency vBCFCPST;
  Currency pFCPST;
  Currency vFCPST;
  Currency vBCFCPSTRet;
  Currency pFCPSTRet;
  Currency vFCPSTRet;
  Currency pST;
  Currency pRedBCEfet;
  Currency vBCEfet;
  Currency pICMSEfet;
  Currency vICMSEfet;
  Currency vICMSSubstituto;
  Currency vICMSSTDeson;
  TdfeMotivoDesoneracaoICMS motDesICMSST{};
  Currency vFCPDif;
  Currency vFCPEfet;
  Currency pFCPDif;
};

class TICMSUFDest {
public:
  Currency vBCUFDest;
  Currency vBCFCPUFDest;
  Currency pFCPUFDest;
  Currency pICMSUFDest;
  Currency pICMSInter;
  Currency pICMSInterPart;
  Currency vFCPUFDest;
  Currency vICMSUFDest;
  Currency vICMSUFRemet;
};

class TIPI {
public:
  QString clEnq;
  QString CNPJProd;
  QString cSelo;
  int qSelo = 0;
  QString cEnq;
  TdfeCSTIpi CST{};
  Currency vBC;
  // qUnid and vUnid charge by unit, vBC and pIPI by percentage. The TXT templates keep the two
  // ways in separate records, O11 and O10.
  Currency qUnid;
  Currency vUnid;
  Currency pIPI;
  Currency vIPI;
};

class TII {
public:
  Currency vBC;
  Currency vDespAdu;
  Currency vII;
  Currency vIOF;
};

class TPIS {
public:
  TdfeCSTPis CST{};
  // By percentage, vBC 200.00 at pPIS 1.65 gives vPIS 3.30. By quantity, qBCProd 100 at vAliqProd
  // 0.05 gives 5.00, and vBC and pPIS play no part.
  Currency vBC;
  Currency pPIS;
  Currency vPIS;
  Currency qBCProd;
  Currency vAliqProd;
};

class TPISST {
public:
  Currency vBC;
  Currency pPIS;
  Currency qBCProd;
  Currency vAliqProd;
  Currency vPIS;
  // Starts as ispNenhum, meaning nothing stated, which differs from ispNaoSoma, an explicit "does
  // not add to the total".
  TdfeIndSomaPISST indSomaPISST{};
};

class TCOFINS {
public:
  TdfeCSTCofins CST{};
  Currency vBC;
  Currency pCOFINS;
  Currency vCOFINS;
  // Rate before quantity, the reverse of the order in TPIS, so lists of values by position cannot
  // be carried over from one class to the other.
  Currency vAliqProd;
  Currency qBCProd;
};

class TCOFINSST {
public:
  Currency vBC;
  Currency pCOFINS;
  Currency qBCProd;
  Currency vAliqProd;
  Currency vCOFINS;
  TdfeIndSomaCOFINSST indSomaCOFINSST{};
};

class TISSQN {
public:
  Currency vBC;
  // A percentage in spite of the "v": vBC 500.00 at vAliq 5 gives vISSQN 25.00.
  Currency vAliq;
  Currency vISSQN;
  int cMunFG = 0;
  QString cListServ;
  TdfeISSQNcSitTrib cSitTrib{};
  Currency vDeducao;
  Currency vOutro;
  Currency vDescIncond;
  Currency vDescCond;
  Currency vISSRet;
  TdfeIndISS indISS{};
  QString cServico;
  int cMun = 0;
  int cPais = 0;
  QString nProcesso;
  TdfeIndIncentivo indIncentivo{};
};

// All taxes exist for each item, whether it is goods or a service, so finding ICMS or ISSQN here
// says nothing about which of them applies.
class TImposto {
public:
  Currency vTotTrib;
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
};

// One item observation (obsItem/obsCont, obsItem/obsFisco); xCampo is an attribute.
class TobsItem {
public:
  QString xCampo;
  QString xTexto;
};

class TDetCollectionItem {
public:
  TProd prod;
  TImposto imposto;
  Currency pDevol;     // impostoDevol
  Currency vIPIDevol;  // impostoDevol
  QString infAdProd;
  TobsItem obsCont;
  TobsItem obsFisco;
};

class TDetCollection : public TNFeColecaoAdd<TDetCollectionItem> {};

// ---------------------------------------------------------------------------------
// Totals, transport, billing, payment
// ---------------------------------------------------------------------------------

class TICMSTot {
public:
  // These are the note's totals as supplied. Nothing here follows the items, so after adding,
  // changing or removing one the caller must work them out again.
  Currency vBC;
  Currency vICMS;
  Currency vICMSDeson;
  Currency vFCPUFDest;
  Currency vICMSUFDest;
  Currency vICMSUFRemet;
  Currency vFCP;
  Currency vBCST;
  Currency vST;
  Currency vFCPST;
  Currency vFCPSTRet;
  Currency vProd;
  Currency vFrete;
  Currency vSeg;
  Currency vDesc;
  Currency vII;
  Currency vIPI;
  Currency vIPIDevol;
  Currency vPIS;
  Currency vCOFINS;
  Currency vOutro;
  Currency vNF;
  Currency vTotTrib;
};

class TISSQNtot {
public:
  Currency vServ;
  Currency vBC;
  Currency vISS;
  Currency vPIS;
  Currency vCOFINS;
  TDateTime dCompet = 0;
  Currency vDeducao;
  Currency vOutro;
  Currency vDescIncond;
  Currency vDescCond;
  Currency vISSRet;
  TdfeRegTribISSQN cRegTrib{};
};

class TretTrib {
public:
  Currency vRetPIS;
  Currency vRetCOFINS;
  Currency vRetCSLL;
  Currency vBCIRRF;
  Currency vIRRF;
  Currency vBCRetPrev;
  Currency vRetPrev;
};

class TTotal {
public:
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
};

class TTransporta {
public:
  QString CNPJCPF;
  QString xNome;
  QString IE;
  QString xEnder;
  QString xMun;
  QString UF;
};

class TretTransp {
public:
  Currency vServ;
  Currency vBCRet;
  Currency pICMSRet;
  Currency vICMSRet;
  QString CFOP;
  int cMunFG = 0;
};

// Vehicle of the transport; a trailer has the same fields.
class TveicTransp {
public:
  QString placa;
  QString UF;
  QString RNTC;
};
using TreboqueCollectionItem = TveicTransp;

class TreboqueCollection : public TNFeColecao<TreboqueCollectionItem> {};

class TLacresCollectionItem {
public:
  QString nLacre;
};

class TLacresCollection : public TNFeColecaoAdd<TLacresCollectionItem> {};

class TVolCollectionItem {
public:
  int qVol = 0;
  QString esp;
  QString marca;
  QString nVol;
  Currency pesoL;
  Currency pesoB;
  TLacresCollection lacres;
};

class TVolCollection : public TNFeColecaoAdd<TVolCollectionItem> {};

class TTransp {
public:
  // Starts as mfContaRemetente, not mfSemFrete, so a note without freight must say so.
  TdfeModalidadeFrete modFrete{};
  TTransporta transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection vol;
  TreboqueCollection reboque;
  // Wagon and barge stand for transport by rail and water, as alternatives to the road vehicle and
  // its trailers.
  QString vagao;
  QString balsa;
};

class TFat {
public:
  QString nFat;
  Currency vOrig;
  Currency vDesc;
  Currency vLiq;
};

class TDupCollectionItem {
public:
  QString nDup;
  TDateTime dVenc = 0;
  Currency vDup;
};

class TDupCollection : public TNFeColecaoAdd<TDupCollectionItem> {};

class TCobr {
public:
  TFat fat;
  TDupCollection dup;
};

// One payment (detPag; pag in layout 3.10).
class TpagCollectionItem {
public:
  TdfeFormaPagamento tPag{};
  QString xPag;
  Currency vPag;
  TdfeTipoIntegracao tpIntegra{};
  QString CNPJ;
  // Set to "none" by name, as is indPag below, so that a payment without a card does not claim a
  // card brand.
  TdfeBandeiraCartao tBand = bcNenhuma;
  QString cAut;
  TdfeIndicadorPagamento indPag = ipNenhum;
};

class TpagCollection : public TNFeColecaoAdd<TpagCollectionItem> {
public:
  // One value for the whole note, hence on the list and not on a payment. A note of 87.50 paid
  // with 100.00 in cash has an item with vPag 100.00 and vTroco 12.50.
  Currency vTroco;  // the change given
};

class TinfIntermed {
public:
  QString CNPJ;
  QString idCadIntTran;
};

// ---------------------------------------------------------------------------------
// Additional information and closing groups
// ---------------------------------------------------------------------------------

// One observation of infAdic (obsCont or obsFisco); xCampo is an attribute.
class TobsContCollectionItem {
public:
  QString xCampo;
  QString xTexto;
};
using TobsFiscoCollectionItem = TobsContCollectionItem;

// Both observation lists hold the same item type but are separate classes, so the compiler rejects
// passing one where the other is expected.
class TobsContCollection : public TNFeColecao<TobsContCollectionItem> {};
class TobsFiscoCollection : public TNFeColecao<TobsFiscoCollectionItem> {};

class TprocRefCollectionItem {
public:
  QString nProc;
  TdfeIndicadorProcesso indProc{};
  // Starts as tacNenhum. In the TXT templates only 4.00 has this field, in record Z10.
  TdfeTipoAtoConcessorio tpAto{};
};

class TprocRefCollection : public TNFeColecao<TprocRefCollectionItem> {};

class TInfAdic {
public:
  QString infAdFisco;
  QString infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
};

class TExporta {
public:
  // UFEmbarq and xLocEmbarq are the fields of the 1.10 and 2.00 templates; 3.10 and 4.00 use the
  // three below.
  QString UFEmbarq;
  QString xLocEmbarq;
  QString UFSaidaPais;
  QString xLocExporta;
  QString xLocDespacho;
};

class TCompra {
public:
  QString xNEmp;
  QString xPed;
  QString xCont;
};

class TForDiaCollectionItem {
public:
  int dia = 0;  // attribute
  Currency qtde;
};

class TForDiaCollection : public TNFeColecao<TForDiaCollectionItem> {};

class TDeducCollectionItem {
public:
  QString xDed;
  Currency vDed;
};

class TDeducCollection : public TNFeColecao<TDeducCollectionItem> {};

class TCana {
public:
  QString safra;
  QString ref;
  TForDiaCollection forDia;
  double qTotMes = 0;
  double qTotAnt = 0;
  double qTotGer = 0;
  TDeducCollection deduc;
  Currency vFor;
  Currency vTotDed;
  // What remains of vFor after the deductions: 1000.00 less vTotDed 150.00 is 850.00. It is not
  // updated when items are added to deduc.
  Currency vLiqFor;
};

class TinfRespTec {
public:
  QString CNPJ;
  QString xContato;
  QString email;
  QString fone;
  // A code such as "01" is held as 1, so its leading zero has to be restored on output.
  int idCSRT = 0;
  QString hashCSRT;
};

// ---------------------------------------------------------------------------------
// The document
// ---------------------------------------------------------------------------------

class TNFe {
public:
  // An empty document: layout version unset, both addresses in Brazil (1058, "BRASIL").
  TNFe();
  // The lists own their items through pointers, so a document is handed around by reference or
  // pointer. Deleting the copy also leaves the class without an implicit move, so it cannot be
  // stored by value in a container that relocates its elements.
  TNFe(const TNFe&) = delete;
  TNFe& operator=(const TNFe&) = delete;

  TInfNFe infNFe;
  TIde ide;
  // Qt defines emit as an empty macro unless QT_NO_KEYWORDS is set. A source file that also
  // includes QObject's header needs that setting, or this name vanishes before compilation.
  TEmit emit;
  TAvulsa avulsa;
  TDest dest;
  TRetirada retirada;
  TEntrega entrega;
  TDetCollection det;
  TTotal total;
  TTransp transp;
  TCobr cobr;
  TpagCollection pag;
  TinfIntermed infIntermed;
  TInfAdic infAdic;
  TExporta exporta;
  TCompra compra;
  TCana cana;
  TSignature Signature;
  TProcNFe procNFe;
  TautXMLCollection autXML;
  TinfNFeSupl infNFeSupl;
  TinfRespTec infRespTec;
};
