// One barcode, one product: a related unit, a grid cell, an alternative
// reference or a product's barcode written at one workstation while another
// stores the same barcode in any of those places.
#include "platform/gui/KvDialogoGui.h"
#include "products/gui/EstReferencia.h"
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

enum class Onde { Produto, Unidade, Grade, Referencia };

const char* nome(Onde o) {
  switch (o) {
    case Onde::Produto:
      return "produto";
    case Onde::Unidade:
      return "unidade relacionada";
    case Onde::Grade:
      return "grade";
    case Onde::Referencia:
      return "referência";
  }
  return "";
}

const QString kBarras = QStringLiteral("7890000000017");

class BarrasDuasEstacoes : public ProdutosTeste {
protected:
  void SetUp() override {
    ProdutosTeste::SetUp();
    produtos({"LOJA:00001", "LOJA:00009"});
    p.executa("delete from estoqueunidade");
    p.executa("delete from grade");
    p.executa("delete from estoquereferencia");
    p.executa("delete from unidade");
    p.executa("insert into unidade (descricao) values ('CX'),('UN')");
    p.executa("delete from gradedesc1");
    p.executa("insert into gradedesc1 (gradedesc1) values ('P')");
    desc1 = valor("select recno from gradedesc1");
    meu = valor("select recno from estoque where codigo='00001'");
    outro = valor("select recno from estoque where codigo='00009'");
    abre("select * from estoque where codigo='00001'");
  }

  // "12" storing the barcode in its place, on the other product (a new product
  // of its own for a product's barcode).
  QString gravacaoDa12(Onde o) const {
    switch (o) {
      case Onde::Produto:
        return "insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade) values ('LOJA','77','" + kBarras +
               "','PROMO','UN')";
      case Onde::Unidade:
        return "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) values (" +
               outro + ",'LOJA','CX',12,'" + kBarras + "',10)";
      case Onde::Grade:
        return "insert into grade (id_estoque,id_gradedesc1,codigofornecedor) values (" + outro + "," + desc1 + ",'" +
               kBarras + "')";
      case Onde::Referencia:
        return "insert into estoquereferencia (id_estoque,codigobarra) values (" + outro + ",'" + kBarras + "')";
    }
    return {};
  }

  // "a0" storing the barcode in its place on its product, as its user does.
  void gravaNa0(Onde o) {
    const auto posta = [](TDataSet& d) {
      semAborto([&] { d.Post(); });
    };
    switch (o) {
      case Onde::Produto:
        modulo->Estoque.Edit();
        modulo->Estoque.FieldByName("codigofornecedor")->SetAsString(kBarras);
        posta(modulo->Estoque);
        break;
      case Onde::Unidade:
        modulo->MontaEstoqueUnidade();
        modulo->EstUnidade.Append();
        modulo->EstUnidade.FieldByName("unidade")->SetText("CX");
        modulo->EstUnidade.FieldByName("qtde")->SetAsString("6");
        modulo->EstUnidade.FieldByName("precovenda")->SetAsString("5");
        modulo->EstUnidade.FieldByName("codigofornecedor")->SetAsString(kBarras);
        posta(modulo->EstUnidade);
        break;
      case Onde::Grade:
        modulo->MontaGrade();
        modulo->GradeNovo.Append();
        modulo->GradeNovo.FieldByName("id_gradedesc1")->SetAsString(desc1);
        modulo->GradeNovo.FieldByName("codigofornecedor")->SetAsString(kBarras);
        posta(modulo->GradeNovo);
        break;
      case Onde::Referencia:
        p.roteiro.janela({pressiona("BtIncluir"), comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                            j->Referencia.FieldByName("codigobarra")->SetAsString(kBarras);
                          }),
                          pressiona("BtSalvar"), pressiona("BtSaida")});
        AbreReferenciasEstoque(meu, "Produto 00001");
        break;
    }
  }

  // Every row holding the barcode, by place and product (its recno; a product by
  // its code).
  QStringList donos() const {
    return linhas("select concat('produto ',codigo) from estoque where codigofornecedor='" + kBarras +
                  "' union all select concat('unidade ',id_estoque) from estoqueunidade where codigofornecedor='" +
                  kBarras + "' union all select concat('grade ',id_estoque) from grade where codigofornecedor='" +
                  kBarras + "' union all select concat('referência ',id_estoque) from estoquereferencia where "
                  "codigobarra='" + kBarras + "'");
  }
  QString dono12(Onde o) const {
    switch (o) {
      case Onde::Produto:
        return "produto 77";
      case Onde::Unidade:
        return "unidade " + outro;
      case Onde::Grade:
        return "grade " + outro;
      case Onde::Referencia:
        return "referência " + outro;
    }
    return {};
  }

  GuardaGlobal direitos{kvtest::DireitosDoLogado(),
                        QStringList({"gradeincluir", "gradealterar", "estreferenciaincluir"})};
  QString desc1, meu, outro;
};

// "12" holds its barcode uncommitted while "a0" saves the same one elsewhere:
// "a0"'s save waits for it under lock, then is refused with its own message and
// writes nothing, whichever places the two use.
TEST_F(BarrasDuasEstacoes, CadaLugarContraCadaOutro) {
  const QString outroProduto = "[LOJA 00009]";
  const struct {
    Onde a0, doze;
    QString texto;
  } casos[] = {
      {Onde::Unidade, Onde::Produto, "Ana já existe este código definido no ítem registro [{77}] impossível duplicar !!!"},
      {Onde::Unidade, Onde::Unidade, "Ana já existe este código definido no ítem registro [{12}] impossível duplicar !!!"},
      {Onde::Unidade, Onde::Grade, "Ana já existe este código definido no ítem registro [{12}] impossível duplicar !!!"},
      {Onde::Unidade, Onde::Referencia,
       "Ana já existe este código definido no ítem registro [{12}] impossível duplicar !!!"},
      {Onde::Grade, Onde::Produto, "Ana, já existe um produto [LOJA 77] com esse código de fornecedor !!!"},
      {Onde::Grade, Onde::Unidade, "Ana, já existe uma unidade relacionada no produto " + outroProduto +
                                       " com esse código de fornecedor !!!"},
      {Onde::Grade, Onde::Grade, "Ana, já existe uma grade no produto " + outroProduto + " com esse código de fornecedor !!!"},
      {Onde::Grade, Onde::Referencia,
       "Ana, já existe uma referência no produto " + outroProduto + " com esse código de fornecedor !!!"},
      {Onde::Referencia, Onde::Produto,
       "Ana, já existe um código de fornecedor cadastrado no estoque impossivel incluir !!!"},
      {Onde::Referencia, Onde::Unidade,
       "Ana, código já existe na unidade relacionada do produto " + outroProduto + " impossivel incluir !!!"},
      {Onde::Referencia, Onde::Grade, "Ana, código já existe na grade do produto " + outroProduto + " impossivel incluir !!!"},
      {Onde::Referencia, Onde::Referencia, "Ana, código já existe !!!"},
      {Onde::Produto, Onde::Unidade, "na Unidade Relacionada do produto " + outroProduto},
      {Onde::Produto, Onde::Grade, "na grade do produto " + outroProduto},
      {Onde::Produto, Onde::Referencia, "na referência do produto " + outroProduto},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("a0: ") + nome(c.a0) + ", 12: " + nome(c.doze));
    abre("select * from estoque where codigo='00001'");
    p.roteiro.limpa();
    // Seen waiting: a0's locked read of this barcode (no other test's statement).
    const bool esperou =
        e.B.seguraAteOutraEsperar({gravacaoDa12(c.doze)}, kBarras + "%for update", [&] { gravaNa0(c.a0); });
    EXPECT_TRUE(esperou);
    const QString texto = c.a0 == Onde::Produto
                              ? "Ana, não foi possível gravar o registro !!!\r\no código de fornecedor [" + kBarras +
                                    "] foi gravado em outra estação, código de fornecedor já existe " + c.texto +
                                    " verifique !!!"
                              : QString(c.texto)
                                    .replace("{12}", outro)
                                    .replace("{77}", valor("select recno from estoque where codigo='77'"));
    EXPECT_EQ(textos(), QStringList{texto});
    EXPECT_EQ(donos(), QStringList{dono12(c.doze)}) << linhas("select recno,codigo from estoque").join(" ").toStdString();
    p.executa("update estoque set codigofornecedor=null where codigo='00001'");
    p.executa("delete from estoque where codigo='77'");
    for (const char* t : {"estoqueunidade", "grade", "estoquereferencia"}) p.executa(QString("delete from ") + t);
  }
}

// The write met by a conflict with another workstation's posting (a deadlock of
// two twin writes) is run again whole: the row is stored once, with no message.
TEST_F(BarrasDuasEstacoes, ConflitoNaGravacaoRepeteTudo) {
  const struct {
    Onde onde;
    const char* tabela;
    QString dono;
  } casos[] = {{Onde::Unidade, "insert into estoqueunidade", "unidade " + meu},
               {Onde::Grade, "insert into grade", "grade " + meu},
               {Onde::Referencia, "insert into estoquereferencia", "referência " + meu}};
  for (const auto& c : casos) {
    SCOPED_TRACE(nome(c.onde));
    p.roteiro.limpa();
    int escritas = 0;
    const int repetidas = kv::teste::repeticoesPorConflito();
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      return Sql.startsWith(QLatin1String(c.tabela), Qt::CaseInsensitive) && escritas++ == 0 ? 1213 : 0;
    });
    gravaNa0(c.onde);
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(escritas, 2);
    EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidas + 1);
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(donos(), QStringList{c.dono});
    for (const char* t : {"estoqueunidade", "grade", "estoquereferencia"}) p.executa(QString("delete from ") + t);
  }
}

// A product moved to another company keeps its related unit, whose row still
// names the old company: the unit's barcode is checked in the product's company
// as stored, so one that company's product or unit already holds is refused,
// where it was checked in the old company and stored, the till finding two
// products by it.
TEST_F(BarrasDuasEstacoes, UnidadeDeProdutoQueMudouDeEmpresaConfereNaEmpresaDoProduto) {
  p.executa("update estoque set empresa='FILIAL' where codigo in ('00001','00009')");
  p.executa("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,precovenda) values (" + meu +
            ",'LOJA','CX',6,5)");
  const struct {
    const char* caso;
    QString outraGravacao;
  } casos[] = {
      {"código de fornecedor do produto", "update estoque set codigofornecedor='" + kBarras + "' where codigo='00009'"},
      {"unidade de outro produto", "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,"
                                   "precovenda) values (" + outro + ",'FILIAL','UN',1,'" + kBarras + "',1)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.roteiro.limpa();
    p.executa(c.outraGravacao);
    abre("select * from estoque where codigo='00001'");
    modulo->MontaEstoqueUnidade();
    p.roteiro.responde("SIM");
    modulo->EstUnidade.Edit();
    modulo->EstUnidade.FieldByName("codigofornecedor")->SetAsString(kBarras);
    semAborto([&] { modulo->EstUnidade.Post(); });
    // (The edit's confirmation is asked on the first edit only.)
    EXPECT_EQ(textos().filter("já existe"),
              QStringList{"Ana já existe este código definido no ítem registro [" + outro + "] impossível duplicar !!!"});
    EXPECT_EQ(valor("select coalesce(codigofornecedor,'') from estoqueunidade where id_estoque=" + meu), "");
    if (modulo->EstUnidade.State() == dsEdit) modulo->EstUnidade.Cancel();
    p.executa("update estoque set codigofornecedor=null where codigo='00009'");
    p.executa("delete from estoqueunidade where id_estoque=" + outro);
  }
}

// The product saved in another company takes its related units along; another
// product's units keep theirs.
TEST_F(BarrasDuasEstacoes, ProdutoQueMudaDeEmpresaLevaSuasUnidades) {
  p.executa("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,precovenda) values (" + meu +
            ",'LOJA','CX',6,5),(" + meu + ",'LOJA','UN',1,1),(" + outro + ",'LOJA','CX',12,9)");
  modulo->Estoque.Edit();
  modulo->Estoque.FieldByName("empresa")->SetAsString("FILIAL");
  semAborto([&] { modulo->Estoque.Post(); });
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(valor("select empresa from estoque where recno=" + meu), "FILIAL");
  EXPECT_EQ(linhas("select concat(id_estoque,':',empresa) from estoqueunidade order by recno"),
            (QStringList{meu + ":FILIAL", meu + ":FILIAL", outro + ":LOJA"}));
}

// A product moved to another company takes the barcodes of its related units and
// grid cells along: one a product of that company already holds (as its barcode,
// in a unit, in its grid) refuses the save, the product and its units staying in
// their company, where the till found two products there by it.
TEST_F(BarrasDuasEstacoes, ProdutoQueMudaDeEmpresaNaoLevaBarrasJaUsadasLa) {
  p.executa("update estoque set empresa='FILIAL' where codigo='00009'");
  const QString daFilial = "[FILIAL 00009] verifique !!!";
  const struct {
    const char* caso;
    Onde meu, deles;
    QString esperado;
  } casos[] = {
      {"unidade contra código do produto", Onde::Unidade, Onde::Produto,
       "o código de barras [" + kBarras + "] da unidade relacionada [CX] não pode ir para a empresa [FILIAL], código "
       "de fornecedor já existe para o produto " + daFilial},
      {"unidade contra unidade", Onde::Unidade, Onde::Unidade,
       "o código de barras [" + kBarras + "] da unidade relacionada [CX] não pode ir para a empresa [FILIAL], código "
       "de fornecedor já existe na Unidade Relacionada do produto " + daFilial},
      {"grade contra grade", Onde::Grade, Onde::Grade,
       "o código de barras [" + kBarras + "] da grade não pode ir para a empresa [FILIAL], código de fornecedor já "
       "existe na grade do produto " + daFilial},
      {"grade contra unidade", Onde::Grade, Onde::Unidade,
       "o código de barras [" + kBarras + "] da grade não pode ir para a empresa [FILIAL], código de fornecedor já "
       "existe na Unidade Relacionada do produto " + daFilial},
      {"referência contra grade", Onde::Referencia, Onde::Grade,
       "o código de barras [" + kBarras + "] da referência não pode ir para a empresa [FILIAL], código de fornecedor "
       "já existe na grade do produto " + daFilial},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.roteiro.limpa();
    // Mine in the old company, theirs in the new one, as each was stored.
    if (c.meu == Onde::Unidade)
      p.executa("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) values (" +
                meu + ",'LOJA','CX',6,'" + kBarras + "',5)");
    else if (c.meu == Onde::Grade)
      p.executa("insert into grade (id_estoque,id_gradedesc1,codigofornecedor) values (" + meu + "," + desc1 + ",'" +
                kBarras + "')");
    else
      p.executa("insert into estoquereferencia (id_estoque,codigobarra) values (" + meu + ",'" + kBarras + "')");
    if (c.deles == Onde::Produto)
      p.executa("update estoque set codigofornecedor='" + kBarras + "' where codigo='00009'");
    else
      p.executa(c.deles == Onde::Unidade
                    ? QString("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) "
                              "values (" + outro + ",'FILIAL','UN',1,'" + kBarras + "',1)")
                    : QString("insert into grade (id_estoque,id_gradedesc1,codigofornecedor) values (" + outro + "," +
                              desc1 + ",'" + kBarras + "')"));
    abre("select * from estoque where codigo='00001'");
    modulo->Estoque.Edit();
    modulo->Estoque.FieldByName("empresa")->SetAsString("FILIAL");
    semAborto([&] { modulo->Estoque.Post(); });
    const QStringList recusas = textos().filter("não pode ir para a empresa");
    ASSERT_EQ(recusas.size(), 1) << textos().join(" | ").toStdString();
    EXPECT_TRUE(recusas.first().endsWith(c.esperado)) << recusas.first().toStdString();
    EXPECT_EQ(valor("select empresa from estoque where recno=" + meu), "LOJA");
    EXPECT_EQ(linhas("select empresa from estoqueunidade where id_estoque=" + meu),
              c.meu == Onde::Unidade ? QStringList{"LOJA"} : QStringList{});
    if (modulo->Estoque.State() == dsEdit) modulo->Estoque.Cancel();
    p.executa("update estoque set codigofornecedor=null where codigo='00009'");
    for (const char* t : {"estoqueunidade", "grade", "estoquereferencia"}) p.executa(QString("delete from ") + t);
  }
}

// "12" moves the product to another company while "a0" stores a barcode on it:
// the posting reads the product's company again under lock, so the barcode is
// checked where the product now is and one a product there holds is refused,
// where the company read before the posting let it through there.
TEST_F(BarrasDuasEstacoes, BarrasDeProdutoQueOutraEstacaoMudouDeEmpresaConfereNaNova) {
  p.executa("update estoque set empresa='FILIAL' where codigo='00009'");
  const QString daFilial = "[FILIAL 00009]";
  const struct {
    Onde a0;
    const char* primeiraDoLancamento;
    QString deles, dono, texto;
  } casos[] = {
      {Onde::Unidade, "from estoque where recno=:r lock in share mode",
       "update estoque set codigofornecedor='" + kBarras + "' where codigo='00009'", "produto 00009",
       "Ana já existe este código definido no ítem registro [" + outro + "] impossível duplicar !!!"},
      {Onde::Grade, "from gradedesc1 where recno=:d lock in share mode",
       "update estoque set codigofornecedor='" + kBarras + "' where codigo='00009'", "produto 00009",
       "Ana, já existe um produto " + daFilial + " com esse código de fornecedor !!!"},
      {Onde::Referencia, "from estoque where recno=:r lock in share mode",
       "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) values (" + outro +
           ",'FILIAL','UN',1,'" + kBarras + "',1)",
       "unidade " + outro, "Ana, código já existe na unidade relacionada do produto " + daFilial + " impossivel incluir !!!"},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(nome(c.a0));
    p.roteiro.limpa();
    p.executa(c.deles);
    abre("select * from estoque where codigo='00001'");
    const QString gatilho = QString::fromLatin1(c.primeiraDoLancamento);
    AntesDoComando outra([&](const QString& Sql) { return Sql.contains(gatilho); },
                         [&] { e.B.executa("update estoque set empresa='FILIAL' where recno=" + meu); });
    gravaNa0(c.a0);
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(textos().filter("já existe"), QStringList{c.texto});
    EXPECT_EQ(donos(), QStringList{c.dono});
    p.executa("update estoque set empresa='LOJA' where recno=" + meu);
    p.executa("update estoque set codigofornecedor=null where codigo='00009'");
    for (const char* t : {"estoqueunidade", "grade", "estoquereferencia"}) p.executa(QString("delete from ") + t);
  }
}

}  // namespace
}  // namespace kvtest
