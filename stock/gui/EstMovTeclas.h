#pragma once
// The movement screen's keyboard: AtalhoDawn (key down, the form's own handler,
// which sees every key of the screen first) runs the toolbar commands from Alt
// keys, the F3 and F4 lookups of the header and item columns, guards the arrows
// while a row is being typed and recalculates margins on F11/F12; AtalhoPress
// (key press of the grids, the amount edits, the memos and the edits of the
// filter and freight panels) moves with Enter, closes with Esc and types the
// decimal comma. The grids' pick lists (MontaPicktList) are set here too.
#include <QString>
#include <functional>

#include "platform/KvTeclas.h"

class TEstoqueSaida;
class QObject;
class QChar;

void LigaTeclasMovimento(TEstoqueSaida& Tela);

void AtalhoDawn(TEstoqueSaida& Tela, int& Key, TShiftState Shift);
void AtalhoPress(TEstoqueSaida& Tela, QObject* Sender, QChar& Key);
// The pick lists of the header column tipoemissaonota and the item column
// motivoperda for the type on the screen.
void MontaPicktList(TEstoqueSaida& Tela);
// The items of a consignment return's consigned sale still to return (F3 on
// the item's code, or a code typed there): the one chosen fills the item with
// no quantity, and the quantity column is selected.
void ItensConsignadosMovimento(TEstoqueSaida& Tela);

// The customer chooser of the header's client and recipient columns (kind "C",
// or "P" for a quotation's prospects). Installed by the customer-lookup part
// of the screen; until then F3 and F4 there open nothing.
struct ClienteChamado {
  QString Cliente, IdCliente, IdClientePotencial, Destinatario;
  bool Vazio() const { return Cliente.trimmed().isEmpty(); }
};
using ChamadaClienteMovimento = std::function<ClienteChamado(TEstoqueSaida& Tela, const QString& Tipo)>;
void DefineChamaClienteMovimento(ChamadaClienteMovimento Chamada);
