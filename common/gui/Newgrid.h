#pragma once
// A data grid that never shows a vertical scroll bar (the item list of the
// counter sale screen scrolls with the keyboard only).
#include "platform/gui/KvGrade.h"

class TNoVertScrollDBGrid : public TDBGrid {
  Q_OBJECT
public:
  explicit TNoVertScrollDBGrid(QWidget* parent = nullptr);
};
