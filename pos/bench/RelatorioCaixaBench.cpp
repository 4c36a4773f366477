// The till-closing report ("&0 Fechamento de Caixa") of a busy day: 2,000 sales
// of three items, each paid in cash, by card and on credit with change given,
// 10,000 till movements in all, timed from the report dialog's confirm button to
// the template's first page ready for the preview. Two cases: the dialog's
// defaults (the movements by form and seller) and with the sales, their items
// and their payments listed. Each repetition is one report; the aggregates give
// its median and 95th percentile. Built, not run by CTest. Run it with the test
// server started (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "platform/KvAbort.h"
#include "pos/gui/CxGeralRelatorioCaixa.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

// The movement count follows from this: five rows in caixa per sale give 10,000.
constexpr int Vendas = 2000;

// Seeds the database in its constructor, with amounts that agree between the tables: a sale of 60
// has items worth 60 and till movements that add up to 60. Change one figure and the others have
// to follow.
struct Ambiente {
  kvtest::Partida p;

  Ambiente() {
    p.iniciaDoModelo();
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 20:00:00"));
    emitirnfcefinalvenda = false;
    // Emptied first, so that the report counts just the rows written below and the volume stays
    // the one the case names promise.
    for (const char* t : {"estoque", "venda", "vendadet", "caixa", "recpag", "formapag"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(
        "insert into formapag (descricao,usarvenda,ativo,dias) values ('DINHEIRO','S','S',0),"
        "('VISA','S','S',30),('CREDIARIO','S','S',30)");
    QStringList estoque;
    for (int i = 1; i <= 50; ++i)
      estoque << QStringLiteral("('LOJA','%1','Produto %1','Fornecedor %2','Produto',10)")
                     .arg(i, 5, 10, QLatin1Char('0'))
                     .arg(i % 7);
    p.executa(
        QStringLiteral("insert into estoque (empresa,codigo,descricao,fornecedor,tipoproduto,precovenda) values ") +
        estoque.join(u','));
    QStringList venda, itens, caixa, recpag;
    for (int v = 1; v <= Vendas; ++v) {
      // The number is padded to eight digits: sale 7 becomes VN-00000007/a0. Items, movements and
      // instalments repeat it, which ties them to their sale.
      const QString numero = QStringLiteral("VN-%1/a0").arg(v, 8, 10, QLatin1Char('0'));
      // Spreads the sales from 08:00:01 (v = 1) to 18:20:20 (v = 2000: 8 + 10 hours, 500 % 60
      // minutes, 2000 % 60 seconds), before the clock fixed at 20:00. Within an hour the minutes
      // wrap, so times don't strictly rise with the sale number.
      const QString hora = QStringLiteral("2026-12-14 %1:%2:%3")
                               .arg(8 + v / 200, 2, 10, QLatin1Char('0'))
                               .arg((v / 4) % 60, 2, 10, QLatin1Char('0'))
                               .arg(v % 60, 2, 10, QLatin1Char('0'));
      // Every third sale goes to the second seller, 666 of the 2,000, so the grouping by seller
      // has two groups to add up.
      const QString vendedor = v % 3 ? QStringLiteral("José") : QStringLiteral("Maria");
      venda << QStringLiteral("('LOJA','%1','1','CONSUMIDOR','%2','ANA','a0','2026-12-14','%3',0,60,'','')")
                   .arg(numero, vendedor, hora);
      // Three different products, 2 x 10 = 20 each, make the sale's 60. The code stays within 1 to
      // 50, the range put in stock above: v = 49 gives 00050, 00001 and 00002.
      for (int i = 0; i < 3; ++i)
        itens << QStringLiteral("('LOJA','%1','1','a0','%2','Produto',2,10,20,0,0,'2026-12-14')")
                     .arg(numero)
                     .arg((v + i) % 50 + 1, 5, 10, QLatin1Char('0'));
      // Adds one till movement of the current sale. The document fills two columns, Documento and
      // NumeroDocumento, through the repeated %3.
      const auto mov = [&](const char* forma, const QString& documento, double valor, const QString& quem,
                           const char* cliente) {
        caixa << QStringLiteral("('a0','2026-12-14','%1','LOJA','%2','%3',%4,'ANA','%5','%3','%6',0)")
                     .arg(hora, QString::fromUtf8(cliente), documento)
                     .arg(valor)
                     .arg(QString::fromUtf8(forma), quem);
      };
      // 25 + 15 + 10 + 15 = 65 is received and 5 goes back as change, which leaves the sale's 60.
      mov("DINHEIRO", numero, 25, vendedor, "CONSUMIDOR");
      mov("VISA", numero, 15, vendedor, "CONSUMIDOR");
      mov("CREDIARIO", numero, 10, vendedor, "CONSUMIDOR");
      mov("DINHEIRO", numero, 15, vendedor, "CONSUMIDOR");
      // Change is a negative movement with its own document suffix, and its seller column holds
      // the form of payment it was given in, not a seller.
      mov("( - ) Troco", numero + QStringLiteral("-T0"), -5, QStringLiteral("DINHEIRO"), "Veltrane");
      // Two instalments of 5 cover the 10 sold on credit.
      for (int i = 1; i <= 2; ++i)
        recpag << QStringLiteral("('LOJA','%1-0%2','CREDIARIO','2026-12-14','2027-01-14',5,5,'2','Normal','a0')")
                      .arg(numero)
                      .arg(i);
    }
    // Inserts in groups of 1,000 rows, so that no single statement carries the whole list: the
    // 10,000 movements take ten. mid() cuts a shorter last group by itself, and an empty list runs
    // nothing.
    const auto lote = [this](const QString& cabeca, const QStringList& linhas) {
      for (int i = 0; i < linhas.size(); i += 1000) p.executa(cabeca + linhas.mid(i, 1000).join(u','));
    };
    lote(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,"
                        "descontototal,total,nf,cupomfiscal) values "),
         venda);
    lote(QStringLiteral("insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,qtde,precovenda,total,"
                        "vldesconto,vlacrescimo,data) values "),
         itens);
    lote(QStringLiteral("insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,"
                        "Operador,FormaPagamento,NumeroDocumento,Vendedor,Desconto) values "),
         caixa);
    lote(QStringLiteral("insert into recpag (empresa,documento,formapagamento,datadocumento,datavencimento,"
                        "valorprevisto,valororiginal,tipo,tipolancamento,maquina) values "),
         recpag);
  }
};

// Built at the first call and shared by both cases, so the seeding happens once.
Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// From the confirm button to the first page ready for the preview.
void relatorio(benchmark::State& state, bool vendas) {
  // Called ahead of the loop to keep the seeding out of the measured time.
  ambiente();
  int paginas = 0;
  DefineJanelaRelatorioFast([&paginas](TRLReport&, const kv::rel::Paginas& p) { paginas = p.Quantidade(); });
  for (auto _ : state) {
    // A new dialog per pass, so no tick or state carries over from the report before. Its
    // construction and the ticking of the boxes fall inside the timed loop too.
    TCaixaGeralRelatorio f;
    f.CkCaixaFast->setChecked(true);
    f.CkVendas->setChecked(vendas);
    f.CkProdutos->setChecked(vendas);
    f.CkMostrePagamento->setChecked(vendas);
    kv::guarded([&f] { f.SangriaSigaClick(f.BtSangriaSiga); });
  }
  // The hook holds a reference to the local paginas, so it has to be replaced before this function
  // returns.
  DefineJanelaRelatorioFast({});
  // A report that reached no page would otherwise pass for a very fast one.
  if (paginas == 0) state.SkipWithError("o relatório não mostrou páginas");
  state.counters["paginas"] = paginas;
}

void BM_FechamentoCaixa2000Vendas(benchmark::State& state) { relatorio(state, false); }
void BM_FechamentoCaixa2000VendasComItensEPagamentos(benchmark::State& state) { relatorio(state, true); }

}  // namespace

// Real time rather than CPU time, because waiting for the database server is part of what the user
// waits for.
BENCHMARK(BM_FechamentoCaixa2000Vendas)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); })
    ->UseRealTime();
BENCHMARK(BM_FechamentoCaixa2000VendasComItensEPagamentos)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 5); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
