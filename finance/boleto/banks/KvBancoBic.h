#pragma once
// The bank class of BicBanco, whose slips are Bradesco's (237): the own number printed
// with wallet, modality and beneficiary code and its digit ("P" for a remainder of 1),
// the remittance's own-number digit, the barcode's free field, the CNAB 400 remittance
// (records "1" and "2" for every slip, the header naming BICBANCO, 320) and the bank's
// code tables with the shared reasons; returns are read by the base's CNAB 400 reader.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBic : public TKvBancoClass {
public:
  explicit TKvBancoBic(TKvBanco* AOwner);

  // CNAB 400 only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  // The printed digit: "P" for a remainder of 1.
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

  // The bank's code tables, which the Bradesco slips of the SICOOB correspondent follow
  // with a few changes: the kind of a code (toRetornoTipo206 when unlisted), the code
  // of a kind (-1 when unlisted) and the text of a code (empty when none).
  static TKvTipoOcorrencia TipoDoCodigo(int Codigo);
  static int CodigoDoTipo(TKvTipoOcorrencia Tipo);
  static QString TextoDoCodigo(int Codigo);

  // The remittance's own-number digit over modality and own number.
  QString CalcularDigitoRemessa(const TKvTitulo& Titulo);
  // The beneficiary code in its three digits: a shorter one zero-filled, a longer one
  // refused (the free field has room for three).
  QString CodigoCedente3(const TKvTitulo& Titulo);
};

}  // namespace kvboleto
