#pragma once
// The costs of what comes into stock: the unit cost of an item of a purchase or
// entry with its taxes and its share of the document's freight, surcharge,
// import expenses and discount; the last, previous and average costs a stored
// purchase gives its products; a product's average cost from all its entries
// and exits.
//
// The document in progress reaches these routines as values (its header and the
// item being costed), never through a screen's datasets.
#include <QString>

#include "platform/KvCurrency.h"

// The header amounts and keys the costs read.
struct CabecalhoCusto {
  QString Numero, Empresa, Tipo, Data, Maquina;  // Data as dd/mm/yyyy
  Currency Frete, AcrescimoTotal, Importacao, DescontoTotal;
};

// The item being costed.
struct ItemCusto {
  QString Tabela = QStringLiteral("vendadet");  // its table: the items total is summed there
  QString Tipo, Data, Numero, Maquina, Codigo, Empresa, Recno;
  double Qtde = 0, QtdeRelacionada = 0;  // QtdeRelacionada: stock units per unit bought (0: the stock unit)
  Currency PrecoVenda, Total, VlIpi, VlDesconto, VlAcrescimo, ValorFrete, ValorImportacao;
  double Ipi = 0, Icms = 0, IcmsSubstituicao = 0, ReducaoIcmsSubstituicao = 0, Mva = 0;
  int ItensDocumento = 0;  // items of the document being costed together (1: the shares fall to it alone)
  bool EmEdicao = false;   // being inserted or edited in the document
};

// The unit cost of Item. N: the divisor of branch without MVA (the item's stock
// quantity, or the whole purchase's value); M: the MVA selector (the item's
// mva); Pis and Cofins: the product's rates, in percent (1,65 and 7,6). With
// Guarda, a failure of the branch without MVA gives 0. A share whose divisor is
// 0 is 0; the result is never a failure or not a number.
Currency TotalizaImpostosMovimento(const CabecalhoCusto& Cabecalho, const ItemCusto& Item, bool Guarda, double N,
                                   double M, double Pis, double Cofins);

// After a purchase is stored: each product of its items (of Empresa, Numero and
// Maquina; only item Recno when given) takes its new last cost, previous cost and
// average cost, and the kits and compositions that use it are recosted. Joins
// the caller's posting (purchase import, conversion), else is one of its own.
void AtualizaCustoCompra(const QString& Empresa, const QString& Numero, const QString& Maquina,
                         const QString& Recno);

// The product's average cost from all its entries (types 2 and 4) and exits
// (1, 5 and service orders), stored in estoque.customedio and returned. With
// Item being inserted or edited (and Recalcula false) the average includes it
// at its own cost; with Item in edit (or Recalcula) its stored row is left out
// of the entries. Joins the caller's posting, else is one of its own; the
// product is held and the movements read as stored, whatever the posting read
// before. Raises EDatabaseError when it fails.
Currency CalculaCustoMedio(const QString& Empresa, const QString& Codigo, const CabecalhoCusto* Cabecalho,
                           const ItemCusto* Item, bool Recalcula);
