// Banco do Brasil slips through the SICOOB correspondent: slips against the python3
// reference (remainders 10 and 1), the reduced CNAB 240 remittance of three slips
// against a golden file and the reference, the return of every occurrence code (756
// only), the code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(BrasilSicoob, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("brasil_sicoob"));
  // Own numbers 2 and 1 leave remainders 10 (digit "0") and 1 on the data's agreement.
  QJsonArray casos;
  casos.append(CasoDeBoleto("", "17", "2", "2025-03-10", "10.50"));
  casos.append(CasoDeBoleto("", "1", "1", "2025-02-22", "0.01"));
  casos.append(CasoDeBoleto("9999999999", "18", "9999999", "2031-01-17", "99999999.99"));
  QRandomGenerator r(1756);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 40; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("convenio"), QString::number(r.bounded(1, 99999999))},
                    {QStringLiteral("carteira"), QString::number(r.bounded(1, 99))},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 9999999))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBancoDoBrasilSICOOB, QStringLiteral("brasil_sicoob"), d, casos);
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDoBrasilSICOOB, d);
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("3069-1/00012345-6"));
}

TEST(BrasilSicoob, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // Three slips: P and Q numbered 1 to 6 and the trailer counting 8; the fine before
  // the interest; a 45-day protest; "NP" written "12" and "CH" as it stands; the
  // payer's fields right-aligned; a seven-digit CEP zero-filled.
  ConfereRemessa(cobBancoDoBrasilSICOOB, QStringLiteral("brasil_sicoob"), Dados(QStringLiteral("brasil_sicoob")), c240,
                 QStringLiteral("brasil_sicoob.240.rem"));
}

TEST(BrasilSicoob, RetornoComoAReferencia) {
  ConfereRetornoComCedente(cobBancoDoBrasilSICOOB, QStringLiteral("brasil_sicoob"),
                           Dados(QStringLiteral("brasil_sicoob")), "240",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.TipoInscricao, pJuridica);
                           });
  // The reading widened the own number to 20 digits: a new slip has 7 again.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDoBrasilSICOOB, Dados(QStringLiteral("brasil_sicoob")), false);
  b.NomeArqRetorno = QStringLiteral("r.ret");
  const QStringList l =
      RetornoDaReferencia(QStringLiteral("brasil_sicoob"), Dados(QStringLiteral("brasil_sicoob")), "240");
  EXPECT_TRUE(MensagemDoRetorno(b, l).isEmpty());
  EXPECT_EQ(b.Banco().BancoClass().NossoNumeroEmitido(b.ListadeBoletos[0]->NossoNumero()), QStringLiteral("1000"));
  TKvTitulo& t = *b.CriarTituloNaLista();
  EXPECT_FALSE(MensagemDe([&] { t.SetNossoNumero(QStringLiteral("12345678")); }).isEmpty());
  t.SetNossoNumero(QStringLiteral("5"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000005"));
}

// The complete own number of a segment T (38-57) carries its agreement before the
// seven digits of the number: a title of another agreement (another account's return
// of the same company) is not taken for settlement, read as the beneficiary's own or
// taken from the file alike; the beneficiary's agreement, or none named, is his.
TEST(BrasilSicoob, RetornoDeOutroConvenioNaoBaixa) {
  const struct {
    const char* nosso;
    bool recusado;
  } casos[] = {{"00000076543210001000", true},
               {"00000012345680001000", true},
               {"00000012345670001000", false},
               {"00000000000000001000", false}};
  for (const bool doArquivo : {false, true})
    for (const auto& k : casos) {
      SCOPED_TRACE(std::string(k.nosso) + (doArquivo ? " do arquivo" : ""));
      TKvBoleto b;
      CarregaCompleto(b, cobBancoDoBrasilSICOOB, Dados(QStringLiteral("brasil_sicoob")), false);
      b.LeCedenteRetorno = doArquivo;
      QStringList l = RetornoDaReferencia(QStringLiteral("brasil_sicoob"), Dados(QStringLiteral("brasil_sicoob")), "240");
      ASSERT_GE(l.size(), 6);
      ASSERT_EQ(l[2].mid(13, 1), QStringLiteral("T"));
      l[2].replace(37, 20, QLatin1String(k.nosso));
      EXPECT_EQ(MensagemDoRetorno(b, l), QString());
      ASSERT_GE(b.ListadeBoletos.Count(), 2);
      EXPECT_EQ(b.ListadeBoletos[0]->RecusaLeitura.contains(QStringLiteral("posições 38 a 57")), k.recusado)
          << b.ListadeBoletos[0]->RecusaLeitura.toStdString();
      EXPECT_EQ(b.ListadeBoletos[1]->RecusaLeitura, QString());
    }
}

TEST(BrasilSicoob, Tabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoDoBrasilSICOOB);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoTituloPagoChequeVinculado), QStringLiteral("46"));
  EXPECT_EQ(s.CodOcorrenciaToTipo(46), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTipo268), QStringLiteral("72-Alteração de tipo de cobrança"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTipo206), QStringLiteral("02-Confirmação de Entrada de Título"));
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(31), oc14::toRemessaAlterarOutrosDados);
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 99), QStringLiteral("99 – Contrato inexistente"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 70), QString());
}

TEST(BrasilSicoob, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("brasil_sicoob"));
  ConfereRecusas(
      cobBancoDoBrasilSICOOB, d,
      {{"protesto de 120 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); }, c240, false,
        "os dias de protesto (posições 222 a 223)"},
       {"espécie sem código e de três letras", [](TKvBoleto&, TKvTitulo& t) { t.EspecieDoc = QStringLiteral("DMI"); },
        c240, false, "a espécie do documento (posições 59 a 60)"},
       {"agência de cinco dígitos", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.SetAgencia(QStringLiteral("12-345")); },
        c240, false, "a agência (posições 19 a 22)"},
       {"CEP de nove dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("060100001"); }, c240,
        false, "o CEP do pagador (posições 129 a 136)"},
       {"CNAB 400", [](TKvBoleto&, TKvTitulo&) {}, c400, false,
        "Layout CNAB 400 não disponível para o banco Banco do Brasil"}});
  ConfereRetornosRecusados(
      cobBancoDoBrasilSICOOB, QStringLiteral("brasil_sicoob"), d,
      {{"arquivo do 001", "240", [](TKvBoleto&, QStringList& l) { l[0].replace(0, 3, QStringLiteral("001")); },
        "não é um arquivo de retorno do Banco do Brasil"},
       {"outro CNPJ", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "do arquivo não corresponde aos dados do Cedente"}});
}

}  // namespace
