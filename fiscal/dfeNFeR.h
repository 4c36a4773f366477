#pragma once
// The XML reader of an NF-e or NFC-e (layouts 2.00 to 4.00): fills a document model
// from the text in Leitor.Arquivo, a bare NFe or a processed document (nfeProc) whose
// protocol goes into the model's procNFe.
//
// The note is the infNFe element the document's signature signs (the first infNFe when
// none is signed), read as an XML parser reads it; the signature and the NFC-e
// supplement are those beside it, the protocol the one after its NFe.
//
// It reads by searching the text (TLeitor), group by group, and never fails on absent
// data: an absent group leaves its model fields as they were, an absent tag reads as
// empty, 0 or the zero date, and an unlisted code as its enumeration's default. It
// raises only on a missing Id or version, on values that cannot be converted (an
// invalid date, a non-numeric item number) and on what the XML parser refuses to read
// as it is: a DOCTYPE, or a reference XML does not allow ("&#X00E7;", a loose "&").
#include <QString>

#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnNFe.h"

class TNFeR {
public:
  explicit TNFeR(TNFe* nfe) : NFe(nfe) {}
  TNFeR(const TNFeR&) = delete;
  TNFeR& operator=(const TNFeR&) = delete;

  TLeitor Leitor;  // its Arquivo holds the document text to read
  TNFe* NFe;       // the model that is filled (not owned)

  // Reads Leitor.Arquivo into NFe; returns true. Every failure is an exception.
  bool LerXml();

private:
  QChar aspas_ = QLatin1Char('"');

  void LerIde();
  void LerNFref();
  void LerEmit();
  void LerAvulsa();
  void LerDest();
  void LerLocal(const QString& grupo, TRetirada& local);
  void LerAutXML();
  void LerDet();
  void LerItem(TDetCollectionItem& item);
  void LerProd(TProd& prod);
  void LerComb(TComb& comb);
  void LerImposto(TDetCollectionItem& item);
  void LerTotal();
  void LerTransp();
  void LerCobr();
  void LerPag();
  void LerInfAdic();
  void LerCana();
  void LerSignature();
  void LerProtocolo();

  // Reads of the current group.
  QString texto(QStringView tag);
  QString digitos(QStringView tag);
  int inteiro(QStringView tag);
  double decimal(QStringView tag);
  TDateTime data(QStringView tag);
  TDateTime dataHora(QStringView tag);
  // The text of the integer read (for codes written as numbers).
  QString inteiroComoTexto(QStringView tag);
  bool extrai(int nivel, const QString& tag, int ocorrencia = 1);
};
