#pragma once
// The value types of the SAT component: the binding choice, the configuration
// (Config and ConfigArquivos), the device's last answer (TKvSATResposta), the
// operational status (TKvSATStatus), the events and the error class; and the base
// of the bindings (TKvSATClass), which declares the SAT command set and implements
// none of it.
//
// A SAT device answers every command with one line of "|"-separated fields; field N
// below counts from 1.
#include <QString>
#include <QStringList>

#include <functional>

#include "fiscal/pcnConversao.h"
#include "fiscal/sat/KvIntegrador.h"
#include "fiscal/sat/dfeRede.h"
#include "platform/KvAbort.h"
#include "platform/KvDateTime.h"

class TKvSAT;

// Every error of the SAT component and of its bindings.
class EKvSATErro : public EKvErro {
public:
  using EKvErro::EKvErro;
};

enum TKvSATModelo : uint8_t { satNenhum, satDinamico_cdecl, satDinamico_stdcall, mfe_Integrador_XML };

using TKvSATGetChave = std::function<void(QString& Chave)>;
using TKvSATGetNumeroSessao = std::function<void(int& NumeroSessao)>;
using TKvSATEvento = std::function<void(QString& ARetorno)>;
using TKvSATEventoDados = std::function<void(const QString& ADados, QString& ARetorno)>;
using TKvSATMensagem = std::function<void(int ACod, const QString& AMensagem)>;
using TKvSATCalcPathEvent = std::function<void(QString& APath, const QString& ACNPJ, TDateTime AData)>;

class TKvSATConfig {
public:
  // The owner is the SAT component; none raises EKvSATErro.
  explicit TKvSATConfig(TKvSAT* dono);

  double infCFe_versaoDadosEnt = 0.07;
  QString ide_CNPJ;
  int ide_numeroCaixa = 0;
  TdfeTipoAmbiente ide_tpAmb = taHomologacao;
  QString emit_CNPJ;
  QString emit_IE;
  QString emit_IM;
  TdfeRegTrib emit_cRegTrib = RTSimplesNacional;
  TdfeRegTribISSQN emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
  TdfeindRatISSQN emit_indRatISSQN = irSim;
  // Code page of the device's answers; 0: no conversion (the system's, UTF-8 here).
  int PaginaDeCodigo = 0;

  bool EhUTF8() const { return PaginaDeCodigo == 65001; }
  // True sets 65001; False clears it only when it was 65001.
  void SetEhUTF8(bool utf8);
};

class TKvSATConfigArquivos {
public:
  explicit TKvSATConfigArquivos(TKvSAT* dono);

  bool SalvarCFe = false;
  bool SalvarCFeCanc = false;
  bool SalvarEnvio = false;
  bool SepararPorCNPJ = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  QString PrefixoArqCFe = QStringLiteral("AD");
  QString PrefixoArqCFeCanc = QStringLiteral("ADC");

  bool SepararPorMes() const { return separarPorMes_; }
  // False also switches SepararPorDia off.
  void SetSepararPorMes(bool v);
  bool SepararPorDia() const { return separarPorDia_; }
  // True also switches SepararPorMes on.
  void SetSepararPorDia(bool v);

  // An empty folder reads as the program's folder followed by "Vendas",
  // "Cancelamentos" or "Enviado", stored on first read. Writing trims and drops a
  // final separator.
  QString PastaCFeVenda();
  void SetPastaCFeVenda(const QString& pasta);
  QString PastaCFeCancelamento();
  void SetPastaCFeCancelamento(const QString& pasta);
  QString PastaEnvio();
  void SetPastaEnvio(const QString& pasta);

  // The folder of a file: the base (PastaCFeVenda when empty) with the CNPJ, model,
  // year, month and day folders the options ask for, passed to the owner's
  // OnCalcPath, ending in a separator. Creates nothing.
  QString CalcPath(const QString& APath, const QString& CNPJ, TDateTime Data);

private:
  TKvSAT* dono_;
  bool separarPorMes_ = false;
  bool separarPorDia_ = false;
  QString pastaCFeVenda_, pastaCFeCancelamento_, pastaEnvio_;
};

// The device's last answer.
class TKvSATResposta {
public:
  int numeroSessao = 0;
  int codigoDeRetorno = 0;
  int codigoDeErro = 0;
  QString mensagemRetorno;
  int codigoSEFAZ = 0;
  QString mensagemSEFAZ;
  QStringList Campos;
  QString Texto;

  void Clear();
  void Processar(const QString& Retorno);
};

enum TSATStatusLan : uint8_t { slConectado, slNaoConectado };
enum TSATNivelBateria : uint8_t { nbAlto, nbMedio, nbBaixo };
enum TSATEstadoOperacao : uint8_t {
  eoDesbloqueado,
  eoBloqueioSEFAZ,
  eoBloqueioContribuinte,
  eoBloqueioAutonomo,
  eoBloqueioDesativacao
};

QString TextoStatusLan(TSATStatusLan v);
QString TextoNivelBateria(TSATNivelBateria v);
QString TextoEstadoOperacao(TSATEstadoOperacao v);
TSATStatusLan LerStatusLan(const QString& texto);
TSATNivelBateria LerNivelBateria(const QString& texto);
TSATEstadoOperacao LerEstadoOperacao(const QString& texto);

class TKvSATStatus {
public:
  QString NSERIE;
  QString LAN_MAC;
  TSATStatusLan STATUS_LAN = slConectado;
  TSATNivelBateria NIVEL_BATERIA = nbAlto;
  QString MT_TOTAL;
  QString MT_USADA;
  TDateTime DH_ATUAL = 0;
  QString VER_SB;
  QString VER_LAYOUT;
  QString ULTIMO_CFe;
  QString LISTA_INICIAL;
  QString LISTA_FINAL;
  TDateTime DH_CFe = 0;
  TDateTime DH_ULTIMA = 0;
  TDateTime CERT_EMISSAO = 0;
  TDateTime CERT_VENCIMENTO = 0;
  TSATEstadoOperacao ESTADO_OPERACAO = eoDesbloqueado;

  void LimparStatus() { *this = TKvSATStatus(); }
};

// A YYYYMMDDhhnnss text as a date-time; 0 when it gives none.
TDateTime KvSATLerDataHora(const QString& texto);
// Fills the network record and the status from the fields of a status answer. A
// missing field raises EKvSATErro when it is reached; what was read stays.
void KvSATLerStatusOperacional(const QStringList& campos, TKvSATStatus& status, TRede& rede);
// The device's answer bytes as text, from the code page (0: UTF-8, the system's).
QString KvSATDecodificar(const QByteArray& bytes, int paginaDeCodigo);

// The base of the bindings. Its owner is the SAT component, from which every call
// reads the library name, the activation code and the session number.
class TKvSATClass {
public:
  explicit TKvSATClass(TKvSAT* dono);
  virtual ~TKvSATClass();
  TKvSATClass(const TKvSATClass&) = delete;
  TKvSATClass& operator=(const TKvSATClass&) = delete;

  virtual QString NomeModelo() const { return nomeModelo_; }
  virtual void LoadDLLFunctions();
  virtual void UnloadDLLFunctions() {}
  virtual void Inicializar() { LoadDLLFunctions(); }
  virtual void DesInicializar() { UnloadDLLFunctions(); }

  virtual QString AssociarAssinatura(const QString& cnpjValue, const QString& assinaturaCNPJs);
  virtual QString AtivarSAT(int subComando, const QString& CNPJ, int cUF);
  virtual QString AtualizarSoftwareSAT();
  virtual QString BloquearSAT();
  virtual QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento);
  virtual QString ComunicarCertificadoICPBRASIL(const QString& certificado);
  virtual QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao);
  virtual QString ConsultarNumeroSessao(int cNumeroDeSessao);
  virtual QString ConsultarSAT();
  virtual QString ConsultarStatusOperacional();
  virtual QString DesbloquearSAT();
  virtual QString EnviarDadosVenda(const QString& dadosVenda);
  virtual QString ExtrairLogs();
  virtual QString TesteFimAFim(const QString& dadosVenda);
  virtual QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao, const QString& novoCodigo);
  virtual QString ConsultarUltimaSessaoFiscal();

protected:
  TKvSAT* Dono;
  QString nomeModelo_ = QStringLiteral("Não Definido");

  [[noreturn]] void NaoImplementado(const QString& operacao) const;
  QString NomeDLL() const;
  QString CodigoDeAtivacao() const;
  int NumeroSessao() const;
  // The answer bytes decoded by the owner's code page.
  QString Decodificar(const QByteArray& resposta) const;
};
