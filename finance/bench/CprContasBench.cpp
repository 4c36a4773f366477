// The accounts screen where a clerk waits, on 500,000 entries (300,000 of them
// open receivables): opening "Contas a Receber" from the menu's opener until
// the caption shows its count and total, with and without "Mostrar 50"; a
// filter of three criteria (a customer, a due period and a company) on the open
// screen; the re-sorting of the kinds when the screen closes after a post; and
// the save of a new payable through the posting rules whose item the
// apportionment splits by three rules, on the list of open payables as a clerk
// has it open ("Mostrar 50"), one save per repetition.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "finance/CprDB.h"
#include "finance/gui/CprArq.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

kvtest::Partida& lojaContas() {
  return kvbench::Loja(
      [](kvtest::Partida& p) {
        p.executa("delete from empresa");
        p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S')");
        p.executa("delete from cliente");
        p.executa("insert into cliente (fantasia,nome,codigo) select concat('CLIENTE ',lpad(seq,5,'0')),"
                  "concat('RAZAO ',seq),lpad(seq,6,'0') from seq_1_to_20000");
        p.executa("delete from recpag");
        // 60 % open receivables, 30 % received, 5 % open and 5 % paid payables;
        // every 1000th receivable carries a payment, so the close has rows to move.
        p.executa("insert into recpag (empresa,tipo,documento,cliente,datadocumento,datavencimento,valorprevisto,"
                  "valorreal,datapagamento,tipolancamento,conciliado,formapagamento,operador) "
                  "select if(seq % 3 = 0,'FILIAL','LOJA'),"
                  "case when seq % 20 < 12 then '2' when seq % 20 < 18 then '4' when seq % 20 = 18 then '1' else '3' end,"
                  "concat('VN-',lpad(seq,8,'0'),'/01-F1'),concat('CLIENTE ',lpad(seq % 20000 + 1,5,'0')),"
                  "'2025-01-01' + interval (seq % 500) day,'2025-02-01' + interval (seq % 500) day,10 + seq % 990,"
                  "if(seq % 20 >= 12 and seq % 20 < 18 or seq % 20 = 19 or seq % 1000 = 5,10 + seq % 990,0),"
                  "if(seq % 20 >= 12 and seq % 20 < 18 or seq % 20 = 19 or seq % 1000 = 5,"
                  "'2025-03-01' + interval (seq % 400) day,null),'NORMAL','NÃO','BOLETO','BENCH' "
                  "from seq_1_to_500000");
        p.executa("delete from visiemp");
        MontaEmpresasVisiveisDoPrograma();
        kvtest::DireitosDoLogado() = {"cprverpagar", "cprverpago", "cprverreceber", "cprverrecebido",
                                    "cprverusuariologado", "cprverhistorico"};
      },
      QStringLiteral("BENCH"));
}

void fechaTela() {
  if (CprContas) CprContas->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void abreReceber(benchmark::State& state, bool Primeiros50) {
  lojaContas();
  Variaveis->ListaConfigLocal.removeAll(QStringLiteral("financeirorecarrega50"));
  if (Primeiros50) Variaveis->ListaConfigLocal << QStringLiteral("financeirorecarrega50");
  for (auto _ : state) {
    AbreContasFinanceiro(QStringLiteral("Receber"));
    benchmark::DoNotOptimize(CprContas->Caption());
    state.PauseTiming();
    state.counters["linhas"] = CprContas->Arquivos->RecPag.RecordCount();
    state.counters["eventos"] = static_cast<double>(CprContas->Estado.QuantidadeLista);
    fechaTela();
    state.ResumeTiming();
  }
}

void BM_AbreReceber_500mil(benchmark::State& state) { abreReceber(state, false); }
void BM_AbreReceber_500mil_Mostrar50(benchmark::State& state) { abreReceber(state, true); }

void BM_FiltroTresCriterios(benchmark::State& state) {
  lojaContas();
  Variaveis->ListaConfigLocal.removeAll(QStringLiteral("financeirorecarrega50"));
  AbreContasFinanceiro(QStringLiteral("Receber"));
  TCprContas* t = CprContas;
  t->ClienteFilter->setText(QStringLiteral("CLIENTE 001"));
  t->InicioPrevisto->SetText(QStringLiteral("01/03/2025"));
  t->FimPrevisto->SetText(QStringLiteral("30/06/2025"));
  for (int i = 0; i < t->CbEmpresa->count(); ++i)
    t->CbEmpresa->item(i)->setCheckState(t->CbEmpresa->item(i)->text() == u"LOJA" ? Qt::Checked : Qt::Unchecked);
  for (auto _ : state) {
    t->FiltroSigaClick(t->BtFiltroSiga);
    benchmark::DoNotOptimize(t->Caption());
  }
  state.counters["eventos"] = static_cast<double>(t->Estado.QuantidadeLista);
  fechaTela();
}

void BM_ReorganizaAoFechar_500mil(benchmark::State& state) {
  kvtest::Partida& p = lojaContas();
  SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  EstadoContas e;
  PreparaTipoConta(e, s, TipoConta::Receber, QString());
  TCprArquivos m(s, e);
  for (auto _ : state) {
    state.PauseTiming();
    // What a day's posts leave: 500 receivables paid, 500 received ones reopened.
    p.executa("update recpag set datapagamento='2026-06-15',valorreal=valorprevisto where tipo='2' and recno % 600 = 7");
    p.executa("update recpag set datapagamento=null,valorreal=0 where tipo='4' and recno % 300 = 11");
    state.ResumeTiming();
    benchmark::DoNotOptimize(m.Translacao());
  }
}

// A new payable of 1.000,00 saved through the posting rules: every check, the
// transaction with the row, its number, its three shares and its log rows, and
// the list read again with the entry as the shares' origin.
void BM_GravaNovaComRateio_500mil(benchmark::State& state) {
  static bool preparada = false;
  kvtest::Partida& p = lojaContas();
  if (!preparada) {
    preparada = true;
    for (const char* t : {"conta", "formapag", "ccustop", "ccustos", "prisec", "fornec", "rateio"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into conta (clienteconta,ativa) values ('BANCO 1','S')");
    p.executa("insert into formapag (descricao,administracao,ativo) values ('BOLETO',0,'S')");
    p.executa("insert into ccustop (descricao,tipox) values ('DESPESAS','D'),('GERAL','A')");
    p.executa("insert into ccustos (descricao,tipox) values ('ALUGUEL','D'),('DIVERSOS','A')");
    p.executa("insert into fornec (fantasia,empresa) values ('FORNECEDOR X','LOJA')");
    p.executa("insert into rateio (empresarateio,secundario,empresa,principalratiar,secundarioratiar,percentual) values "
              "('','ALUGUEL','LOJA','DESPESAS','ALUGUEL',50),('','ALUGUEL','FILIAL','GERAL','DIVERSOS',30),"
              "('','ALUGUEL','LOJA','GERAL','DIVERSOS',20)");
    p.executa("delete from cfblob where nome in ('numerochequeobrigatoriop','historicoobrigatoriop','contaobrigatoriop',"
              "'formaobrigatoriop','secundarioobrigap','principalobrigap','documentoobrigatoriop','clienteobrigatoriop',"
              "'mudadiautil','obrigatoriolancardiferenca')");
    kvtest::DireitosDoLogado() << QStringLiteral("cprincluirpagar") << QStringLiteral("cpralterarpagar");
  }
  Variaveis->ListaConfigLocal.removeAll(QStringLiteral("financeirorecarrega50"));
  Variaveis->ListaConfigLocal << QStringLiteral("financeirorecarrega50");
  SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  s.EmpresasVisiveis = {QStringLiteral("LOJA"), QStringLiteral("FILIAL")};
  EstadoContas e;
  PreparaTipoConta(e, s, TipoConta::Pagar, DadosDoTipoConta(TipoConta::Pagar).OrdemCampo);
  e.Primeiros50 = true;
  TCprArquivos m(s, e);
  m.LigaRegras();
  m.AbrirContas(e.OrdemLista);
  const auto poe = [&m](const char* Campo, const QVariant& Valor) {
    m.RecPag.FieldByName(QLatin1String(Campo))->SetValue(Valor);
  };
  for (auto _ : state) {
    m.Inclui();
    poe("Empresa", QStringLiteral("LOJA"));
    poe("Tipo", QStringLiteral("1"));
    poe("Conciliado", QStringLiteral("NÃO"));
    poe("Tipolancamento", QStringLiteral("NORMAL"));
    poe("Cliente", QStringLiteral("FORNECEDOR X"));
    poe("CustoPrincipal", QStringLiteral("DESPESAS"));
    poe("Custosecundario", QStringLiteral("ALUGUEL"));
    poe("Formapagamento", QStringLiteral("BOLETO"));
    poe("Clienteconta", QStringLiteral("BANCO 1"));
    poe("historico", QStringLiteral("Aluguel"));
    poe("VALORPREVISTO", 1000.0);
    poe("DATADOCUMENTO", QDate(2026, 6, 15));
    poe("DATAVENCIMENTO", QDate(2026, 6, 17));
    m.RecPag.Post();
    // Apart: the list read again alone, as the save reads it after the shares.
    state.PauseTiming();
    QElapsedTimer relogio;
    relogio.start();
    m.Reabre();
    state.counters["relista_ms"] = double(relogio.nsecsElapsed()) / 1e6;
    state.ResumeTiming();
  }
  state.counters["parcelas"] = p.valor("select count(*) from recpag where tipolancamento='DISTRIBUIDO'").toDouble();
}

}  // namespace

BENCHMARK(BM_GravaNovaComRateio_500mil)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 200); })
    ->UseRealTime();
BENCHMARK(BM_AbreReceber_500mil)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbreReceber_500mil_Mostrar50)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroTresCriterios)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReorganizaAoFechar_500mil)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
