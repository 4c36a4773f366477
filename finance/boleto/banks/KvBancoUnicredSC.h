#pragma once
// The bank class of the Unicred SC cooperatives' slips, issued through bank 237
// ("BRADESCO"): the Unicred RS class with an 11-digit own number, the free field of
// branch, carteira, own number and account, the document kinds of the CNAB 400 and its
// own CNAB 400 detail; the segments, code tables and readers are Unicred RS's.
#include "finance/boleto/banks/KvBancoUnicredRS.h"

namespace kvboleto {

class TKvBancoUnicredSC : public TKvBancoUnicredRS {
public:
  explicit TKvBancoUnicredSC(TKvBanco* AOwner);

  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString EspecieDocToCodigo(const TKvTitulo& Titulo) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
};

}  // namespace kvboleto
