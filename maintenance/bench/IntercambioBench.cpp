// The exchange where a user waits. The shop database of the run plays both ends:
// first the branch LOJA, with 20 days of 2,000 sales and 10,000 items (with their
// cash movements, receivables and customers), each day built into its package;
// then the head office, whose window takes those packages one after another, on
// the program's own connection as the window does, the recount of the products
// each package touched included. The head office already holds 200,000 sale
// items (a tenth of them LOJA's earlier month, the rest nine other branches'). Beside it, the floor: the
// package's rows written set-based in one transaction on the same server. Run
// with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "maintenance/IntercambioRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

namespace troca = kv::intercambio;

constexpr int kDias = 20;
constexpr int kVendasDia = 2000;

troca::Periodo dia(int d) { return {QDate(2025, 1, d), QDate(2025, 1, d)}; }

// The branch's 20 days: sale k falls on day 1 + k / 2000; its five items take
// five of about 200 products.
kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"venda", "vendadet", "caixa", "recpag", "cliente", "danfe", "estoque"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    const QString n = QString::number(kDias * kVendasDia);
    const QString data = QStringLiteral("date_add('2025-01-01',interval (seq-1) div %1 day)").arg(kVendasDia);
    p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select 'LOJA',concat('CLIENTE ',seq%5000),"
              "'1',concat('VN-',seq)," + data + ",500 from seq_1_to_" + n);
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,data,tipo) "
              "select 'LOJA',concat('VN-',s.seq),concat('P',i.seq + s.seq%200),concat('PRODUTO ',i.seq),1,100,100,0,"
              "date_add('2025-01-01',interval (s.seq-1) div " + QString::number(kVendasDia) +
              " day),'1' from seq_1_to_" + n + " s,seq_1_to_5 i");
    p.executa("insert into caixa (empresa,dataemissao,valor) select 'LOJA'," + data + ",100 from seq_1_to_" + n);
    p.executa("insert into recpag (empresa,documento,cliente,historico,datadocumento,valorreal) select 'LOJA',"
              "concat('D',seq),concat('CLIENTE ',seq%5000),'Venda',date_add('2025-01-01',interval seq%20 day),100 "
              "from seq_1_to_4000");
    p.executa("insert into cliente (empresa,fantasia,nome) select 'LOJA',concat('C',seq),concat('CLIENTE ',seq) "
              "from seq_1_to_5000");
  });
}

QTemporaryDir& pasta() {
  static QTemporaryDir d;
  return d;
}

// Day d's package, built once and kept.
QString pacote(int d) {
  static std::vector<QString> zips(kDias + 1);
  if (zips[d].isEmpty()) {
    const QString destino = pasta().filePath(QStringLiteral("dia%1").arg(d));
    QDir().mkpath(destino);
    zips[d] = troca::MontaPacoteFilial(KvDb->Rede, 91, QStringLiteral("LOJA"), dia(d), dia(d).Fim.addDays(1), destino)
                  .Zip;
  }
  return zips[d];
}

void BM_FilialMontaPacoteDia_2milVendas_10milItens(benchmark::State& state) {
  loja();
  for (auto _ : state) {
    const troca::Pacote p = troca::MontaPacoteFilial(KvDb->Rede, 91, QStringLiteral("LOJA"), dia(1), dia(1).Fim.addDays(1),
                                                     pasta().path());
    state.counters["membros"] = p.Membros.size();
  }
}

// The shop turned head office: the branch's January leaves (its packages kept),
// and the head office's own 200,000 items come in, with the stock rows of both
// companies.
// The head office's own sales: one in ten of LOJA's earlier month, the others
// of nine other branches.
QString empresa(const char* Seq) {
  return QStringLiteral("if(%1%10=0,'LOJA',concat('FIL',%1%9))").arg(QLatin1String(Seq));
}

void viraMatriz(kvtest::Partida& p) {
  for (int d = 1; d <= kDias; ++d) pacote(d);
  for (const char* t : {"venda", "vendadet", "caixa", "recpag", "cliente"})
    p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select " + empresa("seq") + ","
            "concat('CLIENTE ',seq%5000),'1',concat('VH-',seq),date_add('2024-12-01',interval seq%31 day),500 "
            "from seq_1_to_40000");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,data,tipo) "
            "select " + empresa("s.seq") + ",concat('VH-',s.seq),concat('P',i.seq + s.seq%200),"
            "concat('PRODUTO ',i.seq),1,100,100,0,date_add('2024-12-01',interval s.seq%31 day),'1' "
            "from seq_1_to_40000 s,seq_1_to_5 i");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto) select e.empresa,"
            "concat('P',s.seq),concat('PRODUTO ',s.seq),'UN',0,'Produto' from seq_1_to_210 s,"
            "(select 'LOJA' as empresa union all select concat('FIL',seq) from seq_0_to_8) e");
}

void BM_MatrizRecebePacotesDoDia_2milVendas_10milItens(benchmark::State& state) {
  kvtest::Partida& p = loja();
  viraMatriz(p);
  const QString recebido = pasta().filePath(QStringLiteral("recebido"));
  std::vector<double> ms;
  int d = 0, recontados = 0;
  QStringList erros;
  for (auto _ : state) {
    ++d;
    const QString zip = pacote(d);
    QElapsedTimer relogio;
    relogio.start();
    // The window's road (TAutoria::MatrizReceberFilial): the package fetched into
    // the received folder, incorporated, its products recounted together.
    const QStringList feitas = troca::RecebeFiliais(
        KvDb->Rede, 93, {QStringLiteral("LOJA")}, dia(d), dia(d).Fim.addDays(1), recebido,
        [&](const QString& Pasta, const QString& Arquivo) { return QFile::copy(zip, QDir(Pasta).filePath(Arquivo)); },
        [&](const QString& Texto, const QString& Tipo) {
          if (Tipo == u"ERRO") erros << Texto;
        },
        [&](const QStringList& Codigos, const QString& Empresa) {
          RecontaProdutos(Codigos, Empresa);
          recontados += Codigos.size();
        });
    ms.push_back(double(relogio.nsecsElapsed()) / 1e6);
    if (feitas.size() != 1) state.SkipWithError("o pacote não foi incorporado");
  }
  if (!erros.isEmpty()) std::fprintf(stderr, "avisos: %s\n", qPrintable(erros.join(QStringLiteral(" | "))));
  std::fprintf(stderr, "pacotes (ms):");
  for (double v : ms) std::fprintf(stderr, " %.0f", v);
  std::fprintf(stderr, "\n");
  std::vector<double> ordenados(ms);
  std::sort(ordenados.begin(), ordenados.end());
  state.counters["primeiro_ms"] = ms.front();
  state.counters["ultimo_ms"] = ms.back();
  state.counters["mediana_ms"] = kvbench::percentil(ms, 0.5);
  state.counters["max_ms"] = ordenados.back();
  state.counters["recontados_por_pacote"] = double(recontados) / ms.size();
  state.counters["itens_na_matriz"] = p.valor("select count(*) from vendadet").toDouble();
  // Every item sold one unit: the recount leaves each product at minus its items.
  for (const QString& l : p.linhas("select concat_ws('|',codigo,saldo,(select count(*) from vendadet v where "
                                   "v.codigo=e.codigo and v.empresa='LOJA')) from estoque e where empresa='LOJA' "
                                   "order by recno limit 3"))
    std::fprintf(stderr, "saldo: %s\n", qPrintable(l));
  state.counters["saldos_errados"] =
      p.valor("select count(*) from estoque e where e.empresa='LOJA' and e.codigo in (select codigo from vendadet "
              "where empresa='LOJA' and data>='2025-01-01') and e.saldo<>-(select count(*) from vendadet v where "
              "v.codigo=e.codigo and v.empresa='LOJA')")
          .toDouble();
}

// The floor: the package's 2,000 sales, 10,000 items and 2,000 cash movements
// written set-based in one transaction on the same server (removed afterwards).
void BM_PisoPacoteEmUmaTransacao(benchmark::State& state) {
  kvtest::Partida& p = loja();
  const QString v = QString::number(kVendasDia);
  for (auto _ : state) {
    QElapsedTimer relogio;
    relogio.start();
    ExecutaSql(QStringLiteral("start transaction"), &KvDb->Rede);
    ExecutaSql("insert into venda (empresa,cliente,tipo,numero,data,total) select 'PISO',concat('CLIENTE ',seq),'1',"
               "concat('VP-',seq),'2025-02-01',500 from seq_1_to_" + v,
               &KvDb->Rede);
    ExecutaSql("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,data,tipo) "
               "select 'PISO',concat('VP-',s.seq),concat('P',i.seq + s.seq%200),concat('PRODUTO ',i.seq),1,100,100,"
               "0,'2025-02-01','1' from seq_1_to_" + v + " s,seq_1_to_5 i",
               &KvDb->Rede);
    ExecutaSql("insert into caixa (empresa,dataemissao,valor) select 'PISO','2025-02-01',100 from seq_1_to_" + v,
               &KvDb->Rede);
    ExecutaSql(QStringLiteral("commit"), &KvDb->Rede);
    state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
    for (const char* t : {"venda", "vendadet", "caixa"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t) + QStringLiteral(" where empresa='PISO'"));
  }
}

}  // namespace

BENCHMARK(BM_FilialMontaPacoteDia_2milVendas_10milItens)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoPacoteEmUmaTransacao)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrizRecebePacotesDoDia_2milVendas_10milItens)->Iterations(kDias)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
