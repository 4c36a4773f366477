#pragma once
// The serial ports of this machine for the settings screens: the devices
// present, and a port opened for a device test with the settings typed there.
#include <QString>
#include <QStringList>

class QSerialPort;

// The device paths of the serial ports present (/dev/ttyS0, /dev/ttyUSB0 ...).
QStringList PortasSeriePresentes();

// Sets the port for a reader test: the device (an old "comN" is the matching
// serial device), the speed ("1200", "2400", "4800" or "9600"; any other text
// keeps the port's speed), data bits ("5" to "8") and stop bits ("1", "1,5",
// "2"); no parity, no flow control. Opens it for reading; false when it cannot
// be opened (Erro holds the reason).
bool AbrePortaTeste(QSerialPort& Porta, const QString& Dispositivo, const QString& Velocidade, const QString& BitsDados,
                    const QString& BitsParada, QString* Erro = nullptr);
