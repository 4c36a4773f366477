// The linked-document navigator driven as a user does: the menu at the mouse,
// chosen with the mouse; the workshop entry opening its service order; the notice when
// nothing is found.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "platform/gui/KvForm.h"
#include "tables/gui/KvAcessoMod.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class KvAcessoModTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from recpag");
    p_.executa("delete from os");
    p_.executa("insert into recpag (recno) values (15)");
    p_.executa("insert into os (recno,empresa,numero) values (42,'LOJA','OS-00000009/a0')");
    AberturaFinanceiro f;
    f.Registro = [this](const QString& Recno, const QString&, TForm* Chamador) {
      abertos_ << QStringLiteral("Financeiro|") + Recno;
      chamadorAberto_ = Chamador;
      minimizadoAoAbrir_ = Chamador && Chamador->WindowState() == wsMinimized;
    };
    DefineAberturaFinanceiro(f);
    DefineAberturaDocumentoMovimento(
        [this](const QString& Numero, const QString& Recno) { abertos_ << Numero + u'|' + Recno; });
  }
  void TearDown() override {
    DefineAberturaFinanceiro({});
    DefineAberturaDocumentoMovimento({});
  }
  // Clicks the entry so many places down on the menu once it pops up; the menu's
  // captions are kept.
  void escolhe(int descidas) {
    auto* espera = new QTimer;
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, [this, espera, descidas] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      espera->stop();
      espera->deleteLater();
      EXPECT_EQ(menu->objectName(), QStringLiteral("ModuloVinculado"));
      for (QAction* a : menu->actions()) {
        legendas_ << a->text();
        comFigura_ << !a->icon().isNull();
      }
      // A click on the entry so many places down.
      if (descidas > 0 && descidas <= menu->actions().size()) {
        QAction* a = menu->actions()[descidas - 1];
        QTest::mouseMove(menu, menu->actionGeometry(a).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      }
      if (menu->isVisible()) menu->close();  // a key not taken: the test fails below, not hangs
    });
    espera->start();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  QStringList abertos_, legendas_;
  QList<bool> comFigura_;
  TForm* chamadorAberto_ = nullptr;
  bool minimizadoAoAbrir_ = false;
};

TEST_F(KvAcessoModTest, FinanceiroEscolhidoAbreORegistroEMinimizaQuemChamou) {
  TForm chamador;
  chamador.show();
  escolhe(1);
  AbreDocumentosVinculados(QStringLiteral("FIN=[15]"), QString(), &chamador);
  EXPECT_EQ(legendas_, QStringList{QStringLiteral("Financeiro")});
  EXPECT_EQ(abertos_, QStringList{QStringLiteral("Financeiro|15")});
  EXPECT_EQ(chamadorAberto_, &chamador);
  EXPECT_TRUE(minimizadoAoAbrir_);
}

// Each entry shows its module's picture, read from the program folder; a module
// whose picture is missing there shows none.
TEST_F(KvAcessoModTest, EntradaMostraAFiguraDoModulo) {
  QTemporaryDir pasta;
  kvtest::GuardaGlobal programa(PastaPrograma);
  DefinePastaPrograma(pasta.path());
  QDir().mkpath(pasta.path() + QStringLiteral("/bmp"));
  QImage figura(16, 16, QImage::Format_RGB32);
  figura.fill(Qt::darkGreen);
  ASSERT_TRUE(figura.save(pasta.path() + QStringLiteral("/bmp/estoque.bmp"), "BMP"));
  escolhe(0);
  AbreDocumentosVinculados(QStringLiteral("OS-00000009/a0"), QString(), nullptr);
  EXPECT_EQ(legendas_, (QStringList{QStringLiteral("Ordem de Serviço"), QStringLiteral("Oficina")}));
  EXPECT_EQ(comFigura_, (QList<bool>{true, false}));
}

TEST_F(KvAcessoModTest, OficinaAbreAOrdemDeServicoEDevolveQuemChamou) {
  // The workshop entry opens the service order it names; the calling screen is
  // not left minimised with nothing opened.
  TForm chamador;
  chamador.show();
  escolhe(2);
  AbreDocumentosVinculados(QStringLiteral("OS-00000009/a0"), QString(), &chamador);
  EXPECT_EQ(legendas_, (QStringList{QStringLiteral("Ordem de Serviço"), QStringLiteral("Oficina")}));
  EXPECT_EQ(abertos_, QStringList{QStringLiteral("OS-00000009/a0|42")});
  EXPECT_NE(chamador.WindowState(), wsMinimized);
}

TEST_F(KvAcessoModTest, NadaEncontradoAvisa) {
  p_.roteiro.responde(QStringLiteral("NAO"));
  AbreDocumentosVinculados(QStringLiteral("FIN=[99]"), QString(), nullptr);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{QStringLiteral("ANA não foi encontrado nenhum documento relacionado a [FIN=[99]] !!!")});
  EXPECT_TRUE(abertos_.isEmpty());
}

}  // namespace
