// The capture of a 50-item quotation into the till's sale, from the capture's
// start (the quotation chosen and confirmed) to its last item in the item work
// table and the quotation gone from "os"/"osdet": no dialog. Each repetition
// captures a fresh copy of the quotation into an empty till; the aggregates give
// the median and the 95th percentile. Built, not run by CTest. Run it with the
// test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/bench/AmbienteCaixaBench.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int kItens = 50;

struct Ambiente {
  kvtest::Partida p;

  Ambiente() {
    kvbench::AbreLoja(p, QStringLiteral("14/12/2026 08:00:00"), {"estoque", "os", "osdet", "serie"});
    ColunaPrecoAtual = QStringLiteral("1");
    caixavendasemserial = true;
    EstoqueNegativo = false;
    UnidadeInteira = QStringLiteral("UN");
    kvbench::ProdutosMercearia(p, kItens);
    kvbench::TabelasDoCaixa(p);
  }
  // A fresh quotation of 50 items, and the till emptied.
  DocumentoOs orcamento() {
    ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaItensCaixa());
    p.executa(
        "insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,tiposervico) values "
        "('LOJA','OR-00000001/a0','a0','Maria','Bia','2026-12-10','3',500,0,'1')");
    QStringList valores;
    for (int i = 1; i <= kItens; ++i)
      valores << QStringLiteral("('LOJA','OR-00000001/a0','a0','%1','Produto de mercearia %1',1,10,10,'C')")
                     .arg(i, 5, 10, QLatin1Char('0'));
    p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo) values " +
              valores.join(u','));
    DocumentoOs d;
    d.Recno = PegaValorSql(QStringLiteral("select recno from os where numero='OR-00000001/a0'"));
    d.Empresa = QStringLiteral("LOJA");
    d.Numero = QStringLiteral("OR-00000001/a0");
    d.Maquina = QStringLiteral("a0");
    d.Cliente = QStringLiteral("Maria");
    d.Vendedor = QStringLiteral("Bia");
    d.Total = 500;
    return d;
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

void BM_CapturaOrcamento50Itens(benchmark::State& state) {
  Ambiente& a = ambiente();
  for (auto _ : state) {
    state.PauseTiming();
    const DocumentoOs d = a.orcamento();
    TVendaEmCurso venda;
    state.ResumeTiming();
    if (!CapturaOrcamento(venda, d, QStringLiteral("caixa"))) state.SkipWithError("o orçamento não foi capturado");
  }
  if (PegaValorSql(QStringLiteral("select count(*) from ") + TabelaItensCaixa(),
                   ConexaoItensCaixa(SessaoDoPrograma())) != QString::number(kItens))
    state.SkipWithError("os itens não chegaram ao caixa");
}

}  // namespace

BENCHMARK(BM_CapturaOrcamento50Itens)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 30); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
