#pragma once
// Test certificates, made by KvCertificadosTeste.sh with the openssl command line
// the first time a test asks for them (once per build folder).
#include <QString>

namespace kvtest {

struct CertificadosTeste {
  QString pasta;
  QString senha;  // password of every PFX of the folder
  QString arquivo(const QString& nome) const { return pasta + "/" + nome; }
  QString ca() const { return arquivo("ca.crt"); }
  QString pfxEmpresa() const { return arquivo("cliente.pfx"); }  // CNPJ 11222333000181
};

// The folder of test certificates; fails the calling test when it cannot be made.
const CertificadosTeste& certificadosTeste();

}  // namespace kvtest
