#pragma once
// The XMLDSig Signature element of a signed fiscal document: the four values it
// carries and the writing of the element (fixed algorithms: C14N 1.0, RSA-SHA1,
// SHA-1). The digest and signature values are computed by the signer and only
// carried here.
#include "fiscal/dfeGerador.h"

#include <memory>

class TSignature {
public:
  TSignature();
  ~TSignature();
  TSignature(const TSignature&) = delete;
  TSignature& operator=(const TSignature&) = delete;

  // The generator that holds the written element.
  TGerador& Gerador() { return *gerador_; }
  // "#" followed by the Id of the signed group.
  QString URI;
  QString DigestValue;
  QString SignatureValue;
  QString X509Certificate;

  // Empties the four values.
  void Clear();
  // Copies the four values (not the generator).
  void Assign(const TSignature& origem);
  // Writes the element into Gerador().ArquivoFormatoXML (cleared first, and the
  // generator's path of open groups with it); true when the generator's alert list is
  // empty (a value longer than 999 characters records a size alert and is still
  // written).
  bool GerarXML();

private:
  std::unique_ptr<TGerador> gerador_;
};
