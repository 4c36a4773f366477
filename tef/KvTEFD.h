#pragma once
// The TEF component: one client per network, the current one (GP), the services the
// clients ask of the host (messages, the fiscal printer's commands and state, the
// blocking of input, the log) raised as events, and the pending responses of the
// current sale with their confirmation, printing and cancellation.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tef/KvTEFDClass.h"

struct TKvTEFDIdentificacao {
  QString NomeAplicacao, VersaoAplicacao, SoftwareHouse, RazaoSocial, RegistroCertificacao;
};

// The responses of the current sale.
class TKvTEFDRespostasPendentes : public TKvTEFDRespostas {
public:
  Currency SaldoAPagar;
  // SaldoAPagar minus what the responses not yet registered in the coupon pay.
  Currency SaldoRestante() const;
  Currency TotalPagamentos() const { return TotalPagamentosTef(*this); }
  Currency DescAcreTotal() const;
};

struct TKvTEFDGrupoRespostas {
  QString IndiceECF;
  int OrdemPagamento = 0;
  Currency Total;
};

class TKvTEFD {
public:
  explicit TKvTEFD(const QString& PastaPrograma = {});
  ~TKvTEFD();
  TKvTEFD(const TKvTEFD&) = delete;
  TKvTEFD& operator=(const TKvTEFD&) = delete;

  TKvTEFDIdentificacao Identificacao;
  bool AutoAtivarGP = true;
  bool ExibirMsgAutenticacao = true;
  bool ImprimirViaClienteReduzida = false;
  int EsperaMinimaMensagemFinal = 5;
  bool CHQEmGerencial = false;
  Currency TrocoMaximo;
  bool SuportaSaque = true;
  bool SuportaDesconto = true;
  bool ConfirmarAntesDosComprovantes = false;

  // Events (the host answers them). RetornoECF > 0 success, 0 error, < 0 unanswered.
  std::function<void(const QString& Arquivo, int SegundosTimeOut, bool& Interromper)> OnAguardaResp;
  std::function<void(TKvTEFDOperacaoMensagem Operacao, const QString& Mensagem, int& AModalResult)> OnExibeMsg;
  std::function<void(bool Bloqueia, bool& Tratado)> OnBloqueiaMouseTeclado;
  std::function<void(bool& Tratado)> OnRestauraFocoAplicacao;
  std::function<void(bool& Tratado)> OnLimpaTeclado;
  std::function<void(TKvTEFDOperacaoECF Operacao, TKvTEFDResp* Resp, int& RetornoECF)> OnComandaECF;
  std::function<void(Currency DescAcre, int& RetornoECF)> OnComandaECFSubtotaliza;
  std::function<void(const QString& IndiceECF, Currency Valor, int& RetornoECF)> OnComandaECFPagamento;
  std::function<void(const QString& COO, const QString& IndiceECF, Currency Valor, int& RetornoECF)>
      OnComandaECFAbreVinculado;
  std::function<void(TKvTEFDTipoRelatorio Tipo, int Via, const QStringList& Imagem, int& RetornoECF)>
      OnComandaECFImprimeVia;
  std::function<void(TKvTEFDInfoECF Operacao, QString& RetornoECF)> OnInfoECF;
  std::function<void(TKvTEFDReq& Req)> OnAntesFinalizarRequisicao;
  std::function<void(TKvTEFDRespostasPendentes& Respostas)> OnDepoisConfirmarTransacoes;
  std::function<void(TKvTEFDResp& Resposta)> OnAntesCancelarTransacao;
  std::function<void(TKvTEFDRespostas& Cancelados)> OnDepoisCancelarTransacoes;
  std::function<void(TKvTEFDReqEstado)> OnMudaEstadoReq;
  std::function<void(TKvTEFDRespEstado)> OnMudaEstadoResp;
  std::function<void(TKvTEFDTipo GP, const QString& Linha, bool& Tratado)> OnGravarLog;
  std::function<void(const QString& Dados)> OnExibeQRCode;
  // The pause between polls and the clock the waits read; tests drive them.
  std::function<void(int Milissegundos)> Dorme;
  std::function<QDateTime()> Relogio;
  QDateTime Agora() const { return Relogio ? Relogio() : QDateTime::currentDateTime(); }

  // The clients, in the order of creation.
  const std::vector<std::unique_ptr<TKvTEFDClass>>& Clientes() const { return clientes_; }
  TKvTEFDClass* Cliente(TKvTEFDTipo Tipo) const;
  template <class T>
  T* ClienteComo(TKvTEFDTipo Tipo) const { return dynamic_cast<T*>(Cliente(Tipo)); }

  TKvTEFDTipo GP() const { return gp_; }
  void DefineGP(TKvTEFDTipo Tipo);
  TKvTEFDClass* GPAtual() const { return Cliente(gp_); }
  TKvTEFDReqEstado EstadoReq() const { return estadoReq_; }
  void DefineEstadoReq(TKvTEFDReqEstado e);
  TKvTEFDRespEstado EstadoResp() const { return estadoResp_; }
  void DefineEstadoResp(TKvTEFDRespEstado e);
  bool TecladoBloqueado() const { return tecladoBloqueado_; }
  TKvTEFDRespostasPendentes RespostasPendentes;

  bool MultiplosCartoes() const { return multiplosCartoes_; }
  void DefineMultiplosCartoes(bool v);
  bool AutoEfetuarPagamento() const { return autoEfetuarPagamento_; }
  void DefineAutoEfetuarPagamento(bool v);
  bool AutoFinalizarCupom() const { return autoFinalizarCupom_; }
  void DefineAutoFinalizarCupom(bool v);
  int NumeroMaximoCartoes() const { return numeroMaximoCartoes_; }
  void DefineNumeroMaximoCartoes(int v) { numeroMaximoCartoes_ = v < 0 ? 0 : v; }
  int NumVias() const { return numVias_; }
  void DefineNumVias(int v);
  int EsperaSTS() const { return esperaSTS_; }
  void DefineEsperaSTS(int v);
  int EsperaSleep() const { return esperaSleep_; }
  void DefineEsperaSleep(int v);
  QString ArqLOG() const { return arqLOG_; }
  void DefineArqLOG(const QString& v);
  QString PathBackup();
  void DefinePathBackup(const QString& v);

  void Inicializar(TKvTEFDTipo GP = gpNenhum);
  void DesInicializar(TKvTEFDTipo GP = gpNenhum);
  void AtivarGP(TKvTEFDTipo GP = gpNenhum);
  bool ATV(TKvTEFDTipo GP = gpNenhum);  // true once the manager answered
  bool ADM(TKvTEFDTipo GP = gpNenhum);
  bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0);
  bool CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, const QString& CMC7 = {},
           QChar TipoPessoa = QLatin1Char(' '), const QString& DocumentoPessoa = {}, const QDate& DataCheque = {},
           const QString& Banco = {}, const QString& Agencia = {}, const QString& AgenciaDigito = {},
           const QString& Conta = {}, const QString& ContaDigito = {}, const QString& NumeroCheque = {},
           const QString& ChequeDigito = {}, const QString& Compensacao = {});
  bool PRE(Currency Valor, const QString& DocumentoVinculado = {}, int Moeda = 0);
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
           const QString& CodigoAutorizacao = {});
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao, const QString& DocumentoVinculado = {});
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor = {},
           const QString& DocumentoVinculado = {});
  bool InicializadoGP(TKvTEFDTipo GP = gpNenhum);

  // Pending transactions of the sale.
  std::vector<TKvTEFDGrupoRespostas> AgruparRespostasPendentes() const;
  void FinalizarCupom(bool DesbloquearMouseTecladoNoTermino = true);
  void ImprimirTransacoesPendentes();
  // False when a response was left unconfirmed (the operator gave up retrying).
  bool ConfirmarTransacoesPendentes(bool ApagarRespostas = true);
  void ApagarRespostasPendentes();
  void CancelarTransacoesPendentes();

  // Services for the clients.
  int DoExibeMsg(TKvTEFDOperacaoMensagem Operacao, const QString& Mensagem, bool MarcarMomento = false);
  // A QR code to show (an empty text takes it down); without OnExibeQRCode it goes
  // to the customer's message.
  void DoExibeQRCode(const QString& Dados);
  int ComandarECF(TKvTEFDOperacaoECF Operacao);
  void ECFSubtotaliza(Currency DescAcre);
  void ECFPagamento(const QString& IndiceECF, Currency Valor);
  // The card's amount on the coupon, asking again (Pergunta) while the printer does
  // not answer; the answer's copy takes its place among the payments. False when the
  // operator gave up: the coupon is then cancelled.
  bool PagamentoNoCupom(const QString& IndiceECF, Currency Valor, TKvTEFDResp& Copia, const QString& Pergunta);
  void ECFAbreVinculado(const QString& COO, const QString& IndiceECF, Currency Valor);
  void ECFImprimeVia(TKvTEFDTipoRelatorio Tipo, int Via, const QStringList& Imagem);
  QString InfoECF(TKvTEFDInfoECF Operacao);
  // The answer as money; raises when it is not a number and no default was given.
  Currency InfoECFAsDouble(TKvTEFDInfoECF Operacao, std::optional<Currency> Padrao = std::nullopt);
  QChar EstadoECF();
  void BloquearMouseTeclado(bool Bloquear);
  void LimparTeclado();
  void RestaurarFocoAplicacao();
  void AguardarTempoMinimoDeExibicao(const QDateTime& Momento);
  void Pausa(int Milissegundos);
  void RegistrarLog(const QString& Texto);
  // The same, the line beginning with the current client's name and a blank.
  void RegistrarLogComNome(const QString& Texto);
  QString ArqRespGP() const;
  QString ArqSTSGP() const;

  // Asked after a confirmation or settling failed: true tries again; false leaves
  // the transaction's copy on disk for the next start.
  bool PerguntaTentarNovamente(const QString& Texto);

private:
  std::vector<std::unique_ptr<TKvTEFDClass>> clientes_;
  TKvTEFDTipo gp_ = gpPayGo;
  TKvTEFDReqEstado estadoReq_ = reqNenhum;
  TKvTEFDRespEstado estadoResp_ = respNenhum;
  bool tecladoBloqueado_ = false;
  bool multiplosCartoes_ = false, autoEfetuarPagamento_ = false, autoFinalizarCupom_ = true;
  int numeroMaximoCartoes_ = 0, numVias_ = 2, esperaSTS_ = 7, esperaSleep_ = 250;
  QString arqLOG_, pathBackup_, pastaPrograma_;
  QDateTime momentoMsgOperador_, momentoMsgCliente_;
  void verificaEventos(TKvTEFDTipo GP) const;
};
