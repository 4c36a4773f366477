// Banco Mercantil: slips with a two-character and a defaulted modality against the
// python3 reference, the CNAB 400 remittance against its golden file and the
// reference, and a return read by the generic reader, every code a registration.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoMercantil.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(Mercantil, BoletosComoAReferencia) {
  QJsonArray casos;
  // Modality "05" as it is; "5", "123" and none become 22.
  const char* modalidades[] = {"05", "5", "123", ""};
  QRandomGenerator r(389);
  for (int i = 0; i < 60; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("modalidade"), QString::fromLatin1(modalidades[i % 4])},
        {QStringLiteral("carteira"), QString::number(r.bounded(1, 100))},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(1000000))},
        {QStringLiteral("vencimento"), i % 7 ? QStringLiteral("2025-03-10") : QString()},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))},
        {QStringLiteral("desconto"), i % 2 ? QStringLiteral("1.00") : QString()}});
  ConfereBoletos(cobBancoMercantil, QStringLiteral("mercantil"), Dados(QStringLiteral("mercantil")), casos);
  TKvBoleto b;
  CarregaCompleto(b, cobBancoMercantil, Dados(QStringLiteral("mercantil")));
  auto& m = static_cast<TKvBancoMercantil&>(b.Banco().BancoClass());
  EXPECT_EQ(m.MontarNossoNumeroMercantil(*b.ListadeBoletos[0]).left(10), QStringLiteral("1234050100"));
  EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("1234-5/123456789"));
  b.Cedente.Modalidade = QStringLiteral("5");
  EXPECT_EQ(m.Modalidade(), QStringLiteral("22"));
}

TEST(Mercantil, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  ConfereRemessa(cobBancoMercantil, QStringLiteral("mercantil"), Dados(QStringLiteral("mercantil")), c400,
                 QStringLiteral("mercantil.400.rem"));
}

TEST(Mercantil, RetornoLidoSemTabelaDeCodigos) {
  ConfereRetorno(cobBancoMercantil, QStringLiteral("mercantil"), Dados(QStringLiteral("mercantil")), "400");
}

}  // namespace
