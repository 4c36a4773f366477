// The counter screen's rules without the database: the price combo and the
// settings that choose it, the multiplier typed as "*n" and the keys of the entry
// field, the totals, the grid's widths and marking, the discount limit, the
// measurements of a product sold by volume, the cell colours and the paper of the
// note sent to the till.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "platform/KvTeclas.h"
#include "pos/CxBalcaoRegras.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

TEST(BalcaoRegras, TipoPrecoAplicarEscolheAPosicaoEFixaOCombo) {
  struct Caso {
    const char* aplicar;
    int posicao;
    bool habilitado;
  };
  for (const Caso c : {Caso{"", 0, true}, Caso{"1", 0, true}, Caso{"35", 2, false}, Caso{"2", 1, false},
                       Caso{"5", 4, false}, Caso{"45", 3, false}}) {
    bool habilitado = !c.habilitado;
    EXPECT_EQ(PosicaoTipoPrecoAplicar(QString::fromLatin1(c.aplicar), habilitado), c.posicao) << c.aplicar;
    EXPECT_EQ(habilitado, c.habilitado) << c.aplicar;
  }
}

TEST(BalcaoRegras, ComboDePrecoComESemTodos) {
  const QStringList nomes{"Venda", "Promoção", "Revenda", "Promoção Revenda"};
  EXPECT_EQ(ItensTipoPrecoBalcao(false, nomes), (QStringList{"Todos", "Venda", "Promoção", "Revenda", "Promoção Revenda"}));
  EXPECT_EQ(ItensTipoPrecoBalcao(true, nomes), nomes);
  // "Todos" is kind 0; without it the first name is kind 1.
  EXPECT_EQ(TipoPrecoDaPosicao(0, false), "0");
  EXPECT_EQ(TipoPrecoDaPosicao(2, false), "2");
  EXPECT_EQ(TipoPrecoDaPosicao(0, true), "1");
  EXPECT_EQ(TipoPrecoDaPosicao(3, true), "4");
  EXPECT_EQ(PosicaoDoTipoPreco("2", true), 1);
  EXPECT_EQ(PosicaoDoTipoPreco("2", false), 2);
  // A customer's own price: its position, none for 0.
  EXPECT_EQ(PosicaoDoPrecoCliente(2, true), 1);
  EXPECT_EQ(PosicaoDoPrecoCliente(2, false), 2);
  EXPECT_EQ(PosicaoDoPrecoCliente(0, true), -1);
}

TEST(BalcaoRegras, MultiplicadorDigitado) {
  struct Caso {
    const char* entrada;
    double valor;
    const char* recusa;
  };
  for (const Caso c :
       {Caso{"*3", 3, ""}, Caso{"*2,5", 2.5, ""}, Caso{"*1.000,5", 1000.5, ""}, Caso{"*1000,5", 1000.5, ""},
        Caso{"*0", 0, "Ana, Informe a Quantidade a multiplicar !!!"},
        Caso{"*", 0, "Ana, Informe a Quantidade a multiplicar !!!"},
        Caso{"*-2", -2, "Ana, a Quantidade a multiplicar não pode ser negativa !!!"},
        Caso{"*2.5", 2.5, ""},
        Caso{"*2.5.1", 0, "Ana, o campo [Quantidade] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!"},
        Caso{"*abc", 0, "Ana, o campo [Quantidade] não é um número válido !!!"},
        Caso{"*100000", 0, "Ana, o campo [Quantidade] aceita no máximo 99.999,999 !!!"}}) {
    const Multiplicador m = LeMultiplicadorBalcao("Ana", QString::fromUtf8(c.entrada));
    EXPECT_DOUBLE_EQ(m.Valor, c.valor) << c.entrada;
    EXPECT_EQ(m.Recusa, QString::fromUtf8(c.recusa)) << c.entrada;
  }
  EXPECT_EQ(TextoMultiplicador(1), "1");
  EXPECT_EQ(TextoMultiplicador(2.5), "2,5");
}

TEST(BalcaoRegras, TeclasDaEntrada) {
  struct Caso {
    const char* texto;
    char16_t tecla, fica;
    bool tecladoNumerico = false;
  };
  // After "*" a point is the decimal comma, of the keypad or of the main
  // keyboard; elsewhere it stays.
  for (const Caso c : {Caso{"*2", u'.', u',', true}, Caso{"*2", u'.', u','}, Caso{"12", u'.', u'.', true},
                       Caso{"12", u'.', u'.'},
                       Caso{"", u' ', 0}, Caso{"", u'a', u'A'}, Caso{"", u'\'', 0}, Caso{"", u';', 0},
                       Caso{"", u'*', u'*'}, Caso{"", u'\r', u'\r'}}) {
    QChar k(c.tecla);
    const kv::TeclaEmCurso marca(c.tecladoNumerico);
    TeclaEntradaBalcao(QString::fromLatin1(c.texto), k);
    EXPECT_EQ(k, QChar(c.fica)) << c.texto << " " << int(c.tecla);
  }
}

TEST(BalcaoRegras, TotaisDaNota) {
  // Items of 80,00 and 20,00 with discounts of 10,00 and 0,00, goods returned of 30,00.
  const TotaisBalcao t = TotaisDaSoma(3, true, 100, 10, 30);
  EXPECT_EQ(t.Itens, "3");
  EXPECT_DOUBLE_EQ(double(t.Produtos), 100);
  EXPECT_DOUBLE_EQ(t.Percentual, 9.09);
  EXPECT_DOUBLE_EQ(double(t.Display()), 70);
  EXPECT_DOUBLE_EQ(double(t.PreviaTotal()), 80);
  // An empty note: no percentage to show.
  const TotaisBalcao vazio = TotaisDaSoma(0, false, 0, 0, 0);
  EXPECT_FALSE(vazio.TemPercentual);
  EXPECT_TRUE(vazio.Itens.isEmpty());
  // Only goods returned: a negative total.
  EXPECT_DOUBLE_EQ(double(TotaisDaSoma(0, false, 0, 0, 50).Display()), -50);
}

TEST(BalcaoRegras, LargurasEMarcaDaGrade) {
  const QList<int> sem = LargurasColunasBalcao(1020, false, 8);
  EXPECT_EQ(sem[2], 400);
  EXPECT_EQ(sem[0], 50);
  const QList<int> com = LargurasColunasBalcao(1020, true, 8);
  EXPECT_EQ(com[2], 330);
  EXPECT_EQ(com[7], -1);  // unchanged
  EXPECT_EQ(ColunaMarcadaDaOrdem("codigo"), 1);
  EXPECT_EQ(ColunaMarcadaDaOrdem("descricao"), 2);
  EXPECT_EQ(ColunaMarcadaDaOrdem("recno"), -1);
  EXPECT_EQ(ColunaMarcadaDaOrdem("codigofornecedor"), -1);
  EXPECT_EQ(ColunaDeOrdem("DESCRIÇÃO"), "descricao");
  EXPECT_EQ(ColunaDeOrdem("CRONOLÓGICA"), "");
}

TEST(BalcaoRegras, LimiteEMedidas) {
  EXPECT_FALSE(AcimaDoLimite(50, 0));  // no limit
  EXPECT_FALSE(AcimaDoLimite(10, 10));
  EXPECT_TRUE(AcimaDoLimite(10.01, 10));
  const MedidasItem m = MedidasDoItem(2, 1.5, 1, 3);
  EXPECT_DOUBLE_EQ(m.Qtde, 9);
  EXPECT_EQ(m.Sufixo, " [L=1,5 A=2 E=1 Q=3]");
  EXPECT_EQ(MedidasDoItem(2, 1.5, 1, 1).Sufixo, " [L=1,5 A=2 E=1]");
}

TEST(BalcaoRegras, CoresDaGrade) {
  LinhaBalcao l;
  l.Linha = 2;
  l.TipoProduto = "S";
  const CelulaBalcao servico = CelulaDoBalcao(l, "LOJA");
  // A service row stays readable: its text is not the white of its background.
  EXPECT_NE(servico.Letra, servico.Fundo);
  EXPECT_NE(servico.Letra, clWhite);
  l.Empresa = "FILIAL";
  EXPECT_EQ(CelulaDoBalcao(l, "LOJA").Fundo, TColor(0x007CF9));
  l.Empresa.clear();
  l.Imprimiu = "E";
  const CelulaBalcao removido = CelulaDoBalcao(l, "LOJA");
  EXPECT_EQ(removido.Letra, clRed);
  EXPECT_EQ(removido.Estilo, 1u | 2u | 8u);
  l.Imprimiu.clear();
  l.Tipo = "D";
  EXPECT_EQ(CelulaDoBalcao(l, "LOJA").Fundo, clAqua);
  l.Selecionada = true;
  EXPECT_EQ(CelulaDoBalcao(l, "LOJA").Fundo, clYellow);
}

TEST(BalcaoRegras, PapelDaNotaEnviada) {
  struct Caso {
    const char* papel;
    PapelNotaBalcao layout;
  };
  for (const Caso c : {Caso{" Bobina térmica 48 colunas ", PapelNotaBalcao::Termica48},
                       Caso{"Bobina térmica Fr3", PapelNotaBalcao::TermicaFr3}, Caso{"A5", PapelNotaBalcao::A5},
                       Caso{" A5", PapelNotaBalcao::Nenhum}, Caso{"Carta", PapelNotaBalcao::A4},
                       Caso{"Especial com dolar", PapelNotaBalcao::A4},
                       Caso{"Personalizado", PapelNotaBalcao::Personalizado},
                       Caso{"Nota balcão Fr3", PapelNotaBalcao::Fr3}, Caso{"Bobina 7 cm", PapelNotaBalcao::Nenhum},
                       Caso{"", PapelNotaBalcao::Nenhum}})
    EXPECT_EQ(PapelDaNotaBalcao(QString::fromUtf8(c.papel)), c.layout) << c.papel;
}

}  // namespace
