// The till's item entry, its balance check, kits and the raw materials of the
// technical sheets.
#include <functional>

#include "pos/tests/ProgramaAoContrario.h"
#include "stock/tests/EstoqueTeste.h"

namespace kvtest {
namespace {

class CaixaTest : public EstoqueTeste {
protected:
  // A typed item of the till: code and quantity, the rest from the register.
  static DadosItemLocal item(const QString& codigo, double qtde, const QString& origem = QStringLiteral("caixa")) {
    DadosItemLocal d;
    d.Origem = origem;
    d.Tipo = QStringLiteral("item");
    d.Agrupar = true;
    d.Qtde = qtde;
    d.Codigo = codigo;
    d.Empresa = QStringLiteral("LOJA");
    d.TipoLinha = QStringLiteral("C");
    return d;
  }
  // The unit the clerk chooses: a box of Relacao units at 100, none for 0 (read
  // at each choice, so the test may change it between entries).
  static void escolheCaixaDe(const double& Relacao) {
    DefineEscolheUnidadeRelacionada([&Relacao](const QString&, const QString&, const QString&, const QString&) {
      EscolhaUnidadeRelacionada e;
      if (Relacao == 0) return e;
      e.Unidade = QStringLiteral("CX");
      e.QtdeRelacionada = Relacao;
      e.Preco = 100;
      return e;
    });
  }
  QStringList linhasCaixa() const {
    return linhas(QStringLiteral("select concat_ws('|',numero_item,codigo,cast(qtde as double),cast(precovenda as "
                                 "double),cast(total as double)) from %1 order by recno")
                      .arg(itens()));
  }
};

TEST_F(CaixaTest, CadaMotivoDeRecusaDoItem) {
  produto("INAT", 5, "ativo='N'");
  produto("SER", 5);
  p.executa("insert into serie (empresa,codigo,codigobarra) values ('LOJA','SER','123')");
  produto("PES", 5, "pesavel='S'");
  produto("ZERO", 0);
  caixavendasemserial = false;
  struct Caso {
    const char* codigo;
    const char* tipo;
    const char* motivo;
  };
  const Caso casos[] = {
      {"NADA", "item", "não foi encontrado no cadastro de estoque desta empresa."},
      {"INAT", "item", "Está desativado no cadastro de estoque."},
      {"SER", "item", "Só pode ser lançado pelo código de Serial."},
      {"PES", "item", "Configurar balança."},
      {"ZERO", "captura", "Saldo insuficiente."},
      {"ZERO", "item", "Não existe saldo para o item !"},
  };
  for (const Caso& c : casos) {
    DadosItemLocal d = item(QString::fromLatin1(c.codigo), 1);
    d.Tipo = QString::fromLatin1(c.tipo);
    QString motivo;
    IncluiItemLocal(d, motivo);
    EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << c.codigo << ": " << motivo.toStdString();
  }
  EXPECT_EQ(valor(QStringLiteral("select count(*) from ") + itens()), "0");
  // The weighable product without a scale was told; the short item offered a recount.
  EXPECT_TRUE(textos().contains(
      "Ana, Produto definido como pesavel não pode ser vendido sem utilização da balança. Verifique no Cadastro de "
      "Estoque !!!"));
  EXPECT_TRUE(textos().contains("Ana, Deseja que reconte o código [ZERO] ?"));
  EXPECT_TRUE(p.amb.log().filter("Inclusão ítem local", Qt::CaseInsensitive).size() >= 4);

  // With a scale: the weight read becomes the quantity; no weight refuses.
  Balanca = QStringLiteral("Toledo Genérica");
  std::optional<double> peso;
  DefineLePesoBalanca([&](const SessaoCaixa&, const QString&) { return peso; });
  QString motivo;
  IncluiItemLocal(item("PES", 1), motivo);
  EXPECT_TRUE(motivo.contains("Peso não estabilizou.")) << motivo.toStdString();
  peso = 1.25;
  IncluiItemLocal(item("PES", 1), motivo);
  EXPECT_EQ(motivo, QString());
  EXPECT_EQ(linhasCaixa(), QStringList{"1|PES|1.25|10|12.5"});
  DefineLePesoBalanca({});
}

// A captured line's units are compared with the balance on the places
// quantities keep: 3 packs of 0,1 (0,30000000000000004 in double) are covered
// by a balance of 0,3; 4 of them are not.
TEST_F(CaixaTest, CapturaConfereSaldoNasCasasDaQuantidade) {
  produto("PCT", 0.3);
  for (const auto& [qtde, motivoEsperado] : {std::pair{3.0, ""}, std::pair{4.0, "Saldo insuficiente."}}) {
    SCOPED_TRACE(qtde);
    p.executa(QStringLiteral("delete from ") + itens());
    DadosItemLocal d = item("PCT", qtde);
    d.Tipo = QStringLiteral("captura");
    d.QtdeRelacionada = 0.1;
    QString motivo;
    IncluiItemLocal(d, motivo);
    EXPECT_EQ(motivo.contains(QString::fromUtf8("Saldo insuficiente.")), *motivoEsperado != 0) << motivo.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ") + itens()), *motivoEsperado ? "0" : "1");
  }
}

TEST_F(CaixaTest, ItemIgualSomaNaLinhaENumeraAsLinhas) {
  produto("A", 10);
  produto("B", 10, "precovenda=2.5,tributaria='00',cobraricms='T',icms=18");
  QString motivo;
  IncluiItemLocal(item("A", 2), motivo);
  IncluiItemLocal(item("B", 1), motivo);
  IncluiItemLocal(item("A", 3), motivo);
  EXPECT_EQ(motivo, QString());
  EXPECT_EQ(linhasCaixa(), (QStringList{"1|A|5|10|50", "2|B|1|2.5|2.5"}));
  EXPECT_EQ(valor(QStringLiteral("select concat_ws('|',descricao,unidade,sittrib,cast(icms as double),imprimiu) from "
                                 "%1 where codigo='B'")
                      .arg(itens())),
            "Produto B|UN|00|18|N");
  // Without grouping a new line is numbered after the highest.
  DadosItemLocal d = item("A", 1);
  d.Agrupar = false;
  IncluiItemLocal(d, motivo);
  EXPECT_EQ(linhasCaixa().last(), "3|A|1|10|10");
  // The till's own balance check: 10 in stock, 6 already in the till.
  EXPECT_TRUE(TestaSaldoBalcao("caixa", "LOJA", "A", 4));
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  EXPECT_FALSE(TestaSaldoBalcao("caixa", "LOJA", "A", 5));
  EXPECT_EQ(p.roteiro.mensagens().front().texto, "Ana, Solicitado [ 5 ] Disponível [ 4 ] !!!");
  EXPECT_EQ(p.roteiro.mensagens().front().titulo, "Saldo insuficiente");
  // A returned line offsets what the till holds.
  p.executa(
      QStringLiteral("insert into %1 (codigo,empresa,qtde,tipo,imprimiu) values ('A','LOJA',1,'D','N')").arg(itens()));
  EXPECT_TRUE(TestaSaldoBalcao("caixa", "LOJA", "A", 5));
  // At the counter with orders allowed without balance: a yellow warning, and it passes.
  estoquenegativoorcamento = true;
  p.roteiro.limpa();
  EXPECT_TRUE(TestaSaldoBalcao("balcao", "LOJA", "A", 50));
  EXPECT_EQ(p.roteiro.ultima().titulo, "Alerta Saldo");
}

// The balance covers what is asked with what the till holds when it does on the
// quantity's places: 0,3 in stock covers 0,1 more with 0,2 in the till (0,1 +
// 0,2 is 0,30000000000000004 in double); 0,2999 does not.
TEST_F(CaixaTest, SaldoDoCaixaNasCasasDaQuantidade) {
  const struct {
    const char* saldo;
    const char* noCaixa;  // the till's lines of the product
    double qtde;
    bool cobre;
  } casos[] = {{"0.3", "0.2", 0.1, true},
               {"0.3", "0.1),(0.1", 0.1, true},
               {"0.3", "0.2", 0.1001, false},
               {"0.2999", "0.2", 0.1, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.saldo << " | " << c.noCaixa << " | " << c.qtde);
    p.executa("delete from estoque where codigo='Q'");
    produto("Q", 0, QStringLiteral("saldo=") + QLatin1String(c.saldo));
    p.executa(QStringLiteral("delete from %1").arg(itens()));
    p.executa(QStringLiteral("insert into %1 (qtde) values (%2)").arg(itens(), QLatin1String(c.noCaixa)));
    p.executa(QStringLiteral("update %1 set codigo='Q',empresa='LOJA',tipo='C',imprimiu='N'").arg(itens()));
    p.roteiro.limpa();
    if (!c.cobre) {
      p.roteiro.responde("OK");
      p.roteiro.responde("NAO");  // no recount
    }
    EXPECT_EQ(TestaSaldoBalcao("caixa", "LOJA", "Q", c.qtde), c.cobre) << textos().join(u'\n').toStdString();
  }
}

// The till's lines count the units they stock: a box of 12 already in the till
// leaves 8 of 20; one given back adds its 12.
TEST_F(CaixaTest, LinhasDoCaixaContamSuasUnidades) {
  produto("Q", 20);
  const struct {
    const char* tipo;
    double qtde;
    bool cobre;
  } casos[] = {{"C", 8, true}, {"C", 9, false}, {"D", 32, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipo << " " << c.qtde);
    p.executa(QStringLiteral("delete from %1").arg(itens()));
    p.executa(QStringLiteral("insert into %1 (codigo,empresa,tipo,imprimiu,qtde,qtderelacionada) values "
                             "('Q','LOJA','%2','N',1,12)")
                  .arg(itens(), QLatin1String(c.tipo)));
    p.roteiro.limpa();
    if (!c.cobre) {
      p.roteiro.responde("OK");
      p.roteiro.responde("NAO");  // no recount
    }
    EXPECT_EQ(TestaSaldoBalcao("caixa", "LOJA", "Q", c.qtde), c.cobre) << textos().join(u'\n').toStdString();
  }
}

// A line in a related unit takes its quantity times the unit's relation of the
// stock: a box of 12 is refused against 10 in stock, 3 halves pass against 2;
// and it never joins the product's line in another unit.
TEST_F(CaixaTest, UnidadeRelacionadaNoSaldoENaLinhaDoCaixa) {
  GuardaGlobal relacionada{UsaUnidadeRelacionada, true};
  // The unit the clerk chooses: a box of the relation given, none for 0.
  double relacao = 12;
  escolheCaixaDe(relacao);
  struct Caso {
    const char* tipo;
    double saldo, qtde, relacao;
    bool entra;
  };
  const Caso casos[] = {{"item", 10, 1, 12, false}, {"captura", 10, 1, 12, false},
                        {"item", 2, 3, 0.5, true},  {"captura", 2, 3, 0.5, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipo << " " << c.qtde << " x " << c.relacao);
    p.executa("delete from estoque");
    p.executa(QStringLiteral("delete from %1").arg(itens()));
    produto("A", c.saldo);
    relacao = c.relacao;
    DadosItemLocal d = item("A", c.qtde);
    d.Tipo = QString::fromLatin1(c.tipo);
    p.roteiro.limpa();
    if (!c.entra && d.Tipo == u"item") {
      p.roteiro.responde("OK");
      p.roteiro.responde("NAO");  // no recount
    }
    QString motivo;
    IncluiItemLocal(d, motivo);
    EXPECT_EQ(motivo.isEmpty(), c.entra) << motivo.toStdString();
  }
  // 2 of the product's own unit in the till: a box joins no line of it.
  p.executa("delete from estoque");
  p.executa(QStringLiteral("delete from %1").arg(itens()));
  produto("A", 100);
  relacao = 0;
  QString motivo;
  IncluiItemLocal(item("A", 2), motivo);
  relacao = 12;
  IncluiItemLocal(item("A", 1), motivo);
  IncluiItemLocal(item("A", 1), motivo);
  EXPECT_EQ(motivo, QString());
  EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|',codigo,cast(qtde as double),cast(QtdeRelacionada as double)) "
                                  "from %1 order by recno")
                       .arg(itens())),
            (QStringList{"A|2|0", "A|2|12"}));
  DefineEscolheUnidadeRelacionada({});
}

// A related unit without a price of its own for the column sells the product's
// units it holds at the product's price: 2 boxes of 12 of a product at 10,00 are
// 120,00 a box, 2 packs of half a unit 5,00 each, where the box took the price
// of one unit (10,00) and 12 left the stock for it.
TEST_F(CaixaTest, UnidadeRelacionadaSemPrecoVendeAsUnidadesDoProduto) {
  GuardaGlobal relacionada{UsaUnidadeRelacionada, true};
  produto("A", 100);
  double relacao = 0;
  DefineEscolheUnidadeRelacionada([&relacao](const QString&, const QString&, const QString&, const QString&) {
    EscolhaUnidadeRelacionada e;
    e.Unidade = QStringLiteral("CX");
    e.QtdeRelacionada = relacao;
    return e;
  });
  for (const double r : {12.0, 0.5}) {
    relacao = r;
    DadosItemLocal d = item("A", 2);
    d.Agrupar = false;
    QString motivo;
    IncluiItemLocal(d, motivo);
    EXPECT_EQ(motivo, QString());
  }
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|',unidade,cast(qtderelacionada as double),cast(precovenda as "
                                  "double),cast(total as double)) from %1 order by recno")
                       .arg(itens())),
            (QStringList{"CX|12|120|240", "CX|0.5|5|10"}));
}

// The product's commission amount is per unit of the product: 3 units at 0,50
// earn 1,50 and a box of 12 earns 6,00, each with its share of the line's total.
TEST_F(CaixaTest, ComissaoPorValorEmCadaUnidadeDaLinha) {
  GuardaGlobal relacionada{UsaUnidadeRelacionada, true};
  p.executa("delete from vendedor where nome='Bia'");
  p.executa("insert into vendedor (nome,apelido,empresa,percentual) values ('Bia','Bia','LOJA',2)");
  produto("A", 100, "comissaovalorproduto=0.5");
  double relacao = 0;
  escolheCaixaDe(relacao);
  for (const auto& [qtde, caixa] : {std::pair{3.0, 0.0}, std::pair{1.0, 12.0}}) {
    relacao = caixa;
    DadosItemLocal d = item("A", qtde);
    d.Vendedor = QStringLiteral("Bia");
    d.Agrupar = false;
    QString motivo;
    IncluiItemLocal(d, motivo);
    EXPECT_EQ(motivo, QString());
  }
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|',cast(total as double),cast(vlcomissao as double),"
                                  "cast(round(comissao,2) as double)) from %1 order by recno")
                       .arg(itens())),
            (QStringList{"30|1.5|5", "100|6|6"}));
}

TEST_F(CaixaTest, KitEntraComSeusComponentes) {
  produto("C1", 10, "precovenda=4,precopromocao=3");
  produto("C2", 10, "precovenda=7");
  produto("C3", 10, "precovenda=4.99");
  // A component of half a unit each kit: 3 kits take 1,5 at 4,99, a line of 7,49
  // (7,485 to the cent).
  p.executa(
      "insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
      "('K','LOJA','C1','2',0,2),('K','LOJA','C2','1',5.5,1),('K','LOJA','FALTA','1',0,1),"
      "('K','LOJA','C3','1',0,0.5)");
  EXPECT_TRUE(PrecoKit("caixa", "K", "LOJA", 3, "", false));
  EXPECT_EQ(textos(), QStringList{"Ana ítem [FALTA LOJA] do kit não encontrado no cadastro de estoque"});
  EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|',codigo,cast(qtde as double),cast(precovenda as double),"
                                  "cast(total as double),tipo,tipopreco) from %1 order by recno")
                       .arg(itens())),
            (QStringList{"C1|6|3|18|C|2", "C2|3|5.5|16.5|C|1", "C3|1.5|4.99|7.49|C|1"}));
  EXPECT_FALSE(PrecoKit("caixa", "SEMKIT", "LOJA", 1, "", false));
}

// With equal items joined, a component joins only a line of its product at its
// own kit's price: kit KA sells C1 at 2,50, kit KB at its sale price 4,00, so
// KA, KB and KA again make two lines (2 at 2,50 and 1 at 4,00, 9,00), where KB's
// unit went into KA's line at 2,50.
TEST_F(CaixaTest, ComponenteJuntaSoNaLinhaDoPrecoDoSeuKit) {
  produto("C1", 10, "precovenda=4");
  p.executa("insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
            "('KA','LOJA','C1','1',2.5,1),('KB','LOJA','C1','1',0,1)");
  for (const char* kit : {"KA", "KB", "KA"}) EXPECT_TRUE(PrecoKit("balcao", kit, "LOJA", 1, "", true));
  EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|',codigo,cast(qtde as double),cast(precovenda as double),"
                                  "cast(total as double),tipo) from %1 order by recno")
                       .arg(itens())),
            (QStringList{"C1|2|2.5|5|C", "C1|1|4|4|C"}));
}

TEST_F(CaixaTest, MateriaPrimaSaiPorSaidaInterna) {
  produto("PAO", 10);
  produto("FARINHA", 20, "precocusto=4");
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
      "('LOJA','PAO','FARINHA',0.5,'',1.5),('LOJA','PAO','SUMIU',1,'',1)");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-00000007/a0','1',curdate())");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,tipo) values "
      "('LOJA','VN-00000007/a0','PAO','Pão',2,'UN','1'),('LOJA','VN-00000007/a0','PAO','Pão',9,'UN','1')");
  p.executa("update vendadet set lote='Master' where qtde=9");
  BaixaMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda", valor("select recno from venda"), "", "", "");
  EXPECT_EQ(saldo("FARINHA"), "19");
  EXPECT_EQ(linhas("select concat_ws('|',tipo,cliente,left(numero,3),cast(total as double)) from venda where tipo='5'"),
            QStringList{"5|SAIDA MATERIA PRIMA|SI-|5"});
  EXPECT_EQ(
      linhas("select concat_ws('|',codigo,cast(qtde as double),cast(precovenda as double),descricao) from vendadet "
             "where tipo='5' order by codigo"),
      (QStringList{"FARINHA|1|3|Produto FARINHA", "SUMIU|2|1|Produto não encontrado rever kit matéria prima"}));
  EXPECT_EQ(valor("select count(*) from fornec where fantasia='Saida Matéria Prima'"), "1");
  EXPECT_FALSE(p.amb.log().filter("auto ajuste custo kitprima", Qt::CaseInsensitive).isEmpty());
  // Undone: the raw material comes back and the consumption goes.
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  ExcluiMovimentoMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda",
                              valor("select recno from vendadet where tipo='1' and qtde=2"));
  EXPECT_EQ(saldo("FARINHA"), "20");
  EXPECT_EQ(valor("select count(*) from venda where tipo='5'"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='5'"), "0");
  // The sheet's test of one unit: one short raw material, told.
  p.executa("update estoque set saldo=0.2 where codigo='FARINHA'");
  p.roteiro.limpa();
  EXPECT_FALSE(TestaSaldoMateriaPrima("LOJA", "PAO"));
  EXPECT_EQ(textos(), QStringList{"Ana, matéria prima [Produto FARINHA empresa LOJA] com saldo insuficiente Solicitado "
                                  "[ 0,5 ] Disponível [ 0,2 ]"});
  // A cost of 0 changes nothing.
  producaoalteracustoestoque = true;
  EXPECT_FALSE(AtualizaCustoKitPrima("", "FARINHA", 0));
  EXPECT_TRUE(AtualizaCustoKitPrima("", "FARINHA", 6));
  EXPECT_EQ(valor("select concat(cast(precocusto as double)) from kitprima where codigo='FARINHA'"), "3");
  producaoalteracustoestoque = false;
}

// A raw material drawn from the company whose stock gives it takes that stock's
// cost, whether the sheet names the company or leaves it empty for its own:
// the rows drawn from another company's stock keep theirs.
TEST_F(CaixaTest, CustoDaMateriaPrimaPelaEmpresaQueDaOEstoque) {
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
      "('LOJA','PAO','FARINHA',0.5,'',1),('LOJA','BOLO','FARINHA',2,'LOJA',1),"
      "('FILIAL','PAO','FARINHA',0.5,'',1),('FILIAL','BOLO','FARINHA',2,'LOJA',1),"
      "('LOJA','TORTA','FARINHA',1,'FILIAL',1)");
  producaoalteracustoestoque = true;
  EXPECT_TRUE(AtualizaCustoKitPrima("LOJA", "FARINHA", 6));
  producaoalteracustoestoque = false;
  EXPECT_EQ(linhas("select concat_ws('|',empresa,codigoproduto,cast(precocusto as double)) from kitprima "
                   "order by recno"),
            (QStringList{"LOJA|PAO|3", "LOJA|BOLO|12", "FILIAL|PAO|1", "FILIAL|BOLO|12", "LOJA|TORTA|1"}));
}

// A sheet whose cost of its quantity is that quantity at the raw material's cost
// (0,5 x 4 = 2) is in step: the consumption logs no cost adjustment for it.
TEST_F(CaixaTest, MateriaPrimaComCustoEmDiaNaoRegistraAjuste) {
  produto("PAO", 10);
  produto("FARINHA", 20, "precocusto=4");
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
      "('LOJA','PAO','FARINHA',0.5,'',2)");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-00000008/a0','1',curdate())");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,tipo) values "
      "('LOJA','VN-00000008/a0','PAO','Pão',2,'UN','1')");
  BaixaMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda", valor("select recno from venda"), "", "", "");
  EXPECT_EQ(linhas("select concat_ws('|',cast(qtde as double),cast(precovenda as double),cast(total as double)) "
                   "from vendadet where tipo='5'"),
            QStringList{"1|4|4"});
  EXPECT_TRUE(p.amb.log().filter("auto ajuste custo kitprima", Qt::CaseInsensitive).isEmpty());
}

// The write-off works in the session it is given: the consumption and its lines
// name the session's workstation and user, its log rows the session's user and
// company, whatever the program holds now.
TEST_F(CaixaTest, MateriaPrimaSegueASessao) {
  produto("PAO", 10);
  produto("FARINHA", 20, "precocusto=4");
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
      "('LOJA','PAO','FARINHA',0.5,'',1.5)");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-00000009/a0','1',curdate())");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,tipo) values "
      "('LOJA','VN-00000009/a0','PAO','Pão',2,'UN','1')");
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Maquina = QStringLiteral("07");
  ProgramaAoContrario contrario;
  BaixaMateriaPrima(sessao, "venda", valor("select recno from venda"), "", "", "");
  EXPECT_EQ(saldo("FARINHA"), "19");
  EXPECT_EQ(linhas("select concat_ws('|',maquina,operador) from venda where tipo='5'"), QStringList{"07|Ana"});
  EXPECT_EQ(linhas("select maquina from vendadet where tipo='5'"), QStringList{"07"});
  const QString log = valor("select concat('lg', date_format(now(), '%m%Y'))");
  EXPECT_EQ(
      linhas("select distinct concat(usuario,'|',empresa) from " + log + " where operacao like 'auto ajuste custo%'"),
      QStringList{"Ana|LOJA"});
}

// Consumed at each launch, a sale of another company than the workstation's
// undoes its own earlier consumption, written under the sale's company: the
// raw material is taken once, by one consumption document.
TEST_F(CaixaTest, MateriaPrimaDeOutraEmpresaConsumidaUmaVezACadaLancamento) {
  GuardaGlobal constante{brisvelfichatecnicabaixaconstante};
  brisvelfichatecnicabaixaconstante = true;
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','PAO','Pão','UN',10,'Produto','S',10),('FILIAL','FARINHA','Farinha','UN',20,'Produto','S',1)");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
            "('FILIAL','PAO','FARINHA',0.5,'',0.5)");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('FILIAL','VN-00000001/a0','1',curdate())");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,tipo) values "
            "('FILIAL','VN-00000001/a0','PAO','Pão',2,'UN','1')");
  const QString venda = valor("select recno from venda where empresa='FILIAL'");
  BaixaMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda", venda, "", "", "");
  BaixaMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda", venda, "", "", "");
  EXPECT_EQ(saldo("FARINHA", "FILIAL"), "19");
  EXPECT_EQ(linhas("select concat_ws('|',empresa,cliente) from venda where tipo='5'"),
            QStringList{"FILIAL|SAIDA MATERIA PRIMA"});
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='5'"), "1");
  // Undone from any workstation: the raw material comes back.
  ExcluiMovimentoMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda",
                              valor("select recno from vendadet where tipo='1'"));
  EXPECT_EQ(saldo("FARINHA", "FILIAL"), "20");
  EXPECT_EQ(valor("select count(*) from venda where tipo='5'"), "0");
}

// The consumption of a sold item deleted, whether drawn again (the sheet's
// constant write-off) or undone with the item, takes what its note kept
// beside it: the documents it refers to (under its number and company) and
// its pickup and delivery places (under its header's row). Another company's
// references of that number stay.
TEST_F(CaixaTest, ConsumoExcluidoLevaReferenciasELocaisDaNota) {
  GuardaGlobal constante{brisvelfichatecnicabaixaconstante};
  brisvelfichatecnicabaixaconstante = true;
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  produto("PAO", 10);
  produto("FARINHA", 20);
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
            "('LOJA','PAO','FARINHA',0.5,'',0.5)");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-00000001/a0','1',curdate())");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,tipo) values "
            "('LOJA','VN-00000001/a0','PAO','Pão',2,'UN','1')");
  const QString venda = valor("select recno from venda where tipo='1'");
  const QString item = valor("select recno from vendadet where tipo='1'");
  const SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  const struct {
    const char* caso;
    std::function<void()> exclui;
  } casos[] = {
      {"consumo refeito", [&] { BaixaMateriaPrima(s, "venda", venda, "", "", ""); }},
      {"item desfeito", [&] { ExcluiMovimentoMateriaPrima(s, "venda", item); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"nfeconhecimento", "enderecodanfe"}) p.executa(QString("delete from ") + t);
    BaixaMateriaPrima(s, "venda", venda, "", "", "");
    const QString numero = valor("select numero from venda where tipo='5'"),
                  recno = valor("select recno from venda where tipo='5'");
    ASSERT_FALSE(numero.isEmpty());
    p.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA','K1'),"
                             "('%1','FILIAL','K2')")
                  .arg(numero));
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'venda',1),(1,'cliente',%1,'os',2)")
                  .arg(recno));
    c.exclui();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(numero)), "0");
    EXPECT_EQ(linhas("select concat(empresa,' ',chvacesso) from nfeconhecimento"), QStringList{"FILIAL K2"});
    EXPECT_EQ(linhas("select tabelamov from enderecodanfe"), QStringList{"os"});
  }
}

// The sheet holds the raw material of one unit of the product and its cost: a
// line of 2 boxes of 12 consumes that of 24 units, at the raw material's cost.
TEST_F(CaixaTest, MateriaPrimaDasUnidadesDaCaixa) {
  produto("PAO", 100);
  produto("FARINHA", 20);
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
            "('LOJA','PAO','FARINHA',0.5,'',0.5)");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-00000008/a0','1',curdate())");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,qtderelacionada,unidade,tipo) values "
            "('LOJA','VN-00000008/a0','PAO','Pão',2,12,'CX','1')");
  BaixaMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda", valor("select recno from venda"), "", "", "");
  EXPECT_EQ(valor("select concat(codigo,cast(qtde as double),'=',cast(total as double)) from vendadet where tipo='5'"),
            "FARINHA12=12");
  EXPECT_EQ(saldo("FARINHA"), "8");
}

// A till sale that gives one loaf back in an exchange (its line "X") and had
// one removed ("R") consumes the flour of the two loaves it sells, not of four.
TEST_F(CaixaTest, MateriaPrimaSoDasLinhasVendidas) {
  produto("PAO", 100);
  produto("FARINHA", 20);
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
            "('LOJA','PAO','FARINHA',0.5,'',0.5)");
  p.executa("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-00000006/a0','1',curdate())");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,tipo,detalhada) values "
            "('LOJA','VN-00000006/a0','PAO','Pão',2,'UN','1','Pão'),"
            "('LOJA','VN-00000006/a0','PAO','Pão',1,'UN','X','[Troca] Pão'),"
            "('LOJA','VN-00000006/a0','PAO','Pão',1,'UN','R','Pão'),"
            "('LOJA','VN-00000006/a0','PAO','Pão',4,'UN','1','[Troca] Pão')");
  BaixaMateriaPrima(SessaoCaixaDosGlobais(SessaoDoPrograma()), "venda", valor("select recno from venda"), "", "", "");
  EXPECT_EQ(linhas("select concat(codigo,cast(qtde as double)) from vendadet where tipo='5'"), QStringList{"FARINHA1"});
  EXPECT_EQ(saldo("FARINHA"), "19");
}

// The fee products are made for the session's module, whatever module the
// program runs as: a restaurant session gets them, another does not.
TEST_F(CaixaTest, ProdutosDeTaxaSeguemOModuloDaSessao) {
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Modulo = QStringLiteral("KELVOR CAIXA");
  DefineModuloEmExecucao(QStringLiteral("DURUDUD"));
  CriaProdutosServico(sessao, "LOJA");
  EXPECT_EQ(valor("select count(*) from estoque where tipoproduto='Serviço'"), "0");
  sessao.Modulo = QStringLiteral("KELVOR HALVANI BRISVEL");
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  CriaProdutosServico(sessao, "LOJA");
  EXPECT_EQ(linhas("select codigo from estoque where tipoproduto='Serviço' order by codigo"),
            (QStringList{"COUVERT", "REPIQUE", "TXENTREGA", "TXSERVICO"}));
}

TEST_F(CaixaTest, ProdutosDeTaxaEAvisoDeNfcePendente) {
  DefineModuloEmExecucao(QStringLiteral("DURUDUD"));
  CriaProdutosServico(SessaoDoPrograma(), "LOJA");
  CriaProdutosServico(SessaoDoPrograma(), "LOJA");
  EXPECT_EQ(linhas("select codigo from estoque where tipoproduto='Serviço' order by codigo"),
            (QStringList{"COUVERT", "REPIQUE", "TXENTREGA", "TXSERVICO"}));
  EXPECT_EQ(valor("select count(*) from mesas where mesa='BLC' and empresa='LOJA'"), "1");
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  p.executa("delete from danfe");
  p.executa(
      "insert into danfe (empresa,autorizacao,tiponfcnfe) values ('LOJA','NFCEOFFLINE','NFC'),"
      "('LOJA','NFCEOFFLINE','NFC')");
  QString texto;
  MensagemNfcePendente("LOJA", texto);
  EXPECT_EQ(texto, " NFce em contingência = 2 (click aqui)");
  MensagemNfcePendente("OUTRA", texto);
  EXPECT_EQ(texto, QString());
}

}  // namespace
}  // namespace kvtest
