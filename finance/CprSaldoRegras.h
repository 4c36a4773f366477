#pragma once
// The balances of the shop's bank and cash accounts (the clienteconta of the
// finance rows), from the live rows of recpag and their archive hstconta:
// - the archive's balance and the balance before a date (the opening balance of
//   a bank statement), each into the workstation's balance table tempsaldo;
// - the balance screen's figures of a period: movements, reconciled, realised
//   and forecast balances, overdue amounts, with limit and backing, and a total
//   line.
// The sums are read from grouped selections in one read transaction of the
// session's shared connection, so every figure sees the same rows; the result is
// written whole into tempsaldo on the workstation's connection. A statement that
// fails stops the run: the error is raised (EDatabaseError) and tempsaldo keeps
// what it held, never a result that silently misses a stage.
#include <QDate>
#include <functional>
#include <QList>
#include <QString>

#include "db/TabelaSaldo.h"
#include "platform/KvCurrency.h"

struct SessaoFinanceiro;

// One row of tempsaldo: one account.
struct LinhaSaldo {
  QString Empresa, ClienteConta;
  Currency Entrada, Saida, EntradaConciliada, SaidaConciliada, EntradaNaoConciliada, SaidaNaoConciliada, Saldo,
      SaldoNaoConciliado, SaldoRealComLimite, SaldoFuturoComLimite, SaldoRealComLastro, SaldoFuturoComLastro,
      SaldoRealizado, Recebervencido, Pagarvencido, Limite, Lastro;
};

// The account of card sales not yet in a bank account: never a balance.
inline constexpr const char* ContaCartaoPendente = "XXX-XXX-XXX-XXX";

// The archive's balance of one account (Conta) or of all (empty), only its
// reconciled rows when SoConciliado: received (tipo 4) minus paid (tipo 3 and 6),
// leaving the shares of a split ("DISTRIBUIDO") out. tempsaldo is emptied and
// holds one row per account (the same sums in the reconciled and the
// not-reconciled columns, outputs negative); the result is the sum of Saldo.
Currency CalculaSaldoHistorico(const SessaoFinanceiro& S, const QString& Conta, bool SoConciliado);

// The balance of Conta (all accounts when empty) at the end of the day before
// Data: the archive plus the live rows paid before Data, the card account left
// out, only reconciled rows when SoConciliado. tempsaldo holds one row per account.
// NaMesmaLeitura, when given, runs in the reading's transaction right after the
// balance is read: what it reads on S.Rede is the same snapshot (a row another
// workstation moves across Data meanwhile is neither counted twice nor lost).
Currency CalculaSaldoAnterior(const SessaoFinanceiro& S, const QString& Conta, const QDate& Data, bool SoConciliado,
                              const std::function<void()>& NaMesmaLeitura = {});

// What the balance screen asks.
struct PedidoSaldo {
  QDate Inicio, Fim;
  QString Empresa;  // blank: every company
  QString Conta;    // blank: every account (a chosen one still lists the others)
  bool Investimento = false;  // investment accounts too
  bool ContasZeradas = false; // keep accounts whose forecast balance with limit is zero
};

// The balances of the period, in account order, the total line last; written
// into tempsaldo (Recno 1, 2, ...) as well. Hoje is the server's date (overdue).
// Etapa, when given, hears each step done (1 to EtapasSaldo).
inline constexpr int EtapasSaldo = 15;
QList<LinhaSaldo> ProcessaSaldo(const SessaoFinanceiro& S, const PedidoSaldo& P, const QDate& Hoje,
                                const std::function<void(int Etapa)>& Etapa = {});

// The period's text of the result's title: "01/06/2026 até 15/06/2026".
QString PeriodoSaldo(const PedidoSaldo& P);
