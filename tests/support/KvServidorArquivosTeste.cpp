#include "tests/support/KvServidorArquivosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvtest {

ServidorArquivos::ServidorArquivos(Tipo tipo) : tipo_(tipo) {
  QStringList args{QStringLiteral(KV_SERVIDOR_ARQUIVOS_SCRIPT),
                   tipo == Ftp ? QStringLiteral("ftp") : QStringLiteral("http"), raiz_.path()};
  if (tipo == Ftp) args << usuario() << senha();
  processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processo_.start(QStringLiteral("/usr/bin/python3"), args);
  if (!processo_.waitForStarted(10000)) return;
  for (int i = 0; i < 100 && !processo_.canReadLine(); ++i) processo_.waitForReadyRead(100);
  porta_ = processo_.readLine().trimmed().toInt();
}

ServidorArquivos::~ServidorArquivos() {
  processo_.closeWriteChannel();
  if (!processo_.waitForFinished(3000)) {
    processo_.kill();
    processo_.waitForFinished(3000);
  }
}

QString ServidorArquivos::endereco() const {
  return (tipo_ == Ftp ? QStringLiteral("ftp://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) +
         QString::number(porta_);
}

void ServidorArquivos::escreve(const QString& caminho, const QByteArray& conteudo) const {
  const QString alvo = raiz_.path() + u'/' + caminho;
  QDir().mkpath(QFileInfo(alvo).absolutePath());
  QFile f(alvo);
  if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
}

}  // namespace kvtest
