#pragma once
// Receipt of a submitted batch (retEnviNFe, asynchronous form).
#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvDateTime.h"

struct TInfREC {
  QString nRec;
  TDateTime dhRecbto = 0;
  int tMed = 0;
};

class TretEnvNFe {
public:
  bool LerXml();

  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  int cStat = 0;
  TLeitor Leitor;
  int cUF = 0;
  QString verAplic;
  QString xMotivo;
  TInfREC infRec;
  // Why the last read ended before the end of the text (a value that is no number,
  // no date); empty when the answer read whole.
  QString ErroLeitura;
};
