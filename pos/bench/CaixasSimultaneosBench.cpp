// Many tills posting paid sales at once against one shop database: N processes
// (KV_CAIXAS, 50 by default), each a till of its own with its own connection and
// machine number, post 20-item sales for a fixed time (KV_CAIXAS_SEGUNDOS, 60 by
// default) with a random pause before each sale, uniform around a given mean
// (KV_CAIXAS_PAUSA_MS, 0 by default: back to back), the first sale included so
// that the tills do not all pay at the moment they open. Two mixes: items drawn from
// the whole catalogue (KV_CATALOGO products, 100,000 by default) and from its
// 1,000 best sellers. Reported: sales per second, the posting's p50/p95/p99, the
// failures a cashier would have seen (a number not drawn among them), the
// transactions (postings and number draws) run again after a conflict;
// and at the end the checks that no sale number was drawn twice and that every
// product's stock equals its opening balance less the sum of its sale items.
// Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info; it talks
// to that loopback server only. KV_CAIXAS_INFO2 names the info file of a second
// node of a cluster holding the same database: every other till works there
// (scripts/galera.sh).
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int ItensPorVenda = 20;
constexpr int MaisVendidos = 1000;
constexpr double SaldoInicial = 1000000;

int ambienteInt(const char* nome, int padrao) {
  return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariableIntValue(nome) : padrao;
}
int catalogo() { return ambienteInt("KV_CATALOGO", 100000); }

// The shop: a taxed catalogue, a card form and the work tables of every till.
kvtest::Partida& loja(int caixas) {
  return kvbench::Loja([&](kvtest::Partida& p) {
    for (const char* t : {"estoque", "venda", "vendadet", "caixa", "recpag", "formapag", "kitprima", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update contador set venda=0");
    p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('VISA','S','S',30,3)");
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,"
                             "tipoproduto,ativo,precovenda,tributaria,cobraricms,icms,ncm) select 'LOJA',"
                             "lpad(seq,6,'0'),concat('789',lpad(seq,10,'0')),concat('Produto ',seq),'UN',%1,"
                             "'Produto','S',1+(seq mod 50),'00','T',18,'22021000' from seq_1_to_%2")
                  .arg(SaldoInicial, 0, 'f', 0)
                  .arg(catalogo()));
    p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
    p.modulo->CriaLocMaqCfBalcao(nullptr, nullptr);
    // Made by their full statements, as a cluster that requires keys takes them.
    for (int i = 1; i <= caixas; ++i)
      for (const char* t : {"itbalcao", "cfbalcao"})
        CriaTabelaComo(&KvDb->Rede, QStringLiteral("%1t%2").arg(QString::fromLatin1(t)).arg(i),
                       QString::fromLatin1(t) + QStringLiteral("a0"));
  });
}

// The tables of the shop's database whose contents differ between the first
// node (the run's server) and the second one of a cluster (KV_CAIXAS_INFO2's
// server), by CHECKSUM TABLE; -1 when the second node cannot be reached. The
// second node is first made to apply all that the cluster committed.
int tabelasDiferentesEntreNos(kvtest::Partida& p) {
  QFile f(qEnvironmentVariable("KV_CAIXAS_INFO2"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
  QHash<QString, QString> info;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (const int eq = l.indexOf('='); eq > 0) info.insert(QString::fromUtf8(l.left(eq)), QString::fromUtf8(l.mid(eq + 1)));
  MYSQL* segundo = mysql_init(nullptr);
  const QByteArray h = info.value("host").toUtf8(), u = info.value("user").toUtf8(),
                   s = info.value("password").toUtf8(), b = p.amb.banco().toUtf8();
  if (!mysql_real_connect(segundo, h.constData(), u.constData(), s.constData(), b.constData(),
                          info.value("port").toUInt(), nullptr, 0)) {
    std::printf("segundo nó: %s\n", mysql_error(segundo));
    mysql_close(segundo);
    return -1;
  }
  kvtest::valorSql(segundo, QStringLiteral("set session wsrep_sync_wait=15"));
  kvtest::valorSql(segundo, QStringLiteral("select count(*) from venda"));
  st_mysql* primeiro = p.amb.conecta();
  int diferentes = 0;
  for (const QString& t : p.linhas(QStringLiteral("select table_name from information_schema.tables where "
                                                  "table_schema=database() and table_type='BASE TABLE'"))) {
    const QString sql = QStringLiteral("checksum table `%1`").arg(t);
    const QString a = kvtest::linhasSql(primeiro, sql).value(0), c = kvtest::linhasSql(segundo, sql).value(0);
    if (a != c) {
      ++diferentes;
      std::printf("tabela diferente entre os nós: %s (%s / %s)\n", qPrintable(t), qPrintable(a), qPrintable(c));
    }
  }
  mysql_close(primeiro);
  mysql_close(segundo);
  return diferentes;
}

struct Resultado {
  int vendas = 0, repeticoes = 0, falhas = 0;
  std::vector<double> tempos;  // ms per posting
};

// One till, run as a process of its own: posts sales until its time is up and
// prints its counts and the time of each posting.
int caixaFilho() {
  kvtest::Partida p;
  kvtest::PreparaCaixaFilho(p);
  const int faixa = qEnvironmentVariable("KV_CAIXA_MISTURA") == u"mais vendidos" ? MaisVendidos : catalogo();
  const int pausa = ambienteInt("KV_CAIXAS_PAUSA_MS", 0);
  // The instalments of a cash sale in the till's work table.
  const auto parcelas = [](DadosFinalizacao& d, double total) {
    d.Valores.Pagamento[1] = total;
    GravaParcelas(d.Args.Sessao,
                  MontaParcelas(d.Args.Sessao.Config, d.Valores, total, 0, QDate(2026, 12, 14), [&d](const QString& f) {
                    return LeFormaPagamento(d.Args.Sessao, f);
                  }).Parcelas);
  };
  // The till's work tables on its own connections, laid out before it says it
  // is ready (the first instalments written make them).
  DadosFinalizacao ensaio;
  ensaio.Args.Sessao = SessaoCaixaDoPrograma();
  parcelas(ensaio, 1);
  // Ready: every till starts at the moment the parent sends once all are ready,
  // as a shop opening its tills.
  std::printf("PRONTO\n");
  std::fflush(stdout);
  char linha[64] = {};
  if (!std::fgets(linha, sizeof linha, stdin)) return 1;
  const qint64 inicio = QByteArray(linha).trimmed().toLongLong();
  const qint64 fim = inicio + ambienteInt("KV_CAIXAS_SEGUNDOS", 60) * 1000LL;
  QRandomGenerator sorte(quint32(qHash(NumeroMaquina) ^ quint32(inicio)));
  while (QDateTime::currentMSecsSinceEpoch() < inicio) QThread::msleep(1);
  Resultado r;
  const int repetidasAntes = kv::teste::repeticoesPorConflito();
  for (;;) {
    // The pause comes before each sale, the first included: the tills of a shop
    // open together but their customers do not all pay at the same moment.
    if (pausa > 0) QThread::msleep(sorte.bounded(2 * pausa + 1));
    if (QDateTime::currentMSecsSinceEpoch() >= fim) break;
    ExecutaSqlLocal("delete from " + TabelaItensCaixa());
    QString valores;
    double total = 0;
    for (int i = 0; i < ItensPorVenda; ++i) {
      const int produto = 1 + int(sorte.bounded(faixa));
      const double preco = 1 + produto % 50;
      total += preco;
      valores += QStringLiteral("%1('LOJA','%2','Produto %3','UN',1,%4,%4,'C','N','00',18)")
                     .arg(i ? "," : "")
                     .arg(produto, 6, 10, QLatin1Char('0'))
                     .arg(produto)
                     .arg(preco);
    }
    ExecutaSqlLocal(QStringLiteral("insert into %1 (empresa,codigo,descricao,unidade,qtde,precovenda,total,tipo,"
                                   "imprimiu,sittrib,icms) values ")
                        .arg(TabelaItensCaixa()) +
                    valores);
    DadosFinalizacao d;
    d.Args.Sessao = SessaoCaixaDoPrograma();
    d.Args.Cliente = QStringLiteral("CONSUMIDOR");
    d.Args.Vendedor = QStringLiteral("José");
    d.Args.LancarAutomatico = true;
    parcelas(d, total);
    QElapsedTimer t;
    t.start();
    try {
      d.Numero = NumeroDaVenda(d.Args);
      // A number that could not be drawn is a failure the cashier sees, never a sale.
      if (d.Numero.isEmpty()) {
        ++r.falhas;
        std::printf("falha: número da venda não sorteado\n");
        continue;
      }
      TVendaEmCurso venda;
      LancaVendaPaga(venda, d);
      r.tempos.push_back(double(t.nsecsElapsed()) / 1e6);
      ++r.vendas;
    } catch (const EDatabaseError& e) {
      ++r.falhas;
      std::printf("falha: %s\n", qPrintable(e.Message()));
    } catch (const std::exception& e) {
      ++r.falhas;
      std::printf("falha: %s\n", e.what());
    }
  }
  std::printf("RESULTADO %d %d %d\nTEMPOS", r.vendas, kv::teste::repeticoesPorConflito() - repetidasAntes,
              r.falhas);
  for (double t : r.tempos) std::printf(" %.3f", t);
  std::printf("\n");
  std::fflush(stdout);
  return 0;
}

void BM_CaixasSimultaneos(benchmark::State& state, const char* mistura) {
  const int caixas = ambienteInt("KV_CAIXAS", 50), segundos = ambienteInt("KV_CAIXAS_SEGUNDOS", 60);
  kvtest::Partida& p = loja(caixas);
  for (const char* t : {"venda", "vendadet", "caixa", "recpag"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa(QStringLiteral("update estoque set saldo=%1").arg(SaldoInicial, 0, 'f', 0));
  for (auto _ : state) {
    std::vector<QProcess*> filhos;
    std::vector<QByteArray> saidas(caixas);
    for (int i = 1; i <= caixas; ++i) {
      auto* c = new QProcess;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("KV_CAIXA_BANCO", p.amb.banco());
      env.insert("KV_CAIXA_MAQUINA", QStringLiteral("t%1").arg(i));
      env.insert("KV_CAIXA_MISTURA", QString::fromLatin1(mistura));
      // With a second server of a cluster named, every other till works on it.
      if (i % 2 == 0 && qEnvironmentVariableIsSet("KV_CAIXAS_INFO2"))
        env.insert("KV_TESTDB_INFO", qEnvironmentVariable("KV_CAIXAS_INFO2"));
      c->setProcessEnvironment(env);
      c->setProcessChannelMode(QProcess::MergedChannels);
      c->start(QCoreApplication::applicationFilePath(), {});
      filhos.push_back(c);
    }
    // Once every till is connected and ready (two minutes at most), all start
    // half a second from now.
    for (int i = 0; i < caixas; ++i)
      while (!saidas[i].contains("PRONTO") && filhos[i]->waitForReadyRead(120000)) saidas[i] += filhos[i]->readAll();
    const QByteArray inicio = QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 500) + '\n';
    // Each till gets its start now: a process's pipe is written only while that
    // process is waited on, and waiting for the first till to finish would hold
    // the others' start until its time is up.
    for (QProcess* c : filhos) {
      c->write(inicio);
      c->waitForBytesWritten(5000);
    }
    Resultado total;
    for (int i = 0; i < caixas; ++i) {
      QProcess* c = filhos[i];
      // Bounded: a till that outlives its time by two minutes is stopped.
      if (!c->waitForFinished((segundos + 120) * 1000)) {
        c->kill();
        c->waitForFinished(5000);
        ++total.falhas;
      }
      const QString saida = QString::fromUtf8(saidas[i] + c->readAll());
      const QStringList l = saida.section(QStringLiteral("RESULTADO "), 1).section(u'\n', 0, 0).split(u' ');
      total.vendas += l.value(0).toInt();
      total.repeticoes += l.value(1).toInt();
      total.falhas += l.value(2).toInt();
      for (const QString& t : saida.section(QStringLiteral("TEMPOS"), 1).section(u'\n', 0, 0).split(
               u' ', Qt::SkipEmptyParts))
        total.tempos.push_back(t.toDouble());
      if (l.value(2).toInt() > 0) std::printf("%s", qPrintable(saida.section(QStringLiteral("RESULTADO"), 0, 0)));
      delete c;
    }
    const int numeros = p.valor("select count(*)-count(distinct numero) from venda").toInt();
    const int divergentes =
        p.valor(QStringLiteral("select count(*) from estoque e left join (select empresa,codigo,sum(qtde) s from "
                               "vendadet group by empresa,codigo) v on v.empresa=e.empresa and v.codigo=e.codigo "
                               "where abs(e.saldo-(%1-coalesce(v.s,0)))>0.0001")
                    .arg(SaldoInicial, 0, 'f', 0))
            .toInt();
    const int incompletas =
        p.valor(QStringLiteral("select count(*) from venda v where (select count(*) from vendadet d where "
                               "d.numero=v.numero)<>%1")
                    .arg(ItensPorVenda))
            .toInt();
    state.SetIterationTime(segundos);
    state.counters["caixas"] = caixas;
    state.counters["vendas"] = total.vendas;
    state.counters["vendas_por_s"] = double(total.vendas) / segundos;
    state.counters["p50_ms"] = kvbench::percentil(total.tempos, 0.50);
    state.counters["p95_ms"] = kvbench::percentil(total.tempos, 0.95);
    state.counters["p99_ms"] = kvbench::percentil(total.tempos, 0.99);
    state.counters["falhas_ao_caixa"] = total.falhas;
    state.counters["repeticoes"] = total.repeticoes;
    state.counters["numeros_repetidos"] = numeros;
    state.counters["estoque_divergente"] = divergentes;
    state.counters["vendas_incompletas"] = incompletas;
    int diferentes = 0;
    if (qEnvironmentVariableIsSet("KV_CAIXAS_INFO2")) {
      diferentes = tabelasDiferentesEntreNos(p);
      state.counters["tabelas_diferentes_entre_nos"] = diferentes;
    }
    if (numeros > 0 || divergentes > 0 || incompletas > 0 || diferentes != 0)
      state.SkipWithError("o banco ficou inconsistente");
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_CaixasSimultaneos, catalogo_inteiro, "catálogo inteiro")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_CaixasSimultaneos, mais_vendidos, "mais vendidos")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("KV_CAIXA_BANCO")) {
    QCoreApplication app(argc, argv);
    return caixaFilho();
  }
  return kvbench::executa(argc, argv);
}
