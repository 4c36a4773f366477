#pragma once
// A1 digital certificates (PKCS#12 / PFX) of the shop: loaded from a file or from
// the file's bytes with its password, they sign the fiscal documents and identify
// the shop to the tax authority over HTTPS.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

struct x509_st;
struct evp_pkey_st;
struct stack_st_X509;

namespace kv {

class KvCertificado {
public:
  KvCertificado();  // empty: carregado() is false

  // Raise EKvErro with the reason (file missing, wrong password, damaged file).
  // A PFX is a file from outside: one larger than TamanhoMaximoPfx is refused
  // before it is read, and one whose key derivations or MAC ask for more than
  // IteracoesMaximasPfx rounds (a real A1 file asks for a few thousand) before
  // any is worked out.
  static KvCertificado dePfx(const QByteArray& dadosPfx, const QString& senha);
  static KvCertificado deArquivoPfx(const QString& arquivo, const QString& senha);
  // The bytes of a PFX file, refused (EKvErro) when missing or above the size.
  static QByteArray leArquivoPfx(const QString& arquivo);
  static constexpr qint64 TamanhoMaximoPfx = 4 * 1024 * 1024;
  static constexpr qint64 IteracoesMaximasPfx = 1000000;
  // A certificate without key (the DER bytes of an X.509 certificate); used to
  // read the certificate of a signature.
  static KvCertificado deDer(const QByteArray& der);
  // A certificate of the program's own certificate store by its serial number
  // (the store the fiscal settings install, defineRepositorio); raises EKvErro
  // when the store has none of that serial, or no store is installed.
  static KvCertificado doRepositorio(const QString& numeroSerie);

  bool carregado() const { return static_cast<bool>(d_); }
  bool temChavePrivada() const;

  QString nomeSujeito() const;  // "CN=..., OU=..., O=..., C=BR"
  QString nomeComum() const;    // the CN
  QString razaoSocial() const;  // the CN without the ":CNPJ" tail
  // The holder's CNPJ (ICP-Brasil subjectAltName 2.16.76.1.3.3), else the CPF
  // (inside 2.16.76.1.3.1), else the digits after the last ":" of the CN; digits only.
  QString cnpjCpf() const;
  QString numeroSerie() const;    // hexadecimal, upper case
  QString emissor() const;        // issuer's CN
  QString nomeEmissor() const;    // issuer's whole name
  QDateTime validoDesde() const;  // local time
  QDateTime validoAte() const;    // local time
  QByteArray der() const;
  QByteArray derBase64() const;  // the X509Certificate text of a signature

  x509_st* x509() const;
  evp_pkey_st* chave() const;
  stack_st_X509* cadeia() const;  // may be null

private:
  struct Dados;
  std::shared_ptr<Dados> d_;
};

// The reader of the program's certificate store: the PFX bytes and password of
// the certificate of a serial number; false when the store has none. Installed
// by the fiscal settings (none: no store).
using LeitorRepositorio = std::function<bool(const QString& numeroSerie, QByteArray* pfx, QString* senha)>;
void defineRepositorio(LeitorRepositorio leitor);

// Loads OpenSSL's "legacy" provider beside "default" (once per process): most PFX
// files issued in Brazil are RC2-40 encrypted and cannot be read otherwise.
void garanteProvedoresOpenSsl();

// The OpenSSL error queue as text (emptied).
QString errosOpenSsl();

}  // namespace kv
