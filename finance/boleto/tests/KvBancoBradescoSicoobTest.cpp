// Bradesco slips through the SICOOB correspondent: slips against the python3 reference
// (a remainder of 1 printed "P"; due dates about the factor's restart), the CNAB 400
// remittance with its message record against a golden file and the reference, the
// return of every occurrence code (756 only), the code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(BradescoSicoob, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("bradesco_sicoob"));
  QJsonArray casos;
  // The factor restarts at 1000 on 2025-02-22: the day before, that day and the next.
  for (const char* vencimento : {"2025-02-21", "2025-02-22", "2025-02-23"})
    casos.append(CasoDeBoleto("", "09", "7", vencimento, "200.00"));
  QRandomGenerator r(756237);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 60; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QStringLiteral("09")},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1000000))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
                    {QStringLiteral("data_documento"), QStringLiteral("2025-03-01")},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBradescoSICOOB, QStringLiteral("bradesco_sicoob"), d, casos);
  // Some own number among the first ones leaves a remainder of 1: printed with "P".
  TKvBoleto b;
  CarregaCompleto(b, cobBradescoSICOOB, d);
  TKvTitulo& t = *b.ListadeBoletos[0];
  bool p = false;
  for (int n = 1; n < 100 && !p; ++n) {
    t.SetNossoNumero(QString::number(n));
    p = b.Banco().MontarCampoNossoNumero(t).endsWith(u'P');
  }
  EXPECT_TRUE(p);
}

TEST(BradescoSicoob, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  ConfereRemessa(cobBradescoSICOOB, QStringLiteral("bradesco_sicoob"), Dados(QStringLiteral("bradesco_sicoob")), c400,
                 QStringLiteral("bradesco_sicoob.400.rem"));
}

TEST(BradescoSicoob, RetornoComoAReferencia) {
  // The file's number stands at 109-113 of the header, inside the account and its digit:
  // the data's number is the one those positions carry.
  ConfereRetornoComCedente(cobBradescoSICOOB, QStringLiteral("bradesco_sicoob"),
                           Dados(QStringLiteral("bradesco_sicoob")), "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.Agencia(), QStringLiteral("0123"));
                             EXPECT_EQ(c.AgenciaDigito, QStringLiteral("4"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("1234567"));
                           });
}

TEST(BradescoSicoob, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBradescoSICOOB);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.CodOcorrenciaToTipo(29), toRetornoTipo206);
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoTipo206), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoOcorrenciasPagador), QStringLiteral("02"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixadoConformeInstrucoesAgencia, 0),
            QStringLiteral("00-Baixa Comandada"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 7),
            QStringLiteral("Agencia\\Conta\\Digito invalido"));
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 1), QStringLiteral("01 - Outros Motivos"));
}

TEST(BradescoSicoob, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("bradesco_sicoob"));
  ConfereRecusas(
      cobBradescoSICOOB, d,
      {{"convênio de quatro dígitos", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.Convenio = QStringLiteral("1234"); },
        c400, true, "o convênio (posições 3 a 5) do registro nosso número do título 1"},
       {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400, false,
        "os dias de protesto (posições 159 a 160)"},
       {"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
        "Layout CNAB 240 não disponível para o banco Bradesco"}});
  ConfereRetornosRecusados(
      cobBradescoSICOOB, QStringLiteral("bradesco_sicoob"), d,
      {{"banco 237 em vez de 756", "400",
        [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "não é um arquivo de retorno do Bradesco"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("7654321")); },
        "do arquivo não correspondem aos dados do Cedente"},
       {"motivo que não é número", "400",
        [](TKvBoleto&, QStringList& l) { l[1].replace(318, 2, QStringLiteral("X1")); }, "posições 319 a 320"}});
  // A file of one line: its header alone is refused with a message.
  TKvBoleto b;
  CarregaCompleto(b, cobBradescoSICOOB, d, false);
  b.LayoutRemessa = c400;
  const QStringList l = RetornoDaReferencia(QStringLiteral("bradesco_sicoob"), d, "400");
  EXPECT_TRUE(MensagemDe([&] { b.Banco().BancoClass().LerRetorno400({l.at(0)}); }).contains(u"só tem o header"));
}

}  // namespace
