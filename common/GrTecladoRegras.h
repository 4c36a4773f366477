#pragma once
// The rules of the touch keypad (common/gui/GrTeclado, TGeralTeclado) without
// widgets: whether it opens, its caption and the pictures of its buttons.
#include <QString>

// Whether AbreTeclado shows the keypad: the workstation works by touch, or the
// caller forces it (Forcar "S"); never over a combo box.
bool TecladoAbre(bool UsoToque, const QString& Forcar, bool CaixaCombinacao);
// The numeric pad's caption over a plain edit: "Digite " + the edit's hint with
// its words capitalised.
QString LegendaTeclado(const QString& Dica);
// The base of a button picture of the keypad (program folder path, without the
// "1"/"2" and extension): the numeric pad's pictures come from the pet theme
// on the counter (an active system holding "Balcão"), else from the theme of
// the running module (Tema); the letter keyboard's always from the theme.
QString BaseBotaoTeclado(const QString& Nome, bool Letras, const QString& SistemaAtivo, const QString& Tema);
