// The items of a movement document where a clerk waits, on a shop of 100,000
// products: Enter on a typed code until the row is filled; leaving the row
// until the item is stored with its stock effect and the header's total
// written and read again; a 50-item purchase stored with its costs; a document
// of 500 items opened.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times in milliseconds; p50 and p95 per call.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "stock/EstMovDb.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvBench.h"

namespace {

kvtest::Partida& lojaItens() {
  return kvbench::Loja([](kvtest::Partida& p) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"venda", "vendadet", "recpag", "cliente", "estoque", "unidade", "empresa", "fornec"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(QStringLiteral("insert into empresa (descricao,id_empresa) values ('LOJA',1)"));
    p.executa(QStringLiteral("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)"));
    p.executa(QStringLiteral("insert into cliente (fantasia) values ('JOSE')"));
    p.executa(QStringLiteral("insert into fornec (fantasia) values ('ACME')"));
    p.executa(QStringLiteral(
        "insert into estoque (codigo,empresa,descricao,saldo,precovenda,precocompra,precocusto,customedio,unidade,"
        "ativo) select lpad(seq,6,'0'),'LOJA',concat('PRODUTO ',seq),1000000,10,6,6,6,'UN','S' from "
        "seq_1_to_100000"));
    p.executa(QStringLiteral(
        "insert into venda (empresa,numero,tipo,data,cliente,total,maquina,operador) values "
        "('LOJA','VN-00000001/07','1',curdate(),'JOSE',0,'07','BENCH'),"
        "('LOJA','VN-00000500/07','1',curdate(),'JOSE',5000,'07','BENCH')"));
    p.executa(QStringLiteral(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,data) select 'LOJA',"
        "'VN-00000500/07',lpad(seq,6,'0'),concat('PRODUTO ',seq),1,10,10,'1','UN',curdate() from seq_1_to_500"));
    p.executa(QStringLiteral("analyze table estoque, venda, vendadet"));
  });
}

SessaoMovimento sessaoItens(kvtest::Partida& p) {
  SessaoMovimento s;
  s.Base.Login.Apelido = QStringLiteral("Bench");
  s.Base.Empresa = QStringLiteral("LOJA");
  s.Base.Modulo = QStringLiteral("KELVOR CAIXA");
  s.Base.Maquina = QStringLiteral("07");
  s.Base.Rede = &p.amb.db().Rede;
  s.Base.Local = &p.amb.db().Local;
  s.Base.Tmp = &p.amb.db().Tmp;
  for (const char* d : {"vendaver", "vendaalterar", "VendaValor", "compraver", "compraalterar", "compravalor"})
    s.Base.Config.ListaDireitos << QString::fromLatin1(d).toLower();
  s.Config.SimboloMoeda = QStringLiteral("R$");
  s.Config.CampoConversao = Variaveis->CampoConversao;
  s.Config.CustoMudaValor = true;
  s.EmpresasVisiveis = s.EmpresasGrupo = QStringList{QStringLiteral("LOJA")};
  return s;
}

// The module on a type, on the document of that number.
struct ModuloAberto {
  SessaoMovimento Sessao;
  MovimentoEmCurso Mov;
  kvtest::TelaMovimentoTeste Tela;
  std::unique_ptr<TEstoqueArq> Arq;
  ModuloAberto(kvtest::Partida& p, const QString& Tipo, const QString& Numero) : Sessao(sessaoItens(p)) {
    Arq = std::make_unique<TEstoqueArq>(Tela, Mov, Sessao);
    ContextoTipo ctx;
    ctx.Sessao = &Sessao;
    const ConfiguracaoTipo cfg = ConfiguraTipo(Tipo, ctx);
    Mov.Tipo = cfg.Tipo;
    Mov.Lista.CampoOrdemItens = cfg.CampoOrdemItens;
    Arq->AplicaTipo(cfg);
    Arq->MontaMovimento(QStringLiteral("data"));
    Arq->Venda.AfterScroll = [this](TDataSet*) { Arq->ScrollVenda(); };
    Arq->Venda.Locate(QStringLiteral("numero"), Numero);
    Arq->ScrollVenda();
  }
};

// The median and 95th percentile of the calls, under the names given.
void percentis(benchmark::State& state, const std::vector<double>& ms, const char* P50 = "p50_ms",
               const char* P95 = "p95_ms") {
  state.counters[P50] = kvbench::percentil(ms, 0.5);
  state.counters[P95] = kvbench::percentil(ms, 0.95);
}

double desde(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A code typed and Enter: the row filled; then the quantity, and leaving the
// row: the item stored, the balance moved, the header's total written.
void BM_ItemDigitadoEGravado(benchmark::State& state) {
  kvtest::Partida& p = lojaItens();
  ModuloAberto m(p, QStringLiteral("Venda"), QStringLiteral("VN-00000001/07"));
  std::vector<double> codigo, grava;
  int n = 0;
  for (auto _ : state) {
    TZQuery& it = m.Arq->Itens();
    QElapsedTimer t;
    t.start();
    m.Arq->IncluiLinha(it);
    it.FieldByName(QStringLiteral("codigo"))->SetText(QString::number(1 + (n++ * 7919) % 100000).rightJustified(6, u'0'));
    codigo.push_back(desde(t));
    it.FieldByName(QStringLiteral("qtde"))->SetText(QStringLiteral("1"));
    t.restart();
    it.Post();
    grava.push_back(desde(t));
  }
  percentis(state, codigo);
  percentis(state, grava, "grava_p50_ms", "grava_p95_ms");
}

// A purchase of 50 items, each stored with its costs.
void BM_CompraDe50ItensComCustos(benchmark::State& state) {
  kvtest::Partida& p = lojaItens();
  std::vector<double> ms;
  int doc = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString numero = QStringLiteral("CP-%1/07").arg(++doc, 8, 10, QChar(u'0'));
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,data,cliente,total,maquina,operador) values "
                             "('LOJA','%1','2',curdate(),'ACME',0,'07','BENCH')")
                  .arg(numero));
    ModuloAberto m(p, QStringLiteral("Compra"), numero);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 50; ++i) {
      TZQuery& it = m.Arq->Itens();
      m.Arq->IncluiLinha(it);
      it.FieldByName(QStringLiteral("codigo"))->SetText(QString::number(1 + doc * 50 + i).rightJustified(6, u'0'));
      it.FieldByName(QStringLiteral("qtde"))->SetText(QStringLiteral("3"));
      it.FieldByName(QStringLiteral("precovenda"))->SetText(QStringLiteral("7"));
      it.Post();
    }
    ms.push_back(desde(t));
  }
  percentis(state, ms);
}

// A document of 500 items opened (its items read into the grid's dataset).
void BM_DocumentoDe500Itens(benchmark::State& state) {
  kvtest::Partida& p = lojaItens();
  ModuloAberto m(p, QStringLiteral("Venda"), QStringLiteral("VN-00000500/07"));
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    m.Arq->MontaDetalhe(QStringLiteral("recno"));
    ms.push_back(desde(t));
    if (m.Arq->Itens().RecordCount() != 500) state.SkipWithError("documento sem 500 itens");
  }
  percentis(state, ms);
}

}  // namespace

BENCHMARK(BM_ItemDigitadoEGravado)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompraDe50ItensComCustos)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentoDe500Itens)->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
