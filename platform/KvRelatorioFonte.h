#pragma once
// Text measuring of the reports. Every report font is drawn with one of three
// fixed faces of the fonts-liberation package, metric-compatible with the fonts
// the layouts name: "Liberation Sans" for Arial, Tahoma, Verdana and any other
// name, "Liberation Mono" for the fixed-pitch fonts (Courier New, Courier,
// Lucida Console, Fixedsys, Terminal), "Liberation Serif" for Times New Roman. Sizes are taken without hinting and without kerning, so a
// text has the same width on the screen, in a PDF and in the tests whatever the
// device. Needs the application's GUI part (QGuiApplication).
#include <QFont>
#include <QString>

#include "platform/KvRelatorioPaginas.h"

namespace kv::rel {

// The Qt font that draws a report font at a size of 100 units (1/96 inch): the
// painter scales it to the real size, so fractional sizes are exact.
QFont FonteQt(const Fonte& f);
// The face that draws it ("Liberation Sans" ...).
QString FaceDe(const QString& nome);
// Whether the layouts' font name is a fixed-pitch font (columns of characters).
bool PassoFixo(const QString& nome);

// Maps the fixed-pitch font names of the layouts and screens ("Fixedsys", "Courier
// New", "Courier", "Terminal", "Lucida Console"), which this system does not have,
// to an installed monospaced face (Liberation Mono, else DejaVu Sans Mono), so that
// any QFont naming them keeps its columns. Called once at the start, after the
// application object exists.
void SubstituiFontesPassoFixo();

// Width of a text, height of a line and distance from a line's top to its
// baseline, in units.
double LarguraTexto(const Fonte& f, const QString& texto);
double AlturaLinha(const Fonte& f);
double Ascendente(const Fonte& f);

// Breaks a text into lines that fit in the width: at the line breaks of the text
// and, with quebra, between words (a word longer than the width is cut).
QStringList QuebraLinhas(const Fonte& f, const QString& texto, double largura, bool quebra);

}  // namespace kv::rel
