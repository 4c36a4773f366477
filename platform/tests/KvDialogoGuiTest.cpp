#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/KvCorGui.h"
#include "platform/KvDialogoGui.h"
#include "platform/KvForm.h"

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
  ASSERT_EQ(r.falhas().size(), 3);
  EXPECT_TRUE(r.falhas()[0].startsWith(QStringLiteral("janela modal sem roteiro")));
  EXPECT_TRUE(r.falhas()[1].startsWith(QStringLiteral("janela modal deixada aberta")));
  EXPECT_TRUE(r.falhas()[2].contains(QStringLiteral("botão não encontrado: Inexistente")));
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

TEST(Cores, WindowsValuesAndSystemColours) {
  struct Caso {
    TColor cor;
    QColor esperado;
  } casos[] = {
      {clRed, QColor(255, 0, 0)},          {CorCampoFocado, QColor(255, 255, 128)},
      {clNavy, QColor(0, 0, 128)},         {16773087, QColor(0xDF, 0xEF, 0xFF)},
      {clWindow, QColor(255, 255, 255)},   {clBtnFace, QColor(240, 240, 240)},
      {clHighlight, QColor(0, 120, 215)},  {clInfoBk, QColor(255, 255, 225)},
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
