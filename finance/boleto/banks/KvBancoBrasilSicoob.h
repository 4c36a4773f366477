#pragma once
// The bank class of Banco do Brasil slips (001) through the SICOOB correspondent (756):
// the own number of the agreement in 10 digits and the number in 7, its modulo-11
// digit (weights 9 to 2, the remainder itself, 10 printed "0"), the barcode's free
// field, the reduced CNAB 240 remittance to 756 (one header, segments P and Q, one
// trailer) and its return of segments T and U (756 only), and the bank's code tables.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBrasilSICOOB : public TKvBancoClass {
public:
  explicit TKvBancoBrasilSICOOB(TKvBanco* AOwner);

  // CNAB 240 only: the CNAB 400 layout would hold a header and a trailer and no slip.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno240(const QStringList& Linhas) override;
  // The number the program gave the title from the complete own number a return reads
  // (the agreement in front left out).
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;

  // The agreement zero-filled to 10 and the own number of 7 digits.
  QString MontarNossoNumeroCompleto(const TKvTitulo& Titulo) const;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  // The remittance being written: its slips and their total in cents, started again
  // by each header.
  int qtdTitulos_ = 0;
  qint64 centavosTotal_ = 0;
};

}  // namespace kvboleto
