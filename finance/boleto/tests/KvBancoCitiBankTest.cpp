// Citibank (745): slips against the python3 reference, the CNAB 240 remittance against
// a golden file and the reference (built twice by one object), and the refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(CitiBank, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("citibank"));
  // Own numbers of remainder 0 ("14") and 1 ("6"), both digit 0, and the widest one.
  QJsonArray casos;
  for (const char* nosso : {"14", "6", "1", "99999999999"}) casos.append(CasoDeBoleto("", "112", nosso, "2025-03-10", "10.50"));
  casos.append(CasoDeBoleto("", "1", "7", "", "0.01"));
  QRandomGenerator r(745);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 30; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QString::number(r.bounded(1, 999))},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(Q_INT64_C(1), Q_INT64_C(99999999999)))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobCitiBank, QStringLiteral("citibank"), d, casos);

  // The printed beneficiary code leaves out the dash of an empty digit.
  TKvBoleto b;
  CarregaCompleto(b, cobCitiBank, d);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("12345/001234567890-7"));
  b.Cedente.AgenciaDigito = QStringLiteral("3");
  b.Cedente.ContaDigito = QString();
  EXPECT_EQ(s.MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("12345-3/001234567890"));
}

TEST(CitiBank, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // Three slips: P and Q of the third numbered 00005 and 00006, the lot counting 8
  // records and the file 10; "dmi" written "03" and "NP" "99"; a protest 15 days after
  // the due date "115", one on the due date "300"; a rebate cancelled goes as "01".
  ConfereRemessa(cobCitiBank, QStringLiteral("citibank"), Dados(QStringLiteral("citibank")), c240,
                 QStringLiteral("citibank.240.rem"));
}

TEST(CitiBank, Recusas) {
  ConfereRecusas(cobCitiBank, Dados(QStringLiteral("citibank")),
                 {{"CNAB 400", [](TKvBoleto&, TKvTitulo&) {}, c400, false, "Layout CNAB 400 não disponível para o banco CITIBANK"},
                  {"boleto reemitido pelo banco", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoReemite; },
                   c240, false,
                   "a emissão do boleto (posições 61 a 61) do registro segmento P do título 1 (documento NF-0001) não tem código "
                   "no banco para o boleto reemitido pelo banco"}});
}

}  // namespace
