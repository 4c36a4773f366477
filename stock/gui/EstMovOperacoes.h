#pragma once
// The include and delete buttons of the movement screen and the two grids'
// entry: the list grid puts the screen in list mode (the delete button as the
// type left it), the item grid in item mode (the delete button by the item
// rights, the items' release taken from it). InstalaOperacoesMovimento installs
// the buttons' work by their names (DefineAcaoMovimento); the screen wires its
// grids with LigaOperacoesMovimento when it is created.
class QString;
class TEstoqueSaida;
struct ClienteChamado;

void InstalaOperacoesMovimento();
void LigaOperacoesMovimento(TEstoqueSaida& Tela);

// The handlers, as the buttons and the grids call them.
void IncluirClick(TEstoqueSaida& Tela);
void BtExcluirClick(TEstoqueSaida& Tela);
// Stores what is being typed (the item first, then its header); Cancel drops both.
void GravarClick(TEstoqueSaida& Tela);
void BtCancelarClick(TEstoqueSaida& Tela);
void DbgVendaEnter(TEstoqueSaida& Tela);
void DbgVendaDetalheEnter(TEstoqueSaida& Tela);
// The customer account centre as the header's customer chooser (kind "C", or
// "P" for a quotation's prospects); an empty choice when refused or left.
ClienteChamado ChamaCliente(TEstoqueSaida& Tela, const QString& Tipo);
