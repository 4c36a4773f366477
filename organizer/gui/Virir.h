#pragma once
// The optical measurements register "Ótica - Cadastro de médições": the entry
// of the counter's and the cashier till's optical buttons. The register itself is
// not part of this program: Editar closes the window at once, which frees it.
#include "organizer/gui/ui_Virir.h"
#include "platform/gui/KvForm.h"

class TCadOtica : public TForm, public Ui::TCadOtica {
  Q_OBJECT
public:
  explicit TCadOtica(QWidget* owner = nullptr);
  void Editar();
};
