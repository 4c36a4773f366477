/*
 * Packs bytes as gzip, unpacks gzip or zlib under size limits, and converts to and from Base64
 * with OpenSSL's block functions. The functions share no state. Malformed input raises EKvErro,
 * except in ehBase64, which answers false; it and deBase64 run the same decoder, so they accept
 * the same texts. A Base64 payload goes through deBase64 before descompacta.
 */
#include "platform/KvCompacta.h"

#include <openssl/evp.h>
#include <zlib.h>

#include "platform/KvAbort.h"

namespace kv {

QByteArray compactaGzip(const QByteArray& dados) {
  z_stream z{};
  // 15 window bits + 16: gzip header and trailer instead of zlib's.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EKvErro(QStringLiteral("Falha ao iniciar a compactação"));
  QByteArray saida;
  // deflateBound gives the worst case, so a single deflate call with Z_FINISH has room for the
  // whole stream and no output loop is needed.
  saida.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size())) + 32));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = static_cast<uInt>(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = static_cast<uInt>(saida.size());
  const int r = deflate(&z, Z_FINISH);
  const auto total = static_cast<qsizetype>(z.total_out);
  deflateEnd(&z);
  // Only Z_STREAM_END means the trailer was written. The check follows deflateEnd so that the
  // throw leaves no zlib state allocated.
  if (r != Z_STREAM_END) throw EKvErro(QStringLiteral("Falha ao compactar os dados"));
  saida.resize(total);
  return saida;
}

QByteArray descompacta(const QByteArray& dados, const QString& Documento, const LimitesDescompactacao& Limites) {
  // Always throws, so the callers below release the inflate state first.
  const auto recusa = [&](const QString& Motivo) {
    throw EKvErro((Documento.isEmpty() ? QStringLiteral("O documento compactado foi recusado: ")
                                       : QStringLiteral("O documento compactado %1 foi recusado: ").arg(Documento)) +
                  Motivo);
  };
  z_stream z{};
  // 15 + 32: the header is detected, gzip or zlib.
  if (inflateInit2(&z, 15 + 32) != Z_OK) throw EKvErro(QStringLiteral("Falha ao iniciar a descompactação"));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = static_cast<uInt>(dados.size());
  QByteArray saida;
  // Inflating block by block lets the limits be checked as the output grows: it passes Total by at
  // most one block before the refusal.
  char bloco[16384];
  int r = Z_OK;
  do {
    z.next_out = reinterpret_cast<Bytef*>(bloco);
    z.avail_out = sizeof bloco;
    r = inflate(&z, Z_NO_FLUSH);
    if (r != Z_OK && r != Z_STREAM_END) break;
    saida.append(bloco, static_cast<qsizetype>(sizeof bloco - z.avail_out));
    const qint64 tamanho = saida.size();
    if (tamanho > Limites.Total) {
      inflateEnd(&z);
      recusa(QStringLiteral("descompactado passaria de %1 MB").arg(Limites.Total >> 20));
    }
    // The division is whole, so with Razao 500 a 4096-byte input is refused from 501 * 4096 =
    // 2052096 bytes on. qMax keeps the divisor from being zero.
    if (tamanho > (qint64(1) << 20) && tamanho / qMax<qint64>(dados.size(), 1) > Limites.Razao) {
      inflateEnd(&z);
      recusa(QStringLiteral("mais de %1 MB descompactados de %2 KB, mais de %3 vezes")
                 .arg(tamanho >> 20)
                 .arg(dados.size() >> 10)
                 .arg(Limites.Razao));
    }
  } while (r != Z_STREAM_END && (z.avail_in > 0 || z.avail_out == 0));
  inflateEnd(&z);
  // Catches damaged data, which breaks out of the loop, as well as a stream cut short, which runs
  // out of input before its end.
  if (r != Z_STREAM_END) throw EKvErro(QStringLiteral("Conteúdo compactado inválido (gzip/zlib)"));
  return saida;
}

QByteArray paraBase64(const QByteArray& dados) {
  QByteArray saida;
  // Four characters for every three bytes begun, plus the NUL that EVP_EncodeBlock writes: 5 bytes
  // reserve 9, and the resize to n leaves 8.
  saida.resize(4 * ((dados.size() + 2) / 3) + 1);
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(saida.data()),
                      reinterpret_cast<const unsigned char*>(dados.constData()), static_cast<int>(dados.size()));
  saida.resize(n);
  return saida;
}

namespace {
QByteArray semBrancos(const QByteArray& t) {
  QByteArray s;
  s.reserve(t.size());
  for (char c : t)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') s.append(c);
  return s;
}
// Answers false on malformed text instead of raising, which lets ehBase64 share it. An empty text
// counts as malformed.
bool decodifica(const QByteArray& texto, QByteArray& saida) {
  const QByteArray s = semBrancos(texto);
  if (s.isEmpty() || s.size() % 4 != 0) return false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // Padding is accepted only in the last two places, and in the first of them only when another
    // follows: "QQ==" passes, "QQ=Q" does not.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                    c == '/' || (c == '=' && i >= s.size() - 2 && (i == s.size() - 1 || s[i + 1] == '='));
    if (!ok) return false;
  }
  saida.resize(s.size() / 4 * 3);
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(saida.data()),
                                reinterpret_cast<const unsigned char*>(s.constData()), static_cast<int>(s.size()));
  if (n < 0) return false;
  // EVP_DecodeBlock keeps the padding bytes as zeros.
  const int pad = s.endsWith("==") ? 2 : (s.endsWith('=') ? 1 : 0);
  saida.resize(n - pad);
  return true;
}
}  // namespace

QByteArray deBase64(const QByteArray& texto) {
  QByteArray saida;
  if (!decodifica(texto, saida)) throw EKvErro(QStringLiteral("Conteúdo Base64 inválido"));
  return saida;
}

// Decodes the whole text and drops the result, so the cost is that of deBase64.
bool ehBase64(const QByteArray& texto) {
  QByteArray lixo;
  return decodifica(texto, lixo);
}

}  // namespace kv
