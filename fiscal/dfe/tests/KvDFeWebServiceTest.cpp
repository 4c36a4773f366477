// The call template of the SOAP clients, with a minimal status client against the
// local test authority and with the component's own transport events.
#include <gtest/gtest.h>

#include "fiscal/tests/KvTesteQString.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "fiscal/dfe/KvDFe.h"
#include "fiscal/dfe/KvDFeConfiguracoes.h"
#include "fiscal/dfe/KvDFeWebService.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "platform/KvFiscalUtil.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

// Runs TDFeWebService::ExecutarChamada through a small subclass, Status, whose overrides give the
// address, service, action and message body and judge the answer. The base class builds Envelope
// from them, sends it and leaves the useful part of the answer in RetornoServico. The fixture
// WebService starts a fresh authority for each test and points the component's configuration at
// it. The last test puts OnTransmit and OnTransmitError in place of the HTTPS exchange.
struct ComponenteWebService : TKvDFe {
  QString NameSpaceDFe() override { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
};

// The action and the address are public fields that the overrides copy into SoapAction and URL on
// each call, so a test can change them between two calls on the same object.
class Status : public TDFeWebService {
public:
  using TDFeWebService::TDFeWebService;
  QString acao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
  QString url;
  int cStat = 0;
  // Never cleared, so its size is the number of calls that reached EncerrarServico since the
  // object was made.
  QStringList passos;

protected:
  QString NomeClasse() const override { return QStringLiteral("TStatusTeste"); }
  void DefinirURL() override { URL = url; }
  void DefinirServicoEAction() override {
    Servico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    SoapAction = acao;
  }
  void DefinirDadosMsg() override {
    DadosMsg = QStringLiteral(
        "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
  }
  // Shows up in the envelope only when ElementoCabecalho names a header element; the first test
  // checks both forms.
  QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>4.00</versaoDados>"); }
  // The value returned here becomes the result of ExecutarChamada: true for status 107 alone. A
  // missing or non-numeric cStat turns into 0 through toInt, so it counts as a failure.
  bool TratarResposta() override {
    // Either wrapper name may enclose the answer. From
    // <nfeResultMsg><retConsStatServ>...</retConsStatServ></nfeResultMsg> what stays in
    // RetornoServico is the retConsStatServ element, without the wrapper.
    ExtrairRetorno({QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("nfeResultMsg")});
    ConferirResposta();
    cStat = kvfiscal::ConteudoElemento(RetornoServico, QStringLiteral("cStat")).toInt();
    Mensagem = kvfiscal::ConteudoElemento(RetornoServico, QStringLiteral("xMotivo"));
    return cStat == 107;
  }
  QString ResumirRetorno() override { return QStringLiteral("Status: ") + QString::number(cStat); }
  // Carries no line break at its end: the base class adds "\r\n" before the detail, as the
  // expected messages below show.
  QString PrefixoMsgErro(const std::exception*) override {
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
  }
  void EncerrarServico() override { passos << QStringLiteral("encerrado"); }
};

class WebService : public ::testing::Test {
protected:
  void SetUp() override {
    schemas = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
    // Skipping in SetUp leaves aut and ws null; gtest then does not run the test body, which would
    // dereference them.
    if (schemas.isEmpty()) GTEST_SKIP() << "shared schemas missing";
    aut = std::make_unique<kvtest::AutoridadeTeste>(schemas);
    aut->inicia();
    const auto& ct = kvtest::certificadosTeste();
    TConfiguracoes* c = comp.Configuracoes();
    c->Certificados()->SetArquivoPFX(ct.pfxEmpresa());
    c->Certificados()->SetSenha(ct.senha);
    // The authority's certificate is checked against this file, so its CA has to be set before any
    // call.
    c->WebServices()->SetArquivoCA(aut->arquivoCA());
    c->Arquivos()->SetPathSalvar(pasta.path());
    ws = std::make_unique<Status>(&comp);
    // Read after inicia(), as the address carries the port of the running authority.
    ws->url = aut->urlBase() + QStringLiteral("/ws/NFeStatusServico4");
  }
  // Gives the message of the EKvErro raised, or an empty string. Empty does not prove success,
  // because a call that merely returns false gives it too. Exceptions of other types pass through
  // and fail the test.
  QString erro() {
    try {
      ws->ExecutarChamada();
    } catch (const EKvErro& e) {
      return e.mensagem();
    }
    return {};
  }
  QString schemas;
  QTemporaryDir pasta;
  // Declared before ws, which keeps a pointer to it: members are destroyed in reverse order, so
  // the client goes first.
  ComponenteWebService comp;
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  std::unique_ptr<Status> ws;
};

}  // namespace

TEST_F(WebService, ChamadaCompletaComEnvelopeSoap12) {
  comp.Configuracoes()->WebServices()->Salvar = true;
  ws->ElementoCabecalho.clear();
  EXPECT_TRUE(ws->ExecutarChamada());
  EXPECT_EQ(ws->cStat, 107);
  EXPECT_EQ(ws->passos, QStringList{QStringLiteral("encerrado")});
  EXPECT_TRUE(
      ws->Envelope.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope xmlns:xsi=")));
  EXPECT_FALSE(ws->Envelope.contains(QStringLiteral("Header")));
  EXPECT_TRUE(ws->Envelope.contains(QStringLiteral(
      "<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><consStatServ")));
  const auto reqs = aut->requisicoes();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].esquemaValido);
  EXPECT_EQ(reqs[0].acao, ws->acao);
  // Request and answer saved under the time stamp (general and web-service saving on).
  ws->SufixoEnvio = QStringLiteral("ped-sta");
  ws->SufixoResposta = QStringLiteral("sta");
  ASSERT_TRUE(ws->ExecutarChamada());
  // Lists the top of the temporary folder only, where SetPathSalvar sends the copies.
  const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
  // Fourteen digits of time stamp, then the suffix, with or without "-soap":
  // 20240110100000-ped-sta.xml and 20240110100000-ped-sta-soap.xml both match, hence two files for
  // the request and two for the answer.
  EXPECT_EQ(arquivos.filter(QRegularExpression(QStringLiteral("^\\d{14}-ped-sta(-soap)?\\.xml$"))).size(), 2)
      << arquivos.join(u' ').toStdString();
  EXPECT_EQ(arquivos.filter(QRegularExpression(QStringLiteral("^\\d{14}-sta(-soap)?\\.xml$"))).size(), 2);

  // With a header element the envelope carries cUF and versaoDados in it; "*" sends no action.
  ws->ElementoCabecalho = QStringLiteral("nfeCabecMsg");
  ws->acao = QStringLiteral("*");
  // The two calls above are already on the authority's list; without this the count of 1 below
  // would be 3.
  aut->limpaRequisicoes();
  ws->ExecutarChamada();
  EXPECT_TRUE(ws->Envelope.contains(
      QStringLiteral("<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
                     "<cUF>35</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg></soap12:Header><soap12:Body>")));
  ASSERT_EQ(aut->requisicoes().size(), 1u);
  EXPECT_TRUE(aut->requisicoes()[0].acao.isEmpty());
}

// Both switches must be off. The suffixes are still set, so the empty folder is due to the
// switches and not to a missing file name.
TEST_F(WebService, NadaEmDiscoComSalvarDesligado) {
  comp.Configuracoes()->Geral()->Salvar = false;
  comp.Configuracoes()->WebServices()->Salvar = false;
  ws->SufixoEnvio = QStringLiteral("ped-sta");
  ws->SufixoResposta = QStringLiteral("sta");
  ASSERT_TRUE(ws->ExecutarChamada());
  EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(WebService, AutoridadeForaETempoLimite) {
  const QString prefixo =
      QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n");
  // The authority answers after 2000 ms, well beyond this limit of 300 ms, so the first call can
  // only end by time-out.
  comp.Configuracoes()->WebServices()->SetTimeOut(300);
  aut->defineAtrasoMs(2000);
  QString e = erro();
  EXPECT_TRUE(e.startsWith(prefixo + QStringLiteral("Tempo limite de 300 ms esgotado"))) << e.toStdString();
  // The delay goes before the authority stops, so that the second failure is one of connection and
  // not another time-out.
  aut->defineAtrasoMs(0);
  aut->para();
  e = erro();
  EXPECT_TRUE(e.startsWith(prefixo + QStringLiteral("Erro de comunicação com https://127.0.0.1:"))) << e.toStdString();
  EXPECT_TRUE(ws->RespostaSoap.isEmpty());
  EXPECT_FALSE(ws->Envelope.isEmpty());  // the request stays for the caller
  EXPECT_EQ(ws->passos.size(), 2);       // EncerrarServico ran after each failure
  // A log handler that takes the lines turns the raise into a false result.
  QStringList log;
  // The handler keeps a reference to the local list, so the component must make no call after this
  // test body ends.
  comp.OnGerarLog = [&](const QString& l, bool& t) {
    log << l;
    t = true;
  };
  EXPECT_FALSE(ws->ExecutarChamada());
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("ERRO: ") + prefixo));
}

TEST_F(WebService, EventosDeTransmissao) {
  int envios = 0;
  int retentativas = 0;
  // Fails each send with fixed codes, which the error event below must receive unchanged.
  comp.OnTransmit = [&](const QByteArray&, const QString&, const QString&, const QString&, QByteArray&, int& http,
                        int& interno) {
    ++envios;
    http = 500;
    interno = 7;
  };
  comp.OnTransmitError = [&](int http, int interno, const QString&, const QByteArray&, const QString&, bool& retentar,
                             bool& tratado) {
    EXPECT_EQ(http, 500);
    EXPECT_EQ(interno, 7);
    // One first send plus three retries makes the four sends expected. On the fourth failure the
    // event sets tratado instead, which ends the loop; the call still raises its general message.
    if (retentativas < 3) {
      ++retentativas;
      retentar = true;
    } else {
      tratado = true;
    }
  };
  const QString e = erro();
  EXPECT_EQ(envios, 4);
  EXPECT_EQ(e, QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n"
                              "Erro ao obter resposta do webservice."));
  // With OnTransmit assigned nothing goes out over HTTPS, so the authority has seen no request.
  EXPECT_TRUE(aut->requisicoes().empty());
  // A transport that answers in place of HTTPS.
  comp.OnTransmitError = nullptr;
  // Leaves both code parameters untouched and only fills the answer, which is enough for the call
  // to go on to TratarResposta.
  comp.OnTransmit = [&](const QByteArray& dados, const QString&, const QString&, const QString&, QByteArray& resp, int&,
                        int&) {
    EXPECT_TRUE(dados.startsWith("<?xml"));
    resp =
        "<env><soap:Body><nfeResultMsg><retConsStatServ><cStat>107</cStat></retConsStatServ></nfeResultMsg></soap:Body></env>";
  };
  EXPECT_TRUE(ws->ExecutarChamada());
  EXPECT_EQ(ws->RetornoServico, QStringLiteral("<retConsStatServ><cStat>107</cStat></retConsStatServ>"));
}
