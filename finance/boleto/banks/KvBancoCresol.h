#pragma once
// The bank class of Cresol (133) issuing on its own number: Cresol SC/RS's slips,
// CNAB 400 files and tables under bank 133, with the own number printed without the
// wallet and a CNAB 240 remittance of its own (segments P and Q between the generic
// headers and trailers). CNAB 240 returns go through the generic reader.
#include "finance/boleto/banks/KvBancoCresolSCRS.h"

namespace kvboleto {

class TKvBancoCresol : public TKvBancoCresolSCRS {
public:
  explicit TKvBancoCresol(TKvBanco* AOwner);

  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  // Segments P and Q. The interest code and the payer's kind are worked out for the
  // record: the title keeps what it has. A slip pre-issued by the bank has no issue
  // code in this layout and is refused.
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;

  // The segments written into the lot of the remittance being built.
  qint64 SequencialRegistroLote = 0;
};

}  // namespace kvboleto
