// A till killed (kill -9) in the middle of a sale, and the program started again
// on the same workstation: the start-up keeps the work tables' rows and the till
// offers the sale again with its items, total, customer, seller and payment
// amounts; a sale stored just before the crash is not offered again. One
// workstation number, one running program: a second start on the number of a
// running till is refused and leaves its sale alone; once the first dies, the
// number is usable at once.
//
// The till that dies runs as a process of its own (this test program again, with
// the test RetomadaVendaTest.CaixaFilho), started against the test's database.
#include <gtest/gtest.h>

#include <mysql.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>

#include "app/FrSenhaEnRegras.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "pos/tests/CaixaTelaTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvTestDb.h"

namespace kvtest {
namespace {

using namespace kv::teste;

const char* const kBanco = "KV_RETOMADA_BANCO";
const char* const kModo = "KV_RETOMADA_MODO";

const QString kAviso = QStringLiteral(
    "Ana, o sistema se recuperou de um desligamento anormal instale um no-breack para evitar perda de dados !!!");

Acao entra(const QString& texto) {
  return comoJanela<TBalcao>([texto](TBalcao* j) {
    j->DEntrada->setText(texto);
    j->EntraTexto();
  });
}

// Tells the test that started this till where it stands, at once.
void avisa(const char* texto) {
  std::printf("%s\n", texto);
  std::fflush(stdout);
}

class RetomadaVendaTest : public CaixaTelaTeste {
protected:
  void SetUp() override {
    if (!filho() && TesteAtual("CaixaFilho")) GTEST_SKIP() << "só como caixa dos testes de retomada";
    // The child works on the database of the test that started it, where the
    // fixture's statements would undo that test's shop: it takes only the values
    // the fixture gives a till, and its own start reads the rest from that database.
    if (filho()) ValoresDeCaixaFilho(dir_.filePath(QStringLiteral("recibo/r.prn")), venda);
    else CaixaTelaTeste::SetUp();
    InstalaTelasPagamento();
    kvtest::DireitosDoLogado().clear();
    Variaveis->TipoNegocio = "Loja";
    if (filho()) return;
    preparaCaixa({"Zé", "Bia"}, {"Cliente Padrão", "Maria"});
    produto("1", 50, "precovenda=10");
    produto("2", 50, "precovenda=12.39");
    produto("3", 50, "precovenda=34");
    // This test's own start holds the workstation; the tills it starts need it.
    soltaMaquina();
  }
  void TearDown() override {
    PrimeiroParametroPrograma.clear();
    DefineAberturaPagamento({});
    CaixaTelaTeste::TearDown();
  }
  static bool filho() { return !qEnvironmentVariable(kBanco).isEmpty(); }

  // This program leaves the workstation's number, as if it were not running.
  static void soltaMaquina() {
    KvDb->Rede.ExecuteDirect("do release_lock('" + NomeTravaEstacao(KvDb->Rede.Database(), "a0") + "')");
  }
  // A till of its own on this test's database, in one of the child's ways.
  QProcess* caixa(const QString& modo) {
    return iniciaCaixa("RetomadaVendaTest.CaixaFilho", {{kBanco, p.amb.banco()}, {kModo, modo}});
  }
  // Reads the till's output until it tells Marca (or ends); what it printed.
  static QByteArray ateDizer(QProcess* c, const QByteArray& Marca) {
    QByteArray saida = c->readAll();
    while (!saida.contains(Marca) && c->waitForReadyRead(120000)) saida += c->readAll();
    return saida;
  }
  // kill -9 of a till, and the server's end of its connection (which frees its
  // workstation) before the test goes on.
  void mata(QProcess* c) {
    ::kill(pid_t(c->processId()), SIGKILL);
    ASSERT_TRUE(c->waitForFinished(30000));
    const QString nome = NomeTravaEstacao(p.amb.banco(), QStringLiteral("a0"));
    for (int i = 0; i < 500 && p.valor("select is_free_lock('" + nome + "')") != "1"; ++i) QThread::msleep(10);
  }
  // A till in one of the child's ways, killed once it stands where it waits.
  void morreNoMeio(const QString& modo) {
    QProcess* c = caixa(modo);
    ASSERT_TRUE(ateDizer(c, "PRONTO").contains("PRONTO"));
    mata(c);
  }
  // The program started again on this workstation, as after the crash.
  void reinicia(bool Forcada) {
    login = TLoginCaixa();
    PrimeiroParametroPrograma = Forcada ? QStringLiteral("S") : QString();
    ASSERT_TRUE(p.inicia());
    PrimeiroParametroPrograma.clear();
    p.registraEmpresa(QStringLiteral("LOJA"));
    diaDoTeste();
  }
  // The start connects again; the tests' day (with its opening balance) is the server's.
  static void diaDoTeste() { FixaRelogio(QStringLiteral("14/12/2026 08:00:00")); }
  QStringList itensNaMesa() const {
    return linhas("select codigo,concat(cast(qtde as double)),concat(cast(precovenda as double)) from " + itens() +
                  " order by recno");
  }
  // The till opened on the sale the crash left (the script's windows set before):
  // the recovery notice first; leaving with the sale pending, the cashier may.
  void abreCaixaRetomada() {
    p.roteiro.responde("OK");
    p.roteiro.responde("SIM");
    kvtest::DireitosDoLogado() << "caixaabortarvenda";
    AbreCaixaLoja(login);
    EXPECT_EQ(textos().value(0), kAviso);
  }
};

// The till that dies. "itens": the real start, the till opened and three items
// typed, then it waits to be killed. "pagamento": the same, then F5 and 50,00 in
// cash typed in the payment window; "troco": 100,00 in cash, above the total.
// "segundo": only the real start. Outside a till the fixture skips it.
TEST_F(RetomadaVendaTest, CaixaFilho) {
  const QString banco = qEnvironmentVariable(kBanco);
  const QString modo = qEnvironmentVariable(kModo);
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  KvDb->Tmp.SetDatabase(banco + QStringLiteral("tmp"));
  soltaMaquina();
  p.roteiro.responde("OK");  // the refusal, when the workstation is taken
  try {
    p.inicia();
  } catch (const kv::EProgramaEncerrado&) {
    avisa(("RECUSADA " + textos().join(" / ")).toUtf8().constData());
    return;
  }
  p.roteiro.limpa();
  diaDoTeste();
  avisa("INICIOU");
  const auto espera = [](const char* marca) {
    return [marca] {
      avisa(marca);
      // The till goes on painting its windows until it is killed.
      for (;;) {
        QCoreApplication::processEvents();
        QThread::msleep(50);
      }
    };
  };
  if (modo == u"segundo") espera("PRONTO")();
  std::vector<Acao> tela{entra("1"), entra("2*2"), entra("3"), comoJanela<TBalcao>([](TBalcao* j) {
                     j->Venda.Cliente = "Maria";
                     j->Venda.Vendedor = "Bia";
                     ExecutaSql("update cfbalcaoa0 set cliente='Maria',vendedor='Bia'",
                                ConexaoItensCaixa(SessaoDoPrograma()));
                   })};
  if (modo == u"itens") tela.push_back(comoJanela<TBalcao>([&](TBalcao*) { espera("PRONTO")(); }));
  if (modo == u"pagamento" || modo == u"troco")
    tela.push_back(comoJanela<TBalcao>([](TBalcao* j) {
      int f5 = VK_F5;
      j->DEntradaKeyDown(j->DEntrada, f5, 0);
    }));
  p.roteiro.janela(tela);
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    j->Valor1->setText(modo == u"troco" ? "100,00" : "50,00");
    j->PagamentoCorSaida(j->Valor1);
    espera("PRONTO")();
  }));
  AbreCaixaLoja(login);
}

TEST_F(RetomadaVendaTest, MortoComTresItensOCaixaOfereceAVendaDeNovo) {
  if (filho()) GTEST_SKIP();
  ASSERT_NO_FATAL_FAILURE(morreNoMeio("itens"));
  const QStringList itens3{"1|1|10", "2|2|12.39", "3|1|34"};
  ASSERT_EQ(itensNaMesa(), itens3);
  const QString criada = valor("select create_time from information_schema.tables where table_schema=database() and "
                               "table_name='itbalcaoa0'");
  // The start that brings every table up to date (forced), then the till.
  reinicia(true);
  EXPECT_EQ(itensNaMesa(), itens3);
  EXPECT_EQ(valor("select create_time from information_schema.tables where table_schema=database() and "
                  "table_name='itbalcaoa0'"),
            criada);
  EXPECT_EQ(valor("select count(*) from " + TabelaBalcaoMaquina), "1");
  p.roteiro.janela(comoJanela<TBalcao>([](TBalcao* j) {
    EXPECT_EQ(j->TotalDisplay->text(), "68,78");
    EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 3);
    EXPECT_TRUE(j->BtCxPagar->isEnabled());
    EXPECT_EQ(j->Venda.Cliente, "Maria");
    EXPECT_EQ(j->Venda.Vendedor, "Bia");
    j->Close();
  }));
  abreCaixaRetomada();
}

TEST_F(RetomadaVendaTest, MortoComOPagamentoAbertoVoltaComOsValoresPagos) {
  if (filho()) GTEST_SKIP();
  ASSERT_NO_FATAL_FAILURE(morreNoMeio("pagamento"));
  EXPECT_EQ(valor("select concat(cast(pagamento1 as double),'|',cast(pagamento2 as double)) from " +
                  TabelaBalcaoMaquina),
            "50|18.78");
  reinicia(false);
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "68,78");
                      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 3);
                      int f5 = VK_F5;
                      j->DEntradaKeyDown(j->DEntrada, f5, 0);
                    }),
                    comoJanela<TBalcao>([](TBalcao* j) { j->Close(); })});
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    EXPECT_EQ(j->Valor1->text(), "50,00");
    EXPECT_EQ(j->Valor2->text(), "18,78");
    j->Close();
  }));
  abreCaixaRetomada();
}

// Cash above the total (change to give) typed when the till died: the recovered
// payment window shows the amounts its work row holds, not the total again.
TEST_F(RetomadaVendaTest, MortoComTrocoNoPagamentoVoltaComOValorDigitado) {
  if (filho()) GTEST_SKIP();
  ASSERT_NO_FATAL_FAILURE(morreNoMeio("troco"));
  const QString pagos = "select concat(cast(pagamento1 as double),'|',cast(pagamento2 as double)) from ";
  EXPECT_EQ(valor(pagos + TabelaBalcaoMaquina), "100|0");
  reinicia(false);
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "68,78");
                      int f5 = VK_F5;
                      j->DEntradaKeyDown(j->DEntrada, f5, 0);
                    }),
                    comoJanela<TBalcao>([](TBalcao* j) { j->Close(); })});
  p.roteiro.janela(comoJanela<TCxPagamento>([&](TCxPagamento* j) {
    EXPECT_EQ(j->Valor1->text(), "100,00");
    EXPECT_EQ(j->Valor2->text(), "0,00");
    EXPECT_EQ(valor(pagos + TabelaBalcaoMaquina), "100|0");
    j->Close();
  }));
  abreCaixaRetomada();
}

TEST_F(RetomadaVendaTest, VendaGravadaAntesDaQuedaNaoEOferecidaDeNovo) {
  if (filho()) GTEST_SKIP();
  ASSERT_NO_FATAL_FAILURE(morreNoMeio("itens"));
  // The sale's posting had committed; the work rows were still to be cleared.
  p.executa("insert into venda (Numero,Empresa,Tipo,Total,Cliente) values ('VN-00000007/a0','LOJA','1',68.78,'Maria')");
  p.executa("update " + TabelaBalcaoMaquina + " set numero='VN-00000007/a0'");
  reinicia(false);
  p.roteiro.janela(comoJanela<TBalcao>([](TBalcao* j) {
    EXPECT_EQ(j->TotalDisplay->text(), "0,00");
    EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 0);
    j->Close();
  }));
  AbreCaixaLoja(login);
  EXPECT_FALSE(textos().contains(kAviso));
  EXPECT_TRUE(itensNaMesa().isEmpty());
  EXPECT_EQ(valor("select count(*) from venda"), "1");
}

TEST_F(RetomadaVendaTest, SegundaPartidaNaMesmaMaquinaERecusadaEAMorteDaPrimeiraLiberaONumero) {
  if (filho()) GTEST_SKIP();
  QProcess* primeiro = caixa("itens");
  ASSERT_TRUE(ateDizer(primeiro, "PRONTO").contains("PRONTO"));
  const QStringList antes = itensNaMesa();
  const QStringList cabecalho = linhas("select * from " + TabelaBalcaoMaquina);
  // A second program on the same number and database: refused, before it
  // touches the workstation's tables.
  QProcess* segundo = caixa("segundo");
  const QByteArray saida = ateDizer(segundo, "RECUSADA");
  segundo->waitForFinished(120000);
  EXPECT_TRUE(saida.contains("RECUSADA A máquina [a0] já está aberta em outro programa neste banco de dados."))
      << saida.toStdString();
  EXPECT_FALSE(saida.contains("INICIOU"));
  EXPECT_EQ(itensNaMesa(), antes);
  EXPECT_EQ(linhas("select * from " + TabelaBalcaoMaquina), cabecalho);
  // The first one dies: the number is free at once, for another program.
  mata(primeiro);
  QProcess* terceiro = caixa("segundo");
  const QByteArray saida3 = ateDizer(terceiro, "PRONTO");
  EXPECT_TRUE(saida3.contains("INICIOU")) << saida3.toStdString();
  EXPECT_FALSE(saida3.contains("RECUSADA"));
  EXPECT_EQ(itensNaMesa(), antes);
}

// The till opens only on a workstation this program holds: when another program
// took the number (after a lost connection), or when the lock cannot even be
// asked for, it says why and stays closed, its sale left as it was.
TEST_F(RetomadaVendaTest, SemATravaDaMaquinaOCaixaNaoAbre) {
  if (filho()) GTEST_SKIP();
  p.executa("insert into " + itens() + " (empresa,codigo,descricao,unidade,qtde,precovenda,total,tipo,imprimiu) "
            "values ('LOJA','1','Produto 1','UN',1,10,10,'C','N')");
  const QStringList antes = itensNaMesa();
  // The server does not answer the lock's questions.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains(QLatin1String("_lock(")) ? 2013 : 0; });
  p.roteiro.responde("OK");
  AbreCaixaLoja(login);
  kv::teste::defineFalhaLancamento({});
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].startsWith("Ana, não foi possível confirmar que a máquina [a0] não está aberta em outro "
                                     "programa (Lost connection to MySQL server (2013)"))
      << textos()[0].toStdString();
  EXPECT_TRUE(textos()[0].contains("O caixa não será aberto")) << textos()[0].toStdString();
  EXPECT_EQ(itensNaMesa(), antes);
  // Another program holds the number.
  st_mysql* outro = p.amb.conecta();
  ASSERT_EQ(valorSql(outro, "select get_lock('" + NomeTravaEstacao(p.amb.banco(), "a0") + "',0)"), "1");
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  AbreCaixaLoja(login);
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].startsWith("Ana, a máquina [a0] está aberta em outro programa neste banco de dados"))
      << textos()[0].toStdString();
  EXPECT_EQ(itensNaMesa(), antes);
  mysql_close(outro);
}

// The run marker left in the program folder tells of a crash only when the
// program that wrote it is gone: a marker of another workstation that a running
// program holds (opened from the same folder) is no crash.
TEST_F(RetomadaVendaTest, AvisoDeDesligamentoIncorretoSoDepoisDeQuedaDeVerdade) {
  if (filho()) GTEST_SKIP();
  const QString marca = ArquivoMarcaExecucao();
  const auto escreveMarca = [&](const QByteArray& numero) {
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(numero + '\n');
  };
  const auto leMarca = [&] {
    QFile f(marca);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
  };
  const auto avisou = [&] {
    for (const kv::PedidoAviso& a : p.roteiro.avisos())
      if (a.texto.contains("foi desligado de maneira incorreta")) return true;
    return false;
  };
  const QString b1 = NomeTravaEstacao(p.amb.banco(), "b1");
  st_mysql* outro = p.amb.conecta();
  ASSERT_NE(outro, nullptr);
  EXPECT_EQ(valorSql(outro, "select get_lock('" + b1 + "',0)"), "1");
  escreveMarca("b1");
  CarregaUsuarioLogado("ANA", false);
  EXPECT_FALSE(avisou());
  EXPECT_TRUE(DesligamentoAnormal.isEmpty());
  EXPECT_EQ(leMarca(), "b1");
  // That program dies without removing its marker.
  mysql_close(outro);
  for (int i = 0; i < 500 && p.valor("select is_free_lock('" + b1 + "')") != "1"; ++i) QThread::msleep(10);
  CarregaUsuarioLogado("ANA", false);
  EXPECT_TRUE(avisou());
  EXPECT_EQ(DesligamentoAnormal, "S");
  EXPECT_EQ(leMarca(), "a0");
  QFile::remove(marca);
}

// A run marker that cannot be written (a folder in its place) is named in the
// log: the next start could not see a crash of this run.
TEST_F(RetomadaVendaTest, MarcaDeExecucaoQueNaoPodeSerGravadaVaiAoLog) {
  if (filho()) GTEST_SKIP();
  const QString marca = ArquivoMarcaExecucao();
  QFile::remove(marca);
  ASSERT_TRUE(QDir().mkpath(marca + QStringLiteral("/dentro")));
  CarregaUsuarioLogado("ANA", false);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                    QStringLiteral(" where operacao='Marca de execução' and detalhe like ") +
                    EntreAspas(QStringLiteral("%não foi possível gravar o arquivo ") + marca + QStringLiteral(": %"))),
            "1");
  QDir(marca).removeRecursively();
}

}  // namespace
}  // namespace kvtest
