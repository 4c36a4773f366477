#pragma once
// The balance check of an item entered at the till when the entry has just read
// the product's row: the first check takes the product's type and balance from
// it and reads only the till's lines (a recount reads them again).
#include <QString>

struct SaldoLido {
  QString TipoProduto;
  double Saldo = 0;
};
bool TestaSaldoBalcaoLido(const QString& Origem, const QString& Empresa, const QString& Codigo, double Qtde,
                          const SaldoLido& Lido);
