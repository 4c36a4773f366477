#pragma once
// The grid balance windows: "Saldo Grade" (TGradeSaldoForm), opened from the
// grid distribution, and "Saldo de grade" (TEstoqueGradeSaldo), opened from the
// till's product list with the product's balance beside the grid total.
#include <QString>

#include "platform/gui/KvForm.h"
#include "products/gui/ui_EstGradeSaldo.h"
#include "products/gui/ui_GradeSaldo.h"
#include "stock/GradeLancamentoRegras.h"

class QTableWidget;

// The controls come from GradeSaldo.ui (PnGradeSaldo, DbgGradeNovo, BtSair).
class TGradeSaldoForm : public TForm, public Ui::TGradeSaldoForm {
  Q_OBJECT
public:
  explicit TGradeSaldoForm(QWidget* owner = nullptr);
  // Scales the window to the screen.
  void FormCreate(QObject* Sender);
  // Lists the cells of the product (its estoque.recno) with their balances.
  void ExibirSaldoGrade(const QString& RecnoProduto);
};

// The controls come from EstGradeSaldo.ui (PnBase, LbProduto, LbProduto1,
// LbProduto2, DbgGradeNovo, BtRelatorio, BtSaida).
class TEstoqueGradeSaldo : public TForm, public Ui::TEstoqueGradeSaldo {
  Q_OBJECT
public:
  explicit TEstoqueGradeSaldo(QWidget* owner = nullptr);
  // Scales the window to the screen.
  void FormCreate(QObject* Sender);
  // Shows the product's cells (recno, company, code, description, balance);
  // refused (told) when the product has no grid movement.
  void MontaGrade(const QString& RecnoProduto, const QString& Empresa, const QString& Codigo,
                  const QString& Descricao, const QString& Saldo);
  qint64 TotalGrade() const { return total_; }
  // "Executar": the product's grid movements, in the lookup-table screen.
  void RelatorioClick();

private:
  QString empresa_, codigo_;
  qint64 total_ = 0;
};

// Fills a cell list with the product's cells; answers them. SoLeitura paints
// every column as a read-only one.
QList<CelulaGrade> PreencheSaldoGrade(QTableWidget* Grade, const QString& RecnoProduto, bool SoLeitura);

// The colours of a listing grid, once its rows are filled: every second row
// light blue (silver instead where the columns are read-only), the selected
// cell of the focused grid yellow with black text.
void PintaLinhasGrade(QTableWidget* Grade, bool SoLeitura);
