// The rules of the small shared dialogs without windows: the calculator's keys
// and tape, the keypad's opening and pictures, the calendar's place and dates,
// and the statements of the F3 lookup and the F3 drop-down list.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/CalculoRegras.h"
#include "common/F3SqlRegras.h"
#include "common/GrTecladoRegras.h"
#include "common/KvCalendarioRegras.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

// Presses the keys of the text one by one ("C" clears, "B" back-space, "S" +/-).
TCalculoRegras::Efeito teclas(TCalculoRegras& c, const QString& sequencia) {
  TCalculoRegras::Efeito e;
  for (const QChar k : sequencia) {
    if (k == u'C') c.Limpa();
    else if (k == u'B') c.Retrocede();
    else if (k == u'S') c.MaisMenos();
    else if (k != u' ') e = c.Tecla(ApelidoLogado, QString(k));
  }
  return e;
}

TEST(CalculoRegrasTest, ResultadosDasSequencias) {
  struct Caso {
    const char* teclas;
    const char* display;
  };
  const Caso casos[] = {
      {"5+3=", "8,00"},
      {"10-4-1=", "5,00"},
      {"5++3=", "8,00"},      // "+" twice in a row adds once
      {"5+3*2=", "30,00"},    // each sign works on the accumulator and the number shown
      {"5+3==", "8,00"},      // "=" again does nothing
      {"5+3=7=", "15,00"},    // a number and "=" add to the result
      {"200+10%", "220,00"},  // the percent of the base, added
      {"200-10%", "180,00"},
      {"200*10%", "20,00"},
      {"200/10%", "20,00"},  // after "/" as after "*": the part, shown
      {"1000*2=", "2.000,00"},
      {"1000*2=+500=", "2.500,00"},  // a result with thousands separators reads back as its value
      {"2,5*4=", "10,00"},
      {"7B", "0"},  // back-space on one digit
      {"12B", "1"},
      {"12S", "-12"},
      {"12SS", "12"},
      {"5=", "5,00"},  // "=" with no operation takes the number
  };
  for (const Caso& caso : casos) {
    TCalculoRegras c;
    teclas(c, QString::fromUtf8(caso.teclas));
    EXPECT_EQ(c.Display, QString::fromUtf8(caso.display)) << caso.teclas;
  }
}

// The number an operation's "=" works on is the one on the display: a sign
// changed with +/- or a digit taken back with back-space counts, for every
// operation alike.
TEST(CalculoRegrasTest, NumeroEditadoEntraNoTotal) {
  struct Caso {
    const char* teclas;
    const char* display;
  };
  const Caso casos[] = {
      {"10-4S=", "14,00"},  {"10*4S=", "-40,00"}, {"10/4S=", "-2,50"},  {"10+4S=", "6,00"},
      {"10-45B=", "6,00"},  {"10*45B=", "40,00"}, {"10/45B=", "2,50"},  {"10+45B=", "14,00"},
      {"10-4B=", "10,00"},  {"10*4SS=", "40,00"}, {"10-45BS=", "14,00"},
      {"200+10S%", "180,00"},  // the percent of the number shown
      {"5+3=S7=", "15,00"},    // a result's sign, replaced by the next number, changes nothing
  };
  for (const Caso& caso : casos) {
    TCalculoRegras c;
    teclas(c, QString::fromUtf8(caso.teclas));
    EXPECT_EQ(c.Display, QString::fromUtf8(caso.display)) << caso.teclas;
  }
  // Back-space typed on the keyboard takes the digit back in the same way.
  TCalculoRegras k;
  for (const QChar t : QStringLiteral("10*45")) k.TeclaDigitada(ApelidoLogado, t);
  k.TeclaDigitada(ApelidoLogado, QChar(8));
  k.TeclaDigitada(ApelidoLogado, QChar(13));
  EXPECT_EQ(k.Display, "40,00");
}

// Quantities of three decimals keep them through every operation: the number
// of "=" and the first number and the running result of a subtraction were cut
// to two decimals (1 + 1,257 = showed 2,25 where 1 + 1,257 + showed 2,257).
TEST(CalculoRegrasTest, NumerosGuardamTodasAsCasas) {
  struct Caso {
    const char* teclas;
    const char* display;
    const char* parcela;  // the tape's line of the number of "="
  };
  const Caso casos[] = {
      {"1+1,257=", "2,26", " + 1,257"},
      {"1,257=", "1,26", nullptr},
      {"5,557-1=", "4,56", " - 1"},
      {"5,557-1-1=", "3,56", " - 1"},
      {"10-0,004-0,004=", "9,99", " - 0,004"},
      {"2,5+0,125+0,125=", "2,75", " + 0,125"},
      {"1+1,257+", "2,257", nullptr},
      {"5,557-1-", "4,557", nullptr},
  };
  for (const Caso& caso : casos) {
    TCalculoRegras c;
    teclas(c, QString::fromUtf8(caso.teclas));
    EXPECT_EQ(c.Display, QString::fromUtf8(caso.display)) << caso.teclas;
    if (caso.parcela)
      EXPECT_TRUE(c.Bobina.contains(QString::fromUtf8(caso.parcela)))
          << caso.teclas << " " << c.Bobina.join('|').toStdString();
  }
}

TEST(CalculoRegrasTest, BobinaESinal) {
  TCalculoRegras c;
  teclas(c, QStringLiteral("5+3="));
  EXPECT_EQ(c.Bobina, (QStringList{"   5", " + 3", " = 8,00", "   "}));
  EXPECT_EQ(c.Operacao, "=");
  // The percent ends with the sign "=" and the tape of the result.
  TCalculoRegras p;
  teclas(p, QStringLiteral("200+10%"));
  EXPECT_EQ(p.Bobina, (QStringList{"   200", " % 10", " = 220,00", "   "}));
  EXPECT_EQ(p.Operacao, "=");
  // The scroll bar from 16 lines on; Limpa empties the tape and the display.
  for (int i = 0; i < 4; ++i) teclas(c, QStringLiteral("1+1="));
  EXPECT_GE(c.Bobina.size(), 16);
  EXPECT_TRUE(c.BarraRolagem());
  c.Limpa();
  EXPECT_EQ(c.Display, "0");
  EXPECT_TRUE(c.Bobina.isEmpty());
  EXPECT_FALSE(c.BarraRolagem());
}

TEST(CalculoRegrasTest, DivisaoPorZeroNaoMudaNada) {
  kvtest::GuardaLogin login_{QStringLiteral("Ana")};
  TCalculoRegras c;
  teclas(c, QStringLiteral("8/0"));
  const QString antes = c.Display;
  const QStringList bobina = c.Bobina;
  const TCalculoRegras::Efeito e = c.Tecla(ApelidoLogado, QStringLiteral("="));
  EXPECT_EQ(e.Erro, "Ana, não é possível dividir por zero !!!");
  EXPECT_EQ(c.Display, antes);
  EXPECT_EQ(c.Bobina, bobina);
  // The second "/" of 8 / 0 / divides by the zero shown: refused in the same way.
  TCalculoRegras d;
  EXPECT_FALSE(teclas(d, QStringLiteral("8/0/")).Erro.isEmpty());
  EXPECT_EQ(d.Display, "0");
}

TEST(CalculoRegrasTest, TeclasDoTeclado) {
  TCalculoRegras c;
  for (const QChar k : QStringLiteral("2.5")) c.TeclaDigitada(ApelidoLogado, k);
  EXPECT_EQ(c.Display, "2,5");
  c.TeclaDigitada(ApelidoLogado, u',');  // a second comma is ignored
  c.TeclaDigitada(ApelidoLogado, u'x');  // so is a character that is no key
  EXPECT_EQ(c.Display, "2,5");
  c.TeclaDigitada(ApelidoLogado, u'*');
  c.TeclaDigitada(ApelidoLogado, u'2');
  c.TeclaDigitada(ApelidoLogado, QChar(13));  // Enter is "="
  EXPECT_EQ(c.Display, "5,00");
  c.TeclaDigitada(ApelidoLogado, QChar(8));
  EXPECT_EQ(c.Display, "5,0");
  EXPECT_TRUE(c.TeclaDigitada(ApelidoLogado, QChar(27)).Fecha);
}

// A comma typed at the start of a number begins it, though the display still
// shows the number before the sign, or a result, with its comma.
TEST(CalculoRegrasTest, VirgulaComecaONumero) {
  // The keys typed on the keyboard, the same keys pressed on the calculator's
  // own buttons (which have no point key), and the display.
  struct Caso {
    const char* teclado;
    const char* botoes;
    const char* display;
  };
  const Caso casos[] = {
      {"1,5+,5=", "1,5+,5=", "2,00"},
      {"2,5*.5=", "2,5*,5=", "1,25"},
      {"1,5-,5=", "1,5-,5=", "1,00"},
      {"5+3=,5", "5+3=,5", ",5"},
      {"1,5+,5,5", "1,5+,5,5", ",55"},  // a second comma of the new number is ignored
  };
  for (const Caso& caso : casos) {
    TCalculoRegras c;
    for (const QChar k : QString::fromUtf8(caso.teclado)) c.TeclaDigitada(ApelidoLogado, k);
    EXPECT_EQ(c.Display, QString::fromUtf8(caso.display)) << caso.teclado;
    // The calculator's own keys follow the same rule.
    TCalculoRegras t;
    teclas(t, QString::fromUtf8(caso.botoes));
    EXPECT_EQ(t.Display, QString::fromUtf8(caso.display)) << caso.botoes;
  }
  // A second comma pressed on the calculator's key is ignored, as typed: 1,,5
  // is 1,5, where the display read 1,,5 and was taken as 0.
  TCalculoRegras c;
  teclas(c, QStringLiteral("1,,5+1="));
  EXPECT_EQ(c.Display, "2,50");
}

TEST(TecladoRegrasTest, AberturaLegendaEFiguras) {
  EXPECT_FALSE(TecladoAbre(false, QString(), false));
  EXPECT_TRUE(TecladoAbre(false, "S", false));
  EXPECT_TRUE(TecladoAbre(true, QString(), false));
  EXPECT_FALSE(TecladoAbre(true, "S", true));  // never over a combo box
  EXPECT_EQ(LegendaTeclado("quantidade de itens"), "Digite Quantidade de Itens");
  EXPECT_EQ(BaseBotaoTeclado("senhasiga", false, "Balcão", "frentedecaixa"), "\\btn\\pet\\senhasiga");
  EXPECT_EQ(BaseBotaoTeclado("senhasiga", false, "Frente de Caixa", "frentedecaixa"),
            "\\btn\\frentedecaixa\\senhasiga");
  EXPECT_EQ(BaseBotaoTeclado("peqsiga", true, "Balcão", "frentedecaixa"), "\\btn\\frentedecaixa\\peqsiga");
}

TEST(CalendarioRegrasTest, PosicaoEDatas) {
  // Centred without a label; moved up and left at the bottom right of 1024 x 768.
  EXPECT_EQ(PosicaoCalendario(0, 0, 1024, 768, 370, 237), QPoint(327, 265));
  EXPECT_EQ(PosicaoCalendario(700, 900, 1024, 768, 370, 237), QPoint(649, 506));
  EXPECT_EQ(PosicaoCalendario(200, 100, 1024, 768, 370, 237), QPoint(105, 200));
  const TDateTime hoje = EncodeDate(2026, 3, 15);
  // FEV on the 31st of January: the last day of February.
  EXPECT_EQ(DataDoMes(EncodeDate(2026, 1, 31), 2, 2026, hoje), EncodeDate(2026, 2, 28));
  EXPECT_EQ(DataDoMes(EncodeDate(2024, 2, 29), 2, 2025, hoje), EncodeDate(2025, 2, 28));
  EXPECT_EQ(DataDoMes(EncodeDate(2026, 1, 10), 0, 2026, hoje), EncodeDate(2026, 3, 10));
  EXPECT_EQ(TextoDataEscolhida(EncodeDate(2026, 3, 5), "01/01/2026 10:00", "14:35:10"), "05/03/2026 14:35");
  EXPECT_EQ(TextoDataEscolhida(EncodeDate(2026, 3, 5), "  /  /    ", "14:35:10"), "05/03/2026");
  // Keeping the typed time: a valid one stays; a blank or broken one takes the server's.
  EXPECT_EQ(TextoDataMantendoHora(EncodeDate(2026, 3, 5), "01/01/2026 10:00", "14:35:10"), "05/03/2026 10:00");
  EXPECT_EQ(TextoDataMantendoHora(EncodeDate(2026, 3, 5), "  /  /       :  ", "14:35:10"), "05/03/2026 14:35");
  EXPECT_EQ(TextoDataMantendoHora(EncodeDate(2026, 3, 5), "01/01/2026 27:00", "14:35:10"), "05/03/2026 14:35");
}

TEST(F3RegrasTest, ConsultasDaAjuda) {
  ConsultaAjudaF3 c;
  c.Tabela = "fornec";
  c.Colunas = {"Fantasia", "cgc", "id_fornecedor", ""};
  EXPECT_EQ(c.Principal(), "select Fantasia,cgc,id_fornecedor from fornec  order by Fantasia limit 0,50");
  EXPECT_EQ(c.DaColuna(2), "select Fantasia,cgc,id_fornecedor from fornec  order by cgc");
  EXPECT_EQ(c.DaColuna(3), "select Fantasia,cgc,id_fornecedor from fornec  order by id_fornecedor");
  EXPECT_EQ(c.Recarga(1), "select Fantasia,cgc,id_fornecedor from fornec Order by Fantasia limit 0,50");
  EXPECT_EQ(c.Busca(1, "Ab"),
            "select Fantasia,cgc,id_fornecedor from fornec where Fantasia like 'Ab%' Order by Fantasia limit 0,50");
  // The typed text is matched literally: quote, wildcards and back-slash escaped.
  EXPECT_EQ(c.Busca(2, "D'Á_%\\"),
            "select Fantasia,cgc,id_fornecedor from fornec where cgc like 'D''Á\\\\_\\\\%"
            "\\\\\\\\%' Order by cgc limit 0,50");
  // A filter with "order" keeps the caller's order; a fourth column orders box 3 by column 2.
  c.Filtro = " where ativo='S' order by cgc";
  c.Colunas[3] = "cidade";
  c.Oculta = "fornec.recno";
  EXPECT_EQ(c.ListaSelect(), "Fantasia,cgc,id_fornecedor,cidade,fornec.recno");
  EXPECT_EQ(c.Principal(),
            "select Fantasia,cgc,id_fornecedor,cidade,fornec.recno from fornec  where ativo='S' "
            "order by cgc limit 0,50");
  EXPECT_EQ(c.DaColuna(3),
            "select Fantasia,cgc,id_fornecedor,cidade,fornec.recno from fornec  where ativo='S' "
            "order by cgc");
  c.Filtro = " where ativo='S'";
  EXPECT_EQ(c.DaColuna(3),
            "select Fantasia,cgc,id_fornecedor,cidade,fornec.recno from fornec  where ativo='S' "
            "order by cgc");
  EXPECT_EQ(c.Busca(1, "x"),
            "select Fantasia,cgc,id_fornecedor,cidade,fornec.recno from fornec  where ativo='S' "
            "and Fantasia like 'x%' Order by Fantasia limit 0,50");
  // A return column none of the others: selected to be transferred, and the row
  // a value names found by it as typed, without the filter's order.
  c.Retorno = "id_fornecedor";
  EXPECT_EQ(c.RetornoOculto(), "");
  c.Colunas = {"nome", "", "", ""};
  c.Oculta.clear();
  c.Retorno = "id_cliente";
  c.Tabela = "cliente";
  c.Filtro = " where ativo='S' order by nome";
  EXPECT_EQ(c.RetornoOculto(), "id_cliente");
  EXPECT_EQ(c.Principal(), "select nome,cliente.id_cliente from cliente  where ativo='S' order by nome limit 0,50");
  EXPECT_EQ(c.DoRetorno("1'7"),
            "select nome,cliente.id_cliente from cliente  where ativo='S' and (cliente.id_cliente='1''7' and "
            "cast(cliente.id_cliente as char)='1''7') limit 0,1");
  // The key typed over the selection, or at the cursor.
  EXPECT_EQ(TextoAposTecla("MARIA", 5, 0, 5, u'J'), "J");
  EXPECT_EQ(TextoAposTecla("MARIA", 2, -1, 0, u'X'), "MAXRIA");
  EXPECT_EQ(TextoAposTecla("MARIA", 5, 1, 2, u'-'), "M-IA");
  EXPECT_EQ(BancoDaAjudaF3("KelvorLocal"), BancoF3::Local);
  EXPECT_EQ(BancoDaAjudaF3("tmp"), BancoF3::Tmp);
  EXPECT_EQ(BancoDaAjudaF3("qualquer"), BancoF3::Rede);
  // A list given no title is titled by what it lists.
  struct {
    const char *tabela, *coluna, *titulo;
  } const titulos[] = {{"cidade", "cidade", "Cidades"},
                       {"Atividad", "Atividade", "Atividades"},
                       {"tempempresava0", "Descricao", "Empresas"},
                       {"formapag", "descricao", "Formas de Pagamento"},
                       // A centre's own chart of accounts, as receivables and payables list it.
                       {"prisec", "secundario", "Plano de Contas"}};
  for (const auto& t : titulos) EXPECT_EQ(TituloListaF3(t.tabela, t.coluna), QString::fromUtf8(t.titulo)) << t.tabela;
  EXPECT_FALSE(TituloListaF3("petpelagem", "descricao").isEmpty());
  const LayoutAjudaF3 l = CalculaLayoutAjudaF3(450);
  EXPECT_EQ(l.LarguraGrade, 500);
  EXPECT_EQ(l.LarguraPainel, 546);
  EXPECT_EQ(l.EsquerdaGrade, 23);
  EXPECT_EQ(l.LarguraBotao, 124);
  EXPECT_EQ(LarguraColunaF3(75, 450), 337);
  // The suppliers' list of the accounts screen (350 % and 20 % of 80 px) gets a
  // window that holds both columns; a plain list keeps its base.
  EXPECT_EQ(LarguraJanelaAjudaF3(80, {350, 20}), 296);
  EXPECT_EQ(LarguraJanelaAjudaF3(450, {75, 25}), 450);
  EXPECT_EQ(LarguraJanelaAjudaF3(110, {0}), 250);
}

TEST(F3RegrasTest, ConsultasDoCombo) {
  ConsultaCombo c;
  c.Tabela = "formapag";
  c.Coluna = "descricao";
  c.Filtro = " where Descricao<>'TROCA'";
  EXPECT_EQ(c.Abertura(), "select descricao from formapag  where Descricao<>'TROCA' order by descricao limit 0,100");
  EXPECT_EQ(c.Recarga(), "select descricao from formapag  where Descricao<>'TROCA' Order by descricao limit 0,50");
  EXPECT_EQ(c.Busca("D'Ávila"),
            "select descricao from formapag  where Descricao<>'TROCA' and descricao like "
            "'D''Ávila%' Order by descricao limit 0,50");
  c.Distinto = true;
  c.ColunaValor = "recno";
  c.Filtro.clear();
  EXPECT_EQ(c.Busca("a"),
            "select  distinct descricao,recno from formapag where descricao like 'a%' Order by descricao limit 0,50");
  // A union statement takes the text at both of its marks.
  c.Filtro = "select nome from a where nome like '%' union select nome from b where nome like '%'";
  EXPECT_EQ(c.Abertura(), c.Filtro + " limit 0,100");
  EXPECT_EQ(c.Busca("O'B%"),
            "select nome from a where nome like 'O''B\\\\%%' union select nome from b where nome "
            "like 'O''B\\\\%%'");
  EXPECT_EQ(BancoDoCombo("kelvorrede"), BancoCombo::Rede);
  EXPECT_EQ(BancoDoCombo("Tmp"), BancoCombo::Tmp);
  EXPECT_EQ(BancoDoCombo(""), BancoCombo::Nenhum);
}

}  // namespace
