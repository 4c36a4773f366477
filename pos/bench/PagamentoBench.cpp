// The two figures of a paid sale that matter to a cashier: the posting of a
// 20-item sale paid in cash and by a card in three instalments, from F2 to the
// commit (instalments, number, posting; no dialog, no print), and a whole sale at
// the till, from the first item typed to the receipt at a file target. Each
// repetition is one sale; the aggregates give its median and 95th percentile.
// The posting also reports how many statements one sale sends: inside its
// transaction (comandos_no_lancamento) and in all, the reads of the work tables
// before it included (comandos_por_venda, the server's own count).
// Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvImpressoras.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/bench/AmbienteCaixaBench.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

struct Ambiente {
  kvtest::Partida p;
  QTemporaryDir dir;

  Ambiente() {
    kvbench::AbreLoja(p, QStringLiteral("14/12/2026 08:00:00"),
                      {"estoque", "venda", "vendadet", "caixa", "recpag", "formapag", "kitprima"});
    TiposEntradaEstoque = QStringLiteral("247BFZ");
    TiposSaidaEstoque = QStringLiteral("01568AHLPU");
    TiposSemEstoque = QStringLiteral("39CDEGISNMRTXVYKJW");
    ColunaPrecoAtual = QStringLiteral("1");
    caixavendasemserial = true;
    CaixaPapel = QStringLiteral("BOBINA 12 cm");
    titulocaixa = QStringLiteral("Comprovante de Venda");
    p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('VISA','S','S',30,3)");
    kvbench::ProdutosMercearia(p, 20);
    p.executa(
        QStringLiteral("update %1 set TituloCaixa='Comprovante de Venda', caixaviasvenda=1").arg(TabelaConfigMaquina));
    kvbench::TabelasDoCaixa(p);
    p.modulo->CriaTmpPagarTmp(nullptr, nullptr);
    p.modulo->CriaTmpSerialTmp(nullptr, nullptr);
    kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo,
                                 dir.filePath(QStringLiteral("recibo/r.prn")), kv::impressao::FormatoAlvo::Bruto}});
    kv::impressao::DefineIndicePadrao(0);
  }
  void itens() {
    for (int i = 1; i <= 20; ++i) {
      DadosItemLocal d;
      d.Origem = QStringLiteral("caixa");
      d.Tipo = QStringLiteral("item");
      d.Agrupar = true;
      d.Qtde = 1;
      d.Codigo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
      d.Empresa = QStringLiteral("LOJA");
      d.TipoLinha = QStringLiteral("C");
      QString motivo;
      IncluiItemLocal(d, motivo);
    }
  }
  // F2 after the checks: the instalments, the number, the posting.
  DadosFinalizacao pagamento() {
    DadosFinalizacao d;
    d.Args.Sessao = SessaoCaixaDoPrograma();
    d.Args.Cliente = QStringLiteral("CONSUMIDOR");
    d.Args.Vendedor = QStringLiteral("José");
    d.Args.LancarAutomatico = true;
    d.Valores.Pagamento[1] = 80;
    d.Valores.Pagamento[2] = 120;
    d.Valores.Forma[2] = QStringLiteral("VISA");
    d.Valores.Parcelas[2] = 3;
    d.Valores.Contagem[2] = QStringLiteral("14/12/2026");
    const TotaisVenda t = SomaPagamento(d.Args.Sessao);
    const Cronograma c = MontaParcelas(d.Args.Sessao.Config, d.Valores, double(t.Total), t.Troca, QDate(2026, 12, 14),
                                       [&d](const QString& f) { return LeFormaPagamento(d.Args.Sessao, f); });
    GravaParcelas(d.Args.Sessao, c.Parcelas);
    d.Troco = c.Troco;
    d.Numero = NumeroDaVenda(d.Args);
    return d;
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// The statements the server has answered so far (this query counted out).
double perguntasDoServidor() {
  return PegaValorSql(QStringLiteral("select variable_value from information_schema.global_status where "
                                     "variable_name='QUESTIONS'"))
             .toDouble() -
         1;
}

void BM_LancamentoVenda20ItensDinheiroECartao3x(benchmark::State& state) {
  Ambiente& a = ambiente();
  ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaItensCaixa());
  a.itens();
  int noLancamento = 0;
  double total = 0;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    ++noLancamento;
    return 0;
  });
  for (auto _ : state) {
    DadosFinalizacao d = a.pagamento();
    state.PauseTiming();
    TVendaEmCurso venda;
    noLancamento = 0;
    const double antes = perguntasDoServidor();
    state.ResumeTiming();
    LancaVendaPaga(venda, d);
    state.PauseTiming();
    total = perguntasDoServidor() - antes;
    state.ResumeTiming();
  }
  kv::teste::defineFalhaLancamento({});
  state.counters["comandos_no_lancamento"] = noLancamento;
  state.counters["comandos_por_venda"] = total;
}

void BM_VendaInteiraNoCaixa20Itens(benchmark::State& state) {
  Ambiente& a = ambiente();
  // The posting bench leaves its 20 items in the till; each sale here is its own
  // 20 (a stored sale empties the till).
  ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaItensCaixa());
  for (auto _ : state) {
    a.itens();
    DadosFinalizacao d = a.pagamento();
    TVendaEmCurso venda;
    if (!FinalizarPagamento(venda, d)) state.SkipWithError("a venda não foi gravada");
  }
  QDir(a.dir.filePath(QStringLiteral("recibo"))).removeRecursively();
}

}  // namespace

BENCHMARK(BM_LancamentoVenda20ItensDinheiroECartao3x)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 200); })
    ->UseRealTime();
BENCHMARK(BM_VendaInteiraNoCaixa20Itens)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 50); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
