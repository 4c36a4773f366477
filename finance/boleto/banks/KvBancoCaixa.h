#pragma once
// The bank class of Caixa Econômica Federal (104), registered collection: the
// beneficiary code of 6 digits (with its check digit in the barcode) or of 7 (layout
// versions 7, or 107 with lot version 67), wallets "RG" and "SR" with the modality of
// who sends the slip, the own number of 17 digits with the Caixa check digit, the
// CNAB 400 remittance (detail "1" and the message record "2") and return, the CNAB 240
// remittance (segments P, Q, R and S) and return (segments T, U and W), and the bank's
// code tables, one for each layout. The SICOB collection of the same bank is a class
// of its own (KvBancoCaixaSicob.h).
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvCaixaEconomica : public TKvBancoClass {
public:
  explicit TKvCaixaEconomica(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  QString AceiteToCodigoSimNao(const TKvTitulo& Titulo) override;
  // The branch digit is not required.
  void ValidarAgenciaDigito() override;
  // The Caixa check digit of the own number (FormatarNossoNumero).
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  // The tables of the layout in force (KvBoleto.LayoutRemessa) at the call.
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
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

  // Versions 7, or 107 with lot version 67: the 7-digit code.
  bool LayoutSeteDigitos() const;
  // CodigoCedente zero-filled to 7 or 6 digits; a longer code or one that is not a
  // number is refused.
  QString DefineCodigoCedente();
  // The Caixa check digit of DefineCodigoCedente.
  QString CalcularDigitoCodigoCedente();
  // "11", "14", "21" or "24": the wallet ("RG" 1, "SR" 2) and who sends the slip (the
  // bank 1, the beneficiary 4). Another wallet is refused with the bank's message.
  QString DefineModalidade(const TKvTitulo& Titulo);
  // The modality and the own number zero-filled to 15: 17 digits.
  QString FormatarNossoNumero(const TKvTitulo& Titulo);
  // The settlement channel of a CNAB 240 return, codes 2 to 14; empty for another.
  static QString CodigoLiquidacaoToDescricao(int Codigo);
  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
  ContaSegmentoT240 ContaDoSegmentoT240() override;
};

}  // namespace kvboleto
