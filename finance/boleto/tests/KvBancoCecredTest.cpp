// Cecred (085): slips against the python3 reference (remainders 10 and 0, no agreement),
// the CNAB 400 remittance with and without the fine record and the CNAB 240 one with
// a fine on the second slip only against golden files and the reference (each built
// twice by one object), the returns of every occurrence code in both layouts, the
// code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(Cecred, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("cecred"));
  // Own numbers 2 and 7 leave remainders 10 (digit "1") and 0 on the data's account;
  // an empty agreement writes zeros; a one-digit wallet is the component's "01".
  QJsonArray casos;
  casos.append(CasoDeBoleto("", "1", "2", "2025-03-10", "10.50"));
  casos.append(CasoDeBoleto("", "17", "7", "2025-02-22", "0.01"));
  QJsonObject semConvenio = CasoDeBoleto("", "09", "999999999", "2031-01-17", "99999999.99");
  semConvenio[QStringLiteral("convenio")] = QString();
  casos.append(semConvenio);
  QRandomGenerator r(85);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 40; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QString::number(r.bounded(1, 99))},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 999999999))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBancoCECRED, QStringLiteral("cecred"), d, casos);

  TKvBoleto b;
  CarregaCompleto(b, cobBancoCECRED, d);
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("0101-5/01234567-8"));
  // The own number is held in 17 digits.
  EXPECT_EQ(b.ListadeBoletos[0]->NossoNumero(), QStringLiteral("00000000000000002"));
}

TEST(Cecred, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  // CNAB 400: the second slip's fine record (its date the day after the due date),
  // numbered after its detail; the write-off slip with instruction 44; a protest 5
  // days after the due date as "06" and "05".
  const QJsonObject d = Dados(QStringLiteral("cecred"));
  ConfereRemessa(cobBancoCECRED, QStringLiteral("cecred"), d, c400, QStringLiteral("cecred.400.rem"));
  // CNAB 240: segment R of the second slip only, the records numbered 1 to 7 and the
  // trailers counting 9 and 11.
  ConfereRemessa(cobBancoCECRED, QStringLiteral("cecred"), d, c240, QStringLiteral("cecred.240.rem"));
}

TEST(Cecred, TipoDaCarteiraDoTitulo) {
  // The beneficiary's slips are "vinculada"; one slip of wallet 17 taken as discounted
  // carries its own kind in the CNAB 400 detail and in segment P.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoCECRED, Dados(QStringLiteral("cecred")));
  ASSERT_EQ(b.Cedente.CaracTitulo, tcVinculada);
  TKvTitulo& t = *b.ListadeBoletos[1];
  ASSERT_EQ(t.Carteira().toInt(), 17);
  t.CaracTitulo = tcDescontada;
  b.LayoutRemessa = c400;
  const QStringList l400 = LinhasDe(b.MontarRemessa(1));
  const auto detalhe = std::find_if(l400.begin(), l400.end(), [&](const QString& l) {
    return l.startsWith(u'7') && l.mid(106, 2) == u"17";
  });
  ASSERT_NE(detalhe, l400.end());
  EXPECT_EQ(detalhe->mid(101, 5), QStringLiteral("04DSC"));
  b.LayoutRemessa = c240;
  const QStringList l240 = LinhasDe(b.MontarRemessa(2));
  QStringList carteiras;
  for (const QString& l : l240)
    if (l.mid(13, 1) == u"P") carteiras << l.mid(57, 1);
  EXPECT_EQ(carteiras.join(u','), QStringLiteral("2,4,2"));
}

TEST(Cecred, MultaPercentualComDataNoSegmentoR) {
  TKvBoleto b;
  CarregaCompleto(b, cobBancoCECRED, Dados(QStringLiteral("cecred")));
  b.LayoutRemessa = c240;
  TKvTitulo& t = *b.ListadeBoletos[2];
  t.PercentualMulta = 2;
  t.CodigoMulta = cmPercentual;
  t.DataMulta = Data(QStringLiteral("2025-05-07"));
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  ASSERT_EQ(l.size(), 12);
  const QString r = l.at(9);
  EXPECT_EQ(r.mid(8, 6), QStringLiteral("00008R"));
  EXPECT_EQ(r.mid(65, 24), QStringLiteral("207052025000000000000200"));
  EXPECT_EQ(l.at(10).mid(17, 6), QStringLiteral("000010"));
  EXPECT_EQ(l.at(11).mid(23, 6), QStringLiteral("000012"));
}

TEST(Cecred, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("cecred"));
  ConfereRetornoComCedente(cobBancoCECRED, QStringLiteral("cecred"), d, "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.Agencia(), QStringLiteral("0101"));
                             EXPECT_EQ(c.AgenciaDigito, QStringLiteral("5"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("01234567"));
                             EXPECT_EQ(c.CodigoCedente, QStringLiteral("004567"));
                           });
  // The number the program gave: the account in front left out.
  TKvBoleto lido;
  CarregaCompleto(lido, cobBancoCECRED, d, false);
  ASSERT_TRUE(MensagemDoRetorno(lido, RetornoDaReferencia(QStringLiteral("cecred"), d, "400")).isEmpty());
  EXPECT_EQ(lido.Banco().BancoClass().NossoNumeroEmitido(lido.ListadeBoletos[0]->NossoNumero()), QStringLiteral("1000"));
  ConfereRetornoComCedente(cobBancoCECRED, QStringLiteral("cecred"), d, "240",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("01234567"));
                           });
}

TEST(Cecred, TabelasPorLayout) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoCECRED);
  TKvBancoClass& s = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  EXPECT_EQ(s.CodOcorrenciaToTipo(3), toRetornoEntradaRejeitada);
  EXPECT_EQ(s.CodOcorrenciaToTipo(7), toRetornoConfirmacaoRecebimentoInstrucaoDesconto);
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
  EXPECT_EQ(s.CodOcorrenciaToTipo(7), toRetornoLiquidacaoConta);
  EXPECT_EQ(s.CodOcorrenciaToTipo(42), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTipo206), QStringLiteral("02-Confirmação de Entrada de Título"));
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(10), toRemessaSustarProtestoBaixarTitulo);
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(1), toRemessaRegistrar);
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 90), QStringLiteral("90-Baixa automática"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 1), QString());
}

TEST(Cecred, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("cecred"));
  ConfereRecusas(
      cobBancoCECRED, d,
      {{"boleto pré-emitido pelo banco", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; },
        c240, false, "a emissão do boleto (posições 61 a 62) do registro segmento P do título 1"},
       {"protesto de 120 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c400, false,
        "os dias de protesto (posições 392 a 393)"},
       {"conta sem dígitos",
        [](TKvBoleto& b, TKvTitulo&) {
          b.Cedente.SetConta(QStringLiteral("X"));
          b.Cedente.ContaDigito = QStringLiteral("Y");
        },
        c400, true,
        "a conta e o dígito (posições 1 a 8) do registro nosso número do título 1 (documento NF-0001) não tem dígitos"},
       {"carteira que não é número", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("AB")); }, c400, false,
        "a carteira (posições 107 a 108)"}});
  // Without an account the own number has no width.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoCECRED, d);
  b.Cedente.SetConta(QString());
  EXPECT_EQ(MensagemDe([&] { b.ListadeBoletos[0]->SetNossoNumero(QStringLiteral("5")); }),
            QStringLiteral("Banco Cecred requer que a Conta seja informada."));
  ConfereRetornosRecusados(
      cobBancoCECRED, QStringLiteral("cecred"), d,
      {{"banco 756 no header", "400",
        [](TKvBoleto& b, QStringList& l) {
          b.LeCedenteRetorno = false;
          l[0].replace(76, 3, QStringLiteral("756"));
        },
        "banco diferente do Cedente"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"outro CNPJ", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "do arquivo não corresponde aos dados do Cedente"}});
}

}  // namespace
