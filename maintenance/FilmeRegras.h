#pragma once
// Rules of the picture viewer (TMktFilme): the size of the window that shows a
// picture at its natural size on a screen.

namespace kv::filme {

struct JanelaFoto {
  int Largura = 0, Altura = 0;
  bool RolaHorizontal = false, RolaVertical = false;
};

// A picture wider (higher) than the screen less 80 gets a window of the screen
// less 80 that scrolls over it; otherwise the window is the picture plus 80.
JanelaFoto TamanhoJanelaFoto(int LarguraFoto, int AlturaFoto, int LarguraTela, int AlturaTela);

}  // namespace kv::filme
