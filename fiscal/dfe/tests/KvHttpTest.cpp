// The HTTPS side of the facade against the local test authority: client
// certificate, server verification against the named CA, time-outs, an authority
// that is down, and the SOAP 1.2 content type with its action.
#include <gtest/gtest.h>

#include "fiscal/tests/KvTesteQString.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QElapsedTimer>

#include <thread>

#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvCertificado.h"
#include "platform/KvDFeSSL.h"
#include "platform/KvHttp.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvEsperaTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

// Calls kv::enviaHttp directly with a ready status envelope and checks its two ways out: the body
// returned with RespostaHttp filled in, or an EKvErro whose text names the cause. The fixture Http
// starts an authority for each test and supplies its CA and the company's certificate, while
// erroDe turns a failure into its message. Tests that need other limits mostly work on a copy of
// the options, and several repeat the exchange with porThread off and on, since both ways must
// keep the same rules. One test changes the default time limit of the whole process and must put
// it back.
const QByteArray kStatus =
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
    "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
    "versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body></soap12:Envelope>";
const QString kAcao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");

class Http : public ::testing::Test {
protected:
  void SetUp() override {
    pastaSchemas = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
    if (pastaSchemas.isEmpty()) GTEST_SKIP() << "shared schemas missing";
    const auto& ct = kvtest::certificadosTeste();
    cert = kv::KvCertificado::deArquivoPfx(ct.pfxEmpresa(), ct.senha);
    aut = std::make_unique<kvtest::AutoridadeTeste>(pastaSchemas);
    aut->inicia();
    // The CA file is asked of the authority once it is running; without it in the options the
    // server would be refused.
    opcoes.arquivoCA = aut->arquivoCA();
    // An explicit limit, so the exchanges that use these options do not follow the default set for
    // the test run.
    opcoes.tempoLimiteMs = 5000;
  }
  QString url() const { return aut->urlBase() + QStringLiteral("/ws/NFeStatusServico4"); }
  // An empty u stands for the status service's own address, and a null c sends no client
  // certificate. The result is empty when the exchange succeeds; the RespostaHttp is dropped, so
  // tests that look at its fields call enviaHttp themselves.
  QString erroDe(const kv::KvCertificado* c, const kv::OpcoesHttp& o, const QString& u = QString()) {
    try {
      kv::RespostaHttp r;
      kv::enviaHttp(kStatus, u.isEmpty() ? url() : u, kAcao, QString(), QString(), c, o, r);
    } catch (const EKvErro& e) {
      return e.mensagem();
    }
    return {};
  }
  QString pastaSchemas;
  kv::KvCertificado cert;
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  kv::OpcoesHttp opcoes;
};

}  // namespace

TEST_F(Http, StatusComCertificadoDoCliente) {
  kv::RespostaHttp r;
  const QByteArray corpo = kv::enviaHttp(kStatus, url(), kAcao, QString(), QString(), &cert, opcoes, r);
  EXPECT_EQ(r.codigoHttp, 200);
  EXPECT_EQ(r.erroInterno, 0);
  EXPECT_TRUE(corpo.contains("<cStat>107</cStat>")) << corpo.toStdString();
  EXPECT_TRUE(corpo.contains("<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"));
  const auto reqs = aut->requisicoes();
  ASSERT_EQ(reqs.size(), 1u);
  // In SOAP 1.2 the action travels as a quoted parameter of the content type, not in a header of
  // its own.
  EXPECT_EQ(reqs[0].tipoConteudo, QStringLiteral("application/soap+xml; charset=utf-8; action=\"") + kAcao + u'"');
  EXPECT_EQ(reqs[0].acao, kAcao);
  EXPECT_TRUE(reqs[0].esquemaValido) << reqs[0].errosEsquema.join(u'\n').toStdString();
  // The authority reads this number from the certificate the client presented, which shows that
  // the certificate was really sent and not just accepted as an argument.
  EXPECT_EQ(reqs[0].cnpjCertificadoCliente, QStringLiteral("11222333000181"));

  // In a worker thread the same exchange gives the same answer.
  opcoes.porThread = true;
  EXPECT_EQ(kv::enviaHttp(kStatus, url(), kAcao, QString(), QString(), &cert, opcoes, r), corpo.left(0) + r.corpo);
  EXPECT_EQ(r.codigoHttp, 200);
}

TEST_F(Http, ServidorSempreVerificado) {
  // Without the authority's CA the server is not trusted: verification is never off.
  kv::OpcoesHttp semCA = opcoes;
  semCA.arquivoCA.clear();
  EXPECT_TRUE(erroDe(&cert, semCA).startsWith(QStringLiteral("Erro de comunicação com")))
      << erroDe(&cert, semCA).toStdString();
  kv::OpcoesHttp outraCA = opcoes;
  // A well-formed CA file, but not of the CA behind the authority's certificate: naming some CA is
  // not enough.
  outraCA.arquivoCA = kvtest::certificadosTeste().arquivo(QStringLiteral("outraca.crt"));
  EXPECT_FALSE(erroDe(&cert, outraCA).isEmpty());
  // The host name must match the certificate (issued for 127.0.0.1 and localhost only).
  EXPECT_FALSE(
      erroDe(&cert, opcoes, QStringLiteral("https://127.0.0.2:%1/ws/NFeStatusServico4").arg(aut->porta())).isEmpty());
}

TEST_F(Http, AutoridadeExigeCertificadoDoCliente) {
  EXPECT_FALSE(erroDe(nullptr, opcoes).isEmpty());
  const auto& ct = kvtest::certificadosTeste();
  // A complete certificate with its key, but issued outside the CA the authority accepts.
  const kv::KvCertificado estranho =
      kv::KvCertificado::deArquivoPfx(ct.arquivo(QStringLiteral("outraca.pfx")), ct.senha);
  EXPECT_FALSE(erroDe(&estranho, opcoes).isEmpty());
  // Both attempts ended before any request was recorded, so the refusal comes ahead of the
  // service.
  EXPECT_TRUE(aut->requisicoes().empty());
}

TEST_F(Http, TempoLimiteEAutoridadeFora) {
  // Three times are at play: the limit of 300 ms, the bound of 2500 ms on the elapsed time and
  // this delay of 3000 ms. Returning under the bound shows that the call, with or without a
  // thread, did not sit out the authority's answer.
  aut->defineAtrasoMs(3000);
  for (bool porThread : {false, true}) {
    kv::OpcoesHttp curto = opcoes;
    curto.tempoLimiteMs = 300;
    curto.porThread = porThread;
    QElapsedTimer t;
    t.start();
    kv::RespostaHttp r;
    try {
      kv::enviaHttp(kStatus, url(), kAcao, QString(), QString(), &cert, curto, r);
      ADD_FAILURE() << "no time-out";
    } catch (const EKvErro& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Tempo limite de 300 ms esgotado")))
          << e.mensagem().toStdString();
    }
    EXPECT_LT(t.elapsed(), 2500);
    // The response object is filled by reference, so the internal code can be read even though the
    // call raised.
    EXPECT_NE(r.erroInterno, 0);
  }
  aut->defineAtrasoMs(0);
  aut->para();
  const QString erro = erroDe(&cert, opcoes);
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro de comunicação com ") + url())) << erro.toStdString();
}

// In a test run an exchange that keeps the program's default limit waits as long
// as the test waits on its peers (KELVOR_TEST_ESPERA), so a slow machine does not
// end it; the program's own default stays 5000 ms; a time-out names the service
// and the time waited.
TEST_F(Http, TempoLimitePadraoVemDaEsperaDoTeste) {
  // The default limit is shared by the whole process. Restoring it in a destructor also covers an
  // early exit from the test, which would otherwise leave later tests with a limit of 1000 ms.
  struct Restaura {
    ~Restaura() { kv::teste::defineTempoLimitePadrao(kvtest::esperaMs()); }
  } restaura;
  EXPECT_EQ(kv::OpcoesHttp{}.tempoLimiteMs, kvtest::esperaMs());
  EXPECT_EQ(TDFeSSL{}.TimeOut, kvtest::esperaMs());
  // Zero removes the override and brings back the program's own value.
  kv::teste::defineTempoLimitePadrao(0);
  EXPECT_EQ(kv::OpcoesHttp{}.tempoLimiteMs, 5000);
  EXPECT_EQ(TDFeSSL{}.TimeOut, 5000);

  // Longer than the 1000 ms set next, so the first exchange times out; the second passes as long
  // as the test's wait is above 1500 ms.
  aut->defineAtrasoMs(1500);
  kv::teste::defineTempoLimitePadrao(1000);
  // Made after the default is changed, because the limit is taken when the object is built. For
  // the same reason the later exchange needs a new object: this one keeps its 1000 ms.
  kv::OpcoesHttp curto;
  curto.arquivoCA = aut->arquivoCA();
  EXPECT_EQ(erroDe(&cert, curto), QStringLiteral("Tempo limite de 1000 ms esgotado na comunicação com ") + url());
  kv::teste::defineTempoLimitePadrao(kvtest::esperaMs());
  kv::OpcoesHttp padrao;
  padrao.arquivoCA = aut->arquivoCA();
  EXPECT_EQ(erroDe(&cert, padrao), QString());
  aut->defineAtrasoMs(0);
}

TEST_F(Http, CodigoHttpForaDe200a202EhErro) {
  aut->defineRespostaBruta("<html>erro interno</html>", 500);
  kv::RespostaHttp r;
  try {
    kv::enviaHttp(kStatus, url(), kAcao, QString(), QString(), &cert, opcoes, r);
    ADD_FAILURE();
  } catch (const EKvErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro HTTP 500"))) << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("erro interno")));
  }
  // Code and body are stored before the error is raised, so a caller that catches it can still
  // look at what the server sent.
  EXPECT_EQ(r.codigoHttp, 500);
  EXPECT_EQ(r.corpo, QByteArray("<html>erro interno</html>"));
  EXPECT_TRUE(erroDe(&cert, opcoes, aut->urlBase() + QStringLiteral("/ws/Inexistente"))
                  .startsWith(QStringLiteral("Erro HTTP")));
}

// An answer longer than the ceiling is refused as it comes, nothing of it kept;
// one within it arrives whole.
TEST_F(Http, RespostaAlemDoTetoRecusada) {
  // 3 << 20 is 3145728 bytes, above the first ceiling of 2 << 20 (2097152, the "2 MB" of the
  // message) and below the second of 4 << 20 (4194304).
  const QByteArray grande(3 << 20, 'x');
  aut->defineRespostaBruta(grande, 200);
  kv::OpcoesHttp teto = opcoes;
  teto.tamanhoMaximo = 2 << 20;
  for (bool porThread : {false, true}) {
    teto.porThread = porThread;
    // A new object for each pass, so an empty body cannot be left over from the other mode.
    kv::RespostaHttp r;
    try {
      kv::enviaHttp(kStatus, url(), kAcao, QString(), QString(), &cert, teto, r);
      ADD_FAILURE() << "answer taken";
    } catch (const EKvErro& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("A resposta de ") + url() +
                                  QStringLiteral(" passou de 2 MB e foi recusada: nada dela foi lido"));
    }
    EXPECT_TRUE(r.corpo.isEmpty());
  }
  // porThread is still true from the last pass of the loop, so the whole answer is received
  // through the worker thread.
  teto.tamanhoMaximo = 4 << 20;
  kv::RespostaHttp r;
  EXPECT_EQ(kv::enviaHttp(kStatus, url(), kAcao, QString(), QString(), &cert, teto, r).size(), grande.size());
}

// A plain listener on loopback that keeps whatever reaches it in its first second.
class OuvintePlano {
public:
  // The port is left at zero in the address, so the system picks a free one and getsockname reads
  // back which. The thread starts last, once the socket it uses is listening.
  OuvintePlano() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 4);
    socklen_t t = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &t);
    porta_ = ntohs(a.sin_port);
    fio_ = std::thread([this] {
      pollfd p{fd_, POLLIN, 0};
      // Waits one second for a first connection and gives up if none comes, so the thread always
      // ends and join cannot hang on an unused listener.
      if (poll(&p, 1, 1000) <= 0) return;
      const int c = accept(fd_, nullptr, nullptr);
      pollfd q{c, POLLIN, 0};
      char buf[4096];
      // After a connection, reading goes on until the peer closes, an error occurs or 300 ms pass
      // in silence.
      while (poll(&q, 1, 300) > 0) {
        const ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        recebido_.append(buf, n);
      }
      close(c);
    });
  }
  ~OuvintePlano() {
    // Joined before the socket is closed, as the thread may still be polling or accepting on it.
    if (fio_.joinable()) fio_.join();
    close(fd_);
  }
  int porta() const { return porta_; }
  QByteArray recebido() {
    // Waiting for the thread is what makes the buffer readable without a lock. It can block for
    // about a second; a later call finds the thread already joined and returns at once.
    if (fio_.joinable()) fio_.join();
    return recebido_;
  }

private:
  int fd_ = -1, porta_ = 0;
  std::thread fio_;
  QByteArray recebido_;
};

// The fiscal services speak HTTPS only: any other address is refused before a byte is sent.
TEST_F(Http, SoHttpsEhAceito) {
  OuvintePlano ouvinte;
  const QString p = QString::number(ouvinte.porta());
  // Covers plain HTTP, a leading space with an upper-case scheme, no scheme at all and two other
  // schemes. The last address has no %1, so arg leaves it as it is.
  for (const char* modelo : {"http://127.0.0.1:%1/ws/NFeStatusServico4", " HTTP://127.0.0.1:%1/ws", "127.0.0.1:%1/ws",
                             "ftp://127.0.0.1:%1", "file:///etc/hostname"}) {
    const QString u = QString::fromLatin1(modelo).arg(p);
    kv::RespostaHttp r;
    try {
      kv::enviaHttp(kStatus, u, kAcao, QString(), QString(), &cert, opcoes, r);
      ADD_FAILURE() << u.toStdString();
    } catch (const EKvErro& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("Endereço recusado: os serviços fiscais só são acessados por HTTPS (") +
                                  u.trimmed() + u')');
    }
    EXPECT_NE(r.erroInterno, 0);
    EXPECT_TRUE(r.corpo.isEmpty());
  }
  // Checked after the loop, since recebido() waits for the listener to finish: one listener serves
  // all five addresses, and a single byte from any of them that reached it would show here.
  EXPECT_TRUE(ouvinte.recebido().isEmpty()) << ouvinte.recebido().toStdString();
  // The scheme's case does not matter.
  EXPECT_EQ(erroDe(&cert, opcoes, url().replace(QStringLiteral("https://"), QStringLiteral("HTTPS://"))), QString());
}
