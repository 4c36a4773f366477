// The accounts screen's rules without a window or a database: what each kind
// is and shows, the list's statements, the caption, the colours of a row, the
// widths, the order of a title click, the notices of a row, the corrected
// value, the re-sorting statements and the name of a scanned document.
#include <gtest/gtest.h>

#include "finance/CprArqRegras.h"
#include "finance/SessaoFinanceiro.h"

namespace {

// Builds a session for the operator ANA holding the given rights. The default right leaves
// ClausulaDoTipo free of any operator condition, so clauses can be compared as bare text; an empty
// list brings in the condition on recpag.operador, with this Apelido as its value.
SessaoFinanceiro sessaoRegras(const QStringList& Direitos = {QStringLiteral("cprverusuariologado")}) {
  SessaoFinanceiro s;
  s.Login.Apelido = QStringLiteral("ANA");
  s.Direitos = Direitos;
  return s;
}

// Walks one row per kind and checks its clauses, labels and optional columns, then goes back from
// the menu item, the numeric code and the letter to the same kind. A new kind needs a row here,
// since the loop covers just what the table lists.
TEST(CprArqRegras, CadaTipoComSuaClausulaTituloRotulosEColunas) {
  struct Caso {
    TipoConta tipo;
    const char* clausula;
    const char* clausulaArquivo;  // the archive clause ("" when the kind has none)
    const char* titulo;
    const char* deposito;
    const char* cliente;
    // Filled by position from the four trailing booleans of a row, so their order here must match
    // the table: days late, corrected value, batch, e-commerce.
    bool dias, corrigido, lote, ecommerce;
  };
  const Caso casos[] = {
      {TipoConta::Pagar, "(recpag.tipo='1' or recpag.tipo='A')", "", "Contas a Pagar => ", "Conta Saque",
       "Fornec[F3] Funcion[F4] Indica[F5] Reven[F6]", true, false, false, false},
      {TipoConta::Receber, "(recpag.tipo='2' or recpag.tipo='B')", "", "Contas a Receber => ", "Conta Depósito",
       "Cliente[F3] Func[F4] Reven[F5]", true, true, true, true},
      {TipoConta::Pagas, "(recpag.tipo='3' or recpag.tipo='C')", "(hstconta.tipo='3' or hstconta.tipo='C')",
       "Contas Pagas => ", "Conta Saque", "Fornec[F3] Funcion[F4] Indica[F5] Reven[F6]", false, false, false, false},
      {TipoConta::Recebido, "(recpag.tipo='4' or recpag.tipo='D')", "(hstconta.tipo='4' or hstconta.tipo='D')",
       "Contas Recebidas => ", "Conta Depósito", "Cliente[F3] Func[F4] Reven[F5]", false, false, true, true},
      {TipoConta::ComissaoPagar, "(recpag.tipo='5' or recpag.tipo='X')", "", "Comissões a Pagar => ", "Conta Saque",
       "Revenda [ F3 ] Funcionário [ F4 ]", true, false, false, false},
      {TipoConta::ComissaoPaga, "(recpag.tipo='6' or recpag.tipo='Y')", "(hstconta.tipo='6' or hstconta.tipo='Y')",
       "Comissões Pagas => ", "Conta Saque", "Revenda [ F3 ] Funcionário [ F4 ]", false, false, false, false},
      {TipoConta::Perdido, "(recpag.tipo='8' or recpag.tipo='P')", "", "Contas não Recebidas => ", "Conta Depósito",
       "Cliente[F3] Func[F4] Reven[F5]", true, true, false, true},
  };
  const SessaoFinanceiro s = sessaoRegras();
  for (const Caso& c : casos) {
    SCOPED_TRACE(CodigoTipo(c.tipo));
    // Fresh for each row and shared by the current and the archive clause, so the isEmpty check
    // below proves that neither of them bound a value under this right.
    ParametrosSql p;
    EXPECT_EQ(ClausulaDoTipo(c.tipo, false, s, p), QString::fromUtf8(c.clausula));
    const DadosTipo& d = DadosDoTipoConta(c.tipo);
    // The expected flag is derived from the row: an empty archive clause means the kind has no
    // archive, and the archive form is then not requested.
    EXPECT_EQ(d.TemArquivo, QByteArray(c.clausulaArquivo).size() > 0);
    if (d.TemArquivo) EXPECT_EQ(ClausulaDoTipo(c.tipo, true, s, p), QString::fromUtf8(c.clausulaArquivo));
    EXPECT_TRUE(p.isEmpty());
    // The labels hold accented letters, such as "Conta Depósito", so the narrow literals must be
    // read as UTF-8 for the comparison to hold.
    EXPECT_EQ(d.TextoTitulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(d.RotuloDeposito, QString::fromUtf8(c.deposito));
    EXPECT_EQ(d.TituloCliente, QString::fromUtf8(c.cliente));
    EXPECT_EQ(d.ColunaDias, c.dias);
    EXPECT_EQ(d.ColunaCorrigido, c.corrigido);
    EXPECT_EQ(d.ColunaLote, c.lote);
    EXPECT_EQ(d.Ecommerce, c.ecommerce);
    EXPECT_EQ(TipoDoItem(d.Item), c.tipo);
    // Stored rows may carry a digit or a letter, as the clauses show ('1' or 'A'), so both forms
    // must lead back to the same kind.
    EXPECT_EQ(TipoDoCodigo(QString::number(CodigoTipo(c.tipo))), c.tipo);
    EXPECT_EQ(TipoDoCodigo(QString(d.Letra)), c.tipo);
  }
  // A digit outside the table gives Nenhum, but that is no rule for every other code: "K" stands
  // in no clause above and still reads as Pagar.
  EXPECT_EQ(TipoDoCodigo(QStringLiteral("7")), TipoConta::Nenhum);
  EXPECT_EQ(TipoDoCodigo(QStringLiteral("K")), TipoConta::Pagar);
  // The loop proves only that an item leads back to its kind; these two literals pin the
  // abbreviated text itself, which the chooser offers.
  EXPECT_EQ(DadosDoTipoConta(TipoConta::ComissaoPagar).Item, QStringLiteral("Comiss Pagar"));
  EXPECT_EQ(DadosDoTipoConta(TipoConta::ComissaoPaga).Item, QStringLiteral("Comiss Paga"));
}

// With no rights the kind's clause gains a condition on the operator. The nickname travels as a
// bound value and just the placeholder :cprOperador enters the SQL text, so a quote in a name
// cannot alter the statement.
TEST(CprArqRegras, QuemNaoVeTodosSoVeOQueEleLancouPorParametro) {
  const SessaoFinanceiro s = sessaoRegras({});
  ParametrosSql p;
  EXPECT_EQ(ClausulaDoTipo(TipoConta::Receber, false, s, p),
            QStringLiteral("(recpag.tipo='2' or recpag.tipo='B') and recpag.operador=:cprOperador"));
  // An assertion that stops the test, because p[0] below must not be read from an empty list.
  ASSERT_EQ(p.size(), 1);
  EXPECT_EQ(p[0].Valor.toString(), QStringLiteral("ANA"));
}

TEST(CprArqRegras, ItensDoEscolhedorPorDireito) {
  EXPECT_EQ(ItensTipoConta(sessaoRegras({QStringLiteral("cprverpagar"), QStringLiteral("cprverrecebido"),
                                         QStringLiteral("cprvercomissaopagas")})),
            QStringList({QStringLiteral("Pagar"), QStringLiteral("Recebido"), QStringLiteral("Comiss Paga")}));
  // "cprverpago" and "cprverpagar" share their first nine letters; holding the first must not
  // offer the item of the second, so rights have to be compared whole.
  EXPECT_FALSE(ItensTipoConta(sessaoRegras({QStringLiteral("cprverpago")})).contains(QStringLiteral("Pagar")));
}

// The filter survives a change of list only inside one family: payable with paid; receivable with
// received and lost; commissions due with commissions paid. The former kind is recognised from its
// clause text, so a change in that text can affect this decision too.
TEST(CprArqRegras, FamiliaDoFiltro) {
  const SessaoFinanceiro s = sessaoRegras();
  // Produces the clause the previous list would have left behind, with its own parameter list so
  // that calls do not mix.
  auto clausula = [&](TipoConta t) {
    ParametrosSql p;
    return ClausulaDoTipo(t, false, s, p);
  };
  EXPECT_TRUE(FiltroMantido(clausula(TipoConta::Pagar), TipoConta::Pagas));
  EXPECT_TRUE(FiltroMantido(clausula(TipoConta::Perdido), TipoConta::Receber));
  EXPECT_TRUE(FiltroMantido(clausula(TipoConta::ComissaoPaga), TipoConta::ComissaoPagar));
  EXPECT_FALSE(FiltroMantido(clausula(TipoConta::Pagar), TipoConta::Receber));
  EXPECT_FALSE(FiltroMantido(clausula(TipoConta::Recebido), TipoConta::ComissaoPaga));
  EXPECT_FALSE(FiltroMantido(QString(), TipoConta::Pagar));  // the first opening
}

TEST(CprArqRegras, TituloComContagemTotalEAviso50) {
  // The two spaces before "Nenhum" are expected: the kind's title already ends in one and the
  // empty-list text brings another. No total is shown in this case.
  EXPECT_EQ(TituloFormulario(TipoConta::Pagar, false, 0, 0, QStringLiteral("R$"), false),
            QStringLiteral("Contas a Pagar =>  Nenhum Evento"));
  EXPECT_EQ(TituloFormulario(TipoConta::Pagar, false, 3, 1500, QStringLiteral("R$"), false),
            QStringLiteral("Contas a Pagar => 3 Eventos ( R$ 1.500,00 )"));
  // The count and the total describe the whole result, 120 rows, while the suffix tells that 50
  // are displayed. The amount 1234567.891 is rounded to two decimals and grouped as 1.234.567,89.
  EXPECT_EQ(TituloFormulario(TipoConta::Receber, false, 120, 1234567.891, QStringLiteral("R$"), true),
            QStringLiteral("Contas a Receber => 120 Eventos ( R$ 1.234.567,89 )(Exibido 50 registros use filtro)"));
  EXPECT_EQ(TituloFormulario(TipoConta::Pagas, true, 1, 10, QStringLiteral("US$"), false),
            QStringLiteral("Histórico de Contas Pagas => 1 Eventos ( US$ 10,00 )"));
  EXPECT_EQ(TextoTotalLista(0), QStringLiteral("0,00"));
}

TEST(CprArqRegras, CoresDasLinhas) {
  // A fixed day in place of the clock, so that the limits of one day and of 30 days give the same
  // result whenever the test runs.
  const QDate hoje(2026, 6, 15);
  struct Caso {
    const char* nome;
    TipoConta lista;
    const char* tipo;
    // An empty {} in the table is a null date; as the payment date it means that none was
    // recorded.
    QDate venc, pag;
    double real;
    bool marcada, marcasVazias;
    TColor fundo, fonte;
    bool padrao;
  };
  // TColor keeps red in the low byte, then green, then blue, so this is red 255, green 255, blue
  // 157, a light yellow (0x9DFFFF).
  const TColor amarelo = 255 | (255 << 8) | (157 << 16);
  // The rows also fix which rule wins. A marked payable 10 days late is aqua, not red on white; a
  // type 8 row in the receivable list is white on red although it is overdue; a payment date
  // removes the overdue colour. Green starts at 31 days ahead, so 30 keeps the defaults. A mark
  // counts for nothing when marcasVazias is true or the list is Perdido.
  const Caso casos[] = {
      {"venceu ontem", TipoConta::Pagar, "1", hoje.addDays(-1), {}, 0, false, true, clWhite, clRed, false},
      {"vence hoje", TipoConta::Pagar, "1", hoje, {}, 0, false, true, clWhite, clBlue, false},
      {"vence em 31 dias", TipoConta::Pagar, "1", hoje.addDays(31), {}, 0, false, true, clWhite, clGreen, false},
      {"vence em 30 dias", TipoConta::Pagar, "1", hoje.addDays(30), {}, 0, false, true, clWindow, clBlack, true},
      {"venceu ontem e paga", TipoConta::Pagar, "1", hoje.addDays(-1), hoje, 0, false, true, clWindow, clBlack, true},
      {"valor pago ainda a pagar", TipoConta::Pagar, "1", hoje.addDays(10), {}, 50, false, true, clWhite, clNavy,
       false},
      {"paga sem data de pagamento", TipoConta::Pagas, "3", hoje.addDays(10), {}, 50, false, true, clWhite, clNavy,
       false},
      {"baixada na lista a receber", TipoConta::Receber, "8", hoje.addDays(-3), {}, 0, false, true, clRed, clWhite,
       false},
      {"marcada a receber", TipoConta::Receber, "2", hoje.addDays(10), {}, 0, true, false, amarelo, clBlack, false},
      {"marcada a pagar", TipoConta::Pagar, "1", hoje.addDays(-10), {}, 0, true, false, clAqua, clBlack, false},
      {"marca sem tabela de marcas", TipoConta::Pagar, "1", hoje.addDays(10), {}, 0, true, true, clWindow, clBlack,
       true},
      {"perdido não mostra marca", TipoConta::Perdido, "8", hoje.addDays(10), {}, 0, true, false, clWindow, clBlack,
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LinhaGradeConta l{QString::fromLatin1(c.tipo), c.venc, c.pag, c.real, c.marcada};
    const CoresCelula r = CoresDaLinha(c.lista, l, hoje, c.marcasVazias);
    EXPECT_EQ(r.Padrao, c.padrao);
    // For a default row the colours are not compared: the flag is the result that matters.
    if (!c.padrao) {
      EXPECT_EQ(r.Fundo, c.fundo);
      EXPECT_EQ(r.Fonte, c.fonte);
    }
  }
  // Starts from an overdue row's colours to show the override per cell: the first flag alone gives
  // a silver background, both flags give yellow, and with neither the row's red font remains.
  const CoresCelula vermelha{clWhite, clRed, false};
  EXPECT_EQ(CoresDaCelula(vermelha, true, false).Fundo, clSilver);
  EXPECT_EQ(CoresDaCelula(vermelha, true, true).Fundo, clYellow);
  EXPECT_EQ(CoresDaCelula(vermelha, false, false).Fonte, clRed);
}

TEST(CprArqRegras, LargurasNuncaEncolhem) {
  // Carries the widths reached from one call to the next; the calls below must run in this order,
  // as each result depends on what the former left here.
  QList<int> memoria;
  // Parentheses matter: QList<int>(12, 30) is twelve entries of 30, while braces would make a list
  // of two numbers. At width 1000 the first three columns take 10, 20 and 13 percent, and the last
  // keeps the 30 passed in.
  QList<int> l = LargurasColunasConta(TipoConta::Receber, 1000, QList<int>(12, 30), memoria);
  EXPECT_EQ(l, QList<int>({100, 200, 130, 70, 80, 80, 80, 80, 40, 40, 60, 30}));
  // A narrower grid keeps the first widths; a wider one widens.
  l = LargurasColunasConta(TipoConta::Receber, 500, QList<int>(12, 30), memoria);
  // By proportion, 500 would give 50, 200 x 0.5 = 100 and 65; the remembered 100, 200 and 130 are
  // larger and stay.
  EXPECT_EQ(l.mid(0, 3), QList<int>({100, 200, 130}));
  l = LargurasColunasConta(TipoConta::Receber, 2000, QList<int>(12, 30), memoria);
  EXPECT_EQ(l.mid(0, 3), QList<int>({200, 400, 260}));
  // The assignment inside the call empties the memory before it is passed on. Without it the
  // widths from the 2000 grid would carry over into another kind's columns.
  EXPECT_EQ(LargurasColunasConta(TipoConta::Pagas, 1000, QList<int>(10, 30), memoria = {}).last(), 30);
  EXPECT_EQ(LargurasColunasConta(TipoConta::Pagar, 1000, QList<int>(10, 30), memoria = {}).mid(8),
            QList<int>({40, 50}));
}

TEST(CprArqRegras, OrdemPeloTitulo) {
  const QStringList colunas = {QStringLiteral("Empresa"), QStringLiteral("Cliente"), QStringLiteral("DaTaVencimento")};
  // DiasAtraso is not among the columns given; it is translated to the due date it is computed
  // from. The 4 is therefore not a position in this three-item list, where the due date stands at
  // index 2.
  OrdemTituloConta o = OrdemDoTitulo(QStringLiteral("DiasAtraso"), false, colunas);
  EXPECT_EQ(o.OrdemLista, QStringLiteral("recpag.datavencimento"));
  EXPECT_EQ(o.CampoOrdem, QStringLiteral("DataVencimento"));
  EXPECT_EQ(o.ColunaOrdem, 4);
  o = OrdemDoTitulo(QStringLiteral("Cliente"), true, colunas);
  EXPECT_EQ(o.OrdemLista, QStringLiteral("hstconta.Cliente"));
  EXPECT_EQ(o.ColunaOrdem, -1);
  // Only a column of the list becomes an order.
  EXPECT_TRUE(OrdemDoTitulo(QStringLiteral("Cliente;drop table recpag"), false, colunas).OrdemLista.isEmpty());
  // An unknown plain name is refused like the malformed one: an empty order is the sign of
  // refusal. Column names cannot be bound as parameters, so this matching is what decides the text
  // that reaches "order by".
  EXPECT_TRUE(OrdemDoTitulo(QStringLiteral("nada"), false, colunas).OrdemLista.isEmpty());
  // The highlighted column is the last whose name the order holds.
  EXPECT_EQ(ColunaDoCampoOrdem({QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"), QStringLiteral("DATAVENCIMENTO")},
                               QStringLiteral("RECPAG.DATAVENCIMENTO")),
            2);
  EXPECT_EQ(ColunaDoCampoOrdem({QStringLiteral("EMPRESA")}, QStringLiteral("RECPAG.NF")), -1);
  EXPECT_EQ(OrdemPadraoDoTipo(TipoConta::ComissaoPagar, false), QStringLiteral("recpag.datavencimento"));
  // The archive changes both the table prefix and the default field: document date here, due date
  // for the open list above.
  EXPECT_EQ(OrdemPadraoDoTipo(TipoConta::Recebido, true), QStringLiteral("hstconta.datadocumento"));
}

TEST(CprArqRegras, AvisosAoAndarPelaLista) {
  const QDate hoje(2026, 6, 15);
  struct Caso {
    TipoConta lista;
    const char* tipo;
    double previsto, real;
    QDate venc, pag;
    const char* aviso;
  };
  // The order of precedence shows in the rows. A payment date with an amount moves an open account
  // to the paid list, and a payment date with amount zero moves a paid one back. An amount of 5
  // without a date still counts as late. In the receivable list type 8 announces the lost list
  // only while not overdue; 3 days late, the delay notice wins.
  const Caso casos[] = {
      {TipoConta::Pagar, "1", 10, 5, hoje.addDays(3), hoje, "Documento Será Transferido para Contas Pagas."},
      {TipoConta::Receber, "2", 10, 5, hoje.addDays(3), hoje, "Documento Será Transferido para Contas Recebidas."},
      {TipoConta::Pagas, "3", 10, 0, hoje.addDays(3), hoje, "Documento Será Transferido para Contas a Pagar."},
      {TipoConta::Recebido, "4", 10, 0, hoje.addDays(3), hoje, "Documento Será Transferido para Contas a Receber."},
      {TipoConta::ComissaoPagar, "5", 10, 5, hoje.addDays(3), hoje, "Documento Será Transferido para Comissões Pagas."},
      {TipoConta::ComissaoPaga, "6", 10, 0, hoje.addDays(3), hoje,
       "Documento Será Transferido para Comissões a Pagar."},
      {TipoConta::Pagar, "1", 10, 5, hoje.addDays(-1), {}, "Atenção. Documento Está com Atraso na Execução !!!"},
      {TipoConta::Pagar, "1", 10, 0, hoje, {}, "Atenção. Documento Vence Hoje !!!"},
      {TipoConta::Pagar, "1", 10, 0, hoje.addDays(31), {}, "Documento a Vencer com mais de 30 dias !!!"},
      {TipoConta::Receber, "8", 10, 0, hoje.addDays(3), {}, "Documento Será Transferido para Fundos Perdidos."},
      {TipoConta::Receber, "8", 10, 0, hoje.addDays(-3), {}, "Atenção. Documento Está com Atraso na Execução !!!"},
      {TipoConta::Pagar, "1", 0, 0, hoje.addDays(-3), {}, ""},  // no expected amount: the panel keeps its text
      {TipoConta::Pagar, "1", 10, 0, hoje.addDays(5), {}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.aviso);
    EXPECT_EQ(AvisoDaLinha(c.lista, QString::fromLatin1(c.tipo), c.previsto, c.real, c.venc, c.pag, hoje),
              QString::fromUtf8(c.aviso));
  }
}

TEST(CprArqRegras, ValorCorrigidoComMultaJurosECarencia) {
  const QDate hoje(2026, 6, 15);
  // Default terms, passed where the filter flag is false and the settings' rates apply.
  const TermosCliente nenhum;
  // Without a filter: fine 2 % once and 0,5 % a day from the settings.
  ValorCorrigido v = CorrigeValor(100, hoje.addDays(-10), hoje, 2, 0.5, false, nenhum);
  // 100 plus the 2 percent fine plus 10 days at 0,5 percent, all on the original amount: 100 + 2 +
  // 5 = 107. Interest is simple, not compounded.
  EXPECT_EQ(v.Dias, 10);
  EXPECT_DOUBLE_EQ(v.Corrigido, 107);
  v = CorrigeValor(100, hoje, hoje, 2, 0.5, false, nenhum);  // due today: the fine alone
  EXPECT_DOUBLE_EQ(v.Corrigido, 102);
  v = CorrigeValor(100, hoje.addDays(3), hoje, 2, 0.5, false, nenhum);
  // Days are signed: a debt due in 3 days reports -3, and neither the fine nor a negative interest
  // is applied.
  EXPECT_EQ(v.Dias, -3);
  EXPECT_DOUBLE_EQ(v.Corrigido, 100);
  // With a filter: the customer's 5 days of grace, and his own rates.
  const TermosCliente cliente{true, 1, 10, 5};
  v = CorrigeValor(100, hoje.addDays(-5), hoje, 2, 0.5, true, cliente);
  // Five days late falls within the five of grace, limit included, and the days are reported as 0
  // rather than 5.
  EXPECT_EQ(v.Dias, 0);
  EXPECT_DOUBLE_EQ(v.Corrigido, 100);
  v = CorrigeValor(100, hoje.addDays(-6), hoje, 2, 0.5, true, cliente);
  EXPECT_EQ(v.Dias, 6);
  // Once past the grace every day counts, not just the sixth: 100 + 10 fine + 6 days at 1 percent
  // = 116. The customer's terms hold the daily rate before the fine, the reverse of CorrigeValor's
  // own arguments.
  EXPECT_DOUBLE_EQ(v.Corrigido, 116);
  // A customer without rates of his own takes the settings' past his grace.
  v = CorrigeValor(100, hoje.addDays(-6), hoje, 2, 0.5, true, TermosCliente{true, 0, 0, 5});
  // Zero rates mean "none of his own": 100 + 2 + 6 x 0,5 = 105.
  EXPECT_DOUBLE_EQ(v.Corrigido, 105);
}

TEST(CprArqRegras, ConsultasDaLista) {
  // One request is reused and altered between the first two cases, so a field not reassigned keeps
  // its earlier value.
  PedidoLista p;
  p.Tipo = TipoConta::Receber;
  p.Clausula = QStringLiteral("(recpag.tipo='2' or recpag.tipo='B')");
  p.Condicoes = QStringLiteral(" and recpag.Documento like :cf1");
  p.Ordem = QStringLiteral("recpag.datavencimento");
  p.Primeiros50 = true;
  ConsultasLista c = MontaConsultasLista(p);
  // The aggregate has neither order nor limit, so it counts all matching rows even when the list
  // stops at 50. The double space comes from joining the clause to a condition that starts with
  // its own space; the comparison is literal.
  EXPECT_EQ(c.Agregado, QStringLiteral("select count(recpag.recno),sum(recpag.valorprevisto) from recpag where "
                                       "(recpag.tipo='2' or recpag.tipo='B')  and recpag.Documento like :cf1"));
  EXPECT_EQ(c.Lista, QStringLiteral("select recpag.* from recpag where (recpag.tipo='2' or recpag.tipo='B')  and "
                                    "recpag.Documento like :cf1 order by recpag.datavencimento limit 0,50"));
  // A join: each row once, through the table's key; the archive totals the paid.
  p.Arquivo = true;
  p.Tipo = TipoConta::Recebido;
  p.Clausula = QStringLiteral("(hstconta.tipo='4' or hstconta.tipo='D')");
  p.Juncoes = QStringLiteral("join cliente on hstconta.cliente=cliente.fantasia");
  p.Condicoes = QStringLiteral(" and cliente.atividade=:cf1");
  p.Ordem = QStringLiteral("hstconta.Cliente");
  p.Primeiros50 = false;
  p.Decrescente = true;
  c = MontaConsultasLista(p);
  // The join and the conditions stay inside the subquery, so several customers matching one
  // account cannot repeat it, and the outer query sorts plain table rows.
  EXPECT_EQ(c.Lista, QStringLiteral("select hstconta.* from hstconta where hstconta.recno in (select hstconta.recno from "
                                    "hstconta join cliente on hstconta.cliente=cliente.fantasia where "
                                    "(hstconta.tipo='4' or hstconta.tipo='D')  and cliente.atividade=:cf1) order by "
                                    "hstconta.Cliente desc "));
  EXPECT_TRUE(c.Agregado.startsWith(QStringLiteral("select count(hstconta.recno),sum(hstconta.valorreal) from hstconta")));
  // Grouping the marked rows first: no direction, no limit, due date highlighted.
  p = {};
  p.Tipo = TipoConta::Pagar;
  p.Clausula = QStringLiteral("(recpag.tipo='1' or recpag.tipo='A')");
  p.Ordem = QStringLiteral("recpag.Cliente");
  p.AgruparMarcados = p.Decrescente = p.Primeiros50 = true;
  c = MontaConsultasLista(p);
  // The comparison yields 1 or 0, so "desc" puts values starting with an uppercase Z first;
  // "binary" makes it case sensitive and coalesce turns a null into an ordinary non-match. The
  // requested order by customer is replaced altogether.
  EXPECT_TRUE(c.Lista.endsWith(QStringLiteral(" order by left(coalesce(anexado,''),1)=binary 'Z' desc,anexado desc,"
                                              "datavencimento")));
  // The order reported back must be the one really used, not the requested recpag.Cliente, so that
  // the due date column is the one highlighted.
  EXPECT_EQ(c.OrdemLista, QStringLiteral("datavencimento"));
  EXPECT_EQ(c.ColunaOrdem, 4);
}

// Surrounding spaces are trimmed, and an empty result means the name was refused. Separators, a
// colon and two dots in a row are refused anywhere, even in "a..b", so a name cannot point outside
// its folder.
TEST(CprArqRegras, NomeDoDocumentoDigitalizado) {
  EXPECT_EQ(NomeDocFtp(QStringLiteral(" DOC123 ")), QStringLiteral("DOC123"));
  for (const char* ruim : {"", "../x", "a/b", "a\\b", "..", "c:x", "a..b"}) EXPECT_TRUE(NomeDocFtp(QLatin1String(ruim)).isEmpty()) << ruim;
}

}  // namespace
