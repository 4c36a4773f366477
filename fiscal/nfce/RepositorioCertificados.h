#pragma once
// The program's own store of A1 certificates, where a company's certificate is
// chosen by its serial number. A PFX is imported with its password: read first,
// then copied into the folder "certificados" of the program folder, which only
// the program's user can read, as "<serial>.pfx", its password beside it as
// "<serial>.senha" under the installation's key (the credentials file's). The
// certificate facade reads the store by serial (kv::KvCertificado::doRepositorio)
// once InstalaRepositorio has run. A3 tokens are not supported.
#include <QDate>
#include <QList>
#include <QString>

namespace certificado {

// One certificate of the store as the chooser lists it.
struct CertificadoGuardado {
  QString Serie, Titular, Emissor;
  QDate Validade;
};

// The store's folder.
QString PastaRepositorio();
// Every certificate of the store that opens with its own password, by holder.
QList<CertificadoGuardado> ListaRepositorio();
// Imports a PFX file with its password. False with the reason (Portuguese) in
// *Erro when it cannot be read with that password or stored; *Serie gets the
// certificate's serial. Importing a serial again replaces it.
bool ImportaParaRepositorio(const QString& Arquivo, const QString& Senha, QString* Serie, QString* Erro);
// The PFX bytes and the password of a serial; false when the store has none.
bool LeDoRepositorio(const QString& Serie, QByteArray* Pfx, QString* Senha);
// Installs the store's reader in the certificate facade (once; again is harmless).
void InstalaRepositorio();

}  // namespace certificado
