// Banco do Brasil end to end: slips of every agreement size against the python3
// reference, the CNAB 400 (variants of 6 and 7 digits) and CNAB 240 (versions 030 and
// 087) remittances against golden files and re-read field by field by the reference,
// returns with every occurrence code of each layout, the code tables' edge cases and
// the refusals of the four banks of this group.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <cstring>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoBrasil.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(BancoDoBrasil, BoletosComoAReferencia) {
  // Agreements of 4, 5, 6 and 7 digits; wallets 16 and 18 with a 17-digit own number
  // (agreement of 6); own number 2 with agreement 1234 gives a remainder of 10 ("X").
  QJsonArray casos{
      CasoDeBoleto("1234", "18", "56", "2025-03-10", "150.00"),
      CasoDeBoleto("1234", "18", "2", "2025-03-10", "150.00"),
      CasoDeBoleto("12345", "18", "99999", "2025-02-21", "0.01"),
      CasoDeBoleto("123456", "17", "123", "2025-02-22", "1234.56"),
      CasoDeBoleto("123456", "11", "45678", "", "10.00"),
      CasoDeBoleto("123456", "16", "12345678901234567", "2031-01-17", "99.90"),
      CasoDeBoleto("123456", "18", "98765432109876543", "2000-07-03", "5000.00"),
      CasoDeBoleto("1234567", "17", "9876543210", "2025-04-30", "87654321.99"),
      CasoDeBoleto("1234567", "18", "12345670000000042", "2025-04-30", "1.00"),
  };
  QRandomGenerator r(1);
  const char* convenios[] = {"1", "123", "4321", "54321", "654321", "7654321"};
  const char* carteiras[] = {"11", "12", "15", "16", "17", "18", "31", "51"};
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17", "2013-06-30"};
  for (int i = 0; i < 120; ++i) {
    const char* convenio = convenios[r.bounded(6)];
    const int largura = strlen(convenio) <= 4 ? 7 : strlen(convenio) <= 6 ? 5 : 10;
    qint64 limite = 1;
    for (int k = 0; k < largura; ++k) limite *= 10;
    QJsonObject b = CasoDeBoleto(convenio, carteiras[r.bounded(8)], "", vencimentos[r.bounded(6)], "");
    b[QStringLiteral("nosso_numero")] = QString::number(r.bounded(limite));
    b[QStringLiteral("valor")] = QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'));
    casos.append(b);
  }
  ConfereBoletos(cobBancoDoBrasil, QStringLiteral("brasil"), Dados(QStringLiteral("brasil")), casos);
  // The API kind: "000" in front of the own number, the barcode without it.
  QJsonObject api = Dados(QStringLiteral("brasil"));
  api[QStringLiteral("api")] = true;
  ConfereBoletos(cobBancoDoBrasilAPI, QStringLiteral("brasil"), api,
                 QJsonArray{CasoDeBoleto("1234567", "17", "42", "2025-03-10", "10.00"),
                            CasoDeBoleto("123456", "18", "42", "2025-03-10", "10.00")});
}

TEST(BancoDoBrasil, CamposDoBoleto) {
  const QJsonObject d = Dados(QStringLiteral("brasil"));
  for (const bool api : {false, true}) {
    TKvBoleto b;
    CarregaCompleto(b, api ? cobBancoDoBrasilAPI : cobBancoDoBrasil, d);
    const TKvTitulo& t = *b.ListadeBoletos[0];
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), api ? QStringLiteral("1234/98765") : QStringLiteral("1234-5/98765-X"));
    EXPECT_EQ(b.Banco().MontarCampoCarteira(t), QStringLiteral("17/19"));
    b.Cedente.Modalidade.clear();
    EXPECT_EQ(b.Banco().MontarCampoCarteira(t), QStringLiteral("17"));
    // The API kind checks no digit of branch or account.
    b.Cedente.AgenciaDigito.clear();
    b.Cedente.ContaDigito.clear();
    EXPECT_EQ(MensagemDe([&] { b.ChecarDadosObrigatorios(); }).isEmpty(), api);
    // Without their digits the branch and account print without a dash left hanging.
    if (!api) EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234/98765"));
  }
}

TEST(BancoDoBrasil, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("brasil"));
  const QString brasil = QStringLiteral("brasil");
  ConfereRemessa(cobBancoDoBrasil, brasil, teste::Caso(d, QStringLiteral("400-c6")), c400, QStringLiteral("brasil.400.c6.rem"));
  ConfereRemessa(cobBancoDoBrasil, brasil, teste::Caso(d, QStringLiteral("400-c7")), c400, QStringLiteral("brasil.400.c7.rem"));
  ConfereRemessa(cobBancoDoBrasil, brasil, teste::Caso(d, QStringLiteral("240-v030")), c240,
                 QStringLiteral("brasil.240.v030.rem"));
  ConfereRemessa(cobBancoDoBrasil, brasil, teste::Caso(d, QStringLiteral("240-v087")), c240,
                 QStringLiteral("brasil.240.v087.rem"));
}

TEST(BancoDoBrasil, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("brasil"));
  ConfereRetorno(cobBancoDoBrasil, QStringLiteral("brasil"), d, "400");
  ConfereRetorno(cobBancoDoBrasil, QStringLiteral("brasil"), teste::Caso(d, QStringLiteral("400-c7")), "400");
  // An agreement of four digits: the own number is the agreement and seven digits of
  // sequence, read whole. The header's "001234" is that agreement when the account's
  // is 1234 (alone, the file cannot tell it from a six-digit one).
  ConfereRetornoComCedente(cobBancoDoBrasil, QStringLiteral("brasil"), teste::Caso(d, QStringLiteral("400-c4")), "400",
                           [](const TKvCedente& c, const QJsonObject&) { EXPECT_EQ(c.Convenio, QStringLiteral("1234")); });
  // A six-digit agreement with a zero in front stays six digits: its own numbers are
  // read where a six-digit agreement's are.
  ConfereRetorno(cobBancoDoBrasil, QStringLiteral("brasil"), teste::Caso(d, QStringLiteral("400-c6-zero")), "400");
  // The same agreement in a CNAB 240 file, where it is padded to nine digits.
  ConfereRetorno(cobBancoDoBrasil, QStringLiteral("brasil"), teste::Caso(d, QStringLiteral("400-c6-zero")), "240");
  ConfereRetorno(cobBancoDoBrasil, QStringLiteral("brasil"), d, "240");
  ConfereRetorno(cobBancoDoBrasil, QStringLiteral("brasil"), teste::Caso(d, QStringLiteral("240-v087")), "240");
  // A 17-digit own number of a 6-digit agreement in segment T: the reader takes it
  // whole whatever wallet code the segment has (the own numbers of a file are wider
  // while it is read), and the width is the wallet's again afterwards.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("r.ret"));
  Referencia({QStringLiteral("brasil"), QStringLiteral("retorno"), QStringLiteral("240"), arquivo,
              PastaTestes() + QStringLiteral("/dados/brasil.json")});
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  bytes.replace(3 * 242 + 37, 20, "12345678901234567   ");  // line 4, the first T, positions 38 to 57
  QBuffer buffer(&bytes);
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDoBrasil, d, false);
  b.NomeArqRetorno = QStringLiteral("r.ret");
  const QString erro = MensagemDe([&] { b.LerRetorno(&buffer); });
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_EQ(SemZerosEsquerda(b.ListadeBoletos[0]->NossoNumero()), QStringLiteral("12345678901234567"));
  EXPECT_EQ(b.Banco().CalcularTamMaximoNossoNumero(QStringLiteral("07"), QStringLiteral("12345678901234567"), QString()), 11);
}

// The number the program gave the title, from the own number a return reads: a CNAB
// 400 file of an agreement of up to six digits holds the agreement in front of the
// sequence in the eleven-position wallets; what does not start with the agreement,
// and the other layouts, keep their digits.
TEST(BancoDoBrasil, NossoNumeroEmitidoDoRetorno) {
  const struct {
    const char* convenio;
    TKvLayoutRemessa layout;
    const char* lido;
    const char* emitido;
  } casos[] = {{"123456", c400, "12345600105", "105"},   {"012345", c400, "01234500105", "105"},
               {"1234", c400, "12340123456", "123456"},  {"12345", c400, "01234500042", "42"},
               {"123456", c400, "00105", "105"},         {"123456", c400, "99999900105", "99999900105"},
               {"1234567", c400, "0000000105", "105"},   {"123456", c240, "12345600105", "12345600105"},
               {"123456", c400, "12345600000", "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.convenio) + " " + c.lido);
    TKvBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    b.Cedente.Convenio = QString::fromLatin1(c.convenio);
    b.LayoutRemessa = c.layout;
    EXPECT_EQ(b.Banco().BancoClass().NossoNumeroEmitido(QString::fromLatin1(c.lido)), QString::fromLatin1(c.emitido));
  }
}

TEST(BancoDoBrasil, CodigosETextosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoDoBrasil);
  TKvBancoClass& bb = b.Banco().BancoClass();
  const struct {
    TKvLayoutRemessa layout;
    int codigo;
    TKvTipoOcorrencia tipo;
    const char* volta;  // TipoOcorrenciaToCod of the kind
  } codigos[] = {
      {c240, 9, toRetornoBaixaAutomatica, "09"},   {c400, 9, toRetornoBaixaAutomatica, "09"},
      {c240, 3, toRetornoRegistroRecusado, "03"},  {c400, 3, toRetornoComandoRecusado, "03"},
      {c400, 99, toRetornoOutrasOcorrencias, "02"}, {c400, 7, toRetornoLiquidadoPorConta, "08"},
      {c240, 20, toRetornoRecebimentoInstrucaoSustarProtesto, "20"}, {c400, 97, toRetornoProtestoSustado, "24"},
  };
  for (const auto& c : codigos) {
    b.LayoutRemessa = c.layout;
    EXPECT_EQ(bb.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    EXPECT_EQ(bb.TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.volta)) << c.codigo;
  }
  // A code read keeps its own text, also where its kind writes back another code.
  b.LayoutRemessa = c400;
  EXPECT_EQ(bb.DescricaoCodigoLido(QStringLiteral("07")), QStringLiteral("07-Liquidação por Conta"));
  EXPECT_EQ(bb.DescricaoCodigoLido(QStringLiteral("97")), QStringLiteral("97-Despesas de Sustação de Protesto"));
  EXPECT_EQ(bb.DescricaoCodigoLido(QStringLiteral("99")), QStringLiteral("99 - Ocorrência sem descrição"));
  EXPECT_EQ(bb.TipoOcorrenciaToDescricao(toTipoOcorrenciaNenhum), QStringLiteral("02-Confirmação de Entrada de Título"));
  b.LayoutRemessa = c240;
  EXPECT_EQ(bb.TipoOcorrenciaToDescricao(toTipoOcorrenciaNenhum), QStringLiteral("02 – Entrada confirmada"));
  const struct {
    TKvLayoutRemessa layout;
    TKvTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  } motivos[] = {
      {c400, toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
      {c400, toRetornoExclusaoDeNegativacao, 15, "09-Exclusão negativação recusada - motivos diversos"},
      {c240, toRetornoDebitoTarifas, 100, ""},
      {c400, toRetornoBaixaSolicitada, 100, "10 - Outros Motivos"},
      {c400, toRetornoBaixaSolicitada, 7, "07 - Outros Motivos"},
      {c240, toRetornoBaixaAutomatica, 1, "01-Por saldo"},
      {c240, toRetornoBaixaAutomatica, 14, "14-Protestado"},
      {c240, toRetornoBaixaAutomatica, 15, "15-Título Excluído"},
      {c240, toRetornoRegistroConfirmado, 16, "16-Por alteração do código do cedente"},
      {c240, toRetornoRegistroConfirmado, 5, "05 - Outros Motivos"},
      {c240, toRetornoRegistroRecusado, 104, "Pagador DDA"},
      {c400, toRetornoLiquidadoPorConta, 9, "09-Liquidação em cartório"},
  };
  for (const auto& m : motivos) {
    b.LayoutRemessa = m.layout;
    EXPECT_EQ(bb.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), QString::fromUtf8(m.texto)) << m.motivo;
  }
  EXPECT_EQ(bb.CodOcorrenciaToTipoRemessa(40), toRemessaAlterarModalidade);
  EXPECT_EQ(bb.CodOcorrenciaToTipoRemessa(41), toRemessaRegistrar);
}

// A remittance of the data's titles, changed by `Muda`, refused with `Mensagem`.
struct RecusaRemessa {
  const char* caso;
  TKvTipoCobranca banco;
  const char* dados;
  TKvLayoutRemessa layout;
  std::function<void(TKvBoleto&)> muda;
  const char* mensagem;
};

TEST(BancosDoGrupo, RemessasRecusadas) {
  const RecusaRemessa casos[] = {
      {"BB sem convênio", cobBancoDoBrasil, "brasil", c400, [](TKvBoleto& b) { b.Cedente.Convenio.clear(); },
       "Banco do Brasil requer que o Convênio do Cedente seja informado."},
      {"BB sem carteira", cobBancoDoBrasil, "brasil", c240, [](TKvBoleto& b) { b.ListadeBoletos[1]->SetCarteira(QString()); },
       "Banco do Brasil requer que a carteira seja informada antes do Nosso Número."},
      {"BB convênio de 8 dígitos", cobBancoDoBrasil, "brasil", c400,
       [](TKvBoleto& b) { b.Cedente.Convenio = QStringLiteral("12345678"); }, "tem mais de 7 dígitos"},
      {"BB convênio de 8 dígitos no 240", cobBancoDoBrasil, "brasil", c240,
       [](TKvBoleto& b) { b.Cedente.Convenio = QStringLiteral("12345678"); }, "tem mais de 7 dígitos"},
      {"BB protesto de 120 dias", cobBancoDoBrasil, "brasil", c400,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->SetDataProtesto(b.ListadeBoletos[0]->Vencimento() + 120); },
       "o protesto de 120 dias do título 1 (documento NF-0001) não cabem em 2 posições"},
      {"BB protesto de 100 dias no 240", cobBancoDoBrasil, "brasil", c240,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->SetDataProtesto(b.ListadeBoletos[0]->Vencimento() + 100); },
       "os dias de protesto (posições 222 a 223) do registro segmento P do título 1"},
      {"BB espécie de três letras no 240", cobBancoDoBrasil, "brasil", c240,
       [](TKvBoleto& b) { b.ListadeBoletos[2]->EspecieDoc = QStringLiteral("XYZ"); },
       "o banco não tem código para a espécie do documento \"XYZ\" do título 3"},
      {"BB nosso número de 17 dígitos no 400 de convênio 6", cobBancoDoBrasil, "brasil", c400,
       [](TKvBoleto& b) {
         b.ListadeBoletos[0]->SetCarteira(QStringLiteral("16"));
         b.ListadeBoletos[0]->SetNossoNumero(QStringLiteral("12345678901234567"));
       },
       "o nosso número (posições 63 a 73) do registro detalhe do título 1"},
      {"BB sequência maior que o convênio de 6 deixa", cobBancoDoBrasil, "brasil", c400,
       [](TKvBoleto& b) {
         b.ListadeBoletos[0]->SetCarteira(QStringLiteral("16"));
         b.ListadeBoletos[0]->SetNossoNumero(QStringLiteral("123456"));
       },
       "não cabe nos 5 dígitos do convênio de 6 dígitos"},
      {"Amazônia CNAB 400", cobBancoDaAmazonia, "amazonia", c400, nullptr,
       "Remessa Banco da Amazônia: CNAB 400 não implementado."},
      {"Amazônia protesto de 120 dias", cobBancoDaAmazonia, "amazonia", c240,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->SetDataProtesto(b.ListadeBoletos[0]->Vencimento() + 120); },
       "os dias de protesto (posições 222 a 223)"},
      {"Amazônia sem convênio", cobBancoDaAmazonia, "amazonia", c240, [](TKvBoleto& b) { b.Cedente.Convenio.clear(); },
       "Banco da Amazonia requer que o número do convênio seja informado."},
      {"Mercantil CNAB 240", cobBancoMercantil, "mercantil", c240, nullptr,
       "Layout CNAB 240 não disponível para o banco Banco Mercantil"},
      {"Mercantil agência que não é número", cobBancoMercantil, "mercantil", c400,
       [](TKvBoleto& b) { b.Cedente.SetAgencia(QStringLiteral("12-3")); }, "a agência do cedente \"12-3\" não é um número"},
      {"Mercantil código do cedente de 5 dígitos", cobBancoMercantil, "mercantil", c400,
       [](TKvBoleto& b) { b.Cedente.CodigoCedente = QStringLiteral("12345"); }, "o código do cedente \"12345\""},
      {"Mercantil multa em reais", cobBancoMercantil, "mercantil", c400,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->MultaValorFixo = true; }, "o banco não tem código para a multa em valor fixo"},
      {"Bradesco protesto de 120 dias", cobBradesco, "bradesco", c400,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->SetDataProtesto(b.ListadeBoletos[0]->Vencimento() + 120); },
       "o protesto de 120 dias do título 1 (documento NF-0001) não cabem em 2 posições"},
      {"Bradesco protesto de 100 dias no 240", cobBradesco, "bradesco", c240,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->SetDataProtesto(b.ListadeBoletos[0]->Vencimento() + 100); },
       "os dias de protesto (posições 222 a 223) do registro segmento P do título 1"},
      {"Bradesco espécie de três letras", cobBradesco, "bradesco", c400,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->EspecieDoc = QStringLiteral("XYZ"); },
       "o banco não tem código para a espécie do documento \"XYZ\""},
      {"Bradesco CEP de 9 dígitos no 240", cobBradesco, "bradesco", c240,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->Sacado.CEP = QStringLiteral("123456789"); }, "o CEP do pagador"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TKvBoleto boleto;
    CarregaCompleto(boleto, c.banco, Dados(QString::fromLatin1(c.dados)));
    boleto.LayoutRemessa = c.layout;
    const QString m = MensagemDe([&] {
      if (c.muda) c.muda(boleto);
      boleto.MontarRemessa(1);
    });
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.toStdString();
  }
}

TEST(BancosDoGrupo, RetornosRecusados) {
  // A file of another bank, the beneficiary checked: refused before any title.
  const QJsonObject d = Dados(QStringLiteral("brasil"));
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("r.ret"));
  Referencia({QStringLiteral("bradesco"), QStringLiteral("retorno"), QStringLiteral("400"), arquivo,
              PastaTestes() + QStringLiteral("/dados/bradesco.json")});
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDoBrasil, d, false);
  b.NomeArqRetorno = arquivo;
  EXPECT_EQ(MensagemDe([&] { b.LerRetorno(); }), QStringLiteral("Arquivo de retorno de banco diferente do Cedente"));
  EXPECT_EQ(b.ListadeBoletos.Count(), 0);
  // A line of the 6-digit reader whose reason is not a number refuses the whole file.
  Referencia({QStringLiteral("brasil"), QStringLiteral("retorno"), QStringLiteral("400"), arquivo,
              PastaTestes() + QStringLiteral("/dados/brasil.json")});
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  bytes.replace(2 * 402 + 80, 2, "AB");  // line 3, positions 81 and 82
  QBuffer buffer(&bytes);
  b.NomeArqRetorno = QStringLiteral("retorno.ret");
  EXPECT_TRUE(MensagemDe([&] { b.LerRetorno(&buffer); }).contains(u"linha 3, posições 81 a 82: o motivo não é um número"));
  EXPECT_EQ(b.ListadeBoletos.Count(), 0);
  // Another beneficiary's account.
  b.Cedente.SetConta(QStringLiteral("11111"));
  QBuffer outro(&bytes);
  EXPECT_TRUE(MensagemDe([&] { b.LerRetorno(&outro); }).contains(u"do arquivo não correspondem aos dados do Cedente"));
}

}  // namespace
