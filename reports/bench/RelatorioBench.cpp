// The report kit at work: a generic listing of 100 pages (6,770 rows on the
// portrait list form) prepared and written as PDF, and the preparation alone.
// Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/KvBanco.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvTestDb.h"
#include "platform/gui/KvEstilo.h"

namespace {

constexpr int kLinhas = 6770;

// The members depend on each other in this order: the connection opens the database banco made,
// the query uses the connection and the data source the query. They are destroyed in reverse, so
// the database goes last.
struct Dados {
  kvtest::BancoTeste banco{QStringLiteral("bench")};
  TZConnection con{QStringLiteral("Rede")};
  TZQuery q{&con};
  TDataSource ds{&q};
  Dados() {
    const auto& s = kvtest::servidor();
    con.SetHostName(s.host);
    con.SetPort(s.port);
    con.SetUser(s.user);
    con.SetPassword(s.password);
    con.SetDatabase(banco.nome());
    con.Connect();
    con.ExecuteDirect(QStringLiteral(
        "create table lista (recno int auto_increment primary key, codigo varchar(10), descricao varchar(60),"
        " data date, valor decimal(12,2))"));
    // Values rise by 1.25 a row up to 8,462.50, and the dates repeat every 300 rows, from
    // 2024-01-01 to 2024-10-26.
    con.ExecuteDirect(
        QStringLiteral("insert into lista (codigo, descricao, data, valor) select lpad(seq, 5, '0'),"
                       " concat('Produto número ', seq), date_add('2024-01-01', interval mod(seq, 300) day),"
                       " seq * 1.25 from seq_1_to_%1")
            .arg(kLinhas));
    q.SQL.SetText(QStringLiteral("select * from lista order by recno"));
    q.Open();
  }
};

Dados& dados() {
  // Built on the first call and kept until the program ends, so both benchmarks share one filled
  // table and one open query.
  static Dados d;
  return d;
}

// The listing as the callers fill it: five columns and a sum.
TGenerico01* listagem() {
  // The caller owns the form returned; both benchmarks put it in a unique_ptr.
  auto* g = new TGenerico01();
  g->TituloPrincipal->Caption = QStringLiteral("Relação de Produtos");
  g->PrGenerico01()->DataSource = &dados().ds;
  const char* campos[] = {"codigo", "descricao", "valor", "data"};
  const double larguras[] = {50, 300, 80, 60};
  // The form's columns count from 1 and the arrays from 0: column 3 takes campos[2], "valor",
  // which is why the money mask goes on DbTexto(3) and the date mask on DbTexto(4). The field name
  // travels in Hint and the mask in HelpKeyword.
  for (int c = 1; c <= 4; ++c) {
    g->Lb(c)->Caption = QString::fromLatin1(campos[c - 1]);
    g->Lb(c)->Width = larguras[c - 1];
    g->DbTexto(c)->Hint = QString::fromLatin1(campos[c - 1]);
  }
  g->DbTexto(3)->HelpKeyword = QStringLiteral("#,##0.00");
  g->DbTexto(4)->HelpKeyword = QStringLiteral("DD/MM/AA");
  g->Soma(1)->DataField = QStringLiteral("valor");
  return g;
}

void BM_Listagem100PaginasPrepara(benchmark::State& state) {
  int paginas = 0;
  for (auto _ : state) {
    std::unique_ptr<TGenerico01> g(listagem());
    g->PrGenerico01()->Prepare();
    paginas = g->PrGenerico01()->Pages().Quantidade();
    // The global preview window is deleted in each pass, before g goes out of scope at the closing
    // brace. Deleting a null pointer does nothing, so no test is needed.
    delete PreImprimeNovo;
  }
  // Shown beside the time, so that a change in the layout that alters the page count is noticed
  // when times are compared.
  state.counters["paginas"] = paginas;
}
BENCHMARK(BM_Listagem100PaginasPrepara)->Unit(benchmark::kMillisecond);

void BM_Listagem100PaginasPdf(benchmark::State& state) {
  QTemporaryDir dir;
  int paginas = 0;
  for (auto _ : state) {
    std::unique_ptr<TGenerico01> g(listagem());
    g->PrGenerico01()->Prepare();
    paginas = g->PrGenerico01()->Pages().Quantidade();
    // The only step this benchmark has beyond the one above, so the difference between the two
    // times is the cost of writing the PDF.
    kv::rel::GravaPdf(g->PrGenerico01()->Pages(), dir.filePath(QStringLiteral("lista.pdf")));
    delete PreImprimeNovo;
  }
  state.counters["paginas"] = paginas;
}
BENCHMARK(BM_Listagem100PaginasPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform when QApplication is built, so the variable must be set before it. A
  // platform already named in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  kv::InstalaEstiloDoPrograma();  // as the program's start
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
