/*
 * Lays items out in rows, with arruma doing both the measuring and the placing, so the height
 * reported by heightForWidth is the height setGeometry goes on to use. The layout owns the items
 * from addItem until takeAt hands them out. PoeEmFluxo replaces widgets of a box layout with one
 * panel that carries this layout.
 */
#include "platform/gui/KvLayoutFluxo.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>

TLayoutFluxo::TLayoutFluxo(QWidget* Pai, int Espaco) : QLayout(Pai) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(Espaco);
}

// Deletes the layout items, not the widgets they stand for. takeAt gives null on an empty list,
// which ends the loop.
TLayoutFluxo::~TLayoutFluxo() {
  while (QLayoutItem* i = takeAt(0)) delete i;
}

void TLayoutFluxo::addItem(QLayoutItem* Item) { itens_.append(Item); }

QLayoutItem* TLayoutFluxo::itemAt(int Indice) const {
  return Indice >= 0 && Indice < itens_.size() ? itens_.at(Indice) : nullptr;
}

QLayoutItem* TLayoutFluxo::takeAt(int Indice) {
  return Indice >= 0 && Indice < itens_.size() ? itens_.takeAt(Indice) : nullptr;
}

int TLayoutFluxo::heightForWidth(int Largura) const { return arruma(QRect(0, 0, Largura, 0), true); }

QSize TLayoutFluxo::sizeHint() const {
  // One row of every shown item.
  int largura = 0, altura = 0, n = 0;
  for (const QLayoutItem* i : itens_) {
    if (i->isEmpty()) continue;
    largura += i->sizeHint().width();
    altura = std::max(altura, i->sizeHint().height());
    ++n;
  }
  const QMargins m = contentsMargins();
  return QSize(largura + std::max(0, n - 1) * spacing() + m.left() + m.right(), altura + m.top() + m.bottom());
}

QSize TLayoutFluxo::minimumSize() const {
  // The widest item: narrower than that nothing fits a row.
  QSize s;
  for (const QLayoutItem* i : itens_)
    if (!i->isEmpty()) s = s.expandedTo(i->minimumSize());
  const QMargins m = contentsMargins();
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TLayoutFluxo::setGeometry(const QRect& Area) {
  QLayout::setGeometry(Area);
  arruma(Area, false);
}

int TLayoutFluxo::arruma(const QRect& Area, bool SoMede) const {
  const QRect r = Area.marginsRemoved(contentsMargins());
  int x = r.x(), y = r.y(), alturaLinha = 0;
  for (QLayoutItem* i : itens_) {
    if (i->isEmpty()) continue;
    const QSize s = i->sizeHint().boundedTo(QSize(r.width(), i->maximumSize().height()));
    // The first item of a row never wraps, so a wide one leaves no empty row above it.
    // QRect::right() is one less than x plus width, hence the + 1. With width 100, spacing 3 and
    // items 40 wide, x runs 0, 43, 86; 86 + 40 passes 100, so the third starts a row.
    if (x > r.x() && x + s.width() > r.right() + 1) {
      x = r.x();
      y += alturaLinha + spacing();
      alturaLinha = 0;
    }
    if (!SoMede) i->setGeometry(QRect(QPoint(x, y), s));
    x += s.width() + spacing();
    alturaLinha = std::max(alturaLinha, s.height());
  }
  const QMargins m = contentsMargins();
  return y + alturaLinha - r.y() + m.top() + m.bottom();
}

QWidget* PoeEmFluxo(QBoxLayout* Caixa, const QList<QWidget*>& Itens, int Espaco) {
  if (!Caixa || Itens.isEmpty()) return nullptr;
  // Read before the loop takes the widgets out, since each removal shifts the positions; -1 puts
  // the panel at the end.
  int lugar = Caixa->indexOf(Itens.first());
  auto* painel = new QWidget(Itens.first()->parentWidget());
  painel->setObjectName(Caixa->objectName() + QStringLiteral("Fluxo"));
  auto* fluxo = new TLayoutFluxo(painel, Espaco);
  for (QWidget* w : Itens) {
    Caixa->removeWidget(w);
    fluxo->addWidget(w);
  }
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  painel->setSizePolicy(p);
  Caixa->insertWidget(lugar < 0 ? Caixa->count() : lugar, painel, 1);
  return painel;
}
