#pragma once
// Enveloped XML signatures (XMLDSig) of the fiscal documents: the element named by
// its Id is signed with the certificate, canonicalised with C14N 1.0, RSA-SHA1 as
// the NF-e layout requires (SHA-256 where asked), the certificate in KeyInfo.
#include <QByteArray>
#include <QString>
#include <vector>

namespace kv {

class KvCertificado;

enum class AlgoritmoAssinatura { Sha1, Sha256 };

// Signs infElement (the first element of that name inside docElement, or the
// document element when docElement is empty) and places the Signature as the last
// child of docElement, replacing an old one. The text is UTF-8; the result keeps an
// XML declaration only when the input had one and has no line break or blank
// between elements. Raises EKvErro with the reason; a text with entity references, or
// whose Id holds a blank, an apostrophe or a parenthesis (no verifier would resolve
// the reference), is refused.
QByteArray assinaXml(const QByteArray& xml, const QString& docElement, const QString& infElement,
                     const KvCertificado& certificado, AlgoritmoAssinatura algoritmo = AlgoritmoAssinatura::Sha1);

struct AssinaturaVerificada {
  bool valida = false;
  QString erro;              // why it failed
  QString uri;               // Reference URI ("#NFe...")
  QString elementoAssinado;  // name of the element the URI points at
  QByteArray certificadoDer;
};

// Checks every Signature element of the document: the digest and the signature
// value, that the reference points at an element with that Id, and, when a CA file
// (PEM) is given, that the signing certificate chains to it. An empty list means
// the text holds no signature; a text that is no XML, or that is refused for nesting too
// deep or entities that grow without bound, gives one failed entry with the reason.
std::vector<AssinaturaVerificada> verificaAssinaturas(const QByteArray& xml, const QString& arquivoCA = QString());

}  // namespace kv
