#pragma once
// The support phone window (TFrmTelefonesKelvor): the maker's contacts are a
// picture of the program folder, "telefonekelvor.bmp", fetched from the update
// server when missing (only when the update server is set and the user says
// so). Esc closes it; the control named when it opened takes the focus back.
#include <QPointer>

#include "maintenance/gui/ui_KvTelefone.h"
#include "platform/gui/KvForm.h"

class TFrmTelefonesKelvor : public TForm, public Ui::TFrmTelefonesKelvor {
  Q_OBJECT
public:
  explicit TFrmTelefonesKelvor(QWidget* owner = nullptr);

  // Lays the window out and shows it modally; the modal result.
  int AtivarTelefone(QWidget* Foco = nullptr);
  // The picture placed when the file is there; otherwise the notice and the
  // offer to fetch it.
  void ImMenuTelefoneClick();
  void BtAtualizarTelefoneClick();

private:
  QPointer<QWidget> foco_;
};

// The window as the sub-menu's phone button opens it.
void AbreTelefonesKelvor();
