// The debt collection screen where a clerk waits, on 100,000 open receivables
// and 50,000 collection occurrences: opening the screen from the menu's opener
// until the list, the caption and the four ageing buckets are shown; and
// carrying out a renegotiation of 50 receivables into 24 instalments with an
// entry (archive, deletion, number, new receivables and bordero rows in one
// transaction).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "db/GenericoDb.h"
#include "finance/CobraDb.h"
#include "finance/gui/Cobra.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Each table is emptied before it is filled, so the row counts are exact whatever the test
// database held before.
kvtest::Partida& lojaCobranca() {
  return kvbench::Loja(
      [](kvtest::Partida& p) {
        p.executa("delete from empresa");
        p.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
        p.executa("delete from cliente");
        // Odd customers get juros 1 and even ones 0, so half the list carries interest and half
        // none; multa is 2 throughout.
        p.executa("insert into cliente (fantasia,nome,juros,multa) select concat('CLIENTE ',lpad(seq,5,'0')),"
                  "concat('RAZAO ',seq),seq % 2,2 from seq_1_to_5000");
        p.executa("delete from recpag");
        // Twenty receivables per customer, with no payment date. As 200 divides 5000, a customer's
        // twenty share one due date and only their amounts vary: seq 5000 and 10000 both fall to
        // CLIENTE 00001, due 2026-06-10, at 60 and 110. Due dates span the 200 days ending there,
        // which gives the ageing buckets their spread.
        p.executa("insert into recpag (empresa,tipo,documento,cliente,datadocumento,datavencimento,valorprevisto,"
                  "tipolancamento,formapagamento) select 'LOJA','2',concat('VN-',lpad(seq,8,'0')),"
                  "concat('CLIENTE ',lpad(seq % 5000 + 1,5,'0')),'2026-01-02','2026-06-10' - interval (seq % 200) day,"
                  "10 + seq % 990,'NORMAL','BOLETO' from seq_1_to_100000");
        p.executa("delete from ocorreu");
        // Ten occurrences per customer, each concluded at the moment of its contact.
        p.executa("insert into ocorreu (cliente,operador,ocorrencia,id_ocorrencia,contato,datahoracontato,"
                  "datahoraconcluido) select concat('CLIENTE ',lpad(seq % 5000 + 1,5,'0')),'ANA','LIGOU',1,'ELE',"
                  "'2026-06-01 10:00:00' - interval (seq % 90) day,'2026-06-01 10:00:00' - interval (seq % 90) day "
                  "from seq_1_to_50000");
        p.modulo->CriaTmpMarca();
      },
      QStringLiteral("BENCH"));
}

void BM_AbreCobranca(benchmark::State& state) {
  lojaCobranca();
  for (auto _ : state) {
    AbreCobranca();
    // Inside the timed part, so that work the opening leaves in the event queue, such as painting,
    // counts too.
    QCoreApplication::processEvents();
    state.PauseTiming();
    // Read before the close, while the open screen and its data module can still be reached.
    state.counters["registros"] = CobrancaAberta()->Arquivos->Totais.Registros;
    CobrancaAberta()->Close();
    // processEvents does not deliver deferred deletions outside a running event loop; without
    // this, a screen released through deleteLater would linger into the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_Renegociacao50Em24(benchmark::State& state) {
  kvtest::Partida& p = lojaCobranca();
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  // The centre, plan and form the renegotiation names, registered for revenue.
  for (const char* t : {"ccustop", "ccustos"})
    p.executa(QStringLiteral("insert into %1 (descricao,tipox) select d,'R' from (select 'VENDAS' d union select "
                             "'MERCADORIAS') n where not exists (select 1 from %1 where descricao=n.d)")
                  .arg(QLatin1String(t)));
  p.executa("insert into formapag (descricao,ativo) select 'BOLETO','S' from dual where not exists "
            "(select 1 from formapag where descricao='BOLETO')");
  for (auto _ : state) {
    state.PauseTiming();
    // Made anew each round, because the renegotiation takes these rows away.
    p.executa("insert into recpag (empresa,tipo,documento,cliente,datavencimento,valorprevisto,tipolancamento) "
              "select 'LOJA','2',concat('RN-',seq),'DEVEDOR','2026-05-01',100,'NORMAL' from seq_1_to_50");
    Renegociacao r;
    r.Empresa = QStringLiteral("LOJA");
    r.Cliente = QStringLiteral("DEVEDOR");
    r.Principal = QStringLiteral("VENDAS");
    r.Secundario = QStringLiteral("MERCADORIAS");
    r.FormaPagamento = QStringLiteral("BOLETO");
    r.Origem = QStringLiteral("Compras");
    for (const QString& x : p.linhas("select recno from recpag where cliente='DEVEDOR' and documento like 'RN-%'"))
      r.Recnos << x.toInt();
    DadosPlano d;
    // The 50 receivables of 100 add up to 5000, with no correction on top. The plan and the
    // renegotiation must carry the same sums; less the entry of 200, 4800 is left for the 24
    // instalments.
    d.Corrigido = d.Divida = r.ValorCorrigido = r.ValorDivida = Currency(5000.0);
    d.Entrada = Currency(200.0);
    d.DataEntrada = d.Hoje = QDate::currentDate();
    d.PrimeiraParcela = QDate::currentDate().addMonths(1);
    d.Parcelas = QStringLiteral("24");
    d.JurosDia = 0.03;
    r.Plano = MontaPlano(d, QStringLiteral("BENCH"));
    state.ResumeTiming();
    const ResultadoRenegociacao feito = EfetivaRenegociacao(s, r);
    state.PauseTiming();
    // 25 documents are the entry plus 24 instalments; another count means the timed call did
    // different work.
    if (feito.Recusado() || feito.Documentos.size() != 25) state.SkipWithError("renegociação recusada");
    // DEVEDOR is not among the seeded customers, so this clears the round's receivables and leaves
    // the 100,000 untouched.
    p.executa("delete from recpag where cliente='DEVEDOR'");
    state.ResumeTiming();
  }
}

}  // namespace

// A fixed count keeps the library from repeating the costly untimed steps while it searches for a
// suitable number of iterations.
BENCHMARK(BM_AbreCobranca)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Renegociacao50Em24)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
