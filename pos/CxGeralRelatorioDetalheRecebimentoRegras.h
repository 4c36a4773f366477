#pragma once
// The data of the report "Recebimento Detalhado no Caixa": every till movement
// of a period by form of payment (the sale payments and the opening balance by
// their own form, money put in or taken out by the form it moved in), in the
// workstation's work tables tempmovitot<machine> (one row per form, with its
// total) and tempmoviment<machine> (one row per movement).
#include <QString>

#include "pos/CxRelatorioCaixa.h"

// Fills the two work tables of the session's workstation for Filtro's company,
// user, till and period (to the minute when its bounds are typed so, else
// whole days), read on its shared connection; returns the report's subtitle.
QString ColetaRecebimentoDetalhado(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                                   const ProgressoRelatorio& Progresso = {});
