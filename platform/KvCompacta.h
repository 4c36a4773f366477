#pragma once
// Compression and Base64 of the fiscal payloads: a zipped batch is the Base64 text
// of a gzip stream; distributed documents arrive the same way (a zlib stream is
// accepted too).
#include <QByteArray>

namespace kv {

// gzip stream of the bytes.
QByteArray compactaGzip(const QByteArray& dados);
// Inflates a gzip or zlib stream; raises EKvErro when the bytes are neither.
QByteArray descompacta(const QByteArray& dados);

// Base64 without line breaks.
QByteArray paraBase64(const QByteArray& dados);
// Decodes Base64 (blanks and line breaks ignored); raises EKvErro on a bad text.
QByteArray deBase64(const QByteArray& texto);
// True when the text (blanks and line breaks ignored) is well-formed, non-empty Base64.
bool ehBase64(const QByteArray& texto);

}  // namespace kv
