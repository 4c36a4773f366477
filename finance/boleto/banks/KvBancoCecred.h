#pragma once
// The bank class of Cecred (085): the 17-digit own number of the account with its
// digit and the number, its modulo-11 digit (weights 9 to 2, the remainder itself,
// 10 printed "1"), the barcode's free field of agreement, own number and wallet, the
// CNAB 400 remittance (with a fine record) and its return, the CNAB 240 remittance of
// one lot (segments P and Q, and R with a fine) and its return, and the bank's code
// tables by layout.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoCecred : public TKvBancoClass {
public:
  explicit TKvBancoCecred(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  // The account digit is not required.
  void ValidarContaDigito() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  // 17 whatever the wallet; a beneficiary without account is refused.
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno240(const QStringList& Linhas) override;
  // The number the program gave the title from the complete own number a return reads
  // (the account and its digit in front left out).
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;

  // The protest or negativation code of the title: "1" protest, "2" negativation,
  // "3" neither.
  QString DefineCodigoNegativacao(const TKvTitulo& Titulo) const;
  // The account with its digit in 8 digits and the own number in 9; a part without
  // digits, or one whose digits do not fit, refuses the title naming it.
  QString MontarNossoNumeroCompleto(const TKvTitulo& Titulo) const;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  // The CNAB 240 file being written: its slips, fine segments and total in cents,
  // started again by each header.
  int qtdTitulos_ = 0;
  int qtdSegmentosR_ = 0;
  qint64 centavosLote_ = 0;
};

}  // namespace kvboleto
