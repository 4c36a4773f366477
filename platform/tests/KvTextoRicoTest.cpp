// Formatted documents kept as RTF: what the editor formats comes back after a
// write and a read, plain text of earlier versions reads as it is, and a hostile
// text is read without running, fetching or hanging.
#include <gtest/gtest.h>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include "platform/gui/KvTextoRico.h"

namespace {

using namespace Qt::StringLiterals;

// QTextCursor::charFormat gives the format of the character before the cursor, hence the + 1:
// posicao 0 puts the cursor at 1 and reads the first character. The const_cast is there because a
// cursor takes a non-const document; nothing is edited through it.
QTextCharFormat formatoEm(const QTextDocument& d, int posicao) {
  QTextCursor c(const_cast<QTextDocument*>(&d));
  c.setPosition(posicao + 1);
  return c.charFormat();
}

TEST(TextoRico, FormatacaoVoltaInteiraDoRtf) {
  QTextDocument d;
  QTextCursor c(&d);
  QTextCharFormat negrito;
  negrito.setFontWeight(QFont::Bold);
  negrito.setFontPointSize(14);
  negrito.setFontFamilies({u"Courier New"_s});
  c.insertText(u"Missão: "_s, negrito);
  QTextCharFormat cor;
  cor.setFontItalic(true);
  cor.setFontUnderline(true);
  cor.setForeground(QColor(255, 0, 0));
  // Braces and the backslash are RTF's own syntax, so they come back as text only if the writer
  // escapes them.
  c.insertText(u"ação {chave} \\ barra\tfim"_s, cor);
  QTextBlockFormat centro;
  centro.setAlignment(Qt::AlignHCenter);
  centro.setLeftMargin(30);
  c.insertBlock(centro);
  // The empty format is passed so that this run does not carry on the red underlined italic of the
  // run before.
  c.insertText(u"Segunda linha"_s, QTextCharFormat());
  QImage figura(20, 10, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  // insertImage stores only a name in the text; the pixels must be registered in the document
  // under that same name for the writer to find them.
  d.addResource(QTextDocument::ImageResource, QUrl(u"logo.png"_s), figura);
  QTextImageFormat img;
  img.setName(u"logo.png"_s);
  c.insertImage(img);

  const QString rtf = kv::DocumentoParaRtf(d);
  ASSERT_TRUE(kv::EhRtf(rtf));
  EXPECT_FALSE(rtf.contains(u"ação"_s)) << "accents are written as escapes";

  QTextDocument lido;
  kv::CarregaTextoRico(lido, rtf);
  EXPECT_EQ(lido.blockCount(), 2);
  EXPECT_EQ(lido.firstBlock().text(), u"Missão: ação {chave} \\ barra\tfim"_s);
  const QTextCharFormat a = formatoEm(lido, 0);
  EXPECT_EQ(a.fontWeight(), QFont::Bold);
  EXPECT_EQ(a.fontPointSize(), 14);
  EXPECT_EQ(a.fontFamilies().toStringList().value(0), u"Courier New"_s);
  EXPECT_FALSE(a.fontItalic());
  // "Missão: " fills positions 0 to 7, so 9 is the second character of "ação", well inside the
  // second run.
  const QTextCharFormat b = formatoEm(lido, 9);
  EXPECT_TRUE(b.fontItalic());
  EXPECT_TRUE(b.fontUnderline());
  EXPECT_NE(b.fontWeight(), QFont::Bold);
  EXPECT_EQ(b.foreground().color(), QColor(255, 0, 0));
  const QTextBlock segundo = lido.firstBlock().next();
  // "Segunda linha" has 13 characters; the picture follows as one object replacement character,
  // which is why only the left part is compared.
  EXPECT_EQ(segundo.text().left(13), u"Segunda linha"_s);
  EXPECT_TRUE(segundo.blockFormat().alignment() & Qt::AlignHCenter);
  EXPECT_EQ(segundo.blockFormat().leftMargin(), 30);
  // The picture is inside the document: it comes back with its pixels.
  ASSERT_EQ(segundo.text().right(1), QString(QChar::ObjectReplacementCharacter));
  QTextImageFormat f;
  // The reader may name the picture as it likes, so the name is taken from the fragment that holds
  // it instead of expecting logo.png.
  for (auto it = segundo.begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().isImageFormat()) f = it.fragment().charFormat().toImageFormat();
  const QImage volta = lido.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
  ASSERT_EQ(volta.size(), QSize(20, 10));
  EXPECT_EQ(volta.pixelColor(5, 5), QColor(Qt::blue));
  // Written again, the document is the same.
  EXPECT_EQ(kv::DocumentoParaRtf(lido), rtf);
}

TEST(TextoRico, TextosQueNaoSaoRtfOuRtfDeFora) {
  const struct {
    const char* nome;
    QString texto;
    QString esperado;
  } casos[] = {
      {"texto simples de versões anteriores", u"Atender bem\na cada cliente {sempre}"_s,
       u"Atender bem\na cada cliente {sempre}"_s},
      {"vazio", QString(), QString()},
      {"página de código 1252 e unicode", uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 A\'e7\'e3o \'93x\'94 \u8364?5})"_s,
       u"Ação “x” €5"_s},
      {"destinos ignorados", uR"({\rtf1{\*\generator Outro;}{\info{\title Segredo}}{\stylesheet{\s0 Normal;}}Corpo})"_s,
       u"Corpo"_s},
      {"campo com link: só o texto", uR"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt Site}}})"_s,
       u"Site"_s},
      {"figura de tipo desconhecido e hex ruim",
       uR"({\rtf1 a{\pict\wmetafile8 0102zz}b{\pict\pngblip 00ff}c})"_s, u"abc"_s},
      {"binário além do fim", uR"({\rtf1 x{\pict\pngblip\bin999999 ab)"_s, u"x"_s},
      {"grupos sem fim", uR"({\rtf1 início{\b negrito)"_s, u"inícionegrito"_s},
  };
  // Each row gets a new document, so nothing of the row before can show in the text. Only plain
  // text is compared: a skipped group shows as missing text, and a broken one must still give up
  // what came before the break.
  for (const auto& c : casos) {
    QTextDocument d;
    kv::CarregaTextoRico(d, c.texto);
    EXPECT_EQ(d.toPlainText(), c.esperado) << c.nome;
  }
  // Nesting far deeper than a document has: read without exhausting the stack.
  QTextDocument fundo;
  // After the 100000 inner groups close, "fim" stands in the outermost group again. Finding it at
  // the end shows that the reader went through the whole nesting and did not stop inside it.
  kv::CarregaTextoRico(fundo, u"{\\rtf1 "_s + QString(100000, u'{') + u"x"_s + QString(100000, u'}') + u"fim}"_s);
  EXPECT_TRUE(fundo.toPlainText().endsWith(u"fim"_s));
  // An empty document is stored empty.
  QTextDocument vazio;
  EXPECT_TRUE(kv::DocumentoParaRtf(vazio).isEmpty());
}

}  // namespace
