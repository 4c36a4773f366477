// Many tills selling at once against one shop database, each driven as a
// cashier drives it: N processes (KV_CAIXAS, 50 by default), each a till of its
// own with its own connections and a workstation number of its own (b0, b1, …),
// scan the barcodes of 20-item sales through the till's item entry, pay them in
// cash and by a card in three instalments through the payment's steps (totals,
// instalments, number, posting, receipt at a file target, work tables cleared),
// for a fixed time (KV_CAIXAS_SEGUNDOS, 60 by default). The cashier's own pace is
// a random pause, uniform around a mean, before each item (KV_CAIXAS_PAUSA_ITEM_MS,
// 500 by default) and before each sale (KV_CAIXAS_PAUSA_MS, 2000 by default; 0
// for both runs the tills back to back). Two mixes: items drawn from the whole
// catalogue (KV_CATALOGO products, 100,000 by default) and from its 1,000 best
// sellers.
//
// A till's work tables live where a shop keeps them: on the workstation's own
// server. With KV_CAIXAS_LOCAL_INFO naming the info file of a second test server
// (scripts/testdb.sh durable <folder>), every till keeps them there, in a
// database of its own, as the workstations of a shop do; without it they share
// the shop's server, as on a shop of one machine.
//
// Reported: sales per second; the p50/p95/p99 of what a cashier waits for from
// the first item to the receipt (the program's time only, the pauses left out),
// of one item's entry and of the payment (F2 to the receipt); the longest single
// wait; the failures a cashier would have seen (a message, an exception, a sale
// refused, a number not drawn, a till that never finished); the postings run
// again after a deadlock; and at the end the checks that no sale number was
// drawn twice, that every sale has its 20 items and that every product's stock
// equals its opening balance less its sale items.
// Built, not run by CTest. Run it with the test server started (scripts/testdb.sh
// durable <folder>) and KV_TESTDB_INFO=<folder>/info; it talks to loopback
// servers only. KV_CAIXAS_SEM_NEGATIVO runs the shop refusing negative
// balances (the postings check them under lock). KV_CAIXAS_INFO2 names the info file of a second node of a
// cluster holding the same database: every other till works there, and the
// nodes' tables are compared at the end (scripts/galera.sh).
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "products/tests/CaixaProdutoTeste.h"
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

// The workstation number of till i (0-based): a letter from b on and a digit or
// letter, as the program accepts them (b0 … b9, ba … bz, c0 …).
QString numeroDoCaixa(int i) {
  static const char digitos[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  return QString(QChar(u'b' + i / 36)) + QChar::fromLatin1(digitos[i % 36]);
}

// A second server's address from its info file (scripts/testdb.sh).
struct ServidorLocal {
  QString host, usuario, senha;
  int porta = 0;
};
ServidorLocal servidorLocal() {
  ServidorLocal s;
  QFile f(qEnvironmentVariable("KV_CAIXAS_LOCAL_INFO"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return s;
  for (const QByteArray& l : f.readAll().split('\n')) {
    const QString v = QString::fromUtf8(l.mid(l.indexOf('=') + 1)).trimmed();
    if (l.startsWith("host=")) s.host = v;
    if (l.startsWith("port=")) s.porta = v.toInt();
    if (l.startsWith("user=")) s.usuario = v;
    if (l.startsWith("password=")) s.senha = v;
  }
  return s;
}

// The shop: a taxed catalogue, a card form; on the workstations' server, the
// databases of the tills' work tables.
kvtest::Partida& loja() {
  return kvbench::Loja([&](kvtest::Partida& p) {
    for (const char* t : {"estoque", "venda", "vendadet", "caixa", "recpag", "formapag", "kitprima", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update contador set venda=0");
    p.executa("delete from vendedor");
    p.executa("delete from cliente");
    p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('José','LOJA',1,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco) values ('CONSUMIDOR','1')");
    p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('VISA','S','S',30,3)");
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,"
                             "tipoproduto,ativo,precovenda,tributaria,cobraricms,icms,ncm) select 'LOJA',"
                             "lpad(seq,6,'0'),concat('789',lpad(seq,10,'0')),concat('Produto ',seq),'UN',%1,"
                             "'Produto','S',1+(seq mod 50),'00','T',18,'22021000' from seq_1_to_%2")
                  .arg(SaldoInicial, 0, 'f', 0)
                  .arg(catalogo()));
    const ServidorLocal l = servidorLocal();
    if (l.porta > 0) {
      TZConnection c;
      c.SetHostName(l.host);
      c.SetPort(l.porta);
      c.SetUser(l.usuario);
      c.SetPassword(l.senha);
      c.Connect();
      for (const QString& b : {p.amb.banco(), p.amb.bancoTmp()})
        c.ExecuteDirect(QStringLiteral("create database if not exists `%1` character set utf8mb4").arg(b));
    }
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

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void imprimeTempos(const char* nome, const std::vector<double>& v) {
  std::printf("%s", nome);
  for (double t : v) std::printf(" %.3f", t);
  std::printf("\n");
}

// One till, run as a process of its own: sells until its time is up and prints
// its counts and the time of each sale, item and payment.
int caixaFilho(kvtest::Partida& p) {
  kvtest::PreparaCaixaFilho(p);
  // With KV_CAIXAS_SEM_NEGATIVO the shop refuses a negative balance: each sale's
  // posting reads its products' balances under lock before it moves them.
  if (qEnvironmentVariableIsSet("KV_CAIXAS_SEM_NEGATIVO")) EstoqueNegativo = estoquenegativoorcamento = false;
  QTemporaryDir pasta;
  kvtest::ValoresDeCaixa(pasta.filePath(QStringLiteral("recibo.prn")));
  NumeroMaquina = qEnvironmentVariable("KV_CAIXA_MAQUINA");
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  CaixaPapel = QStringLiteral("BOBINA 12 cm");
  caixavendasemserial = true;
  // The work tables on the workstation's own server, when the run has one.
  const ServidorLocal l = servidorLocal();
  if (l.porta > 0) {
    for (TZConnection* c : {&KvDb->Local, &KvDb->Tmp, &KvDb->SoLocal}) {
      c->Disconnect();
      c->SetHostName(l.host);
      c->SetPort(l.porta);
      c->SetUser(l.usuario);
      c->SetPassword(l.senha);
    }
    KvDb->Local.SetDatabase(p.amb.banco());
    KvDb->SoLocal.SetDatabase(p.amb.banco());
    KvDb->Tmp.SetDatabase(p.amb.bancoTmp());
  }
  // The workstation's settings and tables, as its first start makes them.
  CriaConfiguracaoMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  NomeiaTabelasMaquina(*KvDb, NumeroEstacaoDoPrograma());
  p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
  p.modulo->CriaLocMaqCfBalcao(nullptr, nullptr);
  p.modulo->CriaTmpPagarTmp(nullptr, nullptr);
  p.modulo->CriaTmpSerialTmp(nullptr, nullptr);
  ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaItensCaixa());
  ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaBalcaoMaquina);
  ExecutaSqlLocal(QStringLiteral("insert into ") + TabelaBalcaoMaquina + QStringLiteral(" (cliente,vendedor) values ('','')"));

  const int faixa = qEnvironmentVariable("KV_CAIXA_MISTURA") == u"mais vendidos" ? MaisVendidos : catalogo();
  const int pausaVenda = ambienteInt("KV_CAIXAS_PAUSA_MS", 2000), pausaItem = ambienteInt("KV_CAIXAS_PAUSA_ITEM_MS", 500);
  kvtest::VisaoCaixaMuda visao;  // the screen's side of the entry: nothing is drawn
  TVendaEmCurso venda;
  venda.Cliente = QStringLiteral("CONSUMIDOR");
  venda.Vendedor = QStringLiteral("José");
  venda.QtdeMultiplicar = 1;
  EstadoCaixa estado;
  estado.ColunaPrecoAtual = QStringLiteral("1");
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  db.AbreItens();
  const SessaoCaixa& sessao = db.Sessao();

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
  const auto pausa = [&](int media) {
    if (media > 0) QThread::msleep(sorte.bounded(2 * media + 1));
  };

  int vendas = 0, falhas = 0;
  double maior = 0;
  std::vector<double> esperas, itens, pagamentos;
  const int repetidasAntes = kv::teste::repeticoesPorConflito();
  const auto falha = [&](const QString& porque) {
    ++falhas;
    std::printf("falha: %s\n", qPrintable(porque));
    // The till starts a new sale, as a cashier would after the message.
    ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaItensCaixa());
    db.AbreItens();
  };
  for (;;) {
    // The pause comes before each sale, the first included: the tills of a shop
    // open together but their customers do not all arrive at the same moment.
    pausa(pausaVenda);
    if (QDateTime::currentMSecsSinceEpoch() >= fim) break;
    const size_t mensagensAntes = p.roteiro.mensagens().size();
    double espera = 0;
    try {
      bool entrou = true;
      for (int i = 0; i < ItensPorVenda && entrou; ++i) {
        if (i > 0) pausa(pausaItem);
        const int produto = 1 + int(sorte.bounded(faixa));
        QElapsedTimer t;
        t.start();
        const EntradaCaixa e = EntraItemCaixa(db, estado, QStringLiteral("789%1").arg(produto, 10, 10, QLatin1Char('0')));
        const double d = ms(t);
        itens.push_back(d);
        espera += d;
        maior = std::max(maior, d);
        entrou = e.Entrou;
        if (!entrou) falha(QStringLiteral("item recusado: ") + e.Recusa.Texto);
      }
      if (!entrou) continue;
      pausa(pausaItem);
      // F2: the totals, the instalments of cash and card, the number, the
      // posting, the receipt, the work tables cleared.
      QElapsedTimer t;
      t.start();
      DadosFinalizacao d;
      d.Args.Sessao = sessao;
      d.Args.Cliente = venda.Cliente;
      d.Args.Vendedor = venda.Vendedor;
      d.Args.LancarAutomatico = true;
      const TotaisVenda totais = SomaPagamento(sessao);
      d.Valores.Pagamento[1] = std::floor(double(totais.Total) / 2);
      d.Valores.Pagamento[2] = double(totais.Total) - d.Valores.Pagamento[1];
      d.Valores.Forma[2] = QStringLiteral("VISA");
      d.Valores.Parcelas[2] = 3;
      d.Valores.Contagem[2] = QStringLiteral("14/12/2026");
      const Cronograma c = MontaParcelas(sessao.Config, d.Valores, totais.Total, totais.Troca, QDate(2026, 12, 14),
                                         [&](const QString& f) { return LeFormaPagamento(sessao, f); });
      // As the payment window hands them: the instalments in memory, the
      // number drawn by the posting.
      d.Parcelas = c.Parcelas;
      d.Troco = c.Troco;
      d.SorteiaNumero = true;
      if (!FinalizarPagamento(venda, d)) {
        falha(QStringLiteral("venda recusada"));
        continue;
      }
      db.AbreItens();
      const double pg = ms(t);
      pagamentos.push_back(pg);
      espera += pg;
      maior = std::max(maior, pg);
      if (p.roteiro.mensagens().size() > mensagensAntes) {
        falha(QStringLiteral("mensagem ao caixa: ") + p.roteiro.mensagens().back().texto);
        continue;
      }
      esperas.push_back(espera);
      ++vendas;
    } catch (const EAbort&) {
      falha(p.roteiro.mensagens().size() > mensagensAntes ? p.roteiro.mensagens().back().texto
                                                           : QStringLiteral("interrompida"));
    } catch (const EDatabaseError& e) {
      falha(e.Message());
    } catch (const std::exception& e) {
      falha(QString::fromUtf8(e.what()));
    }
  }
  std::printf("RESULTADO %d %d %d %.3f\n", vendas, kv::teste::repeticoesPorConflito() - repetidasAntes, falhas, maior);
  imprimeTempos("ESPERAS", esperas);
  imprimeTempos("ITENS", itens);
  imprimeTempos("PAGAMENTOS", pagamentos);
  std::fflush(stdout);
  return 0;
}

std::vector<double> tempos(const QString& saida, const QString& nome) {
  std::vector<double> v;
  for (const QString& t : saida.section(nome + u' ', 1).section(u'\n', 0, 0).split(u' ', Qt::SkipEmptyParts))
    v.push_back(t.toDouble());
  return v;
}

void BM_CaixasSimultaneos(benchmark::State& state, const char* mistura) {
  const int caixas = ambienteInt("KV_CAIXAS", 50), segundos = ambienteInt("KV_CAIXAS_SEGUNDOS", 60);
  kvtest::Partida& p = loja();
  for (const char* t : {"venda", "vendadet", "caixa", "recpag", "grademovimento"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa(QStringLiteral("update estoque set saldo=%1").arg(SaldoInicial, 0, 'f', 0));
  for (auto _ : state) {
    std::vector<QProcess*> filhos;
    std::vector<QByteArray> saidas(caixas);
    for (int i = 0; i < caixas; ++i) {
      auto* c = new QProcess;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("KV_CAIXA_BANCO", p.amb.banco());
      env.insert("KV_CAIXA_MAQUINA", numeroDoCaixa(i));
      env.insert("KV_CAIXA_MISTURA", QString::fromUtf8(mistura));
      // With a second server of a cluster named, every other till works on it.
      if (i % 2 == 1 && qEnvironmentVariableIsSet("KV_CAIXAS_INFO2"))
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
    int vendas = 0, repeticoes = 0, falhas = 0;
    double maior = 0;
    std::vector<double> esperas, itens, pagamentos;
    for (int i = 0; i < caixas; ++i) {
      QProcess* c = filhos[i];
      // Bounded: a till that outlives its time by two minutes is stopped.
      if (!c->waitForFinished((segundos + 120) * 1000)) {
        c->kill();
        c->waitForFinished(5000);
      }
      const QString saida = QString::fromUtf8(saidas[i] + c->readAll());
      if (!saida.contains(QStringLiteral("RESULTADO "))) {
        ++falhas;
        std::printf("o caixa %s não terminou:\n%s\n", qPrintable(numeroDoCaixa(i)), qPrintable(saida.right(2000)));
      }
      const QStringList l = saida.section(QStringLiteral("RESULTADO "), 1).section(u'\n', 0, 0).split(u' ');
      vendas += l.value(0).toInt();
      repeticoes += l.value(1).toInt();
      falhas += l.value(2).toInt();
      maior = std::max(maior, l.value(3).toDouble());
      for (const auto& [nome, v] : {std::pair{"ESPERAS", &esperas}, {"ITENS", &itens}, {"PAGAMENTOS", &pagamentos}}) {
        const std::vector<double> t = tempos(saida, QString::fromLatin1(nome));
        v->insert(v->end(), t.begin(), t.end());
      }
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
    state.counters["vendas"] = vendas;
    state.counters["vendas_por_s"] = double(vendas) / segundos;
    state.counters["espera_p50_ms"] = kvbench::percentil(esperas, 0.50);
    state.counters["espera_p95_ms"] = kvbench::percentil(esperas, 0.95);
    state.counters["espera_p99_ms"] = kvbench::percentil(esperas, 0.99);
    state.counters["item_p95_ms"] = kvbench::percentil(itens, 0.95);
    state.counters["pagamento_p50_ms"] = kvbench::percentil(pagamentos, 0.50);
    state.counters["pagamento_p95_ms"] = kvbench::percentil(pagamentos, 0.95);
    state.counters["pagamento_p99_ms"] = kvbench::percentil(pagamentos, 0.99);
    state.counters["maior_espera_ms"] = maior;
    state.counters["falhas_ao_caixa"] = falhas;
    state.counters["repeticoes"] = repeticoes;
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
    kvtest::Partida p{kvtest::BancoDoCaixa()};
    try {
      return caixaFilho(p);
    } catch (const kv::EProgramaEncerrado& e) {
      std::printf("o caixa encerrou: %s\n", qPrintable(e.motivo()));
    } catch (const std::exception& e) {
      std::printf("o caixa parou: %s\n", e.what());
    }
    for (const QString& t : p.roteiro.textos()) std::printf("%s\n", qPrintable(t));
    return 1;
  }
  return kvbench::executa(argc, argv);
}
