#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "platform/KvAbort.h"
#include "platform/KvImpressoras.h"

#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvForm.h"

namespace {

using namespace kv::teste;

struct Entrada : TForm {
  QLineEdit* Valor;
  Entrada() : TForm(nullptr, QStringLiteral("Entrada")) {
    SetCaption(QStringLiteral("Informe o valor"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Valor = new QLineEdit(this));
    auto* ok = new TButton(this, QStringLiteral("&Confirmar"), mrOk);
    ok->setObjectName(QStringLiteral("BtConfirmar"));
    l->addWidget(ok);
    OnShow = [this](QObject*) { Valor->setFocus(); };
  }
};

TEST(RoteiroDialogos, TypesIntoTheFocusedControlAndPressesAButton) {
  RoteiroDialogos r;
  Entrada e;
  r.janela({digita(QStringLiteral("12,50")), pressiona(QStringLiteral("Confirmar"))});
  EXPECT_EQ(e.ShowModal(), mrOk);
  EXPECT_EQ(e.Valor->text(), QStringLiteral("12,50"));
  EXPECT_EQ(r.janelas(), QStringList{QStringLiteral("Entrada (TForm) - Informe o valor")});
  EXPECT_TRUE(r.falhas().isEmpty());
}

TEST(RoteiroDialogos, UnscriptedOrForgottenWindowsCloseAsFaults) {
  RoteiroDialogos r;
  Entrada e;
  EXPECT_EQ(e.ShowModal(), mrCancel);  // no step: closed at once
  r.limiteJanela(50);
  r.janela(digita(QStringLiteral("1")));  // never pressed: closed after the limit
  EXPECT_EQ(e.ShowModal(), mrCancel);
  r.janela(pressiona(QStringLiteral("Inexistente")));
  EXPECT_EQ(e.ShowModal(), mrCancel);
  const QStringList falhas = r.tomaFalhas();
  ASSERT_EQ(falhas.size(), 3);
  EXPECT_TRUE(falhas[0].startsWith(QStringLiteral("janela modal sem roteiro")));
  EXPECT_TRUE(falhas[1].startsWith(QStringLiteral("janela modal deixada aberta")));
  EXPECT_TRUE(falhas[2].contains(QStringLiteral("botão não encontrado: Inexistente")));
  EXPECT_TRUE(r.falhas().isEmpty());
}

// What a script was told the user would meet and never came fails the test when
// the script ends, and so do the faults of its windows that no test took.
TEST(RoteiroDialogos, LeftoversAndUntakenFaultsFailTheTestWhenTheScriptEnds) {
  EXPECT_NONFATAL_FAILURE(
      {
        RoteiroDialogos r;
        r.responde(QStringLiteral("SIM"));
        r.respondeContagem();
      },
      "respostas de mensagem sem uso: \"SIM\", (contagem)");
  EXPECT_NONFATAL_FAILURE(
      {
        RoteiroDialogos r;
        r.respondeDialogo(QStringLiteral("/tmp/nota.xml"));
        r.cancelaDialogo();
      },
      "respostas de diálogo sem uso: \"/tmp/nota.xml\", (cancela)");
  EXPECT_NONFATAL_FAILURE(
      {
        RoteiroDialogos r;
        r.janela(pressiona(QStringLiteral("Confirmar")));
      },
      "passos de janela sem uso: 1");
  // A check inside a step of a window that never opened: the test fails.
  EXPECT_NONFATAL_FAILURE(
      {
        RoteiroDialogos r;
        r.janela(comoJanela<Entrada>([](Entrada* e) { EXPECT_EQ(e->Valor->text(), QString()); }));
      },
      "passos de janela sem uso");
  EXPECT_NONFATAL_FAILURE(
      {
        RoteiroDialogos r;
        Entrada e;
        e.ShowModal();
      },
      "janela modal sem roteiro: Entrada (TForm)");

  // Everything used, or the faults taken: nothing to report.
  RoteiroDialogos r;
  r.responde(QStringLiteral("NAO"));
  r.respondeDialogo(QStringLiteral("42"));
  r.janela(pressiona(QStringLiteral("Confirmar")));
  kv::PedidoMensagem p;
  p.tipo = QStringLiteral("?");
  EXPECT_EQ(kv::apresentaMensagem(p), QStringLiteral("NAO"));
  EXPECT_EQ(kv::InputBox(QStringLiteral("Quantidade"), QStringLiteral("Informe"), QStringLiteral("1")),
            QStringLiteral("42"));
  Entrada e;
  EXPECT_EQ(e.ShowModal(), mrOk);
  EXPECT_EQ(r.passosRestantes(), 0);
}

// A program that installed no reporter stops rather than let a script's fault pass.
TEST(RoteiroDialogosDeathTest, WithoutAReporterTheProgramStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        kv::teste::defineRelatorFalhasRoteiro({});
        RoteiroDialogos r;
        r.janela(pressiona(QStringLiteral("Confirmar")));
      },
      "passos de janela sem uso: 1");
}

TEST(RoteiroDialogos, MessagesTakeTheScriptedAnswerOrTheCountdownsOwn) {
  struct Caso {
    const char* roteiro;  // "SIM", "NAO", "contagem" or "" (nothing scripted)
    const char* tipo;
    int tempo;
    const char* resposta;
  } casos[] = {
      {"SIM", "?", 0, "SIM"},      {"NAO", "?", 5, "NAO"},      {"SIM", "ERRO1", 0, "SIM"},
      {"SIM", "OK", 0, "NAO"},  // a notice answers "NAO" whatever is scripted
      {"contagem", "?", 5, "SIM"}, {"contagem", "?", 0, "NAO"}, {"contagem", "OK", 3, "NAO"},
      {"", "?", 10, "SIM"},        {"", "?", 0, "NAO"},         {"", "ERRO", 0, "NAO"},
  };
  for (const auto& c : casos) {
    RoteiroDialogos r;
    const QString roteiro = QString::fromLatin1(c.roteiro);
    if (roteiro == QLatin1String("contagem")) r.respondeContagem();
    else if (!roteiro.isEmpty()) r.responde(roteiro);
    kv::PedidoMensagem p;
    p.texto = QStringLiteral("Continua ?");
    p.titulo = QStringLiteral("Responda-me");
    p.tipo = QString::fromLatin1(c.tipo);
    p.tempo = c.tempo;
    EXPECT_EQ(kv::apresentaMensagem(p), QString::fromLatin1(c.resposta))
        << c.roteiro << " " << c.tipo << " " << c.tempo;
    ASSERT_EQ(r.mensagens().size(), 1u);
    EXPECT_EQ(r.ultima().titulo, QStringLiteral("Responda-me"));
    EXPECT_EQ(r.ultima().tipo, p.tipo);
  }
}

TEST(RoteiroDialogos, WithoutAScriptAModalWindowFailsAtOnceNamingIt) {
  if (!kv::PlataformaSemTela()) GTEST_SKIP() << "a real display shows the window";
  // The headless platform of the tests: nobody could close a real modal window.
  Entrada e;
  QElapsedTimer relogio;
  relogio.start();
  try {
    e.ShowModal();
    ADD_FAILURE() << "ShowModal without a script returned";
  } catch (const EKvErro& erro) {
    EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("Entrada (TForm) - Informe o valor")))
        << erro.mensagem().toStdString();
  }
  EXPECT_LT(relogio.elapsed(), 10000);  // at once, not after waiting for someone to close it
  EXPECT_FALSE(e.isVisible());
  EXPECT_FALSE(e.Modal());

  // Opened from a handler, the error reaches the application's error handler.
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  EXPECT_FALSE(kv::guarded([&] { e.ShowModal(); }));
  kv::defineManipuladorErro({});
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].contains(QStringLiteral("Entrada (TForm)")));

  // The real standard dialogs alike.
  kv::InstalaDialogosPadrao();
  EXPECT_THROW(kv::DialogoAbrirArquivo(QStringLiteral("Abrir XML")), EKvErro);
  EXPECT_THROW(kv::InputBox(QStringLiteral("Quantidade"), QStringLiteral("Informe"), QStringLiteral("1")), EKvErro);
  kv::defineApresentadorDialogo({});

  // With a script the same window runs.
  RoteiroDialogos r;
  r.janela(pressiona(QStringLiteral("Confirmar")));
  EXPECT_EQ(e.ShowModal(), mrOk);
}

TEST(RoteiroDialogos, StandardDialogsTakeScriptedRepliesOrCancel) {
  RoteiroDialogos r;
  r.respondeDialogo(QStringLiteral("/tmp/nota.xml"));
  r.cancelaDialogo();
  r.respondeDialogo(QStringLiteral("42"));
  EXPECT_EQ(kv::DialogoAbrirArquivo(QStringLiteral("Abrir XML"), QStringLiteral("XML|*.xml")),
            QStringLiteral("/tmp/nota.xml"));
  EXPECT_EQ(kv::DialogoEscolherPasta(QStringLiteral("Pasta")), QString());
  EXPECT_EQ(kv::InputBox(QStringLiteral("Quantidade"), QStringLiteral("Informe"), QStringLiteral("1")),
            QStringLiteral("42"));
  EXPECT_EQ(kv::InputBox(QStringLiteral("Quantidade"), QStringLiteral("Informe"), QStringLiteral("1")),
            QStringLiteral("1"));  // nothing left: cancelled, the default comes back
  ASSERT_EQ(r.dialogos().size(), 4u);
  EXPECT_EQ(r.dialogos()[0].filtro, QStringLiteral("XML|*.xml"));
  EXPECT_EQ(r.dialogos()[2].tipo, kv::TipoDialogo::Entrada);
}

// Qt's own dialogs and buttons speak Portuguese once the program loads Qt's
// translations at start.
TEST(DialogosPadrao, QtsOwnTextsArePortuguese) {
  ASSERT_TRUE(kv::InstalaTraducoesQt());
  EXPECT_TRUE(kv::InstalaTraducoesQt());  // once is enough
  QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

// "Imprimir" offers the program's printers, the file target "ARQUIVO PDF"
// included, with the current one chosen: never Qt's own list of the system's.
TEST(DialogosPadrao, PrintingChoosesAmongTheProgramsPrinters) {
  QTemporaryDir pasta;
  kv::impressao::DefineAlvos(
      {{QStringLiteral("ARQUIVO PDF"), kv::impressao::TipoImpressora::Arquivo,
        pasta.filePath(QStringLiteral("impressao/relatorio.pdf"))},
       {QStringLiteral("LPT1"), kv::impressao::TipoImpressora::Arquivo,
        pasta.filePath(QStringLiteral("impressao/lpt1.prn")), kv::impressao::FormatoAlvo::Bruto}});
  kv::impressao::AtualizaImpressoras();
  const std::unique_ptr<QInputDialog> d(kv::DialogoImpressoras(nullptr, QString(), QStringLiteral("LPT1")));
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Imprimir"));
  const QStringList itens = d->comboBoxItems();
  EXPECT_TRUE(itens.contains(QStringLiteral("ARQUIVO PDF")));
  EXPECT_TRUE(itens.contains(QStringLiteral("LPT1")));
  EXPECT_EQ(d->textValue(), QStringLiteral("LPT1"));
  kv::impressao::DefineAlvos({});
  kv::impressao::AtualizaImpressoras();
}

TEST(Cores, WindowsValuesAndSystemColours) {
  struct Caso {
    TColor cor;
    QColor esperado;
  } casos[] = {
      {clRed, QColor(255, 0, 0)},           {CorCampoFocado, QColor(255, 255, 128)}, {clNavy, QColor(0, 0, 128)},
      {16773087, QColor(0xDF, 0xEF, 0xFF)}, {clWindow, QColor(255, 255, 255)},       {clBtnFace, QColor(240, 240, 240)},
      {clHighlight, QColor(0, 120, 215)},   {clInfoBk, QColor(255, 255, 225)},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(kv::CorQt(c.cor), c.esperado) << c.cor;
    if ((static_cast<unsigned>(c.cor) & 0xFF000000u) == 0) {
      EXPECT_EQ(kv::CorWindows(c.esperado), c.cor);
    }
  }
  EXPECT_EQ(kv::CorQt(clNone).alpha(), 0);
  EXPECT_EQ(kv::FiltroQt(QStringLiteral("Notas|*.xml;*.XML|Todos|*.*")),
            QStringLiteral("Notas (*.xml *.XML);;Todos (*.*)"));
}

}  // namespace
