#pragma once
// The production module's menu (the "Produção" entry): the raw-material kits and
// the process kits of production, each enabled by its right.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuProducao.h"

class TFrameMenuProducao : public TFrameTransparent, public Ui::TFrameMenuProducao {
  Q_OBJECT
public:
  explicit TFrameMenuProducao(QWidget* owner = nullptr);
  void MontaMenu();
};

// Makes the menu the frame of the module entry "Produção" and installs what the
// production and restaurant menus' kit buttons open.
void InstalaMenuProducao();
