#pragma once
// Status of one note (retConsSitNFe): head, its protocol, its cancellation and its
// events; also reads a synchronous authorisation answer renamed to this root.
#include <memory>

#include "fiscal/dfe/dfeColecao.h"
#include "fiscal/dfe/dfeRetEnvEventoNFe.h"
#include "fiscal/dfeLeitor.h"
#include "fiscal/dfeProcNFe.h"
#include "platform/KvDateTime.h"

struct TRetCancNFe {
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  TDateTime dhRecbto = 0;
  int cStat = 0;
  int cUF = 0;
  QString chNFe, verAplic, nProt, xMotivo;
};

class TRetEventoNFeCollection : public TDFeColecao<TRetEventoNFe> {};

class TRetConsSitNFe {
public:
  bool LerXml();

  TLeitor Leitor;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  TDateTime dhRecbto = 0;
  QString chNFe;
  TProcNFe protNFe;
  TRetCancNFe retCancNFe;
  std::unique_ptr<TRetEventoNFeCollection> procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
  QString nRec;
  QString XMLprotNFe;
  // Why the last read, its own or one of its events', ended before its end (a value
  // that is no number, no date); empty when the answer read whole.
  QString ErroLeitura;
};
