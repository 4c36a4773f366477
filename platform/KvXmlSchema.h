#pragma once
// Schema validation of XML documents (XSD, libxml2).
//
// A schema file is parsed once and kept in a cache keyed by its path (it is parsed
// again when the file changes on disk). Validations are serialised: any thread may
// call, one validation runs at a time. Every finding, of the schema or of a document
// that is not well formed, becomes one line in Portuguese that starts with the line
// number of the document ("Linha 12: ..."); the namespace part of element names is
// left out of the lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct _xmlDoc;

namespace kv {

class KvXmlSchema {
public:
  // Validates the XML text against the schema file. The text is taken as UTF-8 whatever
  // encoding its declaration names (it is already decoded). Returns true when the
  // document is valid; the findings go to `erros` (cleared first) when given.
  static bool validar(const QString& xml, const QString& arquivoXsd, QStringList* erros = nullptr);

  // The same for the bytes of a document as stored: its declaration decides the encoding
  // (UTF-8 when it names none).
  static bool validarBytes(const QByteArray& xml, const QString& arquivoXsd, QStringList* erros = nullptr);

  // Parses a document that comes from outside as validation does: the library's default
  // limits (nesting beyond 256 elements and entities that grow out of bounds are
  // refused at once), no network, no entity expansion, no external DTD. `codificacao`
  // names the encoding of the bytes (null: the declaration's). Returns the document,
  // which the caller frees with xmlFreeDoc, or null when it is refused; the findings go
  // to `erros` in the form of the validation's lines.
  static _xmlDoc* lerDocumento(const QByteArray& xml, const char* codificacao, QStringList* erros = nullptr);

  // A document as the parser delimits it, without a tree: the root and the elements of
  // the local names asked for, each with its name, its parent, its line and where it
  // lies in the bytes (from the "<" of its start tag to just after its end tag, or its
  // "/>"), in document order; and the comments and processing instructions outside the
  // root. Only what is asked for is kept: the parse stays close to the library's own
  // speed on a document of thousands of elements.
  struct ElementoDelimitado {
    int nome = -1;  // its place among the names asked for; -1: a root of another name
    int pai = -1;   // the element kept that is its parent; -1: its parent is not kept
    int linha = 0;
    qsizetype de = 0, ate = 0;
  };
  struct MarcaForaDaRaiz {
    bool comentario = false;  // else a processing instruction
    int linha = 0;
  };
  struct DocumentoDelimitado {
    QByteArray raiz;                            // the root's local name
    std::vector<ElementoDelimitado> elementos;  // the root first
    std::vector<MarcaForaDaRaiz> foraDaRaiz;
  };

  // Parses a document that comes from outside, given in UTF-8 whatever encoding its
  // declaration names, with the limits of lerDocumento (no network, no entity
  // expansion, no external DTD), and delimits its root and the elements of those local
  // names. A document type declaration (DOCTYPE) is refused where it starts, before
  // any declaration inside it is read. False when the document is refused, with the
  // findings in `erros`.
  static bool delimitarDocumento(const QByteArray& utf8, const std::vector<QByteArray>& nomes,
                                 DocumentoDelimitado& documento, QStringList* erros = nullptr);

  // Forgets every parsed schema (the next validation parses its file again).
  static void limparCache();

  // Turns one message of the XML library into the Portuguese text of a finding
  // (without the line number); messages it does not know pass unchanged.
  static QString traduzirMensagem(const QString& mensagem);
};

}  // namespace kv
