// The serial scale: each model's request and answer, played by a pseudo-terminal
// pair (the test holds the scale's end).
#include <gtest/gtest.h>

#include "platform/KvAbort.h"
#include "platform/KvBalanca.h"
#include "platform/tests/KvBalancaFalsa.h"

using kvtest::BalancaFalsa;

namespace {

// Pairs a weight with the code read right after it, since the next LePeso replaces the code.
struct Leitura {
  double peso;
  int codigo;
};

// Four readings of a model: settled, not settled, silence, noise before a settled
// answer.
QList<Leitura> quatroLeituras(TModeloBalanca modelo, const QList<QByteArray>& respostas, QByteArray* pedidos) {
  // Declared before the component because its pseudo-terminal supplies the port name; it is also
  // destroyed after it.
  BalancaFalsa falsa(respostas);
  TKvBAL bal;
  bal.Modelo = modelo;
  bal.Porta = falsa.dispositivo;
  bal.Ativar();
  QList<Leitura> l;
  for (int i = 0; i < respostas.size(); ++i) {
    const double peso = bal.LePeso(300);
    l << Leitura{peso, bal.UltimoCodigo()};
  }
  // Closed before the requests are collected: pedidos() then stops the player thread and waits for
  // it, so the byte list is complete.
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
  // The noise holds an STX with two digits and no ETX, a false start before the real frame. The
  // literal is split because "\x0212" would be read as one long hex escape.
  const QByteArray ruido(
      "\x17\x02"
      "12\xff");
  // The last three digits are decimals: "01250" gives 1.25 and "00300" gives 0.3. Toledo2180 sends
  // six digits, Urano a text line with a decimal comma, and Magellan a W before the digits and a
  // carriage return after them.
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
    // An unsettled answer gives weight 0 and code -1, even for Urano, whose line still carries the
    // number 1,190.
    EXPECT_EQ(l[1].codigo, -1) << c.nome;
    EXPECT_EQ(l[2].codigo, 0) << c.nome;  // silence: the time-out
    EXPECT_DOUBLE_EQ(l[3].peso, 0.3) << c.nome;
    // Exactly one request per reading: neither silence nor noise makes the component ask again.
    EXPECT_EQ(pedidos, c.pedido.repeated(4)) << c.nome;
  }
}

TEST(KvBalancaTest, PesoNegativoSobrepesoEEventoDePeso) {
  const QByteArray stx("\x02"), etx("\x03");
  BalancaFalsa falsa({stx + "NNNNN" + etx, stx + "SSSSS" + etx, stx + "00999" + etx});
  TKvBAL bal;
  bal.Modelo = TModeloBalanca::Toledo;
  bal.Porta = falsa.dispositivo;
  QList<double> eventos;
  bal.OnLePeso = [&](double peso, const QByteArray&) { eventos << peso; };
  bal.Ativar();
  bal.LePeso(300);
  EXPECT_EQ(bal.UltimoCodigo(), -2);
  bal.LePeso(300);
  EXPECT_EQ(bal.UltimoCodigo(), -10);
  EXPECT_DOUBLE_EQ(bal.LePeso(300), 0.999);
  // The event receives -1 for both the negative weight and the overload; only UltimoCodigo tells
  // them apart, as -2 and -10.
  EXPECT_EQ(eventos, (QList<double>{-1, -1, 0.999}));
}

TEST(KvBalancaTest, PortasConfiguradas) {
  // COM ports count from 1 and ttyS devices from 0, so COM4 becomes ttyS3. Letter case is ignored,
  // a bare number works like COMn, and a device path passes unchanged.
  EXPECT_EQ(DispositivoSerial("COM1"), "/dev/ttyS0");
  EXPECT_EQ(DispositivoSerial("com4"), "/dev/ttyS3");
  EXPECT_EQ(DispositivoSerial("2"), "/dev/ttyS1");
  EXPECT_EQ(DispositivoSerial("/dev/ttyUSB0"), "/dev/ttyUSB0");
  TKvBAL bal;
  bal.Porta = "/dev/nao-existe";
  EXPECT_THROW(bal.Ativar(), EKvErro);
  // After a failed Ativar a reading throws too, instead of returning a weight.
  EXPECT_THROW(bal.LePeso(10), EKvErro);
}

}  // namespace
