#pragma once
// The bank class of Sicoob (756), the bank of the credit cooperatives: the own number
// of 7 digits with its check digit of weights 3, 1, 9, 7 over branch, beneficiary code
// and own number, the barcode's free field of wallets 1 and 3, the CNAB 400
// remittance and return, the CNAB 240 remittance (segments P, Q, R and S) and return
// (segments T, U and W), and the bank's code tables, the same in both layouts.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoob : public TKvBancoClass {
public:
  explicit TKvBancoob(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  // A character of the 21 that is not a digit refuses the title naming the field.
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;

  // Segments written in the batch (QtdRegsLote) and the sum of the titles' amounts
  // since the header; both start again at each header.
  Currency ValorTotalLote;
  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
};

}  // namespace kvboleto
