#pragma once
// The bank class of the Uniprime cooperative (099): an own number of eleven digits
// with a modulo-11 digit of weights 2 to 7 over wallet and number ("P" for remainder
// 1), the barcode's free field, the CNAB 400 remittance (its header, detail and
// message record) and the CNAB 400 and 240 returns. It writes no CNAB 240 remittance.
//
// Its occurrence tables (return code and kind both ways, by layout, with their texts,
// and the remittance codes) are shared by Uniprime Norte PR, Cresol SC/RS, Cresol and
// MoneyPlus: they are the static members below.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvUniprime : public TKvBancoClass {
public:
  explicit TKvUniprime(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno240(const QStringList& Linhas) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;

  // The family's tables. The kind of a return code (toRetornoTipo206 when unlisted),
  // the code of a kind ("02" when unlisted), the text of a kind (through its code),
  // and the kind of a remittance code (toRemessaRegistrar when unlisted).
  static TKvTipoOcorrencia TipoDoCodigo(bool Cnab240, int Codigo);
  static QString CodigoDoTipo(bool Cnab240, TKvTipoOcorrencia Tipo);
  static QString DescricaoDoTipo(bool Cnab240, TKvTipoOcorrencia Tipo);
  static TKvTipoOcorrencia TipoRemessaDoCodigo(int Codigo);
  // The family's check digit of wallet and own number: modulo 11 with weights 2 to 7;
  // remainder 1 gives "P", remainder 0 gives "0", else 11 minus the remainder.
  static QString DigitoFamilia(TKvCalcDigito& Calc, const QString& Documento);
  // The family's free field in `Registro` (25 positions): branch (4), wallet (2), own
  // number (11), account (7) and "0"; numbers never cut.
  static QString CampoLivreFamilia(TRegistroCnab&& Registro, const QString& Agencia, const TKvTitulo& Titulo,
                                   const QString& Conta);
  // The CNAB 400 remittance code of a slip's kind ("01", a registration, when unlisted).
  static QString CodigoRemessaUniprime(TKvTipoOcorrencia Tipo);

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

protected:
  // The own number of the records and its digit: eleven zeros and "0" for a slip the
  // bank issues without a number of its own; "0" as digit for an empty number.
  void NossoNumeroRegistro(const TKvTitulo& Titulo, QString& Nosso, QString& Digito);
  // The message record after a detail (lines 1 to 4 of the message), empty when the
  // message has fewer than two lines.
  QString RegistroMensagem(const TKvTitulo& Titulo, const QString& Nosso, const QString& Digito, int Sequencia);
  // The document kind's code (the stored text for an unlisted kind).
  static QString EspecieUniprime(const QString& Especie);
  // The name written in the header (positions 80-94).
  QString NomeHeader = QStringLiteral("UNIPRIME");
};

}  // namespace kvboleto
