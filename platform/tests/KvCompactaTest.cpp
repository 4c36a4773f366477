/*
 * Checks packing and unpacking of documents and their Base64 text by round trips and by input that
 * must fail. One unpacking function takes both gzip and zlib streams and throws EKvErro for bytes
 * that are neither, for a truncated stream and for output past a limit. The limits come as an
 * optional argument, so the tests narrow or widen them to reach one refusal at a time.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/KvAbort.h"
#include "platform/KvCompacta.h"

TEST(KvCompacta, GzipIdaEVolta) {
  QByteArray texto;
  for (int i = 0; i < 2000; ++i) texto += "<NFe>Nota fiscal eletrônica " + QByteArray::number(i) + "</NFe>";
  const QByteArray z = kv::compactaGzip(texto);
  ASSERT_GE(z.size(), 2);
  EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x1f);  // gzip magic
  EXPECT_EQ(static_cast<unsigned char>(z[1]), 0x8b);
  EXPECT_LT(z.size(), texto.size() / 10);
  EXPECT_EQ(kv::descompacta(z), texto);
  // Empty input still packs into a complete gzip stream, which has to read back as empty rather
  // than fail.
  EXPECT_EQ(kv::descompacta(kv::compactaGzip(QByteArray())), QByteArray());
}

TEST(KvCompacta, AceitaZlibERecusaLixo) {
  const QByteArray texto = "<resNFe>conteúdo</resNFe>";
  // compress needs room for the worst case up front; it then sets n to the bytes really written,
  // and the resize below drops the unused tail.
  QByteArray z(compressBound(static_cast<uLong>(texto.size())), '\0');
  uLongf n = static_cast<uLongf>(z.size());
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(texto.constData()),
                     static_cast<uLong>(texto.size())),
            Z_OK);
  z.resize(static_cast<qsizetype>(n));
  EXPECT_EQ(kv::descompacta(z), texto);
  EXPECT_THROW(kv::descompacta("não é gzip"), EKvErro);
  // Ten bytes is gzip's fixed header alone, so no compressed data follows it.
  EXPECT_THROW(kv::descompacta(kv::compactaGzip(texto).left(10)), EKvErro);  // cut short
}

// A compressed document that would inflate beyond the ceiling or the ratio is
// refused as soon as it passes it, naming the document; a real note goes through.
TEST(KvCompacta, DescompactacaoComTeto) {
  // Gives the refusal's message, or an empty string when the document unpacks, which is how the
  // accepted case below is recognised.
  auto erro = [](const QByteArray& z, const kv::LimitesDescompactacao& l = {}) {
    try {
      kv::descompacta(z, QStringLiteral("de NSU 000000000000042"), l);
    } catch (const EKvErro& e) {
      return e.mensagem();
    }
    return QString();
  };
  // 50 MB of one letter pack to about 50 KB: a thousand times. Stopped at the
  // ceiling, and, under a higher ceiling, at the ratio.
  const QByteArray bomba = kv::compactaGzip(QByteArray(50 << 20, 'a'));
  EXPECT_EQ(erro(bomba), u"O documento compactado de NSU 000000000000042 foi recusado: descompactado passaria de 10 MB");
  kv::LimitesDescompactacao alto;
  // 1 GB is well above the 50 MB of output, so only the ratio can refuse here.
  alto.Total = qint64(1) << 30;
  EXPECT_TRUE(erro(bomba, alto).startsWith(u"O documento compactado de NSU 000000000000042 foi recusado: mais de "))
      << qPrintable(erro(bomba, alto));
  EXPECT_TRUE(erro(bomba, alto).endsWith(u"mais de 500 vezes")) << qPrintable(erro(bomba, alto));
  // Beyond the ceiling at an ordinary ratio.
  QByteArray notas;
  // The varying numbers keep the text from packing too tightly. It ends just past 3 MB: over the 2
  // MB ceiling set below, under the default 10 MB.
  for (int i = 0; notas.size() < (3 << 20); ++i) notas += "<det nItem="" + QByteArray::number(i) + ""><prod>" +
                                                         QByteArray::number(i * 7919 % 100003) + "</prod></det>";
  kv::LimitesDescompactacao teto;
  teto.Total = 2 << 20;
  EXPECT_EQ(erro(kv::compactaGzip(notas), teto),
            u"O documento compactado de NSU 000000000000042 foi recusado: descompactado passaria de 2 MB");
  EXPECT_EQ(erro(kv::compactaGzip(notas)), QString());
  EXPECT_EQ(kv::descompacta(kv::compactaGzip(notas)), notas);
}

TEST(KvCompacta, Base64) {
  // The last sample starts with a zero byte, so its length of 12 is given explicitly; otherwise it
  // would end up empty.
  for (const QByteArray& t :
       {QByteArray(""), QByteArray("a"), QByteArray("ab"), QByteArray("abc"), QByteArray("\x00\xff\x10 binário", 12)}) {
    const QByteArray b = kv::paraBase64(t);
    EXPECT_EQ(b, t.toBase64());
    EXPECT_FALSE(b.contains('\n'));
    if (!t.isEmpty()) {
      EXPECT_EQ(kv::deBase64(b), t);
    }
  }
  EXPECT_EQ(kv::deBase64("YWJj\r\nZGVm"), QByteArray("abcdef"));  // line breaks ignored
  // Blanks are skipped before judging; what remains must be non-empty, in groups of four, with at
  // most two "=" and those at the end.
  struct {
    const char* texto;
    bool base64;
  } casos[] = {{"YWJj", true},
               {"YWI=", true},
               {"YQ==", true},
               {"", false},
               {"YWJ", false},
               {"YW=j", false},
               {"<retConsStatServ>", false},
               {"Y Q = =", true},
               {"YQ===", false}};
  for (const auto& c : casos) EXPECT_EQ(kv::ehBase64(c.texto), c.base64) << c.texto;
  EXPECT_THROW(kv::deBase64("<xml/>"), EKvErro);
}
