#pragma once
// Status request of one note by its access key (consSitNFe).
#include "fiscal/dfeGerador.h"
#include "fiscal/pcnConversao.h"

class TConsSitNFe {
public:
  bool GerarXML();

  TGerador Gerador;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString chNFe;
  QString Versao;
};
