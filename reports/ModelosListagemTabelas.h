#pragma once
// The templates of the lookup-table screen's listings: the price table of the
// first model (the items in the pool's first dataset, the table's heading in the
// second), the result centres with their accounts and the analytic chart of
// accounts (the temporary table in the pool's first dataset). The titles are the
// run's: the company, the screen's title and the third one the screen gives.
void RegistraModelosListagemTabelas();
