// The print chooser's rules and the A5 notes' computations, over the test
// database where a rule reads rows.
#include <gtest/gtest.h>

#include "stock/EstMovImpressaoRegras.h"
#include "stock/tests/EstMovTeste.h"

namespace {

using namespace impmov;

// Adds nothing to the base fixture. Tests declared on it work with the test database through the
// inherited helpers, such as p, cabecalho, item, financeiro and valor. The tests under
// EstMovImpressaoRegras pass in everything the rules need, so they don't use this fixture.
class EstMovImpressaoTest : public kvtest::EstMovTeste {};

// Each entry is the movement type in brackets followed by the choice's text. "Recibo" stands under
// both Venda and Venda Consignada, yet a sale is expected to list it once, so the type must match
// as a whole and not by its beginning.
const QStringList kCatalogo{
    QStringLiteral("[Venda] Bobina 10 cm"),          QStringLiteral("[Venda] Nota Simples A5"),
    QStringLiteral("[Venda] Recibo"),                QStringLiteral("[Saída Interna] Nota Simples A4"),
    QStringLiteral("[Saída Interna] Bobina 12 cm"), QStringLiteral("[Ordem de Serviço] Nota Simples A5"),
    QStringLiteral("[Venda Consignada] Recibo")};

TEST(EstMovImpressaoRegras, ListaDoGrupoDaLojaOuDoCatalogo) {
  // The second entry belongs to another type, so a sale must get only "Recibo" from this list,
  // plus the user form, which is merged in whichever list is used.
  const QStringList loja{QStringLiteral("[Venda] Recibo"), QStringLiteral("[Saída Interna] Bobina 12 cm")};
  const struct {
    TipoMovimento Tipo;
    // The shop's stored list; when empty, the entries come from the catalogue.
    QStringList Gravadas;
    // The comparison is order-sensitive: choices and user forms come out together in alphabetical
    // order, not with the forms at the end.
    QStringList Esperado;
  } casos[] = {
      // The shop's list makes the catalogue irrelevant.
      {TipoMovimento::Venda, loja, {"Meu Formulario", "Recibo"}},
      {TipoMovimento::Venda, {}, {"Bobina 10 cm", "Meu Formulario", "Nota Simples A5", "Recibo"}},
      // "Transferência Saída" is "Saída Interna"; "Adesão" is "Ordem de Serviço".
      {TipoMovimento::SaidaInterna, {}, {"Bobina 12 cm", "Meu Formulario", "Nota Simples A4"}},
      {TipoMovimento::OrdemServico, {}, {"Meu Formulario", "Nota Simples A5"}},
  };
  // The module and the last text stay the same for all rows, so the differences between the
  // expected lists come from the key derived from Tipo and from the stored list.
  for (const auto& c : casos)
    EXPECT_EQ(MontaListaImpressao(ChaveImpressaoDoTipo(c.Tipo), c.Gravadas, kCatalogo,
                                  {QStringLiteral("Meu Formulario")}, QStringLiteral("KELVOR CAIXA"),
                                  QStringLiteral("Venda")),
              c.Esperado);
  for (const char* alias : {"Transferência Saída", "Adesão"}) {
    // An alias resolves to the type it stands for, and the Alias flag keeps the fact that the text
    // was not that type's own name. The print key is then taken from the type, so both texts reach
    // the same bracketed entries.
    const TipoEscolhido t = TipoDoTexto(QString::fromUtf8(alias));
    EXPECT_TRUE(t.Alias) << alias;
    EXPECT_EQ(ChaveImpressaoDoTipo(t.Tipo),
              QString::fromUtf8(t.Tipo == TipoMovimento::SaidaInterna ? "Saída Interna" : "Ordem de Serviço"));
  }
  // The cloud module adds its two entries for its sale-like types only.
  const QStringList nuvem = MontaListaImpressao(QStringLiteral("Venda"), {}, kCatalogo, {},
                                                QString::fromLatin1(kModuloNuvem), QStringLiteral("Venda"));
  EXPECT_TRUE(nuvem.contains(QStringLiteral("Compromisso de depósito")));
  EXPECT_TRUE(nuvem.contains(QStringLiteral("Nota Simples fr3")));
  // Same module and catalogue as above; only the type changes, so the type alone must keep the
  // added entry out.
  EXPECT_FALSE(MontaListaImpressao(QStringLiteral("Compra"), {}, kCatalogo, {}, QString::fromLatin1(kModuloNuvem),
                                   QStringLiteral("Compra"))
                   .contains(QStringLiteral("Nota Simples fr3")));
}

TEST(EstMovImpressaoRegras, EscolhaPeloTextoInteiro) {
  const struct {
    const char* Texto;
    // Several texts may share one value, as the two A4 variants do here, so the value alone does
    // not tell which text was picked.
    Escolha E;
  } casos[] = {{"Nota Simples A5 sem Preço", Escolha::NotaA5},
               {"Nota Simples A4 Restante da Venda", Escolha::NotaA4},
               {"Carta / A4 com Dolar", Escolha::NotaA4},
               {"Recibo", Escolha::Recibo},
               {"Bobina 10 cm", Escolha::Bobina10},
               {"Genérica 48 colunas descrição em 2 linhas", Escolha::NotaVendaRecibo},
               {"Bobina comprovante de serviço", Escolha::ComprovanteServico},
               {"Nota Custódia", Escolha::NotaCustodia},
               // Case and whole text count: another text is a user form.
               {"nota simples a5", Escolha::FormularioUsuario},
               {"Nota Simples A5 ", Escolha::FormularioUsuario},
               {"Meu formulário", Escolha::FormularioUsuario}};
  // The table holds UTF-8 bytes, so the accented texts must be decoded with fromUtf8 to match. The
  // streamed text names the failing row.
  for (const auto& c : casos) EXPECT_EQ(EscolhaDoTexto(QString::fromUtf8(c.Texto)), c.E) << c.Texto;
  // The user print forms run on their templates now.
  EXPECT_TRUE(EscolhaDisponivel(Escolha::FormularioUsuario));
  // The bank slip is off by default and is opened by the second argument. The deposit commitment
  // has its own switch, the third argument, and the second does not open it.
  EXPECT_FALSE(EscolhaDisponivel(Escolha::BoletoBancario));
  EXPECT_TRUE(EscolhaDisponivel(Escolha::BoletoBancario, true));
  EXPECT_FALSE(EscolhaDisponivel(Escolha::CompromissoDeposito, true));
  EXPECT_TRUE(EscolhaDisponivel(Escolha::CompromissoDeposito, false, true));
  // An ordinary roll needs neither switch.
  EXPECT_TRUE(EscolhaDisponivel(Escolha::Bobina12));
}

TEST(EstMovImpressaoRegras, EscolhaPadraoDoBotaoImprimir) {
  const QStringList lista{QStringLiteral("Bobina 10 cm"), QStringLiteral("Nota Simples A5")};
  // Indice is a zero-based position in the list passed in: "Nota Simples A5" is the second entry,
  // hence 1.
  EXPECT_EQ(EscolhaPadrao(QStringLiteral("Nota Simples A5"), lista, QStringLiteral("Venda"), QStringLiteral("ana"))
                .Indice,
            1);
  // With no default configured there is no fallback to the first entry: the index is -1 and Aviso
  // carries the reason. A caller has to test the index before using it on the list.
  const EscolhaPadraoImpressao semPadrao = EscolhaPadrao(QString(), lista, QStringLiteral("Venda"), QStringLiteral("ana"));
  EXPECT_EQ(semPadrao.Indice, -1);
  EXPECT_EQ(semPadrao.Aviso.Texto,
            QStringLiteral("ana não foi definido na configuração o tipo de impressão padrão escolha o tipo de "
                           "impressão !!!"));
  // A default that is configured but not offered for this type also gives -1, with a different
  // message that names both the configured choice and the movement type.
  const EscolhaPadraoImpressao ausente =
      EscolhaPadrao(QStringLiteral("Recibo"), lista, QStringLiteral("Venda"), QStringLiteral("ana"));
  EXPECT_EQ(ausente.Indice, -1);
  EXPECT_EQ(ausente.Aviso.Texto,
            QStringLiteral("ana o tipo de impressão configurado [Recibo] não foi encontrado na relação de tipo de "
                           "impressões disponiveis para o tipo de movimentação de estoque [Venda] escola o tipo de "
                           "impressão !!!"));
}

TEST_F(EstMovImpressaoTest, AtencaoReciboVendaLigadaEFormularios) {
  // Both tables are emptied first so that the rows inserted below are the only resellers and user
  // forms the rules can find.
  for (const char* t : {"revenda", "impressaotipo"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  // A supplier's attention name comes from contato, while the other three tables give apelido.
  p.executa("insert into fornec (fantasia,contato) values ('ACME','Joana')");
  p.executa("insert into cliente (fantasia,apelido) values ('MARIA','Mari')");
  p.executa("insert into clipot (fantasia,apelido) values ('PEDRO','Pedrinho')");
  p.executa("insert into revenda (fantasia,apelido) values ('LOJINHA','Lu')");
  // One row differs by the active flag and one by the module, so a form must pass both conditions
  // to be listed.
  p.executa("insert into impressaotipo (modulo,ativo,tituloformulario) values ('venda','S','Pedido Especial'),"
            "('venda','N','Inativo'),('estoque','S','Outro Modulo')");
  TZConnection* rede = &p.amb.db().Rede;
  const struct {
    TipoMovimento Tipo;
    const char* Cliente;
    const char* Att;
  } casos[] = {{TipoMovimento::Compra, "ACME", "Joana"},          {TipoMovimento::Venda, "MARIA", "Mari"},
               {TipoMovimento::Orcamento, "PEDRO", "Pedrinho"},    {TipoMovimento::Venda, "LOJINHA", "Lu"},
               {TipoMovimento::Venda, "ACME", ""},                 {TipoMovimento::Venda, "x' or '1'='1", ""}};
  // The type decides which tables are searched: ACME is found for a purchase but gives an empty
  // text for a sale, as it is only a supplier. LOJINHA shows that a sale also reaches the
  // resellers. The last name holds quotes and must be compared as plain text; read as SQL its
  // condition would be true and bring back somebody's name.
  for (const auto& c : casos)
    EXPECT_EQ(AtencaoDoDocumento(rede, c.Tipo, QString::fromUtf8(c.Cliente), QStringLiteral("LOJA")), QString::fromUtf8(c.Att)) << c.Cliente;
  EXPECT_EQ(FormulariosUsuario(rede), QStringList{QStringLiteral("Pedido Especial")});

  // An empty message means the receipt may go ahead. MARIA is only a customer and ACME only a
  // supplier, so each name passes for one type and is refused for the other.
  EXPECT_TRUE(TestaRecibo(rede, TipoMovimento::Venda, QStringLiteral("MARIA"), QStringLiteral("ana")).Vazio());
  EXPECT_EQ(TestaRecibo(rede, TipoMovimento::Venda, QStringLiteral("ACME"), QStringLiteral("ana")).Texto,
            QStringLiteral("ana cliente não cadastrado, use F3 para pesquisar clientes. É necessário que o cliente "
                           "esteja cadastrado para emissão do recibo."));
  EXPECT_TRUE(TestaRecibo(rede, TipoMovimento::CompraConsignada, QStringLiteral("ACME"), QStringLiteral("ana")).Vazio());
  EXPECT_EQ(TestaRecibo(rede, TipoMovimento::CompraConsignada, QStringLiteral("MARIA"), QStringLiteral("ana")).Texto,
            QStringLiteral("ana, Fornecedor não cadastrado, use F3 para pesquisar fornecedor. É necessário que o "
                           "fornecedor esteja cadastrado para emissão do recibo."));

  // The link is kept on the sale: its placa holds the dispatch's number, and VendaLigada searches
  // by it to get the sale's number.
  cabecalho("venda", "VN-00000007/a0", "1", "MARIA", 10, "placa='EX-00000001/a0'");
  item("vendadet", "EX-00000001/a0", "A", 5);
  item("vendadet", "EX-00000001/a0", "B", 5);
  item("vendadet", "EX-00000001/a0", "C", 5, "R");
  EXPECT_EQ(VendaLigada(rede, QStringLiteral("LOJA"), QStringLiteral("EX-00000001/a0")), QStringLiteral("VN-00000007/a0"));
  // No sale points at this dispatch, so the result is empty. Comparing with QString() accepts a
  // null or an empty string alike.
  EXPECT_EQ(VendaLigada(rede, QStringLiteral("LOJA"), QStringLiteral("EX-00000002/a0")), QString());
  // A and B count one each; C, of kind "R", is left out, which gives 2.
  EXPECT_DOUBLE_EQ(QuantidadeExpedicao(rede, QStringLiteral("vendadet"), QStringLiteral("LOJA"),
                                       QStringLiteral("EX-00000001/a0")),
                   2);
  // A quantity of a fraction: its sum is the server's number, not its text
  // with the program's decimal comma.
  item("vendadet", "EX-00000001/a0", "D", 5);
  // 1 + 1 + 1.5 = 3.5.
  p.executa("update vendadet set qtde=1.5 where codigo='D'");
  EXPECT_DOUBLE_EQ(QuantidadeExpedicao(rede, QStringLiteral("vendadet"), QStringLiteral("LOJA"),
                                       QStringLiteral("EX-00000001/a0")),
                   3.5);
  // The goods the customer gave back in an exchange (X, or "[Troca]" in the
  // text) are listed but none of the goods dispatched, as the dispatch's own
  // note counts them.
  item("vendadet", "EX-00000001/a0", "E", 5, "X");
  // F keeps the ordinary kind "E", so only the text set by the next update can exclude it; the
  // line before it is excluded by its kind "X".
  item("vendadet", "EX-00000001/a0", "F", 5, "E");
  p.executa("update vendadet set detalhada='[Troca] Produto F' where codigo='F'");
  EXPECT_DOUBLE_EQ(QuantidadeExpedicao(rede, QStringLiteral("vendadet"), QStringLiteral("LOJA"),
                                       QStringLiteral("EX-00000001/a0")),
                   3.5);
  // The first quantity is the dispatch's and the second what was delivered: 3 of 3 leaves nothing
  // to hold and is refused, 3 of 1 leaves 2 and gives no message.
  EXPECT_EQ(Custodia(3, 3, QStringLiteral("ana")).Aviso.Texto,
            QStringLiteral("ana, todos os itens já foram entregues não é possível imprimir nota de custódia !!!"));
  EXPECT_TRUE(Custodia(3, 1, QStringLiteral("ana")).Aviso.Vazio());
}

TEST_F(EstMovImpressaoTest, EntradasDoDocumentoSemOutroDeMesmoInicio) {
  // Each amount doubles the one before, so any wrong set of rows gives a different sum. The
  // document and its "-2" part make 10 + 20 = 30; a plain match on the beginning would also take
  // 40 and 80 and give 150.
  financeiro("recpag", "VN-00000001/a0", "MARIA", 2, 10);
  financeiro("recpag", "VN-00000001/a0-2", "MARIA", 2, 20);
  financeiro("recpag", "VN-00000001/a01", "MARIA", 2, 40);  // another document
  financeiro("recpag", "VN-00000001/a01-1", "MARIA", 2, 80);
  // The condition is written for a bound :numero_doc. Here the query is run as ready text, so the
  // placeholder is replaced by a quoted literal.
  EXPECT_EQ(valor(QStringLiteral("select sum(valorprevisto) from recpag where ") +
                  QString(CondicaoDocumentoFinanceiro(QStringLiteral("documento")))
                      .replace(QStringLiteral(":numero_doc"), QStringLiteral("'VN-00000001/a0'"))),
            QStringLiteral("30.0000"));
}

TEST(EstMovImpressaoRegras, TotaisDaNotaA5) {
  const struct {
    double Total, Desc, Acres, DescItens, AcresItens;
    // Soma is the amount before the header's changes and the item discounts: the second row gives
    // 95 + 3 + 5 - 2 = 101. Outros adds up the discounts, 5 + 3 = 8, and the surcharge of 2 is not
    // part of it.
    double Soma, Outros;
    // Acrescimo tells whether Outros holds surcharges instead of discounts. In the third row it is
    // 6 + 4 = 10, but only the header's 6 is taken from the total, so Soma is 104. With nothing to
    // show, Outros is hidden.
    bool Visivel, Acrescimo;
  } casos[] = {
      // Item and header discounts: total + item discounts + header discount - header surcharge.
      {90, 5, 0, 5, 0, 100, 10, true, false},
      {95, 5, 2, 3, 0, 101, 8, true, false},
      // Surcharges only.
      {110, 0, 6, 0, 4, 104, 10, true, true},
      {50, 0, 0, 0, 0, 50, 0, false, false},
  };
  for (const auto& c : casos) {
    const TotaisNota t = TotaisNotaA5(c.Total, c.Desc, c.Acres, c.DescItens, c.AcresItens);
    EXPECT_DOUBLE_EQ(double(t.Soma), c.Soma);
    EXPECT_DOUBLE_EQ(double(t.Outros), c.Outros);
    EXPECT_EQ(t.OutrosVisivel, c.Visivel);
    EXPECT_EQ(t.Acrescimo, c.Acrescimo);
    EXPECT_DOUBLE_EQ(double(t.Liquido), c.Total);
  }
}

TEST(EstMovImpressaoRegras, LinhasDePagamentoDaNotaA5) {
  // Builds one financial entry. Leaving real at 0 makes it unpaid, with the payment date and paid
  // amount left unset.
  auto e = [](const char* empresa, const char* doc, int tipo, double previsto, double real = 0,
              const char* forma = "DINHEIRO") {
    EntradaNota n;
    n.Empresa = QString::fromLatin1(empresa);
    n.Documento = QString::fromLatin1(doc);
    // In the cases below a sale lists kinds 2 and 4, and a purchase kinds 1 and 3.
    n.Tipo = tipo;
    n.Vencimento = QStringLiteral("10/04/2024");
    n.Forma = QString::fromUtf8(forma);
    n.NumeroDocumento = QStringLiteral("77");
    n.Previsto = previsto;
    n.Real = real;
    if (real > 0) {
      n.Pagamento = QStringLiteral("11/04/2024");
      // A card's paid amount is the expected one, not what was received: with 103.09 expected and
      // 100 received, 103,09 is printed twice and 100 nowhere.
      n.Pago = n.Forma.contains(QStringLiteral("CARTÃO")) ? previsto : real;
    }
    return n;
  };
  int n = 0;
  // A paid card entry shows the expected amount twice; a payable is not a sale's.
  QStringList l = LinhasPagamentoA5({e("LOJA", "VN-1-1", 4, 103.09, 100, "CARTÃO"), e("LOJA", "VN-1-2", 1, 9),
                                     e("LOJA", "VN-1-3", 2, 1234.5)},
                                    QStringLiteral("LOJA"), QStringLiteral("VN-1"), QString(), QStringLiteral("1"),
                                    QStringLiteral("R$"), n);
  EXPECT_EQ(l, (QStringList{QStringLiteral("Pag Efetivado :VN-1-1  Venc:10/04/2024  R$:103,09  Pago:11/04/2024  "
                                           "R$:103,09  CARTÃO  Doc:77"),
                            QStringLiteral("Pag a Vencer  :VN-1-3  Venc:10/04/2024  R$:1.234,50  DINHEIRO  Doc.:77")}));
  // The count handed back through n is 3 although two lines were made, so it must not be taken as
  // the size of the list.
  EXPECT_EQ(n, 3);
  // Another company stops the walk even when later entries are the document's.
  l = LinhasPagamentoA5({e("LOJA", "VN-1-1", 2, 1), e("OUTRA", "VN-1-2", 2, 2), e("LOJA", "VN-1-3", 2, 3)},
                        QStringLiteral("LOJA"), QStringLiteral("VN-1"), QString(), QStringLiteral("1"),
                        QStringLiteral("R$"), n);
  // The walk ends at the first foreign company instead of skipping it, so a document's entries
  // have to arrive together.
  EXPECT_EQ(l.size(), 1);
  // Purchases take payables; quotations take any kind.
  const QList<EntradaNota> mistas{e("LOJA", "CP-1", 1, 1), e("LOJA", "CP-1", 2, 2), e("LOJA", "CP-1", 3, 3, 3)};
  // Kinds 1 and 3 are taken and 2 is left out; the quotation below takes all three.
  EXPECT_EQ(LinhasPagamentoA5(mistas, QStringLiteral("LOJA"), QStringLiteral("CP-1"), QString(), QStringLiteral("2"),
                              QStringLiteral("R$"), n)
                .size(),
            2);
  EXPECT_EQ(LinhasPagamentoA5(mistas, QStringLiteral("LOJA"), QStringLiteral("CP-1"), QString(), QStringLiteral("3"),
                              QStringLiteral("R$"), n)
                .size(),
            3);
  // An invoice's entries ("<nf>-F...") continue the walk.
  EXPECT_EQ(LinhasPagamentoA5({e("LOJA", "123-F01", 2, 5)}, QStringLiteral("LOJA"), QStringLiteral("VN-1"),
                              QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("R$"), n)
                .size(),
            1);
  // Seven entries and three observation lines.
  EXPECT_EQ(AlturaMemoA5(7 + 1, 3), 264);
  EXPECT_EQ(AlturaMemoA5(3, 1), 12 + 90);
}

TEST(EstMovImpressaoRegras, TitulosDasNotasA5) {
  // Only three titles are configured. The expected "Consignação Devolvida" and "Perda" match none
  // of them, so those are fixed texts, and a type without a title gives an empty one.
  ConfiguracaoMovimento c;
  c.TituloVenda = QStringLiteral("PEDIDO DE VENDA");
  c.TituloEntInterna = QStringLiteral("ENTRADA");
  c.TituloOrdemServico = QStringLiteral("O.S.");
  const struct {
    const char* Tipo;
    // Changes the source of the title for the same type: "Transferência Entrada" prints its own
    // text when false and the configured entry title when true.
    bool Letter;
    const char* Titulo;
  } casos[] = {{"Venda", false, "PEDIDO DE VENDA"},
               {"Adesão", false, "O.S."},
               {"Transferência Entrada", false, "Transferência Entrada"},
               {"Transferência Entrada", true, "ENTRADA"},
               {"Devolução Venda Consignada", true, "Consignação Devolvida"},
               {"Perdas", false, "Perda"},
               {"Reserva", false, ""}};
  for (const auto& k : casos)
    EXPECT_EQ(TituloNotaA5(QString::fromUtf8(k.Tipo), k.Letter, c), QString::fromUtf8(k.Titulo)) << k.Tipo;
  // The second argument says that the document has no payments. A quotation is not questioned even
  // then, and a sale is questioned only then.
  EXPECT_TRUE(PerguntaSemPagamento(TipoMovimento::Orcamento, true, QStringLiteral("ana"), false).Vazio());
  EXPECT_TRUE(PerguntaSemPagamento(TipoMovimento::Venda, false, QStringLiteral("ana"), false).Vazio());
  // Unlike the refusals above, this text is a question: the print can still go ahead if the user
  // agrees.
  EXPECT_EQ(PerguntaSemPagamento(TipoMovimento::Venda, true, QStringLiteral("ana"), false).Texto,
            QStringLiteral("ana, Não existem pagamentos associados deseja imprimir mesmo assim ?"));
}

}  // namespace
