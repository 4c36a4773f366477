#pragma once
// The bank class of Banestes (021): the own number of 8 digits with two modulo-11
// check digits, the barcode's 25-digit free-field key over own number and account with
// its two digits, the CNAB 400 remittance and return, the CNAB 240 remittance (segments
// P, Q, R and S, with the batch trailer's wallet groups) and return (segments T and U),
// and the bank's code tables.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBanestes : public TKvBancoClass {
public:
  explicit TKvBancoBanestes(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  // A missing branch or account digit is accepted.
  void ValidarAgenciaDigito() override;
  void ValidarContaDigito() override;
  // The two digits of the own number, as one text.
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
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

  // The 25-digit free-field key: own number (8), account (11), modality (1, "4" when
  // empty), "021" and two check digits. A value that is not a number is refused.
  QString MontarChaveCampoLivre(const TKvTitulo& Titulo);

  // What the CNAB 240 writer counts since the header: the last segment's number and the
  // titles and amounts of wallet 01, of wallet 13 (or 3) and of the others.
  int SequencialRegistroLote = 0;
  int QtdTitulosCarteira01 = 0, QtdTitulosOutrasCarteiras = 0, QtdTitulosCarteira13 = 0;
  Currency ValorTitulosCarteira01, ValorTitulosOutrasCarteiras, ValorTitulosCarteira13;
  // The key of the last barcode built.
  QString ChaveCampoLivre;
  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
};

}  // namespace kvboleto
