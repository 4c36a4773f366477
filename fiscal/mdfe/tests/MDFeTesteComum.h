#pragma once
// What the MDF-e tests share: a manifest with every group the build fills, the
// component set up on the test certificate and the repository's schemas, and the
// outside tools' verdicts (xmllint against the schema, xmlsec1 on the signature).
#include <QByteArray>
#include <QString>

#include "fiscal/mdfe/KvMDFeServicos.h"

namespace kvtest::mdfe {

// The schemas of the repository (data/schemas/mdfe/PL_MDFe_300a).
QString pastaSchemasMDFe();
// A manifest of the test certificate's company (CNPJ 11222333000181, RS) with
// every group: loading and route, traction vehicle with two drivers, a trailer,
// a toll voucher, two unloading cities with a CT-e and an NF-e carrying transport
// and cargo units with seals, totals, seals, downloaders and notes.
::mdfe::Manifesto manifestoCompleto();
// The component signing with the test company's certificate, validating against
// the repository's schemas, no waits between the result queries.
void preparaComponente(::mdfe::TKvMDFe& c);
// xmllint --schema on the text (the file given); the tool's output in Saida.
bool xmllintAceita(const QByteArray& xml, const QString& xsd, QString* Saida = nullptr);
// xmlsec1 --verify of the element with that Id attribute against the test CA.
bool xmlsec1Aceita(const QByteArray& xml, const QString& elemento);

// A registered event's protocol number as a hostile answer may give it (the
// element missing, blank, or with a letter in it), with the refusal naming it.
struct ProtocoloDoEventoRuim {
  const char* nProt;  // the whole element, empty when missing
  const char* erro;
};
extern const ProtocoloDoEventoRuim ProtocolosDoEventoRuins[3];
// The answer with every <nProt> element replaced by that one (none when empty).
QByteArray ComProtocolo(const QByteArray& Resposta, const char* NProt);

}  // namespace kvtest::mdfe
