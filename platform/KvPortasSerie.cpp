/*
 * Lists the serial devices and opens one with settings given as text, on a port object that the
 * caller owns and may use for test after test.
 */
#include "platform/KvPortasSerie.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include "platform/KvBalanca.h"

QStringList PortasSeriePresentes() {
  QStringList l;
  for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) l << p.systemLocation();
  // Sorted as text, so ttyS10 comes before ttyS2.
  l.sort();
  return l;
}

bool AbrePortaTeste(QSerialPort& Porta, const QString& Dispositivo, const QString& Velocidade, const QString& BitsDados,
                    const QString& BitsParada, QString* Erro) {
  // An open port cannot be opened again, and a new name only counts at the next opening.
  if (Porta.isOpen()) Porta.close();
  Porta.setPortName(DispositivoSerial(Dispositivo.trimmed()));
  const QString v = Velocidade.trimmed();
  // A text outside the list, such as "19200", leaves the speed set by an earlier call; data and
  // stop bits follow the same rule.
  if (v == u"1200" || v == u"2400" || v == u"4800" || v == u"9600") Porta.setBaudRate(v.toInt());
  const QString d = BitsDados.trimmed();
  if (d == u"5") Porta.setDataBits(QSerialPort::Data5);
  else if (d == u"6") Porta.setDataBits(QSerialPort::Data6);
  else if (d == u"7") Porta.setDataBits(QSerialPort::Data7);
  else if (d == u"8") Porta.setDataBits(QSerialPort::Data8);
  const QString s = BitsParada.trimmed();
  if (s == u"1") Porta.setStopBits(QSerialPort::OneStop);
  else if (s == u"1,5") Porta.setStopBits(QSerialPort::OneAndHalfStop);
  else if (s == u"2") Porta.setStopBits(QSerialPort::TwoStop);
  Porta.setParity(QSerialPort::NoParity);
  Porta.setFlowControl(QSerialPort::NoFlowControl);
  if (Porta.open(QIODevice::ReadOnly)) return true;
  if (Erro) *Erro = Porta.errorString();
  return false;
}
