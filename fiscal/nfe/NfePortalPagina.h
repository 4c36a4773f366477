#pragma once
// The national portal's full-query result page read back as an NF-e.
//
// The page is data: its HTML is turned into a list of cells (the text of each block
// line, cells separated by "|&|"), labels are looked up in that text and the values
// beside them fill a document model, which the NF-e writer turns into XML (escaping
// whatever the page held). A label the page lacks leaves its field empty or 0; the
// reading never stops on a missing label.
#include <QString>

class TNFe;

// Cell separator of the page text.
inline constexpr const char* kSeparadorCelulaPortal = "|&|";

// The page HTML as cells: the body's text, one cell per block line, each cell ended
// by "|&|"; script-like lines and empty lines are dropped.
QString TextoPaginaPortal(const QString& Html);

// Fills the model from the page HTML (an empty model is expected). The layout version
// of the note is the one the page shows ("4.00" when it shows none). An amount
// is read in the page's form ("1.234,56"); one that is no number at all is 0,
// one written as a number in another form ("1.5", "12,3,4") stops the reading:
// false, and the reason in *Recusa.
bool LerPaginaPortalNFe(const QString& Html, TNFe& NFe, QString* Recusa = nullptr);

// The note of the page as NF-e XML (inside nfeProc when the page shows a protocol);
// empty, with the reason in *Recusa, for a page with an amount written as a
// number in another form.
QString ConverterHtmlNFe(const QString& Html, QString* Recusa = nullptr);
