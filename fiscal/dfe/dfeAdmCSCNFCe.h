#pragma once
// Administration of the NFC-e security code (admCscNFCe): query, new code, revocation.
#include "fiscal/dfeGerador.h"
#include "fiscal/pcnConversao.h"

class TAdmCSCNFCe {
public:
  bool GerarXML();

  TGerador Gerador;
  QString Versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  TdfeIndOperacaoCSC indOp = iocConsultaCSC;
  QString raizCNPJ;
  int idCsc = 0;
  QString codigoCsc;  // the secret code; written only for the revocation
};
