// Banrisul: slips (the own number's two check digits, the first raised on a remainder
// of 1) against the python3 reference; the CNAB 400 and CNAB 240 remittances, in the
// older layout and in version 103, against golden files and the reference; the returns
// of every occurrence code (the CNAB 240 "AB" included); the code tables and the
// refusals.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBanrisul.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// For 16 the first digit would be 6. It leaves a remainder of 1 for the second, so it is raised to
// 7 and the second, worked out again with the 7 in place, is 8. For 265 the first would be 9,
// which wraps to 0 instead of becoming 10, and the second is then 6.
TEST(Banrisul, DigitosDoNossoNumero) {
  const struct {
    const char* numero;
    const char* digitos;
  } casos[] = {
      {"00000016", "78"},  // remainder 1: the first digit raised
      {"00000265", "06"},  // remainder 1 with a first digit of 9: 0
      {"00001000", nullptr},
  };
  for (const auto& c : casos) {
    if (!c.digitos) continue;
    EXPECT_EQ(TKvBanrisul::CalcularDigitosNossoNumero(QString::fromLatin1(c.numero)), QString::fromLatin1(c.digitos))
        << c.numero;
  }
}

TEST(Banrisul, BoletosComoAReferencia) {
  QJsonArray casos;
  // 16 and 265 are the two remainder-1 numbers of the test above, now checked through the whole
  // slip. 99999999 fills all eight digits.
  for (const char* nosso : {"16", "21", "265", "270", "1", "99999999"})
    casos.append(CasoDeBoleto("", "1", nosso, "2025-03-10", "200.00"));
  // The fixed seed repeats the same 100 cases on every run. The lower bound of 1 keeps an own
  // number of zero out, and the excluded upper bound keeps it within eight digits.
  QRandomGenerator r(41);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 100; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QStringLiteral("1")},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 100000000))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  QJsonObject d = Dados(QStringLiteral("banrisul"));
  ConfereBoletos(cobBanrisul, QStringLiteral("banrisul"), d, casos);
  // toObject returns a copy, so the changed beneficiary has to be stored back into d to have any
  // effect.
  QJsonObject ced = d.value(u"cedente").toObject();
  ced[QStringLiteral("respon")] = QStringLiteral("banco_emite");
  d[QStringLiteral("cedente")] = ced;
  // The same 106 slips are compared again, now with the bank issuing them, so a difference between
  // the two runs can come only from that setting.
  ConfereBoletos(cobBanrisul, QStringLiteral("banrisul"), d, casos);
}

TEST(Banrisul, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  QJsonObject d = Dados(QStringLiteral("banrisul"));
  const QString m = QStringLiteral("banrisul");
  ConfereRemessa(cobBanrisul, m, d, c400, QStringLiteral("banrisul.400.rem"));
  ConfereRemessa(cobBanrisul, m, d, c240, QStringLiteral("banrisul.240.rem"));
  // The version is added only after the older layout has been compared, because d is shared by the
  // three calls. Moving this line up would check version 103 against the golden file of the older
  // layout.
  d[QStringLiteral("versao")] = 103;
  ConfereRemessa(cobBanrisul, m, d, c240, QStringLiteral("banrisul.240.v103.rem"));
}

TEST(Banrisul, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("banrisul"));
  ConfereRetorno(cobBanrisul, QStringLiteral("banrisul"), d, "400");
  ConfereRetorno(cobBanrisul, QStringLiteral("banrisul"), d, "240");
}

TEST(Banrisul, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBanrisul);
  TKvBancoClass& br = b.Banco().BancoClass();
  // Banrisul's tables depend on the layout, which is looked up at each call: the reference br
  // stays the same, and changing LayoutRemessa is enough to change its answers.
  b.LayoutRemessa = c240;
  EXPECT_EQ(br.CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
  // Codes do not survive a round trip. 7 reads as a partial settlement, but that kind turned back
  // into a code gives "02", with the text of a confirmed entry.
  EXPECT_EQ(br.TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), QStringLiteral("02"));
  EXPECT_EQ(br.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente), QStringLiteral("02–Entrada Confirmada"));
  // Codes 5 and 33 trade places between the layouts: in CNAB 240, 5 is the vendor refund and 33
  // falls among the other occurrences, and in CNAB 400, below, it is the reverse.
  EXPECT_EQ(br.CodOcorrenciaToTipo(33), toRetornoOutrasOcorrencias);
  EXPECT_EQ(br.CodOcorrenciaToTipo(5), toRetornoReembolsoDevolucaoDescontoVendor);
  EXPECT_EQ(br.TipoOcorrenciaToDescricao(toRetornoEmTransito),
            QStringLiteral("AB – Cobrança a Creditar (em trânsito)*"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(br.CodOcorrenciaToTipo(33), toRetornoReembolsoDevolucaoDescontoVendor);
  EXPECT_EQ(br.CodOcorrenciaToTipo(5), toRetornoOutrasOcorrencias);
  // The "AB" text belongs to CNAB 240 only, so in CNAB 400 the in-transit kind gets the general
  // text. The texts are compared exactly, including the long dash after the code.
  EXPECT_EQ(br.TipoOcorrenciaToDescricao(toRetornoEmTransito), QStringLiteral("Outras ocorrências"));
  EXPECT_EQ(br.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02–Confirmação de entrada"));
  EXPECT_EQ(br.CodOcorrenciaToTipoRemessa(16), toRemessaAlterarNumeroDiasProtesto);
  // Reasons by kind, whatever the layout.
  const struct {
    // Reasons are looked up as text because some contain letters, and the kind is part of the key:
    // "AA" is a payment on a write-off and a form fee on a charge. An unlisted number is quoted in
    // the answer, as in "99 - Outros Motivos", while one that is not a number, such as "XY", comes
    // out as 00.
    TKvTipoOcorrencia tipo;
    const char* codigo;
    const char* texto;
  } motivos[] = {
      {toRetornoBaixado, "AA", "Baixa por pagamento"},
      {toRetornoBaixado, "00", "00 - Outros Motivos"},
      {toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
      {toRetornoRegistroConfirmado, "04", "04 - Outros Motivos"},
      {toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
      {toRetornoInstrucaoRejeitada, "XY", "00 - Outros Motivos"},
      {toRetornoTituloEmSer, "97", "Título em cartório"},
      {toRetornoLiquidado, "99", "99 - Outros Motivos"},
  };
  for (const auto& m : motivos)
    EXPECT_EQ(br.CodMotivoRejeicaoTextoToDescricao(m.tipo, QString::fromLatin1(m.codigo)), QString::fromUtf8(m.texto))
        << m.codigo;
  // The service lines carry no telephone number of ours.
  EXPECT_EQ(b.Banco().OrientacoesBanco(), QStringList{QStringLiteral("SAC       BANRISUL\r\nOUVIDORIA BANRISUL")});
}

TEST(Banrisul, TituloIntactoECaixas) {
  const QJsonObject d = Dados(QStringLiteral("banrisul"));
  TKvBoleto b;
  CarregaCompleto(b, cobBanrisul, d);
  TKvTitulo& t = *b.ListadeBoletos[1];
  EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0101/123456.7.89"));
  // Only the eight digits and the dot are compared here; the check digits that follow have their
  // own test above.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t).left(9), QStringLiteral("00002000."));
  b.LayoutRemessa = c240;
  // Written twice, the same: the write-off code is the record's, not the title's.
  const QByteArray primeira = b.MontarRemessa(1);
  // A writer that saved its default write-off code in the title would find it there the second
  // time. Equal bytes and an empty Instrucao2 together rule that out.
  EXPECT_EQ(b.MontarRemessa(1), primeira);
  EXPECT_EQ(t.Instrucao2, QString());
  b.LayoutRemessa = c400;
  const QByteArray r400 = b.MontarRemessa(1);
  // A title without a protest goes out with instruction 1 "23", its own "05" kept.
  EXPECT_EQ(r400.mid(402 * 2 + 156, 2), QByteArray("23"));
  EXPECT_EQ(t.Instrucao1, QStringLiteral("05"));
  // A seven-digit postal code is zero-filled on the left.
  EXPECT_EQ(r400.mid(402 * 3 + 326, 8), QByteArray("01310100"));
}

TEST(Banrisul, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("banrisul"));
  struct Caso {
    const char* nome;
    TKvLayoutRemessa layout;
    std::function<void(TKvBoleto&, TKvTitulo&)> muda;
    const char* mensagem;
  };
  // Most rows put in a value longer or shorter than its field, and the message must name the
  // positions, which differ by layout: the payer's postal code is at 129 to 136 in CNAB 240 and at
  // 327 to 334 in CNAB 400. A value cut to fit would pass unnoticed into the file.
  const Caso casos[] = {
      {"código de baixa 5", c240, [](TKvBoleto&, TKvTitulo& t) { t.Instrucao2 = QStringLiteral("5"); },
       "Código de Baixa/Devolução informado incorretamente!"},
      {"CEP de 10 dígitos", c240, [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("12345-67890"); },
       "o CEP do pagador (posições 129 a 136)"},
      {"CEP de 10 dígitos em 400", c400, [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("12345-67890"); },
       "o CEP do pagador (posições 327 a 334)"},
      {"UF de uma letra", c240, [](TKvBoleto&, TKvTitulo& t) { t.Sacado.UF = QStringLiteral("R"); },
       "a UF do pagador (posições 152 a 153)"},
      {"protesto de 120 dias", c400, [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       "os dias de protesto (posições 370 a 371)"},
      {"protesto de 120 dias em 240", c240, [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       "os dias de protesto (posições 222 a 223)"},
      {"dígito da conta de dois caracteres", c240,
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ContaDigito = QStringLiteral("12"); },
       "o dígito da conta (posições 71 a 71)"},
      {"multa em reais em 400", c400,
       [](TKvBoleto&, TKvTitulo& t) {
         // The flag makes the 5 an amount in reais instead of a percentage, which the CNAB 400
         // record has no code for.
         t.MultaValorFixo = true;
         t.PercentualMulta = 5;
       },
       "o banco não tem código para a multa em valor fixo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TKvBoleto b;
    CarregaCompleto(b, cobBanrisul, d);
    b.LayoutRemessa = c.layout;
    // The second title is the one spoiled, so a writer that checked only the first would fail
    // these cases.
    c.muda(b, *b.ListadeBoletos[1]);
    const QString erro = MensagemDe([&] { b.MontarRemessa(1); });
    // Two forms are accepted: the bare message, or one that opens with the bank's prefix and
    // contains the expected part.
    EXPECT_TRUE(erro == QString::fromUtf8(c.mensagem) ||
                (erro.startsWith(u"Remessa Banrisul: ") && erro.contains(QString::fromUtf8(c.mensagem))))
        << erro.toStdString();
  }

  // Returns of another bank, of another branch and code, and of another beneficiary.
  TKvBoleto r;
  CarregaCompleto(r, cobBanrisul, d, false);
  // No such file is read: the lines go straight to LerRetorno400 and LerRetorno240, and the name
  // is there because the messages quote it.
  r.NomeArqRetorno = QStringLiteral("x.ret");
  const QString trailer = QStringLiteral("9") + QString(399, u' ');
  // The pieces add up to a full record, 11 + 65 + 3 + 321 = 400, with the bank code at positions
  // 77 to 79. Any change of text must keep that sum.
  const QString outro = QStringLiteral("02RETORNO01") + QString(65, u' ') + QStringLiteral("237") + QString(321, u' ');
  EXPECT_EQ(MensagemDe([&] {
              r.Banco().LerRetorno400({outro, trailer});
            }),
            QStringLiteral("\"x.ret\" não é um arquivo de retorno do(a) BANRISUL"));
  // The bank is right this time, 041, so reading gets as far as positions 27 to 39. The code
  // 123456789 is the loaded one and only the branch differs, 0102 instead of 0101.
  QString header = QStringLiteral("02RETORNO01") + QString(15, u' ') + QStringLiteral("0102123456789") +
                   QString(37, u' ') + QStringLiteral("041") + QString(321, u' ');
  EXPECT_EQ(MensagemDe([&] {
              r.Banco().LerRetorno400({header, trailer});
            }),
            QStringLiteral("Agência\\Conta do arquivo inválido"));
  // 3 + 14 + 1 + 14 + 208 = 240 characters, with the registration type at position 18 and the
  // number at 19 to 32.
  const QString h240 = QStringLiteral("041") + QString(14, u' ') + QStringLiteral("2") +
                       QStringLiteral("11222333000181") + QString(208, u' ');
  const QString lote =
      QStringLiteral("0410001") + QString(46, u' ') + QStringLiteral("09999 000999999999") + QString(169, u' ');
  // The second line, the batch header, carries the foreign branch 09999 that the message reports.
  // The header is repeated only to fill the list to four lines. Only the start is compared, as the
  // message goes on after the branch.
  const QString erro = MensagemDe([&] { r.Banco().LerRetorno240({h240, lote, h240, h240}); });
  EXPECT_TRUE(erro.startsWith(
      u"Não foi possível realizar a leitura do arquivo de retorno \"x.ret\" do(a) BANRISUL: Agencia: 09999"))
      << erro.toStdString();
}

}  // namespace
