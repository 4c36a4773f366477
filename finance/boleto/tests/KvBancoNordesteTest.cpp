// Banco do Nordeste (004): slips against the python3 reference (own number 0000001 of
// digit 9, wallet "I" printed 51), the CNAB 400 remittance against a golden file and
// the reference, the CNAB 400 return of every occurrence code with its error flags,
// the code tables HSBC's changed, and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(Nordeste, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("nordeste"));
  QJsonArray casos;
  // The own numbers are the two ends of the seven-digit range: 1 needs six leading zeros and
  // 9999999 none. With seven wallets this makes 14 fixed slips before the 40 drawn ones.
  for (const char* carteira : {"01", "02", "04", "05", "06", "I", "03"})
    for (const char* nosso : {"1", "9999999"}) casos.append(CasoDeBoleto("", carteira, nosso, "2025-03-10", "200.00"));
  // The fixed seed repeats the same draws on each run, so a failing slip can be reproduced. Braced
  // lists are evaluated left to right, so adding or moving a draw changes the slips that follow.
  QRandomGenerator r(4);
  // The barcode's due date factor is 1000 on 2000-07-03, reaches 9999 on 2025-02-21 and starts
  // again at 1000 on the next day, so these dates stand on both sides of the wrap. The empty text
  // is a slip without due date.
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // The upper bounds are exclusive, so own numbers stop at 9999999 and still fit seven digits. The
  // cents are padded to two digits: 12 and 5 make "12.05", not "12.5".
  for (int i = 0; i < 40; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), r.bounded(2) ? QStringLiteral("I") : QStringLiteral("01")},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(10000000))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBancoDoNordeste, QStringLiteral("nordeste"), d, casos);
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDoNordeste, d);
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("0000001-9"));
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCarteira(*b.ListadeBoletos[1]), QStringLiteral("51"));
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCarteira(*b.ListadeBoletos[2]), QStringLiteral("03"));
  // The printed field keeps both characters of the account digit, "12", while the CNAB 400 record
  // takes just the first.
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("0123 / 1234567-12"));
}

TEST(Nordeste, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // The whole file is compared here, so any change of layout shows; CamposDoRegistro reads single
  // fields of the same data and tells which rule was broken.
  ConfereRemessa(cobBancoDoNordeste, QStringLiteral("nordeste"), Dados(QStringLiteral("nordeste")), c400,
                 QStringLiteral("nordeste.400.rem"));
}

TEST(Nordeste, RetornoComoAReferencia) {
  // The name is compared with the reference's data, the other fields with literals. The file
  // carries the CNPJ as bare digits, and CNPJCPF() gives it with its mask.
  ConfereRetornoComCedente(cobBancoDoNordeste, QStringLiteral("nordeste"), Dados(QStringLiteral("nordeste")), "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.Agencia(), QStringLiteral("0123"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("1234567"));
                             // One character where the slip prints "12": the second is not in the
                             // file, so it cannot come back from a return.
                             EXPECT_EQ(c.ContaDigito, QStringLiteral("1"));
                           });
}

TEST(Nordeste, CodigosDasTabelas) {
  TKvBoleto b;
  // Setting the bank is enough for the tables: no beneficiary, slip or file is loaded.
  b.Banco().SetTipoCobranca(cobBancoDoNordeste);
  TKvBancoClass& s = b.Banco().BancoClass();
  // Code 3 is not the rejection here; 51 is, and it maps back to "51" below.
  EXPECT_EQ(s.CodOcorrenciaToTipo(3), toRetornoTipo206);
  EXPECT_EQ(s.CodOcorrenciaToTipo(51), toRetornoEntradaRejeitada);
  EXPECT_EQ(s.CodOcorrenciaToTipo(6), toRetornoLiquidacaoNormal);
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoEntradaRejeitada), QStringLiteral("51"));
  // Two settlement types, here and in the description below, also give 02. Type to code is
  // therefore not the inverse of code to type, and a 02 does not tell which type it came from.
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidacaoConta), QStringLiteral("02"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoEntradaRejeitada), QStringLiteral("51-Entrada Rejeitada"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidadoSemRegistro), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaConfirmada, 2), QStringLiteral("02 - Outros Motivos"));
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(31), oc14::toRemessaAlterarOutrosDados);
}

TEST(Nordeste, CamposDoRegistro) {
  // Protest days: none writes "99", five "05"; a fixed fine of 10.00 on 400.00 is 2.5 %,
  // written "02"; a two-character account digit writes its first character.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDoNordeste, Dados(QStringLiteral("nordeste")));
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  EXPECT_EQ(l.at(1).mid(391, 2), QStringLiteral("05"));
  EXPECT_EQ(l.at(2).mid(391, 2), QStringLiteral("99"));
  EXPECT_EQ(l.at(1).mid(31, 2), QStringLiteral("02"));
  EXPECT_EQ(l.at(2).mid(31, 2), QStringLiteral("02"));
  EXPECT_EQ(l.at(0).mid(39, 1), QStringLiteral("1"));
  EXPECT_EQ(l.at(1).mid(30, 1), QStringLiteral("1"));
}

TEST(Nordeste, MultaEmPercentualInteiroSemPerderUmPonto) {
  // The fine's whole percent is taken from the amounts as they are, not from a floating
  // quotient: R$ 5,60 on R$ 80,00 is 7 % exactly (a quotient of 6.999... wrote "06").
  struct Caso {
    // True makes multa an amount in reais to be turned into a percentage of valor; false makes it
    // the percentage itself.
    bool fixa;
    double multa;
    const char* valor;
    // The two digits expected, cut and never rounded: 5.59 on 80.00 is 6.9875 %, written "06", and
    // 11.00 on 400.00 is 2.75 %, written "02". A slip of 0.00 gives "00" instead of a division by
    // zero.
    const char* esperado;
  } casos[] = {
      {true, 5.60, "80.00", "07"},  {true, 12.60, "90.00", "14"}, {true, 0.70, "10.00", "07"},
      {true, 10.00, "400.00", "02"}, {true, 5.59, "80.00", "06"}, {true, 11.00, "400.00", "02"},
      {true, 3.00, "0.00", "00"},    {false, 7, "80.00", "07"},   {false, 2.75, "80.00", "02"},
      {false, 6.99, "80.00", "06"},
  };
  // EXPECT lets the remaining cases run after a failure, and the message names the one that
  // failed. The last arguments, 32 and 2, are the position counted from one and the width.
  for (const Caso& c : casos)
    EXPECT_EQ(CampoDaMulta400(cobBancoDoNordeste, "nordeste", c.fixa, c.multa, c.valor, 32, 2),
              QString::fromLatin1(c.esperado))
        << (c.fixa ? "multa fixa " : "multa de ") << c.multa << " sobre " << c.valor;
}

TEST(Nordeste, Recusas) {
  // A protest of 100 days is the first that does not fit two digits. The CNAB 240 row changes
  // nothing in the slip, because the layout alone is refused.
  ConfereRecusas(
      cobBancoDoNordeste, Dados(QStringLiteral("nordeste")),
      {{"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400, false,
        "os dias de protesto (posições 392 a 393)"},
       {"carteira de texto no código de barras", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("XY")); },
        c400, true, "a carteira (posições 39 a 40)"},
       {"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
        "Layout CNAB 240 não disponível para o banco Banco do Nordeste"}});
  // Each row breaks one thing, in the file's header or in the loaded beneficiary, so the message
  // expected is that of a single check. The CNPJ quoted in the last one is the file's, not the
  // beneficiary's.
  ConfereRetornosRecusados(
      cobBancoDoNordeste, QStringLiteral("nordeste"), Dados(QStringLiteral("nordeste")),
      {{"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "banco diferente do Cedente"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"outro CNPJ", "400",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "CNPJ\\CPF: 11222333000181 do arquivo não corresponde"}});
}

}  // namespace
