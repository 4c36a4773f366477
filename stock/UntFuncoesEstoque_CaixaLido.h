#pragma once
// The till's item entry reads the product's row once, with what the price rules
// and the seller's percentage need as columns of that same reading; the checks
// that follow take their values from it instead of reading again.
#include <QString>
#include <optional>

struct SaldoLido {
  QString TipoProduto;
  double Saldo = 0;
  // What the till's lines already hold of the product (its lines not marked "E",
  // and those given back), when read with another reading of the lines.
  bool NoCaixaLido = false;
  double NoCaixa = 0, Devolvido = 0;
};
// The balance check: the first check takes the product's type and balance from
// the row and reads only the till's lines, or takes them too when read (a
// recount reads them again).
bool TestaSaldoBalcaoLido(const QString& Origem, const QString& Empresa, const QString& Codigo, double Qtde,
                          const SaldoLido& Lido);

// The minimum-stock warning from the row's minimum, type and balance.
void AvisaEstoqueMinimoLido(const QString& TipoProduto, double Saldo, double Minimo);

// What the price rules read besides the product's row, as columns added to a
// select of that row (the table named "estoque") and the joins that bring them,
// put after "estoque" in the select's from (its own columns then named
// "estoque.<column>" in the rest of the select): the time-of-day price
// (kvhora), the day's promotion (kvpromocao), the price of the customer's price
// table (kvtabela) and whether the product's own promotion holds now
// (kvnapromocao). The customer goes in as the placeholder :kvcliente. A rule
// with more than one row that holds gives the product's row more than once,
// once for each: PrecoLidoDaLinha reads them all.
QString ColunasPrecoLido();
QString JuncoesPrecoLido();
struct PrecoLido {
  double Hora = 0;                 // the time-of-day price; 0: none now
  std::optional<double> Promocao;  // the day's promotion price; none: no promotion today
  double Tabela = 0;               // the customer's price table's price; 0: none
  bool NaPromocao = false;
  double PrecoPromocao = 0, PrecoVenda = 0, PrecoRevenda = 0, PrecoPromocaoRevenda = 0;
};
class TDataSet;
// The price columns of a product row opened with ColunasPrecoLido() and
// JuncoesPrecoLido(), from every row of the dataset that is the current row's
// product (the dataset comes back on the current row).
PrecoLido PrecoLidoDaLinha(TDataSet& Linha);
// The sale price by the rules of PrecoVendaItem from what was read with the row.
double PrecoVendaItemLido(const QString& Cliente, const QString& Codigo, const QString& Empresa,
                          const QString& Coluna, const PrecoLido& Lido);
