#include "tests/support/KvSmtpTeste.h"

#include <QDir>
#include <QFile>

namespace kvtest {

SorvedouroSmtp::SorvedouroSmtp() {
  processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processo_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KV_SORVEDOURO_SMTP_SCRIPT), pasta_.path()});
  if (!processo_.waitForStarted(10000)) return;
  for (int i = 0; i < 100 && !processo_.canReadLine(); ++i) processo_.waitForReadyRead(100);
  porta_ = processo_.readLine().trimmed().toInt();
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
  for (const QString& a : d.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
    Mensagem m;
    QFile f(d.filePath(a));
    if (f.open(QIODevice::ReadOnly)) m.Conteudo = f.readAll();
    QFile e(d.filePath(a.chopped(4) + QStringLiteral(".env")));
    if (e.open(QIODevice::ReadOnly)) {
      const QStringList env = QString::fromUtf8(e.readAll()).split(u'\n');
      m.Remetente = env.value(0);
      m.Destinatarios = env.value(1);
      m.Usuario = env.value(2);
    }
    l << m;
  }
  return l;
}

}  // namespace kvtest
