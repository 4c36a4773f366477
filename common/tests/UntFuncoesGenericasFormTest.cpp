/*
 * Checks the form helpers on real widgets: scaling to the screen, focus and field colours,
 * background pictures, the help menu, list searches and the lookup and closing of open forms.
 * Tests that need files point the program folder at a temporary one and write there the pictures,
 * pages or videos they expect to be found. Global help state is held by guards while a test
 * changes it, and dialogs and the system's opener are replaced by recorders, so a test can read
 * what would have been shown or opened.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "tests/support/KvGuardaGlobal.h"

namespace {

// A divisor of 0 means no scaling. Outside the table the ratio decides: 1.6 still gives 0, while
// 1.64 gives 80. The -1 of 640x480 marks a case of its own, whose effect the next test shows.
TEST(AjustaResolucao, DivisorFromTheTableOrTheScreenRatio) {
  struct Caso {
    int l, a, d;
  } casos[] = {
      {1920, 1080, 70},  // ratio 1.78
      {1280, 1024, 0},   // ratio 1.25: no scaling
      {1366, 768, 90},   // from the table, not from the ratio
      {1360, 768, 85},  {1024, 768, 83}, {800, 600, 112}, {640, 480, -1}, {1680, 1050, 0},  // ratio 1.6
      {1920, 1200, 0},  {1280, 780, 80},                                                    // ratio 1.64
  };
  for (const auto& c : casos) EXPECT_EQ(DivisorResolucao(c.l, c.a), c.d) << c.l << "x" << c.a;
}

TEST(AjustaResolucao, ScalesTheFormAndItsControls) {
  QWidget f;
  // The measures are multiples or simple fractions of 112, the divisor for 800x600, so that each
  // scales to a whole number: 560 * 100 / 112 = 500 and 28 * 100 / 112 = 25.
  f.resize(560, 224);
  auto* e = new QLineEdit(&f);
  e->setGeometry(112, 56, 224, 28);
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPixelSize(14);
  e->setFont(fonte);
  AjustaResolucao(&f, 800, 600);  // 100 / 112: smaller
  EXPECT_EQ(f.size(), QSize(500, 200));
  EXPECT_EQ(e->geometry(), QRect(100, 50, 200, 25));
  // 14 * 100 / 112 is 12.5, and the fraction is dropped.
  EXPECT_EQ(e->font().pixelSize(), 12);
  AjustaResolucao(&f, 1280, 1024);  // no scaling
  EXPECT_EQ(f.size(), QSize(500, 200));
  // Here the divisor is -1: the size stays and the form's font goes to 7 points instead.
  AjustaResolucao(&f, 640, 480);
  EXPECT_EQ(f.size(), QSize(500, 200));
  EXPECT_EQ(f.font().pointSize(), 7);
}

// Two fields in a form, so that focus can start in A and has to move to reach B. The form is the
// parent of both and deletes them.
struct FormCampos : TForm {
  QLineEdit* A;
  QLineEdit* B;
  FormCampos() {
    auto* l = new QVBoxLayout(this);
    l->addWidget(A = new QLineEdit(QStringLiteral("texto"), this));
    l->addWidget(B = new QLineEdit(this));
  }
};

TEST(FocaCampo, HiddenControlIsPassedOverAndAbortStillEnds) {
  FormCampos f;
  f.Show();
  QApplication::setActiveWindow(&f);
  f.A->setFocus();
  f.B->hide();
  EXPECT_NO_THROW(FocaCampo(f.B, QStringLiteral("N")));
  // With "s" the helper ends the caller's operation by EAbort even though the hidden field could
  // not take the focus; with "N" it returns quietly.
  EXPECT_THROW(FocaCampo(f.B, QStringLiteral("s")), EAbort);
  f.B->show();
  EXPECT_NO_THROW(FocaCampo(f.B, QStringLiteral("N")));
  // The focus may arrive only when events are processed, so the test waits for it, up to 1000 ms.
  EXPECT_TRUE(kv::AguardaAte([&] { return f.B->hasFocus(); }, 1000));
}

TEST(ColoreCampo, EntryAndExitColoursFollowTheReadOnlyFlag) {
  QLineEdit e(QStringLiteral("abc"));
  // "1" is entry, which also selects the text; "2" and "0" are both exit. The four colours are
  // entry, exit, read-only entry and read-only exit, in that order.
  ColoreCampo(QStringLiteral("1"), &e, CorCampoFocado, clWindow, CorCampoFocado, clSilver);
  EXPECT_EQ(kv::CorControle(&e), CorCampoFocado);
  EXPECT_EQ(e.selectedText(), QStringLiteral("abc"));
  ColoreCampo(QStringLiteral("2"), &e, CorCampoFocado, clWindow, CorCampoFocado, clSilver);
  // clWindow stands for a system colour, not a fixed one, so the expected value goes through the
  // conversion to a Qt colour and back before it is compared.
  EXPECT_EQ(kv::CorControle(&e), kv::CorWindows(kv::CorQt(clWindow)));
  e.setReadOnly(true);
  ColoreCampo(QStringLiteral("0"), &e, CorCampoFocado, clWindow, CorCampoFocado, clSilver);
  EXPECT_EQ(kv::CorControle(&e), clSilver);
}

// QWidget has no read-only setter in common, so each row wraps the one of its own control in a
// function. Going from false to true on the same control also shows that the flag is read at each
// call and not remembered.
TEST(ColoreCampo, BoundControlsAndTheGridTakeTheirOwnReadOnlyFlag) {
  TDBEdit edit;
  TDBMemo memo;
  TDBGrid grade;
  struct Caso {
    QWidget* campo;
    std::function<void(bool)> somenteLeitura;
    const char* nome;
  } casos[] = {
      {&edit, [&](bool v) { edit.SetReadOnly(v); }, "TDBEdit"},
      {&memo, [&](bool v) { memo.SetReadOnly(v); }, "TDBMemo"},
      {&grade, [&](bool v) { grade.SetReadOnly(v); }, "TDBGrid"},
  };
  for (const auto& c : casos) {
    for (bool leitura : {false, true}) {
      c.somenteLeitura(leitura);
      // Read-only entry gets clAqua here; the test above passes the same colour for both kinds of
      // entry and cannot tell them apart.
      ColoreCampo(QStringLiteral("1"), c.campo, CorCampoFocado, clWindow, clAqua, clSilver);
      EXPECT_EQ(kv::CorControle(c.campo), leitura ? clAqua : CorCampoFocado) << c.nome << leitura;
      ColoreCampo(QStringLiteral("0"), c.campo, CorCampoFocado, clWindow, clAqua, clSilver);
      EXPECT_EQ(kv::CorControle(c.campo), leitura ? clSilver : kv::CorWindows(kv::CorQt(clWindow)))
          << c.nome << leitura;
    }
  }
}

// The program folder pointed at a temporary folder for one test.
class PastaTemporaria : public ::testing::Test {
protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works on a folder that
  // could not be created.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QTemporaryDir dir;
  // Must stay declared after dir: members are initialised in order and this one reads dir.path().
  // Destruction runs the other way, so the guard ends before the folder is removed.
  kvtest::GuardaGlobal pasta{PastaPrograma, dir.path()};
};

using Figuras = PastaTemporaria;

TEST_F(Figuras, RandomBackgroundIsLoadedFromTheProgramsPictureFolder) {
  QLabel imagem;
  FundoAleatorio(&imagem);  // no pictures: nothing loaded
  EXPECT_TRUE(imagem.pixmap().isNull());
  const QStringList nenhuma = ArquivosDeFundo();
  EXPECT_EQ(nenhuma.size(), 39);
  // The list has one entry for each of the 39 pictures, and an absent picture leaves its entry
  // empty; joining them to an empty text proves that for all 39.
  EXPECT_EQ(nenhuma.join(QString()), QString());
  FundoAleatorio(&imagem, nenhuma);
  EXPECT_TRUE(imagem.pixmap().isNull());

  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("bmp")));
  QImage figura(4, 3, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  // Every name from g001.jpg to g039.jpg is written, so whichever number is drawn finds a file.
  // The data is PNG under a .jpg name and is still expected to load; the odd size of 4 by 3
  // identifies it.
  for (int n = 1; n <= 39; ++n)
    ASSERT_TRUE(figura.save(dir.path() + QStringLiteral("/bmp/g%1.jpg").arg(n, 3, 10, QLatin1Char('0')), "PNG")) << n;
  FundoAleatorio(&imagem);
  EXPECT_EQ(imagem.pixmap().size(), QSize(4, 3));
  // The list looked up once finds every picture.
  const QStringList todas = ArquivosDeFundo();
  ASSERT_EQ(todas.size(), 39);
  for (const QString& a : todas) EXPECT_TRUE(QFile::exists(a)) << a.toStdString();
  QLabel outra;
  FundoAleatorio(&outra, todas);
  EXPECT_EQ(outra.pixmap().size(), QSize(4, 3));
}

TEST_F(Figuras, RightClickPointsTheHelpMenuAtTheControlAndTheTopic) {
  // The right click overwrites these three globals, so each is guarded. The focus help is reached
  // through a getter and a setter, which is why its guard takes the pair of functions.
  kvtest::GuardaGlobal foco(kvtest::GuardaGlobal::servico(AjudaEmFoco, DefineAjudaEmFoco)), total(Variaveis->HelpTotal),
      curso(Variaveis->Cursoaudiovisual1);
  QWidget form;
  auto* campo = new QLineEdit(&form);
  kv::DefineTag(campo, 77);
  campo->setToolTip(QStringLiteral("Código do cliente"));
  QMenu* menu = CursoMenu();
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Ajuda específica em foco"));
  EXPECT_FALSE(menu->actions()[1]->isVisible());  // the course item is hidden
  EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Ajuda completa"));

  AbreMenuAjuda(campo, &form, mbLeft, QStringLiteral("CLIENTES"));  // only the right button
  EXPECT_FALSE(form.property("HelpFile").isValid());
  EXPECT_FALSE(menu->isVisible());
  // The topic becomes a page path in the form's HelpFile property and the hint of the complete
  // help, while the control's tag and tool tip go to the help in focus. The call returns with the
  // menu still open, so the test can inspect it and closes it itself.
  AbreMenuAjuda(campo, &form, mbRight, QStringLiteral("CLIENTES"));
  EXPECT_EQ(form.property("HelpFile").toString(), dir.path() + QStringLiteral("/help/CLIENTES.html"));
  EXPECT_EQ(AjudaEmFoco().Tag, 77);
  EXPECT_EQ(AjudaEmFoco().Hint, QStringLiteral("Código do cliente"));
  EXPECT_EQ(Variaveis->HelpTotal.Hint, QStringLiteral("CLIENTES"));
  EXPECT_TRUE(menu->isVisible());
  menu->close();
}

// The items of the help menu open the pages and videos with the system's program.
TEST_F(Figuras, HelpItemsOpenTheFilesTopicAndVideosInTheSystem) {
  kvtest::GuardaGlobal foco(kvtest::GuardaGlobal::servico(AjudaEmFoco, DefineAjudaEmFoco)), total(Variaveis->HelpTotal),
      curso(Variaveis->Cursoaudiovisual1);
  QList<QUrl> abertos;
  // Stands in for the system's opener: it records each address and answers true, as if the program
  // had started.
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  auto escreve = [&](const QString& relativo, const QByteArray& dados) {
    // QFile creates a file but not the folders above it, so the path is made first.
    QDir().mkpath(QFileInfo(dir.path() + relativo).path());
    QFile f(dir.path() + relativo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  };
  escreve(QStringLiteral("/help/cliente.html"), "<html/>");
  kv::teste::RoteiroDialogos r;
  Variaveis->HelpTotal.Hint.clear();
  HelpTotalClick();  // a screen without a help file opens nothing
  Variaveis->HelpTotal.Hint = QStringLiteral("cliente.chm");
  HelpTotalClick();
  DefineAjudaEmFoco({QString(), QStringLiteral("cliente.chm"), 12, true});
  HelpFocoClick();
  DefineTopicoAjudaEmFoco(0);
  HelpFocoClick();
  // Four clicks, three openings: the one with an empty hint adds nothing. A .chm name is mapped to
  // the .html page under /help, topic 12 becomes the fragment "topico12" and topic 0 gives no
  // fragment.
  ASSERT_EQ(abertos.size(), 3);
  EXPECT_EQ(abertos[0].toLocalFile(), dir.path() + QStringLiteral("/help/cliente.html"));
  EXPECT_TRUE(abertos[0].fragment().isEmpty());
  EXPECT_EQ(abertos[1].fragment(), QStringLiteral("topico12"));
  EXPECT_TRUE(abertos[2].fragment().isEmpty());

  // A page that is missing and cannot be fetched (downloads off) is told, not opened.
  DefineAjudaEmFoco({QString(), QStringLiteral("estoque.chm"), 3, true});
  HelpFocoClick();
  EXPECT_EQ(abertos.size(), 3);
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral(", a página de ajuda não está instalada: estoque.html (pasta ")))
      << r.ultima().texto.toStdString();
  EXPECT_FALSE(r.ultima().texto.contains(QStringLiteral("download")));

  // A video of 99 bytes is an interrupted download: deleted (and not fetched, with
  // downloads off); one of 100 bytes plays.
  Variaveis->Cursoaudiovisual1.Hint = QStringLiteral("caixa");
  escreve(QStringLiteral("/curso/wmv/caixa.wmv"), QByteArray(99, 'x'));
  // Drops the notice about the missing page, so that the count below covers the video alone.
  r.limpa();
  Cursoaudiovisual1Click();
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/curso/wmv/caixa.wmv")));
  ASSERT_EQ(r.mensagens().size(), 1u);
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("curso [caixa] áudio visual")));
  escreve(QStringLiteral("/curso/wmv/caixa.wmv"), QByteArray(100, 'x'));
  Cursoaudiovisual1Click();
  ASSERT_EQ(abertos.size(), 4);
  // Index 3, because the three help pages opened earlier are still in the list.
  EXPECT_EQ(abertos[3].toLocalFile(), dir.path() + QStringLiteral("/curso/wmv/caixa.wmv"));
  // The recorder holds a reference to abertos, so it is taken out before that list is destroyed.
  kv::teste::defineAbridorSistema({});
}

TEST(CentralizaPainel, CentresEvenOutsideANarrowArea) {
  QWidget fundo;
  QFrame p(&fundo);
  p.resize(300, 100);
  p.hide();
  // The true flag shows the panel, hidden just above. Vertically (400 - 100) / 2 = 150. The last
  // argument "N" returns to the caller, while "S" below ends in EAbort.
  CentralizaPainel(&p, nullptr, 201, 400, true, QStringLiteral("N"));
  EXPECT_EQ(p.pos(), QPoint(-49, 150));  // (201 - 300) div 2 rounds towards zero
  EXPECT_FALSE(p.isHidden());
  EXPECT_THROW(CentralizaPainel(&p, nullptr, 400, 400, false, QStringLiteral("S")), EAbort);
}

TEST(Listas, SearchesIgnoreCaseOfPlainLettersOnly) {
  QListWidget l;
  l.addItems({QStringLiteral("Caixa Geral"), QStringLiteral("AÇÃO"), QStringLiteral("'Estoque' Central")});
  // This search accepts a part of the item's text and gives its index from 0, or -1 when nothing
  // matches.
  EXPECT_EQ(ProcuraItemLista(&l, QStringLiteral("geral")), 0);
  EXPECT_EQ(ProcuraItemLista(&l, QStringLiteral("ação")), -1);  // only A-Z fold
  EXPECT_EQ(ProcuraItemLista(&l, QStringLiteral("AÇÃO")), 1);
  EXPECT_EQ(ProcuraItemLista(&l, QStringLiteral("nada")), -1);
  // The whole text has to match here, with case and the quote marks left out of account: 'Estoque'
  // Central equals "estoque central", but "estoque" alone is not enough.
  EXPECT_TRUE(ExisteItemLista(&l, QStringLiteral("estoque central")));
  EXPECT_FALSE(ExisteItemLista(&l, QStringLiteral("estoque")));
  EXPECT_FALSE(ExisteItemMarcado(&l));
  l.item(2)->setFlags(l.item(2)->flags() | Qt::ItemIsUserCheckable);
  l.item(2)->setCheckState(Qt::Checked);
  EXPECT_TRUE(ExisteItemMarcado(&l));

  QPlainTextEdit m;
  m.setPlainText(QStringLiteral("linha um\nLinha DOIS\ntrês"));
  // Lines count from 0 and a part of the line is enough, so "dois" is found in the second line as
  // 1.
  EXPECT_EQ(ProcuraLinhaMemo(&m, QStringLiteral("dois")), 1);
  EXPECT_EQ(ProcuraLinhaMemo(&m, QStringLiteral("quatro")), -1);
}

struct TelaA : TForm {
  TelaA() : TForm(nullptr, QStringLiteral("TelaA")) { SetCaption(QStringLiteral("Cadastro de Clientes")); }
};
// Adds nothing to its base, so only the exact class tells the two apart; a cast to TelaA would
// accept both. It also starts with the name and caption of TelaA until the test changes them.
struct TelaB : TelaA {};

// The object name is found in any case ("TELAA"), while JanelaAberta wants the caption in its
// exact case. The forms are created with new because closing them with caFree has them deleted; on
// the stack they would be destroyed twice.
TEST(FormulariosAbertos, FoundByObjectNameCaptionAndExactClass) {
  auto* a = new TelaA;
  auto* b = new TelaB;
  b->SetName(QStringLiteral("TelaB"));
  b->SetCaption(QStringLiteral("Clientes"));
  EXPECT_TRUE(FormularioAberto(a, wsNormal, false));
  EXPECT_TRUE(FormularioAbertoNome(QStringLiteral("TELAA"), wsNormal, false));
  EXPECT_FALSE(FormularioAbertoNome(QStringLiteral("TelaC"), wsNormal, false));
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Clientes")));
  EXPECT_FALSE(JanelaAberta(QStringLiteral("clientes")));
  EXPECT_TRUE(FormularioAbertoTitulo(QStringLiteral("clientes"), wsNormal, false, QStringLiteral("S")));
  EXPECT_FALSE(FormularioAbertoTitulo(QStringLiteral("Fornecedores"), wsNormal, false, QStringLiteral("N")));

  // Closing by class touches the exact class only.
  a->OnClose = [](QObject*, TCloseAction& acao) { acao = caFree; };
  b->OnClose = [](QObject*, TCloseAction& acao) { acao = caFree; };
  FechaFormularios<TelaA>(false);
  EXPECT_FALSE(FormularioAbertoNome(QStringLiteral("TelaA"), wsNormal, false));
  EXPECT_TRUE(FormularioAbertoNome(QStringLiteral("TelaB"), wsNormal, false));
  // Closing by caption.
  EXPECT_TRUE(FormularioAbertoTitulo(QStringLiteral("Cli"), wsNormal, true, QStringLiteral("N")));
  // The true flag in the call above closes the form it finds, and "Cli" was enough to match
  // "Clientes".
  EXPECT_FALSE(FormularioAbertoNome(QStringLiteral("TelaB"), wsNormal, false));
  // No event loop runs here, so deletions that were put off are carried out now and do not reach
  // into the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
