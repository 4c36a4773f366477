// The rules of the lookup tables without the database: the openers' modes and
// captions, the window width, the names the opening by name knows, the flags and
// the field-entry conversions.
#include <gtest/gtest.h>

#include <QHash>

#include "platform/KvAbort.h"
#include "tables/TabDbRegras.h"
#include "tables/TabelasRegras.h"

namespace {

// The mode text answers two separate questions, whether the data is opened and whether the window
// is non-modal. "M" is the case here where the answers differ: it opens the data but is modal.
// "0", "S" and "T" get no to both, while the empty mode and "7" get yes to both.
TEST(TabRegrasTela, ModoDoAbridor) {
  struct Caso {
    const char* modo;
    bool abre, naoModal;
  };
  for (const Caso& c : {Caso{"", true, true}, Caso{"M", true, false}, Caso{"7", true, true}, Caso{"0", false, false},
                        Caso{"S", false, false}, Caso{"T", false, false}}) {
    EXPECT_EQ(ModoAbreDados(c.modo), c.abre) << c.modo;
    EXPECT_EQ(ModoNaoModal(c.modo), c.naoModal) << c.modo;
  }
}

// The last argument of LegendaTabela decides whether the count is shown. With false, the 12 is
// passed but left out. The caption gains a leading blank either way.
TEST(TabRegrasTela, LegendaELargura) {
  EXPECT_EQ(LegendaTabela("Tabela de Setor", 12, true), " Tabela de Setor - 12 Registro(s)");
  EXPECT_EQ(LegendaTabela("Tabela de Setor", 12, false), " Tabela de Setor");
  // The title is not trimmed: its own trailing blank stays, which gives two blanks before the
  // hyphen.
  EXPECT_EQ(LegendaTabela("Tabela Ibptax ", 3, true), " Tabela Ibptax  - 3 Registro(s)");
  // A recount changes only the count of a caption that has one.
  EXPECT_EQ(RecontaLegenda(" Tabela de Setor - 0 Registro(s)", 1), " Tabela de Setor - 1 Registro(s)");
  // The digits of the title must survive a recount: 2024 stays, 12 becomes 11, and the text after
  // the count is kept. A caption with no count, as in the next case, comes back unchanged.
  EXPECT_EQ(RecontaLegenda(" Tabela 2024 - 12 Registro(s) (filtro)", 11), " Tabela 2024 - 11 Registro(s) (filtro)");
  EXPECT_EQ(RecontaLegenda(" Tabela de Setor", 4), " Tabela de Setor");
  // Ten columns of 64 add up to 640 and the window gets 80 more, 720. Twenty add up to 1280, wider
  // than the 1024 available, so the width stops at 994, which is 30 short of it.
  EXPECT_EQ(LarguraTabela(QList<int>(10, 64), 1024), 720);
  EXPECT_EQ(LarguraTabela(QList<int>(20, 64), 1024), 994);
}

// Being known and having an opener are different things: "vendedor" and "estoque" are known names
// whose opener is empty, so a caller can't take a known name as proof of an opener. Case is
// ignored, and two names may share one opener, as "natureza" and "naturezaoperacao" do.
TEST(TabRegrasTela, NomesConhecidos) {
  struct Caso {
    const char* nome;
    bool conhecido;
    const char* abridor;
  };
  for (const Caso& c :
       {Caso{"Grupo", true, "EditarGrupo"}, Caso{"FORMAPAG", true, "EditarFormaPag"},
        Caso{"natureza", true, "EditarNatureza"}, Caso{"naturezaoperacao", true, "EditarNatureza"},
        Caso{"vendedor", true, ""}, Caso{"gru", true, ""}, Caso{"master,descconvenio", true, ""}, Caso{"", false, ""},
        Caso{"estoque", true, ""}, Caso{"xyz", false, ""}, Caso{"centroresultados", true, "EditarCcustoP"},
        Caso{"origemindicacao", true, "EditarCiente"}}) {
    EXPECT_EQ(TabelaConhecida(c.nome), c.conhecido) << c.nome;
    EXPECT_EQ(AbridorDaTabela(c.nome), c.abridor) << c.nome;
  }
  // Every opener the names lead to is in the catalogue.
  for (const char* n : {"grupo", "unidade", "setor", "cidade", "banco", "conta", "formapag", "ibptax", "cep"})
    EXPECT_NE(AbridorDe(AbridorDaTabela(n)), nullptr) << n;
}

// Statement() is compared as whole text, so the filter, the order and the limit of an opener are
// all fixed here. A changed sort column or a lost "ativa='S'" in the catalogue fails this test.
TEST(TabRegrasTela, AbridoresDasTabelasGerais) {
  const Abridor* setor = AbridorDe("EditarSetor");
  ASSERT_NE(setor, nullptr);
  EXPECT_EQ(setor->Statement(), "select * from setor order by descricao");
  EXPECT_EQ(setor->Titulo, "Tabela de Setor");
  EXPECT_EQ(setor->Alterar.Chave, "orvantaorganizersetoralterar");
  EXPECT_EQ(AbridorDe("EditarConta")->Statement(), "select * from conta where ativa='S' order by clienteconta");
  EXPECT_EQ(AbridorDe("EditarCep")->Statement(), "select * from cep order by cep limit 0,100");
  EXPECT_EQ(AbridorDe("EditarRateio")->Imprimir.tipo, EstadoBotao::Manter);
  EXPECT_EQ(AbridorDe("EditarFeriado")->Excluir.tipo, EstadoBotao::Supervisor);
  EXPECT_EQ(AbridorDe("EditarTransportadora")->Modo, ModoAbridor::Vazio);
  // An opener may be in the catalogue with no table name, so code that uses NomeTabela() must cope
  // with empty text.
  EXPECT_EQ(AbridorDe("EditarCcustoP")->NomeTabela(), "");
}

// DentroDe accepts a contiguous run of the letters in their order: "SN" is inside " SN" but "NS"
// is not, and "RD" and "DA" are both inside "RDA". The empty value is refused, although a plain
// substring search would find it anywhere.
TEST(TabRegras, LetrasDentroDoLiteral) {
  for (const char* v : {"S", "N", " ", "SN"}) EXPECT_TRUE(DentroDe(v, " SN")) << v;
  for (const char* v : {"", "X", "NS"}) EXPECT_FALSE(DentroDe(v, " SN")) << v;
  for (const char* v : {"R", "RD", "DA", "RDA"}) EXPECT_TRUE(DentroDe(v, "RDA")) << v;
}

// OpcaoDe wants one whole option, unlike DentroDe. Without a comma in the list each character is
// an option, so "RD" fails against "RDA" and a blank passes against " SN". With commas the options
// are the pieces between them, trimmed: "sim ou não , nota" holds "sim ou não" and "nota". The
// value itself is not trimmed, so " nota" is refused.
TEST(TabRegras, OpcaoInteiraDoLiteral) {
  const struct {
    const char *valor, *opcoes;
    bool aceita;
  } casos[] = {
      {"S", " SN", true},
      {" ", " SN", true},
      {"SN", " SN", false},
      {"", " SN", false},
      {"A", "RDA", true},
      {"RD", "RDA", false},
      {"L", "L,A,D", true},
      {",", "L,A,D", false},
      {"A,D", "L,A,D", false},
      {"nota", "sim ou não , nota", true},
      {"sim ou não", "sim ou não , nota", true},
      {"sim", "sim ou não , nota", false},
      {" nota", "sim ou não , nota", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(OpcaoDe(QString::fromUtf8(c.valor), QString::fromUtf8(c.opcoes)), c.aceita)
        << c.valor << " / " << c.opcoes;
}

TEST(TabRegras, ConversoesDeEntrada) {
  EXPECT_FALSE(TextoNumericoCampo("0"));
  EXPECT_FALSE(TextoNumericoCampo("abc"));
  // Leading zeros are dropped here, while the pump name below is padded to two digits, "7"
  // becoming "07".
  EXPECT_EQ(TextoNumericoCampo("00012").value_or(""), "12");
  EXPECT_EQ(TextoBombaNome("7").value_or(""), "07");
  EXPECT_FALSE(TextoBombaNome("x"));
  // What is no whole number as typed is refused, never reread as another number.
  for (const char* t : {"1/5", "1*5", "12.5", "3.0", "1.5000", "7,0"}) {
    EXPECT_FALSE(TextoNumericoCampo(t)) << t;
    EXPECT_FALSE(TextoBombaNome(t)) << t;
  }
  // A point followed by exactly three digits groups thousands, so this is 1500. "1.5000" and
  // "12.5" above do not fit that grouping and are refused.
  EXPECT_EQ(TextoNumericoCampo("1.500").value_or(""), "1500");
  EXPECT_EQ(TextoForcaDecimal("1234,5"), "1.234,50");
  EXPECT_EQ(TextoForcaDecimal(""), "0,00");
  // The leading blank gives empty text, which is still a value. It differs from the refusal of
  // "1.2.5" below, which holds no value at all.
  EXPECT_EQ(TextoForcaDecimal(" 12"), "");
  // The main keyboard's point before the cents is the decimal point, never 100 times
  // the rate; what is no number is refused with its reason.
  EXPECT_EQ(TextoForcaDecimal("12.50"), "12,50");
  // The optional second argument receives why the text was refused, so a caller can tell the user
  // the reason.
  NumeroDigitado recusa;
  EXPECT_FALSE(TextoForcaDecimal("1.2.5", &recusa).has_value());
  EXPECT_FALSE(recusa.Motivo.isEmpty());
  // The typed text only has to begin an item, in any case, and the answer is the item as the list
  // spells it.
  EXPECT_EQ(OpcaoDaLista("cli", {"CLINICA"}), "CLINICA");
  EXPECT_FALSE(OpcaoDaLista("xyz", {"CLINICA"}));
}

// The old name goes into the where clause and the new one into the set clause; swapping the
// arguments would rename in the wrong direction. A quote inside a name is doubled, A'B becoming
// 'A''B', so that it does not end the literal.
TEST(TabRegras, RenomeiaComAspasEscapadas) {
  const RegraRenomeia* r = RegraRenomeiaDe("formapag");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(SqlRenomeia(r->Passos[0].Atualizacoes[0], "A'B", "C"),
            "update recpag set Formapagamento='C' where FormaPagamento='A''B'");
  EXPECT_EQ(CampoDaVaga("bomba"), "Nome");
  // The number after "titulo" does not stop the name from being recognised. A name with no field,
  // such as "estoque" below, gives empty text.
  EXPECT_EQ(CampoDaVaga("titulo12"), "descricao");
  EXPECT_EQ(CampoDaVaga("estoque"), "");
  EXPECT_EQ(LugarDoTipoRecpag("2"), "Contas a Receber");
  EXPECT_EQ(LugarDoTipoRecpag("8"), "");
  // Type "8" has a place only when the second argument is true; without it the answer is empty.
  EXPECT_EQ(LugarDoTipoRecpag("8", true), "Fundos perdido");
}

}  // namespace

namespace {

// A null selector means the column has no pick list, so callers must test the pointer before using
// it.
TEST(TabRegrasTela, SeletoresF3) {
  const SeletorF3* s = SeletorDaColuna("conta", "NomeBanco");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TabelaBusca, "Banco");
  EXPECT_EQ(s->Destino, "NomeBanco");
  EXPECT_EQ(SeletorDaColuna("conta", "empresa")->Banco, "tmp");
  EXPECT_EQ(SeletorDaColuna("setor", "descricao"), nullptr);
  // Any column of the consultation reasons picks a procedure into its description.
  for (const char* coluna : {"descricao", "codigo"}) {
    s = SeletorDaColuna("motivo", coluna);
    ASSERT_NE(s, nullptr) << coluna;
    EXPECT_EQ(s->TabelaBusca, "procede");
    EXPECT_EQ(s->Destino, "Descricao");
    EXPECT_EQ(s->Titulo, "Tabela de Procedimentos");
  }
  // The destination account of a rateio comes from the centre's accounts when it has any.
  const SeletorF3 doCentro = SeletorSecundarioRatiar(true);
  EXPECT_EQ(doCentro.TabelaBusca, "prisec");
  // CondicaoSeletor gets the value for the condition from the callback. This callback answers
  // VENDAS whatever column it is asked for, so the check covers the text built and not which
  // column was requested.
  EXPECT_EQ(CondicaoSeletor(doCentro.Condicao, [](const QString&) { return QStringLiteral("VENDAS"); }),
            " where principal='VENDAS'");
  const SeletorF3 geral = SeletorSecundarioRatiar(false);
  EXPECT_EQ(geral.TabelaBusca, "ccustos");
  EXPECT_EQ(geral.Copiada, "descricao");
  EXPECT_TRUE(geral.Condicao.isEmpty());
  // Here the callback answers only for "empresa" and gives empty text otherwise, so the expected
  // result also proves which column was asked for. The quote in D'OESTE comes out doubled.
  const QString c = CondicaoSeletor(SeletorDaColuna("bomba", "tanque")->Condicao,
                                    [](const QString& col) { return col == "empresa" ? "D'OESTE" : ""; });
  EXPECT_EQ(c, " where empresa='D''OESTE'");
}

}  // namespace

namespace {

// Expected statements are compared to the blank. A replaced order is cut from "order by" onward,
// in any case and together with its limit; the blank before it stays and the new clause brings its
// own, hence two blanks after "setor" but one after "cidade". A calculated column is not put in an
// order by under its own name: it is swapped for the client's name through a join, reduced to its
// "id_" field, refused, or ignored.
TEST(TabRegrasTela, OrdemPeloTitulo) {
  struct Caso {
    const char *nome, *tabela, *sql, *campo;
    bool calculado, temId, generico;
    OrdemTitulo::Acao acao;
    const char *statement, *campoOrdem;
  };
  for (const Caso& c : {
           Caso{"ColunaDeDados", "setor", "select * from setor order by descricao", "missao", false, false, true,
                OrdemTitulo::Reabre, "select * from setor  order by missao", "missao"},
           Caso{"OrdemEmQualquerCaixa", "setor", "select * from setor ORDER BY descricao", "missao", false, false, true,
                OrdemTitulo::Reabre, "select * from setor  order by missao", "missao"},
           Caso{"SemOrdem", "cidade", "select * from cidade", "uf", false, false, true, OrdemTitulo::Reabre,
                "select * from cidade order by uf", "uf"},
           Caso{"ClienteDaCobranca", "ocorreuhst", "select * from ocorreuhst order by recno desc limit 0,100",
                "nomecliente", true, false, true, OrdemTitulo::Reabre,
                "select * from ocorreuhst  inner join cliente on ocorreuhst.id_cliente=cliente.id_cliente  order by "
                "cliente.fantasia",
                ""},
           Caso{"OutraCalculadaDaCobranca", "ocorreuhst", "select * from ocorreuhst", "saldo", true, false, true,
                OrdemTitulo::Nada, "", ""},
           Caso{"CalculadaComId", "kitprima", "select * from kitprima", "nomeproduto", true, true, true,
                OrdemTitulo::SoCampo, "", "id_nomeproduto"},
           Caso{"CalculadaSemId", "kitprima", "select * from kitprima", "custo", true, false, true, OrdemTitulo::Recusa,
                "", ""},
           Caso{"Dedicado", "departamento", "select * from departamento", "empresa", false, false, false,
                OrdemTitulo::Reabre, "select * from departamento  order by empresa", "empresa"},
       }) {
    const OrdemTitulo o = OrdemPeloTitulo(c.tabela, c.sql, c.campo, c.calculado, c.temId, QString(), c.generico);
    EXPECT_EQ(o.acao, c.acao) << c.nome;
    EXPECT_EQ(o.Sql, c.statement) << c.nome;
    EXPECT_EQ(o.CampoOrdem, c.campoOrdem) << c.nome;
  }
  EXPECT_EQ(OrdemPeloTitulo("kitprima", "", "custo", true, false, "", true).Mensagem,
            ", esta celula não permite ordenação !!!");
  // A column name that is no identifier never reaches the statement.
  EXPECT_THROW(OrdemPeloTitulo("setor", "select * from setor", "x;drop table setor", false, false, "", true), EKvErro);
}

// The rows are spread over one fixed-length list, so a slot's position tells its row. The first
// row holds positions 0 to 10 and the second starts at 11, which is why "c" is found there and not
// right after "b".
TEST(TabRegrasTela, AlturaDaPaginaComplementar) {
  const QStringList lista = SlotsDasLinhas({{"a", "b"}, {"c"}});
  EXPECT_EQ(lista.size(), SlotsComplementares);
  EXPECT_EQ(lista.value(0), "a");
  EXPECT_EQ(lista.value(1), "b");
  EXPECT_EQ(lista.value(11), "c");
  EXPECT_EQ(LinhaComplementar(10), 1);
  EXPECT_EQ(LinhaComplementar(11), 2);
  EXPECT_EQ(LinhaComplementar(41), 5);
  // Position 51 still belongs to row 5, as 41 does.
  EXPECT_EQ(LinhaComplementar(51), 5);
  // The height is one row more than the rows used: 3 x 47 = 141 and 6 x 47 = 282. With no rows
  // that sum is not used, and the result is 150 instead of 47.
  EXPECT_EQ(AlturaPaginaComplementar(2, 47, 500), 141);
  EXPECT_EQ(AlturaPaginaComplementar(5, 47, 500), 282);
  EXPECT_EQ(AlturaPaginaComplementar(0, 47, 500), 150);
}

TEST(TabRegrasTela, LinhaComplementarCabeNaTela) {
  // A row that fits keeps its widths; a wider one shrinks in proportion to the
  // room left between the spaces, never below the minimum.
  EXPECT_EQ(LargurasLinhaComplementar({100, 200}, 10, 310, 40), QList<int>({100, 200}));
  // One space of 10 leaves 200 of the 210 for widths that add up to 400, so each is halved.
  EXPECT_EQ(LargurasLinhaComplementar({100, 300}, 10, 210, 40), QList<int>({50, 150}));
  // Halving gives 10 and 490. The 10 is raised to the minimum of 40 and the 490 is not reduced to
  // make up for it, so the minimum wins over the room available.
  EXPECT_EQ(LargurasLinhaComplementar({20, 980}, 0, 500, 40), QList<int>({40, 490}));
  EXPECT_TRUE(LargurasLinhaComplementar({}, 10, 100, 40).isEmpty());
}

TEST(TabRegrasTela, Pintores) {
  using namespace cores;
  // Builds one cell, paints it and returns it for inspection. Column names are lowered before the
  // lookup, so the keys given by the cases must be in lower case. A missing column reads as empty
  // text and as the number 0. The values are captured by copy because the returned cell still
  // carries both functions after this call ends.
  auto pinta = [](Pintor p, int registro, bool focada, bool soLeitura, QString campo, QHash<QString, QString> valores) {
    CelulaPintada c;
    c.Registro = registro;
    c.Focada = focada;
    c.SoLeitura = soLeitura;
    c.Campo = campo;
    c.Valor = [valores](const QString& n) { return valores.value(n.toLower()); };
    c.Numero = [valores](const QString& n) { return valores.value(n.toLower()).toDouble(); };
    PintaCelula(p, c);
    return c;
  };
  // Stripes, the focused cell and read-only columns.
  EXPECT_EQ(pinta(Pintor::Basico, 2, false, false, "a", {}).Fundo, Faixa);
  // A colour of -1 means the painter set none.
  EXPECT_EQ(pinta(Pintor::Basico, 3, false, false, "a", {}).Fundo, -1);
  EXPECT_EQ(pinta(Pintor::Basico, 3, true, true, "a", {}).Fundo, Selecao);
  // The same focused, read-only cell is painted as selected by the basic painter but as read-only
  // by the dental one: the precedence differs between painters.
  EXPECT_EQ(pinta(Pintor::Dental, 3, true, true, "a", {}).Fundo, SoLeitura);
  // Modules: hidden, technology, inactive.
  EXPECT_EQ(pinta(Pintor::Modulo, 1, false, false, "a", {{"visivel", "N"}, {"tech", "Web"}, {"ativo", "N"}}).Fundo,
            ModuloInativo);
  // The states have a precedence: inactive wins over hidden, and hidden wins over the technology.
  // A module with no "visivel" value, as in the next case, does not count as hidden.
  EXPECT_EQ(pinta(Pintor::Modulo, 1, false, false, "a", {{"visivel", "N"}, {"tech", "Web"}, {"ativo", "S"}}).Fundo,
            ModuloOculto);
  EXPECT_EQ(pinta(Pintor::Modulo, 1, false, false, "a", {{"tech", "Web"}}).Fundo, ModuloWeb);
  EXPECT_EQ(pinta(Pintor::Modulo, 1, false, false, "a", {{"tech", "Halvani"}}).Fundo, ModuloNuvem);
  // The integrity log: red until solved.
  EXPECT_EQ(pinta(Pintor::SysInt, 1, false, false, "a", {}).Fonte, Vermelho);
  EXPECT_EQ(pinta(Pintor::SysInt, 1, false, false, "a", {{"datahorasolucao", "01/01/2026"}}).Fonte, Verde);
  // Balances: each balance column by its own sign, the others by SALDO.
  const QHash<QString, QString> negativo{{"saldo", "-10"}, {"saldonaoconciliado", "5"}};
  EXPECT_EQ(pinta(Pintor::Saldo, 1, false, false, "SALDO", negativo).Fonte, Vermelho);
  EXPECT_EQ(pinta(Pintor::Saldo, 1, false, false, "SALDONAOCONCILIADO", negativo).Fonte, Verde);
  // With SALDO negative, a column that is not a balance gets no font colour instead of red; with
  // SALDO at zero, below, it turns green.
  EXPECT_EQ(pinta(Pintor::Saldo, 1, false, false, "clienteconta", negativo).Fonte, -1);
  const QHash<QString, QString> zero{{"saldo", "0"}, {"saldorealizado", "-1"}};
  EXPECT_EQ(pinta(Pintor::Saldo, 1, false, false, "clienteconta", zero).Fonte, Verde);
  EXPECT_EQ(pinta(Pintor::Saldo, 1, false, false, "SALDOREALIZADO", zero).Fonte, Vermelho);
  // Dental and union margins: room only, no picture.
  EXPECT_EQ(pinta(Pintor::Dental, 1, false, false, "Simbolo", {}).Margem, 27);
  // With no picture value the cell is marked as having nothing to draw; once there is a value, the
  // next case reserves the margin of 27.
  EXPECT_TRUE(pinta(Pintor::Sindicato, 1, false, false, "imagemorvanta", {}).SemDesenho);
  EXPECT_EQ(pinta(Pintor::Sindicato, 1, false, false, "imagemorvanta", {{"imagemorvanta", "x"}}).Margem, 27);
  EXPECT_EQ(PintorDaTabela("Saldo"), Pintor::Saldo);
  EXPECT_EQ(PintorDaTabela("periapic"), Pintor::Dental);
  // A table without a painter of its own falls back to the basic one.
  EXPECT_EQ(PintorDaTabela("setor"), Pintor::Basico);
}

TEST(TabRegrasTela, SeletoresDosDedicadosEDoDetalhe) {
  const SeletorF3* s = SeletorDoDedicado("ccustop", "MASTER");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TabelaBusca, "master");
  EXPECT_EQ(s->Direito, "masterver");
  ASSERT_NE(SeletorDoDedicado("SindicatoTriagem", "sede"), nullptr);
  EXPECT_EQ(SeletorDoDedicado("SindicatoTriagem", "sede")->Titulo, "Relação de Sedes");
  EXPECT_EQ(SeletorDoDedicado("ccustop", "descricao"), nullptr);
  s = SeletorDoDetalhe("AuxPrisec", "secundario");
  ASSERT_NE(s, nullptr);
  // The null test is needed because in SQL a null "ativo" compared with 'N' is not true, so rows
  // that never had the flag filled would drop out of the list.
  EXPECT_EQ(s->Condicao, " where (ativo<>'N' or ativo is null) ");
  // The destination may differ from the column the user picks in: choosing a machine fills
  // "id_maquina".
  EXPECT_EQ(SeletorDoDetalhe("kitprocesso", "maquina")->Destino, "id_maquina");
}

}  // namespace

namespace {

TEST(TabRegrasTela, SeletorDoProdutoDoKit) {
  // Makes the callback that says which options are switched on. The list is captured by copy, so
  // the callback stays valid after the temporary list is gone.
  auto com = [](QStringList ligadas) { return [ligadas](const QString& o) { return ligadas.contains(o); }; };
  // The parentheses around the product types matter: "and" binds tighter than "or", so without
  // them the company would restrict only the last type and services of other companies would be
  // listed. With neither option on, the next case filters by company alone.
  EXPECT_EQ(SeletorDoKit(false, com({"kitexibirservico", "kitexibirproduto"}), "LOJA").Condicao,
            " where (tipoproduto='Serviço' or tipoproduto='produto') and empresa='LOJA'");
  EXPECT_EQ(SeletorDoKit(false, com({}), "LOJA").Condicao, " where empresa='LOJA'");
  EXPECT_EQ(SeletorDoKit(false, com({}), "D'LOJA").Condicao, " where empresa='D''LOJA'");
  EXPECT_EQ(SeletorDoKit(true, com({}), "").TabelaBusca, "procede");
}

}  // namespace
