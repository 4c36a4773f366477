#pragma once
// The bank class of Banco Daycoval (707): the own number of ten digits with its
// modulo-10 digit (over the wallet, and the branch for the wallets that ask for it),
// the barcode of branch, wallet and operation, the remittance's own file name, the
// CNAB 400 remittance with the invoices of each title and the CNAB 400 return, with
// the bank's code tables.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoDaycoval : public TKvBancoClass {
public:
  explicit TKvBancoDaycoval(TKvBanco* AOwner);

  // CNAB 400 only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  // The barcode's free field; the barcode around it is the base's.
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString TextoDoCodigoLido(int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  // The bank's own names: the prefix ("2HQ" when none is set), the day and month, a
  // counter from 1 and ".txt", the first name not yet present.
  QString CalcularNomeArquivoRemessa() override;
};

}  // namespace kvboleto
