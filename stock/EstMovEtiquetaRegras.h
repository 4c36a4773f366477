#pragma once
// The labels of the movement screen: the product label batch of a document's
// items (the workstation's tempdetalhe: one row per size of a grid item, its
// summed quantity, or one per item of a registered product) and the address
// labels of the listed documents' customers, side by side.
#include <QList>
#include <QString>
#include <QStringList>

#include "stock/EstMovSessao.h"

class TDataSet;
class TZConnection;

namespace etiquetamov {

// The items' batch (emptied first): rows of tipo "R" never; a grid item gives
// one row per size and colour with a positive summed quantity, its supplier
// code and label description before the item's own; any other item one row
// when its product exists. Rows written. Empresa: the global company name;
// TabelaItens: the table the items are rows of, whose lines the grid rows name.
int PreencheLoteEtiquetas(const SessaoMovimento& S, TDataSet& Itens, const QString& Empresa,
                          const QString& TabelaItens);

// The address block of a customer, lines separated by a carriage return: the
// name and a blank, "Atenção de:" and the nickname, then the billing address
// when it has a billing street, else the address.
QString BlocoEndereco(TDataSet& Cliente);
// The labels of the documents' customers (those not registered passed over),
// Colunas per row (below 1 counts as 1, above 6 as 6): each the customer of its
// document's company, else the first entered of the name.
struct ClienteEtiqueta {
  QString Cliente, Empresa;
};
QList<QStringList> EtiquetasDosClientes(TZConnection* Rede, const QList<ClienteEtiqueta>& Clientes, int Colunas);
int ColunasEtiqueta(int EtqColuna);

}  // namespace etiquetamov
