// Automatic grid creation: the cells' factory codes, the cells of the listed
// products rebuilt from chosen values or from every value, the same codes on a
// re-run and a code kept free for another company only.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "products/EstGradeAutoRegras.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class GradeAutoTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    p.executa("delete from gradedesc1");
    p.executa("delete from gradedesc2");
    p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G'),(4,'GG')");
    p.executa("insert into gradedesc2 (recno,gradedesc2) values (5,'Azul'),(12,'Preto')");
    produto("123", 0);
    produto("4567890", 0);
    // An old cell that goes.
    p.executa("insert into grade (id_estoque,codigofornecedor,id_gradedesc1,id_gradedesc2) select recno,'velho',4,5 "
              "from estoque where codigo='123'");
  }
  QList<ProdutoGradeAuto> listados() const {
    QList<ProdutoGradeAuto> r;
    for (const QString& l : linhas("select recno,codigo,empresa from estoque where empresa='LOJA' order by codigo")) {
      const QStringList c = l.split('|');
      r.append({c[0], c[1], c[2]});
    }
    return r;
  }
  QStringList celulas() const {
    return linhas("select estoque.codigo,grade.codigofornecedor,id_gradedesc1,id_gradedesc2 from grade inner join "
                  "estoque on estoque.recno=grade.id_estoque order by estoque.codigo,id_gradedesc1,id_gradedesc2");
  }
};

TEST_F(GradeAutoTest, CodigoDaCelula) {
  const struct {
    QString produto, k1, k2, codigo;
  } casos[] = {
      {"123", "5", "12", "000123005012"},
      // A longer code keeps its last six characters.
      {"AB1234567", "1", "2", "234567001002"},
      {"7", "", "3", "000007000003"},
  };
  for (const auto& c : casos) EXPECT_EQ(CodigoCelulaGrade(c.produto, c.k1, c.k2), c.codigo) << c.produto.toStdString();
}

TEST_F(GradeAutoTest, DozeCelulasEMesmosCodigosAoRepetir) {
  int passos = 0;
  EXPECT_EQ(CriarGradeAuto(listados(), {"P", "M", "G"}, {"Azul", "Preto"}, [&](int n) { passos = n; }), 12);
  EXPECT_EQ(passos, 2);
  const QStringList primeira = celulas();
  ASSERT_EQ(primeira.size(), 12);
  EXPECT_EQ(primeira.first(), "123|000123001005|1|5");
  EXPECT_EQ(primeira[6], "4567890|567890001005|1|5");
  EXPECT_FALSE(primeira.join(',').contains("velho"));
  CriarGradeAuto(listados(), {"P", "M", "G"}, {"Azul", "Preto"});
  EXPECT_EQ(celulas(), primeira);
  // Every value of both tables when nothing was chosen: 4 x 2 per product.
  EXPECT_EQ(CriarGradeAuto(listados(), {}, {}), 16);
  EXPECT_EQ(ValoresGrade(2), (QStringList{"Azul", "Preto"}));
}

// A chosen value another workstation deleted after the window's lists were
// filled refuses the run: the old cells stay and no cell without its value is
// written, where the products lost their cells for cells of an empty key.
TEST_F(GradeAutoTest, ValorExcluidoEmOutraEstacaoRecusaENadaGrava) {
  const QStringList antes = celulas();
  for (const auto& [v1, v2] : {std::pair<QStringList, QStringList>{{"P", "XG"}, {"Azul"}},
                               std::pair<QStringList, QStringList>{{"P"}, {"Azul", "Verde"}}}) {
    try {
      CriarGradeAuto(listados(), v1, v2);
      ADD_FAILURE() << "not refused: " << v1.join(',').toStdString() << " / " << v2.join(',').toStdString();
    } catch (const ERecusaLancamento& e) {
      EXPECT_TRUE(e.mensagem().contains("excluído em outra estação: nada foi gravado")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(celulas(), antes);
  }
}

// Every value taken (nothing chosen) while another workstation deletes one of
// them, unused, as the run begins: the values were read before the posting, so
// the cells were written with the key of the value just deleted. Now the
// delete waits for the run (here it gives up after a second) and every cell's
// values are there.
TEST_F(GradeAutoTest, TodasAsCombinacoesComValorExcluidoEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  e.B.executa("set innodb_lock_wait_timeout=1");
  for (const char* exclusao : {"delete from gradedesc1 where recno=3", "delete from gradedesc2 where recno=12"}) {
    SCOPED_TRACE(exclusao);
    bool excluiu = false;
    {
      AntesDoComando antes([](const QString& Sql) { return Sql.startsWith("delete from grade "); }, [&] {
        try {
          TZQuery q(e.B.Rede.get());
          q.SQL.SetText(QString::fromLatin1(exclusao));
          q.ExecSQL();
          excluiu = true;
        } catch (const EDatabaseError&) {
          // waited for the run's values and gave up
        }
      });
      CriarGradeAuto(listados(), {}, {});
      EXPECT_TRUE(antes.disparou());
    }
    EXPECT_FALSE(excluiu);
    EXPECT_EQ(valor("select count(*) from grade g where not exists (select 1 from gradedesc1 d where "
                    "d.recno=g.id_gradedesc1) or not exists (select 1 from gradedesc2 d where d.recno=g.id_gradedesc2)"),
              "0");
  }
  // Every colour deleted since the window looked: refused, the old cells stay,
  // where they were deleted for none and the grid told created.
  const QStringList antes = celulas();
  p.executa("delete from gradedesc2");
  try {
    CriarGradeAuto(listados(), {}, {});
    ADD_FAILURE() << "not refused";
  } catch (const ERecusaLancamento& r) {
    EXPECT_EQ(r.mensagem(), "Os valores da grade foram excluídos em outra estação: nada foi gravado !!!");
  }
  EXPECT_EQ(celulas(), antes);
}

TEST_F(GradeAutoTest, CodigoOcupadoNaMesmaEmpresa) {
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo) values "
            "('OUTRA','X','Outro','UN','Produto','S'),('LOJA','Y','Outro','UN','Produto','S')");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'000123001005' from estoque where codigo='X'");
  const QString recno123 = valor("select recno from estoque where codigo='123'");
  CriarGradeAuto({{recno123, "123", "LOJA"}}, {"P"}, {"Azul"});
  EXPECT_EQ(valor("select codigofornecedor from grade where id_estoque=" + recno123), "000123001005");
  // The same company holding it: the new cell goes without a code.
  p.executa("update grade set id_estoque=(select recno from estoque where codigo='Y') where codigofornecedor="
            "'000123001005' and id_estoque<>" + recno123);
  CriarGradeAuto({{recno123, "123", "LOJA"}}, {"P"}, {"Azul"});
  EXPECT_EQ(valor("select codigofornecedor from grade where id_estoque=" + recno123), "");
}

// The till finds a product by a cell's code as by its barcode, a related unit
// or a reference: a code one of those holds in the same company
// (a reference, in any) is left empty on the new cell, where the till found two
// products by it; one held only in another company is kept.
TEST_F(GradeAutoTest, CodigoQueOTillJaAchaNaEmpresaFicaEmBranco) {
  const QString codigo = "000123001005";
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo) values "
            "('OUTRA','X','Outro','UN','Produto','S'),('LOJA','Y','Outro','UN','Produto','S')");
  const QString recno123 = valor("select recno from estoque where codigo='123'");
  const struct {
    const char* caso;
    QString sql;
    QString esperado;
  } casos[] = {
      {"código de barras de produto da empresa", "update estoque set codigofornecedor='" + codigo + "' where codigo='Y'",
       ""},
      {"unidade relacionada da empresa",
       "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) select recno,'LOJA',"
       "'CX',6,'" + codigo + "',5 from estoque where codigo='Y'",
       ""},
      {"referência de produto de outra empresa",
       "insert into estoquereferencia (id_estoque,codigobarra) select recno,'" + codigo + "' from estoque where "
       "codigo='X'",
       ""},
      {"unidade relacionada de outra empresa",
       "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) select recno,'OUTRA',"
       "'CX',6,'" + codigo + "',5 from estoque where codigo='X'",
       codigo},
      {"código de barras de produto de outra empresa",
       "update estoque set codigofornecedor='" + codigo + "' where codigo='X'", codigo},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa(c.sql);
    CriarGradeAuto({{recno123, "123", "LOJA"}}, {"P"}, {"Azul"});
    EXPECT_EQ(valor("select codigofornecedor from grade where id_estoque=" + recno123), c.esperado);
    p.executa("update estoque set codigofornecedor=null where codigo in ('X','Y')");
    p.executa("delete from estoqueunidade");
    p.executa("delete from estoquereferencia");
  }
}

// "12" moves the listed product to another company after the list was read,
// or deletes it: the run checks its codes in the company it is stored in now,
// where a cell holds one of them, and writes no cell for a product gone.
TEST_F(GradeAutoTest, ProdutoQueOutraEstacaoMudouDeEmpresaConfereNaNova) {
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo) values "
            "('OUTRA','X','Outro','UN','Produto','S')");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'000123001005' from estoque where codigo='X'");
  const QString recno123 = valor("select recno from estoque where codigo='123'");
  DuasEstacoes e(p.amb);
  {
    AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("delete from grade"); },
                         [&] { e.B.executa("update estoque set empresa='OUTRA' where recno=" + recno123); });
    CriarGradeAuto({{recno123, "123", "LOJA"}}, {"P", "M"}, {"Azul"});
    EXPECT_TRUE(outra.disparou());
  }
  EXPECT_EQ(linhas("select codigofornecedor from grade where id_estoque=" + recno123 + " order by id_gradedesc1"),
            (QStringList{"", "000123002005"}));
  {
    AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("delete from grade"); },
                         [&] { e.B.executa("delete from estoque where recno=" + recno123); });
    CriarGradeAuto({{recno123, "123", "LOJA"}}, {"P", "M"}, {"Azul"});
    EXPECT_TRUE(outra.disparou());
  }
  EXPECT_EQ(linhas("select codigofornecedor from grade where id_estoque=" + recno123), QStringList{});
}

// "12" gives the listed product another code after the list was read, before
// the run or while it runs: the cells' factory codes are made of the code it
// holds now, where they kept the old code's, which no longer names it and a
// product given that code later finds taken.
TEST_F(GradeAutoTest, ProdutoQueOutraEstacaoRecodificouUsaOCodigoNovo) {
  const QString recno = valor("select recno from estoque where codigo='123'");
  DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    bool durante;
    const char* novo;
    QStringList codigos;
  } casos[] = {
      {"antes", false, "789", {"000789001005", "000789002005"}},
      {"durante", true, "4455", {"004455001005", "004455002005"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QList<ProdutoGradeAuto> lista{{recno, valor("select codigo from estoque where recno=" + recno), "LOJA"}};
    const QString recodifica = QStringLiteral("update estoque set codigo='%1' where recno=%2").arg(c.novo, recno);
    if (c.durante) {
      AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("delete from grade"); },
                           [&] { e.B.executa(recodifica); });
      CriarGradeAuto(lista, {"P", "M"}, {"Azul"});
      EXPECT_TRUE(outra.disparou());
    } else {
      e.B.executa(recodifica);
      CriarGradeAuto(lista, {"P", "M"}, {"Azul"});
    }
    EXPECT_EQ(linhas("select codigofornecedor from grade where id_estoque=" + recno + " order by id_gradedesc1"),
              c.codigos);
  }
}

TEST_F(GradeAutoTest, FalhaNaoApagaAGradeAntiga) {
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("insert into grade") ? 1064 : 0; });
  EXPECT_ANY_THROW(CriarGradeAuto(listados(), {"P"}, {"Azul"}));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(celulas(), QStringList{"123|velho|4|5"});
}

// "12" storing a cell of another product of the company with a code the run
// makes, not yet committed: the run waits for it and leaves its own cell
// without that code, so one cell holds it.
TEST_F(GradeAutoTest, CodigoQueOutraEstacaoGravaFicaComEla) {
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo) values "
            "('LOJA','Y','Outro','UN','Produto','S')");
  const QString recno123 = valor("select recno from estoque where codigo='123'");
  DuasEstacoes e(p.amb);
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"insert into grade (id_estoque,codigofornecedor) select recno,'000123001005' from estoque where codigo='Y'"},
      "000123001005%for update", [&] { CriarGradeAuto({{recno123, "123", "LOJA"}}, {"P", "M"}, {"Azul"}); }));
  EXPECT_EQ(linhas("select estoque.codigo from grade inner join estoque on estoque.recno=grade.id_estoque where "
                   "grade.codigofornecedor='000123001005'"),
            QStringList{"Y"});
  EXPECT_EQ(linhas("select codigofornecedor from grade where id_estoque=" + recno123 + " order by id_gradedesc1"),
            (QStringList{"", "000123002005"}));
}

// "12" selling a cell the run found without movements, not yet committed: the
// cell stays with its sale and the run makes no second cell of its size and
// colour, where the product held two cells P/Azul, one with the sale.
TEST_F(GradeAutoTest, CelulaQueOutraEstacaoMovimentaFicaSemSegunda) {
  const QString recno123 = valor("select recno from estoque where codigo='123'");
  const QList<ProdutoGradeAuto> lista{{recno123, "123", "LOJA"}};
  CriarGradeAuto(lista, {"P"}, {"Azul"});
  const QString celula = valor("select recno from grade where id_estoque=" + recno123);
  DuasEstacoes e(p.amb);
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"insert into grademovimento (id_grade,tipo,qtde) values (" + celula + ",'2',5)"}, "grademovimento",
      [&] { CriarGradeAuto(lista, {"P"}, {"Azul"}); }));
  EXPECT_EQ(linhas("select recno,codigofornecedor,id_gradedesc1,id_gradedesc2 from grade where id_estoque=" +
                   recno123),
            QStringList{celula + "|000123001005|1|5"});
  EXPECT_EQ(valor("select count(*) from grademovimento where id_grade=" + celula), "1");
}

}  // namespace
}  // namespace kvtest
