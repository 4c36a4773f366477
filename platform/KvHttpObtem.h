#pragma once
// A GET over http:// or https:// that brings the answer into memory (libcurl),
// for small web services that answer a query (the postal-code service). The
// server's certificate is verified on https; the query of the address (which may
// carry a key) never appears in a message.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kv {

// The answer's body. Raises EKvErro on another scheme (nothing is sent), a
// transport failure, the time limit (milliseconds, whole exchange) or an HTTP
// status outside 200 to 299. With limiteBytes above 0 no more than limiteBytes
// + 1 bytes are taken: a longer answer stops there and comes back as those
// bytes, for the caller to refuse by its size.
QByteArray obtemHttp(const QString& url, int tempoLimiteMs, qsizetype limiteBytes = 0);

// A conversation with one web site whose cookies are kept from one request to
// the next (a page that hands out a picture and then checks what was typed from
// it). Each request raises as obtemHttp does.
class SessaoHttp {
public:
  // limiteBytes bounds each answer as obtemHttp's does.
  explicit SessaoHttp(int tempoLimiteMs, qsizetype limiteBytes = 0);
  ~SessaoHttp();
  SessaoHttp(const SessaoHttp&) = delete;
  SessaoHttp& operator=(const SessaoHttp&) = delete;

  QByteArray obtem(const QString& url);
  // A form sent by POST, its fields url-encoded.
  QByteArray envia(const QString& url, const QList<QPair<QString, QString>>& campos);

private:
  void* curl_ = nullptr;
  int tempoLimiteMs_;
  qsizetype limiteBytes_;
};

}  // namespace kv
