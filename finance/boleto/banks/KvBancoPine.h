#pragma once
// The bank classes of Banco Pine (643): its own slips (the own number of ten digits
// with a modulo-10 digit over branch, wallet and number; the barcode of branch,
// wallet, operation and number), and the same slips registered through Bradesco (237:
// the Bradesco own number, digit and barcode). Both write Pine's CNAB 400 remittance
// (with message, guarantor and invoice records) and read its CNAB 400 return, with
// the bank's code tables and reasons.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoPine : public TKvBancoClass {
public:
  explicit TKvBancoPine(TKvBanco* AOwner);

  // Set for the slips that Bradesco registers: its payment place, and no guarantor record.
  bool CorrespondenteBradesco = false;

  // CNAB 400 only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  // The barcode's free field; the barcode around it is the base's.
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;

  // The own-number block of the detail (positions 63-89).
  virtual QString MontarNossoNumeroRemessa(const TKvTitulo& Titulo);
  // The wallet code of the detail (position 108).
  virtual QString DefineCodigoCarteira(const TKvTitulo& Titulo);
  // The own number(s) of a return detail into the title.
  virtual void LerNossoNumeroRetorno(const TLinhaRetorno& Linha, TKvTitulo& Titulo);
};

class TKvBancoPineBradesco : public TKvBancoPine {
public:
  explicit TKvBancoPineBradesco(TKvBanco* AOwner);

  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  // The barcode's free field; the barcode around it is the base's.
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString MontarNossoNumeroRemessa(const TKvTitulo& Titulo) override;
  QString DefineCodigoCarteira(const TKvTitulo& Titulo) override;
  void LerNossoNumeroRetorno(const TLinhaRetorno& Linha, TKvTitulo& Titulo) override;
};

}  // namespace kvboleto
