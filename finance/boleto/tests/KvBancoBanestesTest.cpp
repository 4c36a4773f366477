// Banestes: slips with the free-field key and the two own-number digits against the
// python3 reference (own number 00000427 on an 11-digit account, a key whose second
// digit has remainder 1), the CNAB 400 and 240 remittances (the trailer's wallet
// groups) against golden files and the reference, the returns of every occurrence code
// in both layouts, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoletoTexto.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// The slips that force the edge cases come first, and the random ones after them only widen the
// spread. Nothing is expected by hand here: ConfereBoletos gets the fixture and the whole list,
// and the reference gives the answers.
TEST(Banestes, BoletosComoAReferencia) {
  QJsonArray casos;
  // 427 on the account 12345678901; 10 makes the key's second digit meet a remainder
  // of 1; 6 leaves the own number's first digit a remainder of 1.
  for (const char* nosso : {"427", "10", "6", "99999999"})
    casos.append(CasoDeBoleto("", "1", nosso, "2025-03-10", "200.00"));
  // A case may override the fixture's beneficiary for itself alone: the modality goes in as one
  // more key of the case's JSON, here with wallet 13 and an amount of one cent.
  QJsonObject modalidade = CasoDeBoleto("", "13", "427", "2031-01-17", "0.01");
  modalidade[QStringLiteral("modalidade")] = QStringLiteral("2");
  casos.append(modalidade);
  // The fixed seed draws the same 80 slips on every run, so a failure can be repeated. A draw
  // added or moved inside the loop changes all the slips after it.
  QRandomGenerator r(21);
  // The dates sit at the edges of the barcode's due-date factor, the days counted from 1997-10-07:
  // 2000-07-03 gives 1000, 2025-02-21 gives 9999, the last of four digits, and 2025-02-22 starts
  // again at 1000. The empty entry is a slip with no due date. The loop draws its index with
  // bounded(5), which must follow the size of this array.
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  // bounded excludes its limit, so an own number has at most the eight digits the key gives it.
  // The cents are padded to two digits, 5 becoming "05"; without the padding the amount would read
  // as fifty cents.
  for (int i = 0; i < 80; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QStringLiteral("1")},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(100000000))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBanestes, QStringLiteral("banestes"), Dados(QStringLiteral("banestes")), casos);
  // The key of the last barcode is kept, 25 digits at positions 20 to 44.
  TKvBoleto b;
  CarregaCompleto(b, cobBanestes, Dados(QStringLiteral("banestes")));
  const QString barras = b.Banco().MontarCodigoBarras(*b.ListadeBoletos[0]);
  // The key in its parts: 00000427 the own number filled to eight digits, 12345678901 the account,
  // 4 in the modality's single place, 021 the bank, then the check digits 2 and 3. The first,
  // modulus 10 over the 23 digits before it: the weighted sum is 68, and 70 - 68 = 2.
  EXPECT_EQ(barras.mid(19), QStringLiteral("0000042712345678901402123"));
}

TEST(Banestes, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("banestes"));
  ConfereRemessa(cobBanestes, QStringLiteral("banestes"), d, c400, QStringLiteral("banestes.400.rem"));
  ConfereRemessa(cobBanestes, QStringLiteral("banestes"), d, c240, QStringLiteral("banestes.240.rem"));
}

TEST(Banestes, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("banestes"));
  ConfereRetorno(cobBanestes, QStringLiteral("banestes"), d, "400");
  ConfereRetorno(cobBanestes, QStringLiteral("banestes"), d, "240");
}

// A title the program makes carries interest as an amount per day and no interest
// code of its own: segment P must still say which kind of interest it is.
TEST(Banestes, SegmentoPComCodigoDeJurosMesmoSemCodigoNoTitulo) {
  TKvBoleto b;
  CarregaCompleto(b, cobBanestes, Dados(QStringLiteral("banestes")));
  b.LayoutRemessa = c240;
  TKvTitulo& comJuros = *b.ListadeBoletos[0];
  // Checked before anything is set: if the fixture brought an interest code, segment P could copy
  // it and the test would prove nothing. The same holds for the third title below.
  ASSERT_TRUE(comJuros.CodigoMoraJuros().isEmpty());
  comJuros.ValorMoraJuros = Currency(0.67);
  comJuros.DataMoraJuros = comJuros.Vencimento() + 1;
  comJuros.CodigoJuros = cjValorDia;
  TKvTitulo& mensal = *b.ListadeBoletos[2];
  ASSERT_TRUE(mensal.CodigoMoraJuros().isEmpty());
  mensal.ValorMoraJuros = Currency(2.0);
  mensal.DataMoraJuros = mensal.Vencimento() + 1;
  mensal.CodigoJuros = cjTaxaMensal;
  QStringList segmentosP;
  // Latin-1 gives one character for each byte, so string indexes are file positions less one. The
  // size is tested first because at(13) needs a line that long, and the text after the last line
  // break is an empty string.
  for (const QString& l : QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n")))
    if (l.size() == 240 && l.at(13) == u'P') segmentosP << l;
  // One segment P for each title, in the order of the list: the table below uses one index for
  // both.
  ASSERT_EQ(segmentosP.size(), 3);
  struct Caso {
    int titulo;
    const char* codigo;
    QString data;
  } casos[] = {
      {0, "1", FormataData(comJuros.Vencimento() + 1, QStringLiteral("ddmmyyyy"))},
      {1, "1", FormataData(b.ListadeBoletos[1]->DataMoraJuros, QStringLiteral("ddmmyyyy"))},
      {2, "2", FormataData(mensal.Vencimento() + 1, QStringLiteral("ddmmyyyy"))},
  };
  // Position 118 is the interest code and 119 to 126 its date. The second title is left as the
  // fixture has it, so its expected date is read from the title itself.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    EXPECT_EQ(segmentosP[c.titulo].mid(117, 1), QString::fromLatin1(c.codigo));
    EXPECT_EQ(segmentosP[c.titulo].mid(118, 8), c.data);
  }
  // Without interest the code says so and carries no date.
  comJuros.ValorMoraJuros = Currency();
  const QString semJuros = QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n")).at(2);
  ASSERT_EQ(semJuros.at(13), u'P');
  EXPECT_EQ(semJuros.mid(117, 9), QStringLiteral("300000000"));
}

// A protest the title asks for by its date alone (the program's slips set no protest
// code) goes out as a protest in segment P, in running or working days.
TEST(Banestes, ProtestoPelaDataDoTituloNoSegmentoP) {
  // The length of the expected text says how much is compared from position 221: "105" is code 1
  // and 05 days, while "2" checks the code alone and leaves the number of days out.
  struct Caso {
    const char* nome;
    TKvTipoDiasInstrucao dias;
    TKvCodigoNegativacao codigo;
    int prazo;
    const char* esperado;
  } casos[] = {
      {"dias corridos", diCorridos, cnNenhum, 5, "105"},
      {"dias úteis", diUteis, cnNenhum, 5, "2"},
      {"sem protesto", diCorridos, cnNenhum, 0, "000"},
      {"não protestar escolhido", diCorridos, cnNaoProtestar, 5, "3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TKvBoleto b;
    CarregaCompleto(b, cobBanestes, Dados(QStringLiteral("banestes")));
    b.LayoutRemessa = c240;
    TKvTitulo& t = *b.ListadeBoletos[0];
    // Clears any date the fixture gave, so that a term of 0 really means no protest and "000" is
    // expected.
    t.SetDataProtesto(0);
    t.TipoDiasProtesto = c.dias;
    t.CodigoNegativacao = c.codigo;
    // The last case sets this date as well, and code 3 is still expected: an explicit choice not
    // to protest wins over the date.
    if (c.prazo > 0) t.SetDataProtesto(t.Vencimento() + c.prazo);
    const QString p = QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n")).at(2);
    ASSERT_EQ(p.at(13), u'P');
    const QString esperado = QString::fromLatin1(c.esperado);
    EXPECT_EQ(p.mid(220, esperado.size()), esperado);
  }
}

TEST(Banestes, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBanestes);
  // The reference is taken once and kept while b.LayoutRemessa changes below: the bank's class
  // follows the slip's layout at each call, so the layout must be set before the codes it governs
  // are asked for.
  TKvBancoClass& s = b.Banco().BancoClass();
  // The two directions are not inverse: 10 is read as this kind, yet the kind gives back 02.
  EXPECT_EQ(s.CodOcorrenciaToTipo(10), toRetornoOutrasOcorrencias);
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTransferenciaCarteiraBaixa), QStringLiteral("05-Transferencia Carteira - Baixa"));
  // An unlisted reason gets the generic text only for a kind that has a list, such as a refusal;
  // the kinds in the next two checks give an empty string. The text also depends on the kind:
  // reason 3 is one thing in a refusal and another in a settlement.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 87), QStringLiteral("87 - Outros Motivos"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoOutrasOcorrencias, 87), QString());
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoProtestado, 1), QString());
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 3), QStringLiteral("CODIGO DE SEGMENTO INVALIDO"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), QStringLiteral("NO PROPRIO BANCO"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoTarifaOcorrencias, 2), QStringLiteral("TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 50), QStringLiteral("CEP REFERENTE A UM BANCO CORRESPODENTE"));
  b.LayoutRemessa = c240;
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("07"));
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), QStringLiteral("01"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("12"));
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), QStringLiteral("10"));
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(2), toRemessaRegistrar);
}

TEST(Banestes, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("banestes"));
  // The flag after the layout is true in the cases that break the key and false in those that
  // break a remittance record. A value too wide for its field must be refused, not cut: 120 days
  // do not fit the two digits segment P has for them.
  const std::vector<CasoRecusa> casos = {
      {"conta que não é número na chave", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.SetConta(QStringLiteral("12-34")); },
       c400, true, "a conta"},
      {"modalidade de dois dígitos na chave", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.Modalidade = QStringLiteral("12"); },
       c400, true, "a modalidade"},
      {"pré-emitido pelo banco no CNAB 400", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; },
       c400, false, "a emissão do boleto"},
      {"protesto de 120 dias no CNAB 400",
       [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c400, false, "os dias de protesto"},
      {"protesto de 120 dias no CNAB 240",
       [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c240, false, "os dias de protesto"},
      {"carteira de dois dígitos no segmento P", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("25")); },
       c240, false, "a carteira"},
  };
  ConfereRecusas(cobBanestes, d, casos);
}

TEST(Banestes, RetornosRecusados) {
  const QJsonObject d = Dados(QStringLiteral("banestes"));
  QTemporaryDir pasta;
  // Each case starts from a valid return and spoils one thing, either the lines of the file or the
  // beneficiary it is compared with, which is why prepara receives both.
  struct Caso {
    const char* nome;
    const char* layout;
    std::function<void(TKvBoleto&, QStringList&)> prepara;
    const char* mensagem;
  } casos[] = {
      {"linha curta no CNAB 240", "240", [](TKvBoleto&, QStringList& l) { l[3].chop(1); }, "tem 239 posições"},
      {"outro banco", "240", [](TKvBoleto&, QStringList& l) { for (QString& x : l) x.replace(0, 3, QStringLiteral("341")); },
       "banco diferente do Cedente"},
      {"outro CNPJ no CNAB 240", "240",
       [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
       "CNPJ\\CPF do arquivo inválido."},
      {"outra conta no CNAB 240", "240", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("99")); },
       "Conta do arquivo inválida."},
      {"lote que não é de retorno", "240", [](TKvBoleto&, QStringList& l) { l[1].replace(8, 1, QStringLiteral("R")); },
       "não é um arquivo de retorno."},
      {"outro CNPJ no CNAB 400", "400",
       [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
       "CNPJ\\CPF do arquivo inválido"},
      {"outra conta no CNAB 400", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("99")); },
       "Agencia\\Conta do arquivo inválido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    // The return is written anew for each case, so the damage done by one does not reach the next.
    Referencia({QStringLiteral("banestes"), QStringLiteral("retorno"), QString::fromLatin1(c.layout), arquivo,
                GravaJson(pasta, QStringLiteral("d.json"), d)});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    f.close();
    TKvBoleto b;
    CarregaCompleto(b, cobBanestes, d, false);
    // Runs after the beneficiary is loaded; the other way round, the fixture would overwrite the
    // CNPJ or account the case puts in.
    c.prepara(b, l);
    QFile g(arquivo);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write((l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    // Closing flushes the lines to disk before LerRetorno opens the same path.
    g.close();
    b.NomeArqRetorno = arquivo;
    const QString m = MensagemDe([&] { b.LerRetorno(); });
    // A return accepted by mistake leaves the message empty, and the test then fails, since every
    // expected fragment has text.
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.toStdString();
  }
}

}  // namespace
