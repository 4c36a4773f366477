/*
 * Runs a benchmark executable against one shared shop database and supplies its statistics, table
 * snapshots and baseline timing. executa prepares the application, prints the server's settings
 * and runs the registered benchmarks; the shop is made only when one of them first calls Loja. It
 * lives in a static inside loja(), which executa empties while the QApplication still exists.
 */
#include "tests/support/KvBench.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/gui/KvEstilo.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvTestDb.h"

namespace kvbench {

namespace {
// Returned by reference so that Loja can fill the pointer and executa can empty it.
std::unique_ptr<kvtest::Partida>& loja() {
  static std::unique_ptr<kvtest::Partida> p;
  return p;
}
}  // namespace

// Takes the nearest rank without interpolating, on a sorted copy; p must lie between 0 and 1. With
// ten values, 0.50 gives index 5 (4.5 + 0.5) and 0.95 gives index 9 (9.05 cut down), the largest.
// No values give 0.
double percentil(const std::vector<double>& v, double p) {
  std::vector<double> s(v);
  std::sort(s.begin(), s.end());
  return s.empty() ? 0 : s[static_cast<size_t>(p * (s.size() - 1) + 0.5)];
}

// One iteration per repetition makes each sample a single run; more would average slow runs away
// before the percentiles are taken.
benchmark::internal::Benchmark* comPercentis(benchmark::internal::Benchmark* b, int Repeticoes) {
  return b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(Repeticoes)
      ->ComputeStatistics("p50", [](const std::vector<double>& v) { return percentil(v, 0.50); })
      ->ComputeStatistics("p95", [](const std::vector<double>& v) { return percentil(v, 0.95); })
      ->ReportAggregatesOnly(true);
}

kvtest::Partida& Loja(const std::function<void(kvtest::Partida&)>& Prepara, const QString& Apelido) {
  std::unique_ptr<kvtest::Partida>& p = loja();
  // Once the shop exists, Prepara and Apelido are ignored, so the first caller decides both.
  if (p) return *p;
  p = std::make_unique<kvtest::Partida>();
  if (!p->iniciaDoModelo()) {
    std::fprintf(stderr, "o esquema não foi criado (servidor de teste em KV_TESTDB_INFO?)\n");
    std::exit(1);
  }
  // The login comes before Prepara, which therefore already runs as this user.
  kvtest::MudaLogin(&TLogin::Apelido, Apelido);
  if (Prepara) Prepara(*p);
  return *p;
}

// Numero must not be empty, because replacing an empty text would insert the mark between all
// characters. It is replaced wherever it occurs in a row, not just in the number's column.
QString RetratoDaTabela(kvtest::Partida& p, const QString& Tabela, const QString& Onde, const QString& Ordem,
                        const QString& Numero) {
  QStringList colunas;
  for (const QString& l : p.linhas(QStringLiteral("select concat(column_name,'|',data_type) from information_schema.columns "
                                                  "where table_schema=database() and table_name='%1' order by "
                                                  "ordinal_position")
                                       .arg(Tabela))) {
    const QString nome = l.section(u'|', 0, 0), tipo = l.section(u'|', 1, 1);
    if (nome.compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0) continue;
    // Dates and times become a null test, so runs at different moments compare equal. Other nulls
    // become ~ because concat_ws skips nulls: 1, null, 3 would read 1|3 instead of 1|~|3.
    colunas << (tipo.startsWith(QLatin1String("date")) || tipo == u"time" || tipo == u"timestamp"
                    ? QStringLiteral("`%1` is null").arg(nome)
                    : QStringLiteral("coalesce(`%1`,'~')").arg(nome));
  }
  QString r;
  for (const QString& l : p.linhas(QStringLiteral("select concat_ws('|',%1) from %2 where %3 order by %4")
                                       .arg(colunas.join(u','), Tabela, Onde, Ordem)))
    r += QString(l).replace(Numero, QStringLiteral("<N>")) + u'\n';
  // The closing mark is added even when no row matches, which keeps joined snapshots apart.
  return r + QStringLiteral("--\n");
}

// The time covers the start of the transaction, the inserts and the commit; the clock is read
// before the cleanup delete. Codes are padded to five digits, so 7 becomes 00007.
double PisoDeComandos(TZConnection* Rede, int Comandos) {
  QElapsedTimer t;
  t.start();
  ExecutaSql(QStringLiteral("start transaction"), Rede);
  for (int i = 1; i <= Comandos; ++i)
    ExecutaSql(QStringLiteral("insert into vendadet (numero,empresa,codigo,qtde,precovenda,total) values "
                              "('PISO','LOJA','%1',1,2,2)")
                   .arg(i, 5, 10, QChar(u'0')),
               Rede);
  ExecutaSql(QStringLiteral("commit"), Rede);
  const double ms = t.nsecsElapsed() / 1e6;
  ExecutaSql(QStringLiteral("delete from vendadet where numero='PISO'"), Rede);
  return ms;
}

static void descreveServidor() {
  if (kvtest::servidor().port == 0) return;
  st_mysql* c = kvtest::conectaServidor();
  if (!c) return;
  const QString v = kvtest::valorSql(
      c, QStringLiteral("select concat(@@innodb_flush_log_at_trx_commit,'|',@@innodb_doublewrite,'|',"
                        "@@innodb_buffer_pool_size div 1048576,'|',@@datadir)"));
  mysql_close(c);
  const QStringList s = v.split(u'|');
  // Durable here means a log flush at every commit, doublewrite not 0 and data outside /dev/shm,
  // which is held in memory. An empty answer counts as not durable.
  const bool duravel = s.value(0) == u"1" && s.value(1) != u"0" && !s.value(3).startsWith(QStringLiteral("/dev/shm"));
  std::fprintf(stderr, "servidor %s: innodb_flush_log_at_trx_commit=%s, doublewrite=%s, buffer pool %s MB, dados em %s\n",
               duravel ? "durável" : "NÃO durável (scripts/testdb.sh durable dá o de uma loja)", qPrintable(s.value(0)),
               qPrintable(s.value(1)), qPrintable(s.value(2)), qPrintable(s.value(3)));
}

int executa(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin when constructed; a value
  // already in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The program's style, as its start sets it.
  kv::InstalaEstiloDoPrograma();
  // What the figures were measured on: a shop's server flushes every commit.
  descreveServidor();
  ::testing::InitGoogleTest(&argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Left to static destruction, the shop would outlive app, which ends when this function returns.
  loja().reset();
  return 0;
}

}  // namespace kvbench
