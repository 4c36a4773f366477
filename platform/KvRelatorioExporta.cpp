/*
 * Converts prepared pages to plain text, to HTML or to an Excel XML workbook, each built whole in
 * memory. Text and workbook share linhasDaPagina, which rebuilds reading lines from item positions
 * and drops whatever is not text. HTML instead walks the display list item by item and keeps
 * positions, colours and pictures. Writing the result to disk is a separate step through
 * GravaArquivo.
 */
#include "platform/KvRelatorioExporta.h"
#include "platform/KvGravaArquivo.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace kv::rel {

namespace {

// One trimmed text with its left edge, which orders the line and, in the plain text output, picks
// the column.
struct Celula {
  double x;
  QString texto;
};

// The texts of a page grouped into lines by their top (texts less than half a
// line apart share the line), left to right.
std::vector<std::vector<Celula>> linhasDaPagina(const Pagina& pg) {
  // Points into pg.Itens, so the page must not change while the lines are built.
  std::vector<const Item*> textos;
  for (const Item& i : pg.Itens)
    if (i.Tipo == TipoItem::Texto && !i.Texto.trimmed().isEmpty()) textos.push_back(&i);
  std::stable_sort(textos.begin(), textos.end(),
                   [](const Item* a, const Item* b) { return a->Ret.top() < b->Ret.top(); });
  std::vector<std::vector<Celula>> linhas;
  double topo = -1e9;
  for (const Item* i : textos) {
    // The distance is measured from the first text of the line, not the previous one, so a line
    // cannot drift downwards. With height 16, tops 100 and 106 share a line, but 109 opens a new
    // one because 9 exceeds 8.
    if (linhas.empty() || i->Ret.top() - topo > i->Ret.height() / 2) {
      linhas.emplace_back();
      topo = i->Ret.top();
    }
    double x = i->Ret.left();
    linhas.back().push_back({x, i->Texto.trimmed()});
  }
  // Texts arrive here ordered by top, so slightly uneven tops would otherwise put them out of
  // reading order within the line. Equal left edges keep their earlier order.
  for (auto& l : linhas)
    std::stable_sort(l.begin(), l.end(), [](const Celula& a, const Celula& b) { return a.x < b.x; });
  return linhas;
}

// The ampersand must go first; replaced later, it would escape the ampersands of the entities just
// inserted.
QString escapa(QString t) {
  return t.replace(QLatin1Char('&'), QLatin1String("&amp;"))
      .replace(QLatin1Char('<'), QLatin1String("&lt;"))
      .replace(QLatin1Char('>'), QLatin1String("&gt;"))
      .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

// TColor keeps red in the lowest byte and blue in the third, the reverse of CSS order: 0xFF8000
// becomes #0080ff.
QString corCss(TColor c) {
  const quint32 v = static_cast<quint32>(c);
  return QStringLiteral("#%1%2%3")
      .arg(v & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((v >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((v >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QString px(double v) { return QString::number(v, 'f', 1) + QLatin1String("px"); }

}  // namespace

// larguraCaractere is the width of one text column in report units and must be above zero. Form
// feeds stand between pages, with none after the last.
QString TextoDasPaginas(const Paginas& p, double larguraCaractere) {
  QString saida;
  for (int n = 0; n < p.Quantidade(); ++n) {
    if (n > 0) saida += QLatin1Char('\f');
    for (const auto& linha : linhasDaPagina(p.Lista[static_cast<size_t>(n)])) {
      QString l;
      for (const Celula& c : linha) {
        // With 8 units per character, a text at x 96 goes to column 12.
        const int coluna = static_cast<int>(c.x / larguraCaractere);
        // When earlier text already reaches the column, a single space separates the two and the
        // rest shifts right: eight characters from column 0 push a text due at column 5 to column
        // 9.
        if (l.size() < coluna) l += QString(coluna - l.size(), QLatin1Char(' '));
        else if (!l.isEmpty()) l += QLatin1Char(' ');
        l += c.texto;
      }
      saida += l + QLatin1Char('\n');
    }
  }
  return saida;
}

QString HtmlDasPaginas(const Paginas& p) {
  QString h =
      QStringLiteral(
          "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
          "<style>body{background:#808080;margin:0}.pg{position:relative;background:#fff;margin:8px auto;overflow:hidden}"
          ".pg *{position:absolute;margin:0;white-space:pre}</style>\n</head>\n<body>\n")
          .arg(escapa(p.Titulo));
  for (const Pagina& pg : p.Lista) {
    h += QStringLiteral("<div class=\"pg\" style=\"width:%1;height:%2\">\n").arg(px(pg.Largura), px(pg.Altura));
    // The elements are absolutely positioned, so later ones cover earlier ones; keeping the list
    // order keeps backgrounds behind their text.
    for (const Item& i : pg.Itens) {
      const QString caixa = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                .arg(px(i.Ret.left()), px(i.Ret.top()), px(i.Ret.width()), px(i.Ret.height()));
      switch (i.Tipo) {
        case TipoItem::Texto: {
          const Fonte& f = i.FonteTexto;
          const char* al = i.Alinha == Alinhamento::Direita  ? "right"
                           : i.Alinha == Alinhamento::Centro ? "center"
                                                             : "left";
          // The nine values go in with one arg call, so a percent sign and digit inside the
          // printed text are not taken for a placeholder. Font points become pixels at 96 per
          // inch: 9 points give 12.
          h += QStringLiteral("<div style=\"%1;font:%2%3%4px '%5';color:%6;text-align:%7%8\">%9</div>\n")
                   .arg(caixa, QLatin1String(f.Italico ? "italic " : ""), QLatin1String(f.Negrito ? "bold " : ""),
                        QString::number(f.Tamanho * 96.0 / 72.0, 'f', 1), f.Nome, corCss(f.Cor), QLatin1String(al),
                        i.Fundo != clNone ? QStringLiteral(";background:") + corCss(i.Fundo) : QString(),
                        escapa(i.Texto));
          break;
        }
        case TipoItem::Linha:
          // A horizontal or vertical line can have a rectangle with no height or width, so the
          // thickness is the minimum for both sides; without it the div would be invisible.
          h += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                   .arg(px(i.Ret.left()), px(i.Ret.top()), px(std::max(i.Ret.width(), i.Espessura)),
                        px(std::max(i.Ret.height(), i.Espessura)), corCss(i.Caneta));
          break;
        case TipoItem::Retangulo:
        case TipoItem::Elipse:
          // The border-box sizing keeps the border inside the item's rectangle instead of adding
          // its thickness around it.
          h +=
              QStringLiteral("<div style=\"%1;box-sizing:border-box;%2%3%4\"></div>\n")
                  .arg(caixa,
                       i.Caneta != clNone ? QStringLiteral("border:%1 solid %2;").arg(px(i.Espessura), corCss(i.Caneta))
                                          : QString(),
                       i.Fundo != clNone ? QStringLiteral("background:%1;").arg(corCss(i.Fundo)) : QString(),
                       i.Tipo == TipoItem::Elipse ? QStringLiteral("border-radius:50%") : QString());
          break;
        case TipoItem::Figura: {
          // The picture is embedded as base64 PNG, so the HTML needs no files beside it.
          QByteArray png;
          QBuffer b(&png);
          b.open(QIODevice::WriteOnly);
          i.Figura.save(&b, "PNG");
          // Distortion to fill the box happens only with Estica set and Proporcional clear; the
          // other combinations keep the aspect ratio.
          h += QStringLiteral("<img style=\"%1;object-fit:%2\" src=\"data:image/png;base64,%3\">\n")
                   .arg(caixa, QLatin1String(i.Estica && !i.Proporcional ? "fill" : "contain"),
                        QString::fromLatin1(png.toBase64()));
          break;
        }
      }
    }
    h += QStringLiteral("</div>\n");
  }
  h += QStringLiteral("</body>\n</html>\n");
  return h;
}

// The pages follow one another in a single worksheet. Cells take consecutive columns, so the
// horizontal position decides their order but not their column.
QByteArray PlanilhaDasPaginas(const Paginas& p) {
  QString x = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet ss:Name=\"Relatorio\">\n<Table>\n");
  for (const Pagina& pg : p.Lista) {
    for (const auto& linha : linhasDaPagina(pg)) {
      x += QStringLiteral("<Row>");
      for (const Celula& c : linha) {
        // A number written with the program's separators becomes a number cell.
        QString t = c.texto;
        // Thousands dots are dropped and the decimal comma becomes a point, as the XML number
        // needs: "1.234,56" turns into 1234.56.
        QString n = t;
        n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        n.toDouble(&ok);
        // Requires a comma with digits after it, so codes and whole numbers such as "00123" or
        // "1.234" stay text and keep their zeros and dots. A match holds nothing that needs
        // escaping.
        static const QRegularExpression formato(QStringLiteral("^-?[0-9.]*[0-9],[0-9]+$"));
        if (ok && formato.match(t).hasMatch())
          x += QStringLiteral("<Cell><Data ss:Type=\"Number\">%1</Data></Cell>").arg(n);
        else x += QStringLiteral("<Cell><Data ss:Type=\"String\">%1</Data></Cell>").arg(escapa(t));
      }
      x += QStringLiteral("</Row>\n");
    }
  }
  x += QStringLiteral("</Table>\n</Worksheet>\n</Workbook>\n");
  return x.toUtf8();
}

// Success and the error text both come from GravaArquivoInteiro, which receives erro unchanged.
bool GravaArquivo(const QString& arquivo, const QByteArray& dados, QString* erro) {
  if (!GravaArquivoInteiro(arquivo, dados, erro)) return false;
  return true;
}

}  // namespace kv::rel
