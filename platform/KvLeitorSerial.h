#pragma once
// A barcode reader on a serial port, read in a thread of its own: the bytes that
// arrive until the line goes quiet for a pause make one reading, handed over to
// the thread of the owner (the screen) through a queued call. A reading of blanks
// and line endings only is dropped. Read errors back off, doubling from 100 ms
// to 2 s; a port that keeps failing is closed and told once through Falha. The
// thread ends when the reader is destroyed.
#include <QString>
#include <functional>
#include <memory>

class TLeitorSerial {
public:
  using Entrega = std::function<void(const QString& Leitura)>;
  using Falha = std::function<void(const QString& Erro)>;
  // Porta: a device path or "COMn" (DispositivoSerial). The handlers run on the
  // thread that creates the reader.
  TLeitorSerial(const QString& Porta, int Velocidade, Entrega AoLer, Falha AoFalhar);
  ~TLeitorSerial();
  TLeitorSerial(const TLeitorSerial&) = delete;
  TLeitorSerial& operator=(const TLeitorSerial&) = delete;

  // The line's data bits (5 to 8) and stop bits ("1", "1,5", "2") of the port,
  // before it opens; other values keep 8 data bits and one stop bit ("1,5" reads
  // as one: a receiver checks only the first).
  void DefineLinha(int BitsDados, const QString& BitsParada);
  // Opens the port (9600 baud or the speed given, 8 data bits and one stop bit
  // unless DefineLinha said otherwise, no parity) and starts reading; false when
  // the port is missing or busy.
  bool Abre();
  // Whether the thread is still reading.
  bool Lendo() const;

  // The pause that ends a reading (50 ms) and the number of failed reads in a
  // row after which the port is given up (6, some 3 s of back-off).
  static constexpr int PausaLeituraMs = 50;
  static constexpr int FalhasAteDesistir = 6;
  // The longest reading taken (a code of the till is far shorter): what a
  // device sends beyond it, until its line goes quiet, is dropped whole, so a
  // port that never pauses neither grows the reading without end nor hands a
  // flood to the entry field.
  static constexpr int LeituraMaxima = 256;

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
