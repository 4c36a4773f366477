// Banco Sofisa through Santander: slips of wallets 101 and 102 against the python3
// reference, the CNAB 400 remittance (seven message lines, "A" and "BCC" kinds, the
// collecting branch of wallet 102) against a golden file and re-read by the
// reference, returns of 637 and of 033 with every occurrence code and three-digit
// reasons, the code tables of both layouts and the refusals.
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

// The slips of the data file are joined by 60 generated ones, and ConfereBoletos compares them all
// with the reference. The fixed seed repeats the same cases from run to run, so a failing one can
// be found again.
TEST(SofisaSantander, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("sofisa"));
  QJsonArray casos = d.value(u"boletos").toArray();
  QRandomGenerator r(637);
  // In the boleto barcode the due date factor starts at 1000 on 2000-07-03, reaches 9999 on
  // 2025-02-21 and goes back to 1000 on 2025-02-22, so these dates stand on both sides of the
  // turn.
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2025-02-23", "2031-01-17"};
  // Odd passes take wallet 101 and even ones 102, thirty of each. Own numbers go from 0 to
  // 999999999999, without zeros to the left. The cents are padded to two digits: 1234 and 7 give
  // "1234.07", where "1234.7" would mean 70 cents. The byte arrays behind the constData pointers
  // live until the append ends.
  for (int i = 0; i < 60; ++i)
    casos.append(CasoDeBoleto("", i % 2 ? "101" : "102",
                              QByteArray::number(r.bounded(Q_INT64_C(1000000000000))).constData(),
                              vencimentos[r.bounded(6)],
                              QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))
                                  .toLatin1()
                                  .constData()));
  ConfereBoletos(cobBancoSofisaSantander, QStringLiteral("sofisa"), d, casos);
  // Printing the own number leaves the title's wallet as it was.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoSofisaSantander, d);
  TKvTitulo& t = *b.ListadeBoletos[0];
  // SetCarteira fills the wallet with zeros to four digits, so "5" must still read "0005" after
  // the own number has been composed.
  t.SetCarteira(QStringLiteral("5"));
  b.Banco().MontarCampoNossoNumero(t);
  EXPECT_EQ(t.Carteira(), QStringLiteral("0005"));
  EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/1234567"));
}

TEST(SofisaSantander, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("sofisa"));
  ConfereRemessa(cobBancoSofisaSantander, QStringLiteral("sofisa"), d, c400, QStringLiteral("sofisa.400.rem"));
  // The protest's instruction 06 is the record's: the titles keep theirs.
  TKvBoleto b;
  // A new component is loaded so the titles can be looked at after a single MontarRemessa. If the
  // writer stored 06 in a title, a second remittance from the same list would start from changed
  // data.
  CarregaCompleto(b, cobBancoSofisaSantander, d);
  b.MontarRemessa(1);
  EXPECT_EQ(b.ListadeBoletos[0]->Instrucao1, QString());
  EXPECT_EQ(b.ListadeBoletos[1]->Instrucao2, QString());
}

TEST(SofisaSantander, RetornosDe637EDe033) {
  const QJsonObject d = Dados(QStringLiteral("sofisa"));
  QJsonObject de033 = d;
  de033[QStringLiteral("banco_retorno")] = QStringLiteral("033");
  // Trusting a file of 637 chooses this class; one of 033 is Santander's, so it is read
  // with the class set beforehand.
  ConfereRetorno(cobBancoSofisaSantander, QStringLiteral("sofisa"), d, "400");
  ConfereRetornoComCedente(cobBancoSofisaSantander, QStringLiteral("sofisa"), de033, "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("0001234567"));
                           });
  // The CNAB 240 return goes through the base reader with the bank's 240 tables.
  ConfereRetornoComCedente(cobBancoSofisaSantander, QStringLiteral("sofisa"), d, "240",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("0001234567"));
                           });
  for (const QJsonObject& dados : {d, de033}) {
    // What ConfereRetorno leaves out: the kind of document, the interest of both
    // fields and the acceptance.
    TKvBoleto b;
    CarregaCompleto(b, cobBancoSofisaSantander, dados, false);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.ret"));
    // This call has to come before LerRetorno: it makes the return file at the given path and
    // prints, as JSON, the titles expected from it.
    const QJsonArray esperado = QJsonDocument::fromJson(
                                    Referencia({QStringLiteral("sofisa"), QStringLiteral("retorno"), QStringLiteral("400"),
                                                arquivo, GravaJson(pasta, QStringLiteral("d.json"), dados)}))
                                    .array();
    b.NomeArqRetorno = arquivo;
    b.LerRetorno();
    // ASSERT ends the test here, because the loop below indexes the component's list by the size
    // of the expected one.
    ASSERT_EQ(b.ListadeBoletos.Count(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
      const QJsonObject e = esperado[i].toObject();
      const TKvTitulo& t = *b.ListadeBoletos[i];
      EXPECT_EQ(t.EspecieDoc, e.value(u"especie").toString());
      EXPECT_EQ(t.ValorMoraJuros.bruto(), Valor(e.value(u"juros").toString()).bruto());
      EXPECT_EQ(t.Aceite == atSim, e.value(u"aceite").toBool());
    }
    // The beneficiary set by the program keeps its branch digit.
    EXPECT_EQ(b.Cedente.AgenciaDigito, QStringLiteral("5"));
  }
}

TEST(SofisaSantander, TabelasDeCodigos) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoSofisaSantander);
  // The reference is taken after SetTipoCobranca, which chooses the bank. The tables look at
  // LayoutRemessa on each call, so the same object answers for both layouts: one DDA type is 51 in
  // CNAB 400 and 35 in CNAB 240.
  TKvBancoClass& s = b.Banco().BancoClass();
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 777), QStringLiteral("777 - Outros Motivos"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 1), QStringLiteral("001-NOSSO NUMERO NAO NUMERICO"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTituloDdaReconhecidoSacado),
            QStringLiteral("51-Título DDA Reconhecido Pelo Sacado"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoEntradaConfirmada), QStringLiteral("02"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoEntradaConfirmada), QStringLiteral("02-Entrada Tít.Confirmada"));
  EXPECT_EQ(s.CodOcorrenciaToTipo(94), toRetornoTipo206);
  b.LayoutRemessa = c240;
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTituloDdaReconhecidoSacado),
            QStringLiteral("35-Título DDA Reconhecido Pelo Sacado"));
  EXPECT_EQ(s.CodOcorrenciaToTipo(25), toRetornoInstrucaoProtestoProcessada);
  // In CNAB 240 a reason may have an empty description, as 80 does, so whoever shows it must
  // accept an empty text. Reason 5 of toRetornoBaixaAutomatica instead falls to the general text.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 80), QString());
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 92), QStringLiteral("Data de Desconto Inválida"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidacaoSaldo, 8), QStringLiteral("08-Em cartório"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 5), QStringLiteral("05 - Outros Motivos"));
  // Reading and writing remittance codes are separate mappings: 98 is read as toRemessaTipo26, and
  // this type is written as 10.
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(98), toRemessaTipo26);
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaTipo26), QStringLiteral("10"));
}

TEST(SofisaSantander, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("sofisa"));
  // The positions in the messages count from 1 and give the width: 392 to 393 holds two digits, so
  // 100 days do not fit; 2 to 8 holds seven, so a code of eight is refused.
  ConfereRecusas(cobBancoSofisaSantander, d,
                 {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false, "Não permitido para o layout deste banco."},
                  {"carteira 301", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("301")); }, c400, false,
                   "não tem código para a carteira \"0301\" do título 1"},
                  {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); },
                   c400, false, "os dias de protesto (posições 392 a 393)"},
                  {"código do cedente de 8 dígitos", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("12345678"); },
                   c400, true, "o código do cedente (posições 2 a 8)"}});
  // Offsets in the lines count from 0, one less than the positions in the messages: replace(136,
  // 3) changes positions 137 to 139. The second case alters the component and leaves the file as
  // it was.
  ConfereRetornosRecusados(
      cobBancoSofisaSantander, QStringLiteral("sofisa"), d,
      {{"banco 341", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("341")); },
        "Arquivo de retorno de banco diferente do Cedente"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"motivo que não é número", "400", [](TKvBoleto&, QStringList& l) { l[3].replace(136, 3, QStringLiteral("X01")); },
        "posições 137 a 139"}});
  // The class's own reader checks the bank too.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoSofisaSantander, d, false);
  // The name ends in a blank, yet the expected message has a single blank after r.ret.
  b.NomeArqRetorno = QStringLiteral("r.ret ");
  QStringList l = RetornoDaReferencia(QStringLiteral("sofisa"), d, "400");
  l[0].replace(76, 3, QStringLiteral("341"));
  // LerRetorno400 is called directly, so the general reader's message about a different bank does
  // not come first and the class's own check answers.
  EXPECT_EQ(MensagemDe([&] { b.Banco().BancoClass().LerRetorno400(l); }),
            QStringLiteral("r.ret não é um arquivo de retorno do Banco Sofisa"));
}

}  // namespace
