#include "common/gui/KvFaceBotao.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/core/FrmVariaveis_Figuras.h"
#include "platform/gui/KvImageGen.h"

namespace {

QPixmap plaqueta(const QString& legenda, const QImage& icone, int largura, int altura, const QColor& fundo) {
  QPixmap p(largura, altura);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath contorno;
  contorno.addRoundedRect(QRectF(1, 1, largura - 2, altura - 2), 6, 6);
  g.fillPath(contorno, fundo);
  g.setPen(QPen(QColor(0x57, 0x57, 0x57), 1));
  g.drawPath(contorno);
  QRect texto(4, 2, largura - 8, altura - 4);
  if (!icone.isNull()) {
    // A plate of 80 x 60 gives a side of 30, the smaller of 30 and 72: the icon sits at x 25, y 4,
    // and the caption starts at y 34.
    const int lado = qMin(altura / 2, largura - 8);
    g.drawImage(QRect((largura - lado) / 2, 4, lado, lado),
                icone.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    texto.setTop(lado + 4);
  }
  QFont f = g.font();
  f.setBold(true);
  // The caption whole within the plate: a smaller letter where it would not fit.
  for (int pixels = qMax(9, qMin(13, altura / 4)); pixels >= 7; --pixels) {
    // The first size is a quarter of the plate height held between 9 and 13: height 44 starts at
    // 11, height 30 at 9. When no size fits, f keeps the last one tried, 7 pixels.
    f.setPixelSize(pixels);
    const QRect medida = QFontMetrics(f).boundingRect(texto, Qt::AlignCenter | Qt::TextWordWrap, legenda);
    if (medida.width() <= texto.width() && medida.height() <= texto.height()) break;
  }
  g.setFont(f);
  g.setPen(Qt::black);
  g.drawText(texto, Qt::AlignCenter | Qt::TextWordWrap, legenda);
  return p;
}

}  // namespace

void MarcaFiguraProvisoria(TImageGen* Botao, bool Provisoria) {
  if (Botao) Botao->setProperty("kvFiguraProvisoria", Provisoria);
}

// A button that was never marked has no such property, and an invalid QVariant reads as false.
bool FiguraProvisoria(const TImageGen* Botao) { return Botao && Botao->property("kvFiguraProvisoria").toBool(); }

void FaceLegendaBotao(TImageGen* Botao, const QString& Legenda, int Largura, int Altura, const QString& Icone) {
  if (!Botao || (!Botao->Picture1.isNull() && !FiguraProvisoria(Botao))) return;
  const QImage icone =
      Icone.isEmpty() ? QImage() : FiguraDoPrograma(QStringLiteral("icones/") + Icone + QStringLiteral(".png"));
  FaceLegendaBotao(Botao, Legenda, Largura, Altura, icone);
}

void FaceLegendaBotao(TImageGen* Botao, const QString& Legenda, int Largura, int Altura, const QImage& icone) {
  if (!Botao) return;
  // The mark of MarcaFiguraProvisoria is left as it was, so a marked button can have its plate
  // drawn again by a later call.
  Botao->Picture1 = plaqueta(Legenda, icone, Largura, Altura, QColor(0xf4, 0xf4, 0xf4));
  Botao->Picture2 = plaqueta(Legenda, icone, Largura, Altura, QColor(0xff, 0xe8, 0x9c));
  Botao->setMinimumSize(Largura, Altura);
  Botao->setMaximumSize(Largura, Altura);
  Botao->Atualiza();
}
