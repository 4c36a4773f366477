#pragma once
// The templates of the stock listings that print the product query as it stands
// (the pool's first dataset): one line per product with the columns its type's
// caption names, in that order, under the run's titles. The price and extra-field
// names come as the run's values "NomeV", "NomeP", "NomeR", "NomePR", "NomeCP",
// "NomeCU", "NomeCM", "NomeE1" to "NomeE3". Types 32, 36 and 39 total their value
// products over the printed rows; type 28 prints the totals work table's
// sums (the third).
void RegistraModelosEstoqueListagem();
