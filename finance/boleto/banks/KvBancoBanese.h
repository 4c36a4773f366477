#pragma once
// The bank class of Banese (047): the own-number digit of branch and number, the free
// field of branch, account, own number and bank with its two check digits (the first
// raised while the second would be 1), the CNAB 400 remittance and return, the CNAB 240
// remittance of one lot (segments P, Q and R, registrations only) and its return with
// segments T, U and W, and the bank's code tables and settlement channels.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBanese : public TKvBancoClass {
public:
  explicit TKvBancoBanese(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  // The bank takes a beneficiary without branch or account digit.
  void ValidarAgenciaDigito() override;
  void ValidarContaDigito() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno240(const QStringList& Linhas) override;

  // The 25-digit free field; a base of other than 23 digits is refused.
  QString CalcularCampoLivre(const TKvTitulo& Titulo);
  // The own number's digits.
  static QString NossoNumeroDigitos(const TKvTitulo& Titulo);
  // The text of a settlement channel; empty for a code without one.
  static QString DescricaoCanalLiquidacao(int Codigo);
  // The free field last built by MontarCodigoBarras.
  QString CampoLivre;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  // The CNAB 240 lot being written: its slips, segments and total in cents, started
  // again by each header and by the trailer.
  int qtdTitulos_ = 0;
  int qtdRegistros_ = 0;
  qint64 centavosTotal_ = 0;
};

}  // namespace kvboleto
