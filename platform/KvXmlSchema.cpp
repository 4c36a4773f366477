/*
 * Checks XML documents against XSD files with libxml2, reads them into trees, and finds the byte
 * range of chosen elements without building a tree. Each document goes first through the attribute
 * count of ExcessoDeAtributosXml and reaches the parser only when that finds nothing. While the
 * library works, a DesvioErros sends its findings to a Coletor, which keeps them as Portuguese
 * lines for the caller's list. Parsed schemas stay in a cache shared by the whole process, and one
 * mutex covers both the cache and the use of its schemas.
 */
#include "platform/KvXmlSchema.h"

#include "platform/KvXmlAtributos.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace kv {

namespace {

// One parsed schema of the cache and the moment of its file it was parsed from.
struct EsquemaCache {
  // Owned by the cache. The struct has no destructor that frees it, so xmlSchemaFree must run
  // before an entry is erased or the cache is cleared.
  xmlSchemaPtr esquema = nullptr;
  QDateTime modificado;
  qint64 tamanho = -1;
};

// Guards cache() and the schemas it holds. The mutex is not recursive: code that holds it must not
// call validar, validarBytes or limparCache.
std::mutex& travaEsquemas() {
  static std::mutex m;
  return m;
}

// Keyed by the absolute path of the schema file. Callers hold travaEsquemas() for as long as they
// use the map or a schema taken from it.
QHash<QString, EsquemaCache>& cache() {
  static QHash<QString, EsquemaCache> c;
  return c;
}

// Receives the findings of the XML library while one parse or validation runs.
struct Coletor {
  QStringList linhas;
};

// The callback libxml2 calls for each finding, with the Coletor as its user data. A finding with a
// line number gets a "Linha 12: " prefix; one without a line is kept as the bare text.
void coletarErro(void* dados, xmlErrorPtr erro) {
  if (!dados || !erro) return;
  auto* coletor = static_cast<Coletor*>(dados);
  // Warnings must stay out of the list, because validarDocumento takes a document with any line
  // collected as not valid.
  if (erro->level == XML_ERR_WARNING) return;
  const QString mensagem = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
  const QString texto = KvXmlSchema::traduzirMensagem(mensagem);
  if (erro->line > 0) coletor->linhas << QStringLiteral("Linha %1: %2").arg(erro->line).arg(texto);
  else coletor->linhas << texto;
}

// Routes the library's findings of this thread to a collector while it lives.
class DesvioErros {
public:
  // The destructor sets the handler to null and does not restore an earlier one. Two of these must
  // therefore not be nested on a thread: the end of the inner one would silence the outer one. The
  // callers here open one only after the previous one has ended.
  explicit DesvioErros(Coletor* c) { xmlSetStructuredErrorFunc(c, coletarErro); }
  ~DesvioErros() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  DesvioErros(const DesvioErros&) = delete;
  DesvioErros& operator=(const DesvioErros&) = delete;
};

// Every entry that parses calls this first; call_once makes the library's global setup run a
// single time even when threads arrive together.
void iniciarBiblioteca() {
  static std::once_flag feito;
  std::call_once(feito, [] { xmlInitParser(); });
}

// The parsed schema of the file, from the cache or parsed now; null with the findings
// in `erros` when the file is missing or is not a valid schema. Runs under the lock.
xmlSchemaPtr obterEsquema(const QString& arquivoXsd, QStringList& erros) {
  const QFileInfo info(arquivoXsd);
  if (arquivoXsd.trimmed().isEmpty() || !info.exists() || !info.isFile()) {
    erros << QStringLiteral("Arquivo de esquema não encontrado: %1").arg(arquivoXsd);
    return nullptr;
  }
  // The absolute path lets relative and absolute spellings of the same file share one entry.
  const QString chave = info.absoluteFilePath();
  auto& c = cache();
  auto it = c.find(chave);
  if (it != c.end()) {
    // A hit needs both the modification time and the size to match. Otherwise the old schema is
    // freed and the file parsed again; if that parse fails no entry is left, and the next call
    // tries once more.
    if (it->modificado == info.lastModified() && it->tamanho == info.size()) return it->esquema;
    // Freeing here is possible because the caller holds the lock until its validation ends, so no
    // other thread is still using this schema.
    xmlSchemaFree(it->esquema);
    c.erase(it);
  }

  Coletor coletor;
  xmlSchemaPtr esquema = nullptr;
  {
    DesvioErros desvio(&coletor);
    const QByteArray caminho = QFile::encodeName(chave);
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(caminho.constData());
    if (ctx) {
      // The schema context takes a handler of its own, while DesvioErros catches what the library
      // reports through the thread's handler, such as errors in reading the XSD as XML. Both feed
      // the same collector.
      xmlSchemaSetParserStructuredErrors(ctx, coletarErro, &coletor);
      esquema = xmlSchemaParse(ctx);
      xmlSchemaFreeParserCtxt(ctx);
    }
  }
  if (!esquema) {
    // The line naming the file comes first and the library's findings follow it, so the caller
    // sees which schema they belong to.
    erros << QStringLiteral("Esquema inválido: %1").arg(arquivoXsd);
    erros << coletor.linhas;
    return nullptr;
  }
  c.insert(chave, EsquemaCache{esquema, info.lastModified(), info.size()});
  return esquema;
}

// Parses the document with the findings going to the collector.
xmlDocPtr lerComColetor(const QByteArray& bytes, const char* codificacao, Coletor& coletor) {
  // An element with attributes by the thousand holds the parser for minutes.
  if (const QString excesso = ExcessoDeAtributosXml(bytes); !excesso.isEmpty()) {
    // The refusal becomes the only finding, and the null result makes the callers treat it like
    // any other failed parse.
    coletor.linhas << excesso;
    return nullptr;
  }
  DesvioErros desvio(&coletor);
  // No network, no entity expansion, no external DTD: the document is outside input.
  const int opcoes = XML_PARSE_NONET | XML_PARSE_NOWARNING;
  // "documento.xml" is only the name the library gives the text in memory; no such file is opened.
  // A null codificacao leaves the encoding to the byte order mark or the XML declaration, while a
  // name given here overrides the declaration.
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "documento.xml", codificacao, opcoes);
  // A null document always comes with at least one line, so a caller can show a reason for the
  // failure.
  if (!doc && coletor.linhas.isEmpty()) coletor.linhas << QStringLiteral("Documento XML inválido");
  return doc;
}

// Gets the schema, parses the document and validates it, stopping at the first of these that
// fails. The findings of whichever step failed end in achados.
bool validarDocumento(const QByteArray& bytes, const char* codificacao, const QString& arquivoXsd, QStringList* erros) {
  iniciarBiblioteca();
  QStringList achados;
  bool valido = false;
  {
    // Held through the parse and the validation, not just the cache lookup: the schema pointer
    // belongs to the cache, and a reload or limparCache in another thread would free it in the
    // middle of the walk. Validations therefore run one at a time.
    std::lock_guard<std::mutex> guarda(travaEsquemas());
    xmlSchemaPtr esquema = obterEsquema(arquivoXsd, achados);
    if (esquema) {
      Coletor coletor;
      xmlDocPtr doc = lerComColetor(bytes, codificacao, coletor);
      if (doc) {
        DesvioErros desvio(&coletor);
        xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(esquema);
        if (vctx) {
          xmlSchemaSetValidStructuredErrors(vctx, coletarErro, &coletor);
          // Returns 0 for a valid document, a positive code for an invalid one and -1 for an
          // internal failure of the library.
          const int r = xmlSchemaValidateDoc(vctx, doc);
          valido = (r == 0);
          if (r != 0 && coletor.linhas.isEmpty())
            coletor.linhas << QStringLiteral("Documento não confere com o esquema (código %1)").arg(r);
          // The validation context goes before the document it walked. The schema is not freed
          // here, since it stays in the cache.
          xmlSchemaFreeValidCtxt(vctx);
        } else {
          coletor.linhas << QStringLiteral("Não foi possível preparar a validação do esquema");
        }
        xmlFreeDoc(doc);
      }
      achados << coletor.linhas;
    }
  }
  // Replaces what the caller's list held, also on success, when it becomes empty.
  if (erros) *erros = achados;
  // Both conditions are needed: the parser can report an error, such as an undeclared namespace
  // prefix, and still return a document, and that finding must fail the result even when the
  // validation gave 0.
  return valido && achados.isEmpty();
}

// Messages of the XML library and their Portuguese form. Captures are kept in order.
const std::vector<std::pair<QRegularExpression, QString>>& traducoes() {
  // Built on the first call and then only read. traduzirCorpo tries the entries from the top and
  // takes the first match, so a narrow pattern must stand before a wider one that also matches its
  // messages.
  static const std::vector<std::pair<QRegularExpression, QString>> t = [] {
    std::vector<std::pair<QRegularExpression, QString>> v;
    // In the Portuguese text %1 stands for the first capture of the pattern, %2 for the second,
    // and so on; a new entry must keep its groups in step with these numbers.
    auto r = [&v](const char* padrao, const char* texto) {
      v.emplace_back(QRegularExpression(QString::fromUtf8(padrao)), QString::fromUtf8(texto));
    };
    r("^This element is not expected\\. Expected is one of \\( (.*) \\)\\.$",
      "elemento não esperado neste lugar; esperado um destes: %1.");
    r("^This element is not expected\\. Expected is \\( (.*) \\)\\.$",
      "elemento não esperado neste lugar; esperado: %1.");
    r("^This element is not expected\\.$", "elemento não esperado neste lugar.");
    r("^Missing child element\\(s\\)\\. Expected is one of \\( (.*) \\)\\.$",
      "falta elemento filho; esperado um destes: %1.");
    r("^Missing child element\\(s\\)\\. Expected is \\( (.*) \\)\\.$", "falta elemento filho: %1.");
    r("^\\[facet 'pattern'\\] The value '(.*)' is not accepted by the pattern '(.*)'\\.$",
      "o valor '%1' não atende ao formato exigido '%2'.");
    r("^\\[facet 'enumeration'\\] The value '(.*)' is not an element of the set \\{(.*)\\}\\.$",
      "o valor '%1' não está entre os permitidos {%2}.");
    // The value is optional in the message and its group does not capture, so the two lengths stay
    // %1 and %2 in either form. A length of '3' against an allowed '14' gives "o conteúdo tem
    // tamanho 3; o tamanho exigido é 14."
    r("^\\[facet 'length'\\] The value (?:'.*' )?has a length of '(\\d+)'; this differs from the allowed length of '(\\d+)'\\.$",
      "o conteúdo tem tamanho %1; o tamanho exigido é %2.");
    r("^\\[facet 'maxLength'\\] The value (?:'.*' )?has a length of '(\\d+)'; this exceeds the allowed maximum length of '(\\d+)'\\.$",
      "o conteúdo tem tamanho %1, acima do máximo permitido de %2.");
    r("^\\[facet 'minLength'\\] The value (?:'.*' )?has a length of '(\\d+)'; this underruns the allowed minimum length of '(\\d+)'\\.$",
      "o conteúdo tem tamanho %1, abaixo do mínimo permitido de %2.");
    r("^\\[facet 'totalDigits'\\] The value '(.*)' has more digits than are allowed \\('(\\d+)'\\)\\.$",
      "o valor '%1' tem mais dígitos que os %2 permitidos.");
    r("^\\[facet 'fractionDigits'\\] The value '(.*)' has more fractional digits than are allowed \\('(\\d+)'\\)\\.$",
      "o valor '%1' tem mais casas decimais que as %2 permitidas.");
    r("^\\[facet 'minInclusive'\\] The value '(.*)' is less than the minimum value allowed \\('(.*)'\\)\\.$",
      "o valor '%1' é menor que o mínimo permitido (%2).");
    r("^\\[facet 'maxInclusive'\\] The value '(.*)' is greater than the maximum value allowed \\('(.*)'\\)\\.$",
      "o valor '%1' é maior que o máximo permitido (%2).");
    r("^'(.*)' is not a valid value of the local atomic type\\.$", "'%1' não é um valor válido para o campo.");
    r("^'(.*)' is not a valid value of the atomic type '(.*)'\\.$", "'%1' não é um valor válido do tipo '%2'.");
    // Also matches the messages of the two entries above, so it must stay below them; placed
    // first, it would take the atomic type message and lose the name of the type.
    r("^'(.*)' is not a valid value of the (.*)\\.$", "'%1' não é um valor válido para o campo.");
    r("^The attribute '(.*)' is required but missing\\.$", "o atributo '%1' é obrigatório e não foi informado.");
    r("^The attribute '(.*)' is not allowed\\.$", "o atributo '%1' não é permitido.");
    r("^No matching global declaration available for the validation root\\.$",
      "o elemento raiz não é o que o esquema define.");
    r("^Character content other than whitespace is not allowed because the content type is 'element-only'\\.$",
      "texto não permitido dentro de um grupo (só elementos).");
    r("^Element content is not allowed, because the content type is a simple type definition\\.$",
      "elementos não permitidos dentro de um campo simples.");
    r("^Element content is not allowed, because the content type is empty\\.$", "o elemento deve ser vazio.");
    r("^Opening and ending tag mismatch: (\\S+) line (\\d+) and (\\S+)$",
      "a marca de abertura '%1' (linha %2) não corresponde à de fechamento '%3'.");
    r("^Premature end of data in tag (\\S+) line (\\d+)$",
      "o documento terminou antes do fechamento de '%1' (linha %2).");
    r("^Start tag expected, '<' not found$", "o documento não começa com um elemento XML.");
    r("^Document is empty$", "documento vazio.");
    r("^Excessive depth in document: (\\d+) use XML_PARSE_HUGE option$",
      "elementos aninhados além do limite de %1 níveis; o documento não é aceito.");
    r("^Detected an entity reference loop$",
      "entidades que se repetem sem limite ou em laço; o documento não é aceito.");
    r("^Extra content at the end of the document$", "há conteúdo após o fim do documento.");
    r("^EntityRef: expecting ';'$", "referência de entidade sem ';' (use &amp; para o caractere &).");
    r("^Entity '(.*)' not defined$", "entidade '%1' não definida.");
    r("^xmlParseEntityRef: no name$", "caractere & fora de uma referência (use &amp; para o caractere &).");
    r("^CharRef: invalid (?:decimal|hexadecimal) value$",
      "referência de caractere mal formada (use &#número; ou &#xhexadecimal;, com x minúsculo).");
    r("^xmlParseCharRef: invalid xmlChar value (\\d+)$", "referência a um caractere que o XML não admite (%1).");
    r("^Internal error: xmlSchemaVDocWalk, there is at least one entity reference in the node-tree currently being validated\\..*$",
      "o documento usa entidades declaradas nele mesmo, que não são aceitas; escreva o texto sem entidades.");
    r("^Couldn't find end of Start Tag (\\S+) line (\\d+)$", "marca de abertura '%1' incompleta (linha %2).");
    r("^Input is not proper UTF-8, indicate encoding !(.*)$", "o texto não está na codificação UTF-8 indicada.");
    r("^Failed to locate the main schema resource at '(.*)'\\.$", "esquema não encontrado em '%1'.");
    return v;
  }();
  return t;
}

// Translates the message without its "Element ..." prefix. One that no pattern matches comes back
// unchanged, so an unknown finding still reaches the user in the library's words.
QString traduzirCorpo(const QString& corpo) {
  for (const auto& [padrao, texto] : traducoes()) {
    const QRegularExpressionMatch m = padrao.match(corpo);
    if (!m.hasMatch()) continue;
    // Placeholders are filled in one pass, so a captured text holding "%2" stays as it is.
    QString resultado;
    for (int i = 0; i < texto.size(); ++i) {
      if (texto[i] == QLatin1Char('%') && i + 1 < texto.size() && texto[i + 1].isDigit()) {
        // One digit is read after the "%", so an entry can refer to captures up to %9. With the
        // captures "A%2" and "[0-9]+", the text "'%1' ... '%2'" gives "'A%2' ... '[0-9]+'".
        resultado += m.captured(texto[i + 1].digitValue());
        ++i;
      } else {
        resultado += texto[i];
      }
    }
    return resultado;
  }
  return corpo;
}

}  // namespace

// Takes the message apart into element, attribute and body, and translates only the body. "Element
// '{urn:a}CNPJ': This element is not expected." becomes "Elemento 'CNPJ': elemento não esperado
// neste lugar."
QString KvXmlSchema::traduzirMensagem(const QString& mensagem) {
  // "{namespace}name": only braces holding a URI go, not the counts of a pattern or a value set.
  static const QRegularExpression semEspaco(QStringLiteral("\\{[^}'\\s]*[:/][^}'\\s]*\\}"));
  // The dot must match line breaks too, or a message that spans lines would miss its prefix and
  // stay untranslated.
  static const QRegularExpression elementoAtributo(QStringLiteral("^Element '([^']*)', attribute '([^']*)': (.*)$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression elemento(QStringLiteral("^Element '([^']*)': (.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
  QString m = mensagem.trimmed();
  // Done before the matching so that the names captured below are already bare. "{urn:a}" goes,
  // while "{2}" in a pattern stays because it holds neither ":" nor "/".
  m.replace(semEspaco, QString());
  QRegularExpressionMatch r = elementoAtributo.match(m);
  // The arguments go to arg() in a single call, which fills them in one pass; chained calls would
  // replace a "%3" found inside a captured name or value.
  if (r.hasMatch())
    return QStringLiteral("Elemento '%1', atributo '%2': %3")
        .arg(r.captured(1), r.captured(2), traduzirCorpo(r.captured(3).trimmed()));
  r = elemento.match(m);
  if (r.hasMatch())
    return QStringLiteral("Elemento '%1': %2").arg(r.captured(1), traduzirCorpo(r.captured(2).trimmed()));
  // Reached by messages without an element prefix, such as the parser's "Document is empty".
  return traduzirCorpo(m);
}

bool KvXmlSchema::validar(const QString& xml, const QString& arquivoXsd, QStringList* erros) {
  // The text is encoded as UTF-8 here, so that encoding is imposed on the parser; a declaration
  // inside the text naming ISO-8859-1 would otherwise make it misread the bytes.
  return validarDocumento(xml.toUtf8(), "UTF-8", arquivoXsd, erros);
}

bool KvXmlSchema::validarBytes(const QByteArray& xml, const QString& arquivoXsd, QStringList* erros) {
  // The null encoding lets the bytes speak for themselves, through their byte order mark or
  // declaration.
  return validarDocumento(xml, nullptr, arquivoXsd, erros);
}

// The caller owns the document returned and must release it with xmlFreeDoc; it is null when the
// parse failed. The list in erros is replaced in both cases. The schema lock is not taken, since
// the cache is not used.
_xmlDoc* KvXmlSchema::lerDocumento(const QByteArray& xml, const char* codificacao, QStringList* erros) {
  iniciarBiblioteca();
  Coletor coletor;
  xmlDocPtr doc = lerComColetor(xml, codificacao, coletor);
  if (erros) *erros = coletor.linhas;
  return doc;
}

namespace {

// What the parse of delimitarDocumento keeps (the parser's _private).
struct Delimitacao {
  // These three point to objects of delimitarDocumento or its caller and are valid only while that
  // call runs.
  const QByteArray* bytes = nullptr;
  const std::vector<QByteArray>* nomes = nullptr;
  KvXmlSchema::DocumentoDelimitado* documento = nullptr;
  // For each open element, its index among the elements kept; -1 when it is not kept.
  std::vector<int> abertos;
  // Set when a DOCTYPE is met, so that the end of the parse can tell this refusal from a syntax
  // error.
  bool tipoDeDocumento = false;
};

// Relies on delimitarDocumento having set _private before the parse starts, since the callbacks
// receive only the parser context.
Delimitacao& delimitacaoDe(void* ctx) {
  return *static_cast<Delimitacao*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

// The place of the local name among the names asked for; -1 when it is not one.
int nomeDelimitado(const std::vector<QByteArray>& nomes, const xmlChar* nome) {
  const char* n = reinterpret_cast<const char*>(nome);
  // The first byte is compared before strcmp to pass over most names cheaply. It is read with
  // front(), so the names asked for must not be empty. A name listed twice gives its first
  // position.
  for (size_t i = 0; i < nomes.size(); ++i)
    if (nomes[i].front() == n[0] && std::strcmp(nomes[i].constData(), n) == 0) return int(i);
  return -1;
}

// When a start tag has been read the parser stands on its ">" (or "/>"); its "<" is the
// last one before: no "<" stands inside a start tag of a well-formed document.
void inicioDelimitado(void* ctx, const xmlChar* nome, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                      const xmlChar**) {
  auto* c = static_cast<xmlParserCtxtPtr>(ctx);
  Delimitacao& d = delimitacaoDe(ctx);
  const int qual = nomeDelimitado(*d.nomes, nome);
  const bool raiz = d.abertos.empty();
  // An element not asked for still pushes a -1, so that each end tag pops the entry of its own
  // start tag. The root is kept even when it is not among the names, with -1 as its name index.
  if (qual < 0 && !raiz) {
    d.abertos.push_back(-1);
    return;
  }
  const char* b = d.bytes->constData();
  // The clamp keeps the index inside the bytes even if the library answers -1 for an unknown
  // position. In <a><b x="1"/></a> the parser stands at offset 11 when b is reported, and the walk
  // back stops at its "<", offset 3.
  qsizetype de = std::clamp<qsizetype>(qsizetype(xmlByteConsumed(c)), 0, d.bytes->size() - 1);
  while (de > 0 && b[de] != '<') --de;
  auto& elementos = d.documento->elementos;
  if (raiz) d.documento->raiz = QByteArray(reinterpret_cast<const char*>(nome));
  // The second value is the index of the parent among the kept elements: -1 for the root, and also
  // -1 when the direct parent was not kept. The last value, the end offset, stays -1 until
  // fimDelimitado fills it.
  elementos.push_back({qual, raiz ? -1 : d.abertos.back(), xmlSAX2GetLineNumber(ctx), de, -1});
  d.abertos.push_back(int(elementos.size()) - 1);
}

// When an end tag (or the "/>" of an empty element) has been read the parser stands
// just after it.
void fimDelimitado(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  Delimitacao& d = delimitacaoDe(ctx);
  if (d.abertos.empty()) return;
  // The offset stored is one past the element's last byte: b in <a><b x="1"/></a> starts at 3 and
  // gets 13, a length of 10. An entry of -1 has nothing to fill and is only popped.
  if (d.abertos.back() >= 0)
    d.documento->elementos[size_t(d.abertos.back())].ate = xmlByteConsumed(static_cast<xmlParserCtxtPtr>(ctx));
  d.abertos.pop_back();
}

// An empty stack means the root has not opened yet or has already closed, so only comments and
// instructions outside it are recorded, with their line.
void marcaDelimitada(void* ctx, bool comentario) {
  Delimitacao& d = delimitacaoDe(ctx);
  if (d.abertos.empty()) d.documento->foraDaRaiz.push_back({comentario, xmlSAX2GetLineNumber(ctx)});
}
void comentarioDelimitado(void* ctx, const xmlChar*) { marcaDelimitada(ctx, true); }
void instrucaoDelimitada(void* ctx, const xmlChar*, const xmlChar*) { marcaDelimitada(ctx, false); }

// The library calls this when it meets a DOCTYPE. Stopping the parser keeps it from going on to
// the declarations of the internal subset, and the flag makes the result a refusal whatever the
// parser says of the document.
void tipoDeDocumentoRecusado(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  delimitacaoDe(ctx).tipoDeDocumento = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

}  // namespace

// Runs a SAX parse whose callbacks fill documento with the kept elements and what stands outside
// the root. The offsets count bytes of utf8, so they are of use only with that same array.
bool KvXmlSchema::delimitarDocumento(const QByteArray& utf8, const std::vector<QByteArray>& nomes,
                                     DocumentoDelimitado& documento, QStringList* erros) {
  iniciarBiblioteca();
  documento = DocumentoDelimitado();
  Coletor coletor;
  Delimitacao d;
  d.bytes = &utf8;
  d.nomes = &nomes;
  d.documento = &documento;
  d.abertos.reserve(64);
  bool bemFormado = false;
  // The early return leaves documento in the empty state set above.
  if (const QString excesso = ExcessoDeAtributosXml(utf8); !excesso.isEmpty()) {
    if (erros) *erros = QStringList{excesso};
    return false;
  }
  {
    DesvioErros desvio(&coletor);
    xmlParserCtxtPtr c = xmlCreateMemoryParserCtxt(utf8.constData(), int(utf8.size()));
    if (c) {
      // Only what delimits the elements: no tree is built.
      xmlSAXHandler* sax = c->sax;
      // The handler belongs to the context, so its fields are overwritten in place. Callbacks left
      // null are skipped by the parser, and with no error callback here its findings go to the
      // thread's handler set by DesvioErros.
      memset(sax, 0, sizeof(xmlSAXHandler));
      // Without this mark the parser would ignore the namespace-aware start and end callbacks set
      // below.
      sax->initialized = XML_SAX2_MAGIC;
      sax->startElementNs = inicioDelimitado;
      sax->endElementNs = fimDelimitado;
      sax->comment = comentarioDelimitado;
      sax->processingInstruction = instrucaoDelimitada;
      sax->internalSubset = tipoDeDocumentoRecusado;
      c->_private = &d;
      // No network, no entity expansion, no external DTD; the bytes are UTF-8 whatever
      // the declaration names.
      xmlCtxtUseOptions(c, XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC);
      xmlParseDocument(c);
      // The flag is tested separately because stopping the parser does not by itself mark the
      // document as malformed.
      bemFormado = c->wellFormed && !d.tipoDeDocumento;
      // Freeing the context does not free a document attached to it, so that is released first, if
      // the library made one.
      if (c->myDoc) xmlFreeDoc(c->myDoc);
      xmlFreeParserCtxt(c);
    }
  }
  // Replaces the whole list, so the DOCTYPE refusal is the one line shown, without any message
  // caused by the stop.
  if (d.tipoDeDocumento)
    coletor.linhas = QStringList{QStringLiteral(
        "o documento traz uma declaração de tipo (DOCTYPE), que um documento fiscal não admite.")};
  if (!bemFormado) {
    // Drops the elements gathered before the error, some of which may still have -1 as their end,
    // so a failed call hands back nothing partial.
    documento = DocumentoDelimitado();
    if (coletor.linhas.isEmpty()) coletor.linhas << QStringLiteral("Documento XML inválido");
  }
  if (erros) *erros = coletor.linhas;
  return bemFormado;
}

// Waits for a validation in progress, which holds the same lock, before freeing its schema. The
// next validation parses its XSD again.
void KvXmlSchema::limparCache() {
  std::lock_guard<std::mutex> guarda(travaEsquemas());
  // The schemas are freed before the map is cleared, because removing the entries would lose the
  // last pointers to them.
  for (auto& e : cache()) xmlSchemaFree(e.esquema);
  cache().clear();
}

}  // namespace kv
