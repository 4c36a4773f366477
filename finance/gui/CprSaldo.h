#pragma once
// The balance screen "Saldo de Conta Bancária" (TFrmCprSaldo): the period, the
// company, the account and two options; Siga computes the balances
// (finance/CprSaldoRegras.h) and shows them, read-only with their total line,
// in the table viewer.
#include "finance/CprSaldoRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_CprSaldo.h"
#include "platform/gui/KvForm.h"

#include <functional>

// What the balance screen and the transfer dialog share: a form freed when it
// closes, on top, keys previewed; Esc closes, Alt+S runs Siga, Enter moves on
// (Proximo; from Volta, when given, back to Inicio). True when the key was taken.
void PreparaJanelaSaldo(TForm* Form);
bool TeclaJanelaSaldo(TForm* Form, int& Key, TShiftState Shift, const std::function<void()>& Siga,
                      const std::function<void()>& Proximo, QWidget* Volta = nullptr, QWidget* Inicio = nullptr);

// Alt+T opens the calculator, F1 the help topic "COMOUSAR" (true when taken).
bool TeclaCalculadoraAjuda(int& Key, TShiftState Shift);
// The labels of the fields in the theme's solid colour.
void PintaRotulosSaldo(const SessaoFinanceiro& Sessao, std::initializer_list<QLabel*> Rotulos);

class TFrmCprSaldo : public TForm, public Ui::TFrmCprSaldo {
  Q_OBJECT
public:
  explicit TFrmCprSaldo(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TFrmCprSaldo() override;

  SessaoFinanceiro Sessao;

  // Fills the lists, dates the period (first of the month to today) and shows the form.
  void DadosEntradaSaldo();
  // Checks the dates and runs the computation.
  void SigaSaldoClick();
  // The computation for the account (blank: all) and the result shown.
  void ProcessaSaldoNovo(const QString& Conta);
  PedidoSaldo Pedido() const;

private:
  void tecla(QObject* Sender, int& Key, TShiftState Shift);
  // The account list (blank first), as the user's right lets him see them, the
  // account typed kept.
  void preencheContas();
};
