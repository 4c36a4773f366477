// The PayGo Web client against the project's test library: a host that answers
// the four dialogue events from a script, the test library's scenario written in
// its work folder and its ledger read back.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <cstring>

#include "tef/KvTEFDPayGoWeb.h"
#include "tef/tests/TefHospedeTeste.h"

namespace {

using namespace kvtest;

// One line of the test library's livro.txt. livro() fills the fields in this order from the
// columns 0, 1, 2, 6 and 7 of a semicolon-separated line, so reordering the fields here would
// silently swap values, all being strings.
struct LinhaLivroPW {
  QString ReqNum, LocRef, ExtRef, Estado, Status;
};

// A message the client showed, kept with the terminal it was meant for and its display time, so
// that a test can tell a text for the operator from the same text for the customer. Only non-empty
// texts are recorded.
struct MensagemPW {
  QString Texto;
  TKvTEFPGWebAPITerminalMensagem Terminal;
  int Milissegundos;
};

// Each test gets its own temporary folder, with one subfolder for the component and one that the
// client and the test library share. A test writes the scenario and queues its answers first, then
// runs the operation, then reads back what the handlers recorded here and what the library wrote
// to its files.
class PayGoWeb : public ::testing::Test {
protected:
  // Declared before h on purpose: members are destroyed in reverse order, so the host and its
  // component are gone before the folder they work in is removed.
  QTemporaryDir dir;
  std::unique_ptr<HospedeTef> h;
  // The host's script.
  std::deque<int> menus;          // selection; -1 cancels
  std::deque<QString> campos;     // typed answers; "<cancela>" cancels
  QList<TKvTEFPGWebAPIDefinicaoCampo> definicoes;
  QList<QStringList> opcoesMenu;
  QList<MensagemPW> mensagens;
  QSet<int> cancelarPinPad;       // operations the host cancels
  QStringList qrcodes;

  QString raiz() const { return dir.filePath(QStringLiteral("raiz")); }
  QString trabalho() const { return dir.filePath(QStringLiteral("pgweb")); }
  // Looked up at each call instead of being stored, because liga() has the host build a new
  // component; a reference taken before liga() must not be used after it.
  TKvTEFDPayGoWeb& pw() { return *h->tef->ClienteComo<TKvTEFDPayGoWeb>(gpPayGoWeb); }
  TKvTEFPGWebAPI& api() { return pw().PGWeb(); }

  void SetUp() override {
    QDir().mkpath(raiz());
    QDir().mkpath(trabalho());
    h = std::make_unique<HospedeTef>(raiz());
    liga(KV_PGWEB_BIBLIOTECA);
  }

  // A new component (as after a restart) on the given library.
  void liga(const char* biblioteca) {
    // Has to come first, since everything below is set on the new component. Whatever a test had
    // set on the previous one is gone too, so options such as ConfirmarTransacoesPendentes and
    // handlers such as OnDepoisConfirmarTransacoes must be given again after each liga().
    h->cria();
    // Tests rely on this order: with the vouchers printed first, the ledger still shows the
    // transaction as pending while the printer callback runs.
    h->tef->ConfirmarAntesDosComprovantes = false;
    h->tef->OnExibeQRCode = [this](const QString& d) { qrcodes << d; };
    TKvTEFPGWebAPI& a = api();
    // The build passes the library as one full path, while the client wants folder and file name
    // apart.
    const QFileInfo lib(QString::fromUtf8(biblioteca));
    a.PathDLL = lib.absolutePath();
    a.ArquivoDLL = lib.fileName();
    a.DiretorioTrabalho = trabalho();
    // Every menu is recorded before it is answered, so a menu the script did not expect is seen as
    // well. When the script has run out, the test is marked as failed and the menu cancelled,
    // which lets the transaction end instead of asking on. A negative entry goes out as the
    // selection together with the cancel flag.
    a.OnExibeMenu = [this](const QString&, const QStringList& o, int& sel, bool& canc) {
      opcoesMenu << o;
      if (menus.empty()) {
        ADD_FAILURE() << "menu sem resposta";
        canc = true;
        return;
      }
      sel = menus.front();
      menus.pop_front();
      canc = sel < 0;
    };
    // The definition is stored at every asking, so an answer that is refused and asked again
    // counts twice in definicoes. The third parameter, by which a host says it has validated the
    // answer itself, is left untouched: the client's own checks stay in force for the scripted
    // answers.
    a.OnObtemCampo = [this](const TKvTEFPGWebAPIDefinicaoCampo& d, QString& r, bool&, bool& canc) {
      definicoes << d;
      if (campos.empty()) {
        ADD_FAILURE() << "campo sem resposta: " << d.Titulo.toStdString();
        canc = true;
        return;
      }
      r = campos.front();
      campos.pop_front();
      canc = r == QLatin1String("<cancela>");
    };
    a.OnExibeMensagem = [this](const QString& t, TKvTEFPGWebAPITerminalMensagem term, int ms) {
      if (!t.isEmpty()) mensagens << MensagemPW{t, term, ms};
    };
    a.OnAguardaPinPad = [this](TKvTEFPGWebAPIOperacaoPinPad op, bool& canc) { canc = cancelarPinPad.contains(op); };
  }

  // The settings object lives only for this call and writes the file when it is destroyed, so the
  // library finds the value as soon as the call returns. Keys set earlier stay in force, also
  // across liga(), until they are overwritten or limpaCenario() removes the file.
  void cenario(const char* chave, const QVariant& valor) {
    QSettings s(QDir(trabalho()).filePath(QStringLiteral("cenario.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("Geral/") + QLatin1String(chave), valor);
  }
  void limpaCenario() { QFile::remove(QDir(trabalho()).filePath(QStringLiteral("cenario.ini"))); }
  QStringList arquivoTrabalho(const char* nome) const {
    QFile f(QDir(trabalho()).filePath(QLatin1String(nome)));
    // A missing file reads as an empty list, just like an empty one; tests use this to show that
    // the library wrote nothing.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // The parameters of the last transaction of the operation.
  QStringList parametros(int operacao) const {
    const QStringList l = arquivoTrabalho("parametros.txt");
    // The file holds one block per transaction, opened by a line such as "#33" and followed by its
    // parameters. The last such header is taken, so of two sales only the later one is returned.
    // The whole line must match, so 33 does not find "#331".
    const int i = l.lastIndexOf(QStringLiteral("#%1").arg(operacao));
    QStringList r;
    for (int k = i + 1; i >= 0 && k < l.size() && !l[k].startsWith(QLatin1Char('#')); ++k) r << l[k];
    return r;
  }
  QList<LinhaLivroPW> livro() const {
    QList<LinhaLivroPW> r;
    for (const QString& l : arquivoTrabalho("livro.txt")) {
      const QStringList c = l.split(QLatin1Char(';'));
      // value() yields an empty string for a column that is not there, so a short line gives empty
      // fields instead of an access out of range.
      r.append({c.value(0), c.value(1), c.value(2), c.value(6), c.value(7)});
    }
    return r;
  }
  // Returns the first line with this reference. When none matches, all fields are empty, so a
  // following comparison of Estado fails with a readable message. A reference used again in the
  // same ledger would hide its later lines, which is why a test that repeats one deletes livro.txt
  // first.
  LinhaLivroPW lancamento(const QString& ExtRef) const {
    for (const auto& l : livro())
      if (l.ExtRef == ExtRef) return l;
    return {};
  }
  QStringList textosPara(TKvTEFPGWebAPITerminalMensagem t) const {
    QStringList r;
    for (const auto& m : mensagens)
      if (m.Terminal == t) r << m.Texto;
    return r;
  }
  void inicializa() { h->tef->Inicializar(gpPayGoWeb); }
};

// ---------------------------------------------------------------- codes

TEST(PayGoWebCodigos, NomesDosNumerosEMoedas) {
  // A code with a known name gives that name; one without gives the family's prefix and the
  // number, sign included, so that a log line still tells the value: 1 becomes PWINFO_1 and -2476
  // becomes PWRET_-2476. Zero is treated as any other unnamed code, not as an empty text.
  EXPECT_EQ(NomeInformacaoPW(65500), QStringLiteral("PWINFO_CONFTRANSIDENT"));
  EXPECT_EQ(NomeInformacaoPW(1), QStringLiteral("PWINFO_1"));
  EXPECT_EQ(NomeInformacaoPW(0), QStringLiteral("PWINFO_0"));
  EXPECT_EQ(NomeInformacaoPW(32516), QStringLiteral("PWINFO_IDLEPROCTIME"));
  EXPECT_EQ(NomeRetornoPW(-2476), QStringLiteral("PWRET_-2476"));
  EXPECT_EQ(NomeRetornoPW(-2448), QStringLiteral("PWOFF_OFFMAXTABERR"));
  EXPECT_EQ(NomeRetornoPW(-2599), QStringLiteral("PWRET_FROMHOSTPENDTRN"));
  EXPECT_EQ(NomeOperacaoPW(255), QStringLiteral("PWOPER_255"));
  EXPECT_EQ(NomeOperacaoPW(33), QStringLiteral("PWOPER_SALE"));
  EXPECT_EQ(NomeConfirmacaoPW(0), QStringLiteral("PWCNF_0"));
  EXPECT_EQ(NomeConfirmacaoPW(0x93131), QStringLiteral("PWCNF_REV_FISC_AUT"));
  EXPECT_EQ(NomeTipoDadoPW(7), QStringLiteral("PWDAT_7"));
  EXPECT_EQ(NomeValidacaoPW(4), QStringLiteral("PWVAL_MMAA"));
  EXPECT_EQ(NomeTipoEntradaPW(7), QStringLiteral("PWTYP_AlfaNumEsp"));
  EXPECT_EQ(NomeMensagemPinPadPW(12), QStringLiteral("PWDPIN_DIGITE_CODIGO_DE_SEGURANCA"));
  // The two directions are not mirror images. Towards the ISO side, 840 (US dollar) becomes 1 and
  // 300 becomes 44, while 32 passes unchanged. Backwards, 5 passes unchanged and 0 yields 986, the
  // Brazilian real.
  EXPECT_EQ(CodigoISOParaMoeda(32), 32);
  EXPECT_EQ(CodigoISOParaMoeda(300), 44);
  EXPECT_EQ(CodigoISOParaMoeda(840), 1);
  EXPECT_EQ(MoedaParaCodigoISO(5), 5);
  EXPECT_EQ(MoedaParaCodigoISO(0), 986);
  int n = 0;
  // The call sets n to the length of the table. Count and ascending order are both checked, so a
  // new tag has to be put in its place by number and the expected count raised with it.
  const std::uint16_t* tags = TagsNomeadasPW(n);
  EXPECT_EQ(n, 158);
  EXPECT_TRUE(std::is_sorted(tags, tags + n));
}

TEST(PayGoWebCodigos, ValidacaoDasRespostasDigitadas) {
  TKvTEFPGWebAPI api;
  // One answer and the message it must get; an empty erro means the answer is accepted. A limit of
  // 0 means that there is no limit on that side. The mask comes last and has a default so that
  // rows without one can leave it out.
  struct Caso {
    std::uint8_t validacao, tipo;
    std::uint32_t minimo, maximo;
    QString resposta, erro;
    QString mascara = {};
  };
  // The first failing check decides the message. With a minimum of 10, "abc" counts as too small,
  // while with only a maximum it is no number at all. Under the mask "@@.@@@", "12.345" is
  // compared as 12345: accepted up to 50000, too large for 10000. For 4111 1111 1111 1111 the
  // modulo 10 sum is 30 and passes; ending in 2 it is 31 and fails.
  const Caso casos[] = {
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 500, QStringLiteral("600"), QStringLiteral("MAIOR")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 10, 0, QStringLiteral("5"), QStringLiteral("MENOR")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 10, 0, QStringLiteral("abc"), QStringLiteral("MENOR")},
      // Both limits count.
      {PWVAL_Nenhuma, PWTYP_Numerico, 10, 500, QStringLiteral("5"), QStringLiteral("MENOR")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 10, 500, QStringLiteral("50"), QString()},
      // What is no number is refused in a numeric field, also where no limit would refuse it; digits too many
      // for 64 bits are above the maximum; an empty answer is left to the host.
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 0, QStringLiteral("12a"), QStringLiteral("INVALIDO")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 0, QStringLiteral("1,5"), QStringLiteral("INVALIDO")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 500, QStringLiteral("abc"), QStringLiteral("INVALIDO")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 500, QStringLiteral("-5"), QStringLiteral("INVALIDO")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 500, QStringLiteral("99999999999999999999"), QStringLiteral("MAIOR")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 0, QStringLiteral("99999999999999999999"), QString()},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 0, QStringLiteral("0042"), QString()},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 0, QString(), QString()},
      {PWVAL_Nenhuma, PWTYP_AlfaNume, 0, 500, QStringLiteral("abc"), QString()},
      // The mask's fixed characters kept by the host are no fault and leave the number they frame.
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 50000, QStringLiteral("12.345"), QString(), QStringLiteral("@@.@@@")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 10000, QStringLiteral("12.345"), QStringLiteral("MAIOR"),
       QStringLiteral("@@.@@@")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 0, QStringLiteral("12,345"), QStringLiteral("INVALIDO"),
       QStringLiteral("@@.@@@")},
      // The mask's fixed characters alone are no number.
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 0, QStringLiteral("."), QStringLiteral("INVALIDO"), QStringLiteral("@@.@@@")},
      {PWVAL_Nenhuma, PWTYP_Numerico, 0, 500, QStringLiteral("R$"), QStringLiteral("INVALIDO"),
       QStringLiteral("R$ @@@")},
      {PWVAL_NaoVazio, PWTYP_AlfaNume, 0, 0, QString(), QStringLiteral("INVALIDO")},
      {PWVAL_MMAA, 0, 0, 0, QStringLiteral("01/29"), QString()},
      {PWVAL_MMAA, 0, 0, 0, QStringLiteral("12/00"), QString()},
      {PWVAL_MMAA, 0, 0, 0, QStringLiteral("13/29"), QStringLiteral("INVALIDO")},
      {PWVAL_MMAA, 0, 0, 0, QStringLiteral("00/29"), QStringLiteral("INVALIDO")},
      {PWVAL_MMAA, 0, 0, 0, QStringLiteral("129"), QStringLiteral("INVALIDO")},
      {PWVAL_Modulo10, 0, 0, 0, QStringLiteral("4111 1111 1111 1111"), QString()},
      {PWVAL_Modulo10, 0, 0, 0, QStringLiteral("4111111111111112"), QStringLiteral("INVALIDO")},
      {PWVAL_CPF_CNPJ, 0, 0, 0, QStringLiteral("529.982.247-25"), QString()},
      {PWVAL_CPF_CNPJ, 0, 0, 0, QStringLiteral("529.982.247-24"), QStringLiteral("INVALIDO")},
      {PWVAL_DDMMAA, 0, 0, 0, QStringLiteral("28/02/26"), QString()},
      {PWVAL_DDMMAA, 0, 0, 0, QStringLiteral("31/02/26"), QStringLiteral("INVALIDO")},
  };
  for (const auto& c : casos) {
    // A new definition for each row keeps limits and masks from leaking into the next one. The
    // three messages differ so that the result tells which check refused the answer, not merely
    // that one did.
    TKvTEFPGWebAPIDefinicaoCampo d;
    d.ValidacaoDado = c.validacao;
    d.TiposEntradaPermitidos = c.tipo;
    d.ValorMinimo = c.minimo;
    d.ValorMaximo = c.maximo;
    d.MsgValidacao = QStringLiteral("INVALIDO");
    d.MsgDadoMaior = QStringLiteral("MAIOR");
    d.MsgDadoMenor = QStringLiteral("MENOR");
    d.MascaraDeCaptura = c.mascara;
    // ValidarResposta takes the answer by reference and may rewrite it, so it works on a copy and
    // the table row stays as it was for the failure text.
    QString r = c.resposta;
    EXPECT_EQ(api.ValidarResposta(r, d), c.erro) << c.resposta.toStdString() << " " << int(c.validacao);
  }
  // Kinds 2 to 5 keep the answer reduced to its digits.
  TKvTEFPGWebAPIDefinicaoCampo d;
  d.ValidacaoDado = PWVAL_MMAA;
  QString r = QStringLiteral("12/29");
  EXPECT_EQ(api.ValidarResposta(r, d), QString());
  EXPECT_EQ(r, QStringLiteral("1229"));
  // A library that gives no message still gets an invalid answer refused.
  r = QStringLiteral("13/29");
  EXPECT_EQ(api.ValidarResposta(r, d), QStringLiteral("VALOR INVALIDO"));
}

TEST(PayGoWebCodigos, DuplaDigitacaoEValidadoPeloHospede) {
  TKvTEFPGWebAPI api;
  // Played in order as first entry, wrong confirmation, right confirmation. Since only the
  // confirmation is asked again, the first 1234 is what the third answer is compared with.
  std::deque<QString> respostas{QStringLiteral("1234"), QStringLiteral("1243"), QStringLiteral("1234")};
  QStringList titulos, erros;
  bool validaSozinho = false;
  api.OnObtemCampo = [&](const TKvTEFPGWebAPIDefinicaoCampo& d, QString& r, bool& validado, bool& cancelado) {
    titulos << d.Titulo;
    // The operator gives up once the answers run out.
    cancelado = respostas.empty();
    if (cancelado) return;
    r = respostas.front();
    respostas.pop_front();
    validado = validaSozinho;
  };
  api.OnExibeMensagem = [&](const QString& t, TKvTEFPGWebAPITerminalMensagem, int) { erros << t; };
  // Zeroed at the start, so limits not set below count as absent and messages not set are empty
  // texts. The same structure is then reused by the following parts of the test, which change only
  // some of its fields.
  PW_GetData g{};
  g.wIdentificador = 2000;  // any typed item
  g.bTipoDeDado = PWDAT_TYPED;
  std::strcpy(g.szPrompt, "NOVA SENHA");
  std::strcpy(g.szMsgConfirmacao, "CONFIRME A SENHA");
  std::strcpy(g.szMsgValidacao, "SENHAS DIFERENTES");
  g.bValidacaoDado = PWVAL_DuplaDigitacao;
  QString r;
  // The second entry differs: the error, then the confirmation prompt again, not the first.
  ASSERT_TRUE(api.ObterCampo(g, r));
  EXPECT_EQ(r, QStringLiteral("1234"));
  EXPECT_EQ(titulos, QStringList({"NOVA SENHA", "CONFIRME A SENHA", "CONFIRME A SENHA"}));
  EXPECT_EQ(erros, QStringList({"SENHAS DIFERENTES"}));

  // A numeric field typed twice: a first entry that is no number, or above the
  // maximum, is refused with its own message and asked again, before the
  // confirmation; "12a" typed twice went to the library.
  g.bTiposEntradaPermitidos = PWTYP_Numerico;
  // The double entry set in the first part is still in force here; only type, limit and texts
  // change.
  g.ulValorMaximo = 500;
  std::strcpy(g.szPrompt, "VALOR");
  std::strcpy(g.szMsgConfirmacao, "CONFIRME O VALOR");
  std::strcpy(g.szMsgValidacao, "VALORES DIFERENTES");
  std::strcpy(g.szMsgDadoMaior, "MAXIMO 500");
  respostas = {QStringLiteral("12a"), QStringLiteral("600"), QStringLiteral("50"), QStringLiteral("50")};
  titulos.clear();
  erros.clear();
  ASSERT_TRUE(api.ObterCampo(g, r));
  EXPECT_EQ(r, QStringLiteral("50"));
  // The first prompt appears three times, for 12a, 600 and the accepted 50, and the confirmation
  // once. A refused entry is thus never carried into the confirmation.
  EXPECT_EQ(titulos, QStringList({"VALOR", "VALOR", "VALOR", "CONFIRME O VALOR"}));
  // "12a" gets the general text and not "VALORES DIFERENTES": in a double entry the library's
  // validation message speaks of entries that differ, which would mislead for something that is no
  // number.
  EXPECT_EQ(erros, QStringList({"VALOR INVALIDO", "MAXIMO 500"}));

  // A host that validates the answer itself skips every check.
  g.bValidacaoDado = PWVAL_Nenhuma;
  g.bTiposEntradaPermitidos = PWTYP_Numerico;
  g.ulValorMaximo = 500;
  // 600 is above the maximum of 500 still set in the structure, so its acceptance comes from the
  // flag raised by the handler and not from a missing limit.
  respostas = {QStringLiteral("600")};
  validaSozinho = true;
  erros.clear();
  ASSERT_TRUE(api.ObterCampo(g, r));
  EXPECT_EQ(r, QStringLiteral("600"));
  EXPECT_TRUE(erros.isEmpty());
}

// ---------------------------------------------------------------- binding

TEST_F(PayGoWeb, InicializacaoConfereEventosVersaoEBiblioteca) {
  // The events are checked in their order, whatever else is missing.
  const char* eventos[] = {"OnObtemCampo", "OnExibeMenu", "OnExibeMensagem", "OnAguardaPinPad"};
  // Copies of the scripted handlers, because all four are removed at once and given back one at a
  // time below.
  TKvTEFPGWebAPIObtemCampo campo = api().OnObtemCampo;
  TKvTEFPGWebAPIExibeMenu menu = api().OnExibeMenu;
  TKvTEFPGWebAPIExibeMensagem mensagem = api().OnExibeMensagem;
  api().OnObtemCampo = {};
  api().OnExibeMenu = {};
  api().OnExibeMensagem = {};
  api().OnAguardaPinPad = {};
  // Each pass expects the first event still missing to be named, then restores that one, so the
  // next pass stops one event later. The last pass restores nothing; the cases after it start on a
  // new component.
  for (const char* evento : eventos) {
    try {
      inicializa();
      FAIL() << "inicializou sem " << evento;
    } catch (const EKvTEFPayGoWeb& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("Evento %1 não atribuido").arg(QLatin1String(evento)));
    }
    EXPECT_FALSE(pw().Inicializado());
    if (!api().OnObtemCampo) api().OnObtemCampo = campo;
    else if (!api().OnExibeMenu) api().OnExibeMenu = menu;
    else if (!api().OnExibeMensagem) api().OnExibeMensagem = mensagem;
  }

  // Already initialised (PWRET_INVCALL) is no error; versions below the minimum are refused.
  struct Caso {
    int init;
    QString versao;
    bool aceita;
  };
  // The lowest accepted version is 0004.0000.0082.0003, so the first and third rows lie on either
  // side of the border by one in the last group. The last row shows that a library reporting no
  // version is refused as well.
  const Caso casos[] = {{-2494, QStringLiteral("0004.0000.0082.0003"), true},
                        {0, QStringLiteral("0004.0000.0090.0000"), true},
                        {0, QStringLiteral("0004.0000.0082.0002"), false},
                        {0, QString(), false}};
  for (const auto& c : casos) {
    // Every row needs a component that is not yet initialised, and its scenario written before
    // inicializa(), which is when the library's start result and version are read.
    liga(KV_PGWEB_BIBLIOTECA);
    cenario("init", c.init);
    cenario("versao", c.versao);
    try {
      inicializa();
      EXPECT_TRUE(c.aceita) << c.versao.toStdString();
      EXPECT_TRUE(pw().Inicializado());
      EXPECT_TRUE(api().Inicializada());
    } catch (const EKvTEFPayGoWeb& e) {
      EXPECT_FALSE(c.aceita) << c.versao.toStdString();
      EXPECT_EQ(e.mensagem(), QStringLiteral("Biblioteca %1 tem versão %2, inferior a 0004.0000.0082.0003")
                                  .arg(api().NomeBiblioteca(), c.versao));
      EXPECT_FALSE(pw().Inicializado());
      // A refusal for the version comes after the library was loaded, so the client has to unload
      // it again and not just report the error.
      EXPECT_FALSE(api().FuncoesCarregadas());
    }
  }
  // The last row left an empty version in the scenario; kept, it would make every later start in
  // this test fail.
  limpaCenario();

  // Unloading empties every entry point.
  liga(KV_PGWEB_BIBLIOTECA);
  inicializa();
  EXPECT_TRUE(api().TemFuncao("PW_iPPTestKey"));
  h->tef->DesInicializar(gpPayGoWeb);
  EXPECT_FALSE(api().FuncoesCarregadas());
  EXPECT_FALSE(api().TemFuncao("PW_iInit"));

  // A library without the optional functions loads; without a required one it does not.
  liga(KV_PGWEB_SEM_OPCIONAIS);
  inicializa();
  EXPECT_FALSE(api().TemFuncao("PW_iPPTestKey"));
  EXPECT_EQ(h->log.filter(QStringLiteral("Função não requerida: PW_iPPDataConfirmation não encontrada em: ")).size(), 1);
  liga(KV_PGWEB_SEM_OCIOSO);
  try {
    inicializa();
    FAIL() << "carregou sem PW_iIdleProc";
  } catch (const EKvTEFPayGoWeb& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao carregar a função: PW_iIdleProc de: ") +
                                QString::fromUtf8(KV_PGWEB_SEM_OCIOSO));
  }
}

TEST_F(PayGoWeb, ParametrosAdicionaisFiltradosERespostasPreDefinidas) {
  inicializa();
  // Only an entry with a positive number before the equals sign gets through. "abc=1", "=1",
  // "-5=1" and "sem igual" are dropped without an error, and "0040=123" is sent under the number
  // 40, its leading zeros gone.
  api().ParametrosAdicionais = {QStringLiteral("abc=1"), QStringLiteral("=1"), QStringLiteral("-5=1"),
                                QStringLiteral("0040=123"), QStringLiteral("sem igual")};
  api().IniciarTransacao(PWOPER_ADMIN, {QStringLiteral("42=PRODUTO"), QStringLiteral("x=2")});
  // The start consumes the list, so extra parameters apply to a single transaction and do not slip
  // into the next.
  EXPECT_TRUE(api().ParametrosAdicionais.isEmpty());
  // A second start while one is open is an error. The first stays intact, as its parameters, read
  // after it is run, show.
  EXPECT_THROW(api().IniciarTransacao(PWOPER_ADMIN), EKvTEFPayGoWeb);
  EXPECT_TRUE(api().ExecutarTransacao());
  const QStringList p = parametros(PWOPER_ADMIN);
  EXPECT_TRUE(p.contains(QStringLiteral("40=123")));
  EXPECT_TRUE(p.contains(QStringLiteral("42=PRODUTO")));
  EXPECT_TRUE(p.contains(QStringLiteral("36=399")));
  EXPECT_TRUE(p.contains(QStringLiteral("243=KvTEFPGWebAPI 1.0.1")));
  for (const QString& l : p) EXPECT_FALSE(l.startsWith(QLatin1Char('-')) || l.startsWith(QLatin1Char('='))) << l.toStdString();
  // The exact count catches what the searches above cannot: a rejected entry that was sent after
  // all under some other form.
  EXPECT_EQ(p.size(), 7);

  // A start that fails while adding a parameter leaves the way open for the next.
  cenario("invparam", 40);
  EXPECT_THROW(api().IniciarTransacao(PWOPER_ADMIN, {QStringLiteral("40=1")}), EKvTEFPayGoWeb);
  EXPECT_FALSE(api().EmTransacao());
  cenario("invparam", -1);

  // Preset answers added during the transaction answer a menu, or refuse a value not offered.
  cenario("passos", QStringLiteral("menu"));
  // A preset put in the list before the start would be sent with the start parameters. To be an
  // answer to a menu it has to arrive while the transaction runs, so this handler adds it when the
  // processing message is shown. Value 2 picks the debit option, and the host's menu is never
  // opened.
  api().OnExibeMensagem = [this](const QString& t, TKvTEFPGWebAPITerminalMensagem term, int ms) {
    if (t == QLatin1String("PROCESSANDO...")) api().ParametrosAdicionais << QStringLiteral("41=2");
    if (!t.isEmpty()) mensagens << MensagemPW{t, term, ms};
  };
  api().IniciarTransacao(PWOPER_SALE);
  EXPECT_TRUE(api().ExecutarTransacao());
  EXPECT_TRUE(opcoesMenu.isEmpty());
  EXPECT_TRUE(parametros(PWOPER_SALE).contains(QStringLiteral("41=2")));
  api().OnExibeMensagem = [this](const QString& t, TKvTEFPGWebAPITerminalMensagem term, int ms) {
    if (t == QLatin1String("PROCESSANDO...")) api().ParametrosAdicionais << QStringLiteral("41=9");
    if (!t.isEmpty()) mensagens << MensagemPW{t, term, ms};
  };
  // Emptied so that nothing left over from the sale before is sent as a start parameter of the
  // next one and answers the menu in place of the 9.
  api().ParametrosAdicionais.clear();
  api().IniciarTransacao(PWOPER_SALE);
  EXPECT_FALSE(api().ExecutarTransacao());
  // A preset value that is not among the options ends the transaction with a message to the
  // operator; it does not fall back to asking the host.
  EXPECT_TRUE(textosPara(tmOperador).contains(QStringLiteral("ParametrosAdicionais: Valor 9 é inválido para PWINFO_CARDTYPE")));
}

// The host's text goes to the log as it came, also when it holds a marker.
TEST_F(PayGoWeb, MensagemDoHostNoLogComoVeio) {
  // Chained calls of QString::arg would also fill markers that came in with an earlier argument.
  // With such a chain the %3 and %1 here would be replaced by the terminal or the time, and the
  // logged text would no longer be what was shown.
  api().ExibirMensagem(QStringLiteral("LIMITE 100%3 %1"), tmOperador, 1500);
  const QStringList l = h->log.filter(QStringLiteral("OnExibeMensagem( LIMITE"));
  ASSERT_EQ(l.size(), 1);
  EXPECT_TRUE(l[0].contains(QStringLiteral("OnExibeMensagem( LIMITE 100%3 %1, "))) << l[0].toStdString();
  EXPECT_TRUE(l[0].endsWith(QStringLiteral(", 1500 )"))) << l[0].toStdString();
}

TEST_F(PayGoWeb, OcioDaBibliotecaNaHoraPedida) {
  // The client reads the time from the host, so the test fixes it. The library gives its times as
  // year, month, day, hour, minute and second in two digits each: 261214085900 is 14 December
  // 2026, 08:59:00, one minute before this clock.
  h->relogio = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
  cenario("ocioso", QStringLiteral("261214085900"));  // already past: at once
  inicializa();
  EXPECT_EQ(arquivoTrabalho("ocioso.txt").size(), 1);
  EXPECT_FALSE(api().TimerOcioso().isActive());

  // The run made at initialisation left its line here; without removing it, the check that nothing
  // ran yet would fail.
  QFile::remove(QDir(trabalho()).filePath(QStringLiteral("ocioso.txt")));
  cenario("ocioso", QStringLiteral("261214091000"));  // ten minutes ahead: the timer
  h->tef->ATV(gpPayGoWeb);
  EXPECT_TRUE(arquivoTrabalho("ocioso.txt").isEmpty());
  EXPECT_TRUE(api().TimerOcioso().isActive());
  EXPECT_TRUE(api().TimerOcioso().isSingleShot());
  // From 09:00 to 09:10 are 600 seconds, that is 600000 milliseconds.
  EXPECT_EQ(api().TimerOcioso().interval(), 600000);
  EXPECT_EQ(api().ProximoProcessamentoOcioso(), QDateTime(QDate(2026, 12, 14), QTime(9, 10)));

  // The same time again leaves the timer as it is.
  h->relogio = h->relogio.addSecs(60);
  h->tef->ATV(gpPayGoWeb);
  EXPECT_EQ(api().TimerOcioso().interval(), 600000);

  // Called directly, so that the test needs neither an event loop nor ten minutes of waiting.
  api().TickOcioso();
  EXPECT_EQ(arquivoTrabalho("ocioso.txt").size(), 1);
  EXPECT_FALSE(api().TimerOcioso().isActive());
}

// ---------------------------------------------------------------- client

// The card is removed twice at the gateway's asking: "REMOVER O CARTAO" is told once.
TEST_F(PayGoWeb, VendaAprovadaPorMenuParcelasCartaoESenhaConfirmadaAposImprimir) {
  cenario("passos", QStringLiteral("nada,menu,parcelas,cartao,senha,remover,remover2"));
  inicializa();
  h->cupom.Total = Currency(100.0);
  h->cupom.NumeroVenda = QStringLiteral("VN-000077");
  QStringList estadoAoImprimir;
  // Replaces the host's printer. At every print it notes the state of all ledger entries, which is
  // how the test later proves that printing came before the confirmation.
  h->cupom.Imprime = [&](const QStringList& l) {
    h->impressos << l;
    for (const auto& x : livro()) estadoAoImprimir << x.Estado;
    return true;
  };
  TKvTEFDRespostas confirmadas;
  // Copies are kept because the response is examined after CRT has returned, when the list of
  // pending responses can no longer be counted on to hold it.
  h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
    for (const auto& x : r) confirmadas.push_back(x->Copia());
  };
  // The selection counts from 0, so this picks "1 - CREDITO", and the library receives the
  // option's value as 41=1.
  menus = {0};
  campos = {QStringLiteral("13"), QStringLiteral("3")};  // 13 instalments refused, then 3
  // The amount equals the whole total, so this one call also prints the vouchers and confirms the
  // transaction. A part payment, as in later tests, would stay pending.
  ASSERT_TRUE(h->tef->CRT(Currency(100.0), QStringLiteral("VISA"), QStringLiteral("000077")));

  EXPECT_EQ(opcoesMenu.value(0), QStringList({"1 - CREDITO", "2 - DEBITO"}));
  EXPECT_EQ(definicoes.size(), 2);
  EXPECT_EQ(definicoes.value(0).Titulo, QStringLiteral("NUMERO DE PARCELAS"));
  EXPECT_TRUE(textosPara(tmOperador).contains(QStringLiteral("MAXIMO 12 PARCELAS")));
  EXPECT_TRUE(textosPara(tmTodas).contains(QStringLiteral("SENHA:")));
  EXPECT_EQ(textosPara(tmTodas).count(QStringLiteral("REMOVER O CARTAO")), 1);
  EXPECT_EQ(textosPara(tmCliente).value(0), QStringLiteral("PROCESSANDO..."));
  const QStringList p = parametros(PWOPER_SALE);
  // The amount travels in cents without a separator, 100,00 as 10000, together with the currency
  // 986, the document number given to CRT and the 3 instalments typed at the second asking.
  for (const char* l : {"39=2", "37=10000", "38=986", "40=000077", "41=1", "60=3"})
    EXPECT_TRUE(p.contains(QLatin1String(l))) << l;

  // Confirmed once, after the vouchers were printed.
  ASSERT_EQ(confirmadas.size(), 1u);
  const TKvTEFDResp& r = *confirmadas[0];
  const LinhaLivroPW l = lancamento(r.NSU);
  EXPECT_EQ(l.Estado, QStringLiteral("confirmada"));
  EXPECT_EQ(l.Status, QStringLiteral("PWCNF_CNF_AUTO"));
  // The last print counts. If nothing had been printed, the index would be -1, for which value()
  // gives an empty string, and the comparison fails instead of crashing.
  EXPECT_EQ(estadoAoImprimir.value(estadoAoImprimir.size() - 1), QStringLiteral("pendente"));
  EXPECT_TRUE(h->temTexto(QStringLiteral("NSU: ") + r.NSU));
  EXPECT_TRUE(h->temTexto(QStringLiteral("REDE - VIA CLIENTE")));

  // The response from the transaction data.
  EXPECT_EQ(r.TipoGP, gpPayGoWeb);
  EXPECT_TRUE(r.Aprovada);
  EXPECT_TRUE(r.Credito);
  EXPECT_EQ(CentavosTef(r.Valor), 10000);
  EXPECT_EQ(r.Cabecalho, QStringLiteral("CRT"));
  EXPECT_EQ(r.DocumentoVinculado, QStringLiteral("000077"));
  EXPECT_EQ(r.Rede, QStringLiteral("REDE"));
  EXPECT_EQ(r.Finalizacao, l.LocRef);
  EXPECT_EQ(r.Lote, l.ReqNum.toLongLong());
  EXPECT_EQ(r.Estabelecimento, QStringLiteral("123456"));
  EXPECT_EQ(r.CodigoAutorizacao, QStringLiteral("A1B2C3"));
  EXPECT_EQ(r.NFCeSAT.CodigoCredenciadora, QStringLiteral("025"));
  EXPECT_FALSE(r.NFCeSAT.CNPJCredenciadora.trimmed().isEmpty());
  EXPECT_EQ(r.NFCeSAT.UltimosDigitos, QStringLiteral("1234"));
  EXPECT_EQ(r.DataHoraLocal, QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
  EXPECT_EQ(r.TextoOperador, QStringLiteral("TRANSACAO APROVADA"));
  ASSERT_EQ(r.Parcelas.size(), 3u);
  // 10000 cents do not divide by 3: each instalment gets 3333 and the last takes the remaining
  // cent, so that the sum is exact again.
  EXPECT_EQ(CentavosTef(r.Parcelas[0].ValorParcela), 3333);
  EXPECT_EQ(CentavosTef(r.Parcelas[1].ValorParcela), 3333);
  EXPECT_EQ(CentavosTef(r.Parcelas[2].ValorParcela), 3334);
  // Due dates run in steps of 30 days from the transaction's date and not by calendar month: 14
  // December plus 30 days is 13 January, plus 60 is 12 February.
  EXPECT_EQ(r.Parcelas[0].Vencimento, QDate(2027, 1, 13));
  EXPECT_EQ(r.Parcelas[1].Vencimento, QDate(2027, 2, 12));
  EXPECT_EQ(r.Parcelas[2].NSUParcela, r.NSU);
  EXPECT_TRUE(r.ComprovanteVia2.contains(QStringLiteral("REDE - VIA ESTABELECIMENTO")));
  EXPECT_TRUE(pw().PGWeb().DadosDaTransacao().contains(QStringLiteral("0=0")));
  // Once confirmed, the response copy on disk must be gone; one left behind would be settled again
  // at the next start.
  EXPECT_TRUE(QDir(raiz() + QStringLiteral("/TEF")).entryList({QStringLiteral("Kv_PayGoWeb_*")}).isEmpty());

  // Cancelling the current transaction sends its local reference, request number and card data.
  cenario("passos", QString());
  ASSERT_TRUE(h->tef->CNC(r.Rede, r.NSU, r.DataHoraLocal, r.Valor, r.CodigoAutorizacao));
  const QStringList c = parametros(PWOPER_SALEVOID);
  // Date and time go as 141226 and 093000, day first, and the authorisation code is sent under two
  // numbers, 98 and 254. The last four entries come from the response still held for this sale,
  // not from the arguments of CNC.
  const QStringList esperados{QStringLiteral("53=REDE"), QStringLiteral("88=") + r.NSU, QStringLiteral("87=141226"),
                                  QStringLiteral("115=093000"), QStringLiteral("96=10000"),
                                  QStringLiteral("98=A1B2C3"), QStringLiteral("254=A1B2C3"),
                                  QStringLiteral("120=") + l.LocRef, QStringLiteral("114=") + l.ReqNum,
                                  QStringLiteral("41=1"), QStringLiteral("54=123456")};
  for (const QString& esperado : esperados)
    EXPECT_TRUE(c.contains(esperado)) << esperado.toStdString();
  EXPECT_EQ(lancamento(r.NSU).Estado, QStringLiteral("cancelada"));
  // Another transaction: only its identifying parameters.
  ASSERT_TRUE(h->tef->CNC(QStringLiteral("REDE"), QStringLiteral("00049999"), r.DataHoraLocal, Currency(5.0)));
  const QStringList outra = parametros(PWOPER_SALEVOID);
  EXPECT_TRUE(outra.filter(QRegularExpression(QStringLiteral("^(120|114|41|54)="))).isEmpty());
  EXPECT_TRUE(outra.filter(QRegularExpression(QStringLiteral("^(98|254)="))).isEmpty());
}

TEST_F(PayGoWeb, DoisCartoesConfirmamCadaUmPelaSuaTransacao) {
  inicializa();
  // The first card covers 60 of 100, so the sale stays open after it; only the second brings it to
  // the total.
  h->cupom.Total = Currency(100.0);
  ASSERT_TRUE(h->tef->CRT(Currency(60.0), QStringLiteral("VISA")));
  ASSERT_TRUE(h->tef->CRT(Currency(40.0), QStringLiteral("MASTER")));
  const auto l = livro();
  ASSERT_GE(l.size(), 2);
  // The first is confirmed when the second is asked, with its own request number.
  for (const auto& x : l.mid(l.size() - 2)) {
    EXPECT_EQ(x.Estado, QStringLiteral("confirmada")) << x.ReqNum.toStdString();
    EXPECT_EQ(x.Status, QStringLiteral("PWCNF_CNF_AUTO"));
  }
}

TEST_F(PayGoWeb, OperadorCancelaERecusaDoHost) {
  cenario("passos", QStringLiteral("menu"));
  inicializa();
  h->cupom.Total = Currency(10.0);
  menus = {-1};
  EXPECT_FALSE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
  EXPECT_TRUE(api().DadosDaTransacao().contains(QStringLiteral("0=-2491")));
  bool mostrou = false;
  // Text, terminal and time must belong to the same message, so they are tested together for each
  // one instead of in three separate searches.
  for (const auto& m : mensagens)
    mostrou = mostrou || (m.Texto == QLatin1String("OPERACAO CANCELADA") && m.Terminal == tmOperador &&
                          m.Milissegundos == 5000);
  EXPECT_TRUE(mostrou);
  EXPECT_EQ(pw().Resp->TextoOperador, QStringLiteral("OPERACAO CANCELADA"));
  EXPECT_FALSE(pw().Resp->Aprovada);
  EXPECT_TRUE(arquivoTrabalho("pinpad.txt").contains(QStringLiteral("CANCELADA")));
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());

  // A card reading the customer cancels on the PIN-pad ends the same way.
  cenario("passos", QStringLiteral("cartao"));
  cenario("cartao", QStringLiteral("cancela"));
  EXPECT_FALSE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
  EXPECT_TRUE(api().DadosDaTransacao().contains(QStringLiteral("0=-2491")));

  // The host refuses.
  cenario("passos", QString());
  // The scenario still tells the card step to cancel, but with the steps emptied no card is read,
  // so the result comes from this final code alone.
  cenario("final", -2596);
  cenario("resultado", QStringLiteral("TRANSACAO NEGADA"));
  mensagens.clear();
  EXPECT_FALSE(h->tef->CRT(Currency(10.0), QStringLiteral("VISA")));
  EXPECT_TRUE(textosPara(tmOperador).contains(QStringLiteral("TRANSACAO NEGADA")));
  EXPECT_TRUE(api().DadosDaTransacao().contains(QStringLiteral("0=-2596")));
}

TEST_F(PayGoWeb, FalhaDepoisDaAprovacaoDesfazATransacao) {
  // The library first enters the approval in its ledger and then asks for a kind of data the
  // client does not know. At that point simply giving up would leave an approved sale behind, so
  // the client has to undo it as well as report the error.
  cenario("passos", QStringLiteral("aprovar,tipo7"));
  inicializa();
  h->cupom.Total = Currency(25.0);
  EXPECT_FALSE(h->tef->CRT(Currency(25.0), QStringLiteral("VISA")));
  EXPECT_TRUE(textosPara(tmOperador).contains(QStringLiteral("Não sei tratar Tipo de Dado: 7")));
  const auto l = livro();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l.last().Estado, QStringLiteral("desfeita"));
  EXPECT_EQ(l.last().Status, QStringLiteral("PWCNF_REV_ABORT"));
  EXPECT_TRUE(api().DadosDaTransacao().contains(QStringLiteral("0=-2494")));
  // The failure also has to close the transaction in the client; otherwise the next start would be
  // refused as a second one.
  EXPECT_FALSE(api().EmTransacao());
}

// The host approving 500,00 for a request of 50,00 was paid at the till for
// 50,00: such an answer is refused, told and undone at the library, nothing
// left pending. The amount asked is taken and confirmed.
TEST_F(PayGoWeb, AprovacaoDeOutroValorQueOPedidoEhDesfeita) {
  cenario("valor_aprovado", QStringLiteral("50000"));
  inicializa();
  h->cupom.Total = Currency(50.0);
  EXPECT_FALSE(h->tef->CRT(Currency(50.0), QStringLiteral("VISA")));
  auto l = livro();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l.last().Estado, QStringLiteral("desfeita"));
  EXPECT_TRUE(h->mensagens.contains(QStringLiteral(
      "Resposta do TEF recusada: valor aprovado para a venda (R$ 500,00) diferente do valor pedido (R$ 50,00)")))
      << h->mensagens.join(u'|').toStdString();
  EXPECT_TRUE(h->tef->RespostasPendentes.empty());

  cenario("valor_aprovado", QStringLiteral("5000"));
  EXPECT_TRUE(h->tef->CRT(Currency(50.0), QStringLiteral("VISA")));
  // livro() returns the ledger as it was when read, so it is read again after the second sale.
  l = livro();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l.last().Estado, QStringLiteral("confirmada"));
}

TEST_F(PayGoWeb, CartaoDigitadoEDadosOcultosNaoChegamAoLog) {
  cenario("passos", QStringLiteral("oculto,cartao,qrcode"));
  cenario("cartao", QStringLiteral("fallback"));
  inicializa();
  h->cupom.Total = Currency(60.0);  // half of the sale: the response copy stays
  // Five answers for three fields: the manager's password, a card number with a wrong check digit
  // and its correction, month 13 and its correction. This is why definicoes[3] below is the first
  // asking of the expiry date.
  campos = {QStringLiteral("s3nh4Gerente"), QStringLiteral("4111111111111112"), QStringLiteral("4111111111111111"),
            QStringLiteral("13/29"), QStringLiteral("12/29")};
  ASSERT_TRUE(h->tef->CRT(Currency(30.0), QStringLiteral("VISA")));

  ASSERT_EQ(definicoes.size(), 5);
  EXPECT_TRUE(definicoes[0].OcultarDadosDigitados);
  EXPECT_EQ(definicoes[0].Titulo, QStringLiteral("INFORME A SENHA DO GERENTE"));
  EXPECT_EQ(definicoes[3].Titulo, QStringLiteral("VENCIMENTO CARTAO"));
  EXPECT_EQ(definicoes[3].MascaraDeCaptura, QStringLiteral("@@/@@"));
  EXPECT_TRUE(textosPara(tmOperador).contains(QStringLiteral("CARTAO INVALIDO")));
  const QStringList p = parametros(PWOPER_SALE);
  EXPECT_TRUE(p.contains(QStringLiteral("193=4111111111111111")));
  EXPECT_TRUE(p.contains(QStringLiteral("194=1229")));
  // The second, empty text is the signal to take the code off the display; without it the host
  // would go on showing it after payment.
  EXPECT_EQ(qrcodes, QStringList({QStringLiteral("00020101QRTESTE"), QString()}));

  // Without this check an empty log would let the loop below pass without having tested anything.
  ASSERT_FALSE(h->log.isEmpty());
  for (const QString& linha : h->log) {
    // The expiry date is looked for both as typed and reduced to its digits. The bare 1229 could
    // turn up by chance within another number, so it is searched only in the two forms the log
    // uses for values, after an equals sign and as the last argument of a call.
    for (const char* segredo : {"4111111111111111", "4111111111111112", "s3nh4Gerente", "12/29", "13/29", "=1229",
                                ", 1229 )"})
      EXPECT_FALSE(linha.contains(QLatin1String(segredo))) << linha.toStdString();
  }
  // Exactly one masked line for each shows that the calls are still logged, with the value hidden,
  // and not left out altogether.
  EXPECT_EQ(h->log.filter(QStringLiteral("PW_iAddParam( PWINFO_CARDFULLPAN, ******** )")).size(), 1);
  EXPECT_EQ(h->log.filter(QStringLiteral("PW_iAddParam( PWINFO_CARDEXPDATE, ******** )")).size(), 1);
  EXPECT_EQ(h->log.filter(QStringLiteral("PWINFO_CARDFULLPAN=********")).size(), 1);

  // The response copy that holds the card data is readable by the program's user only.
  const QStringList copias = QDir(raiz() + QStringLiteral("/TEF")).entryList({QStringLiteral("Kv_PayGoWeb_*.tef")});
  ASSERT_EQ(copias.size(), 1);
  for (const QString& c : copias) {
    const auto perm = QFileInfo(QDir(raiz() + QStringLiteral("/TEF")).filePath(c)).permissions();
    EXPECT_FALSE(perm & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << c.toStdString();
  }
}

TEST_F(PayGoWeb, PendenteDoHostConfirmadaOuDesfeitaPelaConfiguracao) {
  for (bool confirmar : {true, false}) {
    // Both passes use the same NSU, and lancamento() returns the first match; with the old ledger
    // kept, the second pass could read the entry settled by the first.
    QFile::remove(QDir(trabalho()).filePath(QStringLiteral("livro.txt")));
    liga(KV_PGWEB_BIBLIOTECA);
    cenario("pendente", 1);
    api().ConfirmarTransacoesPendentes = confirmar;
    QStringList avisos;
    // The first argument is the status to be sent, which a handler may change. It is left alone
    // here, so the outcome depends on ConfirmarTransacoesPendentes only.
    pw().OnAvaliarTransacaoPendente = [&](std::uint32_t&, const QString& m, TKvTEFDResp*) { avisos << m; };
    inicializa();
    h->tef->ATV(gpPayGoWeb);
    const LinhaLivroPW l = lancamento(QStringLiteral("00090000"));
    EXPECT_EQ(l.Estado, confirmar ? QStringLiteral("confirmada") : QStringLiteral("desfeita"));
    EXPECT_EQ(l.Status, confirmar ? QStringLiteral("PWCNF_CNF_MANU_AUT") : QStringLiteral("PWCNF_REV_MANU_AUT"));
    EXPECT_EQ(avisos, QStringList({QStringLiteral("Transação Pendente.\r\nREDE\r\nNSU: 00090000")}));
    limpaCenario();
  }
}

TEST_F(PayGoWeb, CopiasDeUmaExecucaoAnteriorResolvidasNaPartida) {
  for (bool confirmar : {true, false}) {
    liga(KV_PGWEB_BIBLIOTECA);
    inicializa();
    // 80 of 200 leaves the sale open, which keeps the transaction pending and its response copy on
    // disk for the next start to find.
    h->cupom.Total = Currency(200.0);
    ASSERT_TRUE(h->tef->CRT(Currency(80.0), QStringLiteral("VISA")));
    const QString nsu = h->tef->RespostasPendentes.at(0)->NSU;
    ASSERT_EQ(lancamento(nsu).Estado, QStringLiteral("pendente"));
    // The program stops here; the next start settles the copy.
    liga(KV_PGWEB_BIBLIOTECA);
    api().ConfirmarTransacoesPendentes = confirmar;
    inicializa();
    const LinhaLivroPW l = lancamento(nsu);
    EXPECT_EQ(l.Estado, confirmar ? QStringLiteral("confirmada") : QStringLiteral("desfeita"));
    // Undoing a copy found at start carries another status than undoing a transaction reported as
    // pending by the library, PWCNF_REV_PWR_AUT instead of PWCNF_REV_MANU_AUT; confirming uses the
    // same one in both cases.
    EXPECT_EQ(l.Status, confirmar ? QStringLiteral("PWCNF_CNF_MANU_AUT") : QStringLiteral("PWCNF_REV_PWR_AUT"));
    EXPECT_EQ(h->mensagens.value(0), confirmar ? QStringLiteral("Transação TEF Confirmada.\r\nFavor reimprimir último "
                                                                "Comprovante.\r\n") + nsu + QStringLiteral("\r\n")
                                               : QStringLiteral("Transação TEF Cancelada.\r\n") + nsu +
                                                     QStringLiteral("\r\n"));
    EXPECT_TRUE(QDir(raiz() + QStringLiteral("/TEF")).entryList({QStringLiteral("Kv_PayGoWeb_*")}).isEmpty());
  }
}

// A copy of an earlier run settled at start whose folder is locked (the copy
// can be neither removed nor rewritten) and the operator gives up: the start
// goes on and tells the till nothing; the next start, the folder free again,
// hands the card over once. A copy marked as handed over at an earlier start is
// only removed.
TEST_F(PayGoWeb, CopiaQueNaoSeApagaNaPartidaEntregueUmaVez) {
  inicializa();
  h->cupom.Total = Currency(200.0);
  ASSERT_TRUE(h->tef->CRT(Currency(80.0), QStringLiteral("VISA")));
  const QString nsu = h->tef->RespostasPendentes.at(0)->NSU;
  const QString pasta = raiz() + QStringLiteral("/TEF");
  const auto trava = [&pasta](bool travada) { return TravaPastaTef(pasta, travada); };
  // Some systems or users can write to a folder despite the lock. The situation under test cannot
  // be produced there, so the test is skipped instead of failing.
  if (!trava(true)) GTEST_SKIP() << "the file system does not lock a folder here";
  // Unlocks on every way out, also when an assertion ends the test early; a folder left locked
  // could not be removed with the temporary directory.
  const auto solta = qScopeGuard([&] { trava(false); });
  QStringList registradas;
  // The first pass starts with the folder locked and unlocks it at its end, so the second finds it
  // free. registradas lives outside the loop and collects over both starts, which is what shows a
  // card handed over twice or not at all.
  for (int inicio = 0; inicio < 2; ++inicio) {
    liga(KV_PGWEB_BIBLIOTECA);
    api().ConfirmarTransacoesPendentes = true;
    // Set after liga(), which built a new component, and before inicializa(), during which the
    // copies are settled.
    h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
      for (const auto& c : r) registradas << c->NSU;
    };
    h->respostas = {false};  // the first start: give up, the copy stays
    ASSERT_NO_THROW(inicializa());
    if (inicio == 0) EXPECT_EQ(h->mensagens.filter(QStringLiteral("tentar novamente")).size(), 1);
    trava(false);
  }
  EXPECT_EQ(lancamento(nsu).Estado, QStringLiteral("confirmada"));
  EXPECT_EQ(registradas, QStringList{nsu});
  EXPECT_TRUE(QDir(pasta).entryList({QStringLiteral("Kv_PayGoWeb_*")}).isEmpty());

  // A copy that says it was handed over: only removed, the host not asked again.
  h->cupom = CupomTefNaoFiscal{};
  h->cupom.Total = Currency(200.0);
  inicializa();
  ASSERT_TRUE(h->tef->CRT(Currency(50.0), QStringLiteral("VISA")));
  const QString outro = h->tef->RespostasPendentes.at(0)->NSU;
  for (const QString& nome : QDir(pasta).entryList({QStringLiteral("Kv_PayGoWeb_*")})) {
    TKvTEFArquivo c;
    c.LerArquivo(QDir(pasta).filePath(nome));
    // Writes the mark that the program itself leaves in a copy once the card was handed over, and
    // so imitates a start that was stopped between handing over and deleting.
    c.GravaInformacao(899, 4, QStringLiteral("S"));
    c.GravarArquivo(QDir(pasta).filePath(nome), true);
  }
  liga(KV_PGWEB_BIBLIOTECA);
  api().ConfirmarTransacoesPendentes = true;
  registradas.clear();
  h->tef->OnDepoisConfirmarTransacoes = [&](TKvTEFDRespostasPendentes& r) {
    for (const auto& c : r) registradas << c->NSU;
  };
  inicializa();
  EXPECT_TRUE(registradas.isEmpty());
  // Confirmation of pending transactions is switched on, yet the ledger entry stays as it was: the
  // mark in the copy outweighs the option, and neither the library nor the till is called.
  EXPECT_EQ(lancamento(outro).Estado, QStringLiteral("pendente"));
  EXPECT_TRUE(QDir(pasta).entryList({QStringLiteral("Kv_PayGoWeb_*")}).isEmpty());
}

TEST_F(PayGoWeb, DadoDigitadoNoPinPadEAtivarGP) {
  cenario("dadopinpad", QStringLiteral("52998224725"));
  inicializa();
  QString r;
  // "F" asks the customer for a CPF on the PIN-pad. A CPF has 11 digits, so the log line below
  // shows 11 as both the shortest and the longest accepted length.
  EXPECT_TRUE(h->tef->GPAtual()->CDP(QStringLiteral("F"), r));
  EXPECT_EQ(r, QStringLiteral("52998224725"));
  EXPECT_EQ(h->log.filter(QStringLiteral("PW_iPPGetUserData( PWDPIN_DIGITE_O_CPF, 11, 11, 30 )")).size(), 1);
  try {
    h->tef->GPAtual()->CDP(QStringLiteral("Z"), r);
    // Reaching this line means the unknown type was accepted. An unsupported type has to be raised
    // as an error that names the type and the client, not returned as an empty answer.
    FAIL();
  } catch (const EKvTEFDErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Captura Tipo: Z não suportada por: TKvTEFDPayGoWeb"));
  }
  EXPECT_THROW(h->tef->AtivarGP(gpPayGoWeb), EKvTEFDErro);
}

}  // namespace
