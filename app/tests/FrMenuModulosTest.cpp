// The tables, utilities, collection, reports and finance menus driven as a user
// would, against a whole schema: the buttons by rights, the screens they open,
// the workstation buttons, the tool programs and the module entries of the main
// window.
#include <gtest/gtest.h>

#include <QDir>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <memory>

#include "app/ConfiguracaoGlobal.h"
#include "app/FrMenuCobranca.h"
#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/FrMenuRelato.h"
#include "app/FrMenuTabelas.h"
#include "app/FrMenuTorpedo.h"
#include "app/FrMenuUtil.h"
#include "maintenance/gui/BackScp.h"
#include "maintenance/gui/BackZip.h"
#include "customers/gui/CadCliente.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "maintenance/gui/Autor.h"
#include "maintenance/gui/CadLog.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "maintenance/gui/UtilSql.h"
#include "app/FrMenuVeltrane.h"
#include "app/FrameTransparent.h"
#include "app/Menu.h"
#include "app/ServicosPartida.h"
#include "common/KvTimer.h"
#include "organizer/gui/KvPonto.h"
#include "app/TabEmp.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/KvIcones.h"
#include "app/tests/TabelasAbertasTeste.h"
#include "finance/gui/CprArq.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "db/UntFuncoesSql.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvCapturaTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorAtualizacaoTeste.h"
#include "platform/KvZip.h"
#include "tests/support/KvDireitosTeste.h"

using namespace kv::teste;
using kvtest::clica;
using kvtest::fechaTabelas;
using kvtest::tabelasAbertas;

namespace {


QStringList direitosDe(const QList<BotaoMenu>& Botoes) {
  QStringList r;
  for (const BotaoMenu& b : Botoes)
    if (!b.Direito.isEmpty()) r << b.Direito.toLower();
  return r;
}

TImageGen* botao(QWidget* Frame, const QString& Nome) { return Frame->findChild<TImageGen*>(Nome); }

class FrMenuModulosTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    InstalaMenusModulos();
  }
  void TearDown() override {
    fechaTabelas();
    kvtest::DireitosDoLogado().clear();
  }

  template <class F>
  F* monta(const QStringList& Direitos) {
    kvtest::DireitosDoLogado() = Direitos;
    janela_ = std::make_unique<QWidget>();
    janela_->resize(1366, 768);
    auto* f = new F(janela_.get());
    f->MontaMenu();
    janela_->show();
    return f;
  }

  kvtest::Partida p_;
  std::unique_ptr<QWidget> janela_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal largura_{LarguraMenu, 130},
      modulo_{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)},
      sistema_{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)}, nuvem_{ChaveHalvani, QString()};
};

// Every menu: each row of its table is a button with its hint, in place beside the
// module list; a user without a right sees the button disabled and marked.
TEST_F(FrMenuModulosTest, BotoesPelosDireitosEmCadaMenu) {
  TFrmIcones icones;  // the no-right picture
  icones.CriarSubPasta();
  icones.CriarIcones();
  struct Caso {
    std::function<QWidget*(const QStringList&)> Monta;
    QList<BotaoMenu> Botoes;
  };
  const QList<Caso> casos = {
      {[this](const QStringList& d) { return monta<TFrameMenuTabelas>(d); }, BotoesMenuTabelas()},
      {[this](const QStringList& d) { return monta<TFrameMenuUtil>(d); }, BotoesMenuUtil(QString(), false)},
      {[this](const QStringList& d) { return monta<TFrameMenuCobranca>(d); }, BotoesMenuCobranca()},
      {[this](const QStringList& d) { return monta<TFrameMenuRelato>(d); }, BotoesMenuRelato(false)},
      {[this](const QStringList& d) { return monta<TFrameMenuVeltrane>(d); }, BotoesMenuVeltrane()},
      {[this](const QStringList& d) { return monta<TFrameMenuTorpedo>(d); }, BotoesMenuTorpedo()},
  };
  for (const Caso& c : casos) {
    QWidget* f = c.Monta(direitosDe(c.Botoes));
    SCOPED_TRACE(f->objectName().toStdString());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->pos(), QPoint(160, 80));
    for (const BotaoMenu& b : c.Botoes) {
      TImageGen* w = botao(f, b.Nome);
      ASSERT_NE(w, nullptr) << b.Nome.toStdString();
      EXPECT_EQ(w->toolTip(), b.Dica) << b.Nome.toStdString();
      // A button enables when this program opens its screen (the tool programs
      // are started by the menu itself; "Gráficos" has no action).
      const bool proprio = QStringList{"Relatorio", "BtSped", "Sintegra", "BtSpedPisCofins"}.contains(b.Nome);
      EXPECT_EQ(w->isEnabled(), TemAberturaMenu(b.Nome) || proprio) << b.Nome.toStdString();
    }
    // Without any right every button with a right is disabled and marked.
    f = c.Monta({});
    for (const BotaoMenu& b : c.Botoes) {
      if (b.Direito.isEmpty() || !botao(f, b.Nome)->isVisibleTo(f)) continue;
      EXPECT_FALSE(botao(f, b.Nome)->isEnabled()) << b.Nome.toStdString();
      EXPECT_TRUE(botao(f, b.Nome)->toolTip().endsWith(MarcaSemDireito)) << b.Nome.toStdString();
    }
  }
  // The buttons the shop's first day needs open their screens now.
  for (const char* n : {"Empresa", "FormaPagamento", "Dolar", "Estado", "Cidade", "Setor", "OrigemIndicacao", "Config",
                        "Rede", "BtUsuario", "BtSysMsg", "BtOcorrencia", "BtBordero", "BtHistoricoCobranca",
                        "CentroResultado", "PlanoConta", "Master", "Rateio", "ContaCorrente", "Banco", "BtSms",
                        "BtAtivarSms"})
    EXPECT_TRUE(TemAberturaMenu(QLatin1String(n))) << n;
}

TEST_F(FrMenuModulosTest, TabelasCidadesSoComDireitoEJanelaAbertaTrazida) {
  QStringList direitos = direitosDe(BotoesMenuTabelas());
  auto* f = monta<TFrameMenuTabelas>(direitos);
  EXPECT_TRUE(f->Cidade->isVisible());
  direitos.removeAll(QStringLiteral("cidadever"));
  EXPECT_FALSE(monta<TFrameMenuTabelas>(direitos)->Cidade->isVisible());

  f = monta<TFrameMenuTabelas>(direitosDe(BotoesMenuTabelas()));
  // A second click on the payment forms brings the open window up.
  clica(f->FormaPagamento);
  ASSERT_EQ(tabelasAbertas().size(), 1);
  EXPECT_TRUE(tabelasAbertas()[0]->Caption().contains(QStringLiteral("Forma de Pagamento")));
  clica(f->FormaPagamento);
  EXPECT_EQ(tabelasAbertas().size(), 1);
  EXPECT_TRUE(f->FormaPagamento->isEnabled());
  fechaTabelas();
  // The companies register opens modally.
  p_.roteiro.janela({comoJanela<TTabelaEmpresa>([](TTabelaEmpresa*) {}), tecla(Qt::Key_Escape)});
  clica(f->Empresa);
  EXPECT_EQ(p_.roteiro.janelas().size(), 1);
}

TEST_F(FrMenuModulosTest, SistemaAtivoDoModulo) {
  struct Caso {
    const char* Menu;
    const char* Modulo;
    const char* Sistema;
  };
  const Caso casos[] = {
      {"Tabelas", "DIZIDORIRO", "Pet"},         {"Tabelas", "KELVOR HALVANI PET", "Pet"},
      {"Utilitários", "DIZIDORIRO", "Pet"},     {"Utilitários", "KELVOR HALVANI PET", ""},
      {"Cobrança", "OTICA", "Virir"},           {"Cobrança", "KELVOR HALVANI PET", "Pet"},
      {"Financeiro", "DIZIDORIRO", "Pet"},      {"Financeiro", "KELVOR CAIXA", ""},
      {"Relatórios", "DIZIDORIRO", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(SistemaDoMenu(QString::fromUtf8(c.Menu), QLatin1String(c.Modulo)), QLatin1String(c.Sistema))
        << c.Menu << " " << c.Modulo;
  DefineModuloEmExecucao(QStringLiteral("DIZIDORIRO"));
  monta<TFrameMenuVeltrane>({});
  EXPECT_EQ(SistemaEmExecucao(), u"Pet");
}

// "Backup" and "Restaurar" open the zip window when the network's method is zip,
// except in the modules that always take the scripts.
TEST_F(FrMenuModulosTest, BackupERestauracaoPeloMetodoDaRede) {
  kvtest::GuardaGlobal metodo{TipoBackup};
  struct Caso {
    const char* metodo;
    const char* modulo;
    const char* botao;
    const char* janela;
  } casos[] = {
      {"zip", "KELVOR CAIXA", "BtBackup", "TBackupArq"},
      {"zip", "KELVOR CAIXA", "BtRestaura", "TBackupArq"},
      {"scp", "KELVOR CAIXA", "BtBackup", "TBackupScript"},
      {"zip", "TRAMUL ERP", "BtBackup", "TBackupScript"},
      {"zip", "TRAMUL ERP", "BtRestaura", "TBackupScript"},
  };
  for (const Caso& c : casos) {
    TipoBackup = QLatin1String(c.metodo);
    DefineModuloEmExecucao(QLatin1String(c.modulo));
    auto* f = monta<TFrameMenuUtil>({QStringLiteral("utilitariofazerbackup"), QStringLiteral("utilitariorestaurarbackup")});
    QString aberta;
    p_.roteiro.janela({comoJanela<TBackupScript>([&](TBackupScript* b) { aberta = b->metaObject()->className(); }),
                       tecla(Qt::Key_Escape)});
    clica(botao(f, QLatin1String(c.botao)));
    EXPECT_EQ(aberta, QLatin1String(c.janela)) << c.metodo << " " << c.modulo << " " << c.botao;
  }
}

// A script restore from the utilities menu brings another shop's companies: the
// customer register lists the restored customers at once, without a new login,
// since what the login built from the companies is built again.
TEST_F(FrMenuModulosTest, RestauracaoRefazAsEmpresasDoLogin) {
  kvtest::GuardaGlobal metodo{TipoBackup, QStringLiteral("scp")}, funcao{FuncaoRede, QStringLiteral("SERVIDOR")},
      grupo{Variaveis->EmpresaGrupo}, visivel{Variaveis->EmpresaVisivel}, filtro{FiltroEmpresasVisiveis};
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  DefineModuloEmExecucao(QStringLiteral("TRAMUL ERP"));
  // The backup's shop.
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (descricao,ativo) values ('MERCADO NOVO','S')");
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (fantasia,nome,empresa,ativo) values ('ANA MARIA','ANA MARIA SILVA','MERCADO NOVO','S'),"
             "('BETO BAR','BETO BAR LTDA','MERCADO NOVO','S')");
  p_.roteiro.janela({comoJanela<TBackupScript>([](TBackupScript* b) {
    for (int i = 0; i < b->Box->count(); ++i)
      b->Box->item(i)->setCheckState(QStringList{"empresa", "cliente"}.contains(b->Itens()[i].Tabela) ? Qt::Checked
                                                                                                     : Qt::Unchecked);
    kvtest::clica(b->ExecutaBackup);
  })});
  ASSERT_TRUE(AbreBackupScript(1, kv::pastaPrograma()));
  const QString pasta = QDir(kv::pastaPrograma()).filePath(QStringLiteral("backupscp/") +
                                                           RelogioDaLoja().date().toString(QStringLiteral("yyyyMMdd")));
  // The shop the login saw.
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
  p_.executa("delete from cliente");
  MontaEmpresasVisiveisDoPrograma();
  ASSERT_EQ(Variaveis->EmpresaVisivel, QStringList{"LOJA"});

  auto* f = monta<TFrameMenuUtil>({QStringLiteral("utilitariorestaurarbackup")});
  for (const char* resposta : {"SIM", "SIM", "OK", "NAO"}) p_.roteiro.responde(QLatin1String(resposta));
  p_.roteiro.janela({comoJanela<TBackupScript>([&](TBackupScript* b) {
    b->Diretorio->setText(pasta);
    b->DiretorioChange();
    kvtest::clica(b->Marcar);
    kvtest::clica(b->ExecutaBackup);
  })});
  clica(botao(f, QStringLiteral("BtRestaura")));
  ASSERT_EQ(p_.valor("select group_concat(descricao) from empresa"), u"MERCADO NOVO");
  EXPECT_EQ(Variaveis->EmpresaVisivel, QStringList{"MERCADO NOVO"});

  kvtest::DireitosDoLogado() = {QStringLiteral("cliveroutrovendedor")};
  AbreCadastroCliente();
  TCadastroCliente* c = nullptr;
  for (TForm* t : Screen->ListaForms())
    if (auto* x = qobject_cast<TCadastroCliente*>(t); x && x->isVisible()) c = x;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Caption(), u"2 Cliente(s)");
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Restoring a backup replaces the shop's data: without its right the button is
// disabled and marked in any module, as in the one that always asked it.
TEST_F(FrMenuModulosTest, RestaurarBackupSoComSeuDireito) {
  TFrmIcones icones;  // the no-right picture
  icones.CriarSubPasta();
  icones.CriarIcones();
  QStringList direitos = direitosDe(BotoesMenuUtil(QString(), false));
  EXPECT_TRUE(botao(monta<TFrameMenuUtil>(direitos), QStringLiteral("BtRestaura"))->isEnabled());
  direitos.removeAll(QStringLiteral("utilitariorestaurarbackup"));
  TImageGen* restaura = botao(monta<TFrameMenuUtil>(direitos), QStringLiteral("BtRestaura"));
  EXPECT_TRUE(restaura->isVisible());
  EXPECT_FALSE(restaura->isEnabled());
  EXPECT_TRUE(restaura->toolTip().endsWith(MarcaSemDireito));
}

// A backup writes the shop's data out and a restore replaces it: in every module
// each button is enabled only with its own right, and without it disabled and
// marked.
TEST_F(FrMenuModulosTest, BackupERestauracaoSoComSeusDireitosEmCadaModulo) {
  TFrmIcones icones;  // the no-right picture
  icones.CriarSubPasta();
  icones.CriarIcones();
  const struct {
    const char* botao;
    const char* direito;
  } botoes[] = {{"BtBackup", "utilitariofazerbackup"}, {"BtRestaura", "utilitariorestaurarbackup"}};
  for (const char* modulo : {"KELVOR HALVANI TOVARIN", "KELVOR HALVANI CAIXA", "KELVOR CAIXA", "KELVOR HALVANI PET",
                             "TRAMUL ERP", "DIZIDORIRO"}) {
    DefineModuloEmExecucao(QLatin1String(modulo));
    const QStringList todos = direitosDe(BotoesMenuUtil(QLatin1String(modulo), false));
    for (const auto& b : botoes) {
      SCOPED_TRACE(std::string(modulo) + " " + b.botao);
      EXPECT_TRUE(botao(monta<TFrameMenuUtil>(todos), QLatin1String(b.botao))->isEnabled());
      QStringList sem = todos;
      sem.removeAll(QLatin1String(b.direito));
      TImageGen* w = botao(monta<TFrameMenuUtil>(sem), QLatin1String(b.botao));
      EXPECT_TRUE(w->isVisible());
      EXPECT_FALSE(w->isEnabled());
      EXPECT_TRUE(w->toolTip().endsWith(MarcaSemDireito));
    }
  }
}

TEST_F(FrMenuModulosTest, UtilitariosConfiguracaoENuvem) {
  auto* f = monta<TFrameMenuUtil>(direitosDe(BotoesMenuUtil(QString(), false)));
  // Outside cloud mode every button shows, the restore too.
  for (const char* n : {"Rede", "Ftp", "CapturarEmpresa", "BtRestaura", "BtBackup", "BtSysMsg"})
    EXPECT_TRUE(botao(f, QLatin1String(n))->isVisible()) << n;
  // The global settings open modally from "Configuração", and the log tells it.
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal*) {}), tecla(Qt::Key_Escape)});
  clica(f->Config);
  EXPECT_EQ(p_.roteiro.janelas().size(), 1);
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual + QStringLiteral(" where operacao='Configuração'")), u"1");
  // "Executa comandos sql" shows the console, not modal.
  clica(f->ComandoSql);
  TFormSql* console = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<TFormSql*>(w); c && c->isVisible()) console = c;
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(console->isModal());
  delete console;
  // "Relação das principais atividades do sistema" shows the log viewer with its filter.
  clica(f->Log);
  TCadastroLog* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<TCadastroLog*>(w); c && c->isVisible()) viewer = c;
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->PnFiltroLog->isVisible());
  EXPECT_EQ(p_.roteiro.ultima().texto, u"Defina no Filtro o que deseja Ver !!!");
  delete viewer;

  // "Transferir dados via internet" opens the exchange on the head office's page.
  p_.roteiro.janela({comoJanela<TAutoria>([](TAutoria* a) {
                       EXPECT_TRUE(a->PgAntena->isTabVisible(0));
                       EXPECT_FALSE(a->PgAntena->isTabVisible(1));
                       EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, a);
                     }),
                     tecla(Qt::Key_Escape)});
  clica(f->Ftp);
  EXPECT_EQ(p_.roteiro.janelas().size(), 2);

  // In cloud mode the transfer stays hidden; the restore shows only in TOVARIN.
  ChaveHalvani = QStringLiteral("nuvem");
  f = monta<TFrameMenuUtil>({});
  EXPECT_FALSE(f->Ftp->isVisible());
  EXPECT_FALSE(f->BtRestaura->isVisible());
  DefineModuloEmExecucao(QStringLiteral("KELVOR HALVANI TOVARIN"));
  EXPECT_TRUE(monta<TFrameMenuUtil>({})->BtRestaura->isVisible());
}

TEST_F(FrMenuModulosTest, BotoesDaEstacao) {
  // Nothing configured: five buttons captioned "Configure" that do nothing.
  auto* f = monta<TFrameMenuUtil>({});
  for (int i = 1; i <= 5; ++i) {
    TImageGen* b = botao(f, QStringLiteral("BtMenuBotao%1").arg(i));
    EXPECT_EQ(b->property("Caption").toString(), u"Configure");
    EXPECT_TRUE(b->toolTip().startsWith(QStringLiteral("defina na configuração a imagem")));
    clica(b);
  }
  // A configured button keeps its hint and its command line, without a caption.
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina +
             QStringLiteral(" set HintBotao2='Calculadora', ExecBotao2='/bin/true \"a b\" c'"));
  f = monta<TFrameMenuUtil>({});
  EXPECT_EQ(f->BtMenuBotao2->toolTip(), u"Calculadora");
  EXPECT_EQ(f->BtMenuBotao2->property("Caption").toString(), QString());
  EXPECT_EQ(f->Comandos.value(1), u"/bin/true \"a b\" c");
  QString programa;
  QStringList argumentos;
  ASSERT_TRUE(SeparaComando(f->Comandos.value(1), &programa, &argumentos));
  EXPECT_EQ(programa, u"/bin/true");
  EXPECT_EQ(argumentos, (QStringList{"a b", "c"}));
  EXPECT_FALSE(SeparaComando(QStringLiteral("  "), &programa, &argumentos));
}

TEST_F(FrMenuModulosTest, FerramentasDosRelatorios) {
  // The report tool gets "N" and the login with blanks as "#", never the password.
  const FerramentaRelato r = FerramentaDoBotao(QStringLiteral("Relatorio"), false, QStringLiteral("Ana Maria"));
  EXPECT_EQ(r.Programa, u"kelvorrelatorio.exe");
  EXPECT_EQ(r.Argumentos, (QStringList{"N", "Ana#Maria"}));
  EXPECT_EQ(FerramentaDoBotao(QStringLiteral("BtSped"), true, QString()).Programa, u"kelvorhalvanisped.exe");
  EXPECT_EQ(FerramentaDoBotao(QStringLiteral("Sintegra"), false, QString()).Programa, u"kelvorsintegra.exe");
  EXPECT_EQ(FerramentaDoBotao(QStringLiteral("BtSpedPisCofins"), false, QString()).Programa,
            u"kelvorspedpiscofins.exe");

  auto* f = monta<TFrameMenuRelato>(direitosDe(BotoesMenuRelato(false)));
  EXPECT_FALSE(f->GraficoNovo->isEnabled());
  // "DRE" opens the income statement maximised, once: a second click brings it forward.
  ASSERT_TRUE(f->BtDre->isEnabled());
  const auto dres = [] {
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == u"FormDre" && w->isVisible()) r << w;
    return r;
  };
  clica(f->BtDre);
  clica(f->BtDre);
  ASSERT_EQ(dres().size(), 1);
  EXPECT_TRUE(dres().first()->isMaximized());
  // Made smaller by the user, the open window comes back maximised.
  dres().first()->showNormal();
  clica(f->BtDre);
  ASSERT_EQ(dres().size(), 1);
  EXPECT_TRUE(dres().first()->isMaximized());
  EXPECT_EQ(dres().first()->windowTitle(), u"DRE - Demonstrativo resultado do exercício");
  dres().first()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A missing tool without an update server set: told, nothing fetched.
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kelvorsped.exe")));
  clica(f->BtSped);
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos()[0], u"ANA, não encontrei o arquivo [ kelvorsped.exe ] e o servidor de atualização "
                                    u"não está configurado, não é possível baixá-lo !!!");
  // Without its right the button does nothing.
  f = monta<TFrameMenuRelato>({});
  clica(f->BtSped);
  EXPECT_EQ(p_.roteiro.textos().size(), 1);
}

// A missing tool program comes from the update server once the user says yes:
// outside cloud mode the program itself, in cloud mode its package, unpacked in
// the program folder; then it starts (the report tool with its arguments). A
// file the released list does not name is refused with its hash, whatever the
// user would answer, and a "no" to the question fetches nothing: neither leaves
// anything to start.
TEST_F(FrMenuModulosTest, FerramentaQueFaltaBaixadaDoServidorDeAtualizacao) {
  kvtest::ServidorAtualizacaoTeste servidor;
  ASSERT_TRUE(servidor.ativo());
  QTemporaryDir pasta;
  const QString saida = pasta.filePath(QStringLiteral("argumentos.txt"));
  // A stand-in for a tool: it writes its arguments, one a line, and ends.
  const QByteArray substituto = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + saida.toUtf8() + ".tmp'\nmv '" +
                                saida.toUtf8() + ".tmp' '" + saida.toUtf8() + "'\n";
  const auto argumentos = [&saida] {
    QElapsedTimer limite;
    limite.start();
    while (!QFileInfo::exists(saida) && limite.elapsed() < 20000) QThread::msleep(20);
    QFile f(saida);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed().split(u'\n') : QStringList();
  };
  const QString serie = QStringLiteral("public/versao") + VersaoAtualizacao + u'/';
  struct Caso {
    const char* nome;
    const char* botao;
    const char* programa;
    bool nuvem;
    bool liberado;
    QStringList respostas;
    QStringList esperados;  // the tool's arguments; empty: it does not start
  };
  const Caso casos[] = {
      {"relatório", "Relatorio", "kelvorrelatorio.exe", false, true, {"SIM"}, {"N", "ANA"}},
      {"não", "BtSped", "kelvorsped.exe", false, true, {"NAO"}, {}},
      {"não liberado", "Sintegra", "kelvorsintegra.exe", false, false, {"SIM", "SIM"}, {}},
      {"pacote na nuvem", "BtSped", "kelvorhalvanisped.exe", true, true, {"SIM"}, {""}},
      {"pacote não liberado", "BtSped", "kelvorhalvanisped.exe", true, false, {"SIM", "SIM"}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ChaveHalvani = c.nuvem ? QStringLiteral("chave") : QString();
    auto* f = monta<TFrameMenuRelato>(direitosDe(BotoesMenuRelato(c.nuvem)));
    QFile::remove(saida);
    const QString programa = CaminhoPrograma(u'\\' + QString::fromLatin1(c.programa));
    QFile::remove(programa);
    QByteArray publicado = substituto;
    if (c.nuvem) {
      const QString membro = pasta.filePath(QString::fromLatin1(c.programa)), zip = pasta.filePath("pacote.zip");
      QFile m(membro);
      ASSERT_TRUE(m.open(QIODevice::WriteOnly));
      m.write(substituto);
      m.close();
      QFile::remove(zip);
      kv::AdicionaAoZip(zip, {membro});
      QFile z(zip);
      ASSERT_TRUE(z.open(QIODevice::ReadOnly));
      publicado = z.readAll();
      servidor.publica(serie + QFileInfo(programa).completeBaseName() + ".zip", publicado);
    } else {
      servidor.publica(serie + QString::fromLatin1(c.programa), substituto);
    }
    if (!c.liberado) {
      ConfiguracaoAtualizacao semLista = ServidorAtualizacao();
      semLista.Sha256Permitidos.clear();
      DefineServidorAtualizacao(semLista);
    }
    p_.roteiro.limpa();
    for (const QString& r : c.respostas) p_.roteiro.responde(r);
    clica(botao(f, QString::fromLatin1(c.botao)));
    EXPECT_TRUE(p_.roteiro.textos().value(0).contains(QStringLiteral("não encontrei o arquivo [ ")))
        << p_.roteiro.textos().join(u'|').toStdString();
    if (!c.liberado) {
      // Told, never asked: the download is refused by its hash.
      const QString arquivo = FerramentaDoBotao(QString::fromLatin1(c.botao), c.nuvem, QString()).Arquivo;
      EXPECT_EQ(p_.roteiro.textos().mid(1),
                QStringList{QStringLiteral("ANA, o arquivo (") + arquivo +
                            QStringLiteral(") baixado do servidor de atualização não está na lista de arquivos "
                                           "liberados desta instalação (SHA-256 ") +
                            QString::fromLatin1(QCryptographicHash::hash(publicado, QCryptographicHash::Sha256).toHex()) +
                            QStringLiteral("), o software (") + QString::fromLatin1(c.programa) +
                            QStringLiteral(") não será executado. Peça à Kelvor a liberação do arquivo na "
                                           "configuração do servidor de atualização !!!")});
      EXPECT_FALSE(QFileInfo::exists(CaminhoPrograma(u'\\' + arquivo)));
    }
    if (c.esperados.isEmpty()) {
      EXPECT_FALSE(QFileInfo::exists(programa));
      QThread::msleep(200);
      EXPECT_FALSE(QFileInfo::exists(saida));
    } else {
      EXPECT_EQ(argumentos(), c.esperados);
      EXPECT_TRUE(QFileInfo(programa).isExecutable());
      EXPECT_FALSE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\kelvorhalvanisped.zip"))));
    }
    QFile::remove(programa);
  }
}

TEST_F(FrMenuModulosTest, FinanceiroAbreTabelas) {
  auto* f = monta<TFrameMenuVeltrane>(direitosDe(BotoesMenuVeltrane()));
  EXPECT_EQ(TipoContaDoBotao(QStringLiteral("Pago")), u"Pagas");
  EXPECT_EQ(TipoContaDoBotao(QStringLiteral("ComissaoPagar")), u"Comiss Pagar");
  for (const char* n : {"CentroResultado", "PlanoConta", "Master", "Rateio", "ContaCorrente"}) {
    clica(botao(f, QLatin1String(n)));
    EXPECT_EQ(tabelasAbertas().size(), 1) << n;
    fechaTabelas();
  }
  // The banks open modally.
  p_.roteiro.janela({comoJanela<TTabelasAdmin>([](TTabelasAdmin*) {}), resultado(mrCancel)});
  clica(f->Banco);
  EXPECT_EQ(p_.roteiro.janelas().size(), 1);
}

// The kind buttons open the accounts screen on their kind; a kind the user may
// not see opens nothing.
TEST_F(FrMenuModulosTest, FinanceiroAbreAsContasPorTipo) {
  QStringList direitos = direitosDe(BotoesMenuVeltrane());
  direitos << QStringLiteral("cprverusuariologado");
  auto* f = monta<TFrameMenuVeltrane>(direitos);
  auto fechaContas = [] {
    if (CprContas) CprContas->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const std::pair<const char*, const char*> botoes[] = {
      {"Pagar", "Contas a Pagar => "},       {"Pago", "Contas Pagas => "},
      {"Receber", "Contas a Receber => "},   {"Recebido", "Contas Recebidas => "},
      {"Perdido", "Contas não Recebidas => "}, {"ComissaoPagar", "Comissões a Pagar => "},
      {"ComissaoPaga", "Comissões Pagas => "}};
  for (const auto& [nome, titulo] : botoes) {
    clica(botao(f, QLatin1String(nome)));
    ASSERT_NE(CprContas, nullptr) << nome;
    EXPECT_TRUE(CprContas->Caption().startsWith(QString::fromUtf8(titulo))) << nome;
  }
  fechaContas();
  direitos.removeAll(QStringLiteral("cprverpagar"));
  f = monta<TFrameMenuVeltrane>(direitos);
  EXPECT_FALSE(botao(f, QStringLiteral("Pagar"))->isEnabled());
  ExecutaAberturaMenu(QStringLiteral("Pagar"));
  EXPECT_EQ(CprContas, nullptr);
  fechaContas();
}

TEST_F(FrMenuModulosTest, EntradasDoMenuPrincipal) {
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  kvtest::DireitosDoLogado() = QStringList{"kelvorfiscalvisivelfinanceiro", "kelvorfiscalvisivelcobranca"};
  TMenuPrincipal m;
  m.MontaMenu();
  const std::pair<const char*, const char*> entradas[] = {{"Tabelas", "FrameMenuTabelas"},
                                                          {"Utilitários", "FrameMenuUtil"},
                                                          {"Relatórios", "FrameMenuRelato"},
                                                          {"Financeiro", "FrameMenuVeltrane"},
                                                          {"Cobrança", "FrameMenuCobranca"}};
  for (const auto& [entrada, frame] : entradas) {
    const QList<QListWidgetItem*> item = m.MenuErp->findItems(QString::fromUtf8(entrada), Qt::MatchExactly);
    ASSERT_EQ(item.size(), 1) << entrada;
    m.MenuErp->setCurrentItem(item[0]);
    ASSERT_NE(m.FrameModulo(), nullptr) << entrada;
    EXPECT_EQ(m.FrameModulo()->objectName(), QLatin1String(frame));
    EXPECT_TRUE(m.FrameModulo()->isVisibleTo(&m));
  }
}

// The kit openers from the menus of their module entries: production's raw-material
// kits (with the clone and the CSV import) and process kits, the restaurant's kits
// (with their fast-food and tablet pictures) and recipes (with their two listings).
TEST_F(FrMenuModulosTest, KitsPelosMenusDaProducaoEDoRestaurante) {
  const auto aba = [](TTabelasAdmin* t, QWidget* pagina) { return t->Pg->isTabVisible(t->Pg->indexOf(pagina)); };
  struct Caso {
    const char *modulo, *direitoMenu, *entrada, *frame, *botao, *direito;
    bool modal;
    std::function<void(TTabelasAdmin*)> confere;
  };
  const Caso casos[] = {
      {"PRODUCAO", "kelvorerpvisivelproducao", "Produção", "FrameMenuProducao", "ImMenuKitPrima",
       "producaokitprimaver", true,
       [&](TTabelasAdmin* t) {
         EXPECT_TRUE(t->windowTitle().startsWith(" Kit de Matéria Prima")) << t->windowTitle().toStdString();
         EXPECT_TRUE(t->BtImportar->isVisible());
         // Cloning writes another product's kit: with only the right to see the
         // kits the button is off.
         EXPECT_FALSE(t->BtClonar->isEnabled());
         EXPECT_EQ(t->PgFiltro->tabText(t->PgFiltro->indexOf(t->PgKitMateriaPrima)), "Receituário");
       }},
      {"PRODUCAO", "kelvorerpvisivelproducao", "Produção", "FrameMenuProducao", "ImMenuKitProcesso",
       "producaokitprocessover", false,
       [&](TTabelasAdmin* t) {
         EXPECT_TRUE(t->windowTitle().startsWith(" Kit de Processos")) << t->windowTitle().toStdString();
         EXPECT_FALSE(t->BtImprimir->isEnabled());
       }},
      {"DURUDUD", "kelvorfiscalvisivelgourmet", "Brisvel", "FrameMenuGourmet", "ImMenuKitGourmet", "gourmetkitver",
       false,
       [&](TTabelasAdmin* t) {
         EXPECT_TRUE(t->windowTitle().startsWith(" Kit de Produtos")) << t->windowTitle().toStdString();
         EXPECT_TRUE(aba(t, t->PgTreeView));
         EXPECT_TRUE(aba(t, t->PgTablet));
         EXPECT_EQ(t->Pg->tabText(t->Pg->indexOf(t->PgTreeView)), "Imagem do kit para FastFood");
       }},
      {"DURUDUD", "kelvorfiscalvisivelgourmet", "Brisvel", "FrameMenuGourmet", "ImMenuReceita", "receitaver", true,
       [&](TTabelasAdmin* t) {
         EXPECT_TRUE(t->windowTitle().startsWith(" Tabela de Índice técnico de produção"))
             << t->windowTitle().toStdString();
         QStringList listagens;
         for (int i = 0; i < t->CbTipoListagem->count(); ++i) listagens << t->CbTipoListagem->item(i)->text();
         listagens.sort();
         EXPECT_EQ(listagens, (QStringList{"Receita Listagem", "Receita única"}));
         EXPECT_FALSE(t->BtImportar->isVisible());
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.botao);
    DefineModuloEmExecucao(QString::fromLatin1(c.modulo));
    kvtest::DireitosDoLogado() = QStringList{QString::fromLatin1(c.direitoMenu), QString::fromLatin1(c.direito)};
    TMenuPrincipal m;
    m.MontaMenu();
    const QList<QListWidgetItem*> item = m.MenuErp->findItems(QString::fromUtf8(c.entrada), Qt::MatchExactly);
    ASSERT_EQ(item.size(), 1);
    m.MenuErp->setCurrentItem(item[0]);
    ASSERT_NE(m.FrameModulo(), nullptr);
    EXPECT_EQ(m.FrameModulo()->objectName(), QLatin1String(c.frame));
    TImageGen* b = botao(m.FrameModulo(), QLatin1String(c.botao));
    ASSERT_NE(b, nullptr);
    m.resize(1366, 768);
    kvtest::captura(&m, QStringLiteral("menu_") + QLatin1String(c.botao));
    EXPECT_TRUE(b->isVisibleTo(&m));
    ASSERT_TRUE(b->isEnabled());
    if (c.modal) {
      const qsizetype antes = p_.roteiro.janelas().size();
      p_.roteiro.janela({comoJanela<TTabelasAdmin>([&](TTabelasAdmin* t) { c.confere(t); }), resultado(mrCancel)});
      clica(b);
      EXPECT_EQ(p_.roteiro.janelas().size(), antes + 1);
      EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
      p_.roteiro.limpa();
    } else {
      clica(b);
      ASSERT_EQ(tabelasAbertas().size(), 1);
      c.confere(tabelasAbertas().first());
      fechaTabelas();
    }
    // Without the button's right it is disabled.
    kvtest::DireitosDoLogado() = QStringList{QString::fromLatin1(c.direitoMenu)};
    m.MenuErp->setCurrentItem(nullptr);
    m.MenuErp->setCurrentItem(item[0]);
    EXPECT_FALSE(botao(m.FrameModulo(), QLatin1String(c.botao))->isEnabled());
  }
}

// The icon bar's time clock: the main window steps aside while the time clock is
// open, modal, and comes back maximised when it closes.
TEST_F(FrMenuModulosTest, PontoEletronicoMinimizaAJanelaPrincipal) {
  TKvTempo tempo;
  InstalaServicosVariaveis(tempo);
  TMenuPrincipal m;
  bool minimizada = false;
  p_.roteiro.janela(comoJanela<TPontoEletronico>([&](TPontoEletronico* f) {
    minimizada = m.WindowState() == wsMinimized;
    EXPECT_EQ(QApplication::activeModalWidget(), f);
    f->Close();
  }));
  ExecutaAberturaMenu(QStringLiteral("ImMenuPonto"));
  EXPECT_EQ(p_.roteiro.janelas().size(), 1);
  EXPECT_TRUE(minimizada);
  EXPECT_EQ(m.WindowState(), wsMaximized);
}

}  // namespace
