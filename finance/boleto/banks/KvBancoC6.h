#pragma once
// The bank class of bank 336, C6 ("C6BANK"): own number of ten digits with its
// modulo-11 digit over carteira and own number ("P" for a remainder of 1), the
// barcode's free field, the CNAB 400 header, detail and message record of its own,
// and its code tables, the reasons in the bank's four digits. No CNAB 240 segments.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoC6 : public TKvBancoClass {
public:
  explicit TKvBancoC6(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString ConverterDigitoNossoNumero() override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;

  // The fine as a whole percentage, a half to the even neighbour: PercentualMulta, or a
  // fine in reais as its share of the document's value (0 without a value).
  qint64 PercentualMultaRemessa(const TKvTitulo& Titulo) const;
};

}  // namespace kvboleto
