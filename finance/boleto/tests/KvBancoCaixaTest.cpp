// Caixa Econômica Federal (104), registered collection and SICOB: slips against the
// python3 references (wallets "RG" and "SR" with a 6- and a 7-digit beneficiary code;
// SICOB's "SR" under convênio 870 with an electronic wallet and under another, "CS",
// "CR" and others), the CNAB 400 (Caixa's message record "2", SICOB's record "7") and
// 240 (Caixa's segment S of 1, 2, 3 and 8 lines) remittances against golden files and
// the references, the returns of every occurrence code in both layouts (segment W, file
// version 047), the code tables of each layout and the refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoCaixa.h"
#include "finance/boleto/banks/KvBancoCaixaSicob.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// ---- Caixa, registered collection ----

TEST(Caixa, BoletosComoAReferencia) {
  // Base data for the whole test; the loop below derives its variants from it without changing it,
  // and the checks after the loop use it again.
  const QJsonObject d = Dados(QStringLiteral("caixa"));
  // The 6-digit code (layout 50), version 7 and version 107 with lot 67 (7 digits).
  for (const char* caso : {"", "sete", "v107"}) {
    // A failure inside the loop is reported with the variant's name, since the same checks run for
    // three sets of data.
    SCOPED_TRACE(caso);
    // An entry with no characters has the terminator first, so it runs on the data as loaded; the
    // others go through Caso to get their variant.
    const QJsonObject dc = *caso ? Caso(d, QString::fromLatin1(caso)) : d;
    QJsonArray casos;
    // Two wallets, two senders and three own numbers give 12 fixed cases. Their order matters: the
    // first one, "RG" with number 7 sent by the beneficiary, is picked up again as casos.at(0) for
    // the beneficiary's box.
    for (const char* carteira : {"RG", "SR"})
      for (const bool banco : {false, true})
        for (const char* nosso : {"7", "123456789012345", ""}) {
          QJsonObject c = CasoDeBoleto("", carteira, nosso, "2025-03-10", "200.00");
          if (banco) c[QStringLiteral("envio")] = QStringLiteral("banco");
          casos.append(c);
        }
    // The seed is fixed, so the drawn cases repeat from run to run and a failure can be
    // reproduced. Adding or moving a draw changes the cases that follow it.
    QRandomGenerator r(104);
    const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
    for (int i = 0; i < 40; ++i) {
      // The upper bound of bounded() is exclusive, so own numbers run from 0 to 999999999999998,
      // at most 15 digits. The cents are padded to two digits: a draw of 12 and then 5 gives
      // "12.05", not "12.5".
      QJsonObject c{{QStringLiteral("carteira"), r.bounded(2) ? QStringLiteral("RG") : QStringLiteral("SR")},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(Q_INT64_C(999999999999999)))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}};
      if (r.bounded(2)) c[QStringLiteral("envio")] = QStringLiteral("banco");
      casos.append(c);
    }
    // The 12 fixed and 40 drawn cases go to the comparison in one array, so one call covers a
    // variant.
    ConfereBoletos(cobCaixaEconomica, QStringLiteral("caixa"), dc, casos);
    // The beneficiary's box: branch, the code as stored and the digit of the padded code.
    QJsonObject entrada{{QStringLiteral("cedente"), dc.value(u"cedente")},
                        {QStringLiteral("titulos"), QJsonArray{casos.at(0)}}};
    // The reference must compute the box under the same layout version as the C++ object. A key
    // that the variant lacks is left out of the request.
    for (const char* chave : {"versao", "versao_lote"})
      if (dc.contains(QLatin1String(chave))) entrada[QLatin1String(chave)] = dc.value(QLatin1String(chave));
    // The reference answers with an array holding one object per title, and a single title was
    // sent. If the answer can't be parsed, this chain ends in an empty object and the box below is
    // compared with an empty text.
    const QJsonObject e = QJsonDocument::fromJson(Referencia({QStringLiteral("caixa"), QStringLiteral("boletos")},
                                                             QJsonDocument(entrada).toJson()))
                              .array()
                              .at(0)
                              .toObject();
    // A new object for each variant keeps the layout version of one from reaching the next.
    TKvBoleto b;
    CarregaCompleto(b, cobCaixaEconomica, dc);
    // The title passed here is the first of the loaded data while the reference was given
    // casos.at(0). The two can still be compared because the box is made from the beneficiary's
    // data.
    EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), e.value(u"cedente").toString());
  }
  // The own number's field shows the modality: "RG" sent by the beneficiary is 14.
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaEconomica, d);
  // After the "14" come 15 digits, so number 7 is padded to 000000000000007. The check digit after
  // the hyphen is left out of this comparison.
  EXPECT_TRUE(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]).startsWith(u"14000000000000007-"));
  EXPECT_EQ(b.Banco().BancoClass().DefineLocalPagamento(),
            QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite"));
  // One entry: the three service lines, the bank's site after the ombudsman's.
  const QStringList orientacoes = b.Banco().BancoClass().OrientacoesBanco;
  // ASSERT ends the test here if the list is empty; first() just below needs an element.
  ASSERT_EQ(orientacoes.size(), 1);
  const QStringList linhas = orientacoes.first().split(QStringLiteral("\r\n"));
  // Also an ASSERT, because the lines are then read by index up to 2.
  ASSERT_EQ(linhas.size(), 3);
  // The phone numbers are checked by their prefix, so the digits after "0800" are not pinned.
  EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("SAC CAIXA: 0800"))) << linhas[0].toStdString();
  EXPECT_TRUE(linhas[1].contains(QStringLiteral("deficiência auditiva")));
  EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Ouvidoria: 0800")));
  EXPECT_TRUE(linhas[2].endsWith(QStringLiteral("caixa.gov.br")));
}

// The unmodified data is written in both layouts, while the 7-digit variant is checked in CNAB 400
// and version 107 in CNAB 240. The last argument names the golden file, so a further variant or
// layout needs a file of its own.
TEST(Caixa, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("caixa"));
  ConfereRemessa(cobCaixaEconomica, QStringLiteral("caixa"), d, c400, QStringLiteral("caixa.400.rem"));
  ConfereRemessa(cobCaixaEconomica, QStringLiteral("caixa"), d, c240, QStringLiteral("caixa.240.rem"));
  ConfereRemessa(cobCaixaEconomica, QStringLiteral("caixa"), Caso(d, QStringLiteral("sete")), c400,
                 QStringLiteral("caixa.400.v7.rem"));
  ConfereRemessa(cobCaixaEconomica, QStringLiteral("caixa"), Caso(d, QStringLiteral("v107")), c240,
                 QStringLiteral("caixa.240.v107.rem"));
}

TEST(Caixa, DuasRemessasSeguidasComecamNoSegmentoUm) {
  // Two remittances from one object, the first refused at its second title: each that is
  // written numbers its segments from 1 and its trailers count its own titles.
  const QJsonObject d = Dados(QStringLiteral("caixa"));
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaEconomica, d);
  b.LayoutRemessa = c240;
  // The remittance number is taken from the data and reused below. With another number the headers
  // would differ and the byte comparisons could not hold.
  const QByteArray certa = b.MontarRemessa(d.value(u"remessa").toInt());
  EXPECT_EQ(LinhasDe(certa).at(2).mid(8, 5), QStringLiteral("00001"));
  // A counter carried over from the first call would show up here as different segment numbers or
  // trailer totals.
  EXPECT_EQ(b.MontarRemessa(d.value(u"remessa").toInt()), certa);
  // The second title is the one spoiled, so that the first has already been processed when the
  // refusal comes and the counters have moved.
  b.ListadeBoletos[1]->SetCarteira(QStringLiteral("XX"));
  EXPECT_TRUE(MensagemDe([&] { b.MontarRemessa(1); }).startsWith(u"Carteira Inválida."));
  // The wallet must return to the value it had in the data, or the last remittance could not equal
  // the first one.
  b.ListadeBoletos[1]->SetCarteira(QStringLiteral("SR"));
  EXPECT_EQ(b.MontarRemessa(d.value(u"remessa").toInt()), certa);
}

TEST(Caixa, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("caixa"));
  // Shared by both layouts. Branch and code are stripped to digits and compared as integers, so
  // differences in padding or punctuation don't count: "04019" and "4019" both become 4019.
  auto cedente = [](const TKvCedente& c, const QJsonObject& e) {
    EXPECT_EQ(c.Nome, e.value(u"nome").toString());
    EXPECT_EQ(SoDigitos(c.Agencia()).toInt(), e.value(u"agencia").toString().toInt());
    EXPECT_EQ(SoDigitos(c.CodigoCedente).toInt(), e.value(u"codigo").toString().toInt());
  };
  ConfereRetornoComCedente(cobCaixaEconomica, QStringLiteral("caixa"), d, "400", cedente);
  ConfereRetornoComCedente(cobCaixaEconomica, QStringLiteral("caixa"), d, "240",
                           [&](const TKvCedente& c, const QJsonObject& e) {
                             // The common checks run first; the CNAB 240 test then adds the tax
                             // number, the account and the account digit, which the CNAB 400 call
                             // above does not check.
                             cedente(c, e);
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             // Compared as a number, so the padding is free here; the version 047
                             // check below pins it.
                             EXPECT_EQ(c.Conta().toInt(), 50811);
                             EXPECT_EQ(c.ContaDigito, QStringLiteral("2"));
                           });
  // File version 047 carries the account in six positions (59-64) and its digit at 65.
  ConfereRetornoComCedente(cobCaixaEconomica, QStringLiteral("caixa"), Caso(d, QStringLiteral("v047")), "240",
                           [](const TKvCedente& c, const QJsonObject&) {
                             // The file's field has six positions, but the stored account is
                             // expected with ten digits, so this pins the padding as well as the
                             // slice. A slice off by one position would move a digit between the
                             // account and ContaDigito.
                             EXPECT_EQ(c.Conta(), QStringLiteral("0000050811"));
                             EXPECT_EQ(c.ContaDigito, QStringLiteral("2"));
                           });
  // Taking the beneficiary from a file of bank 104 chooses the registered collection.
  TKvBoleto b;
  // Another bank is set on purpose: the type found after reading can then only come from the file.
  b.Banco().SetTipoCobranca(cobBancoob);
  b.LeCedenteRetorno = true;
  // An empty message means that the return was read without a refusal. It is checked first,
  // because the type below says little if the reading stopped halfway.
  EXPECT_EQ(MensagemDoRetorno(b, RetornoDaReferencia(QStringLiteral("caixa"), d, "400")), QString());
  EXPECT_EQ(b.Banco().TipoCobranca(), cobCaixaEconomica);
}

TEST(Caixa, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobCaixaEconomica);
  // The reference is taken once, yet its answers follow b.LayoutRemessa. Set the layout before
  // each group of lookups; the same call gives another result under the other layout.
  TKvBancoClass& s = b.Banco().BancoClass();
  // Inside this test the name Caso is this struct and hides the helper function that derives
  // variants of the data.
  struct Caso {
    TKvLayoutRemessa layout;
    int codigo;
    TKvTipoOcorrencia tipo;
  } tipos[] = {{c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
               {c400, 17, toTipoOcorrenciaNenhum},
               {c240, 46, toRetornoLiquidadoOnLine},
               {c400, 21, toRetornoLiquidado},
               {c400, 2, toRetornoBaixaManualConfirmada},
               {c400, 34, toRetornoDebitoTarifas},
               {c240, 1, toRetornoSolicitacaoImpressaoTituloConfirmada},
               {c240, 99, toTipoOcorrenciaNenhum}};
  // The layout changes from row to row, because one number can mean different things: 17 is a
  // payment after write-off in CNAB 240 and no known occurrence in CNAB 400.
  for (const Caso& c : tipos) {
    b.LayoutRemessa = c.layout;
    EXPECT_EQ(s.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
  }
  b.LayoutRemessa = c240;
  // The two directions are not inverses. Code 17 leads to this type in the table above, but the
  // type leads back to neither a code nor a description.
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), QString());
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro), QString());
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), QStringLiteral("03-Entrada Rejeitada"));
  // The meaning of a reason depends on the occurrence it comes with, so the type is part of the
  // lookup: 5 is a kind of settlement here, while 72 below is a cause of rejection.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 5), QStringLiteral("05-Compensação Convencional"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 72),
            QStringLiteral("72-Lote de serviço inválido"));
  // A tariff reason missing from the table gets a generic text built from the number, with blanks
  // around the hyphen. Entries of the table, such as 45 below, have none.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 27), QStringLiteral("27 - Outros Motivos"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 45),
            QStringLiteral("45-Emissão de 2ª via de Bloqueto Cobrança Registrada"));
  // Two line breaks mean that this description takes three lines, so code that displays it can't
  // count on a single line.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 60).count(u"\r\n"), 2);
  // An occurrence type without a table of reasons gives an empty text and not the generic one.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoProtestoSustado, 1), QString());
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("07"));
  // This type has no code of its own on the way out and falls back to "01", although code 48 below
  // is read as this very type.
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaAlterarValorMinimo), QStringLiteral("01"));
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(48), toRemessaAlterarValorMinimo);
  // An unknown movement code is taken as a registration instead of being reported.
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);
  // From here the same lookups run against the CNAB 400 tables. A rejected registration turns from
  // code "03" into "99".
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), QStringLiteral("99-Rejeição do Título"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada),
            QStringLiteral("11-Alteração da Opção de Protesto para Devolução Confirmada"));
  // Reason 5 has its own text in CNAB 240 but the generic one here, with the number padded to two
  // digits.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 5), QStringLiteral("05 - Outros Motivos"));
  // Unlike an unlisted settlement reason, an unlisted rejection reason gives an empty text in this
  // layout.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 72), QString());
  // This entry is stored without its number in front and with typographic quotes; both are part of
  // the expected text.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 53),
            QStringLiteral("“USO DA EMPRESA” obrigatório"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoTarifaDeManutencaoDeTitulosVencidos, 13), QString());
  // Called on the class without an object, so neither the bank nor the layout chosen above plays a
  // part. A code outside the table gives an empty text.
  EXPECT_EQ(TKvCaixaEconomica::CodigoLiquidacaoToDescricao(12), QStringLiteral("Decurso Prazo - Cliente"));
  EXPECT_EQ(TKvCaixaEconomica::CodigoLiquidacaoToDescricao(15), QString());
}

TEST(Caixa, CodigosDoRegistro) {
  // The movement codes of a title's occurrence in each layout, and the protest, discount
  // and write-off fields, read back from the records written.
  const QJsonObject d = Dados(QStringLiteral("caixa"));
  // One row gives the code expected in each layout for the same occurrence. A type without a code
  // in one layout goes out as "01" there: the discount is "07" in CNAB 240 and "01" in CNAB 400.
  struct Caso {
    TKvTipoOcorrencia tipo;
    const char *movimento400, *movimento240;
  } casos[] = {{toRemessaRegistrar, "01", "01"},          {toRemessaBaixar, "02", "02"},
               {toRemessaConcederAbatimento, "03", "04"}, {toRemessaAlterarValorTitulo, "13", "47"},
               {toRemessaAlterarUsoEmpresa, "06", "01"},  {toRemessaConcederDesconto, "01", "07"},
               {toRemessaAlterarValorMinimo, "01", "01"}};
  for (const Caso& c : casos) {
    // Each occurrence starts from freshly loaded titles, so the type set on one round is gone on
    // the next.
    TKvBoleto b;
    CarregaCompleto(b, cobCaixaEconomica, d);
    b.ListadeBoletos[0]->OcorrenciaOriginal.Tipo = c.tipo;
    b.LayoutRemessa = c400;
    // The same object is written twice, and LayoutRemessa must be set before each call because it
    // decides which file comes out.
    const QStringList r400 = LinhasDe(b.MontarRemessa(1));
    b.LayoutRemessa = c240;
    const QStringList r240 = LinhasDe(b.MontarRemessa(1));
    EXPECT_EQ(r400.at(1).mid(108, 2), QLatin1String(c.movimento400)) << NomeTipoOcorrencia(c.tipo);
    // In CNAB 400 the line after the detail is the message record of the same title, and it must
    // repeat the movement code at the same positions, 109 to 110.
    EXPECT_EQ(r400.at(2).mid(108, 2), QLatin1String(c.movimento400)) << "registro 2";
    for (int seg = 2; seg <= 5; ++seg) EXPECT_EQ(r240.at(seg).mid(15, 2), QLatin1String(c.movimento240));
  }
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaEconomica, d);
  // A reference into the list, so the changes made through t reach the remittances written
  // afterwards.
  TKvTitulo& t = *b.ListadeBoletos[0];
  // A protest of 99 days fits; without protest nor write-off the deadline is "99".
  t.SetDataProtesto(t.Vencimento() + 99);
  b.LayoutRemessa = c400;
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(1).mid(391, 2), QStringLiteral("99"));
  b.LayoutRemessa = c240;
  // The four characters start at position 221, with the days at 222 to 223: "1992" holds 99
  // between "1" and "2". Once the protest is removed, the text becomes "3001", so the characters
  // around the days change too.
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(2).mid(220, 4), QStringLiteral("1992"));
  // Both the date and the number of days are cleared, so that neither can leave a protest term
  // behind.
  t.SetDataProtesto(0);
  t.DiasDeProtesto = 0;
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(2).mid(220, 4), QStringLiteral("3001"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(1).mid(156, 4), QStringLiteral("0200"));
  // The digits equal those of the 99-day protest above but come from the default, so the field
  // alone does not tell the two cases apart.
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(1).mid(391, 2), QStringLiteral("99"));
  // The bank reissuing and not reissuing have CNAB 240 codes.
  b.LayoutRemessa = c240;
  // These two ways of issuing are accepted in CNAB 240 and refused in CNAB 400; the latter half is
  // covered in Recusas.
  b.Cedente.ResponEmissao = tbBancoReemite;
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(2).mid(60, 2), QStringLiteral("41"));
  b.Cedente.ResponEmissao = tbBancoNaoReemite;
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(2).mid(60, 2), QStringLiteral("50"));
}

TEST(Caixa, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("caixa"));
  // The expected texts are parts of messages. 120 days need three digits and the field has two,
  // which makes 99, accepted in CodigosDoRegistro, the largest term that fits. The code with a
  // letter, "50A112", keeps six characters so that the refusal is about its content and not its
  // width, while "1234567" is numeric and too wide.
  const std::vector<CasoRecusa> casos = {
      {"carteira CS no boleto", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("CS")); }, c400, true,
       "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"\r\nCaixa Economica Federal: o título 1"},
      {"carteira 1 no CNAB 400", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("1")); }, c400, false,
       "Carteira Inválida."},
      {"carteira vazia no CNAB 240", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QString()); }, c240, false,
       "Carteira Inválida."},
      {"reemitido pelo banco no CNAB 400", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoReemite; },
       c400, false, "a emissão do boleto \"reemitido pelo banco\""},
      {"não reemitido pelo banco no CNAB 400",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoNaoReemite; }, c400, false,
       "a emissão do boleto \"não reemitido pelo banco\""},
      {"pré-emitido pelo banco no CNAB 400",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; }, c400, false,
       "a emissão do boleto \"pré-emitido pelo banco\""},
      {"pré-emitido pelo banco no CNAB 240",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; }, c240, false,
       "a emissão do boleto \"pré-emitido pelo banco\""},
      {"protesto de 120 dias no CNAB 400", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       c400, false, "os dias de protesto ou devolução (posições 392 a 393)"},
      {"protesto de 120 dias no CNAB 240", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       c240, false, "os dias de protesto (posições 222 a 223)"},
      {"código do cedente de 7 dígitos no leiaute de 6",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("1234567"); }, c400, true,
       "o código do cedente (posições 1 a 6) do registro código do cedente não cabe em 6 posições"},
      {"código do cedente com letra",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("50A112"); }, c240, false,
       "o código do cedente (posições 1 a 6) do registro código do cedente não é um número"},
  };
  // One call runs the whole table, so a new refusal needs a new row and no further code.
  ConfereRecusas(cobCaixaEconomica, d, casos);
}

TEST(Caixa, RetornosRecusados) {
  const QJsonObject d = Dados(QStringLiteral("caixa"));
  // A mismatch is made from either side: some rows change the lines of the file, others the
  // beneficiary it is checked against. The code case, for example, sets 508113 against the 508112
  // of the file, a difference of one digit.
  const std::vector<CasoRetornoRecusado> casos = {
      {"outro banco no CNAB 400", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
       "banco diferente do Cedente"},
      {"outro banco no CNAB 240", "240",
       [](TKvBoleto&, QStringList& l) {
         // The bank code is changed on each line and not just in the header, so the file agrees
         // with itself and the refusal comes from the comparison with the beneficiary.
         for (QString& x : l) x.replace(0, 3, QStringLiteral("341"));
       },
       "banco diferente do Cedente"},
      {"outro código no CNAB 400", "400",
       [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("508113"); },
       "Conta: 508112 do arquivo não correspondem aos dados do Cedente"},
      {"outra agência no CNAB 240", "240",
       [](TKvBoleto& b, QStringList&) { b.Cedente.SetAgencia(QStringLiteral("4020")); }, "Agencia: 04019"},
      {"outro CNPJ no CNAB 240", "240",
       [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
       "CNPJ\\CPF: 11222333000181 do arquivo não corresponde"},
      {"motivo do segmento W que não é número", "240",
       [](TKvBoleto&, QStringList& l) {
         // The segment letter is at position 14. The other segments are left alone, and "3X" lands
         // on positions 29 to 30, the ones named in the expected message.
         for (QString& x : l)
           if (x.mid(13, 1) == u"W") x.replace(28, 2, QStringLiteral("3X"));
       },
       "posições 29 a 30"},
      {"linha curta", "240", [](TKvBoleto&, QStringList& l) { l[3].chop(1); }, "tem 239 posições"},
  };
  ConfereRetornosRecusados(cobCaixaEconomica, QStringLiteral("caixa"), d, casos);
  // Detail lines that begin with "9" or "0" are a trailer and a header inside the
  // file: a second return glued on, refused whole, its header named.
  QStringList l = RetornoDaReferencia(QStringLiteral("caixa"), d, "400");
  for (int i = 1; i < l.size() - 1; ++i) l[i].replace(0, 1, i % 2 ? QStringLiteral("9") : QStringLiteral("0"));
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaEconomica, d, false);
  // The text after << is evaluated on failure, where the return is read again to show the message
  // received.
  EXPECT_TRUE(MensagemDoRetorno(b, l).contains(u"linha 3, posição 1: um header de arquivo fora da primeira linha"))
      << qPrintable(MensagemDoRetorno(b, l));
  // The refusal must leave no title behind, not even from lines before the one that was refused.
  EXPECT_EQ(b.ListadeBoletos.Count(), 0);
}

// ---- Caixa, SICOB collection ----

TEST(CaixaSicob, BoletosComoAReferencia) {
  // The SICOB data has its own beneficiary and convênio; cases that name no convênio depend on it.
  const QJsonObject d = Dados(QStringLiteral("caixa_sicob"));
  QJsonArray casos;
  // "SR" under convênio 870 with the electronic wallet (15 digits, the free field with
  // "87") and under the data's convênio ("82" and 8 digits); "CS", "CR" and others.
  for (const char* nosso : {"7", "99999999999999", ""})
    casos.append(CasoDeBoleto("870001", "SR", nosso, "2025-03-10", "200.00"));
  // These 15 cases follow the three of convênio 870, so "SR" with number 7 under the data's
  // convênio sits at index 3. The beneficiary's box below uses that index, and inserting a case
  // before it would change what is sent.
  for (const char* carteira : {"SR", "CS", "CR", "DE", "XY"})
    for (const char* nosso : {"7", "99999999", ""})
      casos.append(CasoDeBoleto("", carteira, nosso, "2025-03-10", "200.00"));
  // Ten nines fill the width of "CS" and nine nines that of the other wallets; both are also tried
  // with the smallest amount, one cent.
  casos.append(CasoDeBoleto("", "CS", "9999999999", "2031-01-17", "0.01"));
  casos.append(CasoDeBoleto("", "XY", "999999999", "", "0.01"));
  // As in the registered collection, a fixed seed keeps the 40 drawn cases the same on each run.
  QRandomGenerator r(1104);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  const char* carteiras[] = {"SR", "CS", "CR", "DE"};
  for (int i = 0; i < 40; ++i) {
    // About one case in four uses the electronic wallet. The wallet draw is skipped for those, so
    // the number of draws differs between cases, but the seed still fixes the whole sequence.
    const bool eletronica = r.bounded(4) == 0;
    const QString carteira = eletronica ? QStringLiteral("SR") : QString::fromLatin1(carteiras[r.bounded(4)]);
    // The width of the drawn number follows the wallet: 14 digits for the electronic one, 8 for
    // "SR", 10 for "CS" and 9 for "CR" and "DE". A wider number would be refused instead of
    // compared.
    const int digitos = eletronica ? 14 : carteira == u"SR" ? 8 : carteira == u"CS" ? 10 : 9;
    // The limit becomes 10 to the power of digitos and is exclusive: 8 digits give 100000000, so
    // the largest number drawn is 99999999. It has to be 64 bits wide, as 10 and 14 digits
    // overflow an int.
    qint64 limite = 1;
    for (int k = 0; k < digitos; ++k) limite *= 10;
    QJsonObject c{{QStringLiteral("carteira"), carteira},
                  {QStringLiteral("nosso_numero"), QString::number(r.bounded(limite))},
                  {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
                  {QStringLiteral("valor"),
                   QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}};
    // A convênio beginning with 870 is what turns "SR" into the electronic wallet; the other cases
    // stay with the convênio of the data.
    if (eletronica) c[QStringLiteral("convenio")] = QStringLiteral("8701234");
    casos.append(c);
  }
  ConfereBoletos(cobCaixaSicob, QStringLiteral("caixa_sicob"), d, casos);
  // The beneficiary's box: branch, operation, account and the digit of branch and code.
  const QJsonObject e = QJsonDocument::fromJson(
                            Referencia({QStringLiteral("caixa_sicob"), QStringLiteral("boletos")},
                                       QJsonDocument(QJsonObject{{QStringLiteral("cedente"), d.value(u"cedente")},
                                                                 {QStringLiteral("titulos"), QJsonArray{casos.at(3)}}})
                                           .toJson()))
                            .array()
                            .at(0)
                            .toObject();
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaSicob, d);
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), e.value(u"cedente").toString());
  // This pins the reference's own text: four digits of branch, three of operation and eight of
  // account with the separators make 18 characters. The check digit that follows is covered by the
  // comparison above.
  EXPECT_EQ(e.value(u"cedente").toString().left(18), QStringLiteral("4019.870.00012345-"));
  // The own-number widths by wallet and convênio.
  TKvBancoClass& s = b.Banco().BancoClass();
  // The width depends on wallet and convênio together. "SR" has 15 digits under a convênio that
  // begins with 870 and 10 under another, which are "82" and 8 digits. "CS" keeps 10 even under
  // 870.
  EXPECT_EQ(s.CalcularTamMaximoNossoNumero(QStringLiteral("SR"), QString(), QStringLiteral("8701234")), 15);
  EXPECT_EQ(s.CalcularTamMaximoNossoNumero(QStringLiteral("CS"), QString(), QStringLiteral("8701234")), 10);
  EXPECT_EQ(s.CalcularTamMaximoNossoNumero(QStringLiteral("SR"), QString(), QStringLiteral("1234567")), 10);
  EXPECT_EQ(s.AceiteToCodigoSimNao(*b.ListadeBoletos[0]), QStringLiteral("N"));
  // One entry: the three service lines, then the web address between blanks.
  ASSERT_EQ(s.OrientacoesBanco.size(), 1);
  const QStringList linhas = s.OrientacoesBanco.first().split(QStringLiteral("\r\n"));
  // One line more than in the registered collection, where the address ends the ombudsman's line.
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("SAC CAIXA: 0800"))) << linhas[0].toStdString();
  EXPECT_TRUE(linhas[1].contains(QStringLiteral("deficiência auditiva")));
  EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Ouvidoria: 0800")));
  EXPECT_EQ(linhas[3], QStringLiteral(" caixa.gov.br "));
}

// Beyond the golden files, this test pins what depends on the beneficiary and on the number of
// titles: the record type, the segment numbering, the trailer totals and the placing of a CPF.
TEST(CaixaSicob, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("caixa_sicob"));
  ConfereRemessa(cobCaixaSicob, QStringLiteral("caixa_sicob"), d, c400, QStringLiteral("caixa_sicob.400.rem"));
  ConfereRemessa(cobCaixaSicob, QStringLiteral("caixa_sicob"), d, c240, QStringLiteral("caixa_sicob.240.rem"));
  // A convênio of seven digits makes the details records "7"; of six, records "1".
  for (const auto& [caso, registro] : {std::pair{"", "7"}, std::pair{"seis", "1"}}) {
    TKvBoleto b;
    CarregaCompleto(b, cobCaixaSicob, *caso ? Caso(d, QString::fromLatin1(caso)) : d);
    // No layout is chosen here, so the default one applies, CNAB 400, whose details start with the
    // record type.
    const QStringList l = LinhasDe(b.MontarRemessa(1));
    // The first and last lines are the file's header and trailer and carry other record types.
    for (int i = 1; i < l.size() - 1; ++i) EXPECT_EQ(l.at(i).left(1), QLatin1String(registro));
  }
  // The records of the third title are 7, 8 and 9; four titles count 3 x 5 - 1 records
  // in the batch and 3 x 5 + 1 in the file; a second remittance numbers them again.
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaSicob, d);
  b.LayoutRemessa = c240;
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  EXPECT_EQ(l.at(8).mid(8, 6), QStringLiteral("00007P"));
  EXPECT_EQ(l.at(10).mid(8, 6), QStringLiteral("00009R"));
  // Four titles of three segments are 12 lines; the batch header and trailer make 14, and those of
  // the file make 16.
  EXPECT_EQ(l.at(l.size() - 2).mid(17, 6), QStringLiteral("000014"));
  EXPECT_EQ(l.at(l.size() - 1).mid(23, 6), QStringLiteral("000016"));
  // Comparing the whole list shows that the numbering and the totals start afresh on the second
  // call.
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)), l);
  // A CPF beneficiary: the file header's digits then "000", the batch header's zeros first.
  b.Cedente.TipoInscricao = pFisica;
  b.Cedente.SetCNPJCPF(QStringLiteral("529.982.247-25"));
  const QStringList cpf = LinhasDe(b.MontarRemessa(1));
  // One digit of type and a tax number field of 14: the 11 digits of the CPF come first and three
  // zeros fill the rest.
  EXPECT_EQ(cpf.at(0).mid(17, 15), QStringLiteral("152998224725000"));
  // The batch header's field has 15 positions and is filled from the left, so four zeros come
  // before the 11 digits.
  EXPECT_EQ(cpf.at(1).mid(17, 16), QStringLiteral("1000052998224725"));
}

// The account fields are compared as exact texts, so the zero padding is part of what is expected:
// the account has 8 digits and the beneficiary code 7, from the same number 12345.
TEST(CaixaSicob, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("caixa_sicob"));
  ConfereRetornoComCedente(cobCaixaSicob, QStringLiteral("caixa_sicob"), d, "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.Agencia(), QStringLiteral("04019"));
                             EXPECT_EQ(c.AgenciaDigito, QStringLiteral("1"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("00012345"));
                             EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
                             EXPECT_EQ(c.CodigoCedente, QStringLiteral("0012345"));
                           });
  ConfereRetornoComCedente(cobCaixaSicob, QStringLiteral("caixa_sicob"), d, "240",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("00012345"));
                             EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
                           });
  // The reader's own-number width is put back.
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaSicob, d, false);
  EXPECT_EQ(MensagemDoRetorno(b, RetornoDaReferencia(QStringLiteral("caixa_sicob"), d, "400")), QString());
  // Reading a return changes this width for its own use. If 0 did not come back, the next
  // operation on the same object would work with the reader's width.
  EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 0);
  // A CNAB 240 file is told by its position 143 alone: "2" of another bank is read,
  // "1" refused.
  QStringList l = RetornoDaReferencia(QStringLiteral("caixa_sicob"), d, "240");
  // The bank code is changed on the whole file, leaving position 143 as it was.
  for (QString& x : l) x.replace(0, 3, QStringLiteral("341"));
  CarregaCompleto(b, cobCaixaSicob, d, false);
  b.LayoutRemessa = c240;
  // LerRetorno240 is called directly on the bank's class with the lines, so the layout has to be
  // set by hand just before.
  EXPECT_EQ(MensagemDe([&] { b.Banco().BancoClass().LerRetorno240(l); }), QString());
  // A title takes two lines and the headers and trailers four, so a file of 10 lines gives 10 / 2
  // - 2 = 3 titles.
  EXPECT_EQ(b.ListadeBoletos.Count(), l.size() / 2 - 2);
  l[0].replace(142, 1, QStringLiteral("1"));
  // The message begins with the file name, so a known name is set before the refused reading.
  b.NomeArqRetorno = QStringLiteral("r.ret");
  EXPECT_EQ(MensagemDe([&] { b.Banco().BancoClass().LerRetorno240(l); }),
            QStringLiteral("r.retnão é um arquivo de retorno do Caixa Economica Federal"));
}

TEST(CaixaSicob, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobCaixaSicob);
  // As in the registered collection, the answers of s follow the layout set on b.
  TKvBancoClass& s = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  // Code 2 confirms a registration in CNAB 240 and means a write-off in CNAB 400, as checked
  // further down. Reading a file under the wrong layout would therefore change the state of its
  // titles without an error.
  EXPECT_EQ(s.CodOcorrenciaToTipo(2), toRetornoRegistroConfirmado);
  EXPECT_EQ(s.CodOcorrenciaToTipo(1), toTipoOcorrenciaNenhum);
  EXPECT_EQ(s.CodOcorrenciaToTipo(44), toRetornoEstornoBaixaLiquidacao);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTransferenciaCarteiraEntrada),
            QStringLiteral("04-Transferência de Carteira/Entrada"));
  // Here the type does lead back to its code, unlike in the registered collection, where the same
  // lookup gives an empty text.
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), QStringLiteral("17"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QString());
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.CodOcorrenciaToTipo(2), toRetornoBaixado);
  // The same occurrence has code 34 in this layout and 04 in the other, and the description takes
  // its number from the layout in use.
  EXPECT_EQ(s.CodOcorrenciaToTipo(34), toRetornoTransferenciaCarteiraEntrada);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTransferenciaCarteiraEntrada),
            QStringLiteral("34-Transferência de Carteira/Entrada"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada),
            QStringLiteral("11-Alteração da Opção de Protesto para Devolução"));
  // The reasons are expected to be the same in both layouts, unlike the registered collection,
  // where they differ. Reasons outside a table give an empty text here, with no generic one:
  // tariff reason 11 is listed and 12 is not.
  for (const TKvLayoutRemessa layout : {c240, c400}) {
    b.LayoutRemessa = layout;
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 17), QString());
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 4),
              QStringLiteral("04-Transferência de Carteira/Entrada."));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), QStringLiteral("03-Liquidação no próprio Banco."));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 11), QStringLiteral("11-Custas de Edital"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 12), QString());
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoProtestoSustado, 1), QString());
  }
  // The loop above leaves CNAB 400 as the layout, and the lookups from here on run under it.
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(32), toRemessaCancelarDesconto);
  // A movement code outside the table is read as a registration.
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(40), toRemessaRegistrar);
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaBaixar), QStringLiteral("01"));
  EXPECT_EQ(TKvCaixaEconomicaSICOB::CarteiraToCodigo(QStringLiteral("DE")), 41);
  // An unknown wallet gets 11 instead of a refusal, so the number returned does not prove that the
  // wallet exists.
  EXPECT_EQ(TKvCaixaEconomicaSICOB::CarteiraToCodigo(QStringLiteral("ZZ")), 11);
}

TEST(CaixaSicob, CodigosDoRegistro) {
  const QJsonObject d = Dados(QStringLiteral("caixa_sicob"));
  // As in the registered collection, the struct hides the helper function of the same name, and a
  // movement without a code in one layout is expected as "01" there.
  struct Caso {
    TKvTipoOcorrencia tipo;
    const char *movimento400, *movimento240;
  } casos[] = {{toRemessaRegistrar, "01", "01"},        {toRemessaConcederDesconto, "01", "07"},
               {toRemessaCancelarDesconto, "32", "08"}, {toRemessaCancelarInstrucaoProtestoBaixa, "10", "01"},
               {toRemessaDispensarJuros, "11", "31"},   {toRemessaAlterarControleParticipante, "07", "01"}};
  for (const Caso& c : casos) {
    TKvBoleto b;
    CarregaCompleto(b, cobCaixaSicob, d);
    b.ListadeBoletos[0]->OcorrenciaOriginal.Tipo = c.tipo;
    b.LayoutRemessa = c400;
    EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(1).mid(108, 2), QLatin1String(c.movimento400))
        << NomeTipoOcorrencia(c.tipo);
    b.LayoutRemessa = c240;
    const QStringList r240 = LinhasDe(b.MontarRemessa(1));
    // Three segment lines for the first title, 2 to 4, against the four checked in the registered
    // collection.
    for (int seg = 2; seg <= 4; ++seg) EXPECT_EQ(r240.at(seg).mid(15, 2), QLatin1String(c.movimento240));
  }
  // "CR" with the bank issuing: no own number in the CNAB 400 detail.
  TKvBoleto b;
  CarregaCompleto(b, cobCaixaSicob, d);
  b.Cedente.ResponEmissao = tbBancoEmite;
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(3).mid(62, 11), QStringLiteral("0000000000 "));
}

TEST(CaixaSicob, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("caixa_sicob"));
  // Number 7 under convênio 8701234 is padded to 15 digits, so a short number is enough to exceed
  // the ten positions of CNAB 400 and the eleven of CNAB 240, digit included. The beneficiary code
  // may have 11 digits, three of operation and eight of account, and the case has 12.
  const std::vector<CasoRecusa> casos = {
      {"nosso número de 15 dígitos no CNAB 400",
       [](TKvBoleto& b, TKvTitulo& t) {
         b.Cedente.Convenio = QStringLiteral("8701234");
         t.SetNossoNumero(QStringLiteral("7"));
       },
       c400, false,
       "o nosso número (posições 63 a 72) do registro detalhe do título 1 (documento NF-0001) tem 15 dígitos"},
      {"nosso número de 15 dígitos no CNAB 240",
       [](TKvBoleto& b, TKvTitulo& t) {
         b.Cedente.Convenio = QStringLiteral("8701234");
         t.SetNossoNumero(QStringLiteral("7"));
       },
       c240, false, "o nosso número com o dígito (posições 47 a 57) do registro segmento P do título 1"},
      {"nosso número de 9 dígitos na carteira SR",
       [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QStringLiteral("123456789")); }, c400, true,
       "o nosso número (posições 1 a 8) do registro nosso número da carteira SR do título 1"},
      {"código do cedente de 12 dígitos",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("187000012345"); }, c400, true,
       "a operação e a conta do código do cedente (posições 1 a 11)"},
      {"pré-emitido pelo banco no CNAB 240",
       [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; }, c240, false,
       "a emissão do boleto \"pré-emitido pelo banco\""},
      {"protesto de 120 dias no CNAB 400", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       c400, false, "os dias de protesto (posições 392 a 393)"},
      {"protesto de 120 dias no CNAB 240", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
       c240, false, "os dias de protesto (posições 222 a 223)"},
  };
  // The loaded data is valid as it stands, so each row's change is what brings about its refusal.
  ConfereRecusas(cobCaixaSicob, d, casos);
}

TEST(CaixaSicob, RetornosRecusados) {
  const QJsonObject d = Dados(QStringLiteral("caixa_sicob"));
  // The account case differs in the last digit, 12346 against 00012345, and the message shows the
  // file's value with its zeros. The last two rows spoil a detail line instead of the header, so
  // they are refused after the beneficiary has been accepted.
  const std::vector<CasoRetornoRecusado> casos = {
      {"outro banco no CNAB 400", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
       "banco diferente do Cedente"},
      {"outra conta no CNAB 400", "400",
       [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("12346")); },
       "Conta: 00012345 do arquivo não correspondem"},
      {"outro CNPJ no CNAB 240", "240",
       [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
       "CNPJ\\CPF: 11222333000181 do arquivo não corresponde"},
      {"motivo que não é número no CNAB 400", "400",
       [](TKvBoleto&, QStringList& l) { l[2].replace(86, 2, QStringLiteral("X5")); }, "posições 87 a 88"},
      {"nosso número maior que a carteira", "400",
       [](TKvBoleto&, QStringList& l) { l[1].replace(62, 1, QStringLiteral("1")); },
       "Tamanho Máximo do Nosso Número é: 10"},
  };
  ConfereRetornosRecusados(cobCaixaSicob, QStringLiteral("caixa_sicob"), d, casos);
}

}  // namespace
