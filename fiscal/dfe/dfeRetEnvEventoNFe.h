#pragma once
// Result of an event batch (retEnvEvento), or one processed event (procEventoNFe):
// the event part and the result part are read independently.
#include "fiscal/dfe/dfeEventoNFe.h"
#include "fiscal/dfeLeitor.h"
#include "fiscal/dfeSignature.h"

class TRetInfEventoCollectionItem {
public:
  TRetInfEvento RetInfEvento;
};

class TRetEventoNFe {
public:
  bool LerXml();

  qint64 idLote = 0;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  TLeitor Leitor;
  int cStat = 0;
  int cOrgao = 0;
  QString xMotivo;
  TDFeColecao<TRetInfEventoCollectionItem> retEvento;
  TInfEvento InfEvento;
  TSignature Signature;
  QString XML;
  // Why the last read ended before the end of the text (a value that is no number,
  // no date); empty when it read whole.
  QString ErroLeitura;
};
