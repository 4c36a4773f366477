#pragma once
// The PayGo Web network client: every TEF operation runs as one transaction of the
// PayGo Web client library (through TKvTEFPGWebAPI), and the transaction data read
// back becomes the common TEF response; from there the pending-transaction road of
// the component confirms, prints or cancels it as for any network. At start-up the
// response copies left by an earlier run are confirmed or undone.
#include <QSettings>

#include "tef/KvTEFD.h"
#include "tef/KvTEFDPayGoWebAPI.h"

// The response read from the transaction data (one line per information tag).
class TKvTEFDRespPayGoWeb : public TKvTEFDResp {
public:
  TKvTEFDRespPayGoWeb() { TipoGP = gpPayGoWeb; }
  void LerConteudo() override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
};

using TKvTEFDAvaliarTransacaoPendente =
    std::function<void(std::uint32_t& Status, const QString& Mensagem, TKvTEFDResp* Resp)>;

class TKvTEFDPayGoWeb : public TKvTEFDClass {
public:
  explicit TKvTEFDPayGoWeb(TKvTEFD* Dono);
  ~TKvTEFDPayGoWeb() override;

  // The binding: its settings (CNPJ, capture point, PIN-pad port, QR code, pending
  // transactions, library folder and file) and the host's four dialogue events.
  TKvTEFPGWebAPI& PGWeb() { return *api_; }

  std::uint16_t OperacaoATV = PWOPER_NULL;
  std::uint16_t OperacaoADM = PWOPER_ADMIN;
  std::uint16_t OperacaoCRT = PWOPER_SALE;
  std::uint16_t OperacaoCHQ = PWOPER_CHECKINQ;
  std::uint16_t OperacaoCNC = PWOPER_SALEVOID;
  std::uint16_t OperacaoPRE = PWOPER_PREPAID;
  TKvTEFDAvaliarTransacaoPendente OnAvaliarTransacaoPendente;

  void LerRespostaRequisicao() override {}
  void FinalizarResposta(bool) override {}
  void VerificarAtivo() override {}
  void Inicializar() override;
  void DesInicializar() override;
  void AtivarGP() override;
  void TratarTransacoesPendentes(bool ConsultarECF) override;
  void ATV() override;
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  bool CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {},
           const QString& CMC7 = {}, QChar TipoPessoa = QLatin1Char(' '), const QString& DocumentoPessoa = {},
           const QDate& DataCheque = {}, const QString& Banco = {}, const QString& Agencia = {},
           const QString& AgenciaDigito = {}, const QString& Conta = {}, const QString& ContaDigito = {},
           const QString& NumeroCheque = {}, const QString& ChequeDigito = {}, const QString& Compensacao = {}) override;
  bool PRE(Currency Valor, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
           const QString& CodigoAutorizacao = {}) override;
  bool CNCAtual() override;
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
           const QString& DocumentoVinculado = {}) override;
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor = {},
           const QString& DocumentoVinculado = {}) override;
  void CNFAtual() override;
  void NCNAtual() override;
  bool CDP(const QString& EntidadeCliente, QString& Resposta) override;
  void ExibirMensagemPinPad(const QString& Mensagem) override;
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override;

  void FazerRequisicao(std::uint16_t Operacao, const QString& Cabecalho, Currency Valor = {},
                       const QString& DocumentoVinculado = {}, int Moeda = 0, const TKvTEFParametros& Parametros = {});
  bool Executar();
  void PreencherResposta();
  void AvaliarPendenciaHost(std::uint32_t& Status, const QString& ReqNum, const QString& LocRef, const QString& ExtRef,
                            const QString& VirtMerch, const QString& AuthSyst);

private:
  std::unique_ptr<TKvTEFPGWebAPI> api_;
  void confirmar(std::uint32_t Status, const QString& Rede, const QString& NSU, const QString& Finalizacao);
};

// The PayGo Web settings of the TEF settings file (group "PayGoWeb": PathDLL,
// ArquivoDLL, DiretorioTrabalho, CNPJEstabelecimento, PontoCaptura, PortaPinPad).
void AplicaConfiguracaoPayGoWebTef(TKvTEFD& Tef, QSettings& Ini);
