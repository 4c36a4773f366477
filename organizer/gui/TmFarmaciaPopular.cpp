/*
 * Builds a frameless window of fixed size whose one operation ignores both arguments.
 */
#include "organizer/gui/TmFarmaciaPopular.h"

TformFarmacia::TformFarmacia(QWidget* owner) : TForm(owner) {
  setupUi(this);
  setWindowFlag(Qt::FramelessWindowHint);
  setFixedSize(316, 215);
}

void TformFarmacia::ExecutarOperacao(const QString&, const QString&) {}
