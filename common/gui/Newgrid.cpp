/*
 * Turns the vertical scroll bar off in the constructor, nothing more.
 */
#include "common/gui/Newgrid.h"

TNoVertScrollDBGrid::TNoVertScrollDBGrid(QWidget* parent) : TDBGrid(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
