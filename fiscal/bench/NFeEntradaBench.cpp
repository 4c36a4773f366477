// Benchmarks of the purchase entry from a supplier's XML, where a stock keeper
// waits: a 300-item note entered by the relate method from "Executar" to the
// success message (median and 95th percentile of single runs), with the
// statements per item and, beside it, the floor of the same server (300
// single-row statements in one transaction); the first purchase's rows are
// checked against those the step-by-step posting writes for the same note in
// the same run, from the same rows; and the reading of a 1 MB note as far as
// its signature holds. Built, not run by CTest.
// Run it on a durable server (scripts/testdb.sh durable <folder>),
// KV_TESTDB_INFO=<folder>/info and KV_SHARED_DIR naming the shared folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cmath>
#include <cstdio>

#include "fiscal/nfce/tests/NFCeTeste.h"
#include "fiscal/nfe/NfeAssociacao.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/tests/NfeEntradaXmlTeste.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "stock/EstMovSessao.h"
#include "tests/support/KvBench.h"

namespace {

using namespace kvtest::entrada;

// The tables a purchase changes besides its own rows, kept aside so that the
// step-by-step posting of a note can be undone and the fast road posts the same
// note from the same rows.
const char* const kTabelasDaCompra[] = {"estoque", "codorigfornec", "fornec", "contador", "contadorcodigo"};

double perguntasAoServidor(kvtest::Partida& p) {
  return p.valor("select variable_value from information_schema.global_status where variable_name='QUESTIONS'")
      .toDouble();
}

// What a purchase wrote, as one text: the rows a posting must leave alike.
QString retratoDaCompra(kvtest::Partida& p, const QString& numero) {
  const QString n = QStringLiteral("'") + numero + u'\'';
  return kvbench::RetratoDaTabela(p, QStringLiteral("venda"), QStringLiteral("numero=") + n, QStringLiteral("recno"), numero) +
         kvbench::RetratoDaTabela(p, QStringLiteral("vendadet"), QStringLiteral("numero=") + n, QStringLiteral("recno"), numero) +
         kvbench::RetratoDaTabela(p, QStringLiteral("estoque"), QStringLiteral("1"), QStringLiteral("codigo,empresa,recno"), numero) +
         kvbench::RetratoDaTabela(p, QStringLiteral("codorigfornec"), QStringLiteral("1"), QStringLiteral("codigobarra,recno"),
                        numero) +
         kvbench::RetratoDaTabela(p, QStringLiteral("recpag"), QStringLiteral("documento like '") + numero + QStringLiteral("-%'"),
                        QStringLiteral("documento"), numero) +
         kvbench::RetratoDaTabela(p, QStringLiteral("fornec"), QStringLiteral("1"), QStringLiteral("cgc,recno"), numero);
}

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
  // Two duplicates that add up to the note's total.
  double total = 0;
  for (const ItemXml& it : n.itens) total += it.vProd();
  const double primeira = std::round(total * 50) / 100;
  n.dups = {{"2027-01-10", primeira}, {"2027-02-10", total - primeira}};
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
  c.p.executa("delete from cfblob where nome='compramudavalor'");
  c.p.executa("insert into cfblob (nome,status) values ('compramudavalor','T')");
  QDir().mkpath(c.p.amb.pasta() + QStringLiteral("/xml"));
  const SessaoMovimento sessao = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  const auto pedidoDaNota = [&](int nf) {
    const NotaXml n = notaDeItens(300, nf);
    nfeentrada::PedidoCompraXml pd;
    pd.Empresa = QStringLiteral("LOJA");
    pd.Arquivo = c.p.amb.pasta() + QStringLiteral("/xml/nota%1.xml").arg(nf);
    {
      QFile f(pd.Arquivo);
      f.open(QIODevice::WriteOnly);
      f.write(nfeProc(nfeAssinada(n), chaveXml(n)));
    }
    pd.Opcoes.Busca = nfeentrada::BuscaProduto::Relaciona;
    return pd;
  };
  nfeentrada::PerguntasCompraXml q;
  q.IncluirFinanceiro = [] { return true; };
  // The first note posted step by step, its rows taken, and undone: the timed
  // runs start from the same rows with the same note.
  QString lento;
  {
    for (const char* t : kTabelasDaCompra)
      c.p.executa(QStringLiteral("create table kvguarda_%1 as select * from %1").arg(QLatin1String(t)));
    kv::teste::definePassoAPassoCompra(true);
    const nfeentrada::ResultadoCompraXml r = nfeentrada::LancaCompraXml(sessao, pedidoDaNota(1001), q);
    kv::teste::definePassoAPassoCompra(false);
    if (!r.Feito) {
      estado.SkipWithError(QString(QStringLiteral("o lançamento passo a passo falhou: ") + c.p.roteiro.textos().join(u'|'))
                               .toStdString()
                               .c_str());
      c.encerra();
      return;
    }
    lento = retratoDaCompra(c.p, r.Numero);
    c.p.executa(QStringLiteral("delete from vendadet where numero='%1'").arg(r.Numero));
    c.p.executa(QStringLiteral("delete from venda where numero='%1'").arg(r.Numero));
    c.p.executa(QStringLiteral("delete from recpag where documento like '%1-%'").arg(r.Numero));
    for (const char* t : kTabelasDaCompra) {
      c.p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
      c.p.executa(QStringLiteral("insert into %1 select * from kvguarda_%1").arg(QLatin1String(t)));
      c.p.executa(QStringLiteral("drop table kvguarda_%1").arg(QLatin1String(t)));
    }
  }
  int nf = 1000;
  double comandos = 0, lancamentos = 0;
  std::vector<double> pisos;
  QString impressao;
  for (auto _ : estado) {
    estado.PauseTiming();
    const nfeentrada::PedidoCompraXml pd = pedidoDaNota(++nf);
    const double antes = perguntasAoServidor(c.p);
    estado.ResumeTiming();
    const nfeentrada::ResultadoCompraXml r = nfeentrada::LancaCompraXml(sessao, pd, q);
    estado.PauseTiming();
    // The reading of the count is one statement of its own.
    comandos += perguntasAoServidor(c.p) - antes - 1;
    ++lancamentos;
    if (impressao.isEmpty() && r.Feito) impressao = retratoDaCompra(c.p, r.Numero);
    pisos.push_back(kvbench::PisoDeComandos(&KvDb->Rede, 300));
    estado.ResumeTiming();
    if (!r.Feito) {
      estado.SkipWithError(QString(c.p.roteiro.textos().join(u'|') + u' ' +
                            c.p.valor("select concat(count(*),':',coalesce(min(nitem),'-'),':',coalesce(min(codigo),'-'),"
                                      "':',min(fornecedor),':',min(empresa)) from codorigfornec"))
                               .toStdString()
                               .c_str());
      break;
    }
  }
  if (lancamentos > 0) {
    estado.counters["comandos_por_item"] = comandos / lancamentos / 300;
    estado.counters["piso_300_comandos_ms"] = kvbench::percentil(pisos, 0.5);
    const bool igual = !impressao.isEmpty() && impressao == lento;
    estado.counters["igual_ao_lancamento_lento"] = igual ? 1 : 0;
    if (!igual) {
      std::fprintf(stderr, "o primeiro lançamento difere do passo a passo\n");
      if (!qEnvironmentVariableIsEmpty("KV_RETRATO_COMPRA")) {
        QFile f(qEnvironmentVariable("KV_RETRATO_COMPRA"));
        if (f.open(QIODevice::WriteOnly)) f.write((impressao + QStringLiteral("==== passo a passo\n") + lento).toUtf8());
      }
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
