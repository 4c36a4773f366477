// The V&SPague client against the test client service, hosted as the till's TEF
// window hosts it (its coupon rules), with the operator's answers scripted.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <deque>
#include <optional>

#include "platform/KvClienteTcp.h"
#include "tef/KvTEFDVeSPague.h"
#include "tef/tests/TefHospedeTeste.h"
#include "tef/tests/vespague/ServicoVeSPagueTeste.h"

namespace {

using namespace kvtest;

// Fixture that joins a real client in a till host to a test service running on its own folder.
// Each test queues the operator's answers, runs an operation and then reads three records: what
// the callbacks saw, what the host printed or logged, and what the service wrote in its book and
// request list.
class VeSPagueTest : public ::testing::Test {
protected:
  // Declared first so that it is destroyed last: the host and the service, which both work in
  // folders under it, are gone before the folders are removed.
  QTemporaryDir dir;
  std::unique_ptr<HospedeTef> h;
  std::unique_ptr<ServicoVeSPagueTeste> sv;
  // Answers are taken from the front, one per menu. An empty queue when a menu opens fails the
  // test, so a test that queues nothing also proves that no menu was shown.
  std::deque<int> menus;                       // positions chosen (-1 cancels)
  std::deque<std::optional<QString>> campos;   // typed answers (nullopt cancels)
  QStringList titulosMenu, titulosCampo, operador;
  QList<QStringList> opcoesMenu, memos;
  // Decides, at each recorded wait, whether the operator interrupts. Left empty, waits are only
  // recorded and the client goes on waiting.
  std::function<void(bool& Interromper)> aguarda;
  QStringList esperas;  // each wait: its file and whether input was free
  // Copies of the responses handed over at confirmation. They pile up over several sales, so a
  // test that looks at one sale clears the list before it.
  TKvTEFDRespostas confirmadas;

  // The till's folder outlives the host: a host created later by criaHospede finds the pending
  // copies left here by the one before.
  QString raiz() const { return dir.filePath(QStringLiteral("raiz")); }
  QString servico() const { return dir.filePath(QStringLiteral("servico")); }

  // The service starts before the host is made because the host is configured with the port the
  // service got.
  void SetUp() override {
    QDir().mkpath(raiz());
    sv = std::make_unique<ServicoVeSPagueTeste>(servico());
    sv->Inicia();
    criaHospede(sv->Porta());
  }
  // The pointer is tested because a test may already have stopped and released the service itself.
  void TearDown() override {
    if (sv) sv->Para();
  }
  // Looked up again at each call, since the client belongs to the current host. A reference kept
  // across criaHospede would point into the host that was replaced.
  TKvTEFDVeSPague& vs() { return *h->tef->ClienteComo<TKvTEFDVeSPague>(gpVeSPague); }

  // Puts a fresh host in place of the current one, over the same folder. The host's messages, log,
  // coupon and queued yes/no answers start anew, while the fixture's own queues and records
  // (menus, campos, confirmadas) carry on.
  void criaHospede(int porta) {
    h = std::make_unique<HospedeTef>(raiz());
    TKvTEFDVeSPague& c = vs();
    c.EnderecoIP = QStringLiteral("127.0.0.1");
    c.Porta = QString::number(porta);
    c.Aplicacao = QStringLiteral("Kelvor Caixa");
    c.AplicacaoVersao = QStringLiteral("1.0");
    c.OnExibeMenu = [this](const QString& t, const QStringList& o, const QStringList& m, int& item) {
      titulosMenu << t;
      opcoesMenu << o;
      memos << m;
      // ADD_FAILURE marks the test as failed but does not stop it, so the callback returns by
      // itself, leaving the item as the client passed it.
      if (menus.empty()) {
        ADD_FAILURE() << "menu sem resposta: " << t.toStdString();
        return;
      }
      item = menus.front();
      menus.pop_front();
    };
    c.OnObtemCampo = [this](const QString& t, const QString&, QChar, QString& r, bool& digitado) {
      titulosCampo << t;
      if (campos.empty()) {
        ADD_FAILURE() << "campo sem resposta: " << t.toStdString();
        return;
      }
      // Only a typed answer sets digitado. For nullopt both the text and the flag stay as the
      // client passed them, which is how a cancelled field is told from an empty one.
      if (campos.front()) {
        r = *campos.front();
        digitado = true;
      }
      campos.pop_front();
    };
    // The handler the host installed is kept and called after the recording. Without it the host
    // would no longer see the messages nor give the queued answers.
    auto antes = h->tef->OnExibeMsg;
    h->tef->OnExibeMsg = [this, antes](TKvTEFDOperacaoMensagem op, const QString& m, int& r) {
      // Empty operator messages are left out, so the list holds only texts that were shown.
      if (op == opmExibirMsgOperador && !m.isEmpty()) operador << m;
      antes(op, m, r);
    };
    h->tef->OnAguardaResp = [this](const QString& a, int, bool& i) {
      // Waits for anything but "23" are neither recorded nor offered to aguarda, so the tests'
      // counts are of this client's waits alone.
      if (a != QLatin1String("23")) return;
      esperas << a + (h->tef->TecladoBloqueado() ? QStringLiteral(" bloqueado") : QStringLiteral(" livre"));
      // Calling an empty std::function would throw, hence the test first.
      if (aguarda) aguarda(i);
    };
    // Copies are kept because the tests look at the responses after the sale has ended, when the
    // pending list may have been emptied.
    h->tef->OnDepoisConfirmarTransacoes = [this](TKvTEFDRespostasPendentes& r) {
      for (const auto& x : r) confirmadas.push_back(x->Copia());
    };
  }
  void inicializa() { h->tef->Inicializar(gpVeSPague); }
  QList<LancamentoVeSPague> livro() const { return ServicoVeSPagueTeste::Livro(servico()); }
  QList<QMap<QString, QString>> pedidos() const { return ServicoVeSPagueTeste::Pedidos(servico()); }
  // The order of arrival is kept, so the first and last() of the result are the first and the
  // latest request of that service.
  QList<QMap<QString, QString>> pedidosDe(const QString& servicoPedido) const {
    QList<QMap<QString, QString>> r;
    for (const auto& p : pedidos())
      if (p.value(QStringLiteral("servico")) == servicoPedido) r << p;
    return r;
  }
  // Names of the copies of responses still on disk: one while a sale is pending, none once it has
  // been confirmed or undone.
  QStringList copias() const {
    return QDir(raiz() + QStringLiteral("/TEF")).entryList({QStringLiteral("Kv_VeSPague_*.tef")}, QDir::Files);
  }
  // A card sale's dialogue: credit or debit, the instalments (credit), "Sim".
  void roteiroVenda(bool credito, const QString& parcelas = QStringLiteral("1")) {
    // The position is the one in the service's payment menu: 0 is credit, 1 is debit. Debit queues
    // no instalments because none are asked, and an answer left over would be taken by the next
    // field.
    menus.push_back(credito ? 0 : 1);
    if (credito) campos.push_back(parcelas);
    h->respostas.push_back(true);
  }
  // Sells an amount that settles the coupon: the total grows by the same value, so nothing is left
  // to pay and the sale is confirmed within CRT. A test that needs a pending sale sets a larger
  // total and calls CRT itself.
  bool venda(Currency valor, bool credito, const QString& parcelas = QStringLiteral("1")) {
    roteiroVenda(credito, parcelas);
    // The sum is made in whole cents: a total of 0 plus 10.50 is 0 + 1050, turned back into 10.50.
    h->cupom.Total = MoedaDeCentavosTef(CentavosTef(h->cupom.Total) + CentavosTef(valor));
    return h->tef->CRT(valor, QStringLiteral("VISA"));
  }
};

TEST(VeSPagueMensagem, RecebidoViraLinhasEValoresVoltamIntactos) {
  // A value with line breaks and accented letters (Latin-1) travels inside one line.
  const QByteArray recebido = QByteArray("retorno=\"0\"\r\ntransacao_comprovante_1via=\"CART") + char(0xC3) +
                              "O\r\nCR" + char(0xC9) + "DITO\r\n\"\r\nautomacao_coleta_opcao=\"Sim\";\"N" + char(0xE3) +
                              "o\"\r\nmensagem=\"\r\nabre com quebra\"\r\n";
  TKvTEFDVeSPagueCmd c;
  c.CarregarMensagem(recebido);
  // Four fields from a text of more lines: a line break between quotes belongs to the value and
  // does not end the field.
  ASSERT_EQ(c.CamposComando.size(), 4);
  // Inside the value each CR LF becomes the single escape \x0A and each accented byte its own
  // escape (C3 gives \xC3), so the stored field is one plain line.
  EXPECT_EQ(c.CamposComando[1], QStringLiteral("transacao_comprovante_1via=\"CART\\xC3O\\x0ACR\\xC9DITO\\x0A\""));
  EXPECT_EQ(c.LerTexto(QStringLiteral("transacao_comprovante_1via")), QStringLiteral("CARTÃO\nCRÉDITO\n"));
  // In a list each item has its own quotes and the items are split at the semicolon.
  EXPECT_EQ(c.LerLista(QStringLiteral("automacao_coleta_opcao")), (QStringList{"Sim", "Não"}));
  EXPECT_EQ(c.LerTexto(QStringLiteral("mensagem")), QStringLiteral("\nabre com quebra"));
  // Options alone do not make a message a request for an answer.
  EXPECT_FALSE(c.EmColeta());
  // An escape that is not hexadecimal cannot be turned into a character: \xZZ is replaced by one
  // space.
  EXPECT_EQ(LimparValorVeSPague(QStringLiteral("\"a\\xZZb\"")), QStringLiteral("a b"));

  // A new message follows the last sequence; amounts go with "." and no trailing zeros.
  TKvTEFDVeSPagueCmd e;
  // The number given is the last one used, so the message below goes out as 7.
  e.DefineSequencial(6);
  e.NovoComando(QStringLiteral("executar"));
  e.GravarValor(QStringLiteral("transacao_valor"), 1.5);
  // Zero is still written, as "0"; the field is not left out.
  e.GravarValor(QStringLiteral("transacao_valor_ajuste"), 0);
  // The escape is undone on the way out: \xE3 in the text leaves as the single byte E3.
  e.GravarTexto(QStringLiteral("transacao"), QStringLiteral("Cart\\xE3o"));
  EXPECT_EQ(e.TextoMensagem(), QByteArray("sequencial=\"7\"\r\nretorno=\"1\"\r\nservico=\"executar\"\r\n"
                                          "transacao_valor=\"1.5\"\r\ntransacao_valor_ajuste=\"0\"\r\ntransacao=\"Cart") +
                                   char(0xE3) + "o\"\r\n");

  struct Caso {
    const char* texto;
    QDateTime esperado;
  };
  // Milliseconds are kept when given, and a date alone means midnight. A time without a date, or a
  // date that does not exist, gives an invalid QDateTime instead of a guess.
  for (const Caso& k : {Caso{"2026-12-14 10:30:15.250", QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15, 250))},
                        Caso{"14/12/2026 10:30:15", QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15))},
                        Caso{"14/12/2026", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
                        Caso{"10:30:15", QDateTime()}, Caso{"99/99/2026", QDateTime()}})
    EXPECT_EQ(LerDataHoraVeSPague(QLatin1String(k.texto)), k.esperado) << k.texto;
}

TEST_F(VeSPagueTest, AjustesDoClienteEEventosObrigatorios) {
  // The lowest timeout accepted is 100: 99 is refused with an exception and 100 passes.
  EXPECT_THROW(vs().DefineTimeOut(99), EKvTEFDErro);
  vs().DefineTimeOut(100);
  // The number of copies set for the whole TEF does not reach this client, which stays at two.
  h->tef->DefineNumVias(1);
  EXPECT_EQ(vs().NumVias(), 2);
  // Kept to be put back below. With the menu event still missing, the second check would throw for
  // that reason and prove nothing about OnObtemCampo.
  auto menu = vs().OnExibeMenu;
  vs().OnExibeMenu = nullptr;
  try {
    inicializa();
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Evento \"OnExibeMenu\" não programado"));
  }
  vs().OnExibeMenu = menu;
  vs().OnObtemCampo = nullptr;
  EXPECT_THROW(inicializa(), EKvTEFDErro);
  // Both refusals come before the service is spoken to: not even an "iniciar" was sent.
  EXPECT_TRUE(pedidos().isEmpty());
}

TEST_F(VeSPagueTest, VendaParceladaConfirmadaComComprovanteAcentuadoEParcelas) {
  inicializa();
  // Set before the sale because the number is expected among the printed lines further down.
  h->cupom.NumeroVenda = QStringLiteral("VN-000042");
  ASSERT_TRUE(venda(Currency(10.5), true, QStringLiteral("3")));
  // The dialogue: a menu with its side text, the network's one option taken without
  // asking, the typed instalments, the yes/no question, the notice.
  EXPECT_EQ(titulosMenu, QStringList{"FORMA DE PAGAMENTO"});
  EXPECT_EQ(memos.value(0), (QStringList{"Valor: R$ 10,50", "Escolha crédito ou débito"}));
  EXPECT_EQ(titulosCampo, QStringList{"NUMERO DE PARCELAS"});
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("CONFIRMA O VALOR R$ 10,50 ?")));
  EXPECT_TRUE(operador.contains(QStringLiteral("SOLICITANDO AUTORIZACAO, AGUARDE")));
  const auto executar = pedidosDe(QStringLiteral("executar"));
  // At least two: the first "executar" opens the sale and the last one confirms it. The indexing
  // below relies on this.
  ASSERT_GE(executar.size(), 2);
  EXPECT_EQ(executar[0].value(QStringLiteral("transacao")), QStringLiteral("Cartao Vender"));
  EXPECT_EQ(executar[0].value(QStringLiteral("transacao_valor")), QStringLiteral("10.5"));
  EXPECT_EQ(executar[0].value(QStringLiteral("transacao_valor_ajuste")), QStringLiteral("0"));
  // Confirmed once, by the transaction's own sequence, then the session closed.
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Estado, QStringLiteral("0"));
  EXPECT_EQ(l[0].Centavos, 1050);
  EXPECT_EQ(executar.last().value(QStringLiteral("retorno")), QStringLiteral("0"));
  // The confirmation does not take the next number but repeats the sequence under which the
  // service recorded the sale; that is how the service knows which transaction is meant.
  EXPECT_EQ(executar.last().value(QStringLiteral("sequencial")), QString::number(l[0].Sequencial));
  // The session is closed only after the confirmation has gone.
  EXPECT_EQ(pedidos().last().value(QStringLiteral("servico")), QStringLiteral("finalizar"));
  // The response as the till records it.
  ASSERT_EQ(confirmadas.size(), 1u);
  const TKvTEFDResp& r = *confirmadas[0];
  EXPECT_EQ(r.NSU, l[0].NSU);
  EXPECT_EQ(r.Valor, Currency(10.5));
  EXPECT_EQ(r.TipoTransacao, 10);
  // Compared with 0 although there are three instalments: the parcelling type and the count are
  // separate fields.
  EXPECT_EQ(r.TipoParcelamento, 0);
  EXPECT_EQ(r.QuantidadeParcelas, 3);
  ASSERT_EQ(r.Parcelas.size(), 3u);  // four items each: the first is the sale's
  // Due dates run month by month from the sale of 14/12/2026: 14/01, 14/02 and 14/03/2027, each of
  // 3.50, which makes up the 10.50.
  EXPECT_EQ(r.Parcelas[0].Vencimento, QDate(2027, 1, 14));
  EXPECT_EQ(r.Parcelas[0].ValorParcela, Currency(3.5));
  EXPECT_EQ(r.Parcelas[2].Vencimento, QDate(2027, 3, 14));
  EXPECT_EQ(r.DataHoraComprovante, QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15, 250)));
  EXPECT_EQ(r.Rede, QStringLiteral("REDE TESTE"));
  EXPECT_EQ(r.ModalidadeDescrita, QStringLiteral("CRÉDITO"));
  EXPECT_EQ(r.IndiceECF, QStringLiteral("VISA"));
  // value() gives an empty text for a line that is not there, so a short receipt fails the
  // comparison instead of reading past the end.
  EXPECT_EQ(r.ComprovanteVia1.value(3), QStringLiteral("Operação aprovada - cartão nº ****1234"));
  EXPECT_EQ(r.ComprovanteVia1.size(), 7);
  // Both copies printed line by line, accents intact; the copy file is gone.
  EXPECT_TRUE(h->temTexto(QStringLiteral("CARTÃO DE CRÉDITO")));
  EXPECT_TRUE(h->temTexto(QStringLiteral("VIA LOJA")));
  EXPECT_TRUE(h->temTexto(QStringLiteral("São Paulo, 14/12/2026 10:30")));
  EXPECT_TRUE(h->temTexto(QStringLiteral("Número venda: VN-000042")));
  EXPECT_TRUE(h->cupom.ComprovanteFechado);
  // The copy exists to recover a sale cut short; once it is printed and confirmed, one left behind
  // would make the next start treat it as pending.
  EXPECT_TRUE(copias().isEmpty());
}

TEST_F(VeSPagueTest, ValoresEnviadosETipoDoCartao) {
  inicializa();
  struct Caso {
    double valor;
    bool credito;
    const char* enviado;
    int tipo;
  };
  int n = 0;
  // 1.005 must go as 1.01. As a binary double it is slightly below 1.005, so rounding that double
  // straight to cents would give 1.00. Credit is recorded as type 10 and debit as type 20.
  for (const Caso& k : {Caso{1.5, false, "1.5", 20}, Caso{10, true, "10", 10}, Caso{1.005, false, "1.01", 20}}) {
    confirmadas.clear();
    // A new coupon starts each case at total zero, so venda adds up this sale only. Its print
    // function and its links to the TEF are set again because the assignment replaced the whole
    // object.
    h->cupom = CupomTefNaoFiscal{};
    h->cupom.Imprime = [](const QStringList&) { return true; };
    LigaCupomTef(*h->tef, h->cupom);
    ASSERT_TRUE(venda(Currency(k.valor), k.credito)) << k.enviado;
    ++n;
    const auto executar = pedidosDe(QStringLiteral("executar"));
    QStringList valores;
    // The requests of the earlier cases are still in the list, so the last amount found is the one
    // of this case.
    for (const auto& p : executar)
      if (p.contains(QStringLiteral("transacao_valor"))) valores << p.value(QStringLiteral("transacao_valor"));
    EXPECT_EQ(valores.last(), QLatin1String(k.enviado));
    ASSERT_EQ(confirmadas.size(), 1u);
    EXPECT_EQ(confirmadas[0]->TipoTransacao, k.tipo) << k.enviado;
    // A sale in one payment gives no instalment entries, credit included.
    EXPECT_TRUE(confirmadas[0]->Parcelas.empty());
  }
  // One entry per sale: nothing was sent twice along the three cases.
  EXPECT_EQ(livro().size(), n);
}

TEST_F(VeSPagueTest, ChequeConsultadoEConfirmado) {
  inicializa();
  // The only answer queued: the cheque asks for its magnetic line and opens no menu. The angle
  // brackets and the colon are part of what is typed and must be accepted.
  campos.push_back(QStringLiteral("<34191234<0010001234>123456789012:"));
  h->cupom.Total = Currency(25.0);
  ASSERT_TRUE(vs().CHQ(Currency(25.0), QStringLiteral("CHEQUE")));
  EXPECT_EQ(titulosCampo, QStringList{"DIGITE O CMC7"});
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  // The check is a transaction like a card sale: it enters the book and has to be confirmed,
  // ending in state "0".
  EXPECT_EQ(l[0].Transacao, QStringLiteral("Cheque Consultar"));
  EXPECT_EQ(l[0].Estado, QStringLiteral("0"));
  EXPECT_TRUE(h->temTexto(QStringLiteral("CONSULTA DE CHEQUE")));
}

TEST_F(VeSPagueTest, AspasNumaRespostaSaoRecusadasEPerguntadasDeNovo) {
  inicializa();
  menus.push_back(0);
  // Refused by the client before it is sent: a quote inside the value would end the field early in
  // the message. The next answer, "2", replies to the same question asked again.
  campos.push_back(QStringLiteral("2\""));
  campos.push_back(QStringLiteral("2"));
  h->respostas.push_back(true);
  h->cupom.Total = Currency(20.0);
  ASSERT_TRUE(h->tef->CRT(Currency(20.0), QStringLiteral("VISA")));
  EXPECT_EQ(titulosCampo, (QStringList{"NUMERO DE PARCELAS", "NUMERO DE PARCELAS"}));
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("O caractere \" (aspas) não é aceito nesta resposta.\r\nDigite novamente.")));
  // Looks through the values of every request, so the refused text did not reach the service under
  // any key.
  for (const auto& p : pedidos())
    for (const QString& v : p) EXPECT_FALSE(v.contains(QLatin1Char('"'))) << v.toStdString();
  ASSERT_EQ(livro().size(), 1);
  EXPECT_EQ(livro()[0].Parcelas, 2);
}

// A number the service asks is typed as the shop writes numbers: what is none
// is asked again, never sent as 0.
TEST_F(VeSPagueTest, NumeroQueNaoEhNumeroEhPerguntadoDeNovo) {
  inicializa();
  menus.push_back(0);
  campos.push_back(QStringLiteral("2x"));
  campos.push_back(QStringLiteral("2"));
  h->respostas.push_back(true);
  h->cupom.Total = Currency(20.0);
  ASSERT_TRUE(h->tef->CRT(Currency(20.0), QStringLiteral("VISA")));
  EXPECT_EQ(titulosCampo, (QStringList{"NUMERO DE PARCELAS", "NUMERO DE PARCELAS"}));
  // The refusal shows what was typed, so the operator sees that "2x" was read whole and not cut
  // down to 2.
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("[2x] não é um número.\r\nDigite novamente.")));
  ASSERT_EQ(livro().size(), 1);
  EXPECT_EQ(livro()[0].Parcelas, 2);
}

TEST_F(VeSPagueTest, SequenciaBaixadaEAdotadaERetorno2ReenviaComADoServico) {
  inicializa();
  vs().ATV();
  vs().ATV();
  // iniciar 1; iniciar 2, finalizar 3; iniciar 4, finalizar 5: the next iniciar goes as 6.
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("baixar_sequencia"), QStringLiteral("4"));
  vs().ATV();
  // The list holds all the requests since the start, so the two of this call are counted from the
  // end.
  auto p = pedidos();
  ASSERT_GE(p.size(), 2);
  EXPECT_EQ(p[p.size() - 2].value(QStringLiteral("sequencial")), QStringLiteral("6"));
  EXPECT_EQ(p.last().value(QStringLiteral("servico")), QStringLiteral("finalizar"));
  // The service answered the message numbered 6 with a lower sequence, 4. The client takes that
  // over its own count, and the next message is 4 + 1 = 5.
  EXPECT_EQ(p.last().value(QStringLiteral("sequencial")), QStringLiteral("5"));

  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("recusar_sequencia"), QStringLiteral("40"));
  vs().ATV();
  p = pedidos();
  ASSERT_GE(p.size(), 3);
  // The refused iniciar, the same message again with the service's sequence, then finalizar.
  EXPECT_EQ(p[p.size() - 3].value(QStringLiteral("servico")), QStringLiteral("iniciar"));
  EXPECT_EQ(p[p.size() - 2].value(QStringLiteral("servico")), QStringLiteral("iniciar"));
  // The repeated message uses the service's number as it came, 40, without adding one; only the
  // message after it counts on, to 41.
  EXPECT_EQ(p[p.size() - 2].value(QStringLiteral("sequencial")), QStringLiteral("40"));
  EXPECT_EQ(p.last().value(QStringLiteral("sequencial")), QStringLiteral("41"));
}

TEST_F(VeSPagueTest, CancelamentoConfirmadoUmaVezEConfirmadoNaHora) {
  struct Caso {
    bool solicitandoAntes;
    bool confirma;
  };
  // The pairs are whether the "requesting" notice comes before the service's own question, and
  // whether the operator agrees.
  for (const Caso& k : {Caso{false, true}, Caso{true, true}, Caso{false, false}}) {
    SCOPED_TRACE(testing::Message() << k.solicitandoAntes << k.confirma);
    // Each case starts with an empty book. The service is stopped before its folder is removed, as
    // it would otherwise go on using files that are being deleted.
    TearDown();
    QDir(servico()).removeRecursively();
    sv = std::make_unique<ServicoVeSPagueTeste>(servico());
    sv->Inicia();
    criaHospede(sv->Porta());
    ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("solicitando_antes"),
                                   k.solicitandoAntes ? QStringLiteral("1") : QString());
    inicializa();
    ASSERT_TRUE(venda(Currency(10.5), false));
    const QString nsu = livro()[0].NSU;
    // The sale to be cancelled left its own messages, prints and confirmation; they are cleared so
    // that the checks below count the cancellation alone.
    confirmadas.clear();
    h->mensagens.clear();
    h->impressos.clear();
    // The sale's date, its amount and the amount to cancel. The list replaces whatever was queued.
    campos = {QStringLiteral("14/12/2026"), QStringLiteral("10,50"), QStringLiteral("10,50")};
    // A single yes/no answer for the whole cancellation: the client must not ask a second time.
    h->respostas = {k.confirma};
    const bool ok = h->tef->CNC(QStringLiteral("REDE TESTE"), nsu, {}, Currency(10.5));
    EXPECT_EQ(ok, k.confirma);
    // Asked once, at whichever of the two messages came first.
    const QStringList perguntas = h->mensagens.filter(QStringLiteral("Confirma o cancelamento desta transação?"));
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("Data da Venda: 14/12/2026\r\nValor da Venda: 10,50\r\n")));
    EXPECT_TRUE(perguntas[0].contains(QStringLiteral("Docto: ") + nsu));
    // When the notice comes first, the question is put before the amount to cancel is known, so
    // that line is missing from it.
    EXPECT_EQ(perguntas[0].contains(QStringLiteral("Valor a Cancelar: 10,50")), !k.solicitandoAntes);
    const auto l = livro();
    if (!k.confirma) {
      ASSERT_EQ(l.size(), 1);
      EXPECT_EQ(l[0].Estado, QStringLiteral("0"));
      bool nove = false;
      for (const auto& p : pedidos())
        nove = nove || p.value(QStringLiteral("automacao_coleta_retorno")) == QLatin1String("9");
      EXPECT_TRUE(nove);
      // With a refusal there is no second entry, and the checks below read l[1].
      continue;
    }
    ASSERT_EQ(l.size(), 2);
    // The cancelled sale is marked "C" in its own entry, and the cancellation is a further
    // transaction with its own NSU, confirmed as any other.
    EXPECT_EQ(l[0].Estado, QStringLiteral("C"));
    EXPECT_EQ(l[1].Transacao, QStringLiteral("Administracao Cancelar"));
    EXPECT_EQ(l[1].Estado, QStringLiteral("0"));
    EXPECT_EQ(l[1].Centavos, 1050);
    // Printed and handed to the till as a confirmed transaction; no copy kept.
    EXPECT_TRUE(h->temTexto(QStringLiteral("CANCELAMENTO DE VENDA")));
    ASSERT_EQ(confirmadas.size(), 1u);
    EXPECT_EQ(confirmadas[0]->NSU, l[1].NSU);
    EXPECT_TRUE(copias().isEmpty());
  }
}

TEST_F(VeSPagueTest, AdministrativoComMenuCanceladoNaoExecutaERespondeVerdadeiro) {
  inicializa();
  menus.push_back(-1);
  // Leaving the menu is not an error: the call answers true though nothing was executed.
  EXPECT_TRUE(h->tef->ADM(gpVeSPague));
  EXPECT_EQ(titulosMenu, QStringList{"Escolha a Transação"});
  // Only the administrative transactions are offered; sales are not among them.
  EXPECT_EQ(opcoesMenu.value(0), (QStringList{"Administracao Cancelar", "Administracao Pendente"}));
  EXPECT_TRUE(pedidosDe(QStringLiteral("executar")).isEmpty());
  // One query to the service supplies the options shown.
  EXPECT_EQ(pedidosDe(QStringLiteral("consultar")).size(), 1);
}

TEST_F(VeSPagueTest, VendaDeUmaQuedaEDesfeitaNaInicializacaoSeguinte) {
  // In the second round the service is told to forget the sale, so the undoing has to go by
  // another way. The same service and book serve both rounds.
  for (const bool esquecido : {false, true}) {
    SCOPED_TRACE(esquecido);
    criaHospede(sv->Porta());
    inicializa();
    // 10 is paid of 30, so 20 remain and the sale is not confirmed yet.
    h->cupom.Total = Currency(30.0);
    // The first card of two is approved and stays pending; then the program falls.
    roteiroVenda(false);
    ASSERT_TRUE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
    ASSERT_EQ(copias().size(), 1);
    // The book already holds the first round's sale in the second round, so the size is compared
    // with this count and not with 1.
    const int antes = int(livro().size());
    EXPECT_EQ(livro().last().Estado, QStringLiteral("P"));
    if (esquecido) ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("esquecer"), QStringLiteral("1"));
    // The fall: the host is replaced without DesInicializar. What it held in memory is lost, but
    // the copy in the till's folder stays for the new host to find.
    criaHospede(sv->Porta());
    inicializa();
    EXPECT_TRUE(h->mensagens.value(0).startsWith(QStringLiteral("Há pelo menos uma transação PENDENTE.")))
        << h->mensagens.join("|").toStdString();
    const auto l = livro();
    // The undoing changes the state of the existing entry from "P" to "9" and adds none.
    ASSERT_EQ(l.size(), antes);
    EXPECT_EQ(l.last().Estado, QStringLiteral("9"));
    EXPECT_TRUE(copias().isEmpty());
    // For a sale the service no longer has at hand, the client turns to the administrative pending
    // transaction.
    if (esquecido) {
      EXPECT_EQ(pedidosDe(QStringLiteral("executar")).last().value(QStringLiteral("transacao")),
                QStringLiteral("Administracao Pendente"));
    }
    // Closes the session in order, so that the next round does not begin with one left open.
    h->tef->DesInicializar(gpVeSPague);
  }
}

// An approved sale whose cash-back is no number is refused and undone at the
// service, with the field named; nothing is registered. One that is a number is
// taken.
TEST_F(VeSPagueTest, SaqueSemNumeroRecusaEDesfazAVenda) {
  inicializa();
  h->cupom.Total = Currency(10.0);
  // The digit one followed by the letter O, not ten.
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("saque"), QStringLiteral("1O"));
  roteiroVenda(false);
  EXPECT_FALSE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
  auto l = livro();
  ASSERT_EQ(l.size(), 1);
  // "9" is the state of a sale undone. The card had been approved, so refusing the answer only at
  // the till would leave the customer charged.
  EXPECT_EQ(l[0].Estado, QStringLiteral("9"));
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral(
      "Resposta do TEF recusada: campo que deve ser numérico veio com outro conteúdo [transacao_valor_saque = 1O]")))
      << h->mensagens.join("|").toStdString();
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());
  EXPECT_TRUE(copias().isEmpty());
}

// An approved sale whose answer gives a key twice (its amount, then 0,01: it was
// taken at the last), an amount below 0, or an instalment count outside 0 to 99
// (-5 and 2147483647 were taken) is refused with the field named, as every other
// network's answer, and undone at the service: nothing registered or kept.
TEST_F(VeSPagueTest, CampoRepetidoValorNegativoOuParcelasForaDoLimiteRecusamEDesfazem) {
  inicializa();
  // A leading "+" adds the field beside the one the service already sends, which makes the
  // repeated key; without it the field's value is replaced. Transacao_Valor shows that keys are
  // compared without regard to case.
  const struct {
    const char *campos, *aviso;
  } casos[] = {
      {"+transacao_valor=0,01", "campo repetido [transacao_valor = 10,50] [transacao_valor = 0,01]"},
      {"+transacao_nsu=999999", "campo repetido [transacao_nsu = 123402] [transacao_nsu = 999999]"},
      {"+Transacao_Valor=20,00", "campo repetido [transacao_valor = 10,50] [Transacao_Valor = 20,00]"},
      {"transacao_valor=-1050", "número fora do que o campo pode ter [transacao_valor = -1050 (de 0 a 9999999999999)]"},
      {"transacao_valor=-10,50", "número fora do que o campo pode ter [transacao_valor = -10,50 (de 0 a 9999999999999)]"},
      {"transacao_valor_saque=-1", "número fora do que o campo pode ter [transacao_valor_saque = -1 (de 0 a 9999999999999)]"},
      {"transacao_parcela=-5", "número fora do que o campo pode ter [transacao_parcela = -5 (de 0 a 99)]"},
      {"transacao_parcela=2147483647", "número fora do que o campo pode ter [transacao_parcela = 2147483647 (de 0 a 99)]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campos);
    ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("campos"), QString::fromLatin1(c.campos));
    h->mensagens.clear();
    // The total is set anew instead of added to, as a refused sale leaves nothing paid.
    h->cupom.Total = Currency(10.5);
    roteiroVenda(false);
    EXPECT_FALSE(h->tef->CRT(Currency(10.5), QStringLiteral("VISA")));
    // The book grows with each case, and the latest entry is the one just undone.
    EXPECT_EQ(livro().last().Estado, QStringLiteral("9"));
    EXPECT_TRUE(h->mensagens.contains(QStringLiteral("Resposta do TEF recusada: ") + QString::fromUtf8(c.aviso)))
        << h->mensagens.join("|").toStdString();
    EXPECT_TRUE(h->tef->RespostasPendentes.empty());
    EXPECT_TRUE(copias().isEmpty());
    // Never cleared in this loop: no case may hand a response to the till.
    EXPECT_TRUE(confirmadas.empty());
  }
}

// An approved sale of another amount than the one asked (50,00 for a request of
// 10,50: the till took 10,50 while the card paid 50,00) is refused, told and
// undone at the service; the cash-back the answer states accounts for its share.
TEST_F(VeSPagueTest, AprovacaoDeOutroValorQueOPedidoRecusaEDesfaz) {
  inicializa();
  // In the third case the card pays 12.50, of which 2.00 is cash-back: 12.50 - 2.00 = 10.50, the
  // amount asked, so it is accepted. The first two differ from it upwards and downwards.
  const struct {
    const char *campos, *aviso;  // aviso empty: paid
  } casos[] = {
      {"transacao_valor=50,00", "valor aprovado para a venda (R$ 50,00) diferente do valor pedido (R$ 10,50)"},
      {"transacao_valor=1,05", "valor aprovado para a venda (R$ 1,05) diferente do valor pedido (R$ 10,50)"},
      {"transacao_valor=12,50|transacao_valor_saque=2,00", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campos);
    ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("campos"), QString::fromLatin1(c.campos));
    h->mensagens.clear();
    h->tef->RespostasPendentes.clear();
    h->cupom.Total = Currency(10.5);
    roteiroVenda(false);
    // An empty text marks the case that must be paid; it turns round both the result expected from
    // CRT and the check of the message.
    const bool recusado = *c.aviso != 0;
    EXPECT_EQ(h->tef->CRT(Currency(10.5), QStringLiteral("VISA")), !recusado);
    EXPECT_EQ(h->mensagens.contains(QStringLiteral("Resposta do TEF recusada: ") + QString::fromUtf8(c.aviso)), recusado)
        << h->mensagens.join("|").toStdString();
    if (recusado) {
      EXPECT_EQ(livro().last().Estado, QStringLiteral("9"));
      EXPECT_TRUE(h->tef->RespostasPendentes.empty());
      EXPECT_TRUE(copias().isEmpty());
      EXPECT_TRUE(confirmadas.empty());
    }
  }
}

TEST_F(VeSPagueTest, RecusadaAvisaEFinalizarLimitadoPelaPergunta) {
  inicializa();
  // The amount is given in cents: 1050 is the sale of 10.50 below.
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("recusar"), QStringLiteral("1050"));
  // Far more refusals than the client will try, so the end comes from the operator and not from
  // the service giving in.
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("finalizar_recusa"), QStringLiteral("100"));
  roteiroVenda(false);
  h->respostas.push_back(true);   // try "finalizar" again
  h->respostas.push_back(false);  // then give up
  h->cupom.Total = Currency(10.5);
  EXPECT_FALSE(h->tef->CRT(Currency(10.5), QStringLiteral("VISA")));
  // Three attempts before each question: 3, then "yes", 3 more, then "no", which makes 6 attempts
  // and 2 questions.
  EXPECT_EQ(pedidosDe(QStringLiteral("finalizar")).size(), 6);
  const QStringList m = h->mensagens;
  EXPECT_EQ(m.filter(QStringLiteral("O V&SPague não confirmou o fim da sessão.")).size(), 2);
  EXPECT_TRUE(m.contains(QStringLiteral("A sessão com o V&SPague não foi finalizada.\r\n"
                                        "Use a função administrativa do TEF (TEF administração) para acertá-la.")));
  // The trouble with the session does not hide the reason for the refusal, which is the last thing
  // the operator reads.
  EXPECT_EQ(m.last(), QStringLiteral("TRANSACAO NEGADA"));
  EXPECT_TRUE(h->log.filter(QStringLiteral("Sessão não finalizada após 6 tentativas")).size() == 1);
  EXPECT_TRUE(livro().isEmpty());
  EXPECT_TRUE(copias().isEmpty());
}

TEST_F(VeSPagueTest, EsperaSemRespostaPerguntaAoHostEInterrompeComRetorno9) {
  inicializa();
  // The shortest wait allowed, so that a delay of 350 ms spans several receive attempts.
  vs().DefineTimeOut(100);
  // An answer late by more than one receive attempt: the host is asked, input free, and the client keeps waiting.
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("atraso"), QStringLiteral("350"));
  vs().ATV();
  EXPECT_FALSE(esperas.isEmpty());
  // The operator must be able to interrupt, so the keyboard has to be free at every wait.
  EXPECT_EQ(esperas.filter(QStringLiteral("bloqueado")).size(), 0);
  EXPECT_EQ(pedidos().last().value(QStringLiteral("servico")), QStringLiteral("finalizar"));

  // A service that stays silent: the operator interrupts on the second wait.
  esperas.clear();
  int n = 0;
  // Sets the flag at the second wait only: n goes to 1 and gives false, then to 2 and gives true.
  aguarda = [&](bool& i) { i = ++n == 2; };
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("silencio"), QStringLiteral("1"));
  h->cupom.Total = Currency(10.0);
  EXPECT_FALSE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
  EXPECT_GE(n, 2);
  const auto p = pedidos();
  int executarSeq = 0;
  QStringList interrompido;
  for (const auto& x : p) {
    // Ends up with the sequence of the last "executar" sent, the one left without an answer.
    if (x.value(QStringLiteral("servico")) == QLatin1String("executar")) executarSeq = x.value(QStringLiteral("sequencial")).toInt();
    if (x.value(QStringLiteral("automacao_coleta_retorno")) == QLatin1String("9"))
      interrompido << x.value(QStringLiteral("automacao_coleta_sequencial"));
  }
  // Exactly one interruption, carrying the number after the unanswered request: with no reply
  // there is no question whose sequence could be repeated, so the client counts on from its own.
  EXPECT_EQ(interrompido, QStringList{QString::number(executarSeq + 1)});
  EXPECT_TRUE(h->log.contains(QStringLiteral("** Interrompido pelo usuário **")));
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("OPERACAO CANCELADA")));
  EXPECT_TRUE(livro().isEmpty());
}

// An answer that never ends, beyond any message of the service, is refused once
// it passes the bound (it was kept whole, the end looked for again from its start
// at each piece): the sale fails with the receive error, nothing paid.
TEST_F(VeSPagueTest, RespostaSemFimAlemDoLimiteERecusada) {
  inicializa();
  vs().DefineTimeOut(100);
  int n = 0;
  // A stop at the twentieth wait keeps the test from hanging if the bound does not act. An
  // interruption makes CRT return false instead of throwing, so the check below tells the two
  // endings apart.
  aguarda = [&](bool& i) { i = ++n == 20; };
  // One mebibyte beyond the limit: with the 4194304 bytes named in the log, 5242880 in all.
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("inundar"),
                                 QString::number(kv::ClienteTcp::MaximoMensagem + (qsizetype(1) << 20)));
  h->cupom.Total = Currency(10.0);
  EXPECT_THROW(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")), EKvTEFDErro);
  EXPECT_FALSE(h->log.filter(QStringLiteral("<- ERRO, (10040) Mensagem de mais de 4194304 bytes sem o seu fim")).isEmpty())
      << h->log.join(u'\n').right(2000).toStdString();
  EXPECT_TRUE(livro().isEmpty());
}

TEST_F(VeSPagueTest, ConexaoReiniciadaReconectaEEnviaDeNovo) {
  inicializa();
  ServicoVeSPagueTeste::Controle(servico(), QStringLiteral("reset"), QStringLiteral("1"));
  // The service resets the connection while the client is idle.
  const QString reiniciada = QDir(servico()).filePath(QStringLiteral("reiniciada"));
  // The marker file shows that the reset has really taken place; starting earlier could let the
  // sale through on the old connection. The loop gives up after 500 x 10 ms, about five seconds.
  for (int i = 0; i < 500 && !QFileInfo::exists(reiniciada); ++i) QThread::msleep(10);
  ASSERT_TRUE(QFileInfo::exists(reiniciada));
  ASSERT_TRUE(venda(Currency(5.0), false));
  // One reconnection is enough, and the single entry in the book shows that sending again did not
  // sell twice.
  EXPECT_EQ(h->log.filter(QStringLiteral("** Tentando Re-conexao")).size(), 1);
  ASSERT_EQ(livro().size(), 1);
  EXPECT_EQ(livro()[0].Estado, QStringLiteral("0"));
}

TEST_F(VeSPagueTest, ServicoParadoEIniciadoPeloComandoConfigurado) {
  // Stopped and released, so that the end of the fixture does not stop it a second time and the
  // test can have the client start a service of its own.
  sv->Para();
  sv.reset();
  // Nothing listens on this port yet, which gives the refused connection expected below.
  const int porta = ServicoVeSPagueTeste::PortaLivre();
  criaHospede(porta);
  // Refused, and not allowed to start it: the Part's message with the system's reason.
  h->tef->AutoAtivarGP = false;
  vs().GPExeName = QStringLiteral(KV_VESPAGUE_TESTE);
  vs().GPExeParams = QStringLiteral("127.0.0.1 %1").arg(porta);
  try {
    inicializa();
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao conectar no V&SPague\r\nEndereço: 127.0.0.1\r\nPorta: %1\r\n"
                                           "Erro: 10061-Conexão recusada")
                                .arg(porta));
  }
  // Without parameters there is no address or port to hand to the program, so starting it is
  // refused.
  vs().GPExeParams.clear();
  EXPECT_THROW(vs().AtivarGP(), EKvTEFDErro);

  // Started with the address and port as two arguments, then reached within ten attempts.
  h->tef->AutoAtivarGP = true;
  // Several spaces between the address and the port must still give two arguments, not an empty
  // one in between.
  vs().GPExeParams = QStringLiteral("127.0.0.1   %1").arg(porta);
  // The started process inherits the environment, so this must be set before it starts; the
  // service then writes its book in the folder the test reads.
  qputenv("KV_VESPAGUE_PASTA", servico().toLocal8Bit());
  const QString pronto = QDir(servico()).filePath(QStringLiteral("pronto"));
  QFile::remove(pronto);  // left by the service of the fixture
  // The pauses wait, at most as long as asked, for the started service to listen.
  h->tef->Dorme = [&](int ms) {
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(pronto) && t.elapsed() < ms) QThread::msleep(10);
    // The host's clock moves on by the full pause asked for, even when the real wait was shorter.
    h->relogio = h->relogio.addMSecs(ms);
  };
  // The service started by the client is no child of the fixture, so TearDown cannot stop it. The
  // destructor asks it to leave on every way out of the test, a failed ASSERT included.
  struct Encerra {
    QString pasta;
    ~Encerra() { ServicoVeSPagueTeste::Controle(pasta, QStringLiteral("sair"), QStringLiteral("1")); }
  } encerra{servico()};
  inicializa();
  EXPECT_TRUE(h->log.contains(QStringLiteral("Ativando V&SPague Client: ") + QStringLiteral(KV_VESPAGUE_TESTE) +
                              QStringLiteral(" 127.0.0.1   %1").arg(porta)));
  EXPECT_LE(h->log.filter(QStringLiteral("Tentativa de conexão ")).size(), 10);
  // Back to a pause that only moves the clock. The one above refers to a local variable of this
  // test and must not outlive it in the host.
  h->tef->Dorme = [this](int ms) { h->relogio = h->relogio.addMSecs(ms); };
  ASSERT_TRUE(venda(Currency(7.0), true));
  ASSERT_EQ(livro().size(), 1);
  EXPECT_EQ(livro()[0].Estado, QStringLiteral("0"));
}

}  // namespace
