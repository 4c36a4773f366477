/*
 * Runs a Python SMTP sink as a child process and reads back what it stored. The options become
 * command-line switches, and the port comes from the child's first output line. After that the two
 * sides share only the temporary folder: .eml and .env files for messages, .ini and .ses files for
 * sessions.
 */
#include "tests/support/KvSmtpTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "tests/support/KvEsperaTeste.h"

namespace kvtest {

SorvedouroSmtp::SorvedouroSmtp(const OpcoesSmtp& o) {
  QStringList args{QStringLiteral(KV_SORVEDOURO_SMTP_SCRIPT), pasta_.path()};
  if (!o.Certificado.isEmpty()) args << QStringLiteral("--certificado") << o.Certificado << QStringLiteral("--chave") << o.Chave;
  if (o.Starttls) args << QStringLiteral("--starttls");
  if (o.Implicito) args << QStringLiteral("--implicito");
  if (o.RecusaAuth > 0) args << QStringLiteral("--recusa-auth") << QString::number(o.RecusaAuth);
  if (o.Mudo) args << QStringLiteral("--mudo");
  if (o.SemEhlo) args << QStringLiteral("--sem-ehlo");
  processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processo_.start(QStringLiteral("/usr/bin/python3"), args);
  // It tells its port on its first line once it listens; a busy machine may take
  // seconds to start the interpreter.
  QElapsedTimer relogio;
  relogio.start();
  // Stops at a full line, at the time limit or when the child exits, whichever comes first.
  if (processo_.waitForStarted(esperaMs()))
    while (!processo_.canReadLine() && relogio.elapsed() < esperaMs() && processo_.state() == QProcess::Running)
      processo_.waitForReadyRead(100);
  porta_ = processo_.readLine().trimmed().toInt();
  if (porta_ <= 0) ADD_FAILURE() << semResposta(QStringLiteral("o sorvedouro SMTP de teste")).toStdString();
}

SorvedouroSmtp::~SorvedouroSmtp() {
  processo_.closeWriteChannel();
  if (!processo_.waitForFinished(3000)) {
    processo_.kill();
    processo_.waitForFinished(3000);
  }
}

QList<SorvedouroSmtp::Mensagem> SorvedouroSmtp::mensagens() const {
  QList<Mensagem> l;
  const QDir d(pasta_.path());
  // The order returned is that of the file names, so it follows arrival only as far as the sink's
  // names sort that way.
  for (const QString& a : d.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
    Mensagem m;
    QFile f(d.filePath(a));
    if (f.open(QIODevice::ReadOnly)) m.Conteudo = f.readAll();
    // "x.eml" loses its last four characters and pairs with "x.env". Without that file the message
    // is still listed, with its envelope fields empty.
    QFile e(d.filePath(a.chopped(4) + QStringLiteral(".env")));
    if (e.open(QIODevice::ReadOnly)) {
      const QStringList env = QString::fromUtf8(e.readAll()).split(u'\n');
      // One field a line: sender, recipients, user, TLS mark. value() gives an empty text for a
      // line that is absent, so a short file is no error.
      m.Remetente = env.value(0);
      m.Destinatarios = env.value(1);
      m.Usuario = env.value(2);
      m.Tls = env.value(3) == u"TLS";
    }
    l << m;
  }
  return l;
}

QStringList SorvedouroSmtp::sessoes() const {
  QStringList l;
  const QDir d(pasta_.path());
  // A session the client has left may still be ending at the sink.
  QElapsedTimer relogio;
  relogio.start();
  // Equal counts of .ini and .ses files mean no session is still open. Zero of each also counts as
  // equal, so a client that has not connected yet is not waited for.
  while (d.entryList({QStringLiteral("*.ini")}, QDir::Files).size() !=
         d.entryList({QStringLiteral("*.ses")}, QDir::Files).size()) {
    if (relogio.elapsed() >= esperaMs()) {
      ADD_FAILURE() << semResposta(QStringLiteral("o sorvedouro SMTP de teste (fim das sessões)")).toStdString();
      // The test has failed by now, but the sessions that did end are still returned.
      break;
    }
    QThread::msleep(30);
  }
  for (const QString& a : d.entryList({QStringLiteral("*.ses")}, QDir::Files, QDir::Name)) {
    QFile f(d.filePath(a));
    if (f.open(QIODevice::ReadOnly)) l << QString::fromUtf8(f.readAll()).trimmed();
  }
  return l;
}

}  // namespace kvtest
