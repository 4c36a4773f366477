/*
 * Keeps one certificate in memory and uses it to sign XML and to post it over HTTPS. Signing, the
 * certificate queries and posts with UseCertificateHTTP on obtain it through Certificado(), which
 * loads it at the first need; schema validation needs none. The source fields are read only while
 * nothing is loaded, so a new source takes effect after DescarregarCertificado. A post leaves its
 * result codes in the object for the caller to read afterwards.
 */
#include "platform/KvDFeSSL.h"

#include <QStringList>

#include "platform/KvAbort.h"
#include "platform/KvAssinador.h"
#include "platform/KvHttp.h"
#include "platform/KvXmlSchema.h"

void TDFeSSL::setSenha(const QString& s) {
  // Setting the same password again keeps the loaded certificate; a different one drops it, so the
  // next use loads with the new password.
  if (s != senha_) DescarregarCertificado();
  senha_ = s;
}

void TDFeSSL::DescarregarCertificado() { cert_ = kv::KvCertificado(); }

void TDFeSSL::CarregarCertificado() {
  if (cert_.carregado()) return;
  // The first filled source wins and later ones are not tried, even if loading from it fails: with
  // both DadosPFX and ArquivoPFX set, the file is ignored.
  if (!DadosPFX.isEmpty()) cert_ = kv::KvCertificado::dePfx(DadosPFX, senha_);
  else if (!ArquivoPFX.trimmed().isEmpty()) cert_ = kv::KvCertificado::deArquivoPfx(ArquivoPFX.trimmed(), senha_);
  else if (!URLPFX.trimmed().isEmpty())
    throw EKvErro(QStringLiteral("Certificado digital por endereço (URLPFX) não é suportado: informe o arquivo PFX"));
  else if (!NumeroSerie.trimmed().isEmpty()) cert_ = kv::KvCertificado::doRepositorio(NumeroSerie);
  else throw EKvErro(QStringLiteral("Certificado digital não informado"));
}

const kv::KvCertificado& TDFeSSL::Certificado() {
  CarregarCertificado();
  return cert_;
}

namespace {
// Certificado() is called inside the try, so a loading failure becomes an empty value of the
// getter's own type; exceptions other than EKvErro still reach the caller.
template <typename F>
auto seCarregar(TDFeSSL& s, F f) -> decltype(f(s.Certificado())) {
  try {
    return f(s.Certificado());
  } catch (const EKvErro&) {
    return {};
  }
}
}  // namespace

QString TDFeSSL::CertCNPJ() {
  return seCarregar(*this, [](const kv::KvCertificado& c) { return c.cnpjCpf(); });
}
QDateTime TDFeSSL::CertDataVenc() {
  return seCarregar(*this, [](const kv::KvCertificado& c) { return c.validoAte(); });
}
QString TDFeSSL::CertNumeroSerie() {
  return seCarregar(*this, [](const kv::KvCertificado& c) { return c.numeroSerie(); });
}
QString TDFeSSL::CertRazaoSocial() {
  return seCarregar(*this, [](const kv::KvCertificado& c) { return c.razaoSocial(); });
}
QString TDFeSSL::CertSubjectName() {
  return seCarregar(*this, [](const kv::KvCertificado& c) { return c.nomeSujeito(); });
}
QString TDFeSSL::CertIssuerName() {
  return seCarregar(*this, [](const kv::KvCertificado& c) { return c.nomeEmissor(); });
}

QByteArray TDFeSSL::Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                            const QString& SignatureNode, const QString& SelectionNamespaces,
                            const QString& IdSignature) {
  QByteArray xml = ConteudoXML;
  if (OnAntesDeAssinar) OnAntesDeAssinar(xml, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
  // The certificate is asked for after the hook has run, and the text is signed as the hook left
  // it. The last three parameters reach the hook alone.
  return kv::assinaXml(xml, docElement, infElement, Certificado());
}

bool TDFeSSL::Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
  QStringList erros;
  const bool ok = kv::KvXmlSchema::validarBytes(ConteudoXML, ArqSchema, &erros);
  MsgErro = erros.join(QStringLiteral("\r\n"));
  return ok;
}

QByteArray TDFeSSL::Enviar(const QByteArray& ConteudoXML, const QString& URL, const QString& SoapAction,
                           const QString& MimeType, const QString& AuthorizationHeader) {
  // Cleared first because loading the certificate below can raise before any request is made; the
  // codes of an earlier post must not remain then.
  httpCode_ = 0;
  internalCode_ = 0;
  kv::OpcoesHttp o;
  o.tempoLimiteMs = TimeOut;
  o.porThread = TimeOutPorThread;
  o.proxyHost = ProxyHost;
  o.proxyPorta = ProxyPort;
  o.proxyUsuario = ProxyUser;
  o.proxySenha = ProxyPass;
  o.arquivoCA = ArquivoCA;
  // The authorities accept nothing older than TLS 1.2: an older or unset choice
  // (a stored code of SSL 2, SSL 3 or TLS 1.0/1.1) is used as TLS 1.2.
  o.versaoTls = SSLType == LT_TLSv1_3 ? static_cast<int>(LT_TLSv1_3) : static_cast<int>(LT_TLSv1_2);
  const kv::KvCertificado* c = UseCertificateHTTP ? &Certificado() : nullptr;
  kv::RespostaHttp r;
  try {
    kv::enviaHttp(ConteudoXML, URL, SoapAction, MimeType, AuthorizationHeader, c, o, r);
  } catch (...) {
    // r is filled by reference, so what enviaHttp stored before raising can still be read, and
    // HTTPResultCode() and InternalErrorCode() work after a failure.
    httpCode_ = r.codigoHttp;
    internalCode_ = r.erroInterno;
    throw;
  }
  httpCode_ = r.codigoHttp;
  internalCode_ = r.erroInterno;
  return r.corpo;
}
