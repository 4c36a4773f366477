#pragma once
// The Interleaved 2 of 5 barcode of the report kit: an even number of digits drawn as
// filled bars on a page (the bank slips' 44-digit barcode), narrow bars and spaces
// of one width, wide ones Proporcao times as wide, with the start and stop patterns.
#include <QString>

#include "platform/KvRelatorioPaginas.h"

namespace kv::rel {

// The width the code takes for Digitos digits.
double LarguraI25(int Digitos, double Fino, double Proporcao = 3.0);
// Draws the code at (X, Y), Altura high; false (nothing drawn) when the text is not
// an even number of digits.
bool DesenhaI25(Pagina& P, double X, double Y, double Altura, const QString& Digitos, double Fino,
                double Proporcao = 3.0, const QString& Elemento = QStringLiteral("CodigoBarras"));

// Code 128 (libzint): the text encoded in the code sets that make it shortest
// (a run of digits in set C), drawn as filled bars scaled to fill Largura, Altura
// high, at (X, Y). The bars are whole modules of Largura / Modulos(Texto) units.
// False (nothing drawn) when the text cannot be encoded.
int ModulosCode128(const QString& Texto);
bool DesenhaCode128(Pagina& P, double X, double Y, double Largura, double Altura, const QString& Texto,
                    const QString& Elemento = QStringLiteral("CodigoBarras"));

// Label barcodes drawn to fill a box: the bars scaled so the whole symbol spans
// Largura from X, Altura high.
// Code 39 with start and stop "*", no check character, wide bars three times the
// narrow ones, one narrow space between characters; lower-case letters are
// upper-cased. The text as the symbol carries it; empty when a character is outside
// the symbology (digits, A-Z, space and - . $ / + %).
QString TextoCode39(const QString& Texto);
bool DesenhaCode39(Pagina& P, double X, double Y, double Largura, double Altura, const QString& Texto,
                   const QString& Elemento = QStringLiteral("CodigoBarras"));
// Interleaved 2 of 5 scaled to the box; an odd number of digits gets a leading zero.
// False (nothing drawn) for an empty text or one with a non-digit.
bool DesenhaI25Caixa(Pagina& P, double X, double Y, double Largura, double Altura, const QString& Texto,
                     const QString& Elemento = QStringLiteral("CodigoBarras"));

}  // namespace kv::rel
