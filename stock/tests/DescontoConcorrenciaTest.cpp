// Discount release, discount spreading and minimum profit; four tills selling the
// same product at the same moment.
#include "stock/tests/EstoqueTeste.h"

#include <QCoreApplication>
#include <QProcess>

#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class DescontoTest : public EstoqueTeste {
protected:
  // The supervisor release as the script answers it; the titles asked, in order,
  // with the detail the release's log writes (no text is preset for the releaser).
  void liberacao(bool libera) {
    DefineLiberacaoSupervisor([this, libera](const QString& Titulo, const QString& Direito, const QString& Mensagem,
                                             quint8, int Cor, double Valor, const QString& Detalhe) {
      EXPECT_EQ(Mensagem, QString()) << Titulo.toStdString();
      cores << Cor;
      valores << Valor;
      pedidos << Titulo + u'|' + Direito + u'|' + Detalhe;
      return libera;
    });
  }
  void TearDown() override {
    DefineLiberacaoSupervisor({});
    EstoqueTeste::TearDown();
  }
  QStringList pedidos;
  QList<int> cores;  // the colour each release was asked in
  QList<double> valores;  // the discount each release was asked for
  GuardaGlobal g30{DescontoMaximo}, g31{lucrominimovenda};
};

TEST_F(DescontoTest, DescontoAcimaDoMaximoPedeLiberacao) {
  DescontoMaximo = 5;
  liberacao(false);
  EXPECT_DOUBLE_EQ(
      LiberaDesconto(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA", 0, 10, 50, 2, "A"), 0);
  EXPECT_EQ(textos(), QStringList{"Ana Desconto superior ao Máximo permitido na configuração/vendedor que é de (5,00 "
                                  "%). Será necessário entrar com a Senha de liberação se você não tiver direito a "
                                  "fornecer desconto acima do máximo permitido. Tecle (Enter) !!!"});
  EXPECT_EQ(pedidos, QStringList{"Liberação de Desconto|liberadescontomovimentosuperior|Liberado desconto superior ao "
                                 "configurado para Cliente(a) MARIA Número:VN-1 Empresa:LOJA Produto:A valor original "
                                 "= 50,00 desconto percentual de 10,00."});
  // The release is asked for the discount's percentage, which the releaser's
  // own limit must cover: 10 off 2 x 50,00 is 10 %; 7 % typed is 7 %.
  EXPECT_EQ(valores, QList<double>{10});
  EXPECT_DOUBLE_EQ(
      LiberaDesconto(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA", 7, 0, 50, 2, "A"), 0);
  EXPECT_EQ(valores, (QList<double>{10, 7}));
  liberacao(true);
  EXPECT_DOUBLE_EQ(
      LiberaDesconto(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA", 0, 10, 50, 2, "A"), 10);
  EXPECT_DOUBLE_EQ(LiberaDesconto(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA", 4, 0, 50, 2, "A"),
                   4);
  DescontoMaximo = 0;
  pedidos.clear();
  EXPECT_DOUBLE_EQ(
      LiberaDesconto(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA", 90, 0, 50, 2, "A"), 90);
  EXPECT_TRUE(pedidos.isEmpty());
}

// The discount's and the low profit's releases are asked in the session they are
// given: its user told, its maximum and minimum, its colour, whatever the program
// holds now.
TEST_F(DescontoTest, LiberacoesSeguemASessao) {
  DescontoMaximo = 5;
  lucrominimovenda = 20;
  produto("A", 1, "precocompra=10");
  p.executa("insert into vendadet (empresa,numero,codigo,total,qtde) values ('LOJA','VN-1','A',22,2)");
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Aparencia.Cor = 0x123456;
  ProgramaAoContrario contrario;
  liberacao(true);
  EXPECT_DOUBLE_EQ(LiberaDesconto(sessao, "MARIA", "VN-1", "LOJA", 0, 10, 50, 2, "A"), 10);
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(
      textos()[0].startsWith("Ana Desconto superior ao Máximo permitido na configuração/vendedor que é de (5,00 "))
      << textos()[0].toStdString();
  EXPECT_NO_THROW(TestaLucroBaixo(sessao, "MARIA", "VN-1", "LOJA"));
  ASSERT_EQ(pedidos.size(), 2);
  EXPECT_TRUE(pedidos[1].endsWith("Lucro de 10,00%")) << pedidos[1].toStdString();
  EXPECT_EQ(cores, (QList<int>{0x123456, 0x123456}));
}

TEST_F(DescontoTest, RateioDoDescontoDoDocumentoEDoCaixa) {
  p.executa("insert into venda (empresa,numero,descontototal,acrescimototal,total) values ('LOJA','VN-1',10,0,90)");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,tipo,total,vlipi) values ('LOJA','VN-1','A','1',33.33,0),"
      "('LOJA','VN-1','B','1',33.33,0),('LOJA','VN-1','C','1',33.34,0),('LOJA','VN-1','D','R',50,0)");
  RateiaDesconto("LOJA", "VN-1");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(desconto as double),cast(vldesconto as double),cast(total as "
                   "double)) from vendadet order by codigo"),
            (QStringList{"A|10|3.33|30", "B|10|3.33|30", "C|10|3.34|30", "D|50"}));
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),coalesce(descontototal,'null')) from venda"), "90|null");
  // Only fee items: nothing takes the discount, the header is their sum with
  // their IPI and the surcharge (25 + 2 + 1).
  p.executa("insert into venda (empresa,numero,descontototal,acrescimototal,total) values ('LOJA','VN-2',5,1,23)");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,tipo,total,vlipi) values ('LOJA','VN-2','TXSERVICO','1',25,2)");
  RateiaDesconto("LOJA", "VN-2");
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),coalesce(descontototal,'null')) from venda where "
                  "numero='VN-2'"),
            "28|null");
  // Items of 100 and a discount of 10 beside what the header adds: the items end
  // at 90 whatever the header holds, and the document keeps its value.
  const struct {
    const char* Caso;
    const char* Cabecalho;  // acrescimototal,frete,total
    double Ipi;
    const char* Itens;
    const char* Documento;
  } casos[] = {{"acréscimo", "10,0,100", 0, "A|10|10|90", "100|null"},
               {"IPI", "0,0,100", 10, "A|10|10|90", "100|null"},
               {"frete", "0,5,95", 0, "A|10|10|90", "95|null"}};
  int k = 2;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    const QString numero = QStringLiteral("VN-%1").arg(++k);
    const QStringList h = QString::fromLatin1(c.Cabecalho).split(u',');
    p.executa(QStringLiteral("insert into venda (empresa,numero,descontototal,acrescimototal,frete,total) values "
                             "('LOJA','%1',10,%2,%3,%4)")
                  .arg(numero, h[0], h[1], h[2]));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,tipo,total,vlipi) values "
                             "('LOJA','%1','A','1',100,%2)")
                  .arg(numero)
                  .arg(c.Ipi));
    RateiaDesconto("LOJA", numero);
    EXPECT_EQ(valor("select concat_ws('|',codigo,cast(desconto as double),cast(vldesconto as double),cast(total as "
                    "double)) from vendadet where numero='" +
                    numero + "'"),
              c.Itens);
    EXPECT_EQ(valor("select concat_ws('|',cast(total as double),coalesce(descontototal,'null')) from venda where "
                    "numero='" +
                    numero + "'"),
              c.Documento);
  }
  // A line given back in an exchange ("[Troca]") is no part of the header's
  // total: it takes no share, and the sold line takes the whole discount.
  p.executa("insert into venda (empresa,numero,descontototal,acrescimototal,total) values ('LOJA','VN-9',10,0,90)");
  p.executa("insert into vendadet (empresa,numero,codigo,tipo,total,vlipi,detalhada) values "
            "('LOJA','VN-9','A','1',100,0,'Produto A'),('LOJA','VN-9','B','X',20,0,'[Troca] Produto B')");
  RateiaDesconto("LOJA", "VN-9");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(desconto as double),cast(vldesconto as double),cast(total as "
                   "double)) from vendadet where numero='VN-9' order by codigo"),
            (QStringList{"A|10|10|90", "B|20"}));
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),coalesce(descontototal,'null')) from venda where "
                  "numero='VN-9'"),
            "90|null");
  // The till: lines marked "E" and returned lines keep their totals.
  GuardaGlobal balcao(TabelaBalcaoMaquina, QStringLiteral("cfbalcaoa0"));
  p.amb.executa("create table if not exists " + p.amb.banco() + "." + TabelaBalcaoMaquina + " (desconto double)");
  p.executa("delete from " + TabelaBalcaoMaquina);
  p.executa("insert into " + TabelaBalcaoMaquina + " (desconto) values (10)");
  p.executa("insert into " + itens() +
            " (codigo,total,vlacrescimo,imprimiu,tipo) values ('A',60,0,'N','C'),"
            "('B',40,0,'N','C'),('C',30,0,'E','C'),('D',5,0,'N','D')");
  RateiaDesconto("itbalcao", "");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(total as double)) from " + itens() + " order by codigo"),
            (QStringList{"A|54", "B|36", "C|30", "D|5"}));
  // A line's total holds its surcharge: 100 with 10 of surcharge and 40, a
  // discount of 15 (10 %): 99 and 36, each with its own share of the discount.
  p.executa("delete from " + itens());
  p.executa("update " + TabelaBalcaoMaquina + " set desconto=15");
  p.executa("insert into " + itens() +
            " (codigo,total,vlacrescimo,imprimiu,tipo) values ('A',110,10,'N','C'),('B',40,0,'N','C')");
  RateiaDesconto("itbalcao", "");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(vldesconto as double),cast(total as double)) from " + itens() +
                   " order by codigo"),
            (QStringList{"A|11|99", "B|4|36"}));
  // Nothing to spread over: no line has a total.
  p.executa("update " + itens() + " set total=0");
  RateiaDesconto("itbalcao", "");
  EXPECT_EQ(valor("select concat(cast(sum(total) as double)) from " + itens()), "0");
}

// A line that had a discount of its own keeps it beside its share of the
// header's: A (100, 5 off) and B (95) share 38 (20 % of 190): A ends 24 off
// (24 %), B 19 off (20 %), each at 76, in a document and at the till alike.
// A consigned sale's line holds its discount for each unit: the document's
// discount spread over it goes on each unit, its total losing its share as any
// line's does. 10 % of 5 at 20,00 is 2,00 more off each (90,00), where the
// 10,00 was put on each unit; one already 1,00 off each of 4 at 10,00 (36,00)
// ends 1,90 off each (32,40, 19 %).
TEST_F(DescontoTest, RateioDoDescontoNaConsignacaoPorUnidade) {
  p.executa("insert into venda (empresa,numero,tipo,descontototal,acrescimototal,total) values "
            "('LOJA','VC-1','A',15,0,135),('LOJA','VC-2','A',3.6,0,32.4)");
  p.executa("insert into vendadet (empresa,numero,codigo,tipo,qtde,precovenda,vldesconto,total,vlipi) values "
            "('LOJA','VC-1','A','A',5,20,0,100,0),('LOJA','VC-1','B','A',1,50,0,50,0),"
            "('LOJA','VC-2','C','A',4,10,1,36,0)");
  RateiaDesconto("LOJA", "VC-1");
  RateiaDesconto("LOJA", "VC-2");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(desconto as double),cast(vldesconto as double),cast(total as "
                   "double)) from vendadet order by codigo"),
            (QStringList{"A|10|2|90", "B|10|5|45", "C|19|1.9|32.4"}));
  EXPECT_EQ(linhas("select concat_ws('|',numero,cast(total as double)) from venda order by numero"),
            (QStringList{"VC-1|135", "VC-2|32.4"}));
}

// A discount of 25 over A (100, PIS and COFINS by rate), B (3 units at 10,
// by unit), the service S (70, by rate) and A again (50, its PIS base typed at
// 40): 10 % off each line. A's and S's bases and values are of their new
// totals, as those of A given 10,00 off on its own line are (90,00: 1,49 and
// 6,84), where they stayed at 100,00 and 70,00 and the note stated them; B's,
// by unit, stay, and so does the base typed apart; the service's header sums
// them.
TEST_F(DescontoTest, RateioLevaPisCofinsAoTotalComDesconto) {
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento,"
            "aliquotapisst) values ('LOJA','01',1.65,7.6,0,0,'N',0.65),('LOJA','02',0,0,0.1,0.5,'N',0)");
  produto("A", 10, "piscst='01',cofcst='01'");
  produto("B", 10, "piscst='02',cofcst='02'");
  produto("S", 0, "piscst='01',cofcst='01',tipoproduto='SERVIÇO'");
  // A sale and a service order, each in its own tables; the second document
  // of each holds A with 10,00 off on its own line.
  const struct {
    const char *Cabecalho, *Itens, *Numero, *Outro, *Tipo;
  } casos[] = {{"venda", "vendadet", "VN-1", "VN-2", "1"}, {"os", "osdet", "OS-1", "OS-2", "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Itens);
    const QString cab = QString::fromLatin1(c.Cabecalho), itens = QString::fromLatin1(c.Itens);
    const QString n1 = QString::fromLatin1(c.Numero), n2 = QString::fromLatin1(c.Outro),
                  tipo = QString::fromLatin1(c.Tipo);
    p.executa(QStringLiteral("insert into %1 (empresa,numero,tipo,descontototal,acrescimototal,total) values "
                             "('LOJA','%2','%4',25,0,225),('LOJA','%3','%4',0,0,90)")
                  .arg(cab, n1, n2, tipo));
    p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,tipo,qtde,precovenda,vldesconto,total,vlipi) "
                             "values ('LOJA','%2','A','%4',1,100,0,100,0),('LOJA','%2','B','%4',3,10,0,30,0),"
                             "('LOJA','%2','S','%4',1,70,0,70,0),('LOJA','%3','A','%4',1,100,10,90,0),"
                             "('LOJA','%2','A','%4',1,50,0,50,0)")
                  .arg(itens, n1, n2, tipo));
    for (const QString& r : linhas("select recno from " + itens + " order by recno"))
      CalculaPisCofinsMovimento(r, tipo, true);
    p.executa("update " + itens + " set pisvbc=40,pisvpis=0.66 where numero='" + n1 + "' and total=50");
    RateiaDesconto("LOJA", n1);
    const auto impostos = [&](const QString& Numero) {
      return linhas("select concat_ws('|',codigo,cast(total as decimal(12,2)),cast(pisvbc as decimal(12,2)),"
                    "cast(pisvpis as decimal(12,2)),cast(pisstvbc as decimal(12,2)),cast(pisstvpis as "
                    "decimal(12,2)),cast(cofvbc as decimal(12,2)),cast(cofvcofins as decimal(12,2))) from " +
                    itens + " where numero='" + Numero + "' order by codigo,recno");
    };
    EXPECT_EQ(impostos(n1), (QStringList{"A|90.00|90.00|1.49|90.00|0.59|90.00|6.84",
                                         "A|45.00|40.00|0.66|45.00|0.29|45.00|3.42", "B|27.00|0.00|0.30|0.00|1.50",
                                         "S|63.00|63.00|1.04|63.00|0.41|63.00|4.79"}));
    EXPECT_EQ(impostos(n1).value(0), impostos(n2).value(0));
    EXPECT_EQ(valor("select concat_ws('|',cast(servpis as decimal(12,2)),cast(servcofins as decimal(12,2))) from " +
                    cab + " where numero='" + n1 + "'"),
              "3.49|16.55");
  }
}

TEST_F(DescontoTest, RateioSomaODescontoQueOItemJaTinha) {
  const QStringList esperado{"A|24|24|76", "B|20|19|76"};
  const QString linhas5 = QStringLiteral(
      " (codigo,qtde,precovenda,desconto,vldesconto,total%1) values ('A',1,100,5,5,95%2),('B',1,95,0,0,95%2)");
  const auto itensDoc = [this](const QString& Tabela, const QString& Onde) {
    return linhas("select concat_ws('|',codigo,cast(desconto as double),cast(vldesconto as double),cast(total as "
                  "double)) from " +
                  Tabela + Onde + " order by codigo");
  };
  p.executa("insert into venda (empresa,numero,descontototal,acrescimototal,total) values ('LOJA','VN-1',38,0,152)");
  p.executa("insert into vendadet" + linhas5.arg(",empresa,numero,tipo", ",'LOJA','VN-1','1'"));
  RateiaDesconto("LOJA", "VN-1");
  EXPECT_EQ(itensDoc("vendadet", " where numero='VN-1'"), esperado);
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),coalesce(descontototal,'null')) from venda"), "152|null");
  GuardaGlobal balcao(TabelaBalcaoMaquina, QStringLiteral("cfbalcaoa0"));
  p.amb.executa("create table if not exists " + p.amb.banco() + "." + TabelaBalcaoMaquina + " (desconto double)");
  p.executa("delete from " + TabelaBalcaoMaquina);
  p.executa("insert into " + TabelaBalcaoMaquina + " (desconto) values (38)");
  p.executa("insert into " + itens() + linhas5.arg(",imprimiu,tipo", ",'N','C'"));
  RateiaDesconto("itbalcao", "");
  EXPECT_EQ(itensDoc(itens(), QString()), esperado);
}

// 12 saves the document's discount anew (20 on items of 100, the total 80)
// while a0 spreads the discount it was given: a0 spreads the discount stored
// once 12's save is in, and the header ends at 12's total, where a0 spread the
// 10 its snapshot held and wrote the header back at 90, 12's discount lost.
TEST_F(DescontoTest, RateioEsperaODescontoQueOutraEstacaoGrava) {
  DuasEstacoes e(p.amb);
  p.executa("insert into venda (empresa,numero,descontototal,acrescimototal,total) values ('LOJA','VN-1',10,0,90)");
  p.executa("insert into vendadet (empresa,numero,codigo,tipo,qtde,precovenda,total,vlipi) values "
            "('LOJA','VN-1','A','1',1,60,60,0),('LOJA','VN-1','B','1',1,40,40,0)");
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"update venda set descontototal=20,total=80 where numero='VN-1' and empresa='LOJA'"}, "venda ",
      [] { RateiaDesconto("LOJA", "VN-1"); }));
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(vldesconto as double),cast(total as double)) from vendadet "
                   "order by codigo"),
            (QStringList{"A|12|48", "B|8|32"}));
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),coalesce(descontototal,'null')) from venda"), "80|null");
}

TEST_F(DescontoTest, LucroAbaixoDoMinimoPedeLiberacao) {
  lucrominimovenda = 20;
  produto("A", 1, "precocompra=10");
  produto("B", 1, "precocompra=0");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,total,qtde) values ('LOJA','VN-1','A',22,2),"
      "('LOJA','VN-1','B',5,1),('LOJA','VN-1','A',9,0)");
  liberacao(false);
  EXPECT_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA"), EAbort);
  EXPECT_EQ(pedidos, QStringList{"Liberação de Venda Lucro Baixo|liberavendalucroabaixo|Liberada Venda com lucro "
                                 "abaixo da configuração.\r\nCliente:MARIA\r\nNúmero:VN-1 Lucro de 10,00%"});
  liberacao(true);
  EXPECT_NO_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA"));
  lucrominimovenda = 10;
  pedidos.clear();
  EXPECT_NO_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA"));
  EXPECT_TRUE(pedidos.isEmpty());
}

// A line in a related unit (a box of 12) holds twelve of the units the purchase
// price is given in: its unit price is its total over all twelve, on a document
// and at the till alike (12 units at 3,75 against a cost of 4,00 sell at a loss).
TEST_F(DescontoTest, LucroDaUnidadeRelacionadaPorUnidadeDoProduto) {
  lucrominimovenda = 20;
  produto("A", 1, "precocompra=4");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,total,qtde,qtderelacionada) values "
      "('LOJA','VN-1','A',45,1,12)");
  p.executa("insert into " + itens() + " (codigo,total,qtde,qtderelacionada) values ('A',45,1,12)");
  liberacao(false);
  EXPECT_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA"), EAbort);
  EXPECT_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "itbalcao", "LOJA"), EAbort);
  EXPECT_EQ(pedidos.size(), 2);
  for (const QString& pedido : pedidos) EXPECT_TRUE(pedido.endsWith(" Lucro de -6,25%")) << pedido.toStdString();
}

// Only what the sale sells weighs in its profit: 2 of A at 11 against a cost of
// 10 is 10 %, above a minimum of 5 %, whatever a line cancelled at the till or
// given back (a document's removed or exchanged row) at 1,00 would make of it.
TEST_F(DescontoTest, LucroSoDasLinhasVendidas) {
  lucrominimovenda = 5;
  produto("A", 1, "precocompra=10");
  p.executa("insert into vendadet (empresa,numero,codigo,total,qtde,tipo) values ('LOJA','VN-1','A',22,2,'1'),"
            "('LOJA','VN-1','A',1,1,'R'),('LOJA','VN-1','A',1,1,'X')");
  p.executa("insert into " + itens() + " (codigo,total,qtde,imprimiu,tipo) values ('A',22,2,'N','C'),"
            "('A',1,1,'E','C'),('A',1,1,'N','D')");
  liberacao(false);
  EXPECT_NO_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "VN-1", "LOJA"));
  EXPECT_NO_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "itbalcao", "LOJA"));
  EXPECT_TRUE(pedidos.isEmpty()) << pedidos.join('\n').toStdString();
}

// A quotation's or service order's profit is that of its own lines, in osdet:
// 2 of A at 11 earn 10 %, above the minimum (no lines read elsewhere, no
// release asked), and 2 at 9 lose 10 %, which asks for the release and names it.
TEST_F(DescontoTest, LucroDoOrcamentoEDaOrdemDeServicoPelasSuasLinhas) {
  lucrominimovenda = 5;
  produto("A", 1, "precocompra=10");
  p.executa("insert into osdet (empresa,numero,codigo,total,qtde,tipo) values ('LOJA','OR-00000001/07','A',22,2,'3'),"
            "('LOJA','OR-00000001/07','A',1,1,'R'),('LOJA','OS-00000001/07','A',22,2,'0'),"
            "('LOJA','OS-00000002/07','A',18,2,'0')");
  liberacao(false);
  for (const char* numero : {"OR-00000001/07", "OS-00000001/07"})
    EXPECT_NO_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", numero, "LOJA")) << numero;
  EXPECT_TRUE(pedidos.isEmpty()) << pedidos.join('\n').toStdString();
  EXPECT_THROW(TestaLucroBaixo(SessaoCaixaDosGlobais(SessaoDoPrograma()), "MARIA", "OS-00000002/07", "LOJA"), EAbort);
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_TRUE(pedidos[0].endsWith("Número:OS-00000002/07 Lucro de -10,00%")) << pedidos[0].toStdString();
}

// One till of the test below, run as a process of its own against the shared
// database that the first test prepared.
TEST(ConcorrenciaTest, CaixaFilho) {
  const QString banco = qEnvironmentVariable("KV_CAIXA_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como caixa do teste de concorrência";
  AmbienteBanco amb{BancoExistente{banco}};
  kv::teste::RoteiroDialogos roteiro;
  NumeroMaquina = qEnvironmentVariable("KV_CAIXA_MAQUINA");
  const int vendas = qEnvironmentVariableIntValue("KV_CAIXA_VENDAS");
  for (int i = 0; i < vendas; ++i) {
    ExecutaLancamento([&] {
      QString recno;
      DadosItemMovimento d = itemVenda("A", 1);
      d.Numero = QStringLiteral("VN-%1-%2").arg(NumeroMaquina).arg(i);
      d.Maquina = NumeroMaquina;
      IncluiItemMovimento(d, recno);
      ASSERT_FALSE(recno.isEmpty());
      ASSERT_TRUE(AtualizaSaldoValidade("-", "LOJA", "A", "L1", "", "Venda", 1));
      ASSERT_TRUE(GravaGradeMovimento("789A", "LOJA", 1, "caixa"));
    });
  }
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST(ConcorrenciaTest, QuatroCaixasVendemOMesmoProdutoAoMesmoTempo) {
  if (!qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  for (const char* t : {"estoque", "vendadet", "validade", "grade", "grademovimento", "kitprima", "precohora"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa(
      "insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo) values ('LOJA','A','A','UN',"
      "10000,'Produto','S')");
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',10000)");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'789A' from estoque");
  const QString grade = p.valor("select recno from grade");
  p.executa("insert into grademovimento (id_vendadet,id_grade,tipo,qtde) values ('x'," + grade + ",'2',10000)");
  QList<QProcess*> caixas;
  // The shop's tills as shops number them: letters ("a0") and digits ("12").
  for (const QString& maquina :
       {QStringLiteral("a0"), QStringLiteral("12"), QStringLiteral("c3"), QStringLiteral("99")}) {
    if (maquina != u"a0")
      p.amb.executa("create table if not exists " + p.amb.banco() + ".itbalcao" + maquina + " like " + p.amb.banco() +
                    ".itbalcaoa0");
    auto* c = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_CAIXA_BANCO", p.amb.banco());
    env.insert("KV_CAIXA_MAQUINA", maquina);
    env.insert("KV_CAIXA_VENDAS", "1000");
    c->setProcessEnvironment(env);
    c->setProcessChannelMode(QProcess::MergedChannels);
    c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ConcorrenciaTest.CaixaFilho"});
    caixas << c;
  }
  for (QProcess* c : caixas) {
    ASSERT_TRUE(c->waitForFinished(280000));
    EXPECT_EQ(c->exitCode(), 0) << c->readAll().toStdString();
    delete c;
  }
  EXPECT_EQ(p.valor("select concat(cast(saldo as double)) from estoque where codigo='A'"), "6000");
  EXPECT_EQ(p.valor("select concat(cast(saldo as double)) from validade"), "6000");
  EXPECT_EQ(p.valor("select count(*) from vendadet"), "4000");
  EXPECT_EQ(SaldoGrade(grade), 6000);
}

}  // namespace
}  // namespace kvtest
