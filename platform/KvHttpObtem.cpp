#include "platform/KvHttpObtem.h"

#include <curl/curl.h>

#include <QUrl>

#include <mutex>

#include "platform/KvAbort.h"
#include "platform/KvErroRede.h"

namespace kv {
namespace {

// The body as it arrives; past the limit (one byte more than the caller
// accepts) the transfer stops, so an answer that never ends takes no more
// memory than that.
struct CorpoObtido {
  QByteArray Dados;
  qsizetype Limite = 0;  // 0: none
  bool Excedeu = false;
};

size_t juntaObtido(char* p, size_t tam, size_t n, void* destino) {
  auto* c = static_cast<CorpoObtido*>(destino);
  const qsizetype chegou = static_cast<qsizetype>(tam * n);
  if (c->Limite > 0 && c->Dados.size() + chegou > c->Limite + 1) {
    c->Dados.append(p, c->Limite + 1 - c->Dados.size());
    c->Excedeu = true;
    return 0;  // libcurl stops the transfer
  }
  c->Dados.append(p, chegou);
  return tam * n;
}

}  // namespace

namespace {

QString enderecoVisivelHttp(const QString& endereco) {
  const qsizetype q = endereco.indexOf(u'?');
  return q < 0 ? endereco : endereco.left(q);
}

CURL* novoClienteHttp() {
  static std::once_flag uma;
  std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* c = curl_easy_init();
  if (!c) throw EKvErro(QStringLiteral("Falha ao iniciar o cliente HTTP"));
  return c;
}

// One request on a prepared handle: the scheme checked before anything is sent,
// the certificate verified, the body brought into memory.
QByteArray executaHttp(CURL* c, const QString& url, int tempoLimiteMs, qsizetype limiteBytes,
                       const QByteArray* formulario) {
  const QString endereco = url.trimmed();
  const QString visivel = enderecoVisivelHttp(endereco);
  if (!endereco.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    throw EKvErro(QStringLiteral("Endereço recusado: só http:// ou https:// (%1)").arg(visivel));
  CorpoObtido corpo;
  corpo.Limite = limiteBytes;
  char errbuf[CURL_ERROR_SIZE] = {0};
  const QByteArray u = endereco.toUtf8();
  curl_easy_setopt(c, CURLOPT_URL, u.constData());
  if (formulario) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(formulario->size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, formulario->constData());
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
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
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
  // Cut at the limit: the caller refuses it by its size, whatever the server said.
  if (corpo.Excedeu) return corpo.Dados;
  if (res == CURLE_OPERATION_TIMEDOUT)
    throw EKvErro(QStringLiteral("Tempo limite de %1 ms esgotado na comunicação com %2").arg(tempoLimiteMs).arg(visivel));
  if (res != CURLE_OK)
    throw EKvErro(QStringLiteral("Erro de comunicação com %1: %2")
                      .arg(visivel, ErroDeRede(res, visivel,
                                               *errbuf ? QString::fromUtf8(errbuf)
                                                       : QString::fromUtf8(curl_easy_strerror(res)))));
  if (codigo < 200 || codigo > 299) throw EKvErro(QStringLiteral("Erro HTTP %1 em %2").arg(codigo).arg(visivel));
  return corpo.Dados;
}

}  // namespace

QByteArray obtemHttp(const QString& url, int tempoLimiteMs, qsizetype limiteBytes) {
  CURL* c = novoClienteHttp();
  try {
    QByteArray corpo = executaHttp(c, url, tempoLimiteMs, limiteBytes, nullptr);
    curl_easy_cleanup(c);
    return corpo;
  } catch (...) {
    curl_easy_cleanup(c);
    throw;
  }
}

SessaoHttp::SessaoHttp(int tempoLimiteMs, qsizetype limiteBytes)
    : tempoLimiteMs_(tempoLimiteMs), limiteBytes_(limiteBytes) {
  CURL* c = novoClienteHttp();
  curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");  // cookies kept in memory only
  curl_ = c;
}

SessaoHttp::~SessaoHttp() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

QByteArray SessaoHttp::obtem(const QString& url) {
  return executaHttp(static_cast<CURL*>(curl_), url, tempoLimiteMs_, limiteBytes_, nullptr);
}

QByteArray SessaoHttp::envia(const QString& url, const QList<QPair<QString, QString>>& campos) {
  QByteArray formulario;
  for (const auto& [nome, valor] : campos) {
    if (!formulario.isEmpty()) formulario += '&';
    formulario += QUrl::toPercentEncoding(nome) + '=' + QUrl::toPercentEncoding(valor);
  }
  return executaHttp(static_cast<CURL*>(curl_), url, tempoLimiteMs_, limiteBytes_, &formulario);
}

}  // namespace kv
