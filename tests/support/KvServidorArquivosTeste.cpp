/*
 * Runs a Python file server as a child process over a temporary folder. The constructor starts it
 * and blocks until the child prints its port, which endereco() and ativo() then rest on. escreve()
 * talks to no process: it only puts files in the shared folder.
 */
#include "tests/support/KvServidorArquivosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "tests/support/KvEsperaTeste.h"

namespace kvtest {

ServidorArquivos::ServidorArquivos(Tipo tipo) : tipo_(tipo) {
  QStringList args{QStringLiteral(KV_SERVIDOR_ARQUIVOS_SCRIPT),
                   tipo == Ftp ? QStringLiteral("ftp") : QStringLiteral("http"), raiz_.path()};
  if (tipo == Ftp) args << usuario() << senha();
  processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processo_.start(QStringLiteral("/usr/bin/python3"), args);
  // It tells its port on its first line once it listens; a busy machine may take
  // seconds to start the interpreter.
  QElapsedTimer relogio;
  relogio.start();
  // canReadLine() asks for a whole line, so a port is never parsed half-arrived. The 100 ms slices
  // let the clock and the child's state be checked again, and a script that dies ends the wait
  // early.
  if (processo_.waitForStarted(esperaMs()))
    while (!processo_.canReadLine() && relogio.elapsed() < esperaMs() && processo_.state() == QProcess::Running)
      processo_.waitForReadyRead(100);
  // A missing or non-numeric line becomes 0, so a failed start and a timeout both fail the test
  // here.
  porta_ = processo_.readLine().trimmed().toInt();
  if (porta_ <= 0) ADD_FAILURE() << semResposta(QStringLiteral("o servidor de arquivos de teste")).toStdString();
}

ServidorArquivos::~ServidorArquivos() {
  processo_.closeWriteChannel();
  if (!processo_.waitForFinished(3000)) {
    processo_.kill();
    // Reaps the killed child before the member destructors remove its folder.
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

void ServidorArquivos::escreve(const QString& caminho, const QByteArray& conteudo, const QByteArray& modo) const {
  escreve(caminho, conteudo);
  // A file "a.xml" gets its mode from "a.xml.modo" beside it.
  escreve(caminho + QStringLiteral(".modo"), modo);
}

}  // namespace kvtest
