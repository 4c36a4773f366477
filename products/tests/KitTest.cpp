// Kits: the prices of the list, the launch into a sale, a service order and a
// quotation, the stock refusal, a failed launch that leaves nothing behind, and
// the window the till and the documents pick a kit from.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "products/gui/Kit.h"
#include "products/tests/ItensProdutoTeste.h"
#include "stock/KitRegras.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

const QString kVenda = QStringLiteral("VN-00000001/a0");

class KitTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    // A: sale price 10, resale 8; B priced by the kit's fixed value.
    produto("A", 10, "precorevenda=8,comissaoproduto=0");
    produto("B", 10);
    // K1: 1.5 of A (its whole-number column rounded to 2) at the sale price, 1 of B at 4.
    kit("K1", "Cesta", "A", 2, 1.5, "1 - Preço de Venda", 0);
    kit("K1", "", "B", 1, 1, "", 4);
    // K2: A at the resale price.
    kit("K2", "Combo", "A", 1, 1, "3", 0);
    p.executa("insert into venda (numero,empresa,total,vendedor,comissao) values ('" + kVenda +
              "','LOJA',0,'Rui',0)");
    p.executa("insert into vendedor (nome,apelido,empresa,percentual) values ('Rui','rui','LOJA',5)");
  }
  void kit(const QString& codigo, const QString& descricao, const QString& produto, int qtde, double dupla,
           const QString& tipo, double valor) {
    p.executa(QStringLiteral("insert into kit (KitCodigo,Descricao,CodigoProduto,Kitqtde,KitDoubleQtde,TipoPreco,"
                             "Valor,Empresa) values ('%1','%2','%3',%4,%5,'%6',%7,'LOJA')")
                  .arg(codigo, descricao, produto)
                  .arg(qtde)
                  .arg(dupla)
                  .arg(tipo)
                  .arg(valor));
  }
  QStringList itens(const QString& tabela = "vendadet") const {
    return linhas("select codigo,concat(cast(qtde as double)),concat(cast(total as double)),"
                  "concat(cast(comissao as double)) from " +
                  tabela + " order by codigo");
  }
  QString totalVenda() const { return valor("select concat(cast(total as double)) from venda"); }
  DocumentoKit venda() const { return DocumentoKit{"LOJA", kVenda, "a0", "1"}; }
  GuardaGlobal g20{estoquenegativoorcamentomovimento}, g21{NumeroMaquina};
};

TEST_F(KitTest, PrecosDaLista) {
  const QList<KitPreco> kits = PrecosKits(SessaoDoPrograma(), "LOJA");
  ASSERT_EQ(kits.size(), 2);
  // 1.5 x 10 (decimal quantity) + 1 x 4 (fixed value, empty price kind).
  EXPECT_EQ(kits[0].Codigo, "K1");
  EXPECT_EQ(kits[0].Descricao, "Cesta");
  EXPECT_DOUBLE_EQ(kits[0].Valor, 19);
  EXPECT_EQ(kits[1].Codigo, "K2");
  EXPECT_DOUBLE_EQ(kits[1].Valor, 8);
  EXPECT_TRUE(PrecosKits(SessaoDoPrograma(), "OUTRA").isEmpty());
  EXPECT_FALSE(CriarKitTmp(SessaoDoPrograma(), "OUTRA"));
  EXPECT_EQ(textos(), QStringList{"Ana não existem kits definidos para a empresa [OUTRA] !!!"});
  for (const auto& [texto, n] :
       {std::pair{"", 1.0}, {"0", 1.0}, {"-2", 1.0}, {"3", 3.0}, {"1,5", 1.5}, {"1.234,5", 1234.5}, {"12,5", 12.5}, {"12.5", 12.5}})
    EXPECT_DOUBLE_EQ(NumeroDeKits(texto), n) << texto;
  // A "." before three digits is a thousands separator; any other form is no number of kits.
  for (const char* texto : {"1.2.5", "1,2,3", "dois"}) EXPECT_FALSE(LeNumeroDeKits(texto).Valido) << texto;
  // A quote in the typed beginning filters, it does not end the statement.
  EXPECT_EQ(SqlListaKits(SessaoDoPrograma(), "O'B%"), "select * from " + TabelaKitTmp(SessaoDoPrograma()) +
                                                          " where descricao like 'O''B\\\\%%' order by descricao");
}

// The kit list is made in the session it is given: the refusal names its user,
// the list fills its workstation's table on its connection and the window lists
// that table, whatever user, workstation and company the program holds now.
TEST_F(KitTest, ListaDeKitsSegueASessao) {
  const SessaoPrograma sessao = SessaoDoPrograma();
  ProgramaAoContrario contrario;
  EXPECT_FALSE(CriarKitTmp(sessao, "OUTRA"));
  EXPECT_EQ(textos(), QStringList{"Ana não existem kits definidos para a empresa [OUTRA] !!!"});
  ASSERT_EQ(TabelaKitTmp(sessao), "tempkita0");
  ASSERT_TRUE(CriarKitTmp(sessao, "LOJA"));
  QStringList lista;
  for (const QStringList& l : kvschema::Linhas(EscolheConexao(sessao.Tmp, sessao.Rede), SqlListaKits(sessao, "C")))
    lista << l.value(1) + "=" + l.value(2);
  EXPECT_EQ(lista, (QStringList{"K1=Cesta", "K2=Combo"}));
}

TEST_F(KitTest, LancaNaVendaESegundoLancamentoSoma) {
  // The decimal quantity (1.5) times the kits, not the rounded whole number:
  // the sale gets the price the list showed (19).
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  EXPECT_EQ(itens(), (QStringList{"A|1.5|15|5", "B|1|4|5"}));
  EXPECT_EQ(totalVenda(), "19");
  EXPECT_EQ(saldo("A"), "8.5");
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 2));
  // Added to the items already there: the quantity and total of the rows grow.
  EXPECT_EQ(itens(), (QStringList{"A|4.5|45|5", "B|3|12|5"}));
  // And so does the seller's commission (5 % of 45 and of 12), where it kept
  // the first launch's 0,75 and 0,20.
  EXPECT_EQ(linhas("select concat(codigo,'|',cast(vlcomissao as double)) from vendadet order by codigo"),
            (QStringList{"A|2.25", "B|0.6"}));
  EXPECT_EQ(totalVenda(), "57");
  // The added quantities moved the stock too.
  EXPECT_EQ(saldo("A"), "5.5");
  EXPECT_EQ(saldo("B"), "7");
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
}

// A kit of a service and goods: the sale's service PIS, COFINS and IR are
// those of all the lines the kit put in, whichever component comes first
// (goods after the service were left out: PIS 1,65 where the lines hold 3,30).
TEST_F(KitTest, ImpostosDoServicoSobreTodosOsComponentes) {
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) "
            "values ('LOJA','01',1.65,7.6,0,0,'N')");
  produto("S", 0, "tipoproduto='SERVIÇO',piscst='01',cofcst='01',irrf=1.5");
  produto("G", 10, "piscst='01',cofcst='01',irrf=1");
  for (const QStringList& ordem : {QStringList{"S", "G"}, QStringList{"G", "S"}}) {
    SCOPED_TRACE(ordem.join(u',').toStdString());
    p.executa("delete from kit where kitcodigo='K3'");
    p.executa("delete from vendadet");
    p.executa("update venda set total=0,servpis=null,servcofins=null,servir=null,servcsll=null");
    for (const QString& c : ordem) kit("K3", "Instalado", c, 1, 1, "", 100);
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K3", 1)) << textos().join('\n').toStdString();
    EXPECT_EQ(valor("select concat_ws('|',cast(servpis as double),cast(servcofins as double),cast(servir as double)) "
                    "from venda"),
              "3.3|15.2|2.5");
  }
}

// A kit launched again adds to the lines it put in: their PIS and COFINS, by
// rate or by unit, are those of the line's new total and quantity, and so is
// the service's header, where the lines kept the first launch's taxes (PIS
// 0,25 of a line of 45,00) and the note stated them.
TEST_F(KitTest, SegundoLancamentoRecalculaPisCofinsDasLinhas) {
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) "
            "values ('LOJA','01',1.65,7.6,0,0,'N'),('LOJA','02',0,0,0.1,0.5,'N')");
  p.executa("update estoque set piscst='01',cofcst='01' where codigo='A'");
  p.executa("update estoque set piscst='02',cofcst='02' where codigo='B'");
  produto("S", 0, "tipoproduto='SERVIÇO',piscst='01',cofcst='01'");
  kit("K3", "Instalado", "S", 1, 1, "", 100);
  const QString os = QStringLiteral("OS-00000001");
  p.executa("insert into os (numero,empresa,total,vendedor,comissao) values ('" + os + "','LOJA',0,'Rui',0)");
  // A sale and a service order: each document's own lines, in its own table.
  const struct {
    DocumentoKit Doc;
    const char *Itens, *Cabecalho;
  } casos[] = {{venda(), "vendadet", "venda"}, {DocumentoKit{"LOJA", os, "a0", "0"}, "osdet", "os"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Itens);
    const QString itens = QString::fromLatin1(c.Itens);
    const auto impostos = [&] {
      return linhas("select concat_ws('|',codigo,cast(qtde as double),cast(pisvbc as decimal(12,2)),"
                    "cast(pisvpis as decimal(12,2)),cast(cofvcofins as decimal(12,2))) from " +
                    itens + " where numero='" + c.Doc.Numero + "' order by codigo");
    };
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), c.Doc, "K1", 1)) << textos().join('\n').toStdString();
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), c.Doc, "K3", 1)) << textos().join('\n').toStdString();
    ASSERT_EQ(impostos(), (QStringList{"A|1.5|15.00|0.25|1.14", "B|1|0.00|0.10|0.50", "S|1|100.00|1.65|7.60"}));
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), c.Doc, "K1", 2)) << textos().join('\n').toStdString();
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), c.Doc, "K3", 1)) << textos().join('\n').toStdString();
    // 1,65 % and 7,6 % of 45,00 (0,7425 and 3,42); 0,10 and 0,50 a unit of 3; of 200,00.
    EXPECT_EQ(impostos(), (QStringList{"A|4.5|45.00|0.74|3.42", "B|3|0.00|0.30|1.50", "S|2|200.00|3.30|15.20"}));
    EXPECT_EQ(valor("select concat_ws('|',cast(servpis as decimal(12,2)),cast(servcofins as decimal(12,2))) from " +
                    QString::fromLatin1(c.Cabecalho) + " where numero='" + c.Doc.Numero + "'"),
              "4.34|20.12");
  }
}

// A component joins only a line of the product at its own price: A typed at
// 10,00 and A of kit K2 at the resale price 8,00 keep a line each, where K2's
// unit went into the typed line (2 units at 10,00 for 18,00, a total that is
// no longer its price times its quantity); launched again, K2 adds to its own.
TEST_F(KitTest, ComponenteSoSeJuntaALinhaDoSeuPreco) {
  p.executa("insert into vendadet (numero,empresa,codigo,qtde,precovenda,total,tipo) values ('" + kVenda +
            "','LOJA','A',1,10,10,'1')");
  p.executa("update venda set total=10");
  const auto linhasA = [&] {
    return linhas("select concat_ws('|',cast(qtde as double),cast(precovenda as double),cast(total as double)) "
                  "from vendadet where codigo='A' order by recno");
  };
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K2", 1));
  EXPECT_EQ(linhasA(), (QStringList{"1|10|10", "1|8|8"}));
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K2", 2));
  EXPECT_EQ(linhasA(), (QStringList{"1|10|10", "3|8|24"}));
  EXPECT_EQ(totalVenda(), "34");
  EXPECT_EQ(saldo("A"), "7");
}

// A component the sale holds already in a related unit (a box of 12) goes in
// as a row of its own: added to the box, its units would count as boxes.
TEST_F(KitTest, ComponenteJaVendidoEmCaixaEntraNumaLinhaPropria) {
  p.executa("insert into vendadet (numero,empresa,codigo,qtde,qtderelacionada,total,tipo) values ('" + kVenda +
            "','LOJA','A',1,12,100,'1')");
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  EXPECT_EQ(linhas("select concat(codigo,'|',cast(qtde as double),'|',cast(coalesce(qtderelacionada,0) as double),'|',"
                   "cast(total as double)) from vendadet order by codigo,qtderelacionada desc"),
            (QStringList{"A|1|12|100", "A|1.5|0|15", "B|1|0|4"}));
  EXPECT_EQ(saldo("A"), "8.5");
}

// A component the sale holds only as a removed line goes in as a line of its
// own: the removed line stays as it was, where it took the kit's units (out of
// stock and out of every total).
TEST_F(KitTest, ComponenteDeLinhaRemovidaEntraNumaLinhaPropria) {
  p.executa("insert into vendadet (numero,empresa,codigo,qtde,total,tipo) values ('" + kVenda +
            "','LOJA','A',2,20,'R')");
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  EXPECT_EQ(linhas("select concat_ws('|',codigo,tipo,cast(qtde as double),cast(total as double)) from vendadet "
                   "order by codigo,tipo desc"),
            (QStringList{"A|R|2|20", "A|1|1.5|15", "B|1|1|4"}));
  EXPECT_EQ(totalVenda(), "19");
  EXPECT_EQ(saldo("A"), "8.5");
}

// A component the sale holds only as a line the customer gave back in an
// exchange (kind "X", or its detail marked "[Troca]") goes in as a line of its
// own, as for a removed line: the line given back stays as it was, where it
// took the kit's units, which left the stock while the sale's total, made of
// the lines that count, did not charge them.
TEST_F(KitTest, ComponenteDeLinhaDevolvidaNaTrocaEntraNumaLinhaPropria) {
  for (const auto& [tipo, detalhada] : {std::pair{"X", "[Troca] A"}, std::pair{"1", "[Troca] A"}}) {
    SCOPED_TRACE(tipo);
    p.executa("delete from vendadet");
    p.executa("update venda set total=0");
    p.executa("update estoque set saldo=10 where codigo in ('A','B')");
    p.executa(QString("insert into vendadet (numero,empresa,codigo,qtde,total,tipo,detalhada) values ('%1','LOJA','A',"
                      "2,20,'%2','%3')")
                  .arg(kVenda, QLatin1String(tipo), QLatin1String(detalhada)));
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
    EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(qtde as double),cast(total as double),"
                     "locate('[Troca]',coalesce(detalhada,''))>0) from vendadet order by codigo,recno"),
              (QStringList{"A|2|20|1", "A|1.5|15|0", "B|1|4|0"}));
    EXPECT_EQ(totalVenda(), "19");
    EXPECT_EQ(saldo("A"), "8.5");
  }
}

// The sale's A removed at till "12" while "a0" launches kit K1 into it: "a0"
// waits for the removal and then sees the line as it stands, removed, and A
// goes in as a line of its own, where its units were added to the removed line.
TEST_F(KitTest, LinhaRemovidaEmOutraEstacaoDuranteOLancamento) {
  p.executa("insert into vendadet (numero,empresa,codigo,qtde,total,tipo) values ('" + kVenda +
            "','LOJA','A',2,20,'1')");
  const QString linhaA = valor("select recno from vendadet where codigo='A'");
  DuasEstacoes estacoes(p.amb);
  bool lancado = false;
  EXPECT_TRUE(estacoes.B.seguraAteOutraEsperar({"update vendadet set tipo='R' where recno=" + linhaA}, "vendadet",
                                               [&] { lancado = LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1); }));
  EXPECT_TRUE(lancado);
  EXPECT_EQ(linhas("select concat_ws('|',codigo,tipo,cast(qtde as double),cast(total as double)) from vendadet "
                   "order by codigo,tipo desc"),
            (QStringList{"A|R|2|20", "A|1|1.5|15", "B|1|1|4"}));
  EXPECT_EQ(saldo("A"), "8.5");
}

// One and a half kits: the components' quantities and totals go in as the
// fractions they are, and so does the stock they move.
TEST_F(KitTest, KitFracionadoLancaAsFracoesDosItens) {
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1.5));
  EXPECT_EQ(itens(), (QStringList{"A|2.25|22.5|5", "B|1.5|6|5"}));
  EXPECT_EQ(linhas("select concat(codigo,'|',cast(vlcomissao as double)) from vendadet order by codigo"),
            (QStringList{"A|1.13", "B|0.3"}));
  EXPECT_EQ(totalVenda(), "28.5");
  EXPECT_EQ(saldo("A"), "7.75");
  EXPECT_EQ(saldo("B"), "8.5");
}

// A component's total and commission are at the cent, a half cent above, as
// written: 2 % of 50,25 is 1,01, 2 % of 7,25 is 0,15 and half a kit of a
// component at 4,35 is 2,18 (the double products came to the cent below).
TEST_F(KitTest, TotalEComissaoDoComponenteComMeioCentavo) {
  produto("D", 10, "precovenda=50.25,comissaoproduto=2");
  produto("E", 10, "precovenda=7.25,comissaoproduto=2");
  produto("F", 10, "comissaoproduto=0");  // the seller's 5 %
  kit("K4", "Um", "D", 1, 1, "1", 0);
  kit("K5", "Dois", "E", 1, 1, "1", 0);
  kit("K6", "Fixo", "F", 1, 1, "", 4.35);
  const struct {
    const char* kit;
    double kits;
    const char* item;  // code|quantity|total|commission
  } casos[] = {{"K4", 1, "D|1|50.25|1.01"}, {"K5", 1, "E|1|7.25|0.15"}, {"K6", 0.5, "F|0.5|2.18|0.11"}};
  for (const auto& c : casos) {
    p.executa("delete from vendadet");
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), c.kit, c.kits)) << textos().join('\n').toStdString();
    EXPECT_EQ(linhas("select concat(codigo,'|',cast(qtde as double),'|',cast(total as double),'|',"
                     "cast(vlcomissao as double)) from vendadet"),
              QStringList{c.item});
  }
}

// A component below one unit or between two launches its own decimal quantity
// times the kits, and moves the stock by it: rounded, 0,4 launched nothing and
// 2,6 launched 3.
TEST_F(KitTest, ComponenteFracionadoLancaAQuantidadeDecimal) {
  produto("C", 20);
  kit("K3", "Frac", "B", 0, 0.4, "", 5);
  kit("K3", "", "C", 3, 2.6, "1", 0);
  struct Caso {
    double kits;
    QStringList itens;
    QString saldoB, saldoC;
  } casos[] = {
      {1, {"B|0.4|2|5", "C|2.6|26|5"}, "9.6", "17.4"},
      // Three kits: 1,2 and 7,8 (no stray places of the double products).
      {3, {"B|1.6|8|5", "C|10.4|104|5"}, "8.4", "9.6"},
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K3", c.kits)) << textos().join('\n').toStdString();
    EXPECT_EQ(itens(), c.itens) << c.kits;
    EXPECT_EQ(saldo("B"), c.saldoB) << c.kits;
    EXPECT_EQ(saldo("C"), c.saldoC) << c.kits;
  }
  // The sale's total is the list's price of the kit times the kits launched.
  const QList<KitPreco> kits = PrecosKits(SessaoDoPrograma(), "LOJA");
  ASSERT_EQ(kits.size(), 3);
  EXPECT_DOUBLE_EQ(kits[2].Valor, 28);
  EXPECT_EQ(totalVenda(), "112");
}

// Two companies numbering their sales apart share a number: a kit launched into
// the second company's sale adds its own items, the first company's stay as
// they were.
TEST_F(KitTest, OutraEmpresaComOMesmoNumeroTemSeusItens) {
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) "
            "select codigo,'FILIAL',descricao,saldo,precovenda,unidade,ativo from estoque where empresa='LOJA'");
  p.executa("insert into kit (KitCodigo,Descricao,CodigoProduto,Kitqtde,KitDoubleQtde,TipoPreco,Valor,Empresa) "
            "select KitCodigo,Descricao,CodigoProduto,Kitqtde,KitDoubleQtde,TipoPreco,Valor,'FILIAL' from kit "
            "where kitcodigo='K1' and empresa='LOJA'");
  p.executa("insert into venda (numero,empresa,total,vendedor,comissao) values ('" + kVenda +
            "','FILIAL',0,'Rui',0)");
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), DocumentoKit{"FILIAL", kVenda, "a0", "1"}, "K1", 1))
      << textos().join('\n').toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',empresa,codigo,cast(qtde as double),cast(total as double)) from vendadet "
                   "order by empresa,codigo"),
            (QStringList{"FILIAL|A|1.5|15", "FILIAL|B|1|4", "LOJA|A|1.5|15", "LOJA|B|1|4"}));
  EXPECT_EQ(linhas("select concat_ws('|',empresa,cast(total as double)) from venda order by empresa"),
            (QStringList{"FILIAL|19", "LOJA|19"}));
}

TEST_F(KitTest, RecusasEOrcamento) {
  p.executa("update estoque set saldo=2 where codigo='A'");
  struct Caso {
    QString numero;
    bool orcamentoSemSaldo;
    bool lanca;
    QString tabela;
  } casos[] = {
      // 2 kits need 3 of A; 2 on hand.
      {kVenda, false, false, "vendadet"},
      // A quotation with the option on: no check, no stock moved.
      {"OR-00000001", true, true, "osdet"},
      // A quotation with the option off is checked like a sale.
      {"OR-00000002", false, false, "osdet"},
  };
  for (const Caso& c : casos) {
    p.roteiro.limpa();
    estoquenegativoorcamentomovimento = c.orcamentoSemSaldo;
    p.executa("insert into os (numero,empresa,total,vendedor,comissao) values ('" + c.numero + "','LOJA',0,'',0)");
    EXPECT_EQ(LancarProdutosKit(SessaoDoPrograma(), DocumentoKit{"LOJA", c.numero, "a0", "3"}, "K1", 2), c.lanca)
        << c.numero.toStdString();
    const QStringList gravados = linhas("select codigo,concat(cast(qtde as double)) from " + c.tabela +
                                        " where numero='" + c.numero + "' order by codigo");
    EXPECT_EQ(gravados, c.lanca ? (QStringList{"A|3", "B|2"}) : QStringList{}) << c.numero.toStdString();
    const QStringList esperadas =
        c.lanca ? QStringList{}
                : QStringList{"Ana, [Produto A] solicitado [ 3 ] Disponível [ 2 ] , está definido na configuração "
                              "não permitir venda sem saldo.",
                              "Ana, deseja que reconte o código [ A LOJA] ?",
                              "Ana não será possível lançar os itens do kit [K1] corrija o problema e volte a tentar !!!"};
    EXPECT_EQ(textos(), esperadas) << c.numero.toStdString() << textos().join('\n').toStdString();
  }
  EXPECT_EQ(saldo("A"), "2");
}

// The last unit of X: till "12" sells it while "a0" is launching kit K3 (A,
// then X) into its sale, past the check made before the launch and once A is
// in. Whether X comes as a new item or adds to the sale's X row, "a0" finds X
// short on its row under lock and launches nothing; X stays at 0.
TEST_F(KitTest, UltimaUnidadeVendidaEmOutroCaixaDuranteOLancamento) {
  produto("X", 1);
  kit("K3", "Par", "A", 1, 1, "", 5);
  kit("K3", "", "X", 1, 1, "", 5);
  DuasEstacoes estacoes(p.amb);
  for (const bool naVenda : {false, true}) {
    SCOPED_TRACE(naVenda ? "X na venda" : "X novo");
    p.roteiro.limpa();
    p.executa("delete from vendadet");
    p.executa("update venda set total=0");
    p.executa("update estoque set saldo=if(codigo='X',1,10)");
    if (naVenda)
      p.executa("insert into vendadet (numero,empresa,codigo,qtde,total,tipo) values ('" + kVenda +
                "','LOJA','X',1,5,'1')");
    const QStringList antes = itens();
    AntesDoComando meio([](const QString& sql) { return sql.startsWith(QLatin1String("update venda set total")); },
                        [&] { estacoes.B.executa("update estoque set saldo=saldo-1 where codigo='X'"); });
    EXPECT_FALSE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K3", 1));
    EXPECT_TRUE(meio.disparou());
    EXPECT_EQ(textos(), QStringList{"Ana, nenhum item do kit [K3] foi lançado: saldo insuficiente do produto [X Produto "
                                    "X]: Disponível [ 0 ] Solicitado [ 1 ] !!!"});
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(totalVenda(), "0");
    EXPECT_EQ(saldo("X"), "0");
    EXPECT_EQ(saldo("A"), "10");
  }
}

// The kit's items are new items of the document, refused as the movement
// refuses a new item, on the document as stored when the kit goes in: paid,
// given its fiscal note or tied to an internal exit at till "12" after the
// screen read it, or deleted there. Nothing is written and the stock stays,
// where the items went into the paid sale (its entries no longer covering its
// total) or into the sale its note had already stated.
TEST_F(KitTest, DocumentoPagoOuComNotaEmOutraEstacaoNaoRecebeOKit) {
  DuasEstacoes estacoes(p.amb);
  const struct {
    const char* Caso;
    QString Sql;
    QString Texto;
  } casos[] = {
      {"pago",
       "insert into recpag (empresa,documento,cliente,tipo,valorprevisto) values ('LOJA','" + kVenda +
           "-F01','',2,19)",
       "Ana não é possível incluir itens em um movimento que já tenha pagamentos associados a ele, para tal é "
       "necessário excluir todos os pagamentos referentes a [" + kVenda + "] no Módulo Financeiro."},
      {"com nota", "update venda set tipo='1',nf='000123'",
       "Ana não é possível incluir um ítem no movimento com documento fiscal associada !!!"},
      {"vinculado", "update venda set placa='SI-00000007'",
       "Ana não é possível incluir itens em um movimento que tenha outro movimento vínculado crie outra Movimento "
       "de Venda e inclua o novo ítem !!!"},
      {"excluído", "delete from venda",
       "Ana, o movimento [" + kVenda + "] não existe mais (excluído, cancelado ou convertido em outra estação): "
       "nenhum item do kit [K1] foi lançado !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.roteiro.limpa();
    p.executa("delete from recpag");
    p.executa("delete from venda");
    p.executa("insert into venda (numero,empresa,total,vendedor,comissao) values ('" + kVenda + "','LOJA',0,'Rui',0)");
    estacoes.B.executa(c.Sql);
    EXPECT_FALSE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
    EXPECT_EQ(textos(), QStringList{c.Texto});
    EXPECT_TRUE(itens().isEmpty()) << itens().join(' ').toStdString();
    EXPECT_EQ(saldo("A"), "10");
  }
}

TEST_F(KitTest, FalhaNoLancamentoNaoDeixaNada) {
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  const QStringList antes = itens();
  const QString saldoA = saldo("A"), saldoB = saldo("B");
  // The header's total of the second component fails after both items were
  // changed: the launch is all or nothing.
  int totais = 0;
  defineFalhaLancamento([&](const QString& sql) {
    if (sql.startsWith("update venda set total")) return ++totais == 2 ? 1064 : 0;
    return 0;
  });
  EXPECT_ANY_THROW(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  defineFalhaLancamento({});
  EXPECT_EQ(itens(), antes);
  EXPECT_EQ(totalVenda(), "19");
  EXPECT_EQ(saldo("A"), saldoA);
  EXPECT_EQ(saldo("B"), saldoB);
}

TEST_F(KitTest, JanelaEscolheKitParaOCaixa) {
  p.roteiro.janela({comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
                      esperaAtiva(j);
                      EXPECT_EQ(j->windowTitle(), " Tabela de Kits");
                      EXPECT_EQ(j->KitTmp.RecordCount(), 2);
                      EXPECT_EQ(j->EdQtde->text(), "1");
                      captura(j, "kit");
                    }),
                    foca("DescricaoProduto"), digita("Co"),
                    comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
                      EXPECT_EQ(j->KitTmp.RecordCount(), 1);
                      EXPECT_EQ(j->KitTmp.FieldByName("KitCodigo")->AsString(), "K2");
                      EXPECT_EQ(j->KitTmp.FieldByName("Valor")->AsFloat(), 8);
                      j->EdQtde->setText("0");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  const EscolhaKit e = EscolheKit("LOJA");
  EXPECT_EQ(e.Codigo, "K2");
  // A number of kits of 0 becomes 1.
  EXPECT_EQ(e.Qtde, 1);
  EXPECT_TRUE(itens().isEmpty());

  // Esc: nothing picked.
  p.roteiro.janela({tecla(Qt::Key_Escape)});
  EXPECT_TRUE(EscolheKit("LOJA").Codigo.isEmpty());
}

TEST_F(KitTest, NumeroDeKitsDigitadoComVirgulaEMilhar) {
  // "1.2.5" is refused with its reason and the window stays; "1.234,5" is read whole.
  p.roteiro.janela({comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
                      esperaAtiva(j);
                      j->EdQtde->clear();
                    }),
                    foca("EdQtde"), digita("1.2.5"), foca("DbgKit"), tecla(Qt::Key_Return),
                    comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_TRUE(j->EdQtde->hasFocus());
                      EXPECT_EQ(j->EdQtde->selectedText(), "1.2.5");
                    }),
                    digita("1.234,5"), foca("DbgKit"), tecla(Qt::Key_Return)});
  const EscolhaKit e = EscolheKit("LOJA");
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].contains("[Qtde de Kits] tem o ponto fora do lugar de milhar")) << textos()[0].toStdString();
  EXPECT_FALSE(e.Codigo.isEmpty());
  EXPECT_DOUBLE_EQ(e.Qtde, 1234.5);
}

TEST_F(KitTest, JanelaLancaNoDocumento) {
  p.roteiro.janela({comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
                      esperaAtiva(j);
                      j->EdQtde->setText("2");
                      j->DbgKit->setFocus();
                    }),
                    pressiona("BtSiga")});
  EXPECT_TRUE(LancaKitNoDocumento(venda(), QString()));
  EXPECT_EQ(itens(), (QStringList{"A|3|30|5", "B|2|8|5"}));
  // With a kit code the kit goes in without the window: K2's A, at the resale
  // price, in a line of its own beside the line at the sale price.
  EXPECT_TRUE(LancaKitNoDocumento(venda(), "K2"));
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(qtde as double),cast(total as double)) from vendadet "
                   "order by codigo,recno"),
            (QStringList{"A|3|30", "A|1|8", "B|2|8"}));
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// The recount oracle: after a purchase and two kit launches, recounting the
// products from their movements changes no balance.
TEST_F(KitTest, RecontagemNaoMudaOsSaldos) {
  p.executa("update estoque set saldo=0");
  p.executa("insert into venda (numero,empresa,total,vendedor,comissao,tipo) values ('CP-1','LOJA',0,'',0,'2')");
  p.executa("update venda set tipo='1' where numero='" + kVenda + "'");
  for (const char* codigo : {"A", "B"}) {
    DadosItemMovimento d = itemVenda(codigo, 10, "2");
    d.Numero = "CP-1";
    QString recno;
    IncluiItemMovimento(d, recno);
    ASSERT_FALSE(recno.isEmpty());
  }
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  ASSERT_TRUE(LancarProdutosKit(SessaoDoPrograma(), venda(), "K1", 1));
  const QString a = saldo("A"), b = saldo("B");
  EXPECT_EQ(a, "7");
  EXPECT_EQ(b, "8");
  RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, false);
  RecontaProduto(SessaoDoPrograma(), "B", "LOJA", false, false);
  EXPECT_EQ(saldo("A"), a);
  EXPECT_EQ(saldo("B"), b);
}

}  // namespace
}  // namespace kvtest
