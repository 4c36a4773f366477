// The save, edit and delete rules of the product record on the test server.
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class GravacaoProduto : public ProdutosTeste {
protected:
  // A new product of LOJA that passes every check, in insert.
  void novo() {
    abre("select * from estoque where empresa='LOJA' order by recno");
    modulo->Estoque.BeforeInsert = [this](TDataSet* d) { modulo->EstoqueBeforeInsert(d); };
    modulo->Estoque.Append();
    modulo->Estoque.BeforeInsert = [this](TDataSet* d) { modulo->AborteInclusao(d); };
    poe("codigo", "00005");
    poe("descricao", "CAFE");
    poe("unidade", "UN");
    poe("PRECOVENDA", "10");
  }
  void poe(const char* campo, const QString& valor) {
    modulo->Estoque.FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
  }
  QString campo(const char* c) const { return modulo->Estoque.FieldByName(QString::fromLatin1(c))->AsString(); }
  void grava() {
    semAborto([&] { modulo->Estoque.Post(); });
  }
  // Products 00007 and 00008 of LOJA, no sale line, the list standing on 00007
  // and the script's messages cleared: a delete of 00007 about to begin.
  void listaNo00007() {
    p.executa("delete from estoque");
    p.executa("delete from vendadet");
    produtos({"LOJA:00007", "LOJA:00008"});
    abre("select * from estoque order by codigo");
    ASSERT_TRUE(modulo->Estoque.Locate("codigo", "00007", {}));
    p.roteiro.limpa();
  }
  // The save (Grava) or the delete of the listed product while the other
  // workstation stores Sql: stored just before the posting's first statement
  // holding Gatilho, or still being stored while the posting waits at a
  // statement holding Espera.
  void comOutra(const EstacaoTeste& Outra, const QStringList& Sql, bool Durante, const QString& Espera,
                const QString& Gatilho, bool Grava = false) {
    const auto acao = [&] {
      if (Grava) grava();
      else semAborto([&] { modulo->Estoque.Delete(); });
    };
    if (Durante) {
      EXPECT_TRUE(Outra.seguraAteOutraEsperar(Sql, Espera, acao));
      return;
    }
    AntesDoComando outra([&](const QString& Comando) { return Comando.contains(Gatilho); }, [&] {
      for (const QString& sql : Sql) Outra.executa(sql);
    });
    acao();
    EXPECT_TRUE(outra.disparou());
  }
};

TEST_F(GravacaoProduto, CadaRecusaEmOrdem) {
  produtos({"LOJA:00002", "LOJA:00012", "FILIAL:00077", "LOJA:00030|codigofornecedor='333'"});
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'789' from estoque where codigo='00077'");
  p.executa(
      "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor) select recno,'LOJA','CX',12,"
      "'456' from estoque where codigo='00002'");
  p.executa("insert into kit (empresa,kitcodigo,descricao) values ('LOJA','00040','KIT')");
  p.executa("delete from tributo where codigo='ZZ'");
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString mensagem;  // the last message shown
    const char* foco;  // page shown, or the grid column selected
  };
  const Caso casos[] = {
      {"aspas na descrição", [&] { poe("descricao", "CAFE'S"); }, "Ana, não é permitido usar aspas !!!",
       "DbgEstoque.descricao"},
      {"aspas duplas no código", [&] { poe("codigo", "5\""); }, "Ana, não é permitido usar aspas !!!",
       "DbgEstoque.codigo"},
      {"empresa vazia", [&] { poe("empresa", ""); }, "Ana, empresa não pode ficar em branco !!!", "DbgEstoque.empresa"},
      {"empresa fora da lista", [&] { poe("empresa", "XYZ"); },
       "Ana, Empresa [XYZ] não cadastrado na tabela de empresas !!!", "DbgEstoque.empresa"},
      {"mínimo negativo", [&] { poe("minimo", "-1"); }, "Ana, valor negativo não é permitido !!!", "DbgEstoque.minimo"},
      {"venda abaixo do menor preço",
       [&] {
         poe("PRECOMINIMO", "10");
         poe("PRECOVENDA", "9.99");
       },
       "Ana, preço de " + NomePrecoVenda + " não pode ser menor que o menor preço !!!", "PgComplemento"},
      {"revenda abaixo do menor preço",
       [&] {
         poe("PRECOMINIMO", "10");
         poe("PRECOREVENDA", "5");
       },
       "Ana, preço de " + NomePrecoRevenda + " não pode ser menor que o menor preço !!!", "PgComplemento"},
      {"CEST inexistente", [&] { poe("cest", "9999999"); }, "Ana, código CEST não encontrado !!!", "PgFiscal"},
      {"situação tributária inexistente", [&] { poe("tributaria", "ZZ"); },
       "Ana, situação tributaria não cadastrada !!!", "PgFiscal"},
      {"situação do consumidor inexistente", [&] { poe("tributariaconsumidor", "ZZ"); },
       "Ana, situação tributaria consumidor não cadastrada !!!", "PgNfce"},
      {"compra negativa", [&] { poe("PRECOCOMPRA", "-1"); }, "Ana, o campo [precocompra]: valor negativo não é permitido !!!",
       "PgComplemento"},
      {"venda zero", [&] { poe("PRECOVENDA", "0"); },
       "Ana, o campo [precovenda]: valor menor ou igual a zero não é permitido !!!",
       "PgComplemento"},
      {"pesável inválido", [&] { poe("pesavel", "X"); }, "Ana, pesável só pode ser (S) Sim ou (N) Não !!!",
       "DbgEstoque.pesavel"},
      {"ativo inválido", [&] { poe("ativo", "X"); }, "Ana, ativo só pode ser (S) Sim ou (N) Não !!!",
       "DbgEstoque.ativo"},
      {"tipo vazio", [&] { poe("tipoproduto", ""); }, "Ana, tipo de produto não pode ficar em branco !!!",
       "PgComplemento"},
      {"NCM de 4 dígitos num produto", [&] { poe("ncm", "0901"); },
       "Ana, NCM para este registro está fora do padrão que é de 8 dígitos!", "PgFiscal"},
      {"barras igual ao código de outro", [&] { poe("codigofornecedor", "00002"); },
       "Ana, código de fornecedor já existe para o produto [LOJA 00002] verifique !!!", ""},
      {"barras igual ao de outro", [&] { poe("codigofornecedor", "333"); },
       "Ana, código de fornecedor já existe para o produto [LOJA 00030] verifique !!!", ""},
      {"barras de uma grade de outra empresa", [&] { poe("codigofornecedor", "789"); },
       "Ana, código de fornecedor já existe na grade do produto [FILIAL 00077] verifique !!!", ""},
      {"barras de uma unidade relacionada", [&] { poe("codigofornecedor", "456"); },
       "Ana, código de fornecedor já existe na Unidade Relacionada do produto [LOJA 00002] verifique !!!", ""},
      {"descrição vazia", [&] { poe("descricao", ""); }, "Ana, descricão do produto em branco !!!",
       "DbgEstoque.descricao"},
      {"unidade vazia", [&] { poe("unidade", ""); }, "Ana, unidade não pode ficar em branco !!!", "PgComplemento"},
      {"código de barras sem descrição",
       [&] {
         poe("codigofornecedor", "7891");
         poe("descricao", "");
       },
       "Ana, descricão do produto em branco !!!", "DbgEstoque.descricao"},
      {"código de barras sem unidade",
       [&] {
         poe("codigofornecedor", "7891");
         poe("unidade", "");
       },
       "Ana, unidade não pode ficar em branco !!!", "PgComplemento"},
      {"código repetido", [&] { poe("codigo", "00002"); }, "Ana, código do produto já existe !!!", "DbgEstoque.codigo"},
      {"código similar", [&] { poe("codigo", "12"); }, "", "DbgEstoque.codigo"},
      {"código de um kit", [&] { poe("codigo", "00040"); },
       "Ana, já existe um kit com esse código operação abortada !!!", "DbgEstoque.codigo"},
  };
  const QString recno12 = valor("select recno from estoque where codigo='00012'");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo();
    c.prepara();
    p.roteiro.limpa();
    tela.paginas.clear();
    tela.colunas.clear();
    grava();
    EXPECT_EQ(modulo->Estoque.State(), dsInsert);
    ASSERT_FALSE(textos().isEmpty());
    const QString esperado =
        c.mensagem.isEmpty() ? "Ana, já existe um código similar no registro [" + recno12 + "] !!!" : c.mensagem;
    EXPECT_EQ(textos().last(), esperado);
    const QString foco = QString::fromLatin1(c.foco);
    if (foco.startsWith("Pg")) EXPECT_EQ(tela.paginas.value(0), foco);
    else if (!foco.isEmpty()) EXPECT_EQ(tela.colunas.value(0), foco);
    modulo->Estoque.Cancel();
  }
  EXPECT_EQ(valor("select count(*) from estoque"), "4");
}

TEST_F(GravacaoProduto, RecusasQueDependemDeConfiguracao) {
  GuardaGlobal grupo{EstoqueGrupoObrigatorio, true};
  modulo->Config.NcmObrigatorio = true;
  modulo->Config.PisCofinsObrigatorio = true;
  struct Caso {
    std::function<void()> prepara;
    QString mensagem;
  };
  const QString definir = ", você pode definir na configuração se este campo deve ser obrigatório !!!";
  const Caso casos[] = {
      {[] {}, "Ana, grupo não pode ficar em branco" + definir},
      {[&] { poe("grupo", "CAFES"); }, "Ana, NCM não pode ficar em branco" + definir},
      {[&] {
         poe("grupo", "CAFES");
         poe("tipoproduto", "Serviço");
         poe("ncm", "0901");
         poe("piscst", "01");
       },
       "Ana, CST do pis ou do Cofins está em branco" + definir},
  };
  for (const Caso& c : casos) {
    novo();
    c.prepara();
    p.roteiro.limpa();
    grava();
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_EQ(textos().last(), c.mensagem);
    modulo->Estoque.Cancel();
  }
}

TEST_F(GravacaoProduto, CodigoIgualEMenorPrecoNoLimite) {
  produtos({"LOJA:12"});
  novo();
  poe("codigo", "12 ");
  grava();
  const QString recno = valor("select recno from estoque where codigo='12'");
  EXPECT_EQ(textos().last(), "Ana, código do produto já existe !!!");
  modulo->Estoque.Cancel();
  p.executa("update estoque set codigo='012' where recno=" + recno);
  novo();
  poe("codigo", "12");
  p.roteiro.limpa();
  grava();
  EXPECT_EQ(textos().last(), "Ana, já existe um código similar no registro [" + recno + "] !!!");
  modulo->Estoque.Cancel();

  // The lowest price itself passes.
  novo();
  poe("PRECOMINIMO", "10");
  poe("PRECOVENDA", "10");
  p.roteiro.limpa();
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(valor("select concat(codigo,'|',precovenda,'|',atualizado_lojakelvor) from estoque where codigo='00005'"),
            "00005|10.0000|0");
  EXPECT_EQ(campo("codigo"), "00005");
  EXPECT_EQ(tela.status[0], "Gravado");
  EXPECT_EQ(tela.contagem, 1);
}

TEST_F(GravacaoProduto, CestOferecidoDaTabelaOuPontosRetirados) {
  p.executa("delete from tabcest");
  p.executa("insert into tabcest (ncm,cest) values ('09011100','1700100'),('0901.12.00','1700200')");
  novo();
  poe("ncm", "09011100");
  p.roteiro.responde("SIM");
  grava();
  EXPECT_EQ(textos().value(0),
            "Ana, o campo CEST está vazio, deseja utilizar o que foi encontrado na tabela de "
            "relacionamento[1700100]?");
  EXPECT_EQ(valor("select cest from estoque where codigo='00005'"), "1700100");

  novo();
  poe("codigo", "00006");
  poe("ncm", "09011200");
  p.roteiro.limpa();
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select cest from estoque where codigo='00006'"), "");
  EXPECT_EQ(linhas("select ncm from tabcest order by ncm"), QStringList({"09011100", "09011200"}));
}

TEST_F(GravacaoProduto, LarguraDiferenteDoPadraoPergunta) {
  produtos({"LOJA:00001"});
  EXPECT_EQ(modulo->SugerirCodigoProduto("LOJA"), "00002");
  novo();
  poe("codigo", "000002");
  p.roteiro.responde("NAO");
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsInsert);
  EXPECT_TRUE(textos().value(0).contains("que é de [ 5 ]"));
  EXPECT_EQ(tela.focos, QStringList({"DbgEstoque"}));
  p.roteiro.responde("SIM");
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select count(*) from estoque where codigo='000002'"), "1");
}

// Two workstations: "12" sells the product after "a0" found it unsold and before
// "a0"'s changed unit is written; "a0" is refused and the sale keeps its unit.
// A product whose cost a purchase at "12" raised while "a0" edited its
// description: the raw materials made of it keep the new cost, not the one a0
// read.
TEST_F(GravacaoProduto, CustoMudadoEmOutraEstacaoFicaNaMateriaPrima) {
  GuardaGlobal altera{producaoalteracustoestoque, true};
  produtos({"LOJA:00008|precocusto=5"});
  p.executa("delete from kitprima");
  p.executa("insert into kitprima (empresa,empresabaixa,codigoproduto,codigo,qtde,precocusto) values "
            "('LOJA','LOJA','PAO','00008',2,10)");
  DuasEstacoes e(p.amb);
  abre("select * from estoque where codigo='00008'");
  modulo->Estoque.Edit();
  poe("descricao", "FARINHA");
  e.B.executa("update estoque set precocusto=6 where codigo='00008'");
  e.B.executa("update kitprima set precocusto=12 where codigo='00008'");
  grava();
  EXPECT_EQ(valor("select concat(descricao,'|',precocusto) from estoque where codigo='00008'"), "FARINHA|6.0000");
  EXPECT_EQ(valor("select precocusto from kitprima where codigo='00008'"), "12.0000");
  // The cost typed here is the one the raw materials take.
  abre("select * from estoque where codigo='00008'");
  modulo->Estoque.Edit();
  poe("PRECOCUSTO", "7");
  grava();
  EXPECT_EQ(valor("select precocusto from kitprima where codigo='00008'"), "14.0000");
}

// A save that changes the code and the cost at once: the raw materials made of
// the product follow it to the new code with the cost typed.
TEST_F(GravacaoProduto, CodigoECustoMudadosJuntosChegamAMateriaPrima) {
  GuardaGlobal altera{producaoalteracustoestoque, true};
  produtos({"LOJA:00008|precocusto=5"});
  p.executa("delete from kitprima");
  p.executa("insert into kitprima (empresa,empresabaixa,codigoproduto,codigo,qtde,precocusto) values "
            "('LOJA','LOJA','PAO','00008',2,10)");
  abre("select * from estoque where codigo='00008'");
  modulo->Estoque.Edit();
  poe("codigo", "00009");
  poe("PRECOCUSTO", "7");
  grava();
  EXPECT_EQ(valor("select concat(codigo,'|',precocusto) from estoque where empresa='LOJA' and descricao<>''"),
            "00009|7.0000");
  EXPECT_EQ(valor("select concat(codigo,'|',precocusto) from kitprima"), "00009|14.0000");
}

TEST_F(GravacaoProduto, UnidadeDeProdutoVendidoNoutraEstacaoDuranteAGravacaoNaoMuda) {
  produtos({"LOJA:00008|unidade='UN',precovenda=5,tipoproduto='Produto'"});
  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.contains(QLatin1String("from estoque where recno=:r for update")); },
                       [&] {
                         e.B.executa("insert into vendadet (empresa,codigo,descricao,unidade) values "
                                     "('LOJA','00008','X','UN')");
                       });
  abre("select * from estoque where codigo='00008'");
  modulo->Estoque.Edit();
  poe("unidade", "KG");
  grava();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(textos().last(), "Ana, não foi possível gravar o registro !!!\r\noutra estação lançou esse ítem na "
                             "movimentação de estoque, a unidade não pode ser diferente da cadastrada originalmente !!!");
  EXPECT_EQ(valor("select unidade from estoque where codigo='00008'"), "UN");
  EXPECT_EQ(valor("select unidade from vendadet where codigo='00008'"), "UN");
}

// A product is deactivated with stock only on a supervisor's release: the
// balance the entry saw (0 when the list was read) is read again under lock in
// the save, so one "12" gave the product since (a purchase before the "N" was
// typed, or while the save runs) refuses the save, the product left active,
// where it was deactivated with 10 in stock and nobody asked. A release given
// for the edit, or a balance still 0, lets it through.
TEST_F(GravacaoProduto, DesativarProdutoQueGanhouSaldoEmOutraEstacaoPedeOSaldoZerado) {
  DuasEstacoes e(p.amb);
  const QString compra = "update estoque set saldo=saldo+10 where codigo='00011'";
  const QString recusa = "Ana, não foi possível gravar o registro !!!\r\no saldo do produto passou a ser 10 em outra "
                         "estação: só é possível Desativar um Produto com o Saldo Zerado !!!";
  const struct {
    const char* caso;
    double saldo;      // as the list reads it
    bool antes;        // "12" buys after the list was read, before the "N"
    bool durante;      // "12" buys while the save runs
    bool libera;       // the supervisor releases (asked only for a balance read)
    const char* ativo;  // stored afterwards
  } casos[] = {
      {"compra antes do N", 0, true, false, false, "S"},
      {"compra durante a gravação", 0, false, true, false, "S"},
      {"saldo ainda zero", 0, false, false, false, "N"},
      {"liberado pelo supervisor", 3, true, false, true, "N"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("delete from estoque where codigo='00011'");
    produtos({QStringLiteral("LOJA:00011|precovenda=5,tipoproduto='Produto',ativo='S',saldo=%1")
                  .arg(c.saldo)
                  .toUtf8()
                  .constData()});
    DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double,
                                  const QString&) { return c.libera; });
    abre("select * from estoque where codigo='00011'");
    p.roteiro.limpa();
    if (c.antes) e.B.executa(compra);
    AntesDoComando outra(
        [&](const QString& Sql) { return c.durante && Sql.contains(QLatin1String("from estoque where recno=:r for update")); },
        [&] { e.B.executa(compra); });
    modulo->Estoque.Edit();
    semAborto([&] { modulo->Estoque.FieldByName("ativo")->SetText("N"); });
    EXPECT_EQ(campo("ativo"), "N");
    grava();
    EXPECT_EQ(outra.disparou(), c.durante);
    EXPECT_EQ(valor("select ativo from estoque where codigo='00011'"), QLatin1String(c.ativo));
    if (QLatin1String(c.ativo) == u"S") EXPECT_EQ(textos().value(textos().size() - 1), recusa);
    if (modulo->Estoque.State() != dsBrowse) modulo->Estoque.Cancel();
  }
  DefineLiberacaoSupervisor({});
}

// The balance is asked only of a deactivation typed in this edit: a product
// read inactive, which "12" reactivated and bought since, keeps the change the
// user made to its description, and stays as "12" left it, where the save was
// refused as if the user had deactivated a product with stock.
TEST_F(GravacaoProduto, AlterarProdutoLidoInativoQueOutraEstacaoReativouComSaldoGrava) {
  DuasEstacoes e(p.amb);
  p.executa("delete from estoque where codigo='00011'");
  produtos({"LOJA:00011|precovenda=5,tipoproduto='Produto',ativo='N',saldo=0"});
  abre("select * from estoque where codigo='00011'");
  e.B.executa("update estoque set ativo='S',saldo=10 where codigo='00011'");
  p.roteiro.limpa();
  modulo->Estoque.Edit();
  modulo->Estoque.FieldByName("descricao")->SetText("ARROZ NOVO");
  grava();
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(valor("select concat_ws('|',descricao,ativo,cast(saldo as signed)) from estoque where codigo='00011'"),
            "ARROZ NOVO|S|10");
  if (modulo->Estoque.State() != dsBrowse) modulo->Estoque.Cancel();
}

// What counts is the "N" the save finds against the one read, not the keys on
// the way: an "N" typed, undone and typed again is a deactivation, asked of the
// balance "12" gave the product since; on a product read inactive, an "S" typed
// and undone leaves it as "12" reactivated it, its description saved.
TEST_F(GravacaoProduto, DesativacaoDesfeitaERefeitaNaMesmaEdicao) {
  DuasEstacoes e(p.amb);
  struct Caso {
    const char* caso;
    const char* lido;
    QStringList digitados;
    const char* gravado;
    bool recusado;
  } const casos[] = {
      {"lido ativo, N desfeito e refeito", "S", {"N", "S", "N"}, "PRODUTO 00011|S|10", true},
      {"lido ativo, N desfeito em branco e refeito", "S", {"N", "", "N"}, "PRODUTO 00011|S|10", true},
      {"lido inativo, S desfeito", "N", {"S", "N"}, "ARROZ NOVO|S|10", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("delete from estoque where codigo='00011'");
    produtos({QStringLiteral("LOJA:00011|precovenda=5,tipoproduto='Produto',ativo='%1',saldo=0")
                  .arg(QLatin1String(c.lido))
                  .toUtf8()
                  .constData()});
    abre("select * from estoque where codigo='00011'");
    e.B.executa("update estoque set ativo='S',saldo=10 where codigo='00011'");
    p.roteiro.limpa();
    modulo->Estoque.Edit();
    modulo->Estoque.FieldByName("descricao")->SetText("ARROZ NOVO");
    for (const QString& t : c.digitados) semAborto([&] { modulo->Estoque.FieldByName("ativo")->SetText(t); });
    grava();
    EXPECT_EQ(textos().join(u'|').contains(QLatin1String("Desativar um Produto com o Saldo Zerado")), c.recusado)
        << textos().join(u'|').toStdString();
    EXPECT_EQ(valor("select concat_ws('|',descricao,ativo,cast(saldo as signed)) from estoque where codigo='00011'"),
              QLatin1String(c.gravado));
    if (modulo->Estoque.State() != dsBrowse) modulo->Estoque.Cancel();
  }
}

// A sale line of another company taking this company's stock is a sale of the
// product: its unit does not change, whether the line was there when the save
// began or "12" posted it during the save.
TEST_F(GravacaoProduto, UnidadeVendidaPorOutraEmpresaComEsteEstoqueNaoMuda) {
  DuasEstacoes e(p.amb);
  const QString linha = "insert into vendadet (empresa,empresabaixa,codigo,descricao,unidade) values "
                        "('FILIAL','LOJA','00009','X','UN')";
  const struct {
    bool Durante;
    const char* Recusa;
  } casos[] = {
      {false, "Ana, unidade não pode ser diferente da cadastrada originalmente pois ja foram feitos lançamentos desse "
              "ítem na movimentação de estoque !!!"},
      {true, "Ana, não foi possível gravar o registro !!!\r\noutra estação lançou esse ítem na movimentação de "
             "estoque, a unidade não pode ser diferente da cadastrada originalmente !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Durante ? "durante" : "antes");
    p.executa("delete from vendadet");
    p.executa("delete from estoque where codigo='00009'");
    produtos({"LOJA:00009|unidade='UN',precovenda=5,tipoproduto='Produto'"});
    if (!c.Durante) p.executa(linha);
    AntesDoComando outra(
        [&](const QString& Sql) { return c.Durante && Sql.contains(QLatin1String("from estoque where recno=:r for update")); },
        [&] { e.B.executa(linha); });
    abre("select * from estoque where codigo='00009'");
    p.roteiro.limpa();
    modulo->Estoque.Edit();
    poe("unidade", "KG");
    grava();
    EXPECT_EQ(outra.disparou(), c.Durante);
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_EQ(textos().last(), c.Recusa);
    EXPECT_EQ(valor("select unidade from estoque where codigo='00009'"), "UN");
    modulo->Estoque.Cancel();
  }
}

// Two workstations: "12" stores a product whose code is the same number, or a kit
// of the code, after "a0" found the code free and before "a0"'s product is
// written; "a0" is refused and stores nothing.
TEST_F(GravacaoProduto, CodigoSimilarOuKitGravadoNoutraEstacaoDuranteAGravacaoRecusa) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *nome, *outra, *recusa;
  } casos[] = {
      {"código do mesmo número", "insert into estoque (empresa,codigo,descricao) values ('LOJA','005','CHA')",
       ", já existe um código similar no registro ["},
      {"kit do código", "insert into kit (empresa,kitcodigo,descricao) values ('LOJA','00005','KIT')",
       ", já existe um kit com esse código operação abortada !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from estoque where empresa='LOJA'");
    p.executa("delete from kit");
    p.roteiro.limpa();
    novo();
    AntesDoComando outra([](const QString& Sql) { return Sql.contains(QLatin1String("codigo=:c and recno<>:r")); },
                         [&] { e.B.executa(QString::fromLatin1(c.outra)); });
    grava();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(modulo->Estoque.State(), dsInsert);
    EXPECT_EQ(valor("select count(*) from estoque where codigo='00005'"), "0");
    EXPECT_TRUE(textos().join("|").contains(
        "Ana, não foi possível gravar o registro !!!\r\no código do produto [00005] foi gravado em outra estação" +
        QString::fromUtf8(c.recusa)))
        << textos().join("|").toStdString();
    modulo->Estoque.Cancel();
  }
}

// The fiscal codes a product names (CEST, ANP, item genre, service code, tax
// situations),
// deleted from their tables at 12 after a0's checks found them: before a0's
// posting, or while the posting waits for the row; on a new product and on an
// edit. a0 is refused naming the code, nothing stored, the record kept as typed.
TEST_F(GravacaoProduto, CodigoFiscalExcluidoNoutraEstacaoRecusaAGravacao) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *Campo, *Tabela, *Coluna, *Valor, *Recusa;
  } casos[] = {
      {"cest", "tabcest", "cest", "1700100", ", código CEST não encontrado !!!"},
      {"codigoanp", "pisanp", "codigo", "210203001", ", código ANP não encontrado !!!"},
      {"pisgeneroitem", "generoitem", "codigo", "09", ", gênero do ítem não cadastrado !!!"},
      {"codigoservico", "pisservico", "codigo", "1401", ", código de serviço não cadastrado !!!"},
      {"tributaria", "tributo", "codigo", "060", ", situação tributaria não cadastrada !!!"},
      {"tributariaconsumidor", "tributo", "codigo", "0102", ", situação tributaria consumidor não cadastrada !!!"},
  };
  for (const auto& c : casos)
    for (const bool inserindo : {true, false})
      for (const bool durante : {false, true}) {
        SCOPED_TRACE(std::string(c.Campo) + (inserindo ? " novo" : " alterado") + (durante ? " durante" : " antes"));
        const QString tabela = QString::fromLatin1(c.Tabela), valorCodigo = QString::fromLatin1(c.Valor);
        const QString exclui = QStringLiteral("delete from ") + tabela;
        p.executa(exclui);
        p.executa(QStringLiteral("insert into %1 (%2) values ('%3')").arg(tabela, QString::fromLatin1(c.Coluna), valorCodigo));
        p.executa("delete from estoque where empresa='LOJA'");
        p.roteiro.limpa();
        if (inserindo) {
          novo();
        } else {
          produtos({"LOJA:00005|precovenda=10,tipoproduto='Produto'"});
          abre("select * from estoque where codigo='00005'");
          modulo->Estoque.Edit();
        }
        poe(c.Campo, valorCodigo);
        if (durante) {
          // Seen at the posting's locking read alone: the checks before the
          // posting read the same table plainly, and a watcher that let go at
          // one of them (a loaded machine) would have them find the code gone.
          EXPECT_TRUE(e.B.seguraAteOutraEsperar({exclui}, QStringLiteral("from ") + tabela + QStringLiteral("%lock in share mode"),
                                                [&] { grava(); }));
        } else {
          AntesDoComando meio([](const QString&) { return true; }, [&] { e.B.executa(exclui); });
          grava();
          EXPECT_TRUE(meio.disparou());
        }
        EXPECT_EQ(textos().join("|"), QStringLiteral("Ana, não foi possível gravar o registro !!!\r\n[") + valorCodigo +
                                          QStringLiteral("] foi excluído em outra estação") + QString::fromUtf8(c.Recusa));
        EXPECT_EQ(modulo->Estoque.State(), inserindo ? dsInsert : dsEdit);
        EXPECT_EQ(campo(c.Campo), valorCodigo);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from estoque where codigo='00005' and ") +
                        QString::fromLatin1(c.Campo) + QStringLiteral("<>''")),
                  "0");
        modulo->Estoque.Cancel();
      }
}

// A numeric code wider than the column (a 12-digit barcode typed as the code)
// is refused by what the column holds, with nothing stored; the check of codes of
// the same number in the save has no width to try and sends no statement.
TEST_F(GravacaoProduto, CodigoNumericoMaisLargoQueAColunaRecusaPeloTamanho) {
  p.executa("delete from estoque where empresa='LOJA'");
  p.roteiro.limpa();
  novo();
  poe("codigo", "789123456789");
  grava();
  EXPECT_EQ(textos(), QStringList{"Ana, não foi possível gravar o registro !!!\r\nO campo [codigo (tabela estoque)] "
                                  "recebeu um texto mais longo do que ele guarda, encurte o texto: nada foi gravado"});
  EXPECT_EQ(modulo->Estoque.State(), dsInsert);
  EXPECT_EQ(valor("select count(*) from estoque where empresa='LOJA'"), "0");
  modulo->Estoque.Cancel();
}

TEST_F(GravacaoProduto, UnidadeComVendasNaoMuda) {
  produtos({"LOJA:00007|unidade='UN',precovenda=5,tipoproduto='Produto'"});
  p.executa("insert into vendadet (empresa,codigo,descricao) values ('LOJA','00007','X')");
  abre("select * from estoque where codigo='00007'");
  modulo->Estoque.Edit();
  poe("unidade", "KG");
  grava();
  EXPECT_EQ(textos().last(),
            "Ana, unidade não pode ser diferente da cadastrada originalmente pois ja foram feitos lançamentos desse "
            "ítem na movimentação de estoque !!!");
  EXPECT_EQ(modulo->Estoque.State(), dsEdit);
  poe("unidade", "UN");
  poe("descricao", "NOVO NOME");
  p.roteiro.limpa();
  grava();
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_EQ(valor("select descricao from estoque where codigo='00007'"), "NOVO NOME");
}

TEST_F(GravacaoProduto, EdicaoPerguntaSemBotaoRecusa) {
  produtos({"LOJA:00007|unidade='UN',precovenda=5"});
  abre("select * from estoque where codigo='00007'");
  tela.edicaoDaTela = false;
  p.roteiro.responde("NAO");
  semAborto([&] { modulo->Estoque.Edit(); });
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_EQ(textos(), QStringList({"Ana, deseja realmente alterar este arquivo ?"}));
  tela.desligados << "BtAlterar";
  p.roteiro.limpa();
  semAborto([&] { modulo->Estoque.Edit(); });
  EXPECT_EQ(textos(), QStringList({"Ana você não tem direito a alterar esse arquivo !!!"}));
}

TEST_F(GravacaoProduto, ExclusaoComVendasAvisaERegistra) {
  produtos({"LOJA:00007", "LOJA:00008"});
  p.executa("insert into vendadet (empresa,codigo,descricao) values ('LOJA','00007','X')");
  p.executa(
      "insert into estoquereferencia (id_estoque,CodigoBarra) select recno,'R1' from estoque where "
      "codigo='00008'");
  abre("select * from estoque order by codigo");
  tela.contagem = 2;
  p.roteiro.responde("NAO");
  semAborto([&] { modulo->Estoque.Delete(); });
  EXPECT_EQ(valor("select count(*) from estoque"), "2");
  EXPECT_EQ(tela.focos, QStringList({"DbgEstoque"}));
  p.roteiro.responde("SIM");
  semAborto([&] { modulo->Estoque.Delete(); });
  EXPECT_EQ(valor("select count(*) from estoque where codigo='00007'"), "0");
  EXPECT_FALSE(p.amb.log().filter("Exclusão Cadastro Estoque").isEmpty());
  EXPECT_EQ(tela.titulo, "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  1 Itens");
  ASSERT_TRUE(modulo->Estoque.Locate("codigo", "00008", {}));
  p.roteiro.limpa();
  semAborto([&] { modulo->Estoque.Delete(); });
  EXPECT_EQ(textos(), QStringList({"Ana, registro usado em referência de produto impossivel excluir ?"}));
  EXPECT_EQ(valor("select count(*) from estoque where codigo='00008'"), "1");

  // Two workstations: "12" gives the product a reference after "a0" found none
  // and before the product is deleted; the product stays.
  p.executa("delete from estoquereferencia");
  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.contains(QLatin1String("from estoque where recno=:r for update")); },
                       [&] {
                         e.B.executa("insert into estoquereferencia (id_estoque,CodigoBarra) select recno,'R2' from "
                                     "estoque where codigo='00008'");
                       });
  ASSERT_TRUE(modulo->Estoque.Locate("codigo", "00008", {}));
  p.roteiro.limpa();
  semAborto([&] { modulo->Estoque.Delete(); });
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(textos(), QStringList({"Ana, registro usado em referência de produto impossivel excluir ?"}));
  EXPECT_EQ(valor("select count(*) from estoque where codigo='00008'"), "1");
}

// a0 saves a new product of LOJA, or moves FILIAL's 00009 to LOJA, from the
// companies its screen listed, while 12 renames LOJA to MATRIZ (its products
// following) or deletes it: stored after a0's checks, or still being stored
// when the posting reads the company. Nothing is stored and a0 is told, where
// the product went in under a company no longer there, which no till sells for.
TEST_F(GravacaoProduto, ProdutoDeEmpresaRenomeadaOuExcluidaEmOutraEstacaoRecusado) {
  const QStringList renomeia{"update empresa set descricao='MATRIZ' where descricao='LOJA'",
                             "update estoque set empresa='MATRIZ' where empresa='LOJA'"};
  const struct {
    const char* Nome;
    bool Move;  // the edit of FILIAL's 00009, else a new product
    QStringList DeB;
    bool Durante;
  } casos[] = {
      {"nova, renomeada antes", false, renomeia, false},
      {"nova, renomeada durante", false, renomeia, true},
      {"nova, excluída antes", false, {"delete from empresa where descricao='LOJA'"}, false},
      {"movida, renomeada antes", true, renomeia, false},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    p.executa("delete from estoque");
    p.executa("delete from empresa where descricao in ('LOJA','MATRIZ')");
    p.executa("insert into empresa (descricao,ativo,siglaestado) values ('LOJA','S','SP')");
    produtos({"FILIAL:00009"});
    if (c.Move) {
      abre("select * from estoque where codigo='00009'");
      modulo->Estoque.Edit();
      poe("empresa", "LOJA");
    } else {
      novo();
    }
    p.roteiro.limpa();
    comOutra(e.B, c.DeB, c.Durante, "from empresa where descricao", QString(), true);
    const QString aviso = textos().isEmpty() ? QString() : textos().last();
    EXPECT_TRUE(aviso.contains("a empresa [LOJA] foi alterada ou excluída em outra estação")) << aviso.toStdString();
    EXPECT_NE(modulo->Estoque.State(), dsBrowse);
    EXPECT_EQ(e.B.valor("select group_concat(concat(empresa,':',codigo) order by codigo) from estoque"),
              "FILIAL:00009");
    modulo->Estoque.Cancel();
  }
}

// a0 deletes product 00007, which had no sales when its delete began, while 12
// sells it: the sale line is stored after a0's check (before the posting's
// locked read) or is still being stored when the posting reads the lines. a0
// is asked, as for a product sold before; "NAO" keeps the product and "SIM"
// deletes it and writes the log entry, where it was deleted without a word.
TEST_F(GravacaoProduto, ExclusaoDeProdutoVendidoEmOutraEstacaoPergunta) {
  const QString pergunta = "Ana, registro LOJA 00007 usado em movimentação de estoque, deseja realmente excluir ?";
  const QString venda = "insert into vendadet (empresa,codigo,descricao) values ('LOJA','00007','X')";
  const struct {
    const char* Nome;
    bool Durante;
    const char* Resposta;
    const char* Restam;
  } casos[] = {
      {"vendido antes, NAO", false, "NAO", "00007,00008"},
      {"vendido antes, SIM", false, "SIM", "00008"},
      {"sendo vendido, NAO", true, "NAO", "00007,00008"},
      {"sendo vendido, SIM", true, "SIM", "00008"},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    listaNo00007();
    const qsizetype registrosAntes = p.amb.log().filter("Exclusão Cadastro Estoque").size();
    p.roteiro.responde(c.Resposta);
    comOutra(e.B, {venda}, c.Durante, "from vendadet where", "from estoque where recno=:r for update");
    EXPECT_EQ(textos(), QStringList{pergunta});
    EXPECT_EQ(e.B.valor("select group_concat(codigo order by codigo) from estoque"), c.Restam);
    EXPECT_EQ(p.amb.log().filter("Exclusão Cadastro Estoque").size() - registrosAntes,
              QString(c.Resposta) == u"SIM" ? 1 : 0);
  }
}

// a0 deletes product 00007, which had no sales when a0 was asked, while 12
// changes its code to 00017 (its sale lines following) or deletes it; 12's
// work is stored after a0's checks, or while a0's posting waits for the row.
// Nothing is deleted and a0 is told what happened at the other workstation.
TEST_F(GravacaoProduto, ExclusaoDeProdutoMudadoEmOutraEstacaoNaoExclui) {
  const QStringList muda{"update estoque set codigo='00017' where codigo='00007'",
                         "update vendadet set codigo='00017' where codigo='00007'"};
  const struct {
    const char* Nome;
    QStringList DeB;
    bool Durante;
    QString Aviso, Restam;
  } casos[] = {
      {"código mudado", muda, false, "Ana, o produto [LOJA 00007] foi alterado em outra estação; nada foi excluído !!!",
       "00008,00017"},
      {"código mudado durante", muda, true,
       "Ana, o produto [LOJA 00007] foi alterado em outra estação; nada foi excluído !!!", "00008,00017"},
      {"excluído", {"delete from estoque where codigo='00007'"}, false,
       "Ana, o produto [LOJA 00007] foi excluído em outra estação !!!", "00008"},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    listaNo00007();
    p.executa("insert into vendadet (empresa,codigo,descricao) values ('LOJA','00017','X')");
    comOutra(e.B, c.DeB, c.Durante, "from estoque where recno", QString());
    EXPECT_EQ(textos(), QStringList{c.Aviso});
    EXPECT_EQ(e.B.valor("select group_concat(codigo order by codigo) from estoque"), c.Restam);
  }
}

}  // namespace
}  // namespace kvtest
