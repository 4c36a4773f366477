#pragma once
// The Banese administrative options ("Opções - Banese"): reprint, cancellation or
// closing.
#include "platform/gui/KvForm.h"
#include "tef/gui/ui_FrmTefNaoFiscalBaneseOpcoes.h"

class TTefNaoFiscalBaneseOpcoes : public TForm, public Ui::TTefNaoFiscalBaneseOpcoes {
  Q_OBJECT
public:
  explicit TTefNaoFiscalBaneseOpcoes(QWidget* owner = nullptr);
  // The operation of the chosen button: 1 reprint, 2 cancellation, 3 closing.
  int Operacao() const;
};
