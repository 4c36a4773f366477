#pragma once
// The registers the movement documents screen reaches without leaving the
// document: the product search ("VerProdutos", whose list the till screens
// install), the product register on the item in focus ("BtMenuEstoque"), the
// customer account centre ("BtMenuCliente"), the potential customers
// ("BtClientePotencial") and the suppliers ("BtFornecedor"); and the double
// click on the list and on the items, which runs the column's F3 lookup where
// the key would.
#include <QString>
#include <functional>

class TEstoqueSaida;

// What the product search gives back: the product's code and factory code
// (an empty code: nothing chosen).
struct ProdutoDaLista {
  QString Codigo, CodigoFornecedor;
};
// The product list over the header's company, limited by the extra condition
// (stock/EstMovConsultaRegras.h), from which no product of another company may
// be taken.
using ListaProdutosMovimento =
    std::function<ProdutoDaLista(TEstoqueSaida& Tela, const QString& Empresa, const QString& Condicao)>;
// Installs the list, and with it the product search's button (an empty list
// takes both away).
void DefineListaProdutosMovimento(ListaProdutosMovimento Lista);

void VerProdutosClick(TEstoqueSaida& Tela);
void BtMenuEstoqueClick(TEstoqueSaida& Tela);
void BtMenuClienteClick(TEstoqueSaida& Tela);
void BtClientePotencialClick(TEstoqueSaida& Tela);
void BtFornecedorClick(TEstoqueSaida& Tela);
// The double clicks of the two grids.
void DbgVendaDblClick(TEstoqueSaida& Tela);
void DbgVendaDetalheDblClick(TEstoqueSaida& Tela);

// The double clicks and the item grid's mark on the product register's button.
void LigaRegistrosMovimento(TEstoqueSaida& Tela);
// The register buttons.
void InstalaRegistrosMovimento();
