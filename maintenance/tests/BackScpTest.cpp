// The script backup and restore against the test server: a small database
// written table by table with mariadb-dump and read back with mariadb into a
// fresh one, checked by the server's own CHECKSUM TABLE; the password never on a
// command line nor in a file; a failing table named. A script that is not the
// dump's own is refused before anything runs, and a restore that fails or is
// killed at any stage leaves the tables as they were or wholly restored.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <mysql.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

#include "maintenance/BackScpRegras.h"
#include "maintenance/tests/BackupTeste.h"
#include "tests/support/KvEstatisticasTeste.h"
#include "tests/support/KvTestDb.h"

using namespace kv::backupscript;

namespace {

class BackScpTest : public ::testing::Test {
protected:
  void SetUp() override {
    usuario_ = QStringLiteral("kvbkp%1").arg(QCoreApplication::applicationPid());
    raiz_ = kvtest::conectaServidor();
    ASSERT_EQ(kvtest::executaSql(raiz_, QStringLiteral("create user if not exists '%1'@'%' identified by '%2'")
                                            .arg(usuario_, senha_)),
              QString());
    for (const kvtest::BancoTeste* b : {&origem_, &destino_})
      ASSERT_EQ(kvtest::executaSql(raiz_, QStringLiteral("grant all on `%1`.* to '%2'@'%'").arg(b->nome(), usuario_)),
                QString());
    roda(origem_, "create table cliente (recno int auto_increment primary key, nome varchar(60), "
                    "obs text null, foto blob null, saldo decimal(14,4), cadastro datetime null)");
    roda(origem_, "insert into cliente (nome,obs,foto,saldo,cadastro) values "
                    "('José D''Ávila', 'linha1\\nlinha2\\tcom tab', x'00FF0A0D5C27', 1234.5678, '2026-01-31 23:59:59'),"
                    "('Açúcar & Cia', null, null, -0.0001, null)");
    roda(origem_, "create table itens (recno int auto_increment primary key, codigo varchar(14), qtd double)");
    roda(origem_, "insert into itens (codigo,qtd) select concat('P', seq), seq / 7 from seq_1_to_3000");
  }
  void TearDown() override {
    kvtest::executaSql(raiz_, QStringLiteral("drop user if exists '%1'@'%'").arg(usuario_));
    mysql_close(raiz_);
    DefineFerramentas({}, {});
  }
  AcessoServidor acesso(const kvtest::BancoTeste& b) const {
    const kvtest::ServidorTeste& s = kvtest::servidor();
    AcessoServidor a;
    a.Host = s.host.isEmpty() ? QStringLiteral("127.0.0.1") : s.host;
    a.Porta = s.port;
    a.Usuario = usuario_;
    a.Senha = senha_;
    a.Banco = b.nome();
    return a;
  }
  static void roda(const kvtest::BancoTeste& b, const char* sql) { kvtest::backup::roda(b, sql); }
  // The server's checksum of a table ("" when it has none).
  QString soma(const kvtest::BancoTeste& b, const char* tabela) const {
    return kvtest::backup::soma(raiz_, b, tabela);
  }

  const QString senha_ = QStringLiteral("S3gr\"edo ;$(x)#Bkp");
  QString usuario_;
  st_mysql* raiz_ = nullptr;
  kvtest::BancoTeste origem_{QStringLiteral("bo")};
  kvtest::BancoTeste destino_{QStringLiteral("bd")};
  QTemporaryDir pasta_;
};

// What a process's option argument points at, as the process sees it.
QString alvoDoDescritor(qint64 pid, const QString& opcoes) {
  EXPECT_TRUE(opcoes.startsWith(u"/dev/fd/")) << qPrintable(opcoes);
  const QByteArray link = QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(opcoes.mid(8)).toUtf8();
  char alvo[256] = {};
  const ssize_t n = ::readlink(link.constData(), alvo, sizeof alvo - 1);
  return n > 0 ? QString::fromUtf8(alvo, int(n)) : QString();
}

TEST_F(BackScpTest, BackupERestauracaoDaoAsMesmasTabelasSemASenhaNaLinhaDeComandoNemEmArquivo) {
  const QString dia = pasta_.filePath(QStringLiteral("backupScp/20260131"));
  QStringList vistas;
  int processos = 0;
  AcompanhaScript a;
  a.Tabela = [&](int, const QString& t) { vistas << t; };
  a.Processo = [&](qint64 pid, const QString& arquivo) {
    ++processos;
    QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
    ASSERT_TRUE(cmd.open(QIODevice::ReadOnly));
    const QByteArray linha = cmd.readAll();
    EXPECT_FALSE(linha.contains(senha_.toUtf8())) << linha.toStdString();
    // The login reaches the tool through a pipe: nothing of it on the disk.
    EXPECT_TRUE(alvoDoDescritor(pid, arquivo).startsWith(u"pipe:")) << qPrintable(alvoDoDescritor(pid, arquivo));
  };
  // Statistics only an explicit refresh changes, carried by the backup.
  for (const char* t : {"cliente", "itens"})
    origem_.executa(kvtest::SqlSemRecalculoDeEstatisticas(QLatin1String(t), origem_.nome()));
  const ResultadoScript b = FazBackupScript(acesso(origem_), {"cliente", "itens"}, dia, a);
  ASSERT_TRUE(b.Ok()) << qPrintable(b.Falhas.join(u'\n') + b.FaltaFerramenta);
  EXPECT_EQ(vistas, (QStringList{"cliente", "itens"}));
  EXPECT_TRUE(QFileInfo::exists(dia + QStringLiteral("/cliente.sql")));
  EXPECT_TRUE(QFileInfo::exists(dia + QStringLiteral("/itens.sql")));
  EXPECT_EQ(processos, 1);  // one dump serves every table
  EXPECT_TRUE(QDir(dia).entryList({QStringLiteral("*.parcial")}).isEmpty());

  processos = 0;
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia, a);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_EQ(processos, 1);  // one client loads every table
  EXPECT_TRUE(QDir::temp().entryList({QStringLiteral("kelvor-cliente-*")}, QDir::Files).isEmpty());
  for (const char* t : {"cliente", "itens"}) {
    EXPECT_FALSE(soma(origem_, t).isEmpty());
    EXPECT_EQ(soma(destino_, t), soma(origem_, t)) << t;
    // The restored tables' statistics count their rows at once.
    const QString e = destino_.valor(kvtest::SqlLinhasNasEstatisticas(QLatin1String(t)));
    EXPECT_TRUE(kvtest::ContamAsLinhas(e)) << t << ' ' << qPrintable(e);
  }
  EXPECT_EQ(destino_.valor("select obs from cliente where recno=1"), u"linha1\nlinha2\tcom tab");
}

// A table's trigger is code, which the restore never runs from a file: the
// backup leaves it out, so the table's script restores (with it the script was
// refused whole).
// A trigger is code: the backup keeps it in its table's script and the restore,
// which runs no code from a file, refuses that table by its name, so a trigger
// is never lost without a word.
TEST_F(BackScpTest, GatilhoDaTabelaVaiNoScriptEARestauracaoRecusaATabelaPeloNome) {
  roda(origem_, "create trigger itens_qtd before insert on itens for each row set new.qtd = new.qtd * 2");
  const QString dia = pasta_.filePath(QStringLiteral("20260131"));
  const ResultadoScript b = FazBackupScript(acesso(origem_), {"cliente", "itens"}, dia);
  ASSERT_TRUE(b.Ok()) << qPrintable(b.Falhas.join(u'\n'));
  QFile script(dia + QStringLiteral("/itens.sql"));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  EXPECT_TRUE(script.readAll().contains("trigger itens_qtd before insert on itens"));
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia);
  ASSERT_EQ(r.Falhas.size(), 1) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_TRUE(r.Falhas[0].startsWith(u"itens: ")) << qPrintable(r.Falhas[0]);
  EXPECT_EQ(destino_.valor("select count(*) from information_schema.tables where table_schema=database()"), u"0");
}

// A script that cannot take its name (a folder holds it) is no backup of its
// table: the table is named, never left with no script while the backup says
// it went well.
TEST_F(BackScpTest, ScriptQueNaoTomaSeuNomeENomeado) {
  const QString dia = pasta_.filePath(QStringLiteral("20260131"));
  ASSERT_TRUE(QDir().mkpath(dia + QStringLiteral("/itens.sql")));
  const ResultadoScript b = FazBackupScript(acesso(origem_), {"cliente", "itens"}, dia);
  ASSERT_EQ(b.Falhas.size(), 1) << qPrintable(b.Falhas.join(u'\n'));
  EXPECT_TRUE(b.Falhas[0].startsWith(u"itens: ")) << qPrintable(b.Falhas[0]);
  EXPECT_TRUE(QFileInfo(dia + QStringLiteral("/cliente.sql")).isFile());
  EXPECT_FALSE(QFileInfo::exists(dia + QStringLiteral("/itens.sql.parcial")));
}

TEST_F(BackScpTest, TabelaQueFalhaENomeadaENaoDeixaScript) {
  const QString dia = pasta_.filePath(QStringLiteral("20260131"));
  const ResultadoScript b = FazBackupScript(acesso(origem_), {"cliente", "naoexiste", "itens"}, dia);
  ASSERT_EQ(b.Falhas.size(), 1);
  EXPECT_TRUE(b.Falhas[0].startsWith(u"naoexiste: ")) << qPrintable(b.Falhas[0]);
  EXPECT_FALSE(b.Falhas[0].contains(senha_));
  EXPECT_FALSE(QFileInfo::exists(dia + QStringLiteral("/naoexiste.sql")));
  EXPECT_TRUE(QFileInfo::exists(dia + QStringLiteral("/itens.sql")));

  // A restore of a table without its script, or of a damaged script, names it and
  // restores nothing.
  QFile ruim(dia + QStringLiteral("/itens.sql"));
  ASSERT_TRUE(ruim.open(QIODevice::Append));
  ruim.write("insert into itens values (;\n");
  ruim.close();
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "naoexiste", "itens"}, dia);
  ASSERT_EQ(r.Falhas.size(), 2) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_TRUE(r.Falhas[0].startsWith(u"naoexiste: "));
  EXPECT_TRUE(r.Falhas[1].startsWith(u"itens: "));
  EXPECT_EQ(destino_.valor("select count(*) from information_schema.tables where table_schema=database()"), u"0");
}

// A script of the backup with a line added where the backup ends: "" when the
// addition replaces no line, its line number otherwise.
class ScriptHostilTest : public BackScpTest {
protected:
  void SetUp() override {
    BackScpTest::SetUp();
    dia_ = pasta_.filePath(QStringLiteral("dia"));
    const ResultadoScript b = FazBackupScript(acesso(origem_), {"cliente", "itens"}, dia_);
    ASSERT_TRUE(b.Ok()) << qPrintable(b.Falhas.join(u'\n'));
    for (const char* t : {"cliente", "itens"}) {
      QFile f(QDir(dia_).filePath(QLatin1String(t) + QStringLiteral(".sql")));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      originais_[t] = f.readAll();
    }
    prepara();
  }
  // The destination's tables as they stand before a restore, and the scripts as
  // the backup wrote them.
  void prepara() {
    for (const auto& [t, bytes] : originais_) {
      QFile f(QDir(dia_).filePath(QLatin1String(t) + QStringLiteral(".sql")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(bytes);
    }
    roda(destino_, "drop table if exists itens, cliente");
    roda(destino_, "create table itens (recno int primary key, codigo varchar(14), qtd double)");
    roda(destino_, "insert into itens values (1, 'ANTES', 1)");
    roda(destino_, "create table cliente (recno int primary key, nome varchar(60))");
    roda(destino_, "insert into cliente values (7, 'ANTES')");
    antesCliente_ = soma(destino_, "cliente");
    antesItens_ = soma(destino_, "itens");
  }
  // Appends Texto to the table's script; the number of its first line.
  int acrescenta(const char* Tabela, const QByteArray& Texto) {
    QFile f(QDir(dia_).filePath(QLatin1String(Tabela) + QStringLiteral(".sql")));
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    const int linhas = int(f.readAll().count('\n'));
    f.write(Texto);
    return linhas + 1;
  }
  void esperaIntacto() {
    EXPECT_EQ(soma(destino_, "cliente"), antesCliente_);
    EXPECT_EQ(soma(destino_, "itens"), antesItens_);
  }
  QString tabelas() {
    return destino_.valor("select count(*) from information_schema.tables where table_schema=database()");
  }
  void esperaRestaurado() {
    EXPECT_EQ(soma(destino_, "cliente"), soma(origem_, "cliente"));
    EXPECT_EQ(soma(destino_, "itens"), soma(origem_, "itens"));
  }
  QString dia_, antesCliente_, antesItens_;
  std::map<const char*, QByteArray> originais_;
};

TEST_F(ScriptHostilTest, UmaLinhaQueNaoEDoBackupRecusaARestauracaoAntesDeRodarQualquerCoisa) {
  const QString invadido = pasta_.filePath(QStringLiteral("invadido"));
  const struct Caso {
    const char* tabela;
    QByteArray linha;
  } casos[] = {
      {"itens", "\\! touch " + invadido.toUtf8() + "\n"},
      {"itens", "system touch " + invadido.toUtf8() + "\n"},
      {"itens", "UPDATE `cliente` SET nome='X';\n"},
      {"itens", "create database kvinvasor;\n"},
      {"itens", "INSERT INTO `cliente` (`recno`) VALUES (99);\n"},
      {"itens", "INSERT INTO `itens` (`recno`, `codigo`) VALUES (90001,load_file('/etc/passwd'));\n"},
      {"itens", "INSERT INTO `itens` (`recno`) VALUES (90002); DROP TABLE `cliente`;\n"},
      {"itens", "INSERT INTO `itens` (`recno`) VALUES (90003) /*!50000 , (1) */;\n"},
      {"itens", "/*!50000 DROP TABLE `cliente` */;\n"},
      {"itens", "/*!40101 SET @OLD_X=@@secure_file_priv */;\n"},
      {"cliente", "DROP TABLE IF EXISTS `cliente`;\nCREATE TABLE `cliente` (`x` int) ENGINE=InnoDB "
                  "DATA DIRECTORY='/tmp';\n"},
      {"cliente", "DROP TABLE IF EXISTS `cliente`;\nCREATE TABLE `cliente` (`x` text DEFAULT "
                  "(load_file('/etc/passwd')));\n"},
      {"cliente", "DELIMITER ;;\n"},
  };
  for (const Caso& c : casos) {
    prepara();
    const int linha = acrescenta(c.tabela, c.linha);
    const QString erro = ConfereScript(QDir(dia_).filePath(QLatin1String(c.tabela) + QStringLiteral(".sql")),
                                       QLatin1String(c.tabela));
    EXPECT_TRUE(erro.contains(QStringLiteral("linha %1").arg(linha)) ||
                erro.contains(QStringLiteral("linha %1").arg(linha + 1)))
        << c.linha.toStdString() << " -> " << erro.toStdString();
    const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_);
    ASSERT_EQ(r.Falhas.size(), 1) << c.linha.toStdString();
    EXPECT_TRUE(r.Falhas[0].startsWith(QLatin1String(c.tabela) + u':')) << qPrintable(r.Falhas[0]);
    esperaIntacto();
    EXPECT_EQ(tabelas(), u"2");
    EXPECT_FALSE(QFileInfo::exists(invadido)) << c.linha.toStdString();
    EXPECT_EQ(origem_.valor("select count(*) from information_schema.schemata where schema_name='kvinvasor'"),
              u"0");
  }
}

// The statements are checked as they are fed to the client: a script at fault
// after another already loaded stops the restore with nothing changed, and every
// script at fault is named, the ones after it too.
TEST_F(ScriptHostilTest, CadaScriptComLinhaEstranhaENomeadoEMesmoDepoisDeOutroCarregado) {
  const QString invadido = pasta_.filePath(QStringLiteral("invadido"));
  acrescenta("itens", "\\! touch " + invadido.toUtf8() + "\n");
  const ResultadoScript so = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_);
  ASSERT_EQ(so.Falhas.size(), 1) << qPrintable(so.Falhas.join(u'\n'));
  EXPECT_TRUE(so.Falhas[0].startsWith(u"itens: ")) << qPrintable(so.Falhas[0]);
  acrescenta("cliente", "UPDATE `itens` SET codigo='X';\n");
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_);
  ASSERT_EQ(r.Falhas.size(), 2) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_TRUE(r.Falhas[0].startsWith(u"cliente: ")) << qPrintable(r.Falhas[0]);
  EXPECT_TRUE(r.Falhas[1].startsWith(u"itens: ")) << qPrintable(r.Falhas[1]);
  esperaIntacto();
  EXPECT_EQ(tabelas(), u"2");  // no scratch copy left
  EXPECT_FALSE(QFileInfo::exists(invadido));
}

TEST_F(ScriptHostilTest, UmComandoQueFalhaNoServidorDeixaTudoComoEstavaENomeiaATabela) {
  // A row the dump's own statements then repeat: the server refuses it.
  const int linha = acrescenta("itens", "INSERT INTO `itens` (`recno`, `codigo`) VALUES (1,'repetido');\n");
  EXPECT_EQ(ConfereScript(QDir(dia_).filePath(QStringLiteral("itens.sql")), QStringLiteral("itens")), QString())
      << linha;
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_);
  ASSERT_EQ(r.Falhas.size(), 1);
  EXPECT_TRUE(r.Falhas[0].startsWith(u"itens: ")) << qPrintable(r.Falhas[0]);
  EXPECT_TRUE(r.Falhas[0].contains(u"Duplicate")) << qPrintable(r.Falhas[0]);
  esperaIntacto();
  EXPECT_EQ(tabelas(), u"2");  // no scratch copy left
}

// A script whose table is declared narrower than its values: restored strict, a
// value its column cannot hold fails the restore, naming the table and the line
// of the script, and nothing changes (the server once kept "COD" and 999.99); a
// table kept in memory is refused before anything runs.
TEST_F(ScriptHostilTest, ValorQueNaoCabeNaColunaDoScriptOuTabelaEmMemoriaRecusaARestauracao) {
  auto script = [](const char* Motor, const char* Valores) {
    return QByteArray("DROP TABLE IF EXISTS `cliente`;\nCREATE TABLE `cliente` (\n"
                      "  `recno` int(11) NOT NULL AUTO_INCREMENT,\n  `codigo` varchar(3) DEFAULT NULL,\n"
                      "  `saldo` decimal(5,2) DEFAULT NULL,\n  PRIMARY KEY (`recno`)\n) ENGINE=") +
           Motor + " DEFAULT CHARSET=utf8mb4;\nINSERT INTO `cliente` VALUES (2,'AB',1.00);\nINSERT INTO `cliente` VALUES " +
           Valores + ";\n";
  };
  const QString arquivo = QDir(dia_).filePath(QStringLiteral("cliente.sql"));
  auto grava = [&](const QByteArray& Texto) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Texto);
  };
  const struct {
    const char* valores;
    const char* coluna;
  } casos[] = {{"(1,'CODIGO-LONGO-14',1.5)", "'codigo'"}, {"(1,'COD',123456789.5)", "'saldo'"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    prepara();
    grava(script("InnoDB", c.valores));
    EXPECT_EQ(ConfereScript(arquivo, QStringLiteral("cliente")), QString());
    const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_);
    ASSERT_EQ(r.Falhas.size(), 1);
    EXPECT_TRUE(r.Falhas[0].startsWith(u"cliente: linha 9 do arquivo: ")) << qPrintable(r.Falhas[0]);
    EXPECT_TRUE(r.Falhas[0].contains(QLatin1String(c.coluna))) << qPrintable(r.Falhas[0]);
    esperaIntacto();
    EXPECT_EQ(tabelas(), u"2");
  }
  prepara();
  grava(script("MEMORY", "(1,'COD',1.5)"));
  const QString erro = ConfereScript(arquivo, QStringLiteral("cliente"));
  EXPECT_TRUE(erro.contains(u"linha 2") && erro.contains(u"MEMORY")) << qPrintable(erro);
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_);
  ASSERT_EQ(r.Falhas.size(), 1);
  EXPECT_TRUE(r.Falhas[0].startsWith(u"cliente: ")) << qPrintable(r.Falhas[0]);
  esperaIntacto();
  EXPECT_EQ(tabelas(), u"2");
}

TEST_F(ScriptHostilTest, UmaRestauracaoInterrompidaDeixaTudoComoEstavaOuTudoRestaurado) {
  // The client killed while it loads the second table.
  qint64 cliente = 0;
  AcompanhaScript mata;
  mata.Processo = [&](qint64 pid, const QString&) { cliente = pid; };
  mata.Tabela = [&](int Indice, const QString&) {
    if (Indice == 1) ::kill(pid_t(cliente), SIGKILL);
  };
  ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_, mata);
  ASSERT_EQ(r.Falhas.size(), 1);
  EXPECT_TRUE(r.Falhas[0].startsWith(u"itens: ")) << qPrintable(r.Falhas[0]);
  esperaIntacto();
  EXPECT_EQ(tabelas(), u"2");

  // The program stopped at each stage, as by a kill: nothing undoes what ran.
  auto para = [](const char* Etapa) {
    AcompanhaScript a;
    a.Etapa = [Etapa](const QString& e) {
      if (e == QLatin1String(Etapa)) throw std::runtime_error(Etapa);
    };
    return a;
  };
  EXPECT_THROW(RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_, para("carregada")), std::runtime_error);
  esperaIntacto();
  EXPECT_EQ(destino_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                           "table_name like 'kvrst%'"),
            u"2");
  // The next start clears the scratch copies.
  const auto conexao = kvtest::backup::conecta(destino_);
  LimpaRestauracaoInterrompida(*conexao);
  esperaIntacto();
  EXPECT_EQ(tabelas(), u"2");

  EXPECT_THROW(RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_, para("trocada")), std::runtime_error);
  esperaRestaurado();
  LimpaRestauracaoInterrompida(*conexao);
  EXPECT_EQ(tabelas(), u"2");
  esperaRestaurado();
}

// A restore over several clients at once: the tables come out as one client
// leaves them, each table told once with its place in the run and every
// client's login checked, all on the caller's thread (the window's progress).
TEST_F(BackScpTest, RestauracaoPorVariosClientesDaAsTabelasDeUmClienteSo) {
  roda(origem_, "create table vazia (recno int auto_increment primary key, nome varchar(10)) auto_increment=50");
  // Keys besides the primary, which the server builds when a table's rows come
  // in one transaction.
  roda(origem_, "create table notas (recno int auto_increment primary key, codigo varchar(14), valor decimal(10,2), "
                "unique key porcodigo (codigo), key porvalor (valor, codigo))");
  roda(origem_, "insert into notas (codigo, valor) select concat('N', seq), seq % 97 from seq_1_to_2000");
  const QStringList tabelas{"cliente", "itens", "vazia", "notas"};
  const QString dia = pasta_.filePath(QStringLiteral("20260131"));
  ASSERT_TRUE(FazBackupScript(acesso(origem_), tabelas, dia).Ok());
  const kvtest::BancoTeste serial{QStringLiteral("bs")};
  ASSERT_EQ(kvtest::executaSql(raiz_, QStringLiteral("grant all on `%1`.* to '%2'@'%'").arg(serial.nome(), usuario_)),
            QString());
  ASSERT_TRUE(RestauraScript(acesso(serial), tabelas, dia, {}, 1).Ok());

  const std::thread::id chamador = std::this_thread::get_id();
  std::map<int, QString> vistas;
  int processos = 0, foraDoChamador = 0;
  AcompanhaScript a;
  a.Tabela = [&](int Indice, const QString& t) {
    EXPECT_TRUE(vistas.emplace(Indice, t).second) << Indice;
    foraDoChamador += std::this_thread::get_id() != chamador;
  };
  a.Processo = [&](qint64 pid, const QString& arquivo) {
    ++processos;
    foraDoChamador += std::this_thread::get_id() != chamador;
    EXPECT_TRUE(alvoDoDescritor(pid, arquivo).startsWith(u"pipe:"));
  };
  const ResultadoScript r = RestauraScript(acesso(destino_), tabelas, dia, a, 2);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_EQ(processos, 2);
  EXPECT_EQ(foraDoChamador, 0);
  EXPECT_EQ(vistas, (std::map<int, QString>{{0, "cliente"}, {1, "itens"}, {2, "vazia"}, {3, "notas"}}));
  for (const QString& t : tabelas) {
    const QByteArray n = t.toUtf8();
    EXPECT_EQ(soma(destino_, n.constData()), soma(serial, n.constData())) << n.constData();
    EXPECT_EQ(kvtest::linhasSql(raiz_, QStringLiteral("show create table `%1`.%2").arg(destino_.nome(), t)),
              kvtest::linhasSql(raiz_, QStringLiteral("show create table `%1`.%2").arg(serial.nome(), t)));
    for (const kvtest::BancoTeste* b : {static_cast<const kvtest::BancoTeste*>(&destino_), &serial})
      EXPECT_TRUE(kvtest::linhasSql(raiz_, QStringLiteral("check table `%1`.%2 extended").arg(b->nome(), t))
                      .value(0)
                      .endsWith(u"|OK"))
          << n.constData();
  }
  for (const char* t : {"itens", "notas"}) EXPECT_EQ(soma(destino_, t), soma(origem_, t)) << t;
  EXPECT_EQ(destino_.valor("select count(*) from notas force index (porvalor) where valor between 10 and 20"),
            origem_.valor("select count(*) from notas force index (porvalor) where valor between 10 and 20"));
  EXPECT_EQ(destino_.valor("select count(*) from information_schema.tables where table_schema=database()"), u"4");
}

// One client of several fails (a row the server refuses, a statement that is
// no backup, a callback that throws) while the others load: every table stays
// as it was, no scratch copy is left, and each table at fault is named in the
// order of the run.
TEST_F(ScriptHostilTest, UmClienteDeVariosQueFalhaDeixaTodasAsTabelasComoEstavam) {
  const struct Caso {
    const char* cliente;
    const char* itens;
    QStringList nomeadas;
    const char* contem;
  } casos[] = {
      {nullptr, "INSERT INTO `itens` (`recno`, `codigo`) VALUES (1,'repetido');\n", {"itens"}, "Duplicate"},
      {"INSERT INTO `cliente` (`recno`) VALUES (1);\n", nullptr, {"cliente"}, "Duplicate"},
      {"UPDATE `itens` SET codigo='X';\n", nullptr, {"cliente"}, "não é um backup"},
      {"UPDATE `itens` SET codigo='X';\n", "\\! touch /tmp/kv-invadido\n", {"cliente", "itens"}, "não é um backup"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(qPrintable(c.nomeadas.join(u',')));
    prepara();
    if (c.cliente) acrescenta("cliente", c.cliente);
    if (c.itens) acrescenta("itens", c.itens);
    const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_, {}, 2);
    ASSERT_EQ(r.Falhas.size(), c.nomeadas.size()) << qPrintable(r.Falhas.join(u'\n'));
    for (qsizetype i = 0; i < r.Falhas.size(); ++i)
      EXPECT_TRUE(r.Falhas[i].startsWith(c.nomeadas[i] + u':')) << qPrintable(r.Falhas[i]);
    EXPECT_TRUE(r.Falhas[0].contains(QString::fromUtf8(c.contem))) << qPrintable(r.Falhas[0]);
    esperaIntacto();
    EXPECT_EQ(tabelas(), u"2");
  }
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/kv-invadido")));

  // A callback that throws stops every client as a kill would, and the program
  // goes on (no thread left running).
  prepara();
  AcompanhaScript a;
  a.Tabela = [](int Indice, const QString&) {
    if (Indice == 1) throw std::runtime_error("parada");
  };
  EXPECT_THROW(RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_, a, 2), std::runtime_error);
  esperaIntacto();
  const auto conexao = kvtest::backup::conecta(destino_);
  LimpaRestauracaoInterrompida(*conexao);
  EXPECT_EQ(tabelas(), u"2");
  ASSERT_TRUE(RestauraScript(acesso(destino_), {"cliente", "itens"}, dia_, {}, 2).Ok());
  esperaRestaurado();
}

// The shared database's tables and the workstation's own, on links that reach
// one server under two names: one rename swaps them all, so a swap that fails
// leaves every table as it was.
TEST_F(BackScpTest, TabelasDeDoisLinksDoMesmoServidorTrocamJuntas) {
  const QString dia = pasta_.filePath(QStringLiteral("20260131"));
  ASSERT_TRUE(FazBackupScript(acesso(origem_), {"cliente", "itens"}, dia).Ok());
  roda(destino_, "create table cliente (recno int auto_increment primary key, nome varchar(60), obs text null, "
                 "foto blob null, saldo decimal(14,4), cadastro datetime null)");
  roda(destino_, "insert into cliente (nome) values ('antigo')");
  roda(destino_, "create table itens (recno int auto_increment primary key, codigo varchar(14), qtd double)");
  roda(destino_, "insert into itens (codigo,qtd) values ('ANTIGO',1)");
  const QString antesCliente = soma(destino_, "cliente"), antesItens = soma(destino_, "itens");
  const auto rede = kvtest::backup::conecta(destino_), local = kvtest::backup::conecta(destino_);
  local->SetHostName(QStringLiteral("127.1"));
  AcessoServidor doLocal = acesso(destino_);
  doLocal.Host = local->HostName();
  const QList<GrupoScript> grupos{{acesso(destino_), {"cliente"}, rede.get()}, {doLocal, {"itens"}, local.get()}};

  AcompanhaScript a;
  a.Etapa = [&](const QString& e) {
    if (e == u"carregada") roda(destino_, "drop table kvrst_itens");
  };
  const ResultadoScript falha = RestauraScript(grupos, dia, a);
  ASSERT_EQ(falha.Falhas.size(), 1) << qPrintable(falha.Falhas.join(u'\n'));
  EXPECT_TRUE(falha.Falhas[0].startsWith(u"troca das tabelas: ")) << qPrintable(falha.Falhas[0]);
  EXPECT_EQ(soma(destino_, "cliente"), antesCliente);
  EXPECT_EQ(soma(destino_, "itens"), antesItens);
  EXPECT_EQ(destino_.valor("select count(*) from information_schema.tables where table_schema=database()"), u"2");

  const ResultadoScript feita = RestauraScript(grupos, dia);
  ASSERT_TRUE(feita.Ok()) << qPrintable(feita.Falhas.join(u'\n'));
  for (const char* t : {"cliente", "itens"}) EXPECT_EQ(soma(destino_, t), soma(origem_, t)) << t;
}

// A dump tool that writes Pedacos, each flushed apart a moment after the other.
void dumpEmPedacos(const QString& Pasta, const QList<QByteArray>& Pedacos) {
  QByteArray programa = "#!/usr/bin/env python3\nimport sys, time\no = sys.stdout.buffer\n";
  for (const QByteArray& p : Pedacos)
    programa += "o.write(bytes.fromhex('" + p.toHex() + "')); o.flush(); time.sleep(0.05)\n";
  const QString falso = QDir(Pasta).filePath(QStringLiteral("dump-em-pedacos"));
  QFile f(falso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(programa) == programa.size());
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  DefineFerramentas(falso, QString());
}

// A dump that arrives in pieces cut anywhere (inside a line, right before its
// line end, right after a line held back, a line longer than any piece, CRLF
// ends, a last line without one)
// is split into the tables' scripts byte for byte.
TEST_F(BackScpTest, DumpQueChegaEmPedacosViraOsScriptsByteAByte) {
  const QByteArray longa(300000, 'x');
  const QList<QByteArray> pedacos{
      "-- cabecalho\n/*!40101 SET NAMES utf8mb4 */;\r\n--\n-- Table structure for table `a`\n--\nINSERT INTO `a` "
      "VALUES ('",
      longa, "');\n--", "\n", "-- Table structure for table `b`\nINSERT INTO `b` VALUES (1);\r\n",
      "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n-- Dump completed"};
  dumpEmPedacos(pasta_.path(), pedacos);
  const QString saida = QDir(pasta_.path()).filePath(QStringLiteral("scripts"));
  EXPECT_TRUE(FazBackupScript(acesso(origem_), {"a", "b"}, saida).Ok());
  const QByteArray cabecalho = "-- cabecalho\n/*!40101 SET NAMES utf8mb4 */;\r\n",
                   rodape = "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n-- Dump completed";
  const auto le = [&](const char* Nome) {
    QFile s(QDir(saida).filePath(QLatin1String(Nome)));
    return s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray("(ausente)");
  };
  // Compared whole, told by size (the line of inserts is too long to print).
  const QByteArray a = le("a.sql"), b = le("b.sql");
  EXPECT_TRUE(a == cabecalho + "--\n-- Table structure for table `a`\n--\nINSERT INTO `a` VALUES ('" + longa + "');\n" +
                       rodape)
      << a.size() << ' ' << a.left(200).constData();
  EXPECT_EQ(b, cabecalho + "--\n-- Table structure for table `b`\nINSERT INTO `b` VALUES (1);\r\n" + rodape);
  EXPECT_TRUE(QDir(saida).entryList({"*.parcial"}).isEmpty());
}

// A line is written on before its end only once its start is known to be no
// mark of the cut: a table's line longer than that start, cut inside, still
// opens its table's script; a line of inserts cut past its start is written
// whole into its table's.
TEST_F(BackScpTest, LinhaDeTabelaLongaCortadaNoMeioAbreOScriptDaTabela) {
  const QByteArray nome = "tabela_de_nome_longo_para_passar_do_inicio";
  const QByteArray secao = "-- Table structure for table `" + nome + "`\n";
  const QByteArray insercao = "INSERT INTO `" + nome + "` VALUES (1,'" + QByteArray(200, 'y') + "');\n";
  const QByteArray rodape = "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n";
  dumpEmPedacos(pasta_.path(), {"-- cabecalho\n--\n-- Table structure for table `a`\nINSERT INTO `a` VALUES (1);\n--\n" +
                                    secao.left(70),
                                secao.mid(70) + insercao.left(100), insercao.mid(100), rodape});
  const QString saida = QDir(pasta_.path()).filePath(QStringLiteral("scripts"));
  const ResultadoScript b = FazBackupScript(acesso(origem_), {"a", QString::fromLatin1(nome)}, saida);
  EXPECT_TRUE(b.Ok()) << qPrintable(b.Falhas.join(u'\n'));
  QFile a(QDir(saida).filePath(QStringLiteral("a.sql"))), l(QDir(saida).filePath(QString::fromLatin1(nome + ".sql")));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && l.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), "-- cabecalho\n--\n-- Table structure for table `a`\nINSERT INTO `a` VALUES (1);\n" + rodape);
  EXPECT_EQ(l.readAll(), "-- cabecalho\n--\n" + secao + insercao + rodape);
}

TEST_F(BackScpTest, FerramentaAusenteNaoRodaNada) {
  DefineFerramentas(QStringLiteral("kv-dump-que-nao-existe"), QString());
  const ResultadoScript b = FazBackupScript(acesso(origem_), {"cliente"}, pasta_.path());
  EXPECT_EQ(b.FaltaFerramenta, u"kv-dump-que-nao-existe");
  EXPECT_TRUE(b.Falhas.isEmpty());
  EXPECT_TRUE(QDir(pasta_.path()).entryList({"*.sql"}).isEmpty());
  EXPECT_TRUE(MensagemFaltaFerramenta("ANA", b.FaltaFerramenta).contains(u"mariadb-client"));
}

}  // namespace
