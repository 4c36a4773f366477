#pragma once
// The serial line of the extract's receipt printer: port, speed, data bits,
// parity, stop bits and flow control, kept as one parameters text
// ("BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE=0 SOFTFLOW=0 HARDFLOW=0") in the
// SAT configuration. The handshaking and the two flow flags go together: RTS/CTS
// with HardFlow, XON/XOFF with SoftFlow.
#include <QString>

struct DispositivoSerialSat {
  enum Paridade { pNone, pOdd, pEven, pMark, pSpace };
  enum Parada { s1, s1eMeio, s2 };
  enum Fluxo { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };

  QString Porta;
  int Baud = 9600;
  int Data = 8;
  int Parity = pNone;
  int Stop = s1;
  int HandShake = hsNenhum;
  bool SoftFlow = false, HardFlow = false;

  void SetHandShake(int h);
  void SetHardFlow(bool v);
  void SetSoftFlow(bool v);
  QString ParamsString() const;
  // Reads a parameters text; unknown or bad entries keep their values.
  void SetParamsString(const QString& t);
};
