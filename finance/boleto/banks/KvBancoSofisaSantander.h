#pragma once
// The bank class of Banco Sofisa slips collected through Santander: bank 033 in the
// barcode and the detail, 637 in the CNAB 400 header, returns of either number. Own
// number of twelve digits with its modulo-11 digit (weights 2 to 9), the CNAB 400
// remittance and reader of its own with three-digit reasons, and the code tables of
// both layouts; no CNAB 240 remittance.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoSofisaSantander : public TKvBancoClass {
public:
  explicit TKvBancoSofisaSantander(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString TextoDoCodigoLido(int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
};

}  // namespace kvboleto
