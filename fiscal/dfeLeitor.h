#pragma once
// The tag reader of the fiscal XML documents: reads by searching the text, without a
// document tree. A reader loads the document into Arquivo, cuts out a group with
// rExtrai (level by level: a group, then a subgroup inside it) and reads the leaf
// tags of the group last cut with rCampo, rCampoCNPJCPF and rAtributo.
//
// Group extraction matches tag names exactly, field reads in any letter case; the
// first match wins. Namespace prefixes of element names (<nfe:infNFe>) are ignored,
// so documents of other issuers that qualify their elements read like plain ones.
//
// The searches see the text as an XML parser reads it: comments, processing
// instructions and the document type declaration are left out wherever they stand
// (also inside a text: "5<!-- x -->00" reads "500"), the content of a CDATA section is
// text, and every tag is taken in one form, without blanks before its ">" ("</vNF >")
// or around the "=" of its attributes and with one space before each attribute. The
// texts the reader returns (groups, ArquivoSemPrefixos) are in that form.
//
// The results are those of plain text searches; what makes them fast is an index made
// once per text: every "<" of the text with the tag name after it, the names numbered,
// and for each name the positions of its start tags and of its end tags, apart by the
// character that follows the name. A search for a group or a field is a search in
// that index, limited to the positions of the group looked in.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "fiscal/dfeGerador.h"

// The tag index of one text (defined with the reader).
class TIndiceTags;

class TLeitor {
public:
  TLeitor();

  // The whole document text.
  QString Arquivo;
  // The current group: the text the field reads look in.
  QString Grupo;
  // True: decimal kinds read the digits as an integer with implied decimal places.
  bool FloatIsIntString = false;

  // Loads a text file (decoded by KvTextoDeArquivoXML) as lines each followed by CR LF.
  // Raises EKvErro when the file cannot be read.
  bool LerArquivo(const QString& caminho);
  // The `ocorrencia`-th group from its start tag up to its end tag, searched in the
  // group of level nivel-1 (level 1: the whole document); empty when absent. Sets
  // Grupo, and stores a found group at the level. Levels 1 to 10.
  QString rExtrai(int nivel, const QString& tagInicio, const QString& tagFim = QString(), int ocorrencia = 1);
  // The content of the tag in Grupo converted by the kind: QString for texts, int or
  // qint64 for integers, double for decimals and date-times (TDateTime). A tag that
  // occurs only after the stop tag counts as absent. Absent tags give "", 0 or the
  // zero date. Raises EKvErro for a kind that cannot be read, EConvertError for an
  // invalid date or time.
  QVariant rCampo(TdfeFormatoCampo tipo, const QString& tag, const QString& tagParada = QString());
  QVariant rCampo(TdfeFormatoCampo tipo, QStringView tag, QStringView tagParada = {});
  // A whole number of a layout that allows only digits (the CF-e's): 0 when the tag is
  // absent, empty or blank; any other text that is not only digits ("1,5", "1O", "-1")
  // raises EConvertError naming the tag, where rCampo would keep the digits of "1,5".
  int rInteiroSoDigitos(QStringView tag);
  // The CNPJ of the group, or its CPF when there is no CNPJ.
  QString rCampoCNPJCPF(const QString& tagParada = QString());
  // The value of an attribute in Grupo (double or single quotes), searched from the
  // tag when one is given; empty when absent.
  QString rAtributo(const QString& atributo, const QString& tag = QString());
  // Arquivo as the searches see it: without namespace prefixes (made once per document).
  // The reader keeps the index of this document while Arquivo is set to other texts
  // and back to it.
  const QString& ArquivoSemPrefixos();
  // Sets Arquivo to the part [de, ate) of the text ArquivoSemPrefixos() gave last (an
  // item of a note, one by one), read through the index of that document.
  void DefinirArquivoParte(qsizetype de, qsizetype ate);

  // An element of the text ArquivoSemPrefixos() gives, as positions in that text.
  struct Elemento {
    qsizetype de = 0, ate = 0;                        // from its "<" to the end of its end tag
    qsizetype fimDaMarca = 0;                         // the end of its start tag
    qsizetype paiAte = 0;                             // the end of its parent (the end of the text at the root)
    qsizetype assinaturaDe = -1, assinaturaAte = -1;  // its Signature; -1 when none
  };
  // The element named `nome` that a signature of the document signs, found as a
  // verifier resolves the reference: the Reference URI "#X" of a Signature names the
  // first element of the document with an attribute Id (in any letter case) of value X,
  // which is the signed one when it has this name and the parent of the Signature.
  // When no signature signs one, the first element of that name, with the first
  // Signature beside it. An element left open runs to the end of the text. False when
  // no element has that name.
  bool ElementoAssinado(QStringView nome, Elemento& elemento);

private:
  // A group as the reader holds it: its text and where it lies in an indexed text.
  struct Trecho {
    QString texto;
    std::shared_ptr<const TIndiceTags> indice;
    qsizetype de = 0, ate = 0;
  };
  // Indexes Arquivo when it changed since it was last indexed.
  void atualizarDocumento();
  // Where the field reads of Grupo look: a group cut out by rExtrai, the document, or
  // any other text set by the caller (indexed on its first read).
  const Trecho& trechoDoGrupo();

  Trecho niveis_[11];
  // Arquivo without prefixes in its index, and the last document whose text without
  // prefixes was asked for; each with the Arquivo it was made from.
  Trecho documento_, principal_;
  QString arquivoIndexado_, arquivoPrincipal_;
  Trecho grupo_;
};

// The text of the bytes of an XML file: in the encoding its declaration names
// (ISO-8859-1, Windows-1252 ...), otherwise UTF-8, or Latin-1 when the bytes are no
// valid UTF-8 (or not valid in the encoding named). A UTF-8 byte-order mark is dropped.
QString KvTextoDeArquivoXML(const QByteArray& bytes);

// Refuses (EKvException) a text as an XML parser reads it (TLeitor::ArquivoSemPrefixos)
// holding an "&" that starts no reference XML allows: only &amp; &lt; &gt; &quot; &apos;
// and the character references &#digits; and &#xhex; (small x) of a character XML
// allows, as libxml2 refuses the document.
void KvConfereReferenciasXML(QStringView texto);

// The text with the namespace prefixes of element names removed (<a:b> becomes <b>).
QString KvRemoverPrefixosXML(const QString& xml);

// A number a document from outside writes plainly in an attribute or a code of its own
// reading: only digits (a whole number), or digits with one "." before further digits
// (a decimal); blanks around it are dropped. Anything else ("1O", "1,5", "1e5", "-1", a
// blank text) raises EConvertError naming onde, so no such text is ever read as 0.
int KvInteiroEstritoXML(const QString& valor, const QString& onde);
double KvDecimalEstritoXML(const QString& valor, const QString& onde);

// The value of the attribute in a start tag ("<infNFe versao=\"4.00\" Id=...>") as an
// XML parser reads it (references decoded); empty when the tag has no such attribute.
QString KvAtributoDaMarca(QStringView marca, QStringView nome, Qt::CaseSensitivity caixa = Qt::CaseSensitive);
