#pragma once
// The GSM modem that sends the shop's SMS: AT commands in text mode on a serial
// device (Qt SerialPort, no widgets).
//
// Activating opens the port (8 data bits, no parity, one stop bit, no flow
// control) and asks "AT", "ATE0" (no echo), "AT+CMGF=1" (text mode) and
// "AT+CSCS=\"GSM\"" (the GSM alphabet); each must answer OK within ATTimeOut.
// One SMS is 'AT+CMGS="number"', the text after the modem's "> " prompt and
// Ctrl-Z; it is sent when the modem answers OK (after "+CMGS: n"), refused with
// "ERROR", "+CMS ERROR: n" or "+CME ERROR: n", and failed when nothing answers
// within ATTimeOut. A character the GSM alphabet lacks goes without its accent,
// anything else as "?". Sending is asynchronous on the thread of the object: the
// answer arrives through the port's events, so the program's windows keep
// working; one command at a time.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSerialPort;
class QTimer;

enum class TModeloSMS { ZTE };

class TKvSMS : public QObject {
  Q_OBJECT
public:
  explicit TKvSMS(QObject* parent = nullptr);
  ~TKvSMS() override;

  TModeloSMS Modelo = TModeloSMS::ZTE;
  int ATTimeOut = 10000;  // ms for each answer
  bool ATResult = false;
  int IntervaloEntreMensagens = 0;
  bool RecebeConfirmacao = false;
  bool QuebraMensagens = false;
  QString Porta;          // a device path, or "COMn"
  int Velocidade = 9600;  // baud

  // Opens the port and prepares the modem, waiting for its answers (the events
  // of the program run meanwhile); raises EKvErro with the reason when it cannot.
  void Ativar();
  void Desativar();
  bool Ativo() const;
  // Whether a command waits for its answer.
  bool Ocupado() const;

  // Sends one SMS; Fim runs with the outcome and, on failure, the modem's error
  // or the reason. A second send while one waits fails at once.
  using FimEnvio = std::function<void(bool Enviado, const QString& Erro)>;
  void EnviaSMS(const QString& Numero, const QString& Texto, FimEnvio Fim);
  // The same, waiting for the outcome; raises EKvErro on failure.
  void EnviaSMSEspera(const QString& Numero, const QString& Texto);

  // The serial devices of this machine that open now.
  static QStringList PortasDisponiveis();
  // The text in the GSM 7-bit default alphabet, one byte a character (the
  // extension characters as escape + code).
  static QByteArray TextoGsm(const QString& Texto);

private:
  using Resposta = std::function<void(bool Ok, const QString& Texto)>;
  void comando(const QByteArray& Linha, bool EsperaPrompt, Resposta Fim);
  void chegou();
  void termina(bool Ok, const QString& Texto);
  void esperaAtivacao(const QByteArray& Linha);

  std::unique_ptr<QSerialPort> porta_;
  QTimer* tempo_ = nullptr;
  QByteArray recebido_;
  QByteArray enviado_;       // the command line waiting (its echo is passed over)
  QByteArray aposPrompt_;    // what goes after "> "
  bool esperaPrompt_ = false;
  Resposta fim_;
};
