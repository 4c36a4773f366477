#pragma once
// Draws the pages of a report (the display list of platform/KvRelatorioPaginas.h)
// on a painter, and from there on the screen, a printer (Qt's print support on a
// CUPS destination), a PDF (QPdfWriter) or page pictures.
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/KvImpressoras.h"
#include "platform/KvRelatorioPaginas.h"

class QPainter;

namespace kv::rel {

// Draws one page on a painter whose coordinates are report units (1/96 inch).
void PintaPagina(QPainter& p, const Pagina& pagina);
// The page as a picture at the resolution (dots per inch), on white.
QImage ImagemPagina(const Pagina& pagina, double dpi);

// Writes pages first..last (1-based; 0 as last: to the end) as a PDF.
bool GravaPdf(const Paginas& paginas, const QString& arquivo, int primeira = 1, int ultima = 0,
              QString* erro = nullptr);
// One JPEG per page: for "folder/name.jpg" writes folder/p001name.jpg, p002 ...
bool GravaImagensPaginas(const Paginas& paginas, const QString& modeloArquivo, int dpi, QStringList* arquivos = nullptr,
                         QString* erro = nullptr);
// One HTML file with each page as a PNG picture inside it (no file beside it), at
// 150 dots per inch shown at the page's size.
bool GravaHtmlPaginas(const Paginas& paginas, const QString& arquivo, QString* erro = nullptr);
// Prints pages first..last, copies times, on the printer: a CUPS destination
// through Qt's print support, a file target as a new numbered PDF, a device as
// the PDF written to it.
bool ImprimePaginas(const Paginas& paginas, const kv::impressao::Impressora& impressora, int primeira = 1,
                    int ultima = 0, int copias = 1, QString* erro = nullptr);

// Installs Qt's print support as the reader of the CUPS destinations and their
// paper, and the functions above as the output service of the printer model.
void InstalaSaidaRelatorio();

}  // namespace kv::rel
