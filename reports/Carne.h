#pragma once
// The complete instalment book on blank Letter paper (TCarneImpressao): one
// framed coupon per receivable, the shop's stub on the left and the customer's
// part on the right, each with its captions, the company, the customer and his
// address, the document, due date and value, the boxes for days late and the
// corrected value, and the space for the mechanical authentication.
#include <memory>

#include "platform/KvRelatorio.h"

class TDataSource;

class TCarneImpressao {
public:
  TCarneImpressao(TDataSource* Parcelas, TDataSource* Cliente);
  std::unique_ptr<TRLReport> Relatorio;
  TRLLabel *QrEmpresa1, *QrEmpresa2;
};
