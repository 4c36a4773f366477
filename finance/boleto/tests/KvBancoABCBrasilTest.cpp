// Banco ABC Brasil (246): slips of wallets 101, 201 and 1 against the python3 reference,
// the CNAB 400 remittance (three message lines, protest after 10 days) and the CNAB 240
// one (a simple slip of 100,00, a slip with an invoice in segment Y, a linked slip
// counted in its pair) against golden files and re-read by the reference, the CNAB 240
// return of every occurrence code with the reasons keyed by text, the code tables and
// the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(ABCBrasil, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("abc"));
  QJsonArray casos = d.value(u"boletos").toArray();
  QRandomGenerator r(246);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2025-02-23", "2031-01-17"};
  const char* carteiras[] = {"101", "201", "1"};
  for (int i = 0; i < 60; ++i)
    casos.append(CasoDeBoleto("", carteiras[i % 3], QByteArray::number(r.bounded(Q_INT64_C(10000000000))).constData(),
                              vencimentos[r.bounded(6)],
                              QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))
                                  .toLatin1()
                                  .constData()));
  ConfereBoletos(cobBancoABCBrasil, QStringLiteral("abc"), d, casos);
}

TEST(ABCBrasil, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("abc"));
  ConfereRemessa(cobBancoABCBrasil, QStringLiteral("abc"), d, c400, QStringLiteral("abc.400.rem"));
  ConfereRemessa(cobBancoABCBrasil, QStringLiteral("abc"), d, c240, QStringLiteral("abc.240.rem"));
  // The writers' instructions are the records': titles and beneficiary keep theirs.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoABCBrasil, d);
  for (TKvLayoutRemessa layout : {c400, c240}) {
    b.LayoutRemessa = layout;
    b.MontarRemessa(1);
  }
  EXPECT_EQ(b.ListadeBoletos[0]->Instrucao1, QString());
  EXPECT_EQ(b.ListadeBoletos[1]->Instrucao2, QString());
  EXPECT_EQ(b.Cedente.ResponEmissao, tbCliEmite);
  EXPECT_EQ(b.Cedente.TipoDocumento, tdoTradicional);
}

TEST(ABCBrasil, RetornoComoAReferencia) {
  // Trusting the file, the name and the agreement come from its header; the
  // beneficiary's code stays as it was.
  ConfereRetornoComCedente(cobBancoABCBrasil, QStringLiteral("abc"), Dados(QStringLiteral("abc")), "240",
                           [](const TKvCedente& c, const QJsonObject& e) {
                             EXPECT_EQ(c.Nome.trimmed(), e.value(u"nome").toString());
                             EXPECT_EQ(c.Convenio, e.value(u"convenio").toString());
                             EXPECT_EQ(c.CodigoCedente, QStringLiteral("99999999"));
                             EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                           });
}

TEST(ABCBrasil, TabelasDeCodigos) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoABCBrasil);
  TKvBancoClass& c = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  EXPECT_EQ(c.CodOcorrenciaToTipo(25), toRetornoProtestadoBaixado);
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoConfirmacaoRecebimentoInstrucaoProtesto),
            QStringLiteral("19-Confirmação Recebimento Instrução de Protesto"));
  EXPECT_EQ(c.CodMotivoRejeicaoTextoToDescricao(toRetornoEntradaRejeitada, QStringLiteral("08")),
            QStringLiteral("NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"));
  EXPECT_EQ(c.CodMotivoRejeicaoTextoToDescricao(toRetornoLiquidacaoNormal, QStringLiteral("08")), QStringLiteral("Em Cartório"));
  EXPECT_EQ(c.CodMotivoRejeicaoTextoToDescricao(toRetornoDebitoTarifasCustas, QStringLiteral("08")),
            QStringLiteral("Custas de Protesto"));
  EXPECT_EQ(c.CodMotivoRejeicaoTextoToDescricao(toRetornoSerArquivoTitulosPendentes, QStringLiteral("08")),
            QStringLiteral("08 - Outros Motivos"));
  EXPECT_EQ(c.CodMotivoRejeicaoTextoToDescricao(toRetornoEntradaConfirmada, QStringLiteral("77")), QString());
  EXPECT_EQ(c.CodMotivoRejeicaoTextoToDescricao(toRetornoEntradaRejeitada, QStringLiteral("AB")),
            QStringLiteral("SERVIÇO DE \"0\" OU \"5\" E BANCO COBRADOR <> ZEROS"));
  // A kind without a code is refused when asked directly.
  EXPECT_EQ(MensagemDe([&] { c.TipoOcorrenciaToDescricao(toRetornoTipo206); }),
            QStringLiteral("Tipo de Ocorrência de Retorno não suportada!"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(c.CodOcorrenciaToTipo(25), toRetornoConfirmacaoRecebimentoInstrucaoProtesto);
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoConfirmacaoRecebimentoInstrucaoProtesto),
            QStringLiteral("25-Protestado e Baixado (Baixa por Ter Sido Protestado)"));
}

TEST(ABCBrasil, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("abc"));
  ConfereRecusas(
      cobBancoABCBrasil, d,
      {{"carteira 301", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("301")); }, c400, false,
        "não tem código para a carteira \"301\" do título 1"},
       {"base de 19 dígitos", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.Operacao = QStringLiteral("123456"); }, c400,
        true, "têm de somar 20 dígitos: \"1211234560000000123\""},
       {"característica caucionada sem par", [](TKvBoleto&, TKvTitulo& t) { t.CaracTitulo = tcVendor; }, c240, false,
        "não tem código para a característica do título"},
       {"protesto com código 5", [](TKvBoleto&, TKvTitulo& t) { t.Instrucao1 = QStringLiteral("5"); }, c240, false,
        "Código de protesto informado incorretamente!"},
       {"baixa com código 4", [](TKvBoleto&, TKvTitulo& t) { t.Instrucao2 = QStringLiteral("4"); }, c240, false,
        "Código de Baixa/Devolução informado incorretamente!"},
       {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400,
        false, "os dias de protesto (posições 392 a 393)"}});
  ConfereRetornosRecusados(
      cobBancoABCBrasil, QStringLiteral("abc"), d,
      {{"outro beneficiário", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "CNPJ\\CPF do arquivo inválido"},
       {"outro banco", "240", [](TKvBoleto&, QStringList& l) { l[0].replace(0, 3, QStringLiteral("033")); },
        "Arquivo de retorno de banco diferente do Cedente"}});
  // The class's own test of the bank, and the CNAB 400 return it does not read.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoABCBrasil, d, false);
  b.NomeArqRetorno = QStringLiteral("r.ret");
  QStringList l = RetornoDaReferencia(QStringLiteral("abc"), d, "240");
  l[0].replace(0, 3, QStringLiteral("033"));
  EXPECT_EQ(MensagemDe([&] { b.Banco().BancoClass().LerRetorno240(l); }),
            QStringLiteral("r.ret não é um arquivo de retorno do banco\r\nBanco ABC Brasil"));
  EXPECT_TRUE(MensagemDe([&] { b.Banco().BancoClass().LerRetorno400({}); }).contains(u"Retorno CNAB 400 não disponível"));
}

}  // namespace
