#pragma once
// The rules of the item price change "Definir Preço" (pos/gui/CxAlterarPreco,
// TFrmCaixaAlterarPreco) without widgets: the item of the sale in progress and its
// product's prices, the refusals (below the product's minimum, a reduction beyond
// the allowed discount) and the new price written into the item with its
// discounts and surcharges cleared.
#include <QString>

#include "platform/KvCurrency.h"

struct SessaoCaixa;

struct ItemAlteraPreco {
  bool Achou = false;
  QString Recno, Codigo, TipoPreco, Empresa;  // Empresa: the stock's company (empresabaixa, else empresa)
  Currency Preco = 0;                         // the item's current unit price
  double Minimo = 0, Venda = 0, Promocao = 0, Revenda = 0, PromocaoRevenda = 0;
};
// The item (recno of the session's item table) and its product's prices.
ItemAlteraPreco LeItemAlteraPreco(const SessaoCaixa& Sessao, const QString& Recno);
// The price a reduction is measured against: by the item's price type the
// promotion ("2"), resale ("3") or promotion-resale ("4") price when above zero,
// else the sale price.
double PrecoReferenciaItem(const ItemAlteraPreco& Item);

enum class RecusaPrecoItem { Nenhuma, AbaixoDoMinimo, DescontoAcima };
// Whether the new price may be given with the maximum discount (0: no maximum).
RecusaPrecoItem VerificaPrecoItem(const ItemAlteraPreco& Item, Currency Novo, double DescontoMaximo);
// The refusal addressed to the user (Apelido).
QString TextoRecusaPrecoItem(RecusaPrecoItem Recusa, const QString& Apelido);
// Writes the new price (logged) and clears the item's discounts and surcharges;
// false when the price is the one the item has (nothing written).
bool GravaPrecoItem(const SessaoCaixa& Sessao, const ItemAlteraPreco& Item, Currency Novo);

struct TVendaEmCurso;
class TCaixaDb;
// The till's double click on its item grid, before the window: false when the
// price may not be changed (an empty sale, a counter note's payment the user
// keeps, no right; each told).
bool PodeAlterarPrecoCaixa(const TCaixaDb& Db, const TVendaEmCurso& Venda);
// After the window changed the price: the items again, the totals, the same item;
// a captured counter note's payments become one payment of the new total.
void PrecoAlteradoCaixa(TCaixaDb& Db, const TVendaEmCurso& Venda, const QString& Recno);
