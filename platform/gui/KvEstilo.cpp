#include "platform/gui/KvEstilo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <cmath>

namespace kv {

namespace {

class EstiloDoPrograma : public QProxyStyle {
public:
  EstiloDoPrograma() : QProxyStyle() {}

  void drawPrimitive(PrimitiveElement Elemento, const QStyleOption* Opcao, QPainter* Pintor,
                     const QWidget* Controle) const override {
    if (Elemento == PE_PanelLineEdit && copiaPainel(Opcao, Pintor, Controle)) return;
    QProxyStyle::drawPrimitive(Elemento, Opcao, Pintor, Controle);
  }

private:
  // The panel of a plain line edit on a screen, from the copy drawn before for the
  // same size, state, palette (and its group) and frame; false when it is drawn as it stands (a
  // printer or a scaled painter, the edit inside a combo or spin box, which
  // style it themselves; a palette made for this drawing alone, as a style sheet
  // makes at each painting, whose copy would never be used again and would push
  // the other pictures out of the cache; an edit whose edges fall between two
  // of the device's pixels, as on a screen scaled by 125 % or 150 %, where the
  // platform style shares its lines between the pixels and a copy drawn from a
  // whole pixel would show another, blurred frame).
  bool copiaPainel(const QStyleOption* Opcao, QPainter* Pintor, const QWidget* Controle) const {
    const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(Opcao);
    if (!quadro || !Pintor || !Controle || !qobject_cast<const QLineEdit*>(Controle)) return false;
    const QWidget* pai = Controle->parentWidget();
    if (qobject_cast<const QComboBox*>(pai) || qobject_cast<const QAbstractSpinBox*>(pai)) return false;
    if (quadro->palette.cacheKey() != Controle->palette().cacheKey()) return false;
    QPaintDevice* destino = Pintor->device();
    if (!destino) return false;
    const int tipo = destino->devType();
    if (tipo != QInternal::Widget && tipo != QInternal::Image && tipo != QInternal::Pixmap) return false;
    // An edit rendered onto a printer, a PDF or a recorded picture (a print
    // preview's page) names itself as the device: the engine tells.
    if (!Pintor->paintEngine() || Pintor->paintEngine()->type() != QPaintEngine::Raster) return false;
    if (Pintor->worldTransform().type() > QTransform::TxTranslate) return false;
    const QSize tamanho = quadro->rect.size();
    if (tamanho.isEmpty() || tamanho.width() > 4096 || tamanho.height() > 1024) return false;
    if (!emPixelsInteiros(Pintor->deviceTransform().mapRect(QRectF(quadro->rect)))) return false;
    const qreal razao = destino->devicePixelRatioF();
    const QString chave = QStringLiteral("kv-painel-edicao-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                              .arg(tamanho.width())
                              .arg(tamanho.height())
                              .arg(static_cast<quint64>(quadro->state.toInt()))
                              .arg(quadro->palette.cacheKey())
                              .arg(quadro->lineWidth)
                              .arg(quadro->midLineWidth)
                              .arg(static_cast<int>(quadro->features))
                              .arg(static_cast<int>(quadro->direction))
                              .arg(razao) +
                          // The palette's group is not in its key.
                          QChar(u'a' + int(quadro->palette.currentColorGroup()));
    QPixmap copia;
    if (!QPixmapCache::find(chave, &copia)) {
      copia = QPixmap(tamanho * razao);
      copia.setDevicePixelRatio(razao);
      copia.fill(Qt::transparent);
      QPainter p(&copia);
      QStyleOptionFrame o(*quadro);
      o.rect = QRect(QPoint(0, 0), tamanho);
      QProxyStyle::drawPrimitive(PE_PanelLineEdit, &o, &p, Controle);
      p.end();
      QPixmapCache::insert(chave, copia);
    }
    Pintor->drawPixmap(quadro->rect.topLeft(), copia);
    return true;
  }

  static bool emPixelsInteiros(const QRectF& r) {
    const auto inteiro = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    return inteiro(r.left()) && inteiro(r.top()) && inteiro(r.right()) && inteiro(r.bottom());
  }
};

}  // namespace

QStyle* NovoEstiloDoPrograma() { return new EstiloDoPrograma; }

void InstalaEstiloDoPrograma() { QApplication::setStyle(NovoEstiloDoPrograma()); }

}  // namespace kv
