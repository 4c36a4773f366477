#pragma once
// The XML reader of a CF-e SAT: the authorised document the device returns (which
// replaces the whole model) or the sale-data form (laid over the model: its items and
// payment means are appended). It does not validate: absent fields read as empty or
// zero, unlisted codes as the values each field names. A malformed date or time, or a
// non-numeric item number, raises the conversion error.
#include "fiscal/dfeLeitor.h"
#include "fiscal/sat/dfeCFe.h"

class TCFeR {
public:
  explicit TCFeR(TCFe* cfe) : CFe(cfe) {}
  TCFeR(const TCFeR&) = delete;
  TCFeR& operator=(const TCFeR&) = delete;

  TLeitor Leitor;  // its Arquivo holds the text to read
  TCFe* CFe;       // not owned

  // Reads Leitor.Arquivo into CFe; always true.
  bool LerXml();

private:
  void LerItens();
  void LerItem(cfe::TDetCollectionItem& item);
  void LerTotal();
  void LerPgto();
  void LerObservacoes();

  QString texto(QStringView tag);
  int inteiro(QStringView tag);
  Currency moeda(QStringView tag);
  bool extrai(int nivel, const QString& tag, int ocorrencia = 1);
};
