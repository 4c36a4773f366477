// Benchmarks of the purchase entry from a supplier's XML, where a stock keeper
// waits: a 300-item note entered by the relate method from "Executar" to the
// success message (median and 95th percentile of single runs), and the reading of
// a 1 MB note as far as its signature holds. Built, not run by CTest. Run it with
// the test server started (scripts/testdb.sh start <folder>),
// KV_TESTDB_INFO=<folder>/info and KV_SHARED_DIR naming the shared folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "fiscal/nfce/tests/NFCeTeste.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/tests/NfeEntradaXmlTeste.h"
#include "stock/EstMovSessao.h"
#include "tests/support/KvBench.h"

namespace {

using namespace kvtest::entrada;

NotaXml notaDeItens(int itens, int nNF, const QString& detalhe = QString()) {
  NotaXml n;
  n.nNF = nNF;
  n.itens.clear();
  for (int i = 1; i <= itens; ++i) {
    ItemXml it;
    it.cProd = QStringLiteral("FORN-%1").arg(i, 5, 10, QChar(u'0'));
    it.xProd = QStringLiteral("Item de fornecedor %1").arg(i);
    it.qCom = 1 + i % 5;
    it.vUnCom = 3.5 + i % 17;
    it.infAdProd = detalhe;
    n.itens.push_back(it);
  }
  n.dups = {{"2027-01-10", 10}, {"2027-02-10", 10}};
  return n;
}

void NotaDe300ItensPeloRelacionamentoAteOSucesso(benchmark::State& estado) {
  kvtest::nfce::CenarioNFCe c;
  QString erro;
  if (!c.prepara(&erro)) {
    estado.SkipWithError(erro.toStdString().c_str());
    return;
  }
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  kvtest::GuardaGlobal entradas{TiposEntradaEstoque, QStringLiteral("247BFZ")};
  c.p.executa("delete from estoque");
  c.p.executa("delete from codorigfornec");
  for (int i = 1; i <= 300; ++i) {
    c.p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,precovenda,ncm) "
                               "values ('LOJA','%1','Produto %1','UN','S','produto',9.9,'22021000')")
                    .arg(i, 5, 10, QChar(u'0')));
    c.p.executa(QStringLiteral("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,"
                               "qtderelacionada,precovenda) values ('LOJA','%1','FORN-%1','11.444.777/0001-61','UN',6,"
                               "9.9)")
                    .arg(i, 5, 10, QChar(u'0')));
  }
  if (c.p.valor("select count(*) from codorigfornec where codigo is not null") != u"300") {
    estado.SkipWithError(QString("associations not stored: " + c.p.valor("select count(*) from codorigfornec")).toStdString().c_str());
    return;
  }
  QDir().mkpath(c.p.amb.pasta() + QStringLiteral("/xml"));
  const SessaoMovimento sessao = SessaoMovimentoDoPrograma();
  int nf = 1000;
  for (auto _ : estado) {
    estado.PauseTiming();
    const NotaXml n = notaDeItens(300, ++nf);
    nfeentrada::PedidoCompraXml pd;
    pd.Empresa = QStringLiteral("LOJA");
    pd.Arquivo = c.p.amb.pasta() + QStringLiteral("/xml/nota%1.xml").arg(nf);
    {
      QFile f(pd.Arquivo);
      f.open(QIODevice::WriteOnly);
      f.write(nfeProc(nfeAssinada(n), chaveXml(n)));
    }
    pd.Opcoes.Busca = nfeentrada::BuscaProduto::Relaciona;
    nfeentrada::PerguntasCompraXml q;
    q.IncluirFinanceiro = [] { return true; };
    estado.ResumeTiming();
    const nfeentrada::ResultadoCompraXml r = nfeentrada::LancaCompraXml(sessao, pd, q);
    if (!r.Feito) {
      estado.SkipWithError(QString(c.p.roteiro.textos().join(u'|') + u' ' +
                            c.p.valor("select concat(count(*),':',coalesce(min(nitem),'-'),':',coalesce(min(codigo),'-'),"
                                      "':',min(fornecedor),':',min(empresa)) from codorigfornec"))
                               .toStdString()
                               .c_str());
      break;
    }
  }
  c.encerra();
}
BENCHMARK(NotaDe300ItensPeloRelacionamentoAteOSucesso)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); });

void NotaDe1MBLidaPelaAssinatura(benchmark::State& estado) {
  const NotaXml n = notaDeItens(1200, 77, QStringLiteral("Lote e validade do item conforme pedido de compra ").repeated(8));
  const QByteArray xml = nfeProc(nfeAssinada(n), chaveXml(n));
  const QString ca = kvtest::certificadosTeste().ca();
  for (auto _ : estado) {
    const nfeentrada::NotaFornecedor lida = nfeentrada::LeNotaFornecedor(xml, ca);
    if (!lida.Aceita()) {
      estado.SkipWithError(lida.Erro.toStdString().c_str());
      break;
    }
  }
  estado.counters["bytes"] = double(xml.size());
}
BENCHMARK(NotaDe1MBLidaPelaAssinatura)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); });

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
