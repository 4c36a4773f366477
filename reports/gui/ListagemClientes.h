#pragma once
// The customer register's column listings on the generic list form TGenerico01.
struct PedidoColunasCliente;

// Previews the listing: each column's caption, width, field and alignment in the
// form's order, no sums.
void ImprimeColunasCliente(const PedidoColunasCliente& Pedido);
// Installs ImprimeColunasCliente as the register's column listings.
void InstalaListagemClientes();
