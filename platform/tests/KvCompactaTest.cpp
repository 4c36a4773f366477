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
  EXPECT_EQ(kv::descompacta(kv::compactaGzip(QByteArray())), QByteArray());
}

TEST(KvCompacta, AceitaZlibERecusaLixo) {
  const QByteArray texto = "<resNFe>conteúdo</resNFe>";
  QByteArray z(compressBound(static_cast<uLong>(texto.size())), '\0');
  uLongf n = static_cast<uLongf>(z.size());
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(texto.constData()),
                     static_cast<uLong>(texto.size())),
            Z_OK);
  z.resize(static_cast<qsizetype>(n));
  EXPECT_EQ(kv::descompacta(z), texto);
  EXPECT_THROW(kv::descompacta("não é gzip"), EKvErro);
  EXPECT_THROW(kv::descompacta(kv::compactaGzip(texto).left(10)), EKvErro);  // cut short
}

TEST(KvCompacta, Base64) {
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
