// Grid cells, related units, hourly prices, quotations and commissions of a
// product.
#include "pos/tests/ProgramaAoContrario.h"
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

TEST(UnidadeRelacionada, SaldoECustosNaUnidade) {
  const auto u = TEstoqueArquivos::CalculaUnidade(30, 12, 2, 1.5);
  EXPECT_EQ(u.Saldo, 2.5);
  EXPECT_EQ(u.Custo, 24);
  EXPECT_EQ(u.CustoMedio, 18);
  const auto semSaldo = TEstoqueArquivos::CalculaUnidade(0, 12, 0, 0);
  EXPECT_FALSE(semSaldo.Saldo);
  EXPECT_FALSE(semSaldo.Custo);
}

TEST(PrecoHoraDias, NomesDosDias) {
  EXPECT_EQ(TEstoqueArquivos::DiaDaSemana("Domingo"), "1");
  EXPECT_EQ(TEstoqueArquivos::DiaDaSemana("Sábado"), "7");
  EXPECT_EQ(TEstoqueArquivos::DiaDaSemana("segunda"), "");
  EXPECT_EQ(TEstoqueArquivos::NomeDoDia("3"), "Terça");
  EXPECT_EQ(TEstoqueArquivos::NomeDoDia(""), "Definir");
}

class Detalhes : public ProdutosTeste {
protected:
  void SetUp() override {
    ProdutosTeste::SetUp();
    produtos({"LOJA:00001|saldo=30,precocusto=2,codigofornecedor='789'", "LOJA:00009", "OUTRA:555"});
    abre("select * from estoque where codigo='00001'");
    recno = valor("select recno from estoque where codigo='00001'");
  }
  static void posta(TDataSet& d) {
    semAborto([&] { d.Post(); });
  }
  GuardaGlobal direitos{kvtest::DireitosDoLogado(), QStringList({"gradeincluir", "gradealterar", "gradeexcluir"})};
  QString recno;
  // The grid's only descriptions, M (first) and AZUL (second): their keys.
  std::pair<QString, QString> descricoesMAzul() {
    p.executa("delete from gradedesc1");
    p.executa("insert into gradedesc1 (gradedesc1) values ('M')");
    p.executa("delete from gradedesc2");
    p.executa("insert into gradedesc2 (gradedesc2) values ('AZUL')");
    return {valor("select recno from gradedesc1"), valor("select recno from gradedesc2")};
  }
  // The product LOJA 00001 stored anew and read, with Lista opened on it.
  void produtoDeNovo(const std::function<void()>& Lista) {
    p.executa("delete from estoque where empresa='LOJA' and codigo in ('00001','00077')");
    produtos({"LOJA:00001|saldo=30,precocusto=2,codigofornecedor='789'"});
    abre("select * from estoque where codigo='00001'");
    Lista();
  }
  // a0 edits Campo of the stored row in Dados to Valor and posts it; with
  // Pela12, while 12 deletes the row's product LOJA 00001.
  void editaEPosta(TDataSet& Dados, const QString& Campo, const QString& Valor,
                   const DuasEstacoes* Pela12 = nullptr) {
    Dados.Edit();
    Dados.FieldByName(Campo)->SetAsString(Valor);
    p.roteiro.limpa();
    if (!Pela12) return posta(Dados);
    Pela12->B.seguraAteOutraEsperar({"delete from estoque where empresa='LOJA' and codigo='00001'"}, "estoque",
                                    [&] { posta(Dados); });
  }
  // a0 adds a row (Inclui) to the list Dados of table Tabela, which names the
  // product by its code, while 12 changes that code (Cascata: its rows
  // following the new one) or deletes the product: a0 reads Recusa and
  // nothing is stored.
  void recusadaComProdutoMudadoEm12(const DuasEstacoes& e, TDataSet& Dados, const QString& Tabela, const QString& Cascata,
                                    const std::function<void()>& Lista, const std::function<void()>& Inclui,
                                    const QString& Recusa) {
    const QStringList casos[] = {
        {"update estoque set codigo='00077' where empresa='LOJA' and codigo='00001'", Cascata},
        {"delete from estoque where empresa='LOJA' and codigo='00001'"}};
    for (const QStringList& pela12 : casos) {
      SCOPED_TRACE(pela12.join("; ").toStdString());
      p.executa("delete from " + Tabela);
      produtoDeNovo(Lista);
      e.B.seguraAteOutraEsperar(pela12, "estoque", Inclui);
      EXPECT_EQ(textos(), QStringList{Recusa});
      EXPECT_EQ(valor("select count(*) from " + Tabela), "0");
      Dados.Cancel();
    }
  }
};

TEST_F(Detalhes, DescricoesDaGradeTituladasComoALojaConfigurou) {
  GuardaGlobal titulo1{TiTuloGrade1, QString("Tamanho")};
  GuardaGlobal titulo2{TiTuloGrade2, QString()};
  TEstoqueArquivos m(SessaoDoPrograma(), &tela, {});
  EXPECT_EQ(m.GradeNovo.FieldByName("descricao1")->DisplayLabel(), "Tamanho [F3]");
  EXPECT_EQ(m.GradeNovo.FieldByName("descricao2")->DisplayLabel(), "Descrição 2 - configure [F3]");
}

// The grid's rights are those of the module's session: held there, a cell is
// added whatever the program's user holds; not held there, it is refused.
TEST_F(Detalhes, DireitosDaGradeSaoOsDaSessao) {
  modulo->MontaGrade();
  SessaoPrograma s = modulo->Sessao();
  ASSERT_TRUE(s.TemDireito("gradeincluir"));
  ProgramaAoContrario contrario;
  p.roteiro.limpa();
  semAborto([&] { modulo->GradeNovo.Append(); });
  EXPECT_EQ(modulo->GradeNovo.State(), dsInsert);
  EXPECT_EQ(textos(), QStringList());
  modulo->GradeNovo.Cancel();
  s.Direitos.clear();
  modulo->DefineSessao(s);
  kvtest::DireitosDoLogado() << "gradeincluir";
  semAborto([&] { modulo->GradeNovo.Append(); });
  EXPECT_NE(modulo->GradeNovo.State(), dsInsert);
  EXPECT_EQ(textos(), QStringList{"Ana, você não tem direito a incluir itens da grade  !!!"});
}

TEST_F(Detalhes, CelulasDaGradeEmOrdem) {
  p.executa("delete from gradedesc1");
  p.executa("insert into gradedesc1 (gradedesc1) values ('P'),('M')");
  const QString p1 = valor("select recno from gradedesc1 where gradedesc1='P'");
  modulo->MontaGrade();
  struct Caso {
    QString id1, barras, mensagem;
  };
  const Caso casos[] = {
      {"", "", "Ana, não pode ficar em branco !!!"},
      {"999999", "", "Ana, descrição 1 não existe !!!"},
      {p1, "00009", "Ana, já existe um produto [LOJA 00009] com esse código de fornecedor !!!"},
      {p1, "555", ""},
      {p1, "", "Ana, já existe essa descrição na grade !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    p.roteiro.limpa();
    modulo->GradeNovo.Append();
    EXPECT_EQ(modulo->GradeNovo.FieldByName("id_estoque")->AsString(), recno);
    modulo->GradeNovo.FieldByName("id_gradedesc1")->SetAsString(c.id1);
    modulo->GradeNovo.FieldByName("codigofornecedor")->SetAsString(c.barras);
    posta(modulo->GradeNovo);
    EXPECT_EQ(textos(), c.mensagem.isEmpty() ? QStringList() : QStringList({c.mensagem}));
    if (modulo->GradeNovo.State() != dsBrowse) modulo->GradeNovo.Cancel();
  }
  EXPECT_EQ(valor("select count(*) from grade"), "1");
  EXPECT_FALSE(p.amb.log().filter("Inclusão de grade", Qt::CaseInsensitive).isEmpty());

  // A cell with movements stays, even for who may delete cells.
  p.executa("insert into grademovimento (id_grade,codigo,empresa) select recno,'00001','LOJA' from grade");
  modulo->MontaGrade();
  p.roteiro.limpa();
  semAborto([&] { modulo->GradeNovo.Delete(); });
  EXPECT_EQ(valor("select count(*) from grade"), "1");
  EXPECT_TRUE(textos().value(0).startsWith("Ana, não é possível excluir esta grade pois existem lançamentos"));

  // Two workstations: "12" posts a movement on the cell after "a0" found none and
  // before the cell is deleted; the cell stays.
  p.executa("delete from grademovimento");
  modulo->MontaGrade();
  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.contains(QLatin1String("from grade where recno=:r for update")); },
                       [&] {
                         e.B.executa("insert into grademovimento (id_grade,codigo,empresa) select recno,'00001','LOJA' "
                                     "from grade");
                       });
  p.roteiro.limpa();
  semAborto([&] { modulo->GradeNovo.Delete(); });
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(valor("select count(*) from grade"), "1");
  EXPECT_TRUE(textos().value(0).startsWith("Ana, não é possível excluir esta grade pois existem lançamentos"));
}

TEST_F(Detalhes, CelulaDeProdutoNaoGravadoERecusadaESemDireito) {
  abre("select * from estoque where 1=0");
  modulo->Estoque.BeforeInsert = [this](TDataSet* d) { modulo->EstoqueBeforeInsert(d); };
  modulo->Estoque.Append();
  modulo->Estoque.FieldByName("codigo")->SetAsString("00002");
  modulo->MontaGrade();
  p.roteiro.limpa();
  semAborto([&] { modulo->GradeNovo.Append(); });
  EXPECT_EQ(modulo->GradeNovo.State(), dsBrowse);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().last(), "Ana, salve primeiro os dados do produto !!!");

  kvtest::DireitosDoLogado().clear();
  modulo->DefineSessao(SessaoDoPrograma());  // the module reads its session's rights
  p.roteiro.limpa();
  semAborto([&] { modulo->GradeNovo.Append(); });
  EXPECT_EQ(textos(), QStringList({"Ana, você não tem direito a incluir itens da grade  !!!"}));
}

TEST_F(Detalhes, UnidadesRelacionadas) {
  p.executa("delete from unidade");
  p.executa("insert into unidade (descricao) values ('CX'),('UN')");
  modulo->MontaEstoqueUnidade();
  struct Caso {
    const char *unidade, *qtde, *preco, *barras;
    QString mensagem;
  };
  const Caso casos[] = {
      {"ZZ", "12", "10", "", "Ana, unidade não cadastrada !!!"},
      {"CX", "0", "10", "", "Ana, quantidade tem que ser maior que zero !!!"},
      {"CX", "12", "0", "", "Ana, preencha algum preço !!!"},
      {"CX", "12", "10", "789",
       "Ana já existe este código definido no ítem registro [" + recno + "] impossível duplicar !!!"},
      {"CX", "12", "10", "7891", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    p.roteiro.limpa();
    modulo->EstUnidade.Append();
    modulo->EstUnidade.FieldByName("unidade")->SetText(c.unidade);
    modulo->EstUnidade.FieldByName("qtde")->SetAsString(c.qtde);
    modulo->EstUnidade.FieldByName("precovenda")->SetAsString(c.preco);
    modulo->EstUnidade.FieldByName("codigofornecedor")->SetAsString(c.barras);
    posta(modulo->EstUnidade);
    EXPECT_EQ(textos(), c.mensagem.isEmpty() ? QStringList() : QStringList({c.mensagem}));
    if (modulo->EstUnidade.State() != dsBrowse) modulo->EstUnidade.Cancel();
  }
  EXPECT_EQ(valor("select concat(empresa,'|',unidade,'|',id_estoque) from estoqueunidade"), "LOJA|CX|" + recno);
  modulo->MontaEstoqueUnidade();
  EXPECT_EQ(modulo->EstUnidade.FieldByName("saldo")->AsString(), "2,5");
  EXPECT_EQ(modulo->EstUnidade.FieldByName("precovenda")->DisplayText().right(3), ",00")
      << modulo->EstUnidade.FieldByName("precovenda")->DisplayText().toStdString();
  EXPECT_EQ(modulo->EstUnidade.FieldByName("custo")->AsString(), "24,00");
  EXPECT_EQ(modulo->EstUnidade.FieldByName("undrelacao")->AsString(), " x UN");

  // An edited unit: a barcode in use is refused, a free one stored in its row,
  // the list staying on it.
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  for (const char* barras : {"789", "7892"}) {
    modulo->EstUnidade.Edit();
    modulo->EstUnidade.FieldByName("codigofornecedor")->SetAsString(barras);
    posta(modulo->EstUnidade);
    if (modulo->EstUnidade.State() != dsBrowse) modulo->EstUnidade.Cancel();
  }
  EXPECT_EQ(textos(), (QStringList{"Ana, deseja realmente alterar este arquivo ?",
                                   "Ana já existe este código definido no ítem registro [" + recno +
                                       "] impossível duplicar !!!"}));
  EXPECT_EQ(linhas("select concat(unidade,'|',qtde,'|',codigofornecedor) from estoqueunidade"),
            QStringList{"CX|12.0000|7892"});
  EXPECT_EQ(modulo->EstUnidade.FieldByName("codigofornecedor")->AsString(), "7892");
}

// A related unit whose unit 12 deletes after a0's check found it (no product
// nor related unit named it then): a0's row is refused with nothing stored.
TEST_F(Detalhes, UnidadeRelacionadaDeUnidadeExcluidaEmOutraEstacaoRecusada) {
  p.executa("delete from unidade");
  p.executa("insert into unidade (descricao) values ('CX'),('UN')");
  modulo->MontaEstoqueUnidade();
  DuasEstacoes e(p.amb);
  p.roteiro.limpa();
  AntesDoComando outra([](const QString&) { return true; },
                       [&] { e.B.executa("delete from unidade where descricao='CX'"); });
  modulo->EstUnidade.Append();
  modulo->EstUnidade.FieldByName("unidade")->SetText("CX");
  modulo->EstUnidade.FieldByName("qtde")->SetAsString("12");
  modulo->EstUnidade.FieldByName("precovenda")->SetAsString("10");
  posta(modulo->EstUnidade);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(textos(), QStringList{"Ana, a unidade [CX] foi excluída em outra estação: nada foi gravado !!!"});
  EXPECT_EQ(valor("select count(*) from estoqueunidade"), "0");
  EXPECT_NE(modulo->EstUnidade.State(), dsBrowse);
}

// The locked reads of a related unit's barcode and of a cell's movements hold
// only the rows of that barcode or cell: "12" writes another barcode's unit, or a
// movement of another cell, while "a0" holds them, without waiting for "a0"
// (its wait ends in a second and fails the test).
// The size "M" without a second description added to one product at both
// workstations at once: 12's cell is stored after a0's check, or while a0's
// posting waits for the product. a0's is refused, one "M" cell stays.
TEST_F(Detalhes, CelulaRepetidaNasDuasEstacoesRecusadaEmA0) {
  p.executa("delete from gradedesc1");
  p.executa("insert into gradedesc1 (gradedesc1) values ('M')");
  const QString m = valor("select recno from gradedesc1");
  const QString celula12 = "insert into grade (id_estoque,id_gradedesc1) values (" + recno + "," + m + ")";
  DuasEstacoes e(p.amb);
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    p.executa("delete from grade");
    modulo->MontaGrade();
    p.roteiro.limpa();
    const auto inclui = [&] {
      modulo->GradeNovo.Append();
      modulo->GradeNovo.FieldByName("id_gradedesc1")->SetAsString(m);
      posta(modulo->GradeNovo);
    };
    if (durante) {
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({"select recno from estoque where recno=" + recno + " for update", celula12},
                                            "from estoque where recno", inclui));
    } else {
      AntesDoComando outra([](const QString&) { return true; }, [&] { e.B.executa(celula12); });
      inclui();
      EXPECT_TRUE(outra.disparou());
    }
    EXPECT_EQ(textos(), QStringList{"Ana, já existe essa descrição na grade !!!"});
    EXPECT_EQ(e.B.valor("select count(*) from grade"), "1");
    if (modulo->GradeNovo.State() != dsBrowse) modulo->GradeNovo.Cancel();
  }
}

// A cell whose first or second description 12 deletes after a0's checks found
// them (no cell named it then): a0's cell is refused with nothing stored.
TEST_F(Detalhes, CelulaDeDescricaoExcluidaEmOutraEstacaoRecusada) {
  const auto [m, azul] = descricoesMAzul();
  DuasEstacoes e(p.amb);
  for (const char* tabela : {"gradedesc1", "gradedesc2"}) {
    SCOPED_TRACE(tabela);
    p.executa("delete from grade");
    modulo->MontaGrade();
    p.roteiro.limpa();
    AntesDoComando outra([](const QString&) { return true; },
                         [&] { e.B.executa(QStringLiteral("delete from ") + tabela); });
    modulo->GradeNovo.Append();
    modulo->GradeNovo.FieldByName("id_gradedesc1")->SetAsString(m);
    modulo->GradeNovo.FieldByName("id_gradedesc2")->SetAsString(azul);
    posta(modulo->GradeNovo);
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Ana, a descrição ") + tabela[9] +
                                    " foi excluída em outra estação: nada foi gravado !!!"});
    EXPECT_EQ(valor("select count(*) from grade"), "0");
    if (modulo->GradeNovo.State() != dsBrowse) modulo->GradeNovo.Cancel();
    p.executa(QStringLiteral("insert into gradedesc1 (recno,gradedesc1) select %1,'M' from dual where not exists "
                             "(select 1 from gradedesc1)").arg(m));
  }
}

TEST_F(Detalhes, LeiturasTravadasSoSeguramAsLinhasDoCodigoOuDaCelula) {
  p.executa("delete from unidade");
  p.executa("insert into unidade (descricao) values ('CX')");
  p.executa("delete from gradedesc1");
  p.executa("insert into gradedesc1 (gradedesc1) values ('P'),('M'),('G'),('GG')");
  const QString outro = valor("select recno from estoque where codigo='00009'");
  p.executa("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) select " + outro +
            ",'LOJA','CX',1,b,1 from (select '100' b union select '300' union select '500') x");
  p.executa("insert into grade (id_estoque,id_gradedesc1) select " + recno + ",recno from gradedesc1 order by recno");
  const QStringList celulas = linhas("select recno from grade order by recno");
  // The second cell, to be deleted, lies between two cells with movements.
  for (int i : {0, 2})
    p.executa("insert into grademovimento (id_grade,codigo,empresa) values (" + celulas[i] + ",'00001','LOJA')");
  DuasEstacoes e(p.amb);
  e.B.executa("set session innodb_lock_wait_timeout=1");
  struct Caso {
    const char *nome, *gatilho;
    QString escrita12;
    std::function<void()> a0;
  };
  const Caso casos[] = {
      {"unidade", "insert into estoqueunidade",
       "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) values (" + outro +
           ",'LOJA','CX',2,'400',1)",
       [&] {
         modulo->MontaEstoqueUnidade();
         modulo->EstUnidade.Append();
         modulo->EstUnidade.FieldByName("unidade")->SetText("CX");
         modulo->EstUnidade.FieldByName("qtde")->SetAsString("6");
         modulo->EstUnidade.FieldByName("precovenda")->SetAsString("5");
         modulo->EstUnidade.FieldByName("codigofornecedor")->SetAsString("200");
         posta(modulo->EstUnidade);
       }},
      {"grade", "delete from grade",
       "insert into grademovimento (id_grade,codigo,empresa) values (" + celulas[3] + ",'00001','LOJA')",
       [&] {
         modulo->MontaGrade();
         ASSERT_TRUE(modulo->GradeNovo.Locate("recno", celulas[1], {}));
         semAborto([&] { modulo->GradeNovo.Delete(); });
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.roteiro.limpa();
    AntesDoComando outra([&](const QString& Sql) { return Sql.startsWith(QLatin1String(c.gatilho), Qt::CaseInsensitive); },
                         [&] { e.B.executa(c.escrita12); });
    c.a0();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(textos(), QStringList());
  }
  EXPECT_EQ(linhas("select codigofornecedor from estoqueunidade order by codigofornecedor"),
            (QStringList{"100", "200", "300", "400", "500"}));
  EXPECT_EQ(linhas("select id_grade from grademovimento order by id_grade"),
            (QStringList{celulas[0], celulas[2], celulas[3]}));
  EXPECT_EQ(valor("select count(*) from grade"), "3");
}

// A row of each list that names its product by its recno (a grid cell with and
// without a second description, a related unit, an hour's price), added or edited
// at a0 while 12 deletes the product just before a0's posting: a0's row is
// refused naming the product, nothing stored, where it was stored for a product
// no longer there.
TEST_F(Detalhes, LinhaDeProdutoExcluidoEmOutraEstacaoRecusada) {
  p.executa("delete from unidade");
  p.executa("insert into unidade (descricao) values ('CX')");
  const auto [m, azul] = descricoesMAzul();
  DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    const char* tabela;
    TDataSet& dados;
    std::function<void()> lista, escreve;
    const char* existente;  // the row stored before a0 edits it (empty: a0 adds one)
    const char* coluna = "recno";  // what a0's write would change
  };
  // A new row of the list Dados with the fields typed.
  const auto inclui = [this](TDataSet& Dados, QList<QPair<const char*, QString>> Campos) {
    return [this, &Dados, Campos] {
      Dados.Append();
      for (const auto& [campo, texto] : Campos) Dados.FieldByName(QLatin1String(campo))->SetText(texto);
      posta(Dados);
    };
  };
  const Caso casos[] = {
      {"célula", "grade", modulo->GradeNovo, [&] { modulo->MontaGrade(); },
       inclui(modulo->GradeNovo, {{"id_gradedesc1", m}}), ""},
      {"célula de duas descrições", "grade", modulo->GradeNovo, [&] { modulo->MontaGrade(); },
       inclui(modulo->GradeNovo, {{"id_gradedesc1", m}, {"id_gradedesc2", azul}}), ""},
      {"célula alterada", "grade", modulo->GradeNovo, [&] { modulo->MontaGrade(); },
       [&] {
         modulo->GradeNovo.Edit();
         modulo->GradeNovo.FieldByName("codigofornecedor")->SetAsString("4321");
         posta(modulo->GradeNovo);
       },
       "insert into grade (id_estoque,id_gradedesc1) values (%1,%2)", "codigofornecedor"},
      {"unidade relacionada", "estoqueunidade", modulo->EstUnidade, [&] { modulo->MontaEstoqueUnidade(); },
       inclui(modulo->EstUnidade, {{"unidade", "CX"}, {"qtde", "12"}, {"precovenda", "10"}}), ""},
      {"preço por hora", "precohora", modulo->PrecoHora, [&] { modulo->MontaPrecoHora(); },
       inclui(modulo->PrecoHora,
              {{"diasemana", "Domingo"}, {"horainicio", "08:00"}, {"horafim", "12:00"}, {"precovenda", "5"}}),
       ""},
      {"preço por hora alterado", "precohora", modulo->PrecoHora, [&] { modulo->MontaPrecoHora(); },
       [&] {
         p.roteiro.responde("SIM");  // "deseja realmente alterar este arquivo ?"
         modulo->PrecoHora.Edit();
         p.roteiro.limpa();
         modulo->PrecoHora.FieldByName("precovenda")->SetAsString("7");
         posta(modulo->PrecoHora);
       },
       "insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) values (%1,1,'08:00','12:00',5)",
       "round(precovenda)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa(QStringLiteral("delete from ") + c.tabela);
    produtoDeNovo(c.lista);
    recno = valor("select recno from estoque where empresa='LOJA' and codigo='00001'");
    if (*c.existente) {
      p.executa(QString::fromLatin1(c.existente).replace("%1", recno).replace("%2", m));
      c.lista();
    }
    const QString linhasDaTabela =
        QStringLiteral("select coalesce(group_concat(concat_ws('|',id_estoque,%1)),'') from %2")
            .arg(QLatin1String(c.coluna), QLatin1String(c.tabela));
    const QString antes = valor(linhasDaTabela);
    p.roteiro.limpa();
    AntesDoComando outra([](const QString&) { return true; },
                         [&] { e.B.executa("delete from estoque where recno=" + recno); });
    c.escreve();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(textos(), QStringList{"Ana, o produto [LOJA 00001] foi excluído em outra estação: nada foi gravado !!!"});
    EXPECT_EQ(valor(linhasDaTabela), antes);
    EXPECT_NE(c.dados.State(), dsBrowse);
    c.dados.Cancel();
  }
}

TEST_F(Detalhes, PrecoPorHora) {
  modulo->MontaPrecoHora();
  modulo->PrecoHora.Append();
  modulo->PrecoHora.FieldByName("diasemana")->SetText("domingo");
  EXPECT_EQ(modulo->PrecoHora.FieldByName("diasemana")->AsString(), "");
  modulo->PrecoHora.FieldByName("diasemana")->SetText("Domingo");
  semAborto([&] { modulo->PrecoHora.FieldByName("horainicio")->SetText("25:99"); });
  EXPECT_EQ(textos(), QStringList({"Ana, hora inválida !!!"}));
  modulo->PrecoHora.FieldByName("horainicio")->SetText("18:00");
  modulo->PrecoHora.FieldByName("horafim")->SetText("08:00");
  modulo->PrecoHora.FieldByName("precovenda")->SetAsString("5");
  p.roteiro.limpa();
  posta(modulo->PrecoHora);
  EXPECT_EQ(textos(), QStringList({"Ana, hora fim não pode ser menor que hora início !!!"}));
  EXPECT_EQ(modulo->PrecoHora.State(), dsInsert);
  modulo->PrecoHora.FieldByName("horafim")->SetText("22:00");
  posta(modulo->PrecoHora);
  EXPECT_EQ(modulo->PrecoHora.State(), dsBrowse);
  EXPECT_EQ(valor("select concat(diasemana,'|',horainicio,'|',horafim,'|',id_estoque) from precohora"),
            "1|18:00:00|22:00:00|" + recno);
  modulo->MontaPrecoHora();
  EXPECT_EQ(modulo->PrecoHora.FieldByName("semanastr")->AsString(), "Domingo");
  // The price shows as money, read and edited.
  EXPECT_EQ(modulo->PrecoHora.FieldByName("precovenda")->DisplayText(), "5,00");
  EXPECT_EQ(modulo->PrecoHora.FieldByName("precovenda")->Text(), "5,00");
}

// A price-by-hour row the server refuses, or that another workstation deleted,
// is not "Gravado": it stays in edit as typed, with the refusal.
TEST_F(Detalhes, PrecoPorHoraQueNaoGravouFicaEmEdicao) {
  const struct {
    const char* nome;
    const char* preco;
    bool apaga;
    const char* motivo;
  } casos[] = {{"valor além da coluna", "123456789012345678", false, "precovenda"},
               {"excluído por outra estação", "7", true, "excluído por outra estação"}};
  p.roteiro.responde("SIM");  // "deseja realmente alterar este arquivo ?", asked once
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from precohora");
    p.executa(QStringLiteral("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) values (") +
              recno + ",1,'08:00','12:00',5)");
    modulo->MontaPrecoHora();
    modulo->PrecoHora.Edit();
    modulo->PrecoHora.FieldByName("precovenda")->SetAsString(QString::fromLatin1(c.preco));
    if (c.apaga) p.executa("delete from precohora");
    p.roteiro.limpa();
    posta(modulo->PrecoHora);
    EXPECT_EQ(modulo->PrecoHora.State(), dsEdit);
    EXPECT_DOUBLE_EQ(modulo->PrecoHora.FieldByName("precovenda")->AsFloat(), QString::fromLatin1(c.preco).toDouble());
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith("Ana, o preço por hora não foi gravado: ")) << textos()[0].toStdString();
    EXPECT_TRUE(textos()[0].contains(QString::fromUtf8(c.motivo))) << textos()[0].toStdString();
    EXPECT_EQ(valor("select coalesce(group_concat(round(precovenda)),'') from precohora"), c.apaga ? "" : "5");
    modulo->PrecoHora.Cancel();
  }
}

TEST_F(Detalhes, CotacaoSemCodigoNaoCriaLinhaEComissaoPedeVendedor) {
  abre("select * from estoque where 1=0");
  modulo->Estoque.BeforeInsert = [this](TDataSet* d) { modulo->EstoqueBeforeInsert(d); };
  modulo->Estoque.Append();
  modulo->MontaCotacao();
  semAborto([&] { modulo->Cotacao.Append(); });
  EXPECT_EQ(modulo->Cotacao.State(), dsBrowse);
  EXPECT_EQ(textos().last(), "Código do Produto não pode Ficar em Branco !!!");
  modulo->Estoque.Cancel();

  abre("select * from estoque where codigo='00001'");
  modulo->MontaCotacao();
  modulo->Cotacao.Append();
  EXPECT_EQ(modulo->Cotacao.FieldByName("codigo")->AsString(), "00001");
  p.roteiro.limpa();
  modulo->Cotacao.FieldByName("fornecedor")->SetText("X");
  EXPECT_EQ(textos(), QStringList({"Ana, este campo só pode ser alterado com [F3] !!!"}));
  modulo->Cotacao.Cancel();

  modulo->MontaComissao();
  modulo->VendedorCom.Append();
  modulo->VendedorCom.FieldByName("nome")->SetAsString("NINGUEM");
  p.roteiro.limpa();
  posta(modulo->VendedorCom);
  EXPECT_EQ(textos(), QStringList({"Ana, nome de vendedor não existe !!!"}));
  EXPECT_EQ(modulo->VendedorCom.FieldByName("empresa")->AsString(), "LOJA");
  modulo->VendedorCom.Cancel();

  // A seller 12 is renaming (its commissions following the new name) while
  // a0 stores a commission of his: a0's row is refused with nothing stored,
  // where it was stored under the name no seller holds; one still there is
  // stored for the product.
  p.executa("delete from vendedorcom");
  p.executa("delete from vendedor where nome in ('JOAO','JOAO SILVA')");
  p.executa("insert into vendedor (nome,apelido,empresa) values ('JOAO','JOAO','LOJA')");
  DuasEstacoes e(p.amb);
  const auto inclui = [&] {
    modulo->MontaComissao();
    modulo->VendedorCom.Append();
    modulo->VendedorCom.FieldByName("nome")->SetAsString("JOAO");
    modulo->VendedorCom.FieldByName("comper")->SetAsString("3");
    p.roteiro.limpa();
    posta(modulo->VendedorCom);
  };
  // 12 lets go when a0's posting reads the seller under lock, never at the
  // plain check before it (seen first on a loaded machine, it let the rename
  // in before the check).
  e.B.seguraAteOutraEsperar({"update vendedor set nome='JOAO SILVA' where nome='JOAO'",
                             "update vendedorcom set nome='JOAO SILVA' where nome='JOAO'"},
                            "from vendedor where nome=%lock in share mode", inclui);
  EXPECT_EQ(textos(), QStringList{"Ana, o vendedor [JOAO] foi alterado ou excluído em outra estação: nada foi "
                                  "gravado !!!"});
  EXPECT_EQ(valor("select count(*) from vendedorcom"), "0");
  modulo->VendedorCom.Cancel();
  p.executa("update vendedor set nome='JOAO' where nome='JOAO SILVA'");
  inclui();
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(linhas("select empresa,codigo,nome,comper from vendedorcom"), QStringList{"LOJA|00001|JOAO|3.00"});
  EXPECT_EQ(modulo->VendedorCom.State(), dsBrowse);
}

// A commission names its product by company and code: a0 adds one while 12
// changes the product's code (its commissions following the new code) or
// deletes the product. a0's row is refused with nothing stored, where it was
// stored under the old code, lost to the product and taken by the next
// product given that code; an edit of a stored row, which keeps its code, is
// still stored.
TEST_F(Detalhes, ComissaoDeProdutoAlteradoOuExcluidoEmOutraEstacaoRecusada) {
  p.executa("delete from vendedor where nome='JOAO'");
  p.executa("insert into vendedor (nome,apelido,empresa) values ('JOAO','JOAO','LOJA')");
  const auto lista = [&] { modulo->MontaComissao(); };
  const auto inclui = [&] {
    modulo->VendedorCom.Append();
    modulo->VendedorCom.FieldByName("nome")->SetAsString("JOAO");
    modulo->VendedorCom.FieldByName("comper")->SetAsString("3");
    p.roteiro.limpa();
    posta(modulo->VendedorCom);
  };
  DuasEstacoes e(p.amb);
  recusadaComProdutoMudadoEm12(e, modulo->VendedorCom, "vendedorcom",
                               "update vendedorcom set codigo='00077' where empresa='LOJA' and codigo='00001'", lista,
                               inclui,
                               "Ana, o produto [LOJA 00001] foi alterado ou excluído em outra estação: nada foi "
                               "gravado !!!");
  // A stored row edited after 12 changed the code keeps the code 12 gave it.
  produtoDeNovo(lista);
  inclui();
  ASSERT_EQ(textos(), QStringList());
  e.B.executa("update estoque set codigo='00077' where empresa='LOJA' and codigo='00001'");
  e.B.executa("update vendedorcom set codigo='00077' where empresa='LOJA' and codigo='00001'");
  editaEPosta(modulo->VendedorCom, "comper", "4");
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(linhas("select empresa,codigo,nome,comper from vendedorcom"), QStringList{"LOJA|00077|JOAO|4.00"});
  // A stored row edited while 12 deletes its product is refused naming it, the
  // commission as it was, where the edit set a commission of no product.
  p.executa("delete from vendedorcom");
  produtoDeNovo(lista);
  inclui();
  ASSERT_EQ(textos(), QStringList());
  editaEPosta(modulo->VendedorCom, "comper", "5", &e);
  EXPECT_EQ(textos(), QStringList{"Ana, o produto [LOJA 00001] foi alterado ou excluído em outra estação: nada foi "
                                  "gravado !!!"});
  EXPECT_EQ(linhas("select empresa,codigo,nome,comper from vendedorcom"), QStringList{"LOJA|00001|JOAO|3.00"});
  modulo->VendedorCom.Cancel();
}

// A quotation names its product by code: a0 adds one while 12 changes the
// product's code (its quotations following the new code) or deletes it. a0's
// row is refused with nothing stored, where it was stored under the old code;
// one of a product still there is stored and the status says "Gravado".
TEST_F(Detalhes, CotacaoDeProdutoAlteradoOuExcluidoEmOutraEstacaoRecusada) {
  const auto lista = [&] { modulo->MontaCotacao(); };
  const auto inclui = [&] {
    modulo->Cotacao.Append();
    modulo->Cotacao.FieldByName("fornecedor")->SetAsString("ATACADAO");
    modulo->Cotacao.FieldByName("PRECOVENDA")->SetAsString("12.5");
    p.roteiro.limpa();
    tela.status.clear();
    posta(modulo->Cotacao);
  };
  DuasEstacoes e(p.amb);
  recusadaComProdutoMudadoEm12(e, modulo->Cotacao, "cotacao", "update cotacao set codigo='00077' where codigo='00001'",
                               lista, inclui,
                               "Ana, o produto [00001] foi alterado ou excluído em outra estação: nada foi gravado !!!");
  produtoDeNovo(lista);
  inclui();
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(tela.status.value(0), "Gravado");
  EXPECT_EQ(linhas("select codigo,fornecedor,precovenda from cotacao"), QStringList{"00001|ATACADAO|12.5000"});
  EXPECT_EQ(modulo->Cotacao.State(), dsBrowse);
  // A stored quotation edited while 12 deletes its product is refused naming
  // it, the price as it was, where the edit set a price of no product; one of
  // a product still there is stored.
  editaEPosta(modulo->Cotacao, "PRECOVENDA", "13");
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(linhas("select codigo,fornecedor,precovenda from cotacao"), QStringList{"00001|ATACADAO|13.0000"});
  editaEPosta(modulo->Cotacao, "PRECOVENDA", "14", &e);
  EXPECT_EQ(textos(),
            QStringList{"Ana, o produto [00001] foi alterado ou excluído em outra estação: nada foi gravado !!!"});
  EXPECT_EQ(linhas("select codigo,fornecedor,precovenda from cotacao"), QStringList{"00001|ATACADAO|13.0000"});
  modulo->Cotacao.Cancel();
}

}  // namespace
}  // namespace kvtest
