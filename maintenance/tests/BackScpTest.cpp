// The script backup and restore against the test server: a small database
// written table by table with mariadb-dump and read back with mariadb into a
// fresh one, checked by the server's own CHECKSUM TABLE; the password never on a
// command line and its option file gone afterwards; a failing table named.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <mysql.h>

#include "maintenance/BackScpRegras.h"
#include "maintenance/tests/BackupTeste.h"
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

TEST_F(BackScpTest, BackupERestauracaoDaoAsMesmasTabelasSemASenhaNaLinhaDeComando) {
  const QString dia = pasta_.filePath(QStringLiteral("backupScp/20260131"));
  QStringList vistas;
  QString opcoes;
  AcompanhaScript a;
  a.Tabela = [&](int, const QString& t) { vistas << t; };
  a.Processo = [&](qint64 pid, const QString& arquivo) {
    opcoes = arquivo;
    QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
    ASSERT_TRUE(cmd.open(QIODevice::ReadOnly));
    const QByteArray linha = cmd.readAll();
    EXPECT_FALSE(linha.contains(senha_.toUtf8())) << linha.toStdString();
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
  };
  const ResultadoScript b = FazBackupScript(acesso(origem_), {"cliente", "itens"}, dia, a);
  ASSERT_TRUE(b.Ok()) << qPrintable(b.Falhas.join(u'\n') + b.FaltaFerramenta);
  EXPECT_EQ(vistas, (QStringList{"cliente", "itens"}));
  EXPECT_TRUE(QFileInfo::exists(dia + QStringLiteral("/cliente.sql")));
  EXPECT_TRUE(QFileInfo::exists(dia + QStringLiteral("/itens.sql")));
  ASSERT_FALSE(opcoes.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(opcoes));

  opcoes.clear();
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "itens"}, dia, a);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_FALSE(QFileInfo::exists(opcoes));
  for (const char* t : {"cliente", "itens"}) {
    EXPECT_FALSE(soma(origem_, t).isEmpty());
    EXPECT_EQ(soma(destino_, t), soma(origem_, t)) << t;
  }
  EXPECT_EQ(destino_.valor("select obs from cliente where recno=1"), u"linha1\nlinha2\tcom tab");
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
  // leaves the others restored.
  QFile ruim(dia + QStringLiteral("/itens.sql"));
  ASSERT_TRUE(ruim.open(QIODevice::Append));
  ruim.write("insert into itens values (;\n");
  ruim.close();
  const ResultadoScript r = RestauraScript(acesso(destino_), {"cliente", "naoexiste", "itens"}, dia);
  ASSERT_EQ(r.Falhas.size(), 2) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_TRUE(r.Falhas[0].startsWith(u"naoexiste: "));
  EXPECT_TRUE(r.Falhas[1].startsWith(u"itens: "));
  EXPECT_EQ(soma(destino_, "cliente"), soma(origem_, "cliente"));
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
