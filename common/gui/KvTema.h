#pragma once
// The theme of the running module that the shared windows take (the progress
// window, the alert banner): the gradient picture of title bars and banners and
// the text colour over it. The start-up
// sets it when it applies the module's colours; until then a navy gradient with
// white text.
#include <QPixmap>

#include "platform/KvCor.h"

struct TemaModulo {
  QPixmap DegradeePadrao;
  TColor CorLetraDegradee = clWhite;
};

const TemaModulo& Tema();
void DefineTema(const TemaModulo& Tema);
