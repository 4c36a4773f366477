/*
 * Drives the modal message box opened by MostraMensagem and checks its answer, colours, picture,
 * size, place and focus. A RoteiroDialogos is filled with steps first, because MostraMensagem does
 * not return until the box is answered; a step then receives the open box, inspects it and clicks,
 * presses a key or closes it. Made with true, the script works on the real dialog; made without
 * it, answers are supplied through responde. Problems met by the script are gathered in falhas(),
 * which most of the tests read at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/DisPlay.h"
#include "common/gui/GrAviso.h"
#include "common/tests/TelasTeste.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"

namespace {

using namespace kv::teste;
using MensagemNaTela = TelasReais;

// Palette colours are turned back into TColor, so that they compare directly with the cl constants
// passed to MostraMensagem.
TColor corPainel(TDisplayKelvor* d) { return kv::CorWindows(d->PnMensagem->palette().color(QPalette::Window)); }
TColor corTexto(TDisplayKelvor* d) { return kv::CorWindows(d->MemoMensagem->palette().color(QPalette::Text)); }

// One script serves all the calls here, so steps must be queued in the order in which the boxes
// open. A notice gives "NAO" although OK was clicked; a question gives the user's choice.
TEST_F(MensagemNaTela, NoticeAnswersNaoAndAQuestionWhatTheUserChose) {
  RoteiroDialogos r(true);
  r.janela(comoJanela<TDisplayKelvor>([](TDisplayKelvor* d) {
    EXPECT_EQ(d->Caption(), QStringLiteral("Atenção"));
    // The memo holds the text between two line feeds, so the expected string is longer than the
    // argument.
    EXPECT_EQ(d->MemoMensagem->toPlainText(), QStringLiteral("\n, produto não encontrado !!!\n"));
    EXPECT_EQ(corPainel(d), clMaroon);  // red text: maroon panel, white text
    EXPECT_EQ(corTexto(d), clWhite);
    EXPECT_FALSE(d->BtOk->isHidden());
    EXPECT_TRUE(d->BtSim->isHidden());
    // Linhas 0 keeps the box above other windows; the question with 1234 below must lack this
    // flag.
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    d->BtOk->click();
  }));
  // Callers compare the answer with "SIM", so a notice answering "NAO" can never pass for a
  // confirmation.
  EXPECT_EQ(MostraMensagem(QStringLiteral(", produto não encontrado !!!"), QStringLiteral("Atenção"),
                           QStringLiteral("OK"), 0, clRed, 0, 0),
            QStringLiteral("NAO"));

  // Two steps for one box: the first looks and leaves it open, the second presses Return, which
  // reaches the focused "Não".
  r.janela({comoJanela<TDisplayKelvor>([](TDisplayKelvor* d) {
              EXPECT_EQ(corPainel(d), clBlack);  // yellow text on black
              EXPECT_EQ(corTexto(d), clYellow);
              EXPECT_TRUE(d->BtNao->hasFocus());                          // a question opens on "Não"
              EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);  // Linhas 1234
            }),
            tecla(Qt::Key_Return)});
  QStringList respostas;
  respostas << MostraMensagem(QStringLiteral("Confirma ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 1234,
                              clYellow, 0, 0);
  r.janela(tecla(Qt::Key_Return));  // Linhas -1: "Sim" has the focus
  respostas << MostraMensagem(QStringLiteral("Confirma ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), -1,
                              clYellow, 0, 0);
  // The type "ERRO1" also offers "Sim" and "Não", so it answers like a question although its name
  // suggests an error.
  r.janela(pressiona(QStringLiteral("&Sim")));
  respostas << MostraMensagem(QStringLiteral("Grava ?"), QStringLiteral("Responda-me"), QStringLiteral("ERRO1"), 0,
                              clRed, 0, 0);
  // Escape, like the close box further down, is a way out without a choice and has to count as
  // "NAO".
  r.janela(tecla(Qt::Key_Escape));
  respostas << MostraMensagem(QStringLiteral("Confirma ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                              clYellow, 0, 0);
  r.janela(comoJanela<TDisplayKelvor>([](TDisplayKelvor* d) { d->close(); }));  // the close box
  respostas << MostraMensagem(QStringLiteral("Confirma ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                              clYellow, 0, 0);
  // In call order: Return on "Não", Return on "Sim", a click on "Sim", Escape, the close box.
  EXPECT_EQ(respostas, (QStringList{"NAO", "SIM", "SIM", "NAO", "NAO"}));
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
  // One notice and five questions have been shown by now.
  EXPECT_EQ(r.mensagens().size(), 6u);

  // Every "Responda-me" question looks alike, whatever colour its caller gave;
  // a notice keeps its caller's colour.
  for (const TColor cor : {clBlack, clBlue, clRed, clNavy, clYellow}) {
    SCOPED_TRACE(cor);
    r.janela(comoJanela<TDisplayKelvor>([](TDisplayKelvor* d) {
      EXPECT_EQ(corPainel(d), clBlack);
      EXPECT_EQ(corTexto(d), clYellow);
      d->BtNao->click();
    }));
    MostraMensagem(QStringLiteral("Deseja excluir este registro ?"), QStringLiteral("Responda-me"),
                   QStringLiteral("?"), 0, cor, 0, 0);
  }
  // The caption is still "Responda-me" but the type is "OK", and the caller's blue survives: the
  // caption alone does not bring the fixed yellow on black.
  r.janela(comoJanela<TDisplayKelvor>([](TDisplayKelvor* d) {
    EXPECT_EQ(corTexto(d), clBlue);
    d->BtOk->click();
  }));
  MostraMensagem(QStringLiteral("Registro gravado"), QStringLiteral("Responda-me"), QStringLiteral("OK"), 0, clBlue, 0,
                 0);
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
}

// A notice of a success shows the information picture; any other notice the
// warning one.
TEST_F(MensagemNaTela, SuccessShowsTheInformationPicture) {
  // Drawn with the box's own style and at 48 by 48, because QImage equality compares pixels and an
  // icon of another size would not match.
  const auto imagem = [](QWidget* w, QStyle::StandardPixmap p) {
    return w->style()->standardIcon(p).pixmap(48, 48).toImage();
  };
  // Either sign of success is enough. "Sucesso" in blue gets the information picture through its
  // title, "Atenção" in green through its colour, and "Sucesso !!!" shows that the title may carry
  // more than the word. "Atenção" in red or black has neither sign and gets the warning.
  const struct Caso {
    const char* titulo;
    TColor cor;
    bool informacao;
  } casos[] = {{"Sucesso", clGreen, true},
               {"Sucesso", clBlue, true},
               {"Sucesso !!!", clBlack, true},
               {"Atenção", clGreen, true},
               {"Atenção", clRed, false},
               {"Atenção", clBlack, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.titulo) + " " + std::to_string(c.cor));
    RoteiroDialogos r(true);
    // Both start false and are set inside the step. If the step did not run, one of the two checks
    // after the call would fail, since one of the pictures is always expected.
    bool informacao = false, aviso = false;
    r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) {
      ASSERT_FALSE(d->Exclamacao->isHidden());
      const QImage mostrada = d->Exclamacao->pixmap().toImage();
      informacao = mostrada == imagem(d, QStyle::SP_MessageBoxInformation);
      aviso = mostrada == imagem(d, QStyle::SP_MessageBoxWarning);
      d->BtOk->click();
    }));
    // The titles are narrow literals with accented letters, so they are read as UTF-8; read as
    // Latin-1, "ã" would become two characters.
    MostraMensagem(QStringLiteral("Fim do processo!"), QString::fromUtf8(c.titulo), QStringLiteral("OK"), 0, c.cor, 0,
                   0);
    EXPECT_EQ(informacao, c.informacao);
    // Checked apart from the line above, because a box showing some third picture would also fail
    // to match the information one.
    EXPECT_EQ(aviso, !c.informacao);
  }
}

// A question opens with the focus on "Não", so "SIM" after Alt+S has to come from the button's
// mnemonic and not from the focus. The "ERRO1" row repeats this for the other type with two
// buttons.
TEST_F(MensagemNaTela, AltSAndAltNAnswerThroughTheButtonsMnemonics) {
  RoteiroDialogos r(true);
  struct Caso {
    Qt::Key tecla;
    const char* tipo;
    const char* resposta;
  } casos[] = {{Qt::Key_S, "?", "SIM"}, {Qt::Key_N, "?", "NAO"}, {Qt::Key_S, "ERRO1", "SIM"}};
  for (const auto& c : casos) {
    r.janela(tecla(c.tecla, Qt::AltModifier));
    EXPECT_EQ(MostraMensagem(QStringLiteral("Confirma ?"), QStringLiteral("Responda-me"), QString::fromLatin1(c.tipo),
                             0, clYellow, 0, 0),
              QString::fromLatin1(c.resposta))
        << c.tipo << " " << c.tecla;
  }
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
}

// No RoteiroDialogos is created here, on purpose: the error raised in its absence is what is being
// tested.
TEST_F(MensagemNaTela, WithoutAScriptTheDialogFailsAtOnceNamingItself) {
  // On a real display the box would open and wait for a person, and the test would hang.
  if (!kv::PlataformaSemTela()) GTEST_SKIP() << "a real display shows the window";
  // The real dialog on the headless platform and no script to answer it: a clear
  // error at once, and no dialog left among the open forms.
  try {
    MostraMensagem(QStringLiteral("Confirma ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0);
    ADD_FAILURE() << "a modal dialog without a script did not fail";
  } catch (const EKvErro& e) {
    // The form's name, its class and its caption are all in the text, so a failing test tells
    // which box lacked a script.
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("DisplayKelvor (TDisplayKelvor) - Responda-me")))
        << e.mensagem().toStdString();
  }
  // An object released with deleteLater is destroyed when its DeferredDelete event is handled. No
  // event loop is running at this point, so those events are delivered by hand before the list of
  // forms is examined.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (TForm* f : Screen->ListaForms()) EXPECT_FALSE(dynamic_cast<TDisplayKelvor*>(f));
  EXPECT_FALSE(DisplayKelvor);
}

// The sixth argument is the countdown in seconds. At zero a question answers "SIM" by itself,
// while a notice gives its usual "NAO".
TEST_F(MensagemNaTela, CountdownAnswersByItself) {
  // The ticks are driven here one by one, so that a busy machine cannot make the
  // test miss a caption; the countdown's own timer must be running.
  RoteiroDialogos r(true);
  // Records the caption before the first tick and again after each one. The loop ends when the
  // tick handler sets ModalResult; the limit of 10 stops it if that never happens.
  auto tiques = [](TDisplayKelvor* d, QStringList& legendas, QPushButton* botao) {
    EXPECT_TRUE(d->TempoResposta->Ativo());
    d->TempoResposta->SetEnabled(false);
    legendas << botao->text();
    for (int tique = 0; tique < 10 && d->ModalResult() == 0; ++tique) {
      d->TempoRespostaTimer(d->TempoResposta);
      legendas << botao->text();
      // A question opens on "Não", but the countdown will answer "Sim", so the focus must have
      // moved there by the first tick.
      if (tique == 0 && botao == d->BtSim) EXPECT_TRUE(d->BtSim->hasFocus());
    }
  };
  QStringList sim;
  // The step clicks nothing: the ModalResult set by the last tick is what closes the box.
  r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) { tiques(d, sim, d->BtSim); }));
  EXPECT_EQ(MostraMensagem(QStringLiteral("Servidor não responde, tentar de novo ?"), QStringLiteral("Responda-me"),
                           QStringLiteral("?"), 0, clYellow, 5, 0),
            QStringLiteral("SIM"));
  // Five seconds give six captions: the plain one, then 4 down to 0. The answer falls on the tick
  // that shows 0.
  EXPECT_EQ(sim, (QStringList{"&Sim", "&Sim [4 seg]", "&Sim [3 seg]", "&Sim [2 seg]", "&Sim [1 seg]", "&Sim [0 seg]"}));

  QStringList ok;
  r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) { tiques(d, ok, d->BtOk); }));
  EXPECT_EQ(
      MostraMensagem(QStringLiteral("Gravado !!!"), QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, clGreen, 2, 0),
      QStringLiteral("NAO"));
  // The countdown writes its own "Ok", so the capital K of the resting caption is gone from the
  // first tick on.
  EXPECT_EQ(ok, (QStringList{"OK", "Ok [1 seg]", "Ok [0 seg]"}));
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
}

// Expected sizes are worked out from the box's own font, picture and button row, so the test does
// not depend on the fonts installed.
TEST_F(MensagemNaTela, SizeFollowsTheLengthOfTheText) {
  RoteiroDialogos r(true);
  struct Medida {
    int largura, altura, linhas, resposta, figura, textoPx;
  };
  QList<Medida> medidas;
  // Measures while the box is open and then answers it. Steps are used in call order, so
  // medidas[0] belongs to the text of 79 characters, medidas[1] to the one of 80 and medidas[2] to
  // the one with Linhas 7.
  auto mede = [&](TDisplayKelvor* d) {
    medidas << Medida{d->width(),
                      d->height(),
                      0,
                      d->PnResposta->height(),
                      d->Interrogacao->width(),
                      QFontMetrics(d->Lb->font()).horizontalAdvance(d->Lb->text())};
    d->BtOk->click();
  };
  r.janela(comoJanela<TDisplayKelvor>(mede));
  r.janela(comoJanela<TDisplayKelvor>(mede));
  r.janela(comoJanela<TDisplayKelvor>(mede));
  // 79 and 80 characters stand on the two sides of a limit: below it the width follows the text,
  // from it on the width is the picture plus 450.
  MostraMensagem(QString(79, QLatin1Char('a')), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  MostraMensagem(QString(80, QLatin1Char('a')), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  MostraMensagem(QString(10, QLatin1Char('a')), QStringLiteral("Atenção"), QStringLiteral("OK"), 7, clRed, 0, 300);
  // An ASSERT, because the indexing below needs all three measurements.
  ASSERT_EQ(medidas.size(), 3);
  const auto& m79 = medidas[0];
  const auto& m80 = medidas[1];
  const bool largo = Screen->Width() > 800;
  // Line height and margin depend on the screen. Two lines take 2 * 25 + 40 = 90 pixels plus the
  // button row on a screen wider than 800, and 2 * 19 + 23 = 61 plus the row on a narrower one.
  auto altura = [&](int linhas, int resposta) {
    return largo ? linhas * 25 + 40 + resposta : linhas * 19 + 23 + resposta;
  };
  EXPECT_EQ(m79.largura, m79.textoPx + m79.figura + 60);
  EXPECT_EQ(m79.altura, altura(2, m79.resposta));
  EXPECT_EQ(m80.largura, m80.figura + 450);
  // The division is between integers: 80 / 70 is 1, so three lines are reckoned, 115 pixels plus
  // the button row on a wide screen.
  EXPECT_EQ(m80.altura, altura(80 / 70 + 2, m80.resposta));
  EXPECT_EQ(medidas[2].largura, 600);  // Linhas above 0: at least 600 wide (300 + 20 otherwise)

  // A text of several lines is as wide as its widest line.
  const QString larga = QStringLiteral("Esta é a linha mais comprida do aviso");
  r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) {
    // The whole text stays under 80 characters, so the rule of the 79 case applies, with the
    // widest line in the place of the full text.
    EXPECT_EQ(d->width(), QFontMetrics(d->Lb->font()).horizontalAdvance(larga) + d->Interrogacao->width() + 60);
    d->BtOk->click();
  }));
  MostraMensagem(QStringLiteral("Curta\r\n") + larga + QStringLiteral("\r\nfim"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0);
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
}

// One row per layout rule; the same step checks the width, the top when one is given, and the
// place of the buttons.
TEST_F(MensagemNaTela, GivenWidthKindAndDisplayModeDecideTheLayout) {
  RoteiroDialogos r(true);
  struct Caso {
    int tamanho;  // characters of the text
    const char* tipo;
    int linhas, largura, topo;
    int esperada;  // width; 0: computed from the text; -1: the buttons' width and 12 on each side
  } casos[] = {
      {10, "OK", 0, 300, 0, 320},                            // a given width gets 20 more below 80 characters
      {90, "OK", 0, 700, 0, 700},                            // and is taken as it is from 80 on
      {10, "OK", 5000, 300, 0, 320},                         // 5000 does not widen to 600
      {10, "OK", -1, 300, 0, 320},   {1, "?", 0, 0, 0, -1},  // a short question is as wide as its buttons and a margin
      {1, "ERRO1", 0, 0, 0, -1},     {30, "?", 0, 0, 0, 0}, {10, "?", 0, 300, 40, 320},  // Topo places the top
  };
  for (const auto& c : casos) {
    r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) {
      const QString rotulo = QStringLiteral("%1 %2 %3").arg(c.tamanho).arg(QString::fromLatin1(c.tipo)).arg(c.linhas);
      const int textoPx = QFontMetrics(d->Lb->font()).horizontalAdvance(d->Lb->text());
      // The pair counts as one block, gap included, both for the width of a short question and for
      // centring.
      const int par = d->BtSim->width() + 12 + d->BtNao->width();
      const int largura = c.esperada > 0   ? c.esperada
                          : c.esperada < 0 ? par + 24
                                           : textoPx + d->Interrogacao->width() + 60;
      EXPECT_EQ(d->width(), largura) << rotulo.toStdString();
      // A Topo of 0 leaves the placing to the box, so there is no fixed y to compare.
      if (c.topo > 0) {
        EXPECT_EQ(d->y(), c.topo) << rotulo.toStdString();
      }
      // The buttons are centred in the row: OK alone, or "Sim" and "Não" as a pair
      // 12 pixels apart.
      if (!d->BtOk->isHidden()) {
        // As an example, a button 100 wide in a box of 320 would start at (320 - 100) / 2 = 110.
        EXPECT_EQ(d->BtOk->x(), (largura - d->BtOk->width()) / 2) << rotulo.toStdString();
      } else {
        EXPECT_EQ(d->BtSim->x(), (largura - par) / 2) << rotulo.toStdString();
        EXPECT_EQ(d->BtNao->x(), d->BtSim->x() + d->BtSim->width() + 12) << rotulo.toStdString();
      }
      // Closing works for rows with OK and for rows with the pair alike, and the answer is not
      // examined here.
      d->Close();
    }));
    // The eighth argument, null here, is the field to focus. With a field a notice would end the
    // caller, as the RegraDoAbort test shows.
    MostraMensagem(QString(c.tamanho, QLatin1Char('a')), QStringLiteral("Atenção"), QString::fromLatin1(c.tipo),
                   c.linhas, clRed, 0, c.largura, nullptr, false, nullptr, nullptr, c.topo);
  }
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
}

// Control nests: ShowModal runs the form's step, which opens the first message; that message's
// step starts two timers, one asking the second message and one answering the first. The calls
// then unwind, and the form closes last.
TEST_F(MensagemNaTela, OpensCentredOverTheWindowItSpeaksForAndASecondWaitsForTheFirst) {
  RoteiroDialogos r(true);
  // A window waiting for the user near the screen's top-left corner, as the
  // withdrawal form may stand.
  TForm janela(nullptr, QStringLiteral("JanelaDoCaixa"));
  janela.SetCaption(QStringLiteral("Retirada de dinheiro do Caixa"));
  janela.setGeometry(30, 40, 560, 420);
  const auto centro = [](const QWidget* w) { return w->frameGeometry().center(); };
  // Hidden boxes are left out, since a message that waits its turn may already exist as a widget.
  const auto mensagensNaTela = [] {
    QStringList l;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TDisplayKelvor*>(w); m && m->isVisible()) l << m->Lb->text();
    return l;
  };
  // Centres are whole pixels and may differ by one through rounding: a rectangle at x 30 and 560
  // wide ends at 589, and its centre is 309, not 310.
  const auto perto = [](QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1; };
  QStringList ordem;
  QString respostaSegunda;
  r.janela(comoJanela<TForm>([&](TForm* j) {
    // The status box of a step is centred over it too.
    MostraAviso(QStringLiteral("Gravando"), QString(), QStringLiteral("+"), clNavy, clWhite, 16, nullptr, 0);
    ASSERT_TRUE(FrmAviso && FrmAviso->isVisible());
    EXPECT_TRUE(perto(centro(FrmAviso), centro(j))) << FrmAviso->x() << "," << FrmAviso->y();
    MostraAviso(QString(), QString(), QStringLiteral("x"), clNavy, clWhite, 16, nullptr, 0);
    // Blocks until the next step has clicked OK, so "NAO" enters ordem after whatever that step
    // adds.
    ordem << MostraMensagem(QStringLiteral("Jo, valor inválido !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
                            0, clRed, 0, 0);
    j->Close();
  }));
  r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) {
    EXPECT_TRUE(perto(centro(d), centro(&janela))) << d->x() << "," << d->y();
    // The form stands near the corner so that its centre and the screen's differ; otherwise
    // centring on the screen would pass too.
    EXPECT_FALSE(perto(centro(d), QGuiApplication::primaryScreen()->availableGeometry().center()));
    // A second message asked meanwhile (by a timer) stays off the screen until
    // this one is answered.
    QTimer::singleShot(0, d, [&] {
      respostaSegunda = MostraMensagem(QStringLiteral("Jo, deseja continuar ?"), QStringLiteral("Responda-me"),
                                       QStringLiteral("?"), 0, clYellow, 0, 0);
    });
    // Fires while the second call is already waiting. That wait must keep handling events, or
    // nobody could answer the first message.
    QTimer::singleShot(0, d, [&, d] {
      EXPECT_EQ(mensagensNaTela(), QStringList{QStringLiteral("Jo, valor inválido !!!")});
      ordem << QStringLiteral("primeira respondida");
      d->BtOk->click();
    });
  }));
  r.janela(comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) {
    // "NAO" is not in the list yet: the second message was asked from inside the first one's event
    // loop, so the first call cannot return until the second has.
    EXPECT_EQ(ordem, QStringList{QStringLiteral("primeira respondida")});
    EXPECT_EQ(mensagensNaTela(), QStringList{QStringLiteral("Jo, deseja continuar ?")});
    EXPECT_TRUE(perto(centro(d), centro(&janela))) << d->x() << "," << d->y();
    d->BtSim->click();
  }));
  // Returns after the first step has closed the form, by which time both messages have been
  // answered.
  janela.ShowModal();
  EXPECT_EQ(respostaSegunda, QStringLiteral("SIM"));
  EXPECT_EQ(r.textos(), (QStringList{"Jo, valor inválido !!!", "Jo, deseja continuar ?"}));
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
}

// With a field as the eighth argument, a notice moves the focus there and leaves the running
// handler, so the code after MostraMensagem is skipped. A question moves the focus too but returns
// its answer.
TEST(RegraDoAbort, NoticeWithAFieldEndsTheHandlerAQuestionReturns) {
  RoteiroDialogos r;
  TForm f;
  auto* l = new QVBoxLayout(&f);
  auto* a = new QLineEdit(&f);
  auto* b = new QLineEdit(&f);
  l->addWidget(a);
  l->addWidget(b);
  f.Show();
  // hasFocus is true only inside the active window, and activation may arrive through events,
  // hence the wait of up to a second.
  QApplication::setActiveWindow(&f);
  a->setFocus();
  ASSERT_TRUE(kv::AguardaAte([&] { return a->hasFocus(); }, 1000));

  // "Ok" and "qualquer" show that the type need not be a known one: in this table "?" alone
  // returns to the caller.
  struct Caso {
    const char* tipo;
    bool aborta;
  } casos[] = {{"OK", true}, {"Ok", true}, {"ERRO", true}, {"ERRO1", true}, {"qualquer", true}, {"?", false}};
  for (const auto& c : casos) {
    // Focus goes back to the first field in each round, so that finding it on the second one is
    // the work of this call.
    a->setFocus();
    bool terminou = false;
    r.responde(QStringLiteral("SIM"));
    // guarded gives false when the handler was cut short; terminou confirms separately that the
    // last line was not reached.
    const bool completo = kv::guarded([&] {
      QString resp = MostraMensagem(QStringLiteral("Valor inválido !!!"), QStringLiteral("Atenção"),
                                    QString::fromLatin1(c.tipo), 0, clRed, 0, 0, b);
      EXPECT_EQ(resp, QStringLiteral("SIM"));
      terminou = true;
    });
    EXPECT_EQ(completo, !c.aborta) << c.tipo;
    EXPECT_EQ(terminou, !c.aborta) << c.tipo;
    EXPECT_TRUE(b->hasFocus()) << c.tipo;
  }
  // Without a field nothing aborts; a notice still answers "NAO".
  r.responde(QStringLiteral("SIM"));
  // The script offers "SIM", yet the notice gives "NAO": a supplied answer does not override the
  // rule for notices.
  EXPECT_EQ(MostraMensagem(QStringLiteral("x"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0),
            QStringLiteral("NAO"));
}

TEST_F(MensagemNaTela, UnexpectedErrorsOfHandlersReachTheUserThroughTheDialog) {
  RoteiroDialogos r(true);
  TTimer t(nullptr, 5);
  t.OnTimer = [&](QObject*) {
    // Switched off before the throw, since the 5 ms timer would otherwise go on firing while the
    // error box is open, with no step left to answer it.
    t.SetEnabled(false);
    throw EKvErro(QStringLiteral("Falha inesperada"));
  };
  r.janela(pressiona(QStringLiteral("OK")));
  // Waits for both conditions, so the message has been recorded and the press of OK has been used
  // up before the checks.
  ASSERT_TRUE(kv::AguardaAte([&] { return !r.mensagens().empty() && r.passosRestantes() == 0; }, 2000));
  EXPECT_EQ(r.ultima().texto, QStringLiteral("Falha inesperada"));
  EXPECT_EQ(r.ultima().tipo, QStringLiteral("ERRO"));
}

}  // namespace
