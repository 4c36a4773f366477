// The capture where a supervisor waits: another installation's month of 20,000
// sales with 100,000 items (with its cash movements, receivables and customers),
// taken from its zip backup into the shop's database, a second database on the
// same server. Run with the test server started (scripts/testdb.sh start
// <folder>) and KV_TESTDB_INFO=<folder>/info. Times are per call.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "db/KvConnect.h"
#include "maintenance/BackZipRegras.h"
#include "maintenance/CapturaHdRegras.h"
#include "platform/KvBancoConexao.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestDb.h"

namespace {

// The one list of tables that the seeding, the zip backup, the empty target tables and the copy of
// the archives all go by. A table added here also needs its insert in backup(), or it travels with
// no rows.
const QStringList& tabelasCaptura() {
  static const QStringList t = {"venda", "vendadet", "caixa", "recpag", "cliente"};
  return t;
}

// The other installation, and its backup of the captured tables.
QTemporaryDir& backup() {
  static QTemporaryDir d;
  // The static initialiser runs once per process, so later calls just return the folder. It stands
  // after d because the backup writes into that folder.
  static const bool feito = [] {
    kvbench::Loja([](kvtest::Partida& p) {
      for (const QString& t : tabelasCaptura()) p.executa(QStringLiteral("delete from ") + t);
      // The remainder of seq by 31 runs from 0 to 30, so the dates go from 1 to 31 January: sale
      // 30 falls on the 31st, sale 31 on the 1st again.
      p.executa("insert into venda (empresa,cliente,tipo,numero,data,emissao,total) select 'LOJA',"
                "concat('CLIENTE ',seq%5000),'1',concat('VN-',seq),date_add('2025-01-01',interval seq%31 day),"
                "date_add('2025-01-01',interval seq%31 day),500 from seq_1_to_20000");
      // The join gives each sale five items on the sale's own date. Codes shift with the sale:
      // sale 199 takes P200 to P204, sale 200 takes P1 to P5.
      p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,data,tipo) "
                "select 'LOJA',concat('VN-',s.seq),concat('P',i.seq + s.seq%200),concat('PRODUTO ',i.seq),1,100,100,0,"
                "date_add('2025-01-01',interval s.seq%31 day),'1' from seq_1_to_20000 s,seq_1_to_5 i");
      p.executa("insert into caixa (empresa,dataemissao,valor) select 'LOJA',"
                "date_add('2025-01-01',interval seq%31 day),100 from seq_1_to_20000");
      p.executa("insert into recpag (empresa,documento,cliente,historico,datadocumento,valorreal) select 'LOJA',"
                "concat('D',seq),concat('CLIENTE ',seq%5000),'Venda',date_add('2025-01-01',interval seq%31 day),100 "
                "from seq_1_to_2000");
      p.executa("insert into cliente (empresa,fantasia,nome) select 'LOJA',concat('C',seq),concat('CLIENTE ',seq) "
                "from seq_1_to_5000");
    });
    return kv::backupzip::FazBackupZip(KvDb->Rede, tabelasCaptura(), d.path(), d.filePath(QStringLiteral("trabalho")),
                                       false)
        .Ok();
  }();
  (void)feito;
  return d;
}

// The member order matters: banco is built first, since the constructor needs its name, and
// destroyed last, after the connection is gone.
struct Loja {
  kvtest::BancoTeste banco{QStringLiteral("bc")};
  std::unique_ptr<TZConnection> conexao = std::make_unique<TZConnection>();
  Loja() {
    conexao->Assign(KvDb->Rede);
    conexao->SetDatabase(banco.nome());
    // "like" copies the columns and indexes without rows. The source is qualified with its
    // database because this connection works in the new one.
    for (const QString& t : tabelasCaptura())
      conexao->ExecuteDirect(QStringLiteral("create table %1 like %2.%1").arg(t, KvDb->Rede.Database()));
  }
};

void BM_CapturaMes_20milVendas_100milItens(benchmark::State& state) {
  // Called ahead of the loop, so that filling and zipping the tables stay out of the times.
  const QString origem = backup().path();
  Loja loja;
  QTemporaryDir local;
  kv::capturahd::PedidoCaptura p;
  p.Empresa = QStringLiteral("LOJA");
  p.Inicio = QDate(2025, 1, 1);
  // The last day the seeded dates reach, so the period takes in the whole month.
  p.Fim = QDate(2025, 1, 31);
  p.Itens = QStringList{"Movimento de Estoque", "Movimento Financeiro", "Cliente", "Movimento do Frente de Caixa"};
  p.PastaLocal = local.path();
  p.Banco = loja.banco.nome() + QStringLiteral("_cap");
  kv::capturahd::AcompanhaCaptura a;
  a.Registra = [](const QString&, const QString&) {};
  for (auto _ : state) {
    state.PauseTiming();
    // The archives are consumed by each run.
    for (const QString& t : tabelasCaptura())
      QFile::copy(QDir(origem).filePath(t + QStringLiteral(".zip")), QDir(local.path()).filePath(t + QStringLiteral(".zip")));
    state.ResumeTiming();
    const kv::capturahd::ResultadoCaptura r = kv::capturahd::CapturaEmpresa(*loja.conexao, p, a);
    // Set anew in each iteration, so the report shows the last one's figures.
    state.counters["itens"] = r.Feitos.size();
    state.counters["falhas"] = r.Falhas.size();
  }
  loja.conexao->ExecuteDirect(QStringLiteral("drop database if exists `") + p.Banco + u'`');
}

}  // namespace

// A fixed count keeps the library from choosing how many of these long captures to run.
BENCHMARK(BM_CapturaMes_20milVendas_100milItens)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
