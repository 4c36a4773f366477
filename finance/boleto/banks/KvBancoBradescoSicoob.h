#pragma once
// The bank class of Bradesco slips (237) through the SICOOB correspondent (756): the
// own number of the document's year, the agreement and the number with its modulo-11
// digit ("P" for a remainder of 1), the barcode's free field, the CNAB 400 remittance
// to the correspondent (with a message record) and its return, and Bic's code tables
// with the bank's changes and a reason table of its own. CNAB 240 returns are the
// base's.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBradescoSICOOB : public TKvBancoClass {
public:
  explicit TKvBancoBradescoSICOOB(TKvBanco* AOwner);

  // CNAB 400 only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;

  // The document's two-digit year, the agreement (3) and the own number (6).
  QString MontarNossoNumeroSemDigito(const TKvTitulo& Titulo);
};

}  // namespace kvboleto
