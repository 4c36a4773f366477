// The receipt of a stored 20-item sale with three receivables, from NotaVenda to
// its last byte: at a file target (the job file closed) and at a raw queue of a
// private CUPS server (the last byte received by an AppSocket listener on
// loopback, as a network receipt printer takes it). Each repetition is one
// receipt; the aggregates give its median and 95th percentile.
// The A4 note of a stored 50-item sale, from NotaVenda to the prepared pages its
// preview shows (the runner prepares the report as the preview window does).
// Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"
#include "pos/CxCaixaImp.h"
#include "tests/support/KvBench.h"
#include "pos/tests/KvCupsTeste.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using kv::impressao::FormatoAlvo;
using kv::impressao::TipoImpressora;

// The rows inserted by the setup and the VendaRecibo handed to NotaVenda both take the sale's
// number from here, so the two cannot drift apart.
const QString Numero = QStringLiteral("VN-00000020/24");
const QString NumeroA4 = QStringLiteral("VN-00000050/24");

// Members are destroyed in reverse order, so the CUPS server goes before the listener its queue
// points at, and the database fixture goes last. An empty semCups means the raw queue was created;
// otherwise it holds the reason it was not.
struct Ambiente {
  kvtest::Partida p;
  QTemporaryDir dir;
  kvtest::OuvinteAppSocket ouvinte;
  kvtest::ServidorCups cups;
  QString semCups;

  Ambiente() {
    p.iniciaDoModelo();
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    CaixaPapel = QStringLiteral("BOBINA 12 cm");
    p.executa(
        QStringLiteral("update %1 set TituloCaixa='Comprovante de Venda', caixaviasvenda=1").arg(TabelaConfigMaquina));
    // The table's name depends on NumeroMaquina, so it is set before the table is created and
    // used. The delete ahead of the insert leaves exactly one header row, with 100 in PAGAMENTO1
    // and blank customer fields.
    TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
    p.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    ExecutaSqlLocal(QStringLiteral("delete from %1").arg(TabelaBalcaoMaquina));
    ExecutaSqlLocal(QStringLiteral("insert into %1 (cpf,cliente,endereco,PAGAMENTO1) values ('','','',100)")
                        .arg(TabelaBalcaoMaquina));
    p.executa("insert into cliente (fantasia,nome,codigo) values ('Maria Conceição','Maria da Conceição','000123')");
    p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,vendedor,descontototal,total,nf) values "
                             "('LOJA','%1','Maria Conceição','José Vendedor',0,420,'')")
                  .arg(Numero));
    // Each line is 2 x 10.50 = 21.00, and twenty of them make the 420 of the header. For i = 7 the
    // code is 00007 and the supplier code 789100007. Change the quantity, the price or the count
    // and the header's total has to follow.
    for (int i = 1; i <= 20; ++i)
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,unidade,qtde,"
                               "precovenda,vldesconto,total,data) values ('LOJA','%1','%2','7891%2',"
                               "'Produto de mercearia número %3','UN',2,10.5,0,21,'2024-03-05')")
                    .arg(Numero, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')))
                    .arg(i));
    // Three receivables of 140 add up to the sale's 420. Their documents are the sale's number
    // plus a suffix, VN-00000020/24-F01 to -F03; the zero is literal, so the pattern gives two
    // digits only up to 9.
    for (int i = 1; i <= 3; ++i)
      p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,"
                               "valororiginal,valorreal,datavencimento,tipo) values ('LOJA','%1-F0%2',"
                               "'Maria Conceição','CREDIÁRIO',140,140,0,'2024-04-05','2')")
                    .arg(Numero)
                    .arg(i));
    p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,vendedor,descontototal,total,nf) values "
                             "('LOJA','%1','Maria Conceição','José Vendedor',0,1050,'')")
                  .arg(NumeroA4));
    // Fifty lines of 21.00 make this header's 1050. Unlike the receipt's lines, these also fill
    // detalhada, and this sale is given no receivables.
    for (int i = 1; i <= 50; ++i)
      p.executa(
          QStringLiteral(
              "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,unidade,qtde,"
              "precovenda,vldesconto,total,data,tipo,detalhada) values ('LOJA','%1','%2','7891%2',"
              "'Produto de mercearia número %3','UN',2,10.5,0,21,'2024-03-05','','Produto de mercearia número %3')")
              .arg(NumeroA4, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')))
              .arg(i));
    // A failure of the server or of the queue ends up as text in semCups instead of stopping the
    // setup, so the benchmarks that need no queue still run.
    if (cups.inicia(QDir::tempPath() + QStringLiteral("/kvcups-bench"), &semCups)) {
      QString erro;
      if (!cups.criaFilaBruta(QStringLiteral("RECIBO_REDE"), ouvinte.porta(), &erro)) semCups = erro;
    }
    // The reader of CUPS destinations is installed only when the private queue exists; otherwise a
    // default-constructed one takes its place.
    kv::impressao::DefineLeitorCups(semCups.isEmpty() ? kv::impressao::LeitorCups(kv::impressao::LeDestinosCups)
                                                      : kv::impressao::LeitorCups());
    // Only the file target is listed here. The benchmarks look their printer up by name, so this
    // has to be done before the first lookup.
    kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), TipoImpressora::Arquivo,
                                 dir.filePath(QStringLiteral("recibo/r.prn")), FormatoAlvo::Bruto}});
  }
};

// Built on the first call and shared by the benchmarks and their repetitions. They call it ahead
// of their timed loop, which keeps the inserts and the start of CUPS out of the figures.
Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// A new TCaixaImpressao serves each receipt. The result is kept until after FormClose, so the form
// is closed on failure too, and that closing is part of the time measured.
bool recibo() {
  TCaixaImpressao c;
  const bool ok = c.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), QStringLiteral("LOJA"),
                              VendaRecibo{Numero, QStringLiteral("Maria Conceição"), QStringLiteral("José Vendedor")},
                              QStringLiteral("P"), nullptr, 0, QString(), QString(), QString());
  c.FormClose();
  return ok;
}

void BM_ReciboVenda20ItensArquivo(benchmark::State& state) {
  Ambiente& a = ambiente();
  // The default printer is global state that the queue benchmark also changes, so each of the two
  // selects its own and neither depends on the order they run in.
  kv::impressao::DefineIndicePadrao(kv::impressao::IndiceImpressora(QStringLiteral("RECIBO")));
  for (auto _ : state)
    if (!recibo()) state.SkipWithError("o recibo não foi impresso");
  QDir(a.dir.filePath(QStringLiteral("recibo"))).removeRecursively();
}

void BM_ReciboVenda20ItensFilaCups(benchmark::State& state) {
  Ambiente& a = ambiente();
  if (!a.semCups.isEmpty()) {
    state.SkipWithError(a.semCups.toStdString().c_str());
    return;
  }
  kv::impressao::DefineIndicePadrao(kv::impressao::IndiceImpressora(QStringLiteral("RECIBO_REDE")));
  for (auto _ : state) {
    // The listener's jobs accumulate over the run, so the wait is for one more than were there
    // before: with 7 received, it waits for the 8th. Without this count an earlier receipt would
    // satisfy the wait.
    const int antes = a.ouvinte.trabalhos().size();
    if (!recibo() || !a.ouvinte.aguarda(antes + 1, 30000)) state.SkipWithError("o recibo não chegou à fila");
  }
}

void BM_NotaA4Venda50ItensVisualizacao(benchmark::State& state) {
  ambiente();
  int paginas = 0;
  // Takes the place of the preview window: it prepares the report, counts its pages and closes the
  // form. Preparation comes first because the pages are counted from its result. The lambda holds
  // a reference to the local paginas, so it must be removed before this function returns.
  DefineExecucaoFormularioFortes([&](std::shared_ptr<TFormularioImpressao> f, const QString&, int, const QString&) {
    f->Relatorio()->Prepare();
    paginas = f->Relatorio()->Pages().Quantidade();
    f->FormClose();
  });
  // The paper is a global the receipts read as well; it is switched to A4 for this loop and put
  // back afterwards, or later receipts would run with the wrong paper.
  const QString papel = CaixaPapel;
  CaixaPapel = QStringLiteral("A4");
  for (auto _ : state) {
    TCaixaImpressao c;
    c.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), QStringLiteral("LOJA"),
                VendaRecibo{NumeroA4, QStringLiteral("Maria Conceição"), QStringLiteral("José Vendedor")},
                QStringLiteral("V"), nullptr, 0, QString(), QString(), QString());
    c.FormClose();
    if (paginas < 1) state.SkipWithError("a nota A4 não chegou à visualização");
  }
  state.counters["paginas"] = paginas;
  CaixaPapel = papel;
  DefineExecucaoFormularioFortes({});
}

}  // namespace

BENCHMARK(BM_NotaA4Venda50ItensVisualizacao)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 40);
});
BENCHMARK(BM_ReciboVenda20ItensArquivo)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 40); });
// Measured in wall time because much of the work happens in the CUPS server and in waiting for the
// listener, which this thread's CPU time would leave out.
BENCHMARK(BM_ReciboVenda20ItensFilaCups)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 40); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
