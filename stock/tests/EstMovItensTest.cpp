// The items of a movement document on the data module against the test server:
// entry by code with the type's refusals and prices, the quantity against the
// balance, discount and IPI, the posting's refusals with nothing written, its
// computed values, the stored item's effects on balances, batches, the
// reservation, a transfer's paired item and the header, all or nothing when a
// statement fails, and a day of documents typed through the module checked
// against a recount in SQL.
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "stock/tests/EstMovCabecalhoTeste.h"

namespace kvtest {
namespace {

class ItensMovimentoTest : public EstMovCabecalhoTeste {
public:
  void SetUp() override {
    EstMovCabecalhoTeste::SetUp();
    for (const char* t : {"unidade", "kit", "validade", "fornec"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1),('CX','UN',12)");
    p.executa("insert into fornec (fantasia) values ('ACME')");
    produto("A", 10, 20, "precocompra=8,precocusto=7");
    produto("B", 2, 5);
    produto("Z", 0, 30);
    produto("S", 0, 50, "tipoproduto='Serviço',iss=-1");
    produto("T", 0, 50, "tipoproduto='Serviço',iss=0");
    produto("X", 10, 9, "ativo='N'");
  }
  void produto(const QString& Codigo, double Saldo, double Preco, const QString& Extra = QString()) {
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado) "
                             "values ('%1','LOJA','PRODUTO %1',%2,%3,'UN','S',0)")
                  .arg(Codigo)
                  .arg(Saldo)
                  .arg(Preco));
    if (!Extra.isEmpty()) p.executa(QStringLiteral("update estoque set %1 where codigo='%2'").arg(Extra, Codigo));
  }
  // The rights to change items and their values in every type.
  static QStringList Direitos() {
    return {"vendaalterar",      "VendaValor",         "compraalterar",  "compravalor",     "devclientealterar",
            "devclientevalor",   "consignacaoalterar", "consignacaoalteravalor", "reservaalterar", "expedicaoalterar",
            "perdaalterar",      "perdaalteravalor",   "internosaialterar", "internosaivalor", "pedidofornalterar",
            "pedidofornvalor",   "OrcamentoAlterar",   "orcamentovalor", "VendaMudaVendaPaga"};
  }
  // A document of the type opened on the module (its header written first).
  void documento(const QString& Tipo, const QString& Codigo, const QString& Numero, const QString& Cliente = "JOSE",
                 const std::function<void(SessaoMovimento&)>& Ajuste = {}, const QString& Extra = QString()) {
    const bool os = Tipo == QStringLiteral("Orçamento") || Tipo == QStringLiteral("Ordem de Serviço");
    cabecalho(os ? "os" : "venda", Numero, Codigo, Cliente, 0, QStringLiteral("data=curdate()") + (Extra.isEmpty() ? QString() : QString(u',' + Extra)));
    abre(Tipo, Direitos(), Ajuste);
    ASSERT_TRUE(arq_->Venda.Locate("numero", Numero));
  }
  // An item typed: code, then the columns as "column=text" typed in order;
  // false when a rule refused it.
  bool digita(const QString& Codigo, const QStringList& Campos = {}, bool Grava = true) {
    try {
      TZQuery& it = arq_->Itens();
      arq_->IncluiLinha(it);
      it.FieldByName("codigo")->SetText(Codigo);
      for (const QString& c : Campos) {
        const qsizetype i = c.indexOf(u'=');
        it.FieldByName(c.left(i))->SetText(c.mid(i + 1));
      }
      if (Grava) it.Post();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  // The item of recno edited: columns typed, then stored.
  bool altera(const QString& Codigo, const QStringList& Campos) {
    try {
      TZQuery& it = arq_->Itens();
      if (!it.Locate("codigo", Codigo)) return false;
      it.Edit();
      for (const QString& c : Campos) {
        const qsizetype i = c.indexOf(u'=');
        it.FieldByName(c.left(i))->SetText(c.mid(i + 1));
      }
      it.Post();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  double saldo(const QString& Codigo) const {
    return valor(QStringLiteral("select saldo from estoque where codigo='%1'").arg(Codigo)).toDouble();
  }
  QString item(const char* Coluna) const { return arq_->Itens().FieldByName(Coluna)->AsString(); }
  int itens() const { return valor("select count(*) from vendadet").toInt(); }
};

TEST_F(ItensMovimentoTest, EntradaPorCodigoRecusasEPrecosPorTipo) {
  documento("Venda", "1", "VN-00000001/07");
  const struct {
    const char* Codigo;
    bool Aceito;
    const char* Mensagem;
  } casos[] = {{"NADA", false, "ana código de produto não existe !!!"},
               {"X", false, "ana, produto [X] inativo. Verifique no cadastro de estoque !!!"},
               {"Z", false, "ana produto com saldo insuficiente = 0 !!!"},
               {"S", true, ""},  // a service passes with saldo 0
               {"a", true, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Codigo);
    p.roteiro.limpa();
    const bool aceito = digita(c.Codigo, {}, false);
    EXPECT_EQ(aceito, c.Aceito);
    if (!c.Aceito) EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
    arq_->Itens().Cancel();
  }
  // The sale's price, the product's data and the service's ISS (-1 gives 0, 0 the default).
  ASSERT_TRUE(digita("A", {}, false));
  EXPECT_EQ(item("codigo"), "A");
  EXPECT_EQ(item("descricao"), "PRODUTO A");
  EXPECT_EQ(item("unidade"), "UN");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("precovenda")->AsFloat(), 20);
  EXPECT_EQ(item("numero"), "VN-00000001/07");
  arq_->Itens().Cancel();
  ASSERT_TRUE(digita("S", {}, false));
  EXPECT_EQ(item("iss"), "0");
  arq_->Itens().Cancel();
  documento("Venda", "1", "VN-00000002/07", "JOSE", [](SessaoMovimento& s) { s.Config.IssPadrao = "5"; });
  ASSERT_TRUE(digita("T", {}, false));
  EXPECT_EQ(item("iss"), "5");
  arq_->Itens().Cancel();
  // Purchase at the purchase price; internal exits at cost or sale price.
  documento("Compra", "2", "CP-00000001/07", "ACME");
  ASSERT_TRUE(digita("Z", {}, false));  // no balance check on an entry
  arq_->Itens().Cancel();
  ASSERT_TRUE(digita("A", {}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("precovenda")->AsFloat(), 8);
  arq_->Itens().Cancel();
  documento("Saída Interna", "5", "SI-00000001/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.saidainternaprecocusto = true; });
  ASSERT_TRUE(digita("A", {}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("precovenda")->AsFloat(), 7);
  arq_->Itens().Cancel();
  // A quotation refuses saldo 0 unless its option allows it.
  documento("Orçamento", "3", "OR-00000001/07");
  EXPECT_FALSE(digita("Z", {}, false));
  documento("Orçamento", "3", "OR-00000002/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.estoquenegativoorcamentomovimento = true; });
  EXPECT_TRUE(digita("Z", {}, false));
}

TEST_F(ItensMovimentoTest, QuantidadeDescontoEIpi) {
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=,5"}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("qtde")->AsFloat(), 0.5);
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("total")->AsFloat(), 10);
  arq_->Itens().Cancel();
  p.roteiro.limpa();
  EXPECT_FALSE(digita("B", {"qtde=3"}, false));
  EXPECT_EQ(ultima(), "ana, saldo de estoque insuficiente. Disponível apenas: 2");
  arq_->Itens().Cancel();
  // Percentages outside 0..100 are ignored; a value above the total becomes 0.
  ASSERT_TRUE(digita("A", {"qtde=2", "desconto=101"}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("desconto")->AsFloat(), 0);
  arq_->Itens().FieldByName("desconto")->SetText("-1");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("total")->AsFloat(), 40);
  arq_->Itens().FieldByName("vldesconto")->SetText("50");
  EXPECT_EQ(ultima(), "ana desconto não pode ser maior que o total. Tecle (Enter) !!!");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vldesconto")->AsFloat(), 0);
  // IPI: 100,01 clears both; 10 % of 40.
  arq_->Itens().FieldByName("ipi")->SetText("10");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vlipi")->AsFloat(), 4);
  arq_->Itens().FieldByName("ipi")->SetText("100,01");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vlipi")->AsFloat(), 0);
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("ipi")->AsFloat(), 0);
  arq_->Itens().Cancel();
  // A quotation takes more than the balance.
  documento("Orçamento", "3", "OR-00000001/07");
  EXPECT_TRUE(digita("B", {"qtde=3"}, false));
}

TEST_F(ItensMovimentoTest, RecusasDaGravacaoNaoGravamNada) {
  documento("Venda", "1", "VN-00000001/07");
  const double antes = saldo("A");
  // No quantity; a unit not registered; a total of zero.
  EXPECT_FALSE(digita("A"));
  EXPECT_EQ(ultima(), "ana quantidade do Produto tem que ser Maior que zero !!!");
  arq_->Itens().Cancel();
  EXPECT_FALSE(digita("A", {"qtde=1", "unidade=KG"}));
  EXPECT_EQ(ultima(), "Unidade não Cadastrada !!!");
  arq_->Itens().Cancel();
  EXPECT_FALSE(digita("A", {"qtde=1", "precovenda=0"}));
  EXPECT_EQ(ultima(), "ana, o total do ítem está zerado, não é permitido!");
  arq_->Itens().Cancel();
  // The minimum price of the product.
  p.executa("update estoque set precominimo=15 where codigo='A'");
  EXPECT_FALSE(digita("A", {"qtde=1", "precovenda=14,99"}));
  EXPECT_EQ(ultima(), "O Valor unitário do Produto [14.9900] está menor que o mínimo definido no cadastro de estoque "
                      "que é [15.00] !!!");
  arq_->Itens().Cancel();
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(saldo("A"), antes);
  // The credit limit refuses the item of a customer over it.
  tela_.limiteAceita = false;
  EXPECT_FALSE(digita("A", {"qtde=1"}));
  EXPECT_EQ(tela_.limites.last(), "JOSE=20.00");
  EXPECT_EQ(itens(), 0);
}

TEST_F(ItensMovimentoTest, ArredondamentoDoTotalPeloMetodo) {
  for (const char* metodo : {"A", "T"}) {
    SCOPED_TRACE(metodo);
    p.executa("delete from vendadet");
    documento("Venda", "1", QStringLiteral("VN-0000000%1/07").arg(metodo == QString("A") ? 1 : 2), "JOSE",
              [metodo](SessaoMovimento& s) { s.Config.metodoaproximacao = metodo; });
    ASSERT_TRUE(digita("A", {"qtde=2", "precovenda=5,003"}));
    EXPECT_EQ(valor("select total+0e0 from vendadet"), metodo == QString("A") ? "10.01" : "10");
  }
}

// One row per type and direction: what the balance, the batch and the
// reservation become.
TEST_F(ItensMovimentoTest, EfeitosNoEstoquePorTipo) {
  const struct {
    const char* Tipo;
    const char* Codigo;
    const char* Prefixo;
    const char* Produto;
    const char* Qtde;
    double Saldo;
  } casos[] = {{"Venda", "1", "VN", "A", "3", 7},
               {"Compra", "2", "CP", "A", "3", 13},
               {"Devolução do Cliente", "7", "DV", "A", "3", 13},
               {"Perdas", "P", "PE", "A", "3", 7},
               {"Pedido para Fornecedor", "9", "PF", "A", "3", 10},
               {"Orçamento", "3", "OR", "A", "3", 10},
               {"Venda", "1", "VN", "S", "3", 0}};  // a service moves nothing
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Tipo) + " " + c.Produto);
    p.executa("update estoque set saldo=10 where codigo='A'");
    documento(QString::fromUtf8(c.Tipo), c.Codigo, QStringLiteral("%1-0000010%2/07").arg(c.Prefixo).arg(++n),
              c.Codigo == QString("2") || c.Codigo == QString("9") ? "ACME" : "JOSE");
    ASSERT_TRUE(digita(c.Produto, {QStringLiteral("qtde=") + c.Qtde}));
    EXPECT_EQ(saldo(c.Produto), c.Saldo);
    EXPECT_EQ(arq_->Venda.FieldByName("total")->AsFloat(),
              valor(QStringLiteral("select sum(total) from %1 where numero='%2'")
                        .arg(mov_.Tipo.TabelaDetalhe, arq_->Venda.FieldByName("numero")->AsString()))
                  .toDouble());
  }
}

TEST_F(ItensMovimentoTest, CaixasLoteEdicaoReservaEExpedicao) {
  // Two boxes of 12 raise 24, in the balance and in the batch registered at 0.
  documento("Compra", "2", "CP-00000001/07", "ACME");
  ASSERT_TRUE(digita("A", {"unidade=CX", "qtde=2", "lote=L1"}, false));
  arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(12);
  arq_->Itens().Post();
  EXPECT_EQ(saldo("A"), 34);
  EXPECT_EQ(valor("select saldo+0e0 from validade where codigo='A' and lote='L1'"), "24");
  // A sale edited from 5 to 3 gives 2 back, to the balance and the batch.
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=5", "lote=L1"}));
  EXPECT_EQ(saldo("A"), 29);
  ASSERT_TRUE(altera("A", {"qtde=3"}));
  EXPECT_EQ(saldo("A"), 31);
  EXPECT_EQ(valor("select saldo+0e0 from validade where lote='L1'"), "21");
  EXPECT_EQ(valor("select qtde+0e0 from vendadet where numero='VN-00000001/07'"), "3");
  EXPECT_EQ(valor("select total+0e0 from venda where numero='VN-00000001/07'"), "60");
  // A reservation raises the reserved quantity by the change.
  documento("Reserva", "H", "RS-00000001/07");
  ASSERT_TRUE(digita("B", {"qtde=2"}));
  EXPECT_EQ(valor("select reservado+0e0 from estoque where codigo='B'"), "2");
  EXPECT_EQ(saldo("B"), 0);
  // Every stored item of an expedition marks its header.
  documento("Expedição", "E", "EX-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  EXPECT_EQ(valor("select serie from venda where numero='EX-00000001/07'"), "OK");
  EXPECT_EQ(saldo("A"), 31);
}

TEST_F(ItensMovimentoTest, TransferenciaMoveOItemPareado) {
  // An exit SI with its entry EI, each item of 4 units.
  cabecalho("venda", "EI-00000001/07", "4", "LOJA", 40, "data=curdate(),placa='SI-00000001/07'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','EI-00000001/07','A','PRODUTO A',4,10,40,'4','UN'),"
            "('LOJA','SI-00000001/07','A','PRODUTO A',4,10,40,'5','UN')");
  documento("Transferência Saída", "5", "SI-00000001/07", "LOJA", {}, "placa='EI-00000001/07'");
  arq_->MontaDetalhe("recno");
  ASSERT_TRUE(altera("A", {"qtde=6"}));
  EXPECT_EQ(valor("select qtde+0e0 from vendadet where numero='EI-00000001/07'"), "6");
  EXPECT_EQ(valor("select total+0e0 from venda where numero='EI-00000001/07'"), "60");
  // The exit takes 2 more and the entry gives 2 more: the balance is where it was.
  EXPECT_EQ(saldo("A"), 10);
}

TEST_F(ItensMovimentoTest, FalhaEmCadaComandoNaoDeixaNada) {
  documento("Compra", "2", "CP-00000001/07", "ACME", [](SessaoMovimento& s) {
    s.Config.compramudavalor = true;
    s.Config.compraalteraestoquefornecedor = true;
  });
  const auto retrato = [this] {
    return valor("select concat_ws('|',(select count(*) from vendadet),(select group_concat(concat(codigo,saldo,"
                 "coalesce(fornecedor,''),coalesce(precocompra,0)) order by codigo) from estoque),"
                 "(select count(*) from validade),(select total from venda where numero='CP-00000001/07'))");
  };
  const QString antes = retrato();
  // Every statement the posting writes fails once in turn.
  QStringList comandos;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (!Sql.startsWith("select", Qt::CaseInsensitive)) comandos << Sql.left(40);
    return 0;
  });
  ASSERT_TRUE(digita("A", {"qtde=2", "lote=L9"}));
  kv::teste::defineFalhaLancamento({});
  const QString depois = retrato();
  ASSERT_GE(comandos.size(), 5);
  p.executa("delete from vendadet");
  p.executa("delete from validade");
  p.executa("update estoque set saldo=10,fornecedor=null,precocompra=8 where codigo='A'");
  p.executa("update venda set total=0");
  ASSERT_EQ(retrato(), antes);
  for (int i = 0; i < comandos.size(); ++i) {
    SCOPED_TRACE(comandos[i].toStdString());
    int visto = 0;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      if (Sql.startsWith("select", Qt::CaseInsensitive)) return 0;
      return visto++ == i ? 1064 : 0;
    });
    EXPECT_FALSE(digita("A", {"qtde=2", "lote=L9"}));
    kv::teste::defineFalhaLancamento({});
    arq_->Itens().Cancel();
    EXPECT_EQ(retrato(), antes);
  }
  EXPECT_TRUE(digita("A", {"qtde=2", "lote=L9"}));
  EXPECT_EQ(retrato(), depois);
}

TEST_F(ItensMovimentoTest, CustosDaCompraComOItem) {
  const struct {
    bool Ponderado;  // metodocalculocustomedio
    double PrecoCusto, CustoMedio, Preco;
    const char* Medio;
    const char* Custo;
  } casos[] = {{true, 5, 5, 8, "6.2", "8"},    // ((10 - 4) x 5 + 4 x 8) / 10
               {false, 8, 3, 8, "3", "8"},     // the same unit cost leaves the average
               {false, 6, 4, 8, "6", "8"}};    // (4 + 8) / 2
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(n);
    p.executa(QStringLiteral("update estoque set saldo=10,precocusto=%1,customedio=%2,atualizado=null where codigo='A'")
                  .arg(c.PrecoCusto)
                  .arg(c.CustoMedio));
    documento("Compra", "2", QStringLiteral("CP-0000002%1/07").arg(++n), "ACME", [&c](SessaoMovimento& s) {
      s.Config.CustoMudaValor = true;
      s.Config.metodocalculocustomedio = c.Ponderado;
    });
    ASSERT_TRUE(digita("A", {"qtde=4", QStringLiteral("precovenda=%1").arg(c.Preco)}));
    EXPECT_EQ(valor("select customedio+0e0 from estoque where codigo='A'"), c.Medio);
    EXPECT_EQ(valor("select precocusto+0e0 from estoque where codigo='A'"), c.Custo);
    EXPECT_EQ(saldo("A"), 14);
  }
}

TEST_F(ItensMovimentoTest, ComissaoAbatidaFicaEmNove) {
  // Seller at 10 %, header total 900 after a discount of 90: the commission is 9
  // and stays 9 when items are stored again.
  p.executa("update vendedor set percentual=10 where nome='Maria Souza'");
  documento("Venda", "1", "VN-00000001/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.AbateDescontoComissao = true; },
            "vendedor='Maria Souza',comissao=10,descontototal=90");
  ASSERT_TRUE(digita("A", {"qtde=5", "precovenda=198"}));  // 990 - 90 = 900
  EXPECT_EQ(valor("select total+0e0 from venda"), "900");
  EXPECT_EQ(valor("select comissao+0e0 from venda"), "9");
  EXPECT_EQ(valor("select round(vlcomissao,2)+0e0 from venda"), "81");
  ASSERT_TRUE(altera("A", {"qtde=5"}));
  EXPECT_EQ(valor("select comissao+0e0 from venda"), "9");
}

TEST_F(ItensMovimentoTest, EnvioParaExpedicaoComSuasRecusas) {
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  // Not confirmed: nothing is written.
  p.roteiro.responde("NAO");
  EXPECT_FALSE(arq_->EnviaExpedicao());
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  p.roteiro.responde("SIM");
  ASSERT_TRUE(arq_->EnviaExpedicao());
  const QString ex = valor("select numero from venda where tipo='E'");
  EXPECT_TRUE(ex.startsWith("EX-"));
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000001/07'"), ex);
  EXPECT_EQ(valor("select concat(placa,'|',total+0e0) from venda where tipo='E'"), "VN-00000001/07|45");
  EXPECT_EQ(valor("select group_concat(concat(codigo,qtde+0e0,tipo) order by recno) from vendadet where numero='" + ex +
                  "'"),
            "A2E,B1E");
  EXPECT_EQ(ultima(), "ana o evento foi enviada para expedição com sucesso !!!");
  // A second dispatch is refused.
  EXPECT_THROW(arq_->EnviaExpedicao(), EAbort);
  EXPECT_EQ(ultima(), "ana este evento já foi enviado para a expedição !!!");
  // A failing statement leaves no expedition half written.
  documento("Venda", "1", "VN-00000002/07");
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  kv::teste::defineFalhaLancamento([](const QString& Sql) { return Sql.startsWith("insert into vendadet") ? 1064 : 0; });
  p.roteiro.responde("SIM");
  EXPECT_FALSE(arq_->EnviaExpedicao());
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "1");
  EXPECT_EQ(valor("select coalesce(placa,'') from venda where numero='VN-00000002/07'"), "");
}

TEST_F(ItensMovimentoTest, NaturezaObrigatoriaNaGravacaoDoCabecalho) {
  documento("Venda", "1", "VN-00000001/07", "JOSE", [](SessaoMovimento& s) { s.Config.cfopobrigatorio = true; });
  ASSERT_TRUE(edita());
  define("natureza", "");
  EXPECT_FALSE(grava());
  EXPECT_EQ(ultima(), "ana a natureza não pode ficar em branco, você pode definir na configuração se esse campo deve "
                      "ser obrigatório !!!");
  ASSERT_TRUE(define("natureza", "5102"));
  EXPECT_TRUE(grava());
}

// A day of documents typed through the module: the balances agree with a
// recount made in SQL from the opening balances and every stored item.
TEST_F(ItensMovimentoTest, RecontagemConfereComODiaDigitado) {
  // Every product opens the day with 100 (a service keeps none).
  p.executa("update estoque set saldo=100 where coalesce(tipoproduto,'')<>'Serviço'");
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=5"}));
  ASSERT_TRUE(digita("B", {"qtde=7"}));
  ASSERT_TRUE(digita("S", {"qtde=1"}));
  ASSERT_TRUE(altera("A", {"qtde=2"}));
  documento("Compra", "2", "CP-00000001/07", "ACME");
  ASSERT_TRUE(digita("A", {"qtde=10", "precovenda=8"}));
  ASSERT_TRUE(digita("Z", {"qtde=4", "precovenda=3"}));
  ASSERT_TRUE(altera("Z", {"qtde=6"}));
  documento("Devolução do Cliente", "7", "DV-00000001/07");
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  documento("Venda Consignada", "A", "VC-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=3"}));
  documento("Reserva", "H", "RS-00000001/07");
  ASSERT_TRUE(digita("Z", {"qtde=2"}));
  documento("Orçamento", "3", "OR-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=50"}));
  documento("Perdas", "P", "PE-00000001/07");
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  const QString recontagem = valor(
      "select count(*) from estoque e where coalesce(e.tipoproduto,'')<>'Serviço' and e.saldo<>100+coalesce((select "
      "sum(case when locate(d.tipo,'247BFZ')>0 then d.qtde*greatest(coalesce(d.qtderelacionada,0),1) when "
      "locate(d.tipo,'01568AHLPU')>0 then -d.qtde*greatest(coalesce(d.qtderelacionada,0),1) else 0 end) from "
      "vendadet d where d.codigo=e.codigo and d.empresa=e.empresa and d.tipo<>'R'),0)");
  EXPECT_EQ(recontagem, "0");
  EXPECT_EQ(saldo("A"), 100 - 2 + 10 - 3);
  EXPECT_EQ(saldo("Z"), 100 + 6 - 2);
  // The headers' totals are their items' sums.
  EXPECT_EQ(valor("select count(*) from venda v where total<>(select coalesce(sum(total),0) from vendadet d where "
                  "d.numero=v.numero and d.tipo<>'R')"),
            "0");
}

}  // namespace
}  // namespace kvtest
