#include "platform/KvAssinador.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <openssl/evp.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QFile>
#include <QStringList>
#include <memory>
#include <mutex>

#include "platform/KvAbort.h"
#include "platform/KvCertificado.h"
#include "platform/KvXmlSchema.h"

namespace kv {
namespace {

const xmlChar* const kDsig = BAD_CAST "http://www.w3.org/2000/09/xmldsig#";

thread_local QString ultimoErroXmlsec;

void capturaErroXmlsec(const char* file, int line, const char* func, const char* errorObject, const char* errorSubject,
                       int reason, const char* msg) {
  QString t = msg && *msg ? QString::fromUtf8(msg) : QString();
  if (errorSubject && *errorSubject) t = QString::fromUtf8(errorSubject) + QStringLiteral(": ") + t;
  if (!t.isEmpty()) ultimoErroXmlsec = t;
}

void iniciaXmlsec() {
  static std::once_flag uma;
  std::call_once(uma, [] {
    garanteProvedoresOpenSsl();
    xmlInitParser();
    if (xmlSecInit() < 0) throw EKvErro(QStringLiteral("Falha ao iniciar a biblioteca de assinatura XML"));
    if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
      throw EKvErro(QStringLiteral("Falha ao iniciar a criptografia da assinatura XML"));
    // Signature values without line breaks: the authorities reject edit characters.
    xmlSecBase64SetDefaultLineSize(0);
    xmlSecErrorsSetCallback(capturaErroXmlsec);
  });
}

struct DocLivre {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocLivre>;

// The document, or null with the reason in `erro`: outside input is read with the XML
// library's default limits, so a document nested too deep or whose entities grow
// without bound is refused at once instead of exhausting the stack or the memory.
Doc le(const QByteArray& xml, QString& erro) {
  QStringList achados;
  Doc doc(KvXmlSchema::lerDocumento(xml, "UTF-8", &achados));
  if (!doc) erro = achados.value(0);
  return doc;
}

bool nomeIgual(const xmlNode* n, const QByteArray& nome) {
  return n && n->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char*>(n->name);
}

enum class Passo { desce, pula, para };

// Visits the elements of the tree from n on (n, its descendants, its following siblings
// and theirs) in document order, without recursion. `visita` tells whether to go into
// the element's children, to pass over them, or to stop.
template <typename Visita>
void percorre(xmlNode* n, Visita&& visita) {
  xmlNode* const topo = n ? n->parent : nullptr;
  while (n) {
    if (n->type == XML_ELEMENT_NODE) {
      const Passo p = visita(n);
      if (p == Passo::para) return;
      if (p == Passo::desce && n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && !n->next) {
      n = n->parent;
      if (n == topo) return;
    }
    if (n) n = n->next;
  }
}

xmlNode* procura(xmlNode* raiz, const QByteArray& nome) {
  xmlNode* achado = nullptr;
  percorre(raiz, [&](xmlNode* n) {
    if (!nomeIgual(n, nome)) return Passo::desce;
    achado = n;
    return Passo::para;
  });
  return achado;
}

// Registers every attribute named Id (any letter case) as an XML ID, so that
// "#value" references resolve.
void registraIds(xmlDoc* doc, xmlNode* raiz) {
  percorre(raiz, [&](xmlNode* n) {
    for (xmlAttr* a = n->properties; a; a = a->next) {
      if (xmlStrcasecmp(a->name, BAD_CAST "Id") == 0 && !a->ns) {
        xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
        if (v && !xmlGetID(doc, v)) xmlAddID(nullptr, doc, v, a);
        xmlFree(v);
      }
    }
    return Passo::desce;
  });
}

xmlNode* filho(xmlNode* pai, const char* nome) {
  for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) return n;
  return nullptr;
}

void tiraBrancos(xmlNode* n) {
  if (!n) return;
  xmlChar* v = xmlNodeGetContent(n);
  QByteArray t(reinterpret_cast<const char*>(v));
  xmlFree(v);
  t.replace("\n", "").replace("\r", "").replace(" ", "").replace("\t", "");
  xmlNodeSetContent(n, BAD_CAST t.constData());
}

QByteArray serializa(xmlDoc* doc, bool comDeclaracao) {
  xmlBuffer* buf = xmlBufferCreate();
  xmlSaveCtxt* ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
  xmlSaveTree(ctx, xmlDocGetRootElement(doc));
  xmlSaveClose(ctx);
  QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  xmlBufferFree(buf);
  if (comDeclaracao) r.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  return r;
}

xmlNode* novo(xmlNode* pai, xmlNs* ns, const char* nome, const char* algoritmo = nullptr) {
  xmlNode* n = xmlNewChild(pai, ns, BAD_CAST nome, nullptr);
  if (algoritmo) xmlNewProp(n, BAD_CAST "Algorithm", BAD_CAST algoritmo);
  return n;
}

}  // namespace

QByteArray assinaXml(const QByteArray& xml, const QString& docElement, const QString& infElement,
                     const KvCertificado& certificado, AlgoritmoAssinatura algoritmo) {
  iniciaXmlsec();
  if (!certificado.carregado() || !certificado.temChavePrivada())
    throw EKvErro(QStringLiteral("Certificado digital não carregado"));
  QString erro;
  Doc doc = le(xml, erro);
  if (!doc)
    throw EKvErro(QStringLiteral("XML mal formado: não foi possível assinar") +
                  (erro.isEmpty() ? QString() : QStringLiteral(" (") + erro + QLatin1Char(')')));
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  xmlNode* docEl = docElement.isEmpty() ? raiz : procura(raiz, docElement.toUtf8());
  if (!docEl) throw EKvErro(QStringLiteral("Elemento ") + docElement + QStringLiteral(" não encontrado no XML"));
  xmlNode* infEl = procura(docEl->children, infElement.toUtf8());
  if (!infEl) throw EKvErro(QStringLiteral("Elemento ") + infElement + QStringLiteral(" não encontrado no XML"));
  xmlChar* id = xmlGetProp(infEl, BAD_CAST "Id");
  if (!id || !*id) {
    xmlFree(id);
    throw EKvErro(QStringLiteral("Atributo Id não encontrado no elemento ") + infElement);
  }
  const QByteArray uri = QByteArray("#") + reinterpret_cast<const char*>(id);
  xmlFree(id);
  registraIds(doc.get(), raiz);

  // An old signature of this element goes.
  for (xmlNode* n = docEl->children; n;) {
    xmlNode* prox = n->next;
    if (nomeIgual(n, "Signature")) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    }
    n = prox;
  }

  const bool sha256 = algoritmo == AlgoritmoAssinatura::Sha256;
  // The template is built node by node: xmlsec's own template helpers put line
  // breaks between the elements.
  xmlNode* sig = xmlNewNode(nullptr, BAD_CAST "Signature");
  xmlNs* ns = xmlNewNs(sig, kDsig, nullptr);
  xmlSetNs(sig, ns);
  xmlAddChild(docEl, sig);
  xmlNode* si = novo(sig, ns, "SignedInfo");
  novo(si, ns, "CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  novo(si, ns, "SignatureMethod",
       sha256 ? "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256" : "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  xmlNode* ref = novo(si, ns, "Reference");
  xmlNewProp(ref, BAD_CAST "URI", BAD_CAST uri.constData());
  xmlNode* trs = novo(ref, ns, "Transforms");
  novo(trs, ns, "Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  novo(trs, ns, "Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  novo(ref, ns, "DigestMethod",
       sha256 ? "http://www.w3.org/2001/04/xmlenc#sha256" : "http://www.w3.org/2000/09/xmldsig#sha1");
  novo(ref, ns, "DigestValue");
  novo(sig, ns, "SignatureValue");

  EVP_PKEY* pk = certificado.chave();
  EVP_PKEY_up_ref(pk);
  xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(pk);
  if (!dados) {
    EVP_PKEY_free(pk);
    throw EKvErro(QStringLiteral("Chave privada do certificado não suportada"));
  }
  xmlSecKeyPtr chave = xmlSecKeyCreate();
  if (xmlSecKeySetValue(chave, dados) < 0) {
    xmlSecKeyDataDestroy(dados);
    xmlSecKeyDestroy(chave);
    throw EKvErro(QStringLiteral("Falha ao preparar a chave de assinatura"));
  }
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
  ctx->signKey = chave;
  ultimoErroXmlsec.clear();
  const int r = xmlSecDSigCtxSign(ctx, sig);
  xmlSecDSigCtxDestroy(ctx);
  if (r < 0)
    throw EKvErro(QStringLiteral("Falha ao assinar o XML") +
                  (ultimoErroXmlsec.isEmpty() ? QString() : QStringLiteral(": ") + ultimoErroXmlsec));

  tiraBrancos(filho(sig, "SignatureValue"));
  tiraBrancos(filho(filho(filho(sig, "SignedInfo"), "Reference"), "DigestValue"));
  xmlNode* ki = novo(sig, ns, "KeyInfo");
  xmlNode* xd = novo(ki, ns, "X509Data");
  xmlNewTextChild(xd, ns, BAD_CAST "X509Certificate", BAD_CAST certificado.derBase64().constData());

  return serializa(doc.get(), xml.trimmed().startsWith("<?xml"));
}

std::vector<AssinaturaVerificada> verificaAssinaturas(const QByteArray& xml, const QString& arquivoCA) {
  iniciaXmlsec();
  std::vector<AssinaturaVerificada> r;
  QString erro;
  Doc doc = le(xml, erro);
  if (!doc) {
    AssinaturaVerificada v;
    v.erro = QStringLiteral("XML mal formado") + (erro.isEmpty() ? QString() : QStringLiteral(": ") + erro);
    r.push_back(v);
    return r;
  }
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  registraIds(doc.get(), raiz);
  std::vector<xmlNode*> assinaturas;
  percorre(raiz, [&](xmlNode* n) {
    if (!xmlStrEqual(n->name, BAD_CAST "Signature") || !n->ns || !xmlStrEqual(n->ns->href, kDsig)) return Passo::desce;
    assinaturas.push_back(n);
    return Passo::pula;
  });
  for (xmlNode* sig : assinaturas) {
    AssinaturaVerificada v;
    xmlNode* ref = filho(filho(sig, "SignedInfo"), "Reference");
    if (xmlChar* u = ref ? xmlGetProp(ref, BAD_CAST "URI") : nullptr) {
      v.uri = QString::fromUtf8(reinterpret_cast<const char*>(u));
      xmlFree(u);
    }
    if (xmlNode* xc = filho(filho(filho(sig, "KeyInfo"), "X509Data"), "X509Certificate")) {
      xmlChar* c = xmlNodeGetContent(xc);
      v.certificadoDer = QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(c)));
      xmlFree(c);
    }
    xmlAttr* alvo = v.uri.startsWith(u'#') ? xmlGetID(doc.get(), BAD_CAST v.uri.mid(1).toUtf8().constData()) : nullptr;
    if (!alvo || !alvo->parent || alvo->parent->parent != sig->parent) {
      v.erro = QStringLiteral("Referência da assinatura não aponta para o elemento assinado: ") + v.uri;
      r.push_back(v);
      continue;
    }
    v.elementoAssinado = QString::fromUtf8(reinterpret_cast<const char*>(alvo->parent->name));

    xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
    xmlSecCryptoAppDefaultKeysMngrInit(mngr);
    if (!arquivoCA.isEmpty() && xmlSecCryptoAppKeysMngrCertLoad(mngr, QFile::encodeName(arquivoCA).constData(),
                                                                xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted) < 0) {
      xmlSecKeysMngrDestroy(mngr);
      v.erro = QStringLiteral("Certificado da AC não pôde ser lido: ") + arquivoCA;
      r.push_back(v);
      continue;
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
    if (arquivoCA.isEmpty()) ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    ultimoErroXmlsec.clear();
    const int res = xmlSecDSigCtxVerify(ctx, sig);
    v.valida = res >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    if (!v.valida)
      v.erro = res < 0 ? QStringLiteral("Assinatura não pôde ser verificada: ") + ultimoErroXmlsec
                       : QStringLiteral("Assinatura difere do calculado");
    xmlSecDSigCtxDestroy(ctx);
    xmlSecKeysMngrDestroy(mngr);
    r.push_back(v);
  }
  return r;
}

}  // namespace kv
