#pragma once
// The grid combination panel "Combinar grade" (PnCombinarGrade), opened from the
// label panel: the chosen sizes and colours (or every value of both) become the
// size/colour cells of every product the register lists, each with its factory
// code. The rules are in products/EstGradeAutoRegras.h.
#include <QList>
#include <QString>

#include "platform/gui/KvForm.h"
#include "products/EstGradeAutoRegras.h"
#include "products/gui/ui_EstGradeAuto.h"

class QComboBox;
class QListWidget;

class TEstoqueGradeAuto : public TForm, public Ui::TEstoqueGradeAuto {
  Q_OBJECT
public:
  // Listados: the products the register lists (its rows as shown, the user's
  // companies only); ProdutoEmFoco: "company - code - description" of the
  // product in focus, for the log.
  TEstoqueGradeAuto(const QList<ProdutoGradeAuto>& Listados, const QString& ProdutoEmFoco, QWidget* owner = nullptr);

  void CbGradeDescChange(QComboBox* Combo, QListWidget* Lista);
  void BtGradeExcluirClick(QObject* Sender);
  void BtGradeSigaClick(QObject* Sender);

  // Whether the cells were rebuilt.
  bool Criada = false;

  // The products the register lists.
  const QList<ProdutoGradeAuto>& Listados() const { return listados_; }

private:
  void criaGrade();
  QList<ProdutoGradeAuto> listados_;
  QString produtoEmFoco_;
  QListWidget* ultimaLista_ = nullptr;
};
