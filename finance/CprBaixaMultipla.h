#pragma once
// Bulk settlement without widgets: the open rows of a kind that match the
// dialog's selection settled at their expected amounts with the completion
// chosen, one statement per row with the progress shown, all in one
// transaction; and the log of the run.
#include <QDate>
#include <QString>

#include "finance/CprOperacoesRegras.h"

struct SessaoFinanceiro;

struct ResultadoBaixaMultipla {
  int Quantidade = 0;  // rows settled (0 after a failure)
  QString Erro;        // the failure (nothing settled), empty when none
  QString Log;         // the text logged as "Baixa Multipla"
};
// Settles the rows the request selects (its dates already checked and read by
// ConfereBaixaMultipla) and logs the run.
ResultadoBaixaMultipla ExecutaBaixaMultipla(const SessaoFinanceiro& S, const PedidoBaixaMultipla& P,
                                            const QDate& Inicio, const QDate& Fim, const QDate& Pagamento);
// The message of the end of a run (after the user's name where it goes).
QString MensagemBaixaMultipla(const SessaoFinanceiro& S, const ResultadoBaixaMultipla& R);
