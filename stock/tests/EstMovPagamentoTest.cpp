// Paying a movement document on the data module against the test server: the
// payment window's refusals and what it is opened with (the items' discount,
// receivables or payables with their defaults), receivables marked for the
// receipt, a quotation's entry deleted, the freight payable open or paid with
// its refusals, the header discount spread (a purchase recosted), and the
// colours of the entries.
#include "common/gui/DireitosDoPrograma.h"
#include "stock/EstMovPagamentoRegras.h"
#include "stock/EstMovTipos.h"
#include "db/UntFuncoesSql.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/tests/EstMovCabecalhoTeste.h"
#include "tests/support/KvRateioTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class PagamentoMovimentoTest : public EstMovCabecalhoTeste {
public:
  void SetUp() override {
    EstMovCabecalhoTeste::SetUp();
    ExecutaSql("delete from " + sessao().TabelaMaquina("marca"), &p.amb.db().Tmp, false);
    DefineAberturaPagamentoMovimento([this](const PagamentoMovimento& P) {
      abertos << P;
      return true;
    });
  }
  // Sale VN-00000001/07 of screws at 5,899 a unit (boxes of 12 known), with
  // the line given (qtde, qtderelacionada, precovenda, total, unidade),
  // focused on the screen.
  void vendaDeParafusos(const QString& Linha, double Total) {
    p.executa("delete from unidade");
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1),('CX','UN',12)");
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade) values "
              "('A','LOJA','PARAFUSO',5000,5.899,'UN')");
    cabecalho("venda", "VN-00000001/07", "1", "JOSE", Total, "data=curdate()");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,tipo,qtde,qtderelacionada,precovenda,total,"
              "unidade) values ('LOJA','VN-00000001/07','A','PARAFUSO','1'," + Linha + ")");
    abre("Venda", {"vendaalterar", "VendaValor"});
    ASSERT_TRUE(arq_->Venda.Locate("numero", "VN-00000001/07"));
    arq_->ScrollVenda();
  }
  void TearDown() override {
    DefineAberturaPagamentoMovimento({});
    RemoveMarcaTodas();
    EstMovCabecalhoTeste::TearDown();
  }
  static void RemoveMarcaTodas();
  void ajusta(SessaoMovimento& s) {
    s.Config.VendaFormaPagamento = "DINHEIRO";
    s.Config.VendaContaCliente = "CAIXA";
    s.Config.VendaCustoPrincipal = "VENDAS";
    s.Config.VendaCustoSecundario = "LOJA";
    s.Config.CompraFormaPagamento = "BOLETO";
    s.Config.CompraContaCliente = "BANCO";
    s.Config.CompraCustoPrincipal = "COMPRAS";
    s.Config.CompraCustoSecundario = "MERCADORIA";
  }
  void documento(const QString& Tipo, const QString& Codigo, const QString& Numero, double Total,
                 const QString& Extra = QString(), bool Historico = false) {
    cabecalho(Historico ? "movihst" : "venda", Numero, Codigo, "JOSE", Total, Extra);
    abre(Tipo, {}, [this](SessaoMovimento& s) { ajusta(s); }, Historico);
    ASSERT_TRUE(arq_->Venda.Locate("numero", Numero));
  }
  bool paga() {
    try {
      return arq_->ComoPagar();
    } catch (const EAbort&) {
      return false;
    }
  }
  QList<PagamentoMovimento> abertos;
};

void PagamentoMovimentoTest::RemoveMarcaTodas() { RemoveMarca(QStringLiteral("e")); }

TEST_F(PagamentoMovimentoTest, RecusasEOQueAJanelaRecebe) {
  // History, a total of 0, entries already written: refused, nothing opened.
  documento("Venda", "1", "VN-00000009/07", 50, QString(), true);
  EXPECT_FALSE(paga());
  EXPECT_EQ(ultima(), "ana não é possível lançar pagamento no histórico !!!  Verifique Por Favor.");
  documento("Venda", "1", "VN-00000001/07", 0);
  EXPECT_FALSE(paga());
  EXPECT_EQ(ultima(), "ana o total a pagar está zerado!!!  Verifique Por Favor.");
  p.executa("update venda set total=100 where numero='VN-00000001/07'");
  financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 100);
  documento("Venda", "1", "VN-00000002/07", 0);
  arq_->Venda.Locate("numero", "VN-00000001/07");
  arq_->ScrollVenda();
  EXPECT_FALSE(paga());
  EXPECT_EQ(ultima(), "ana não é possível gerar pagamento pois já existem pagamentos associados a esta nota, será "
                      "necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo Financeiro.");
  EXPECT_TRUE(abertos.isEmpty());
  // Only its freight payable: paid all the same; the items' discount 5+3 (the
  // removed item's 10 and the discount of the goods given back in an exchange,
  // 4, left out), receivables with the sale's defaults.
  p.executa("update recpag set documento='VN-00000001/07-FR',tipo=1");
  p.executa("update venda set frete=10 where numero='VN-00000001/07'");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,total,vldesconto,tipo,detalhada) values "
            "('LOJA','VN-00000001/07','A',1,50,5,'1',''),('LOJA','VN-00000001/07','B',1,50,3,'1',''),"
            "('LOJA','VN-00000001/07','C',1,50,10,'R',''),('LOJA','VN-00000001/07','D',1,20,4,'X','[Troca] D')");
  abre("Venda", {}, [this](SessaoMovimento& s) { ajusta(s); });
  ASSERT_TRUE(arq_->Venda.Locate("numero", "VN-00000001/07"));
  ASSERT_EQ(arq_->RecPag.RecordCount(), 1);
  ASSERT_TRUE(paga());
  ASSERT_EQ(abertos.size(), 1);
  const PagamentoMovimento& v = abertos[0];
  EXPECT_TRUE(v.Recebimentos);
  EXPECT_EQ(double(v.DescontoItens), 8.0);
  EXPECT_EQ(v.Numero, "VN-00000001/07");
  EXPECT_EQ(QStringList({v.Forma, v.Conta, v.CustoSecundario, v.CustoPrincipal}),
            QStringList({"DINHEIRO", "CAIXA", "LOJA", "VENDAS"}));
  EXPECT_EQ(v.Paginas, "Vista-Pre-Cartao-Conta");
  // The freight payable listed first and receivables after it: paid already,
  // whatever entry the grid shows first.
  financeiro("recpag", "VN-00000001/07-F01", "JOSE", 2, 50, "datavencimento='2024-05-10'");
  p.executa("update recpag set datavencimento='2024-03-01' where documento='VN-00000001/07-FR'");
  tela_.ordemFinanceiro = QStringLiteral("datavencimento");
  abertos.clear();
  abre("Venda", {}, [this](SessaoMovimento& s) { ajusta(s); });
  ASSERT_TRUE(arq_->Venda.Locate("numero", "VN-00000001/07"));
  arq_->RecPag.First();
  ASSERT_TRUE(arq_->RecPag.FieldByName("documento")->AsString().endsWith("-FR"));
  EXPECT_FALSE(paga());
  EXPECT_TRUE(ultima().contains("já existem pagamentos associados a esta nota"));
  EXPECT_TRUE(abertos.isEmpty());
  p.executa("delete from recpag where documento='VN-00000001/07-F01'");
  tela_.ordemFinanceiro = QStringLiteral("Documento");
  // A purchase: payables; an internal exit: receivables.
  const struct {
    const char* Tipo;
    const char* Codigo;
    bool Recebe;
    const char* Forma;
  } tipos[] = {{"Compra", "2", false, "BOLETO"}, {"Saída Interna", "5", true, "DINHEIRO"}};
  for (const auto& t : tipos) {
    abertos.clear();
    documento(QString::fromUtf8(t.Tipo), t.Codigo, QString("XX-%1/07").arg(t.Codigo), 40);
    ASSERT_TRUE(paga());
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].Recebimentos, t.Recebe) << t.Tipo;
    EXPECT_EQ(abertos[0].Forma, t.Forma);
  }
  // A quotation is paid by its client: receivables with the sale's defaults.
  abertos.clear();
  cabecalho("os", "OR-00000001/07", "3", "JOSE", 40);
  abre("Orçamento", {}, [this](SessaoMovimento& s) { ajusta(s); });
  ASSERT_TRUE(arq_->Venda.Locate("numero", "OR-00000001/07"));
  ASSERT_TRUE(paga()) << ultima().toStdString();
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_TRUE(abertos[0].Recebimentos);
  EXPECT_EQ(abertos[0].Forma, "DINHEIRO");
}

// Every type of the catalogue, with a party and without one: a document of a
// party is received unless its code is of the supply side (purchase, supplier
// order, consigned purchase, internal entry, freight); without a party only the
// types paid to the shop are.
TEST(PagamentoEmRecebimentosTest, CadaTipoDoCatalogo) {
  const QHash<QString, std::pair<bool, bool>> esperado{
      {"Cancelada", {true, false}},
      {"Compra", {false, false}},
      {"Compra Consignada", {false, false}},
      {"Consumo", {true, false}},
      {"Devolução Venda Consignada", {true, false}},
      {"Devolução do Cliente", {true, false}},
      {"Devolução para Fornecedor", {true, true}},
      {"Entrada Interna", {false, false}},
      {"Expedição", {true, false}},
      {"Frete / Remessa", {false, false}},
      {"Grade Entrada", {true, false}},
      {"Grade Saída", {true, false}},
      {"Locação", {true, true}},
      {"Orçamento", {true, true}},
      {"Orçamento Cancelado", {true, false}},
      {"Ordem de Serviço", {true, true}},
      {"Pedido Cliente", {true, true}},
      {"Pedido para Fornecedor", {false, false}},
      {"Perdas", {true, false}},
      {"Pré-Pedido", {true, false}},
      {"Reserva", {true, false}},
      {"Reserva Cancelada", {true, false}},
      {"Saída Interna", {true, true}},
      {"Teste", {true, false}},
      {"Transportes", {true, false}},
      {"Venda", {true, true}},
      {"Venda Consignada", {true, true}}};
  QStringList vistos;
  for (const TipoCatalogo& t : CatalogoMovimento()) {
    const QString nome = QString::fromUtf8(t.Texto), codigo = QString::fromLatin1(t.Codigo);
    ASSERT_TRUE(esperado.contains(nome)) << t.Texto;
    EXPECT_EQ(PagamentoEmRecebimentos(nome, codigo, QStringLiteral("JOSE")), esperado.value(nome).first) << t.Texto;
    EXPECT_EQ(PagamentoEmRecebimentos(nome, codigo, QStringLiteral("  ")), esperado.value(nome).second) << t.Texto;
    vistos << nome;
  }
  EXPECT_EQ(vistos.size(), esperado.size());
  // A document whose code is empty is received from its party.
  EXPECT_TRUE(PagamentoEmRecebimentos(QStringLiteral("Compra"), QString(), QStringLiteral("JOSE")));
}

// The types of a client that reach the payment button outside the list of the
// types paid to the shop open the window on receivables, with the sale's
// defaults; a purchase stays on payables.
TEST_F(PagamentoMovimentoTest, PrePedidoTransporteEPerdaDoClienteSaoRecebidos) {
  const struct {
    const char* Tipo;
    const char* Codigo;
    bool Recebe;
    const char* Forma;
  } tipos[] = {{"Pré-Pedido", "D", true, "DINHEIRO"},
               {"Transportes", "T", true, "DINHEIRO"},
               {"Perdas", "P", true, "DINHEIRO"},
               {"Compra", "2", false, "BOLETO"}};
  for (const auto& t : tipos) {
    abertos.clear();
    documento(QString::fromUtf8(t.Tipo), t.Codigo, QString("XX-%1/07").arg(t.Codigo), 40);
    ASSERT_TRUE(paga()) << t.Tipo << ultima().toStdString();
    ASSERT_EQ(abertos.size(), 1) << t.Tipo;
    EXPECT_EQ(abertos[0].Recebimentos, t.Recebe) << t.Tipo;
    EXPECT_EQ(abertos[0].Forma, t.Forma) << t.Tipo;
    EXPECT_EQ(abertos[0].Cliente, "JOSE") << t.Tipo;
  }
}

// A consigned sale's and a rental's line hold their discount for each unit
// charged: the payment window is handed each line's whole discount.
TEST_F(PagamentoMovimentoTest, DescontoDosItensConsignadosEAlugadosDeCadaUnidade) {
  const struct {
    const char* Tipo;
    const char* Codigo;
    const char* Numero;
    const char* Itens;  // rows of vendadet after the number
    double Desconto;
  } casos[] = {
      // 5 with 2,00 off each; 3 of which 1 not taken with 1,50 off each; a
      // removed line's 9,00 left out.
      {"Venda Consignada", "A", "VC-00000001/07",
       "'A',5,0,90,2,'A',null,null),('LOJA','VC-00000001/07','B',3,1,17,1.5,'A',null,null),"
       "('LOJA','VC-00000001/07','C',1,0,11,9,'R',null,null",
       13},
      // 2 units for 3 days with 1,00 off each a day.
      {"Locação", "L", "LC-00000001/07", "'A',2,0,54,1,'L','2024-01-01 10:00','2024-01-04 10:00'", 6},
      {"Venda", "1", "VN-00000003/07", "'A',5,0,90,10,'1',null,null", 10},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    abertos.clear();
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,qtd_cancelado,total,vldesconto,tipo,"
                             "inicioservico,terminoservico) values ('LOJA','%1',%2)")
                  .arg(QString::fromLatin1(c.Numero), QString::fromLatin1(c.Itens)));
    documento(QString::fromUtf8(c.Tipo), c.Codigo, QString::fromLatin1(c.Numero), 100);
    ASSERT_TRUE(paga()) << ultima().toStdString();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(double(abertos[0].DescontoItens), c.Desconto);
  }
}

TEST_F(PagamentoMovimentoTest, MarcasSoDeRecebimentosEExclusaoDoOrcamento) {
  documento("Venda", "1", "VN-00000001/07", 100, "frete=10");  // its freight payable is listed too
  financeiro("recpag", "VN-00000001/07-1", "JOSE", 1, 40);
  financeiro("recpag", "VN-00000001/07-2", "JOSE", 2, 60);
  arq_->ScrollVenda();
  // This workstation's marks table, as the schema makes it.
  ExecutaSql("create table if not exists " + sessao_.TabelaMaquina("marca") + " like " + sessao().TabelaMaquina("marca"),
             &p.amb.db().Tmp, false);
  const auto marcas = [this] {
    return estmovdb::LeLinha(&p.amb.db().Tmp, "select count(*) n from " + sessao_.TabelaMaquina("marca")).Texto("n");
  };
  ASSERT_TRUE(arq_->RecPag.Locate("documento", "VN-00000001/07-1"));
  EXPECT_FALSE(arq_->MarcaRecebimento());  // a payable takes no mark
  EXPECT_EQ(marcas(), "0");
  ASSERT_TRUE(arq_->RecPag.Locate("documento", "VN-00000001/07-2"));
  EXPECT_TRUE(arq_->MarcaRecebimento());
  EXPECT_EQ(marcas(), "1");
  EXPECT_GE(PosicaoMarca(arq_->RecPag.FieldByName("recno")->AsString()), 0);
  EXPECT_TRUE(arq_->MarcaRecebimento());  // twice: unmarked
  EXPECT_EQ(marcas(), "0");
  EXPECT_LT(PosicaoMarca(arq_->RecPag.FieldByName("recno")->AsString()), 0);
  // A quotation's entry: "NAO" keeps it, any other answer deletes it.
  p.roteiro.responde("NAO");
  EXPECT_THROW(arq_->ExcluiFinanceiroOrcamento(), EAbort);
  EXPECT_EQ(valor("select count(*) from recpag"), "2");
  EXPECT_EQ(ultima(), "ana, deseja excluir o financeiro desse orçamento documento=VN-00000001/07-2 Valor 60,00 ?");
  // Apportioned in the accounts screen, it takes its shares along; the other
  // entry keeps its own.
  kvtest::RateiaEntrada(p, "VN-00000001/07-2", "RTA-00001/a0");
  kvtest::RateiaEntrada(p, "VN-00000001/07-1", "RTA-00002/a0");
  p.roteiro.responde("SIM");
  EXPECT_TRUE(arq_->ExcluiFinanceiroOrcamento());
  EXPECT_EQ(valor("select group_concat(documento) from recpag where tipolancamento<>'DISTRIBUIDO'"), "VN-00000001/07-1");
  EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00001/a0"), "0");
  EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00002/a0"), "2");
}

// The entry listed is received, renumbered, changed or deleted at workstation
// 12 before this one confirms its deletion: nothing is deleted, the user is told
// and the list is read again.
TEST_F(PagamentoMovimentoTest, FinanceiroMudadoNoutraEstacaoNaoEExcluido) {
  DuasEstacoes estacoes(p.amb);
  const struct {
    const char* Caso;
    QString DeB;
    QString Fica;  // the entry as stored afterwards
  } casos[] = {
      {"recebido", "update recpag set tipo=4,datapagamento=curdate(),valorreal=60", "VN-00000001/07-2|4"},
      {"renumerado", "update recpag set documento='VN-00000009/07-2'", "VN-00000009/07-2|2"},
      {"valor mudado", "update recpag set valorprevisto=70", "VN-00000001/07-2|2"},
      {"excluído", "delete from recpag", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    documento("Venda", "1", "VN-00000001/07", 100);
    financeiro("recpag", "VN-00000001/07-2", "JOSE", 2, 60);
    arq_->ScrollVenda();
    ASSERT_TRUE(arq_->RecPag.Locate("documento", "VN-00000001/07-2"));
    estacoes.B.executa(c.DeB);
    p.roteiro.responde("SIM");
    EXPECT_THROW(arq_->ExcluiFinanceiroOrcamento(), EAbort);
    EXPECT_EQ(ultima(), "ana, o financeiro documento=VN-00000001/07-2 foi alterado ou excluído em outra estação depois "
                        "que a lista foi lida: nada foi excluído !!!");
    EXPECT_EQ(valor("select coalesce(group_concat(concat_ws('|',documento,tipo)),'') from recpag"), c.Fica);
  }
}

TEST_F(PagamentoMovimentoTest, FreteAPagarAbertoOuPago) {
  documento("Compra", "2", "CP-00000001/07", 500, "frete=35.5,cliente='ACME'");
  FretePagar f;
  f.Empresa = "LOJA";
  f.Numero = "CP-00000001/07";
  f.Fornecedor = "TRANSPORTES SA";
  f.Valor = Currency(35.5);
  f.Historico = "Pagamento Frete Doc.: CP-00000001/07";
  f.Conciliado = true;
  const struct {
    const char* Caso;
    const char* Vencimento;
    const char* Pagamento;
    const char* Conta;
    const char* Mensagem;
  } recusas[] = {
      {"vencimento errado", "31/02/2024", "  /  /    ", "", "ana a data do Vencimento está Incorreta, por favor Verifique."},
      {"pagamento errado", "10/03/2024", "32/01/2024", "BANCO", "ana a data do Pagamento está Incorreta, por favor Verifique."},
      {"pago sem conta", "10/03/2024", "11/03/2024", "", "A Conta de Saque não pode ficar em Branco."},
      // A payment date typed in part is no open payable: refused.
      {"pagamento em parte", "10/03/2024", "  /03/2024", "BANCO",
       "ana a data do Pagamento está Incorreta, por favor Verifique."},
      {"pagamento sem o ano", "10/03/2024", "11/03/    ", "BANCO",
       "ana a data do Pagamento está Incorreta, por favor Verifique."},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.Caso);
    f.Vencimento = r.Vencimento;
    f.Pagamento = r.Pagamento;
    f.Conta = r.Conta;
    EXPECT_THROW(arq_->LancaFrete(f), EAbort);
    EXPECT_EQ(ultima(), QString::fromUtf8(r.Mensagem));
    EXPECT_EQ(valor("select count(*) from recpag"), "0");
  }
  // Open: kind 1, not reconciled even with the mark; an apostrophe stays as typed.
  EXPECT_FALSE(arq_->ExisteFrete());
  f.Vencimento = "10/04/2024";
  f.Pagamento = "  /  /    ";
  f.Conta = "";
  f.Fornecedor = "D'ÁVILA TRANSPORTES";
  ASSERT_TRUE(arq_->LancaFrete(f));
  EXPECT_EQ(valor("select concat_ws('|',documento,tipo,valorprevisto+0e0,datavencimento,coalesce(datapagamento,'-'),"
                  "conciliado,cliente,tipolancamento) from recpag"),
            QStringLiteral("CP-00000001/07-FR|1|35.5|2024-04-10|-|NÃO|D'ÁVILA TRANSPORTES|NORMAL"));
  EXPECT_TRUE(arq_->ExisteFrete());
  // Paid: kind 3, its account and reconciliation; days typed without their
  // zero are those days.
  const struct {
    const char *Vencimento, *Pagamento, *Gravado;
  } pagos[] = {{"10/04/2024", "11/04/2024", "3|35.5|2024-04-10|2024-04-11|BANCO|SIM"},
               {" 5/04/2024", " 9/04/2024", "3|35.5|2024-04-05|2024-04-09|BANCO|SIM"}};
  for (const auto& c : pagos) {
    SCOPED_TRACE(c.Pagamento);
    p.executa("delete from recpag");
    f.Vencimento = c.Vencimento;
    f.Pagamento = c.Pagamento;
    f.Conta = "BANCO";
    ASSERT_TRUE(arq_->LancaFrete(f));
    EXPECT_EQ(valor("select concat_ws('|',tipo,valorreal+0e0,datavencimento,datapagamento,clienteconta,conciliado) "
                    "from recpag"),
              c.Gravado);
  }
  // The panel was opened with no payable; another workstation wrote its own
  // meanwhile: the second is refused and nothing is added.
  p.executa("delete from recpag");
  p.executa("insert into recpag (empresa,documento,tipo,valorprevisto) values ('LOJA','CP-00000001/07-FR','1',35.5)");
  EXPECT_THROW(arq_->LancaFrete(f), EAbort);
  EXPECT_EQ(ultima(), "ana, já existe lançamento de frete para esse movimento !!!");
  EXPECT_EQ(valor("select count(*) from recpag"), "1");
  // Another workstation stored a freight of 40 since the panel showed 35,50:
  // refused, no payable of the old value, and the list shows the new freight.
  p.executa("delete from recpag");
  p.executa("update venda set frete=40 where numero='CP-00000001/07'");
  EXPECT_THROW(arq_->LancaFrete(f), EAbort);
  EXPECT_EQ(ultima(), "ana, o frete desse movimento foi alterado em outra estação depois que o pagamento foi aberto: "
                      "nada foi gravado !!!");
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
  EXPECT_EQ(arq_->Venda.FieldByName("frete")->AsFloat(), 40);
  // The document moved to another company (or deleted) at another workstation
  // since the panel opened: no payable is left pointing at no document.
  f.Valor = Currency(40);
  p.executa("update venda set empresa='FILIAL' where numero='CP-00000001/07'");
  EXPECT_THROW(arq_->LancaFrete(f), EAbort);
  EXPECT_EQ(ultima(), "ana, o documento [CP-00000001/07] não está mais na empresa [LOJA]: foi trocado ou excluído em "
                      "outra estação, nada foi gravado !!!");
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
}

TEST_F(PagamentoMovimentoTest, RateioDoDescontoRecustaACompra) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,precocompra,precocusto,unidade) values "
            "('A','LOJA','PRODUTO A',0,20,10,10,'UN')");
  for (const char* tipo : {"Venda", "Compra"}) {
    SCOPED_TRACE(tipo);
    const bool compra = QString::fromLatin1(tipo) == u"Compra";
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("update estoque set precocusto=10 where codigo='A'");
    const QString numero = compra ? "CP-00000001/07" : "VN-00000001/07";
    documento(tipo, compra ? "2" : "1", numero, 90, "descontototal=10");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('LOJA','" + numero + "','A','PRODUTO A',10,10,100,'" + QString(compra ? "2" : "1") + "','UN')");
    abre(tipo, {}, [](SessaoMovimento& s) { s.Config.CustoMudaValor = true; });
    ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
    p.roteiro.responde("SIM");
    ASSERT_TRUE(arq_->RateiaDescontoTotal());
    EXPECT_EQ(valor("select concat(vldesconto+0e0,'|',total+0e0) from vendadet"), "10|90");
    EXPECT_EQ(valor("select coalesce(descontototal,0)+0e0 from venda"), "0");
    EXPECT_EQ(valor("select precocusto+0e0 from estoque where codigo='A'") == "10", !compra);
  }
  // No discount: told.
  p.executa("update venda set descontototal=0");
  arq_->ScrollVenda();
  EXPECT_FALSE(arq_->RateiaDescontoTotal());
  EXPECT_EQ(ultima(), "ana, não existe desconto no total geral para ser ratiado !!!");
}

TEST_F(PagamentoMovimentoTest, DuploCliqueMarcaOItemOuCancelaAQuantidade) {
  const struct {
    const char* Tipo;
    const char* Codigo;
    const char* Coluna;
    double Qtde;
    double Cancelado;  // the item's cancelled quantity before
    const char* Primeiro;
    const char* Segundo;
  } casos[] = {
      {"Orçamento", "3", "descricao", 5, 0, "*", " "},              // a quotation's item marked, then unmarked
      {"Pedido para Fornecedor", "9", "qtde", 5, 0, "5", "0"},      // the quantity cancelled, then not
      {"Pedido para Fornecedor", "9", "qtde", 5, 2, "5", "0"},      // a part cancelled: the whole, then none
      {"Pedido para Fornecedor", "9", "qtde", 1.2346, 0, "1.23", "0"},  // cancelled as the column keeps it
  };
  p.executa("delete from unidade");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade) values "
            "('A','LOJA','PARAFUSO',100,10,'UN')");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    const bool os = QString::fromUtf8(c.Tipo) == u"Orçamento";
    const QString cab = os ? "os" : "venda", det = os ? "osdet" : "vendadet";
    p.executa("delete from " + det);
    cabecalho(cab, "XX-1", c.Codigo, "JOSE", 50);
    p.executa("insert into " + det + " (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('LOJA','XX-1','A','PARAFUSO',5,10,50,'" + QString::fromLatin1(c.Codigo) + "','UN')");
    p.executa(QStringLiteral("update %1 set qtde=%2").arg(det).arg(c.Qtde));
    if (!os) p.executa(QStringLiteral("update vendadet set qtd_cancelado=%1").arg(c.Cancelado));
    abre(QString::fromUtf8(c.Tipo), {"OrcamentoAlterar", "orcamentovalor", "pedidofornalterar", "pedidofornvalor"});
    ASSERT_TRUE(arq_->Venda.Locate("numero", "XX-1"));
    arq_->ScrollVenda();
    bool mudou = false;
    try {
      mudou = arq_->DuploCliqueItem(QString::fromLatin1(c.Coluna));
    } catch (const EAbort&) {
    }
    ASSERT_TRUE(mudou) << ultima().toStdString();
    EXPECT_EQ(valor(os ? "select converte from osdet" : "select qtd_cancelado+0e0 from vendadet"), c.Primeiro);
    ASSERT_TRUE(arq_->DuploCliqueItem(QString::fromLatin1(c.Coluna)));
    EXPECT_EQ(valor(os ? "select converte from osdet" : "select qtd_cancelado+0e0 from vendadet"), c.Segundo);
  }
  // A removed item is refused.
  p.executa("update vendadet set tipo='R'");
  arq_->ScrollVenda();
  EXPECT_THROW(arq_->DuploCliqueItem("qtde"), EAbort);
  EXPECT_EQ(ultima(), "ana esse registro está excluído !!!");
}

TEST_F(PagamentoMovimentoTest, PrecoEscolhidoEntraComTodasAsCasas) {
  // 1000 units at 5,899: the price picked again keeps its third place, and so
  // does the total; another price of four places gives its own total.
  std::optional<double> oferta;
  DefineEscolhePrecoVenda([&](const QString&, const QString&) { return oferta; });
  struct Restaura {
    ~Restaura() { DefineEscolhePrecoVenda({}); }
  } restaura;
  vendaDeParafusos("1000,null,5.899,5899,'UN'", 5899);
  TZQuery& it = arq_->Itens();
  const struct {
    double Oferta;
    const char* Preco;
    const char* Total;
  } casos[] = {{5.899, "5.899", "5899"}, {5.8991, "5.8991", "5899.1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Preco);
    oferta = c.Oferta;
    try {
      ASSERT_TRUE(arq_->DuploCliqueItem("precovenda")) << ultima().toStdString();
      it.Post();
    } catch (const EAbort&) {
      FAIL() << p.roteiro.textos().join("|").toStdString();
    }
    EXPECT_EQ(valor("select concat(precovenda+0e0,'|',total+0e0) from vendadet"), QString(c.Preco) + '|' + c.Total);
  }
  // Nothing picked: the item stays as it was.
  oferta = std::nullopt;
  EXPECT_FALSE(arq_->DuploCliqueItem("precovenda"));
  it.Cancel();
  EXPECT_EQ(valor("select concat(precovenda+0e0,'|',total+0e0) from vendadet"), "5.8991|5899.1");
}

// A line of 2 boxes of 12: the price picked for a unit becomes the box's.
TEST_F(PagamentoMovimentoTest, PrecoEscolhidoNaUnidadeRelacionada) {
  DefineEscolhePrecoVenda([](const QString&, const QString&) { return std::optional<double>(5.899); });
  struct Restaura {
    ~Restaura() { DefineEscolhePrecoVenda({}); }
  } restaura;
  vendaDeParafusos("2,12,50,100,'CX'", 100);
  try {
    ASSERT_TRUE(arq_->DuploCliqueItem("precovenda")) << ultima().toStdString();
    arq_->Itens().Post();
  } catch (const EAbort&) {
    FAIL() << p.roteiro.textos().join("|").toStdString();
  }
  // The total cut to cents, as the shop's setting asks.
  EXPECT_EQ(valor("select concat(precovenda+0e0,'|',total+0e0) from vendadet"), "70.788|141.57");
}

TEST(CoresFinanceiroTest, CadaRegraNaOrdem) {
  const QDate hoje(2024, 3, 10);
  const struct {
    const char* Caso;
    bool Historico;
    const char* Tipo;
    QDate Vencimento;
    bool Pago, Marcado, Focada;
    unsigned Fundo, Fonte;
  } casos[] = {
      {"hoje", false, "2", hoje, false, false, false, 0xFFFFFF, 0x000000},
      {"vencida", false, "2", hoje.addDays(-1), false, false, false, 0xFFFFFF, 0x0000FF},
      {"a vencer", false, "2", hoje.addDays(1), false, false, false, 0xFFFFFF, 0x008000},
      {"paga", false, "4", hoje.addDays(-9), true, false, false, 0xFFFFFF, 0xFF0000},
      {"histórico", true, "2", hoje, false, false, false, 0xC0C0C0, 0x000000},
      {"baixada", false, "8", hoje.addDays(-1), false, false, false, 0x000000, 0xFFFFFF},
      {"tipo 0", false, "0", hoje, false, false, false, 0xFFFFFF, 0xFF00FF},
      {"marcada", false, "2", hoje.addDays(-1), false, true, false, 0x00FFFF, 0x000000},
      {"pagar marcada não", false, "1", hoje.addDays(-1), false, true, false, 0xFFFFFF, 0x0000FF},
      {"focada", false, "8", hoje, false, false, true, 0x00FFFF, 0x000000},
  };
  for (const auto& c : casos) {
    const CoresFinanceiro r = CoresDoFinanceiro(c.Historico, c.Tipo, c.Vencimento, c.Pago, hoje, c.Marcado, c.Focada);
    EXPECT_EQ(r.Fundo, c.Fundo) << c.Caso;
    EXPECT_EQ(r.Fonte, c.Fonte) << c.Caso;
  }
}

}  // namespace
}  // namespace kvtest
