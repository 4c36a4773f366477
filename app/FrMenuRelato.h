#pragma once
// The reports menu: the report, SPED fiscal, Sintegra and SPED PIS/COFINS tool
// programs (separate programs in the program folder, started with their argument
// list; a missing one is reported, nothing is fetched) and the income statement.
// "Gráficos" has no action.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuRelato.h"

class TFrameMenuRelato : public TFrameTransparent, public Ui::TFrameMenuRelato {
  Q_OBJECT
public:
  explicit TFrameMenuRelato(QWidget* owner = nullptr);
  void MontaMenu();
};

// Makes the menu the frame of the module entry "Relatórios" and installs what its
// buttons open of the screens this program has.
void InstalaMenuRelato();
