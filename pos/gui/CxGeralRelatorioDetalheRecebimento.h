#pragma once
// The report "Recebimento Detalhado no Caixa": every till movement of a period
// grouped by form of payment, with a subtotal per form and a grand total, on the
// grouped list form. The data are gathered by
// pos/CxGeralRelatorioDetalheRecebimentoRegras.h.
#include <functional>

#include "pos/CxRelatorioCaixa.h"

// Gathers and previews the report; AoFechar runs when the preview closes.
void MontaRecebimentoDetalhado(const FiltroRelatorioCaixa& Filtro, const ProgressoRelatorio& Progresso = {},
                               const std::function<void()>& AoFechar = {});
