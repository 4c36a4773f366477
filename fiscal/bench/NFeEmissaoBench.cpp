// Issuing the NF-e where a clerk waits, on the test server against the local
// test authority on loopback, with the authority's fixed pauses removed: a
// stored 50-item sale from "Gera e envia" (checks, number, build, signature,
// pending row, send, answer stored and written back) to its DANFE written as a
// PDF; and the accountant's export of 5,000 notes of a month into their files
// and the zip. Times per run in milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>),
// KV_TESTDB_INFO=<folder>/info and KV_SHARED_DIR naming the shared folder.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeContabilidade.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"

namespace {

using kvtest::nfe::CenarioNFe;

void percentis(benchmark::State& estado, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  estado.counters["p50_ms"] = ms.at(ms.size() / 2);
  estado.counters["p95_ms"] = ms.at(std::min(ms.size() - 1, ms.size() * 95 / 100));
}

void VendaDe50ItensDoGeraEEnviaAoPdfDoDanfe(benchmark::State& estado) {
  CenarioNFe c;
  QString erro;
  if (!c.preparaNFe(&erro)) {
    estado.SkipWithError(erro.toStdString().c_str());
    return;
  }
  kv::rel::InstalaSaidaRelatorio();
  c.p.executa("update estoque set ncm='22021000',saldo=100000");
  std::vector<double> ms;
  int n = 0;
  for (auto _ : estado) {
    estado.PauseTiming();
    const QString numero = QStringLiteral("VN-%1").arg(++n + 500, 8, 10, QChar(u'0'));
    c.p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,"
                               "serie,data,observacao,acrescimototal,importacao,vendedor) select 'LOJA','%1','ANA','1',"
                               "'5102',sum(5.25*(1+seq%4)),0,'','','1',curdate(),'',0,0,'ANA' from seq_1_to_50")
                    .arg(numero));
    c.p.executa(QStringLiteral(
                    "insert into vendadet (empresa,numero,codigo,descricao,detalhada,codigofornecedor,unidade,qtde,"
                    "precovenda,total,natureza,sittrib,icms,tipo,data,vldesconto,vlipi,valorfrete,piscst,"
                    "tipodecalculopis,pisvbc,pisppis,pisvpis,cofcst,tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) "
                    "select 'LOJA','%1',lpad(1+seq%3,4,'0'),concat('Item ',seq),concat('Item ',seq),'','UN',1+seq%4,"
                    "5.25,5.25*(1+seq%4),'5102','000',18,'1',curdate(),0,0,0,'01','PERCENTUAL',5.25*(1+seq%4),1.65,"
                    "round(5.25*(1+seq%4)*0.0165,2),'01','PERCENTUAL',5.25*(1+seq%4),7.6,round(5.25*(1+seq%4)*0.076,2) "
                    "from seq_1_to_50")
                    .arg(numero));
    nfetela::FluxoNFe f;
    f.MostrarNotaFiscal(QStringLiteral("LOJA"), numero, QStringLiteral("ANA"), QString());
    f.LerConfiguracao();
    f.Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    f.DanfeNFe().ArquivoPdf = c.p.amb.pasta() + QStringLiteral("/danfe-bench.pdf");
    estado.ResumeTiming();
    QElapsedTimer t;
    t.start();
    if (!f.CriarEnviar(nfetela::RemetenteNFe::CriarEnviar) ||
        c.p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)) != u"Autorizado") {
      estado.SkipWithError("not authorised");
      break;
    }
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  percentis(estado, ms);
  c.encerra();
}
BENCHMARK(VendaDe50ItensDoGeraEEnviaAoPdfDoDanfe)->Iterations(20)->Unit(benchmark::kMillisecond);

void ExportacaoDoContadorDe5000Notas(benchmark::State& estado) {
  CenarioNFe c;
  QString erro;
  if (!c.preparaNFe(&erro)) {
    estado.SkipWithError(erro.toStdString().c_str());
    return;
  }
  // 5,000 sales of the month, each with its authorised note of about 8 KB.
  c.p.executa("insert into venda (empresa,numero,cliente,tipo,nf,modelo,data) select 'LOJA',concat('VN-',lpad(seq,8,"
              "'0')),'ANA','1',lpad(seq,6,'0'),'55',curdate() from seq_1_to_5000");
  c.p.executa("insert into danfe (empresa,numero,notafiscal,danfe,xmlx,tiponfcnfe,autorizacao) select 'LOJA',"
              "concat('VN-',lpad(seq,8,'0')),lpad(seq,8,'0'),concat('352612112223330001815500100',lpad(seq,9,'0'),"
              "'1000000000-nfe'),concat('<nfeProc>',repeat('<det><prod>Item</prod></det>',300),'</nfeProc>'),'NFE',"
              "'Autorizado' from seq_1_to_5000");
  const SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  std::vector<double> ms;
  for (auto _ : estado) {
    nfetela::PedidoContabilidade p;
    p.Empresa = QStringLiteral("LOJA");
    p.Inicio = QDate::currentDate().addDays(-31);
    p.Fim = QDate::currentDate();
    p.NFCe = false;
    QElapsedTimer t;
    t.start();
    const nfetela::ResultadoContabilidade r = nfetela::ExportarXmlContabil(sessao, p);
    ms.push_back(t.nsecsElapsed() / 1e6);
    if (r.Arquivos.size() != 5000) {
      estado.SkipWithError("not every note exported");
      break;
    }
  }
  percentis(estado, ms);
  c.encerra();
}
BENCHMARK(ExportacaoDoContadorDe5000Notas)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
