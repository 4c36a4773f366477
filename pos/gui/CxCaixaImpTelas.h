#pragma once
// The screens and the print canvas of the till's prints, installed behind the
// openers of the lower layers: the printer chooser (AbreEscolhaImpressora), the
// text viewer (ImprimeMemo) and its printing by printer kind, the preview of
// ImprimeVisualizaRelatorio, the runner of the page notes (ExecutaFormularioFortes),
// the minimising of the screen that asked for a page note, the till's report
// templates and the real print canvas of driver printing.
// The program calls it once at start-up.
void InstalaImpressaoRecibos();
