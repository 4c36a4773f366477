// The cashier till driven as the cashier does, through the dialog script: the
// opening from the sales menu with the default client and seller and the opening
// balance, items typed into DEntrada, removal, the seller through the F3 lookup,
// leaving with a sale pending, and a sale left by a crash offered again.
#include <gtest/gtest.h>
#include <mysql.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/gui/F3Sql.h"
#include "common/gui/GrTeclado.h"
#include "customers/gui/VidaCliente.h"
#include "fiscal/gui/CxGeralNotaFiscal.h"
#include "fiscal/gui/NFCeMenuGeral.h"
#include "fiscal/nfce/NFCeAvisoEnvio.h"
#include "fiscal/sat/SatConfiguracao.h"
#include "fiscal/sat/SatProntidao.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxCaixaRegras.h"
#include "platform/gui/KvTextoInteiro.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxTelaCaixa.h"
#include "products/gui/EstCad.h"
#include "pos/gui/CxGeralDesconto.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralUtilitario.h"
#include "fiscal/gui/NFCeMenuGeral.h"
#include "tests/support/KvGuardaGlobal.h"
#include "platform/KvTimer.h"
#include "app/core/FrmVariaveis.h"
#include "pos/gui/GrInfo.h"
#include "pos/gui/ProdCx.h"
#include "pos/tests/CaixaTelaTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvTelasReaisTeste.h"
#include "common/gui/DisPlay.h"
#include "platform/gui/KvImageGen.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class CaixaTelaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
    p.registraEmpresa(QStringLiteral("LOJA"));
    p.amb.executa(QStringLiteral("create table if not exists %1.cfbalcaoa0 like %1.cfbalcao").arg(p.amb.banco()));
    p.executa("delete from cfbalcaoa0");
    p.executa("insert into cfbalcaoa0 (cliente,vendedor) values ('','')");
    p.executa("delete from caixa");
    p.executa("delete from " + itens());
    p.executa(
        "insert into vendedor (Nome,Empresa,Percentual,tipo) values ('Zé','LOJA',0,'vendedor'),"
        "('Bia','LOJA',0,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco) values ('Cliente Padrão','1')");
    p.executa(
        "update configgrla0 set CaixaCliente='Cliente Padrão',CaixaVendedor='Zé',LeitorSerial='',"
        "OrdemProdutos=''");
    produto("1", 50);
    // The session the till opens in, as the sales menu makes it for the
    // logged user: no serials, no scale prefix, no rights.
    sessao = SessaoDeAberturaCaixa();
    sessao.Config.TemSerie = false;
    sessao.Config.CodigoToledo.clear();
    sessao.Config.ListaDireitos.clear();
  }
  // The till opened from the sales menu of a shop, in the test's session.
  void abreCaixa() { AbreCaixaLoja(login, sessao); }
  // The session's work table of the sale's items.
  QString itens() const { return sessao.TabelaMaquina(QStringLiteral("itbalcao")); }
  // The opening balance already given today.
  // The operator's opening balance of the day already given (the session's
  // user, Ana unless a test logs another in).
  void saldoDado(const QString& Operador = QStringLiteral("Ana")) const {
    p.executa(
        "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
        "values ('LOJA','a0','" + Operador + "','2026-12-14','2026-12-14 07:00:00',' CAIXA INICIAL',0)");
  }
  static Acao entra(const QString& texto) {
    return comoJanela<TBalcao>([texto](TBalcao* j) {
      j->DEntrada->setText(texto);
      j->EntraTexto();
    });
  }
  static Acao tecla(int k) {
    return comoJanela<TBalcao>([k](TBalcao* j) {
      int key = k;
      j->DEntradaKeyDown(j->DEntrada, key, 0);
    });
  }
  static Acao fecha() {
    return comoJanela<TBalcao>([](TBalcao* j) { j->Close(); });
  }
  QStringList itensGravados() const {
    return linhas("select codigo,concat(cast(qtde as double)),concat(cast(total as double)) from " + itens() +
                  " order by recno");
  }
  // The run's login the till is opened under (a new run: no till closed yet).
  TLoginCaixa login;
  SessaoCaixa sessao;
};

// The detailed search opens the product register modal, with the right only;
// the till waits for it.
TEST_F(CaixaTelaTest, PesquisaDetalhadaAbreOCadastroModal) {
  EXPECT_FALSE(AbreEstoqueDoCaixa(sessao, nullptr));
  EXPECT_EQ(textos().value(0), "Ana, você não tem direito a acessar o arquivo de estoque, verifique com o supoervisor "
                               "do sistema !!!");
  sessao.Config.ListaDireitos << "estverestoque";
  bool modal = false;
  p.roteiro.janela(comoJanela<TEstoqueCadastro>([&](TEstoqueCadastro* j) {
    modal = QApplication::activeModalWidget() == j;
    j->Close();
  }));
  EXPECT_TRUE(AbreEstoqueDoCaixa(sessao, nullptr));
  EXPECT_TRUE(modal);
}

// A workstation company the shop switched off keeps the till closed, told by the
// company check; the pet module's till gives the program back to the pet shop's
// system when it closes.
TEST_F(CaixaTelaTest, EmpresaRecusadaNaoAbreECaixaDoPetVoltaAoPet) {
  p.executa("update empresa set ativo='N' where descricao='LOJA'");
  {
    TBalcao caixa;
    EXPECT_FALSE(caixa.Prepara(login, sessao));
  }
  EXPECT_TRUE(login.CaixaFechado);
  EXPECT_TRUE(textos().join("\n").contains("esta marcada como inativa")) << textos().join("\n").toStdString();
  EXPECT_TRUE(valor("select count(*) from caixa").toInt() == 0);
  p.executa("update empresa set ativo='S' where descricao='LOJA'");
  p.roteiro.limpa();
  saldoDado();
  // The module's own system gets the program back when its till closes: the pet
  // shop's, the optician's; any other module leaves it as it was.
  const QString sistema = SistemaEmExecucao();
  for (const auto& [modulo, esperado] : {std::pair{"KELVOR HALVANI PET", "Pet"}, {"OTICA", "Virir"},
                                         {"DIZIDORIRO", "Frente de Caixa"}}) {
    DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
    sessao.Modulo = QString::fromUtf8(modulo);
    p.roteiro.janela(fecha());
    abreCaixa();
    EXPECT_EQ(SistemaEmExecucao(), QString::fromUtf8(esperado)) << modulo;
  }
  DefineSistemaEmExecucao(sistema);
}

// Another session holds the item work table while the till opens: the till's
// statement on it waits past its time-out, or is interrupted as a cluster node
// interrupts it. The statement runs again once the table is free: the till opens
// on its items and nothing reaches the cashier.
TEST_F(CaixaTelaTest, ConflitoNaAberturaRepeteOComandoEAbreOCaixa) {
  saldoDado();
  const QString conexao = PegaValorSql(QStringLiteral("select connection_id()"), sessao.Local);
  for (const bool interrompe : {true, false}) {
    SCOPED_TRACE(interrompe ? "interrompido" : "tempo esgotado");
    p.roteiro.limpa();
    if (!interrompe) ExecutaSql(QStringLiteral("set session lock_wait_timeout=1"), sessao.Local);
    st_mysql* trava = p.amb.conecta();
    ASSERT_EQ(kvtest::executaSql(trava, "lock tables " + itens() + " write"), QString());
    bool esperou = false;
    QThread* outra = QThread::create([&] {
      st_mysql* olho = p.amb.conecta();
      const QString espera = "select id from information_schema.processlist where id=" + conexao +
                             " and state like 'Waiting for table%'";
      QElapsedTimer relogio;
      relogio.start();
      while (relogio.elapsed() < 20000 && !(esperou = !kvtest::valorSql(olho, espera).isEmpty())) QThread::msleep(5);
      if (interrompe) {
        QThread::msleep(100);
        kvtest::executaSql(olho, "kill query " + conexao);
        QThread::msleep(300);
      } else {
        QThread::msleep(1300);  // past the till's time-out
      }
      kvtest::executaSql(trava, QStringLiteral("unlock tables"));
      mysql_close(olho);
    });
    outra->start();
    bool abriu = false, itensAbertos = false;
    {
      TBalcao caixa;
      abriu = caixa.Prepara(login, sessao);
      itensAbertos = abriu && caixa.CaixaDb()->BalcaoMaq.Active();
    }
    outra->wait();
    delete outra;
    mysql_close(trava);
    ExecutaSql(QStringLiteral("set session lock_wait_timeout=default"), sessao.Local);
    EXPECT_TRUE(esperou);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(itensAbertos);
    EXPECT_TRUE(textos().isEmpty()) << textos().join("\n").toStdString();
  }
}

TEST_F(CaixaTelaTest, AbreComClientePadraoESaldoInicial) {
  // The first opening of the day: "SIM" and 150,00.
  p.roteiro.responde("SIM");
  p.roteiro.janela(comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
    j->ValorReceber->setText("150,00");
    j->BtSigaClick(j->BtSiga);
  }));
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->windowTitle(), "Frente de Caixa");
                      EXPECT_EQ(j->Venda.Cliente, "Cliente Padrão");
                      EXPECT_EQ(j->Venda.Vendedor, "Zé");
                      EXPECT_EQ(j->PnProduto->text(), "  Caixa Livre");
                      EXPECT_EQ(j->TotalDisplay->text(), "0,00");
                    }),
                    entra("1"), entra("1*2"), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "30,00");
                      EXPECT_EQ(j->PnProduto->text(), "  Produto 1 x 2 = 20,00");
                      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 2);
                    }),
                    // Leaving with items, without the right: refused, the screen
                    // stays; the cashier removes them with F4 (with the right).
                    comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_FALSE(j->CloseQuery());
                      j->Estado.PodeExcluirItem = true;
                    }),
                    tecla(VK_F4), tecla(VK_F4), fecha()});
  p.roteiro.responde("OK");  // every message takes an answer in turn
  p.roteiro.responde("SIM");
  p.roteiro.responde("SIM");
  abreCaixa();
  EXPECT_EQ(linhas("select Operador,concat(cast(Valor as double)),FormaPagamento from caixa"),
            QStringList{"Ana|150| CAIXA INICIAL"});
  EXPECT_TRUE(itensGravados().isEmpty());
  const QStringList t = textos();
  EXPECT_TRUE(
      t.contains("Ana, você não tem Direito a Sair do Caixa com Vendas Pendentes, Exclua os Itens "
                 "individualmente ou Conclua a Venda."));
  EXPECT_TRUE(t.contains("Ana, deseja excluir o ítem [ Produto 1 ] ?"));
  // A second opening asks nothing more.
  p.roteiro.limpa();
  p.roteiro.janela(fecha());
  AbreCaixaLoja(login, sessao);
  EXPECT_TRUE(textos().isEmpty());
  // Not the first opening of the run: the header row back to the defaults.
  EXPECT_EQ(linhas("select cliente,vendedor from cfbalcaoa0"), QStringList{"Cliente Padrão|Zé"});
}

TEST_F(CaixaTelaTest, ClientePadraoQueNaoExisteMaisESaidaComPergunta) {
  saldoDado();
  p.executa("update configgrla0 set CaixaCliente='Sumido'");
  sessao.Config.ListaDireitos << "caixaabortarvenda";
  // Leaving with items and the right: "NAO" keeps them, "SIM" empties the sale.
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_TRUE(j->Venda.Cliente.isEmpty());
                      EXPECT_TRUE(j->Estado.PodeAbortarVenda);
                      // The client the customer centre would give.
                      j->Venda.Cliente = "Cliente Padrão";
                      j->Estado.ColunaPrecoAtual = "1";
                    }),
                    entra("1"), comoJanela<TBalcao>([](TBalcao* j) { EXPECT_FALSE(j->CloseQuery()); }), fecha()});
  p.roteiro.responde("OK");  // the default client's notice
  p.roteiro.responde("NAO");
  p.roteiro.responde("SIM");
  abreCaixa();
  EXPECT_EQ(textos().value(0),
            "Ana, o cliente padrão[Sumido] não está cadastrado verifique em utilitários / "
            "Config / Frente de Caixa e no campo Cliente padrão selecione um cliente !!!");
  EXPECT_EQ(valor("select CaixaCliente from configgrla0"), "");
  EXPECT_TRUE(itensGravados().isEmpty());
}

TEST_F(CaixaTelaTest, VendedorPelaAjudaF3) {
  saldoDado();
  p.roteiro.janela({tecla(VK_F8), comoJanela<TBalcao>([](TBalcao* j) { EXPECT_EQ(j->Venda.Vendedor, "Bia"); }), fecha()});
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->windowTitle(), "Definição do Vendedor atual [Zé ]");
                      EXPECT_EQ(j->Query.RecordCount(), 2);
                    }),
                    digita("B"), kv::teste::tecla(Qt::Key_Return)});
  abreCaixa();
  EXPECT_EQ(valor("select vendedor from cfbalcaoa0"), "Bia");
}

// F3 opens the customer account centre: the customer chosen there goes on the
// sale with its price type; a refused release leaves the sale's customer as it was.
TEST_F(CaixaTelaTest, F3EscolheClienteNaVidaDoCliente) {
  saldoDado();
  p.executa("insert into cliente (Fantasia,nome,preco,vendedor,ativo,limitecredito) values "
            "('Maria Lima','Maria Lima','2','Bia','S',0),('Caloteiro','Caloteiro','1','','S',-5)");
  p.roteiro.janela({tecla(VK_F3), comoJanela<TBalcao>([](TBalcao* j) { EXPECT_EQ(j->Venda.Cliente, "Maria Lima"); }),
                    tecla(VK_F3),
                    comoJanela<TBalcao>([](TBalcao* j) { EXPECT_EQ(j->Venda.Cliente, "Maria Lima"); }), fecha()});
  // The first Enter shows the account, the second chooses.
  p.roteiro.janela(comoJanela<TVidaCliente>([](TVidaCliente* v) {
    v->NomePesquisaCliente->setText(QStringLiteral("Maria Lima"));
    v->SigaClienteClick();
    EXPECT_TRUE(v->ContaMostrada());
    v->SigaClienteClick();
  }));
  // A customer with a negative limit is refused; Esc leaves with no choice.
  p.roteiro.janela(comoJanela<TVidaCliente>([](TVidaCliente* v) {
    v->NomePesquisaCliente->setText(QStringLiteral("Caloteiro"));
    v->SigaClienteClick();
    v->SigaClienteClick();
    EXPECT_TRUE(v->isVisible());
    v->SaidaClienteClick();
  }));
  abreCaixa();
  EXPECT_EQ(valor("select cliente from cfbalcaoa0"), "Maria Lima");
  EXPECT_EQ(valor("select tipopreco from cfbalcaoa0"), "2");
  EXPECT_TRUE(p.roteiro.textos().value(0).contains("limite de Crédito Negativo"));
}

// No seller yet: the first key of the code brings up the seller list and stays
// as the start of the code; the till is not blocked by the list, so the keys
// the window system still hands it (before the list takes the keyboard) are not
// lost: a code's keys go into the entry, the others (Down) to the list. In the
// list a code's keys go to the entry too; Down moves the highlight and Enter
// picks the seller highlighted and enters the code typed meanwhile.
TEST_F(CaixaTelaTest, PrimeiraTeclaSemVendedorFicaNoCodigo) {
  saldoDado();
  p.executa("update configgrla0 set CaixaVendedor=''");
  p.roteiro.janela({foca("DEntrada"), comoJanela<TBalcao>([](TBalcao* j) {
                      QTest::keyClick(j->windowHandle(), Qt::Key_1, Qt::NoModifier);
                      EXPECT_EQ(j->Venda.Vendedor, "Zé");
                      EXPECT_EQ(j->DEntrada->text(), "");
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                    }),
                    comoJanela<TBalcao>([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados(), QStringList{"1|3|30"});
                      EXPECT_EQ(valor("select vendedor from " + itens()), "Zé");
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
    EXPECT_EQ(j->Query.RecordCount(), 2);
    QWidget* caixa = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBalcao*>(w) && w->isVisible()) caixa = w;
    ASSERT_NE(caixa, nullptr);
    // Still at the till: "*" into the entry, Down to the list.
    QTest::keyClick(caixa->windowHandle(), Qt::Key_Asterisk, Qt::NoModifier);
    QTest::keyClick(caixa->windowHandle(), Qt::Key_Down, Qt::NoModifier);
    // The list has the keyboard: "3" into the entry, Down to the second seller.
    QTest::keyClick(j->windowHandle(), Qt::Key_3, Qt::NoModifier);
    QTest::keyClick(j->windowHandle(), Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(static_cast<TBalcao*>(caixa)->DEntrada->text(), "1*3");
    EXPECT_TRUE(j->windowTitle().endsWith("código digitado [1*3]")) << j->windowTitle().toStdString();
    EXPECT_EQ(j->Query.FieldByName("Nome")->AsString(), "Zé");
    QTest::keyClick(j->windowHandle(), Qt::Key_Return, Qt::NoModifier);
  })});
  p.roteiro.responde("SIM");
  abreCaixa();
}

// A code of one key typed with its Enter while the sale has no seller: the key
// brings up the seller list, the Enter picks the seller highlighted (the first
// by name) and the code goes in with it, as a longer code does; the cashier
// types nothing twice.
TEST_F(CaixaTelaTest, CodigoDeUmaTeclaEntraComOEnterQueEscolheOVendedor) {
  saldoDado();
  p.executa("update configgrla0 set CaixaVendedor=''");
  p.roteiro.janela({foca("DEntrada"), comoJanela<TBalcao>([](TBalcao* j) {
                      QTest::keyClick(j->windowHandle(), Qt::Key_1, Qt::NoModifier);
                      EXPECT_EQ(j->Venda.Vendedor, "Bia");
                      EXPECT_EQ(j->DEntrada->text(), "");
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                    }),
                    comoJanela<TBalcao>([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados(), QStringList{"1|1|10"});
                      EXPECT_EQ(valor("select vendedor from " + itens()), "Bia");
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.janela(comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
    EXPECT_TRUE(j->windowTitle().startsWith("Definição do")) << j->windowTitle().toStdString();
    QTest::keyClick(j->windowHandle(), Qt::Key_Return, Qt::NoModifier);
  }));
  p.roteiro.responde("SIM");
  abreCaixa();
}

// The till opened by a click on a menu button, left through a real question
// (the sale pending): the question's window watched the program's events
// while it asked; once the till is closed the click that opened it is over,
// and no second till opens by itself.
TEST_F(CaixaTelaTest, SaidaComPerguntaNaoReabreOCaixaDoBotao) {
  saldoDado();
  sessao.Config.ListaDireitos << "caixaabortarvenda";
  GuardaTelasReais telas;
  TForm menu;
  auto* botao = new TImageGen(&menu);
  botao->resize(60, 60);
  int aberturas = 0;
  kv::Eventos(botao)->OnClick = [&](QObject*) {
    ++aberturas;
    abreCaixa();
  };
  p.roteiro.janela({entra("1"), comoJanela<TBalcao>([](TBalcao* j) { clicaPelaTela(j->BtCxSaida); })});
  p.roteiro.janela(comoJanela<TDisplayKelvor>([](TDisplayKelvor* j) { clicaPelaTela(j->BtSim); }));
  menu.Show();
  kv::AguardaAte([&] { return menu.isActiveWindow(); }, 2000);
  clicaPelaTela(botao);
  QCoreApplication::processEvents();
  EXPECT_EQ(aberturas, 1);
  EXPECT_TRUE(itensGravados().isEmpty());
}

// The keys the till's hint names: F2 lists the products and enters the one
// chosen; plus opens the product register, refused without the right.
TEST_F(CaixaTelaTest, F2ListaProdutosEMaisPedeDireito) {
  saldoDado();
  p.roteiro.janela({tecla(VK_F2),
                    comoJanela<TBalcao>([this](TBalcao*) { EXPECT_EQ(itensGravados(), QStringList{"1|1|10"}); }),
                    tecla(VK_ADD), fecha()});
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(j->windowTitle(), "Relação de Produtos e Serviços");
                      EXPECT_EQ(j->EstoqueCx.RecordCount(), 1);
                      j->DbgProduto->setFocus();
                    }),
                    kv::teste::tecla(Qt::Key_Return), kv::teste::tecla(Qt::Key_Return)});
  sessao.Config.ListaDireitos << "caixaabortarvenda";
  p.roteiro.responde("OK");   // no right to the product register
  p.roteiro.responde("SIM");  // leaving empties the sale
  abreCaixa();
  EXPECT_TRUE(textos().contains(
      "Ana, você não tem direito a acessar o arquivo de estoque, verifique com o supoervisor do sistema !!!"))
      << textos().join(" | ").toStdString();
}

TEST_F(CaixaTelaTest, VendaInterrompidaEOferecidaDeNovo) {
  saldoDado();
  // A till killed with an item in its work table; the next run logs in again.
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu) values "
            "('1','Produto 1',2,10,20,'C','N')");
  login = TLoginCaixa();
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "20,00");
                      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 1);
                      EXPECT_TRUE(j->BtCxPagar->isEnabled());  // the recovered sale can be paid
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.responde("OK");  // the recovery notice
  p.roteiro.responde("SIM");
  abreCaixa();
  EXPECT_EQ(textos().value(0),
            "Ana, o sistema se recuperou de um desligamento anormal instale um no-breack para "
            "evitar perda de dados !!!");
  EXPECT_TRUE(login.CaixaFechado);
}

TEST_F(CaixaTelaTest, PonteiroDoMouseEPrePedidoPelasOpcoesDaEstacao) {
  saldoDado();
  // By default the till is worked by keys: no pointer, no pre-order button;
  // each shows with its workstation option.
  QStringList vistos;
  const auto ve = comoJanela<TBalcao>([&](TBalcao* j) {
    vistos << QString::number(j->cursor().shape() == Qt::BlankCursor) + "|" +
                  QString::number(j->BtCapturarPrePedido->isVisible());
  });
  p.roteiro.janela({ve, fecha()});
  abreCaixa();
  sessao.Config.ListaConfigLocal << "mousevisivel" << "capturarprepedidovisivel";
  p.roteiro.janela({ve, fecha()});
  abreCaixa();
  EXPECT_EQ(vistos, (QStringList{"1|0", "0|1"}));
}

TEST_F(CaixaTelaTest, FecharApagaAsSobrasDaTrocaDeArquivosDoTef) {
  saldoDado();
  // What a card payment's file exchange left in the program folder.
  QTemporaryDir dir;
  GuardaGlobal pasta{PastaPrograma, dir.path()};
  GuardaGlobal unidade{UnidadePrograma, QString()};
  const QStringList sobras{"result.001", "TEF_DIAL/resp/intpos.999", "TEF_DIAL/req/intpos.001",
                           "TEF_DIAL/resp/Ativo.001", "TEF_DIAL/resp/intpos.001"};
  for (const QString& a : sobras + QStringList{"TEF_DIAL/resp/outro.txt"}) {
    QDir().mkpath(QFileInfo(dir.filePath(a)).path());
    QFile f(dir.filePath(a));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  p.roteiro.janela({fecha()});
  abreCaixa();
  QStringList ficaram;
  for (const QString& a : sobras + QStringList{"TEF_DIAL/resp/outro.txt"})
    if (QFile::exists(dir.filePath(a))) ficaram << a;
  EXPECT_EQ(ficaram, QStringList{"TEF_DIAL/resp/outro.txt"});
}

// The till works in the session its opener made, whatever the program's
// values say: the session's user (Bia, the program's Ana) in its messages and
// in the quotation capture's, its rights (leaving a sale; the program's none)
// and workstation options (the factory code asked; the program's none).
TEST_F(CaixaTelaTest, TelaTrabalhaNaSessaoDeQuemAbre) {
  saldoDado("Bia");  // the opening balance is asked of the session's user
  sessao.Login.Apelido = "Bia";
  sessao.Config.ListaDireitos << "caixaabortarvenda";
  sessao.Config.ListaConfigLocal << "caixapedecodfab";
  ProgramaAoContrario contrario;
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_TRUE(j->Estado.PodeAbortarVenda);
                      EXPECT_EQ(j->CaixaDb()->Sessao().Apelido(), "Bia");
                    }),
                    tecla(VK_F7), entra("1"), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_TRUE(j->PnCodigoFabrica->isVisible());
                      j->SaidaClick(j);
                    }),
                    entra("999"), fecha()});
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  abreCaixa();
  EXPECT_EQ(textos(), (QStringList{"Bia, não existe orçamento pendente para capturar !!!",
                                   "Bia, código do produto [999] não existe, verifique !!!"}));
  EXPECT_TRUE(itensGravados().isEmpty());
}

// The information panel may choose another company for the workstation; closed
// without a choice, the till goes on in its session's company, not in the
// program's.
TEST_F(CaixaTelaTest, PainelDeInformacoesSemEscolhaMantemAEmpresaDaSessao) {
  saldoDado();
  p.registraEmpresa(QStringLiteral("FILIAL"));
  sessao.Empresa = "FILIAL";
  p.roteiro.janela({pressiona("BtInfo"), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(EmpresaLogada, "LOJA");
                      EXPECT_EQ(j->CaixaDb()->Sessao().Empresa, "FILIAL");
                    }),
                    fecha()});
  p.roteiro.janela({comoJanela<TGeralInfoSistema>([](TGeralInfoSistema*) {}), kv::teste::tecla(Qt::Key_Escape)});
  abreCaixa();
}

TEST_F(CaixaTelaTest, LeitorSerialEntraOCodigoComoDigitado) {
  saldoDado();
  produto("21", 50, "codigofornecedor='7891000100103'");
  LeitorPseudoTerminal leitor;
  ASSERT_TRUE(leitor.abre("kvl"));
  p.executa(leitor.configuracao());
  p.executa("update configgrla0 set LeitorStopbits='2'");
  p.roteiro.janela({comoJanela<TBalcao>([&leitor](TBalcao*) {
                      // The port opened with the workstation's line (a terminal
                      // keeps its own 8 data bits, so the stop bits show it).
                      EXPECT_TRUE(leitor.linha().c_cflag & CSTOPB);
                      EXPECT_TRUE(leitor.le("7891000100103\r\n"));
                    }),
                    aguarda(1500), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "10,00");
                      EXPECT_TRUE(j->DEntrada->text().isEmpty());
                      EXPECT_EQ(j->DbgVenda->DataSet()->FieldByName("codigo")->AsString(), "21");
                      EXPECT_EQ(j->DbgVenda->DataSet()->FieldByName("codigofornecedor")->AsString(), "7891000100103");
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  abreCaixa();
}

// The till takes its look from its session, the program's theme set the other
// way: the theme colour and its font colour on the grid's edges and the
// entry's labels, the company's logo, and the button pictures of the session's
// module key. The item discount's release tells the value in the session's
// currency, in the session's colour.
TEST_F(CaixaTelaTest, AparenciaEMoedaDaLiberacaoSaoDaSessao) {
  saldoDado();
  sessao.SistemaAtivo = QStringLiteral("Loja");  // the theme's own colour (a "Frente de Caixa" is orange)
  sessao.Aparencia.Cor = 0x800000;
  sessao.Aparencia.CorFonte = clYellow;
  QImage marca(8, 8, QImage::Format_RGB32);
  marca.fill(Qt::red);
  sessao.Aparencia.LogoEmpresa = marca;
  sessao.Aparencia.ChaveModulo = QStringLiteral("SESSAO");
  const QString pasta = CaminhoPrograma(QStringLiteral("\\btn\\SESSAO"));
  ASSERT_TRUE(QDir().mkpath(pasta));
  ASSERT_TRUE(marca.save(pasta + QStringLiteral("/CxPagar.png")));
  sessao.Config.SimboloMoeda = QStringLiteral("US$");
  sessao.Config.DescontoMaximo = 10;
  ProgramaAoContrario contrario;
  QStringList pedidos;
  DefineLiberacaoSupervisor(
      [&](const QString&, const QString&, const QString& Mensagem, quint8, int Cor, double, const QString& Detalhe) {
        EXPECT_EQ(Mensagem, QString());  // no text preset: the detail is what the log writes
        pedidos << QString::number(Cor, 16) + u'|' + Detalhe;
        return false;
      });
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      for (QWidget* w : {static_cast<QWidget*>(j->LbCodigo), static_cast<QWidget*>(j->PnDbgVendaTop)}) {
                        EXPECT_EQ(w->palette().color(QPalette::Window), kv::CorQt(0x800000));
                        EXPECT_EQ(w->palette().color(QPalette::WindowText), kv::CorQt(clYellow));
                      }
                      EXPECT_FALSE(j->ImLogoCliente->pixmap().isNull());
                      EXPECT_FALSE(j->BtCxPagar->icon().isNull());
                    }),
                    entra("1"), tecla(VK_F10), comoJanela<TBalcao>([](TBalcao* j) {
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  // 3,00 off 10,00 is beyond the session's 10 %: the release is asked, and refused.
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      j->DescontoR->setFocus();
                      j->DescontoR->setText("3,00");
                    }),
                    kv::teste::tecla(Qt::Key_Return),
                    comoJanela<TCxDesconto>([](TCxDesconto* j) { EXPECT_EQ(j->DescontoR->text(), "0,00"); }),
                    kv::teste::tecla(Qt::Key_Escape)});
  p.roteiro.responde("SIM");
  abreCaixa();
  DefineLiberacaoSupervisor({});
  QDir(pasta).removeRecursively();
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_EQ(pedidos[0],
            "800000|Liberada Desconto superior ao Configurado o Cliente(a) Cliente Padrão Produto:1 Desconto de US$ "
            "3,00 sobre Preço Venda:10,00");
}

// A SAT till (model "SAT-CFE", the CF-e at the end of the sale) with the SAT's own
// readiness check: the item typed into DEntrada whose product lacks the CF-e's
// fiscal codes is refused with the check's message and the till's, and enters
// once the register is completed.
TEST_F(CaixaTelaTest, ItemQueOSatRecusaNaoEntra) {
  saldoDado();
  // The session's settings ask for the SAT; the program's say otherwise: the
  // check follows the session.
  sessao.Config.emitircfesatfinalvenda = true;
  sessao.Config.modelodocfiscalcx = "SAT-CFE";
  sessao.Config.CaixaCfopNfcecab = "5102";
  ProgramaAoContrario contrario;
  p.executa("update empresa set cnpj='11.222.333/0001-81',siglaestado='SP' where descricao='LOJA'");
  QFile ini(ArquivoConfiguracaoSat());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ini.write("[SAT]\r\nModelo=1\r\nArqLog=sat.log\r\nNomeDLL=libsat.so\r\nCodigoAtivacao=12345678\r\nNumeroCaixa=1\r\n"
            "[LOJA]\r\nRegTributario=0\r\n");
  ini.close();
  DefineVerificaSatPronto(cfesat::VerificaSatPronto);
  p.roteiro.janela({foca("DEntrada"), digita("1"), kv::teste::tecla(Qt::Key_Return),
                    comoJanela<TBalcao>([this](TBalcao* j) {
                      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 0);
                      EXPECT_TRUE(itensGravados().isEmpty());
                      EXPECT_TRUE(j->isActiveWindow());
                      // The register completed for the CF-e.
                      p.executa("update estoque set tributaria='0102',natureza='5102',ncm='22021000',piscst='49',"
                                "cofcst='49' where codigo='1'");
                    }),
                    foca("DEntrada"), digita("1"), kv::teste::tecla(Qt::Key_Return),
                    comoJanela<TBalcao>([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados(), QStringList{"1|1|10"});
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  abreCaixa();
  DefineVerificaSatPronto({});
  QFile::remove(ArquivoConfiguracaoSat());
  const QStringList t = textos();
  ASSERT_GE(t.size(), 2);
  EXPECT_TRUE(t[0].contains("para emissão do CFe-SAT e necessário o código tributário do Cofins")) << t[0].toStdString();
  EXPECT_TRUE(t[0].contains("[1]"));
  EXPECT_EQ(t[1], "Ana, problemas de integridade defina o solicitado anteriormente para continuar!");
}

// 99.999 units of 17,90 (confirmed above the session's 1.000): the grid's
// "R$ total" and the total display keep the leading digits of 1.789.982,10,
// smaller or cut on the right with the whole value in the tooltip.
TEST_F(CaixaTelaTest, TotalGrandeMostradoComOsPrimeirosDigitos) {
  saldoDado();
  produto("9", 100000, "precovenda=17.90");
  sessao.Config.caixaqtdeconfirmar = 1000;
  p.roteiro.responde("SIM");  // the quantity confirmed
  QStringList gravados;
  p.roteiro.janela({entra("9*99.999"), comoJanela<TBalcao>([this, &gravados](TBalcao* j) {
                      gravados = itensGravados();
                      const QString valor = QStringLiteral("1.789.982,10");
                      EXPECT_EQ(j->TotalDisplay->text(), valor);
                      EXPECT_TRUE(kv::MostradoNoControle(j->TotalDisplay).Texto.startsWith(QStringLiteral("1.789")));
                      const QList<TColumn*> colunas = j->DbgVenda->ColunasVisiveis();
                      int total = -1;
                      for (int c = 0; c < colunas.size(); ++c)
                        if (colunas[c]->FieldName().compare(QStringLiteral("total"), Qt::CaseInsensitive) == 0)
                          total = c;
                      ASSERT_GE(total, 0);
                      // However narrow the column, the cell starts with the leading digits.
                      for (const int largura : {j->DbgVenda->columnWidth(total), 60, 30}) {
                        j->DbgVenda->setColumnWidth(total, largura);
                        const kv::TextoQueCabe t = j->DbgVenda->CelulaMostrada(0, total);
                        EXPECT_TRUE(t.Texto.startsWith(QStringLiteral("1.7"))) << largura << " " << t.Texto.toStdString();
                        const QVariant dica =
                            j->DbgVenda->model()->data(j->DbgVenda->model()->index(0, total), Qt::ToolTipRole);
                        EXPECT_EQ(dica.toString(), t.Inteiro ? QString() : valor) << largura;
                      }
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(gravados, QStringList{"9|99999|1789982.1"});
  EXPECT_TRUE(textos().contains("Ana, a quantidade [ 99.999 ] passa de 1.000 unidades, confirma a quantidade ?"));
}

// The item number of the grid starts at 1 in every sale: the sales before left
// the work table's row counter far ahead (its rows are deleted, not truncated).
TEST_F(CaixaTelaTest, NumeroDoItemComecaEmUmEmCadaVenda) {
  saldoDado();
  for (int i = 0; i < 3; ++i) p.executa("insert into " + itens() + " (codigo,qtde,total) values ('1',1,50)");
  p.executa("delete from " + itens());
  QStringList numeros;
  p.roteiro.janela({entra("1"), entra("1"), comoJanela<TBalcao>([&](TBalcao* j) {
                      const QList<TColumn*> colunas = j->DbgVenda->ColunasVisiveis();
                      ASSERT_FALSE(colunas.isEmpty());
                      EXPECT_EQ(colunas[0]->Title.Caption, QStringLiteral("it"));
                      for (int r = 0; r < j->DbgVenda->model()->rowCount(); ++r)
                        numeros << j->DbgVenda->CelulaMostrada(r, 0).Texto.trimmed();
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  numeros.sort();
  EXPECT_EQ(numeros, (QStringList{"1", "2"}));
}

// A long item line on a 1366x768 screen: the item panel keeps its width, the
// line is cut with "…" and shown whole in its tooltip, and the items' grid keeps
// its room (no horizontal scroll bar).
TEST_F(CaixaTelaTest, LinhaLongaDoItemNaoAlargaOPainel) {
  saldoDado();
  // The longest description a product takes, in wide letters.
  produto("9", 100000, "precovenda=17.90,descricao=left(repeat('MAMAO FORMOSA MAXIMO WM ',4),80)");
  sessao.Config.caixaqtdeconfirmar = 1000;
  p.roteiro.responde("SIM");  // the quantity confirmed
  int painel = 0, grade = 0;
  p.roteiro.janela({comoJanela<TBalcao>([&](TBalcao* j) {
                      j->showNormal();
                      j->setGeometry(0, 0, 1366, 768);
                      QCoreApplication::processEvents();
                      painel = j->PnDescricaoItem->width();
                      grade = j->PnProdutos->width();
                    }),
                    entra("9*99.999"), comoJanela<TBalcao>([&](TBalcao* j) {
                      QCoreApplication::processEvents();
                      const QString linha = j->PnProduto->text();
                      EXPECT_TRUE(linha.endsWith(QStringLiteral(" x 99999 = 1.789.982,10"))) << linha.toStdString();
                      EXPECT_EQ(j->PnDescricaoItem->width(), painel);
                      EXPECT_EQ(j->PnProdutos->width(), grade);
                      EXPECT_FALSE(j->DbgVenda->horizontalScrollBar()->isVisible());
                      // Drawn inside the label, cut with "…" and whole in the tooltip.
                      const kv::TextoQueCabe t = kv::MostradoNoControle(j->PnProduto);
                      EXPECT_LE(QFontMetrics(t.Fonte).horizontalAdvance(t.Texto), j->PnProduto->contentsRect().width());
                      EXPECT_FALSE(t.Inteiro);
                      EXPECT_TRUE(t.Texto.endsWith(QChar(0x2026))) << t.Texto.toStdString();
                      EXPECT_EQ(j->PnProduto->toolTip(), linha);
                      EXPECT_TRUE(kv::MostradoNoControle(j->TotalDisplay).Inteiro);
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
}

TEST_F(CaixaTelaTest, GradeDeItensNaoIncluiEEnterConfirmaALinha) {
  saldoDado();
  QStringList teclas, gravados;
  p.roteiro.janela({entra("1"), entra("1"), comoJanela<TBalcao>([this, &teclas, &gravados](TBalcao* j) {
                      TDataSet* d = j->DbgVenda->DataSet();
                      // Entering the grid: the price column, and no row appended from it.
                      j->DbgVendaEnter(j->DbgVenda);
                      EXPECT_EQ(j->DbgVenda->SelectedField()->FieldName(), "precovenda");
                      EXPECT_THROW(d->Append(), EAbort);
                      EXPECT_EQ(d->State(), dsBrowse);
                      EXPECT_EQ(d->RecordCount(), 2);
                      // The keypad's "." is the decimal comma in the price and quantity; the
                      // discount takes no key.
                      for (const int coluna : {4, 6, 5}) {
                        j->DbgVenda->SetSelectedIndex(coluna);
                        for (const char c : {'.', '5'}) {
                          QChar k(c);
                          const kv::TeclaEmCurso tecladoNumerico(true);
                          j->DbgVendaKeyPress(j->DbgVenda, k);
                          teclas << (k.isNull() ? QStringLiteral("-") : QString(k));
                        }
                      }
                      // Enter posts the quantity typed, totals again, stays on the item
                      // and moves to the next column.
                      d->Last();
                      const QString recno = d->FieldByName("recno")->AsString();
                      j->DbgVenda->SetSelectedIndex(6);
                      d->Edit();
                      d->FieldByName("qtde")->SetAsFloat(3);
                      QChar enter(13);
                      j->DbgVendaKeyPress(j->DbgVenda, enter);
                      EXPECT_EQ(d->State(), dsBrowse);
                      EXPECT_EQ(d->FieldByName("recno")->AsString(), recno);
                      EXPECT_EQ(j->TotalDisplay->text(), "40,00");
                      EXPECT_EQ(j->DbgVenda->SelectedIndex(), 7);
                      // From the last column back to the entry.
                      enter = QChar(13);
                      j->DbgVendaKeyPress(j->DbgVenda, enter);
                      EXPECT_EQ(j->focusWidget(), j->DEntrada);
                      // Leaving the grid: the last row, and rows may enter again.
                      d->First();
                      j->DbgVendaExit(j->DbgVenda);
                      EXPECT_EQ(d->FieldByName("recno")->AsString(), recno);
                      d->Append();
                      EXPECT_EQ(d->State(), dsInsert);
                      d->Cancel();
                      gravados = itensGravados();
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(teclas, (QStringList{",", "5", ",", "5", "-", "-"}));
  EXPECT_EQ(gravados, (QStringList{"1|1|10", "1|3|30"}));
}

// The till as the screen holds it after each step (what the step repainted of
// it) is the till drawn whole: nothing a step changed is left unpainted — the
// new row and its mark, the row the cursor left, the total, the item line, the
// quantity, and the pay button (disabled while an item is posted, refused or
// not).
TEST_F(CaixaTelaTest, TelaAposCadaPassoIgualAoCaixaDesenhadoInteiro) {
  saldoDado();
  for (int i = 2; i <= 4; ++i) produto(QString::number(i), 50, QStringLiteral("descricao='Item %1'").arg(i));
  produto("5", 50, "precovenda=0");  // refused as it is posted: its total is zero
  // No blinking cursor between the two pictures.
  const int piscar = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  const auto restaura = qScopeGuard([piscar] { QApplication::setCursorFlashTime(piscar); });
  QStringList passos;
  QStringList diferentes;
  const auto confere = [&](const QString& passo) {
    return comoJanela<TBalcao>([&, passo](TBalcao* j) {
      QCoreApplication::processEvents();
      passos << passo;
      const QImage mostrada = j->screen()->grabWindow(j->winId()).toImage();
      j->repaint();
      if (mostrada != j->screen()->grabWindow(j->winId()).toImage()) diferentes << passo;
    });
  };
  std::vector<Acao> roteiro = {comoJanela<TBalcao>([](TBalcao* j) {
                                 j->Estado.PodeExcluirItem = true;
                                 j->repaint();
                               })};
  for (const char* t : {"1", "2", "3*2", "5", "4"}) {
    roteiro.push_back(entra(QString::fromLatin1(t)));
    roteiro.push_back(confere(QString::fromLatin1(t)));
  }
  roteiro.push_back(comoJanela<TBalcao>([](TBalcao* j) { clicaPelaTela(j->BtCxExcluir); }));
  roteiro.push_back(confere(QStringLiteral("excluído")));
  roteiro.push_back(entra(QStringLiteral("2")));
  roteiro.push_back(confere(QStringLiteral("2 após a exclusão")));
  QStringList gravados;
  roteiro.push_back(comoJanela<TBalcao>([&](TBalcao* j) {
    gravados = itensGravados();
    j->Estado.PodeAbortarVenda = true;
  }));
  roteiro.push_back(fecha());
  p.roteiro.janela(roteiro);
  p.roteiro.responde("OK");   // the total zero refused
  p.roteiro.responde("SIM");  // the removal
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(passos.size(), 7) << textos().join(" | ").toStdString();
  EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join(", ").toStdString();
  EXPECT_EQ(gravados, (QStringList{"1|1|10", "2|1|10", "3|2|20", "2|1|10"}));
}

// The cashier picks an item in the grid with the mouse and the arrows, then
// clicks a button that acts on the current item: the button works on the row
// the cursor is on, and the removal's question names that row's description.
TEST_F(CaixaTelaTest, BotoesDoItemAgemNaLinhaDoCursorDaGrade) {
  saldoDado();
  for (int i = 2; i <= 9; ++i) produto(QString::number(i), 50, QStringLiteral("descricao='Item %1'").arg(i));
  p.executa("update estoque set descricao='Item 1' where codigo='1'");
  std::vector<Acao> passos;
  for (int i = 1; i <= 9; ++i) passos.push_back(entra(QString::number(i)));
  // The mouse on the fifth row, Up Up Down: the fourth.
  const auto escolheQuartaLinha = [](TBalcao* j, const QString& descricao) {
    QCoreApplication::processEvents();
    QWidget* grade = j->DbgVenda->viewport();
    const QPoint celula = grade->mapTo(j, j->DbgVenda->visualRect(j->DbgVenda->model()->index(4, 2)).center());
    QTest::mouseClick(j->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula);
    for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(j->windowHandle(), k);
    ASSERT_EQ(j->focusWidget(), j->DbgVenda);
    ASSERT_EQ(j->DbgVenda->DataSet()->FieldByName("descricao")->AsString(), descricao);
  };
  QString produtoDoDesconto;
  QStringList gravados;
  passos.push_back(comoJanela<TBalcao>([&](TBalcao* j) {
    j->Estado.PodeExcluirItem = true;
    escolheQuartaLinha(j, "Item 4");
    clicaPelaTela(j->BtCxExcluir);
    EXPECT_EQ(j->focusWidget(), j->DEntrada);
    gravados = linhas("select codigo from " + itens() + " order by recno");
    // The fourth row is now the fifth item: its discount window (next step).
    escolheQuartaLinha(j, "Item 5");
    clicaPelaTela(j->BtCxDesconto);
    j->Estado.PodeAbortarVenda = true;
  }));
  passos.push_back(fecha());
  p.roteiro.janela(passos);
  p.roteiro.janela(comoJanela<TCxDesconto>([&](TCxDesconto* d) {
    produtoDoDesconto = d->DbProduto->text();
    d->Close();
  }));
  p.roteiro.responde("SIM");  // the removal
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(produtoDoDesconto, "Item 5");
  EXPECT_EQ(textos().value(0), "Ana, deseja excluir o ítem [ Item 4 ] ?");
  EXPECT_EQ(gravados, (QStringList{"1", "2", "3", "5", "6", "7", "8", "9"}));
}

// With the cursor in the item grid, a product chosen from the product list
// (its button, or F2 typed in the grid) is entered as a new item: the grid's
// refusal of rows of its own never stops the rows the till adds.
TEST_F(CaixaTelaTest, ProdutoEscolhidoComOCursorNaGradeEntra) {
  saldoDado();
  const auto naGrade = [](TBalcao* j) {
    QCoreApplication::processEvents();
    const QPoint celula = j->DbgVenda->viewport()->mapTo(
        j, j->DbgVenda->visualRect(j->DbgVenda->model()->index(0, 2)).center());
    QTest::mouseClick(j->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula);
    ASSERT_EQ(j->focusWidget(), j->DbgVenda);
  };
  QStringList aposBotao, aposTecla;
  p.roteiro.janela({entra("1"), comoJanela<TBalcao>([&](TBalcao* j) {
                      naGrade(j);
                      clicaPelaTela(j->BtCxProduto);
                      aposBotao = itensGravados();
                      naGrade(j);
                      QTest::keyClick(j->windowHandle(), Qt::Key_F2);
                      aposTecla = itensGravados();
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  for (int i = 0; i < 2; ++i)
    p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) { j->DbgProduto->setFocus(); }),
                      kv::teste::tecla(Qt::Key_Return), kv::teste::tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(aposBotao, (QStringList{"1|1|10", "1|1|10"})) << textos().join(" | ").toStdString();
  EXPECT_EQ(aposTecla, (QStringList{"1|1|10", "1|1|10", "1|1|10"}));
}

TEST_F(CaixaTelaTest, PaineisDeCodigoDeFabricaSerialETeclado) {
  saldoDado();
  sessao.Config.ListaConfigLocal << "caixapedecodfab";
  sessao.Config.TemSerie = true;
  sessao.Config.caixavendasemserial = false;
  produto("7", 50);
  p.executa("insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','7','S7-A'),('LOJA','7','S7-B')");
  p.amb.executaTmp(
      "create table if not exists tempseriala0 (recno int auto_increment primary key,codigo varchar(11),"
      "descricao varchar(80),codigofornecedor varchar(22),unidade varchar(3),lancado varchar(1),qtde int,"
      "empresa varchar(15),numero varchar(20),maquina varchar(2),registro int)");
  p.amb.executaTmp("delete from tempseriala0");
  const auto serial = [](const QString& texto) {
    return comoJanela<TBalcao>([texto](TBalcao* j) {
      j->CodigoSerial->setText(texto);
      QChar k(13);
      j->CodigoSerialKeyPress(j->CodigoSerial, k);
    });
  };
  QStringList gravados;
  p.roteiro.janela({// The item waits for its factory code; Enter stores it.
                    entra("1"), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_TRUE(j->PnCodigoFabrica->isVisible());
                      EXPECT_EQ(j->LbCodigoFabrica->text(), "Código de Fábrica");
                      EXPECT_EQ(j->DbgVenda->DataSet()->State(), dsInsert);
                      j->EdCodigoFabrica->setText("FAB-1");
                      QChar k(13);
                      j->EdCodigoFabricaKeyPress(j->EdCodigoFabrica, k);
                      EXPECT_FALSE(j->PnCodigoFabrica->isVisible());
                      EXPECT_EQ(j->TotalDisplay->text(), "10,00");
                      // The serial panel from its button: two serials, then Esc enters them.
                      EXPECT_TRUE(j->BtNumeroSerie->isVisible());
                      EXPECT_TRUE(j->PnBotaoEspecial->isVisible());
                      j->BtNumeroSerie->click();
                      EXPECT_TRUE(j->PnSerie->isVisible());
                      EXPECT_EQ(j->LbSerial->text(), "Lançamento de Serial");
                      EXPECT_EQ(j->SerialProduto->text(), "Produto 1");
                    }),
                    serial("S7-A"), serial("S7-B"), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_TRUE(j->CodigoSerial->text().isEmpty());
                      EXPECT_EQ(j->DbgSerie->DataSet()->RecordCount(), 2);
                      QChar k(27);
                      j->CodigoSerialKeyPress(j->CodigoSerial, k);
                      EXPECT_FALSE(j->PnSerie->isVisible());
                      EXPECT_EQ(j->TotalDisplay->text(), "30,00");
                      // The keypad over the quantity panel sets the next multiplier.
                      j->QtdeDisplayClick(j->QtdeDisplay);
                      EXPECT_EQ(j->QtdeDisplay->text(), "3");
                    }),
                    entra("1"), comoJanela<TBalcao>([this, &gravados](TBalcao* j) {
                      j->EdCodigoFabrica->clear();
                      j->SigaCodigoFabricaClick(j->SigaCodigoFabrica);
                      EXPECT_EQ(j->TotalDisplay->text(), "60,00");
                      // Alt+E with items: refused.
                      int k = 'E';
                      j->DEntradaKeyDown(j->DEntrada, k, ssAlt);
                      j->Estado.PodeAbortarVenda = true;
                      gravados = linhas("select codigo,codigofornecedor,concat(cast(qtde as double)) from " + itens() +
                                        " order by recno");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // the serials enter the sale
  p.roteiro.janela({pressiona("3"), pressiona("Executar")});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(gravados, (QStringList{"1|FAB-1|1", "7||2", "1||3"}));
  EXPECT_TRUE(textos().contains("Ana, não é possível alterar a empresa após iniciada a venda !!!"));
}

// With the NFC-e issued by hand the NFC-e button opens the dialog of the last
// sale; the notice of notes in contingency opens the NFC-e menu on its
// contingency panel, and shows again what is still pending afterwards.
TEST_F(CaixaTelaTest, BotaoNfceEAvisoDePendentes) {
  saldoDado();
  kvtest::GuardaEmpresa m3;
  sessao.Config.modelodocfiscalcx = "NFCE";
  sessao.Config.emitirnfcefinalvenda = false;
  DefineEmpresaLogada("LOJA");
  p.executa("update configgrla0 set ultimavenda='VN-00000003/A0'");  // the sale just paid
  p.executa(
      "insert into danfe (empresa,numero,autorizacao,tiponfcnfe) values ('LOJA','VN-00000002/a0',"
      "'NFCEOFFLINE','NFC')");
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_TRUE(j->BtNfce->isVisibleTo(j));
                      EXPECT_FALSE(j->BtCxHelp->isVisibleTo(j));
                      EXPECT_TRUE(j->PnNfcePendente->isVisibleTo(j));
                      EXPECT_EQ(j->PnNfcePendente->text(), " NFce em contingência = 1 (click aqui)");
                    }),
                    pressiona("BtNfce"), comoJanela<TBalcao>([](TBalcao* j) {
                      j->PnNfcePendenteClick(j->PnNfcePendente);
                      EXPECT_FALSE(j->PnNfcePendente->isVisibleTo(j));
                    }),
                    fecha()});
  p.roteiro.janela(
      {comoJanela<TCxNotaFiscal>([](TCxNotaFiscal* d) { EXPECT_EQ(d->NumVenda->Text(), "VN-00000003/A0"); }),
       kv::teste::tecla(Qt::Key_Escape)});
  p.roteiro.janela({comoJanela<TNFCeMenuFuncoes>([this](TNFCeMenuFuncoes* m) {
                      EXPECT_TRUE(m->PnEnvioContingencia->isVisible());
                      EXPECT_EQ(m->LbContingenciaEnvio->text(), "Contingência 1");
                      // The note went out meanwhile.
                      p.executa("update danfe set autorizacao='Autorizado'");
                    }),
                    pressiona("BtnSairEnvioContingencia")});
  abreCaixa();
}

// The notice of notes in contingency is read again whenever a send of NFC-e
// ends, whatever window ran it (here the send tells its end as the NFC-e menu's
// batch does, with the note authorised meanwhile): it never stays at the count
// it had before the send.
TEST_F(CaixaTelaTest, AvisoDeContingenciaLidoDeNovoAoFimDeQualquerEnvio) {
  saldoDado();
  sessao.Config.modelodocfiscalcx = "NFCE";
  sessao.Config.emitirnfcefinalvenda = false;
  p.executa(
      "insert into danfe (empresa,numero,autorizacao,tiponfcnfe) values ('LOJA','VN-00000002/a0',"
      "'NFCEOFFLINE','NFC'),('LOJA','VN-00000003/a0','NFCEOFFLINE','NFC')");
  p.roteiro.janela({comoJanela<TBalcao>([this](TBalcao* j) {
                      EXPECT_EQ(j->PnNfcePendente->text(), " NFce em contingência = 2 (click aqui)");
                      p.executa("update danfe set autorizacao='Autorizado' where numero='VN-00000002/a0'");
                      nfcetela::AvisoEnvioNFCe::AvisaFimDoEnvio(QString());
                      EXPECT_EQ(j->PnNfcePendente->text(), " NFce em contingência = 1 (click aqui)");
                      p.executa("update danfe set autorizacao='Autorizado'");
                      nfcetela::AvisoEnvioNFCe::AvisaFimDoEnvio(QStringLiteral("LOJA"));
                      EXPECT_FALSE(j->PnNfcePendente->isVisibleTo(j));
                    }),
                    fecha()});
  abreCaixa();
}

// The utilities open from the till by F11 and by their button, and the sale in
// progress is read again when they close.
TEST_F(CaixaTelaTest, UtilitariosPorF11EPeloBotao) {
  saldoDado();
  int abertos = 0;
  const auto utilitarios = [&abertos] {
    return comoJanela<TCaixaGeralUtilitario>([&abertos](TCaixaGeralUtilitario* m) {
      ++abertos;
      int k = 0x1B;
      m->FormKeyDown(m, k, 0);
    });
  };
  p.roteiro.janela({tecla(VK_F11), pressiona("BtCxUtil"), fecha()});
  p.roteiro.janela(utilitarios());
  p.roteiro.janela(utilitarios());
  abreCaixa();
  EXPECT_EQ(abertos, 2);
}

// The tools menu stands in the middle of the screen where it opens, and there
// again when it comes back after the NFC-e menu it stepped aside for (under a
// window manager it came back in the top-left corner).
TEST_F(CaixaTelaTest, UtilitariosVoltamAoMeioDaTelaAposOMenuDaNfce) {
  saldoDado();
  GuardaGlobal direitos{kvtest::DireitosDoLogado(), QStringList{"nfceemitir"}};
  // Where the window stands: its frame's offset from the middle of the screen.
  const auto foraDoMeio = [](QWidget* w) {
    QCoreApplication::processEvents();
    return w->frameGeometry().center() - w->screen()->availableGeometry().center();
  };
  QPoint aberto(-1, -1), devolvido(-1, -1);
  bool nfce = false;
  p.roteiro.janela({tecla(VK_F11), fecha()});
  p.roteiro.janela(comoJanela<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario* m) {
    aberto = foraDoMeio(m);
    kv::AguardaAte([m] { return m->isActiveWindow(); }, 2000);
    QTest::keyClick(m->windowHandle(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(m->isVisible());
    kv::AguardaAte([m] { return m->isActiveWindow(); }, 2000);
    devolvido = foraDoMeio(m);
    QTest::keyClick(m->windowHandle(), Qt::Key_Escape);
  }));
  p.roteiro.janela(comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* j) {
    nfce = true;
    j->Close();
  }));
  abreCaixa();
  EXPECT_TRUE(nfce);
  // In the middle within a title bar's height (the frame a window manager adds
  // is known only once it has framed the window); the corner is hundreds away.
  EXPECT_LE(aberto.manhattanLength(), 30) << aberto.x() << "," << aberto.y();
  EXPECT_LE(devolvido.manhattanLength(), 30) << devolvido.x() << "," << devolvido.y();
}

// The keypad over the quantity, opened with the mouse, gives way to a click on
// the code: the keys that follow go into the code, not into the quantity, and
// nothing typed on the pad becomes the quantity.
TEST_F(CaixaTelaTest, CliqueNoCodigoComOTecladoDaQuantidadeAbertoLevaAsTeclasAoCodigo) {
  saldoDado();
  TBalcao* caixa = nullptr;
  QStringList gravados;
  p.roteiro.janela({comoJanela<TBalcao>([&caixa](TBalcao* j) {
                      caixa = j;
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      clicaPelaTela(j->QtdeDisplay);  // the keypad opens and waits
                      // Back from the pad: the till has the keyboard, in the code.
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                      EXPECT_EQ(j->QtdeDisplay->text(), "1");
                      EXPECT_EQ(j->DEntrada->text(), "1");
                      teclaPeloTeclado(Qt::Key_Return);
                    }),
                    comoJanela<TBalcao>([this, &gravados](TBalcao* j) {
                      gravados = itensGravados();
                      EXPECT_EQ(j->TotalDisplay->text(), "10,00");
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  p.roteiro.janela(comoJanela<TGeralTeclado>([&caixa](TGeralTeclado* k) {
    EXPECT_EQ(QApplication::activeWindow(), k);
    digitaPeloTeclado("3");
    EXPECT_EQ(k->MemoNumero->text(), "3");
    // The till behind stays blocked to the keyboard and to other windows...
    ASSERT_TRUE(caixa);
    // ...but a click on its code field closes the pad and puts the keys there.
    clicaPelaTela(caixa->DEntrada);
    EXPECT_EQ(QApplication::activeWindow(), caixa);
    digitaPeloTeclado("1");
    EXPECT_EQ(k->MemoNumero->text(), "3");
  }));
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(gravados, QStringList{"1|1|10"});
}

// The keypad over the quantity panel reads the quantity the Brazilian way: a
// "12.5" is refused with its reason and leaves 1 (never 125), "1.234,5" and
// "2,5" set the multiplier.
TEST_F(CaixaTelaTest, QuantidadeDoTecladoLidaComVirgulaEMilhar) {
  saldoDado();
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      clicaPelaTela(j->QtdeDisplay);
                      // Back from the pad and the message: nothing blocks the till.
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->QtdeDisplay->text(), "1");
                      EXPECT_EQ(j->Venda.QtdeMultiplicar, 1);
                      clicaPelaTela(j->QtdeDisplay);
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->QtdeDisplay->text(), "1234,5");
                      EXPECT_DOUBLE_EQ(j->Venda.QtdeMultiplicar, 1234.5);
                      clicaPelaTela(j->QtdeDisplay);
                      EXPECT_EQ(j->QtdeDisplay->text(), "2,5");
                      EXPECT_DOUBLE_EQ(j->Venda.QtdeMultiplicar, 2.5);
                    }),
                    fecha()});
  for (const char* texto : {"1.23.5", "1.234,5", "2,5"})
    p.roteiro.janela(comoJanela<TGeralTeclado>([texto](TGeralTeclado* k) {
      EXPECT_EQ(QApplication::activeWindow(), k);
      digitaPeloTeclado(QString::fromLatin1(texto));
      EXPECT_EQ(k->MemoNumero->text(), texto);
      teclaPeloTeclado(Qt::Key_Return);
    }));
  abreCaixa();
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].contains("o campo [Quantidade] tem o ponto fora do lugar de milhar"))
      << textos()[0].toStdString();
}

// Quantities and totals beyond what the till takes, typed on the keyboard with
// the code, are refused with a message, and nothing of them is sold; a sale
// near the largest the till takes shows its total whole.
TEST_F(CaixaTelaTest, QuantidadesForaDoLimiteRecusadasETotalInteiro) {
  saldoDado();
  produto("00003", 100000, "precovenda=50000000");
  QStringList gravados;
  const auto digitaEEntra = [](const QString& texto) {
    return comoJanela<TBalcao>([texto](TBalcao* j) {
      ASSERT_EQ(QApplication::focusWidget(), j->DEntrada);
      digitaPeloTeclado(texto);
      teclaPeloTeclado(Qt::Key_Return);
      EXPECT_EQ(QApplication::activeWindow(), j);
    });
  };
  p.roteiro.janela({digitaEEntra("00003*99999999"), digitaEEntra("00002*1e9"), digitaEEntra("00003*99999"),
                    digitaEEntra("00003*19999"), digitaEEntra("00003*2"), comoJanela<TBalcao>([this, &gravados](TBalcao* j) {
                      gravados = itensGravados();
                      const QString total = j->TotalDisplay->text();
                      EXPECT_EQ(total, "999.950.000.000,00");
                      // Every digit is drawn inside the display.
                      const kv::TextoQueCabe t = kv::MostradoNoControle(j->TotalDisplay);
                      EXPECT_TRUE(t.Inteiro);
                      EXPECT_LE(QFontMetrics(t.Fonte).horizontalAdvance(total), j->TotalDisplay->contentsRect().width());
                      j->Estado.PodeAbortarVenda = true;
                    }),
                    fecha()});
  for (int i = 0; i < 4; ++i) p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the sale pending
  abreCaixa();
  EXPECT_EQ(textos().mid(0, 4),
            (QStringList{"Ana, o campo [Quantidade] aceita no máximo 99.999,999 !!!",
                         "Ana, o campo [Quantidade] não aceita número em notação exponencial, digite todos os "
                         "algarismos !!!",
                         "Ana, o total do ítem [ 4.999.950.000.000,00 ] passa do máximo que o caixa comporta [ "
                         "999.999.999.999,99 ], nada foi lançado !!!",
                         "Ana, o total da venda com este ítem [ 1.000.050.000.000,00 ] passa do máximo que o caixa "
                         "comporta [ 999.999.999.999,99 ], nada foi lançado !!!"}));
  EXPECT_EQ(gravados, QStringList{"00003|19999|999950000000"});
}

}  // namespace
}  // namespace kvtest
