#pragma once
// One event about a note (infEvento with its detail) and the authority's result
// of one event.
#include <QStringList>

#include "fiscal/dfe/dfeColecao.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvDateTime.h"

struct TDestinatario {
  QString UF, CNPJCPF, idEstrangeiro, IE;
};

struct TitemPedidoCollectionItem {
  int numItem = 0;
  double qtdeItem = 0;
};

struct TautXMLEventoItem {
  QString CNPJCPF;
};

class TDetEvento {
public:
  void SetxCondUso(const QString& v);  // an empty text takes the standard conditions text
  const QString& xCondUso() const { return xCondUso_; }

  QString descEvento, xCorrecao, nProt, xJust;
  int cOrgaoAutor = 0;
  TdfeTipoAutor tpAutor{};
  QString verAplic;
  TDateTime dhEmi = 0;
  TdfeTipoNF tpNF = tnfSaida;
  QString IE;
  TDestinatario dest;
  double vNF = 0, vICMS = 0, vST = 0;
  TDFeColecao<TitemPedidoCollectionItem> itemPedido;
  QString idPedidoCancelado, chNFeRef;
  TDateTime dhEntrega = 0;
  QString nDoc, xNome;
  double latGPS = 0, longGPS = 0;
  QString hashComprovante;
  TDateTime dhHashComprovante = 0;
  QString nProtEvento;
  TDFeColecao<TautXMLEventoItem> autXML;
  TdfeAutorizacao tpAutorizacao = auNaoPermite;

private:
  QString xCondUso_;
};

// The standard conditions text of the correction letter.
QString CondicoesDeUsoCCe();

class TInfEvento {
public:
  int cOrgao() const;  // the stored value, or the state code of the key when 0
  QString TipoEvento() const { return TpEventoToStr(tpEvento); }
  QString DescEvento() const;

  QString ID;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString CNPJ;
  int cOrgaoInformado = 0;
  QString chNFe;
  TDateTime dhEvento = 0;
  TdfeTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  QString versaoEvento;
  TDetEvento detEvento;
};

class TRetInfEvento {
public:
  QString Id, NomeArquivo;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cOrgao = 0;
  int cStat = 0;
  QString xMotivo, chNFe;
  TdfeTpEvento tpEvento = teNaoMapeado;
  QString xEvento;
  int nSeqEvento = 0;
  QString CNPJDest, emailDest;
  int cOrgaoAutor = 0;
  TDateTime dhRegEvento = 0;
  QString nProt;
  QStringList chNFePend;
  QString XML;
};
