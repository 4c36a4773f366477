#include "maintenance/FilmeRegras.h"

namespace kv::filme {

JanelaFoto TamanhoJanelaFoto(int LarguraFoto, int AlturaFoto, int LarguraTela, int AlturaTela) {
  JanelaFoto j;
  j.RolaHorizontal = LarguraFoto > LarguraTela - 80;
  j.Largura = j.RolaHorizontal ? LarguraTela - 80 : LarguraFoto + 80;
  j.RolaVertical = AlturaFoto > AlturaTela - 80;
  j.Altura = j.RolaVertical ? AlturaTela - 80 : AlturaFoto + 80;
  return j;
}

}  // namespace kv::filme
