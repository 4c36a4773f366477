#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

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

namespace {

// The key and the certificate of the test company's PFX.
struct ChaveDoTeste {
  EVP_PKEY* Chave = nullptr;
  X509* Cert = nullptr;
  ChaveDoTeste() {
    const auto& ct = kvtest::certificadosTeste();
    // Read once as the program reads it, with the providers it loads.
    EXPECT_TRUE(KvCertificado::deArquivoPfx(ct.pfxEmpresa(), ct.senha).carregado());
    QFile f(ct.pfxEmpresa());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pfx = f.readAll();
    const auto* p = reinterpret_cast<const unsigned char*>(pfx.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(pfx.size()));
    EXPECT_EQ(PKCS12_parse(p12, ct.senha.toUtf8().constData(), &Chave, &Cert, nullptr), 1);
    PKCS12_free(p12);
  }
  ~ChaveDoTeste() {
    EVP_PKEY_free(Chave);
    X509_free(Cert);
  }
};

// The key's bag, shrouded with one round and then made to ask for Rodadas (the
// file is to be refused before its key is worked out, so it need not open).
PKCS12_SAFEBAG* sacoDaChave(STACK_OF(PKCS12_SAFEBAG)** Sacos, EVP_PKEY* Chave, const char* Senha, long Rodadas) {
  PKCS12_SAFEBAG* saco = PKCS12_add_key(Sacos, Chave, 0, 1, NID_pbe_WithSHA1And3_Key_TripleDES_CBC, Senha);
  X509_ALGOR* alg = nullptr;
  X509_SIG_getm(const_cast<X509_SIG*>(PKCS12_SAFEBAG_get0_pkcs8(saco)), &alg, nullptr);
  PBEPARAM* p = static_cast<PBEPARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBEPARAM), alg->parameter));
  ASN1_INTEGER_set(p->iter, Rodadas);
  ASN1_TYPE_free(alg->parameter);
  alg->parameter = ASN1_TYPE_pack_sequence(ASN1_ITEM_rptr(PBEPARAM), p, nullptr);
  PBEPARAM_free(p);
  return saco;
}

// A DER element: its tag, its length and its content.
QByteArray derTlv(unsigned char Marca, const QByteArray& Conteudo) {
  QByteArray r(1, char(Marca));
  const qsizetype n = Conteudo.size();
  if (n < 0x80) r += char(n);
  else if (n < 0x100) r += QByteArray("\x81") + char(n);
  else r += QByteArray("\x82") + char(n >> 8) + char(n & 0xFF);
  return r + Conteudo;
}

// A bag of safe contents (1.2.840.113549.1.12.10.1.6) holding the bag Dentro.
PKCS12_SAFEBAG* sacoDeSacos(const PKCS12_SAFEBAG* Dentro) {
  unsigned char* der = nullptr;
  const int n = i2d_PKCS12_SAFEBAG(Dentro, &der);
  const QByteArray interno(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  const QByteArray oid = QByteArray::fromHex("060b2a864886f70d010c0a0106");
  const QByteArray bag = derTlv(0x30, oid + derTlv(0xA0, derTlv(0x30, interno)));
  const auto* p = reinterpret_cast<const unsigned char*>(bag.constData());
  return d2i_PKCS12_SAFEBAG(nullptr, &p, static_cast<long>(bag.size()));
}

QByteArray derDoPfx(STACK_OF(PKCS7)* Partes, const char* Senha) {
  PKCS12* p12 = PKCS12_add_safes(Partes, 0);
  EXPECT_EQ(PKCS12_set_mac(p12, Senha, -1, nullptr, 0, 2048, nullptr), 1);
  unsigned char* der = nullptr;
  const int n = i2d_PKCS12(p12, &der);
  QByteArray r(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  PKCS12_free(p12);
  sk_PKCS7_pop_free(Partes, PKCS7_free);
  return r;
}

}  // namespace

// The rounds a PFX asks for are bounded wherever they stand and however they
// add up: a key shrouded inside an encrypted part or inside nested bags, parts
// that each stay within the bound but together pass it, and a derivation no
// count bounds (scrypt) are refused before any of them is worked out.
TEST(KvCertificado, RodadasDoPfxContadasEmCadaPassoEJuntas) {
  const auto& ct = kvtest::certificadosTeste();
  const QByteArray senhaUtf8 = ct.senha.toUtf8();
  const char* senha = senhaUtf8.constData();
  const ChaveDoTeste k;
  ASSERT_TRUE(k.Chave && k.Cert);
  const auto parteCifrada = [&](STACK_OF(PKCS7)** Partes, STACK_OF(PKCS12_SAFEBAG)* Sacos, int Rodadas) {
    PKCS12_add_safe(Partes, Sacos, NID_pbe_WithSHA1And3_Key_TripleDES_CBC, Rodadas, senha);
    sk_PKCS12_SAFEBAG_pop_free(Sacos, PKCS12_SAFEBAG_free);
  };
  const auto certificado = [&] {
    STACK_OF(PKCS12_SAFEBAG)* s = nullptr;
    PKCS12_add_cert(&s, k.Cert);
    return s;
  };
  const QString pede = QStringLiteral("O arquivo do certificado digital pede %1 iterações para ser aberto, muito mais "
                                      "do que um certificado A1 usa (até 1000000): ele foi recusado");
  struct Caso {
    const char* nome;
    std::function<QByteArray()> pfx;
    QString recusa;
  };
  const std::vector<Caso> casos{
      {"chave dentro da parte cifrada",
       [&] {
         STACK_OF(PKCS12_SAFEBAG)* s = certificado();
         sacoDaChave(&s, k.Chave, senha, 5000000);
         STACK_OF(PKCS7)* partes = nullptr;
         parteCifrada(&partes, s, 2048);
         return derDoPfx(partes, senha);
       },
       pede.arg(5000000)},
      {"chave em sacos aninhados",
       [&] {
         STACK_OF(PKCS7)* partes = nullptr;
         parteCifrada(&partes, certificado(), 2048);
         STACK_OF(PKCS12_SAFEBAG)* chave = nullptr;
         sacoDaChave(&chave, k.Chave, senha, 5000000);
         STACK_OF(PKCS12_SAFEBAG)* fora = sk_PKCS12_SAFEBAG_new_null();
         sk_PKCS12_SAFEBAG_push(fora, sacoDeSacos(sk_PKCS12_SAFEBAG_value(chave, 0)));
         PKCS12_add_safe(&partes, fora, -1, 0, nullptr);
         sk_PKCS12_SAFEBAG_pop_free(chave, PKCS12_SAFEBAG_free);
         sk_PKCS12_SAFEBAG_pop_free(fora, PKCS12_SAFEBAG_free);
         return derDoPfx(partes, senha);
       },
       pede.arg(5000000)},
      {"partes que juntas passam do teto",
       [&] {
         STACK_OF(PKCS7)* partes = nullptr;
         for (int i = 0; i < 3; ++i) parteCifrada(&partes, certificado(), 400000);
         STACK_OF(PKCS12_SAFEBAG)* chave = nullptr;
         PKCS12_add_key(&chave, k.Chave, 0, 2048, NID_pbe_WithSHA1And3_Key_TripleDES_CBC, senha);
         PKCS12_add_safe(&partes, chave, -1, 0, nullptr);
         sk_PKCS12_SAFEBAG_pop_free(chave, PKCS12_SAFEBAG_free);
         return derDoPfx(partes, senha);
       },
       pede.arg(2048 + 3 * 400000 + 2048)},
      {"chave derivada por scrypt",
       [&] {
         STACK_OF(PKCS7)* partes = nullptr;
         parteCifrada(&partes, certificado(), 2048);
         PKCS8_PRIV_KEY_INFO* p8 = EVP_PKEY2PKCS8(k.Chave);
         X509_ALGOR* pbe = PKCS5_pbe2_set_scrypt(EVP_aes_256_cbc(), nullptr, 0, nullptr, 1024, 8, 1);
         X509_SIG* sig = PKCS8_set0_pbe(senha, -1, p8, pbe);
         PKCS8_PRIV_KEY_INFO_free(p8);
         STACK_OF(PKCS12_SAFEBAG)* chave = sk_PKCS12_SAFEBAG_new_null();
         sk_PKCS12_SAFEBAG_push(chave, PKCS12_SAFEBAG_create0_pkcs8(sig));
         PKCS12_add_safe(&partes, chave, -1, 0, nullptr);
         sk_PKCS12_SAFEBAG_pop_free(chave, PKCS12_SAFEBAG_free);
         return derDoPfx(partes, senha);
       },
       QStringLiteral("Arquivo do certificado digital inválido ou danificado (a contagem de iterações de sua proteção "
                      "não pôde ser lida)")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QByteArray pfx = c.pfx();
    ASSERT_FALSE(pfx.isEmpty());
    EXPECT_EQ(mensagemDe([&] { KvCertificado::dePfx(pfx, ct.senha); }), c.recusa);
  }
  // Built the same way within the bound, the file opens.
  STACK_OF(PKCS7)* partes = nullptr;
  parteCifrada(&partes, certificado(), 2048);
  STACK_OF(PKCS12_SAFEBAG)* chave = nullptr;
  PKCS12_add_key(&chave, k.Chave, 0, 2048, NID_pbe_WithSHA1And3_Key_TripleDES_CBC, senha);
  PKCS12_add_safe(&partes, chave, -1, 0, nullptr);
  sk_PKCS12_SAFEBAG_pop_free(chave, PKCS12_SAFEBAG_free);
  EXPECT_TRUE(KvCertificado::dePfx(derDoPfx(partes, senha), ct.senha).carregado());
}
