#pragma once
// A data grid that never shows a vertical scroll bar: the item list of the
// counter sale screen, which keeps its width for the columns; the arrow keys
// and the mouse wheel still bring every row into view.
#include "platform/gui/KvGrade.h"

class TNoVertScrollDBGrid : public TDBGrid {
  Q_OBJECT
public:
  explicit TNoVertScrollDBGrid(QWidget* parent = nullptr);
};
