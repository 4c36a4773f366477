// The movement screen's prints where a clerk waits: the full invoice of a sale
// of 12 instalments made and laid out for its preview; its 12 promissory notes
// gathered, written to their work table and laid out on their template; the
// product listing of 1,000 listed documents of 5 service items each; the batch
// lookup (F3 on the item's lote column) of a product with 10,000 batches.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times in milliseconds; p50 and p95 per call.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvTeclas.h"
#include "reports/EstFtE.h"
#include "reports/EstMovFast.h"
#include "reports/EstMovFaturas.h"
#include "reports/EstMovNotas.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovConsultaRegras.h"
#include "stock/EstMovFastRegras.h"
#include "stock/EstMovFaturaRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Times three prints and a batch lookup by calling the report and rule functions directly, with no
// movement screen. Each run takes the small shop filled by lojaImp, repeats its operation on the
// same data and publishes two percentiles. The notes and the listing end in a report window, so
// those two runs install a callback that receives the finished pages and take it out again before
// returning. The invoice run prepares its report itself, and the lookup reads its query to the
// end.
kvtest::Partida& lojaImp() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "cliente", "validade"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into cliente (fantasia,nome,cgc) values ('MARIA','MARIA SOUZA ME','12.345.678/0001-95')");
    // The total of 1200 agrees with both the 12 items of 100 and the 12 instalments of 100 written
    // next.
    p.executa("insert into venda (empresa,numero,tipo,cliente,total,data) values ('LOJA','VN-00000001/a0','1','MARIA',"
              "1200,'2025-03-01')");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) select 'LOJA',"
              "'VN-00000001/a0',seq,concat('Servico ',seq),1,100,100,'1' from seq_1_to_12");
    // Gives the documents VN-00000001/a0-F01 to -F12, due from 2025-04-01 to 2026-03-01, one month
    // apart.
    p.executa("insert into recpag (empresa,documento,cliente,tipo,valorprevisto,valororiginal,datadocumento,"
              "datavencimento) select 'LOJA',concat('VN-00000001/a0-F',lpad(seq,2,'0')),'MARIA',2,100,100,'2025-03-01',"
              "date('2025-03-01')+interval seq month from seq_1_to_12");
    // 1,000 listed documents of 5 service items each.
    p.executa("insert into os (empresa,numero,tipo,cliente,total,data) select 'LOJA',concat('OS-',lpad(seq,8,'0'),"
              "'/a0'),'0','MARIA',50,date('2025-01-01')+interval (seq % 365) day from seq_1_to_1000");
    // Five rows go to each document: rows 1 to 5 to OS-00000001/a0 and row 5000 to 1 + 4999 div 5
    // = 1000. The listing run relies on this count of 5000.
    p.executa("insert into osdet (empresa,numero,codigo,descricao,qtde) select 'LOJA',concat('OS-',lpad(1+(seq-1) div "
              "5,8,'0'),'/a0'),seq % 50,concat('Item ',seq % 50),1 from seq_1_to_5000");
    // 10,000 batches of one product.
    p.executa("insert into validade (empresa,codigo,lote,saldo,validade) select 'LOJA','LOTEADO',concat('L',seq),1,"
              "date('2024-01-01')+interval (seq % 1500) day from seq_1_to_10000");
    p.executa("analyze table venda, vendadet, os, osdet, recpag, validade");
  });
}

// No rights are given, and the seller's id in Login keeps its default; the listing passes that id
// on when it writes its work table.
SessaoMovimento sessaoImp(kvtest::Partida& p) {
  SessaoMovimento s;
  s.Base.Login.Apelido = QStringLiteral("Bench");
  s.Base.Empresa = QStringLiteral("LOJA");
  s.Base.Rede = &p.amb.db().Rede;
  s.Base.Local = &p.amb.db().Local;
  s.Base.Tmp = &p.amb.db().Tmp;
  s.Config.SimboloMoeda = QStringLiteral("R$");
  return s;
}

// With 20 samples this picks positions 10 and 19; with the listing's 5 it picks 2 and 4, so there
// the p95 is the slowest round. At least one sample is needed, since at() throws on an empty
// vector.
void percentisImp(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(ms.size() * 95 / 100);
}

double desdeImp(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The full invoice of 12 instalments, made and laid out as its preview shows it.
void BM_FaturaCompleta12Parcelas(benchmark::State& state) {
  kvtest::Partida& p = lojaImp();
  const SessaoMovimento s = sessaoImp(p);
  // Declared outside the loop and reused by each round. ds points at itens and the invoice's tela
  // points at ds, so both must outlive the report built from them.
  TZQuery itens(s.Rede()), recpag(s.Rede());
  TDataSource ds(&itens);
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    AbreConsulta(&itens, s.Rede(), "select * from vendadet where numero='VN-00000001/a0' order by recno");
    // The pattern ends in -%, so it matches the instalments F01 to F12 of this sale. Ordering by
    // recno keeps them in the order they were inserted.
    AbreConsulta(&recpag, s.Rede(), "select * from recpag where documento like 'VN-00000001/a0-%' order by recno");
    notamov::NotaMovimento n;
    n.Sessao = &s;
    n.Empresa = QStringLiteral("LOJA");
    n.Numero = QStringLiteral("VN-00000001/a0");
    faturamov::TelaFatura tela;
    tela.Itens = &ds;
    tela.Pis = 0.65;
    auto f = faturamov::MontaFaturaCompleta(n, TipoMovimento::Venda, faturamov::EntradasFatura(recpag), tela);
    // Prepare lays the pages out, so it belongs to the measured time; building the report alone
    // would leave that work out.
    if (!f->Relatorio()->Prepare()) state.SkipWithError("fatura sem páginas");
    ms.push_back(desdeImp(t));
  }
  percentisImp(state, ms);
}

// The 12 promissory notes: gathered, written, laid out on their template.
void BM_Promissorias12Parcelas(benchmark::State& state) {
  kvtest::Partida& p = lojaImp();
  const SessaoMovimento s = sessaoImp(p);
  int paginas = 0;
  // Takes the place of the report window and only notes the number of pages. It holds a reference
  // to the local paginas, so it must not stay installed after this function returns.
  DefineJanelaRelatorioFast([&paginas](TRLReport&, const kv::rel::Paginas& pg) { paginas = pg.Quantidade(); });
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    // Only the company and the sale's number are passed, so finding the instalments is part of the
    // measured time.
    faturamov::ImprimeNotasPromissorias(s, QStringLiteral("LOJA"), QStringLiteral("VN-00000001/a0"));
    ms.push_back(desdeImp(t));
    // Fewer than 4 pages for 12 notes is treated as an incomplete print.
    if (paginas < 4) state.SkipWithError("promissórias sem as 12 notas");
  }
  // Removes the callback before paginas goes out of scope; a later report would otherwise write
  // through a dangling reference.
  DefineJanelaRelatorioFast({});
  percentisImp(state, ms);
}

// The product listing of 1,000 listed documents.
void BM_ListagemDeProdutosMilDocumentos(benchmark::State& state) {
  kvtest::Partida& p = lojaImp();
  const SessaoMovimento s = sessaoImp(p);
  // Rebuilds in memory the documents the shop inserted, with matching numbers and dates: i = 1 is
  // OS-00000001/a0 on 2025-01-02. It is done once, before the loop, so it is not timed.
  QList<fastmov::LinhaListagem> docs;
  for (int i = 1; i <= 1000; ++i)
    docs.append({QStringLiteral("LOJA"), QStringLiteral("OS-%1/a0").arg(i, 8, 10, QLatin1Char('0')),
                 QStringLiteral("MARIA"), QString(), QDateTime(QDate(2025, 1, 1).addDays(i % 365), QTime())});
  int paginas = 0;
  DefineJanelaRelatorioFast([&paginas](TRLReport&, const kv::rel::Paginas& pg) { paginas = pg.Quantidade(); });
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    int linhas = 0;
    // Writes the rows to a work table in Tmp and returns its name, which the report is then built
    // on. linhas receives the number of rows written.
    const QString tabela = fastmov::GravaListagemProdutos(s.Rede(), s.Base.Tmp, s.Base.Login.IdVendedor, docs, &linhas);
    fastmov::ExecutaNotaFast(s, fastmov::MontaListagemProdutos(tabela, QStringLiteral("LOJA"), {"LOJA", "Listagem"}),
                             nullptr);
    ms.push_back(desdeImp(t));
    // Dropped after the sample is taken, so the cleanup is not measured and the work tables do not
    // pile up from round to round.
    ExecutaSql(QStringLiteral("drop table if exists ") + tabela, s.Base.Tmp, false);
    // 1,000 documents of 5 items must give exactly 5000 rows, and the report at least one page.
    if (linhas != 5000 || paginas == 0) state.SkipWithError("listagem incompleta");
  }
  DefineJanelaRelatorioFast({});
  percentisImp(state, ms);
}

// F3 on the lote column of a sale: the batches still valid of a product of 10,000.
void BM_F3LoteDezMilLotes(benchmark::State& state) {
  kvtest::Partida& p = lojaImp();
  const SessaoMovimento s = sessaoImp(p);
  // Asks the rule directly what F3 should look up, with no key pressed. The date is fixed, so the
  // selection does not change with the day of the run: the batches expire 0 to 1499 days after
  // 2024-01-01, and 2025-06-01 is day 517.
  const ConsultaItemMovimento c = ConsultaColunaItem(VK_F3, QStringLiteral("lote"), TipoMovimento::Venda,
                                                     QStringLiteral("LOTEADO"), QStringLiteral("LOJA"),
                                                     QDate(2025, 6, 1));
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TZQuery q(s.Rede());
    // Filtro is appended straight after the table name, so it must bring its own leading space and
    // keyword. The values travel separately in Parametros.
    AbreConsultaParametros(&q, s.Rede(),
                           QStringLiteral("select ") + c.Coluna + u',' + c.Extra1 + u',' + c.Extra2 +
                               QStringLiteral(" from ") + c.Tabela + c.Filtro + QStringLiteral(" order by ") + c.Coluna,
                           c.Parametros);
    int n = 0;
    // Walks through all the rows, so the time covers reading the whole result and not just opening
    // the query.
    for (q.First(); !q.Eof(); q.Next()) ++n;
    ms.push_back(desdeImp(t));
    if (n == 0) state.SkipWithError("nenhum lote");
  }
  percentisImp(state, ms);
}

}  // namespace

BENCHMARK(BM_FaturaCompleta12Parcelas)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Promissorias12Parcelas)->Iterations(20)->Unit(benchmark::kMillisecond);
// Only 5 rounds, each of which writes and lays out 5,000 rows.
BENCHMARK(BM_ListagemDeProdutosMilDocumentos)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F3LoteDezMilLotes)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
