// The items of a movement document on the data module against the test server:
// entry by code with the type's refusals and prices, the quantity against the
// balance, discount and IPI, the posting's refusals with nothing written, its
// computed values, the stored item's effects on balances, batches, the
// reservation, a transfer's paired item and the header, all or nothing when a
// statement fails, and a day of documents typed through the module checked
// against a recount in SQL.
#include <QCoreApplication>
#include <QProcess>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/TipoPrecoVenda.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "stock/GrClonarRegras.h"
#include "stock/GradeLancamentoRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstMovCabecalhoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"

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
            "pedidofornvalor",   "OrcamentoAlterar",   "orcamentovalor", "VendaMudaVendaPaga", "osalterar",
            "osalteravalor",     "locacaoalterar",     "locacaovalor"};
  }
  // A document of the type opened on the module (its header written first).
  void documento(const QString& Tipo, const QString& Codigo, const QString& Numero, const QString& Cliente = "JOSE",
                 const std::function<void(SessaoMovimento&)>& Ajuste = {}, const QString& Extra = QString()) {
    const bool os = Tipo == QStringLiteral("Orçamento") || Tipo == QStringLiteral("Ordem de Serviço");
    cabecalho(os ? "os" : "venda", Numero, Codigo, Cliente, 0, QStringLiteral("data=curdate()") + (Extra.isEmpty() ? QString() : QString(u',' + Extra)));
    abre(Tipo, Direitos(), Ajuste);
    ASSERT_TRUE(arq_->Venda.Locate("numero", Numero));
  }
  // LOJA's exit SI-00000008/07 to FILIAL and its entry EI-00000008/07, each
  // header naming the other in its plate; Linhas writes each one's lines
  // (company, number, type).
  void transferenciaDeLojaAFilial(int Total, const std::function<void(const char*, const char*, const char*)>& Linhas) {
    for (const auto& [empresa, numero, tipo, placa] :
         {std::tuple{"FILIAL", "EI-00000008/07", "4", "SI-00000008/07"},
          std::tuple{"LOJA", "SI-00000008/07", "5", "EI-00000008/07"}}) {
      p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                               "('%1','%2','%3','JOSE',%4,curdate(),'%5')")
                    .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo), QString::number(Total),
                         QLatin1String(placa)));
      Linhas(empresa, numero, tipo);
    }
  }
  // That exit opened on the module and its last line of LOJA given Qtde.
  void mudaUltimaLinhaDaSaida(const char* Qtde) {
    documento("Transferência Saída", "5", "SI-00000008/07", "LOJA", {}, "placa='EI-00000008/07'");
    ASSERT_TRUE(
        arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and numero='SI-00000008/07'")));
    arq_->MontaDetalhe("recno");
    TZQuery& it = arq_->Itens();
    ASSERT_TRUE(it.Locate("recno", valor("select max(recno) from vendadet where empresa='LOJA'")));
    it.Edit();
    it.FieldByName("qtde")->SetText(QString::fromLatin1(Qtde));
    it.Post();
  }
  // An item typed: code, then the columns as "column=text" typed in order;
  // false when a rule refused it.
  // Product A entered on sale Numero as Qtde lines in Unidade (Relacionada
  // units each, 0 for the product's own unit) at the price typed: stored, or
  // refused with Recusa told.
  void precoNoMinimo(const QString& Numero, const char* Unidade, double Relacionada, const char* Qtde,
                     const char* Preco, const char* Recusa) {
    documento("Venda", "1", Numero);
    p.roteiro.limpa();
    ASSERT_TRUE(digita(
        "A", {QStringLiteral("unidade=") + QLatin1String(Unidade), QStringLiteral("qtde=") + QLatin1String(Qtde)},
        false));
    if (Relacionada > 0) arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(Relacionada);
    arq_->Itens().FieldByName("precovenda")->SetText(QLatin1String(Preco));
    const bool gravou = kv::guarded([&] { arq_->Itens().Post(); });
    EXPECT_EQ(gravou, QByteArray(Recusa).isEmpty());
    if (!gravou) {
      EXPECT_EQ(ultima(), QString::fromUtf8(Recusa));
      arq_->Itens().Cancel();
    }
  }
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
  // A new sale VN-00000001/07 of LOJA with one A, read by the screen; then
  // "12" stores Em12 on its own connection.
  void vendaMudadaEm12(DuasEstacoes& Estacoes, const QStringList& Em12) {
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    documento("Venda", "1", "VN-00000001/07");
    ASSERT_TRUE(digita("A", {"qtde=1"}));
    for (const QString& sql : Em12) Estacoes.B.executa(sql);
    p.roteiro.limpa();
  }
  // The item It posted while "12" posts a payment of VN-00000001/07 (holding
  // its header): whether the posting was refused.
  bool postaEnquanto12Paga(DuasEstacoes& Estacoes, TZQuery& It) {
    bool recusado = false;
    Estacoes.B.duranteTransacao({"select recno from venda where numero='VN-00000001/07' for update",
                                 "insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) "
                                 "values ('LOJA','VN-00000001/07-F01','JOSE',2,20,'2024-04-10')"},
                                [&] {
                                  p.roteiro.limpa();
                                  try {
                                    It.Post();
                                  } catch (const EAbort&) {
                                    recusado = true;
                                  }
                                });
    return recusado;
  }
  // The item of recno edited: columns typed, then stored.
  // The sale VN-00000001/07 of A in two lines of 2 with three serials (S1 to
  // S3) launched for the product: the two lines' recnos, in their order.
  QStringList vendaDeAEmDuasLinhasComTresSeriais() {
    documento("Venda", "1", "VN-00000001/07", "JOSE");
    EXPECT_TRUE(digita("A", {"qtde=2"})) << ultima().toStdString();
    EXPECT_TRUE(digita("A", {"qtde=2"})) << ultima().toStdString();
    p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-00000001/07','A','S1'),"
              "('LOJA','VN-00000001/07','A','S2'),('LOJA','VN-00000001/07','A','S3')");
    return p.linhas("select recno from vendadet where codigo='A' order by recno");
  }
  // The line Recno's quantity typed as Qtde and posted: false when the save
  // refused it (told, EAbort; the edit left for the caller to cancel).
  bool postaQtdeDaLinha(const QString& Recno, const QString& Qtde) {
    TZQuery& it = arq_->Itens();
    if (!it.Locate("recno", Recno)) {
      ADD_FAILURE() << "linha " << Recno.toStdString() << " fora da grade";
      return false;
    }
    try {
      it.Edit();
      it.FieldByName("qtde")->SetText(Qtde);
      it.Post();
    } catch (const EAbort&) {
      return false;
    }
    return true;
  }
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
  // Product A's production kit: 2 B at 1,50 and QtdeZ Z at 3 for each A.
  void kitDeA(double QtdeZ) {
    p.executa("delete from kitprima");
    p.executa(QStringLiteral("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values "
                             "('LOJA','A','B',2,1.5),('LOJA','A','Z',%1,3)")
                  .arg(QtdeZ));
  }
  QString item(const char* Coluna) const { return arq_->Itens().FieldByName(Coluna)->AsString(); }
  int itens() const { return valor("select count(*) from vendadet").toInt(); }
  void VendedorUltimoItemLimpo() { arq_->VendedorUltimoItem.clear(); }
  // A consigned sale's item brought by its serial (as the consigned items'
  // lookup hands it over): false when refused.
  bool consignado(const QString& Serial) {
    try {
      TZQuery& it = arq_->Itens();
      arq_->IncluiLinha(it);
      arq_->VendaDetCODIGOFORNECEDORSetText(it.FieldByName("codigofornecedor"), Serial);
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
};

TEST_F(ItensMovimentoTest, EntradaPorCodigoRecusasEPrecosPorTipo) {
  documento("Venda", "1", "VN-00000001/07");
  const struct {
    const char* Codigo;
    bool Aceito;
    const char* Mensagem;
  } casos[] = {{"NADA", false, "ana código de produto não existe !!!"},
               {"X", false, "ana, produto [X] inativo. Verifique no cadastro de estoque !!!"},
               {"Z", false, "Produto com Saldo Insuficiente = 0 !!!"},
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
  // A shop whose till starts on the resale price sells by that column here too.
  p.executa("update estoque set precorevenda=15 where codigo='A'");
  documento("Venda", "1", "VN-00000003/07", "JOSE", [](SessaoMovimento& s) { s.Base.Config.TipoPrecoAplicar = "4"; });
  ASSERT_TRUE(digita("A", {}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("precovenda")->AsFloat(), 15);
  arq_->Itens().Cancel();
  documento("Venda", "1", "VN-00000002/07", "JOSE", [](SessaoMovimento& s) { s.Config.IssPadrao = 5; });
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
  EXPECT_EQ(ultima(), "Produto com Saldo Insuficiente = 0 !!!");
  EXPECT_NE(arq_->Itens().State(), dsInsert);
  documento("Orçamento", "3", "OR-00000002/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.estoquenegativoorcamentomovimento = true; });
  EXPECT_TRUE(digita("Z", {}, false));
  arq_->Itens().Cancel();
  // An entry's item takes its product's IPI rate, whatever the type's code.
  p.executa("update estoque set ipi=12 where codigo='A'");
  for (const auto& [tipo, codigo, numero] :
       {std::tuple{"Devolução do Cliente", "7", "DV-00000001/07"}, {"Entrada Interna", "4", "EI-00000001/07"},
        {"Compra", "2", "CP-00000002/07"}}) {
    SCOPED_TRACE(tipo);
    documento(tipo, codigo, numero, QLatin1String(codigo) == u"2" ? "ACME" : "JOSE");
    ASSERT_TRUE(digita("A", {}, false));
    EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("ipi")->AsFloat(), 12);
    arq_->Itens().Cancel();
  }
}

// The sale price column of the shop from its till's settings: the kind the
// till's price combo starts on ("Todos" first unless "balcaoprecotodos"), the
// sale price when that is all of them.
TEST(TipoPrecoVendaDaLoja, ColunaPelaConfiguracaoDoCaixa) {
  const struct {
    const char* Aplicar;
    bool PrecoTodos;
    const char* Coluna;
  } casos[] = {{"", false, "1"}, {"1", false, "1"}, {"2", false, "1"}, {"3", false, "2"}, {"4", false, "3"},
               {"5", false, "4"}, {"35", false, "2"}, {"", true, "1"},   {"2", true, "2"},  {"4", true, "4"},
               {"5", true, "4"}};
  for (const auto& c : casos)
    EXPECT_EQ(TipoPrecoVendaDaLoja(QString::fromLatin1(c.Aplicar), c.PrecoTodos), QLatin1String(c.Coluna))
        << c.Aplicar << ' ' << c.PrecoTodos;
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
  // A refused value leaves no percentage behind: a price retyped after it
  // gives neither a discount nor a surcharge.
  for (const auto& [digitado, mensagem] :
       {std::pair{"50", "ana desconto não pode ser maior que o total. Tecle (Enter) !!!"},
        {"-5", "ana desconto não pode ser negativo. Tecle (Enter) !!!"}}) {
    SCOPED_TRACE(digitado);
    arq_->Itens().FieldByName("vldesconto")->SetText(QString::fromLatin1(digitado));
    EXPECT_EQ(ultima(), QString::fromUtf8(mensagem));
    EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vldesconto")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("desconto")->AsFloat(), 0);
    arq_->Itens().FieldByName("precovenda")->SetText("30");
    EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("total")->AsFloat(), 60);
    arq_->Itens().FieldByName("precovenda")->SetText("20");
  }
  arq_->Itens().FieldByName("vldesconto")->SetText("10");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("desconto")->AsFloat(), 25);
  arq_->Itens().FieldByName("vldesconto")->SetText("0");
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

// A text that is no number, typed in any number column of an item, is refused
// naming the column, and the item keeps every value it had: none is taken as 0.
TEST_F(ItensMovimentoTest, NumeroInvalidoNoItemRecusadoSemMudarNada) {
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=2", "desconto=10", "acrescimo=5", "ipi=10", "vlcomissao=3", "valorimportacao=1"},
                     false));
  TZQuery& it = arq_->Itens();
  const QStringList colunas{"qtde", "desconto", "vldesconto", "acrescimo", "ipi", "vlipi", "vlcomissao",
                            "comissao", "valorimportacao", "total"};
  const auto valores = [&] {
    QStringList v;
    for (const QString& c : colunas) v << c + '=' + it.FieldByName(c)->AsString();
    return v;
  };
  const QStringList antes = valores();
  ASSERT_NE(it.FieldByName("vlipi")->AsFloat(), 0);
  const struct {
    const char* coluna;
    const char* rotulo;
  } casos[] = {{"qtde", "Qtde"},         {"desconto", "% Desc"}, {"vldesconto", "R$ Desc"},
               {"acrescimo", "% Acrés"}, {"ipi", "Ipi %"},       {"vlipi", "Ipi R$"},
               {"vlcomissao", "R$"},     {"valorimportacao", "R$ Imp"}};
  for (const auto& c : casos) {
    for (const char* digitado : {"abc", "1,2,3", "7%"}) {
      SCOPED_TRACE(std::string(c.coluna) + " " + digitado);
      p.roteiro.limpa();
      EXPECT_THROW(it.FieldByName(c.coluna)->SetText(QString::fromLatin1(digitado)), EAbort);
      EXPECT_TRUE(ultima().startsWith(QStringLiteral("ana, o campo [") + QString::fromUtf8(c.rotulo) + "] "))
          << ultima().toStdString();
      EXPECT_EQ(valores(), antes);
    }
  }
  it.Cancel();
}

// The quantity typed in boxes is checked against the balance in the units the
// boxes hold, on a new line and on an edited one: one box of 12 is more than
// a balance of 10, and a box of 6 raised to two needs 6 more of the 4 left.
// Quantities keep four decimals (kilos, metres): the need was cut to two before
// it met the balance, so 1,005 kg taken from a balance of 1 kg, or 0,3099 from
// 0,30, passed with negative stock off and left the balance below zero. The
// balance covers what its places hold (0,3 covers 0,1 + 0,2), no more.
TEST_F(ItensMovimentoTest, SaldoCobreAQuantidadeNasSuasCasas) {
  const struct {
    double saldo;
    const char *mostrado, *qtde;
    bool aceita;
  } casos[] = {{1, "1", "1,005", false}, {0.3, "0,3", "0,3099", false}, {1, "1", "1", true}, {0.3, "0,3", "0,3", true}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.mostrado) + " " + c.qtde);
    p.executa(QStringLiteral("update estoque set saldo=%1 where codigo='A'").arg(c.saldo));
    documento("Venda", "1", QStringLiteral("VN-0000005%1/07").arg(++n));
    p.roteiro.limpa();
    EXPECT_EQ(digita("A", {QStringLiteral("qtde=") + QLatin1String(c.qtde)}, false), c.aceita);
    if (!c.aceita)
      EXPECT_EQ(ultima(), QStringLiteral("ana, saldo de estoque insuficiente. Disponível apenas: ") +
                              QLatin1String(c.mostrado));
    arq_->Itens().Cancel();
  }
}

// A line that takes its goods from another company's stock has its raised
// quantity checked against that company's balance, which its posting moves:
// the document company's own balance neither refuses nor passes it.
TEST_F(ItensMovimentoTest, QuantidadeConfereOSaldoDaEmpresaDoEstoque) {
  produto("A", 0, 20);
  p.executa("update estoque set empresa='FILIAL' where codigo='A' and saldo=0");
  const struct {
    double Loja, Filial;
    bool Aceita;
    const char* Aviso;
    double FilialDepois;
  } casos[] = {
      {0, 10, true, "", 8},
      {10, 1, false, "ana, saldo de estoque insuficiente. Disponível apenas: 1", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Filial);
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa(QStringLiteral("update estoque set saldo=if(empresa='LOJA',%1,%2) where codigo='A'").arg(c.Loja).arg(c.Filial));
    const QString numero = QStringLiteral("VN-00000001/07");
    cabecalho("venda", numero, "1", "JOSE", 20, "data=curdate()");
    EstMovCabecalhoTeste::item("vendadet", numero, "A", 20);
    p.executa("update vendadet set empresabaixa='FILIAL',unidade='UN'");
    abre("Venda", Direitos());
    ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
    arq_->ScrollVenda();
    p.roteiro.limpa();
    EXPECT_EQ(altera("A", {"qtde=3"}), c.Aceita);
    EXPECT_EQ(p.roteiro.textos().value(0), QString::fromUtf8(c.Aviso));
    if (!c.Aceita) arq_->Itens().Cancel();
    EXPECT_EQ(valor("select concat(empresa,'=',saldo+0e0) from estoque where codigo='A' order by empresa"),
              QStringLiteral("FILIAL=%1").arg(c.FilialDepois));
    EXPECT_EQ(valor("select concat(saldo+0e0) from estoque where codigo='A' and empresa='LOJA'"),
              QString::number(c.Loja));
  }
}

TEST_F(ItensMovimentoTest, QuantidadeEmCaixasContraOSaldoEmUnidades) {
  documento("Venda", "1", "VN-00000001/07");
  // The code, its box of Relacao units (as the unit chooser leaves it), then
  // the quantity typed.
  const auto emCaixas = [&](const QString& Codigo, double Relacao, const QString& Qtde, bool Grava) {
    if (!digita(Codigo, {}, false)) return false;
    arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(Relacao);
    try {
      arq_->Itens().FieldByName("qtde")->SetText(Qtde);
      if (Grava) arq_->Itens().Post();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  };
  for (const char* codigo : {"A", "B"}) {
    SCOPED_TRACE(codigo);
    p.roteiro.limpa();
    EXPECT_FALSE(emCaixas(QLatin1String(codigo), 12, "1", false));
    EXPECT_EQ(ultima(), QStringLiteral("ana, saldo de estoque insuficiente. Disponível apenas: ") +
                            (QLatin1String(codigo) == u"A" ? u"10" : u"2"));
    arq_->Itens().Cancel();
  }
  ASSERT_TRUE(emCaixas("A", 6, "1", true));
  EXPECT_EQ(saldo("A"), 4);
  p.roteiro.limpa();
  EXPECT_FALSE(altera("A", {"qtde=2"}));
  EXPECT_EQ(ultima(), "ana, saldo de estoque insuficiente. Disponível apenas: 4");
  arq_->Itens().Cancel();
  EXPECT_EQ(saldo("A"), 4);
}

// The document was paid by another workstation after this one began its
// edit: a new item, a changed quantity and a changed header discount are
// refused in their postings with nothing written; so is a new item of a
// document whose fiscal note was issued meanwhile.
TEST_F(ItensMovimentoTest, ValoresDoMovimentoPagoDuranteAEdicao) {
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  const QString pago = "ana não é possível alterar valores de um movimento que já tenha pagamentos associados a ela, "
                       "para tal é necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo "
                       "Financeiro.";
  // Each edit begins before the payment is written.
  const auto pagoNoMeio = [&](const std::function<void()>& Comeca, const std::function<void()>& Grava) {
    p.executa("delete from recpag");
    arq_->Debitos(QStringLiteral("Documento"));
    Comeca();
    financeiro("recpag", "VN-00000001/07-F01", "JOSE", 2, 20);
    p.roteiro.limpa();
    try {
      Grava();
      return false;
    } catch (const EAbort&) {
      return true;
    }
  };
  TZQuery& it = arq_->Itens();
  EXPECT_TRUE(pagoNoMeio(
      [&] {
        arq_->IncluiLinha(it);
        it.FieldByName("codigo")->SetText("B");
        it.FieldByName("qtde")->SetText("1");
      },
      [&] { it.Post(); }));
  EXPECT_EQ(ultima(), "ana não é possível incluir itens em um movimento que já tenha pagamentos associados a ele, "
                      "para tal é necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo "
                      "Financeiro.");
  it.Cancel();
  EXPECT_TRUE(pagoNoMeio(
      [&] {
        ASSERT_TRUE(it.Locate("codigo", "A"));
        it.Edit();
        it.FieldByName("qtde")->SetText("2");
      },
      [&] { it.Post(); }));
  EXPECT_EQ(ultima(), pago);
  it.Cancel();
  EXPECT_TRUE(pagoNoMeio(
      [&] {
        arq_->Venda.Edit();
        arq_->Venda.FieldByName("descontototal")->SetText("5");
      },
      [&] { arq_->Venda.Post(); }));
  EXPECT_EQ(ultima(), pago);
  arq_->Venda.Cancel();
  EXPECT_EQ(valor("select concat_ws('|',count(*),sum(qtde)+0e0) from vendadet where numero='VN-00000001/07'"), "1|1");
  EXPECT_EQ(valor("select concat_ws('|',coalesce(descontototal,0)+0e0,total+0e0) from venda where "
                  "numero='VN-00000001/07'"),
            "0|20");
  EXPECT_EQ(saldo("A"), 9);
  EXPECT_EQ(saldo("B"), 2);
  // Its NFC-e issued by another workstation meanwhile: no new item either.
  p.executa("delete from recpag");
  arq_->Debitos(QStringLiteral("Documento"));
  arq_->IncluiLinha(it);
  it.FieldByName("codigo")->SetText("B");
  it.FieldByName("qtde")->SetText("1");
  p.executa("update venda set nf='000123' where numero='VN-00000001/07'");
  p.roteiro.limpa();
  EXPECT_THROW(it.Post(), EAbort);
  EXPECT_EQ(ultima(), "ana não é possível incluir um ítem no movimento com documento fiscal associada !!!");
  it.Cancel();
  EXPECT_EQ(valor("select count(*) from vendadet where numero='VN-00000001/07'"), "1");
  EXPECT_EQ(saldo("B"), 2);
}

// "12" is posting the document's payment while "a0" stores an item's new
// quantity: the item waits for the payment, finds the document paid and is
// refused with nothing written.
TEST_F(ItensMovimentoTest, ItemEsperaOPagamentoDeOutraEstacao) {
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  arq_->Debitos(QStringLiteral("Documento"));
  TZQuery& it = arq_->Itens();
  ASSERT_TRUE(it.Locate("codigo", "A"));
  it.Edit();
  it.FieldByName("qtde")->SetText("2");
  DuasEstacoes e(p.amb);
  EXPECT_TRUE(postaEnquanto12Paga(e, it));
  EXPECT_EQ(ultima(), "ana não é possível alterar valores de um movimento que já tenha pagamentos associados a ela, "
                      "para tal é necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo "
                      "Financeiro.");
  it.Cancel();
  EXPECT_EQ(valor("select concat_ws('|',sum(qtde)+0e0,(select total+0e0 from venda)) from vendadet"), "1|20");
}

// After "a0"'s screen read the sale, "12" tied it to an internal exit (a
// conversion), posted a payment of it or issued its note: a0's new item is
// refused on the header as stored, in the include's order and with its texts,
// and nothing is written; a payment 12 is still posting is waited for.
TEST_F(ItensMovimentoTest, NovoItemRecusadoPeloQueOutraEstacaoGravouNoDocumento) {
  const QString pago = "ana não é possível incluir itens em um movimento que já tenha pagamentos associados a ele, "
                       "para tal é necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo "
                       "Financeiro.";
  const QString vinculado = "ana não é possível incluir itens em um movimento que tenha outro movimento vínculado "
                            "crie outra Movimento de Venda e inclua o novo ítem !!!";
  const QString comNota = "ana não é possível incluir um ítem no movimento com documento fiscal associada !!!";
  const QString vincula = "update venda set placa='SI-00000009/07'";
  const QString paga = "insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) values "
                       "('LOJA','VN-00000001/07-F01','JOSE',2,20,'2024-04-10')";
  const QString emiteNota = "update venda set nf='000123'";
  const struct {
    const char* Caso;
    QStringList Em12;
    QString Mensagem;
  } casos[] = {
      {"vinculado a uma saída interna", {vincula}, vinculado},
      {"pago", {paga}, pago},
      {"com nota", {emiteNota}, comNota},
      {"vinculado e pago", {vincula, paga}, vinculado},
      {"pago e com nota", {paga, emiteNota}, pago},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from recpag");
    p.executa("update estoque set saldo=10 where codigo='A'");
    p.executa("update estoque set saldo=2 where codigo='B'");
    ASSERT_NO_FATAL_FAILURE(vendaMudadaEm12(e, c.Em12));
    EXPECT_FALSE(digita("B", {"qtde=1"}));
    EXPECT_EQ(ultima(), c.Mensagem);
    if (arq_->Itens().State() != dsBrowse) arq_->Itens().Cancel();
    EXPECT_EQ(valor("select group_concat(concat_ws(' ',codigo,qtde+0e0)) from vendadet"), "A 1");
    EXPECT_EQ(saldo("B"), 2);
  }
  // The payment still being posted at 12 (which holds the header): the item
  // waits for it and is refused.
  p.executa("delete from recpag");
  ASSERT_NO_FATAL_FAILURE(vendaMudadaEm12(e, {}));
  TZQuery& it = arq_->Itens();
  arq_->IncluiLinha(it);
  it.FieldByName("codigo")->SetText("B");
  it.FieldByName("qtde")->SetText("1");
  EXPECT_TRUE(postaEnquanto12Paga(e, it));
  EXPECT_EQ(ultima(), pago);
  it.Cancel();
  EXPECT_EQ(valor("select group_concat(concat_ws(' ',codigo,qtde+0e0)) from vendadet"), "A 1");
  EXPECT_EQ(saldo("B"), 2);
}

// "12" switched the sale to another company, or deleted it, after "a0"'s
// screen read it in LOJA: a0's new item, its edit and its deletion are refused
// naming what happened, and nothing lands in LOJA or moves its stock.
TEST_F(ItensMovimentoTest, DocumentoTrocadoDeEmpresaEmOutraEstacao) {
  const QStringList trocado = {"update venda set empresa='OUTRA'", "update vendadet set empresa='OUTRA'"};
  const struct {
    const char* Caso;
    QStringList Em12;
    std::function<bool()> Grava;
    const char* Itens;  // the items stored after: company, code and quantity
  } casos[] = {
      {"inclusão", trocado, [this] { return digita("B", {"qtde=1"}); }, "OUTRA A 1"},
      {"inclusão no excluído", {"delete from venda", "delete from vendadet"},
       [this] { return digita("B", {"qtde=1"}); }, ""},
      {"alteração", trocado, [this] { return altera("A", {"qtde=3"}); }, "OUTRA A 1"},
      {"exclusão", trocado,
       [this] {
         arq_->ExclusaoItemLiberada = true;
         return arq_->Itens().Locate("codigo", "A") && arq_->ExcluiItem();
       },
       "OUTRA A 1"},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("update estoque set saldo=10 where codigo='A'");
    p.executa("update estoque set saldo=2 where codigo='B'");
    ASSERT_NO_FATAL_FAILURE(vendaMudadaEm12(e, c.Em12));
    EXPECT_FALSE(c.Grava());
    EXPECT_EQ(ultima(), "ana, o documento [VN-00000001/07] não está mais na empresa [LOJA]: foi trocado ou excluído "
                        "em outra estação, nada foi gravado !!!");
    if (arq_->Itens().State() != dsBrowse) arq_->Itens().Cancel();
    EXPECT_EQ(valor("select coalesce(group_concat(concat_ws(' ',empresa,codigo,qtde+0e0) order by recno),'') from "
                    "vendadet"),
              c.Itens);
    EXPECT_EQ(saldo("A"), 9);
    EXPECT_EQ(saldo("B"), 2);
  }
}

// "12" took the reservation a0's screen shows to another number after a0 read
// it: discarded at login as expired, or converted in place into a sale. a0's
// change of its item's quantity is refused naming the new number, and neither
// the item nor the balance, the reserved units or the batch move: the
// discarded reservation holds no goods to take them, and the sale's were
// taken with it.
TEST_F(ItensMovimentoTest, ItemDeReservaRenumeradaEmOutraEstacao) {
  const struct {
    const char* Caso;
    const char* Numero;
    const char* Tipo;
  } casos[] = {{"descartada", "RC-00000001/07", "J"}, {"convertida em venda", "VN-00000001/07", "1"}};
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from validade");
    p.executa("update estoque set saldo=10,reservado=0 where codigo='A'");
    p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',10)");
    documento("Reserva", "H", "RS-00000001/07");
    ASSERT_TRUE(digita("A", {"qtde=2", "lote=L1"}));
    ASSERT_EQ(valor("select concat(saldo+0e0,'|',reservado+0e0) from estoque where codigo='A'"), "8|2");
    const QString antes = valor("select concat(e.saldo+0e0,'|',e.reservado+0e0,'|',v.saldo+0e0) from estoque e,"
                                "validade v where e.codigo='A' and v.codigo='A'");
    for (const QString& t : {QStringLiteral("venda"), QStringLiteral("vendadet")})
      e.B.executa(QStringLiteral("update %1 set numero='%2',tipo='%3' where numero='RS-00000001/07'")
                      .arg(t, QLatin1String(c.Numero), QLatin1String(c.Tipo)));
    p.roteiro.limpa();
    EXPECT_FALSE(altera("A", {"qtde=5"}));
    EXPECT_EQ(ultima(), QStringLiteral("ana, o documento [RS-00000001/07] passou a ser o [") + QLatin1String(c.Numero) +
                            QStringLiteral("] em outra estação (convertido, cancelado ou descartado), feche e abra o "
                                           "movimento de novo: nada foi gravado !!!"));
    if (arq_->Itens().State() != dsBrowse) arq_->Itens().Cancel();
    EXPECT_EQ(valor("select group_concat(concat_ws(' ',numero,tipo,qtde+0e0)) from vendadet"),
              QLatin1String(c.Numero) + u' ' + QLatin1String(c.Tipo) + QStringLiteral(" 2"));
    EXPECT_EQ(valor("select concat(e.saldo+0e0,'|',e.reservado+0e0,'|',v.saldo+0e0) from estoque e,validade v where "
                    "e.codigo='A' and v.codigo='A'"),
              antes);
  }
}

// The grid of a stored item is changed at a0 while "12" takes its document to
// another number (an expired reservation discarded at login, a customer order
// converted in place into a sale): the change is refused naming the new
// number, and the item's cells keep the rows that went with the document,
// under its new number and kind.
TEST_F(ItensMovimentoTest, GradeDeItemDeDocumentoRenumeradoEmOutraEstacao) {
  const struct {
    const char *Caso, *Documento, *Tipo, *Numero, *Novo, *TipoNovo;
  } casos[] = {{"reserva descartada", "Reserva", "H", "RS-00000001/07", "RC-00000001/07", "J"},
               {"pedido convertido em venda", "Pedido Cliente", "6", "PD-00000001/07", "VN-00000001/07", "1"}};
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "grade", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    documento(QString::fromUtf8(c.Documento), c.Tipo, c.Numero);
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    const QString item = valor("select recno from vendadet where codigo='A'");
    p.executa("insert into grade (recno,id_estoque) select 31,recno from estoque where codigo='A'");
    p.executa("insert into grade (recno,id_estoque) select 32,recno from estoque where codigo='A'");
    p.executa(QStringLiteral("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) "
                             "values ('vendadet','%1',31,'%2',2,'A','LOJA','%3')")
                  .arg(item, QLatin1String(c.Tipo), QLatin1String(c.Numero)));
    tela_.respostaGrade = QList<LinhaGrade>{{32, 2}};
    tela_.aoDistribuirGrade = [&] {
      for (const char* t : {"venda", "vendadet", "grademovimento"})
        e.B.executa(QStringLiteral("update %1 set numero='%2',tipo='%3' where numero='%4'")
                        .arg(QLatin1String(t), QLatin1String(c.Novo), QLatin1String(c.TipoNovo),
                             QLatin1String(c.Numero)));
    };
    p.roteiro.limpa();
    arq_->BtGradeClick();
    tela_.aoDistribuirGrade = nullptr;
    EXPECT_EQ(ultima(), QStringLiteral("ana, o documento [") + QLatin1String(c.Numero) +
                            QStringLiteral("] passou a ser o [") + QLatin1String(c.Novo) +
                            QStringLiteral("] em outra estação (convertido, cancelado ou descartado), feche e abra o "
                                           "movimento de novo: nada foi gravado !!!"));
    EXPECT_EQ(p.linhas("select concat_ws('|',id_grade,numero,tipo,qtde+0e0) from grademovimento"),
              QStringList{QStringLiteral("31|") + QLatin1String(c.Novo) + u'|' + QLatin1String(c.TipoNovo) +
                          QStringLiteral("|2")});
  }
}

// A discount of the item's whole total is not above it: 3 x 0,30 is 0,90 on
// the price's places (0,8999999999999999 in double); a cent more is.
TEST_F(ItensMovimentoTest, DescontoDoTotalDoItemNasCasasDoPreco) {
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=3", "precovenda=0,3"}, false));
  const struct {
    const char* digitado;
    double aceito;
  } casos[] = {{"0,9", 0.9}, {"0,91", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    p.roteiro.limpa();
    arq_->Itens().FieldByName("vldesconto")->SetText(QString::fromLatin1(c.digitado));
    EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vldesconto")->AsFloat(), c.aceito);
    EXPECT_EQ(p.roteiro.textos().contains("ana desconto não pode ser maior que o total. Tecle (Enter) !!!"),
              c.aceito == 0);
  }
  arq_->Itens().Cancel();
}

TEST_F(ItensMovimentoTest, AvisosDoSaldoNaQuantidade) {
  p.executa("update estoque set precopromocao=18 where codigo='A'");
  p.executa("update estoque set minimo=5 where codigo='B'");
  const auto avisos = [](SessaoMovimento& s) {
    s.Config.EstoqueAvisoSaldo = true;
    s.Config.EstoqueAvisoAbaixoMinimo = true;
    s.Config.EstoqueNegativo = true;
  };
  // An entry tells what the stock becomes and the prices it is sold by.
  documento("Compra", "2", "CP-00000001/07", "ACME", avisos);
  p.roteiro.limpa();
  ASSERT_TRUE(digita("A", {"qtde=3"}, false));
  EXPECT_EQ(ultima(), "ana, saldo ficará = 13  (Preço de Venda: 20,00   Promoção: 18,00)");
  arq_->Itens().Cancel();
  // A sale under the minimum is told so and goes on.
  documento("Venda", "1", "VN-00000001/07", "JOSE", avisos);
  p.roteiro.limpa();
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  EXPECT_TRUE(p.roteiro.textos().contains("ana, produto com saldo [2] abaixo do mínimo definido [5] !!!"));
  // Raised past its stock, a stored item is told the negative balance it leaves.
  p.roteiro.limpa();
  ASSERT_TRUE(altera("B", {"qtde=4"}));
  EXPECT_TRUE(p.roteiro.textos().contains("ana, saldo do produto ficará negativo = -2"));
}

// A product sold by weight: the balance a line leaves is told on the places
// quantities keep, and a raise is weighed against it on those places: a raise
// that empties the stock is not told negative, one that passes it by less than
// a hundredth is.
TEST_F(ItensMovimentoTest, AvisoDoSaldoNegativoNasCasasDaQuantidade) {
  p.executa("update estoque set saldo=1.5 where codigo='B'");
  documento("Venda", "1", "VN-00000001/07", "JOSE", [](SessaoMovimento& s) {
    s.Config.EstoqueAvisoSaldo = true;
    s.Config.EstoqueNegativo = true;
  });
  p.roteiro.limpa();
  ASSERT_TRUE(digita("B", {"qtde=1,005"}));
  EXPECT_TRUE(p.roteiro.textos().contains("ana, saldo do produto ficará = 0,495  (Preço de Venda: 5,00)"))
      << p.roteiro.textos().join('\n').toStdString();
  const struct {
    const char* Qtde;
    const char* Aviso;  // empty: no negative notice
  } casos[] = {{"1,5", ""}, {"1,505", "ana, saldo do produto ficará negativo = -0,005"},
               {"1,7", "ana, saldo do produto ficará negativo = -0,2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Qtde);
    p.roteiro.limpa();
    ASSERT_TRUE(altera("B", {QStringLiteral("qtde=") + QString::fromUtf8(c.Qtde)}));
    bool negativo = false;
    for (const QString& t : p.roteiro.textos()) negativo |= t.contains(QStringLiteral("ficará negativo"));
    EXPECT_EQ(negativo, *c.Aviso != 0) << p.roteiro.textos().join('\n').toStdString();
    if (*c.Aviso) EXPECT_TRUE(p.roteiro.textos().contains(QString::fromUtf8(c.Aviso)));
  }
  // An entry of a few grams tells them too.
  documento("Compra", "2", "CP-00000001/07", "ACME", [](SessaoMovimento& s) { s.Config.EstoqueAvisoSaldo = true; });
  p.roteiro.limpa();
  ASSERT_TRUE(digita("A", {"qtde=0,005"}, false));
  EXPECT_EQ(ultima(), "ana, saldo ficará = 10,005  (Preço de Venda: 20,00)");
  arq_->Itens().Cancel();
}

// The balances, minimums and rates the item's notices and refusals tell are
// written as the program shows a number, every digit with a decimal comma:
// as the shortest text of the number 1500,125 read 1500.13, 1234568 read
// 1.23457e+06 and -1,5 read -1.5.
TEST_F(ItensMovimentoTest, NumerosDasMensagensDoItemComTodosOsDigitos) {
  const auto avisos = [](SessaoMovimento& s) {
    s.Config.EstoqueAvisoSaldo = true;
    s.Config.EstoqueAvisoAbaixoMinimo = true;
  };
  const auto negativo = [&](SessaoMovimento& s) {
    avisos(s);
    s.Config.EstoqueNegativo = true;
  };
  p.executa("update estoque set saldo=1234567 where codigo='A'");
  p.executa("update estoque set saldo=1500.125,minimo=2000 where codigo='B'");
  p.executa("update estoque set saldo=-1.5,codigofornecedor='FZ' where codigo='Z'");
  // The quantity's notices and its refusal.
  documento("Compra", "2", "CP-00000001/07", "ACME", avisos);
  p.roteiro.limpa();
  ASSERT_TRUE(digita("A", {"qtde=1"}, false));
  EXPECT_EQ(ultima(), "ana, saldo ficará = 1234568  (Preço de Venda: 20,00)");
  arq_->Itens().Cancel();
  documento("Venda", "1", "VN-00000001/07", "JOSE", avisos);
  p.roteiro.limpa();
  EXPECT_FALSE(digita("B", {"qtde=1600"}, false));
  EXPECT_TRUE(p.roteiro.textos().contains("ana, produto com saldo [1500,125] abaixo do mínimo definido [2000] !!!"))
      << p.roteiro.textos().join('\n').toStdString();
  EXPECT_EQ(ultima(), "ana, saldo de estoque insuficiente. Disponível apenas: 1500,125");
  arq_->Itens().Cancel();
  documento("Venda", "1", "VN-00000002/07", "JOSE", negativo);
  p.roteiro.limpa();
  ASSERT_TRUE(digita("B", {"qtde=0,5"}));
  EXPECT_EQ(ultima(), "ana, saldo do produto ficará = 1499,625  (Preço de Venda: 5,00)");
  p.roteiro.limpa();
  ASSERT_TRUE(altera("B", {"qtde=1600"}));
  EXPECT_EQ(ultima(), "ana, saldo do produto ficará negativo = -99,875");
  // The balance refusals of a quotation, by code, description and factory code.
  documento("Orçamento", "3", "OR-00000001/07");
  const struct {
    const char* Coluna;
    const char* Texto;
    const char* Mensagem;
  } recusas[] = {{"codigo", "Z", "Produto com Saldo Insuficiente = -1,5 !!!"},
                 {"descricao", "PRODUTO Z", "ana produto com saldo insuficiente = -1,5 !!!"},
                 {"codigofornecedor", "FZ", "Produto com Saldo Insuficiente = -1,5 !!!"}};
  for (const auto& c : recusas) {
    SCOPED_TRACE(c.Coluna);
    p.roteiro.limpa();
    TZQuery& it = arq_->Itens();
    arq_->IncluiLinha(it);
    EXPECT_THROW(it.FieldByName(c.Coluna)->SetText(QString::fromLatin1(c.Texto)), EAbort);
    EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
    if (it.State() == dsInsert) it.Cancel();
  }
  // The return limit's rate.
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data) values ('LOJA','VN-00000099/07','1','JOSE',"
            "100,curdate())");
  documento("Devolução do Cliente", "7", "DV-00000001/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.percentualdevolucaoconsignacao = 12.5; });
  EXPECT_FALSE(digita("A", {"qtde=1"}));
  EXPECT_EQ(ultima(), "ana o total da Devolução não pode exceder 12,5 % da última venda VN-00000099/07 R$ 100,00");
  arq_->Itens().Cancel();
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
  EXPECT_EQ(ultima(), "O Valor unitário do Produto [14,9900] está menor que o mínimo definido no cadastro de estoque "
                      "que é [15,00] !!!");
  arq_->Itens().Cancel();
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(saldo("A"), antes);
  // The credit limit refuses the item of a customer over it.
  // Its pending header change goes with it.
  tela_.limiteAceita = false;
  TZQuery& it = arq_->Itens();
  arq_->IncluiLinha(it);
  it.FieldByName("codigo")->SetText("A");
  it.FieldByName("qtde")->SetText("1");
  arq_->Venda.Edit();
  arq_->Venda.FieldByName("mesa")->SetAsInteger(7);
  EXPECT_THROW(it.Post(), EAbort);
  EXPECT_EQ(tela_.limites.last(), "JOSE=20.00");
  EXPECT_EQ(tela_.empresasLimite.last(), "LOJA");  // the customer of the document's company
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(it.State(), dsBrowse);
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_NE(arq_->Venda.FieldByName("mesa")->AsInteger(), 7);
}

// The credit asked for a new item counts the sale's other lines that are
// purchases: a line given back in an exchange ("X", "[Troca]") is none. The
// item of 20 in a sale holding 30 given back was asked as 50 and refused
// over a limit of 25 the customer was within.
TEST_F(ItensMovimentoTest, LimiteDeCreditoDoItemDeixaDeForaLinhaDevolvidaNaTroca) {
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 30, "data=curdate()");
  EstMovTeste::item("vendadet", "VN-00000001/07", "C", 30, "X");
  p.executa("update vendadet set detalhada='[Troca] Produto C' where codigo='C'");
  abre("Venda");
  ASSERT_TRUE(arq_->Venda.Locate("numero", "VN-00000001/07"));
  tela_.limiteDisponivel = Currency(25);
  EXPECT_TRUE(digita("A", {"qtde=1"})) << ultima().toStdString();
  ASSERT_FALSE(tela_.limites.isEmpty());
  EXPECT_EQ(tela_.limites.first(), "JOSE=20.00");
  EXPECT_EQ(valor("select count(*) from vendadet where codigo='A'"), "1");
}

// A typed total lives with its item: given up, the next item computes its own.
TEST_F(ItensMovimentoTest, TotalDigitadoEsquecidoAoCancelar) {
  documento("Compra", "2", "CP-00000001/07", "ACME");
  ASSERT_TRUE(digita("A", {"qtde=2", "total=30"}, false));
  EXPECT_TRUE(arq_->TotalDigitado);
  arq_->Itens().Cancel();
  EXPECT_FALSE(arq_->TotalDigitado);
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  EXPECT_EQ(valor("select total+0e0 from vendadet"), "16");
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

// The item's total, its discount by percentage, its IPI and its commission are
// the exact products taken once to the cent (rounded or cut by the method; the
// commission always rounded), whatever the double products come to: 0,21 at
// 22,50 is 4,725 (4,7249... in double), 10 % of 10,05 is 1,005 (1,00499...),
// 7 % of 1,50 is 0,105 (0,10499...).
TEST_F(ItensMovimentoTest, TotalDescontoEComissaoDoItemNoProdutoExato) {
  const struct {
    const char *caso, *tipo, *codigo, *prefixo;
    QStringList digitado;
    const char *arredondado, *cortado;
  } casos[] = {
      {"quantidade fracionada", "Venda", "1", "VN", {"qtde=0,21", "precovenda=22,50"}, "4.73|0|0", "4.72|0|0"},
      {"consignada", "Venda Consignada", "A", "VC", {"qtde=0,21", "precovenda=22,50"}, "4.73|0|0", "4.72|0|0"},
      {"desconto por percentual", "Venda", "1", "VN", {"qtde=1", "precovenda=10,05", "desconto=10"}, "9.04|1.01|0",
       "9.05|1|0"},
      {"comissão", "Venda", "1", "VN", {"qtde=1", "precovenda=1,50", "comissao=7"}, "1.5|0|0.11", "1.5|0|0.11"},
      {"IPI", "Venda", "1", "VN", {"qtde=1", "precovenda=10,05", "ipi=10"}, "10.05|0|0|1.01", "10.05|0|0|1"},
  };
  int n = 0;
  for (const auto& c : casos)
    for (const char* metodo : {"A", "T"}) {
      SCOPED_TRACE(std::string(c.caso) + " " + metodo);
      p.executa("delete from vendadet");
      documento(QString::fromUtf8(c.tipo), c.codigo, QStringLiteral("%1-000001%2/07").arg(c.prefixo).arg(++n, 2, 10, QChar('0')),
                "JOSE", [metodo](SessaoMovimento& s) { s.Config.metodoaproximacao = metodo; });
      ASSERT_TRUE(digita("A", c.digitado)) << ultima().toStdString();
      EXPECT_EQ(valor("select concat(total+0e0,'|',coalesce(vldesconto,0)+0e0,'|',coalesce(vlcomissao,0)+0e0,"
                      "if(coalesce(vlipi,0)=0,'',concat('|',vlipi+0e0))) from vendadet"),
                QString::fromLatin1(metodo == QString("A") ? c.arredondado : c.cortado));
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

TEST_F(ItensMovimentoTest, PrecoMinimoDaCaixaEODasUnidadesQueElaTem) {
  // A line in a related unit is held to the minimum of the units it holds:
  // with a unit minimum of 7, a box of 12 at 20 is refused naming 84,00, at
  // 90 it passes; a unit line keeps the unit minimum.
  p.executa("update estoque set precominimo=7,saldo=1000 where codigo='A'");
  const struct {
    const char* unidade;
    double relacionada;
    const char* preco;
    const char* recusa;  // empty when stored
  } casos[] = {
      {"CX", 12, "20", "O Valor unitário do Produto [20,0000] está menor que o mínimo definido no cadastro de "
                       "estoque que é [84,00] !!!"},
      {"CX", 12, "83,99", "O Valor unitário do Produto [83,9900] está menor que o mínimo definido no cadastro de "
                          "estoque que é [84,00] !!!"},
      {"CX", 12, "90", ""},
      {"UN", 0, "6,99", "O Valor unitário do Produto [6,9900] está menor que o mínimo definido no cadastro de "
                        "estoque que é [7,00] !!!"},
      {"UN", 0, "7", ""},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(QString::asprintf("%s %s", c.unidade, c.preco).toStdString());
    precoNoMinimo(QStringLiteral("VN-0000002%1/07").arg(++n), c.unidade, c.relacionada, "2", c.preco, c.recusa);
  }
}

TEST_F(ItensMovimentoTest, PrecoMinimoDaCaixaNasCasasDoPreco) {
  // The box's minimum is worked out in double (1,10 × 3 is 3,3000000000000003):
  // two boxes of 3 at exactly 3,30 are stored, at 3,29 refused naming 3,30.
  p.executa("update estoque set precominimo=1.1,saldo=1000 where codigo='A'");
  const struct {
    const char* preco;
    const char* recusa;  // empty when stored
  } casos[] = {
      {"3,30", ""},
      {"3,29", "O Valor unitário do Produto [3,2900] está menor que o mínimo definido no cadastro de estoque que "
               "é [3,30] !!!"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.preco);
    precoNoMinimo(QStringLiteral("VN-0000003%1/07").arg(++n), "CX", 3, "2", c.preco, c.recusa);
  }
}

// A minimum of four decimals, as prices have (a screw's 0,0450): the unit
// price was cut to two decimals before the comparison, so 100 sold at exactly
// the minimum or above it (0,0450, 0,0460) were refused, the minimum told as
// 0,04. The price is cut at its own places: below the minimum alone is
// refused, naming the minimum with its decimals.
TEST_F(ItensMovimentoTest, PrecoMinimoDeQuatroCasasNasCasasDoPreco) {
  p.executa("update estoque set precominimo=0.045,saldo=1000 where codigo='A'");
  const struct {
    const char* preco;
    const char* recusa;  // empty when stored
  } casos[] = {
      {"0,0450", ""},
      {"0,0460", ""},
      {"0,0449", "O Valor unitário do Produto [0,0449] está menor que o mínimo definido no cadastro de estoque que "
                 "é [0,045] !!!"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.preco);
    precoNoMinimo(QStringLiteral("VN-0000004%1/07").arg(++n), "UN", 0, "100", c.preco, c.recusa);
  }
}

TEST_F(ItensMovimentoTest, LoteTrocadoNaEdicaoVoltaInteiroAoAnterior) {
  // An edit that changes the batch gives the old batch back all the line
  // moved and moves the new quantity in the new batch (each from 100).
  const struct {
    const char *tipo, *codigo, *numero, *unidade;
    double relacionada;
    const char *antes, *depois;  // quantities typed, then edited
    const char* lotes;           // L1|L2 after the edit
  } casos[] = {
      {"Venda", "1", "VN-00000031/07", "UN", 0, "5", "3", "100|97"},
      {"Venda", "1", "VN-00000032/07", "CX", 12, "2", "2", "100|76"},
      {"Compra", "2", "CP-00000033/07", "CX", 12, "2", "1", "100|112"},
  };
  p.executa("update estoque set saldo=1000 where codigo='A'");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    p.executa("delete from validade");
    p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',100),('LOJA','A','L2',100)");
    documento(c.tipo, c.codigo, c.numero, c.codigo == QLatin1String("2") ? "ACME" : "JOSE");
    ASSERT_TRUE(digita("A", {QStringLiteral("unidade=") + QLatin1String(c.unidade),
                             QStringLiteral("qtde=") + QLatin1String(c.antes), "lote=L1"},
                       false));
    if (c.relacionada > 0) arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(c.relacionada);
    arq_->Itens().Post();
    ASSERT_TRUE(altera("A", {QStringLiteral("qtde=") + QLatin1String(c.depois), "lote=L2"}));
    EXPECT_EQ(valor("select group_concat(saldo+0e0 order by lote separator '|') from validade"), c.lotes);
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
  // An exit SI-n of LOJA with its entry EI-n, each with one item of A (in a
  // unit of Relacao units), the exit opened on the module.
  const auto transferencia = [this](int n, double Qtde, double Relacao, double Preco, const char* Unidade) {
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    const QString si = QStringLiteral("SI-0000000%1/07").arg(n), ei = QStringLiteral("EI-0000000%1/07").arg(n);
    cabecalho("venda", ei, "4", "LOJA", Qtde * Preco, QStringLiteral("data=curdate(),placa='%1'").arg(si));
    for (const auto& [numero, tipo] : {std::pair{ei, "4"}, std::pair{si, "5"}})
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,qtderelacionada,precovenda,"
                               "total,tipo,unidade) values ('LOJA','%1','A','PRODUTO A',%2,%3,%4,%5,'%6','%7')")
                    .arg(numero)
                    .arg(Qtde)
                    .arg(Relacao == 1 ? QStringLiteral("null") : QString::number(Relacao))
                    .arg(Preco)
                    .arg(Qtde * Preco)
                    .arg(QLatin1String(tipo), QLatin1String(Unidade)));
    documento("Transferência Saída", "5", si, "LOJA", {}, QStringLiteral("placa='%1'").arg(ei));
    arq_->MontaDetalhe("recno");
  };
  // 4 units made 6.
  transferencia(1, 4, 1, 10, "UN");
  ASSERT_TRUE(altera("A", {"qtde=6"}));
  EXPECT_EQ(valor("select qtde+0e0 from vendadet where numero='EI-00000001/07'"), "6");
  EXPECT_EQ(valor("select total+0e0 from venda where numero='EI-00000001/07'"), "60");
  // The exit takes 2 more and the entry gives 2 more: the balance is where it was.
  EXPECT_EQ(saldo("A"), 10);
  // Items in boxes of 12: the paired item is found by its own quantity of
  // boxes and its stock moves by the units of the boxes added.
  p.executa("update estoque set saldo=100 where codigo='A'");
  transferencia(2, 2, 12, 120, "CX");
  ASSERT_TRUE(altera("A", {"qtde=3"}));
  EXPECT_EQ(valor("select qtde+0e0 from vendadet where numero='EI-00000002/07'"), "3");
  EXPECT_EQ(saldo("A"), 100);  // 12 more out by the exit, 12 more in by the entry
  // The quantity and the unit changed together (2 units become 3 boxes of
  // 12, as a caller that changes the unit stores them; the screen's columns
  // keep a stored unit): the paired item is found by the 2 it held and takes
  // the boxes, its price kept per unit; 34 more units leave by the exit and
  // enter by the entry.
  transferencia(3, 2, 1, 10, "UN");
  TZQuery& it = arq_->Itens();
  ASSERT_TRUE(it.Locate("codigo", "A"));
  it.Edit();
  it.FieldByName("unidade")->SetAsString("CX");
  it.FieldByName("qtderelacionada")->SetAsFloat(12);
  it.FieldByName("precovenda")->SetAsFloat(120);
  it.FieldByName("qtde")->SetAsFloat(3);
  it.FieldByName("total")->SetAsFloat(360);
  it.Post();
  EXPECT_EQ(valor("select concat_ws('|',qtde+0e0,unidade,qtderelacionada+0e0,precovenda+0e0,total+0e0) from "
                  "vendadet where numero='EI-00000003/07'"),
            "3|CX|12|120|360");
  EXPECT_EQ(valor("select total+0e0 from venda where numero='EI-00000003/07'"), "360");
  EXPECT_EQ(saldo("A"), 100);
}

// LOJA's exit of 4 A to FILIAL edited down to 1: its paired entry brings 3
// less, taken back out of FILIAL, which has sold all but 2 since (at its till
// "12"). Where the balance may not go negative the edit is refused with
// nothing changed, where FILIAL was left at -1; down to 2 it goes.
TEST_F(ItensMovimentoTest, TransferenciaParVendidoNaOutraEmpresaNaoFicaNegativo) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',10,'UN','S')");
  for (const auto& [empresa, numero, tipo, placa] :
       {std::tuple{"FILIAL", "EI-00000005/07", "4", "SI-00000005/07"},
        std::tuple{"LOJA", "SI-00000005/07", "5", "EI-00000005/07"}}) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                             "('%1','%2','%3','JOSE',40,curdate(),'%4')")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo), QLatin1String(placa)));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                             "unidade) values ('%1','%2','A','PRODUTO A',4,10,40,'%3','UN')")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo)));
  }
  documento("Transferência Saída", "5", "SI-00000005/07", "LOJA", {}, "placa='EI-00000005/07'");
  ASSERT_TRUE(
      arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and numero='SI-00000005/07'")));
  arq_->MontaDetalhe("recno");
  DuasEstacoes e(p.amb);
  e.B.executa("update estoque set saldo=2 where codigo='A' and empresa='FILIAL'");
  const auto estado = [this] {
    return p.linhas("select concat(e.empresa,':',e.saldo+0e0,'/',d.qtde+0e0) from estoque e join vendadet d on "
                    "d.empresa=e.empresa and d.codigo=e.codigo where e.codigo='A' order by e.empresa");
  };
  const QStringList antes = estado();
  const double loja = valor("select saldo from estoque where codigo='A' and empresa='LOJA'").toDouble();
  EXPECT_FALSE(altera("A", {"qtde=1"}));
  arq_->Itens().Cancel();
  EXPECT_EQ(estado(), antes);
  EXPECT_TRUE(ultima().contains("saldo insuficiente do produto [A PRODUTO A]: Disponível [ 2 ] Solicitado [ 3 ]"))
      << ultima().toStdString();
  ASSERT_TRUE(altera("A", {"qtde=2"}));
  // The exit gives LOJA back 2, the entry takes 2 out of FILIAL.
  EXPECT_EQ(estado(), (QStringList{"FILIAL:0/2", "LOJA:" + QString::number(loja + 2) + "/2"}));
}

// LOJA's exit of 4 A at 4,35 to FILIAL edited to half a unit: its paired
// entry's line and header state the exit's own amount at the cent, where the
// pair was left at 2,175 (its header summing the fraction of a cent).
TEST_F(ItensMovimentoTest, TransferenciaParTotalNoCentavo) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',10,'UN','S')");
  for (const auto& [empresa, numero, tipo, placa] :
       {std::tuple{"FILIAL", "EI-00000006/07", "4", "SI-00000006/07"},
        std::tuple{"LOJA", "SI-00000006/07", "5", "EI-00000006/07"}}) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                             "('%1','%2','%3','JOSE',17.4,curdate(),'%4')")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo), QLatin1String(placa)));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                             "unidade) values ('%1','%2','A','PRODUTO A',4,4.35,17.4,'%3','UN')")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo)));
  }
  documento("Transferência Saída", "5", "SI-00000006/07", "LOJA", {}, "placa='EI-00000006/07'");
  ASSERT_TRUE(
      arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and numero='SI-00000006/07'")));
  arq_->MontaDetalhe("recno");
  ASSERT_TRUE(altera("A", {"qtde=0,5"})) << ultima().toStdString();
  const QString proprio = valor("select total+0e0 from vendadet where empresa='LOJA' and numero='SI-00000006/07'");
  ASSERT_TRUE(proprio == "2.18" || proprio == "2.17") << proprio.toStdString();
  EXPECT_EQ(valor("select concat(d.qtde+0e0,'/',d.total+0e0,'/',v.total+0e0) from vendadet d join venda v on "
                  "v.empresa=d.empresa and v.numero=d.numero where d.empresa='FILIAL' and d.numero='EI-00000006/07'"),
            "0.5/" + proprio + "/" + proprio);
}

// LOJA's exit of 4 A at 10 to FILIAL, both lines with their PIS and COFINS,
// edited down to 2: the entry's line states the PIS and COFINS of its new
// total as the exit's does, where it kept those of 40,00 (0,66 where 0,33).
TEST_F(ItensMovimentoTest, TransferenciaParRecalculaPisCofins) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',10,'UN','S')");
  p.executa("update estoque set piscst='01',cofcst='01' where codigo='A'");
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) "
            "values ('LOJA','01',1.65,7.6,0,0,'N'),('FILIAL','01',1.65,7.6,0,0,'N')");
  for (const auto& [empresa, numero, tipo, placa] :
       {std::tuple{"FILIAL", "EI-00000008/07", "4", "SI-00000008/07"},
        std::tuple{"LOJA", "SI-00000008/07", "5", "EI-00000008/07"}}) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                             "('%1','%2','%3','JOSE',40,curdate(),'%4')")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo), QLatin1String(placa)));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                             "unidade,piscst,cofcst,tipodecalculopis,pisppis,pisvbc,pisvpis,tipodecalculocofins,"
                             "cofpcofins,cofvbc,cofvcofins) values ('%1','%2','A','PRODUTO A',4,10,40,'%3','UN','01',"
                             "'01','Percentual',1.65,40,0.66,'Percentual',7.6,40,3.04)")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo)));
  }
  documento("Transferência Saída", "5", "SI-00000008/07", "LOJA", {}, "placa='EI-00000008/07'");
  ASSERT_TRUE(
      arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and numero='SI-00000008/07'")));
  arq_->MontaDetalhe("recno");
  ASSERT_TRUE(altera("A", {"qtde=2"})) << ultima().toStdString();
  EXPECT_EQ(p.linhas("select concat_ws('|',empresa,qtde+0e0,cast(pisvbc as decimal(12,2)),cast(pisvpis as "
                     "decimal(12,2)),cast(cofvbc as decimal(12,2)),cast(cofvcofins as decimal(12,2))) from vendadet "
                     "order by empresa"),
            (QStringList{"FILIAL|2|20.00|0.33|20.00|1.52", "LOJA|2|20.00|0.33|20.00|1.52"}));
}

// LOJA's exit to FILIAL with product A in two lines of 4 (at 10 and at 12),
// and its entry written line for line (a removed line of A ahead of them): the
// second line edited to 6 carries over to the entry's second line, not to the
// first nor the removed one, and each document states the same lines and total.
TEST_F(ItensMovimentoTest, TransferenciaProdutoEmDuasLinhasMudaALinhaPareada) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',10,'UN','S')");
  transferenciaDeLojaAFilial(88, [this](const char* empresa, const char* numero, const char* tipo) {
    if (QLatin1String(tipo) == QLatin1String("4"))
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                               "unidade) values ('%1','%2','A','PRODUTO A',4,9,36,'R','UN')")
                    .arg(QLatin1String(empresa), QLatin1String(numero)));
    for (const char* preco : {"10", "12"})
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                               "unidade) values ('%1','%2','A','PRODUTO A',4,%3,4*%3,'%4','UN')")
                    .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(preco), QLatin1String(tipo)));
  });
  mudaUltimaLinhaDaSaida("6");
  ASSERT_FALSE(HasFatalFailure());
  const auto linhas = [this](const char* Empresa) {
    return p.linhas(QStringLiteral("select concat(tipo,' ',qtde+0e0,'x',precovenda+0e0,'=',total+0e0) from vendadet "
                                   "where empresa='%1' and tipo<>'R' order by recno")
                        .arg(QLatin1String(Empresa)));
  };
  EXPECT_EQ(linhas("LOJA"), (QStringList{"5 4x10=40", "5 6x12=72"}));
  EXPECT_EQ(linhas("FILIAL"), (QStringList{"4 4x10=40", "4 6x12=72"}));
  EXPECT_EQ(valor("select qtde+0e0 from vendadet where empresa='FILIAL' and tipo='R'"), "4");
  EXPECT_EQ(valor("select total+0e0 from venda where empresa='FILIAL'"), "112");
  EXPECT_EQ(valor("select saldo+0e0 from estoque where codigo='A' and empresa='FILIAL'"), "12");
}

// LOJA's exit to FILIAL with A in one line of 4 at 10 and its entry, then a
// second line of 4 at 12 added to the exit alone: editing that line to 6 has
// no line of the entry to reach, and the entry's line stays 4 at 10 (it took
// the other line's quantity and price).
TEST_F(ItensMovimentoTest, LinhaSemParNaTransferenciaNaoMudaOutraLinhaDaEntrada) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',4,'UN','S')");
  transferenciaDeLojaAFilial(40, [this](const char* empresa, const char* numero, const char* tipo) {
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                             "unidade) values ('%1','%2','A','PRODUTO A',4,10,40,'%3','UN')")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo)));
  });
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','SI-00000008/07','A','PRODUTO A',4,12,48,'5','UN')");
  mudaUltimaLinhaDaSaida("6");
  ASSERT_FALSE(HasFatalFailure());
  const auto linhas = [this](const char* Empresa) {
    return p.linhas(QStringLiteral("select concat(qtde+0e0,'x',precovenda+0e0) from vendadet where empresa='%1' "
                                   "order by recno")
                        .arg(QLatin1String(Empresa)));
  };
  EXPECT_EQ(linhas("LOJA"), (QStringList{"4x10", "6x12"}));
  EXPECT_EQ(linhas("FILIAL"), QStringList{"4x10"});
}

// LOJA's sale of A given back in an exchange and sold in two lines of 1 (at 10
// and at 12), transferred to FILIAL (its entry with the two sold lines): the
// second sold line edited to 2 carries over to the entry's second line, the
// exchange line being none the transfer copied.
TEST_F(ItensMovimentoTest, TransferenciaDeVendaComTrocaMudaALinhaPareada) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',10,'UN','S')");
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
            "('FILIAL','EI-00000009/07','4','JOSE',22,curdate(),'VN-00000009/07')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','VN-00000009/07','A','PRODUTO A','PRODUTO A [Troca]',1,11,11,'1','UN'),"
            "('LOJA','VN-00000009/07','A','PRODUTO A','',1,10,10,'1','UN'),"
            "('LOJA','VN-00000009/07','A','PRODUTO A','',1,12,12,'1','UN'),"
            "('FILIAL','EI-00000009/07','A','PRODUTO A','',1,10,10,'4','UN'),"
            "('FILIAL','EI-00000009/07','A','PRODUTO A','',1,12,12,'4','UN')");
  documento("Venda", "1", "VN-00000009/07", "JOSE", {}, "placa='EI-00000009/07',empresapar='FILIAL'");
  ASSERT_TRUE(
      arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and numero='VN-00000009/07'")));
  arq_->MontaDetalhe("recno");
  TZQuery& it = arq_->Itens();
  ASSERT_TRUE(it.Locate("recno", valor("select max(recno) from vendadet where empresa='LOJA'")));
  it.Edit();
  it.FieldByName("qtde")->SetText("2");
  it.Post();
  EXPECT_EQ(p.linhas("select concat(qtde+0e0,'x',precovenda+0e0) from vendadet where empresa='FILIAL' order by recno"),
            (QStringList{"1x10", "2x12"}));
  EXPECT_EQ(valor("select total+0e0 from venda where empresa='FILIAL'"), "34");
}

// A transfer whose exit SI-7 holds its NF-e (its number on the exit, the note
// in the register), issued by 12 before the screen posts or while it posts.
// The entry's item edited from 4 to 6 would change the exit's; the exit's own
// edited would change the entry's and the exit under its note. Both are
// refused naming the exit, nothing changed; a price edited leaves the pair's
// quantity alone and goes through.
TEST_F(ItensMovimentoTest, TransferenciaComNotaDoParNaoMudaAQuantidade) {
  DuasEstacoes e(p.amb);
  const QStringList emissao{
      "update venda set nf='000123',modelo='55' where numero='SI-00000007/07'",
      "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','SI-00000007/07','NFE','00000123')"};
  const struct {
    const char* Caso;
    const char* Tipo;    // the screen's type
    const char* Numero;  // the document opened
    const char* Campo;
    bool Recusa;
  } casos[] = {{"entrada", "Transferência Entrada", "EI-00000007/07", "qtde=6", true},
               {"saída com a sua nota", "Transferência Saída", "SI-00000007/07", "qtde=6", true},
               {"preço da entrada", "Transferência Entrada", "EI-00000007/07", "precovenda=12", false}};
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      if (!c.Recusa && durante) continue;
      SCOPED_TRACE(std::string(c.Caso) + (durante ? ", durante" : ", antes"));
      for (const char* t : {"venda", "vendadet", "danfe"})
        p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("update estoque set saldo=100 where codigo='A'");
      for (const auto& [numero, tipo, placa] : {std::tuple{"EI-00000007/07", "4", "SI-00000007/07"},
                                                std::tuple{"SI-00000007/07", "5", "EI-00000007/07"}}) {
        p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                                 "('LOJA','%1','%2','JOSE',40,curdate(),'%3')")
                      .arg(QLatin1String(numero), QLatin1String(tipo), QLatin1String(placa)));
        p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                                 "unidade) values ('LOJA','%1','A','PRODUTO A',4,10,40,'%2','UN')")
                      .arg(QLatin1String(numero), QLatin1String(tipo)));
      }
      abre(QString::fromUtf8(c.Tipo), Direitos() << "internoentalterar" << "internoentvalor");
      ASSERT_TRUE(arq_->Venda.Locate("numero", c.Numero));
      arq_->MontaDetalhe("recno");
      const auto itens = [this] {
        return p.linhas("select concat(numero,':',qtde+0e0) from vendadet order by numero");
      };
      p.roteiro.limpa();
      bool gravou = false;
      EXPECT_TRUE(e.B.antesOuSegurando(emissao, durante, "from venda where recno", [&] {
        gravou = altera("A", {QString::fromLatin1(c.Campo)});
      }));
      if (!c.Recusa) {
        EXPECT_TRUE(gravou) << ultima().toStdString();
        EXPECT_EQ(itens(), (QStringList{"EI-00000007/07:4", "SI-00000007/07:4"}));
        continue;
      }
      arq_->Itens().Cancel();
      EXPECT_FALSE(gravou);
      EXPECT_EQ(ultima(), "ana não é possível alterar a quantidade deste ítem pois existe Nota Fiscal Eletrônica "
                          "associada ao movimento [SI-00000007/07], será necessário fazer o cancelamento da nota !!!");
      EXPECT_EQ(itens(), (QStringList{"EI-00000007/07:4", "SI-00000007/07:4"}));
      EXPECT_EQ(valor("select group_concat(total+0e0 order by numero) from venda"), "40,40");
      EXPECT_EQ(saldo("A"), 100);
    }
}

// Each company numbers its documents: the pair of LOJA's exit is the entry
// that names it back in the company the exit's observation gives, or in its
// own company, or in the one other company that holds it, never another
// company's pair of the same numbers.
TEST_F(ItensMovimentoTest, TransferenciaAchaOParPelaEmpresa) {
  for (const char* e : {"FILIAL", "OUTRA"})
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
                             "('A','%1','PRODUTO A',10,'UN','S')")
                  .arg(QLatin1String(e)));
  const struct {
    const char* Caso;
    const char* Par;     // the company of the true pair
    const char* Engodo;  // a company holding a pair of the same numbers
    bool EngodoPareado;  // whether its entry pairs with an exit of its own company
    const char* Observacao;  // LOJA's exit's
  } casos[] = {{"entre empresas", "FILIAL", "OUTRA", true, ""},
               {"na própria empresa", "LOJA", "FILIAL", false, ""},
               {"empresa na observação", "FILIAL", "OUTRA", false,
                "Transferido Para [FILIAL EI-00000003/07] em 10/03/2024"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update estoque set saldo=10 where codigo='A'");
    const auto documento2 = [this](const QString& Empresa, const QString& Numero, const QString& Tipo,
                                   const QString& Placa) {
      p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                               "('%1','%2','%3','JOSE',40,curdate(),'%4')")
                    .arg(Empresa, Numero, Tipo, Placa));
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                               "unidade) values ('%1','%2','A','PRODUTO A',4,10,40,'%3','UN')")
                    .arg(Empresa, Numero, Tipo));
    };
    // The other pair first, so that its rows come first.
    documento2(c.Engodo, "EI-00000003/07", "4", "SI-00000003/07");
    if (c.EngodoPareado) documento2(c.Engodo, "SI-00000003/07", "5", "EI-00000003/07");
    documento2(c.Par, "EI-00000003/07", "4", "SI-00000003/07");
    p.executa(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
        "('LOJA','SI-00000003/07','A','PRODUTO A',4,10,40,'5','UN')");
    documento("Transferência Saída", "5", "SI-00000003/07", "LOJA", {},
              QStringLiteral("placa='EI-00000003/07',observacao='%1'").arg(QString::fromUtf8(c.Observacao)));
    ASSERT_TRUE(
        arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and numero='SI-00000003/07'")));
    arq_->MontaDetalhe("recno");
    ASSERT_TRUE(altera("A", {"qtde=6"}));
    QStringList esperado{QStringLiteral("%1:6=60").arg(QLatin1String(c.Par)),
                         QStringLiteral("%1:4=40").arg(QLatin1String(c.Engodo))};
    esperado.sort();
    EXPECT_EQ(p.linhas("select concat(empresa,':',qtde+0e0,'=',(select total+0e0 from venda v where v.empresa="
                       "d.empresa and v.numero=d.numero)) from vendadet d where numero='EI-00000003/07' order by "
                       "empresa"),
              esperado);
  }
}

// Two transfers of the same goods, LOJA to FILIAL and back, each numbered by
// its company: each company holds an exit and an entry of the same numbers.
// LOJA's exit changed takes its own pair along (FILIAL's entry), never LOJA's
// entry, which is the pair of FILIAL's exit.
TEST_F(ItensMovimentoTest, TransferenciasDeIdaEVoltaAchamCadaUmaOSeuPar) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',10,'UN','S')");
  transferenciasDeIdaEVolta(2);
  abre("Saída Interna", Direitos());
  ASSERT_TRUE(arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and tipo='5'")));
  arq_->MontaDetalhe("recno");
  ASSERT_TRUE(altera("A", {"qtde=3"}));
  EXPECT_EQ(p.linhas("select concat(empresa,' ',tipo,':',qtde+0e0) from vendadet order by empresa,tipo"),
            (QStringList{"FILIAL 4:3", "FILIAL 5:2", "LOJA 4:2", "LOJA 5:3"}));
  EXPECT_EQ(p.linhas("select concat(empresa,':',saldo+0e0) from estoque where codigo='A' order by empresa"),
            (QStringList{"FILIAL:11", "LOJA:9"}));
}

TEST_F(ItensMovimentoTest, CompraMudaFornecedorSoNoGrupoECalculaAVenda) {
  // The same product in a company outside the workstation's group keeps its supplier.
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado,fornecedor) "
            "values ('A','OUTRA','PRODUTO A',0,20,'UN','S',0,'VELHO')");
  documento("Compra", "2", "CP-00000001/07", "ACME", [](SessaoMovimento& s) {
    s.Config.compraalteraestoquefornecedor = true;
    s.Config.compramudavalor = true;
    s.Config.compracalculavenda = true;
    s.Config.FormulaCalculo = QStringLiteral("V=P*2");
  });
  ASSERT_TRUE(digita("A", {"qtde=2", "precovenda=9"}));
  EXPECT_EQ(valor("select group_concat(concat(empresa,'=',coalesce(fornecedor,'')) order by empresa) from estoque "
                  "where codigo='A'"),
            "LOJA=ACME,OUTRA=VELHO");
  // The purchase price stored, then the sale price computed from it by the formula.
  EXPECT_EQ(valor("select concat(precocompra+0e0,'|',precovenda+0e0) from estoque where codigo='A' and "
                  "empresa='LOJA'"),
            "9|18");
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

TEST_F(ItensMovimentoTest, FalhaEmCadaComandoDaTransferenciaNaoDeixaNada) {
  const auto prepara = [this] {
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update estoque set saldo=10 where codigo='A'");
    cabecalho("venda", "EI-00000001/07", "4", "LOJA", 40, "data=curdate(),placa='SI-00000001/07'");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('LOJA','EI-00000001/07','A','PRODUTO A',4,10,40,'4','UN'),"
              "('LOJA','SI-00000001/07','A','PRODUTO A',4,10,40,'5','UN')");
    documento("Transferência Saída", "5", "SI-00000001/07", "LOJA", {}, "placa='EI-00000001/07'");
    arq_->MontaDetalhe("recno");
  };
  const auto retrato = [this] {
    return valor("select concat_ws('|',(select group_concat(concat(numero,qtde+0e0,total+0e0) order by recno) from "
                 "vendadet),(select saldo+0e0 from estoque where codigo='A'),(select group_concat(total+0e0 order by "
                 "numero) from venda))");
  };
  prepara();
  const QString antes = retrato();
  QStringList comandos;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (!Sql.startsWith("select", Qt::CaseInsensitive)) comandos << Sql.left(40);
    return 0;
  });
  ASSERT_TRUE(altera("A", {"qtde=6"}));
  kv::teste::defineFalhaLancamento({});
  ASSERT_GE(comandos.size(), 4);
  for (int i = 0; i < comandos.size(); ++i) {
    SCOPED_TRACE(comandos[i].toStdString());
    prepara();
    int visto = 0;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      if (Sql.startsWith("select", Qt::CaseInsensitive)) return 0;
      return visto++ == i ? 1064 : 0;
    });
    EXPECT_FALSE(altera("A", {"qtde=6"}));
    kv::teste::defineFalhaLancamento({});
    arq_->Itens().Cancel();
    EXPECT_EQ(retrato(), antes);
  }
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

TEST_F(ItensMovimentoTest, ComissaoAbatidaUmaVezDaTaxaDoCabecalho) {
  // Header total 900 after a discount of 90: the header's rate loses a tenth,
  // once, whether it is the seller's, one typed over it, or a reseller's (not in
  // vendedor); storing items again does not lower it further.
  p.executa("update vendedor set percentual=5 where nome='Maria Souza'");
  p.executa("update estoque set saldo=100 where codigo='A'");
  p.executa("delete from revenda");
  p.executa("insert into revenda (id_revenda,nome,percentual) values (7,'Revenda Norte',10)");
  const struct {
    const char *caso, *vendedor, *comissao, *abatida, *valor;
  } casos[] = {{"do vendedor", "Maria Souza", "5", "4.5", "40.5"},
               {"digitada acima da do vendedor", "Maria Souza", "8", "7.2", "64.8"},
               {"da revenda", "Revenda Norte", "10", "9", "81"}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString numero = QStringLiteral("VN-0000007%1/07").arg(++n);
    documento("Venda", "1", numero, "JOSE", [](SessaoMovimento& s) { s.Config.AbateDescontoComissao = true; },
              QString("vendedor='%1',comissao=%2,descontototal=90").arg(c.vendedor, c.comissao));
    ASSERT_TRUE(digita("A", {"qtde=5", "precovenda=198"}));  // 990 - 90 = 900
    const QString onde = " from venda where numero='" + numero + "'";
    EXPECT_EQ(valor("select total+0e0" + onde), "900");
    EXPECT_EQ(valor("select comissao+0e0" + onde), c.abatida);
    EXPECT_EQ(valor("select round(vlcomissao,2)+0e0" + onde), c.valor);
    ASSERT_TRUE(altera("A", {"qtde=5"}));
    ASSERT_TRUE(altera("A", {"qtde=5"}));
    EXPECT_EQ(valor("select comissao+0e0" + onde), c.abatida);
    EXPECT_EQ(valor("select round(vlcomissao,2)+0e0" + onde), c.valor);
  }
}

// The abatement is the document's, not the screen's: a document abated earlier
// and opened again keeps its rate when its items are stored; a rate typed in
// the header afterwards is the new base; without the discount the rate is whole
// again.
TEST_F(ItensMovimentoTest, ComissaoAbatidaUmaVezPorDocumento) {
  p.executa("update estoque set saldo=100 where codigo='A'");
  const auto abate = [](SessaoMovimento& s) { s.Config.AbateDescontoComissao = true; };
  const QString numero = QStringLiteral("VN-00000081/07");
  documento("Venda", "1", numero, "JOSE", abate, "vendedor='Maria Souza',comissao=8,descontototal=90");
  ASSERT_TRUE(digita("A", {"qtde=5", "precovenda=198"}));  // 990 - 90 = 900
  const QString onde = " from venda where numero='" + numero + "'";
  const auto comissao = [&] { return valor("select concat(comissao+0e0,'|',round(vlcomissao,2)+0e0)" + onde); };
  EXPECT_EQ(comissao(), "7.2|64.8");
  // Opened again (another session of the screen): storing the item leaves it.
  abre("Venda", Direitos(), abate);
  ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
  ASSERT_TRUE(altera("A", {"qtde=5"}));
  EXPECT_EQ(comissao(), "7.2|64.8");
  // A rate typed in the header (by a user who may change it) is abated from
  // itself, once.
  abre("Venda", Direitos() << QStringLiteral("ComissaoAlterarPer"), abate);
  ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
  ASSERT_TRUE(edita());
  ASSERT_TRUE(define("comissao", "6", true));
  ASSERT_TRUE(grava());
  ASSERT_TRUE(altera("A", {"qtde=5"}));
  EXPECT_EQ(comissao(), "5.4|48.6");
  abre("Venda", Direitos(), abate);
  ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
  ASSERT_TRUE(altera("A", {"qtde=5"}));
  EXPECT_EQ(comissao(), "5.4|48.6");
  // The discount taken off: the whole rate again.
  p.executa("update venda set descontototal=0" + onde.mid(onde.indexOf(" where")));
  abre("Venda", Direitos(), abate);
  ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
  ASSERT_TRUE(altera("A", {"qtde=5"}));
  EXPECT_EQ(valor("select concat(total+0e0,'|',comissao+0e0,'|',round(vlcomissao,2)+0e0,'|',coalesce(comissaobase,'-'))" +
                  onde),
            "990|6|59.4|-");
}

// A reservation's stored item leaves the reserved quantities counted again
// from the open reservations, not only moved by the item's change.
TEST_F(ItensMovimentoTest, ReservaRecontaOReservado) {
  p.executa("update estoque set saldo=100,reservado=50 where codigo='A'");  // 50 that no reservation holds
  documento("Reserva", "H", "RS-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=4"}));
  EXPECT_EQ(valor("select concat(saldo+0e0,'|',reservado+0e0) from estoque where codigo='A'"), "96|4");
}

// A reservation of boxes of 12 reserves the units it takes from the balance,
// when stored, changed and deleted.
TEST_F(ItensMovimentoTest, ReservaEmCaixasReservaAsUnidades) {
  p.executa("update estoque set saldo=100,reservado=0 where codigo='A'");
  documento("Reserva", "H", "RS-00000001/07");
  const auto estoque = [this] {
    return valor("select concat(saldo+0e0,'|',reservado+0e0) from estoque where codigo='A'");
  };
  ASSERT_TRUE(digita("A", {"unidade=CX", "qtde=2"}, false));
  arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(12);
  arq_->Itens().Post();
  EXPECT_EQ(estoque(), "76|24");
  ASSERT_TRUE(altera("A", {"qtde=1"}));
  EXPECT_EQ(estoque(), "88|12");
  tela_.modoItens = true;
  arq_->ExclusaoItemLiberada = true;
  ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
  ASSERT_TRUE(arq_->ExcluiItem());
  EXPECT_EQ(estoque(), "100|0");
}

// A sale's line deleted from the movement after its serial was given back
// in the serial window, returned by a customer and sold again on VN-2: the
// serial stays with VN-2, not back on hand while VN-2 holds it. One no sale
// holds comes back on hand.
TEST_F(ItensMovimentoTest, ItemExcluidoNaoDevolveSerialVendidoDeNovo) {
  for (const bool vendidoDeNovo : {true, false}) {
    SCOPED_TRACE(vendidoDeNovo ? "vendido de novo" : "sem outra venda");
    for (const char* t : {"vendadet", "serie", "seriecp", "serievn"}) p.executa(QStringLiteral("delete from ") + t);
    p.executa("delete from venda where numero='VN-00000001/07'");
    p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','A','S1')");
    if (vendidoDeNovo) {
      p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-1','A','S1')");
      p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-2','A','S1')");
    }
    documento("Venda", "1", "VN-00000001/07");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,"
              "codigofornecedor) values ('LOJA','VN-00000001/07','A','PRODUTO A',1,10,10,'1','UN','S1')");
    arq_->Itens().Refresh();
    tela_.modoItens = true;
    arq_->ExclusaoItemLiberada = true;
    ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
    ASSERT_TRUE(arq_->ExcluiItem());
    EXPECT_EQ(valor("select coalesce(group_concat(concat(codigobarra,'=',numero)),'') from serie"),
              vendidoDeNovo ? "" : "S1=VN-00000001/07");
  }
}

TEST_F(ItensMovimentoTest, EnvioParaExpedicaoComSuasRecusas) {
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  // An item without a type (as old imports left some) is listed, so it goes too.
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','VN-00000001/07','S','SERVICO',1,5,5,null,'UN')");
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
            "A2E,B1E,S1E");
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

// "12" switched the sale to another company, or dispatched it, after "a0"'s
// screen read it: a0's dispatch is refused naming what happened, and no
// dispatch document is written (none at all, or no second one).
TEST_F(ItensMovimentoTest, EnvioParaExpedicaoDoDocumentoMudadoEmOutraEstacao) {
  const struct {
    const char* Caso;
    QStringList Em12;
    const char* Mensagem;
  } casos[] = {
      {"trocado de empresa", {"update venda set empresa='OUTRA'", "update vendadet set empresa='OUTRA'"},
       "ana, o documento [VN-00000001/07] não está mais na empresa [LOJA]: foi trocado ou excluído em outra estação, "
       "nada foi gravado !!!"},
      {"enviado", {"update venda set placa='EX-00000009/07'"}, "ana, o movimento [VN-00000001/07] foi excluído ou já enviado para a expedição em outra estação: nada foi enviado !!!"},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    ASSERT_NO_FATAL_FAILURE(vendaMudadaEm12(e, c.Em12));
    p.roteiro.responde("SIM");
    EXPECT_FALSE(arq_->EnviaExpedicao());
    EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
    EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
    EXPECT_EQ(valor("select count(*) from vendadet where tipo='E'"), "0");
  }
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

// A day begun from nothing and typed through the module: the stock routines'
// own recount finds every balance where the items left it.
TEST_F(ItensMovimentoTest, RecontagemDasRotinasNaoMudaNenhumSaldo) {
  p.executa("update estoque set saldo=0,reservado=0");
  p.executa("update unidade set relacao=0 where descricao='UN'");  // a base unit relates to nothing
  documento("Compra", "2", "CP-00000001/07", "ACME");
  for (const char* c : {"A", "B", "Z"}) ASSERT_TRUE(digita(c, {"qtde=100", "precovenda=5"}));
  ASSERT_TRUE(altera("Z", {"qtde=90"}));
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=5"}));
  ASSERT_TRUE(digita("B", {"qtde=7"}));
  ASSERT_TRUE(altera("A", {"qtde=2"}));
  documento("Devolução do Cliente", "7", "DV-00000001/07");
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  documento("Perdas", "P", "PE-00000001/07");
  ASSERT_TRUE(digita("Z", {"qtde=4"}));
  documento("Venda Consignada", "A", "VC-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=3"}));
  QStringList antes, depois;
  for (const char* c : {"A", "B", "Z"}) antes << QString::number(saldo(c));
  for (const char* c : {"A", "B", "Z"})
    depois << QString::number(RecontaProduto(SessaoDoPrograma(), c, "LOJA", false, false));
  EXPECT_EQ(depois, antes);
  EXPECT_EQ(antes, (QStringList{"95", "94", "86"}));
}


// ---------------------------------------------------------------------------
// Entry by factory code, barcode, related unit and consigned sale
// ---------------------------------------------------------------------------

TEST_F(ItensMovimentoTest, EntradaPorCodigoDeFabrica) {
  p.executa("update estoque set codigofornecedor='FAB-A' where codigo='A'");
  p.executa("update estoque set codigofornecedor='FAB-B' where codigo='B'");
  p.executa("update estoque set codigofornecedor='FAB-X' where codigo='X'");
  p.executa("delete from estoquereferencia");
  p.executa("insert into estoquereferencia (codigobarra,id_estoque) select '7890001',recno from estoque where codigo='B'");
  p.executa("insert into estoquereferencia (codigobarra,id_estoque) values ('7899999',999999)");
  const QString recnoA = valor("select recno from estoque where codigo='A'");
  // FILIAL's product of LOJA's code A, another product, with its own barcode.
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','FEIJAO DA FILIAL',10,'UN','S')");
  p.executa("insert into estoquereferencia (codigobarra,id_estoque) select '7890002',recno from estoque where "
            "codigo='A' and empresa='FILIAL'");
  DefineEscolheUnidadeRelacionada([recnoA](const QString& Recno, const QString& Codigo, const QString&, const QString&) {
    EscolhaUnidadeRelacionada u;
    if (Codigo == "CX-A" || (Codigo.isEmpty() && Recno == recnoA)) {
      if (Codigo.isEmpty()) return u;  // the window: the user leaves it
      u.Unidade = "CX";
      u.QtdeRelacionada = 12;
      u.Preco = 200;
      u.Recno = recnoA;
    }
    return u;
  });
  const struct {
    const char* Digitado;
    int Descartar;
    const char* Codigo;          // the item's code, empty when refused
    const char* Fabrica;         // its factory code
    const char* Mensagem;
  } casos[] = {
      {"fab-a", 0, "A", "FAB-A", ""},
      {"XYZFAB-A", 3, "A", "FAB-A", ""},
      {"XYZNADA", 3, "", "", "ana código do produto do fabricante [NADA] não existe"},
      {"7890001", 0, "B", "7890001", ""},  // a barcode stays, though B has its own factory code
      {"7899999", 0, "", "", "ana código de produto do fabricante não existe !!!"},
      // another company's product's barcode names no product of LOJA (its
      // code A here is LOJA's own product, whose stock the line would move)
      {"7890002", 0, "", "", "ana código de produto do fabricante não existe !!!"},
      {"FAB-X", 0, "", "", "ana, Produto [X] Inativo. Verifique no Cadastro de Estoque !!!"},
      {"CX-A", 0, "A", "", ""},  // a related unit's code
      {"NADA", 0, "", "", "ana código de produto do fabricante não existe."},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Digitado);
    documento("Venda", "1", QStringLiteral("VN-0000003%1/07").arg(++n), "JOSE", [&c](SessaoMovimento& s) {
      s.Config.DescartarDigitos = c.Descartar;
      s.Config.UnidadeRelacionada = true;
    });
    p.roteiro.limpa();
    TZQuery& it = arq_->Itens();
    bool aceito = true;
    try {
      arq_->IncluiLinha(it);
      it.FieldByName("codigofornecedor")->SetText(c.Digitado);
    } catch (const EAbort&) {
      aceito = false;
    }
    EXPECT_EQ(aceito, QString(c.Codigo) != "");
    if (aceito) {
      EXPECT_EQ(item("codigo"), c.Codigo);
      EXPECT_EQ(item("codigofornecedor"), c.Fabrica);
    } else {
      EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
    }
    if (QString(c.Digitado) == "CX-A") {
      EXPECT_EQ(item("unidade"), "CX");
      EXPECT_EQ(item("qtderelacionada"), "12");
      EXPECT_DOUBLE_EQ(it.FieldByName("precovenda")->AsFloat(), 200);
    }
    it.Cancel();
  }
  DefineEscolheUnidadeRelacionada({});
  p.executa("delete from estoque where empresa='FILIAL'");
  // A consigned sale's item by its serial: the item of the consigned sale.
  p.executa("insert into vendadet (numero,empresa,codigofornecedor,descricao,codigo,detalhada,precovenda,unidade,qtde,"
            "tipo) values ('VC-00000009/07','LOJA','SER1','PRODUTO A','A','A detalhado',17,'UN',2,'A')");
  documento("Devolução Venda Consignada", "B", "DC-00000001/07", "JOSE", {}, "placa='VC-00000009/07'");
  ASSERT_TRUE(consignado("ser1"));
  EXPECT_EQ(item("codigo"), "A");
  EXPECT_EQ(item("detalhada"), "A detalhado");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("precovenda")->AsFloat(), 17);
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("qtde")->AsFloat(), 2);
  arq_->Itens().Cancel();
  EXPECT_FALSE(consignado("SER2"));
  EXPECT_EQ(ultima(), "ana código do produto não existe na venda consignada de número [VC-00000009/07] !!!");
  // A consigned line of boxes taken from FILIAL's stock: the return comes back
  // in the box, its units with it (what it gives back counts 12 a box, not
  // one), into the stock they left.
  p.executa("insert into vendadet (numero,empresa,codigofornecedor,descricao,codigo,precovenda,unidade,qtde,"
            "qtderelacionada,empresabaixa,tipo) values ('VC-00000009/07','LOJA','SER3','PRODUTO A','A',170,'CX',2,12,"
            "'FILIAL','A')");
  arq_->Itens().Cancel();
  ASSERT_TRUE(consignado("SER3")) << ultima().toStdString();
  EXPECT_EQ(item("unidade"), "CX");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("qtde")->AsFloat(), 2);
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("qtderelacionada")->AsFloat(), 12);
  EXPECT_EQ(item("empresabaixa"), "FILIAL");
  arq_->Itens().Cancel();
  // Stored, the two boxes put 24 units back on hand.
  p.executa("update vendadet set empresabaixa=null where codigofornecedor='SER3'");
  const double antes = saldo("A");
  ASSERT_TRUE(consignado("SER3")) << ultima().toStdString();
  try {
    arq_->Itens().Post();
  } catch (const EAbort&) {
    ADD_FAILURE() << ultima().toStdString();
  }
  EXPECT_DOUBLE_EQ(saldo("A") - antes, 24);
  // Tied to its consigned line, as the list of consigned items ties it: on
  // another return of the serial a quantity typed is weighed against the 2
  // boxes consigned, and one box more than the 2 given back is refused.
  const QString linha = valor("select recno from vendadet where numero='VC-00000009/07' and codigofornecedor='SER3'");
  EXPECT_EQ(valor("select classificacaofiscal from vendadet where numero='DC-00000001/07' and codigofornecedor='SER3'"),
            linha);
  documento("Devolução Venda Consignada", "B", "DC-00000002/07", "JOSE", {}, "placa='VC-00000009/07'");
  ASSERT_TRUE(consignado("SER3")) << ultima().toStdString();
  p.roteiro.limpa();
  arq_->Itens().FieldByName("qtde")->SetText("1");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("qtde")->AsFloat(), 1);
  EXPECT_EQ(ultima(), "");
  bool gravou = true;
  try {
    arq_->Itens().Post();
  } catch (const EAbort&) {
    gravou = false;
  }
  EXPECT_FALSE(gravou);
  EXPECT_EQ(ultima(), "ana, o ítem não foi gravado, nada foi alterado: a quantidade devolvida [1] passa da consignada: "
                      "Consignada [ 2 ] já Devolvida [ 2 ]");
  arq_->Itens().Cancel();
  EXPECT_EQ(valor("select count(*) from vendadet where numero='DC-00000002/07'"), "0");
}

// Related units are in use when the program's configuration found them (their
// table has rows or the option is on): a box's code then sells the box.
TEST_F(ItensMovimentoTest, UnidadeRelacionadaPelaConfiguracaoDoPrograma) {
  p.executa("update estoque set saldo=100 where codigo='A'");
  const QString recnoA = valor("select recno from estoque where codigo='A'");
  DefineEscolheUnidadeRelacionada([recnoA](const QString&, const QString& Codigo, const QString&, const QString&) {
    EscolhaUnidadeRelacionada u;
    if (Codigo == "CX-A") {
      u.Unidade = "CX";
      u.QtdeRelacionada = 12;
      u.Preco = 200;
      u.Recno = recnoA;
    }
    return u;
  });
  GuardaGlobal emUsoAntes{IgnoraUnidadeRelacionada};
  int n = 0;
  for (bool emUso : {true, false}) {
    SCOPED_TRACE(emUso);
    IgnoraUnidadeRelacionada = emUso;
    // The till and the other screens take the same flag.
    EXPECT_EQ(ConfiguracaoCaixaDoPrograma(SessaoDoPrograma()).UsaUnidadeRelacionada, emUso);
    EXPECT_EQ(UnidadesRelacionadasEmUso(), emUso);
    documento("Venda", "1", QStringLiteral("VN-0000004%1/07").arg(++n), "JOSE", [](SessaoMovimento& s) {
      s.Config.UnidadeRelacionada = ConfiguracaoMovimentoDoPrograma(SessaoDoPrograma()).UnidadeRelacionada;
    });
    p.roteiro.limpa();
    TZQuery& it = arq_->Itens();
    bool aceito = true;
    try {
      arq_->IncluiLinha(it);
      it.FieldByName("codigofornecedor")->SetText("CX-A");
      it.FieldByName("qtde")->SetText("1");
      it.Post();
    } catch (const EAbort&) {
      aceito = false;
    }
    EXPECT_EQ(aceito, emUso);
    if (emUso)
      EXPECT_EQ(valor("select concat(unidade,'|',qtderelacionada+0e0,'|',total+0e0) from vendadet"), "CX|12|200");
    else
      EXPECT_EQ(ultima(), "ana código de produto do fabricante não existe.");
    it.Cancel();
  }
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(saldo("A"), 88);
}

// A related unit without a price of its own for the column sells the product's
// units it holds at the product's price: a box of 12 of A is 12 times A's price,
// half a unit half of it, where the box took the price of one unit; a purchase's
// box costs 12 times the purchase price.
TEST_F(ItensMovimentoTest, UnidadeRelacionadaSemPrecoVendeAsUnidadesDoProduto) {
  p.executa("update estoque set saldo=100,precocompra=4 where codigo='A'");
  const QString recnoA = valor("select recno from estoque where codigo='A'");
  const double precoA = valor("select precovenda from estoque where codigo='A'").toDouble();
  DefineEscolheUnidadeRelacionada([recnoA](const QString&, const QString& Codigo, const QString&, const QString&) {
    EscolhaUnidadeRelacionada u;
    if (Codigo == "CX-A" || Codigo == "MEIO-A") {
      u.Unidade = Codigo == "CX-A" ? "CX" : "MEI";
      u.QtdeRelacionada = Codigo == "CX-A" ? 12 : 0.5;
      u.Recno = recnoA;
    }
    return u;
  });
  const struct {
    const char *tipo, *codigoTipo, *digitado;
    double preco;
  } casos[] = {{"Venda", "1", "CX-A", precoA * 12}, {"Venda", "1", "MEIO-A", precoA / 2}, {"Compra", "2", "CX-A", 48}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.digitado);
    documento(c.tipo, c.codigoTipo, QStringLiteral("%1-0000005%2/07").arg(c.codigoTipo == QLatin1String("1") ? "VN" : "CP").arg(++n), "JOSE",
              [](SessaoMovimento& s) { s.Config.UnidadeRelacionada = true; });
    p.roteiro.limpa();
    TZQuery& it = arq_->Itens();
    arq_->IncluiLinha(it);
    it.FieldByName("codigofornecedor")->SetText(c.digitado);
    EXPECT_DOUBLE_EQ(it.FieldByName("precovenda")->AsFloat(), c.preco);
    it.Cancel();
  }
  DefineEscolheUnidadeRelacionada({});
}

// A unit smaller than the product's (a gram of a kilo) moves its share of the
// stock, by the same factor the deletion gives back.
// A box priced by column: typed by the product's code or by the box's factory
// code it takes the price of the column the shop's till starts on.
TEST_F(ItensMovimentoTest, UnidadeRelacionadaNaMesmaColunaDeQualquerEntrada) {
  p.executa("update estoque set saldo=100 where codigo='A'");
  const QString recnoA = valor("select recno from estoque where codigo='A'");
  DefineEscolheUnidadeRelacionada(
      [recnoA](const QString& Recno, const QString& Codigo, const QString& Coluna, const QString&) {
        EscolhaUnidadeRelacionada u;
        if (Recno == recnoA || Codigo == "CX-A") {
          u.Unidade = "CX";
          u.QtdeRelacionada = 12;
          u.Preco = Coluna == "3" ? 150 : Coluna == "1" ? 200 : 999;
          u.Recno = recnoA;
        }
        return u;
      });
  const struct {
    const char* campo;
    const char* digitado;
  } entradas[] = {{"codigo", "A"}, {"codigofornecedor", "CX-A"}};
  int n = 0;
  for (const auto& e : entradas) {
    SCOPED_TRACE(e.campo);
    documento("Venda", "1", QStringLiteral("VN-0000006%1/07").arg(++n), "JOSE", [](SessaoMovimento& s) {
      s.Config.UnidadeRelacionada = true;
      s.Base.Config.TipoPrecoAplicar = "4";  // the till starts on the third column
    });
    TZQuery& it = arq_->Itens();
    arq_->IncluiLinha(it);
    it.FieldByName(e.campo)->SetText(e.digitado);
    EXPECT_EQ(item("unidade"), "CX");
    EXPECT_DOUBLE_EQ(it.FieldByName("precovenda")->AsFloat(), 150);
    it.Cancel();
  }
  DefineEscolheUnidadeRelacionada({});
}

TEST_F(ItensMovimentoTest, UnidadeMenorQueADoProdutoMoveSuaFracao) {
  p.executa("insert into unidade (descricao,unidade,relacao) values ('G','G',1)");
  p.executa("update estoque set saldo=1000 where codigo='A'");
  const QString recnoA = valor("select recno from estoque where codigo='A'");
  DefineEscolheUnidadeRelacionada([recnoA](const QString&, const QString& Codigo, const QString&, const QString&) {
    EscolhaUnidadeRelacionada u;
    if (Codigo == "G-A") {
      u.Unidade = "G";
      u.QtdeRelacionada = 0.001;
      u.Preco = 0.05;
      u.Recno = recnoA;
    }
    return u;
  });
  documento("Venda", "1", "VN-00000051/07", "JOSE", [](SessaoMovimento& s) { s.Config.UnidadeRelacionada = true; });
  TZQuery& it = arq_->Itens();
  arq_->IncluiLinha(it);
  it.FieldByName("codigofornecedor")->SetText("G-A");
  it.FieldByName("qtde")->SetText("500");
  it.Post();
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(valor("select concat(unidade,'|',qtderelacionada+0e0,'|',total+0e0) from vendadet"), "G|0.001|25");
  EXPECT_DOUBLE_EQ(saldo("A"), 999.5);
  ASSERT_TRUE(altera("A", {"qtde=250"}));
  EXPECT_DOUBLE_EQ(saldo("A"), 999.75);
  tela_.modoItens = true;
  arq_->ExclusaoItemLiberada = true;
  ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
  EXPECT_TRUE(arq_->ExcluiItem());
  EXPECT_DOUBLE_EQ(saldo("A"), 1000);
  // Bought by the gram, the cost is of the product's own unit and the average
  // weighs the half kilo bought against the thousand kilos in stock.
  DefineEscolheUnidadeRelacionada([recnoA](const QString&, const QString& Codigo, const QString&, const QString&) {
    EscolhaUnidadeRelacionada u;
    if (Codigo == "G-A") {
      u.Unidade = "G";
      u.QtdeRelacionada = 0.001;
      u.Recno = recnoA;
    }
    return u;
  });
  p.executa("update estoque set precocusto=30,customedio=30,atualizado=null where codigo='A'");
  documento("Compra", "2", "CP-00000051/07", "ACME", [](SessaoMovimento& s) {
    s.Config.UnidadeRelacionada = true;
    s.Config.CustoMudaValor = true;
    s.Config.metodocalculocustomedio = true;
  });
  TZQuery& compra = arq_->Itens();
  arq_->IncluiLinha(compra);
  compra.FieldByName("codigofornecedor")->SetText("G-A");
  compra.FieldByName("qtde")->SetText("500");
  compra.FieldByName("precovenda")->SetText("0,05");
  compra.Post();
  DefineEscolheUnidadeRelacionada({});
  EXPECT_DOUBLE_EQ(saldo("A"), 1000.5);
  EXPECT_EQ(valor("select concat(precocusto+0e0,'|',customedio+0e0) from estoque where codigo='A'"), "50|30.01");  // ((1000 - 0.5) x 30 + 0.5 x 50) / 1000
}

TEST_F(ItensMovimentoTest, DescricaoKitNumeroDoItemEUltimoPreco) {
  // Two products of one description: the description gives the first; an
  // unknown description is refused.
  produto("A2", 5, 99);
  p.executa("update estoque set descricao='PRODUTO A' where codigo='A2'");
  documento("Venda", "1", "VN-00000001/07");
  TZQuery& it = arq_->Itens();
  arq_->IncluiLinha(it);
  it.FieldByName("descricao")->SetText("produto a");
  EXPECT_EQ(item("descricao"), "PRODUTO A");
  EXPECT_FALSE(item("codigo").isEmpty());
  it.Cancel();
  arq_->IncluiLinha(it);
  EXPECT_THROW(it.FieldByName("descricao")->SetText("NADA DISSO"), EAbort);
  EXPECT_EQ(ultima(), "ana, Descrição de Produto não Existe !!!");
  it.Cancel();
  // A kit's code opens the kit window, but in the entries that take none.
  p.executa("insert into kit (kitcodigo,empresa) values ('K1','LOJA')");
  const struct {
    const char* Tipo;
    const char* Codigo;
    const char* Prefixo;
    bool Janela;
  } kits[] = {{"Venda", "1", "VN", true},
              {"Entrada Interna", "4", "EI", false},
              {"Transferência Entrada", "4", "EI", false},
              {"Compra", "2", "CP", true}};
  int n = 0;
  for (const auto& k : kits) {
    SCOPED_TRACE(k.Tipo);
    tela_.kits.clear();
    documento(QString::fromUtf8(k.Tipo), k.Codigo, QStringLiteral("%1-0000005%2/07").arg(k.Prefixo).arg(++n));
    digita("K1", {}, false);
    EXPECT_EQ(tela_.kits.size(), k.Janela ? 1 : 0);
    arq_->Itens().Cancel();
  }
  // A kit launched: the row is dropped and the header's total follows the items.
  tela_.aoMontarKit = [this](const QString&) {
    EstMovTeste::item("vendadet", "VN-00000001/07", "A", 30);
    return true;
  };
  documento("Venda", "1", "VN-00000001/07");
  EXPECT_FALSE(digita("K1", {}, false));
  EXPECT_EQ(arq_->Venda.FieldByName("total")->AsFloat(), 30);
  tela_.aoMontarKit = {};
  // A quotation numbers its items: 1, then the highest plus one; after a
  // fractional number, plus a tenth.
  documento("Orçamento", "3", "OR-00000001/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.estoquenegativoorcamentomovimento = true; });
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  EXPECT_EQ(valor("select group_concat(lucropresumido+0e0 order by recno) from osdet"), "1,2");
  p.executa("update osdet set lucropresumido=2.5 where codigo='B'");
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  EXPECT_EQ(valor("select group_concat(lucropresumido+0e0 order by recno) from osdet"), "1,2.5,2.6");
  // The customer's last price is offered; "SIM" takes it.
  cliente("MARIA");
  p.executa("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-00000090/07','1','MARIA',"
            "'2024-01-01')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,tipo) values ('LOJA','VN-00000090/07',"
            "'A',1,18,18,'1')");
  // A later sale whose lines of A were removed (R) or given back in an
  // exchange (X, [Troca]) sold nothing at their prices: the last price is 18.
  p.executa("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-00000089/07','1','MARIA',"
            "'2024-02-01')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,tipo,detalhada) values "
            "('LOJA','VN-00000089/07','A',1,15,15,'X','[Troca] PRODUTO A'),('LOJA','VN-00000089/07','A',1,16,16,'R','')");
  for (const char* resposta : {"SIM", "NAO"}) {
    SCOPED_TRACE(resposta);
    documento("Venda", "1", QStringLiteral("VN-0000009%1/07").arg(resposta == QString("SIM") ? 1 : 2), "MARIA",
              [](SessaoMovimento& s) { s.Config.ultimoprecovenda = true; });
    p.roteiro.responde(resposta);
    ASSERT_TRUE(digita("A", {}, false));
    EXPECT_EQ(ultima(), "ana, o último preço de Venda para MARIA foi 18,00 deseja usar este ?");
    EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("precovenda")->AsFloat(), resposta == QString("SIM") ? 18 : 20);
    arq_->Itens().Cancel();
  }
}

// The group's margin is measured on one unit of the product: a box of 12 at
// 60 sells a unit at 5, below a margin of 30 % over a purchase price of 5;
// at 120 it does not.
TEST_F(ItensMovimentoTest, MargemDoGrupoPorUnidadeDaCaixa) {
  p.executa("delete from grupo");
  p.executa("insert into grupo (descricao,margemlucro) values ('Papel',30)");
  p.executa("update estoque set grupo='Papel',precocompra=5,saldo=1000 where codigo='A'");
  const QString aviso = "a margem de lucro desse produto está inferior a margem definida na tabela de grupo !!!";
  int n = 0;
  for (const auto& [preco, avisa] : {std::pair{"60", true}, std::pair{"120", false}}) {
    SCOPED_TRACE(preco);
    documento("Venda", "1", QStringLiteral("VN-0000004%1/07").arg(++n));
    arq_->ExibirMargemAbaixo = true;
    p.roteiro.limpa();
    ASSERT_TRUE(digita("A", {"unidade=CX", "qtde=1"}, false));
    arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(12);
    arq_->Itens().FieldByName("precovenda")->SetText(QLatin1String(preco));
    arq_->Itens().Post();
    EXPECT_EQ(p.roteiro.textos().join('|').contains(aviso), avisa) << p.roteiro.textos().join('|').toStdString();
  }
}

// The customer's last price of a product sold in a box of 12 is offered per
// unit for a line in the product's own unit: 216 the box is 18 a unit.
TEST_F(ItensMovimentoTest, UltimoPrecoDeUmaCaixaOferecidoPorUnidade) {
  cliente("MARIA");
  p.executa("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-00000090/07','1','MARIA',"
            "'2024-01-01')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,qtderelacionada,unidade,precovenda,total,tipo) values "
            "('LOJA','VN-00000090/07','A',1,12,'CX',216,216,'1')");
  documento("Venda", "1", "VN-00000091/07", "MARIA", [](SessaoMovimento& s) { s.Config.ultimoprecovenda = true; });
  p.roteiro.responde("SIM");
  ASSERT_TRUE(digita("A", {}, false));
  EXPECT_EQ(ultima(), "ana, o último preço de Venda para MARIA foi 18,00 deseja usar este ?");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("precovenda")->AsFloat(), 18);
  arq_->Itens().Cancel();
}

// ---------------------------------------------------------------------------
// Seller, commission and the service-order columns
// ---------------------------------------------------------------------------

// Two employees of one name in two shops: the line's company's one is checked
// for dismissal and gives its rate; another shop's one entered first neither
// refuses nor pays it.
TEST_F(ItensMovimentoTest, VendedorDoItemEODaEmpresaDaLinha) {
  p.executa("update estoque set saldo=100 where codigo='B'");
  documento("Venda", "1", "VN-00000001/07");
  const struct {
    const char* Vendedores;  // Ana Paula of each company, in the order entered
    const char* Comissao;    // empty: refused
  } casos[] = {{"('Ana Paula','FILIAL',9,'2023-01-01'),('Ana Paula','LOJA',3,null)", "3"},
               {"('Ana Paula','FILIAL',9,null),('Ana Paula','LOJA',3,'2023-01-01')", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Vendedores);
    p.executa("delete from vendedor where nome='Ana Paula'");
    p.executa(QStringLiteral("insert into vendedor (nome,empresa,percentual,demissao) values ") + c.Vendedores);
    p.roteiro.limpa();
    ASSERT_TRUE(digita("B", {"qtde=1"}, false));
    bool aceito = true;
    try {
      arq_->Itens().FieldByName("vendedor")->SetText("Ana Paula");
    } catch (const EAbort&) {
      aceito = false;
    }
    EXPECT_EQ(aceito, *c.Comissao != 0);
    if (aceito) EXPECT_EQ(arq_->Itens().FieldByName("comissao")->AsFloat(), QString(c.Comissao).toDouble());
    else EXPECT_EQ(ultima(), "ana, Funcionário ou Vendedor foi demitido não será possível usar esse nome !!!");
    arq_->Itens().Cancel();
  }
}

TEST_F(ItensMovimentoTest, VendedorEComissaoDoItem) {
  p.executa("insert into revenda (nome,id_revenda) values ('Rui Demitido',12)");
  p.executa("update estoque set comissaovalorproduto=2 where codigo='A'");
  p.executa("update estoque set saldo=100 where codigo='B'");
  documento("Venda", "1", "VN-00000001/07");
  const struct {
    const char* Digitado;
    const char* Vendedor;  // empty: refused
    const char* Mensagem;
  } casos[] = {{"Rui Demitido", "", "ana, Funcionário ou Vendedor foi demitido não será possível usar esse nome !!!"},
               {"revenda antiga", "",
                "ana, funcionário / revenda foi demitido ou desativada, não será possível usar esse nome !!!"},
               {"Ninguem", "", "ana, funcionário / revenda não Cadastrado !!!"},
               {"revenda ativa", "Revenda Ativa", ""},
               {"maria souza", "Maria Souza", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Digitado);
    p.roteiro.limpa();
    ASSERT_TRUE(digita("B", {"qtde=1"}, false));
    bool aceito = true;
    try {
      arq_->Itens().FieldByName("vendedor")->SetText(c.Digitado);
    } catch (const EAbort&) {
      aceito = false;
    }
    EXPECT_EQ(aceito, QString(c.Vendedor) != "");
    if (aceito) EXPECT_EQ(item("vendedor"), c.Vendedor);
    else EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
    arq_->Itens().Cancel();
  }
  // Another shop's dismissed seller and reseller bear the names of the
  // document's company's active ones (entered first): these are taken.
  vendedoresDemitidosDeOutraLoja();
  for (const char* nome : {"Revenda Ativa", "Maria Souza"}) {
    SCOPED_TRACE(nome);
    ASSERT_TRUE(digita("B", {"qtde=1"}, false));
    EXPECT_NO_THROW(arq_->Itens().FieldByName("vendedor")->SetText(QLatin1String(nome)));
    EXPECT_EQ(item("vendedor"), QLatin1String(nome));
    arq_->Itens().Cancel();
  }
  // A value of 2 a unit on 3 units; the seller's own percent on another product.
  ASSERT_TRUE(digita("A", {"qtde=3", "vendedor=Maria Souza"}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vlcomissao")->AsFloat(), 6);
  arq_->Itens().Cancel();
  // One box of 12: the value per unit of the product on its 12 units.
  ASSERT_TRUE(digita("A", {"qtde=1"}, false));
  arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(12);  // as the unit chooser leaves it
  arq_->Itens().FieldByName("vendedor")->SetText("Maria Souza");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vlcomissao")->AsFloat(), 24);
  arq_->Itens().Cancel();
  ASSERT_TRUE(digita("B", {"qtde=2", "vendedor=maria souza"}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("comissao")->AsFloat(), 5);
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vlcomissao")->AsFloat(), 0.5);
  arq_->Itens().FieldByName("vlcomissao")->SetText("1");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("comissao")->AsFloat(), 10);
  arq_->Itens().Post();
  EXPECT_EQ(valor("select concat(vendedor,'|',comissao+0e0,'|',vlcomissao+0e0) from vendadet"), "Maria Souza|10|1");
  // The next item takes the seller of the last one stored.
  ASSERT_TRUE(digita("B", {}, false));
  EXPECT_EQ(item("vendedor"), "Maria Souza");
  arq_->Itens().Cancel();
  // A commission value typed on an item of total 0 keeps the percent.
  ASSERT_TRUE(digita("B", {}, false));
  arq_->Itens().FieldByName("comissao")->SetAsFloat(3);
  arq_->Itens().FieldByName("vlcomissao")->SetText("4");
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vlcomissao")->AsFloat(), 4);
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("comissao")->AsFloat(), 3);
  arq_->Itens().Cancel();
  // A service order requiring a commissioned seller.
  documento("Ordem de Serviço", "0", "OS-00000001/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.petcomissionadoexige = true; });
  VendedorUltimoItemLimpo();
  EXPECT_FALSE(digita("A", {"qtde=1"}));
  EXPECT_EQ(ultima(), "ana comissionado configurado como obrigatório !!!");
  arq_->Itens().Cancel();
  EXPECT_TRUE(digita("A", {"qtde=1", "vendedor=Pedro Lima"}));
}

// A product's commission amount a unit makes the item's commission at the cent,
// rounded once, as at the till: 0,1249 a unit on one unit is 0,12 and 0,25 on
// half a unit is 0,13, where the fraction of a cent was stored (0,1249, 0,125).
TEST_F(ItensMovimentoTest, ComissaoPorUnidadeNoCentavo) {
  const struct {
    const char *porUnidade, *qtde, *vlcomissao;
  } casos[] = {{"0.1249", "1", "0.12"}, {"0.25", "0,5", "0.13"}, {"2", "3", "6"}};
  documento("Venda", "1", "VN-00000001/07");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.porUnidade) + " x " + c.qtde);
    VendedorUltimoItemLimpo();
    p.executa("delete from vendadet");
    p.executa(QString("update estoque set comissaovalorproduto=%1 where codigo='A'").arg(c.porUnidade));
    ASSERT_TRUE(digita("A", {QString("qtde=") + c.qtde, "vendedor=Maria Souza"})) << ultima().toStdString();
    EXPECT_EQ(valor("select concat(vlcomissao+0e0) from vendadet"), QString::fromLatin1(c.vlcomissao));
  }
}

// The seller a new item carries from the last one earns on it what a seller
// typed earns: the product's 2,00 a unit on 3 units is 6,00, whichever way the
// seller came and whether typed before or after the quantity, where the carried
// seller's own 5 % of the line (3,00) was stored. A commission the user typed
// stays as typed.
TEST_F(ItensMovimentoTest, ComissaoPorUnidadeComVendedorDoItemAnterior) {
  p.executa("update estoque set comissaovalorproduto=2 where codigo='A'");
  p.executa("update estoque set saldo=100");
  documento("Venda", "1", "VN-00000001/07");
  const struct {
    const char* caso;
    bool carregado;  // the seller carried from the item stored before
    QStringList campos;
    const char* vlcomissao;
  } casos[] = {{"vendedor digitado", false, {"qtde=3", "vendedor=Maria Souza"}, "6"},
               {"vendedor digitado antes da quantidade", false, {"vendedor=Maria Souza", "qtde=3"}, "6"},
               {"vendedor carregado", true, {"qtde=3"}, "6"},
               {"vendedor carregado e redigitado", true, {"qtde=3", "vendedor=Maria Souza"}, "6"},
               {"comissão digitada", true, {"qtde=3", "vlcomissao=4"}, "4"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    VendedorUltimoItemLimpo();
    p.executa("delete from vendadet");
    if (c.carregado) {
      ASSERT_TRUE(digita("B", {"qtde=1", "vendedor=Maria Souza"})) << ultima().toStdString();
      ASSERT_EQ(item("vendedor"), "Maria Souza");
    }
    ASSERT_TRUE(digita("A", c.campos)) << ultima().toStdString();
    EXPECT_EQ(item("vendedor"), "Maria Souza");
    EXPECT_EQ(valor("select concat(round(vlcomissao,2)+0e0) from vendadet where codigo='A'"),
              QString::fromLatin1(c.vlcomissao));
  }
}

// A stored item given another quantity earns its seller's value a unit on the
// units it holds now, as a seller paid by percent earns on its new total: 3
// units at 2,00 stored 6,00, and 5 units are 10,00, where the 6,00 of the
// former quantity stayed. A commission that is not the value a unit on the
// stored units (typed, or the product's value changed since) stays as stored.
TEST_F(ItensMovimentoTest, ComissaoPorUnidadeNaAlteracaoDoItem) {
  p.executa("update estoque set saldo=100");
  documento("Venda", "1", "VN-00000001/07");
  const struct {
    const char* caso;
    const char* gravada;  // the commission stored, else the one the seller gave
    QStringList campos;
    const char* vlcomissao;
  } casos[] = {{"quantidade alterada", nullptr, {"qtde=5"}, "10"},
               {"preço alterado", nullptr, {"precovenda=12"}, "6"},
               {"comissão que não é a da unidade", "4", {"qtde=5"}, "4"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    VendedorUltimoItemLimpo();
    p.executa("update estoque set comissaovalorproduto=2 where codigo='A'");
    p.executa("delete from vendadet");
    ASSERT_TRUE(digita("A", {"qtde=3", "vendedor=Maria Souza"})) << ultima().toStdString();
    ASSERT_EQ(valor("select concat(round(vlcomissao,2)+0e0) from vendadet"), "6");
    if (c.gravada) {
      p.executa(QString("update vendadet set vlcomissao=%1").arg(c.gravada));
      arq_->Itens().Refresh();
    }
    ASSERT_TRUE(altera("A", c.campos)) << ultima().toStdString();
    EXPECT_EQ(valor("select concat(round(vlcomissao,2)+0e0) from vendadet"), QString::fromLatin1(c.vlcomissao));
  }
}

// The edit of a stored item's quantity at "a0" while "12" stores a commission
// typed on it: what "12" stored stays (4,00), where the value a unit read when
// the edit began was put over it (10,00).
TEST_F(ItensMovimentoTest, ComissaoPorUnidadeNaoCobreAComissaoDeOutraEstacao) {
  p.executa("update estoque set saldo=100,comissaovalorproduto=2 where codigo='A'");
  documento("Venda", "1", "VN-00000001/07");
  VendedorUltimoItemLimpo();
  ASSERT_TRUE(digita("A", {"qtde=3", "vendedor=Maria Souza"})) << ultima().toStdString();
  DuasEstacoes e(p.amb);
  TZQuery& it = arq_->Itens();
  ASSERT_TRUE(it.Locate("codigo", "A"));
  it.Edit();
  it.FieldByName("qtde")->SetText("5");
  e.B.executa("update vendadet set vlcomissao=4 where codigo='A'");
  ASSERT_NO_THROW(it.Post()) << ultima().toStdString();
  EXPECT_EQ(valor("select concat(cast(qtde as double),'/',round(vlcomissao,2)+0e0) from vendadet"), "5/4");
}

// A quotation line marked to convert 4 of its 5 units keeps its quantity at
// least at those 4: lowered to 3 it is refused (the conversion would sell 4 of
// 3 and leave the line negative), at 4 it goes.
TEST_F(ItensMovimentoTest, QuantidadeNaoFicaAbaixoDaQuantidadeAConverter) {
  documento("Orçamento", "3", "OR-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=5"}));
  ASSERT_TRUE(altera("A", {"altura=4"}));
  p.roteiro.limpa();
  EXPECT_FALSE(altera("A", {"qtde=3"}));
  EXPECT_EQ(ultima(), "ana, a quantidade a ser convertida não pode ser maior que a quantidade orçada !!!");
  arq_->Itens().Cancel();
  EXPECT_EQ(valor("select concat(qtde+0e0,'/',altura+0e0) from osdet"), "5/4");
  EXPECT_TRUE(altera("A", {"qtde=4"}));
  EXPECT_EQ(valor("select concat(qtde+0e0,'/',altura+0e0) from osdet"), "4/4");
}

TEST_F(ItensMovimentoTest, CamposDaOrdemDeServico) {
  documento("Orçamento", "3", "OR-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=5"}));
  const struct {
    const char* Altura;
    bool Aceita;
  } alturas[] = {{"5", true}, {"0", true}, {"6", false}, {"-1", false}};
  for (const auto& a : alturas) {
    SCOPED_TRACE(a.Altura);
    EXPECT_EQ(altera("A", {QStringLiteral("altura=") + a.Altura}), a.Aceita);
    arq_->Itens().Cancel();
  }
  // The end of the service: while entering, any; afterwards only with the right.
  for (bool direito : {false, true}) {
    SCOPED_TRACE(direito);
    documento("Ordem de Serviço", "0", QStringLiteral("OS-0000000%1/07").arg(direito ? 2 : 1), "JOSE",
              [direito](SessaoMovimento& s) {
                if (direito) s.Base.Config.ListaDireitos << "osalterarfimservico";
              });
    ASSERT_TRUE(digita("A", {"qtde=1", "terminoservico=10/03/24 10:00"}));
    p.roteiro.limpa();
    EXPECT_EQ(altera("A", {"terminoservico=11/03/24 10:00"}), direito);
    if (!direito) EXPECT_EQ(ultima(), "ana, você não tem direito a alterar o final do serviço !!!");
    arq_->Itens().Cancel();
  }
  // An order's item shows its supplier's trade name; a deleted supplier none.
  p.executa("insert into fornec (fantasia,id_fornecedor) values ('FORN ZETA',77)");
  p.executa("update osdet set id_fornecedor=77 where numero='OS-00000002/07'");
  p.executa("update osdet set id_fornecedor=78 where numero='OS-00000001/07'");
  documento("Ordem de Serviço", "0", "OS-00000009/07");
  for (const char* n : {"OS-00000002/07", "OS-00000001/07"}) {
    ASSERT_TRUE(arq_->Venda.Locate("numero", n));
    arq_->MontaDetalhe("recno");
    EXPECT_EQ(item("fornecedor"), QString(n) == "OS-00000002/07" ? "FORN ZETA" : "");
  }
}

// ---------------------------------------------------------------------------
// The posting's further checks
// ---------------------------------------------------------------------------

TEST_F(ItensMovimentoTest, VerificacoesDaGravacaoEmOrdem) {
  p.executa("delete from ipi");
  p.executa("insert into ipi (codigoipi) values ('50')");
  const struct {
    const char* Caso;
    const char* Campos;  // columns typed after the quantity, "col=value;..."
    const char* Mensagem;
  } casos[] = {
      {"ipi", "ipicst=99", "ana, código situação tributária do Ipi [ 99 ] não existe, verifique !!!"},
      {"ipi ok", "ipicst=50", ""},
      {"sittrib", "sittrib=999", "ana, código situação tributária [ 999 ] não existe, verifique !!!"},
      {"natureza", "natureza=9999", "ana, Natureza da Operação não existe, verifique !!!"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    documento("Venda", "1", QStringLiteral("VN-0000007%1/07").arg(++n));
    p.roteiro.limpa();
    QStringList campos{"qtde=1"};
    campos << QString(c.Campos).split(u';');
    const bool aceito = digita("A", campos);
    EXPECT_EQ(aceito, QString(c.Mensagem).isEmpty());
    if (!aceito) EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
    arq_->Itens().Cancel();
  }
  EXPECT_EQ(itens(), 1);
  // The MVA above 0.99 asks; either answer stores.
  documento("Venda", "1", "VN-00000081/07");
  p.roteiro.responde("NAO");
  ASSERT_TRUE(digita("A", {"qtde=1", "mva=0,995"}));
  EXPECT_EQ(ultima(), "ana o valor do Mva nao pode ser maior que 1, se por exemplo for 35% represente como 0,35 , mas "
                      "se você tem certeza do valor responda (sim)");
  p.roteiro.limpa();
  ASSERT_TRUE(digita("A", {"qtde=1", "mva=0,99"}));
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  // A batch required: an unknown one; none while an unexpired one exists.
  p.executa("insert into validade (empresa,codigo,lote,saldo,validade) values ('LOJA','A','L1',10,'2099-01-01')");
  documento("Venda", "1", "VN-00000082/07", "JOSE", [](SessaoMovimento& s) { s.Config.movimentoexigirlote = true; });
  EXPECT_FALSE(digita("A", {"qtde=1", "lote=L9"}));
  EXPECT_EQ(ultima(), "ana lote não encontrado para esse código [A] e empresa [LOJA] use F3 para escolher !!!");
  arq_->Itens().Cancel();
  EXPECT_FALSE(digita("A", {"qtde=1"}));
  EXPECT_TRUE(ultima().startsWith("ana foi definido na configuração que o lote do produto tem que ser obrigatório"));
  arq_->Itens().Cancel();
  EXPECT_TRUE(digita("A", {"qtde=1", "lote=L1"}));
  // The return limit: 50 % of the last sale of 100.
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data) values ('LOJA','VN-00000099/07','1','JOSE',"
            "100,curdate())");
  documento("Devolução do Cliente", "7", "DV-00000001/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.percentualdevolucaoconsignacao = 50; });
  EXPECT_FALSE(digita("A", {"qtde=3"}));
  EXPECT_EQ(ultima(), "ana o total da Devolução não pode exceder 50 % da última venda VN-00000099/07 R$ 100,00");
  arq_->Itens().Cancel();
  EXPECT_TRUE(digita("A", {"qtde=2"}));
  // On the cent: 30 % of 33,30 is 9,99 (9,989999999999998 in double), so a
  // return of 9,99 is within it; 10,00 is not.
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data) values ('LOJA','VN-00000100/07','1','JOSE',"
            "33.3,curdate())");
  documento("Devolução do Cliente", "7", "DV-00000002/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.percentualdevolucaoconsignacao = 30; });
  EXPECT_FALSE(digita("A", {"qtde=1", "precovenda=10"}));
  arq_->Itens().Cancel();
  EXPECT_TRUE(digita("A", {"qtde=1", "precovenda=9,99"})) << ultima().toStdString();
  // The last sale is the document's company's: another company's sale to the
  // customer under a higher number of its own counter sets no limit here.
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data) values ('FILIAL','VN-00000900/07','1','JOSE',"
            "1,curdate())");
  documento("Devolução do Cliente", "7", "DV-00000003/07", "JOSE",
            [](SessaoMovimento& s) { s.Config.percentualdevolucaoconsignacao = 30; });
  EXPECT_TRUE(digita("A", {"qtde=1", "precovenda=9,99"})) << ultima().toStdString();
  arq_->Itens().Cancel();
  EXPECT_FALSE(digita("A", {"qtde=1", "precovenda=10"}));
  EXPECT_EQ(ultima(), "ana o total da Devolução não pode exceder 30 % da última venda VN-00000100/07 R$ 33,30");
  arq_->Itens().Cancel();
  // A consigned sale keeps what was returned of it, by its own company's
  // return: another company's return of that number (whose item's fiscal
  // class reads as this item's recno) holds nothing back.
  documento("Venda Consignada", "A", "VC-00000001/07", "JOSE", {}, "destinatario='[DC-00000001/07]'");
  ASSERT_TRUE(digita("A", {"qtde=3"}));
  const QString recno = valor("select recno from vendadet where numero='VC-00000001/07'");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,classificacaofiscal) values ('FILIAL',"
            "'DC-00000001/07','A',3,'B','" + recno + "')");
  EXPECT_TRUE(altera("A", {"qtde=2,5"})) << ultima().toStdString();
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,classificacaofiscal) values ('LOJA',"
            "'DC-00000001/07','A',2,'B','" + recno + "')");
  EXPECT_FALSE(altera("A", {"qtde=1"}));
  EXPECT_EQ(ultima(), "ana quantidade [1] não pode ser menor que o devolvido [2] !!!");
  arq_->Itens().Cancel();
  EXPECT_TRUE(altera("A", {"qtde=2"}));
  // Counted in the line's units: the line of boxes of 12 holds 2 boxes, and
  // 30 units returned are 2,5 of them; 18 units (1,5 box) are not.
  p.executa("update vendadet set qtderelacionada=12 where recno=" + recno);
  p.executa("update vendadet set qtde=30,qtderelacionada=1 where numero='DC-00000001/07' and empresa='LOJA'");
  arq_->Itens().Refresh();
  EXPECT_FALSE(altera("A", {"qtde=2"}));
  EXPECT_EQ(ultima(), "ana quantidade [2] não pode ser menor que o devolvido [2,5] !!!");
  arq_->Itens().Cancel();
  p.executa("update vendadet set qtde=18 where numero='DC-00000001/07' and empresa='LOJA'");
  EXPECT_TRUE(altera("A", {"qtde=2"})) << ultima().toStdString();
}

// A consignment return's quantity is capped at what was consigned, in the
// return line's units: 2 boxes of 12 consigned take 18 units back, and 30 are
// brought down to the 24 there were; in packs of 5 they are 4,8 packs, and in
// boxes of 18 they are 1,3333.
TEST_F(ItensMovimentoTest, DevolucaoDeConsignacaoLimitadaNasUnidades) {
  cabecalho("venda", "VC-00000001/07", "A", "JOSE", 240, "data=curdate()");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,qtderelacionada,unidade,precovenda,total,tipo) values "
            "('LOJA','VC-00000001/07','A',2,12,'CX',120,240,'A')");
  const QString recno = valor("select recno from vendadet where numero='VC-00000001/07'");
  documento("Devolução Venda Consignada", "B", "CD-00000001/07", "JOSE", {}, "placa='VC-00000001/07'");
  const struct {
    const char* Digitado;
    double Fator;  // the units one of the return line's unit holds
    double Fica;
    const char* Aviso;
  } casos[] = {{"18", 1, 18, ""},
               {"30", 1, 24, "ana, quantidade Devolvida maior que a Quantidade Consignada=24 !!!"},
               {"5", 5, 4.8, "ana, quantidade Devolvida maior que a Quantidade Consignada=4,8 !!!"},
               {"2", 18, 1.3333, "ana, quantidade Devolvida maior que a Quantidade Consignada=1,3333 !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(QString::number(c.Fator).toStdString() + " " + c.Digitado);
    p.roteiro.limpa();
    // The line as the consigned items' lookup hands it over, in units.
    TZQuery& it = arq_->Itens();
    arq_->IncluiLinha(it);
    it.FieldByName("codigo")->SetText("A");
    it.FieldByName("classificacaofiscal")->SetAsString(recno);
    it.FieldByName("qtderelacionada")->SetAsFloat(c.Fator);
    it.FieldByName("qtde")->SetText(QString::fromLatin1(c.Digitado));
    EXPECT_DOUBLE_EQ(it.FieldByName("qtde")->AsFloat(), c.Fica);
    EXPECT_EQ(p.roteiro.textos().join(u'|'), c.Aviso);
    arq_->Itens().Cancel();
  }
  // Another return took 18 units back already: the posting counts them in
  // this line's packs of 5 (3,6) and refuses 2 packs more of the 4,8 there were.
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,qtderelacionada,unidade,tipo,classificacaofiscal) "
            "values ('LOJA','CD-00000002/07','A',18,1,'UN','B','" + recno + "')");
  p.roteiro.limpa();
  TZQuery& it = arq_->Itens();
  arq_->IncluiLinha(it);
  // The line as the consigned items' lookup hands it over.
  for (const char* c : {"codigo", "descricao"}) it.FieldByName(c)->SetAsString("A");
  it.FieldByName("unidade")->SetAsString("UN");
  it.FieldByName("precovenda")->SetAsFloat(50);
  it.FieldByName("classificacaofiscal")->SetAsString(recno);
  it.FieldByName("qtderelacionada")->SetAsFloat(5);
  it.FieldByName("qtde")->SetText("2");
  EXPECT_THROW(it.Post(), EAbort);
  EXPECT_EQ(ultima(), "ana, o ítem não foi gravado, nada foi alterado: a quantidade devolvida [2] passa da "
                      "consignada: Consignada [ 4,8 ] já Devolvida [ 3,6 ]");
  arq_->Itens().Cancel();
}

// A consigned line's discount is of each unit: the units a return gives back
// take it back with them, the return's discount being its whole line's. 3 of 5
// consigned at 20,00 with 2,00 off each come back as 54,00, where the 2,00
// handed over stayed the whole return's (58,00); capped at the 5 consigned,
// 90,00; a box of 12 at 240,00 with 24,00 off, 216,00.
TEST_F(ItensMovimentoTest, DevolucaoConsignadaLevaODescontoDeCadaUnidade) {
  const struct {
    const char *Consignado, *Digitado, *Fica;  // Consignado: qtde,qtderelacionada,precovenda,vldesconto
  } casos[] = {{"5,1,20,2", "3", "3|54|6"},
               {"5,1,20,2", "7", "5|90|10"},
               {"2,12,240,24", "1", "1|216|24"},
               {"5,1,20,0", "3", "3|60|0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Consignado) + " " + c.Digitado);
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + t);
    const QStringList v = QString::fromLatin1(c.Consignado).split(u',');
    cabecalho("venda", "VC-00000001/07", "A", "JOSE", 0);
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,qtderelacionada,unidade,"
                             "precovenda,vldesconto,total,tipo) values ('LOJA','VC-00000001/07','A','PRODUTO A',%1,%2,"
                             "'UN',%3,%4,(%3-%4)*%1,'A')")
                  .arg(v[0], v[1], v[2], v[3]));
    const QString recno = valor("select recno from vendadet where numero='VC-00000001/07'");
    documento("Devolução Venda Consignada", "B", "CD-00000001/07", "JOSE", {}, "placa='VC-00000001/07'");
    // The line as the consigned items' lookup hands it over.
    TZQuery& it = arq_->Itens();
    arq_->IncluiLinha(it);
    for (const char* col : {"codigo", "descricao"}) it.FieldByName(col)->SetAsString("A");
    it.FieldByName("unidade")->SetAsString("UN");
    it.FieldByName("precovenda")->SetAsString(v[2]);
    it.FieldByName("vldesconto")->SetAsString(v[3]);
    it.FieldByName("classificacaofiscal")->SetAsString(recno);
    it.FieldByName("qtderelacionada")->SetAsString(v[1]);
    it.FieldByName("qtde")->SetText(QString::fromLatin1(c.Digitado));
    it.Post();
    EXPECT_EQ(valor("select concat_ws('|',qtde+0e0,total+0e0,vldesconto+0e0) from vendadet where "
                    "numero='CD-00000001/07'"),
              c.Fica);
  }
}

TEST_F(ItensMovimentoTest, SerialObrigatorioAbreAJanelaAntes) {
  p.executa("delete from seriecp");
  p.executa("delete from serievn");
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  documento("Venda", "1", "VN-00000001/07", "JOSE", [](SessaoMovimento& s) { s.Config.obrigatoriolancarserial = true; });
  EXPECT_FALSE(digita("A", {"qtde=1"}));
  EXPECT_EQ(tela_.seriais, QStringList{"A|1|1"});
  EXPECT_EQ(ultima(), "ana, esse código deve ser informado o número de série !!!");
  EXPECT_EQ(itens(), 0);
  arq_->Itens().Cancel();
  tela_.aoLancarSeriais = [this](const ItemSerial& i) {
    p.executa("insert into serievn (empresa,codigo,codigobarra,numero) values ('LOJA','" + i.Codigo + "','S1','" +
              i.Numero + "')");
  };
  EXPECT_TRUE(digita("A", {"qtde=1"}));
  tela_.aoLancarSeriais = {};
  // The stored item edited to 3: the window gets the 3 typed and the 1 read.
  p.executa("delete from serievn");
  std::optional<double> lida;
  tela_.aoLancarSeriais = [&](const ItemSerial& i) { lida = i.QtdeLida; };
  EXPECT_FALSE(altera("A", {"qtde=3"}));
  EXPECT_EQ(tela_.seriais.last(), "A|1|3");
  EXPECT_EQ(lida, std::optional<double>(1));
  arq_->Itens().Cancel();
  // The launch aborted in the window, one serial left (its delete refused):
  // the window cancelled the new item, and its posting stores nothing.
  tela_.aoLancarSeriais = [this](const ItemSerial& i) {
    p.executa("insert into serievn (empresa,codigo,codigobarra,numero) values ('LOJA','" + i.Codigo + "','S1','" +
              i.Numero + "')");
    ASSERT_NE(tela_.itensDosSeriais, nullptr);
    tela_.itensDosSeriais->Cancel();
  };
  const int antes = itens();
  EXPECT_FALSE(digita("A", {"qtde=2"}));
  EXPECT_EQ(itens(), antes);
  EXPECT_EQ(valor("select count(*) from vendadet where qtde=2"), "0");
  tela_.aoLancarSeriais = {};
}

// A line lowered below the serials launched for it (3 sold or bought, the
// line edited to 1): refused, the line keeps its quantity and the serials stay
// its own; raised it is stored. Lowered from 3 to the 2 serials it held while
// "12" launches a third holding the line: refused on the serials as launched
// when the posting holds the line.
TEST_F(ItensMovimentoTest, QuantidadeAbaixoDosSeriaisLancadosRecusada) {
  const auto recusa = [](const char* Qtde, int Seriais) {
    return QStringLiteral("ana, a quantidade [%1] é menor que a de números de série lançados para o produto [%2], "
                          "exclua os seriais que sobram antes de diminuir a quantidade !!!")
        .arg(QString::fromLatin1(Qtde))
        .arg(Seriais);
  };
  const struct {
    const char *Tipo, *Codigo, *Numero, *Cliente, *Tabela;
  } casos[] = {
      {"Venda", "1", "VN-00000001/07", "JOSE", "serievn"},
      {"Compra", "2", "CP-00000001/07", "ACME", "seriecp"},
  };
  const auto lanca = [this](const char* Tabela, const char* Numero, const QStringList& Seriais) {
    for (const QString& s : Seriais)
      p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('LOJA','%2','A','%3')")
                    .arg(QString::fromLatin1(Tabela), QString::fromLatin1(Numero), s));
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    for (const char* t : {"venda", "vendadet", "seriecp", "serievn", "serie"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    documento(QString::fromUtf8(c.Tipo), c.Codigo, c.Numero, c.Cliente);
    ASSERT_TRUE(digita("A", {"qtde=3"})) << ultima().toStdString();
    lanca(c.Tabela, c.Numero, {"S1", "S2", "S3"});
    p.roteiro.limpa();
    EXPECT_FALSE(altera("A", {"qtde=1"}));
    EXPECT_EQ(ultima(), recusa("1", 3));
    arq_->Itens().Cancel();
    EXPECT_EQ(valor("select qtde+0e0 from vendadet where codigo='A'"), "3");
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ") + QString::fromLatin1(c.Tabela)), "3");
    EXPECT_TRUE(altera("A", {"qtde=4"})) << ultima().toStdString();
    EXPECT_EQ(valor("select qtde+0e0 from vendadet where codigo='A'"), "4");
  }
  // Two serials on a line of 3 lowered to 2, a third launched by 12 meanwhile.
  p.executa("delete from serievn");
  p.executa("delete from vendadet");
  p.executa("delete from venda");
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=3"})) << ultima().toStdString();
  lanca("serievn", "VN-00000001/07", {"S1", "S2"});
  const QString linha = valor("select recno from vendadet where codigo='A'");
  DuasEstacoes e(p.amb);
  p.roteiro.limpa();
  bool gravou = true;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno from vendadet where recno=" + linha + " for update",
       "insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-00000001/07','A','S3')"},
      "from vendadet where", [&] { gravou = altera("A", {"qtde=2"}); }));
  EXPECT_FALSE(gravou);
  EXPECT_EQ(ultima(), recusa("2", 3));
  arq_->Itens().Cancel();
  EXPECT_EQ(valor("select qtde+0e0 from vendadet where codigo='A'"), "3");
}

// A sale of A in two lines of 2, three serials launched for the product: the
// serials name the product, not a line, so the second line lowered to 1 leaves
// room for them with the first and is stored; the first lowered to 1 too would
// leave room for two and is refused.
TEST_F(ItensMovimentoTest, QuantidadeDeUmaDasLinhasDoProdutoAcimaDosSeriais) {
  const QStringList recnos = vendaDeAEmDuasLinhasComTresSeriais();
  ASSERT_EQ(recnos.size(), 2);
  const auto baixa = [this](const QString& Recno) {
    try {
      TZQuery& it = arq_->Itens();
      if (!it.Locate("recno", Recno)) return false;
      it.Edit();
      it.FieldByName("qtde")->SetText("1");
      it.Post();
      return true;
    } catch (const EAbort&) {
      arq_->Itens().Cancel();
      return false;
    }
  };
  EXPECT_TRUE(baixa(recnos[1])) << ultima().toStdString();
  EXPECT_EQ(p.linhas("select qtde+0e0 from vendadet where codigo='A' order by recno"), (QStringList{"2", "1"}));
  p.roteiro.limpa();
  EXPECT_FALSE(baixa(recnos[0]));
  EXPECT_EQ(ultima(), "ana, a quantidade [1] é menor que a de números de série lançados para o produto [3], exclua os "
                      "seriais que sobram antes de diminuir a quantidade !!!");
  EXPECT_EQ(p.linhas("select qtde+0e0 from vendadet where codigo='A' order by recno"), (QStringList{"2", "1"}));
}

// A sale or purchase of A in two lines of 2 with three serials, "12" lowering
// the first line to 1 while this workstation lowers the second: the second
// counts the first as "12" stores it, so it is refused, where both went and
// the product kept three serials on two units.
TEST_F(ItensMovimentoTest, LinhaDoProdutoBaixadaEmOutraEstacaoContaNosSeriais) {
  const struct {
    const char *Tipo, *Codigo, *Numero, *Cliente, *Tabela;
  } casos[] = {
      {"Venda", "1", "VN-00000001/07", "JOSE", "serievn"},
      {"Compra", "2", "CP-00000001/07", "ACME", "seriecp"},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    for (const char* t : {"venda", "vendadet", "seriecp", "serievn", "serie"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    documento(QString::fromUtf8(c.Tipo), c.Codigo, c.Numero, c.Cliente);
    ASSERT_TRUE(digita("A", {"qtde=2"})) << ultima().toStdString();
    ASSERT_TRUE(digita("A", {"qtde=2"})) << ultima().toStdString();
    for (const char* s : {"S1", "S2", "S3"})
      p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('LOJA','%2','A','%3')")
                    .arg(QString::fromLatin1(c.Tabela), QString::fromLatin1(c.Numero), QString::fromLatin1(s)));
    const QStringList recnos = p.linhas("select recno from vendadet where codigo='A' order by recno");
    ASSERT_EQ(recnos.size(), 2);
    p.roteiro.limpa();
    bool gravou = true;
    // "12" commits once this posting waits for its line, wherever it does.
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(
        {"select recno from vendadet where recno=" + recnos[0] + " for update",
         "update vendadet set qtde=1 where recno=" + recnos[0]},
        "vendadet", [&] { gravou = postaQtdeDaLinha(recnos[1], "1"); }));
    EXPECT_FALSE(gravou);
    EXPECT_EQ(ultima(), "ana, a quantidade [1] é menor que a de números de série lançados para o produto [3], "
                        "exclua os seriais que sobram antes de diminuir a quantidade !!!");
    arq_->Itens().Cancel();
    EXPECT_EQ(p.linhas("select qtde+0e0 from vendadet where codigo='A' order by recno"), (QStringList{"1", "2"}));
  }
}

// A sale of A in two lines of 2 with three serials, "12" launching a fourth in
// the first line's serial window (the product's lines held in their order,
// then the line, the serial stored and the line marked) while this
// workstation lowers the second line to 1: the edit waits for the window, no
// deadlock between them, and counts its serial, so it is refused and the
// product keeps its four serials on four units.
TEST_F(ItensMovimentoTest, LinhaBaixadaDuranteJanelaDeSeriaisDaOutraLinha) {
  DuasEstacoes e(p.amb);
  const QStringList recnos = vendaDeAEmDuasLinhasComTresSeriais();
  ASSERT_EQ(recnos.size(), 2);
  p.roteiro.limpa();
  bool gravou = true;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno,qtde from vendadet where numero='VN-00000001/07' and empresa='LOJA' and codigo='A' and "
       "coalesce(tipo,'') not in ('R','X') order by recno for update",
       "select recno,qtde from vendadet where recno=" + recnos[0] + " for update",
       "insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-00000001/07','A','S4')"},
      "vendadet", [&] { gravou = postaQtdeDaLinha(recnos[1], "1"); },
      {"update vendadet set converte='G' where recno=" + recnos[0]}));
  EXPECT_FALSE(gravou);
  EXPECT_EQ(ultima(), "ana, a quantidade [1] é menor que a de números de série lançados para o produto [4], "
                      "exclua os seriais que sobram antes de diminuir a quantidade !!!");
  arq_->Itens().Cancel();
  EXPECT_EQ(p.linhas("select qtde+0e0 from vendadet where codigo='A' order by recno"), (QStringList{"2", "2"}));
  EXPECT_EQ(p.valor("select count(*) from serievn"), "4");
}

// A sale of A in one line of 3 with two serials (S1, S2), its line lowered to
// 2 or raised to 4 while "12" effects the serial S3 of its dispatch (the
// sale's header held, the serials it took counted, then S3 out of the stock
// and into the sale): the edit holds the header before the product's lines,
// as the dispatch does, so it waits for "12" with no deadlock between them and
// no posting repeated, and counts S3: lowered it is refused, raised it is
// stored; S3 is sold once either way.
TEST_F(ItensMovimentoTest, LinhaDaVendaEditadaDuranteEfetivacaoDaExpedicao) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *Qtde, *Recusa, *Guardada;
  } casos[] = {
      {"2",
       "ana, a quantidade [2] é menor que a de números de série lançados para o produto [3], exclua os seriais que "
       "sobram antes de diminuir a quantidade !!!",
       "3"},
      {"4", "", "4"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Qtde);
    for (const char* t : {"venda", "vendadet", "seriecp", "serievn", "serie"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    documento("Venda", "1", "VN-00000001/07", "JOSE");
    ASSERT_TRUE(digita("A", {"qtde=3"})) << ultima().toStdString();
    p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-00000001/07','A','S1'),"
              "('LOJA','VN-00000001/07','A','S2')");
    p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0001','A','S3')");
    const QString linha = p.valor("select recno from vendadet where numero='VN-00000001/07'");
    p.roteiro.limpa();
    const int repetidas = kv::teste::repeticoesPorConflito();
    bool gravou = false;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(
        {"select numero from venda where tipo='1' and empresa='LOJA' and numero='VN-00000001/07' limit 0,1 for update",
         "select count(*) from serievn where empresa='LOJA' and numero='VN-00000001/07' and codigo='A' "
         "lock in share mode"},
        "venda where recno",
        [&] {
          try {
            TZQuery& it = arq_->Itens();
            ASSERT_TRUE(it.Locate("recno", linha));
            it.Edit();
            it.FieldByName("qtde")->SetText(QString::fromLatin1(c.Qtde));
            it.Post();
            gravou = true;
          } catch (const EAbort&) {
            arq_->Itens().Cancel();
          }
        },
        {"delete from serie where codigo='A' and codigobarra='S3' and empresa='LOJA'",
         "insert into serievn (Numero,Empresa,codigo,codigobarra) values ('VN-00000001/07','LOJA','A','S3')"}));
    EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidas);
    EXPECT_EQ(gravou, *c.Recusa == 0);
    if (*c.Recusa != 0) EXPECT_EQ(ultima(), QString::fromUtf8(c.Recusa));
    EXPECT_EQ(p.valor("select qtde+0e0 from vendadet where recno=" + linha), QString::fromLatin1(c.Guardada));
    EXPECT_EQ(p.linhas("select codigobarra from serievn order by codigobarra"), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(p.valor("select count(*) from serie"), "0");
  }
}

// A line of this document edited (its quantity lowered, or raised) while "12"
// holds a line of another document, of the same product and of another: the
// edit holds the product's lines of its own document alone and is stored at
// once, where it held every line of the table and waited for "12".
TEST_F(ItensMovimentoTest, EdicaoDaLinhaNaoEsperaLinhaDeOutroDocumento) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *Tipo, *Codigo, *Numero, *Cliente, *Qtde;
  } casos[] = {
      {"Venda", "1", "VN-00000001/07", "JOSE", "1"},
      {"Compra", "2", "CP-00000001/07", "ACME", "3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    for (const char* t : {"venda", "vendadet", "seriecp", "serievn", "serie"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into vendadet (empresa,numero,codigo,qtde) values ('LOJA','VN-00000009/07','A',1),"
              "('LOJA','VN-00000009/07','B',1)");
    documento(QString::fromUtf8(c.Tipo), c.Codigo, c.Numero, c.Cliente);
    ASSERT_TRUE(digita("A", {"qtde=2"})) << ultima().toStdString();
    const QString linha = p.valor(QStringLiteral("select recno from vendadet where numero='%1'")
                                      .arg(QString::fromLatin1(c.Numero)));
    p.roteiro.limpa();
    bool gravou = false;
    EXPECT_FALSE(e.B.seguraVendoSeOutraEsperaTrava(
        {"select recno from vendadet where numero='VN-00000009/07' for update"}, "vendadet",
        [&] { gravou = postaQtdeDaLinha(linha, QString::fromLatin1(c.Qtde)); }));
    if (!gravou) arq_->Itens().Cancel();
    EXPECT_TRUE(gravou) << ultima().toStdString();
    EXPECT_EQ(p.valor("select qtde+0e0 from vendadet where recno=" + linha), QString::fromLatin1(c.Qtde));
  }
}

// A line with a serial lowered (3 to 2) while "12" records a serial of
// another document of the same product (its row held until it commits): the
// lowering counts the line's serials by the document's index and holds only
// them, so it is stored at once, where its count held every serial row of the
// table and waited for "12" (failing at the lock timeout).
TEST_F(ItensMovimentoTest, BaixaDaLinhaNaoEsperaSerialDeOutroDocumento) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *Tipo, *Codigo, *Numero, *Cliente, *Tabela, *Outro;
  } casos[] = {
      {"Venda", "1", "VN-00000001/07", "JOSE", "serievn", "VN-00000005/07"},
      {"Compra", "2", "CP-00000001/07", "ACME", "seriecp", "CP-00000005/07"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    for (const char* t : {"venda", "vendadet", "seriecp", "serievn", "serie"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    const QString tabela = QString::fromLatin1(c.Tabela);
    documento(QString::fromUtf8(c.Tipo), c.Codigo, c.Numero, c.Cliente);
    ASSERT_TRUE(digita("A", {"qtde=3"})) << ultima().toStdString();
    // The line's serial, and serials of other documents around it.
    p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('LOJA','%2','A','S1'),"
                             "('LOJA','%3','A','S2'),('LOJA','%4','A','S3')")
                  .arg(tabela, QString::fromLatin1(c.Numero), QString(c.Numero).replace(u'1', u'3'),
                       QString(c.Numero).replace(u'1', u'9')));
    const QString linha = p.valor(QStringLiteral("select recno from vendadet where numero='%1'")
                                      .arg(QString::fromLatin1(c.Numero)));
    p.roteiro.limpa();
    bool gravou = false;
    EXPECT_FALSE(e.B.seguraVendoSeOutraEsperaTrava(
        {QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('LOJA','%2','A','S5')")
             .arg(tabela, QString::fromLatin1(c.Outro))},
        tabela, [&] { gravou = postaQtdeDaLinha(linha, "2"); }));
    if (!gravou) arq_->Itens().Cancel();
    EXPECT_TRUE(gravou) << ultima().toStdString();
    EXPECT_EQ(p.valor("select qtde+0e0 from vendadet where recno=" + linha), "2");
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + tabela), "4");
  }
}

// A sale (a credit check: the other lines' total is read again under their
// locks) of two lines, A then B, the first's quantity changed while "12" holds
// the line of another document: the other lines of the sale, of its company
// and those written without one, are held alone and the edit is stored at
// once, where one read of both took the whole table and waited for "12".
TEST_F(ItensMovimentoTest, EdicaoDaVendaComCreditoNaoEsperaLinhaDeOutroDocumento) {
  DuasEstacoes e(p.amb);
  for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,total) values ('LOJA','VN-00000009/07','A',1,10)");
  documento("Venda", "1", "VN-00000001/07", "JOSE");
  ASSERT_TRUE(digita("A", {"qtde=2"})) << ultima().toStdString();
  ASSERT_TRUE(digita("B", {"qtde=1"})) << ultima().toStdString();
  const QString linha = p.valor("select min(recno) from vendadet where numero='VN-00000001/07'");
  // A line of the sale written without its company (an old one) still counts.
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,total) values (null,'VN-00000001/07','Z',1,7)");
  p.roteiro.limpa();
  tela_.limiteDisponivel = Currency(1000);
  tela_.limites.clear();
  bool gravou = false;
  EXPECT_FALSE(e.B.seguraVendoSeOutraEsperaTrava({"select recno from vendadet where numero='VN-00000009/07' for update"},
                                                  "vendadet", [&] { gravou = postaQtdeDaLinha(linha, "3"); }));
  if (!gravou) arq_->Itens().Cancel();
  EXPECT_TRUE(gravou) << ultima().toStdString();
  EXPECT_EQ(p.valor("select qtde+0e0 from vendadet where recno=" + linha), "3");
  // Asked for the line's 60 with the others' 5 and 7.
  EXPECT_EQ(tela_.limites, QStringList{"JOSE=72.00"});
}

// Serials launched in the window for a new item, the item then refused by a
// later check: the item is not stored, and its serials are back on hand for
// the next sale, not left sold under a line the document does not hold.
TEST_F(ItensMovimentoTest, SerialLancadoVoltaQuandoItemRecusado) {
  p.executa("delete from seriecp");
  p.executa("delete from serievn");
  p.executa("delete from serie");
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  documento("Venda", "1", "VN-00000001/07", "JOSE", [](SessaoMovimento& s) { s.Config.obrigatoriolancarserial = true; });
  TZConnection* rede = arq_->Sessao().Rede();
  QString lancou;
  tela_.aoLancarSeriais = [&](const ItemSerial& i) { lancou = LancamentoSerial(rede, i).Grava("S1"); };
  const struct {
    const char* Caso;
    QStringList Campos;
    const char* Produto;  // the product's columns for the case
  } casos[] = {
      {"natureza inexistente", {"qtde=1", "natureza=9999"}, "precominimo=0"},
      {"abaixo do preço mínimo", {"qtde=1"}, "precominimo=50"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa(QStringLiteral("update estoque set %1 where codigo='A'").arg(QString::fromLatin1(c.Produto)));
    lancou = "não lançado";
    EXPECT_FALSE(digita("A", c.Campos));
    EXPECT_EQ(lancou, "");
    arq_->Itens().Cancel();
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(valor("select count(*) from serievn"), "0");
    EXPECT_EQ(valor("select count(*) from serie where codigobarra='S1' and empresa='LOJA' and codigo='A'"), "1");
  }
  // Stored, the item keeps the serial it was launched with.
  p.executa("update estoque set precominimo=0 where codigo='A'");
  EXPECT_TRUE(digita("A", {"qtde=1"})) << ultima().toStdString();
  EXPECT_EQ(valor("select count(*) from serievn where codigobarra='S1' and numero='VN-00000001/07'"), "1");
  EXPECT_EQ(valor("select count(*) from serie where codigobarra='S1'"), "0");
  // A stored item that held no serial, its edit refused after the window
  // launched one: the item keeps what it had, and the serial is on hand.
  p.executa("delete from serievn");
  p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  lancou = "não lançado";
  EXPECT_FALSE(altera("A", {"natureza=9999"}));
  EXPECT_EQ(lancou, "");
  arq_->Itens().Cancel();
  EXPECT_EQ(valor("select count(*) from serievn"), "0");
  EXPECT_EQ(valor("select count(*) from serie where codigobarra='S1'"), "1");
  // Launched by the button on a new item the user then gives up (Esc): back
  // on hand; on one stored, the item's.
  p.executa("delete from vendadet");
  arq_->Itens().Refresh();
  for (const bool grava : {false, true}) {
    SCOPED_TRACE(grava ? "gravado" : "desistido");
    lancou = "não lançado";
    ASSERT_TRUE(digita("A", {"qtde=1"}, false));
    arq_->BtSerieClick();
    EXPECT_EQ(lancou, "");
    EXPECT_EQ(valor("select count(*) from serievn"), "1");
    if (grava) {
      try {
        arq_->Itens().Post();
      } catch (const EAbort&) {
        ADD_FAILURE() << ultima().toStdString();
      }
      // Another new item given up leaves the stored one's serial alone.
      ASSERT_TRUE(digita("B", {"qtde=1"}, false));
      arq_->Itens().Cancel();
    } else {
      arq_->Itens().Cancel();
    }
    EXPECT_EQ(valor("select count(*) from serievn"), grava ? "1" : "0");
    EXPECT_EQ(valor("select count(*) from serie where codigobarra='S1'"), grava ? "0" : "1");
  }
  tela_.aoLancarSeriais = {};
}

// ---------------------------------------------------------------------------
// The stored item's further effects
// ---------------------------------------------------------------------------

TEST_F(ItensMovimentoTest, GradeNaoConfirmadaNaoDeixaNada) {
  // The cell holds nothing: its exits go through where stock may go negative.
  GuardaGlobal negativo{EstoqueNegativo};
  EstoqueNegativo = true;
  p.executa("delete from grade");
  p.executa("delete from grademovimento");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'A-P' from estoque where codigo='A'");
  const qint64 celula = valor("select recno from grade").toLongLong();
  documento("Venda", "1", "VN-00000001/07");
  tela_.respostaGrade = std::nullopt;
  EXPECT_FALSE(digita("A", {"qtde=2"}));
  EXPECT_EQ(tela_.grades, QStringList{"A|1|2|"});
  arq_->Itens().Cancel();
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(saldo("A"), 10);
  EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
  // Confirmed: the rows under the item's recno, with the item, in its posting.
  tela_.respostaGrade = QList<LinhaGrade>{{celula, 2}};
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  EXPECT_EQ(valor("select concat(id_vendadet,'|',qtde+0e0,'|',tipo) from grademovimento"),
            valor("select recno from vendadet") + "|2|1");
  // A product without a grid asks nothing.
  tela_.grades.clear();
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  EXPECT_TRUE(tela_.grades.isEmpty());
  // Two boxes of 12: the cells take the 24 units the line moves.
  p.executa("update estoque set saldo=100 where codigo='A'");
  tela_.respostaGrade = QList<LinhaGrade>{{celula, 24}};
  ASSERT_TRUE(digita("A", {"unidade=CX", "qtde=2"}, false));
  arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(12);
  arq_->Itens().Post();
  EXPECT_EQ(tela_.grades, QStringList{"A|1|24|"});
  EXPECT_EQ(valor("select sum(qtde)+0e0 from grademovimento"), "26");
  EXPECT_EQ(saldo("A"), 76);
}

// A sale's line of 2 from a grid cell holding 2, distributed on the balance
// a0's window read: 12 sells one of them before a0's item is stored. a0's
// item is refused on the cell's balance as stored, and nothing of it is
// written: neither the line, nor its grid rows, nor its stock.
TEST_F(ItensMovimentoTest, CelulaDaGradeVendidaEmOutraEstacao) {
  p.executa("delete from grade");
  p.executa("delete from grademovimento");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'A-P' from estoque where codigo='A'");
  const QString celula = valor("select recno from grade");
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa) values "
            "('vendadet','e1'," + celula + ",'2',2,'A','LOJA')");
  documento("Venda", "1", "VN-00000001/07");
  tela_.respostaGrade = QList<LinhaGrade>{{celula.toLongLong(), 2}};
  DuasEstacoes e(p.amb);
  e.B.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,maquina) values "
              "('vendadet','900'," + celula + ",'1',1,'A','LOJA','12')");
  p.roteiro.limpa();
  EXPECT_FALSE(digita("A", {"qtde=2"}));
  EXPECT_TRUE(ultima().endsWith(", quantidade solicitada maior que a disponível !!!")) << ultima().toStdString();
  arq_->Itens().Cancel();
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(saldo("A"), 10);
  EXPECT_EQ(valor("select group_concat(id_vendadet order by id_vendadet) from grademovimento"), "900,e1");
}

// The grid line of a sale's item 77 of product A, an exit of the shop's stock.
ChamadaGrade linhaVendidaDoProdutoA() {
  ChamadaGrade c;
  c.IdVendaDet = "77";
  c.Codigo = "A";
  c.Empresa = "LOJA";
  c.Numero = "VN-00000001/07";
  c.Tipo = "1";
  c.Origem = "estoque";
  c.Tabela = "vendadet";
  return c;
}

// A sale's grid line posted again while 12 holds its cell and goes on to read
// the cell's movements (a till selling from it): the line waits at the cell
// before it deletes its old movements, so 12's read is not left waiting on them
// and neither road deadlocks or runs again.
TEST_F(ItensMovimentoTest, LinhaDaGradeEsperaACelulaAntesDeApagarSeusMovimentos) {
  p.executa("delete from grade");
  p.executa("delete from grademovimento");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'A-P' from estoque where codigo='A'");
  const QString celula = valor("select recno from grade");
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa) values "
            "('vendadet','e1'," + celula + ",'2',5,'A','LOJA')");
  const ChamadaGrade c = linhaVendidaDoProdutoA();
  GravaLinhasGrade(SessaoDoPrograma(), c, "77", {{celula.toLongLong(), 1}});
  DuasEstacoes e(p.amb);
  const int repetidas = kv::teste::repeticoesPorConflito();
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno from grade where recno=" + celula + " for update"}, "from grade where recno",
      [&] { GravaLinhasGrade(SessaoDoPrograma(), c, "77", {{celula.toLongLong(), 2}}); },
      {"select count(*) from grademovimento where id_grade=" + celula + " lock in share mode"}));
  EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidas);
  EXPECT_EQ(valor("select group_concat(concat_ws('|',id_vendadet,qtde+0e0) order by id_vendadet) from grademovimento"),
            "77|2,e1|5");
}

// The line posted again moves its unit from size P to size G (P now 0): P's old
// movement is deleted, so P is held first as well, while 12 holds P and goes on
// to read its movements; and a size of the old distribution deleted at another
// workstation since does not refuse the line, which keeps none of it.
TEST_F(ItensMovimentoTest, LinhaDaGradeSeguraAsCelulasQueDeixa) {
  p.executa("delete from grade");
  p.executa("delete from grademovimento");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'A-P' from estoque where codigo='A'");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'A-G' from estoque where codigo='A'");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'A-X' from estoque where codigo='A'");
  const QString pequena = valor("select recno from grade where codigofornecedor='A-P'");
  const QString grande = valor("select recno from grade where codigofornecedor='A-G'");
  const QString excluida = valor("select recno from grade where codigofornecedor='A-X'");
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa) select 'vendadet','e1',"
            "recno,'2',5,'A','LOJA' from grade");
  const ChamadaGrade c = linhaVendidaDoProdutoA();
  GravaLinhasGrade(SessaoDoPrograma(), c, "77", {{pequena.toLongLong(), 1}, {excluida.toLongLong(), 1}});
  p.executa("delete from grade where recno=" + excluida);
  DuasEstacoes e(p.amb);
  const int repetidas = kv::teste::repeticoesPorConflito();
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno from grade where recno=" + pequena + " for update"}, "from grade where recno",
      [&] {
        GravaLinhasGrade(SessaoDoPrograma(), c, "77",
                         {{pequena.toLongLong(), 0}, {grande.toLongLong(), 2}});
      },
      {"select count(*) from grademovimento where id_grade=" + pequena + " lock in share mode"}));
  EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidas);
  EXPECT_EQ(valor("select group_concat(concat_ws('|',id_grade,qtde+0e0) order by id_grade) from grademovimento "
                  "where id_vendadet='77'"),
            grande + "|2");
}

// A service order's item stored as osdet's row 1000 beside the sale's line of
// vendadet's row 1000 (2 units of the cell sold): storing the order's grid, and
// storing it again after a change, writes the order's line alone; the sale
// keeps its rows and the cell its balance.
TEST_F(ItensMovimentoTest, GradeDaOrdemDeServicoNaoTocaNaLinhaDaVendaDeMesmoNumero) {
  p.executa("delete from grade");
  p.executa("delete from grademovimento");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'A-P' from estoque where codigo='A'");
  const qint64 celula = valor("select recno from grade").toLongLong();
  const QString idCelula = QString::number(celula);
  p.executa("insert into vendadet (recno,empresa,numero,codigo,qtde,tipo) values (1000,'LOJA','VN-00000009/07','A',2,"
            "'1')");
  p.executa("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) values "
            "('vendadet','LOJA','VN-00000009/07','A','1000'," + idCelula + ",'2',9),('vendadet','LOJA',"
            "'VN-00000009/07','A','1000'," + idCelula + ",'1',2)");
  p.executa("alter table osdet auto_increment=1000");
  const double saldoCelula = SaldoGrade(idCelula);
  documento("Ordem de Serviço", "0", "OS-00000001/07");
  tela_.respostaGrade = QList<LinhaGrade>{{celula, 1}};
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  ASSERT_EQ(valor("select recno from osdet"), "1000");
  const QString venda = "select concat_ws('|',tabela,numero,tipo,qtde+0e0) from grademovimento where numero like 'VN%'";
  const QStringList daVenda{"vendadet|VN-00000009/07|2|9", "vendadet|VN-00000009/07|1|2"};
  EXPECT_EQ(p.linhas(venda), daVenda);
  EXPECT_EQ(p.linhas("select concat_ws('|',tabela,id_vendadet,tipo,qtde+0e0) from grademovimento where numero like 'OS%'"),
            QStringList{"osdet|1000|0|1"});
  EXPECT_EQ(SaldoGrade(idCelula), saldoCelula - 1);
  // The order's grid opened again reads the order's line alone.
  DistribuicaoGrade d(SessaoDoPrograma(), ChamadaGrade{"1000", "A", "LOJA", "OS-00000001/07", "0", "estoque", 1});
  ASSERT_EQ(d.Linhas().size(), 1);
  EXPECT_EQ(d.Linhas()[0].Qtde, 1);
  EXPECT_EQ(p.linhas(venda), daVenda);
}

TEST_F(ItensMovimentoTest, KitDeProducaoSerialDevolvidoEValidade) {
  // A production kit's two components are added to the document.
  kitDeA(1);
  p.executa("update estoque set saldo=10 where codigo in ('B','Z')");
  documento("Venda", "1", "VN-00000001/07");
  arq_->LancarKitProducao = true;
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  EXPECT_EQ(valor("select group_concat(concat(codigo,qtde+0e0,'x',precovenda+0e0) order by recno) from vendadet"),
            "A1x20,B2x0.75,Z1x3");
  EXPECT_EQ(saldo("B"), 8);
  EXPECT_EQ(saldo("Z"), 9);
  EXPECT_EQ(valor("select total+0e0 from venda where numero='VN-00000001/07'"), "24.5");
  arq_->LancarKitProducao = false;
  // A consigned item's serial comes back into stock.
  p.executa("delete from serie");
  p.executa("delete from seriecp");
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','SER1','CP-00000001/07')");
  p.executa("insert into vendadet (numero,empresa,codigofornecedor,descricao,codigo,precovenda,unidade,qtde,tipo) "
            "values ('VC-00000009/07','LOJA','SER1','PRODUTO A','A',17,'UN',1,'A')");
  documento("Devolução Venda Consignada", "B", "DC-00000001/07", "JOSE", {}, "placa='VC-00000009/07'");
  ASSERT_TRUE(consignado("SER1"));
  arq_->Itens().Post();
  EXPECT_EQ(valor("select concat(codigo,'|',codigobarra,'|',numero) from serie"), "A|SER1|CP-00000001/07");
  // A batch without its validity opens the batch window after the commit.
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L7',10)");
  documento("Venda", "1", "VN-00000002/07");
  ASSERT_TRUE(digita("A", {"qtde=1", "lote=L7"}));
  EXPECT_EQ(tela_.validades, QStringList{"A|LOJA|L7|Venda"});
  // A batch not registered is told after the commit and cleared; the balance still moves.
  documento("Venda", "1", "VN-00000003/07");
  p.roteiro.limpa();
  ASSERT_TRUE(digita("B", {"qtde=1", "lote=L404"}));
  EXPECT_EQ(ultima(), "ana não foi encontrado o registro de validade para [LOJA,B,L404] !!!");
  EXPECT_EQ(valor("select concat('[',lote,']') from vendadet where numero='VN-00000003/07'"), "[]");
  EXPECT_EQ(saldo("B"), 7);
}

TEST_F(ItensMovimentoTest, KitDeProducaoTiraOsComponentesDeCadaUnidadeDaLinha) {
  // The kit row holds a component's quantity for one unit of the product and
  // that quantity's cost: a line of several units, of a fraction or of boxes
  // takes that many times, each at the component's own cost.
  kitDeA(0.5);
  p.executa("update estoque set saldo=100 where codigo in ('A','B','Z')");
  const struct {
    const char* Caso;
    QStringList Campos;
    double Relacionada;  // the box's units, set as the unit chooser sets it
    const char* Componentes;
    double SaldoB, SaldoZ;
  } casos[] = {
      {"uma unidade", {"qtde=1"}, 0, "B2x0.75=1.5,Z0.5x6=3", 98, 99.5},
      {"três unidades", {"qtde=3"}, 0, "B6x0.75=4.5,Z1.5x6=9", 94, 98.5},
      {"fração", {"qtde=2,5"}, 0, "B5x0.75=3.75,Z1.25x6=7.5", 95, 98.75},
      {"duas caixas de 12", {"unidade=CX", "qtde=2"}, 12, "B48x0.75=36,Z12x6=72", 52, 88},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("update estoque set saldo=100 where codigo in ('A','B','Z')");
    const QString numero = QStringLiteral("VN-0000001%1/07").arg(++n);
    documento("Venda", "1", numero);
    arq_->LancarKitProducao = true;
    ASSERT_TRUE(digita("A", c.Campos, false));
    if (c.Relacionada > 0) arq_->Itens().FieldByName("qtderelacionada")->SetAsFloat(c.Relacionada);
    arq_->Itens().Post();
    arq_->LancarKitProducao = false;
    EXPECT_EQ(valor(QStringLiteral("select group_concat(concat(codigo,qtde+0e0,'x',precovenda+0e0,'=',total+0e0) "
                                   "order by recno) from vendadet where numero='%1' and codigo<>'A'")
                        .arg(numero)),
              c.Componentes);
    EXPECT_EQ(saldo("B"), c.SaldoB);
    EXPECT_EQ(saldo("Z"), c.SaldoZ);
  }
}

// Where the balance may not go negative, the components a kit line takes are
// checked as the line's own product is: kit A (B x2, Z x1) with only 3 of B,
// typed at 2, or typed at 1 and raised to 2, is refused naming B and its
// balance, nothing of the line or its components written.
TEST_F(ItensMovimentoTest, KitDeProducaoRecusaComponenteSemSaldo) {
  kitDeA(1);
  const auto linhas = [this] {
    return valor("select group_concat(concat(codigo,qtde+0e0) order by recno) from vendadet");
  };
  const auto saldos = [this] {
    return valor("select group_concat(concat(codigo,saldo+0e0) order by codigo) from estoque where codigo in "
                 "('A','B','Z')");
  };
  const struct {
    const char* Caso;
    const char* Antes;  // the kit line's quantity typed first ("" none)
    const char* Depois;
    const char* Linhas;
    const char* Saldos;
    const char* Recusa;
  } casos[] = {
      {"inclusão", "", "2", "", "A10,B3,Z10", "Disponível [ 3 ] Solicitado [ 4 ]"},
      {"alteração", "1", "2", "A1,B2,Z1", "A9,B1,Z9", "Disponível [ 1 ] Solicitado [ 2 ]"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from vendadet");
    p.executa("update estoque set saldo=10 where codigo in ('A','Z')");
    p.executa("update estoque set saldo=3 where codigo='B'");
    documento("Venda", "1", QStringLiteral("VN-0000002%1/07").arg(++n));
    arq_->LancarKitProducao = true;
    if (*c.Antes) ASSERT_TRUE(digita("A", {QStringLiteral("qtde=") + c.Antes}));
    p.roteiro.limpa();
    const bool gravou = *c.Antes ? altera("A", {QStringLiteral("qtde=") + c.Depois})
                                 : digita("A", {QStringLiteral("qtde=") + c.Depois});
    arq_->LancarKitProducao = false;
    EXPECT_FALSE(gravou);
    EXPECT_TRUE(ultima().contains(QStringLiteral("saldo insuficiente do produto [B "))) << ultima().toStdString();
    EXPECT_TRUE(ultima().contains(QString::fromUtf8(c.Recusa))) << ultima().toStdString();
    EXPECT_EQ(linhas(), c.Linhas);
    EXPECT_EQ(saldos(), c.Saldos);
    arq_->Itens().Cancel();
  }
}

TEST_F(ItensMovimentoTest, KitDeProducaoSegueAQuantidadeDaLinha) {
  // Kit A (B x2, Z x1) typed at 1, then a line of B of its own holding the
  // same 2: changing the kit line changes only its own components, deleting
  // it takes them away, each with its stock.
  kitDeA(1);
  p.executa("update estoque set saldo=10 where codigo in ('A','B','Z')");
  documento("Venda", "1", "VN-00000001/07");
  arq_->LancarKitProducao = true;
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  ASSERT_TRUE(digita("B", {"qtde=2"}));
  const auto linhas = [this] {
    return valor("select group_concat(concat(codigo,qtde+0e0,'=',total+0e0) order by recno) from vendadet");
  };
  const auto saldos = [this] {
    return valor("select group_concat(concat(codigo,saldo+0e0) order by codigo) from estoque where codigo in "
                 "('A','B','Z')");
  };
  EXPECT_EQ(linhas(), "A1=20,B2=1.5,Z1=3,B2=10");
  const struct {
    const char* Qtde;
    const char* Linhas;
    const char* Saldos;
  } casos[] = {{"3", "A3=60,B6=4.5,Z3=9,B2=10", "A7,B2,Z7"}, {"2", "A2=40,B4=3,Z2=6,B2=10", "A8,B4,Z8"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Qtde);
    ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
    ASSERT_TRUE(altera("A", {QStringLiteral("qtde=") + c.Qtde}));
    EXPECT_EQ(linhas(), c.Linhas);
    EXPECT_EQ(saldos(), c.Saldos);
  }
  EXPECT_EQ(valor("select total+0e0 from venda where numero='VN-00000001/07'"), "59");
  tela_.modoItens = true;
  arq_->ExclusaoItemLiberada = true;
  ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
  ASSERT_TRUE(arq_->ExcluiItem());
  arq_->LancarKitProducao = false;
  EXPECT_EQ(linhas(), "B2=10");
  EXPECT_EQ(saldos(), "A10,B8,Z10");
  EXPECT_EQ(valor("select total+0e0 from venda where numero='VN-00000001/07'"), "10");
}

// The components a production kit adds are items of the document: each
// carries the PIS and COFINS of its own product, by rate (B) or by unit (Z),
// when the kit line is typed and again when its quantity changes; they had
// none, and the note stated the default code at 0,00.
TEST_F(ItensMovimentoTest, KitDeProducaoComponentesComPisCofins) {
  kitDeA(1);
  p.executa("update estoque set saldo=100 where codigo in ('A','B','Z')");
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) "
            "values ('LOJA','01',1.65,7.6,0,0,'N'),('LOJA','02',0,0,0.1,0.5,'N')");
  p.executa("update estoque set piscst='01',cofcst='01' where codigo='B'");
  p.executa("update estoque set piscst='02',cofcst='02' where codigo='Z'");
  documento("Venda", "1", "VN-00000001/07");
  arq_->LancarKitProducao = true;
  const auto componentes = [this] {
    return p.linhas("select concat_ws('|',codigo,total+0e0,piscst,cast(pisvbc as decimal(12,2)),"
                      "cast(pisvpis as decimal(12,2)),cofcst,cast(cofvbc as decimal(12,2)),"
                      "cast(cofvcofins as decimal(12,2))) from vendadet where codigo<>'A' order by recno");
  };
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  EXPECT_EQ(componentes(), (QStringList{"B|3|01|3.00|0.05|01|3.00|0.23", "Z|6|02|0.00|0.20|02|0.00|1.00"}));
  ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
  ASSERT_TRUE(altera("A", {"qtde=10"}));
  arq_->LancarKitProducao = false;
  EXPECT_EQ(componentes(), (QStringList{"B|15|01|15.00|0.25|01|15.00|1.14", "Z|30|02|0.00|1.00|02|0.00|5.00"}));
}

// A component's total is to the cent, as any item's is (cut, by this shop's
// method), when the kit line is typed and when its quantity changes: B at a
// cost of 0,8325 a unit, one and three of A, lines of 0,83 and 2,49 (the
// document summed 0,8325 and 2,4975 while the note stated its lines to the
// cent).
TEST_F(ItensMovimentoTest, KitDeProducaoComponenteTotalEmCentavos) {
  p.executa("delete from kitprima");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values ('LOJA','A','B',1,0.8325)");
  p.executa("update estoque set saldo=100 where codigo in ('A','B')");
  documento("Venda", "1", "VN-00000001/07");
  arq_->LancarKitProducao = true;
  const auto componente = [this] { return valor("select total+0e0 from vendadet where codigo='B'"); };
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  EXPECT_EQ(componente(), "0.83");
  ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
  ASSERT_TRUE(altera("A", {"qtde=3"}));
  arq_->LancarKitProducao = false;
  EXPECT_EQ(componente(), "2.49");
}

// A kit line takes along only the component lines it added itself: not a
// line typed by hand, nor another kit line's, nor those of a component that
// is itself a kit, whatever the user changed or removed by hand before.
TEST_F(ItensMovimentoTest, KitDeProducaoSoLevaAsLinhasQueAcrescentou) {
  p.executa("update estoque set saldo=50 where codigo in ('A','B','Z')");
  const auto linhas = [this] {
    return valor("select group_concat(concat(codigo,qtde+0e0) order by recno) from vendadet");
  };
  // The n-th line of the document (from 1), as stored.
  const auto linha = [this](int n) {
    return valor(QStringLiteral("select recno from vendadet order by recno limit %1,1").arg(n - 1));
  };
  const auto alteraLinha = [this](const QString& Recno, const QString& Qtde) {
    TZQuery& it = arq_->Itens();
    if (!it.Locate("recno", Recno)) return false;
    it.Edit();
    it.FieldByName("qtde")->SetText(Qtde);
    it.Post();
    return true;
  };
  const auto excluiLinha = [this](const QString& Recno) {
    tela_.modoItens = true;
    arq_->ExclusaoItemLiberada = true;
    return arq_->Itens().Locate("recno", Recno) && arq_->ExcluiItem();
  };
  const struct {
    const char* Caso;
    bool ComponenteKit;  // B is a kit of its own (half a Z for each B)
    std::function<void()> Antes;
    const char* Depois;  // the lines once the first kit line goes from 1 to 3
  } casos[] = {
      {"componente alterado à mão e linha digitada igual", false,
       [&] {
         ASSERT_TRUE(digita("B", {"qtde=2"}));
         ASSERT_TRUE(alteraLinha(linha(2), "5"));
       },
       "A3,B5,Z3,B2"},
      {"componente excluído antes de outra linha do mesmo kit", false,
       [&] {
         ASSERT_TRUE(digita("A", {"qtde=1"}));
         ASSERT_TRUE(excluiLinha(linha(2)));
       },
       "A3,Z3,A1,B2,Z1"},
      {"componente que é kit alterado", true, [&] { ASSERT_TRUE(alteraLinha(linha(2), "4")); }, "A3,B4,Z3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    kitDeA(1);
    if (c.ComponenteKit)
      p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values ('LOJA','B','Z',0.5,1)");
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    documento("Venda", "1", "VN-00000001/07");
    arq_->LancarKitProducao = true;
    ASSERT_TRUE(digita("A", {"qtde=1"}));
    c.Antes();
    // A component that is a kit stocks its own lines alone: Z stays at 1.
    if (c.ComponenteKit) EXPECT_EQ(linhas(), "A1,B4,Z1");
    ASSERT_TRUE(alteraLinha(linha(1), "3"));
    EXPECT_EQ(linhas(), QString::fromUtf8(c.Depois));
  }
}

// A copy of a document with a kit line: the kit line of the copy takes the
// copy's components along, the source's stay as they are.
TEST_F(ItensMovimentoTest, KitDeProducaoDaCopiaLevaOsComponentesDaCopia) {
  kitDeA(1);
  p.executa("update estoque set saldo=50 where codigo in ('A','B','Z')");
  documento("Venda", "1", "VN-00000001/07");
  arq_->LancarKitProducao = true;
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  const clonar::ResultadoClone r =
      clonar::ExecutarClonar(sessao_.Base, {QStringLiteral("Venda"), QStringLiteral("LOJA"),
                                            QStringLiteral("VN-00000001/07"), QStringLiteral("venda"),
                                            QStringLiteral("vendadet"), QDate::currentDate()});
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  abre("Venda", Direitos());
  ASSERT_TRUE(arq_->Venda.Locate("numero", r.Numero));
  arq_->MontaDetalhe("recno");
  arq_->LancarKitProducao = true;
  ASSERT_TRUE(altera("A", {"qtde=2"}));
  const auto linhas = [this](const QString& Numero) {
    return valor("select group_concat(concat(codigo,qtde+0e0) order by recno) from vendadet where numero='" + Numero +
                 "'");
  };
  EXPECT_EQ(linhas(r.Numero), "A2,B4,Z2");
  EXPECT_EQ(linhas("VN-00000001/07"), "A1,B2,Z1");
}

// A consigned sale's or a rental's discount value is taken from each unit (the
// total is the price less it, times the units): a percentage typed, a price
// typed again, a value typed and the item stored all read it so. 10 % off 5
// consigned at 20,00 is 2,00 a unit and 90,00, where 10,00 was taken from each
// unit (50,00); 3,00 off each unit is 15 %, above the maximum of 10 %, and needs
// the release. A sale's value is the whole item's.
TEST_F(ItensMovimentoTest, DescontoDaConsignacaoEDaLocacaoEPorUnidade) {
  const struct {
    const char *Tipo, *Codigo, *Numero;
    const char *Percentual, *Quantidade, *Preco, *Valor;  // total|vldesconto|desconto after each step
    int Liberacoes;
  } casos[] = {
      {"Venda Consignada", "A", "VC-00000001/07", "90|2|10", "72|2|10", "72|2|10", "68|3|15", 1},
      {"Locação", "L", "LC-00000001/07", "90|2|10", "72|2|10", "72|2|10", "68|3|15", 1},
      {"Venda", "1", "VN-00000001/07", "90|10|10", "70|10|12.5", "70|10|12.5", "77|3|3.75", 0},
  };
  const auto linha = [this] {
    return valor("select concat_ws('|',total+0e0,vldesconto+0e0,desconto+0e0) from vendadet");
  };
  p.executa("update estoque set saldo=100 where codigo='A'");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    p.executa("delete from vendadet");
    documento(QString::fromUtf8(c.Tipo), c.Codigo, c.Numero, "JOSE", [](SessaoMovimento& s) {
      s.Config.DescontoMaximo = 10;
      s.Base.Config.DescontoMaximo = 10;
    });
    liberacoes.clear();
    ASSERT_TRUE(digita("A", {"qtde=5", "desconto=10"})) << ultima().toStdString();
    EXPECT_EQ(linha(), c.Percentual);
    ASSERT_TRUE(altera("A", {"qtde=4"}));
    EXPECT_EQ(linha(), c.Quantidade);
    ASSERT_TRUE(altera("A", {"precovenda=20"}));
    EXPECT_EQ(linha(), c.Preco);
    ASSERT_TRUE(altera("A", {"vldesconto=3"}));
    EXPECT_EQ(linha(), c.Valor);
    EXPECT_EQ(liberacoes.size(), c.Liberacoes);
  }
}

TEST_F(ItensMovimentoTest, DescontoDoCabecalhoConferidoDepoisDoItem) {
  for (bool libera : {true, false}) {
    SCOPED_TRACE(libera);
    this->libera = libera;
    documento("Venda", "1", QStringLiteral("VN-0000000%1/07").arg(libera ? 1 : 2), "JOSE",
              [](SessaoMovimento& s) { s.Config.DescontoMaximo = 5; }, "descontototal=10");
    liberacoes.clear();
    ASSERT_TRUE(digita("A", {"qtde=5"}));  // 100, a discount of 10 %
    EXPECT_EQ(liberacoes.size(), 1);
    EXPECT_EQ(itens(), libera ? 1 : 2);
    EXPECT_EQ(valor("select concat(descontototal+0e0,'|',total+0e0) from venda where numero='" +
                    arq_->Venda.FieldByName("numero")->AsString() + "'"),
              libera ? "10|90" : "0|100");
  }
}

// The discount the supervisor did not release is taken off with the share of
// the commission the item's save abated for it: the seller's whole rate again.
TEST_F(ItensMovimentoTest, DescontoNaoLiberadoDevolveAComissaoAbatida) {
  p.executa("update estoque set saldo=100 where codigo='A'");
  for (bool libera : {true, false}) {
    SCOPED_TRACE(libera);
    this->libera = libera;
    const QString numero = QStringLiteral("VN-0000009%1/07").arg(libera ? 1 : 2);
    documento("Venda", "1", numero, "JOSE",
              [](SessaoMovimento& s) {
                s.Config.DescontoMaximo = 5;
                s.Config.AbateDescontoComissao = true;
              },
              "vendedor='Maria Souza',comissao=8,descontototal=100");
    ASSERT_TRUE(digita("A", {"qtde=5", "precovenda=200"}));  // 1000, a discount of 10 %
    EXPECT_EQ(valor("select concat(descontototal+0e0,'|',total+0e0,'|',round(comissao,2)+0e0,'|',"
                    "round(vlcomissao,2)+0e0,'|',coalesce(comissaobase,'-')) from venda where numero='" + numero + "'"),
              libera ? "100|900|7.11|64|8.00" : "0|1000|8|80|-");
  }
}

TEST_F(ItensMovimentoTest, ColunasCalculadasImportacaoExpedicaoEPrecoMinimo) {
  // A purchase's margin columns.
  documento("Compra", "2", "CP-00000001/07", "ACME");
  ASSERT_TRUE(digita("A", {"qtde=2", "precovenda=8"}));
  arq_->Itens().FieldByName("CpPrecoVenda")->SetVisible(true);
  arq_->MontaDetalhe("recno");
  EXPECT_EQ(item("CpPrecoVenda"), "20,00");
  EXPECT_EQ(item("CpPrecoLiquido"), "8,00");
  EXPECT_EQ(item("CpMargemLucro"), "40,00");
  // The import value enters the total's base for the IPI.
  ASSERT_TRUE(digita("B", {"qtde=1", "precovenda=10", "valorimportacao=5", "ipi=10"}, false));
  EXPECT_DOUBLE_EQ(arq_->Itens().FieldByName("vlipi")->AsFloat(), 1.5);
  arq_->Itens().Cancel();
  // A rental's days from its dates.
  documento("Locação", "L", "LC-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=1", "inicioservico=01/03/24 00:00", "terminoservico=04/03/24 00:00"}));
  EXPECT_EQ(item("dias"), "3");
  // Three days and two hours are three days, on the screen as on the note.
  ASSERT_TRUE(digita("B", {"qtde=1", "inicioservico=01/03/24 09:00", "terminoservico=04/03/24 11:00"}));
  EXPECT_EQ(item("dias"), "3");
  for (const auto& [inicio, fim] : {std::pair{"2024-03-01 09:00", "2024-03-04 11:00"},
                                    {"2024-03-01 09:00", "2024-03-04 08:00"},
                                    {"2024-03-01 09:00", "2024-03-01 09:00"},
                                    {"2024-03-04 09:00", "2024-03-01 11:00"}}) {
    const qint64 s = QDateTime::fromString(inicio, "yyyy-MM-dd HH:mm").secsTo(QDateTime::fromString(fim, "yyyy-MM-dd HH:mm"));
    EXPECT_EQ(QString::number(DiasDeLocacao(s)),
              valor(QString("select %1 from (select cast('%2' as datetime) inicioservico,cast('%3' as datetime) "
                            "terminoservico) x")
                        .arg(SqlDiasDeLocacao(), inicio, fim)))
        << inicio << " " << fim;
  }
  // What is still out: all of an item the return relation has not yet
  // counted, then what it keeps; the rest came back.
  EXPECT_EQ(item("QtdeAtual") + u'|' + item("QtdeDev"), "1|0");
  p.executa("update vendadet set qtde_vc_sd=0.25 where numero='LC-00000001/07'");
  arq_->MontaDetalhe("recno");
  EXPECT_EQ(item("QtdeAtual") + u'|' + item("QtdeDev"), "0,25|0,75");
  // The dispatched quantity of an expedition may not pass the sold one.
  documento("Expedição", "E", "EX-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  p.roteiro.limpa();
  altera("A", {"lucropresumido=3"});
  EXPECT_EQ(ultima(), "ana a quantidade expedida não pode ser maior que a vendida !!!");
  arq_->Itens().Cancel();
  // The minimum price follows the cost by PercentualMenorPreco.
  documento("Venda", "1", "VN-00000001/07", "JOSE", [](SessaoMovimento& s) { s.Config.PercentualMenorPreco = 10; });
  arq_->Estoque.Close();
  AbreConsultaParametros(&arq_->Estoque, arq_->Estoque.Connection(), "select * from estoque where codigo='A'", {});
  arq_->Estoque.Edit();
  arq_->Estoque.FieldByName("precocusto")->SetAsFloat(50);
  EXPECT_DOUBLE_EQ(arq_->Estoque.FieldByName("precominimo")->AsFloat(), 55);
  arq_->Estoque.Cancel();
}

TEST_F(ItensMovimentoTest, GuardasDaAlteracaoDoItem) {
  // Without the right to change items: only the price or the seller, and only
  // with the right to change values.
  const struct {
    bool Valor;
    const char* Coluna;
    bool Aceita;
  } casos[] = {{false, "QTDE", false}, {true, "QTDE", false}, {true, "PRECOVENDA", true}, {false, "PRECOVENDA", false}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(n);
    documento("Venda", "1", QStringLiteral("VN-0000004%1/07").arg(++n));
    ASSERT_TRUE(digita("A", {"qtde=1"}));
    mov_.Tipo.PermiteAlterar = false;
    mov_.Tipo.PermiteAlterarValor = c.Valor;
    tela_.colunaSelecionada = c.Coluna;
    p.roteiro.limpa();
    EXPECT_EQ(altera("A", {"precovenda=21"}), c.Aceita);
    if (!c.Aceita) {
      EXPECT_EQ(ultima(), "ana você não tem direito a alterar os produtos/serviços deste movimento, operação abortada "
                          "!!!");
    }
  }
  tela_.colunaSelecionada.clear();
  // A sale of an earlier day: its items change only with the right.
  for (bool direito : {false, true}) {
    SCOPED_TRACE(direito);
    documento("Venda", "1", QStringLiteral("VN-0000005%1/07").arg(direito), "JOSE",
              [direito](SessaoMovimento& s) {
                if (direito) s.Base.Config.ListaDireitos << "vendaretroativoalterar";
              });
    ASSERT_TRUE(digita("A", {"qtde=1"}));
    p.executa("update venda set data=date_sub(curdate(),interval 1 day) where numero='" +
              arq_->Venda.FieldByName("numero")->AsString() + "'");
    arq_->Venda.Refresh();
    arq_->MontaDetalhe("recno");
    EXPECT_EQ(altera("A", {"qtde=2"}), direito);
    arq_->Itens().Cancel();
  }
}

// One workstation of the test below, run as a process of its own on the
// database that test prepared: 20 sales of 25 items of product A typed through
// the module.
TEST(ItensConcorrenciaTest, EstacaoFilha) {
  const QString banco = qEnvironmentVariable("KV_ITENS_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como estação do teste de concorrência";
  AmbienteBanco amb{BancoExistente{banco}};
  kv::teste::RoteiroDialogos roteiro;
  const QString maquina = qEnvironmentVariable("KV_ITENS_MAQUINA");
  SessaoMovimento s;
  s.Base.Login.Apelido = QStringLiteral("ana");
  s.Base.Empresa = QStringLiteral("LOJA");
  s.Base.Maquina = maquina;
  s.Base.Rede = &amb.db().Rede;
  s.Base.Local = &amb.db().Local;
  s.Base.Tmp = &amb.db().Tmp;
  for (const QString& d : ItensMovimentoTest::Direitos()) s.Base.Config.ListaDireitos << d.toLower();
  s.EmpresasVisiveis = s.EmpresasGrupo = QStringList{QStringLiteral("LOJA")};
  TelaMovimentoTeste tela;
  for (int d = 0; d < 20; ++d) {
    const QString numero = QStringLiteral("VN-%1-%2").arg(maquina).arg(d, 2, 10, QChar(u'0'));
    ExecutaSqlLancamento(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,maquina,operador) "
                                        "values ('LOJA',:n,'1','JOSE',0,curdate(),:m,'ANA')"),
                         {{QStringLiteral("n"), numero}, {QStringLiteral("m"), maquina}}, s.Rede());
    MovimentoEmCurso mov;
    TEstoqueArq arq(tela, mov, s);
    ContextoTipo ctx;
    ctx.Sessao = &s;
    const ConfiguracaoTipo cfg = ConfiguraTipo(QStringLiteral("Venda"), ctx);
    mov.Tipo = cfg.Tipo;
    mov.Lista.CampoOrdemItens = cfg.CampoOrdemItens;
    mov.Lista.ListaCurta = false;
    arq.AplicaTipo(cfg);
    arq.MontaMovimento(QStringLiteral("data"));
    arq.Venda.AfterScroll = [&arq](TDataSet*) { arq.ScrollVenda(); };
    ASSERT_TRUE(arq.Venda.Locate("numero", numero));
    arq.ScrollVenda();
    for (int i = 0; i < 25; ++i) {
      TZQuery& it = arq.Itens();
      arq.IncluiLinha(it);
      it.FieldByName("codigo")->SetText("A");
      it.FieldByName("qtde")->SetText("1");
      it.Post();
    }
  }
  EXPECT_TRUE(roteiro.mensagens().empty());
}

// Four workstations store items of one product at the same moment: every unit
// leaves the balance once.
TEST(ItensConcorrenciaTest, QuatroEstacoesGravamItensDoMesmoProduto) {
  if (!qEnvironmentVariable("KV_ITENS_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  for (const char* t : {"venda", "vendadet", "estoque", "empresa", "unidade", "cliente", "kitprima", "grade",
                        "validade", "seriecp"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado) values "
            "('A','LOJA','PRODUTO A',10000,3,'UN','S',0)");
  QList<QProcess*> estacoes;
  for (int i = 1; i <= 4; ++i) {
    auto* c = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_ITENS_BANCO", p.amb.banco());
    env.insert("KV_ITENS_MAQUINA", QStringLiteral("e%1").arg(i));
    c->setProcessEnvironment(env);
    c->setProcessChannelMode(QProcess::MergedChannels);
    c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ItensConcorrenciaTest.EstacaoFilha"});
    estacoes << c;
  }
  for (QProcess* c : estacoes) {
    ASSERT_TRUE(c->waitForFinished(280000));
    EXPECT_EQ(c->exitCode(), 0) << c->readAll().toStdString();
    delete c;
  }
  EXPECT_EQ(p.valor("select concat(cast(saldo as double)) from estoque where codigo='A'"), "8000");
  EXPECT_EQ(p.valor("select count(*) from vendadet"), "2000");
  EXPECT_EQ(p.valor("select count(*) from venda where total<>75"), "0");
}
}  // namespace
}  // namespace kvtest
