#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/pkcs12.h>

#include "platform/KvAbort.h"
#include "platform/KvCertificado.h"
#include "tests/support/KvCertificadosTeste.h"

using kv::KvCertificado;

namespace {
QString mensagemDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return {};
}
}  // namespace

TEST(KvCertificado, LePfxLegadoEIdentificaOTitular) {
  const auto& ct = kvtest::certificadosTeste();
  struct Caso {
    const char* arquivo;
    const char* documento;
    const char* razao;
  } casos[] = {
      {"cliente.pfx", "11222333000181", "EMPRESA TESTE LTDA"},  // CNPJ in otherName 2.16.76.1.3.3
      {"cpf.pfx", "11144477735", "PESSOA TESTE"},               // CPF inside otherName 2.16.76.1.3.1
      {"semsan.pfx", "11444777000161", "OUTRA EMPRESA LTDA"},   // only the CN "NAME:CNPJ"
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const KvCertificado cert = KvCertificado::deArquivoPfx(ct.arquivo(c.arquivo), ct.senha);
    ASSERT_TRUE(cert.carregado());
    EXPECT_TRUE(cert.temChavePrivada());
    EXPECT_EQ(cert.cnpjCpf(), QString::fromLatin1(c.documento));
    EXPECT_EQ(cert.razaoSocial(), QString::fromLatin1(c.razao));
    EXPECT_EQ(cert.emissor(), QStringLiteral("AC TESTE KELVOR"));
    EXPECT_TRUE(cert.nomeSujeito().startsWith(QStringLiteral("CN=") + QString::fromLatin1(c.razao)));
    EXPECT_FALSE(cert.numeroSerie().isEmpty());
    EXPECT_EQ(cert.numeroSerie(), cert.numeroSerie().toUpper());
    EXPECT_GT(cert.validoAte(), QDateTime::currentDateTime());
    // The DER text of the signature reads back as the same certificate.
    const KvCertificado deNovo = KvCertificado::deDer(QByteArray::fromBase64(cert.derBase64()));
    EXPECT_EQ(deNovo.numeroSerie(), cert.numeroSerie());
    EXPECT_FALSE(deNovo.temChavePrivada());
  }
}

TEST(KvCertificado, DatasDeValidadeDoVencido) {
  const auto& ct = kvtest::certificadosTeste();
  const KvCertificado cert = KvCertificado::deArquivoPfx(ct.arquivo("vencido.pfx"), ct.senha);
  EXPECT_EQ(cert.validoAte().toUTC(), QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC));
  EXPECT_EQ(cert.validoDesde().toUTC().date(), QDate(2020, 1, 1));
}

TEST(KvCertificado, FalhasTemMensagemClara) {
  const auto& ct = kvtest::certificadosTeste();
  QFile f(ct.pfxEmpresa());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pfx = f.readAll();

  EXPECT_EQ(mensagemDe([&] { KvCertificado::dePfx(pfx, QStringLiteral("errada")); }),
            QStringLiteral("Senha do certificado digital incorreta"));
  EXPECT_TRUE(mensagemDe([&] {
                KvCertificado::dePfx("isto não é um pfx", ct.senha);
              }).contains(QStringLiteral("não é um PFX")));
  EXPECT_TRUE(mensagemDe([&] {
                KvCertificado::dePfx(pfx.left(pfx.size() / 2), ct.senha);
              }).startsWith(QStringLiteral("Arquivo do certificado")));
  EXPECT_TRUE(mensagemDe([&] { KvCertificado::dePfx({}, ct.senha); }).contains(QStringLiteral("não informado")));
  EXPECT_TRUE(mensagemDe([&] {
                KvCertificado::deArquivoPfx(ct.arquivo("nao-existe.pfx"), ct.senha);
              }).startsWith(QStringLiteral("Arquivo do certificado digital não encontrado")));
  // The program's store: a serial it does not hold (or no store) is named in the
  // refusal; one it holds is read with its own password.
  EXPECT_TRUE(mensagemDe([] {
                KvCertificado::doRepositorio(QStringLiteral("1A2B"));
              }).contains(QStringLiteral("1A2B não está no repositório")));
  const QString serie = KvCertificado::dePfx(pfx, ct.senha).numeroSerie();
  kv::defineRepositorio([&](const QString& s, QByteArray* dados, QString* senha) {
    if (s != serie) return false;
    *dados = pfx;
    *senha = ct.senha;
    return true;
  });
  EXPECT_EQ(KvCertificado::doRepositorio(serie).numeroSerie(), serie);
  EXPECT_TRUE(mensagemDe([] { KvCertificado::doRepositorio(QStringLiteral("1A2B")); }).contains(QStringLiteral("1A2B")));
  kv::defineRepositorio({});
  EXPECT_FALSE(KvCertificado().carregado());
  EXPECT_TRUE(KvCertificado().cnpjCpf().isEmpty());
}

namespace {
// The PFX with its MAC asking for Rodadas rounds (nothing else changed: the
// file is refused before the MAC is worked out, so it need not match).
QByteArray comRodadasDoMac(const QByteArray& Pfx, long Rodadas) {
  const auto* p = reinterpret_cast<const unsigned char*>(Pfx.constData());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(Pfx.size()));
  EXPECT_NE(p12, nullptr);
  const ASN1_INTEGER* iter = nullptr;
  PKCS12_get0_mac(nullptr, nullptr, nullptr, &iter, p12);
  EXPECT_NE(iter, nullptr);
  ASN1_INTEGER_set(const_cast<ASN1_INTEGER*>(iter), Rodadas);
  unsigned char* der = nullptr;
  const int n = i2d_PKCS12(p12, &der);
  QByteArray r(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  PKCS12_free(p12);
  return r;
}
}  // namespace

// A certificate file is input from outside: one that asks for billions of
// rounds of its MAC (2.5 KB stalled the loader for hours) or that is far larger
// than any A1 file is refused at once with a message, before any round is
// worked out or the file is read whole.
TEST(KvCertificado, PfxQuePedeRodadasDemaisOuGrandeDemaisERecusado) {
  const auto& ct = kvtest::certificadosTeste();
  QFile f(ct.pfxEmpresa());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pfx = f.readAll();
  for (const long rodadas : {2147483647L, 1000001L}) {
    SCOPED_TRACE(rodadas);
    EXPECT_EQ(mensagemDe([&] { KvCertificado::dePfx(comRodadasDoMac(pfx, rodadas), ct.senha); }),
              QStringLiteral("O arquivo do certificado digital pede %1 iterações para ser aberto, muito mais do que "
                             "um certificado A1 usa (até 1000000): ele foi recusado")
                  .arg(rodadas));
  }
  // A count within the ceiling is worked out: the password then decides.
  EXPECT_EQ(mensagemDe([&] { KvCertificado::dePfx(comRodadasDoMac(pfx, 4096), ct.senha); }),
            QStringLiteral("Senha do certificado digital incorreta"));

  QTemporaryDir pasta;
  const QString grande = pasta.filePath(QStringLiteral("grande.pfx"));
  QFile g(grande);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(pfx);
  g.write(QByteArray(5 * 1024 * 1024, '\0'));
  g.close();
  const QString recusa = QStringLiteral("O arquivo do certificado digital tem %1 bytes, mais do que um certificado A1 "
                                        "pode ter (até 4 MB): ele foi recusado sem ser lido")
                             .arg(pfx.size() + 5 * 1024 * 1024);
  EXPECT_EQ(mensagemDe([&] { KvCertificado::deArquivoPfx(grande, ct.senha); }), recusa);
  EXPECT_EQ(mensagemDe([&] { KvCertificado::dePfx(pfx + QByteArray(5 * 1024 * 1024, '\0'), ct.senha); }), recusa);
}
