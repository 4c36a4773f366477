// The header's field rules on the movement data module against the test
// server: the client with its debts and releases, the supplier, the recipient,
// the seller and its release per type, the company, the objects, the
// observation; the one total every rule writes (checked again from the item
// rows by a script of its own), the discount's maximum, the commission, a paid
// document's values, the freight of a purchase; the fiscal number, the pick
// lists, the dispatch test, a purchase's costs and the consignment link.
#include <QDate>
#include <QFile>

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/tests/EstMovCabecalhoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvTestPaths.h"

namespace kvtest {
namespace {

class CabecalhoCamposTest : public EstMovCabecalhoTeste {
protected:
  // A sale of today for JOSE, listed and put into edit.
  void vendaEmEdicao(const QStringList& Direitos = {}, const QString& Extra = QString()) {
    cabecalho("venda", "VN-00000001/07", "1", "JOSE", 0, "data=curdate()" + (Extra.isEmpty() ? QString() : "," + Extra));
    abre("Venda", QStringList{"vendaalterar"} + Direitos);
    ASSERT_TRUE(edita());
  }
  // A receivable of JOSE due in Dias (negative: overdue).
  void recebivel(int Dias, int Tipo = 2) {
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) values "
                             "('LOJA','X','JOSE',%1,10,date_add(curdate(),interval %2 day))")
                  .arg(Tipo)
                  .arg(Dias));
  }
  // ACME's purchase CP-00000002/07 of 10 A at 12, A registered with the columns
  // of estoque and their values given, opened with its costs changing value.
  void compraDeDezAADoze(const QString& Colunas, const QString& Valores) {
    p.executa("insert into fornec (fantasia) values ('ACME')");
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,%1) values ('A','LOJA','A',%2)")
                  .arg(Colunas, Valores));
    cabecalho("venda", "CP-00000002/07", "2", "ACME", 0);
    item("vendadet", "CP-00000002/07", "A", 120, "2");
    p.executa("update vendadet set qtde=10,precovenda=12,maquina='a0' where numero='CP-00000002/07'");
    abre("Compra", {}, [](SessaoMovimento& s) { s.Config.CustoMudaValor = true; });
  }
  void recalculaCompra() {
    arq_->RecalcularCusto("LOJA", "CP-00000002/07",
                          valor("select recno from venda where numero='CP-00000002/07'").toLongLong());
  }
};

// ---------------------------------------------------------------------------
// The client
// ---------------------------------------------------------------------------

TEST_F(CabecalhoCamposTest, ClienteComDebitosELiberacoes) {
  const struct {
    const char* Nome;
    int Tolerancia;
    const char* Cliente;  // columns of JOSE
    QList<int> Vencimentos;
    int Perdidos;
    bool Libera;
    QString Aviso;  // the notice before the release ("" none asked)
    bool Aceito;
  } casos[] = {
      {"crédito negativo", 0, "limitecredito=-1", {}, 0, true, "", false},
      {"vence hoje com tolerância de 5", 5, "", {0}, 0, true,
       "ana cliente com pendência Financeira em aberto maior que a qtde de dias definido no cadastro do cliente que é = "
       "0. Será necessário entrar com a Senha do Supervisor ou desistir da Operação. Tecle (Enter) !!!",
       true},
      {"vence em dois dias", 5, "", {2}, 0, true, "", true},
      {"dez dias atrasado", 5, "", {-10}, 0, true,
       "ana cliente com pendência financeira em aberto maior que a qtde de dias suportavel que é = 5. Será necessário "
       "entrar com a senha do Supervisor ou desistir da Operação. Tecle (Enter) !!!",
       true},
      {"dez dias atrasado recusado", 5, "", {-10}, 0, false, "x", false},
      {"só fundos perdidos", 0, "", {}, 1, true,
       "ana cliente com pendência financeira em Fundos Perdidos. Será necessário entrar com a Senha do Supervisor ou "
       "desistir da Operação. Tecle (Enter) !!!",
       true},
      {"fundos perdidos recusado", 0, "", {}, 1, false, "x", false},
      {"dias do próprio cliente", 0, "diasbloqueio=3", {-4}, 0, true,
       "ana cliente com pendência Financeira em aberto maior que a qtde de dias definido no cadastro do cliente que é = "
       "3. Será necessário entrar com a Senha do Supervisor ou desistir da Operação. Tecle (Enter) !!!",
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"venda", "recpag", "cliente"}) p.executa(QStringLiteral("delete from ") + t);
    cliente("JOSE", c.Cliente);
    for (const int d : c.Vencimentos) recebivel(d);
    for (int i = 0; i < c.Perdidos; ++i) recebivel(-400, 8);
    libera = c.Libera;
    liberacoes.clear();
    abre("Venda", {}, [&c](SessaoMovimento& s) { s.Config.DiasAtrasoBloqueio = c.Tolerancia; });
    ASSERT_TRUE(inclui());
    p.roteiro.limpa();
    EXPECT_EQ(define("cliente", "JOSE"), c.Aceito);
    EXPECT_EQ(campo("cliente"), c.Aceito ? "JOSE" : "");
    if (QLatin1String(c.Nome) == u"crédito negativo") {
      EXPECT_EQ(ultima(), "ana, não é possível fazer Vendas para [ JOSE ] pois ele está com limite de Crédito Negativo "
                          "(-1)");
    } else if (c.Aviso.isEmpty()) {
      EXPECT_TRUE(liberacoes.isEmpty());
    } else {
      if (c.Aviso != u"x") {
        EXPECT_EQ(p.roteiro.textos().value(0), c.Aviso);
      }
      ASSERT_EQ(liberacoes.size(), 1);
      EXPECT_TRUE(liberacoes[0].startsWith("ana|Liberação de Cliente|Supervisor|Liberada Venda / Pedido para o cliente"));
    }
    arq_->Venda.Cancel();
  }
  // A client released by the supervisor is still refused when his register blocks him.
  p.executa("update cliente set limitecredito=-1,diasbloqueio=0 where fantasia='JOSE'");
  p.executa("delete from recpag");
  ASSERT_TRUE(inclui());
  arq_->ClienteLiberado = "T";
  EXPECT_FALSE(define("cliente", "JOSE"));
  EXPECT_EQ(ultima(), "ana Cliente bloqueado !!!");
  arq_->Venda.Cancel();
  // Written-off entries ask again at every validation of the client.
  p.executa("update cliente set limitecredito=0 where fantasia='JOSE'");
  recebivel(-400, 8);
  libera = true;
  liberacoes.clear();
  ASSERT_TRUE(inclui());
  define("cliente", "JOSE");
  define("cliente", "JOSE");
  EXPECT_EQ(liberacoes.size(), 2);
}

TEST_F(CabecalhoCamposTest, ClientePreencheVendedorObjetoEPerguntaAEmpresa) {
  p.executa("delete from cliente");
  cliente("JOSE", "vendedor='PEDRO LIMA',zona='ZONA SUL',empresa='FILIAL',historico='Paga sempre em dia',preco='3',"
                  "estado='MG'");
  abre("Venda");
  ASSERT_TRUE(inclui());
  p.roteiro.responde("OK");   // the client's history
  p.roteiro.responde("NAO");  // the client's own company
  ASSERT_TRUE(define("cliente", "JOSE"));
  EXPECT_EQ(campo("vendedor"), "Pedro Lima");
  EXPECT_EQ(arq_->VendedorAtual, "Pedro Lima");
  EXPECT_EQ(campo("placa"), "ZONA SUL");
  EXPECT_EQ(arq_->TabelaPrecoCliente, "3");
  EXPECT_EQ(arq_->UfCliente, "MG");
  EXPECT_EQ(p.roteiro.textos(), QStringList({"ana Paga sempre em dia",
                                             "ana deseja alterar a empresa para a empresa de cadastro do cliente que "
                                             "é [FILIAL] ?"}));
  EXPECT_EQ(campo("empresa"), "LOJA");
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  ASSERT_TRUE(define("cliente", "JOSE"));
  EXPECT_EQ(campo("empresa"), "FILIAL");
  arq_->Venda.Cancel();
  // A quotation's prospect: its seller, and no debt checked.
  p.executa("insert into clipot (fantasia,vendedor) values ('PROSPECTO','MARIA SOUZA')");
  p.executa("insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) values "
            "('LOJA','X','PROSPECTO',8,10,'2020-01-01')");
  abre("Orçamento");
  ASSERT_TRUE(inclui());
  p.roteiro.limpa();
  liberacoes.clear();
  ASSERT_TRUE(define("cliente", "PROSPECTO"));
  EXPECT_EQ(campo("vendedor"), "Maria Souza");
  EXPECT_TRUE(liberacoes.isEmpty());
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  // Another shop's prospect of the name (entered first): the seller is still
  // the one of the document's company's prospect.
  EXPECT_EQ(campo("empresa"), "LOJA");
  arq_->Venda.Cancel();
  p.executa("update clipot set empresa='LOJA'");
  p.executa("insert into clipot (fantasia,vendedor,empresa) values ('PROSPECTO','PEDRO LIMA','FILIAL')");
  p.executa("update clipot set recno=recno+100000 where empresa='LOJA'");
  ASSERT_TRUE(inclui());
  ASSERT_TRUE(define("cliente", "PROSPECTO"));
  EXPECT_EQ(campo("vendedor"), "Maria Souza");
}

// A customer or supplier whose name another shop's party bears too (FILIAL's,
// entered first): LOJA's document takes LOJA's party's price list, state and
// seller, and asks nothing of moving to its company, where FILIAL's were taken
// and the document offered to move to FILIAL.
TEST_F(CabecalhoCamposTest, ClienteEFornecedorDaEmpresaDoDocumento) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,vendedor,preco,estado,empresa) values "
            "('DUPLO','FABIO FILIAL','F','SP','FILIAL'),('DUPLO','LUIS LOJA','L','MG','LOJA')");
  p.executa("insert into fornec (fantasia,estado,empresa) values ('FDUP','SP','FILIAL'),('FDUP','BA','LOJA')");
  abre("Venda");
  ASSERT_TRUE(inclui());
  p.roteiro.limpa();
  ASSERT_TRUE(define("cliente", "DUPLO"));
  EXPECT_EQ(campo("vendedor"), "Luis Loja");
  EXPECT_EQ(arq_->TabelaPrecoCliente, "L");
  EXPECT_EQ(arq_->UfCliente, "MG");
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(campo("empresa"), "LOJA");
  arq_->Venda.Cancel();
  abre("Compra");
  ASSERT_TRUE(inclui());
  ASSERT_TRUE(define("cliente", "FDUP"));
  EXPECT_EQ(arq_->UfCliente, "BA");
  arq_->Venda.Cancel();
}

// A quotation to a name only another shop holds a prospect of (FILIAL's),
// beside LOJA's own customer of it: the quotation takes LOJA's customer's
// seller and price list, where FILIAL's prospect's seller was taken and the
// customer left unread; LOJA's own prospect still comes first.
TEST_F(CabecalhoCamposTest, OrcamentoComOClienteDaEmpresaAntesDoProspectoDeOutra) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,vendedor,preco,estado,empresa) values "
            "('DUPLA','LUIS LOJA','L','MG','LOJA')");
  p.executa("insert into clipot (fantasia,vendedor,empresa) values ('DUPLA','PEDRO LIMA','FILIAL')");
  abre("Orçamento");
  ASSERT_TRUE(inclui());
  p.roteiro.limpa();
  ASSERT_TRUE(define("cliente", "DUPLA"));
  EXPECT_EQ(campo("vendedor"), "Luis Loja");
  EXPECT_EQ(arq_->TabelaPrecoCliente, "L");
  EXPECT_EQ(arq_->UfCliente, "MG");
  arq_->Venda.Cancel();
  p.executa("insert into clipot (fantasia,vendedor,empresa) values ('DUPLA','MARIA SOUZA','LOJA')");
  ASSERT_TRUE(inclui());
  ASSERT_TRUE(define("cliente", "DUPLA"));
  EXPECT_EQ(campo("vendedor"), "Maria Souza");
  arq_->Venda.Cancel();
}

TEST_F(CabecalhoCamposTest, FornecedorEDestinatario) {
  p.executa("insert into fornec (fantasia,estado) values ('ACME','SP')");
  abre("Compra", {}, [](SessaoMovimento& s) { s.Config.CompraVendedor = "MARIA SOUZA"; });
  ASSERT_TRUE(inclui());
  ASSERT_TRUE(define("cliente", "ACME"));
  EXPECT_EQ(arq_->UfCliente, "SP");
  EXPECT_EQ(campo("vendedor"), "Maria Souza");
  EXPECT_FALSE(define("cliente", "NINGUEM"));
  EXPECT_EQ(ultima(), "ana, Fornecedor não cadastrado, Verifique !!!");
  EXPECT_EQ(campo("cliente"), "");
  arq_->Venda.Cancel();
  // The recipient: registered now, kept unregistered, or refused when the register did not take it.
  abre("Venda");
  ASSERT_TRUE(inclui());
  p.roteiro.responde("NAO");
  EXPECT_TRUE(define("destinatario", "ZECA"));
  EXPECT_EQ(campo("destinatario"), "ZECA");
  p.roteiro.responde("SIM");
  EXPECT_FALSE(define("destinatario", "TONHO"));
  EXPECT_EQ(ultima(), "ana cliente destinatário não cadastrado, operacao abortada !!!");
  EXPECT_EQ(campo("destinatario"), "");
  tela_.aoCadastrar = [this](const QString& n) { cliente(n); };
  p.roteiro.responde("SIM");
  EXPECT_TRUE(define("destinatario", "TONHO"));
  EXPECT_EQ(tela_.cadastros, QStringList({"TONHO", "TONHO"}));
  arq_->Venda.FieldByName("destinatario")->SetDisplayLabel("Animal");
  p.roteiro.limpa();
  EXPECT_TRUE(define("destinatario", "REX"));
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
}

// ---------------------------------------------------------------------------
// The seller
// ---------------------------------------------------------------------------

TEST_F(CabecalhoCamposTest, VendedorDigitadoEComissao) {
  vendaEmEdicao({"ComissaoAlterarPer"});
  const struct {
    const char* Texto;
    const char* Fica;
    const char* Mensagem;
  } casos[] = {
      {"maria souza", "Maria Souza", ""},
      {"Rui Demitido", "Maria Souza", "ana, Funcionário/Vendedor foi demitido não será possível usar esse nome !!!"},
      {"Revenda Antiga", "Maria Souza", "ana, Revenda descredenciada não será possível usar esse nome !!!"},
      {"Fulano", "Maria Souza", "ana, Funcionário/Vendedor não Cadastrado !!!"},
      {"revenda ativa", "Revenda Ativa", ""},
      {"", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Texto);
    p.roteiro.limpa();
    define("vendedor", c.Texto, true);
    EXPECT_EQ(campo("vendedor"), c.Fica);
    EXPECT_EQ(p.roteiro.textos(), *c.Mensagem ? QStringList{QString::fromUtf8(c.Mensagem)} : QStringList());
  }
  // Another shop's dismissed seller and reseller bear the names of the
  // document's company's active ones (entered first): these are taken.
  vendedoresDemitidosDeOutraLoja();
  for (const char* nome : {"Revenda Ativa", "Maria Souza"}) {
    p.roteiro.limpa();
    define("vendedor", nome, true);
    EXPECT_EQ(campo("vendedor"), QLatin1String(nome));
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  }
  // The seller's percentage, and the value over the total less the IPI.
  item("vendadet", "VN-00000001/07", "A", 200);
  p.executa("update vendadet set vlipi=20");
  arq_->Venda.FieldByName("total")->SetAsFloat(200);
  define("vendedor", "Maria Souza", true);
  EXPECT_EQ(campo("comissao"), "5");
  EXPECT_EQ(arq_->Venda.FieldByName("vlcomissao")->AsFloat(), 9);
  define("vlcomissao", "10,00", true);
  EXPECT_EQ(arq_->Venda.FieldByName("comissao")->AsFloat(), 5);
  EXPECT_EQ(arq_->Venda.FieldByName("vlcomissao")->AsFloat(), 10);
  arq_->Venda.Cancel();
  // No company yet: nothing is stored.
  abre("Venda");
  ASSERT_TRUE(inclui());
  define("empresa", "");
  define("vendedor", "Maria Souza", true);
  EXPECT_EQ(ultima(), "ana defina primeiro a Empresa !!!");
  EXPECT_EQ(campo("vendedor"), "");
}

// Two employees of one name in two shops: the document's company's one is
// checked for dismissal and gives its rate; another shop's one entered first
// neither refuses nor pays it.
TEST_F(CabecalhoCamposTest, VendedorDoNomeEmDuasEmpresasEODaEmpresaDoDocumento) {
  vendaEmEdicao({"ComissaoAlterarPer"});
  const struct {
    const char* Vendedores;  // Ana Paula of each company, in the order entered
    const char* Fica;
    const char* Comissao;
    const char* Mensagem;
  } casos[] = {
      {"('Ana Paula','FILIAL',9,'2023-01-01'),('Ana Paula','LOJA',3,null)", "Ana Paula", "3", ""},
      {"('Ana Paula','FILIAL',9,null),('Ana Paula','LOJA',3,'2023-01-01')", "",
       "0", "ana, Funcionário/Vendedor foi demitido não será possível usar esse nome !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Vendedores);
    p.executa("delete from vendedor where nome='Ana Paula'");
    p.executa(QStringLiteral("insert into vendedor (nome,empresa,percentual,demissao) values ") + c.Vendedores);
    define("vendedor", "", true);
    p.roteiro.limpa();
    define("vendedor", "Ana Paula", true);
    EXPECT_EQ(campo("vendedor"), c.Fica);
    EXPECT_EQ(campo("comissao"), c.Comissao);
    EXPECT_EQ(p.roteiro.textos(), *c.Mensagem ? QStringList{QString::fromUtf8(c.Mensagem)} : QStringList());
  }
}

// The header's commission takes off the IPI of the lines that count only: a line
// given back in an exchange (X, [Troca]) is out of the total and its IPI with it,
// when the rate is typed and when the header is stored.
TEST_F(CabecalhoCamposTest, ComissaoDoCabecalhoSemOIpiDaLinhaDevolvidaNaTroca) {
  vendaEmEdicao({"ComissaoAlterarPer"});
  item("vendadet", "VN-00000001/07", "A", 200);
  item("vendadet", "VN-00000001/07", "C", 50, "X");
  p.executa("update vendadet set vlipi=20 where codigo='A'");
  p.executa("update vendadet set vlipi=10,detalhada='[Troca] Produto C' where codigo='C'");
  arq_->Venda.FieldByName("total")->SetAsFloat(200);
  define("comissao", "5", true);
  EXPECT_EQ(arq_->Venda.FieldByName("vlcomissao")->AsFloat(), 9);
  ASSERT_TRUE(grava()) << ultima().toStdString();
  EXPECT_EQ(valor("select round(vlcomissao,2)+0e0 from venda where numero='VN-00000001/07'"), "9");
}

TEST_F(CabecalhoCamposTest, TrocaDeVendedorPedeLiberacaoPorTipo) {
  const struct {
    const char* Tipo;
    const char* Codigo;
    const char* Tabela;
    const char* Direito;
    const char* Liberacao;  // "" none asked
  } casos[] = {
      {"Venda", "1", "venda", "vendaalterar",
       "ana|Alteração vendedor venda|vendaalterarvendedor|Alteração de vendedor venda número:X-1"},
      {"Ordem de Serviço", "0", "os", "osalterar",
       "ana|Alteração vendedor O.S.|osalterarvendedor|Alteração de vendedor Ordem de serviço número:X-1"},
      {"Orçamento", "3", "os", "orcamentoalterar",
       "ana|Alteração vendedor Orçamento|orcamentoalterarvendedor|Alteração de vendedor Orçamento número:X-1"},
      {"Pedido Cliente", "6", "venda", "pedidoalterar",
       "ana|Alteração vendedor pedido|pedidoalterarvendedor|Alteração de vendedor pedido número:X-1"},
      {"Pré-Pedido", "D", "venda", "prepedidoincluir",
       "ana|Alteração vendedor pré-pedido|prepedidoalterarvendedor|Alteração de vendedor pré-pedido número:X-1"},
      {"Compra", "2", "venda", "compraalterar", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    for (const char* t : {"venda", "os"}) p.executa(QStringLiteral("delete from ") + t);
    if (QLatin1String(c.Codigo) == u"2") p.executa("insert into fornec (fantasia) values ('JOSE')");
    cabecalho(c.Tabela, "X-1", c.Codigo, "JOSE", 10, "data=curdate(),vendedor='Maria Souza'");
    abre(c.Tipo, {c.Direito, "osretroativoalterar"});
    ASSERT_TRUE(edita());
    liberacoes.clear();
    // The same seller typed in capitals asks nothing.
    define("vendedor", "MARIA SOUZA", true);
    EXPECT_TRUE(liberacoes.isEmpty());
    libera = false;
    define("vendedor", "Pedro Lima", true);
    EXPECT_EQ(liberacoes, *c.Liberacao ? QStringList{QString::fromUtf8(c.Liberacao)} : QStringList());
    // Refused, the edit starts again from the stored seller; released, the new one stays.
    EXPECT_EQ(campo("vendedor"), *c.Liberacao ? "Maria Souza" : "Pedro Lima");
    libera = true;
    define("vendedor", "Pedro Lima", true);
    EXPECT_EQ(campo("vendedor"), "Pedro Lima");
    arq_->Venda.Cancel();
  }
}

// ---------------------------------------------------------------------------
// Company, objects and observation
// ---------------------------------------------------------------------------

TEST_F(CabecalhoCamposTest, EmpresaPeloEscolhedor) {
  vendaEmEdicao();
  empresaEscolhida = "LOJA";
  define("empresa", "X", true);
  EXPECT_EQ(escolhas.last(), "LOJA|LOJA|VN-00000001/07");
  EXPECT_EQ(arq_->Venda.State(), dsEdit);
  // The chooser moved the stored document: the edit ends and the list shows it there.
  empresaEscolhida = "FILIAL";
  DefineEscolheEmpresa([this](const QString&, const QString&, const QString& Numero, const QString&, const QString&,
                              QString& Escolhida) {
    p.executa("update venda set empresa='FILIAL' where numero='" + Numero + "'");
    Escolhida = empresaEscolhida;
  });
  define("empresa", "X", true);
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_EQ(campo("empresa"), "FILIAL");
  // A new header only takes the company.
  ASSERT_TRUE(inclui());
  empresaEscolhida = "LOJA";
  define("empresa", "X", true);
  EXPECT_EQ(campo("empresa"), "LOJA");
}

TEST_F(CabecalhoCamposTest, ObjetoDaDevolucaoDeConsignacaoEDaVendaConvertida) {
  cabecalho("venda", "VC-00000005/07", "A", "JOSE", 10, "vendedor='Pedro Lima',natureza='5102'");
  abre("Devolução Venda Consignada");
  ASSERT_TRUE(inclui());
  ASSERT_TRUE(define("placa", "VC-00000005/07"));
  EXPECT_EQ(campo("cliente"), "JOSE");
  EXPECT_EQ(campo("vendedor"), "Pedro Lima");
  EXPECT_EQ(campo("natureza"), "5102");
  EXPECT_FALSE(define("placa", "VC-00000099/07"));
  EXPECT_EQ(ultima(), "ana a Venda consignada de número [LOJA  VC-00000099/07] não existe. Verifique !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  // A sale converted from a production order or from a consigned sale keeps its object.
  p.executa("delete from venda");
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10, "data=curdate(),placa='op-00000003/07'");
  cabecalho("venda", "VN-00000002/07", "1", "JOSE", 10, "data=curdate(),placa='VC-00000005/07'");
  cabecalho("venda", "VN-00000003/07", "1", "JOSE", 10, "data=curdate(),placa='VC-00000005/07'");
  abre("Venda", {"vendaalterar", "movimentoobjetoaltera"});
  arq_->Venda.Locate("numero", "VN-00000001/07");
  ASSERT_TRUE(edita());
  EXPECT_FALSE(define("placa", "NOVO"));
  EXPECT_EQ(ultima(), "ana não é possível alterar esse campo pois essa venda foi convertida de uma Ordem de Produção !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  arq_->Venda.Locate("numero", "VN-00000002/07");
  ASSERT_TRUE(edita());
  EXPECT_FALSE(define("placa", "NOVO"));
  EXPECT_EQ(ultima(), "ana não é permitido fazer essa operação  pois existe uma Venda consignada efetivada "
                      "[VC-00000005/07] !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_EQ(valor("select count(*) from venda where placa='NOVO'"), "0");
}

// 12 makes the consigned sale VC-00000005/07 effective after a0 typed a new
// object on the internal entry that came from it (the link then free): just
// before a0 stores it, or while a0's save runs. The save is refused with the
// link's message and the entry keeps its object, where it left the
// consignment it returns.
TEST_F(CabecalhoCamposTest, ObjetoDaConsignacaoEfetivadaEmOutraEstacaoNaoMuda) {
  DuasEstacoes e(p.amb);
  const QStringList deB{"insert into venda (empresa,numero,tipo,cliente,data,placa) values ('LOJA','VN-00000009/12','1',"
                        "'JOSE',curdate(),'VC-00000005/07')"};
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante" : "antes");
    p.executa("delete from venda");
    cabecalho("venda", "VC-00000005/07", "A", "JOSE", 10, "data=curdate()");
    cabecalho("venda", "EI-00000001/07", "4", "JOSE", 10, "data=curdate(),placa='VC-00000005/07'");
    abre("Entrada Interna", {"internoentalterar", "movimentoobjetoaltera"});
    ASSERT_TRUE(arq_->Venda.Locate("numero", "EI-00000001/07"));
    ASSERT_TRUE(edita());
    ASSERT_TRUE(define("placa", "NOVO"));
    p.roteiro.limpa();
    bool gravou = true;
    EXPECT_TRUE(e.B.antesOuSegurando(deB, durante, "(tipo='1' or tipo='6')", [&] { gravou = grava(); }));
    EXPECT_FALSE(gravou);
    EXPECT_EQ(ultima(), "ana não é permitido fazer essa operação  pois existe uma Venda consignada efetivada "
                        "[VC-00000005/07] !!!");
    EXPECT_EQ(valor("select placa from venda where numero='EI-00000001/07'"), "VC-00000005/07");
    arq_.reset();
  }
}

TEST_F(CabecalhoCamposTest, ObservacaoDaVendaSemDireito) {
  vendaEmEdicao();
  p.roteiro.limpa();
  EXPECT_FALSE(define("observacao", "trocar a cor"));
  EXPECT_EQ(ultima(), "ana, você não tem direito a alterar esse campo, a alteração será cancelada !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  arq_.reset();
  p.executa("delete from venda");
  vendaEmEdicao({"vendaalteralivre"});
  EXPECT_TRUE(define("observacao", "trocar a cor"));
  // A new sale takes its memo freely.
  arq_->Venda.Cancel();
  ASSERT_TRUE(inclui());
  EXPECT_TRUE(define("observacao", "nova"));
}

// ---------------------------------------------------------------------------
// Totals, discount, commission, a paid document, freight
// ---------------------------------------------------------------------------

// A document with items of every kind that counts or not.
struct DocumentoTotal {
  const char* Tipo;
  const char* Codigo;
  const char* Cabecalho;  // header columns
  double Esperado;
};

TEST_F(CabecalhoCamposTest, CadaRegraGravaOMesmoTotal) {
  // Items: 100 with 5 of freight and 10 of IPI; 50 with ICMS-ST 18 % and an MVA of
  // 0.4 under CST 10 (18 x (50 + 0 + 20) / 100 = 12.60); one removed ("R") and one
  // exchanged ("[Troca]") that count for nothing; the purchase's customs and import
  // values (3 + 4) and PIS and COFINS (1 + 2).
  const DocumentoTotal docs[] = {
      {"Venda", "1", "", 100 + 5 + 10 + 50 + 12.60},
      {"Venda", "1", "descontototal=7.5,acrescimototal=2,importacao=1,frete=9", 177.60 - 7.5 + 2 + 1},
      {"Compra", "2", "descontototal=1,frete=9", 177.60 - 1 + 10},
      {"Devolução para Fornecedor", "8", "frete=9,acrescimototal=1", 177.60 + 9 + 1},
      {"Venda Consignada", "A", "frete=4", 177.60 + 4},
      {"Devolução do Cliente", "7", "frete=4,descontototal=2", 177.60 + 4 - 2},
      {"Pedido Cliente", "6", "frete=50", 177.60},
  };
  for (const auto& d : docs) {
    SCOPED_TRACE(d.Tipo);
    for (const char* t : {"venda", "vendadet", "fornec"}) p.executa(QStringLiteral("delete from ") + t);
    p.executa("insert into fornec (fantasia) values ('JOSE')");
    cabecalho("venda", "X-1", d.Codigo, "JOSE", 0,
              QStringLiteral("data=curdate()") + (*d.Cabecalho ? "," + QString::fromLatin1(d.Cabecalho) : QString()));
    item("vendadet", "X-1", "A", 100, d.Codigo);
    item("vendadet", "X-1", "B", 50, d.Codigo);
    item("vendadet", "X-1", "C", 30, "R");
    item("vendadet", "X-1", "D", 40, d.Codigo);
    p.executa("update vendadet set valorfrete=5,vlipi=10,despesaaduaneira=3,valorimportacao=4,pisvpis=1,cofvcofins=2 "
              "where codigo='A'");
    p.executa("update vendadet set icmssubstituicao=18,mva=0.4,sittrib='010' where codigo='B'");
    p.executa("update vendadet set detalhada='[Troca] devolvido' where codigo='D'");
    abre(d.Tipo, {"vendaalterar", "compraalterar", "devfornecedoralterar", "pedidoalterar", "devclientealterar",
                  "consignacaoalterar"});
    arq_->TotalizaMovimento();
    EXPECT_NEAR(valor("select total from venda").toDouble(), d.Esperado, 0.001) << "recount";
    const struct {
      const char* Campo;
      const char* Texto;
    } regras[] = {{"descontototal", nullptr}, {"acrescimototal", nullptr}, {"frete", nullptr}};
    for (const auto& r : regras) {
      SCOPED_TRACE(r.Campo);
      // A column the type does not let the user type keeps its grey rule.
      if (arq_->RegraDe(arq_->Venda.FieldByName(r.Campo)) == u"ReadOnly" ||
          arq_->RegraDe(arq_->Venda.FieldByName(r.Campo)).isEmpty())
        continue;
      p.executa("update venda set total=0");
      arq_->Venda.Refresh();
      ASSERT_TRUE(edita());
      // The value typed again as it stands, through the field's rule.
      define(r.Campo, arq_->Venda.FieldByName(r.Campo)->AsString().replace('.', ','), true);
      EXPECT_NEAR(arq_->Venda.FieldByName("total")->AsFloat(), d.Esperado, 0.001);
      ASSERT_TRUE(grava());
      EXPECT_NEAR(valor("select total from venda").toDouble(), d.Esperado, 0.001);
    }
  }
}

// A sale's ICMS-ST counts in its total by the item's code as the notes read it:
// a Simples Nacional company's CSOSN with or without its origin (201, 0201), and
// not a CST of its last two digits (a code of the normal regime: 01).
TEST_F(CabecalhoCamposTest, SubstituicaoDoSimplesSemOrigemNoTotal) {
  // The regime is the CRT the notes issue with (the box's only while none is
  // saved): a company over the sublimit (CRT 2) reads "201" as CST 01.
  const struct {
    const char *Codigo, *Simples, *Crt;
    double Esperado;
  } casos[] = {{"0201", "T", "", 50 + 12.60}, {"201", "T", "", 50 + 12.60}, {"203", "T", "", 50 + 12.60},
               {"201", "F", "", 50},          {"201", "T", "2", 50},        {"201", "T", "3", 50},
               {"201", "F", "1", 50 + 12.60}};
  p.executa("insert into configfiscal (id_empresa) select recno from empresa where descricao='LOJA'");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Codigo) + " " + c.Simples + " CRT '" + c.Crt + "'");
    for (const char* t : {"venda", "vendadet", "fornec"}) p.executa(QStringLiteral("delete from ") + t);
    p.executa(QStringLiteral("update empresa set empresasimplesnacional='%1' where descricao='LOJA'").arg(c.Simples));
    p.executa(QStringLiteral("update configfiscal set crt=nullif('%1','')").arg(c.Crt));
    p.executa("insert into fornec (fantasia) values ('JOSE')");
    cabecalho("venda", "X-1", "1", "JOSE", 0, QStringLiteral("data=curdate()"));
    item("vendadet", "X-1", "B", 50);
    p.executa(QStringLiteral("update vendadet set icmssubstituicao=18,mva=0.4,sittrib='%1'").arg(c.Codigo));
    abre("Venda", {"vendaalterar"});
    arq_->TotalizaMovimento();
    EXPECT_NEAR(valor("select total from venda").toDouble(), c.Esperado, 0.001);
  }
  p.executa("update empresa set empresasimplesnacional='F' where descricao='LOJA'");
  p.executa("delete from configfiscal");
}

TEST_F(CabecalhoCamposTest, DescontoMaximoLiberadoOuRecusado) {
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 100, "data=curdate()");
  item("vendadet", "VN-00000001/07", "A", 60);
  item("vendadet", "VN-00000001/07", "B", 40);
  abre("Venda", {"vendaalterar"}, [](SessaoMovimento& s) { s.Config.DescontoMaximo = 10; });
  ASSERT_TRUE(edita());
  define("descontototal", "10,00", true);
  EXPECT_TRUE(liberacoes.isEmpty());
  EXPECT_EQ(arq_->Venda.FieldByName("total")->AsFloat(), 90);
  EXPECT_EQ(tela_.desconto, "9,09");
  libera = true;
  p.roteiro.limpa();
  define("descontototal", "10,01", true);
  EXPECT_EQ(ultima(), "ana Desconto superior ao Máximo permitido na configuração que é de (10,00 %). Será necessário "
                      "entrar com a Senha do Supervisor ou desistir da Operação. Tecle (Enter) !!!");
  ASSERT_EQ(liberacoes.size(), 1);
  EXPECT_EQ(liberacoes[0], "ana|Liberação de Desconto|liberadescontomovimentosuperior|Liberada Desconto superior ao "
                           "Configurado o Cliente(a) JOSE Número:VN-00000001/07 Desconto de 10,01");
  EXPECT_NEAR(arq_->Venda.FieldByName("total")->AsFloat(), 89.99, 1e-9);
  // Refused: the whole edit is lost.
  define("placa", "ABC");
  libera = false;
  EXPECT_FALSE(define("descontototal", "20", true) && arq_->Venda.State() == dsEdit);
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_EQ(campo("placa"), "");
  EXPECT_EQ(valor("select coalesce(descontototal,0)+0e0 from venda"), "0");
  // A document with payments refuses a discount before storing it.
  financeiro("recpag", "VN-00000001/07", "JOSE", 2, 100);
  abre("Venda", {"vendaalterar", "VendaMudaVendaPaga"}, [](SessaoMovimento& s) { s.Config.DescontoMaximo = 10; });
  ASSERT_TRUE(edita());
  p.roteiro.limpa();
  define("descontototal", "5", true);
  EXPECT_EQ(ultima(), "ana não é possível alterar valores de um movimento que já tenha pagamentos associados a ela, para "
                      "tal é necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo "
                      "Financeiro.");
  EXPECT_EQ(arq_->Venda.FieldByName("descontototal")->AsFloat(), 0);
}

TEST_F(CabecalhoCamposTest, ValoresDoItemDeUmDocumentoPago) {
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 100, "data=curdate()");
  item("vendadet", "VN-00000001/07", "A", 100);
  financeiro("recpag", "VN-00000001/07", "JOSE", 2, 100);
  // Without the right to change a paid sale the item's edit is refused at once.
  abre("Venda", {"vendaalterar"});
  ASSERT_FALSE(arq_->Itens().IsEmpty());
  EXPECT_THROW(arq_->Itens().Edit(), EAbort);
  EXPECT_EQ(arq_->Itens().State(), dsBrowse);
  abre("Venda", {"vendaalterar", "VendaMudaVendaPaga"});
  TZQuery& itens = arq_->Itens();
  itens.Edit();
  itens.FieldByName("detalhada")->SetAsString("Outra descrição");
  bool recusou = false;
  try {
    itens.FieldByName("qtde")->SetAsFloat(3);
  } catch (const EAbort&) {
    recusou = true;
  }
  EXPECT_TRUE(recusou);
  EXPECT_EQ(ultima(), "ana não é possível alterar o valor do [ quantidade ] de um movimento que já tenha pagamentos "
                      "associados a ela, para tal é necessário excluir todos os pagamentos referentes a "
                      "[VN-00000001/07] no módulo financeiro.");
  EXPECT_EQ(itens.State(), dsBrowse);
  EXPECT_EQ(tela_.focos.last(), "DbgVendaDetalhe:");
}

TEST_F(CabecalhoCamposTest, FreteDaCompraRecalculaCustosOuERecusado) {
  p.executa("insert into fornec (fantasia) values ('ACME')");
  p.executa("insert into estoque (codigo,empresa,descricao,precocusto,customedio,saldo,precocompra) values "
            "('A','LOJA','Produto A',10,10,10,10)");
  cabecalho("venda", "CP-00000001/07", "2", "ACME", 100, "data=curdate()");
  item("vendadet", "CP-00000001/07", "A", 100, "2");
  p.executa("update vendadet set qtde=10,precovenda=10,data=curdate()");
  abre("Compra", {}, [](SessaoMovimento& s) { s.Config.CustoMudaValor = true; });
  ASSERT_TRUE(arq_->Frete.Active());
  arq_->Frete.Edit();
  arq_->Frete.FieldByName("frete")->SetText("20,00");
  arq_->Frete.Post();
  EXPECT_EQ(valor("select frete+0e0 from venda"), "20");
  EXPECT_EQ(valor("select precocusto+0e0 from estoque"), "12");  // 10 + 20 of freight over 10 units
  EXPECT_EQ(tela_.fretesPagos, 1);
  // Another company's purchase of the same number has its freight payable: this
  // one's freight may still change.
  financeiro("recpag", "CP-00000001/07-FR", "ACME", 1, 20, "empresa='FILIAL'");
  EXPECT_NO_THROW(arq_->Frete.Edit());
  arq_->Frete.Cancel();
  // The freight payable exists: the freight stays as it is.
  financeiro("recpag", "CP-00000001/07-FR", "ACME", 1, 20);
  p.roteiro.limpa();
  bool recusou = false;
  try {
    arq_->Frete.Edit();
  } catch (const EAbort&) {
    recusou = true;
  }
  EXPECT_TRUE(recusou);
  EXPECT_EQ(ultima(), "ana, já existe lançamento de frete para esse movimento não será possível alterar esse valor, será "
                      "necessário excluir no financeiro o Frete lançado !!!");
  // The edit began with no payable; another workstation wrote it before the
  // freight was stored: the freight and the costs stay as the payable has them.
  p.executa("delete from recpag");
  arq_->Frete.Edit();
  arq_->Frete.FieldByName("frete")->SetText("50,00");
  financeiro("recpag", "CP-00000001/07-FR", "ACME", 1, 20);
  p.roteiro.limpa();
  EXPECT_THROW(arq_->Frete.Post(), EAbort);
  EXPECT_EQ(ultima(), "ana, já existe lançamento de frete para esse movimento não será possível alterar esse valor, será "
                      "necessário excluir no financeiro o Frete lançado !!!");
  EXPECT_EQ(valor("select frete+0e0 from venda where empresa='LOJA'"), "20");
  EXPECT_EQ(valor("select precocusto+0e0 from estoque"), "12");
  EXPECT_EQ(arq_->Frete.State(), dsBrowse);
}

// A purchase in history shows its own freight and keeps it: the history row's
// recno is that of a live purchase in venda, whose freight and costs stay.
TEST_F(CabecalhoCamposTest, FreteDeCompraNoHistoricoEADelaENaoMuda) {
  p.executa("insert into fornec (fantasia) values ('ACME')");
  p.executa("insert into estoque (codigo,empresa,descricao,precocusto,customedio,saldo,precocompra) values "
            "('A','LOJA','Produto A',10,10,10,10)");
  const QString viva = cabecalho("venda", "CP-00000001/07", "2", "ACME", 100, "data=curdate(),frete=0");
  item("vendadet", "CP-00000001/07", "A", 100, "2");
  p.executa("update vendadet set qtde=10,precovenda=10,data=curdate()");
  const QString hst = cabecalho("movihst", "CP-00000009/07", "2", "ACME", 50, "data=curdate(),frete=7");
  p.executa("update movihst set recno=" + viva + " where recno=" + hst);
  abre("Compra", {}, [](SessaoMovimento& s) { s.Config.CustoMudaValor = true; }, true);
  ASSERT_EQ(arq_->Venda.FieldByName("Numero")->AsString(), "CP-00000009/07");
  ASSERT_TRUE(arq_->Frete.Active());
  EXPECT_EQ(arq_->Frete.FieldByName("numero")->AsString(), "CP-00000009/07");
  EXPECT_EQ(arq_->Frete.FieldByName("frete")->AsFloat(), 7);
  p.roteiro.limpa();
  bool recusou = false;
  try {
    arq_->Frete.Edit();
    arq_->Frete.FieldByName("frete")->SetText("20,00");
    arq_->Frete.Post();
  } catch (const EAbort&) {
    recusou = true;
  }
  EXPECT_TRUE(recusou);
  EXPECT_EQ(ultima(), "ana não é permitido alterar histórico !!!");
  EXPECT_EQ(valor("select frete+0e0 from venda"), "0");
  EXPECT_EQ(valor("select frete+0e0 from movihst"), "7");
  EXPECT_EQ(valor("select precocusto+0e0 from estoque"), "10");
  EXPECT_EQ(tela_.fretesPagos, 0);
}

// ---------------------------------------------------------------------------
// The fiscal number, pick lists, dispatch
// ---------------------------------------------------------------------------

TEST_F(CabecalhoCamposTest, NumeroFiscalDigitado) {
  vendaEmEdicao({"alterarnumeronotafiscal"});
  for (const auto& [texto, fica] : {std::pair{"123", "000123"}, {"NF 45", "000045"}, {"abc", "000000"}, {"", ""}}) {
    define("nf", texto, true);
    EXPECT_EQ(campo("nf"), fica);
  }
  EXPECT_EQ(arq_->NotaAnterior, "000000");
  // Model 55: a number issued for another document is refused, this document's passes.
  p.executa("insert into danfe (empresa,notafiscal,numero,danfe) values ('LOJA','00000777','VN-00000050/07',''),"
            "('LOJA','00000778','VN-00000001/07','')");
  define("modelo", "55");
  p.roteiro.limpa();
  define("nf", "777", true);
  EXPECT_EQ(campo("nf"), "");
  EXPECT_EQ(ultima(), "ana, este número de nota fiscal [00000777] já existe no documento [VN-00000050/07], no arquivo "
                      "de danfe, esse número não pode ser atribuído a essa movimentação !!!");
  define("nf", "778", true);
  EXPECT_EQ(campo("nf"), "000778");
  // A model 65 key only collides with model 65 notes.
  define("modelo", "65");
  define("nf", "777", true);
  EXPECT_EQ(campo("nf"), "000777");
  arq_->Venda.Cancel();
  // A purchase repeating another purchase's number asks; "SIM" keeps it.
  p.executa("insert into fornec (fantasia) values ('ACME')");
  cabecalho("venda", "CP-00000001/07", "2", "ACME", 10, "data=curdate(),nf='000900'");
  cabecalho("venda", "CP-00000002/07", "2", "ACME", 10, "data=curdate()");
  abre("Compra", {"compraalterar", "alterarnumeronotafiscal"});
  arq_->Venda.Locate("numero", "CP-00000002/07");
  ASSERT_TRUE(edita());
  p.roteiro.responde("SIM");
  define("nf", "900", true);
  EXPECT_EQ(campo("nf"), "000900");
  EXPECT_EQ(ultima(), "ana, número da nota fiscal já existe no documento [CP-00000001/07], tem certeza que quer repetir ?");
  p.roteiro.responde("NAO");
  define("nf", "900", true);
  EXPECT_EQ(campo("nf"), "");
  EXPECT_EQ(tela_.focos.last(), "DbgVenda:nf");
  // The first purchase retyping its number while the second holds it too: the
  // question names the second, not the first itself.
  arq_->Venda.Cancel();
  p.executa("update venda set nf='000900' where numero='CP-00000002/07'");
  arq_->Venda.Refresh();
  arq_->Venda.Locate("numero", "CP-00000001/07");
  ASSERT_TRUE(edita());
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  define("nf", "900", true);
  EXPECT_EQ(ultima(), "ana, número da nota fiscal já existe no documento [CP-00000002/07], tem certeza que quer repetir ?");
}

TEST_F(CabecalhoCamposTest, ListaDeEscolhaEExpedicao) {
  vendaEmEdicao();
  // The return's list: the column keeps the option the text stands for.
  tela_.opcoes = {"P", "T"};
  TField* f = arq_->Venda.FieldByName("tipoemissaonota");
  bool recusou = false;
  f->SetText("p");
  EXPECT_EQ(f->AsString(), "P");
  try {
    f->SetText("X");
  } catch (const EAbort&) {
    recusou = true;
  }
  EXPECT_TRUE(recusou);
  EXPECT_EQ(f->AsString(), "P");
  EXPECT_EQ(ultima(), "ana [X] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
                      "disponíveis !!!");
  EXPECT_EQ(tela_.focos.last(), "DbgVenda:tipoemissaonota");
  arq_->Venda.Cancel();
  cabecalho("venda", "EX-00000004/07", "E", "JOSE", 10);
  EXPECT_TRUE(arq_->ExisteExpedicao("LOJA", "VN-00000001/07", "DbgVenda"));
  EXPECT_TRUE(arq_->ExisteExpedicao("FILIAL", "EX-00000004/07", "DbgVenda"));
  EXPECT_FALSE(arq_->ExisteExpedicao("LOJA", "EX-00000004/07", "DbgVenda"));
  EXPECT_EQ(ultima(), "ana, não é possível excluir ou cancelar pois já existe a expedição de Número [EX-00000004/07], "
                      "será necessário primeiro excluir esta Expedição !!!");
}

// ---------------------------------------------------------------------------
// A purchase's costs and the consignment link
// ---------------------------------------------------------------------------

TEST_F(CabecalhoCamposTest, CustosDaCompraRecalculados) {
  p.executa("insert into fornec (fantasia) values ('ACME')");
  p.executa("insert into estoque (codigo,empresa,descricao,precocusto,customedio,saldo,precocompra,precocustoantigo,"
            "atualizado) values ('A','LOJA','A',8,8,0,8,0,'2020-01-01'),('B','LOJA','B',20,20,0,20,0,'2020-01-01')");
  // Two earlier purchases and this one: A bought 10 at 8 and 10 at 12, B 5 at 20 and 5 at 30.
  for (const auto& [numero, dias, a, b] :
       {std::tuple{"CP-00000001/07", 20, 8.0, 20.0}, {"CP-00000002/07", 0, 12.0, 30.0}}) {
    cabecalho("venda", numero, "2", "ACME", 0, QStringLiteral("data=date_sub(curdate(),interval %1 day)").arg(dias));
    item("vendadet", numero, "A", 10 * a, "2");
    p.executa(QStringLiteral("update vendadet set qtde=10,precovenda=%1,data=date_sub(curdate(),interval %2 day),"
                             "maquina='a0' where numero='%3'")
                  .arg(a)
                  .arg(dias)
                  .arg(numero));
    item("vendadet", numero, "B", 5 * b, "2");
    p.executa(QStringLiteral("update vendadet set qtde=5,precovenda=%1,data=date_sub(curdate(),interval %2 day),"
                             "maquina='a0' where numero='%3' and codigo='B'")
                  .arg(b)
                  .arg(dias)
                  .arg(numero));
  }
  abre("Compra", {}, [](SessaoMovimento& s) {
    s.Config.CustoMudaValor = true;
    s.Config.metodocustomedio = "Ponderada";
  });
  arq_->RecalcularCusto("LOJA", "CP-00000002/07", valor("select recno from venda where numero='CP-00000002/07'").toLongLong());
  EXPECT_EQ(p.linhas("select concat(codigo,' ',customedio+0e0,' ',precocusto+0e0,' ',precocustoantigo+0e0) from "
                     "estoque order by codigo"),
            QStringList({"A 10 12 8", "B 25 30 20"}));
  EXPECT_EQ(valor("select atualizado from estoque where codigo='A'"), valor("select curdate()"));
  // Unit costs equal to the cost prices and an average kept: no average changes,
  // the cost price is written again.
  p.executa("update estoque set customedio=11,precocusto=12 where codigo='A'");
  p.executa("update estoque set customedio=27,precocusto=30 where codigo='B'");
  abre("Compra", {}, [](SessaoMovimento& s) { s.Config.CustoMudaValor = true; });
  arq_->RecalcularCusto("LOJA", "CP-00000002/07", valor("select recno from venda where numero='CP-00000002/07'").toLongLong());
  EXPECT_EQ(p.linhas("select concat(codigo,' ',customedio+0e0,' ',precocusto+0e0) from estoque order by codigo"),
            QStringList({"A 11 12", "B 27 30"}));
}

// The product's PIS and COFINS rates (1,65 % and 7,6 %) add their share of the
// price to the unit cost the recalculation writes: 12 + 0,198 + 0,912.
TEST_F(CabecalhoCamposTest, CustosDaCompraRecalculadosComPisECofins) {
  compraDeDezAADoze("precocusto,customedio,saldo,precocompra,precocustoantigo,atualizado,pis,cofins",
                    "8,0,0,8,0,'2020-01-01',1.65,7.6");
  recalculaCompra();
  EXPECT_EQ(valor("select concat_ws('|',precocusto+0e0,customedio+0e0,precocustoantigo+0e0) from estoque"),
            "13.11|13.11|8");
}

// Workstation 12 writes the product's average cost (its own purchase's) while
// this recalculation has begun: the average here starts from that one, not
// from the one this posting's first read saw, so 12's cost is not lost.
TEST_F(CabecalhoCamposTest, CustoMedioGravadoPorOutraEstacaoDuranteORecalculo) {
  DuasEstacoes e(p.amb);
  compraDeDezAADoze("precocusto,customedio,saldo,precocompra,precocustoantigo,atualizado", "8,8,0,8,0,'2020-01-01'");
  bool gravou = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (!gravou && Sql.contains(QLatin1String("precocustoantigo from estoque"))) {
      gravou = true;
      e.B.executa("update estoque set customedio=16 where codigo='A'");
    }
    return 0;
  });
  recalculaCompra();
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(gravou);
  // The average of 12's 16 and this purchase's 12.
  EXPECT_EQ(valor("select concat_ws('|',customedio+0e0,precocusto+0e0) from estoque"), "14|12");
}

// The weighted average runs over every entry stored when the product is held:
// 12 commits its purchase of 10 A at 20 after a0's recalculation of its own
// 10 at 12 began (before a0 holds the product), or while a0 waits for the
// product 12 holds. The average is 16, 12's entry counted, not a0's 12 alone.
TEST_F(CabecalhoCamposTest, CustoPonderadoContaCompraGravadaNoutraEstacao) {
  DuasEstacoes e(p.amb);
  const QStringList deB{
      "insert into venda (empresa,numero,tipo,cliente,total,data,maquina,operador) values "
      "('LOJA','CP-00000003/07','2','ACME',200,'2024-03-10','12','BIA')",
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,maquina) values "
      "('LOJA','CP-00000003/07','A','A',10,20,200,'2','12')",
      "update estoque set saldo=saldo+10 where codigo='A'"};
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante" : "antes");
    for (const char* t : {"venda", "vendadet", "estoque", "fornec"}) p.executa(QStringLiteral("delete from ") + t);
    compraDeDezAADoze("precocusto,customedio,saldo,precocompra,precocustoantigo,atualizado", "8,8,10,8,0,'2020-01-01'");
    abre("Compra", {}, [&](SessaoMovimento& s) {
      s.Base = e.A.Sessao(s.Base);
      s.Config.CustoMudaValor = true;
      s.Config.metodocustomedio = "Ponderada";
    });
    if (durante) {
      EXPECT_TRUE(e.B.seguraAteOutraEsperar(deB, "precocustoantigo from estoque", [&] { recalculaCompra(); }));
    } else {
      // 12's purchase stored once a0's posting has read, just before it holds the product.
      AntesDoComando meio([](const QString& Sql) { return Sql.contains(QLatin1String("precocustoantigo from estoque")); },
                          [&] {
                            for (const QString& s : deB) e.B.executa(s);
                          });
      recalculaCompra();
      EXPECT_TRUE(meio.disparou());
    }
    EXPECT_EQ(e.B.linhas("select concat_ws('|',customedio+0e0,precocusto+0e0,saldo+0e0) from estoque"),
              QStringList{"16|12|20"});
  }
}

// The average's locked reads hold only the product's own movements: 12 has an
// item of product B open (a service order, its history, a sale's history)
// while a0 recalculates A's purchase; a0 neither waits for it nor holds it.
TEST_F(CabecalhoCamposTest, CustoPonderadoNaoEsperaPelosItensDeOutroProduto) {
  compraDeDezAADoze("precocusto,customedio,saldo,precocompra,precocustoantigo,atualizado", "8,8,10,8,0,'2020-01-01'");
  abre("Compra", {}, [](SessaoMovimento& s) {
    s.Config.CustoMudaValor = true;
    s.Config.metodocustomedio = "Ponderada";
  });
  DuasEstacoes e(p.amb);
  for (const char* t : {"osdet", "osdethst", "dethst"}) {
    SCOPED_TRACE(t);
    const QString tabela = QString::fromLatin1(t);
    p.executa("insert into " + tabela +
              " (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,maquina) values "
              "('LOJA','OS-00000001/07','B','B',1,5,5,'0','12')");
    const QString recno = valor("select max(recno) from " + tabela);
    EXPECT_FALSE(e.B.seguraVendoSeOutraEsperaTrava({"update " + tabela + " set qtde=2 where recno=" + recno},
                                                   "lock in share mode", [&] { recalculaCompra(); }));
    EXPECT_EQ(valor("select customedio+0e0 from estoque where codigo='A'"), "12");
  }
}

TEST_F(CabecalhoCamposTest, VinculoDeConsignacaoPorTipo) {
  abre("Venda");
  p.roteiro.limpa();
  EXPECT_TRUE(arq_->TestaVinculoConsignacao("LOJA", "VC-00000005/07", "A"));
  cabecalho("venda", "VN-00000008/07", "1", "JOSE", 10, "placa='VC-00000005/07'");
  EXPECT_TRUE(arq_->TestaVinculoConsignacao("FILIAL", "VC-00000005/07", "A"));
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  const struct {
    const char* Codigo;
    const char* Numero;
  } casos[] = {{"A", "VN-00000008/07"}, {"B", "VN-00000008/07"}, {"4", "VC-00000005/07"}, {"1", "VC-00000005/07"}};
  for (const auto& c : casos) {
    EXPECT_FALSE(arq_->TestaVinculoConsignacao("LOJA", "VC-00000005/07", c.Codigo));
    EXPECT_EQ(ultima(), QStringLiteral("ana não é permitido fazer essa operação  pois existe uma Venda consignada "
                                       "efetivada [%1] !!!")
                            .arg(QLatin1String(c.Numero)));
  }
}

// ---------------------------------------------------------------------------
// Outside checks
// ---------------------------------------------------------------------------

// 300 documents of every type, their totals written by the recount, the
// discount, the surcharge and the freight rules and the posting, then recomputed
// from the item rows by a statement of its own (stock/tests/total_movimento.sql).
TEST_F(CabecalhoCamposTest, ScriptRecalculaOsTotaisGravados) {
  QFile f(kvtest::pastaCompartilhada() + "/../stock/tests/total_movimento.sql");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString script = QString::fromUtf8(f.readAll());
  p.executa("insert into fornec (fantasia) values ('JOSE')");
  const struct {
    const char* Tipo;
    const char* Codigo;
  } tipos[] = {{"Venda", "1"}, {"Compra", "2"}, {"Devolução para Fornecedor", "8"}, {"Venda Consignada", "A"},
               {"Devolução do Cliente", "7"}, {"Pedido Cliente", "6"}, {"Entrada Interna", "4"}, {"Perdas", "P"},
               {"Pedido para Fornecedor", "9"}, {"Pré-Pedido", "D"}};
  constexpr int Documentos = 300;
  for (int n = 0; n < Documentos; ++n) {
    const auto& t = tipos[n % std::size(tipos)];
    const QString numero = QStringLiteral("X-%1").arg(n, 5, 10, QChar('0'));
    cabecalho("venda", numero, t.Codigo, "JOSE", 0,
              QStringLiteral("data=curdate(),descontototal=%1,acrescimototal=%2,frete=%3,importacao=%4")
                  .arg(n % 7)
                  .arg(n % 5 * 0.5)
                  .arg(n % 3 * 2)
                  .arg(n % 4 == 0 ? 1.25 : 0));
    for (int i = 0; i < 1 + n % 4; ++i)
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,tipo,valorfrete,"
                               "vlipi,icmssubstituicao,mva,sittrib,despesaaduaneira,valorimportacao,pisvpis,cofvcofins,"
                               "detalhada) values ('LOJA','%1','P%2',1,%3,%3,'%4',%5,%6,%7,%8,'%9',%10,%11,%12,%13,'%14')")
                    .arg(numero)
                    .arg(i)
                    .arg(10 + (n * 7 + i * 3) % 90)
                    .arg(i == 3 ? "R" : t.Codigo)
                    .arg((n + i) % 3)
                    .arg(double((n * i) % 5) / 2)
                    .arg(i == 1 ? 18 : 0)
                    .arg(i == 1 ? 0.3 : 0)
                    .arg(i == 1 ? (n % 2 ? "010" : "060") : "000")
                    .arg(i == 0 ? 1.5 : 0)
                    .arg(i == 0 ? 2 : 0)
                    .arg(i == 0 ? 0.25 : 0)
                    .arg(i == 0 ? 0.5 : 0)
                    .arg(n % 9 == 0 && i == 2 ? "[Troca]" : ""));
  }
  const QStringList direitos{"vendaalterar", "compraalterar", "devfornecedoralterar", "pedidoalterar",
                             "devclientealterar", "internoentalterar", "perdaalterar", "pedidofornalterar",
                             "prepedidoincluir", "vendaretroativoalterar"};
  for (const auto& t : tipos) {
    // Several consignments of one client stay open here.
    abre(t.Tipo, direitos, [](SessaoMovimento& s) { s.Config.estmovconsignacaopendente = true; });
    mov_.Lista.ListaCurta = false;
    arq_->MontaMovimento("recno");
    QList<qint64> recnos;
    for (arq_->Venda.First(); !arq_->Venda.Eof(); arq_->Venda.Next())
      recnos << arq_->Venda.FieldByName("recno")->AsLargeInt();
    ASSERT_EQ(recnos.size(), Documentos / int(std::size(tipos)));
    for (int k = 0; k < recnos.size(); ++k) {
      ASSERT_TRUE(arq_->Venda.Locate("recno", recnos[k]));
      // The recount, or one of the header's rules with the value typed again, then posted.
      if (k % 4 == 0) {
        arq_->TotalizaMovimento();
        continue;
      }
      // The first of the three, from this document's turn, that the type lets the user type.
      const char* campos[] = {"descontototal", "acrescimototal", "frete"};
      const char* c = nullptr;
      for (int j = 0; j < 3 && !c; ++j) {
        const QString regra = arq_->RegraDe(arq_->Venda.FieldByName(campos[(k + j) % 3]));
        if (!regra.isEmpty() && regra != u"ReadOnly") c = campos[(k + j) % 3];
      }
      if (!c) {
        arq_->TotalizaMovimento();
        continue;
      }
      ASSERT_TRUE(edita());
      define(c, arq_->Venda.FieldByName(c)->AsString().replace('.', ','), true);
      ASSERT_TRUE(grava()) << ultima().toStdString();
    }
  }
  EXPECT_EQ(valor("select count(*) from venda"), QString::number(Documentos));
  EXPECT_EQ(p.linhas(script), QStringList());
}

TEST_F(CabecalhoCamposTest, ColunasDasRegrasExistem) {
  const QStringList faltando = p.linhas(
      "select c from (select 'venda.placa' c union all select 'venda.dataretorno' union all select 'venda.destinatario'"
      " union all select 'venda.danfe' union all select 'venda.tipoemissaonota' union all select 'venda.pedidofim'"
      " union all select 'venda.icmsfrete' union all select 'os.icmsfrete' union all select 'venda.id_empresa'"
      " union all select 'vendadet.despesaaduaneira' union all select 'vendadet.valorimportacao'"
      " union all select 'vendadet.cofvcofins' union all select 'vendadet.pisvpis' union all select 'osdet.valorfrete'"
      " union all select 'osdet.detalhada' union all select 'osdet.icmssubstituicao' union all select 'osdet.sittrib'"
      " union all select 'cliente.diasbloqueio' union all select 'cliente.zona' union all select 'cliente.historico'"
      " union all select 'cliente.limitecredito' union all select 'clipot.vendedor' union all select 'fornec.pais'"
      " union all select 'fornec.estado' union all select 'revenda.demissao' union all select 'vendedor.demissao'"
      " union all select 'danfe.notafiscal' union all select 'danfe.numero' union all select 'caixa.vendedor'"
      " union all select 'recpag.datahoraatualizado' union all select 'empresa.calcularicmsretido'"
      " union all select 'empresa.nfecalcimportacaoalternativo' union all select 'estoque.precocustoantigo'"
      " union all select 'estoque.atualizado' union all select 'natureza.codigo') n where c not in (select "
      "concat(lower(table_name),'.',lower(column_name)) from information_schema.columns where table_schema=database())");
  EXPECT_EQ(faltando, QStringList());
}

}  // namespace
}  // namespace kvtest
