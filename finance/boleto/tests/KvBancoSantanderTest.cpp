// Santander: slips of wallets 101 and 005, issued by the bank and by the beneficiary,
// against the python3 reference; the CNAB 400 and 240 remittances (registrations with
// and without a fine, an instruction of one segment) against golden files and the
// reference; the returns of every occurrence code (and of the bank's former number
// 353); the code tables and the refusals.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// Runs the Santander bank class over one data set in two forms: as loaded, and with the
// beneficiary marked so that the bank issues the slips, which the helper here produces. Slips,
// remittances and returns go to shared checks, while tables, instructions and refusals are
// asserted directly. The layout set on the TKvBoleto steers much of what the bank class answers,
// so the direct tests set it before each group of calls and switch it on the same object.
QJsonObject bancoEmiteSantander(QJsonObject d) {
  QJsonObject ced = d.value(u"cedente").toObject();
  ced[QStringLiteral("respon")] = QStringLiteral("banco_emite");
  // toObject() returned a copy, so the changed beneficiary has to be put back. The parameter is a
  // copy too, and the caller's data stays as it was.
  d[QStringLiteral("cedente")] = ced;
  return d;
}

TEST(Santander, BoletosComoAReferencia) {
  QJsonArray casos;
  for (const char* w : {"101", "5"})
    for (const char* nosso : {"1234567", "1", "999999999999", "35"})
      casos.append(CasoDeBoleto("", w, nosso, "2025-03-10", "200.00"));
  // A fixed seed, so the hundred cases are the same in every run.
  QRandomGenerator r(33);
  // The empty date is a slip without due date. 2025-02-21 and 2025-02-22 stand on each side of the
  // due-date factor's restart from 9999 to 1000.
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // Odd turns take wallet 101 and even ones wallet 5, fifty of each. The own number's bound needs
  // a 64-bit literal, since 1000000000000 does not fit 32 bits; it is excluded, so twelve digits
  // is the longest number drawn.
  for (int i = 0; i < 100; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QString::fromLatin1(i % 2 ? "101" : "5")},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(Q_INT64_C(1000000000000)))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  const QJsonObject d = Dados(QStringLiteral("santander"));
  ConfereBoletos(cobSantander, QStringLiteral("santander"), d, casos);
  // The same cases again with the bank as issuer, so a difference between the two runs comes from
  // the issuer alone.
  ConfereBoletos(cobSantander, QStringLiteral("santander"), bancoEmiteSantander(d), casos);
}

TEST(Santander, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("santander"));
  const QString m = QStringLiteral("santander");
  ConfereRemessa(cobSantander, m, d, c400, QStringLiteral("santander.400.rem"));
  ConfereRemessa(cobSantander, m, d, c240, QStringLiteral("santander.240.rem"));
  // Wallets 101 and 005 of slips the bank issues: wallet code 1, no collecting agency.
  ConfereRemessa(cobSantander, m, bancoEmiteSantander(d), c400, QStringLiteral("santander.400.banco-emite.rem"));
}

TEST(Santander, RetornosComoAReferencia) {
  // Not const, because the last check adds the other bank number to it. That change comes after
  // the two ordinary returns so that they are still read without it.
  QJsonObject d = Dados(QStringLiteral("santander"));
  ConfereRetorno(cobSantander, QStringLiteral("santander"), d, "400");
  ConfereRetorno(cobSantander, QStringLiteral("santander"), d, "240");
  // A CNAB 400 return of the bank's former number reads as 033's.
  d[QStringLiteral("banco_retorno")] = QStringLiteral("353");
  ConfereRetorno(cobSantander, QStringLiteral("santander"), d, "400");
}

TEST(Santander, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobSantander);
  TKvBancoClass& s = b.Banco().BancoClass();
  // The layout is set on the slip object and the bank class follows it at the next call, so the
  // reference s serves both halves of this test.
  b.LayoutRemessa = c240;
  // Code 17 means different things in the two layouts: settled after write-off or without
  // registration here, settled at the notary's office in CNAB 400 below.
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), QStringLiteral("17"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro),
            QStringLiteral("17-Liq. Após Baixa/Liq.Tít. não Registrado"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoRetiradoDeCartorio), QStringLiteral("24"));
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("10"));
  // The DDA kinds: code, kind and text agree in each layout.
  EXPECT_EQ(s.CodOcorrenciaToTipo(51), toRetornoTituloDDAReconhecidoPagador);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTituloDDARecusadoCIP),
            QStringLiteral("53-Título DDA Recusado Pela CIP"));
  // The text of a reason depends on the occurrence: 9 is a partial payment for a settlement and a
  // generic reason for an automatic write-off. For a settlement, reason 12 gives an empty text and
  // not the generic one.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9), QStringLiteral("09-Pagamento Parcial"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 12), QString());
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 9), QStringLiteral("09 - Outros Motivos"));
  // From here on the same calls answer by the CNAB 400 tables: withdrawal from the notary's office
  // goes from 24 to 22, and granting a discount from 10 to 01.
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.CodOcorrenciaToTipo(17), toRetornoLiquidadoEmCartorio);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidadoEmCartorio), QStringLiteral("17-Liquidado em Cartório"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoRetiradoDeCartorio), QStringLiteral("22"));
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("01"));
  EXPECT_EQ(s.CodOcorrenciaToTipo(36), toRetornoTituloDDANaoReconhecidoPagador);
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoTituloDDANaoReconhecidoPagador), QStringLiteral("36"));
  // Reasons are written with three digits in this layout, 23 as "023", against the two digits of
  // "09" in CNAB 240.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 23), QStringLiteral("023 - Outros Motivos"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado), QStringLiteral("02-Entrada Tít.Confirmada"));
  // Other occurrences read with the same text as a confirmed entry, so the text alone does not
  // tell the two kinds apart.
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Tít.Confirmada"));
}

TEST(Santander, InstrucoesCalculadasParaORegistro) {
  const QJsonObject d = Dados(QStringLiteral("santander"));
  TKvBoleto b;
  CarregaCompleto(b, cobSantander, d);
  TKvBancoClass& s = b.Banco().BancoClass();
  TKvTitulo& t = *b.ListadeBoletos[0];
  b.LayoutRemessa = c400;
  // The same title gives two characters in CNAB 400 and four in CNAB 240, so the layout has to be
  // set before the call.
  EXPECT_EQ(s.DefineInstrucoes400(t), QStringLiteral("10"));
  b.LayoutRemessa = c240;
  EXPECT_EQ(s.DefineInstrucoes400(t), QStringLiteral("1102"));
  // Written twice, the same: the title keeps its instructions and wallet.
  EXPECT_EQ(s.DefineInstrucoes400(t), QStringLiteral("1102"));
  // The instructions are worked out into the returned text. Storing them in the title would make a
  // second remittance start from different data.
  EXPECT_EQ(t.Instrucao1, QString());
  EXPECT_EQ(t.Instrucao2, QString());
  TKvTitulo& t2 = *b.ListadeBoletos[1];
  // The number is filled to twelve digits, 89 as 000000000089, and a blank follows it.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t2).left(13), QStringLiteral("000000000089 "));
  EXPECT_EQ(t2.Carteira(), QStringLiteral("005"));
  // The number the title was given, from what each layout's return reads.
  TKvBancoClass& banco = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  // The CNAB 240 field has thirteen digits and its last one is not part of the number:
  // 0000000010005 loses the 5 and then the leading zeros. The CNAB 400 field below loses just the
  // zeros.
  EXPECT_EQ(banco.NossoNumeroEmitido(QStringLiteral("0000000010005")), QStringLiteral("1000"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(banco.NossoNumeroEmitido(QStringLiteral("0001000")), QStringLiteral("1000"));
}

TEST(Santander, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("santander"));
  struct Caso {
    const char* nome;
    TKvLayoutRemessa layout;
    std::function<void(TKvTitulo&)> muda;
    const char* mensagem;  // whole, or a part after "Remessa BANCO SANTANDER: "
  };
  // The protest rows put the date 120 days after the due date, three digits for a field of two
  // places in both layouts. The postal code has nine digits for the eight places 129 to 136.
  const Caso casos[] = {
      {"espécie sem código em 240", c240, [](TKvTitulo& t) { t.EspecieDoc = QStringLiteral("XX"); },
       "Espécie de documento informada incorretamente!"},
      {"espécie NS em 240", c240, [](TKvTitulo& t) { t.EspecieDoc = QStringLiteral("NS"); },
       "Espécie de documento informada incorretamente!"},
      {"código de baixa 5", c240, [](TKvTitulo& t) { t.Instrucao2 = QStringLiteral("5"); },
       "Código de Baixa/Devolução informado incorretamente!"},
      {"protesto de 120 dias", c400, [](TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       "os dias de protesto (posições 392 a 393)"},
      {"protesto de 120 dias em 240", c240, [](TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       "os dias de protesto (posições 222 a 223)"},
      {"CEP de 9 dígitos", c240, [](TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("12345-6789"); },
       "o CEP do pagador (posições 129 a 136)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new object per row keeps one row's change out of the next. The layout and the change come
    // after loading, so that loading cannot overwrite them.
    TKvBoleto b;
    CarregaCompleto(b, cobSantander, d);
    b.LayoutRemessa = c.layout;
    c.muda(*b.ListadeBoletos[1]);
    const QString erro = MensagemDe([&] { b.MontarRemessa(1); });
    // A row passes either with the whole message or with the bank's prefix and the given part
    // somewhere after it.
    EXPECT_TRUE(erro == QString::fromUtf8(c.mensagem) ||
                (erro.startsWith(u"Remessa BANCO SANTANDER: ") && erro.contains(QString::fromUtf8(c.mensagem))))
        << erro.toStdString();
  }
  // In CNAB 400 a kind without a code goes out as it is.
  TKvBoleto b;
  CarregaCompleto(b, cobSantander, d);
  b.ListadeBoletos[1]->EspecieDoc = QStringLiteral("XX");
  const QByteArray bytes = b.MontarRemessa(1);
  // A record takes 400 characters and the line end two, hence 402. Five records are skipped, and
  // offset 147 of the sixth is position 148, where the kind of the second title stands.
  EXPECT_EQ(bytes.mid(402 * 5 + 147, 2), QByteArray("XX"));

  // Returns of another bank, and of another beneficiary.
  TKvBoleto r;
  CarregaCompleto(r, cobSantander, d, false);
  r.NomeArqRetorno = QStringLiteral("x.ret");
  // Three digits and 237 blanks make a full line of 240, so the bank number is what gets refused
  // and not the length.
  const QString outro240 = QStringLiteral("237") + QString(237, u' ');
  EXPECT_EQ(MensagemDe([&] {
              r.Banco().LerRetorno240({outro240, outro240, outro240});
            }),
            QStringLiteral("x.retnão é um arquivo de retorno do banco\r\nBANCO SANTANDER"));
  // Eleven characters and 65 blanks put 033 at positions 77 to 79; 321 more blanks complete the
  // 400. The bank number is the right one here, so reading goes on to the detail.
  QString header = QStringLiteral("02RETORNO01") + QString(65, u' ') + QStringLiteral("033") + QString(321, u' ');
  // The branch 9999 differs from the beneficiary's. The account in the message comes from two
  // places: 01300012 after the branch, then the 3 of the "34" near the end, with zeros in front,
  // giving 00013000123.
  QString detalhe = QStringLiteral("102") + QStringLiteral("11222333000181") + QStringLiteral("9999") +
                    QStringLiteral("01300012") + QString(354, u' ') + QStringLiteral("34") + QString(15, u' ');
  r.LayoutRemessa = c400;
  EXPECT_EQ(MensagemDe([&] {
              r.Banco().LerRetorno400({header, detalhe, QStringLiteral("9") + QString(399, u' ')});
            }),
            QStringLiteral("Agencia: 9999 \\ Conta: 00013000123 do arquivo não correspondem aos dados do Cedente!"));
}

}  // namespace
