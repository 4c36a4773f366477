#pragma once
// The conversion and cancellation buttons of the movement screen: BtConverter
// hands the focused document to the conversion window after the screen's own
// checks (history, a DAV document, a consignment return in progress, the
// consignment link, a quotation's potential customer), BtCancelaVenda to the
// cancellation window. InstalaConversaoMovimento installs their work by name.

class TEstoqueSaida;

void InstalaConversaoMovimento();
void ConverterClick(TEstoqueSaida& Tela);
void BtCancelaVendaClick(TEstoqueSaida& Tela);

