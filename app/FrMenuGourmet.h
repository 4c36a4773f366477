#pragma once
// The restaurant module's menu (the "Brisvel" entry): the restaurant's kits and
// recipes, each enabled by its right; its service button ImMenuAtendimento, which
// Alt+A on the main window presses, does nothing.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuGourmet.h"

class TFrameMenuGourmet : public TFrameTransparent, public Ui::TFrameMenuGourmet {
  Q_OBJECT
public:
  explicit TFrameMenuGourmet(QWidget* owner);
  void MontaMenu();
  void ImMenuAtendimentoClick(QObject*) {}
};
