#pragma once
// The bank class of the credit cooperative bank 091, Unicred RS ("UNICRED"): own
// number of ten digits with its modulo-11 digit (weights 2 to 7) over the carteira
// key, the barcode's free field, the CNAB 400 detail (with the base's message
// record), the CNAB 240 segments P, Q and R, and its code tables. The Unicred ES and
// Unicred SC classes derive from it.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoUnicredRS : public TKvBancoClass {
public:
  explicit TKvBancoUnicredRS(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) override;
  QString ConverterDigitoNossoNumero() override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString DefineCodigoMoraJuros(const TKvTitulo& Titulo) override;
  QString DefineCodigoDesconto(const TKvTitulo& Titulo) override;
  QString DefineCodigoMulta(const TKvTitulo& Titulo) override;
  int DefineTamanhoContaRemessa() override;
  QString DefineCodigoBeneficiarioHeader() override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;

  // The last two digits of the carteira zero-filled to three ("1" 01, "21" 21, "109"
  // 09); a carteira that is not a number has no key and is refused.
  QString ChaveCarteira(const TKvTitulo& Titulo) const;

protected:
  // The payer's fields of the CNAB 400 detail (219 to 394) and the sequence number; the
  // finished record joins the remittance.
  void PagadorDetalhe400(TRegistroCnab& r, const TKvTitulo& Titulo, QStringList& Remessa);
  // What the classes derived from this one write differently in the segments: the
  // interest of segment P, its protest code (with "3" no days are written) and the
  // fine of segment R in cents for the fine code.
  virtual Currency JurosSegmentoP(const TKvTitulo& Titulo);
  virtual QString ProtestoSegmentoP(const TKvTitulo& Titulo);
  virtual qint64 MultaSegmentoR(const TKvTitulo& Titulo, const QString& CodigoMulta);
};

}  // namespace kvboleto
