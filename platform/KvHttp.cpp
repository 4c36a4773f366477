/*
 * Sends one HTTPS request with libcurl, optionally with a client certificate, and returns the body
 * or throws EKvErro. enviaHttp copies the input into a Troca and runs executa on it, either
 * directly or on a detached thread that it stops waiting for after a limit. During the transfer
 * libcurl calls back into preparaTls for the certificate and junta for the arriving bytes. executa
 * throws nothing itself: it fills the user's text and the technical text, and enviaHttp logs the
 * second and throws the first.
 */
#include "platform/KvHttp.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/KvAbort.h"
#include "platform/KvCertificado.h"
#include "platform/KvErroRede.h"

namespace kv {
namespace {

void iniciaCurl() {
  // Calls can come from several threads, and the global setup must be finished once before any of
  // them creates a handle.
  static std::once_flag uma;
  std::call_once(uma, [] {
    garanteProvedoresOpenSsl();
    curl_global_init(CURL_GLOBAL_DEFAULT);
  });
}

// The answer as it arrives, up to its ceiling: past it the transfer stops.
struct CorpoResposta {
  QByteArray* corpo = nullptr;
  // Zero means no ceiling.
  qint64 maximo = 0;
  // Tells executa that junta itself stopped the transfer, which libcurl reports only as a write
  // error.
  bool excedeu = false;
};

size_t junta(char* p, size_t tam, size_t n, void* destino) {
  auto* d = static_cast<CorpoResposta*>(destino);
  const qint64 bytes = qint64(tam * n);
  // Checked before appending, so the body never goes past the ceiling: with a limit of 10 and 8
  // bytes held, a block of 4 is refused, while one of 2 still fits. Returning 0 for a non-empty
  // block makes libcurl abort. This also covers answers that do not announce their size.
  if (d->maximo > 0 && d->corpo->size() + bytes > d->maximo) {
    d->excedeu = true;
    return 0;
  }
  d->corpo->append(p, static_cast<qsizetype>(bytes));
  return tam * n;
}

// Hands the certificate and key already in memory to the TLS context: the PFX is
// never written to disk.
CURLcode preparaTls(CURL*, void* sslctx, void* dados) {
  const auto* cert = static_cast<const KvCertificado*>(dados);
  auto* ctx = static_cast<SSL_CTX*>(sslctx);
  // The certificate goes first because OpenSSL then checks the private key against it. Returning
  // an error here makes libcurl give up the connection.
  if (SSL_CTX_use_certificate(ctx, cert->x509()) != 1 || SSL_CTX_use_PrivateKey(ctx, cert->chave()) != 1)
    return CURLE_SSL_CERTPROBLEM;
  // The add1 form takes its own reference to each certificate, so the chain still belongs to the
  // KvCertificado.
  if (STACK_OF(X509)* cadeia = cert->cadeia())
    for (int i = 0; i < sk_X509_num(cadeia); ++i) SSL_CTX_add1_chain_cert(ctx, sk_X509_value(cadeia, i));
  return CURLE_OK;
}

// Holds copies, not references to the caller's data, because a worker may still be using them
// after enviaHttp has thrown for timeout.
struct Troca {
  QByteArray corpo;
  QString url, soapAction, tipoConteudo, autorizacao;
  KvCertificado certificado;
  bool comCertificado = false;
  OpcoesHttp opcoes;
};

// Erro gets what the user reads; Tecnico, on a failure of the exchange itself,
// the library's own text for the log (written by the caller's thread).
RespostaHttp executa(const Troca& t, QString& erro, QString& tecnico) {
  RespostaHttp r;
  CURL* c = curl_easy_init();
  if (!c) {
    erro = QStringLiteral("Falha ao iniciar o cliente HTTP");
    r.erroInterno = CURLE_FAILED_INIT;
    return r;
  }
  char errbuf[CURL_ERROR_SIZE] = {0};
  QString tipo = t.tipoConteudo.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : t.tipoConteudo;
  // SOAP 1.2 carries the action as a parameter of the content type. With "urn:x" the default type
  // gains ; action="urn:x"; a type that already names an action is left alone.
  if (!t.soapAction.isEmpty() && !tipo.contains(QStringLiteral("action="), Qt::CaseInsensitive))
    tipo += QStringLiteral("; action=\"") + t.soapAction + u'"';
  curl_slist* cab = nullptr;
  if (!t.opcoes.obtem) cab = curl_slist_append(cab, QByteArray("Content-Type: " + tipo.toUtf8()).constData());
  if (!t.opcoes.aceita.isEmpty())
    cab = curl_slist_append(cab, QByteArray("Accept: " + t.opcoes.aceita.toUtf8()).constData());
  if (!t.autorizacao.isEmpty())
    cab = curl_slist_append(cab, QByteArray("Authorization: " + t.autorizacao.toUtf8()).constData());
  // A header name without a value removes it, so libcurl does not wait for a "100 Continue" before
  // sending a larger body.
  cab = curl_slist_append(cab, "Expect:");
  const QByteArray url = t.url.toUtf8();
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  if (t.opcoes.obtem) {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy this buffer, so the Troca must live until the transfer ends. The
    // explicit size lets the body hold zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, t.corpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.corpo.size()));
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cab);
  CorpoResposta destino{&r.corpo, t.opcoes.tamanhoMaximo};
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, junta);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &destino);
  // An answer that says beforehand it is longer is not taken at all.
  if (t.opcoes.tamanhoMaximo > 0)
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.opcoes.tamanhoMaximo));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  // Keeps libcurl from using signals for timeouts, which is needed when transfers run on several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  const QByteArray ca = t.opcoes.arquivoCA.toLocal8Bit();
  if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
  if (t.opcoes.tempoLimiteMs > 0) {
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(t.opcoes.tempoLimiteMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.opcoes.tempoLimiteMs));
  }
  // TLS 1.2 at least, whatever is asked: SSL 2 and 3 and TLS 1.0/1.1 are never offered.
  const long versao = t.opcoes.versaoTls == 6 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2;
  // Either constant sets a minimum, so a server may still negotiate TLS 1.3 when the option is not
  // 6.
  curl_easy_setopt(c, CURLOPT_SSLVERSION, versao);
  QByteArray proxy, proxyUsu, proxySenha;
  if (!t.opcoes.proxyHost.trimmed().isEmpty()) {
    proxy = t.opcoes.proxyHost.trimmed().toUtf8();
    if (!t.opcoes.proxyPorta.trimmed().isEmpty()) proxy += ":" + t.opcoes.proxyPorta.trimmed().toUtf8();
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
    if (!t.opcoes.proxyUsuario.isEmpty()) {
      proxyUsu = t.opcoes.proxyUsuario.toUtf8();
      proxySenha = t.opcoes.proxySenha.toUtf8();
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUsu.constData());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxySenha.constData());
    }
  } else {
    curl_easy_setopt(c, CURLOPT_PROXY, "");
  }
  if (t.comCertificado) {
    // libcurl calls this while setting up the TLS connection inside curl_easy_perform; the
    // certificate pointer must remain valid until then.
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, preparaTls);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &t.certificado);
  }
  const CURLcode res = curl_easy_perform(c);
  long codigo = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
  r.codigoHttp = static_cast<int>(codigo);
  r.erroInterno = static_cast<int>(res);
  curl_slist_free_all(cab);
  curl_easy_cleanup(c);
  // This test must come first: a stop by junta ends as CURLE_WRITE_ERROR, and MotivoErroRede would
  // blame this computer's disk. The partial body is discarded. The shift by 20 turns bytes into
  // MB: 10485760 shows as 10.
  if (destino.excedeu || res == CURLE_FILESIZE_EXCEEDED) {
    r.corpo.clear();
    erro = QStringLiteral("A resposta de %1 passou de %2 MB e foi recusada: nada dela foi lido")
               .arg(t.url)
               .arg(t.opcoes.tamanhoMaximo >> 20);
  } else if (res == CURLE_OPERATION_TIMEDOUT) {
    // tecnico stays empty here, so a timeout reaches the user but not the log.
    erro =
        QStringLiteral("Tempo limite de %1 ms esgotado na comunicação com %2").arg(t.opcoes.tempoLimiteMs).arg(t.url);
  } else if (res != CURLE_OK) {
    // The buffer usually has the details of this failure; when libcurl left it empty, the general
    // text of the code is used.
    tecnico = *errbuf ? QString::fromUtf8(errbuf) : QString::fromUtf8(curl_easy_strerror(res));
    erro = QStringLiteral("Erro de comunicação com %1: %2").arg(t.url, MotivoErroRede(res));
  } else if (codigo < 200 || codigo > 202) {
    // Only 200 to 202 count as success. Redirects are not followed, so a 302 ends here as well. Up
    // to 4000 bytes of the body go into the message, since the server may explain the refusal
    // there.
    erro = QStringLiteral("Erro HTTP %1 em %2").arg(codigo).arg(t.url);
    if (!r.corpo.isEmpty()) erro += QStringLiteral("\r\n") + QString::fromUtf8(r.corpo.left(4000));
  }
  return r;
}

}  // namespace

// resposta is filled before any exception leaves, so a caller that catches EKvErro can still read
// the HTTP status and the internal code.
QByteArray enviaHttp(const QByteArray& corpo, const QString& url, const QString& soapAction,
                     const QString& tipoConteudo, const QString& autorizacao, const KvCertificado* certificado,
                     const OpcoesHttp& opcoes, RespostaHttp& resposta) {
  // The signed request never travels in the clear: the fiscal services speak HTTPS only.
  if (!url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    resposta = RespostaHttp{};
    resposta.erroInterno = CURLE_UNSUPPORTED_PROTOCOL;
    throw EKvErro(
        QStringLiteral("Endereço recusado: os serviços fiscais só são acessados por HTTPS (%1)").arg(url.trimmed()));
  }
  iniciaCurl();
  auto t = std::make_shared<Troca>();
  t->corpo = corpo;
  t->url = url.trimmed();
  t->soapAction = soapAction;
  t->tipoConteudo = tipoConteudo;
  t->autorizacao = autorizacao;
  t->opcoes = opcoes;
  // A certificate that is not loaded or has no private key is left out, and the exchange then runs
  // without a client certificate.
  if (certificado && certificado->carregado() && certificado->temChavePrivada()) {
    t->certificado = *certificado;
    t->comCertificado = true;
  }
  QString erro, tecnico;
  if (opcoes.porThread) {
    // The worker owns its copy of everything; when the caller stops waiting the
    // worker still ends by libcurl's own time limit.
    auto tarefa = std::make_shared<std::packaged_task<std::tuple<RespostaHttp, QString, QString>()>>([t] {
      QString e, tec;
      RespostaHttp r = executa(*t, e, tec);
      return std::make_tuple(r, e, tec);
    });
    auto futuro = tarefa->get_future();
    // The lambda's shared pointer keeps the task alive after this function returns. The future of
    // a packaged_task does not block when destroyed, so giving up the wait really returns.
    std::thread([tarefa] { (*tarefa)(); }).detach();
    // The extra 2 seconds let libcurl's own limit end the transfer first: 30000 ms waits up to
    // 32000. Without a limit there is no deadline, and get() below blocks until the worker ends.
    const int espera = opcoes.tempoLimiteMs > 0 ? opcoes.tempoLimiteMs + 2000 : 0;
    if (espera > 0 && futuro.wait_for(std::chrono::milliseconds(espera)) != std::future_status::ready) {
      resposta = RespostaHttp{};
      resposta.erroInterno = CURLE_OPERATION_TIMEDOUT;
      throw EKvErro(
          QStringLiteral("Tempo limite de %1 ms esgotado na comunicação com %2").arg(opcoes.tempoLimiteMs).arg(url));
    }
    std::tie(resposta, erro, tecnico) = futuro.get();
  } else {
    resposta = executa(*t, erro, tecnico);
  }
  // Logging comes before the throw, or the technical text of a failed exchange would be lost.
  if (!tecnico.isEmpty()) RegistraErroRede(resposta.erroInterno, t->url, tecnico);
  if (!erro.isEmpty()) throw EKvErro(erro);
  return resposta.corpo;
}

}  // namespace kv
