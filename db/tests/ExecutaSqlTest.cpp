// The execute routines: drop rewrite, second attempt, missing tables, what is
// logged and shown, and the key of the last insert.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvAmbienteBanco.h"

using kvtest::AmbienteBanco;

namespace {

class ExecutaSqlTest : public ::testing::Test {
protected:
  void SetUp() override {
    amb.executa(QStringLiteral("create table %1.produto (recno int auto_increment primary key, descricao varchar(40), "
                               "preco double)")
                    .arg(amb.banco()));
  }
  QString existe(const QString& banco, const QString& tabela) const {
    return amb.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                    "table_name='%2'")
                         .arg(banco, tabela));
  }

  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
};

// The operation as the log row holds it, between the columns' separators.
QString op(const char* operacao) { return u'|' + PrimeiraMaiuscula(QString::fromUtf8(operacao)) + u'|'; }

}  // namespace

TEST_F(ExecutaSqlTest, DropTableGanhaIfExists) {
  // A plain drop of a missing table runs as "drop table if exists"; a long one is
  // kept whole.
  EXPECT_TRUE(ExecutaSql(QStringLiteral("drop table naoexiste")));
  QString muitas;
  for (int i = 0; i < 30; ++i) muitas += QStringLiteral(", tabela_ausente_%1").arg(i);
  amb.executa(QStringLiteral("create table %1.tabela_ausente_29 (a int)").arg(amb.banco()));
  ASSERT_GT(muitas.size(), 300);
  EXPECT_TRUE(ExecutaSql(QStringLiteral("drop table produto") + muitas));
  EXPECT_EQ(existe(amb.banco(), QStringLiteral("produto")), QStringLiteral("0"));
  EXPECT_EQ(existe(amb.banco(), QStringLiteral("tabela_ausente_29")), QStringLiteral("0"));
  EXPECT_TRUE(roteiro.mensagens().empty());
  // In capitals the statement runs unchanged.
  EXPECT_FALSE(ExecutaSql(QStringLiteral("DROP TABLE naoexiste"), nullptr, false));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(QStringLiteral("DROP TABLE naoexiste\r\nUnknown table"))) << log[0].toStdString();
}

TEST_F(ExecutaSqlTest, UpdateEmTabelaAusenteContaComoFeitoEGravaLog) {
  EXPECT_TRUE(ExecutaSql(QStringLiteral("update naoexiste set x=1")));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(op("Executa Update"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral("update naoexiste set x=1")));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(ExecutaSqlTest, ErroDeSintaxeNoTmpTentaDuasVezesGravaEMostra) {
  EXPECT_FALSE(ExecutaSql(QStringLiteral("updat produto set senha='s3gr3d0'"), &amb.db().Tmp, true));
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  const auto& m = roteiro.ultima();
  EXPECT_TRUE(m.texto.startsWith(QStringLiteral("(ExecutaSql) You have an error in your SQL syntax")));
  EXPECT_EQ(m.tempo, 10);
  EXPECT_EQ(m.titulo, QStringLiteral("Atenção"));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(op("Executa Sql Tmp"))) << log[0].toStdString();
  EXPECT_FALSE(log[0].contains(QStringLiteral("s3gr3d0")));
  EXPECT_FALSE(m.texto.contains(QStringLiteral("s3gr3d0")));
}

TEST_F(ExecutaSqlTest, RastroEConjuntoReposicionado) {
  amb.executa(QStringLiteral("insert into %1.produto (descricao) values ('A'),('B')").arg(amb.banco()));
  TZQuery q(&amb.db().Rede);
  q.SQL.Add(QStringLiteral("select * from produto order by recno"));
  q.Open();
  EXPECT_TRUE(ExecutaSql(QStringLiteral("insert into produto (descricao) values ('c')"), nullptr, true, false, true, &q,
                         QStringLiteral("descricao"), QStringLiteral("C")));
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.FieldByName(QStringLiteral("descricao"))->AsString(), QStringLiteral("c"));
  // Also when the statement failed.
  q.First();
  EXPECT_FALSE(ExecutaSql(QStringLiteral("insert into produto (naoha) values (1)"), nullptr, false, false, false, &q,
                          QStringLiteral("descricao"), QStringLiteral("b")));
  EXPECT_EQ(q.FieldByName(QStringLiteral("descricao"))->AsString(), QStringLiteral("B"));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].contains(op("Executa Sql Rastro"))) << log[0].toStdString();
  EXPECT_TRUE(log[1].contains(op("Executa Sql Rede"))) << log[1].toStdString();
}

TEST_F(ExecutaSqlTest, VariantesPorConexao) {
  // Tmp: once, logged with the flag.
  EXPECT_TRUE(ExecutaSqlTmp(QStringLiteral("create table tmpa0 (recno int)")));
  EXPECT_EQ(existe(amb.bancoTmp(), QStringLiteral("tmpa0")), QStringLiteral("1"));
  EXPECT_FALSE(ExecutaSqlTmp(QStringLiteral("insert into tmpa0 values ('x','y')"), true, true));
  // Local: the failure reaches the caller.
  EXPECT_TRUE(ExecutaSqlLocal(QStringLiteral("insert into produto (descricao) values ('L')")));
  EXPECT_THROW(ExecutaSqlLocal(QStringLiteral("insert into naoexiste values (1)")), EDatabaseError);
  // Without replication: Rede when no connection is given.
  EXPECT_FALSE(ExecutaSqlSemReplicacao(QStringLiteral("insert into naoexiste values (1)"), nullptr, false, true));
  // Capture database: a failing drop is ignored, anything else reported.
  amb.db().ArqCaptura.SetDatabase(amb.banco());
  EXPECT_TRUE(ExecutaSqlCaptura(QStringLiteral("drop table qualquer")));
  EXPECT_FALSE(ExecutaSqlCaptura(QStringLiteral("delete from naoexiste")));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[2].contains(op("Executa Sql Captura"))) << log[2].toStdString();
  EXPECT_TRUE(log[0].contains(op("Executa Sql Tmp Local"))) << log[0].toStdString();
  EXPECT_TRUE(log[1].contains(op("Sql sem Repl Rede"))) << log[1].toStdString();
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("(ExecutaSqlTmp) ")));
  EXPECT_EQ(roteiro.ultima().tempo, 0);
}

TEST_F(ExecutaSqlTest, UltimoRecnoDaInsercaoNaMesmaConexao) {
  amb.executa(QStringLiteral("insert into %1.produto (descricao) values ('A'),('B')").arg(amb.banco()));
  ASSERT_TRUE(ExecutaSql(QStringLiteral("insert into produto (descricao) values ('C')")));
  EXPECT_EQ(UltimoRecnoMySql(&amb.db().Rede), QStringLiteral("3"));
}
