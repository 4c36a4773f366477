// The program's start as a user meets it, in an empty program folder of the test's
// own: the first start (location dialog, schema created, main form) and a later
// one straight to the main form, on the test run's server; this machine's own
// server laid out and started in a data folder of the test's own; and the starts
// that cannot go on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "app/FrameTransparent.h"
#include "app/Menu.h"
#include "app/Partida.h"
#include "tables/gui/Tabelas.h"
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/gui/Mkt.h"
#include "db/KvConnect.h"
#include "db/KvServidorLocal.h"
#include "db/ManutencaoInicial.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "db/gui/KvMySql.h"
#include "db/tests/PortaTeste.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "fiscal/nfce/NFCeMenuGeralRegras.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvProcessoNovoTeste.h"
#include "tests/support/KvProgressoTeste.h"
#include "tests/support/KvTestDb.h"

using namespace kv::teste;

namespace {

// The splash captions as they appear (its design caption aside), each with the
// gauge's progress then.
class Legendas : public QObject {
public:
  Legendas() { QCoreApplication::instance()->installEventFilter(this); }
  ~Legendas() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* m = qobject_cast<TMarketing*>(o);
    if (e->type() == QEvent::WindowTitleChange && m && !m->Caption().contains(QStringLiteral("Windows")))
      vistas << m->Caption() + QStringLiteral(" @") + QString::number(m->Andamento->Progress());
    return false;
  }
  QStringList vistas;
};

using kvtest::ComoProcessoNovo;

// An empty program folder named after a database the server does not hold yet,
// with the workstation's file print target.
class PartidaPrograma : public ::testing::Test {
protected:
  void SetUp() override {
    kv::defineSaidaPrograma([](int, const QString&) {});
    ComoProcessoNovo();
    InstalaTelasDoPrograma();
    banco_.executa(QStringLiteral("drop database if exists %1").arg(banco_.nome()));
    pasta_ = raiz_.path() + u'/' + banco_.nome();
    QDir().mkpath(pasta_);
    escreve(QStringLiteral("impressoras.ini"), "ARQUIVO PDF=arquivo:impressao/relatorio.pdf\n");
  }
  void TearDown() override {
    banco_.executa(QStringLiteral("drop database if exists %1tmp").arg(banco_.nome()));
    kv::defineSaidaPrograma({});
    ComoProcessoNovo();
  }
  void escreve(const QString& nome, const QByteArray& dados) const {
    QFile f(pasta_ + u'/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
  }
  QByteArray le(const QString& nome) const {
    QFile f(pasta_ + u'/' + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }
  QString valor(const QString& sql) const { return banco_.valor(sql); }
  QStringList titulos(const RoteiroDialogos& r) const {
    QStringList t;
    for (const auto& m : r.mensagens()) t << m.titulo;
    return t;
  }

  kvtest::BancoTeste banco_{QStringLiteral("kp")};
  QTemporaryDir raiz_;
  QString pasta_;
  kvtest::GuardaGlobal programa_{PastaPrograma}, menu_{PrimeiroParametroPrograma};
  kvtest::SemPausaDoProgresso semPausa_;
};

TEST_F(PartidaPrograma, PrimeiraPartidaPerguntaOndeEstaOBancoCriaOEsquemaEChegaAoMenu) {
  const QString porta = QString::number(kvtest::servidor().port);
  RoteiroDialogos r;
  // The port of this machine's server is the test server's, written before the
  // first start as the README says: a file with only that line names no server,
  // so the location dialog comes all the same (this machine alone, no login).
  escreve(QStringLiteral("kelvor.ini"), ("PORTA=" + porta + "\n").toUtf8());
  r.janela({comoJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql* f) {
              EXPECT_EQ(f->UsaRede->currentText(), QStringLiteral("Não"));
            }),
            pressiona(QStringLiteral("GravarRede"))});
  Legendas legendas;
  {
    TPartidaKelvor partida(pasta_);
    partida.Executa();
    EXPECT_EQ(le(QStringLiteral("kelvor.ini")), ("LOCAL IP\nPORTA=" + porta + "\n").toUtf8());
    // The splash: its captions in order, the gauge full before the activation ends.
    const QString v = VersaoAbertura;
    EXPECT_EQ(legendas.vistas, (QStringList{
                                   " Kelvor Caixa - Versão " + v + " @0",
                                   " Kelvor Caixa - Versão " + v + " [Menu] @1",
                                   " Kelvor Caixa - Versão " + v + " [Master] @2",
                                   " Kelvor Software Company - Display " + v + " @2",
                                   " Kelvor Software Company - Imagens " + v + " @6",
                                   " Kelvor Software Company - Conexões " + v + " @7",
                                   " Kelvor Software Company - Senha " + v + " @13",
                                   " Kelvor Software Company - Impressora " + v + " @15",
                                   " Kelvor Caixa - Versão " + v + " [Arquivos] @15",
                                   "Apagando arquivos temporários @15",
                               }));
    ASSERT_TRUE(Abertura());
    EXPECT_EQ(Abertura()->Andamento->Progress(), 15);
    EXPECT_EQ(TituloAbertura, " Kelvor Software Company - Impressora " + v);
    EXPECT_EQ(VersaoSistema, v);
    // The module identity, the database and the theme.
    EXPECT_EQ(ModuloEmExecucao(), QStringLiteral("KELVOR CAIXA"));
    EXPECT_EQ(ColunaVersaoRede(), QStringLiteral("Versaokelvorcaixa"));
    EXPECT_TRUE(BancoAtivado);
    EXPECT_EQ(ChaveModulo, QStringLiteral("caixa"));
    EXPECT_EQ(Variaveis->CorSolida.Color, 0xA00000);
    EXPECT_FALSE(IdentificacaoMicro.isEmpty());
    EXPECT_TRUE(KvDb->Local.Connected());
    EXPECT_EQ(valor("select count(*) from information_schema.schemata where schema_name in ('" + banco_.nome() + "','" +
                    banco_.nome() + "tmp')"),
              "2");
    // The folder tree and the pictures of the program folder.
    for (const char* arquivo : {"bmp/lgreg.bmp", "bmp/logotipo.jpg", "btn/caixa/caixa.bmp",
                                "btn/sardeno/Indefinido322.bmp", "btn/erp/erp.bmp"})
      EXPECT_TRUE(QFile::exists(CaminhoPrograma(QLatin1String(arquivo)))) << arquivo;

    // The main form: the splash goes, the schema is made, the login's place is reached.
    TMenuPrincipal* menu = partida.MenuPrincipal();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Name(), QStringLiteral("MenuPrincipal"));
    EXPECT_TRUE(menu->Principal());
    menu->Show();
    EXPECT_TRUE(menu->FrameSenha());
    EXPECT_FALSE(Abertura());
    EXPECT_GT(
        valor("select count(*) from information_schema.tables where table_schema='" + banco_.nome() + "'").toInt(),
        300);
    EXPECT_EQ(valor("select count(*) from empresa"), "1");
    EXPECT_EQ(valor("select Versaokelvorcaixa from configversao"), NormalizaVersao(v));
  }
  // That the database is reached by a login without a password (this machine's
  // server is the test's, whose root has none) and the login's first-access
  // notice (no box with the version); the one window was the location dialog.
  ASSERT_EQ(r.textos().size(), 2) << r.textos().join(u'\n').toStdString();
  EXPECT_TRUE(r.textos()[0].contains(QStringLiteral("pelo login MySQL [root] sem senha")));
  EXPECT_TRUE(r.textos()[1].contains(QStringLiteral("Bem Vindo")));
  ASSERT_EQ(r.janelas().size(), 1);
  EXPECT_TRUE(r.janelas()[0].startsWith(QStringLiteral("ConfiguracaoMySql")));

  // A later start of the same version goes straight to the main form.
  ComoProcessoNovo();
  r.limpa();
  legendas.vistas.clear();
  const QString tabelas = valor(
      "select group_concat(table_name order by table_name) from information_schema.tables where "
      "table_schema='" +
      banco_.nome() + "'");
  {
    TPartidaKelvor partida(pasta_);
    partida.Executa();
    partida.MenuPrincipal()->Show();
    EXPECT_TRUE(partida.MenuPrincipal()->FrameSenha());
    EXPECT_EQ(legendas.vistas.size(), 10);
  }
  // The login without a password is not told again.
  ASSERT_EQ(r.textos().size(), 1) << r.textos().join(u'\n').toStdString();
  EXPECT_FALSE(r.textos()[0].contains(QStringLiteral("sem senha")));
  EXPECT_FALSE(r.textos().contains(VersaoAbertura));
  EXPECT_EQ(r.janelas().size(), 1);
  EXPECT_EQ(valor("select group_concat(table_name order by table_name) from information_schema.tables where "
                  "table_schema='" +
                  banco_.nome() + "'"),
            tabelas);
}

// The screens of the program reach the menus and the till through what the start
// installs: the product register and promotions on the stock and sales menus, the
// contingency batch behind the NFC-e management menu, the movement documents on
// the stock menu and on the NFC-e screen's sale.
TEST_F(PartidaPrograma, AberturasInstaladasNaPartida) {
  for (const char* botao : {"BtEstoque", "ImMenuPromocao", "ImMenuCaixa", "Contagem", "Unidade", "Movimento"})
    EXPECT_TRUE(TemAberturaMenu(QString::fromLatin1(botao))) << botao;
  EXPECT_TRUE(static_cast<bool>(nfcemenu::EnvioContingenciaDoMenu()));
  EXPECT_TRUE(static_cast<bool>(cxnotafiscal::AberturaDoMovimentoVenda()));
  // The e-mail composer of the report previews and the SMS window of the registers.
  EXPECT_TRUE(TemCompositorEmail());
  EXPECT_TRUE(TemJanelaTorpedo());
  // A discarded reservation opens its organizer activity.
  EXPECT_TRUE(TemAnuncioReserva());
  // A product row of the error log opens the product register.
  EXPECT_TRUE(TemAberturaCadastroEstoque());
}

// The sales menu's till and dispatch stop, with the notice that says where to set
// it, on a workstation without a till number: nothing would post under it.
TEST_F(PartidaPrograma, CaixaEExpedicaoExigemONumeroDoCaixa) {
  kvtest::GuardaGlobal numero{NumeroMaquina};
  NumeroMaquina.clear();
  for (const char* botao : {"ImMenuCaixa", "ImMenuExpedicao"}) {
    RoteiroDialogos r;
    r.responde(QStringLiteral("OK"));
    EXPECT_THROW(ExecutaAberturaMenu(QString::fromLatin1(botao)), EAbort) << botao;
    ASSERT_FALSE(r.textos().isEmpty()) << botao;
    EXPECT_TRUE(r.textos().last().contains(QStringLiteral("é obrigatório definir o número do caixa"))) << botao;
    EXPECT_TRUE(r.janelas().isEmpty()) << botao;
  }
}

TEST_F(PartidaPrograma, SemImpressoraOProgramaParaAntesDoBanco) {
  QFile::remove(pasta_ + QStringLiteral("/impressoras.ini"));
  RoteiroDialogos r;
  TPartidaKelvor partida(pasta_);
  EXPECT_THROW(partida.Executa(), kv::EProgramaEncerrado);
  EXPECT_EQ(r.mensagens().size(), 1u);  // the printer's, no box with the version before it
  EXPECT_TRUE(r.ultima().texto.startsWith(QStringLiteral("Não existe impressora padrão definida no windows")));
  // Nothing was written and nothing connected.
  EXPECT_TRUE(QDir(pasta_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  EXPECT_FALSE(BancoAtivado);
  EXPECT_TRUE(r.janelas().isEmpty());
}

TEST_F(PartidaPrograma, EstacaoSemServidorAvisaEEncerra) {
  // A workstation of a server that does not answer.
  const int porta = kvtest::portaLivre();
  escreve(QStringLiteral("kelvor.ini"),
          QStringLiteral("REDE IPSERVIDOR=127.0.0.1:%1  IPLOCAL=10.255.255.1\n").arg(porta).toUtf8());
  RoteiroDialogos r;
  TPartidaKelvor partida(pasta_);
  EXPECT_THROW(partida.Executa(), kv::EProgramaEncerrado);
  EXPECT_TRUE(BancoAtivado);
  EXPECT_EQ(titulos(r).last(), QStringLiteral("Erro de Acesso a Rede (02K)!!!"));
  EXPECT_FALSE(partida.MenuPrincipal()->FrameSenha());
}

// A program folder where the pictures cannot be written ("bmp" is a file) is
// reported at start; the start goes on.
TEST_F(PartidaPrograma, FigurasQueNaoSeGravamSaoAvisadas) {
  escreve(QStringLiteral("bmp"), "não é uma pasta");
  escreve(QStringLiteral("kelvor.ini"),
          QStringLiteral("REDE IPSERVIDOR=127.0.0.1:%1  IPLOCAL=10.255.255.1\n").arg(kvtest::portaLivre()).toUtf8());
  RoteiroDialogos r;
  TPartidaKelvor partida(pasta_);
  EXPECT_THROW(partida.Executa(), kv::EProgramaEncerrado);
  ASSERT_GE(r.mensagens().size(), 2u);
  EXPECT_TRUE(r.mensagens()[0].texto.startsWith(QStringLiteral("Não foi possível gravar 296 figura(s) do programa")))
      << r.mensagens()[0].texto.toStdString();
  EXPECT_EQ(titulos(r).last(), QStringLiteral("Erro de Acesso a Rede (02K)!!!"));
}

// This machine's own server, laid out and started by the start-up in a data
// folder of the test's own at a free port (not the test run's server).
TEST_F(PartidaPrograma, SemServidorDesteMicroOProgramaIniciaOProprio) {
  const int porta = kvtest::portaLivre();
  escreve(QStringLiteral("kelvor.ini"), QStringLiteral("LOCAL IP\nPORTA=%1\n").arg(porta).toUtf8());
  struct Para {
    ~Para() { EXPECT_TRUE(ParaServidorLocal()); }
  } para;
  RoteiroDialogos r;
  TPartidaKelvor partida(pasta_);
  partida.Executa();
  EXPECT_TRUE(r.mensagens().empty()) << r.textos().join(u'\n').toStdString();
  EXPECT_NE(PidServidorLocal(), 0);
  EXPECT_EQ(CaminhosDoServidorLocal().dados, pasta_ + QStringLiteral("/mysql/data"));
  ASSERT_TRUE(KvDb->Local.Connected());
  EXPECT_EQ(PegaValorSql(QStringLiteral("select @@port"), &KvDb->Local), QString::number(porta));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select count(*) from information_schema.schemata where schema_name in ('") +
                             banco_.nome() + QStringLiteral("','") + banco_.nome() + QStringLiteral("tmp')"),
                         &KvDb->Local),
            QStringLiteral("2"));
  // The schema module's start-up checks ran on it.
  EXPECT_EQ(PegaValorSql(QStringLiteral("select count(*) from configversao"), &KvDb->Rede), QStringLiteral("1"));
}

}  // namespace
