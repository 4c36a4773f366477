#include "platform/KvAssinador.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include <QFile>
#include <QStringList>
#include <algorithm>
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

// The element a same-document reference "#id" points at, as verifiers resolve it: an ID the document itself declares,
// otherwise the first element in document order with an attribute Id (any letter case, no namespace) of that value.
xmlNode* alvoDoId(xmlDoc* doc, xmlNode* raiz, const xmlChar* id) {
  if (xmlAttr* a = xmlGetID(doc, id)) return a->parent;
  xmlNode* alvo = nullptr;
  percorre(raiz, [&](xmlNode* n) {
    for (xmlAttr* a = n->properties; a && !alvo; a = a->next) {
      if (xmlStrcasecmp(a->name, BAD_CAST "Id") != 0 || a->ns) continue;
      xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
      if (xmlStrEqual(v, id)) alvo = n;
      xmlFree(v);
    }
    return alvo ? Passo::para : Passo::desce;
  });
  return alvo;
}

// The name of the first entity reference in the elements and attributes, empty when
// there is none; only a document with a type declaration can hold one.
QByteArray primeiraEntidade(xmlDoc* doc, xmlNode* raiz) {
  QByteArray nome;
  if (!doc->intSubset) return nome;
  auto temReferencia = [&nome](xmlNode* filhos) {
    for (xmlNode* c = filhos; c; c = c->next)
      if (c->type == XML_ENTITY_REF_NODE) {
        nome = reinterpret_cast<const char*>(c->name);
        return true;
      }
    return false;
  };
  percorre(raiz, [&](xmlNode* n) {
    if (temReferencia(n->children)) return Passo::para;
    for (xmlAttr* a = n->properties; a; a = a->next)
      if (temReferencia(a->children)) return Passo::para;
    return Passo::desce;
  });
  return nome;
}

// While it lives, every ancestor of `apice` (the document included) holds only the
// child on the way down to it; the tree is put back as it was at the end. The
// canonical form of a subtree depends on its ancestors' namespaces and xml:
// attributes, never on their other children, so the canonicaliser, which always walks
// from the document down, then passes over nothing else.
class SoOCaminho {
public:
  explicit SoOCaminho(xmlNode* apice) {
    for (xmlNode* n = apice; n->parent; n = n->parent)
      cortes_.push_back({n->parent, n, n->prev, n->next, n->parent->children, n->parent->last});
    for (const Corte& c : cortes_) {
      c.filho->prev = c.filho->next = nullptr;
      c.pai->children = c.pai->last = c.filho;
    }
  }
  ~SoOCaminho() {
    for (auto c = cortes_.rbegin(); c != cortes_.rend(); ++c) {
      c->filho->prev = c->prev;
      c->filho->next = c->next;
      c->pai->children = c->primeiro;
      c->pai->last = c->ultimo;
    }
  }
  SoOCaminho(const SoOCaminho&) = delete;
  SoOCaminho& operator=(const SoOCaminho&) = delete;

private:
  struct Corte {
    xmlNode *pai, *filho, *prev, *next, *primeiro, *ultimo;
  };
  std::vector<Corte> cortes_;
};

// The nodes of the reference "#id" after the enveloped-signature transform: the
// element, its attributes, namespaces and descendants, without comments. The
// Signature is never inside the signed element, so the transform takes nothing out.
int dentroDoApice(void* apice, xmlNode* no, xmlNode* pai) {
  if (no->type == XML_COMMENT_NODE) return 0;
  // A namespace node has no parent link: the element it is asked about comes beside it.
  for (xmlNode* n = no->type == XML_NAMESPACE_DECL ? pai : no; n; n = n->parent)
    if (n == apice) return 1;
  return 0;
}

// Canonical XML 1.0 without comments of the subtree of `apice`, fed in pieces to a
// digest or a signature (EVP_DigestUpdate / EVP_DigestSignUpdate). False when the
// canonicaliser refuses a node.
bool resumeCanonico(xmlNode* apice, EVP_MD_CTX* ctx, int (*atualiza)(EVP_MD_CTX*, const void*, size_t)) {
  struct Destino {
    EVP_MD_CTX* ctx;
    int (*atualiza)(EVP_MD_CTX*, const void*, size_t);
    bool ok = true;
  } destino{ctx, atualiza};
  xmlOutputBuffer* saida = xmlOutputBufferCreateIO(
      [](void* d, const char* dados, int tamanho) {
        auto* dst = static_cast<Destino*>(d);
        dst->ok = dst->ok && dst->atualiza(dst->ctx, dados, size_t(tamanho)) == 1;
        return dst->ok ? tamanho : -1;
      },
      nullptr, &destino, nullptr);
  if (!saida) return false;
  SoOCaminho caminho(apice);
  const int r = xmlC14NExecute(apice->doc, dentroDoApice, apice, XML_C14N_1_0, nullptr, 0, saida);
  // Closing flushes what the buffer still holds.
  return xmlOutputBufferClose(saida) >= 0 && r >= 0 && destino.ok;
}

using ContextoEvp = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// The digest of the canonical form of `apice`, in Base64; empty when it cannot be made.
QByteArray resumoCanonico(xmlNode* apice, const EVP_MD* md) {
  ContextoEvp ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char resumo[EVP_MAX_MD_SIZE];
  unsigned int tamanho = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 || !resumeCanonico(apice, ctx.get(), EVP_DigestUpdate) ||
      EVP_DigestFinal_ex(ctx.get(), resumo, &tamanho) != 1)
    return {};
  return QByteArray(reinterpret_cast<const char*>(resumo), int(tamanho)).toBase64();
}

// The PKCS #1 v1.5 signature of the canonical form of `apice`, in Base64; empty when
// it cannot be made, with the reason in the OpenSSL error queue.
QByteArray assinaturaCanonica(xmlNode* apice, const EVP_MD* md, EVP_PKEY* chave) {
  ContextoEvp ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  size_t tamanho = 0;
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, chave) != 1 ||
      !resumeCanonico(apice, ctx.get(), EVP_DigestSignUpdate) || EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) != 1)
    return {};
  QByteArray assinatura(qsizetype(tamanho), Qt::Uninitialized);
  if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho) != 1) return {};
  assinatura.truncate(qsizetype(tamanho));
  return assinatura.toBase64();
}

// Whether the signer's certificate chains to the CA file the shop named, and to
// nothing else: the signature library's own check also trusts the system's web
// authorities, which never issue the certificates of fiscal documents. The other
// certificates of the signature's X509Data may complete the chain; the validity
// dates are the signature library's to check.
bool cadeiaSoDaAcDoArquivo(const QList<QByteArray>& certificados, const QString& arquivoCA) {
  if (certificados.isEmpty()) return false;
  const auto x509 = [](const QByteArray& der) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    return d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  };
  X509* folha = x509(certificados.first());
  X509_STORE* confiaveis = X509_STORE_new();
  STACK_OF(X509)* outros = sk_X509_new_null();
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  bool ok = false;
  if (folha && confiaveis && outros && ctx &&
      X509_STORE_load_file(confiaveis, QFile::encodeName(arquivoCA).constData()) == 1) {
    for (qsizetype i = 1; i < certificados.size(); ++i)
      if (X509* c = x509(certificados.at(i))) sk_X509_push(outros, c);
    if (X509_STORE_CTX_init(ctx, confiaveis, folha, outros) == 1) {
      X509_VERIFY_PARAM_set_flags(X509_STORE_CTX_get0_param(ctx), X509_V_FLAG_NO_CHECK_TIME | X509_V_FLAG_PARTIAL_CHAIN);
      ok = X509_verify_cert(ctx) == 1;
    }
  }
  X509_STORE_CTX_free(ctx);
  sk_X509_pop_free(outros, X509_free);
  X509_STORE_free(confiaveis);
  X509_free(folha);
  ERR_clear_error();
  return ok;
}

}  // namespace

QByteArray assinaXml(const QByteArray& xml, const QString& docElement, const QString& infElement,
                     const KvCertificado& certificado, AlgoritmoAssinatura algoritmo) {
  garanteProvedoresOpenSsl();
  if (!certificado.carregado() || !certificado.temChavePrivada())
    throw EKvErro(QStringLiteral("Certificado digital não carregado"));
  QString erro;
  Doc doc = le(xml, erro);
  if (!doc)
    throw EKvErro(QStringLiteral("XML mal formado: não foi possível assinar") +
                  (erro.isEmpty() ? QString() : QStringLiteral(" (") + erro + QLatin1Char(')')));
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  // The canonical form has no entity references, and the signed text is written without
  // the type declaration that defines them.
  if (const QByteArray entidade = primeiraEntidade(doc.get(), raiz); !entidade.isEmpty())
    throw EKvErro(QStringLiteral("XML com referência a entidade (&") + QString::fromUtf8(entidade) +
                  QStringLiteral(";): não foi possível assinar"));
  xmlNode* docEl = docElement.isEmpty() ? raiz : procura(raiz, docElement.toUtf8());
  if (!docEl) throw EKvErro(QStringLiteral("Elemento ") + docElement + QStringLiteral(" não encontrado no XML"));
  xmlNode* infEl = procura(docEl->children, infElement.toUtf8());
  if (!infEl) throw EKvErro(QStringLiteral("Elemento ") + infElement + QStringLiteral(" não encontrado no XML"));
  xmlChar* idLido = xmlGetProp(infEl, BAD_CAST "Id");
  const QByteArray id(reinterpret_cast<const char*>(idLido));
  xmlFree(idLido);
  if (id.isEmpty()) throw EKvErro(QStringLiteral("Atributo Id não encontrado no elemento ") + infElement);
  // Verifiers find the element through an XPointer id('...'), which splits the value
  // at blanks and cannot hold an apostrophe or a parenthesis.
  if (std::any_of(id.begin(), id.end(), [](char c) { return QByteArrayView(" \t\r\n'()").contains(c); }))
    throw EKvErro(QStringLiteral("Atributo Id inválido no elemento ") + infElement + QStringLiteral(": ") +
                  QString::fromUtf8(id));
  const QByteArray uri = "#" + id;

  // An old signature of this element goes.
  for (xmlNode* n = docEl->children; n;) {
    xmlNode* prox = n->next;
    if (nomeIgual(n, "Signature")) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    }
    n = prox;
  }
  // What the reference points at is what the verifier checks: normally the element itself.
  xmlNode* const alvo = alvoDoId(doc.get(), raiz, BAD_CAST id.constData());
  if (!alvo)
    throw EKvErro(QStringLiteral("Falha ao assinar o XML: a referência ") + QString::fromUtf8(uri) +
                  QStringLiteral(" não aponta para nenhum elemento"));

  const bool sha256 = algoritmo == AlgoritmoAssinatura::Sha256;
  // The template is built node by node, without line breaks between the elements.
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

  // The digest of the referenced element goes into SignedInfo, whose canonical form
  // is then signed.
  EVP_PKEY* pk = certificado.chave();
  if (EVP_PKEY_get_base_id(pk) != EVP_PKEY_RSA)
    throw EKvErro(QStringLiteral("Chave privada do certificado não suportada"));
  const EVP_MD* md = sha256 ? EVP_sha256() : EVP_sha1();
  const QByteArray resumo = resumoCanonico(alvo, md);
  if (resumo.isEmpty())
    throw EKvErro(QStringLiteral("Falha ao assinar o XML: forma canônica do elemento ") + infElement +
                  QStringLiteral(" não pôde ser calculada"));
  xmlNodeSetContent(filho(ref, "DigestValue"), BAD_CAST resumo.constData());
  ERR_clear_error();
  const QByteArray assinatura = assinaturaCanonica(si, md, pk);
  if (assinatura.isEmpty()) {
    const QString motivo = errosOpenSsl();
    throw EKvErro(QStringLiteral("Falha ao assinar o XML") +
                  (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
  }
  xmlNodeSetContent(filho(sig, "SignatureValue"), BAD_CAST assinatura.constData());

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
    QList<QByteArray> certificados;
    if (xmlNode* dados = filho(filho(sig, "KeyInfo"), "X509Data"))
      for (xmlNode* xc = dados->children; xc; xc = xc->next) {
        if (xc->type != XML_ELEMENT_NODE || !xmlStrEqual(xc->name, BAD_CAST "X509Certificate")) continue;
        xmlChar* c = xmlNodeGetContent(xc);
        certificados << QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(c)));
        xmlFree(c);
      }
    if (!certificados.isEmpty()) v.certificadoDer = certificados.first();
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
    else if (!arquivoCA.isEmpty() && !cadeiaSoDaAcDoArquivo(certificados, arquivoCA)) {
      v.valida = false;
      v.erro = QStringLiteral("O certificado do assinante não pertence à cadeia de certificação configurada: ") +
               arquivoCA;
    }
    xmlSecDSigCtxDestroy(ctx);
    xmlSecKeysMngrDestroy(mngr);
    r.push_back(v);
  }
  return r;
}

}  // namespace kv
