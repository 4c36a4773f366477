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

#include <functional>

// Shows a new project-stage window modally, the calling window hidden meanwhile
// and shown again after. An open one is closed first, and the new one comes after
// a pause of 2 seconds (Pausa, in milliseconds; kv::Aguarda by default): only then,
// never when none was open.
void AbreEtapaProjeto(TForm* Chamador);
void AbreEtapaProjeto(TForm* Chamador, const std::function<void(int Milissegundos)>& Pausa);
