// The portal's result page of a 300-product note read and saved as NF-e XML, as the
// user waits for it once the captcha is solved.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "fiscal/nfe/NfePortalPagina.h"
#include "fiscal/nfe/tests/PortalPaginaTeste.h"

static void BM_PaginaPortalParaXml300Produtos(benchmark::State& state) {
  portalteste::Pagina p;
  p.produtos.clear();
  for (int i = 1; i <= 300; ++i)
    p.produtos.append({QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("1.234,56")});
  const QString html = portalteste::montar(p);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("35240312345678000199550010000012341000000126.XML"));
  for (auto _ : state) {
    const QString xml = ConverterHtmlNFe(html);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0) state.SkipWithError("gravação");
  }
  state.counters["bytes_html"] = double(html.size());
}
BENCHMARK(BM_PaginaPortalParaXml300Produtos)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
