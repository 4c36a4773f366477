// Unicred SC slips through bank 237: slips of carteira 9 against the python3 reference,
// the CNAB 400 remittance (its detail, the base message record) and the CNAB 240
// segments against golden files and re-read by the reference, the Unicred returns of
// bank 237, the document kinds and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(UnicredSC, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred_sc"));
  QJsonArray casos = d.value(u"boletos").toArray();
  QRandomGenerator r(237);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2025-02-23", "2031-01-17"};
  const char* carteiras[] = {"9", "9", "21", "109"};
  for (int i = 0; i < 80; ++i)
    casos.append(CasoDeBoleto("", carteiras[i % 4],
                              QByteArray::number(r.bounded(Q_INT64_C(100000000000))).constData(),
                              vencimentos[r.bounded(6)],
                              QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))
                                  .toLatin1()
                                  .constData()));
  ConfereBoletos(cobUnicredSC, QStringLiteral("unicred_sc"), d, casos);
  // Carteira 9 and own number 123: key 09, sum 79, remainder 2, digit 9.
  TKvBoleto b;
  CarregaCompleto(b, cobUnicredSC, d);
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("09/00000000123-9"));
}

TEST(UnicredSC, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred_sc"));
  ConfereRemessa(cobUnicredSC, QStringLiteral("unicred_sc"), d, c400, QStringLiteral("unicred_sc.400.rem"));
  // The CNAB 240 segment Q takes only payers with a CPF or a CNPJ.
  ConfereRemessa(cobUnicredSC, QStringLiteral("unicred_sc"), PagadoresComDocumento(d), c240, QStringLiteral("unicred_sc.240.rem"));
}

TEST(UnicredSC, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred_sc"));
  for (const char* layout : {"400", "240"})
    ConfereRetornoComCedente(cobUnicredSC, QStringLiteral("unicred_sc"), d, layout,
                             [](const TKvCedente& c, const QJsonObject& e) {
                               EXPECT_EQ(c.Nome, e.value(u"nome").toString());
                               EXPECT_EQ(SoDigitos(c.Agencia()), QStringLiteral("0101"));
                             });
  // Trusting the file with another bank set, 237 chooses Bradesco, not this class.
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobUnicredRS);
  b.LeCedenteRetorno = true;
  MensagemDoRetorno(b, RetornoDaReferencia(QStringLiteral("unicred_sc"), d, "400"));
  EXPECT_EQ(b.Banco().TipoCobranca(), cobBradesco);
}

TEST(UnicredSC, EspecieDoDocumento) {
  TKvBoleto b;
  CarregaCompleto(b, cobUnicredSC, Dados(QStringLiteral("unicred_sc")));
  TKvTitulo& t = *b.ListadeBoletos[0];
  const struct {
    const char* especie;
    const char* codigo;
  } casos[] = {{"DM", "01"}, {" REC ", "05"}, {"OU", "99"}, {"dm", "dm"}, {"XY", "XY"}};
  for (const auto& c : casos) {
    t.EspecieDoc = QString::fromLatin1(c.especie);
    EXPECT_EQ(b.Banco().BancoClass().EspecieDocToCodigo(t), QLatin1String(c.codigo)) << c.especie;
  }
}

TEST(UnicredSC, Recusas) {
  const QJsonObject d = Dados(QStringLiteral("unicred_sc"));
  ConfereRecusas(
      cobUnicredSC, d,
      {{"espécie sem código de duas letras", [](TKvBoleto&, TKvTitulo& t) { t.EspecieDoc = QStringLiteral("DMI"); }, c400,
        false, "não tem código para a espécie do documento \"DMI\" do título 1"},
       {"multa de 100%", [](TKvBoleto&, TKvTitulo& t) { t.PercentualMulta = 100; }, c400, false,
        "o percentual da multa (posições 67 a 70)"},
       {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); }, c400, false,
        "o protesto de 100 dias"},
       {"carteira sem número", [](TKvBoleto&, TKvTitulo& t) { t.SetCarteira(QStringLiteral("CR")); }, c400, true,
        "não tem código para a carteira \"CR\""}});
}

}  // namespace
