#pragma once
// The bank class of Caixa Econômica Federal (104) for the SICOB collection, a class of
// its own beside the registered one (KvBancoCaixa.h): own numbers with a wallet prefix
// ("9" + 9 digits, "82" + 8 for "SR", "8" + 14 for convênio 870 with an electronic
// wallet, 10 digits for "CS"), the beneficiary code of operation (3) and account (8)
// with modulo-11 digits, the free field of own number, branch and code, the CNAB 400
// remittance (record "1", or "7" for a convênio of more than six digits) and return,
// the CNAB 240 remittance (segments P, Q and R) and return (segments T and U), and the
// bank's code tables, one set for each layout.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvCaixaEconomicaSICOB : public TKvBancoClass {
public:
  explicit TKvCaixaEconomicaSICOB(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  void ValidarAgenciaDigito() override;
  // The Caixa check digit of the own number (FormatarNossoNumero).
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  // 15 for wallet "SR" under a convênio that begins with 870, else 10.
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
  // The tables of the layout in force (KvBoleto.LayoutRemessa) at the call.
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;

  // The own number with its wallet prefix (10 or 15 digits); a number with more
  // significant digits than its wallet keeps is refused.
  QString FormatarNossoNumero(const TKvTitulo& Titulo);
  // "CS" 11, "CR" 12, "SR" 14, "DE" 41, any other wallet 11.
  static int CarteiraToCodigo(const QString& Carteira);
  // The beneficiary code's 11 digits, operation (3) and account (8), zero-filled; a
  // longer code or one that is not a number is refused.
  QString CodigoOperacaoConta();
  // The modulo-11 digit of branch (4) and code (11), or of the account alone.
  QString CalcularDigitoCodigoCedente(bool ComAgencia);
  // The modulo-11 digit of the branch as stored and the account in 8 (Curto) or 12.
  QString CalcularDigitoAgenciaCodigo(bool Curto);
  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
  ContaSegmentoT240 ContaDoSegmentoT240() override;
};

}  // namespace kvboleto
