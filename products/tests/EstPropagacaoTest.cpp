// The propagation of a saved product change, inside the save's posting.
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "db/EstruturaTabelas.h"
#include "pos/tests/ProgramaAoContrario.h"

namespace kvtest {
namespace {

class Propagacao : public ProdutosTeste {
protected:
  // The tables that copy a product's code, and whether a code change reaches
  // them only in the product's company.
  const std::vector<std::pair<QString, bool>> tabelasCodigo = {
      {"vendadet", true}, {"grademovimento", true}, {"osdet", true},     {"seriecp", true},  {"serie", true},
      {"dethst", true},   {"vendedorcom", true},    {"osdethst", true},  {"matprima", true}, {"produtos", true},
      {"prodthst", true}, {"validade", true},       {"kitprima", true},  {"cotacao", false}, {"estoquepreco", true},
      {"promocoes", true}, {"serievn", true},       {"codorigfornec", true}, {"ittrans", true},
      {"matphst", true},  {"tanque", true}};

  bool temColuna(const QString& tabela, const QString& coluna) const {
    return valor("select count(*) from information_schema.columns where table_schema=database() and table_name='" +
                 tabela + "' and column_name='" + coluna + "'") != "0";
  }
  // One row of code "001" in companies A and B in every table.
  void semeia() {
    produtos({"A:001|unidade='UN',precovenda=5,tipoproduto='Produto'", "B:001|unidade='UN',precovenda=5"});
    for (const auto& [tabela, porEmpresa] : tabelasCodigo) {
      ASSERT_TRUE(temColuna(tabela, "codigo")) << tabela.toStdString();
      for (const char* e : {"A", "B"})
        p.executa(temColuna(tabela, "empresa")
                      ? QString("insert into %1 (codigo,empresa) values ('001','%2')").arg(tabela, e)
                      : QString("insert into %1 (codigo) values ('001')").arg(tabela));
    }
    p.executa("insert into kit (empresa,kitcodigo,codigoproduto) values ('A','K1','001'),('B','K1','001')");
    p.executa("insert into kitprocesso (empresa,codigoproduto) values ('A','001'),('B','001')");
    abre("select * from estoque where empresa='A' and codigo='001'");
    tela.empresas = {"A", "B"};
  }
  QString retrato() const {
    QStringList r;
    for (const auto& [tabela, porEmpresa] : tabelasCodigo)
      r << tabela + ":" + linhas("select codigo from " + tabela + " order by codigo").join(",");
    r << "kit:" + linhas("select codigoproduto from kit order by empresa").join(",");
    r << "kitprocesso:" + linhas("select codigoproduto from kitprocesso order by empresa").join(",");
    r << "estoque:" + linhas("select concat(empresa,codigo) from estoque order by empresa").join(",");
    return r.join(" ");
  }
  void poe(const char* campo, const QString& v) { modulo->Estoque.FieldByName(campo)->SetAsString(v); }
  void grava() {
    semAborto([&] { modulo->Estoque.Post(); });
  }
};

TEST_F(Propagacao, CodigoNovoSoNaEmpresaMenosNasTabelasDoGrupo) {
  semeia();
  modulo->Estoque.Edit();
  poe("codigo", "002");
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  for (const auto& [tabela, porEmpresa] : tabelasCodigo) {
    const QString esperado = porEmpresa ? "001,002" : "002,002";
    EXPECT_EQ(linhas("select codigo from " + tabela + " order by codigo").join(","), esperado) << tabela.toStdString();
  }
  EXPECT_EQ(linhas("select codigoproduto from kit order by empresa"), QStringList({"002", "001"}));
  EXPECT_EQ(linhas("select codigoproduto from kitprocesso order by empresa"), QStringList({"002", "001"}));
  EXPECT_EQ(linhas("select concat(empresa,codigo) from estoque order by empresa"), QStringList({"A002", "B001"}));
  EXPECT_EQ(p.roteiro.alertas().filter("[ 15 / 15 ] Alterando estoque multiplo. Aguarde um Instante !!!").size(), 1);
}

// A raw material follows the code of the product of the company whose stock
// gives it: B's recipe of its own 001 keeps it, B's recipe taking 001 from A's
// stock gets A's new code.
TEST_F(Propagacao, MateriaPrimaSegueOCodigoDaEmpresaDoSeuEstoque) {
  semeia();
  p.executa("delete from kitprima");
  p.executa("insert into kitprima (empresa,empresabaixa,codigoproduto,codigo) values ('A','','PA','001'),"
            "('B','','PB','001'),('B','A','PC','001'),('A','B','PD','001'),('B','','001','X'),('A',null,'001','Y')");
  modulo->Estoque.Edit();
  poe("codigo", "002");
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  EXPECT_EQ(linhas("select concat(empresa,'|',codigoproduto,'|',codigo) from kitprima order by codigoproduto,codigo"),
            (QStringList{"B|001|X", "A|002|Y", "A|PA|002", "B|PB|001", "B|PC|002", "A|PD|001"}));
}

// A document line follows the code of the product of the company whose stock
// it takes: B's sale taking 001 from A's stock gets A's new code, A's sale taking
// B's 001 keeps it.
TEST_F(Propagacao, LinhaDeDocumentoSegueOCodigoDaEmpresaDoSeuEstoque) {
  semeia();
  for (const char* tabela : {"vendadet", "dethst", "ittrans"}) {
    p.executa(QString("delete from %1").arg(tabela));
    p.executa(QString("insert into %1 (empresa,empresabaixa,codigo,descricao) values ('A','','001','PA'),"
                      "('A',null,'001','PB'),('B','A','001','PC'),('A','B','001','PD'),('B','','001','PE')")
                  .arg(tabela));
  }
  modulo->Estoque.Edit();
  poe("codigo", "002");
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  for (const char* tabela : {"vendadet", "dethst", "ittrans"})
    EXPECT_EQ(linhas(QString("select concat(descricao,'|',codigo) from %1 order by descricao").arg(tabela)),
              (QStringList{"PA|002", "PB|002", "PC|002", "PD|001", "PE|001"}))
        << tabela;
}

TEST_F(Propagacao, FalhaNoMeioDesfazTudoEFicaEmEdicao) {
  semeia();
  const QString antes = retrato();
  modulo->Estoque.Edit();
  poe("codigo", "002");
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith("update cotacao", Qt::CaseInsensitive) ? 1146 : 0; });
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsEdit);
  EXPECT_EQ(modulo->Estoque.FieldByName("codigo")->AsString(), "002");
  EXPECT_EQ(retrato(), antes);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_TRUE(textos().last().startsWith("Ana, não foi possível gravar o registro !!!"));
  // Once the fault is gone the same save goes through.
  kv::teste::defineFalhaLancamento({});
  p.roteiro.limpa();
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select count(*) from cotacao where codigo='002'"), "2");
}

// A save that fails after the propagation's statements (the store mark, or the
// conflict rule running the body again) leaves the change to carry: the next
// save carries the new code into every copy.
TEST_F(Propagacao, SegundaGravacaoAposFalhaNoFimAindaPropaga) {
  semeia();
  modulo->Estoque.Edit();
  poe("codigo", "002");
  kv::teste::defineFalhaLancamento([](const QString& sql) {
    return sql.startsWith("update estoque set Atualizado_lojakelvor", Qt::CaseInsensitive) ? 1146 : 0;
  });
  grava();
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(modulo->Estoque.State(), dsEdit);
  EXPECT_EQ(valor("select count(*) from vendadet where codigo='002'"), "0");
  p.roteiro.limpa();
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  for (const auto& [tabela, porEmpresa] : tabelasCodigo)
    EXPECT_EQ(linhas("select codigo from " + tabela + " order by codigo").join(","), porEmpresa ? "001,002" : "002,002")
        << tabela.toStdString();
}

// An edit the server refuses, or of a product another workstation deleted, is
// not "Gravado": the record stays in edit as typed, with the refusal.
TEST_F(Propagacao, AlteracaoQueNaoGravouFicaEmEdicao) {
  const struct {
    const char* nome;
    bool apaga;
    const char* motivo;
  } casos[] = {{"texto além da coluna", false, "localizacao"}, {"excluído por outra estação", true, "excluído por outra estação"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from estoque");
    produtos({"A:001|unidade='UN',precovenda=5,localizacao='A1'"});
    abre("select * from estoque where empresa='A' and codigo='001'");
    tela.empresas = {"A"};
    modulo->Estoque.Edit();
    const QString digitado = c.apaga ? QStringLiteral("B2") : QString(200, u'L');
    poe("localizacao", digitado);
    if (c.apaga) p.executa("delete from estoque");
    p.roteiro.limpa();
    grava();
    EXPECT_EQ(modulo->Estoque.State(), dsEdit);
    EXPECT_EQ(modulo->Estoque.FieldByName("localizacao")->AsString(), digitado);
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_TRUE(textos().last().startsWith("Ana, não foi possível gravar o registro !!!")) << textos().last().toStdString();
    EXPECT_TRUE(textos().last().contains(QString::fromUtf8(c.motivo))) << textos().last().toStdString();
    EXPECT_EQ(valor("select coalesce(group_concat(localizacao),'') from estoque"), c.apaga ? "" : "A1");
    modulo->Estoque.Cancel();
  }
}

// The product's balance moves with every sale of the tills: saving a product
// whose list was read before a sale writes what the user changed and leaves the
// balance the sale left.
TEST_F(Propagacao, GravarOProdutoNaoVoltaOSaldoQueUmaVendaMoveu) {
  produtos({"A:001|unidade='UN',precovenda=5,saldo=10,localizacao='A1'"});
  abre("select * from estoque where empresa='A' and codigo='001'");
  tela.empresas = {"A"};
  p.executa("update estoque set saldo=saldo-3 where codigo='001'");
  modulo->Estoque.Edit();
  poe("localizacao", "B2");
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  EXPECT_EQ(valor("select concat(round(saldo),'|',localizacao) from estoque where codigo='001'"), "7|B2");
  EXPECT_EQ(modulo->Estoque.FieldByName("saldo")->AsFloat(), 7);
}

TEST_F(Propagacao, DescricaoMantemDetalhadaEditada) {
  produtos({"A:001|descricao='CAFE',unidade='UN',precovenda=5"});
  p.executa(
      "insert into vendadet (empresa,codigo,descricao,detalhada) values ('A','001','CAFE','CAFE'),"
      "('A','001','CAFE','CAFE TORRADO ESPECIAL'),('B','001','CAFE','CAFE')");
  abre("select * from estoque where empresa='A' and codigo='001'");
  tela.empresas = {"A"};
  modulo->Estoque.Edit();
  poe("descricao", "CAFE MOIDO");
  poe("DETALHADA", "CAFE MOIDO");
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  EXPECT_EQ(linhas("select concat(empresa,'|',descricao,'|',detalhada) from vendadet order by recno"),
            QStringList({"A|CAFE MOIDO|CAFE MOIDO", "A|CAFE MOIDO|CAFE TORRADO ESPECIAL", "B|CAFE|CAFE"}));
}

// A document line's copy of the description follows the product of the company
// whose stock it takes, as its code does.
TEST_F(Propagacao, DescricaoDaLinhaSegueAEmpresaDoSeuEstoque) {
  produtos({"A:001|descricao='CAFE',unidade='UN',precovenda=5", "B:001|descricao='CAFE',unidade='UN',precovenda=5"});
  for (const char* tabela : {"vendadet", "dethst"})
    p.executa(QString("insert into %1 (empresa,empresabaixa,codigo,descricao) values ('A','','001','CAFE'),"
                      "('B','A','001','CAFE'),('A','B','001','CAFE')")
                  .arg(tabela));
  abre("select * from estoque where empresa='A' and codigo='001'");
  tela.empresas = {"A"};
  modulo->Estoque.Edit();
  poe("descricao", "CAFE MOIDO");
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  for (const char* tabela : {"vendadet", "dethst"})
    EXPECT_EQ(linhas(QString("select concat(empresa,'|',descricao) from %1 order by recno").arg(tabela)),
              QStringList({"A|CAFE MOIDO", "B|CAFE MOIDO", "A|CAFE"}))
        << tabela;
}

TEST_F(Propagacao, GrupoSincronizadoPelaChaveDoSubgrupo) {
  GuardaGlobal visiveis{Variaveis->EmpresaVisivel, QStringList({"A", "B"})};
  struct Caso {
    bool chaveSubgrupo, chaveGrupo;
    const char* esperado;
  };
  for (const Caso c : {Caso{true, false, "NOVO,NOVO"}, Caso{false, true, "NOVO,VELHO"}}) {
    p.executa("delete from estoque");
    produtos({"A:001|grupo='VELHO',unidade='UN',precovenda=5", "B:001|grupo='VELHO',unidade='UN',precovenda=5"});
    modulo->Config.SincronizarSubgrupo = c.chaveSubgrupo;
    modulo->Config.SincronizarGrupo = c.chaveGrupo;
    abre("select * from estoque where empresa='A'");
    tela.empresas = {"A", "B"};
    modulo->Estoque.Edit();
    poe("grupo", "NOVO");
    grava();
    EXPECT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
    EXPECT_EQ(linhas("select grupo from estoque order by empresa").join(","), c.esperado);
  }
}

// The unit synchronised over the group leaves the product of a company that
// already moved it (B by its own sale, C by D's line taking C's stock) in the
// unit its lines were moved in, and says so; the others follow.
TEST_F(Propagacao, UnidadeSincronizadaMantidaNoProdutoJaMovimentado) {
  GuardaGlobal visiveis{Variaveis->EmpresaVisivel, QStringList({"A", "B", "C", "E"})};
  produtos({"A:001|unidade='UN',precovenda=5", "B:001|unidade='UN',precovenda=5", "C:001|unidade='UN',precovenda=5",
            "E:001|unidade='UN',precovenda=5"});
  p.executa(
      "insert into vendadet (empresa,empresabaixa,codigo,descricao,unidade) values ('B','','001','X','UN'),"
      "('D','C','001','X','UN')");
  modulo->Config.SincronizarUnidade = true;
  abre("select * from estoque where empresa='A'");
  tela.empresas = {"A", "B", "C", "E"};
  modulo->Estoque.Edit();
  poe("unidade", "CX");
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  EXPECT_EQ(linhas("select concat(empresa,':',unidade) from estoque order by empresa").join(","),
            "A:CX,B:UN,C:UN,E:CX");
  EXPECT_EQ(textos(), QStringList({"Ana, a unidade não foi alterada nas empresas [B, C] pois ja foram feitos "
                                   "lançamentos desse ítem na movimentação de estoque !!!"}));
}

TEST_F(Propagacao, PrecoPerguntaPorEmpresaMenosComAChaveDeNaoSincronizar) {
  GuardaGlobal visiveis{Variaveis->EmpresaVisivel, QStringList({"A", "B"})};
  p.executa("insert into tributo (empresa,codigo,descricao) values ('A','00','TRIBUTADA'),('A','40','ISENTA')");
  produtos({"A:001|unidade='UN',precovenda=5,tributaria='00'", "B:001|unidade='UN',precovenda=5,tributaria='00'"});
  abre("select * from estoque where empresa='A'");
  tela.empresas = {"A", "B"};
  modulo->Estoque.Edit();
  poe("PRECOVENDA", "7");
  modulo->Mudou.Venda = true;
  p.roteiro.responde("SIM");
  grava();
  EXPECT_EQ(textos(), QStringList({"Deseja alterar o preço de venda em todas as empresas do grupo ??"}));
  EXPECT_EQ(linhas("select precovenda from estoque order by empresa").join(","), "7.0000,7.0000");

  modulo->Config.NaoSincronizarPreco = true;
  p.roteiro.limpa();
  modulo->Estoque.Edit();
  poe("PRECOVENDA", "9");
  poe("tributaria", "40");
  modulo->Mudou.Venda = true;
  modulo->Mudou.Tributaria = true;
  p.roteiro.responde("SIM");
  grava();
  EXPECT_EQ(textos(), QStringList({"Ana, deseja alterar o situação tributária em todas as empresas do grupo ??"}));
  EXPECT_EQ(linhas("select concat(precovenda,'|',tributaria) from estoque order by empresa").join(","),
            "9.0000|40,7.0000|40");
}

// 12 changed the product's code or description, and the sale items
// followed, after a0 began editing it; a0 changes it again: the items follow
// from what 12 stored, none is left with 12's value.
TEST_F(Propagacao, MudancaEmDuasEstacoesSegueOValorGravado) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char *coluna, *de12, *deA0;
  } casos[] = {{"codigo", "003", "002"}, {"descricao", "CAFE DE 12", "CAFE DE A0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    p.executa("delete from estoque");
    p.executa("delete from vendadet");
    produtos({"A:001|descricao='CAFE',unidade='UN',precovenda=5"});
    p.executa("insert into vendadet (empresa,codigo,descricao,unidade) values ('A','001','CAFE','UN')");
    abre("select * from estoque where empresa='A' and codigo='001'");
    tela.empresas = {"A"};
    modulo->Estoque.Edit();
    const QString coluna = QString::fromLatin1(c.coluna);
    e.B.executa(QStringLiteral("update estoque set %1='%2'").arg(coluna, QLatin1String(c.de12)));
    e.B.executa(QStringLiteral("update vendadet set %1='%2'").arg(coluna, QLatin1String(c.de12)));
    poe(c.coluna, QString::fromLatin1(c.deA0));
    grava();
    EXPECT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
    EXPECT_EQ(e.B.valor(QStringLiteral("select concat((select %1 from estoque),'/',(select %1 from vendadet))").arg(coluna)),
              QString::fromLatin1(c.deA0) + u'/' + QString::fromLatin1(c.deA0));
    p.roteiro.limpa();
  }
}

// The register's module works in the session it was made with: a numerically
// equal code is refused naming its user, the log row names its user and
// company, and a code change reaches its workstation's adjustment table,
// whatever user, company and workstation the program holds now.
TEST_F(Propagacao, ModuloSegueASessao) {
  const QString ajuste = QStringLiteral("ajuste") + modulo->Sessao().Maquina.toLower();
  p.executa("create table if not exists " + ajuste +
            " (recno int auto_increment primary key,codigo varchar(11),descricao varchar(80),unidade varchar(3),"
            "empresa varchar(15))");
  p.executa("delete from " + ajuste);
  const QString log = NomeTabelaLog(AgoraServidor(p.rede()));
  p.executa("delete from " + log);
  produtos({"A:001|descricao='CAFE'", "A:0012"});
  const QString recno12 = valor("select recno from estoque where codigo='0012'");
  p.executa("insert into " + ajuste + " (empresa,codigo,descricao,unidade) values ('A','001','CAFE','UN')");
  abre("select * from estoque where empresa='A' and codigo='001'");
  tela.empresas = {"A"};
  kvtest::ProgramaAoContrario contrario;
  modulo->Estoque.Edit();
  poe("codigo", "12");
  grava();
  EXPECT_EQ(textos().value(0), "Ana, já existe um código similar no registro [" + recno12 + "] !!!");
  EXPECT_EQ(linhas("select concat(operacao,'|',usuario,'|',empresa) from " + log), QStringList{"Cadastro de Estoque|Ana|LOJA"});
  poe("codigo", "002");
  grava();
  ASSERT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  EXPECT_EQ(valor("select codigo from " + ajuste), "002");
}

// 12 changed the product's code, and its copies followed, after a0 began
// editing it; a0 changes the code again, the description or the unit: a0's
// change reaches the copies 12 moved, and a0's own adjustment table, which
// still holds the code a0 read, follows too.
TEST_F(Propagacao, OutraEstacaoMudouOCodigoEstaMudaCodigoDescricaoOuUnidade) {
  kvtest::DuasEstacoes e(p.amb);
  const QString ajuste = QStringLiteral("ajuste") + NumeroMaquina.toLower();
  p.executa("create table if not exists " + ajuste +
            " (recno int auto_increment primary key,codigo varchar(11),descricao varchar(80),unidade varchar(3),"
            "empresa varchar(15))");
  const struct {
    const char *coluna, *deA0;
    const char* esperado;  // product, sale item, a0's adjustment row: code/description/unit
  } casos[] = {
      {"codigo", "002", "002/CAFE/UN 002/CAFE/UN 002/CAFE/UN"},
      {"descricao", "CAFE DE A0", "003/CAFE DE A0/UN 003/CAFE DE A0/UN 001/CAFE/UN"},
      {"unidade", "KG", "003/CAFE/KG 003/CAFE/KG 001/CAFE/KG"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    for (const QString& t : {QStringLiteral("estoque"), QStringLiteral("vendadet"), ajuste})
      p.executa("delete from " + t);
    produtos({"A:001|descricao='CAFE',unidade='UN',precovenda=5"});
    p.executa("insert into vendadet (empresa,codigo,descricao,unidade) values ('A','001','CAFE','UN')");
    p.executa("insert into " + ajuste + " (empresa,codigo,descricao,unidade) values ('A','001','CAFE','UN')");
    abre("select * from estoque where empresa='A' and codigo='001'");
    tela.empresas = {"A"};
    modulo->Estoque.Edit();
    e.B.executa("update estoque set codigo='003'");
    e.B.executa("update vendadet set codigo='003'");
    poe(c.coluna, QString::fromLatin1(c.deA0));
    grava();
    EXPECT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
    QStringList r;
    for (const QString& t : {QStringLiteral("estoque"), QStringLiteral("vendadet"), ajuste})
      r << e.B.valor("select concat_ws('/',codigo,descricao,unidade) from " + t);
    EXPECT_EQ(r.join(u' '), QString::fromLatin1(c.esperado));
    p.roteiro.limpa();
  }
  p.executa("drop table " + ajuste);
}

TEST_F(Propagacao, InclusaoNaoPropaga) {
  produtos({"A:001|unidade='UN'"});
  p.executa("insert into vendadet (empresa,codigo,descricao,unidade) values ('A','001','X','UN')");
  abre("select * from estoque where 1=0");
  tela.empresas = {"A"};
  p.executa("insert into empresa (descricao,ativo) values ('A','S')");
  modulo->Estoque.BeforeInsert = [this](TDataSet* d) { modulo->EstoqueBeforeInsert(d); };
  kvtest::GuardaEmpresa empresa{QStringLiteral("A")};
  modulo->DefineSessao(SessaoDoPrograma());
  modulo->Estoque.Append();
  poe("codigo", "002");
  poe("descricao", "NOVO");
  poe("unidade", "KG");
  poe("PRECOVENDA", "1");
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  EXPECT_EQ(valor("select concat(codigo,descricao,unidade) from vendadet"), "001XUN");
}

}  // namespace
}  // namespace kvtest
