#pragma once
// A small element tree of an XML text (local names, texts trimmed), for reading
// the manifest and the authority's answers.
#include <QMap>
#include <QString>
#include <QStringView>
#include <vector>

namespace mdfe {

struct XmlNo {
  QString nome;  // local name
  QString valor;
  QMap<QString, QString> atributos;
  std::vector<XmlNo> nos;

  // The first direct child of that name.
  const XmlNo* filho(QStringView n) const;
  std::vector<const XmlNo*> filhos(QStringView n) const;
  // The first element of that name below this one, depth first.
  const XmlNo* acha(QStringView n) const;
  // The text of the first direct child of that name; empty when none.
  QString texto(QStringView n) const;
  // That child's whole number, 0 when it is absent or empty: the authority writes its
  // codes in digits only, so any other text ("+100", "10,0", "1O0") raises
  // EKvDFeException naming the tag, never read as 0 or as the digits around a sign.
  int inteiro(QStringView n) const;
  QString atributo(QStringView n) const { return atributos.value(n.toString()); }
};

// The tree of the text's document element; an empty node when it is no XML.
XmlNo LerArvoreXml(const QString& xml);
// The text of the first element of that local name, as written (with its own
// namespace declaration when it has one); empty when absent.
QString ExtrairElementoXml(const QString& xml, const QString& nome);
// Whether a protocol's digVal is the DigestValue of the signed document's
// signature: the protocol given for that very document, not for another
// signing of it. False when either is missing.
bool ProtocoloDoAssinado(const QString& Assinado, const QString& DigVal);
// The refusal of an authorisation answering a send whose digVal is not the
// DigestValue of the document sent (Documento as "deste manifesto", "deste
// CT-e"): paired with it, the authorised XML would join this document to the
// protocol of another signing. Empty when the digVal matches or the answer
// gives none.
QString RecusaProtocoloDeOutraAssinatura(const QString& Assinado, const QString& DigVal, const QString& Documento);
// The first key an answer gives as its own, in an element of that local name
// (chMDFe, chCTe) of the answer itself, of a protocol (infProt) or of an event
// (infEvento), that is not Chave (compared by its digits and capital letters);
// empty when every one is Chave or it gives none. Keys inside an event's detail
// (another document an event refers to) are not its own.
QString ChaveDeOutroDocumento(const XmlNo& Resposta, QStringView Elemento, const QString& Chave);
// The refusal of an answer that names another document's key (Documento as
// "deste manifesto", "deste CT-e"): it says nothing of this one.
QString RecusaRespostaDeOutraChave(const QString& Outra, const QString& Chave, const QString& Documento);
// The refusal of an event answer that is not of the event sent (another kind or
// sequence), named by the tag and the value the answer gave.
QString RecusaRespostaDeOutroEvento(const QString& Tag, const QString& Valor, const QString& Esperado);

}  // namespace mdfe
