#pragma once
// The lookup-table screen's listings on the generic list reports: what the
// screen's print command and print panel print once the program installs it.
namespace tablist {
struct PedidoListagem;
}

// Previews the listing (one copy): portrait on TGenerico01, landscape on
// TGenerico05; the request's focus control is focused again when it closes.
void ImprimeListagemTabela(const tablist::PedidoListagem& Pedido);
// Installs ImprimeListagemTabela as the lookup-table screen's listing printer.
void InstalaListagemTabelas();
