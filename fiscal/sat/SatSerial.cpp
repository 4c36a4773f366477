/*
 * Keeps the handshaking and the two flow flags of a serial line in step and converts the whole set
 * to and from its parameters text. The setters adjust the related fields together, while
 * SetParamsString assigns each entry straight to its field, so there the flags come from their own
 * entries.
 */
#include "fiscal/sat/SatSerial.h"

#include <QStringList>

namespace {
// Indexed by Paridade (N is pNone, S is pSpace); the letters and the enum must keep the same
// order.
const char kParidadesSat[] = "NOEMS";
}

// With hsDTR_DSR or hsNenhum both flags end up false.
void DispositivoSerialSat::SetHandShake(int h) {
  HandShake = h;
  HardFlow = h == hsRTS_CTS;
  SoftFlow = h == hsXON_XOFF;
}

// Switching off clears only an RTS/CTS handshake; XON/XOFF or DTR/DSR stays.
void DispositivoSerialSat::SetHardFlow(bool v) {
  HardFlow = v;
  if (v) {
    SoftFlow = false;
    HandShake = hsRTS_CTS;
  } else if (HandShake == hsRTS_CTS) {
    HandShake = hsNenhum;
  }
}

void DispositivoSerialSat::SetSoftFlow(bool v) {
  SoftFlow = v;
  if (v) {
    HardFlow = false;
    HandShake = hsXON_XOFF;
  } else if (HandShake == hsXON_XOFF) {
    HandShake = hsNenhum;
  }
}

QString DispositivoSerialSat::ParamsString() const {
  // Out-of-range values are clamped before indexing: a Stop of 7 is written as "2".
  static const char* const paradas[] = {"1", "1,5", "2"};
  return QStringLiteral("BAUD=%1 DATA=%2 PARITY=%3 STOP=%4 HANDSHAKE=%5 SOFTFLOW=%6 HARDFLOW=%7")
      .arg(Baud)
      .arg(Data)
      .arg(QChar::fromLatin1(kParidadesSat[qBound(0, Parity, 4)]))
      .arg(QString::fromLatin1(paradas[qBound(0, Stop, 2)]))
      .arg(HandShake)
      .arg(SoftFlow ? 1 : 0)
      .arg(HardFlow ? 1 : 0);
}

void DispositivoSerialSat::SetParamsString(const QString& t) {
  for (const QString& par : t.split(u' ', Qt::SkipEmptyParts)) {
    const QString chave = par.section(u'=', 0, 0).trimmed().toUpper();
    const QString valor = par.section(u'=', 1).trimmed();
    // A failed toInt leaves ok false, so "BAUD=abc" changes nothing.
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (chave == u"BAUD" && ok && n > 0) Baud = n;
    else if (chave == u"DATA" && ok && n >= 5 && n <= 8) Data = n;
    else if (chave == u"PARITY" && valor.size() == 1) {
      const int i = QByteArray(kParidadesSat).indexOf(valor.toUpper().toLatin1().at(0));
      if (i >= 0) Parity = i;
    } else if (chave == u"STOP") {
      if (valor == u"1") Stop = s1;
      else if (valor == u"1,5" || valor == u"1.5") Stop = s1eMeio;
      else if (valor == u"2") Stop = s2;
    } else if (chave == u"HANDSHAKE" && ok && n >= 0 && n <= 3) HandShake = n;
    else if (chave == u"SOFTFLOW" && ok) SoftFlow = n != 0;
    else if (chave == u"HARDFLOW" && ok) HardFlow = n != 0;
  }
}
