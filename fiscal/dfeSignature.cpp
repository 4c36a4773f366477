#include "fiscal/dfeSignature.h"

#include "platform/KvFiscalUtil.h"

namespace {
const QString kC14N = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
}  // namespace

TSignature::TSignature() : gerador_(std::make_unique<TGerador>()) {}
TSignature::~TSignature() = default;

void TSignature::Clear() {
  URI.clear();
  DigestValue.clear();
  SignatureValue.clear();
  X509Certificate.clear();
}

void TSignature::Assign(const TSignature& origem) {
  URI = origem.URI;
  DigestValue = origem.DigestValue;
  SignatureValue = origem.SignatureValue;
  X509Certificate = origem.X509Certificate;
}

bool TSignature::GerarXML() {
  TGerador& g = *gerador_;
  g.ArquivoFormatoXML.clear();
  // Alerts of an earlier element must not make this one invalid.
  g.ListaDeAlertas.clear();
  // Each element starts from an empty path of open groups, as with a new generator.
  // The path only names groups in the alerts, and its self-closing tags and the groups
  // opened with attributes never leave it: a signature written over and over (the same
  // note, on a till that runs for weeks) would make it grow, and its alerts, without end.
  g.TagNivel.clear();
  g.Opcoes.TagVaziaNoFormatoResumido = false;
  // Each entry takes back the indentation step that the self-closing tag before it added.
  g.TagsSemIdentacao = QStringLiteral(
      "|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR/"
      "|/Transforms|/Reference|");

  g.wGrupo(QStringLiteral("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\""), QStringLiteral("XS01"));
  g.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
  g.wGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"") + kC14N + QStringLiteral("\"/"),
           QStringLiteral("XS03"));
  g.wGrupo(QStringLiteral("SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/"),
           QStringLiteral("XS05"));
  // The values are Base64 and an Id, left as they are; whatever a read document
  // put there that is markup stays text.
  g.wGrupo(QStringLiteral("Reference URI=\"") + kvfiscal::EscaparXML(URI) + QLatin1Char('"'),
           QStringLiteral("XS07"));
  g.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
  g.wGrupo(QStringLiteral("Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/"),
           QStringLiteral("SX12"));
  g.wGrupo(QStringLiteral("Transform Algorithm=\"") + kC14N + QStringLiteral("\"/"), QStringLiteral("SX12"));
  g.wGrupo(QStringLiteral("/Transforms"));
  g.wGrupo(QStringLiteral("DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/"),
           QStringLiteral("XS15"));
  g.wCampo(fcTexto, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1,
           kvfiscal::EscaparXML(DigestValue), QStringLiteral("Digest Value"), false);
  g.wGrupo(QStringLiteral("/Reference"));
  g.wGrupo(QStringLiteral("/SignedInfo"));
  g.wCampo(fcTexto, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1,
           kvfiscal::EscaparXML(SignatureValue), QStringLiteral("Signature Value"), false);
  g.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
  g.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
  g.wCampo(fcTexto, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1,
           kvfiscal::EscaparXML(X509Certificate), QStringLiteral("X509 Certificate"), false);
  g.wGrupo(QStringLiteral("/X509Data"));
  g.wGrupo(QStringLiteral("/KeyInfo"));
  g.wGrupo(QStringLiteral("/Signature"));
  return g.ListaDeAlertas.isEmpty();
}
