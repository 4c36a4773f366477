#pragma once
// The expression edit (TEditExp): an edit whose text is an arithmetic formula.
// Price, commission and release formulas put a formula into it and read the
// result formatted with its mask. Variables come from a grid: column 1 holds a
// name, column 2 its value, from row 1 down to the first row without a name.
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

class TEditExp : public QLineEdit {
  Q_OBJECT
public:
  explicit TEditExp(QWidget* parent = nullptr);

  QString Mask() const { return mask_; }
  void SetMask(const QString& m) { mask_ = m; }
  QTableWidget* VarGrid() const { return varGrid_; }
  void SetVarGrid(QTableWidget* g) { varGrid_ = g; }
  bool UseVar() const { return useVar_; }
  void SetUseVar(bool u) { useVar_ = u; }

  // Evaluates the text (Calcula) and formats the value with the mask.
  QString GetResultText();
  // Evaluates the text: the last value and error code are kept.
  void Calcula();
  double Valor() const { return valor_; }
  int CodigoErro() const { return codigoErro_; }

private:
  QString mask_;
  QPointer<QTableWidget> varGrid_;
  bool useVar_ = false;
  double valor_ = 0;
  int codigoErro_ = 0;
};
