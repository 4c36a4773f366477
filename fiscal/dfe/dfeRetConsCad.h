#pragma once
// Taxpayer registry answer (retConsCad) with its records.
#include "fiscal/dfe/dfeColecao.h"
#include "fiscal/dfeLeitor.h"
#include "platform/KvDateTime.h"

class TInfCadCollectionItem {
public:
  QString IE, CNPJ, CPF, UF;
  int cSit = 0, indCredNFe = 0, indCredCTe = 0;
  QString xNome, xFant, xRegApur;
  int CNAE = 0;
  TDateTime dIniAtiv = 0, dUltSit = 0, dBaixa = 0;
  QString IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun;
  int CEP = 0;
};

class TRetConsCad {
public:
  bool LerXml();

  TLeitor Leitor;
  QString versao, verAplic;
  int cStat = 0;
  QString xMotivo, UF, IE, CNPJ, CPF;
  TDateTime dhCons = 0;
  int cUF = 0;
  TDFeColecao<TInfCadCollectionItem> InfCad;
};
