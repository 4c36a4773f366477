// Where the owner waits on the accounts' figures, over 500,000 rows of recpag
// and 500,000 of hstconta spread over 50 accounts and two years: the balances of
// every account for a month, a 10,000-line bank statement built and printed to
// the preview, and a 12-month income statement computed and laid out.
//
// Run with the test server started (scripts/testdb.sh durable <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QMap>

#include "app/ImpressaoExtrato.h"
#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "finance/CprDreRegras.h"
#include "finance/CprExtratoRegras.h"
#include "finance/CprSaldoRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

kvtest::Partida& lojaSaldos() {
  return kvbench::Loja(
      [](kvtest::Partida& p) {
        p.executa("delete from empresa");
        p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S')");
        p.executa("delete from visiemp");
        MontaEmpresasVisiveisDoPrograma();
        p.executa("delete from conta");
        p.executa("insert into conta (empresa,clienteconta,limite,lastro,tipo,ativa) select if(seq % 2,'LOJA','FILIAL'),"
                  "concat('CONTA ',lpad(seq,2,'0')),1000,100,'C','S' from seq_0_to_49");
        for (const char* t : {"recpag", "hstconta"}) {
          const bool vivo = QLatin1String(t) == QLatin1String("recpag");
          p.executa(QStringLiteral(
                        "insert into %1 (empresa,cliente,documento,clienteconta,tipo,custoprincipal,custosecundario,"
                        "historico,formapagamento,numerodocumento,valorprevisto,valorreal,datavencimento,datapagamento,"
                        "conciliado,tipolancamento) select if(seq % 3,'LOJA','FILIAL'),concat('CLIENTE ',seq % 900),"
                        "concat('D',seq),concat('CONTA ',lpad(seq % 50,2,'0')),%2,concat('CENTRO ',seq % 40),'PLANO',"
                        "'Lançamento','BOLETO',seq % 7000,10 + seq % 990,%3,'2025-01-01' + interval (seq div 50 % 730) day,"
                        "%4,if(seq % 4,'SIM','NÃO'),if(seq % 97 = 0,'DISTRIBUIDO','NORMAL') from seq_1_to_500000")
                        .arg(QLatin1String(t),
                             vivo ? QStringLiteral("elt(1 + seq div 50 % 6,'1','2','3','4','5','6')")
                                  : QStringLiteral("elt(1 + seq div 50 % 3,'3','4','6')"),
                             vivo ? QStringLiteral("if(seq div 50 % 6 in (2,3,5),10 + seq % 990,0)")
                                  : QStringLiteral("10 + seq % 990"),
                             vivo ? QStringLiteral("if(seq div 50 % 6 in (2,3,5),'2025-01-01' + interval (seq div 50 % "
                                                   "730) day,null)")
                                  : QStringLiteral("'2024-06-01'")));
        }
        kvtest::DireitosDoLogado() = {"cpracessoinvestimento"};
      },
      QStringLiteral("BENCH"));
}

void BM_Saldos(benchmark::State& state) {
  lojaSaldos();
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  PedidoSaldo q;
  q.Inicio = QDate(2026, 6, 1);
  q.Fim = QDate(2026, 6, 30);
  int n = 0;
  for (auto _ : state) n = int(ProcessaSaldo(s, q, QDate(2026, 6, 15)).size());
  state.counters["contas"] = n;
}
BENCHMARK(BM_Saldos)->Unit(benchmark::kMillisecond)->Iterations(5);

// One account's future statement over the two years: its 10,000 lines built
// and printed to the preview (the pages prepared and shown).
void BM_Extrato10000NaPrevia(benchmark::State& state) {
  lojaSaldos();
  InstalaImpressaoExtrato();
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  PedidoExtrato q;
  q.Conta = QStringLiteral("CONTA 07");
  q.Inicio = QDate(2025, 1, 1);
  q.Fim = QDate(2026, 12, 31);
  q.Tipo = TipoExtrato::Futuro;
  int linhas = 0, paginas = 0;
  for (auto _ : state) {
    const ExtratoBancario e = GeraExtrato(s, q);
    linhas = int(e.Linhas.size());
    ImprimeExtratoBancario(q, e, s, nullptr);
    state.PauseTiming();
    if (PreImprimeNovo) {
      paginas = int(PreImprimeNovo->Paginas()->Lista.size());
      PreImprimeNovo->Close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["linhas"] = linhas;
  state.counters["paginas"] = paginas;
}
BENCHMARK(BM_Extrato10000NaPrevia)->Unit(benchmark::kMillisecond)->Iterations(3);

PedidoDre pedidoDre12Meses() {
  PedidoDre q;
  q.Inicio = QDate(2025, 7, 1);
  q.Fim = QDate(2026, 6, 30);
  q.Receita = q.Despesa = EmpresasMarcadasDre({"LOJA", "FILIAL"}, {"LOJA", "FILIAL"});
  return q;
}

// The statement's total column worked out plainly, one grouped statement per
// source selection and period part, as a check of the single pass: side and cost
// centre -> total in cents.
QMap<QString, qint64> totaisDreDeReferencia(kvtest::Partida& p) {
  QMap<QString, qint64> r;
  const struct {
    char Lado;
    bool Previsto;
    const char* Tipos;
  } selecoes[] = {{'1', true, "'2'"}, {'1', false, "'4'"}, {'2', true, "'1','5'"}, {'2', false, "'3','6'"}};
  for (const auto& c : selecoes) {
    const QString data = c.Previsto ? QStringLiteral("datavencimento") : QStringLiteral("datapagamento");
    const QString soma = c.Previsto ? QStringLiteral("valorprevisto") : QStringLiteral("valorreal");
    // The months before the current one whole; in the current one the open items
    // from the 15th, the settled ones whole.
    const QString atual = c.Previsto ? data + QStringLiteral(" between '2026-06-15' and '2026-06-30'")
                                     : data + QStringLiteral(" between '2026-06-01' and '2026-06-30'");
    for (const QString& linha :
         p.linhas(QStringLiteral("select concat(custoprincipal,'|',round(sum(") + soma +
                  QStringLiteral(")*100)) from recpag where tipo in (") + QLatin1String(c.Tipos) +
                  QStringLiteral(") and empresa<>'' and coalesce(tipolancamento,'')<>'DISTRIBUIDOR' and ((") + data +
                  QStringLiteral(" between '2025-07-01' and '2026-05-31') or (") + atual +
                  QStringLiteral(")) group by custoprincipal")))
      r[QString(QChar::fromLatin1(c.Lado)) + linha.section(u'|', 0, 0).toLower()] += linha.section(u'|', 1).toLongLong();
  }
  return r;
}

// The floor of the statement: one grouped read of recpag over the same months.
const char* const kChaoDre =
    "select concat(tipo,custoprincipal,sum(valorprevisto),sum(valorreal)) from recpag where datavencimento between "
    "'2025-07-01' and '2026-06-30' or datapagamento between '2025-07-01' and '2026-06-30' group by tipo,custoprincipal";

// The statement computed and laid out; after each run, untimed, its floor read
// once, so that both see the same moment of the server (chao_ms and the ratio
// of the medians, razao_chao).
void BM_Dre12Meses(benchmark::State& state) {
  kvtest::Partida& p = lojaSaldos();
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  const PedidoDre q = pedidoDre12Meses();
  int linhas = 0;
  GradeDre g;
  std::vector<double> dre, chao;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    CalculaDre(s, q, QDate(2026, 6, 15));
    g = MontaGradeDre(s);
    dre.push_back(double(t.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    linhas = g.Linhas();
    t.start();
    p.linhas(QString::fromLatin1(kChaoDre));
    chao.push_back(double(t.nsecsElapsed()) / 1e6);
    state.ResumeTiming();
  }
  state.counters["linhas"] = linhas;
  if (!dre.empty()) {
    state.counters["dre_mediana_ms"] = kvbench::percentil(dre, 0.5);
    state.counters["chao_ms"] = kvbench::percentil(chao, 0.5);
    state.counters["razao_chao"] = kvbench::percentil(dre, 0.5) / kvbench::percentil(chao, 0.5);
  }
  // The result against the plain statements on the same data.
  QMap<QString, qint64> obtido;
  char lado = '1';
  for (int l = 1; l < g.Linhas(); ++l) {
    if (l == g.LinhaSubReceita) {
      lado = '2';
      continue;
    }
    if (l == g.LinhaSubDespesa || l == g.LinhaSaldo) continue;
    if (const std::optional<Currency> v = g.Valor(l, g.ColunaTotal()))
      obtido[QString(QChar::fromLatin1(lado)) + g.Rotulos.value(l - 1).trimmed().mid(4).toLower()] =
          qint64(v->bruto() / 100);
  }
  if (obtido != totaisDreDeReferencia(p)) state.SkipWithError("o DRE difere das somas feitas sem ele");
}
BENCHMARK(BM_Dre12Meses)->Unit(benchmark::kMillisecond)->Iterations(9);

// The floor: one grouped scan of recpag over the same months, nothing else.
void BM_Dre12MesesChaoUmaVarredura(benchmark::State& state) {
  kvtest::Partida& p = lojaSaldos();
  int linhas = 0;
  for (auto _ : state)
    linhas = int(p.linhas(QString::fromLatin1(kChaoDre)).size());
  state.counters["linhas"] = linhas;
}
BENCHMARK(BM_Dre12MesesChaoUmaVarredura)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
