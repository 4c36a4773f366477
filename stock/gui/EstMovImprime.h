#pragma once
// The movement screen's prints: the chooser panel (PnImprimir) opened by
// "Preview Geral" and the print button, and the routines its choices run (the
// A5 note, the A4 notes through the A4 sale note, the receipt rolls and quick
// letters on the raw printer, the till's roll layouts and service voucher, the
// dispatch and custody notes). InstalaImpressaoMovimento installs the work of
// the buttons by their names (DefineAcaoMovimento).
#include <QString>

class TEstoqueSaida;
class QObject;

void InstalaImpressaoMovimento();

// The handlers, as the buttons call them.
void PreviewGeralClick(TEstoqueSaida& Tela, bool BotaoImprimir);
// Runs the selected choice; Imprimir: from the panel's print button (mode "P"),
// otherwise mode "V".
void SigaImprimirClick(TEstoqueSaida& Tela, bool Imprimir);
void SaidaImprimirClick(TEstoqueSaida& Tela);
