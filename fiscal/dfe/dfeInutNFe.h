#pragma once
// Voiding request of a range of note numbers (inutNFe), signed by the client.
#include "fiscal/dfe/dfeRetInutNFe.h"
#include "fiscal/dfeGerador.h"
#include "fiscal/dfeLeitor.h"
#include "fiscal/dfeSignature.h"
#include "fiscal/pcnConversao.h"

class TinutNFe {
public:
  // Writes the request and stores the identifier in ID; true when no alert.
  bool GerarXML();

  TGerador Gerador;
  TLeitor Leitor;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  int cUF = 0;
  int ano = 0;
  QString CNPJ;
  int modelo = 0, serie = 0, nNFIni = 0, nNFFin = 0;
  QString xJust;
  QString ID;
  QString Versao;
  TRetInutNFe RetInutNFe;
  TSignature Signature;
};
