// Sicoob: slips of wallets 1 and 3 against the python3 reference (own-number digits of
// remainders 0, 1 and 2, instalment 0), the CNAB 400 and 240 remittances against golden
// files and the reference, the returns of every occurrence code in both layouts, the
// code tables and the refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// The hand-picked cases come first and the random ones are appended to the same array, so one
// ConfereBoletos call checks 70 slips: 8 from the two loops, one with an instalment, one without a
// modality and 60 drawn.
TEST(Sicoob, BoletosComoAReferencia) {
  QJsonArray casos;
  // With branch 3069 and code 4567890 the own numbers 3, 7 and 15 leave the remainders
  // 0, 1 and 2 (digits 0, 0 and 9).
  for (const char* carteira : {"1", "3"})
    for (const char* nosso : {"3", "7", "15", "9999999"}) casos.append(CasoDeBoleto("", carteira, nosso, "2025-03-10", "200.00"));
  // The key is added to the object before it is appended, because QJsonArray stores a copy and a
  // later change to parcela would not reach the list.
  QJsonObject parcela = CasoDeBoleto("", "1", "15", "2031-01-17", "0.01");
  parcela[QStringLiteral("parcela")] = 12;
  casos.append(parcela);
  // Two blanks are checked together here: an empty modality and an empty due date, on wallet 3
  // with own number 3, which the loop above already covers with both filled in.
  QJsonObject semModalidade = CasoDeBoleto("", "3", "3", "", "10.00");
  semModalidade[QStringLiteral("modalidade")] = QString();
  casos.append(semModalidade);
  // The fixed seed gives the same 60 cases on every run, so a failure can be repeated. The values
  // are drawn in the order written below, and adding or moving a draw changes every case after it.
  QRandomGenerator r(756);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // Own numbers run from 0 to 9999999, at most seven digits like the largest fixed case, and
  // instalments from 0 to 998, as the upper bound is excluded. The cents are padded to two digits,
  // so draws of 1234 and 7 give "1234.07".
  for (int i = 0; i < 60; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), r.bounded(2) ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(10000000))},
        {QStringLiteral("parcela"), r.bounded(0, 999)},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBancoob, QStringLiteral("sicoob"), Dados(QStringLiteral("sicoob")), casos);
}

TEST(Sicoob, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  // One set of data feeds both layouts, so a change to the sicoob data alters what is compared
  // with both golden files.
  const QJsonObject d = Dados(QStringLiteral("sicoob"));
  ConfereRemessa(cobBancoob, QStringLiteral("sicoob"), d, c400, QStringLiteral("sicoob.400.rem"));
  ConfereRemessa(cobBancoob, QStringLiteral("sicoob"), d, c240, QStringLiteral("sicoob.240.rem"));
  // The CNAB 240 writer works out the payer's kind and the interest code for the record
  // only: the titles keep what they had.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoob, d);
  b.LayoutRemessa = c240;
  // The bytes are dropped on purpose: only what the call does to the loaded titles matters here,
  // and ConfereRemessa has already compared the contents.
  b.MontarRemessa(1);
  // The second title is the one looked at: its payer must still be pFisica and its interest code
  // still empty after the write. A writer that stored its worked-out values in the title would
  // fail here.
  EXPECT_EQ(b.ListadeBoletos[1]->Sacado.Pessoa, pFisica);
  EXPECT_EQ(b.ListadeBoletos[1]->CodigoMoraJuros(), QString());
}

TEST(Sicoob, UmaRemessaRecusadaNaoDeixaContadores) {
  // A remittance refused at its second title leaves nothing running into the next one
  // from the same component: its segments start at 1 and its trailers count its titles.
  const QJsonObject d = Dados(QStringLiteral("sicoob"));
  TKvBoleto b;
  CarregaCompleto(b, cobBancoob, d);
  b.LayoutRemessa = c240;
  // The reference copy comes from the same component before the refusal, with the same remittance
  // number as the later calls, so the counters are the only thing that could make the last result
  // differ.
  const QByteArray certa = b.MontarRemessa(d.value(u"remessa").toInt());
  TKvTitulo& t = *b.ListadeBoletos[1];
  // The protest field of the CNAB 240 record has two digits, so 120 days cannot be written. The
  // second title is changed rather than the first, so that the refusal comes when segments have
  // already been counted.
  t.SetDataProtesto(t.Vencimento() + 120);
  EXPECT_TRUE(MensagemDe([&] { b.MontarRemessa(d.value(u"remessa").toInt()); }).contains(u"os dias de protesto"));
  // Both the date and the day count go back to zero, since the title has to be once more the one
  // that certa was written from for the bytes to match.
  t.SetDataProtesto(0);
  t.DiasDeProtesto = 0;
  EXPECT_EQ(b.MontarRemessa(d.value(u"remessa").toInt()), certa);
}

TEST(Sicoob, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("sicoob"));
  ConfereRetorno(cobBancoob, QStringLiteral("sicoob"), d, "400");
  ConfereRetorno(cobBancoob, QStringLiteral("sicoob"), d, "240");
}

// The whole list runs under both layouts with the same expected values: for these entries Sicoob's
// answers do not depend on LayoutRemessa.
TEST(Sicoob, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoob);
  // The reference is taken after SetTipoCobranca, so that it is Sicoob's class that answers.
  TKvBancoClass& s = b.Banco().BancoClass();
  for (const TKvLayoutRemessa layout : {c400, c240}) {
    b.LayoutRemessa = layout;
    EXPECT_EQ(s.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(s.CodOcorrenciaToTipo(21), toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(s.CodOcorrenciaToTipo(16), toRetornoOutrasOcorrencias);
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoRegistroConfirmado), QStringLiteral("02"));
    // Code and description are separate look-ups and need not agree. A protested title gets the
    // text of entry 02, while the write-off for discount has the code "07" and an empty text.
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoProtestado), QStringLiteral("02-CONFIRMAÇÃO ENTRADA TÍTULO"));
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoBaixaTransferenciaParaDesconto), QStringLiteral("07"));
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto), QString());
    // Reason 0 gives the bare text, but an unlisted number such as 90 is put in front of it, so
    // the user can still see what the bank sent.
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 0), QStringLiteral("Outros Motivos"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 90), QStringLiteral("90 - Outros Motivos"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 37), QStringLiteral("ódigo para Protesto Inválido"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 205), QStringLiteral("Valor Mínimo/Percentual Inválido"));
    // A reason number means something only together with its occurrence: 5 on a settled title is a
    // clearing channel, and the same 5 on a protested title, below, gives an empty text.
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 5), QStringLiteral("Compensação Convencional"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoTransferenciaCarteira, 37),
              QStringLiteral("Liquidado por meio de Central de Atendimento (Telefone)"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 1), QStringLiteral("Tarifa de Extrato de Posição"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoProtestado, 5), QString());
    // The remittance codes have a table of their own, apart from the return codes above: 7 reads
    // as a registration here.
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(34), toRemessaBaixaPorPagtoDiretoCedente);
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(7), toRemessaRegistrar);
    // This look-up is not where the records get their code: the next test finds "02" in both
    // layouts for a title with toRemessaBaixar.
    EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaBaixar), QStringLiteral("01"));
  }
}

TEST(Sicoob, MovimentosInstrucoesECodigosDoRegistro) {
  // The instruction (CNAB 400) and movement (CNAB 240) codes of a title's occurrence, the
  // protest and negativation codes, read back from the records written.
  const QJsonObject d = Dados(QStringLiteral("sicoob"));
  // Each row pairs one occurrence with the code expected in each layout. The two often differ, and
  // a kind with its own code in one layout may go out as "01" in the other: granting a discount is
  // "01" in CNAB 400 and "07" in CNAB 240, payment made directly to the beneficiary is "34" and
  // "01".
  struct Caso {
    TKvTipoOcorrencia tipo;
    const char *instrucao400, *movimento240;
  } casos[] = {{toRemessaRegistrar, "01", "01"},         {toRemessaBaixar, "02", "02"},
               {toRemessaDispensarJuros, "11", "13"},    {toRemessaAlterarOutrosDados, "31", "31"},
               {toRemessaAlterarDadosPagador, "12", "23"}, {toRemessaConcederDesconto, "01", "07"},
               {toRemessaBaixaPorPagtoDiretoCedente, "34", "01"}};
  for (const Caso& c : casos) {
    // A new component for each row keeps the occurrence set on its first title from reaching the
    // next row.
    TKvBoleto b;
    CarregaCompleto(b, cobBancoob, d);
    b.ListadeBoletos[0]->OcorrenciaOriginal.Tipo = c.tipo;
    b.LayoutRemessa = c400;
    const QString r400 = QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n")).at(1);
    b.LayoutRemessa = c240;
    const QStringList r240 = QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n"));
    // Offsets count from 0 and the bank's positions from 1: mid(108, 2) reads positions 109 to
    // 110.
    EXPECT_EQ(r400.mid(108, 2), QLatin1String(c.instrucao400)) << NomeTipoOcorrencia(c.tipo);
    for (int seg = 2; seg <= 5; ++seg) EXPECT_EQ(r240.at(seg).mid(15, 2), QLatin1String(c.movimento240));
  }
  // Negativation of 0 days writes no protest; 10 days of negativation write "8" and 10.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoob, d);
  b.LayoutRemessa = c240;
  TKvTitulo& t = *b.ListadeBoletos[0];
  t.CodigoNegativacao = cnNegativar;
  t.DiasDeNegativacao = 0;
  // The three characters at positions 221 to 223 are a one-digit code and two digits of days:
  // "300" is code 3 with no days, "810" is code 8 with 10 days.
  EXPECT_EQ(QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n")).at(2).mid(220, 3), QStringLiteral("300"));
  t.DiasDeNegativacao = 10;
  EXPECT_EQ(QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n")).at(2).mid(220, 3), QStringLiteral("810"));
  // The code decides, not the day count: DiasDeNegativacao is still 10, yet with cnNenhum the
  // field goes back to the title's own protest. Working days give code 2, and the 05 comes from
  // the loaded data.
  t.CodigoNegativacao = cnNenhum;
  t.TipoDiasProtesto = diUteis;
  EXPECT_EQ(QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n")).at(2).mid(220, 3), QStringLiteral("205"));
}

// A return file written for a test: its lines, CR LF.
QString GravaRetorno(const QTemporaryDir& Pasta, const QStringList& Linhas) {
  // The name is fixed, so each call overwrites the file of the previous one. Latin-1 writes one
  // byte per character, which keeps the record positions right, and the QFile closes on return,
  // before the caller reads the file.
  const QString caminho = Pasta.filePath(QStringLiteral("r.ret"));
  QFile f(caminho);
  f.open(QIODevice::WriteOnly);
  f.write((Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  return caminho;
}

TEST(Sicoob, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("sicoob"));
  // The beneficiary code 45A7890 appears twice because it is stopped at different points: at the
  // own number's check digit, and in the CNAB 240 writer, whose message quotes the letter. The
  // expected texts include the CR LF inside a message.
  const std::vector<CasoRecusa> casos = {
      {"carteira 2 no boleto", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("2")); }, c400, true,
       "Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."},
      {"carteira vazia no CNAB 400", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QString()); }, c400, false,
       "Carteira Inválida.\r\nRemessa SICOOB: o título 1"},
      {"código do cedente com letra", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("45A7890"); },
       c400, true, "o dígito do nosso número"},
      {"código do cedente com letra no CNAB 240",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("45A7890"); }, c240, false,
       "\"A\""},
      {"pré-emitido pelo banco no CNAB 240", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; },
       c240, false, "a emissão do boleto"},
      {"protesto de 120 dias no CNAB 400",
       [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c400, false, "os dias de protesto"},
      {"protesto de 120 dias no CNAB 240",
       [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c240, false, "os dias de protesto"},
  };
  ConfereRecusas(cobBancoob, d, casos);
}

TEST(Sicoob, RetornosRecusados) {
  // A good CNAB 240 return is produced once by the reference, and each case then spoils one thing,
  // either in the file's lines or in the component's beneficiary, so that the message can come
  // from that change alone.
  const QJsonObject d = Dados(QStringLiteral("sicoob"));
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
  QTemporaryDir dadosPasta;
  // The call writes the return into arquivo and prints a JSON array, so an answer not starting
  // with "[" means there is no usable file. ASSERT stops the test there, as every case below needs
  // it.
  ASSERT_EQ(Referencia({QStringLiteral("sicoob"), QStringLiteral("retorno"), QStringLiteral("240"), arquivo,
                        GravaJson(dadosPasta, QStringLiteral("d.json"), d)})
                .left(1),
            QByteArray("["));
  QFile f(arquivo);
  f.open(QIODevice::ReadOnly);
  // The split leaves an empty piece after the last CR LF. It is dropped because GravaRetorno puts
  // that line end back.
  const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  struct Caso {
    const char* nome;
    std::function<void(TKvBoleto&, QStringList&)> prepara;
    const char* mensagem;
  } casos[] = {
      {"outro banco", [](TKvBoleto&, QStringList& l) { for (QString& x : l) x.replace(0, 3, QStringLiteral("341")); },
       "banco diferente do Cedente"},
      {"outro CNPJ", [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
       "CNPJ\\CPF do arquivo inválido"},
      {"outra agência", [](TKvBoleto& b, QStringList&) { b.Cedente.SetAgencia(QStringLiteral("3070")); },
       "Agencia do arquivo 03069 inválida, config 3070"},
      {"agência que não é número", [](TKvBoleto& b, QStringList&) { b.Cedente.SetAgencia(QStringLiteral("30-9")); },
       "a agência do cedente \"30-9\" não é um número"},
      {"outra conta", [](TKvBoleto& b, QStringList&) { b.Cedente.ContaDigito = QStringLiteral("7"); },
       "Conta do arquivo 0000000123456 inválida, config 0000000123457"},
      {"motivo do segmento W que não é número",
       [](TKvBoleto&, QStringList& l) {
         // The segment letter is at position 14. Two characters replace two, so the line keeps its
         // length and the refusal is about the reason, not about the size that the next case
         // checks.
         for (QString& x : l)
           if (x.mid(13, 1) == u"W") x.replace(28, 2, QStringLiteral("3X"));
       },
       "posições 29 a 30"},
      {"linha curta", [](TKvBoleto&, QStringList& l) { l[3].chop(1); }, "tem 239 posições"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TKvBoleto b;
    CarregaCompleto(b, cobBancoob, d, false);
    // Each case edits its own copy of the lines, so linhas stays good for the next one.
    QStringList l = linhas;
    // This runs after CarregaCompleto, which would overwrite the changed beneficiary, and before
    // GravaRetorno, which must write the changed lines.
    c.prepara(b, l);
    b.NomeArqRetorno = GravaRetorno(pasta, l);
    const QString m = MensagemDe([&] { b.LerRetorno(); });
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.toStdString();
  }
}

}  // namespace
