#pragma once
// What the CT-e tests share: a bill with every group the build fills, the
// repository's schemas, the test certificate, and the outside tools' verdicts.
#include <QString>

#include "fiscal/cte/KvCTe.h"

class TDFeSSL;

namespace kvtest::cte {

// The schemas of the repository (data/schemas/cte/PL_CTe_400).
QString pastaSchemasCTe();
// A CT-e of the test certificate's company (CNPJ 11222333000181, RS, Simples
// Nacional) with every group: taker "Outros", the four parties (the sender with
// a CPF only), the flow with passages, delivery forecast, remarks, cargo with two
// quantities, two NF-e with transport and cargo units and seals, a collection
// order, downloaders, and the groups 4.00 does not write (vehicle, driver,
// toll voucher, seal, CIOT).
::cte::Conhecimento conhecimentoCompleto();
// The facade signing with the test company's certificate.
void preparaAssinador(TDFeSSL& ssl);

}  // namespace kvtest::cte
