/*
 * Converts between a QTextDocument and RTF text. DocumentoParaRtf walks blocks and fragments,
 * gathering the body and the font and colour tables together, and puts the header in front at the
 * end. CarregaTextoRico clears the document and either sets plain text or runs LeitorRtf, a
 * one-pass reader with a stack holding one state per open group. Characters collect in a pending
 * run that is flushed into the document before the format can change, so each run is inserted with
 * the format it was read under.
 */
#include "platform/gui/KvTextoRico.h"

#include <QRegularExpression>

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <cctype>
#include <cmath>

namespace kv {

namespace {

// Document units are pixels of a 96 dpi screen; RTF measures in twips.
constexpr double TwipsPorPixel = 1440.0 / 96.0;
// A document read from a column never grows past these (a hostile row cannot
// exhaust the memory or the stack of the screen that shows it).
constexpr int ProfundidadeMaximaRtf = 200;
// Counted in bytes of picture data; hexadecimal text may hold twice as many digits, two for each
// byte.
constexpr qsizetype FiguraMaximaRtf = 32 * 1024 * 1024;

// 1440 / 96 is 15 twips per pixel, so a 48 pixel indent is written as 720.
int twipsRtf(double px) { return int(std::lround(px * TwipsPorPixel)); }

QString escapaRtf(const QString& t) {
  QString r;
  r.reserve(t.size());
  for (QChar c : t) {
    const ushort u = c.unicode();
    // These three are RTF syntax and would open a group, close one or start a control word if
    // written bare.
    if (c == u'\\' || c == u'{' || c == u'}') {
      r += u'\\';
      r += c;
    } else if (c == u'\t') {
      // The trailing space ends the control word and is swallowed on reading, so text that follows
      // cannot join the word.
      r += QStringLiteral("\\tab ");
    } else if (c == QChar::LineSeparator || c == u'\n') {
      r += QStringLiteral("\\line ");
    } else if (c == QChar::Nbsp) {
      r += QStringLiteral("\\~");
    } else if (c == QChar::ObjectReplacementCharacter || u < 32) {
      // an object without a picture, or a control character: nothing to write
    } else if (u < 128) {
      r += c;
    } else if (u >= 0xA0 && u <= 0xFF) {
      // The accents of Portuguese as bytes of the code page: every reader knows them.
      r += QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0'));
    } else {
      r += QStringLiteral("\\u%1?").arg(int(short(u)));
    }
  }
  return r;
}

QImage figuraDoRecurso(const QTextDocument& d, const QString& nome) {
  const QVariant v = d.resource(QTextDocument::ImageResource, QUrl(nome));
  // A resource may be held as an image, a pixmap or the encoded bytes, depending on who added it.
  if (v.canConvert<QImage>() && v.typeId() == QMetaType::QImage) return v.value<QImage>();
  if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
  if (v.typeId() == QMetaType::QByteArray) return QImage::fromData(v.toByteArray());
  return QImage();
}

QString figuraRtf(const QTextDocument& d, const QTextImageFormat& f) {
  const QImage img = figuraDoRecurso(d, f.name());
  // A picture that cannot be found or encoded gives an empty string, so it is left out and the
  // text around it is kept.
  if (img.isNull()) return QString();
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  if (!img.save(&b, "PNG")) return QString();
  const double w = f.width() > 0 ? f.width() : img.width();
  const double h = f.height() > 0 ? f.height() : img.height();
  // picw and pich carry the real pixels, the goal sizes the displayed ones in twips. A picture 200
  // pixels wide shown at 100 gets picw200 and picwgoal1500.
  QString r = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                  .arg(img.width())
                  .arg(img.height())
                  .arg(twipsRtf(w))
                  .arg(twipsRtf(h));
  const QByteArray hex = png.toHex();
  // Lines of 128 digits; the reader passes over line breaks, so they do not enter the data.
  for (qsizetype i = 0; i < hex.size(); i += 128) r += QString::fromLatin1(hex.mid(i, 128)) + u'\n';
  return r + u'}';
}

QString familiaDoFormato(const QTextCharFormat& f, const QFont& base) {
  // The family list is asked first, then the single-family property, and last the document's own
  // font.
  const QStringList l = f.fontFamilies().toStringList();
  if (!l.isEmpty() && !l.first().isEmpty()) return l.first();
  const QString p = f.property(QTextFormat::FontFamily).toString();
  return p.isEmpty() ? base.family() : p;
}

}  // namespace

bool EhRtf(const QString& Texto) { return Texto.trimmed().startsWith(QLatin1String("{\\rtf")); }

QString DocumentoParaRtf(const QTextDocument& d) {
  if (d.isEmpty()) return QString();
  const QFont base = d.defaultFont();
  QStringList fontes;
  QList<QColor> cores;
  // Returns the number a family has in the font table, adding it on first use. The position in the
  // list is the number written after \f, so entries must not be reordered afterwards.
  auto fonte = [&](const QString& f) {
    qsizetype i = fontes.indexOf(f);
    if (i < 0) {
      fontes << f;
      i = fontes.size() - 1;
    }
    return int(i);
  };
  auto cor = [&](const QColor& c) {
    qsizetype i = cores.indexOf(c);
    if (i < 0) {
      cores << c;
      i = cores.size() - 1;
    }
    return int(i) + 1;  // 0 is the automatic colour
  };
  // Registered before any fragment so that the document's font is number 0, the one \deff0 names.
  fonte(base.family());
  QString corpo;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    // Paragraph properties persist in RTF until \pard, so each block resets them and writes its
    // own in full.
    corpo += QStringLiteral("\\pard");
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    // The mask can leave AlignAbsolute set beside the direction, so bits are tested instead of
    // comparing the whole value.
    if (a & Qt::AlignJustify) corpo += QStringLiteral("\\qj");
    else if (a & Qt::AlignHCenter) corpo += QStringLiteral("\\qc");
    else if (a & Qt::AlignRight) corpo += QStringLiteral("\\qr");
    else corpo += QStringLiteral("\\ql");
    if (bf.leftMargin() != 0) corpo += QStringLiteral("\\li%1").arg(twipsRtf(bf.leftMargin()));
    if (bf.rightMargin() != 0) corpo += QStringLiteral("\\ri%1").arg(twipsRtf(bf.rightMargin()));
    if (bf.textIndent() != 0) corpo += QStringLiteral("\\fi%1").arg(twipsRtf(bf.textIndent()));
    for (const QTextOption::Tab& t : bf.tabPositions()) {
      // The kind of a tab stop must come before the \tx it applies to; a left tab has no kind
      // word.
      if (t.type == QTextOption::RightTab) corpo += QStringLiteral("\\tqr");
      else if (t.type == QTextOption::CenterTab) corpo += QStringLiteral("\\tqc");
      corpo += QStringLiteral("\\tx%1").arg(twipsRtf(t.position));
    }
    corpo += u' ';
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (!fr.isValid()) continue;
      const QTextCharFormat cf = fr.charFormat();
      if (cf.isImageFormat()) {
        const QString pict = figuraRtf(d, cf.toImageFormat());
        // Equal neighbouring pictures share one fragment with one placeholder character each, so
        // the picture is written once per character.
        for (int i = 0; i < fr.text().size(); ++i) corpo += pict;
        continue;
      }
      // Each fragment is a group of its own, so its formatting ends at the closing brace. \fs
      // counts half points: 10.5 points is written as 21, and a fragment without a size takes the
      // document's.
      QString g = QStringLiteral("{\\f%1\\fs%2").arg(fonte(familiaDoFormato(cf, base)))
                      .arg(int(std::lround(2 * (cf.fontPointSize() > 0 ? cf.fontPointSize() : base.pointSizeF()))));
      // A fragment with no weight of its own follows the document's font; an explicit normal
      // weight wins over a bold base.
      if (cf.fontWeight() >= QFont::DemiBold || (!cf.hasProperty(QTextFormat::FontWeight) && base.bold()))
        g += QStringLiteral("\\b");
      if (cf.fontItalic()) g += QStringLiteral("\\i");
      if (cf.fontUnderline()) g += QStringLiteral("\\ul");
      if (cf.foreground().style() != Qt::NoBrush) g += QStringLiteral("\\cf%1").arg(cor(cf.foreground().color()));
      const QString trecho = g + u' ' + escapaRtf(fr.text()) + u'}';
      // A link is a field: its address in the instruction, its text as the result.
      if (cf.isAnchor() && !cf.anchorHref().isEmpty())
        corpo += QStringLiteral("{\\field{\\*\\fldinst HYPERLINK \"") +
                 escapaRtf(QString(cf.anchorHref()).remove(u'"')) + QStringLiteral("\"}{\\fldrslt ") + trecho +
                 QStringLiteral("}}");
      else
        corpo += trecho;
    }
    // The last block gets no \par, otherwise each save and load would add an empty paragraph at
    // the end.
    if (b.next().isValid()) corpo += QStringLiteral("\\par\n");
  }
  // The tables are written only now because the loop above filled them.
  QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
  for (int i = 0; i < fontes.size(); ++i) {
    QString nome = fontes[i];
    // A semicolon ends an entry of the font table, so it cannot be part of a name.
    nome.remove(u';');
    r += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(escapaRtf(nome));
  }
  // The empty first entry is colour 0, the automatic one, which is why cor returns the list
  // position plus one.
  r += QStringLiteral("}\n{\\colortbl ;");
  for (const QColor& c : cores) r += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
  r += QStringLiteral("}\n\\viewkind4 ") + corpo + QStringLiteral("\n}");
  return r;
}

namespace {

// Bytes of the Windows code page 1252 between 0x80 and 0x9F.
QChar caractere1252(uchar b) {
  // The five codes with no character in the page give the replacement character U+FFFD. Example:
  // 0x80 is at position 0 and gives U+20AC.
  static const ushort altos[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  // Outside 0x80 to 0x9F the byte equals its Unicode value, so 0xE9 is U+00E9.
  return b >= 0x80 && b < 0xA0 ? QChar(altos[b - 0x80]) : QChar(b);
}

// Where the content of the current group goes: the document, one of the tables, a picture's data,
// a field's instruction, or nowhere.
enum class DestinoRtf { Texto, Fontes, Cores, Figura, Instrucao, Ignora };

// Copied when a group opens and dropped when it closes, so a format set inside a group ends with
// it. A font of -1 or a size of 0 means none was given.
struct EstadoRtf {
  DestinoRtf destino = DestinoRtf::Texto;
  int fonte = -1;
  double tamanho = 0;
  bool negrito = false, italico = false, sublinhado = false;
  int cor = -1;  // none: the automatic colour
  int uc = 1;
  QString link;  // the address of the field's link the text is the result of
};

// Reads the text once from left to right. Text waits in pendente_ until something may change the
// format, and paragraph properties are kept outside the group stack because they last until \pard.
class LeitorRtf {
public:
  // Keeps a reference to the text, so the caller's string must outlive the reader.
  LeitorRtf(QTextDocument& d, const QString& t) : doc_(d), t_(t), cursor_(&d) {}

  void le() {
    cursor_.beginEditBlock();
    // A base state under the document's own group, so that text or control words read before any
    // brace have a state to use.
    pilha_.append(EstadoRtf());
    qsizetype i = 0;
    const qsizetype n = t_.size();
    while (i < n) {
      const QChar c = t_.at(i);
      if (c == u'{') {
        descarrega();
        EstadoRtf e = pilha_.last();
        // Past the limit a group is still pushed, so that closing braces keep pairing with their
        // opening ones, but it starts out ignored.
        if (pilha_.size() >= ProfundidadeMaximaRtf) e.destino = DestinoRtf::Ignora;
        pilha_.append(e);
        // Stays true until the first control word, symbol or character; palavra recognises the
        // groups to treat specially by it.
        inicioDeGrupo_ = true;
        ++i;
        continue;
      }
      if (c == u'}') {
        descarrega();
        fechaGrupo();
        if (pilha_.isEmpty()) break;  // the document's end; what follows is not read
        ++i;
        continue;
      }
      if (c == u'\\') {
        // The flag is cleared after the call, because palavra needs to know whether the word came
        // first in its group.
        i = controle(i + 1);
        inicioDeGrupo_ = false;
        continue;
      }
      inicioDeGrupo_ = false;
      // Bare line breaks only lay out the RTF source; a paragraph comes from \par.
      if (c != u'\r' && c != u'\n') texto(c);
      ++i;
    }
    // If the loop stopped on an empty stack the pending text was already flushed, so formato does
    // not look for a state that is gone.
    descarrega();
    cursor_.endEditBlock();
  }

private:
  // Needs a non-empty stack: le pushes a state first and stops as soon as a closing brace removes
  // the last one.
  EstadoRtf& e() { return pilha_.last(); }

  // A control word or symbol from position i (after the backslash); the position after it.
  qsizetype controle(qsizetype i) {
    const qsizetype n = t_.size();
    if (i >= n) return i;
    const QChar c = t_.at(i);
    if (!c.isLetter() || c.unicode() > 127) {
      if (c == u'\'') {
        bool ok = false;
        // Two hexadecimal digits give one byte: \'e9 is 0xE9. Invalid digits add nothing, but
        // their two positions are still passed over.
        const uint v = t_.mid(i + 1, 2).toUInt(&ok, 16);
        if (ok) byte(uchar(v));
        return i + 3;
      }
      if (c == u'*') {
        descarrega();
        // The mark announces an optional group, ignored by default; palavra takes it back when
        // \fldinst follows.
        e().destino = DestinoRtf::Ignora;
      } else if (c == u'~') {
        texto(QChar::Nbsp);
      } else if (c == u'_') {
        texto(u'-');
      } else if (c == u'\\' || c == u'{' || c == u'}') {
        texto(c);
      } else if (c == u'\n' || c == u'\r') {
        // A backslash right before a line break means the same as \par.
        palavra(QStringLiteral("par"), false, 0);
      }
      return i + 1;
    }
    qsizetype j = i;
    while (j < n && j - i < 32 && t_.at(j).unicode() < 128 && t_.at(j).isLetter()) ++j;
    const QString nome = t_.mid(i, j - i);
    bool temNumero = false;
    int numero = 0;
    qsizetype k = j;
    if (k < n && (t_.at(k) == u'-' || t_.at(k).isDigit())) {
      ++k;
      while (k < n && k - j < 11 && t_.at(k).isDigit()) ++k;
      // A lone minus sign or a number too large for an int leaves temNumero false and the value 0.
      numero = t_.mid(j, k - j).toInt(&temNumero);
    }
    // One space belongs to the control word as its end; a second one is text.
    if (k < n && t_.at(k) == u' ') ++k;
    if (nome == u"bin" && temNumero) {
      // Binary picture data follows the word.
      const qsizetype fim = qMin(n, k + qMax(0, numero));
      if (e().destino == DestinoRtf::Figura && binario_.size() + (fim - k) <= FiguraMaximaRtf)
        for (qsizetype p = k; p < fim; ++p) binario_.append(char(t_.at(p).unicode() & 0xFF));
      // The bytes may contain braces or backslashes, so the whole block is stepped over even when
      // it is not kept. The end is held within the text.
      return fim;
    }
    palavra(nome, temNumero, numero);
    return k;
  }

  void palavra(const QString& w, bool temNumero, int v) {
    // The reference stays valid through the method, since nothing called from here pushes or pops
    // a state.
    EstadoRtf& s = e();
    const bool primeira = inicioDeGrupo_;
    // A field's instruction (after "\\*") is read for the address of a link.
    if (w == u"fldinst" && pilha_.size() >= 2 && pilha_[pilha_.size() - 2].destino == DestinoRtf::Texto) {
      // Taken only when the enclosing group is body text, so a field inside an ignored group adds
      // no link.
      s.destino = DestinoRtf::Instrucao;
      instrucao_.clear();
      return;
    }
    if (primeira) {
      static const QStringList ignorados = {
          QStringLiteral("stylesheet"), QStringLiteral("info"),      QStringLiteral("header"),
          QStringLiteral("footer"),     QStringLiteral("headerl"),   QStringLiteral("headerr"),
          QStringLiteral("headerf"),    QStringLiteral("footerl"),   QStringLiteral("footerr"),
          QStringLiteral("footerf"),    QStringLiteral("footnote"),  QStringLiteral("annotation"),
          QStringLiteral("object"),     QStringLiteral("nonshppict"), QStringLiteral("listtable"),
          QStringLiteral("listoverridetable"), QStringLiteral("revtbl"), QStringLiteral("fldinst")};
      if (w == u"fonttbl") {
        s.destino = DestinoRtf::Fontes;
        return;
      }
      if (w == u"colortbl") {
        s.destino = DestinoRtf::Cores;
        corAtual_ = {};
        return;
      }
      // A picture inside an ignored group stays ignored along with it.
      if (w == u"pict" && s.destino == DestinoRtf::Texto) {
        s.destino = DestinoRtf::Figura;
        hex_.clear();
        binario_.clear();
        tipoFigura_.clear();
        larguraFigura_ = alturaFigura_ = 0;
        return;
      }
      if (ignorados.contains(w)) {
        s.destino = DestinoRtf::Ignora;
        return;
      }
    }
    switch (s.destino) {
      case DestinoRtf::Ignora:
        return;
      case DestinoRtf::Fontes:
        if (w == u"f") {
          fonteDefinida_ = v;
          nomeFonte_.clear();
        }
        return;
      case DestinoRtf::Cores:
        if (w == u"red") corAtual_.r = v;
        else if (w == u"green") corAtual_.g = v;
        else if (w == u"blue") corAtual_.b = v;
        // An entry with no word before its semicolon stays undefined and becomes the automatic
        // colour.
        corAtual_.definida = true;
        return;
      case DestinoRtf::Figura:
        if (w == u"pngblip") tipoFigura_ = QStringLiteral("PNG");
        else if (w == u"jpegblip") tipoFigura_ = QStringLiteral("JPG");
        else if (w == u"picwgoal") larguraFigura_ = v;
        else if (w == u"pichgoal") alturaFigura_ = v;
        return;
      case DestinoRtf::Texto:
        break;
    }
    // A \u's substitute characters are skipped; a control word counts as one.
    if (pular_ > 0 && w != u"u") {
      --pular_;
      return;
    }
    // The pending text belongs to the format in force before this word, so it must be inserted
    // first.
    descarrega();
    if (w == u"par" || w == u"sect") {
      // Also gives the format to a paragraph with no text, which no flush has formatted. The new
      // block starts with the same properties, as RTF keeps them until \pard.
      cursor_.setBlockFormat(paragrafo_);
      cursor_.insertBlock(paragrafo_);
    } else if (w == u"pard") {
      paragrafo_ = QTextBlockFormat();
    } else if (w == u"ql") {
      paragrafo_.setAlignment(Qt::AlignLeft);
    } else if (w == u"qc") {
      paragrafo_.setAlignment(Qt::AlignHCenter);
    } else if (w == u"qr") {
      paragrafo_.setAlignment(Qt::AlignRight);
    } else if (w == u"qj") {
      paragrafo_.setAlignment(Qt::AlignJustify);
    } else if (w == u"li") {
      // Twips back to pixels: 720 / 15 is 48.
      paragrafo_.setLeftMargin(v / TwipsPorPixel);
    } else if (w == u"ri") {
      paragrafo_.setRightMargin(v / TwipsPorPixel);
    } else if (w == u"fi") {
      paragrafo_.setTextIndent(v / TwipsPorPixel);
    } else if (w == u"tqr" || w == u"tqc") {
      tipoTab_ = w == u"tqr" ? QTextOption::RightTab : QTextOption::CenterTab;
    } else if (w == u"tx") {
      QList<QTextOption::Tab> l = paragrafo_.tabPositions();
      l << QTextOption::Tab(v / TwipsPorPixel, tipoTab_);
      paragrafo_.setTabPositions(l);
      // \tqr and \tqc apply to the next \tx only, so the kind goes back to left.
      tipoTab_ = QTextOption::LeftTab;
    } else if (w == u"line") {
      texto(QChar::LineSeparator);
    } else if (w == u"tab") {
      texto(u'\t');
    } else if (w == u"emdash") {
      texto(QChar(0x2014));
    } else if (w == u"endash") {
      texto(QChar(0x2013));
    } else if (w == u"bullet") {
      texto(QChar(0x2022));
    } else if (w == u"lquote") {
      texto(QChar(0x2018));
    } else if (w == u"rquote") {
      texto(QChar(0x2019));
    } else if (w == u"ldblquote") {
      texto(QChar(0x201C));
    } else if (w == u"rdblquote") {
      texto(QChar(0x201D));
    } else if (w == u"b") {
      // \b alone turns bold on and \b0 turns it off; italic and underline work the same way.
      s.negrito = !temNumero || v != 0;
    } else if (w == u"i") {
      s.italico = !temNumero || v != 0;
    } else if (w == u"ul") {
      s.sublinhado = !temNumero || v != 0;
    } else if (w == u"ulnone") {
      s.sublinhado = false;
    } else if (w == u"plain") {
      s.negrito = s.italico = s.sublinhado = false;
      s.tamanho = 0;
      s.cor = -1;
      s.fonte = -1;
    } else if (w == u"f") {
      s.fonte = v;
    } else if (w == u"fs") {
      // Half points: \fs21 is 10.5 points. Zero, negative or very large values leave the current
      // size.
      if (v > 0 && v <= 3276) s.tamanho = v / 2.0;
    } else if (w == u"cf") {
      s.cor = v;
    } else if (w == u"uc") {
      s.uc = qBound(0, v, 8);
    } else if (w == u"u" && temNumero) {
      texto(QChar(ushort(v < 0 ? v + 65536 : v)));
      pular_ = s.uc;
    }
  }

  void byte(uchar b) {
    switch (e().destino) {
      case DestinoRtf::Texto:
        if (pular_ > 0) {
          --pular_;
          return;
        }
        pendente_ += caractere1252(b);
        return;
      case DestinoRtf::Fontes:
        nomeFonte_ += caractere1252(b);
        return;
      default:
        return;
    }
  }

  void texto(QChar c) {
    switch (e().destino) {
      case DestinoRtf::Texto:
        if (pular_ > 0) {
          --pular_;
          return;
        }
        pendente_ += c;
        return;
      case DestinoRtf::Fontes:
        if (c == u';') {
          // The semicolon closes an entry: the name gathered so far is stored under the number the
          // last \f gave.
          if (fonteDefinida_ >= 0) fontes_.insert(fonteDefinida_, nomeFonte_.trimmed());
          nomeFonte_.clear();
        } else {
          nomeFonte_ += c;
        }
        return;
      case DestinoRtf::Cores:
        if (c == u';') {
          // Components are limited to 0 to 255. An undefined entry is added as an invalid colour
          // so that later ones keep their numbers.
          cores_ << (corAtual_.definida ? QColor(qBound(0, corAtual_.r, 255), qBound(0, corAtual_.g, 255),
                                                 qBound(0, corAtual_.b, 255))
                                          : QColor());
          corAtual_ = {};
        }
        return;
      case DestinoRtf::Figura:
        // Anything but an ASCII hexadecimal digit is dropped, and digits past the limit are not
        // kept.
        if (isxdigit(c.unicode() < 128 ? int(c.unicode()) : 0) && hex_.size() < 2 * FiguraMaximaRtf)
          hex_.append(char(c.unicode()));
        return;
      case DestinoRtf::Instrucao:
        if (instrucao_.size() < 2048) instrucao_ += c;
        return;
      case DestinoRtf::Ignora:
        return;
    }
  }

  QTextCharFormat formato() const {
    const EstadoRtf& s = pilha_.last();
    QTextCharFormat f;
    // A number missing from the table sets no family, so the document's font applies.
    if (fontes_.contains(s.fonte)) f.setFontFamilies({fontes_.value(s.fonte)});
    if (s.tamanho > 0) f.setFontPointSize(s.tamanho);
    f.setFontWeight(s.negrito ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italico);
    f.setFontUnderline(s.sublinhado);
    // An index outside the table, or one for the automatic colour, sets no foreground.
    if (s.cor >= 0 && s.cor < cores_.size() && cores_[s.cor].isValid()) f.setForeground(cores_[s.cor]);
    if (!s.link.isEmpty()) {
      f.setAnchor(true);
      f.setAnchorHref(s.link);
    }
    return f;
  }

  void descarrega() {
    if (pendente_.isEmpty()) return;
    // The paragraph format is applied when its text arrives, so alignment and indents read before
    // the text take effect.
    cursor_.setBlockFormat(paragrafo_);
    cursor_.insertText(pendente_, formato());
    pendente_.clear();
  }

  void fechaGrupo() {
    const EstadoRtf saiu = pilha_.takeLast();
    // The field's result (the group that follows) is the text of the link.
    if (saiu.destino == DestinoRtf::Instrucao && !pilha_.isEmpty()) {
      static const QRegularExpression hyperlink(QStringLiteral("^\\s*HYPERLINK\\s+\"([^\"]*)\""));
      const QRegularExpressionMatch m = hyperlink.match(instrucao_);
      // Stored in the enclosing field group's state: the result group opened next copies it, and
      // it disappears when the field closes.
      if (m.hasMatch()) pilha_.last().link = m.captured(1).trimmed();
      instrucao_.clear();
    }
    // Groups nested in a picture inherit its destination, so the picture is inserted only when the
    // outermost one closes.
    if (saiu.destino == DestinoRtf::Figura && (pilha_.isEmpty() || pilha_.last().destino != DestinoRtf::Figura))
      insereFigura();
  }

  void insereFigura() {
    // Data from \bin takes precedence over hexadecimal digits.
    const QByteArray dados = binario_.isEmpty() ? QByteArray::fromHex(hex_) : binario_;
    hex_.clear();
    binario_.clear();
    if (tipoFigura_.isEmpty()) return;  // metafiles and other kinds are not drawn
    QImage img;
    if (!img.loadFromData(dados, tipoFigura_.toLatin1().constData()) || img.isNull()) return;
    const QString nome = QStringLiteral("kvfigura%1.png").arg(++figuras_);
    // The image becomes a resource of the document under a numbered name, where figuraDoRecurso
    // finds it on saving.
    doc_.addResource(QTextDocument::ImageResource, QUrl(nome), img);
    QTextImageFormat f;
    f.setName(nome);
    // A goal width of 1500 twips gives 100 pixels; without a goal the picture keeps its natural
    // size.
    if (larguraFigura_ > 0) f.setWidth(larguraFigura_ / TwipsPorPixel);
    if (alturaFigura_ > 0) f.setHeight(alturaFigura_ / TwipsPorPixel);
    cursor_.setBlockFormat(paragrafo_);
    cursor_.insertImage(f);
  }

  QTextDocument& doc_;
  const QString& t_;
  QTextCursor cursor_;
  QList<EstadoRtf> pilha_;
  bool inicioDeGrupo_ = false;
  QString pendente_;
  QString instrucao_;
  int pular_ = 0;
  QTextBlockFormat paragrafo_;
  QTextOption::TabType tipoTab_ = QTextOption::LeftTab;
  QHash<int, QString> fontes_;
  int fonteDefinida_ = -1;
  QString nomeFonte_;
  struct {
    int r = 0, g = 0, b = 0;
    bool definida = false;
  } corAtual_;
  QList<QColor> cores_;
  QByteArray hex_, binario_;
  QString tipoFigura_;
  int larguraFigura_ = 0, alturaFigura_ = 0;
  int figuras_ = 0;
};

}  // namespace

void CarregaTextoRico(QTextDocument& Documento, const QString& Texto) {
  Documento.clear();
  if (!EhRtf(Texto)) {
    Documento.setPlainText(Texto);
    return;
  }
  LeitorRtf(Documento, Texto).le();
}

}  // namespace kv
