/*
 * Finds open project-stage windows by walking Qt's top-level widgets, so no pointer to the last
 * one is kept between calls.
 */
#include "organizer/gui/KvEtapa.h"

#include <QApplication>
#include <QPointer>

#include "platform/KvTimer.h"

TEtapaKelvor::TEtapaKelvor(QWidget* owner) : TForm(owner) {
  setupUi(this);
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  SetWindowState(wsMaximized);
}

void AbreEtapaProjeto(TForm* Chamador) { AbreEtapaProjeto(Chamador, kv::Aguarda); }

void AbreEtapaProjeto(TForm* Chamador, const std::function<void(int)>& Pausa) {
  bool fechou = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<TEtapaKelvor*>(w)) {
      aberta->Close();
      delete aberta;
      fechou = true;
    }
  // A QPointer turns null if the caller is destroyed while the modal window runs, so the show at
  // the end is then skipped.
  QPointer<TForm> chamador(Chamador);
  if (chamador) chamador->hide();
  // The window closed above goes before the new one comes.
  if (fechou && Pausa) Pausa(2000);
  auto* f = new TEtapaKelvor;
  f->ShowModal();
  if (chamador) chamador->show();
}
