// CrediSIS (097): slips against the python3 reference (agreements of four, five and
// seven characters), the CNAB 400 remittance in the six- and seven-digit agreement
// forms (wallet 17 issued by the beneficiary and by the bank) and the CNAB 240 one
// against golden files and the reference, the returns of every occurrence code in
// both layouts and both CNAB 400 forms, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

QJsonObject comConvenio(QJsonObject D, const char* Convenio) {
  QJsonObject c = D.value(u"cedente").toObject();
  c[QStringLiteral("convenio")] = QString::fromLatin1(Convenio);
  D[QStringLiteral("cedente")] = c;
  return D;
}

TEST(Credisis, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("credisis"));
  QJsonArray casos;
  for (const char* convenio : {"1234", "12345", "0123456", "1234567", "999999"})
    for (const char* nosso : {"1", "123", "999999"})
      casos.append(CasoDeBoleto(convenio, "17", nosso, "2025-03-10", "10.50"));
  QRandomGenerator r(97);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 40; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("convenio"), QString::number(r.bounded(1, 999999))},
                    {QStringLiteral("carteira"), QString::number(r.bounded(1, 99))},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 999999))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobCrediSIS, QStringLiteral("credisis"), d, casos);
  TKvBoleto b;
  CarregaCompleto(b, cobCrediSIS, d);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("0101-5/12345678-9"));
  EXPECT_EQ(s.MontarCampoCarteira(*b.ListadeBoletos[0]), QStringLiteral("17"));
  b.Cedente.Modalidade = QStringLiteral("02");
  EXPECT_EQ(s.MontarCampoCarteira(*b.ListadeBoletos[0]), QStringLiteral("17/02"));
}

TEST(Credisis, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  // Six-digit form (agreement of four): wallet 11 with zeros and no digit, a 4-day
  // protest as instruction 04, a 10-day one as 06 and its days, "07" with no protest,
  // a discount dated 1999 as 777777, the fine record after each detail.
  const QJsonObject d = Dados(QStringLiteral("credisis"));
  ConfereRemessa(cobCrediSIS, QStringLiteral("credisis"), d, c400, QStringLiteral("credisis.400.rem"));
  // Seven-digit form, the bank issuing: wallet 17 with zeros too.
  QJsonObject sete = comConvenio(d, "0123456");
  QJsonObject c = sete.value(u"cedente").toObject();
  c[QStringLiteral("respon")] = QStringLiteral("banco_emite");
  sete[QStringLiteral("cedente")] = c;
  ConfereRemessa(cobCrediSIS, QStringLiteral("credisis"), sete, c400, QStringLiteral("credisis.400.sete.rem"));
  // Five characters: the own number by its significant digits in five positions.
  ConfereRemessa(cobCrediSIS, QStringLiteral("credisis"), comConvenio(d, "12345"), c400,
                 QStringLiteral("credisis.400.cinco.rem"));
  ConfereRemessa(cobCrediSIS, QStringLiteral("credisis"), d, c240, QStringLiteral("credisis.240.rem"));
}

TEST(Credisis, ProtestoComOutraInstrucaoVaiComoEsta) {
  TKvBoleto b;
  CarregaCompleto(b, cobCrediSIS, Dados(QStringLiteral("credisis")));
  b.ListadeBoletos[0]->Instrucao1 = QStringLiteral("09");
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  EXPECT_EQ(l.at(1).mid(156, 4), QStringLiteral("0902"));
  EXPECT_EQ(l.at(1).mid(391, 2), QStringLiteral("  "));
  EXPECT_EQ(b.ListadeBoletos[0]->Instrucao1, QStringLiteral("09"));
}

TEST(Credisis, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("credisis"));
  const auto cedente = [](const TKvCedente& c, const QJsonObject& e) {
    EXPECT_EQ(c.Nome, e.value(u"nome").toString());
    EXPECT_EQ(c.Agencia(), QStringLiteral("0101"));
    EXPECT_EQ(c.Conta(), QStringLiteral("000012345678"));
  };
  ConfereRetornoComCedente(cobCrediSIS, QStringLiteral("credisis"), d, "400", cedente);
  ConfereRetornoComCedente(cobCrediSIS, QStringLiteral("credisis"), comConvenio(d, "0123456"), "400", cedente);
  ConfereRetornoComCedente(cobCrediSIS, QStringLiteral("credisis"), d, "240", cedente);
  // After a CNAB 400 return the own number is six digits again.
  TKvBoleto b;
  CarregaCompleto(b, cobCrediSIS, d, false);
  ASSERT_TRUE(MensagemDoRetorno(b, RetornoDaReferencia(QStringLiteral("credisis"), d, "400")).isEmpty());
  EXPECT_FALSE(MensagemDe([&] { b.CriarTituloNaLista()->SetNossoNumero(QStringLiteral("1234567")); }).isEmpty());
  // The number the program gave: the agreement in front left out.
  EXPECT_EQ(b.Banco().BancoClass().NossoNumeroEmitido(b.ListadeBoletos[0]->NossoNumero()), QStringLiteral("1000"));
}

TEST(Credisis, TabelasPorLayout) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobCrediSIS);
  TKvBancoClass& s = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  EXPECT_EQ(s.CodOcorrenciaToTipo(3), toRetornoEntradaRejeitada);
  EXPECT_EQ(s.CodOcorrenciaToTipo(7), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica), QStringLiteral("09 – Baixa"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 14), QStringLiteral("14-Protestado"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 1), QStringLiteral("Por saldo"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(s.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
  EXPECT_EQ(s.CodOcorrenciaToTipo(50), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica),
            QStringLiteral("02-Confirmação de Entrada de Título"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidacaoConta), QStringLiteral("08"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 1), QString());
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 78), QString());
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 1), QString());
}

// A real seven-digit agreement prints its slip with the first six digits in the own
// number, and segment P carries the same own number.
TEST(Credisis, ConvenioDeSeteDigitos) {
  TKvBoleto b;
  CarregaCompleto(b, cobCrediSIS, comConvenio(Dados(QStringLiteral("credisis")), "1234567"));
  TKvTitulo& t = *b.ListadeBoletos[0];
  TKvBancoClass& s = b.Banco().BancoClass();
  const QString nosso = s.MontarCampoNossoNumero(t);
  EXPECT_EQ(nosso.mid(8, 6), QStringLiteral("123456")) << nosso.toStdString();
  EXPECT_EQ(s.MontarCodigoBarras(t).mid(24), nosso);
  b.LayoutRemessa = c240;
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  ASSERT_GT(l.size(), 2);
  EXPECT_EQ(l.at(2).mid(13, 1), QStringLiteral("P"));
  EXPECT_EQ(l.at(2).mid(37, 20), nosso);
}

TEST(Credisis, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("credisis"));
  ConfereRecusas(
      cobCrediSIS, d,
      {{"boleto pré-emitido pelo banco", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; },
        c240, false, "a emissão do boleto (posições 61 a 62) do registro segmento P do título 1"},
       {"protesto de 120 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c400, false,
        "os dias de protesto (posições 392 a 393)"},
       {"nosso número de seis dígitos com convênio de cinco",
        [](TKvBoleto& b, TKvTitulo& t) {
          b.Cedente.Convenio = QStringLiteral("12345");
          t.SetNossoNumero(QStringLiteral("123456"));
        },
        c400, false, "o nosso número (posições 7 a 11) do registro nosso número do título 1"},
       {"carteira que não é número", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("AB")); }, c400, false,
        "a carteira (posições 107 a 108)"}});
  ConfereRetornosRecusados(
      cobCrediSIS, QStringLiteral("credisis"), d,
      {{"outro CNPJ", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "CNPJ\\CPF do arquivo inválido"},
       {"outra agência", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetAgencia(QStringLiteral("0202")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"motivo que não é número", "400", [](TKvBoleto&, QStringList& l) { l[1].replace(80, 2, QStringLiteral("X1")); },
        "posições 81 a 82"}});
}

}  // namespace
