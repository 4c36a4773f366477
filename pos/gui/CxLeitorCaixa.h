#pragma once
// The serial barcode reader of a till screen: opened on the workstation's
// reader settings, it writes each reading into the screen's entry field and
// presses Enter there, so the reading is entered as if typed.
#include <QLineEdit>
#include <memory>

#include "pos/CxCaixaRegras.h"

class TLeitorSerial;

// Opens the reader of Estado's settings on Entrada into Leitor (left empty when
// no reader is configured); false, after telling the cashier, when its port is
// missing or busy.
bool AbreLeitorCaixa(const EstadoCaixa& Estado, QLineEdit* Entrada, std::unique_ptr<TLeitorSerial>& Leitor);
