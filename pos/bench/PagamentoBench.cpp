// The two figures of a paid sale that matter to a cashier: the posting of a
// 20-item sale paid in cash and by a card in three instalments, from F2 to the
// commit (instalments, number, posting; no dialog, no print), and a whole sale at
// the till, from the first item typed to the receipt at a file target. Each
// repetition is one sale; the aggregates give its median and 95th percentile.
// The posting also reports how many statements one sale sends: inside its
// transaction (comandos_no_lancamento) and in all, the reads of the work tables
// before it included (comandos_por_venda, the server's own count), from F2 to the
// commit (comandos_do_f2: totals, instalments, number and posting), how many
// times the server wrote its log for it (escritas_do_log_do_f2: one flushed
// commit per sale), and how many pages the server had to read from the disk
// per sale (leituras_do_disco).
// Beside each posting, in the same round, the floor of the server's disk: 25
// single-row inserts in one transaction, committed (piso_25_comandos_ms), one
// sample per repetition as the posting's own time is: the p50 and p95 rows give
// the floor's percentiles over the same rounds, and razao_piso each round's
// posting over its floor.
// KV_VENDAS_ANTERIORES=N first gives the shop a catalogue of 100,000 products and
// a year of N earlier 20-item sales (30,000 make 600,000 sale lines), to show
// what the server's buffer pool does on a database of a shop's size.
// Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh durable <folder>, a server that flushes every commit as a
// shop's does) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvImpressoras.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxGeralPagamentoRegras.h"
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
    if (const int anteriores = qEnvironmentVariableIntValue("KV_VENDAS_ANTERIORES"); anteriores > 0) vendasAnteriores(anteriores);
    kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo,
                                 dir.filePath(QStringLiteral("recibo/r.prn")), kv::impressao::FormatoAlvo::Bruto}});
    kv::impressao::DefineIndicePadrao(0);
  }
  // A year of earlier sales of the catalogue, in batches of 5,000 sales.
  void vendasAnteriores(int Quantas) {
    catalogo = true;
    kvbench::CatalogoCemMil(p);
    for (int de = 0; de < Quantas; de += 5000) {
      const int ate = std::min(Quantas, de + 5000);
      const QString faixa = QStringLiteral("seq_%1_to_%2").arg(de + 1).arg(ate);
      p.executa(QStringLiteral("insert into venda (Numero,emissao,Empresa,maquina,Cliente,Data,Tipo,Operador,Total,"
                               "Vendedor) select concat('VA-',lpad(seq,8,'0')),timestamp('2026-01-01 10:00:00')+"
                               "interval (seq mod 340) day,'LOJA','a0','CONSUMIDOR',date('2026-01-01')+interval "
                               "(seq mod 340) day,'1','Ana',200,'José' from %1")
                    .arg(faixa));
      p.executa(QStringLiteral("insert into vendadet (Numero,Empresa,Maquina,Data,Codigo,Tipo,Descricao,"
                               "CodigoFornecedor,Detalhada,PrecoVenda,Total,Icms,Qtde,SitTrib,Unidade,Vendedor) select "
                               "concat('VA-',lpad(s.seq,8,'0')),'LOJA','a0',date('2026-01-01')+interval (s.seq mod 340) "
                               "day,lpad(1+((s.seq*20+i.seq)*7919 mod 100000),6,'0'),'1',concat('Produto ',1+((s.seq*20+"
                               "i.seq)*7919 mod 100000)),concat('789',lpad(1+((s.seq*20+i.seq)*7919 mod 100000),10,'0')),"
                               "concat('Produto ',1+((s.seq*20+i.seq)*7919 mod 100000),' - unidade'),10,10,18,1,'00','UN',"
                               "'José' from %1 s,seq_1_to_20 i")
                    .arg(faixa));
    }
    p.executa("analyze table vendadet");
    std::fprintf(stderr, "vendas anteriores: %s linhas de venda, vendadet com %s MB\n",
                 qPrintable(p.valor("select count(*) from vendadet")),
                 qPrintable(p.valor("select round((data_length+index_length)/1048576) from information_schema.tables "
                                    "where table_schema=database() and table_name='vendadet'")));
  }
  // With a year of sales the items come from the whole catalogue, each sale its own.
  bool catalogo = false;
  int proximo = 0;
  void itens() {
    for (int i = 1; i <= 20; ++i) {
      DadosItemLocal d;
      d.Origem = QStringLiteral("caixa");
      d.Tipo = QStringLiteral("item");
      d.Agrupar = true;
      d.Qtde = 1;
      d.Codigo = catalogo ? QStringLiteral("%1").arg(1 + (++proximo * 7919) % 100000, 6, 10, QLatin1Char('0'))
                          : QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
      d.Empresa = QStringLiteral("LOJA");
      d.TipoLinha = QStringLiteral("C");
      QString motivo;
      IncluiItemLocal(d, motivo);
    }
  }
  // F2 after the checks: the instalments and the posting (which draws the number,
// writes the header's payment values and the log entry).
  DadosFinalizacao pagamento() {
    DadosFinalizacao d;
    d.Args.Sessao = SessaoCaixaDoPrograma();
    d.Args.Cliente = QStringLiteral("CONSUMIDOR");
    d.Args.Vendedor = QStringLiteral("José");
    d.Args.LancarAutomatico = true;
    const TotaisVenda t = SomaPagamento(d.Args.Sessao);
    // 40 % in cash, the rest by the card (80,00 and 120,00 of the grocery's 200,00;
    // a sale of the catalogue has its own total).
    d.Valores.Pagamento[1] = Currency(ArredondaValor(double(t.Total) * 0.4, 2));
    d.Valores.Pagamento[2] = t.Total - d.Valores.Pagamento[1];
    d.Valores.Forma[2] = QStringLiteral("VISA");
    d.Valores.Parcelas[2] = 3;
    d.Valores.Contagem[2] = QStringLiteral("14/12/2026");
    const Cronograma c = MontaParcelas(d.Args.Sessao.Config, d.Valores, double(t.Total), t.Troca, QDate(2026, 12, 14),
                                       [&d](const QString& f) { return LeFormaPagamento(d.Args.Sessao, f); });
    // As the payment window hands them: the instalments in memory, the number
    // drawn by the posting inside its transaction.
    d.Parcelas = c.Parcelas;
    d.Troco = c.Troco;
    d.SorteiaNumero = true;
    // And as its F2 does, the header's payment values and the instalments' log
    // entry written by the posting.
    d.GravaValoresCabecalho = true;
    d.LogOperacao = QStringLiteral("pet pagamento pagar tmp fim");
    d.LogDetalhe = QStringLiteral("x3p");
    return d;
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// The pages the server has read from the disk so far.
double leiturasDoDisco() {
  return PegaValorSql(QStringLiteral("select variable_value from information_schema.global_status where "
                                     "variable_name='INNODB_BUFFER_POOL_READS'"))
      .toDouble();
}

// The writes of the server's log so far (with every commit flushed, each
// commit that wrote a row is one): a sale that pays one flushed commit adds one.
double descargasDoLog() {
  return PegaValorSql(QStringLiteral("select variable_value from information_schema.global_status where "
                                     "variable_name='INNODB_LOG_WRITES'"))
      .toDouble();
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
  double total = 0, leituras = 0;
  int vendas = 0;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    ++noLancamento;
    return 0;
  });
  double doF2 = 0, piso = 0, razao = 0, descargas = 0;
  int rodadas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double descargasAntes = descargasDoLog();
    const double antesDoF2 = perguntasDoServidor();
    state.ResumeTiming();
    DadosFinalizacao d = a.pagamento();
    state.PauseTiming();
    TVendaEmCurso venda;
    noLancamento = 0;
    // The disk's count first, so that its reading is not among the sale's statements.
    const double lidasAntes = leiturasDoDisco();
    const double antes = perguntasDoServidor();
    state.ResumeTiming();
    QElapsedTimer relogio;
    relogio.start();
    LancaVendaPaga(venda, d);
    const double lancamento = relogio.nsecsElapsed() / 1e6;
    state.PauseTiming();
    const double depois = perguntasDoServidor();
    total = depois - antes;
    // From F2: the totals, the instalments, the number and the posting (the two
    // readings between them counted out).
    doF2 = depois - antesDoF2 - 2;
    descargas = descargasDoLog() - descargasAntes;
    leituras += leiturasDoDisco() - lidasAntes;
    ++vendas;
    // The till empties the sale's instalments once it is stored, so the next F2
    // finds their table empty (the items stay: each posting takes the same 20).
    ExecutaSql(QStringLiteral("delete from ") + TabelaParcelas(d.Args.Sessao), d.Args.Sessao.Tmp, false);
    const double pisoDaRodada = kvbench::PisoDeComandos(&KvDb->Rede, 25);
    piso += pisoDaRodada;
    razao += pisoDaRodada > 0 ? lancamento / pisoDaRodada : 0;
    ++rodadas;
    state.ResumeTiming();
  }
  kv::teste::defineFalhaLancamento({});
  // The round's floor (the mean of its iterations, one with the percentiles'
  // single repetitions), so that the aggregates take its percentiles as they
  // take the posting's.
  state.counters["piso_25_comandos_ms"] = rodadas > 0 ? piso / rodadas : 0;
  state.counters["razao_piso"] = rodadas > 0 ? razao / rodadas : 0;
  state.counters["comandos_no_lancamento"] = noLancamento;
  state.counters["comandos_por_venda"] = total;
  state.counters["comandos_do_f2"] = doF2;
  state.counters["escritas_do_log_do_f2"] = descargas;
  state.counters["leituras_do_disco"] = vendas > 0 ? leituras / vendas : 0;
}

void BM_VendaInteiraNoCaixa20Itens(benchmark::State& state) {
  Ambiente& a = ambiente();
  // The posting bench leaves its 20 items in the till; each sale here is its own
  // 20 (a stored sale empties the till).
  ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaItensCaixa());
  double descargas = 0;
  int vendas = 0;
  for (auto _ : state) {
    a.itens();
    DadosFinalizacao d = a.pagamento();
    TVendaEmCurso venda;
    state.PauseTiming();
    const double antes = descargasDoLog();
    state.ResumeTiming();
    if (!FinalizarPagamento(venda, d)) state.SkipWithError("a venda não foi gravada");
    state.PauseTiming();
    descargas += descargasDoLog() - antes;
    ++vendas;
    state.ResumeTiming();
  }
  // The server's log writes from F2 on: the posting's commit and the clean-up of
  // the workstation's work rows after it.
  state.counters["escritas_do_log_do_pagamento"] = vendas > 0 ? descargas / vendas : 0;
  QDir(a.dir.filePath(QStringLiteral("recibo"))).removeRecursively();
}

// With a year of sales (KV_VENDAS_ANTERIORES): the year's sales by product, as a
// report reads them, and the pages the server read from the disk for it.
void BM_VendasDoAnoPorProduto(benchmark::State& state) {
  Ambiente& a = ambiente();
  if (!a.catalogo) {
    state.SkipWithError("sem vendas anteriores (KV_VENDAS_ANTERIORES)");
    return;
  }
  double leituras = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double antes = leiturasDoDisco();
    state.ResumeTiming();
    PegaValorSql(QStringLiteral("select count(*) from (select codigo,sum(qtde),sum(total) from vendadet where "
                                "data between '2026-01-01' and '2026-12-31' group by codigo) v"));
    state.PauseTiming();
    leituras = leiturasDoDisco() - antes;
    state.ResumeTiming();
  }
  state.counters["leituras_do_disco"] = leituras;
}

}  // namespace

BENCHMARK(BM_VendasDoAnoPorProduto)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 5); })
    ->UseRealTime();
BENCHMARK(BM_LancamentoVenda20ItensDinheiroECartao3x)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 200); })
    ->UseRealTime();
BENCHMARK(BM_VendaInteiraNoCaixa20Itens)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 50); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
