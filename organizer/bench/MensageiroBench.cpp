// Where a user waits on the messenger and the speed statistics:
// - the user window's poll (pictures, presence, the list, the first unread
//   message) with 50 users and 1,000 stored messages, half of them unread;
// - a conversation window's reading pass over 20 unread messages, moved to history;
// - a statistics run over 50,000 archived activities and 2,000 open ones.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per run in milliseconds.
#include <benchmark/benchmark.h>

#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "organizer/KvVeloRegras.h"
#include "organizer/QsDialogoRegras.h"
#include "organizer/gui/QsUsuario.h"
#include "tests/support/KvBench.h"

namespace {

// The numbers 1 to N as rows "i" of n (the server's sequence engine).
QString sequenciaBench(int N) { return QStringLiteral("(select seq as i from seq_1_to_%1) n").arg(N); }

// Empties the seven tables before filling them, so that rows left by an earlier run can't change
// what is measured.
kvtest::Partida& lojaMensageiro() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"conversa", "conversahst", "usuario", "concluid", "atendcli", "andamat", "icatividade"})
      p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // USUARIO1 to USUARIO50: an even number has activity now and an odd one none, and multiples of
    // 3 are 'M'. USUARIO6 is thus active and 'M', while USUARIO9 is 'M' with no activity time.
    p.executa(QStringLiteral("insert into usuario (usuario,dataatividade,sexo) select concat('USUARIO',i),"
                             "if(i%2=0,now(),null),if(i%3=0,'M','F') from ") + sequenciaBench(50));
    p.executa(QStringLiteral("insert into usuario (usuario,dataatividade) values ('BENCH',now())"));
    // Row i=1 goes from USUARIO2 to USUARIO8, sent a minute ago and unread; even rows carry a
    // received time. No row is addressed to BENCH, which the reading benchmark counts on when it
    // expects exactly its own 20.
    p.executa(QStringLiteral("insert into conversa (usuarioorigem,usuariodestino,datahoraenviado,datahorarecebido,"
                             "assunto) select concat('USUARIO',1+i%50),concat('USUARIO',1+(i*7)%50),"
                             "now() - interval i minute,if(i%2=0,now(),null),repeat('mensagem ',20) from ") + sequenciaBench(1000));
    p.executa(QStringLiteral("insert into icatividade (nomeatividade,pontuacao) values ('Instalação',10),"
                             "('Visita',null),('Suporte',5),('Informativo',1)"));
    // Starts lie 9 minutes apart, so row 50,000 begins 312.5 days after 1 January, on 9 November,
    // still inside the year the statistics benchmark asks for. Row 1 is a 'Visita' from 00:09 to
    // 00:40, since a row ends 30 + i%200 minutes after its start.
    p.executa(QStringLiteral("insert into concluid (numero,responsavel,atendente,resumoproblema,inicio,retornocliente,"
                             "empresa) select concat('C',i),concat('USUARIO',1+i%40),concat('USUARIO',1+i%37),"
                             "elt(1+i%4,'Instalação','Visita','Suporte','Informativo'),'2026-01-01' + interval i*9 "
                             "minute,'2026-01-01' + interval i*9+30+i%200 minute,1+i%3 from ") + sequenciaBench(50000));
    p.executa(QStringLiteral("insert into atendcli (numero,responsavel,atendente,resumoproblema,inicio,empresa) "
                             "select concat('A',i),concat('USUARIO',1+i%40),concat('USUARIO',1+i%37),'Suporte',"
                             "'2026-11-01' + interval i*10 minute,1 from ") + sequenciaBench(2000));
    // The two marks are independent: lido is filled on multiples of 3 and ciente on multiples of
    // 5, so both are set only on multiples of 15.
    p.executa(QStringLiteral("insert into andamat (numero,atendente,lido,ciente) select concat('A',i%2000),"
                             "concat('USUARIO',1+i%37),if(i%3=0,now(),null),if(i%5=0,now(),null) from ") + sequenciaBench(5000));
  });
}

void BM_EnqueteUsuarios_50Usuarios1000Mensagens(benchmark::State& state) {
  lojaMensageiro();
  // One window serves all the passes, so building it stays out of the times.
  TQuastroUsuario u;
  for (auto _ : state) u.MontaX();
  u.TempoMensagem->stop();
}
BENCHMARK(BM_EnqueteUsuarios_50Usuarios1000Mensagens)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 20);
});

void BM_PassagemDeLeitura_20Mensagens(benchmark::State& state) {
  kvtest::Partida& p = lojaMensageiro();
  const QDateTime agora = QDateTime::currentDateTime();
  for (auto _ : state) {
    state.PauseTiming();
    // Stored with the clock paused. A pass that left its 20 unarchived would give the next one 40,
    // which the size check below reports.
    for (int i = 0; i < 20; ++i)
      GravaMensagemQuastro(p.rede(), QStringLiteral("USUARIO9"), QStringLiteral("Bench"), QStringLiteral("oi"), agora);
    state.ResumeTiming();
    // The messages were stored for "Bench" and are read for "BENCH", so the pass succeeds only if
    // both spellings reach the same user.
    const auto m = MensagensNaoLidas(p.rede(), QStringLiteral("BENCH"), QStringLiteral("USUARIO9"));
    QList<int> recnos;
    for (const auto& x : m) recnos << x.Recno;
    if (m.size() != 20 || !ArquivaMensagensLidas(p.rede(), recnos, agora)) state.SkipWithError("passagem incompleta");
  }
}
BENCHMARK(BM_PassagemDeLeitura_20Mensagens)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 20);
});

void BM_Estatistica_50000Arquivadas(benchmark::State& state) {
  kvtest::Partida& p = lojaMensageiro();
  const QDateTime inicio(QDate(2026, 1, 1), QTime(0, 0, 1));
  const QDateTime fim(QDate(2026, 12, 31), QTime(23, 59, 59));
  for (auto _ : state) {
    const auto e = CalculaVelocidade(p.rede(), inicio, fim, QDateTime::currentDateTime());
    GravaRankingVelocidade(&p.amb.db().Tmp, e.Ranking);
    // A floor and not an exact count: a run that sums fewer than 30,000 is reported as an error
    // instead of a time.
    if (SomaVelocidade(e.Concluido) < 30000) state.SkipWithError("contagem incompleta");
  }
}
BENCHMARK(BM_Estatistica_50000Arquivadas)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 10);
});

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
