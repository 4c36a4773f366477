// C6 (bank 336): slips of carteiras 20 and 10 against the python3 reference (digits 3 and
// "P"), the CNAB 400 remittance (header, details, message record) against a golden file
// and re-read by the reference, the return of every occurrence code with its reasons
// in the bank's four digits, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoC6.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(C6, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("c6"));
  QJsonArray casos = d.value(u"boletos").toArray();
  // The fixed seed repeats the same 60 cases from run to run, so a slip that differs from the
  // reference can be reproduced.
  QRandomGenerator r(336);
  // Besides no due date, the list brackets 22 February 2025, when the four-digit due factor of the
  // barcode went from 9999 back to 1000; 3 July 2000 is the day it first reached 1000.
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2025-02-23", "2031-01-17"};
  // The limit of 10^10 keeps the own number within ten digits and needs the 64-bit constant, being
  // too large for a 32-bit int. Cents are zero-filled to two digits, so 5 gives ".05". The
  // constData() pointers refer to temporaries that live until this statement ends.
  for (int i = 0; i < 60; ++i)
    casos.append(CasoDeBoleto("", i % 2 ? "20" : "10", QByteArray::number(r.bounded(Q_INT64_C(10000000000))).constData(),
                              vencimentos[r.bounded(6)],
                              QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))
                                  .toLatin1()
                                  .constData()));
  ConfereBoletos(cobBancoC6, QStringLiteral("c6"), d, casos);
  // Own number 123: carteira 20 gives remainder 8 and digit 3, carteira 10 remainder 1, "P".
  TKvBoleto b;
  CarregaCompleto(b, cobBancoC6, d);
  // Three digits of carteira, ten of own number and the check digit: 020, 0000000123, 3. With
  // weights 2 to 7 from the right, 20 and the number add up to 30, remainder 8, and 11 - 8 = 3.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("02000000001233"));
  // Here the sum is 23, remainder 1; 11 - 1 = 10 does not fit one position, hence the letter.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[1]), QStringLiteral("0100000000123P"));
}

TEST(C6, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("c6"));
  ConfereRemessa(cobBancoC6, QStringLiteral("c6"), d, c400, QStringLiteral("c6.400.rem"));
  // The fine's percentage in whole numbers, half to even; a fine in reais as its share.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoC6, d);
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  // mid() counts from 0, so this is positions 382 to 384: a "2" and two digits of percentage. Half
  // up would give 03 here.
  EXPECT_EQ(l.at(1).mid(381, 3), QStringLiteral("202"));  // 2.5 %
  // This tie goes up to the even 4, so rounding halves down would fail here as the line above
  // fails half up.
  EXPECT_EQ(l.at(3).mid(381, 3), QStringLiteral("204"));  // 3.5 %
  EXPECT_EQ(l.at(4).mid(381, 3), QStringLiteral("205"));  // R$ 5,00 of R$ 100,00
  // With an amount of zero the fine has no share to compute; the field must still be written, as
  // 00, without a division by zero.
  b.ListadeBoletos[2]->SetValorDocumento(Currency());
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).at(4).mid(381, 3), QStringLiteral("200"));
}

TEST(C6, MultaEmValorComoPercentualExato) {
  // A fine in reais is its exact share of the amount, half to even: R$ 2,80 of R$ 80,00
  // is 3.5 % and writes 04 (a floating quotient of 3.4999... wrote 03).
  struct Caso {
    double multa;
    const char* valor;
    const char* esperado;
  } casos[] = {{2.80, "80.00", "204"}, {8.40, "80.00", "210"}, {2.00, "80.00", "202"},
               {1.05, "10.00", "210"}, {5.00, "100.00", "205"}, {2.79, "80.00", "203"}};
  // The position is counted from 1 here, so 382 is the field read with mid(381, 3) above. 8.40 of
  // 80.00 is 10.5 % and stays at the even 10; 2.79 of 80.00 is 3.4875 % and must not be taken for
  // a tie.
  for (const Caso& c : casos)
    EXPECT_EQ(CampoDaMulta400(cobBancoC6, "c6", true, c.multa, c.valor, 382, 3), QString::fromLatin1(c.esperado))
        << "multa de " << c.multa << " sobre " << c.valor;
}

TEST(C6, RetornoComoAReferencia) {
  // Returns are read in both layouts, although the remittance exists in CNAB 400 alone.
  for (const char* layout : {"400", "240"}) ConfereRetorno(cobBancoC6, QStringLiteral("c6"), Dados(QStringLiteral("c6")), layout);
}

TEST(C6, TabelasDeCodigos) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoC6);
  TKvBancoClass& c = b.Banco().BancoClass();
  EXPECT_EQ(c.CodOcorrenciaToTipo(71), toRetornoTipo169);
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoTipo169), QStringLiteral("71-Protesto cancelado pelo Cartório"));
  // Code 11 gives a kind whose text carries 02, so the code read cannot be recovered from the
  // kind.
  EXPECT_EQ(c.CodOcorrenciaToTipo(11), toRetornoTipo206);
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoTipo206), QStringLiteral("02-Entrada Confirmada"));
  const struct {
    TKvTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  } motivos[] = {
      {toRetornoLiquidacaoCartorio, 9201, "9201-Liquidação em cartório"},
      {toRetornoLiquidacaoNormal, 9201, "9201 - Outros Motivos"},
      {toRetornoEntradaConfirmada, 5, "0005 - Outros Motivos"},
      {toRetornoEntradaRejeitada, 9099, "9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por cedente"},
      {toRetornoLiquidacaoNormal, 9024, "9024-Identificação do título inválida"},
      {toRetornoTituloSustadoJudicialmente, 0, "0000-Título sustado judicialmente"},
  };
  // A reason's text depends on the occurrence: 9201 is known for a settlement at the registry
  // office but gets the generic text for a normal one. Numbers are zero-filled to four digits, so
  // 5 prints as 0005, and 0 is a reason with its own text.
  for (const auto& m : motivos)
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), QString::fromUtf8(m.texto)) << m.motivo;
  const struct {
    TKvTipoOcorrencia tipo;
    const char* codigo;
  } remessa[] = {{toRemessaTipo25, "07"}, {toRemessaTipo26, "10"}, {toRemessaTipo28, "34"},
                 {toRemessaTipo33, "90"}, {toRemessaSustarProtestoManterCarteira, "19"},
                 {toRemessaConcederDesconto, "01"}};
  for (const auto& r : remessa) {
    EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(r.tipo), QLatin1String(r.codigo));
    // The way back is not one to one: granting a discount writes "01", which reads back as
    // registration.
    EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(QString::fromLatin1(r.codigo).toInt()),
              r.tipo == toRemessaConcederDesconto ? toRemessaRegistrar : r.tipo);
  }
}

TEST(C6, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("c6"));
  // 100 is the first value too wide for the two digits of the protest days or of the fine's
  // percentage. The CNAB 240 case changes nothing, as the layout alone is refused.
  ConfereRecusas(cobBancoC6, d,
                 {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
                   "Layout CNAB 240 não disponível para o banco C6BANK"},
                  {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); },
                   c400, false, "o protesto de 100 dias"},
                  {"multa de 100%", [](TKvBoleto&, TKvTitulo& t) { t.PercentualMulta = 100; }, c400, false,
                   "o percentual da multa (posições 383 a 384)"}});
  // Each case alters one thing, in the file or in the beneficiary, so the message shows which
  // check refused it. Index 76 is position 77 of the header, where the bank's number stands.
  ConfereRetornosRecusados(
      cobBancoC6, QStringLiteral("c6"), d,
      {{"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "Arquivo de retorno de banco diferente do Cedente"},
       {"outro beneficiário", "400",
        [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("999"); },
        "Código da Empresa do arquivo inválido"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "do arquivo não correspondem aos dados do Cedente"}});
}

}  // namespace
