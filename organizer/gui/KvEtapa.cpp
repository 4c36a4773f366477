#include "organizer/gui/KvEtapa.h"

#include <QApplication>
#include <QPointer>

TEtapaKelvor::TEtapaKelvor(QWidget* owner) : TForm(owner) {
  setupUi(this);
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  SetWindowState(wsMaximized);
}

void AbreEtapaProjeto(TForm* Chamador) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<TEtapaKelvor*>(w)) {
      aberta->Close();
      delete aberta;
    }
  QPointer<TForm> chamador(Chamador);
  if (chamador) chamador->hide();
  auto* f = new TEtapaKelvor;
  f->ShowModal();
  if (chamador) chamador->show();
}
