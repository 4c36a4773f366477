/*
 * Tests the parts of the component that answer without a transmission: the QR code address, the
 * choice of service address, the status code groups and the event schema names. The fixture loads
 * a small table of services and a security code; a test then changes the configuration and asks
 * the component again. Settings build up within a test body, so the order of its steps matters.
 * The QR code hashes are fixed texts, so a change in the joined fields or their order shows as
 * another hash.
 */
#include <gtest/gtest.h>

#include "fiscal/tests/KvTesteQString.h"

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeGerador.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvTestPaths.h"

namespace {
// Sections are named by model, state or contingency authoriser, and a final H; a key is the
// service name with its version. The two QR code addresses of PR already hold a query, one open
// with x=1 and one ending in p=, and the joining checks for state 41 rely on that.
const char* const kTabelaNFe =
    "[NFCe_SP_H]\r\nURL-QRCode_1.00=https://qr/1\r\nURL-QRCode_2.00=https://qr/2\r\nURL-ConsultaNFCe_2.00=https://consulta/2\r\n"
    "NfeAutorizacao_4.00=https://sp/nfce-aut\r\n"
    "[NFCe_PR_H]\r\nURL-QRCode_1.00=https://pr/qr?x=1\r\nURL-QRCode_2.00=https://pr/qr?p=\r\n"
    "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sp/aut\r\nRecepcaoEvento_1.00=https://sp/eve\r\n"
    "[NFe_SVC-RS_H]\r\nNfeAutorizacao_4.00=https://svcrs/aut\r\n"
    "[NFe_SVC-AN_H]\r\nNfeAutorizacao_4.00=https://svcan/aut\r\n";

struct NFe : ::testing::Test {
  void SetUp() override {
    nfe.Configuracoes()->WebServices()->SetParams(QString::fromLatin1(kTabelaNFe).split(QStringLiteral("\r\n")));
    nfe.Configuracoes()->Geral()->SetIdCSC(QStringLiteral("1"));
    nfe.Configuracoes()->Geral()->SetCSC(QStringLiteral(" TOKEN123 "));
    // The zone mode is global configuration. fuso_ is built with the fixture, before SetUp runs,
    // so it is handed the configuration ahead of this change.
    TimeZoneConf().SetModoDeteccao(tzPCN);
  }
  // Holds date, total, ICMS, digest and layout fixed, so two results differ by the state, the key
  // and the configuration alone.
  QString qr(int cUF, const QString& chave) {
    return nfe.GetURLQRCode(cUF, taHomologacao, chave, QString(), QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30)),
                            10.5, 0, QStringLiteral("abc="), 4.0);
  }
  TKvNFe nfe;
  kvtest::GuardaGlobal fuso_{TimeZoneConf()};
};
const QString kChave = QStringLiteral("35240111222333000181650010000000011000000010");
}  // namespace

TEST_F(NFe, QRCodeVersao2EVersao1) {
  // Both setters normalise: the id 1 is padded to six digits and the blanks around the code are
  // dropped.
  EXPECT_EQ(nfe.Configuracoes()->Geral()->IdCSC(), QStringLiteral("000001"));
  EXPECT_EQ(nfe.Configuracoes()->Geral()->CSC(), QStringLiteral("TOKEN123"));
  // The version-2 code writes the token id without its padding: 000001 becomes the last 1 of
  // key|2|2|1.
  EXPECT_EQ(qr(35, kChave), QStringLiteral("https://qr/2?p=35240111222333000181650010000000011000000010|2|2|1|"
                                           "D75AFFC607BFB1295E4FB6FE743BC6308BC84F97"));
  // Offline emission (digit 35 of the key is 9) carries day, value and digest.
  EXPECT_EQ(qr(35, QStringLiteral("35240111222333000181650010000000019000000016")),
            QStringLiteral("https://qr/2?p=35240111222333000181650010000000019000000016|2|2|15|10.50|6162633d|1|"
                           "B954A1A99A8F6BBE868861E41ABA1EF0F97A728B"));
  // Version 0 on layout 4.00 is raised to version 1: hex in lower case for SP, token id of 6 digits.
  nfe.Configuracoes()->Geral()->VersaoQRCode = veqr000;
  EXPECT_EQ(qr(35, kChave),
            QStringLiteral("https://qr/1?chNFe=35240111222333000181650010000000011000000010&nVersao=100&tpAmb=2&dhEmi="
                           "323032342d30312d31355431303a32303a33302d30333a3030&vNF=10.50&vICMS=0.00&digVal=6162633d"
                           "&cIdToken=000001&cHashQRCode=487F0356B272770D520791B0D67ABC838221009E"));
  // A base address with "?" gets "&"; one with "?p=" does not repeat it.
  EXPECT_TRUE(qr(41, kChave).startsWith(QStringLiteral("https://pr/qr?x=1&chNFe=")));
  nfe.Configuracoes()->Geral()->VersaoQRCode = veqr200;
  EXPECT_TRUE(qr(41, kChave).startsWith(QStringLiteral("https://pr/qr?p=3524")));
  EXPECT_EQ(nfe.GetURLConsultaNFCe(35, taHomologacao, 4.0), QStringLiteral("https://consulta/2"));
}

// The QR code carries the note's total and ICMS as the XML writes them, rounded:
// a total of 10.125 or 1.005 is 10.13 or 1.01 there, as in the note.
TEST_F(NFe, QRCodeLevaOsValoresArredondadosComoOXml) {
  const QString offline = QStringLiteral("35240111222333000181650010000000019000000016");
  const QDateTime dh(QDate(2024, 1, 15), QTime(10, 20, 30));
  // The doubles nearest 1.005 and 2.675 lie just below the half cent, so plain binary rounding
  // would give 1.00 and 2.67; 10.125 is exact, and rounding half to even would give 10.12.
  for (const auto& [valor, texto] : {std::pair{1.005, "1.01"}, std::pair{10.125, "10.13"}, std::pair{2.675, "2.68"}}) {
    EXPECT_TRUE(nfe.GetURLQRCode(35, taHomologacao, offline, QString(), dh, valor, 0, QStringLiteral("abc="), 4.0)
                    .contains(QStringLiteral("|15|%1|").arg(QLatin1String(texto))))
        << texto;
    EXPECT_EQ(KvFormatarDecimal(valor, 2), QLatin1String(texto));
  }
  nfe.Configuracoes()->Geral()->VersaoQRCode = veqr000;
  const QString v1 = nfe.GetURLQRCode(35, taHomologacao, kChave, QString(), dh, 1.005, 2.675, QStringLiteral("abc="), 4.0);
  EXPECT_TRUE(v1.contains(QStringLiteral("&vNF=1.01&vICMS=2.68&"))) << v1.toStdString();
}

// Without a security code the QR code's stand-in token takes the key's year in
// four digits, its century from the note's emission (not from today): a note of
// 1999 gives the same code as the token written out with 1999.
TEST_F(NFe, TokenSubstitutoTomaOAnoDaChave) {
  // The key holds the year as two digits, at its third and fourth places. The second case crosses
  // a century: 00 with an emission on the last day of 2099 must read 2100, not 2000.
  const struct {
    const char* chave;
    QDate emissao;
    int ano;
  } casos[] = {{"35990111222333000181650010000000011000000010", QDate(1999, 12, 31), 1999},
               {"35000111222333000181650010000000011000000010", QDate(2099, 12, 31), 2100},
               {"35240111222333000181650010000000011000000010", QDate(2024, 1, 15), 2024}};
  for (const auto& c : casos) {
    const QString chave = QLatin1String(c.chave);
    const QDateTime dh(c.emissao, QTime(23, 59, 0));
    nfe.Configuracoes()->Geral()->SetCSC(QString());
    const QString semCodigo = nfe.GetURLQRCode(35, taHomologacao, chave, QString(), dh, 10.5, 0, QStringLiteral("abc="), 4.0);
    // The token id "1" of the version-2 code adds no digits of its own.
    nfe.Configuracoes()->Geral()->SetCSC(chave.mid(6, 8) + QString::number(c.ano));
    // The token written out is eight digits of the key from index 6 and then the year: 11222333
    // and 1999 give 112223331999. Nothing but the code changed between the two calls, so equal
    // addresses mean equal tokens.
    EXPECT_EQ(semCodigo,
              nfe.GetURLQRCode(35, taHomologacao, chave, QString(), dh, 10.5, 0, QStringLiteral("abc="), 4.0))
        << c.chave;
  }
}

TEST_F(NFe, EnderecoPelaFormaDeEmissaoEModelo) {
  KV_REQUER_COMPARTILHADO(schemas, "schemas/nfe/PL_009_V4");
  nfe.Configuracoes()->Arquivos()->SetPathSchemas(schemas);
  double v = 0;
  QString url, ns, acao;
  nfe.EnderecoServico(loNfeAutorizacao, v, url, ns, acao);
  EXPECT_EQ(url, QStringLiteral("https://sp/aut"));
  EXPECT_DOUBLE_EQ(v, 4.0);
  nfe.Configuracoes()->Geral()->FormaEmissao = teSVCRS;
  nfe.EnderecoServico(loNfeAutorizacao, v, url, ns, acao);
  EXPECT_EQ(url, QStringLiteral("https://svcrs/aut"));
  nfe.Configuracoes()->Geral()->FormaEmissao = teSVCAN;
  nfe.EnderecoServico(loNfeAutorizacao, v, url, ns, acao);
  EXPECT_EQ(url, QStringLiteral("https://svcan/aut"));
  // These two forms stay at the state's own address. teOffLine is still set when the model changes
  // below.
  for (TdfeTipoEmissao t : {teContingencia, teOffLine}) {
    nfe.Configuracoes()->Geral()->FormaEmissao = t;
    nfe.EnderecoServico(loNfeAutorizacao, v, url, ns, acao);
    EXPECT_EQ(url, QStringLiteral("https://sp/aut"));
  }
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFCe);
  EXPECT_EQ(nfe.NomeModeloDFe(), QStringLiteral("NFCe"));
  nfe.EnderecoServico(loNfeAutorizacao, v, url, ns, acao);
  EXPECT_EQ(url, QStringLiteral("https://sp/nfce-aut"));
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFe);
  EXPECT_EQ(nfe.VersaoServico(loRecepcaoEvento), QStringLiteral("1.00"));
}

TEST_F(NFe, CodigosDeStatusEServicoDeAutorizacao) {
  for (int c : {100, 110, 150, 301, 302, 303}) EXPECT_TRUE(TKvNFe::CstatConfirmada(c)) << c;
  for (int c : {101, 104, 135, 539}) EXPECT_FALSE(TKvNFe::CstatConfirmada(c)) << c;
  for (int c : {101, 135, 151, 155}) EXPECT_TRUE(TKvNFe::CstatCancelada(c)) << c;
  EXPECT_FALSE(TKvNFe::CstatCancelada(100));
  // The answer depends on layout, model and state together: with 3.10 in state 13 the NF-e uses
  // the service and the NFC-e does not.
  EXPECT_TRUE(TKvNFe::UsaAutorizacao(ve400, moNFCe, 13));
  EXPECT_FALSE(TKvNFe::UsaAutorizacao(ve310, moNFCe, 13));
  EXPECT_TRUE(TKvNFe::UsaAutorizacao(ve310, moNFe, 13));
  EXPECT_FALSE(TKvNFe::UsaAutorizacao(ve300, moNFe, 35));
  int mudancas = 0;
  nfe.OnStatusChange = [&] { ++mudancas; };
  nfe.SetStatus(3);
  nfe.SetStatus(3);
  nfe.SetStatus(0);
  EXPECT_EQ(mudancas, 2);
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFCe);
  nfe.Configuracoes()->Arquivos()->SetPathSchemas(QStringLiteral("/s"));
  // Under the NFC-e model the EPEC schema carries the model in its name and the cancellation one
  // does not; version 0 gives no name.
  EXPECT_EQ(nfe.ArquivoSchemaEvento(schEnvEPEC, 1.0), QStringLiteral("/s/e110140NFCe_v1.00.xsd"));
  EXPECT_EQ(nfe.ArquivoSchemaEvento(schcancNFe, 1.0), QStringLiteral("/s/e110111_v1.00.xsd"));
  EXPECT_TRUE(nfe.ArquivoSchemaEvento(schcancNFe, 0).isEmpty());
}
