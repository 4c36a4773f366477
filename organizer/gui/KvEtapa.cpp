#include "organizer/gui/KvEtapa.h"

#include <QApplication>
#include <QPointer>

#include "platform/KvTimer.h"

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
  // The window closed above goes before the new one comes.
  kv::Aguarda(2000);
  auto* f = new TEtapaKelvor;
  f->ShowModal();
  if (chamador) chamador->show();
}
