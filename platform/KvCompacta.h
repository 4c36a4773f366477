#pragma once
// Compression and Base64 of the fiscal payloads: a zipped batch is the Base64 text
// of a gzip stream; distributed documents arrive the same way (a zlib stream is
// accepted too).
#include <QByteArray>
#include <QString>

namespace kv {

// gzip stream of the bytes.
QByteArray compactaGzip(const QByteArray& dados);

// How far a compressed document from outside may inflate: in all (an
// authority's largest document is a few hundred KB; a note with a thousand
// items about 2 MB), and, above a megabyte, the times its compressed size (XML
// compresses some ten or twenty times; a bomb about a thousand).
struct LimitesDescompactacao {
  qint64 Total = qint64(10) << 20;
  qint64 Razao = 500;
};
// Inflates a gzip or zlib stream; raises EKvErro when the bytes are neither,
// and stops and raises as soon as the text would pass the limits, naming
// Documento (the NSU of a distributed document, say) when given.
QByteArray descompacta(const QByteArray& dados, const QString& Documento = QString(),
                       const LimitesDescompactacao& Limites = {});

// Base64 without line breaks.
QByteArray paraBase64(const QByteArray& dados);
// Decodes Base64 (blanks and line breaks ignored); raises EKvErro on a bad text.
QByteArray deBase64(const QByteArray& texto);
// True when the text (blanks and line breaks ignored) is well-formed, non-empty Base64.
bool ehBase64(const QByteArray& texto);

}  // namespace kv
