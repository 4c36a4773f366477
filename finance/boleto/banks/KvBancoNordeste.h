#pragma once
// The bank class of Banco do Nordeste (004): the 7-digit own number with its modulo-11
// digit of weights 2 to 8, the wallet codes, the barcode's free field of branch,
// account, own number and wallet, the CNAB 400 remittance and return (the reasons as a
// row of error flags), and HSBC's code tables with the bank's few changes. CNAB 240
// files are the base's.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoNordeste : public TKvBancoClass {
public:
  explicit TKvBancoNordeste(TKvBanco* AOwner);

  // CNAB 400 only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString TextoDoCodigoLido(int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString MontarCampoCarteira(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;

  // "01" and "04" are 21, "02" and "05" 41, "06" 31, "I" 51; another wallet as it is.
  static QString CodigoCarteira(const QString& Carteira);
};

}  // namespace kvboleto
