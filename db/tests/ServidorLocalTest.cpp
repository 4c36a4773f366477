// This machine's own server, each test with a program folder, data folder and port
// of its own (not the test run's server): initialised and started when it does
// not answer, stopped, repaired by moving a data folder it cannot use aside.
#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/KvServidorLocal.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_ServidorLocal.h"
#include "db/tests/PortaTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvDialogo.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using kvtest::GuardaGlobal;
using kvtest::portaLivre;

// Whether a process runs with the option that keeps its server from waiting for the disk.
bool semEsperarDisco(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
  return f.open(QIODevice::ReadOnly) && f.readAll().split('\0').contains("--debug-no-sync");
}

QStringList titulos(const kv::teste::RoteiroDialogos& r) {
  QStringList t;
  for (const auto& m : r.mensagens()) t << m.titulo;
  return t;
}

class ServidorLocal : public ::testing::Test {
protected:
  kvtest::GuardaLogin login_{QString()};
  GuardaGlobal pasta_{PastaPrograma}, unidade_{UnidadePrograma}, pastaMysql_{PastaMysql},
      usuarioLocal_{UsuarioLocal, QStringLiteral("root")}, senhaLocal_{SenhaLocal, QString()},
      usuarioRede_{UsuarioRede, QString()}, senhaRede_{SenhaRede, QString()}, ip_{IpDoServidor, QString()},
      ipMicro_{IpDesteMicro, QStringLiteral("10.255.255.1")}, funcao_{FuncaoRede, QStringLiteral("UNICO")},
      nuvem_{ChaveHalvani, QString()};
  QTemporaryDir raiz_;
  int porta_ = portaLivre();
  std::unique_ptr<TKvDb> db_;

  void SetUp() override {
    kv::defineSaidaPrograma([](int, const QString&) {});
    const QString pasta = raiz_.path() + QStringLiteral("/loja");
    QDir().mkpath(pasta);
    DefinePastaPrograma(pasta);
    escreveKelvorIni(QStringLiteral("LOCAL IP"));
    db_ = std::make_unique<TKvDb>();
    db_->CarregaSenha();
  }
  void TearDown() override {
    db_.reset();
    EXPECT_TRUE(ParaServidorLocal());
    kv::defineSaidaPrograma({});
  }

  void escreveKelvorIni(const QString& linha) const {
    QFile f(PastaPrograma + QStringLiteral("/kelvor.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((linha + QStringLiteral("\nPORTA=%1\n").arg(porta_)).toUtf8());
  }
  // A data folder the server cannot run on: no privilege tables, and a shop
  // database with a file of its own.
  void dadosDanificados() const {
    const QString dados = CaminhosDoServidorLocal().dados;
    QDir().mkpath(dados + QStringLiteral("/mysql"));
    QDir().mkpath(dados + QStringLiteral("/loja"));
    QFile f(dados + QStringLiteral("/loja/marca.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados da loja");
  }
  QString valor(const QString& sql) { return PegaValorSql(sql, &db_->Local); }
};

TEST_F(ServidorLocal, SemServidorOProgramaIniciaOProprioEConecta) {
  kv::teste::RoteiroDialogos r;
  AtivaSqlClient(ApelidoLogado);
  EXPECT_EQ(titulos(r), QStringList{QStringLiteral("Atenção (A1) !!!")});
  EXPECT_TRUE(r.ultima().texto.startsWith(QStringLiteral("MySql Retornou :")));
  ASSERT_TRUE(db_->Local.Connected());

  // Everything of the server in the program folder.
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  EXPECT_EQ(c.dados, PastaPrograma + QStringLiteral("/mysql/data"));
  EXPECT_TRUE(DadosServidorLocalIniciados());
  EXPECT_NE(PidServidorLocal(), 0);
  EXPECT_EQ(valor(QStringLiteral("select @@datadir")), c.dados + u'/');
  EXPECT_EQ(valor(QStringLiteral("select @@port")), QString::number(porta_));
  EXPECT_EQ(valor(QStringLiteral("select @@bind_address")), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(valor(QStringLiteral("select @@lower_case_table_names")), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("select @@character_set_server")), QStringLiteral("utf8mb4"));
  // root for this machine only; the program's two databases.
  EXPECT_EQ(valor(QStringLiteral("select group_concat(host order by host) from mysql.user where user='root'")),
            QStringLiteral("127.0.0.1,::1,localhost"));
  EXPECT_EQ(valor(QStringLiteral("select group_concat(schema_name order by schema_name) from "
                                 "information_schema.schemata where schema_name like 'loja%'")),
            QStringLiteral("loja,lojatmp"));
  // root has a password of this install, kept only in the server's credentials
  // file (owner only, protected); without it root is refused.
  const QString senhaRoot = SenhaRootLocal();
  EXPECT_GE(senhaRoot.size(), 20);
  // Read and written by this user only (the owner's bits aside, 0600).
  EXPECT_EQ(QFileInfo(ArquivoSenhaRootLocal()).permissions() & 0x0fff,
            QFileDevice::ReadUser | QFileDevice::WriteUser);
  QFile arquivo(ArquivoSenhaRootLocal());
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_FALSE(arquivo.readAll().contains(senhaRoot.toUtf8()));
  EXPECT_FALSE(QFile::exists(c.pasta + QStringLiteral("/inicia.sql")));
  TZConnection semSenha;
  semSenha.SetHostName(QStringLiteral("127.0.0.1"));
  semSenha.SetPort(porta_);
  semSenha.SetUser(QStringLiteral("root"));
  EXPECT_THROW(semSenha.Connect(), EDatabaseError);

  // Stopped, it no longer answers; started again, it keeps its data folder.
  db_->Local.Disconnect();
  EXPECT_TRUE(ParaServidorLocal());
  EXPECT_EQ(PidServidorLocal(), 0);
  EXPECT_FALSE(ServidorLocalResponde(db_.get()));
  // As the shop's server it listens on the network; root stays local.
  escreveKelvorIni(QStringLiteral("SERVIDOR IP"));
  const ResultadoServidorLocal outra = IniciaServidorLocal(db_.get());
  EXPECT_TRUE(outra.respondendo()) << outra.detalhe.toStdString();
  EXPECT_FALSE(outra.inicializou);
  EXPECT_EQ(valor(QStringLiteral("select @@bind_address")), QStringLiteral("*"));
  EXPECT_EQ(valor(QStringLiteral("select count(*) from mysql.user where user='root' and host not in "
                                 "('localhost','127.0.0.1','::1')")),
            QStringLiteral("0"));
  EXPECT_EQ(titulos(r).size(), 1);
}

// A new data folder is laid out, and its server runs, without waiting for the
// disk until it is sealed; sealed, the server runs as a shop's does (every commit
// flushed, doublewrite on, listening as its role says) on the same data, and the
// connections open before go on with new links.
TEST_F(ServidorLocal, PastaNovaSemEsperarODiscoAteSerSelada) {
  escreveKelvorIni(QStringLiteral("SERVIDOR IP"));
  kv::teste::RoteiroDialogos r;
  AtivaSqlClient(ApelidoLogado);
  ASSERT_TRUE(db_->Local.Connected());
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  EXPECT_TRUE(ServidorLocalEmAssentamento());
  EXPECT_TRUE(QFileInfo::exists(c.pasta + QStringLiteral("/assentando")));
  EXPECT_EQ(valor(QStringLiteral("select @@innodb_flush_log_at_trx_commit")), QStringLiteral("2"));
  EXPECT_EQ(valor(QStringLiteral("select @@innodb_doublewrite")), QStringLiteral("0"));
  // Nobody else reaches it meanwhile, whatever its role.
  EXPECT_EQ(valor(QStringLiteral("select @@bind_address")), QStringLiteral("127.0.0.1"));
  const qint64 pidAntes = PidServidorLocal();
  EXPECT_TRUE(semEsperarDisco(pidAntes));
  db_->Local.ExecuteDirect(QStringLiteral("create table primeira (recno int primary key, nome varchar(10))"));
  db_->Local.ExecuteDirect(QStringLiteral("insert into primeira values (1,'loja')"));
  TZConnection emTransacao;
  emTransacao.Assign(db_->Local);
  emTransacao.StartTransaction();
  emTransacao.ExecuteDirect(QStringLiteral("insert into primeira values (2,'metade')"));

  const ResultadoServidorLocal selado = SelaServidorLocal(db_.get());
  ASSERT_TRUE(selado.respondendo()) << selado.detalhe.toStdString();
  EXPECT_FALSE(ServidorLocalEmAssentamento());
  EXPECT_FALSE(QFileInfo::exists(c.pasta + QStringLiteral("/assentando")));
  const qint64 pidDepois = PidServidorLocal();
  EXPECT_NE(pidDepois, pidAntes);
  EXPECT_FALSE(semEsperarDisco(pidDepois));
  // The connection opened before goes on, on a new link.
  EXPECT_EQ(valor(QStringLiteral("select @@innodb_flush_log_at_trx_commit")), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("select @@innodb_doublewrite")), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("select @@bind_address")), QStringLiteral("*"));
  EXPECT_EQ(valor(QStringLiteral("select group_concat(nome) from primeira")), QStringLiteral("loja"));
  // A transaction open across the restart went with the server: nothing of it is
  // written on another link.
  EXPECT_THROW(emTransacao.ExecuteDirect(QStringLiteral("insert into primeira values (3,'resto')")), EDatabaseError);
  EXPECT_THROW(emTransacao.Commit(), EDatabaseError);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from primeira")), QStringLiteral("1"));
  // Sealed once: nothing more to do.
  EXPECT_TRUE(SelaServidorLocal(db_.get()).respondendo());
  EXPECT_EQ(PidServidorLocal(), pidDepois);
  EXPECT_EQ(titulos(r).size(), 1);
}

// A folder another run of the program left being laid out, its server ended
// without sealing it (the machine may have stopped before its writes reached the
// disk): set aside whole and laid out again. One whose server still runs is
// sealed and kept.
TEST_F(ServidorLocal, PastaDeixadaEmAssentamentoEhGuardadaOuSelada) {
  kv::teste::RoteiroDialogos r;
  AtivaSqlClient(ApelidoLogado);
  ASSERT_TRUE(ServidorLocalEmAssentamento());
  db_->Local.ExecuteDirect(QStringLiteral("create table primeira (recno int primary key)"));
  // Another run finds the folder with its server running: sealed, kept.
  kv::teste::esqueceAssentamentoDestaExecucao();
  const qint64 pidAntes = PidServidorLocal();
  ResultadoServidorLocal inicio = IniciaServidorLocal(db_.get());
  ASSERT_TRUE(inicio.respondendo()) << inicio.detalhe.toStdString();
  EXPECT_FALSE(inicio.inicializou);
  EXPECT_FALSE(ServidorLocalEmAssentamento());
  EXPECT_NE(PidServidorLocal(), pidAntes);
  EXPECT_FALSE(semEsperarDisco(PidServidorLocal()));
  db_->Local.Disconnect();
  EXPECT_EQ(valor(QStringLiteral("select count(*) from primeira")), QStringLiteral("0"));

  // Laid out anew, its server killed before the seal, found by another run.
  db_->Local.Disconnect();
  ASSERT_TRUE(ParaServidorLocal());
  ASSERT_FALSE(GuardaDadosServidorLocal().isEmpty());
  inicio = IniciaServidorLocal(db_.get());
  ASSERT_TRUE(inicio.respondendo()) << inicio.detalhe.toStdString();
  EXPECT_TRUE(inicio.inicializou);
  ASSERT_TRUE(ServidorLocalEmAssentamento());
  db_->Local.ExecuteDirect(QStringLiteral("create table interrompida (recno int primary key)"));
  db_->Local.Disconnect();
  const qint64 pid = PidServidorLocal();
  ASSERT_NE(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  for (int i = 0; i < 100 && PidServidorLocal() != 0; ++i) ::usleep(50000);
  kv::teste::esqueceAssentamentoDestaExecucao();
  const QDir mysql(PastaPrograma + QStringLiteral("/mysql"));
  const int guardadasAntes = mysql.entryList({QStringLiteral("data-anterior-*")}, QDir::Dirs).size();
  inicio = IniciaServidorLocal(db_.get());
  ASSERT_TRUE(inicio.respondendo()) << inicio.detalhe.toStdString();
  EXPECT_TRUE(inicio.inicializou);
  EXPECT_EQ(mysql.entryList({QStringLiteral("data-anterior-*")}, QDir::Dirs).size(), guardadasAntes + 1);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from information_schema.tables where table_name='interrompida'")),
            QStringLiteral("0"));
  // The new folder is being laid out, by this run.
  EXPECT_TRUE(ServidorLocalEmAssentamento());
  EXPECT_TRUE(SelaServidorLocal(db_.get()).respondendo());
  EXPECT_FALSE(ServidorLocalEmAssentamento());
}

TEST_F(ServidorLocal, ServidorQueNaoIniciaTerminaEmMensagemSemTocarNosDados) {
  dadosDanificados();
  kv::teste::RoteiroDialogos r;
  EXPECT_THROW(AtivaSqlClient(ApelidoLogado), EAbort);
  EXPECT_EQ(titulos(r), (QStringList{QStringLiteral("Atenção (A1) !!!"), QStringLiteral("Atenção (A5) !!!"),
                                     QStringLiteral("Atenção (03) !!!")}));
  EXPECT_TRUE(r.mensagens()[1].texto.startsWith(QStringLiteral("(AtivaSqlClient) ")));
  // The last one says why the server did not start, from its log.
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("O MySql deste micro não iniciou:\r\n")))
      << r.ultima().texto.toStdString();
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("[ERROR]")));
  EXPECT_TRUE(QFileInfo::exists(CaminhosDoServidorLocal().dados + QStringLiteral("/loja/marca.txt")));
  EXPECT_TRUE(QDir(PastaPrograma + QStringLiteral("/mysql")).entryList({QStringLiteral("data-*")}).isEmpty());
}

// With the program's values the other way round the connection of this
// machine's server names, in what it tells, the user it is given.
TEST_F(ServidorLocal, ServidorQueNaoIniciaNomeiaOUsuarioDado) {
  dadosDanificados();
  kvtest::ProgramaAoContrario contrario;
  kv::teste::RoteiroDialogos r;
  EXPECT_THROW(AtivaSqlClient(QStringLiteral("BETO")), EAbort);
  ASSERT_FALSE(r.mensagens().empty());
  EXPECT_EQ(r.ultima().titulo, QStringLiteral("Atenção (03) !!!"));
  EXPECT_TRUE(r.ultima().texto.startsWith(QStringLiteral("BETO, "))) << r.ultima().texto.toStdString();
}

TEST_F(ServidorLocal, ReinstalarGuardaAPastaDeDadosAntigaEComecaOutra) {
  dadosDanificados();
  kv::teste::RoteiroDialogos r;
  ReinstalaMySql(ApelidoLogado);
  const QStringList guardadas =
      QDir(PastaPrograma + QStringLiteral("/mysql")).entryList({QStringLiteral("data-anterior-*")}, QDir::Dirs);
  ASSERT_EQ(guardadas.size(), 1);
  const QString guardada = PastaPrograma + QStringLiteral("/mysql/") + guardadas[0];
  QFile marca(guardada + QStringLiteral("/loja/marca.txt"));
  ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
  EXPECT_EQ(marca.readAll(), QByteArray("dados da loja"));
  EXPECT_EQ(titulos(r), QStringList{QStringLiteral("Atenção")});
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral(", ela foi guardada em ") + guardada));

  // The new data folder serves the program's connections.
  EXPECT_TRUE(db_->Tmp.Connected());
  EXPECT_TRUE(db_->Rede.Connected());
  EXPECT_EQ(valor(QStringLiteral("select database()")), QStringLiteral("loja"));
  // The packet limit is raised to 1 MB when below it, never lowered.
  EXPECT_EQ(valor(QStringLiteral("select @@global.max_allowed_packet >= 16777216")), QStringLiteral("1"));
}

TEST_F(ServidorLocal, PortaDeOutroProgramaNaoIniciaNada) {
  int ouvinte = -1;
  porta_ = portaLivre(&ouvinte);
  escreveKelvorIni(QStringLiteral("LOCAL IP"));
  db_->CarregaSenha();
  const ResultadoServidorLocal r = IniciaServidorLocal(db_.get());
  ::close(ouvinte);
  EXPECT_EQ(r.estado, EstadoServidorLocal::PortaOcupada);
  EXPECT_EQ(r.detalhe, QStringLiteral("A porta %1 deste micro já está em uso por outro programa.").arg(porta_));
  EXPECT_FALSE(QFileInfo::exists(CaminhosDoServidorLocal().dados));
}

// While a new folder is laid out: no fsync, the redo log written at each commit
// and not flushed, no doublewrite, this machine only; the mark of the folder
// goes with the program folder's server.
TEST(ServidorLocalArgumentos, AssentamentoSemEsperarODisco) {
  EXPECT_EQ(ArgumentosAssentamento().join(u' '),
            QStringLiteral("--debug-no-sync --innodb-flush-log-at-trx-commit=2 --innodb-doublewrite=0 "
                           "--bind-address=127.0.0.1"));
}

TEST(ServidorLocalArgumentos, PapelPortaEUsuario) {
  CaminhosServidorLocal c;
  c.dados = QStringLiteral("/p/mysql/data");
  c.temporaria = QStringLiteral("/p/mysql/tmp");
  c.arquivos = QStringLiteral("/p/mysql/arquivos");
  c.soquete = QStringLiteral("/p/mysql/mysql.sock");
  c.pid = QStringLiteral("/p/mysql/mariadbd.pid");
  c.log = QStringLiteral("/p/mysql/mariadbd.log");
  OpcoesServidorLocal o;
  o.porta = 3307;
  EXPECT_EQ(ArgumentosServidorLocal(c, o).join(u' '),
            QStringLiteral("--no-defaults --datadir=/p/mysql/data --tmpdir=/p/mysql/tmp --socket=/p/mysql/mysql.sock "
                           "--pid-file=/p/mysql/mariadbd.pid --log-error=/p/mysql/mariadbd.log --port=3307 "
                           "--bind-address=127.0.0.1 --lower-case-table-names=1 --skip-name-resolve "
                           "--character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci "
                           "--innodb-buffer-pool-size=256M --max-connections=500 --secure-file-priv=/p/mysql/arquivos "
                           "--skip-symbolic-links"));
  o.emRede = true;
  o.superUsuario = true;
  const QStringList a = ArgumentosServidorLocal(c, o);
  EXPECT_EQ(a.mid(0, 2), (QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--user=root")}));
  EXPECT_TRUE(a.contains(QStringLiteral("--bind-address=*")));
  EXPECT_TRUE(EscutaNaRede(QStringLiteral("SERVIDOR IP")));
  EXPECT_FALSE(EscutaNaRede(QStringLiteral("LOCAL IP")));
  EXPECT_FALSE(EscutaNaRede(QStringLiteral("REDE IPSERVIDOR=10.0.0.1  IPLOCAL=10.0.0.2")));
}

// The buffer pool follows the machine's memory within its floor and ceiling.
TEST(ServidorLocalArgumentos, BufferPoolDoTamanhoDaMaquina) {
  constexpr qint64 G = 1024LL * 1024 * 1024;
  const struct {
    qint64 memoria;
    int mb;
  } casos[] = {{0, 256}, {512 * 1024 * 1024LL, 256}, {2 * G, 512}, {3 * G, 768}, {8 * G, 2048},
               {G * 24 + 100, 6144}, {(G * 7) / 2, 896}, {64 * G, 8192}};
  for (const auto& c : casos) EXPECT_EQ(BufferPoolServidorLocalMb(c.memoria), c.mb) << c.memoria;
  CaminhosServidorLocal cam;
  OpcoesServidorLocal o;
  o.memoria = 16 * G;
  EXPECT_TRUE(ArgumentosServidorLocal(cam, o).contains(QStringLiteral("--innodb-buffer-pool-size=4096M")));
  EXPECT_GT(OpcoesDoServidorLocal(KvDb).memoria, 0);
}

TEST(ServidorLocalArgumentos, SoqueteDePastaLongaVaiParaATemporaria) {
  GuardaGlobal pasta(PastaPrograma), unidade(UnidadePrograma);
  DefinePastaPrograma(QStringLiteral("/srv/") + QString(90, u'x'));
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  EXPECT_TRUE(c.dados.startsWith(PastaPrograma));
  // In a folder of this user's own, which nobody else may enter or put in place.
  EXPECT_TRUE(c.soquete.startsWith(QDir::tempPath() + QStringLiteral("/kelvor-%1-").arg(::geteuid())))
      << c.soquete.toStdString();
  EXPECT_TRUE(c.soquete.endsWith(QStringLiteral("/mysql.sock")));
  EXPECT_LE(c.soquete.toLocal8Bit().size(), 100);
  const QString pastaSoquete = QFileInfo(c.soquete).path();
  QDir(pastaSoquete).removeRecursively();
  QFile::remove(pastaSoquete);
  QString erro;
  // Someone else's folder (or a link) at that name is refused.
  ASSERT_TRUE(QFile::link(QDir::tempPath(), pastaSoquete));
  EXPECT_FALSE(PreparaPastaSoquete(c, &erro));
  QFile::remove(pastaSoquete);
  ASSERT_TRUE(QDir().mkdir(pastaSoquete));
  QFile::setPermissions(pastaSoquete, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
  EXPECT_FALSE(PreparaPastaSoquete(c, &erro));
  QDir(pastaSoquete).removeRecursively();
  EXPECT_TRUE(PreparaPastaSoquete(c, &erro)) << erro.toStdString();
  EXPECT_EQ(QFileInfo(pastaSoquete).permissions() &
                (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                 QFileDevice::WriteGroup | QFileDevice::ExeGroup),
            QFileDevice::Permissions());
  QDir(pastaSoquete).removeRecursively();
  DefinePastaPrograma(QStringLiteral("/srv/loja"));
  EXPECT_EQ(CaminhosDoServidorLocal().soquete, QStringLiteral("/srv/loja/mysql/mysql.sock"));
}

TEST(ServidorLocalTabelas, TabelasDaPastaDoProgramaVaoParaOBanco) {
  GuardaGlobal pasta(PastaPrograma), unidade(UnidadePrograma);
  QTemporaryDir raiz;
  DefinePastaPrograma(raiz.path() + QStringLiteral("/loja"));
  QDir().mkpath(PastaPrograma);
  auto escreve = [](const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  };
  auto le = [](const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  };
  for (const char* tabela : {"cidade", "pais", "biblia", "dicas"})
    for (const char* e : {".frm", ".MYD", ".MYI"})
      escreve(PastaPrograma + u'/' + QLatin1String(tabela) + QLatin1String(e), QByteArray(tabela) + e);
  // The country table lacks a file; the database holds a city table already.
  QFile::remove(PastaPrograma + QStringLiteral("/pais.MYI"));
  const QString banco = CaminhosDoServidorLocal().dados + QStringLiteral("/loja/");
  QDir().mkpath(banco);
  escreve(banco + QStringLiteral("cidade.frm"), "cidade da loja");
  escreve(banco + QStringLiteral("dicas.MYD"), "dicas antigas");

  AssentaTabelasPrograma();
  EXPECT_EQ(le(banco + QStringLiteral("cidade.frm")), QByteArray("cidade da loja"));
  EXPECT_EQ(le(banco + QStringLiteral("cidade.MYD")), QByteArray("<ausente>"));
  EXPECT_TRUE(QFileInfo::exists(PastaPrograma + QStringLiteral("/cidade.MYD")));
  EXPECT_EQ(le(banco + QStringLiteral("pais.frm")), QByteArray("<ausente>"));
  EXPECT_EQ(le(banco + QStringLiteral("dicas.MYD")), QByteArray("dicas.MYD"));
  EXPECT_EQ(le(banco + QStringLiteral("biblia.MYI")), QByteArray("biblia.MYI"));
  EXPECT_TRUE(QFileInfo::exists(PastaPrograma + QStringLiteral("/biblia.MYI")));

  // Complete and not in the database: moved; while the data folder is being laid
  // out (it may yet be set aside) the program folder keeps them.
  QFile::remove(banco + QStringLiteral("cidade.frm"));
  escreve(PastaPrograma + QStringLiteral("/pais.MYI"), "pais.MYI");
  const QString marca = CaminhosDoServidorLocal().pasta + QStringLiteral("/assentando");
  escreve(marca, "");
  AssentaTabelasPrograma();
  EXPECT_EQ(le(banco + QStringLiteral("cidade.MYD")), QByteArray("cidade.MYD"));
  EXPECT_TRUE(QFileInfo::exists(PastaPrograma + QStringLiteral("/cidade.MYD")));
  QFile::remove(marca);
  for (const char* tabela : {"cidade", "pais"})
    for (const char* e : {".frm", ".MYD", ".MYI"}) QFile::remove(banco + QLatin1String(tabela) + QLatin1String(e));
  AssentaTabelasPrograma();
  for (const char* tabela : {"cidade", "pais"}) {
    for (const char* e : {".frm", ".MYD", ".MYI"}) {
      const QString nome = QLatin1String(tabela) + QLatin1String(e);
      EXPECT_EQ(le(banco + nome), QByteArray(tabela) + e);
      EXPECT_FALSE(QFileInfo::exists(PastaPrograma + u'/' + nome)) << nome.toStdString();
    }
  }
}

}  // namespace
