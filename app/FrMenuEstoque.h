#pragma once
// The stock menu: two rows of large buttons for the product register, the
// movement documents, the stock adjustment and count, the merge of documents into
// one invoice, the price tables and price adjustment, the product lookup tables
// (groups, subgroups, tax codes, natures of operation, units, carriers), the
// transfer between companies and the promotions, each enabled by its right. A
// button whose screen is not installed (DefineAberturaMenu with its name) stays
// disabled. The rows are in app/FrMenuBotoesRegras.h.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuEstoque.h"

class TFrameMenuEstoque : public TFrameTransparent, public Ui::TFrameMenuEstoque {
  Q_OBJECT
public:
  explicit TFrameMenuEstoque(QWidget* owner = nullptr);
  void MontaMenu();
};

// Makes the stock menu the frame of the module entry "Estoque" and installs what
// its buttons open of the screens this program has: the lookup tables, the
// stock count and the MDF-e screen.
void InstalaMenuEstoque();
