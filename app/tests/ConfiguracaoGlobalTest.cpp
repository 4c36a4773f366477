// The global settings screen driven as a supervisor would, against a whole
// schema: opening, navigation, option trees, the typed values' checks, Save in
// its order, the scale and the reader test.
#include <gtest/gtest.h>

#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSerialPort>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "app/ConfiguracaoGlobal.h"
#include "app/ConfiguracaoGlobalRegras.h"
#include "app/ConfiguracaoImpressaoRegras.h"
#include "app/FrMenuUtil.h"
#include "app/FrameTransparent.h"
#include "app/FrmVariaveisConfiguracao.h"
#include "app/KvMaquina.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/tests/ConfiguracaoGlobalTeste.h"
#include "maintenance/gui/BackZip.h"
#include "reports/gui/NCarne.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Sql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvImpressoras.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvJanelasProgramaTeste.h"

using namespace kv::teste;

namespace {

class ConfiguracaoGlobalTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    pais = QStringLiteral("BRASIL");
    SimboloMoeda = QStringLiteral("R$");
  }

  // The tabs shown, by page name.
  static QStringList abas(TConfiguracaoGlobal* f) {
    QStringList l;
    for (int i = 0; i < f->PgConfig->count(); ++i)
      if (f->PgConfig->isTabVisible(i)) l << f->PgConfig->widget(i)->objectName();
    return l;
  }
  static void vaiPara(TConfiguracaoGlobal* f, const QString& no) { kvtest::VaiParaNo(f, no); }
  // Types into a bound control as the user does and leaves it.
  static Acao digitaEm(const QString& controle, const QString& texto) {
    return [controle, texto](QObject* janela) {
      auto* f = static_cast<TConfiguracaoGlobal*>(janela);
      auto* w = f->findChild<QWidget*>(controle);
      ASSERT_NE(w, nullptr) << controle.toStdString();
      w->setFocus();
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      if (texto.isEmpty()) tecla(Qt::Key_Delete)(janela);  // the selected text erased
      else digita(texto)(janela);
      // Leaving the control hands its text to the column (the offscreen window
      // has no focus of its own to lose).
      if (auto* l = dynamic_cast<TLigacaoControle*>(w)) l->EntregaTexto();
      f->tree->setFocus();
    };
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal pais_{pais}, simbolo_{SimboloMoeda}, alterada_{ConfiguracaoAlterada};
};

TEST_F(ConfiguracaoGlobalTest, AbreComUmaLinhaENavegaPelasPaginas) {
  p_.executa("insert into configgeral (cidadeempresa) values ('SEGUNDA'),('TERCEIRA')");
  const QString primeira = p_.valor("select min(recno) from configgeral");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       EXPECT_EQ(abas(f), (QStringList{"PgGeralRede", "pgVariaveisGlobais", "PgVidadocliente"}));
                       EXPECT_EQ(f->tree->topLevelItemCount(), 60);
                       EXPECT_GT(f->TreeDirRede->topLevelItemCount(), 0);
                       vaiPara(f, QStringLiteral("Sped, Sintegra e DMS"));
                       EXPECT_EQ(abas(f), QStringList{"PgSpedSintegraeDMS"});
                       vaiPara(f, QStringLiteral("FTP Antena"));
                       EXPECT_EQ(abas(f), QStringList{"PgFTPAntena"});
                       vaiPara(f, QStringLiteral("Backup Programado"));
                       EXPECT_EQ(abas(f), QStringList{"PgBackupProgramado"});
                       vaiPara(f, QStringLiteral("Importar TXT"));
                       EXPECT_EQ(abas(f), QStringList{"PgImportarTXT"});
                       vaiPara(f, QStringLiteral("Frente de Caixa"));
                       f->PgFrentedecaixa1->setCurrentIndex(1);
                       f->PgCaixaLocal->setCurrentWidget(f->PgCaixaLocalOutros);
                     }),
                     digitaEm(QStringLiteral("DbMaqPerliberacaolimitecredito"), QStringLiteral("1.5")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       EXPECT_EQ(f->ConfigMaq.FieldByName(QStringLiteral("perliberacaolimitecredito"))->AsString(),
                                 u"1,5");
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select count(*) from configgeral"), "1");
  EXPECT_EQ(p_.valor("select recno from configgeral"), primeira);
  EXPECT_EQ(p_.valor("select count(*) from contador"), "1");
  EXPECT_FALSE(ConfiguracaoAlterada);
}

// The text-file import's layouts: a stored layout shown with its prefixes and
// ticked column, a value saved as its entry, the refusals, the prefixes
// cleared, and the other registers' layouts left alone.
TEST_F(ConfiguracaoGlobalTest, LayoutsDaImportacaoTxt) {
  const QString nome = QStringLiteral("(nome)") + QString(21, u' ') + QStringLiteral("[Ini=005 Fim=040]");
  p_.executa("delete from migratxt");
  p_.executa(QStringLiteral("insert into migratxt (cliente, estoque) values ('descartar[ *,# ]\n(nome)"
                            "                     [Ini=001 Fim=030]', 'ESTOQUE')"));
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Importar TXT"));
                       ASSERT_EQ(f->LxArquivo->currentItem()->text(), u"Cliente");
                       EXPECT_EQ(f->Descartar->text(), u"*,#");
                       const auto linhas = f->CkCampo->findItems(QStringLiteral("(nome)"), Qt::MatchStartsWith);
                       ASSERT_EQ(linhas.size(), 1);
                       EXPECT_EQ(linhas[0]->checkState(), Qt::Checked);
                       int marcadas = 0;
                       for (int i = 0; i < f->CkCampo->count(); ++i) {
                         marcadas += f->CkCampo->item(i)->checkState() == Qt::Checked;
                         if (f->CkCampo->item(i) != linhas[0])
                           EXPECT_TRUE(f->CkCampo->item(i)->text().endsWith(u"[Ini=000 Fim=000]"));
                       }
                       EXPECT_EQ(marcadas, 1);
                       for (int i = 1; i < f->CkCampo->count(); ++i)  // alphabetical
                         EXPECT_LT(f->CkCampo->item(i - 1)->text(), f->CkCampo->item(i)->text());
                       // The entry chosen: its values in the edits; typed and saved.
                       f->CkCampo->setCurrentItem(linhas[0]);
                       EXPECT_EQ(f->PosicaoInicial->text(), u"001");
                       EXPECT_EQ(f->focusWidget(), f->PosicaoInicial);
                       f->PosicaoInicial->setText(QStringLiteral("5"));
                       f->PosicaoFinal->setText(QStringLiteral("40"));
                       f->Descartar->clear();
                       kvtest::clica(f->GravarImportacao);
                       EXPECT_EQ(linhas[0]->text(), nome);
                       // 0 and 1000 refused, and what is no whole number, each focusing
                       // its edit; nothing written.
                       for (const auto& [ini, fim, foco] :
                            {std::tuple{"0", "40", f->PosicaoInicial}, std::tuple{"5", "0", f->PosicaoFinal},
                             std::tuple{"1000", "40", f->PosicaoInicial}, std::tuple{"1/0", "40", f->PosicaoInicial},
                             std::tuple{"5", "4,5", f->PosicaoFinal}}) {
                         f->PosicaoInicial->setText(QString::fromLatin1(ini));
                         f->PosicaoFinal->setText(QString::fromLatin1(fim));
                         kvtest::clica(f->GravarImportacao);
                         EXPECT_EQ(f->focusWidget(), foco) << ini << " " << fim;
                       }
                       EXPECT_EQ(linhas[0]->text(), nome);
                       // The register chosen with the arrow keys is loaded as by a click.
                       kvtest::teclaEm(f->LxArquivo, Qt::Key_Down);
                       ASSERT_EQ(f->LxArquivo->currentItem()->text(), u"Estoque");
                       EXPECT_EQ(f->CkCampo->findItems(QStringLiteral("(precovenda)"), Qt::MatchStartsWith).size(), 1);
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select cliente from migratxt"), nome);
  EXPECT_EQ(p_.valor("select estoque from migratxt"), u"ESTOQUE");
  ASSERT_GE(p_.roteiro.mensagens().size(), 5u);
  EXPECT_EQ(p_.roteiro.textos().mid(p_.roteiro.textos().size() - 5),
            (QStringList{"Ana, Posição do Campo tem que ser maior que zero !!!",
                         "Ana, Comprimento do Campo tem que ser maior que zero !!!",
                         "Ana, Posição do Campo tem que ser no máximo 999 !!!",
                         "Ana, o campo [Posição do Campo] não é um número válido !!!",
                         "Ana, o campo [Comprimento do Campo] não aceita casas decimais !!!"}));
}

// Two workstations: a layout saved here writes only the field its user changed
// over the layout as stored, so the fields and the discard text another
// workstation changed since this screen read it stay, and the screen shows them.
TEST_F(ConfiguracaoGlobalTest, LayoutTxtSalvoSoComOQueMudouDesdeALeitura) {
  const auto entrada = [](const char* n, const char* pos) -> QString {
    return QLatin1Char('(') + QLatin1String(n) + QLatin1Char(')') + QString(25 - int(qstrlen(n)), u' ') +
           QLatin1String(pos);
  };
  p_.executa("delete from migratxt");
  p_.executa(QStringLiteral("insert into migratxt (cliente) values ('%1')")
                 .arg(QStringLiteral("descartar[*]\n") + entrada("cidade", "[Ini=041 Fim=020]") + u'\n' +
                      entrada("nome", "[Ini=001 Fim=030]")));
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Importar TXT"));
                       ASSERT_EQ(f->LxArquivo->currentItem()->text(), u"Cliente");
                       // Meanwhile the other workstation moves the city, ticks the
                       // CNPJ and changes the discard text.
                       p_.executa(QStringLiteral("update migratxt set cliente='%1'")
                                      .arg(QStringLiteral("descartar[#]\n") + entrada("cgc", "[Ini=061 Fim=018]") +
                                           u'\n' + entrada("cidade", "[Ini=045 Fim=020]") + u'\n' +
                                           entrada("nome", "[Ini=001 Fim=030]")));
                       const auto nome = f->CkCampo->findItems(QStringLiteral("(nome)"), Qt::MatchStartsWith);
                       ASSERT_EQ(nome.size(), 1);
                       f->CkCampo->setCurrentItem(nome[0]);
                       f->PosicaoInicial->setText(QStringLiteral("2"));
                       f->PosicaoFinal->setText(QStringLiteral("35"));
                       kvtest::clica(f->GravarImportacao);
                       EXPECT_EQ(f->Descartar->text(), u"#");
                       const auto cgc = f->CkCampo->findItems(QStringLiteral("(cgc)"), Qt::MatchStartsWith);
                       ASSERT_EQ(cgc.size(), 1);
                       EXPECT_EQ(cgc[0]->checkState(), Qt::Checked);
                       ASSERT_TRUE(f->CkCampo->currentItem());
                       EXPECT_TRUE(f->CkCampo->currentItem()->text().startsWith(u"(nome)"));
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  const QStringList gravado = p_.valor("select cliente from migratxt").split(u'\n');
  EXPECT_EQ(gravado.value(0), u"descartar[#]");
  EXPECT_EQ(QStringList(gravado.mid(1)).join(u'|'),
            QStringList({entrada("cgc", "[Ini=061 Fim=018]"), entrada("cidade", "[Ini=045 Fim=020]"),
                         entrada("nome", "[Ini=002 Fim=035]")})
                .join(u'|'));
}

// The messages that send the user to a setting name the page of this screen
// ("Utilitários, Configuração, página ..."): each page shows that setting.
TEST_F(ConfiguracaoGlobalTest, PaginasQueAsMensagensNomeiam) {
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       const std::pair<const char*, const char*> casos[] = {
                           {"Nota Fiscal eletrônica e Consumidor", "DbGeralCaixacfopnfcecab"},  // the NFC-e's CFOP
                           {"Micro Local", "DbMaqNumerocaixa"},                                 // the till number
                       };
                       for (const auto& [pagina, campo] : casos) {
                         vaiPara(f, QString::fromUtf8(pagina));
                         auto* w = f->findChild<QWidget*>(QLatin1String(campo));
                         ASSERT_NE(w, nullptr) << campo;
                         bool naPagina = false;
                         for (QWidget* a = w; a && !naPagina; a = a->parentWidget())
                           naPagina = abas(f).contains(a->objectName());
                         EXPECT_TRUE(naPagina) << pagina << " / " << campo;
                       }
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
}

// The trade modules' pages read their own settings rows when shown (their nodes stay
// off until their settings are built, so the navigation's page switch is called);
// the pet clinic's module runs the screen as the pet system.
TEST_F(ConfiguracaoGlobalTest, PaginasDosRamosAbremSuasConfiguracoes) {
  kvtest::GuardaGlobal modulo{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)},
      sistema{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)};
  DefineModuloEmExecucao(QStringLiteral("DIZIDORIRO"));
  TConfiguracaoGlobal f;
  EXPECT_EQ(SistemaEmExecucao(), u"Pet");
  const struct {
    const char* pagina;
    TZQuery TConfiguracaoGlobal::*conjunto;
  } casos[] = {{"PgPelimar", &TConfiguracaoGlobal::ConfigPelimar},
               {"PgSindicato", &TConfiguracaoGlobal::ConfigSindicato},
               {"PgPetclinica", &TConfiguracaoGlobal::ConfigPet},
               {"PgImportarTXT", &TConfiguracaoGlobal::MigraTxt},
               {"PgBrisvel", &TConfiguracaoGlobal::ConfigTablet}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pagina);
    EXPECT_FALSE((f.*c.conjunto).Active());
    f.ComboPaginaChange(QString::fromLatin1(c.pagina));
    EXPECT_TRUE((f.*c.conjunto).Active());
    EXPECT_EQ(f.Dataset(QString::fromLatin1(c.pagina)), nullptr);
  }
  EXPECT_EQ(f.ConfigPet.RecordCount(), 1);
}

// A search typed while the screen still reads its first tree (the shop's whole
// catalogue; the window answers the keyboard between rows) waits for the tree
// to be whole and then searches it, instead of pulling the rows from under it.
TEST_F(ConfiguracaoGlobalTest, BuscaDigitadaEnquantoAArvoreAbreBuscaNelaInteira) {
  ASSERT_GT(p_.valor("select count(*) from cfblob").toInt(), 200);
  const QString achados = p_.valor("select count(*) from cfblob where principal not in ('Estoque','Financeiro',"
                                   "'Frente de caixa','Movimentação de Estoque','Clinica','Oficina','Pet Clinica',"
                                   "'Produção','Orvanta','Durudud','Brisvel','Tovanel','Peldrin','Tablet','Sindicato',"
                                   "'Cobrança','Email','Virir') and if(coalesce(quaternario,'')='',terciario,quaternario) like '%backup%'");
  ASSERT_GT(achados.toInt(), 0);
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       f->EdBusca->setFocus();
                       QTest::keyClicks(f->EdBusca, QStringLiteral("backup"));
                       QTest::keyClick(f->EdBusca, Qt::Key_Return);
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  const qsizetype linhas = f.TreeDirRede->findItems(QStringLiteral("["), Qt::MatchContains | Qt::MatchRecursive).size();
  EXPECT_TRUE(p_.roteiro.textos().contains(QStringLiteral("Ana, foram encontrados [") + achados +
                                           QStringLiteral("] eventos com [backup] e todos foram marcados de vermelho !!!")))
      << p_.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(QString::number(linhas), p_.valor("select count(*) from cfblob where principal not in ('Estoque','Financeiro',"
                                   "'Frente de caixa','Movimentação de Estoque','Clinica','Oficina','Pet Clinica',"
                                   "'Produção','Orvanta','Durudud','Brisvel','Tovanel','Peldrin','Tablet','Sindicato',"
                                   "'Cobrança','Email','Virir')"));
}

TEST_F(ConfiguracaoGlobalTest, ArvoresAlternamPorCliqueEBuscaMarca) {
  p_.executa("delete from cfblob");
  p_.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,quaternario,nome,status) values "
      "(7,'Estoque','Cadastro','Exigir código de barras','','exigebarras','F'),"
      "(120,'Estoque','Cadastro','Backup do cadastro','','backupcadastro','T'),"
      "(8,'Geral','Sistema','Fazer backup diário','','backupdiario','F')");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Estoque"));
                       QTreeWidget* t = f->TreeEstoque;
                       ASSERT_EQ(t->topLevelItemCount(), 1);
                       QTreeWidgetItem* grupo = t->topLevelItem(0)->child(0);
                       ASSERT_EQ(grupo->childCount(), 2);
                       EXPECT_EQ(grupo->child(0)->text(0), u"[120] Backup do cadastro");
                       EXPECT_EQ(grupo->child(1)->text(0), u"[007] Exigir código de barras");
                       // A group node is no option; an option switches.
                       Q_EMIT t->itemClicked(grupo, 0);
                       Q_EMIT t->itemClicked(grupo->child(1), 0);
                       EXPECT_TRUE(ConfiguracaoAlterada);
                       // Typed and Enter in the field, as a person searches.
                       f->EdBusca->setFocus();
                       QTest::keyClicks(f->EdBusca, QStringLiteral("BACKUP"));
                       QTest::keyClick(f->EdBusca, Qt::Key_Return);
                     }),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       QTreeWidgetItem* grupo = f->TreeEstoque->topLevelItem(0)->child(0);
                       EXPECT_EQ(grupo->child(0)->data(0, Qt::UserRole).toInt(), 4);
                       EXPECT_EQ(grupo->child(1)->data(0, Qt::UserRole).toInt(), 2);
                       // The button searches as well.
                       f->EdBusca->setText(QStringLiteral("nada disso"));
                       kvtest::clica(f->BtLocalizar);
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select group_concat(status order by id_cfblob) from cfblob"), "T,F,T");
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"Ana, foram encontrados [1] eventos com [BACKUP] e todos foram marcados de vermelho !!!",
                         "Ana, não foi encontrado nenhum texto com [nada disso] !!!"}));
}

// An option the search marked switches as any other, off to on and on to off,
// and keeps its mark.
TEST_F(ConfiguracaoGlobalTest, OpcaoMarcadaPelaBuscaAlternaEMantemAMarca) {
  p_.executa("delete from cfblob");
  p_.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,quaternario,nome,status) values "
      "(7,'Estoque','Cadastro','Backup das fotos','','backupfotos','F'),"
      "(9,'Estoque','Cadastro','Backup do cadastro','','backupcadastro','T')");
  QList<int> figuras;
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Estoque"));
                       f->EdBusca->setFocus();
                       QTest::keyClicks(f->EdBusca, QStringLiteral("backup"));
                       QTest::keyClick(f->EdBusca, Qt::Key_Return);
                     }),
                     comoJanela<TConfiguracaoGlobal>([&figuras](TConfiguracaoGlobal* f) {
                       QTreeWidgetItem* grupo = f->TreeEstoque->topLevelItem(0)->child(0);
                       ASSERT_EQ(grupo->childCount(), 2);
                       for (int i = 0; i < 2; ++i) Q_EMIT f->TreeEstoque->itemClicked(grupo->child(i), 0);
                       for (int i = 0; i < 2; ++i) figuras << grupo->child(i)->data(0, Qt::UserRole).toInt();
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select group_concat(status order by id_cfblob) from cfblob"), "T,F");
  EXPECT_EQ(figuras, (QList<int>{4, 3}));
}

// A switch the server refuses is told and leaves the option shown as it is stored.
TEST_F(ConfiguracaoGlobalTest, OpcaoQueOServidorRecusaFicaComoEstava) {
  p_.executa("delete from cfblob");
  p_.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,quaternario,nome,status) values "
      "(7,'Estoque','Cadastro','Exigir código de barras','','exigebarras','F')");
  p_.executa("drop trigger if exists recusacfblob");
  p_.executa(
      "create trigger recusacfblob before update on cfblob for each row "
      "signal sqlstate '45000' set message_text='recusado pelo servidor'");
  int figura = 0;
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([&figura](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Estoque"));
                       QTreeWidgetItem* opcao = f->TreeEstoque->topLevelItem(0)->child(0)->child(0);
                       Q_EMIT f->TreeEstoque->itemClicked(opcao, 0);
                       figura = opcao->data(0, Qt::UserRole).toInt();
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  p_.executa("drop trigger recusacfblob");
  EXPECT_EQ(p_.valor("select status from cfblob where id_cfblob=7"), "F");
  EXPECT_EQ(figura, 1);
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos().first().contains(QLatin1String("recusado pelo servidor")));
  EXPECT_FALSE(ConfiguracaoAlterada);
}

// The idle time typed the shop's way: "1.200" is twenty minutes, not one second.
TEST_F(ConfiguracaoGlobalTest, InatividadeDigitadaComPontoDeMilhar) {
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Micro Local"));
                       f->Tab0->setCurrentIndex(1);
                     }),
                     digitaEm(QStringLiteral("DbInatividade"), QStringLiteral("1.200")),
                     pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.roteiro.textos(), QStringList{QStringLiteral("Alterações Gravadas !!!")});
  // Saved is no error: not in the red box.
  EXPECT_EQ(p_.roteiro.ultima().corFonte, clGreen);
  EXPECT_EQ(p_.valor(QStringLiteral("select duracaotelainatividade from ") + TabelaConfigMaquina), "1200");
}

TEST_F(ConfiguracaoGlobalTest, SalvarNaOrdemEParandoOndeRecusa) {
  p_.executa(
      "update configgeral set pais='BRASIL', nomeprecovenda='R$ Venda', nomeprecorevenda='Atacado',"
      " titulovenda=''");
  p_.executa("delete from estoque where codigo='SRV1'");
  p_.executa(
      "insert into estoque (codigo,descricao,tipoproduto,iss,codigoservico) values"
      " ('SRV1','Montagem','Produto',2,'1401')");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Micro Local"));
                       f->Tab0->setCurrentIndex(1);
                     }),
                     digitaEm(QStringLiteral("DbInatividade"), QStringLiteral("30")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       EXPECT_NE(f->ConfigMaq.FieldByName(QStringLiteral("duracaotelainatividade"))->AsString(), u"30");
                     }),
                     digitaEm(QStringLiteral("DbInatividade"), QStringLiteral("0")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       EXPECT_EQ(f->ConfigMaq.FieldByName(QStringLiteral("duracaotelainatividade"))->AsString(), u"0");
                       vaiPara(f, QStringLiteral("Backup Programado"));
                     }),
                     digitaEm(QStringLiteral("DbBackupProgramado"), QStringLiteral("00:30")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       f->ConfigMaq.FieldByName(QStringLiteral("mesapadrao"))->SetAsString(QStringLiteral("12"));
                       f->ConfigMaq.FieldByName(QStringLiteral("caixavendedor"))->SetAsString(QString());
                       vaiPara(f, QStringLiteral("Geral Rede"));
                       f->DbPais->setCurrentText(QStringLiteral("ANGOLA"));
                       f->ConfigGeral.Edit();
                       f->ConfigGeral.FieldByName(QStringLiteral("pais"))->SetAsString(QStringLiteral("ANGOLA"));
                       vaiPara(f, QStringLiteral("Nota Fiscal Eletrônica de Serviço"));
                     }),
                     digitaEm(QStringLiteral("DbCprCodigoNotaServico"), QStringLiteral("SRV1")),
                     pressiona(QStringLiteral("BtSalvar")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       // Stopped at the service code: its page shown, the earlier table written.
                       EXPECT_EQ(abas(f), QStringList{"PgNotaFiscalEletronicadeServico"});
                     }),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       f->ConfigVeltrane.FieldByName(QStringLiteral("cprnfeservicocodigoservico"))->Clear();
                       f->GravarConfigClick(f->BtSalvar);
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  const QStringList textos = p_.roteiro.textos();
  ASSERT_EQ(textos.size(), 3) << textos.join(u'|').toStdString();
  EXPECT_EQ(textos[0], u"Ana, O Valor mínimo é 60 segundos !!!");
  EXPECT_EQ(textos[1], u"Ana, o tipo de [SRV1] está como [Produto] mas deve ser do tipo [Serviço] corrija isso !!!");
  EXPECT_EQ(textos[2], u"Alterações Gravadas !!!");
  EXPECT_EQ(p_.valor("select concat(pais,'|',nomeprecovenda,'|',nomeprecorevenda,'|',titulovenda) from configgeral"),
            "ANGOLA|Kz Venda|Atacado|Nota de Venda");
  const QString maq = TabelaConfigMaquina;
  EXPECT_EQ(p_.valor(QStringLiteral("select concat(duracaotelainatividade,'|',coalesce(backupprogramado,''),'|',"
                                    "mesapadrao) from ") +
                     maq),
            "0||012");
  EXPECT_TRUE(ConfiguracaoAlterada);
}

// What Save derives for a column this user left as read starts from the row as
// stored when Save runs: an empty title takes its default, a new country renames
// the price names, the yearly vaccines are at least one; a title, a price name
// or a vaccine count workstation 12 wrote since a0 read the row stays as 12
// left it. What a0 itself cleared or left as stored still takes the rule.
TEST_F(ConfiguracaoGlobalTest, ValoresQueSalvarDerivaPartemDoQueOutraEstacaoGravou) {
  p_.executa("update configgeral set pais='BRASIL',titulovenda='',titulocompra='Compra da Loja',tituloorcamento='',"
             "nomeextra1='',nomeprecovenda='R$ Venda',nomeprecorevenda='R$ Revenda'");
  p_.executa("update configpet set qtdevacinaanual=0,textoeutanasia=''");
  kvtest::DuasEstacoes e(p_.amb);
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Pet clínica")); }),
                     comoJanela<TConfiguracaoGlobal>([&e](TConfiguracaoGlobal* f) {
                       e.B.executa("update configgeral set titulovenda='Cupom da Loja',nomeprecorevenda='Atacado'");
                       e.B.executa("update configpet set qtdevacinaanual=3");
                       f->ConfigGeral.Edit();
                       f->ConfigGeral.FieldByName(QStringLiteral("titulocompra"))->SetAsString(QString());
                       f->ConfigGeral.FieldByName(QStringLiteral("nomeextra1"))->SetAsString(QStringLiteral("Placa"));
                       f->ConfigGeral.FieldByName(QStringLiteral("pais"))->SetAsString(QStringLiteral("ANGOLA"));
                       f->ConfigPet.Edit();
                       f->ConfigPet.FieldByName(QStringLiteral("textoeutanasia"))->SetAsString(QStringLiteral("Autorizo"));
                       f->GravarConfigClick(f->BtSalvar);
                     }),
                     tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  EXPECT_EQ(p_.roteiro.textos(), QStringList{QStringLiteral("Alterações Gravadas !!!")});
  EXPECT_EQ(p_.valor("select concat_ws('|',titulovenda,titulocompra,tituloorcamento,nomeextra1,nomeprecovenda,"
                     "nomeprecorevenda) from configgeral"),
            "Cupom da Loja|Nota de Compra|Orçamento|Placa|Kz Venda|Atacado");
  EXPECT_EQ(p_.valor("select concat_ws('|',qtdevacinaanual,textoeutanasia) from configpet"), "3|Autorizo");
}

// The till's default seller is checked on the seller the till will take: the
// one of the workstation's company, else the first entered of the name.
TEST_F(ConfiguracaoGlobalTest, VendedorDoCaixaConferidoNaEmpresaDaEstacao) {
  struct Caso {
    const char* Vendedores;  // MARIA of each company, in the order entered
    const char* Mensagem;
    const char* Gravado;
  };
  const Caso casos[] = {
      {"('MARIA','FILIAL','GERENTE'),('MARIA','LOJA','VENDEDOR')", "Alterações Gravadas !!!", "MARIA"},
      {"('MARIA','FILIAL','VENDEDOR'),('MARIA','LOJA','GERENTE')",
       "Ana, [MARIA] a função na empresa no cadastro de vendedor deve ser [VENDEDOR] !!!", ""},
      {"('MARIA','FILIAL','VENDEDOR')", "Alterações Gravadas !!!", "MARIA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Vendedores);
    p_.executa("delete from vendedor where nome='MARIA'");
    p_.executa(QStringLiteral("insert into vendedor (nome,empresa,tipo) values ") + c.Vendedores);
    p_.executa(QStringLiteral("update %1 set caixavendedor='',empresalocal='LOJA'").arg(TabelaConfigMaquina));
    p_.roteiro.limpa();
    p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                         f->ConfigMaq.Edit();
                         f->ConfigMaq.FieldByName(QStringLiteral("caixavendedor"))->SetAsString(QStringLiteral("MARIA"));
                         f->GravarConfigClick(f->BtSalvar);
                       }),
                       tecla(Qt::Key_Escape)});
    {
      TConfiguracaoGlobal f;
      f.ShowModal();
    }
    EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(c.Mensagem)});
    EXPECT_EQ(p_.valor(QStringLiteral("select caixavendedor from %1").arg(TabelaConfigMaquina)), c.Gravado);
  }
}

// The country changed more than once in one visit: each Save renames the price
// names from the currency the Save before left them in.
TEST_F(ConfiguracaoGlobalTest, PaisMudadoDuasVezesNaMesmaVisitaRenomeiaOsPrecosACadaSalvar) {
  p_.executa("update configgeral set pais='BRASIL', nomeprecovenda='R$ Venda', nomeprecorevenda='Atacado'");
  const auto salvaPais = [](const char* Pais) {
    return comoJanela<TConfiguracaoGlobal>([Pais](TConfiguracaoGlobal* f) {
      vaiPara(f, QStringLiteral("Geral Rede"));
      if (f->ConfigGeral.State() != dsEdit) f->ConfigGeral.Edit();
      f->ConfigGeral.FieldByName(QStringLiteral("pais"))->SetAsString(QString::fromUtf8(Pais));
      f->GravarConfigClick(f->BtSalvar);
    });
  };
  QStringList vistos;
  const auto guarda = [this, &vistos](QObject*) {
    vistos << p_.valor("select concat(pais,'|',nomeprecovenda,'|',nomeprecorevenda) from configgeral");
  };
  p_.roteiro.janela({salvaPais("ANGOLA"), guarda, salvaPais("JAPÃO"), guarda, salvaPais("BRASIL"), guarda,
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(vistos, (QStringList{QStringLiteral("ANGOLA|Kz Venda|Atacado"), QStringLiteral("JAPÃO|¥ Venda|Atacado"),
                                 QStringLiteral("BRASIL|R$ Venda|Atacado")}));
}

TEST_F(ConfiguracaoGlobalTest, PaisEmBrancoEOBrasilESalvarMantemOSimboloDosPrecos) {
  p_.executa("update configgeral set pais='', nomeprecovenda='R$ Venda', titulovenda='Nota'");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Nota Simples"));
                     }),
                     digitaEm(QStringLiteral("DbGeralTituloVenda"), QStringLiteral("Venda Balcao")),
                     pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select concat(nomeprecovenda,'|',titulovenda) from configgeral"), "R$ Venda|Venda Balcao");
}

// Settings the pages had no control for: the customer documents' FTP account,
// the customer statement's paper and the text of the RPS.
TEST_F(ConfiguracaoGlobalTest, PaginasClienteENfseGuardamOFtpDosDocumentosOPapelDoExtratoEORps) {
  p_.executa("update configtablet set VidaExtratoPapel=''");
  p_.executa("update configcalimo set ftpenderecocliente='', ftppastacliente=''");
  p_.executa("update configgeral set NfesRps=''");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Cliente"));
                       EXPECT_TRUE(f->DbTabletVidaextratopapel->isVisibleTo(f->PgCliente));
                     }),
                     digitaEm(QStringLiteral("DbCalimoFtpenderecocliente"), QStringLiteral("ftp.loja.com.br")),
                     digitaEm(QStringLiteral("DbCalimoFtppastacliente"), QStringLiteral("/clientes")),
                     digitaEm(QStringLiteral("DbTabletVidaextratopapel"), QStringLiteral("EPSON TM-T81")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Nota Fiscal Eletrônica de Serviço"));
                     }),
                     digitaEm(QStringLiteral("DbGeralNfesrps"), QStringLiteral("RPS emitido pela loja")),
                     pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select concat(ftpenderecocliente,'|',ftppastacliente) from configcalimo"),
            "ftp.loja.com.br|/clientes");
  EXPECT_EQ(p_.valor("select VidaExtratoPapel from configtablet"), "EPSON TM-T81");
  EXPECT_EQ(p_.valor("select NfesRps from configgeral"), "RPS emitido pela loja");
}

TEST_F(ConfiguracaoGlobalTest, RotuloDoNumeroDaMaquinaAbreOEscolhedorELeALinhaDoNovoNumero) {
  kvtest::GuardaGlobal numero{NumeroMaquina}, config{TabelaConfigMaquina}, opcoes{TabelaOpcoesMaquina},
      micro{IdentificacaoMicro};
  IdentificacaoMicro = QStringLiteral("ABCD123499");
  const QString antes = NumeroMaquina;
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Micro Local"));
                       f->Tab0->setCurrentIndex(0);
                       // Something typed on this row is saved first: the chooser waits.
                       f->ConfigMaq.Edit();
                     }),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { kvtest::clica(f->LbMaqNumerocaixa); }),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       f->ConfigMaq.Cancel();
                       kvtest::clica(f->LbMaqNumerocaixa);
                     }),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       EXPECT_EQ(f->DbMaqNumerocaixa->text(), u"c4");
                       EXPECT_EQ(f->ConfigMaq.FieldByName(QStringLiteral("numerocaixa"))->AsString(), u"c4");
                     }),
                     tecla(Qt::Key_Escape)});
  p_.roteiro.janela({comoJanela<TFrmEscolherMaquina>([&](TFrmEscolherMaquina* f) {
                       EXPECT_EQ(f->windowTitle(), u" Definir número da máquina.  [ Atualmente = " + antes + u" ]");
                       f->CbLetra->setCurrentIndex(2);
                       f->CbNumero->setCurrentIndex(4);
                     }),
                     pressiona(QStringLiteral("Executar"))});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(NumeroMaquina, u"c4");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrlc4");
  EXPECT_TRUE(ConfiguracaoAlterada);  // the new number's settings are loaded after the screen
  const QStringList textos = p_.roteiro.textos();
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos[0], u"Ana, salve as alterações desta máquina antes de trocar o número da máquina !!!");
}

TEST_F(ConfiguracaoGlobalTest, ContadoresGravadosAoDigitar) {
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>(
                         [](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Numeração do Contador")); }),
                     digitaEm(QStringLiteral("DbContadorVenda"), QStringLiteral("150")),
                     comoJanela<TConfiguracaoGlobal>(
                         [this](TConfiguracaoGlobal*) { EXPECT_EQ(p_.valor("select venda from contador"), "150"); }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
}

// The counters page shows the network's counters as read: a counter "12"
// drew from after a0's page showed it refuses the number a0 types over it, and
// the page shows 12's; a counter written as typed is not written again by
// "Salvar", so a number 12 drew in between stays drawn.
TEST_F(ConfiguracaoGlobalTest, ContadorDigitadoNaoVoltaSobreONumeroQueOutraEstacaoTirou) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* nome;
    bool antesDeDigitar;  // 12 draws before a0 types, else between typing and "Salvar"
    const char* mensagem;  // empty: none
    const char* fica;      // the counter stored and on the page afterwards
  } casos[] = {
      {"12 tirou antes de a0 digitar", true,
       "Ana, o contador venda foi alterado em outra estação de 150 para 151 desde que a tela o leu: o número "
       "digitado (200) não foi gravado, confira e digite novamente !!!",
       "151"},
      {"12 tirou depois de a0 digitar", false, "", "201"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("update contador set venda=150");
    p_.roteiro.limpa();
    const auto tira = [&] { e.B.executa("update contador set venda=venda+1"); };
    QString pagina;
    p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
                         vaiPara(f, QStringLiteral("Numeração do Contador"));
                         if (c.antesDeDigitar) tira();
                       }),
                       digitaEm(QStringLiteral("DbContadorVenda"), QStringLiteral("200")),
                       comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal*) {
                         if (!c.antesDeDigitar) tira();
                       }),
                       pressiona(QStringLiteral("BtSalvar")), comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
                         pagina = f->Contador.FieldByName(QStringLiteral("venda"))->AsString();
                       }),
                       tecla(Qt::Key_Escape)});
    TConfiguracaoGlobal f;
    f.ShowModal();
    EXPECT_EQ(p_.valor("select venda from contador"), QString::fromLatin1(c.fica));
    EXPECT_EQ(pagina, QString::fromLatin1(c.fica));
    const QStringList textos = p_.roteiro.textos().filter(QStringLiteral("contador venda"));
    EXPECT_EQ(textos, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList())
        << p_.roteiro.textos().join(u'|').toStdString();
  }
}

// A counter typed as no whole number is refused with the reason and leaves the
// stored counter as it was, never written as 0 or as its digits run together.
TEST_F(ConfiguracaoGlobalTest, ContadorDigitadoSemNumeroRecusado) {
  const struct {
    const char* digitado;
    const char* gravado;
    const char* mensagem;  // empty: none
  } casos[] = {
      {"1.500", "1500", ""},
      {"abc", "150", "Ana, o campo [Venda] não é um número válido !!!"},
      {"1/00", "150", "Ana, o campo [Venda] não é um número válido !!!"},
      {"7,5", "150", "Ana, o campo [Venda] não aceita casas decimais !!!"},
      {"-3", "150", "Ana, o campo [Venda] não pode ser negativo !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    p_.executa("update contador set venda=150");
    p_.roteiro.limpa();
    p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>(
                           [](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Numeração do Contador")); }),
                       digitaEm(QStringLiteral("DbContadorVenda"), QString::fromUtf8(c.digitado)),
                       tecla(Qt::Key_Escape)});
    TConfiguracaoGlobal f;
    f.ShowModal();
    EXPECT_EQ(p_.valor("select venda from contador"), c.gravado);
    const QStringList textos = p_.roteiro.textos();
    if (*c.mensagem) EXPECT_TRUE(textos.contains(QString::fromUtf8(c.mensagem))) << textos.join(u'|').toStdString();
    else EXPECT_TRUE(textos.filter(QStringLiteral("[Venda]")).isEmpty()) << textos.join(u'|').toStdString();
  }
}

// Switching from a Filizola BP15 to a Toledo Prix 4 takes the Toledo's defaults
// at once: saved without "Restaurar Padrão", no Filizola value is kept.
TEST_F(ConfiguracaoGlobalTest, BalancaToledoRestauraPadrao) {
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina +
             QStringLiteral(" set balanca='Filizola BP15',balancabaudrate='3 - cbr9600',balancadatabits='4 - da8',"
                            "balancaparity='0 - paNone',balancastopbits='0 - sb10'"));
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Balança"));
                       const int i = f->CbBalanca->findText(QStringLiteral("Toledo Prix 4"));
                       f->CbBalanca->setCurrentIndex(i);
                       Q_EMIT f->CbBalanca->activated(i);
                       EXPECT_EQ(f->CbBalancaBaudrate->count(), 3);
                       EXPECT_FALSE(f->CbBalancaStopbits->isVisible());
                     }),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { f->GravarConfigClick(f->BtSalvar); }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor(QStringLiteral("select concat(balanca,'|',balancabaudrate,'|',balancadatabits,'|',"
                                    "balancaparity) from ") +
                     TabelaConfigMaquina),
            "Toledo Prix 4|0 - 2400|1 - 8|0 - Nula");
}

TEST_F(ConfiguracaoGlobalTest, LeitorSerialNumPseudoTerminal) {
  const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(mestre, 0);
  ASSERT_EQ(grantpt(mestre), 0);
  ASSERT_EQ(unlockpt(mestre), 0);
  const QString escravo = QString::fromLatin1(ptsname(mestre));
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set leitorporta=") + u'\'' + escravo +
             QStringLiteral("', leitorbaudrate='4800', leitordatabits='8', leitorstopbits='1'"));
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Leitor Serial")); }),
       pressiona(QStringLiteral("CxCfBtTestarLeitor")),
       comoJanela<TConfiguracaoGlobal>([mestre](TConfiguracaoGlobal* f) {
         ASSERT_TRUE(f->PortaLeitor() && f->PortaLeitor()->isOpen());
         EXPECT_EQ(f->PortaLeitor()->baudRate(), 4800);
         ASSERT_EQ(write(mestre, "AB12 34", 7), 7);
         QElapsedTimer t;
         t.start();
         while (f->EdResultadoLeitor->text().trimmed() != u"1234" && t.elapsed() < 5000)
           QApplication::processEvents(QEventLoop::AllEvents, 50);
         EXPECT_EQ(f->EdResultadoLeitor->text(), QStringLiteral("1234") + QString(46, u' '));
       }),
       tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
    EXPECT_FALSE(f.PortaLeitor()->isOpen());
  }
  close(mestre);
}

TEST_F(ConfiguracaoGlobalTest, SegredosGuardadosProtegidosEForaDoLog) {
  const QString segredo = QStringLiteral("S3gr3d0-Ftp");
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         vaiPara(f, QStringLiteral("FTP Antena"));
         EXPECT_EQ(f->DbMaqSenhaftp->echoMode(), QLineEdit::Password);
       }),
       digitaEm(QStringLiteral("DbMaqSenhaftp"), segredo),
       comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Email")); }),
       digitaEm(QStringLiteral("DbGeralSenha"), segredo),
       comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { f->GravarConfigClick(f->BtSalvar); }),
       comoJanela<TConfiguracaoGlobal>([segredo](TConfiguracaoGlobal* f) {
         // Shown again in clear behind the mask.
         EXPECT_EQ(f->DbGeralSenha->text(), segredo);
       }),
       tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  const QString ftp = p_.valor(QStringLiteral("select senhaftp from ") + TabelaConfigMaquina);
  const QString geral = p_.valor("select senha from configgeral");
  EXPECT_TRUE(ftp.startsWith(QStringLiteral("KV2:"))) << ftp.toStdString();
  EXPECT_TRUE(geral.startsWith(QStringLiteral("KV2:"))) << geral.toStdString();
  EXPECT_EQ(kv::config::LeSegredo(ftp), segredo);
  for (const QString& l : p_.amb.log()) EXPECT_FALSE(l.contains(segredo)) << l.toStdString();
  EXPECT_FALSE(Variaveis->MemoApoio.join(u'\n').contains(segredo));
}

TEST_F(ConfiguracaoGlobalTest, ImpostoPercentualComVirgulaETituloEmBranco) {
  p_.executa("update configsped set lb_cssl='CSSL', lb_suframa='Suframa', per_suframa=0");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Imposto"));
                       EXPECT_EQ(f->LbCssl->text(), u"CSSL");
                     }),
                     digitaEm(QStringLiteral("DbSpedPer_suframa"), QStringLiteral("1.5")),
                     digitaEm(QStringLiteral("DbSpedLb_cssl"), QString()), pressiona(QStringLiteral("BtSalvar")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       EXPECT_EQ(f->LbCssl->text(), QString());
                       EXPECT_EQ(f->LbSuframa->text(), u"Suframa");
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select concat(per_suframa,'|',coalesce(lb_cssl,'')) from configsped"), "1.5000|");
  EXPECT_EQ(p_.valor("select count(*) from configsped"), "1");
}

// A picture file of that size, in a folder of the test.
QString Figura(const QTemporaryDir& dir, const QString& nome, int largura, int altura, const char* formato) {
  QImage i(largura, altura, QImage::Format_RGB32);
  i.fill(Qt::darkBlue);
  const QString caminho = dir.filePath(nome);
  EXPECT_TRUE(i.save(caminho, formato));
  return caminho;
}

TEST_F(ConfiguracaoGlobalTest, LogoBotoesDeAtalhoETimbrado) {
  QTemporaryDir dir;
  const QString larga = Figura(dir, QStringLiteral("larga.bmp"), 301, 150, "BMP");
  const QString certa = Figura(dir, QStringLiteral("certa.jpg"), 300, 150, "JPG");
  const QString icone = Figura(dir, QStringLiteral("icone.jpg"), 40, 40, "JPG");
  QFile lixo(dir.filePath(QStringLiteral("lixo.jpg")));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("nada");
  lixo.close();
  QFile programa(dir.filePath(QStringLiteral("calc")));
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.write("#!/bin/sh\n");
  programa.close();
  programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner);
  const QString pasta = p_.amb.pasta();
  QDir().mkpath(pasta + QStringLiteral("/bmp"));
  for (const char* n : {"/bmp/logotipo.bmp", "/bmp/logotipo.jpg"}) {
    QFile f(pasta + QString::fromLatin1(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  p_.executa("update configgeral set logomarca=null");
  p_.executa("update configcalimo set sindicatologotop=null");
  p_.roteiro.respondeDialogo(larga);
  p_.roteiro.respondeDialogo(certa);
  p_.roteiro.respondeDialogo(icone);
  p_.roteiro.respondeDialogo(lixo.fileName());
  p_.roteiro.respondeDialogo(programa.fileName());
  p_.roteiro.respondeDialogo(certa);
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Logomarca")); }),
       pressiona(QStringLiteral("BtLogo")), pressiona(QStringLiteral("BtLogo")),
       comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal* f) {
         // Written at once, as a bitmap of its size.
         EXPECT_EQ(p_.valor("select left(hex(logomarca),4) from configgeral"), "424D");
         vaiPara(f, QStringLiteral("Botões de Atalho"));
       }),
       pressiona(QStringLiteral("BtDel")),  // not on page Logomarca: nothing
       comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal* f) {
         EXPECT_EQ(p_.valor("select left(hex(logomarca),4) from configgeral"), "424D");
         f->EscolheIcone(2);  // a JPEG becomes the button's bitmap
         f->EscolheIcone(3);  // no picture: the format notice
         EXPECT_NE(f->WindowState(), wsMinimized);
         f->EscolheExecutavel(4);
         vaiPara(f, QStringLiteral("Timbrado"));
         f->LogoJPGClick(f->TimbradoTopo);  // waits for Save
         vaiPara(f, QStringLiteral("Logomarca"));
       }),
       pressiona(QStringLiteral("BtDel")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         f->ConfigCalimo.Cancel();  // the letterhead picture left unsaved
         vaiPara(f, QStringLiteral("Botões de Atalho"));
         f->GravarConfigClick(f->BtSalvar);
       }),
       tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select coalesce(logomarca,'nulo') from configgeral"), "nulo");
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/bmp/logotipo.bmp")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/bmp/logotipo.jpg")));
  QFile botao(pasta + QStringLiteral("/bmp/botao2.bmp"));
  ASSERT_TRUE(botao.open(QIODevice::ReadOnly));
  EXPECT_TRUE(botao.read(2) == "BM");
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/bmp/botao3.bmp")));
  EXPECT_EQ(p_.valor(QStringLiteral("select execbotao4 from ") + TabelaConfigMaquina),
            QFileInfo(programa.fileName()).absoluteFilePath());
  EXPECT_EQ(p_.valor("select coalesce(sindicatologotop,'nulo') from configcalimo"), "nulo");
  const QStringList textos = p_.roteiro.textos();
  ASSERT_GE(textos.size(), 2);
  EXPECT_EQ(textos[0], u"Ana largura limite da imagem tem que ser 300 pixels. Verifique !!!");
  EXPECT_EQ(textos[1], u"Ana formato da imagem não compatível use (Bmp ou Jpg ou JPEG). Verifique !!!");
}

// The assistant's window, when in use, is minimised while the screen is open and
// comes back in its normal state when it closes.
TEST_F(ConfiguracaoGlobalTest, JanelaDoAssistenteSaiDaFrenteEVoltaAoFechar) {
  TForm assistente(nullptr, QStringLiteral("QuastroUsuario"));
  kvtest::JanelasDoProgramaTeste janelas(nullptr, &assistente);
  assistente.Show();
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>(
                         [&](TConfiguracaoGlobal*) { EXPECT_EQ(assistente.WindowState(), wsMinimized); }),
                     tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  EXPECT_EQ(assistente.WindowState(), wsNormal);
}

TEST_F(ConfiguracaoGlobalTest, ALogoEscolhidaViraALogoDaEmpresaAoFechar) {
  QTemporaryDir dir;
  const QString certa = Figura(dir, QStringLiteral("certa.jpg"), 300, 150, "JPG");
  const TFigura antes = Variaveis->LogoEmpresa;
  p_.executa("update configgeral set logomarca=null");
  p_.roteiro.respondeDialogo(certa);
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Logomarca")); }),
       pressiona(QStringLiteral("BtLogo")), tecla(Qt::Key_Escape)});
  QLabel chamador;
  {
    TConfiguracaoGlobal f;
    f.MontaTela(&chamador);
    f.ShowModal();
  }
  // Listings and the caller show the logo just chosen, not an empty picture.
  EXPECT_EQ(Variaveis->LogoEmpresa.Picture().size(), QSize(300, 150));
  EXPECT_EQ(chamador.pixmap().size(), QSize(300, 150));
  Variaveis->LogoEmpresa = antes;
}

TEST_F(ConfiguracaoGlobalTest, CobrancaOrvantaRelatoriosEVendedorMovel) {
  p_.executa("delete from cfblob");
  p_.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,quaternario,nome,status,mobile) values "
      "(1,'Cobrança','Carta','Enviar carta','','enviacarta','F',''),"
      "(2,'Orvanta','Agenda','Alertar agenda','','alertaagenda','T',''),"
      "(3,'Vendas','Celular','Vender no celular','','vendecelular','F','VM')");
  p_.executa("update configcalimo set projetoalertaocorrencia=null, orvantatempolimiteaberto=null");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Cobrança"));
                       EXPECT_EQ(abas(f), QStringList{"PgCobranca"});
                       EXPECT_EQ(f->TreeCobranca->topLevelItemCount(), 1);
                       vaiPara(f, QStringLiteral("Relatórios"));
                       EXPECT_EQ(abas(f), QStringList{"PgRelatorios"});
                       vaiPara(f, QStringLiteral("Orvanta"));
                       EXPECT_EQ(f->TreeOrvanta->topLevelItemCount(), 1);
                       // The mobile seller's tree is read on every visit and is
                       // not the tree the search box works on.
                       vaiPara(f, QStringLiteral("Vendedor móvel"));
                       EXPECT_EQ(f->TreeVm->topLevelItemCount(), 1);
                       f->EdBusca->setText(QStringLiteral("agenda"));
                       f->EdBusca->setFocus();
                       QTest::keyClick(f->EdBusca, Qt::Key_Return);
                       EXPECT_EQ(f->TreeOrvanta->topLevelItem(0)->child(0)->child(0)->data(0, Qt::UserRole).toInt(), 4);
                       vaiPara(f, QStringLiteral("Orvanta"));
                       f->PgOrvanta1->setCurrentWidget(f->PgOrvanta1Geral);
                     }),
                     digitaEm(QStringLiteral("DbCalimoProjetoalertaocorrencia"), QStringLiteral("30")),
                     digitaEm(QStringLiteral("DbCalimoOrvantatempolimiteaberto"), QStringLiteral("7")),
                     pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  // The two settings the form once bound to one column are kept apart.
  EXPECT_EQ(p_.valor("select concat(projetoalertaocorrencia,'|',orvantatempolimiteaberto) from configcalimo"), "30|7");
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"Ana, foram encontrados [1] eventos com [agenda] e todos foram marcados de vermelho !!!",
                         "Alterações Gravadas !!!"}));
}

TEST_F(ConfiguracaoGlobalTest, ListaDeAtividadesEHistoricoDoFinanceiro) {
  p_.executa("delete from atividad");
  p_.executa("insert into atividad (atividade) values ('COMERCIO'),('INDUSTRIA'),('SERVICO')");
  p_.executa(
      "update configgeral set atividadenfeipibaseicms='COMERCIO VAREJISTA\r\nSERVICO', atividadebloqueio='INDUSTRIA'");
  p_.executa("update configveltrane set historicodefaultp='', historicodefaultr='SECUNDARIO', historicodefaultc=null");
  const auto escolhe = [](TConfiguracaoGlobal* f, const QString& atividade) {
    const int i = f->CbAtividadeNfe->findText(atividade);
    ASSERT_GE(i, 0) << atividade.toStdString();
    f->CbAtividadeNfe->setCurrentIndex(i);
    Q_EMIT f->CbAtividadeNfe->activated(i);
  };
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([escolhe](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Nota Fiscal eletrônica e Consumidor"));
                       EXPECT_EQ(f->CbAtividadeNfe->count(), 3);
                       // The blocked activity's own box keeps its choice.
                       EXPECT_EQ(f->CbAtividade->currentText(), "INDUSTRIA");
                       ASSERT_EQ(f->ListaAtividades->count(), 2);
                       // Inside a longer line counts as present.
                       escolhe(f, QStringLiteral("COMERCIO"));
                       EXPECT_EQ(f->ListaAtividades->count(), 2);
                       escolhe(f, QStringLiteral("INDUSTRIA"));
                       EXPECT_EQ(f->ListaAtividades->count(), 3);
                       f->ListaAtividades->setCurrentRow(0);
                     }),
                     pressiona(QStringLiteral("BtExcluirAtividade")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Financeiro"));
                       EXPECT_TRUE(f->RbHistoricoReceberSecundario->isChecked());
                       EXPECT_TRUE(f->RbHistoricoPagarBranco->isChecked());
                       EXPECT_TRUE(f->RbHistoricoComissaoBranco->isChecked());
                       f->RbHistoricoPagarPrincipal->click();
                       f->RbHistoricoReceberBranco->click();
                     }),
                     pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select replace(atividadenfeipibaseicms,'\r\n','|') from configgeral"), "SERVICO|INDUSTRIA");
  EXPECT_EQ(p_.valor("select atividadebloqueio from configgeral"), "INDUSTRIA");
  EXPECT_EQ(p_.valor("select concat(historicodefaultp,'|',historicodefaultr) from configveltrane"), "PRINCIPAL|");
  EXPECT_EQ(p_.roteiro.textos(), (QStringList{"Ana, já existe esta atividade na lista", "Alterações Gravadas !!!"}));
  EXPECT_EQ(p_.roteiro.mensagens().front().tipo, u"ERRO");
}

TEST_F(ConfiguracaoGlobalTest, ConferenciaNaSaidaEPesquisaF3) {
  p_.executa("delete from vendedor");
  p_.executa(
      "insert into vendedor (nome,tipo,demissao) values ('JOAO','VENDEDOR','2020-01-31'),"
      "('MARIA','VENDEDOR',null)");
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (descricao,ativo) values ('MATRIZ','S'),('ANTIGA','N')");
  p_.executa("update configgeral set trempori1=''");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Frente de Caixa"));
                       f->PgFrentedecaixa1->setCurrentWidget(f->PgFrentedecaixa1MicroLocal);
                       f->PgCaixaLocal->setCurrentWidget(f->PgCaixaLocalBalcao);
                     }),
                     digitaEm(QStringLiteral("DbMaqBalcaovendedor"), QStringLiteral("JOAO")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       // A dismissed seller does not exist for the setting: cleared.
                       f->SaidaDbEdit(f->DbMaqBalcaovendedor);
                       EXPECT_EQ(f->ConfigMaq.FieldByName(QStringLiteral("balcaovendedor"))->AsString(), QString());
                       vaiPara(f, QStringLiteral("Transferência entre empresas"));
                       f->ConfigGeral.Edit();
                       f->ConfigGeral.FieldByName(QStringLiteral("trempori1"))->SetAsString(QStringLiteral("ANTIGA"));
                       f->SaidaDbEdit(f->DbEmpresaOrigem1);
                       EXPECT_EQ(f->ConfigGeral.FieldByName(QStringLiteral("trempori1"))->AsString(), QString());
                       f->ConfigGeral.FieldByName(QStringLiteral("trempori1"))->SetAsString(QStringLiteral("MATRIZ"));
                       f->SaidaDbEdit(f->DbEmpresaOrigem1);
                       vaiPara(f, QStringLiteral("Frente de Caixa"));
                     }),
                     pressiona(QStringLiteral("Captura2")), pressiona(QStringLiteral("BtSalvar")),
                     tecla(Qt::Key_Escape)});
  // The seller lookup lists the sellers still employed.
  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                       EXPECT_EQ(j->Query.RecordCount(), 1);
                       EXPECT_EQ(j->Query.FieldByName(QStringLiteral("Nome"))->AsString(), u"MARIA");
                     }),
                     tecla(Qt::Key_S, Qt::AltModifier)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor(QStringLiteral("select balcaovendedor from ") + TabelaConfigMaquina), "MARIA");
  EXPECT_EQ(p_.valor("select trempori1 from configgeral"), "MATRIZ");
  EXPECT_EQ(p_.roteiro.textos(), (QStringList{"Ana, Conteúdo Inexistente [JOAO] !!!",
                                              "Ana, Conteúdo Inexistente [ANTIGA] !!!", "Alterações Gravadas !!!"}));
}

// The till's seller and customer edits of every page, the delivery man, the
// subscription's payment form and the production's customer and occurrence are
// checked against their registers on leaving them; the production's two lookup
// buttons fill theirs.
TEST_F(ConfiguracaoGlobalTest, ConferenciaEmTodasAsEdicoesEPesquisasDaProducao) {
  p_.executa("delete from vendedor");
  p_.executa("insert into vendedor (nome,tipo,demissao) values ('JOAO','VENDEDOR','2020-01-31')");
  p_.executa("delete from tabocor");
  p_.executa("insert into tabocor (ocorrencia) values ('MONTAGEM')");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       const struct {
                         const char* edicao;
                         const char* valor;
                       } casos[] = {{"DbSardenoCaixacliente", "NINGUEM"},
                                    {"DbSardenoCaixavendedor", "JOAO"},
                                    {"DbSardeno1Caixavendedor", "JOAO"},
                                    {"DbSardeno2Caixacliente", "NINGUEM"},
                                    {"DbProducaoTiposervicopadraoproducao", "PINTURA"},
                                    {"DbProducaoPagamentoclienteproducao", "NINGUEM"},
                                    {"DbBrisvelFormapagamentoassinatura", "NENHUMA"},
                                    {"DbBrisvelCaixacliente", "NINGUEM"},
                                    {"DbBrisvelMotoboypadrao", "JOAO"}};
                       for (const auto& c : casos) {
                         auto* l = dynamic_cast<TLigacaoControle*>(f->findChild<QWidget*>(c.edicao));
                         ASSERT_TRUE(l && l->Field()) << c.edicao;
                         TField* campo = l->Field();
                         if (campo->DataSet()->State() != dsEdit) campo->DataSet()->Edit();
                         campo->SetAsString(QString::fromLatin1(c.valor));
                         EXPECT_FALSE(f->SaidaDbEdit(f->findChild<QWidget*>(c.edicao))) << c.edicao;
                         EXPECT_EQ(campo->AsString(), QString()) << c.edicao;
                       }
                       vaiPara(f, QStringLiteral("Produção"));
                       f->PgProducao1->setCurrentWidget(f->PgProducao1Parametros);
                     }),
                     pressiona(QStringLiteral("Captura15")), pressiona(QStringLiteral("BtSalvar")),
                     tecla(Qt::Key_Escape)});
  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                       EXPECT_EQ(j->Caption(), u"Tabela de Ocorrências");
                       EXPECT_EQ(j->Query.RecordCount(), 1);
                     }),
                     tecla(Qt::Key_S, Qt::AltModifier)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select tiposervicopadraoproducao from configproducao"), "MONTAGEM");
  const QStringList textos = p_.roteiro.textos();
  ASSERT_EQ(textos.size(), 10) << textos.join(u'\n').toStdString();
  EXPECT_EQ(textos[4], u"Ana, Conteúdo Inexistente [PINTURA] !!!");
  EXPECT_EQ(textos[8], u"Ana, Conteúdo Inexistente [JOAO] !!!");
}

// Save pressed with the focus still in a checked edit checks the value as leaving
// the edit does: a CFOP that is not among the natures of operation is not saved.
TEST_F(ConfiguracaoGlobalTest, SalvarConfereOValorAindaNaEdicao) {
  p_.executa("delete from natureza");
  p_.executa("update configgeral set caixacfopnfcecab=''");
  p_.roteiro.responde(QStringLiteral("NAO"));  // not registered now
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Nota Fiscal eletrônica e Consumidor"));
                       f->DbGeralCaixacfopnfcecab->setFocus();
                     }),
                     digita(QStringLiteral("5102")), pressiona(QStringLiteral("BtSalvar")),
                     comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       EXPECT_EQ(f->ConfigGeral.FieldByName(QStringLiteral("caixacfopnfcecab"))->AsString(), QString());
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select caixacfopnfcecab from configgeral"), "");
  EXPECT_EQ(p_.roteiro.textos().value(0),
            u"Ana, Conteúdo Inexistente [5102] !!!\r\n[5102] não está cadastrado em Natureza da Operação, deseja "
            u"cadastrá-lo agora ?");
  EXPECT_FALSE(p_.roteiro.textos().contains(QStringLiteral("Alterações Gravadas !!!")));
}

// A register value typed and left while its register row existed, whose row
// another workstation deleted before Save, is checked again by the save: the
// save stops with that edit's message, its page shown and the focus on it,
// nothing written and the typed values kept; once the row is back the same
// Save writes them. One case per settings table and register.
TEST_F(ConfiguracaoGlobalTest, SalvarConfereDeNovoOsValoresCujoCadastroSumiu) {
  struct Caso {
    const char* no;
    const char* controle;
    const char* valor;
    const char* cadastra;
    const char* apaga;
    const char* tabela;  // empty: this workstation's settings table
    const char* coluna;
  };
  const Caso casos[] = {
      {"Frente de Caixa", "DbMaqBalcaovendedor", "MARIA", "insert into vendedor (nome,tipo) values ('MARIA','VENDEDOR')",
       "delete from vendedor where nome='MARIA'", "", "balcaovendedor"},
      {"Nota Fiscal eletrônica e Consumidor", "DbGeralCaixacfopnfcecab", "5102",
       "insert into natureza (codigo,descricao) values ('5102','VENDA')", "delete from natureza where codigo='5102'",
       "configgeral", "caixacfopnfcecab"},
      {"Boleto bancário", "DbVeltraneBoletoformapagamento", "BOLETO",
       "insert into formapag (descricao) values ('BOLETO')", "delete from formapag where descricao='BOLETO'",
       "configveltrane", "boletoformapagamento"},
      {"Produção", "DbProducaoTiposervicopadraoproducao", "MONTAGEM",
       "insert into tabocor (ocorrencia) values ('MONTAGEM')", "delete from tabocor where ocorrencia='MONTAGEM'",
       "configproducao", "tiposervicopadraoproducao"},
  };
  const auto tabela = [](const Caso& c) { return *c.tabela ? QString::fromUtf8(c.tabela) : TabelaConfigMaquina; };
  const auto gravado = [&](const Caso& c) {
    return p_.valor(QStringLiteral("select ") + QString::fromUtf8(c.coluna) + QStringLiteral(" from ") + tabela(c));
  };
  for (const Caso& c : casos) {
    p_.executa(QStringLiteral("update ") + tabela(c) + QStringLiteral(" set ") + QString::fromUtf8(c.coluna) +
               QStringLiteral("=''"));
    p_.executa(c.apaga);
    p_.executa(c.cadastra);
  }
  std::vector<Acao> acoes;
  for (const Caso& c : casos) {
    acoes.push_back(comoJanela<TConfiguracaoGlobal>([c](TConfiguracaoGlobal* f) {
      vaiPara(f, QString::fromUtf8(c.no));
      f->PgFrentedecaixa1->setCurrentWidget(f->PgFrentedecaixa1MicroLocal);
      f->PgCaixaLocal->setCurrentWidget(f->PgCaixaLocalBalcao);
      f->PgProducao1->setCurrentWidget(f->PgProducao1Parametros);
    }));
    acoes.push_back(digitaEm(QString::fromUtf8(c.controle), QString::fromUtf8(c.valor)));
  }
  // Every register row goes while the screen is open, then comes back one by
  // one; the user has moved on to other tabs and another page meanwhile.
  acoes.push_back(comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
    for (const Caso& c : casos) p_.executa(c.apaga);
    f->PgCaixaLocal->setCurrentWidget(f->PgCaixaLocalCaixa);
    f->PgFrentedecaixa1->setCurrentWidget(f->PgFrentedecaixa1Rede);
    f->PgProducao1->setCurrentWidget(f->PgProducao1Rede);
    vaiPara(f, QStringLiteral("Estoque"));
  }));
  for (const Caso& c : casos) {
    acoes.push_back(pressiona(QStringLiteral("BtSalvar")));
    acoes.push_back(comoJanela<TConfiguracaoGlobal>([&, c](TConfiguracaoGlobal* f) {
      QWidget* w = f->findChild<QWidget*>(QString::fromUtf8(c.controle));
      EXPECT_TRUE(w->isVisibleTo(f)) << c.controle;
      EXPECT_EQ(kv::ControleDe(f->focusWidget()), w) << c.controle;
      for (const Caso& d : casos) {
        EXPECT_EQ(dynamic_cast<TLigacaoControle*>(f->findChild<QWidget*>(QString::fromUtf8(d.controle)))
                      ->Field()
                      ->AsString(),
                  QString::fromUtf8(d.valor))
            << d.controle;
        EXPECT_EQ(gravado(d), "") << d.controle;
      }
      p_.executa(c.cadastra);
    }));
  }
  acoes.push_back(pressiona(QStringLiteral("BtSalvar")));
  acoes.push_back(tecla(Qt::Key_Escape));
  p_.roteiro.janela(acoes);
  TConfiguracaoGlobal f;
  f.ShowModal();
  for (const Caso& c : casos) EXPECT_EQ(gravado(c), QString::fromUtf8(c.valor)) << c.controle;
  QStringList esperado;
  for (const Caso& c : casos)
    esperado << QStringLiteral("Ana, Conteúdo Inexistente [") + QString::fromUtf8(c.valor) + QStringLiteral("] !!!");
  esperado << QStringLiteral("Alterações Gravadas !!!");
  EXPECT_EQ(p_.roteiro.textos(), esperado);
}

// A setting of fixed choices stores one of them: the beginning of a choice typed
// key by key, whatever its case and accents, is saved as the listed choice
// (saved with the focus still in the list, or after leaving it); a text no
// choice begins leaves the setting as it was.
TEST_F(ConfiguracaoGlobalTest, EscolhaDigitadaNaListaFixaGravaAEscolhaListada) {
  const struct Caso {
    const char* controle;
    const char* digitado;
    bool sai;  // the list is left before the Save
    const char* coluna;
    const char* antes;
    const char* fica;
  } casos[] = {
      {"DbGeralMetodocustomedio", "pond", false, "metodocustomedio", "Aritmética", "Ponderada"},
      {"DbGeralMetodocustomedio", "ARITME", true, "metodocustomedio", "Ponderada", "Aritmética"},
      {"DbGeralFORMATODATA", "DD/MM/YY", false, "FORMATODATA", "dd/mm/yyyy", "dd/mm/yy"},
      {"DbGeralMetodocustomedio", "media", false, "metodocustomedio", "Ponderada", "Ponderada"},
      {"DbGeralFORMATODATA", "yyyy-mm-dd", true, "FORMATODATA", "dd/mm/yy", "dd/mm/yy"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.controle) + " " + c.digitado);
    const QString coluna = QString::fromLatin1(c.coluna);
    p_.executa(u"update configgeral set " + coluna + u"='" + QString::fromUtf8(c.antes) + u'\'');
    const QString controle = QString::fromLatin1(c.controle);
    const bool sai = c.sai;
    p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([controle](TConfiguracaoGlobal* f) {
                         vaiPara(f, QStringLiteral("Geral Rede"));
                         f->PgConfig->setCurrentWidget(f->pgVariaveisGlobais);
                         auto* lista = f->findChild<TDBComboBox*>(controle);
                         ASSERT_NE(lista, nullptr);
                         lista->setFocus();
                         lista->lineEdit()->selectAll();
                       }),
                       digita(QString::fromLatin1(c.digitado)),
                       comoJanela<TConfiguracaoGlobal>([controle, sai](TConfiguracaoGlobal* f) {
                         if (!sai) return;
                         // Leaving hands the text over (the offscreen window has
                         // no focus of its own to lose).
                         f->findChild<TDBComboBox*>(controle)->EntregaTexto();
                         f->tree->setFocus();
                       }),
                       pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
    {
      TConfiguracaoGlobal f;
      f.ShowModal();
    }
    EXPECT_EQ(p_.valor(u"select " + coluna + u" from configgeral"), QString::fromUtf8(c.fica));
  }
}

// A write the server refuses, or a row another workstation deleted, is never
// "saved": the Save stops saying what was refused and the typed value stays.
TEST_F(ConfiguracaoGlobalTest, SalvarQueNaoGravouDizOQueFoiRecusadoEGuardaODigitado) {
  struct Caso {
    const char* nome;
    const char* digitado;
    bool apaga;  // another workstation deletes the settings row meanwhile
    const char* motivo;
    const char* fica;
  } casos[] = {
      {"valor além da coluna", "12000000", false, "limiteinicialcliente", "100"},
      {"linha excluída por outra estação", "150", true, "excluído por outra estação", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("delete from configveltrane where recno<>(select r from (select min(recno) r from configveltrane) m)");
    if (p_.valor("select count(*) from configveltrane") == "0") p_.executa("insert into configveltrane (recno) values (1)");
    p_.executa("update configveltrane set limiteinicialcliente=100");
    const qsizetype antes = p_.roteiro.textos().size();
    const QString digitado = QString::fromLatin1(c.digitado);
    p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Cliente")); }),
                       digitaEm(QStringLiteral("DbVeltraneLimiteinicialcliente"), digitado),
                       comoJanela<TConfiguracaoGlobal>([this, c](TConfiguracaoGlobal*) {
                         if (c.apaga) p_.executa("delete from configveltrane");
                       }),
                       pressiona(QStringLiteral("BtSalvar")),
                       comoJanela<TConfiguracaoGlobal>([digitado](TConfiguracaoGlobal* f) {
                         // The row stays in edit, as typed.
                         EXPECT_EQ(f->ConfigVeltrane.State(), dsEdit);
                         EXPECT_EQ(f->DbVeltraneLimiteinicialcliente->text().remove(u'.'), digitado);
                       }),
                       tecla(Qt::Key_Escape)});
    TConfiguracaoGlobal f;
    f.ShowModal();
    const QStringList textos = p_.roteiro.textos().mid(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ana, as configurações de [configveltrane] não foram gravadas: ")))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(c.motivo))) << textos[0].toStdString();
    EXPECT_EQ(p_.valor("select group_concat(round(limiteinicialcliente)) from configveltrane"), QString::fromLatin1(c.fica));
  }
}

// An option switched in its tree is what the program uses once the screen closes,
// with or without "Salvar", and what the next start reads; the backup method
// governs the Backup button's window.
TEST_F(ConfiguracaoGlobalTest, OpcaoTrocadaNaArvoreValeAoFecharENaProximaPartida) {
  // The trees of these modules only: each is read whole before the script acts.
  p_.executa("delete from cfblob where principal not in ('Todos os Módulos','Estoque')");
  kvtest::GuardaGlobal tipo{TipoBackup}, internet{TesteInternetLigado}, multi{NumeracaoMultiEmpresa},
      custo{ExibirPrecoCusto}, sugere{estoquesugerircodigo}, alterada{ConfiguracaoAlterada};
  const auto liga = [](const QString& v) { return v == u"zip"; };
  const struct Caso {
    const char* chave;
    const char* no;
    const char* descricao;
    bool salva;
    std::function<bool()> usada;  // what the loaded settings say
  } casos[] = {
      {"tipobackup", "Geral Rede", "Backup compactado em arquivo zip", true, [&] { return liga(TipoBackup); }},
      {"tipobackup", "Geral Rede", "Backup compactado em arquivo zip", false, [&] { return liga(TipoBackup); }},
      {"testeinternetligada", "Geral Rede", "Testar a conexão com a Internet", false, [] { return TesteInternetLigado; }},
      {"numeracaomultiempresa", "Geral Rede", "Numeração de documentos separada", false,
       [] { return NumeracaoMultiEmpresa; }},
      {"exibirprecocusto", "Geral Rede", "Exibir o preço de custo", true, [] { return ExibirPrecoCusto; }},
      {"estoquesugerircodigo", "Estoque", "Sugerir o código do produto", false, [] { return estoquesugerircodigo; }},
  };
  InstalaMenuUtil();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.chave) + (c.salva ? " com Salvar" : " sem Salvar"));
    const QString chave = QString::fromLatin1(c.chave);
    const QString status = QStringLiteral("select status from cfblob where nome='") + chave + u'\'';
    MontaMemoConfigDireito();
    RecarregaConfiguracao();
    const bool antes = p_.valor(status) == u"T";
    ASSERT_EQ(c.usada(), antes);
    std::vector<Acao> passos = {comoJanela<TConfiguracaoGlobal>([c](TConfiguracaoGlobal* f) {
      vaiPara(f, QString::fromUtf8(c.no));
      QTreeWidget* arvore = QString::fromUtf8(c.no) == u"Estoque" ? f->TreeEstoque : f->TreeDirRede;
      const auto nos = arvore->findItems(QString::fromUtf8(c.descricao), Qt::MatchContains | Qt::MatchRecursive);
      ASSERT_EQ(nos.size(), 1);
      Q_EMIT arvore->itemClicked(nos.first(), 0);
    })};
    if (c.salva) passos.push_back(pressiona(QStringLiteral("BtSalvar")));
    passos.push_back(tecla(Qt::Key_Escape));
    p_.roteiro.janela(passos);
    AbreConfiguracaoGlobal();
    EXPECT_EQ(p_.valor(status), antes ? "F" : "T");
    EXPECT_EQ(c.usada(), !antes) << "as the screen closes";
    // The next start reads what was saved.
    ASSERT_TRUE(p_.inicia());
    MontaMemoConfigDireito();
    RecarregaConfiguracao();
    EXPECT_EQ(p_.valor(status), antes ? "F" : "T");
    EXPECT_EQ(c.usada(), !antes) << "after the next start";
    if (chave == u"tipobackup") {
      // The Backup button opens the window of the method saved.
      bool zip = !TipoBackup.isEmpty();
      p_.roteiro.janela([&zip](QObject* j) {
        zip = dynamic_cast<TBackupArq*>(j) != nullptr;
        static_cast<QWidget*>(j)->close();
      });
      ExecutaAberturaMenu(QStringLiteral("BtBackup"));
      EXPECT_EQ(zip, !antes);
    }
    p_.roteiro.limpa();
  }
}

// An option switches once by each gesture a person uses on a check box: a
// click, Space on the current one, or a double click; in the shop's trees and
// in the workstation's.
TEST_F(ConfiguracaoGlobalTest, OpcaoAlternaPorCliqueEspacoEDuploClique) {
  p_.executa("delete from cfblob where principal not in ('Todos os Módulos')");
  enum Gesto { Clique, Espaco, DuploClique };
  const struct Caso {
    const char* no;
    const char* descricao;
    const char* status;  // the query of the option's stored switch
    Gesto gesto;
  } casos[] = {
      {"Geral Rede", "Backup compactado em arquivo zip", "select status from cfblob where nome='tipobackup'", Clique},
      {"Geral Rede", "Backup compactado em arquivo zip", "select status from cfblob where nome='tipobackup'", Espaco},
      {"Geral Rede", "Backup compactado em arquivo zip", "select status from cfblob where nome='tipobackup'",
       DuploClique},
      {"Micro Local", "Emitir a NFCe no final da venda",
       "select status from cfgrlbloba0 where nome='emitirnfcefinalvenda'", Clique},
      {"Micro Local", "Emitir a NFCe no final da venda",
       "select status from cfgrlbloba0 where nome='emitirnfcefinalvenda'", Espaco},
      {"Micro Local", "Emitir a NFCe no final da venda",
       "select status from cfgrlbloba0 where nome='emitirnfcefinalvenda'", DuploClique},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.descricao) + " gesto " + std::to_string(int(c.gesto)));
    const QString antes = p_.valor(c.status);
    ASSERT_FALSE(antes.isEmpty());
    p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([c](TConfiguracaoGlobal* f) {
                         vaiPara(f, QString::fromUtf8(c.no));
                         QTreeWidget* t = QString::fromUtf8(c.no) == u"Micro Local" ? f->TreeDirLocal : f->TreeDirRede;
                         const auto nos = t->findItems(QString::fromUtf8(c.descricao),
                                                       Qt::MatchContains | Qt::MatchRecursive);
                         ASSERT_EQ(nos.size(), 1);
                         t->scrollToItem(nos.first());
                         // The mouse through the window, as the window system delivers it.
                         QWindow* janela = f->windowHandle();
                         const QPoint ponto = t->viewport()->mapTo(f, t->visualItemRect(nos.first()).center());
                         switch (c.gesto) {
                           case Clique: QTest::mouseClick(janela, Qt::LeftButton, {}, ponto); break;
                           case Espaco:
                             t->setFocus();
                             t->setCurrentItem(nos.first());
                             QTest::keyClick(t, Qt::Key_Space);
                             break;
                           case DuploClique: QTest::mouseDClick(janela, Qt::LeftButton, {}, ponto); break;
                         }
                       }),
                       tecla(Qt::Key_Escape)});
    TConfiguracaoGlobal f;
    f.ShowModal();
    EXPECT_EQ(p_.valor(c.status), antes == u"T" ? "F" : "T");
    p_.roteiro.limpa();
  }
}

// The grid page's title labels open the registers of the grid's descriptions.
TEST_F(ConfiguracaoGlobalTest, TitulosDaGradeAbremSeusCadastros) {
  QStringList aberturas;
  DefineAbreTabela([&](const QString& t, const QString&, const QString& d, QWidget* foco, const QString&) {
    aberturas << t + u'|' + d + u'|' + (foco ? foco->objectName() : QString());
  });
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Grade"));
                       kvtest::clica(f->LbGeralTitulograde1);
                       kvtest::clica(f->LbGeralTitulograde2);
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  DefineAbreTabela({});
  EXPECT_EQ(aberturas, (QStringList{"gradedesc1|gradedesc1ver|DbGeralTitulograde1",
                                    "gradedesc2|gradedesc2ver|DbGeralTitulograde2"}));
}

// A CFOP missing from the natures of operation is registered in the same pass:
// the question opens that register, and the value stays once it holds it.
TEST_F(ConfiguracaoGlobalTest, CfopInexistenteCadastradoNaMesmaPassada) {
  p_.executa("delete from natureza");
  p_.executa("update configgeral set caixacfopnfcecab=''");
  QStringList aberturas;
  DefineAbreTabela([&](const QString& t, const QString& m, const QString& d, QWidget*, const QString& b) {
    aberturas << t + u'|' + m + u'|' + d + u'|' + b;
    p_.executa("insert into natureza (codigo,descricao) values ('5102','VENDA DE MERCADORIA')");
  });
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Nota Fiscal eletrônica e Consumidor"));
                       f->DbGeralCaixacfopnfcecab->setFocus();
                     }),
                     digita(QStringLiteral("5102")), pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  DefineAbreTabela({});
  EXPECT_EQ(aberturas, QStringList{"natureza|M|vernatureza|5102"});
  EXPECT_EQ(p_.valor("select caixacfopnfcecab from configgeral"), "5102");
  EXPECT_EQ(p_.roteiro.textos().value(1), u"Alterações Gravadas !!!");
}

TEST_F(ConfiguracaoGlobalTest, ImpressaoExtraConfereENormalizaONome) {
  p_.executa("delete from impressaotipo");
  // Three refusals are told before the question.
  for (int i = 0; i < 3; ++i) p_.roteiro.respondeContagem();
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         vaiPara(f, QStringLiteral("Impressão Extra"));
         ASSERT_TRUE(f->ImpressaoTipo.Active());
         // Rows come only from "Incluir".
         f->ImpressaoTipo.Append();
         EXPECT_EQ(f->ImpressaoTipo.State(), dsBrowse);
       }),
       pressiona(QStringLiteral("BtImpExtraIncluir")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         TField* modulo = f->ImpressaoTipo.FieldByName(QStringLiteral("modulo"));
         modulo->SetText(QStringLiteral("vendas"));
         EXPECT_EQ(modulo->AsString(), QString());
         modulo->SetText(QStringLiteral("ven"));  // the module it begins is kept
         EXPECT_EQ(modulo->AsString(), u"Venda");
         f->ImpressaoTipo.FieldByName(QStringLiteral("nomeformulario"))->SetAsString(QStringLiteral("Recibo.txt"));
       }),
       pressiona(QStringLiteral("BtSalvar")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         EXPECT_EQ(f->ImpressaoTipo.State(), dsInsert);
         f->ImpressaoTipo.FieldByName(QStringLiteral("tituloformulario"))->SetAsString(QStringLiteral("Recibo"));
         f->ImpressaoTipo.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("X"));
       }),
       pressiona(QStringLiteral("BtImpExtraSalvar")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         EXPECT_EQ(f->DbgTipoImpressao->Columns()[f->DbgTipoImpressao->SelectedIndex()]->FieldName(), u"ativo");
         f->ImpressaoTipo.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("S"));
       }),
       pressiona(QStringLiteral("BtSalvar")), comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal*) {
         EXPECT_EQ(p_.valor("select concat(modulo,'|',tituloformulario,'|',nomeformulario,'|',ativo) from "
                            "impressaotipo"),
                   "Venda|Recibo|recibo.fr3|S");
       }),
       pressiona(QStringLiteral("BtImpExtraExcluir")), pressiona(QStringLiteral("BtImpExtraExcluir")),
       tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select count(*) from impressaotipo"), "0");
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"Ana [vendas] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as "
                         "opções disponíveis !!!",
                         "Ana, o título do formulário deve ser preenchido !!!", "Ana, Ativo tem que ser [ S ou N ] !!!",
                         "Ana, Deseja excluir impressão [Recibo] ?",
                         "Ana, Não existe nada para excluir, arquivo vazio !!!"}));
}

// A print form row whose name workstation 12 changed while a0's grid showed it:
// a0 switching the row off keeps 12's name.
TEST_F(ConfiguracaoGlobalTest, ImpressaoExtraSalvaMantemONomeMudadoEmOutraEstacao) {
  p_.executa("delete from impressaotipo");
  p_.executa("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('Venda','Recibo','recibo.fr3','S')");
  kvtest::DuasEstacoes e(p_.amb);
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
         vaiPara(f, QStringLiteral("Impressão Extra"));
         ASSERT_TRUE(f->ImpressaoTipo.Active());
         e.B.executa(QStringLiteral("update impressaotipo set nomeformulario='recibo2.fr3'"));
         f->ImpressaoTipo.Edit();
         f->ImpressaoTipo.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("N"));
       }),
       pressiona(QStringLiteral("BtImpExtraSalvar")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select concat(modulo,'|',tituloformulario,'|',nomeformulario,'|',ativo) from impressaotipo"),
            "Venda|Recibo|recibo2.fr3|N");
}

TEST_F(ConfiguracaoGlobalTest, ImpressoesDoMovimentoPorTipo) {
  p_.executa("update configgeral set tipoimpressao='', tipoconversao=''");
  QString desmarcada;
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([&desmarcada](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Movimentação de Estoque"));
                       f->PgMovimentacao1->setCurrentWidget(f->PgMovimentacao1ImpressaoeConversao);
                       EXPECT_EQ(f->TipoMovimentacao->count(), 21);
                       f->TipoMovimentacao->setCurrentRow(
                           f->TipoMovimentacao->row(f->TipoMovimentacao->findItems("Venda", Qt::MatchExactly)[0]));
                       ASSERT_GT(f->TipoImpressao->count(), 1);
                       // An empty column: every layout enabled.
                       for (int i = 0; i < f->TipoImpressao->count(); ++i)
                         EXPECT_EQ(f->TipoImpressao->item(i)->checkState(), Qt::Checked);
                       desmarcada = f->TipoImpressao->item(0)->text();
                       f->TipoImpressao->item(0)->setCheckState(Qt::Unchecked);
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  // Written at once: the whole catalogue less that line.
  QStringList esperado = Variaveis->TotalImpressao;
  esperado.removeAll(QStringLiteral("[Venda] ") + desmarcada);
  const QStringList gravado =
      p_.valor("select tipoimpressao from configgeral").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(gravado.size(), esperado.size());
  EXPECT_EQ(QSet<QString>(gravado.begin(), gravado.end()), QSet<QString>(esperado.begin(), esperado.end()));
}

// Workstation 12 switches layouts off while a0's screen shows the lists it read:
// a0's click switches only its own entry on the list as stored, so 12's stay
// off, in the movement's layouts and in the workshop's.
TEST_F(ConfiguracaoGlobalTest, ImpressaoDesligadaEmOutraEstacaoFicaDesligada) {
  p_.executa("update configgeral set tipoimpressao=''");
  p_.executa("update configoficina set tipoimpressaooficina=''");
  kvtest::DuasEstacoes e(p_.amb);
  QString daOutra;
  for (const QString& l : Variaveis->TotalImpressao)
    if (!l.startsWith(QLatin1String("[Venda] "))) {
      daOutra = l;
      break;
    }
  ASSERT_FALSE(daOutra.isEmpty());
  QStringList catalogoSemOutra = Variaveis->TotalImpressao;
  catalogoSemOutra.removeAll(daOutra);
  QStringList oficinaSemOutra = kv::config::LayoutsOficina();
  const QString oficinaDaOutra = oficinaSemOutra.takeLast();
  QString desmarcada, oficinaDesmarcada;
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
         vaiPara(f, QStringLiteral("Movimentação de Estoque"));
         f->PgMovimentacao1->setCurrentWidget(f->PgMovimentacao1ImpressaoeConversao);
         f->TipoMovimentacao->setCurrentRow(
             f->TipoMovimentacao->row(f->TipoMovimentacao->findItems("Venda", Qt::MatchExactly)[0]));
         vaiPara(f, QStringLiteral("Oficina"));
         f->PgOficina1->setCurrentWidget(f->PgOficina1TipoImpressao);
         ASSERT_GT(f->CkImp->count(), 1);
         e.B.executa(QStringLiteral("update configgeral set tipoimpressao=") +
                     EntreAspas(catalogoSemOutra.join(QStringLiteral("\r\n"))));
         e.B.executa(QStringLiteral("update configoficina set tipoimpressaooficina=") +
                     EntreAspas(oficinaSemOutra.join(QStringLiteral("\r\n"))));
         oficinaDesmarcada = f->CkImp->item(0)->text();
         f->CkImp->item(0)->setCheckState(Qt::Unchecked);
         desmarcada = f->TipoImpressao->item(0)->text();
         f->TipoImpressao->item(0)->setCheckState(Qt::Unchecked);
       }),
       tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  QStringList esperado = catalogoSemOutra;
  esperado.removeAll(QStringLiteral("[Venda] ") + desmarcada);
  const QStringList gravado =
      p_.valor("select tipoimpressao from configgeral").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(QSet<QString>(gravado.begin(), gravado.end()), QSet<QString>(esperado.begin(), esperado.end()));
  EXPECT_FALSE(gravado.contains(daOutra));
  oficinaSemOutra.removeAll(oficinaDesmarcada);
  const QStringList oficina = p_.valor("select tipoimpressaooficina from configoficina")
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(QSet<QString>(oficina.begin(), oficina.end()),
            QSet<QString>(oficinaSemOutra.begin(), oficinaSemOutra.end()));
  EXPECT_FALSE(oficina.contains(oficinaDaOutra));
}

}  // namespace

// The master password: typed twice, kept only as a verifier, its change logged
// without the value, and removed by the box; a mismatch writes nothing.
TEST_F(ConfiguracaoGlobalTest, SenhaMestreDigitadaDuasVezesGuardadaComoVerificador) {
  const QString senha = QStringLiteral("Mestre#Loja1");
  p_.executa("update configgeral set SenhaMestre=null");
  const auto vaiParaGeral = comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
    vaiPara(f, QStringLiteral("Geral Rede"));
    f->PgConfig->setCurrentWidget(f->pgVariaveisGlobais);
    EXPECT_EQ(f->SenhaMestre->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->SenhaMestreRepetida->echoMode(), QLineEdit::Password);
  });
  p_.roteiro.janela(
      {vaiParaGeral, comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         EXPECT_TRUE(f->SenhaMestre->placeholderText().isEmpty());
         EXPECT_FALSE(f->CkRemoveSenhaMestre->isEnabled());
       }),
       digitaEm(QStringLiteral("SenhaMestre"), senha), digitaEm(QStringLiteral("SenhaMestreRepetida"), senha + u'x'),
       pressiona(QStringLiteral("BtSalvar")), comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal* f) {
         EXPECT_EQ(p_.valor("select coalesce(SenhaMestre,'<nulo>') from configgeral"), "<nulo>");
         EXPECT_TRUE(f->pgVariaveisGlobais->isVisible());
       }),
       digitaEm(QStringLiteral("SenhaMestreRepetida"), senha), pressiona(QStringLiteral("BtSalvar")),
       comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         // The edits are emptied; they only say that one is set.
         EXPECT_TRUE(f->SenhaMestre->text().isEmpty());
         EXPECT_FALSE(f->SenhaMestre->placeholderText().isEmpty());
         EXPECT_TRUE(f->CkRemoveSenhaMestre->isEnabled());
       }),
       tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  QStringList textos = p_.roteiro.textos();
  ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
  EXPECT_EQ(textos[0], u"Ana, a senha mestre e a sua repetição não conferem, digite-as de novo !!!");
  EXPECT_EQ(textos[1], u"Alterações Gravadas !!!");
  const QString guardada = p_.valor("select SenhaMestre from configgeral");
  EXPECT_TRUE(guardada.startsWith(QLatin1String("PBKDF2$"))) << guardada.toStdString();
  EXPECT_TRUE(VerificaSenha(senha, guardada));
  bool registrada = false;
  for (const QString& l : p_.amb.log()) {
    EXPECT_FALSE(l.contains(senha)) << l.toStdString();
    EXPECT_FALSE(l.contains(guardada)) << l.toStdString();
    registrada = registrada || l.contains(QLatin1String("Campo [SenhaMestre] alterado"), Qt::CaseInsensitive);
  }
  EXPECT_TRUE(registrada);

  // Removed with the box: no master password at all.
  p_.roteiro.janela({vaiParaGeral, pressiona(QStringLiteral("CkRemoveSenhaMestre")),
                     comoJanela<TConfiguracaoGlobal>(
                         [](TConfiguracaoGlobal* f) { EXPECT_FALSE(f->SenhaMestre->isEnabled()); }),
                     pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  EXPECT_EQ(p_.valor("select coalesce(SenhaMestre,'<nulo>') from configgeral"), "");
}

namespace {
// Brings the control into view: each tab page that holds it becomes its tab's current one.
void MostraControle(QWidget* w) {
  for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget())
    if (auto* abas = qobject_cast<QTabWidget*>(filho->parentWidget()->parentWidget()))
      if (abas->indexOf(filho) >= 0) abas->setCurrentWidget(filho);
}
}  // namespace

// Each trade page opens from its node and saves what is typed on it, network
// and workstation columns alike; every bound control of these pages names a
// column of its open row.
TEST_F(ConfiguracaoGlobalTest, PaginasDosRamosGravamSuasColunas) {
  struct Caso {
    const char *no, *controle, *valor, *consulta, *esperado;
  };
  static const Caso casos[] = {
      {"Oficina", "DbOficinaServicotitulo", "OS DA OFICINA", "select servicotitulo from configoficina", "OS DA OFICINA"},
      {"Oficina", "DbOficinaNomelabelplaca", "Série", "select NomeLabelPlaca from configoficina", "Série"},
      {"Pet clínica", "DbPetHemogatorefvcm", "40-55", "select hemogatorefvcm from configpet", "40-55"},
      {"Pet clínica", "DbPetTextoeutanasia", "Autorizo", "select textoeutanasia from configpet", "Autorizo"},
      {"Pet clínica", "DbPetQtdevacinaanual", "0", "select qtdevacinaanual from configpet", "1"},
      {"Produção", "DbProducaoTitulo05", "Cor da tampa", "select Titulo05 from configproducao", "Cor da tampa"},
      {"Produção", "DbProducaoObservacaoproducao", "Garantia 90 dias", "select observacaoproducao from configproducao",
       "Garantia 90 dias"},
      {"Brisvel", "DbBrisvelGourmetqtdemaximaitens", "40", "select gourmetqtdemaximaitens from configgourmet", "40"},
      {"Brisvel", "DbBrisvelEnderecoempresa1", "Boa noite", "select enderecoempresa1 from configgeral", "Boa noite"},
      {"Brisvel", "DbBrisvelMsgpreconta02", "Volte sempre", "select msgpreconta02 from {maq}", "Volte sempre"},
      {"Brisvel", "DbBrisvelMesapadrao", "7", "select mesapadrao from {maq}", "007"},
      {"Sardeno", "DbSardenoSardobombatimer", "9", "select sardobombatimer from configsardeno", "9"},
      {"Sardeno", "DbSardenoTitulocaixa", "Cupom do posto", "select titulocaixa from {maq}", "Cupom do posto"},
      {"Sindicato", "DbSindicatoSindicatotaxa", "3", "select sindicatotaxa from configsindicato", "3.0000"},
      {"Clínica", "DbClinicaRodape2", "Rua das Flores", "select RODAPE2 from configgeral", "Rua das Flores"},
      {"Clínica", "DbClinicaTamanhocelulaagenda", "30", "select tamanhocelulaagenda from {maq}", "30"},
  };
  p_.executa("update configpet set qtdevacinaanual=3, textoeutanasia=''");
  p_.executa(QStringLiteral("update %1 set caixavendedor=''").arg(TabelaConfigMaquina));
  QStringList semColuna;
  std::vector<Acao> passos;
  for (const Caso& c : casos) {
    passos.push_back(comoJanela<TConfiguracaoGlobal>([&c, &semColuna](TConfiguracaoGlobal* f) {
      vaiPara(f, QString::fromUtf8(c.no));
      for (QWidget* w : f->PgConfig->currentWidget()->findChildren<QWidget*>()) {
        const QString campo = w->property("campo").toString();
        if (campo.isEmpty()) continue;
        TZQuery* q = f->Dataset(campo.section(u'.', 0, 0));
        if (!q || !q->Active() || !q->FindField(campo.section(u'.', 1))) semColuna << campo;
      }
      auto* w = f->findChild<QWidget*>(QLatin1String(c.controle));
      ASSERT_NE(w, nullptr) << c.controle;
      MostraControle(w);
    }));
    passos.push_back(digitaEm(QString::fromLatin1(c.controle), QString::fromUtf8(c.valor)));
  }
  passos.push_back(pressiona(QStringLiteral("BtSalvar")));
  passos.push_back(tecla(Qt::Key_Escape));
  p_.roteiro.janela(std::move(passos));
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  semColuna.removeDuplicates();
  EXPECT_TRUE(semColuna.isEmpty()) << semColuna.join(u' ').toStdString();
  EXPECT_EQ(p_.roteiro.textos(), QStringList{QStringLiteral("Alterações Gravadas !!!")})
      << p_.roteiro.textos().join(u'|').toStdString();
  for (const Caso& c : casos) {
    QString sql = QString::fromUtf8(c.consulta);
    sql.replace(QStringLiteral("{maq}"), TabelaConfigMaquina);
    EXPECT_EQ(p_.valor(sql), QString::fromUtf8(c.esperado)) << c.controle;
  }
}

// The workshop kind: the stored word selects its button; a click on a picture
// or on a button writes the word at once, without Save.
// The workshop's front-and-back logo waits in its row for Save, which also
// writes it as the picture files the service order prints; the clinic's logo is
// a bitmap file of at most 300 x 150 written at once and shown when the page opens.
TEST_F(ConfiguracaoGlobalTest, LogoDaOficinaEDaClinica) {
  QTemporaryDir dir;
  const QString topo = Figura(dir, QStringLiteral("topo.jpg"), 700, 90, "JPG");
  const QString larga = Figura(dir, QStringLiteral("larga.bmp"), 301, 150, "BMP");
  const QString clinica = Figura(dir, QStringLiteral("clinica.bmp"), 200, 100, "BMP");
  const QString pasta = p_.amb.pasta();
  QFile::remove(pasta + QStringLiteral("/imagem/logodental.bmp"));
  p_.executa("update configoficina set logomarcaoficina=null");
  p_.roteiro.respondeDialogo(topo);
  p_.roteiro.respondeDialogo(larga);
  p_.roteiro.respondeDialogo(clinica);
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([this, pasta](TConfiguracaoGlobal* f) {
         vaiPara(f, QStringLiteral("Oficina"));
         f->PgOficina1->setCurrentWidget(f->PgOficina1Logomarca);
         f->LogoJPGClick(f->DbOficinaLogomarcaoficina);
         EXPECT_EQ(p_.valor("select coalesce(logomarcaoficina,'nulo') from configoficina"), "nulo");
         f->GravarConfigClick(f->BtSalvar);
         EXPECT_EQ(p_.valor("select left(hex(logomarcaoficina),4) from configoficina"), "424D");
         vaiPara(f, QStringLiteral("Clínica"));
         EXPECT_TRUE(f->Imagem->pixmap().isNull());
         f->ImagemClick();  // too wide: refused, nothing written
         EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/imagem/logodental.bmp")));
         f->ImagemClick();
         EXPECT_FALSE(f->Imagem->pixmap().isNull());
       }),
       tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  QFile verso(pasta + QStringLiteral("/bmp/logoverso.bmp"));
  ASSERT_TRUE(verso.open(QIODevice::ReadOnly));
  EXPECT_TRUE(verso.read(2) == "BM");
  EXPECT_EQ(QImage(verso.fileName()).size(), QSize(700, 90));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/bmp/logoverso.JPG")));
  QFile dental(pasta + QStringLiteral("/imagem/logodental.bmp"));
  ASSERT_TRUE(dental.open(QIODevice::ReadOnly));
  EXPECT_TRUE(dental.read(2) == "BM");
  // Opened again, the page shows the stored file.
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Clínica"));
                       EXPECT_EQ(f->Imagem->pixmap().size(), QSize(200, 100));
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  const QStringList textos = p_.roteiro.textos();
  ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
  EXPECT_EQ(textos[0], u"Alterações Gravadas !!!");
  EXPECT_EQ(textos[1], u"Ana largura limite da imagem tem que ser 300 pixels. Verifique !!!");
}

// The files a Save writes beside the rows, with a folder standing in their
// place so that they cannot be written: the scale file of a Filizola BPS15, the
// workshop's back logo, both. The rows are saved and the user is told which
// file was not written and why, never "Alterações Gravadas !!!".
TEST_F(ConfiguracaoGlobalTest, ArquivoNaoGravadoNaoEDitoGravado) {
  QTemporaryDir dir;
  const QString topo = Figura(dir, QStringLiteral("topo.jpg"), 700, 90, "JPG");
  const QString pasta = p_.amb.pasta();
  const QString balanca = pasta + QStringLiteral("/Sclpars0.sys"), verso = pasta + QStringLiteral("/bmp/logoverso.bmp");
  const auto salva = [&](const QString& Balanca, bool Logo) {
    p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set balanca='") + Balanca + u'\'');
    p_.executa("update configoficina set logomarcaoficina=null");
    p_.roteiro.limpa();
    if (Logo) p_.roteiro.respondeDialogo(topo);
    p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([Logo](TConfiguracaoGlobal* f) {
                         if (Logo) {
                           vaiPara(f, QStringLiteral("Oficina"));
                           f->PgOficina1->setCurrentWidget(f->PgOficina1Logomarca);
                           f->LogoJPGClick(f->DbOficinaLogomarcaoficina);
                         }
                         f->GravarConfigClick(f->BtSalvar);
                       }),
                       tecla(Qt::Key_Escape)});
    TConfiguracaoGlobal f;
    f.ShowModal();
    return p_.roteiro.textos();
  };
  // Written, the scale file holds its single line.
  QFile::remove(balanca);
  EXPECT_EQ(salva(QStringLiteral("Filizola BPS15"), false), QStringList{QStringLiteral("Alterações Gravadas !!!")});
  {
    QFile lido(balanca);
    EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), (kv::config::LinhaArquivoFilizola(PortaBalanca) + u'\n').toUtf8());
  }

  const QString falhaBalanca = QStringLiteral("não foi possível gravar o arquivo ") + balanca + u':';
  const QString falhaVerso = QStringLiteral("não foi possível gravar o arquivo ") + verso + u':';
  const struct {
    const char* Caso;
    QString Balanca;
    bool Logo;
    QStringList Falhas;
  } casos[] = {
      {"balança", QStringLiteral("Filizola BPS15"), false, {falhaBalanca}},
      {"logo", QString(), true, {falhaVerso}},
      {"os dois", QStringLiteral("Filizola BPS15"), true, {falhaBalanca, falhaVerso}},
  };
  for (const QString& a : {balanca, verso}) {
    QFile::remove(a);
    ASSERT_TRUE(QDir().mkpath(a));
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    const QStringList textos = salva(c.Balanca, c.Logo);
    ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
    const QString t = textos[0];
    EXPECT_TRUE(t.startsWith(QStringLiteral("Ana, as configurações foram gravadas, mas ") + c.Falhas[0]))
        << t.toStdString();
    for (const QString& f : c.Falhas) EXPECT_TRUE(t.contains(f)) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("não foi possível gravar")), c.Falhas.size()) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral(" !!!")));
    EXPECT_EQ(p_.roteiro.ultima().corFonte, clRed);
    // The rows were saved all the same.
    EXPECT_EQ(p_.valor(QStringLiteral("select coalesce(balanca,'') from ") + TabelaConfigMaquina), c.Balanca);
    EXPECT_EQ(p_.valor("select coalesce(left(hex(logomarcaoficina),4),'') from configoficina"),
              c.Logo ? "424D" : "");
  }
  // The shortcut button's picture, written at once, the same.
  const QString botao = pasta + QStringLiteral("/bmp/botao5.bmp");
  ASSERT_TRUE(QDir().mkpath(botao));
  p_.roteiro.limpa();
  p_.roteiro.respondeDialogo(topo);
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Botões de Atalho"));
                       f->EscolheIcone(5);
                       EXPECT_TRUE(f->Botao5->icon().isNull());
                     }),
                     tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos()[0].startsWith(QStringLiteral("Ana, não foi possível gravar o arquivo ") + botao + u':'))
      << p_.roteiro.textos()[0].toStdString();
  for (const QString& a : {balanca, verso, botao}) QDir(a).removeRecursively();
}

TEST_F(ConfiguracaoGlobalTest, OficinaGravaOTipoNaHora) {
  p_.executa("update configoficina set tipooficina='MOTO'");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Oficina"));
                       EXPECT_EQ(f->PgOficina1->currentIndex(), 0);
                       EXPECT_TRUE(f->CkMoto->isChecked());
                       EXPECT_FALSE(f->CkCarro->isChecked());
                       f->PgOficina1->setCurrentWidget(f->PgOficina1Icone);
                     }),
                     pressiona(QStringLiteral("BtIconeCelular")),
                     comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal* f) {
                       EXPECT_TRUE(f->CkCelular->isChecked());
                       EXPECT_FALSE(f->CkMoto->isChecked());
                       EXPECT_EQ(p_.valor("select tipooficina from configoficina"), "CELULAR");
                     }),
                     pressiona(QStringLiteral("Fax e Copiadoras")),
                     comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal*) {
                       EXPECT_EQ(p_.valor("select tipooficina from configoficina"), "FAX");
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
}

// The folder choosers store a folder: the contracts' one at once, the exam
// photos' one with Save; each starts in the stored folder, or in the program
// folder when the stored one is not there. The restaurant's printer lists hold
// the CUPS destinations and the print targets; the counter picture view tells an
// empty and a missing path and focuses the path.
TEST_F(ConfiguracaoGlobalTest, PastasImpressorasEImagemDoBalcao) {
  QTemporaryDir fotos, contratos;
  kv::impressao::DefineLeitorCups([] { return kv::impressao::DestinosCups{{QStringLiteral("Cozinha")}, QString()}; });
  struct Volta {
    ~Volta() { kv::impressao::DefineLeitorCups({}); }
  } volta;
  p_.executa("update configpet set caminhofotoexame='/nao/existe'");
  p_.executa(QStringLiteral("update configpelimar set pastaarquivoservidor='%1'").arg(contratos.path()));
  p_.executa(QStringLiteral("update %1 set brisvelimagembalcao=''").arg(TabelaConfigMaquina));
  p_.roteiro.respondeDialogo(fotos.path());
  p_.roteiro.respondeDialogo(contratos.path() + QStringLiteral("/novos"));
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         vaiPara(f, QStringLiteral("Pet clínica"));
         MostraControle(f->BtPastaFotoExame);
       }),
       pressiona(QStringLiteral("BtPastaFotoExame")), comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
         EXPECT_EQ(p_.valor("select caminhofotoexame from configpet"), "/nao/existe");  // waits for Save
         EXPECT_EQ(f->ConfigPet.FieldByName(QStringLiteral("caminhofotoexame"))->AsString(), fotos.path());
         EXPECT_NE(f->WindowState(), wsMinimized);
         vaiPara(f, QStringLiteral("Pelimar"));
       }),
       pressiona(QStringLiteral("BtPastaContrato")), comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
         EXPECT_EQ(p_.valor("select pastaarquivoservidor from configpelimar"), contratos.path() + "/novos");
         vaiPara(f, QStringLiteral("Brisvel"));
         MostraControle(f->ImBalcao);
         for (TDBComboBox* lista : {f->DbBrisvelImpressorapadraodelivery, f->DbBrisvelImpressorapadraopreconta,
                                    f->DbBrisvelImpressorapadraolocal}) {
           QStringList itens;
           for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
           EXPECT_EQ(itens.value(0), u"    ");
           EXPECT_TRUE(itens.contains(u"COZINHA")) << itens.join(u'|').toStdString();
           EXPECT_TRUE(itens.contains(u"LPT1")) << itens.join(u'|').toStdString();
         }
       }),
       pressiona(QStringLiteral("ImBalcao")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         f->ConfigMaq.Edit();
         f->ConfigMaq.FieldByName(QStringLiteral("brisvelimagembalcao"))->SetAsString(QStringLiteral("/nao/ha.jpg"));
       }),
       pressiona(QStringLiteral("ImBalcao")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         f->ConfigMaq.Cancel();
         vaiPara(f, QStringLiteral("Pet clínica"));
         f->GravarConfigClick(f->BtSalvar);
       }),
       tecla(Qt::Key_Escape)});
  {
    TConfiguracaoGlobal f;
    f.ShowModal();
  }
  const auto& d = p_.roteiro.dialogos();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].titulo, u"Informe a pasta onde serão armazenadas as fotos");
  EXPECT_EQ(QDir(d[0].pasta), QDir(p_.amb.pasta()));  // the stored folder is not here
  EXPECT_EQ(d[1].titulo, u"Informe a pasta onde serão armazenadas os contratos");
  EXPECT_EQ(d[1].pasta, contratos.path());
  EXPECT_EQ(p_.valor("select caminhofotoexame from configpet"), fotos.path());
  const QStringList textos = p_.roteiro.textos();
  ASSERT_EQ(textos.size(), 3) << textos.join(u'|').toStdString();
  EXPECT_EQ(textos[0], u"Ana, caminho da imagem vazio !!!");
  EXPECT_EQ(textos[1], u"Ana, [/nao/ha.jpg] caminho da imagem não encontrada !!!");
}

namespace {
// "Configurar Carnê" on the customer page opens the book's layout designer over
// the settings, active and not blocked by them; a second click brings the same
// designer up instead of a second one.
TEST_F(ConfiguracaoGlobalTest, ConfigurarCarneAbreUmSoDesenhista) {
  const auto desenhistas = [] {
    QList<TDefineCarne*> l;
    for (TForm* f : Screen->ListaForms())
      if (auto* d = qobject_cast<TDefineCarne*>(f); d && !d->Liberado()) l << d;
    return l;
  };
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
                       f->PgConfig->setCurrentWidget(f->PgVidadocliente);
                       ASSERT_TRUE(f->Button1->isVisible());
                       kvtest::clica(f->Button1);
                       ASSERT_EQ(desenhistas().size(), 1);
                       TDefineCarne* d = desenhistas()[0];
                       EXPECT_TRUE(d->isVisible());
                       EXPECT_FALSE(d->isModal());
                       EXPECT_EQ(QApplication::activeWindow(), d);
                       f->activateWindow();
                       kvtest::clica(f->Button1);
                       ASSERT_EQ(desenhistas().size(), 1);
                       EXPECT_EQ(desenhistas()[0], d);
                       EXPECT_EQ(QApplication::activeWindow(), d);
                       // Esc reaches the designer: the settings do not block it.
                       kvtest::teclaEm(d->DbPapelAlt, Qt::Key_Escape, QString(QChar(27)));
                       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                       EXPECT_TRUE(desenhistas().isEmpty());
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
}
}  // namespace

