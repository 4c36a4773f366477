#pragma once
// The base profile form " Perfil base compatibilidade" (TPerfilKelvor) that the
// opening of the table "perfilbase" shows: maximised, with two hidden edits.
#include "platform/gui/KvForm.h"
#include "tables/gui/ui_KvPerfilBase.h"

class TPerfilKelvor : public TForm, public Ui::TPerfilKelvor {
  Q_OBJECT
public:
  explicit TPerfilKelvor(QWidget* owner = nullptr);
};
