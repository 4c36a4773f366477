#pragma once
// The bank class of Bradesco (237): the own number of 11 digits with its modulo-11
// digit over the wallet (weights 2 to 7, "P" for a remainder of 1), the barcode's free
// field, the CNAB 400 detail with the base's message record, the CNAB 240 segments P,
// Q and R, and its occurrence tables; returns are read by the base's readers.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBradesco : public TKvBancoClass {
public:
  explicit TKvBancoBradesco(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString ConverterDigitoNossoNumero() override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  void DefineNossoNumeroEDigito(QString& NossoNumero, QString& Digito, const TKvTitulo& Titulo) override;
  // A fine in reais has its own code ("1"): the percentage code would read 5.00 as 5%.
  QString DefineCodigoMulta(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
  QString DescricaoCodigoLido(const QString& Codigo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
};

}  // namespace kvboleto
