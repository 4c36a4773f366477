// The serial scale: each model's request and answer, played by a pseudo-terminal
// pair (the test holds the scale's end).
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QThread>
#include <atomic>

#include "platform/KvAbort.h"
#include "platform/KvBalanca.h"

namespace {

// A scale on the other end of a pseudo-terminal: for each request it reads, it
// writes the next scripted answer (an empty one stays silent).
class BalancaFalsa {
public:
  BalancaFalsa() {
    char nome[256] = {};
    EXPECT_EQ(openpty(&mestre_, &escravo_, nome, nullptr, nullptr), 0);
    termios t{};
    tcgetattr(mestre_, &t);
    cfmakeraw(&t);
    tcsetattr(mestre_, TCSANOW, &t);
    dispositivo_ = QString::fromLatin1(nome);
  }
  ~BalancaFalsa() {
    parar_ = true;
    if (tocador_) {
      tocador_->wait();
      delete tocador_;
    }
    ::close(mestre_);
    ::close(escravo_);
  }
  const QString& dispositivo() const { return dispositivo_; }
  QByteArray pedidos() const { return pedidos_; }

  void responde(QList<QByteArray> respostas) {
    respostas_ = std::move(respostas);
    tocador_ = QThread::create([this] {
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
        if (proxima < respostas_.size()) {
          const QByteArray r = respostas_.at(proxima++);
          if (!r.isEmpty()) EXPECT_EQ(::write(mestre_, r.constData(), size_t(r.size())), r.size());
        }
      }
    });
    tocador_->start();
  }

private:
  int mestre_ = -1, escravo_ = -1;
  QString dispositivo_;
  QList<QByteArray> respostas_;
  QByteArray pedidos_;
  std::atomic<bool> parar_{false};
  QThread* tocador_ = nullptr;
};

struct Leitura {
  double peso;
  int codigo;
};

// Four readings of a model: settled, not settled, silence, noise before a settled
// answer.
QList<Leitura> quatroLeituras(TModeloBalanca modelo, const QList<QByteArray>& respostas, QByteArray* pedidos) {
  BalancaFalsa falsa;
  falsa.responde(respostas);
  TKvBAL bal;
  bal.Modelo = modelo;
  bal.Porta = falsa.dispositivo();
  bal.Ativar();
  QList<Leitura> l;
  for (int i = 0; i < respostas.size(); ++i) {
    const double peso = bal.LePeso(300);
    l << Leitura{peso, bal.UltimoCodigo()};
  }
  bal.Desativar();
  *pedidos = falsa.pedidos();
  return l;
}

TEST(KvBalancaTest, CadaModeloPeloSeuProtocolo) {
  const QByteArray stx("\x02"), etx("\x03");
  struct Caso {
    TModeloBalanca modelo;
    const char* nome;
    QByteArray pedido;
    QList<QByteArray> respostas;
  };
  const QByteArray ruido(
      "\x17\x02"
      "12\xff");
  const QList<Caso> casos = {
      {TModeloBalanca::Filizola,
       "Filizola",
       "\x05",
       {stx + "01250" + etx, stx + "IIIII" + etx, {}, ruido + stx + "00300" + etx}},
      {TModeloBalanca::Toledo,
       "Toledo",
       "\x05",
       {stx + "01250" + etx, stx + "IIIII" + etx, {}, ruido + stx + "00300" + etx}},
      {TModeloBalanca::Toledo2180,
       "Toledo2180",
       "\x05",
       {stx + "001250" + etx, stx + "IIIIII" + etx, {}, ruido + stx + "000300" + etx}},
      {TModeloBalanca::Urano,
       "Urano",
       "\x05",
       {"PESO L:  1,250 kg\r\n",
        "PESO I:  1,190 kg\r\n",
        {},
        "\xfe"
        "PESO L:  0,300 kg\r\n"}},
      {TModeloBalanca::LucasTec,
       "LucasTec",
       "\x05",
       {stx + "01250" + etx, stx + "IIIII" + etx, {}, ruido + stx + "00300" + etx}},
      {TModeloBalanca::Magna,
       "Magna",
       "\x05",
       {stx + "01250" + etx, stx + "IIIII" + etx, {}, ruido + stx + "00300" + etx}},
      {TModeloBalanca::Magellan, "Magellan", "W\r", {"W01250\r", "WIIIII\r", {}, "\x01W1\rW00300\r"}},
      {TModeloBalanca::Generica,
       "Genérica",
       "\x05",
       {stx + "01250" + etx, stx + "IIIII" + etx, {}, ruido + stx + "00300" + etx}},
  };
  for (const Caso& c : casos) {
    QByteArray pedidos;
    const QList<Leitura> l = quatroLeituras(c.modelo, c.respostas, &pedidos);
    ASSERT_EQ(l.size(), 4) << c.nome;
    EXPECT_DOUBLE_EQ(l[0].peso, 1.25) << c.nome;
    EXPECT_EQ(l[0].codigo, 1) << c.nome;
    EXPECT_DOUBLE_EQ(l[1].peso, 0) << c.nome;
    EXPECT_EQ(l[1].codigo, -1) << c.nome;
    EXPECT_EQ(l[2].codigo, 0) << c.nome;  // silence: the time-out
    EXPECT_DOUBLE_EQ(l[3].peso, 0.3) << c.nome;
    EXPECT_EQ(pedidos, c.pedido.repeated(4)) << c.nome;
  }
}

TEST(KvBalancaTest, PesoNegativoSobrepesoEEventoDePeso) {
  const QByteArray stx("\x02"), etx("\x03");
  BalancaFalsa falsa;
  falsa.responde({stx + "NNNNN" + etx, stx + "SSSSS" + etx, stx + "00999" + etx});
  TKvBAL bal;
  bal.Modelo = TModeloBalanca::Toledo;
  bal.Porta = falsa.dispositivo();
  QList<double> eventos;
  bal.OnLePeso = [&](double peso, const QByteArray&) { eventos << peso; };
  bal.Ativar();
  bal.LePeso(300);
  EXPECT_EQ(bal.UltimoCodigo(), -2);
  bal.LePeso(300);
  EXPECT_EQ(bal.UltimoCodigo(), -10);
  EXPECT_DOUBLE_EQ(bal.LePeso(300), 0.999);
  EXPECT_EQ(eventos, (QList<double>{-1, -1, 0.999}));
}

TEST(KvBalancaTest, PortasConfiguradas) {
  EXPECT_EQ(DispositivoSerial("COM1"), "/dev/ttyS0");
  EXPECT_EQ(DispositivoSerial("com4"), "/dev/ttyS3");
  EXPECT_EQ(DispositivoSerial("2"), "/dev/ttyS1");
  EXPECT_EQ(DispositivoSerial("/dev/ttyUSB0"), "/dev/ttyUSB0");
  TKvBAL bal;
  bal.Porta = "/dev/nao-existe";
  EXPECT_THROW(bal.Ativar(), EKvErro);
  EXPECT_THROW(bal.LePeso(10), EKvErro);
}

}  // namespace
