#pragma once
// The face of a picture button whose theme has no picture for it: a plate with
// the button's caption (and, when given, one of the program's own icons), a
// lighter plate under the mouse. Buttons that read their pictures from the
// theme call it afterwards; a button that got its pictures keeps them.
#include <QString>

class QImage;
class TImageGen;

// Marks the button's pictures as the blank stand-ins put in place of missing
// ones (or clears the mark once real pictures are loaded).
void MarcaFiguraProvisoria(TImageGen* Botao, bool Provisoria);
bool FiguraProvisoria(const TImageGen* Botao);

// Gives the button the caption plate of Largura x Altura pixels when it has no
// picture or only the blank stand-in of a missing one; Icone names a picture under ":/kelvor/icones/" (without ".png").
void FaceLegendaBotao(TImageGen* Botao, const QString& Legenda, int Largura, int Altura,
                      const QString& Icone = QString());

// The caption plate with the given picture above the caption, whatever the
// button showed: for buttons whose pictures alone would not tell them apart.
void FaceLegendaBotao(TImageGen* Botao, const QString& Legenda, int Largura, int Altura, const QImage& Figura);
