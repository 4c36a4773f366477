// The product register's keys, grid colours, price formulas and filter,
// without a window: tables of cases over the rules the screen applies.
#include <gtest/gtest.h>

#include "products/EstCadFiltro.h"
#include "products/EstCadFormulas.h"
#include "products/EstCadTeclas.h"

namespace {

// ---- Keys

TEST(EstCadTeclas, PontoViraVirgulaSoNosPrecosNoMinimoENaAbaDeImpostos) {
  // One row per key place: nome only labels a failure, and virgula is the answer expected for that
  // place.
  struct Caso {
    const char* nome;
    LugarTecla lugar;
    bool virgula;
  };
  // The plain fromLatin1 conversions are enough here because each control, page and column name in
  // the table is ASCII; an accented name would need fromUtf8 instead.
  const auto lugar = [](const char* controle, const char* pagina, bool dados, const char* colEstoque,
                        const char* colCotacao) {
    LugarTecla l;
    l.Controle = QString::fromLatin1(controle);
    l.Pagina = QString::fromLatin1(pagina);
    l.EditDeDados = dados;
    l.ColunaEstoque = QString::fromLatin1(colEstoque);
    l.ColunaCotacao = QString::fromLatin1(colCotacao);
    return l;
  };
  // Three separate things can turn the point into a comma: the control itself (PrecoVenda,
  // MargemLucro, DbDolar), the column current in a grid (MINIMO in the list, precovenda in the
  // quotation), or a data edit on PgImposto. DbObservacao appears twice with just the list's
  // column changed, so the column alone decides that pair. MemoFormula is refused on PgImposto
  // because EditDeDados is false, and formulas do need their point, as in C*1.5 further down.
  const Caso casos[] = {
      {"preço de venda", lugar("PrecoVenda", "PgComplemento", true, "codigo", ""), true},
      {"margem", lugar("MargemLucro", "PgComplemento", true, "codigo", ""), true},
      {"dólar", lugar("DbDolar", "PgComplemento", true, "codigo", ""), true},
      {"texto comum", lugar("DbObservacao", "PgComplemento", true, "descricao", ""), false},
      {"texto com a coluna do mínimo na lista", lugar("DbObservacao", "PgComplemento", true, "MINIMO", ""), true},
      {"cotação no preço de venda", lugar("DbgCotacao", "PgCotacao", false, "codigo", "precovenda"), true},
      {"campo de dados na aba de impostos", lugar("DbImpostos", "PgImposto", true, "codigo", ""), true},
      {"controle sem dados na aba de impostos", lugar("MemoFormula", "PgImposto", false, "codigo", ""), false},
  };
  for (const Caso& c : casos) EXPECT_EQ(VirgulaNoLugarDoPonto(c.lugar), c.virgula) << c.nome;
}

// Column indexes count from zero. The product list leaves its cycle one column earlier than the
// others: with 10 columns, 7 still moves on and 8 opens the complementary data. The commission,
// unit, hourly price and grid tables act on their last index, such as 2 of 3. With no grid the
// control decides, and MemoFormula gets no action for Enter.
TEST(EstCadTeclas, EnterPorGradeEColuna) {
  struct Caso {
    const char* grade;
    const char* controle;
    int coluna, colunas;
    AcaoEnter acao;
  };
  const Caso casos[] = {
      {"DbgEstoque", "DbgEstoque", 0, 10, AcaoEnter::ProximaColuna},
      {"DbgEstoque", "DbgEstoque", 7, 10, AcaoEnter::ProximaColuna},
      {"DbgEstoque", "DbgEstoque", 8, 10, AcaoEnter::DadosComplementares},  // two before the end
      {"DbgComissao", "DbgComissao", 1, 3, AcaoEnter::ProximaColuna},
      {"DbgComissao", "DbgComissao", 2, 3, AcaoEnter::GravaComissao},
      {"DbgEstoqueUnidade", "DbgEstoqueUnidade", 4, 5, AcaoEnter::GravaLinha},
      {"DbgCotacao", "DbgCotacao", 0, 5, AcaoEnter::ProximaColuna},
      {"DbgPrecoHora", "DbgPrecoHora", 2, 3, AcaoEnter::GravaLinha},
      {"DbgGradeNovo", "DbgGradeNovo", 2, 3, AcaoEnter::GravaLinha},
      {"", "PrecoVenda", 0, 0, AcaoEnter::ProximoControle},
      {"", "MemoFormula", 0, 0, AcaoEnter::Nenhuma},
  };
  for (const Caso& c : casos) {
    LugarTecla l;
    l.Grade = QString::fromLatin1(c.grade);
    l.Controle = QString::fromLatin1(c.controle);
    l.ColunaGrade = c.coluna;
    l.ColunasGrade = c.colunas;
    EXPECT_EQ(AcaoDoEnter(l), c.acao) << c.controle << " " << c.coluna;
  }
}

// The second argument of AtalhoAlt says whether the filter panel is showing. F, S, P and L change
// meaning with it, while V, E and 9 must act the same either way, and an unlisted letter such as X
// does nothing.
TEST(EstCadTeclas, AltMudaDeSentidoComOPainelDeFiltro) {
  struct Caso {
    char tecla;
    AcaoAlt escondido, mostrado;
  };
  const Caso casos[] = {
      {'F', AcaoAlt::AbreFiltro, AcaoAlt::AplicaFiltro}, {'S', AcaoAlt::Grava, AcaoAlt::AplicaEFechaFiltro},
      {'P', AcaoAlt::Imprime, AcaoAlt::FiltraEImprime},  {'L', AcaoAlt::Cancela, AcaoAlt::LimpaFiltro},
      {'V', AcaoAlt::FocaVenda, AcaoAlt::FocaVenda},     {'E', AcaoAlt::Excluir, AcaoAlt::Excluir},
      {'9', AcaoAlt::Aba, AcaoAlt::Aba},                 {'X', AcaoAlt::Nenhuma, AcaoAlt::Nenhuma},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(AtalhoAlt(c.tecla, false).Acao, c.escondido) << c.tecla;
    EXPECT_EQ(AtalhoAlt(c.tecla, true).Acao, c.mostrado) << c.tecla;
  }
  // Besides the action, the shortcut carries the names of what it works on: a button for S, and
  // for 9 both the page to show and the control that gets the focus there.
  EXPECT_EQ(AtalhoAlt('S', false).Botao, "BtGravar");
  EXPECT_EQ(AtalhoAlt('9', false).Pagina, "PgFormula");
  EXPECT_EQ(AtalhoAlt('9', false).Foco, "MemoFormula");
}

TEST(EstCadTeclas, CtrlNaoPassaNemParaMoverNemParaApagar) {
  // With the third argument true, each of these keys is swallowed under Ctrl, and adding Shift
  // does not let it through.
  for (const int tecla : {VK_DELETE, VK_HOME, VK_END, VK_NEXT, VK_PRIOR, VK_UP, VK_DOWN, int('D'), VK_INSERT}) {
    EXPECT_EQ(AcaoCtrl(tecla, ssCtrl, true), AcaoTeclaBaixa::Engole) << tecla;
    EXPECT_EQ(AcaoCtrl(tecla, ssCtrl | ssShift, true), AcaoTeclaBaixa::Engole) << tecla;
  }
  // The third argument false relaxes the rule for Ctrl+V but not for Ctrl+Delete, which is still
  // swallowed. Without Ctrl, Delete and the arrows go through even when it is true, so the block
  // depends on the modifier and not on the key alone.
  EXPECT_EQ(AcaoCtrl(VK_DELETE, ssCtrl, false), AcaoTeclaBaixa::Engole);
  EXPECT_EQ(AcaoCtrl(int('V'), ssCtrl, false), AcaoTeclaBaixa::Segue);  // paste into an edit
  EXPECT_EQ(AcaoCtrl(VK_F1, 0, false), AcaoTeclaBaixa::Ajuda);
  EXPECT_EQ(AcaoCtrl(VK_DELETE, 0, true), AcaoTeclaBaixa::Segue);
  EXPECT_EQ(AcaoCtrl(VK_UP, 0, true), AcaoTeclaBaixa::Segue);
}

TEST(EstCadTeclas, ListaDeSubGrupoPeloGrupoEComAspasEscapadas) {
  // The group's name is placed inside an SQL literal, so a quote in it has to be doubled: D'AGUA
  // becomes 'D''AGUA'. A single quote left as typed would end the literal early.
  EXPECT_EQ(FonteSubGrupo("BEBIDAS", true).Filtro, " where grupo='BEBIDAS'");
  EXPECT_EQ(FonteSubGrupo("D'AGUA", true).Filtro, " where grupo='D''AGUA'");
  // Either the flag being false or the group being empty is enough to fall back on the subgrupo
  // table.
  EXPECT_EQ(FonteSubGrupo("BEBIDAS", false).Tabela, "subgrupo");
  EXPECT_EQ(FonteSubGrupo("", true).Tabela, "subgrupo");
  const ListaCodigo* unidade = ListaDoCampo("DbUnidade");
  // ListaDoCampo gives a null pointer for a control with no list, as PrecoVenda shows below, so
  // the test must stop here before reading the fields.
  ASSERT_TRUE(unidade);
  EXPECT_EQ(unidade->Altura, 10);
  EXPECT_TRUE(unidade->MantemEntrada);
  EXPECT_EQ(ListaDoCampo("DbNcm")->Banco, "local");
  EXPECT_FALSE(ListaDoCampo("PrecoVenda"));
}

TEST(EstCadTeclas, CoresDaListaNaOrdemDasRegras) {
  // CorDaCelula receives the colours to use when no rule applies; the odd, ordinary row must
  // return exactly these.
  const CorCelulaEstoque padrao{clWindow, clWindowText};
  struct Caso {
    const char* nome;
    CelulaEstoque c;
    CorCelulaEstoque cor;
  };
  // The product type goes through fromUtf8 because "Serviço" and "Locação" have accents; read as
  // Latin-1 they would match no type and the colour rules would be tested on the wrong text.
  const auto celula = [](int recno, const char* campo, const char* tipo, const char* ativo, double minimo,
                         double saldo, bool foco = false, bool travado = false) {
    CelulaEstoque c;
    c.Recno = recno;
    c.Campo = QString::fromLatin1(campo);
    c.TipoProduto = QString::fromUtf8(tipo);
    c.Ativo = QString::fromLatin1(ativo);
    c.Minimo = minimo;
    c.Saldo = saldo;
    c.SelecionadaComFoco = foco;
    c.CodigoTravado = travado;
    return c;
  };
  // Several rows meet more than one rule, and that is what fixes the precedence. The service on
  // row 2 shows its own colour over the even row's, and an inactive service loses it to the
  // inactive colour. On the balance column, 5 against a minimum of 10 is red on white, while -1
  // swaps the two colours, even for an inactive product. The last row meets nearly every rule at
  // once and the focused selection still wins.
  const Caso casos[] = {
      {"linha ímpar comum", celula(1, "descricao", "Produto", "S", 0, 5), padrao},
      {"linha par", celula(2, "descricao", "Produto", "S", 0, 5), {CorLinhaPar, clWindowText}},
      {"coluna do saldo", celula(1, "saldo", "Produto", "S", 0, 5), {clSilver, clWindowText}},
      {"código travado", celula(1, "codigo", "Produto", "S", 0, 5, false, true), {clSilver, clWindowText}},
      {"serviço", celula(2, "descricao", "Serviço", "S", 0, 5), {16747146, clWhite}},
      {"consumo", celula(1, "descricao", "Consumo", "S", 0, 5), {clAqua, clBlack}},
      {"serviço inativo fica amarelo claro", celula(1, "descricao", "Serviço", "N", 0, 5), {CorEntrada, clBlack}},
      {"saldo abaixo do mínimo", celula(1, "saldo", "Produto", "S", 10, 5), {clWhite, clRed}},
      {"saldo negativo abaixo do mínimo", celula(1, "saldo", "Produto", "S", 10, -1), {clRed, clWhite}},
      {"saldo negativo de inativo", celula(1, "saldo", "Locação", "N", 0, -1), {clRed, clWhite}},
      {"selecionada com foco acima de tudo", celula(2, "saldo", "Serviço", "N", 10, -1, true), {clYellow, clBlack}},
  };
  for (const Caso& c : casos) {
    const CorCelulaEstoque cor = CorDaCelula(c.c, padrao);
    EXPECT_EQ(cor.Fundo, c.cor.Fundo) << c.nome;
    EXPECT_EQ(cor.Fonte, c.cor.Fonte) << c.nome;
  }
}

TEST(EstCadTeclas, OrdenarPeloTituloSemFiltroListaTudo) {
  // Strings are compared exactly, including the double space: the fixed text ends in a space, and
  // the filter, or " order by" when there is none, begins with one.
  EXPECT_EQ(SqlOrdenada("", "descricao"), "select * from estoque  order by descricao");
  EXPECT_EQ(SqlOrdenada(" where Ativo='S'", "saldo"), "select * from estoque  where Ativo='S' order by saldo");
  // A name that is no column orders by code.
  EXPECT_EQ(SqlOrdenada("", "codigo;drop table x"), "select * from estoque  order by Codigo");
}

// ---- Price formulas

ValoresPreco custo(double c) {
  // Only the cost is set; the price tests rely on the other values starting at zero, so that each
  // case changes just the parts it names.
  ValoresPreco v;
  v.PrecoCusto = c;
  return v;
}

TEST(EstCadFormulas, CalcularUm) {
  // revenda is optional so that "no resale price" stays distinct from a resale price of zero.
  struct Caso {
    const char* nome;
    ValoresPreco v;
    double venda;
    std::optional<double> revenda;
  };
  // Worked through: 100 plus 5 % is 105, less 12 % is 92.40, plus 10 of freight is 102.40. The 30
  // % margin takes it to 133.12; with no resale margin the resale price stays at 102.40.
  ValoresPreco exemplo = custo(100);
  exemplo.CustoFrete = 10;
  exemplo.Ipi = 5;
  exemplo.CreditoIcms = 12;
  exemplo.MargemLucro = 30;
  ValoresPreco adicional = exemplo;
  // The additional value enters after the margin: 133.12 + 2 is 135.12. Added before it, the 2
  // would itself be marked up and give 135.72.
  adicional.ValorAdicional = 2;
  // Margin and taxes past 100: both prices are markups on the price built.
  ValoresPreco alem = custo(100);
  // 60 + 45 passes 100, so the margin cannot be a share too. The taxes alone are: 100 / 0.55 is
  // 181.818, cut to 181.81, and 60 % on that is 290.896, cut to 290.89. Rounding at either step
  // would give another price.
  alem.MargemLucro = 60;
  alem.MargemLucroRevenda = 60;
  alem.Impostos = 45;
  // Taxes 10 and margin 20: the price carries them as shares.
  ValoresPreco partes = custo(100);
  // Shares of 10 + 20 leave 70 % of the price for the cost: 100 / 0.70 is 142.857, cut to 142.85.
  // For resale the shares are 10 + 10, so 100 / 0.80 is 125.
  partes.Impostos = 10;
  partes.MargemLucro = 20;
  partes.MargemLucroRevenda = 10;
  // An operating cost of 100 % cannot be a share of the price: the step is left out.
  ValoresPreco cem = custo(50);
  cem.CustoOperacional = 100;
  // Margin 40 and shares of 17,3 + 33,3 + 9,4: exactly 100 on their places
  // (59,99999999999999 in double), so nothing is left to gross the price up by:
  // both prices are markups on the price built (230,33 + 40 %).
  ValoresPreco cheio = custo(100);
  // This guards the comparison with 100 against binary rounding. Taken raw, the sum falls a hair
  // short of 100, and dividing by the almost-zero remainder would produce an enormous price.
  cheio.Impostos = 17.3;
  cheio.DebitoIcms = 33.3;
  cheio.ComissaoProduto = 9.4;
  cheio.MargemLucro = 40;
  cheio.MargemLucroRevenda = 40;
  const Caso casos[] = {
      {"exemplo: custo inicial 102,40 e margem 30", exemplo, 133.12, 102.4},
      {"margem e partes somando 100", cheio, 322.46, 322.46},
      {"com valor adicional", adicional, 135.12, 104.4},
      {"margem e impostos acima de 100", alem, 290.89, 290.89},  // 181.81 marked up 60 %
      {"impostos como parte do preço", partes, 142.85, 125.0},
      {"custo operacional de 100 %", cem, 50, 50.0},
  };
  // EXPECT_DOUBLE_EQ tolerates only a few units in the last binary place, so the prices must
  // already come back cut to two decimals.
  for (const Caso& c : casos) {
    const PrecosCalculados p = Calcular1(c.v);
    EXPECT_DOUBLE_EQ(p.PrecoVenda, c.venda) << c.nome;
    EXPECT_EQ(p.PrecoRevenda.has_value(), c.revenda.has_value()) << c.nome;
    if (p.PrecoRevenda && c.revenda) {
      EXPECT_DOUBLE_EQ(*p.PrecoRevenda, *c.revenda) << c.nome;
    }
  }
}

TEST(EstCadFormulas, FormulaDois) {
  // With the margins at zero the additional value is still added, but Formula2 returns no resale
  // price. Calcular1 differs: it returns one even when the resale margin is zero.
  ValoresPreco zeros = custo(80);
  zeros.ValorAdicional = 1.5;
  const PrecosCalculados z = Formula2(zeros);
  EXPECT_DOUBLE_EQ(z.PrecoVenda, 81.5);
  EXPECT_FALSE(z.PrecoRevenda);  // untouched
  ValoresPreco v = custo(100);
  v.CustoFrete = 10;
  v.CreditoIcms = 10;
  v.MargemLucro = 50;
  v.MargemLucroRevenda = 20;
  const PrecosCalculados p = Formula2(v);
  // The resale price starts from the same 99 with its own margin: 99 plus 20 % is 118.80.
  EXPECT_DOUBLE_EQ(p.PrecoVenda, 148.5);  // 100 → 110 → 99 → +50 %
  ASSERT_TRUE(p.PrecoRevenda);
  EXPECT_DOUBLE_EQ(*p.PrecoRevenda, 118.8);
}

TEST(EstCadFormulas, ExplicacaoTemVinteECincoLinhasComASimbolo) {
  const QString t = ExplicacaoCalcular1("Kz");
  // The caller's currency symbol replaces the generic sign U+00A4 in the text, so none of those
  // may remain. Line breaks are counted as CR LF pairs.
  EXPECT_EQ(t.count("\r\n"), 25);
  EXPECT_TRUE(t.startsWith("(VL Frete = Kz de Custo * Custo Frete) / 100 \r\n"));
  EXPECT_FALSE(t.contains(QChar(0x00A4)));
}

TEST(EstCadFormulas, FormulasPersonalizadas) {
  // The expected texts follow from these three values: C is 10, P is 8 and K is 25. So R=C+P gives
  // 18, X=C+C*K/100 gives 12.50 and Z=P*1.1 gives 8.80.
  ValoresPreco v = custo(10);
  v.MargemLucroRevenda = 25;
  v.PrecoCompra = 8;
  struct Caso {
    const char* nome;
    const char* formula;
    const char* pro;
    const char* prorev;
    QString venda, revenda, promocao, promocaoRevenda;  // empty: no result
  };
  const Caso casos[] = {
      {"venda e revenda", "V=C*1.5;R=C*1.3", "", "", "15,00", "13,00", "", ""},
      {"com brancos e minúsculas", " v = c * 1.5 ; r = c * 1.3 ", "", "", "15,00", "13,00", "", ""},
      {"só venda", "V=C*2", "", "", "20,00", "", "", ""},
      {"só revenda", "R=C+P", "", "", "", "18,00", "", ""},
      {"expressão sem marcador é a venda", "(C+P)/2", "", "", "9,00", "", "", ""},
      {"K na promoção", "V=C", "X=C+C*K/100", "", "10,00", "", "12,50", ""},
      {"promoção de revenda", "V=C", "", "Z=P*1.1", "10,00", "", "", "8,80"},
      {"promoção sem marcador", "V=C", "C-1", "", "10,00", "", "9,00", ""},
  };
  for (const Caso& c : casos) {
    const ResultadosFormulas r = TestaFormulas(c.formula, c.pro, c.prorev, v);
    // A missing result becomes a null QString, which Qt compares equal to the empty text used in
    // the table.
    const auto texto = [](const std::optional<ResultadoFormula>& x) { return x ? x->Texto : QString(); };
    EXPECT_EQ(texto(r.Venda), c.venda) << c.nome;
    EXPECT_EQ(texto(r.Revenda), c.revenda) << c.nome;
    EXPECT_EQ(texto(r.Promocao), c.promocao) << c.nome;
    EXPECT_EQ(texto(r.PromocaoRevenda), c.promocaoRevenda) << c.nome;
  }
  // Only the value letters are replaced, written with a decimal point for the evaluator; the V=
  // and R= markers and the semicolon stay in place.
  EXPECT_EQ(TestaFormulas("V=C*1.5;R=C*1.3", "", "", v).Transformado, "V=10.00*1.5;R=10.00*1.3");
}

// The product's values enter the formula with every place the register keeps:
// a cost of 5,899 for a box of 1000 gives 5899,00, not 5900,00.
TEST(EstCadFormulas, ValoresEntramComTodasAsCasas) {
  // The substituted value has at least two places and more when the cost needs them: 10 enters as
  // 10.00, 0.0125 whole. The point is the decimal mark in transformado, but the thousands mark in
  // venda, where 5.899,00 is five thousand eight hundred and ninety-nine.
  const struct {
    double custo;
    const char* transformado;
    const char* venda;
  } casos[] = {{5.899, "V=5.899*1000", "5.899,00"}, {0.0125, "V=0.0125*1000", "12,50"}, {10, "V=10.00*1000", "10.000,00"}};
  for (const auto& c : casos) {
    const ResultadosFormulas r = TestaFormulas("V=C*1000", "", "", custo(c.custo));
    EXPECT_EQ(r.Transformado, c.transformado);
    ASSERT_TRUE(r.Venda);
    EXPECT_EQ(r.Venda->Texto, c.venda) << c.transformado;
  }
}

TEST(EstCadFormulas, SoResultadoAcimaDeZeroEGravado) {
  ValoresPreco v = custo(10);
  // Follows the path to saving: the formulas are evaluated, PrecosParaGravar drops what must not
  // be written, and the names of the remaining columns are compared in order.
  const auto colunas = [&](const char* f, const char* pro, const char* prorev) {
    QStringList c;
    for (const PrecoParaGravar& p : PrecosParaGravar(TestaFormulas(f, pro, prorev, v))) c << p.Coluna;
    return c;
  };
  EXPECT_EQ(colunas("V=C*1.5;R=C*1.3", "X=C", "Z=C"),
            QStringList({"precovenda", "precorevenda", "precopromocao", "precopromocaorevenda"}));
  // With a cost of 10, the formulas give exactly 0 and -10, so the zero boundary is itself
  // excluded.
  EXPECT_EQ(colunas("V=C-10;R=C-20", "", ""), QStringList());  // zero and negative
  EXPECT_EQ(colunas("", "", ""), QStringList());                 // nothing to write
  EXPECT_EQ(colunas("V=C/0", "X=C*", ""), QStringList());        // the evaluator's errors
  // Text of an SQL statement is no formula: it never evaluates to a price.
  EXPECT_EQ(colunas("V=1+DROP TABLE ESTOQUE", "", ""), QStringList());
}

// ---- Filter

TEST(EstCadFiltro, CondicoesDoPainel) {
  // prepara changes a fresh ValoresFiltro, so a row states only what differs from the defaults;
  // resumo is the text shown to the user for the same filter.
  struct Caso {
    const char* nome;
    std::function<void(ValoresFiltro&)> prepara;
    QString condicao;
    QString resumo;
  };
  const Caso casos[] = {
      {"nada preenchido: só Ativo='S'", [](ValoresFiltro&) {}, " where Ativo='S'", ""},
      {"ambos sem condição", [](ValoresFiltro& v) { v.Ativo = "Ambos"; }, "", ""},
      {"código em qualquer parte",
       [](ValoresFiltro& v) {
         v.Codigo = "AB";
         v.ComoFiltrar = "Em Qualquer Parte";
       },
       " where Codigo like '%AB%' and Ativo='S'", " (Código: AB)"},
      {"começando com", [](ValoresFiltro& v) { v.Descricao = "CAFE"; }, " where Descricao like 'CAFE%' and Ativo='S'",
       " (Produto: CAFE)"},
      {"diferente",
       [](ValoresFiltro& v) {
         // "Diferente" changes the operator to <> and also the place: the group's condition now
         // follows Ativo. The summary still reads Grupo=BEBIDAS.
         v.Grupo = "BEBIDAS";
         v.ComoFiltrar = "Diferente";
       },
       " where Ativo='S' and Grupo<>'BEBIDAS'", " (Grupo=BEBIDAS)"},
      {"três fornecedores, o campo único ignorado",
       [](ValoresFiltro& v) {
         // The chosen list takes precedence over the single supplier D. Its alternatives need the
         // parentheses, since AND binds tighter than OR and Ativo='S' would otherwise apply to the
         // last one only.
         v.Fornecedores = {"A", "B", "C"};
         v.Fornecedor = "D";
       },
       " where (Fornecedor='A' or Fornecedor='B' or Fornecedor='C') and Ativo='S'", " (Fornecedor=Varios)"},
      {"todas as empresas não filtram",
       [](ValoresFiltro& v) {
         // Two marked out of two is the same as no choice, so neither the condition nor the
         // summary mentions companies.
         v.EmpresasVisiveis = true;
         v.EmpresasMarcadas = {"LOJA", "FILIAL"};
         v.TotalEmpresas = 2;
       },
       " where Ativo='S'", ""},
      {"algumas empresas",
       [](ValoresFiltro& v) {
         // Two out of three does restrict. The condition uses the full names, while the summary
         // cuts them to three letters, FILIAL to FIL.
         v.EmpresasVisiveis = true;
         v.EmpresasMarcadas = {"LOJA", "FILIAL"};
         v.TotalEmpresas = 3;
       },
       " where Ativo='S' and (Empresa='LOJA' or Empresa='FILIAL')", "(Emp=LOJ)(Emp=FIL)"},
      {"aspas filtram pela aspa",
       [](ValoresFiltro& v) {
         // Quotes are doubled in the SQL only; the summary keeps them as typed. The supplier is
         // compared whole, the description by its beginning.
         v.Descricao = "D'AGUA";
         v.Fornecedor = "O'HARA";
       },
       " where Fornecedor='O''HARA' and Descricao like 'D''AGUA%' and Ativo='S'",
       " (Fornecedor: O'HARA) (Produto: D'AGUA)"},
      {"barra invertida escapada", [](ValoresFiltro& v) { v.Local = "A\\"; },
       " where localizacao like 'A\\\\%' and Ativo='S'", " (Local=A\\)"},
      {"preços como números",
       [](ValoresFiltro& v) {
         // The decimal comma typed by the user becomes a point in the SQL, 12,5 to '12.5', and
         // stays a comma in the summary.
         v.MenorVenda = "12,5";
         v.MaiorCompra = "100";
         v.Ativo = "N";
       },
       " where Ativo='N' and PrecoCompra<='100' and PrecoVenda>='12.5'",
       " (Preço de Compra <= 100) (Preço de Venda >= 12,5)"},
      {"saldo negativo", [](ValoresFiltro& v) { v.Saldo = SituacaoSaldo::Negativo; }, " where Ativo='S' and Saldo<0",
       " (Saldo Negativo)"},
      {"saldo positivo por último", [](ValoresFiltro& v) { v.Saldo = SituacaoSaldo::Positivo; },
       " where Ativo='S' and Saldo>'0'", " (Saldo Positivo)"},
      {"abaixo do mínimo nas duas grafias", [](ValoresFiltro& v) { v.Saldo = SituacaoSaldo::AbaixoMinimo; },
       " where saldo<minimo and Ativo='S' and Saldo<minimo", " (saldo<mínimo) (Saldo Abaixo do Mínimo)"},
      {"datas", [](ValoresFiltro& v) {
         // The purchase date is compared with the Validade column, turned into year-month-day
         // order. A mask with only its separators counts as not filled in and adds no bound.
         v.InicioCompra = "01/02/2026";
         v.FimAtualizado = "  /  /       :  ";
       },
       " where Ativo='S' and Validade>='2026-02-01'", " (Últ Compra>= 01/02/2026)"},
      {"fim do atualizado com o minuto inteiro", [](ValoresFiltro& v) { v.FimAtualizado = "31/03/2026 23:59"; },
       " where Ativo='S' and AtualizadoDataHora<='2026-03-31 23:59:59'", " (Atualizado<= 31/03/2026 23:59)"},
  };
  for (const Caso& c : casos) {
    ValoresFiltro v;
    c.prepara(v);
    const FiltroComposto f = ComporFiltro(v, "Codigo");
    EXPECT_TRUE(f.MudaCondicao) << c.nome;
    EXPECT_EQ(f.Condicao, c.condicao) << c.nome;
    EXPECT_EQ(f.Resumo, c.resumo) << c.nome;
    // The statement must be built from the very condition returned, so that the list and whatever
    // reuses Condicao select the same products.
    EXPECT_EQ(f.Sql, "select * from estoque " + c.condicao + " order by Codigo") << c.nome;
  }
}

// The panel's dates as the masked fields hand them over: a day's first place left
// blank is that day, a time left blank the whole day; a date typed otherwise in
// part is named and left out, never the bound silently dropped.
TEST(EstCadFiltro, DataDigitadaEmParte) {
  // A space and an underscore are not equivalent in the day: " 1" is read as day 1, but "_1" is
  // refused. A refused date removes only its own bound, as the row with 31/__/2026 shows by
  // keeping the start date. An hour begun as "1_" is refused too, not taken as the whole day.
  const struct {
    const char *InicioCompra, *FimAtualizado, *Condicao, *Recusa;
  } casos[] = {
      {" 1/02/2026", "__/__/____ __:__", " where Ativo='S' and Validade>='2026-02-01'", ""},
      {"__/__/____", "31/03/2026 __:__", " where Ativo='S' and AtualizadoDataHora<='2026-03-31 23:59:59'", ""},
      {"__/02/2026", "", " where Ativo='S'", ", a data inicial da última compra informada não é válida, verifique!"},
      {"00/02/2026", "", " where Ativo='S'", ", a data inicial da última compra informada não é válida, verifique!"},
      {"_1/02/2026", "", " where Ativo='S'", ", a data inicial da última compra informada não é válida, verifique!"},
      {"01/02/2026", "31/__/2026 __:__", " where Ativo='S' and Validade>='2026-02-01'",
       ", a data final de atualização informada não é válida, verifique!"},
      {"", "31/03/2026 1_:__", " where Ativo='S'", ", a data final de atualização informada não é válida, verifique!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.InicioCompra) + " - " + c.FimAtualizado);
    ValoresFiltro v;
    v.InicioCompra = QString::fromLatin1(c.InicioCompra);
    v.FimAtualizado = QString::fromLatin1(c.FimAtualizado);
    const FiltroComposto f = ComporFiltro(v, "Codigo");
    EXPECT_EQ(f.Condicao, c.Condicao);
    EXPECT_EQ(f.Recusa, QString::fromUtf8(c.Recusa));
  }
}

// A reference code switches to a query joined with estoquereferencia; distinct keeps a product
// from being listed once per matching reference. The description and suppliers are dropped, but
// the balance choice still applies. The order column is qualified with estoque because two tables
// are now in play.
TEST(EstCadFiltro, CodigoDeReferenciaIgnoraOsOutrosCampos) {
  ValoresFiltro v;
  v.CodigoReferencia = "789'1";
  v.Descricao = "CAFE";
  v.Fornecedores = {"A"};
  v.Saldo = SituacaoSaldo::IgualMinimo;
  const FiltroComposto f = ComporFiltro(v, "descricao");
  EXPECT_FALSE(f.MudaCondicao);
  EXPECT_EQ(f.Sql,
            "select distinct estoque.* from estoque inner join estoquereferencia on "
            "estoque.recno=estoquereferencia.id_estoque where estoquereferencia.codigobarra='789''1'  and "
            "saldo=minimo  order by estoque.descricao");
  // The reference code is cleared so that the balance choice alone leads to the query. This one
  // too reports MudaCondicao false, although the description and suppliers are still filled in.
  v.CodigoReferencia.clear();
  v.Saldo = SituacaoSaldo::CodFabCruzado;
  EXPECT_FALSE(ComporFiltro(v, "Codigo").MudaCondicao);
  EXPECT_TRUE(ComporFiltro(v, "Codigo").Sql.contains("estoqueunidade.codigofornecedor=estoque.codigofornecedor"));
  EXPECT_EQ(TituloFiltrado(3), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  3 Itens");
}

}  // namespace
