#pragma once
// The bank class of Sicredi (748), a network of credit cooperatives: the own number of
// year, generation code and sequence with its modulo-11 digit over the cooperative's
// branch, post and beneficiary code, the barcode's free field, the CNAB 400 remittance
// (types A and C, with the message, informative, guarantor and extra-discount records),
// the CNAB 240 remittance (segments P, Q and R), both return readers and the bank's
// occurrence, reason and complement codes (KvBancoSicredi_Codigos.cpp), whose tables
// follow the layout in force.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoSicredi : public TKvBancoClass {
public:
  explicit TKvBancoSicredi(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  QString DefineDataDesconto(const TKvTitulo& Titulo, const QString& Formato) override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoDescontoToString(TKvTipoDesconto Tipo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) override;
  QString ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia Complemento) override;
  QString ComplementoOcorrenciaToCodigo(TKvComplementoOcorrencia Complemento) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  // A slip whose own number the bank assigns has no barcode yet: refused, naming it.
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;
  // The sequence of a returned own number (year, generation code, sequence and, in
  // nine digits, the check digit): the number the program drew for the title.
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;
  // The name set, else the beneficiary's code, the month's letter and the day with
  // ".crm", then ".rm2" to ".rm9" and ".rm0" while a file of the name exists.
  QString CalcularNomeArquivoRemessa() override;

  // The description of a code in a layout; empty when the code has none.
  static QString DescricaoDoCodigo(bool Cnab240, int Codigo);
  // The text of the code read in the layout's table, else the base's.
  QString DescricaoCodigoLido(const QString& Codigo) override;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
  ContaSegmentoT240 ContaDoSegmentoT240() override;

private:
  bool cnab240() const;
  // The own number's nine digits as the records carry them (nine zeros when the bank
  // assigns it).
  QString digitosNossoNumero(const TKvTitulo& Titulo);
};

}  // namespace kvboleto
