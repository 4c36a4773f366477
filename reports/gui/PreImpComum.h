#pragma once
// What the report preview windows share: the printer panel (printer list and
// page range), the page-range print on the chosen printer, the range of the save
// panels, and the colour of an entered field.
#include <QString>

#include "platform/KvRelatorioPaginas.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace preimp {

// The "Todas" choice, the "Página" choice and the two edits of a range panel for
// a report of n pages.
void PreparaFaixa(int paginas, QRadioButton* todas, QRadioButton* faixa, QLineEdit* inicio, QLineEdit* fim);
// Fills the printer list with the program's printers, the current one chosen,
// and stores the current printer in IndiceImpressoraSistema and IndiceImpressoraEscolhida.
// False (the message shown) when there is no printer.
bool PreparaImpressoras(QComboBox* lista);
// A range edit that holds no page number shows the message with the title and
// focuses that edit (the handler ends).
void ConfereNumerosDaFaixa(QLineEdit* inicio, QLineEdit* fim, const QString& titulo);
// Prints the range on the chosen printer, which becomes the program's current
// printer; IndiceImpressoraEscolhida follows the choice and, when it differs from
// IndiceImpressoraSistema, becomes the program's default printer
// (DefineImpressoraPadrao). A range edit without a page number, or a range whose last page is before the first shows
// the message with the title and focuses inicio (the handler ends); a failed
// print is reported. volta: the printer current before
// the job becomes IndiceImpressoraEscolhida and the default again afterwards.
void ImprimeFaixa(const kv::rel::Paginas& paginas, QComboBox* lista, QLineEdit* inicio, QLineEdit* fim,
                  const QString& tituloFaixa, bool volta);
// Paints an edit light yellow on entry and back to the window colour on exit.
void LigaCorEntrada(QWidget* w);

// When a preview closes: the movement screen, when open, comes back to the front
// maximised with the focus (the reference is then emptied).
void VoltaTelaAposPrevia();

}  // namespace preimp
