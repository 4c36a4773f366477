#pragma once
// "Impressão de Contrato": the contract of one customer from one of the shop's
// four clause models, previewed through its template; model 4 over one of the
// customer's sales. Opened by the customer register and the account centre
// (AbreContrato); the rules are customers/ContratoRegras.
#include "customers/ContratoRegras.h"
#include "customers/gui/ui_KvContrato.h"
#include "platform/gui/KvForm.h"

class TKelvorContrato : public TForm, public Ui::TKelvorContrato {
  Q_OBJECT
public:
  explicit TKelvorContrato(QWidget* owner = nullptr);

  // Reads the customer of that record number and shows the window modally.
  void AtivarContrato(const QString& Recno);
  void CbTipoListagemClick();
  void BtSigaClick();

  ClienteContrato Cliente;
};

// The calling screen minimised meanwhile and back as it was after.
void AbreContrato(QWidget* Chamador, const QString& Recno);
