// A document's header on the movement data module against the test server: the
// rules without a window (numbering, the one total, the fiscal number, the
// arrears, the discount and the commission), the include with its guard,
// refusals and defaults, the edit's refusals and exceptions, the posting's
// checks in their order with nothing written on a refusal, the number drawn,
// and what the posting writes with the row in one transaction.
#include <QDate>
#include <QSet>
#include <thread>

#include "db/EstruturaTabelas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "stock/EstMovCabecalhoRegras.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstMovCabecalhoTeste.h"

namespace kvtest {
namespace {

// ---------------------------------------------------------------------------
// Rules without the database
// ---------------------------------------------------------------------------

TEST(RegrasCabecalhoMovimento, NumeracaoDeCadaTipo) {
  using T = TipoMovimento;
  // The three cancelled types expect an empty prefix and family, so no number can be formed for
  // them. The quotation and the service order are the two rows of the "Os" family; the others with
  // a prefix are of "Venda". Each prefix has two letters, and the tests below lean on that: in
  // "VN-00000001/07" the counter is cut out with mid(3, 8), past the two letters and the hyphen. A
  // longer prefix would shift that cut.
  const struct {
    T Tipo;
    const char* Prefixo;
    const char* Familia;
  } casos[] = {{T::Teste, "TE", "Venda"},          {T::Reserva, "RS", "Venda"},       {T::Consumo, "US", "Venda"},
               {T::Transportes, "TR", "Venda"},    {T::Venda, "VN", "Venda"},         {T::VendaConsignada, "VC", "Venda"},
               {T::Locacao, "LO", "Venda"},        {T::Compra, "CP", "Venda"},        {T::FreteRemessa, "FR", "Venda"},
               {T::CompraConsignada, "CC", "Venda"}, {T::Orcamento, "OR", "Os"},     {T::PrePedido, "PP", "Venda"},
               {T::PedidoCliente, "PD", "Venda"},  {T::EntradaInterna, "EI", "Venda"}, {T::SaidaInterna, "SI", "Venda"},
               {T::Perdas, "PE", "Venda"},         {T::DevolucaoCliente, "DV", "Venda"},
               {T::DevolucaoVendaConsignada, "CD", "Venda"}, {T::DevolucaoFornecedor, "DF", "Venda"},
               {T::OrdemServico, "OS", "Os"},      {T::GradeSaida, "GS", "Venda"},    {T::GradeEntrada, "GE", "Venda"},
               {T::PedidoFornecedor, "PF", "Venda"}, {T::Expedicao, "EX", "Venda"},  {T::Cancelada, "", ""},
               {T::OrcamentoCancelado, "", ""},   {T::ReservaCancelada, "", ""}};
  // The checks are EXPECTs, so a wrong pair is reported and the remaining types are still tried.
  // The trace is the prefix, which means a failure in one of the three cancelled types shows an
  // empty trace.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Prefixo);
    const NumeracaoTipo n = NumeracaoDoTipo(c.Tipo);
    EXPECT_EQ(n.Prefixo, QLatin1String(c.Prefixo));
    EXPECT_EQ(n.Familia, QLatin1String(c.Familia));
  }
  // The aliases number as the types they stand for.
  EXPECT_EQ(NumeracaoDoTipo(TipoDoTexto("Adesão").Tipo).Prefixo, "OS");
  EXPECT_EQ(NumeracaoDoTipo(TipoDoTexto("Nova Versão").Tipo).Prefixo, "PP");
}

// The amounts all differ where it matters, so a total that adds the wrong one misses the expected
// figure. The import sum of the items (7) and the freight of the header (4) are the two that
// depend on the type; a plain sale leaves both out and stays at 117.
TEST(RegrasCabecalhoMovimento, UmTotalParaCadaTipo) {
  SomasItensMovimento i;
  i.Itens = 100;
  i.Ipi = 10;
  i.IcmsSt = 5;
  i.Importacao = 7;
  ValoresCabecalho c{2, 3, 4, 1};  // discount, surcharge, freight, import value
  // 100 + 10 + 5 + 1 + 3 - 2 = 117, the purchase's import costs or the freight on top.
  EXPECT_EQ(double(TotalDoMovimento(TipoMovimento::Venda, i, c)), 117);
  // A purchase adds the items' import sum and not the header's freight: 117 + 7 = 124. Adding the
  // freight as well would give 128.
  EXPECT_EQ(double(TotalDoMovimento(TipoMovimento::Compra, i, c)), 124);
  // These three types add the freight and leave the import sum out: 117 + 4 = 121.
  for (const TipoMovimento t :
       {TipoMovimento::DevolucaoFornecedor, TipoMovimento::VendaConsignada, TipoMovimento::DevolucaoCliente})
    EXPECT_EQ(double(TotalDoMovimento(t, i, c)), 121);
  // The expected value is 27, which is 18 % of 150, and 150 is 100 + 10 + 0.4 × 100. The factor
  // 0.4 thus weighs on the 100 alone; applied to 110 it would make 154 and a result of 27.72.
  EXPECT_DOUBLE_EQ(IcmsStEstimadoItem(18, 100, 10, 0.4), 18 * 150 / 100.0);
}

// Pure functions called with literal values, no database needed. The cases sit on the edges: text
// without digits, a number longer than its padding, a discount exactly at the maximum, a base of
// zero, and a half cent that a double cannot hold.
TEST(RegrasCabecalhoMovimento, NumeroFiscalDescontoComissaoEPartilha) {
  EXPECT_EQ(NumeroNotaFiscal("123"), "000123");
  // Whatever is not a digit is dropped before the number is padded with zeros to six places, so
  // "NF 45" becomes 000045 and a text with no digits at all becomes 000000 and not an empty
  // string.
  EXPECT_EQ(NumeroNotaFiscal("NF 45"), "000045");
  EXPECT_EQ(NumeroNotaFiscal("abc"), "000000");
  // Leading zeros go first and six places are a minimum, not a limit: 0001234567 loses its three
  // zeros and keeps all seven remaining digits. The form used for the danfe, next, pads to eight
  // places instead.
  EXPECT_EQ(NumeroNotaFiscal("0001234567"), "1234567");
  EXPECT_EQ(NotaFiscalDanfe("123"), "00000123");
  SomasItensMovimento i;
  i.Itens = 100;
  double percentual = 0;
  // The limit is inclusive: 10 off items worth 100 is exactly the maximum of 10 % and needs no
  // release, while 10.01 does. The last argument is optional and receives the percentage reached,
  // also when the answer is false.
  EXPECT_FALSE(DescontoPedeLiberacao("1", 10, 10, i, &percentual));
  EXPECT_DOUBLE_EQ(percentual, 10);
  EXPECT_TRUE(DescontoPedeLiberacao("1", 10, 10.01, i));
  EXPECT_FALSE(DescontoPedeLiberacao("2", 10, 50, i));  // a purchase has no maximum
  EXPECT_FALSE(DescontoPedeLiberacao("1", 0, 50, i));   // nor does a shop without one
  // A header discount of 6 alone would stay within the 10 % maximum; with the 5 already given on
  // the items it makes 11 and asks for the release.
  i.Descontos = 5;  // the items' own discounts count with the header's
  EXPECT_TRUE(DescontoPedeLiberacao("1", 10, 6, i));
  // The commission is taken after the discount: 5 % of 200 - 20 = 180 is 9. The reverse
  // calculation below answers 0 for a base of zero, where a plain division would have no usable
  // result.
  EXPECT_EQ(double(ValorComissao(200, 20, 5)), 9);
  EXPECT_DOUBLE_EQ(PercentualComissao(10, 200), 5);
  EXPECT_EQ(PercentualComissao(10, 0), 0);
  // A percentage of the items at the cent, a half cent above: 10 % of 10,05 is
  // 1,005 (1,00499... in double) and takes 1,01 off.
  EXPECT_EQ(CalculaDescontoPercentual(Currency(10.05), 10).Desconto, Currency(1.01));
  // The total is what remains after the rounded discount, 10.05 - 1.01 = 9.04. Rounding the exact
  // remainder of 9.045 by itself would give 9.05, and discount and total would no longer add up to
  // the original value.
  EXPECT_EQ(CalculaDescontoPercentual(Currency(10.05), 10).Total, Currency(9.04));
  EXPECT_EQ(CalculaDescontoPercentual(Currency(200), 12.5).Desconto, Currency(25));
  // The first amount is expressed as a percentage of the two together: 20 of 20 + 80 is "20,00",
  // whereas 20 over 80 would be 25. The result is text with a decimal comma, and two zeros give
  // "0,00" without a division by zero.
  EXPECT_EQ(PartilhaDesconto(20, 80), "20,00");
  EXPECT_EQ(PartilhaDesconto(0, 0), "0,00");
}

// Delays are counted in days, negative while the entry is not yet due. The client's days are
// reached inclusively: with 3 days, a delay of 2 asks nothing and one of 3 answers DiasDoCliente,
// even with a tolerance of 0. A delay of 10 against a tolerance of 5 and 0 client days gives
// Tolerancia, the stronger answer, and one such entry in the list is enough whatever the others
// say.
TEST(RegrasCabecalhoMovimento, AtrasoDoCliente) {
  using A = AtrasoCliente;
  const struct {
    int Tolerancia, DiasCliente;
    QList<int> Atrasos;
    A::Aviso Pede;
  } casos[] = {
      {5, 0, {0}, A::DiasDoCliente},  // due today: the client's days (0) are reached
      {5, 0, {-2}, A::Nenhum},        // due in two days
      {5, 0, {10}, A::Tolerancia},    // ten days late
      {5, 0, {-2, 10}, A::Tolerancia},
      {0, 3, {2}, A::Nenhum},
      {0, 3, {3}, A::DiasDoCliente},
      {0, 0, {30}, A::Tolerancia},  // the caller asks only with days configured
  };
  for (const auto& c : casos) EXPECT_EQ(AvaliaAtrasoCliente(c.Tolerancia, c.DiasCliente, c.Atrasos).Pede, c.Pede);
}

// ---------------------------------------------------------------------------
// The include
// ---------------------------------------------------------------------------

class CabecalhoInclusaoTest : public EstMovCabecalhoTeste {};

// One module goes through the whole sequence, and the guard's answer depends on the state left by
// the step before. Each insert that succeeds must therefore be cancelled before the next attempt:
// the helper below judges by the dataset's state, and a row still being inserted would count as a
// new success.
TEST_F(CabecalhoInclusaoTest, GuardaSoDeixaIncluirPeloBotaoOuNumaListaVazia) {
  // What a grid does on the down key past its last row: an append, refused silently.
  const auto anexa = [this] {
    // A refusal arrives as EAbort, the exception that ends an operation without a message, and is
    // swallowed here. The answer is read from the dataset's state instead, so a row left in
    // insertion would be noticed even if the exception had been thrown.
    try {
      arq_->Venda.Append();
    } catch (const EAbort&) {
    }
    return arq_->Venda.State() == dsInsert;
  };
  abre("Venda", {"vendaretroativoalterar"});
  // An empty list lets the user start one while the include button works.
  tela_.desabilitados = {"BtIncluir"};
  EXPECT_FALSE(anexa());
  tela_.desabilitados.clear();
  EXPECT_TRUE(anexa());
  arq_->Venda.Cancel();
  // A list with rows: a grid moving past its last row begins nothing.
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10, "data=curdate()");
  // The row was written straight into the table, so the list has to be opened again to hold it.
  // Last() then puts the cursor where the down key would run past the end.
  abre("Venda", {"vendaretroativoalterar"});
  arq_->Venda.Last();
  EXPECT_FALSE(anexa());
  // The include lifts the guard for its own row only.
  ASSERT_TRUE(inclui());
  EXPECT_EQ(arq_->Venda.State(), dsInsert);
  arq_->Venda.Cancel();
  // Cancelling the include's row does not leave the permission behind: the next append of the same
  // open list is refused again. Were it left standing, a grid could start a document simply by
  // moving past its last row.
  EXPECT_FALSE(anexa());
  // Without the button on the screen the include begins nothing.
  tela_.ocultos = {"BtIncluir"};
  EXPECT_FALSE(inclui());
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  // None of the refusals above may show a window; the list of texts covers every attempt made
  // since the start of the test.
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
}

// Each case stores one header, opens the list on it and asks for a new item or a new document, as
// Itens tells. The same old date is therefore refused for an item of a service order and accepted
// for a new service order, and a fiscal number stops the sale's item but not the purchase's.
TEST_F(CabecalhoInclusaoTest, RecusasAntesDeIncluir) {
  const struct {
    const char* Nome;
    const char* Tipo;
    const char* Codigo;
    const char* Extra;  // the focused header's columns
    bool Financeiro, Itens;
    QStringList Direitos;
    const char* Mensagem;  // "" included
  } casos[] = {
      {"vinculado a uma saída interna", "Venda", "1", "placa='SI-00000123/07',data=curdate()", false, true, {},
       "ana não é possível incluir itens em um movimento que tenha outro movimento vínculado crie outra Movimento "
       "de Venda e inclua o novo ítem !!!"},
      {"com pagamentos", "Venda", "1", "data=curdate()", true, true, {},
       "ana não é possível incluir itens em um movimento que já tenha pagamentos associados a ele, para tal é "
       "necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo Financeiro."},
      {"venda com nota fiscal", "Venda", "1", "nf='000123',data=curdate()", false, true, {},
       "ana não é possível incluir um ítem no movimento com documento fiscal associada !!!"},
      {"compra com nota fiscal", "Compra", "2", "nf='000123',data=curdate()", false, true, {}, ""},
      {"venda retroativa", "Venda", "1", "data='2024-03-10'", false, false, {},
       "ana você não tem direito a alterar retroativo (1) !!!"},
      {"venda retroativa com direito", "Venda", "1", "data='2024-03-10'", false, false, {"vendaretroativoalterar"}, ""},
      {"item de ordem de serviço retroativa", "Ordem de Serviço", "0", "data='2024-03-10'", false, true, {},
       "ana você não tem direito a alterar retroativo (2) !!!"},
      {"ordem de serviço retroativa: novo documento", "Ordem de Serviço", "0", "data='2024-03-10'", false, false, {},
       ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    // Every case reuses the counter 00000001, so the tables are emptied first; a header, item or
    // payment left from the case before would change which refusal is met.
    for (const char* t : {"venda", "os", "vendadet", "osdet", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
    const QString prefixo = QLatin1String(c.Codigo) == u"2" ? "CP" : QLatin1String(c.Codigo) == u"0" ? "OS" : "VN";
    const QString tabela = QLatin1String(c.Codigo) == u"0" ? "os" : "venda";
    cabecalho(tabela, prefixo + "-00000001/07", c.Codigo, "JOSE", 10, c.Extra);
    if (c.Financeiro) financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 10);
    abre(c.Tipo, c.Direitos);
    p.roteiro.limpa();
    TZQuery& d = c.Itens ? arq_->Itens() : arq_->Venda;
    // It stays true unless the include throws EAbort. Any other exception is not caught here and
    // fails the test, so an unexpected error cannot pass for a refusal.
    bool incluiu = true;
    try {
      arq_->IncluiLinha(d);
    } catch (const EAbort&) {
      incluiu = false;
    }
    // An empty message marks a case that must be accepted: its first character is the terminating
    // zero, hence the test on *c.Mensagem. The texts are then compared as a whole list, so a
    // refusal shown twice, or a second one after it, fails too.
    EXPECT_EQ(incluiu, !*c.Mensagem);
    EXPECT_EQ(p.roteiro.textos(), *c.Mensagem ? QStringList{QString::fromUtf8(c.Mensagem)} : QStringList());
    if (*c.Mensagem) {
      // Focus records have the form "grid:column". After a refusal it is the items grid that gets
      // the focus, with no column named, and this holds also for the case that asked for a new
      // header.
      EXPECT_EQ(tela_.focos.last(), "DbgVendaDetalhe:");
      EXPECT_NE(d.State(), dsInsert);
    }
    // An accepted include leaves a row in insertion, which must go before the next case empties
    // the tables and opens a list. When d is the header itself, the first Cancel already ends it
    // and the second condition is false.
    if (d.State() == dsInsert) d.Cancel();
    if (arq_->Venda.State() == dsInsert) arq_->Venda.Cancel();
  }
}

// Sessions are reopened with different types and settings, and each accepted include is cancelled
// after its fields are read, so nothing is posted. The fields are read between the two because the
// cancel discards the row.
TEST_F(CabecalhoInclusaoTest, ValoresDeUmCabecalhoNovoPorTipo) {
  // Today is asked of the server, so the expected dates do not depend on the clock of the machine
  // that runs the test.
  const QDate hoje = QDate::fromString(valor("select curdate()"), "yyyy-MM-dd");
  // A reservation needs its expiry days.
  abre("Reserva", {}, [](SessaoMovimento& s) { s.Config.DiasReservaCancelar = 0; });
  EXPECT_FALSE(inclui());
  EXPECT_EQ(ultima(), "ana não é possível incluir uma reserva sem antes definir o tempo que a mesma expira pra ser "
                      "devolvido o produto para o estoque, entre na configuração e preencha isso !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  // No company was asked for, which fixes the order: the reservation's setting is checked before
  // the chooser opens, so the user does not pick a company only to be refused.
  EXPECT_TRUE(escolhas.isEmpty());
  abre("Reserva", {}, [](SessaoMovimento& s) { s.Config.DiasReservaCancelar = 3; });
  ASSERT_TRUE(inclui());
  // With 3 expiry days the field must fall on today + 3. Just its date is compared, because the
  // value may carry a time of day.
  EXPECT_EQ(arq_->Venda.FieldByName("pedidofim")->Value().toDateTime().date(), hoje.addDays(3));
  arq_->Venda.Cancel();
  // The chooser closed without a company cancels the include.
  empresaEscolhida.clear();
  abre("Venda");
  p.roteiro.limpa();
  EXPECT_FALSE(inclui());
  EXPECT_EQ(ultima(), "ana, é necessário definir a empresa antes de efetivar a solicitação !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_EQ(escolhas.last(), "|LOJA|");
  // A sale: the company chosen, the user, today, the workstation, the type, the
  // default client and memo, the series of the header posted last.
  empresaEscolhida = "FILIAL";
  abre("Venda", {}, [](SessaoMovimento& s) {
    s.Config.VendaClientePadrao = "JOSE";
    s.Config.VendaMemo = "Obrigado pela preferência";
    s.Config.OrcamentoMemo = "Validade: 5 dias";
  });
  mov_.UltimaSerie = "D1";
  // The counter may already have been raised by the includes above, so its value is taken first
  // and the include is held to exactly one more.
  const int soltos = tela_.financeiroSolto;
  ASSERT_TRUE(inclui());
  EXPECT_EQ(campo("empresa"), "FILIAL");
  EXPECT_EQ(campo("operador"), "ana");
  EXPECT_EQ(arq_->Venda.FieldByName("data")->Value().toDate(), hoje);
  EXPECT_EQ(campo("maquina"), "07");
  EXPECT_EQ(campo("tipo"), "1");
  EXPECT_EQ(campo("cliente"), "JOSE");
  EXPECT_EQ(campo("observacao"), "Obrigado pela preferência");
  EXPECT_EQ(campo("serie"), "D1");
  EXPECT_EQ(tela_.status, "Inclusão");
  EXPECT_EQ(tela_.financeiroSolto, soltos + 1);
  EXPECT_TRUE(tela_.focos.contains("DbgVenda:cliente"));
  arq_->Venda.Cancel();
  EXPECT_EQ(tela_.status, "");
  // A quotation: its memo, no client; a purchase keeps no series.
  abre("Orçamento", {}, [](SessaoMovimento& s) {
    s.Config.VendaClientePadrao = "JOSE";
    s.Config.OrcamentoMemo = "Validade: 5 dias";
  });
  mov_.UltimaSerie = "D1";
  ASSERT_TRUE(inclui());
  EXPECT_EQ(campo("observacao"), "Validade: 5 dias");
  // The default client is configured here just as it was for the sale, yet the quotation starts
  // without one: that default goes by the type of document and not merely by the setting being
  // filled.
  EXPECT_EQ(campo("cliente"), "");
  EXPECT_EQ(campo("tipo"), "3");
  arq_->Venda.Cancel();
  abre("Compra");
  mov_.UltimaSerie = "D1";
  ASSERT_TRUE(inclui());
  EXPECT_EQ(campo("serie"), "");
  // The first field offered depends on the type: the client for a sale, the emission for a
  // purchase, and placa for a consignment return, the column that elsewhere in these tests holds
  // the number of a linked document.
  EXPECT_EQ(tela_.focos.last(), "DbgVenda:emissao");
  arq_->Venda.Cancel();
  // A consignment return asks for the consigned sale.
  abre("Devolução Venda Consignada");
  ASSERT_TRUE(inclui());
  EXPECT_EQ(tela_.consignadasPerguntadas, 1);
  EXPECT_EQ(tela_.focos.last(), "DbgVenda:placa");
}

// ---------------------------------------------------------------------------
// The edit
// ---------------------------------------------------------------------------

TEST_F(CabecalhoInclusaoTest, RecusasAntesDeEditarEAsExcecoesDoPago) {
  // The number in brackets is that of the case's own header. Every case that expects this text is
  // stored with the prefix VN, the customer order of type 6 included, so one literal serves them
  // all.
  const QString pago = "ana não é possível alterar valores de um movimento que já tenha pagamentos associados a ele, "
                       "para tal é necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo "
                       "Financeiro.";
  // Whether a paid document may be edited depends on where the user stands as well as on his
  // rights, so a case gives the selected column and whether the memo has the focus. On placa the
  // right movimentoobjetoaltera opens the edit; without it the same column is refused. The right
  // vendaalteralivre opens the memo of a sale, but not that of a customer order.
  const struct {
    const char* Nome;
    const char* Tipo;
    const char* Codigo;
    const char* Extra;
    bool Financeiro;
    QStringList Direitos;
    const char* Coluna;
    bool Memo;
    QString Mensagem;
  } casos[] = {
      {"pago", "Venda", "1", "data=curdate()", true, {}, "", false, pago},
      {"pago com direito de mudar", "Venda", "1", "data=curdate()", true, {"VendaMudaVendaPaga"}, "", false, ""},
      {"objeto do pago", "Venda", "1", "data=curdate()", true, {"movimentoobjetoaltera"}, "placa", false, ""},
      {"objeto sem o direito", "Venda", "1", "data=curdate()", true, {}, "placa", false, pago},
      {"observação do pago", "Venda", "1", "data=curdate()", true, {"vendaalteralivre"}, "", true, ""},
      {"observação de outro tipo", "Pedido Cliente", "6", "data=curdate()", true, {"vendaalteralivre"}, "", true, pago},
      {"venda retroativa", "Venda", "1", "data='2024-03-10'", false, {}, "", false,
       "ana você não tem direito a alterar retroativo (3) !!!"},
      {"ordem de serviço retroativa", "Ordem de Serviço", "0", "data='2024-03-10'", false, {}, "", false,
       "ana você não tem direito a alterar retroativo (4) !!!"},
      {"devolução convertida", "Devolução Venda Consignada", "B", "placa='VN-00000009/07',data=curdate()", false, {},
       "", false, "ana não é possível alterar uma devolução que já foi convertida !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"venda", "os", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
    const QString tabela = QLatin1String(c.Codigo) == u"0" ? "os" : "venda";
    const QString prefixo = QLatin1String(c.Codigo) == u"0" ? "OS" : QLatin1String(c.Codigo) == u"B" ? "CD" : "VN";
    cabecalho(tabela, prefixo + "-00000001/07", c.Codigo, "JOSE", 10, c.Extra);
    if (c.Financeiro) financeiro("recpag", prefixo + "-00000001/07-1", "JOSE", 2, 10);
    abre(c.Tipo, c.Direitos);
    // The selected column and the memo's focus must be in place before the edit is asked for,
    // since the exceptions for a paid document are decided at that moment.
    tela_.colunaSelecionada = c.Coluna;
    tela_.observacaoComFoco = c.Memo;
    p.roteiro.limpa();
    const bool editou = edita();
    EXPECT_EQ(editou, c.Mensagem.isEmpty());
    EXPECT_EQ(p.roteiro.textos(),
              c.Mensagem.isEmpty() ? QStringList() : QStringList{QString(c.Mensagem).replace("VN-", prefixo + "-")});
    if (editou) {
      EXPECT_EQ(tela_.status, "Alteração");
      // Beginning the edit keeps the client and the total as stored, here the values the header
      // was created with. They belong to this one edit, and the checks after the cancel make sure
      // that they do not linger into the next one.
      EXPECT_EQ(arq_->ClienteAnterior, "JOSE");
      EXPECT_EQ(double(arq_->TotalAnterior), 10);
      arq_->Venda.Cancel();
      // The cancel forgets what the edit kept.
      EXPECT_EQ(arq_->ClienteAnterior, "");
      EXPECT_EQ(arq_->EmpresaAnterior, "");
      EXPECT_EQ(tela_.status, "");
    }
  }
}

// ---------------------------------------------------------------------------
// Posting
// ---------------------------------------------------------------------------

class CabecalhoGravacaoTest : public EstMovCabecalhoTeste {};

// The first refusal ends the posting, so a case has to satisfy whatever is checked before its own
// rule. The order shows in the data: the note without nature has no emission date either, yet the
// nature is what gets named; the next case fills the nature and so reaches the emission. A case
// put in the table without those earlier fields would meet another message.
TEST_F(CabecalhoGravacaoTest, RecusasNaOrdemSemNadaGravado) {
  const QString ano = valor("select year(curdate())");
  const QString anoPassado = QString::number(ano.toInt() - 1);
  // This row stays for all the cases and takes the fiscal number for another document. The case
  // that collides with it types 000555, six places, while the row and the message have 00000555:
  // the number is brought to eight places before the search.
  p.executa("insert into danfe (empresa,notafiscal,numero,danfe) values ('LOJA','00000555','VN-00000099/07','')");
  cliente("ANA CLIENTE");
  struct Caso {
    const char* Nome;
    const char* Tipo;
    std::function<void(SessaoMovimento&)> Ajuste;
    std::function<void(CabecalhoGravacaoTest&)> Prepara;  // fields of the new header, answers
    const char* Mensagem;  // the refusal; "" when it is posted
    bool Historico = false;
  };
  // The returned function keeps the pointer and not a copy of the text, and runs later, inside the
  // loop. A string literal lives long enough for that; a temporary buffer would not.
  const auto cl = [](const char* n) { return [n](CabecalhoGravacaoTest& t) { t.define("cliente", n); }; };
  const Caso casos[] = {
      {"modelo recusado", "Compra", [](SessaoMovimento& s) { s.Config.modeloNfe = "55"; },
       [](CabecalhoGravacaoTest& t) {
         // The supplier is registered inside the case because the loop empties fornec before each
         // one.
         t.p.executa("insert into fornec (fantasia) values ('ACME')");
         t.define("cliente", "ACME");
         t.define("nf", "000010");
         t.define("modelo", "01");
       },
       "ana o modelo só pode ser 55 você pode definir na configuração o modelos de nota que o sistema deve exigir !!!"},
      {"chave em branco no modelo 55", "Compra", {},
       [](CabecalhoGravacaoTest& t) {
         t.p.executa("insert into fornec (fantasia) values ('ACME')");
         t.define("cliente", "ACME");
         t.define("nf", "000010");
         t.define("modelo", "55");
       },
       "ana, a chave da nota não pode ficar em branco quando o modelo for igual a 55 em compra ou devolução pra "
       "cliente e emitente de Terceiros !!!"},
      {"segunda consignação aberta", "Venda Consignada", {},
       [](CabecalhoGravacaoTest& t) {
         // The pending consignment goes straight into the table after the list was opened and the
         // include begun, so the posting has to find it in the database. The following case stores
         // the same row and differs in the setting that permits it.
         t.cabecalho("venda", "VC-00000001/07", "A", "JOSE", 5, "data=curdate()");
         t.define("cliente", "JOSE");
       },
       "ana não é possível salvar essa consignação pois existe uma pendente de conclusão [LOJA VC-00000001/07] "
       "definido em configuração !!!"},
      {"segunda consignação permitida", "Venda Consignada",
       [](SessaoMovimento& s) { s.Config.estmovconsignacaopendente = true; },
       [](CabecalhoGravacaoTest& t) {
         t.cabecalho("venda", "VC-00000001/07", "A", "JOSE", 5, "data=curdate()");
         t.define("cliente", "JOSE");
       },
       ""},
      {"data de retorno obrigatória", "Venda Consignada",
       [](SessaoMovimento& s) {
         s.Config.estmovconsignacaopendente = true;
         s.Config.estmovdataretornoobrigatorio = true;
       },
       cl("JOSE"),
       "ana a data de retorno para devolução de produtos em consignação não pode ficar em branco !!!"},
      {"data vazia", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         // The include has already filled in today's date, so the field must be cleared afterwards
         // for the empty date to reach the posting.
         t.define("cliente", "JOSE");
         t.arq_->Venda.FieldByName("data")->Clear();
       },
       "ana a data não pode ficar em branco !!!"},
      {"1949", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.arq_->Venda.FieldByName("data")->SetValue(QDate(1949, 12, 31));
       },
       "ana, Ano [1949] da data está incorreto !!! "},
      {"empresa desconhecida", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.define("empresa", "MATRIZ");
       },
       "ana, nome da empresa [MATRIZ] não cadastrado na tabela de grupo de empresas."},
      {"fornecedor vazio", "Compra", {}, {}, "ana o nome do fornecedor não pode ficar em branco !!!"},
      {"cliente vazio", "Venda", {}, {}, "ana nome do Cliente não pode ficar em branco !!!"},
      {"cliente obrigatório não cadastrado", "Venda", [](SessaoMovimento& s) { s.Config.clientevendaobrigacadastro = true; },
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "NOVO");
         // Four outcomes hang on this question. NAO is accepted unless registration is mandatory,
         // as it is here; SIM goes on if the client exists after the registration, and aborts if
         // he still does not.
         t.p.roteiro.responde("NAO");
       },
       "ana, cadastro do cliente é obrigatório, você pode definir na configuração se deve continuar sendo "
       "obrigatório, porém a operação não pode ser continuada até que você realize o cadastro do cliente !!!"},
      {"cliente sem cadastro aceito", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "NOVO");
         t.p.roteiro.responde("NAO");
       },
       ""},
      {"cliente cadastrado pelo SIM", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "NOVO");
         t.p.roteiro.responde("SIM");
         // The callback plays the registration by adding the client under the name it is given. In
         // the next case it is left null, so the user agreed to register but no client was
         // created, and the posting must not take the SIM by itself as enough.
         t.tela_.aoCadastrar = [&t](const QString& n) { t.cliente(n); };
       },
       ""},
      {"cliente não cadastrado pelo SIM", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "NOVO");
         t.p.roteiro.responde("SIM");
       },
       "ana, cliente não cadastrado, Operacao abortada !!!"},
      {"chave de 43 números", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.define("danfe", QString(43, u'1'));
       },
       "ana, a chave da nota tem que ter 44 números."},
      {"chave com letra", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         // Forty-three digits and one letter make the full length of 44, so the length check lets
         // the key through and the rule on digits is the one that answers.
         t.define("danfe", QString(43, u'1') + u'X');
       },
       "ana, a chave da nota só pode conter números."},
      {"vendedor desconhecido", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         // The field's own validation is taken off so that an unknown seller can be put in the
         // field at all; what is tested is the check made by the posting.
         t.arq_->Venda.FieldByName("vendedor")->OnValidate = nullptr;
         t.define("vendedor", "Fulano");
       },
       "ana funcionário/vendedor não cadastrado !!!"},
      {"natureza desconhecida", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.arq_->Venda.FieldByName("natureza")->SetVisible(true);
         t.define("natureza", "9999");
       },
       "ana, Natureza da Operação não existe, verifique !!!"},
      {"nota sem natureza", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.define("nf", "000010");
       },
       "ana, natureza da operação é obrigatório deve ser preenchido quando tiver nota fiscal associada, verifique !!!"},
      {"nota sem emissão", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.define("natureza", "5102");
         t.define("nf", "000010");
       },
       "ana, esta movimentação tem número de nota fiscal portanto é obrigatório definir a data de emissão, verifique "
       "!!!"},
      {"nota emitida para outro documento", "Venda", {},
       [](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.define("natureza", "5102");
         t.define("modelo", "55");
         t.define("nf", "000555");
         t.arq_->Venda.FieldByName("emissao")->SetValue(QDateTime::currentDateTime());
       },
       "ana, este número de nota fiscal [00000555] já existe no documento [VN-00000099/07], no arquivo de danfe, esse "
       "número não pode ser atribuído a essa movimentação !!!"},
      {"ano passado sem confirmação", "Venda", {},
       [anoPassado](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.arq_->Venda.FieldByName("data")->SetValue(QDate(anoPassado.toInt(), 6, 1));
         // The last text shown here is the question itself: answering NAO stops the posting
         // without a further message, which is why the expected refusal is a question. The case
         // after it gives the same date and differs in the answer.
         t.p.roteiro.responde("NAO");
       },
       "ana, o ano da data está diferente do ano atual. Confirma ?"},
      {"ano passado confirmado", "Venda", {},
       [anoPassado](CabecalhoGravacaoTest& t) {
         t.define("cliente", "JOSE");
         t.arq_->Venda.FieldByName("data")->SetValue(QDate(anoPassado.toInt(), 6, 1));
         t.p.roteiro.responde("SIM");
       },
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"venda", "fornec"}) p.executa(QStringLiteral("delete from ") + t);
    // An earlier case registers this client, and a later one counts on him being unknown, so he is
    // removed before each case. The callback is reset for the same reason.
    p.executa("delete from cliente where fantasia='NOVO'");
    tela_.aoCadastrar = nullptr;
    // The right over retroactive documents lets the cases with old dates get as far as the checks
    // on the year; without it they could be stopped for being backdated.
    abre(c.Tipo, {"vendaretroativoalterar", "alterarnumeronotafiscal", "movimentoemissaoalterar"}, c.Ajuste);
    ASSERT_TRUE(inclui());
    // The cases with an empty supplier or client have no preparation and post the header just as
    // the include left it. Calling an empty std::function would throw, hence the condition.
    if (c.Prepara) c.Prepara(*this);
    p.roteiro.limpa();
    // Counted after the preparation, because the consignment cases add a header of their own
    // there; counted earlier, that row would be taken for one written by the posting.
    const int antes = linhasVenda();
    const bool gravou = grava();
    EXPECT_EQ(gravou, !*c.Mensagem);
    if (*c.Mensagem) {
      EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
      EXPECT_EQ(linhasVenda(), antes);
      EXPECT_EQ(arq_->Venda.State(), dsInsert);  // the header stays as the user left it
      arq_->Venda.Cancel();
    } else {
      EXPECT_EQ(linhasVenda(), antes + 1);
      EXPECT_EQ(arq_->Venda.State(), dsBrowse);
    }
  }
}

// Both refusals come at the posting, after the edit was allowed to begin, and both end the edit.
// That is the difference from a refused new header, which stays in insertion with what the user
// typed: here the dataset is back in dsBrowse and the change is gone.
TEST_F(CabecalhoGravacaoTest, HistoricoEDuplicadoCancelamAEdicao) {
  cabecalho("movihst", "VN-00000001/07", "1", "JOSE", 10, "data=curdate(),empresa='LOJA'");
  abre("Venda", {"vendaretroativoalterar"}, {}, true);
  ASSERT_TRUE(edita());
  define("placa", "ABC1234");
  EXPECT_FALSE(grava());
  EXPECT_EQ(ultima(), "ana não é permitido alterar histórico !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_EQ(valor("select coalesce(placa,'') from movihst"), "");
  // Two rows of one number: the edit of one is cancelled, the company column selected.
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10, "data=curdate(),empresa='LOJA'");
  // The pair is written directly to the table, since the posting refuses to create it. The changed
  // placa gives the edit something to write, and the final count shows that neither row received
  // it.
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 20, "data=curdate(),empresa='LOJA'");
  abre("Venda", {"vendaretroativoalterar"});
  ASSERT_TRUE(edita());
  define("placa", "ABC1234");
  EXPECT_FALSE(grava());
  EXPECT_EQ(ultima(), "ana, já existe um lançamento com esse número e empresa, impossível duplicar !!!");
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_EQ(tela_.focos.last(), "DbgVenda:empresa");
  EXPECT_EQ(valor("select count(*) from venda where placa='ABC1234'"), "0");
}

// ---------------------------------------------------------------------------
// The number
// ---------------------------------------------------------------------------

TEST_F(CabecalhoGravacaoTest, NumeroDoTipoGravadoUmaVezEGuardadoNaRecusa) {
  abre("Venda", {"vendaretroativoalterar"});
  ASSERT_TRUE(inclui());
  define("cliente", "JOSE");
  // The expected number is read before the posting, and the posting then draws that same number,
  // so this look ahead must not use the counter up.
  const QString esperado = proximo("VN", "Venda");
  ASSERT_TRUE(grava());
  EXPECT_EQ(campo("Numero"), esperado);
  EXPECT_EQ(valor("select numero from venda"), esperado);
  EXPECT_EQ(tela_.status, "Gravado");
  EXPECT_EQ(mov_.Lista.IncluidosSessao, QList<qint64>{valor("select recno from venda").toLongLong()});
  EXPECT_EQ(valor("select count(*) from " + NomeTabelaLog(AgoraServidor()) + " where operacao='Inclusão " + esperado +
                  "'"),
            "1");
  // Posting it again writes the same row.
  ASSERT_TRUE(edita());
  define("placa", "XYZ");
  ASSERT_TRUE(grava());
  EXPECT_EQ(linhasVenda(), 1);
  EXPECT_EQ(valor("select placa from venda"), "XYZ");
  // A refusal after the number keeps it on the unsaved row, and it is the one written.
  ASSERT_TRUE(inclui());
  define("cliente", "JOSE");
  // A date in last year raises the question on the year, and that question comes after the number
  // is drawn. Answering NAO thus leaves an unsaved row that already has its number, the situation
  // wanted here.
  arq_->Venda.FieldByName("data")->SetValue(QDate(valor("select year(curdate())").toInt() - 1, 1, 2));
  const QString guardado = proximo("VN", "Venda");
  p.roteiro.responde("NAO");
  EXPECT_FALSE(grava());
  EXPECT_EQ(campo("Numero"), guardado);
  EXPECT_EQ(linhasVenda(), 1);
  arq_->Venda.FieldByName("data")->SetValue(QDate::fromString(valor("select curdate()"), "yyyy-MM-dd"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select count(*) from venda where numero='" + guardado + "'"), "1");
  // The retry must not have drawn a second number. The counter is cut from the number kept, raised
  // by one and padded to eight places; with "/07" that makes the 11 characters compared. If
  // 00000002 was kept, the next must be 00000003/07, and a second draw would show 00000004/07.
  EXPECT_EQ(proximo("VN", "Venda").right(11), QStringLiteral("%1/07").arg(guardado.mid(3, 8).toInt() + 1, 8, 10, QChar('0')));
}

// The first half lets two threads race for one counter; the second interleaves two whole modules
// by hand, so that one draws between the other's draw and its final posting.
TEST_F(CabecalhoGravacaoTest, DuasEstacoesAoMesmoTempoTiramNumerosDiferentes) {
  // Two workstations on connections of their own, drawing the sale's counter together.
  constexpr int Estacoes = 2, Numeros = 25;
  // The vector has its full size before the threads start and each thread appends to its own list,
  // so no lock is needed. The lists are read after both joins.
  std::vector<QStringList> tirados(Estacoes);
  std::vector<std::thread> estacoes;
  for (int i = 0; i < Estacoes; ++i)
    estacoes.emplace_back([&, i] {
      // Every thread opens, uses and closes its own connection. The index is captured by value
      // because the loop goes on changing it while the thread runs.
      TZConnection c(QStringLiteral("Estacao%1").arg(i));
      c.Assign(p.amb.db().Rede);
      SorteioNumero s{&c, false, QStringLiteral("0%1").arg(i + 1), QStringLiteral("ana")};
      for (int n = 0; n < Numeros; ++n) tirados[i] << ProximoNumeroConexao(s, "LOJA", "VN", "Venda");
      c.Disconnect();
    });
  for (auto& e : estacoes) e.join();
  QSet<QString> contadores;
  // The workstation's suffix is left out of the comparison: it differs between the two, so whole
  // numbers would be distinct even if both had drawn the same counter. Two stations with 25 draws
  // each must leave 50 different counters.
  for (const QStringList& l : tirados)
    for (const QString& n : l) contadores << n.mid(3, 8);
  EXPECT_EQ(contadores.size(), Estacoes * Numeros);
  // Two modules, each on its connection, posting one after the other's draw.
  abre("Venda", {"vendaretroativoalterar"});
  TZConnection outra(QStringLiteral("Outra"));
  outra.Assign(p.amb.db().Rede);
  // The second module gets a copy of the session with its own connection and workstation number.
  // Its screen, movement and session are declared before it and so are destroyed after it.
  SessaoMovimento s2 = sessao_;
  s2.Base.Rede = &outra;
  s2.Base.Maquina = "08";
  MovimentoEmCurso m2;
  m2.Tipo = mov_.Tipo;
  TelaMovimentoTeste t2;
  TEstoqueArq a2(t2, m2, s2);
  a2.AplicaTipo(ConfiguraTipo("Venda", ContextoTipo{&s2, false, true}));
  a2.MontaMovimento("data");
  ASSERT_TRUE(inclui());
  define("cliente", "JOSE");
  a2.IncluiLinha(a2.Venda);
  a2.Venda.FieldByName("cliente")->SetAsString("JOSE");
  // The year 2000 differs from the current one, so the NAO below refuses the posting once the
  // number has been drawn. The first module then holds a number not yet in the table while the
  // second draws its own.
  arq_->Venda.FieldByName("data")->SetValue(QDate(2000, 1, 1));
  p.roteiro.responde("NAO");
  EXPECT_FALSE(grava());  // drew its number, then refused
  a2.Venda.Post();        // the other draws the next one and writes
  arq_->Venda.FieldByName("data")->SetValue(QDate::fromString(valor("select curdate()"), "yyyy-MM-dd"));
  ASSERT_TRUE(grava());
  const QStringList numeros = p.linhas("select numero from venda order by numero");
  ASSERT_EQ(numeros.size(), 2);
  EXPECT_NE(numeros[0].mid(3, 8), numeros[1].mid(3, 8));
  EXPECT_TRUE(numeros.filter("/08").size() == 1 && numeros.filter("/07").size() == 1);
  outra.Disconnect();
}

// ---------------------------------------------------------------------------
// What the posting writes with the row
// ---------------------------------------------------------------------------

TEST_F(CabecalhoGravacaoTest, ClienteVendedorNotaEDataSeguemNoMesmoLancamento) {
  // One edit changes client, seller and fiscal number together, and the related tables are read
  // afterwards to see which rows followed and which did not.
  cliente("CARLOS");
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10,
            "data=curdate(),vendedor='Maria Souza',nf='000100',natureza='5102',emissao=now()");
  item("vendadet", "VN-00000001/07", "A", 10);
  // The item is given an old date so that it can be seen to take the header's date when the header
  // is posted.
  p.executa("update vendadet set data='2020-01-01'");
  financeiro("recpag", "VN-00000001/07-F01", "JOSE", 2, 5, "nf='000100-F01'");
  financeiro("recpag", "VN-00000001/07", "JOSE", 2, 5, "nf='000100'");
  // The first row alone belongs to the document. The second has another counter, and the third
  // begins with the document's number but continues with a digit, "/071", where a hyphen should
  // stand. A search by the bare beginning of the number would change the third row as well.
  p.executa("insert into caixa (empresa,documento,vendedor) values ('LOJA','VN-00000001/07-1','Maria Souza'),"
            "('LOJA','VN-00000002/07','Maria Souza'),('LOJA','VN-00000001/071-F01','Maria Souza')");
  abre("Venda", {"vendaalterar", "VendaMudaVendaPaga", "alterarnumeronotafiscal", "vendaalterarvendedor"},
       [](SessaoMovimento& s) { s.Config.movnotafiscalalterafinanceiro = true; });
  ASSERT_TRUE(edita());
  define("cliente", "CARLOS");
  define("vendedor", "Pedro Lima", true);
  define("nf", "200", true);
  ASSERT_TRUE(grava());
  // Both entries take the new client and the user, but the fiscal reference follows the
  // instalment's suffix: "-F01" turns 200 into 000200-F01, while the entry whose document is the
  // bare number keeps 000100.
  EXPECT_EQ(p.linhas("select concat(documento,'|',nf,'|',cliente,'|',operador) from recpag order by recno"),
            QStringList({"VN-00000001/07-F01|000200-F01|CARLOS|ana", "VN-00000001/07|000100|CARLOS|ana"}));
  // The change of client leaves one log row per receivable, two here.
  EXPECT_EQ(valor("select count(*) from " + NomeTabelaLog(AgoraServidor()) +
                  " where operacao='Alteração Cliente' and detalhe like '%[JOSE] para [CARLOS]%'"),
            "2");
  EXPECT_EQ(p.linhas("select vendedor from caixa order by recno"), QStringList({"Pedro Lima", "Maria Souza", "Maria Souza"}));
  EXPECT_EQ(valor("select data from vendadet"), valor("select curdate()"));
  // A purchase's new seller leaves the till rows alone.
  p.executa("delete from caixa");
  p.executa("insert into caixa (empresa,documento,vendedor) values ('LOJA','CP-00000001/07','Maria Souza')");
  p.executa("insert into fornec (fantasia) values ('ACME')");
  cabecalho("venda", "CP-00000001/07", "2", "ACME", 10, "data=curdate(),vendedor='Maria Souza'");
  abre("Compra", {"compraalterar"});
  arq_->Venda.Locate("numero", "CP-00000001/07");
  ASSERT_TRUE(edita());
  define("vendedor", "Pedro Lima", true);
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select vendedor from caixa"), "Maria Souza");
  EXPECT_EQ(valor("select vendedor from venda where numero='CP-00000001/07'"), "Pedro Lima");
}

// A new fiscal number names the document's entries' fiscal references; the
// entries the account centre made of an instalment (the remainders of part
// payments "-F01D", "-F01DA") keep their own documents: rewritten as the
// number and "-F01" they all became the instalment already paid, two entries
// of one name. One still named after the fiscal number takes the document's.
TEST_F(CabecalhoGravacaoTest, NotaNovaNaoTiraOSufixoDosRestantesDaParcela) {
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10,
            "data=curdate(),nf='000100',natureza='5102',emissao=now()");
  item("vendadet", "VN-00000001/07", "A", 10);
  // The first three documents share instalment F01, with and without trailing letters; the fourth
  // is named after the old fiscal number and is the one whose document is expected to change.
  for (const char* d : {"VN-00000001/07-F01", "VN-00000001/07-F01D", "VN-00000001/07-F01DA", "000100-F02"})
    financeiro("recpag", QString::fromLatin1(d), "JOSE", 2, 5, "nf='000100'");
  abre("Venda", {"vendaalterar", "VendaMudaVendaPaga", "alterarnumeronotafiscal"},
       [](SessaoMovimento& s) { s.Config.movnotafiscalalterafinanceiro = true; });
  ASSERT_TRUE(edita());
  define("nf", "200", true);
  ASSERT_TRUE(grava());
  // The reference takes the instalment without its letters, so F01, F01D and F01DA all get
  // 000200-F01 while their documents stay distinct. From 000100-F02 the suffix is kept and the
  // document's number put before it, giving VN-00000001/07-F02.
  EXPECT_EQ(p.linhas("select concat(documento,'|',nf) from recpag order by recno"),
            QStringList({"VN-00000001/07-F01|000200-F01", "VN-00000001/07-F01D|000200-F01",
                         "VN-00000001/07-F01DA|000200-F01", "VN-00000001/07-F02|000200-F02"}));
}

TEST_F(CabecalhoGravacaoTest, FalhaNoFinanceiroDesfazCabecalhoERecebiveis) {
  cliente("CARLOS");
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10, "data=curdate()");
  financeiro("recpag", "VN-00000001/07", "JOSE", 2, 5);
  abre("Venda", {"vendaalterar", "VendaMudaVendaPaga"});
  ASSERT_TRUE(edita());
  define("cliente", "CARLOS");
  // The hook sees each statement and a result other than 0 makes it fail. Only the update of the
  // receivables is hit, so the header's own change has to be undone with it for the two selects
  // below to find the old client.
  kv::teste::defineFalhaLancamento([](const QString& Sql) { return Sql.startsWith("update recpag") ? 1064 : 0; });
  EXPECT_FALSE(grava());
  kv::teste::defineFalhaLancamento({});
  EXPECT_TRUE(ultima().startsWith("ana, o movimento não foi gravado, nada foi alterado: "));
  EXPECT_EQ(valor("select cliente from venda"), "JOSE");
  EXPECT_EQ(valor("select cliente from recpag"), "JOSE");
  // After a failed write the edit stays open with the typed client, so the user can post again
  // without retyping. A refusal over the credit limit, tested next, ends the edit instead.
  EXPECT_EQ(arq_->Venda.State(), dsEdit);
  EXPECT_EQ(campo("cliente"), "CARLOS");
  // Once the failure is gone the same edit is written whole.
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select cliente from venda"), "CARLOS");
  EXPECT_EQ(valor("select cliente from recpag"), "CARLOS");
}

TEST_F(CabecalhoGravacaoTest, LimiteDeCreditoRecusaOTotalNovo) {
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10, "data=curdate()");
  item("vendadet", "VN-00000001/07", "A", 10);
  item("vendadet", "VN-00000001/07", "B", 15);
  abre("Venda");
  ASSERT_TRUE(edita());
  // 25 is the sum of the two items, 10 + 15, against a stored total of 10. The limit is asked for
  // the whole new total and not for the increase of 15.
  arq_->Venda.FieldByName("total")->SetAsFloat(25);
  tela_.limiteAceita = false;
  EXPECT_FALSE(grava());
  EXPECT_EQ(tela_.limites, QStringList{"JOSE=25.00"});
  // Asked of the customer of the document's company.
  EXPECT_EQ(tela_.empresasLimite, QStringList{"LOJA"});
  EXPECT_EQ(arq_->Venda.State(), dsBrowse);
  EXPECT_EQ(tela_.focos.last(), "DbgVendaDetalhe:");
  // Adding 0e0 makes the server return a floating-point number, so the text is "10" whatever
  // decimal places the column has.
  EXPECT_EQ(valor("select total+0e0 from venda"), "10");
}

// The credit asked of a sale's new total is that of the lines it counts: a
// line the customer gave back in an exchange ("X", "[Troca]") is no purchase.
// The sale of 25 with 30 given back was asked as 55 and refused over a limit
// the customer was within.
TEST_F(CabecalhoGravacaoTest, LimiteDeCreditoDeixaDeForaLinhaDevolvidaNaTroca) {
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 10, "data=curdate()");
  item("vendadet", "VN-00000001/07", "A", 10);
  item("vendadet", "VN-00000001/07", "B", 15);
  item("vendadet", "VN-00000001/07", "C", 30, "X");
  // The line is marked as given back in two ways, by the type "X" it was created with and by the
  // text that begins with [Troca].
  p.executa("update vendadet set detalhada='[Troca] Produto C' where codigo='C'");
  abre("Venda");
  ASSERT_TRUE(edita());
  arq_->Venda.FieldByName("total")->SetAsFloat(25);
  // The available limit equals the expected total exactly, so the posting passes at 25 and any
  // part of the 30 given back would push it over. The recorded request and the stored total then
  // confirm the same 25.
  tela_.limiteDisponivel = Currency(25);
  EXPECT_TRUE(grava());
  EXPECT_EQ(tela_.limites, QStringList{"JOSE=25.00"});
  EXPECT_EQ(valor("select total+0e0 from venda"), "25");
}

}  // namespace
}  // namespace kvtest
