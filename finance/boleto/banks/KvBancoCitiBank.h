#pragma once
// The bank class of Citibank (745): slips with an 11-digit own number and a modulo-11
// digit, the wallet and the account in the free field, and the CNAB 240 remittance of
// one lot with segments P and Q. Its returns are the base class's readers.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoCitiBank : public TKvBancoClass {
public:
  explicit TKvBancoCitiBank(TKvBanco* AOwner);

  // CNAB 240 only: the CNAB 400 layout would hold a header and a trailer and no slip.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  // The bank takes a beneficiary without branch or account digit.
  void ValidarAgenciaDigito() override;
  void ValidarContaDigito() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;

private:
  // The remittance being written: its slips and their total in cents, both kept by
  // the object and started again by each header.
  int qtdTitulos_ = 0;
  qint64 centavosTotal_ = 0;
};

}  // namespace kvboleto
