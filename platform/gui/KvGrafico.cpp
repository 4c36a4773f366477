/*
 * Draws a list of labelled values as a pie or as vertical bars, under a bold title and beside a
 * legend. The setters only store what they get and ask for a repaint, so paintEvent works out the
 * whole layout again from the stored values each time. It takes the title's strip off the top,
 * then the legend's off the right, and the plot gets what remains. An item's index picks its
 * colour in both legend and plot, which ties the two together.
 */
#include "platform/gui/KvGrafico.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace {

// The palette repeats after its twelve colours: item 12 is drawn like item 0.
QColor corDoGrafico(int i) {
  static const QRgb cores[] = {0x2E7D32, 0x1565C0, 0xEF6C00, 0xC62828, 0x6A1B9A, 0x00838F,
                               0xF9A825, 0x4E342E, 0xAD1457, 0x558B2F, 0x283593, 0x37474F};
  return QColor(cores[i % int(std::size(cores))]);
}

}  // namespace

TKvGrafico::TKvGrafico(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 120);
  // With this on, Qt fills the widget with the palette's Window colour before paintEvent, which
  // therefore never clears the background.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void TKvGrafico::SetTipo(Tipo t) {
  tipo_ = t;
  update();
}

void TKvGrafico::SetTitulo(const QString& t) {
  titulo_ = t;
  update();
}

void TKvGrafico::SetValores(const QList<Valor>& v) {
  valores_ = v;
  update();
}

void TKvGrafico::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  QRect area = rect().adjusted(6, 4, -6, -4);
  QFont negrito = font();
  negrito.setBold(true);
  g.setFont(negrito);
  const int alturaTitulo = g.fontMetrics().height() + 4;
  g.setPen(Qt::black);
  g.drawText(area.left(), area.top(), area.width(), alturaTitulo, Qt::AlignHCenter | Qt::AlignVCenter,
             g.fontMetrics().elidedText(titulo_, Qt::ElideRight, area.width()));
  g.setFont(font());
  area.setTop(area.top() + alturaTitulo);
  // Past this point the list has at least one item, which the bars' division by n relies on.
  if (valores_.isEmpty() || area.height() < 20) return;

  // The legend on the right: a colour square and "label (value)" per item.
  const QFontMetrics fm = g.fontMetrics();
  const int linha = fm.height() + 2;
  int larguraLegenda = 0;
  for (const auto& v : valores_)
    larguraLegenda = std::max(larguraLegenda, fm.horizontalAdvance(v.Rotulo + QStringLiteral(" (") +
                                                                   QString::number(v.Quantia, 'g', 10) + u')'));
  // The extra 18 covers the 10-pixel square and the gap before the text, which starts at 14.
  // Labels too long for half the area are elided below.
  larguraLegenda = std::min(larguraLegenda + 18, area.width() / 2);
  const QRect legenda(area.right() - larguraLegenda, area.top(), larguraLegenda, area.height());
  const QRect desenho = area.adjusted(0, 0, -larguraLegenda - 6, 0);
  // Only whole rows are listed: with rows of 16 in a height of 100, six items appear, while the
  // plot still draws the others.
  for (int i = 0; i < valores_.size() && (i + 1) * linha <= legenda.height(); ++i) {
    const int y = legenda.top() + i * linha;
    g.fillRect(legenda.left(), y + 2, 10, linha - 4, corDoGrafico(i));
    g.setPen(Qt::black);
    g.drawText(QRect(legenda.left() + 14, y, legenda.width() - 14, linha), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(valores_[i].Rotulo + QStringLiteral(" (") + QString::number(valores_[i].Quantia, 'g', 10) +
                                 u')',
                             Qt::ElideRight, legenda.width() - 14));
  }

  double total = 0, maior = 0;
  for (const auto& v : valores_) {
    total += std::max(0.0, v.Quantia);
    maior = std::max(maior, v.Quantia);
  }
  if (tipo_ == Tipo::Pizza) {
    if (total <= 0) return;
    const int lado = std::min(desenho.width(), desenho.height()) - 4;
    const QRect c(desenho.left() + (desenho.width() - lado) / 2, desenho.top() + (desenho.height() - lado) / 2, lado, lado);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this starts
    // at the top and negative spans run clockwise. Values 1 and 3 give spans of 1440 and 4320.
    int inicio = 90 * 16;
    for (int i = 0; i < valores_.size(); ++i) {
      const int fatia = qRound(std::max(0.0, valores_[i].Quantia) / total * 360 * 16);
      g.setBrush(corDoGrafico(i));
      g.setPen(Qt::white);
      g.drawPie(c, inicio, -fatia);
      inicio -= fatia;
    }
    return;
  }
  if (maior <= 0) return;
  const int n = int(valores_.size());
  const double largura = double(desenho.width()) / n;
  for (int i = 0; i < n; ++i) {
    // The tallest bar leaves one text line free above it for its number.
    const int h = int(valores_[i].Quantia / maior * (desenho.height() - linha));
    const QRectF barra(desenho.left() + i * largura + largura * 0.15, desenho.bottom() - h, largura * 0.7, h);
    g.fillRect(barra, corDoGrafico(i));
    g.setPen(Qt::black);
    g.drawText(QRectF(barra.left() - 10, barra.top() - linha, barra.width() + 20, linha), Qt::AlignCenter,
               QString::number(valores_[i].Quantia, 'g', 10));
  }
}
