// Serial numbers: launching an item's serials on an entry and an outgoing
// document, their moves between seriecp, serievn and serie, two tills selling
// one serial, and the windows.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "products/gui/GrLancamentoSerial.h"
#include "products/tests/ItensProdutoTeste.h"
#include "stock/EstContagem.h"
#include "stock/GrLancamentoSerialRegras.h"
#include "stock/tests/EstoqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class SerialTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    p.executa("delete from cfblob where nome='movserieparcial'");
    if (valor("select recno from empresa where descricao='LOJA'").isEmpty())
      p.executa("insert into empresa (descricao) values ('LOJA')");
    produto("TV", 0);
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','CP-0001','TV',3,'2')");
    DescartarDigitos = 0;
  }
  ItemSerial compra(double qtde = 3, const QString& numero = "CP-0001", const QString& tipo = "2") const {
    // The item row of that document (none for a document without one).
    return ItemSerial{"vendadet", numero, "a0", "TV", valor("select recno from vendadet where numero='" + numero + "'"),
                      "Produto TV", qtde, tipo, "LOJA"};
  }
  ItemSerial venda(const QString& numero = "VN-0001") const {
    return ItemSerial{"vendadet", numero, "a0", "TV", "", "Produto TV", 1, "1", "LOJA"};
  }
  QStringList emEstoque() const { return linhas("select codigobarra,numero from serie order by codigobarra"); }
  // The program's session as workstation "12", on a connection of its own.
  struct Estacao12 {
    TZConnection Rede;
    SessaoPrograma Sessao = SessaoDoPrograma();
    Estacao12() {
      Rede.Assign(KvDb->Rede);
      Rede.Connect();
      Sessao.Rede = &Rede;
      Sessao.Maquina = "12";
    }
    ~Estacao12() { Rede.Disconnect(); }
  };
  GuardaGlobal g30{DescartarDigitos};
};

TEST_F(SerialTest, CompraDeTresEQuartoRecusado) {
  LancamentoSerial l(SessaoDoPrograma(), compra());
  EXPECT_TRUE(l.Entrada());
  EXPECT_EQ(l.Tabela(), "seriecp");
  for (const QString& s : {"100", "101"}) EXPECT_EQ(l.Grava(s), "");
  EXPECT_EQ(valor("select converte from vendadet where numero='CP-0001'"), "R");
  EXPECT_EQ(l.Grava("102"), "");
  EXPECT_EQ(l.Grava("103"), "A quantidade de Números de Série [4] está maior que a quantidade da Compra [3], "
                             "Inclusão Abortada !!!");
  EXPECT_EQ(l.Resta(), 0);
  EXPECT_EQ(valor("select converte from vendadet where numero='CP-0001'"), "G");
  EXPECT_EQ(emEstoque(), (QStringList{"100|CP-0001", "101|CP-0001", "102|CP-0001"}));
  // Deleting an entry's serial takes it off hand.
  l.Exclui("101");
  EXPECT_EQ(l.Resta(), 1);
  EXPECT_EQ(emEstoque(), (QStringList{"100|CP-0001", "102|CP-0001"}));
}

// A sale of the TV in two lines of one unit each (and a third typed, not yet
// stored): the serials of the sale name the product, not a line, so the first
// line's 100 leaves room for the second line's 101 and the third's 102, and
// the product takes no more than its units; each line ends marked complete.
TEST_F(SerialTest, ProdutoEmDuasLinhasDaVendaLancaUmSerialEmCada) {
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-0002','TV',1,'1'),"
            "('LOJA','VN-0002','TV',1,'1'),('LOJA','VN-0002','TV',4,'R')");
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0009','TV','100'),"
            "('LOJA','CP-0009','TV','101'),('LOJA','CP-0009','TV','102'),('LOJA','CP-0009','TV','103')");
  p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0009','TV','100'),"
            "('LOJA','CP-0009','TV','101'),('LOJA','CP-0009','TV','102'),('LOJA','CP-0009','TV','103')");
  const QStringList recnos = linhas("select recno from vendadet where numero='VN-0002' and tipo='1' order by recno");
  ASSERT_EQ(recnos.size(), 2);
  const auto linha = [&](const QString& Recno) {
    return ItemSerial{"vendadet", "VN-0002", "a0", "TV", Recno, "Produto TV", 1, "1", "LOJA"};
  };
  LancamentoSerial primeira(SessaoDoPrograma(), linha(recnos[0]));
  EXPECT_EQ(primeira.Grava("100"), "");
  primeira.MarcaItem();
  // The first line took the 100: the second still lacks its own, and its
  // window does not close (nor marks it complete) without it.
  LancamentoSerial segunda(SessaoDoPrograma(), linha(recnos[1]));
  EXPECT_EQ(segunda.Resta(), 1);
  EXPECT_FALSE(segunda.PodeFechar());
  segunda.MarcaItem();
  EXPECT_EQ(linhas("select converte from vendadet where numero='VN-0002' and tipo='1' order by recno"),
            (QStringList{"G", "R"}));
  EXPECT_EQ(segunda.Grava("101"), "");
  EXPECT_EQ(segunda.Resta(), 0);
  EXPECT_TRUE(segunda.PodeFechar());
  segunda.MarcaItem();
  EXPECT_EQ(linhas("select converte from vendadet where numero='VN-0002' and tipo='1' order by recno"),
            (QStringList{"G", "G"}));
  // Both units have their serial: no line takes a third.
  EXPECT_EQ(segunda.Grava("102"),
            "A quantidade de Números de Série [3] está maior que a quantidade da  [2], Inclusão Abortada !!!");
  // A third line typed, not stored yet, takes its own.
  LancamentoSerial nova(SessaoDoPrograma(), linha(""));
  EXPECT_EQ(nova.Resta(), 1);
  EXPECT_EQ(nova.Grava("102"), "");
  EXPECT_EQ(nova.Resta(), 0);
  EXPECT_EQ(nova.Grava("103"),
            "A quantidade de Números de Série [4] está maior que a quantidade da  [3], Inclusão Abortada !!!");
  EXPECT_EQ(linhas("select codigobarra from serievn where numero='VN-0002' order by codigobarra"),
            (QStringList{"100", "101", "102"}));
  EXPECT_EQ(linhas("select codigobarra from serie where codigo='TV' order by codigobarra"), QStringList{"103"});
}

// A sale of one TV beside a line of the TV the customer gave back and a TV
// taken in an exchange: neither gives the sold line room for a second serial
// (those serials go with the return's own document), so the second is refused
// and stays on hand.
TEST_F(SerialTest, LinhaDevolvidaOuDeTrocaNaoDaLugarASerialDaVenda) {
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,detalhada) values "
            "('LOJA','VN-0003','TV',1,'1','TV'),('LOJA','VN-0003','TV',1,'X','TV'),"
            "('LOJA','VN-0003','TV',1,'1','TV [Troca]')");
  for (const char* t : {"seriecp", "serie"})
    p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0009','TV','100'),"
                             "('LOJA','CP-0009','TV','101')")
                  .arg(QString::fromLatin1(t)));
  const QString linha = valor("select recno from vendadet where numero='VN-0003' and tipo='1' and detalhada='TV'");
  LancamentoSerial l(SessaoDoPrograma(), ItemSerial{"vendadet", "VN-0003", "a0", "TV", linha, "Produto TV", 1, "1",
                                                    "LOJA"});
  EXPECT_EQ(l.Grava("100"), "");
  EXPECT_EQ(l.Grava("101"),
            "A quantidade de Números de Série [2] está maior que a quantidade da  [1], Inclusão Abortada !!!");
  EXPECT_EQ(linhas("select codigobarra from serievn where numero='VN-0003'"), QStringList{"100"});
  EXPECT_EQ(linhas("select codigobarra from serie where codigo='TV'"), QStringList{"101"});
}

TEST_F(SerialTest, RecusasDaEntrada) {
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0009','TV','S1')");
  DescartarDigitos = 2;
  const struct {
    QString numero, tipo, lido, recusa;
  } casos[] = {
      // The first two characters are cut; the serial is already bought under a
      // document of the same kind.
      {"CP-0001", "2", "XXS1", "Este Código de Barra já existe para o produto (TV LOJA CP-0009) !!!"},
      // A customer return of it is accepted.
      {"DV-0001", "7", "XXS1", ""},
      {"CP-0001", "2", "XX  ", "Não é possível gravar um Código em Branco !!!"},
      {"CP-0001", "2", "XX'9", ""},
  };
  for (const auto& c : casos) {
    LancamentoSerial l(SessaoDoPrograma(), compra(3, c.numero, c.tipo));
    EXPECT_EQ(l.Grava(c.lido), c.recusa) << c.lido.toStdString();
  }
  EXPECT_EQ(linhas("select codigobarra from seriecp where numero<>'CP-0009' order by codigobarra"),
            (QStringList{"'9", "S1"}));
  ItemSerial outra = compra();
  outra.Empresa = "NENHUMA";
  EXPECT_EQ(LancamentoSerial(SessaoDoPrograma(), outra).Grava("77"), "Empresa [NENHUMA]  não Encontrada !!!");
}

TEST_F(SerialTest, VendaEDevolucaoAoEstoque) {
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  LancamentoSerial v(SessaoDoPrograma(), venda());
  EXPECT_FALSE(v.Entrada());
  EXPECT_EQ(v.Grava("999"), "este número de série não está disponível para venda, ou não pertence a este cadastro!");
  EXPECT_EQ(v.Grava("100"), "");
  EXPECT_TRUE(emEstoque().isEmpty());
  EXPECT_EQ(linhas("select codigobarra,numero from serievn"), QStringList{"100|VN-0001"});
  // Deleting the sold serial puts it back with its entry document.
  v.Exclui("100");
  EXPECT_EQ(emEstoque(), QStringList{"100|CP-0001"});
  EXPECT_TRUE(linhas("select codigobarra from serievn").isEmpty());
}

// A launch works on the shared database of the session it is given: its
// stores and deletes run as postings on that connection, whatever workstation,
// company and user the program holds now.
TEST_F(SerialTest, LancamentoSegueASessao) {
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = &outra;
  ProgramaAoContrario contrario;
  QStringList fora;
  defineFalhaLancamento([&](const QString& sql) {
    if (!EmLancamento(&outra) || EmLancamento()) fora << sql;
    return 0;
  });
  LancamentoSerial c(sessao, compra());
  ASSERT_EQ(c.Grava("100"), "");
  ASSERT_EQ(c.Grava("101"), "");
  LancamentoSerial v(sessao, venda());
  ASSERT_EQ(v.Grava("100"), "");
  v.Exclui("100");
  c.Exclui("101");
  c.MarcaItem();
  defineFalhaLancamento({});
  outra.Disconnect();
  EXPECT_EQ(fora, QStringList{});
  EXPECT_EQ(emEstoque(), QStringList{"100|CP-0001"});
  EXPECT_EQ(c.Seriais(), QStringList{"100"});
  EXPECT_EQ(valor("select converte from vendadet where numero='CP-0001'"), "R");
}

TEST_F(SerialTest, DuasVendasDoMesmoSerialUmaSo) {
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  // The other till sells the serial while this one is between its checks and
  // its claim: it claims first and commits.
  bool vendeu = false;
  defineFalhaLancamento([&](const QString& sql) {
    if (sql.startsWith("insert into serievn") && !vendeu) {
      vendeu = true;
      qint64 n = 0;
      outra.ExecuteDirect("delete from serie where codigobarra='100'", n);
      outra.ExecuteDirect("insert into serievn (empresa,numero,maquina,codigo,codigobarra) values "
                          "('LOJA','VN-0002','a1','TV','100')",
                          n);
    }
    return 0;
  });
  LancamentoSerial v(SessaoDoPrograma(), venda());
  EXPECT_EQ(v.Grava("100"), "este número de série não está disponível para venda, ou não pertence a este cadastro!");
  outra.Disconnect();
  EXPECT_EQ(linhas("select numero from serievn"), QStringList{"VN-0002"});
  EXPECT_TRUE(emEstoque().isEmpty());
  EXPECT_EQ(v.Lancados(), 0);
}

// The serial window open on an item that another workstation deletes: the
// serial typed then is refused and nothing is written, where a purchase's went
// into stock without its goods and a sale's left the stock on no item.
TEST_F(SerialTest, ItemExcluidoEmOutraEstacaoNaoRecebeSerial) {
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-0001','TV',1,'1')");
  ItemSerial vendido = venda();
  vendido.RecnoItem = valor("select recno from vendadet where numero='VN-0001'");
  ItemSerial comprado = compra();
  comprado.Numero = "CP-0002";
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','CP-0002','TV',1,'2')");
  comprado.RecnoItem = valor("select recno from vendadet where numero='CP-0002'");
  for (const ItemSerial& item : {vendido, comprado}) {
    SCOPED_TRACE(item.Numero.toStdString());
    LancamentoSerial l(SessaoDoPrograma(), item);
    Estacao12 estacao12;
    qint64 n = 0;
    estacao12.Rede.ExecuteDirect("delete from vendadet where recno=" + item.RecnoItem, n);
    EXPECT_EQ(l.Grava(l.Entrada() ? "200" : "100"),
              "O produto [TV] foi excluído deste documento em outra estação: nada foi gravado !!!");
    EXPECT_EQ(emEstoque(), QStringList{"100|CP-0001"});
    EXPECT_EQ(valor("select count(*) from serievn") + "|" + valor("select count(*) from seriecp"), "0|1");
  }
}

// Nor does an item that left its document at another workstation while the
// window was open: its sale cancelled (the item under the cancelled record's
// number), the item removed from the document. The serial was launched under a
// number that no longer holds the item: a sale's out of stock for good, a
// purchase's in stock without its goods.
TEST_F(SerialTest, ItemQueSaiuDoDocumentoNaoRecebeSerial) {
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  const char* saidas[] = {"update vendadet set numero='CV-0001',tipo='C' where recno=%1",
                          "update vendadet set tipo='R' where recno=%1"};
  for (const char* saida : saidas)
    for (const bool vende : {true, false}) {
      SCOPED_TRACE(std::string(saida) + (vende ? " (venda)" : " (compra)"));
      p.executa("delete from vendadet where numero in ('VN-0001','CP-0002','CV-0001')");
      ItemSerial item = vende ? venda() : compra(1, "CP-0002");
      p.executa(QString("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','%1','TV',1,'%2')")
                    .arg(item.Numero, item.Tipo));
      item.RecnoItem = valor("select recno from vendadet where numero='" + item.Numero + "'");
      LancamentoSerial l(SessaoDoPrograma(), item);
      Estacao12 estacao12;
      qint64 n = 0;
      estacao12.Rede.ExecuteDirect(QString::fromLatin1(saida).arg(item.RecnoItem), n);
      EXPECT_EQ(l.Grava(l.Entrada() ? "200" : "100"),
                "O produto [TV] foi excluído deste documento em outra estação: nada foi gravado !!!");
      EXPECT_EQ(emEstoque(), QStringList{"100|CP-0001"});
      EXPECT_EQ(valor("select count(*) from serievn") + "|" + valor("select count(*) from seriecp"), "0|1");
    }
}

// The same sale open at two workstations: the second deletes a serial the first
// already took off the sale, and another sale took from the stock since. The
// serial stays sold there, it does not come back to stock a second time.
TEST_F(SerialTest, VendaExcluidaEmOutraEstacaoNaoVoltaAoEstoque) {
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  LancamentoSerial a(SessaoDoPrograma(), venda());
  ASSERT_EQ(a.Grava("100"), "");
  Estacao12 estacao12;
  LancamentoSerial b(estacao12.Sessao, venda());
  ASSERT_EQ(b.Seriais(), QStringList{"100"});
  EXPECT_EQ(a.Exclui("100"), "");
  EXPECT_EQ(emEstoque(), QStringList{"100|CP-0001"});
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), venda("VN-0002")).Grava("100"), "");
  EXPECT_EQ(b.Exclui("100"),
            "O número de série [100] foi excluído deste documento em outra estação: nada foi excluído !!!");
  EXPECT_TRUE(emEstoque().isEmpty());
  EXPECT_EQ(linhas("select numero from serievn"), QStringList{"VN-0002"});
  EXPECT_TRUE(b.Seriais().isEmpty());
}

// The purchase's serial window lists a serial that another workstation sells
// since: deleting it from the purchase is refused and the sale keeps it, with the
// entry its undoing gives it back by.
TEST_F(SerialTest, EntradaDeSerialVendidoEmOutraEstacaoNaoSeExclui) {
  LancamentoSerial c(SessaoDoPrograma(), compra());
  ASSERT_EQ(c.Grava("100"), "");
  ASSERT_EQ(c.Grava("101"), "");
  Estacao12 estacao12;
  ASSERT_EQ(LancamentoSerial(estacao12.Sessao, venda("VN-0002")).Grava("100"), "");
  EXPECT_EQ(c.Exclui("100"), "O número de série [100] já foi vendido e não está mais em estoque: nada foi excluído !!!");
  EXPECT_EQ(c.Seriais(), (QStringList{"100", "101"}));
  EXPECT_EQ(linhas("select numero from serievn where codigobarra='100'"), QStringList{"VN-0002"});
  // A serial still on hand leaves the purchase and the stock.
  EXPECT_EQ(c.Exclui("101"), "");
  EXPECT_EQ(c.Seriais(), QStringList{"100"});
  EXPECT_TRUE(emEstoque().isEmpty());
}

// A serial back on hand under a sale's number (that sale's item deleted, the
// serial given back under it) is the purchase's that brought it in: deleted
// from the purchase's window it leaves the stock too. One a customer's return
// brought in again after is the return's, and stays on hand.
TEST_F(SerialTest, EntradaDeSerialDevolvidoSobAVendaTiraDoEstoque) {
  for (const bool devolvidoDepois : {false, true}) {
    SCOPED_TRACE(devolvidoDepois ? "trazido de novo pela devolução" : "só pela compra");
    for (const char* t : {"serie", "seriecp", "serievn"}) p.executa(QStringLiteral("delete from ") + t);
    LancamentoSerial c(SessaoDoPrograma(), compra());
    ASSERT_EQ(c.Grava("100"), "");
    if (devolvidoDepois)
      p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-0001','TV','100')");
    p.executa("update serie set numero='VN-0002' where codigobarra='100'");
    EXPECT_EQ(c.Exclui("100"), "");
    EXPECT_TRUE(c.Seriais().isEmpty());
    EXPECT_EQ(emEstoque(), devolvidoDepois ? QStringList{"100|VN-0002"} : QStringList{});
  }
}

// Another product bought later with the same serial: the sold one comes back
// with its own product's purchase.
TEST_F(SerialTest, VendaExcluidaVoltaComACompraDoProprioProduto) {
  produto("RADIO", 0);
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0002','RADIO','100')");
  LancamentoSerial v(SessaoDoPrograma(), venda());
  ASSERT_EQ(v.Grava("100"), "");
  EXPECT_EQ(v.Exclui("100"), "");
  EXPECT_EQ(linhas("select codigo,codigobarra,numero from serie"), QStringList{"TV|100|CP-0001"});
}

// A sold serial deleted from the first sale's window after a customer
// returned it and a later sale took it: it stays sold with the later sale, not
// back on hand while that sale holds it. Deleted from the later sale's window,
// it comes back.
TEST_F(SerialTest, SerialVendidoDeNovoExcluidoDaPrimeiraVendaFicaVendido) {
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  LancamentoSerial primeira(SessaoDoPrograma(), venda());
  ASSERT_EQ(primeira.Grava("100"), "");
  // The customer's return brings it back on hand.
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-0001','TV','100')");
  p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','DV-0001','TV','100')");
  LancamentoSerial segunda(SessaoDoPrograma(), venda("VN-0002"));
  ASSERT_EQ(segunda.Grava("100"), "");
  EXPECT_EQ(primeira.Exclui("100"), "");
  EXPECT_TRUE(emEstoque().isEmpty());
  EXPECT_EQ(linhas("select codigobarra,numero from serievn"), QStringList{"100|VN-0002"});
  EXPECT_EQ(segunda.Exclui("100"), "");
  EXPECT_EQ(emEstoque(), QStringList{"100|DV-0001"});
}

TEST_F(SerialTest, SugestaoSequenciaEFechamentoParcial) {
  int tamanho = 0;
  EXPECT_EQ(SugestaoSerial(&tamanho), "000001");
  EXPECT_EQ(tamanho, 6);
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0009','TV','000999'),"
            "('LOJA','CP-0009','TV','000099')");
  EXPECT_EQ(SugestaoSerial(&tamanho), "001000");
  EXPECT_EQ(tamanho, 6);
  EXPECT_EQ(SequenciaSerial("8", 3, 2), (QStringList{"08", "09", "10"}));
  EXPECT_EQ(SequenciaSerial("8", 2, 0), (QStringList{"8", "9"}));
  LancamentoSerial l(SessaoDoPrograma(), compra());
  ASSERT_EQ(l.Grava("7"), "");
  EXPECT_FALSE(l.PodeFechar());
  p.executa("insert into cfblob (nome,status) values ('movserieparcial','T')");
  EXPECT_TRUE(l.PodeFechar());
  l.MarcaItem();
  EXPECT_EQ(valor("select converte from vendadet where numero='CP-0001'"), "R");
  // Partial launching is for purchases and internal entries only.
  EXPECT_FALSE(LancamentoSerial(SessaoDoPrograma(), compra(3, "DV-0001", "7")).PodeFechar());
}

TEST_F(SerialTest, JanelaLancaPorSequenciaEAbortaOQueFalta) {
  p.roteiro.janela({comoJanela<TLancSeriais>([](TLancSeriais* j) {
                      esperaAtiva(j);
                      EXPECT_EQ(j->windowTitle(), "Lançamento de número de série");
                      EXPECT_EQ(j->QtResta->text(), "3");
                      EXPECT_TRUE(j->BtSugestao->isVisible());
                    }),
                    pressiona("BtSugestao"),
                    comoJanela<TLancSeriais>([](TLancSeriais* j) {
                      EXPECT_EQ(j->CodigoInicial->text(), "000001");
                      j->QtdeRequerida->setText("2");
                    }),
                    pressiona("SigaGeraBarra"),
                    comoJanela<TLancSeriais>([](TLancSeriais* j) {
                      EXPECT_EQ(j->QtLancado->text(), "2");
                      EXPECT_EQ(j->DbgSerie->item(1, 0)->text(), "000002");
                      captura(j, "serial");
                    }),
                    pressiona("BtIncluir"), digita("ABC"), tecla(Qt::Key_Return),
                    comoJanela<TLancSeriais>([](TLancSeriais* j) {
                      EXPECT_EQ(j->QtResta->text(), "0");
                      // Enter opened the next row; a fourth one is refused.
                    }),
                    digita("X4"), pressiona("BtGravar"), pressiona("SaidaGeral")});
  TLancSeriais j;
  j.LancamentoSerial(compra(), nullptr);
  EXPECT_EQ(textos(), QStringList{"A quantidade de Números de Série [4] está maior que a quantidade da Compra [3], "
                                  "Inclusão Abortada !!!"});
  EXPECT_EQ(emEstoque(), (QStringList{"000001|CP-0001", "000002|CP-0001", "ABC|CP-0001"}));
  EXPECT_EQ(valor("select converte from vendadet where numero='CP-0001'"), "G");

  // A sale with its serial missing: the question, "SIM" deletes what it holds.
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TLancSeriais>([](TLancSeriais* j) { EXPECT_FALSE(j->BtSugestao->isVisible()); }),
                    tecla(Qt::Key_Escape)});
  ItemSerial v = venda();
  v.Qtde = 2;
  {
    LancamentoSerial l(SessaoDoPrograma(), v);
    ASSERT_EQ(l.Grava("ABC"), "");
  }
  TLancSeriais j2;
  j2.LancamentoSerial(v, nullptr);
  EXPECT_EQ(textos(), QStringList{"Ana ainda existem seriais a serem lançados, deseja abortar o lançamento?"});
  EXPECT_EQ(emEstoque(), (QStringList{"000001|CP-0001", "000002|CP-0001", "ABC|CP-0001"}));
}

// Aborting a purchase's launch deletes what it holds, but a serial another
// workstation sold since stays with its sale and the user is told so.
TEST_F(SerialTest, AbortarCompraComSerialVendidoEmOutraEstacaoAvisaOQueFica) {
  {
    LancamentoSerial c(SessaoDoPrograma(), compra());
    ASSERT_EQ(c.Grava("100"), "");
    ASSERT_EQ(c.Grava("101"), "");
  }
  {
    Estacao12 estacao12;
    ASSERT_EQ(LancamentoSerial(estacao12.Sessao, venda("VN-0002")).Grava("100"), "");
  }
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TLancSeriais>([](TLancSeriais* j) { EXPECT_EQ(j->QtResta->text(), "1"); }),
                    tecla(Qt::Key_Escape)});
  TLancSeriais j;
  j.LancamentoSerial(compra(), nullptr);
  EXPECT_EQ(textos(), (QStringList{"Ana ainda existem seriais a serem lançados, deseja abortar o lançamento?",
                                   "O número de série [100] já foi vendido e não está mais em estoque: nada foi "
                                   "excluído !!!"}));
  EXPECT_EQ(linhas("select codigobarra from seriecp order by codigobarra"), QStringList{"100"});
  EXPECT_EQ(linhas("select numero from serievn where codigobarra='100'"), QStringList{"VN-0002"});
  EXPECT_TRUE(emEstoque().isEmpty());
}

// The generator's fields are read the shop's way ("1.000" is a thousand); a
// quantity with decimals, a width of letters or a first code that is no number
// is refused naming its field, never generated as nothing or from 0.
TEST(SequenciaSerialDigitada, CamposLidosOuRecusados) {
  const SequenciaDigitada mil = LeSequenciaSerial("8", "1.000", "", "Ana");
  EXPECT_EQ(mil.Recusa, "");
  ASSERT_EQ(mil.Codigos.size(), 1000);
  EXPECT_EQ(mil.Codigos.front(), "8");
  EXPECT_EQ(mil.Codigos.back(), "1007");
  EXPECT_EQ(LeSequenciaSerial("8", "3", "2", "Ana").Codigos, (QStringList{"08", "09", "10"}));
  const struct {
    const char *inicio, *qtde, *tamanho, *campo, *recusa;
  } recusas[] = {
      {"8", "2,5", "0", "QtdeRequerida", "Ana, o campo [Qtde] não aceita casas decimais !!!"},
      {"8", "", "0", "QtdeRequerida", "Ana, o campo [Qtde] está vazio !!!"},
      {"8", "0", "0", "QtdeRequerida", "Ana, o campo [Qtde] tem que ser maior que zero !!!"},
      {"8", "2", "x", "TamanhoSerial", "Ana, o campo [Tamanho] não é um número válido !!!"},
      {"A8", "2", "0", "CodigoInicial", "Ana, o campo [Código Inicial] deve ter só algarismos !!!"},
  };
  for (const auto& r : recusas) {
    const SequenciaDigitada s = LeSequenciaSerial(r.inicio, r.qtde, r.tamanho, "Ana");
    EXPECT_EQ(s.Recusa, QString::fromUtf8(r.recusa));
    EXPECT_EQ(s.Campo, r.campo) << r.recusa;
    EXPECT_TRUE(s.Codigos.isEmpty());
  }
}

// Typed in the window: the refused quantity takes the focus and nothing is
// recorded; typed again, the run is recorded.
TEST_F(SerialTest, JanelaRecusaQuantidadeComCasas) {
  p.roteiro.janela({foca("CodigoInicial"), digita("500"), foca("QtdeRequerida"), digita("2,5"),
                    pressiona("SigaGeraBarra"),
                    comoJanela<TLancSeriais>([](TLancSeriais* j) {
                      EXPECT_TRUE(j->QtdeRequerida->hasFocus());
                      EXPECT_EQ(j->QtLancado->text(), "0");
                      j->QtdeRequerida->clear();
                    }),
                    digita("2"), pressiona("SigaGeraBarra"),
                    comoJanela<TLancSeriais>([](TLancSeriais* j) { EXPECT_EQ(j->QtLancado->text(), "2"); }),
                    pressiona("BtGravar"), pressiona("SaidaGeral")});
  // An item of 2, as stored: the serials are counted against the stored quantity.
  p.executa("update vendadet set qtde=2 where numero='CP-0001'");
  TLancSeriais j;
  j.LancamentoSerial(compra(2), nullptr);
  EXPECT_EQ(textos(), QStringList{"Ana, o campo [Qtde] não aceita casas decimais !!!"});
  EXPECT_EQ(emEstoque(), (QStringList{"500|CP-0001", "501|CP-0001"}));
}

TEST_F(SerialTest, SeriaisDoProdutoEmEstoque) {
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("100"), "");
  ASSERT_EQ(LancamentoSerial(SessaoDoPrograma(), compra()).Grava("101"), "");
  p.roteiro.janela({comoJanela<TEstoqueSerial>([](TEstoqueSerial* j) {
                      esperaAtiva(j);
                      EXPECT_EQ(j->windowTitle(), "Produtos associados = 2");
                      EXPECT_EQ(j->DbgSerie->item(1, 1)->text(), "CP-0001");
                      // The second row light blue; the selected cell yellow.
                      j->DbgSerie->setCurrentCell(0, 0);
                      EXPECT_EQ(corDaCelula(j->DbgSerie, 1, 1), QColor(223, 239, 255));
                      const QColor selecionada = corDaCelula(j->DbgSerie, 0, 0);
                      EXPECT_TRUE(amarelo(selecionada)) << selecionada.name().toStdString();
                    }),
                    pressiona("BtSaida")});
  TEstoqueSerial j;
  j.Executar("LOJA", "TV");
}

// The recount oracle: after each launch and deletion of serials (three bought,
// one sold, the sale's serial deleted, a bought one deleted), the full recount
// leaves the serials on hand and the product's balance as they are.
TEST_F(SerialTest, RecontagemCompletaNaoMudaOsSeriaisEmEstoque) {
  p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','CP-0001','2')");
  const auto estado = [&] {
    return linhas("select concat(empresa,'|',codigo,'|',codigobarra,'|',numero) from serie order by codigobarra")
           << saldo("TV");
  };
  const auto confere = [&](const char* passo) {
    SCOPED_TRACE(passo);
    const QStringList antes = estado();
    TContagemEstoque contagem(SessaoDoPrograma());
    contagem.Progresso.Texto = [](const QString&) {};
    ASSERT_TRUE(contagem.ExecutaCompleta(false, false));
    EXPECT_EQ(estado(), antes);
  };
  {
    // The purchase's item as the recount sees it, before any serial.
    TContagemEstoque contagem(SessaoDoPrograma());
    contagem.Progresso.Texto = [](const QString&) {};
    ASSERT_TRUE(contagem.ExecutaCompleta(false, false));
  }
  LancamentoSerial c(SessaoDoPrograma(), compra());
  for (const char* s : {"100", "101", "102"}) ASSERT_EQ(c.Grava(s), "") << s;
  confere("compra");
  LancamentoSerial v(SessaoDoPrograma(), venda());
  ASSERT_EQ(v.Grava("101"), "");
  confere("venda");
  v.Exclui("101");
  confere("venda excluída");
  c.Exclui("102");
  confere("compra excluída");
  EXPECT_EQ(estado().mid(0, 2), (QStringList{"LOJA|TV|100|CP-0001", "LOJA|TV|101|CP-0001"}));
}

}  // namespace
}  // namespace kvtest
