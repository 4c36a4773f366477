#include "platform/KvHttpObtem.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/KvAbort.h"

namespace kv {
namespace {

size_t juntaObtido(char* p, size_t tam, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(p, static_cast<qsizetype>(tam * n));
  return tam * n;
}

}  // namespace

QByteArray obtemHttp(const QString& url, int tempoLimiteMs) {
  const QString endereco = url.trimmed();
  const qsizetype q = endereco.indexOf(u'?');
  const QString visivel = q < 0 ? endereco : endereco.left(q);
  if (!endereco.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    throw EKvErro(QStringLiteral("Endereço recusado: só http:// ou https:// (%1)").arg(visivel));
  static std::once_flag uma;
  std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* c = curl_easy_init();
  if (!c) throw EKvErro(QStringLiteral("Falha ao iniciar o cliente HTTP"));
  QByteArray corpo;
  char errbuf[CURL_ERROR_SIZE] = {0};
  const QByteArray u = endereco.toUtf8();
  curl_easy_setopt(c, CURLOPT_URL, u.constData());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, juntaObtido);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  if (tempoLimiteMs > 0) {
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(tempoLimiteMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(tempoLimiteMs));
  }
  const CURLcode res = curl_easy_perform(c);
  long codigo = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
  curl_easy_cleanup(c);
  if (res == CURLE_OPERATION_TIMEDOUT)
    throw EKvErro(QStringLiteral("Tempo limite de %1 ms esgotado na comunicação com %2").arg(tempoLimiteMs).arg(visivel));
  if (res != CURLE_OK)
    throw EKvErro(QStringLiteral("Erro de comunicação com %1: %2")
                      .arg(visivel, *errbuf ? QString::fromUtf8(errbuf) : QString::fromUtf8(curl_easy_strerror(res))));
  if (codigo < 200 || codigo > 299) throw EKvErro(QStringLiteral("Erro HTTP %1 em %2").arg(codigo).arg(visivel));
  return corpo;
}

}  // namespace kv
