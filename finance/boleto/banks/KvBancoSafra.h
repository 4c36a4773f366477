#pragma once
// The bank class of Banco Safra (422), exchanged directly with the bank: slips with a
// 9-digit own number and a modulo-11 digit, the CNAB 400 and CNAB 240 remittances and
// returns, and the bank's code tables (both layouts) with its three-digit rejection
// reasons.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoSafra : public TKvBancoClass {
public:
  explicit TKvBancoSafra(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno240(const QStringList& Linhas) override;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  // The remittance being written: its number, and the details and their total since
  // its header. Kept by each object, so two remittances built at once never mix.
  int numeroRemessa_ = 0;
  int qtdTitulos400_ = 0;
  qint64 centavosTotal400_ = 0;
  // The CNAB 240 lot: segments written, and slips and their cents by portfolio kind
  // (simple, linked, pledged, discounted).
  int sequencialLote_ = 0;
  int qtdCarteira240_[4] = {};
  qint64 centavosCarteira240_[4] = {};
};

}  // namespace kvboleto
