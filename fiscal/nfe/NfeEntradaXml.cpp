/*
 * Reads a supplier's note from raw bytes into a model that is either accepted or refused with a
 * reason, and keeps the few settings of the capture window. The bytes are decoded and parsed into
 * a libxml2 tree, whose shape, Ids, signatures, signer and protocol are checked in that order.
 * Only then are infNFe and the protocol copied into a new document, and the model is read from
 * that copy's text, so nothing outside the copied elements reaches it. The first failed check
 * returns at once through a refusal that carries no model. The rest maps the product search choice
 * to ini keys and columns, holds the window's opener and formats supplier documents.
 */
#include "fiscal/nfe/NfeEntradaXml.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/FusoDaLoja.h"
#include "fiscal/dfeNFeR.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvArquivos.h"
#include "platform/KvAssinador.h"
#include "platform/KvCertificado.h"
#include "platform/KvIniMemoria.h"
#include "platform/KvXmlSchema.h"

namespace nfeentrada {

namespace {

const char* const kNsEntrada = "http://www.portalfiscal.inf.br/nfe";

// xmlFreeDoc releases the whole tree, so the node pointers taken from a document are borrowed and
// die with its DocEntrada.
struct LiberaDocEntrada {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocEntrada = std::unique_ptr<xmlDoc, LiberaDocEntrada>;

// Matches on namespace and local name, so a prefix makes no difference, while the same name
// outside the namespace is not a match.
bool ehElementoNFe(const xmlNode* n, const char* nome) {
  return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome) && n->ns &&
         xmlStrEqual(n->ns->href, BAD_CAST kNsEntrada);
}

// Looks at direct children only and returns the first match. A null parent gives null, which lets
// calls be nested without a test between them, as for infProt and its chNFe.
xmlNode* filhoEntrada(xmlNode* pai, const char* nome) {
  for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
    if (ehElementoNFe(n, nome)) return n;
  return nullptr;
}

// The content is an allocated copy joining the text of all descendants. A missing element and a
// blank one both come back empty, so callers cannot tell them apart.
QString textoEntrada(xmlNode* n) {
  if (!n) return QString();
  xmlChar* c = xmlNodeGetContent(n);
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
  xmlFree(c);
  return r;
}

// Unlike element text, the value is not trimmed, so the Id is matched and compared with its
// spaces.
QString atributoEntrada(xmlNode* n, const char* nome) {
  xmlChar* v = xmlGetProp(n, BAD_CAST nome);
  const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
  xmlFree(v);
  return r;
}

// Every element in document order, without recursion.
template <typename F>
void visitaEntrada(xmlNode* raiz, F&& f) {
  // For A holding B and D, with C inside B, the visits are A, B, C, D. The links of n are read
  // after f returns, so f must not unlink or free the node.
  xmlNode* n = raiz;
  while (n) {
    if (n->type == XML_ELEMENT_NODE) f(n);
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n && n != raiz && !n->next) n = n->parent;
    // The climb has come back to the root, or the root had no children. Stopping here keeps the
    // walk from going on to the root's own siblings.
    if (!n || n == raiz) break;
    n = n->next;
  }
}

// The copy read keeps only elements, attributes and text: comments and
// processing instructions go, a CDATA section becomes the text it holds (a
// canonical form, which the signature covers, does not tell them apart), and
// every element of the NF-e namespace takes the one declaration of the new root.
void limpaCopiaEntrada(xmlNode* no, xmlNs* ns) {
  for (xmlNode* c = no->children; c;) {
    // Taken first because c may be freed below, and its next pointer with it.
    xmlNode* proximo = c->next;
    if (c->type == XML_COMMENT_NODE || c->type == XML_PI_NODE) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    } else if (c->type == XML_CDATA_SECTION_NODE) {
      xmlNode* t = xmlNewDocText(c->doc, c->content);
      // Replacing only unlinks the old node, which must still be freed. The text node holds the
      // raw characters, and serialising escapes any < or & among them.
      xmlReplaceNode(c, t);
      xmlFreeNode(c);
    } else if (c->type == XML_ELEMENT_NODE) {
      // Descendant elements are moved to ns before this element's own declarations are freed
      // below; the other way round they would point at released memory.
      limpaCopiaEntrada(c, ns);
    }
    c = proximo;
  }
  if (no->type != XML_ELEMENT_NODE) return;
  if (no->ns && xmlStrEqual(no->ns->href, BAD_CAST kNsEntrada)) no->ns = ns;
  // Declarations of the NF-e namespace on the copy are now unused.
  xmlNs** elo = &no->nsDef;
  // elo addresses the link that leads to the current declaration, either the list head or the
  // previous next, so removing the first one needs no special case.
  while (*elo) {
    xmlNs* d = *elo;
    if (xmlStrEqual(d->href, BAD_CAST kNsEntrada) && d != ns) {
      *elo = d->next;
      d->next = nullptr;
      xmlFreeNs(d);
    } else {
      elo = &d->next;
    }
  }
}

QByteArray serializaEntrada(xmlDoc* doc) {
  xmlBuffer* buf = xmlBufferCreate();
  xmlSaveCtxt* ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
  xmlSaveTree(ctx, xmlDocGetRootElement(doc));
  // Closing flushes what is still pending into buf, so the buffer is read only afterwards, and
  // copied before it is freed.
  xmlSaveClose(ctx);
  QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  xmlBufferFree(buf);
  return r;
}

// NFe stays null here, so Aceita() is false for a refusal even if the reason were empty.
NotaFornecedor recusaEntrada(const QString& motivo) {
  NotaFornecedor r;
  r.Erro = motivo;
  return r;
}

// The bytes as the library reads them: UTF-16 or UTF-32 told by their byte order
// mark are decoded first; any other encoding is the declaration's, read by the
// parser itself.
QByteArray bytesParaParser(const QByteArray& bytes) {
  // Passing the expected first character also recognises wide text without a mark: bytes 3C 00 are
  // taken as UTF-16 little endian.
  const auto larga = QStringConverter::encodingForData(bytes, u'<');
  if (larga && *larga != QStringConverter::Utf8) {
    // Stateless makes a sequence cut at the end count as an error instead of being held for a next
    // call. On an error the original bytes go to the parser, which gives the verdict.
    QStringDecoder d(*larga, QStringDecoder::Flag::Stateless);
    const QString texto = d.decode(bytes);
    if (!d.hasError()) {
      QByteArray u = texto.toUtf8();
      // The declaration may still name the wide encoding: it is dropped.
      if (u.startsWith("<?xml")) u = u.mid(u.indexOf("?>") + 2);
      return u;
    }
  }
  return bytes;
}

// The access key is the note's own: its digits name the issuer's state, the
// issuer, the model, the series, the number, the form of emission and the code
// the note carries, and its check digit holds. Only an NF-e (model 55) is a
// purchase of this entry. The reason; empty when the key is the note's.
QString recusaDaChave(const QString& chave, const TNFe& n) {
  // Expects the 44-digit form the caller has already matched. Weights run 2 to 9 and start again,
  // from the digit before the check digit leftwards.
  int soma = 0, peso = 2;
  for (qsizetype i = chave.size() - 2; i >= 0; --i) {
    soma += chave.at(i).digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  // A remainder of 4 gives digit 7; remainders 0 and 1 would give 11 and 10, and both become 0.
  const int dv = 11 - soma % 11 >= 10 ? 0 : 11 - soma % 11;
  if (chave.right(1) != QString::number(dv))
    return QStringLiteral("o dígito verificador da chave de acesso [%1] não confere.").arg(chave);
  // The key has 14 places for the issuer, so an 11-digit CPF is compared with three zeros in
  // front.
  const QString documento = n.emit.CNPJCPF.rightJustified(14, u'0');
  const struct {
    const char* nome;
    int de, tamanho;
    QString daNota;
  } partes[] = {
      {"a UF", 0, 2, QString::number(n.ide.cUF).rightJustified(2, u'0')},
      {"o CNPJ/CPF do emitente", 6, 14, documento},
      {"o modelo", 20, 2, QString::number(n.ide.mod).rightJustified(2, u'0')},
      {"a série", 22, 3, QString::number(n.ide.serie).rightJustified(3, u'0')},
      {"o número", 25, 9, QString::number(n.ide.nNF).rightJustified(9, u'0')},
      {"o tipo de emissão", 34, 1, TpEmisToStr(n.ide.tpEmis)},
      // The reader keeps a code of zeros as a negative mark (no new code drawn).
      {"o código numérico", 35, 8, QString::number(n.ide.cNF < 0 ? 0 : n.ide.cNF).rightJustified(8, u'0')},
      {"o dígito verificador", 43, 1, QString::number(n.ide.cDV)},
  };
  for (const auto& p : partes) {
    // Offsets count from zero. Series 1 is compared as 001 and number 123 as 000000123; padding
    // never cuts, so a value wider than its slot differs and is refused.
    const QString daChave = chave.mid(p.de, p.tamanho);
    if (daChave != p.daNota)
      return QStringLiteral("a chave de acesso [%1] traz %2 [%3], e a nota [%4].")
          .arg(chave, QString::fromUtf8(p.nome), daChave, p.daNota);
  }
  // The key and the note already agree on the model here, so this turns away a consistent note of
  // another model.
  if (n.ide.mod != 55)
    return QStringLiteral("a nota é do modelo [%1]: esta entrada lança só a NF-e (modelo 55).").arg(n.ide.mod);
  return QString();
}

}  // namespace

QByteArray LeArquivoXmlCompra(QFile& Arquivo, QString* Erro) {
  const auto recusa = [Erro](qint64 tamanho) {
    if (Erro)
      *Erro = QStringLiteral("o arquivo tem %1 bytes, mais do que uma NF-e traz (até %2 MB): ele foi recusado sem "
                             "ser lido.")
                  .arg(tamanho)
                  .arg(TamanhoMaximoXmlCompra >> 20);
    return QByteArray();
  };
  if (Arquivo.size() > TamanhoMaximoXmlCompra) return recusa(Arquivo.size());
  // The extra byte tells a file of exactly 10485760 bytes, which is accepted, from a longer one.
  // It also covers a size reported too small by the check above.
  QByteArray bytes = Arquivo.read(TamanhoMaximoXmlCompra + 1);
  if (bytes.size() > TamanhoMaximoXmlCompra) return recusa(bytes.size());
  // An empty file returns empty bytes with no error, so callers must judge by Erro;
  // LeNotaFornecedor then refuses the empty content.
  if (Erro) Erro->clear();
  return bytes;
}

NotaFornecedor LeNotaFornecedor(const QByteArray& arquivo, const QString& arquivoCA) {
  if (arquivo.trimmed().isEmpty()) return recusaEntrada(QStringLiteral("o arquivo está vazio."));
  QStringList erros;
  DocEntrada doc(kv::KvXmlSchema::lerDocumento(bytesParaParser(arquivo), nullptr, &erros));
  if (!doc) return recusaEntrada(QStringLiteral("o arquivo não é um XML legível: ") + erros.join(QStringLiteral("; ")));
  // A DTD can define entities and default attributes, which would change the content from outside
  // the elements checked below.
  if (doc->intSubset || doc->extSubset)
    return recusaEntrada(QStringLiteral("o arquivo traz uma declaração de tipo (DOCTYPE), que uma NF-e não tem."));

  // The document in UTF-8, for the verifier (the canonical form does not depend on
  // the encoding the file was written in).
  xmlChar* dump = nullptr;
  int tamanho = 0;
  xmlDocDumpMemoryEnc(doc.get(), &dump, &tamanho, "UTF-8");
  // A copy, so that the library's buffer can be freed. The verifier gets this same parsed tree
  // written out, not the file's original bytes.
  const QByteArray utf8(reinterpret_cast<const char*>(dump), tamanho);
  xmlFree(dump);

  // The shape: an NFe, or an nfeProc holding one NFe and at most one protNFe.
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  xmlNode* nfe = nullptr;
  xmlNode* prot = nullptr;
  // prot stays null for a bare NFe, and from here on it decides both the protocol checks and the
  // shape of the copy.
  if (ehElementoNFe(raiz, "NFe")) {
    nfe = raiz;
  } else if (ehElementoNFe(raiz, "nfeProc")) {
    nfe = filhoEntrada(raiz, "NFe");
    prot = filhoEntrada(raiz, "protNFe");
  }
  if (!nfe) return recusaEntrada(QStringLiteral("o elemento raiz não é uma NF-e (NFe) nem uma NF-e processada (nfeProc)."));

  // Counted by local name at any depth and in any namespace, which is stricter than filhoEntrada.
  // Without these counts, its first match could be one of several.
  int quantasNFe = 0, quantasInf = 0, quantosProt = 0;
  QSet<QString> ids;
  QString idRepetido;
  QHash<QString, xmlNode*> porId;
  visitaEntrada(raiz, [&](xmlNode* n) {
    if (xmlStrEqual(n->name, BAD_CAST "NFe")) ++quantasNFe;
    if (xmlStrEqual(n->name, BAD_CAST "infNFe")) ++quantasInf;
    if (xmlStrEqual(n->name, BAD_CAST "protNFe")) ++quantosProt;
    // Id, ID and id all count as identifiers, so two that differ only in the attribute's spelling
    // still collide.
    for (xmlAttr* a = n->properties; a; a = a->next)
      if (!a->ns && xmlStrcasecmp(a->name, BAD_CAST "Id") == 0) {
        const QString id = atributoEntrada(n, reinterpret_cast<const char*>(a->name));
        if (ids.contains(id) && idRepetido.isEmpty()) idRepetido = id;
        ids.insert(id);
        // A repeated id overwrites the earlier node, but any repeat is refused before this map is
        // consulted.
        porId.insert(id, n);
      }
  });
  if (quantasNFe != 1) return recusaEntrada(QStringLiteral("o arquivo traz mais de uma NF-e; só uma por arquivo é aceita."));
  if (quantasInf != 1) return recusaEntrada(QStringLiteral("o arquivo traz mais de um grupo infNFe."));
  if (quantosProt > 1) return recusaEntrada(QStringLiteral("o arquivo traz mais de um protocolo (protNFe)."));
  if (!idRepetido.isEmpty())
    return recusaEntrada(QStringLiteral("o identificador [%1] aparece mais de uma vez no arquivo.").arg(idRepetido));
  // The single infNFe counted above may still sit elsewhere in the tree or in another namespace;
  // it has to be a direct child of the NFe.
  xmlNode* inf = filhoEntrada(nfe, "infNFe");
  if (!inf) return recusaEntrada(QStringLiteral("a NF-e não tem o grupo infNFe."));

  const QString id = atributoEntrada(inf, "Id");
  static const QRegularExpression formaId(QStringLiteral("^NFe\\d{44}$"));
  if (!formaId.match(id).hasMatch()) return recusaEntrada(QStringLiteral("a chave de acesso [%1] é inválida.").arg(id));
  const QString chave = id.mid(3);

  // The signature: present, every one valid, and the note's own over infNFe.
  const std::vector<kv::AssinaturaVerificada> assinaturas = kv::verificaAssinaturas(utf8, arquivoCA);
  if (assinaturas.empty()) return recusaEntrada(QStringLiteral("a nota não está assinada."));
  const kv::AssinaturaVerificada* daNota = nullptr;
  for (const kv::AssinaturaVerificada& a : assinaturas) {
    // One bad signature refuses the whole file, even when the note's own signature holds.
    if (!a.valida) return recusaEntrada(QStringLiteral("a assinatura não confere: ") + a.erro);
    // The reference must name the id, and that id must lead to the very node copied below, not
    // just to equal text. daNota points into assinaturas, which has to outlive its use.
    if (a.uri == u'#' + id && porId.value(id) == inf) daNota = &a;
  }
  if (!daNota) return recusaEntrada(QStringLiteral("a assinatura não se refere ao grupo infNFe da nota."));
  if (xmlNode* sig = [&]() -> xmlNode* {
        for (xmlNode* n = nfe->children; n; n = n->next)
          if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Signature")) return n;
        return nullptr;
      }();
      !sig)
    return recusaEntrada(QStringLiteral("a assinatura não está dentro da NF-e."));

  // The signer is the issuer: the same CNPJ base, or the same CPF.
  xmlNode* emit = filhoEntrada(inf, "emit");
  const QString cnpjEmit = textoEntrada(filhoEntrada(emit, "CNPJ"));
  const QString cpfEmit = textoEntrada(filhoEntrada(emit, "CPF"));
  const QString doCertificado = kv::KvCertificado::deDer(daNota->certificadoDer).cnpjCpf();
  // The first 8 digits of a CNPJ are shared by a company's branches, so a certificate of
  // 12345678000195 may sign for 12345678000276. The length test keeps an 11-digit CPF from
  // matching by its first digits. A CPF must be equal in full, and an issuer with neither document
  // is refused.
  const bool mesmoEmitente = !cnpjEmit.isEmpty()
                                 ? doCertificado.size() == 14 && doCertificado.left(8) == cnpjEmit.left(8)
                                 : !cpfEmit.isEmpty() && doCertificado == cpfEmit;
  if (!mesmoEmitente)
    return recusaEntrada(QStringLiteral("o certificado que assinou [%1] não é do emitente da nota [%2].")
                             .arg(doCertificado, cnpjEmit.isEmpty() ? cpfEmit : cnpjEmit));

  if (prot) {
    // The signature over infNFe does not cover the protocol, so the key is what ties the two
    // together.
    const QString chProt = textoEntrada(filhoEntrada(filhoEntrada(prot, "infProt"), "chNFe"));
    if (chProt != chave)
      return recusaEntrada(
          QStringLiteral("a chave do protocolo [%1] difere da chave da nota [%2].").arg(chProt, chave));
    // A protocol that is no authorisation of use (a denial, a rejection) says
    // the note is no fiscal document a purchase can take.
    xmlNode* infProt = filhoEntrada(prot, "infProt");
    const QString cStat = textoEntrada(filhoEntrada(infProt, "cStat"));
    // A missing cStat reads as empty and is refused too. A bare NFe skips this block and is
    // accepted with Processada false.
    if (cStat != u"100" && cStat != u"150")
      return recusaEntrada(QStringLiteral("o protocolo da nota traz [%1 - %2]: ela não teve o uso autorizado pela "
                                          "Sefaz.")
                               .arg(cStat, textoEntrada(filhoEntrada(infProt, "xMotivo"))));
  }

  // The fresh copy: the signed infNFe (and the protocol of its key) under new roots.
  DocEntrada novo(xmlNewDoc(BAD_CAST "1.0"));
  xmlNode* topo = xmlNewDocNode(novo.get(), nullptr, BAD_CAST(prot ? "nfeProc" : "NFe"), nullptr);
  xmlDocSetRootElement(novo.get(), topo);
  // A null prefix makes this the default namespace. It can only be declared on an existing node,
  // which is why topo is created without one and given it next.
  xmlNs* ns = xmlNewNs(topo, BAD_CAST kNsEntrada, nullptr);
  xmlSetNs(topo, ns);
  xmlNode* novaNFe = topo;
  if (prot) {
    xmlNewProp(topo, BAD_CAST "versao", BAD_CAST atributoEntrada(raiz, "versao").toUtf8().constData());
    novaNFe = xmlNewChild(topo, ns, BAD_CAST "NFe", nullptr);
  }
  // A deep copy that leaves the parsed document untouched. Made outside the new tree, it brings
  // its own declaration of the inherited namespace, which limpaCopiaEntrada swaps for ns.
  xmlNode* copiaInf = xmlDocCopyNode(inf, novo.get(), 1);
  xmlAddChild(novaNFe, copiaInf);
  limpaCopiaEntrada(copiaInf, ns);
  if (prot) {
    xmlNode* copiaProt = xmlDocCopyNode(prot, novo.get(), 1);
    xmlAddChild(topo, copiaProt);
    limpaCopiaEntrada(copiaProt, ns);
  }

  NotaFornecedor r;
  r.Chave = chave;
  r.Id = id;
  // The Signature is a sibling of infNFe and is not copied, so this text cannot be verified again.
  // BaixaXmlPorChave therefore saves the XML it received, not this one.
  r.Xml = serializaEntrada(novo.get());
  r.Processada = prot != nullptr;
  // Every signature has passed by now, so naming a bundle is all that separates a checked chain
  // from an unchecked one.
  r.CadeiaVerificada = !arquivoCA.isEmpty();
  auto modelo = std::make_shared<TNFe>();
  try {
    // The reader fills the model through a plain pointer, so modelo must stay alive until LerXml
    // returns.
    TNFeR leitor(modelo.get());
    leitor.Leitor.Arquivo = QString::fromUtf8(r.Xml);
    leitor.LerXml();
  } catch (const std::exception& e) {
    return recusaEntrada(QStringLiteral("a nota não pôde ser lida: ") + QString::fromUtf8(e.what()));
  }
  // Confirms that the model reader found the same Id as the tree checks did.
  if (modelo->infNFe.Id != id) return recusaEntrada(QStringLiteral("a nota lida difere da assinada."));
  if (const QString recusa = recusaDaChave(chave, *modelo); !recusa.isEmpty()) return recusaEntrada(recusa);
  // Attached last, so no refusal above can hand out a model.
  r.NFe = std::move(modelo);
  return r;
}

// ---- options ------------------------------------------------------------------------

namespace {
const QString kSecaoCaptura = QStringLiteral("nfecaptura");

// Reads the file again on every call. GravaOpcoesCaptura also starts from it, so its changes are
// made over the current contents, CadeiaIcpBrasil included, and not over an empty ini.
TKvIniMemoria iniCaptura() {
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoIniPrograma());
  return ini;
}
}  // namespace

OpcoesCaptura LeOpcoesCaptura() {
  const TKvIniMemoria ini = iniCaptura();
  OpcoesCaptura o;
  o.UsarDetalhadaExistente = ini.ReadBool(kSecaoCaptura, QStringLiteral("CkUsarDetalhadaExistente"), false);
  o.DividirMVA = ini.ReadBool(kSecaoCaptura, QStringLiteral("CkDividirMVA"), false);
  o.Extra1ComCprod = ini.ReadBool(kSecaoCaptura, QStringLiteral("CkNoCadastroPreencherExtra1ComCprod"), false);
  // The search methods are one choice: the last ticked in the file's order wins.
  o.Busca = BuscaProduto::ProdInterno;
  // With CkProdFabrica and CkRelaciona both ticked, Relaciona is chosen; with nothing ticked,
  // ProdInterno stays.
  const std::pair<const char*, BuscaProduto> metodos[] = {
      {"CkProdFabrica", BuscaProduto::ProdFabrica},
      {"CkFabricaEanInterno", BuscaProduto::FabricaEanInterno},
      {"CkFabricaEanFabrica", BuscaProduto::FabricaEanFabrica},
      {"CkRelaciona", BuscaProduto::Relaciona}};
  if (ini.ReadBool(kSecaoCaptura, QStringLiteral("CkProdInterno"), true)) o.Busca = BuscaProduto::ProdInterno;
  for (const auto& [chave, metodo] : metodos)
    if (ini.ReadBool(kSecaoCaptura, QString::fromLatin1(chave), false)) o.Busca = metodo;
  return o;
}

void GravaOpcoesCaptura(const OpcoesCaptura& o) {
  TKvIniMemoria ini = iniCaptura();
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkUsarDetalhadaExistente"), o.UsarDetalhadaExistente);
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkDividirMVA"), o.DividirMVA);
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkNoCadastroPreencherExtra1ComCprod"), o.Extra1ComCprod);
  // All five keys are written, so exactly one is true. A tick left over from an earlier choice
  // could win on the next reading.
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkProdInterno"), o.Busca == BuscaProduto::ProdInterno);
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkProdFabrica"), o.Busca == BuscaProduto::ProdFabrica);
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkFabricaEanInterno"), o.Busca == BuscaProduto::FabricaEanInterno);
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkFabricaEanFabrica"), o.Busca == BuscaProduto::FabricaEanFabrica);
  ini.WriteBool(kSecaoCaptura, QStringLiteral("CkRelaciona"), o.Busca == BuscaProduto::Relaciona);
  // Only remembered for the next capture (this one takes the options given): the
  // log says when they could not be.
  if (QString erro; !ini.GravaArquivo(ArquivoIniPrograma(), &erro))
    GravaLog(QStringLiteral("NFe Entrada"),
             QStringLiteral("Opções da captura não gravadas em ") + ArquivoIniPrograma() + QStringLiteral(": ") + erro);
}

QString CadeiaCertificados() {
  // A value of blanks counts as none, and the notes are then read without a chain check.
  return iniCaptura().ReadString(kSecaoCaptura, QStringLiteral("CadeiaIcpBrasil"), QString()).trimmed();
}

namespace {
// A local static is built on first use, so the opener can be installed whatever the initialisation
// order of other units.
JanelaEntradaXml& janelaEntrada() {
  static JanelaEntradaXml j;
  return j;
}
}  // namespace

void DefineJanelaEntradaXml(JanelaEntradaXml j) { janelaEntrada() = std::move(j); }
// With no window installed the answer is empty, the same as when no purchase was posted.
QString AbreEntradaXml(const AberturaEntradaXml& a) { return janelaEntrada() ? janelaEntrada()(a) : QString(); }

QString PastaXmlCompra() { return CaminhoPrograma(QStringLiteral("\\nfe\\XmlCompra")); }

// LancaCompraXml places this name directly in its SQL text, so it must remain one of these fixed
// column names and never come from input.
QString ColunaBusca(BuscaProduto b) {
  return b == BuscaProduto::ProdFabrica || b == BuscaProduto::FabricaEanFabrica ? QStringLiteral("codigofornecedor")
                                                                                : QStringLiteral("codigo");
}

// Chooses the value while ColunaBusca chooses the column: FabricaEanInterno looks for the note's
// cEAN in codigo, ProdFabrica for its cProd in codigofornecedor.
bool BuscaPorEan(BuscaProduto b) { return b == BuscaProduto::FabricaEanInterno || b == BuscaProduto::FabricaEanFabrica; }

// The kind is decided by the trimmed text's length, punctuation included, not by the number of
// digits.
QString FormataDocumentoFornecedor(const QString& documento, QString* coluna) {
  QString d;
  for (QChar c : documento)
    if (c.isDigit()) d += c;
  if (documento.trimmed().size() >= 12) {
    if (coluna) *coluna = QStringLiteral("cgc");
    // Missing digits become zeros on the left and surplus ones are cut from the left:
    // 12345678000195 gives 12.345.678/0001-95.
    d = d.rightJustified(14, u'0').right(14);
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
  }
  // Anything shorter takes the CPF form, so an empty document gives 000.000.000-00 and not an
  // empty string.
  if (coluna) *coluna = QStringLiteral("cpf");
  d = d.rightJustified(11, u'0').right(11);
  return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

}  // namespace nfeentrada
