#pragma once
// The save formats of the report previews besides PDF: the draft text (the lines
// of each page as plain text, placed by their position), an HTML page (every
// text, line and box of a page absolutely placed, pictures embedded) and a
// spreadsheet (one row per text line of the pages, one cell per text, in the
// XML spreadsheet format that spreadsheet programs open as .xls).
#include <QByteArray>
#include <QString>

#include "platform/KvRelatorioPaginas.h"

namespace kv::rel {

// Text: each page's texts sorted into lines by their position, columns placed by
// their left edge at the given width of a character (units); pages separated by
// a form feed.
QString TextoDasPaginas(const Paginas& p, double larguraCaractere = 6.0);
QString HtmlDasPaginas(const Paginas& p);
QByteArray PlanilhaDasPaginas(const Paginas& p);

// Writes the bytes to the file (replacing it); false with the reason in erro.
bool GravaArquivo(const QString& arquivo, const QByteArray& dados, QString* erro = nullptr);

}  // namespace kv::rel
