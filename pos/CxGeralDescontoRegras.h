#pragma once
// The rules of the item discount and surcharge "Desconto / Acréscimo no total"
// (pos/gui/CxGeralDesconto, TCxDesconto) without widgets: the discount by
// percentage or by value within the configured maximum (above it under the
// supervisor's release), the refusal of a discount that takes the whole item,
// the surcharge, and the item's dimensions when the workstation measures goods.
#include <QString>

#include "platform/KvCurrency.h"

// Amounts are money (prices, values, totals); quantities and percentages are
// numbers, and where they make money the result is rounded at the cent.

// Whether a discount percentage needs the supervisor's release: above the
// maximum (0: no maximum), compared at the hundredth.
bool DescontoPedeLiberacao(double Percentual, double Maximo);
// The item's amount before discounts: price × quantity at the cent.
Currency TotalDoItem(Currency Preco, double Qtde);
// The percentage a discount value makes of price × quantity (two decimals).
double PercentualDoDesconto(Currency Valor, Currency Preco, double Qtde);
// The discount value of a percentage of price × quantity, at the cent.
Currency ValorDoDesconto(Currency Preco, double Qtde, double Percentual);
// The surcharge value of a percentage, at the cent.
Currency ValorDoAcrescimo(Currency Preco, double Qtde, double Percentual);
// Whether a discount percentage would take the whole item.
bool DescontoTomaTudo(Currency Total, double Percentual);

// The supervisor's release texts; the value's in the currency whose symbol is
// given (the till's session's).
QString TextoLiberacaoPercentual(const QString& Cliente, const QString& Codigo, double Percentual, Currency Preco);
QString TextoLiberacaoValor(const QString& Cliente, const QString& Codigo, Currency Valor, Currency Preco,
                            const QString& Moeda);
// The refusals, addressed to the user (Apelido).
QString TextoSemItensDesconto(const QString& Apelido);
QString TextoDescontoPercentualTotal(const QString& Apelido);
QString TextoDescontoValorTotal(const QString& Apelido);

// The item's dimensions (texts typed, "1" by default): when any differs from "1",
// the quantity is their product, the total follows at two decimals and the
// description gets " [L=.. A=.. E=.. Q=..]" (Q only when not 1). False when all are 1
// or one is no number.
struct DimensoesItem {
  QString Altura = QStringLiteral("1"), Largura = QStringLiteral("1"), Espessura = QStringLiteral("1"),
          Qtde = QStringLiteral("1");
};
struct ItemMedido {
  double Qtde = 0;
  Currency Total = 0;
  QString Descricao;
};
bool MedeItem(const DimensoesItem& Dimensoes, const QString& Descricao, Currency Preco, ItemMedido& Item);
