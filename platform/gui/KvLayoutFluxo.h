#pragma once
// A layout that lays its widgets left to right and goes on in a new row when
// the next one does not fit: a toolbar of many buttons keeps them all in sight
// on a narrow screen, in one row where the width allows it.
#include <QLayout>
#include <QList>

class QBoxLayout;

class TLayoutFluxo : public QLayout {
public:
  explicit TLayoutFluxo(QWidget* Pai = nullptr, int Espaco = 3);
  ~TLayoutFluxo() override;

  void addItem(QLayoutItem* Item) override;
  int count() const override { return static_cast<int>(itens_.size()); }
  QLayoutItem* itemAt(int Indice) const override;
  QLayoutItem* takeAt(int Indice) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int Largura) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& Area) override;

private:
  // Places the shown items in Area (or only measures): the height used.
  int arruma(const QRect& Area, bool SoMede) const;
  QList<QLayoutItem*> itens_;
};

// Moves Itens, in their order, out of Caixa into one flowing panel that takes
// the place of the first of them and the room Caixa has left; the panel.
QWidget* PoeEmFluxo(QBoxLayout* Caixa, const QList<QWidget*>& Itens, int Espaco = 3);
