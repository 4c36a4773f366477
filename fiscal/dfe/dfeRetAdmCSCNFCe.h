#pragma once
// Answer of the NFC-e security-code administration (retAdmCscNFCe).
#include "fiscal/dfe/dfeColecao.h"
#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnConversao.h"

struct TRetdadosCscCollectionItem {
  int idCsc = 0;
  QString codigoCsc;
};

class TRetAdmCSCNFCe {
public:
  bool LerXml();

  TLeitor Leitor;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  TdfeIndOperacaoCSC indOp = iocConsultaCSC;
  int cStat = 0;
  QString xMotivo;
  TDFeColecao<TRetdadosCscCollectionItem> dadosCsc;
};
