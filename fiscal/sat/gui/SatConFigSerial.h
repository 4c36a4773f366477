#pragma once
// The serial settings dialog of the extract's receipt printer ("Porta Serial"):
// edits the port and the line settings of its own device value; the SAT window
// copies the printer's into it and takes them back after OK.
#include "fiscal/sat/SatSerial.h"
#include "fiscal/sat/gui/ui_SatConFigSerial.h"
#include "platform/gui/KvForm.h"

class TformSatConFigSerial : public TForm, public Ui::TformSatConFigSerial {
  Q_OBJECT
public:
  explicit TformSatConFigSerial(QWidget* owner = nullptr);

  DispositivoSerialSat Device;

  void FormShow(QObject* Sender);
  // Shows the handshaking and the two flow flags the device holds.
  void AtualizarFluxo();
};
