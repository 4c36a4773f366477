// Itaú: slips of wallets 109, 112 and 196 against the python3 reference, the CNAB 400
// (records 1, 2, 5, 61, 62) and CNAB 240 (P, Q and R, a write-off without R) remittances
// against golden files and the reference, the returns of every occurrence code, the
// settlement channels of the CNAB 400 reader, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoItau.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// Fixed cases come first, five wallets with three own numbers each, and then 100 drawn ones, so a
// single ConfereBoletos call compares 115 slips. The own numbers 1 and 99999999 are the two ends
// of the eight-digit range.
TEST(Itau, BoletosComoAReferencia) {
  QJsonArray casos;
  // 109: DAC over branch, account, wallet and own number; 112 and 126: over wallet and
  // own number; 196: a special wallet.
  for (const char* w : {"109", "112", "126", "196", "175"})
    for (const char* nosso : {"123", "1", "99999999"}) casos.append(CasoDeBoleto("", w, nosso, "2025-03-10", "200.00"));
  // The constant seed gives the same sequence in each run, so a slip that fails can be reproduced.
  // The draws share one generator: adding, removing or reordering one changes the cases that come
  // after it.
  QRandomGenerator r(341);
  const char* carteiras[] = {"109", "112", "104", "147", "168", "157", "196", "212", "110"};
  // The empty string is a slip without a due date. By the bank slip standard the due factor is
  // 1000 on 2000-07-03, reaches 9999 on 2025-02-21 and starts again at 1000 on 2025-02-22, so the
  // list covers both sides of that turn.
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // bounded(1, 100000000) excludes its upper limit, so own numbers run from 1 to 99999999, never
  // zero and never nine digits. Cents are padded to two digits: draws of 1500 and 7 give
  // "1500.07", not "1500.7".
  for (int i = 0; i < 100; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QString::fromLatin1(carteiras[r.bounded(9)])},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 100000000))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobItau, QStringLiteral("itau"), Dados(QStringLiteral("itau")), casos);
}

// The same titles go through both layouts twice, first as the data has them and then with the fine
// date taken from the first title. Each of the four combinations has its own golden file.
TEST(Itau, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("itau"));
  ConfereRemessa(cobItau, QStringLiteral("itau"), d, c400, QStringLiteral("itau.400.rem"));
  ConfereRemessa(cobItau, QStringLiteral("itau"), d, c240, QStringLiteral("itau.240.rem"));
  // A fine without its date: the day after the due date in segment R, zeros in record 2.
  QJsonObject semData = d;
  // toArray and toObject return copies, so the edited title has to be put back into the array and
  // the array into semData. Without both steps the change would be lost and the file would still
  // carry the fine date. The object d stays as it was.
  QJsonArray titulos = d.value(u"titulos").toArray();
  QJsonObject primeiro = titulos[0].toObject();
  primeiro.remove(QStringLiteral("data_multa"));
  titulos[0] = primeiro;
  semData[QStringLiteral("titulos")] = titulos;
  ConfereRemessa(cobItau, QStringLiteral("itau"), semData, c400, QStringLiteral("itau.400.multa-sem-data.rem"));
  ConfereRemessa(cobItau, QStringLiteral("itau"), semData, c240, QStringLiteral("itau.240.multa-sem-data.rem"));
}

TEST(Itau, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("itau"));
  ConfereRetorno(cobItau, QStringLiteral("itau"), d, "400");
  ConfereRetorno(cobItau, QStringLiteral("itau"), d, "240");
}

// The reference is given a path in a temporary folder for the return file and prints the values it
// expects as JSON. The reader then loads that same file, and each title's channel description is
// compared with the "canal" entry at the same position.
TEST(Itau, CanalDeLiquidacaoDoRetorno400) {
  const QJsonObject d = Dados(QStringLiteral("itau"));
  // The folder is deleted when this object goes out of scope, so it must outlive LerRetorno.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
  int codigo = 0;
  const QByteArray saida = Referencia({QStringLiteral("itau"), QStringLiteral("retorno"), QStringLiteral("400"),
                                       arquivo, GravaJson(pasta, QStringLiteral("dados.json"), d)},
                                      {}, &codigo);
  // A failed run of the reference stops the test here, with its output as the message, before a
  // file that may not have been written is read.
  ASSERT_EQ(codigo, 0) << saida.toStdString();
  TKvBoleto b;
  CarregaCompleto(b, cobItau, d, false);
  b.NomeArqRetorno = arquivo;
  b.LerRetorno();
  const QJsonArray esperado = QJsonDocument::fromJson(saida).array();
  // The count is asserted, not just expected, because the loop indexes the title list by the size
  // of the expected array.
  ASSERT_EQ(b.ListadeBoletos.Count(), esperado.size());
  for (int i = 0; i < esperado.size(); ++i)
    EXPECT_EQ(b.ListadeBoletos[i]->CodigoLiquidacaoDescricao, esperado[i].toObject().value(u"canal").toString()) << i;
}

TEST(Itau, CodigosDasTabelas) {
  TKvBoleto b;
  // The bank is chosen before the reference to its class is taken, so the lookups below go to the
  // Itaú tables.
  b.Banco().SetTipoCobranca(cobItau);
  TKvBancoClass& it = b.Banco().BancoClass();
  // The tables follow the layout in force at the moment of each call, for return codes too. Under
  // c400 code 7 is a partial settlement, while under c240 it falls to the other occurrences; code
  // 94 changes meaning the opposite way.
  b.LayoutRemessa = c400;
  EXPECT_EQ(it.CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
  EXPECT_EQ(it.CodOcorrenciaToTipo(94), toRetornoOutrasOcorrencias);
  EXPECT_EQ(it.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente),
            QStringLiteral("07-Liquidação Parcial – Cobrança Inteligente"));
  // A kind with no code of its own in the current layout gives "02". This same kind is what code
  // 94 reads as under c240.
  EXPECT_EQ(it.TipoOcorrenciaToCod(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar), QStringLiteral("02"));
  EXPECT_EQ(it.TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), QStringLiteral("10"));
  EXPECT_EQ(it.TipoOcorrenciaToCodRemessa(toRemessaAlterarVencSustarProtesto), QStringLiteral("37"));
  b.LayoutRemessa = c240;
  EXPECT_EQ(it.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
  EXPECT_EQ(it.CodOcorrenciaToTipo(94), toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);
  EXPECT_EQ(it.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(it.TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), QStringLiteral("01"));
  // The two directions are not inverse.
  EXPECT_EQ(it.CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtesto);
  EXPECT_EQ(it.CodOcorrenciaToTipoRemessa(30), toRemessaExcluirSacadorAvalista);
  // Code 37 was given above for toRemessaAlterarVencSustarProtesto but reads back as another kind,
  // so a round trip through the two functions must not be relied on.
  EXPECT_EQ(it.CodOcorrenciaToTipoRemessa(37), toRemessaAlterarVencimentoSustarProtesto);
  // Reasons by kind, whatever the layout; one table for two kinds; a code without
  // text to two digits (1234 keeps 12).
  EXPECT_EQ(it.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 8),
            it.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 8));
  EXPECT_EQ(it.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 5), QStringLiteral("05 - Outros Motivos"));
  EXPECT_EQ(it.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1234), QStringLiteral("12 - Outros Motivos"));
  EXPECT_TRUE(it.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 2).contains(u"QU EIMPEDE"));
  EXPECT_TRUE(
      it.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 2).endsWith(u"– PRAZO SUPERIOR AO SOLICITADO"));
  // The channel code is matched without regard to surrounding spaces or letter case: " b1 " finds
  // the entry for B1. An unknown code such as B9 gives an empty text, unlike the reasons, which
  // fall back to "Outros Motivos".
  EXPECT_EQ(TKvBancoItau::CodigoLiquidacaoToDescricao(QStringLiteral(" b1 ")),
            QStringLiteral("OUTROS BANCOS – PELO CÓDIGO DE BARRAS"));
  EXPECT_EQ(TKvBancoItau::CodigoLiquidacaoToDescricao(QStringLiteral("B9")), QString());
}

TEST(Itau, CaixaDoNossoNumeroEInstrucaoDoTitulo) {
  const QJsonObject d = Dados(QStringLiteral("itau"));
  TKvBoleto b;
  CarregaCompleto(b, cobItau, d);
  TKvTitulo& t = *b.ListadeBoletos[0];
  // Thirteen characters are the wallet (3), the slash, the own number padded to eight digits and
  // the hyphen, so the comparison leaves out the check digit.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t).left(13), QStringLiteral("109/00000123-"));
  EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0057/12345-7"));
  // The protest instruction is the record's: the title keeps its empty instruction.
  EXPECT_EQ(b.Banco().BancoClass().DefineInstrucoes400(t), QStringLiteral("35"));
  // Checked after the call on purpose: DefineInstrucoes400 returns "35" without storing it in the
  // title.
  EXPECT_EQ(t.Instrucao1, QString());
  // An instruction already set in the title takes precedence over the one worked out for protest.
  t.Instrucao1 = QStringLiteral("02");
  EXPECT_EQ(b.Banco().BancoClass().DefineInstrucoes400(t), QStringLiteral("02"));
}

TEST(Itau, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("itau"));
  struct Caso {
    const char* nome;
    TKvLayoutRemessa layout;
    std::function<void(TKvTitulo&)> muda;
    const char* trecho;
  };
  // Each case makes a value too long for its field: 120 or 150 days need three digits where two
  // positions exist, and a nine-digit postal code does not fit in eight. The remittance must be
  // refused, not written with a cut value.
  const Caso casos[] = {
      {"protesto de 120 dias", c400, [](TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       "os dias de protesto (posições 392 a 393)"},
      {"protesto de 120 dias em 240", c240, [](TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       "os dias de protesto (posições 222 a 223)"},
      {"baixa 150 dias após", c240, [](TKvTitulo& t) { t.DataBaixa = t.Vencimento() + 150; },
       "os dias para baixa (posições 225 a 226)"},
      {"CEP de 9 dígitos", c400, [](TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("12345-6789"); },
       "o CEP do pagador (posições 327 a 334)"},
  };
  // A new object is loaded for each case, so one case's change cannot cause the next one's
  // refusal.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TKvBoleto b;
    CarregaCompleto(b, cobItau, d);
    b.LayoutRemessa = c.layout;
    // Index 3 is the fourth title, which the message must name as "título 4" with its document, so
    // the user can find it.
    c.muda(*b.ListadeBoletos[3]);
    // MensagemDe gives an empty string when nothing is refused, and then the three checks below
    // fail.
    const QString erro = MensagemDe([&] { b.MontarRemessa(1); });
    EXPECT_TRUE(erro.startsWith(u"Remessa BANCO ITAU SA: ")) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(u"título 4 (documento NF-1004)")) << erro.toStdString();
  }
  // A return of another bank is refused before any title is read.
  TKvBoleto b;
  CarregaCompleto(b, cobItau, d, false);
  b.LerNossoNumeroCompleto = false;
  // The header is built by width: 11 characters and 65 spaces put "237" at positions 77 to 79, and
  // 321 more spaces complete the 400 of a CNAB 400 line.
  QStringList linhas{QStringLiteral("02RETORNO01") + QString(65, u' ') + QStringLiteral("237") + QString(321, u' '),
                     QStringLiteral("1") + QString(399, u' '), QStringLiteral("9") + QString(399, u' ')};
  b.NomeArqRetorno = QStringLiteral("x.ret");
  // The lines are passed straight to LerRetorno400, so no file is opened and x.ret serves only as
  // the name shown in the message.
  EXPECT_EQ(MensagemDe([&] { b.Banco().LerRetorno400(linhas); }),
            QStringLiteral("x.retnão é um arquivo de retorno do BANCO ITAU SA"));
  EXPECT_EQ(b.ListadeBoletos.Count(), 0);
}

}  // namespace
