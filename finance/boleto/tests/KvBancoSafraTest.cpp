// Banco Safra (422): slips against the python3 reference, the CNAB 400 and 240
// remittances against golden files and the reference, the CNAB 400 and 240 returns of
// every occurrence code with the three-digit reasons, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// Exercises the Safra bank class at two levels. Most of the work is done by shared helpers, which
// take the bank, the "safra" data set and the expected result, and cover slips, remittances,
// returns and refusals. The other tests load a TKvBoleto themselves and call the bank class record
// by record or code by code. In those, the header call comes first, then the details, then the
// trailer, because the trailer depends on what the earlier calls left behind.
TEST(Safra, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("safra"));
  // Own numbers of remainder 0 ("14": digit 1), 1 ("6": digit 0) and 10 ("1"); one of
  // nine digits; a slip without due date.
  QJsonArray casos;
  for (const char* nosso : {"14", "6", "1", "123456789"})
    casos.append(CasoDeBoleto("", "1", nosso, "2025-03-10", "10.50"));
  casos.append(CasoDeBoleto("", "1", "7", "", "0.01"));
  // The fixed seed makes the thirty drawn cases the same in every run, so a failure can be
  // repeated. Adding or removing a draw changes the cases after it.
  QRandomGenerator r(422);
  // 2025-02-21 and 2025-02-22 are the two sides of the restart of the barcode's due-date factor,
  // which goes from 9999 back to 1000. 2000-07-03 is the day the first cycle reached 1000.
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // The upper bound of bounded() is excluded: own numbers run from 1 to 999999998 and the value
  // ends at 99999999.99, which is 9999999999 cents and still fits ten digits. Cents are
  // zero-filled to two places, so a draw of 5 gives ".05" and not ".5".
  for (int i = 0; i < 30; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QStringLiteral("1")},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 999999999))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBancoSafra, QStringLiteral("safra"), d, casos);

  TKvBoleto b;
  CarregaCompleto(b, cobBancoSafra, d);
  // The account and its digit are printed run together, 12345678 and 9 as "123456789", with no
  // hyphen between them.
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("01234 / 123456789"));
}

TEST(Safra, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // Two details of 10,50 and 0,25: the trailer counts 2 and totals 1075 cents; the
  // detail keeps lower case, an unknown kind "X" is written " X", instruction 3 "5"
  // writes "05" and "10" in place of instruction 2, and the fine of an entry with
  // instruction "16" takes the rebate's place.
  ConfereRemessa(cobBancoSafra, QStringLiteral("safra"), Dados(QStringLiteral("safra")), c400,
                 QStringLiteral("safra.400.rem"));
}

TEST(Safra, Remessa240IgualAoGoldenEConferidaPelaReferencia) {
  // A linked portfolio: every slip counted in the lot trailer's second pair; a
  // write-off goes as a segment P alone; the protest in working days with no
  // instruction of the bank's writes "2" and the days, the slip's instruction kept.
  ConfereRemessa(cobBancoSafra, QStringLiteral("safra"), Caso(Dados(QStringLiteral("safra")), QStringLiteral("c240")),
                 c240, QStringLiteral("safra.240.rem"));
}

TEST(Safra, DuasRemessasAoMesmoTempoNaoSeMisturam) {
  const QJsonObject d = Dados(QStringLiteral("safra"));
  // Two objects are kept alive together so that any count, total or file number shared between
  // their bank classes would show up in the trailers.
  TKvBoleto a, b;
  CarregaCompleto(a, cobBancoSafra, d);
  CarregaCompleto(b, cobBancoSafra, d);
  TKvBancoClass& sa = a.Banco().BancoClass();
  TKvBancoClass& sb = b.Banco().BancoClass();
  QStringList ra, rb;
  sa.GerarRegistroHeader400(7, ra);
  sa.GerarRegistroTransacao400(*a.ListadeBoletos[0], ra);
  sb.GerarRegistroHeader400(8, rb);
  // This detail of b falls between the two details of a. With shared totals, a would end with
  // three details and 1100 cents instead of two and 1075.
  sb.GerarRegistroTransacao400(*b.ListadeBoletos[1], rb);
  sa.GerarRegistroTransacao400(*a.ListadeBoletos[1], ra);
  // The trailer call receives just the list, so the file number 7 given to the header has to
  // survive until here.
  sa.GerarRegistroTrailler400(ra);
  sb.GerarRegistroTrailler400(rb);
  // Offset 368 is position 369. The 26 characters are eight of count, fifteen of cents and three
  // of file number: 00000002, 000000000001075 and 007.
  EXPECT_EQ(ra.last().mid(368, 26).toStdString(), "00000002000000000001075007");
  // b wrote one detail, its second title of 0,25: count 1, total 25 cents, file 8.
  EXPECT_EQ(rb.last().mid(368, 26).toStdString(), "00000001000000000000025008");
}

// The account's file counter only grows while positions 392-394 hold three digits:
// files 999, 1000 and 1001 go as 999, 000 and 001 in the header, each detail and
// the trailer, for Safra and for its Bradesco slips.
TEST(Safra, NumeroDaRemessaPelosUltimosTresDigitos) {
  // The pairs hold the text as const char*, so every element of the list has the same type. The
  // comparison below is still by content, because the other side is a std::string.
  for (const auto& [tipo, dados] :
       {std::pair{cobBancoSafra, "safra"}, std::pair{cobSafraBradesco, "safra_bradesco"}}) {
    SCOPED_TRACE(dados);
    const QJsonObject d = Dados(QString::fromLatin1(dados));
    for (const auto& [numero, escrito] : {std::pair{999, "999"}, std::pair{1000, "000"}, std::pair{1001, "001"}}) {
      // A new object for each number, so that counts and totals of the previous file do not carry
      // over.
      TKvBoleto b;
      CarregaCompleto(b, tipo, d);
      TKvBancoClass& banco = b.Banco().BancoClass();
      QStringList r;
      banco.GerarRegistroHeader400(numero, r);
      for (int i = 0; i < b.ListadeBoletos.Count(); ++i) banco.GerarRegistroTransacao400(*b.ListadeBoletos[i], r);
      banco.GerarRegistroTrailler400(r);
      // Just the records that start with 0, 1 or 9 are compared; a record of another kind in the
      // list is passed over.
      for (const QString& l : r)
        if (l.startsWith(u'0') || l.startsWith(u'1') || l.startsWith(u'9'))
          EXPECT_EQ(l.mid(391, 3).toStdString(), escrito) << numero << ": " << l.left(20).toStdString();
    }
  }
}

TEST(Safra, RetornoComoAReferencia) {
  // A segment U before any T is passed over.
  ConfereRetornoComCedente(cobBancoSafra, QStringLiteral("safra"), Caso(Dados(QStringLiteral("safra")), QStringLiteral("u_solto")), "240",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             // The name is compared with the reference's own answer, while the
                             // other fields are fixed values of the data set.
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.Convenio, QStringLiteral("123456789"));
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.Agencia(), QStringLiteral("01234"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("12345678"));
                           });
  // In CNAB 400 the account and its digit are checked as separate fields, 12345678 and 9; the CNAB
  // 240 check above finds the same digits joined in the agreement number.
  ConfereRetornoComCedente(cobBancoSafra, QStringLiteral("safra"), Dados(QStringLiteral("safra")), "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.CodigoCedente, QStringLiteral("00000123456789"));
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("12345678"));
                             EXPECT_EQ(c.ContaDigito, QStringLiteral("9"));
                           });
}

TEST(Safra, CodigosDasTabelas) {
  TKvBoleto b;
  // Choosing the bank is enough to use its tables; no beneficiary or title has to be loaded.
  b.Banco().SetTipoCobranca(cobBancoSafra);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.CodOcorrenciaToTipo(8), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidacaoParcial), QStringLiteral("07"));
  // A kind without a row writes "02" and reads as its text.
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoProtestado), QStringLiteral("02"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoProtestado), QStringLiteral("02-ENTRADA CONFIRMADA"));
  // The kind decides whether a reason has a text at all: 50 is described for a rejected entry and
  // gives an empty text for a normal settlement. Numbers without a text of their own, such as 100,
  // 999 and 0, fall to "Outros Motivos" with three digits. Spacing around the hyphen differs
  // between rows and is part of the comparison.
  struct {
    TKvTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  } motivos[] = {{toRetornoEntradaRejeitada, 1, "001-MOEDA INVÁLIDA"},
                 {toRetornoEntradaRejeitada, 50, "050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)"},
                 {toRetornoEntradaRejeitada, 99, "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
                 {toRetornoEntradaRejeitada, 115, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
                 {toRetornoEntradaRejeitada, 100, "100 - Outros Motivos"},
                 {toRetornoEntradaRejeitada, 999, "999 - Outros Motivos"},
                 {toRetornoEntradaRejeitada, 0, "000 - Outros Motivos"},
                 {toRetornoLiquidacaoNormal, 50, ""}};
  for (const auto& m : motivos) EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo).toStdString(), m.texto) << m.motivo;
  // Code 3 reads as a registration, the same as code 1.
  const std::pair<int, TKvTipoOcorrencia> remessa[] = {
      {2, toRemessaBaixar},   {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
      {6, toRemessaAlterarVencimento}, {7, toRemessaTipo35},  {8, oc14::toRemessaAlterarSeuNumero},
      {9, toRemessaProtestar}, {10, toRemessaTipo26},          {11, toRemessaTipo36},
      {16, toRemessaTipo37},  {31, toRemessaTipo38},           {1, toRemessaRegistrar},
      {3, toRemessaRegistrar}};
  for (const auto& [codigo, tipo] : remessa) EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(Safra, Recusas) {
  // Each row changes one thing in an otherwise accepted remittance and expects a message naming
  // the field and its positions. "120" has three digits for the two places 106 to 107. The
  // discount kind is the number after tdPercentualAteData. The value 100000000.00 is 10000000000
  // cents, eleven digits for the ten places 9 to 18 of the barcode.
  ConfereRecusas(cobBancoSafra, Dados(QStringLiteral("safra")),
                 {{"instrução 3 de três dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Instrucao3 = QStringLiteral("120"); }, c400,
                   false, "a instrução 3 (posições 106 a 107) do registro detalhe do título 1"},
                  {"instrução 1 que não é número", [](TKvBoleto&, TKvTitulo& t) { t.Instrucao1 = QStringLiteral("A1"); }, c400,
                   false, "a instrução 1 (posições 157 a 158)"},
                  {"espécie sem código no CNAB 240", [](TKvBoleto&, TKvTitulo& t) { t.EspecieDoc = QStringLiteral("XX"); },
                   c240, false, "a espécie do documento \"XX\" (posições 107 a 108) do registro segmento P do título 1"},
                  {"carteira vendor no CNAB 240", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CaracTitulo = tcVendor; }, c240,
                   false, "o tipo de carteira (posições 61 a 61)"},
                  {"desconto sem código no CNAB 240",
                   [](TKvBoleto&, TKvTitulo& t) { t.TipoDesconto = TKvTipoDesconto(int(tdPercentualAteData) + 1); }, c240,
                   false, "o tipo de desconto (posições 142 a 142)"},
                  {"valor que não cabe no código de barras",
                   [](TKvBoleto&, TKvTitulo& t) { t.SetValorDocumento(Currency(100000000.0)); }, c400, true,
                   "o valor do documento (posições 9 a 18) do registro código de barras"}});
}

TEST(Safra, RetornosRecusados) {
  const QJsonObject d = Dados(QStringLiteral("safra"));
  // A row changes either the lines of the file or the beneficiary it is compared with. The
  // replacements put three characters over three, so the record keeps its length and the bank
  // number is the one difference: offset 76 in the CNAB 400 header, offset 0 in the CNAB 240 one.
  ConfereRetornosRecusados(
      cobBancoSafra, QStringLiteral("safra"), d,
      {{"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "banco diferente do Cedente"},
       {"outra empresa", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("7654321"); },
        "Código da Empresa do arquivo inválido"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("87654321")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"só o header", "400", [](TKvBoleto&, QStringList& l) { l = l.mid(0, 1); }, "o arquivo está incompleto"},
       {"outro banco no CNAB 240", "240", [](TKvBoleto&, QStringList& l) { l[0].replace(0, 3, QStringLiteral("341")); },
        "banco diferente do Cedente"},
       {"outro CNPJ no CNAB 240", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!"}});
}

}  // namespace
