// Banco Rendimento (633): slips against the python3 reference (wallet 09 with an
// 11-digit own number, remainders 0 and 1), the CNAB 400 remittance with its message
// record against a golden file and the reference, the own number carried for the
// beneficiary's slips only, the return of every occurrence code with its reasons, the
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

const QString kModuloRendimento = QStringLiteral("rendimento");

TEST(Rendimento, BoletosComoAReferencia) {
  const QJsonObject d = Dados(kModuloRendimento);
  // Own number 2 in wallet 09 leaves remainder 1 ("P"), 7 remainder 0.
  QJsonArray casos;
  for (const char* nosso : {"2", "7", "12345678901"}) casos.append(CasoDeBoleto("", "09", nosso, "2025-03-10", "10.50"));
  casos.append(CasoDeBoleto("", "9", "5", "", "0.01"));
  QRandomGenerator r(633);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 30; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QString::number(r.bounded(1, 99))},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(Q_INT64_C(1), Q_INT64_C(99999999999)))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBancoRendimento, kModuloRendimento, d, casos);

  TKvBoleto b;
  CarregaCompleto(b, cobBancoRendimento, d);
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("09/00000000002-P"));
}

TEST(Rendimento, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // A fine of 2 percent and one of 5,00 on 100,00 (both 5 percent or less with four
  // decimals); protest days only after the due date; " NP " is "02" and "CH" goes as
  // it is; three message lines give a message record of lines two and three, one line
  // none; the own number and its digit ("P") at 63-74.
  ConfereRemessa(cobBancoRendimento, kModuloRendimento, Dados(kModuloRendimento), c400, QStringLiteral("rendimento.400.rem"));
}

TEST(Rendimento, OBancoEmiteSemNossoNumero) {
  QJsonObject d = Dados(kModuloRendimento);
  QJsonObject ced = d.value(u"cedente").toObject();
  ced[QStringLiteral("respon")] = QStringLiteral("banco_emite");
  d[QStringLiteral("cedente")] = ced;
  // The reference transcribes the bank's own slips with zeros and blanks at 63-89.
  ConfereRemessa(cobBancoRendimento, kModuloRendimento, d, c400, QStringLiteral("rendimento_banco.400.rem"));
}

TEST(Rendimento, RetornoComoAReferencia) {
  // Reasons at 378-385 by kind (an entry rejected, a write-off refused, an instruction
  // refused with an unlisted reason); a settlement at the notary's (08) settles and a
  // refused write-off (15) does not.
  ConfereRetornoComCedente(cobBancoRendimento, kModuloRendimento, Dados(kModuloRendimento), "400",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                             EXPECT_EQ(c.CodigoCedente, QStringLiteral("12340123456789"));
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("0123456"));
                           });
}

TEST(Rendimento, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoRendimento);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidacaoParcial), QString());
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixadoEntregaFrancoPagamento, 38).toStdString(),
            "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa");
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 10).toStdString(), "10-Logradouro não informado ");
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidacaoNormal, 10), QString());
  const std::pair<int, TKvTipoOcorrencia> remessa[] = {
      {2, toRemessaBaixar},     {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
      {6, toRemessaAlterarVencimento}, {7, toRemessaTipo17},      {8, oc14::toRemessaAlterarSeuNumero},
      {9, toRemessaProtestar},  {10, toRemessaTipo26},            {18, toRemessaSustarProtestoBaixarTitulo},
      {47, toRemessaTipo38},    {3, toRemessaRegistrar}};
  for (const auto& [codigo, tipo] : remessa) EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(Rendimento, Recusas) {
  ConfereRecusas(cobBancoRendimento, Dados(kModuloRendimento),
                 {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
                   "Layout CNAB 240 não disponível para o banco RENDIMENTO"},
                  {"carteira caucionada", [](TKvBoleto&, TKvTitulo& t) { t.CaracTitulo = tcCaucionada; }, c400, false,
                   "o tipo de carteira (posições 108 a 108) do registro detalhe do título 1"},
                  {"CEP de nove dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("16010-0001"); },
                   c400, false, "o CEP do pagador (posições 327 a 334)"}});
}

TEST(Rendimento, RetornosRecusados) {
  ConfereRetornosRecusados(
      cobBancoRendimento, kModuloRendimento, Dados(kModuloRendimento),
      {{"Bradesco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "banco diferente do Cedente"},
       {"outra empresa", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("7654321"); },
        "Código da Empresa do arquivo inválido."},
       {"só o header", "400", [](TKvBoleto&, QStringList& l) { l = l.mid(0, 1); }, "o arquivo está incompleto"}});
}

}  // namespace
