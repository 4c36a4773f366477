/*
 * Builds in memory the sample manifest and the component settings the MDF-e tests start from, and
 * gets outside judgements on the XML they produce. Both judgements take the same path: the bytes
 * go to a temporary file, a command line tool runs on it, and its exit code becomes a yes or no.
 * ComProtocolo and the table of bad protocol numbers belong together, since each row holds a
 * replacement element and the message expected for it.
 */
#include "fiscal/mdfe/tests/MDFeTesteComum.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvTestPaths.h"

namespace kvtest::mdfe {

using namespace ::mdfe;

QString pastaSchemasMDFe() { return kvtest::arquivoCompartilhado(QStringLiteral("schemas/mdfe/PL_MDFe_300a")); }

Manifesto manifestoCompleto() {
  Manifesto m;
  m.cUF = 43;
  m.tpAmb = 2;
  m.tpEmit = 2;
  m.serie = 1;
  m.nMDF = 123;
  m.cMDF = 123;
  m.modal = 1;
  // A fixed offset of -10800 seconds, so the times carry -03:00 on a computer in another time zone
  // too, with no daylight saving rule applied.
  const QTimeZone fuso(-3 * 3600);
  m.dhEmi = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0), fuso);
  m.dhIniViagem = QDateTime(QDate(2026, 12, 17), QTime(11, 0, 0), fuso);
  m.tpEmis = 1;
  m.verProc = QStringLiteral("3.21");
  m.UFIni = QStringLiteral("RS");
  m.UFFim = QStringLiteral("SP");
  m.carregamento = {{4314902, QStringLiteral("Porto Alegre")}};
  m.percurso = {QStringLiteral("SC"), QStringLiteral("PR")};
  Emitente& e = m.emit;
  e.CNPJ = QStringLiteral("11222333000181");
  e.IE = QStringLiteral("0960000000");
  e.xNome = QStringLiteral("Transportes Kelvor Ltda");
  e.xFant = QStringLiteral("Kelvor Cargas");
  e.xLgr = QStringLiteral("Avenida Ipiranga");
  e.nro = QStringLiteral("1000");
  e.xBairro = QStringLiteral("Azenha");
  e.cMun = 4314902;
  e.xMun = QStringLiteral("Porto Alegre");
  e.CEP = 90160093;
  e.UF = QStringLiteral("RS");
  e.fone = QStringLiteral("(51) 3333-4444");
  m.RNTRC = QStringLiteral("12345678");
  m.valesPedagio = {
      {QStringLiteral("22333444000181"), QStringLiteral("11222333000181"), QStringLiteral("998877"), 57.4}};
  // Filled by position, so the values must follow the order of the struct's fields: tare 8000,
  // capacity 20000 in kg and 60 in m3, then two type codes and the state. The trailer below keeps
  // the same order, with blanks and a zero where it has no value.
  m.tracao = {QStringLiteral("7"),  QStringLiteral("ABC1D23"), QStringLiteral("123456789"), 8000, 20000, 60,
              QStringLiteral("03"), QStringLiteral("02"),      QStringLiteral("RS")};
  m.condutores = {{QStringLiteral("João da Silva"), QStringLiteral("12345678909")},
                  {QStringLiteral("Ana Souza"), QStringLiteral("98765432100")}};
  m.reboques = {{QStringLiteral("8"), QStringLiteral("XYZ9876"), QString(), 5000, 25000, 0, QString(),
                 QStringLiteral("05"), QStringLiteral("RS")}};
  UnidadeTransporte ut;
  ut.tpUnidTransp = 1;
  ut.idUnidTransp = QStringLiteral("ABC1D23");
  ut.lacres = {QStringLiteral("L-100")};
  ut.cargas = {{1, QStringLiteral("CONT01"), {QStringLiteral("C-200")}, 2.5}};
  ut.qtdRat = 1.5;
  MunicipioDescarga d1;
  d1.cMun = 3550308;
  d1.xMun = QStringLiteral("São Paulo");
  d1.nfes = {{QStringLiteral("43261211222333000181550010000001231000001230"), QString(), {ut}}};
  d1.ctes = {{QStringLiteral("43261211222333000181570010000000451000000450"), QString(), {}}};
  MunicipioDescarga d2;
  d2.cMun = 3509502;
  d2.xMun = QStringLiteral("Campinas");
  d2.nfes = {{QStringLiteral("43261211222333000181550010000001241000001241"),
              QStringLiteral("123456789012345678901234567890123456"),
              {}}};
  m.descargas = {d1, d2};
  // Set by hand, not counted: one CT-e in d1, and one NF-e in each of d1 and d2. Adding a document
  // above means changing these as well.
  m.qCTe = 1;
  m.qNFe = 2;
  m.vCarga = 15432.1;
  m.cUnid = QStringLiteral("01");
  m.qCarga = 12000.5;
  m.lacres = {QStringLiteral("LAC-2"), QStringLiteral("LAC-1")};
  m.autXML = {QStringLiteral("33444555000181"), QStringLiteral("12345678909")};
  m.infAdFisco = QStringLiteral("Carga conferida");
  // The & and the angle brackets are raw here, so whatever writes the XML has to escape them or
  // the document is not well formed.
  m.infCpl = QStringLiteral("Entregar & conferir <urgente>");
  return m;
}

void preparaComponente(TKvMDFe& c) {
  const auto& certs = kvtest::certificadosTeste();
  c.SSL.ArquivoPFX = certs.pfxEmpresa();
  c.SSL.setSenha(certs.senha);
  c.Config.PastaSchemas = pastaSchemasMDFe();
  c.Config.UF = QStringLiteral("RS");
  c.Config.Ambiente = 2;
  c.Config.Salvar = false;
  c.Espera = [](int) {};
}

namespace {
int rodaFerramentaMDFe(const QString& programa, const QStringList& args, QString* saida) {
  QProcess p;
  // Both tools report problems on standard error, while readAll takes standard output; merged, the
  // reasons reach the failure message of the test.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  p.waitForFinished(60000);
  if (saida) *saida = QString::fromUtf8(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
}  // namespace

bool xmllintAceita(const QByteArray& xml, const QString& xsd, QString* Saida) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("doc.xml")));
  f.open(QIODevice::WriteOnly);
  f.write(xml);
  // Closing flushes the buffer: the tool is another process and could otherwise read a short or
  // empty file. The folder goes away when the function returns, after the tool has been waited
  // for.
  f.close();
  return rodaFerramentaMDFe(QStringLiteral("xmllint"),
                            {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, f.fileName()}, Saida) == 0;
}

bool xmlsec1Aceita(const QByteArray& xml, const QString& elemento) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("doc.xml")));
  f.open(QIODevice::WriteOnly);
  f.write(xml);
  f.close();
  // The signature refers to the signed element by its Id, and with no DTD xmlsec1 must be told
  // which attribute of which element is the identifier, for example Id of infMDFe.
  return rodaFerramentaMDFe(QStringLiteral("xmlsec1"),
                            {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), elemento,
                             QStringLiteral("--trusted-pem"), kvtest::certificadosTeste().ca(), f.fileName()},
                            nullptr) == 0;
}

// The last value ends in the letter O, not in a zero. Its message quotes the value, so the two
// change together.
const ProtocoloDoEventoRuim ProtocolosDoEventoRuins[3] = {
    {"", "o registro do evento não traz o número do protocolo <nProt>"},
    {"<nProt> </nProt>", "o registro do evento não traz o número do protocolo <nProt>"},
    {"<nProt>94326000000007O</nProt>", "o protocolo '94326000000007O' não é um número (<nProt>)"},
};

QByteArray ComProtocolo(const QByteArray& Resposta, const char* NProt) {
  // The match stops at the next tag, so two protocol elements in one answer are replaced one by
  // one and nothing between them is lost.
  static const QRegularExpression nProt(QStringLiteral("<nProt>[^<]*</nProt>"));
  QString r = QString::fromUtf8(Resposta);
  // An answer with no such element would come back unchanged and the caller would test nothing, so
  // that fails the test here.
  EXPECT_TRUE(r.contains(nProt)) << Resposta.toStdString();
  return r.replace(nProt, QString::fromUtf8(NProt)).toUtf8();
}

}  // namespace kvtest::mdfe
