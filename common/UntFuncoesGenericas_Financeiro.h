#pragma once
// Money values of the prints: an amount grossed up by the card fee of its form of
// payment, and an amount in dollars at the rate of a day.
#include <QString>

#include "platform/KvDateTime.h"

// The amount before the administration fee of the form of payment (formapag by
// Descricao): amount x 100 / (100 - fee); the amount itself when the form has no
// fee. For a receivable whose value was settled (the record of the table the
// statement reads, by recno): its valororiginal when it has one and it is unpaid
// or paid in full, the grossed amount otherwise. A fee of 100 or more has no
// amount before it: the amount is returned unchanged.
double ValorComTaxaAdministracao(const QString& Forma, const QString& Conexao, const QString& Recno,
                                 const QString& SqlOuTabela, double Valor);

// The amount in dollars at the latest rate of table dolar on or before the date;
// 0 without such a rate.
double CotacaoDolar(TDateTime Data, double Valor);
