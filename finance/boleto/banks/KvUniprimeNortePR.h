#pragma once
// The bank class of Uniprime Norte PR (084): Uniprime's slips, header, message record,
// trailer and code tables under bank 084, with a CNAB 400 detail of its own (the
// payer's district, city and state apart; no instructions, IOF or daily discount), a
// CNAB 400 return that checks the file's company code against the agreement, its
// variant of the shared reason table, and the generic CNAB 240 return.
#include "finance/boleto/banks/KvUniprime.h"

namespace kvboleto {

class TKvUniprimeNortePR : public TKvUniprime {
public:
  explicit TKvUniprimeNortePR(TKvBanco* AOwner);

  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
};

}  // namespace kvboleto
