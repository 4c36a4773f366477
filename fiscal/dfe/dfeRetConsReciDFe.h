#pragma once
// Result of a batch: head and one protocol per note (retConsReciNFe for NF-e).
#include "fiscal/dfe/dfeColecao.h"
#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvDateTime.h"

class TProtDFeCollectionItem {
public:
  QString Id;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic, chDFe;
  TDateTime dhRecbto = 0;
  QString nProt, digVal;
  int cStat = 0;
  QString xMotivo, XMLprotDFe;
  int cMsg = 0;
  QString xMsg;
};

class TProtDFeCollection : public TDFeColecao<TProtDFeCollectionItem> {};

class TRetConsReciDFe {
public:
  explicit TRetConsReciDFe(const QString& tagGrupoMsg) : TagGrupoMsg(tagGrupoMsg) {}
  bool LerXml();

  TLeitor Leitor;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic, nRec;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  int cMsg = 0;
  QString xMsg;
  TProtDFeCollection ProtDFe;
  QString TagGrupoMsg;
  // Why the last read ended before the end of the text (a value that is no number,
  // no date); empty when the answer read whole.
  QString ErroLeitura;
};
