// Converting movement documents against the test server: every conversion of
// the catalogue (number, tables, stock, the source afterwards), partial
// conversions, the conversions in place, the checks before anything is
// written, the effects of the items (supplier order, purchase costs, totals),
// the consignment conversions, and all or nothing.
#include <optional>
#include <thread>

#include "common/UntFuncoesGenericas_Reservas.h"
#include "stock/tests/EstMovConversaoTeste.h"
#include "stock/tests/IcmsDoDocumentoTeste.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

using ConversaoTest = ConversaoTeste;

TEST(ConversaoRegras, OfertaPorTipoENumeroSimilar) {
  const OfertaConversao orc = ConversoesOferecidas("Orçamento", "", {});
  EXPECT_EQ(orc.Itens.first(), "Orçamento -> Adesão");
  EXPECT_TRUE(orc.Itens.contains("Orçamento -> Reserva"));
  EXPECT_TRUE(orc.ManterOrcamento);
  EXPECT_FALSE(orc.ManterPrePedido);
  // The settings enable a part of the catalogue.
  const OfertaConversao pp =
      ConversoesOferecidas("Pré-Pedido", "", {"[Pré-Pedido] Pré-Pedido -> Venda", "[Orçamento] Orçamento -> Venda"});
  EXPECT_EQ(pp.Itens, QStringList{"Pré-Pedido -> Venda"});
  EXPECT_TRUE(pp.ManterPrePedido);
  EXPECT_FALSE(pp.ManterOrcamento);
  EXPECT_TRUE(ConversoesOferecidas("Pedido para Fornecedor", "", {}).ManterPedidoFornecedor);
  EXPECT_EQ(ConversoesOferecidas("Venda", "Venda -> Simples Remessa", {}).Itens,
            QStringList{"Venda -> Simples Remessa"});
  // The service order keeping the quotation's number.
  EXPECT_EQ(NumeroOsSimilar("OR-00000042/07", true, false), "OS-00000042");
  EXPECT_EQ(NumeroOsSimilar("OR-00000042/07", true, true), "");
  EXPECT_EQ(NumeroOsSimilar("OR-00000042/07", false, false), "");
  // Every catalogue entry the settings list has its conversion.
  for (const QString& e : TotalConversoes()) EXPECT_NE(ConversaoDoTexto(e.mid(e.indexOf(']') + 2)), nullptr) << e.toStdString();
}

TEST(ConversaoRegras, TotalPelaFormula) {
  QList<ItemTotalConversao> itens = {{"1", 100, 10, 5, 0, 0}, {"R", 999, 0, 9, 9, 9}, {"1", 50, 0, 0, 10, 0.4}};
  // 160 + 5 IPI + 2 surcharge - 7 discount + 3 import + ST 10% of (50 + 0.4 x 50) = 7
  EXPECT_EQ(double(TotalDaConversao(itens, Currency(2), Currency(7), Currency(3), 0, false)), 170);
  // The retained total replaces the estimate only when the option gives one above 0.
  EXPECT_EQ(double(TotalDaConversao(itens, Currency(2), Currency(7), Currency(3), 1.5, true)), 164.5);
  EXPECT_EQ(double(TotalDaConversao(itens, Currency(2), Currency(7), Currency(3), 0, true)), 170);
  EXPECT_EQ(double(TotalDaConversao({}, Currency(2), Currency(7), Currency(), 0, false)), -5);
  // A part of a line: its price less its share of the line's discount plus its
  // share of the surcharge (10 of 4,00 with 5,00 off and 1,00 on make 36,00);
  // the whole line keeps its own total.
  EXPECT_EQ(double(TotalDaParte(4, 10, 4, 36, 5, 1)), 14.4);
  EXPECT_EQ(double(TotalDaParte(10, 10, 4, 36, 5, 1)), 36);
  EXPECT_EQ(double(TotalDaParte(3, 10, 10, 100, 0, 0)), 30);
  // The part and its shares are the exact products rounded once to the cent,
  // whatever the double products come to: 0,21 of a line of 1 at 22,50 is
  // 4,725 (4,7249... in double) and half of a discount of 2,01 is 1,005
  // (1,00499...).
  EXPECT_EQ(double(TotalDaParte(0.21, 1, 22.5, 22.5, 0, 0)), 4.73);
  EXPECT_EQ(double(TotalDaParte(1, 2, 10, 17.99, 2.01, 0)), 8.99);
  EXPECT_EQ(double(TotalDaParte(1, 2, 10, 22.01, 0, 2.01)), 11.01);
  EXPECT_EQ(ParteDoValorDaQuantidade(2.01, 1, 2), 1.01);
}

// Every copying conversion: number, tables, stock direction and the source
// afterwards, with and without its keep box.
TEST_F(ConversaoTest, CatalogoDeCopias) {
  struct Caso {
    const char* Conversao;
    const char* Origem;    // type name
    const char* Tabela;    // source header table
    const char* Codigo;    // source type code
    const char* Numero;
    const char* Prefixo;   // of the new number
    const char* Destino;   // new header table
    double SaldoA;         // A's balance after (10 before, 2 converted)
    bool OrigemFica;       // without keep box
    const char* Manter;    // the keep box ("" none)
  };
  const Caso casos[] = {
      {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", "VN-", "venda", 8, false, "orc"},
      {"Orçamento -> Pedido", "Orçamento", "os", "3", "OR-00000001/24", "PD-", "venda", 8, false, "orc"},
      {"Orçamento -> Ordem de Serviço", "Orçamento", "os", "3", "OR-00000001/24", "OS-", "os", 8, false, "orc"},
      {"Orçamento -> Adesão", "Orçamento", "os", "3", "OR-00000001/24", "OS-", "os", 8, false, "orc"},
      {"Orçamento -> Consignação", "Orçamento", "os", "3", "OR-00000001/24", "VC-", "venda", 8, false, "orc"},
      {"Orçamento -> Saída Interna", "Orçamento", "os", "3", "OR-00000001/24", "SI-", "venda", 8, false, "orc"},
      {"Orçamento -> Pedido de Fornecedor", "Orçamento", "os", "3", "OR-00000001/24", "PF-", "venda", 10, false, "orc"},
      {"Orçamento -> Pré-Pedido", "Orçamento", "os", "3", "OR-00000001/24", "PP-", "venda", 10, false, "orc"},
      {"Orçamento -> Reserva", "Orçamento", "os", "3", "OR-00000001/24", "RS-", "venda", 8, false, "orc"},
      {"Pré-Pedido -> Venda", "Pré-Pedido", "venda", "D", "PP-00000001/24", "VN-", "venda", 8, false, "pp"},
      {"Pré-Pedido -> Venda Única", "Pré-Pedido", "venda", "D", "PP-00000001/24", "VN-", "venda", 8, false, "pp"},
      {"Pré-Pedido -> Pedido", "Pré-Pedido", "venda", "D", "PP-00000001/24", "PD-", "venda", 8, false, "pp"},
      {"Pré-Pedido -> Ordem de Serviço", "Pré-Pedido", "venda", "D", "PP-00000001/24", "OS-", "os", 8, false, "pp"},
      {"Pedido Cliente -> Simples Remessa", "Pedido Cliente", "venda", "6", "PD-00000001/24", "FR-", "venda", 10, true,
       ""},
      {"Venda -> Simples Remessa", "Venda", "venda", "1", "VN-00000001/24", "FR-", "venda", 10, true, ""},
      {"Pedido Fornecedor -> Compra", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24", "CP-", "venda", 12,
       false, "pf"},
      {"Pedido Fornecedor -> Entrada Interna", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24", "EI-", "venda",
       12, false, "pf"},
  };
  for (const Caso& c : casos) {
    for (const bool manter : {false, true}) {
      if (manter && !*c.Manter) continue;
      SCOPED_TRACE(std::string(c.Conversao) + (manter ? " mantendo" : ""));
      for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag"}) p.executa(QString("delete from ") + t);
      p.executa("update estoque set saldo=10,reservado=0");
      const QString recno = documento(c.Tabela, c.Numero, c.Codigo, {"A:2:10", "S:1:30"});
      financeiro("recpag", QString(c.Numero) + "-F01", "JOSE", QString(c.Codigo) == "9" ? 1 : 2, 50);
      // Another document whose number begins with the source's keeps its entry.
      financeiro("recpag", QString(c.Numero) + "1-F01", "JOSE", QString(c.Codigo) == "9" ? 1 : 2, 7);
      const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.Origem), c.Conversao, [&](OpcoesConversao& o) {
        o.ManterOrcamento = manter && QString(c.Manter) == "orc";
        o.ManterPrePedido = manter && QString(c.Manter) == "pp";
        o.ManterPedidoFornecedor = manter && QString(c.Manter) == "pf";
      });
      ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
      EXPECT_TRUE(r.Numero.startsWith(c.Prefixo)) << r.Numero.toStdString();
      const QString det = QString(c.Destino) == "os" ? "osdet" : "vendadet";
      const ConversaoCatalogo* cat = ConversaoDoTexto(c.Conversao);
      EXPECT_EQ(valor(QString("select concat(tipo,'|',total+0e0) from %1 where numero='%2'").arg(c.Destino, r.Numero)),
                QString(cat->Tipo) + "|50");
      EXPECT_EQ(valor(QString("select group_concat(concat(codigo,qtde+0e0,tipo) order by codigo) from %1 where "
                              "numero='%2'")
                          .arg(det, r.Numero)),
                QString("A2%1,S1%1").arg(cat->Tipo));
      EXPECT_EQ(saldo("A"), QString::number(c.SaldoA));
      EXPECT_EQ(saldo("S"), "10");  // a service moves no stock
      EXPECT_EQ(valor(QString("select count(*) from %1 where recno=%2").arg(c.Tabela, recno)),
                c.OrigemFica || manter ? "1" : "0");
      // The entries follow the new number.
      EXPECT_EQ(valor("select group_concat(documento order by recno) from recpag"),
                r.Numero + "-F01," + c.Numero + "1-F01");
      if (QString(cat->Tipo) == "H") {
        EXPECT_EQ(valor("select reservado+0e0 from estoque where codigo='A'"), "2");
        EXPECT_TRUE(valor("select pedidofim from venda where tipo='H'").size() > 0);
      }
    }
  }
}

// The source removed by its conversion takes with it what its note kept
// beside it: the documents it referred to (under its number and company) and
// its pickup and delivery places (under its header's row); a source kept keeps
// them, and another company's references of that number stay.
TEST_F(ConversaoTest, OrigemRemovidaLevaReferenciasELocaisDaNota) {
  // A quotation's, kept or not, and a pre-order's.
  const struct {
    const char *Conversao, *Origem, *Tabela, *Codigo, *Numero;
    bool Manter;
    const char* Ficam;  // LOJA's references/places left
  } casos[] = {{"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", false, "0/0"},
               {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", true, "1/1"},
               {"Pré-Pedido -> Venda", "Pré-Pedido", "venda", "D", "PP-00000001/24", false, "0/0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Conversao) + (c.Manter ? " mantendo" : ""));
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "nfeconhecimento", "enderecodanfe"})
      p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10,reservado=0");
    const QString recno = documento(c.Tabela, c.Numero, c.Codigo, {"A:2:10"});
    p.executa(QString("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA','K1'),"
                      "('%1','FILIAL','K2')")
                  .arg(c.Numero));
    p.executa(QString("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,retiradaentrada) "
                      "values (1,'cliente',%1,'%2',1)")
                  .arg(recno, c.Tabela));
    const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.Origem), c.Conversao, [&](OpcoesConversao& o) {
      o.ManterOrcamento = c.Manter;
    });
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    const QString ficam =
        valor(QString("select count(*) from nfeconhecimento where numero='%1' and empresa='LOJA'").arg(c.Numero)) +
        '/' +
        valor(QString("select count(*) from enderecodanfe where id_movimento=%1 and tabelamov='%2'").arg(recno, c.Tabela));
    EXPECT_EQ(ficam, QString(c.Ficam));
    EXPECT_EQ(valor(QString("select count(*) from nfeconhecimento where numero='%1' and empresa='FILIAL'").arg(c.Numero)),
              "1");
  }
}

// A line of boxes of 12 takes 24 from the balance and, converted into a
// reservation, reserves 24; a line that takes FILIAL's stock moves and
// reserves FILIAL's. With a service among the items the lines are written one
// by one, without one together.
TEST_F(ConversaoTest, CaixasEEstoqueDeOutraEmpresa) {
  p.executa(
      "insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,reservado) values "
      "('FILIAL','B','Produto B','UN',100,'Produto','S',0)");
  const struct {
    const char* Conversao;
    bool Servico;
    const char* Estoque;  // company:code=balance|reserved
  } casos[] = {{"Orçamento -> Venda", true, "FILIAL:B=99|0,LOJA:A=76|0,LOJA:B=100|0"},
               {"Orçamento -> Venda", false, "FILIAL:B=99|0,LOJA:A=76|0,LOJA:B=100|0"},
               {"Orçamento -> Reserva", true, "FILIAL:B=99|1,LOJA:A=76|24,LOJA:B=100|0"},
               {"Orçamento -> Reserva", false, "FILIAL:B=99|1,LOJA:A=76|24,LOJA:B=100|0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Conversao) + (c.Servico ? " com serviço" : ""));
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=100,reservado=0 where codigo<>'S'");
    QStringList itens{"A:2:120:unidade='CX';qtderelacionada=12", "B:1:10:empresabaixa='FILIAL'"};
    if (c.Servico) itens << "S:1:30";
    const QString recno = documento("os", "OR-00000001/24", "3", itens);
    ASSERT_TRUE(converte(pedido("os", recno, "Orçamento"), c.Conversao).Feita)
        << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select group_concat(concat(empresa,':',codigo,'=',saldo+0e0,'|',reservado+0e0) order by "
                    "empresa,codigo) from estoque where codigo<>'S'"),
              c.Estoque);
  }
}

// A line given back in an exchange (kind "X", or its detail marked "[Troca]"),
// of a quotation or of a sale, is none of the goods converted: the sale made of
// the quotation and the remittance made of the sale take A alone, nor does B
// leave the stock, where both took the 3 of B given back and charged them.
TEST_F(ConversaoTest, LinhaDevolvidaNaTrocaNaoEConvertida) {
  const struct {
    const char *Tabela, *Numero, *Tipo, *TipoNome, *Conversao;
  } casos[] = {{"os", "OR-00000001/24", "3", "Orçamento", "Orçamento -> Venda"},
               {"venda", "VN-00000001/24", "1", "Venda", "Venda -> Simples Remessa"}};
  for (const auto& c : casos)
    for (const char* devolvida : {"B:3:10:tipo='X'", "B:3:10:detalhada='[Troca] B'"}) {
      SCOPED_TRACE(std::string(c.Conversao) + " " + devolvida);
      for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
      p.executa("update estoque set saldo=100,reservado=0");
      const QString recno = documento(c.Tabela, c.Numero, c.Tipo, {"A:2:10", devolvida});
      p.executa(QStringLiteral("update %1 set total=20 where recno=%2").arg(c.Tabela, recno));
      const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.TipoNome), c.Conversao);
      ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p.linhas("select concat_ws('|',codigo,cast(qtde as double)) from vendadet where numero='" + r.Numero +
                         "' order by recno"),
                QStringList{"A|2"});
      EXPECT_EQ(valor("select cast(total as double) from venda where numero='" + r.Numero + "'"), "20");
      EXPECT_EQ(valor("select cast(saldo as double) from estoque where empresa='LOJA' and codigo='B'"), "100");
    }
}

// The new document's service taxes (PIS, COFINS, IR and CSLL of its service
// note) are those of all its lines, whatever their order in the quotation:
// goods after the installation were left out of them (PIS 0,17 where the
// lines hold 0,34; IR 0,15 where 0,30).
TEST_F(ConversaoTest, ImpostosDoServicoSobreTodasAsLinhasEmQualquerOrdem) {
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) values "
            "('LOJA','01',1.65,7.6,0,0,'N')");
  p.executa("update estoque set piscst='01',cofcst='01',irrf=1.5,csll=1 where codigo in ('A','S')");
  // Also with the quotation's lines holding their PIS and COFINS already, as
  // lines typed in the movement do: the new document's were left with none.
  for (const bool comPis : {false, true})
  for (const QStringList& itens : {QStringList{"A:1:10", "S:1:10"}, QStringList{"S:1:10", "A:1:10"}}) {
    SCOPED_TRACE(itens.join(u' ').toStdString() + (comPis ? " com PIS" : ""));
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    const QString recno = documento("os", "OR-00000001/24", "3", itens);
    if (comPis)
      p.executa("update osdet set piscst='01',cofcst='01',tipodecalculopis='Percentual',pisvpis=0.17,"
                "tipodecalculocofins='Percentual',cofvcofins=0.76");
    const ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda");
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select concat_ws(' ',round(servpis,2),round(servcofins,2),round(servir,2),round(servcsll,2)) "
                    "from venda where numero='" + r.Numero + "'"),
              "0.34 1.52 0.30 0.20");
  }
}

// The new document's ICMS is worked out over all its lines, its header summing
// them, and a source left with lines has its own worked out again: the routine
// was handed the header's record number as if it were a line's, so the lines
// kept no ICMS (the header that of whichever line had that number) and a line
// of another document numbered so was given one.
TEST_F(ConversaoTest, IcmsDoNovoDocumentoSobreTodasAsLinhas) {
  EmpresasNaBahia(p);
  for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
  const QString recno = documento("os", "OR-00000001/24", "3", {"A:2:10:icms=18;sittrib='000'",
                                                               "B:3:10:icms=18;sittrib='000'"});
  LinhaDeOutroDocumentoNoNumero(p, "7000");
  const ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda");
  ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
  ConfereIcmsDoDocumento(p, r.Numero, "7000", "50|9");
}

// Partial conversions: by altura (quotation), by Converte (pre-order) and by
// qtd_cancelado (supplier order): the source item reduced, its total and the
// source's total recomputed, unmarked items left alone, emptied rows gone
// only for pre-orders and supplier orders.
TEST_F(ConversaoTest, ConversaoParcial) {
  {
    SCOPED_TRACE("altura");
    const QString recno = documento("os", "OR-00000001/24", "3", {"A:5:10:altura=2", "B:3:10:altura=3", "S:1:30"});
    const ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda");
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select group_concat(concat(codigo,qtde+0e0,'=',total+0e0) order by codigo) from vendadet"),
              "A2=20,B3=30");
    // The quotation stays (partial): A reduced and recomputed, B whole (it
    // was attended completely and stays), the service untouched.
    EXPECT_EQ(valor("select group_concat(concat(codigo,qtde+0e0,'=',total+0e0,'/',coalesce(altura,0)+0e0) order by "
                    "codigo) from osdet"),
              "A3=30/0,B3=30/3,S1=30/0");
    EXPECT_EQ(valor("select total+0e0 from os"), "90");
    EXPECT_EQ(saldo("A"), "8");
    EXPECT_EQ(saldo("B"), "7");
  }
  for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
  {
    SCOPED_TRACE("Converte");
    const QString recno = documento("venda", "PP-00000001/24", "D", {"A:2:10:converte='*'", "B:3:10"});
    const ResultadoConversao r = converte(pedido("venda", recno, "Pré-Pedido"), "Pré-Pedido -> Pedido");
    ASSERT_TRUE(r.Feita);
    EXPECT_EQ(valor(QString("select group_concat(concat(codigo,qtde+0e0,converte) order by codigo) from vendadet where "
                            "numero='%1'")
                        .arg(r.Numero)),
              "A2");
    EXPECT_EQ(valor("select group_concat(codigo) from vendadet where numero='PP-00000001/24'"), "A,B");
  }
  for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
  {
    SCOPED_TRACE("qtd_cancelado");
    const QString recno = documento("venda", "PF-00000001/24", "9",
                                    {"A:5:4:qtd_cancelado=2;acrescimo=10;vldesconto=0.4;total=19.6", "B:3:4:qtd_cancelado=3"});
    const double antes = saldo("A").toDouble();
    const ResultadoConversao r =
        converte(pedido("venda", recno, "Pedido para Fornecedor"), "Pedido Fornecedor -> Entrada Interna");
    ASSERT_TRUE(r.Feita);
    EXPECT_EQ(valor(QString("select group_concat(concat(codigo,qtde+0e0,'=',total+0e0) order by codigo) from vendadet "
                            "where numero='%1'")
                        .arg(r.Numero)),
              "A2=7.84,B3=12");
    // B was emptied and leaves; A keeps 3 with the rest of its discount.
    EXPECT_EQ(valor("select group_concat(concat(codigo,qtde+0e0,'=',total+0e0,'/',qtd_cancelado+0e0)) from vendadet "
                    "where numero='PF-00000001/24'"),
              "A3=11.76/0");
    EXPECT_EQ(valor("select total+0e0 from venda where numero='PF-00000001/24'"), "11.76");
    EXPECT_EQ(saldo("A").toDouble(), antes + 2);
  }
}

// a0's window opens on a document marked to convert in part (2 of A's 5 of a
// supplier's order, 2 of A's 5 of a quotation); 12 converts the same part
// first, which clears the marks and leaves the rest unmarked. a0's conversion
// is refused, nothing written, where it took the unmarked rest as a whole
// conversion: the rest of the order came into stock as received and the order
// (the quotation) was deleted.
TEST_F(ConversaoTest, ParteConvertidaEmOutraEstacaoDepoisDaJanelaAbrir) {
  DuasEstacoes e(p.amb);
  SessaoMovimento sb = s;
  sb.Base = e.B.Sessao(s.Base);
  const struct {
    const char* Conversao;
    const char* Origem;
    const char* Tabela;
    const char* Codigo;
    const char* Numero;
    const char* Marca;
  } casos[] = {{"Pedido Fornecedor -> Entrada Interna", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24",
                "qtd_cancelado=2"},
               {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", "altura=2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Conversao);
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno =
        documento(c.Tabela, c.Numero, c.Codigo, {QString("A:5:4:") + c.Marca, "B:3:4"}, "", "ACME");
    OpcoesConversao o;
    o.Conversao = c.Conversao;
    ConversaoMovimento janelaA(s, pedido(c.Tabela, recno, c.Origem, "ACME"));
    ConversaoMovimento janelaB(sb, pedido(c.Tabela, recno, c.Origem, "ACME"));
    ASSERT_TRUE(janelaB.Executa(o).Feita) << p.roteiro.textos().join('|').toStdString();
    const QString antes = retrato(), contadoresAntes = contadores();
    p.roteiro.limpa();
    EXPECT_FALSE(janelaA.Executa(o).Feita);
    EXPECT_EQ(p.roteiro.textos(), QStringList{QString("ana, a conversão não foi feita, nada foi alterado: os itens do "
                                                      "movimento %1 foram alterados em outra estação depois que a "
                                                      "janela os leu, feche a janela e converta de novo")
                                                  .arg(c.Numero)});
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(contadores(), contadoresAntes);
  }
}

// 12 posts a second receivable of the pre-order (its -F02) while a0's
// conversion into a sale runs, just before a0 moves the pre-order's entries:
// both follow the sale, where the one posted then stayed under the pre-order's
// number, the pre-order deleted.
TEST_F(ConversaoTest, EntradaLancadaEmOutraEstacaoDuranteAConversaoSegueONovo) {
  DuasEstacoes e(p.amb);
  const QString recno = documento("venda", "PP-00000001/24", "D", {"A:2:10"});
  financeiro("recpag", "PP-00000001/24-F01", "JOSE", 2, 10);
  AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("select recno,documento from recpag"); },
                       [&] {
                         e.B.executa("insert into recpag (empresa,documento,cliente,tipo,valorprevisto,"
                                     "datavencimento) values ('LOJA','PP-00000001/24-F02','JOSE',2,10,'2024-05-10')");
                       });
  const ResultadoConversao r = converte(pedido("venda", recno, "Pré-Pedido"), "Pré-Pedido -> Venda");
  ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
  ASSERT_TRUE(outra.disparou());
  EXPECT_EQ(valor("select count(*) from venda where numero='PP-00000001/24'"), "0");
  EXPECT_EQ(valor("select group_concat(documento order by recno) from recpag"),
            r.Numero + "-F01," + r.Numero + "-F02");
}

// A pre-order converted into a sale and not kept: its delivery goes on with the
// sale, each assembly row naming the sale's line made of its own; another
// company's delivery of the same number stays. They stayed on the deleted
// number and lines, listed for the driver with no customer.
TEST_F(ConversaoTest, PrePedidoRemovidoPassaSuaEntregaAVenda) {
  for (const char* t : {"venda", "vendadet", "etentrega", "etmontagem"}) p.executa(QString("delete from ") + t);
  const QString recno = documento("venda", "PP-00000001/24", "D", {"A:1:10", "B:2:10"});
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','PP-00000001/24','2024-03-10'),"
            "('FILIAL','PP-00000001/24','2024-03-12')");
  p.executa("insert into etmontagem (id_entrega,id_vendadet) select e.recno,d.recno from etentrega e, vendadet d "
            "where e.empresa='LOJA' order by d.codigo desc");
  const ResultadoConversao r = converte(pedido("venda", recno, "Pré-Pedido"), "Pré-Pedido -> Venda");
  ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select count(*) from venda where numero='PP-00000001/24'"), "0");
  EXPECT_EQ(valor("select group_concat(concat(empresa,'|',numero) order by prazoentrega) from etentrega"),
            "LOJA|" + r.Numero + ",FILIAL|PP-00000001/24");
  EXPECT_EQ(valor("select group_concat(concat(d.numero,':',d.codigo) order by m.recno) from etmontagem m "
                  "left join vendadet d on d.recno=m.id_vendadet"),
            r.Numero + ":B," + r.Numero + ":A");
}

// The header's discount and surcharge in a partial conversion: the new document
// takes its lines' share and the reduced source keeps the rest, so together they
// hold them once; a source whose lines stay whole (a quotation's line marked
// whole) keeps them whole. They were copied whole into the new document and kept
// whole by the reduced source: of 40,00 with 8,00 off and 4,00 on, half of it
// converted made 6,00 (10,00 - 8,00 + 4,00) and left 26,00, and what the source
// converted later took the 8,00 off again.
TEST_F(ConversaoTest, ConversaoParcialRateiaDescontoEAcrescimoDoCabecalho) {
  struct Caso {
    const char* Conversao;
    const char* Origem;
    const char* Tabela;
    const char* Codigo;
    const char* Numero;
    const char* ItemA;
    const char* Esperado;  // the new header's discount|surcharge|total#the source's
  } casos[] = {
      {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", "A:2:10:altura=1", "2|1|9#6|3|27"},
      {"Pré-Pedido -> Venda", "Pré-Pedido", "venda", "D", "PP-00000001/24", "A:2:10:qtd_cancelado=1", "2|1|9#6|3|27"},
      {"Orçamento -> Pedido", "Orçamento", "os", "3", "OR-00000001/24", "A:2:10:converte='*'", "4|2|18#8|4|36"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Conversao);
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    const QString recno =
        documento(c.Tabela, c.Numero, c.Codigo, {c.ItemA, "B:2:10"}, "descontototal=8,acrescimototal=4");
    const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.Origem), c.Conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    const QString cab = "(select concat_ws('|',descontototal+0e0,acrescimototal+0e0,total+0e0) from %1 where %2)";
    EXPECT_EQ(valor("select concat_ws('#'," + cab.arg("venda", "numero='" + r.Numero + "'") + "," +
                    cab.arg(c.Tabela, "recno=" + recno) + ")"),
              c.Esperado);
  }
}

// A source converted in part keeps its line given back in an exchange ("X"),
// which counts for nothing in what is left: the header's discount and surcharge
// are shared by the lines that count and the reduced source's total leaves it
// out. The source of 40,00 (8,00 off, 4,00 on) with 30,00 given back stayed at
// 63,00 with 14,00 off and 7,00 on, charging the goods given back.
TEST_F(ConversaoTest, ConversaoParcialDeixaDeForaLinhaDevolvidaNaTroca) {
  const struct {
    const char *Conversao, *Origem, *Tabela, *Codigo, *Numero;
  } casos[] = {{"Orçamento -> Pedido", "Orçamento", "os", "3", "OR-00000001/24"},
               {"Venda -> Simples Remessa", "Venda", "venda", "1", "VN-00000001/24"}};
  for (const auto& c : casos)
    for (const char* devolvida : {"C:3:10:tipo='X'", "C:3:10:detalhada='[Troca] C'"}) {
    SCOPED_TRACE(std::string(c.Conversao) + " " + devolvida);
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    const QString recno = documento(c.Tabela, c.Numero, c.Codigo, {"A:2:10:converte='*'", "B:2:10", devolvida},
                                    "descontototal=8,acrescimototal=4");
    p.executa(QStringLiteral("update %1 set total=36 where recno=%2").arg(c.Tabela, recno));
    const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.Origem), c.Conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    const QString cab = "(select concat_ws('|',descontototal+0e0,acrescimototal+0e0,total+0e0) from %1 where %2)";
    EXPECT_EQ(valor("select concat_ws('#'," + cab.arg("venda", "numero='" + r.Numero + "'") + "," +
                    cab.arg(c.Tabela, "recno=" + recno) + ")"),
              "4|2|18#8|4|36");
  }
}

// A part of a line converted takes its share of the line's IPI and commission,
// and the line left in the source the rest: the new document's total counts the
// IPI of the units converted, not of the whole line, and the two documents
// together keep the line's amounts once. So with the PIS and COFINS a line
// already carries (its codes filled, so they are not worked out again), which
// the new document's note states; their rates per unit stay.
TEST_F(ConversaoTest, ParteDaLinhaLevaSuaParteDoIpiEDaComissao) {
  // The new line and the source's: qtde|total|vlipi|vlcomissao.
  const CasoParte casos[] = {
      {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", "A:5:10:altura=2;vlipi=5;vlcomissao=2.5",
       "2|20|2|1", "3|30|3|1.5", "22|33"},
      {"Pedido Fornecedor -> Compra", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24",
       "A:5:4:qtd_cancelado=2;vlipi=2;vlcomissao=1", "2|8|0.8|0.4", "3|12|1.2|0.6", "8.8|13.2"},
  };
  // pisvbc|pisvpis|pisstvpis|cofvbc|cofvcofins|cofstvcofins|vl_pis_ret|vl_cofins_ret|pisvaliqprod
  const QString pisCofins = ";piscst='01';cofcst='01';pisvbc=50;pisvpis=1;pisstvpis=0.5;cofvbc=50;cofvcofins=4;"
                            "cofstvcofins=2;vl_pis_ret=0.3;vl_cofins_ret=1;pisvaliqprod=0.1";
  const QString pisNovo = "20|0.4|0.2|20|1.6|0.8|0.12|0.4|0.1", pisResto = "30|0.6|0.3|30|2.4|1.2|0.18|0.6|0.1";
  for (const CasoParte& c : casos) {
    SCOPED_TRACE(c.Conversao);
    const QString novo =
        converteParte(c, "qtde+0e0,total+0e0,vlipi+0e0,vlcomissao+0e0", pisCofins, [&](const QString& recno) {
          p.executa(QString("update %1 set total=total+5 where recno=%2").arg(c.Tabela, recno));  // with the line's IPI
        });
    const QString pis =
        "select concat_ws('|',pisvbc+0e0,pisvpis+0e0,pisstvpis+0e0,cofvbc+0e0,cofvcofins+0e0,cofstvcofins+0e0,"
        "vl_pis_ret+0e0,vl_cofins_ret+0e0,pisvaliqprod+0e0) from %1 where numero='%2'";
    EXPECT_EQ(valor(pis.arg("vendadet", novo)), pisNovo);
    EXPECT_EQ(valor(pis.arg(QString(c.Tabela) == "os" ? "osdet" : "vendadet", c.Numero)), pisResto);
  }
}

// A line's discount and surcharge belong to the whole line: a part converted
// takes its share of them into its total, the line left in the source keeps the
// rest, and a supplier order's line marked whole keeps its total, where the
// discount of the whole line was taken from each unit (5 of 4,00 with 5,00 off
// made a purchase of -5,00).
TEST_F(ConversaoTest, ParteDaLinhaLevaSuaParteDoDescontoEDoAcrescimo) {
  // The new line and the source's: qtde|total|vldesconto|vlacrescimo.
  const CasoParte casos[] = {
      {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24",
       "A:5:10:altura=2;vldesconto=5;vlacrescimo=2.5;total=47.5", "2|19|2|1", "3|28.5|3|1.5", "19|28.5"},
      {"Pedido Fornecedor -> Compra", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24",
       "A:5:4:qtd_cancelado=2;vldesconto=5;total=15", "2|6|2|0", "3|9|3|0", "6|9"},
      {"Pedido Fornecedor -> Entrada Interna", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24",
       "A:5:4:qtd_cancelado=5;vldesconto=5;vlacrescimo=1;total=16", "5|16|5|1", "", "16|0"},
  };
  for (const CasoParte& c : casos) {
    SCOPED_TRACE(c.Conversao);
    converteParte(c, "qtde+0e0,total+0e0,vldesconto+0e0,vlacrescimo+0e0");
  }
}

// Two lines of one grid product: each converted line takes its own grid rows,
// whether the items are written together or one by one (a purchase).
TEST_F(ConversaoTest, CadaLinhaLevaSuaGrade) {
  const struct {
    const char *origem, *numero, *tipo, *nome, *conversao;
  } casos[] = {{"venda", "PP-00000001/24", "D", "Pré-Pedido", "Pré-Pedido -> Venda"},
               {"venda", "PF-00000001/24", "9", "Pedido para Fornecedor", "Pedido Fornecedor -> Compra"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conversao);
    for (const char* t : {"venda", "vendadet", "grademovimento"}) p.executa(QString("delete from ") + t);
    const QString recno = documento(c.origem, c.numero, c.tipo, {"A:1:10", "A:2:10"});
    const QStringList l = p.linhas(QString("select recno from vendadet where numero='%1' order by recno").arg(c.numero));
    ASSERT_EQ(l.size(), 2);
    p.executa(QString("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) values "
                      "('vendadet','LOJA','%1','A','%2',1,'%4',1),('vendadet','LOJA','%1','A','%3',2,'%4',2)")
                  .arg(c.numero, l[0], l[1], c.tipo));
    const ResultadoConversao r = converte(pedido(c.origem, recno, c.nome), c.conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor(QString("select group_concat(concat(d.qtde+0e0,':',g.id_grade,'=',g.qtde+0e0) order by d.recno,"
                            "g.id_grade) from vendadet d join grademovimento g on g.id_vendadet=d.recno where "
                            "d.numero='%1' and g.numero='%1'")
                        .arg(r.Numero)),
              "1:1=1,2:2=2");
  }
}

// A line converted in part takes the grid cells of its part only, from its rows
// in order, the row where the part ends split; the rest stays with the source's
// line, which keeps those units (a supplier order, whose line is not reduced,
// keeps all its rows). 2 of 5 units took every row, 5 units of cells under a
// line of 2; a box of 12 takes 12 units of cells.
TEST_F(ConversaoTest, ConversaoParcialLevaSoAGradeDaParte) {
  produto("D", 100);
  const struct {
    const char *Conversao, *Origem, *Tabela, *Tipo, *Numero, *Item, *Celulas, *Novo, *Resto;
  } casos[] = {
      {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", "A:5:10:altura=2", "3,2", "1=2", "1=1,2=2"},
      {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24", "A:5:10:altura=3", "3,2", "1=3", "2=2"},
      {"Pedido Fornecedor -> Compra", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24",
       "A:5:4:qtd_cancelado=4", "3,2", "1=3,2=1", "2=1"},
      {"Orçamento -> Venda", "Orçamento", "os", "3", "OR-00000001/24",
       "D:2:120:unidade='CX';qtderelacionada=12;altura=1", "20,4", "1=12", "1=8,2=4"},
      {"Orçamento -> Pedido de Fornecedor", "Orçamento", "os", "3", "OR-00000001/24", "A:5:10:altura=2", "3,2",
       "1=2", "1=3,2=2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Conversao) + " " + c.Item);
    for (const char* t : {"venda", "vendadet", "os", "osdet", "grademovimento"})
      p.executa(QString("delete from ") + t);
    const QString recno = documento(c.Tabela, c.Numero, c.Tipo, {c.Item});
    const QString det = QString(c.Tabela) == u"os" ? "osdet" : "vendadet";
    const QString linha = valor(QString("select recno from %1 where numero='%2'").arg(det, c.Numero));
    const QStringList celulas = QString(c.Celulas).split(u',');
    for (int k = 0; k < celulas.size(); ++k)
      p.executa(QString("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) "
                        "values ('%1','LOJA','%2','%3','%4',%5,'%6',%7)")
                    .arg(det, c.Numero, QString(c.Item).section(u':', 0, 0), linha)
                    .arg(k + 1)
                    .arg(c.Tipo, celulas[k]));
    const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.Origem), c.Conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    const QString grade = "select group_concat(concat(id_grade,'=',qtde+0e0) order by id_grade) from grademovimento "
                          "where numero='%1'";
    EXPECT_EQ(valor(grade.arg(r.Numero)), c.Novo);
    EXPECT_EQ(valor(grade.arg(c.Numero)), c.Resto);
  }
}

// The serial of a converted item leaves the stock of its product and company
// only; one another workstation ("12") sold meanwhile refuses the conversion,
// nothing altered. A supplier code that is no serial of the product is none.
TEST_F(ConversaoTest, SerialDoItemConvertidoSaiSoDoSeuProduto) {
  p.executa(
      "insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S-1','CP-1'),"
      "('LOJA','A','S-2','CP-1')");
  p.executa(
      "insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S-1','CP-1'),"
      "('LOJA','B','S-1','CP-1'),('FILIAL','A','S-1','CP-1'),('LOJA','A','S-2','CP-1')");
  QString recno =
      documento("os", "OR-00000001/24", "3", {"A:1:10:codigofornecedor='S-1'", "B:1:10:codigofornecedor='789'"});
  ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda");
  ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p.linhas("select concat(empresa,'|',codigo,'|',codigobarra) from serie order by 1"),
            (QStringList{"FILIAL|A|S-1", "LOJA|A|S-2", "LOJA|B|S-1"}));
  recno = documento("os", "OR-00000002/24", "3", {"A:1:10:codigofornecedor='S-2'"});
  DuasEstacoes e(p.amb);
  e.B.executa("delete from serie where empresa='LOJA' and codigo='A' and codigobarra='S-2'");
  const QString antes = retrato();
  p.roteiro.limpa();
  r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda");
  EXPECT_FALSE(r.Feita);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, a conversão não foi feita, nada foi alterado: o serial [S-2] do "
                                            "produto [A] não está mais no estoque"});
  EXPECT_EQ(retrato(), antes);
}

// The three conversions in place keep their recno and move no stock;
// "Reserva -> Pedido" numbers the order from the order counter and both
// reservation conversions leave the reserved quantities recounted.
// The entries renamed with the document keep their whole instalment suffix, on
// every road that renames them (the new document, a supplier order's entries
// taken by position, the in-place customer order): the 100th instalment must
// not become the 10th, nor "-F010" (the terms grid's row after "-F09") a
// second "-F01".
TEST_F(ConversaoTest, EntradasGuardamOSufixoInteiroDaParcela) {
  const struct {
    const char *Conversao, *Origem, *Codigo, *Numero;
    int Tipo;
  } casos[] = {{"Pré-Pedido -> Venda", "Pré-Pedido", "D", "PP-00000001/24", 2},
               {"Pedido Fornecedor -> Compra", "Pedido para Fornecedor", "9", "PF-00000001/24", 1},
               {"Pedido Cliente -> Venda", "Pedido Cliente", "6", "PD-00000009/24", 2},
               {"Pré-Pedido -> Venda", "Pré-Pedido", "D", "PP-1", 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Conversao) + " " + c.Numero);
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "grademovimento"})
      p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10,reservado=0");
    const QString recno = documento("venda", c.Numero, c.Codigo, {"A:2:10"});
    // The account centre's entries of a part-paid instalment too: the
    // remainders "-F01D" and "-F01DA" cut to "-F01" were the instalment itself.
    // A short old number's third remainder does not fit whole under the new
    // number: it takes a name of its own after its instalment, not "-F01".
    QStringList sufixos{"-F01", "-F010", "-F100", "-FR", "-F01D", "-F01DA"};
    const bool curto = QString(c.Numero).size() < 14;
    if (curto) sufixos << "-F01DDD";
    for (const QString& s : sufixos) financeiro("recpag", QString(c.Numero) + s, "JOSE", c.Tipo, 5);
    const ResultadoConversao r = converte(pedido("venda", recno, c.Origem), c.Conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    QStringList esperados;
    for (const QString& s : sufixos) esperados << r.Numero + (s == "-F01DDD" ? QString("-F01A") : s);
    EXPECT_EQ(valor("select group_concat(documento order by recno) from recpag"), esperados.join(","));
  }
}

// What 12 does to LOJA's documents after a0's conversion window read one: it
// switches them to another company, or renames LOJA (the rename carrying its
// headers, items, entries and products); the company they are in after it.
struct MudancaDeEmpresa {
  const char* Nome;
  QStringList DeB;
  const char* Agora;
};
const MudancaDeEmpresa kMudancasDeEmpresa[] = {
    {"trocado", {"update venda set empresa='FILIAL'", "update vendadet set empresa='FILIAL'",
                 "update grademovimento set empresa='FILIAL'", "update recpag set empresa='FILIAL'"},
     "FILIAL"},
    {"empresa renomeada",
     {"update empresa set descricao='LOJA NOVA' where descricao='LOJA'", "update venda set empresa='LOJA NOVA'",
      "update vendadet set empresa='LOJA NOVA'", "update grademovimento set empresa='LOJA NOVA'",
      "update recpag set empresa='LOJA NOVA'", "update estoque set empresa='LOJA NOVA' where empresa='LOJA'"},
     "LOJA NOVA"},
};
// LOJA and its products back where a rename of 12 took them.
void voltaALoja(Partida& P) {
  P.executa("update estoque set empresa='LOJA' where empresa='LOJA NOVA'");
  P.executa("update empresa set descricao='LOJA' where descricao='LOJA NOVA'");
}
// a0's refusal of a conversion of Numero, moved to Agora by 12.
QString RecusaDoMovimentoMudado(const QString& Numero, const char* Agora) {
  return QString("ana, a conversão não foi feita, nada foi alterado: o movimento %1 não está mais na empresa [LOJA] "
                 "(agora na empresa [%2]): foi trocado de empresa em outra estação, feche a janela e converta de novo")
      .arg(Numero, QString::fromLatin1(Agora));
}

// 12 switches the document to another company, or renames its company (the
// rename carrying its header, items, entries and products), after a0's window
// read it: a0's conversion is refused, nothing written, where in place the
// header took the new number and its items, grid rows and entries, looked for
// under the old name, kept the old one.
TEST_F(ConversaoTest, MovimentoTrocadoDeEmpresaEmOutraEstacaoNaoConverte) {
  DuasEstacoes e(p.amb);
  for (const char* conversao : {"Pedido Cliente -> Venda", "Pedido Cliente -> Simples Remessa"})
    for (const auto& m : kMudancasDeEmpresa) {
      SCOPED_TRACE(std::string(conversao) + ", " + m.Nome);
      for (const char* t : {"venda", "vendadet", "recpag", "grademovimento"}) p.executa(QString("delete from ") + t);
      voltaALoja(p);
      p.executa("update estoque set saldo=8,reservado=2 where codigo='A'");
      const QString numero = "PD-00000009/24";
      const QString recno = documento("venda", numero, "6", {"A:2:10"});
      p.executa(QString("insert into grademovimento (empresa,numero,codigo,tipo,qtde) values ('LOJA','%1','A','6',2)")
                    .arg(numero));
      financeiro("recpag", numero + "-F01", "JOSE", 2, 20);
      ConversaoMovimento janela(s, pedido("venda", recno, "Pedido Cliente"));
      recusadaDepoisDeOutraEstacao(janela, e.B, m.DeB, conversao, RecusaDoMovimentoMudado(numero, m.Agora));
    }
  voltaALoja(p);
}

// The same for a consigned sale made a sale, or its return settled: the
// consigned sale (and its return) switched to another company, or LOJA
// renamed, after a0's window read the document. a0 is refused, nothing
// written, where the sale and the entry were written with none of the items
// (looked for under LOJA) and the consignment was marked settled by that empty
// sale; from the return, numbers were drawn for LOJA and the documents written
// under the other name.
TEST_F(ConversaoTest, ConsignacaoTrocadaDeEmpresaEmOutraEstacaoNaoConverte) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* Conversao;
    bool DaDevolucao;  // from the return, else from the consigned sale
  } conversoes[] = {{"Venda Consignada -> Venda", false}, {"Venda Consignada -> Pedido", false},
                    {"Devolução de Venda Consignada -> Venda", true}};
  for (const auto& c : conversoes)
    for (const auto& m : kMudancasDeEmpresa) {
      SCOPED_TRACE(std::string(c.Conversao) + ", " + m.Nome);
      for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QString("delete from ") + t);
      voltaALoja(p);
      const QString vc = documento("venda", "VC-00000001/24", "A", {"A:4:10"});
      const QString recA = valor("select recno from vendadet where codigo='A'");
      const QString cd = documento("venda", "CD-00000001/24", "B", {QString("A:1:10:classificacaofiscal='%1'").arg(recA)},
                                   "placa='VC-00000001/24'");
      financeiro("recpag", "VC-00000001/24-F01", "JOSE", 2, 40);
      ConversaoMovimento janela(s, c.DaDevolucao ? pedido("venda", cd, "Devolução Venda Consignada")
                                                 : pedido("venda", vc, "Venda Consignada"));
      recusadaDepoisDeOutraEstacao(
          janela, e.B, m.DeB, c.Conversao,
          RecusaDoMovimentoMudado(c.DaDevolucao ? "CD-00000001/24" : "VC-00000001/24", m.Agora));
    }
  voltaALoja(p);
}

// The return's consigned sale switched to another company, or deleted, at 12
// after a0's window read the return (the return left where it was): a0 is
// refused naming the sale, nothing written, where the entry and the sale were
// written of none of its lines and the returned goods went out against nothing.
TEST_F(ConversaoTest, DevolucaoSemAVendaConsignadaNaEmpresaNaoConverte) {
  DuasEstacoes e(p.amb);
  for (const char* deB : {"update venda set empresa='FILIAL' where numero='VC-00000001/24'",
                          "delete from venda where numero='VC-00000001/24'"}) {
    SCOPED_TRACE(deB);
    for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QString("delete from ") + t);
    documento("venda", "VC-00000001/24", "A", {"A:4:10"});
    const QString recA = valor("select recno from vendadet where codigo='A'");
    const QString cd = documento("venda", "CD-00000001/24", "B", {QString("A:1:10:classificacaofiscal='%1'").arg(recA)},
                                 "placa='VC-00000001/24'");
    ConversaoMovimento janela(s, pedido("venda", cd, "Devolução Venda Consignada"));
    recusadaDepoisDeOutraEstacao(janela, e.B, {QString::fromLatin1(deB)}, "Devolução de Venda Consignada -> Venda",
                                 "ana, a conversão não foi feita, nada foi alterado: a venda consignada "
                                 "[VC-00000001/24] não está mais na empresa [LOJA]: foi excluída ou trocada de empresa "
                                 "em outra estação");
  }
}

TEST_F(ConversaoTest, ConversoesNoLugar) {
  struct Caso {
    const char* Conversao;
    const char* Origem;
    const char* Codigo;
    const char* Numero;
    const char* Prefixo;
    const char* Tipo;
  };
  const Caso casos[] = {{"Pedido Cliente -> Venda", "Pedido Cliente", "6", "PD-00000009/24", "VN-", "1"},
                        {"Reserva -> Venda", "Reserva", "H", "RS-00000009/24", "VN-", "1"},
                        {"Reserva -> Pedido", "Reserva", "H", "RS-00000009/24", "PD-", "6"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Conversao);
    for (const char* t : {"venda", "vendadet", "recpag", "grademovimento"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=8,reservado=2 where codigo='A'");
    const QString recno = documento("venda", c.Numero, c.Codigo, {"A:2:10", "B:1:10:tipo='R'"});
    p.executa(QString("insert into grademovimento (empresa,numero,codigo,tipo,qtde) values ('LOJA','%1','A','%2',2)")
                  .arg(c.Numero, c.Codigo));
    financeiro("recpag", QString(c.Numero) + "-F01", "JOSE", 2, 20);
    financeiro("recpag", QString(c.Numero) + "1-F01", "JOSE", 2, 7);  // another document's
    p.executa("delete from etentrega");
    p.executa(QString("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','%1','2024-03-10'),"
                      "('FILIAL','%1','2024-03-12')")
                  .arg(c.Numero));
    const ResultadoConversao r = converte(pedido("venda", recno, c.Origem), c.Conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_TRUE(r.Numero.startsWith(c.Prefixo));
    EXPECT_EQ(valor(QString("select concat(numero,'|',tipo,'|',placa) from venda where recno=%1").arg(recno)),
              r.Numero + "|" + c.Tipo + "|" + c.Numero);
    EXPECT_EQ(valor("select group_concat(concat(numero,tipo) order by codigo) from vendadet"),
              r.Numero + c.Tipo + "," + r.Numero + "R");
    EXPECT_EQ(valor("select concat(numero,tipo) from grademovimento"), r.Numero + c.Tipo);
    EXPECT_EQ(saldo("A"), "8");
    // Its delivery follows it; another company's stays.
    EXPECT_EQ(valor("select group_concat(concat(empresa,'|',numero) order by prazoentrega) from etentrega"),
              "LOJA|" + r.Numero + ",FILIAL|" + c.Numero);
    // A customer order's entries follow it; a reservation's stay.
    EXPECT_EQ(valor("select documento from recpag order by recno").startsWith(r.Numero), QString(c.Origem) == "Pedido Cliente");
    EXPECT_EQ(valor("select documento from recpag where valorprevisto=7"), QString(c.Numero) + "1-F01");
    if (QString(c.Origem) == "Reserva") {
      EXPECT_EQ(valor("select reservado+0e0 from estoque where codigo='A'"), "0");
    }
    EXPECT_EQ(p.roteiro.ultima().texto, QString(QString(c.Origem) == "Reserva" ? "Reserva (" : "Pedido cliente (") +
                                            c.Numero + ") convertido para (" + r.Numero + ")");
  }
}

TEST_F(ConversaoTest, OrdemDeServicoComNumeroSimilar) {
  s.Config.NumeracaoSimilar = true;
  const QString r1 = documento("os", "OR-00000042/24", "3", {"A:1:10"});
  EXPECT_EQ(converte(pedido("os", r1, "Orçamento"), "Orçamento -> Ordem de Serviço").Numero, "OS-00000042");
  // Taken already: the counter's next number.
  const QString r2 = documento("os", "OR-00000042/25", "3", {"A:1:10"});
  const ResultadoConversao r = converte(pedido("os", r2, "Orçamento"), "Orçamento -> Ordem de Serviço");
  EXPECT_NE(r.Numero, "OS-00000042");
  EXPECT_TRUE(r.Numero.startsWith("OS-"));
}

// A customer whose name another shop's customer bears too (FILIAL's, entered
// first, of a larger limit): the conversion holds the document against the
// limit of its company's customer, where it took FILIAL's and passed unasked.
TEST_F(ConversaoTest, LimiteDoClienteDaEmpresaDoDocumento) {
  const QString recno = documento("os", "OR-00000001/24", "3", {"A:2:10", "S:1:30"});
  p.executa("insert into cliente (fantasia,limitecredito,empresa) values ('JOSE',1000,'FILIAL'),('JOSE',40,'LOJA')");
  libera = false;
  liberacoes.clear();
  const QString antes = retrato();
  const ResultadoConversao r =
      converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda", [](OpcoesConversao& o) { o.ManterOrcamento = true; });
  EXPECT_FALSE(r.Feita);
  EXPECT_EQ(liberacoes.size(), 1);
  EXPECT_EQ(retrato(), antes);
}

// The checks before anything is written: the credit limit, the balance and a
// pre-order already turned into a single sale.
TEST_F(ConversaoTest, ChecagensAntesDeGravar) {
  // With a removed line, which the sale would not have.
  const QString recno = documento("os", "OR-00000001/24", "3", {"A:2:10", "S:1:30", "B:4:100:tipo='R'"});
  p.executa("insert into cliente (fantasia,limitecredito) values ('JOSE',0)");
  financeiro("recpag", "VN-X", "JOSE", 2, 60);
  struct Credito {
    double Limite;
    bool Libera;
    bool Feita;
    const char* Mensagem;  // the last message ("" none of the check's)
    int Liberacoes;
  };
  // 50 of the quotation (its removed line counts nothing) and 60 open: 110 in use.
  const Credito casos[] = {{0, false, true, "", 0},
                           {-1, true, false, "O cliente está com limite de crédito negativo não será possível fazer "
                                             "conversão !!!", 0},
                           {200, false, true, "", 0},
                           {100, false, false, "", 1},
                           {100, true, true, "", 1}};
  for (const Credito& c : casos) {
    SCOPED_TRACE(c.Limite);
    p.executa(QString("update cliente set limitecredito=%1").arg(c.Limite));
    libera = c.Libera;
    liberacoes.clear();
    p.roteiro.limpa();
    const QString antes = retrato();
    const ResultadoConversao r =
        converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda", [](OpcoesConversao& o) { o.ManterOrcamento = true; });
    EXPECT_EQ(r.Feita, c.Feita);
    EXPECT_EQ(liberacoes.size(), c.Liberacoes);
    if (*c.Mensagem) {
      EXPECT_EQ(p.roteiro.ultima().texto, c.Mensagem);
    }
    if (!c.Feita) {
      EXPECT_EQ(retrato(), antes);
    }
  }
  p.executa("update cliente set limitecredito=0");
  // The balance: short of A, refused unless negative stock is allowed.
  p.executa("update estoque set saldo=1 where codigo='A'");
  const QString antes = retrato();
  EXPECT_FALSE(converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda").Feita);
  EXPECT_EQ(p.roteiro.ultima().texto, "O ítem [Produto A] não tem saldo suficiente em estoque conversão abortada.");
  EXPECT_EQ(retrato(), antes);
  s.Config.EstoqueNegativo = true;
  EXPECT_TRUE(converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda").Feita);
  EXPECT_EQ(saldo("A"), "-1");
  // A pre-order whose nf names a sale already.
  const QString pp = documento("venda", "PP-00000001/24", "D", {"A:1:10"}, "nf='VN-00000003/24'");
  p.roteiro.limpa();
  const QString antesPp = retrato();
  EXPECT_FALSE(converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda Única").Feita);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana este Pré-Pedido ja foi convertido !!!");
  EXPECT_EQ(retrato(), antesPp);
}

// Another shop's customer bears the quotation's customer's name (entered
// first), blocked with a negative limit: the conversion weighs the limit of
// the quotation's company's customer, enough for it, and is made.
TEST_F(ConversaoTest, CreditoDoClienteDaEmpresaDoDocumento) {
  const QString recno = documento("os", "OR-00000001/24", "3", {"A:2:10"});
  p.executa("insert into cliente (fantasia,limitecredito,empresa) values ('JOSE',-1,'FILIAL'),('JOSE',200,'LOJA')");
  EXPECT_EQ(valor("select empresa from os where recno=" + recno), "LOJA");
  const ResultadoConversao r =
      converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda", [](OpcoesConversao& o) { o.ManterOrcamento = true; });
  EXPECT_TRUE(r.Feita) << p.roteiro.ultima().texto.toStdString();
  EXPECT_TRUE(liberacoes.isEmpty());
}

// The credit limit is the one of the document's company's customer (another
// shop's customer of the name, entered first, is not asked), and the amount
// in use is summed at the money's places: lines of 0,01, 0,38 and 0,75 on a
// limit of 1,14 are within it.
TEST_F(ConversaoTest, LimiteDeCreditoDoClienteDaEmpresaNasCasasDoDinheiro) {
  s.Config.EstoqueNegativo = true;
  libera = false;
  struct Caso {
    const char* Nome;
    const char* Clientes;  // the customers JOSE, in the order entered
    QStringList Itens;
    bool Feita;
    int Liberacoes;
  };
  const Caso casos[] = {
      {"a outra loja entrou antes", "('JOSE','FILIAL',10),('JOSE','LOJA',0)", {"A:1:50"}, true, 0},
      {"o limite da loja vale", "('JOSE','FILIAL',0),('JOSE','LOJA',10)", {"A:1:50"}, false, 1},
      {"no limite ao centavo", "('JOSE','LOJA',1.14)", {"A:1:0.01", "B:1:0.38", "S:1:0.75"}, true, 0},
      {"um centavo acima", "('JOSE','LOJA',1.13)", {"A:1:0.01", "B:1:0.38", "S:1:0.75"}, false, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"cliente", "os", "osdet", "venda", "vendadet", "recpag"})
      p.executa(QStringLiteral("delete from ") + t);
    p.executa(QStringLiteral("insert into cliente (fantasia,empresa,limitecredito) values ") + c.Clientes);
    const QString recno = documento("os", "OR-00000001/24", "3", c.Itens);
    liberacoes.clear();
    const ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda");
    EXPECT_EQ(r.Feita, c.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(liberacoes.size(), c.Liberacoes);
  }
}

// The balance checked before writing measures each line as the writing takes
// it: in its product's units (2 boxes of 12 need 24) and from its stock
// company's row.
TEST_F(ConversaoTest, ChecagemDeSaldoNasUnidadesENaEmpresaDoEstoque) {
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,reservado) values "
            "('FILIAL','A','Produto A','UN',0,'Produto','S',0)");
  const struct {
    const char* Caso;
    const char* Item;  // the line of A beside 1 of B
    double SaldoA;     // LOJA's A
    bool Feita;
  } casos[] = {
      {"duas caixas de 12, 10 em estoque", "A:2:120:unidade='CX';qtderelacionada=12", 10, false},
      {"duas caixas de 12, 24 em estoque", "A:2:120:unidade='CX';qtderelacionada=12", 24, true},
      {"estoque da filial vazio", "A:1:10:empresabaixa='FILIAL'", 100, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    p.executa(QString("update estoque set saldo=%1 where codigo='A' and empresa='LOJA'").arg(c.SaldoA));
    p.roteiro.limpa();
    const QString recno = documento("os", "OR-00000001/24", "3", {c.Item, "B:1:10"});
    EXPECT_EQ(converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda").Feita, c.Feita);
    if (!c.Feita) {
      EXPECT_EQ(p.roteiro.ultima().texto, "O ítem [Produto A] não tem saldo suficiente em estoque conversão abortada.");
      EXPECT_EQ(valor("select count(*) from venda"), "0");
    }
  }
}

// The balance is compared on the places quantities keep, before writing and
// while writing: 3 packs of 0,1 (0,30000000000000004 in double) and the lines
// 0,1 and 0,2 of one product (0,3 - 0,1 is 0,19999... in double) are covered by
// a balance of 0,3, and each line is converted.
TEST_F(ConversaoTest, SaldoConferidoNasCasasDaQuantidade) {
  const struct {
    const char *Caso, *Tabela, *Numero, *Tipo, *TipoNome, *Conversao;
    QStringList Itens;
  } casos[] = {
      {"orçamento de 3 pacotes de 0,1", "os", "OR-00000001/24", "3", "Orçamento", "Orçamento -> Venda",
       {"A:3:1:unidade='PC';qtderelacionada=0.1"}},
      {"orçamento de 0,1 e 0,2", "os", "OR-00000001/24", "3", "Orçamento", "Orçamento -> Venda", {"A:0.1:10", "A:0.2:10"}},
      {"pré-pedido de 0,1 e 0,2", "venda", "PP-00000001/24", "D", "Pré-Pedido", "Pré-Pedido -> Venda",
       {"A:0.1:10", "A:0.2:10"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=0.3 where codigo='A'");
    p.roteiro.limpa();
    const QString recno = documento(c.Tabela, c.Numero, c.Tipo, c.Itens);
    const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.TipoNome), c.Conversao);
    EXPECT_TRUE(r.Feita) << p.roteiro.textos().join(u'\n').toStdString();
    if (!r.Feita) continue;
    EXPECT_EQ(p.roteiro.textos().filter("saldo").join(u'\n'), "");
    EXPECT_EQ(valor(QString("select count(*) from vendadet where numero='%1'").arg(r.Numero)),
              QString::number(c.Itens.size()));
    EXPECT_EQ(saldo("A"), "0");
  }
}

// An item short of stock while writing is left out, told once after the
// commit; nothing converted rolls everything back.
TEST_F(ConversaoTest, ItensSemSaldoENenhumAtendeu) {
  produto("C", 1);
  p.executa("update estoque set saldo=1 where codigo='B'");
  s.Config.EstoqueNegativo = false;
  // The pre-order has no pre-check: the writing leaves B and C out, each told
  // in its own message.
  const QString pp = documento("venda", "PP-00000001/24", "D", {"A:2:10", "B:3:10", "C:2:10"});
  const ResultadoConversao r = converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda");
  ASSERT_TRUE(r.Feita);
  EXPECT_EQ(valor(QString("select group_concat(codigo) from vendadet where numero='%1'").arg(r.Numero)), "A");
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"ana não existe saldo para  [Produto B] nao será feita conversão desse "
                                             "ítem foi gerado log da ocorrência !!!",
                                             "ana não existe saldo para  [Produto C] nao será feita conversão desse "
                                             "ítem foi gerado log da ocorrência !!!"}));
  // A conversion that tells its success tells it in green.
  p.roteiro.limpa();
  const QString orc = documento("os", "OR-00000001/24", "3", {"A:1:10"});
  ASSERT_TRUE(converte(pedido("os", orc, "Orçamento"), "Orçamento -> Venda").Feita);
  EXPECT_EQ(p.roteiro.ultima().titulo, "Sucesso !!!");
  EXPECT_EQ(p.roteiro.ultima().corFonte, clGreen);
  // Part of a quotation's line converted: the balance is checked against the
  // quantity converted (2 of B's 10, on a balance of 3), not the whole line.
  p.executa("update estoque set saldo=3 where codigo='B'");
  p.roteiro.limpa();
  const QString parte = documento("os", "OR-00000002/24", "3", {"B:10:10:altura=2"});
  const ResultadoConversao rp = converte(pedido("os", parte, "Orçamento"), "Orçamento -> Venda");
  ASSERT_TRUE(rp.Feita) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor(QString("select group_concat(concat(codigo,qtde+0e0)) from vendadet where numero='%1'").arg(rp.Numero)),
            "B2");
  EXPECT_EQ(saldo("B"), "1");
  // A box of 12 on a balance of 1 is short before anything is written.
  p.roteiro.limpa();
  const QString caixa = documento("os", "OR-00000003/24", "3", {"B:1:120:unidade='CX';qtderelacionada=12"});
  EXPECT_FALSE(converte(pedido("os", caixa, "Orçamento"), "Orçamento -> Venda").Feita);
  EXPECT_EQ(p.roteiro.ultima().texto, "O ítem [Produto B] não tem saldo suficiente em estoque conversão abortada.");
  p.executa("update estoque set saldo=1 where codigo='A'");
  // Nothing attended: every table and counter as it was; the sale's number
  // is the next conversion's.
  p.executa("update estoque set saldo=0 where codigo='A'");
  const QString pp2 = documento("venda", "PP-00000002/24", "D", {"A:2:10", "B:3:10"});
  p.roteiro.limpa();
  const QString antes = retrato(), contadoresAntes = contadores();
  const QString vendas = valor("select coalesce(venda,0) from contador");
  EXPECT_FALSE(converte(pedido("venda", pp2, "Pré-Pedido"), "Pré-Pedido -> Venda").Feita);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "ana nenhum ítem atendeu ao processo de conversão, operação não foi executada !!!");
  EXPECT_EQ(retrato(), antes);
  EXPECT_EQ(contadores(), contadoresAntes);
  p.executa("update estoque set saldo=10 where codigo='A'");
  const ResultadoConversao depois = converte(pedido("venda", pp2, "Pré-Pedido"), "Pré-Pedido -> Venda");
  ASSERT_TRUE(depois.Feita) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(depois.Numero.startsWith(QString("VN-%1").arg(vendas.toLongLong() + 1, 8, 10, QChar(u'0'))))
      << depois.Numero.toStdString();
}

// A number that cannot be drawn (numbering per company, and the company has
// no row of its own) stops the conversion with one message naming why, told
// once the posting is undone: nothing written, no counter moved.
TEST_F(ConversaoTest, SemNumeroNadaEGravado) {
  const QString pp = documento("venda", "PP-00000001/24", "D", {"A:2:10"});
  // The company's row set aside for the test, put back after it.
  p.executa("update empresa set descricao='LOJA (fora)' where descricao='LOJA'");
  s.Base.Config.NumeracaoMultiEmpresa = true;
  p.roteiro.limpa();
  const QString antes = retrato(), contadoresAntes = contadores();
  EXPECT_FALSE(converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda").Feita);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, a conversão não foi feita, nada foi alterado: não foi possível gerar "
                                            "o número [VN]: empresa [LOJA] não encontrada na tabela de empresas"});
  EXPECT_EQ(retrato(), antes);
  EXPECT_EQ(contadores(), contadoresAntes);
  p.executa("update empresa set descricao='LOJA' where descricao='LOJA (fora)'");
}

// The last unit of C taken at till 12 while a0 converts a pre-order holding
// it: the conversion reads the balances under lock, leaves C out and tells so;
// the balance keeps the till's sale and never goes negative.
TEST_F(ConversaoTest, UltimaUnidadeVendidaEmOutraEstacaoDuranteAConversao) {
  DuasEstacoes e(p.amb);
  produto("C", 1);
  s.Config.EstoqueNegativo = false;
  const QString pp = documento("venda", "PP-00000001/24", "D", {"A:2:10", "C:1:10"});
  bool vendeu = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (!vendeu && Sql.contains("from estoque where codigo in")) {
      vendeu = true;
      e.B.executa("update estoque set saldo=saldo-1 where codigo='C'");
    }
    return 0;
  });
  const ResultadoConversao r = converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda");
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(vendeu);
  ASSERT_TRUE(r.Feita);
  EXPECT_EQ(valor(QString("select group_concat(codigo) from vendadet where numero='%1'").arg(r.Numero)), "A");
  EXPECT_EQ(p.roteiro.textos().value(0), "ana não existe saldo para  [Produto C] nao será feita conversão desse ítem "
                                         "foi gerado log da ocorrência !!!");
  EXPECT_EQ(saldo("C"), "0");
  EXPECT_EQ(saldo("A"), "8");
}

// A service order orders what it lacks from the supplier, once, counting the
// services' missing value in the order's total.
TEST_F(ConversaoTest, PedidoDeFornecedorDaOrdemDeServico) {
  s.Config.converterorcamentopedidofornecedor = true;
  s.Config.EstoqueNegativo = true;
  p.executa("update estoque set saldo=1,precocompra=4 where codigo='A'");
  p.executa("update estoque set saldo=-2,precocompra=3 where codigo='B'");
  p.executa("update estoque set precocompra=5 where codigo='S'");
  produto("C", 5);
  produto("D", 20);
  // Each line marked, A for 3 of its 5.
  const QString recno =
      documento("os", "OR-00000001/24", "3",
                {"A:5:10:altura=3", "B:1:10:altura=1", "S:2:30:altura=2", "C:3:10:altura=3",
                 "D:2:120:unidade='CX';qtderelacionada=12;altura=2"});
  const ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Ordem de Serviço");
  ASSERT_TRUE(r.Feita);
  // What each line lacked from the balance before it left: A had 1 for the 3
  // converted, so 2 are missing; B had -2, so its whole 1; C had 5 for 3 and
  // lacks nothing; D's 2 boxes of 12 take 24 of its 20, so 4 units at 4,00 are
  // ordered in its own unit; the service S keeps 0 and counts 2 in the total,
  // without an item.
  EXPECT_EQ(valor("select count(*) from venda where tipo='9'"), "1");
  EXPECT_EQ(valor("select concat(placa,'|',cliente,'|',total+0e0) from venda where tipo='9'"),
            r.Numero + "|Defina nome do Fornecedor|" + QString::number(2 * 4 + 1 * 3 + 2 * 5 + 4 * 4));
  EXPECT_EQ(valor("select group_concat(concat(codigo,qtde+0e0,unidade,'=',total+0e0) order by codigo) from vendadet "
                  "where tipo='9'"),
            "A2UN=8,B1UN=3,D4UN=16");
}

// A quotation line whose quantity to convert is above its quantity (3 units
// quoted, the quantity lowered after 5 were marked to convert) is refused
// naming it, nothing written: it sold 5 of the 3 quoted and left the quotation
// with -2 units and a negative total. A line converting its whole quantity
// still goes.
TEST_F(ConversaoTest, QuantidadeAConverterAcimaDaOrcadaRecusaAConversao) {
  const QString recno = documento("os", "OR-00000001/24", "3", {"A:3:10:altura=5", "B:2:10:altura=2"});
  const QString antes = retrato();
  p.roteiro.limpa();
  EXPECT_FALSE(converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda").Feita);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, a conversão não foi feita, nada foi alterado: a quantidade a ser "
                                            "convertida [5] do ítem [A] é maior que a quantidade orçada [3]"});
  EXPECT_EQ(retrato(), antes);
  p.executa("update osdet set altura=3 where codigo='A'");
  ASSERT_TRUE(converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda").Feita)
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select group_concat(concat(codigo,qtde+0e0) order by codigo) from vendadet"), "A3,B2");
}

// The order to the supplier cannot be numbered (its counter refuses to move):
// no window waits on the user while the conversion holds the quotation and the
// stock, the conversion is refused naming why once it is undone, and nothing
// is written.
TEST_F(ConversaoTest, PedidoDeFornecedorSemNumeroRecusaAConversao) {
  s.Config.converterorcamentopedidofornecedor = true;
  s.Config.EstoqueNegativo = true;
  p.executa("update estoque set saldo=1,precocompra=4 where codigo='A'");
  const QString recno = documento("os", "OR-00000001/24", "3", {"A:5:10:altura=3"});
  const QString antes = retrato();
  const kvtest::ContadorParado parado{p, "PedidoFornecedor"};
  p.roteiro.limpa();
  kvtest::MensagemNoLancamento janelas;
  EXPECT_FALSE(converte(pedido("os", recno, "Orçamento"), "Orçamento -> Ordem de Serviço").Feita);
  parado.Solta();
  EXPECT_FALSE(janelas.algumAberto());
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].contains("sem número de pedido de fornecedor: ") &&
              p.roteiro.textos()[0].contains("contador fora do ar"))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_EQ(retrato(), antes);
}

// What a service order lacks is ordered at the exact product of the units
// missing and the purchase price, rounded once: 0,21 missing (0,79 in stock for
// 1) at 22,50 is 4,73, where the double product (0,2099... times 22,50) gave 4,72.
TEST_F(ConversaoTest, PedidoDeFornecedorDaOrdemDeServicoNoProdutoExato) {
  s.Config.converterorcamentopedidofornecedor = true;
  s.Config.EstoqueNegativo = true;
  produto("E", 0.79, "precocompra=22.5");
  const QString recno = documento("os", "OR-00000001/24", "3", {"E:1:30:altura=1"});
  const ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Ordem de Serviço");
  ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select concat(total+0e0,'|',(select group_concat(concat(codigo,qtde+0e0,'=',total+0e0)) from "
                  "vendadet where tipo='9')) from venda where tipo='9'"),
            "4.73|E0.21=4.73");
}

// A supplier order made a purchase: the costs by the average rules, the
// previous cost kept on the same day, the product's supplier and price.
TEST_F(ConversaoTest, CustosDaCompra) {
  struct Caso {
    bool Ponderado;
    const char* DataItem;  // the supplier order item's date
    double Medio;          // the expected average cost
  };
  // Before: precocusto 6, customedio 5, saldo 10; entry 10 at 8 each.
  const Caso casos[] = {{true, "2024-03-10", 7}, {false, "2024-03-10", 6.5}, {false, "", 8}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.Ponderado ? "ponderado " : "simples ") + c.DataItem);
    for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10,precocusto=6,customedio=5,precocustoantigo=0,atualizado='2024-01-01',"
              "fornecedor='',precocompra=4 where codigo='A'");
    s.Config.CustoMudaValor = true;
    s.Config.metodocalculocustomedio = c.Ponderado;
    s.Config.compraalteraestoquefornecedor = true;
    s.Config.compramudavalor = true;
    const QString recno = documento("venda", "PF-00000001/24", "9",
                                    {QString("A:10:8") + (*c.DataItem ? "" : ":data=curdate()")}, "", "ACME");
    ASSERT_TRUE(converte(pedido("venda", recno, "Pedido para Fornecedor", "ACME"), "Pedido Fornecedor -> Compra").Feita)
        << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select concat_ws('|',saldo+0e0,precocusto+0e0,customedio+0e0,precocustoantigo+0e0,fornecedor,"
                    "precocompra+0e0,atualizado=curdate()) from estoque where codigo='A'"),
              QString("20|8|%1|6|ACME|8|1").arg(c.Medio));
  }
  // The weighted average counts a line in a related unit by the units it holds:
  // one box of 10 at 80 weighs as 10 units at 8.
  {
    for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
    p.executa("delete from unidade where descricao='CX'");
    p.executa("insert into unidade (descricao,unidade,relacao) values ('CX','UN',10)");
    p.executa("update estoque set saldo=10,precocusto=6,customedio=5,precocustoantigo=0,atualizado='2024-01-01' "
              "where codigo='A'");
    s.Config.metodocalculocustomedio = true;
    const QString rc = documento("venda", "PF-00000005/24", "9", {"A:1:80:unidade='CX';qtderelacionada=10"}, "", "ACME");
    ASSERT_TRUE(converte(pedido("venda", rc, "Pedido para Fornecedor", "ACME"), "Pedido Fornecedor -> Compra").Feita);
    EXPECT_EQ(valor("select concat_ws('|',saldo+0e0,customedio+0e0) from estoque where codigo='A'"), "20|7");
    s.Config.metodocalculocustomedio = false;
  }
  // Again on the same day: the previous cost stays 6.
  p.executa("update estoque set precocusto=9 where codigo='A'");
  for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
  const QString recno = documento("venda", "PF-00000002/24", "9", {"A:1:8"}, "", "ACME");
  ASSERT_TRUE(converte(pedido("venda", recno, "Pedido para Fornecedor", "ACME"), "Pedido Fornecedor -> Compra").Feita);
  EXPECT_EQ(valor("select concat_ws('|',precocusto+0e0,precocustoantigo+0e0) from estoque where codigo='A'"), "8|6");
  // A cost below a cent keeps the four places the columns hold.
  p.executa("update estoque set precocusto=0,customedio=0 where codigo='A'");
  for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
  const QString r2 = documento("venda", "PF-00000004/24", "9", {"A:100:0.0125"}, "", "ACME");
  ASSERT_TRUE(converte(pedido("venda", r2, "Pedido para Fornecedor", "ACME"), "Pedido Fornecedor -> Compra").Feita);
  EXPECT_EQ(valor("select concat_ws('|',precocusto+0e0,customedio+0e0) from estoque where codigo='A'"),
            "0.0125|0.0125");
  // Without the options the product keeps its supplier and purchase price.
  s.Config.compraalteraestoquefornecedor = false;
  s.Config.compramudavalor = false;
  p.executa("update estoque set fornecedor='X',precocompra=4 where codigo='A'");
  for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
  const QString r3 = documento("venda", "PF-00000003/24", "9", {"A:1:8"}, "", "ACME");
  ASSERT_TRUE(converte(pedido("venda", r3, "Pedido para Fornecedor", "ACME"), "Pedido Fornecedor -> Compra").Feita);
  EXPECT_EQ(valor("select concat_ws('|',fornecedor,precocompra+0e0) from estoque where codigo='A'"), "X|4");
}

// A supplier order of 2 boxes of 12 at 96 made a purchase: the cost per unit
// (8), the average weighing the 24 units that came in, the purchase price per
// unit as the movement screen's purchase writes it.
TEST_F(ConversaoTest, CustosDaCompraEmCaixas) {
  p.executa("insert into unidade (descricao,unidade,relacao) values ('CX','UN',12)");
  p.executa("update estoque set saldo=10,precocusto=6,customedio=5,precocustoantigo=0,atualizado='2024-01-01',"
            "fornecedor='',precocompra=4 where codigo='A'");
  s.Config.CustoMudaValor = true;
  s.Config.metodocalculocustomedio = true;
  s.Config.compramudavalor = true;
  const QString recno =
      documento("venda", "PF-00000001/24", "9", {"A:2:96:unidade='CX';qtderelacionada=12"}, "", "ACME");
  ASSERT_TRUE(converte(pedido("venda", recno, "Pedido para Fornecedor", "ACME"), "Pedido Fornecedor -> Compra").Feita)
      << p.roteiro.textos().join('|').toStdString();
  // (6 × 10 + 8 × 24) ÷ 34
  EXPECT_EQ(valor("select concat_ws('|',saldo+0e0,precocusto+0e0,customedio+0e0,precocompra+0e0) from estoque "
                  "where codigo='A'"),
            "34|8|7.4118|8");
}

// The product's PIS and COFINS rates (1,65 % and 7,6 %) add their share of the
// price to the unit cost: 8 + 0,132 + 0,608.
TEST_F(ConversaoTest, CustosDaCompraComPisECofins) {
  p.executa("update estoque set saldo=10,precocusto=6,customedio=0,precocustoantigo=0,atualizado='2024-01-01',"
            "pis=1.65,cofins=7.6 where codigo='A'");
  s.Config.CustoMudaValor = true;
  s.Config.metodocalculocustomedio = false;
  const QString recno = documento("venda", "PF-00000001/24", "9", {"A:10:8"}, "", "ACME");
  ASSERT_TRUE(converte(pedido("venda", recno, "Pedido para Fornecedor", "ACME"), "Pedido Fornecedor -> Compra").Feita)
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select concat_ws('|',precocusto+0e0,customedio+0e0) from estoque where codigo='A'"), "8.74|8.74");
}

// A consignment return settled: E brings the consigned goods in, S takes the
// returned ones out, N holds what stayed (an item without return whole).
TEST_F(ConversaoTest, DevolucaoDeConsignacao) {
  struct Caso {
    double DevolveA, DevolveB;  // -1: no return row
    const char* ItensN;
    double TotalN;
  };
  // N's lines: code, quantity, total and commission (5 % of each consigned line:
  // a line kept in part earns on the units kept).
  const Caso casos[] = {{4, 2, "", 0}, {1, -1, "A3=30/1.5,B2=40/2", 70}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.TotalN);
    for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QString("delete from ") + t);
    documento("venda", "VC-00000001/24", "A", {"A:4:10:comissao=5;vlcomissao=2", "B:2:20:comissao=5;vlcomissao=2"});
    financeiro("recpag", "VC-00000001/24-F01", "JOSE", 2, 80);
    financeiro("recpag", "VC-00000001/24-F100", "JOSE", 2, 1);
    QStringList itens;
    const QString recA = valor("select recno from vendadet where codigo='A'");
    const QString recB = valor("select recno from vendadet where codigo='B'");
    if (c.DevolveA >= 0) itens << QString("A:%1:10:classificacaofiscal='%2'").arg(c.DevolveA).arg(recA);
    if (c.DevolveB >= 0) itens << QString("B:%1:20:classificacaofiscal='%2'").arg(c.DevolveB).arg(recB);
    const QString r = documento("venda", "CD-00000001/24", "B", itens, "placa='VC-00000001/24'");
    const QString antes = saldo("A") + saldo("B");
    const ResultadoConversao res =
        converte(pedido("venda", r, "Devolução Venda Consignada"), "Devolução de Venda Consignada -> Venda");
    ASSERT_TRUE(res.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(p.roteiro.ultima().texto, "Gerado movimento número (" + res.Numero + ") ");
    EXPECT_EQ(valor(QString("select concat(tipo,'|',total+0e0,'|',placa) from venda where numero='%1'").arg(res.Numero)),
              QString("1|%1|VC-00000001/24").arg(c.TotalN));
    EXPECT_EQ(valor(QString("select group_concat(concat(codigo,qtde+0e0,'=',total+0e0,'/',vlcomissao+0e0) order by "
                            "codigo) from vendadet where numero='%1'")
                        .arg(res.Numero)),
              c.ItensN);
    EXPECT_EQ(valor("select concat(total+0e0,'|',placa) from venda where tipo='4'"), "80|VC-00000001/24");
    EXPECT_EQ(valor("select placa from venda where numero='VC-00000001/24'"), res.Numero);
    EXPECT_EQ(valor("select count(*) from vendadet where tipo='5'"), QString::number(itens.size()));
    EXPECT_EQ(valor("select group_concat(documento order by recno) from recpag"),
              res.Numero + "-F01," + res.Numero + "-F100");
    EXPECT_EQ(saldo("A") + saldo("B"), antes);  // no balance moves
  }
}

// A consigned line's discount value is taken from each unit, a sale's, an
// order's, an internal entry's and a quotation's from the whole line: a line
// crossing between them takes its discount in the new document's way, its
// total as it was. 5 consigned at 20,00 with 2,00 off each (90,00) are a sale's
// line with 10,00 off, where it kept 2,00, read by a sale as the whole line's
// (98,00); kept 4 of
// them after 1 came back, 8,00 off; 10,00 off a quotation's 5 units is 2,00 off
// each consigned unit, where each gave 10,00 off (50,00 left).
TEST_F(ConversaoTest, DescontoDaLinhaConsignadaNoDocumentoNovo) {
  const struct {
    const char *Conversao, *Origem, *Tabela, *Codigo, *Numero, *Item;
    bool Devolve;        // one unit brought back first
    const char* Novo;    // the new document's line: qtde|total|vldesconto
    const char* Entrada; // the internal entry's line ("" none)
  } casos[] = {
      {"Venda Consignada -> Venda", "Venda Consignada", "venda", "A", "VC-00000001/24", "A:5:20:vldesconto=2;total=90",
       false, "5|90|10", "5|90|10"},
      {"Venda Consignada -> Pedido", "Venda Consignada", "venda", "A", "VC-00000001/24", "A:5:20:vldesconto=2;total=90",
       false, "5|90|10", "5|90|10"},
      {"Devolução de Venda Consignada -> Venda", "Devolução Venda Consignada", "venda", "A", "VC-00000001/24",
       "A:5:20:vldesconto=2;total=90", true, "4|72|8", "5|90|10"},
      {"Orçamento -> Consignação", "Orçamento", "os", "3", "OR-00000001/24", "A:5:20:vldesconto=10;total=90", false,
       "5|90|2", ""},
  };
  const auto linha = [this](const QString& Onde) {
    return valor("select concat_ws('|',qtde+0e0,total+0e0,vldesconto+0e0) from vendadet where " + Onde);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Conversao);
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10,reservado=0");
    QString recno = documento(c.Tabela, c.Numero, c.Codigo, {QString::fromLatin1(c.Item)});
    if (c.Devolve) {
      const QString recA = valor("select recno from vendadet where codigo='A'");
      recno = documento("venda", "CD-00000001/24", "B", {QString("A:1:20:classificacaofiscal='%1';vldesconto=2;total=18").arg(recA)},
                        "placa='VC-00000001/24'");
    }
    const ResultadoConversao r = converte(pedido(c.Devolve ? "venda" : c.Tabela, recno, QString::fromUtf8(c.Origem)),
                                          QString::fromUtf8(c.Conversao));
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(linha("numero='" + r.Numero + "'"), c.Novo);
    EXPECT_EQ(linha("tipo='4'"), c.Entrada);
  }
}

// The units a consigned line keeps are charged at the exact product rounded
// once: 0,79 of 1 at 22,50 brought back leaves 0,21, 4,73 (4,72 by the double
// product, 0,2099... times 22,50). What came back is counted in the consigned
// line's units: 2 boxes of 12 consigned and 6 units brought back leave 1,5 box
// charged, where the 6 were taken for boxes and 4 boxes charged of the 2.
TEST_F(ConversaoTest, DevolucaoDeConsignacaoParcialNoProdutoExato) {
  const struct {
    const char* Consignado;  // the consigned line, then the returned one (its recno named)
    const char* Devolvido;
    const char* Cobrado;
  } casos[] = {
      {"A:1:22.5", "A:0.79:22.5:classificacaofiscal='%1'", "4.73|A0.21=4.73"},
      {"A:2:120:qtderelacionada=12", "A:6:10:classificacaofiscal='%1',qtderelacionada=1", "180|A1.5=180"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Devolvido);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    documento("venda", "VC-00000001/24", "A", {QString::fromLatin1(c.Consignado)});
    const QString recA = valor("select recno from vendadet where codigo='A'");
    const QString r = documento("venda", "CD-00000001/24", "B", {QString::fromLatin1(c.Devolvido).arg(recA)},
                                "placa='VC-00000001/24'");
    const ResultadoConversao res =
        converte(pedido("venda", r, "Devolução Venda Consignada"), "Devolução de Venda Consignada -> Venda");
    ASSERT_TRUE(res.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor(QString("select concat(total+0e0,'|',(select group_concat(concat(codigo,qtde+0e0,'=',total+0e0)) "
                            "from vendadet where numero='%1')) from venda where numero='%1'")
                        .arg(res.Numero)),
              QString::fromLatin1(c.Cobrado));
  }
}

// Goods brought back in two returns: the sale made from either return charges
// the customer only for what neither brought back, where the first return
// alone was taken off (5 consigned, 2 and 1 returned, charged 3 instead of 2).
TEST_F(ConversaoTest, DevolucaoDeConsignacaoEmDuasDevolucoes) {
  documento("venda", "VC-00000001/24", "A", {"A:5:10", "B:2:20"});
  const QString recA = valor("select recno from vendadet where codigo='A'");
  const QString recB = valor("select recno from vendadet where codigo='B'");
  const QString cd1 = documento("venda", "CD-00000001/24", "B", {QString("A:2:10:classificacaofiscal='%1'").arg(recA)},
                                "placa='VC-00000001/24'");
  const QString cd2 = documento("venda", "CD-00000002/24", "B",
                                {QString("A:1:10:classificacaofiscal='%1'").arg(recA),
                                 QString("B:2:20:classificacaofiscal='%1'").arg(recB)},
                                "placa='VC-00000001/24'");
  for (const QString& r : {cd2, cd1}) {
    SCOPED_TRACE(r.toStdString());
    p.executa("delete from venda where tipo in ('1','4','5')");
    p.executa("delete from vendadet where tipo in ('1','4','5')");
    const ResultadoConversao res =
        converte(pedido("venda", r, "Devolução Venda Consignada"), "Devolução de Venda Consignada -> Venda");
    ASSERT_TRUE(res.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor(QString("select concat(total+0e0,'|',(select group_concat(concat(codigo,qtde+0e0,'=',total+0e0)) "
                            "from vendadet where numero='%1')) from venda where numero='%1'")
                        .arg(res.Numero)),
              "20|A2=20");
  }
}

// A pre-order makes one single sale. Kept after it, it names the sale, so a
// second conversion is refused by the window's check; one converted at another
// workstation after this one's check passed is refused under lock inside the
// posting. Neither writes anything, where each made a sale of its own.
TEST_F(ConversaoTest, PrePedidoDeVendaUnicaConvertidoUmaSoVez) {
  const auto manter = [](OpcoesConversao& o) { o.ManterPrePedido = true; };
  const QString pp = documento("venda", "PP-00000001/24", "D", {"A:2:10"});
  const ResultadoConversao r = converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda Única", manter);
  ASSERT_TRUE(r.Feita);
  EXPECT_EQ(valor("select nf from venda where recno=" + pp), r.Numero);
  p.roteiro.limpa();
  QString antes = retrato();
  EXPECT_FALSE(converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda Única", manter).Feita);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana este Pré-Pedido ja foi convertido !!!"});
  EXPECT_EQ(retrato(), antes);

  // Another workstation converts the second pre-order once this one's check
  // has passed, just before its posting reads the pre-order.
  const QString pp2 = documento("venda", "PP-00000002/24", "D", {"B:1:10"});
  DuasEstacoes e(p.amb);
  SessaoMovimento s12 = s;
  s12.Base = e.B.Sessao(s.Base);
  bool feita12 = false;
  AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("select * from venda where recno"); },
                       [&] {
                         std::thread([&] {
                           OpcoesConversao o;
                           o.Conversao = QStringLiteral("Pré-Pedido -> Venda Única");
                           o.ManterPrePedido = true;
                           feita12 = ConversaoMovimento(s12, pedido("venda", pp2, "Pré-Pedido")).Executa(o).Feita;
                         }).join();
                       });
  p.roteiro.limpa();
  EXPECT_FALSE(converte(pedido("venda", pp2, "Pré-Pedido"), "Pré-Pedido -> Venda Única", manter).Feita);
  ASSERT_TRUE(outra.disparou());
  EXPECT_TRUE(feita12);
  const QString venda12 = valor("select nf from venda where recno=" + pp2);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana, a conversão não foi feita, nada foi alterado: o Pré-Pedido "
                                      "[PP-00000002/24] já foi convertido na venda [" + venda12 + "]");
  EXPECT_EQ(valor("select count(*) from venda where tipo='1'"), "2") << "one sale of each pre-order";
  EXPECT_EQ(saldo("A") + "|" + saldo("B"), "8|9");
}

// The sale a pre-order's nf names after its single sale is no fiscal note: the
// documents later made of the kept pre-order (a sale, an order, a service
// order) are written with no note, so they take items and are no issued note.
TEST_F(ConversaoTest, VendaUnicaNomeadaNoPrePedidoNaoSegueComoNota) {
  const auto manter = [](OpcoesConversao& o) { o.ManterPrePedido = true; };
  const auto naoManter = [](OpcoesConversao& o) { o.ManterPrePedido = false; };
  struct Caso {
    const char *Conversao, *Tabela, *Tipo;
  } casos[] = {{"Pré-Pedido -> Venda", "venda", "1"},
               {"Pré-Pedido -> Pedido", "venda", "6"},
               {"Pré-Pedido -> Ordem de Serviço", "os", "0"}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Conversao);
    const QString numero = QStringLiteral("PP-0000001%1/24").arg(++n);
    const QString pp = documento("venda", numero, "D", {"A:1:10"});
    const ResultadoConversao unica =
        converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda Única", manter);
    ASSERT_TRUE(unica.Feita);
    ASSERT_EQ(valor("select nf from venda where recno=" + pp), unica.Numero);
    const ResultadoConversao r = converte(pedido("venda", pp, "Pré-Pedido"), c.Conversao, naoManter);
    ASSERT_TRUE(r.Feita);
    EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',coalesce(nf,'')) from %1 where numero='%2'")
                        .arg(QString::fromLatin1(c.Tabela), r.Numero)),
              QString::fromLatin1(c.Tipo) + u'|');
  }
}

// A return converted at a0 while 12 converts the consigned sale's return first
// (its sale naming the consignment is stored just before a0's posting): a0
// charges the customer no second time, writes nothing and says why.
TEST_F(ConversaoTest, DevolucaoDeConsignacaoEfetivadaEmOutraEstacao) {
  documento("venda", "VC-00000001/24", "A", {"A:5:10"});
  const QString recA = valor("select recno from vendadet where codigo='A'");
  const QString cd = documento("venda", "CD-00000001/24", "B", {QString("A:2:10:classificacaofiscal='%1'").arg(recA)},
                               "placa='VC-00000001/24'");
  DuasEstacoes e(p.amb);
  const QString antes = retrato(), contadoresAntes = contadores();
  p.roteiro.limpa();
  AntesDoComando outra([](const QString& Sql) { return Sql.contains("select numero,total,placa,empresa from venda"); },
                       [&] {
                         e.B.executa("insert into venda (empresa,numero,tipo,placa,cliente,total) values "
                                     "('LOJA','VN-00000009/12','1','VC-00000001/24','JOSE',30)");
                       });
  const ResultadoConversao r =
      converte(pedido("venda", cd, "Devolução Venda Consignada"), "Devolução de Venda Consignada -> Venda");
  ASSERT_TRUE(outra.disparou());
  EXPECT_FALSE(r.Feita);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, a conversão não foi feita, nada foi alterado: a venda consignada "
                                            "[VC-00000001/24] já foi efetivada em outra estação, na venda "
                                            "[VN-00000009/12]"});
  e.B.executa("delete from venda where numero='VN-00000009/12'");
  EXPECT_EQ(retrato(), antes);
  EXPECT_EQ(contadores(), contadoresAntes);
}

// The nature of operation chosen in the window's list: the new document
// carries it as the table holds it, and one deleted at 12 after a0's window
// listed the natures refuses the conversion, nothing written and no number
// drawn, where the document was written with a code the natures' table no
// longer holds (the movement screen then refuses it and its note has no
// description). Both roads that take the chosen nature: a copy and a
// consignment return settled.
TEST_F(ConversaoTest, NaturezaEscolhidaExcluidaEmOutraEstacaoNaoConverte) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* Conversao;
    bool Devolucao;
  } casos[] = {{"Pré-Pedido -> Venda", false}, {"Devolução de Venda Consignada -> Venda", true}};
  for (const auto& c : casos)
    for (const bool excluida : {false, true}) {
      SCOPED_TRACE(std::string(c.Conversao) + (excluida ? ", excluída" : ", existe"));
      for (const char* t : {"venda", "vendadet", "recpag", "natureza"}) p.executa(QString("delete from ") + t);
      p.executa("insert into natureza (codigo,descricao) values ('5.102','VENDA')");
      QString recno, tipoOrigem;
      if (c.Devolucao) {
        documento("venda", "VC-00000001/24", "A", {"A:4:10"});
        const QString recA = valor("select recno from vendadet where codigo='A'");
        recno = documento("venda", "CD-00000001/24", "B", {QString("A:1:10:classificacaofiscal='%1'").arg(recA)},
                          "placa='VC-00000001/24'");
        tipoOrigem = "Devolução Venda Consignada";
      } else {
        recno = documento("venda", "PP-00000009/24", "D", {"A:2:10"});
        tipoOrigem = "Pré-Pedido";
      }
      ConversaoMovimento janela(s, pedido("venda", recno, tipoOrigem));
      if (excluida) e.B.executa("delete from natureza where codigo='5.102'");
      const QString antes = retrato(), contadoresAntes = contadores();
      p.roteiro.limpa();
      OpcoesConversao o;
      o.Conversao = c.Conversao;
      o.Cfop = "5.102";
      const ResultadoConversao r = janela.Executa(o);
      if (!excluida) {
        ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
        EXPECT_EQ(valor(QString("select natureza from venda where numero='%1'").arg(r.Numero)), "5.102");
        continue;
      }
      EXPECT_FALSE(r.Feita);
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{"ana, a conversão não foi feita, nada foi alterado: a Natureza da Operação [5.102] não "
                            "existe mais (excluída em outra estação), escolha outra"});
      EXPECT_EQ(retrato(), antes);
      EXPECT_EQ(contadores(), contadoresAntes);
    }
}

// Removed lines stay where they are: neither the consigned sale's nor the
// return's enter the internal documents, and the sale made of the consignment
// charges only its lines, where a removed line of 2 x 20,00 was sold as one.
TEST_F(ConversaoTest, ConsignacaoSemLinhasRemovidas) {
  struct Caso {
    const char* Conversao;
    bool DaDevolucao;   // converted from the return, else from the consigned sale
    const char* Linhas;  // N|E|S: the lines of each (code, quantity, total)
  } casos[] = {{"Devolução de Venda Consignada -> Venda", true, "A3=30|A4=40|A1=10"},
               {"Venda Consignada -> Venda", false, "A4=40|A4=40|"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Conversao);
    for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
    const QString vc = documento("venda", "VC-00000001/24", "A", {"A:4:10", "B:2:20:tipo='R'"});
    const QString recA = valor("select recno from vendadet where codigo='A'");
    const QString cd =
        documento("venda", "CD-00000001/24", "B",
                  {QString("A:1:10:classificacaofiscal='%1'").arg(recA),
                   QString("A:1:10:classificacaofiscal='%1';tipo='R'").arg(recA)},
                  "placa='VC-00000001/24'");
    const ResultadoConversao r =
        c.DaDevolucao ? converte(pedido("venda", cd, "Devolução Venda Consignada"), c.Conversao)
                      : converte(pedido("venda", vc, "Venda Consignada"), c.Conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    const QString linhas = "(select coalesce(group_concat(concat(codigo,qtde+0e0,'=',total+0e0) order by recno),'') "
                           "from vendadet d where d.numero=(select numero from venda where %1 limit 1))";
    EXPECT_EQ(valor("select concat_ws('|'," + linhas.arg("numero='" + r.Numero + "'") + "," + linhas.arg("tipo='4'") +
                    "," + linhas.arg("tipo='5'") + ")"),
              c.Linhas);
    EXPECT_EQ(valor(QString("select total+0e0 from venda where numero='%1'").arg(r.Numero)),
              QString(c.Linhas).section('=', 1, 1).section('|', 0, 0));
    // Settled from its return, the consigned sale is worth its lines that
    // count (A 4 x 10), where its removed line (B, 40) was summed in as well.
    if (c.DaDevolucao) EXPECT_EQ(valor("select total+0e0 from venda where numero='VC-00000001/24'"), "40");
  }
}

// A consigned sale already made a sale or order (here before, by one of its
// returns, or at 12 since a0's window opened: stored just before a0's posting)
// is not converted again: a0 writes nothing and says why, where the customer
// was charged a second time and the goods came into the entry twice.
TEST_F(ConversaoTest, ConsignacaoJaEfetivadaNaoConverteDeNovo) {
  enum Antes { Aqui, PelaDevolucao, OutraEstacao };
  DuasEstacoes e(p.amb);
  for (const Antes antes : {Aqui, PelaDevolucao, OutraEstacao}) {
    SCOPED_TRACE(int(antes));
    for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QString("delete from ") + t);
    const QString vc = documento("venda", "VC-00000001/24", "A", {"A:4:10"});
    const QString recA = valor("select recno from vendadet where codigo='A'");
    QString feita = "VN-00000009/12";
    std::optional<AntesDoComando> outra;
    if (antes == Aqui) {
      const ResultadoConversao r = converte(pedido("venda", vc, "Venda Consignada"), "Venda Consignada -> Venda");
      ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
      feita = r.Numero;
    } else if (antes == PelaDevolucao) {
      const QString cd = documento("venda", "CD-00000001/24", "B",
                                   {QString("A:1:10:classificacaofiscal='%1'").arg(recA)}, "placa='VC-00000001/24'");
      const ResultadoConversao r =
          converte(pedido("venda", cd, "Devolução Venda Consignada"), "Devolução de Venda Consignada -> Venda");
      ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
      feita = r.Numero;
    } else {
      outra.emplace([](const QString& Sql) { return Sql.contains("select * from venda where recno="); },
                    [&] {
                      e.B.executa("insert into venda (empresa,numero,tipo,placa,cliente,total) values "
                                  "('LOJA','VN-00000009/12','1','VC-00000001/24','JOSE',40)");
                    });
    }
    const QString retratoAntes = retrato(), contadoresAntes = contadores();
    p.roteiro.limpa();
    const ResultadoConversao r = converte(pedido("venda", vc, "Venda Consignada"), "Venda Consignada -> Pedido");
    if (outra) {
      ASSERT_TRUE(outra->disparou());
      e.B.executa("delete from venda where numero='VN-00000009/12'");
    }
    EXPECT_FALSE(r.Feita);
    EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, a conversão não foi feita, nada foi alterado: a venda consignada "
                                              "[VC-00000001/24] já foi efetivada na venda [" + feita + "]"});
    EXPECT_EQ(retrato(), retratoAntes);
    EXPECT_EQ(contadores(), contadoresAntes);
  }
}

// A consigned sale made an order: every item to N and to E; in a partial
// conversion the items carried are marked; a kit's component line names the
// order's kit line.
TEST_F(ConversaoTest, ConsignacaoEmPedido) {
  const QString c = documento("venda", "VC-00000001/24", "A", {"A:4:10:converte='*'", "B:2:20"});
  p.executa("update vendadet d join vendadet k on k.numero=d.numero and k.codigo='A' set d.recnokit=k.recno where "
            "d.numero='VC-00000001/24' and d.codigo='B'");
  const ResultadoConversao r = converte(pedido("venda", c, "Venda Consignada"), "Venda Consignada -> Pedido");
  ASSERT_TRUE(r.Feita);
  EXPECT_TRUE(r.Numero.startsWith("PD-"));
  EXPECT_EQ(p.roteiro.ultima().texto, "Gerado Pedido Número (" + r.Numero + ") ");
  EXPECT_EQ(valor(QString("select concat(total+0e0,placa) from venda where numero='%1'").arg(r.Numero)),
            "80VC-00000001/24");
  EXPECT_EQ(valor("select concat(total+0e0,placa) from venda where tipo='4'"), "80VC-00000001/24");
  EXPECT_EQ(valor("select placa from venda where recno=" + c), r.Numero);
  EXPECT_EQ(valor("select group_concat(convertido order by codigo) from vendadet where numero='VC-00000001/24'"), "*,*");
  EXPECT_EQ(saldo("A"), "10");
  EXPECT_EQ(valor(QString("select count(*) from vendadet d join vendadet k on k.recno=d.recnokit where "
                          "d.numero='%1' and d.codigo='B' and k.numero='%1' and k.codigo='A'")
                      .arg(r.Numero)),
            "1");
}

// The consignment conversions copy each line's related quantity with its unit
// and the company whose stock it takes: a consigned box of 12 of the branch's
// stock stays a box of 12 of the branch's stock in the entry, the exit and the
// sale or order made of what the customer kept (undone, each gives its units
// back to the branch, not to the shop).
TEST_F(ConversaoTest, ConsignacaoCopiaAQuantidadeRelacionada) {
  struct Caso {
    const char* Origem;
    const char* Conversao;
  };
  const Caso casos[] = {{"Devolução Venda Consignada", "Devolução de Venda Consignada -> Venda"},
                        {"Venda Consignada", "Venda Consignada -> Pedido"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Conversao);
    for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QString("delete from ") + t);
    QString origem =
        documento("venda", "VC-00000001/24", "A", {"A:4:120:unidade='CX';qtderelacionada=12;empresabaixa='FILIAL'"});
    if (QString(c.Origem).startsWith("Devolução")) {
      const QString recA = valor("select recno from vendadet where codigo='A'");
      origem = documento(
          "venda", "CD-00000001/24", "B",
          {QString("A:1:120:unidade='CX';qtderelacionada=12;empresabaixa='FILIAL';classificacaofiscal='%1'").arg(recA)},
          "placa='VC-00000001/24'");
    }
    const ResultadoConversao r = converte(pedido("venda", origem, c.Origem), c.Conversao);
    ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor(QString("select group_concat(concat(tipo,unidade,qtderelacionada+0e0,coalesce(empresabaixa,'')) "
                            "order by tipo) from vendadet where numero not in ('VC-00000001/24','CD-00000001/24')")),
              QString(c.Origem).startsWith("Devolução") ? "1CX12FILIAL,4CX12FILIAL,5CX12FILIAL"
                                                         : "4CX12FILIAL,6CX12FILIAL");
  }
}

// All or nothing: a failure at each statement of a conversion leaves every
// table as it was.
TEST_F(ConversaoTest, TudoOuNada) {
  struct Caso {
    const char* Conversao;
    const char* Origem;
    const char* Tabela;
    const char* Codigo;
    const char* Numero;
  };
  const Caso casos[] = {{"Orçamento -> Reserva", "Orçamento", "os", "3", "OR-00000001/24"},
                        {"Pedido Fornecedor -> Compra", "Pedido para Fornecedor", "venda", "9", "PF-00000001/24"},
                        {"Reserva -> Pedido", "Reserva", "venda", "H", "RS-00000001/24"},
                        {"Devolução de Venda Consignada -> Pedido", "Devolução Venda Consignada", "venda", "B",
                         "CD-00000001/24"}};
  s.Config.CustoMudaValor = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Conversao);
    const auto monta = [&] {
      for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "grademovimento"})
        p.executa(QString("delete from ") + t);
      p.executa("update estoque set saldo=if(codigo='S',0,10),reservado=0,customedio=0,precocusto=0,fornecedor=''");
      documento("venda", "VC-00000009/24", "A", {"A:2:10"});
      const QString recno = documento(c.Tabela, c.Numero, c.Codigo, {"A:2:10", "B:1:10"},
                                      QString(c.Codigo) == "B" ? "placa='VC-00000009/24'" : "");
      p.executa(QString("insert into grademovimento (empresa,numero,codigo,tipo,qtde) values ('LOJA','%1','A','%2',2)")
                    .arg(c.Numero, c.Codigo));
      financeiro("recpag", QString(c.Numero) + "-F01", "JOSE", QString(c.Codigo) == "9" ? 1 : 2, 30);
      return recno;
    };
    QString recno = monta();
    const QString antes = retrato();
    QStringList comandos;
    // The statements of the posting, the counters' draws among them, not the
    // recount of the reserved quantities after its commit.
    bool comecou = false, terminou = false;
    const auto daPostagem = [&](const QString& Sql) {
      const bool dentro = EmLancamento();
      if (dentro && !terminou) comecou = true;
      if (!dentro && comecou) terminou = true;
      return dentro && !terminou && !Sql.startsWith("select", Qt::CaseInsensitive);
    };
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      if (daPostagem(Sql)) comandos << Sql.left(60);
      return 0;
    });
    ASSERT_TRUE(converte(pedido(c.Tabela, recno, c.Origem), c.Conversao).Feita);
    kv::teste::defineFalhaLancamento({});
    ASSERT_NE(retrato(), antes);
    ASSERT_GE(comandos.size(), 4);
    for (int i = 0; i < comandos.size(); ++i) {
      SCOPED_TRACE(comandos[i].toStdString());
      recno = monta();
      ASSERT_EQ(retrato(), antes);
      // The i-th statement is failed where it comes again (by its text and
      // occurrence: the tax routine writes the items' ICMS only when it
      // changes them, so the count of statements may differ between runs).
      const int ocorrencia = int(std::count(comandos.begin(), comandos.begin() + i + 1, comandos[i]));
      int vistas = 0;
      bool falhou = false;
      comecou = terminou = false;
      kv::teste::defineFalhaLancamento([&](const QString& Sql) {
        if (!daPostagem(Sql) || Sql.left(60) != comandos[i]) return 0;
        if (++vistas != ocorrencia) return 0;
        falhou = true;
        return 1064;
      });
      const QString contadoresAntes = contadores();
      const bool feita = converte(pedido(c.Tabela, recno, c.Origem), c.Conversao).Feita;
      kv::teste::defineFalhaLancamento({});
      if (!falhou) continue;
      EXPECT_FALSE(feita);
      EXPECT_EQ(retrato(), antes);
      // Nor a number drawn.
      EXPECT_EQ(contadores(), contadoresAntes);
    }
  }
}

// The new document's total with the ICMS-ST estimated from the items' rate and
// MVA, or the retained total the tax routine computes when the company's
// option asks for it.
TEST_F(ConversaoTest, TotalComESemIcmsRetido) {
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao,siglaestado,calcularicmsretido) values ('LOJA','BA','F')");
  p.executa("delete from estado");
  p.executa("insert into estado (codigo,descricao,icmsvenda,icmscompra,icmssubstituicao,margemlucropresumida,mva) "
            "values ('BA','BAHIA',20.5,12,17,30,0)");
  // 100 + IPI 10 + ST: estimated 18% of (100 + 0.4 x 100) = 25.2; retained 27.72.
  for (const char* retido : {"F", "T"}) {
    SCOPED_TRACE(retido);
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    p.executa(QString("update empresa set calcularicmsretido='%1'").arg(retido));
    const QString recno = documento(
        "os", "OR-00000001/24", "3",
        {"A:1:100:icms=0;icmssubstituicao=18;mva=0.4;vlipi=10;sittrib='010';piscst='01'"},
        "acrescimototal=2,descontototal=7,comissao=4.5,comissaobase=5");
    const ResultadoConversao r = converte(pedido("os", recno, "Orçamento"), "Orçamento -> Venda");
    ASSERT_TRUE(r.Feita);
    // The commission goes as it is, with the rate its discount's share was taken from.
    EXPECT_EQ(valor(QString("select concat(comissao+0e0,'|',comissaobase+0e0) from venda where numero='%1'").arg(r.Numero)),
              "4.5|5");
    EXPECT_EQ(valor(QString("select total+0e0 from venda where numero='%1'").arg(r.Numero)),
              QString(retido) == "T" ? "132.72" : "130.2");
  }
}

}  // namespace
}  // namespace kvtest
