// The start-up's shared windows driven headless: the progress window, the
// splash, the transfer window and the update-server downloads (against an FTP
// server of the test's own), the picture-button loaders, the help, the viewer
// and the screen side of the timer module.
#include <gtest/gtest.h>
#include <QThread>
#include <QElapsedTimer>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTextDocument>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/KvProgresso.h"
#include "common/gui/KvTempoTela.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/KvViewIm.h"
#include "common/gui/Mkt.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/tests/ApoioTeste.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvServidorArquivosTeste.h"

namespace {

using namespace kv::teste;

class Progresso : public ::testing::Test {
protected:
  void SetUp() override {
    InstalaTelaDeProgresso();
    defineEsperaFechamentoProgresso(0);
  }
  void TearDown() override {
    MostraProgresso({}, QStringLiteral("fechar"), {}, 0, 0);
    DefineApresentadorProgresso({});
    defineEsperaFechamentoProgresso(2000);
  }
};

TEST_F(Progresso, TheWindowOpensMovesItsGaugeAndClosesWithoutTakingTheFocus) {
  RoteiroDialogos r(true);
  MostraProgresso(QStringLiteral("Estruturando Tabelas"), QStringLiteral("Criar"), QStringLiteral("iniciando..."), -1,
                  7);
  ASSERT_TRUE(KelvorProgresso);
  QPointer<TKelvorProgresso> j(KelvorProgresso);
  EXPECT_TRUE(j->isVisible());
  EXPECT_FALSE(j->Modal());
  EXPECT_EQ(j->Caption(), QStringLiteral(" Estruturando Tabelas"));
  EXPECT_EQ(j->LbProgresso->text(), QStringLiteral("iniciando..."));
  EXPECT_EQ(j->AndamentoX->MaxValue(), 7);
  for (int i = 0; i < 8; ++i)
    MostraProgresso({}, QStringLiteral("andamento"), QStringLiteral("tabela %1").arg(i), 1, 0);
  EXPECT_EQ(j->AndamentoX->Progress(), 7);
  EXPECT_EQ(j->LbProgresso->text(), QStringLiteral("tabela 7"));
  MostraProgresso({}, QStringLiteral("REMONTAR"), {}, 20, 0);
  EXPECT_EQ(j->AndamentoX->MaxValue(), 20);
  MostraProgresso({}, QStringLiteral("andamento"), {}, 4, 0);
  EXPECT_EQ(j->PrgPizza->MaxValue(), 4);
  MostraProgresso({}, QStringLiteral("outro"), QStringLiteral("nada"), 1, 0);
  EXPECT_EQ(j->LbProgresso->text(), QStringLiteral("tabela 7"));

  MostraProgresso({}, QStringLiteral("criar"), {}, -1, 3);  // a second window
  EXPECT_NE(KelvorProgresso, j.data());
  MostraProgresso({}, QStringLiteral("fechar"), {}, 0, 0);
  EXPECT_FALSE(FormularioAbertoNome(QStringLiteral("KelvorProgresso"), wsNormal, false));
  EXPECT_TRUE(r.janelas().isEmpty());
}

// Every step of a long job paints the window again: a structuring run that only
// let the loop run when the gauge came back to zero left its bodies blank.
TEST_F(Progresso, EveryStepPaintsTheWindowAgain) {
  struct ContaPinturas : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } pinturas;
  MostraProgresso(QStringLiteral("Estruturando tabelas em rede"), QStringLiteral("criar"),
                  QStringLiteral("iniciando..."), -1, 403);
  ASSERT_TRUE(KelvorProgresso);
  KelvorProgresso->LbProgresso->installEventFilter(&pinturas);
  for (int i = 1; i <= 3; ++i) {
    const int antes = pinturas.n;
    MostraProgresso({}, QStringLiteral("andamento"), QStringLiteral("tabela %1").arg(i), 1, 0);
    EXPECT_GT(pinturas.n, antes) << i;
  }
  MostraProgresso({}, QStringLiteral("fechar"), {}, 0, 0);
}

TEST_F(Progresso, AStepWithoutAWindowOpensOneAndCommandsThatNeedOneDoNothing) {
  MostraProgresso({}, QStringLiteral("remontar"), {}, 5, 0);
  MostraProgresso({}, QStringLiteral("fechar"), {}, 0, 0);
  EXPECT_FALSE(FormularioAbertoNome(QStringLiteral("KelvorProgresso"), wsNormal, false));
  MostraProgresso({}, QStringLiteral("andamento"), QStringLiteral("Validando produtos"), 1, 0);
  ASSERT_TRUE(FormularioAbertoNome(QStringLiteral("KelvorProgresso"), wsNormal, false));
  EXPECT_EQ(KelvorProgresso->LbProgresso->text(), QStringLiteral("Validando produtos"));
  EXPECT_EQ(KelvorProgresso->AndamentoX->Progress(), 1);
}

// In a sequence of runs the one pause kept for its end ends as long after the
// last window closed as a pause at that close would have: the work done after
// the close counts in it.
TEST_F(Progresso, ThePauseKeptForTheEndCountsTheWorkDoneSinceTheLastClose) {
  defineEsperaFechamentoProgresso(600);
  const auto sequencia = [](int trabalhoMs) {
    QElapsedTimer relogio;
    qint64 fim = 0;
    {
      const SequenciaProgresso s;
      MostraProgresso(QStringLiteral("Estruturando"), QStringLiteral("criar"), {}, -1, 1);
      MostraProgresso({}, QStringLiteral("fechar"), {}, 0, 0);
      relogio.start();
      QThread::msleep(trabalhoMs);
      fim = relogio.elapsed();
    }
    return relogio.elapsed() - fim;  // the pause at the sequence's end
  };
  const qint64 inteira = sequencia(0);
  EXPECT_GE(inteira, 550);
  EXPECT_LT(sequencia(700), 150);
  const qint64 resto = sequencia(300);
  EXPECT_LT(resto, 450);
}

TEST(Splash, CreatingItFixesTheVersionWithoutAskingAnything) {
  RoteiroDialogos r;
  VersaoAbertura.clear();
  auto* m = new TMarketing(nullptr);
  EXPECT_EQ(VersaoAbertura, VersaoExecutavel());
  EXPECT_TRUE(r.mensagens().empty());
  m->SetCaption(QStringLiteral(" Kelvor Caixa - Versão ") + VersaoAbertura);
  m->Andamento->SetMaxValue(15);
  m->Show();
  m->Avanca();
  m->Avanca();
  EXPECT_EQ(m->Andamento->Progress(), 2);
  EXPECT_FALSE(m->ImAbertura->pixmap().isNull());
  m->Free();
}

// The update server of a test: an FTP server of its own, the internet probe
// pointed at it, and the program folder in a temporary folder.
class Downloads : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(srv.ativo());
    DefinePastaPrograma(pasta.path());
    antesServidor = ServidorAtualizacao();
    ConfiguracaoAtualizacao c;
    c.Servidor.endereco = srv.endereco();
    c.Servidor.usuario = srv.usuario();
    c.Servidor.senha = srv.senha();
    DefineServidorAtualizacao(c);
    antesSonda = AlvoDaSondaInternet();
    DefineAlvoSondaInternet({QStringLiteral("127.0.0.1"), srv.porta(), antesSonda.TempoLimiteMs});
  }
  void TearDown() override {
    DefineServidorAtualizacao(antesServidor);
    DefineAlvoSondaInternet(antesSonda);
    DefinePastaPrograma(antesPasta);
    // A routine that made the program folder current must not leave the process
    // in a folder about to be removed: the next test's server starts from it.
    QDir::setCurrent(antesAtual);
  }
  void permite(const QString& arquivo) {
    ConfiguracaoAtualizacao c = ServidorAtualizacao();
    c.Sha256Permitidos << Sha256Arquivo(srv.pasta() + arquivo);
    DefineServidorAtualizacao(c);
  }
  QByteArray le(const QString& nome) const {
    QFile f(pasta.path() + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  kvtest::ServidorArquivos srv;
  QTemporaryDir pasta;
  QString antesPasta = PastaPrograma;
  QString antesAtual = QDir::currentPath();
  ConfiguracaoAtualizacao antesServidor;
  AlvoSondaInternet antesSonda;
};

TEST_F(Downloads, AMissingFileIsAskedForFetchedReleasedByTheUserAndKept) {
  srv.escreve("public/util/midas.txt", "conteúdo do servidor");
  const QString local = pasta.path() + QStringLiteral("\\util\\");
  RoteiroDialogos r;
  r.responde(QStringLiteral("SIM"));  // fetch it
  r.responde(QStringLiteral("SIM"));  // its hash is accepted
  EXPECT_TRUE(BaixaArquivoFaltante(local, QStringLiteral("/public/util/midas.txt"), QStringLiteral("midas.txt"),
                                   QStringLiteral("N"), QStringLiteral("S"), true));
  EXPECT_EQ(le("/util/midas.txt"), QString("conteúdo do servidor").toUtf8());
  ASSERT_EQ(r.mensagens().size(), 2u);
  EXPECT_EQ(r.mensagens()[0].titulo, QStringLiteral("Falta de Arquivo"));
  EXPECT_TRUE(r.mensagens()[0].texto.contains(QStringLiteral("[ midas.txt ]")));
  EXPECT_TRUE(r.mensagens()[1].texto.contains(Sha256Arquivo(pasta.path() + "/util/midas.txt")));

  // Present: true at once, nothing asked, no server needed.
  DefineServidorAtualizacao({});
  EXPECT_TRUE(BaixaArquivoFaltante(local, QStringLiteral("/x"), QStringLiteral("midas.txt"), QStringLiteral("N"),
                                   QStringLiteral("S"), true));
  EXPECT_EQ(r.mensagens().size(), 2u);
  EXPECT_TRUE(r.janelas().isEmpty());
}

TEST_F(Downloads, AskingTheServerForAFileTellsAnUnreachableServerApart) {
  srv.escreve("public/curso/wmv/estoque.wmv", "video");
  RoteiroDialogos r;
  EXPECT_EQ(ExisteArquivoInternet(QStringLiteral("/public/curso/wmv/estoque.wmv"), true), 1);
  EXPECT_EQ(ExisteArquivoInternet(QStringLiteral("/public/curso/wmv/vendas.wmv"), false), 0);
  EXPECT_TRUE(r.mensagens().empty());

  // Nothing listens there: no answer at all is not a missing file.
  ConfiguracaoAtualizacao c = ServidorAtualizacao();
  c.Servidor.endereco = QStringLiteral("ftp://127.0.0.1:1");
  c.Servidor.tempoConexaoMs = 2000;
  DefineServidorAtualizacao(c);
  EXPECT_EQ(ExisteArquivoInternet(QStringLiteral("/public/curso/wmv/estoque.wmv"), true), 0);
  ASSERT_EQ(r.mensagens().size(), 1u);
  EXPECT_EQ(r.ultima().texto, QStringLiteral("Não foi possível conectar ao Provedor de Internet"));
  EXPECT_EQ(r.ultima().titulo, QStringLiteral("Atenção"));
}

TEST_F(Downloads, RefusedOrMissingDownloadsLeaveNothingAndSayWhy) {
  srv.escreve("public/util/desconhecido.sql", "drop table venda;");
  const QString local = pasta.path() + u'/';
  RoteiroDialogos r;
  r.responde(QStringLiteral("NAO"));  // the hash is refused
  EXPECT_FALSE(BaixaArquivoFaltante(local, QStringLiteral("/public/util/desconhecido.sql"),
                                    QStringLiteral("desconhecido.sql"), QStringLiteral("S"), QStringLiteral("S"),
                                    true));
  EXPECT_FALSE(QFile::exists(pasta.path() + "/desconhecido.sql"));
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

  EXPECT_FALSE(BaixaArquivoFaltante(local, QStringLiteral("/public/util/falta.txt"), QStringLiteral("falta.txt"),
                                    QStringLiteral("S"), QStringLiteral("S"), true));
  EXPECT_EQ(r.ultima().texto, QStringLiteral(" não encontrei o arquivo [falta.txt] na internet verifique !!!"));

  DefineServidorAtualizacao({});  // downloads off: nothing tried; a notice only when interactive
  EXPECT_FALSE(BaixaArquivoFaltante(local, QStringLiteral("/public/util/falta.txt"), QStringLiteral("falta.txt"),
                                    QStringLiteral("S"), QStringLiteral("N"), false));
  const size_t antes = r.mensagens().size();
  EXPECT_FALSE(BaixaArquivoFaltante(local, QStringLiteral("/public/util/falta.txt"), QStringLiteral("falta.txt"),
                                    QStringLiteral("S"), QStringLiteral("S"), false));
  EXPECT_EQ(r.mensagens().size(), antes + 1);
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("servidor de atualização não está configurado")));
}

// The till's missing list fetched silently from a server that stalls ends
// within the bound, told to nobody; a file sent beyond the size the server
// listed is refused, told naming it. Nothing of either is kept.
TEST_F(Downloads, ADownloadFromAServerThatStallsOrSendsMoreThanItListedEndsAndKeepsNothing) {
  kvtest::ServidorArquivos web(kvtest::ServidorArquivos::Http);
  ASSERT_TRUE(web.ativo());
  web.escreve("public/idcsrt/listaestados.ini", QByteArray(4000, 'x'), "parado");
  web.escreve("public/util/tabcest.sql", QByteArray(50000, 'c'), "listado 1000");
  ConfiguracaoAtualizacao c;
  c.Servidor.endereco = web.endereco();
  c.Servidor.segundosParado = 2;
  c.Sha256Permitidos << Sha256Arquivo(web.pasta() + QStringLiteral("/public/idcsrt/listaestados.ini"))
                     << Sha256Arquivo(web.pasta() + QStringLiteral("/public/util/tabcest.sql"));
  DefineServidorAtualizacao(c);
  DefineAlvoSondaInternet({AlvoDaSondaInternet().Host, web.porta(), AlvoDaSondaInternet().TempoLimiteMs});
  const QString local = pasta.path() + u'/';
  RoteiroDialogos r;
  InstalaBaixaArquivoDoServidor();
  QElapsedTimer relogio;
  relogio.start();
  EXPECT_FALSE(BaixaArquivoDoServidor(local, QStringLiteral("/public/idcsrt/listaestados.ini"),
                                      QStringLiteral("listaestados.ini")));
  EXPECT_LT(relogio.elapsed(), 15000);
  EXPECT_TRUE(r.mensagens().empty()) << r.textos().join(" | ").toStdString();
  DefineBaixaArquivoDoServidor({});

  EXPECT_FALSE(BaixaArquivoFaltante(local, QStringLiteral("/public/util/tabcest.sql"), QStringLiteral("tabcest.sql"),
                                    QStringLiteral("S"), QStringLiteral("S"), true));
  ASSERT_FALSE(r.mensagens().empty());
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("o arquivo [tabcest.sql] passa de 1000 bytes")))
      << r.ultima().texto.toStdString();
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(Downloads, CloudTabTransfersCheckTheirSettingsThenSendFetchAndDelete) {
  RoteiroDialogos r;
  EXPECT_FALSE(EnviaFtpGeral(pasta.path() + u'/', {}, QStringLiteral("a.txt"), {}, {}, {}));
  EXPECT_EQ(r.mensagens().size(), 4u);

  QFile f(pasta.path() + QStringLiteral("/envio.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("backup da loja");
  f.close();
  QDir().mkpath(srv.pasta() + QStringLiteral("/nuvem"));
  EXPECT_TRUE(EnviaFtpGeral(pasta.path() + u'/', QStringLiteral("/nuvem"), QStringLiteral("envio.txt"), srv.endereco(),
                            srv.usuario(), srv.senha()));
  EXPECT_TRUE(QFile::exists(srv.pasta() + QStringLiteral("/nuvem/envio.txt")));
  permite(QStringLiteral("/nuvem/envio.txt"));
  QDir().mkpath(pasta.path() + QStringLiteral("/volta"));
  EXPECT_TRUE(RecebeFtpGeral(pasta.path() + QStringLiteral("/volta/"), QStringLiteral("/nuvem/"),
                             QStringLiteral("envio.txt"), srv.endereco(), srv.usuario(), srv.senha()));
  EXPECT_EQ(le("/volta/envio.txt"), QByteArray("backup da loja"));
  EXPECT_TRUE(RemoveFtpGeral(QStringLiteral("/nuvem"), QStringLiteral("envio.txt"), srv.endereco(), srv.usuario(),
                             srv.senha()));
  EXPECT_FALSE(QFile::exists(srv.pasta() + QStringLiteral("/nuvem/envio.txt")));
  EXPECT_FALSE(RecebeFtpGeral(pasta.path() + u'/', QStringLiteral("/nuvem"), QStringLiteral("outro.txt"),
                              QStringLiteral("127.0.0.1:1"), QStringLiteral("u"), QStringLiteral("s")));
  EXPECT_EQ(r.ultima().texto, QStringLiteral("não foi possível conectar 127.0.0.1:1 !!!"));
  EXPECT_EQ(r.mensagens().size(), 5u);
}

TEST_F(Downloads, CloudTabFetchOfAFileTheServerNoLongerHasFailsOverAnOldLocalCopy) {
  // Yesterday's copy is still in the folder; today's fetch finds nothing on the
  // server: the caller is told it failed and does not open the old file.
  QDir().mkpath(pasta.path() + QStringLiteral("/volta"));
  QFile f(pasta.path() + QStringLiteral("/volta/pacote.zip"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("pacote de ontem");
  f.close();
  QDir().mkpath(srv.pasta() + QStringLiteral("/nuvem"));
  RoteiroDialogos r;
  EXPECT_FALSE(RecebeFtpGeral(pasta.path() + QStringLiteral("/volta/"), QStringLiteral("/nuvem/"),
                              QStringLiteral("pacote.zip"), srv.endereco(), srv.usuario(), srv.senha()));
  EXPECT_EQ(r.ultima().texto, QStringLiteral(" não encontrei o arquivo [pacote.zip] na internet verifique !!!"));
}

TEST_F(Downloads, TheTransferWindowShowsTheProgressAndItsConversation) {
  srv.escreve("public/curso/wmv/caixa.wmv", QByteArray(200000, 'v'));
  permite(QStringLiteral("/public/curso/wmv/caixa.wmv"));
  QPointer<TTransferir> t(new TTransferir(nullptr));
  t->Show();
  QStringList log;
  QObject::connect(t->DebugListBox->model(), &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int a, int) { log << t->DebugListBox->item(a)->text(); });
  RoteiroDialogos r;
  EXPECT_TRUE(t->InternetReceber(pasta.path() + QStringLiteral("/curso/wmv/"),
                                 QStringLiteral("/public/curso/wmv/caixa.wmv"), QStringLiteral("caixa.wmv"), {},
                                 srv.endereco(), srv.usuario(), srv.senha(), QStringLiteral("S")));
  EXPECT_EQ(le("/curso/wmv/caixa.wmv").size(), 200000);
  EXPECT_TRUE(log.contains(QStringLiteral("Conectado ao Servidor")));
  EXPECT_TRUE(log.contains(QStringLiteral(" Transferência completa.")));
  EXPECT_TRUE(log.filter(srv.senha()).isEmpty());
  EXPECT_TRUE(r.mensagens().empty()) << r.textos().join(" | ").toStdString() << log.join("\n").toStdString();
  // The window closed itself when the download ended.
  EXPECT_TRUE(!t || t->Liberado());
}

TEST_F(Downloads, PictureButtonsFetchTheirPicturesOrFallBack) {
  QDir().mkpath(pasta.path() + QStringLiteral("/btn/caixa"));
  QImage(40, 40, QImage::Format_RGB32).save(pasta.path() + QStringLiteral("/btn/caixa/indefinido321.jpg"));
  QImage(64, 64, QImage::Format_RGB32).save(pasta.path() + QStringLiteral("/btn/caixa/indefinido642.bmp"));
  QImage um(10, 10, QImage::Format_RGB32), dois(12, 12, QImage::Format_RGB32);
  um.save(srv.pasta() + QStringLiteral("/sair1.bmp"));
  QDir().mkpath(srv.pasta() + QStringLiteral("/public/btn/caixa"));
  um.save(srv.pasta() + QStringLiteral("/public/btn/caixa/sair1.bmp"));
  dois.save(srv.pasta() + QStringLiteral("/public/btn/caixa/sair2.bmp"));
  permite(QStringLiteral("/public/btn/caixa/sair1.bmp"));
  permite(QStringLiteral("/public/btn/caixa/sair2.bmp"));

  QWidget tela;
  auto* botao = new TImageGen(&tela);
  auto* rotulo = new QLabel(&tela);
  botao->resize(64, 64);
  const QString base = pasta.path() + QStringLiteral("\\btn\\caixa\\");
  RoteiroDialogos r;
  // Without fetching, a name without pictures hides the button and its companion.
  CarregaImagemBotao(botao, base + QStringLiteral("Nada"), rotulo, false, {});
  EXPECT_FALSE(kv::Visivel(botao));
  EXPECT_FALSE(kv::Visivel(rotulo));
  // Fetched from the server, under the lower-case name.
  CarregaImagemBotao(botao, base + QStringLiteral("SAIR"), rotulo, true, {});
  EXPECT_TRUE(kv::Visivel(botao));
  EXPECT_TRUE(kv::Visivel(rotulo));
  EXPECT_EQ(botao->Picture1.size(), QSize(10, 10));
  EXPECT_EQ(botao->Picture2.size(), QSize(12, 12));
  EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/btn/caixa/sair2.bmp")));
  // Not on the server: the group's fall-back pictures (small for the first, by
  // width for the second).
  botao->resize(30, 30);
  CarregaImagemBotao(botao, base + QStringLiteral("novo"), rotulo, true, {});
  EXPECT_EQ(botao->Picture1.size(), QSize(40, 40));
  botao->resize(64, 64);
  CarregaImagemBotao(botao, base + QStringLiteral("novo"), rotulo, true, {});
  EXPECT_EQ(botao->Picture2.size(), QSize(64, 64));
  EXPECT_TRUE(r.mensagens().size() >= 1u);  // the "not found" notices of the server
  r.limpa();
  // The fall-back is a blank stand-in: the screen's caption plate replaces it, so
  // that "Executar" and "Saída" can be told apart; real pictures are kept.
  EXPECT_TRUE(FiguraProvisoria(botao));
  FaceLegendaBotao(botao, QStringLiteral("Executar"), 90, 32, QStringLiteral("desenho-certo"));
  EXPECT_EQ(botao->Picture1.size(), QSize(90, 32));
  CarregaImagemBotao(botao, base + QStringLiteral("SAIR"), rotulo, true, {});
  EXPECT_FALSE(FiguraProvisoria(botao));
  FaceLegendaBotao(botao, QStringLiteral("Saída"), 90, 32, QStringLiteral("desenho-errado"));
  EXPECT_EQ(botao->Picture1.size(), QSize(10, 10));
  // A button with a caption of its own shows it instead of the blank picture.
  auto* comLegenda = new TImageGen(&tela);
  comLegenda->setText(QStringLiteral("Gravar"));
  CarregaImagemBotao(comLegenda, base + QStringLiteral("novo"), nullptr, true, {});
  EXPECT_TRUE(comLegenda->Picture1.isNull());
  EXPECT_EQ(comLegenda->text(), QStringLiteral("Gravar"));
  r.limpa();

  // PNG pictures: a folder with the digit 1 in its name still fills Picture2 from "2.png".
  QDir().mkpath(pasta.path() + QStringLiteral("/btn/grupo1"));
  QImage(7, 7, QImage::Format_ARGB32).save(pasta.path() + QStringLiteral("/btn/grupo1/ok1.png"));
  QImage(9, 9, QImage::Format_ARGB32).save(pasta.path() + QStringLiteral("/btn/grupo1/ok2.png"));
  CarregaImagemBotaoJpg(botao, pasta.path() + QStringLiteral("\\btn\\grupo1\\ok"), nullptr, false, {});
  EXPECT_EQ(botao->Picture1.size(), QSize(7, 7));
  EXPECT_EQ(botao->Picture2.size(), QSize(9, 9));
}

TEST_F(Downloads, AMissingButtonPictureWithoutAnUpdateServerAsksNothing) {
  // The till's forms load their button pictures as they open: without an update
  // server nothing can be fetched, so the internet is not even tested.
  DefineServidorAtualizacao(ConfiguracaoAtualizacao{});
  kvtest::GuardaGlobal ligado(TesteInternetLigado, true);
  // nothing listens there: the probe would fail
  DefineAlvoSondaInternet({AlvoDaSondaInternet().Host, 1, 50});
  QWidget tela;
  auto* botao = new TImageGen(&tela);
  RoteiroDialogos r;
  CarregaImagemBotao(botao, pasta.path() + QStringLiteral("\\btn\\caixa\\sair"), nullptr, true, {});
  CarregaImagemBotaoJpg(botao, pasta.path() + QStringLiteral("\\btn\\caixa\\siga"), nullptr, true, {});
  EXPECT_TRUE(r.mensagens().empty());
}

TEST_F(Downloads, HelpPagesOpenInTheSystemsViewerAtTheirTopic) {
  QList<QUrl> abertos;
  defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  QDir().mkpath(pasta.path() + QStringLiteral("/help"));
  QFile f(pasta.path() + QStringLiteral("/help/clientes.html"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html/>");
  f.close();
  RoteiroDialogos r;
  ChamaAjuda(QStringLiteral("12"), QStringLiteral("CLIENTES.chm"));
  ChamaAjuda(QStringLiteral("0"), QStringLiteral("clientes"));
  ASSERT_EQ(abertos.size(), 2);
  EXPECT_EQ(abertos[0].toLocalFile(), pasta.path() + QStringLiteral("/help/clientes.html"));
  EXPECT_EQ(abertos[0].fragment(), QStringLiteral("topico12"));
  EXPECT_TRUE(abertos[1].fragment().isEmpty());

  srv.escreve("public/versao495/help/estoque.html", "<html>estoque</html>");
  permite(QStringLiteral("/public/versao495/help/estoque.html"));
  ChamaAjuda(QStringLiteral("0"), QStringLiteral("estoque"));
  EXPECT_EQ(abertos.size(), 3);
  ChamaAjuda(QStringLiteral("0"), QStringLiteral("inexistente"));
  EXPECT_EQ(abertos.size(), 3);
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("não foi possivel fazer download do arquivo inexistente.html")))
      << r.ultima().texto.toStdString();
  // "Como usar o sistema": the named topic of the operational help, never "help/.html".
  QFile operacional(pasta.path() + QStringLiteral("/help/help_kelvor_operacional.html"));
  ASSERT_TRUE(operacional.open(QIODevice::WriteOnly));
  operacional.close();
  ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
  ASSERT_EQ(abertos.size(), 4);
  EXPECT_EQ(abertos[3].toLocalFile(), pasta.path() + QStringLiteral("/help/help_kelvor_operacional.html"));
  EXPECT_EQ(abertos[3].fragment(), QStringLiteral("COMOUSAR"));
  // A page that is absent is named in the help's message (after the server's
  // own "not found", as this shop has an update server); never "help/.html".
  ChamaAjuda(QStringLiteral("0"), QStringLiteral("MenuPrincipal"));
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("MenuPrincipal.html (pasta ")) &&
              r.ultima().texto.endsWith(QStringLiteral("/help)")))
      << r.ultima().texto.toStdString();
  EXPECT_TRUE(r.textos().filter(QStringLiteral("help/.html")).isEmpty());
  defineAbridorSistema({});
}

TEST(Visualizador, OnlyTheWebModeShowsThePageModally) {
  QTemporaryDir dir;
  QFile f(dir.filePath("produto.html"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><body>Produto 123</body></html>");
  f.close();
  RoteiroDialogos r(true);
  VisualizaImagem(QStringLiteral("WEB"), dir.filePath("produto.html"));
  EXPECT_TRUE(r.janelas().isEmpty());
  QString texto;
  r.janela(comoJanela<TKvView>([&](TKvView* v) {
    texto = v->Web1->toPlainText();
    v->BtSaida->click();
  }));
  VisualizaImagem(QStringLiteral("web"), dir.filePath("produto.html"));
  EXPECT_EQ(texto, QStringLiteral("Produto 123"));
  EXPECT_EQ(r.janelas().size(), 1);
}

// A web address (the e-commerce picture of a product) is brought in and shown,
// a picture as a picture and a page as its text; one that cannot be read is told
// and opens no empty window.
TEST(Visualizador, WebAddressIsFetchedAndShownOrTold) {
  kvtest::ServidorArquivos http(kvtest::ServidorArquivos::Http);
  ASSERT_TRUE(http.ativo());
  http.escreve(QStringLiteral("fotos/leia.txt"), "fotos");
  QImage foto(40, 30, QImage::Format_RGB32);
  foto.fill(Qt::red);
  ASSERT_TRUE(foto.save(http.pasta() + QStringLiteral("/fotos/produto.png"), "PNG"));
  http.escreve(QStringLiteral("produto.html"), "<html><body>Produto da loja</body></html>");
  RoteiroDialogos r(true);
  QSize mostrada;
  r.janela(comoJanela<TKvView>([&](TKvView* v) {
    const QVariant figura = v->Web1->document()->resource(QTextDocument::ImageResource, QUrl("kv:figura"));
    mostrada = figura.value<QImage>().size();
    v->BtSaida->click();
  }));
  VisualizaImagem(QStringLiteral("web"), http.endereco() + QStringLiteral("/fotos/produto.png"));
  EXPECT_EQ(mostrada, QSize(40, 30));
  QString texto;
  r.janela(comoJanela<TKvView>([&](TKvView* v) {
    texto = v->Web1->toPlainText();
    v->BtSaida->click();
  }));
  VisualizaImagem(QStringLiteral("web"), http.endereco() + QStringLiteral("/produto.html"));
  EXPECT_EQ(texto, QStringLiteral("Produto da loja"));
  EXPECT_EQ(r.janelas().size(), 2);

  VisualizaImagem(QStringLiteral("web"), http.endereco() + QStringLiteral("/fotos/ausente.png?chave=123"));
  EXPECT_EQ(r.janelas().size(), 2);
  ASSERT_EQ(r.textos().size(), 1);
  EXPECT_TRUE(r.textos()[0].contains(QStringLiteral("não foi possível abrir o endereço [") + http.endereco() +
                                     QStringLiteral("/fotos/ausente.png]")))
      << r.textos()[0].toStdString();
}

TEST(TempoTela, ADownloadedVideoPlaysOnceTheTransferWindowIsGone) {
  QTemporaryDir dir;
  const QString antes = PastaPrograma;
  DefinePastaPrograma(dir.path());
  TKvTempo tempo;
  InstalaServicosTempoTela(tempo);
  QStringList tocados;
  tempo.Servicos.MostraCurso = [&](const QString& arquivo, const QString& curso) { tocados << curso; };
  auto* t = new TTransferir(nullptr);
  t->Show();
  tempo.AguardaCurso(QStringLiteral("caixa"));
  EXPECT_TRUE(tempo.TmDownload->Enabled());
  tempo.TmDownloadTimer(nullptr);  // the transfer is still running: wait again
  EXPECT_TRUE(tempo.TmDownload->Enabled());
  t->Close();
  QDir().mkpath(dir.path() + QStringLiteral("/curso/wmv"));
  QFile f(dir.path() + QStringLiteral("/curso/wmv/caixa.wmv"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(500, 'v'));
  f.close();
  tempo.TmDownloadTimer(nullptr);
  EXPECT_FALSE(tempo.TmDownload->Enabled());
  EXPECT_EQ(tocados, QStringList{QStringLiteral("caixa")});
  DefinePastaPrograma(antes);
}

}  // namespace
