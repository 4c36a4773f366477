#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tef/KvTEFDBanese.h"
#include "tef/KvTEFDTicketCar.h"
#include "tef/tests/TefHospedeTeste.h"

namespace {

using namespace kvtest;

class TefComponente : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString raiz() const { return dir.filePath(QStringLiteral("raiz")); }
  QString pastaGateway() const { return dir.filePath(QStringLiteral("gateway")); }
  std::unique_ptr<HospedeTef> h;
  std::unique_ptr<GatewayTefTeste> gw;

  void SetUp() override {
    QDir().mkpath(raiz());
    h = std::make_unique<HospedeTef>(raiz());
    gw = std::make_unique<GatewayTefTeste>(pastaGateway(), h->arquivosDial());
  }
  void TearDown() override { gw->Para(); }
  QList<LancamentoGateway> livro() const { return GatewayTefTeste::Livro(pastaGateway()); }
  QStringList copias() const {
    return QDir(raiz() + QStringLiteral("/TEF")).entryList({QStringLiteral("Kv_*.tef")}, QDir::Files, QDir::Name);
  }
  void inicializa() { h->tef->Inicializar(gpTefDial); }
  // The folder of the copies made one whose entries cannot change (a copy then
  // cannot be rewritten or removed), whoever runs the test (root too); false
  // when the file system cannot.
  bool travaCopias(bool travada) const { return TravaPastaTef(raiz() + QStringLiteral("/TEF"), travada); }
  // The operator asked to try again frees the folder first.
  void soltaAoPerguntar() {
    const auto responde = h->tef->OnExibeMsg;
    h->tef->OnExibeMsg = [this, responde](TKvTEFDOperacaoMensagem op, const QString& m, int& r) {
      if (m.contains(QLatin1String("tentar novamente"))) travaCopias(false);
      responde(op, m, r);
    };
  }
};

TEST_F(TefComponente, DoisCartoesAprovadosSaoConfirmadosUmaVezEImpressos) {
  gw->Inicia();
  inicializa();
  h->cupom.Total = Currency(150.5);
  h->cupom.NumeroVenda = QStringLiteral("VN-000042");
  ASSERT_TRUE(h->tef->CRT(Currency(100.0), QStringLiteral("VISA")));
  // The first stays pending: its copy and the gateway's answer are kept.
  EXPECT_EQ(copias(), QStringList({"Kv_TEF_DIAL_001.tef"}));
  EXPECT_TRUE(QFileInfo::exists(HospedeTef::dial(raiz(), "resp/intpos.001")));
  EXPECT_EQ(livro().value(0).Estado, QStringLiteral("pendente"));
  TKvTEFDRespostas confirmadas;
  h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
    for (const auto& x : r) confirmadas.push_back(x->Copia());
  };
  ASSERT_TRUE(h->tef->CRT(Currency(50.5), QStringLiteral("MASTER")));
  const auto l = livro();
  ASSERT_EQ(l.size(), 2);
  for (const auto& x : l) {
    EXPECT_EQ(x.Estado, QStringLiteral("confirmada")) << x.NSU.toStdString();
    EXPECT_EQ(x.CNF, 1) << x.NSU.toStdString();
  }
  ASSERT_EQ(confirmadas.size(), 2u);
  EXPECT_EQ(confirmadas[0]->IndiceECF, QStringLiteral("VISA"));
  EXPECT_EQ(confirmadas[1]->NSU, l[1].NSU);
  EXPECT_TRUE(h->temTexto(QStringLiteral("Número venda: VN-000042")));
  EXPECT_TRUE(h->temTexto(QStringLiteral("NSU: ") + l[0].NSU));
  EXPECT_TRUE(h->temTexto(QStringLiteral("NSU: ") + l[1].NSU));
  EXPECT_TRUE(h->cupom.ComprovanteFechado);
  EXPECT_TRUE(copias().isEmpty());
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());
  EXPECT_TRUE(GatewayTefTeste::Pedidos(pastaGateway()).contains(QStringLiteral("CRT 5050")));
}

// The component's own log lines (messages, ECF commands and calls) begin with
// the network client's name, as the clients' lines do.
TEST_F(TefComponente, LinhasDoComponenteNoLogComONomeDoCliente) {
  gw->Inicia();
  inicializa();
  QStringList linhas;
  h->tef->OnGravarLog = [&](TKvTEFDTipo, const QString& l, bool& tratado) {
    linhas << l;
    tratado = true;
  };
  h->cupom.Total = Currency(100.0);
  ASSERT_TRUE(h->tef->CRT(Currency(100.0), QStringLiteral("VISA")));
  for (const char* marca : {"DoExibeMsg: Oper: ", "ComandarECF: Oper: "}) {
    const QStringList achadas = linhas.filter(QString::fromLatin1(marca));
    ASSERT_FALSE(achadas.isEmpty()) << marca << "\n" << linhas.join(u'\n').toStdString();
    for (const QString& l : achadas)
      EXPECT_TRUE(l.startsWith(QStringLiteral("TEF_DIAL ") + QString::fromLatin1(marca))) << l.toStdString();
  }
}

TEST_F(TefComponente, RecusaDoUltimoCartaoOfereceContinuarOuDesfazTudo) {
  gw->Inicia();
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("recusar"), QStringLiteral("5050"));
  inicializa();
  h->cupom.Total = Currency(150.5);
  ASSERT_TRUE(h->tef->CRT(Currency(100.0), QStringLiteral("VISA")));
  h->respostas = {true};  // go on with other forms: the first stays pending
  EXPECT_FALSE(h->tef->CRT(Currency(50.5), QStringLiteral("MASTER")));
  EXPECT_EQ(h->mensagens.last(), QStringLiteral("Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?"));
  EXPECT_EQ(h->tef->RespostasPendentes.size(), 1u);

  h->respostas = {false};  // give up: the coupon and the pending transactions are cancelled
  EXPECT_FALSE(h->tef->CRT(Currency(50.5), QStringLiteral("MASTER")));
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  // Confirmed before the second card, so it is cancelled (CNC), once.
  EXPECT_EQ(l[0].Estado, QStringLiteral("cancelada"));
  EXPECT_EQ(l[0].CNC, 1);
  EXPECT_TRUE(copias().isEmpty());
}

// An answer the gateway approved with a number field that holds no number is
// refused at the till and undone at the gateway: neither charged nor left
// pending, and the operator is told why.
TEST_F(TefComponente, AprovadaComCampoNumericoSemNumeroEhDesfeitaNoGateway) {
  gw->Inicia();
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("lote"), QStringLiteral("12A"));
  inicializa();
  h->cupom.Total = Currency(100.0);
  EXPECT_FALSE(h->tef->CRT(Currency(100.0), QStringLiteral("VISA")));
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Estado, QStringLiteral("desfeita"));
  EXPECT_EQ(l[0].NCN, 1);
  EXPECT_EQ(l[0].CNF, 0);
  EXPECT_TRUE(h->mensagens.contains(
      QStringLiteral("Resposta do TEF recusada: campo que deve ser numérico veio com outro conteúdo [014-000 = 12A]")))
      << h->mensagens.join(u'\n').toStdString();
  EXPECT_FALSE(h->mensagens.filter(QStringLiteral("Última Transação TEF foi cancelada")).isEmpty());
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());
  EXPECT_TRUE(copias().isEmpty());

  // A batch that is a number: approved, and confirmed with the coupon paid.
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("lote"), QStringLiteral("123"));
  h->mensagens.clear();
  EXPECT_TRUE(h->tef->CRT(Currency(100.0), QStringLiteral("VISA")));
  EXPECT_EQ(livro().value(1).Estado, QStringLiteral("confirmada"));
}

// The component on TEF_DIAL against a test gateway whose approved answers carry
// the lines Linhas ("|" between them), with a coupon of 100,00.
struct DialNoGateway {
  explicit DialNoGateway(const QString& Linhas)
      : raiz(criaPasta(d.filePath(QStringLiteral("raiz")))), pasta(d.filePath(QStringLiteral("gateway"))), h(raiz),
        gw(pasta, h.arquivosDial()) {
    GatewayTefTeste::Controle(pasta, QStringLiteral("linhas"), Linhas);
    gw.Inicia();
    h.tef->Inicializar(gpTefDial);
    h.cupom.Total = Currency(100.0);
  }
  ~DialNoGateway() { gw.Para(); }
  static QString criaPasta(const QString& p) {
    QDir().mkpath(p);
    return p;
  }
  QList<LancamentoGateway> livro() const { return GatewayTefTeste::Livro(pasta); }
  // Nothing of a refused answer is left: no copy of it, nor the gateway's file.
  void nadaGuardado() const {
    EXPECT_TRUE(QDir(raiz + QStringLiteral("/TEF")).entryList({QStringLiteral("*.tef")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(HospedeTef::dial(raiz, "resp/intpos.001")));
    EXPECT_TRUE(h.tef->RespostasPendentes.empty());
  }
  QTemporaryDir d;
  QString raiz, pasta;
  HospedeTef h;
  GatewayTefTeste gw;
};

// The amounts of an approved answer are read in the money form, cents as digits
// only; one with a decimal separator (read ten or a hundred times smaller before:
// "10,5" as 1,05, "1.000,5" as 100,05) or that is no number refuses the answer,
// which is undone at the gateway, as any number field: not approved, not
// confirmed, no copy kept, no receipt printed. An instalment amount left empty
// stays 0.
TEST(TefComponenteValores, ValorSemNumeroRecusaEDesfazOPagamento) {
  const struct {
    const char* linhas;
    const char* recusado;  // empty: paid and confirmed
  } casos[] = {
      {"003-000 = 10000", ""},
      {"003-000 = 10,5", "003-000 = 10,5"},
      {"003-000 = 10.5", "003-000 = 10.5"},
      {"003-000 = 1.000,5", "003-000 = 1.000,5"},
      {"003-000 = 100,00", "003-000 = 100,00"},
      {"003-000 = 10A", "003-000 = 10A"},
      {"003-000 = 1 00", "003-000 = 1 00"},
      {"018-000 = 1|019-001 = 01012030|020-001 = ", ""},
      {"018-000 = 1|019-001 = 01012030|020-001 = 10000", ""},
      {"018-000 = 1|019-001 = 01012030|020-001 = 100.00", "020-001 = 100.00"},
      {"018-000 = 1|019-001 = 01012030|020-001 = 1OO00", "020-001 = 1OO00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    DialNoGateway g(QString::fromLatin1(c.linhas));
    HospedeTef& h = g.h;
    const bool recusado = *c.recusado != 0;
    EXPECT_EQ(h.tef->CRT(Currency(100.0), QStringLiteral("VISA")), !recusado);
    const auto l = g.livro();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Estado, recusado ? QStringLiteral("desfeita") : QStringLiteral("confirmada"));
    const QString aviso =
        QStringLiteral("Resposta do TEF recusada: campo que deve ser numérico veio com outro conteúdo [") +
        QString::fromLatin1(c.recusado) + QLatin1Char(']');
    EXPECT_EQ(h.mensagens.contains(aviso), recusado) << h.mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(h.tef->RespostasPendentes.empty());
    if (recusado) {
      EXPECT_EQ(l[0].CNF, 0);
      EXPECT_EQ(l[0].NCN, 1);
      EXPECT_FALSE(h.temTexto(QStringLiteral("REDETESTE - COMPROVANTE")));
      g.nadaGuardado();
    }
  }
}

// The receipt's line count (or the instalments') drives the reading of the lines
// that follow: a count beyond the lines the answer holds, beyond an int, or below
// 0 refuses the answer at once (it ran for minutes into an exhausted memory, was
// read as 2, or printed no receipt), with the field and its bounds named. The
// gateway's approval is undone: nothing confirmed, printed, kept or pending. An
// administrative answer refused so is undone as well.
TEST(TefComponenteValores, ContagemAlemDaRespostaRecusaEDesfaz) {
  const struct {
    const char* cabecalho;
    const char* linhas;
    const char* recusado;  // the field named, up to its bounds
  } casos[] = {
      {"CRT", "028-000 = 2147483647", "028-000 = 2147483647 (de 0 a "},
      {"CRT", "028-000 = 4294967298", "028-000 = 4294967298 (de 0 a "},
      {"CRT", "028-000 = -1", "028-000 = -1 (de 0 a "},
      {"CRT", "028-000 = 40", "028-000 = 40 (de 0 a "},
      {"CRT", "018-000 = 2147483647|019-001 = 01012030", "018-000 = 2147483647 (de 0 a 99)"},
      {"ADM", "028-000 = 2147483647", "028-000 = 2147483647 (de 0 a "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cabecalho) + " " + c.linhas);
    DialNoGateway g(QString::fromLatin1(c.linhas));
    HospedeTef& h = g.h;
    bool confirmou = false;
    h.tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) { confirmou = confirmou || !r.empty(); };
    const bool adm = QLatin1String(c.cabecalho) == QLatin1String("ADM");
    const QElapsedTimer relogio = [] {
      QElapsedTimer t;
      t.start();
      return t;
    }();
    EXPECT_FALSE(adm ? h.tef->ADM(gpTefDial) : h.tef->CRT(Currency(100.0), QStringLiteral("VISA")));
    EXPECT_LT(relogio.elapsed(), 20000);
    const auto l = g.livro();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Cabecalho, QLatin1String(c.cabecalho));
    EXPECT_EQ(l[0].Estado, QStringLiteral("desfeita"));
    EXPECT_EQ(l[0].CNF, 0);
    EXPECT_EQ(l[0].NCN, 1);
    const QString aviso = QStringLiteral("Resposta do TEF recusada: número fora do que o campo pode ter [") +
                          QString::fromLatin1(c.recusado);
    EXPECT_EQ(h.mensagens.filter(aviso).size(), 1) << h.mensagens.join(u'\n').toStdString();
    EXPECT_FALSE(confirmou);
    EXPECT_TRUE(h.impressos.isEmpty()) << h.impressos.value(0).join(u'|').toStdString();
    g.nadaGuardado();
  }
}

// An approved answer that gives a field twice (the sale's 100,00, then 0,01,
// once approved at 0,01) or holds anything after its end mark 999-999 is
// refused naming the lines, and undone at the gateway as the other refusals:
// nothing confirmed, printed, kept or pending. An administrative answer too.
TEST(TefComponenteValores, CampoRepetidoOuLinhaDepoisDoFimRecusaEDesfaz) {
  const struct {
    const char* cabecalho;
    const char* antes;   // before the end mark
    const char* depois;  // after it
    const char* recusa;  // what the operator is told
  } casos[] = {
      {"CRT", "003-000 = 1", "", "campo repetido [003-000 = 10000] [003-000 = 1]"},
      {"CRT", "009-000 = 0", "", "campo repetido [009-000 = 0] [009-000 = 0]"},
      {"CRT", "", "003-000 = 1", "linha depois do fim da resposta (999-999) [003-000 = 1]"},
      {"CRT", "", "029-004 = \"EXTRA\"|999-999 = 0", "linha depois do fim da resposta (999-999) [029-004 = \"EXTRA\"] [999-999 = 0]"},
      {"ADM", "028-000 = 1", "", "campo repetido [028-000 = 2] [028-000 = 1]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cabecalho) + " " + c.antes + c.depois);
    DialNoGateway g(QString{});
    HospedeTef& h = g.h;
    GatewayTefTeste::Controle(g.pasta, QStringLiteral("antes_do_fim"), QString::fromLatin1(c.antes));
    GatewayTefTeste::Controle(g.pasta, QStringLiteral("depois_do_fim"), QString::fromLatin1(c.depois));
    bool confirmou = false;
    h.tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) { confirmou = confirmou || !r.empty(); };
    const bool adm = QLatin1String(c.cabecalho) == QLatin1String("ADM");
    EXPECT_FALSE(adm ? h.tef->ADM(gpTefDial) : h.tef->CRT(Currency(100.0), QStringLiteral("VISA")));
    const auto l = g.livro();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Estado, QStringLiteral("desfeita"));
    EXPECT_EQ(l[0].CNF, 0);
    EXPECT_EQ(l[0].NCN, 1);
    EXPECT_EQ(h.mensagens.filter(QStringLiteral("Resposta do TEF recusada: ") + QString::fromLatin1(c.recusa)).size(), 1)
        << h.mensagens.join(u'\n').toStdString();
    EXPECT_FALSE(confirmou);
    EXPECT_TRUE(h.impressos.isEmpty()) << h.impressos.value(0).join(u'|').toStdString();
    g.nadaGuardado();
  }
  // A field of its own added the same way: paid.
  DialNoGateway g(QString{});
  GatewayTefTeste::Controle(g.pasta, QStringLiteral("antes_do_fim"), QStringLiteral("131-000 = 00001"));
  EXPECT_TRUE(g.h.tef->CRT(Currency(100.0), QStringLiteral("VISA")));
  EXPECT_EQ(g.livro().value(0).Estado, QStringLiteral("confirmada"));
}

// An approval of another amount than the one asked (the gateway answering 500,00
// for a request of 100,00) was paid at the till for 100,00 while the card was
// charged 500,00. Such an answer is refused, told and undone at the gateway, on
// every network of exchange files; only the cash-back and the discount the
// answer itself states account for a difference.
TEST(TefComponenteValores, AprovacaoDeOutroValorQueOPedidoRecusaEDesfaz) {
  const struct {
    TKvTEFDTipo rede;
    const char* linhas;
    const char* recusa;  // empty: paid and confirmed
  } casos[] = {
      {gpTefDial, "003-000 = 10000", ""},
      {gpTefDial, "003-000 = 50000", "R$ 500,00) diferente do valor pedido (R$ 100,00)"},
      {gpTefDial, "003-000 = 1000", "R$ 10,00) diferente do valor pedido (R$ 100,00)"},
      {gpTefDial, "003-000 = ", "R$ 0,00) diferente do valor pedido (R$ 100,00)"},
      {gpHiperTef, "003-000 = 50000", "R$ 500,00) diferente do valor pedido (R$ 100,00)"},
      {gpPayGo, "003-000 = 12000|708-000 = 2000", ""},
      {gpPayGo, "003-000 = 9000|709-000 = 1000", ""},
      {gpPayGo, "003-000 = 12000", "R$ 120,00) diferente do valor pedido (R$ 100,00)"},
      {gpPayGo, "003-000 = 10000|708-000 = 2000", "R$ 80,00) diferente do valor pedido (R$ 100,00)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(NomeTipoTef(c.rede).toStdString() + " " + c.linhas);
    QTemporaryDir d;
    HospedeTef h(d.path());
    TKvTEFDClass& cliente = *h.tef->Cliente(c.rede);
    cliente.GPExeName.clear();  // the test gateway already watches the folders
    const QString pasta = d.filePath(QStringLiteral("gw"));
    GatewayTefTeste g(pasta, {cliente.ArqReq, cliente.ArqSTS, cliente.ArqResp});
    GatewayTefTeste::Controle(pasta, QStringLiteral("linhas"), QString::fromLatin1(c.linhas));
    g.Inicia();
    h.tef->Inicializar(c.rede);
    h.cupom.Total = Currency(100.0);
    const bool recusado = *c.recusa != 0;
    EXPECT_EQ(h.tef->CRT(Currency(100.0), QStringLiteral("VISA")), !recusado);
    const auto l = GatewayTefTeste::Livro(pasta);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Estado, recusado ? QStringLiteral("desfeita") : QStringLiteral("confirmada"));
    EXPECT_EQ(l[0].NCN, recusado ? 1 : 0);
    EXPECT_EQ(l[0].CNF, recusado ? 0 : 1);
    EXPECT_EQ(h.mensagens
                  .filter(QStringLiteral("Resposta do TEF recusada: valor aprovado para a venda (") +
                          QString::fromLatin1(c.recusa))
                  .size(),
              recusado ? 1 : 0)
        << h.mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(h.tef->RespostasPendentes.empty());
    if (recusado) {
      EXPECT_TRUE(h.impressos.isEmpty()) << h.impressos.value(0).join(u'|').toStdString();
      EXPECT_TRUE(QDir(d.path() + QStringLiteral("/TEF")).entryList({QStringLiteral("*.tef")}, QDir::Files).isEmpty());
    }
    g.Para();
  }
}

TEST_F(TefComponente, StatusOuRespostaDeOutroPedidoSaoDesprezados) {
  gw->Inicia();
  inicializa();
  h->cupom.Total = Currency(10.0);
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("status_outro"), QStringLiteral("1"));
  try {
    h->tef->CRT(Currency(10.0), QStringLiteral("VISA"));
    FAIL() << "status de outro pedido aceito";
  } catch (const EKvTEFDSTSInvalido& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Falha na comunicação com o Gereciador Padrão: TEF_DIAL"));
  }
  EXPECT_FALSE(QFileInfo::exists(HospedeTef::dial(raiz(), "resp/intpos.001")));

  for (const char* falha : {"resposta_invalida", "sem_fim"}) {
    gw->Para();
    QFile::remove(HospedeTef::dial(raiz(), "resp/intpos.001"));
    gw->Inicia();
    GatewayTefTeste::Controle(pastaGateway(), QLatin1String(falha), QStringLiteral("1"));
    h->log.clear();
    h->tef->RespostasPendentes.clear();
    h->cupom.Estado = QLatin1Char('N');
    h->cupom.Total = Currency(10.0);
    EXPECT_TRUE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA"))) << falha;
    EXPECT_TRUE(h->log.filter(QStringLiteral("Arquivo inválido desprezado")).size() == 1) << falha;
  }
}

// A status that gives a field twice, or holds a line after its end mark, is no
// sound acknowledgement: refused as one of another request, naming why, and
// nothing is paid (it was taken at the key's last value).
TEST_F(TefComponente, StatusComCampoRepetidoOuLinhaDepoisDoFimRecusado) {
  gw->Inicia();
  inicializa();
  const struct {
    const char *chave, *linhas, *motivo;
  } casos[] = {
      {"status_antes_do_fim", "009-000 = 0|009-000 = 0", "campo repetido [009-000 = 0] [009-000 = 0]"},
      {"status_depois_do_fim", "009-000 = 0", "linha depois do fim da resposta (999-999) [009-000 = 0]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    h->cupom.Estado = QLatin1Char('N');
    h->cupom.Total = Currency(10.0);
    GatewayTefTeste::Controle(pastaGateway(), QLatin1String(c.chave), QLatin1String(c.linhas));
    try {
      h->tef->CRT(Currency(10.0), QStringLiteral("VISA"));
      FAIL() << "status aceito";
    } catch (const EKvTEFDSTSInvalido& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("Falha na comunicação com o Gereciador Padrão: TEF_DIAL\r\nStatus do TEF "
                                             "recusado: ") +
                                  QLatin1String(c.motivo));
    }
    EXPECT_TRUE(h->tef->RespostasPendentes.empty());
  }
  h->cupom.Estado = QLatin1Char('N');
  EXPECT_TRUE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
}

TEST_F(TefComponente, GerenciadorParadoAtivadoPeloComandoConfigurado) {
  h->dial().EsperaSTS = 1;
  h->dial().AutoAtivarGP = false;
  try {
    inicializa();
    FAIL() << "inicializou sem gerenciador";
  } catch (const EKvTEFDGPNaoResponde& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("O gerenciador padrão TEF_DIAL não está ativo !"));
  }
  EXPECT_FALSE(h->dial().Inicializado());

  // With AutoAtivarGP the configured command (the test gateway program) is started
  // with its arguments and the ATV sent again.
  h->dial().AutoAtivarGP = true;
  const ArquivosGateway a = h->arquivosDial();
  h->dial().GPExeName = QStringLiteral(KV_GATEWAY_TEF);
  h->dial().GPExeArgs = {"--pasta", pastaGateway(), "--req", a.ArqReq, "--sts", a.ArqSTS, "--resp", a.ArqResp};
  h->dial().EsperaSTS = 7;
  inicializa();
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("O Gerenciador Padrão não está ativo e será ativado automaticamente!")));
  EXPECT_TRUE(h->dial().Inicializado());
  EXPECT_EQ(GatewayTefTeste::Pedidos(pastaGateway()), QStringList({"ATV 0"}));
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("sair"), QStringLiteral("1"));
  QSettings controle(pastaGateway() + QStringLiteral("/controle.ini"), QSettings::IniFormat);
  for (int i = 0; i < 2000 && controle.contains(QStringLiteral("sair")); ++i) {
    ::usleep(2000);
    controle.sync();
  }
}

// Runs a sale's first card in a child process that is killed (kill -9) at the
// moment the file says; the files on disk are all that survives.
void vendaInterrompida(const QString& raiz, Currency primeiro, Currency segundo, GatewayTefTeste& gw,
                       const QString& pastaGw, bool esperaConfirmacao) {
  // The gateway's thread is stopped across the fork: a child forked while that
  // thread holds a lock (the allocator's, a file's) would wait for it forever.
  gw.Para();
  const pid_t pid = fork();
  if (pid == 0) {
    HospedeTef h(raiz);
    h.respostas = {true, true, true};
    h.tef->Inicializar(gpTefDial);
    h.cupom.Total = MoedaDeCentavosTef(CentavosTef(primeiro) + CentavosTef(segundo));
    h.tef->CRT(primeiro, QStringLiteral("VISA"));
    if (!esperaConfirmacao) ::kill(::getpid(), SIGKILL);
    h.tef->CRT(segundo, QStringLiteral("MASTER"));  // the gateway never answers it
    ::_exit(0);
  }
  gw.Inicia();
  // The parent watches the ledger and kills the child once the scripted point is reached.
  // The bound is generous: on a loaded machine the child and the gateway may take
  // seconds to get there, and the loop leaves as soon as they do.
  for (int i = 0; i < 30000; ++i) {
    int st = 0;
    if (::waitpid(pid, &st, WNOHANG) == pid) return;
    const auto l = GatewayTefTeste::Livro(pastaGw);
    // With the confirmation awaited: killed once the second card's request was taken,
    // which comes after the first card's copy was marked confirmed.
    if (esperaConfirmacao && !l.isEmpty() && l[0].CNF == 1 &&
        GatewayTefTeste::Pedidos(pastaGw).filter(QStringLiteral("CRT")).size() == 2)
      break;
    ::usleep(2000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // The gateway finishes the request it was taking (its status file) before the
  // test goes on, as a gateway still running would: its thread is stopped, which
  // ends the step under way, and started again. (Waiting for the status file to
  // appear missed it whenever the child had read and removed it before the kill,
  // and then waited out the whole bound.)
  if (esperaConfirmacao) {
    gw.Para();
    gw.Inicia();
  }
}

TEST_F(TefComponente, QuedaDoProgramaDepoisDaAprovacaoDesfazNaProximaInicializacao) {
  gw->Inicia();
  vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), false);
  ASSERT_EQ(copias(), QStringList({"Kv_TEF_DIAL_001.tef"}));
  ASSERT_EQ(livro().value(0).Estado, QStringLiteral("pendente"));

  h->cria();
  inicializa();
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Estado, QStringLiteral("desfeita"));
  EXPECT_EQ(l[0].NCN, 1);
  EXPECT_EQ(l[0].CNF, 0);
  EXPECT_TRUE(copias().isEmpty());
  EXPECT_TRUE(h->mensagens.first().startsWith(QStringLiteral("Última Transação TEF foi cancelada")));
  // A second start finds nothing left to settle.
  h->cria();
  inicializa();
  EXPECT_EQ(livro()[0].NCN, 1);
}

TEST_F(TefComponente, QuedaDepoisDaConfirmacaoCancelaUmaVez) {
  gw->Inicia();
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("sem_resposta"), QStringLiteral("2000"));
  vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), true);
  ASSERT_EQ(livro().value(0).Estado, QStringLiteral("confirmada"));

  h->cria();
  inicializa();
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Estado, QStringLiteral("cancelada"));
  EXPECT_EQ(l[0].CNC, 1);
  EXPECT_TRUE(copias().isEmpty());
}

// The same fall after the confirmation, the copy of the card cancelled at the
// next start not removable at first: the operator tries again and the card is
// cancelled once, and told cancelled.
TEST_F(TefComponente, QuedaDepoisDaConfirmacaoCopiaQueNaoSeApagaCanceladaUmaVez) {
  gw->Inicia();
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("sem_resposta"), QStringLiteral("2000"));
  vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), true);
  ASSERT_EQ(livro().value(0).Estado, QStringLiteral("confirmada"));
  if (!travaCopias(true)) GTEST_SKIP() << "the file system does not lock a folder here";
  const auto solta = qScopeGuard([&] { travaCopias(false); });
  h->cria();
  QStringList canceladas;
  h->tef->OnDepoisCancelarTransacoes = [&](TKvTEFDRespostas& r) {
    for (const auto& c : r) canceladas << c->NSU;
  };
  soltaAoPerguntar();
  h->respostas = {true, true, true};
  inicializa();
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Estado, QStringLiteral("cancelada"));
  EXPECT_EQ(l[0].CNC, 1);
  EXPECT_EQ(canceladas, QStringList{l[0].NSU}) << h->mensagens.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(copias().isEmpty());
}

TEST_F(TefComponente, CupomFechadoConfirmaAsPendentesEPedeReimpressao) {
  gw->Inicia();
  vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), false);
  h->cria();
  h->cupom.Estado = QLatin1Char('L');
  inicializa();
  const auto l = livro();
  EXPECT_EQ(l.value(0).Estado, QStringLiteral("confirmada"));
  EXPECT_TRUE(h->mensagens.last().contains(QStringLiteral("NSU: ") + l.value(0).NSU)) << h->mensagens.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(copias().isEmpty());
}

// The coupon closed and the approved card's copy left: the copy, once its card
// is confirmed, cannot be removed at first (its folder locked) and the operator
// tries again. The card is confirmed once and handed on once, however often
// the copy's removal is tried.
TEST_F(TefComponente, CupomFechadoCopiaQueNaoSeApagaConfirmadaUmaVez) {
  gw->Inicia();
  vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), false);
  ASSERT_EQ(copias(), QStringList({"Kv_TEF_DIAL_001.tef"}));
  if (!travaCopias(true)) GTEST_SKIP() << "the file system does not lock a folder here";
  const auto solta = qScopeGuard([&] { travaCopias(false); });
  h->cria();
  h->cupom.Estado = QLatin1Char('L');
  int registradas = 0;
  h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) { registradas += int(r.size()); };
  soltaAoPerguntar();
  h->respostas = {true};
  inicializa();
  const auto l = livro();
  EXPECT_EQ(l.value(0).Estado, QStringLiteral("confirmada"));
  EXPECT_EQ(l.value(0).CNF, 1);
  EXPECT_EQ(registradas, 1);
  EXPECT_EQ(h->mensagens.filter(QStringLiteral("Deseja tentar novamente")).size(), 1);
  EXPECT_TRUE(copias().isEmpty());
}

// The same copy, its folder locked through the whole start and the operator
// giving up: the copy stays on disk. The next start, the folder free again,
// hands the card to the till: its payment is registered once over both starts.
TEST_F(TefComponente, CupomFechadoCopiaQueFicaNoDiscoEntregueUmaVezEntreInicios) {
  gw->Inicia();
  vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), false);
  ASSERT_EQ(copias(), QStringList({"Kv_TEF_DIAL_001.tef"}));
  if (!travaCopias(true)) GTEST_SKIP() << "the file system does not lock a folder here";
  const auto solta = qScopeGuard([&] { travaCopias(false); });
  int registradas = 0;
  for (int inicio = 0; inicio < 2; ++inicio) {
    h->cria();
    h->cupom.Estado = QLatin1Char('L');
    h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) { registradas += int(r.size()); };
    h->respostas = {false};  // the first start: give up, the copy stays
    inicializa();
    travaCopias(false);
  }
  EXPECT_EQ(livro().value(0).Estado, QStringLiteral("confirmada"));
  EXPECT_EQ(registradas, 1);
  EXPECT_TRUE(copias().isEmpty());
}

// A confirmed copy that says it was already handed to the till (a start that
// could not remove it): the next start only removes it, whether the coupon is
// closed (not confirmed, handed over nor reprinted again) or a new coupon is
// open (the payment of the closed sale is not cancelled).
TEST_F(TefComponente, CopiaJaEntregueAoCaixaSoSeApaga) {
  for (const QChar estado : {QLatin1Char('L'), QLatin1Char('V')}) {
    SCOPED_TRACE(std::string(1, char(estado.unicode())));
    gw->Para();
    QDir(pastaGateway()).removeRecursively();
    QDir(raiz()).removeRecursively();
    QDir().mkpath(raiz());
    h = std::make_unique<HospedeTef>(raiz());
    gw = std::make_unique<GatewayTefTeste>(pastaGateway(), h->arquivosDial());
    gw->Inicia();
    vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), true);
    ASSERT_EQ(livro().value(0).Estado, QStringLiteral("confirmada"));
    const QStringList lista = copias();
    ASSERT_FALSE(lista.isEmpty());
    for (const QString& nome : lista) {
      const QString arq = raiz() + QStringLiteral("/TEF/") + nome;
      TKvTEFArquivo c;
      c.LerArquivo(arq);
      if (c.LeInformacao(899, 1).trimmed() != u"S") continue;
      c.GravaInformacao(899, 4, QStringLiteral("S"));
      c.GravarArquivo(arq, true);
    }
    h->cria();
    h->cupom.Estado = estado;
    int registradas = 0;
    QStringList canceladas;
    h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) { registradas += int(r.size()); };
    h->tef->OnDepoisCancelarTransacoes = [&](TKvTEFDRespostas& r) {
      for (const auto& c : r) canceladas << c->NSU;
    };
    h->respostas = {true, true, true};
    inicializa();
    const auto l = livro();
    EXPECT_EQ(l.value(0).Estado, QStringLiteral("confirmada"));
    EXPECT_EQ(l.value(0).CNF, 1);
    EXPECT_EQ(l.value(0).CNC, 0);
    EXPECT_EQ(registradas, 0);
    EXPECT_FALSE(canceladas.contains(l.value(0).NSU));
    if (estado == QLatin1Char('L')) EXPECT_TRUE(h->mensagens.filter(QStringLiteral("reimprimir")).isEmpty());
    EXPECT_TRUE(copias().isEmpty());
  }
}

// A cheque carries its data to the gateway; a consultation answered without
// receipt lines shows its text before the payment is taken. With the cheques in
// a management report the cheque takes order 999 and the card that follows
// takes the first payment order.
TEST_F(TefComponente, ChequeComSeusDadosEOrdemDevolvidaAoCartao) {
  gw->Inicia();
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("chq_sem_comprovante"), QStringLiteral("1"));
  inicializa();
  // A fiscal printer already in payment: FinalizarCupom registers the payments.
  h->cupom.Estado = QLatin1Char('P');
  h->cupom.Total = Currency(100.0);
  QMap<QString, int> ordens;
  h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
    for (const auto& x : r) ordens[x->Cabecalho] = x->OrdemPagamento;
  };
  ASSERT_TRUE(h->tef->CHQ(Currency(40.0), QStringLiteral("CHEQUE"), QStringLiteral("COO 123"),
                          QStringLiteral("<00100023<0010000445>123456789012:"), QLatin1Char('J'),
                          QStringLiteral("12.345.678/0001-95"), QDate(2026, 12, 20), QStringLiteral("001"),
                          QStringLiteral("1234"), QStringLiteral("5"), QStringLiteral("98765"), QStringLiteral("4"),
                          QStringLiteral("000123"), QStringLiteral("7")));
  const QStringList req = GatewayTefTeste::Requisicao(pastaGateway(), QStringLiteral("CHQ"));
  for (const char* l :
       {"002-000 = 123", "003-000 = 4000", "004-000 = 0", "005-000 = <00100023<0010000445>123456789012:",
        "006-000 = J", "007-000 = 12.345.678/0001-95", "008-000 = 20122026", "033-000 = 001", "034-000 = 1234",
        "035-000 = 5", "036-000 = 98765", "037-000 = 4", "038-000 = 000123", "039-000 = 7"})
    EXPECT_TRUE(req.contains(QString::fromLatin1(l))) << l << " in " << req.join(u'|').toStdString();
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("CHEQUE APROVADO"))) << h->mensagens.join(u'|').toStdString();
  ASSERT_EQ(h->tef->RespostasPendentes.size(), 1u);

  ASSERT_TRUE(h->tef->CRT(Currency(60.0), QStringLiteral("VISA")));
  EXPECT_EQ(ordens.value(QStringLiteral("CHQ")), 999);
  EXPECT_EQ(ordens.value(QStringLiteral("CRT")), 1);
  for (const auto& l : livro()) EXPECT_EQ(l.Estado, QStringLiteral("confirmada")) << l.Cabecalho.toStdString();
  // A cheque without the person's kind sends no 006 line.
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("chq_sem_comprovante"), QString());
  h->cupom = CupomTefNaoFiscal{};
  h->cupom.Imprime = [this](const QStringList& l) {
    h->impressos << l;
    return true;
  };
  LigaCupomTef(*h->tef, h->cupom);
  h->cupom.Total = Currency(5.0);
  ASSERT_TRUE(h->tef->CHQ(Currency(5.0), QStringLiteral("CHEQUE")));
  EXPECT_TRUE(GatewayTefTeste::Requisicao(pastaGateway(), QStringLiteral("CHQ")).filter(QStringLiteral("006-000")).isEmpty());
}

// A library network settles the transactions of one linked document at once:
// at start-up a second pending copy of the same document is recognised as
// handled (no second undo) and joins those cancelled.
class RespostaBibliotecaTeste : public TKvTEFDResp {
public:
  void LerConteudo() override {
    for (const QString& t : Conteudo.Linhas()) {
      TKvTEFLinha l;
      l.DefineLinha(t);
      switch (l.Identificacao) {
        case 0: Cabecalho = l.Informacao; break;
        case 2: DocumentoVinculado = l.Informacao; break;
        case 3: Valor = CampoMoeda(l); break;
        case 10: Rede = l.Informacao; break;
        case 12: NSU = l.Informacao; break;
        default: LerCampoExtra(l); break;
      }
    }
  }
  std::unique_ptr<TKvTEFDResp> Copia() const override {
    auto r = std::make_unique<RespostaBibliotecaTeste>();
    r->Assign(*this);
    return r;
  }
};

class ClienteBibliotecaTeste : public TKvTEFDClass {
public:
  explicit ClienteBibliotecaTeste(TKvTEFD* Dono) : TKvTEFDClass(Dono, gpCliSiTef, QStringLiteral("LIBTESTE")) {
    Resp = CriarResposta();
  }
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override {
    auto r = std::make_unique<RespostaBibliotecaTeste>();
    r->TipoGP = Tipo;
    return r;
  }
  void NCNAtual() override { desfeitas << Resp->NSU; }
  bool CNCAtual() override {
    canceladas << Resp->NSU;
    return true;
  }
  QStringList desfeitas, canceladas;
};

TEST_F(TefComponente, PendenteDeBibliotecaReconhecidaPeloDocumentoVinculado) {
  const QString pasta = h->tef->PathBackup();
  QDir().mkpath(pasta);
  const auto copia = [&](const char* Nome, const char* Nsu, const char* Documento) {
    TKvTEFArquivo a;
    a.GravaInformacao(0, 0, QStringLiteral("CRT"));
    a.GravaInformacao(2, 0, QLatin1String(Documento));
    a.GravaInformacao(3, 0, QStringLiteral("1000"));
    a.GravaInformacao(10, 0, QStringLiteral("REDE"));
    a.GravaInformacao(12, 0, QLatin1String(Nsu));
    a.GravaInformacao(899, 1, QStringLiteral("N"));
    a.GravarArquivo(pasta + QStringLiteral("/Kv_LIBTESTE_") + QLatin1String(Nome) + QStringLiteral(".tef"));
  };
  copia("001", "000001", "000123");
  copia("002", "000002", "000123");
  copia("003", "000003", "000456");
  QStringList recebidas;
  h->tef->OnDepoisCancelarTransacoes = [&](TKvTEFDRespostas& c) {
    for (const auto& r : c) recebidas << r->NSU;
  };
  ClienteBibliotecaTeste cliente(h->tef.get());
  cliente.CancelarTransacoesPendentesClass();
  // One undo for document 000123 (whichever of its copies came first), one for 000456.
  ASSERT_EQ(cliente.desfeitas.size(), 2) << cliente.desfeitas.join(u',').toStdString();
  EXPECT_TRUE(cliente.desfeitas.contains(QStringLiteral("000003")));
  EXPECT_TRUE(cliente.canceladas.isEmpty());
  recebidas.sort();
  EXPECT_EQ(recebidas, QStringList({"000001", "000002", "000003"}));
  EXPECT_TRUE(QDir(pasta).entryList({QStringLiteral("Kv_LIBTESTE_*.tef")}, QDir::Files).isEmpty());
}

TEST_F(TefComponente, DesfazimentoQueFalhaPerguntaEGuardaACopia) {
  gw->Inicia();
  vendaInterrompida(raiz(), Currency(30.0), Currency(20.0), *gw, pastaGateway(), false);
  gw->Para();  // the gateway is down at the next start
  h->cria();
  h->dial().EsperaSTS = 1;
  h->dial().AutoAtivarGP = false;
  h->respostas = {true, false};  // one more try, then leave it for the next start
  EXPECT_THROW(inicializa(), EKvTEFDGPNaoResponde);
  EXPECT_EQ(h->mensagens.filter(QStringLiteral("Deseja tentar novamente")).size(), 2);
  EXPECT_EQ(copias(), QStringList({"Kv_TEF_DIAL_001.tef"}));

  // The gateway comes back without the request the timed-out wait left behind.
  QFile::remove(h->dial().ArqReq);
  gw->Inicia();
  h->cria();
  inicializa();
  EXPECT_EQ(livro().value(0).Estado, QStringLiteral("desfeita"));
  EXPECT_TRUE(copias().isEmpty());
}

TEST_F(TefComponente, ComprovanteQueNaoImprimeAvisaMasAVendaSegue) {
  gw->Inicia();
  QStringList avisos;
  h->cupom.Imprime = [](const QStringList&) { return false; };
  h->cupom.AvisaFalhaImpressao = [&](const QString& t) { avisos << t; };
  inicializa();
  h->cupom.Total = Currency(20.0);
  ASSERT_TRUE(h->tef->CRT(Currency(20.0), QStringLiteral("VISA")));
  EXPECT_EQ(livro().value(0).Estado, QStringLiteral("confirmada"));
  EXPECT_TRUE(h->cupom.ComprovanteFechado);
  ASSERT_EQ(avisos.size(), 1);  // once, not per document
  EXPECT_TRUE(avisos[0].contains(QStringLiteral("TEF administração"))) << avisos[0].toStdString();
}

// The gateway stops answering right after approving the sale's card, so its
// confirmation is never taken; the operator gives up retrying. The card was not
// captured: nothing reaches the host as confirmed, no voucher is printed, the
// coupon is not closed (the till does not store the sale) and the transaction
// is undone at the gateway, which is back by then.
TEST_F(TefComponente, ConfirmacaoQueFalhaDesfazOCartaoENaoFechaOCupom) {
  gw->Inicia();
  inicializa();
  h->dial().EsperaSTS = 1;
  h->dial().AutoAtivarGP = false;
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("sair_apos_aprovar"), QStringLiteral("1"));
  TKvTEFDRespostas confirmadas;
  h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
    for (const auto& x : r) confirmadas.push_back(x->Copia());
  };
  const auto exibe = h->tef->OnExibeMsg;
  h->tef->OnExibeMsg = [&](TKvTEFDOperacaoMensagem op, const QString& m, int& r) {
    if (op == opmYesNo && m.startsWith(QStringLiteral("Não foi possível confirmar"))) {
      // The confirmation the timed-out wait left behind never reaches the gateway.
      QFile::remove(h->dial().ArqReq);
      gw->Para();
      gw->Inicia();
    }
    exibe(op, m, r);
  };
  h->respostas = {false};
  h->cupom.Total = Currency(20.0);
  h->tef->CRT(Currency(20.0), QStringLiteral("VISA"));
  EXPECT_EQ(h->mensagens.filter(QStringLiteral("Não foi possível confirmar a Transação TEF")).size(), 1)
      << h->mensagens.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(confirmadas.empty());
  EXPECT_FALSE(h->cupom.ComprovanteFechado);
  EXPECT_FALSE(h->temTexto(QStringLiteral("NSU: ")));
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].CNF, 0);
  EXPECT_EQ(l[0].Estado, QStringLiteral("desfeita"));
  EXPECT_TRUE(copias().isEmpty());
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());
}

TEST_F(TefComponente, OperadorInterrompeAEsperaSemResposta) {
  gw->Inicia();
  inicializa();
  GatewayTefTeste::Controle(pastaGateway(), QStringLiteral("sem_resposta"), QStringLiteral("1000"));
  int esperas = 0;
  h->tef->OnAguardaResp = [&](const QString& arquivo, int, bool& interromper) {
    if (arquivo == h->dial().ArqResp && ++esperas == 20) interromper = true;
  };
  h->cupom.Total = Currency(10.0);
  try {
    h->tef->CRT(Currency(10.0), QStringLiteral("VISA"));
    FAIL();
  } catch (const EKvTEFArquivo& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Arquivo: %1 não encontrado").arg(h->dial().ArqResp));
  }
  EXPECT_FALSE(h->dial().RequisicaoEmAndamento);
  EXPECT_TRUE(livro().isEmpty());
}

TEST_F(TefComponente, ValidacoesDoPagamento) {
  gw->Inicia();
  inicializa();
  h->cupom.Total = Currency(8.0);
  struct Caso {
    double troco, valor;
    const char* erro;
  };
  for (const Caso& c : {Caso{0, 10, "Operação TEF deve ser limitada ao Saldo restante a Pagar"},
                        Caso{1, 10, "Operação TEF permite Troco Máximo de R$ 1.00"}, Caso{0, 0, "Valor inválido"}}) {
    h->tef->TrocoMaximo = Currency(c.troco);
    try {
      h->tef->CRT(Currency(c.valor), QStringLiteral("VISA"));
      ADD_FAILURE() << c.erro;
    } catch (const EKvTEFDErro& e) {
      EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro));
    }
  }
  h->tef->TrocoMaximo = Currency(5.0);
  h->tef->DefineNumeroMaximoCartoes(2);
  ASSERT_TRUE(h->tef->CRT(Currency(3.0), QStringLiteral("VISA")));
  try {
    h->tef->CRT(Currency(2.0), QStringLiteral("VISA"));
    ADD_FAILURE();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(),
              QStringLiteral("Multiplos Cartões Limitado a 2 operações.\r\nEsta Operação TEF deve ser igual ao Saldo a Pagar"));
  }
  EXPECT_THROW(h->tef->DefineMultiplosCartoes(false), EKvTEFDErro);
  EXPECT_THROW(h->tef->DefineEsperaSleep(9), EKvTEFDErro);
  EXPECT_THROW(h->tef->DefineEsperaSleep(501), EKvTEFDErro);
}

// A sale whose card amount holds half a cent (1.005 of a weighed item) is paid
// by card: the window hands its subtotal to the component rounded to cents, as
// the card amount is checked and sent (1.01), not cut to 1.00 below it.
TEST_F(TefComponente, SubtotalComMeioCentavoPagoPeloCartaoArredondado) {
  gw->Inicia();
  inicializa();
  h->cupom.Total = Currency(1.005);
  ASSERT_TRUE(h->tef->CRT(Currency(1.005), QStringLiteral("VISA")));
  EXPECT_TRUE(GatewayTefTeste::Requisicao(pastaGateway(), QStringLiteral("CRT")).contains(QStringLiteral("003-000 = 101")))
      << GatewayTefTeste::Requisicao(pastaGateway(), QStringLiteral("CRT")).join(u'|').toStdString();
}

TEST_F(TefComponente, AdministrativoImprimeEConfirma) {
  gw->Inicia();
  inicializa();
  h->cupom.Estado = QLatin1Char('L');
  EXPECT_TRUE(h->tef->ADM(gpTefDial));
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Cabecalho, QStringLiteral("ADM"));
  EXPECT_EQ(l[0].Estado, QStringLiteral("confirmada"));
  EXPECT_TRUE(h->temTexto(QStringLiteral("REDETESTE - ADMINISTRATIVO")));
  EXPECT_TRUE(copias().isEmpty());
}

TEST_F(TefComponente, EventoDePagamentoAusenteRecusaAntesDeQualquerArquivo) {
  h->tef->OnComandaECFPagamento = nullptr;
  try {
    inicializa();
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Evento \"OnComandaECFPagamento\" não programado"));
  }
  EXPECT_FALSE(QFileInfo::exists(h->dial().ArqReq));
  EXPECT_FALSE(QFileInfo::exists(h->dial().ArqTemp));
}

// The networks' Windows paths under the TEF root, each folder that exists found
// without regard to case; Auttar's integrator under the Windows programs folder
// the environment names, else "C:\\Program Files (x86)".
TEST(TefRedes, CaminhosDasRedesSobARaizSemDiferencaDeCaixa) {
  const QByteArray x86 = qgetenv("ProgramFiles(x86)"), programas = qgetenv("ProgramFiles");
  struct Volta {
    QByteArray a, b;
    ~Volta() {
      if (a.isNull()) qunsetenv("ProgramFiles(x86)");
      else qputenv("ProgramFiles(x86)", a);
      if (b.isNull()) qunsetenv("ProgramFiles");
      else qputenv("ProgramFiles", b);
    }
  } volta{x86, programas};
  qunsetenv("ProgramFiles(x86)");
  qunsetenv("ProgramFiles");
  QTemporaryDir d;
  const auto exe = [&] { return HospedeTef(d.path()).tef->Cliente(gpTefAuttar)->GPExeName; };
  EXPECT_EQ(exe(), d.filePath(QStringLiteral("Program Files (x86)/Auttar/IntegradorTEF-IP.exe")));
  // Installed in other case: found as it is.
  ASSERT_TRUE(QDir(d.path()).mkpath(QStringLiteral("program files (x86)/AUTTAR")));
  QFile f(d.filePath(QStringLiteral("program files (x86)/AUTTAR/integradortef-ip.exe")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(exe(), f.fileName());
  // The programs folder the environment names, its drive dropped.
  qputenv("ProgramFiles", QByteArray("C:\\Programas"));
  EXPECT_EQ(exe(), d.filePath(QStringLiteral("Programas/Auttar/IntegradorTEF-IP.exe")));
  qputenv("ProgramFiles(x86)", QByteArray(" D:\\Programas (x86) "));
  EXPECT_EQ(exe(), d.filePath(QStringLiteral("Programas (x86)/Auttar/IntegradorTEF-IP.exe")));
  qputenv("ProgramFiles(x86)", QByteArray("C:\\..\\..\\etc"));
  EXPECT_EQ(exe(), d.filePath(QStringLiteral("etc/Auttar/IntegradorTEF-IP.exe")));
  // Every network's files alike.
  ASSERT_TRUE(QDir(d.path()).mkpath(QStringLiteral("tef_dial/REQ")));
  ASSERT_TRUE(QDir(d.path()).mkpath(QStringLiteral("tcs/tx")));
  HospedeTef h(d.path());
  EXPECT_EQ(h.tef->Cliente(gpTefDial)->ArqReq, d.filePath(QStringLiteral("tef_dial/REQ/intpos.001")));
  EXPECT_EQ(h.tef->Cliente(gpTefDial)->ArqResp, d.filePath(QStringLiteral("tef_dial/resp/intpos.001")));
  EXPECT_EQ(h.tef->Cliente(gpTicketCar)->ArqReq, d.filePath(QStringLiteral("tcs/tx/INTTCS.001")));
}

TEST(TefRedes, PayGoCapacidadesEAuttarSegundoCartao) {
  QTemporaryDir d;
  HospedeTef h(d.path());
  auto* pg = h.tef->ClienteComo<TKvTEFDPayGo>(gpPayGo);
  ASSERT_TRUE(pg);
  EXPECT_EQ(pg->Capacidades(), 143);
  h.tef->DefineAutoEfetuarPagamento(true);
  EXPECT_EQ(pg->Capacidades(), 4);
  EXPECT_EQ(h.tef->Cliente(gpHiperTef)->ArqReq, d.filePath(QStringLiteral("HiperTEF/req/IntPos.001")));

  // Auttar: the second card of a sale carries 099-000 = 1.
  const QString pasta = d.filePath(QStringLiteral("gw"));
  TKvTEFDClass& au = *h.tef->Cliente(gpTefAuttar);
  au.GPExeName.clear();  // the test gateway already watches the folders
  GatewayTefTeste g(pasta, {au.ArqReq, au.ArqSTS, au.ArqResp}, LayoutGateway::Auttar);
  g.Inicia();
  h.tef->DefineAutoEfetuarPagamento(false);
  h.tef->Inicializar(gpTefAuttar);
  h.cupom.Total = Currency(20.0);
  ASSERT_TRUE(h.tef->CRT(Currency(12.0), QStringLiteral("VISA")));
  ASSERT_TRUE(h.tef->CRT(Currency(8.0), QStringLiteral("VISA")));
  const auto l = GatewayTefTeste::Livro(pasta);
  ASSERT_EQ(l.size(), 2);
  EXPECT_FALSE(l[0].Segundo099);
  EXPECT_TRUE(l[1].Segundo099);
  g.Para();
}

}  // namespace

namespace {

using namespace kvtest;

TEST(TefRedes, TicketCarVendaRecusaEAdministrativo) {
  QTemporaryDir d;
  HospedeTef h(d.path());
  auto* tc = h.tef->ClienteComo<TKvTEFDTicketCar>(gpTicketCar);
  ASSERT_TRUE(tc);
  tc->GPExeName.clear();  // the test gateway already watches the folders
  const QString pasta = d.filePath(QStringLiteral("gw"));
  GatewayTefTeste g(pasta, {tc->ArqReq, tc->ArqSTS, tc->ArqResp}, LayoutGateway::TicketCar);
  g.Inicia();
  h.tef->Inicializar(gpTicketCar);
  h.cupom.Total = Currency(12.34);
  // Without the sale's data nothing is sent.
  try {
    h.tef->CRT(Currency(12.34), QStringLiteral("TICKET"));
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("O pagamento TicketCar pede o código TicketCar (TCS) do produto vendido, "
                                           "que o cadastro de produtos não guarda: passe este valor em outra forma de "
                                           "pagamento."));
  }
  EXPECT_TRUE(GatewayTefTeste::Pedidos(pasta).isEmpty());
  tc->OnObtemDadosVenda = [](DadosVendaTicketCar& v) {
    v.QuantProduto = 1.5;
    v.VlrUnitario = 2.199;
    v.CodTCS = QStringLiteral("GAS");
  };
  ASSERT_TRUE(h.tef->CRT(Currency(12.34), QStringLiteral("TICKET")));
  EXPECT_EQ(GatewayTefTeste::Pedidos(pasta), QStringList({"CRT 1234 150 2199"}));
  EXPECT_TRUE(h.temTexto(QStringLiteral("TICKETCAR CRT")));
  EXPECT_TRUE(h.temTexto(QStringLiteral("AUT 000001")));
  EXPECT_TRUE(h.tef->RespostasPendentes.empty());

  GatewayTefTeste::Controle(pasta, QStringLiteral("recusar"), QStringLiteral("500"));
  h.cupom.Estado = QLatin1Char('N');
  h.cupom.Total = Currency(5.0);
  EXPECT_THROW(h.tef->CRT(Currency(5.0), QStringLiteral("TICKET")), EKvTEFDErro);
  EXPECT_EQ(h.mensagens.last(), QStringLiteral("CARTAO BLOQUEADO"));

  h.impressos.clear();
  EXPECT_TRUE(h.tef->ADM(gpTicketCar));
  EXPECT_TRUE(h.temTexto(QStringLiteral("TICKETCAR ADM")));
  EXPECT_FALSE(tc->CHQ(Currency(1.0), QStringLiteral("X")));
  g.Para();
}

// A TicketCar client initialised on a test gateway whose answers carry the
// lines Linhas ("|" between them), with the sale's data of one unit.
struct TicketCarNoGateway {
  explicit TicketCarNoGateway(const QString& Linhas)
      : h(d.path()), tc(h.tef->ClienteComo<TKvTEFDTicketCar>(gpTicketCar)), pasta(d.filePath(QStringLiteral("gw"))) {
    tc->GPExeName.clear();  // the test gateway already watches the folders
    tc->OnObtemDadosVenda = [](DadosVendaTicketCar& v) { v.QuantProduto = 1; };
    g = std::make_unique<GatewayTefTeste>(pasta, ArquivosGateway{tc->ArqReq, tc->ArqSTS, tc->ArqResp},
                                          LayoutGateway::TicketCar);
    GatewayTefTeste::Controle(pasta, QStringLiteral("linhas"), Linhas);
    g->Inicia();
    h.tef->Inicializar(gpTicketCar);
  }
  QTemporaryDir d;
  HospedeTef h;
  TKvTEFDTicketCar* tc;
  QString pasta;
  std::unique_ptr<GatewayTefTeste> g;
};

// A Banese sale against the test gateway in a temporary folder.
struct BaneseNoGateway {
  BaneseNoGateway()
      : h(d.path()), b(h.tef->ClienteComo<TKvTEFDBanese>(gpBanese)), pasta(d.filePath(QStringLiteral("gw"))) {
    g = std::make_unique<GatewayTefTeste>(pasta, ArquivosGateway{b->ArqReq, b->ArqSTS, b->ArqResp},
                                          LayoutGateway::Banese);
    g->Inicia();
    h.tef->Inicializar(gpBanese);
  }
  QTemporaryDir d;
  HospedeTef h;
  TKvTEFDBanese* b;
  QString pasta;
  std::unique_ptr<GatewayTefTeste> g;
};

// A request file that cannot be written (its folder is a file here, as a
// missing or full disk would do) is told naming the file, before any gateway is
// started or waited for; nothing reaches the gateway.
TEST(TefRedes, TicketCarPedidoQueNaoSeGravaEDitoSemEsperar) {
  TicketCarNoGateway t(QStringLiteral("514-000 = 0"));
  QFile bloqueio(t.d.filePath(QStringLiteral("bloqueio")));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  t.tc->ArqTemp = t.d.filePath(QStringLiteral("bloqueio/INTTCS.tmp"));
  t.h.cupom.Total = Currency(12.34);
  try {
    t.h.tef->CRT(Currency(12.34), QStringLiteral("TICKET"));
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao gravar o arquivo:\r\n") + t.tc->ArqTemp))
        << e.mensagem().toStdString();
  }
  EXPECT_TRUE(GatewayTefTeste::Pedidos(t.pasta).isEmpty());
}

// A request written aside that cannot take its name at the gateway (its folder
// gone) is told naming both files, before anything waits for an answer the
// gateway would never give: TicketCar and Banese alike.
TEST(TefRedes, PedidoQueNaoChegaAoGatewayEDitoSemEsperar) {
  {
    TicketCarNoGateway t(QStringLiteral("514-000 = 0"));
    t.tc->ArqReq = t.d.filePath(QStringLiteral("sumiu/INTTCS.001"));
    t.h.cupom.Total = Currency(12.34);
    try {
      t.h.tef->CRT(Currency(12.34), QStringLiteral("TICKET"));
      FAIL() << "TicketCar";
    } catch (const EKvTEFErro& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao Renomear:\r\n") + t.tc->ArqTemp))
          << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().endsWith(t.tc->ArqReq)) << e.mensagem().toStdString();
    }
  }
  BaneseNoGateway t;
  HospedeTef& h = t.h;
  TKvTEFDBanese* b = t.b;
  ASSERT_TRUE(b);
  const QString pasta = t.pasta;
  b->ArqReq = t.d.filePath(QStringLiteral("sumiu/INTBNS.001"));
  h.cupom.Total = Currency(12.34);
  try {
    h.tef->CRT(Currency(12.34), QStringLiteral("BANESE"));
    FAIL() << "Banese";
  } catch (const EKvTEFErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao Renomear:\r\n") + b->ArqTemp))
        << e.mensagem().toStdString();
  }
  EXPECT_TRUE(GatewayTefTeste::Pedidos(pasta).isEmpty());
}

// The receipt's lines come each without its two quotes; a line too short to
// hold them (empty, or one character) is an empty line, and the count the
// answer declares never makes more lines than the answer holds. This network
// cannot undo: a count beyond its lines, or below 0, is told to the operator,
// and the payment is registered with the lines the answer holds.
TEST(TefRedes, TicketCarComprovanteDeLinhasCurtasEContagemExagerada) {
  TicketCarNoGateway t(QStringLiteral("514-000 = 100000|515-002 = |515-003 = Q|515-004 = \"FIM\""));
  HospedeTef& h = t.h;
  h.cupom.Total = Currency(12.34);
  ASSERT_TRUE(h.tef->CRT(Currency(12.34), QStringLiteral("TICKET")));
  QStringList via;
  for (const QStringList& l : h.impressos) via << l;
  EXPECT_LT(via.size(), 60) << via.size();
  const int i = via.indexOf(QStringLiteral("TICKETCAR CRT"));
  ASSERT_GE(i, 0) << via.join(u"|").toStdString();
  EXPECT_EQ(via.mid(i, 4), (QStringList{"TICKETCAR CRT", "", "", "FIM"}));
  const QString aviso = QStringLiteral("Resposta do TEF com número fora do que o campo pode ter [514-000 = ");
  EXPECT_EQ(h.mensagens.filter(aviso + QStringLiteral("100000 (de 0 a ")).size(), 1)
      << h.mensagens.join(u'\n').toStdString();

  TicketCarNoGateway negativa(QStringLiteral("514-000 = -1"));
  negativa.h.cupom.Total = Currency(12.34);
  ASSERT_TRUE(negativa.h.tef->CRT(Currency(12.34), QStringLiteral("TICKET")));
  EXPECT_FALSE(negativa.h.temTexto(QStringLiteral("TICKETCAR CRT")));
  EXPECT_EQ(negativa.h.mensagens.filter(aviso + QStringLiteral("-1 (de 0 a ")).size(), 1)
      << negativa.h.mensagens.join(u'\n').toStdString();
}

// TicketCar has no undoing: an answer with an amount that is no number is still
// registered, since the network has completed the transaction; the operator is
// told which field could not be read, and it is logged. A readable cash-back adds
// to the amount. So with a field the answer gives twice, or a line after its end
// mark: named, and the payment registered without them (the cash-back 130-000 of
// neither value, once the last one).
TEST(TefRedes, TicketCarCampoSemNumeroRegistraOPagamentoEAvisa) {
  const QString ilegivel = QStringLiteral("Resposta do TEF com campo que deve ser numérico e veio com outro conteúdo [");
  const QString semEsse = QStringLiteral("]: a transação já foi concluída na rede e o pagamento foi registrado sem esse valor");
  const QString semEsses =
      QStringLiteral(": a transação já foi concluída na rede e o pagamento foi registrado sem esses valores");
  const struct {
    const char* linhas;
    const char* antes;   // written as they are before the answer's end
    const char* depois;  // and after it
    QString aviso;       // empty: no warning
    double valor;
  } casos[] = {
      {"130-000 = 250", "", "", {}, 14.84},
      {"130-000 = 2,50", "", "", ilegivel + u"130-000 = 2,50" + semEsse, 12.34},
      {"130-000 = ", "", "", {}, 12.34},
      {"130-000 = 2S0", "", "", ilegivel + u"130-000 = 2S0" + semEsse, 12.34},
      {"", "130-000 = 250|130-000 = 1000", "",
       u"Resposta do TEF com campo repetido [130-000 = 250] [130-000 = 1000]" + semEsses, 12.34},
      {"", "130-000 = 250|130-0000 = 1000", "",
       u"Resposta do TEF com campo repetido [130-000 = 250] [130-0000 = 1000]" + semEsses, 12.34},
      {"", "", "999-999 = 0|130-000 = 1000",
       u"Resposta do TEF com linha depois do fim da resposta (999-999) [130-000 = 1000]" + semEsses, 12.34},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.linhas) + c.antes + c.depois);
    TicketCarNoGateway t(QString::fromLatin1(c.linhas));
    GatewayTefTeste::Controle(t.pasta, QStringLiteral("antes_do_fim"), QString::fromLatin1(c.antes));
    GatewayTefTeste::Controle(t.pasta, QStringLiteral("depois_do_fim"), QString::fromLatin1(c.depois));
    HospedeTef& h = t.h;
    QStringList log;
    h.tef->OnGravarLog = [&](TKvTEFDTipo, const QString& l, bool& tratado) {
      log << l;
      tratado = true;
    };
    Currency registrado;
    h.tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
      if (!r.empty()) registrado = r.front()->Valor;
    };
    h.cupom.Total = Currency(12.34);
    ASSERT_TRUE(h.tef->CRT(Currency(12.34), QStringLiteral("TICKET")));
    EXPECT_TRUE(h.temTexto(QStringLiteral("AUT 000001")));
    EXPECT_TRUE(h.cupom.ComprovanteFechado);
    EXPECT_EQ(registrado, Currency(c.valor));
    const bool avisa = !c.aviso.isEmpty();
    EXPECT_EQ(h.mensagens.contains(c.aviso), avisa) << h.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(avisa && !log.filter(c.aviso).isEmpty(), avisa);
    EXPECT_TRUE(h.mensagens.filter(QStringLiteral("recusada")).isEmpty());
  }
}

// A TicketCar status that gives a field twice ("517-000 = 3", then "517-000 =
// 0"), or holds a line after its end mark, does not plainly say how the
// transaction ended: nothing is registered or printed, and the operator is told
// to look at the gateway (the last 517-000 decided).
TEST(TefRedes, TicketCarStatusComCampoRepetidoNadaRegistra) {
  const struct {
    const char *chave, *linhas, *motivo;
  } casos[] = {
      {"status_antes_do_fim", "517-000 = 3|517-000 = 0", "campo repetido [517-000 = 0] [517-000 = 3] [517-000 = 0]"},
      {"status_antes_do_fim", "517-000 = 0", "campo repetido [517-000 = 0] [517-000 = 0]"},
      {"status_depois_do_fim", "517-001 = APROVADA", "linha depois do fim da resposta (999-999) [517-001 = APROVADA]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    TicketCarNoGateway t(QString{});
    GatewayTefTeste::Controle(t.pasta, QLatin1String(c.chave), QLatin1String(c.linhas));
    HospedeTef& h = t.h;
    h.cupom.Total = Currency(12.34);
    EXPECT_THROW(h.tef->CRT(Currency(12.34), QStringLiteral("TICKET")), EKvTEFDErro);
    EXPECT_TRUE(h.mensagens.contains(QStringLiteral("Status do TEF recusado: ") + QLatin1String(c.motivo) +
                                     QStringLiteral("\r\nNada foi registrado: verifique no gerenciador TicketCar se "
                                                    "a transação foi feita.")))
        << h.mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(h.tef->RespostasPendentes.empty());
    EXPECT_FALSE(h.temTexto(QStringLiteral("AUT 000001")));
  }
}

TEST(TefRedes, BaneseVendaConfirmadaReimpressaoFechamentoERecusa) {
  EXPECT_EQ(TKvTEFDBanese::LinhaVenda(Currency(12.34)), QStringLiteral("SP0001TTTTC000000001234"));
  QTemporaryDir d;
  HospedeTef h(d.path());
  auto* b = h.tef->ClienteComo<TKvTEFDBanese>(gpBanese);
  ASSERT_TRUE(b);
  const QString pasta = d.filePath(QStringLiteral("gw"));
  GatewayTefTeste g(pasta, {b->ArqReq, b->ArqSTS, b->ArqResp}, LayoutGateway::Banese);
  g.Inicia();
  h.tef->Inicializar(gpBanese);
  h.cupom.Total = Currency(12.34);
  ASSERT_TRUE(h.tef->CRT(Currency(12.34), QStringLiteral("BANESE")));
  auto l = GatewayTefTeste::Livro(pasta);
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Centavos, 1234);
  EXPECT_EQ(l[0].Estado, QStringLiteral("confirmada"));
  EXPECT_TRUE(h.temTexto(QStringLiteral("BANESECARD C")));
  EXPECT_TRUE(QFileInfo::exists(b->ArqRespBkp));

  // The administrative options: a cancelled choice does nothing; a reprint prints the
  // kept response without a request; a closing keeps its own copy.
  const int pedidos = int(GatewayTefTeste::Pedidos(pasta).size());
  int opcao = -1;
  b->OnObtemInformacao = [&](int& o) { o = opcao; };
  EXPECT_FALSE(h.tef->ADM(gpBanese));
  h.impressos.clear();
  h.cupom.Estado = QLatin1Char('L');
  opcao = 1;
  EXPECT_TRUE(h.tef->ADM(gpBanese));
  EXPECT_TRUE(h.temTexto(QStringLiteral("BANESECARD C")));
  EXPECT_EQ(GatewayTefTeste::Pedidos(pasta).size(), pedidos);
  opcao = 3;
  EXPECT_TRUE(h.tef->ADM(gpBanese));
  EXPECT_TRUE(QFileInfo::exists(b->ArqRespMovBkp));
  EXPECT_EQ(GatewayTefTeste::Pedidos(pasta).last(), QStringLiteral("SP0001TTTTM"));

  GatewayTefTeste::Controle(pasta, QStringLiteral("recusar"), QStringLiteral("700"));
  h.cupom.Estado = QLatin1Char('N');
  h.cupom.Total = Currency(7.0);
  EXPECT_FALSE(h.tef->CRT(Currency(7.0), QStringLiteral("BANESE")));
  EXPECT_EQ(h.mensagens.last(), QStringLiteral("SALDO INSUFICIENTE"));
  EXPECT_TRUE(h.tef->RespostasPendentes.empty());

  // A kept answer beyond what any gateway writes is not read (it was, whole, and
  // printed): the reprint stops naming the file, nothing printed.
  {
    QFile f(b->ArqRespBkp);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(kvtef::LimiteArquivoTef, 'x'));
  }
  h.impressos.clear();
  opcao = 1;
  EXPECT_THROW(h.tef->ADM(gpBanese), EKvTEFArquivo);
  EXPECT_TRUE(h.impressos.isEmpty());
  g.Para();
}

}  // namespace
