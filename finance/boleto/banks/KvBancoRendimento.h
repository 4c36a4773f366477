#pragma once
// The bank class of Banco Rendimento (633): the own number of the wallet and eleven
// digits with its modulo-11 digit ("P" for a remainder of 1, kept out of the barcode),
// the CNAB 400 remittance with its message record and the CNAB 400 return, with the
// bank's code tables and its reasons by occurrence.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoRendimento : public TKvBancoClass {
public:
  explicit TKvBancoRendimento(TKvBanco* AOwner);

  // CNAB 400 only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  // The barcode's free field; the barcode around it is the base's.
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;

private:
  // The message record after a detail: the title's message lines two to five.
  QString MontarRegistroMensagem(const TKvTitulo& Titulo, int Sequencia) const;
};

}  // namespace kvboleto
