#pragma once
// The bank class of HSBC (399): the registered product (wallet "CSB" or "1") with its
// 5-digit own number printed with the agreement and a modulo-11 digit of weights 2 to
// 7, and the unregistered product (wallet "CNR" or "2") with a 13-digit own number and
// three check characters tied to the due date and the beneficiary code, its barcode
// with a Julian due date; the CNAB 400 remittance of the registered product, the CNAB
// 400 return (a CNR return told by its header) and the CNAB 240 return, and the bank's
// code tables with the shared reason table.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoHSBC : public TKvBancoClass {
public:
  explicit TKvBancoHSBC(TKvBanco* AOwner);

  // CNAB 400 only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  // 5 for a registered slip, the class's maximum (13) for the others; an empty
  // wallet is refused. Worked out for each slip: nothing is kept.
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
  // The three check characters of the unregistered product.
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString TextoDoCodigoLido(int Codigo) override;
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
  void LerRetorno240(const QStringList& Linhas) override;
  // A registered slip's CNAB 400 return gives its own number back as printed (eleven
  // digits: the agreement and the number, or the number's ten digits, and the check
  // digit): the number issued is the number, when the digit is theirs.
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;

  // The bank's code tables, which Banco do Nordeste's follow with a few changes: the
  // kind of a return code (toRetornoTipo206 when unlisted), the code of a kind ("02"
  // when unlisted), the text of a code (empty when none), and the remittance
  // instruction codes both ways.
  static TKvTipoOcorrencia TipoDoCodigo(int Codigo);
  static QString CodigoDoTipo(TKvTipoOcorrencia Tipo);
  static QString TextoDoCodigo(int Codigo);
  static TKvTipoOcorrencia TipoRemessaDoCodigo(int Codigo);
  static QString CodigoRemessaDoTipo(TKvTipoOcorrencia Tipo);

  // Wallet "CSB" or "1".
  static bool Registrada(const QString& Carteira);
  // Day of the year in three digits and the year's last digit; "0000" for no date.
  static QString CalcularDataJuliano(TDateTime Data);

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
  ContaSegmentoT240 ContaDoSegmentoT240() override;

private:
  // The check digit of a registered slip's printed own number (its ten digits).
  QString digitoRegistrada(const QString& Base);
  // While a return is read, a registered own number comes with its check digit.
  bool lendo_ = false;
  // While a registered CNAB 400 return is read, its own numbers are the printed eleven digits.
  bool lendoRegistrada400_ = false;
};

}  // namespace kvboleto
