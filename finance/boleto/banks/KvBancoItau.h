#pragma once
// The bank class of Itaú (341): the own number of 8 digits with its modulo-10 DAC
// (over branch, account, wallet and own number, or over wallet and own number for the
// wallets the bank lists), the barcode's free field, the CNAB 400 records "1", "2"
// and "5" (or "61" and "62" of the special wallets), the CNAB 240 headers and segments
// P, Q and R, its own CNAB 400 return reader, and its occurrence, reason and
// settlement-channel tables (KvBancoItau_Codigos.cpp). CNAB 240 returns and trailers
// are the base's.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoItau : public TKvBancoClass {
public:
  explicit TKvBancoItau(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro) override;
  QString EspecieDocToCodigo(const TKvTitulo& Titulo) override;
  QString TipoSacadoToCodigo(const TKvTitulo& Titulo) override;
  // The protest or negativation instruction the title goes out with ("34", "35",
  // "66"), else its own first instruction; the title keeps what it had.
  QString DefineInstrucoes400(const TKvTitulo& Titulo) override;
  int DefinePosicaoNossoNumeroRetorno() override;
  int DefinePosicaoCarteiraRetorno() override;
  QString DefineCampoConvenio(int Tamanho) override;
  QString DefineCampoDigitoAgencia() override;
  QString DefineCampoDigitoConta() override;
  QString DefineCampoDigitoAgenciaConta() override;
  QString DefineUsoExclusivoHeader240() override;
  void ValidarAgenciaDigito() override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  void LerRetorno400(const QStringList& Linhas) override;

  // The protest (or negativation) date and days of the title: by its negativation
  // code, the negativation's, none, or the protest's.
  struct ProtestoNegativacao {
    TDateTime Data = 0;
    int Dias = 0;
  };
  ProtestoNegativacao DefineDadosProtestoNegativacao(const TKvTitulo& Titulo);
  // The kind of document of a CNAB 400 return's code.
  static QString CodigoToEspecieDoc(int Codigo);
  // The settlement channel's text of a CNAB 400 return ("B1" and " b1 " alike); empty
  // for a code the bank does not list.
  static QString CodigoLiquidacaoToDescricao(const QString& Codigo);
};

}  // namespace kvboleto
