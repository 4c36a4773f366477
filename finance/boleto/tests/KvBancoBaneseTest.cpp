// Banese (047): slips against the python3 reference (a free field whose first pass
// leaves a remainder of 1, own numbers about the largest the printed field carries),
// the CNAB 400 remittance and the CNAB 240 one in test and production (each built
// twice by one object) against golden files and the reference, the returns of every
// occurrence code in both layouts (segment W included), the code tables and the
// refusals.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoBanese.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(Banese, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("banese"));
  // Own number 6: the second digit's first pass leaves 1 and the first digit is raised.
  // 21474836 and 99999999 with their digit fill the nine printed positions.
  QJsonArray casos;
  for (const char* nosso : {"6", "21474836", "99999999", "1"})
    casos.append(CasoDeBoleto("", "1", nosso, "2025-03-10", "10.50"));
  QRandomGenerator r(47);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 60; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QString::number(r.bounded(1, 9))},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 99999999))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBanese, QStringLiteral("banese"), d, casos);
  TKvBoleto b;
  CarregaCompleto(b, cobBanese, d);
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("12/012345673"));
  // The barcode keeps the free field it was built on.
  auto& banese = static_cast<TKvBancoBanese&>(b.Banco().BancoClass());
  const QString barras = banese.MontarCodigoBarras(*b.ListadeBoletos[0]);
  EXPECT_EQ(banese.CampoLivre, barras.mid(19));
}

TEST(Banese, SegundoDigitoDoCampoLivre) {
  // Agency 12, account 12345-7: own number 18 leaves a first remainder of 10, whose
  // second digit 1 stays; 6 leaves 1 and raises the first digit.
  QJsonObject d = Dados(QStringLiteral("banese"));
  QJsonObject ced = d[QStringLiteral("cedente")].toObject();
  ced[QStringLiteral("conta")] = QStringLiteral("12345");
  ced[QStringLiteral("conta_digito")] = QStringLiteral("7");
  d[QStringLiteral("cedente")] = ced;
  const struct {
    const char* nosso;
    const char* campo;
  } casos[] = {{"18", "1200012345700000018704761"}, {"30", "1200012345700000030604721"},
               {"34", "1200012345700000034904711"}, {"38", "1200012345700000038104701"},
               {"67", "1200012345700000067504751"}, {"6", "1200012345700000006304768"}};
  TKvBoleto b;
  CarregaCompleto(b, cobBanese, d);
  auto& banese = static_cast<TKvBancoBanese&>(b.Banco().BancoClass());
  for (const auto& c : casos) {
    b.ListadeBoletos[0]->SetNossoNumero(QString::fromLatin1(c.nosso));
    banese.MontarCodigoBarras(*b.ListadeBoletos[0]);
    EXPECT_EQ(banese.CampoLivre, QString::fromLatin1(c.campo)) << c.nosso;
  }
}

TEST(Banese, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  // CNAB 400: the own number's eight significant digits before its digit, "P6" and
  // the protest days, the instructions zero-filled, a discount date before 2000 as
  // zeros, the beneficiary's CNPJ filled with zeros on the right.
  QJsonObject d = Dados(QStringLiteral("banese"));
  ConfereRemessa(cobBanese, QStringLiteral("banese"), d, c400, QStringLiteral("banese.400.rem"));
  // CNAB 240, production and test: P, Q and R of a slip under one number, the
  // trailers counting 11 and 13.
  ConfereRemessa(cobBanese, QStringLiteral("banese"), d, c240, QStringLiteral("banese.240.rem"));
  d[QStringLiteral("homologacao")] = true;
  ConfereRemessa(cobBanese, QStringLiteral("banese"), d, c240, QStringLiteral("banese.240.teste.rem"));
}

// A return the reference writes, read with the beneficiary set and again trusting the
// file's (the beneficiary set to another one of a two-digit branch first); each title
// as the reference says. The CNAB 400 reader leaves the file's number alone.
void confereRetornoBanese(const QJsonObject& D, const char* Layout,
                          const std::function<void(const TKvCedente&, const QJsonObject&)>& Cedente) {
  const QStringList linhas = RetornoDaReferencia(QStringLiteral("banese"), D, Layout);
  for (const bool leCedente : {false, true}) {
    SCOPED_TRACE(std::string(Layout) + (leCedente ? " lendo o cedente" : ""));
    TKvBoleto b;
    CarregaCompleto(b, cobBanese, D, false);
    if (leCedente) {
      b.LeCedenteRetorno = true;
      b.Cedente.Nome = QStringLiteral("Outro");
      b.Cedente.CodigoCedente = QStringLiteral("99999999");
      b.Cedente.SetAgencia(QStringLiteral("99"));
      b.Cedente.SetConta(QStringLiteral("99"));
    }
    const QString erro = MensagemDoRetorno(b, linhas);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(b.NumeroArquivo, QLatin1String(Layout) == u"240" ? D.value(u"arquivo").toInt() : 0);
    if (leCedente) Cedente(b.Cedente, D.value(u"cedente").toObject());
    QTemporaryDir pasta;
    int codigo = 0;
    const QByteArray saida =
        Referencia({QStringLiteral("banese"), QStringLiteral("retorno"), QString::fromLatin1(Layout),
                    pasta.filePath(QStringLiteral("r.ret")), GravaJson(pasta, QStringLiteral("d.json"), D)},
                   {}, &codigo);
    ASSERT_EQ(codigo, 0);
    ConfereTitulosLidos(b, QJsonDocument::fromJson(saida).array());
  }
}

TEST(Banese, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("banese"));
  confereRetornoBanese(d, "400", [](const TKvCedente& c, const QJsonObject& e) {
    EXPECT_EQ(c.Nome, e.value(u"nome").toString());
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(c.Conta(), QStringLiteral("001234567"));
  });
  confereRetornoBanese(d, "240", [](const TKvCedente& c, const QJsonObject& e) {
    EXPECT_EQ(c.Nome, e.value(u"nome").toString());
    EXPECT_EQ(c.Agencia(), QStringLiteral("12"));
    EXPECT_EQ(c.Conta(), QStringLiteral("001234567"));
    EXPECT_EQ(c.ContaDigito, QStringLiteral("3"));
    EXPECT_EQ(c.CodigoCedente, QStringLiteral("0000012345673"));
  });
  // The settlement's channel, form and bank (000 read as 104) of a CNAB 240 payment.
  TKvBoleto b;
  CarregaCompleto(b, cobBanese, d, false);
  ASSERT_TRUE(MensagemDoRetorno(b, RetornoDaReferencia(QStringLiteral("banese"), d, "240")).isEmpty());
  const TKvTitulo& pago = *b.ListadeBoletos[4];
  EXPECT_EQ(pago.OcorrenciaOriginal.CodigoLido, QStringLiteral("06"));
  EXPECT_EQ(pago.CodigoLiquidacaoDescricao, QStringLiteral("Compensação Eletrônica"));
  EXPECT_EQ(pago.Liquidacao.FormaPagamento, QStringLiteral("Dinheiro"));
  EXPECT_EQ(pago.Liquidacao.Banco, 104);
  EXPECT_EQ(b.ListadeBoletos[5]->Liquidacao.Banco, 237);
  EXPECT_EQ(b.DataArquivo, Data(QStringLiteral("2025-03-01")));
}

TEST(Banese, Tabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBanese);
  TKvBancoClass& s = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  EXPECT_EQ(s.CodOcorrenciaToTipo(29), toRetornoOcorrenciasPagador);
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.CodOcorrenciaToTipo(29), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoOcorrenciasPagador), QStringLiteral("02-Entrada Confirmada"));
  // A reason outside a kind's list is the code zero-filled to two digits (120 keeps 12).
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixa, 120), QStringLiteral("12 - Outros Motivos"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoTarifaOcorrencias, 20),
            QStringLiteral("TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaConfirmada, 5), QString());
  EXPECT_EQ(TKvBancoBanese::DescricaoCanalLiquidacao(9), QString());
}

TEST(Banese, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("banese"));
  ConfereRecusas(
      cobBanese, d,
      {{"boleto pré-emitido pelo banco", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; },
        c400, false, "a emissão do boleto (posições 143 a 149) do registro detalhe do título 1"},
       {"protesto de 120 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c400, false,
        "os dias de protesto (posições 159 a 160)"},
       {"título de baixa", [](TKvBoleto&, TKvTitulo& t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; }, c240, false,
        "o banco não tem código para a instrução \"toRemessaBaixar\""},
       {"nosso número de oito dígitos no CNAB 240",
        [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QStringLiteral("98765432")); }, c240, false,
        "o nosso número (posições 38 a 57) do registro segmento P do título 1 (documento NF-0001) tem mais de sete"},
       {"nosso número de nove dígitos", [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QStringLiteral("214748364")); },
        c400, true, "o nosso número e o dígito (posições 1 a 9)"},
       {"agência de três dígitos", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.SetAgencia(QStringLiteral("1-23")); }, c400,
        true, "não formam 23 dígitos"},
       {"conta sem número", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ContaDigito = QStringLiteral("X"); }, c400, true,
        "não formam 23 dígitos"}});
  ConfereRetornosRecusados(
      cobBanese, QStringLiteral("banese"), d,
      {{"arquivo do 237", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "banco diferente do Cedente"},
       {"outro CNPJ", "400",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "CNPJ\\CPF do arquivo inválido"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "Agencia\\Conta do arquivo inválido"},
       {"outro beneficiário no CNAB 240", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("99"); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"motivo do segmento W que não é número", "240",
        [](TKvBoleto&, QStringList& l) {
          for (QString& x : l)
            if (x.mid(13, 1) == u"W") x.replace(28, 2, QStringLiteral("  "));
        },
        "posições 29 a 30"}});
}

}  // namespace
