// The register's label batch: counts from the label count, from the purchases and
// internal entries of a period (summed), grid cells, related units; the counts
// zeroed; texts with apostrophes kept; the register's filter kept whole.
#include <gtest/gtest.h>

#include "db/CriadorTabelas.h"
#include "products/EstEtiquetaRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using etqcad::OpcoesLote;

class EtiquetaLoteTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    lote = NomeTabelaMaquina(QStringLiteral("tempdetalhe"));
    codbarra = NomeTabelaMaquina(QStringLiteral("tempcodbarra"));
    for (const char* t : {"estoqueunidade", "gradedesc1", "gradedesc2"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    produto("A1", 30, "codbarra=2,descricao='CAFÉ D''AVILA',codigofornecedor='FA1',localizacao='P1'");
    produto("B2", 5, "codbarra=0,descricaoetiqueta='ARROZ ETQ',codigofornecedor='FB2'");
    produto("C3", 7, "codbarra=1,grupo='LIMPEZA'");
    // Purchases in March: A1 5 and 3 in two documents, B2 4; an internal entry of C3;
    // a purchase of A1 in April.
    documento("CP1", "2", "2024-03-05", {{"A1", 5}, {"B2", 4}});
    documento("CP2", "2", "2024-03-20", {{"A1", 3}});
    documento("EI1", "4", "2024-03-10", {{"C3", 6}});
    documento("CP3", "2", "2024-04-02", {{"A1", 9}});
    // Tmp leftovers from another screen go.
    p.amb.executaTmp(QStringLiteral("insert into ") + codbarra + QStringLiteral(" (cod1) values ('velho')"));
  }
  void documento(const char* numero, const char* tipo, const char* data,
                 std::initializer_list<std::pair<const char*, double>> itens) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,data) values ('LOJA','%1','%2','%3')")
                  .arg(QLatin1String(numero), QLatin1String(tipo), QLatin1String(data)));
    for (const auto& [codigo, qtde] : itens)
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,tipo,data) values "
                               "('LOJA','%1','%2',%3,'%4','%5')")
                    .arg(QLatin1String(numero), QLatin1String(codigo))
                    .arg(qtde)
                    .arg(QLatin1String(tipo), QLatin1String(data)));
  }
  etqcad::ResultadoLote prepara(const OpcoesLote& o) {
    OpcoesLote x = o;
    x.Fantasia = QStringLiteral("MERCADO D'OESTE");
    return etqcad::PreparaLote(&p.amb.db().Rede, &p.amb.db().Tmp, lote, codbarra, x);
  }
  QStringList batch() const {
    return p.linhas(QStringLiteral("select codigo,codigofornecedor,descricao,concat(cast(qtde as double)),fantasia,"
                                   "gradedesc1 from %1.%2 order by codigo,gradedesc1")
                        .arg(p.amb.bancoTmp(), lote));
  }
  QStringList contagens() const { return p.linhas("select codigo,codbarra from estoque order by codigo"); }

  QString lote, codbarra;
};

TEST_F(EtiquetaLoteTest, BatchesAsTheRegisterAsksThem) {
  const QDate ini(2024, 3, 1), fim(2024, 3, 31);
  const struct {
    const char* nome;
    OpcoesLote o;
    QStringList esperado;
    QStringList codigos;  // codbarra afterwards
  } casos[] = {
      {"contagem do cadastro",
       {},
       {"A1|FA1|CAFÉ D'AVILA|2|MERCADO D'OESTE|", "C3||Produto C3|1|MERCADO D'OESTE|"},
       {"A1|2", "B2|0", "C3|1"}},
      {"uma por produto",
       {.UmaEtiqueta = true},
       {"A1|FA1|CAFÉ D'AVILA|1|MERCADO D'OESTE|", "B2|FB2|ARROZ ETQ|1|MERCADO D'OESTE|",
        "C3||Produto C3|1|MERCADO D'OESTE|"},
       {"A1|1", "B2|1", "C3|1"}},
      {"compras de março somadas",
       {.Compras = true, .Inicio = ini, .Fim = fim},
       {"A1|FA1|CAFÉ D'AVILA|8|MERCADO D'OESTE|", "B2|FB2|ARROZ ETQ|4|MERCADO D'OESTE|"},
       {"A1|8", "B2|4", "C3|0"}},
      {"compras e entradas internas",
       {.Compras = true, .EntradasInternas = true, .Inicio = ini, .Fim = fim},
       {"A1|FA1|CAFÉ D'AVILA|8|MERCADO D'OESTE|", "B2|FB2|ARROZ ETQ|4|MERCADO D'OESTE|",
        "C3||Produto C3|6|MERCADO D'OESTE|"},
       {"A1|8", "B2|4", "C3|6"}},
      {"código de fábrica e zerar",
       {.CodigoFabrica = true, .Zerar = true},
       {"||Produto C3|1|MERCADO D'OESTE|", "FA1|FA1|CAFÉ D'AVILA|2|MERCADO D'OESTE|"},
       {"A1|0", "B2|0", "C3|0"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("update estoque set codbarra=case codigo when 'A1' then 2 when 'C3' then 1 else 0 end");
    prepara(c.o);
    EXPECT_EQ(batch(), c.esperado);
    EXPECT_EQ(contagens(), c.codigos);
    EXPECT_EQ(p.amb.valor(QStringLiteral("select count(*) from %1.%2").arg(p.amb.bancoTmp(), codbarra)),
              QStringLiteral("0"));
  }
}

// "Em Função do Código Fábrica" with a product whose factory code is an EAN-13,
// longer than the batch's code: the batch is written, that row keeping its own
// code beside the whole factory code, where nothing was written at all.
TEST_F(EtiquetaLoteTest, CodigoFabricaMaisLongoQueOCodigoDoLote) {
  p.executa("update estoque set codigofornecedor='7891234567895' where codigo='A1'");
  prepara({.CodigoFabrica = true});
  EXPECT_EQ(batch(), (QStringList{"||Produto C3|1|MERCADO D'OESTE|", "A1|7891234567895|CAFÉ D'AVILA|2|MERCADO D'OESTE|"}));
}

// The counts zeroed after the batch are those it read: a count another
// workstation typed for a product meanwhile stays for its next batch.
TEST_F(EtiquetaLoteTest, ZerarGuardaAContagemQueOutraEstacaoDigitou) {
  DuasEstacoes e(p.amb);
  p.executa("update estoque set codbarra=case codigo when 'A1' then 2 when 'C3' then 1 else 0 end");
  AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("update estoque set codbarra=0 where recno"); },
                       [&] { e.B.executa("update estoque set codbarra=7 where codigo='A1'"); });
  prepara({.Zerar = true});
  ASSERT_TRUE(outra.disparou());
  EXPECT_EQ(contagens(), (QStringList{"A1|7", "B2|0", "C3|0"}));
}

TEST_F(EtiquetaLoteTest, GridCellsAndRelatedUnits) {
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'S'),(2,'M'),(3,'L')");
  p.executa("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) select 10+k,recno,k,0,"
            "concat('G',k) from estoque join (select 1 k union select 2 union select 3) x where codigo='A1'");
  // S: in 5 (purchase) out 2 (sale) = 3; M: in 1 out 1 = 0; L: out 1 = -1.
  p.executa("insert into grademovimento (id_grade,tipo,qtde) values (11,'2',5),(11,'1',2),(12,'2',1),(12,'1',1),"
            "(13,'1',1)");
  OpcoesLote o;
  o.PorGrade = true;
  o.Zerar = true;
  prepara(o);
  EXPECT_EQ(batch(), QStringList{"A1|G1|CAFÉ D'AVILA|3|MERCADO D'OESTE|S"});
  EXPECT_EQ(contagens(), (QStringList{"A1|0", "B2|0", "C3|0"}));

  // Related units: 12 over a balance of 30 gives 2; the counts stay.
  p.executa("update estoque set codbarra=case codigo when 'A1' then 2 else 0 end");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,codigofornecedor,descricao) select recno,'CX',12,"
            "'CX-A1','CAIXA COM 12' from estoque where codigo='A1'");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,codigofornecedor,descricao) select recno,'FD',50,"
            "'FD-A1','' from estoque where codigo='A1'");
  OpcoesLote u;
  u.UnidadeRelacionada = true;
  u.Zerar = true;
  prepara(u);
  EXPECT_EQ(batch(), QStringList{"A1|CX-A1|CAIXA COM 12|2|MERCADO D'OESTE|"});
  EXPECT_EQ(contagens(), (QStringList{"A1|2", "B2|0", "C3|0"}));
}

// A cell's labels are its balance as the grid counts it: the recount's own
// entry and exit of the cell count, a production order's entry once the order
// is concluded, a quotation and a discarded reservation nothing, as in the
// cell's balance window.
TEST_F(EtiquetaLoteTest, EtiquetasDaCelulaSaoOSaldoDaGrade) {
  p.executa("delete from produtos");
  p.executa("insert into produtos (recno,dataconclusao) values (71,'2024-03-01'),(72,null)");
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G'),(4,'GG')");
  p.executa("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) select 10+k,recno,k,0,"
            "concat('G',k) from estoque join (select 1 k union select 2 union select 3 union select 4) x where "
            "codigo='A1'");
  // P: bought 5, counted 2 short (M) = 3; M: counted 4 (I), sold 1 = 3;
  // G: made 2 (concluded), 4 more to be made = 2; GG: bought 2, a quotation
  // of 1 and a discarded reservation of 1 = 2.
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde) values ('vendadet','1',11,'2',5),"
            "('vendadet','2',11,'M',2),('vendadet','3',12,'I',4),('vendadet','4',12,'1',1),('produtos','71',13,'Z',2),"
            "('produtos','72',13,'Z',4),('vendadet','5',14,'2',2),('osdet','6',14,'3',1),('vendadet','7',14,'J',1)");
  OpcoesLote o;
  o.PorGrade = true;
  prepara(o);
  EXPECT_EQ(batch(), (QStringList{"A1|G3|CAFÉ D'AVILA|2|MERCADO D'OESTE|G", "A1|G4|CAFÉ D'AVILA|2|MERCADO D'OESTE|GG",
                                  "A1|G2|CAFÉ D'AVILA|3|MERCADO D'OESTE|M", "A1|G1|CAFÉ D'AVILA|3|MERCADO D'OESTE|P"}));
  for (const auto& [celula, saldo] : {std::pair{"11", 3}, {"12", 3}, {"13", 2}, {"14", 2}})
    EXPECT_EQ(SaldoGrade(QLatin1String(celula)), saldo) << celula;
}

// A related unit's label shows what the till charges for its barcode: a pack
// of 6 with no price of its own the product's four prices six times, a pack
// of 3 priced on its own its prices (no promotion of its own is none).
TEST_F(EtiquetaLoteTest, RelatedUnitLabelsCarryTheUnitsPrices) {
  p.executa("update estoque set precovenda=10,precopromocao=8,precorevenda=9,precopromocaorevenda=7 where codigo='A1'");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,codigofornecedor,descricao) select recno,'CX',6,"
            "'CX-A1','CAIXA COM 6' from estoque where codigo='A1'");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda,precorevenda) "
            "select recno,'PC',3,'PC-A1','PACOTE',25,24 from estoque where codigo='A1'");
  OpcoesLote u;
  u.UnidadeRelacionada = true;
  u.UmaEtiqueta = true;
  prepara(u);
  EXPECT_EQ(p.linhas(QStringLiteral("select codigofornecedor,concat(cast(precovenda as double)),concat(cast(PrecoPromocao "
                                    "as double)),concat(cast(PrecoRevenda as double)),concat(cast(PrecoPromocaoRevenda "
                                    "as double)) from %1.%2 order by codigofornecedor")
                        .arg(p.amb.bancoTmp(), lote)),
            (QStringList{"CX-A1|60|48|54|42", "PC-A1|25|0|24|0"}));
}

// Grid cells from the documents of a period: each cell gets the units its
// purchases (and internal entries, when chosen) of the period brought in; a
// sale's exit from the cell, a purchase of another month and an internal entry
// not chosen give none.
TEST_F(EtiquetaLoteTest, GridCellsOfThePeriodsDocuments) {
  documento("V1", "1", "2024-03-08", {{"A1", 4}});
  documento("EI2", "4", "2024-03-12", {{"A1", 2}});
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'S'),(2,'M')");
  p.executa("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) select 10+k,recno,k,0,"
            "concat('G',k) from estoque join (select 1 k union select 2) x where codigo='A1'");
  // CP1 (5): S 3, M 2; CP2 (3): S 1, M 2; the sale V1: S 4 out; EI2: M 2; April's CP3 (9): S 9.
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
            "'vendadet',d.recno,g.id,d.tipo,g.q,'A1','LOJA',d.numero from vendadet d join (select 'CP1' n,11 id,3 q "
            "union all select 'CP1',12,2 union all select 'CP2',11,1 union all select 'CP2',12,2 union all select "
            "'V1',11,4 union all select 'EI2',12,2 union all select 'CP3',11,9) g on g.n=d.numero where d.codigo='A1'");
  OpcoesLote o;
  o.Compras = o.PorGrade = true;
  o.Inicio = QDate(2024, 3, 1);
  o.Fim = QDate(2024, 3, 31);
  prepara(o);
  EXPECT_EQ(batch(), (QStringList{"A1|G2|CAFÉ D'AVILA|4|MERCADO D'OESTE|M", "A1|G1|CAFÉ D'AVILA|4|MERCADO D'OESTE|S"}));
  o.EntradasInternas = true;
  prepara(o);
  EXPECT_EQ(batch(), (QStringList{"A1|G2|CAFÉ D'AVILA|6|MERCADO D'OESTE|M", "A1|G1|CAFÉ D'AVILA|4|MERCADO D'OESTE|S"}));
}

// Whole labels of quantities that add up in double to just below a whole
// number: the purchases of a period, a grid cell's movements and a balance over
// a related unit, each on the quantity's places.
TEST_F(EtiquetaLoteTest, WholeLabelsOfSumsOnTheQuantityPlaces) {
  p.executa("delete from vendadet");
  p.executa("delete from venda");
  documento("CP4", "2", "2024-05-02", {{"B2", 0.3}});
  documento("CP5", "2", "2024-05-03", {{"B2", 2.3}});
  documento("CP6", "2", "2024-05-04", {{"B2", 0.4}});
  prepara({.Compras = true, .Inicio = QDate(2024, 5, 1), .Fim = QDate(2024, 5, 31)});
  EXPECT_EQ(contagens(), (QStringList{"A1|0", "B2|3", "C3|0"}));

  p.executa("update estoque set codbarra=case codigo when 'A1' then 1 else 0 end");
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'S')");
  p.executa(
      "insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) select 11,recno,1,0,"
      "'G1' from estoque where codigo='A1'");
  p.executa("insert into grademovimento (id_grade,tipo,qtde) values (11,'2',0.3),(11,'2',2.3),(11,'2',0.4)");
  OpcoesLote g;
  g.PorGrade = true;
  prepara(g);
  EXPECT_EQ(batch(), QStringList{"A1|G1|CAFÉ D'AVILA|3|MERCADO D'OESTE|S"});

  p.executa("update estoque set saldo=3.3 where codigo='A1'");
  p.executa(
      "insert into estoqueunidade (id_estoque,unidade,qtde,codigofornecedor,descricao) select recno,'CX',1.1,"
      "'CX-A1','CAIXA' from estoque where codigo='A1'");
  OpcoesLote u;
  u.UnidadeRelacionada = true;
  prepara(u);
  EXPECT_EQ(batch(), QStringList{"A1|CX-A1|CAIXA|3|MERCADO D'OESTE|"});
}

// A purchase item in a related unit (2 boxes of 12) brought 24 units into the
// stock, each one to be labelled; an item of no related unit counts as it is.
TEST_F(EtiquetaLoteTest, PurchaseInRelatedUnitsLabelsEachUnitEntered) {
  p.executa("delete from vendadet");
  p.executa("delete from venda");
  documento("CP7", "2", "2024-06-02", {{"A1", 2}, {"B2", 3}});
  documento("CP8", "2", "2024-06-05", {{"A1", 1}});
  p.executa("update vendadet set qtderelacionada=12 where numero='CP7' and codigo='A1'");
  prepara({.Compras = true, .Inicio = QDate(2024, 6, 1), .Fim = QDate(2024, 6, 30)});
  EXPECT_EQ(contagens(), (QStringList{"A1|25", "B2|3", "C3|0"}));
}

// A line removed from a purchase or an internal entry (kind R) brought nothing
// into the stock: its units get no labels, where the 10 removed were labelled
// beside the 4 received.
TEST_F(EtiquetaLoteTest, LinhaRemovidaDoDocumentoNaoGanhaEtiqueta) {
  p.executa("delete from vendadet");
  p.executa("delete from venda");
  documento("CP9", "2", "2024-07-02", {{"A1", 4}, {"B2", 10}});
  documento("EI2", "4", "2024-07-03", {{"C3", 2}, {"C3", 5}});
  p.executa("update vendadet set tipo='R' where (numero='CP9' and codigo='B2') or (numero='EI2' and qtde=5)");
  prepara({.Compras = true, .EntradasInternas = true, .Inicio = QDate(2024, 7, 1), .Fim = QDate(2024, 7, 31)});
  EXPECT_EQ(contagens(), (QStringList{"A1|4", "B2|0", "C3|2"}));
  // By grid cell: C3's kept line went into S, its removed one into M (its grid
  // movements left as they were posted, of the document's kind).
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'S'),(2,'M')");
  p.executa("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) select 20+k,recno,k,0,"
            "concat('G',k) from estoque join (select 1 k union select 2) x where codigo='C3'");
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
            "'vendadet',d.recno,if(d.tipo='R',22,21),v.tipo,d.qtde,d.codigo,d.empresa,d.numero from vendadet d join "
            "venda v on v.numero=d.numero and v.empresa=d.empresa where d.codigo='C3'");
  prepara({.Compras = true,
           .EntradasInternas = true,
           .Inicio = QDate(2024, 7, 1),
           .Fim = QDate(2024, 7, 31),
           .PorGrade = true});
  EXPECT_EQ(batch().filter("C3|"), QStringList{"C3|G1|Produto C3|2|MERCADO D'OESTE|S"});
}

TEST_F(EtiquetaLoteTest, RegisterFilterKeptWhole) {
  // A filter longer than 300 characters whose "or" must not widen the list.
  const QString longo = QStringLiteral("descricao<>'") + QString(320, u'x') + QStringLiteral("'");
  const QString condicao = QStringLiteral(" where ") + longo + QStringLiteral(" and codigo='C3' or codigo='C3'");
  const QString sql = etqcad::SqlProdutosComEtiqueta(condicao);
  EXPECT_TRUE(sql.endsWith(QStringLiteral("and (") + longo + QStringLiteral(" and codigo='C3' or codigo='C3')")));
  OpcoesLote o;
  o.Condicao = condicao;
  const auto r = prepara(o);
  EXPECT_EQ(r.Produtos, 1);
  EXPECT_EQ(batch(), QStringList{"C3||Produto C3|1|MERCADO D'OESTE|"});
}

}  // namespace
}  // namespace kvtest
