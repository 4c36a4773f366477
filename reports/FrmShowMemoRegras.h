#pragma once
// Rules of the text viewer (TShowMemoForm): the printer label, how a printer
// kind prints, and the statement that hands the viewer's text to a template.
#include <QString>

namespace showmemo {

// " Tipo de impressora = " and the kind with its words capitalised; without a
// kind, " Não definido impressora sistema assumirá genérica"; with a template
// (".fr3" in its name), " Fast impressora = " and the kind.
QString RotuloImpressora(const QString& tipo, const QString& modelo);
bool UsaModelo(const QString& modelo);

// How the viewer prints by the printer kind: through the printer driver (the
// thermal and roll kinds of the two lists, "PROCOMP", "BEMATECH - MP4000TH"; a
// kind that is the beginning of an entry counts) or raw on the text printer.
enum class Caminho { Driver, Bruto };
Caminho CaminhoImpressao(const QString& tipo);

// "select (<the text as an escaped SQL literal>) forma".
QString SqlTextoModelo(const QString& texto);

}  // namespace showmemo
