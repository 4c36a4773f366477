#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/KvAbort.h"
#include "platform/KvAssinador.h"
#include "platform/KvCertificado.h"
#include "tests/support/KvCertificadosTeste.h"

using kv::KvCertificado;

namespace {

const QByteArray kNota =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe35240111222333000181650010000000011000000017\" "
    "versao=\"4.00\"><ide><cUF>35</cUF><natOp>VENDA &amp; CIA &quot;A&quot; São Paulo</natOp></ide>"
    "<emit><CNPJ>11222333000181</CNPJ></emit></infNFe>"
    "<infNFeSupl><qrCode><![CDATA[https://x?p=1|2]]></qrCode></infNFeSupl></NFe>";

KvCertificado empresa() {
  const auto& ct = kvtest::certificadosTeste();
  return KvCertificado::deArquivoPfx(ct.pfxEmpresa(), ct.senha);
}

// The command line tool of the signature library must accept what we sign.
QString verificaNaLinhaDeComando(const QByteArray& xml, const QString& elemento, const QString& ca) {
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("assinado.xml"));
  QFile f(arq);
  f.open(QIODevice::WriteOnly);
  f.write(xml);
  f.close();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), elemento,
                                      QStringLiteral("--trusted-pem"), ca, arq});
  p.waitForFinished(30000);
  return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
}

}  // namespace

TEST(KvAssinador, AssinaNotaQueVerificaNaLinhaDeComando) {
  const auto& ct = kvtest::certificadosTeste();
  const KvCertificado cert = empresa();
  const QByteArray assinado = kv::assinaXml(kNota, QStringLiteral("NFe"), QStringLiteral("infNFe"), cert);

  EXPECT_TRUE(assinado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe "));
  EXPECT_FALSE(assinado.contains('\n'));  // no edit characters between the elements
  EXPECT_TRUE(assinado.contains("<Reference URI=\"#NFe35240111222333000181650010000000011000000017\">"));
  EXPECT_TRUE(assinado.contains("<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"));
  EXPECT_TRUE(assinado.contains(QByteArray("<X509Certificate>" + cert.derBase64() + "</X509Certificate>")));
  // Signature is the last child, after infNFeSupl.
  EXPECT_TRUE(assinado.indexOf("</infNFeSupl><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">") > 0);
  EXPECT_TRUE(assinado.endsWith("</Signature></NFe>"));
  EXPECT_TRUE(assinado.contains("São Paulo"));

  EXPECT_EQ(verificaNaLinhaDeComando(assinado, QStringLiteral("infNFe"), ct.ca()), QString());
  const auto v = kv::verificaAssinaturas(assinado, ct.ca());
  ASSERT_EQ(v.size(), 1u);
  EXPECT_TRUE(v[0].valida) << v[0].erro.toStdString();
  EXPECT_EQ(v[0].elementoAssinado, QStringLiteral("infNFe"));
  EXPECT_EQ(KvCertificado::deDer(v[0].certificadoDer).cnpjCpf(), QStringLiteral("11222333000181"));

  // Signing again replaces the signature; without declaration none is added.
  QByteArray semDecl = assinado.mid(assinado.indexOf("<NFe"));
  const QByteArray deNovo = kv::assinaXml(semDecl, QStringLiteral("NFe"), QStringLiteral("infNFe"), cert);
  EXPECT_TRUE(deNovo.startsWith("<NFe "));
  EXPECT_EQ(deNovo.count("<Signature "), 1);
}

TEST(KvAssinador, Sha256EVariosElementosAssinadosNoMesmoTexto) {
  const auto& ct = kvtest::certificadosTeste();
  const KvCertificado cert = empresa();
  QByteArray lote = "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>";
  for (int i = 1; i <= 2; ++i) {
    const QByteArray ev =
        "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID11011135"
        "2401112223330001816500100000000110000000170" +
        QByteArray::number(i) + "\"><nSeqEvento>" + QByteArray::number(i) + "</nSeqEvento></infEvento></evento>";
    lote += kv::assinaXml(ev, QStringLiteral("evento"), QStringLiteral("infEvento"), cert,
                          i == 2 ? kv::AlgoritmoAssinatura::Sha256 : kv::AlgoritmoAssinatura::Sha1);
  }
  lote += "</envEvento>";
  EXPECT_TRUE(lote.contains("rsa-sha256"));
  const auto v = kv::verificaAssinaturas(lote, ct.ca());
  ASSERT_EQ(v.size(), 2u);
  for (const auto& a : v) EXPECT_TRUE(a.valida) << a.erro.toStdString();
  EXPECT_EQ(verificaNaLinhaDeComando(lote, QStringLiteral("infEvento"), ct.ca()), QString());
}

TEST(KvAssinador, VerificacaoRecusaAlteracaoEOutraAC) {
  const auto& ct = kvtest::certificadosTeste();
  const QByteArray assinado = kv::assinaXml(kNota, QStringLiteral("NFe"), QStringLiteral("infNFe"), empresa());

  QByteArray alterado = assinado;
  alterado.replace("<cUF>35</cUF>", "<cUF>41</cUF>");
  auto v = kv::verificaAssinaturas(alterado, ct.ca());
  ASSERT_EQ(v.size(), 1u);
  EXPECT_FALSE(v[0].valida);
  EXPECT_FALSE(verificaNaLinhaDeComando(alterado, QStringLiteral("infNFe"), ct.ca()).isEmpty());

  // Signed by a certificate of a CA that is not trusted.
  const KvCertificado estranho = KvCertificado::deArquivoPfx(ct.arquivo("outraca.pfx"), ct.senha);
  const QByteArray porOutra = kv::assinaXml(kNota, QStringLiteral("NFe"), QStringLiteral("infNFe"), estranho);
  v = kv::verificaAssinaturas(porOutra, ct.ca());
  ASSERT_EQ(v.size(), 1u);
  EXPECT_FALSE(v[0].valida);
  // Without a CA only the signature itself is checked.
  v = kv::verificaAssinaturas(porOutra);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_TRUE(v[0].valida) << v[0].erro.toStdString();

  EXPECT_TRUE(kv::verificaAssinaturas(kNota, ct.ca()).empty());
  v = kv::verificaAssinaturas("<NFe>", ct.ca());
  ASSERT_EQ(v.size(), 1u);
  EXPECT_FALSE(v[0].valida);
}

TEST(KvAssinador, ErrosDeAssinatura) {
  const KvCertificado cert = empresa();
  EXPECT_THROW(kv::assinaXml("<NFe><infNFe", QStringLiteral("NFe"), QStringLiteral("infNFe"), cert), EKvErro);
  EXPECT_THROW(kv::assinaXml(kNota, QStringLiteral("evento"), QStringLiteral("infNFe"), cert), EKvErro);
  EXPECT_THROW(kv::assinaXml(kNota, QStringLiteral("NFe"), QStringLiteral("infEvento"), cert), EKvErro);
  EXPECT_THROW(kv::assinaXml("<NFe><infNFe/></NFe>", QStringLiteral("NFe"), QStringLiteral("infNFe"), cert), EKvErro);
  EXPECT_THROW(kv::assinaXml(kNota, QStringLiteral("NFe"), QStringLiteral("infNFe"), KvCertificado()), EKvErro);
}

// Hostile documents are refused at once with the reason, whether signed or checked:
// nesting far beyond the parser's limit, and entities that multiply inside an
// attribute (a billion-laughs expansion).
TEST(KvAssinador, RecusaDocumentoAninhadoDemaisOuComEntidadesQueExplodem) {
  const KvCertificado cert = empresa();
  QByteArray aninhado = "<NFe><infNFe Id=\"NFe1\">";
  for (int i = 0; i < 200000; ++i) aninhado += "<a>";
  for (int i = 0; i < 200000; ++i) aninhado += "</a>";
  aninhado += "</infNFe></NFe>";

  QByteArray entidades = "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY e0 \"lol\">";
  for (int i = 1; i <= 10; ++i) {
    entidades += "<!ENTITY e" + QByteArray::number(i) + " \"";
    for (int j = 0; j < 10; ++j) entidades += "&e" + QByteArray::number(i - 1) + ";";
    entidades += "\">";
  }
  entidades += "]><NFe><infNFe Id=\"NFe&e10;\"><ide/></infNFe></NFe>";

  const struct {
    const char* nome;
    QByteArray xml;
    QString motivo;
  } casos[] = {
      {"aninhado", aninhado, QStringLiteral("elementos aninhados além do limite de 256 níveis")},
      {"entidades", entidades, QStringLiteral("entidades que se repetem sem limite ou em laço")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      kv::assinaXml(c.xml, QStringLiteral("NFe"), QStringLiteral("infNFe"), cert);
      ADD_FAILURE() << "assinou";
    } catch (const EKvErro& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("XML mal formado: não foi possível assinar (Linha ")))
          << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().contains(c.motivo)) << e.mensagem().toStdString();
    }
    const auto v = kv::verificaAssinaturas(c.xml);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FALSE(v[0].valida);
    EXPECT_TRUE(v[0].erro.startsWith(QStringLiteral("XML mal formado: Linha "))) << v[0].erro.toStdString();
    EXPECT_TRUE(v[0].erro.contains(c.motivo)) << v[0].erro.toStdString();
  }
}
