/*
 * Supplies what the CT-e tests share: the schema folder, a CT-e with its optional groups widely
 * filled in, and a signer set up with the test certificate. The document comes back by value, so a
 * test can change or empty fields without touching another's. Its dates and numbers are fixed,
 * which keeps what is generated from them repeatable. It is not yet generated or signed, and
 * preparaAssinador must have run on the signer before that is done.
 */
#include "fiscal/cte/tests/CTeTesteComum.h"

#include <QTimeZone>

#include "platform/KvDFeSSL.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvTestPaths.h"

namespace kvtest::cte {

using namespace ::cte;

QString pastaSchemasCTe() { return kvtest::arquivoCompartilhado(QStringLiteral("schemas/cte/PL_CTe_400")); }

namespace {
// Parties differ only in document, registration, name and city; the rest of the address is common.
// The address is filled by position, so it depends on the field order of its type. As a number,
// the postal code 1310100 has lost its leading zero and needs padding to eight digits.
Participante parteTesteCTe(const QString& doc, const QString& ie, const QString& nome, int cMun, const QString& xMun,
                           const QString& uf) {
  Participante p;
  p.CNPJCPF = doc;
  p.IE = ie;
  p.xNome = nome;
  p.fone = QStringLiteral("(11) 4444-5555");
  p.ender = {QStringLiteral("Rua das Flores"), QStringLiteral("10"), QStringLiteral("Fundos"), QStringLiteral("Centro"),
             cMun, xMun, 1310100, uf, 1058, QStringLiteral("Brasil")};
  return p;
}
}  // namespace

Conhecimento conhecimentoCompleto() {
  Conhecimento c;
  c.cUF = 43;
  c.CFOP = 5353;
  c.natOp = QStringLiteral("Prestação de serviço de transporte");
  c.serie = 1;
  // Both numbers are much shorter than their places in the access key, so the key needs zeros in
  // front of them.
  c.nCT = 45;
  c.cCT = 45;
  // A fixed offset of -10800 seconds, so the emission reads 10:30 at -03:00 whatever the zone of
  // the machine running the tests.
  const QTimeZone fuso(-3 * 3600);
  c.dhEmi = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0), fuso);
  c.tpAmb = 2;
  c.verProc = QStringLiteral("3.21");
  c.cMunEnv = 4314902;
  c.xMunEnv = QStringLiteral("Porto Alegre");
  c.UFEnv = QStringLiteral("RS");
  c.cMunIni = 4314902;
  c.xMunIni = QStringLiteral("Porto Alegre");
  c.UFIni = QStringLiteral("RS");
  c.cMunFim = 3550308;
  c.xMunFim = QStringLiteral("São Paulo");
  c.UFFim = QStringLiteral("SP");
  c.retira = 0;
  c.xDetRetira = QStringLiteral("Retirar no depósito");
  // Taker 4 is a party of its own, not one of the other four. Its ISENTO takes the branch that
  // keeps letters, and the ampersand in its name has to be escaped in the XML.
  c.toma = 4;
  c.tomador = parteTesteCTe(QStringLiteral("33444555000181"), QStringLiteral("ISENTO"),
                            QStringLiteral("Tomador & Cia"), 3550308, QStringLiteral("São Paulo"), QStringLiteral("SP"));
  c.tomador.xFant = QStringLiteral("Tomador");
  c.xCaracAd = QStringLiteral("Frágil");
  c.xCaracSer = QStringLiteral("Entrega expressa");
  c.xEmi = QStringLiteral("MARIA");
  c.xOrig = QStringLiteral("POA");
  c.xDest = QStringLiteral("SAO");
  c.xRota = QStringLiteral("BR116");
  c.passagens = {QStringLiteral("SC"), QStringLiteral("PR")};
  // Kind 4 goes with a start and an end date, while hour kind 1 goes with a single time.
  c.entrega.tipoData = 4;
  c.entrega.dataIni = QDate(2026, 12, 18);
  c.entrega.dataFim = QDate(2026, 12, 20);
  c.entrega.tipoHora = 1;
  c.entrega.horaIni = QTime(9, 0);
  c.origCalc = QStringLiteral("Porto Alegre");
  c.destCalc = QStringLiteral("São Paulo");
  // The angle brackets here and the quotes in obsFisco are there to show that free text survives
  // being written as XML.
  c.xObs = QStringLiteral("Conferir <lacres> na entrega");
  c.obsCont = {{QStringLiteral("Pedido"), QStringLiteral("PED-77")}};
  c.obsFisco = {{QStringLiteral("Regime"), QStringLiteral("Simples \"Nacional\"")}};
  Emitente& e = c.emit;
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
  e.CRT = 1;
  // The only party with an eleven-digit CPF and no state registration; the others have a CNPJ.
  c.rem = parteTesteCTe(QStringLiteral("12345678909"), QString(), QStringLiteral("José Remetente"), 4314902,
                        QStringLiteral("Porto Alegre"), QStringLiteral("RS"));
  c.rem.xFant = QStringLiteral("Zé");
  c.exped = parteTesteCTe(QStringLiteral("22333444000181"), QStringLiteral("1234567890"),
                          QStringLiteral("Expedidor Ltda"), 4314902, QStringLiteral("Porto Alegre"), QStringLiteral("RS"));
  c.receb = parteTesteCTe(QStringLiteral("44555666000181"), QStringLiteral("111222333444"),
                          QStringLiteral("Recebedor SA"), 3550308, QStringLiteral("São Paulo"), QStringLiteral("SP"));
  c.dest = parteTesteCTe(QStringLiteral("55666777000181"), QStringLiteral("222333444555"),
                         QStringLiteral("Destinatário Ltda"), 3550308, QStringLiteral("São Paulo"), QStringLiteral("SP"));
  // Unlike the other parties, this one has no country, so the case without it is present too.
  c.dest.ender.cPais = 0;
  c.dest.ender.xPais.clear();
  c.vTPrest = 1250.5;
  c.vRec = 1250.5;
  c.vCarga = 35000;
  c.proPred = QStringLiteral("Eletrônicos");
  c.xOutCat = QStringLiteral("Frágil");
  // One quantity has three decimals and the other none, so both need bringing to a fixed number of
  // places.
  c.infQ = {{1, QStringLiteral("PESO BRUTO"), 1520.125}, {3, QStringLiteral("VOLUMES"), 12}};
  UnidadeTransporte ut;
  ut.tpUnidTransp = 1;
  ut.idUnidTransp = QStringLiteral("ABC1D23");
  ut.lacres = {QStringLiteral("L100")};
  ut.cargas = {{1, QStringLiteral("CONT01"), {QStringLiteral("C200")}, 2.5}};
  ut.qtdRat = 1.5;
  // ut is copied into the first invoice, so it has to be complete by now. The second invoice has
  // only its key, which covers the empty code, the null date and the absence of units.
  c.nfes = {{QStringLiteral("43261211222333000181550010000001231000001230"), QStringLiteral("12345"),
             QDate(2026, 12, 20), {ut}},
            {QStringLiteral("43261211222333000181550010000001241000001241"), QString(), QDate(), {}}};
  c.seguros = {{4, QStringLiteral("Seguradora Boa"), QStringLiteral("AP-1"), QStringLiteral("AV-2"), 35000}};
  c.RNTRC = QStringLiteral("12345678");
  c.ordensColeta = {{QStringLiteral("1"), QStringLiteral("991"), QDate(2026, 12, 16), QStringLiteral("22333444000181"),
                     QStringLiteral("77"), QStringLiteral("1234567890"), QStringLiteral("RS"), QString()}};
  c.CIOT = QStringLiteral("123456789012");
  c.lotacao = true;
  c.dPrev = QDate(2026, 12, 20);
  Veiculo v;
  v.cInt = QStringLiteral("7");
  v.placa = QStringLiteral("ABC1D23");
  v.proprio = true;
  c.veiculos = {v};
  c.valesPedagio = {{QStringLiteral("22333444000181"), QStringLiteral("998877"), QStringLiteral("11222333000181"), 57.4}};
  c.motoristas = {{QStringLiteral("João da Silva"), QStringLiteral("12345678909")}};
  c.lacresRodo = {QStringLiteral("LR-1")};
  // One CNPJ and one CPF, so that both kinds of document appear in the list.
  c.autXML = {QStringLiteral("33444555000181"), QStringLiteral("12345678909")};
  return c;
}

// Sets only the file and its password. GerarEAssinar signs with the SSL of its component, so that
// is the object to pass here first.
void preparaAssinador(TDFeSSL& ssl) {
  const auto& certs = kvtest::certificadosTeste();
  ssl.ArquivoPFX = certs.pfxEmpresa();
  ssl.setSenha(certs.senha);
}

}  // namespace kvtest::cte
