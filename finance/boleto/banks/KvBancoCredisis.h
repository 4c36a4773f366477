#pragma once
// The bank class of CrediSIS (097): the own-number digit (remainder 0 printed "1",
// 1 printed "0"), the 20-digit printed own number of bank, digit, branch, agreement
// and number that is also the barcode's free field, the CNAB 400 remittance in the
// six- or seven-digit agreement form (a detail and a fine record per slip) and its
// return, the CNAB 240 remittance of one lot (segments P, Q and R) and its return,
// and the bank's code tables by layout.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoCredisis : public TKvBancoClass {
public:
  explicit TKvBancoCredisis(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString MontarCampoCarteira(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString TextoDoCodigoLido(int Codigo) override;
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
  // The number the program gave the title, from the CNAB 400 own number of the
  // agreement's form (the agreement in front of it left out).
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;

  // The own number of a CNAB 400 detail by the agreement's length; own-number digits
  // that do not fit the form refuse the title.
  QString ComporNossoNumero(const TKvTitulo& Titulo) const;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  // The agreement of more than six characters: the seven-digit form.
  bool convenioSete() const;
  // The CNAB 240 lot being written: its slips, started again by each header.
  int qtdTitulos_ = 0;
};

}  // namespace kvboleto
