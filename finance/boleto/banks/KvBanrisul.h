#pragma once
// The bank class of Banrisul (041): the own number of 8 digits with its two check
// digits (modulo 10, then modulo 11 raising the first on a remainder of 1), the
// barcode with the bank's free field, the CNAB 400 detail, the CNAB 240 segments P, Q
// and (with a fine) R in the layout's older or newer variant (version 103 and above),
// its own CNAB 400 and 240 return readers, and its occurrence and reason tables
// (KvBanrisul_Codigos.cpp).
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBanrisul : public TKvBancoClass {
public:
  explicit TKvBanrisul(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  void ValidarAgenciaDigito() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  // The text of a code read, by the code ("AB" is the bank's code 999).
  QString DescricaoCodigoLido(const QString& Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;

  // The two check digits of a digit string.
  static QString CalcularDigitosNossoNumero(const QString& Numero);

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  bool versao103() const { return LayoutVersaoArquivo >= 103; }
  void lerRetorno240(const QStringList& Linhas);
  // The CNAB 400 details' total since the header; the CNAB 240 lot's R segments.
  Currency ValorTotalRemessa;
  int QtdSegmentosR = 0;
};

}  // namespace kvboleto
