#pragma once
// The side windows of the movement documents screen, installed by the names
// of their controls: the cloning (BtClonar), the transfer to another company
// (BtTransfere), the tax and cost composition of a purchase item (BtImposto),
// the item's PIS/COFINS detail (BtPisCofins), the import expenses
// (ImDespesaImportacao) and the product's prices from a purchase item's price
// (a double click on it, "DuploPrecoCompra"), the organizer's activity of the
// document (BtOrvanta) and the kit window that closes the side panels (BtKit).
void InstalaLateraisMovimento();
