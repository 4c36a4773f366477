#pragma once
// The finance menu: the accounts screen on each kind of account, the balance,
// transfer and statement dialogs, and the finance lookup tables (result centres,
// chart of accounts, master centres, cost sharing, bank accounts, banks).
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuVeltrane.h"

class TFrameMenuVeltrane : public TFrameTransparent, public Ui::TFrameMenuVeltrane {
  Q_OBJECT
public:
  explicit TFrameMenuVeltrane(QWidget* owner = nullptr);
  void MontaMenu();
};

// Makes the menu the frame of the module entry "Financeiro" and installs what its
// buttons open of the screens this program has.
void InstalaMenuVeltrane();
