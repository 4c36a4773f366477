// The serial barcode reader against a pseudo-terminal: a code sent with its
// terminator arrives as one reading; blanks alone are dropped; a far end that
// goes away makes the reader back off and stop without spinning.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <ctime>

#include "platform/KvLeitorSerial.h"

namespace {

double tempoDeCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop until Feito or the time limit.
template <typename F>
bool aguarda(F Feito, int ms) {
  QElapsedTimer r;
  r.start();
  while (!Feito() && r.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    usleep(5000);
  }
  return Feito();
}

class Terminal {
public:
  Terminal() {
    char nome[256] = {};
    EXPECT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    termios t{};
    tcgetattr(mestre, &t);
    cfmakeraw(&t);
    tcsetattr(mestre, TCSANOW, &t);
    dispositivo = QString::fromLatin1(nome);
  }
  ~Terminal() {
    fechaMestre();
    if (escravo >= 0) ::close(escravo);
  }
  void envia(const QByteArray& b) const { EXPECT_EQ(::write(mestre, b.constData(), size_t(b.size())), b.size()); }
  void fechaMestre() {
    if (mestre >= 0) ::close(mestre);
    mestre = -1;
  }
  int mestre = -1, escravo = -1;
  QString dispositivo;
};

// A device that floods the port without a pause gives no reading at all: the
// flood is dropped whole once it passes the longest reading, and the next code
// after a quiet line arrives alone.
TEST(LeitorSerial, EnxurradaSemPausaEDescartadaInteira) {
  Terminal t;
  QStringList leituras;
  TLeitorSerial leitor(t.dispositivo, 9600, [&](const QString& l) { leituras << l; }, [](const QString&) {});
  ASSERT_TRUE(leitor.Abre());
  for (int i = 0; i < 40; ++i) {
    t.envia(QByteArray(20, '7'));
    usleep(10000);
  }
  usleep(300000);
  t.envia("42\r");
  ASSERT_TRUE(aguarda([&] { return !leituras.isEmpty(); }, 3000));
  usleep(200000);
  QCoreApplication::processEvents();
  EXPECT_EQ(leituras, QStringList{"42\r"});
}

TEST(LeitorSerial, LeituraInteiraDescartaBrancosEParaQuandoOOutroLadoSome) {
  Terminal t;
  QStringList leituras, falhas;
  TLeitorSerial leitor(
      t.dispositivo, 9600, [&](const QString& l) { leituras << l; }, [&](const QString& e) { falhas << e; });
  ASSERT_TRUE(leitor.Abre());
  // A code in two bursts closer than the pause is one reading.
  t.envia("78910001");
  usleep(20000);
  t.envia("00103\r\n");
  ASSERT_TRUE(aguarda([&] { return !leituras.isEmpty(); }, 3000));
  EXPECT_EQ(leituras, QStringList{"7891000100103\r\n"});
  // Blanks and line endings alone make no reading.
  t.envia("  \r\n");
  usleep(300000);
  t.envia("42\r");
  ASSERT_TRUE(aguarda([&] { return leituras.size() == 2; }, 3000));
  EXPECT_EQ(leituras.value(1), "42\r");
  // The far end goes away: back off, give the port up once, without spinning.
  const double antes = tempoDeCpu();
  t.fechaMestre();
  ::close(t.escravo);
  t.escravo = -1;
  ASSERT_TRUE(aguarda([&] { return !falhas.isEmpty(); }, 15000));
  EXPECT_FALSE(leitor.Lendo());
  EXPECT_EQ(falhas.size(), 1);
  EXPECT_LT(tempoDeCpu() - antes, 1.0);
}

TEST(LeitorSerial, PortaQueNaoExisteNaoAbre) {
  TLeitorSerial leitor(
      "/dev/kelvor-nao-existe", 9600, [](const QString&) {}, [](const QString&) {});
  EXPECT_FALSE(leitor.Abre());
  EXPECT_FALSE(leitor.Lendo());
}

}  // namespace
