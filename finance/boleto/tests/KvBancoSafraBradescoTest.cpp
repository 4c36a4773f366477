// Bradesco slips through Safra (237 for 422): slips against the python3 reference
// (remainders 0 and 1, the "P" kept out of the barcode), the CNAB 400 remittance
// against a golden file and the reference, the return of every occurrence code with
// the three-digit reasons, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// Names the reference module and its test data. The golden file's name repeats this text as a
// literal, so the two must be changed together.
const QString kModuloSafraBradesco = QStringLiteral("safra_bradesco");

TEST(SafraBradesco, BoletosComoAReferencia) {
  const QJsonObject d = Dados(kModuloSafraBradesco);
  // Own number 14 leaves remainder 1 ("P"), 5 remainder 0; a slip of last year's
  // document, one of nine digits and one without due date.
  QJsonArray casos;
  // The document date is fixed because its year is part of the printed own number. Without it the
  // expected text could not be known beforehand.
  for (const char* nosso : {"14", "5", "123", "999999999"}) {
    QJsonObject c = CasoDeBoleto("", "09", nosso, "2025-03-10", "10.50");
    c[QStringLiteral("data_documento")] = QStringLiteral("2025-03-01");
    casos.append(c);
  }
  // One slip gathers several edge cases: a wallet of one digit, a document year of 24 instead of
  // 25, no due date and the smallest amount, one cent.
  QJsonObject antigo = CasoDeBoleto("", "9", "77", "", "0.01");
  antigo[QStringLiteral("data_documento")] = QStringLiteral("2024-12-20");
  casos.append(antigo);
  // The fixed seed makes the 30 drawn slips the same on each run, so a failure can be repeated.
  QRandomGenerator r(237);
  // Dates around the restart of the barcode's due date factor, which is 9999 on 2025-02-21 and
  // 1000 again on 2025-02-22.
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // The upper bounds are exclusive: document years run from 2010 to 2029, wallets from 1 to 98,
  // and own numbers keep within nine digits. Wallets below 10 are passed without a leading zero.
  for (int i = 0; i < 30; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QString::number(r.bounded(1, 99))},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 999999999))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
        {QStringLiteral("data_documento"), QStringLiteral("20%1-01-15").arg(r.bounded(10, 30))},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobSafraBradesco, kModuloSafraBradesco, d, casos);

  TKvBoleto b;
  CarregaCompleto(b, cobSafraBradesco, d);
  TKvTitulo& t = *b.ListadeBoletos[0];
  // The own number is replaced after loading, while the document date stays as loaded and supplies
  // the year 25 in the text below.
  t.SetNossoNumero(QStringLiteral("14"));
  // Wallet, two-digit document year, own number padded to nine digits and check digit; "P" stands
  // where remainder 1 gives no single digit.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), QStringLiteral("09/25 000000014-P"));
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0123456-7"));
}

TEST(SafraBradesco, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // Two details of 10,50 and 0,25 (count 2, total 1075); the protest days go with
  // instruction "10" only; "ns" is written "03" and an unknown two-letter kind as it
  // is; a payer without kind is "03" and a CEP of seven digits is filled on the right.
  ConfereRemessa(cobSafraBradesco, kModuloSafraBradesco, Dados(kModuloSafraBradesco), c400, QStringLiteral("safra_bradesco.400.rem"));
}

// The trailer sums up details written by earlier calls, so each bank object must keep its own
// count, total and remittance number. The calls of two remittances are interleaved here; with
// shared totals, the slip of one would turn up in the other's trailer.
TEST(SafraBradesco, DuasRemessasAoMesmoTempoNaoSeMisturam) {
  const QJsonObject d = Dados(kModuloSafraBradesco);
  TKvBoleto a, b;
  CarregaCompleto(a, cobSafraBradesco, d);
  CarregaCompleto(b, cobSafraBradesco, d);
  TKvBancoClass& sa = a.Banco().BancoClass();
  TKvBancoClass& sb = b.Banco().BancoClass();
  QStringList ra, rb;
  // Within one remittance the order is header, details, trailer. The number given here, 7, returns
  // at the end of the trailer as 007.
  sa.GerarRegistroHeader400(7, ra);
  sa.GerarRegistroTransacao400(*a.ListadeBoletos[0], ra);
  sb.GerarRegistroHeader400(8, rb);
  sb.GerarRegistroTransacao400(*b.ListadeBoletos[1], rb);
  // This second detail of the first remittance comes after the other's header and detail, which
  // must neither have reset nor increased its totals.
  sa.GerarRegistroTransacao400(*a.ListadeBoletos[1], ra);
  sa.GerarRegistroTrailler400(ra);
  sb.GerarRegistroTrailler400(rb);
  // Eight digits of count, fifteen of total in cents and three of remittance number: two slips,
  // 10,50 + 0,25 = 10,75 as 1075, then 007. The other trailer has one slip, 25 cents and 008.
  EXPECT_EQ(ra.last().mid(368, 26).toStdString(), "00000002000000000001075007");
  EXPECT_EQ(rb.last().mid(368, 26).toStdString(), "00000001000000000000025008");
}

TEST(SafraBradesco, RetornoComoAReferencia) {
  // Reasons "050" on a rejected entry, "115" and "999" on other kinds; "000" and
  // blanks record none.
  ConfereRetornoComCedente(cobSafraBradesco, kModuloSafraBradesco, Dados(kModuloSafraBradesco), "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             // The company code begins with the agency and its digit, 12345,
                             // followed by the account 0123456, which are also read into fields of
                             // their own below.
                             EXPECT_EQ(c.CodigoCedente, QStringLiteral("12345012345607"));
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("0123456"));
                             EXPECT_EQ(c.ContaDigito, QStringLiteral("7"));
                           });
}

TEST(SafraBradesco, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobSafraBradesco);
  TKvBancoClass& s = b.Banco().BancoClass();
  // The slips are Bradesco's, so 237 is the main number and Safra's 422 the correspondent. A
  // return header with 237 is nevertheless refused in RetornosRecusados.
  EXPECT_EQ(s.Numero, 237);
  EXPECT_EQ(s.NumeroCorrespondente, 422);
  // Code 17 does not survive the round trip: its type is described as 02, so the description must
  // not be used to recover the code read.
  EXPECT_EQ(s.CodOcorrenciaToTipo(17), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTipo206), QStringLiteral("02-Entrada Confirmada"));
  // A listed reason is written with a bare hyphen and is found even for a settlement; the unlisted
  // 100 gets the general text, with spaces around the hyphen.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidacaoNormal, 115).toStdString(),
            "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)");
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 100).toStdString(), "100 - Outros Motivos");
  // Codes 1 and 16 both give a registration, so the type alone does not tell which was read. Codes
  // 7 and 8 give numbered types instead of named ones.
  const std::pair<int, TKvTipoOcorrencia> remessa[] = {
      {2, toRemessaBaixar},      {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
      {6, toRemessaAlterarVencimento}, {7, toRemessaTipo25},     {8, toRemessaTipo18},
      {9, toRemessaProtestar},   {10, toRemessaTipo26},           {11, toRemessaDispensarJuros},
      {16, toRemessaRegistrar},  {1, toRemessaRegistrar}};
  // The code is added to the message because the failing line is the same for each pair.
  for (const auto& [codigo, tipo] : remessa) EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(SafraBradesco, Recusas) {
  // The limits come from the field widths: 10,00 is 1000 cents, four digits for three positions,
  // so 9,99 is the largest rebate; 100 days do not fit two positions, nor does "DMI".
  ConfereRecusas(cobSafraBradesco, Dados(kModuloSafraBradesco),
                 {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
                   "Layout CNAB 240 não disponível para o banco Banco Safra"},
                  {"abatimento de 10,00", [](TKvBoleto&, TKvTitulo& t) { t.ValorAbatimento = Currency(10.0); }, c400,
                   false, "o abatimento (posições 216 a 218) do registro detalhe do título 1"},
                  {"carteira vendor", [](TKvBoleto&, TKvTitulo& t) { t.CaracTitulo = tcVendor; }, c400, false,
                   "o tipo de carteira (posições 108 a 108)"},
                  {"espécie de três letras", [](TKvBoleto&, TKvTitulo& t) { t.EspecieDoc = QStringLiteral("DMI"); },
                   c400, false, "a espécie do documento \"DMI\" (posições 148 a 149)"},
                  {"protesto de cem dias",
                   [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400, false,
                   "os dias de protesto (posições 106 a 107)"}});
}

TEST(SafraBradesco, RetornosRecusados) {
  // The bank code is checked in two steps with different messages: 341 is a foreign bank, while
  // 237 is the class's own number and is refused as not being a Safra file. The company and
  // account rows change the beneficiary and leave the file intact; the last row keeps just the
  // header.
  ConfereRetornosRecusados(
      cobSafraBradesco, kModuloSafraBradesco, Dados(kModuloSafraBradesco),
      {{"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("341")); },
        "banco diferente do Cedente"},
       {"Bradesco direto", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "não é um arquivo de retorno do Banco Safra"},
       {"outra empresa", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("7654321"); },
        "Código da Empresa do arquivo inválido."},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"só o header", "400", [](TKvBoleto&, QStringList& l) { l = l.mid(0, 1); }, "o arquivo está incompleto"}});
}

}  // namespace
