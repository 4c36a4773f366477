// The shell driven as a user would, against a whole schema: the first login on a
// database without users, logging out and in again, a wrong password, a user
// without some rights, the sales menu and the supervisor release.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <csignal>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "app/FrMenuCaixa.h"
#include "app/FrMenuGourmet.h"
#include "app/FrMenuModulos.h"
#include "app/FrSenhaEn.h"
#include "app/FrSenhaEnRegras.h"
#include "app/FrSubMenu.h"
#include "app/GrLiberarSenha.h"
#include "app/GrLiberarSenhaRegras.h"
#include "app/Menu.h"
#include "app/Partida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Catalogos.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "app/core/KvIcones.h"
#include "app/tests/MenuPrincipalTeste.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Calculo.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "db/TravaEstacao.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "pos/gui/CxCaixa.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestDb.h"
#include "tests/support/KvTravaOutraEstacaoTeste.h"

using namespace kv::teste;
using kvtest::clica;

namespace {

// The rights catalogue's date as the rows carry it (yyyy-mm-dd).
QString dataCatalogo() {
  return QDate::fromString(DataCatalogoDireitos, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList modulos(const TMenuPrincipal& m) {
  QStringList r;
  for (int i = 0; i < m.MenuErp->count(); ++i) r << m.MenuErp->item(i)->text();
  return r;
}

class MenuPrincipalTest : public ::testing::Test {
protected:
  void SetUp() override { kvtest::SemUsuarios(p_); }
  void TearDown() override {
    kvtest::DireitosDoLogado().clear();
    DefineAberturaMenu(QStringLiteral("ImMenuCaixa"), {});
  }

  static void entra(TMenuPrincipal& m, const QString& nome, const QString& senha) { kvtest::Entra(m, nome, senha); }
  int logs(const QString& operacao, const QString& detalhe) {
    return p_
        .valor(QStringLiteral("select count(*) from ") + TabelaLogAtual + QStringLiteral(" where operacao='") +
               operacao + QStringLiteral("' and detalhe like '%") + detalhe + QStringLiteral("%'"))
        .toInt();
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal chave_{ChaveModulo};
};

TEST_F(MenuPrincipalTest, PrimeiroAcessoCriaSupervisorEListaOsModulos) {
  TMenuPrincipal m;
  m.Show();
  ASSERT_NE(m.FrameSenha(), nullptr);
  EXPECT_EQ(m.FrameSenha()->Caption(), u" Primeira Senha");
  EXPECT_FALSE(m.MenuErp->isVisible());

  entra(m, QStringLiteral("ana"), QStringLiteral("segredo1"));
  EXPECT_EQ(p_.valor("select concat(tipousuario,'|',salario,'|',nome,'|',empresa,'|',sexo) from vendedor"),
            "SUPERVISOR|1.0000|ANA|Empresa|M");
  // One row per catalogue key, every one granted, stamped with the catalogue date.
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "1837");
  EXPECT_EQ(p_.valor("select count(distinct nome) from vensenblob where status='T' and data='" + dataCatalogo() +
                     "' and id_cfblob=recno"),
            "1837");
  // The password is kept as the verifier, never as typed.
  EXPECT_TRUE(p_.valor("select direitosenha from vendedor").startsWith(u"PBKDF2$"));
  EXPECT_EQ(logs(QStringLiteral("Senha"), QStringLiteral("Inclusão de Primeira Senha [KELVOR CAIXA]")), 1);
  EXPECT_EQ(ApelidoLogado, u"ANA");
  EXPECT_EQ(TipoUsuarioLogado, u"SUPERVISOR");
  EXPECT_EQ(kvtest::DireitosDoLogado().size(), 1837);
  EXPECT_EQ(modulos(m), (QStringList{"Caixa", "E-commerce", "Estoque", "Financeiro", "SMS", "Cobrança", "Tabelas",
                                     "Relatórios", "Utilitários"}));
  EXPECT_TRUE(m.MenuErp->isVisible());
  // The first module's menu opens at once: the sales menu.
  ASSERT_NE(dynamic_cast<TFrameMenuCaixa*>(m.FrameModulo()), nullptr);
  EXPECT_TRUE(m.FrameModulo()->isVisible());
  ASSERT_NE(m.SubMenu(), nullptr);

  // Log out through the icon bar and in again with the same password.
  m.SubMenu()->ImMenuSaidaClick(nullptr);
  m.TimerSubMenu->OnTimer(m.TimerSubMenu);
  EXPECT_EQ(m.FrameModulo(), nullptr);
  EXPECT_TRUE(ApelidoLogado.isEmpty());
  EXPECT_EQ(logs(QStringLiteral("Saída"), QStringLiteral("Saída do Sistema")), 1);
  EXPECT_NE(m.FrameSenha()->Caption(), u" Primeira Senha");
  EXPECT_EQ(m.FrameSenha()->ApelidoAcesso->count(), 1);
  entra(m, QStringLiteral("ANA"), QStringLiteral("segredo1"));
  EXPECT_EQ(ApelidoLogado, u"ANA");
  EXPECT_EQ(logs(QStringLiteral("Senha"), QStringLiteral("Acesso ao Sistema [KELVOR CAIXA]")), 1);
  EXPECT_EQ(modulos(m).size(), 9);
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "1837");
  EXPECT_EQ(p_.valor("select concat(usuario,'|',sistema,'|',tipo) from usuario where usuario='ANA'"),
            "ANA|KELVOR CAIXA|Usuário");
}

// A bank remittance killed after its number was committed is finished when the
// program starts, before anyone opens the slips screen.
TEST_F(MenuPrincipalTest, PartidaConcluiARemessaInterrompida) {
  p_.executa("delete from conta where clienteconta='REMESSA1'");
  p_.executa("insert into conta (clienteconta,ativa,numerolote) values ('REMESSA1','S',1)");
  const QString txt = kv::pastaPrograma() + QStringLiteral("/txt");
  ASSERT_TRUE(QDir().mkpath(txt));
  const QString parcial = txt + QStringLiteral("/Remessa1.rem.1.") +
                          QString::fromLatin1(QByteArrayLiteral("REMESSA1").toHex()) + QStringLiteral(".parcial");
  QFile f(parcial);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("01REMESSA\n");
  f.close();
  QFile::remove(txt + QStringLiteral("/Remessa1.rem"));
  TMenuPrincipal m;
  m.Show();
  EXPECT_FALSE(QFileInfo::exists(parcial));
  EXPECT_TRUE(QFileInfo::exists(txt + QStringLiteral("/Remessa1.rem")));
  EXPECT_EQ(logs(QStringLiteral("Partida"), QStringLiteral("foi interrompida depois de gravada e foi concluída agora")),
            1);
  QFile::remove(txt + QStringLiteral("/Remessa1.rem"));
  p_.executa("delete from conta where clienteconta='REMESSA1'");
}

// One start of the program in a process of its own, as a shop starts it: no
// value that a login or an earlier test set is in memory. The messages and
// notices it showed go to its output, one a line.
TEST(MenuPrincipalPartidaFilha, Partida) {
  const QString banco = qEnvironmentVariable("KV_PARTIDA_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como partida de um teste do menu";
  kvtest::Partida p{kvtest::BancoExistente{banco}};
  try {
    p.modulo->DataModuleCreate(p.amb.db());
  } catch (const std::exception& e) {
    for (const QString& t : p.roteiro.textos()) std::printf("MENSAGEM:%s\n", qPrintable(t));
    throw;
  }
  VersaoPrograma = QStringLiteral("4.95.0-301");
  DefineColunasDaVersao(QStringLiteral("Versaokelvorcaixa"), QStringLiteral("Versaokelvorcaixa"));
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  TMenuPrincipal m;
  try {
    m.Show();
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  for (const QString& t : p.roteiro.textos()) std::printf("MENSAGEM:%s\n", qPrintable(t));
  for (const QString& t : p.roteiro.alertas()) std::printf("ALERTA:%s\n", qPrintable(t));
  std::fflush(stdout);
}

// Starts the program in a process of its own on the test's database; what it
// showed, "MENSAGEM:..." and "ALERTA:..." lines.
QStringList partidaEmProcessoNovo(const kvtest::Partida& p) {
  // This process's program lets the workstation's number go, as a program closed.
  KvDb->Rede.ExecuteDirect(QStringLiteral("do release_lock('") + NomeTravaEstacao(KvDb->Rede.Database(), "a0") +
                           QStringLiteral("')"));
  QProcess filho;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KV_PARTIDA_BANCO"), p.amb.banco());
  filho.setProcessEnvironment(env);
  filho.setProcessChannelMode(QProcess::SeparateChannels);
  filho.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=MenuPrincipalPartidaFilha.Partida")});
  EXPECT_TRUE(filho.waitForFinished(240000));
  const QString saida = QString::fromUtf8(filho.readAllStandardOutput());
  EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString() << filho.readAllStandardError().toStdString();
  QStringList r;
  for (const QString& l : saida.split(u'\n'))
    if (l.startsWith(u"MENSAGEM:") || l.startsWith(u"ALERTA:")) r << l;
  return r;
}

// The products a head office's incorporation left to recount (it was killed
// while counting, after its rows and marks were committed): PZ1 and PZ2 of LOJA
// with their purchases and sales, their balances as the killed count left them.
void recontagemDeixada(kvtest::Partida& p) {
  p.executa("create table if not exists recontagempendente (recno int not null auto_increment primary key, empresa "
            "varchar(255) not null, codigo varchar(255) not null, filial varchar(255) not null default '', unique "
            "key produto (empresa, codigo)) default charset=utf8mb4");
  p.executa("delete from estoque");
  p.executa("delete from vendadet");
  p.executa("insert into estoque (empresa,codigo,saldo,unidade,tipoproduto) values ('LOJA','PZ1',99,'UN','Produto'),"
            "('LOJA','PZ2',-7,'UN','Produto')");
  // Purchases (kind 2) and sales (kind 1) the incorporation brought.
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,unidade,data) values "
            "('LOJA','CP-1','PZ1',200,'2','UN','2026-01-02'),('LOJA','VN-1','PZ1',50,'1','UN','2026-01-03'),"
            "('LOJA','CP-1','PZ2',30,'2','UN','2026-01-02'),('LOJA','VN-2','PZ2',12.5,'1','UN','2026-01-04')");
  p.executa("insert into recontagempendente (empresa,codigo,filial) values ('LOJA','PZ1','Filial01'),"
            "('LOJA','PZ2','Filial01')");
}

QStringList saldosRecontados(const kvtest::Partida& p) {
  return p.linhas("select concat(codigo,'=',cast(saldo as decimal(10,2))) from estoque order by codigo");
}

const QString kRecontagemFeita = QStringLiteral(
    "MENSAGEM:A incorporação dos dados da filial [Filial01] foi gravada, mas a contagem do estoque dos produtos que "
    "ela mudou não terminou (o programa foi fechado antes): a contagem de 2 produto(s) da empresa [LOJA] foi feita "
    "agora.");

// The next start recounts them before anyone logs in, from the movements, with
// the kinds of stock entry and exit the program knows before any login: the
// balances are those of a clean recount.
TEST_F(MenuPrincipalTest, PartidaRecontaOQueAIncorporacaoDeixou) {
  recontagemDeixada(p_);
  EXPECT_EQ(partidaEmProcessoNovo(p_).filter(QStringLiteral("contagem")), QStringList(kRecontagemFeita));
  EXPECT_EQ(p_.valor("select count(*) from recontagempendente"), "0");
  EXPECT_EQ(saldosRecontados(p_), (QStringList{"PZ1=150.00", "PZ2=17.50"}));
  // A clean recount of the same products, after a login, finds the same.
  p_.executa("update estoque set saldo=0");
  EXPECT_TRUE(
      RecontaProdutos(SessaoDoPrograma(), {QStringLiteral("PZ1"), QStringLiteral("PZ2")}, QStringLiteral("LOJA")));
  EXPECT_EQ(saldosRecontados(p_), (QStringList{"PZ1=150.00", "PZ2=17.50"}));
}

// While a stock count of a running program holds the lock elsewhere, the start
// leaves them marked and says their balances are not yet right. A count whose
// program was killed, while the server still finishes the statement it had
// sent, is no count in progress: the start waits for the server with a notice
// and recounts.
TEST_F(MenuPrincipalTest, PartidaDistingueContagemEmAndamentoDeContagemMorta) {
  recontagemDeixada(p_);
  {
    // A count at work at another workstation: its connection idle between statements.
    TZConnection outra;
    outra.Assign(KvDb->Rede);
    outra.Connect();
    TTravaRede dela(QStringLiteral("contagem de estoque"));
    ASSERT_TRUE(dela.Toma(&outra)) << qPrintable(dela.Erro());
    EXPECT_EQ(partidaEmProcessoNovo(p_).filter(QStringLiteral("contagem")),
              QStringList(QStringLiteral(
                  "MENSAGEM:A incorporação dos dados da filial [Filial01] foi gravada, mas a contagem do estoque dos "
                  "produtos que ela mudou não terminou, e há uma contagem de estoque em andamento em outra estação: "
                  "a contagem de 2 produto(s) da empresa [LOJA] ficou pendente e será feita na próxima vez que o "
                  "programa for aberto. Até lá o saldo desses produtos não está certo.")));
    EXPECT_EQ(p_.valor("select count(*) from recontagempendente"), "2");
    EXPECT_EQ(saldosRecontados(p_), (QStringList{"PZ1=99.00", "PZ2=-7.00"}));
  }

  // A program killed while counting: the server still runs the statement its
  // connection had sent when the next start comes (a pause of the server's
  // own, which the client's end does not cut short).
  QProcess cliente;
  ASSERT_TRUE(kvtest::IniciaClienteSql(cliente, p_.amb.banco()));
  cliente.write(
      "update travarede set noservidor=concat(@@hostname,':',@@port,'/',current_user()),"
      "conexao=connection_id(),"
      "validade=utc_timestamp()+interval 10 minute where nome='contagem de estoque'; select 'pronto'; "
      "select sleep(12);\n");
  QByteArray saida;
  while (!saida.contains("pronto") && cliente.waitForReadyRead(120000)) saida += cliente.readAll();
  ASSERT_TRUE(saida.contains("pronto")) << saida.toStdString();
  // The program dies once the server runs its pause.
  const QString comandoDoDono = QStringLiteral(
      "select ifnull((select concat(p.command,'|',left(p.info,11)) from information_schema.processlist p join "
      "travarede t on p.id=t.conexao where t.nome='contagem de estoque'),'-')");
  QString dono;
  for (int i = 0; i < 500 && dono != u"Query|select slee"; ++i) {
    dono = p_.valor(comandoDoDono);
    if (dono != u"Query|select slee") QThread::msleep(20);
  }
  ASSERT_EQ(dono, u"Query|select slee");
  ::kill(pid_t(cliente.processId()), SIGKILL);
  cliente.waitForFinished(10000);
  ASSERT_EQ(p_.valor(comandoDoDono), u"Query|select slee");
  const QStringList vistos = partidaEmProcessoNovo(p_);
  EXPECT_EQ(vistos.filter(QStringLiteral("MENSAGEM:")).filter(QStringLiteral("contagem")),
            QStringList(kRecontagemFeita))
      << qPrintable(vistos.join(u'\n'));
  EXPECT_TRUE(vistos.contains(QStringLiteral("ALERTA:A contagem de estoque de um programa que foi encerrado ainda "
                                             "está presa no servidor: aguardando o servidor terminar o que ela "
                                             "deixou pela metade...")))
      << qPrintable(vistos.join(u'\n'));
  EXPECT_EQ(p_.valor("select count(*) from recontagempendente"), "0");
  EXPECT_EQ(saldosRecontados(p_), (QStringList{"PZ1=150.00", "PZ2=17.50"}));
}

// Every module's buttons and the icon bar stay apart on the screens of a shop
// (the Utilities menu's third row of workstation buttons lay under the bar at
// 1366x768).
TEST_F(MenuPrincipalTest, BotoesDoModuloNuncaSobAsDaBarra) {
  InstalaMenusModulos();
  QStringList vistos;
  for (const QSize tela : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()).toStdString());
    TMenuPrincipal m;
    m.resize(tela);
    m.Show();
    entra(m, QStringLiteral("ana"), QStringLiteral("segredo1"));
    ASSERT_NE(m.SubMenu(), nullptr);
    for (const QString& modulo : modulos(m)) {
      SCOPED_TRACE(modulo.toStdString());
      m.MenuErp->setCurrentItem(m.MenuErp->findItems(modulo, Qt::MatchExactly).value(0));
      if (!m.FrameModulo()) continue;  // a module whose menu this program's test does not install
      if (modulo == u"Utilitários") vistos << modulo;
      const QRect barra = m.SubMenu()->geometry();
      EXPECT_LE(barra.bottom(), tela.height()) << "a barra cabe na tela";
      for (QWidget* b : m.FrameModulo()->findChildren<TImageGen*>())
        if (b->isVisible()) {
          const QRect r(b->mapTo(&m, QPoint(0, 0)), b->size());
          EXPECT_FALSE(r.intersects(barra)) << b->objectName().toStdString() << " em " << r.y() << ".." << r.bottom()
                                            << ", barra em " << barra.y();
        }
    }
    m.SubMenu()->ImMenuSaidaClick(nullptr);
    m.TimerSubMenu->OnTimer(m.TimerSubMenu);
  }
  EXPECT_EQ(vistos, (QStringList{"Utilitários", "Utilitários"}));
}

TEST_F(MenuPrincipalTest, SenhaErradaERecusadaComMensagemELog) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                            "(7,'BETO','Beto','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("certa")) + QStringLiteral("')"));
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.responde(QStringLiteral("OK"));
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("BETO"), QStringLiteral("errada"));
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos()[0], u"BETO Sua senha não confere, Fale com seu Gerente.");
  EXPECT_EQ(logs(QStringLiteral("Senha"), QStringLiteral("Senha Incorreta")), 1);
  EXPECT_TRUE(ApelidoLogado.isEmpty());
  EXPECT_FALSE(m.MenuErp->isVisible());
  EXPECT_EQ(m.FrameSenha()->SenhaAcesso->text(), QString());

  // A name that is not among the users is refused before any password.
  entra(m, QStringLiteral("CARLA"), QStringLiteral("certa"));
  EXPECT_EQ(p_.roteiro.textos().last(), u"CARLA, usuário não encontrado !!!");
  EXPECT_TRUE(ApelidoLogado.isEmpty());
}

// The login window's list of users is read when it opens: a user dismissed at
// another workstation while it sat open is refused as one not among the users,
// with his right password, and so is one deactivated there; the others enter.
TEST_F(MenuPrincipalTest, DemitidoEmOutraEstacaoComAJanelaAbertaNaoEntra) {
  const struct {
    const char* caso;
    const char* mudanca;
  } casos[] = {
      {"demitido", "update vendedor set demissao=curdate() where apelido='BETO'"},
      {"desativado hoje", "update vendedor set OrvantaInicioDesativar=curdate()-interval 1 day,"
                          "OrvantaFimDesativar=curdate()+interval 1 day where apelido='BETO'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa(QStringLiteral("delete from vendedor"));
    p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                              "(7,'BETO','Beto','NORMAL','") +
               GeraVerificadorSenha(QStringLiteral("certa")) +
               QStringLiteral("'),(8,'CARLA','Carla','NORMAL','") + GeraVerificadorSenha(QStringLiteral("dela")) +
               QStringLiteral("')"));
    TMenuPrincipal m;
    m.Show();
    ASSERT_NE(m.FrameSenha(), nullptr);
    ASSERT_GE(m.FrameSenha()->ApelidoAcesso->findText(QStringLiteral("BETO")), 0);
    p_.executa(QString::fromLatin1(c.mudanca));
    p_.roteiro.responde(QStringLiteral("OK"));
    entra(m, QStringLiteral("BETO"), QStringLiteral("certa"));
    ASSERT_FALSE(p_.roteiro.textos().isEmpty());
    EXPECT_EQ(p_.roteiro.textos().last(), u"BETO, usuário não encontrado !!!");
    EXPECT_TRUE(ApelidoLogado.isEmpty());
    EXPECT_FALSE(m.MenuErp->isVisible());
  }
}

// The e-mail signature the login window stores: one the server refuses (three
// addresses past the column's 100 characters) is told and nothing changes,
// where the window said it was changed; one that fits is stored and said so.
TEST_F(MenuPrincipalTest, AssinaturaDeEmailRecusadaPeloServidorNaoEDadaPorGravada) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,emailassinatura) "
                            "values (7,'BETO','Beto','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("certa")) + QStringLiteral("','beto@loja.com.br')"));
  TMenuPrincipal m;
  m.Show();
  auto* f = m.FrameSenha();
  ASSERT_NE(f, nullptr);
  const auto grava = [&](const QString& Email) {
    kvtest::clica(f->Configurar);
    ASSERT_TRUE(f->PnConfig->isVisible());
    f->ApelidoConfig->setCurrentText(QStringLiteral("BETO"));
    f->SenhaConfig->setFocus();
    QTest::keyClicks(f->SenhaConfig, QStringLiteral("certa"));
    f->EmailAssinatura->setFocus();
    f->EmailAssinatura->clear();
    QTest::keyClicks(f->EmailAssinatura, Email);
    kvtest::clica(f->GravarEmail);
  };
  const QString longa = QStringLiteral("financeiro.contas.a.receber@lojadoboairro.com.br;") +
                        QStringLiteral("compras.e.suprimentos@lojadoboairro.com.br;beto.gerente@lojadoboairro.com.br");
  ASSERT_GT(longa.size(), 100);
  grava(longa);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_TRUE(p_.roteiro.textos().last().startsWith(u"BETO, não foi possível gravar a assinatura de e-mail: "))
      << p_.roteiro.textos().last().toStdString();
  EXPECT_FALSE(p_.roteiro.textos().contains(u"Sua assinatura de e-mail foi alterada !!!"));
  EXPECT_EQ(p_.valor("select emailassinatura from vendedor where apelido='BETO'"), u"beto@loja.com.br");
  EXPECT_EQ(logs(QStringLiteral("Senha email"), QStringLiteral("Alteração de Assinatura")), 0);

  grava(QStringLiteral("beto.gerente@loja.com.br"));
  EXPECT_EQ(p_.roteiro.textos().last(), u"Sua assinatura de e-mail foi alterada !!!");
  EXPECT_EQ(p_.valor("select emailassinatura from vendedor where apelido='BETO'"), u"beto.gerente@loja.com.br");
}

// The keypad button beside the password opens the touch keypad (forced, letters
// masked) and what is typed there lands in the password.
TEST_F(MenuPrincipalTest, TecladoDaTelaDigitaASenha) {
  TMenuPrincipal m;
  m.Show();
  auto* f = m.FrameSenha();
  ASSERT_NE(f, nullptr);
  ASSERT_FALSE(f->BtSenha->isHidden());
  p_.roteiro.janela({comoJanela<TGeralTeclado>([](TGeralTeclado* j) {
                       EXPECT_TRUE(j->PnLetras->isVisible());
                       EXPECT_EQ(j->MemoTexto->echoMode(), QLineEdit::Password);
                     }),
                     pressiona("A"), pressiona("PnTecla1"), pressiona("Executar")});
  kvtest::clica(f->BtSenha);
  EXPECT_EQ(f->SenhaAcesso->text(), "A1");
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
}

TEST_F(MenuPrincipalTest, SenhaAntigaEAceitaUmaVezERegravada) {
  // A password kept by the older transform enters once and is stored again as a verifier.
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                            "(7,'BETO','Beto','NORMAL','") +
             CodificaSenha(QStringLiteral("1234"), 20) + QStringLiteral("')"));
  p_.roteiro.responde(QStringLiteral("OK"));
  TMenuPrincipal m;
  m.Show();
  // The stored text itself typed as the password is not a password.
  entra(m, QStringLiteral("BETO"), CodificaSenha(QStringLiteral("1234"), 20));
  EXPECT_TRUE(ApelidoLogado.isEmpty());
  entra(m, QStringLiteral("BETO"), QStringLiteral("1234"));
  EXPECT_EQ(ApelidoLogado, u"BETO");
  EXPECT_TRUE(p_.valor("select direitosenha from vendedor").startsWith(u"PBKDF2$"));
}

TEST_F(MenuPrincipalTest, SemDireitoOBotaoFicaDesabilitadoEMarcado) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                            "(7,'BETO','Beto','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("certa")) + QStringLiteral("')"));
  // Rows dated before the catalogue: refreshed at the login, keeping their status.
  p_.executa(
      "insert into vensenblob (id_vendedor,nome,status,data) values (7,'kelvorfiscalvisivelcaixa','T',"
      "'2019-01-01'),(7,'caixaver','T',null),(7,'balcaover','T','2019-01-01'),(7,'cfesatver','F',"
      "'2019-01-01'),(7,'saiudocatalogo','T','2019-01-01')");
  TFrmIcones icones;  // the no-right picture
  icones.CriarSubPasta();
  icones.CriarIcones();
  bool abriu = false;
  DefineAberturaMenu(QStringLiteral("ImMenuCaixa"), [&] { abriu = true; });
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("BETO"), QStringLiteral("certa"));
  ASSERT_EQ(ApelidoLogado, u"BETO");
  // The rows were brought in line with the catalogue before the list was read.
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=7"), "1837");
  EXPECT_EQ(p_.valor("select status from vensenblob where id_vendedor=7 and nome='cidadever'"), "T");  // #T
  EXPECT_EQ(p_.valor("select status from vensenblob where id_vendedor=7 and nome='cidadealterar'"), "F");
  EXPECT_EQ(p_.valor("select concat(principal,'|',secundario,'|',status) from vensenblob where id_vendedor=7 and "
                     "nome='cfesatver'"),
            "Estoque|CFe Sat|F");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where nome='saiudocatalogo'"), "0");
  // The visibility keys of stock, finance and collection come granted by default.
  EXPECT_EQ(modulos(m), (QStringList{"Caixa", "E-commerce", "Estoque", "Financeiro", "SMS", "Cobrança", "Tabelas",
                                     "Relatórios", "Utilitários"}));
  auto* caixa = dynamic_cast<TFrameMenuCaixa*>(m.FrameModulo());
  ASSERT_NE(caixa, nullptr);
  EXPECT_FALSE(caixa->ImMenuSat->isEnabled());
  EXPECT_EQ(caixa->ImMenuSat->toolTip(), u"Acesso ao Menu do Sat [você não tem direito]");
  EXPECT_FALSE(caixa->ImMenuSat->Picture3.isNull());
  // A button whose screen has not been installed stays disabled without the mark.
  EXPECT_FALSE(caixa->ImMenuBalcao->isEnabled());
  EXPECT_EQ(caixa->ImMenuBalcao->toolTip(), u"Vendas de Balcão");
  EXPECT_TRUE(caixa->ImMenuCaixa->isEnabled());
  clica(caixa->ImMenuCaixa);
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(caixa->ImMenuCaixa->isEnabled());
  // The icon bar: the browser and the phone book follow their rights.
  EXPECT_FALSE(m.SubMenu()->ImMenuInternet->isEnabled());
  EXPECT_TRUE(m.SubMenu()->ImMenuInternet->toolTip().endsWith(u" [você não tem direito]"));
  EXPECT_FALSE(m.SubMenu()->ImMenuAgendaTelefone->isEnabled());
  EXPECT_TRUE(m.SubMenu()->ImMenuSaida->isEnabled());

  // Choosing another module frees the sales menu.
  m.MenuErp->setCurrentRow(2);
  EXPECT_EQ(m.FrameModulo(), nullptr);
}

// The rights a login reads: a user without rows gets his old text rights as rows,
// brought up to the catalogue; a user whose rows all carry the catalogue date is
// read as he is; only "T" grants, and a key matches whatever its case.
TEST_F(MenuPrincipalTest, DireitosLidosNoLoginDoTextoAntigoEDasLinhasDatadas) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,direitos) values "
                            "(7,'BETO','Beto','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("certa")) +
             QStringLiteral("','[Estoque]<Movimento>(Venda)|Ver!{vendaver}[T]\r\n\r\n"
                            "[Estoque]<Movimento>(Venda)|Incluir!{vendaincluir}'),(8,'CIDA','Cida','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("certa")) + QStringLiteral("',null)"));
  const QString d = dataCatalogo();
  p_.executa("insert into vensenblob (id_vendedor,nome,status,data) values (8,'OcorrenciaVer','T','" + d + "'),(8,"
             "'foradocatalogo','T','" + d + "'),(8,'vendaver','t','" + d + "'),(8,'cidadever','F','" + d + "')");
  {
    TMenuPrincipal m;
    m.Show();
    entra(m, QStringLiteral("BETO"), QStringLiteral("certa"));
    ASSERT_EQ(ApelidoLogado, u"BETO");
    EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=7 and data='" + d + "'"), "1837");
    EXPECT_EQ(p_.valor("select concat(principal,'|',status) from vensenblob where id_vendedor=7 and nome='vendaver'"),
              "Estoque|T");
    EXPECT_TRUE(TemDireito(QStringLiteral("vendaver"), false));
    EXPECT_FALSE(TemDireito(QStringLiteral("vendaincluir"), false));
    EXPECT_TRUE(TemDireito(QStringLiteral("cidadever"), false));  // new to him, granted by default
  }
  kvtest::DireitosDoLogado().clear();
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("CIDA"), QStringLiteral("certa"));
  ASSERT_EQ(ApelidoLogado, u"CIDA");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=8"), "4");
  EXPECT_TRUE(TemDireito(QStringLiteral("ocorrenciaver"), false));
  EXPECT_TRUE(TemDireito(QStringLiteral("OCORRENCIAVER"), false));
  EXPECT_TRUE(TemDireito(QStringLiteral("foradocatalogo"), false));
  EXPECT_FALSE(TemDireito(QStringLiteral("vendaver"), false));
  EXPECT_FALSE(TemDireito(QStringLiteral("cidadever"), false));
}

// A shop whose users' rows were written from the catalogue before its last change
// (the rights it no longer lists among them, one granted by default): at the next
// login the rows follow the catalogue, the rights it dropped leave the user's list
// and the rights tree, the status the user had of the others stays.
TEST_F(MenuPrincipalTest, DireitosQueOCatalogoDeixouSaemNoLogin) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                            "(9,'DINO','Dino','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("certa")) + QStringLiteral("')"));
  p_.executa("insert into vensenblob (id_vendedor,nome,status,data) values "
             "(9,'tovarinpassaportever','T','2019-11-05'),(9,'contratohalativarcliente','T','2019-11-05'),"
             "(9,'pelatividaderelatorio','T','2019-11-05'),(9,'pelatividaderelatorio','F','2019-11-05'),"
             "(9,'vendaver','T','2019-11-05'),(9,'cidadever','F','2019-11-05')");
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("DINO"), QStringLiteral("certa"));
  ASSERT_EQ(ApelidoLogado, u"DINO");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=9"), "1837");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=9 and nome in ('tovarinpassaportever',"
                     "'contratohalativarcliente')"),
            "0");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=9 and nome='pelatividaderelatorio'"), "1");
  EXPECT_FALSE(TemDireito(QStringLiteral("tovarinpassaportever"), false));
  EXPECT_FALSE(TemDireito(QStringLiteral("contratohalativarcliente"), false));
  EXPECT_TRUE(TemDireito(QStringLiteral("vendaver"), false));
  EXPECT_FALSE(TemDireito(QStringLiteral("cidadever"), false));
}

TEST_F(MenuPrincipalTest, FecharAJanelaVoltaAoLogin) {
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("ANA"), QStringLiteral("x"));
  ASSERT_EQ(ApelidoLogado, u"ANA");
  m.Close();
  EXPECT_TRUE(m.isVisible());
  m.TimerSubMenu->OnTimer(m.TimerSubMenu);
  EXPECT_TRUE(ApelidoLogado.isEmpty());
  EXPECT_FALSE(m.MenuErp->isVisible());
  // The login's exit is what ends the program.
  bool encerrou = false;
  m.OnEncerra = [&] { encerrou = true; };
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  QApplication::sendEvent(m.FrameSenha()->SenhaAcesso, &esc);
  m.TimerSaidaSenha->OnTimer(m.TimerSaidaSenha);
  EXPECT_TRUE(encerrou);
}

// No master password is built in: a fresh database refuses "TORVEMAS", a value
// stored as typed text opens nothing, and only a verifier set by the shop opens an
// account (logged).
TEST_F(MenuPrincipalTest, SenhaMestreSoQuandoGuardadaComoVerificador) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                            "(1,'BETO','Beto','SUPERVISOR','") +
             GeraVerificadorSenha(QStringLiteral("certa")) + QStringLiteral("')"));
  if (p_.valor("select count(*) from configgeral") == u"0")
    p_.executa("insert into configgeral (SenhaMestre) values (null)");
  p_.executa("update configgeral set SenhaMestre=null");
  EXPECT_FALSE(VerificaEntrada(QStringLiteral("BETO"), QStringLiteral("TORVEMAS"), {}, false).Recusa.Aceito());
  p_.executa("update configgeral set SenhaMestre='TORVEMAS'");
  EXPECT_FALSE(VerificaEntrada(QStringLiteral("BETO"), QStringLiteral("TORVEMAS"), {}, false).Recusa.Aceito());
  p_.executa(QStringLiteral("update configgeral set SenhaMestre='") + GeraVerificadorSenha(QStringLiteral("Mestre#1")) +
             u'\'');
  EXPECT_FALSE(VerificaEntrada(QStringLiteral("BETO"), QStringLiteral("TORVEMAS"), {}, false).Recusa.Aceito());
  EXPECT_TRUE(VerificaEntrada(QStringLiteral("BETO"), QStringLiteral("Mestre#1"), {}, false).Recusa.Aceito());
  EXPECT_EQ(logs(QStringLiteral("Senha"), QStringLiteral("Acesso com a senha mestre do usuário [BETO]")), 1);
}

// The first user is made only after the users were read and none has a password:
// a failed read creates nobody, and a registered name without a password is not
// taken over.
TEST_F(MenuPrincipalTest, PrimeiroUsuarioNuncaPorErroNemSobreNomeExistente) {
  p_.executa(
      "insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
      "(1,'BETO','Beto','NORMAL','')");
  const EntradaLogin e = VerificaEntrada(QStringLiteral("BETO"), QStringLiteral("minha"), {}, false);
  EXPECT_FALSE(e.Recusa.Aceito());
  EXPECT_FALSE(e.Primeira);
  EXPECT_EQ(p_.valor("select concat(count(*),'|',max(tipousuario),'|',max(direitosenha)) from vendedor"), "1|NORMAL|");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "0");

  // The users cannot be read: nobody is created.
  p_.executa("alter table vendedor change direitosenha senhaantiga varchar(200)");
  const EntradaLogin f = VerificaEntrada(QStringLiteral("INTRUSO"), QStringLiteral("x"), {}, false);
  EXPECT_FALSE(f.Recusa.Aceito());
  EXPECT_FALSE(f.Primeira);
  EXPECT_EQ(p_.valor("select count(*) from vendedor where apelido='INTRUSO'"), "0");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "0");
}

// The first supervisor whose rights could not be written is not kept: he could
// grant none, ever. Nothing of him was written, so nothing is left for the
// server to undo, even one that refuses to delete a user. The next try makes
// him whole.
TEST_F(MenuPrincipalTest, PrimeiroUsuarioSemDireitosNaoFica) {
  const struct {
    const char* caso;
    const char* preparo;
  } casos[] = {
      {"servidor comum", nullptr},
      {"servidor que recusa apagar usuários",
       "create trigger kvtest_vendedor_fica before delete on vendedor for each row signal sqlstate '45000' set "
       "message_text='usuário não se apaga'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from vendedor");
    p_.executa("delete from vensenblob");
    if (c.preparo) p_.executa(c.preparo);
    p_.roteiro.limpa();
    kv::teste::defineFalhaLancamento(
        [](const QString& sql) { return sql.startsWith(QStringLiteral("insert into vensenblob")) ? 1146 : 0; });
    const EntradaLogin e = VerificaEntrada(QStringLiteral("ANA"), QStringLiteral("segredo1"), {}, false);
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(e.Recusa.Texto, u"Os direitos do primeiro usuário não foram criados, tente outra vez !!!");
    EXPECT_FALSE(e.Primeira);
    EXPECT_EQ(p_.valor("select count(*) from vendedor"), "0");
    EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "0");
    ASSERT_EQ(p_.roteiro.textos().size(), 1);
    EXPECT_TRUE(p_.roteiro.textos().first().startsWith(u"Os direitos do usuário não foram criados: "));

    p_.roteiro.limpa();
    const EntradaLogin f = VerificaEntrada(QStringLiteral("ANA"), QStringLiteral("segredo1"), {}, false);
    EXPECT_TRUE(f.Recusa.Aceito()) << f.Recusa.Texto.toStdString();
    EXPECT_TRUE(f.Primeira);
    EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "1837");
  }
  p_.executa("drop trigger if exists kvtest_vendedor_fica");
}

// The first supervisor's posting committed while the program is told it failed
// (its answer lost once the server had it): his row and rights are there, and
// he is told nothing of rights not made but logs in as the first user.
TEST_F(MenuPrincipalTest, PrimeiroUsuarioGravadoSemResposta) {
  p_.executa("delete from vendedor");
  p_.executa("delete from vensenblob");
  p_.roteiro.limpa();
  kv::teste::defineFalhaLancamento([](const QString& sql) {
    if (sql.startsWith(QStringLiteral("update vensenblob set id_cfblob")))
      AposLancamento([] { throw EDatabaseError::fromServer(2013, QStringLiteral("Lost connection to server")); });
    return 0;
  });
  const EntradaLogin e = VerificaEntrada(QStringLiteral("ANA"), QStringLiteral("segredo1"), {}, false);
  kv::teste::defineFalhaLancamento({});
  EXPECT_TRUE(e.Recusa.Aceito()) << e.Recusa.Texto.toStdString();
  EXPECT_TRUE(e.Primeira);
  EXPECT_TRUE(p_.roteiro.textos().filter(QStringLiteral("não foram criados")).isEmpty())
      << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor("select count(*) from vendedor where apelido='ANA' and tipousuario='SUPERVISOR'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "1837");
}

// Workstations "a0" and "12" showing the first password at once. "12" stores
// the same name while "a0" creates it (its row not yet committed when "a0"
// checks the name): "a0" stores no second user of that name, nor rights for
// one, and says the name is taken.
TEST_F(MenuPrincipalTest, PrimeiroUsuarioDeMesmoNomeEmDuasEstacoesFicaUmSo) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  EntradaLogin e;
  estacoes.B.duranteTransacao(
      {QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario) values "
                      "(90,'ANA','ANA','SUPERVISOR')")},
      [&] { e = VerificaEntrada(QStringLiteral("ANA"), QStringLiteral("segredo1"), {}, false); }, 2000);
  EXPECT_EQ(e.Recusa.Texto,
            u"ANA, já existe um usuário com este nome, a primeira senha deve criar um usuário novo !!!");
  EXPECT_FALSE(e.Primeira);
  EXPECT_EQ(p_.linhas("select id_vendedor from vendedor where apelido='ANA'"), QStringList{"90"});
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "0");
}

// "12" is making the first user (another name) when "a0" asks for it: "a0"
// waits with its notice on screen, then finds a user with a password and goes
// on as any login, so the shop gets one first supervisor, not two.
TEST_F(MenuPrincipalTest, PrimeiroUsuarioDeOutraEstacaoEsperadoEUnico) {
  kvtest::TemposCurtosDaTrava tempos;
  kvtest::DuasEstacoes estacoes(p_.amb);
  kvtest::OutraEstacaoNaTrava outra(estacoes.B.Rede.get(), QStringLiteral("primeiro usuario"));
  const QString verificador = GeraVerificadorSenha(QStringLiteral("dela"));
  outra.trabalhaQuandoEsperada(p_.roteiro, QStringLiteral("Aguardando outra estação criar o primeiro usuário..."),
                               [verificador](TZConnection* b) {
                                 b->ExecuteDirect(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,"
                                                                 "tipousuario,direitosenha) values "
                                                                 "(90,'BIA','BIA','SUPERVISOR','") +
                                                  verificador + u'\'' + u')');
                               });
  const EntradaLogin e = VerificaEntrada(QStringLiteral("ANA"), QStringLiteral("segredo1"), {}, false);
  outra.termina();
  EXPECT_TRUE(outra.esperada());
  EXPECT_EQ(e.Recusa.Texto, u"Nome de Usuário não Encontrado");
  EXPECT_FALSE(e.Primeira);
  EXPECT_EQ(p_.linhas("select apelido from vendedor"), QStringList{"BIA"});
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "0");
}

// ---- Supervisor release

class LiberacaoTest : public MenuPrincipalTest {
protected:
  void SetUp() override {
    MenuPrincipalTest::SetUp();
    p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,"
                              "descontopercentual,algoritimo) values (1,'SUP','Sup','SUPERVISOR','") +
               GeraVerificadorSenha(QStringLiteral("chefe")) + QStringLiteral("',10,null),(2,'GIL','Gil','NORMAL','") +
               GeraVerificadorSenha(QStringLiteral("gil")) +
               QStringLiteral("',0,'A+B'),(3,'ANA','Ana','NORMAL','x',0,null)"));
    p_.executa(
        "insert into vensenblob (id_vendedor,nome,status) values (1,'caixadesconto','T'),"
        "(2,'caixadesconto','T'),(3,'caixadesconto','F')");
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    InstalaLiberacaoSupervisor();
  }
  void TearDown() override {
    DefineLiberacaoSupervisor({});
    MenuPrincipalTest::TearDown();
  }
  // As the releaser picks his name: the user list is open on entry, typing the
  // name highlights it, Enter picks it and closes the list, Enter again goes to
  // the password.
  static void pegaNaLista(TSenhaLiberacao* f, const QString& usuario) {
    ASSERT_TRUE(kvtest::escolheNaListaAberta(f->ApelidoAutorizacaoSenha, usuario)) << usuario.toStdString();
    kvtest::teclaPeloTeclado(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->SenhaAutorizacaoSenha);
  }
  static RoteiroDialogos::Acao escolhe(const QString& usuario, const QString& senha) {
    return comoJanela<TSenhaLiberacao>([usuario, senha](TSenhaLiberacao* f) {
      pegaNaLista(f, usuario);
      f->SenhaAutorizacaoSenha->setText(senha);
    });
  }
};

TEST_F(LiberacaoTest, QuemTemODireitoLiberaEOsOutrosNao) {
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
                       EXPECT_EQ(f->windowTitle(), u"Liberação de Desconto");
                       EXPECT_EQ(f->ApelidoAutorizacaoSenha->count(), 2);  // SUP and GIL
                       EXPECT_EQ(f->PnNumeroRandomico->text().size(), 5);
                       EXPECT_FALSE(f->PnNumeroRandomico->text().contains(u'0'));
                     }),
                     escolhe(QStringLiteral("SUP"), QStringLiteral("errada")), tecla(Qt::Key_Return),
                     escolhe(QStringLiteral("SUP"), QStringLiteral("chefe")), tecla(Qt::Key_Return)});
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"), QString(),
                                  0, clRed, 10, QStringLiteral("Produto 1")));
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, senha incorreta !!! por favor verifique."});
  EXPECT_EQ(logs(QStringLiteral("Liberação de Desconto"), QStringLiteral("Produto 1")), 1);

  // Above the releaser's limit the release is refused.
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({escolhe(QStringLiteral("SUP"), QStringLiteral("chefe")), tecla(Qt::Key_Return)});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"), QString(),
                                   0, clRed, 10.5, QStringLiteral("Produto 2")));
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, Valor do desconto da senha do liberador insuficiente !!!");

  // Closed without a release: the attempt is logged.
  p_.roteiro.janela({tecla(Qt::Key_Escape)});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"), QString(),
                                   0, clRed, 0, QStringLiteral("Produto 3")));
  EXPECT_EQ(logs(QStringLiteral("Desconto Liberação"), QStringLiteral("Foi feita Tentativa com Senha Errada")), 1);
}

// A user who holds the release right himself releases his own discount only
// within his own limit: above it the dialog asks for a releaser whose limit
// covers it, where he was released at once for any discount.
TEST_F(LiberacaoTest, ProprioUsuarioLiberaSoDentroDoSeuLimite) {
  p_.executa("update vensenblob set status='T' where id_vendedor=3");
  p_.executa("update vendedor set descontopercentual=5 where apelido='ANA'");
  // Within his limit: no dialog.
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"), QString(),
                                  0, clRed, 5, QStringLiteral("Produto 1")));
  EXPECT_EQ(logs(QStringLiteral("Liberação de Desconto"), QStringLiteral("Produto 1")), 1);
  // Above it: SUP, whose limit is 10, releases 8 %.
  bool mostrou = false;
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([&](TSenhaLiberacao* f) {
                       mostrou = true;
                       EXPECT_EQ(f->ApelidoAutorizacaoSenha->currentText(), u"ANA");
                     }),
                     escolhe(QStringLiteral("SUP"), QStringLiteral("chefe")), tecla(Qt::Key_Return)});
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"), QString(),
                                  0, clRed, 8, QStringLiteral("Produto 2")));
  EXPECT_TRUE(mostrou);
}

TEST_F(LiberacaoTest, SupervisorESenhaDaFormula) {
  // Only supervisors are listed for the key SUPERVISOR.
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
                       EXPECT_EQ(f->windowTitle(), u"Exclusão [ SUPERVISOR ]");
                       EXPECT_EQ(f->ApelidoAutorizacaoSenha->count(), 1);
                     }),
                     escolhe(QStringLiteral("SUP"), QStringLiteral("chefe")), tecla(Qt::Key_Return)});
  QString quem;
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Exclusão"), QStringLiteral("SUPERVISOR"), QString(), 0, clRed, 0,
                                  QStringLiteral("Venda 9"), &quem));
  EXPECT_EQ(quem, u"SUP");

  // A user with a personal formula answers the challenge.
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
                       const QString d = f->PnNumeroRandomico->text();
                       pegaNaLista(f, QStringLiteral("GIL"));
                       f->SenhaAutorizacaoSenha->setText(QString::number(d.mid(0, 1).toInt() + d.mid(1, 1).toInt()));
                     }),
                     tecla(Qt::Key_Return)});
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"), QString(),
                                  0, clRed, 0, QStringLiteral("Produto 4"), &quem));
  EXPECT_EQ(quem, u"GIL");

  // Nobody holds the right: refused at once, no one named.
  p_.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Estorno"), QStringLiteral("estornover"), QString(), 0, clRed, 0,
                                   QString(), &quem));
  EXPECT_EQ(quem, u"");
  EXPECT_EQ(p_.roteiro.textos().last(),
            u"ANA, Nenhum usuário tem direito a liberar [Estorno] fale com o supervisor !!!");

  // A logged user who holds the right is released without the dialog.
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("SUP"));
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"), QString(),
                                  0, clRed, 0, QStringLiteral("Produto 5"), &quem));
  EXPECT_EQ(quem, u"SUP");
}

// The field being typed in stands out, and on a touch workstation a click in
// the password opens the keypad beside it: the answer typed there confirms as
// Enter would.
TEST_F(LiberacaoTest, CamposColoridosETecladoDaTelaNaSenha) {
  kvtest::GuardaGlobal toque{UsoTouchScreen, true};
  const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
  QString resposta;
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([&](TSenhaLiberacao* f) {
    const QString d = f->PnNumeroRandomico->text();
    resposta = QString::number(d.mid(0, 1).toInt() + d.mid(1, 1).toInt());
    EXPECT_EQ(base(f->ApelidoAutorizacaoSenha), QColor(0xFF, 0xFF, 0x80));
    pegaNaLista(f, QStringLiteral("GIL"));
    EXPECT_EQ(base(f->ApelidoAutorizacaoSenha), QColor(Qt::white));
    EXPECT_EQ(base(f->SenhaAutorizacaoSenha), QColor(0xFF, 0xFF, 0x80));
    kvtest::clica(f->SenhaAutorizacaoSenha);
  })});
  p_.roteiro.janela({comoJanela<TGeralTeclado>([&](TGeralTeclado* k) {
    EXPECT_EQ(k->MemoTexto->echoMode(), QLineEdit::Password);
    for (QChar c : resposta) pressiona(QStringLiteral("PnTecla") + c)(k);
    pressiona(QStringLiteral("Executar"))(k);
  })});
  QString quem;
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"), QString(),
                                  0, clRed, 0, QStringLiteral("Produto 7"), &quem));
  EXPECT_EQ(quem, u"GIL");
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
}

// The user list drops down by itself when it takes the focus; while it is open
// Enter picks the highlighted user and Esc closes it, neither leaving the field
// nor the dialog; a click on a user picks him, and the list opens again each
// time the user field is entered.
TEST_F(LiberacaoTest, ListaDeUsuariosAbreSozinhaAoEntrar) {
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
    QComboBox* lista = f->ApelidoAutorizacaoSenha;
    QCoreApplication::processEvents();
    ASSERT_TRUE(lista->view()->isVisible());
    const int destacado = lista->view()->currentIndex().row();
    kvtest::teclaPeloTeclado(Qt::Key_Return);
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), lista);
    EXPECT_EQ(lista->currentIndex(), destacado);

    f->SenhaAutorizacaoSenha->setFocus();
    QCoreApplication::processEvents();
    kvtest::clicaPelaTela(lista);
    QCoreApplication::processEvents();
    ASSERT_TRUE(lista->view()->isVisible());
    kvtest::teclaPeloTeclado(Qt::Key_Escape);
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_TRUE(f->isVisible());

    // Back to the list from the password with Shift+Tab: it opens again and a
    // click on GIL picks him.
    kvtest::teclaPeloTeclado(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->SenhaAutorizacaoSenha);
    kvtest::teclaPeloTeclado(Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(lista->view()->isVisible());
    const QModelIndex gil = lista->model()->index(lista->findText(QStringLiteral("GIL")), 0);
    QWidget* area = lista->view()->viewport();
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, lista->view()->visualRect(gil).center());
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(lista->currentText(), u"GIL");
    kvtest::teclaPeloTeclado(Qt::Key_Escape);
  })});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"), QString(),
                                   0, clRed, 0, QStringLiteral("Produto 8")));
}

// With the list open as the dialog opens, a click on the password closes the
// list and puts the focus there: the password typed right after is the one
// checked.
TEST_F(LiberacaoTest, CliqueNaSenhaComAListaAbertaLevaODigitado) {
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->ApelidoAutorizacaoSenha->view()->isVisible());
    kvtest::clicaPelaTela(f->SenhaAutorizacaoSenha);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->ApelidoAutorizacaoSenha->view()->isVisible());
    EXPECT_EQ(f->focusWidget(), f->SenhaAutorizacaoSenha);
    kvtest::digitaPeloTeclado(QStringLiteral("chefe"));
    kvtest::teclaPeloTeclado(Qt::Key_Return);
  })});
  QString quem;
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Relatório"), QStringLiteral("SUPERVISOR"), QString(), 0, clRed, 0,
                                  QStringLiteral("Relatório de vendas"), &quem));
  EXPECT_EQ(quem, u"SUP");
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'\n').toStdString();
}

// A supervisor's password of the older form is stored again as a verifier when
// it releases, only while his row still holds it: one the manager at "12"
// resets meanwhile stays, and the old password releases nothing; alone, it is
// stored as a verifier and releases.
TEST_F(LiberacaoTest, SenhaAntigaRedefinidaEmOutraEstacaoNaoVolta) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  const auto guardada = [&] { return p_.valor("select direitosenha from vendedor where apelido='SUP'"); };
  for (const bool redefine12 : {true, false}) {
    SCOPED_TRACE(redefine12 ? "redefinida em 12" : "sozinha");
    p_.executa(QStringLiteral("update vendedor set direitosenha='%1' where apelido='SUP'")
                   .arg(CodificaSenha(QStringLiteral("chefe"), 20)));
    const auto confere = [] {
      return ConfereLiberador(QStringLiteral("SUP"), QStringLiteral("chefe"), QStringLiteral("SUPERVISOR"),
                              QStringLiteral("12345"), false, QString());
    };
    RecusaLiberacao r;
    if (redefine12)
      EXPECT_TRUE(estacoes.B.seguraAteOutraEsperar(
          {QStringLiteral("update vendedor set direitosenha='%1' where apelido='SUP'")
               .arg(GeraVerificadorSenha(QStringLiteral("NOVA")))},
          "update vendedor set direitosenha", [&] { r = confere(); }));
    else
      r = confere();
    if (redefine12) {
      EXPECT_EQ(r.Texto, u"ANA, senha incorreta !!! por favor verifique.");
      EXPECT_TRUE(VerificaSenha(QStringLiteral("NOVA"), guardada()));
    } else {
      EXPECT_TRUE(r.Aceito()) << r.Texto.toStdString();
      EXPECT_TRUE(VerificaSenha(QStringLiteral("chefe"), guardada()));
      EXPECT_TRUE(guardada().startsWith(u"PBKDF2$"));
    }
  }
}

// A user who does not hold the right cannot release his own operation with his own
// password, whatever text the caller presets and whatever name is put in the list.
TEST_F(LiberacaoTest, SemODireitoNinguemLiberaComASenhaPropria) {
  p_.executa(QStringLiteral("update vendedor set direitosenha='") + GeraVerificadorSenha(QStringLiteral("ana")) +
             QStringLiteral("' where apelido='ANA'"));
  // The routine itself, for either key.
  for (const QString& direito : {QStringLiteral("caixadesconto"), QStringLiteral("SUPERVISOR")})
    EXPECT_FALSE(ConfereLiberador(QStringLiteral("ANA"), QStringLiteral("ana"), direito, QStringLiteral("12345"), false,
                                  QString())
                     .Aceito())
        << direito.toStdString();
  // The formula user answers right but the key is not his.
  EXPECT_FALSE(ConfereLiberador(QStringLiteral("GIL"), QStringLiteral("3"), QStringLiteral("caixaexcluiritem"),
                                QStringLiteral("12345"), false, QString())
                   .Aceito());
  EXPECT_TRUE(ConfereLiberador(QStringLiteral("GIL"), QStringLiteral("3"), QStringLiteral("caixadesconto"),
                               QStringLiteral("12345"), false, QString())
                  .Aceito());

  // The dialog with a preset text, as the till calls it: the list offers those who
  // hold the right; ANA slipped into the list anyway is refused at confirmation.
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
                       EXPECT_TRUE(f->MemoLiberacao->isReadOnly());
                       EXPECT_EQ(f->ApelidoAutorizacaoSenha->findText(QStringLiteral("ANA")), -1);
                       f->ApelidoAutorizacaoSenha->addItem(QStringLiteral("ANA"));
                     }),
                     escolhe(QStringLiteral("ANA"), QStringLiteral("ana")), tecla(Qt::Key_Return),
                     tecla(Qt::Key_Escape)});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"),
                                   QStringLiteral("Excluir item 3"), 0, clRed, 0, QString()));
  EXPECT_EQ(p_.roteiro.textos().last(),
            u"ANA, este usuário não tem direito a liberar a função !!! por favor verifique.");

  // With the preset text a holder of the right still releases.
  p_.roteiro.janela({escolhe(QStringLiteral("SUP"), QStringLiteral("chefe")), tecla(Qt::Key_Return)});
  QString quem;
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"),
                                  QStringLiteral("Excluir item 3"), 0, clRed, 0, QString(), &quem));
  EXPECT_EQ(quem, u"SUP");
}

// The answer to a personal formula cannot be guessed at leisure: the third wrong
// answer ends the release, and a right answer after it is never asked for.
// A releaser whose name holds a quote or a backslash is found as typed, and his
// own discount limit is the one weighed.
TEST_F(LiberacaoTest, NomeComAspasLiberaPeloProprioLimite) {
  const QString nome = QStringLiteral("D'AVILA\\X");
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,"
                            "descontopercentual) values (5,'D''AVILA\\\\X','Davila','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("dv")) + QStringLiteral("',5)"));
  p_.executa("insert into vensenblob (id_vendedor,nome,status) values (5,'caixadesconto','T')");
  ASSERT_EQ(p_.valor("select apelido from vendedor where id_vendedor=5"), nome);
  EXPECT_TRUE(ConfereLiberador(nome, QStringLiteral("dv"), QStringLiteral("caixadesconto"), QStringLiteral("12345"),
                               false, QString())
                  .Aceito());
  EXPECT_EQ(ConfereLiberador(nome + u'%', QStringLiteral("dv"), QStringLiteral("caixadesconto"),
                             QStringLiteral("12345"), false, QString())
                .Texto,
            u"ANA, Usuário Incorreto !!! por favor verifique.");
  QString mensagem;
  EXPECT_TRUE(ConcluiLiberacao(true, QStringLiteral("Desconto"), QStringLiteral("venda 1"), nome, 5, false, QString(),
                               &mensagem));
  EXPECT_FALSE(ConcluiLiberacao(true, QStringLiteral("Desconto"), QStringLiteral("venda 1"), nome, 6, false,
                                QString(), &mensagem));
  EXPECT_EQ(mensagem, u"ANA, Valor do desconto da senha do liberador insuficiente !!!");
}

// The releaser's limit is weighed on a rate's places: a share the division
// leaves a trace on (1,10 off 11,00) is the 10 % SUP's limit of 10 covers, in the
// dialog and when the user releases himself; a hair above it is not.
TEST_F(LiberacaoTest, LimiteDoLiberadorNasCasasDoPercentual) {
  volatile double desconto = 1.1, base = 11;
  const double dez = desconto * 100 / base;
  ASSERT_GT(dez, 10.0);
  const struct {
    double Desconto;
    bool Cobre;
  } casos[] = {{dez, true}, {10, true}, {10.0001, false}, {10.5, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Desconto);
    EXPECT_EQ(LimiteDoLiberadorCobre(QStringLiteral("SUP"), c.Desconto), c.Cobre);
    QString mensagem;
    EXPECT_EQ(ConcluiLiberacao(true, QStringLiteral("Desconto"), QStringLiteral("venda 1"), QStringLiteral("SUP"),
                               c.Desconto, false, QString(), &mensagem),
              c.Cobre);
    EXPECT_EQ(mensagem.isEmpty(), c.Cobre);
  }
}

TEST_F(LiberacaoTest, TresRespostasErradasEncerramALiberacao) {
  // A wrong answer leaves the focus in the password: GIL stays picked.
  auto errada = [](TSenhaLiberacao* f) {
    const QString d = f->PnNumeroRandomico->text();
    if (f->ApelidoAutorizacaoSenha->currentText() != u"GIL" || f->ApelidoAutorizacaoSenha->view()->isVisible())
      pegaNaLista(f, QStringLiteral("GIL"));
    EXPECT_EQ(QApplication::focusWidget(), f->SenhaAutorizacaoSenha);
    f->SenhaAutorizacaoSenha->setText(QString::number(d.mid(0, 1).toInt() + d.mid(1, 1).toInt() + 1));
  };
  for (int i = 0; i < 3; ++i) p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>(errada), tecla(Qt::Key_Return), comoJanela<TSenhaLiberacao>(errada),
                     tecla(Qt::Key_Return), comoJanela<TSenhaLiberacao>(errada), tecla(Qt::Key_Return)});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"), QString(),
                                   0, clRed, 0, QStringLiteral("Produto 6")));
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, resposta incorreta pela terceira vez, liberação cancelada !!!");
  EXPECT_EQ(logs(QStringLiteral("Desconto Liberação"), QStringLiteral("Foi feita Tentativa com Senha Errada")), 1);
}

// A right only one user holds (a report's): the dialog shows him, and his
// password typed with the mouse and the keys releases as him; a wrong one is
// refused for him, the dialog left open on the same user.
TEST_F(LiberacaoTest, OUsuarioMostradoEOQueLibera) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                            "(4,'GERENTE','Gerente','NORMAL','") +
             GeraVerificadorSenha(QStringLiteral("4321")) + QStringLiteral("')"));
  p_.executa("insert into vensenblob (id_vendedor,nome,status) values (4,'relatoriovendas','T')");
  // The password field taken with the mouse, as a person does: a first click
  // may only close the list that dropped down.
  const auto senha = [](TSenhaLiberacao* f, const QString& s) {
    QCoreApplication::processEvents();
    EXPECT_EQ(f->ApelidoAutorizacaoSenha->currentText(), u"GERENTE");
    for (int i = 0; i < 2 && QApplication::focusWidget() != f->SenhaAutorizacaoSenha; ++i) {
      kvtest::clicaPelaTela(f->SenhaAutorizacaoSenha);
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), f->SenhaAutorizacaoSenha);
    kvtest::digitaPeloTeclado(s);
    kvtest::clicaPelaTela(f->AutorizacaoSenhaSiga);
  };
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([&](TSenhaLiberacao* f) { senha(f, QStringLiteral("4321")); })});
  QString quem;
  EXPECT_TRUE(LiberacaoSupervisor(QStringLiteral("Relatório de Vendas"), QStringLiteral("relatoriovendas"), QString(),
                                  0, clRed, 0, QStringLiteral("Vendas do mês"), &quem));
  EXPECT_EQ(quem, u"GERENTE");
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();

  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TSenhaLiberacao>([&](TSenhaLiberacao* f) { senha(f, QStringLiteral("1111")); }),
                     comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
                       EXPECT_TRUE(f->isVisible());
                       EXPECT_EQ(f->ApelidoAutorizacaoSenha->currentText(), u"GERENTE");
                     }),
                     tecla(Qt::Key_Escape)});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Relatório de Vendas"), QStringLiteral("relatoriovendas"), QString(),
                                   0, clRed, 0, QStringLiteral("Vendas do mês"), &quem));
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, senha incorreta !!! por favor verifique."});
}

}  // namespace

// Alt+A presses the restaurant menu's service button while that menu is open;
// with another module's menu the key goes on.
TEST_F(MenuPrincipalTest, AltAAcionaOAtendimentoDoMenuGourmet) {
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("ana"), QStringLiteral("segredo1"));
  ASSERT_EQ(ApelidoLogado, u"ANA");
  const auto altA = [&m] {
    QKeyEvent p(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    QWidget* foco = QApplication::focusWidget();
    QApplication::sendEvent(foco && m.isAncestorOf(foco) ? foco : &m, &p);
    return p.isAccepted();
  };
  int k = 'A';
  m.KeyDown(&m, k, ssAlt);
  EXPECT_EQ(k, 'A');  // the sales menu has no such button

  m.MenuErp->setCurrentItem(new QListWidgetItem(QStringLiteral("Brisvel"), m.MenuErp));
  auto* gourmet = dynamic_cast<TFrameMenuGourmet*>(m.FrameModulo());
  ASSERT_NE(gourmet, nullptr);
  int cliques = 0;
  kv::Eventos(gourmet->ImMenuAtendimento)->OnClick = [&cliques](QObject*) { ++cliques; };
  altA();
  EXPECT_EQ(cliques, 1);
  k = 'A';
  m.KeyDown(&m, k, ssAlt);
  EXPECT_EQ(k, 0);
  // A disabled button is not pressed.
  gourmet->ImMenuAtendimento->setEnabled(false);
  altA();
  EXPECT_EQ(cliques, 2);
}

// The tablet module enters by itself: the user field's first entry starts the
// countdown, and when it runs out the user the workstation names is logged in;
// without a configured user the countdown ends with its notice and nobody enters.
TEST_F(MenuPrincipalTest, TabletEntraSozinhoComOUsuarioDaEstacao) {
  p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha) values "
                            "(1,'TABLET','Tablet','SUPERVISOR','") +
             GeraVerificadorSenha(QStringLiteral("certa")) + QStringLiteral("')"));
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set calimologin=''"));
  kvtest::GuardaGlobal modulo{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
  {
    // Another module never counts down.
    TMenuPrincipal m;
    m.Show();
    ASSERT_NE(m.FrameSenha(), nullptr);
    m.FrameSenha()->SenhaAcesso->setFocus();
    m.FrameSenha()->ApelidoAcesso->setFocus();
    EXPECT_FALSE(m.TempoEntrada->Enabled());
  }
  DefineModuloEmExecucao(QStringLiteral("CALIMO"));
  TMenuPrincipal m;
  m.Show();
  ASSERT_NE(m.FrameSenha(), nullptr);
  m.FrameSenha()->SenhaAcesso->setFocus();
  m.FrameSenha()->ApelidoAcesso->setFocus();
  EXPECT_TRUE(m.TempoEntrada->Enabled());

  p_.roteiro.responde(QStringLiteral("OK"));
  m.TempoEntrada->OnTimer(m.TempoEntrada);
  EXPECT_FALSE(m.TempoEntrada->Enabled());
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"Nome de Usuário virtual não configurado para entrada automática");
  EXPECT_TRUE(ApelidoLogado.isEmpty());

  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set calimologin='tablet'"));
  m.TempoEntrada->SetEnabled(true);
  m.TempoEntrada->OnTimer(m.TempoEntrada);
  EXPECT_EQ(ApelidoLogado, u"TABLET");
  EXPECT_TRUE(m.MenuErp->isVisible());
  EXPECT_EQ(modulos(m), (QStringList{"Calimo", "E-commerce"}));
}

// The icon bar's calculator opens the desk calculator modally.
TEST_F(MenuPrincipalTest, CalculadoraDaBarraAbreACalculadora) {
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("ana"), QStringLiteral("segredo1"));
  ASSERT_NE(m.SubMenu(), nullptr);
  TImageGen* botao = m.SubMenu()->ImMenuCalculadora;
  EXPECT_TRUE(botao->isEnabled());
  bool abriu = false;
  p_.roteiro.janela({comoJanela<TCalculadora>([&abriu](TCalculadora* c) {
                       abriu = true;
                       EXPECT_TRUE(c->isModal());
                       c->Close();
                     })});
  clica(botao);
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
}

namespace {

// The sales menu's till button, in the till module: the active system becomes the
// till's and the main form gives way to it (a business type with no till opens
// nothing, so the main form's state alone shows it).
TEST_F(MenuPrincipalTest, BotaoDoCaixaAtivaAFrenteDeCaixaEMinimizaOMenu) {
  kvtest::GuardaGlobal sistema{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)},
      modulo{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
  kvtest::GuardaEmpresa empresa{QStringLiteral("Empresa")};
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  DefineSistemaEmExecucao(QStringLiteral("Estoque"));
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set tipocaixa='Restaurante'"));
  RoteiroDialogos r;
  TMenuPrincipal m;
  m.Show();
  r.limpa();  // the first access's welcome
  AbreCaixaDoMenu();
  EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(u'\n').toStdString();
  EXPECT_EQ(SistemaEmExecucao(), u"Frente de Caixa");
  EXPECT_EQ(m.WindowState(), wsMinimized);
}

// The till the button opened gives the main form back, maximised, when the
// cashier closes it.
TEST_F(MenuPrincipalTest, CaixaFechadoDevolveOMenuMaximizado) {
  kvtest::GuardaGlobal sistema{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)},
      modulo{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
  kvtest::GuardaEmpresa empresa{QStringLiteral("Empresa")};
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set tipocaixa='Loja'"));
  RoteiroDialogos r;
  TMenuPrincipal m;
  m.Show();
  r.limpa();
  // The till opens only for a company of the workstation's user.
  p_.registraEmpresa(QStringLiteral("Empresa"), NumeroMaquina);
  TWindowState estado = wsNormal;
  r.janela(comoJanela<TBalcao>([&](TBalcao* j) {
    estado = m.WindowState();
    j->Close();
  }));
  AbreCaixaDoMenu();
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join(u'\n').toStdString();
  EXPECT_EQ(estado, wsMinimized);
  EXPECT_EQ(m.WindowState(), wsMaximized);
}

}  // namespace

namespace {

// A login to the production module mends the receivables of service orders and
// production orders that name another customer than their document.
TEST_F(MenuPrincipalTest, EntradaNaProducaoCorrigeOFinanceiro) {
  kvtest::GuardaGlobal sistema{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)};
  DefineSistemaEmExecucao(QStringLiteral("Producao"));
  p_.executa("insert into os (numero,empresa,tipo,cliente) values ('OS-00000001/a0','LOJA','0','Certo')");
  p_.executa("insert into recpag (documento,empresa,cliente) values ('OS-00000001/a0-F01','LOJA','Errado')");
  TMenuPrincipal m;
  m.Show();
  entra(m, QStringLiteral("ana"), QStringLiteral("segredo1"));
  ASSERT_EQ(ApelidoLogado, u"ANA");
  EXPECT_EQ(p_.valor("select cliente from recpag where documento like 'OS-%'"), "Certo");
}

}  // namespace

// The fields lie wholly inside the dialog, with a margin under the password and
// the challenge number, whether the reason panel shows or not.
TEST_F(LiberacaoTest, CamposInteirosDentroDoDialogo) {
  const auto dentro = comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
    QCoreApplication::processEvents();
    f->ApelidoAutorizacaoSenha->hidePopup();
    for (QWidget* w : {static_cast<QWidget*>(f->ApelidoAutorizacaoSenha), static_cast<QWidget*>(f->SenhaAutorizacaoSenha),
                       static_cast<QWidget*>(f->PnNumeroRandomico), static_cast<QWidget*>(f->MemoLiberacao)}) {
      if (!w->isVisibleTo(f)) continue;
      const QRect r(w->mapTo(f, QPoint(0, 0)), w->size());
      EXPECT_TRUE(f->rect().adjusted(4, 4, -4, -4).contains(r))
          << w->objectName().toStdString() << " bottom " << r.bottom() << " in " << f->height();
    }
    kvtest::teclaPeloTeclado(Qt::Key_Escape);
  });
  p_.roteiro.janela({dentro});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Relatório"), QStringLiteral("SUPERVISOR"), QString(), 0, clRed, 0,
                                   QStringLiteral("Relatório de vendas")));
  p_.roteiro.janela({dentro});
  EXPECT_FALSE(LiberacaoSupervisor(QStringLiteral("Liberação de Desconto"), QStringLiteral("caixadesconto"),
                                   QStringLiteral("Desconto acima do limite"), 0, clRed, 0, QStringLiteral("Produto 1")));
  EXPECT_EQ(p_.roteiro.passosRestantes(), 0);
}
