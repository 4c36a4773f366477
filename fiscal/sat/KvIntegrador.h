#pragma once
// The exchange with the Integrador, the program that stands between the till and
// devices such as the MF-e: each command is an XML file written into its input
// folder, each answer an XML file read from its output folder. TKvIntegrador
// prepares the command (component, method, parameters) and TComandoIntegrador does
// the file work, polling the output folder until the answer for the command's
// session arrives or the time limit passes. Everything runs on the caller's thread.
//
// The exchange's clock and pause are replaceable (Relogio, Dormir): a test drives a
// 25-second wait without waiting 25 seconds.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "platform/KvAbort.h"
#include "platform/KvDateTime.h"

// Receives each log line first; a handler that sets Tratado keeps it out of the file.
using TKvGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
using TKvIntegradorGetNumeroSessao = std::function<void(int& NumeroSessao)>;

// The log of the SAT and Integrador components: the handler first; unless it took
// the line, appended to the file (when named) as "dd/mm/yy hh:nn:ss:zzz - line".
// Failures to write are ignored.
void KvRegistrarLinhaLog(const TKvGravarLog& evento, const QString& arquivo, const QString& linha);

class EIntegradorException : public EKvErro {
public:
  using EKvErro::EKvErro;
};
class EComandoIntegradorException : public EKvErro {
public:
  using EKvErro::EKvErro;
};

// The answer envelope: the Codigo of IntegradorResposta.
class TIntegradorResposta {
public:
  QString Codigo;
  void Clear() { Codigo.clear(); }
  void LerResposta(const QString& xml);
};

class TComandoIntegrador {
public:
  // Milliseconds since the epoch and a pause; the system's by default.
  std::function<qint64()> Relogio;
  std::function<void(int ms)> Dormir;
  // The log goes through its owner.
  std::function<void(const QString&)> Log;

  QString PastaInput, PastaOutput, PastaBackup;
  int Timeout = 30;
  QString UltimoErro;
  bool ErroTimeout = false;
  QString UltimaResposta;
  TIntegradorResposta IntegradorResposta;

  TComandoIntegrador();
  void Clear();
  // Writes the command, waits for its answer and returns it (the whole answer XML
  // when its Codigo is "EE", else its retorno or Resposta text).
  QString EnviarComando(int numeroSessao, const QString& nomeComando, int timeoutSegundos, const QString& xml);
  // Writes the data under the base name with ".tmp", then renames it to ".xml".
  QString CriarArquivo(const QString& nomeBase, const QString& dados);
  void GravarBackup(const QString& nome, const QString& dados);
  // The answer for the session in the output folder (deleted once read), else empty.
  // A file there larger than any answer (TamanhoMaximoResposta) is not read.
  QString AguardarResposta(int numeroSessao);
  static constexpr qint64 TamanhoMaximoResposta = qint64(10) << 20;
  QString ExtrairRetorno(const QString& xml);
  // The exchange clock's time in a QDateTime mask.
  QString agoraTexto(const QString& mascara) const;

private:
  QDateTime agora() const;
  [[noreturn]] void falha(const QString& mensagem);
};

class TKvIntegrador : public QObject {
public:
  explicit TKvIntegrador(QObject* parent = nullptr);
  ~TKvIntegrador() override;

  QString ArqLOG;
  TKvGravarLog OnGravarLog;
  TKvIntegradorGetNumeroSessao OnGetNumeroSessao;

  QString PastaInput() const { return Comando.PastaInput; }
  // Trimmed and ending in a separator (empty stays empty).
  void SetPastaInput(const QString& pasta);
  QString PastaOutput() const { return Comando.PastaOutput; }
  void SetPastaOutput(const QString& pasta);
  QString PastaBackup() const { return Comando.PastaBackup; }
  void SetPastaBackup(const QString& pasta) { Comando.PastaBackup = pasta; }
  int Timeout() const { return Comando.Timeout; }
  void SetTimeout(int segundos) { Comando.Timeout = segundos; }
  bool ErroTimeout() const { return Comando.ErroTimeout; }
  TComandoIntegrador& ComandoIntegrador() { return Comando; }

  QString NomeComponente;
  QString NomeMetodo;
  int NumeroSessao = 0;
  QStringList Retornos;

  // The parameters in order of first assignment; an empty value removes the entry.
  void SetParametro(const QString& nome, const QString& valor);
  QString Parametro(const QString& nome) const;
  const std::vector<std::pair<QString, QString>>& Parametros() const { return parametros_; }

  void Clear();
  void SetNomeMetodo(const QString& nome, bool homologacao);
  // Sends the command and returns the answer text, split into Retornos.
  QString Enviar(bool AdicionarNumeroSessao = true);
  // The command XML of the current component, method and parameters.
  QString GerarXMLComando() const;
  void RegistrarLog(const QString& linha);

private:
  TComandoIntegrador Comando;
  std::vector<std::pair<QString, QString>> parametros_;
  void GerarNumeroSessao();
};

// The command XML with the secrets it may carry (activation codes, the network's
// pass phrases) masked, for the log.
QString KvIntegradorMascararSegredos(const QString& xml);
// The network document's secrets (codigo, senha, proxy_senha) masked.
QString KvSATMascararRede(const QString& xml);
