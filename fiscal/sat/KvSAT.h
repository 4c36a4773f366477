#pragma once
// The SAT component: the till's way to a SAT or MF-e fiscal device. It keeps the
// configuration, numbers every command with a session number, sends it through the
// chosen binding (the device maker's library, or the MF-e through the Integrador),
// parses the device's one-line answer, recovers a session whose answer went astray,
// loads and saves the authorised CF-e and cancellation the device returns, writes a
// log and hands the CF-e to an extract layout for printing.
//
// Everything runs on the caller's thread and each command blocks until the binding
// returns. The log never carries an activation code or a network pass phrase.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>

#include "fiscal/sat/KvIntegrador.h"
#include "fiscal/sat/KvSATClass.h"
#include "fiscal/sat/dfeCFe.h"
#include "fiscal/sat/dfeCFeCanc.h"
#include "fiscal/sat/dfeRede.h"

class TKvSAT;

// The extract layout that prints a CF-e: linked both ways with the SAT component.
// Printing a document it is not given prints the component's.
class TKvSATExtratoClass {
public:
  TKvSATExtratoClass() = default;
  virtual ~TKvSATExtratoClass();
  TKvSATExtratoClass(const TKvSATExtratoClass&) = delete;
  TKvSATExtratoClass& operator=(const TKvSATExtratoClass&) = delete;

  TKvSAT* KvSAT() const { return kvSAT_; }
  // Only TKvSAT::SetExtrato sets it.
  void DefinirKvSAT(TKvSAT* sat) { kvSAT_ = sat; }

  virtual void ImprimirExtrato(TCFe* CFe = nullptr) = 0;
  virtual void ImprimirExtratoResumido(TCFe* CFe = nullptr) = 0;
  virtual void ImprimirExtratoCancelamento(TCFe* CFe = nullptr, TCFeCanc* CFeCanc = nullptr) = 0;

private:
  TKvSAT* kvSAT_ = nullptr;
};

class TKvSAT {
public:
  TKvSAT();
  ~TKvSAT();
  TKvSAT(const TKvSAT&) = delete;
  TKvSAT& operator=(const TKvSAT&) = delete;

  // ---- Setup ----
  TKvIntegrador* Integrador() const { return integrador_.data(); }
  void SetIntegrador(TKvIntegrador* integrador) { integrador_ = integrador; }
  TKvSATModelo Modelo() const { return modelo_; }
  void SetModelo(TKvSATModelo modelo);
  TKvSATExtratoClass* Extrato() const { return extrato_; }
  void SetExtrato(TKvSATExtratoClass* extrato);
  QString NomeDLL() const { return nomeDLL_; }
  // A value without a file name (empty, or ending in a separator) gains "libsat.so".
  void SetNomeDLL(const QString& nome);

  bool ValidarNumeroSessaoResposta = false;
  int NumeroTentativasValidarSessao = 1;
  QString ArqLOG;
  TKvGravarLog OnGravarLog;
  TKvSATGetChave OnGetcodigoDeAtivacao;
  TKvSATGetChave OnGetsignAC;
  TKvSATGetNumeroSessao OnGetNumeroSessao;
  std::function<void()> OnAguardandoRespostaChange;
  TKvSATEventoDados OnEnviarDadosVenda;
  TKvSATEventoDados OnCancelarUltimaVenda;
  TKvSATEvento OnConsultaStatusOperacional;
  TKvSATEvento OnExtrairLogs;
  TKvSATEvento OnConsultarSAT;
  TKvSATEventoDados OnConsultarNumeroSessao;
  TKvSATMensagem OnMensagemSEFAZ;
  TKvSATCalcPathEvent OnCalcPath;

  TKvSATConfig Config;
  TKvSATConfigArquivos ConfigArquivos;
  TRede Rede;

  // ---- State ----
  bool Inicializado() const { return inicializado_; }
  void SetInicializado(bool v) { v ? Inicializar() : DesInicializar(); }
  int NumeroSessao() const { return numeroSessao_; }
  bool AguardandoResposta() const { return aguardandoResposta_; }
  TKvSATResposta Resposta;
  QString RespostaComando;
  TKvSATStatus Status;
  TCFe CFe;
  TCFeCanc CFeCanc;
  // Of the last sale answer the device authorised (code 6000): what could not be
  // read of it (no CF-e field, a field that is no Base64, a CF-e that does not
  // load, a key that names no file), empty when all was read; and the CF-e as the
  // device gave it (field 7 decoded, empty when it could not be), kept whatever
  // failed after the decoding.
  QString FalhaRespostaVenda;
  QString XmlRespostaVenda;
  // The same of the last cancellation answer the device gave as done (code 7000):
  // what could not be read of it, empty when all was read, and the cancellation
  // as the device gave it (field 7 decoded, empty when it could not be).
  QString FalhaRespostaCancelamento;
  QString XmlRespostaCancelamento;
  QString SiglaModelo() const { return siglaModelo_; }
  // The activation code the handler gives (empty without one).
  QString CodigoDeAtivacao() const;

  void Inicializar();
  void DesInicializar();

  // ---- Documents ----
  void InicializaCFe(TCFe* ACFe = nullptr);
  void CFe2CFeCanc();
  void ImprimirExtrato();
  void ImprimirExtratoResumido();
  void ImprimirExtratoCancelamento();
  // The full name of a file of the CF-e (or of its cancellation) under the folder
  // rules; the folder is created. With no name given, the name comes from the
  // document's key, which must be 44 digits: any other key refuses the name.
  QString NomeArquivoCFe(const QString& pasta, const QString& nome = QString(), const QString& sufixo = QString(),
                         const QString& extensao = QStringLiteral(".xml"));
  QString NomeArquivoCFeCanc(const QString& pasta, const QString& nome = QString(),
                             const QString& sufixo = QString(), const QString& extensao = QStringLiteral(".xml"));

  // ---- Commands: each returns the answer text, parsed in Resposta ----
  QString AssociarAssinatura(const QString& cnpjValue, const QString& assinaturaCNPJs);
  QString AtivarSAT(int subComando, const QString& CNPJ, int cUF);
  QString AtualizarSoftwareSAT();
  QString BloquearSAT();
  QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento);
  // With the cancellation request CFeCanc writes.
  QString CancelarUltimaVenda();
  QString ComunicarCertificadoICPBRASIL(const QString& certificado);
  QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao = QString());
  QString ConsultarNumeroSessao(int cNumeroDeSessao);
  QString ConsultarSAT();
  QString ConsultarStatusOperacional();
  QString DesbloquearSAT();
  QString EnviarDadosVenda(const QString& dadosVenda);
  // With the sale data CFe writes.
  QString EnviarDadosVenda();
  // The device log into a file (written, empty, also when the device gave none),
  // a list of lines, or a byte buffer (left untouched without a log).
  void ExtrairLogs(const QString& arquivo);
  void ExtrairLogs(QStringList& linhas);
  void ExtrairLogs(QByteArray& dados);
  QString TesteFimAFim(const QString& dadosVenda);
  QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao, const QString& novoCodigo);
  QString ConsultarUltimaSessaoFiscal();
  // The device's layout version (from its status); raises below the minimum.
  double VerificarVersaoSAT(double minimo = 0);

  void RegistrarLog(const QString& linha);

private:
  QPointer<TKvIntegrador> integrador_;
  TKvSATModelo modelo_ = satNenhum;
  TKvSATExtratoClass* extrato_ = nullptr;
  QString nomeDLL_;
  std::unique_ptr<TKvSATClass> binding_;
  bool inicializado_ = false;
  int numeroSessao_ = 0;
  bool aguardandoResposta_ = false;
  QString comando_;
  int sessaoConsultada_ = 0;
  int tentativasValidarSessao_ = 0;
  QString siglaModelo_ = QStringLiteral("CFe");
  std::mt19937 sorteio_;

  void SetAguardandoResposta(bool v);
  void GerarNumeroSessao();
  void IniciaComando();
  // Ends the command with its answer (decoded already) and recovers a lost session.
  void FinalizaComando(const QString& resposta);
  // Runs one whole command: start, answer (the event's when it gives one, else the
  // binding's), end; the end runs also when the answer fails.
  QString Executar(const std::function<QString()>& evento, const std::function<QString()>& binding);
  void ProcessarRespostaVenda();
  // ChavePedida: the CF-e the command asked to cancel (empty: not compared).
  void ProcessarRespostaCancelamento(const QString& ChavePedida = QString());
  void VerificarExtrato(bool cancelamento);
};

// A CF-e's key as the device's answer must give it, and as it may name a file:
// the 44 digits of an access key, nothing else.
bool KvSATChaveDeArquivo(const QString& chave);

// The text as UTF-8 XML: a text that declares UTF-8 stays, any other gets the
// declaration in front.
QString KvSATComoUTF8(const QString& dados);
