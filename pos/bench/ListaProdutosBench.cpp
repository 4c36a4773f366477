// The product list of the till on a catalogue of 100,000 products: from a key
// typed in the description field to the grid redrawn with the rows found, 1,000
// keystrokes typing the starts of product names (a first letter finds thousands
// of rows, the following ones narrow them down). Built, not run by CTest. Run it
// with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "pos/gui/ProdCx.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int Produtos = 100000;
const char* const Nomes[] = {"Arroz",  "Feijao",  "Macarrao", "Oleo",    "Acucar",  "Cafe",    "Leite",
                             "Farinha", "Sabao",  "Detergente", "Biscoito", "Molho", "Sardinha", "Milho",
                             "Ervilha", "Vinagre", "Sal",     "Manteiga", "Queijo",  "Presunto", "Iogurte",
                             "Suco",    "Refrigerante", "Agua", "Cerveja", "Vinho",  "Papel",    "Escova",
                             "Creme",   "Shampoo", "Sabonete", "Esponja", "Vassoura", "Balde",  "Pano",
                             "Fosforo", "Vela",    "Pilha",   "Lampada", "Tomate"};
constexpr int QtdeNomes = int(sizeof(Nomes) / sizeof(Nomes[0]));

void prepara(kvtest::Partida& p) {
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  p.executa("delete from estoque");
  QString nomes;
  for (int n = 0; n < QtdeNomes; ++n)
    nomes += (n ? QStringLiteral(",'") : QStringLiteral("'")) + QString::fromLatin1(Nomes[n]) + u'\'';
  const QString digitos = QStringLiteral(
      "(select 0 d union select 1 union select 2 union select 3 union select 4 union select 5 union select 6 "
      "union select 7 union select 8 union select 9)");
  p.executa(QStringLiteral("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,minimo,"
                           "tipoproduto,ativo,precovenda,precocusto) select 'LOJA',lpad(i,6,'0'),"
                           "concat('789',lpad(i,10,'0')),concat(elt(1+(i mod %2),%3),' ',i div %2),'UN',1000,0,"
                           "'Produto','S',1+(i mod 50),1 from (select 1+a.d+10*b.d+100*c.d+1000*e.d+10000*f.d as i "
                           "from %1 a,%1 b,%1 c,%1 e,%1 f) n")
                .arg(digitos)
                .arg(QtdeNomes)
                .arg(nomes));
  p.executa("analyze table estoque");
}

// The text typed in search k: the start of a product's name with its number.
QString busca(int k) {
  const QString nome = QString::fromLatin1(Nomes[(k * 7) % QtdeNomes]).toLower();
  return nome + u' ' + QString::number((k * 131) % (Produtos / QtdeNomes));
}

void BM_TeclaAteGradeRedesenhada(benchmark::State& state) {
  kvbench::Loja(prepara);
  // One list for the whole run: each repetition is one key.
  static TListaProdutosCaixa* lista = [] {
    auto* l = new TListaProdutosCaixa;
    l->resize(1200, 700);
    l->Prepara(QStringLiteral("LOJA"), QStringLiteral("KELVOR CAIXA"), CondicaoListaCaixa(), QString());
    l->show();
    QApplication::processEvents();
    return l;
  }();
  static int k = 0, posicao = 0;
  static QString texto = busca(0);
  lista->DescricaoProduto->setFocus();
  for (auto _ : state) {
    if (posicao >= texto.size()) {
      texto = busca(++k);
      posicao = 0;
      lista->DescricaoProduto->clear();
    }
    const QChar c = texto.at(posicao++);
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(lista->DescricaoProduto, &tecla);
    lista->DbgProduto->viewport()->repaint();
  }
  state.counters["linhas"] = lista->EstoqueCx.RecordCount();
}

}  // namespace

BENCHMARK(BM_TeclaAteGradeRedesenhada)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 1000); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
