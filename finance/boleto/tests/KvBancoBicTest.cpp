// BicBanco's Bradesco slips: the printed and the remittance's own-number digits against
// the python3 reference (a remainder of 1 printed "P" and written "0"), the CNAB 400
// remittance of two records a slip against a golden file and the reference, the return
// read by the standard reader with the bank's tables, and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoBic.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// Two checks share one set of data: random slips compared with the reference, then a direct search
// through small own numbers for the digits that random cases might miss.
TEST(Bic, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("bic"));
  QJsonArray casos;
  // The fixed seed repeats the same sixty cases on each run, so a failure can be reproduced;
  // adding or reordering draws changes the cases that follow.
  QRandomGenerator r(237);
  // The empty date covers a slip with no due date, and 2025-02-21 and 2025-02-22 stand on either
  // side of the due factor's restart. The draw below, bounded(5), must match the number of
  // entries.
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // Cents are padded to two digits: draws of 1234 and 7 give "1234.07", not "1234.7".
  for (int i = 0; i < 60; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QStringLiteral("9")},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1000000))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBicBanco, QStringLiteral("bic"), d, casos);
  // A remainder of 1 prints "P" and writes "0" in the remittance, among the first own
  // numbers.
  TKvBoleto b;
  CarregaCompleto(b, cobBicBanco, d);
  // The cast to a reference throws if the loaded bank is of another class, so the test fails here
  // instead of calling through a wrong type.
  TKvBancoBic& bic = dynamic_cast<TKvBancoBic&>(b.Banco().BancoClass());
  TKvTitulo& t = *b.ListadeBoletos[0];
  bool p = false, zero = false;
  // The two flags may be set by different own numbers; the search ends once both are set, or after
  // 199.
  for (int n = 1; n < 200 && !(p && zero); ++n) {
    t.SetNossoNumero(QString::number(n));
    p = p || bic.CalcularDigitoVerificador(t) == u"P";
    zero = zero || bic.CalcularDigitoRemessa(t) == u"0";
  }
  EXPECT_TRUE(p && zero);
  EXPECT_EQ(bic.MontarCampoCodigoCedente(t), QStringLiteral("0123-4/1234567-8"));
  // A two-digit beneficiary code is zero-filled to its three positions.
  b.Cedente.CodigoCedente = QStringLiteral("12");
  EXPECT_EQ(bic.CodigoCedente3(t), QStringLiteral("012"));
}

TEST(Bic, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  ConfereRemessa(cobBicBanco, QStringLiteral("bic"), Dados(QStringLiteral("bic")), c400, QStringLiteral("bic.400.rem"));
}

TEST(Bic, RetornoComoAReferencia) {
  ConfereRetornoComCedente(cobBicBanco, QStringLiteral("bic"), Dados(QStringLiteral("bic")), "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             // Compared as a number, so zeros to the left of the code make no
                             // difference.
                             EXPECT_EQ(c.CodigoCedente.toInt(), 123);
                             EXPECT_EQ(c.Conta(), QStringLiteral("1234567"));
                           });
}

TEST(Bic, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBicBanco);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.CodOcorrenciaToTipo(22), toRetornoTituloPagamentoCancelado);
  EXPECT_EQ(s.CodOcorrenciaToTipo(31), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoEntradaRejeitada), QStringLiteral("03"));
  // The two directions are not inverses: code 31 reads as toRetornoTipo206, yet that type gives
  // back "01", and its description is empty.
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoTipo206), QStringLiteral("01"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTipo206), QString());
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoRetiradoCartorioManutencaoCarteira),
            QStringLiteral("34-Retirado de Cartório e Manutenção Carteira"));
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(18), toRemessaSustarProtestoBaixarTitulo);
}

TEST(Bic, Recusas) {
  // Several cases overfill a fixed field: 100 days has three digits for two positions, and "1234"
  // four for three. The CNAB 240 case alters no data, as the layout alone is refused.
  ConfereRecusas(
      cobBicBanco, Dados(QStringLiteral("bic")),
      {{"carteira 06 na remessa", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("06")); }, c400, false,
        "a carteira (posições 108 a 108) do registro detalhe do título 1 (documento NF-0001) \"06\""},
       {"código do cedente de quatro dígitos",
        [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("1234"); }, c400, true,
        "o código do cedente (posições 1 a 3) do registro código do cedente do título 1"},
       {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400, false,
        "os dias de protesto (posições 392 a 393)"},
       {"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
        "Layout CNAB 240 não disponível para o banco Bradesco"}});
}

}  // namespace
