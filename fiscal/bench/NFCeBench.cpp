// Benchmarks of the NFC-e of a stored sale: a 20-item sale from its stored rows to
// the signed, validated XML; the whole issue of a sale to an authorised NFC-e
// against the local test authority with the fixed pauses removed; the import of a
// full state tax-burden file. Built, not run by CTest. Run it with the test server
// started (scripts/testdb.sh start <folder>), KV_TESTDB_INFO=<folder>/info and
// KV_SHARED_DIR naming the shared folder with the schemas.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/gui/KvEstilo.h"

namespace {

using kvtest::nfce::CenarioNFCe;

// A scenario without the printer's pauses, or the reason it is missing.
bool prepara(CenarioNFCe& c, benchmark::State& estado) {
  QString erro;
  if (!c.prepara(&erro)) {
    estado.SkipWithError(erro.toStdString().c_str());
    return false;
  }
  kv::teste::defineEscalaPausasNFCe(1000000);
  return true;
}

void VendaDe20ItensAteXmlAssinadoEValidado(benchmark::State& estado) {
  CenarioNFCe c;
  if (!prepara(c, estado)) return;
  const QString numero = c.venda(1, QStringLiteral("DINHEIRO"), 20);
  c.p.executa(QStringLiteral("update venda set nf='000001',modelo='65',serie='1' where numero='%1'").arg(numero));
  for (auto _ : estado) {
    nfce::ContextoNFCe& ctx = nfce::ContextoPrograma();
    ctx.Ger = nfce::Geracao();
    ctx.Ger.Empresa = QStringLiteral("LOJA");
    ctx.Ger.Numero = numero;
    ctx.Ger.Interativo = false;
    ctx.Ger.Cliente = QStringLiteral("CONSUMIDOR");
    ctx.PreparaNFCe(ctx.Ger.Empresa, numero);
    if (!ctx.preencheNota()) {
      estado.SkipWithError("note not filled");
      break;
    }
    ctx.KvNFCe().NotasFiscais().Assinar();
    ctx.KvNFCe().NotasFiscais().Validar();
    benchmark::DoNotOptimize(KvNFCe().NotasFiscais().GetItem(0)->XMLAssinado());
  }
  estado.SetItemsProcessed(estado.iterations());
  c.encerra();
}
BENCHMARK(VendaDe20ItensAteXmlAssinadoEValidado)->Unit(benchmark::kMillisecond);

void VendaAteNFCeAutorizada(benchmark::State& estado) {
  CenarioNFCe c;
  if (!prepara(c, estado)) return;
  int n = 0;
  for (auto _ : estado) {
    estado.PauseTiming();
    const QString numero = c.venda(++n, QStringLiteral("DINHEIRO"), 5);
    estado.ResumeTiming();
    GerarNFCe(QStringLiteral("LOJA"), numero, false);
    estado.PauseTiming();
    const QString st = c.p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero));
    if (st != u"Autorizado") {
      const QString motivo = QStringLiteral("not authorised: ") + st + u' ' + c.p.roteiro.textos().join(u'|');
      estado.SkipWithError(motivo.toStdString().c_str());
      break;
    }
    estado.ResumeTiming();
  }
  estado.SetItemsProcessed(estado.iterations());
  c.encerra();
}
BENCHMARK(VendaAteNFCeAutorizada)->Unit(benchmark::kMillisecond)->Iterations(30);

// A state file of the published size (about 13 000 NCM and 1 000 NBS rows).
void ImportacaoDaTabelaDeUmEstado(benchmark::State& estado) {
  CenarioNFCe c;
  if (!prepara(c, estado)) return;
  QFile f(ArquivoIBPTax(QStringLiteral("SP")));
  if (!f.open(QIODevice::WriteOnly)) {
    estado.SkipWithError("table file not written");
    return;
  }
  f.write(
      "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
      "vigenciafim;chave;versao;fonte\r\n");
  for (int i = 0; i < 14000; ++i)
    f.write(QStringLiteral("%1;;%2;\"Descrição do item %3, com vírgula\";13,45;15,45;18,00;0,00;01/01/2026;"
                           "30/06/2026;A1B2C3;26.1.A;IBPT\r\n")
                .arg(i < 13000 ? QString::number(1011000 + i * 7).rightJustified(8, u'0')
                               : QString::number(100 + i).rightJustified(4, u'0'))
                .arg(i < 13000 ? 0 : 1)
                .arg(i)
                .toUtf8());
  f.close();
  for (auto _ : estado) {
    EstadoIbptax.clear();
    ImportaTabelaIBPTax(QStringLiteral("SP"));
  }
  estado.counters["linhas"] = c.p.valor("select count(*) from ibptax").toDouble();
  c.encerra();
}
BENCHMARK(ImportacaoDaTabelaDeUmEstado)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kv::InstalaEstiloDoPrograma();  // as the program's start
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
