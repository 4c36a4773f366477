#pragma once
// The rules of the card menu dialog ("Menu cartões"): the side text's width and the
// title of a V&SPague menu.
#include <QString>

#include "tef/FrmTefNaoFiscalOpcoesRegras.h"

// The side text, when there is one, takes half the dialog's width (rounded) less 10.
int LarguraMemoMenuTef(int LarguraDialogo);
// A V&SPague menu's title; "Escolha uma opção" when it is blank.
QString TituloMenuVeSPagueTef(const QString& Titulo);
