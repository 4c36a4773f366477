#pragma once
// The report templates of the movement screen, built into the program over the
// template pool's slots the screen fills: the promissory notes
// ("relgennotapromissoria-17012017.fr3", Frx01 one row per note); the A4 notes
// of form A ("notaprodserva4_4.fr3", "movimentoa4.fr3" and the photo note
// "notafotoitema4-17012017.fr3": Frx01 header, Frx02 items, Frx03 counterpart,
// Frx04 entries, Frx07 logo) and of form B ("movimentonotasimplesa404062020.fr3",
// "movimentoa4caixa09062020.fr3": the same but the logo in Frx05; the boxes'
// note adds the quantity of the items); the product listing of the listed
// documents ("listagemprodmov-01062017.fr3": Frx01 the rows, Frx02 the company).
#include <QString>

QString ModeloNotaPromissoria();

// Registers the movement screen's templates (once).
void RegistraModelosMovimento();
