#pragma once
// The tables menu: two rows of buttons for the registers of customers,
// suppliers, employees, companies and potential customers and the general lookup
// tables (payment forms, daily dollar, states, cities, sectors, referral media),
// each enabled by its right; the cities button shows only with its right. A
// button whose screen is not installed stays disabled.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuTabelas.h"

class TFrameMenuTabelas : public TFrameTransparent, public Ui::TFrameMenuTabelas {
  Q_OBJECT
public:
  explicit TFrameMenuTabelas(QWidget* owner = nullptr);
  void MontaMenu();
};

// Makes the menu the frame of the module entry "Tabelas" and installs what its
// buttons open of the screens this program has.
void InstalaMenuTabelas();
