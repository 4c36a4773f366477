// Where a clinic's or a shop's user waits on the professionals' agenda and the time clock:
// - generating three months of slots for 10 professionals (Monday to Friday,
//   morning and afternoon by 30 minutes, 2 chairs), regenerated over the last run;
// - building a 31-day time sheet and filling its print work table;
// - the supervisor's whole wait in the window: the administration page entered
//   (the month's sheet built and shown) and the sheet printed to a PDF file.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per run in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "organizer/ClDentistaRegras.h"
#include "organizer/KvPontoRegras.h"
#include "organizer/gui/KvPonto.h"
#include "platform/gui/KvDialogoGui.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

kvtest::Partida& lojaAgenda() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"dentista", "segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo", "ponto"})
      p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    for (int i = 1; i <= 10; ++i)
      p.executa(QStringLiteral("insert into dentista (id_dentista,nome) values (%1,'DR %1')").arg(i));
    p.executa("delete from vendedor where apelido='PONTO'");
    QString colunas = "apelido,registrapontoeletronico", valores = "'PONTO','S'";
    for (const char* d : {"Seg", "Ter", "Qua", "Qui", "Sex"}) {
      colunas += QStringLiteral(",%1Entradaturnoum,%1Saidaturnoum,%1Entradaturnodois,%1Saidaturnodois").arg(d);
      valores += ",'08:00','12:00','13:00','18:00'";
    }
    p.executa("insert into vendedor (" + colunas + ") values (" + valores + ")");
  }, QStringLiteral("PONTO"));
}

void BM_GeraAgenda_10Profissionais3Meses(benchmark::State& state) {
  kvtest::Partida& p = lojaAgenda();
  HorarioAtendimento h;
  for (int d = 0; d < 5; ++d) {
    h[d][0] = {QStringLiteral("08:00"), QStringLiteral("12:00"), 30, 2};
    h[d][1] = {QStringLiteral("13:00"), QStringLiteral("18:00"), 30, 2};
  }
  // The hours stored as generated: the generation refuses hours other than the stored ones.
  for (const char* d : {"Seg", "Ter", "Qua", "Qui", "Sex"})
    p.executa(QStringLiteral("update dentista set %1ManIni='08:00',%1ManFim='12:00',%1ManInt=30,%1ManCad=2,"
                             "%1TarIni='13:00',%1TarFim='18:00',%1TarInt=30,%1TarCad=2")
                  .arg(QLatin1String(d)));
  QList<int> recnos;
  for (int i = 1; i <= 10; ++i)
    recnos << p.valor(QStringLiteral("select recno from dentista where nome='DR %1'").arg(i)).toInt();
  for (auto _ : state)
    for (int i = 1; i <= 10; ++i)
      if (!GeraAgenda(p.rede(), recnos[i - 1], QStringLiteral("DR %1").arg(i), h, QDate(2027, 1, 1), QDate(2027, 3, 31),
                      QStringLiteral("Bench"))
               .isEmpty())
        state.SkipWithError("geração recusada");
}
BENCHMARK(BM_GeraAgenda_10Profissionais3Meses)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 3);
});

void BM_FolhaDePonto_31Dias(benchmark::State& state) {
  kvtest::Partida& p = lojaAgenda();
  for (auto _ : state) {
    const auto f = MontaFolhaPonto(p.rede(), QStringLiteral("PONTO"), QDate(2026, 10, 1), QDate(2026, 10, 31));
    const auto imp = PreparaImpressaoPonto(p.rede(), QStringLiteral("PONTO"), QDate(2026, 10, 1),
                                           QDate(2026, 10, 31), f.Figuras);
    if (f.Dias.size() != 31 || imp.Linhas.size() != 31) state.SkipWithError("folha incompleta");
  }
}
BENCHMARK(BM_FolhaDePonto_31Dias)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); });

void BM_FolhaDePonto_31DiasNaJanelaEImpressa(benchmark::State& state) {
  using namespace kv::teste;
  kvtest::Partida& p = lojaAgenda();
  kvtest::ImpressoraPdf pdf;
  kvtest::DireitosDoLogado() = {"pontoeletronicoadministracao"};
  for (auto _ : state) {
    p.roteiro.janela(comoJanela<TPontoEletronico>([](TPontoEletronico* f) {
      f->Pg->setCurrentIndex(1);  // the month's sheet built and shown
      pressiona("Preview")(f);
      f->Close();
    }));
    p.roteiro.janela(comoJanela<TPreImprimeNovo>([](TPreImprimeNovo* v) {
      v->ImprimirPreImpressao->click();
      v->SigaImpressao->click();
      v->BtSair->click();
    }));
    AbrePontoEletronico();
    if (!p.roteiro.textos().isEmpty()) state.SkipWithError(qPrintable(p.roteiro.textos().join(u'|')));
  }
  kvtest::DireitosDoLogado().clear();
  if (pdf.trabalhos().size() != int(state.iterations())) state.SkipWithError("folha não impressa");
}
BENCHMARK(BM_FolhaDePonto_31DiasNaJanelaEImpressa)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 10);
});

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
