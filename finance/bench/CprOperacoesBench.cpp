// The accounts screen's operations on several entries where a clerk waits, on
// 200,000 entries: a bulk settlement of 2,000 open payables (one statement per
// row in one transaction, with the progress), a distribution over 200 marked
// entries paid by one cheque, 60 month-step clones of an entry, and the
// receipt of 20 marked receivables settled on print.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include <QDate>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprBaixaMultipla.h"
#include "finance/CprDB.h"
#include "finance/CprRecibo.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

kvtest::Partida& lojaOperacoes() {
  return kvbench::Loja(
      [](kvtest::Partida& p) {
        p.executa("delete from empresa");
        p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S')");
        p.executa("delete from formapag");
        p.executa("insert into formapag (descricao,administracao,ativo) values ('BOLETO',0,'S'),('CHEQUE',0,'S')");
        p.executa("delete from recpag");
        p.executa("insert into recpag (empresa,tipo,documento,cliente,datadocumento,datavencimento,valorprevisto,"
                  "valorreal,tipolancamento,conciliado,formapagamento,operador) "
                  "select if(seq % 3 = 0,'FILIAL','LOJA'),if(seq % 2 = 0,'2','1'),concat('VN-',lpad(seq,8,'0')),"
                  "concat('CLIENTE ',seq % 500),'2025-01-01' + interval (seq % 500) day,"
                  "'2025-02-01' + interval (seq % 500) day,10 + seq % 990,0,'NORMAL','NÃO','BOLETO','BENCH' "
                  "from seq_1_to_200000");
        p.executa("delete from cfblob where nome in ('formaobrigatoriop','principalobrigap','secundarioobrigap',"
                  "'documentoobrigatoriop','datadocumentoobrigatoriop')");
        p.executa("delete from visiemp");
        MontaEmpresasVisiveisDoPrograma();
        kvtest::DireitosDoLogado() = {"cprverpagar", "cprverpago", "cprverusuariologado"};
      },
      QStringLiteral("BENCH"));
}

// The open payables' list as a clerk has it open ("Mostrar 50").
struct ListaPagar {
  SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  EstadoContas e;
  TCprArquivos m{s, e};
  ListaPagar() {
    PreparaTipoConta(e, s, TipoConta::Pagar, DadosDoTipoConta(TipoConta::Pagar).OrdemCampo);
    e.Primeiros50 = true;
    m.LigaRegras();
    m.AbrirContas(e.OrdemLista);
  }
};

// 2,000 open payables of a supplier of their own, due in June 2026.
void BM_BaixaMultipla_2000(benchmark::State& state) {
  kvtest::Partida& p = lojaOperacoes();
  p.executa("delete from recpag where cliente='BAIXA'");
  p.executa("insert into recpag (empresa,tipo,documento,cliente,datavencimento,valorprevisto,valorreal,tipolancamento) "
            "select 'LOJA','1',concat('BX-',seq),'BAIXA','2026-06-01' + interval (seq % 30) day,10 + seq % 90,0,"
            "'NORMAL' from seq_1_to_2000");
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  PedidoBaixaMultipla b;
  b.Tipo = QStringLiteral("1");
  b.Cliente = QStringLiteral("BAIXA");
  const QDate inicio(2026, 6, 1), fim(2026, 6, 30);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.executa("update recpag set tipo='1',valorreal=0,datapagamento=null where cliente='BAIXA'");
    state.ResumeTiming();
    n = ExecutaBaixaMultipla(s, b, inicio, fim, QDate()).Quantidade;
  }
  state.counters["baixados"] = n;
}

// 200 marked payables paid by one cheque: the panel's opening (the amount of
// the marks), its one scratch row and the execution.
void BM_Distribuicao_200Marcas(benchmark::State& state) {
  kvtest::Partida& p = lojaOperacoes();
  ListaPagar lista;
  TCprArquivos& m = lista.m;
  const SessaoFinanceiro& s = lista.s;
  EstadoContas& e = lista.e;
  const QString marcas = s.TabelaMaquina(QStringLiteral("marca"));
  for (auto _ : state) {
    state.PauseTiming();
    p.executa("delete from recpag where tipolancamento='DISTRIBUIDOR'");
    p.executa("update recpag set tipo='1',valorreal=0,datapagamento=null,tipolancamento='NORMAL',"
              "documentoauxiliar='',conciliado='NÃO' where documento between 'VN-00000001' and 'VN-00000400' and "
              "(tipo='1' or tipo='3')");
    ExecutaSqlTmp(QStringLiteral("delete from ") + marcas);
    ExecutaSqlTmp(QStringLiteral("insert into ") + marcas + QStringLiteral(" (marca) select recno from ") +
                  p.amb.banco() +
                  QStringLiteral(".recpag where documento between 'VN-00000001' and 'VN-00000400' and tipo='1'"));
    m.AbrirContas(e.OrdemLista);
    state.ResumeTiming();
    m.AbreDistribuicao();
    m.ArqDistr.FieldByName(QStringLiteral("formapagamento"))->SetAsString(QStringLiteral("CHEQUE"));
    m.ArqDistr.FieldByName(QStringLiteral("numerodocumento"))->SetAsString(QStringLiteral("000001"));
    m.ArqDistr.Post();
    benchmark::DoNotOptimize(m.ExecutaDistribuicao());
    state.PauseTiming();
    m.FechaDistribuicao();
    state.ResumeTiming();
  }
  state.counters["quitados"] = p.valor("select count(*) from recpag where tipolancamento='DISTRIBUIDO'").toDouble();
}

// 60 monthly copies of a payable, in one transaction.
void BM_Clones_60Meses(benchmark::State& state) {
  kvtest::Partida& p = lojaOperacoes();
  ListaPagar lista;
  TCprArquivos& m = lista.m;
  PedidoClone c;
  c.Quantidade = 60;
  c.TemJuros = true;
  c.Juros = 0.5;
  c.IncrementarDocumento = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.Clona(c));
    state.PauseTiming();
    p.executa("delete from recpag where documento like '%-C%'");
    state.ResumeTiming();
  }
}

// The receipt of 20 marked receivables overdue, as the window prepares it
// (marks, rows with their fees, fine and interest) and prints it settling them.
void BM_Recibo_20Marcas(benchmark::State& state) {
  kvtest::Partida& p = lojaOperacoes();
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  const QString marcas = s.TabelaMaquina(QStringLiteral("marca"));
  const QString docs = QStringLiteral("documento between 'VN-00000002' and 'VN-00000040' and tipo in ('2','4')");
  int baixados = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.executa("update recpag set tipo='2',valorreal=0,datapagamento=null where " + docs);
    ExecutaSqlTmp(QStringLiteral("delete from ") + marcas);
    ExecutaSqlTmp(QStringLiteral("insert into ") + marcas + QStringLiteral(" (marca) select recno from ") +
                  p.amb.banco() + QStringLiteral(".recpag where ") + docs);
    state.ResumeTiming();
    PedidoRecibo r;
    r.Marcas = RecnosMarcados(s);
    const ContaRecibo c = CalculaRecibo(LeLinhasRecibo(s, r.Marcas), 2, 0.33, QDate(2026, 6, 15));
    benchmark::DoNotOptimize(c.Principal);
    r.Baixar = true;
    r.Cheque = QStringLiteral("000001");
    r.Multa = 2;
    r.Juros = 0.33;
    baixados = GravaRecibo(s, r).Baixados;
  }
  state.counters["baixados"] = baixados;
}

}  // namespace

BENCHMARK(BM_Recibo_20Marcas)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BaixaMultipla_2000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Distribuicao_200Marcas)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Clones_60Meses)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
