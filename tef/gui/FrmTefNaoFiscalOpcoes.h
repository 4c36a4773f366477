#pragma once
// The options dialog ("Menu Opções") of the D-TEF administrative menu.
#include "platform/gui/KvForm.h"
#include "tef/gui/ui_FrmTefNaoFiscalOpcoes.h"

// The buttons of the network dialogs: OK (Enter), cancel (Esc) and, when the dialog
// has it, retry.
void DefineBotoesDialogoTef(TButton* Ok, TButton* Cancela, TButton* Voltar = nullptr);

class TTefNaoFiscalOpcoes : public TForm, public Ui::TTefNaoFiscalOpcoes {
  Q_OBJECT
public:
  explicit TTefNaoFiscalOpcoes(QWidget* owner = nullptr);
  void FormShow(QObject* Sender);
};
