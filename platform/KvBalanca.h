#pragma once
// The serial scale of the tills: the request and answer of each model, on a
// serial device (QSerialPort, no widgets).
//
// Every model answers one request with one weight in kilograms. The models and
// their framing (request -> answer; w a weight digit, in grams):
//   Filizola, Toledo, Magna, LucasTec, generic: ENQ -> STX wwwww ETX
//   Toledo 2180:                                  ENQ -> STX wwwwww ETX
//   Urano:                                        ENQ -> "PESO L: ww,www kg" CR LF (s for a
//                                                  settled weight, I while it moves)
//   Magellan:                                     "W" CR -> "W" wwwww CR
// In place of the digits a scale tells a weight it cannot give: "IIIII" (or the
// Urano "I" mark) not settled, "NNNNN" below zero, "SSSSS" over its capacity.
// Bytes before the start of an answer (line noise, a half answer) are passed over.
//
// The code of the last reading: 1 a weight, 0 nothing came in time (time-out),
// -1 not settled, -2 negative, -10 overweight.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

enum class TModeloBalanca { Nenhuma, Filizola, Toledo, Toledo2180, Urano, LucasTec, Magna, Magellan, Generica };

// The device of a configured port: a device path stays as it is; "COMn" (any
// case) or a plain number n is the n-th serial port, /dev/ttyS(n-1).
QString DispositivoSerial(const QString& Porta);

// The request of a model.
QByteArray PedidoBalanca(TModeloBalanca Modelo);
// Reads the answer of a model from the bytes received so far. True when an
// answer was complete: Peso (kg) and Codigo are set and Consumidos tells how many
// bytes it took (the noise before it included). False while it is incomplete.
bool InterpretaBalanca(TModeloBalanca Modelo, const QByteArray& Recebido, double& Peso, int& Codigo, int& Consumidos);

class QSerialPort;

class TKvBAL {
public:
  TKvBAL();
  ~TKvBAL();
  TKvBAL(const TKvBAL&) = delete;
  TKvBAL& operator=(const TKvBAL&) = delete;

  TModeloBalanca Modelo = TModeloBalanca::Generica;
  QString Porta;          // a device path or "COMn"
  int Velocidade = 9600;  // baud; 8 data bits, no parity, one stop bit, no handshake

  // Opens the port; raises EKvErro when it cannot.
  void Ativar();
  void Desativar();
  bool Ativo() const;

  // Sends the request and waits up to TempoLimiteMs for the answer. The weight in
  // kg (0 when there is none: see UltimoCodigo); the weight event runs with it.
  // Raises EKvErro when the port is not open or fails.
  double LePeso(int TempoLimiteMs);
  int UltimoCodigo() const { return codigo_; }
  const QByteArray& UltimaResposta() const { return resposta_; }

  // The weight event: the weight read (negative when the scale gave none) and
  // the raw answer.
  std::function<void(double Peso, const QByteArray& Resposta)> OnLePeso;

private:
  std::unique_ptr<QSerialPort> porta_;
  int codigo_ = 0;
  QByteArray resposta_;
};
