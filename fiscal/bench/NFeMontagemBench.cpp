// The NF-e build where a clerk waits, on the test server: a stored 200-item sale
// built into its note from the click (the checks, the status service of the test
// authority, the number drawn, every group filled) to the signed XML, without
// sending it. Times per run in milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>),
// KV_TESTDB_INFO=<folder>/info and KV_SHARED_DIR naming the shared folder.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "tests/support/KvBench.h"

namespace {

using kvtest::nfe::CenarioNFe;

void MontagemNFeDe200ItensAteAssinada(benchmark::State& estado) {
  CenarioNFe c;
  QString erro;
  if (!c.preparaNFe(&erro)) {
    estado.SkipWithError(erro.toStdString().c_str());
    return;
  }
  c.p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
              "observacao,acrescimototal,importacao,vendedor) select 'LOJA','VN-00000200','ANA','1','5102',"
              "sum(5.25*(1+seq%4)),0,'','','1',curdate(),'',0,0,'ANA' from seq_1_to_200");
  c.p.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,codigofornecedor,unidade,qtde,precovenda,total,"
      "natureza,sittrib,icms,tipo,data,vldesconto,vlipi,valorfrete,piscst,tipodecalculopis,pisvbc,pisppis,pisvpis,"
      "cofcst,tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) select 'LOJA','VN-00000200',lpad(1+seq%3,4,'0'),"
      "concat('Item ',seq),concat('Item ',seq),'','UN',1+seq%4,5.25,5.25*(1+seq%4),'5102','000',18,'1',curdate(),0,0,0,"
      "'01','PERCENTUAL',5.25*(1+seq%4),1.65,round(5.25*(1+seq%4)*0.0165,2),'01','PERCENTUAL',5.25*(1+seq%4),7.6,"
      "round(5.25*(1+seq%4)*0.076,2) from seq_1_to_200");
  c.p.executa("update estoque set ncm='22021000'");
  std::vector<double> ms;
  for (auto _ : estado) {
    estado.PauseTiming();
    c.p.executa("update venda set nf='',modelo='',cnf='' where numero='VN-00000200'");
    nfetela::FluxoNFe f;
    f.MostrarNotaFiscal(QStringLiteral("LOJA"), QStringLiteral("VN-00000200"), QStringLiteral("ANA"), QString());
    f.LerConfiguracao();
    f.Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    estado.ResumeTiming();
    QElapsedTimer t;
    t.start();
    if (!f.MontarNFe(nfetela::RemetenteNFe::CriarEnviar)) {
      estado.SkipWithError("build ended");
      break;
    }
    NotaFiscal* n = f.KvNFe1().NotasFiscais().Items(0);
    n->GerarXML();
    n->Assinar();
    ms.push_back(t.nsecsElapsed() / 1e6);
    benchmark::DoNotOptimize(n->XMLAssinado().size());
  }
  if (!ms.empty()) {
    std::sort(ms.begin(), ms.end());
    estado.counters["p50_ms"] = ms.at(ms.size() / 2);
    estado.counters["p95_ms"] = ms.at(std::min(ms.size() - 1, ms.size() * 95 / 100));
  }
  c.encerra();
}
BENCHMARK(MontagemNFeDe200ItensAteAssinada)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
