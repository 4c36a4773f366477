#pragma once
// The bank class of MoneyPlus (274): the generic barcode, headers, trailers, message
// record and readers fed with the bank's values; the Uniprime family's check digit and
// code tables, its own CNAB 400 detail and CNAB 240 segments P, Q and R, and the
// shared reason table with one reason of its own.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBradescoMoneyPlus : public TKvBancoClass {
public:
  explicit TKvBancoBradescoMoneyPlus(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;

  // The fine percent in hundredths, a half to the even neighbour: a fixed fine (an
  // amount) as its share of the slip's amount (0 without an amount).
  static qint64 CalcularPercentualMulta(const TKvTitulo& Titulo);

private:
  // Segments written since the CNAB 240 header.
  int segmentos_ = 0;
};

}  // namespace kvboleto
