/*
 * Evaluates the edit's text as a formula through kv::exp, with variables read afresh from the grid
 * at each call.
 */
#include "common/gui/EditExp.h"

#include <QTableWidget>

#include "common/EditExpRegras.h"

TEditExp::TEditExp(QWidget* parent) : QLineEdit(parent) {}

void TEditExp::Calcula() {
  QList<kv::exp::Variavel> variaveis;
  // Row 0 is never read, so a grid with a single row, or without column 2, turns variables off.
  const bool usa = useVar_ && varGrid_ && varGrid_->columnCount() > 2 && varGrid_->rowCount() > 1;
  if (usa) {
    for (int r = 1; r < varGrid_->rowCount(); ++r) {
      const QTableWidgetItem* nome = varGrid_->item(r, 1);
      if (!nome || nome->text().isEmpty()) break;
      const QTableWidgetItem* valor = varGrid_->item(r, 2);
      // A name without a value cell is still passed, with an empty value.
      variaveis.append({nome->text(), valor ? valor->text() : QString()});
    }
  }
  const kv::exp::ResultadoExpressao r = kv::exp::Calcula(text(), usa, variaveis);
  valor_ = r.Valor;
  codigoErro_ = r.CodigoErro;
}

QString TEditExp::GetResultText() {
  Calcula();
  return kv::exp::TextoResultado(valor_, mask_);
}
