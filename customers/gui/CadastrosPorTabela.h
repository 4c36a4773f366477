#pragma once
// The supplier, customer and prospect registers as the lookup tables open them by
// name ("fornec", "cliente", "clipot"): one fresh register on the record asked
// for (added when it does not exist), or on the list without one.

// Installs the three openers (start-up).
void InstalaCadastrosPorTabela();
