// The TXT import where a user waits: a product file of 100,000 records (code,
// description, price and unit at fixed columns) read into an empty product
// register, and the same file read again over the rows it made (every record
// found by its code and updated). Run with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info. Times are per call.
#include <benchmark/benchmark.h>

#include "db/KvConnect.h"
#include "maintenance/ImportaTxtRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

namespace txt = kv::importatxt;

constexpr int kProdutos = 100000;

// Code in 1-6 (blanks to the left, made zeros), description in 7-46, price in
// 47-56 as the shop types it, unit in 57-59.
const txt::LayoutTxt& layoutBench() {
  static const txt::LayoutTxt l = txt::LeLayout(
      txt::EntradaCampo(QStringLiteral("codigo"), 1, 6) + u'\n' + txt::EntradaCampo(QStringLiteral("descricao"), 7, 40) +
          u'\n' + txt::EntradaCampo(QStringLiteral("precovenda"), 47, 10) + u'\n' +
          txt::EntradaCampo(QStringLiteral("unidade"), 57, 3),
      QStringLiteral("codigo"));
  return l;
}

const QString& arquivoBench() {
  static const QString t = [] {
    QString r;
    r.reserve(kProdutos * 62);
    for (int i = 1; i <= kProdutos; ++i) {
      r += QString::number(i).rightJustified(6, u' ');
      r += QString(QStringLiteral("PRODUTO IMPORTADO ") + QString::number(i)).leftJustified(40, u' ');
      r += QString(QString::number(i % 1000) + QStringLiteral(",90")).rightJustified(10, u' ');
      r += QStringLiteral("UND\r\n");
    }
    return r;
  }();
  return t;
}

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& p) { p.executa("delete from estoque"); });
}

void BM_ImportaTxt_100milProdutosNovos(benchmark::State& state) {
  kvtest::Partida& p = loja();
  const txt::RegistroTxt& reg = *txt::RegistroTxtDe(QStringLiteral("Estoque"));
  for (auto _ : state) {
    state.PauseTiming();
    p.executa("delete from estoque");
    state.ResumeTiming();
    const txt::ResultadoTxt r = txt::ImportaTexto(&KvDb->Rede, reg, layoutBench(), arquivoBench());
    if (!r.Erro.isEmpty()) state.SkipWithError(r.Erro.toUtf8().constData());
    state.counters["registros"] = r.Lidos;
  }
}

void BM_ImportaTxt_100milProdutosAtualizados(benchmark::State& state) {
  loja();
  const txt::RegistroTxt& reg = *txt::RegistroTxtDe(QStringLiteral("Estoque"));
  txt::ImportaTexto(&KvDb->Rede, reg, layoutBench(), arquivoBench());
  for (auto _ : state) {
    const txt::ResultadoTxt r = txt::ImportaTexto(&KvDb->Rede, reg, layoutBench(), arquivoBench());
    if (!r.Erro.isEmpty()) state.SkipWithError(r.Erro.toUtf8().constData());
    state.counters["registros"] = r.Lidos;
  }
}

}  // namespace

BENCHMARK(BM_ImportaTxt_100milProdutosNovos)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaTxt_100milProdutosAtualizados)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
