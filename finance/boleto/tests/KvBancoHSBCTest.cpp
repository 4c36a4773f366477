// HSBC (399): slips of the registered (CSB) and unregistered (CNR) products against the
// python3 reference, the CNAB 400 remittance against a golden file and the reference,
// the CNAB 400 (registered and CNR) and 240 returns of every occurrence code, the code
// tables and the refusals.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoHSBC.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(HSBC, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("hsbc"));
  QJsonArray casos;
  for (const char* carteira : {"CSB", "1"})
    for (const char* nosso : {"7", "99999"}) casos.append(CasoDeBoleto("", carteira, nosso, "2025-03-10", "200.00"));
  // CNR: no due date (factor and Julian date "0000"), day 366 of a leap year, others.
  for (const char* carteira : {"CNR", "2"})
    for (const char* vencimento : {"", "2024-12-31", "2025-03-10"})
      for (const char* nosso : {"1", "9999999999999"})
        casos.append(CasoDeBoleto("", carteira, nosso, vencimento, "0.01"));
  QRandomGenerator r(399);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 40; ++i) {
    const bool cnr = r.bounded(2);
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), cnr ? QStringLiteral("CNR") : QStringLiteral("CSB")},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(cnr ? Q_INT64_C(9999999999999) : Q_INT64_C(99999)))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
        {QStringLiteral("valor"),
         QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  }
  ConfereBoletos(cobHSBC, QStringLiteral("hsbc"), d, casos);

  // A registered own number of 6 to 10 digits (numbered while the slip was of the other
  // product) is printed from its last ten digits, without the agreement.
  for (const char* nosso : {"123456", "1234567890"}) {
    SCOPED_TRACE(nosso);
    const QJsonObject e =
        QJsonDocument::fromJson(
            Referencia({QStringLiteral("hsbc"), QStringLiteral("boletos")},
                       QJsonDocument(QJsonObject{{QStringLiteral("cedente"), d.value(u"cedente")},
                                                 {QStringLiteral("titulos"),
                                                  QJsonArray{CasoDeBoleto("", "CSB", nosso, "2025-03-10", "200.00")}}})
                           .toJson()))
            .array()
            .at(0)
            .toObject();
    TKvBoleto b;
    CarregaCompleto(b, cobHSBC, d, false);
    TKvTitulo& t = *b.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("CNR"));
    t.SetNossoNumero(QString::fromLatin1(nosso));
    t.SetCarteira(QStringLiteral("CSB"));
    t.SetVencimento(Data(QStringLiteral("2025-03-10")));
    t.SetValorDocumento(Valor(QStringLiteral("200.00")));
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), e.value(u"impresso").toString());
    EXPECT_EQ(b.Banco().MontarCodigoBarras(t), e.value(u"barras").toString());
  }

  // The registered product's width is the slip's own: a later CNR slip of the same
  // object still takes 13 digits.
  TKvBoleto b;
  CarregaCompleto(b, cobHSBC, d);
  TKvTitulo& cnr = *b.CriarTituloNaLista();
  cnr.SetCarteira(QStringLiteral("CNR"));
  EXPECT_EQ(MensagemDe([&] { cnr.SetNossoNumero(QStringLiteral("9999999999999")); }), QString());
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("1234-1234567"));
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(cnr), QStringLiteral("1234567"));
  EXPECT_EQ(TKvBancoHSBC::CalcularDataJuliano(Data(QStringLiteral("2024-02-05"))), QStringLiteral("0364"));
}

TEST(HSBC, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("hsbc"));
  ConfereRemessa(cobHSBC, QStringLiteral("hsbc"), d, c400, QStringLiteral("hsbc.400.rem"));
}

TEST(HSBC, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("hsbc"));
  auto cedente400 = [](const TKvCedente& c, const QJsonObject& e) {
    EXPECT_EQ(c.Nome, e.value(u"nome").toString());
    EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
    EXPECT_EQ(c.Conta(), QStringLiteral("12345"));
    EXPECT_EQ(c.ContaDigito, QStringLiteral("06"));
  };
  ConfereRetornoComCedente(cobHSBC, QStringLiteral("hsbc"), d, "400", [&](const TKvCedente& c, const QJsonObject& e) {
    cedente400(c, e);
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  });
  // A CNR file: the header's service tells it; its own numbers have 13 digits.
  ConfereRetornoComCedente(cobHSBC, QStringLiteral("hsbc"), Caso(d, QStringLiteral("cnr")), "400", cedente400);
  // The beneficiary taken from a CNAB 400 file (registered or CNR) carries the file's
  // code, which the settlement holds against the account's: another code's file of the
  // same company, or a CNR file, which names no document, settles nothing of it.
  // A code of zeros names none: the account's stays.
  for (const bool cnr : {false, true})
    for (const auto& [codigo, esperado] : {std::pair{"00007654321", "00007654321"}, std::pair{"00000000000", "1234567"}}) {
      SCOPED_TRACE(std::string(cnr ? "CNR " : "CSB ") + codigo);
      TKvBoleto b;
      const QJsonObject caso = cnr ? Caso(d, QStringLiteral("cnr")) : d;
      CarregaCompleto(b, cobHSBC, caso, false);
      b.LeCedenteRetorno = true;
      QStringList l = RetornoDaReferencia(QStringLiteral("hsbc"), caso, "400");
      l[0].replace(108, 11, QLatin1String(codigo));
      EXPECT_EQ(MensagemDoRetorno(b, l), QString());
      EXPECT_EQ(b.Cedente.CodigoCedente, QLatin1String(esperado));
    }
  ConfereRetornoComCedente(cobHSBC, QStringLiteral("hsbc"), d, "240", [](const TKvCedente& c, const QJsonObject&) {
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(c.CodigoCedente, QStringLiteral("0000001234567"));
  });
}

// A registered slip's return gives its own number back as the detail sent it (the
// printed one: the agreement and the number, or the number's ten digits, and the check
// digit): read back, it is the number issued; with a digit that is not its own it names
// no title. A CNR return's thirteen digits are the number itself.
TEST(HSBC, NossoNumeroDoRetornoVoltaAoEmitido) {
  TKvBoleto b;
  CarregaCompleto(b, cobHSBC, Dados(QStringLiteral("hsbc")));
  TKvBancoClass& hsbc = b.Banco().BancoClass();
  TKvTitulo& t = *b.ListadeBoletos[0];
  for (const char* carteira : {"CSB", "1"})
    for (const char* n : {"7", "1000", "99999"}) {
      SCOPED_TRACE(std::string(carteira) + " " + n);
      t.SetCarteira(QString::fromLatin1(carteira));
      t.SetNossoNumero(QString::fromLatin1(n));
      const QString impresso = hsbc.MontarCampoNossoNumero(t);
      ASSERT_EQ(impresso.size(), 11);
      EXPECT_EQ(hsbc.NossoNumeroEmitido(impresso), QString::fromLatin1(n)) << impresso.toStdString();
      QString outro = impresso;
      outro[10] = QChar(u'0' + (outro[10].digitValue() + 1) % 10);
      EXPECT_EQ(hsbc.NossoNumeroEmitido(outro), outro);
    }
  EXPECT_EQ(hsbc.NossoNumeroEmitido(QStringLiteral("0000000001000")), QStringLiteral("1000"));
}

// Read from a CNAB 400 return (positions 127-137), a registered slip's printed own
// number is held as the title's number and given back as the number issued.
TEST(HSBC, NossoNumeroLidoDoRetornoVoltaAoEmitido) {
  const QJsonObject d = Dados(QStringLiteral("hsbc"));
  TKvBoleto emissor;
  CarregaCompleto(emissor, cobHSBC, d);
  TKvTitulo& t = *emissor.ListadeBoletos[0];
  t.SetCarteira(QStringLiteral("CSB"));
  t.SetNossoNumero(QStringLiteral("7"));
  const QString impresso = emissor.Banco().BancoClass().MontarCampoNossoNumero(t);
  ASSERT_EQ(impresso.size(), 11);
  TKvBoleto b;
  CarregaCompleto(b, cobHSBC, d, false);
  QStringList l = RetornoDaReferencia(QStringLiteral("hsbc"), d, "400");
  ASSERT_GE(l.size(), 3);
  l[1].replace(126, 11, impresso);
  ASSERT_EQ(MensagemDoRetorno(b, l), QString());
  ASSERT_FALSE(b.ListadeBoletos.Count() == 0);
  EXPECT_EQ(b.Banco().BancoClass().NossoNumeroEmitido(b.ListadeBoletos[0]->NossoNumero()), QStringLiteral("7"))
      << b.ListadeBoletos[0]->NossoNumero().toStdString();
}

TEST(HSBC, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobHSBC);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.CodOcorrenciaToTipo(16), toRetornoLiquidacaoNormal);
  EXPECT_EQ(s.CodOcorrenciaToTipo(99), toRetornoEntradaRejeitada);
  EXPECT_EQ(s.CodOcorrenciaToTipo(77), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidacaoNormal), QStringLiteral("06"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoTituloPagoChequeVinculado), QStringLiteral("16"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoRetiradoCartorioManutencaoCarteira), QStringLiteral("02"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoConfirmacaoPedidoAlteracaoOutrosDados), QStringLiteral("22"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTituloPagoChequeVinculado),
            QStringLiteral("16-Titulo Pago em Cheque - Vinculado"));
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoProtestado), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaConfirmada, 0), QStringLiteral("00-Ocorrencia aceita"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77).left(17), QStringLiteral("70-Transferencia "));
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(19), toRemessaSustarProtestoManterCarteira);
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}

TEST(HSBC, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("hsbc"));
  ConfereRecusas(
      cobHSBC, d,
      {{"título CNR na remessa", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("CNR")); }, c400, false,
        "o nosso número (posições 63 a 73) do registro detalhe do título 1 (documento NF-0001) é da carteira CNR"},
       {"carteira de outro produto", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("XY")); }, c400, true,
        "Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""},
       {"código do cedente que não é número",
        [](TKvBoleto& b, TKvTitulo& t) {
          b.Cedente.CodigoCedente = QStringLiteral("12A");
          t.SetCarteira(QStringLiteral("CNR"));
        },
        c400, true, "o código do cedente (posições 19 a 25) do registro código de barras do título 1"},
       {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400, false,
        "os dias de protesto (posições 392 a 393)"},
       {"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false, "Layout CNAB 240 não disponível para o banco HSBC"}});
}

TEST(HSBC, NossoNumeroSemCarteira) {
  TKvBoleto b;
  CarregaCompleto(b, cobHSBC, Dados(QStringLiteral("hsbc")));
  TKvTitulo& t = *b.ListadeBoletos[0];
  t.SetCarteira(QString());
  EXPECT_EQ(MensagemDe([&] { t.SetNossoNumero(QStringLiteral("1")); }),
            QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
  // The CNR digits need the beneficiary's code as a number.
  t.SetCarteira(QStringLiteral("CNR"));
  b.Cedente.CodigoCedente = QStringLiteral("12A");
  EXPECT_TRUE(MensagemDe([&] {
                b.Banco().MontarCampoNossoNumero(t);
              }).contains(u"o código do cedente \"12A\" não é um número"));
}

TEST(HSBC, RetornosRecusados) {
  const QJsonObject d = Dados(QStringLiteral("hsbc"));
  ConfereRetornosRecusados(
      cobHSBC, QStringLiteral("hsbc"), d,
      {{"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "banco diferente do Cedente"},
       {"outro CNPJ", "400",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "CNPJ\\CPF do arquivo inválido"},
       {"outro cedente", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("7654321"); },
        "Cedente do arquivo inválido\r\rInformado = 7654321\rEsperado = 00001234567"},
       {"outra agência", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetAgencia(QStringLiteral("4321")); },
        "Agencia do arquivo inválido\r\rInformado = 4321\rEsperado = 1234"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("54321")); },
        "Conta do arquivo inválido\r\rInformado = 54321\rEsperado = 12345"},
       {"motivo que não é número", "400",
        [](TKvBoleto&, QStringList& l) { l[1].replace(318, 2, QStringLiteral("X1")); }, "posições 319 a 320"},
       {"outra conta no CNAB 240", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("99"); },
        "do arquivo não correspondem aos dados do Cedente"}});
}

}  // namespace

// The instructions to change a title's own number and its other data are the kinds the
// second layout family numbers 15 and 16: HSBC, the banks that share its table and
// Safra send them with their codes, and read those codes back as them.
TEST(HSBC, InstrucoesDeAlteracaoComOsTiposDaFamilia) {
  struct Caso {
    TKvTipoCobranca cobranca;
    const char* modulo;
    TKvTipoOcorrencia tipo;
    int codigo;
    TKvLayoutRemessa layout;
    int posicao;  // where the movement code starts in the title's first record
  };
  const Caso casos[] = {
      {cobHSBC, "hsbc", oc14::toRemessaAlterarSeuNumero, 8, c400, 109},
      {cobHSBC, "hsbc", oc14::toRemessaAlterarOutrosDados, 31, c400, 109},
      {cobBancoDoNordeste, "nordeste", oc14::toRemessaAlterarSeuNumero, 8, c400, 109},
      {cobBancoDoNordeste, "nordeste", oc14::toRemessaAlterarOutrosDados, 31, c400, 109},
      {cobBicBanco, "bic", oc14::toRemessaAlterarSeuNumero, 8, c400, 109},
      {cobBicBanco, "bic", oc14::toRemessaAlterarOutrosDados, 31, c400, 109},
      {cobBradescoSICOOB, "bradesco_sicoob", oc14::toRemessaAlterarSeuNumero, 8, c400, 109},
      {cobBradescoSICOOB, "bradesco_sicoob", oc14::toRemessaAlterarOutrosDados, 31, c400, 109},
      {cobBancoSafra, "safra", oc14::toRemessaAlterarSeuNumero, 8, c400, 109},
      {cobBancoSafra, "safra", oc14::toRemessaAlterarSeuNumero, 8, c240, 16},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modulo) + " " + std::to_string(c.codigo) + (c.layout == c240 ? " 240" : " 400"));
    TKvBoleto b;
    CarregaCompleto(b, c.cobranca, Dados(QString::fromLatin1(c.modulo)));
    b.LayoutRemessa = c.layout;
    TKvBancoClass& banco = b.Banco().BancoClass();
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(c.codigo), c.tipo);
    TKvTitulo& t = *b.ListadeBoletos[0];
    t.OcorrenciaOriginal.Tipo = c.tipo;
    QString registro;
    if (c.layout == c240) {
      banco.GerarRegistroHeader240(1);
      registro = banco.GerarRegistroTransacao240(t).left(240);
    } else {
      QStringList linhas;
      banco.GerarRegistroHeader400(1, linhas);
      banco.GerarRegistroTransacao400(t, linhas);
      registro = linhas.value(1);
    }
    EXPECT_EQ(registro.mid(c.posicao - 1, 2), InteiroComZeros(c.codigo, 2));
  }
}
