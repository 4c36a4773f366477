// The exchange where a user waits. The shop database of the run plays both ends:
// first the branches, whose daily packages of 2,000 sales and 10,000 items (with
// their cash movements, and LOJA's receivables and customers) are built; then the
// head office, whose window takes 20 packages one after another, on the
// program's own connection as the window does, the recount of the products each
// package touched included: LOJA's 20 days, or 20 branches' same day. The head
// office already holds 200,000 sale items of December (a tenth LOJA's, the rest
// the 20 branches'). Beside it, the floor: a package's rows written set-based in
// one transaction on the same server. Run with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "maintenance/IntercambioRegras.h"
#include "stock/EstContagem.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

namespace troca = kv::intercambio;

constexpr int kDias = 20;
constexpr int kVendasDia = 2000;

troca::Periodo dia(int d) { return {QDate(2025, 1, d), QDate(2025, 1, d)}; }

// Twenty daily packages of 2,000 sales each: branch LOJA's 20 days (sale k on
// day 1 + k / 2000), and the same day (the 15th) of 20 branches F01 ... F20. A
// sale's five items take five of about 200 products.
QString filial(int k) { return QStringLiteral("F%1").arg(k, 2, 10, QLatin1Char('0')); }
kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"venda", "vendadet", "caixa", "recpag", "cliente", "danfe", "estoque"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    const QString n = QString::number(kDias * kVendasDia);
    const QString data = QStringLiteral("date_add('2025-01-01',interval (seq-1) div %1 day)").arg(kVendasDia);
    p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select 'LOJA',concat('CLIENTE ',seq%5000),"
              "'1',concat('VN-',seq)," + data + ",500 from seq_1_to_" + n);
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,desconto,data,tipo) "
              "select 'LOJA',concat('VN-',s.seq),concat('P',i.seq + s.seq%200),concat('PRODUTO ',i.seq),'UN',1,100,100,0,"
              "date_add('2025-01-01',interval (s.seq-1) div " + QString::number(kVendasDia) +
              " day),'1' from seq_1_to_" + n + " s,seq_1_to_5 i");
    p.executa("insert into caixa (empresa,dataemissao,valor) select 'LOJA'," + data + ",100 from seq_1_to_" + n);
    p.executa("insert into recpag (empresa,documento,cliente,historico,datadocumento,valorreal) select 'LOJA',"
              "concat('D',seq),concat('CLIENTE ',seq%5000),'Venda',date_add('2025-01-01',interval seq%20 day),100 "
              "from seq_1_to_4000");
    p.executa("insert into cliente (empresa,fantasia,nome) select 'LOJA',concat('C',seq),concat('CLIENTE ',seq) "
              "from seq_1_to_5000");
    const QString f = QStringLiteral("concat('F',lpad((seq-1) div %1 + 1,2,'0'))").arg(kVendasDia);
    const QString fs = QString(f).replace(QLatin1String("seq"), QLatin1String("s.seq"));
    p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select " + f + ",concat('CLIENTE ',seq%5000),"
              "'1',concat('VF-',seq),'2025-01-15',500 from seq_1_to_" + n);
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,desconto,data,tipo) "
              "select " + fs + ",concat('VF-',s.seq),concat('P',i.seq + s.seq%200),concat('PRODUTO ',i.seq),'UN',1,"
              "100,100,0,'2025-01-15','1' from seq_1_to_" + n + " s,seq_1_to_5 i");
    p.executa("insert into caixa (empresa,dataemissao,valor) select " + f + ",'2025-01-15',100 from seq_1_to_" + n);
  });
}

QTemporaryDir& pasta() {
  static QTemporaryDir d;
  return d;
}

// The package of a branch's day, built once and kept.
QString pacote(const QString& Filial, int d) {
  static QHash<QString, QString> zips;
  const QString chave = Filial + QString::number(d);
  if (!zips.contains(chave)) {
    const QString destino = pasta().filePath(chave);
    QDir().mkpath(destino);
    zips[chave] = troca::MontaPacoteFilial(KvDb->Rede, 91, Filial, dia(d), dia(d).Fim.addDays(1), destino).Zip;
  }
  return zips[chave];
}

// The k-th package (1 to 20) of a run: LOJA's day k, or branch k's 15th.
std::pair<QString, int> daVez(bool Filiais, int k) {
  return Filiais ? std::pair{filial(k), 15} : std::pair{QStringLiteral("LOJA"), k};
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
// The head office's own sales of December: one in ten LOJA's, the others the
// branches F01 ... F20's.
QString empresa(const char* Seq) {
  return QStringLiteral("if(%1%10=0,'LOJA',concat('F',lpad(%1%20+1,2,'0')))").arg(QLatin1String(Seq));
}

void viraMatriz(kvtest::Partida& p) {
  for (int k = 1; k <= kDias; ++k)
    for (bool f : {false, true}) pacote(daVez(f, k).first, daVez(f, k).second);
  for (const char* t : {"venda", "vendadet", "caixa", "recpag", "cliente", "estoque"})
    p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select " + empresa("seq") + ","
            "concat('CLIENTE ',seq%5000),'1',concat('VH-',seq),date_add('2024-12-01',interval seq%31 day),500 "
            "from seq_1_to_40000");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,desconto,data,tipo) "
            "select " + empresa("s.seq") + ",concat('VH-',s.seq),concat('P',i.seq + s.seq%200),"
            "concat('PRODUTO ',i.seq),'UN',1,100,100,0,date_add('2024-12-01',interval s.seq%31 day),'1' "
            "from seq_1_to_40000 s,seq_1_to_5 i");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto) select e.empresa,"
            "concat('P',s.seq),concat('PRODUTO ',s.seq),'UN',0,'Produto' from seq_1_to_210 s,"
            "(select 'LOJA' as empresa union all select concat('F',lpad(seq,2,'0')) from seq_1_to_20) e");
  // The server done cleaning up after the branches' rows went (at most a
  // minute), so that the first packages do not pay for it.
  QElapsedTimer espera;
  espera.start();
  while (espera.elapsed() < 60000 &&
         p.valor("select variable_value from information_schema.global_status where "
                 "variable_name='INNODB_HISTORY_LIST_LENGTH'")
                 .toLongLong() > 1000)
    QThread::msleep(200);
}

// The recount of a package's products, its time added to the last of
// Recontagens (ms) and, with Recontados, the products counted.
troca::Recontagem recontaMedindo(std::vector<double>& Recontagens, int* Recontados = nullptr) {
  return [&Recontagens, Recontados](const QStringList& Codigos, const QString& Empresa) {
    if (Recontados) *Recontados += int(Codigos.size());
    QElapsedTimer r;
    r.start();
    const bool feito = RecontaProdutos(SessaoDoPrograma(), Codigos, Empresa);
    Recontagens.back() += double(r.nsecsElapsed()) / 1e6;
    return feito;
  };
}

// Arg 0: LOJA's 20 days in a row; 1: 20 branches' same day.
void BM_MatrizRecebePacotesDoDia_2milVendas_10milItens(benchmark::State& state) {
  kvtest::Partida& p = loja();
  viraMatriz(p);
  const bool filiais = state.range(0) == 1;
  const QString recebido = pasta().filePath(QStringLiteral("recebido"));
  std::vector<double> ms, recontagens;
  int k = 0, recontados = 0;
  QStringList erros;
  for (auto _ : state) {
    const auto [f, d] = daVez(filiais, ++k);
    const QString zip = pacote(f, d);
    recontagens.push_back(0);
    QElapsedTimer relogio;
    relogio.start();
    // The window's road (TAutoria::MatrizReceberFilial): the package fetched into
    // the received folder, incorporated, its products recounted together.
    const QStringList feitas = troca::RecebeFiliais(
        KvDb->Rede, 93, {f}, dia(d), dia(d).Fim.addDays(1), recebido,
        [&](const QString& Pasta, const QString& Arquivo) { return QFile::copy(zip, QDir(Pasta).filePath(Arquivo)); },
        [&](const QString& Texto, const QString& Tipo) {
          if (Tipo == u"ERRO") erros << Texto;
        },
        recontaMedindo(recontagens, &recontados));
    ms.push_back(double(relogio.nsecsElapsed()) / 1e6);
    if (feitas.size() != 1) state.SkipWithError("o pacote não foi incorporado");
  }
  if (!erros.isEmpty()) std::fprintf(stderr, "avisos: %s\n", qPrintable(erros.join(QStringLiteral(" | "))));
  // Each package's time, and the part of it the recount of its products from
  // all their movements takes (what grows with the movements the head office
  // holds).
  std::fprintf(stderr, "pacotes (ms):");
  for (double v : ms) std::fprintf(stderr, " %.0f", v);
  std::fprintf(stderr, "\nrecontagem (ms):");
  for (double v : recontagens) std::fprintf(stderr, " %.0f", v);
  std::fprintf(stderr, "\n");
  const auto media = [](const std::vector<double>& v, size_t De, size_t Ate) {
    double s = 0;
    for (size_t i = De; i < Ate; ++i) s += v[i];
    return s / double(Ate - De);
  };
  if (ms.size() >= 10) {
    std::vector<double> resto(ms.size());
    for (size_t i = 0; i < ms.size(); ++i) resto[i] = ms[i] - recontagens[i];
    state.counters["primeiros5_ms"] = media(ms, 0, 5);
    state.counters["ultimos5_ms"] = media(ms, ms.size() - 5, ms.size());
    state.counters["primeiros5_sem_recontagem_ms"] = media(resto, 0, 5);
    state.counters["ultimos5_sem_recontagem_ms"] = media(resto, resto.size() - 5, resto.size());
    state.counters["primeiros5_recontagem_ms"] = media(recontagens, 0, 5);
    state.counters["ultimos5_recontagem_ms"] = media(recontagens, recontagens.size() - 5, recontagens.size());
  }
  std::vector<double> ordenados(ms);
  std::sort(ordenados.begin(), ordenados.end());
  state.counters["primeiro_ms"] = ms.front();
  state.counters["ultimo_ms"] = ms.back();
  state.counters["mediana_ms"] = kvbench::percentil(ms, 0.5);
  state.counters["max_ms"] = ordenados.back();
  state.counters["recontados_por_pacote"] = double(recontados) / ms.size();
  state.counters["itens_na_matriz"] = p.valor("select count(*) from vendadet").toDouble();
  // Every item sold one unit: the recount leaves each product at minus its items.
  state.counters["saldos_errados"] =
      p.valor("select count(*) from estoque e where exists (select 1 from vendadet v where v.codigo=e.codigo and "
              "v.empresa=e.empresa and v.data>='2025-01-01') and e.saldo<>-(select count(*) from vendadet v where "
              "v.codigo=e.codigo and v.empresa=e.empresa)")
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
    ExecutaSql("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,desconto,data,tipo) "
               "select 'PISO',concat('VP-',s.seq),concat('P',i.seq + s.seq%200),concat('PRODUTO ',i.seq),'UN',1,100,"
               "100,0,'2025-02-01','1' from seq_1_to_" + v + " s,seq_1_to_5 i",
               &KvDb->Rede);
    ExecutaSql("insert into caixa (empresa,dataemissao,valor) select 'PISO','2025-02-01',100 from seq_1_to_" + v,
               &KvDb->Rede);
    ExecutaSql(QStringLiteral("commit"), &KvDb->Rede);
    state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
    for (const char* t : {"venda", "vendadet", "caixa"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t) + QStringLiteral(" where empresa='PISO'"));
  }
}

// The head office's history: its own sales of December replaced by Itens items
// (five a sale, over the companies as above), the stock rows of both companies at 0.
void historicoDaMatriz(kvtest::Partida& p, qint64 Itens) {
  p.executa("delete from venda where numero like 'VH-%'");
  p.executa("delete from vendadet where numero like 'VH-%'");
  const QString vendas = QString::number(Itens / 5);
  p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select " + empresa("seq") + ","
            "concat('CLIENTE ',seq%5000),'1',concat('VH-',seq),date_add('2024-12-01',interval seq%31 day),500 "
            "from seq_1_to_" + vendas);
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,desconto,data,tipo) "
            "select " + empresa("s.seq") + ",concat('VH-',s.seq),concat('P',i.seq + s.seq%200),"
            "concat('PRODUTO ',i.seq),'UN',1,100,100,0,date_add('2024-12-01',interval s.seq%31 day),'1' "
            "from seq_1_to_" + vendas + " s,seq_1_to_5 i");
  p.executa("update estoque set saldo=0");
  p.executa("analyze table venda, vendadet, estoque");
}

// The shop turned head office once, with Itens items of history.
kvtest::Partida& matrizComHistorico(qint64 Itens) {
  kvtest::Partida& p = loja();
  static bool matriz = false;
  if (!matriz) viraMatriz(p);
  matriz = true;
  historicoDaMatriz(p, Itens);
  return p;
}

// One receiving as the window runs it after the change of history size: LOJA's
// day package of 2,000 sales and 10,000 items incorporated and its products
// recounted in every company it moved, with Arg items of the head office's
// history; each round a day not yet received. Rounds' min, median and max.
void BM_MatrizPacoteERecontagem_Historico(benchmark::State& state) {
  kvtest::Partida& p = matrizComHistorico(state.range(0));
  // Each size starts from none of LOJA's January received.
  p.executa("delete from venda where empresa='LOJA' and data>='2025-01-01'");
  p.executa("delete from vendadet where empresa='LOJA' and data>='2025-01-01'");
  const QString recebido = pasta().filePath(QStringLiteral("recebido"));
  std::vector<double> ms, recontagens;
  int k = 0;
  for (auto _ : state) {
    const int d = ++k;
    const QString zip = pacote(QStringLiteral("LOJA"), d);
    recontagens.push_back(0);
    QElapsedTimer relogio;
    relogio.start();
    const QStringList feitas = troca::RecebeFiliais(
        KvDb->Rede, 94, {QStringLiteral("LOJA")}, dia(d), dia(d).Fim.addDays(1), recebido,
        [&](const QString& Pasta, const QString& Arquivo) { return QFile::copy(zip, QDir(Pasta).filePath(Arquivo)); },
        {}, recontaMedindo(recontagens));
    ms.push_back(double(relogio.nsecsElapsed()) / 1e6);
    if (feitas.size() != 1) state.SkipWithError("o pacote não foi incorporado");
  }
  std::vector<double> ordenados(ms);
  std::sort(ordenados.begin(), ordenados.end());
  state.counters["min_ms"] = ordenados.front();
  state.counters["mediana_ms"] = kvbench::percentil(ms, 0.5);
  state.counters["max_ms"] = ordenados.back();
  // The part of it the recount of the package's products takes.
  state.counters["recontagem_mediana_ms"] = kvbench::percentil(recontagens, 0.5);
  state.counters["itens_na_matriz"] = p.valor("select count(*) from vendadet").toDouble();
  // LOJA's products of the days received at minus their items, as a whole recount finds them.
  state.counters["saldos_errados"] =
      p.valor("select count(*) from estoque e where e.empresa='LOJA' and e.saldo<>-(select count(*) from vendadet v "
              "where v.codigo=e.codigo and v.empresa=e.empresa)")
          .toDouble();
}

// What the window ran before after each receiving: the whole stock recount, with
// Arg items of the head office's history (one round).
void BM_RecontagemCompletaDaMatriz_Historico(benchmark::State& state) {
  matrizComHistorico(state.range(0));
  for (auto _ : state) {
    TContagemEstoque contagem(SessaoDoPrograma());
    contagem.Progresso.Texto = [](const QString&) {};
    if (!contagem.ExecutaCurta(false, false)) state.SkipWithError("a contagem não foi feita");
  }
}

}  // namespace

BENCHMARK(BM_MatrizPacoteERecontagem_Historico)
    ->ArgName("itens")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecontagemCompletaDaMatriz_Historico)
    ->ArgName("itens")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilialMontaPacoteDia_2milVendas_10milItens)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoPacoteEmUmaTransacao)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrizRecebePacotesDoDia_2milVendas_10milItens)
    ->ArgName("filiais")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kDias)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
