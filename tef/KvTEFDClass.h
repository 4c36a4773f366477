#pragma once
// The base of every TEF network client and the exchange-file protocol spoken with a
// card gateway program: the program writes a request, the gateway acknowledges it
// with a status file and later writes its response. On top of it the TEF
// operations (ATV, ADM, CRT, CHQ, CNF, NCN, CNC, PRE, CDP), the recording of an
// approved payment as a pending response of the sale and the settling of the
// transactions a crash left behind.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

#include "tef/KvTEFComum.h"

class TKvTEFD;

class EKvTEFDErro : public EKvTEFErro {
public:
  using EKvTEFErro::EKvTEFErro;
};
class EKvTEFDGPNaoResponde : public EKvTEFDErro {
public:
  using EKvTEFDErro::EKvTEFDErro;
};
class EKvTEFDGPNaoInicializado : public EKvTEFDErro {
public:
  using EKvTEFDErro::EKvTEFDErro;
};
class EKvTEFDSTSInvalido : public EKvTEFDErro {
public:
  using EKvTEFDErro::EKvTEFDErro;
};
class EKvTEFDECF : public EKvTEFDErro {
public:
  using EKvTEFDErro::EKvTEFDErro;
};

enum TKvTEFDReqEstado { reqNenhum, reqIniciando, reqCriandoArquivo, reqAguardandoResposta, reqConferindoResposta, reqFinalizada };
enum TKvTEFDRespEstado { respNenhum, respAguardandoResposta, respProcessando, respConcluida };
enum TKvTEFDOperacaoMensagem {
  opmOK, opmYesNo, opmExibirMsgOperador, opmRemoverMsgOperador, opmExibirMsgCliente, opmRemoverMsgCliente, opmDestaqueVia
};
enum TKvTEFDOperacaoECF {
  opeAbreGerencial, opeFechaGerencial, opePulaLinhas, opeSubTotalizaCupom, opeFechaCupom, opeFechaVinculado,
  opeCancelaCupom, opeImprimePagamentos
};
enum TKvTEFDTipoRelatorio { trGerencial, trVinculado };
enum TKvTEFDInfoECF { ineSubTotal, ineEstadoECF, ineTotalAPagar };
QString NomeEstadoReqTef(TKvTEFDReqEstado e);
QString NomeEstadoRespTef(TKvTEFDRespEstado e);
QString NomeOperacaoMensagemTef(TKvTEFDOperacaoMensagem o);
QString NomeOperacaoECFTef(TKvTEFDOperacaoECF o);
QString NomeInfoECFTef(TKvTEFDInfoECF o);
// The answer "yes" of a question (the platform's Yes result).
constexpr int RespostaSimTef = 6;

// The request: each setter writes its line at once.
class TKvTEFDReq {
public:
  TKvTEFArquivo Conteudo;
  QString Cabecalho;
  int IdRequisicao = 0;
  QDateTime DataHoraComprovante;
  QChar TipoPessoa = QLatin1Char('F');
  void Clear();
  void DefineCabecalho(const QString& v);
  void DefineIdRequisicao(int v);
  void DefineDocumentoVinculado(const QString& v);
  void DefineValor(Currency v);
  void DefineMoeda(int v);
  // The cheque: its CMC7 line, the person (kind 'F' or 'J', CPF/CNPJ), its date
  // and its bank, agency, account and number with their check digits.
  void DefineCMC7(const QString& v);
  void DefineTipoPessoa(QChar v);
  void DefineDocumentoPessoa(const QString& v);
  void DefineDataCheque(const QDate& v);
  void DefineBanco(const QString& v);
  void DefineAgencia(const QString& v);
  void DefineAgenciaDigito(const QString& v);
  void DefineConta(const QString& v);
  void DefineContaDigito(const QString& v);
  void DefineNumeroCheque(const QString& v);
  void DefineChequeDigito(const QString& v);
  void DefineRede(const QString& v);
  void DefineNSU(const QString& v);
  void DefineCodigoAutorizacao(const QString& v);
  void DefineDataHoraComprovante(const QDateTime& v);
  void DefineFinalizacao(const QString& v);
  void GravaInformacao(int Identificacao, int Sequencia, const QString& Valor) {
    Conteudo.GravaInformacao(Identificacao, Sequencia, Valor);
  }
};

// A response of a network client: which network, where in the coupon it was paid.
class TKvTEFDResp : public TKvTEFResp {
public:
  TKvTEFDTipo TipoGP = gpNenhum;
  int OrdemPagamento = 0;  // 0 not yet registered; 999 cheque in a management report
  QString IndiceECF;
  void Assign(const TKvTEFResp& Origem) override;
  void LerCampoExtra(const TKvTEFLinha& Linha) override;
  void Limpar() override;
  void DefineIndiceECF(const QString& v);
  void DefineOrdemPagamento(int v);
  // A new response of the same class with the same content.
  virtual std::unique_ptr<TKvTEFDResp> Copia() const;
};

// The response read from the exchange-file numbers.
class TKvTEFDRespTXT : public TKvTEFDResp {
public:
  bool TransacaoAprovada() const override;
  void LerConteudo() override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
};

using TKvTEFDRespostas = std::vector<std::unique_ptr<TKvTEFDResp>>;

// The base client. The file-exchange protocol lives here; clients that reach their
// gateway otherwise replace the operations they need.
class TKvTEFDClass {
public:
  TKvTEFDClass(TKvTEFD* Dono, TKvTEFDTipo Tipo, const QString& Nome);
  virtual ~TKvTEFDClass();
  TKvTEFDClass(const TKvTEFDClass&) = delete;
  TKvTEFDClass& operator=(const TKvTEFDClass&) = delete;

  QString Name;
  TKvTEFDTipo Tipo;
  QString ArqLOG;
  bool LogDebug = false;
  bool Habilitado = false;
  TKvTEFDReq Req;
  std::unique_ptr<TKvTEFDResp> Resp;
  int UltimoID = 0;
  bool AutoAtivarGP = true;
  int EsperaSTS = 7;
  bool RequisicaoEmAndamento = false;
  bool GuardarCopia = true;
  QString ArqTemp, ArqReq, ArqSTS, ArqResp, GPExeName;
  // The gateway program's arguments (an argument list; never a shell line).
  QStringList GPExeArgs;

  int NumVias() const { return numVias_; }
  virtual void DefineNumVias(int v) { numVias_ = v; }
  bool Inicializado() const { return inicializado_; }
  bool EhTXT() const { return txt_; }

  virtual void IniciarRequisicao(const QString& Cabecalho, int ID = 0);
  virtual void AdicionarDadosAutomacao() {}
  virtual void FinalizarRequisicao();
  virtual bool ConfereResposta();
  virtual void LerRespostaRequisicao();
  virtual void FinalizarResposta(bool ApagarArqResp);
  virtual QString CopiarResposta();
  virtual void ProcessarResposta();
  virtual bool ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor);
  virtual void VerificarRequisicaoIniciada();
  virtual void ImprimirRelatorio();
  virtual void ConfirmarEReimprimirPendentes();
  virtual void VerificarTransacaoPagamento(Currency Valor);
  virtual void Inicializar();
  virtual void DesInicializar();
  virtual void AtivarGP();
  virtual void VerificarAtivo();
  virtual void TratarTransacoesPendentes(bool ConsultarECF);
  virtual void CancelarTransacoesPendentesClass();
  virtual void ConfirmarTransacoesAnteriores();
  virtual void ATV();
  virtual bool ADM();
  virtual bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0);
  // Compensacao: the cheque's clearing-house code (only the SiTef library uses it).
  virtual bool CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {},
                   const QString& CMC7 = {}, QChar TipoPessoa = QLatin1Char(' '), const QString& DocumentoPessoa = {},
                   const QDate& DataCheque = {}, const QString& Banco = {}, const QString& Agencia = {},
                   const QString& AgenciaDigito = {}, const QString& Conta = {}, const QString& ContaDigito = {},
                   const QString& NumeroCheque = {}, const QString& ChequeDigito = {},
                   const QString& Compensacao = {});
  virtual bool CDP(const QString& EntidadeCliente, QString& Resposta);
  virtual void NCNAtual();
  // An answer refused for a field that could not be read (no number, or a number
  // beyond its bounds), on a network that can undo a transaction: the operator is
  // told which field, it is logged, the transaction is undone (NCNAtual) and true
  // is returned; false otherwise.
  bool DesfazRespostaRecusada();
  // The current answer is refused at the till although the gateway approved it.
  bool AprovadaPeloGatewayERecusada() const;
  virtual void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor = {},
                   const QString& DocumentoVinculado = {});
  virtual void CNFAtual();
  virtual void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
                   const QString& DocumentoVinculado = {});
  virtual bool CNCAtual();
  virtual bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
                   const QString& CodigoAutorizacao = {});
  virtual bool PRE(Currency Valor, const QString& DocumentoVinculado = {}, int Moeda = 0);
  virtual void ExibirMensagemPinPad(const QString& Mensagem);
  // A new empty response of this network's class.
  virtual std::unique_ptr<TKvTEFDResp> CriarResposta() const;

  void VerificarInicializado();
  static bool EhPagamento(const QString& Cabecalho);
  void RegistrarLog(const QString& Texto, bool Traduzir = false);
  TKvTEFD& Dono() const { return *dono_; }
  // The mask of this client's response copies in the backup folder.
  QStringList CopiasPendentes() const;

protected:
  void defineInicializado(bool v) { inicializado_ = v; }
  // ADM, PRE and CNC: read the response, process it and drop the gateway's file.
  bool respostaComoADM();
  void enviarConfirmacao(const QString& Cabecalho, const QString& Rede, const QString& NSU,
                         const QString& Finalizacao, const QString& DocumentoVinculado);
  void marcaTXT() { txt_ = true; }
  // One poll of a wait: sleep, hand control to the host; true when interrupted.
  bool esperaUmPasso(const QString& Arquivo, int Segundos);
  void fimDaEspera(const QString& Arquivo);

private:
  TKvTEFD* dono_;
  int numVias_ = 2;
  bool inicializado_ = false;
  bool txt_ = false;
};

// The exchange-file client: its response reads the exchange-file numbers.
class TKvTEFDClassTXT : public TKvTEFDClass {
public:
  TKvTEFDClassTXT(TKvTEFD* Dono, TKvTEFDTipo Tipo, const QString& Nome);
};

// Deletes a file; raises EKvTEFArquivo when it is still there. An empty name does nothing.
void ApagarArquivoTef(const QString& Nome);

// Copies of earlier transactions left on disk marked as handed to the till,
// each with the file it was read from.
using CopiasMarcadasTef = QList<QPair<QString, TKvTEFDResp*>>;
// Marks a copy left on disk (read from Arq) as handed to the till, before it is,
// adding it to Marcadas; false (the reason in Erro) when it cannot be rewritten:
// it is then left for the next start to hand over.
bool MarcaEntregueAoCaixa(const QString& Arq, TKvTEFDResp& Copia, CopiasMarcadasTef& Marcadas, QString& Erro);
// The till refused them: each loses the mark on disk (as far as it can be
// rewritten), so a later start hands it over.
void DesmarcaEntreguesAoCaixa(const CopiasMarcadasTef& Marcadas);
