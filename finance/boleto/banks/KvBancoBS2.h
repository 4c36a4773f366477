#pragma once
// The bank class of Banco BS2 (218): an own number of eleven digits printed as its last
// ten with a modulo-11 digit of weights 2 to 9, the barcode's free field (a slip without
// own number has none), the file name the bank asks for, the CNAB 400 remittance and
// return, its return codes and the tables it shares with Banco Inter. CNAB 240 is
// refused both ways.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBS2 : public TKvBancoClass {
public:
  explicit TKvBancoBS2(TKvBanco* AOwner);

  // Both layouts: a CNAB 240 remittance is refused by its header with the bank's message.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString CalcularNomeArquivoRemessa() override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  // The return gives the own number back as the detail sent it (its last ten digits and
  // its check digit): the number issued is the ten digits, when the digit is theirs.
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;
  void LerRetorno240(const QStringList& Linhas) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;

private:
  // The check digit of an own number's digits.
  QString digitoNossoNumero(const QString& Digitos);
};

}  // namespace kvboleto
