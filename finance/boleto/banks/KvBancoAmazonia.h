#pragma once
// The bank class of Banco da Amazônia (003): own numbers of 16 digits (agreement of
// up to 4 characters), 10 (longer agreement) or 20 (wallet 001) with the bank's
// modulo-11 digit, the barcode's free field of each wallet, the CNAB 240 remittance
// (segments P, Q and R) under a file name of its own, and the CNAB 400 and 240
// returns, read as Banco do Brasil reads them, by its code tables with the bank's
// differences. It writes no CNAB 400 remittance.
#include "finance/boleto/banks/KvBancoBrasil.h"

namespace kvboleto {

class TKvBancoAmazonia : public TKvBancoTabelasBB {
public:
  explicit TKvBancoAmazonia(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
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
  // Segment T gives segment P's own number back with the check digit the remittance put
  // after it (not in wallet 001, nor with a 7-character agreement); the return does not
  // give the wallet, so the account's (Cedente.Carteira) tells whether a digit is there.
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;
  // "VAN_AMZ" + the day + the beneficiary's code + the layout, ".001" upward while a
  // file of the name exists; past ".999" the remittance is refused naming the folder.
  QString CalcularNomeArquivoRemessa() override;

  // The own number at its width: zero-filled, or blank-filled on the right in wallet 001.
  QString FormatarNossoNumero(const TKvTitulo& Titulo);
  // The bank's weighted sum of the first 11 characters (weights 7, 8, 9, 2 ... 9 from
  // the left), modulo 11, in decimal.
  static QString CalcularModulo11(const QString& Texto);

private:
  bool carteira001(const TKvTitulo& Titulo) const;
  // The check digit of an own number's digits, in wallet 001 or another.
  QString digitoNossoNumero(const QString& Digitos, bool Carteira001) const;
  // A return is being read: its own numbers may be as wide as TamanhoMaximoNossoNum.
  bool lendo_ = false;
};

}  // namespace kvboleto
