#include "platform/KvXmlAtributos.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <string>

namespace kv {

namespace {

// The refusal of an element of an XML document or of an HTML page.
QString recusaDeAtributos(const QString& Nome, int Linha, int Atributos, int Maximo, bool Html) {
  return (Html ? QStringLiteral("o elemento <%1> da linha %2 tem %3 atributos, mais do que uma página traz (até %4): "
                                "a página foi recusada sem ser lida")
               : QStringLiteral("o elemento <%1> da linha %2 tem %3 atributos, mais do que um documento fiscal traz "
                                "(até %4): o documento foi recusado sem ser lido"))
      .arg(Nome)
      .arg(Linha)
      .arg(Atributos)
      .arg(Maximo);
}

char16_t unidade(char c) { return char16_t(static_cast<unsigned char>(c)); }
char16_t unidade(QChar c) { return c.unicode(); }

// One pass over the markup: comments, CDATA sections, processing instructions
// and declarations are stepped over; in a start tag every "=" outside a quoted
// value is one attribute.
template <typename Texto>
QString excessoDeAtributos(const Texto& t, qsizetype n, int Maximo) {
  const auto c = [&](qsizetype i) -> char16_t { return i < n ? unidade(t[i]) : char16_t(0); };
  const auto comeca = [&](qsizetype i, const char* s) {
    for (qsizetype k = 0; s[k]; ++k)
      if (c(i + k) != char16_t(static_cast<unsigned char>(s[k]))) return false;
    return true;
  };
  const auto ate = [&](qsizetype i, const char* fim) {
    for (; i < n; ++i)
      if (comeca(i, fim)) return i + qsizetype(std::char_traits<char>::length(fim));
    return n;
  };
  int linha = 1;
  const auto contaLinhas = [&](qsizetype de, qsizetype a) {
    for (qsizetype k = de; k < a && k < n; ++k)
      if (c(k) == u'\n') ++linha;
  };
  qsizetype i = 0;
  while (i < n) {
    if (c(i) != u'<') {
      if (c(i) == u'\n') ++linha;
      ++i;
      continue;
    }
    qsizetype fim;
    if (comeca(i, "<!--")) fim = ate(i + 4, "-->");
    else if (comeca(i, "<![CDATA[")) fim = ate(i + 9, "]]>");
    else if (comeca(i, "<?")) fim = ate(i + 2, "?>");
    else if (c(i + 1) == u'!') {
      // A declaration, with the brackets of an internal subset. The texts it
      // quotes may be entities' replacement texts, markup the parser reads
      // where the entity is used: one long enough to hold more attributes than
      // allowed (each takes five characters at least, " a=''") is refused.
      // The attributes its ATTLISTs declare are added by the parser to the
      // elements they name, each checked against the ones before: each one
      // ends in its default, a quoted value, #REQUIRED or #IMPLIED, and more of
      // them than allowed are refused. A parameter entity referred to between
      // the declarations is read as declarations, which its text may write as
      // character references no pass over the markup sees: it is refused.
      int colchetes = 0;
      int declarados = 0;
      bool emAtributos = false;
      const int linhaDaDeclaracao = linha;
      fim = i + 2;
      while (fim < n) {
        const char16_t x = c(fim);
        if (colchetes > 0 && (comeca(fim, "<!--") || comeca(fim, "<?"))) {
          const qsizetype a = comeca(fim, "<?") ? ate(fim + 2, "?>") : ate(fim + 4, "-->");
          contaLinhas(fim, a);
          fim = a;
          continue;
        }
        if (colchetes > 0 && comeca(fim, "<!ATTLIST")) {
          emAtributos = true;
          fim += 9;
          continue;
        }
        if (emAtributos && (comeca(fim, "#REQUIRED") || comeca(fim, "#IMPLIED"))) ++declarados;
        if (colchetes > 0 && x == u'%') {
          const char16_t y = c(fim + 1);
          const bool nome = (y >= u'a' && y <= u'z') || (y >= u'A' && y <= u'Z') || y == u'_' || y == u':' || y >= 0x80;
          if (nome) {
            QString referida;
            for (qsizetype k = fim; k < n && k < fim + 80 && c(k) != u';' && c(k) != u'>'; ++k) referida += QChar(c(k));
            return QStringLiteral("a declaração de tipo da linha %1 refere a entidade de parâmetro %2;, que um "
                                  "documento fiscal não usa: o documento foi recusado sem ser lido")
                .arg(linhaDaDeclaracao)
                .arg(referida);
          }
        }
        if (x == u'"' || x == u'\'') {
          qsizetype k = fim + 1;
          while (k < n && c(k) != x) ++k;
          if (k - fim - 1 > 5 * qsizetype(Maximo))
            return QStringLiteral("a declaração da linha %1 traz um texto de %2 caracteres, onde caberiam mais "
                                  "atributos do que um documento fiscal traz (até %3): o documento foi recusado sem "
                                  "ser lido")
                .arg(linhaDaDeclaracao)
                .arg(k - fim - 1)
                .arg(Maximo);
          if (emAtributos) ++declarados;
          contaLinhas(fim, k);
          fim = std::min(k + 1, n);
          continue;
        }
        if (x == u'\n') ++linha;
        else if (x == u'[') ++colchetes;
        else if (x == u']') --colchetes;
        else if (x == u'>' && emAtributos) emAtributos = false;
        else if (x == u'>' && colchetes <= 0) break;
        ++fim;
      }
      if (declarados > Maximo)
        return QStringLiteral("a declaração de tipo da linha %1 declara %2 atributos, mais do que um documento "
                              "fiscal traz (até %3): o documento foi recusado sem ser lido")
            .arg(linhaDaDeclaracao)
            .arg(declarados)
            .arg(Maximo);
      i = std::min(fim + 1, n);
      continue;
    } else if (c(i + 1) == u'/') {
      fim = ate(i + 2, ">");
    } else {
      // A start tag.
      qsizetype j = i + 1;
      while (j < n && c(j) != u'>' && c(j) != u'/' && c(j) != u' ' && c(j) != u'\t' && c(j) != u'\r' &&
             c(j) != u'\n')
        ++j;
      const qsizetype nomeAte = j;
      int atributos = 0;
      char16_t aspas = 0;
      for (; j < n; ++j) {
        const char16_t x = c(j);
        if (aspas) {
          if (x == aspas) aspas = 0;
        } else if (x == u'"' || x == u'\'') {
          aspas = x;
        } else if (x == u'=') {
          ++atributos;
        } else if (x == u'>') {
          break;
        }
      }
      if (atributos > Maximo) {
        QString nome;
        for (qsizetype k = i + 1; k < nomeAte && k < i + 80; ++k) nome += QChar(c(k));
        return recusaDeAtributos(nome, linha, atributos, Maximo, false);
      }
      fim = std::min(j + 1, n);
    }
    contaLinhas(i, fim);
    i = fim;
  }
  return QString();
}

// One pass over an HTML page: comments and declarations stepped over, the text
// of a script or a style skipped to its end tag, and in a start tag every
// attribute name counted, with or without a value.
QString excessoDeAtributosHtml(const QByteArray& t, int Maximo) {
  const qsizetype n = t.size();
  const auto c = [&](qsizetype i) -> char { return i < n ? t[i] : '\0'; };
  const auto espaco = [](char x) { return x == ' ' || x == '\t' || x == '\r' || x == '\n' || x == '\f'; };
  const auto letra = [](char x) { return (x >= 'a' && x <= 'z') || (x >= 'A' && x <= 'Z'); };
  const auto ate = [&](qsizetype i, QByteArrayView fim, bool semCaixa) {
    for (; i + fim.size() <= n; ++i)
      if (semCaixa ? QByteArrayView(t).sliced(i, fim.size()).compare(fim, Qt::CaseInsensitive) == 0
                   : QByteArrayView(t).sliced(i, fim.size()) == fim)
        return i + fim.size();
    return n;
  };
  int linha = 1;
  const auto contaLinhas = [&](qsizetype de, qsizetype a) {
    for (qsizetype k = de; k < a && k < n; ++k)
      if (t[k] == '\n') ++linha;
  };
  qsizetype i = 0;
  while (i < n) {
    if (c(i) != '<' || !(letra(c(i + 1)) || c(i + 1) == '!' || c(i + 1) == '/' || c(i + 1) == '?')) {
      if (c(i) == '\n') ++linha;
      ++i;
      continue;
    }
    qsizetype fim;
    if (QByteArrayView(t).sliced(i).startsWith("<!--")) {
      fim = ate(i + 4, "-->", false);
    } else if (!letra(c(i + 1))) {
      fim = ate(i + 2, ">", false);
    } else {
      qsizetype j = i + 1;
      while (j < n && !espaco(c(j)) && c(j) != '>' && c(j) != '/') ++j;
      const QByteArray nome = t.mid(i + 1, std::min<qsizetype>(j - i - 1, 80));
      int atributos = 0;
      while (j < n && c(j) != '>') {
        if (espaco(c(j)) || c(j) == '/') {
          ++j;
          continue;
        }
        // A name, then perhaps "=" and a value.
        ++atributos;
        while (j < n && !espaco(c(j)) && c(j) != '>' && c(j) != '/' && c(j) != '=') ++j;
        while (j < n && espaco(c(j))) ++j;
        if (c(j) != '=') continue;
        ++j;
        while (j < n && espaco(c(j))) ++j;
        if (c(j) == '"' || c(j) == '\'') {
          const char aspas = c(j);
          ++j;
          while (j < n && c(j) != aspas) ++j;
          ++j;
        } else {
          while (j < n && !espaco(c(j)) && c(j) != '>') ++j;
        }
      }
      if (atributos > Maximo) return recusaDeAtributos(QString::fromLatin1(nome), linha, atributos, Maximo, true);
      fim = std::min(j + 1, n);
      const QByteArray minusculo = nome.toLower();
      if (minusculo == "script" || minusculo == "style")
        fim = ate(fim, QByteArray(QByteArray("</") + minusculo), true);
    }
    contaLinhas(i, fim);
    i = fim;
  }
  return QString();
}

}  // namespace

QString ExcessoDeAtributosXml(QStringView Xml, int Maximo) {
  return excessoDeAtributos(Xml, Xml.size(), Maximo);
}

QString ExcessoDeAtributosXml(const QByteArray& Xml, int Maximo) {
  const auto larga = QStringConverter::encodingForData(Xml, u'<');
  if (larga && *larga != QStringConverter::Utf8) {
    QStringDecoder d(*larga, QStringDecoder::Flag::Stateless);
    const QString texto = d.decode(Xml);
    return excessoDeAtributos(texto, texto.size(), Maximo);
  }
  return excessoDeAtributos(Xml, Xml.size(), Maximo);
}

QString ExcessoDeAtributosHtml(const QByteArray& Html, int Maximo) { return excessoDeAtributosHtml(Html, Maximo); }

}  // namespace kv
