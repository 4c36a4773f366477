#pragma once
// The bank class of Banco Alfa (025): an own number of eleven digits with a modulo-11
// digit of weights 2 to 7 (the wallets 11, 21, 31 and 41 leave the wallet out of it),
// the barcode's free field, the generic CNAB 400 header and trailer around its own
// detail and message record, the generic readers (branches read in four positions)
// and the bank's code tables. It writes no CNAB 240 remittance.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoAlfa : public TKvBancoClass {
public:
  explicit TKvBancoAlfa(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  void DefineNossoNumeroEDigito(QString& NossoNumero, QString& Digito, const TKvTitulo& Titulo) override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString EspecieDocToCodigo(const TKvTitulo& Titulo) override;
  QString GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
};

}  // namespace kvboleto
