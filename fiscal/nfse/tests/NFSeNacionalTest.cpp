// The DPS of the national NFS-e standard made from the RPS's TX2 batch: batches
// written from small movements become DPS that pass the layout's schema (checked
// by xmllint) and whose signature with the test company's A1 certificate verifies
// (xmlsec1); a batch lacking a value the DPS requires is refused with the value
// named, and nothing is made.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "fiscal/nfse/NFSeLote.h"
#include "fiscal/nfse/NFSeNacional.h"
#include "platform/KvDFeSSL.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvTestPaths.h"

namespace kvtest {
namespace {

using namespace nfse;

// The repository's DPS schemas.
QString schemas() {
  // An ASSERT cannot be used in a function that returns a value, so an absent folder is recorded
  // as a failure and the empty path is still returned.
  const QString pasta = arquivoCompartilhado(QStringLiteral("schemas/nfse/v1.00"));
  EXPECT_FALSE(pasta.isEmpty());
  return pasta;
}

// Runs a program to its end, waiting at most 60 seconds, and returns its exit code. A crash gives
// -1, so that it cannot be taken for the 0 of success.
int roda(const QString& programa, const QStringList& args, QString* saida = nullptr) {
  QProcess p;
  // Both tools explain a refusal on the error channel; merging the channels brings that text into
  // saida for the failure message.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  p.waitForFinished(60000);
  if (saida) *saida = QString::fromUtf8(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Runs a tool on the document written to a file; its exit code and output.
int rodaSobre(const QString& programa, QStringList args, const QByteArray& xml, QString* saida) {
  // The folder and the file in it are deleted on return, which is late enough because roda waits
  // for the tool.
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("dps.xml")));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(xml);
  // Closing flushes the buffered bytes; without it the tool could read a truncated document.
  f.close();
  args << f.fileName();
  return roda(programa, args, saida);
}

// With --schema, xmllint exits with 0 only when the document validates; --noout keeps the document
// itself out of the output.
bool xmllintValida(const QByteArray& xml, QString* saida) {
  return rodaSobre(
             QStringLiteral("xmllint"),
             {QStringLiteral("--noout"), QStringLiteral("--schema"), schemas() + QStringLiteral("/DPS_v1.00.xsd")}, xml,
             saida) == 0;
}

// Without a DTD xmlsec1 does not know that Id on infDPS is an identifier, and the signature's
// "#DPS..." reference would not resolve; --id-attr tells it so. The test CA is given as the
// trusted root, so the signer's certificate has to chain up to it as well.
bool xmlsec1Verifica(const QByteArray& xml, QString* saida) {
  return rodaSobre(QStringLiteral("xmlsec1"),
                   {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                    QStringLiteral("http://www.sped.fazenda.gov.br/nfse:infDPS"), QStringLiteral("--trusted-pem"),
                    certificadosTeste().ca()},
                   xml, saida) == 0;
}

// A service order of a shop in Florianópolis outside the Simples Nacional: two
// items, the taker a company with its address.
struct Movimento {
  TelaNFSe T;
  MovimentoLoteNFSe M;
  // Kept beside M and copied into its SimplesNacional by lote(), so a case that sets
  // M.SimplesNacional directly has it overwritten.
  bool Simples = false;
};

// The movement that the tests below start from, complete enough to become a DPS as it stands. The
// refusal cases each spoil one thing in it, so a value taken out here would make them fail for the
// wrong reason.
Movimento movimentoBase() {
  Movimento m;
  TelaNFSe& t = m.T;
  t.Empresa = "LOJA";
  t.NumeroDocumento = "OS-000012";
  t.NumeroRPS = "000077";
  t.EmitCNPJ = "11.222.333/0001-81";
  t.EmitInscricaoMunicipal = "123456";
  t.EmitRazao = "Oficina São José Ltda";
  t.EmitCidade = "Florianópolis";
  t.EmitCodCidade = "4205407";
  t.EmitUF = "SC";
  t.EmitFone = "(48) 3222-1100";
  t.ClienteCnpj = "12.345.678/0001-90";
  t.ClienteRazaoSocial = "Transportes União SA";
  t.ClienteInscricaoMunicipal = "998877";
  t.ClienteInscricaoEstadual = "254000111";
  t.ClienteTipoEndereco = "Rua";
  t.ClienteEndereco = "das Flores";
  t.ClienteNumero = "100";
  t.ClienteComplemento = "Sala 2";
  t.ClienteBairro = "Centro";
  t.ClienteCidade = "Florianópolis";
  t.ClienteCodigoCidade = "4205407";
  t.ClienteUf = "SC";
  t.ClienteCep = "88010-000";
  t.ClienteTelefone = "(48) 9999-0000";
  t.ClienteEmail = "compras@uniao.com.br";
  t.TipoTrib = "6 - Tributável dentro do município ";
  t.IssRetido = "2 - Não retido";
  t.IncCultural = "2 - Não";
  t.RegEspTrib = "";
  // Three digits, the form that reaches the DPS as cTribMun; a code such as 1401 is left out of
  // it.
  t.CodigoTributacaoMunicipio = "101";
  // Both items share the rate of 5 %, because the DPS has room for a single one: 100 and 50 give
  // services of 150,00 and an ISS of 7,50.
  ItemLoteNFSe a, b;
  a.Total = Currency(100.0);
  a.Iss = 5;
  a.Detalhada = "Troca de óleo";
  b.Total = Currency(50.0);
  b.Iss = 5;
  b.Detalhada = "Revisão";
  m.M.Itens = {a, b};
  m.M.CodigoServico = "140101";
  m.M.Cnae = "4520001";
  return m;
}

// The batch lines of a movement, made by the same LinhasLoteTx2 that the batch tests call. The
// fixed date and time make dhEmi and dCompet predictable, and the movement is copied so the
// caller's stays as it was.
QStringList lote(const Movimento& m) {
  MovimentoLoteNFSe M = m.M;
  M.SimplesNacional = m.Simples;
  return LinhasLoteTx2(m.T, M, QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
}

OpcoesDPS opcoes() {
  OpcoesDPS o;
  // The offset is in seconds: -3 * 3600 = -10800, written in the DPS as the -03:00 at the end of
  // dhEmi.
  o.DeslocamentoUtc = -3 * 3600;
  return o;
}

// One TDFeSSL shared by the tests of this program, given its certificate and password on the first
// call. It keeps them from then on, so a test that needs an instance without a certificate must
// create its own.
TDFeSSL& facadeComCertificado() {
  static TDFeSSL ssl;
  static bool pronto = false;
  if (!pronto) {
    ssl.ArquivoPFX = certificadosTeste().pfxEmpresa();
    ssl.setSenha(certificadosTeste().senha);
    pronto = true;
  }
  return ssl;
}

// Each movement goes the full way from batch to signed DPS. The text is compared by fragments,
// while xmllint and xmlsec1 judge the whole document independently of the code under test.
TEST(NFSeNacional, DpsDosLotesValidaEAssinaturaConfere) {
  struct Caso {
    const char* nome;
    std::function<void(Movimento&)> muda;
    QStringList contem, naoContem;
  };
  // In the first case the Id is DPS, the municipality 4205407, a 2, the CNPJ 11222333000181, the
  // series 00001 and the RPS number padded to 15 digits, 000000000000077. The issuer's name is
  // expected to be absent, although the batch carries it.
  const QList<Caso> casos{
      {"tomador CNPJ com endereco, ISS 5%",
       [](Movimento&) {},
       {"<infDPS Id=\"DPS420540721122233300018100001000000000000077\">", "<tpAmb>2</tpAmb>",
        "<dhEmi>2026-03-05T14:07:09-03:00</dhEmi>", "<nDPS>77</nDPS>", "<dCompet>2026-03-05</dCompet>",
        "<prest><CNPJ>11222333000181</CNPJ><IM>123456</IM><fone>4832221100</fone><regTrib><opSimpNac>1</opSimpNac>"
        "<regEspTrib>0</regEspTrib></regTrib></prest>",
        "<toma><CNPJ>12345678000190</CNPJ><IM>998877</IM><xNome>Transportes União SA</xNome><end><endNac>"
        "<cMun>4205407</cMun><CEP>88010000</CEP></endNac><xLgr>Rua das Flores</xLgr><nro>100</nro>"
        "<xCpl>Sala 2</xCpl><xBairro>Centro</xBairro></end>",
        "<cTribNac>140101</cTribNac><cTribMun>101</cTribMun><xDescServ>Troca de oleo|Revisao</xDescServ>",
        "<vServ>150.00</vServ>", "<tribISSQN>1</tribISSQN><pAliq>5.00</pAliq><tpRetISSQN>1</tpRetISSQN>",
        "<indTotTrib>0</indTotTrib>"},
       {"<tribFed>", "<xNome>Oficina"}},
      {"Simples ME/EPP, tomador CPF sem endereco, aliquota zero",
       [](Movimento& m) {
         m.Simples = true;
         m.T.RegEspTrib = "6 - Micro. e Emp. Peq. Porte, (ME EPP) ";
         m.T.NaturezaTrib = "1 - Simples Nacional";
         m.T.ClienteCnpj.clear();
         m.T.ClienteCpf = "529.982.247-25";
         // The address fields are emptied together, since a half-filled address is refused.
         // ClienteCidade and ClienteUf keep their values, which shows that these two alone do not
         // bring in an end element.
         m.T.ClienteTipoEndereco = m.T.ClienteEndereco = m.T.ClienteNumero = m.T.ClienteBairro = "";
         m.T.ClienteComplemento = m.T.ClienteCodigoCidade = m.T.ClienteCep = "";
         // With both rates at 0 the batch declares no ISS, so pAliq is left out rather than
         // written as 0.00.
         m.M.Itens[0].Iss = m.M.Itens[1].Iss = 0;
       },
       {"<opSimpNac>3</opSimpNac><regApTribSN>1</regApTribSN><regEspTrib>0</regEspTrib>",
        "<toma><CPF>52998224725</CPF>", "<tribISSQN>1</tribISSQN><tpRetISSQN>1</tpRetISSQN>"},
       {"<end>", "<pAliq>"}},
      {"ISS retido pelo tomador, retencoes federais, MEI",
       [](Movimento& m) {
         m.Simples = true;
         m.T.RegEspTrib = "5 - Microempresário Individual (MEI) ";
         // IssRetido still says not withheld here; the taxation type "5 - Retida" is enough by
         // itself to give tpRetISSQN 2.
         m.T.TipoTrib = "5 - Retida ";
         // ServInss becomes vRetCP, ServIr vRetIRRF and ServCsll vRetCSLL. PIS stays at zero
         // because a withheld PIS without its CST is refused, and then no piscofins is expected.
         m.M.ServInss = Currency(11.0);
         m.M.ServIr = Currency(2.25);
         m.M.ServCsll = Currency(1.5);
       },
       {"<opSimpNac>2</opSimpNac><regEspTrib>0</regEspTrib>", "<tpRetISSQN>2</tpRetISSQN>",
        "<tribFed><vRetCP>11.00</vRetCP><vRetIRRF>2.25</vRetIRRF><vRetCSLL>1.50</vRetCSLL></tribFed>"},
       {"<regApTribSN>", "<piscofins>"}},
      // The batch declares no ISS when its first item has no rate (ValorIss 0), and so does the DPS.
      {"primeiro item sem aliquota, o outro com",
       [](Movimento& m) { m.M.Itens[0].Iss = 0; },
       {"<tribISSQN>1</tribISSQN><tpRetISSQN>1</tpRetISSQN>"},
       {"<pAliq>"}},
      {"ISS retido escolhido na tela, tributavel no municipio",
       [](Movimento& m) { m.T.IssRetido = "1 - Retido"; },
       {"<tribISSQN>1</tribISSQN><pAliq>5.00</pAliq><tpRetISSQN>2</tpRetISSQN>"},
       {"<tpRetISSQN>1</tpRetISSQN>"}},
      {"nao incidencia, regime de cooperativa, texto com & e <, sem tomador",
       [](Movimento& m) {
         m.T.TipoTrib = "3 - Não Incidência no Município ";
         m.T.RegEspTrib = "4 - Cooperativa ";
         // Tests escaping and the loss of accents together. The expected fragment stops before the
         // closing >, which XML allows in text either escaped or as it is.
         m.M.Itens[1].Detalhada = "Peças & serviços <garantia>";
         // The name has to go along with the CNPJ: a taker with a name and no document is refused,
         // not left out.
         m.T.ClienteCnpj = m.T.ClienteRazaoSocial = m.T.ClienteEmail = m.T.ClienteTelefone = "";
         m.T.ClienteInscricaoMunicipal = m.T.ClienteEndereco = m.T.ClienteNumero = m.T.ClienteBairro = "";
         m.T.ClienteCodigoCidade = m.T.ClienteCep = "";
       },
       {"<regEspTrib>1</regEspTrib>", "<tribISSQN>4</tribISSQN>",
        "<xDescServ>Troca de oleo|Pecas &amp; servicos &lt;garantia"},
       {"<toma>"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh base for each case, so that the changes of one do not carry over into the next.
    Movimento m = movimentoBase();
    c.muda(m);
    const ResultadoDPS r = GerarDPSAssinada(lote(m), opcoes(), facadeComCertificado(), schemas());
    // Fatal, since the checks below need the XML; a case that fails here ends the test and the
    // cases after it do not run.
    ASSERT_TRUE(r.Ok) << r.Erro.toStdString();
    const QString xml = QString::fromUtf8(r.Xml);
    for (const QString& s : c.contem) EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
    for (const QString& s : c.naoContem) EXPECT_FALSE(xml.contains(s)) << s.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    // The signature must point at the Id of this very infDPS, or it would not cover the data of
    // the DPS.
    EXPECT_TRUE(xml.contains(QStringLiteral("URI=\"#") + r.Id + QLatin1Char('"')));
    QString saida;
    EXPECT_TRUE(xmllintValida(r.Xml, &saida)) << saida.toStdString();
    EXPECT_TRUE(xmlsec1Verifica(r.Xml, &saida)) << saida.toStdString();
  }
}

// Shows that xmlsec1Verifica can fail, without which its successes in the other test would prove
// little.
TEST(NFSeNacional, AssinaturaNaoConfereDepoisDeAlterada) {
  const ResultadoDPS r = GerarDPSAssinada(lote(movimentoBase()), opcoes(), facadeComCertificado(), schemas());
  ASSERT_TRUE(r.Ok) << r.Erro.toStdString();
  QByteArray alterado = r.Xml;
  // The new amount is still valid by the schema, so the refusal can come only from the signature.
  // Were the text not found, the document would stay intact, the signature would verify and the
  // last check would fail.
  alterado.replace("<vServ>150.00</vServ>", "<vServ>15.00</vServ>");
  QString saida;
  EXPECT_TRUE(xmllintValida(alterado, &saida)) << saida.toStdString();
  EXPECT_FALSE(xmlsec1Verifica(alterado, &saida));
}

// Each case takes away or spoils one value and expects the message that names it, with the
// offending value quoted where the batch carries one.
TEST(NFSeNacional, LoteSemValorExigidoRecusadoComONome) {
  struct Caso {
    const char* nome;
    std::function<void(Movimento&)> muda;
    const char* mensagem;
  };
  // In the case of different rates the ISS is 100 at 5 % plus 50 at 2 %, 5,00 + 1,00 = 6,00, while
  // the first item's 5 % over 150,00 would give 7,50. No single rate explains the batch, so it is
  // refused.
  const QList<Caso> casos{
      {"codigo de servico da lista antiga", [](Movimento& m) { m.M.CodigoServico = "14.01"; },
       "falta o código de tributação nacional do serviço com 6 dígitos, item, subitem e desdobro (o lote traz "
       "\"14.01\")."},
      {"produto sem codigo de servico", [](Movimento& m) { m.M.CodigoServico.clear(); },
       "falta o código de tributação nacional do serviço"},
      {"movimento sem itens", [](Movimento& m) { m.M.Itens.clear(); },
       "falta a discriminação do serviço (o texto detalhado dos itens)."},
      {"itens sem texto detalhado",
       [](Movimento& m) {
         // The items remain and only their texts go, which ends in the same refusal as a movement
         // with no items.
         for (ItemLoteNFSe& i : m.M.Itens) i.Detalhada.clear();
       },
       "falta a discriminação do serviço"},
      {"PIS retido sem CST", [](Movimento& m) { m.M.ServPis = Currency(1.5); },
       "falta a situação tributária (CST) do PIS e da COFINS, que a DPS exige com os valores retidos de PIS (1,50) "
       "e COFINS (0,00)."},
      {"aliquotas diferentes nos itens", [](Movimento& m) { m.M.Itens[1].Iss = 2; },
       "falta uma alíquota única do ISS para os itens: o ISS do lote (6,00) não é a alíquota do primeiro item (5,00%) "
       "sobre o valor dos serviços (150,00)."},
      {"Simples sem MEI nem ME/EPP", [](Movimento& m) { m.Simples = true; },
       "falta o enquadramento do prestador no Simples Nacional, MEI ou ME/EPP"},
      {"CPF do tomador incompleto",
       [](Movimento& m) {
         // The CNPJ is emptied so that the CPF is the document used; 529.982 has six digits,
         // neither 11 nor 14.
         m.T.ClienteCnpj.clear();
         m.T.ClienteCpf = "529.982";
       },
       "falta o CPF ou CNPJ do tomador com 11 ou 14 dígitos (o lote traz \"529.982\")."},
      {"tomador com nome e sem documento", [](Movimento& m) { m.T.ClienteCnpj.clear(); },
       "falta o CPF ou CNPJ do tomador."},
      {"endereco do tomador sem numero", [](Movimento& m) { m.T.ClienteNumero.clear(); },
       "falta o número do endereço do tomador."},
      {"CEP do tomador curto", [](Movimento& m) { m.T.ClienteCep = "8801"; }, "falta o CEP do tomador com 8 dígitos"},
      {"isenta sem beneficio", [](Movimento& m) { m.T.TipoTrib = "1 - Isenta de ISS "; },
       "falta o número do benefício municipal"},
      {"imune sem tipo", [](Movimento& m) { m.T.TipoTrib = "2 - Imune "; }, "falta o tipo de imunidade do ISSQN"},
      {"exigibilidade suspensa sem processo",
       [](Movimento& m) { m.T.NaturezaTrib = "4 - Exig. susp. decisão judicial"; },
       "falta o número do processo que suspende a exigibilidade do ISS"},
      {"numero do RPS vazio", [](Movimento& m) { m.T.NumeroRPS.clear(); }, "falta o número do RPS."},
      {"municipio do prestador sem codigo", [](Movimento& m) { m.T.EmitCodCidade.clear(); },
       "falta o código IBGE do município do prestador."},
      {"CNPJ do prestador vazio", [](Movimento& m) { m.T.EmitCNPJ.clear(); }, "falta o CPF ou CNPJ do prestador."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Movimento m = movimentoBase();
    c.muda(m);
    // MontarDPS works without a certificate, so these refusals come from the batch's contents
    // alone.
    const ResultadoDPS r = MontarDPS(lote(m), opcoes());
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Xml.isEmpty());
    EXPECT_TRUE(r.Erro.startsWith(QStringLiteral("A DPS do padrão nacional da NFS-e não pode ser montada: ")))
        << r.Erro.toStdString();
    // Some of the expected messages are only the beginning of the real one, hence contains. They
    // hold accents, so they are read as UTF-8.
    EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(c.mensagem))) << r.Erro.toStdString();
    // Refused before any signature: the full path gives the same message.
    EXPECT_EQ(GerarDPSAssinada(lote(m), opcoes(), facadeComCertificado(), schemas()).Erro, r.Erro);
  }
}

// Batch values that the DPS cannot hold do not stop it: they come back in SemLugar as the batch's
// own key=value lines, so that they can be shown instead of being lost silently.
TEST(NFSeNacional, ValoresDoLoteSemLugarNaDps) {
  Movimento comDesconto = movimentoBase();
  // The discount shows up as ValorDeducoes=10,00, yet the ISS stays at 7,50, that is 5 % of the
  // full 150,00 and not of 140,00.
  comDesconto.M.Itens[0].Desconto = Currency(10.0);
  const ResultadoDPS r = MontarDPS(lote(comDesconto), opcoes());
  ASSERT_TRUE(r.Ok) << r.Erro.toStdString();
  for (const char* s :
       {"CodigoCnae=4520001", "InscricaoEstadualTomador=254000111", "ValorDeducoes=10,00", "IncentivadorCultural=2",
        "MunicipioIncidencia=4205407", "ValorIss=7,50", "RazaoSocialPrestador=Oficina São José Ltda"})
    EXPECT_TRUE(r.SemLugar.contains(QString::fromUtf8(s))) << s;
  // What the DPS holds, the batch's bookkeeping and zero amounts are not listed.
  for (const QString& l : r.SemLugar)
    for (const char* chave : {"CpfCnpjTomador=", "ValorServicos=", "NumeroLote=", "ValorCofins=", "EmailTomador=",
                              "DescricaoCidadeTomador=", "CodigoTributacaoMunicipio="})
      EXPECT_FALSE(l.startsWith(QLatin1String(chave))) << l.toStdString();

  // A municipal code of another form than three digits stays out of the DPS and in the list.
  Movimento m = movimentoBase();
  // Four digits where cTribMun takes three. The DPS is still made, without the element, and the
  // code is reported in SemLugar.
  m.T.CodigoTributacaoMunicipio = "1401";
  const ResultadoDPS r2 = MontarDPS(lote(m), opcoes());
  ASSERT_TRUE(r2.Ok) << r2.Erro.toStdString();
  EXPECT_FALSE(r2.Xml.contains("<cTribMun>"));
  EXPECT_TRUE(r2.SemLugar.contains(QStringLiteral("CodigoTributacaoMunicipio=1401")));
}

// Three failures, each with its own opening text: signing without a certificate, a document the
// schema refuses and a folder with no schema in it.
TEST(NFSeNacional, FalhasDeAssinaturaEValidacaoEmPortugues) {
  const QStringList linhas = lote(movimentoBase());
  // Without a certificate nothing is signed.
  TDFeSSL semCertificado;
  // A local instance is needed, because the shared one already holds the test certificate.
  ResultadoDPS r = GerarDPSAssinada(linhas, opcoes(), semCertificado, schemas());
  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(r.Erro.startsWith(QStringLiteral("Não foi possível assinar a DPS da NFS-e: "))) << r.Erro.toStdString();

  // The schema's findings, and a folder without the schema.
  QString erro;
  // MontarDPS gives the document unsigned, and it passes all the same, so validation does not
  // depend on the signature.
  QByteArray xml = MontarDPS(linhas, opcoes()).Xml;
  EXPECT_TRUE(ValidarDPS(facadeComCertificado(), xml, schemas(), erro)) << erro.toStdString();
  // Removing a required element makes the validator complain about the one it meets in its place,
  // which is why the message is expected to name prest and not cLocEmi.
  xml.replace("<cLocEmi>4205407</cLocEmi>", "");
  EXPECT_FALSE(ValidarDPS(facadeComCertificado(), xml, schemas(), erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A DPS da NFS-e não é válida pelo schema do padrão nacional:")));
  EXPECT_TRUE(erro.contains(QStringLiteral("prest"))) << erro.toStdString();
  QTemporaryDir vazia;
  // The same erro is passed again and must now begin with the new message, so ValidarDPS has to
  // replace the earlier text rather than append to it.
  EXPECT_FALSE(ValidarDPS(facadeComCertificado(), xml, vazia.path(), erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Schema da DPS da NFS-e não encontrado em "))) << erro.toStdString();
  // The same nfse/schemas folder under the program's that preparaLojaNFSe fills for the sending
  // tests.
  EXPECT_EQ(PastaSchemasNFSeNacional(QStringLiteral("/opt/kelvor")), QStringLiteral("/opt/kelvor/nfse/schemas"));
}

}  // namespace
}  // namespace kvtest
