#pragma once
// The bank class of Banco Inter (077): the barcode of branch, wallet, beneficiary code
// and own number (a slip without own number has none), the printed own number with its
// last digit apart, the file name the bank asks for, the CNAB 400 remittance and
// return, its return codes and the tables it shares with Banco BS2. CNAB 240 is
// refused both ways.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoInter : public TKvBancoClass {
public:
  explicit TKvBancoInter(TKvBanco* AOwner);

  // Both layouts: a CNAB 240 remittance is refused by its header with the bank's message.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString CalcularNomeArquivoRemessa() override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;

  // The discount code of the detail for a discount kind.
  static QString CodigoDescontoInter(TKvTipoDesconto Tipo);
};

}  // namespace kvboleto
