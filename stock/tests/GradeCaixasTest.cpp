// Two tills selling grid items at the same moment: each grid movement ends linked
// to its own till's item, never to an item of the other till, even where the
// server numbers items in steps (a cluster of two nodes).
#include "stock/tests/EstoqueTeste.h"

#include <QCoreApplication>
#include <QProcess>

#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoConexao.h"

namespace kvtest {
namespace {

// One till of the test below, as a process of its own on the shared database:
// for each item the grid movement first, then the item (a quantity that names
// it), then the link; every fifth item is taken back before it is written.
TEST(GradeCaixasTest, CaixaFilho) {
  const QString banco = qEnvironmentVariable("KV_GRADE_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como caixa do teste de grade";
  AmbienteBanco amb;
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  kv::teste::RoteiroDialogos roteiro;
  NumeroMaquina = qEnvironmentVariable("KV_GRADE_MAQUINA");
  TZConnection* itens = ConexaoItensCaixa(SessaoDoPrograma());
  // A cluster of two nodes hands out every second number on each node.
  ASSERT_TRUE(ExecutaSql(QStringLiteral("set session auto_increment_increment=2, auto_increment_offset=") +
                             qEnvironmentVariable("KV_GRADE_NO"),
                         itens));
  const int vendas = qEnvironmentVariableIntValue("KV_GRADE_ITENS");
  for (int i = 1; i <= vendas; ++i) {
    DescartaGradePendente(SessaoDoPrograma());
    ASSERT_TRUE(GravaGradeMovimento("789A", "LOJA", i, "caixa"));
    if (i % 5 == 0) continue;  // taken back: the next entry drops its movement
    ASSERT_TRUE(ExecutaSql(QStringLiteral("insert into %1 (codigo,qtde,maquina) values ('A',%2,'%3')")
                               .arg(TabelaItensCaixa())
                               .arg(i)
                               .arg(NumeroMaquina),
                           itens));
    LigaGradeAoItem(SessaoDoPrograma(), UltimoRecnoMySql(itens));
  }
  DescartaGradePendente(SessaoDoPrograma());
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
}

TEST(GradeCaixasTest, DoisCaixasNuncaLigamAGradeAoItemDoOutro) {
  if (!qEnvironmentVariable("KV_GRADE_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  for (const char* t : {"estoque", "grade", "grademovimento"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa(
      "insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo) values ('LOJA','A','A',"
      "'UN',0,'Produto','S')");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'789A' from estoque");
  const QString grade = p.valor("select recno from grade");
  p.executa("insert into grademovimento (id_vendadet,id_grade,tipo,qtde) values ('x'," + grade + ",'2',100000)");
  const int itens = 150;
  QList<QProcess*> caixas;
  for (int i = 1; i <= 2; ++i) {
    const QString maquina = QStringLiteral("g%1").arg(i);
    p.amb.executa("create table if not exists " + p.amb.banco() + ".itbalcao" + maquina + " like " + p.amb.banco() +
                  ".itbalcaoa0");
    auto* c = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_GRADE_BANCO", p.amb.banco());
    env.insert("KV_GRADE_MAQUINA", maquina);
    env.insert("KV_GRADE_NO", QString::number(i));
    env.insert("KV_GRADE_ITENS", QString::number(itens));
    c->setProcessEnvironment(env);
    c->setProcessChannelMode(QProcess::MergedChannels);
    c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=GradeCaixasTest.CaixaFilho"});
    caixas << c;
  }
  for (QProcess* c : caixas) {
    ASSERT_TRUE(c->waitForFinished(280000));
    EXPECT_EQ(c->exitCode(), 0) << c->readAll().toStdString();
    delete c;
  }
  // Every movement of a till names an item of that till with its quantity; the
  // items taken back left none.
  for (const char* m : {"g1", "g2"}) {
    const QString maquina = QString::fromLatin1(m);
    const QString tabela = QStringLiteral("itbalcao") + maquina;
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from grademovimento where maquina='%1'").arg(maquina)),
              QString::number(itens - itens / 5));
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from grademovimento g join %2 i on g.tabela='itbalcao' and "
                                     "g.id_vendadet=i.recno and g.qtde=i.qtde where g.maquina='%1'")
                          .arg(maquina, tabela)),
              QString::number(itens - itens / 5));
  }
  EXPECT_EQ(p.valor("select count(*) from grademovimento where id_vendadet='novo'"), "0");
}

}  // namespace
}  // namespace kvtest
