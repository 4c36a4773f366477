#pragma once
// The bank class of Banco Mercantil (389): the own number composed of branch,
// modality, wallet and a 6-digit sequence with its modulo-11 digit, the barcode's free
// field with the beneficiary's code, and the CNAB 400 remittance (header, detail,
// trailer). It writes no CNAB 240 remittance and has no return code table: the base's
// readers read every occurrence as a registration.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoMercantil : public TKvBancoClass {
public:
  explicit TKvBancoMercantil(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;

  // The beneficiary's modality when it has two characters, else "22".
  QString Modalidade() const;
  // Branch, modality, wallet, sequence and digit: 15 characters.
  QString MontarNossoNumeroMercantil(const TKvTitulo& Titulo);

private:
  // The beneficiary's branch, refused when it is not a number (the composed own number
  // and its digit would disagree).
  QString agencia(const TKvTitulo& Titulo) const;
  // The beneficiary's code of nine digits (the barcode fills it on the right, the
  // detail on the left: a shorter code would differ between them).
  QString codigoCedente(const TKvTitulo& Titulo) const;
};

}  // namespace kvboleto
