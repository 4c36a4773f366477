/*
 * Turns a layout version into the text of its record templates by filtering one constant table.
 * versaoDoTexto reduces the version string to a single bit, LayoutTXTNFe walks the table, keeps
 * the rows whose mask holds that bit and renders each as one line, and LinhasLayoutTXTNFe passes
 * the finished text on to be split. Table order is output order, and the field names of a row come
 * out in the order they are written. No state is kept between calls, so the text is built anew
 * each time.
 */
#include "fiscal/pcnLayoutTXT.h"

#include "fiscal/dfeGerador.h"

namespace {

// Each version has a bit of its own, so that one row can serve several versions. A new version
// needs a bit here, a test in versaoDoTexto and a decision for each combined mask below: those
// name their versions one by one and do not grow by themselves.
enum : unsigned {
  V110 = 1,
  V200 = 2,
  V310 = 4,
  V400 = 8,
  // 1 | 2 = 3. Besides marking rows, this mask decides in LayoutTXTNFe which group ID the header
  // line gets.
  ATE200 = V110 | V200,
  // 2 | 4 | 8 = 14. For layout 1.10 the test is 14 & 1 = 0, so such a row is skipped there and
  // kept for the other three.
  DESDE200 = V200 | V310 | V400,
  DESDE310 = V310 | V400,
  TODAS = V110 | V200 | V310 | V400
};

// One template: the versions it belongs to, the group ID, the record key and the
// field names (tags) separated by "|". In table order; each version takes its own.
struct Registro {
  // Rows with the same ID and key carry masks that do not overlap. The loop in LayoutTXTNFe does
  // not stop at a first match, so an overlap would put the same record into one layout twice with
  // different fields.
  unsigned versoes;
  // Null only in the header row, which is rendered by a branch of its own. Several rows may share
  // an ID: C01 stands on the rows with the keys C, C02 and C02a, so the ID alone does not identify
  // a record.
  const char* id;
  // The record key as printed after the ID. Its length counts in the alignment, so a longer key
  // gets fewer blanks before it.
  const char* chave;
  // Three cases that must be kept apart: null asks for the version and the document ID, an empty
  // text gives a bare "|" after the key, and a list gives one marked name per field.
  const char* campos;
};

// Key N06 shows how versions divide a record: 1.10 takes orig and CST, 2.00 adds vICMS and
// motDesICMS, while 3.10 and 4.00 share a row (mask 12) that has vICMSDeson in place of vICMS.
// When a field changes in one version only, split the shared row and narrow its mask, or the other
// versions change too. Letter case in the names does not reach the output, but spelling and
// position do.
const Registro kRegistros[] = {
    {TODAS, nullptr, "NOTA FISCAL", nullptr},  // header: "NOTA FISCAL|1"
    {TODAS, "B01", "A", nullptr},              // record A: version and document ID
    {V110, "B01", "B",
     "cUF|cNF|NatOp|indPag|mod|serie|nNF|dEmi|dSaiEnt|tpNF|cMunFG|tpImp|tpEmis|cDV|tpAmb|finNFe|procEmi|verProc"},
    {V200, "B01", "B",
     "cUF|cNF|NatOp|indPag|mod|serie|nNF|dEmi|dSaiEnt|hSaiEnt|tpNF|cMunFG|tpImp|tpEmis|cDV|tpAmb|finNFe|procEmi|verProc|dhCont|xJust"},
    {V310, "B01", "B",
     "cUF|cNF|NatOp|indPag|mod|serie|nNF|dhEmi|dhSaiEnt|tpNF|idDest|cMunFG|tpImp|tpEmis|cDV|tpAmb|finNFe|indFinal|indPres|procEmi|verProc|dhCont|xJust"},
    {V400, "B01", "B",
     "cUF|cNF|NatOp|mod|serie|nNF|dhEmi|dhSaiEnt|tpNF|idDest|cMunFG|tpImp|tpEmis|CDV|tpAmb|finNFe|indFinal|indPres|procEmi|verProc|dhCont|xJust"},
    {ATE200, "B13", "B13", "refNFe"},
    {ATE200, "B14", "B14", "cUF|AAMM|CNPJ|mod|serie|nNF"},
    {V200, "B20a", "B20a", "cUF|AAMM|IE|mod|serie|nNF"},
    {V200, "B20d", "B20d", "CNPJ"},
    {V200, "B20e", "B20e", "CPF"},
    {V200, "B20i", "B20i", "refCTe"},
    {V200, "B20j", "B20j", "mod|nECF|nCOO"},
    {DESDE310, "BA", "BA02", "refNFe"},
    {DESDE310, "BA03", "BA03", "cUF|AAMM|CNPJ|mod|serie|nNF"},
    {DESDE310, "BA10", "BA10", "cUF|AAMM|IE|mod|serie|nNF|refCTe"},
    {DESDE310, "BA13", "BA13", "CNPJ"},
    {DESDE310, "BA14", "BA14", "CPF"},
    {DESDE310, "BA20", "BA20", "mod|nECF|nCOO"},
    {V110, "C01", "C", "xNome|xFant|IE|IEST|IM|CNAE"},
    {DESDE200, "C01", "C", "xNome|xFant|IE|IEST|IM|CNAE|CRT"},
    {TODAS, "C01", "C02", "CNPJ"},
    {TODAS, "C01", "C02a", "CPF"},
    {TODAS, "C05", "C05", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone"},
    {TODAS, "D01", "D", "CNPJ|xOrgao|matr|xAgente|fone|UF|nDAR|dEmi|vDAR|repEmi|dPag"},
    {V110, "E01", "E", "xNome|IE|ISUF"},
    {V200, "E01", "E", "xNome|IE|ISUF|email"},
    {DESDE310, "E01", "E", "xNome|indIEDest|IE|ISUF|IM|email"},
    {TODAS, "E01", "E02", "CNPJ"},
    {TODAS, "E01", "E03", "CPF"},
    {DESDE310, "E01", "E03a", "idEstrangeiro"},
    {TODAS, "E05", "E05", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone"},
    {V110, "F01", "F", "CNPJ|xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V200 | V310, "F01", "F", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V400, "F01", "F", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone|email|IE"},
    {DESDE200, "F01", "F02", "CNPJ"},
    {DESDE200, "F01", "F02a", "CPF"},
    {V400, "F01", "F02b", "xNome"},
    {V110, "G01", "G", "CNPJ|xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V200 | V310, "G01", "G", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V400, "G01", "G", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone|email|IE"},
    {DESDE200, "G01", "G02", "CNPJ"},
    {DESDE200, "G01", "G02a", "CPF"},
    {V400, "G01", "G02b", "xNome"},
    {DESDE310, "G01", "GA02", "CNPJ"},
    {DESDE310, "G01", "GA03", "CPF"},
    {TODAS, "H01", "H", "nItem|infAdProd"},
    {V110, "I01", "I",
     "cProd|cEAN|xProd|NCM|EXTIPI|genero|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc"},
    {V200, "I01", "I",
     "cProd|cEAN|xProd|NCM|EXTIPI|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc|vOutro|indTot|xPed|nItemPed"},
    {V310, "I01", "I",
     "cProd|cEAN|xProd|NCM|EXTIPI|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc|vOutro|indTot|xPed|nItemPed|nFCI"},
    {V400, "I01", "I",
     "cProd|cEAN|xProd|NCM|cBenef|EXTIPI|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc|vOutro|indTot|xPed|nItemPed|nFCI"},
    {DESDE310, "I05A", "I05a", "NVE"},
    {V310, "I05c", "I05c", "CEST"},
    {V400, "I05c", "I05c", "CEST|indEscala|CNPJFab"},
    {ATE200, "I18", "I18", "nDI|dDI|xLocDesemb|UFDesemb|dDesemb|cExportador"},
    {DESDE310, "I18", "I18",
     "nDI|dDI|xLocDesemb|UFDesemb|dDesemb|tpViaTransp|vAFRMM|tpIntermedio|CNPJ|UFTerceiro|cExportador"},
    {ATE200, "I25", "I25", "nAdicao|nSeqAdic|cFabricante|vDescDI"},
    {DESDE310, "I25", "I25", "nAdicao|nSeqAdic|cFabricante|vDescDI|nDraw"},
    {DESDE310, "I50", "I50", "nDraw"},
    {DESDE310, "I52", "I52", "nRE|chNFe|qExport"},
    {V400, "I80", "I80", "nLote|qLote|dFab|dVal|cAgreg"},
    {V110, "J01", "J",
     "tpOp|chassi|cCor|xCor|pot|CM3|pesoL|pesoB|nSerie|tpComb|nMotor|CMKG|dist|RENAVAM|anoMod|anoFab|tpPint|tpVeic|espVeic|VIN|condVeic|cMod"},
    {V200, "J01", "J",
     "tpOp|chassi|cCor|xCor|pot|cilin|pesoL|pesoB|nSerie|tpComb|nMotor|CMT|dist|anoMod|anoFab|tpPint|tpVeic|espVeic|VIN|condVeic|cMod|cCorDENATRAN|lota|tpRest"},
    {DESDE310, "J01", "JA",
     "tpOp|chassi|cCor|xCor|pot|cilin|pesoL|pesoB|nSerie|tpComb|nMotor|CMT|dist|anoMod|anoFab|tpPint|tpVeic|espVeic|VIN|condVeic|cMod|cCorDENATRAN|lota|tpRest"},
    {ATE200 | V310, "K01", "K", "nLote|qLote|dFab|dVal|vPMC"},
    {V400, "K01", "K", "cProdANVISA|xMotivoIsencao|vPMC"},
    {TODAS, "L01", "L", "tpArma|nSerie|nCano|descr"},
    {V110, "L101", "L01", "cProdANP|CODIF|qTemp"},
    {V200, "L101", "L01", "cProdANP|CODIF|qTemp|UFCons"},
    {ATE200, "L105", "L105", "qBCProd|vAliqProd|vCIDE"},
    {ATE200, "L109", "L109", "vBCICMS|vICMS|vBCICMSST|vICMSST"},
    {ATE200, "L114", "L114", "vBCICMSSTDest|vICMSSTDest"},
    {ATE200, "L117", "L117", "vBCICMSSTCons|vICMSSTCons|UFCons"},
    {V310, "LA", "LA", "cProdANP|pMixGN|CODIF|qTemp|UFCons"},
    {V400, "LA", "LA", "cProdANP|descANP|pGLP|pGNn|pGNi|vPart|CODIF|qTemp|UFCons"},
    {DESDE310, "LA07", "LA07", "qBCProd|vAliqProd|vCIDE"},
    {V400, "LA11", "LA11", "nBico|nBomba|nTanque|vEncIni|vEncFin"},
    {DESDE310, "LB", "LB", "nRECOPI"},
    {V110, "M01", "M", ""},
    {DESDE200, "M01", "M", "vTotTrib"},
    {TODAS, "N01", "N", ""},
    {ATE200 | V310, "N02", "N02", "orig|CST|modBC|vBC|pICMS|vICMS"},
    {V400, "N02", "N02", "orig|CST|modBC|vBC|pICMS|vICMS|pFCP|vFCP"},
    {ATE200 | V310, "N03", "N03", "orig|CST|modBC|vBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {V400, "N03", "N03",
     "orig|CST|modBC|vBC|pICMS|vICMS|vBCFCP|pFCP|vFCP|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|pFCPST|vFCPST"},
    {ATE200, "N04", "N04", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS"},
    {V310, "N04", "N04", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|vICMSDeson|motDesICMS"},
    {V400, "N04", "N04", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|vBCFCP|pFCP|vFCP|vICMSDeson|motDesICMS"},
    {ATE200, "N05", "N05", "orig|CST|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {V310, "N05", "N05", "orig|CST|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vICMSDeson|motDesICMS"},
    {V400, "N05", "N05",
     "orig|CST|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|pFCPST|vFCPST|vICMSDeson|motDesICMS"},
    {V110, "N06", "N06", "orig|CST"},
    {V200, "N06", "N06", "orig|CST|vICMS|motDesICMS"},
    {DESDE310, "N06", "N06", "orig|CST|vICMSDeson|motDesICMS"},
    {ATE200, "N07", "N07", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS"},
    {DESDE310, "N07", "N07", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMSOp|pDif|vICMSDif|vICMS"},
    {ATE200 | V310, "N08", "N08", "orig|CST|vBCSTRet|vICMSSTRet"},
    {V400, "N08", "N08", "orig|CST|vBCSTRet|pST|vICMSSTRet|vBCFCPSTRet|pFCPSTRet|vFCPSTRet"},
    {ATE200, "N09", "N09", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {DESDE310, "N09", "N09",
     "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vICMSDeson|motDesICMS"},
    {ATE200, "N10", "N10", "orig|CST|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {DESDE310, "N10", "N10",
     "orig|CST|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vICMSDeson|motDesICMS"},
    {DESDE200, "N10a", "N10a",
     "orig|CST|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|pBCOp|UFST"},
    {DESDE200, "N10b", "N10b", "orig|CST|vBCSTRet|vICMSSTRet|vBCSTDest|vICMSSTDest"},
    {DESDE200, "N10c", "N10c", "orig|CSOSN|pCredSN|vCredICMSSN"},
    {DESDE200, "N10d", "N10d", "orig|CSOSN"},
    {DESDE200, "N10e", "N10e", "orig|CSOSN|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|pCredSN|vCredICMSSN"},
    {DESDE200, "N10f", "N10f", "orig|CSOSN|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {DESDE200, "N10g", "N10g", "orig|CSOSN|vBCSTRet|vICMSSTRet"},
    {DESDE200, "N10h", "N10h",
     "orig|CSOSN|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|pCredSN|vCredICMSSN"},
    {V310, "NA", "NA",
     "vBCUFDest|pFCPUFDest|pICMSUFDest|pICMSInter|pICMSInterPart|vFCPUFDest|vICMSUFDest|vICMSUFRemet"},
    {V400, "NA", "NA",
     "vBCUFDest|vBCFCPUFDest|pFCPUFDest|pICMSUFDest|pICMSInter|pICMSInterPart|vFCPUFDest|vICMSUFDest|vICMSUFRemet"},
    {ATE200 | V310, "O01", "O", "clEnq|CNPJProd|cSelo|qSelo|cEnq"},
    {V400, "O01", "O", "CNPJProd|cSelo|qSelo|cEnq"},
    {TODAS, "O07", "O07", "CST|vIPI"},
    {TODAS, "O07", "O10", "vBC|pIPI"},
    {TODAS, "O07", "O11", "qUnid|vUnid"},
    {TODAS, "O08", "O08", "CST"},
    {TODAS, "P01", "P", "vBC|vDespAdu|vII|vIOF"},
    {TODAS, "Q01", "Q", ""},
    {TODAS, "Q02", "Q02", "CST|vBC|pPIS|vPIS"},
    {TODAS, "Q03", "Q03", "CST|qBCProd|vAliqProd|vPIS"},
    {TODAS, "Q04", "Q04", "CST"},
    {TODAS, "Q05", "Q05", "CST|vPIS"},
    {TODAS, "Q05", "Q07", "vBC|pPIS"},
    {TODAS, "Q05", "Q10", "qBCProd|vAliqProd"},
    {ATE200 | V310, "R01", "R", "vPIS"},
    {V400, "R01", "R", "vPIS|indSomaPISST"},
    {TODAS, "R01", "R02", "vBC|pPIS"},
    {TODAS, "R01", "R04", "qBCProd|vAliqProd"},
    {TODAS, "S01", "S", ""},
    {TODAS, "S02", "S02", "CST|vBC|pCOFINS|vCOFINS"},
    {TODAS, "S03", "S03", "CST|qBCProd|vAliqProd|vCOFINS"},
    {TODAS, "S04", "S04", "CST"},
    {TODAS, "S05", "S05", "CST|vCOFINS"},
    {TODAS, "S05", "S07", "vBC|pCOFINS"},
    {TODAS, "S05", "S09", "qBCProd|vAliqProd"},
    {ATE200 | V310, "T01", "T", "vCOFINS"},
    {V400, "T01", "T", "vCOFINS|indSomaCOFINSST"},
    {TODAS, "T01", "T02", "vBC|pCOFINS"},
    {TODAS, "T01", "T04", "qBCProd|vAliqProd"},
    {V110, "U01", "U", "vBC|vAliq|vISSQN|cMunFG|cListServ"},
    {V200, "U01", "U", "vBC|vAliq|vISSQN|cMunFG|cListServ|cSitTrib"},
    {DESDE310, "U01", "U",
     "vBC|vAliq|vISSQN|cMunFG|cListServ|vDeducao|vOutro|vDescIncond|vDescCond|vISSRet|indISS|cServico|cMun|cPais|nProcesso|indIncentivo"},
    {V310, "U50", "UA", "pDevol|vIPIDevol"},
    {V400, "U50", "UA", "pDevol"},
    {V400, "U60", "UA3", "vIPIDevol"},
    {TODAS, "W01", "W", ""},
    {V110, "W02", "W02", "vBC|vICMS|vBCST|vST|vProd|vFrete|vSeg|vDesc|vII|vIPI|vPIS|vCOFINS|vOutro|vNF"},
    {V200, "W02", "W02", "vBC|vICMS|vBCST|vST|vProd|vFrete|vSeg|vDesc|vII|vIPI|vPIS|vCOFINS|vOutro|vNF|vTotTrib"},
    {V310, "W02", "W02",
     "vBC|vICMS|vICMSDeson|vBCST|vST|vProd|vFrete|vSeg|vDesc|vII|vIPI|vPIS|vCOFINS|vOutro|vNF|vTotTrib"},
    {V400, "W02", "W02",
     "vBC|vICMS|vICMSDeson|vFCP|vBCST|vST|vFCPST|vFCPSTRet|vProd|vFrete|vSeg|vDesc|vII|vIPI|vIPIDevol|vPIS|vCOFINS|vOutro|vNF|vTotTrib"},
    {DESDE310, "W04c", "W04c", "vFCPUFDest"},
    {DESDE310, "W04e", "W04e", "vICMSUFDest"},
    {DESDE310, "W04g", "W04g", "vICMSUFRemet"},
    {ATE200, "W17", "W17", "vServ|vBC|vISS|vPIS|vCOFINS"},
    {DESDE310, "W17", "W17",
     "vServ|vBC|vISS|vPIS|vCOFINS|dCompet|vDeducao|vOutro|vDescIncond|vDescCond|vISSRet|cRegTrib"},
    {TODAS, "W23", "W23", "vRetPIS|vRetCOFINS|vRetCSLL|vBCIRRF|vIRRF|vBCRetPrev|vRetPrev"},
    {TODAS, "X01", "X", "modFrete"},
    {TODAS, "X03", "X03", "xNome|IE|xEnder|UF|xMun"},
    {TODAS, "X03", "X04", "CNPJ"},
    {TODAS, "X03", "X05", "CPF"},
    {TODAS, "X11", "X11", "vServ|vBCRet|pICMSRet|vICMSRet|CFOP|cMunFG"},
    {TODAS, "X18", "X18", "placa|UF|RNTC"},
    {TODAS, "X22", "X22", "placa|UF|RNTC"},
    {V400, "X25a", "X25a", "vagao"},
    {V400, "X25b", "X25b", "balsa"},
    {TODAS, "X26", "X26", "qVol|esp|marca|nVol|pesoL|pesoB"},
    {TODAS, "X26", "X33", "nLacre"},
    {TODAS, "Y01", "Y", ""},
    {TODAS, "Y02", "Y02", "nFat|vOrig|vDesc|vLiq"},
    {TODAS, "Y07", "Y07", "nDup|dVenc|vDup"},
    {V310, "YA01", "YA", "tPag|vPag|CNPJ|tBand|cAut"},
    {V400, "YA01", "YA", ""},
    {V400, "YA01a", "YA01", "indPag|tPag|xPag|vPag"},
    {V400, "YA04", "YA04", "tpIntegra|CNPJ|tBand|cAut"},
    {V400, "YA09", "YA09", "vTroco"},
    {TODAS, "Z01", "Z", "infAdFisco|infCpl"},
    {TODAS, "Z04", "Z04", "xCampo|xTexto"},
    {DESDE200, "Z07", "Z07", "xCampo|xTexto"},
    {ATE200 | V310, "Z10", "Z10", "nProc|indProc"},
    {V400, "Z10", "Z10", "nProc|indProc|tpAto"},
    {ATE200, "ZA01", "ZA", "UFEmbarq|xLocEmbarq"},
    {DESDE310, "ZA", "ZA", "UFSaidaPais|xLocExporta|xLocDespacho"},
    {ATE200, "ZB01", "ZB", "xNEmp|xPed|xCont"},
    {DESDE310, "ZB", "ZB", "XNEmp|XPed|XCont"},
    {DESDE310, "ZC", "ZB", "Safra|Ref|QTotMes|QTotAnt|QTotGer|VFor|VTotDed|VLiqFor"},
    {DESDE310, "ZC04", "ZC04", "dia|qtde"},
    {DESDE310, "ZC10", "ZC10", "xDed|vDed"},
    {V400, "ZD01", "ZD01", "CNPJ|xContato|email|fone"},
    {V400, "ZD07", "ZD07", "idCSRT|hashCSRT"},
};

// The comparison is exact, with two decimals: "4.00" gives 8, while "4.0", "4" or "4,00" gives 0.
// A number must therefore be formatted with a point and two decimals before it is passed in.
unsigned versaoDoTexto(const QString& versao) {
  if (versao == QLatin1StringView("1.10")) return V110;
  if (versao == QLatin1StringView("2.00")) return V200;
  if (versao == QLatin1StringView("3.10")) return V310;
  if (versao == QLatin1StringView("4.00")) return V400;
  // Zero cannot be mistaken for a version, since the lowest bit is 1, and it matches no row's
  // mask.
  return 0;
}

}  // namespace

// For "4.00" v is 8, and the text starts with "<B>NOTA FISCAL|1", then "<B01>", five blanks and
// "A|4.00|^ID^", then record B with its marked field names. The caller's version string is itself
// printed in record A, which works because only the four exact spellings get that far.
QString LayoutTXTNFe(const QString& versao) {
  const unsigned v = versaoDoTexto(versao);
  // An unknown version does not fall back to a neighbouring layout; the caller sees it only as an
  // empty text.
  if (v == 0) return QString();
  // The diaeresis that closes each field name, given by its code point so that it does not depend
  // on the encoding of the source file. It also keeps names apart that begin alike: "VFCPST¨" is
  // not the start of "VFCPSTRET¨".
  const QChar marca(0xA8);
  QString texto;
  // A single pass in table order; moving a row moves its line in the layout.
  for (const Registro& r : kRegistros) {
    // v holds exactly one bit, so a nonzero result means that the row belongs to this version. For
    // 3.10, mask 12 & 4 = 4 keeps the row, and mask 3 & 4 = 0 drops it.
    if (!(r.versoes & v)) continue;
    QString linha;
    const QString chave = QString::fromLatin1(r.chave);
    // Must be asked before the ID is used below. The header gets neither alignment blanks nor a
    // closing mark, but it shares the upper-casing and the line end with the other rows.
    if (!r.id) {
      // The header: group B01 in the old layouts; in 3.10 and 4.00 an ID no writer opens.
      linha = ((v & ATE200) ? QStringLiteral("<B01>") : QStringLiteral("<B>")) + chave + QStringLiteral("|1");
    } else {
      // The angle brackets belong to the measured width, so the ID text is completed before the
      // blanks are counted.
      const QString grupo = QLatin1Char('<') + QString::fromLatin1(r.id) + QLatin1Char('>');
      // ID and key together fill 11 columns, which puts the key's end, and so the first "|", in
      // the same place on these lines. "<B01>" with "A" is 5 + 1, giving 5 blanks; "<B20a>" with
      // "B20a" is 6 + 4, giving 1; "<YA01a>" with "YA01" is 7 + 4, giving none. qMax keeps a
      // longer pair from asking for a negative count, in which case the line simply runs wider.
      linha = grupo + QString(qMax(0, 11 - static_cast<int>(grupo.size() + chave.size())), QLatin1Char(' ')) + chave;
      if (!r.campos) {
        // Record A takes this branch: the version is written out as a value, and ^id^ becomes ^ID^
        // through the upper-casing at the end.
        linha += QLatin1Char('|') + versao + QStringLiteral("|^id^");
      } else {
        // For example "nProc|indProc" becomes "|NPROC¨|INDPROC¨" once the line is upper-cased.
        const QString campos = QString::fromLatin1(r.campos);
        // A record without fields still gets its separator: M01 in 1.10 ends in "M|", while from
        // 2.00 it ends in "M|VTOTTRIB¨".
        if (campos.isEmpty()) linha += QLatin1Char('|');
        // Skipping empty parts matters for the empty list, which would otherwise yield one empty
        // name and add a second "|" with a mark.
        for (const QString& campo : campos.split(QLatin1Char('|'), Qt::SkipEmptyParts))
          linha += QLatin1Char('|') + campo + marca;
      }
    }
    // Upper-casing the whole line makes spellings such as cDV and CDV, or xPed and XPed, come out
    // alike. Digits, separators and the mark have no other case and stay as they are. The line
    // feed comes before the carriage return, the reverse of the usual Windows pair, so code that
    // reads this text must not search for the latter.
    texto += linha.toUpper() + QStringLiteral("\n\r");
  }
  return texto;
}

// Renders the complete table again on each call, so a caller that needs the lines for many
// documents of one version can keep the list.
QStringList LinhasLayoutTXTNFe(const QString& versao) { return KvDividirLinhas(LayoutTXTNFe(versao)); }
