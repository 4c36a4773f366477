/*
 * Turns an XML text into a tree of XmlNo values, searches it, and uses it to decide whether an
 * answer belongs to the document that was sent. LerArvoreXml builds the tree in one pass; the node
 * methods then hand out pointers into it, so the tree must outlive them and stay unchanged.
 * RecusaProtocoloDeOutraAssinatura and ChaveDeOutroDocumento return an empty string when they find
 * nothing against the answer, and leave raising to the caller. ExtrairElementoXml searches the raw
 * text instead, because the tree does not keep an element as it was written.
 */
#include "fiscal/mdfe/MDFeXmlArvore.h"

#include <QRegularExpression>
#include <algorithm>
#include <QXmlStreamReader>
#include "fiscal/KvDFeException.h"
#include "fiscal/mdfe/ValidacaoModal.h"
#include "platform/KvXmlAtributos.h"

namespace mdfe {

const XmlNo* XmlNo::filho(QStringView n) const {
  for (const XmlNo& f : nos)
    if (f.nome == n) return &f;
  return nullptr;
}

std::vector<const XmlNo*> XmlNo::filhos(QStringView n) const {
  std::vector<const XmlNo*> r;
  for (const XmlNo& f : nos)
    if (f.nome == n) r.push_back(&f);
  return r;
}

const XmlNo* XmlNo::acha(QStringView n) const {
  for (const XmlNo& f : nos) {
    if (f.nome == n) return &f;
    // The whole subtree of a child is searched before its next sibling: with b holding an x and
    // another x after b, the one inside b is returned.
    if (const XmlNo* d = f.acha(n)) return d;
  }
  return nullptr;
}

QString XmlNo::texto(QStringView n) const {
  const XmlNo* f = filho(n);
  return f ? f->valor : QString();
}

int XmlNo::inteiro(QStringView n) const {
  const QString t = texto(n).trimmed();
  if (t.isEmpty()) return 0;
  // The range test admits ASCII digits only, since toInt alone would also take a sign. Overflow is
  // caught by toInt clearing ok: 99999999999 passes the digit test and still raises.
  bool ok = std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  const int v = ok ? t.toInt(&ok) : 0;
  if (!ok)
    throw EKvDFeException(QStringLiteral("A resposta da SEFAZ traz <%1> [%2], que não é um número: a resposta não foi "
                                         "aceita e nada foi gravado !!!")
                              .arg(n.toString(), t));
  return v;
}

XmlNo LerArvoreXml(const QString& xml) {
  XmlNo raiz;
  // A text no parser should be held by reads as an empty tree.
  if (!kv::ExcessoDeAtributosXml(QStringView(xml)).isEmpty()) return raiz;
  QXmlStreamReader r(xml);
  std::vector<XmlNo*> pilha;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    if (t == QXmlStreamReader::StartElement) {
      XmlNo* no;
      if (pilha.empty()) {
        no = &raiz;
      } else {
        // Growing nos may move the earlier siblings, but those are already closed and off the
        // stack; the stack holds only the ancestors, which stay where they are.
        pilha.back()->nos.emplace_back();
        no = &pilha.back()->nos.back();
      }
      no->nome = r.name().toString();
      for (const auto& a : r.attributes()) no->atributos.insert(a.name().toString(), a.value().toString());
      pilha.push_back(no);
    } else if (t == QXmlStreamReader::Characters && !pilha.empty()) {
      // The reader may deliver one text in several pieces, so they are appended and trimmed only
      // when the element closes.
      pilha.back()->valor += r.text();
    } else if (t == QXmlStreamReader::EndElement) {
      pilha.back()->valor = pilha.back()->valor.trimmed();
      pilha.pop_back();
      if (pilha.empty()) break;
    }
  }
  // An error inside the document drops the half-built tree. Once the root has closed the loop
  // stops, so what follows the root is not read.
  if (r.hasError() && !pilha.empty()) return XmlNo();
  return raiz;
}

QString ExtrairElementoXml(const QString& xml, const QString& nome) {
  // The character required after the name keeps a search for infProt from matching a longer name
  // such as infProtocolo.
  const QRegularExpression abre(QStringLiteral("<(?:[A-Za-z0-9_]+:)?%1[\\s>/]").arg(QRegularExpression::escape(nome)));
  const auto m = abre.match(xml);
  if (!m.hasMatch()) return {};
  const qsizetype ini = m.capturedStart();
  // For "<ns2:retEvento>" this gives "ns2", so the closing tag looked for is "</ns2:retEvento>".
  const QString prefixo = m.captured().mid(1).section(u':', 0, -2, QString::SectionSkipEmpty);
  const QString fecho = QStringLiteral("</") + (m.captured().contains(u':') ? prefixo + u':' : QString()) + nome + u'>';
  const qsizetype fim = xml.indexOf(fecho, ini);
  if (fim < 0) {
    const qsizetype vazio = xml.indexOf(QStringLiteral("/>"), ini);
    return vazio < 0 ? QString() : xml.mid(ini, vazio + 2 - ini);
  }
  return xml.mid(ini, fim + fecho.size() - ini);
}

bool ProtocoloDoAssinado(const QString& Assinado, const QString& DigVal) {
  const XmlNo r = LerArvoreXml(Assinado);
  const XmlNo* d = r.acha(u"DigestValue");
  return d && !d->valor.trimmed().isEmpty() && d->valor.trimmed() == DigVal.trimmed();
}

QString RecusaProtocoloDeOutraAssinatura(const QString& Assinado, const QString& DigVal, const QString& Documento) {
  const QString d = DigVal.trimmed();
  // An answer without a digVal is no ground for refusal, but one with a digVal is refused when the
  // signed text has no DigestValue to compare.
  if (d.isEmpty() || ProtocoloDoAssinado(Assinado, d)) return QString();
  return QStringLiteral("A autorização da SEFAZ traz o DigestValue [%1], que não confere com o do XML assinado %2: "
                        "a resposta não foi aceita e nada foi gravado; consulte a situação antes de enviar de novo !!!")
      .arg(d, Documento);
}

namespace {

// The keys of the answer's own groups: a protocol's, an event's (the one an
// event detail names, as a complementary or substitute document's, is another
// document's by design and is not looked at).
QString outraChave(const XmlNo& no, QStringView elemento, const QString& chave, bool raiz) {
  // The key is compared in normalised form but returned as the answer wrote it, for the message.
  // Blank elements are passed over.
  if (raiz || no.nome == u"infProt" || no.nome == u"infEvento")
    for (const XmlNo* k : no.filhos(elemento))
      if (!k->valor.trimmed().isEmpty() && ChaveOuCnpjDFe(k->valor) != chave) return k->valor.trimmed();
  for (const XmlNo& f : no.nos)
    if (f.nome != u"detEvento")
      if (QString c = outraChave(f, elemento, chave, false); !c.isEmpty()) return c;
  return QString();
}

}  // namespace

QString ChaveDeOutroDocumento(const XmlNo& Resposta, QStringView Elemento, const QString& Chave) {
  return outraChave(Resposta, Elemento, ChaveOuCnpjDFe(Chave), true);
}

QString RecusaRespostaDeOutraChave(const QString& Outra, const QString& Chave, const QString& Documento) {
  return QStringLiteral("A resposta da SEFAZ é da chave [%1], não da chave %2 [%3]: a resposta não foi aceita e "
                        "nada foi gravado !!!")
      .arg(Outra, Documento, ChaveOuCnpjDFe(Chave));
}

QString RecusaRespostaDeOutroEvento(const QString& Tag, const QString& Valor, const QString& Esperado) {
  return QStringLiteral("A resposta da SEFAZ é de outro evento (%1 %2, o enviado é %3): a resposta não foi aceita e "
                        "nada foi gravado !!!")
      .arg(Tag, Valor, Esperado);
}

}  // namespace mdfe
