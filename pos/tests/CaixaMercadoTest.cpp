// The supermarket till driven as the cashier does: items typed into DEntrada
// through the cashier till's entry, the list with one row per item in the
// tape's columns, the current item's detail, the menu panel, the payment to the
// printed receipt and a free till; and a till killed in the middle of a sale,
// whose sale is offered again with its client and seller when the till opens.
//
// The till that dies runs as a process of its own (this test program again, with
// the test CaixaMercadoTest.CaixaFilho), against the test's database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxMercadoRegras.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/CxMercado.h"
#include "pos/gui/GrTroco.h"
#include "pos/tests/PagamentoTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

const char* const kBanco = "KV_MERCADO_BANCO";

Acao entra(const QString& texto) {
  return comoJanela<TCaixaMercado>([texto](TCaixaMercado* j) {
    j->DEntrada->setText(texto);
    QChar k(13);
    j->DEntradaKeyPress(j->DEntrada, k);
  });
}
Acao tecla(int k, TShiftState s = 0) {
  return comoJanela<TCaixaMercado>([k, s](TCaixaMercado* j) {
    int key = k;
    j->DEntradaKeyDown(j->DEntrada, key, s);
  });
}
Acao paga(const QString& dinheiro) {
  return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
    j->Valor1->setText(dinheiro);
    j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
  });
}
Acao troco(const QString& texto) {
  return comoJanela<TGeralTroco>([=](TGeralTroco* j) {
    EXPECT_EQ(j->PnLbTroco->text(), texto);
    j->TrocoOk->click();
  });
}
Acao fecha() {
  return comoJanela<TCaixaMercado>([](TCaixaMercado* j) { j->Close(); });
}

// The list as the cashier sees it: the titles of its columns, then each row's
// cells, newest first.
QStringList lista(TCaixaMercado* j) {
  QStringList l, titulos;
  for (TColumn* c : j->NextGrid->ColunasVisiveis()) titulos << c->Title.Caption;
  l << titulos.join('|');
  TDataSet* d = j->NextGrid->DataSet();
  for (d->First(); !d->Eof(); d->Next()) {
    QStringList r;
    for (TColumn* c : j->NextGrid->ColunasVisiveis()) r << d->FieldByName(c->FieldName())->DisplayText();
    l << r.join('|');
  }
  d->First();
  return l;
}

class CaixaMercadoTest : public PagamentoTeste {
protected:
  void SetUp() override {
    PagamentoTeste::SetUp();
    InstalaTelasPagamento();
    Variaveis->ListaDireitos.clear();
    Variaveis->TipoNegocio = "Mercado";
    if (filho()) return;  // the child works on the database of the test that started it
    p.executa("delete from " + TabelaBalcaoMaquina);
    p.executa("insert into " + TabelaBalcaoMaquina + " (cliente,vendedor) values ('','')");
    p.executa(
        "insert into vendedor (Nome,Empresa,Percentual,tipo) values ('José','LOJA',0,'vendedor'),"
        "('Bia','LOJA',0,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco) values ('CONSUMIDOR','1'),('Maria','1')");
    p.executa("update " + TabelaConfigMaquina +
              " set CaixaCliente='CONSUMIDOR',CaixaVendedor='José',LeitorSerial='',OrdemProdutos='',"
              "tipocaixa='Mercado'");
    // The opening balance already given today.
    p.executa(
        "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
        "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 07:00:00',' CAIXA INICIAL',0)");
    produto("10", 50, "precovenda=10,tributaria='00',descricao='Pão francês',unidade='KG'");
    produto("20", 50, "precovenda=4.5,tributaria='00',descricao='Leite integral'");
    CaixaPapel = QStringLiteral("BOBINA 12 cm");
  }
  void TearDown() override {
    for (QProcess* c : caixas_) {
      if (c->state() != QProcess::NotRunning) {
        ::kill(pid_t(c->processId()), SIGKILL);
        c->waitForFinished(30000);
      }
      delete c;
    }
    DefineAberturaPagamento({});
    PagamentoTeste::TearDown();
  }
  static bool filho() { return !qEnvironmentVariable(kBanco).isEmpty(); }
  QStringList vendas() const {
    return linhas("select Numero,concat(cast(Total as double)),Cliente,Vendedor from venda order by recno");
  }
  QList<QProcess*> caixas_;
  GuardaGlobal g1{Variaveis->TipoNegocio}, g2{Variaveis->ListaDireitos};
};

TEST(CaixaMercadoRegrasTest, ColunasLayoutEDetalhe) {
  QStringList visiveis;
  for (const ColunaMercado& c : ColunasMercado())
    if (c.Visivel && !c.Campo.isEmpty()) visiveis << c.Titulo;
  EXPECT_EQ(visiveis.join('|'), "it|código|descrição|un|R$|desc|ST|qt|R$ total");
  EXPECT_EQ(ColunasMercado().size(), 49);
  EXPECT_EQ(ColunasMercado().at(12).Campo, "tipo");
  EXPECT_EQ(ColunasMercado().at(23).Campo, "imprimiu");
  EXPECT_TRUE(ColunasMercado().last().Campo.isEmpty());
  // Narrow screens shorten the detail captions.
  for (const auto& [largura, preco, fonte] :
       {std::tuple{800, " Preço un...", 10}, {1024, " Preço un...", 12}, {1366, " Preço unitário...", 14},
        {1920, " Preço unitário...", 14}})
    EXPECT_EQ(std::pair(LayoutDaTela(largura).TituloPreco, LayoutDaTela(largura).FonteLista),
              std::pair(QString::fromUtf8(preco), fonte))
        << largura;
  EXPECT_EQ(LinhaDaLista(1, "E", "C").Estilo, 8u);
  EXPECT_EQ(LinhaDaLista(2, "N", "D").Letra, clGreen);
  EXPECT_NE(LinhaDaLista(1, "N", "C").Fundo, LinhaDaLista(2, "N", "C").Fundo);
  const DetalheItemMercado d = DisplayItem("KG", "Pão", 12.5, 1.25);
  EXPECT_EQ(QStringList({d.Descricao, d.Qtde, d.Preco, d.Total}).join('|'), "Pão|1,250  KG|12,50|15,63");
  EXPECT_EQ(BotoesMenuMercado().size(), 12);
}

// From the sales menu's till to a printed receipt and a free till.
TEST_F(CaixaMercadoTest, VendeDaEntradaAoReciboComALista) {
  p.roteiro.janela(
      {comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->windowTitle(), "Frente de Caixa Mercado");
         EXPECT_EQ(j->Venda.Cliente, "CONSUMIDOR");
         EXPECT_EQ(j->Venda.Vendedor, "José");
         EXPECT_EQ(j->TotalDisplay->text(), "0,00");
         EXPECT_EQ(lista(j), QStringList{"it|código|descrição|un|R$|desc|ST|qt|R$ total"});
       }),
       entra("10*1,5"), entra("20*2"), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->TotalDisplay->text(), "24,00");
         // The current item is the one just entered.
         EXPECT_EQ(j->PnProduto->text(), "Leite integral");
         EXPECT_EQ(j->LbQtdeItem->text(), "2,000  UN");
         EXPECT_EQ(j->LbTotalItem->text(), "4,50");
         EXPECT_EQ(j->LbTotalGeral->text(), "9,00");
         EXPECT_EQ(lista(j), (QStringList{"it|código|descrição|un|R$|desc|ST|qt|R$ total",
                                          "2|20|Leite integral|UN|4,50||00|2|9,00",
                                          "1|10|Pão francês|KG|10,00||00|1,5|15,00"}));
         EXPECT_EQ(j->QtdeDisplay->text(), "1");
         EXPECT_EQ(j->DEntrada->text(), "");
       }),
       // Alt+M: the menu panel in place of the list; again: the list.
       tecla('M', ssAlt), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_TRUE(j->Pn1->isVisible());
         EXPECT_FALSE(j->PnNextGrid->isVisible());
         EXPECT_TRUE(j->BtCxPagar->isVisible());
       }),
       tecla('M', ssAlt), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_FALSE(j->Pn1->isVisible());
         EXPECT_TRUE(j->NextGrid->isVisible());
       }),
       tecla(VK_F5), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
         EXPECT_EQ(j->TotalDisplay->text(), "0,00");
         EXPECT_EQ(lista(j).size(), 1);
         EXPECT_EQ(j->PnProduto->text(), "Descrição do Produto");
       }),
       fecha()});
  p.roteiro.janela(paga("30,00"));
  p.roteiro.janela(troco("R$ 6,00"));
  AbreCaixaMercado(login);
  EXPECT_EQ(vendas(), QStringList{"VN-00000001/a0|24|CONSUMIDOR|José"});
  EXPECT_EQ(linhas("select Codigo,concat(cast(Qtde as double)),concat(cast(Total as double)) from vendadet "
                   "order by recno"),
            (QStringList{"10|1.5|15", "20|2|9"}));
  EXPECT_EQ(saldo("10"), "48.5");
  EXPECT_EQ(itensNaMesa(), "0");
  const QStringList jobs = trabalhos();
  ASSERT_FALSE(jobs.isEmpty());
  EXPECT_TRUE(jobs[0].contains("Leite integral")) << jobs[0].toStdString();
  EXPECT_TRUE(jobs[0].contains("24,00")) << jobs[0].toStdString();
}

// The till that dies: opened on the test's database, two items typed and the
// sale's client and seller changed, then it waits to be killed.
TEST_F(CaixaMercadoTest, CaixaFilho) {
  if (!filho()) GTEST_SKIP() << "só como caixa do teste de retomada";
  const QString banco = qEnvironmentVariable(kBanco);
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  KvDb->Tmp.SetDatabase(banco + QStringLiteral("tmp"));
  p.roteiro.janela({entra("10*1,5"), entra("20*2"), comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      j->Venda.Cliente = "Maria";
                      j->Venda.Vendedor = "Bia";
                      ExecutaSql("update cfbalcaoa0 set cliente='Maria',vendedor='Bia'", ConexaoItensCaixa());
                      std::printf("PRONTO\n");
                      std::fflush(stdout);
                      for (;;) {
                        QCoreApplication::processEvents();
                        QThread::msleep(50);
                      }
                    })});
  AbreCaixaMercado(login);
}

TEST_F(CaixaMercadoTest, MortoNoMeioDaVendaOCaixaOfereceAVendaDeNovo) {
  if (filho()) GTEST_SKIP();
  auto* c = new QProcess;
  caixas_ << c;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kBanco, p.amb.banco());
  c->setProcessEnvironment(env);
  c->setProcessChannelMode(QProcess::MergedChannels);
  c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CaixaMercadoTest.CaixaFilho"});
  QByteArray saida;
  while (!saida.contains("PRONTO") && c->waitForReadyRead(120000)) saida += c->readAll();
  ASSERT_TRUE(saida.contains("PRONTO")) << saida.toStdString();
  ::kill(pid_t(c->processId()), SIGKILL);
  ASSERT_TRUE(c->waitForFinished(30000));
  EXPECT_EQ(itensNaMesa(), "2");
  // The program started again: the till opens on the sale the crash left.
  login = TLoginCaixa();
  p.roteiro.responde("OK");
  p.roteiro.janela({comoJanela<TCaixaMercado>([](TCaixaMercado* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "24,00");
                      EXPECT_EQ(lista(j).size(), 3);
                      EXPECT_EQ(j->Venda.Cliente, "Maria");
                      EXPECT_EQ(j->Venda.Vendedor, "Bia");
                      EXPECT_TRUE(j->BtCxPagar->isEnabled());
                    }),
                    tecla(VK_F5), fecha()});
  p.roteiro.janela(paga("24,00"));
  AbreCaixaMercado(login);
  EXPECT_EQ(textos().value(0),
            "Ana, o sistema se recuperou de um desligamento anormal instale um no-breack para evitar perda de "
            "dados !!!");
  EXPECT_EQ(vendas(), QStringList{"VN-00000001/a0|24|Maria|Bia"});
  EXPECT_EQ(itensNaMesa(), "0");
}

}  // namespace
}  // namespace kvtest
