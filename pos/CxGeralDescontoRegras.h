#pragma once
// The rules of the item discount and surcharge "Desconto / Acréscimo no total"
// (pos/gui/CxGeralDesconto, TCxDesconto) without widgets: the discount by
// percentage or by value within the configured maximum (above it under the
// supervisor's release), the refusal of a discount that takes the whole item,
// the surcharge, and the item's dimensions when the workstation measures goods.
#include <QString>
#include <QStringList>

#include "platform/KvCurrency.h"

// Amounts are money (prices, values, totals); quantities and percentages are
// numbers, and where they make money the result is rounded at the cent.

// Whether a discount percentage needs the supervisor's release: above the
// maximum (0: no maximum), compared at the hundredth.
bool DescontoCaixaPedeLiberacao(double Percentual, double Maximo);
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

// Re-reading the item's product (Enter in the code field or in "Valor Total"):
// the typed text is looked up as a grid barcode, a serial's barcode (when
// serials are in use), the product's code (also with "0" to "0000" in front)
// or its factory code, in the session's company; the balance is checked and the
// current item row (put in edit) is filled again from the register: price by
// the register or the price lists, the quantity given at opening, the total, the
// tax code and rate, the seller. The row is posted by the window as ever.
class TCaixaDb;
struct SessaoCaixa;
struct PedidoReleituraDesconto {
  QString Codigo;      // the text of the code field
  QString Quantidade;  // the quantity given at opening (the till's display)
  QString ColunaPreco;  // the client's price column
};
struct ReleituraDesconto {
  bool Preenchida = false;  // the row was filled: the focus goes to the quantity
  QString Codigo;           // what the code field shows afterwards
  QString Aviso, Titulo;    // a refusal to show, focus on the code
  // A grid barcode was read: its movement is written once the row is posted.
  QString CodigoGrade;
};
ReleituraDesconto RelerProdutoDesconto(TCaixaDb& Db, const PedidoReleituraDesconto& Pedido);
// The units the combination read again takes from its cell: the row's own
// quantity (a related unit counted in the units it holds), as the till's entry
// moves the cell, never the dimension field's text.
double UnidadesDaGradeRelida(double Qtde, double QtdeRelacionada);
// The cell of a combination read again, written for the item's work row Recno
// just before the row is posted: it is the item's grid, so the post asks no grid
// window of its own; the units the row already holds of that cell count as its
// own. With no combination (a product read again by its code or serial) none is
// written and the post asks the grid window a product with grids needs. The
// grid rows the row had before (another product's cells) are set aside while
// the row is posted and go once it is through; a post refused takes back the
// new ones and gives the row its own again. Gravada false when the cell was
// refused (told, nothing written).
struct GradeRelida {
  bool Gravada = false;
  QString Recno;
  QStringList Anteriores;  // grademovimento recnos
};
GradeRelida GravaGradeRelida(const SessaoCaixa& Sessao, const QString& CodigoGrade, const QString& Recno,
                             double Unidades);
void ConcluiGradeRelida(const SessaoCaixa& Sessao, const GradeRelida& Grade, bool Postado);
