#pragma once
// The rules of the operator's till closing (pos/gui/CxGeralFechaCaixaOperador,
// TCxFechaCaixaOperador) without widgets: the suggested period, and the count
// of the system's side of a period, stored as one apurado row and one
// apuradodet row per group, which the closing screen then shows to the
// operator.
//
// A period is the operator's movements on one till from the start minute to
// the end minute, the whole last minute included. Cancelled sales ("CV -" and
// "CV(" documents) and exchanges are left out; the change handed back ("( - )
// Troco") is counted, as the till's balance counts it. The summary groups by
// form of money (the till's own movements keep it in Vendedor); the detailed
// closing keeps the sales per form of payment (the change with the cash it
// left in) and the opening balance, entries, withdrawals and cash drops in
// groups of their own. Groups are told apart as the database tells their
// rows apart.
#include <QString>
#include <functional>

// The period of a closing; dates dd/mm/yyyy, start and end dd/mm/yyyy hh:mm.
struct PeriodoFechamento {
  QString Data, Caixa, Operador, Inicio, Fim;
};

// The SQL condition that leaves out the movements no closing counts.
QString ExclusoesFechamento();

// The window's period: today from 00:00 to now (Agora, dd/mm/yyyy hh:mm:ss);
// with Sugere (the network option "cxfechaoperadorsugerehorario") the span of
// the movements still to close: after the whole last minute of the last closed period of the date,
// or, without one, those of the operator and till not in any closed period.
PeriodoFechamento PeriodoSugerido(const QString& Data, const QString& Caixa, const QString& Operador,
                                  const QString& Agora, bool Sugere);

// The group a movement falls into.
QString GrupoFechamento(const QString& FormaPagamento, const QString& Vendedor, bool Resumido);

enum class ResultadoFechamento { Feito, PeriodoFechado, SemMovimentos };
// Counts the period: refuses a period overlapping a closed one, discards an
// open overlapping one, and writes the period's rows, all in one posting.
// Progresso gets the position and the number of movements.
ResultadoFechamento MontaFechamento(const PeriodoFechamento& Periodo, bool Resumido,
                                    const std::function<void(int Posicao, int Maximo)>& Progresso = {});
QString TextoPeriodoFechado();
QString TextoSemMovimentos();

// The statement that lists the operator's open closings, newest first.
QString SqlFechamentosAbertos(const QString& Operador);
