// Where a cashier waits in the account centre: "Executar" of a card settlement in
// three instalments (to the commit and the receipt question), and a distribution
// of one payment over 20 marked instalments. Each repetition settles a fresh
// instalment; the median and the 95th percentile of 200 repetitions are reported.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "customers/VidaBaixaRegras.h"
#include "customers/VidaDistribuirRegras.h"
#include "db/KvConnect.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaVida() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"recpag", "caixa", "formapag", "conta", "cliente"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into formapag (descricao,clienteconta,dias,administracao,qtdediv) values "
              "('DINHEIRO','',0,0,1),('CARTAO 3X','BANCO-CARTAO',30,3,3)");
    p.executa("insert into conta (clienteconta) values ('CAIXA-01'),('BANCO-CARTAO')");
    p.executa("insert into cliente (fantasia,nome) values ('MARIA','MARIA DA SILVA')");
    // Other customers' history, so the postings run over a table of some size.
    p.executa("insert into recpag (empresa,cliente,documento,datavencimento,valorprevisto,formapagamento,tipo) "
              "select 'LOJA',concat('CLIENTE ',seq%500),concat('VN-',lpad(seq,8,'0'),'-F01'),'2026-01-10',100,"
              "'DINHEIRO',elt(1+seq%2,'2','4') from seq_1_to_50000");
    VendaContaCliente = QStringLiteral("CAIXA-01");
    CartaoPrincipal = QStringLiteral("CARTAO");
    DefineEmpresaLogada(QStringLiteral("LOJA"));
  });
}

TZConnection* redeVida() { return &lojaVida().amb.db().Rede; }

int proximaVida = 0;

// A fresh open instalment of MARIA; its recno.
QString novaParcelaVida() {
  const QString doc = QStringLiteral("BM-%1-F01").arg(++proximaVida, 6, 10, QLatin1Char('0'));
  ExecutaSql(QStringLiteral("insert into recpag (empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,"
                            "valorreal,formapagamento,tipo,tipolancamento) values ('LOJA','MARIA','") +
                 doc + QStringLiteral("',curdate(),date_add(curdate(),interval 10 day),100,0,'DINHEIRO','2','NORMAL')"),
             redeVida());
  return PegaValorSql(QStringLiteral("select recno from recpag where documento='") + doc + u'\'', redeVida());
}

BaixaVida baixaVidaBench(const QStringList& recnos) {
  BaixaVida b;
  b.Sessao = SessaoDoPrograma();
  b.Cliente = LeClienteBaixa(QStringLiteral("MARIA"), redeVida());
  b.Marcadas = LeParcelas(recnos, redeVida());
  b.Operador = QStringLiteral("Bench");
  return b;
}

const PerguntaBaixa simDepoisNao = [](const AvisoBaixa& a) {
  return a.Texto.contains(QStringLiteral("distribuir")) ? QStringLiteral("SIM") : QStringLiteral("NAO");
};

void BM_ExecutarCartaoTresParcelas(benchmark::State& state) {
  lojaVida();
  for (auto _ : state) {
    state.PauseTiming();
    BaixaVida b = baixaVidaBench({novaParcelaVida()});
    AbreBaixaUnica(b, AgoraServidor(redeVida()));
    b.Forma = QStringLiteral("CARTAO 3X");
    b.Qtde = QStringLiteral("3");
    state.ResumeTiming();
    if (ExecutaBaixa(b, simDepoisNao, redeVida()).Desfecho != DesfechoBaixa::Total) state.SkipWithError("not settled");
  }
}

void BM_DistribuicaoVinteParcelas(benchmark::State& state) {
  lojaVida();
  const QDate hoje = QDate::fromString(AgoraServidor(redeVida()).DataTexto, QStringLiteral("dd/MM/yyyy"));
  for (auto _ : state) {
    state.PauseTiming();
    QStringList recnos;
    for (int i = 0; i < 20; ++i) recnos << novaParcelaVida();
    BaixaVida b = baixaVidaBench(recnos);
    DistribuicaoVida d = AbreDistribuicao(b, true, hoje);
    LinhaDistribuicao l = NovaLinha(d, b, hoje);
    l.Forma = QStringLiteral("DINHEIRO");
    l.Conta = QStringLiteral("CAIXA-01");
    GravaLinha(d, -1, l, hoje, redeVida());
    state.ResumeTiming();
    if (!ExecutaDistribuicao(b, d, simDepoisNao, redeVida()).Gravada) state.SkipWithError("not distributed");
  }
}

}  // namespace

BENCHMARK(BM_ExecutarCartaoTresParcelas)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 200); })
    ->UseRealTime();
BENCHMARK(BM_DistribuicaoVinteParcelas)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 200); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
