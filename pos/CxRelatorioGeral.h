#pragma once
// The plain-text reports of a period for the receipt printer: the general till
// report "RELATORIO GERAL" (gross and net values, discounts, cancellations,
// money put in and taken out, the opening fund, the totals per form of payment)
// and the X reading "RELATORIO MOVIMENTO X" (the documents with a fiscal note:
// gross, cancelled and net sales, ICMS per rate, the till's money in and out,
// the NFC-e left behind and the means of payment). The lines are composed in a
// text of their own and printed by the text-report printer.
#include <QString>
#include <QStringList>

#include "pos/CxRelatorioCaixa.h"

// The lines of the general till report (42 columns) of Filtro's company,
// operator, till and period; DataHora chooses the movements by date and time
// rather than by whole days. Read on the session's shared connection.
QStringList TextoRelatorioGeral(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro, bool DataHora = true,
                                const ProgressoRelatorio& Etapa = {});
// Composes it and prints it ("Fechamento de caixa").
void MontaRelatorioGeral(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro, bool DataHora = true,
                         const ProgressoRelatorio& Etapa = {});

// The lines of the X reading (42 columns; only the dates of the period count),
// read on the session's shared connection.
QStringList TextoLeituraX(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro);
// Composes it and prints it ("RELATORIO MOVIMENTO X").
void MontaLeituraX(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro);
