#pragma once
// The rules of the Banese options dialog ("Opções - Banese"): the administrative
// operation the chosen button stands for.

// 1 reprint, 2 cancellation, 3 closing, from the position of the chosen button
// (0 "Reimpressão", 1 "Cancelamento", 2 "Fechamento"); -1 when none is chosen.
int OperacaoBaneseTef(int BotaoEscolhido);
