#pragma once
// The card menu dialog ("Menu cartões"): a network's title, its options and, for
// V&SPague, a side text; OK answers the selected option, the retry button asks the
// network for the menu again.
#include "platform/gui/KvForm.h"
#include "tef/gui/ui_FrmTefNaoFiscalMenu.h"

class TTefNaoFiscalMenu : public TForm, public Ui::TTefNaoFiscalMenu {
  Q_OBJECT
public:
  explicit TTefNaoFiscalMenu(QWidget* owner = nullptr);
  void FormShow(QObject* Sender);
};
