#pragma once
// The change window "Troco" (TGeralTroco): the change the cashier hands back, in
// large letters, until OK, a key or 15 seconds, and prints the change voucher
// when the workstation asks for it (option caixaimprimetroco of the session the
// window is given, printed in that session). The till movement of the change is
// posted with the sale, which keeps the change for its fiscal document.
#include "app/core/SessaoCaixa.h"
#include "platform/KvCurrency.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvForm.h"
#include "pos/gui/ui_GrTroco.h"

class TGeralTroco : public TForm, public Ui::TGeralTroco {
  Q_OBJECT
public:
  explicit TGeralTroco(const SessaoCaixa& Sessao, QWidget* owner = nullptr);
  // In the program's session.
  explicit TGeralTroco(QWidget* owner = nullptr);

  // Shows the change (text with two decimals) modally; the amounts of the second
  // to fourth forms of the payment are kept for the caller.
  void Executar(Currency Troco, Currency Valor2, Currency Valor3, Currency Valor4);

  void TimerSaidaTimer(QObject* Sender);
  void TempoRespostaTimer(QObject* Sender);
  void FormClose(QObject* Sender);

  TTimer* TimerSaida;
  TTimer* TempoResposta;
  int Contagem = 15;
  Currency Valores[3] = {0, 0, 0};

private:
  SessaoCaixa sessao_;
  Currency troco_ = 0;
};
