// The dispatch: the capture of a 100-item sale (its dispatch document, items,
// the sale's claim and the work lines), and the check-off of one item by code on
// the dispatch screen, from Enter in the entry field to the grid redrawn. Single
// repetitions; the aggregates give the median and the 95th percentile. Built,
// not run by CTest. Run it with the test server started (scripts/testdb.sh start
// <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/CxExpedicaoCapturaRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxExpedicao.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int kItens = 100;
const QString kVenda = QStringLiteral("VN-00000100/a0");

void prepara(kvtest::Partida& p) {
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  for (const char* t : {"venda", "vendadet", "serie", "empresa"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa("insert into empresa (descricao) values ('LOJA')");
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
  p.modulo->CriaLocMaqCfBalcao(nullptr, nullptr);
  p.modulo->CriaTmpSerialTmp(nullptr, nullptr);
  p.executa(QStringLiteral("insert into venda (empresa,numero,placa,tipo,cliente,total,data) values "
                           "('LOJA','%1','%1','1','Maria',1000,'2026-12-14')")
                .arg(kVenda));
  QStringList valores;
  for (int i = 1; i <= kItens; ++i)
    valores << QStringLiteral("('LOJA','%1','%2','7891%2','Produto de mercearia %2','UN',5,10,50,'1')")
                   .arg(kVenda)
                   .arg(i, 5, 10, QLatin1Char('0'));
  p.executa("insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,unidade,qtde,precovenda,total,"
            "tipo) values " +
            valores.join(u','));
}

VendaCaptura venda() {
  TZQuery c(&KvDb->Rede);
  AbreConsultaExpedicao(&KvDb->Rede, c, VendaPorNumero(QStringLiteral("LOJA"), kVenda));
  return LeVendaCaptura(c);
}

void BM_CapturaVenda100Itens(benchmark::State& state) {
  kvbench::Loja(prepara);
  for (auto _ : state) {
    state.PauseTiming();
    TExpedicaoEmCurso e;
    e.Sessao = SessaoCaixaDoPrograma();
    e.EmpresaEmVigor = QStringLiteral("LOJA");
    const VendaCaptura v = venda();
    state.ResumeTiming();
    if (CapturaExpedicao(e, v, false, QStringLiteral("Bench")) != DesfechoCaptura::Capturou)
      state.SkipWithError("a venda não foi capturada");
    state.PauseTiming();
    // The sale waits again for the next repetition.
    RetiraExpedicaoPendente(SessaoCaixaDoPrograma(), QStringLiteral("LOJA"), kVenda);
    state.ResumeTiming();
  }
}

void BM_ChecagemPorCodigo(benchmark::State& state) {
  kvbench::Loja(prepara);
  TExpedicao tela;
  if (!tela.FormaAtende(QStringLiteral("EXPEDICAO"), QStringLiteral("Expedição"))) {
    state.SkipWithError("a expedição não abriu");
    return;
  }
  tela.resize(1366, 768);
  tela.show();
  QApplication::processEvents();
  if (CapturaExpedicao(tela.Exp, venda(), false, QStringLiteral("Bench")) != DesfechoCaptura::Capturou) {
    state.SkipWithError("a venda não foi capturada");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each repetition checks one unit of the next product.
    const QString codigo = QStringLiteral("%1").arg(n++ % kItens + 1, 5, 10, QLatin1Char('0'));
    tela.DEntrada->setText(codigo);
    tela.DEntrada->setFocus();
    state.ResumeTiming();
    QTest::keyClick(tela.DEntrada, Qt::Key_Return);
    tela.DbgVenda->viewport()->repaint();
  }
  RetiraExpedicaoPendente(SessaoCaixaDoPrograma(), QStringLiteral("LOJA"), kVenda);
  tela.hide();
}

}  // namespace

BENCHMARK(BM_CapturaVenda100Itens)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 30); })
    ->UseRealTime();
BENCHMARK(BM_ChecagemPorCodigo)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 100); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
