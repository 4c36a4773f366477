// The program's style draws a line edit's panel as the platform style does, from
// a copy once drawn: the same pixels in every state, size and palette, and the
// copy never stands in for another state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "platform/gui/KvEstilo.h"

namespace {

// The largest difference of a colour channel between two pictures of one size.
int maiorDiferenca(const QImage& a, const QImage& b) {
  int maior = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      maior = std::max({maior, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return maior;
}

QImage pinta(QStyle* estilo, const QStyleOptionFrame& o, const QLineEdit& e, QPoint Onde) {
  QImage img(Onde.x() + o.rect.width() + 8, Onde.y() + o.rect.height() + 8, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(200, 220, 240));  // a panel behind it
  QPainter p(&img);
  QStyleOptionFrame em(o);
  em.rect.moveTopLeft(Onde);
  estilo->drawPrimitive(QStyle::PE_PanelLineEdit, &em, &p, &e);
  p.end();
  return img;
}

TEST(EstiloDoPrograma, PainelDaEdicaoIgualAoDoEstiloDaPlataformaEmCadaEstado) {
  // The platform's style under the program's (the test program installs it as the program does).
  const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
  std::unique_ptr<QStyle> plataforma(
      QStyleFactory::create(proxy ? proxy->baseStyle()->name() : QApplication::style()->name()));
  ASSERT_TRUE(plataforma);
  std::unique_ptr<QStyle> programa(kv::NovoEstiloDoPrograma());
  QLineEdit e;
  struct Caso {
    const char* nome;
    QSize tamanho;
    QStyle::State estado;
    QColor fundo;
  };
  const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Sunken;
  const Caso casos[] = {
      {"normal", {260, 40}, normal, QColor()},
      {"com o foco", {260, 40}, normal | QStyle::State_HasFocus, QColor()},
      {"desabilitada", {260, 40}, QStyle::State_Sunken, QColor()},
      {"somente leitura", {260, 40}, normal | QStyle::State_ReadOnly, QColor()},
      {"fundo amarelo", {260, 40}, normal | QStyle::State_HasFocus, QColor(255, 255, 192)},
      {"pequena", {40, 18}, normal, QColor()},
  };
  // Twice each: drawn, then copied; and each state after the others, so that no
  // copy stands in for another.
  for (int vez = 0; vez < 2; ++vez)
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (vez ? " (copiado)" : ""));
      QStyleOptionFrame o;
      o.initFrom(&e);
      o.rect = QRect(QPoint(0, 0), c.tamanho);
      o.state = c.estado;
      o.lineWidth = plataforma->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e);
      o.midLineWidth = 0;
      if (c.fundo.isValid()) o.palette.setColor(QPalette::Base, c.fundo);
      const QImage esperado = pinta(plataforma.get(), o, e, {5, 3});
      const QImage obtido = pinta(programa.get(), o, e, {5, 3});
      EXPECT_LE(maiorDiferenca(esperado, obtido), 2);
    }
  // A frame of no width draws no frame, also from the copy.
  QStyleOptionFrame semQuadro;
  semQuadro.initFrom(&e);
  semQuadro.rect = QRect(0, 0, 120, 30);
  semQuadro.state = normal;
  semQuadro.lineWidth = 0;
  EXPECT_LE(maiorDiferenca(pinta(plataforma.get(), semQuadro, e, {2, 2}), pinta(programa.get(), semQuadro, e, {2, 2})),
            2);
}

}  // namespace
