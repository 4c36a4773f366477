// Tills posting paid sales of the same products at the same moment, and
// postings killed at random points: no stock update lost, no sale number drawn
// twice, no deadlock shown to a cashier, and every sale whole or absent.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <iostream>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

const int ItensPorVenda = 3;

// The shop every till sells from: three products and the work tables of each till.
void preparaLoja(Partida& p, int caixas) {
  for (const char* t : {"estoque", "venda", "vendadet", "caixa", "recpag", "kitprima", "grademovimento"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa("update contador set venda=0");
  for (const char* c : {"A", "B", "C"})
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,"
                             "precovenda) values ('LOJA','%1','Produto %1','UN',100000,'Produto','S',10)")
                  .arg(QString::fromLatin1(c)));
  p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
  p.modulo->CriaLocMaqCfBalcao(nullptr, nullptr);
  for (int i = 1; i <= caixas; ++i)
    for (const char* t : {"itbalcao", "cfbalcao"})
      p.amb.executa(QStringLiteral("create table if not exists %1.%2c%3 like %1.%2a0")
                        .arg(p.amb.banco(), QString::fromLatin1(t))
                        .arg(i));
}

// The payment of the till's sale in cash, as F2 posts it: its instalment and
// its number, in the session d holds.
void pagaEmDinheiro(DadosFinalizacao& d, double Valor) {
  d.Args.Cliente = QStringLiteral("CONSUMIDOR");
  d.Args.Vendedor = QStringLiteral("José");
  d.Args.LancarAutomatico = true;
  d.Valores.Pagamento[1] = Valor;
  GravaParcelas(d.Args.Sessao,
                MontaParcelas(d.Args.Sessao.Config, d.Valores, Valor, 0, QDate(2026, 12, 14), [&d](const QString& f) {
                  return LeFormaPagamento(d.Args.Sessao, f);
                }).Parcelas);
  d.Numero = NumeroDaVenda(d.Args);
}

QProcess* caixa(const Partida& p, int i, const QString& modo, int segundos) {
  auto* c = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KV_CAIXA_BANCO", p.amb.banco());
  env.insert("KV_CAIXA_MAQUINA", QStringLiteral("c%1").arg(i));
  env.insert("KV_CAIXA_MODO", modo);
  env.insert("KV_CAIXA_SEGUNDOS", QString::number(segundos));
  c->setProcessEnvironment(env);
  c->setProcessChannelMode(QProcess::MergedChannels);
  c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PagamentoConcorrenciaTest.CaixaFilho"});
  return c;
}

// Every stored sale is whole: its items, its till movement and its stock; nothing
// of a sale that is not stored.
void confereVendasInteiras(const Partida& p) {
  EXPECT_EQ(p.valor("select count(*) from vendadet where numero not in (select numero from venda)"), "0");
  EXPECT_EQ(p.valor("select count(*) from caixa where substring_index(documento,'-F',1) not in "
                    "(select numero from venda)"),
            "0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda v where (select count(*) from vendadet d where "
                                   "d.numero=v.numero)<>%1 or (select count(*) from caixa c where "
                                   "c.documento=concat(v.numero,'-F01'))<>1")
                        .arg(ItensPorVenda)),
            "0");
  const int vendas = p.valor("select count(*) from venda").toInt();
  EXPECT_EQ(p.valor("select count(distinct numero) from venda"), QString::number(vendas));
  EXPECT_EQ(p.valor("select concat(cast(sum(saldo) as double)) from estoque"),
            QString::number(300000 - vendas * ItensPorVenda));
}

TEST(PagamentoConcorrenciaTest, QuatroCaixasPagamVendasDosMesmosProdutos) {
  if (!qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  preparaLoja(p, 4);
  // A minute when asked (KV_CONCORRENCIA_SEGUNDOS), a shorter run in the suite.
  const int segundos = qEnvironmentVariableIsSet("KV_CONCORRENCIA_SEGUNDOS")
                           ? qEnvironmentVariableIntValue("KV_CONCORRENCIA_SEGUNDOS")
                           : 15;
  QList<QProcess*> caixas;
  for (int i = 1; i <= 4; ++i) caixas << caixa(p, i, "contado", segundos);
  int vendas = 0, repeticoes = 0;
  for (QProcess* c : caixas) {
    ASSERT_TRUE(c->waitForFinished((segundos + 120) * 1000));
    const QString saida = QString::fromUtf8(c->readAll());
    EXPECT_EQ(c->exitCode(), 0) << saida.toStdString();
    const QStringList l = saida.section("RESULTADO ", 1).section('\n', 0, 0).split(' ');
    vendas += l.value(0).toInt();
    repeticoes += l.value(1).toInt();
    EXPECT_EQ(l.value(2), "0") << "falhas mostradas ao caixa";
    delete c;
  }
  EXPECT_GT(vendas, 4);
  EXPECT_EQ(p.valor("select count(*) from venda"), QString::number(vendas));
  confereVendasInteiras(p);
  std::printf("[ concorrência ] %d vendas em %d s por 4 caixas, %d lançamentos repetidos\n", vendas, segundos,
              repeticoes);
}

// Four tills selling the same products on credit to one customer at once:
// every posting locks the customer before the stock, in the same order at each
// till, so none waits on another in a circle; no cashier sees a failure, and
// each sale's receivable and stock are there.
TEST(PagamentoConcorrenciaTest, QuatroCaixasVendemAPrazoAoMesmoCliente) {
  if (!qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  preparaLoja(p, 4);
  p.executa("delete from cliente where fantasia='Pedro'");
  p.executa("insert into cliente (fantasia,LimiteCredito) values ('Pedro',1000000)");
  p.executa("update formapag set DebitarLimiteCreditoCliente='S' where descricao='CREDIARIO'");
  QList<QProcess*> caixas;
  for (int i = 1; i <= 4; ++i) caixas << caixa(p, i, "a prazo", 8);
  int vendas = 0;
  for (QProcess* c : caixas) {
    ASSERT_TRUE(c->waitForFinished(130 * 1000));
    const QString saida = QString::fromUtf8(c->readAll());
    EXPECT_EQ(c->exitCode(), 0) << saida.toStdString();
    const QStringList l = saida.section("RESULTADO ", 1).section('\n', 0, 0).split(' ');
    vendas += l.value(0).toInt();
    EXPECT_EQ(l.value(2), "0") << "falhas mostradas ao caixa: " << saida.toStdString();
    delete c;
  }
  EXPECT_GT(vendas, 4);
  EXPECT_EQ(p.valor("select count(*) from venda"), QString::number(vendas));
  EXPECT_EQ(p.valor("select count(*) from recpag where cliente='Pedro' and tipo='2'"), QString::number(vendas));
  EXPECT_EQ(p.valor("select concat(cast(sum(saldo) as double)) from estoque"),
            QString::number(300000 - vendas * ItensPorVenda));
}

TEST(PagamentoConcorrenciaTest, LancamentosMortosNoMeioFicamInteirosOuAusentes) {
  if (!qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  preparaLoja(p, 1);
  const int mortes = qEnvironmentVariableIsSet("KV_MORTES") ? qEnvironmentVariableIntValue("KV_MORTES") : 4;
  for (int i = 0; i < mortes; ++i) {
    QProcess* c = caixa(p, 1, "sem fim", 0);
    QByteArray saida;
    // Once its postings run, killed at a random point of one.
    while (!saida.contains("vendeu") && c->waitForReadyRead(60000)) saida += c->readAll();
    ASSERT_TRUE(saida.contains("vendeu")) << saida.toStdString();
    QThread::msleep(QRandomGenerator::global()->bounded(0, 300));
    ::kill(pid_t(c->processId()), SIGKILL);
    c->waitForFinished(10000);
    delete c;
    confereVendasInteiras(p);
  }
  EXPECT_GT(p.valor("select count(*) from venda").toInt(), 0);
}

// Tills "a0" and "12" both have the last unit of a product on their sale,
// each checked against the balance when it was keyed in, and pay at the same
// moment: one sale is stored, the other till is told the product's balance and
// stores nothing.
TEST(PagamentoConcorrenciaTest, DoisCaixasPagamAUltimaUnidade) {
  if (!qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  preparaLoja(p, 0);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('LOJA','U','Ultima','UN',1,'Produto','S',10)");
  for (const char* t : {"itbalcao", "cfbalcao"})
    p.amb.executa(QStringLiteral("create table if not exists %1.%2%3 like %1.%2a0")
                      .arg(p.amb.banco(), QString::fromLatin1(t), QStringLiteral("12")));
  QList<QProcess*> caixas;
  for (const char* maquina : {"a0", "12"}) {
    auto* c = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_CAIXA_BANCO", p.amb.banco());
    env.insert("KV_CAIXA_MAQUINA", QString::fromLatin1(maquina));
    c->setProcessEnvironment(env);
    c->setProcessChannelMode(QProcess::MergedChannels);
    c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PagamentoConcorrenciaTest.CaixaUltimaUnidade"});
    caixas << c;
  }
  // Both hold the unit on their sale: they pay together.
  for (QProcess* c : caixas) {
    QByteArray saida;
    while (!saida.contains("PRONTO") && c->waitForReadyRead(60000)) saida += c->peek(c->bytesAvailable());
    ASSERT_TRUE(saida.contains("PRONTO")) << saida.toStdString();
  }
  for (QProcess* c : caixas) c->write("VAI\n");
  QStringList desfechos;
  for (QProcess* c : caixas) {
    ASSERT_TRUE(c->waitForFinished(120000));
    const QString saida = QString::fromUtf8(c->readAll());
    EXPECT_EQ(c->exitCode(), 0) << saida.toStdString();
    desfechos << saida.section("RESULTADO ", 1).section('\n', 0, 0).trimmed();
    delete c;
  }
  desfechos.sort();
  EXPECT_EQ(desfechos, (QStringList{"recusada: saldo insuficiente do produto [U Ultima]: Disponível [ 0 ] Solicitado "
                                    "[ 1 ]",
                                    "vendeu"}));
  EXPECT_EQ(p.valor("select concat(cast(saldo as double)) from estoque where codigo='U'"), "0");
  EXPECT_EQ(p.valor("select count(*) from venda"), "1");
  EXPECT_EQ(p.valor("select count(*) from vendadet"), "1");
  EXPECT_EQ(p.valor("select count(*) from caixa"), "1");
}

// One till of the test above: keys the last unit in (the item entry checks the
// balance), waits for the word, pays in cash and tells how it ended.
TEST(PagamentoConcorrenciaTest, CaixaUltimaUnidade) {
  if (qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP() << "só como caixa do teste da última unidade";
  Partida p{BancoDoCaixa()};
  PreparaCaixaFilho(p);
  FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
  EstoqueNegativo = estoquenegativoorcamento = false;
  ExecutaSqlLocal("delete from " + TabelaItensCaixa());
  ExecutaSqlLocal("delete from " + TabelaBalcaoMaquina);
  ExecutaSqlLocal("insert into " + TabelaBalcaoMaquina + " (cliente,vendedor) values ('CONSUMIDOR','José')");
  DadosFinalizacao d;
  d.Args.Sessao = SessaoCaixaDoPrograma();
  DadosItemLocal item;
  item.Origem = QStringLiteral("caixa");
  item.Tipo = QStringLiteral("item");
  item.Agrupar = true;
  item.Qtde = 1;
  item.Codigo = QStringLiteral("U");
  item.Empresa = QStringLiteral("LOJA");
  item.TipoLinha = QStringLiteral("C");
  QString motivo;
  IncluiItemLocal(d.Args.Sessao, QStringLiteral("1"), item, motivo);
  ASSERT_EQ(motivo, QString());
  std::printf("PRONTO\n");
  std::fflush(stdout);
  std::string vai;
  std::getline(std::cin, vai);
  pagaEmDinheiro(d, 10);
  QString desfecho = QStringLiteral("vendeu");
  try {
    TVendaEmCurso venda;
    LancaVendaPaga(venda, d);
  } catch (const EDatabaseError& e) {
    desfecho = QStringLiteral("recusada: ") + e.Message();
  }
  std::printf("RESULTADO %s\n", qPrintable(desfecho));
  std::fflush(stdout);
}

// One till of the tests above, run as a process of its own against the shop's
// database: posts cash sales (or credit sales to one customer) of three items
// until its time is up (or for ever, until killed), and reports its sales, the whole postings repeated and the
// failures a cashier would have seen.
TEST(PagamentoConcorrenciaTest, CaixaFilho) {
  const QString banco = qEnvironmentVariable("KV_CAIXA_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como caixa dos testes de concorrência";
  Partida p{BancoDoCaixa()};
  PreparaCaixaFilho(p);
  FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
  const bool semFim = qEnvironmentVariable("KV_CAIXA_MODO") == u"sem fim";
  // "a prazo": the sales are the customer Pedro's, on his credit.
  const bool aPrazo = qEnvironmentVariable("KV_CAIXA_MODO") == u"a prazo";
  const qint64 limite = qEnvironmentVariableIntValue("KV_CAIXA_SEGUNDOS") * 1000LL;
  QElapsedTimer relogio;
  relogio.start();
  int vendas = 0, falhas = 0;
  const int repetidasAntes = kv::teste::repeticoesLancamento();
  while (semFim || relogio.elapsed() < limite) {
    ExecutaSqlLocal("delete from " + TabelaItensCaixa());
    for (const char* c : {"A", "B", "C"})
      ExecutaSqlLocal(QStringLiteral("insert into %1 (empresa,codigo,descricao,unidade,qtde,precovenda,total,tipo,"
                                     "imprimiu) values ('LOJA','%2','Produto %2','UN',1,10,10,'C','N')")
                          .arg(TabelaItensCaixa(), QString::fromLatin1(c)));
    DadosFinalizacao d;
    d.Args.Sessao = SessaoCaixaDoPrograma();
    if (aPrazo) {
      d.Args.Cliente = QStringLiteral("Pedro");
      d.Args.Vendedor = QStringLiteral("José");
      d.Args.LancarAutomatico = true;
      d.Valores.Forma[2] = QStringLiteral("CREDIARIO");
      d.Valores.Pagamento[2] = 30;
      d.Valores.Contagem[2] = QStringLiteral("13/01/2027");
      const QList<Parcela> parcelas =
          MontaParcelas(d.Args.Sessao.Config, d.Valores, 30, 0, QDate(2026, 12, 14), [&d](const QString& f) {
            return LeFormaPagamento(d.Args.Sessao, f);
          }).Parcelas;
      GravaParcelas(d.Args.Sessao, parcelas);
      d.Parcelas = parcelas;
      d.Numero = NumeroDaVenda(d.Args);
    } else {
      pagaEmDinheiro(d, 30);
    }
    if (d.Numero.isEmpty()) {
      ++falhas;
      std::printf("falha: número da venda não sorteado\n");
      continue;
    }
    try {
      TVendaEmCurso venda;
      LancaVendaPaga(venda, d);
      ++vendas;
      if (semFim) {
        std::printf("vendeu %s\n", qPrintable(d.Numero));
        std::fflush(stdout);
      }
    } catch (const EDatabaseError& e) {
      ++falhas;
      std::printf("falha: %s\n", qPrintable(e.Message()));
    }
  }
  std::printf("RESULTADO %d %d %d\n", vendas, kv::teste::repeticoesLancamento() - repetidasAntes, falhas);
  std::fflush(stdout);
}

}  // namespace
}  // namespace kvtest
