#pragma once
// The instalment book on the standard pre-printed coupons (TCarneConfigurado):
// one coupon per receivable, the fields only at the coupons' fixed positions,
// the shop's stub on the left and the customer's part on the right, with the
// daily late interest of each receivable.
#include <memory>

#include "platform/KvRelatorio.h"

class TDataSource;

class TCarneConfigurado {
public:
  // Parcelas: the receivables (cliente, documento, datavencimento,
  // valorprevisto); Cliente: the customer (endereco, bairro, cidade, cep);
  // JurosMora: the monthly late interest in percent.
  TCarneConfigurado(TDataSource* Parcelas, TDataSource* Cliente, double JurosMora);
  std::unique_ptr<TRLReport> Relatorio;
  TRLLabel *QrEmpresa1, *QrEmpresa2, *QrJuros, *QrJuros1;
};
