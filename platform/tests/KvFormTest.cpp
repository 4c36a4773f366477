/*
 * Drives forms and their controls with focus changes, keys, clicks and closes, and checks which
 * handlers run, in what order, and what state the form is left in. ShowModal blocks its caller, so
 * the steps for a modal form are queued on a RoteiroDialogos beforehand and run while the form
 * waits. Handlers record what they saw in local variables held by reference. The error handler,
 * the help hook and the main form are shared by the whole program, so a test that sets one clears
 * it before its locals go away.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvForm.h"
#include "platform/gui/KvImageGen.h"
#include "platform/tests/KvTelaTestUtil.h"

namespace {

using namespace kvtelateste;

using namespace kv::teste;

// Qt holds a deferred delete back until control returns to an event loop, and a test body runs in
// none, so the delete is delivered by hand here. The null receiver means the pending deletes of
// all objects, not of one form.
void liberaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A small data-entry form: three edits (the second read-only), a memo, a check box.
struct FormEntrada : TForm {
  QLineEdit* Ed1;
  QLineEdit* Ed2;
  QLineEdit* Ed3;
  QPlainTextEdit* Memo;
  QCheckBox* Ck;
  // Creation order is also the tab order, which the Enter tests rely on: Ed1, Ed2, Ed3, Memo, Ck.
  // The controls are children of the form and are destroyed with it. They get no object names, so
  // a script that looks one up by name needs the name set first.
  explicit FormEntrada() : TForm(nullptr, QStringLiteral("FormEntrada")) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(Ed1 = new QLineEdit(QStringLiteral("abc"), this));
    l->addWidget(Ed2 = new QLineEdit(QStringLiteral("fixo"), this));
    l->addWidget(Ed3 = new QLineEdit(this));
    l->addWidget(Memo = new QPlainTextEdit(this));
    l->addWidget(Ck = new QCheckBox(QStringLiteral("Ativo"), this));
    Ed2->setReadOnly(true);
  }
};

TEST(FormPolicies, FocusedEditIsHighlightedAndEnterMovesToTheNextControl) {
  FormEntrada f;
  // Read before the form is activated, because a focused edit already has the highlight colour.
  const TColor corOriginal = kv::CorControle(f.Ed1);
  ativa(f);
  f.Ed1->setFocus();
  ASSERT_TRUE(kv::AguardaAte([&] { return f.Ed1->hasFocus(); }, 1000));
  EXPECT_EQ(kv::CorControle(f.Ed1), CorCampoFocado);
  // Gaining the focus also selects the whole text.
  EXPECT_EQ(f.Ed1->selectedText(), QStringLiteral("abc"));

  teclaEm(f.Ed1, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(f.Ed2->hasFocus());
  EXPECT_EQ(kv::CorControle(f.Ed1), corOriginal);
  EXPECT_EQ(kv::CorControle(f.Ed2), CorCampoFocado);  // read-only too while focused

  teclaEm(f.Ed2, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(f.Ed3->hasFocus());
  EXPECT_EQ(kv::CorControle(f.Ed2), clSilver);  // read-only leaves silver

  // The memo keeps Enter for its line breaks.
  f.Memo->setFocus();
  teclaEm(f.Memo, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(f.Memo->hasFocus());
  // The memo started empty, so the single line break is all that Enter added.
  EXPECT_EQ(f.Memo->toPlainText(), QStringLiteral("\n"));

  // Switched off, Enter stays in the edit.
  f.EnterMudaCampo = false;
  f.Ed3->setFocus();
  teclaEm(f.Ed3, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(f.Ed3->hasFocus());
}

// A key goes to the form's OnKeyDown first, then to the focused control's, and only then does its
// character go through OnKeyPress into the text. Key and character are passed by reference, so a
// handler can replace them, and a key set to 0 goes no further.
TEST(FormPolicies, KeyPreviewAndControlHandlersSwallowOrReplaceKeys) {
  FormEntrada f;
  ativa(f);
  QStringList vistas;
  f.KeyPreview = true;
  f.OnKeyDown = [&](QObject* s, int& k, TShiftState sh) {
    // The sender is the form itself, although the focus is in Ed1.
    EXPECT_EQ(s, &f);
    vistas << QStringLiteral("form %1").arg(k);
    if (k == VK_F3) k = 0;  // the form takes F3
  };
  f.OnKeyPress = [&](QObject*, QChar& c) {
    // Only the character changes. The key-down handlers have already run by then and still see the
    // period as 190.
    if (c == QLatin1Char('.')) c = QLatin1Char(',');
  };
  kv::Eventos(f.Ed1)->OnKeyDown = [&](QObject* s, int& k, TShiftState) {
    vistas << QStringLiteral("edit %1").arg(k);
    // Key-down codes name the key, not the character: typing a lower-case "x" arrives as 'X',
    // which is 88.
    if (k == 'X') Abort();  // a handler that aborts swallows the key silently
  };
  f.Ed1->setFocus();
  f.Ed1->clear();
  teclaEm(f.Ed1, Qt::Key_F3);
  teclaEm(f.Ed1, Qt::Key_1, QStringLiteral("1"));
  teclaEm(f.Ed1, Qt::Key_Period, QStringLiteral("."));
  teclaEm(f.Ed1, Qt::Key_5, QStringLiteral("5"));
  teclaEm(f.Ed1, Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(f.Ed1->text(), QStringLiteral("1,5"));
  // F3 (114) appears for the form alone, since it was zeroed there. The other keys appear in
  // pairs, form before edit. X is seen by both, yet its letter is missing from the text because
  // the edit's handler aborted.
  EXPECT_EQ(vistas, (QStringList{"form 114", "form 49", "edit 49", "form 190", "edit 190", "form 53", "edit 53",
                                 "form 88", "edit 88"}));
}

TEST(FormLifecycle, CloseQueryVetoesAndCloseActionDecides) {
  QStringList ev;
  // On the heap because caFree makes the form delete itself, which a form on the stack could not
  // survive. The QPointer turns null at that moment and so shows when it happens.
  auto* f = new FormEntrada;
  QPointer<TForm> vivo(f);
  bool pode = false;
  TCloseAction acao = caHide;
  f->OnShow = [&](QObject*) { ev << "show"; };
  f->OnCloseQuery = [&](QObject*, bool& c) {
    ev << "query";
    // The handlers read pode and acao through references, so the test changes the answer between
    // closes without installing new handlers.
    c = pode;
  };
  f->OnClose = [&](QObject*, TCloseAction& a) {
    ev << "close";
    a = acao;
  };
  f->OnDestroy = [&](QObject*) { ev << "destroy"; };
  ativa(*f);
  EXPECT_EQ(Screen->ListaForms().count(f), 1);

  f->Close();  // vetoed
  EXPECT_TRUE(f->isVisible());
  pode = true;
  acao = caNone;
  f->Close();  // kept open by its close handler
  EXPECT_TRUE(f->isVisible());
  acao = caHide;
  f->Close();
  EXPECT_FALSE(f->isVisible());
  ASSERT_TRUE(vivo);

  f->Show();
  acao = caFree;
  f->Close();
  // The form leaves the list at once, while the object itself still exists until the deferred
  // delete runs.
  EXPECT_FALSE(Screen->ListaForms().contains(f));  // no longer an open form
  ASSERT_TRUE(vivo);                               // freed once pending messages ran
  liberaPendentes();
  EXPECT_FALSE(vivo);
  // The first "query" stands alone because a veto stops before OnClose. The next two closes run
  // both handlers, with caNone and then caHide. After the second "show", caFree adds "destroy"
  // once the pending delete has run.
  EXPECT_EQ(ev,
            (QStringList{"show", "query", "query", "close", "query", "close", "show", "query", "close", "destroy"}));
}

TEST(FormLifecycle, ModalResultGoesThroughCloseQueryAndFreesOnCaFree) {
  RoteiroDialogos roteiro;
  auto* f = new FormEntrada;
  QPointer<TForm> vivo(f);
  auto* ok = new TButton(f, QStringLiteral("&Ok"), mrOk);
  ok->setObjectName(QStringLiteral("BtOk"));
  f->layout()->addWidget(ok);
  int consultas = 0;
  // The assignment takes the result of the comparison: the first call gives 1 > 1, false, and the
  // second gives 2 > 1, true.
  f->OnCloseQuery = [&](QObject*, bool& c) { c = ++consultas > 1; };  // the first close is vetoed
  f->OnClose = [](QObject*, TCloseAction& a) { a = caFree; };
  // The same button is pressed twice, first found by object name and then by its caption without
  // the "&". The step between them runs the event loop for 20 ms, so that the vetoed close is over
  // before the state is checked.
  roteiro.janela({pressiona(QStringLiteral("BtOk")), comoJanela<FormEntrada>([](FormEntrada* j) {
                    kv::Aguarda(20);
                    EXPECT_TRUE(j->isVisible());  // vetoed: still open, result taken back
                    EXPECT_EQ(j->ModalResult(), mrNone);
                  }),
                  pressiona(QStringLiteral("Ok"))});
  // The result survives caFree: the form is only marked for deletion when ShowModal returns, so
  // both the return value and the form can still be read.
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(consultas, 2);
  EXPECT_TRUE(vivo);  // still readable right after ShowModal
  EXPECT_FALSE(f->isVisible());
  liberaPendentes();
  EXPECT_FALSE(vivo);
  EXPECT_TRUE(roteiro.falhas().isEmpty()) << roteiro.falhas().join("\n").toStdString();
}

TEST(FormLifecycle, EscPressesTheCancelButtonOrClosesAModalForm) {
  RoteiroDialogos roteiro;
  FormEntrada f;
  roteiro.janela(tecla(Qt::Key_Escape));
  EXPECT_EQ(f.ShowModal(), mrCancel);

  auto* nao = new TButton(&f, QStringLiteral("&Não"), mrNo);
  // With a cancel button Esc becomes a click on it: OnClick runs once and the button's own result,
  // mrNo, replaces the mrCancel of the first run. The same form can be shown modally again after
  // closing.
  nao->SetCancel(true);
  f.layout()->addWidget(nao);
  int cliques = 0;
  nao->OnClick = [&](QObject*) { ++cliques; };
  roteiro.janela(tecla(Qt::Key_Escape));
  EXPECT_EQ(f.ShowModal(), mrNo);
  EXPECT_EQ(cliques, 1);
  EXPECT_TRUE(roteiro.falhas().isEmpty());
}

TEST(FormPolicies, EscAndEnterInAnOpenDropDownListStayWithTheList) {
  FormEntrada f;
  auto* combo = new QComboBox(&f);
  combo->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
  f.layout()->addWidget(combo);
  ativa(f);
  int fechou = 0;
  f.KeyPreview = true;
  f.OnKeyDown = [&](QObject*, int& k, TShiftState) {
    // Counts the Esc keys that reach the form; while the list is open there must be none.
    if (k == VK_ESCAPE) ++fechou;
  };
  for (int tecla : {Qt::Key_Escape, Qt::Key_Return}) {
    combo->setFocus();
    combo->showPopup();
    QAbstractItemView* lista = combo->view();
    ASSERT_TRUE(lista->isVisible());
    // This moves only the list's highlight. The combo still stands at item 0, which became current
    // when the items were added, until Enter accepts the row.
    lista->setCurrentIndex(combo->model()->index(1, 0));
    // The key is sent to the list, which is a window of its own while open, as the check on its
    // window() below relies on.
    QTest::keyClick(lista, static_cast<Qt::Key>(tecla));
    EXPECT_FALSE(lista->window()->isVisible()) << tecla;
    EXPECT_TRUE(f.isVisible()) << tecla;
  }
  EXPECT_EQ(fechou, 0);
  EXPECT_EQ(combo->currentIndex(), 1);  // Enter picked the item
  // Outside the list the form still sees Esc first.
  QTest::keyClick(combo, Qt::Key_Escape);
  EXPECT_EQ(fechou, 1);
}

// A click and a key as the window system delivers them: a window blocked by a
// modal one never sees them.
void cliqueReal(QWidget* w) {
  // The native window handle exists only once the window has been shown. The click is placed in
  // window coordinates, so the control's centre is mapped to its window first.
  QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    w->mapTo(w->window(), w->rect().center()));
}

// The step runs inside the till's ShowModal, and the second form is opened there with plain
// Show(). Its window must get the waiting form's window as transient parent; without that the
// modal block would keep clicks and keys from it.
TEST(FormJanelas, AWindowOpenedFromOneWaitingForAnAnswerIsItsChildAndAnswers) {
  RoteiroDialogos roteiro;
  FormEntrada caixa;       // the full-screen till, modal
  FormEntrada fechamento;  // what it opens without waiting (the till's closing)
  // A button with mrNone only runs its click handler and sets no result.
  auto* siga = new TButton(&fechamento, QStringLiteral("Executar"), mrNone);
  fechamento.layout()->addWidget(siga);
  int cliques = 0;
  siga->OnClick = [&](QObject*) { ++cliques; };
  roteiro.janela(comoJanela<TForm>([&](TForm* j) {
    fechamento.Show();
    // A failed ASSERT leaves this lambda only, not the test. The result below is then never set
    // and the script has to close the till itself.
    ASSERT_TRUE(kv::AguardaAte([&] { return fechamento.isActiveWindow(); }, 2000));
    EXPECT_EQ(QApplication::activeWindow(), &fechamento);
    EXPECT_EQ(fechamento.windowHandle()->transientParent(), j->windowHandle());
    // Clicks and keys reach it although the till still waits.
    cliqueReal(siga);
    EXPECT_EQ(cliques, 1);
    fechamento.Ed3->setFocus();
    // Sent to the window, not to the edit, so it arrives only if the window accepts input, and it
    // goes to whichever control has the focus there.
    QTest::keyClick(fechamento.windowHandle(), Qt::Key_X);
    EXPECT_EQ(fechamento.Ed3->text(), QStringLiteral("x"));
    // The same edit in the till stays empty, so the key was not delivered to the form underneath.
    EXPECT_TRUE(caixa.Ed3->text().isEmpty());
    fechamento.Close();
    j->SetModalResult(mrOk);
  }));
  EXPECT_EQ(caixa.ShowModal(), mrOk);
  EXPECT_TRUE(roteiro.falhas().isEmpty());
}

// While a stay-on-top form is visible, a form shown modally is put on top as well, but only for
// the time it waits: afterwards both the window flag and FormStyle are back to normal. The choice
// is made anew at each ShowModal, which is why the second run, with the notice hidden, has no
// flag.
TEST(FormJanelas, AFormWaitingForInputIsNeverCoveredByANotice) {
  RoteiroDialogos roteiro;
  FormEntrada aviso;  // "Aguarde abertura...", the splash
  aviso.SetFormStyle(fsStayOnTop);
  aviso.Show();
  FormEntrada entrada;
  roteiro.janela(comoJanela<TForm>([&](TForm* j) {
    EXPECT_TRUE(j->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QApplication::activeModalWidget(), j);
    EXPECT_EQ(QApplication::activeWindow(), j);
    j->SetModalResult(mrOk);
  }));
  EXPECT_EQ(entrada.ShowModal(), mrOk);
  EXPECT_FALSE(entrada.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(entrada.FormStyle(), fsNormal);
  // Without a notice on screen nothing changes.
  aviso.Hide();
  roteiro.janela(comoJanela<TForm>([&](TForm* j) {
    EXPECT_FALSE(j->windowFlags() & Qt::WindowStaysOnTopHint);
    j->SetModalResult(mrOk);
  }));
  EXPECT_EQ(entrada.ShowModal(), mrOk);
  EXPECT_TRUE(roteiro.falhas().isEmpty());
}

// A window that speaks for no owner, opened while no window is active, opens
// over the main form only where the user sees it: hidden (or minimised), the
// main form's stale place is not used and the window takes the screen's centre.
TEST(FormJanelas, WithoutAnOwnerAHiddenMainFormDoesNotPlaceTheWindow) {
  RoteiroDialogos roteiro;
  TForm principal(nullptr, QStringLiteral("Principal"));
  principal.DefinePrincipal();
  principal.setGeometry(0, 0, 300, 200);
  // Measured with the frame, since the title bar makes the centre of the whole window differ from
  // that of its contents.
  const auto centro = [](const QWidget* w) { return w->frameGeometry().center(); };
  const QPoint centroTela = QGuiApplication::primaryScreen()->availableGeometry().center();
  struct Caso {
    bool visivel;
    QRect lugar;
  } casos[] = {{false, QRect(0, 0, 300, 200)}, {true, QRect(30, 40, 560, 420)}};
  // The hidden case expects the screen's centre. The visible one expects the main form's, at about
  // (310, 250) plus whatever its frame adds.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.visivel);
    principal.setGeometry(c.lugar);
    principal.setVisible(c.visivel);
    // Showing the main form may have activated it. Clearing the active window leaves the main form
    // as the only window the message could be placed over.
    QApplication::setActiveWindow(nullptr);
    TForm mensagem(nullptr, QStringLiteral("Mensagem"));
    mensagem.resize(200, 100);
    mensagem.SetPosition(poOwnerFormCenter);
    QPoint onde;
    roteiro.janela(comoJanela<TForm>([&](TForm* j) {
      // The position is taken while the message is open and compared after it closes. The 2 pixels
      // allowed cover the rounding when odd sizes are halved.
      onde = centro(j);
      j->SetModalResult(mrOk);
    }));
    mensagem.ShowModal();
    const QPoint esperado = c.visivel ? centro(&principal) : centroTela;
    EXPECT_LE((onde - esperado).manhattanLength(), 2) << onde.x() << "," << onde.y();
  }
  // The main form is a local object, so it gives up that role before it is destroyed.
  principal.DefinePrincipal(false);
  EXPECT_TRUE(roteiro.falhas().isEmpty());
}

// The rectangles are without the frame, which needs 1 px at the left, right and bottom and 24 at
// the top. That leaves 1366 - 2 = 1364 by 738 - 25 = 713, starting at (1, 24). A window is shrunk
// only where it exceeds this and otherwise moved: in the fourth case x becomes 1366 - 1 - 640 =
// 725 and y becomes 738 - 1 - 300 = 437.
TEST(FormJanelas, EveryWindowFitsTheScreensFreeArea) {
  const QRect area(0, 0, 1366, 738);  // 1366x768 less a 30 px panel
  const QMargins moldura(1, 24, 1, 1);
  struct Caso {
    QRect janela, esperado;
  } casos[] = {
      {{100, 50, 800, 600}, {100, 50, 800, 600}},     // fits: stays
      {{0, 0, 1366, 768}, {1, 24, 1364, 713}},        // the main form, frame included
      {{200, 0, 640, 777}, {200, 24, 640, 713}},      // the cash report viewer
      {{1000, 500, 640, 300}, {725, 437, 640, 300}},  // past the corner: moved in
      {{-50, -20, 300, 200}, {1, 24, 300, 200}},      // before the corner
  };
  for (const Caso& c : casos)
    EXPECT_EQ(kv::EncaixaNaArea(c.janela, moldura, area), c.esperado) << c.janela.x() << "," << c.janela.y();
}

TEST(FormLifecycle, TimersKeepFiringWhileAModalFormIsOpen) {
  RoteiroDialogos roteiro;
  FormEntrada f;
  TTimer t(nullptr, 10);
  int ticks = 0;
  t.OnTimer = [&](QObject*) { ++ticks; };
  roteiro.janela(comoJanela<TForm>([&](TForm* j) {
    // Waiting inside the step shows that the timer runs in the modal form's own event loop. Three
    // ticks of 10 ms are due long before the 2 seconds are over.
    EXPECT_TRUE(kv::AguardaAte([&] { return ticks >= 3; }, 2000));
    j->SetModalResult(mrOk);
  }));
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_GE(ticks, 3);
}

// Neither form is ever shown, so the list holds forms from their creation on. One is found by name
// and caption, the other by its class, and comparing the address keeps other forms of that class
// out of the count.
TEST(FormLifecycle, FormsAreFoundByNameClassAndCaption) {
  FormEntrada a;
  TForm b(nullptr, QStringLiteral("FrmAviso"));
  b.SetCaption(QStringLiteral("Aviso"));
  int achados = 0;
  for (TForm* f : Screen->ListaForms()) {
    if (f->Name() == QStringLiteral("FrmAviso") && f->Caption() == QStringLiteral("Aviso")) ++achados;
    if (dynamic_cast<FormEntrada*>(f) == &a) ++achados;
  }
  EXPECT_EQ(achados, 2);
  // The owning form can also be found from one of its controls.
  EXPECT_EQ(TForm::FormDe(a.Ed1), &a);
}

}  // namespace

namespace {

TEST(ControlEvents, EnterExitChangeAndTheRightClickHelpHook) {
  FormEntrada f;
  QStringList ev;
  kv::Eventos(f.Ed1)->OnEnter = [&](QObject* s) { ev << "enter1"; };
  kv::Eventos(f.Ed1)->OnExit = [&](QObject*) {
    ev << "exit1";
    // The error goes to the error handler with its message and does not undo the focus change, so
    // "enter3" still follows "exit1".
    throw EKvErro(QStringLiteral("falha ao sair"));  // reported, the focus still moves
  };
  kv::Eventos(f.Ed3)->OnEnter = [&](QObject*) { ev << "enter3"; };
  // A text set by the program counts as a change too, and the handler already reads the new text.
  kv::Eventos(f.Ed3)->OnChange = [&](QObject*) { ev << "change3:" + f.Ed3->text(); };
  kv::Eventos(f.Ck)->OnClick = [&](QObject*) { ev << "click"; };
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  ativa(f);
  f.Ed1->setFocus();
  f.Ed3->setFocus();
  f.Ed3->setText(QStringLiteral("7"));
  // Another window taking the focus neither leaves nor enters a control.
  TForm outra;
  ativa(outra);
  ativa(f);
  // click() does not move the focus, so no exit of Ed3 is recorded before "click".
  f.Ck->click();

  QWidget* ajudado = nullptr;
  // The hook gets the control under the right click. Its tag is then read back through that plain
  // QWidget pointer, without knowing the control's class.
  kv::DefineGanchoAjuda([&](QWidget* c, int, int) { ajudado = c; });
  kv::DefineTag(f.Ed2, 42);
  QMouseEvent direito(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(f.Ed2, &direito);
  // Both callbacks hold references to locals of this test, so they are removed before it ends.
  kv::DefineGanchoAjuda({});
  kv::defineManipuladorErro({});

  EXPECT_EQ(ev, (QStringList{"enter1", "exit1", "enter3", "change3:7", "click"}));
  EXPECT_EQ(erros, QStringList{QStringLiteral("falha ao sair")});
  EXPECT_EQ(ajudado, f.Ed2);
  EXPECT_EQ(kv::Tag(ajudado), 42);
}

// A click whose handler opens a window that watches the application's events
// (a message, a screen asking one) runs once: Qt's walk over the application's
// filters, shifted by the filter that window put in and took out, must not
// hand the same click to the handlers again when the window is gone.
TEST(ControlEvents, AClickWhoseHandlerRunsAWindowIsHandledOnce) {
  TForm f;
  auto* botao = new TImageGen(&f);
  botao->resize(40, 40);
  ativa(f);
  int cliques = 0;
  kv::Eventos(botao)->OnClick = [&](QObject*) {
    ++cliques;
    // A plain QObject lets events pass, so its only effect is to change the application's filter
    // list while the click is still being delivered.
    QObject vigia;
    qApp->installEventFilter(&vigia);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&vigia);
  };
  // One click comes through the window and the other goes straight to the control. Each must count
  // once; a click handed out again would bring the total above 2.
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, Qt::NoModifier, botao->geometry().center());
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_EQ(cliques, 2);
}

TEST(ControlEvents, EveryEntryPointThatFailsReachesTheErrorHandlerAndTheScreenGoesOn) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) {
    // Each message is kept once, because showing and resizing may raise the same event several
    // times.
    if (!erros.contains(m)) erros << m;
  });
  auto falha = [](const char* onde) { throw EKvErro(QString::fromLatin1(onde)); };
  FormEntrada f;
  auto* gravar = new TButton(&f, QStringLiteral("&Gravar"));
  f.layout()->addWidget(gravar);
  f.OnShow = [&](QObject*) { falha("OnShow"); };
  f.OnResize = [&](QObject*) { falha("OnResize"); };
  kv::Eventos(f.Ed1)->OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { falha("OnMouseDown"); };
  kv::Eventos(f.Ed1)->OnDblClick = [&](QObject*) { falha("OnDblClick"); };
  kv::Eventos(f.Ed3)->OnChange = [&](QObject*) { falha("OnChange"); };
  kv::Eventos(f.Ed3)->OnKeyPress = [&](QObject*, QChar& c) {
    if (c == QLatin1Char('x')) Abort();  // silent: the key is swallowed, nothing reported
  };
  gravar->OnClick = [&](QObject*) { falha("OnClick"); };
  ativa(f);
  // The width changes by 10 so that a resize event is certain to occur.
  f.resize(f.width() + 10, f.height());
  QMouseEvent desce(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(f.Ed1, &desce);
  QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(f.Ed1, &duplo);
  f.Ed3->setFocus();
  teclaEm(f.Ed3, Qt::Key_1, QStringLiteral("1"));
  teclaEm(f.Ed3, Qt::Key_X, QStringLiteral("x"));
  gravar->click();
  // The "1" stays in the edit although OnChange failed after it was typed; the "x" was stopped
  // before it got there.
  EXPECT_EQ(f.Ed3->text(), QStringLiteral("1"));
  // Sorted because the test is about which handlers reported, not in what order. The abort in
  // OnKeyPress left no entry.
  erros.sort();
  EXPECT_EQ(erros, (QStringList{"OnChange", "OnClick", "OnDblClick", "OnMouseDown", "OnResize", "OnShow"}));

  // In a modal form: a close query that fails keeps the form open, as a veto.
  RoteiroDialogos roteiro;
  FormEntrada m;
  auto* ok = new TButton(&m, QStringLiteral("&Ok"), mrOk);
  m.layout()->addWidget(ok);
  int consultas = 0;
  m.OnCloseQuery = [&](QObject*, bool&) {
    // The flag is never touched, so it is the exception itself that keeps the form open the first
    // time. The second call returns normally and the close goes through.
    if (++consultas == 1) falha("OnCloseQuery");
  };
  roteiro.janela({pressiona(QStringLiteral("Ok")), comoJanela<FormEntrada>([](FormEntrada* j) {
                    kv::Aguarda(20);
                    EXPECT_TRUE(j->isVisible());
                  }),
                  pressiona(QStringLiteral("Ok"))});
  EXPECT_EQ(m.ShowModal(), mrOk);
  EXPECT_EQ(consultas, 2);
  EXPECT_TRUE(erros.contains(QStringLiteral("OnCloseQuery")));
  EXPECT_TRUE(roteiro.falhas().isEmpty()) << roteiro.falhas().join("\n").toStdString();
  // Cleared only here, since the modal part above still reports through it.
  kv::defineManipuladorErro({});
}

TEST(FormLifecycle, EnterInAnEditPressesTheDefaultButton) {
  RoteiroDialogos roteiro;
  FormEntrada f;
  auto* ok = new TButton(&f, QStringLiteral("&Ok"), mrOk);
  ok->SetDefault(true);
  f.layout()->addWidget(ok);
  // With a default button on the form, Enter in an edit presses it instead of moving on to the
  // next control.
  roteiro.janela({foca(QStringLiteral("Ed3")), tecla(Qt::Key_Return)});
  // The name is set after the step is queued but before the form opens, which is enough because
  // steps look controls up when they run.
  f.Ed3->setObjectName(QStringLiteral("Ed3"));
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(roteiro.falhas().isEmpty()) << roteiro.falhas().join("\n").toStdString();
}

TEST(FormLifecycle, ActivationAndPaintEventsReachTheForm) {
  FormEntrada f;
  int ativacoes = 0, pinturas = 0;
  f.OnActivate = [&](QObject*) {
    ++ativacoes;
    // With the handler gone, the later return to this form is not counted, and the total stays at
    // 1.
    f.OnActivate = nullptr;  // first activation only
  };
  f.OnPaint = [&](QObject*) { ++pinturas; };
  ativa(f);
  f.update();
  // update() only schedules a paint, so the event loop has to run before the handler can be
  // called.
  EXPECT_TRUE(kv::AguardaAte([&] { return pinturas > 0; }, 2000));
  TForm outra;
  ativa(outra);
  ativa(f);
  EXPECT_EQ(ativacoes, 1);
}

TEST(ImageGen, WithoutPicturesTheCaptionStaysAndAPictureReplacesIt) {
  TImageGen b;
  b.setText(QStringLiteral("Gravar"));
  b.Atualiza();
  EXPECT_EQ(b.text(), "Gravar");
  QPixmap figura(8, 8);
  figura.fill(Qt::red);
  // The picture takes the caption's place: after Atualiza the text is empty and the pixmap is set.
  b.Picture1 = figura;
  b.Atualiza();
  EXPECT_TRUE(b.text().isEmpty());
  EXPECT_FALSE(b.pixmap().isNull());
}

// A disabled button draws its overlay at the chosen corner of its face; the mouse
// does not change a disabled button's face.
TEST(ImageGen, OverlayAtItsCornerAndNoHoverWhileDisabled) {
  const struct {
    TPicture3Pos canto;
    QPoint posicao;
  } casos[] = {{TPicture3Pos::TopLeft, {0, 0}},
               {TPicture3Pos::TopRight, {60, 0}},
               {TPicture3Pos::BottomLeft, {0, 60}},
               {TPicture3Pos::BottomRight, {60, 60}}};
  // On an 80 by 80 face a 20 by 20 overlay starts at 80 - 20 = 60 along the right and bottom
  // edges.
  for (const auto& c : casos) EXPECT_EQ(PosicaoPicture3({80, 80}, {20, 20}, c.canto), c.posicao);

  TImageGen b;
  b.resize(80, 80);
  QPixmap face(80, 80), sobre(80, 80), marca(20, 20);
  face.fill(Qt::white);
  sobre.fill(Qt::blue);
  marca.fill(Qt::red);
  // Each picture has its own colour, so one pixel tells which is drawn: white for the normal face,
  // blue for the face under the mouse, red for the overlay of a disabled button.
  b.Picture1 = face;
  b.Picture2 = sobre;
  b.Picture3 = marca;
  b.Picture3Pos = TPicture3Pos::BottomRight;
  b.setEnabled(false);
  b.Atualiza();
  const QImage pintada = b.grab().toImage();
  // (70, 70) lies inside the overlay, which covers 60 to 79 both ways; (10, 10) lies outside it
  // and shows the face.
  EXPECT_EQ(pintada.pixelColor(70, 70), QColor(Qt::red));
  EXPECT_EQ(pintada.pixelColor(10, 10), QColor(Qt::white));
  // No real pointer is involved, so the mouse's arrival is an event built by hand. It is sent
  // twice: disabled, the button ignores it; enabled, it changes face.
  QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&b, &entra);
  EXPECT_EQ(b.grab().toImage().pixelColor(10, 10), QColor(Qt::white));
  // Enabled again: no overlay, and the hover face on the mouse.
  b.setEnabled(true);
  QApplication::sendEvent(&b, &entra);
  // Blue at the overlay's place proves two things at once: the overlay is gone and the hover face
  // is drawn.
  EXPECT_EQ(b.grab().toImage().pixelColor(70, 70), QColor(Qt::blue));
}

}  // namespace
