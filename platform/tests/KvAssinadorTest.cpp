#include <gtest/gtest.h>

#include <QFile>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <xmlsec/base64.h>
#include <xmlsec/keys.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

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

void assinaturasDe(xmlNode* n, std::vector<xmlNode*>& achadas) {
  for (; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) {
      if (xmlSecCheckNodeName(n, xmlSecNodeSignature, xmlSecDSigNs)) achadas.push_back(n);
      assinaturasDe(n->children, achadas);
    }
}

QByteArray texto(xmlNode* n) {
  xmlChar* c = xmlNodeGetContent(n);
  QByteArray t(reinterpret_cast<const char*>(c));
  xmlFree(c);
  return t;
}

// DigestValue and SignatureValue of the last Signature of a signed text (a foreign one
// may stand inside the signed element): as we wrote them, and as the signature library
// writes them when it signs that same template again (both emptied, KeyInfo set aside
// since the key it is given carries no certificate to write there; values without line
// breaks, as the signer always set them).
struct Valores {
  QByteArray nossos, daBiblioteca;
};
Valores assinaDeNovoPelaBiblioteca(const QByteArray& assinado, const KvCertificado& cert) {
  Valores v;
  xmlDoc* doc = xmlReadMemory(assinado.constData(), int(assinado.size()), "assinado.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return v;
  xmlNode* raiz = xmlDocGetRootElement(doc);
  const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
  xmlSecAddIDs(doc, raiz, ids);
  std::vector<xmlNode*> assinaturas;
  assinaturasDe(raiz, assinaturas);
  xmlNode* sig = assinaturas.empty() ? nullptr : assinaturas.back();
  xmlNode* dv =
      xmlSecFindNode(xmlSecFindChild(sig, xmlSecNodeSignedInfo, xmlSecDSigNs), xmlSecNodeDigestValue, xmlSecDSigNs);
  xmlNode* sv = xmlSecFindChild(sig, xmlSecNodeSignatureValue, xmlSecDSigNs);
  xmlNode* ki = xmlSecFindChild(sig, xmlSecNodeKeyInfo, xmlSecDSigNs);
  if (dv && sv && ki) {
    v.nossos = texto(dv) + ' ' + texto(sv);
    xmlNodeSetContent(dv, nullptr);
    xmlNodeSetContent(sv, nullptr);
    xmlUnlinkNode(ki);
    xmlFreeNode(ki);

    xmlSecBase64SetDefaultLineSize(0);
    EVP_PKEY* pk = cert.chave();
    EVP_PKEY_up_ref(pk);
    xmlSecKeyPtr chave = xmlSecKeyCreate();
    xmlSecKeySetValue(chave, xmlSecOpenSSLEvpKeyAdopt(pk));
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave;
    if (xmlSecDSigCtxSign(ctx, sig) >= 0) v.daBiblioteca = texto(dv) + ' ' + texto(sv);
    xmlSecDSigCtxDestroy(ctx);
  }
  xmlFreeDoc(doc);
  return v;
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
  // Another CA the system trusts (OpenSSL's default file) is still no CA the shop
  // named: only the configured chain vouches for the signer.
  const QByteArray certificadosDoSistema = qgetenv("SSL_CERT_FILE");
  qputenv("SSL_CERT_FILE", QFile::encodeName(ct.arquivo("outraca.crt")));
  v = kv::verificaAssinaturas(porOutra, ct.ca());
  if (certificadosDoSistema.isNull()) qunsetenv("SSL_CERT_FILE");
  else qputenv("SSL_CERT_FILE", certificadosDoSistema);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_FALSE(v[0].valida);
  // The shop's own chain still vouches for its signers.
  EXPECT_TRUE(kv::verificaAssinaturas(assinado, ct.ca()).at(0).valida);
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
  // An Id no verifier resolves; an entity reference, which the canonical form cannot
  // hold and the signed text could not define, inside or outside the signed element,
  // in a text or in an attribute.
  const struct {
    QByteArray xml;
    QString motivo;
  } recusas[] = {
      {"<NFe><infNFe Id=\"NFe 1\"/></NFe>", QStringLiteral("Atributo Id inválido no elemento infNFe: NFe 1")},
      {"<NFe><infNFe Id=\"NFe(1\"/></NFe>", QStringLiteral("Atributo Id inválido no elemento infNFe: NFe(1")},
      {"<!DOCTYPE NFe [<!ENTITY e \"x\">]><NFe><infNFe Id=\"NFe1\"/><infNFeSupl>&e;</infNFeSupl></NFe>",
       QStringLiteral("XML com referência a entidade (&e;): não foi possível assinar")},
      {"<!DOCTYPE NFe [<!ENTITY e \"x\">]><NFe><infNFe Id=\"NFe1\" a=\"&e;\"/></NFe>",
       QStringLiteral("XML com referência a entidade (&e;): não foi possível assinar")},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.xml.toStdString());
    try {
      kv::assinaXml(r.xml, QStringLiteral("NFe"), QStringLiteral("infNFe"), cert);
      ADD_FAILURE() << "assinou";
    } catch (const EKvErro& e) {
      EXPECT_EQ(e.mensagem(), r.motivo);
    }
  }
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

// What the canonical form must get right beside a plain note: namespaces and xml:
// attributes declared above the signed element, prefixes and a default namespace
// undone inside it, comments and processing instructions inside and outside,
// attribute order and escaping, CDATA, a carriage return, a foreign Signature inside
// the signed element (it stays signed) and an old one beside it (it goes).
TEST(KvAssinador, MesmosValoresQueABibliotecaDeAssinatura) {
  const auto& ct = kvtest::certificadosTeste();
  const KvCertificado cert = empresa();
  const QByteArray dificil =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- antes -->\n"
      "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xml:lang=\"pt-BR\" versao=\"4.00\">\n"
      "<idLote>1</idLote><NFe xmlns:b=\"urn:b\" b:x=\"1\">\n"
      "  <infNFe z=\"a&amp;b&lt;c&quot;d&#9;e&#10;f&#13;\" versao=\"4.00\" b:y=\"2\" "
      "Id=\"NFe35240111222333000181650010000000011000000017\">\n"
      "    <!-- comentário --><?pi dados?>\n"
      "    <ide xml:space=\"preserve\"><cUF>35</cUF><natOp><![CDATA[A & B <C> ]]>]]&gt;</natOp>"
      "<c>x&#13;y &gt; z</c><vazio/><vazio2></vazio2></ide>\n"
      "    <ext xmlns=\"urn:ext\" xmlns:a=\"urn:a\"><a:campo a:atr=\"v\" atr=\"w\">t</a:campo>"
      "<semNs xmlns=\"\">s</semNs></ext>\n"
      "    <Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature>\n"
      "  </infNFe>\n"
      "  <infNFeSupl><qrCode><![CDATA[https://x?p=1|2]]></qrCode></infNFeSupl>\n"
      "  <Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature>\n"
      "</NFe></enviNFe>\n<!-- depois -->";
  const QByteArray evento =
      "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID1101113524011122"
      "23330001816500100000000110000000170\"><nSeqEvento>1</nSeqEvento></infEvento></evento>";
  // An ID the document type declares, before the signed element.
  const QByteArray doctype =
      "<!DOCTYPE NFe [<!ATTLIST pre cod ID #IMPLIED>]>"
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><pre cod=\"x1\"/>"
      "<infNFe Id=\"NFe1\"><ide/></infNFe></NFe>";
  const struct {
    const char* nome;
    QByteArray xml;
    const char* doc;
    const char* inf;
    kv::AlgoritmoAssinatura algoritmo;
  } casos[] = {
      {"nota", kNota, "NFe", "infNFe", kv::AlgoritmoAssinatura::Sha1},
      {"dificil", dificil, "NFe", "infNFe", kv::AlgoritmoAssinatura::Sha1},
      {"evento-sha256", evento, "", "infEvento", kv::AlgoritmoAssinatura::Sha256},
      {"doctype", doctype, "NFe", "infNFe", kv::AlgoritmoAssinatura::Sha1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QByteArray assinado =
        kv::assinaXml(c.xml, QString::fromUtf8(c.doc), QString::fromUtf8(c.inf), cert, c.algoritmo);
    const auto v = kv::verificaAssinaturas(assinado, ct.ca());
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(v.back().valida) << v.back().erro.toStdString();
    EXPECT_EQ(v.back().elementoAssinado, QString::fromUtf8(c.inf));
    const Valores valores = assinaDeNovoPelaBiblioteca(assinado, cert);
    EXPECT_FALSE(valores.nossos.isEmpty());
    EXPECT_EQ(valores.nossos.toStdString(), valores.daBiblioteca.toStdString());
  }
}
