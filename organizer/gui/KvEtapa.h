#pragma once
// The project-stage window: maximised, with the stage number and the project's
// name boxes, which nothing fills yet.
#include "organizer/gui/ui_KvEtapa.h"
#include "platform/gui/KvForm.h"

class TEtapaKelvor : public TForm, public Ui::TEtapaKelvor {
  Q_OBJECT
public:
  explicit TEtapaKelvor(QWidget* owner = nullptr);
};

// Shows a new project-stage window modally (an open one closed first), the
// calling window hidden meanwhile and shown again after.
void AbreEtapaProjeto(TForm* Chamador);
