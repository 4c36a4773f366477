#pragma once
// The authorisation protocol of one NF-e or NFC-e, and the processed document (nfeProc)
// that joins the signed NFe element with its protNFe element.
//
// The fields hold the protocol (every document model keeps one, the reader fills it from
// a processed document). GerarXML builds the processed document into the generator's
// ArquivoFormatoXML from XmlNFe and XmlProt; when both are empty it first builds them
// from the note file and a query response file or from the fields.
#include <QString>

#include "fiscal/dfeGerador.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvDateTime.h"

class TProcNFe {
public:
  // Writes the processed document; holds the result text and the alerts.
  TGerador Gerador;

  QString CaminhoNFe;          // the note's XML file (used when no XML texts are given)
  QString CaminhoRetConsReci;  // a receipt-query response holding protNFe elements
  QString CaminhoRetConsSit;   // a situation-query response
  TdfeTipoAmbiente tpAmb{};
  QString verAplic;
  QString chNFe;
  TDateTime dhRecbto = 0;
  QString nProt;
  QString digVal;
  int cStat = 0;
  QString xMotivo;
  QString Versao;  // written in the versao attributes of nfeProc and protNFe ("4.00")
  int cMsg = 0;
  QString xMsg;
  QString XmlNFe;   // the signed note's XML
  QString XmlProt;  // the protNFe element's XML

  // Builds the processed document; true when no alert was recorded. The text is in
  // Gerador.ArquivoFormatoXML, the reasons of a false result in its ListaDeAlertas.
  bool GerarXML();
};

// One element of a protocol: "<tag>", the value with the XML special characters escaped
// (a reason text holding "&" or "<" must not break the document), "</tag>".
QString ElementoProtocolo(const QString& tag, const QString& valor);
