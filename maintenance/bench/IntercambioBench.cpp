// The exchange where a user waits: a branch's month of 20,000 sales with 100,000
// items (with their cash movements, receivables and customers) built into its
// package, and that package incorporated at the head office, a second database
// on the same server. Run with the test server started (scripts/testdb.sh start
// <folder>) and KV_TESTDB_INFO=<folder>/info. Times are per call.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <mysql.h>

#include "db/KvConnect.h"
#include "maintenance/IntercambioRegras.h"
#include "platform/KvBancoConexao.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestDb.h"

namespace {

namespace troca = kv::intercambio;

const troca::Periodo kJaneiro{QDate(2025, 1, 1), QDate(2025, 1, 31)};

kvtest::Partida& filial() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"venda", "vendadet", "caixa", "recpag", "cliente", "danfe"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select 'LOJA',concat('CLIENTE ',seq%5000),"
              "'1',concat('VN-',seq),date_add('2025-01-01',interval seq%31 day),500 from seq_1_to_20000");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,data,tipo) "
              "select 'LOJA',concat('VN-',s.seq),concat('P',i.seq + s.seq%200),concat('PRODUTO ',i.seq),1,100,100,0,"
              "date_add('2025-01-01',interval s.seq%31 day),'1' from seq_1_to_20000 s,seq_1_to_5 i");
    p.executa("insert into caixa (empresa,dataemissao,valor) select 'LOJA',date_add('2025-01-01',interval seq%31 day),"
              "100 from seq_1_to_20000");
    p.executa("insert into recpag (empresa,documento,cliente,historico,datadocumento,valorreal) select 'LOJA',"
              "concat('D',seq),concat('CLIENTE ',seq%5000),'Venda',date_add('2025-01-01',interval seq%31 day),100 "
              "from seq_1_to_2000");
    p.executa("insert into cliente (empresa,fantasia,nome) select 'LOJA',concat('C',seq),concat('CLIENTE ',seq) "
              "from seq_1_to_5000");
  });
}

struct Matriz {
  kvtest::BancoTeste banco{QStringLiteral("bm")};
  std::unique_ptr<TZConnection> conexao = std::make_unique<TZConnection>();
  Matriz() {
    conexao->Assign(KvDb->Rede);
    conexao->SetDatabase(banco.nome());
    for (const char* t : {"venda", "vendadet", "caixa", "recpag", "cliente", "danfe", "apurado", "apuradodet", "os",
                          "osdet", "fornec"})
      conexao->ExecuteDirect(QStringLiteral("create table %1 like %2.%1").arg(QLatin1String(t), KvDb->Rede.Database()));
  }
};

QTemporaryDir& pasta() {
  static QTemporaryDir d;
  return d;
}

void BM_FilialMontaPacoteMes_20milVendas_100milItens(benchmark::State& state) {
  filial();
  for (auto _ : state) {
    const troca::Pacote p =
        troca::MontaPacoteFilial(KvDb->Rede, 91, QStringLiteral("LOJA"), kJaneiro, QDate(2025, 2, 1), pasta().path());
    state.counters["membros"] = p.Membros.size();
  }
}

void BM_MatrizIncorporaMes_20milVendas_100milItens(benchmark::State& state) {
  filial();
  const troca::Pacote p =
      troca::MontaPacoteFilial(KvDb->Rede, 92, QStringLiteral("LOJA"), kJaneiro, QDate(2025, 2, 1), pasta().path());
  Matriz m;
  for (auto _ : state) {
    const troca::Incorporacao r =
        troca::IncorporaFilial(*m.conexao, 93, QStringLiteral("LOJA"), kJaneiro, QDate(2025, 2, 1), p.Zip);
    state.counters["recontados"] = r.Recontados.size();
  }
}

}  // namespace

BENCHMARK(BM_FilialMontaPacoteMes_20milVendas_100milItens)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrizIncorporaMes_20milVendas_100milItens)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
