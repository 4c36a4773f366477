// The composer's "Siga" until the SMTP sink holds the message: three 1 MB
// pictures inline and two 500 KB attachments, over STARTTLS with the test CA
// (p50 and p95 over 20 sends), and how long the GUI's event loop went without
// running meanwhile (a 5 ms timer's largest gap, reported as
// "laco_max_ms" and its mean over the runs).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per send in milliseconds.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include "app/core/FrmVariaveis_Usuario.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvSigilo.h"
#include "organizer/InternetEnviarEmail.h"
#include "organizer/gui/GrEmailEnviar.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvSmtpTeste.h"

namespace {

struct CenarioEmail {
  QTemporaryDir pasta;
  QStringList imagens, anexos;
  std::unique_ptr<kvtest::SorvedouroSmtp> sink;
};

CenarioEmail& cenarioEmail() {
  static CenarioEmail c = [] {
    CenarioEmail r;
    const auto grava = [&](const QString& nome, int tamanho) {
      QByteArray dados(tamanho, '\0');
      QRandomGenerator g(42);
      for (char& b : dados) b = char(g.bounded(256));
      QFile f(r.pasta.filePath(nome));
      f.open(QIODevice::WriteOnly);
      f.write(dados);
      return f.fileName();
    };
    for (int i = 1; i <= 3; ++i) r.imagens << grava(QStringLiteral("p00%1pdfrel.jpg").arg(i), 1 << 20);
    r.anexos << grava(QStringLiteral("relatorio.pdf"), 500 << 10) << grava(QStringLiteral("notas.xml"), 500 << 10);
    const auto& cert = kvtest::certificadosTeste();
    r.sink = std::make_unique<kvtest::SorvedouroSmtp>(kvtest::OpcoesSmtp{
        cert.arquivo(QStringLiteral("servidor.crt")), cert.arquivo(QStringLiteral("servidor.key")), true, false});
    return r;
  }();
  return c;
}

void BM_SigaAteORecebimento_3Figuras2Anexos(benchmark::State& state) {
  CenarioEmail& c = cenarioEmail();
  kvbench::Loja([&](kvtest::Partida& p) {
    p.executa(QStringLiteral("update configgeral set conta='vendas@loja.com.br',senha=%1,servidor='127.0.0.1',"
                             "emailporta='%2',emailprotocolossl='Explicit (STARTTLS)'")
                  .arg(EntreAspas(ProtegeSegredo(kvrede::rede(), QStringLiteral("s3gr3d0"))))
                  .arg(c.sink->porta()));
  });
  InstalaEnviadorEmail({kvtest::certificadosTeste().ca()});
  EmailAssinaturaLogado = QStringLiteral("ana@loja.com.br");
  double maiorGapTotal = 0;
  int execucoes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int antes = int(c.sink->mensagens().size());
    auto* f = new TFormEmailEnviar(nullptr, {QString(), QString(), c.anexos});
    f->ImageFilesMemo->setPlainText(c.imagens.join(u'\n'));
    f->EdDestino->setPlainText(QStringLiteral("maria@exemplo.com.br"));
    f->Assunto->setText(QStringLiteral("Relatório de vendas"));
    QElapsedTimer relogio;
    qint64 ultimo = 0, maiorGap = 0;
    QTimer laco;
    laco.setInterval(5);
    QObject::connect(&laco, &QTimer::timeout, [&] {
      const qint64 agora = relogio.elapsed();
      maiorGap = std::max(maiorGap, agora - ultimo);
      ultimo = agora;
    });
    state.ResumeTiming();
    relogio.start();
    laco.start();
    f->BtEnviarClick(f->BtSiga);  // "Siga": returns once the sink has taken it
    state.PauseTiming();
    laco.stop();
    if (int(c.sink->mensagens().size()) != antes + 1) state.SkipWithError("a mensagem não chegou ao sorvedouro");
    maiorGapTotal += double(maiorGap);
    ++execucoes;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["laco_max_ms"] = execucoes ? maiorGapTotal / execucoes : 0;
}
BENCHMARK(BM_SigaAteORecebimento_3Figuras2Anexos)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 20);
});

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
