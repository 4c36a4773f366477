#pragma once
// The bank class of the Cresol cooperatives of Santa Catarina and Rio Grande do Sul:
// slips of Cresol (133) issued through Bradesco (237), whose number and name the
// barcode and the files carry. The family's check digit ("P" for remainder 1), the
// barcode's free field, the CNAB 400 remittance (header, detail, message record) and
// return, the Uniprime family's occurrence tables and a reason table of its own keyed
// by the reason as text. A CNAB 240 remittance is refused; CNAB 240 returns go through
// the generic reader. The Cresol class derives from it.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoCresolSCRS : public TKvBancoClass {
public:
  explicit TKvBancoCresolSCRS(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  // Raises "CNAB 240 não implementado para esse Banco!".
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  void LerRetorno400(const QStringList& Linhas) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;

protected:
  // The own number of the CNAB 400 records and its digit: eleven zeros and "0" for a
  // slip the bank issues without a number; "0" as digit for an empty number.
  void NossoNumeroRegistro(const TKvTitulo& Titulo, QString& Nosso, QString& Digito);
};

}  // namespace kvboleto
