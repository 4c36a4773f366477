#pragma once
// The column listings of the customer register print on the report kit's
// generic list form, which the program installs (until then they print nothing).
#include <functional>

#include "customers/CadClienteImpressaoRegras.h"

class TDataSource;
class QWidget;

struct PedidoColunasCliente {
  LayoutListagemCliente Layout;
  TDataSource* Dados = nullptr;
  QString Secundario, Terciario;
  QWidget* Foco = nullptr;  // focused again when the preview closes
};
using ImpressaoColunasCliente = std::function<void(const PedidoColunasCliente& Pedido)>;
void DefineImpressaoColunasCliente(ImpressaoColunasCliente Impressao);
bool TemImpressaoColunasCliente();

// Registers the individual record's template (once).
void RegistraModeloFichaCliente();
