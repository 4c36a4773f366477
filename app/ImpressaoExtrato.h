#pragma once
// The bank statement's printout on the report kit's generic list form
// (TGenerico01): what the statement screen (finance/gui/CprExtrato.h) prints once
// the program installs it.
#include <QWidget>

struct PedidoExtrato;
struct ExtratoBancario;
struct SessaoFinanceiro;

// Previews the statement's lines of the session's tempextrato, in their order,
// with its titles, columns and sums; Foco is focused again when the preview closes.
void ImprimeExtratoBancario(const PedidoExtrato& Pedido, const ExtratoBancario& Extrato, const SessaoFinanceiro& Sessao,
                            QWidget* Foco);
// Installs ImprimeExtratoBancario as the statement screen's printout.
void InstalaImpressaoExtrato();
