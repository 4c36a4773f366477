// The CF-e of a 50-item sale: written in the full form and read back into a model,
// per second; and each half alone.
#include <benchmark/benchmark.h>

#include "fiscal/sat/dfeCFe.h"
#include "platform/KvFiscalUtil.h"

namespace {

// The figures agree with each other: 2 x 10.50 makes 21 per item, 50 items make 1050, and 50 x
// 3.21 makes 160.50. The totals are typed in, not added up, so a change to the item count or the
// prices must be carried to them and to the payment.
void preencherVenda50(TCFe& c) {
  c.infCFe.versao = 0.08;
  c.infCFe.versaoDadosEnt = 0.08;
  c.infCFe.Id = QStringLiteral("35150861099008000141599000026310000024561430");
  c.Ide.cUF = 35;
  c.Ide.cNF = 456143;
  c.Ide.mod = 59;
  c.Ide.nserieSAT = 900002631;
  c.Ide.nCFe = 2;
  c.Ide.DataHora = kvfiscal::CodificarDataHora(2015, 8, 20, 14, 5, 9);
  c.Ide.CNPJ = QStringLiteral("16716114000172");
  c.Ide.signAC = QString(344, QLatin1Char('S'));
  c.Ide.assinaturaQRCODE = QString(344, QLatin1Char('Q'));
  c.Ide.numeroCaixa = 1;
  c.Emit.CNPJ = QStringLiteral("61099008000141");
  c.Emit.xNome = QStringLiteral("Loja Exemplo Comércio Ltda");
  c.Emit.IE = QStringLiteral("111111111111");
  c.Emit.cRegTrib = RTSimplesNacional;
  for (int i = 1; i <= 50; ++i) {
    auto* d = c.Det.New();
    d->nItem = i;
    d->Prod.cProd = QString::number(1000 + i);
    d->Prod.cEAN = QStringLiteral("7891000100103");
    d->Prod.xProd = QStringLiteral("Produto de teste número %1").arg(i);
    d->Prod.NCM = QStringLiteral("09012100");
    d->Prod.CFOP = QStringLiteral("5102");
    d->Prod.uCom = QStringLiteral("UN");
    d->Prod.qCom = 2;
    d->Prod.vUnCom = 10.5;
    d->Prod.vProd = 21;
    d->Prod.vItem = 21;
    d->Imposto.vItem12741 = 3.21;
    d->Imposto.ICMS.CSOSN = csn102;
    d->Imposto.PIS.CST = pis49;
    d->Imposto.COFINS.CST = cof49;
  }
  c.Total.vCFe = 1050;
  c.Total.vCFeLei12741 = 160.5;
  c.Pagto.New()->vMP = 1050;
}

void BM_CFe50ItensEscreverELer(benchmark::State& state) {
  TCFe venda;
  preencherVenda50(venda);
  for (auto _ : state) {
    // GerarXML builds the text on every pass; ObterXML would return the text kept from the first
    // one and leave nothing to measure.
    const QString xml = venda.GerarXML(false);
    // A new model for each pass, so nothing from the previous reading remains; its construction
    // and destruction are part of the time.
    TCFe lido;
    lido.CarregarXML(xml);
    benchmark::DoNotOptimize(lido.Det.Count());
  }
  // One processed item is one whole document, not one of the 50 sale lines.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CFe50ItensEscreverELer);

void BM_CFe50ItensEscrever(benchmark::State& state) {
  TCFe venda;
  preencherVenda50(venda);
  for (auto _ : state) benchmark::DoNotOptimize(venda.GerarXML(false));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CFe50ItensEscrever);

void BM_CFe50ItensLer(benchmark::State& state) {
  TCFe venda;
  preencherVenda50(venda);
  // Generated before the loop, so that only the reading is timed.
  const QString xml = venda.GerarXML(false);
  for (auto _ : state) {
    TCFe lido;
    lido.CarregarXML(xml);
    benchmark::DoNotOptimize(lido.Det.Count());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CFe50ItensLer);

}  // namespace

BENCHMARK_MAIN();
