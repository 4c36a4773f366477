#pragma once
// The slip issuing window: the slips of the workstation's work table issued as
// printed slips ("Boleto Completo") or as the account's remittance file ("Arquivo de
// Lote"), and MontaBoletoBancario, which the list screens call with their rows.
#include <QString>

#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_BoletoBancario.h"
#include "platform/gui/KvForm.h"

class TTimer;

class TBoletoBancario : public TForm, public Ui::TBoletoBancario {
  Q_OBJECT
public:
  explicit TBoletoBancario(const SessaoFinanceiro& Sessao, QWidget* owner = nullptr);

  TTimer* TimerSaida;

  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void SigaBoletoClick(QObject* Sender);
  void SaidaBoletoClick(QObject* Sender);
  void DefineImpressoraClick(QObject* Sender);
  void Check(QObject* Sender);

private:
  TForm* previaAberta() const;         // the window this one opened (the slips' preview)
  void volta();                        // back from aside, ready for the next run
  void voltaAoFechar(TForm* Previa);  // back once the preview closes
  void carregaRelacao();
  SessaoFinanceiro sessao_;
};

// Checks the receivables of the caller's list (its SQL and bound values) or the
// marked ones, numbers them and opens the window modally; the messages of a failed
// check instead. The caller refreshes its list afterwards.
void MontaBoletoBancario(const SessaoFinanceiro& Sessao, const QString& Sql, TForm* Formulario);
