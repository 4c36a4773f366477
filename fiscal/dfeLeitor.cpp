#include "fiscal/dfeLeitor.h"

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvObjectList.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <span>
#include <vector>

namespace {
constexpr int kNiveis = 11;

// A 1-based position (0 when absent), as the search rules count.
int posicao(QStringView texto, QStringView procurado) { return static_cast<int>(texto.indexOf(procurado)) + 1; }

// Part of a text read as a date or time number; raises on a part that is not a number.
int parteNumerica(const QString& texto, int de, int tamanho, bool segundos = false) {
  bool ok = false;
  const int n = texto.mid(de - 1, tamanho).toInt(&ok);
  if (ok) return n;
  if (segundos) return 0;
  throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.mid(de - 1, tamanho)));
}

// The text with every code point replaced by its simple case folding. Folding keeps the
// number of UTF-16 units of every code point, so a position in the folded text is the
// same position in the text: a plain search in the folded text finds what a search
// that ignores the letter case finds in the text.
QString dobrarCaixa(const QString& texto) {
  QString r = texto;
  char16_t* p = reinterpret_cast<char16_t*>(r.data());
  const qsizetype n = r.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') p[i] = static_cast<char16_t>(c + 32);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
      const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
      if (QChar::requiresSurrogates(f)) {
        p[i] = QChar::highSurrogate(f);
        p[i + 1] = QChar::lowSurrogate(f);
      }
      ++i;
      continue;
    }
    const char32_t f = QChar::toCaseFolded(char32_t(c));
    if (!QChar::requiresSurrogates(f)) p[i] = static_cast<char16_t>(f);
  }
  return r;
}

// The 1-based positions of the first "<nome>" and of the first "</nome>" in the text (0
// when absent), found in one pass: only the places of a "<" can start either.
void posicoesTag(QStringView texto, QStringView nome, int& ini, int& fim) {
  ini = fim = 0;
  const char16_t* t = texto.utf16();
  const qsizetype n = nome.size();
  // The name, then ">", at position p of the text.
  auto nomeEm = [&](qsizetype p) {
    return texto.size() - p > n && std::equal(nome.utf16(), nome.utf16() + n, t + p) && t[p + n] == u'>';
  };
  for (qsizetype p = texto.indexOf(u'<'); p >= 0 && (ini == 0 || fim == 0); p = texto.indexOf(u'<', p + 1)) {
    if (ini == 0 && nomeEm(p + 1)) ini = static_cast<int>(p) + 1;
    if (fim == 0 && p + 1 < texto.size() && t[p + 1] == u'/' && nomeEm(p + 2)) fim = static_cast<int>(p) + 1;
  }
}

// The text without the blanks and control characters at both ends.
QStringView aparar(QStringView t) {
  while (!t.isEmpty() && t.front().unicode() <= 32) t = t.sliced(1);
  while (!t.isEmpty() && t.back().unicode() <= 32) t.chop(1);
  return t;
}

// Same string data: the text was assigned from the other and not changed since.
bool mesmoTexto(const QString& a, const QString& b) {
  return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

// ---------------------------------------------------------------------------------
// Tag names as the searches see them
// ---------------------------------------------------------------------------------

// A character that ends a tag name for the searches: one that may follow a searched
// name ("<x>", "<x ", "<x\r", "<x\n", "<x\t", "<x:"), or "<".
bool fimDeNome(char16_t c) {
  switch (c) {
    case u'>':
    case u' ':
    case u'\r':
    case u'\n':
    case u'\t':
    case u':':
    case u'<':
      return true;
    default:
      return false;
  }
}

// What follows a tag name: one of the characters the searches ask for, or another one
// (or the end of the text).
enum Seguinte : uint8_t { sgMaior, sgEspaco, sgCR, sgLF, sgTab, sgDoisPontos, sgOutro };
constexpr int kSeguintes = 7;

char16_t caractereDe(Seguinte s) {
  static constexpr char16_t caracteres[] = {u'>', u' ', u'\r', u'\n', u'\t', u':', 0};
  return caracteres[s];
}

Seguinte seguinteDe(char16_t c) {
  switch (c) {
    case u'>':
      return sgMaior;
    case u' ':
      return sgEspaco;
    case u'\r':
      return sgCR;
    case u'\n':
      return sgLF;
    case u'\t':
      return sgTab;
    case u':':
      return sgDoisPontos;
    default:
      return sgOutro;
  }
}

// A name the index answers for: "<" + name + a following character occurs in the text
// exactly where the index holds a tag of that name with that character after it. A
// name that holds one of those characters (a start tag with attributes, such as
// "det nItem=\"1\"") is searched in the text instead.
bool nomeIndexavel(QStringView nome) {
  return std::none_of(nome.begin(), nome.end(), [](QChar c) { return fimDeNome(c.unicode()); });
}

// The position of the first "<" at or after `de`; -1 when none. Most texts between two
// tags are short: they are looked through in place before the library's search.
qsizetype proximoMenor(QStringView v, qsizetype de) {
  const char16_t* t = v.utf16();
  const qsizetype n = v.size();
  for (const qsizetype perto = std::min(n, de + 32); de < perto; ++de)
    if (t[de] == u'<') return de;
  return de < n ? v.indexOf(QChar(u'<'), de) : -1;
}

// The start and the rest of a namespace prefix ("nfe" of <nfe:det>).
bool inicioDePrefixo(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool restoDePrefixo(char16_t c) { return inicioDePrefixo(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; }

// The end of a namespace prefix at position i of the text (the ":" after it), found
// after "<" or "</": a prefix is followed by ":" and the start of a name; -1 when the
// text has no prefix there.
qsizetype fimDePrefixo(const char16_t* t, qsizetype n, qsizetype i) {
  if (i >= n || !inicioDePrefixo(t[i])) return -1;
  qsizetype j = i + 1;
  while (j < n && restoDePrefixo(t[j])) ++j;
  return j + 1 < n && t[j] == u':' && inicioDePrefixo(t[j + 1]) ? j : -1;
}

// The text without the namespace prefixes of its element names ("<nfe:det>" becomes
// "<det>"): a prefix is a name ([A-Za-z_][A-Za-z0-9_.-]*) right after "<" or "</",
// followed by ":" and the start of a name; the text after a removed prefix is looked at
// from the ":" on. Calls `tag` for every "<" with its position in the text without
// prefixes, whether "/" follows it, where its name starts in the text as given, and
// whether another prefix follows the one removed (a second removal would change the
// text). Returns the text itself when it has no prefix.
template <typename Tag>
QString semPrefixos(const QString& texto, Tag&& tag) {
  const char16_t* t = reinterpret_cast<const char16_t*>(texto.utf16());
  const qsizetype n = texto.size();
  const QStringView v(texto);
  QString r;
  qsizetype copiado = 0, removidos = 0;
  for (qsizetype p = proximoMenor(v, 0); p >= 0; p = proximoMenor(v, p + 1)) {
    const bool fechamento = p + 1 < n && t[p + 1] == u'/';
    qsizetype nome = p + 1 + fechamento;
    const qsizetype posicao = p - removidos;
    bool outroPrefixo = false;
    const qsizetype doisPontos = fimDePrefixo(t, n, nome);
    if (doisPontos >= 0) {
      if (r.isNull()) r.reserve(n);
      r += v.sliced(copiado, nome - copiado);
      removidos += doisPontos + 1 - nome;
      copiado = nome = doisPontos + 1;
      outroPrefixo = fimDePrefixo(t, n, nome) >= 0;
    }
    tag(posicao, fechamento, nome, outroPrefixo);
  }
  if (copiado == 0) return texto;
  r += v.sliced(copiado);
  return r;
}

// ---------------------------------------------------------------------------------
// The text as an XML parser reads it
// ---------------------------------------------------------------------------------

bool branco(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// A character of a tag or attribute name, as far as the form of a tag goes: any but the
// blanks and < > / = " '.
constexpr auto kFimDeNomeDeMarca = [] {
  std::array<bool, 128> fim{};
  for (char c : {' ', '\t', '\r', '\n', '<', '>', '/', '=', '"', '\''}) fim[size_t(c)] = true;
  return fim;
}();
bool deNome(char16_t c) { return c >= 128 || !kFimDeNomeDeMarca[c]; }

// The tag at position p (its "<"): an end tag "</name S?>" or a start tag "<name (S
// attribute S? = S? value)* S? /?>", the value in double or single quotes without "<".
// Returns the position after it, or -1 when the text there is no such tag. `canonica`
// tells whether the tag is in its one form (no blank before ">" or "/>" nor around "=",
// one space before each attribute); when `forma` is given it receives that form.
qsizetype lerTag(const char16_t* t, qsizetype n, qsizetype p, bool& canonica, QString* forma) {
  canonica = true;
  qsizetype i = p + 1;
  const bool fechamento = i < n && t[i] == u'/';
  if (fechamento) ++i;
  const qsizetype nome = i;
  while (i < n && deNome(t[i])) ++i;
  if (i == nome) return -1;
  if (forma) forma->append(QStringView(t + p, i - p));
  for (;;) {
    qsizetype j = i;
    while (j < n && branco(t[j])) ++j;
    if (j < n && t[j] == u'>') {
      canonica = canonica && j == i;
      if (forma) forma->append(u'>');
      return j + 1;
    }
    if (!fechamento && j + 1 < n && t[j] == u'/' && t[j + 1] == u'>') {
      canonica = canonica && j == i;
      if (forma) forma->append(u"/>");
      return j + 2;
    }
    // An attribute, after at least one blank.
    if (fechamento || j == i) return -1;
    canonica = canonica && j == i + 1 && t[i] == u' ';
    const qsizetype atributo = j;
    while (j < n && deNome(t[j])) ++j;
    if (j == atributo) return -1;
    qsizetype k = j;
    while (k < n && branco(t[k])) ++k;
    if (k >= n || t[k] != u'=') return -1;
    qsizetype v = k + 1;
    while (v < n && branco(t[v])) ++v;
    canonica = canonica && k == j && v == k + 1;
    if (v >= n || (t[v] != u'"' && t[v] != u'\'')) return -1;
    qsizetype f = v + 1;
    while (f < n && t[f] != t[v] && t[f] != u'<') ++f;
    if (f >= n || t[f] != t[v]) return -1;
    if (forma) {
      forma->append(u' ');
      forma->append(QStringView(t + atributo, j - atributo));
      forma->append(u'=');
      forma->append(QStringView(t + v, f + 1 - v));
    }
    i = f + 1;
  }
}

// The text as an XML parser reads it, still written as XML: comments and processing
// instructions are gone (wherever they stand, also inside a text), the content of a
// CDATA section is escaped text, and every tag is in its one form (lerTag). Entity and
// character references are left for the field reads to decode. What is no well-formed
// markup stays as it is. The text itself when nothing changes. A document type
// declaration ("<!DOCTYPE", in any letter case) is refused with EKvException: no
// fiscal schema allows one, and its entities would change what the values read.
QString comoOParserLe(const QString& xml) {
  const QStringView v(xml);
  const char16_t* t = v.utf16();
  const qsizetype n = v.size();
  QString r;  // null until something changes
  qsizetype copiado = 0;
  auto copiar = [&](qsizetype ate) {
    if (r.isNull()) r.reserve(n + 16);
    r.append(v.sliced(copiado, ate - copiado));
  };
  for (qsizetype p = proximoMenor(v, 0); p >= 0 && p + 1 < n; p = proximoMenor(v, p)) {
    const char16_t c = t[p + 1];
    const QStringView resto = v.sliced(p);
    qsizetype fim = -1;
    if (c == u'!' || c == u'?') {
      if (c == u'?') {
        const qsizetype f = v.indexOf(u"?>", p + 2);
        fim = f < 0 ? -1 : f + 2;
      } else if (resto.startsWith(u"<!--")) {
        const qsizetype f = v.indexOf(u"-->", p + 4);
        fim = f < 0 ? -1 : f + 3;
      } else if (resto.startsWith(u"<![CDATA[")) {
        const qsizetype f = v.indexOf(u"]]>", p + 9);
        if (f >= 0) {
          copiar(p);
          for (QChar q : v.sliced(p + 9, f - p - 9)) {
            const char16_t x = q.unicode();
            if (x == u'&') r.append(u"&amp;");
            else if (x == u'<') r.append(u"&lt;");
            else if (x == u'>') r.append(u"&gt;");
            else r.append(q);
          }
          copiado = p = f + 3;
          continue;
        }
      } else if (resto.startsWith(u"<!DOCTYPE", Qt::CaseInsensitive)) {
        throw EKvException(QStringLiteral(
            "Documento fiscal recusado: o XML traz uma declaração de tipo de documento (DOCTYPE), que os "
            "documentos fiscais não admitem."));
      }
      if (fim < 0) {
        ++p;
        continue;
      }
      copiar(p);  // the markup is left out
      copiado = p = fim;
      continue;
    }
    bool canonica = true;
    fim = lerTag(t, n, p, canonica, nullptr);
    if (fim < 0) {
      ++p;
      continue;
    }
    if (!canonica) {
      copiar(p);
      lerTag(t, n, p, canonica, &r);
      copiado = fim;
    }
    p = fim;
  }
  if (r.isNull()) return xml;
  r.append(v.sliced(copiado));
  return r;
}

constexpr size_t kHashInicial = 14695981039346656037ull;
size_t misturar(size_t h, char16_t c) { return (h ^ c) * 1099511628211ull; }
size_t hashNome(QStringView nome) {
  size_t h = kHashInicial;
  for (QChar c : nome) h = misturar(h, c.unicode());
  return h;
}

// Names numbered in the order they are first met; the views point into texts that
// outlive the table.
class TabelaNomes {
public:
  int procurar(QStringView nome, size_t hash) const {
    if (posicoes_.empty()) return -1;
    const size_t mascara = posicoes_.size() - 1;
    for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
      const int id = posicoes_[i];
      if (id < 0 || (hashes_[size_t(id)] == hash && iguais(nomes_[size_t(id)], nome))) return id;
    }
  }
  int inserir(QStringView nome, size_t hash) {
    if (nomes_.size() * 2 >= posicoes_.size()) crescer();
    const size_t mascara = posicoes_.size() - 1;
    for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
      int& id = posicoes_[i];
      if (id < 0) {
        id = int(nomes_.size());
        nomes_.push_back(nome);
        hashes_.push_back(hash);
        return id;
      }
      if (hashes_[size_t(id)] == hash && iguais(nomes_[size_t(id)], nome)) return id;
    }
  }
  int tamanho() const { return int(nomes_.size()); }
  QStringView nome(int id) const { return nomes_[size_t(id)]; }

private:
  static bool iguais(QStringView a, QStringView b) {
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
  }
  void crescer() {
    posicoes_.assign(std::max<size_t>(64, posicoes_.size() * 2), -1);
    const size_t mascara = posicoes_.size() - 1;
    for (size_t id = 0; id < nomes_.size(); ++id) {
      size_t i = hashes_[id] & mascara;
      while (posicoes_[i] >= 0) i = (i + 1) & mascara;
      posicoes_[i] = int(id);
    }
  }
  std::vector<int> posicoes_;
  std::vector<QStringView> nomes_;
  std::vector<size_t> hashes_;
};

}  // namespace

// ---------------------------------------------------------------------------------
// The tag index of a text
// ---------------------------------------------------------------------------------

// Every "<" of the text is a tag: a start tag, or an end tag when "/" follows; its
// name runs up to the first character that ends a name. The positions of the tags are
// kept apart by name, start or end, and the character after the name, each list in
// text order.
class TIndiceTags {
public:
  // Indexes the text as an XML parser reads it (comoOParserLe), its namespace prefixes
  // removed.
  explicit TIndiceTags(const QString& original) : original_(comoOParserLe(original)) {
    const char16_t* t = reinterpret_cast<const char16_t*>(original_.utf16());
    const qsizetype n = original_.size();
    struct Marca {
      int posicao;
      int lista;
    };
    std::vector<Marca> marcas;
    marcas.reserve(size_t(n / 12));
    texto_ = semPrefixos(original_, [&](qsizetype posicao, bool fechamento, qsizetype i, bool prefixoRestante) {
      qsizetype j = i;
      size_t h = kHashInicial;
      while (j < n && !fimDeNome(t[j])) h = misturar(h, t[j++]);
      const int nome = nomes_.inserir(QStringView(t + i, j - i), h);
      const Seguinte s = j < n ? seguinteDe(t[j]) : sgOutro;
      prefixoRestante_ = prefixoRestante_ || prefixoRestante;
      marcas.push_back({int(posicao), lista(nome, fechamento, s)});
    });
    inicio_.assign(size_t(nomes_.tamanho()) * 2 * kSeguintes + 1, 0);
    for (const Marca& m : marcas) ++inicio_[size_t(m.lista) + 1];
    std::partial_sum(inicio_.begin(), inicio_.end(), inicio_.begin());
    std::vector<int> livre(inicio_.begin(), inicio_.end() - 1);
    posicoes_.resize(marcas.size());
    for (const Marca& m : marcas) posicoes_[size_t(livre[size_t(m.lista)]++)] = m.posicao;
  }

  const QString& texto() const { return texto_; }
  // The text still holds a namespace prefix (a name that had two of them): removing
  // the prefixes again would change it.
  bool prefixoRestante() const { return prefixoRestante_; }
  // The number of the name; -1 when no tag of the text has it.
  int nome(QStringView nome) const { return nomes_.procurar(nome, hashNome(nome)); }
  // The positions of the "<" of the name's start tags (or end tags) followed by `s`.
  std::span<const int> posicoes(int nome, bool fechamento, Seguinte s) const {
    const size_t l = size_t(lista(nome, fechamento, s));
    return {posicoes_.data() + inicio_[l], posicoes_.data() + inicio_[l + 1]};
  }
  // The numbers of the names whose case folding is `dobrado` (the folding is made on the
  // first call).
  std::span<const int> nomesDobrados(QStringView dobrado) const { return nomesDobrados(dobrado, hashNome(dobrado)); }
  // The same, the hash of the folded name (hashNome) given.
  std::span<const int> nomesDobrados(QStringView dobrado, size_t hash) const {
    if (!dobrados_) dobrar();
    const int id = dobrados_->nomes.procurar(dobrado, hash);
    if (id < 0) return {};
    const std::vector<int>& l = dobrados_->exatos[size_t(id)];
    return {l.data(), l.size()};
  }

  // The first position of the list at or after `de` whose tag of `tamanho` characters
  // ends by `ate`; -1 when none.
  static qsizetype primeira(std::span<const int> lista, qsizetype de, qsizetype ate, qsizetype tamanho) {
    const auto it = std::lower_bound(lista.begin(), lista.end(), de);
    return it != lista.end() && *it + tamanho <= ate ? *it : -1;
  }

private:
  static int lista(int nome, bool fechamento, Seguinte s) { return (nome * 2 + int(fechamento)) * kSeguintes + s; }

  void dobrar() const {
    auto d = std::make_unique<Dobrados>();
    // All folded names in one text, its size known: folding keeps the size of a name.
    qsizetype total = 0;
    for (int id = 0; id < nomes_.tamanho(); ++id) total += nomes_.nome(id).size();
    d->texto.reserve(total);
    for (int id = 0; id < nomes_.tamanho(); ++id) {
      const QStringView nome = nomes_.nome(id);
      const qsizetype de = d->texto.size();
      if (std::all_of(nome.begin(), nome.end(), [](QChar c) { return c.unicode() < 0x80; }))
        for (QChar c : nome) d->texto += c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + 32) : c;
      else d->texto += dobrarCaixa(nome.toString());
      const QStringView dobrado = QStringView(d->texto).sliced(de);
      const int i = d->nomes.inserir(dobrado, hashNome(dobrado));
      if (size_t(i) == d->exatos.size()) d->exatos.emplace_back();
      d->exatos[size_t(i)].push_back(id);
    }
    dobrados_ = std::move(d);
  }

  QString original_;  // the names of the table point into it
  QString texto_;
  TabelaNomes nomes_;
  std::vector<int> inicio_;
  std::vector<int> posicoes_;
  bool prefixoRestante_ = false;
  // The folded names, the folded tables and for each one the names that fold to it.
  struct Dobrados {
    QString texto;
    TabelaNomes nomes;
    std::vector<std::vector<int>> exatos;
  };
  mutable std::unique_ptr<Dobrados> dobrados_;
};

namespace {

QStringView textoDe(const std::shared_ptr<const TIndiceTags>& indice, qsizetype de, qsizetype ate) {
  return indice ? QStringView(indice->texto()).sliced(de, ate - de) : QStringView();
}

// ---------------------------------------------------------------------------------
// Group extraction: the `ocorrencia`-th group in [de, ate) of the indexed text
// ---------------------------------------------------------------------------------

// Through the index: what the text searches below find, without reading the text.
bool grupoPeloIndice(const TIndiceTags& indice, qsizetype de, qsizetype ate, QStringView inicio, QStringView fim,
                     int ocorrencia, qsizetype& grupoDe, qsizetype& grupoAte) {
  const int nomeFim = indice.nome(fim);
  if (nomeFim < 0) return false;  // never closed: no group
  const qsizetype tamanhoFecho = fim.size() + 3;
  const std::span<const int> fechos = indice.posicoes(nomeFim, true, sgMaior);
  const std::span<const int> fechosPrefixo = indice.posicoes(nomeFim, true, sgDoisPontos);
  auto primeiroFecho = [&](qsizetype a, qsizetype b) {
    const qsizetype p = TIndiceTags::primeira(fechos, a, b, tamanhoFecho);
    return p >= 0 ? p : TIndiceTags::primeira(fechosPrefixo, a, b, tamanhoFecho);
  };

  // Earlier occurrences: the text after each of the first ones closed; once no closing
  // tag is left, each one drops the length of the name + 2 characters.
  qsizetype c = de;
  if (ocorrencia > 1) {
    qsizetype pular = ocorrencia - 1;
    const auto primeiro = std::lower_bound(fechos.begin(), fechos.end(), c);
    const auto alem = std::upper_bound(primeiro, fechos.end(), ate - tamanhoFecho);
    const qsizetype fechados = std::min<qsizetype>(pular, alem - primeiro);
    if (fechados > 0) c = primeiro[fechados - 1] + tamanhoFecho;
    c += (pular - fechados) * (fim.size() + 2);
    if (c >= ate) return false;
  }

  // The start tag is looked for up to one character past the first closing tag.
  const qsizetype fecho = primeiroFecho(c, ate);
  if (fecho < 0) return false;
  const qsizetype janela = std::min(ate, fecho + tamanhoFecho + 1);
  // A start tag with attributes ("det nItem=\"1\"") is looked for among the tags of its
  // name followed by what follows the name in it.
  const qsizetype tamanhoNome =
      std::find_if(inicio.begin(), inicio.end(), [](QChar ch) { return fimDeNome(ch.unicode()); }) - inicio.begin();
  const int nomeInicio = indice.nome(inicio.first(tamanhoNome));
  if (nomeInicio < 0) return false;
  const QStringView texto = indice.texto();
  auto primeiraAbertura = [&](Seguinte s) -> qsizetype {
    const qsizetype tamanho = inicio.size() + 2;
    if (tamanhoNome == inicio.size())
      return TIndiceTags::primeira(indice.posicoes(nomeInicio, false, s), c, janela, tamanho);
    const std::span<const int> candidatas =
        indice.posicoes(nomeInicio, false, seguinteDe(inicio[tamanhoNome].unicode()));
    for (auto it = std::lower_bound(candidatas.begin(), candidatas.end(), c);
         it != candidatas.end() && *it + tamanho <= janela; ++it)
      if (texto.sliced(*it + 1, inicio.size()) == inicio && texto[*it + tamanho - 1] == caractereDe(s)) return *it;
    return -1;
  };
  qsizetype abertura = -1;
  for (Seguinte s : {sgMaior, sgEspaco, sgCR, sgLF, sgTab, sgDoisPontos}) {
    abertura = primeiraAbertura(s);
    if (abertura >= 0) break;
  }
  if (abertura < 0) return false;
  const qsizetype fechoDoGrupo = primeiroFecho(abertura, janela);
  if (fechoDoGrupo < 0) return false;
  grupoDe = abertura;
  grupoAte = fechoDoGrupo + tamanhoFecho;
  return true;
}

// In the text itself, for names the index does not answer for.
bool grupoNoTexto(QStringView base, QStringView tagInicio, QStringView tagFim, int ocorrencia, qsizetype& grupoDe,
                  qsizetype& grupoAte) {
  QStringView texto = base;
  qsizetype deslocamento = 0;
  const QString fecho = u"</" + tagFim + u'>';
  const QString fechoPrefixo = u"</" + tagFim + u':';
  for (int i = 1; i < ocorrencia; ++i) {
    const qsizetype p = texto.indexOf(fecho);
    const qsizetype corte = p >= 0 ? p + fecho.size() : tagFim.size() + 2;
    if (corte < texto.size()) {
      texto = texto.sliced(corte);
      deslocamento += corte;
    } else {
      texto = QStringView();
    }
  }

  auto posFecho = [&](QStringView t) {
    int p = posicao(t, fecho);
    if (p == 0) p = posicao(t, fechoPrefixo);
    return p;
  };
  texto = texto.left(posFecho(texto) + tagFim.size() + 3);

  int inicio = posicao(texto, QString(u'<' + tagInicio + u'>'));
  for (const char16_t* sep : {u" ", u"\r", u"\n", u"\t"}) {
    if (inicio > 0) break;
    inicio = posicao(texto, QString(u'<' + tagInicio + QStringView(sep)));
  }
  if (inicio == 0) inicio = posicao(texto, QString(u'<' + tagInicio + u':'));
  if (inicio == 0) return false;

  texto = texto.sliced(inicio - 1);
  deslocamento += inicio - 1;
  const int fim = posFecho(texto);
  QStringView achado = fim > 0 ? texto.left(fim + tagFim.size() + 2) : QStringView();
  while (!achado.isEmpty() && achado.back().unicode() <= 32) achado.chop(1);
  if (achado.isEmpty()) return false;
  grupoDe = deslocamento;
  grupoAte = deslocamento + achado.size();
  return true;
}

// ---------------------------------------------------------------------------------
// Field reads
// ---------------------------------------------------------------------------------

// The ASCII characters for which fimDeNome holds.
constexpr auto kFimDeNomeAscii = [] {
  std::array<bool, 128> fim{};
  for (char c : {'>', ' ', '\r', '\n', '\t', ':', '<'}) fim[size_t(c)] = true;
  return fim;
}();

// The tag of a field as the searches compare it: upper-cased, then case-folded; with
// its hash in the index's table of folded names and whether the index answers for it.
class ChaveDeCampo {
public:
  explicit ChaveDeCampo(QStringView tag) {
    if (tag.isEmpty()) return;
    // Only a tag that starts or ends in a blank or a character beyond ASCII can change
    // when trimmed.
    const auto talvezBranco = [](QChar c) { return c.unicode() <= 32 || c.unicode() >= 0x80; };
    if (talvezBranco(tag.front()) || talvezBranco(tag.back())) tag = tag.trimmed();
    tag_ = tag;
    const qsizetype n = tag.size();
    chave_.resize(n);
    const char16_t* t = tag.utf16();
    char16_t* k = chave_.data();
    size_t h = kHashInicial;
    bool fim = false;
    for (qsizetype i = 0; i < n; ++i) {
      char16_t c = t[i];
      if (c >= 0x80) {
        dobrarForaDoAscii();
        return;
      }
      if (c - u'A' < 26u) c = char16_t(c + 32);
      k[i] = c;
      h = misturar(h, c);
      fim |= kFimDeNomeAscii[c];
    }
    hash_ = h;
    indexavel_ = !fim && (n == 0 || k[0] != u'/');
  }
  QStringView chave() const { return QStringView(chave_.data(), chave_.size()); }
  size_t hash() const { return hash_; }
  bool vazia() const { return chave_.isEmpty(); }
  // The index answers for the tag: no character that ends a name, no "/" before it.
  bool indexavel() const { return indexavel_; }
  // The tag in upper case, as the messages show it.
  QString maiusculas() const { return tag_.toString().toUpper(); }

private:
  void dobrarForaDoAscii() {
    const QString dobrada = dobrarCaixa(tag_.toString().toUpper());
    chave_.resize(dobrada.size());
    std::copy_n(dobrada.utf16(), dobrada.size(), chave_.data());
    hash_ = hashNome(chave());
    indexavel_ = nomeIndexavel(chave()) && !chave().startsWith(u'/');
  }

  QVarLengthArray<char16_t, 64> chave_;
  QStringView tag_;
  size_t hash_ = kHashInicial;
  bool indexavel_ = true;
};

// The 1-based positions in the group [de, ate) of the first "<tag>", the first
// "</tag>" and the first "<parada>" (0 when absent), tags in any letter case.
struct PosicoesCampo {
  int inicio = 0, fim = 0, parada = 0;
};

PosicoesCampo posicoesPeloIndice(const TIndiceTags& indice, qsizetype de, qsizetype ate, const ChaveDeCampo& tag,
                                 const ChaveDeCampo& parada) {
  // The first start tag (and end tag) in the group of a name that folds to the key; each
  // name of the document is looked up once.
  const auto primeiras = [&](const ChaveDeCampo& k, bool comFim, int& inicio, int* fim) {
    qsizetype a = -1, f = -1;
    const qsizetype n = k.chave().size();
    for (int id : indice.nomesDobrados(k.chave(), k.hash())) {
      const qsizetype p = TIndiceTags::primeira(indice.posicoes(id, false, sgMaior), de, ate, n + 2);
      if (p >= 0 && (a < 0 || p < a)) a = p;
      if (!comFim) continue;
      const qsizetype q = TIndiceTags::primeira(indice.posicoes(id, true, sgMaior), de, ate, n + 3);
      if (q >= 0 && (f < 0 || q < f)) f = q;
    }
    inicio = a < 0 ? 0 : int(a - de) + 1;
    if (fim) *fim = f < 0 ? 0 : int(f - de) + 1;
  };
  PosicoesCampo r;
  primeiras(tag, true, r.inicio, &r.fim);
  if (!parada.vazia()) primeiras(parada, false, r.parada, nullptr);
  return r;
}

PosicoesCampo posicoesNoTexto(QStringView grupo, QStringView tag, QStringView parada) {
  const QString dobrado = dobrarCaixa(grupo.toString());
  PosicoesCampo r;
  posicoesTag(dobrado, tag, r.inicio, r.fim);
  if (!parada.isEmpty()) r.parada = posicao(dobrado, QString(u'<' + parada + u'>'));
  return r;
}

// The digits of the text as a whole number of the type; the punctuation, blanks and
// signs between them are dropped (a code written 35-03, a CEP 01310-100). A content that
// is no number (a letter in it, "1O", no digit at all, or more than the type holds) is
// refused, never read as 0 or as the digits around the letter. Character references
// (&#51;) are read as the characters they stand for.
template <typename T>
T inteiroDosDigitos(QStringView conteudo) {
  QString decodificado;
  QStringView texto = conteudo;
  if (texto.contains(u'&')) {
    decodificado = DecodificarTextoXML(texto.toString());
    texto = decodificado;
  }
  const auto recusa = [&] {
    return EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(conteudo.toString()));
  };
  T n = 0;
  bool algum = false;
  for (QChar c : texto) {
    const char16_t d = c.unicode();
    if (d < u'0' || d > u'9') {
      if (c.isLetterOrNumber()) throw recusa();
      continue;
    }
    algum = true;
    const T v = T(d - u'0');
    if (n > (std::numeric_limits<T>::max() - v) / 10) throw recusa();
    n = n * 10 + v;
  }
  if (!algum && !texto.trimmed().isEmpty()) throw recusa();
  return n;
}

// A decimal as the tolerant conversion reads it. A plain number ("12.50", "-3": digits,
// one point and minus signs, short enough that it can neither overflow nor underflow)
// is read in place, to the same nearest double. A content that is no number raises.
double decimalTolerante(QStringView conteudo) {
  if (conteudo.isEmpty()) return 0;
  char ascii[32];
  bool simples = conteudo.size() <= 30;
  int pontos = 0;
  for (qsizetype i = 0; simples && i < conteudo.size(); ++i) {
    const char16_t u = conteudo[i].unicode();
    pontos += u == u'.';
    simples = ((u >= u'0' && u <= u'9') || u == u'-' || u == u'.') && pontos <= 1;
    ascii[i] = char(u);
  }
  // A content no reading makes a number ("1O.00") is refused, never read as 0.
  const auto recusa = [&] {
    return EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(conteudo.toString()));
  };
  if (!simples) {
    const double v = kvfiscal::DecimalTolerante(conteudo.toString(), std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(v)) throw recusa();
    return v;
  }
  double v = 0;
  const char* fim = ascii + conteudo.size();
  const auto r = std::from_chars(ascii, fim, v, std::chars_format::fixed);  // no exponent: "1e5" is refused
  if (r.ec != std::errc() || r.ptr != fim) throw recusa();
  return v;
}

}  // namespace

void KvConfereReferenciasXML(QStringView texto) {
  for (qsizetype p = texto.indexOf(u'&'); p >= 0; p = texto.indexOf(u'&', p + 1)) {
    const qsizetype fim = texto.indexOf(u';', p + 1);
    if (fim > p + 1 && CaractereDaReferenciaXML(texto.sliced(p + 1, fim - p - 1)) != 0) continue;
    const QString trecho = texto.mid(p, fim < 0 ? 12 : std::min<qsizetype>(fim - p + 1, 16)).toString();
    throw EKvException(QStringLiteral("Documento fiscal recusado: referência inválida \"%1\" no XML (o XML só admite "
                                      "&amp; &lt; &gt; &quot; &apos;, &#número; e &#xhexadecimal;, com x minúsculo).")
                           .arg(trecho));
  }
}

QString KvRemoverPrefixosXML(const QString& xml) {
  return semPrefixos(xml, [](qsizetype, bool, qsizetype, bool) {});
}

namespace {
// The encoding named by the XML declaration that opens the bytes; empty when none.
QString codificacaoDeclarada(QByteArrayView bytes) {
  static const QRegularExpression declaracao(
      QStringLiteral("^\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
  const QByteArrayView inicio = bytes.first(qMin<qsizetype>(bytes.size(), 256));
  const qsizetype fim = inicio.indexOf("?>");
  if (fim < 0) return QString();
  return declaracao.match(QString::fromLatin1(inicio.first(fim))).captured(2);
}
}  // namespace

QString KvTextoDeArquivoXML(const QByteArray& arquivo) {
  QByteArrayView bytes(arquivo);
  const bool marcaUtf8 = bytes.startsWith("\xEF\xBB\xBF");
  if (marcaUtf8) bytes = bytes.sliced(3);
  // A declaration read as ASCII names an 8-bit encoding: a UTF-16 or UTF-32 name on such
  // bytes is wrong (the XML library ignores it too), and UTF-8 is the default below.
  const QString nome = marcaUtf8 ? QString() : codificacaoDeclarada(bytes);
  if (!nome.isEmpty() && !nome.startsWith(QLatin1StringView("UTF"), Qt::CaseInsensitive) &&
      !nome.startsWith(QLatin1StringView("UCS"), Qt::CaseInsensitive)) {
    QStringDecoder declarada(nome.toLatin1().constData());
    if (declarada.isValid()) {
      const QString texto = declarada.decode(bytes);
      if (!declarada.hasError()) return texto;
    }
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString texto = utf8.decode(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : texto;
}

TLeitor::TLeitor() = default;

bool TLeitor::LerArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw EKvErro(QStringLiteral("Não foi possível abrir o arquivo %1: %2 !!!").arg(caminho, f.errorString()));
  const QString texto = KvTextoDeArquivoXML(f.readAll());
  const QStringView t(texto);
  QString r;
  r.reserve(texto.size() + texto.size() / 16 + 2);
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    r += t.sliced(inicio, i - inicio);
    r += u"\r\n";
    if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) ++i;
    inicio = i + 1;
  }
  if (inicio < t.size()) {
    r += t.sliced(inicio);
    r += u"\r\n";
  }
  Arquivo = r;
  return true;
}

void TLeitor::atualizarDocumento() {
  if (documento_.indice && (mesmoTexto(Arquivo, arquivoIndexado_) || Arquivo == arquivoIndexado_)) return;
  arquivoIndexado_ = Arquivo;
  if (principal_.indice && (mesmoTexto(Arquivo, arquivoPrincipal_) || Arquivo == arquivoPrincipal_)) {
    documento_ = principal_;
    return;
  }
  auto indice = std::make_shared<const TIndiceTags>(Arquivo);
  documento_ = Trecho{indice->texto(), indice, 0, indice->texto().size()};
}

const QString& TLeitor::ArquivoSemPrefixos() {
  atualizarDocumento();
  principal_ = documento_;
  arquivoPrincipal_ = arquivoIndexado_;
  return documento_.texto;
}

void TLeitor::DefinirArquivoParte(qsizetype de, qsizetype ate) {
  if (!principal_.indice) ArquivoSemPrefixos();
  const QString& texto = principal_.texto;
  Arquivo = texto.mid(de, ate - de);
  arquivoIndexado_ = Arquivo;
  if (principal_.indice->prefixoRestante()) {
    // Removing the prefixes again changes the part: it is indexed as its own document.
    auto indice = std::make_shared<const TIndiceTags>(Arquivo);
    documento_ = Trecho{indice->texto(), indice, 0, indice->texto().size()};
  } else {
    documento_ = Trecho{Arquivo, principal_.indice, principal_.de + de, principal_.de + ate};
  }
}

namespace {

// A start tag as lerMarcaInicial reads it.
struct MarcaInicial {
  QStringView nome;
  qsizetype fim = -1;  // after its ">"; -1 when it is not closed
  bool vazia = false;  // "<x/>"
};

// The start tag at position p of the text (its "<"): its name and end, and each of its
// attributes given to `atributo` (name and value as written, without the quotes).
// Tolerant: what is no attribute is passed over.
template <typename F>
MarcaInicial lerMarcaInicial(QStringView v, qsizetype p, F&& atributo) {
  const char16_t* t = v.utf16();
  const qsizetype n = v.size();
  MarcaInicial m;
  qsizetype i = p + 1;
  while (i < n && deNome(t[i])) ++i;
  m.nome = v.sliced(p + 1, i - p - 1);
  for (;;) {
    while (i < n && branco(t[i])) ++i;
    if (i >= n) return m;
    if (t[i] == u'>' || (t[i] == u'/' && i + 1 < n && t[i + 1] == u'>')) {
      m.vazia = t[i] == u'/';
      m.fim = i + 1 + int(m.vazia);
      return m;
    }
    const qsizetype a = i;
    while (i < n && deNome(t[i])) ++i;
    if (i == a) {
      ++i;  // a stray "=", quote or "/"
      continue;
    }
    const QStringView nome = v.sliced(a, i - a);
    while (i < n && branco(t[i])) ++i;
    if (i >= n || t[i] != u'=') continue;
    ++i;
    while (i < n && branco(t[i])) ++i;
    if (i >= n || (t[i] != u'"' && t[i] != u'\'')) continue;
    const qsizetype f = v.indexOf(QChar(t[i]), i + 1);
    if (f < 0) return m;
    atributo(nome, v.sliced(i + 1, f - i - 1));
    i = f + 1;
  }
}

// An attribute value as the parser gives it: its references decoded.
QString valorDeAtributo(QStringView valor) {
  return valor.contains(u'&') ? DecodificarTextoXML(valor.toString()) : valor.toString();
}

}  // namespace

namespace {

// Whether t is digits, or digits "." digits when decimais.
bool numeroSimples(const QString& t, bool decimais) {
  const qsizetype ponto = decimais ? t.indexOf(u'.') : -1;
  return ponto < 0 ? kvfiscal::SoDigitos(t) : kvfiscal::SoDigitos(t.first(ponto)) && kvfiscal::SoDigitos(t.sliced(ponto + 1));
}

EConvertError numeroRecusado(const QString& valor, const QString& onde) {
  return EConvertError(QStringLiteral("'%1' não é um valor numérico válido (%2)").arg(valor, onde));
}

}  // namespace

int KvInteiroEstritoXML(const QString& valor, const QString& onde) {
  const QString t = valor.trimmed();
  bool ok = numeroSimples(t, false);
  const int n = ok ? t.toInt(&ok) : 0;
  if (!ok) throw numeroRecusado(valor, onde);
  return n;
}

double KvDecimalEstritoXML(const QString& valor, const QString& onde) {
  const QString t = valor.trimmed();
  if (!numeroSimples(t, true)) throw numeroRecusado(valor, onde);
  return t.toDouble();
}

QString KvAtributoDaMarca(QStringView marca, QStringView nome, Qt::CaseSensitivity caixa) {
  QString r;
  bool achado = false;
  lerMarcaInicial(marca, 0, [&](QStringView a, QStringView valor) {
    if (achado || a.compare(nome, caixa) != 0) return;
    r = valorDeAtributo(valor);
    achado = true;
  });
  return r;
}

bool TLeitor::ElementoAssinado(QStringView nome, Elemento& elemento) {
  const QString& texto = ArquivoSemPrefixos();
  const QStringView v(texto);
  const qsizetype n = v.size();
  enum Tipo : uint8_t { tOutro, tAlvo, tAssinatura, tSignedInfo, tReferencia };
  // An element: where its start tag starts and where its end tag ends (-1 while open).
  struct No {
    int de, ate;
    int pai;
    Tipo tipo;
  };
  struct Id {
    int no;
    QStringView valor;
  };
  struct Referencia {
    int assinatura;
    QStringView uri;
  };
  std::vector<No> nos;
  nos.reserve(size_t(n / 32));
  std::vector<int> abertos;
  std::vector<Id> ids;
  std::vector<Referencia> referencias;
  const char16_t* t = v.utf16();
  for (qsizetype p = proximoMenor(v, 0); p >= 0 && p + 1 < n; p = proximoMenor(v, p + 1)) {
    const char16_t c = t[p + 1];
    if (c == u'/') {
      if (!abertos.empty()) {
        qsizetype g = p + 2;
        while (g < n && t[g] != u'>') ++g;
        nos[size_t(abertos.back())].ate = int(g < n ? g + 1 : n);
        abertos.pop_back();
      }
      continue;
    }
    if (c == u'!' || c == u'?') continue;
    const int id = int(nos.size());
    QStringView uri;
    bool temUri = false;
    const MarcaInicial m = lerMarcaInicial(v, p, [&](QStringView a, QStringView valor) {
      if (a.compare(u"Id", Qt::CaseInsensitive) == 0) ids.push_back({id, valor});
      if (!temUri && a == u"URI") {
        uri = valor;
        temUri = true;
      }
    });
    Tipo tipo = tOutro;
    if (!m.nome.isEmpty()) {
      const QChar inicial = m.nome.front();
      if (!nome.isEmpty() && inicial == nome.front() && m.nome == nome) tipo = tAlvo;
      else if (inicial == u'S')
        tipo = m.nome == u"Signature" ? tAssinatura : m.nome == u"SignedInfo" ? tSignedInfo : tOutro;
      else if (inicial == u'R' && m.nome == u"Reference") tipo = tReferencia;
    }
    const int pai = abertos.empty() ? -1 : abertos.back();
    nos.push_back({int(p), -1, pai, tipo});
    // The first Reference of the SignedInfo of a Signature is what it signs.
    if (tipo == tReferencia && temUri && pai >= 0 && nos[size_t(pai)].tipo == tSignedInfo) {
      const int assinatura = nos[size_t(pai)].pai;
      if (assinatura >= 0 && nos[size_t(assinatura)].tipo == tAssinatura &&
          (referencias.empty() || referencias.back().assinatura != assinatura))
        referencias.push_back({assinatura, uri});
    }
    if (m.fim < 0) break;
    if (m.vazia) nos.back().ate = int(m.fim);
    else abertos.push_back(id);
    p = m.fim - 1;
  }
  for (No& x : nos)
    if (x.ate < 0) x.ate = int(n);  // left open

  int alvo = -1, assinatura = -1;
  for (const Referencia& r : referencias) {
    if (!r.uri.startsWith(u'#')) continue;
    const QString procurado = valorDeAtributo(r.uri.sliced(1));
    const auto primeiro =
        std::find_if(ids.begin(), ids.end(), [&](const Id& i) { return valorDeAtributo(i.valor) == procurado; });
    if (primeiro == ids.end()) continue;
    const No& a = nos[size_t(primeiro->no)];
    if (a.tipo == tAlvo && a.pai == nos[size_t(r.assinatura)].pai) {
      alvo = primeiro->no;
      assinatura = r.assinatura;
      break;
    }
  }
  if (alvo < 0) {
    const auto primeiro = std::find_if(nos.begin(), nos.end(), [](const No& x) { return x.tipo == tAlvo; });
    if (primeiro == nos.end()) return false;
    alvo = int(primeiro - nos.begin());
    const auto aoLado = std::find_if(nos.begin(), nos.end(),
                                     [&](const No& x) { return x.tipo == tAssinatura && x.pai == primeiro->pai; });
    if (aoLado != nos.end()) assinatura = int(aoLado - nos.begin());
  }
  const No& a = nos[size_t(alvo)];
  elemento = Elemento{};
  elemento.de = a.de;
  elemento.ate = a.ate;
  elemento.fimDaMarca = lerMarcaInicial(v, a.de, [](QStringView, QStringView) {}).fim;
  if (elemento.fimDaMarca < 0) elemento.fimDaMarca = n;
  elemento.paiAte = a.pai < 0 ? n : nos[size_t(a.pai)].ate;
  if (assinatura >= 0) {
    elemento.assinaturaDe = nos[size_t(assinatura)].de;
    elemento.assinaturaAte = nos[size_t(assinatura)].ate;
  }
  return true;
}

QString TLeitor::rExtrai(int nivel, const QString& tagInicioParam, const QString& tagFimParam, int ocorrencia) {
  atualizarDocumento();
  niveis_[0] = documento_;
  const QString tagInicio = tagInicioParam.trimmed();
  QString tagFim = tagFimParam.trimmed();
  if (tagFim.isEmpty()) tagFim = tagInicio;
  if (nivel - 1 < 0 || nivel - 1 >= kNiveis) throw EKvListError(nivel - 1);
  const Trecho base = niveis_[nivel - 1];
  Grupo.clear();
  if (!base.indice) return QString();

  qsizetype de = 0, ate = 0;
  if (!tagInicio.startsWith(u'/') && nomeIndexavel(tagFim)) {
    if (!grupoPeloIndice(*base.indice, base.de, base.ate, tagInicio, tagFim, ocorrencia, de, ate)) return QString();
  } else {
    if (!grupoNoTexto(textoDe(base.indice, base.de, base.ate), tagInicio, tagFim, ocorrencia, de, ate))
      return QString();
    de += base.de;
    ate += base.de;
  }
  if (nivel >= kNiveis) throw EKvListError(nivel);
  Trecho& t = niveis_[nivel];
  t = Trecho{base.indice->texto().mid(de, ate - de), base.indice, de, ate};
  Grupo = t.texto;
  // The field reads take the prefixes out of the group again: when that changes it, the
  // group gets an index of its own on its first read.
  grupo_ = base.indice->prefixoRestante() ? Trecho{} : t;
  return t.texto;
}

const TLeitor::Trecho& TLeitor::trechoDoGrupo() {
  if (mesmoTexto(Grupo, grupo_.texto)) return grupo_;
  if (mesmoTexto(Grupo, Arquivo)) {
    // The whole document: its index serves (the prefixes were removed from it once).
    atualizarDocumento();
    grupo_ = documento_;
    grupo_.texto = Grupo;
    return grupo_;
  }
  for (const Trecho& nivel : niveis_) {
    // A group cut out of an indexed text reads in that index, unless removing the
    // prefixes again would change it.
    if (nivel.indice && mesmoTexto(Grupo, nivel.texto) && !nivel.indice->prefixoRestante()) {
      grupo_ = nivel;
      return grupo_;
    }
  }
  if (grupo_.indice && Grupo == grupo_.texto) return grupo_;
  auto indice = std::make_shared<const TIndiceTags>(Grupo);
  grupo_ = Trecho{Grupo, indice, 0, indice->texto().size()};
  return grupo_;
}

QVariant TLeitor::rCampo(TdfeFormatoCampo tipo, const QString& tag, const QString& tagParada) {
  return rCampo(tipo, QStringView(tag), QStringView(tagParada));
}

QVariant TLeitor::rCampo(TdfeFormatoCampo tipo, QStringView tagParam, QStringView tagParadaParam) {
  const Trecho& g = trechoDoGrupo();
  const QStringView grupo = textoDe(g.indice, g.de, g.ate);
  // Tags match in any letter case: they are compared upper-cased and case-folded (an
  // upper-case copy of the group would not do: ß becomes SS).
  const ChaveDeCampo tag(tagParam), parada(tagParadaParam);
  const QStringView chave = tag.chave();
  PosicoesCampo p;
  if (g.indice) {
    p = tag.indexavel() && parada.indexavel() ? posicoesPeloIndice(*g.indice, g.de, g.ate, tag, parada)
                                               : posicoesNoTexto(grupo, chave, parada.chave());
  }
  const int limite = !parada.vazia() ? (p.parada != 0 ? p.parada : p.inicio) : p.fim;

  QStringView conteudo;  // null when the tag has no content
  if (limite >= p.inicio) {
    int de;  // 1-based start of the content
    if (p.inicio > 0) {
      de = p.inicio + int(chave.size()) + 2;  // just after the start tag
    } else {
      const qsizetype gt = limite > 1 ? grupo.lastIndexOf(u'>', limite - 2) : -1;
      de = gt >= 0 ? int(gt) + 2 : 1;
    }
    if (p.fim - de > 0) conteudo = aparar(grupo.sliced(de - 1, p.fim - de));
  }

  // A number, date or time that does not convert names its tag: the user has to find
  // it in a note of hundreds of items.
  try {
    switch (tipo) {
      case fcTexto:
        // Text without escapes or markup is already what decoding would give.
        if (!conteudo.isEmpty() && !conteudo.contains(u'&') && !conteudo.contains(u'<'))
          return conteudo.trimmed().toString();
        return DecodificarTextoXML(conteudo.toString()).trimmed();
      case fcDigitos:
        return conteudo.toString();
      case fcInteiro:
        return inteiroDosDigitos<int>(conteudo);
      case fcInteiro64:
        return inteiroDosDigitos<qint64>(conteudo);
      case fcData:
      case fcDataHora:
      case fcHora:
      case fcDataCompacta:
      case fcHoraCompacta:
      case fcDataBarras:
      case fcDataHoraCompacta: {
        if (conteudo.isEmpty()) return TDateTime(0);
        const QString c = conteudo.toString();
        auto dataHora = [&](int ano, int mes, int dia, int hora, int minuto, int segundo) {
          return QVariant(kvfiscal::CodificarDataHora(ano, mes, dia, hora, minuto, segundo));
        };
        auto hora = [&](int h, int n, int s) { return QVariant(kvfiscal::CodificarDataHora(1899, 12, 30, h, n, s)); };
        switch (tipo) {
          case fcData:
            return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 6, 2), parteNumerica(c, 9, 2), 0, 0, 0);
          case fcDataHora:
            if (c.contains(QLatin1Char('/'))) {
              const bool separado = c.size() >= 11 && (c.at(10) == QLatin1Char('T') || c.at(10) == QLatin1Char(' '));
              const int h = separado ? 12 : 11;
              return dataHora(parteNumerica(c, 7, 4), parteNumerica(c, 4, 2), parteNumerica(c, 1, 2),
                              parteNumerica(c, h, 2), parteNumerica(c, h + 3, 2), parteNumerica(c, h + 6, 2, true));
            }
            return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 6, 2), parteNumerica(c, 9, 2),
                            parteNumerica(c, 12, 2), parteNumerica(c, 15, 2), parteNumerica(c, 18, 2, true));
          case fcHora:
            return hora(parteNumerica(c, 1, 2), parteNumerica(c, 4, 2), parteNumerica(c, 7, 2, true));
          case fcDataCompacta:
            return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 5, 2), parteNumerica(c, 7, 2), 0, 0, 0);
          case fcHoraCompacta:
            return hora(parteNumerica(c, 1, 2), parteNumerica(c, 3, 2), parteNumerica(c, 5, 2, true));
          case fcDataBarras:
            return dataHora(parteNumerica(c, 7, 4), parteNumerica(c, 4, 2), parteNumerica(c, 1, 2), 0, 0, 0);
          default:
            return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 5, 2), parteNumerica(c, 7, 2),
                            parteNumerica(c, 9, 2), parteNumerica(c, 11, 2), parteNumerica(c, 13, 2, true));
        }
      }
      case fcDecimal2:
      case fcDecimal3:
      case fcDecimal4:
      case fcDecimal5:
      case fcDecimal6:
      case fcDecimal7:
      case fcDecimal8:
      case fcDecimal10: {
        if (!FloatIsIntString) return decimalTolerante(conteudo);
        static const int casasPorTipo[] = {2, 3, 4, 5, 6, 7, 8, 10};
        const int casas = casasPorTipo[tipo - fcDecimal2];
        if (conteudo.isEmpty()) return 0.0;  // an absent tag reads as 0
        const QString c = conteudo.toString();
        if (!kvfiscal::SoDigitos(c)) throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(c));
        const QString d = kvfiscal::PreencherEsquerda(c, qMax(casas, static_cast<int>(c.size())));
        return QString(d.left(d.size() - casas) + QLatin1Char('.') + d.right(casas)).toDouble();
      }
      default:
        throw EKvErro(QStringLiteral("Tag <") + tag.maiusculas() + QStringLiteral("> com conteúdo inválido. ") +
                      conteudo.toString());
    }
  } catch (const EConvertError& e) {
    throw EConvertError(e.mensagem() + QStringLiteral(" (<%1>)").arg(tagParam));
  }
}

int TLeitor::rInteiroSoDigitos(QStringView tag) {
  const QString t = rCampo(fcTexto, tag).toString();
  return t.isEmpty() ? 0 : KvInteiroEstritoXML(t, QLatin1Char('<') + tag.toString() + QLatin1Char('>'));
}

QString TLeitor::rCampoCNPJCPF(const QString& tagParada) {
  const QString cnpj = rCampo(fcTexto, u"CNPJ", tagParada).toString();
  if (!cnpj.trimmed().isEmpty()) return cnpj;
  return rCampo(fcTexto, u"CPF", tagParada).toString();
}

QString TLeitor::rAtributo(const QString& atributoParam, const QString& tagParam) {
  const QString atributo = atributoParam.trimmed();
  if (atributo.isEmpty()) return QString();
  const QString tag = tagParam.trimmed();
  const Trecho& g = trechoDoGrupo();
  const QStringView grupo = textoDe(g.indice, g.de, g.ate);

  QString achado;  // the searched text that matched
  auto procura = [&](qsizetype de) {
    if (atributo.endsWith(QLatin1Char('='))) {
      achado = atributo;
      return grupo.indexOf(atributo, de);
    }
    achado = atributo + QLatin1Char('=');
    qsizetype p = grupo.indexOf(achado, de);
    if (p < 0) {
      achado = atributo + QLatin1Char(' ');
      p = grupo.indexOf(achado, de);
    }
    return p;
  };
  qsizetype pos = procura(0);
  if (!tag.isEmpty()) {
    const qsizetype posTag = grupo.indexOf(tag);
    if (posTag >= 0 && (pos < 0 || posTag > pos)) pos = procura(posTag);
  }
  if (pos < 0) return QString();

  const QStringView resto = grupo.sliced(pos + achado.size()).trimmed();
  const qsizetype dupla = resto.indexOf(QLatin1Char('"'));
  const qsizetype simples = resto.indexOf(QLatin1Char('\''));
  qsizetype abre;
  if (dupla < 0) abre = simples;
  else if (simples < 0) abre = dupla;
  else abre = qMin(dupla, simples);
  if (abre < 0) return QString();
  const QChar aspas = resto.at(abre);
  qsizetype de = abre + 1;
  while (de < resto.size() && resto.at(de) == QLatin1Char(' ')) ++de;
  const qsizetype fecha = resto.indexOf(aspas, de);
  const QStringView valor = fecha < 0 ? resto.sliced(de) : resto.sliced(de, fecha - de);
  if (valor.isEmpty()) return QString();
  return DecodificarTextoXML(valor.toString());
}
