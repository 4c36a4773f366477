#pragma once
// SOAP over HTTPS with the shop's client certificate (libcurl). The server's
// certificate is always verified, against the CA bundle a setting names (the
// system's bundle when none is named).
#include <QByteArray>
#include <QString>

#include "platform/KvTempoLimite.h"

namespace kv {

class KvCertificado;

struct OpcoesHttp {
  int tempoLimiteMs = TempoLimitePadraoMs();  // whole exchange; 0 = libcurl's default
  bool porThread = false;    // run the exchange in a worker thread while the caller waits
  QString proxyHost, proxyPorta, proxyUsuario, proxySenha;
  QString arquivoCA;  // PEM bundle of trusted CAs; empty = the system's
  int versaoTls = 0;  // the minimum: 6 TLS 1.3, any other value TLS 1.2
  bool obtem = false; // a GET of the address (no body sent) instead of the POST
  QString aceita;     // the Accept header; none when empty
  // The most an answer may hold: an authority's answers are a few hundred KB,
  // a distribution of fifty documents a few MB. A longer one is refused as it
  // arrives, never held whole.
  qint64 tamanhoMaximo = qint64(32) << 20;
};

struct RespostaHttp {
  int codigoHttp = 0;
  int erroInterno = 0;  // libcurl's code, 0 when the exchange itself worked
  QByteArray corpo;
};

// Posts the body (or gets the address, `opcoes.obtem`). The content type defaults to "application/soap+xml; charset=utf-8";
// a SOAP action is sent as its "action" parameter (SOAP 1.2). The client
// certificate is presented when given. Raises EKvErro on an address that is not
// "https://" (nothing is sent), a transport failure, a time-out, an answer
// longer than `opcoes.tamanhoMaximo` (its body left empty) or an HTTP status
// outside 200 to 202, after filling `resposta`.
QByteArray enviaHttp(const QByteArray& corpo, const QString& url, const QString& soapAction,
                     const QString& tipoConteudo, const QString& autorizacao, const KvCertificado* certificado,
                     const OpcoesHttp& opcoes, RespostaHttp& resposta);

}  // namespace kv
