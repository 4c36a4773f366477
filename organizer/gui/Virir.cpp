/*
 * Closes with caFree, so create the window with new and don't touch it after Editar.
 */
#include "organizer/gui/Virir.h"

TCadOtica::TCadOtica(QWidget* owner) : TForm(owner) {
  setupUi(this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
}

void TCadOtica::Editar() { Close(); }
