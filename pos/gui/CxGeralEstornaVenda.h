#pragma once
// The sale reversal " Estornar Operação" (TCxGeralEstornaVendaFrm): the cashier
// types the number of a stored sale; its items return to the sale in progress
// of the till's data module and the stored sale is removed, so that it can be
// corrected and paid again. The rules are in pos/CxGeralEstornaVendaRegras.h.
#include <QChar>

#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralEstornaVenda.h"

class TCaixaDb;

class TCxGeralEstornaVendaFrm : public TForm, public Ui::TCxGeralEstornaVendaFrm {
  Q_OBJECT
public:
  TCxGeralEstornaVendaFrm(TCaixaDb* Db, QWidget* owner = nullptr);

  // Presets the number and shows the window modally.
  void ExecutarEstorno();
  // Whether a sale was taken back into the sale in progress (its client with it).
  bool Estornou() const { return estornou_; }

  void FormCreate(QObject* Sender);
  void SigaEstornarVendaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);

private:
  TCaixaDb* db_;
  bool estornou_ = false;
};
