// The program's style draws a line edit's panel as the platform style does, from
// a copy once drawn: the same pixels in every state, size and palette, and the
// copy never stands in for another state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWidget>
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

// The panel drawn at Onde, on a picture of a given pixel ratio, the painter moved
// by Deslocado first (as a window moves the painter to each of its controls).
QImage pinta(QStyle* estilo, const QStyleOptionFrame& o, const QLineEdit& e, QPoint Onde, qreal Razao = 1,
             QPointF Deslocado = {}) {
  QImage img(QSize(Onde.x() + o.rect.width() + 8, Onde.y() + o.rect.height() + 8) * Razao,
             QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(Razao);
  img.fill(QColor(200, 220, 240));  // a panel behind it
  QPainter p(&img);
  p.translate(Deslocado);
  QStyleOptionFrame em(o);
  em.rect.moveTopLeft(Onde);
  estilo->drawPrimitive(QStyle::PE_PanelLineEdit, &em, &p, &e);
  p.end();
  return img;
}

// The platform's style, under the program's (the test program installs it as the program does).
std::unique_ptr<QStyle> estiloDaPlataforma() {
  const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
  return std::unique_ptr<QStyle>(
      QStyleFactory::create(proxy ? proxy->baseStyle()->name() : QApplication::style()->name()));
}

// The platform's style and the program's, and an edit they draw for.
class EstiloDoPrograma : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(plataforma); }
  const std::unique_ptr<QStyle> plataforma = estiloDaPlataforma();
  const std::unique_ptr<QStyle> programa{kv::NovoEstiloDoPrograma()};
  QLineEdit e;
};

TEST_F(EstiloDoPrograma, PainelDaEdicaoIgualAoDoEstiloDaPlataformaEmCadaEstado) {
  struct Caso {
    const char* nome;
    QSize tamanho;
    QStyle::State estado;
    bool amarela;  // the edit coloured as the program colours a focused one
  };
  const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Sunken;
  const Caso casos[] = {
      {"normal", {260, 40}, normal, false},
      {"com o foco", {260, 40}, normal | QStyle::State_HasFocus, false},
      {"desabilitada", {260, 40}, QStyle::State_Sunken, false},
      {"somente leitura", {260, 40}, normal | QStyle::State_ReadOnly, false},
      {"fundo amarelo", {260, 40}, normal | QStyle::State_HasFocus, true},
      {"pequena", {40, 18}, normal, false},
  };
  QLineEdit amarela;
  QPalette paleta = amarela.palette();
  paleta.setColor(QPalette::Base, QColor(255, 255, 192));
  amarela.setPalette(paleta);
  // Twice each: drawn, then copied; and each state after the others, so that no
  // copy stands in for another.
  for (int vez = 0; vez < 2; ++vez)
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (vez ? " (copiado)" : ""));
      const QLineEdit& alvo = c.amarela ? amarela : e;
      QStyleOptionFrame o;
      o.initFrom(&alvo);
      o.rect = QRect(QPoint(0, 0), c.tamanho);
      o.state = c.estado;
      o.lineWidth = plataforma->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &alvo);
      o.midLineWidth = 0;
      const QImage esperado = pinta(plataforma.get(), o, alvo, {5, 3});
      const QImage obtido = pinta(programa.get(), o, alvo, {5, 3});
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

// A palette's group (active, inactive, disabled) is not part of what tells one
// palette from another: an edit drawn while hidden (its palette in the active
// group though its window is not active) and then in a window behind another
// (the inactive group) are two drawings of one palette and one state.
TEST_F(EstiloDoPrograma, PainelDaEdicaoDeCadaGrupoDaPaleta) {
  QPalette paleta = e.palette();
  paleta.setColor(QPalette::Inactive, QPalette::Base, QColor(230, 230, 230));
  paleta.setColor(QPalette::Inactive, QPalette::Window, QColor(90, 90, 90));
  e.setPalette(paleta);
  for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Active}) {
    SCOPED_TRACE(int(grupo));
    QStyleOptionFrame o;
    o.initFrom(&e);
    o.rect = QRect(0, 0, 160, 30);
    o.state = QStyle::State_Enabled | QStyle::State_Sunken;
    o.lineWidth = plataforma->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e);
    o.palette.setCurrentColorGroup(grupo);
    EXPECT_LE(maiorDiferenca(pinta(plataforma.get(), o, e, {2, 2}), pinta(programa.get(), o, e, {2, 2})), 2);
  }
}

// On a screen scaled by a fraction (125 %, 150 %, 175 %) an edit whose edges
// fall between two of the screen's pixels is drawn there by the platform style,
// its frame's lines shared between the pixels: a copy drawn from whole pixels
// and laid there showed another, blurred frame. Where the edges are on whole
// pixels (whatever the scale), the copy is the drawing.
TEST_F(EstiloDoPrograma, PainelDaEdicaoIgualAoDaPlataformaEmTelaDeEscalaFracionaria) {
  struct Caso {
    qreal razao;
    QPoint onde;
    QPointF deslocado;
  };
  const Caso casos[] = {
      {1.25, {5, 3}, {}},    {1.5, {5, 3}, {}},  {1.75, {3, 3}, {}},      {1.25, {0, 0}, {9, 9}},
      {1, {5, 3}, {0.5, 0}}, {1.25, {4, 4}, {}}, {2, {5, 3}, {0.5, 0.5}}, {1.5, {2, 2}, {}},
  };
  for (const Caso& c : casos)
    for (const QStyle::State estado : {QStyle::State_Enabled | QStyle::State_Sunken,
                                       QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_HasFocus}) {
      SCOPED_TRACE(QStringLiteral("razão %1 em %2,%3 deslocado %4,%5%6")
                       .arg(c.razao)
                       .arg(c.onde.x())
                       .arg(c.onde.y())
                       .arg(c.deslocado.x())
                       .arg(c.deslocado.y())
                       .arg(estado & QStyle::State_HasFocus ? QStringLiteral(" com o foco") : QString())
                       .toStdString());
      QStyleOptionFrame o;
      o.initFrom(&e);
      o.rect = QRect(0, 0, 201, 31);
      o.state = estado;
      o.lineWidth = plataforma->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e);
      const QImage esperado = pinta(plataforma.get(), o, e, c.onde, c.razao, c.deslocado);
      for (int vez = 0; vez < 2; ++vez)  // drawn, then copied
        EXPECT_LE(maiorDiferenca(esperado, pinta(programa.get(), o, e, c.onde, c.razao, c.deslocado)), 2);
    }
}

// An edit rendered onto a recorded picture (as a print preview records its pages)
// is drawn there as the platform style draws it, in lines that stay sharp when
// the page is shown larger, not as a copy in pixels.
TEST_F(EstiloDoPrograma, EdicaoDesenhadaNumaFiguraGravadaEmLinhas) {
  e.resize(160, 30);
  const auto pagina = [this](QStyle* estilo) {
    e.setStyle(estilo);
    QPicture figura;
    QPainter gravador(&figura);
    e.render(&gravador);
    gravador.end();
    QImage img(QSize(170, 40) * 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(4, 4);
    figura.play(&p);
    return img;
  };
  const QImage esperada = pagina(plataforma.get());
  EXPECT_LE(maiorDiferenca(esperada, pagina(programa.get())), 2);
  EXPECT_LE(maiorDiferenca(esperada, pagina(programa.get())), 2);  // a second time
  e.setStyle(nullptr);
}

// An edit whose colours come from a style sheet is drawn with a palette made
// afresh at each painting: each was kept as a copy never used again, and an edit
// with the focus (its cursor blinking) or a screen of such edits pushed every
// other picture out of the application's cache. The screen looks the same.
TEST_F(EstiloDoPrograma, EdicaoComFolhaDeEstiloNaoEncheOCacheDeImagens) {
  const int limite = QPixmapCache::cacheLimit();
  QPixmapCache::clear();
  QPixmapCache::setCacheLimit(256);  // KB: a few copies of a panel fill it
  QPixmap guardada(64, 64);
  guardada.fill(Qt::red);
  const QPixmapCache::Key chave = QPixmapCache::insert(guardada);
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  QLineEdit* edicoes[] = {new QLineEdit(&janela), new QLineEdit(&janela)};
  edicoes[0]->setStyleSheet(QStringLiteral("background-color: #FFFF80"));
  edicoes[1]->setStyleSheet(QStringLiteral("background-color: #C8C8C8; color: navy"));
  for (QLineEdit* edicao : edicoes) layout->addWidget(edicao);
  janela.resize(400, 90);
  QImage primeira;
  for (int vez = 0; vez < 100; ++vez) {
    const QImage tela = janela.grab().toImage();
    if (vez == 0) {
      primeira = tela;
    } else if (vez == 99) {
      EXPECT_EQ(maiorDiferenca(primeira, tela), 0);
    }
  }
  QPixmap achada;
  EXPECT_TRUE(QPixmapCache::find(chave, &achada));
  QPixmapCache::clear();
  QPixmapCache::setCacheLimit(limite);
}

}  // namespace
