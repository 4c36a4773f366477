// The stock menu driven as a user would, against a whole schema: its rows and the
// buttons shown by rights, the screens its buttons open, the buttons whose screens
// are installed later and the entry "Estoque" of the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <memory>

#include "app/FrMenuBotoesRegras.h"
#include "app/FrMenuCaixa.h"
#include "app/FrMenuEstoque.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/KvIcones.h"
#include "app/tests/TabelasAbertasTeste.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/gui/CTe.h"
#include "fiscal/gui/MDFe.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstContagem.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

using namespace kv::teste;
using kvtest::clica;
using kvtest::fechaTabelas;
using kvtest::tabelasAbertas;

namespace {


// Every right key of the stock menu's rows.
QStringList todosOsDireitos() {
  QStringList r;
  for (const BotaoMenu& b : BotoesMenuEstoque())
    if (!b.Direito.isEmpty()) r << b.Direito.toLower();
  return r;
}

class FrMenuEstoqueTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    InstalaMenuEstoque();
  }
  void TearDown() override {
    fechaTabelas();
    kvtest::DireitosDoLogado().clear();
    TMenuPrincipal::DefineFrameModulo(QStringLiteral("Estoque"), {});
    for (const BotaoMenu& b : BotoesMenuEstoque()) DefineAberturaMenu(b.Nome, {});
  }

  // The menu built on a window of its own for a user holding Direitos.
  TFrameMenuEstoque* monta(const QStringList& Direitos) {
    kvtest::DireitosDoLogado() = Direitos;
    janela_ = std::make_unique<QWidget>();
    janela_->resize(1024, 768);
    auto* f = new TFrameMenuEstoque(janela_.get());
    f->MontaMenu();
    janela_->show();
    return f;
  }
  static TImageGen* botao(QWidget* Frame, const QString& Nome) { return Frame->findChild<TImageGen*>(Nome); }

  kvtest::Partida p_;
  std::unique_ptr<QWidget> janela_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal largura_{LarguraMenu, 130};
};

TEST_F(FrMenuEstoqueTest, LinhasEBotoesPelosDireitos) {
  TFrameMenuEstoque* f = monta(todosOsDireitos());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->pos(), QPoint(160, 80));
  // Every row of the table is a button of the form, on its row, and the form has
  // no other.
  EXPECT_EQ(f->findChildren<TImageGen*>().size(), BotoesMenuEstoque().size());
  for (const BotaoMenu& b : BotoesMenuEstoque()) {
    TImageGen* w = botao(f, b.Nome);
    ASSERT_NE(w, nullptr) << b.Nome.toStdString();
    EXPECT_EQ(w->toolTip(), b.Dica);
    EXPECT_EQ(kv::Tag(w), b.Ajuda);
  }
  for (const char* n : {"BtEstoque", "Movimento", "Ajuste", "Sintegra60", "Contagem", "Kit", "UnirVenda"})
    EXPECT_EQ(botao(f, n)->parentWidget(), f->Pn1) << n;
  for (const char* n : {"BtGrupo", "Unidade", "Transporte", "ImMenuTransferencia", "ImMenuPromocao"})
    EXPECT_EQ(botao(f, n)->parentWidget(), f->Pn2) << n;
  EXPECT_EQ(kv::Tag(f->Contagem), 149);

  // With their rights the price table and price adjustment show; MDF-e and CT-e always.
  EXPECT_TRUE(f->TabelaPreco->isVisible());
  EXPECT_TRUE(f->AjustePreco->isVisible());
  EXPECT_TRUE(f->btnMDFe->isVisible());
  EXPECT_TRUE(f->btnCTe->isVisible());
  // What this program can open is enabled; the rest waits for its screen, unmarked.
  const QStringList abrem = {"Sintegra60", "Contagem", "TabelaPreco", "BtGrupo",  "BtSubGrupo", "GrupoxSubGrupo",
                             "Tributo",    "Natureza", "Unidade",     "Transporte", "btnMDFe",   "btnCTe"};
  for (const BotaoMenu& b : BotoesMenuEstoque()) {
    EXPECT_EQ(botao(f, b.Nome)->isEnabled(), abrem.contains(b.Nome)) << b.Nome.toStdString();
    EXPECT_FALSE(botao(f, b.Nome)->toolTip().endsWith(MarcaSemDireito)) << b.Nome.toStdString();
  }
}

TEST_F(FrMenuEstoqueTest, SemDireitoOBotaoERecusadoOuNemAparece) {
  TFrmIcones icones;  // the no-right picture
  icones.CriarSubPasta();
  icones.CriarIcones();
  QStringList direitos = todosOsDireitos();
  for (const char* sem : {"estoquemultiplover", "verajusteprecoestoque", "vergrupo", "contagemver"})
    direitos.removeAll(QLatin1String(sem));
  TFrameMenuEstoque* f = monta(direitos);
  EXPECT_FALSE(f->TabelaPreco->isVisible());
  EXPECT_FALSE(f->AjustePreco->isVisible());
  for (TImageGen* b : {f->BtGrupo, f->Contagem}) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->toolTip().endsWith(MarcaSemDireito));
    EXPECT_FALSE(b->Picture3.isNull());
    // A click opens nothing: the strict script would fail on a window.
    clica(b);
  }
  EXPECT_TRUE(tabelasAbertas().isEmpty());
  EXPECT_TRUE(f->BtSubGrupo->isEnabled());
}

// One button and the screen it opens: its caption, whether it is modal.
struct AberturaMenuEstoque {
  const char* Botao;
  const char* Titulo;
  bool Modal;
};

TEST_F(FrMenuEstoqueTest, CadaBotaoAbreSuaTela) {
  TFrameMenuEstoque* f = monta(todosOsDireitos());
  const AberturaMenuEstoque casos[] = {
      {"Sintegra60", "Arquivo Sintegra Tipo 60 A", false},
      {"TabelaPreco", "Multiplos Preços de produto", false},
      {"BtGrupo", "Grupo de Estoque", false},
      {"BtSubGrupo", "Sub-Grupo de Estoque", true},
      {"GrupoxSubGrupo", "Grupo x SubGrupo de Estoque", true},
      {"Tributo", "Situação Tributária", false},
      {"Natureza", "Natureza da Operação", false},
      {"Unidade", "Unidade de Estoque", false},
      {"Transporte", "Tabela de Transportadora", false},
  };
  for (const AberturaMenuEstoque& c : casos) {
    SCOPED_TRACE(c.Botao);
    const QString titulo = QString::fromUtf8(c.Titulo);
    if (c.Modal) {
      p_.roteiro.janela({comoJanela<TTabelasAdmin>([titulo](TTabelasAdmin* t) {
                           EXPECT_TRUE(t->Caption().contains(titulo)) << t->Caption().toStdString();
                         }),
                         resultado(mrCancel)});
      clica(botao(f, c.Botao));
    } else {
      clica(botao(f, c.Botao));
      const QList<TTabelasAdmin*> abertas = tabelasAbertas();
      ASSERT_EQ(abertas.size(), 1);
      EXPECT_TRUE(abertas[0]->Caption().contains(titulo)) << abertas[0]->Caption().toStdString();
      // The price table and the carriers are brought up rather than opened twice.
      if (QStringList{"TabelaPreco", "Transporte"}.contains(QLatin1String(c.Botao))) {
        clica(botao(f, c.Botao));
        EXPECT_EQ(tabelasAbertas().size(), 1);
      }
      fechaTabelas();
    }
    EXPECT_TRUE(botao(f, c.Botao)->isEnabled());
  }
  // The MDF-e and CT-e screens open without waiting, maximised; a second click
  // brings the same one up.
  auto abreUmaVez = [&](QWidget* botao, auto aberto, const QString& titulo) {
    clica(botao);
    QPointer<TForm> tela = aberto();
    ASSERT_NE(tela, nullptr) << titulo.toStdString();
    EXPECT_TRUE(tela->isVisible());
    EXPECT_FALSE(tela->Modal());
    EXPECT_EQ(tela->WindowState(), wsMaximized);
    EXPECT_EQ(tela->windowTitle(), titulo);
    tela->SetWindowState(wsMinimized);
    clica(botao);
    EXPECT_EQ(aberto(), tela.data());
    EXPECT_EQ(tela->WindowState(), wsMaximized);
    tela->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(aberto(), nullptr);
  };
  abreUmaVez(f->btnMDFe, [] { return FormMDFeAberto(); }, QStringLiteral("Manifesto Eletrônico de Documentos Fiscais"));
  abreUmaVez(f->btnCTe, [] { return FormCTeAberto(); }, QStringLiteral("Conhecimento de tranporte eletrônico"));
  // The count opens its form modally ("M"), without the history ticked.
  p_.roteiro.janela(
      {comoJanela<TFrmContagemEstoque>([](TFrmContagemEstoque* c) { EXPECT_FALSE(c->CkContarHistorico->isChecked()); }),
       pressiona(QStringLiteral("BtSaida"))});
  clica(f->Contagem);
  EXPECT_TRUE(f->Contagem->isEnabled());
}

TEST_F(FrMenuEstoqueTest, CadastroEPromocoesAbremOQueForInstalado) {
  QStringList direitos = todosOsDireitos() << QStringLiteral("caixapromocao");
  TFrameMenuEstoque* f = monta(direitos);
  EXPECT_FALSE(f->BtEstoque->isEnabled());
  EXPECT_FALSE(f->ImMenuPromocao->isEnabled());
  delete f;

  // Once the register and the promotions install their screens, both menus open them.
  QStringList abertos;
  DefineAberturaMenu(QStringLiteral("BtEstoque"), [&] { abertos << "cadastro"; });
  DefineAberturaMenu(QStringLiteral("ImMenuPromocao"), [&] { abertos << "promocoes"; });
  f = monta(direitos);
  clica(f->BtEstoque);
  clica(f->ImMenuPromocao);
  auto* caixa = new TFrameMenuCaixa(janela_.get());
  caixa->MontaMenu();
  clica(caixa->ImMenuPromocao);
  EXPECT_EQ(abertos, (QStringList{"cadastro", "promocoes", "promocoes"}));

  // Each menu asks its own right of the promotions.
  direitos.removeAll(QStringLiteral("tabelaestoquepromocao"));
  f = monta(direitos);
  EXPECT_FALSE(f->ImMenuPromocao->isEnabled());
  EXPECT_TRUE(f->ImMenuPromocao->toolTip().endsWith(MarcaSemDireito));
  caixa = new TFrameMenuCaixa(janela_.get());
  caixa->MontaMenu();
  EXPECT_TRUE(caixa->ImMenuPromocao->isEnabled());
}

TEST_F(FrMenuEstoqueTest, FigurasDaPastaErpOuDoTema) {
  // A picture pack of the ERP systems: the stock menu of those systems reads it.
  const QString erp = CaminhoPrograma(QStringLiteral("\\btn\\erp"));
  ASSERT_TRUE(QDir().mkpath(erp));
  QImage vermelha(80, 80, QImage::Format_RGB32);
  vermelha.fill(Qt::red);
  ASSERT_TRUE(vermelha.save(erp + QStringLiteral("/grupo1.bmp")));
  ASSERT_TRUE(vermelha.save(erp + QStringLiteral("/grupo2.bmp")));
  const auto cor = [](TImageGen* b) { return b->Picture1.toImage().pixelColor(40, 40).name(); };

  // The active system's text alone, without the area change it would start.
  kvtest::GuardaGlobal sistema{
      kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao, QStringLiteral("Estoque"))};
  EXPECT_EQ(cor(monta(todosOsDireitos())->BtGrupo), u"#ff0000");
  // Another system reads its own theme's pictures, here none: the drawn face.
  RepoeSistemaEmExecucao(QStringLiteral("Temeri"));
  EXPECT_NE(cor(monta(todosOsDireitos())->BtGrupo), u"#ff0000");
  QDir(erp).removeRecursively();
}

TEST_F(FrMenuEstoqueTest, EntradaEstoqueDoMenuPrincipal) {
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  kvtest::DireitosDoLogado() = todosOsDireitos() << QStringLiteral("kelvorfiscalvisivelestoque");
  TMenuPrincipal m;
  m.MontaMenu();
  const QList<QListWidgetItem*> estoque = m.MenuErp->findItems(QStringLiteral("Estoque"), Qt::MatchExactly);
  ASSERT_EQ(estoque.size(), 1);
  m.MenuErp->setCurrentItem(estoque[0]);
  QPointer<TFrameMenuEstoque> f = dynamic_cast<TFrameMenuEstoque*>(m.FrameModulo());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->parentWidget(), &m);
  EXPECT_EQ(f->pos(), QPoint(LarguraMenu + 30, 80));
  EXPECT_TRUE(f->BtGrupo->isEnabled());
  // A right click on a button opens the help on its topic.
  kvtest::GuardaGlobal foco(kvtest::GuardaGlobal::servico(AjudaEmFoco, DefineAjudaEmFoco)), total(Variaveis->HelpTotal);
  const QPointF c(10, 10);
  QMouseEvent direito(QEvent::MouseButtonPress, c, f->Contagem->mapToGlobal(c), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
  QApplication::sendEvent(f->Contagem, &direito);
  EXPECT_EQ(AjudaEmFoco().Tag, 149);
  EXPECT_EQ(AjudaEmFoco().Hint, u"help_kelvor_operacional.chm");  // not the button's tooltip
  EXPECT_EQ(Variaveis->HelpTotal.Hint, u"help_kelvor_operacional");
  EXPECT_EQ(m.property("HelpFile").toString(), CaminhoPrograma(QStringLiteral("\\help\\help_kelvor_operacional.html")));
  CursoMenu()->close();
  // A right click on the module list: the focused help is the module's topic of
  // its help file.
  QMouseEvent naLista(QEvent::MouseButtonPress, c, m.MenuErp->mapToGlobal(c), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
  QApplication::sendEvent(m.MenuErp, &naLista);
  EXPECT_EQ(AjudaEmFoco().Tag, 85);
  EXPECT_EQ(AjudaEmFoco().Hint, u"help_kelvor_operacional");
  EXPECT_EQ(Variaveis->HelpTotal.Hint, u"help_kelvor_operacional");
  CursoMenu()->close();
  // Another module frees it.
  m.MenuErp->setCurrentRow(0);
  EXPECT_TRUE(f.isNull());
}

}  // namespace
