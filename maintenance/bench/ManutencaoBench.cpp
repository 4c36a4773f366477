// The maintenance where a supervisor waits, on a shop with a year of 200,000
// sales of five items each (1,000,000 sale items) and twelve monthly log tables
// of 100,000 entries each:
// - the full backup of the database (every table) by scripts and by zips, and
//   the restore of each over the same database; the scripts' beside their floor,
//   the same tables by one mariadb-dump and one mariadb alone, with the
//   machine's load at each round;
// - the year's sales sent to the history and brought back;
// - a log search over the twelve months.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "maintenance/BackScpRegras.h"
#include "maintenance/BackZipRegras.h"
#include "maintenance/CadLogRegras.h"
#include "maintenance/MortoRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& p) {
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select 'LOJA',concat('CLIENTE ',seq%5000),"
              "'1',concat('VN-',seq),date_add('2025-01-01',interval seq%365 day),500 from seq_1_to_200000");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,data,tipo) "
              "select 'LOJA',concat('VN-',s.seq),concat('P',i.seq),concat('PRODUTO ',i.seq),1,100,100,0,"
              "date_add('2025-01-01',interval s.seq%365 day),'1' from seq_1_to_200000 s,seq_1_to_5 i");
    for (int mes = 1; mes <= 12; ++mes) {
      const QString t = kv::logatividades::TabelaLogDoMes(mes, 2025);
      p.executa(QStringLiteral("drop table if exists ") + t);
      p.executa(QStringLiteral("create table ") + t + QStringLiteral(" like ") + TabelaLogAtual);
      p.executa(QStringLiteral("insert into ") + t +
                QStringLiteral(" (sistema,data,usuario,operacao,detalhe,empresa) select 'KELVOR CAIXA',"
                               "date_add('2025-%1-01',interval seq*25 second),concat('USU',seq%20),"
                               "elt(1+seq%5,'Backup','Venda','Login','BACKUP PROGRAMADO','Cadastro'),"
                               "concat('detalhe ',seq),'LOJA' from seq_1_to_100000")
                    .arg(mes, 2, 10, QChar(u'0')));
    }
  });
}

QStringList todasAsTabelas() {
  QStringList r;
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("select table_name from information_schema.tables where table_schema=database() "
                               "and table_type='BASE TABLE' order by table_name"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  return r;
}

// The floor: the same tables by the tools alone, one mariadb-dump into one file
// and one mariadb reading it back. Seconds, or -1 when a tool failed.
double pisoScript(const kv::backupscript::AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Arquivo,
                  bool Backup, const QStringList& Mais = {}) {
  QTemporaryFile opcoes;
  if (!opcoes.open()) return -1;
  opcoes.write(kv::backupscript::TextoOpcoesCliente(Acesso));
  opcoes.flush();
  QProcess p;
  QStringList args{QStringLiteral("--defaults-extra-file=") + opcoes.fileName()};
  if (Backup) {
    args << QStringLiteral("--complete-insert") << QStringLiteral("--single-transaction") << Mais
         << QStringLiteral("--result-file=") + Arquivo << QStringLiteral("--") << Acesso.Banco << Tabelas;
    p.setProgram(QStringLiteral("mariadb-dump"));
  } else {
    args << QStringLiteral("--database=") + Acesso.Banco;
    p.setProgram(QStringLiteral("mariadb"));
    p.setStandardInputFile(Arquivo);
  }
  p.setArguments(args);
  QElapsedTimer t;
  t.start();
  p.start();
  p.waitForFinished(-1);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
  return double(t.elapsed()) / 1000.0;
}

// The machine's load over the last minute, as uptime tells it.
double cargaDaMaquina() {
  QFile f(QStringLiteral("/proc/loadavg"));
  return f.open(QIODevice::ReadOnly) ? f.readLine().split(' ').value(0).toDouble() : -1;
}

// The program's backup and restore beside the floor, in the same run; each
// round runs the tool and the program in turns, the tool first in every other
// round, so neither always finds the caches the other left.
void BM_BackupScriptCompleto_1milhaoItens(benchmark::State& state) {
  loja();
  const QStringList tabelas = todasAsTabelas();
  const auto acesso = kv::backupscript::AcessoDaConexao(KvDb->Rede);
  static int rodada = 0;
  for (auto _ : state) {
    const bool ferramentaAntes = rodada++ % 2 == 0;
    state.counters["carga_1min"] = cargaDaMaquina();
    QTemporaryDir pasta;
    const QString piso = pasta.filePath(QStringLiteral("piso.sql"));
    QElapsedTimer t;
    double pisoBackup = 0, backup = 0, pisoRestauracao = 0, restauracao = 0;
    const auto fazBackup = [&] {
      t.start();
      const auto b = kv::backupscript::FazBackupScript(acesso, tabelas, pasta.filePath(QStringLiteral("dia")));
      if (!b.Ok()) state.SkipWithError(qPrintable(b.Falhas.join(u'\n') + b.FaltaFerramenta));
      backup = double(t.elapsed()) / 1000.0;
    };
    const auto restaura = [&] {
      t.start();
      const auto r = kv::backupscript::RestauraScript(acesso, tabelas, pasta.filePath(QStringLiteral("dia")));
      if (!r.Ok()) state.SkipWithError(qPrintable(r.Falhas.join(u'\n')));
      restauracao = double(t.elapsed()) / 1000.0;
    };
    // The tool also asked, as the program asks it, to leave out the triggers
    // and tablespaces, which the restore never runs.
    const auto pisoSemGatilhos = [&] {
      return pisoScript(acesso, tabelas, pasta.filePath(QStringLiteral("piso-sem-gatilhos.sql")), true,
                        {QStringLiteral("--skip-triggers"), QStringLiteral("--no-tablespaces")});
    };
    double pisoEnxuto = 0;
    if (ferramentaAntes) {
      pisoBackup = pisoScript(acesso, tabelas, piso, true);
      pisoEnxuto = pisoSemGatilhos();
      fazBackup();
      pisoRestauracao = pisoScript(acesso, tabelas, piso, false);
      restaura();
    } else {
      fazBackup();
      pisoEnxuto = pisoSemGatilhos();
      pisoBackup = pisoScript(acesso, tabelas, piso, true);
      restaura();
      pisoRestauracao = pisoScript(acesso, tabelas, piso, false);
    }
    state.counters["piso_backup_sem_gatilhos_s"] = pisoEnxuto;
    state.counters["razao_backup_sem_gatilhos"] = pisoEnxuto > 0 ? backup / pisoEnxuto : -1;
    // What reading and checking every script costs alone (the restore does it as it
    // feeds the client).
    t.restart();
    for (const QString& tabela : tabelas)
      if (!kv::backupscript::ConfereScript(pasta.filePath(QStringLiteral("dia/") + tabela + QStringLiteral(".sql")), tabela)
               .isEmpty())
        state.SkipWithError(qPrintable(tabela + QStringLiteral(": script recusado")));
    state.counters["conferencia_s"] = double(t.elapsed()) / 1000.0;
    state.counters["backup_s"] = backup;
    state.counters["piso_backup_s"] = pisoBackup;
    state.counters["razao_backup"] = pisoBackup > 0 ? backup / pisoBackup : -1;
    state.counters["restauracao_s"] = restauracao;
    state.counters["piso_restauracao_s"] = pisoRestauracao;
    state.counters["razao_restauracao"] = pisoRestauracao > 0 ? restauracao / pisoRestauracao : -1;
    state.counters["tabelas"] = double(tabelas.size());
  }
}

void BM_BackupZipCompleto_1milhaoItens(benchmark::State& state) {
  loja();
  const QStringList tabelas = todasAsTabelas();
  for (auto _ : state) {
    QTemporaryDir pasta;
    QElapsedTimer t;
    t.start();
    const auto b = kv::backupzip::FazBackupZip(KvDb->Rede, tabelas, pasta.filePath("dia"), pasta.filePath("copia"),
                                               false);
    if (!b.Ok()) state.SkipWithError(qPrintable(b.Falhas.join(u'\n')));
    state.counters["backup_s"] = double(t.restart()) / 1000.0;
    const auto r = kv::backupzip::RestauraZip(KvDb->Rede, tabelas, pasta.filePath("dia"));
    if (!r.Ok()) state.SkipWithError(qPrintable(r.Falhas.join(u'\n')));
    state.counters["restauracao_s"] = double(t.elapsed()) / 1000.0;
  }
}

kv::arquivomorto::SelecaoArquivo anoDeVendas(bool Restaurar) {
  kv::arquivomorto::SelecaoArquivo s;
  s.Restaurar = Restaurar;
  s.Grupo = kv::arquivomorto::GrupoArquivo::Estoque;
  s.TodosTipos = true;
  s.Inicio = QDate(2025, 1, 1);
  s.Fim = QDate(2025, 12, 31);
  return s;
}

void BM_ArquivarAnoDe200milVendas(benchmark::State& state) {
  loja();
  for (auto _ : state) {
    const auto r = kv::arquivomorto::ExecutaArquivo(KvDb->Rede, anoDeVendas(false));
    if (!r.Ok) state.SkipWithError(qPrintable(r.Erro));
    state.PauseTiming();
    const auto v = kv::arquivomorto::ExecutaArquivo(KvDb->Rede, anoDeVendas(true));
    if (!v.Ok) state.SkipWithError(qPrintable(v.Erro));
    state.ResumeTiming();
  }
}

void BM_TrazerDoHistoricoAnoDe200milVendas(benchmark::State& state) {
  loja();
  for (auto _ : state) {
    state.PauseTiming();
    const auto r = kv::arquivomorto::ExecutaArquivo(KvDb->Rede, anoDeVendas(false));
    if (!r.Ok) state.SkipWithError(qPrintable(r.Erro));
    state.ResumeTiming();
    const auto v = kv::arquivomorto::ExecutaArquivo(KvDb->Rede, anoDeVendas(true));
    if (!v.Ok) state.SkipWithError(qPrintable(v.Erro));
  }
}

void BM_BuscaNoLog_12mesesDe100milEntradas(benchmark::State& state) {
  loja();
  kv::logatividades::FiltroLog f;
  f.Operacao = QStringLiteral("Back");
  f.Inicio = QStringLiteral("01/01/2025 00:00");
  f.Fim = QStringLiteral("31/12/2025 23:59");
  const auto busca = kv::logatividades::MontaBuscaLog(f);
  for (auto _ : state) {
    const auto r = kv::logatividades::GeraResultadoLog(&KvDb->Rede, QStringLiteral("kvbenchlog"), TabelaLogAtual, busca);
    if (!r.Falhas.isEmpty()) state.SkipWithError(qPrintable(r.Falhas.join(u'\n')));
    state.counters["linhas"] = r.Linhas;
  }
  ExecutaSql(QStringLiteral("drop table if exists kvbenchlog"), &KvDb->Rede);
}

}  // namespace

BENCHMARK(BM_BuscaNoLog_12mesesDe100milEntradas)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivarAnoDe200milVendas)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrazerDoHistoricoAnoDe200milVendas)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupScriptCompleto_1milhaoItens)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupZipCompleto_1milhaoItens)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
