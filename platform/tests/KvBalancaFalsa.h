#pragma once
// A serial scale for tests: the far end of a pseudo-terminal pair, whose near
// end the scale component opens as its device. For each request it reads it
// writes the next scripted answer (an empty one stays silent); with Repete the
// last answer serves every request after the script ran out.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>
#include <atomic>

namespace kvtest {

class BalancaFalsa {
public:
  explicit BalancaFalsa(QList<QByteArray> respostas, bool Repete = false)
      : respostas_(std::move(respostas)), repete_(Repete) {
    char nome[256] = {};
    EXPECT_EQ(openpty(&mestre_, &escravo_, nome, nullptr, nullptr), 0);
    termios t{};
    tcgetattr(mestre_, &t);
    cfmakeraw(&t);
    tcsetattr(mestre_, TCSANOW, &t);
    dispositivo = QString::fromLatin1(nome);
    tocador_ = QThread::create([this] { toca(); });
    tocador_->start();
  }
  ~BalancaFalsa() {
    para();
    delete tocador_;
    ::close(mestre_);
    ::close(escravo_);
  }
  BalancaFalsa(const BalancaFalsa&) = delete;
  BalancaFalsa& operator=(const BalancaFalsa&) = delete;

  QString dispositivo;
  // Stops the scale and gives every byte the component sent it.
  QByteArray pedidos() {
    para();
    return pedidos_;
  }

private:
  void para() {
    parar_ = true;
    tocador_->wait();
  }
  void toca() {
    int proxima = 0;
    while (!parar_) {
      fd_set leitura;
      FD_ZERO(&leitura);
      FD_SET(mestre_, &leitura);
      timeval espera{0, 20000};
      if (select(mestre_ + 1, &leitura, nullptr, nullptr, &espera) <= 0) continue;
      char buf[64];
      const ssize_t n = ::read(mestre_, buf, sizeof buf);
      if (n <= 0) continue;
      pedidos_.append(buf, int(n));
      if (respostas_.isEmpty()) continue;
      if (proxima >= respostas_.size() && !repete_) continue;
      const QByteArray r = respostas_.at(qMin(proxima++, int(respostas_.size()) - 1));
      if (!r.isEmpty()) EXPECT_EQ(::write(mestre_, r.constData(), size_t(r.size())), r.size());
    }
  }

  QList<QByteArray> respostas_;
  bool repete_;
  int mestre_ = -1, escravo_ = -1;
  QByteArray pedidos_;
  std::atomic<bool> parar_{false};
  QThread* tocador_ = nullptr;
};

}  // namespace kvtest
