#pragma once
// Reserved stock: the quantities of the open reservations kept in
// estoque.reservado.

// Rebuilds estoque.reservado from the open reservations (venda rows of type "H"
// whose end date is not before their date), on a connection of its own through
// the scratch table saldoreserva (kept until the next run).
void RecalculaReservado();
