#pragma once
// A GSM modem of a test's own: a socat pseudo-terminal pair, the driver opening
// one end (dispositivo) and a scripted AT responder (organizer/tests/modem_gsm.py)
// on the other, which logs every SMS it takes. The numbers given fail with
// "+CMS ERROR: 500". Both processes stop with the object.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace kvtest {

class ModemGsmTeste {
public:
  explicit ModemGsmTeste(const QStringList& falhas = {}) {
    dispositivo = pasta_.filePath(QStringLiteral("modem"));
    const QString outro = pasta_.filePath(QStringLiteral("lado"));
    socat_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + dispositivo,
                                           QStringLiteral("pty,raw,echo=0,link=") + outro});
    for (int i = 0; i < 100 && !(QFileInfo::exists(dispositivo) && QFileInfo::exists(outro)); ++i)
      QThread::msleep(50);
    if (!QFileInfo::exists(outro)) {
      ADD_FAILURE() << "socat did not make the pseudo-terminal pair";
      return;
    }
    QStringList args{QStringLiteral(KV_MODEM_GSM), outro, log()};
    for (const QString& f : falhas) args << QStringLiteral("--falha") << f;
    responde_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    responde_.start(QStringLiteral("/usr/bin/python3"), args);
    responde_.waitForStarted(10000);
    for (int i = 0; i < 100 && !responde_.canReadLine(); ++i) responde_.waitForReadyRead(100);
    pronto_ = responde_.readLine().trimmed() == "pronto";
    EXPECT_TRUE(pronto_) << "the AT responder did not start";
  }
  ~ModemGsmTeste() {
    responde_.closeWriteChannel();
    if (!responde_.waitForFinished(3000)) responde_.kill();
    socat_.terminate();
    if (!socat_.waitForFinished(3000)) socat_.kill();
  }
  ModemGsmTeste(const ModemGsmTeste&) = delete;
  ModemGsmTeste& operator=(const ModemGsmTeste&) = delete;

  bool pronto() const { return pronto_; }
  QString dispositivo;
  // The SMS the responder took, in order: "number|text|ok" (ok "1" or "0").
  QStringList envios() const {
    QStringList r;
    QFile f(log());
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& l : f.readAll().split('\n')) {
      if (l.trimmed().isEmpty()) continue;
      const QJsonObject o = QJsonDocument::fromJson(l).object();
      r << o.value(QStringLiteral("numero")).toString() + u'|' + o.value(QStringLiteral("texto")).toString() + u'|' +
               (o.value(QStringLiteral("ok")).toBool() ? u'1' : u'0');
    }
    return r;
  }

private:
  QString log() const { return pasta_.filePath(QStringLiteral("envios.log")); }
  QTemporaryDir pasta_;
  QProcess socat_, responde_;
  bool pronto_ = false;
};

}  // namespace kvtest
