/*
 * Exercises the CliSiTef client in two stages: first its conversion tables and answer parser
 * alone, then whole sales, cancellations and restarts against a test library loaded from disk. In
 * the second stage a fixture answers the client's menus and fields from queues filled by each
 * test, and records what the operator would see. The test library takes its scenario from a
 * control file and leaves a journal and a list of transactions, which the expectations read back.
 * A test therefore writes the control file and fills the queues before it calls the client. Files
 * under the till's folder outlive the client object, which is how a fall and a new start are
 * played.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSettings>
#include <deque>

#include "tef/KvTEFDCliSiTef.h"
#include "tef/KvTEFDRedes.h"
#include "tef/tests/TefHospedeTeste.h"

namespace {

using namespace kvtest;
using Campo = TKvTEFDCliSiTefOperacaoCampo;

// ---------------------------------------------------------------- without the library

TEST(CliSiTefTabelas, MensagensValoresECampos) {
  // Code 4 has no text, just like 0, so an empty message alone does not tell that the
  // configuration succeeded.
  EXPECT_EQ(TKvTEFCliSiTefAPI::MensagemErroConfiguracao(0), QString());
  EXPECT_EQ(TKvTEFCliSiTefAPI::MensagemErroConfiguracao(4), QString());
  EXPECT_EQ(TKvTEFCliSiTefAPI::MensagemErroConfiguracao(2), QStringLiteral("Código da loja inválido"));
  EXPECT_EQ(TKvTEFCliSiTefAPI::MensagemErroRetorno(0), QString());
  EXPECT_EQ(TKvTEFCliSiTefAPI::MensagemErroRetorno(-2), QStringLiteral("Operação cancelada pelo operador"));
  // Codes without a sentence of their own carry the number in the text, so the operator can report
  // it; -2 above has its own sentence and shows no number. A positive code is taken as a refusal
  // by the authoriser.
  EXPECT_EQ(TKvTEFCliSiTefAPI::MensagemErroRetorno(-7), QStringLiteral("Erros detectados internamente pela rotina (-7)"));
  EXPECT_EQ(TKvTEFCliSiTefAPI::MensagemErroRetorno(5), QStringLiteral("Negada pelo autorizador (5)"));

  // The sizes are fixed because the text goes to the pinpad as one block; the same 71 and 140 come
  // back in the journal when CDP asks for a CPF and a CNPJ. A kind with no prompt gives an empty
  // block.
  EXPECT_EQ(TKvTEFCliSiTefAPI::EntradaPinPad(1).size(), 71);
  EXPECT_EQ(TKvTEFCliSiTefAPI::EntradaPinPad(2).size(), 140);
  EXPECT_TRUE(TKvTEFCliSiTefAPI::EntradaPinPad(2).contains("CNPJ Entre os 8 digitos iniciais Confirma os 8 ?"));
  EXPECT_TRUE(TKvTEFCliSiTefAPI::EntradaPinPad(4).isEmpty());

  EXPECT_EQ(TKvTEFDCliSiTef::FormataValor(Currency(1234.56)), QStringLiteral("1.234,56"));
  EXPECT_EQ(TKvTEFDCliSiTef::FormataValor(Currency(0.0)), QStringLiteral("0,00"));
  EXPECT_EQ(TKvTEFDCliSiTef::FormataValor(Currency(1234567.8)), QStringLiteral("1.234.567,80"));
  // Pairs of typed text and expected amount. Reading is strict about where the points stand:
  // "1.234" has three digits after the point and is 1234, while "12.5" has one and is 12,50. A
  // text that breaks the pattern gives 0, which callers can tell from an amount.
  const struct {
    const char* digitado;
    double valor;
  } valores[] = {// Typed the shop's way: "." groups thousands, where "1.234" went as 1,23.
                 {"1.234,5", 1234.5}, {"1.234", 1234}, {"12.345.678,90", 12345678.9}, {"12,50", 12.5}, {" 7 ", 7},
                 // A point with one or two digits after it can only mark the cents.
                 {"12.5", 12.5},
                 // No amount the shop writes: none (0), never another amount.
                 {"1,234.56", 0}, {"12,345", 0}, {"-5", 0}, {"", 0}, {"abc", 0}, {",", 0}};
  // Compared in whole cents, since a double times 100 may fall just beside the integer; llround
  // brings 1234.5 to exactly 123450.
  for (const auto& v : valores)
    EXPECT_EQ(CentavosTef(TKvTEFDCliSiTef::LeValorDigitado(QString::fromUtf8(v.digitado))), qint64(std::llround(v.valor * 100)))
        << v.digitado;

  // Without a ready reading the parts are joined, digits only and zero-filled to fixed widths: 18
  // becomes 018, 1 becomes 001, 123 becomes 0123, 45-6 loses its hyphen, and empty parts become
  // zeros. The prefix "0:" marks this typed form.
  EXPECT_EQ(TKvTEFDCliSiTef::CampoCheque517({}, "18", "1", "123", {}, "45-6", {}, "12", {}),
            QStringLiteral("0:01800101230000000045600000120"));
  // A ready reading takes precedence: the other parts are ignored and the prefix changes to "1:".
  EXPECT_EQ(TKvTEFDCliSiTef::CampoCheque517("123", "18", "1", "123", {}, "45-6", {}, "12", {}), QStringLiteral("1:123"));
  // Longer than the width: the first digits.
  EXPECT_EQ(TKvTEFDCliSiTef::CampoCheque517({}, "12345", "1", "1", "1", "1", "1", "1", "1").mid(2, 3), QStringLiteral("123"));
}

TEST(CliSiTefTabelas, ParametrosDeConfiguracao) {
  QTemporaryDir dir;
  TKvTEFD tef(dir.path());
  auto* c = tef.ClienteComo<TKvTEFDCliSiTef>(gpCliSiTef);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name, QStringLiteral("CliSiTef"));
  EXPECT_EQ(c->NomeBiblioteca(), QStringLiteral("CliSiTef32I.so"));
  EXPECT_EQ(c->ParametrosConfiguracao(), QStringLiteral("[]"));
  {
    // The inner block matters: QSettings writes its file when destroyed at the latest, so it must
    // be gone before AplicaConfiguracaoTef reads the same path.
    QSettings ini(dir.filePath(QStringLiteral("KelvorTef.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("CliSiTef/PastaBiblioteca"), QStringLiteral("/opt/sitef/lib"));
    ini.setValue(QStringLiteral("CliSiTef/NomeBiblioteca"), QStringLiteral("libclisitef.so"));
  }
  AplicaConfiguracaoTef(tef, dir.filePath(QStringLiteral("KelvorTef.ini")));
  EXPECT_EQ(c->API().ArquivoBiblioteca(), QStringLiteral("/opt/sitef/lib/libclisitef.so"));
  // The same key is given twice on purpose. The PortaPinPad property wins over the free list, so 3
  // replaces 1 and the key appears once, while TipoPinPad, set just in the list, passes through.
  c->ParametrosAdicionais = QStringList{"PortaPinPad=1", "TipoPinPad=2"};
  c->PortaPinPad = 3;
  EXPECT_EQ(c->ParametrosConfiguracao(), QStringLiteral("[PortaPinPad=3;TipoPinPad=2]"));
  c->CNPJEstabelecimento = QStringLiteral("11222333000181");
  c->CNPJSoftwareHouse = QStringLiteral("44555666000199");
  tef.Identificacao.SoftwareHouse = QStringLiteral("Kelvor");
  // With this event handled and the software house named, the Cielo treatment is on and its entry
  // joins the first bracket. The two CNPJs go to a bracket of their own, as entries 1 and 2 of
  // ParmsClient.
  tef.OnComandaECFSubtotaliza = [](Currency, int& r) { r = 1; };
  EXPECT_TRUE(c->UsaTratamentoCielo());
  EXPECT_EQ(c->ParametrosConfiguracao(),
            QStringLiteral("[PortaPinPad=3;TipoPinPad=2;VersaoAutomacaoCielo=Kelvor  10]"
                           "[ParmsClient=1=11222333000181;2=44555666000199]"));
}

TEST(CliSiTefTabelas, LeituraDasLinhasDaResposta) {
  // Builds a response from "key = value" lines as they would stand in a stored answer. LerConteudo
  // derives the fields from the content, so it has to run after the last line is recorded.
  auto linhas = [](std::initializer_list<std::pair<const char*, const char*>> l) {
    TKvTEFDRespCliSiTef r;
    for (const auto& [k, v] : l) {
      TKvTEFLinha x;
      x.DefineLinha(QString::fromLatin1(k) + QStringLiteral(" = ") + QString::fromLatin1(v));
      r.Conteudo.GravaInformacao(x.Identificacao, x.Sequencia, x.Informacao);
    }
    r.LerConteudo();
    return r;
  };
  // The escapes are doubled, so the response receives the literal characters \xE9 and \x0A and
  // must decode them itself, to an accented letter and to line breaks.
  auto r = linhas({{"130-000", "500"}, {"4029-000", "200"}, {"899-103", "1000"}, {"100-000", "0202"},
                   {"102-000", "Cr\\xE9dito"}, {"133-000", "123"}, {"121-000", "L1\\x0AL2\\x0A"}});
  // The total is put together from three fields: 1000 of the sale plus 500 of cash back less 200
  // of discount gives 1300 cents.
  EXPECT_EQ(CentavosTef(r.Valor), 1300);
  EXPECT_EQ(CentavosTef(r.Saque), 500);
  EXPECT_EQ(CentavosTef(r.Desconto), 200);
  EXPECT_TRUE(r.Credito);
  EXPECT_FALSE(r.Debito);
  // "0202" is read as two pairs: the first 02 makes it credit, the second gives the instalment
  // mode 2.
  EXPECT_EQ(r.ModalidadeParcelamento, 2);
  EXPECT_EQ(r.FormaOperacao, 2);
  EXPECT_EQ(r.ModalidadeDescrita, QStringLiteral("Crédito"));
  EXPECT_EQ(r.ComprovanteVia1, QStringList({"L1", "L2"}));
  EXPECT_TRUE(r.Aprovada);

  r = linhas({{"100-000", "0100"}, {"122-000", "A\\x0D\\x0AB\\x0AC"}});
  EXPECT_TRUE(r.Debito);
  EXPECT_EQ(r.FormaOperacao, 1);
  // CR LF counts as one break and a lone LF as another, so the voucher has the three lines A, B
  // and C. Having a voucher asks for confirmation but does not by itself make the answer approved.
  EXPECT_EQ(r.QuantidadeLinhas, 3);
  EXPECT_TRUE(r.Confirmar);
  EXPECT_FALSE(r.Aprovada);

  r = linhas({{"899-103", "10000"}, {"505-000", "3"}, {"105-000", "20261214093000"}, {"134-000", "NSU9"}});
  // An assertion, not an expectation, because the lines below index the instalments and a shorter
  // list would be read past its end.
  ASSERT_EQ(r.Parcelas.size(), 3u);
  const QDate d(2026, 12, 14);
  for (int i = 0; i < 3; ++i) {
    // Without due dates in the answer they are counted from the transaction's date in steps of 30
    // days, not calendar months: 14/12/2026 gives 13/01, 12/02 and 14/03/2027.
    EXPECT_EQ(r.Parcelas[size_t(i)].Vencimento, d.addDays(30 * (i + 1)));
    EXPECT_EQ(r.Parcelas[size_t(i)].NSUParcela, QStringLiteral("NSU9"));
  }
  // 10000 cents do not divide by three; the first two get 3333 and the last 3334, so the sum stays
  // equal to the sale.
  EXPECT_EQ(CentavosTef(r.Parcelas[0].ValorParcela), 3333);
  EXPECT_EQ(CentavosTef(r.Parcelas[1].ValorParcela), 3333);
  EXPECT_EQ(CentavosTef(r.Parcelas[2].ValorParcela), 3334);
  // Some instalments given by the answer: what they leave of the value is shared
  // among the others, the last of them taking the cents left, never below zero.
  for (const auto& [dada, esperado] :
       {std::pair{std::pair{"524-001", "3400"}, std::vector<qint64>{3400, 3300, 3300}},
        std::pair{std::pair{"525-002", "5000"}, std::vector<qint64>{2500, 5000, 2500}},
        std::pair{std::pair{"524-001", "9000"}, std::vector<qint64>{9000, 500, 500}},
        std::pair{std::pair{"525-003", "5000"}, std::vector<qint64>{2500, 2500, 5000}},
        std::pair{std::pair{"524-001", "12000"}, std::vector<qint64>{12000, 0, 0}}}) {
    // With 3400 given for the first, 6600 is left and shared as 3300 and 3300. With 12000 given,
    // more than the whole 10000, nothing is left and the others become 0.
    r = linhas({{"899-103", "10000"}, {"505-000", "3"}, {"105-000", "20261214093000"}, dada});
    std::vector<qint64> obtido;
    for (const auto& parcela : r.Parcelas) obtido.push_back(CentavosTef(parcela.ValorParcela));
    EXPECT_EQ(obtido, esperado) << dada.first;
  }

  // The sequence after the hyphen ties the fields of one bill together: 601-001 and 624-001 belong
  // to the first, 601-002 to the second. Sequence 000 carries what belongs to them all, such as
  // the total 1750, which is 1500 plus 250.
  r = linhas({{"607-001", "1"}, {"601-001", "1500"}, {"624-001", "CONTA DE LUZ"}, {"607-002", "2"},
              {"601-002", "250"}, {"609-000", "1750"}, {"613-000", "0000000000000000000012345600000"}});
  ASSERT_EQ(r.CorrespondentesBancarios.size(), 2u);
  EXPECT_EQ(CentavosTef(r.CorrespondentesBancarios[0].ValorPago), 1500);
  EXPECT_EQ(r.CorrespondentesBancarios[0].Texto1, QStringLiteral("CONTA DE LUZ"));
  EXPECT_EQ(CentavosTef(r.CorrespondentesBancarios[1].ValorPago), 250);
  EXPECT_EQ(CentavosTef(r.CorrespondentesBancarios.Total1), 1750);
  // The cheque number is cut out of a longer row of digits by its position; the zeros around it
  // belong to other parts.
  EXPECT_EQ(r.NumeroCheque, QStringLiteral("123456"));
}

// ---------------------------------------------------------------- against the test library

// Readable and writable by the program's user only.
bool soDoDonoCliSiTef(QFileDevice::Permissions p) {
  // Any single bit for the group or for others is enough to fail the check.
  const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::WriteOther | QFileDevice::ExeOther;
  // The owner must be able to both read and write; whether the owner may execute is not looked at.
  return (p & outros) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

// The path comes from the build as a macro, which has to expand to a string literal for
// QStringLiteral to accept it.
QString bibliotecaCliSiTefTeste() { return QStringLiteral(KV_CLISITEF_BIBLIOTECA); }

// Fixture that plays the till and its operator. cria() can be called again within a test to start
// a new client over the same folders, while the queues and the recorded lists go on from where
// they were.
class TefCliSiTef : public ::testing::Test {
protected:
  // Declared before the host so that it is destroyed after it: the folders still exist while the
  // client closes.
  QTemporaryDir dir;
  std::unique_ptr<HospedeTef> h;
  // Borrowed from h->tef, never deleted here. It is invalid once h->tef is reset, until cria()
  // fetches it anew.
  TKvTEFDCliSiTef* cs = nullptr;
  // Answers are taken from the front, one for each menu shown, so their order must follow the
  // dialogue.
  std::deque<QString> menus;   // option code to choose, "<voltar>" or "<cancelar>"
  std::deque<QString> campos;  // value to type, "=" keeps the offered one, "<voltar>", "<cancelar>"
  // What the operator saw, in order: menus as "title|options", fields as "type|kind|title|offered
  // value", messages as "operation:text". They grow through the whole test unless it clears them.
  QStringList menusVistos, camposVistos, operacoes, esperas, qrcodes;
  // Waits, by code, during which the operator gives up. OnAguardaResp looks at it each time, so it
  // can be changed between two sales.
  QStringList interromperEm;

  // The library's files and the till's files are kept in separate folders, so a test can look at
  // what each side wrote.
  QString pastaBiblioteca() const { return dir.filePath(QStringLiteral("clisitef")); }
  QString raiz() const { return dir.filePath(QStringLiteral("raiz")); }

  void SetUp() override {
    QDir().mkpath(pastaBiblioteca());
    QDir().mkpath(raiz());
    // The variable belongs to the whole process, so every test points it to its own folder again.
    // It is set before the client is made, ahead of any loading of the library.
    qputenv("KV_CLISITEF_TESTE_PASTA", QFile::encodeName(pastaBiblioteca()));
    cria();
  }

  void cria() {
    // The new host is built before the assignment destroys the old one. A test that plays a fall
    // therefore resets h->tef first, so that the old client is gone before the new one opens the
    // same folder.
    h = std::make_unique<HospedeTef>(raiz());
    TKvTEFD& t = *h->tef;
    t.DefineEsperaSleep(500);
    cs = t.ClienteComo<TKvTEFDCliSiTef>(gpCliSiTef);
    // The client is configured with folder and file name apart, so the full path is split here.
    const QFileInfo lib(bibliotecaCliSiTefTeste());
    cs->DefinePastaBiblioteca(lib.absolutePath());
    cs->DefineNomeBiblioteca(lib.fileName());
    cs->EnderecoIP = QStringLiteral("localhost");
    cs->CodigoLoja = QStringLiteral("00000000");
    cs->NumeroTerminal = QStringLiteral("SE000001");
    // An option is chosen by its code and handed back as its index in the list. "<cancelar>"
    // matches no option and leaves item as it came, which the client takes as no choice.
    cs->OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, int& item, bool& voltar) {
      menusVistos << titulo + QLatin1Char('|') + opcoes.join(QLatin1Char(';'));
      if (menus.empty()) {
        // A menu the test did not foresee is reported and left without a choice, so the dialogue
        // ends as cancelled instead of reading an empty queue.
        ADD_FAILURE() << "menu sem resposta: " << opcoes.join(QLatin1Char(';')).toStdString();
        return;
      }
      const QString r = menus.front();
      menus.pop_front();
      if (r == QLatin1String("<voltar>")) voltar = true;
      // The colon is part of the comparison, so the code "1" does not also match an option "10:".
      for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i].startsWith(r + QLatin1Char(':'))) item = i;
    };
    cs->OnObtemCampo = [this](const QString& titulo, int, int, int tipo, Campo op, QString& resposta, bool& digitado,
                              bool& voltar) {
      // Title and offered value go in through one two-argument arg(), so a percent sign in the
      // title is not mistaken for the next place marker.
      camposVistos << QStringLiteral("%1|%2|%3|%4").arg(tipo).arg(int(op)).arg(titulo, resposta);
      if (campos.empty()) {
        ADD_FAILURE() << "campo sem resposta: " << titulo.toStdString();
        // Reported as not typed, which ends the dialogue; leaving digitado alone could make the
        // client ask again without end.
        digitado = false;
        return;
      }
      const QString r = campos.front();
      campos.pop_front();
      if (r == QLatin1String("<voltar>")) voltar = true;
      else if (r == QLatin1String("<cancelar>")) digitado = false;
      else if (r != QLatin1String("=")) resposta = r;
    };
    t.OnAguardaResp = [this](const QString& arq, int, bool& interromper) {
      // The client signals other waits through the same event; they are left alone, so esperas
      // holds just these two codes.
      if (arq != QLatin1String("23") && arq != QLatin1String("52")) return;
      esperas << arq;
      interromper = interromperEm.contains(arq);
    };
    t.OnExibeQRCode = [this](const QString& d) { qrcodes << d; };
    // The host's own handler is kept and called after recording. It has to stay in the chain,
    // because it stores h->mensagens and answers questions from h->respostas.
    auto anterior = t.OnExibeMsg;
    t.OnExibeMsg = [this, anterior](TKvTEFDOperacaoMensagem op, const QString& m, int& r) {
      operacoes << NomeOperacaoMensagemTef(op) + QLatin1Char(':') + m;
      anterior(op, m, r);
    };
  }

  // Each call replaces the whole file, so settings of an earlier scenario do not linger, and empty
  // content returns the library to its normal behaviour. The assertion inside leaves this helper,
  // not the calling test.
  void controle(const QString& conteudo) {
    QFile f(QDir(pastaBiblioteca()).filePath(QStringLiteral("controle.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toLatin1());
  }
  // Reads the library's journal afresh at each call. A missing file gives an empty list, the same
  // as a journal with no entry.
  QStringList livro() const {
    QFile f(QDir(pastaBiblioteca()).filePath(QStringLiteral("livro.txt")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Prefixes such as "CONTINUA forma " end in a blank so that a longer step name with the same
  // beginning is not counted.
  QStringList livro(const QString& prefixo) const {
    QStringList r;
    for (const QString& l : livro())
      if (l.startsWith(prefixo)) r << l;
    return r;
  }
  // The transactions of the test library: NSU -> state.
  QMap<QString, QString> transacoes() const {
    QMap<QString, QString> r;
    QFile f(QDir(pastaBiblioteca()).filePath(QStringLiteral("transacoes.txt")));
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& l : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QStringList p = l.split(QLatin1Char(' '));
      // The first word is the NSU and the fourth the state. A later line for the same NSU replaces
      // the earlier one, and a short line gives an empty state.
      r[p.value(0)] = p.value(3);
    }
    return r;
  }
  QStringList copias() const {
    // The copies the client keeps on disk of transactions not yet settled; an empty list means
    // that a new start would find nothing to recover.
    return QDir(raiz() + QStringLiteral("/TEF")).entryList({QStringLiteral("Kv_CliSiTef_*.tef")}, QDir::Files, QDir::Name);
  }
  void inicializa() { h->tef->Inicializar(gpCliSiTef); }
  // A cheque of 50,00 of document 555, its fields answered as offered.
  bool chequeDe50() {
    // Sets the receipt's total and the fiscal document first, then overwrites the campos queue.
    // The person's document is given with blanks and punctuation on purpose; the journal must show
    // digits only.
    h->cupom.Total = Currency(50.0);
    cs->DefineDocumentoFiscal(QStringLiteral("555"));
    campos = {QStringLiteral("="), QStringLiteral("="), QStringLiteral("=")};
    return cs->CHQ(Currency(50.0), QStringLiteral("CHEQUE"), QStringLiteral("555"), {}, QLatin1Char('F'),
                   QStringLiteral(" 123.456.789-09 "), QDate(2026, 12, 20), QStringLiteral("1"), QStringLiteral("123"), {},
                   QStringLiteral("45-6"), {}, QStringLiteral("12"), {}, QStringLiteral("18"));
  }
};

TEST_F(TefCliSiTef, CarregamentoDaBibliotecaEFuncoesAusentes) {
  TKvTEFCliSiTefAPI api;
  // Starts filled so that the call can be seen to empty it.
  QString dado = QStringLiteral("x");
  api.ObterDadoPinPad(1, {}, {}, dado);  // does not load the library
  EXPECT_TRUE(dado.isEmpty());
  EXPECT_FALSE(api.Carregada());

  const QFileInfo semFuncao(QStringLiteral(KV_CLISITEF_BIBLIOTECA_SEM_FUNCAO));
  api.PastaBiblioteca = semFuncao.absolutePath();
  api.NomeBiblioteca = semFuncao.fileName();
  try {
    // Marking the API as initialised is what loads the library and looks up its functions; a
    // missing function throws with its name and the file's.
    api.DefineInicializada(true);
    FAIL() << "biblioteca sem LeDigitoPinPad carregada";
  } catch (const EKvTEFErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao carregar a função:LeDigitoPinPad de: ") + semFuncao.fileName());
  }
  EXPECT_FALSE(api.Carregada());
  // The failure leaves behind the functions found before the missing one, so Carregada(), not
  // Resolvida(), tells whether the library can be used.
  EXPECT_TRUE(api.Resolvida(TKvTEFCliSiTefAPI::fConfiguraIntSiTefInterativoEx));

  TKvTEFCliSiTefAPI ausente;
  // The name keeps its default and the folder has no such file, so the very first function looked
  // up is the one named in the error.
  ausente.PastaBiblioteca = dir.path();
  try {
    ausente.CarregarFuncoes();
    FAIL() << "biblioteca ausente carregada";
  } catch (const EKvTEFErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao carregar a função:ConfiguraIntSiTefInterativoEx de: CliSiTef32I.so"));
  }

  TKvTEFCliSiTefAPI boa;
  const QFileInfo lib(bibliotecaCliSiTefTeste());
  // A folder ending in a slash must work as well as one without it.
  boa.PastaBiblioteca = lib.absolutePath() + QLatin1Char('/');
  boa.NomeBiblioteca = lib.fileName();
  boa.DefineInicializada(true);
  EXPECT_TRUE(boa.Carregada());
  for (int f = 0; f < TKvTEFCliSiTefAPI::fTotalFuncoes; ++f)
    EXPECT_TRUE(boa.Resolvida(TKvTEFCliSiTefAPI::Funcao(f))) << TKvTEFCliSiTefAPI::NomeFuncao(TKvTEFCliSiTefAPI::Funcao(f));
  // Taking the initialised mark away unloads the library, and every function pointer must go with
  // it, since it would point into unloaded code.
  boa.DefineInicializada(false);
  for (int f = 0; f < TKvTEFCliSiTefAPI::fTotalFuncoes; ++f) EXPECT_FALSE(boa.Resolvida(TKvTEFCliSiTefAPI::Funcao(f)));
}

TEST_F(TefCliSiTef, InicializacaoVerificaEventosEMensagensDeConfiguracao) {
  // Kept to be put back: the menu event is checked first, so the missing field event can be
  // reached only with the menu in place.
  auto menu = cs->OnExibeMenu;
  cs->OnExibeMenu = nullptr;
  try {
    inicializa();
    FAIL() << "inicializado sem OnExibeMenu";
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Evento \"OnExibeMenu\" não programado"));
  }
  cs->OnExibeMenu = menu;
  cs->OnObtemCampo = nullptr;
  try {
    inicializa();
    FAIL() << "inicializado sem OnObtemCampo";
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Evento \"OnObtemCampo\" não programado"));
  }
  // A new client brings back the field event removed above.
  cria();
  for (const auto& [codigo, texto] : {std::pair{2, "Código da loja inválido"}, std::pair{13, "Caminho da DLL inválido (o "
                                                                                           "caminho completo das "
                                                                                           "bibliotecas está muito grande)."}}) {
    // Both rounds use the same client: a refused configuration must leave it able to try again, so
    // the library is loaded anew each time.
    controle(QStringLiteral("configura=%1\n").arg(codigo));
    try {
      inicializa();
      FAIL() << "configuração com erro aceita";
    } catch (const EKvTEFDErro& e) {
      EXPECT_EQ(e.mensagem(), QString::fromUtf8(texto));
    }
    EXPECT_FALSE(cs->Inicializado());
    EXPECT_FALSE(cs->API().Carregada()) << "a falha descarrega a biblioteca";
  }
  controle({});
  cs->PortaPinPad = 3;
  cs->ParametrosAdicionais = QStringList{QStringLiteral("PortaPinPad=1")};
  inicializa();
  EXPECT_TRUE(cs->Inicializado());
  // The journal also holds the two refused attempts, hence last(). The list asked for port 1, but
  // the property's 3 is what was sent.
  EXPECT_TRUE(livro(QStringLiteral("CONFIGURA")).last().endsWith(
      QStringLiteral("ip=localhost loja=00000000 terminal=SE000001 reservado=0 parametros=[PortaPinPad=3] resultado=0")));
  try {
    cs->AtivarGP();
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("CliSiTef não pode ser ativado localmente"));
  }
}

TEST_F(TefCliSiTef, VendaAprovadaViraPendenteEOcumentoEFinalizadoUmaVez) {
  inicializa();
  cs->Operador = QStringLiteral("João");
  h->cupom.Total = Currency(123.45);
  TKvTEFDRespostas confirmadas;
  // The responses are copied because the pending list is emptied once confirmation ends, while the
  // checks below run after that.
  h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
    for (const auto& x : r) confirmadas.push_back(x->Copia());
  };
  menus = {QStringLiteral("1"), QStringLiteral("2")};  // credit, by the establishment
  campos = {QStringLiteral("3")};                      // instalments
  h->respostas = {true};                               // confirms the amount
  ASSERT_TRUE(h->tef->CRT(Currency(123.45), QStringLiteral("VISA"), QStringLiteral("4242")));

  // 8-bit texts at the edge, both ways.
  EXPECT_EQ(menusVistos.value(0), QStringLiteral("Venda com cartão|1:Crédito;2:Débito;3:Cartão digitado;4:Carteira digital"));
  EXPECT_TRUE(livro(QStringLiteral("INICIA")).value(0).contains(QStringLiteral("operador=João")));
  // Date and time come from the test host's fixed clock, which is why they can be written out here
  // and must reappear in FINALIZA.
  EXPECT_TRUE(livro(QStringLiteral("INICIA")).value(0).contains(
      QStringLiteral("modalidade=0 valor=123,45 documento=4242 data=20261214 hora=090000")));
  EXPECT_TRUE(livro(QStringLiteral("INICIA")).value(0).endsWith(QStringLiteral("restricoes=[10]")));
  EXPECT_TRUE(operacoes.contains(QStringLiteral("opmExibirMsgOperador:Insira ou passe\r\no cartão")));
  // The library gets the option's code, not its index in the menu.
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA forma ")).value(0).endsWith(QStringLiteral("continua=0 buffer=1")));
  // A yes to the question is sent as "0".
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA confirma_valor ")).value(0).endsWith(QStringLiteral("buffer=0")));
  EXPECT_EQ(esperas.value(0), QStringLiteral("23"));

  // Confirmed once, printed, the copy dropped.
  ASSERT_EQ(confirmadas.size(), 1u);
  auto* r = dynamic_cast<TKvTEFDRespCliSiTef*>(confirmadas[0].get());
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Credito);
  EXPECT_EQ(r->ModalidadeParcelamento, 2);
  EXPECT_EQ(r->NomeBandeira, QStringLiteral("VISA"));
  EXPECT_EQ(r->IndiceECF, QStringLiteral("VISA"));
  EXPECT_EQ(r->DocumentoVinculado, QStringLiteral("4242"));
  EXPECT_EQ(CentavosTef(r->Valor), 12345);
  EXPECT_EQ(r->Parcelas.size(), 3u);
  EXPECT_EQ(r->Conteudo.LeInformacao(141, 3), QStringLiteral("parcela"));
  EXPECT_EQ(r->NFCeSAT.CNPJCredenciadora, QStringLiteral("01027058000191"));
  EXPECT_EQ(r->ModalidadeExtenso, QStringLiteral("CRÉDITO"));
  const QString nsu = r->NSUTef;
  EXPECT_EQ(transacoes().value(nsu), QStringLiteral("confirmada"));
  // The whole list is compared, so a second finalisation would fail here as well as a wrong one.
  // It repeats the document, date and time given at the start.
  EXPECT_EQ(livro(QStringLiteral("FINALIZA")),
            QStringList{QStringLiteral("FINALIZA confirma=1 documento=4242 data=20261214 hora=090000 param=")});
  EXPECT_TRUE(h->temTexto(QStringLiteral("CUPOM ESTABELECIMENTO")));
  EXPECT_TRUE(h->temTexto(QStringLiteral("Comprovante de crédito/débito")));
  EXPECT_TRUE(copias().isEmpty());
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());

  // The same document is not finalised again.
  h->tef->CNF({}, nsu, {}, QStringLiteral("4242"));
  // Both a confirmation and an undo are tried, since a second call of either kind must not reach
  // the library.
  h->tef->NCN({}, nsu, {}, Currency(), QStringLiteral("4242"));
  EXPECT_EQ(livro(QStringLiteral("FINALIZA")).size(), 1);
}

// An answer whose instalments are no number is refused with the field named and
// undone at the library: no payment, nothing pending.
TEST_F(TefCliSiTef, ParcelasSemNumeroRecusamEDesfazemAVenda) {
  inicializa();
  h->cupom.Total = Currency(123.45);
  menus = {QStringLiteral("1"), QStringLiteral("2")};  // credit, by the establishment
  // The library returns what was typed as field 505-000, so the letter arrives inside the answer,
  // after the transaction already exists there; that is why it has to be undone.
  campos = {QStringLiteral("3A")};                     // instalments
  h->respostas = {true};                               // confirms the amount
  EXPECT_FALSE(h->tef->CRT(Currency(123.45), QStringLiteral("VISA"), QStringLiteral("4242")));
  EXPECT_TRUE(h->mensagens.contains(
      QStringLiteral("Resposta do TEF recusada: campo que deve ser numérico veio com outro conteúdo [505-000 = 3A]")))
      << h->mensagens.join(u'\n').toStdString();
  // The first 19 characters end right after the confirma value, which is all that matters here: 0
  // undoes.
  EXPECT_EQ(livro(QStringLiteral("FINALIZA")).value(0).left(19), QStringLiteral("FINALIZA confirma=0"));
  EXPECT_FALSE(transacoes().values().contains(QStringLiteral("confirmada")));
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());
  EXPECT_TRUE(copias().isEmpty());
}

TEST_F(TefCliSiTef, VoltarAoMenuECancelarEnviamContinuaUmEMenosUm) {
  inicializa();
  // Without it the client keeps the message of a negative result to itself, and h->mensagens would
  // not show it.
  cs->ExibirErroRetorno = true;
  h->cupom.Total = Currency(10.0);
  // Typed card; back to the menu from the card number; then no choice.
  menus = {QStringLiteral("3"), QStringLiteral("<cancelar>")};
  campos = {QStringLiteral("<voltar>")};
  EXPECT_FALSE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA"), QStringLiteral("77")));
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA numero_cartao ")).value(0).endsWith(QStringLiteral("continua=1 buffer=")));
  // Index 1 is the second answer to the same menu: the first was the choice of the typed card, the
  // second the cancellation.
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA forma ")).value(1).endsWith(QStringLiteral("continua=-1 buffer=")));
  EXPECT_EQ(menusVistos.size(), 2) << "the menu comes again after going back";
  // The dialogue ends with -2, and the message shown is the table's text for that code.
  EXPECT_EQ(livro(QStringLiteral("FIM")).value(0), QStringLiteral("FIM -2"));
  EXPECT_EQ(h->mensagens.value(0), QStringLiteral("Operação cancelada pelo operador"));
  // Both messages are taken down when going back and when cancelling.
  EXPECT_GE(operacoes.filter(QStringLiteral("opmRemoverMsgOperador:")).size(), 2);
  EXPECT_GE(operacoes.filter(QStringLiteral("opmRemoverMsgCliente:")).size(), 2);
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());
  EXPECT_TRUE(cs->RequisicaoIniciada) << "a cancelled function stays started";
  EXPECT_FALSE(cs->RequisicaoEmAndamento);
  EXPECT_FALSE(h->tef->TecladoBloqueado());

  // A host event that fails leaves through the dialogue's end and reaches the caller.
  cs->OnExibeMenu = [](const QString&, const QStringList&, int&, bool&) { throw EKvTEFDErro(QStringLiteral("janela fechada")); };
  try {
    h->tef->CRT(Currency(10.0), QStringLiteral("VISA"), QStringLiteral("78"));
    FAIL() << "a falha do evento não chegou";
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("janela fechada"));
  }
  // The flags are released on the way out of the exception too; if they stayed set, the keyboard
  // would remain locked and later operations would find one still running.
  EXPECT_FALSE(cs->RequisicaoEmAndamento);
  EXPECT_FALSE(h->tef->TecladoBloqueado());
  EXPECT_EQ(cs->Resp->DocumentoVinculado, QStringLiteral("78")) << "the response was read";
}

TEST_F(TefCliSiTef, RecusaComResultadoNegativoNaoDeixaPendencia) {
  controle(QStringLiteral("cenario=recusar\n"));
  inicializa();
  cs->ExibirErroRetorno = true;
  h->cupom.Total = Currency(10.0);
  menus = {QStringLiteral("2")};
  h->respostas = {true};
  EXPECT_FALSE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
  // The order is fixed: the question, the library's own message during the dialogue, then the text
  // for the negative result.
  EXPECT_EQ(h->mensagens, QStringList({"Confirma o valor R$ 10,00 ?", "Transação negada", "Transação negada pelo SiTef"}));
  // A refused transaction never came to exist at the library, so there is nothing to confirm or
  // undo.
  EXPECT_TRUE(livro(QStringLiteral("FINALIZA")).isEmpty());
  EXPECT_TRUE(transacoes().isEmpty());
  EXPECT_TRUE(copias().isEmpty());
  // No document given and none stored: the current time.
  EXPECT_TRUE(livro(QStringLiteral("INICIA")).value(0).contains(QStringLiteral("documento=090000 ")));
}

TEST_F(TefCliSiTef, ChequeECancelamentoOferecemSeusCampos) {
  inicializa();
  ASSERT_TRUE(chequeDe50());
  // The restrictions sent differ with the operation: the card sale sends 10, the cheque 15 and 25.
  EXPECT_TRUE(livro(QStringLiteral("INICIA")).value(0).endsWith(QStringLiteral("restricoes=[15;25]")));
  // The parts passed to CHQ arrive in the same form CampoCheque517 gives for them in the table
  // test.
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA cheque517 ")).value(0).endsWith(
      QStringLiteral("buffer=0:01800101230000000045600000120")));
  // The person type F is sent as 0.
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA tipo_pessoa ")).value(0).endsWith(QStringLiteral("buffer=0")));
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA documento_pessoa ")).value(0).endsWith(QStringLiteral("buffer=12345678909")));
  const QStringList nsus = transacoes().keys();
  ASSERT_EQ(nsus.size(), 1);
  EXPECT_EQ(transacoes().value(nsus[0]), QStringLiteral("confirmada"));
  // Were they kept, the cheque's values would be offered again in the next operation.
  EXPECT_TRUE(cs->CamposAdicionais.isEmpty()) << "emptied when finalised";

  // The cancellation of the confirmed cheque: amount, date and NSU offered.
  campos = {QStringLiteral("="), QStringLiteral("="), QStringLiteral("="), QStringLiteral("=")};
  ASSERT_TRUE(h->tef->CNC(QStringLiteral("REDE"), nsus[0], QDateTime(QDate(2026, 12, 14), QTime(9, 0)), Currency(50.0)));
  EXPECT_TRUE(camposVistos.filter(QStringLiteral("146|1|")).value(0).endsWith(QStringLiteral("|50,00")));
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA valor146 ")).value(0).endsWith(QStringLiteral("cmd=34 tipo=146 continua=0 buffer=50,00")));
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA valor147 ")).value(0).endsWith(QStringLiteral("tipo=147 continua=0 buffer=50,00")));
  // The date is offered without separators, day first: 14/12/2026 becomes 14122026.
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA data515 ")).value(0).endsWith(QStringLiteral("buffer=14122026")));
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA nsu516 ")).value(0).endsWith(QStringLiteral("buffer=") + nsus[0]));
  EXPECT_EQ(transacoes().value(nsus[0]), QStringLiteral("cancelada"));
  EXPECT_TRUE(h->temTexto(QStringLiteral("CANCELAMENTO")));
}

// A value field answered with no amount ("," alone passes the dialog's keys, a
// blank) is asked again with the value offered, and the amount typed then is
// the one sent, where the network got "0,00".
TEST_F(TefCliSiTef, CampoDeValorSemNumeroPerguntadoDeNovo) {
  inicializa();
  ASSERT_TRUE(chequeDe50());
  const QString nsu = transacoes().keys().value(0);
  // The cheque has already recorded fields and messages; clearing them lets the counts below cover
  // the cancellation alone.
  camposVistos.clear();
  operacoes.clear();
  // The first two answers are refused and ask again, the third is taken; the last three accept the
  // offered values of the remaining fields.
  campos = {QStringLiteral(","), QStringLiteral(" "), QStringLiteral("50,00"), QStringLiteral("="), QStringLiteral("="),
            QStringLiteral("=")};
  ASSERT_TRUE(h->tef->CNC(QStringLiteral("REDE"), nsu, QDateTime(QDate(2026, 12, 14), QTime(9, 0)), Currency(50.0)));
  const QStringList vistos = camposVistos.filter(QStringLiteral("146|1|"));
  ASSERT_EQ(vistos.size(), 3) << camposVistos.join(u';').toStdString();
  // The refused text must not become the new offer: each repetition still shows 50,00.
  for (const QString& v : vistos) EXPECT_TRUE(v.endsWith(QStringLiteral("|50,00"))) << v.toStdString();
  EXPECT_EQ(operacoes.filter(QStringLiteral("não é um valor")).size(), 2) << operacoes.join(u';').toStdString();
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA valor146 ")).value(0).endsWith(QStringLiteral("buffer=50,00")));
  EXPECT_EQ(transacoes().value(nsu), QStringLiteral("cancelada"));
}

TEST_F(TefCliSiTef, TransacaoSemConfirmacaoNuncaEFinalizada) {
  controle(QStringLiteral("cenario=sem_confirmacao\n"));
  inicializa();
  h->cupom.Total = Currency(20.0);
  menus = {QStringLiteral("2")};
  h->respostas = {true};
  ASSERT_TRUE(h->tef->CRT(Currency(20.0), QStringLiteral("DEBITO"), QStringLiteral("900")));
  EXPECT_TRUE(cs->TransacaoSemConfirmacao);
  EXPECT_TRUE(h->temTexto(QStringLiteral("CUPOM CLIENTE")));
  // The sale succeeds and prints, yet no end is sent, so the library's own record stays pending;
  // here that is the expected final state.
  EXPECT_TRUE(livro(QStringLiteral("FINALIZA")).isEmpty());
  EXPECT_EQ(transacoes().values(), QStringList{QStringLiteral("pendente")});
}

TEST_F(TefCliSiTef, TransacaoNaoConfirmadaEDesfeitaNaPartidaEReimpressaoConfirma) {
  inicializa();
  // Keeps the sale from being confirmed by itself, so that it stays pending with its copy on disk.
  h->tef->DefineAutoFinalizarCupom(false);
  h->cupom.Total = Currency(30.0);
  menus = {QStringLiteral("2")};
  h->respostas = {true};
  ASSERT_TRUE(h->tef->CRT(Currency(30.0), QStringLiteral("DEBITO"), QStringLiteral("901")));
  ASSERT_EQ(copias(), QStringList{QStringLiteral("Kv_CliSiTef_001.tef")});
  // The copy keeps what the dialogue collected: the program's user only.
  EXPECT_TRUE(soDoDonoCliSiTef(QFile::permissions(raiz() + QStringLiteral("/TEF/Kv_CliSiTef_001.tef"))));

  // The till falls before the confirmation; the next start undoes it once.
  h->tef.reset();
  cria();
  // The receipt's state is set before the start because the recovery runs inside inicializa().
  h->cupom.Estado = QLatin1Char('V');
  inicializa();
  // The journal goes on across the restart, so a single line proves both that the first client
  // sent nothing and that the second undid the sale once.
  EXPECT_EQ(livro(QStringLiteral("FINALIZA")),
            QStringList{QStringLiteral("FINALIZA confirma=0 documento=901 data=20261214 hora=090000 param=")});
  EXPECT_EQ(transacoes().values(), QStringList{QStringLiteral("desfeita")});
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("Transação não efetuada.\r\nFavor reter o Cupom")));
  EXPECT_TRUE(copias().isEmpty());

  // A reprint asked by the library: the undo confirms and asks for the reprint.
  controle(QStringLiteral("cenario=reimpressao\n"));
  // Needed again, as the setting made above belonged to the client that was dropped.
  h->tef->DefineAutoFinalizarCupom(false);
  h->cupom.Estado = QLatin1Char('N');
  h->cupom.Total = Currency(40.0);
  menus = {QStringLiteral("2")};
  h->respostas = {true};
  h->mensagens.clear();
  ASSERT_TRUE(h->tef->CRT(Currency(40.0), QStringLiteral("DEBITO"), QStringLiteral("902")));
  EXPECT_TRUE(cs->ReimpressaoSolicitada);
  // Taken before the undo, since the message expected afterwards names it.
  const QString nsu = cs->Resp->NSU;
  h->tef->NCN({}, nsu, {}, Currency(40.0), QStringLiteral("902"));
  // NCN asks for an undo, but with the reprint flag set the client sends confirma=1 instead.
  EXPECT_TRUE(livro(QStringLiteral("FINALIZA")).last().startsWith(QStringLiteral("FINALIZA confirma=1 documento=902")));
  EXPECT_EQ(h->mensagens.last(), QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n") + nsu +
                                      QStringLiteral("\r\n(Para Cielo utilizar os 6 últimos dígitos.)"));
}

TEST_F(TefCliSiTef, CarteiraDigitalMostraQRCodeEInterrupcaoDesfaz) {
  inicializa();
  h->cupom.Total = Currency(15.0);
  h->cupom.Estado = QLatin1Char('N');
  menus = {QStringLiteral("4")};
  // The operator gives up while the QR code waits for payment, at the first wait of that kind.
  interromperEm = {QStringLiteral("52")};
  EXPECT_FALSE(h->tef->CRT(Currency(15.0), QStringLiteral("PIX"), QStringLiteral("903")));
  EXPECT_EQ(qrcodes.value(0), QStringLiteral("QRCODE-PAGAMENTO-903"));
  EXPECT_EQ(esperas, QStringList{QStringLiteral("52")});
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA espera52_1 ")).value(0).endsWith(QStringLiteral("continua=-1 buffer=")));
  // Interrupted at a point that needs no confirmation: undone without a document.
  EXPECT_EQ(livro(QStringLiteral("FINALIZA")).value(0).left(32), QStringLiteral("FINALIZA confirma=0 documento= d"));
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral("Transação não efetuada.\r\nFavor reter o Cupom")));

  // Paid: the QR code is taken down, the wallet comes in the response.
  interromperEm.clear();
  // The earlier answer was consumed by the interrupted sale, so the queue is filled again.
  menus = {QStringLiteral("4")};
  h->respostas = {true};
  qrcodes.clear();
  ASSERT_TRUE(h->tef->CRT(Currency(15.0), QStringLiteral("PIX"), QStringLiteral("904")));
  // An empty text as the last call tells the host to close the QR code.
  EXPECT_EQ(qrcodes, QStringList({QStringLiteral("QRCODE-PAGAMENTO-904"), QString()}));
}

TEST_F(TefCliSiTef, AdministrativoCapturasEDadosDoPinPad) {
  inicializa();
  menus = {QStringLiteral("2")};
  campos = {QStringLiteral("83650000001234567890123456789012345678901234"), QStringLiteral("11987654321")};
  ASSERT_TRUE(h->tef->ADM(gpCliSiTef));
  // The kind, second in the record, tells the host what to capture: 3 for a bar code and 4 for a
  // telephone, though the field type is 0 for both.
  EXPECT_TRUE(camposVistos.value(0).startsWith(QStringLiteral("0|3|Leia o código de barras")));
  EXPECT_TRUE(camposVistos.value(1).startsWith(QStringLiteral("0|4|Telefone")));
  EXPECT_TRUE(h->temTexto(QStringLiteral("SITEF OK")));

  QString dado;
  EXPECT_TRUE(cs->CDP(QStringLiteral("F"), dado));
  EXPECT_EQ(dado, QStringLiteral("12345678909"));
  EXPECT_TRUE(cs->CDP(QStringLiteral("J"), dado));
  EXPECT_EQ(dado, QStringLiteral("12345678000195"));
  EXPECT_TRUE(cs->CDP(QStringLiteral("C"), dado));
  EXPECT_EQ(dado, QStringLiteral("11987654321"));
  const QStringList entradas = livro(QStringLiteral("PINPAD_DADO"));
  EXPECT_TRUE(entradas.value(0).startsWith(QStringLiteral("PINPAD_DADO tamanho=71 entrada=011111DIGITE O CPF")));
  EXPECT_TRUE(entradas.value(1).startsWith(QStringLiteral("PINPAD_DADO tamanho=140 entrada=020808CNPJ Entre")));

  cs->ExibirMensagemPinPad(QStringLiteral("CAIXA LIVRE"));
  EXPECT_EQ(livro(QStringLiteral("MENSAGEM_PINPAD")), QStringList{QStringLiteral("MENSAGEM_PINPAD CAIXA LIVRE")});
  // Replaces the control file while the client runs: the next pinpad calls fail without a new
  // start.
  controle(QStringLiteral("pinpad_mensagem=-43\npinpad_dado=-1\n"));
  try {
    cs->ExibirMensagemPinPad(QStringLiteral("X"));
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Problema na execução de alguma das rotinas no pinpad"));
  }
  // A failed reading differs from a failed message: it returns false instead of throwing, and
  // empties dado, which still held the telephone.
  EXPECT_FALSE(cs->CDP(QStringLiteral("F"), dado));
  EXPECT_TRUE(dado.isEmpty());
}

TEST_F(TefCliSiTef, CartaoDigitadoNaoChegaAoLog) {
  const QString arqLog = dir.filePath(QStringLiteral("CliSiTef.log"));
  h->tef->DefineArqLOG(arqLog);
  QStringList linhas;
  // Collects the lines and leaves them unhandled, so the event and the file are both written and
  // both can be searched.
  h->tef->OnGravarLog = [&](TKvTEFDTipo, const QString& l, bool& tratado) {
    linhas << l;
    tratado = false;  // the log file too
  };
  // Debug logging writes the answer's content and the buffers, which is where typed card data
  // could show.
  cs->LogDebug = true;
  inicializa();
  h->tef->DefineAutoFinalizarCupom(false);
  h->cupom.Total = Currency(99.9);
  menus = {QStringLiteral("3"), QStringLiteral("1")};
  // The card number and the two further values typed after it; each must reach the library whole
  // and the log not at all.
  campos = {QStringLiteral("4111111111111111"), QStringLiteral("1228"), QStringLiteral("737")};
  h->respostas = {true};
  ASSERT_TRUE(h->tef->CRT(Currency(99.9), QStringLiteral("VISA"), QStringLiteral("905")));
  EXPECT_TRUE(cs->Resp->Digitado);
  // The library did receive them.
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA numero_cartao ")).value(0).endsWith(QStringLiteral("buffer=4111111111111111")));

  QFile f(arqLog);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString arquivo = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(soDoDonoCliSiTef(f.permissions()));
  // Finding the masked entries proves that these fields were logged; without that, an empty log
  // would also pass the search below.
  EXPECT_TRUE(arquivo.contains(QStringLiteral("512-000 = ******"))) << "the debug content names the field";
  EXPECT_TRUE(arquivo.contains(QStringLiteral("Buffer = ****** (campo digitado 512)")));
  // The lines' own moments ("dd/MM HH:mm:ss:zzz") are no secret: a CVV of
  // three digits may stand in their milliseconds by chance.
  QString semMomentos = arquivo;
  semMomentos.remove(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d")));
  const QString tudo = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n') + semMomentos;
  // Searches the event's lines and the file together, so a value that leaks into either of them is
  // found.
  for (const char* segredo : {"4111111111111111", "1228", "737"})
    EXPECT_FALSE(tudo.contains(QLatin1String(segredo))) << segredo;
}

TEST_F(TefCliSiTef, DesfazimentoComOCupomEmOutroEstado) {
  inicializa();
  h->tef->DefineAutoFinalizarCupom(false);
  h->cupom.Total = Currency(25.0);
  menus = {QStringLiteral("2")};
  h->respostas = {true};
  ASSERT_TRUE(h->tef->CRT(Currency(25.0), QStringLiteral("DEBITO"), QStringLiteral("906")));
  // Changed between the sale and its undo: the state at the moment of the undo chooses the
  // message. In state V or N the operator is also told to keep the receipt; in state O the short
  // text comes alone.
  h->cupom.Estado = QLatin1Char('O');
  h->tef->NCN({}, cs->Resp->NSU, {}, Currency(25.0), QStringLiteral("906"));
  EXPECT_EQ(h->mensagens.last(), QStringLiteral("Transação não efetuada."));
  EXPECT_EQ(transacoes().values(), QStringList{QStringLiteral("desfeita")});
}

TEST_F(TefCliSiTef, ConfirmadaAntesDeCairECanceladaNaPartidaPelaBiblioteca) {
  inicializa();
  h->tef->DefineAutoFinalizarCupom(false);
  h->cupom.Total = Currency(60.0);
  menus = {QStringLiteral("2")};
  h->respostas = {true};
  ASSERT_TRUE(h->tef->CRT(Currency(60.0), QStringLiteral("DEBITO"), QStringLiteral("907")));
  // Confirmed before the vouchers, then the till falls while printing.
  h->tef->ConfirmarTransacoesPendentes(false);
  // The library already counts the sale as confirmed while the till's copy is still there, the
  // state a fall during printing would leave.
  ASSERT_EQ(transacoes().values(), QStringList{QStringLiteral("confirmada")});
  ASSERT_EQ(copias().size(), 1);
  h->tef.reset();
  cria();
  h->cupom.Estado = QLatin1Char('V');
  // The recovery runs a full cancellation dialogue, so its four fields need answers before the
  // start.
  campos = {QStringLiteral("="), QStringLiteral("="), QStringLiteral("="), QStringLiteral("=")};
  inicializa();
  // A confirmed transaction can no longer be undone by FINALIZA, so the start opens a
  // cancellation, modality 200, instead. The cut at 26 characters leaves the amount out.
  EXPECT_EQ(livro(QStringLiteral("INICIA")).last().left(26), QStringLiteral("INICIA modalidade=200 valo"));
  EXPECT_TRUE(livro(QStringLiteral("CONTINUA nsu516 ")).value(0).endsWith(QStringLiteral("buffer=H700100")));
  EXPECT_EQ(transacoes().values(), QStringList{QStringLiteral("cancelada")});
  // Once cancelled the copy is dropped, so a further start would not cancel it again.
  EXPECT_TRUE(copias().isEmpty());
}

}  // namespace
