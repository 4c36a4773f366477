// The accounts screen's synthetic listing where a clerk waits: 5,000 listed
// payables of 500 suppliers copied into the listing work table with their
// contacts, laid out and prepared (the first preview page shows then), and
// written as PDF.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprDB.h"
#include "finance/CprImpressaoRegras.h"
#include "finance/gui/CprListagens.h"
#include "platform/KvRelatorio.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

// Seeds one company, 500 suppliers and 5,000 payables, all built from the sequence number so that
// each run lists the same data. Payable 1234, for example, gets document CP-00001234, supplier
// FORNECEDOR 234, an expected value of 254 and a due date of 2025-03-07.
kvtest::Partida& lojaListagem() {
  return kvbench::Loja(
      [](kvtest::Partida& p) {
        p.executa("delete from empresa");
        p.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
        p.executa("delete from fornec");
        // Numbered from 0 to 499 to match the payables' seq % 500, so each payable finds its
        // supplier row and each supplier has ten payables.
        p.executa("insert into fornec (fantasia,empresa,fonecomercial) select concat('FORNECEDOR ',seq),'LOJA',"
                  "concat('71 3333-',lpad(seq,4,'0')) from seq_0_to_499");
        p.executa("delete from recpag");
        p.executa("insert into recpag (empresa,tipo,documento,cliente,datadocumento,datavencimento,valorprevisto,"
                  "valorreal,tipolancamento,conciliado,formapagamento,numerodocumento,historico,operador) "
                  "select 'LOJA','1',concat('CP-',lpad(seq,8,'0')),concat('FORNECEDOR ',seq % 500),"
                  "'2025-01-01' + interval (seq % 300) day,'2025-02-01' + interval (seq % 300) day,10 + seq % 990,0,"
                  "'NORMAL','NÃO','BOLETO',concat('CHQ ',seq),'Compra de mercadorias para revenda','BENCH' "
                  "from seq_1_to_5000");
        p.executa("delete from visiemp");
        MontaEmpresasVisiveisDoPrograma();
        // The assignment replaces the whole set of rights, so nothing granted earlier carries over
        // into the measurement.
        kvtest::DireitosDoLogado() = {"cprverpagar", "cprverusuariologado"};
      },
      QStringLiteral("BENCH"));
}

// Opening the list happens once, before the timed loop. An iteration covers filling the work
// table, building the form, querying and preparing, plus the PDF when asked.
void listagem(benchmark::State& state, bool Pdf) {
  lojaListagem();
  SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  EstadoContas e;
  TCprArquivos m{s, e};
  // Must precede AbrirContas, which is given the order held in e.
  PreparaTipoConta(e, s, TipoConta::Pagar, DadosDoTipoConta(TipoConta::Pagar).OrdemCampo);
  m.LigaRegras();
  m.AbrirContas(e.OrdemLista);
  QTemporaryDir dir;
  int paginas = 0;
  for (auto _ : state) {
    // The fixed date lies after the last due date, 2025-11-27, and keeps the input independent of
    // the day of the run.
    PreencheTrabalhoListagem(s, TipoConta::Pagar, m.RecPag, false, {}, false, QDate(2026, 6, 15));
    DefinicaoListaCpr d = DefinicaoListagemCpr(QStringLiteral("CprSintetico"), TipoConta::Pagar, e.TituloRelatorio,
                                               s.SimboloMoeda);
    TFormularioListaCpr f(s.Tmp, d);
    // The explicit order is needed because SQL promises none without it, and the page content
    // would otherwise vary.
    AbreConsulta(&f.Dados, s.Tmp, QStringLiteral("select * from ") + s.TabelaMaquina(QStringLiteral("temprecpag")) +
                                      QStringLiteral(" order by recno"));
    // Pages are counted and written only after this call has laid them out.
    f.Relatorio()->Prepare();
    paginas = f.Relatorio()->Pages().Quantidade();
    if (Pdf) kv::rel::GravaPdf(f.Relatorio()->Pages(), dir.filePath(QStringLiteral("l.pdf")));
  }
  state.counters["linhas"] = m.RecPag.RecordCount();
  state.counters["paginas"] = paginas;
}

void BM_Sintetica5000_Previa(benchmark::State& state) { listagem(state, false); }
void BM_Sintetica5000_Pdf(benchmark::State& state) { listagem(state, true); }

}  // namespace

// Wall-clock time is reported because the database server works in another process, whose time
// this process's CPU clock would miss.
BENCHMARK(BM_Sintetica5000_Previa)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sintetica5000_Pdf)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
