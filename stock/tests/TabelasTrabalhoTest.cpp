// The work tables of the stock recount, the one-product recount and the reserve
// recount, made on a server that refuses a table without a primary key (as a
// cluster that requires one does): every run ends clean and counts right. The
// helper's tables: the query's columns after the key, its rows in its order.
#include "stock/tests/EstoqueTeste.h"

#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/TabelaTrabalho.h"
#include "db/UntFuncoesSql.h"
#include "stock/EstContagem.h"

namespace kvtest {
namespace {

// The server refuses a table without a primary key while the test runs (a
// server-wide setting: these tests run alone).
class TabelasTrabalhoTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    p.amb.executa(QStringLiteral("set global innodb_force_primary_key=1"));
  }
  void TearDown() override {
    p.amb.executa(QStringLiteral("set global innodb_force_primary_key=0"));
    EstoqueTeste::TearDown();
  }
  bool executa(const QString& s) {
    comandos << s;
    const bool ok = ExecutaSqlSemReplicacao(s, &p.amb.db().Rede, false, false);
    if (!ok) ++falhas;
    return ok;
  }
  QStringList comandos;
  int falhas = 0;
};

TEST_F(TabelasTrabalhoTest, TabelaDaConsultaTemChaveColunasELinhasDaConsulta) {
  p.executa(
      "insert into vendadet (empresa,numero,codigo,tipo,qtde) values ('LOJA','V1','B','1',2),('LOJA','V2','A','1',3),"
      "('LOJA','V3','B','1',4),('FILIAL','V4','C','1',1)");
  const auto faz = [&](const QString& consulta) {
    executa(QStringLiteral("drop table if exists trab"));
    return CriaTabelaTrabalho(QStringLiteral("trab"), consulta, [&](const QString& s) { return executa(s); });
  };
  const auto colunas = [&] {
    return p.linhas(
        "select concat(column_name,if(column_key='PRI','*','')) from information_schema.columns where "
        "table_schema=database() and table_name='trab' order by ordinal_position");
  };
  // Rows in the query's order, sums keep their type, a distinct list and a copy
  // of whole rows.
  ASSERT_TRUE(faz("select codigo,sum(qtde) as qtde from vendadet where empresa='LOJA' group by codigo order by "
                  "codigo desc"));
  EXPECT_EQ(colunas(), (QStringList{"chavetrabalho*", "codigo", "qtde"}));
  EXPECT_EQ(p.linhas("select concat(chavetrabalho,' ',codigo,' ',cast(qtde as double)) from trab order by 1"),
            (QStringList{"1 B 6", "2 A 3"}));
  ASSERT_TRUE(faz("SELECT DISTINCT empresa from vendadet order by empresa"));
  EXPECT_EQ(p.linhas("select empresa from trab order by chavetrabalho"), (QStringList{"FILIAL", "LOJA"}));
  ASSERT_TRUE(faz("select * from vendadet where codigo='B'"));
  EXPECT_EQ(colunas().size(),
            p.valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='vendadet'")
                    .toInt() +
                1);
  EXPECT_EQ(p.linhas("select numero from trab order by numero"), (QStringList{"V1", "V3"}));
  EXPECT_EQ(falhas, 0);
  // A query the server refuses: the failure reaches the caller at the first
  // statement, and nothing more is run.
  comandos.clear();
  EXPECT_FALSE(faz("select semcoluna from vendadet"));
  EXPECT_EQ(comandos.size(), 2);
  EXPECT_EQ(falhas, 1);
}

TEST_F(TabelasTrabalhoTest, ContagensComTabelasDeTrabalhoComChave) {
  // Movements in every table the recount reads: sales and purchases, service
  // orders, raw materials, production, the archive, serials and fuel.
  produto("A", 0);
  produto("B", 0);
  p.executa("update estoque set estoqueextra1='PRATELEIRA',grupo='MERCEARIA' where codigo='A'");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',0)");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data,lote) values "
      "('LOJA','CP-1','A','2',10,'UN','2026-01-10','L1'),('LOJA','VN-1','A','1',3,'UN','2026-01-11',''),"
      "('LOJA','PD-1','B','H',2,'UN','2026-01-11','')");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('LOJA','CP-1','2','2026-01-10'),"
            "('LOJA','VN-1','1','2026-01-11'),('LOJA','PD-1','H','2026-01-11')");
  p.executa("insert into osdet (empresa,numero,codigo,tipo,qtde,unidade,data) values "
            "('LOJA','OS-1','A','0',1,'UN','2026-01-12')");
  p.executa("insert into os (empresa,numero,tipo,data) values ('LOJA','OS-1','0','2026-01-12')");
  p.executa("insert into produtos (empresa,numero,codigo,tipo,qtde,unidade,data,dataconclusao) values "
            "('LOJA','PR-1','B','2',5,'UN','2026-01-12','2026-01-12')");
  p.executa("insert into producao (empresa,numero,data) values ('LOJA','PR-1','2026-01-12')");
  p.executa(
      "insert into matprima (empresa,codigo,tipo,qtde,unidade,data,id_produto) select 'LOJA','A','0',2,'UN',"
      "'2026-01-12',recno from produtos");
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  p.executa("insert into moviment (empresa,numero,tipo,total,totallitros) values ('LOJA','M1',2,0,0)");
  p.executa("insert into movdet (empresa,numero,tanque,tipo,totallitros,total) values ('LOJA','M1','T1',2,100,500)");
  p.executa("insert into tanque (empresa,nome,ocupacao) values ('LOJA','T1',0)");

  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(contagem.ExecutaCompleta(true, false));
  EXPECT_TRUE(contagem.Resultado.startsWith("Ana, contagem concluída com sucesso !!!")) << contagem.Resultado.toStdString();
  EXPECT_EQ(saldo("A"), "4");  // 10 in, 3 sold, 1 by the service order, 2 as raw material
  EXPECT_EQ(saldo("B"), "3");  // 5 made, 2 on order
  EXPECT_EQ(valor("select concat(cast(ocupacao as double)) from tanque"), "100");
  EXPECT_EQ(valor("select codigobarra from serie"), "S1");
  EXPECT_EQ(valor("select count(*) from extra1 where descricao='PRATELEIRA'"), "1");
  EXPECT_DOUBLE_EQ(RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, false), 4);
  RecalculaReservado();
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='B'"), "2");
  EXPECT_EQ(valor("select count(*) from information_schema.statistics where table_schema=database() and "
                  "table_name='saldoreserva' and index_name='PRIMARY'"),
            "1");
  for (const QString& f : p.falhasNoLog()) ADD_FAILURE() << f.toStdString();
  EXPECT_EQ(p.roteiro.mensagens().size(), 0u) << textos().join(u'\n').toStdString();
}

}  // namespace
}  // namespace kvtest
