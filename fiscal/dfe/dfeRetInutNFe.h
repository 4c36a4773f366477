#pragma once
// Voiding answer (retInutNFe), also read from a processed voiding file.
#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvDateTime.h"

class TRetInutNFe {
public:
  bool LerXml();

  QString versao, Id;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  TLeitor Leitor;
  int cStat = 0;
  QString xMotivo, xJust;
  int cUF = 0, ano = 0;
  QString CNPJ;
  int mod = 0, serie = 0, nNFIni = 0, nNFFin = 0;
  TDateTime dhRecbto = 0;
  QString nProt;
  // Why the last read ended before the end of the text (a value that is no number,
  // no date); empty when the answer read whole.
  QString ErroLeitura;
};
