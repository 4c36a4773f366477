/*
 * Builds the base profile form, which maximises itself when shown and frees itself when closed.
 */
#include "tables/gui/KvPerfilBase.h"

TPerfilKelvor::TPerfilKelvor(QWidget* owner) : TForm(owner, QStringLiteral("PerfilKelvor")) {
  setupUi(this);
  OnShow = [this](QObject*) { SetWindowState(wsMaximized); };
  OnClose = [](QObject*, TCloseAction& Action) { Action = caFree; };
}
