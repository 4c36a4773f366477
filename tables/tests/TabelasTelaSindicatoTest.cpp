// The union's record editors on the lookup-table screen: a record opened from a
// document's history (one row, no row, a quote in the number), the complementary
// rows, the text pages and pick lists, the listings and the organizer button,
// and each editor's own layout.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;
using kv::teste::pressiona;

// Adds to the screen fixture the tables these editors need and helpers that turn a screen's pages
// and pick lists into string lists, so that a whole layout is compared at once.
class TabSindicato : public TabTela {
protected:
  // The base set-up has to run first, as creating the tables relies on what it prepares.
  void SetUp() override {
    TabTela::SetUp();
    criaTabelasForaDaPartida();
  }
  // Gives the visible pages in tab order as "objectName=title", for instance "PgWord1=Texto", so
  // one comparison covers which pages show, their order and their titles.
  static QStringList abasVisiveis(const QTabWidget* Pg) {
    QStringList r;
    for (int i = 0; i < Pg->count(); ++i)
      if (Pg->isTabVisible(i)) r << Pg->widget(i)->objectName() + u'=' + Pg->tabText(i);
    return r;
  }
  // The column must exist in the grid, because the index found is used directly.
  static QStringList lista(TTabelasAdmin* t, const char* coluna) {
    return t->Grid1->Columns()[IndiceColunaGrade(t->Grid1, QString::fromLatin1(coluna))]->PickList;
  }
  // The screens left open (non-modal).
  static TTabelasAdmin* abertaNaoModal() {
    // Returns the first visible table screen, so a test should have just one open when it calls
    // this. The visibility check passes over screens that are closed but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TTabelasAdmin*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
};

TEST_F(TabSindicato, RegistroAbertoPeloHistorico) {
  limpa({"sindicatodocumento", "sindicatocomunicacao"});
  // Two rows, so that a title counting one record proves that the screen was limited to the record
  // asked for.
  p.executa(
      "insert into sindicatodocumento (numero,tipo,modelo,destinatario,status,texto,resposta,envolvidos) values "
      "('15','Entrada','Ata','Prefeitura de Itabuna','Aberto','Ofício ao sindicato patronal','Recebido','Diretoria'),"
      "('16','Saída','Oficio','Câmara','Concluído','Outro','','')");
  p.executa("insert into sindicatocomunicacao (numero,assunto,parecer,data) values ('3','Greve','Aprovado','2026-03-01')");
  // The key is read back instead of assumed, since the insert does not set it.
  const QString recno = valor("select recno from sindicatodocumento where numero='15'");
  kvtest::DireitosDoLogado() = {"sindicatodocumentoalterar"};
  p.roteiro.janela({naTela([&](TTabelasAdmin* t) {
                      EXPECT_EQ(t->windowTitle(), " Secretária Geral - 1 Registro(s)");
                      EXPECT_TRUE(t->Modal());
                      EXPECT_EQ(t->Grid1->DataSet()->FieldByName("recno")->AsString(), recno);
                      EXPECT_TRUE(t->BtEditar->isEnabled());
                      EXPECT_FALSE(t->BtIncluir->isEnabled());
                      // The complementary rows: the addressee, then status and conclusion.
                      EXPECT_TRUE(t->Pn1->isVisible());
                      EXPECT_TRUE(t->Pn2->isVisible());
                      EXPECT_FALSE(t->Pn3->isVisible());
                      EXPECT_EQ(t->Lb0->text(), "Destinatário");
                      EXPECT_EQ(t->Db0->Text(), "Prefeitura de Itabuna");
                      EXPECT_EQ(t->Lb11->text(), "Status");
                      // Each complementary edit holds its value and its mask whole.
                      EXPECT_GE(t->Db0->width(), t->Db0->fontMetrics().horizontalAdvance("Prefeitura de Itabuna"));
                      EXPECT_GE(t->Db12->width(), t->Db12->fontMetrics().horizontalAdvance("__/__/____ __:__"));
                      // Compared whole, so an extra visible page, another order or another title
                      // fails as well.
                      EXPECT_EQ(abasVisiveis(t->Pg), (QStringList{"PgComplemento=Dados Complementares",
                                                                 "PgWord1=Texto", "PgWord2=Resposta",
                                                                 "PgMemo1=Envolvidos", "PgMemo2=Complemento"}));
                      EXPECT_EQ(t->Pg->currentWidget(), t->PgComplemento);
                      EXPECT_EQ(t->DbWord1->toPlainText(), "Ofício ao sindicato patronal");
                      EXPECT_EQ(t->DbWord2->toPlainText(), "Recebido");
                      EXPECT_EQ(lista(t, "tipo"), (QStringList{"Entrada", "Saída"}));
                      EXPECT_EQ(lista(t, "modelo").size(), 7);
                      ASSERT_EQ(t->CbTipoListagem->count(), 2);
                      EXPECT_EQ(t->CbTipoListagem->currentItem()->text(), "Listagem Sintética");
                      // The organizer button follows its own right.
                      EXPECT_TRUE(t->BtOrvantaOrganizer->isVisible());
                      EXPECT_FALSE(t->BtOrvantaOrganizer->isEnabled());
                      EXPECT_TRUE(t->BtFiltro->isEnabled());
                    }),
                    pressiona("BtSaida")});
  // A number no row has, and one carrying a quote: an empty grid.
  for (int i = 0; i < 2; ++i)
    p.roteiro.janela(
        {naTela([](TTabelasAdmin* t) { EXPECT_EQ(t->windowTitle(), " Secretária Geral - 0 Registro(s)"); }),
         pressiona("BtSaida")});
  // These three calls use up the three scripts in order. Pasted into the SQL text, the quoted
  // value of the third would match every row; the expected title with 0 records shows that it is
  // taken as a plain value.
  AbreDocumentoHistorico("sindicatodocumento", recno);
  AbreDocumentoHistorico("sindicatodocumento", "999999");
  AbreDocumentoHistorico("sindicatodocumento", "0' or '1'='1");
  EXPECT_EQ(p.roteiro.janelas().size(), 3);
  // A communication opens on its row without holding the caller.
  kvtest::DireitosDoLogado() = {"sindicatocomunicacaoalterar"};
  AbreDocumentoHistorico("sindicatocomunicacao", valor("select recno from sindicatocomunicacao"));
  // The QPointer turns null by itself when the screen is destroyed, which is how the end of this
  // test sees that closing it also deletes it.
  QPointer<TTabelasAdmin> t = abertaNaoModal();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->windowTitle(), " Comunicação - 1 Registro(s)");
  EXPECT_FALSE(t->Modal());
  EXPECT_EQ(t->Pg->currentWidget(), t->PgWord1);
  EXPECT_EQ(t->DbWord1->toPlainText(), "Aprovado");
  EXPECT_TRUE(t->BtOrvantaOrganizer->isEnabled());
  // Saving the row keeps the screen on it.
  t->Grid1->DataSet()->Edit();
  t->Grid1->DataSet()->FieldByName("assunto")->SetAsString("Greve geral");
  t->BtGravar->click();
  EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
  EXPECT_EQ(valor("select assunto from sindicatocomunicacao"), "Greve geral");
  t->Close();
  // Closing only schedules the deletion. Outside a running event loop it has to be delivered by
  // hand, otherwise the screen would still exist at the next check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(t);
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

// Each editor's own layout, opened non-modally from a menu's empty text.
TEST_F(TabSindicato, LayoutDeCadaEditor) {
  limpa({"sindicatodsst", "sindicatodsstprg", "trabalhador", "sindicatoprocesso", "sindicatobase"});
  QTemporaryDir pasta;
  const QString figura = pasta.filePath("laudo.png");
  QImage imagem(8, 6, QImage::Format_RGB32);
  imagem.fill(Qt::red);
  // If the file were not written, the check for a shown picture would fail for a reason that has
  // nothing to do with the screen, so the test stops here.
  ASSERT_TRUE(imagem.save(figura));
  p.executa(u"insert into sindicatodsst (empresa,conformidade,caminhoimagem) values ('OBRA A','Laudo ok','"_s +
            figura + u"'),('OBRA B','',''"_s + u")"_s);
  // Ties the programme to OBRA A by its key, which is why the programme grid must show one row
  // while that record is current.
  p.executa("insert into sindicatodsstprg (dsst,programa) select recno,'PCMSO' from sindicatodsst where "
            "empresa='OBRA A'");
  p.executa("insert into trabalhador (nome,cpf) values ('Ana Souza','')");
  // All four rights are held on purpose: the buttons of the workers' screen must stay disabled
  // even so.
  kvtest::DireitosDoLogado() = {"sindicatotrabalhadorexcluir", "sindicatotrabalhadorincluir",
                              "sindicatotrabalhadoralterar", "sindicatotrabalhadorimprimir"};

  auto* dsst = new TTabelasAdmin();
  dsst->EditarSindicatoDsst("");
  EXPECT_EQ(dsst->ModoJanela, "max");
  EXPECT_EQ(dsst->Pg->currentWidget(), dsst->PgMemo);
  const QStringList abas = abasVisiveis(dsst->Pg);
  for (const char* a : {"PgQuery=Programa", "PgImagem=Imagem", "PgMemo=Laudo", "PgMemo1=Solicitação",
                        "PgMemo2=Posição da Empresa", "PgMemo3=Parecer"})
    EXPECT_TRUE(abas.contains(QString::fromUtf8(a))) << a << " " << abas.join(',').toStdString();
  EXPECT_TRUE(abas.join(',').contains("PgWord1"));
  EXPECT_TRUE(abas.join(',').contains("PgWord2"));
  // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
  // widget that merely stands on a page that is not the current one.
  EXPECT_TRUE(dsst->ImFoto->isHidden());
  EXPECT_TRUE(dsst->AdicionarImagem->isHidden());
  EXPECT_FALSE(dsst->PnImagemCaminho->isHidden());
  EXPECT_FALSE(dsst->ImFotoProduto->isHidden());
  EXPECT_EQ(dsst->DbgQuery->DataSet()->RecordCount(), 1);
  EXPECT_FALSE(dsst->ImFotoProduto->pixmap().isNull());
  // The next row names no file: no picture.
  dsst->Grid1->DataSet()->Next();
  EXPECT_TRUE(dsst->ImFotoProduto->pixmap().isNull());
  EXPECT_EQ(dsst->CbTipoListagem->currentItem()->text(), "Listagem Analítico");
  EXPECT_TRUE(dsst->BtOrvantaOrganizer->isVisible());
  dsst->Close();

  auto* trab = new TTabelasAdmin();
  trab->EditarSindicatoTrabalhador("");
  for (QWidget* b : {static_cast<QWidget*>(trab->BtIncluir), static_cast<QWidget*>(trab->BtEditar),
                     static_cast<QWidget*>(trab->BtExcluir), static_cast<QWidget*>(trab->BtImprimir)})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(trab->BtFiltro->isEnabled());
  for (QWidget* linha : {trab->Pn1, trab->Pn2, trab->Pn3, trab->Pn4}) EXPECT_TRUE(linha->isVisible());
  EXPECT_FALSE(trab->Pn5->isVisible());
  EXPECT_EQ(trab->Lb31->text(), "Email");
  // Slots naming columns the workers' table lacks are left out, the others shown.
  EXPECT_TRUE(trab->Db0->isHidden());
  EXPECT_FALSE(trab->Db2->isHidden());
  EXPECT_EQ(trab->Lb2->text(), "Nasceu");
  trab->Close();

  auto* processo = new TTabelasAdmin();
  processo->EditarSindicatoProcesso("", "");
  // The filter panel opens in the middle of the window, clear of the toolbar.
  processo->resize(1200, 700);
  processo->FiltroClick(processo->BtFiltro);
  ASSERT_TRUE(processo->PnFiltrar->isVisible());
  EXPECT_EQ(processo->PnFiltrar->pos(),
            QPoint(std::max(0, (1200 - processo->PnFiltrar->width()) / 2),
                   std::max(0, (700 - processo->PnFiltrar->height()) / 2)));
  EXPECT_GT(processo->PnFiltrar->y(), processo->PnIcones->geometry().bottom());
  processo->SaidaFiltrarClick(processo);
  EXPECT_EQ(processo->CbTipoListagem->count(), 2);
  // Two listings are offered but none is preselected, unlike the DSST editor above, which starts
  // on one.
  EXPECT_EQ(processo->CbTipoListagem->currentRow(), -1);
  EXPECT_EQ(processo->Pg->currentWidget(), processo->PgComplemento);
  EXPECT_TRUE(processo->BtOrvantaOrganizer->isEnabled());
  processo->Close();

  auto* base = new TTabelasAdmin();
  base->EditarSindicatoBase("");
  EXPECT_NE(base->ModoJanela, "max");
  EXPECT_FALSE(base->Pg->isVisible());
  EXPECT_EQ(base->CbTipoListagem->count(), 0);
  EXPECT_FALSE(base->BtOrvantaOrganizer->isVisible());
  base->Close();
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

// The profile base binds nothing and closes at once; the module catalogue opens
// non-modally whatever its caller passed, with the pages at a fifth of the screen;
// the openers nothing else calls open by their table's name.
TEST_F(TabSindicato, PerfilBaseModulosEAberturaPeloNome) {
  // Held by a QPointer because the screen is destroyed during the test, and a plain pointer could
  // not show that.
  QPointer<TTabelasAdmin> perfil = new TTabelasAdmin();
  perfil->EditarPerfilBase();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(perfil);
  p.executa("delete from modulos");
  p.executa("insert into modulos (modulo,tech,link) values ('Caixa','Web','http://x')");
  kvtest::DireitosDoLogado() = {};
  // No script is queued, since this table opens without blocking although it is reached by name
  // like the modal ones below.
  AbreTabelaPeloNome("modulos");
  QPointer<TTabelasAdmin> t = abertaNaoModal();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->windowTitle(), " Módulos Kelvor Halvani - 1 Registro(s)");
  EXPECT_TRUE(t->RbWebProducao->isChecked());
  EXPECT_EQ(t->Pg->currentWidget(), t->PgComplemento);
  // The multiplication comes first in this integer arithmetic: a screen 1080 high gives 21600 /
  // 100 = 216, while 20 / 100 alone would be 0.
  EXPECT_EQ(t->Pg->height(), Screen->Height() * 20 / 100);
  EXPECT_EQ(t->Db0->Text(), "http://x");
  EXPECT_EQ(t->CbTipoListagem->currentItem()->text(), "Download versão");
  t->Close();
  // Openers nothing else calls are reached by their table's name, modally.
  p.executa("delete from spedE520_E530");
  p.executa("insert into spedE520_E530 (empresa,registro) values ('LOJA','E530')");
  // The titles are in the order of the three openings below, as the scripts are used up in that
  // order. Each step copies the pointer to its title, which is a literal and outlives the loop.
  for (const char* titulo : {" Acompanhamento de Triagem - 0 Registro(s)", " Registro E530 - 1 Registro(s)",
                             " Titulo 07 - 0 Registro(s)"})
    p.roteiro.janela({naTela([titulo](TTabelasAdmin* t) { EXPECT_EQ(t->windowTitle(), QString::fromUtf8(titulo)); }),
                      pressiona("BtSaida")});
  p.executa("delete from sindicatotriagem");
  p.executa("delete from titulo07");
  AbreTabelaPeloNome("sindicatotriagem");
  // In capitals, and reaching one register of a shared table: the code E530 comes from the name,
  // and the single row inserted above gives the count of 1.
  AbreTabelaPeloNome("SPEDE530");
  AbreTabelaPeloNome("titulo07");
  EXPECT_EQ(p.roteiro.janelas().size(), 3);
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

}  // namespace
}  // namespace kvtest
