// The rules of the lookup tables without the database: the openers' modes and
// captions, the window width, the names the opening by name knows, the flags and
// the field-entry conversions.
#include <gtest/gtest.h>

#include "tables/TabDbRegras.h"
#include "tables/TabelasRegras.h"

namespace {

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

TEST(TabRegrasTela, LegendaELargura) {
  EXPECT_EQ(LegendaTabela("Tabela de Setor", 12, true), " Tabela de Setor - 12 Registro(s)");
  EXPECT_EQ(LegendaTabela("Tabela de Setor", 12, false), " Tabela de Setor");
  EXPECT_EQ(LegendaTabela("Tabela Ibptax ", 3, true), " Tabela Ibptax  - 3 Registro(s)");
  EXPECT_EQ(LarguraTabela(QList<int>(10, 64), 1024), 720);
  EXPECT_EQ(LarguraTabela(QList<int>(20, 64), 1024), 994);
}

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
  EXPECT_EQ(AbridorDe("EditarCcustoP")->NomeTabela(), "");
}

TEST(TabRegras, LetrasDentroDoLiteral) {
  for (const char* v : {"S", "N", " ", "SN"}) EXPECT_TRUE(DentroDe(v, " SN")) << v;
  for (const char* v : {"", "X", "NS"}) EXPECT_FALSE(DentroDe(v, " SN")) << v;
  for (const char* v : {"R", "RD", "DA", "RDA"}) EXPECT_TRUE(DentroDe(v, "RDA")) << v;
}

TEST(TabRegras, ConversoesDeEntrada) {
  EXPECT_FALSE(TextoNumericoCampo("0"));
  EXPECT_FALSE(TextoNumericoCampo("abc"));
  EXPECT_EQ(TextoNumericoCampo("00012").value_or(""), "12");
  EXPECT_EQ(TextoBombaNome("7").value_or(""), "07");
  EXPECT_FALSE(TextoBombaNome("x"));
  EXPECT_EQ(TextoForcaDecimal("1234,5"), "1.234,50");
  EXPECT_EQ(TextoForcaDecimal(""), "0,00");
  EXPECT_EQ(TextoForcaDecimal(" 12"), "");
  EXPECT_TRUE(TextoNaLista("cli", {"CLINICA"}));
  EXPECT_FALSE(TextoNaLista("xyz", {"CLINICA"}));
}

TEST(TabRegras, RenomeiaComAspasEscapadas) {
  const RegraRenomeia* r = RegraRenomeiaDe("formapag");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(SqlRenomeia(r->Passos[0].Atualizacoes[0], "A'B", "C"),
            "update recpag set Formapagamento='C' where FormaPagamento='A''B'");
  EXPECT_EQ(CampoDaVaga("bomba"), "Nome");
  EXPECT_EQ(CampoDaVaga("titulo12"), "descricao");
  EXPECT_EQ(CampoDaVaga("estoque"), "");
  EXPECT_EQ(LugarDoTipoRecpag("2"), "Contas a Receber");
  EXPECT_EQ(LugarDoTipoRecpag("8"), "");
  EXPECT_EQ(LugarDoTipoRecpag("8", true), "Fundos perdido");
}

}  // namespace

namespace {

TEST(TabRegrasTela, SeletoresF3) {
  const SeletorF3* s = SeletorDaColuna("conta", "NomeBanco");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TabelaBusca, "Banco");
  EXPECT_EQ(s->Destino, "NomeBanco");
  EXPECT_EQ(SeletorDaColuna("conta", "empresa")->Banco, "tmp");
  EXPECT_EQ(SeletorDaColuna("setor", "descricao"), nullptr);
  const QString c = CondicaoSeletor(SeletorDaColuna("bomba", "tanque")->Condicao,
                                    [](const QString& col) { return col == "empresa" ? "D'OESTE" : ""; });
  EXPECT_EQ(c, " where empresa='D''OESTE'");
}

}  // namespace
