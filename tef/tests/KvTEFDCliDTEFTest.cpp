// The D-TEF client against the test D-TEF library, and the Cappta client's binding
// against its stub library, through a test host of the TEF component.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdlib>
#include <deque>

#include "tef/KvTEFDCappta.h"
#include "tef/KvTEFDCliDTEF.h"
#include "tef/tests/TefHospedeTeste.h"

namespace {

using namespace kvtest;

// Drives the client through a host built on a temporary folder and compares what it did with the
// calls the library logged. A test writes directives to the control file, sets the clock, queues
// the answers for the two events, runs a payment or menu operation, and then reads the ledger from
// a mark taken just before it. Ledger, pending responses, messages and printed text together show
// whether an operation was confirmed or undone. The clock matters because the control numbers
// expected in the ledger are its HHMMSS. The second fixture checks how a client binds, releases
// and rebinds its library functions.
class TefCliDTEF : public ::testing::Test {
protected:
  QTemporaryDir dir;
  std::unique_ptr<HospedeTef> h;
  // One entry is consumed per question, so the queue length must match the questions expected: a
  // payment that is also confirmed needs two, one for the transaction and one for the
  // confirmation.
  std::deque<int> informacoes;  // answers of OnObtemInformacao (none left: unchanged)
  std::deque<std::pair<int, bool>> menus;  // answers of OnExibeMenu: item, back
  int menusMostrados = 0;

  QString pastaLib() const { return dir.filePath(QStringLiteral("dtef")); }
  QString cupons() const { return dir.filePath(QStringLiteral("cupons/")); }
  // Looked up through the current host on each call, so it still reaches the right client after
  // h->cria(). A reference kept across that call would belong to the previous host.
  TKvTEFDCliDTEF& c() { return *h->tef->ClienteComo<TKvTEFDCliDTEF>(gpCliDTEF); }

  void SetUp() override {
    QDir().mkpath(pastaLib());
    QDir().mkpath(cupons());
    // The folder variable and the control file are in place before the host is created, so nothing
    // the client or library does can run ahead of them.
    qputenv("KV_DTEF_TESTE_PASTA", pastaLib().toLocal8Bit());
    controle({});
    h = std::make_unique<HospedeTef>(dir.filePath(QStringLiteral("raiz")));
    prepara();
  }
  // The variable belongs to the whole process and would otherwise outlive the temporary folder it
  // names.
  void TearDown() override { qunsetenv("KV_DTEF_TESTE_PASTA"); }

  // The client's settings and the host's answers (also after a restart of the host).
  void prepara() {
    h->tef->Identificacao.NomeAplicacao = QStringLiteral("Kelvor Caixa");
    h->tef->Identificacao.VersaoAplicacao = QStringLiteral("4.95");
    c().NomeBiblioteca = QStringLiteral(KV_DTEF_BIBLIOTECA);
    c().DefinePastaComprovantes(cupons());
    c().NumeroTerminal = QStringLiteral("007");
    c().OnObtemInformacao = [this](int& i) {
      // Returning without touching i is a case of its own: the client then sees the value it
      // passed in, which is how a missing answer is simulated.
      if (informacoes.empty()) return;
      i = informacoes.front();
      informacoes.pop_front();
    };
    c().OnExibeMenu = [this](const QString& t, const QStringList& o, int& i, bool& v) {
      // Counted before the queue is looked at, so a menu shown with no answer left still counts.
      ++menusMostrados;
      EXPECT_EQ(t, QStringLiteral("Selecione a operação desejada"));
      EXPECT_EQ(o.size(), 7);
      if (menus.empty()) return;
      i = menus.front().first;
      v = menus.front().second;
      menus.pop_front();
    };
  }
  // Replaces the whole file, so directives from an earlier call are dropped unless passed again;
  // only the receipt folder and the terminal are always written. A failed ASSERT here leaves just
  // this helper, not the test that called it.
  void controle(const QStringList& linhas) {
    QFile f(pastaLib() + QStringLiteral("/controle.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((QStringList{QStringLiteral("cupons=") + cupons(), QStringLiteral("terminal=007")} + linhas)
                .join(QLatin1Char('\n'))
                .toUtf8());
  }
  // The ledger of the library, from line n on.
  QStringList livro(int n = 0) const {
    QFile f(pastaLib() + QStringLiteral("/livro.txt"));
    // No ledger file reads as an empty ledger, which lets a test check that the library was never
    // reached.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(n);
  }
  void inicializa() {
    h->tef->Inicializar(gpCliDTEF);
    ASSERT_TRUE(c().Inicializado());
  }
  // Files of responses still pending on disk: tests expect one per unconfirmed payment and none
  // once it is confirmed or undone.
  QStringList copias() const {
    return QDir(dir.filePath(QStringLiteral("raiz/TEF"))).entryList({QStringLiteral("Kv_CliDTEF_*.tef")}, QDir::Files);
  }
  // The date is fixed and only the time varies. relogio(9, 30, 15) makes the next payment carry
  // control number 093015, so payments that must be told apart need different times.
  void relogio(int h_, int m, int s) { h->relogio = QDateTime(QDate(2026, 12, 14), QTime(h_, m, s)); }
};

// Amounts become centavos padded to twelve digits: 1234.50 gives 123450, then 000000123450. Coupon
// numbers are padded to six digits, and a longer one keeps its first six, so 98765432 becomes
// 987654.
TEST_F(TefCliDTEF, ValorECupomNoFormatoDaBiblioteca) {
  EXPECT_EQ(TKvTEFDCliDTEF::Valor12(Currency(1234.5)), QStringLiteral("000000123450"));
  EXPECT_EQ(TKvTEFDCliDTEF::Valor12(Currency(0.05)), QStringLiteral("000000000005"));
  EXPECT_EQ(TKvTEFDCliDTEF::Valor12(Currency(1.005)), QStringLiteral("000000000101"));  // rounded, not cut
  EXPECT_EQ(TKvTEFDCliDTEF::Cupom6(QStringLiteral("123")), QStringLiteral("000123"));
  EXPECT_EQ(TKvTEFDCliDTEF::Cupom6(QStringLiteral("98765432")), QStringLiteral("987654"));
}

TEST_F(TefCliDTEF, InicializacaoExigeEventosEFuncoesEIdentificaAAutomacao) {
  // Gives the error text of a start, or an empty string when it succeeds, so each missing
  // precondition can be checked in one line.
  auto erroAoIniciar = [this] {
    try {
      h->tef->Inicializar(gpCliDTEF);
    } catch (const EKvTEFDErro& e) {
      return e.mensagem();
    }
    return QString();
  };
  auto menu = c().OnExibeMenu;
  auto informacao = c().OnObtemInformacao;
  // The events are removed one at a time and put back, because the start stops at the first
  // problem: the menu event is checked before the information event, and both must be present
  // before the library error can show.
  c().OnExibeMenu = nullptr;
  EXPECT_EQ(erroAoIniciar(), QStringLiteral("Evento \"OnExibeMenu\" não programado"));
  c().OnExibeMenu = menu;
  c().OnObtemInformacao = nullptr;
  EXPECT_EQ(erroAoIniciar(), QStringLiteral("Evento \"OnObtemInformacao\" não programado"));
  c().OnObtemInformacao = informacao;
  c().NomeBiblioteca = dir.filePath(QStringLiteral("nao_existe.so"));
  EXPECT_EQ(erroAoIniciar(), QStringLiteral("Erro ao carregar a função:IdentificacaoAutomacaoComercial de: ") +
                                 dir.filePath(QStringLiteral("nao_existe.so")));
  EXPECT_FALSE(c().Inicializado());
  // None of the three failed starts left a trace in the ledger.
  EXPECT_TRUE(livro().isEmpty());

  c().NomeBiblioteca = QStringLiteral(KV_DTEF_BIBLIOTECA);
  inicializa();
  EXPECT_EQ(livro(), (QStringList{"InicializaDPOS", "IdentificacaoAutomacaoComercial|Kelvor Caixa|4.95|11"}));
  h->tef->Inicializar(gpCliDTEF);  // already started: nothing more
  EXPECT_EQ(livro().size(), 2);
  try {
    c().AtivarGP();
    ADD_FAILURE() << "ativou";
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("CliDTEF não pode ser ativado localmente"));
  }
  h->tef->DesInicializar(gpCliDTEF);
  // Skips the two entries written by the start, leaving only what the shutdown logged.
  EXPECT_EQ(livro(2), QStringList{"FinalizaDPOS"});
  EXPECT_FALSE(c().Inicializado());
}

// Each payment modality: the library's function, the receipt read into the
// response, the pending response printed and confirmed by its modality.
TEST_F(TefCliDTEF, CadaModalidadeDePagamentoFicaPendenteEEConfirmada) {
  struct Caso {
    int modalidade;
    const char* transacao;
    const char* confirmacao;
    const char* tipo;
    const char* descricao;
  };
  const Caso casos[] = {
      {1, "TransacaoCartaoCredito", "ConfirmaCartaoCredito", "0200", "Cartão de Crédito"},
      {2, "TransacaoCartaoDebito", "ConfirmaCartaoDebito", "0100", "Cartão de Débito"},
      {3, "TransacaoCartaoVoucher", "ConfirmaCartaoVoucher", "0300", "Cartão tipo Voucher"},
      {10, "TransacaoCartaoFrota", "ConfirmaCartaoFrota", "9900", "Outros Cartões"},
      {13, "TransacaoQRCode", "ConfirmaCartao", "0500", "QR Code"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.transacao);
    // A new host for each modality, while the ledger file goes on growing in the same folder. That
    // is why n is taken after the start and not assumed to be zero.
    h->cria();
    prepara();
    inicializa();
    relogio(9, 30, 15);
    // The payment equals the total, so the coupon is complete and the confirmation already happens
    // inside the CRT call below.
    h->cupom.Total = Currency(100.0);
    h->cupom.NumeroVenda = QStringLiteral("123");
    const int n = livro().size();
    TKvTEFDRespostas confirmadas;
    h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
      // Kept through Copia() because the checks run after CRT has returned, when the confirmed
      // responses are no longer pending.
      for (const auto& x : r) confirmadas.push_back(x->Copia());
    };
    // The same modality is answered twice, first to pick the transaction function and then to pick
    // the confirmation function. With 3 these are TransacaoCartaoVoucher and
    // ConfirmaCartaoVoucher.
    informacoes = {k.modalidade, k.modalidade};
    ASSERT_TRUE(h->tef->CRT(Currency(100.0), QStringLiteral("01"), QStringLiteral("123")));
    const QStringList l = livro(n);
    // An ASSERT, since the lines below index l[0] to l[2] and would run past the end of a shorter
    // list.
    ASSERT_EQ(l.size(), 3) << l.join(QLatin1Char('\n')).toStdString();
    // Amount, coupon and time in the library's format: 100.00 is 000000010000, 123 is 000123 and
    // 09:30:15 is 093015. The confirmation must carry that same 093015.
    EXPECT_EQ(l[0], QLatin1String(k.transacao) + QStringLiteral("|000000010000|000123|093015"));
    EXPECT_EQ(l[1], QLatin1String(k.confirmacao) + QStringLiteral("|093015"));
    EXPECT_EQ(l[2], QStringLiteral("FinalizaTransacao"));
    ASSERT_EQ(confirmadas.size(), 1u);
    const TKvTEFDResp& r = *confirmadas[0];
    EXPECT_EQ(r.NSU, QStringLiteral("093015"));
    EXPECT_EQ(r.ModalidadePagto, QLatin1String(k.tipo));
    EXPECT_EQ(r.ModalidadeExtenso, QString::fromUtf8(k.descricao));
    EXPECT_EQ(r.ModalidadeDescrita, QStringLiteral("T.E.F."));
    EXPECT_EQ(r.DataHoraComprovante, QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
    EXPECT_EQ(CentavosTef(r.Valor), 10000);
    EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, QStringLiteral("12345678000190"));
    EXPECT_EQ(r.ComprovanteVia1.last(), QStringLiteral("NSU D-TEF: 093015"));
    EXPECT_EQ(r.ComprovanteVia2.first(), QStringLiteral("VIA DO CLIENTE"));
    EXPECT_TRUE(h->temTexto(QStringLiteral("TRANSAÇÃO APROVADA")));
  }
}

TEST_F(TefCliDTEF, ChequeEDebitoComSaqueEDesconto) {
  controle({QStringLiteral("saque=000000001500"), QStringLiteral("desconto=000000000250"),
            QStringLiteral("parcelamento=PC")});
  inicializa();
  // Keeps the payments pending, so their responses can be inspected. No confirmation runs, and one
  // modality answer is enough.
  h->tef->DefineAutoFinalizarCupom(false);
  h->cupom.Total = Currency(100.0);
  informacoes = {2};
  ASSERT_TRUE(h->tef->CRT(Currency(40.0), QStringLiteral("01"), QStringLiteral("7")));
  const TKvTEFDResp& d = *h->tef->RespostasPendentes.back();
  EXPECT_EQ(d.ModalidadePagto, QStringLiteral("0103"));
  EXPECT_EQ(d.LeInformacao(130, 0), QStringLiteral("1500"));
  EXPECT_EQ(CentavosTef(d.Saque), 1500);
  EXPECT_EQ(CentavosTef(d.Desconto), 250);
  // The value of the response is what was charged, not what was asked: 40.00 plus 15.00 cash back
  // minus 2.50 discount is 52.50, or 5250 centavos.
  EXPECT_EQ(CentavosTef(d.Valor), 4000 + 1500 - 250);
  relogio(9, 1, 0);
  // A cheque has its own library function and asks for no card modality, so the queue, already
  // used up by the debit, stays empty.
  ASSERT_TRUE(c().CHQ(Currency(10.0), QStringLiteral("02"), QStringLiteral("8")));
  EXPECT_EQ(livro().filter(QStringLiteral("TransacaoCheque")),
            QStringList{"TransacaoCheque|000000001000|000008|090100"});
  EXPECT_EQ(h->tef->RespostasPendentes.back()->ModalidadePagto, QStringLiteral("0003"));
  EXPECT_EQ(copias().size(), 2);
}

TEST_F(TefCliDTEF, TipoDeCartaoNaoInformadoNaoChamaABiblioteca) {
  inicializa();
  h->cupom.Total = Currency(10.0);
  const int n = livro().size();
  // Two ways of giving no card type: -1 is never handed over but leaves the queue empty, so the
  // event changes nothing, while 0 is a real answer. Both must fail before any library call.
  for (int resposta : {-1, 0}) {
    informacoes = {};
    if (resposta == 0) informacoes = {0};
    try {
      c().CRT(Currency(10.0), QStringLiteral("01"));
      ADD_FAILURE() << "CRT sem tipo de cartão";
    } catch (const EKvTEFDErro& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("Tipo de cartão não informado"));
    }
  }
  EXPECT_EQ(livro(n), QStringList());
}

TEST_F(TefCliDTEF, SoAUltimaConfirmacaoDaVendaFinalizaATransacao) {
  inicializa();
  h->cupom.Total = Currency(30.0);
  relogio(10, 0, 0);
  // Only 10.00 of the 30.00 is paid here, so this payment stays pending and needs a single answer.
  informacoes = {1};
  ASSERT_TRUE(h->tef->CRT(Currency(10.0), QStringLiteral("01")));
  relogio(10, 0, 5);
  // One answer for the new transaction and one for each of the two confirmations, since the 20.00
  // completes the total. Both payments are confirmed in order, 100000 then 100005, and
  // FinalizaTransacao comes once, after the last.
  informacoes = {1, 1, 1};
  const int n = livro().size();
  ASSERT_TRUE(h->tef->CRT(Currency(20.0), QStringLiteral("02")));
  EXPECT_EQ(livro(n), (QStringList{"TransacaoCartaoCredito|000000002000|000000|100005", "ConfirmaCartaoCredito|100000",
                                   "ConfirmaCartaoCredito|100005", "FinalizaTransacao"}));
}

TEST_F(TefCliDTEF, ConfirmacaoRespondida11AvisaEDesfaz) {
  controle({QStringLiteral("naoefetuada=1")});
  inicializa();
  h->cupom.Total = Currency(10.0);
  relogio(11, 0, 0);
  informacoes = {1, 1};
  const int n = livro().size();
  ASSERT_TRUE(h->tef->CRT(Currency(10.0), QStringLiteral("01"), QStringLiteral("5")));
  // The ledger shows the same sequence as a successful payment and CRT still returns true, so the
  // message checked below is what tells this case apart.
  EXPECT_EQ(livro(n), (QStringList{"TransacaoCartaoCredito|000000001000|000005|110000", "ConfirmaCartaoCredito|110000",
                                   "FinalizaTransacao"}));
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("Transação não efetuada.")));
}

// Each administrative option: printed at once and confirmed with its control number.
TEST_F(TefCliDTEF, CadaOpcaoAdministrativaImprimeEConfirma) {
  struct Caso {
    int opcao;
    const char* transacao;
    const char* impresso;  // nullptr: nothing printed
    // Number the confirmation must carry. Mostly it is the clock's 120000, but the two
    // cancellations are confirmed with other numbers, 654321 and 87654321; nullptr means no
    // confirmation reaches the ledger.
    const char* controle;
  };
  const Caso casos[] = {
      {0, "TransacaoCancelamentoPagamento", "CANCELAMENTO", "654321"},
      {1, "TransacaoConsultaParcelas|120000", "CONSULTA DE PARCELAS", "120000"},
      {2, "TransacaoReimpressaoCupom", "REIMPRESSÃO", "120000"},
      {3, "TransacaoResumoVendas|120000", "RESUMO DE VENDAS", "120000"},
      {4, "TransacaoResgatePremio|000000|120000", nullptr, nullptr},
      {5, "TransacaoRecargaCelular|00|000000000|120000", "RECARGA DE CELULAR", "120000"},
      {6, "TransacaoCancelamentoPagamentoCompleta|vazio|vazio|S|Q", "CANCELAMENTO QR CODE", "87654321"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.transacao);
    h->cria();
    prepara();
    inicializa();
    relogio(12, 0, 0);
    const int n = livro().size();
    menus = {{k.opcao, false}};
    // CRT refuses 0 as no card type, but here it is accepted and leads to ConfirmaCartaoCredito.
    informacoes = {0};
    ASSERT_TRUE(h->tef->ADM(gpCliDTEF));
    QStringList esperado{QLatin1String(k.transacao)};
    if (k.controle) esperado << QStringLiteral("ConfirmaCartaoCredito|") + QLatin1String(k.controle) << "FinalizaTransacao";
    EXPECT_EQ(livro(n), esperado);
    EXPECT_EQ(h->temTexto(QStringLiteral("OPERAÇÃO CONCLUÍDA")), k.impresso != nullptr);
    if (k.impresso) {
      EXPECT_TRUE(h->temTexto(QString::fromUtf8(k.impresso)));
    }
    // The receipt folder must be empty afterwards, and no pending copy may remain, because an
    // administrative operation is settled before ADM returns.
    EXPECT_TRUE(QDir(cupons()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(copias().isEmpty());
    // Holds for option 4 too, although its ledger has no confirmation entry.
    EXPECT_TRUE(informacoes.empty());  // the confirmation asked for the modality
  }
}

TEST_F(TefCliDTEF, MenuAdministrativoVoltarEEscolhaInvalida) {
  inicializa();
  const int n = livro().size();
  // Back with 30: nothing is called.
  menus = {{30, true}};
  EXPECT_FALSE(h->tef->ADM(gpCliDTEF));
  EXPECT_EQ(menusMostrados, 1);
  // Back with another value shows the menu again.
  menus = {{2, true}, {3, false}};
  informacoes = {0};
  relogio(12, 0, 0);
  EXPECT_TRUE(h->tef->ADM(gpCliDTEF));
  // One menu from the first ADM and two from the second, where going back with item 2 only
  // reopened the menu.
  EXPECT_EQ(menusMostrados, 3);
  EXPECT_EQ(livro(n).value(0), QStringLiteral("TransacaoResumoVendas|120000"));
  // Cancelled (nothing chosen, no back): the library answers nothing.
  const int m = livro().size();
  // Without the back flag, -1 is taken as the choice. It matches no operation, so it comes back as
  // the return code in the error, with nothing added to the ledger.
  menus = {{-1, false}};
  try {
    h->tef->ADM(gpCliDTEF);
    ADD_FAILURE() << "ADM sem escolha";
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Retorno DTEF -> -1"));
  }
  EXPECT_EQ(livro(m), QStringList());
}

TEST_F(TefCliDTEF, ReimpressaoSemArquivoEComprovanteVazio) {
  controle({QStringLiteral("semultimo=1")});
  inicializa();
  relogio(13, 0, 0);
  int n = livro().size();
  menus = {{2, false}};
  informacoes = {0};
  ASSERT_TRUE(h->tef->ADM(gpCliDTEF));
  // With no last receipt to reprint, the operation is still confirmed with the clock's number, and
  // it ends without printing or complaining.
  EXPECT_EQ(livro(n), (QStringList{"TransacaoReimpressaoCupom", "ConfirmaCartaoCredito|130000", "FinalizaTransacao"}));
  EXPECT_TRUE(h->impressos.isEmpty());
  EXPECT_TRUE(h->mensagens.isEmpty());

  // An empty receipt counts as a failed print: the printer question, then the
  // confirmation all the same.
  controle({QStringLiteral("vazio=1")});
  n = livro().size();
  menus = {{3, false}};
  informacoes = {0};
  // A single "no" ends the reprint attempts. The message list must then hold exactly one question,
  // which also shows the first half added none.
  h->respostas = {false};
  ASSERT_TRUE(h->tef->ADM(gpCliDTEF));
  EXPECT_EQ(h->mensagens, QStringList{"Impressora não responde\r\nDeseja imprimir novamente ?"});
  EXPECT_EQ(livro(n), (QStringList{"TransacaoResumoVendas|130000", "ConfirmaCartaoCredito|130000", "FinalizaTransacao"}));
}

TEST_F(TefCliDTEF, ComprovanteSemLinhaDoNSUERetornoDaBiblioteca) {
  controle({QStringLiteral("semnsu=1")});
  inicializa();
  h->tef->DefineAutoFinalizarCupom(false);
  h->cupom.Total = Currency(20.0);
  informacoes = {1};
  ASSERT_TRUE(h->tef->CRT(Currency(10.0), QStringLiteral("01")));
  const TKvTEFDResp& r = *h->tef->RespostasPendentes.back();
  EXPECT_EQ(r.LeInformacao(122, 0), QString());
  EXPECT_TRUE(r.ComprovanteVia2.isEmpty());
  // The NSU line is what separates the two copies of the receipt. Without it all eight lines stay
  // in the first copy, the second is empty and field 122 is missing.
  EXPECT_EQ(r.ComprovanteVia1.size(), 8);

  // Rewriting the file also drops semnsu. A non-zero return from the library leaves CRT as an
  // exception carrying the code.
  controle({QStringLiteral("retorno=5")});
  informacoes = {2};
  try {
    h->tef->CRT(Currency(1.0), QStringLiteral("01"));
    ADD_FAILURE() << "recusa aceita";
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Retorno DTEF -> 5"));
  }
}

// The response lines from the last transaction's log: a top-up adds its six lines,
// a debit its cash back; a number position holding text fails.
TEST_F(TefCliDTEF, LinhasDaRespostaPeloLogDaUltimaTransacao) {
  inicializa();
  auto grava = [this](const char* nome, std::initializer_list<std::pair<int, const char*>> campos) {
    QString l(257, QLatin1Char(' '));
    // Positions count from 1, hence pos - 1. Each value overwrites as many blanks as it has
    // characters, so the record keeps its 257 columns and later fields do not shift.
    for (const auto& [pos, v] : campos) l.replace(pos - 1, int(qstrlen(v)), QLatin1String(v));
    QFile f(pastaLib() + QLatin1Char('/') + QLatin1String(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(l.toLatin1());
  };
  grava("ultimo.log", {{11, "CEL"}, {14, "01022026"}, {22, "101112"}, {47, "011987654321"}, {62, "000000002000"},
                       {74, "00012"}, {81, "OPERADORA X"}, {215, "000000000000"}});
  grava("ultimo_ext.log", {{51, "000000000000"}, {120, "12345678000190"}});
  QStringList linhas{QStringLiteral("RECARGA"), QStringLiteral("NSU D-TEF: 1"), QStringLiteral("2ª VIA")};
  // linhas goes both ways: it holds the receipt on entry and the response lines on return.
  c().MontarRespostaDPOS(QStringLiteral("101112"), linhas);
  // The receipt is cut after its NSU line into 121 and 122, with line ends and non-ASCII
  // characters written as \x codes. Field 105 joins date and time from the log with the year
  // first: 01022026 and 101112 give 20260201101112.
  EXPECT_EQ(linhas, (QStringList{"134-000 = 101112", "100-000 = 04", "101-000 = Recarga Celular", "102-000 = T.E.F.",
                                 "105-000 = 20260201101112", "121-000 = RECARGA\\x0D\\x0ANSU D-TEF: 1\\x0D\\x0A",
                                 "122-000 = 2\\xAA VIA\\x0D\\x0A", "123-000 = 01022026", "124-000 = 101112",
                                 "125-000 = 011987654321", "126-000 = 000000002000", "127-000 = 00012",
                                 "128-000 = OPERADORA X", "140-000 = 12345678000190"}));
  // Reads the lines back through the response class, which must undo the escaping: 2\xAA VIA
  // becomes 2ª VIA again.
  TKvTEFDRespCliDTEF r;
  r.Conteudo.DefineLinhas(linhas);
  r.LerConteudo();
  EXPECT_EQ(r.TelefoneRecarga, QStringLiteral("011987654321"));
  EXPECT_EQ(CentavosTef(r.ValorRecarga), 200000);
  EXPECT_EQ(r.NomeOperadoraCelular, QStringLiteral("OPERADORA X"));
  EXPECT_EQ(r.ComprovanteVia2, QStringList{"2ª VIA"});

  // Only this log is rewritten; ultimo_ext.log keeps the content from above. Code CDB makes
  // position 215 count as cash back, so its letters now raise an error quoting the text.
  grava("ultimo.log", {{11, "CDB"}, {14, "01022026"}, {22, "101112"}, {215, "00000000ABCD"}});
  linhas = QStringList{QStringLiteral("DEBITO")};
  try {
    c().MontarRespostaDPOS(QStringLiteral("101112"), linhas);
    ADD_FAILURE() << "saque ilegível aceito";
  } catch (const EKvTEFDErro& e) {
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("00000000ABCD")));
  }
}

// A payment left pending by a crash: undone when the next start finds the coupon
// open, confirmed (and a reprint asked) when it finds it closed.
TEST_F(TefCliDTEF, PendenteDeUmaQuedaDesfeitoOuConfirmadoNaInicializacao) {
  for (const bool cupomFechado : {false, true}) {
    SCOPED_TRACE(cupomFechado ? "cupom fechado" : "cupom aberto");
    h->cria();
    prepara();
    inicializa();
    h->tef->DefineAutoFinalizarCupom(false);
    h->cupom.Total = Currency(25.0);
    // A different second per round gives the two payments different numbers, 140000 and 140001.
    relogio(14, 0, cupomFechado ? 1 : 0);
    informacoes = {1};
    ASSERT_TRUE(h->tef->CRT(Currency(25.0), QStringLiteral("01")));
    ASSERT_EQ(copias().size(), 1);
    // Saved now because the response goes away with the host recreated on the next line.
    const QString nsu = h->tef->RespostasPendentes.back()->NSU;
    h->cria();  // the till restarts
    prepara();
    // Must be set before the start below, which decides the fate of the pending payment by the
    // coupon's state.
    if (cupomFechado) h->cupom.Estado = QLatin1Char('L');
    const int n = livro().size();
    informacoes = {1};
    inicializa();
    const QStringList l = livro(n);
    if (cupomFechado) {
      // The first two entries are the library's own start; what follows is the treatment of the
      // pending payment.
      EXPECT_EQ(l.mid(2), (QStringList{"ConfirmaCartaoCredito|" + nsu, "FinalizaTransacao"}));
      ASSERT_FALSE(h->mensagens.isEmpty());
      EXPECT_TRUE(h->mensagens.last().startsWith(QStringLiteral("Transação TEF efetuada.")));
    } else {
      EXPECT_EQ(l.mid(2), QStringList{"FinalizaTransacao"});
    }
    EXPECT_TRUE(copias().isEmpty());
  }
}

// ---------------------------------------------------------------- Cappta

class TefCappta : public ::testing::Test {
protected:
  QTemporaryDir dir;
  std::unique_ptr<HospedeTef> h;
  void SetUp() override { h = std::make_unique<HospedeTef>(dir.path()); }
  TKvTEFDCappta& c() { return *h->tef->ClienteComo<TKvTEFDCappta>(gpCappta); }
  int vinculadas() {
    int n = 0;
    // The client exposes nine function slots; an unbound one is null.
    for (int i = 0; i < 9; ++i) n += c().Funcao(i) != nullptr;
    return n;
  }
  // Asks the Linux process map whether the library is really loaded, apart from what the client
  // reports. The map lists resolved paths, so the name is made canonical first. If the map cannot
  // be read, the answer is false.
  static bool carregada(const char* caminho) {
    QFile f(QStringLiteral("/proc/self/maps"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.readAll().contains(QFileInfo(QString::fromLocal8Bit(caminho)).canonicalFilePath().toLocal8Bit());
  }
  QString erroAoIniciar() {
    try {
      c().Inicializar();
    } catch (const EKvTEFDErro& e) {
      return e.mensagem();
    }
    return QString();
  }
};

TEST_F(TefCappta, VinculaEDesvinculaABiblioteca) {
  c().NomeBiblioteca = QStringLiteral(KV_CAPPTA_STUB);
  EXPECT_EQ(erroAoIniciar(), QString());
  EXPECT_TRUE(c().Inicializado());
  EXPECT_EQ(vinculadas(), 9);
  EXPECT_TRUE(carregada(KV_CAPPTA_STUB));
  void* primeira = c().Funcao(0);
  c().Inicializar();  // bound once
  // The same address after a second start shows that the functions were not bound again.
  EXPECT_EQ(c().Funcao(0), primeira);
  c().DesInicializar();
  EXPECT_FALSE(c().Inicializado());
  EXPECT_EQ(vinculadas(), 0);
  // Releasing must also unload the library, not just clear the slots.
  EXPECT_FALSE(carregada(KV_CAPPTA_STUB));
  c().Inicializar();  // bound anew
  EXPECT_EQ(vinculadas(), 9);
  EXPECT_TRUE(carregada(KV_CAPPTA_STUB));
  try {
    c().AtivarGP();
    ADD_FAILURE() << "ativou";
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Cappta não pode ser ativado localmente"));
  }
  // A request takes the exchange-file road, whose files are not named: it fails.
  EXPECT_THROW(c().ADM(), EKvTEFErro);
  c().DesInicializar();
}

TEST_F(TefCappta, NomeQueFaltaFalhaNomeandoEABibliotecaQueFaltaTambem) {
  c().NomeBiblioteca = QStringLiteral(KV_CAPPTA_STUB_SEM_MULTICARTOES);
  EXPECT_EQ(erroAoIniciar(), QStringLiteral("Erro ao carregar a função:IniciarMultiCartoes de: ") +
                                 QStringLiteral(KV_CAPPTA_STUB_SEM_MULTICARTOES));
  EXPECT_FALSE(c().Inicializado());
  EXPECT_EQ(vinculadas(), 5);  // those bound before it stay bound
  // Binding goes in slot order and stops at the first missing name, so slots 0 to 4 are filled
  // although the client is not initialised. DesInicializar must therefore clean up after a failed
  // start as well.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(c().Funcao(i));
  c().DesInicializar();
  EXPECT_EQ(vinculadas(), 0);

  // The default name: no such library on this machine.
  c().NomeBiblioteca = TKvTEFDCappta::BibliotecaPadrao();
  // A library that cannot be loaded is reported as a failure of the first function, AutenticarPdv,
  // with the same wording as a missing name.
  EXPECT_EQ(erroAoIniciar(), QStringLiteral("Erro ao carregar a função:AutenticarPdv de: Cappta.Gp.Api.Com.so"));
  // Through the component, the failure leaves the client deinitialised.
  EXPECT_THROW(h->tef->Inicializar(gpCappta), EKvTEFDErro);
  EXPECT_FALSE(c().Inicializado());
}

// A payment whose log holds a top-up amount that is no number: the answer is refused
// with the field named and undone at the library (no confirmation), nothing pending.
TEST_F(TefCliDTEF, PagamentoComValorDaRecargaSemNumeroRecusaEDesfaz) {
  controle({QStringLiteral("tipo=CEL"), QStringLiteral("recarga=0000000020X0")});
  inicializa();
  h->cupom.Total = Currency(20.0);
  relogio(12, 0, 0);
  informacoes = {1};
  const int n = livro().size();
  // CRT returns false here instead of throwing, unlike a refusal by the library's return code,
  // because the transaction had already gone through and only its answer was unreadable.
  EXPECT_FALSE(h->tef->CRT(Currency(20.0), QStringLiteral("01")));
  const QStringList l = livro(n);
  EXPECT_EQ(l.value(0), QStringLiteral("TransacaoCartaoCredito|000000002000|000000|120000"));
  EXPECT_TRUE(l.contains(QStringLiteral("FinalizaTransacao")));
  // FinalizaTransacao with no confirmation before it is what undoes the payment, so any Confirma
  // entry would mean it had been accepted.
  EXPECT_TRUE(l.filter(QStringLiteral("Confirma")).isEmpty()) << l.join(u'\n').toStdString();
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral(
      "Resposta do TEF recusada: campo que deve ser numérico veio com outro conteúdo [126-000 = 0000000020X0]")))
      << h->mensagens.join(u'\n').toStdString();
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());
}

}  // namespace
