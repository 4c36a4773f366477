/*
 * Turns report pages into output through one routine, PintaPagina, which works in report units;
 * each caller scales the painter to its own device first. Pictures and HTML go through
 * ImagemPagina, while PDF and printer jobs go through desenhaPaginas. InstalaSaidaRelatorio hands
 * these functions to the printer model, so that code can print and save without calling Qt itself.
 */
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/KvGravaArquivo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/KvRelatorioFonte.h"
#include "platform/gui/KvCorGui.h"

namespace kv::rel {

namespace {

QColor qcor(TColor c) { return kv::CorQt(c); }

// Places the text by its measured width, then moves the painter to the baseline and draws at the
// origin. The save and restore pair keeps the turn, clip and scale from reaching the next item.
void desenhaTexto(QPainter& p, const Item& i) {
  const Fonte& f = i.FonteTexto;
  const double largura = LarguraTexto(f, i.Texto);
  double x = i.Ret.left();
  if (i.Alinha == Alinhamento::Direita) x = i.Ret.right() - largura;
  else if (i.Alinha == Alinhamento::Centro) x = i.Ret.left() + (i.Ret.width() - largura) / 2;
  // Turns points into report units, over 100: a 12-point font is 12 * 96 / 72 = 16 units, so the
  // scale is 0.16. It works on the font FonteQt returns, so the two must change together.
  const double escala = f.Tamanho * UnidadesPorPolegada / 72.0 / 100.0;
  p.save();
  // A turned text: the box turned about its centre, the text then drawn as upright.
  if (i.Angulo != 0) {
    p.translate(i.Ret.center());
    p.rotate(i.Angulo);
    p.translate(-i.Ret.center());
  }
  // A text wider than its box is cut at the box's sides.
  if (largura > i.Ret.width() + 0.5)
    p.setClipRect(QRectF(i.Ret.left(), i.Ret.top() - i.Ret.height(), i.Ret.width(), 3 * i.Ret.height()));
  // drawText wants the baseline, so the ascent is added to the top of the box. This move comes
  // before the scale because its offsets are in report units.
  p.translate(x, i.Ret.top() + Ascendente(f));
  p.scale(escala, escala);
  p.setFont(FonteQt(f));
  p.setPen(qcor(f.Cor));
  p.drawText(QPointF(0, 0), i.Texto);
  p.restore();
}

void desenhaFigura(QPainter& p, const Item& i) {
  QRectF alvo = i.Ret;
  // The picture's natural size in report units, from its own resolution: 300 pixels at 300 dots
  // per inch make one inch, 96 units. The floor of 1 keeps a picture without a resolution from
  // dividing by zero.
  const QSizeF tam(i.Figura.width() * UnidadesPorPolegada / std::max(1.0, i.Figura.dotsPerMeterX() * 0.0254),
                   i.Figura.height() * UnidadesPorPolegada / std::max(1.0, i.Figura.dotsPerMeterY() * 0.0254));
  // Stretched alone, the picture fills the box and may distort; with Proporcional it keeps its
  // shape inside the box. Unstretched, it keeps its natural size, and the clip below cuts what
  // passes the box.
  if (i.Estica) {
    if (i.Proporcional) {
      QSizeF s = tam.scaled(i.Ret.size(), Qt::KeepAspectRatio);
      alvo = QRectF(i.Ret.topLeft(), s);
      if (i.Centraliza) alvo.moveCenter(i.Ret.center());
    }
  } else {
    alvo = QRectF(i.Ret.topLeft(), tam);
    if (i.Centraliza) alvo.moveCenter(i.Ret.center());
  }
  p.save();
  p.setClipRect(i.Ret);
  p.drawImage(alvo, i.Figura);
  p.restore();
}

}  // namespace

// Items are painted in list order, so a later one covers an earlier one.
void PintaPagina(QPainter& p, const Pagina& pagina) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const Item& i : pagina.Itens) {
    // Only texts and pictures get their whole box filled here. Rectangles and ellipses use Fundo
    // as their brush below, so an ellipse leaves the corners of its box unpainted.
    if (i.Fundo != clNone && (i.Tipo == TipoItem::Texto || i.Tipo == TipoItem::Figura))
      p.fillRect(i.Ret, qcor(i.Fundo));
    switch (i.Tipo) {
      case TipoItem::Texto:
        desenhaTexto(p, i);
        break;
      case TipoItem::Linha: {
        QPen caneta(qcor(i.Caneta), i.Espessura);
        // The default square cap would lengthen the line by half its thickness at each end.
        caneta.setCapStyle(Qt::FlatCap);
        p.setPen(caneta);
        p.drawLine(i.Ret.topLeft(), i.Ret.bottomRight());
        break;
      }
      case TipoItem::Retangulo:
      case TipoItem::Elipse: {
        if (i.Caneta == clNone) p.setPen(Qt::NoPen);
        else p.setPen(QPen(qcor(i.Caneta), i.Espessura));
        p.setBrush(i.Fundo == clNone ? QBrush(Qt::NoBrush) : QBrush(qcor(i.Fundo)));
        if (i.Tipo == TipoItem::Retangulo) p.drawRect(i.Ret);
        else p.drawEllipse(i.Ret);
        p.setBrush(Qt::NoBrush);
        break;
      }
      case TipoItem::Figura:
        desenhaFigura(p, i);
        break;
    }
  }
}

QImage ImagemPagina(const Pagina& pagina, double dpi) {
  // Pixels per report unit: at 150 dpi it is 150 / 96 = 1.5625, so a page 800 units wide becomes
  // 1250 pixels.
  const double escala = dpi / UnidadesPorPolegada;
  QImage img(qRound(pagina.Largura * escala), qRound(pagina.Altura * escala), QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  p.scale(escala, escala);
  PintaPagina(p, pagina);
  return img;
}

namespace {

// ExactMatch keeps the page's own measures instead of snapping to a standard paper of nearly the
// same size.
QPageSize tamanhoDe(const Pagina& pg) {
  return QPageSize(QSizeF(pg.Largura / UnidadesPorMm, pg.Altura / UnidadesPorMm), QPageSize::Millimeter, QString(),
                   QPageSize::ExactMatch);
}

// Draws the pages on a paged device whose resolution is dpi.
bool desenhaPaginas(QPagedPaintDevice& d, const Paginas& paginas, double dpi, int copias) {
  QPainter p;
  bool primeira = true;
  for (int c = 0; c < std::max(1, copias); ++c) {
    for (const Pagina& pg : paginas.Lista) {
      if (primeira) {
        // Size and margins are set before begin so that they hold for the first page. Later pages
        // set their size before newPage, which is when it takes effect.
        d.setPageSize(tamanhoDe(pg));
        d.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!p.begin(&d)) return false;
        primeira = false;
      } else {
        d.setPageSize(tamanhoDe(pg));
        d.newPage();
      }
      // Without the save and restore pair the scale would multiply from page to page.
      p.save();
      p.scale(dpi / UnidadesPorPolegada, dpi / UnidadesPorPolegada);
      PintaPagina(p, pg);
      p.restore();
    }
  }
  // With no page drawn the painter was never begun, and that counts as a failure. Otherwise end()
  // tells whether the device took the job.
  return primeira ? false : p.end();
}

}  // namespace

bool GravaPdf(const Paginas& paginas, const QString& arquivo, int primeira, int ultima, QString* erro) {
  const Paginas faixa = paginas.Faixa(primeira, ultima);
  if (faixa.Vazia()) {
    if (erro) *erro = QStringLiteral("Nenhuma página a gravar");
    return false;
  }
  QPdfWriter w(arquivo);
  // Checked apart from the drawing so that a missing folder gets its own message, not the general
  // one below.
  if (!QFileInfo(arquivo).absoluteDir().exists()) {
    if (erro) *erro = QStringLiteral("Pasta inexistente: %1").arg(QFileInfo(arquivo).absolutePath());
    return false;
  }
  // Must equal the dpi given to desenhaPaginas below, which scales by 1200 / 96 = 12.5; a
  // different value would draw the pages at the wrong size.
  w.setResolution(1200);
  w.setTitle(faixa.Titulo);
  w.setCreator(QStringLiteral("Kelvor"));
  if (!desenhaPaginas(w, faixa, 1200, 1)) {
    if (erro) *erro = QStringLiteral("Não foi possível gravar %1").arg(arquivo);
    return false;
  }
  return true;
}

// Stops at the first page that can't be saved; the files already written stay on disk and in
// arquivos. With no pages it writes nothing and returns true, unlike the PDF and HTML outputs.
bool GravaImagensPaginas(const Paginas& paginas, const QString& modeloArquivo, int dpi, QStringList* arquivos,
                         QString* erro) {
  const QFileInfo fi(modeloArquivo);
  for (int n = 1; n <= paginas.Quantidade(); ++n) {
    const QString nome = fi.absolutePath() + QStringLiteral("/p%1").arg(n, 3, 10, QLatin1Char('0')) + fi.fileName();
    if (!ImagemPagina(paginas.Lista[static_cast<size_t>(n - 1)], dpi).save(nome, "JPG", 90)) {
      if (erro) *erro = QStringLiteral("Não foi possível gravar %1").arg(nome);
      return false;
    }
    if (arquivos) *arquivos << nome;
  }
  return true;
}

bool GravaHtmlPaginas(const Paginas& paginas, const QString& arquivo, QString* erro) {
  if (paginas.Vazia()) {
    if (erro) *erro = QStringLiteral("Nenhuma página a gravar");
    return false;
  }
  // The whole document is built in memory and written once at the end, so a page that fails to
  // draw leaves the target file untouched.
  QByteArray html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                    paginas.Titulo.toHtmlEscaped().toUtf8() +
                    "</title><style>body{background:#808080;margin:0}img{display:block;margin:8px auto;"
                    "background:#fff}</style></head><body>\n";
  int n = 0;
  for (const Pagina& pg : paginas.Lista) {
    ++n;
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    if (!ImagemPagina(pg, 150).save(&b, "PNG")) {
      if (erro) *erro = QStringLiteral("Não foi possível desenhar a página");
      return false;
    }
    // The shown size is in report units, which match CSS pixels at 96 per inch, while the picture
    // inside has 150 dots per inch and so stays sharper when enlarged.
    html += "<img width=\"" + QByteArray::number(qRound(pg.Largura)) + "\" height=\"" +
            QByteArray::number(qRound(pg.Altura)) + "\" alt=\"" + QByteArray::number(n) +
            "\" src=\"data:image/png;base64," + png.toBase64() + "\">\n";
  }
  html += "</body></html>\n";
  if (!GravaArquivoInteiro(arquivo, html)) {
    if (erro) *erro = QStringLiteral("Não foi possível gravar %1").arg(arquivo);
    return false;
  }
  return true;
}

bool ImprimePaginas(const Paginas& paginas, const kv::impressao::Impressora& impressora, int primeira, int ultima,
                    int copias, QString* erro) {
  using kv::impressao::TipoImpressora;
  const Paginas faixa = paginas.Faixa(primeira, ultima);
  if (faixa.Vazia()) {
    if (erro) *erro = QStringLiteral("Nenhuma página a imprimir");
    return false;
  }
  if (impressora.Tipo == TipoImpressora::Cups) {
    QPrinter pr(QPrinterInfo::printerInfo(impressora.Destino), QPrinter::HighResolution);
    if (!pr.isValid()) {
      if (erro) *erro = QStringLiteral("Impressora %1 não encontrada").arg(impressora.Nome);
      return false;
    }
    pr.setDocName(faixa.Titulo.isEmpty() ? QStringLiteral("Relatório") : faixa.Titulo);
    // Puts the origin at the corner of the paper, not of the printable area, as the page
    // coordinates expect.
    pr.setFullPage(true);
    if (!desenhaPaginas(pr, faixa, pr.resolution(), copias)) {
      if (erro) *erro = QStringLiteral("Não foi possível imprimir em %1").arg(impressora.Nome);
      return false;
    }
    return true;
  }
  // File targets and devices receive the job as a PDF, once per copy.
  Paginas copiasPaginas = faixa;
  // Appends the range once per extra copy, so copies come out collated: pages 1 and 2 with three
  // copies give 1 2 1 2 1 2. The CUPS branch passes the count to desenhaPaginas, which repeats in
  // the same order.
  for (int c = 1; c < copias; ++c)
    copiasPaginas.Lista.insert(copiasPaginas.Lista.end(), faixa.Lista.begin(), faixa.Lista.end());
  // The range was already cut above, so 1 and 0 ask for everything; passing primeira and ultima
  // again would cut it twice.
  if (impressora.Tipo == TipoImpressora::Arquivo)
    return GravaPdf(copiasPaginas, kv::impressao::ProximoArquivoDoAlvo(impressora.Destino), 1, 0, erro);
  return GravaPdf(copiasPaginas, impressora.Destino, 1, 0, erro);
}

void InstalaSaidaRelatorio() {
  kv::impressao::DefineLeitorCups([] {
    kv::impressao::DestinosCups d;
    d.Nomes = QPrinterInfo::availablePrinterNames();
    d.Padrao = QPrinterInfo::defaultPrinterName();
    return d;
  });
  // An empty size means the paper is not known: the target is not a CUPS printer, or its default
  // page size is not valid.
  kv::impressao::DefineLeitorPapel([](const kv::impressao::Impressora& i) -> QSizeF {
    if (i.Tipo != kv::impressao::TipoImpressora::Cups) return {};
    const QPageSize s = QPrinterInfo::printerInfo(i.Destino).defaultPageSize();
    return s.isValid() ? s.size(QPageSize::Millimeter) : QSizeF();
  });
  kv::impressao::ServicoSaida s;
  s.imprime = [](const Paginas& p, const kv::impressao::Impressora& i, int a, int b, int c, QString* e) {
    return ImprimePaginas(p, i, a, b, c, e);
  };
  s.gravaPdf = [](const Paginas& p, const QString& f, int a, int b, QString* e) { return GravaPdf(p, f, a, b, e); };
  s.gravaImagens = [](const Paginas& p, const QString& m, int dpi, QStringList* l, QString* e) {
    return GravaImagensPaginas(p, m, dpi, l, e);
  };
  s.gravaHtml = [](const Paginas& p, const QString& f, QString* e) { return GravaHtmlPaginas(p, f, e); };
  kv::impressao::DefineServicoSaida(std::move(s));
}

}  // namespace kv::rel
