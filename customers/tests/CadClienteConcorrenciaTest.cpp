// Two workstations registering new customers at the same moment, each a process
// of its own on the shared database: every customer is stored, and no customer
// number is stored twice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "customers/CadClienteRegras.h"
#include "db/KvConnect.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int kNovosPorEstacao = 25;

// One workstation of the test below: every customer starts with the number the
// screen proposes (the highest + 1), which the other workstation proposes too.
TEST(CadClienteConcorrenciaTest, EstacaoFilha) {
  const QString banco = qEnvironmentVariable("KV_CLIENTE_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como estação do teste de clientes";
  kvtest::AmbienteBanco amb;
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  kv::teste::RoteiroDialogos roteiro;
  const QString estacao = qEnvironmentVariable("KV_CLIENTE_ESTACAO");
  for (int i = 1; i <= kNovosPorEstacao; ++i) {
    TZQuery c(&KvDb->Rede);
    c.SQL.SetText(QStringLiteral("select * from cliente limit 0"));
    c.Open();
    c.Append();
    PreencheNovoCliente(&c, {QStringLiteral("BA"), QStringLiteral("SALVADOR"), QStringLiteral("LOJA"), QString(), 0,
                             false},
                        &KvDb->Rede);
    const QString nome = QStringLiteral("ESTACAO %1 CLIENTE %2").arg(estacao).arg(i);
    c.FieldByName(QStringLiteral("fantasia"))->SetAsString(nome);
    c.FieldByName(QStringLiteral("nome"))->SetAsString(nome);
    const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c, {}, true);
    ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
    c.Cancel();
  }
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
}

TEST(CadClienteConcorrenciaTest, DuasEstacoesNuncaGuardamOMesmoNumero) {
  if (!qEnvironmentVariable("KV_CLIENTE_BANCO").isEmpty()) GTEST_SKIP();
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  // The companies its customers and suppliers stand under, in the group's
  // register as a save reads them.
  p.executa("insert into empresa (descricao,ativo) select n.d,'S' from (select 'LOJA' d union all select 'FILIAL') n "
            "where not exists (select 1 from empresa e where e.descricao=n.d)");
  p.executa("delete from cliente");
  p.executa("insert into cliente (id_cliente,fantasia,nome,empresa,ativo) values (7,'PRIMEIRO','PRIMEIRO','LOJA','S')");
  QList<QProcess*> estacoes;
  for (int i = 1; i <= 2; ++i) {
    auto* e = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_CLIENTE_BANCO", p.amb.banco());
    env.insert("KV_CLIENTE_ESTACAO", QString::number(i));
    e->setProcessEnvironment(env);
    e->setProcessChannelMode(QProcess::MergedChannels);
    e->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CadClienteConcorrenciaTest.EstacaoFilha"});
    estacoes << e;
  }
  for (QProcess* e : estacoes) {
    ASSERT_TRUE(e->waitForFinished(280000));
    EXPECT_EQ(e->exitCode(), 0) << e->readAll().toStdString();
    delete e;
  }
  const QString total = QString::number(2 * kNovosPorEstacao + 1);
  EXPECT_EQ(p.valor("select count(*) from cliente"), total);
  EXPECT_EQ(p.valor("select count(distinct id_cliente) from cliente"), total);
  EXPECT_EQ(p.valor("select min(id_cliente) from cliente"), "7");
}

}  // namespace
