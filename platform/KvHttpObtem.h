#pragma once
// A GET over http:// or https:// that brings the answer into memory (libcurl),
// for small web services that answer a query (the postal-code service). The
// server's certificate is verified on https; the query of the address (which may
// carry a key) never appears in a message.
#include <QByteArray>
#include <QString>

namespace kv {

// The answer's body. Raises EKvErro on another scheme (nothing is sent), a
// transport failure, the time limit (milliseconds, whole exchange) or an HTTP
// status outside 200 to 299.
QByteArray obtemHttp(const QString& url, int tempoLimiteMs);

}  // namespace kv
