// The stock routines against the test server: the till's item entry over a
// catalogue of 100,000 products (by internal code and by barcode, with price,
// taxes and the balance check), a 20-item document posted with its stock, and a
// full recount of 10,000 products over 200,000 movement items.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call; p50 and p95 in milliseconds.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstContagem.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int Catalogo = 100000;

// The shop: the whole schema and the catalogue, made once for the run.
kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    AlertaSaldoNegativo = true;
    ColunaPrecoAtual = QStringLiteral("1");
    caixavendasemserial = true;
    for (const char* t : {"estoque", "promocoes", "estoquepreco", "cliente", "tributo", "tribpiscofins", "vendadet",
                          "venda", "precohora", "kitprima", "serie"})
      p->executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p->executa(QStringLiteral(
        "insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,tipoproduto,ativo,"
        "precovenda,precopromocao,tributaria,cobraricms,icms,piscst,cofcst,ncm,natureza) select 'LOJA',lpad(seq,6,'0'),"
        "concat('789',lpad(seq,10,'0')),concat('Produto ',seq),'UN',1000000,'Produto','S',"
        "10+seq%50,9,if(seq%3=0,'20','00'),'T',if(seq%2=0,18,0),'01','01','22021000','5102' from seq_1_to_100000"));
    p->executa(QStringLiteral("delete from estoquereferencia"));
    p->executa(
        QStringLiteral("insert into estoquereferencia (id_estoque,codigobarra) select recno,concat('780',"
                       "codigo) from estoque"));
    p->executa(
        QStringLiteral("insert into promocoes (empresa,codigo,datainicio,datafim,precovenda) select 'LOJA',"
                       "lpad(seq,6,'0'),curdate()-interval 5 day,curdate()+interval 5 day,7 from seq_1_to_100000 "
                       "where seq%10=0"));
    p->executa(
        QStringLiteral("insert into estoquepreco (tabelacodigo,codigo,empresa,preco) select 1,lpad(seq,6,'0'),"
                       "'LOJA',8 from seq_1_to_100000 where seq%10=1"));
    p->executa(
        QStringLiteral("insert into cliente (fantasia,tabelapreco,estado,cpf) values ('MARIA',1,'BAHIA',"
                       "'11122233344')"));
    p->executa(
        QStringLiteral("insert into tributo (empresa,codigo,icms,reducao,tipotributo) values ('LOJA','00','18','0',"
                       "'T'),('LOJA','20','18','33.33','T')"));
    p->executa(
        QStringLiteral("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins) values ('LOJA','01',"
                       "1.65,7.6)"));
  });
}

void percentis(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(ms.size() * 95 / 100);
  state.counters["chamadas"] = double(ms.size());
}

// One item entered at the till, looked up by its barcode or its code.
void entradaNoCaixa(benchmark::State& state, bool porCodigoDeBarras) {
  kvtest::Partida& p = loja();
  const QString itens = TabelaItensCaixa();
  QRandomGenerator gerador(7);
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      if (i % 50 == 0) {
        state.PauseTiming();
        ExecutaSql(QStringLiteral("delete from ") + itens, ConexaoItensCaixa(SessaoDoPrograma()));
        state.ResumeTiming();
      }
      const int n = int(gerador.bounded(1, Catalogo + 1));
      QElapsedTimer relogio;
      relogio.start();
      DadosItemLocal d;
      d.Origem = QStringLiteral("caixa");
      d.Tipo = QStringLiteral("item");
      d.Agrupar = true;
      d.Qtde = 1;
      d.Empresa = QStringLiteral("LOJA");
      d.TipoLinha = QStringLiteral("C");
      d.Cliente = i % 4 == 0 ? QStringLiteral("MARIA") : QString();
      if (porCodigoDeBarras) {
        // The till's barcode: the product's own, or one of its references.
        TZQuery q(&KvDb->Rede);
        if (n % 2 == 0)
          AbreConsulta(&q, &KvDb->Rede,
                       QStringLiteral("select codigo from estoque where codigofornecedor=") +
                           EntreAspas(QStringLiteral("789") + QString::number(n).rightJustified(10, u'0')) +
                           QStringLiteral(" and empresa='LOJA'"));
        else
          AbreConsulta(
              &q, &KvDb->Rede,
              QStringLiteral("select estoque.codigo from estoquereferencia inner join estoque on "
                             "estoque.recno=estoquereferencia.id_estoque where estoquereferencia.codigobarra=") +
                  EntreAspas(QStringLiteral("780") + QString::number(n).rightJustified(6, u'0')) +
                  QStringLiteral(" and estoque.empresa='LOJA'"));
        d.Codigo = q.Fields(0)->AsString();
      } else {
        d.Codigo = QString::number(n).rightJustified(6, u'0');
      }
      QString motivo;
      IncluiItemLocal(d, motivo);
      ms.push_back(double(relogio.nsecsElapsed()) / 1e6);
      if (!motivo.isEmpty()) state.SkipWithError(motivo.toStdString().c_str());
    }
  }
  percentis(state, ms);
  (void)p;
}

void BM_IncluiItemLocal_CodigoInterno(benchmark::State& state) { entradaNoCaixa(state, false); }
void BM_IncluiItemLocal_CodigoDeBarras(benchmark::State& state) { entradaNoCaixa(state, true); }

void BM_IncluiItemMovimento_Documento20Itens(benchmark::State& state) {
  loja();
  QRandomGenerator gerador(9);
  int documento = 0;
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer relogio;
    relogio.start();
    const QString numero = QStringLiteral("VN-%1/bench").arg(++documento, 8, 10, QLatin1Char('0'));
    ExecutaLancamento([&] {
      for (int i = 0; i < 20; ++i) {
        DadosItemMovimento d;
        d.Tabela = QStringLiteral("vendadet");
        d.MovimentaEstoque = QStringLiteral("S");
        d.Empresa = QStringLiteral("LOJA");
        d.Numero = numero;
        d.Maquina = QStringLiteral("a0");
        d.Codigo = QString::number(gerador.bounded(1, Catalogo + 1)).rightJustified(6, u'0');
        d.Tipo = QStringLiteral("1");
        d.PrecoVenda = 10;
        d.Qtde = 2;
        d.Total = 20;
        QString recno;
        IncluiItemMovimento(d, recno);
        if (recno.isEmpty()) state.SkipWithError("item não gravado");
      }
    });
    ms.push_back(double(relogio.nsecsElapsed()) / 1e6);
  }
  percentis(state, ms);
}

void BM_Recontagem_10milProdutos_200milItens(benchmark::State& state) {
  kvtest::Partida& p = loja();
  p.executa(QStringLiteral("delete from estoque where cast(codigo as unsigned)>10000"));
  p.executa(QStringLiteral("delete from vendadet"));
  p.executa(QStringLiteral("delete from venda"));
  p.executa(
      QStringLiteral("insert into venda (empresa,numero,tipo,data) select 'LOJA',concat('D-',seq),"
                     "substring('24617BA58',1+seq%9,1),'2026-01-10' from seq_1_to_20000"));
  p.executa(
      QStringLiteral("insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data) select 'LOJA',"
                     "concat('D-',1+seq%20000),lpad(1+seq%10000,6,'0'),substring('24617BA58',1+(1+seq%20000)%9,"
                     "1),1+seq%7,'UN','2026-01-10' from seq_1_to_200000"));
  p.executa(QStringLiteral("delete from saldohst"));
  p.executa(
      QStringLiteral("insert into saldohst (codigo,empresa,unidade,saldo) select codigo,empresa,unidade,0 from "
                     "estoque"));
  for (auto _ : state) {
    TContagemEstoque contagem(SessaoDoPrograma());
    contagem.Progresso.Texto = [](const QString&) {};
    if (!contagem.ExecutaCompleta(false, false)) state.SkipWithError("contagem recusada");
  }
}

}  // namespace

BENCHMARK(BM_IncluiItemLocal_CodigoInterno)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncluiItemLocal_CodigoDeBarras)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncluiItemMovimento_Documento20Itens)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recontagem_10milProdutos_200milItens)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
