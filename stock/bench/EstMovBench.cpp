// The movement documents screen where a clerk waits, on a shop of 200,000 sales
// with 1,000,000 items and two financial entries each: the screen opened on the
// list of Venda; switching the type (Venda to Compra and back); moving from one
// document to the next (its items, its entries, the caption); the whole list
// of 1,000 documents of a type with the short list off, every name read fresh;
// a new sale's header begun, given its client and posted until it shows with its
// number; the total of a 300-item document; a client with 5,000 receivables
// checked for arrears.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times in milliseconds; p50 and p95 per call.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "stock/EstMovSessao.h"
#include "stock/gui/EstMov.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaMov() {
  return kvbench::Loja([](kvtest::Partida& p) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"venda", "vendadet", "recpag", "cliente", "os", "osdet"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(QStringLiteral("insert into cliente (id_cliente,fantasia) select seq,concat('CLIENTE ',seq) from "
                             "seq_1_to_5000"));
    // 200,000 sales over a year, their 1,000,000 items and two receivables each.
    p.executa(QStringLiteral(
        "insert into venda (empresa,numero,tipo,data,cliente,id_cliente,total,maquina,operador,nf) select 'LOJA',"
        "concat('VN-',lpad(seq,8,'0'),'/a0'),'1',date('2025-01-01')+interval (seq % 365) day,concat('CLIENTE ',"
        "1+seq%5000),1+seq%5000,50,'a0','BENCH',if(seq%3=0,lpad(seq,6,'0'),'') from seq_1_to_200000"));
    p.executa(QStringLiteral(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,data) select 'LOJA',"
        "concat('VN-',lpad(1+(seq-1) div 5,8,'0'),'/a0'),lpad(1+seq%10000,6,'0'),concat('Produto ',seq%10000),1,10,"
        "10,'1','2025-06-01' from seq_1_to_1000000"));
    p.executa(QStringLiteral(
        "insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) select 'LOJA',"
        "concat('VN-',lpad(1+(seq-1) div 2,8,'0'),'/a0-',1+seq%2),concat('CLIENTE ',1+((seq-1) div 2)%5000),2,25,"
        "'2025-07-01' from seq_1_to_400000"));
    // 1,000 purchases, each of its own supplier name, for the whole list.
    p.executa(QStringLiteral(
        "insert into venda (empresa,numero,tipo,data,cliente,id_cliente,total,maquina,operador) select 'LOJA',"
        "concat('CP-',lpad(seq,8,'0'),'/a0'),'2',date('2025-01-01')+interval (seq % 365) day,'FORNECEDOR',"
        "1+seq%5000,80,'a0','BENCH' from seq_1_to_1000"));
    p.executa(QStringLiteral("analyze table venda, vendadet, recpag, cliente"));
  });
}

SessaoMovimento sessaoMov(kvtest::Partida& p) {
  SessaoMovimento s;
  s.Base.Login.Apelido = QStringLiteral("Bench");
  s.Base.Empresa = QStringLiteral("LOJA");
  s.Base.Modulo = QStringLiteral("KELVOR CAIXA");
  s.Base.Rede = &p.amb.db().Rede;
  s.Base.Local = &p.amb.db().Local;
  s.Base.Tmp = &p.amb.db().Tmp;
  for (const char* d :
       {"vendaver", "compraver", "VendaIncluir", "VendaExcluir", "compraincluir", "vendaalterar", "vendaretroativoalterar"})
    s.Base.Config.ListaDireitos << QString::fromLatin1(d).toLower();
  s.Config.SimboloMoeda = QStringLiteral("R$");
  s.Config.CampoConversao = Variaveis->CampoConversao;
  s.EmpresasVisiveis = s.EmpresasGrupo = QStringList{QStringLiteral("LOJA")};
  return s;
}

void percentisMov(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(ms.size() * 95 / 100);
  state.counters["chamadas"] = double(ms.size());
}

double desde(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The screen made and shown on the list of Venda (as the stock menu's button
// opens it), then closed.
void BM_AbreTelaNaListaDeVenda(benchmark::State& state) {
  kvtest::Partida& p = lojaMov();
  const SessaoMovimento s = sessaoMov(p);
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    auto* tela = new TEstoqueSaida(s);
    tela->Show();
    QCoreApplication::processEvents();
    ms.push_back(desde(t));
    if (tela->Arq->Venda.RecordCount() != 10) state.SkipWithError("lista de Venda sem 10 documentos");
    state.PauseTiming();
    tela->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  percentisMov(state, ms);
}

// The type changed in the combo, Venda to Compra and back.
void BM_TrocaDeTipo(benchmark::State& state) {
  kvtest::Partida& p = lojaMov();
  const SessaoMovimento s = sessaoMov(p);
  TEstoqueSaida tela(s);
  tela.Show();
  std::vector<double> ms;
  for (auto _ : state) {
    for (const char* tipo : {"Compra", "Venda"}) {
      QElapsedTimer t;
      t.start();
      tela.CbTipo->setCurrentText(QString::fromUtf8(tipo));
      QCoreApplication::processEvents();
      ms.push_back(desde(t));
    }
  }
  percentisMov(state, ms);
}

// From one document of the list to the next: items, entries, caption.
void BM_ProximoDocumento(benchmark::State& state) {
  kvtest::Partida& p = lojaMov();
  const SessaoMovimento s = sessaoMov(p);
  TEstoqueSaida tela(s);
  tela.Show();
  std::vector<double> ms;
  for (auto _ : state) {
    for (int volta = 0; volta < 20; ++volta) {
      tela.Arq->Venda.First();
      for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        tela.Arq->Venda.Next();
        QCoreApplication::processEvents();
        ms.push_back(desde(t));
      }
      if (tela.Arq->VendaDet.RecordCount() != 5) state.SkipWithError("documento sem seus 5 itens");
      if (tela.Arq->RecPag.RecordCount() != 2) state.SkipWithError("documento sem seus 2 lançamentos");
    }
  }
  percentisMov(state, ms);
}

// The 1,000 purchases with the short list off, each name read fresh.
void BM_ListaInteiraDeMilDocumentos(benchmark::State& state) {
  kvtest::Partida& p = lojaMov();
  const SessaoMovimento s = sessaoMov(p);
  TEstoqueSaida tela(s);
  tela.Show();
  tela.Ck10->setChecked(false);
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    tela.CbTipo->setCurrentText(QStringLiteral("Compra"));
    // Every row's name as the grid paints it, the cursor left where it is.
    int nomes = 0;
    for (int r = 0; r < tela.Arq->Venda.DisplayRowCount(); ++r) {
      const TDataSet::DisplayRecord linha(tela.Arq->Venda, r);
      nomes += tela.Arq->Venda.FieldByName(QStringLiteral("nomecliente"))->AsString().startsWith(u"CLIENTE");
    }
    QCoreApplication::processEvents();
    ms.push_back(desde(t));
    if (nomes != 1000) state.SkipWithError("nomes lidos fora dos 1000");
    tela.CbTipo->setCurrentText(QStringLiteral("Venda"));
  }
  percentisMov(state, ms);
}

// A new sale: begun by the include, its client typed, posted; until the list
// shows it with its number.
void BM_GravaCabecalhoNovo(benchmark::State& state) {
  kvtest::Partida& p = lojaMov();
  p.executa(QStringLiteral("insert ignore into empresa (descricao,id_empresa) values ('LOJA',1)"));
  DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                          QString& Escolhida) { Escolhida = QStringLiteral("LOJA"); });
  const QString ultimo = p.valor(QStringLiteral("select max(recno) from venda"));
  const SessaoMovimento s = sessaoMov(p);
  TEstoqueSaida tela(s);
  tela.Show();
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      QElapsedTimer t;
      t.start();
      try {
        tela.Arq->IncluiLinha(tela.Arq->Venda);
        tela.Arq->Venda.FieldByName(QStringLiteral("cliente"))->SetAsString(QStringLiteral("CLIENTE 7"));
        tela.Arq->Venda.Post();
      } catch (const std::exception& e) {
        state.SkipWithError((std::string("recusado: ") + e.what()).c_str());
        return;
      }
      QCoreApplication::processEvents();
      ms.push_back(desde(t));
      if (!tela.Arq->Venda.FieldByName(QStringLiteral("Numero"))->AsString().startsWith(u"VN-"))
        state.SkipWithError("cabeçalho sem número");
    }
  }
  p.executa(QStringLiteral("delete from venda where recno>") + ultimo);
  DefineEscolheEmpresa({});
  percentisMov(state, ms);
}

// The total of a document of 300 items: the recount after an item, and the
// header discount's rule (which also runs the movement's tax routine).
void BM_TotalDe300Itens(benchmark::State& state) {
  kvtest::Partida& p = lojaMov();
  p.executa(QStringLiteral("delete from venda where numero='VN-99999999/a0'"));
  p.executa(QStringLiteral("delete from vendadet where numero='VN-99999999/a0'"));
  p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,data,cliente,total,maquina,operador) values "
                           "('LOJA','VN-99999999/a0','1','2030-01-01','CLIENTE 1',0,'a0','BENCH')"));
  p.executa(QStringLiteral(
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,vlipi,valorfrete,"
      "icmssubstituicao,mva,sittrib,icms) select 'LOJA','VN-99999999/a0',lpad(seq,6,'0'),'Produto',1,10,10,'1',"
      "0.5,0.1,if(seq%3=0,18,0),0.3,if(seq%3=0,'010','000'),18 from seq_1_to_300"));
  SessaoMovimento s = sessaoMov(p);
  TEstoqueSaida tela(s);
  tela.Show();
  tela.Arq->Venda.Locate(QStringLiteral("numero"), QStringLiteral("VN-99999999/a0"));
  std::vector<double> recontagem, desconto;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      QElapsedTimer t;
      t.start();
      tela.Arq->TotalizaMovimento();
      recontagem.push_back(desde(t));
      tela.Arq->Venda.Edit();
      t.restart();
      tela.Arq->Venda.FieldByName(QStringLiteral("descontototal"))->SetText(QStringLiteral("1,00"));
      desconto.push_back(desde(t));
      tela.Arq->Venda.Cancel();
    }
  }
  if (std::abs(tela.Arq->Venda.FieldByName(QStringLiteral("total"))->AsFloat() - 3415.8) > 0.01)
    state.SkipWithError("total diferente do esperado");
  percentisMov(state, recontagem);
  std::sort(desconto.begin(), desconto.end());
  state.counters["desconto_p50_ms"] = desconto.at(desconto.size() / 2);
  state.counters["desconto_p95_ms"] = desconto.at(desconto.size() * 95 / 100);
}

// A client with 5,000 receivables typed into a new sale, with 5 days of arrears
// tolerated: every due date is read and weighed.
void BM_ClienteCom5000Recebiveis(benchmark::State& state) {
  kvtest::Partida& p = lojaMov();
  p.executa(QStringLiteral("insert ignore into empresa (descricao,id_empresa) values ('LOJA',1)"));
  p.executa(QStringLiteral("delete from cliente where fantasia='DEVEDOR'"));
  p.executa(QStringLiteral("delete from recpag where cliente='DEVEDOR'"));
  p.executa(QStringLiteral("insert into cliente (id_cliente,fantasia) values (99999,'DEVEDOR')"));
  p.executa(QStringLiteral(
      "insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) select 'LOJA',"
      "concat('D-',seq),'DEVEDOR',2,10,curdate()+interval (1+seq%60) day from seq_1_to_5000"));
  DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                          QString& Escolhida) { Escolhida = QStringLiteral("LOJA"); });
  SessaoMovimento s = sessaoMov(p);
  s.Config.DiasAtrasoBloqueio = 5;
  TEstoqueSaida tela(s);
  tela.Show();
  tela.Arq->IncluiLinha(tela.Arq->Venda);
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      QElapsedTimer t;
      t.start();
      tela.Arq->Venda.FieldByName(QStringLiteral("cliente"))->SetAsString(QStringLiteral("DEVEDOR"));
      ms.push_back(desde(t));
    }
  }
  tela.Arq->Venda.Cancel();
  DefineEscolheEmpresa({});
  percentisMov(state, ms);
}

}  // namespace

BENCHMARK(BM_AbreTelaNaListaDeVenda)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrocaDeTipo)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProximoDocumento)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaInteiraDeMilDocumentos)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravaCabecalhoNovo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalDe300Itens)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClienteCom5000Recebiveis)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
