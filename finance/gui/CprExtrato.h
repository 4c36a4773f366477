#pragma once
// The bank statement screen "Extratos Bancarios Previsto e Realizado"
// (TExtratoBancario, shown as "Extrato Bancário"): one account, a period, the
// kind (reconciled, realised, future), the order (by date or by cheque number)
// and whether the opening balance counts reconciled movements only. Siga (Alt+S)
// builds the statement (finance/CprExtratoRegras.h) into the workstation's
// tempextrato and prints it through the printout the program installs (the
// report kit's generic list form).
#include <functional>

#include "finance/CprExtratoRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_CprExtrato.h"
#include "platform/gui/KvForm.h"

// The printout of a statement: its request, its figures (the lines are in the
// session's tempextrato, in the order chosen), the session and the control that
// takes the focus back when the preview closes.
using ImpressaoExtrato = std::function<void(const PedidoExtrato& Pedido, const ExtratoBancario& Extrato,
                                            const SessaoFinanceiro& Sessao, QWidget* Foco)>;
void DefineImpressaoExtrato(ImpressaoExtrato Impressao);

class TExtratoBancario : public TForm, public Ui::TExtratoBancario {
  Q_OBJECT
public:
  // Sessao: the session to work in (none: the program's, made now).
  explicit TExtratoBancario(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TExtratoBancario() override;

  SessaoFinanceiro Sessao;

  // Dates the period (first of the month to today), fills the accounts and shows the form.
  void GeraExtrato();
  // Checks the fields, builds the statement and prints it.
  void GerarExtrato();
  // The request as the controls hold it.
  PedidoExtrato Pedido() const;

private:
  void tecla(QObject* Sender, int& Key, TShiftState Shift);
  void rotulosDoTipo();
};
