#pragma once
// The popular-pharmacy authoriser "Autorizador Farmácia Popular - SUS": the entry
// the counter, the tills and the payment call with an operation ("ABRIR",
// "CANCELAR", "CONFIRMAR", "VINCULADO") and a document. The authorisation exchange
// is not part of this program: the entry returns at once, shows nothing and
// writes nothing.
#include "organizer/gui/ui_TmFarmaciaPopular.h"
#include "platform/gui/KvForm.h"

class TformFarmacia : public TForm, public Ui::TformFarmacia {
  Q_OBJECT
public:
  explicit TformFarmacia(QWidget* owner = nullptr);
  void ExecutarOperacao(const QString& Operacao, const QString& Documento);
};
