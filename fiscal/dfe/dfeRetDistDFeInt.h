#pragma once
// Answer of the distribution service (retDistDFeInt): the head and every docZip
// item decoded, decompressed and read into a note summary, an event summary, a
// processed note or a processed event.
#include "fiscal/dfe/dfeColecao.h"
#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvDateTime.h"

struct TresDFe {
  QString chDFe, CNPJCPF, xNome, IE;
  TDateTime dhEmi = 0;
  TdfeTipoNF tpNF = tnfSaida;
  double vNF = 0;
  QString digVal;
  TDateTime dhRecbto = 0;
  QString nProt;
  TdfeSituacaoDFe cSitDFe = sdfAutorizada;
};

struct TresEvento {
  int cOrgao = 0;
  QString CNPJCPF, chDFe;
  TDateTime dhEvento = 0;
  TdfeTpEvento tpEvento = teNaoMapeado;
  QString CodigoEvento;  // tpEvento as received (an event outside the known list keeps its own code)
  int nSeqEvento = 0;
  QString xEvento;
  TDateTime dhRecbto = 0;
  QString nProt;
};

struct TDetEventoCTe {
  QString chCTe;
  TdfeTipoModal modal{};
  TDateTime dhEmi = 0;
  QString nProt;
  TDateTime dhRecbto = 0;
};

struct TDetEventoEmit {
  QString CNPJ, IE, xNome;
};

struct TitensAverbadosCollectionItem {
  TDateTime dhEmbarque = 0, dhAverbacao = 0;
  QString nDue;
  int nItem = 0, nItemDue = 0, motAlteracao = 0;
  // The quantity averbated in the item's tax unit: up to four decimals, negative in a
  // correction of the quantity.
  double qItem = 0;
};

struct TprocEvento_DetEvento {
  QString versao, descEvento, nProt, xJust, xCorrecao;
  int tpAutor = 0;
  QString verAplic;
  TDetEventoCTe CTe;
  TDetEventoEmit emit;
  TDFeColecao<TitensAverbadosCollectionItem> itensAverbados;
};

struct TprocEvento_RetInfEvento {
  QString Id;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cOrgao = 0, cStat = 0;
  QString xMotivo, chDFe;
  TdfeTpEvento tpEvento = teNaoMapeado;
  QString xEvento;
  int nSeqEvento = 0;
  QString CNPJDest;
  TDateTime dhRegEvento = 0;
  QString nProt;
};

struct TprocEvento {
  QString Id;
  int cOrgao = 0;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString CNPJ, chDFe;
  TDateTime dhEvento = 0;
  TdfeTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  QString verEvento;
  TprocEvento_DetEvento detEvento;
  TprocEvento_RetInfEvento RetinfEvento;
};

class TdocZipCollectionItem {
public:
  QString NSU;
  TSchemaDFe schema{};
  QString InfZip;
  TresDFe resDFe;
  TresEvento resEvento;
  TprocEvento procEvento;
  QString XML;
  QString NomeArq;
};

class TRetDistDFeInt {
public:
  explicit TRetDistDFeInt(const QString& tagDocumento) : TagDocumento(tagDocumento) {}
  // Raises (a general error with the same message) on a bad schema name, content or value,
  // and on documents that inflate beyond the bounds: each one (kv::descompacta) and
  // all of the answer together (InfladoMaximoDistribuicao; an answer brings at most
  // 50 documents, most of them summaries of a few KB).
  bool LerXml();
  static constexpr qint64 InfladoMaximoDistribuicao = qint64(32) << 20;

  TLeitor Leitor;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  TDateTime dhResp = 0;
  QString ultNSU, maxNSU;
  QString XmlRetorno;
  TDFeColecao<TdocZipCollectionItem> docZip;
  QString TagDocumento;

private:
  void LerDocumento(TdocZipCollectionItem& item, const QString& doc);
};

// Text of a distributed document: XML entities and accented-letter entities
// ("&aacute;", "&ccedil;" ...) decoded.
QString DecodificaTextoDistribuido(const QString& texto);
