// Sending a 30-item counter note to the till: from "&Enviar Caixa" (the note
// in hand, so no question is asked) to the header, the 30 items and the grid
// rows committed in "transito"/"ittrans". Each repetition starts from an empty
// queue; the aggregates give the median and the 95th percentile. Built, not run
// by CTest. Run it with the test server started (scripts/testdb.sh start
// <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/CxBalcaoLancamento.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int kItens = 30;

struct Ambiente {
  kvtest::Partida p;
  TVendaEmCurso venda;
  TPreviaBalcao previa;
  ConfigPreviaBalcao config;

  Ambiente() {
    p.iniciaDoModelo();
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    SimboloMoeda = QStringLiteral("R$");
    for (const char* t : {"transito", "ittrans", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
    p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
    p.modulo->CriaLocMaqCfBalcao(nullptr, nullptr);
    QStringList valores;
    for (int i = 1; i <= kItens; ++i)
      valores << QStringLiteral("('LOJA','%1','7891%1','Produto de mercearia %1','UN',2,10,20,'B','N','P','Bia')")
                     .arg(i, 5, 10, QLatin1Char('0'));
    ExecutaSqlLocal(QStringLiteral("insert into ") + TabelaItensCaixa() +
                    QStringLiteral(" (empresa,codigo,codigofornecedor,descricao,unidade,qtde,precovenda,total,tipo,"
                                   "imprimiu,tipoproduto,vendedor) values ") +
                    valores.join(u','));
    venda.Cliente = QStringLiteral("Pedro");
    venda.Vendedor = QStringLiteral("Bia");
    config.Sessao = SessaoCaixaDoPrograma();
    previa.Totais = SomaPagamento();
    previa.TipoPrecoTexto = QStringLiteral("Todos");
    previa.Valores.Pagamento[1] = 600;
    previa.Plano = QStringList{QStringLiteral("R$ 600,00 -  14/12/2026 - F01 - DINHEIRO")};
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

void BM_EnvioNotaBalcao30Itens(benchmark::State& state) {
  Ambiente& a = ambiente();
  for (auto _ : state) {
    state.PauseTiming();
    a.p.executa("delete from transito");
    a.p.executa("delete from ittrans");
    a.previa.NumeroEmMaos = QStringLiteral("OR-00000001/a0");
    state.ResumeTiming();
    if (!EnviaNotaBalcao(a.venda, a.previa, a.config).Gravado) state.SkipWithError("a nota não foi enviada");
  }
  if (a.p.valor("select count(*) from ittrans") != QString::number(kItens))
    state.SkipWithError("os itens não chegaram à fila do caixa");
}

}  // namespace

BENCHMARK(BM_EnvioNotaBalcao30Itens)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 50); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
