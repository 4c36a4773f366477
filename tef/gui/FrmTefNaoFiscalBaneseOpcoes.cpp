/*
 * Shows three radio buttons in a stay-on-top dialog and turns the checked one into an operation
 * code.
 */
#include "tef/gui/FrmTefNaoFiscalBaneseOpcoes.h"

#include "tef/FrmTefNaoFiscalBaneseOpcoesRegras.h"
#include "tef/gui/FrmTefNaoFiscalOpcoes.h"

TTefNaoFiscalBaneseOpcoes::TTefNaoFiscalBaneseOpcoes(QWidget* owner)
    : TForm(owner, QStringLiteral("TefNaoFiscalBaneseOpcoes")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  DefineBotoesDialogoTef(BitBtn1, nullptr);
}

int TTefNaoFiscalBaneseOpcoes::Operacao() const {
  // The position here is the index OperacaoBaneseTef receives, so reordering changes the
  // operation; -1 means none is checked.
  const QRadioButton* botoes[] = {RadioButton1, RadioButton2, RadioButton3};
  for (int i = 0; i < 3; ++i)
    if (botoes[i]->isChecked()) return OperacaoBaneseTef(i);
  return OperacaoBaneseTef(-1);
}
