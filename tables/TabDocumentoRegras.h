#pragma once
// The size button of the lookup-table screen's document pages, without widgets:
// the page area grows to 70 % of the window and goes back to its normal share
// (30 % when it has none), in height when the pages sit under the grid and in
// width when they sit at its right. The state is the buttons' hint.
#include <QString>

namespace tablist {

struct TamanhoDocumento {
  bool Muda = false;    // a hint without a size word changes nothing
  bool Altura = true;   // the height of the page area (else its width)
  int Valor = 0;        // the new height or width
  QString Dica;         // the size buttons' new hint
  QString Figura;       // their picture, under the program folder
};

// Dica: the clicked button's hint; Altura and Largura: the window's; Parte: the
// page area's normal share in percent (0: none).
TamanhoDocumento TamanhoDaPagina(const QString& Dica, int Altura, int Largura, int Parte);
// The hint a document page starts with: "expandir" at the right, "para cima" below.
QString DicaInicialDocumento(bool Direita);
// The picture of a hint ("\bmp\paracima.bmp" ...); empty for another hint.
QString FiguraDaDica(const QString& Dica);

}  // namespace tablist
