#pragma once
// The certificate, signature, schema and HTTPS facade of the fiscal components
// (TDFeSSL). It holds the certificate settings the component's configuration hands
// it, loads the A1 certificate when first needed, signs documents by element name,
// validates documents against XSD files and posts SOAP envelopes over HTTPS with
// the certificate. On this platform every library choice means the same engines:
// OpenSSL for certificates and TLS, xmlsec for signatures, libxml2 for schemas,
// libcurl for HTTPS.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "platform/KvCertificado.h"
#include "platform/KvTempoLimite.h"

enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };

// Called before signing: may change the XML; the other values are informative.
using TDFeSSLAntesDeAssinar =
    std::function<void(QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature)>;

class TDFeSSL {
public:
  TDFeSSL() = default;

  // Certificate source: the PFX bytes, else the PFX file, else the address of a
  // PFX; a serial number alone names a certificate store, which this platform has not.
  QString URLPFX, ArquivoPFX, NumeroSerie;
  QByteArray DadosPFX;
  QString NameSpaceURI;
  QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  int TimeOut = kv::TempoLimitePadraoMs();
  bool TimeOutPorThread = false;
  TSSLType SSLType = LT_all;
  TSSLCryptLib SSLCryptLib = cryNone;
  TSSLHttpLib SSLHttpLib = httpNone;
  TSSLXmlSignLib SSLXmlSignLib = xsNone;
  bool UseCertificateHTTP = true;
  // PEM bundle of the CAs trusted for the authorities' servers; empty = the system's.
  QString ArquivoCA;
  TDFeSSLAntesDeAssinar OnAntesDeAssinar;

  void setSenha(const QString& s);
  // Any change of the certificate settings makes the next use load it again.
  void DescarregarCertificado();
  // Loads the certificate (raises EKvErro with the reason); nothing when loaded.
  void CarregarCertificado();
  bool CertificadoCarregado() const { return cert_.carregado(); }
  const kv::KvCertificado& Certificado();  // loads when needed

  QString CertCNPJ();        // empty when no certificate is configured or it cannot be loaded
  QDateTime CertDataVenc();  // invalid when no certificate could be loaded
  QString CertNumeroSerie();
  QString CertRazaoSocial();
  QString CertSubjectName();
  QString CertIssuerName();

  // Enveloped signature of infElement inside docElement (Part of the XML signature
  // facade); the text is UTF-8. Raises EKvErro.
  QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                     const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                     const QString& IdSignature = QString());
  // True when the XML is valid for the schema file; MsgErro gets the findings.
  bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
  // Posts the envelope and returns the answer's body; raises EKvErro on failure
  // (HTTP status outside 200-202, time-out, no connection).
  QByteArray Enviar(const QByteArray& ConteudoXML, const QString& URL, const QString& SoapAction,
                    const QString& MimeType = QString(), const QString& AuthorizationHeader = QString());
  int HTTPResultCode() const { return httpCode_; }
  int InternalErrorCode() const { return internalCode_; }

private:
  QString senha_;
  kv::KvCertificado cert_;
  int httpCode_ = 0;
  int internalCode_ = 0;
};
