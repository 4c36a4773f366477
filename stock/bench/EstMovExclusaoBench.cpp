// Where a clerk waits on the movement screen's filter and deletion, on a shop
// of 200,000 sales with 1,000,000 items: a filter typed in the panel and
// applied until its first page is painted (by customer, by product code through
// the items, by date range); a 200-item document deleted with its stock given
// back in one transaction.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times in milliseconds; p50 and p95 per call.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "platform/KvDialogo.h"
#include "stock/EstMovSessao.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovFiltro.h"
#include "stock/gui/EstMovOperacoes.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Drives the movement screen itself to time its filter and its deletion of a document, and
// publishes percentiles as counters. Both runs take the shop filled by lojaExclusao, install the
// handlers they need before creating the screen, and show it before the first round. The filter
// run changes the panel's fields and applies them, cycling through three kinds of filter. The
// deletion run inserts a sale, uses that same filter to bring it into the list, and then deletes
// it with a scripted answer to the confirmation.
kvtest::Partida& lojaExclusao() {
  return kvbench::Loja([](kvtest::Partida& p) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"venda", "vendadet", "recpag", "cliente", "estoque", "unidade"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(QStringLiteral("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)"));
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,unidade,precovenda) select "
                             "lpad(seq,6,'0'),'LOJA',concat('Produto ',seq),1000,'UN',10 from seq_1_to_10000"));
    // The remainders spread the sales evenly: 200,000 over 5,000 customers is 40 each, and seq %
    // 365 keeps the dates between 2025-01-01 and 2025-12-31, so the filters below have rows to
    // find.
    p.executa(QStringLiteral(
        "insert into venda (empresa,numero,tipo,data,cliente,total,maquina,operador) select 'LOJA',"
        "concat('VN-',lpad(seq,8,'0'),'/a0'),'1',date('2025-01-01')+interval (seq % 365) day,concat('CLIENTE ',"
        "1+seq%5000),50,'a0','BENCH' from seq_1_to_200000"));
    // Rows 1 to 5 belong to sale 1, and row 1000000 to 1 + 999999 div 5 = 200000, so every header
    // has its five items.
    p.executa(QStringLiteral(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) select 'LOJA',"
        "concat('VN-',lpad(1+(seq-1) div 5,8,'0'),'/a0'),lpad(1+seq%10000,6,'0'),concat('Produto ',seq%10000),1,10,"
        "10,'1','UN' from seq_1_to_1000000"));
    p.executa(QStringLiteral("analyze table venda, vendadet, estoque"));
  });
}

// Holds pointers into p, which must stay alive as long as the session is used.
SessaoMovimento sessaoExclusao(kvtest::Partida& p) {
  SessaoMovimento s;
  s.Base.Login.Apelido = QStringLiteral("Bench");
  s.Base.Empresa = QStringLiteral("LOJA");
  s.Base.Modulo = QStringLiteral("KELVOR CAIXA");
  s.Base.Rede = &p.amb.db().Rede;
  s.Base.Local = &p.amb.db().Local;
  s.Base.Tmp = &p.amb.db().Tmp;
  // The names are stored in lower case whatever their spelling here: VendaExcluir goes in as
  // vendaexcluir.
  for (const char* d : {"vendaver", "VendaExcluir", "vendaretroativo", "movimentooutrosver",
                        "movimentovendedorloginver", "movimentoexcluiritem"})
    s.Base.Config.ListaDireitos << QString::fromLatin1(d).toLower();
  s.Config.SimboloMoeda = QStringLiteral("R$");
  s.Config.CampoConversao = Variaveis->CampoConversao;
  s.EmpresasVisiveis = s.EmpresasGrupo = QStringList{QStringLiteral("LOJA")};
  return s;
}

// Reorders the samples and picks by index: 120 samples give positions 60 and 114, while 20 give 10
// and 19, the last being the slowest. An empty vector makes at() throw.
void percentisExclusao(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(ms.size() * 95 / 100);
  state.counters["chamadas"] = double(ms.size());
}

double msDesde(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The filter typed in the panel and applied, until the first page is painted:
// a customer's name, a product code through the items, a month.
void BM_FiltroAteAPrimeiraPagina(benchmark::State& state) {
  kvtest::Partida& p = lojaExclusao();
  InstalaFiltroMovimento();
  const SessaoMovimento s = sessaoExclusao(p);
  TEstoqueSaida tela(s);
  tela.Show();
  std::vector<double> ms;
  // Counts across rounds, so successive filters of one kind use different values instead of
  // repeating the same query.
  int volta = 0;
  for (auto _ : state) {
    for (int caso = 0; caso < 3; ++caso, ++volta) {
      // The fields keep their contents between rounds, so all four are emptied first; otherwise
      // the previous filter's value would still be in the panel beside the new one.
      for (QLineEdit* e : {tela.CliForFiltro, tela.FtCodigoProduto}) e->clear();
      tela.InicioFiltro->SetText(QString());
      tela.FimFiltro->SetText(QString());
      if (caso == 0) tela.CliForFiltro->setText(QStringLiteral("CLIENTE %1").arg(1 + volta % 4999));
      // Pads to six digits like the stored codes: volta 1 gives 000002 and volta 4 gives 000005.
      if (caso == 1) tela.FtCodigoProduto->setText(QStringLiteral("%1").arg(1 + volta % 9999, 6, 10, QChar(u'0')));
      // This case meets volta 2, 5, 8, 11 and so on, so 1 + volta % 12 yields March, June,
      // September and December in turn. Day 28 exists in each month, which spares a calculation of
      // the month's end.
      if (caso == 2) {
        tela.InicioFiltro->SetText(QStringLiteral("01/%1/2025").arg(1 + volta % 12, 2, 10, QChar(u'0')));
        tela.FimFiltro->SetText(QStringLiteral("28/%1/2025").arg(1 + volta % 12, 2, 10, QChar(u'0')));
      }
      // Started once the fields are filled, so setting the text is not measured, only applying it.
      QElapsedTimer t;
      t.start();
      FiltroSigaClick(tela, true);
      // repaint draws at once instead of queuing the request, and processEvents then handles what
      // is still pending. Both are inside the measurement because the clerk waits until the page
      // is visible.
      tela.DbgVenda->viewport()->repaint();
      QCoreApplication::processEvents();
      ms.push_back(msDesde(t));
      // Each value is chosen to match documents of the shop, so an empty list means the time would
      // describe a filter that found nothing.
      if (tela.Arq->Venda.IsEmpty()) {
        state.SkipWithError("filtro sem documentos");
        return;
      }
    }
  }
  // The three kinds of filter share one set of samples, so the percentiles describe the mix and
  // not a single kind.
  percentisExclusao(state, ms);
}

// A 200-item sale deleted from the list with its stock given back.
void BM_ExcluiDocumentoDe200Itens(benchmark::State& state) {
  kvtest::Partida& p = lojaExclusao();
  DefineLiberacaoSupervisorSessao([](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8, int,
                                     double, const QString&) { return true; });
  InstalaOperacoesMovimento();  // the delete button enabled by its right
  InstalaFiltroMovimento();
  const SessaoMovimento s = sessaoExclusao(p);
  TEstoqueSaida tela(s);
  tela.Show();
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString numero = QStringLiteral("VN-9%1/a0").arg(++n, 7, 10, QChar(u'0'));
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,data,cliente,total,maquina,operador) values "
                             "('LOJA','%1','1',curdate(),'CLIENTE 1',2000,'a0','BENCH')")
                  .arg(numero));
    // Takes products 000001 to 000200, one unit each, so deleting the sale concerns 200 different
    // stock rows.
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) "
                             "select 'LOJA','%1',lpad(seq,6,'0'),concat('Produto ',seq),1,10,10,'1','UN' from "
                             "seq_1_to_200")
                  .arg(numero));
    // ExcluiDocumento takes no number, so the new sale is first brought into the list by filtering
    // on its number. This happens while the timing is paused.
    tela.DocumentoFiltro->setText(numero);
    FiltroSigaClick(tela, true);
    state.ResumeTiming();
    kv::teste::RoteiroDialogos confirma;
    // The answer has to be registered before the deletion asks its question.
    confirma.responde(QStringLiteral("SIM"));  // "Operação Perigosa"
    QElapsedTimer t;
    t.start();
    bool ok = false;
    // An exception counts as a failed deletion: the sample is still recorded and the run ends with
    // the error below instead of leaving the benchmark.
    try {
      ok = tela.Arq->ExcluiDocumento();
    } catch (const std::exception&) {
      ok = false;
    }
    ms.push_back(msDesde(t));
    // Success needs both the returned true and no items left under the number.
    if (!ok || p.valor(QStringLiteral("select count(*) from vendadet where numero='%1'").arg(numero)) != u"0") {
      state.SkipWithError("documento não excluído");
      break;
    }
  }
  percentisExclusao(state, ms);
}

}  // namespace

// Each round times three filters, so 40 rounds give 120 samples.
BENCHMARK(BM_FiltroAteAPrimeiraPagina)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcluiDocumentoDe200Itens)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
