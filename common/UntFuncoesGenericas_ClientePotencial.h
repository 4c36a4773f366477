#pragma once
// A potential customer made a customer: the fields the shop's settings make
// required, the duplicate checks and the new row of cliente.
class TDataSet;

// Checks the potential customer the dataset stands on and, when it passes,
// inserts it into cliente (the next id_cliente, today as customer since, active)
// and logs the conversion. Each missing required field shows its own message
// (all of them are shown, not only the first); a trade name, CPF or CNPJ that is
// already registered refuses the conversion. True when the customer was inserted.
bool ValidaCamposCliente(TDataSet* ClientePotencial);
