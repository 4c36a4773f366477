#pragma once
// Notes for the tests of the NF-e model, writer and reader: a complete NF-e (model 55)
// and NFC-e (model 65) of layout 4.00 with valid identifiers, the schema check of the
// written XML, and a few text helpers.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "fiscal/pcnNFe.h"

namespace nfeteste {

// The fixed moment of issue of the test notes (15/03/2024 10:20:30, São Paulo).
TDateTime momentoEmissao();

// Every test note is written with the state offsets (-03:00 in São Paulo in 2024).
void fixarFusoHorario();

// A complete note of layout 4.00: issuer in São Paulo, one goods item taxed under the
// normal regime (CST 00), PIS/COFINS at a rate, transport and a cash payment. Model 55
// has a recipient with its address, billing and a card payment; model 65 has no
// recipient and carries the QR code group. Writing it records no alert.
void preencherNota(TNFe& nfe, int modelo);

// A model-55 note of layout 4.00 that carries every group of the layout: referenced
// documents, authorised parties, pick-up and delivery places, an item with NVE, import
// declaration, batch, medicine and observations, a weapon item, a fuel item with pump
// readings and returned tax, full transport, intermediary, additional information,
// export, purchase and the technical responsible. Written with the CSRT of
// csrtTeste() (identifier 1) it records no alert.
void preencherTodosOsGrupos(TNFe& nfe);
inline QString csrtTeste() { return QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"); }

// A plain goods item (one unit of 1.00) of the given number.
void produtoSimples(TProd& p, int nItem, const QString& xProd, const QString& NCM);

// One ICMS situation of the tests: the issuer's regime, the group it is written in and
// the values that fill it.
struct CasoICMS {
  const char* nome;
  TdfeCRT crt;
  const char* grupo;
  std::function<void(TICMS&)> preencher;
};
// Every CST and CSOSN situation, with the values their groups carry.
const std::vector<CasoICMS>& casosICMS();

// Fills the Signature with base64 placeholders of the right shape, so that the writer
// appends a Signature element and the note can be checked against nfe_v4.00.xsd.
void assinaturaFicticia(TNFe& nfe);

// Path of a schema of the official 4.00 package; empty when the shared folder is missing.
QString esquema(const QString& arquivo);

// Validates the text against the schema file of the 4.00 package; the findings go to
// `erros`.
bool valida(const QString& xml, const QString& arquivo, QStringList* erros);

// The text between "<tag>" (or "<tag " with attributes) and its "</tag>", the first one; empty when absent.
QString elemento(const QString& xml, const QString& tag);

// How many times the text occurs.
int ocorrencias(const QString& xml, const QString& trecho);

}  // namespace nfeteste
