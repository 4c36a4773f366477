#pragma once
// The transfer dialog "DOC - Transferência entre Contas" (TFrmCprDoc): an amount
// moved from one bank or cash account to another, possibly between two
// companies of the group. The checks and the posting are finance/CprDocRegras.h's.
#include "finance/CprDocRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_CprDoc.h"
#include "platform/gui/KvForm.h"

class TFrmCprDoc : public TForm, public Ui::TFrmCprDoc {
  Q_OBJECT
public:
  // Sessao: the session to work in (none: the program's, made now).
  explicit TFrmCprDoc(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TFrmCprDoc() override;

  SessaoFinanceiro Sessao;

  // Fills the lists, clears the fields, dates today and shows the dialog (non-modal, on top).
  void Doc();
  // Checks and writes the transfer; closes after a success.
  void SigaDocClick();
  // The transfer as the controls hold it.
  Transferencia Dados() const;

private:
  void tecla(QObject* Sender, int& Key, TShiftState Shift);
  void valorExit();
};
