// Unicred do Brasil (bank 136): slips of carteira 9 against the python3 reference,
// remittances in CNAB 400 and 240 (with and without fine in one file, and under the
// 944 switch) against golden files and re-read by the reference, returns of every
// occurrence code in both layouts, the width the reader widens put back, the code
// tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoUnicredES.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(UnicredES, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred_es"));
  QJsonArray casos = d.value(u"boletos").toArray();
  QRandomGenerator r(136);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2025-02-23", "2031-01-17"};
  // One case in four takes carteira 21, so 20 of the 80, and the others carteira 9. Own numbers
  // stay below 10000000000, within the ten digits a title of this bank accepts.
  for (int i = 0; i < 80; ++i)
    casos.append(CasoDeBoleto("", i % 4 ? "9" : "21", QByteArray::number(r.bounded(Q_INT64_C(10000000000))).constData(),
                              vencimentos[r.bounded(6)],
                              QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))
                                  .toLatin1()
                                  .constData()));
  ConfereBoletos(cobUnicredES, QStringLiteral("unicred_es"), d, casos);
  // The own number alone makes the digit: 123 gives 16, remainder 5, digit 6.
  TKvBoleto b;
  CarregaCompleto(b, cobUnicredES, d);
  // The digit comes from weights 2, 3 and 4 counted from the right: 3*2 + 2*3 + 1*4 = 16, 16 mod
  // 11 = 5 and 11 - 5 = 6. The zeros that fill the number to ten digits add nothing.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("0000000123-6"));
}

TEST(UnicredES, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred_es"));
  ConfereRemessa(cobUnicredES, QStringLiteral("unicred_es"), d, c400, QStringLiteral("unicred_es.400.rem"));
  // The CNAB 240 segment Q takes only payers with a CPF or a CNPJ.
  ConfereRemessa(cobUnicredES, QStringLiteral("unicred_es"), PagadoresComDocumento(d), c240, QStringLiteral("unicred_es.240.rem"));
  // The 944 switch: "UNICRED" in the headers and lot version 044; the bank keeps its
  // name and the component its version.
  QJsonObject v944 = d;
  v944[QStringLiteral("versao_lote")] = 944;
  ConfereRemessa(cobUnicredES, QStringLiteral("unicred_es"), v944, c400, QStringLiteral("unicred_es.400.v944.rem"));
  ConfereRemessa(cobUnicredES, QStringLiteral("unicred_es"), PagadoresComDocumento(v944), c240,
                 QStringLiteral("unicred_es.240.v944.rem"));
  TKvBoleto b;
  CarregaCompleto(b, cobUnicredES, PagadoresComDocumento(v944));
  // One component writes both layouts in turn, and the checks after each show that what went into
  // the headers did not stay in the bank: LayoutVersaoLote is still 944 though the lot says 044.
  for (TKvLayoutRemessa layout : {c400, c240}) {
    b.LayoutRemessa = layout;
    b.MontarRemessa(1);
    EXPECT_EQ(b.Banco().Nome(), QStringLiteral("UNICRED DO BRASIL"));
    EXPECT_EQ(b.Banco().LayoutVersaoLote(), 944);
  }
  // The writer's fine kind is the record's: a fine in reais leaves the title's kind.
  EXPECT_EQ(b.ListadeBoletos[3]->CodigoMulta, cmValorFixo);
  b.ListadeBoletos[3]->CodigoMulta = cmPercentual;
  b.LayoutRemessa = c400;
  const QStringList linhas = LinhasDe(b.MontarRemessa(1));
  EXPECT_EQ(linhas.at(4).mid(93, 11), QStringLiteral("10000000350"));
  EXPECT_EQ(b.ListadeBoletos[3]->CodigoMulta, cmPercentual);
}

TEST(UnicredES, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred_es"));
  ConfereRetorno(cobUnicredES, QStringLiteral("unicred_es"), d, "400");
  ConfereRetorno(cobUnicredES, QStringLiteral("unicred_es"), d, "240");
}

// The reader raises the bank's limit for the own number while it reads, so that 17 digits fit, and
// has to bring it back to 10 both when it ends well and when an exception leaves it halfway.
TEST(UnicredES, LeituraDevolveOTamanhoDoNossoNumero) {
  const QJsonObject d = Dados(QStringLiteral("unicred_es"));
  QStringList linhas = RetornoDaReferencia(QStringLiteral("unicred_es"), d, "400");
  // An own number of 17 digits is read whole.
  linhas[1].replace(45, 17, QStringLiteral("12345678901234567"));
  for (const bool falha : {false, true}) {
    SCOPED_TRACE(falha ? "leitura recusada" : "leitura completa");
    TKvBoleto b;
    CarregaCompleto(b, cobUnicredES, d, false);
    QStringList l = linhas;
    // A reason that is not a number in the last detail refuses the whole file.
    if (falha) l[l.size() - 2].replace(326, 2, QStringLiteral("AB"));
    // The bad reason stands in the line before the trailer, so the earlier titles have already
    // been read with the wide limit when the refusal comes.
    const QString m = MensagemDoRetorno(b, l);
    EXPECT_EQ(m.isEmpty(), !falha) << m.toStdString();
    if (!falha) {
      EXPECT_EQ(b.ListadeBoletos[0]->NossoNumero(), QStringLiteral("12345678901234567"));
    }
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10);
    // The title already in the list may keep its 17 digits, but a new one must obey the limit
    // again: 11 digits are refused.
    TKvTitulo& t = *b.CriarTituloNaLista();
    EXPECT_EQ(MensagemDe([&] { t.SetNossoNumero(QStringLiteral("12345678901")); }),
              QStringLiteral("Tamanho Máximo do Nosso Número é: 10"));
  }
}

TEST(UnicredES, TabelasDeCodigos) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobUnicredES);
  TKvBancoClass& u = b.Banco().BancoClass();
  // The fields c240 and c400 hold the code expected in each layout and share their names with the
  // enumerators; without "r." the plain names are the layouts. Types with no code of their own in
  // a layout expect "01", such as toRemessaTipo17 in CNAB 400.
  const struct {
    TKvTipoOcorrencia tipo;
    const char* c240;
    const char* c400;
  } remessa[] = {
      {toRemessaSustarProtestoBaixarTitulo, "25", "01"}, {toRemessaSustarProtestoManterCarteira, "11", "01"},
      {toRemessaTipo17, "22", "01"}, {toRemessaTipo18, "01", "22"}, {toRemessaTipo58, "23", "23"},
      {toRemessaTipo74, "01", "25"}, {toRemessaTipo75, "01", "11"}, {toRemessaTipo77, "01", "26"},
      {toRemessaTipo78, "01", "40"}, {toRemessaBaixar, "02", "02"}, {toRemessaConcederDesconto, "01", "01"},
  };
  for (const auto& r : remessa) {
    SCOPED_TRACE(int(r.tipo));
    b.LayoutRemessa = c240;
    EXPECT_EQ(u.TipoOcorrenciaToCodRemessa(r.tipo), QLatin1String(r.c240));
    b.LayoutRemessa = c400;
    EXPECT_EQ(u.TipoOcorrenciaToCodRemessa(r.tipo), QLatin1String(r.c400));
  }
  // The last pass of the loop left the layout at c400, and these lines depend on it: 11 is
  // toRemessaTipo75 there, while in CNAB 240 the same 11 is the code of
  // toRemessaSustarProtestoManterCarteira. A code with no type of its own, such as 18, falls to
  // toRemessaRegistrar.
  EXPECT_EQ(u.CodOcorrenciaToTipoRemessa(11), toRemessaTipo75);
  EXPECT_EQ(u.CodOcorrenciaToTipoRemessa(40), toRemessaTipo78);
  EXPECT_EQ(u.CodOcorrenciaToTipoRemessa(18), toRemessaRegistrar);
  EXPECT_EQ(u.TipoOcorrenciaToDescricao(toRetornoBaixaSimples), QStringLiteral("02-Instrução Confirmada"));
  EXPECT_EQ(u.CodMotivoRejeicaoToDescricao(toRetornoLiquidacaoNormal, 3), QStringLiteral("XX \u2013 Evento Não Mapeado"));
}

TEST(UnicredES, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("unicred_es"));
  // Two positions hold at most 99 days, so 100 is refused in both layouts, at positions 159 to 160
  // in CNAB 400 and 222 to 223 in CNAB 240.
  ConfereRecusas(
      cobUnicredES, d,
      {{"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400, false,
        "os dias de protesto (posições 159 a 160)"},
       {"protesto de 100 dias no 240", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c240,
        false, "os dias de protesto (posições 222 a 223)"},
       {"conta de 8 dígitos", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.SetConta(QStringLiteral("12345678")); }, c400,
        false, "não cabe em 7 dígitos"},
       {"carteira sem número", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("CR")); }, c400, false,
        "não tem código para a carteira \"CR\""}});
  // Some cases change the file's lines and others the beneficiary in the component, since a
  // mismatch must be caught from either side. Line index 2 is the second detail, and offset 326 is
  // position 327.
  ConfereRetornosRecusados(
      cobUnicredES, QStringLiteral("unicred_es"), d,
      {{"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("091")); },
        "Arquivo de retorno de banco diferente do Cedente"},
       {"outro código de empresa", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("99"); },
        "Código da Empresa do arquivo inválido"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"outro CNPJ no 240", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "do arquivo não corresponde aos dados do Cedente"},
       {"motivo que não é número", "400", [](TKvBoleto&, QStringList& l) { l[2].replace(326, 2, QStringLiteral("X1")); },
        "posições 327 a 328"}});
}

}  // namespace
