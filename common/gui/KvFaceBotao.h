#pragma once
// The face of a picture button whose theme has no picture for it: a plate with
// the button's caption (and, when given, one of the program's own icons), a
// lighter plate under the mouse. Buttons that read their pictures from the
// theme call it afterwards; a button that got its pictures keeps them.
#include <QString>

class TImageGen;

// Gives the button the caption plate of Largura x Altura pixels when it has no
// picture; Icone names a picture under ":/kelvor/icones/" (without ".png").
void FaceLegendaBotao(TImageGen* Botao, const QString& Legenda, int Largura, int Altura,
                      const QString& Icone = QString());
