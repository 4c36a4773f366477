#pragma once
// The bank class of bank 136, Unicred do Brasil (the Unicred ES cooperatives): built on
// the Unicred RS class, with the own number's digit over the own number alone (weights
// 2 to 9), its own CNAB 400 detail (without message record) and reader, its own CNAB
// 240 file and lot headers, the Unicred segments with its interest, protest and fine
// rules, and its code tables. LayoutVersaoLote 944 switches the headers to the name
// "UNICRED" and the lot version 044.
#include "finance/boleto/banks/KvBancoUnicredRS.h"

namespace kvboleto {

class TKvBancoUnicredES : public TKvBancoUnicredRS {
public:
  explicit TKvBancoUnicredES(TKvBanco* AOwner);

  QString MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;

  // The CNAB 400 codes of the fine, the interest and the discount.
  QString DefineCodigoMulta400(const TKvTitulo& Titulo, TKvCodigoMulta CodigoMulta) const;
  QString DefineCodigoJuros400(const TKvTitulo& Titulo) const;
  QString DefineCodigoDesconto400(const TKvTitulo& Titulo) const;

protected:
  Currency JurosSegmentoP(const TKvTitulo& Titulo) override;
  QString ProtestoSegmentoP(const TKvTitulo& Titulo) override;
  qint64 MultaSegmentoR(const TKvTitulo& Titulo, const QString& CodigoMulta) override;

private:
  // The bank's name in the headers: "UNICRED" with the lot version 944, else Nome.
  QString NomeCabecalho() const;
};

}  // namespace kvboleto
