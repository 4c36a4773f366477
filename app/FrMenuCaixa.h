#pragma once
// The sales menu: one row of large buttons that open the till, the counter sale,
// the dispatch, the envelope numbering, the product search, the transfer between
// companies, the promotions and the SAT menu, each enabled by its right. Each
// screen's subsystem installs what its button opens (DefineAberturaMenu with the
// button's name); until then the button stays disabled.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuCaixa.h"

class TFrameMenuCaixa : public TFrameTransparent, public Ui::TFrameMenuCaixa {
  Q_OBJECT
public:
  explicit TFrameMenuCaixa(QWidget* owner = nullptr);
  void MontaMenu();
};
