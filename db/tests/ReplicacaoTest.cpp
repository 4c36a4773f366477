// What a replica or a cluster needs of the schema and of the program: the whole
// schema made with the server's strict row size check, a key on every table, and
// codes that two workstations drawing at once never share.
#include <gtest/gtest.h>

#include <QSet>
#include <thread>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "platform/KvBancoConexao.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(ReplicacaoTest, PrimeiraPartidaComModoEstritoDaChaveATodaTabela) {
  kvtest::Partida p;
  // The test server runs as a shop's does, and the first start sets nothing on
  // its sessions that a replica would not see.
  ASSERT_EQ(p.valor("select @@global.innodb_strict_mode"), "1");
  ASSERT_TRUE(p.inicia());
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select @@session.innodb_strict_mode"), "1");
  const QString bancos = QStringLiteral("'%1','%2'").arg(p.amb.banco(), p.amb.bancoTmp());
  EXPECT_GE(
      p.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema in (%1)").arg(bancos))
          .toInt(),
      450);
  EXPECT_EQ(p.linhas(QStringLiteral("select concat(t.table_schema,'.',t.table_name) from information_schema.tables t "
                                    "where t.table_schema in (%1) and t.table_type='BASE TABLE' and not exists "
                                    "(select 1 from information_schema.table_constraints c where "
                                    "c.table_schema=t.table_schema and c.table_name=t.table_name and "
                                    "c.constraint_type='PRIMARY KEY') order by 1")
                         .arg(bancos)),
            QStringList());
  // The wide tables are whole: their long texts went in as TEXT.
  for (const char* t : {"cliente", "configgeral", "configgrla0"})
    EXPECT_GT(p.valor(QStringLiteral("select count(*) from information_schema.columns where table_schema='%1' and "
                                     "table_name='%2' and data_type='text'")
                          .arg(p.amb.banco(), QLatin1String(t)))
                  .toInt(),
              0)
        << t;
}

// A wide table of an older version whose declared texts no longer fit a row:
// its next structuring run makes the long texts TEXT, keeping what the rows
// hold, and an index on one of them takes the declared width. The old table is
// made narrower (single-byte texts, a little shorter) by a plain statement: a
// session setting that shapes a table would not reach a replica or another node
// of a cluster, which would then fail to make it.
TEST(ReplicacaoTest, TabelaLargaAntigaPassaAoModoEstrito) {
  kvtest::AmbienteBanco amb;
  QStringList colunas{QStringLiteral("recno int not null auto_increment primary key")};
  for (int i = 0; i < 200; ++i) colunas << QStringLiteral("c%1 varchar(36)").arg(i);
  TZConnection& rede = amb.db().Rede;
  rede.ExecuteDirect(QStringLiteral("create table larga (%1) row_format=dynamic default charset=latin1")
                         .arg(colunas.join(u',')));
  rede.ExecuteDirect(QStringLiteral("insert into larga (c0,c199) values ('%1','fim')").arg(QString(36, u'x')));
  auto declara = [] {
    DefineCampo("Recno", "int");
    for (int i = 0; i < 200; ++i) DefineCampo(QStringLiteral("c%1").arg(i), "varchar", "40");
    DefineCampo("novo", "varchar", "40");
  };
  declara();
  ASSERT_TRUE(CriaArquivoSql(QStringLiteral("rede"), QStringLiteral("larga"), &amb.db().Rede));
  IndexaSql(QStringLiteral("rede"), QStringLiteral("larga"), QStringLiteral("c199"), QStringLiteral("c199"),
            &amb.db().Rede);
  const int textos = amb.valor(
                            "select count(*) from information_schema.columns where table_schema=database() and "
                            "table_name='larga' and data_type='text'")
                         .toInt();
  EXPECT_GT(textos, 0);
  EXPECT_EQ(amb.valor("select concat(c0,'|',c199) from larga"), QString(36, u'x') + QStringLiteral("|fim"));
  EXPECT_EQ(amb.valor("select count(*) from information_schema.columns where table_schema=database() and "
                      "table_name='larga'"),
            "202");
  EXPECT_EQ(amb.valor("select concat(column_name,coalesce(sub_part,'')) from information_schema.statistics where "
                      "table_schema=database() and table_name='larga' and index_name='c199'"),
            amb.valor("select if(data_type='text','c19940','c199') from information_schema.columns where "
                      "table_schema=database() and table_name='larga' and column_name='c199'"));
  // A second run changes nothing.
  declara();
  EXPECT_TRUE(CriaArquivoSql(QStringLiteral("rede"), QStringLiteral("larga"), &amb.db().Rede));
  EXPECT_EQ(amb.valor("select count(*) from information_schema.columns where table_schema=database() and "
                      "table_name='larga' and data_type='text'")
                .toInt(),
            textos);
}

// Codes of a register drawn by several workstations at the same moment: all
// distinct, above the highest the register held, and above a code typed by hand.
TEST(ReplicacaoTest, CodigosSorteadosAoMesmoTempoNuncaSeRepetem) {
  kvtest::AmbienteBanco amb;
  amb.db().Rede.ExecuteDirect(
      "create table registro (recno int not null auto_increment primary key, codigo "
      "varchar(10))");
  amb.db().Rede.ExecuteDirect("insert into registro (codigo) values ('7'),('12'),('9')");
  constexpr int Estacoes = 6, Codigos = 40;
  std::vector<QList<qint64>> codigos(Estacoes);
  std::vector<QString> erros(Estacoes);
  std::vector<std::thread> estacoes;
  for (int i = 0; i < Estacoes; ++i) {
    estacoes.emplace_back([&, i] {
      TZConnection c(QStringLiteral("Estacao%1").arg(i));
      c.Assign(amb.db().Rede);
      for (int v = 0; v < Codigos && erros[i].isEmpty(); ++v) {
        const qint64 n = ProximoCodigo(&c, QStringLiteral("registro"), QStringLiteral("codigo"), &erros[i]);
        if (n > 0) codigos[i] << n;
      }
      c.Disconnect();
    });
  }
  for (auto& t : estacoes) t.join();
  QSet<qint64> todos;
  for (int i = 0; i < Estacoes; ++i) {
    EXPECT_EQ(erros[i], QString());
    for (qint64 n : codigos[i]) todos << n;
  }
  EXPECT_EQ(todos.size(), Estacoes * Codigos);
  EXPECT_TRUE(todos.contains(13) && todos.contains(12 + Estacoes * Codigos));
  // A code typed above the counter: the next one drawn comes after it.
  amb.db().Rede.ExecuteDirect("insert into registro (codigo) values ('1000')");
  EXPECT_EQ(ProximoCodigo(&amb.db().Rede, QStringLiteral("registro"), QStringLiteral("codigo")), 1001);
  QString erro;
  EXPECT_EQ(ProximoCodigo(&amb.db().Rede, QStringLiteral("registro;drop"), QStringLiteral("codigo"), &erro), 0);
  EXPECT_FALSE(erro.isEmpty());
}

}  // namespace
