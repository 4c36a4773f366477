#pragma once
// The bank class of Bradesco slips (237) for the Safra correspondent (422): the own
// number of the wallet, the document's year and nine digits with its modulo-11 digit
// ("P" for a remainder of 1, kept out of the barcode), and the CNAB 400 remittance and
// return exchanged with Safra, with their code tables and three-digit reasons.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoSafraBradesco : public TKvBancoClass {
public:
  explicit TKvBancoSafraBradesco(TKvBanco* AOwner);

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
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;

private:
  // The remittance being written: its number, and the details and their total since
  // its header, kept by each object so that two remittances built at once never mix.
  int numeroRemessa_ = 0;
  int qtdTitulos_ = 0;
  qint64 centavosTotal_ = 0;
};

}  // namespace kvboleto
