#pragma once
// The bank statement of one account over a period: the balance before the
// period, one line per movement with a running balance, in date order or by
// cheque number (as text). Three kinds: reconciled (settled and reconciled),
// realised (settled) and future (settled plus the open items due in the
// period, at their due dates with their forecast amounts). The lines are written
// into the workstation's tempextrato for the printout.
#include <QDate>
#include <functional>
#include <QList>
#include <QString>

#include "platform/KvCurrency.h"

struct SessaoFinanceiro;

enum class TipoExtrato { Conciliado, Realizado, Futuro };

struct PedidoExtrato {
  QString Conta;
  QDate Inicio, Fim;
  TipoExtrato Tipo = TipoExtrato::Conciliado;
  bool PorCheque = false;        // "por Número do Cheque", else "por Data"
  bool SaldoConciliado = true;   // "Saldo anterior conciliado"
};

struct LinhaExtrato {
  QString Empresa;
  QDate Data;
  QString CustoPrincipal, CustoSecundario, Historico, NumeroDocumento, Conciliado;
  Currency Entrada, Saida, Valor, Saldo;
};

struct ExtratoBancario {
  QString Recusa;  // a refusal to show (nothing was cleared); empty: the statement below
  QString Foco;    // the control a refusal focuses
  Currency SaldoAnterior;  // up to the day before the start
  Currency Limite;         // the account's credit limit
  QString NumeroConta, NomeBanco, Agencia;
  bool ContaCadastrada = false;
  QList<LinhaExtrato> Linhas;
  Currency TotalEntrada, TotalSaida, SaldoFinal;
};

// The accounts the session may take a statement of, in name order: the active
// ones, investment and savings accounts only with the right
// "cpracessoinvestimento", and for a user who sees only some companies of the
// group only the accounts registered to one of his companies (as the balances
// show him).
QStringList ContasExtrato(const SessaoFinanceiro& S);

// Builds the statement (raises EDatabaseError when a statement fails); an
// account the session may not take (ContasExtrato) is refused.
// Progresso, when given, hears every hundredth line taken and the last (its
// number, the count of lines).
ExtratoBancario GeraExtrato(const SessaoFinanceiro& S, const PedidoExtrato& P,
                            const std::function<void(int Linha, int Total)>& Progresso = {});

// The printout's titles: by kind; the account's; the period, limit and opening balance.
QString TituloExtrato(TipoExtrato Tipo);
QString SubtituloExtrato(const PedidoExtrato& P, const ExtratoBancario& E);
QString PeriodoExtrato(const PedidoExtrato& P, const ExtratoBancario& E);
