#pragma once
// The collection menu: customers in debt, debt occurrences, collection slips and
// the history of collection events, each enabled by its right.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuCobranca.h"

class TFrameMenuCobranca : public TFrameTransparent, public Ui::TFrameMenuCobranca {
  Q_OBJECT
public:
  explicit TFrameMenuCobranca(QWidget* owner = nullptr);
  void MontaMenu();
};

// Makes the menu the frame of the module entry "Cobrança" and installs what its
// buttons open of the screens this program has.
void InstalaMenuCobranca();
