#pragma once
// A small web server for a test suite: python3's http.server running the given
// source, which prints the loopback port it listens on and serves until killed.
#include <QProcess>
#include <QString>
#include <memory>

namespace kvtest {

class ServidorPython {
public:
  // The server's address ("http://127.0.0.1:port"), empty when it did not start.
  QString inicia(const char* Fonte) {
    processo_ = std::make_unique<QProcess>();
    processo_->start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(Fonte)});
    if (!processo_->waitForReadyRead(60000)) return QString();  // a loaded machine starts python slowly
    return QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(processo_->readLine()).trimmed();
  }
  void para() {
    if (!processo_) return;
    processo_->kill();
    processo_->waitForFinished();
    processo_.reset();
  }
  ~ServidorPython() { para(); }

private:
  std::unique_ptr<QProcess> processo_;
};

}  // namespace kvtest
