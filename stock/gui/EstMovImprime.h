#pragma once
// The movement screen's prints: the chooser panel (PnImprimir) opened by
// "Preview Geral" and the print button, and the routines its choices run (the
// A5 note, the A4 notes through the A4 sale note, the receipt rolls and quick
// letters on the raw printer, the till's roll layouts and service voucher, the
// dispatch and custody notes). InstalaImpressaoMovimento installs the work of
// the buttons by their names (DefineAcaoMovimento).
#include <QString>
#include <functional>

class TEstoqueSaida;
class QObject;
class QWidget;

void InstalaImpressaoMovimento();

// The handlers, as the buttons call them.
void PreviewGeralClick(TEstoqueSaida& Tela, bool BotaoImprimir);
// Runs the selected choice; Imprimir: from the panel's print button (mode "P"),
// otherwise mode "V".
void SigaImprimirClick(TEstoqueSaida& Tela, bool Imprimir);
void SaidaImprimirClick(TEstoqueSaida& Tela);
// The address labels of the listed documents' customers, previewed.
void MontaEtiqueta(TEstoqueSaida& Tela);

// The product label generator a purchase's label image opens on the batch it
// fills; installed by the product labels' part. Until then the image has no
// work and stays disabled.
using GeradorEtiquetasMovimento = std::function<void(QWidget* Pai)>;
void DefineGeradorEtiquetasMovimento(GeradorEtiquetasMovimento Gerador);
// The batch filled from the items, then the generator.
void BtEtiquetaClick(TEstoqueSaida& Tela);
