// Banco Pine (643) and Pine through Bradesco (237): slips against the python3
// reference (issued by the beneficiary and by the bank; Bradesco's "P" kept out of the
// barcode), Pine's CNAB 400 remittance with instruction "94", message, guarantor and
// invoice records against golden files and the reference, the own-number block and
// wallet code by issuer, the return of every occurrence code with number and letter
// reasons, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

struct BancoPine {
  TKvTipoCobranca tipo;
  const char* modulo;
  const char* carteira;
};
const BancoPine kPine{cobBancoPine, "pine", "112"};
const BancoPine kPineBradesco{cobBancoPineBradesco, "pine_bradesco", "09"};

QJsonObject DadosDe(const BancoPine& B) { return Dados(QString::fromLatin1(B.modulo)); }

QJsonObject BancoEmite(QJsonObject d) {
  QJsonObject ced = d.value(u"cedente").toObject();
  ced[QStringLiteral("respon")] = QStringLiteral("banco_emite");
  d[QStringLiteral("cedente")] = ced;
  return d;
}

TEST(Pine, BoletosComoAReferencia) {
  for (const BancoPine& b : {kPine, kPineBradesco}) {
    SCOPED_TRACE(b.modulo);
    QJsonArray casos;
    // Bradesco's own number 2 in wallet 09 leaves remainder 1 ("P").
    for (const char* nosso : {"2", "1234", "9999999999"}) casos.append(CasoDeBoleto("", b.carteira, nosso, "2025-03-10", "10.50"));
    casos.append(CasoDeBoleto("", b.carteira, "7", "", "0.01"));
    QRandomGenerator r(643);
    const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
    for (int i = 0; i < 25; ++i)
      casos.append(QJsonObject{
          {QStringLiteral("carteira"), QString::number(r.bounded(1, 99))},
          {QStringLiteral("nosso_numero"), QString::number(r.bounded(Q_INT64_C(1), Q_INT64_C(9999999999)))},
          {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
          {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
    // The slip is the same whoever issues it.
    ConfereBoletos(b.tipo, QString::fromLatin1(b.modulo), DadosDe(b), casos);
    ConfereBoletos(b.tipo, QString::fromLatin1(b.modulo), BancoEmite(DadosDe(b)), casos);
  }
  TKvBoleto b;
  CarregaCompleto(b, cobBancoPineBradesco, DadosDe(kPineBradesco));
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("09/00000000002-P"));
  EXPECT_EQ(b.Banco().BancoClass().DefineLocalPagamento(),
            QStringLiteral("Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso"));
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("1234-5/012345-7"));
  TKvBoleto p;
  CarregaCompleto(p, cobBancoPine, DadosDe(kPine));
  EXPECT_EQ(p.Banco().BancoClass().MontarCampoCodigoCedente(*p.ListadeBoletos[0]), QStringLiteral("1234/123456"));
}

TEST(Pine, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // Instruction "94" with three lines (the first in the detail, the record with the
  // other two), seven lines (the record with five), "94" with one line (no record);
  // fines by percentage and by amount with their days; four invoices in two records;
  // the guarantor record under Pine only; a 5-digit CEP right-aligned.
  for (const BancoPine& b : {kPine, kPineBradesco}) {
    ConfereRemessa(b.tipo, QString::fromLatin1(b.modulo), DadosDe(b), c400,
                   QStringLiteral("%1.400.rem").arg(QLatin1String(b.modulo)));
    // Slips the bank issues: no own number in the block, wallet "1" (Pine) or "7".
    ConfereRemessa(b.tipo, QString::fromLatin1(b.modulo), BancoEmite(DadosDe(b)), c400,
                   QStringLiteral("%1_banco.400.rem").arg(QLatin1String(b.modulo)));
  }
}

TEST(Pine, RetornoComoAReferencia) {
  for (const BancoPine& b : {kPine, kPineBradesco}) {
    SCOPED_TRACE(b.modulo);
    // Reasons for 03, 15 and 16 only: "14", "AB" (kept, with the fallback text), "99";
    // "00" and blanks none; Bradesco's own number of the correspondent as read.
    ConfereRetornoComCedente(b.tipo, QString::fromLatin1(b.modulo), DadosDe(b), "400",
                             [](const TKvCedente& c, const QJsonObject& e) {
                               EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                               EXPECT_EQ(c.CodigoCedente, QStringLiteral("123456"));
                               EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
                             });
    TKvBoleto t;
    CarregaCompleto(t, b.tipo, DadosDe(b), false);
    ASSERT_TRUE(MensagemDoRetorno(t, RetornoDaReferencia(QString::fromLatin1(b.modulo), DadosDe(b), "400")).isEmpty());
    const TKvTitulo& primeiro = *t.ListadeBoletos[0];
    EXPECT_EQ(primeiro.NossoNumeroCorrespondente, b.tipo == cobBancoPineBradesco ? QStringLiteral("C0000001000") : QString());
    EXPECT_EQ(primeiro.NossoNumero().size(), b.tipo == cobBancoPineBradesco ? 11 : 10);
    EXPECT_EQ(primeiro.EspecieDoc, QStringLiteral("DS"));
    EXPECT_EQ(primeiro.SeuNumero.trimmed(), QStringLiteral("SN0"));
  }
}

TEST(Pine, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoPine);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidacaoParcial), QString());
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidacaoParcial), QString());
  EXPECT_EQ(s.CodOcorrenciaToTipo(1), toRetornoEntradaConfirmada);
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 99).toStdString(), "99 - Outros Motivos");
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidacaoNormal, 14).toStdString(), "14 - Outros Motivos");
  EXPECT_EQ(s.DefineLocalPagamento().toStdString(), "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL");
}

TEST(Pine, Recusas) {
  for (const BancoPine& b : {kPine, kPineBradesco})
    ConfereRecusas(b.tipo, DadosDe(b),
                   {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false, "Layout CNAB 240 não disponível para o banco"},
                    {"espécie de três letras", [](TKvBoleto&, TKvTitulo& t) { t.EspecieDoc = QStringLiteral("DMI"); },
                     c400, false, "a espécie do documento \"DMI\" (posições 148 a 149)"},
                    {"multa cem dias depois", [](TKvBoleto&, TKvTitulo& t) { t.DataMulta = t.Vencimento() + 100; }, c400,
                     false, "os dias da multa (posições 104 a 105)"}});
}

TEST(Pine, RetornosRecusados) {
  for (const BancoPine& b : {kPine, kPineBradesco})
    ConfereRetornosRecusados(
        b.tipo, QString::fromLatin1(b.modulo), DadosDe(b),
        {{"Bradesco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
          b.tipo == cobBancoPine ? "banco diferente do Cedente" : "não é um arquivo de retorno do Banco Pine"},
         {"outra empresa", "400", [](TKvBoleto& c, QStringList&) { c.Cedente.CodigoCedente = QStringLiteral("7654321"); },
          "Código da Empresa do arquivo inválido 123456 c:7654321"},
         {"outro CNPJ", "400",
          [](TKvBoleto& c, QStringList&) { c.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
          "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!"},
         {"uma linha só", "400", [](TKvBoleto&, QStringList& l) { l = l.mid(0, 1); }, "o arquivo está incompleto"}});
}

}  // namespace
